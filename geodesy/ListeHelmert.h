// The built-in Helmert transformations between EPSG datum codes.
#pragma once

#include "platform/String.h"

class CListeHelmert {
 public:
  enum { Capacite = 500 };

  CListeHelmert();

  // The first slot whose source and target codes both match, or -1.
  int Chercher(int codeSource, int codeCible) const;
  // The slot's parameters; all seven 0 for a slot outside the list.
  void LireParametres(int slot, double& dx, double& dy, double& dz, double& rx, double& ry, double& rz,
                      double& echelle) const;
  // Each of the seven parameters within 1e-12 of the slot's (slot below the count).
  bool EstEgale(int slot, double dx, double dy, double dz, double rx, double ry, double rz, double echelle) const;

  int Nombre;
  CString Noms[Capacite];
  double Dx[Capacite], Dy[Capacite], Dz[Capacite];
  double Rx[Capacite], Ry[Capacite], Rz[Capacite];
  double Echelle[Capacite];
  int CodeSource[Capacite], CodeCible[Capacite];
};
