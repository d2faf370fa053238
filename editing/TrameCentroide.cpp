#include "editing/TrameCentroide.h"

#include "document/DocumentVecteur.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The cell of a coordinate already divided by the cell size: truncated
// towards zero, far values held where an int and the differences of two
// stay exact.
int VersCellule(double v) {
  const double t = std::trunc(v);
  return static_cast<int>(std::clamp(t, -1e9, 1e9));
}

// Bit k of the result is the XOR of bits 0..k of x.
std::uint64_t XorCumule(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

// Calls faire(debut, fin) for every run of set bits of a word, lowest
// first, fin excluded.
template <typename Faire>
void PourChaqueSuite(std::uint64_t mot, Faire&& faire) {
  while (mot) {
    const int debut = std::countr_zero(mot);
    const std::uint64_t rempli = mot | (mot - 1);
    const int fin = ~rempli ? std::countr_zero(~rempli) : 64;
    faire(debut, fin);
    mot = fin == 64 ? 0 : mot & (~std::uint64_t{0} << fin);
  }
}

}  // namespace

TrameCentroide::TrameCentroide(int cotes)
    : m_n(cotes),
      m_mots((static_cast<std::size_t>(cotes) + 63) / 64),
      m_masqueDernier(cotes % 64 ? (std::uint64_t{1} << (cotes % 64)) - 1 : ~std::uint64_t{0}),
      m_bits(static_cast<std::size_t>(cotes) * m_mots, 0),
      m_parLigne(static_cast<std::size_t>(cotes), 0),
      m_parColonne(static_cast<std::size_t>(cotes) + 1, 0) {}

bool TrameCentroide::Pleine(int ligne, int colonne) const {
  if (ligne < 0 || colonne < 0 || ligne >= m_n || colonne >= m_n) return false;
  return (Ligne(ligne)[colonne / 64] >> (colonne % 64)) & 1;
}

bool TrameCentroide::Remplir(const CDocumentVecteur& d, const int* debut, const int* fin) {
  // Only the rows of the previous zone can hold anything.
  if (m_premiere <= m_derniere)
    std::fill(m_bits.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(m_premiere) * m_mots),
              m_bits.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(m_derniere + 1) * m_mots), 0);
  m_premiere = m_n, m_derniere = -1;
  m_rempli = false;
  m_sommeC = m_sommeR = m_pleines = 0;
  if (debut == fin) return false;
  bool premier = true;
  for (const int* a = debut; a != fin; ++a) {
    double x1, y1, x2, y2;
    d.Arcs[*a]->CalculerFenetreDocument(x1, y1, x2, y2);
    if (premier) {
      m_xmin = x1, m_ymin = y1, m_xmax = x2, m_ymax = y2;
      premier = false;
      continue;
    }
    m_xmin = std::min(m_xmin, x1), m_ymin = std::min(m_ymin, y1);
    m_xmax = std::max(m_xmax, x2), m_ymax = std::max(m_ymax, y2);
  }
  const int n = m_n;
  m_cellule = std::max(m_xmax - m_xmin, m_ymax - m_ymin) / n;
  // A box of no size has no cell to choose.
  if (!(m_cellule > 0.0) || !std::isfinite(m_cellule)) return false;
  // Locals, so that the raster's writes need no reload of them.
  const double xmin = m_xmin, ymin = m_ymin, cellule = m_cellule;
  std::uint64_t* const bits = m_bits.data();
  const std::size_t mots = m_mots;
  auto basculer = [bits, mots](int ligne, int colonne) {
    bits[static_cast<std::size_t>(ligne) * mots + static_cast<std::size_t>(colonne) / 64] ^= std::uint64_t{1}
                                                                                          << (colonne % 64);
  };
  int premiere = n, derniere = -1;

  // The boundary: each segment toggles one cell in every row it spans, its
  // lower end's row included, its upper end's excluded.
  for (const int* a = debut; a != fin; ++a) {
    const CArc& arc = *d.Arcs[*a];
    if (arc.NombreSommets < 2) continue;
    // Each vertex is converted once: a segment starts on the cell where the
    // one before ended.
    int cp = VersCellule((arc.Sommets[0].x - xmin) / cellule), rp = VersCellule((arc.Sommets[0].y - ymin) / cellule);
    for (int k = 1; k < arc.NombreSommets; ++k) {
      const CPointQuiral& q = arc.Sommets[static_cast<std::size_t>(k)];
      const int cq = VersCellule((q.x - xmin) / cellule), rq = VersCellule((q.y - ymin) / cellule);
      int c0 = cp, r0 = rp, c1 = cq, r1 = rq;
      cp = cq, rp = rq;
      if (r1 < r0) std::swap(r0, r1), std::swap(c0, c1);
      if (r0 == r1 || r1 < 0 || r0 >= n) continue;
      const int haut = std::min(r1, n);
      if (r0 >= 0) basculer(r0, std::clamp(c0, 0, n - 1));
      if (c0 == c1) {
        // A vertical run: the interpolated column is c0 + 0.0 + 0.5 in every
        // row, with no division to wait for.
        const int c = std::clamp(VersCellule(c0 + 0.5), 0, n - 1);
        for (int r = std::max(r0 + 1, 0); r < haut; ++r) basculer(r, c);
      } else {
        for (int r = std::max(r0 + 1, 0); r < haut; ++r)
          basculer(r, std::clamp(VersCellule(c0 + static_cast<double>(r - r0) * (c1 - c0) / (r1 - r0) + 0.5), 0, n - 1));
      }
      premiere = std::min(premiere, std::max(r0, 0));
      derniere = std::max(derniere, haut - 1);
    }
  }
  m_premiere = premiere, m_derniere = derniere;

  // Parity fill: a cell is inside when an odd number of toggled cells lie
  // before it in its row and it is not toggled itself; a toggled cell is
  // boundary and stays empty. Each run of filled cells a..b-1 adds
  // (a + b - 1)(b - a) / 2 to the column sum, an integer per run.
  long long sommeC2 = 0, sommeR = 0, pleines = 0;
  for (int r = m_premiere; r <= m_derniere; ++r) {
    std::uint64_t* ligne = m_bits.data() + static_cast<std::size_t>(r) * m_mots;
    std::uint64_t parite = 0;
    int compte = 0;
    for (std::size_t w = 0; w < m_mots; ++w) {
      const std::uint64_t bascules = ligne[w];
      const std::uint64_t cumul = XorCumule(bascules) ^ parite;
      parite = std::uint64_t{0} - (cumul >> 63);
      std::uint64_t mot = cumul & ~bascules;
      if (w + 1 == m_mots) mot &= m_masqueDernier;
      ligne[w] = mot;
      const int base = static_cast<int>(w) * 64;
      PourChaqueSuite(mot, [&](int a, int b) {
        const int longueur = b - a;
        compte += longueur;
        sommeC2 += static_cast<long long>(2 * base + a + b - 1) * longueur;
      });
    }
    m_parLigne[static_cast<std::size_t>(r)] = compte;
    sommeR += static_cast<long long>(r) * compte;
    pleines += compte;
  }
  m_sommeC = sommeC2 / 2, m_sommeR = sommeR, m_pleines = pleines;
  m_rempli = true;
  return true;
}

bool TrameCentroide::Choisir(double& x, double& y) {
  if (!m_rempli) return false;
  const int n = m_n;
  int mc, mr;
  if (m_pleines > 0) {
    mc = static_cast<int>(m_sommeC / m_pleines);
    mr = static_cast<int>(m_sommeR / m_pleines);
  } else {
    mc = static_cast<int>((m_xmax - m_xmin) / 2 / m_cellule);
    mr = static_cast<int>((m_ymax - m_ymin) / 2 / m_cellule);
  }
  int choixC = -1, choixR = -1;
  if (mc > 1 && mc < n - 2 && mr > 1 && mr < n - 2) {
    bool ok = true;
    for (int dr = -1; dr <= 1 && ok; ++dr)
      for (int dc = -1; dc <= 1 && ok; ++dc) ok = Pleine(mr + dr, mc + dc);
    ok = ok && Pleine(mr - 2, mc) && Pleine(mr + 2, mc) && Pleine(mr, mc - 2) && Pleine(mr, mc + 2);
    if (ok) choixC = mc, choixR = mr;
  }
  if (choixC < 0 && m_pleines > 0) {
    // Filled cells per column, from the runs of every row in use.
    std::fill(m_parColonne.begin(), m_parColonne.end(), 0);
    for (int r = m_premiere; r <= m_derniere; ++r) {
      const std::uint64_t* ligne = Ligne(r);
      for (std::size_t w = 0; w < m_mots; ++w)
        PourChaqueSuite(ligne[w], [&](int a, int b) {
          ++m_parColonne[w * 64 + static_cast<std::size_t>(a)];
          --m_parColonne[w * 64 + static_cast<std::size_t>(b)];
        });
    }
    for (int c = 1; c < n; ++c) m_parColonne[static_cast<std::size_t>(c)] += m_parColonne[static_cast<std::size_t>(c) - 1];
    // Candidates: filled with their four direct neighbours, rows then
    // columns ascending. Out-of-raster neighbours are empty, so the border
    // rows and columns never qualify.
    int meilleur = -1;
    long long distance = -1;
    for (int r = std::max(1, m_premiere + 1); r <= std::min(n - 2, m_derniere - 1); ++r) {
      const std::uint64_t* bas = Ligne(r - 1);
      const std::uint64_t* ligne = Ligne(r);
      const std::uint64_t* haut = Ligne(r + 1);
      for (std::size_t w = 0; w < m_mots; ++w) {
        const std::uint64_t gauche = (ligne[w] << 1) | (w > 0 ? ligne[w - 1] >> 63 : 0);
        const std::uint64_t droite = (ligne[w] >> 1) | (w + 1 < m_mots ? ligne[w + 1] << 63 : 0);
        std::uint64_t candidats = ligne[w] & bas[w] & haut[w] & gauche & droite;
        while (candidats) {
          const int c = static_cast<int>(w * 64) + std::countr_zero(candidats);
          candidats &= candidats - 1;
          const int score = std::min(m_parColonne[static_cast<std::size_t>(c)], m_parLigne[static_cast<std::size_t>(r)]);
          const long long d2 = static_cast<long long>(c - mc) * (c - mc) + static_cast<long long>(r - mr) * (r - mr);
          if (choixC < 0 || score > meilleur || (score == meilleur && d2 > distance)) {
            choixC = c, choixR = r, meilleur = score, distance = d2;
          }
        }
      }
    }
  }
  if (choixC < 0) return false;
  x = m_xmin + choixC * m_cellule;
  y = m_ymin + choixR * m_cellule;
  return true;
}
