// Thinning of the selection to one-pixel lines and the cleaning of those
// lines: staircases, spurs, holes, junctions, joining of line ends.
#include "raster/ImageVectorisation.h"

#include "commun/EnvironnementAffichage.h"
#include "raster/Voisinage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using namespace voisinage;

namespace {

// The clamp shared by the line operations: the examined pixels are columns
// x0 + 1 to x0 + w - 1 and rows y0 + 1 to y0 + h - 1; false when the image
// is too small for any.
bool Borner(int& x0, int& w, int largeur) {
  // x0 is clamped to 0 .. largeur - 2. For example, largeur = 100, x0 = -5 and w = 200 give x0 = 0
  // and w = 98, so columns 1 to 97 are examined. A largeur below 3 leaves no column.
  long long X0 = std::min<long long>(std::max(x0, 0), largeur - 2);
  long long W = std::max(w, 1);
  if (X0 + W > largeur - 2) W = largeur - X0 - 2;
  if (X0 < 0 || W < 1) return false;
  x0 = static_cast<int>(X0);
  w = static_cast<int>(W);
  return true;
}

// Sizes, lengths and distances: a negative value becomes 1, at most 1000.
int BornerTaille(int t) {
  // Zero stays 0. Callers such as CouperNoeuds treat that as nothing to do.
  if (t < 0) return 1;
  return std::min(t, CImageVectorisation::kTailleMaximale);
}

bool PointExtremite(int v) { return kNombre[v] == 1; }
bool PixelLigne(int v) { return kNombre[v] == 2 && kChangements[v] == 4; }

// The first set neighbour in ring order from E whose direction is not
// the back direction; -1 when none.
int Suivant(int v, int retour) {
  // Bit d of v is direction d. A retour of -1 excludes no direction, which is used for the first
  // step from an end point.
  for (int d = 0; d < 8; ++d)
    if (d != retour && (v >> d & 1)) return d;
  return -1;
}

}  // namespace

// Does nothing and reports success, so a recorded preprocessing step replays without effect.
int CImageVectorisation::PretraiterSquelette(int, int, int, int) { return 1; }

int CImageVectorisation::Squelettiser(int x0, int y0, int w, int h) {
  // A return of 1 means nothing to do or done. 0 is returned only when memory runs out.
  if (!Masque || !Borner(x0, w, Largeur) || !Borner(y0, h, Hauteur)) return 1;
  // Each sub-iteration decides on the mask as it was when it began: a row's
  // deletions are applied once the row above it has been examined, so two
  // rows of marks suffice.
  std::unique_ptr<BYTE[]> marques(new (std::nothrow) BYTE[2 * static_cast<std::size_t>(w)]);
  if (!marques) {
    AfficherMemoireInsuffisante();
    return 0;
  }
  // The image's outer frame is cleared, so no pixel survives on the one-pixel border that is never
  // examined.
  for (int x = 0; x < Largeur; ++x) EcrireMasque(x, 0, 0), EcrireMasque(x, Hauteur - 1, 0);
  for (int y = 0; y < Hauteur; ++y) EcrireMasque(0, y, 0), EcrireMasque(Largeur - 1, y, 0);

  const int ENW = Bit(E) | Bit(N) | Bit(W), NWS = Bit(N) | Bit(W) | Bit(S);
  const int EWS = Bit(E) | Bit(W) | Bit(S), ENS = Bit(E) | Bit(N) | Bit(S);
  const long long L = Largeur;
  bool change = true;
  // Passes repeat until a full pair of sub-iterations deletes nothing.
  while (change) {
    change = false;
    for (int sousIteration = 1; sousIteration <= 2; ++sousIteration) {
      // Sub-iteration 1 keeps a pixel whose E, N and W or N, W and S neighbours are all set.
      // Sub-iteration 2 does the same with E, W, S and E, N, S.
      const int a = sousIteration == 1 ? ENW : EWS, b = sousIteration == 1 ? NWS : ENS;
      auto appliquer = [&](int y) {
        // Row y's marks sit in the half of the buffer chosen by y's parity, so rows y - 1 and y
        // never share a half.
        const BYTE* m = &marques[static_cast<std::size_t>(y & 1) * w];
        for (int x = x0 + 1; x < x0 + w; ++x)
          if (m[x - x0]) {
            Masque[y * L + x] = 0;
            change = true;
          }
      };
      for (int y = y0 + 1; y < y0 + h; ++y) {
        BYTE* m = &marques[static_cast<std::size_t>(y & 1) * w];
        std::memset(m, 0, static_cast<std::size_t>(w));
        const BYTE* ligne = &Masque[y * L];
        for (int x = x0 + 1; x < x0 + w; ++x) {
          if (!ligne[x]) continue;
          const int v = Voisinage(x, y);
          const int n = kNombre[v];
          // A pixel is marked only when it has 2 to 6 neighbours, a kChangements value of 2, and
          // neither forbidden triple fully set.
          if (n >= 2 && n <= 6 && kChangements[v] == 2 && !Tous(v, a) && !Tous(v, b)) m[x - x0] = 1;
        }
        if (y > y0 + 1) appliquer(y - 1);
      }
      // The last examined row has no row after it to trigger its deletion. For example, y0 = 0 and
      // h = 5 give rows 1 to 4, and row 4 is applied here.
      if (h > 1) appliquer(y0 + h - 1);
    }
  }
  return 1;
}

int CImageVectorisation::SupprimerEscaliers(int x0, int y0, int w, int h) {
  if (!Masque || !Borner(x0, w, Largeur) || !Borner(y0, h, Hauteur)) return 1;
  const long long L = Largeur;
  // Pass 1: the corner of a right-angled step whose arms touch diagonally,
  // cleared at once.
  struct Escalier {
    int vides, pleins, autres;
  };
  const Escalier escaliers[4] = {
      {Bit(NW) | Bit(SE), Bit(N) | Bit(W), Bit(S) | Bit(SW) | Bit(NE) | Bit(E)},
      {Bit(NW) | Bit(SE), Bit(E) | Bit(S), Bit(SW) | Bit(W) | Bit(N) | Bit(NE)},
      {Bit(NE) | Bit(SW), Bit(E) | Bit(N), Bit(SE) | Bit(S) | Bit(W) | Bit(NW)},
      {Bit(NE) | Bit(SW), Bit(W) | Bit(S), Bit(SE) | Bit(NW) | Bit(N) | Bit(E)},
  };
  for (int y = y0 + 1; y < y0 + h; ++y)
    for (int x = x0 + 1; x < x0 + w; ++x) {
      if (!Masque[y * L + x]) continue;
      const int v = Voisinage(x, y);
      for (const Escalier& e : escaliers)
        if ((v & e.vides) == 0 && Tous(v, e.pleins) && !Tous(v, e.autres)) {
          EcrireMasque(x, y, 0);
          break;
        }
    }
  // Pass 2: the classes of the remaining pixels.
  for (int y = y0 + 1; y < y0 + h; ++y)
    for (int x = x0 + 1; x < x0 + w; ++x) {
      if (!Masque[y * L + x]) continue;
      const int v = Voisinage(x, y);
      const int n = kNombre[v], c = kChangements[v];
      // A pixel with no neighbours is removed.
      if (n == 0) {
        EcrireMasque(x, y, 0);
        continue;
      }
      // A pixel whose kChangements is 2 or above 5 is labelled kExtremiteOuNoeud. A neighbour
      // count of 4 or more then overwrites that label with the count itself.
      if (c == 2 || c > 5) EcrireMasque(x, y, kExtremiteOuNoeud);
      if (n >= 4) EcrireMasque(x, y, static_cast<BYTE>(n));
    }
  return 1;
}

int CImageVectorisation::Ebarber(int x0, int y0, int w, int h, int longueur, int) {
  if (!Masque || !Borner(x0, w, Largeur) || !Borner(y0, h, Hauteur)) return 1;
  // A spur longer than the bound is never removed, however short the remaining room.
  longueur = BornerTaille(longueur);
  const long long L = Largeur;
  auto dedans = [&](int x, int y) { return x > x0 && x < x0 + w && y > y0 && y < y0 + h; };
  std::vector<long long> marques, chemin;
  try {
    chemin.reserve(static_cast<std::size_t>(longueur) + 2);
    for (int y = y0 + 1; y < y0 + h; ++y)
      for (int x = x0 + 1; x < x0 + w; ++x) {
        if (!Masque[y * L + x]) continue;
        const int vp = Voisinage(x, y);
        if (!PointExtremite(vp)) continue;
        chemin.assign(1, y * L + x);
        int cx = x, cy = y, retour;
        // An end point has a single neighbour, and the walk takes that first step.
        PasVoisin(cx, cy, Suivant(vp, -1), retour);
        bool noeud = false;
        while (dedans(cx, cy)) {
          const int v = Voisinage(cx, cy);
          // Reaching a pixel with more than two neighbours means the spur meets a node. The node
          // itself is never put into the path.
          if (kNombre[v] > 2) {
            noeud = true;
            break;
          }
          // A pixel that is not a simple line pixel ends the walk without a node, so the path is
          // kept.
          if (!PixelLigne(v)) break;
          chemin.push_back(cy * L + cx);
          if (static_cast<long long>(chemin.size()) > longueur + 1LL) break;
          const int d = Suivant(v, retour);
          if (d < 0) break;
          PasVoisin(cx, cy, d, retour);
        }
        // Only spurs that reach a node are removed, counting the end point. For example, with
        // longueur = 3, an end point plus two line pixels before the node gives 3 pixels, and they
        // are marked.
        if (noeud && static_cast<long long>(chemin.size()) <= longueur)
          marques.insert(marques.end(), chemin.begin(), chemin.end());
      }
  } catch (const std::bad_alloc&) {
    AfficherMemoireInsuffisante();
    return 0;
  }
  // Deletion waits until the whole scan is done, so every spur is judged on the original mask. i %
  // L and i / L recover x and y.
  for (long long i : marques) EcrireMasque(i % L, i / L, 0);
  return 1;
}

int CImageVectorisation::SupprimerTrous(int x0, int y0, int w, int h, int taille) {
  if (!Masque || !Borner(x0, w, Largeur) || !Borner(y0, h, Hauteur)) return 1;
  taille = BornerTaille(taille);
  const long long L = Largeur;
  auto dedans = [&](int x, int y) { return x > x0 && x < x0 + w && y > y0 && y < y0 + h; };
  std::vector<long long> marques;
  std::vector<long long> branches[3];
  long long fins[3];
  try {
    for (auto& b : branches) b.reserve(static_cast<std::size_t>(taille) + 1);
    for (int y = y0 + 1; y < y0 + h; ++y)
      for (int x = x0 + 1; x < x0 + w; ++x) {
        if (!Masque[y * L + x]) continue;
        const int vj = Voisinage(x, y);
        // Only junctions with three neighbours and six changes are examined.
        if (kNombre[vj] != 3 || kChangements[vj] != 6) continue;
        int k = 0;
        for (int d = 0; d < 8; ++d) {
          if (!(vj >> d & 1)) continue;
          std::vector<long long>& branche = branches[k];
          branche.clear();
          int cx = x, cy = y, retour;
          PasVoisin(cx, cy, d, retour);
          // Each branch holds at most taille pixels. A longer loop ends at different pixels and is
          // kept.
          while (dedans(cx, cy) && static_cast<long long>(branche.size()) < taille) {
            const int v = Voisinage(cx, cy);
            if (!PixelLigne(v)) break;
            branche.push_back(cy * L + cx);
            const int suivant = Suivant(v, retour);
            if (suivant < 0) break;  // the walk stays on its last pixel, which ends the branch
            PasVoisin(cx, cy, suivant, retour);
          }
          // The position where the walk stopped is recorded. When two branches stop on the same
          // pixel, they close a hole.
          fins[k] = cy * L + cx;
          ++k;
        }
        // Two branches ending on the same pixel enclose a hole: the longer
        // goes; on equal lengths branch 2 of the pairs that hold it, else 3.
        const int paires[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& p : paires) {
          if (fins[p[0]] != fins[p[1]]) continue;
          const std::vector<long long>& a = branches[p[0]];
          const std::vector<long long>& b = branches[p[1]];
          const std::vector<long long>& retiree = a.size() > b.size()   ? a
                                                  : b.size() > a.size() ? b
                                                  : p[0] == 1 || p[1] == 1 ? branches[1]
                                                                           : branches[2];
          marques.insert(marques.end(), retiree.begin(), retiree.end());
        }
      }
  } catch (const std::bad_alloc&) {
    AfficherMemoireInsuffisante();
    return 0;
  }
  // Deletion waits until all junctions have been examined, for the same reason as in Ebarber.
  for (long long i : marques) EcrireMasque(i % L, i / L, 0);
  return 1;
}

int CImageVectorisation::JoindreExtremites(int x0, int y0, int w, int h, int distance) {
  if (!Masque || !Borner(x0, w, Largeur) || !Borner(y0, h, Hauteur)) return 1;
  const int d = BornerTaille(distance);
  const long long L = Largeur;
  for (int y = y0 + 1; y < y0 + h; ++y)
    for (int x = x0 + 1; x < x0 + w; ++x) {
      if (!Masque[y * L + x] || !PointExtremite(Voisinage(x, y))) continue;
      // The square of 2d columns and rows, one more below and left of the
      // end point than above and right, within the image's inner pixels.
      const int cx1 = std::max(1, x - d), cx2 = std::min(Largeur - 2, x + d - 1);
      const int cy1 = std::max(1, y - d), cy2 = std::min(Hauteur - 2, y + d - 1);
      int trouves = 0, qx = 0, qy = 0;
      // The search stops at a second end point. Only an end point with exactly one partner in the
      // square is joined, and ambiguous cases are left alone.
      for (int j = cy1; j <= cy2 && trouves < 2; ++j)
        for (int i = cx1; i <= cx2 && trouves < 2; ++i) {
          if ((i == x && j == y) || !Masque[j * L + i] || !PointExtremite(Voisinage(i, j))) continue;
          ++trouves;
          qx = i, qy = j;
        }
      // The line is drawn at once, so pixels scanned later see it. The current point, and the
      // partner when its turn comes, may then no longer count as end points.
      if (trouves == 1) TracerLigneMasque(qx, qy, x - qx, y - qy, kSelectionne);
    }
  return 1;
}

int CImageVectorisation::CouperNoeuds(int taille) {
  if (!Masque || Largeur < 3 || Hauteur < 3) return 1;
  const int k = BornerTaille(taille);
  // A size of 0 cuts nothing.
  if (k == 0) return 1;
  std::unique_ptr<BYTE[]> marques(new (std::nothrow) BYTE[static_cast<std::size_t>(Largeur) * Hauteur]());
  if (!marques) {
    AfficherMemoireInsuffisante();
    return 0;
  }
  const long long L = Largeur;
  for (int y = 1; y <= Hauteur - 2; ++y)
    for (int x = 1; x <= Largeur - 2; ++x) {
      // Only pixels whose kChangements is above 5 are cut.
      if (!Masque[y * L + x] || kChangements[Voisinage(x, y)] <= 5) continue;
      // The side-k square starts k / 2 before the node. For example, k = 3 gives x - 1 to x + 1,
      // and k = 4 gives x - 2 to x + 1. It is clamped to the whole image, frame included.
      const int cx1 = std::max(0, x - k / 2), cx2 = std::min(Largeur - 1, x - k / 2 + k - 1);
      const int cy1 = std::max(0, y - k / 2), cy2 = std::min(Hauteur - 1, y - k / 2 + k - 1);
      // The marks go into a separate buffer, so each node test reads the mask before any cut.
      for (int j = cy1; j <= cy2; ++j) std::memset(&marques[j * L + cx1], 1, static_cast<std::size_t>(cx2 - cx1 + 1));
    }
  for (int y = 0; y < Hauteur; ++y)
    for (int x = 0; x < Largeur; ++x)
      if (marques[y * L + x]) EcrireMasque(x, y, 0);
  return 1;
}
