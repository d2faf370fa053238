// Vectorisation of the selection mask into the arcs of a new document, with
// the database projection set to exact coordinates (positions kept as they
// are) so that each vertex can be compared with its pixel.
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "geodesy/Projection.h"
#include "raster/ImageVectorisation.h"
#include "tests/common/Test.h"
#include "tests/raster/MasqueEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using essai::Dessin;
using essai::PreparerMasque;

namespace {

struct Point {
  double x, y;
  bool operator==(const Point& p) const { return x == p.x && y == p.y; }
};

struct VectorisationEssai : testing::Test {
  void SetUp() override {
    BaseOuverte.ProjectionBase = new CProjection;
    BaseOuverte.ProjectionBase->DefinirType(CProjection::TypeInconnue);
    BaseOuverte.ProjectionBase->Finaliser();
  }
  void TearDown() override {
    DocumentCourant.Reinitialiser();
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.ProjectionBase = nullptr;
  }
  // Vectorises the drawing as lines (origin 0, one metre per pixel unless
  // set); 1 on success.
  int Vectoriser(const Dessin& dessin, int choixType = 1, double x0 = 0.0, double y0 = 0.0, double resolution = 1.0) {
    PreparerMasque(image, dessin);
    image.XOrigine = x0;
    image.YOrigine = y0;
    image.Resolution = resolution;
    return DocumentCourant.VectoriserImage("essai", 25000, choixType, 1, 40, &image);
  }
  static std::vector<Point> Sommets(int a) {
    std::vector<Point> s;
    const CArc* arc = DocumentCourant.Arcs[a];
    for (int i = 0; i < arc->NombreSommets; ++i) s.push_back({arc->Sommets[i].x, arc->Sommets[i].y});
    return s;
  }
  CImageVectorisation image;
};

// A drawing of w x h pixels with the given pixels set (column, row from the
// bottom).
Dessin Pixels(int w, int h, const std::vector<std::pair<int, int>>& pixels) {
  Dessin d(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  for (auto [c, r] : pixels) d[static_cast<std::size_t>(h - 1 - r)][static_cast<std::size_t>(c)] = '#';
  return d;
}

}  // namespace

TEST_F(VectorisationEssai, CasSimples) {
  struct Cas {
    const char* nom;
    Dessin dessin;
    std::vector<std::vector<Point>> arcs;  // expected vertices (pixel + 1)
  };
  const Cas cas[] = {
      {"a 10-pixel segment: its two ends",
       {"............", "..##########", "............"},
       {{{3, 2}, {12, 2}}}},
      {"an isolated pixel: nothing", {".....", "..#..", "....."}, {}},
      // A ring without ends is traced by the second pass from its lowest
      // left cell and closed on it.
      {"a square outline closes on itself",
       {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"},
       {{{2, 2}, {5, 2}, {5, 5}, {2, 5}, {2, 2}}}},
      {"two pixels side by side: both are ends", {"....", ".##.", "...."}, {{{2, 2}, {3, 2}}}},
  };
  for (const Cas& c : cas) {
    ASSERT_EQ(Vectoriser(c.dessin), 1) << c.nom;
    ASSERT_EQ(DocumentCourant.NombreArcs, static_cast<int>(c.arcs.size())) << c.nom;
    for (int a = 0; a < DocumentCourant.NombreArcs; ++a) {
      EXPECT_EQ(Sommets(a), c.arcs[static_cast<std::size_t>(a)]) << c.nom << " arc " << a;
      EXPECT_EQ(DocumentCourant.Arcs[a]->ZoneGauche, 0);
      EXPECT_EQ(DocumentCourant.Arcs[a]->ZoneDroite, 0);
      EXPECT_EQ(DocumentCourant.Arcs[a]->Drapeau, 1);
    }
    EXPECT_EQ(DocumentCourant.NombreObjets, DocumentCourant.NombreArcs) << c.nom;
    EXPECT_EQ(DocumentCourant.Ouvert, 1);
    EXPECT_EQ(DocumentCourant.Modifie, 1);
  }
}

TEST_F(VectorisationEssai, PositionAuSol) {
  // Pixel (0, 0) lies at the upper-right corner of its ground cell.
  ASSERT_EQ(Vectoriser(Pixels(10, 2, {{0, 0}, {1, 0}, {2, 0}}), 1, 1000.0, 2000.0, 2.0), 1);
  ASSERT_EQ(DocumentCourant.NombreArcs, 1);
  EXPECT_EQ(Sommets(0), (std::vector<Point>{{1002, 2002}, {1006, 2002}}));
}

TEST_F(VectorisationEssai, CroisementDeTroisBranches) {
  // The crossing (value 6) is the first node of the scan: it starts the
  // three arcs itself, one per direction (N, then SW, then SE), and no more.
  // Its branches leave it diagonally below, so that no neighbour reads as a
  // crossing too.
  const Dessin y = {"..#..#..#..", "..#..#..#..", "..#..#..#..", "..#..#..#..", "..#..#..#..",
                    "..#..#..#..", "..#..#..#..", "...##.##...", "..........."};
  ASSERT_EQ(Vectoriser(y), 1);
  ASSERT_EQ(DocumentCourant.NombreArcs, 3);
  const Point croisement{6, 3};
  const Point bouts[3] = {{6, 9}, {3, 9}, {9, 9}};
  std::vector<Point> seconds;
  for (int a = 0; a < 3; ++a) {
    const std::vector<Point> s = Sommets(a);
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s.front(), croisement) << "arc " << a;
    EXPECT_EQ(s.back(), bouts[a]) << "arc " << a;
    seconds.push_back(s[1]);
  }
  EXPECT_EQ(seconds, (std::vector<Point>{{6, 9}, {4, 2}, {8, 2}}));
}

TEST_F(VectorisationEssai, LigneDePlusDeMilleSommetsCoupee) {
  // A zigzag keeps one vertex for two pixels: 2,401 pixels give more than
  // 1,000 vertices, cut into arcs that share their joining vertex.
  std::vector<std::pair<int, int>> pixels;
  const int n = 2401;
  for (int c = 0; c < n; ++c) pixels.push_back({c + 1, 1 + (c & 1)});
  ASSERT_EQ(Vectoriser(Pixels(n + 2, 4, pixels)), 1);
  ASSERT_EQ(DocumentCourant.NombreArcs, 2);
  const std::vector<Point> a = Sommets(0), b = Sommets(1);
  EXPECT_EQ(a.size(), 1000u);
  EXPECT_EQ(a.back(), b.front());
  EXPECT_EQ(a.front(), (Point{2, 2}));
  EXPECT_EQ(b.back(), (Point{n + 1, 2 + ((n - 1) & 1)}));
  EXPECT_EQ(DocumentCourant.NombreObjets, 2);
}

TEST_F(VectorisationEssai, EnteteEtRefus) {
  const Dessin segment = {"......", ".####.", "......"};
  // Zones: the arcs without objects; the name cut to the header's 99
  // characters; the key width brought into 1-100.
  PreparerMasque(image, segment);
  const std::string long_nom(150, 'n');
  ASSERT_EQ(DocumentCourant.VectoriserImage(long_nom.c_str(), 50000, 0, 3, 250, &image), 1);
  EXPECT_EQ(DocumentCourant.TypeGraphique, 2);
  EXPECT_EQ(DocumentCourant.TypeAttribut, 3);
  EXPECT_EQ(DocumentCourant.TailleCle, 100);
  EXPECT_EQ(std::string(DocumentCourant.Nom), std::string(99, 'n'));
  EXPECT_EQ(DocumentCourant.Echelle, 50000);
  EXPECT_STREQ(DocumentCourant.Operateur, "Image");
  EXPECT_EQ(DocumentCourant.NombreArcs, 1);
  EXPECT_EQ(DocumentCourant.NombreObjets, 0);
  EXPECT_EQ(std::strlen(DocumentCourant.Creation), 24u);
  EXPECT_EQ(DocumentCourant.Chemin[0], '\0');

  struct Refus {
    const char* nom;
    int choixType, typeAttribut;
    bool sansImage;
  };
  const Refus refus[] = {
      {"object type 2", 2, 1, false}, {"attribute type 0", 1, 0, false}, {"attribute type 4", 1, 4, false},
      {"no image", 1, 1, true}};
  for (const Refus& r : refus) {
    EXPECT_EQ(DocumentCourant.VectoriserImage("x", 0, r.choixType, r.typeAttribut, 40, r.sansImage ? nullptr : &image), 0)
        << r.nom;
    EXPECT_EQ(DocumentCourant.Ouvert, 0) << r.nom;
    EXPECT_EQ(DocumentCourant.NombreArcs, 0) << r.nom;
    EXPECT_STREQ(DocumentCourant.Operateur, "Image") << r.nom;
  }
}

// Random strokes three pixels wide, thinned and cleaned as the command does
// before the vectorisation.
TEST_F(VectorisationEssai, ProprietesSurDessinsAleatoires) {
  for (unsigned graine = 1; graine <= 6; ++graine) {
    std::mt19937 aleas(graine);
    const int w = 160, h = 120;
    PreparerMasque(image, Dessin(h, std::string(w, '.')));
    std::uniform_int_distribution<int> x(4, w - 5), y(4, h - 5);
    for (int k = 0; k < 12; ++k) {
      const int x0 = x(aleas), y0 = y(aleas), x1 = x(aleas), y1 = y(aleas);
      for (int e = -1; e <= 1; ++e) {
        image.TracerLigneMasque(x0 + e, y0, x1 - x0, y1 - y0, 1);
        image.TracerLigneMasque(x0, y0 + e, x1 - x0, y1 - y0, 1);
      }
    }
    image.Squelettiser(0, 0, w, h);
    image.SupprimerEscaliers(0, 0, w, h);
    const std::vector<BYTE> mince(image.Masque.get(), image.Masque.get() + w * h);
    auto pose = [&](int c, int r) { return c >= 0 && r >= 0 && c < w && r < h && mince[r * w + c] != 0; };

    for (int choix : {1, 0}) {
      ASSERT_EQ(DocumentCourant.VectoriserImage("essai", 0, choix, 1, 40, &image), 1);
      const int arcs = DocumentCourant.NombreArcs;
      ASSERT_GT(arcs, 0) << graine;
      EXPECT_EQ(DocumentCourant.NombreObjets, choix == 1 ? arcs : 0) << graine;
      std::vector<std::vector<Point>> lignes;
      for (int a = 0; a < arcs; ++a) {
        lignes.push_back(Sommets(a));
        ASSERT_GE(lignes.back().size(), 2u) << graine << " arc " << a;
        for (const Point& p : lignes.back())
          EXPECT_TRUE(pose(static_cast<int>(p.x) - 1, static_cast<int>(p.y) - 1))
              << graine << " arc " << a << " vertex " << p.x << "," << p.y;
      }
      // Every thinned pixel with a neighbour lies near an arc.
      auto distance = [](const Point& p, const Point& a, const Point& b) {
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
      };
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
          if (!pose(c, r)) continue;
          bool voisin = false;
          for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) voisin = voisin || ((dr || dc) && pose(c + dc, r + dr));
          if (!voisin) continue;
          const Point p{c + 1.0, r + 1.0};
          double meilleure = 1e9;
          for (const auto& l : lignes)
            for (std::size_t i = 0; i + 1 < l.size(); ++i) meilleure = std::min(meilleure, distance(p, l[i], l[i + 1]));
          EXPECT_LE(meilleure, 1.5) << graine << " pixel " << c << "," << r;
        }
      // Once cleaned as the command does, no arc is of zero length.
      DocumentCourant.NettoyerArcs();
      for (int a = 0; a < DocumentCourant.NombreArcs; ++a) {
        const std::vector<Point> s = Sommets(a);
        bool longueur = false;
        for (const Point& p : s) longueur = longueur || !(p == s.front());
        EXPECT_TRUE(longueur) << graine << " arc " << a;
      }
      EXPECT_EQ(DocumentCourant.NombreObjets, choix == 1 ? DocumentCourant.NombreArcs : 0) << graine;
    }
  }
}
