#include "document/BornesFenetre.h"

#include "document/LiensDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The n positions of a run converted into uv and gathered in order into
// the bounds: a smaller value replaces a minimum, a larger one a maximum;
// the first run's first position starts them.
void ElargirParLot(const CPointQuiral* positions, int n, bool premier, double uv[], double bornes[4]) {
  double& xmin = bornes[0];
  double& ymin = bornes[1];
  double& xmax = bornes[2];
  double& ymax = bornes[3];
  Liens.DocumentVersFenetre.Convertir(positions, n, uv);
  int i = 0;
  if (premier) {
    xmin = xmax = uv[0];
    ymin = ymax = uv[1];
    i = 1;
  }
  for (; i < n; ++i) {
    ElargirBornes(uv[2 * i], xmin, xmax);
    ElargirBornes(uv[2 * i + 1], ymin, ymax);
  }
}

// The bounds gathered from the positions in order, a run at a time.
void BornesUneAUne(const void* source, LotPositions lot, int n, double bornes[4]) {
  alignas(CPointQuiral) unsigned char tampon[LotFenetre * sizeof(CPointQuiral)];
  double uv[2 * LotFenetre];
  for (int debut = 0; debut < n; debut += LotFenetre) {
    const int k = std::min(LotFenetre, n - debut);
    ElargirParLot(lot(source, debut, k, reinterpret_cast<CPointQuiral*>(tampon)), k, debut == 0, uv, bornes);
  }
}

// The same bounds with four sets gathered side by side, each position going
// to one set, so that the comparisons need not wait on one another; a set
// holds the u and v bounds together, as a pair compared at once. Merged, the
// sets give the bounds of the one-at-a-time order, but for which zero a
// bound of zero keeps (0 and -0 compare equal, and the first met stays):
// false then, and the caller gathers them one at a time.
using Paire = double __attribute__((vector_size(16)));
// As std::min and std::max, lane by lane: the first argument stays unless
// the second is smaller (larger), as in ElargirBornes, NaN included.
Paire PlusPetite(Paire a, Paire b) {
  return b < a ? b : a;
}
Paire PlusGrande(Paire a, Paire b) {
  return a < b ? b : a;
}
Paire LirePaire(const double* uv) {
  Paire p;
  std::memcpy(&p, uv, sizeof p);
  return p;
}

bool BornesParQuatre(const void* source, LotPositions lot, int n, double bornes[4]) {
  constexpr int Jeux = 4;
  alignas(CPointQuiral) unsigned char tampon[LotFenetre * sizeof(CPointQuiral)];
  double uv[2 * LotFenetre];
  Paire minimum[Jeux] = {}, maximum[Jeux] = {};
  for (int debut = 0; debut < n; debut += LotFenetre) {
    const int k = std::min(LotFenetre, n - debut);
    Liens.DocumentVersFenetre.Convertir(lot(source, debut, k, reinterpret_cast<CPointQuiral*>(tampon)), k, uv);
    if (debut == 0)
      for (int j = 0; j < Jeux; ++j) minimum[j] = maximum[j] = LirePaire(uv);
    int i = 0;
    for (; i + Jeux <= k; i += Jeux)
      for (int j = 0; j < Jeux; ++j) {
        const Paire p = LirePaire(uv + 2 * (i + j));
        minimum[j] = PlusPetite(minimum[j], p);
        maximum[j] = PlusGrande(maximum[j], p);
      }
    for (; i < k; ++i) {
      const Paire p = LirePaire(uv + 2 * i);
      minimum[0] = PlusPetite(minimum[0], p);
      maximum[0] = PlusGrande(maximum[0], p);
    }
  }
  for (int j = 1; j < Jeux; ++j) {
    minimum[0] = PlusPetite(minimum[0], minimum[j]);
    maximum[0] = PlusGrande(maximum[0], maximum[j]);
  }
  bornes[0] = minimum[0][0];
  bornes[1] = minimum[0][1];
  bornes[2] = maximum[0][0];
  bornes[3] = maximum[0][1];
  return bornes[0] != 0.0 && bornes[1] != 0.0 && bornes[2] != 0.0 && bornes[3] != 0.0;
}

// The same bounds where the conversion has a shortcut for the window of a
// run: each run's window is taken from it, and a run it declines, or whose
// window holds a NaN (a pass in order carries a NaN met first and passes
// over later ones, which merging windows would not do), is converted and
// gathered a position at a time. The runs merged in order, each bound
// replaced only by a smaller (larger) one, give the bounds of one pass.
void BornesParRaccourci(const void* source, LotPositions lot, int n, double bornes[4]) {
  alignas(CPointQuiral) unsigned char tampon[LotFenetre * sizeof(CPointQuiral)];
  double uv[2 * LotFenetre];
  for (int debut = 0; debut < n; debut += LotFenetre) {
    const int k = std::min(LotFenetre, n - debut);
    const CPointQuiral* positions = lot(source, debut, k, reinterpret_cast<CPointQuiral*>(tampon));
    double f[4];
    if (!Liens.DocumentVersFenetre.EtendueDirecte(positions, k, f) || std::isnan(f[0] + f[1] + f[2] + f[3])) {
      ElargirParLot(positions, k, debut == 0, uv, bornes);
    } else if (debut == 0) {
      std::copy_n(f, 4, bornes);
    } else {
      ElargirBornes(f[0], bornes[0], bornes[2]);
      ElargirBornes(f[2], bornes[0], bornes[2]);
      ElargirBornes(f[1], bornes[1], bornes[3]);
      ElargirBornes(f[3], bornes[1], bornes[3]);
    }
  }
}

}  // namespace

void CalculerBornesFenetre(const void* source, LotPositions lot, int n, double bornes[4]) {
  if (Liens.DocumentVersFenetre.AvecEtendueDirecte())
    BornesParRaccourci(source, lot, n, bornes);
  else if (!BornesParQuatre(source, lot, n, bornes))
    BornesUneAUne(source, lot, n, bornes);
}
