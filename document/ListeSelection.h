// A selection list of the vector document: object or arc indexes in
// selection order, with the current entry.
#pragma once

struct ListeSelection {
  static constexpr int Capacite = 6000;

  int Nombre = 0;
  int Courant = -1;
  int Elements[Capacite] = {};
};
