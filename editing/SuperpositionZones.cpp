// Zones whose surfaces overlap. Each zone is rasterised at the size of the
// view's client area in a frame fitted to the zone under test, so the
// comparison costs the same whatever the zone's size. A row's filled pixels
// are the runs between the columns where the boundary toggles (a pixel's
// toggles cancelling in pairs), and two zones overlap when a run of one
// meets a run of the other on the same row.
//
// The rows are not walked one by one where that can be avoided: between two
// rows where a segment of either zone starts or ends, each segment's column
// is a rounded linear function of the row, kept exact in integers. When
// those lines keep one order through such a band, and every gap filled in
// both zones lies between two copies of the same line (a shared border),
// the band holds no common pixel; other bands are rasterised row by row.
// The work follows the number of segments rather than the rows they cross.
// Where segments end on nearly every row (finely drawn boundaries), bands
// cost more than they save: such a pair is rasterised row by row outright,
// each segment stepped down its rows in exact integers, and the earlier
// zone's raster is kept for its other pairs.
//
// Each arc's vertices are projected once per check, not once per frame.
//
// The frame is a private transform equal to the study window fitted to the
// zone (the same projection, scale, rounding and clamp), so the view's own
// study window never changes during the test.
#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int TypeZones = 2;
constexpr int PremiereZone = 20;
constexpr double PixelMax = 32500.0;
// Input is looked at no more often than this during the test of all pairs.
constexpr auto IntervalleEchap = std::chrono::milliseconds(20);
constexpr const char* NomRapport = "TestSuperposition.txt";
// Bands of fewer rows than this plus one are rasterised without trying to
// settle them whole.
constexpr int BandeCourte = 2;
// A pair whose segments start or end on at least one row in this many is
// rasterised row by row throughout.
constexpr int LignesParBandeDense = 2;
// The earlier zone of such a pair is stepped on all its rows, once for all
// its pairs, when the pair shares more than one in this many of them.
constexpr int RangsPartages = 2;

struct Boite {
  double x1, y1, x2, y2;
  bool existe = false;
  void Ajouter(const double f[4]) {
    if (!existe) {
      x1 = f[0], y1 = f[1], x2 = f[2], y2 = f[3];
      existe = true;
      return;
    }
    x1 = std::min(x1, f[0]), y1 = std::min(y1, f[1]), x2 = std::max(x2, f[2]), y2 = std::max(y2, f[3]);
  }
  bool Recouvre(const Boite& b) const {
    return existe && b.existe && x1 <= b.x2 && b.x1 <= x2 && y1 <= b.y2 && b.y1 <= y2;
  }
};

int Pixel(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -PixelMax, PixelMax));
}

// The study window fitted to a box: projected corner and scale.
struct Cadre {
  double X1 = 0.0, Y1 = 0.0, echelle = 0.0;
  int W = 0, H = 0, orientation = 0;

  // False for a box whose projection has no width or no height.
  bool Ajuster(const Boite& b) {
    double g1, h1, g2, h2, X2, Y2;
    Liens.FenetreVersDocument(b.x1, b.y1, g1, h1);
    Liens.FenetreVersDocument(b.x2, b.y2, g2, h2);
    Liens.GeoVersProjection(g1, h1, X1, Y1);
    Liens.GeoVersProjection(g2, h2, X2, Y2);
    const double l = std::fabs(X2 - X1), h = std::fabs(Y2 - Y1);
    if (!(l > 0.0) || !(h > 0.0)) return false;
    echelle = std::min(W / l, H / h);
    return std::isfinite(echelle) && echelle > 0.0;
  }
  // The pixel of a projected position.
  void VersPixel(double X, double Y, int& c, int& r) const {
    const double px = std::trunc((X - X1) * echelle + 0.5), py = std::trunc((Y - Y1) * echelle + 0.5);
    if (orientation == 0) {
      c = Pixel(px);
      r = Pixel(H - py - 1.0);
    } else {
      c = Pixel(W - px);
      r = Pixel(py + 1.0);
    }
  }
};

// A zone's arcs, as a range of arc numbers.
struct Arcs {
  const int* debut;
  const int* fin;
};

// The projected vertices of the arcs, each arc converted once per check
// when first asked for (a zone is framed with its own box and with each of
// its neighbours', and the projection does not depend on the frame).
class Projections {
 public:
  // Room for `sommets` vertices in one block.
  Projections(const CDocumentVecteur& d, std::size_t sommets) : m_debuts(static_cast<std::size_t>(d.NombreArcs), Absent) {
    m_xy.reserve(2 * sommets);
  }
  // X, Y of each vertex of arc a in turn.
  const double* De(const CDocumentVecteur& d, int a) {
    std::size_t& debut = m_debuts[static_cast<std::size_t>(a)];
    if (debut == Absent) {
      const CArc& arc = *d.Arcs[a];
      debut = m_xy.size();
      m_xy.resize(debut + 2 * static_cast<std::size_t>(std::max(arc.NombreSommets, 0)));
      if (arc.NombreSommets > 0) Liens.GeoVersProjection.Convertir(arc.Sommets.data(), arc.NombreSommets, m_xy.data() + debut);
    }
    return m_xy.data() + debut;
  }

 private:
  static constexpr std::size_t Absent = static_cast<std::size_t>(-1);
  std::vector<std::size_t> m_debuts;  // per arc, into m_xy
  std::vector<double> m_xy;
};

struct Arete;
class Contour;

// A raster of rows de..a kept row by row: per row, the columns where the
// fill toggles, a pixel's toggles cancelled in pairs and an odd count closed
// at the row's end, so that the row's filled runs are [t0, t1), [t2, t3)...
class Trame {
 public:
  void Rasteriser(const std::vector<Arete>& aretes, int de, int a, int W);
  // Some row both rasters hold has a filled pixel in both.
  bool Rencontre(const Trame& autre, int de, int a) const;

 private:
  struct Bascule {
    int ligne, colonne;
  };
  const int* Ligne(int r) const { return m_colonnes.data() + m_debuts[static_cast<std::size_t>(r - m_de)]; }

  int m_de = 0;
  std::vector<Bascule> m_brut;
  std::vector<int> m_compte, m_tri, m_colonnes;
  std::vector<std::size_t> m_debuts;  // per row from m_de, into m_colonnes
};

// Working room of the comparison of two contours, kept across pairs.
struct Balayage {
  struct Element {
    const Arete* arete;
    int zone;
  };
  std::vector<int> limites;
  std::vector<const Arete*> actives[2];
  std::vector<Element> ordre;
  std::vector<int> colonnes[2];
  // The row-by-row rasters: the first contour's over all its rows, made
  // once per build of that contour; the second's per pair; the first's on
  // the pair's rows only.
  Trame trames[3];
  const Contour* source = nullptr;
  std::uint64_t construction = 0;
};

// A boundary segment as the raster sees it: it toggles one pixel on each
// row r0 <= r < r1, at column c0 + (r - r0) * (c1 - c0) / (r1 - r0) + 0.5
// truncated, then clamped to the row. That column is the floor of the exact
// value (2 c0 n + n + 2 d k) / 2n with n = r1 - r0, d = c1 - c0, k = r - r0:
// the value is never closer than 1/2n to a whole number unless it is one,
// far beyond the floating error, and a negative value clamps to 0 either
// way. Kept exact, two segments' columns compare without rounding.
struct Arete {
  int r0, r1, c0, c1;
  std::int64_t base, pas, q;  // exact value (base + pas * (r - r0)) / q

  std::int64_t Numerateur(int r) const { return base + pas * (r - r0); }
  // The pixel toggled on row r, computed as the raster always has.
  int Colonne(int r, int W) const {
    const int c = static_cast<int>(c0 + static_cast<double>(r - r0) * (c1 - c0) / (r1 - r0) + 0.5);
    return std::clamp(c, 0, W - 1);
  }
};

// a's value at row r against b's: negative, zero or positive.
int Comparer(const Arete& a, const Arete& b, int r) {
  const std::int64_t u = a.Numerateur(r) * b.q, v = b.Numerateur(r) * a.q;
  return (u > v) - (u < v);
}

std::int64_t Plancher(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// Each segment's toggles on rows de..a, stepped in exact integers, spread
// to their rows by a counting pass, then sorted within each row.
void Trame::Rasteriser(const std::vector<Arete>& aretes, int de, int a, int W) {
  m_de = de;
  m_brut.clear();
  for (const Arete& e : aretes) {
    const int debut = std::max(e.r0, de), fin = std::min(e.r1, a + 1);
    if (debut >= fin) continue;
    const std::int64_t p = e.Numerateur(debut);
    std::int64_t q = Plancher(p, e.q), reste = p - q * e.q;
    const std::int64_t dq = Plancher(e.pas, e.q), dr = e.pas - dq * e.q;
    for (int r = debut; r < fin; ++r) {
      m_brut.push_back({r, static_cast<int>(std::clamp<std::int64_t>(q, 0, W - 1))});
      q += dq;
      reste += dr;
      if (reste >= e.q) reste -= e.q, ++q;
    }
  }
  const std::size_t lignes = static_cast<std::size_t>(a - de) + 1;
  m_compte.assign(lignes + 1, 0);
  int* compte = m_compte.data();
  for (const Bascule& b : m_brut) ++compte[b.ligne - de + 1];
  for (std::size_t r = 1; r <= lignes; ++r) compte[r] += compte[r - 1];
  m_tri.resize(m_brut.size());
  for (const Bascule& b : m_brut) m_tri[static_cast<std::size_t>(compte[b.ligne - de]++)] = b.colonne;
  // compte[r] now ends row r; each row keeps at most its count plus one.
  m_colonnes.resize(m_brut.size() + lignes);
  m_debuts.resize(lignes + 1);
  std::size_t ecrit = 0, lu = 0;
  int* t = m_tri.data();
  for (std::size_t r = 0; r < lignes; ++r) {
    m_debuts[r] = ecrit;
    const std::size_t fin = static_cast<std::size_t>(compte[r]);
    if (fin - lu <= 8) {
      for (std::size_t i = lu + 1; i < fin; ++i)
        for (std::size_t j = i; j > lu && t[j - 1] > t[j]; --j) std::swap(t[j - 1], t[j]);
    } else {
      std::sort(t + lu, t + fin);
    }
    const std::size_t debutLigne = ecrit;
    for (std::size_t i = lu; i < fin;) {
      std::size_t j = i;
      while (j < fin && t[j] == t[i]) ++j;
      if ((j - i) % 2 == 1) m_colonnes[ecrit++] = t[i];
      i = j;
    }
    if ((ecrit - debutLigne) % 2 == 1) m_colonnes[ecrit++] = W;
    lu = fin;
  }
  m_debuts[lignes] = ecrit;
}

bool Trame::Rencontre(const Trame& autre, int de, int a) const {
  for (int r = de; r <= a; ++r) {
    const int* pa = Ligne(r);
    const int* fa = Ligne(r + 1);
    const int* pb = autre.Ligne(r);
    const int* fb = autre.Ligne(r + 1);
    // Runs [pa[0], pa[1]) and [pb[0], pb[1]).
    while (pa + 1 < fa && pb + 1 < fb) {
      if (pa[0] < pb[1] && pb[0] < pa[1]) return true;
      if (pa[1] <= pb[1])
        pa += 2;
      else
        pb += 2;
    }
  }
  return false;
}

// One zone's boundary in a frame, as the segments that toggle pixels on the
// rows of the client area, by first row.
class Contour {
 public:
  // Keeps the segments crossing rows bas..haut of the client area only
  // (the rows outside never meet the other contour).
  void Construire(const CDocumentVecteur& d, Projections& projections, const Arcs& arcs, int zone, const Cadre& cadre,
                  int bas, int haut) {
    m_bas = std::max(bas, 0);
    m_haut = std::min(haut, cadre.H - 1);
    ++m_construction;
    m_aretes.clear();
    m_premiere = m_haut + 1;
    m_derniere = -1;
    for (const int* a = arcs.debut; a != arcs.fin; ++a) {
      const CArc& arc = *d.Arcs[*a];
      if (arc.ZoneGauche == arc.ZoneDroite || (arc.ZoneGauche != zone && arc.ZoneDroite != zone)) continue;
      const double* xy = projections.De(d, *a);
      int pc = 0, pr = 0;
      for (int k = 0; k < arc.NombreSommets; ++k) {
        int c, r;
        cadre.VersPixel(xy[2 * k], xy[2 * k + 1], c, r);
        if (k > 0) Ajouter(pc, pr, c, r);
        pc = c;
        pr = r;
      }
    }
    m_range = false;
  }
  void Construire(const CDocumentVecteur& d, Projections& projections, const Arcs& arcs, int zone, const Cadre& cadre) {
    Construire(d, projections, arcs, zone, cadre, 0, cadre.H - 1);
  }
  bool Vide() const { return m_aretes.empty(); }
  int Premiere() const { return m_premiere; }
  int Derniere() const { return m_derniere; }

  // Some pixel is filled in both rasters: band by band of rows where the
  // same segments are crossed, a band is settled from its two end rows when
  // the segments keep one order through it; otherwise its rows are
  // rasterised one by one.
  // The other contour is built on this one's rows: all its segments cross
  // the rows both hold.
  bool Rencontre(Contour& autre, int W, Balayage& b) {
    const int de = std::max(m_premiere, autre.m_premiere), a = std::min(m_derniere, autre.m_derniere);
    if (de > a) return false;
    // The rows where a segment of either starts or ends, strictly inside.
    auto interieures = [de, a](const std::vector<int>& l) {
      return std::make_pair(std::upper_bound(l.begin(), l.end(), de), std::upper_bound(l.begin(), l.end(), a));
    };
    Ranger();
    const auto [d1, f1] = interieures(m_limites);
    // Where the bands would be a row or two on average (the other's
    // segments standing for its rows of ends, about one each), their
    // setting up costs more than stepping every segment row by row.
    if ((static_cast<std::size_t>(f1 - d1) + autre.m_aretes.size()) * LignesParBandeDense >=
        static_cast<std::size_t>(a - de + 1)) {
      b.trames[1].Rasteriser(autre.m_aretes, de, a, W);
      const bool gardee = b.source == this && b.construction == m_construction;
      // A few rows of this contour are stepped for the pair alone; more are
      // stepped once, all of them, for every pair to come.
      if (!gardee && (a - de + 1) * RangsPartages < m_derniere - m_premiere + 1) {
        b.trames[2].Rasteriser(m_aretes, de, a, W);
        return b.trames[2].Rencontre(b.trames[1], de, a);
      }
      if (!gardee) {
        b.trames[0].Rasteriser(m_aretes, m_premiere, m_derniere, W);
        b.source = this;
        b.construction = m_construction;
      }
      return b.trames[0].Rencontre(b.trames[1], de, a);
    }
    autre.Ranger();
    const auto [d2, f2] = interieures(autre.m_limites);
    b.limites.clear();
    b.limites.push_back(de);
    std::set_union(d1, f1, d2, f2, std::back_inserter(b.limites));
    b.limites.push_back(a + 1);
    b.actives[0].clear();
    b.actives[1].clear();
    std::size_t suivante[2] = {0, 0};
    const Contour* contours[2] = {this, &autre};
    for (std::size_t k = 0; k + 1 < b.limites.size(); ++k) {
      const int debut = b.limites[k], fin = b.limites[k + 1] - 1;
      for (int z = 0; z < 2; ++z) {
        std::vector<const Arete*>& act = b.actives[z];
        act.erase(std::remove_if(act.begin(), act.end(), [debut](const Arete* e) { return e->r1 <= debut; }),
                  act.end());
        const std::vector<Arete>& aretes = contours[z]->m_aretes;
        for (; suivante[z] < aretes.size() && aretes[suivante[z]].r0 <= debut; ++suivante[z])
          if (aretes[suivante[z]].r1 > debut) act.push_back(&aretes[suivante[z]]);
      }
      if (b.actives[0].empty() || b.actives[1].empty()) continue;
      // A band of a row or two is cheaper to rasterise than to settle.
      if (fin - debut >= BandeCourte && BandeSansContact(debut, fin, b)) continue;
      for (int r = debut; r <= fin; ++r)
        if (LigneRencontre(r, W, b)) return true;
    }
    return false;
  }

 private:
  void Ajouter(int c0, int r0, int c1, int r1) {
    if (r0 == r1) return;
    if (r1 < r0) std::swap(r0, r1), std::swap(c0, c1);
    if (r1 <= m_bas || r0 > m_haut) return;
    const std::int64_t n = r1 - r0;
    m_aretes.push_back({r0, r1, c0, c1, 2 * static_cast<std::int64_t>(c0) * n + n, 2 * static_cast<std::int64_t>(c1 - c0), 2 * n});
    m_premiere = std::min(m_premiere, std::max(r0, m_bas));
    m_derniere = std::max(m_derniere, std::min(r1 - 1, m_haut));
  }

  // Orders the segments by the row they start on (within the rows kept) and
  // lists the rows where one starts or ends: sorted when they are few, by a
  // counting pass over the rows when they outnumber them.
  void Ranger() {
    if (m_range) return;
    m_range = true;
    m_limites.clear();
    if (m_aretes.empty()) return;
    const int lignes = m_haut - m_bas + 2;
    auto cle = [this](int r) { return std::clamp(r, m_bas, m_haut + 1) - m_bas; };
    if (m_aretes.size() * 8 < static_cast<std::size_t>(lignes)) {
      std::sort(m_aretes.begin(), m_aretes.end(), [](const Arete& a, const Arete& b) { return a.r0 < b.r0; });
      for (const Arete& e : m_aretes) {
        m_limites.push_back(cle(e.r0) + m_bas);
        m_limites.push_back(cle(e.r1) + m_bas);
      }
      std::sort(m_limites.begin(), m_limites.end());
      m_limites.erase(std::unique(m_limites.begin(), m_limites.end()), m_limites.end());
      return;
    }
    m_compte.assign(static_cast<std::size_t>(lignes) + 1, 0);
    m_vues.assign(static_cast<std::size_t>(lignes), 0);
    for (const Arete& e : m_aretes) {
      ++m_compte[static_cast<std::size_t>(cle(e.r0)) + 1];
      m_vues[static_cast<std::size_t>(cle(e.r0))] = m_vues[static_cast<std::size_t>(cle(e.r1))] = 1;
    }
    for (std::size_t k = 1; k < m_compte.size(); ++k) m_compte[k] += m_compte[k - 1];
    m_tries.resize(m_aretes.size());
    for (const Arete& e : m_aretes) m_tries[static_cast<std::size_t>(m_compte[static_cast<std::size_t>(cle(e.r0))]++)] = e;
    m_aretes.swap(m_tries);
    for (int k = 0; k < lignes; ++k)
      if (m_vues[static_cast<std::size_t>(k)]) m_limites.push_back(k + m_bas);
  }

  // True when no row of the band [debut, fin] can meet: each zone crosses
  // it an even number of times, the segments of both keep one order (weak,
  // as exact values) at both end rows and so on every row between, and
  // wherever both zones are filled between two neighbours in that order,
  // the two are the same line, so the gap holds no pixel.
  static bool BandeSansContact(int debut, int fin, Balayage& b) {
    if (b.actives[0].size() % 2 != 0 || b.actives[1].size() % 2 != 0) return false;
    b.ordre.clear();
    for (int z = 0; z < 2; ++z)
      for (const Arete* e : b.actives[z]) b.ordre.push_back({e, z});
    std::sort(b.ordre.begin(), b.ordre.end(), [debut, fin](const Balayage::Element& x, const Balayage::Element& y) {
      const int c = Comparer(*x.arete, *y.arete, debut);
      return c != 0 ? c < 0 : Comparer(*x.arete, *y.arete, fin) < 0;
    });
    bool rempli[2] = {false, false};
    for (std::size_t k = 0; k + 1 < b.ordre.size(); ++k) {
      const Arete& e = *b.ordre[k].arete;
      const Arete& f = *b.ordre[k + 1].arete;
      if (Comparer(e, f, fin) > 0) return false;
      rempli[b.ordre[k].zone] = !rempli[b.ordre[k].zone];
      if (rempli[0] && rempli[1] && (Comparer(e, f, debut) != 0 || Comparer(e, f, fin) != 0)) return false;
    }
    return true;
  }

  // Row r rasterised from the segments crossing it: the runs between
  // toggles, a pixel's toggles cancelling in pairs, an odd count filling the
  // row to its end.
  static bool LigneRencontre(int r, int W, Balayage& b) {
    for (int z = 0; z < 2; ++z) {
      std::vector<int>& t = b.colonnes[z];
      t.clear();
      for (const Arete* e : b.actives[z]) t.push_back(e->Colonne(r, W));
      std::sort(t.begin(), t.end());
      std::size_t n = 0;
      for (std::size_t i = 0; i < t.size();) {
        std::size_t j = i;
        while (j < t.size() && t[j] == t[i]) ++j;
        if ((j - i) % 2 == 1) t[n++] = t[i];
        i = j;
      }
      t.resize(n);
      if (n % 2 == 1) t.push_back(W);
    }
    const std::vector<int>& a = b.colonnes[0];
    const std::vector<int>& c = b.colonnes[1];
    std::size_t i = 0, j = 0;
    // Runs [a[i], a[i+1]) and [c[j], c[j+1]).
    while (i + 1 < a.size() && j + 1 < c.size()) {
      if (a[i] < c[j + 1] && c[j] < a[i + 1]) return true;
      if (a[i + 1] <= c[j + 1])
        i += 2;
      else
        j += 2;
    }
    return false;
  }

  std::vector<Arete> m_aretes;
  std::vector<int> m_limites;  // rows where a segment starts or ends (clamped to the rows kept), ascending
  std::vector<Arete> m_tries;
  std::vector<int> m_compte;
  std::vector<char> m_vues;
  int m_bas = 0, m_haut = -1;           // rows kept
  int m_premiere = 0, m_derniere = -1;  // rows crossed among them
  std::uint64_t m_construction = 0;     // builds so far
  bool m_range = false;                 // segments ordered and their rows of ends listed
};

// The arcs of each zone number (ascending, in one flat array) and the boxes
// of the zones, built once.
struct ZonesDocument {
  std::vector<int> debuts, arcs;
  std::vector<Boite> boites;
  std::size_t sommets = 0;  // of the arcs listed

  explicit ZonesDocument(CDocumentVecteur& d) {
    const int n = std::max(0, d.ProchainNumeroZone - PremiereZone);
    debuts.assign(static_cast<std::size_t>(n) + 1, 0);
    boites.assign(static_cast<std::size_t>(n), {});
    auto zonesDe = [n](const CArc& arc, int& g, int& dr) {
      g = Valide(arc.ZoneGauche, n) ? arc.ZoneGauche : -1;
      dr = arc.ZoneDroite != arc.ZoneGauche && Valide(arc.ZoneDroite, n) ? arc.ZoneDroite : -1;
    };
    for (int i = 0; i < d.NombreArcs; ++i) {
      CArc* arc = d.Arcs[i];
      if (!arc) continue;
      int g, dr;
      zonesDe(*arc, g, dr);
      if (g < 0 && dr < 0) continue;
      arc->CalculerFenetre();
      sommets += static_cast<std::size_t>(std::max(arc->NombreSommets, 0));
      for (int z : {g, dr}) {
        if (z < 0) continue;
        ++debuts[static_cast<std::size_t>(z - PremiereZone) + 1];
        boites[static_cast<std::size_t>(z - PremiereZone)].Ajouter(arc->Fenetre);
      }
    }
    for (std::size_t z = 1; z < debuts.size(); ++z) debuts[z] += debuts[z - 1];
    arcs.resize(static_cast<std::size_t>(debuts.back()));
    std::vector<int> suivant(debuts.begin(), debuts.end() - 1);
    for (int i = 0; i < d.NombreArcs; ++i) {
      const CArc* arc = d.Arcs[i];
      if (!arc) continue;
      int g, dr;
      zonesDe(*arc, g, dr);
      for (int z : {g, dr})
        if (z >= 0) arcs[static_cast<std::size_t>(suivant[static_cast<std::size_t>(z - PremiereZone)]++)] = i;
    }
  }
  static bool Valide(int z, int n) { return z >= PremiereZone && z - PremiereZone < n; }
  const Boite* BoiteDe(int z) const {
    const int n = static_cast<int>(boites.size());
    return Valide(z, n) && boites[static_cast<std::size_t>(z - PremiereZone)].existe
               ? &boites[static_cast<std::size_t>(z - PremiereZone)]
               : nullptr;
  }
  Arcs ArcsDe(int z) const {
    const std::size_t k = static_cast<std::size_t>(z - PremiereZone);
    return {arcs.data() + debuts[k], arcs.data() + debuts[k + 1]};
  }
};

// Objects by the grid cells their zone's box covers (one flat array, cell
// by cell, objects ascending), for the search of the later objects whose
// box meets a given one.
class GrilleBoites {
 public:
  GrilleBoites(const CDocumentVecteur& d, const ZonesDocument& zones) {
    bool premier = true;
    for (int i = 0; i < d.NombreObjets; ++i) {
      const Boite* b = zones.BoiteDe(d.NumerosZones[i]);
      if (!b) continue;
      if (premier) m_x1 = b->x1, m_y1 = b->y1, m_x2 = b->x2, m_y2 = b->y2, premier = false;
      m_x1 = std::min(m_x1, b->x1), m_y1 = std::min(m_y1, b->y1);
      m_x2 = std::max(m_x2, b->x2), m_y2 = std::max(m_y2, b->y2);
      ++m_nombre;
    }
    const int n = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(m_nombre))));
    m_n = std::min(n, 1024);
    const std::size_t cellules = static_cast<std::size_t>(m_n) * m_n;
    m_debuts.assign(cellules + 1, 0);
    auto parcourir = [&](auto&& faire) {
      for (int i = 0; i < d.NombreObjets; ++i) {
        const Boite* b = zones.BoiteDe(d.NumerosZones[i]);
        if (!b) continue;
        for (int cy = Cellule(b->y1, m_y1, m_y2); cy <= Cellule(b->y2, m_y1, m_y2); ++cy)
          for (int cx = Cellule(b->x1, m_x1, m_x2); cx <= Cellule(b->x2, m_x1, m_x2); ++cx)
            faire(static_cast<std::size_t>(cy) * m_n + cx, i);
      }
    };
    parcourir([&](std::size_t c, int) { ++m_debuts[c + 1]; });
    for (std::size_t c = 1; c <= cellules; ++c) m_debuts[c] += m_debuts[c - 1];
    m_objets.resize(m_debuts[cellules]);
    std::vector<std::size_t> suivant(m_debuts.begin(), m_debuts.end() - 1);
    parcourir([&](std::size_t c, int i) { m_objets[suivant[c]++] = i; });
  }
  // The objects after `apres` whose box may meet b, ascending, once each.
  void Candidats(const Boite& b, int apres, std::vector<int>& sortie) const {
    sortie.clear();
    for (int cy = Cellule(b.y1, m_y1, m_y2); cy <= Cellule(b.y2, m_y1, m_y2); ++cy)
      for (int cx = Cellule(b.x1, m_x1, m_x2); cx <= Cellule(b.x2, m_x1, m_x2); ++cx) {
        const std::size_t c = static_cast<std::size_t>(cy) * m_n + cx;
        const int* fin = m_objets.data() + m_debuts[c + 1];
        for (const int* it = std::upper_bound(m_objets.data() + m_debuts[c], fin, apres); it != fin; ++it)
          sortie.push_back(*it);
      }
    std::sort(sortie.begin(), sortie.end());
    sortie.erase(std::unique(sortie.begin(), sortie.end()), sortie.end());
  }

 private:
  int Cellule(double v, double a, double b) const {
    if (!(b > a)) return 0;
    const double c = (v - a) / (b - a) * m_n;
    return std::clamp(static_cast<int>(c), 0, m_n - 1);
  }
  double m_x1 = 0.0, m_y1 = 0.0, m_x2 = 0.0, m_y2 = 0.0;
  int m_nombre = 0, m_n = 1;
  std::vector<std::size_t> m_debuts;
  std::vector<int> m_objets;
};

void Etat(const char* format, int a, int b) {
  char texte[128];
  std::snprintf(texte, sizeof texte, format, a, b);
  LiensVue.AfficherEtat(texte);
}

bool DocumentZones(const CDocumentVecteur& d) {
  return d.Ouvert && d.TypeGraphique == TypeZones && d.MarquesSuperposition;
}

Cadre CadreClient() {
  Cadre c;
  c.W = Environnement.LargeurClient;
  c.H = Environnement.HauteurClient;
  c.orientation = Environnement.Orientation;
  return c;
}

// The report, written whole at `chemin` through the platform's door: it
// takes its name once the check is over, and whatever lay at the name (a
// pipe, another user's link) is never written through. A report that
// cannot be made is said (what stands in the way, or the write message);
// nullptr then.
std::FILE* OuvrirRapport(plateforme::FichierRemplace& rapport, const std::string& chemin) {
  if (std::FILE* f = rapport.Ouvrir(chemin.c_str(), "wb")) return f;
  DireEchecEcriture(rapport.Echec());
  return nullptr;
}

}  // namespace

int CDocumentVecteur::TesterSuperpositionZone(int p) {
  if (!DocumentZones(*this) || NombreObjets == 0 || p < 0 || p >= NombreObjets) return 0;
  Cadre cadre = CadreClient();
  if (cadre.W <= 0 || cadre.H <= 0) return 0;
  MarquesSuperposition[p] = 0;
  const ZonesDocument zones(*this);
  const Boite* a = zones.BoiteDe(NumerosZones[p]);
  if (!a || !cadre.Ajuster(*a)) return 0;
  Projections projections(*this, zones.sommets);
  Contour ta, tb;
  Balayage balayage;
  ta.Construire(*this, projections, zones.ArcsDe(NumerosZones[p]), NumerosZones[p], cadre);
  int trouve = 0;
  for (int q = 0; q < NombreObjets && !ta.Vide(); ++q) {
    if (q == p) continue;
    const Boite* b = zones.BoiteDe(NumerosZones[q]);
    if (!b || !a->Recouvre(*b)) continue;
    tb.Construire(*this, projections, zones.ArcsDe(NumerosZones[q]), NumerosZones[q], cadre, ta.Premiere(), ta.Derniere());
    if (!ta.Rencontre(tb, cadre.W, balayage)) continue;
    MarquesSuperposition[p] = MarquesSuperposition[q] = 1;
    trouve = 1;
  }
  return trouve;
}

int CDocumentVecteur::TesterSuperpositionZones(int mode) {
  if (!DocumentZones(*this)) return 0;
  if (NombreObjets == 0) return 1;
  Cadre cadre = CadreClient();
  plateforme::FichierRemplace sortie;
  std::FILE* rapport = nullptr;
  if (mode == 1) {
    const char* repertoire = Liens.RepertoireUtilisateur();
    const std::string chemin = std::string(repertoire ? repertoire : "") + "/" + NomRapport;
    // Without a report, each overlap is asked about as it is found.
    rapport = OuvrirRapport(sortie, chemin);
    if (!rapport) mode = 0;
  }
  std::fill_n(MarquesSuperposition, MaxObjets, 0);
  int resultat = 1;
  const ZonesDocument zones(*this);
  const GrilleBoites grille(*this, zones);
  Projections projections(*this, zones.sommets);
  Contour ta, tb;
  Balayage balayage;
  std::vector<int> candidats;
  auto dernierRegard = std::chrono::steady_clock::now() - IntervalleEchap;
  bool arrete = false, fini = true;
  for (int h = 0; h < NombreObjets && fini; ++h) {
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant - dernierRegard >= IntervalleEchap) {
      dernierRegard = maintenant;
      if (LiensVue.EchapDemande()) {
        LiensVue.AfficherEtat(Environnement.Texte("Opération annulée.", "Operación cancelada.", "Operation aborted."));
        arrete = true;
        break;
      }
    }
    Etat("testing zone %d/%d (ESC to stop)", h + 1, NombreObjets);
    const int za = NumerosZones[h];
    const Boite* a = zones.BoiteDe(za);
    if (!a || cadre.W <= 0 || cadre.H <= 0 || !cadre.Ajuster(*a)) continue;
    ta.Construire(*this, projections, zones.ArcsDe(za), za, cadre);
    // An empty raster meets nothing.
    if (ta.Vide()) continue;
    grille.Candidats(*a, h, candidats);
    for (int j : candidats) {
      const int zb = NumerosZones[j];
      const Boite* b = zones.BoiteDe(zb);
      if (!b || !a->Recouvre(*b)) continue;
      tb.Construire(*this, projections, zones.ArcsDe(zb), zb, cadre, ta.Premiere(), ta.Derniere());
      if (!ta.Rencontre(tb, cadre.W, balayage)) continue;
      MarquesSuperposition[h] = MarquesSuperposition[j] = 1;
      resultat = 0;
      Etat("error in zones number %d and %d.", za, zb);
      if (rapport) {
        std::fprintf(rapport, "Zone 1 : %d, Zone 2 : %d\r\n", za, zb);
        continue;
      }
      char question[128];
      std::snprintf(question, sizeof question, "error in zones number %d and %d.\nDo you want to continue ?", za, zb);
      if (AfxMessageBox(question, MB_YESNO) != IDYES) {
        fini = false;
        break;
      }
    }
  }
  if (fini && !arrete) LiensVue.AfficherEtat("done");
  if (rapport) {
    if (sortie.Valider())
      DireNonConfirme(sortie.Echec());
    else
      DireEchecEcriture(sortie.Echec());
  }
  return fini ? resultat : 0;
}
