// The selection mask: the digital line, the rectangle clearing, the colour
// selections and the cleaning by small templates. Rows count from the
// bottom; every non-zero mask byte counts as set.
#include "raster/ImageVectorisation.h"

#include "commun/CouleursTsl.h"
#include "commun/EnvironnementAffichage.h"
#include "raster/Voisinage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

using namespace voisinage;

namespace {

// The first step of a line walk along one axis that may land on a column
// (or row) from bas to haut, the walk starting at origine and moving by pas
// a step; one step early, so that rounding cannot skip the first hit. -1
// when no step ever can.
long long PremierPas(double origine, double pas, long long bas, long long haut) {
  const double v = origine + 0.2;
  if (pas > 0.0) {
    if (v >= static_cast<double>(haut + 1)) return -1;
    const double i = std::floor((static_cast<double>(bas - 1) - v) / pas) - 1.0;
    return i > 9.0e18 ? -1 : static_cast<long long>(std::max(0.0, i));
  }
  if (pas < 0.0) {
    if (v < static_cast<double>(bas - 1)) return -1;
    const double i = std::floor((v - static_cast<double>(haut + 1)) / -pas) - 1.0;
    return i > 9.0e18 ? -1 : static_cast<long long>(std::max(0.0, i));
  }
  return v > static_cast<double>(bas - 1) && v < static_cast<double>(haut + 1) ? 0 : -1;
}

// Whether a walk moving by pas has passed the range for good.
bool Depasse(double v, double pas, long long bas, long long haut) {
  return (pas > 0.0 && v >= static_cast<double>(haut + 1)) || (pas < 0.0 && v < static_cast<double>(bas - 1));
}

}  // namespace

int CImageVectorisation::EffacerMasque() {
  if (!Chargee || !Masque) return 0;
  std::memset(Masque.get(), 0, static_cast<std::size_t>(Largeur) * Hauteur);
  return 1;
}

void CImageVectorisation::TracerLigneMasque(int x, int y, int dx, int dy, BYTE valeur) {
  if (!Masque) return;
  EcrireMasque(x, y, valeur);
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  // The steps between the ends, each point turned into a pixel by adding
  // 0.2 and truncating toward zero. Only the steps that can meet the image
  // (and the clip of a replay) are walked: a line of any length costs at
  // most the image's size.
  const long long x1 = std::max<long long>(0, DecoupeEcriture.x1), x2 = std::min<long long>(Largeur - 1, DecoupeEcriture.x2);
  const long long y1 = std::max<long long>(0, DecoupeEcriture.y1), y2 = std::min<long long>(Hauteur - 1, DecoupeEcriture.y2);
  if (n > 0 && x1 <= x2 && y1 <= y2) {
    const double px = static_cast<double>(dx) / static_cast<double>(n);
    const double py = static_cast<double>(dy) / static_cast<double>(n);
    const long long ix = PremierPas(x, px, x1, x2), iy = PremierPas(y, py, y1, y2);
    if (ix >= 0 && iy >= 0) {
      const long long debut = std::max(ix, iy);
      double u = x + static_cast<double>(debut) * px, v = y + static_cast<double>(debut) * py;
      if (debut == 0) u = x, v = y;
      for (long long i = debut; i < n; ++i, u += px, v += py) {
        const double cu = u + 0.2, cv = v + 0.2;
        if (Depasse(cu, px, x1, x2) || Depasse(cv, py, y1, y2)) break;
        EcrireMasque(static_cast<long long>(cu), static_cast<long long>(cv), valeur);
      }
    }
  }
  EcrireMasque(static_cast<long long>(x) + dx, static_cast<long long>(y) + dy, valeur);
}

bool CImageVectorisation::BornerRectangle(long long& x0, long long& y0, long long& w, long long& h) const {
  const int largeur = Largeur, hauteur = Hauteur;
  if (largeur <= 0 || hauteur <= 0) return false;
  x0 = std::min<long long>(std::max<long long>(x0, 0), largeur - 1);
  w = std::max<long long>(w, 0);
  if (x0 + w > largeur) w = largeur - x0;
  y0 = std::min<long long>(std::max<long long>(y0, 0), hauteur - 1);
  h = std::max<long long>(h, 0);
  if (y0 + h > hauteur) h = hauteur - y0;
  return w >= 1 && h >= 1;
}

void CImageVectorisation::EffacerZoneMasque(long long x0, long long y0, long long w, long long h) {
  if (!Masque || !BornerRectangle(x0, y0, w, h)) return;
  // Only what the clip of a replay admits.
  const long long a = std::max<long long>(x0, DecoupeEcriture.x1), b = std::min<long long>(x0 + w - 1, DecoupeEcriture.x2);
  const long long c = std::max<long long>(y0, DecoupeEcriture.y1), d = std::min<long long>(y0 + h - 1, DecoupeEcriture.y2);
  for (long long y = c; y <= d && a <= b; ++y) std::memset(&Masque[y * Largeur + a], 0, static_cast<std::size_t>(b - a + 1));
}

void CImageVectorisation::EffacerRectangle(int x0, int y0, int w, int h) { EffacerZoneMasque(x0, y0, w, h); }

int CImageVectorisation::SelectionnerCouleur(int x0, int y0, int w, int h, const BYTE bornes[6], bool tsl,
                                             bool rejeter) {
  long long X0 = x0, Y0 = y0, L = w, H = h;
  if (!Masque || !Pixels || !BornerRectangle(X0, Y0, L, H)) return 0;
  int compte = 0;
  for (long long y = Y0; y < Y0 + H; ++y) {
    for (long long x = X0; x < X0 + L; ++x) {
      const long long i = y * Largeur + x;
      if (rejeter && !Masque[i]) continue;
      BYTE n[3];
      if (ModeCouleur == kModeDirect) {
        const BYTE* p = &Pixels[i * 3];
        n[0] = p[2], n[1] = p[1], n[2] = p[0];
      } else {
        const COLORREF c = LireCouleurPosition(i);
        n[0] = static_cast<BYTE>(c & 255), n[1] = static_cast<BYTE>((c >> 8) & 255),
        n[2] = static_cast<BYTE>((c >> 16) & 255);
      }
      if (tsl) ConvertirRvbVersTsl(n[0], n[1], n[2], n[0], n[1], n[2]);
      if (n[0] < bornes[0] || n[0] > bornes[1] || n[1] < bornes[2] || n[1] > bornes[3] || n[2] < bornes[4] ||
          n[2] > bornes[5])
        continue;
      if (!DecoupeEcriture.Contient(x, y)) continue;
      Masque[i] = rejeter ? 0 : kSelectionne;
      ++compte;
    }
  }
  return compte;
}

int CImageVectorisation::SelectionnerRvb(int x0, int y0, int w, int h, BYTE rMin, BYTE rMax, BYTE vMin, BYTE vMax,
                                         BYTE bMin, BYTE bMax) {
  const BYTE bornes[6] = {rMin, rMax, vMin, vMax, bMin, bMax};
  return SelectionnerCouleur(x0, y0, w, h, bornes, false, false);
}

int CImageVectorisation::SelectionnerTsl(int x0, int y0, int w, int h, BYTE tMin, BYTE tMax, BYTE sMin, BYTE sMax,
                                         BYTE lMin, BYTE lMax) {
  const BYTE bornes[6] = {tMin, tMax, sMin, sMax, lMin, lMax};
  return SelectionnerCouleur(x0, y0, w, h, bornes, true, false);
}

int CImageVectorisation::RejeterRvb(int x0, int y0, int w, int h, BYTE rMin, BYTE rMax, BYTE vMin, BYTE vMax,
                                    BYTE bMin, BYTE bMax) {
  const BYTE bornes[6] = {rMin, rMax, vMin, vMax, bMin, bMax};
  return SelectionnerCouleur(x0, y0, w, h, bornes, false, true);
}

int CImageVectorisation::RejeterTsl(int x0, int y0, int w, int h, BYTE tMin, BYTE tMax, BYTE sMin, BYTE sMax,
                                    BYTE lMin, BYTE lMax) {
  const BYTE bornes[6] = {tMin, tMax, sMin, sMax, lMin, lMax};
  return SelectionnerCouleur(x0, y0, w, h, bornes, true, true);
}

namespace {

// The clamp of the template operations: windows of taille × taille cells
// whose lowest-left cell runs over x0 to x0 + w - 1; false when no window
// fits the image.
bool BornerFenetres(int& x0, int& w, int taille, int largeur) {
  long long X0 = std::min<long long>(std::max(x0, 0), largeur - taille);
  long long W = std::max(w, 1);
  if (X0 + (taille - 1) + W > largeur - 1) W = largeur - X0 - taille;
  if (X0 < 0 || W < 1) return false;
  x0 = static_cast<int>(X0);
  w = static_cast<int>(W);
  return true;
}

// A cell of a template: its offset in the window and whether it must be set.
struct Cellule {
  signed char dx, dy;
  bool pleine;
};

}  // namespace

int CImageVectorisation::NettoyerPixelsIsoles3(int x0, int y0, int w, int h) {
  if (!Masque || !BornerFenetres(x0, w, 3, Largeur) || !BornerFenetres(y0, h, 3, Hauteur)) return 0;
  const long long L = Largeur;
  auto m = [&](int x, int y) { return Masque[y * L + x] != 0; };
  int compte = 0;
  // Pass 1: a set centre with its eight neighbours unset.
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w;) {
      if (m(x + 1, y + 1) && Voisinage(x + 1, y + 1) == 0) {
        EcrireMasque(x + 1, y + 1, 0);
        ++compte;
        x += 2;
      } else {
        x += 1;
      }
    }
  }
  // Pass 2: an unset centre whose four edge neighbours are set.
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w;) {
      if (!m(x + 1, y + 1) && m(x, y + 1) && m(x + 2, y + 1) && m(x + 1, y) && m(x + 1, y + 2)) {
        EcrireMasque(x + 1, y + 1, kSelectionne);
        ++compte;
        x += 2;
      } else {
        x += 1;
      }
    }
  }
  return compte;
}

namespace {

// The 4 × 4 templates of isolated pairs (pass 1): two set cells, the rest of
// a 3 × 4 or 4 × 3 block unset.
struct Modele {
  Cellule cellules[16];
  int nombre;
};

constexpr Modele ModelePaire(int sx1, int sy1, int sx2, int sy2, int cx1, int cx2, int cy1, int cy2) {
  Modele m{};
  for (int y = cy1; y <= cy2; ++y)
    for (int x = cx1; x <= cx2; ++x) {
      const bool plein = (x == sx1 && y == sy1) || (x == sx2 && y == sy2);
      m.cellules[m.nombre++] = Cellule{static_cast<signed char>(x), static_cast<signed char>(y), plein};
    }
  return m;
}

constexpr Modele kPaires[4] = {
    ModelePaire(1, 1, 1, 2, 0, 2, 0, 3),  // A: vertical pair, columns x to x + 2
    ModelePaire(2, 1, 2, 2, 1, 3, 0, 3),  // B: vertical pair, columns x + 1 to x + 3
    ModelePaire(1, 1, 2, 1, 0, 3, 0, 2),  // C: horizontal pair, rows y to y + 2
    ModelePaire(1, 2, 2, 2, 0, 3, 1, 3),  // D: horizontal pair, rows y + 1 to y + 3
};

// Two-pixel holes (pass 2): the hole, the six cells around it, and for D
// alone the four corners unset.
struct ModeleTrou {
  Cellule trou[2];
  Cellule bord[6];
  Cellule coins[4];
  int nombreCoins;
};

constexpr ModeleTrou kTrous[4] = {
    {{{1, 1, false}, {1, 2, false}},
     {{1, 0, true}, {1, 3, true}, {0, 1, true}, {0, 2, true}, {2, 1, true}, {2, 2, true}},
     {},
     0},
    {{{2, 1, false}, {2, 2, false}},
     {{2, 0, true}, {2, 3, true}, {1, 1, true}, {1, 2, true}, {3, 1, true}, {3, 2, true}},
     {},
     0},
    {{{1, 1, false}, {2, 1, false}},
     {{0, 1, true}, {3, 1, true}, {1, 0, true}, {2, 0, true}, {1, 2, true}, {2, 2, true}},
     {},
     0},
    {{{1, 2, false}, {2, 2, false}},
     {{0, 2, true}, {3, 2, true}, {1, 1, true}, {2, 1, true}, {1, 3, true}, {2, 3, true}},
     {{0, 1, false}, {3, 1, false}, {0, 3, false}, {3, 3, false}},
     4},
};

}  // namespace

int CImageVectorisation::NettoyerPixelsIsoles4(int x0, int y0, int w, int h) {
  if (!Masque || !BornerFenetres(x0, w, 4, Largeur) || !BornerFenetres(y0, h, 4, Hauteur)) return 0;
  const long long L = Largeur;
  auto conforme = [&](int x, int y, const Cellule* c, int n) {
    for (int k = 0; k < n; ++k)
      if ((Masque[(y + c[k].dy) * L + x + c[k].dx] != 0) != c[k].pleine) return false;
    return true;
  };
  int compte = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w;) {
      bool trouve = false;
      for (const Modele& m : kPaires)
        if (conforme(x, y, m.cellules, m.nombre)) {
          trouve = true;
          break;
        }
      if (!trouve) {
        x += 1;
        continue;
      }
      for (int dy = 1; dy <= 2; ++dy)
        for (int dx = 1; dx <= 2; ++dx) EcrireMasque(x + dx, y + dy, 0);
      ++compte;
      x += 4;
    }
  }
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w;) {
      const ModeleTrou* trouve = nullptr;
      for (const ModeleTrou& m : kTrous)
        if (conforme(x, y, m.trou, 2) && conforme(x, y, m.bord, 6) && conforme(x, y, m.coins, m.nombreCoins)) {
          trouve = &m;
          break;
        }
      if (!trouve) {
        x += 1;
        continue;
      }
      for (const Cellule& c : trouve->trou) EcrireMasque(x + c.dx, y + c.dy, kSelectionne);
      ++compte;
      x += 4;
    }
  }
  return compte;
}

int CImageVectorisation::Voisinage(int x, int y) const {
  const long long L = Largeur;
  const BYTE* c = &Masque[y * L + x];
  return (c[1] != 0) | (c[L + 1] != 0) << 1 | (c[L] != 0) << 2 | (c[L - 1] != 0) << 3 | (c[-1] != 0) << 4 |
         (c[-L - 1] != 0) << 5 | (c[-L] != 0) << 6 | (c[-L + 1] != 0) << 7;
}

void CImageVectorisation::PasVoisin(int& x, int& y, int d, int& retour) {
  if (d < 1 || d > 7) d = 0;
  x += kDx[d];
  y += kDy[d];
  retour = (d + 4) % 8;
}

int CImageVectorisation::Lisser(int x0, int y0, int w, int h) {
  if (!Masque) return 1;
  if (!BornerFenetres(x0, w, 2, Largeur) || !BornerFenetres(y0, h, 2, Hauteur)) return 1;
  // The examined pixels are columns x0 + 1 to x0 + w - 1 and the same rows.
  std::unique_ptr<BYTE[]> marques(new (std::nothrow) BYTE[static_cast<std::size_t>(w) * h]);
  if (!marques) {
    AfficherMemoireInsuffisante();
    return 0;
  }
  const long long L = Largeur;
  const int coteN = Bit(NW) | Bit(N) | Bit(NE), coteW = Bit(NW) | Bit(W) | Bit(SW);
  const int coteS = Bit(SW) | Bit(S) | Bit(SE), coteE = Bit(NE) | Bit(E) | Bit(SE);
  for (int passe = 1; passe <= 2; ++passe) {
    std::memset(marques.get(), 0, static_cast<std::size_t>(w) * h);
    for (int y = y0 + 1; y < y0 + h; ++y)
      for (int x = x0 + 1; x < x0 + w; ++x) {
        if (!Masque[y * L + x]) continue;
        const int v = Voisinage(x, y);
        const bool marque = passe == 1 ? kNombre[v] <= 2 && kChangements[v] <= 2
                                       : v == coteN || v == coteW || v == coteS || v == coteE;
        if (marque) marques[static_cast<std::size_t>(y - y0) * w + (x - x0)] = 1;
      }
    for (int y = y0 + 1; y < y0 + h; ++y)
      for (int x = x0 + 1; x < x0 + w; ++x)
        if (marques[static_cast<std::size_t>(y - y0) * w + (x - x0)]) EcrireMasque(x, y, 0);
  }
  return 1;
}
