/*
 * Holds the fill patterns indexed by number. TesterPixelTrame decides each screen pixel with
 * modular arithmetic on its coordinates, while TrameParam maps the same number to a printer
 * drawing kind, pen width and spacing. The period tables are indexed by the pattern number minus
 * the first number of its group of ten or five.
 */
#include "shell/Trames.h"

namespace {

// Indexed as numero-11, numero-21 or numero-31; for example, pattern 13 sets every fifth row.
constexpr int kPeriodesLignes[10] = {3, 4, 5, 6, 8, 10, 12, 16, 20, 24};
constexpr int kPeriodesDiagonales[10] = {4, 5, 6, 8, 10, 12, 14, 18, 24, 30};
constexpr int kPeriodesBandes[5] = {4, 6, 8, 10, 12};

// Dots set at (0, 0) and (p/2, p/2) of every p by p cell.
bool PointsDecales(int x, int y, int p) {
  int mx = x % p, my = y % p;
  return (mx == 0 && my == 0) || (mx == p / 2 && my == p / 2);
}

}  // namespace

int TesterPixelTrame(int x, int y, int numero) {
  int n = numero;
  bool allume = false;
  if (n == 1) {
    allume = true;
  } else if (n == 2) {
    allume = x % 2 == y % 2;
  } else if (n == 3) {
    // Even columns are set on rows 0 mod 4 and odd columns on rows 2 mod 4, for example (0,0),
    // (1,2), (2,0), (3,2).
    allume = 2 * (x % 2) == y % 4;
  } else if (n == 4) {
    allume = PointsDecales(x, y, 4);
  } else if (n == 5) {
    allume = (y % 4 == 0 && x % 6 == 0) || (y % 4 == 2 && x % 6 == 3);
  } else if (n == 6) {
    allume = (y % 6 == 0 && x % 6 == 0) || (y % 6 == 3 && x % 6 == 2);
  } else if (n >= 7 && n <= 10) {
    static constexpr int periodes[4] = {8, 12, 16, 20};
    // Patterns 7 to 10 are staggered dots with periods 8, 12, 16 and 20.
    allume = PointsDecales(x, y, periodes[n - 7]);
  } else if (n >= 11 && n <= 20) {
    allume = y % kPeriodesLignes[n - 11] == 0;
  } else if (n >= 21 && n <= 30) {
    allume = x % kPeriodesLignes[n - 21] == 0;
  } else if (n >= 31 && n <= 40) {
    int p = kPeriodesLignes[n - 31];
    allume = x % p == 0 || y % p == 0;
  } else if (n >= 41 && n <= 50) {
    int q = kPeriodesDiagonales[n - 41];
    allume = x % q == y % q;
  } else if (n >= 51 && n <= 60) {
    int q = kPeriodesDiagonales[n - 51];
    // The anti-diagonal of each q by q cell. For q=4, the set cells are (0,3), (1,2), (2,1) and
    // (3,0).
    allume = x % q + y % q == q - 1;
  } else if (n >= 61 && n <= 70) {
    int q = kPeriodesDiagonales[n - 61];
    allume = x % q == y % q || x % q + y % q == q - 1;
  } else if (n >= 71 && n <= 75) {
    int p = kPeriodesBandes[n - 71], m = y % p;
    // The first half of each band of p rows is set. A negative y gives a negative m, so such rows
    // stay unset; for example y=-1 and p=4 give m=-1.
    allume = m >= 0 && m < p / 2;
  } else if (n >= 76 && n <= 80) {
    int p = kPeriodesBandes[n - 76], m = x % p;
    allume = m >= 0 && m < p / 2;
  } else if (n == 81) {
    int decalage = (y / 10) % 2 == 0 ? 0 : 10;
    // Mortar rows every 10 pixels, with joints every 20 columns that shift by 10 in alternate
    // courses. For y between 10 and 19 the offset is 10, so the joints fall at x=10, 30 and so on.
    allume = y % 10 == 0 || (x + decalage) % 20 == 0;
  }
  // Numbers outside 1 to 81, including 82, set no screen pixel.
  return allume ? 1 : 0;
}

// Same values as the member initialisers.
void TrameParam::Initialiser() {
  Genre = 1;
  Epaisseur = 10;
  Espacement = 200;
}

// Epaisseur starts at 5 and is overridden by only some groups. For example, n=13 gives Genre 4,
// width 5 and Espacement 180. Any number outside 1 to 82 gives Genre 0.
void TrameParam::DefinirParNumero(int n) {
  Epaisseur = 5;
  if (n == 1) {
    Genre = 1, Epaisseur = 10, Espacement = 100;
  } else if (n >= 2 && n <= 10) {
    Genre = 2, Espacement = 10 * n;
  } else if (n >= 11 && n <= 20) {
    Genre = 4, Espacement = 60 * (n - 10);
  } else if (n >= 21 && n <= 30) {
    Genre = 5, Espacement = 60 * (n - 20);
  } else if (n >= 31 && n <= 40) {
    Genre = 6, Espacement = 60 * (n - 30);
  } else if (n >= 41 && n <= 50) {
    Genre = 7, Espacement = 60 * (n - 40);
  } else if (n >= 51 && n <= 60) {
    Genre = 8, Espacement = 60 * (n - 50);
  } else if (n >= 61 && n <= 70) {
    Genre = 9, Espacement = 60 * (n - 60);
  } else if (n >= 71 && n <= 75) {
    Genre = 4, Epaisseur = 80, Espacement = 100 * (n - 70);
  } else if (n >= 76 && n <= 80) {
    Genre = 5, Epaisseur = 80, Espacement = 100 * (n - 75);
  } else if (n == 81) {
    Genre = 10, Epaisseur = 10, Espacement = 300;
  } else if (n == 82) {
    Genre = 11, Epaisseur = 10, Espacement = 1000;
  } else {
    Genre = 0, Epaisseur = 10, Espacement = 100;
  }
}
