// The combo box of projection types and Lambert zones, in the interface
// language, with the type code as item data.
#pragma once

#include "platform/Controles.h"

class CComboProjection : public CComboBox {
 public:
  ~CComboProjection() override;

  // Empties the box and adds the 35 entries.
  void Remplir();
  // Selects the first entry of the code; none: the selection stays.
  void SelectionnerType(int code);
  // The code of the selected entry, -1 when none is selected.
  int LireType();
};
