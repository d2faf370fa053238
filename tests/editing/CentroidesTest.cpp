// Centroid placement: the zone's raster filled by parity and the chosen
// cell, compared with a plain cell-by-cell fill and scan written here, on the
// world's countries and on small zones made to hit the rounding and tie
// rules (rows through vertices, horizontal edges, holes, several rings,
// boxes of no size). Cells and centroids must match exactly: the centroids
// are saved in the document files.
#include "editing/TrameCentroide.h"
#include "tests/editing/Moteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int PremiereZone = 20;

std::uint64_t Bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The arcs bounding a zone, in arc order, an arc with the zone on both
// sides once.
std::vector<int> ArcsDeZone(const CDocumentVecteur& d, int zone) {
  std::vector<int> arcs;
  for (int a = 0; a < d.NombreArcs; ++a)
    if (d.Arcs[a] && (d.Arcs[a]->ZoneGauche == zone || d.Arcs[a]->ZoneDroite == zone)) arcs.push_back(a);
  return arcs;
}

// The plain placement: a byte per cell, toggled, filled by a parity scan of
// every cell, then every candidate cell looked at one by one.
struct Reference {
  enum Issue { SansBoite, SansCellule, Choisie };
  std::vector<unsigned char> trame;
  Issue issue = SansBoite;
  double x = 0, y = 0;

  Reference(const CDocumentVecteur& d, const std::vector<int>& arcs, int n) {
    if (arcs.empty()) return;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    for (std::size_t k = 0; k < arcs.size(); ++k) {
      double x1, y1, x2, y2;
      d.Arcs[arcs[k]]->CalculerFenetreDocument(x1, y1, x2, y2);
      if (k == 0) {
        xmin = x1, ymin = y1, xmax = x2, ymax = y2;
      } else {
        xmin = std::min(xmin, x1), ymin = std::min(ymin, y1), xmax = std::max(xmax, x2), ymax = std::max(ymax, y2);
      }
    }
    const double cellule = std::max(xmax - xmin, ymax - ymin) / n;
    if (!(cellule > 0.0) || !std::isfinite(cellule)) return;
    trame.assign(static_cast<std::size_t>(n) * n, 0);
    auto cel = [&](int r, int c) -> unsigned char& { return trame[static_cast<std::size_t>(r) * n + c]; };
    auto versCellule = [](double v) { return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9)); };
    for (int a : arcs) {
      const CArc& arc = *d.Arcs[a];
      for (int k = 1; k < arc.NombreSommets; ++k) {
        const CPointQuiral& p = arc.Sommets[static_cast<std::size_t>(k - 1)];
        const CPointQuiral& q = arc.Sommets[static_cast<std::size_t>(k)];
        int c0 = versCellule((p.x - xmin) / cellule), r0 = versCellule((p.y - ymin) / cellule);
        int c1 = versCellule((q.x - xmin) / cellule), r1 = versCellule((q.y - ymin) / cellule);
        if (r1 < r0) std::swap(r0, r1), std::swap(c0, c1);
        if (r0 == r1 || r1 < 0 || r0 >= n) continue;
        if (r0 >= 0) cel(r0, std::clamp(c0, 0, n - 1)) ^= 1;
        for (int r = std::max(r0 + 1, 0); r < std::min(r1, n); ++r) {
          const int c = versCellule(c0 + static_cast<double>(r - r0) * (c1 - c0) / (r1 - r0) + 0.5);
          cel(r, std::clamp(c, 0, n - 1)) ^= 1;
        }
      }
    }
    std::vector<int> parColonne(n), parLigne(n);
    long long sommeC = 0, sommeR = 0, pleines = 0;
    for (int r = 0; r < n; ++r) {
      unsigned char parite = 0;
      for (int c = 0; c < n; ++c) {
        if (cel(r, c)) {
          parite ^= 1;
          cel(r, c) = 0;
        } else {
          cel(r, c) = parite;
        }
        if (cel(r, c)) ++parColonne[c], ++parLigne[r], sommeC += c, sommeR += r, ++pleines;
      }
    }
    auto plein = [&](int r, int c) { return r >= 0 && c >= 0 && r < n && c < n && cel(r, c); };
    int mc, mr;
    if (pleines > 0) {
      mc = static_cast<int>(sommeC / pleines), mr = static_cast<int>(sommeR / pleines);
    } else {
      mc = static_cast<int>((xmax - xmin) / 2 / cellule), mr = static_cast<int>((ymax - ymin) / 2 / cellule);
    }
    int choixC = -1, choixR = -1;
    if (mc > 1 && mc < n - 2 && mr > 1 && mr < n - 2) {
      bool ok = plein(mr - 2, mc) && plein(mr + 2, mc) && plein(mr, mc - 2) && plein(mr, mc + 2);
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) ok = ok && plein(mr + dr, mc + dc);
      if (ok) choixC = mc, choixR = mr;
    }
    if (choixC < 0) {
      int meilleur = -1;
      long long distance = -1;
      for (int r = 1; r <= n - 2; ++r)
        for (int c = 1; c <= n - 2; ++c) {
          if (!(plein(r, c) && plein(r - 1, c) && plein(r + 1, c) && plein(r, c - 1) && plein(r, c + 1))) continue;
          const int score = std::min(parColonne[c], parLigne[r]);
          const long long d2 = static_cast<long long>(c - mc) * (c - mc) + static_cast<long long>(r - mr) * (r - mr);
          if (choixC < 0 || score > meilleur || (score == meilleur && d2 > distance))
            choixC = c, choixR = r, meilleur = score, distance = d2;
        }
    }
    issue = SansCellule;
    if (choixC < 0) return;
    issue = Choisie;
    x = xmin + choixC * cellule;
    y = ymin + choixR * cellule;
  }
};

// 64-bit FNV-1a of the centroids' bytes.
std::uint64_t Empreinte(const CDocumentVecteur& d) {
  std::uint64_t h = 0xcbf29ce484222325u;
  const auto* octets = reinterpret_cast<const unsigned char*>(d.Coordonnees);
  for (std::size_t k = 0; k < 2 * sizeof(double) * static_cast<std::size_t>(d.NombreObjets); ++k)
    h = (h ^ octets[k]) * 0x100000001b3u;
  return h;
}

class CentroidesTest : public testmoteur::TestMoteur {
 protected:
  void Ouvrir(const char* nom) {
    doc = std::make_unique<CDocumentVecteur>();
    ASSERT_EQ(doc->LireDocument(test::Source(std::string("tests/data/pays/") + nom).c_str()), 1);
  }

  // The raster and the choice of every zone of the document, for both
  // raster sides, against the plain placement.
  void ComparerTrames() {
    TrameCentroide trames[2] = {TrameCentroide(60), TrameCentroide(240)};
    int choisies = 0, comparees = 0;
    for (int z = PremiereZone; z < doc->ProchainNumeroZone; ++z) {
      const std::vector<int> arcs = ArcsDeZone(*doc, z);
      if (arcs.empty()) continue;
      for (TrameCentroide& t : trames) {
        const int n = t.Cotes();
        SCOPED_TRACE("zone " + std::to_string(z) + ", raster " + std::to_string(n));
        const Reference ref(*doc, arcs, n);
        ASSERT_EQ(t.Remplir(*doc, arcs.data(), arcs.data() + arcs.size()), ref.issue != Reference::SansBoite);
        if (ref.issue == Reference::SansBoite) continue;
        int differentes = 0;
        for (int r = 0; r < n; ++r)
          for (int c = 0; c < n; ++c)
            if (t.Pleine(r, c) != (ref.trame[static_cast<std::size_t>(r) * n + c] != 0)) ++differentes;
        EXPECT_EQ(differentes, 0);
        double x = 0, y = 0;
        ASSERT_EQ(t.Choisir(x, y), ref.issue == Reference::Choisie);
        if (ref.issue == Reference::Choisie) {
          EXPECT_EQ(Bits(x), Bits(ref.x)) << x << " " << ref.x;
          EXPECT_EQ(Bits(y), Bits(ref.y)) << y << " " << ref.y;
          ++choisies;
        }
        ++comparees;
      }
    }
    EXPECT_GT(comparees, 0);
    EXPECT_GT(choisies, 0);
  }

  // Both recalculation modes against the plain placement, object by object
  // and bit for bit; returns the digests of the centroids after each.
  std::pair<std::uint64_t, std::uint64_t> ComparerRecalculs() {
    const int n = doc->NombreObjets;
    std::vector<double> attendu(doc->Coordonnees, doc->Coordonnees + 2 * n);
    std::vector<double> attendu240(2 * static_cast<std::size_t>(n), -1e6);
    int deplaces = 0, deplaces240 = 0;
    for (int i = 0; i < n; ++i) {
      const int z = doc->NumerosZones[i];
      if (z < PremiereZone || z >= doc->ProchainNumeroZone) continue;
      const std::vector<int> arcs = ArcsDeZone(*doc, z);
      const Reference r60(*doc, arcs, 60), r240(*doc, arcs, 240);
      if (r60.issue == Reference::Choisie) attendu[2 * i] = r60.x, attendu[2 * i + 1] = r60.y, ++deplaces;
      if (r240.issue == Reference::Choisie) attendu240[2 * i] = r240.x, attendu240[2 * i + 1] = r240.y, ++deplaces240;
    }
    auto comparer = [&](const std::vector<double>& a) {
      for (int k = 0; k < 2 * n; ++k)
        if (Bits(doc->Coordonnees[k]) != Bits(a[static_cast<std::size_t>(k)]))
          ADD_FAILURE() << "object " << k / 2 << (k % 2 ? " y " : " x ") << doc->Coordonnees[k] << " instead of "
                        << a[static_cast<std::size_t>(k)];
    };
    EXPECT_EQ(doc->RecalculerCentroides(0), deplaces);
    comparer(attendu);
    const std::uint64_t tous = Empreinte(*doc);
    // Every centroid far outside: the misplaced-only mode places them all
    // again on the finer raster.
    for (int k = 0; k < 2 * n; ++k) doc->Coordonnees[k] = -1e6;
    EXPECT_EQ(doc->RecalculerCentroides(1), deplaces240);
    comparer(attendu240);
    return {tous, Empreinte(*doc)};
  }
};

// The world's countries: every raster cell and every centroid as the plain
// placement gives them, and the centroids as they have always been saved
// (digests taken with the plain placement).
TEST_F(CentroidesTest, PaysCelluleParCellule) {
  const struct {
    const char* document;
    std::uint64_t tous, dehors;
  } cas[] = {
      {"Pays110m", 0x6a4ab75923523068u, 0xd5c1782e41336ca6u},
      {"Pays50m", 0x38e12916dacfab30u, 0x4710ea5e377606ccu},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.document);
    Ouvrir(c.document);
    ComparerTrames();
    const auto [tous, dehors] = ComparerRecalculs();
    EXPECT_EQ(tous, c.tous) << std::hex << tous;
    EXPECT_EQ(dehors, c.dehors) << std::hex << dehors;
  }
}

// Zones drawn on the cell grid of a 60-cell box (0..60, one unit a cell,
// so vertices and horizontal edges lie exactly on row boundaries), with
// holes, several rings, arcs shared by two zones, and boxes of no size.
TEST_F(CentroidesTest, ZonesDeBordCelluleParCellule) {
  Creer(0, 2);
  using S = std::vector<CPointQuiral>;
  struct Zone {
    std::vector<S> anneaux;
  };
  const std::vector<Zone> zones = {
      // 20: a square.
      {{S{{0, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 0}}}},
      // 21: a diamond, each row boundary through a vertex.
      {{S{{30, 0}, {60, 30}, {30, 60}, {0, 30}, {30, 0}}}},
      // 22: a staircase of horizontal edges.
      {{S{{0, 0}, {60, 0}, {60, 10}, {50, 10}, {50, 20}, {40, 20}, {40, 30}, {30, 30}, {30, 40}, {20, 40}, {20, 50},
          {10, 50}, {10, 60}, {0, 60}, {0, 0}}}},
      // 23: a ring around a square hole, the mean cell in the hole.
      {{S{{0, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 0}}, S{{20, 20}, {40, 20}, {40, 40}, {20, 40}, {20, 20}}}},
      // 24: two separate squares.
      {{S{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}, S{{40, 40}, {60, 40}, {60, 60}, {40, 60}, {40, 40}}}},
      // 25: a bow tie crossing itself.
      {{S{{0, 0}, {60, 60}, {60, 0}, {0, 60}, {0, 0}}}},
      // 26: a flat box: no row is ever toggled.
      {{S{{0, 5}, {60, 5}, {30, 5}, {0, 5}}}},
      // 27: a box of no size.
      {{S{{7, 7}, {7, 7}}}},
      // 28: never closes.
      {{S{{0, 0}, {60, 0}, {60, 60}}}},
      // 29: an edge that goes back over itself, toggling cells twice.
      {{S{{0, 0}, {60, 0}, {60, 60}, {30, 60}, {30, 10}, {30, 60}, {0, 60}, {0, 0}}}},
      // 30: a thin sliver, no cell with four filled neighbours.
      {{S{{0, 0}, {60, 59}, {60, 60}, {0, 0}}}},
      // 31: an island in the lake of a ring.
      {{S{{0, 0}, {60, 0}, {60, 60}, {0, 60}, {0, 0}}, S{{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}},
        S{{25, 25}, {35, 25}, {35, 35}, {25, 35}, {25, 25}}}},
      // 32: tall and thin, far from the origin and below zero.
      {{S{{-1000, -1000}, {-997, -1000}, {-997, -940}, {-1000, -940}, {-1000, -1000}}}},
      // 33: a triangle whose vertices fall inside cells at n = 240 too.
      {{S{{0.3, 0.7}, {59.9, 13.1}, {17.2, 58.4}, {0.3, 0.7}}}},
  };
  int z = PremiereZone;
  for (const Zone& zone : zones) {
    for (const S& anneau : zone.anneaux) AjouterArc(anneau, z, 2);
    AjouterZone(z, -1, -1);
    ++z;
  }
  // An arc with 33 on both sides, and a border arc shared by 20 and 21.
  AjouterArc({{5, 5}, {50, 50}}, 33, 33);
  AjouterArc({{0, 0}, {0, 30}, {30, 60}}, 20, 21);
  // A zone number with no arc, and one past the numbers in use.
  AjouterZone(z, -1, -1);
  doc->ProchainNumeroZone = z + 1;
  AjouterZone(z + 5, -1, -1);
  ComparerTrames();
  ComparerRecalculs();
}

// Random polygons of many vertices, snapped to the grid or not, with holes:
// many crossings per row, rows that span several machine words.
TEST_F(CentroidesTest, PolygonesAleatoiresCelluleParCellule) {
  Creer(0, 2);
  std::mt19937 alea(12345);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  int z = PremiereZone;
  for (int k = 0; k < 60; ++k, ++z) {
    const int anneaux = 1 + static_cast<int>(alea() % 3);
    const double echelle = k % 3 == 0 ? 60 : (k % 3 == 1 ? 240 : 1e-3 + u(alea) * 1e4);
    for (int a = 0; a < anneaux; ++a) {
      const int sommets = 3 + static_cast<int>(alea() % 40);
      std::vector<CPointQuiral> s;
      for (int v = 0; v < sommets; ++v) {
        double x = u(alea) * echelle, y = u(alea) * echelle * (k % 5 == 0 ? 0.3 : 1.0);
        if (k % 3 != 2) x = std::floor(x), y = std::floor(y);
        s.push_back({x, y});
      }
      s.push_back(s.front());
      AjouterArc(s, z, 2);
    }
    AjouterZone(z, -1, -1);
  }
  doc->ProchainNumeroZone = z;
  ComparerTrames();
  ComparerRecalculs();
}

}  // namespace
