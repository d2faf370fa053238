// The combo box through which dialogs choose a datum by its catalogue name.
#pragma once

#include "platform/Controles.h"
#include "platform/String.h"

class CDatum;

class CComboDatum : public CComboBox {
 public:
  ~CComboDatum() override;

  // Empties the box, adds the datum names of the list in catalogue order and
  // selects the first.
  void Remplir();
  // Selects the first entry beginning with the name (case ignored); its
  // index, or -1 with the selection unchanged.
  int SelectionnerDatum(CString nom);
  // The selected datum (WGS 1984 when nothing is selected); the selected
  // index or -1.
  int LireDatum(CDatum& datum);
  // a, e2, dx, dy, dz, da, df of the selected datum (of WGS 1984 when nothing
  // is selected); the selected index or -1.
  int LireParametres(double& a, double& e2, double& dx, double& dy, double& dz, double& da, double& df);
};
