// The arrangement of a user's external view in the access file "fpacc": for
// the view (its relations) and for each relation (its attributes), the
// groups and the codes that place items and groups.
//
// Codes: 'b' the next item in view order, 'g' a group (the next group name)
// whose items follow, 'f' the end of the current group. A flat arrangement
// is all 'b'.
#pragma once

struct AccesRelationFpacc {
  static constexpr int kCodes = 1000;
  static constexpr int kGroupes = 100;
  AccesRelationFpacc() { Initialiser(); }
  void Initialiser();  // no group, every code 'b', every name "Nouveau groupe"
  int NombreGroupes;
  char Codes[kCodes];
  char NomsGroupes[kGroupes][33];
};

struct AccesAttributFpacc {
  static constexpr int kCodes = 500;
  static constexpr int kGroupes = 100;
  AccesAttributFpacc() { Initialiser(); }
  void Initialiser();
  int NombreGroupes;
  char Codes[kCodes];
  char NomsGroupes[kGroupes][33];
};
