#include "tests/document/Commun.h"

#include "geodesy/Helmert.h"
#include "geodesy/Molodensky.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using testdoc::TestDocument;

namespace {

std::unique_ptr<CArc> Arc(std::vector<CPointQuiral> sommets) {
  auto arc = std::make_unique<CArc>(static_cast<int>(sommets.size()));
  for (std::size_t i = 0; i < sommets.size(); ++i) arc->ModifierSommet(static_cast<int>(i), sommets[i]);
  arc->NombreSommets = static_cast<int>(sommets.size());
  arc->CalculerFenetre();
  return arc;
}

std::vector<CPointQuiral> Sommets(const CArc& arc) {
  return std::vector<CPointQuiral>(arc.Sommets.begin(), arc.Sommets.begin() + arc.NombreSommets);
}

::testing::AssertionResult MemesSommets(const CArc& arc, std::vector<CPointQuiral> attendus) {
  auto s = Sommets(arc);
  if (s.size() != attendus.size())
    return ::testing::AssertionFailure() << s.size() << " vertices instead of " << attendus.size();
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::fabs(s[i].x - attendus[i].x) > 1e-9 || std::fabs(s[i].y - attendus[i].y) > 1e-9)
      return ::testing::AssertionFailure() << "vertex " << i << " is (" << s[i].x << ", " << s[i].y << ")";
  return ::testing::AssertionSuccess();
}

class ArcTest : public TestDocument {};

TEST_F(ArcTest, ConstructionBornesEtInsertion) {
  CArc grand(5000);
  EXPECT_EQ(grand.Sommets.size(), 1000u);
  EXPECT_EQ(grand.NombreSommets, 0);
  EXPECT_EQ(grand.Drapeau, 1);
  EXPECT_EQ(grand.SommetSelectionne, -1);
  for (double f : grand.Fenetre) EXPECT_EQ(f, 0.0);

  CArc plein(1000);
  for (int i = 0; i < 1000; ++i) plein.ModifierSommetXY(i, i, 100);
  plein.NombreSommets = 1000;
  EXPECT_EQ(plein.InsererSommet(5, 5, 3), 0);
  EXPECT_EQ(plein.NombreSommets, 1000);
  EXPECT_EQ(plein.AjouterSommetClique(5, 5), -1);

  auto arc = Arc({{0, 100}, {10, 100}});
  EXPECT_EQ(arc->InsererSommet(20, 100, 1), 1);  // after the last vertex: appends
  EXPECT_TRUE(MemesSommets(*arc, {{0, 100}, {10, 100}, {20, 100}}));
  EXPECT_EQ(arc->InsererSommet(-5, 100, -1), 1);  // in front
  EXPECT_EQ(arc->InsererSommet(0, 0, 4), 0);      // not below the count
  EXPECT_TRUE(MemesSommets(*arc, {{-5, 100}, {0, 100}, {10, 100}, {20, 100}}));
  EXPECT_THROW(arc->EcrireSommet(-1, 0, 0), std::out_of_range);
}

TEST_F(ArcTest, FenetreEtAntimeridien) {
  auto arc = Arc({{100, 5000}, {300, 4000}});
  // Default study window: u = x + 10800, v = 10800 - y.
  EXPECT_DOUBLE_EQ(arc->Fenetre[0], 10900);
  EXPECT_DOUBLE_EQ(arc->Fenetre[1], 5800);
  EXPECT_DOUBLE_EQ(arc->Fenetre[2], 11100);
  EXPECT_DOUBLE_EQ(arc->Fenetre[3], 6800);
  auto travers = Arc({{10700, 5000}, {-10700, 5000}});
  EXPECT_DOUBLE_EQ(travers->Fenetre[0], -10800);
  EXPECT_DOUBLE_EQ(travers->Fenetre[2], 10800);
}

// Long arcs are converted in runs of vertices: extremes anywhere in the arc
// count, through the default conversion (which converts runs in one call) as
// through a plain function (a vertex at a time).
TEST_F(ArcTest, FenetreDUnLongArc) {
  std::vector<CPointQuiral> sommets;
  for (int i = 0; i < 150; ++i) sommets.push_back({static_cast<double>(i), 1000.0});
  sommets[70].x = -5;     // west end in the second run
  sommets[130].y = 950;   // north end in the third
  sommets[149].y = 1020;  // south end on the very last vertex
  const struct {
    const char* nom;
    double decalage;  // u = x + decalage, v = 10800 - y
  } cas[] = {{"default", 10800}, {"plain function", 500}};
  for (const auto& c : cas) {
    if (c.decalage != 10800)
      Liens.DocumentVersFenetre = [](double x, double y, double& u, double& v) {
        u = x + 500;
        v = 10800 - y;
      };
    auto arc = Arc(sommets);
    EXPECT_EQ(arc->Fenetre[0], -5 + c.decalage) << c.nom;
    EXPECT_EQ(arc->Fenetre[1], 10800 - 1020) << c.nom;
    EXPECT_EQ(arc->Fenetre[2], 149 + c.decalage) << c.nom;
    EXPECT_EQ(arc->Fenetre[3], 10800 - 950) << c.nom;
  }
}

// The window is exactly (to the bit) what converting the vertices one at a
// time in order and keeping each smaller or larger u and v gives: through
// the default conversion's shortcut and the ways it declines (folded
// longitudes, a NaN first), through a conversion whose bounds are zeros of
// both signs (the first met stays), and NaN further on passed over.
TEST_F(ArcTest, FenetreCommeUnSommetALaFois) {
  const double nan = std::nan("");
  auto suite = [](int n, double x0, double y0) {
    std::vector<CPointQuiral> s;
    for (int i = 0; i < n; ++i) s.push_back({x0 + 37.0 * ((i * 7919) % 101) - 1800.0, y0 + 13.0 * ((i * 104729) % 89)});
    return s;
  };
  std::vector<std::vector<CPointQuiral>> arcs = {
      {{5, 10800}},
      {{-10800, 0}, {10800, 10800}, {-0.0, 5400}},
      suite(150, 0, 100),
      suite(67, 9000, 4000),       // folded longitudes past the east end
      suite(200, -9500, 7000),     // and past the west end
      {{nan, 100}, {3, 4}, {5, 6}, {7, 8}, {9, 10}},
      {{1, 100}, {nan, 4}, {5, nan}, {7, 8}, {9, 10}, {11, 12}},
      {{1, nan}, {3, 4}, {5, 6}, {7, 8}, {9, 10}},
  };
  auto signes = suite(90, 0, 0);
  for (std::size_t i = 0; i < signes.size(); ++i) signes[i] = {i % 3 ? 0.0 : -0.0, i % 2 ? -0.0 : 0.0};
  signes[0] = {7, 7};  // the first zeros met then lie in different sets
  arcs.push_back(signes);
  auto identite = [](double x, double y, double& u, double& v) {
    u = x;
    v = y;
  };
  for (const bool parDefaut : {true, false}) {
    if (!parDefaut) Liens.DocumentVersFenetre = identite;
    for (std::size_t k = 0; k < arcs.size(); ++k) {
      const auto arc = Arc(arcs[k]);
      double attendue[4];
      for (std::size_t i = 0; i < arcs[k].size(); ++i) {
        double u, v;
        Liens.DocumentVersFenetre(arcs[k][i].x, arcs[k][i].y, u, v);
        if (i == 0) {
          attendue[0] = attendue[2] = u;
          attendue[1] = attendue[3] = v;
        } else {
          ElargirBornes(u, attendue[0], attendue[2]);
          ElargirBornes(v, attendue[1], attendue[3]);
        }
      }
      if (attendue[2] - attendue[0] > 10800.0) {
        attendue[0] = -10800.0;
        attendue[2] = 10800.0;
      }
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(arc->Fenetre[c]), std::bit_cast<std::uint64_t>(attendue[c]))
            << (parDefaut ? "default" : "identity") << " arc " << k << " bound " << c << ": " << arc->Fenetre[c]
            << " instead of " << attendue[c];
    }
  }
}

TEST_F(ArcTest, NettoyageEtArrondi) {
  auto arc = Arc({{0, 100}, {0, 100}, {30000, 50}, {1, 101}, {21600, 10800}, {-21600, 0}});
  arc->SommetSelectionne = 2;
  arc->NettoyerSommets();
  EXPECT_TRUE(MemesSommets(*arc, {{0, 100}, {1, 101}, {21600, 10800}, {-21600, 0}}));
  EXPECT_EQ(arc->SommetSelectionne, -1);

  auto r = Arc({{12.345678, 100}, {-12.341, 100}, {-12.349, 100}});
  r->ArrondirCoordonnees(5);
  EXPECT_TRUE(MemesSommets(*r, {{12.34, 100}, {-12.35, 100}}));  // floor, then the duplicate goes
}

TEST_F(ArcTest, CentroideMilieuDistance) {
  double x, y;
  Arc({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})->CalculerCentroide(x, y);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 5);
  Arc({{0, 0}, {6, 0}, {0, 3}, {0, 0}})->CalculerCentroide(x, y);
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(y, 1);
  Arc({{0, 0}, {6, 0}, {0, 3}})->CalculerCentroide(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  Arc({{0, 0}, {2, 0}, {4, 2}, {6, 2}})->CalculerMilieu(x, y);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_DOUBLE_EQ(y, 1);
  Arc({{0, 0}, {2, 0}, {4, 2}, {6, 2}, {8, 8}})->CalculerMilieu(x, y);
  EXPECT_DOUBLE_EQ(x, 4);
  EXPECT_DOUBLE_EQ(y, 2);

  auto l = Arc({{0, 100}, {10, 100}, {10, 100}, {10, 110}});
  EXPECT_DOUBLE_EQ(l->CalculerDistance(5, 103), 3);   // across the first segment
  EXPECT_DOUBLE_EQ(l->CalculerDistance(-3, 96), 5);   // before vertex 0
  EXPECT_DOUBLE_EQ(l->CalculerDistance(13, 114), 5);  // beyond the last vertex
  EXPECT_EQ(Arc({{0, 0}})->CalculerDistance(0, 0), 1e30);
}

TEST_F(ArcTest, ChercherPointProche) {
  auto arc = Arc({{0, 100}, {10, 100}, {20, 100}});
  struct Cas {
    double x, y, tolerance, seuil;
    int code, index;
    double xp, yp;
  } cas[] = {
      {0.5, 100.5, 2, 1, 1, 0, 0, 100},    // first vertex within the threshold
      {19.8, 100, 2, 1, 2, 2, 20, 100},    // last vertex
      {10.2, 100.1, 2, 1, 3, 1, 10, 100},  // interior vertex
      {5, 101, 2, 0.5, 0, 0, 5, 100},      // foot on the first segment
      {15, 99, 3, 0.5, 0, 1, 15, 100},     // foot on the second segment
      {5, 110, 2, 1, -1, -1, 0, 0},        // outside the widened window
      {5, 101.5, 2, 3, -1, -1, 0, 0},      // no vertex within t and t < s
  };
  for (const Cas& c : cas) {
    double xp, yp, d;
    int index;
    EXPECT_EQ(arc->ChercherPointProche(c.x, c.y, c.tolerance, c.seuil, xp, yp, d, index), c.code) << c.x << "," << c.y;
    if (c.code == -1) continue;
    EXPECT_EQ(index, c.index);
    EXPECT_NEAR(xp, c.xp, 1e-9);
    EXPECT_NEAR(yp, c.yp, 1e-9);
  }
}

TEST_F(ArcTest, SelectionDeSommetAuPixelPres) {
  // Default scale: 1852 m per pixel, so 10 pixels are 10 arc-minutes.
  auto arc = Arc({{0, 100}, {50, 100}});
  EXPECT_EQ(arc->SelectionnerSommet(50, 110), -1);  // exactly 10 pixels: nothing
  EXPECT_EQ(arc->SommetSelectionne, -1);
  EXPECT_EQ(arc->SelectionnerSommet(50, 109.9), 1);
  EXPECT_EQ(arc->SommetSelectionne, 1);
}

TEST_F(ArcTest, AjouterSommetClique) {
  auto arc = Arc({{0, 100}, {10, 100}});
  arc->SommetSelectionne = 1;
  EXPECT_EQ(arc->AjouterSommetClique(5, 101), 1);  // beside the middle of the segment
  EXPECT_EQ(arc->SommetSelectionne, 2);
  EXPECT_EQ(arc->AjouterSommetClique(14, 100), 3);  // beyond the last vertex
  EXPECT_EQ(arc->AjouterSommetClique(-3, 100), 0);  // before the first
  EXPECT_TRUE(MemesSommets(*arc, {{-3, 100}, {0, 100}, {5, 101}, {10, 100}, {14, 100}}));
  EXPECT_EQ(arc->SommetSelectionne, 3);  // still on (10, 100)

  auto vide = Arc({});
  EXPECT_EQ(vide->AjouterSommetClique(1, 1), 0);
  EXPECT_EQ(vide->AjouterSommetClique(2, 2), 1);
}

TEST_F(ArcTest, SuppressionCopieInversion) {
  auto arc = Arc({{0, 100}, {10, 100}, {20, 100}});
  arc->SommetSelectionne = 2;
  arc->SupprimerSommet(2);
  EXPECT_EQ(arc->SommetSelectionne, 1);
  arc->SupprimerSommet(7);
  EXPECT_EQ(arc->NombreSommets, 2);

  CArc grand(1000);
  for (int i = 0; i < 600; ++i) grand.ModifierSommetXY(i, i, 100);
  grand.NombreSommets = 600;
  grand.ZoneGauche = 21;
  grand.Drapeau = 7;
  grand.MarqueBoucle = 1;
  CArc copie(256);
  copie.Copier(&grand);
  EXPECT_EQ(copie.NombreSommets, 600);
  EXPECT_EQ(copie.Sommets[599].x, 599);
  EXPECT_EQ(copie.ZoneGauche, 21);
  EXPECT_EQ(copie.Drapeau, 7);
  EXPECT_EQ(copie.MarqueBoucle, 0);
  copie.Copier(nullptr);
  EXPECT_EQ(copie.NombreSommets, 600);

  arc->InverserSens();
  EXPECT_TRUE(MemesSommets(*arc, {{10, 100}, {0, 100}}));
}

TEST_F(ArcTest, Filtrage) {
  auto arc = Arc({{0, 100}, {1, 100.001}, {2, 100}, {3, 105}, {4, 100}});
  auto copie = Arc(Sommets(*arc));
  copie->Filtrer(0);
  EXPECT_EQ(copie->NombreSommets, 5);
  // Plate carrée: 1852 m per arc-minute; the nearly flat vertex 1 goes.
  arc->Filtrer(1852.0 * 1852.0 * 0.1);
  EXPECT_TRUE(MemesSommets(*arc, {{0, 100}, {2, 100}, {3, 105}, {4, 100}}));
  auto droit = Arc({{0, 100}, {1, 100}, {2, 100}});
  droit->Filtrer(1);
  EXPECT_TRUE(MemesSommets(*droit, {{0, 100}, {2, 100}}));
}

TEST_F(ArcTest, GeneralisationLang) {
  auto arc = Arc({{0, 100}, {1, 100.01}, {2, 99.99}, {3, 100.01}, {4, 100}, {5, 103}, {6, 100}});
  auto copie = Arc(Sommets(*arc));
  EXPECT_EQ(copie->GeneraliserLang(1, 100), 0);
  EXPECT_EQ(copie->NombreSommets, 7);
  // A tolerance that would never end is refused and changes nothing.
  EXPECT_EQ(copie->GeneraliserLang(4, 0), 0);
  EXPECT_EQ(copie->GeneraliserLang(4, -5), 0);
  EXPECT_EQ(copie->NombreSommets, 7);

  EXPECT_EQ(arc->GeneraliserLang(4, 100), 1);  // 100 m: the small wiggles go, the peak stays
  EXPECT_TRUE(MemesSommets(*arc, {{0, 100}, {4, 100}, {5, 103}, {6, 100}}));
  EXPECT_EQ(arc->SommetSelectionne, -1);
}

TEST_F(ArcTest, GeneralisationDouglasPeucker) {
  auto trois = Arc({{0, 100}, {5, 130}, {10, 100}});
  trois->GeneraliserDouglasPeucker(1e9, 0, 2);
  EXPECT_EQ(trois->NombreSommets, 3);

  auto arc = Arc({{0, 100}, {1, 100.01}, {2, 100}, {3, 100.01}, {4, 100}, {5, 104}, {6, 100}});
  auto copie = Arc(Sommets(*arc));
  copie->GeneraliserDouglasPeucker(0, 0, 6);  // refused: nothing marked
  copie->SupprimerDoublons();
  EXPECT_EQ(copie->NombreSommets, 7);
  arc->GeneraliserDouglasPeucker(100, 0, 6);  // 0.01 arc-minute is 18.5 m
  arc->SupprimerDoublons();
  EXPECT_TRUE(MemesSommets(*arc, {{0, 100}, {4, 100}, {5, 104}, {6, 100}}));

  // A closed ring: the closing vertex stays.
  auto anneau = Arc({{0, 100}, {3, 100.001}, {6, 100.001}, {10, 100}, {10, 110}, {0, 110}, {0, 100}});
  anneau->GeneraliserDouglasPeucker(100, 0, 6);
  anneau->SupprimerDoublons();
  EXPECT_TRUE(MemesSommets(*anneau, {{0, 100}, {10, 100}, {10, 110}, {0, 110}, {0, 100}}));
}

TEST_F(ArcTest, Boucles) {
  double x, y;
  auto carre = Arc({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_EQ(carre->TesterBoucle(x, y), 1);
  EXPECT_EQ(carre->MarqueBoucle, 0);

  auto huit = Arc({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  EXPECT_EQ(huit->TesterBoucle(x, y), 0);
  EXPECT_EQ(huit->MarqueBoucle, 1);
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 5);

  auto repete = Arc({{0, 0}, {5, 1}, {6, 3}, {5, 1}, {9, 9}});
  EXPECT_EQ(repete->TesterBoucle(x, y), 0);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 1);
}

TEST_F(ArcTest, ContactsEntreArcs) {
  double x, y;
  int i, j;
  auto a = Arc({{0, 100}, {10, 100}, {20, 100}});
  auto bout = Arc({{20, 100}, {30, 105}});
  EXPECT_EQ(a->TesterIntersection(bout.get(), x, y, i, j), 1);
  auto milieu = Arc({{10, 100}, {10, 110}});
  EXPECT_EQ(a->TesterIntersection(milieu.get(), x, y, i, j), 0);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 0);
  auto te = Arc({{5, 100}, {5, 110}});  // an end on a segment, not on a vertex
  EXPECT_EQ(a->TesterIntersection(te.get(), x, y, i, j), 1);
  auto croise = Arc({{15, 95}, {15, 105}});
  EXPECT_EQ(a->TesterIntersection(croise.get(), x, y, i, j), 0);
  EXPECT_DOUBLE_EQ(x, 15);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(a->TesterIntersection(a.get(), x, y, i, j), 1);

  EXPECT_EQ(a->ChercherIntersectionSegment(12, 90, 12, 110, x, y), 1);
  EXPECT_DOUBLE_EQ(x, 12);
  EXPECT_DOUBLE_EQ(y, 100);
  EXPECT_EQ(a->ChercherIntersectionSegment(12, 101, 12, 110, x, y), 0);
}

TEST(IntersectionSegments, Cas) {
  struct Cas {
    double a[8];
    int resultat;
    double x, y;
  } cas[] = {
      {{0, 0, 10, 0, 5, -1, 5, 1}, 1, 5, 0},   {{0, 0, 10, 0, 10, -1, 10, 1}, 0, 0, 0},  // crossing at the end
      {{0, 0, 10, 0, 5, 0, 5, 1}, 0, 0, 0},                                              // an end on the line
      {{0, 0, 10, 10, 0, 10, 10, 0}, 1, 5, 5}, {{0, 0, 0, 0, 5, -1, 5, 1}, 0, 0, 0},     // degenerate
      {{0, 0, 4, 4, 2, 2, 6, 6}, 1, 2, 2},                                               // collinear overlap
      {{0, 0, 4, 4, 1, 0, 5, 4}, 0, 0, 0},                                               // parallel
  };
  for (const Cas& c : cas) {
    double x = -1, y = -1;
    EXPECT_EQ(CalculerIntersectionSegments(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7], x, y),
              c.resultat);
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
  }
}

TEST_F(ArcTest, SommetsAnneauNoeudPartageUneFois) {
  Liens.GeoVersProjection = [](double x, double y, double& X, double& Y) {
    X = x;
    Y = y;
  };
  auto a = Arc({{0, 0}, {10, 0}, {10, 10}});
  auto b = Arc({{0, 0}, {0, 10}, {10, 10}});  // traversed in reverse: from (10,10) back to (0,0)
  CPointQuiral tampon[6];
  int position = 0, nombre = 0;
  a->AjouterSommetsAnneau(0, 1, position, nombre, tampon);
  EXPECT_EQ(position, 3);
  b->AjouterSommetsAnneau(1, 1, position, nombre, tampon);
  EXPECT_EQ(position, 5);
  EXPECT_EQ(nombre, 5);
  const double attendus[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tampon[i].x, attendus[i][0]);
    EXPECT_EQ(tampon[i].y, attendus[i][1]);
  }
}

// Closure compares the last vertex with the first exactly.
TEST_F(ArcTest, EstFerme) {
  const struct {
    std::vector<CPointQuiral> sommets;
    int ferme;
  } cas[] = {
      {{{1, 2}}, 1},
      {{{1, 2}, {1, 2}}, 1},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 1},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 1e-12}}, 0},
      {{{0, 0}, {10, 0}, {10, 10}, {1e-12, 0}}, 0},
  };
  for (const auto& c : cas) EXPECT_EQ(Arc(c.sommets)->EstFerme(), c.ferme) << c.sommets.size() << " vertices";
}

// The box of the stored coordinates, whatever the study window.
TEST_F(ArcTest, FenetreDocument) {
  Liens.DocumentVersFenetre = [](double x, double y, double& u, double& v) {
    u = x + 500;
    v = 10800 - y;
  };
  double b[4] = {1, 1, 1, 1};
  CArc vide(4);
  vide.CalculerFenetreDocument(b[0], b[1], b[2], b[3]);
  for (double v : b) EXPECT_EQ(v, 0.0);
  Arc({{-30, 700}, {12, 650}, {5, 900}})->CalculerFenetreDocument(b[0], b[1], b[2], b[3]);
  EXPECT_EQ(b[0], -30);
  EXPECT_EQ(b[1], 650);
  EXPECT_EQ(b[2], 12);
  EXPECT_EQ(b[3], 900);
}

// A move in metres goes through the projection and back; the window follows.
TEST_F(ArcTest, DeplacerEnMetres) {
  Liens.GeoVersProjection = [](double x, double y, double& X, double& Y) {
    X = x * 1000;
    Y = (10800 - y) * 1000;
  };
  Liens.ProjectionVersGeo = [](double X, double Y, double& x, double& y) {
    x = X / 1000;
    y = 10800 - Y / 1000;
  };
  auto arc = Arc({{10, 5000}, {20, 5010}});
  arc->Deplacer(1500, -2000);
  EXPECT_TRUE(MemesSommets(*arc, {{11.5, 5002}, {21.5, 5012}}));
  double u1, v1, u2, v2;
  Liens.DocumentVersFenetre(11.5, 5002, u1, v1);
  Liens.DocumentVersFenetre(21.5, 5012, u2, v2);
  EXPECT_DOUBLE_EQ(arc->Fenetre[0], std::min(u1, u2));
  EXPECT_DOUBLE_EQ(arc->Fenetre[2], std::max(u1, u2));
}

// A datum change moves every vertex as the shift moves the position alone
// (height 0) and recomputes the window.
TEST_F(ArcTest, ChangementsDeDatum) {
  const std::vector<CPointQuiral> depart = {{120, 2700}, {130, 2710}, {-600, 3000}};
  auto verifier = [&](CArc& arc, auto transformer) {
    std::vector<CPointQuiral> attendus;
    for (const CPointQuiral& p : depart) {
      double x, y, h;
      transformer(p.x, p.y, x, y, h);
      EXPECT_TRUE(x != p.x || y != p.y);
      attendus.emplace_back(x, y);
    }
    EXPECT_TRUE(MemesSommets(arc, attendus));
    double xmin, ymin, xmax, ymax;
    Liens.DocumentVersFenetre(attendus[2].x, attendus[0].y, xmin, ymin);
    Liens.DocumentVersFenetre(attendus[1].x, attendus[2].y, xmax, ymax);
    EXPECT_EQ(arc.Fenetre[0], std::min(xmin, xmax));
    EXPECT_EQ(arc.Fenetre[2], std::max(xmin, xmax));
  };
  CMolodensky molodensky;
  molodensky.Initialiser(6378388.0, 0.00672267, -87, -98, -121, -251, -1.4192702e-5);
  auto arc = Arc(depart);
  arc->ChangerDatumMolodensky(molodensky);
  verifier(*arc, [&](double x, double y, double& xs, double& ys, double& h) {
    molodensky.Transformer(x, y, 0.0, xs, ys, h);
  });
  CHelmert helmert;
  helmert.DefinirEllipsoides(6378137.0, 0.00669438, 6378249.2, 0.0068034876);
  helmert.DefinirParametres(168, 60, -320, 0.5, -0.2, 1.1, 2.5);
  arc = Arc(depart);
  arc->ChangerDatumHelmert(helmert);
  verifier(*arc, [&](double x, double y, double& xs, double& ys, double& h) {
    helmert.Transformer(x, y, 0.0, xs, ys, h);
  });
}

}  // namespace
