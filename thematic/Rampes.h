// The thirteen colour ramps of the legend editors' "Colors" menu: four
// computed from a formula (Blue-Red, Yellow-Red, Green-Red, Grey levels)
// and nine laid over a 256-entry reference table. A ramp colours the n
// entries of a nominal legend or writes the numeric editor's 256-colour
// table.
#pragma once

#include "platform/Couleur.h"

namespace rampes {
// Ramp kinds, in the order of their commands.
enum Genre {
  kBleuRouge = 0,
  kJauneRouge = 1,
  kVertRouge = 2,
  kGris = 3,
  kTopographie = 4,
  kPseudoCouleurs = 5,
  kJauneBrun = 6,
  kRouge = 7,
  kVert = 8,
  kBleu = 9,
  kJaune = 10,
  kPourpre = 11,
  kTopographie2 = 12,
};
constexpr int kGenres = 13;
constexpr int kTaille = 256;
}  // namespace rampes

// The kind of a command of menu 301 (ID_RAMPE_...), -1 for another command
// (Invert included).
int GenreRampe(UINT commande);

// The reference table of a kind 4..12; false (table untouched) for another
// kind.
bool TableReference(int genre, COLORREF (&table)[rampes::kTaille]);

// Colours the n entries of a nominal legend (couleurs[0..n-1]) with a ramp;
// nothing for n below 1 or an unknown kind.
void AppliquerRampeLegende(int genre, int n, COLORREF* couleurs);

// Writes the numeric editor's table with a ramp and sets its entry count
// (255 or 256) where the ramp decides it; kinds outside 1..12 are Blue-Red.
void CalculerRampeTable(int genre, COLORREF (&table)[rampes::kTaille], int& nombre);

// Exchanges entries i and 255 - i of the whole table.
void InverserTable(COLORREF (&table)[rampes::kTaille]);
