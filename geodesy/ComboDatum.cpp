/*
 * Fills a combo box with the catalogue's datum names and turns the selected entry back into a
 * datum record, falling back to WGS 1984 when nothing is selected; Remplir must run before the
 * other calls can find anything.
 */
#include "geodesy/ComboDatum.h"

#include "geodesy/Datum.h"
#include "geodesy/TablesGeodesiques.h"

CComboDatum::~CComboDatum() = default;

void CComboDatum::Remplir() {
  ResetContent();
  for (int i = 0; i < tables_geodesiques::NombreDatumsListe; ++i) AddString(tables_geodesiques::Datums[i].Nom);
  SetCurSel(0);
}

int CComboDatum::SelectionnerDatum(CString nom) {
  Clear();
  int index = SelectString(-1, nom);
  if (index >= 0 && index < GetCount()) SetCurSel(index);
  return index;
}

int CComboDatum::LireDatum(CDatum& datum) {
  // The reset comes first so that the -1 return still leaves a usable WGS 1984 record.
  datum.InitialiserWgs84();
  int index = GetCurSel();
  if (index < 0) return -1;
  CString nom;
  GetLBText(index, nom);
  datum.DefinirParNom(nom);
  return index;
}

int CComboDatum::LireParametres(double& a, double& e2, double& dx, double& dy, double& dz, double& da, double& df) {
  CDatum datum;
  int index = LireDatum(datum);
  a = datum.Ellipsoide.DemiGrandAxe;
  e2 = datum.Ellipsoide.E2;
  dx = datum.Dx;
  dy = datum.Dy;
  dz = datum.Dz;
  da = datum.Ellipsoide.DeltaA;
  df = datum.Ellipsoide.DeltaF;
  return index;
}
