// The combo box through which dialogs let the user choose a datum by its
// catalogue name.
#pragma once

#include "platform/Controles.h"
#include "platform/String.h"

class CDatum;

class CComboDatum : public CComboBox {
 public:
  ~CComboDatum() override;

  // Empties the box, adds the catalogue's datum names and selects index 0.
  void Remplir();
  // Selects the first entry that begins with the name, case ignored; its
  // index, or -1 with the selection unchanged.
  int SelectionnerDatum(CString nom);
  // The datum of the selected entry; -1 with the record at WGS 1984 when
  // nothing is selected.
  int LireDatum(CDatum& datum);
  // Of the selected datum (of WGS 1984 when none): its ellipsoid's a and e2,
  // its shift to WGS 84 and its ellipsoid's differences to WGS 84.
  int LireParametres(double& a, double& e2, double& dx, double& dy, double& dz, double& da, double& df);
};
