// The contour value tests and the zone overlap test: their marks, circles,
// report file and messages, and the swept and run-length searches against
// the plain scan over every arc slot and the plain byte grids.
#include "commun/EnvironnementAffichage.h"
#include "editing/CoherenceCourbes.h"
#include "editing/ListeValeurs.h"
#include "tests/editing/Moteur.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using P = CPointQuiral;

class CourbesTest : public testmoteur::TestMoteur {
 protected:
  void SetUp() override {
    TestMoteur::SetUp();
    largeur = Environnement.LargeurClient;
    hauteur = Environnement.HauteurClient;
    Environnement.LargeurClient = 200;
    Environnement.HauteurClient = 150;
  }
  void TearDown() override {
    Environnement.LargeurClient = largeur;
    Environnement.HauteurClient = hauteur;
    TestMoteur::TearDown();
  }
  std::vector<int> MarquesLignes() const { return std::vector<int>(doc->NumerosZones, doc->NumerosZones + doc->NombreArcs); }
  int largeur = 0, hauteur = 0;
};

// The plain scan: every arc for every scan line, crossings kept in the
// sorted list; a line next to itself is not compared.
void CroisementsLitteraux(const CDocumentVecteur& d, double y, ListeValeurs& liste) {
  for (int i = 0; i < d.NombreArcs; ++i) {
    const CArc* arc = d.Arcs[i];
    if (!arc || !(arc->Fenetre[1] <= y && y <= arc->Fenetre[3])) continue;
    for (int k = 1; k < arc->NombreSommets; ++k) {
      double x0, y0, x1, y1;
      Liens.DocumentVersFenetre(arc->Sommets[k - 1].x, arc->Sommets[k - 1].y, x0, y0);
      Liens.DocumentVersFenetre(arc->Sommets[k].x, arc->Sommets[k].y, x1, y1);
      if (y1 < y0) std::swap(x0, x1), std::swap(y0, y1);
      if (y0 <= y && y <= y1) liste.AjouterTrie(y1 == y0 ? x0 : x0 + (x1 - x0) * (y - y0) / (y1 - y0), i);
    }
  }
}

bool Incoherent(const CDocumentVecteur& d, int a, int b, double maximum, double minimum) {
  const double e = std::fabs(d.Valeurs[b] - d.Valeurs[a]);
  return a != b && ((maximum > 0 && e > maximum) || (minimum > 0 && e < minimum));
}

std::vector<int> CoherenceLitterale(const CDocumentVecteur& d, double maximum, double minimum) {
  std::vector<int> marques(static_cast<std::size_t>(d.NombreArcs), 0);
  double x1, y1, x2, y2;
  d.CalculerEtendueFenetre(x1, y1, x2, y2);
  const double h = y2 - y1;
  if (h <= 0) return marques;
  for (double y = y1 + h / 20; y <= y2 - h / 20; y += h / 500) {
    ListeValeurs liste;
    CroisementsLitteraux(d, y, liste);
    for (const ElementListeValeurs* e = liste.Tete(); e && e->Suivant; e = e->Suivant)
      if (Incoherent(d, e->Indice, e->Suivant->Indice, maximum, minimum))
        marques[static_cast<std::size_t>(e->Indice)] = marques[static_cast<std::size_t>(e->Suivant->Indice)] = 1;
  }
  return marques;
}

TEST(ListeValeurs, EgauxApresLesPrecedents) {
  ListeValeurs l;
  l.AjouterTrie(5.0, 1);
  l.AjouterTrie(3.0, 2);
  l.AjouterTrie(5.0, 3);
  std::vector<std::pair<double, int>> vu;
  for (const ElementListeValeurs* e = l.Tete(); e; e = e->Suivant) vu.emplace_back(e->Valeur, e->Indice);
  EXPECT_EQ(vu, (std::vector<std::pair<double, int>>{{3.0, 2}, {5.0, 1}, {5.0, 3}}));
  l.Vider();
  EXPECT_EQ(l.Tete(), nullptr);
}

// Vertical contours side by side: every scan line meets them in x order.
TEST_F(CourbesTest, CoherenceDesVoisines) {
  struct Cas {
    std::vector<double> valeurs;
    double maximum, minimum;
    std::vector<int> marques;
  };
  const Cas cas[] = {
      {{100, 140, 180}, 40, 0, {0, 0, 0}},
      {{100, 180, 140}, 40, 0, {1, 1, 0}},
      {{100, 100, 140}, 40, 10, {1, 1, 0}},
      {{100, 100, 140}, 40, 0, {0, 0, 0}},
      {{100, 500, 900}, 0, 0, {0, 0, 0}},
  };
  for (const Cas& c : cas) {
    doc = std::make_unique<CDocumentVecteur>();
    Creer(1, 2);
    for (std::size_t i = 0; i < c.valeurs.size(); ++i) {
      const double x = 10.0 * static_cast<double>(i);
      AjouterLigne({{x, 0}, {x + 1, 50}, {x, 100}}, "", c.valeurs[i]);
    }
    doc->NumerosZones[1] = 7;
    doc->TesterCoherenceCourbes(c.maximum, c.minimum);
    EXPECT_EQ(MarquesLignes(), c.marques);
  }
}

// A flat document has no scan line; a scan through a vertex meets its
// line twice, and that pair is not a fault.
TEST_F(CourbesTest, EtendueSansHauteurEtSommetTraverse) {
  Creer(1, 2);
  AjouterLigne({{0, 10}, {50, 10}}, "", 100);
  AjouterLigne({{0, 10}, {60, 10}}, "", 900);
  doc->TesterCoherenceCourbes(40, 0);
  EXPECT_EQ(MarquesLignes(), (std::vector<int>{0, 0}));
  std::vector<std::pair<int, int>> cercles;
  ChercherErreursValeur(*doc, 0, 40, 0, cercles);
  EXPECT_TRUE(cercles.empty());

  doc = std::make_unique<CDocumentVecteur>();
  Creer(1, 2);
  // A zigzag whose vertices fall on scan lines, with a minimum that any
  // line compared with itself would fail.
  std::vector<P> zigzag;
  for (int k = 0; k <= 10; ++k) zigzag.push_back({static_cast<double>(k % 2), 10.0 * k});
  AjouterLigne(zigzag, "", 100);
  AjouterLigne({{30, 0}, {30, 100}}, "", 100 + 40);
  doc->TesterCoherenceCourbes(40, 5);
  EXPECT_EQ(MarquesLignes(), (std::vector<int>{0, 0}));
}

// Random contours, some crossing, some out of the band: the same marks as
// the scan over every slot; the one-line test circles only its own faults.
TEST_F(CourbesTest, CoherenceEgaleLeBalayageDeChaqueCase) {
  for (unsigned graine : {1u, 2u}) {
    SCOPED_TRACE(graine);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(1, 2);
    std::mt19937 gen(graine);
    std::uniform_int_distribution<int> coord(0, 60), valeur(0, 8), n(2, 6);
    for (int i = 0; i < 150; ++i) {
      std::vector<P> s;
      for (int k = n(gen); k > 0; --k) s.push_back({static_cast<double>(coord(gen)), static_cast<double>(coord(gen))});
      AjouterLigne(s, "", 20.0 * valeur(gen));
    }
    delete doc->Arcs[7];
    doc->Arcs[7] = nullptr;
    const std::vector<int> attendu = CoherenceLitterale(*doc, 40, 15);
    doc->TesterCoherenceCourbes(40, 15);
    EXPECT_EQ(MarquesLignes(), attendu);
    EXPECT_GT(std::count(attendu.begin(), attendu.end(), 1), 10);
    EXPECT_LT(std::count(attendu.begin(), attendu.end(), 1), 150);
  }
}

TEST_F(CourbesTest, TestDUneLigneEntoureSesCroisements) {
  Creer(1, 2);
  AjouterLigne({{0, 0}, {0, 100}}, "", 100);
  AjouterLigne({{10, 0}, {10, 100}}, "", 200);
  AjouterLigne({{20, 40}, {20, 60}}, "", 240);
  std::vector<std::pair<int, int>> cercles;
  // Line 2 is 40 from its only neighbour: no fault. Line 0 is 100 from
  // line 1 on each of the 501 scan lines of its height.
  ChercherErreursValeur(*doc, 2, 40, 0, cercles);
  EXPECT_TRUE(cercles.empty());
  ChercherErreursValeur(*doc, 0, 40, 0, cercles);
  // 500 steps of a 500th; the last may fall just past the top by rounding.
  EXPECT_GE(cercles.size(), 500u);
  EXPECT_LE(cercles.size(), 501u);
  int px, py;
  GeoVersEcran(0, 100, px, py);
  EXPECT_EQ(cercles.front(), std::make_pair(px, py));
  doc->TypeAttribut = 3;
  Creer(1, 1);
  ChercherErreursValeur(*doc, 0, 40, 0, cercles);
  EXPECT_TRUE(cercles.empty());
}

// ---------------------------------------------------------------------------
// Overlaps.

// The plain test: byte grids of the client size, cleared and filled for
// every pair, in a frame fitted to the earlier zone.
struct GrilleLitterale {
  int W, H;
  std::vector<unsigned char> g;
  double X1 = 0, Y1 = 0, e = 0;
  void Cadrer(double x1, double y1, double x2, double y2) {
    double a, b, c, d, X2, Y2;
    Liens.FenetreVersDocument(x1, y1, a, b);
    Liens.FenetreVersDocument(x2, y2, c, d);
    Liens.GeoVersProjection(a, b, X1, Y1);
    Liens.GeoVersProjection(c, d, X2, Y2);
    e = std::min(W / std::fabs(X2 - X1), H / std::fabs(Y2 - Y1));
  }
  void Remplir(const CDocumentVecteur& doc, int zone) {
    g.assign(static_cast<std::size_t>(W) * H, 0);
    for (int i = 0; i < doc.NombreArcs; ++i) {
      const CArc* arc = doc.Arcs[i];
      if (!arc || arc->ZoneGauche == arc->ZoneDroite || (arc->ZoneGauche != zone && arc->ZoneDroite != zone)) continue;
      for (int k = 1; k < arc->NombreSommets; ++k) {
        int c0, r0, c1, r1;
        Pixel(arc->Sommets[k - 1], c0, r0);
        Pixel(arc->Sommets[k], c1, r1);
        if (r1 < r0) std::swap(r0, r1), std::swap(c0, c1);
        if (r0 == r1 || r1 < 0 || r0 >= H) continue;
        if (r0 >= 0) g[static_cast<std::size_t>(r0) * W + std::clamp(c0, 0, W - 1)] ^= 1;
        for (int r = r0 + 1; r < r1; ++r) {
          if (r < 0 || r >= H) continue;
          const int c = static_cast<int>(c0 + static_cast<double>(r - r0) * (c1 - c0) / (r1 - r0) + 0.5);
          g[static_cast<std::size_t>(r) * W + std::clamp(c, 0, W - 1)] ^= 1;
        }
      }
    }
    for (int r = 0; r < H; ++r) {
      unsigned char p = 0;
      for (int c = 0; c < W; ++c) {
        unsigned char& v = g[static_cast<std::size_t>(r) * W + c];
        if (v) p ^= 1;
        v = p;
      }
    }
  }
  void Pixel(const P& p, int& c, int& r) const {
    double X, Y;
    Liens.GeoVersProjection(p.x, p.y, X, Y);
    const double px = std::trunc((X - X1) * e + 0.5), py = std::trunc((Y - Y1) * e + 0.5);
    c = static_cast<int>(std::clamp(px, -32500.0, 32500.0));
    r = static_cast<int>(std::clamp(H - py - 1.0, -32500.0, 32500.0));
  }
};

// Every pair in order: the report lines it would write.
std::string SuperpositionLitterale(CDocumentVecteur& d, std::vector<int>& marques) {
  marques.assign(static_cast<std::size_t>(d.NombreObjets), 0);
  std::string rapport;
  auto boite = [&](int zone, double b[4]) {
    bool existe = false;
    for (int i = 0; i < d.NombreArcs; ++i) {
      CArc* a = d.Arcs[i];
      if (!a || (a->ZoneGauche != zone && a->ZoneDroite != zone)) continue;
      a->CalculerFenetre();
      if (!existe) std::copy_n(a->Fenetre, 4, b);
      b[0] = std::min(b[0], a->Fenetre[0]), b[1] = std::min(b[1], a->Fenetre[1]);
      b[2] = std::max(b[2], a->Fenetre[2]), b[3] = std::max(b[3], a->Fenetre[3]);
      existe = true;
    }
    return existe;
  };
  GrilleLitterale ga{Environnement.LargeurClient, Environnement.HauteurClient, {}};
  GrilleLitterale gb = ga;
  for (int h = 0; h < d.NombreObjets; ++h) {
    double a[4];
    if (!boite(d.NumerosZones[h], a)) continue;
    ga.Cadrer(a[0], a[1], a[2], a[3]);
    gb.X1 = ga.X1, gb.Y1 = ga.Y1, gb.e = ga.e;
    ga.Remplir(d, d.NumerosZones[h]);
    for (int j = h + 1; j < d.NombreObjets; ++j) {
      double b[4];
      if (!boite(d.NumerosZones[j], b) || a[0] > b[2] || b[0] > a[2] || a[1] > b[3] || b[1] > a[3]) continue;
      gb.Remplir(d, d.NumerosZones[j]);
      bool commun = false;
      for (std::size_t k = 0; k < ga.g.size() && !commun; ++k) commun = ga.g[k] && gb.g[k];
      if (!commun) continue;
      marques[static_cast<std::size_t>(h)] = marques[static_cast<std::size_t>(j)] = 1;
      rapport += "Zone 1 : " + std::to_string(d.NumerosZones[h]) + ", Zone 2 : " + std::to_string(d.NumerosZones[j]) + "\r\n";
    }
  }
  return rapport;
}

class SuperpositionTest : public CourbesTest {
 protected:
  void SetUp() override {
    CourbesTest::SetUp();
    repertoire = dossier;
    Liens.RepertoireUtilisateur = [] { return repertoire.c_str(); };
    etats.clear();
    LiensVue.AfficherEtat = [](const char* t) { etats.emplace_back(t); };
  }
  std::string Rapport() const {
    std::ifstream f(Chemin("TestSuperposition.txt"), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::vector<int> Marques() const {
    return std::vector<int>(doc->MarquesSuperposition, doc->MarquesSuperposition + doc->NombreObjets);
  }
  void Carre(int zone, double x, double y, double c, int droite = 2) {
    AjouterArc({{x, y}, {x + c, y}, {x + c, y + c}, {x, y + c}, {x, y}}, zone, droite);
  }
  static inline std::string repertoire;
  static inline std::vector<std::string> etats;
};

TEST_F(SuperpositionTest, ZonesVoisinesImbriqueesEtChevauchantes) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 25;
  // 20 and 21 share the arc x = 10; 22 lies in a hole of 23 whose hole
  // boundary bounds both; 24 crosses into 20.
  AjouterArc({{10, 0}, {10, 10}}, 20, 21);
  AjouterArc({{10, 10}, {0, 10}, {0, 0}, {10, 0}}, 20, 2);
  AjouterArc({{10, 0}, {20, 0}, {20, 10}, {10, 10}}, 21, 2);
  AjouterArc({{45, 45}, {55, 45}, {55, 55}, {45, 55}, {45, 45}}, 22, 23);
  Carre(23, 40, 40, 20);
  Carre(24, 5, 5, 3);
  for (int z = 20; z < 25; ++z) AjouterZone(z, 0, 0);
  EXPECT_EQ(doc->TesterSuperpositionZones(1), 0);
  EXPECT_EQ(Rapport(), "Zone 1 : 20, Zone 2 : 24\r\n");
  EXPECT_EQ(Marques(), (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_EQ(etats.back(), "done");
  std::vector<int> marques;
  EXPECT_EQ(SuperpositionLitterale(*doc, marques), Rapport());

  EXPECT_EQ(doc->TesterSuperpositionZone(1), 0);
  EXPECT_EQ(doc->TesterSuperpositionZone(4), 1);
  EXPECT_EQ(Marques(), (std::vector<int>{1, 0, 0, 0, 1}));
}

TEST_F(SuperpositionTest, QuestionNonEtEchap) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 23;
  Carre(20, 0, 0, 10);
  Carre(21, 5, 5, 10);
  Carre(22, 8, 0, 10);
  for (int z = 20; z < 23; ++z) AjouterZone(z, 0, 0);
  test::Boites().Effacer();
  test::Boites().Repondre(IDNO);
  EXPECT_EQ(doc->TesterSuperpositionZones(0), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "error in zones number 20 and 21.\nDo you want to continue ?");
  EXPECT_NE(etats.back(), "done");
  EXPECT_EQ(Marques(), (std::vector<int>{1, 1, 0}));

  // Esc before the first zone: nothing found yet, so the answer is 1.
  LiensVue.EchapDemande = [] { return 1; };
  Environnement.DefinirLangue(2);
  EXPECT_EQ(doc->TesterSuperpositionZones(1), 1);
  EXPECT_EQ(etats.back(), "Operation aborted.");
  EXPECT_EQ(Marques(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Rapport(), "");
}

// Something other than a regular file at the report's name (a pipe another
// user left in a shared user folder, read by nobody or by that user, or a
// folder): nothing is written there nor waited on in the open, and it keeps
// its place. The check says that the name is taken and by what, and goes
// on as without a report. Each check runs in a child that an alarm ends, so
// that one waiting on the pipe fails the test instead of hanging it.
TEST_F(SuperpositionTest, RapportSurAutreChoseQuUnFichier) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 22;
  Carre(20, 0, 0, 10);
  Carre(21, 20, 0, 10);
  for (int z = 20; z < 22; ++z) AjouterZone(z, 0, 0);
  const std::string chemin = Chemin("TestSuperposition.txt");
  const struct {
    const char* nom;
    bool tube, lu;
    const char* quoi;
  } cas[] = {{"tube que nul ne lit", true, false, "a pipe, a socket or a device"},
             {"tube lu par l'autre", true, true, "a pipe, a socket or a device"},
             {"dossier", false, false, "a folder"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ASSERT_EQ(c.tube ? mkfifo(chemin.c_str(), 0644) : mkdir(chemin.c_str(), 0755), 0);
    const int lecteur = c.lu ? open(chemin.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    ASSERT_EQ(lecteur >= 0, c.lu);
    const int code = test::EnfantSousLimiteTaille(1LL << 40, [&] {
      alarm(5);
      Environnement.DefinirLangue(2);
      test::Boites().Effacer();
      test::Boites().surImprevue = nullptr;
      test::Boites().Repondre(IDOK);
      if (doc->TesterSuperpositionZones(1) != 1) return 1;
      const auto& boites = test::Boites().Boites();
      if (boites.size() != 1) return 2;
      return boites[0].texte ==
                     "The name " + chemin + " is taken by " + c.quoi + " !\nRemove it or choose another name."
                 ? 0
                 : 3;
    });
    EXPECT_EQ(code, 0) << "1: the check's answer, 2: the number of boxes, 3: their text, -1: it waited";
    if (lecteur >= 0) {
      char octet;
      EXPECT_LE(read(lecteur, &octet, 1), 0) << "written into the pipe";
      close(lecteur);
    }
    ASSERT_EQ(c.tube ? unlink(chemin.c_str()) : rmdir(chemin.c_str()), 0);
  }
}

TEST_F(SuperpositionTest, EgalAuxGrillesOctetParOctet) {
  for (unsigned graine : {5u, 6u}) {
    SCOPED_TRACE(graine);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, 2);
    std::mt19937 gen(graine);
    std::uniform_real_distribution<double> coord(0, 100), taille(2, 25);
    const int n = 40;
    doc->ProchainNumeroZone = 20 + n;
    for (int z = 0; z < n; ++z) {
      // Star-shaped rings, some turning back on themselves.
      const double cx = coord(gen), cy = coord(gen), r = taille(gen);
      std::vector<P> s;
      for (int k = 0; k < 7; ++k) {
        const double a = k * 2 * 3.14159265358979 / 7, q = r * (k % 2 ? 0.5 : 1.0);
        s.push_back({cx + q * std::cos(a), cy + q * std::sin(a)});
      }
      s.push_back(s.front());
      AjouterArc(s, 20 + z, 2);
      AjouterZone(20 + z, cx, cy);
    }
    std::vector<int> attendues;
    const std::string rapport = SuperpositionLitterale(*doc, attendues);
    EXPECT_EQ(doc->TesterSuperpositionZones(1), rapport.empty() ? 1 : 0);
    EXPECT_EQ(Rapport(), rapport);
    EXPECT_EQ(Marques(), attendues);
    EXPECT_FALSE(rapport.empty());
  }
}

// Whether zone q meets zone p in p's frame: the plain grids, for the test
// of one zone.
bool RencontreLitterale(CDocumentVecteur& d, int zp, int zq) {
  double b[2][4];
  int k = 0;
  for (int z : {zp, zq}) {
    bool existe = false;
    for (int i = 0; i < d.NombreArcs; ++i) {
      CArc* a = d.Arcs[i];
      if (!a || (a->ZoneGauche != z && a->ZoneDroite != z)) continue;
      a->CalculerFenetre();
      if (!existe) std::copy_n(a->Fenetre, 4, b[k]);
      b[k][0] = std::min(b[k][0], a->Fenetre[0]), b[k][1] = std::min(b[k][1], a->Fenetre[1]);
      b[k][2] = std::max(b[k][2], a->Fenetre[2]), b[k][3] = std::max(b[k][3], a->Fenetre[3]);
      existe = true;
    }
    if (!existe) return false;
    ++k;
  }
  const double* a = b[0];
  const double* c = b[1];
  if (a[0] > c[2] || c[0] > a[2] || a[1] > c[3] || c[1] > a[3] || a[0] == a[2] || a[1] == a[3]) return false;
  GrilleLitterale ga{Environnement.LargeurClient, Environnement.HauteurClient, {}};
  ga.Cadrer(a[0], a[1], a[2], a[3]);
  GrilleLitterale gb = ga;
  ga.Remplir(d, zp);
  gb.Remplir(d, zq);
  for (std::size_t i = 0; i < ga.g.size(); ++i)
    if (ga.g[i] && gb.g[i]) return true;
  return false;
}

// Rings of many vertices, whose segments start or end on nearly every row
// of the raster: jagged, some overlapping a few rows of another, some many,
// some inside others, on a client area roomy or cramped.
TEST_F(SuperpositionTest, AnneauxDensesEgauxAuxGrilles) {
  const struct {
    int W, H;
    unsigned graine;
  } cas[] = {{200, 150, 7}, {61, 40, 8}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " seed " << c.graine);
    Environnement.LargeurClient = c.W;
    Environnement.HauteurClient = c.H;
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, 2);
    std::mt19937 gen(c.graine);
    std::uniform_real_distribution<double> coord(0, 100), taille(3, 30), bruit(0.9, 1.1);
    std::uniform_int_distribution<int> sommets(40, 200);
    const int n = 24;
    doc->ProchainNumeroZone = 20 + n;
    for (int z = 0; z < n; ++z) {
      const double cx = coord(gen), cy = coord(gen), r = taille(gen);
      const int m = sommets(gen);
      std::vector<P> s;
      for (int k = 0; k < m; ++k) {
        const double a = k * 2 * 3.14159265358979 / m, q = r * bruit(gen);
        s.push_back({cx + q * std::cos(a), cy + 0.6 * q * std::sin(a)});
      }
      s.push_back(s.front());
      AjouterArc(s, 20 + z, 2);
      AjouterZone(20 + z, cx, cy);
    }
    std::vector<int> attendues;
    const std::string rapport = SuperpositionLitterale(*doc, attendues);
    ASSERT_FALSE(rapport.empty());
    EXPECT_EQ(doc->TesterSuperpositionZones(1), 0);
    EXPECT_EQ(Rapport(), rapport);
    EXPECT_EQ(Marques(), attendues);
    for (int p = 0; p < n; ++p) {
      std::vector<int> marques(static_cast<std::size_t>(n), 0);
      bool trouve = false;
      for (int q = 0; q < n; ++q)
        if (q != p && RencontreLitterale(*doc, 20 + p, 20 + q)) trouve = true, marques[static_cast<std::size_t>(q)] = 1;
      if (trouve) marques[static_cast<std::size_t>(p)] = 1;
      std::fill_n(doc->MarquesSuperposition, n, 0);
      ASSERT_EQ(doc->TesterSuperpositionZone(p), trouve ? 1 : 0) << "object " << p;
      ASSERT_EQ(Marques(), marques) << "object " << p;
    }
  }
}

// A jittered lattice of nx by ny square zones of side 10 whose shared
// borders are single arcs (jagged, so neighbours' boxes overlap), with
// injected faults: a square laid across several cells, a cell left open,
// a spike from one cell into the next, a cell far away, and a loop.
struct Treillis {
  int nx, ny;
  double saut;
  unsigned graine;
};

class SuperpositionTreillisTest : public SuperpositionTest {
 protected:
  int Zone(int i, int j, const Treillis& t) const {
    return i < 0 || j < 0 || i >= t.nx || j >= t.ny ? 2 : 20 + j * t.nx + i;
  }
  void Construire(const Treillis& t) {
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, 2);
    std::mt19937 gen(t.graine);
    std::uniform_real_distribution<double> saut(-t.saut, t.saut);
    auto bord = [&](double x0, double y0, double dx, double dy) {
      std::vector<P> s{{x0, y0}};
      for (int k = 1; k < 4; ++k) s.push_back({x0 + dx * k / 4 + dy * saut(gen), y0 + dy * k / 4 + dx * saut(gen)});
      s.push_back({x0 + dx, y0 + dy});
      return s;
    };
    for (int j = 0; j <= t.ny; ++j)
      for (int i = 0; i < t.nx; ++i) AjouterArc(bord(10.0 * i, 10.0 * j, 10, 0), Zone(i, j, t), Zone(i, j - 1, t));
    for (int i = 0; i <= t.nx; ++i)
      for (int j = 0; j < t.ny; ++j) AjouterArc(bord(10.0 * i, 10.0 * j, 0, 10), Zone(i - 1, j, t), Zone(i, j, t));
    int suivante = 20 + t.nx * t.ny;
    // Across the cells around (1.5, 1.5).
    Carre(suivante++, 13, 13, 14);
    // Cell (2, 0) loses its bottom border.
    doc->Arcs[2]->ZoneGauche = 2;
    // A spike from cell (0, 1) into (1, 1), out and back.
    AjouterArc({{9.5, 15}, {16, 15.5}, {9.5, 15}}, Zone(0, 1, t), 2);
    // Far away: its frame clamps the lattice's pixels.
    Carre(suivante++, 1e4, 1e4, 0.5);
    // A figure-eight ring.
    AjouterArc({{-20, 0}, {-10, 10}, {-10, 0}, {-20, 10}, {-20, 0}}, suivante++, 2);
    doc->ProchainNumeroZone = suivante;
    // Objects out of zone order, so the earlier object is not always the
    // lower zone.
    std::vector<int> zones;
    for (int z = 20; z < suivante; ++z) zones.push_back(z);
    std::shuffle(zones.begin(), zones.end(), gen);
    for (int z : zones) AjouterZone(z, 0, 0);
  }
};

TEST_F(SuperpositionTreillisTest, EgalAuxGrillesSurUnTreillis) {
  // Client sizes: wider than tall, taller than wide (the zone's rows then
  // cover part of the frame only), and tiny.
  const struct {
    int W, H;
    Treillis t;
  } cas[] = {
      {200, 150, {5, 4, 1.5, 1}},
      {90, 160, {4, 5, 2.5, 2}},
      {37, 23, {6, 3, 0.5, 3}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " seed " << c.t.graine);
    Environnement.LargeurClient = c.W;
    Environnement.HauteurClient = c.H;
    Construire(c.t);
    std::vector<int> attendues;
    const std::string rapport = SuperpositionLitterale(*doc, attendues);
    ASSERT_FALSE(rapport.empty());
    EXPECT_EQ(doc->TesterSuperpositionZones(1), 0);
    EXPECT_EQ(Rapport(), rapport);
    EXPECT_EQ(Marques(), attendues);
    // One zone against all the others, in its own frame.
    for (int p = 0; p < doc->NombreObjets; ++p) {
      std::vector<int> marques(static_cast<std::size_t>(doc->NombreObjets), 0);
      bool trouve = false;
      for (int q = 0; q < doc->NombreObjets; ++q)
        if (q != p && RencontreLitterale(*doc, doc->NumerosZones[p], doc->NumerosZones[q]))
          trouve = true, marques[static_cast<std::size_t>(q)] = 1;
      if (trouve) marques[static_cast<std::size_t>(p)] = 1;
      std::fill_n(doc->MarquesSuperposition, doc->NombreObjets, 0);
      ASSERT_EQ(doc->TesterSuperpositionZone(p), trouve ? 1 : 0) << "object " << p;
      ASSERT_EQ(Marques(), marques) << "object " << p;
    }
  }
}

// Small shapes where the rounding of the boundary's pixels decides.
TEST_F(SuperpositionTest, FormesEgalesAuxGrilles) {
  using Anneau = std::vector<P>;
  const struct {
    const char* nom;
    std::vector<Anneau> zones;  // one ring per zone, numbered from 20
    bool chevauchement;
  } cas[] = {
      {"jagged shared border", {{{0, 0}, {5, 1}, {10, 0}, {10, 10}, {5, 9}, {0, 10}, {0, 0}},
                                {{10, 0}, {10, 10}, {20, 10}, {20, 0}, {10, 0}}}, false},
      {"corner touch", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}},
       false},
      {"steep sliver across", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{9.5, -5}, {10.5, 15}, {10.5, -5}, {9.5, -5}}}, true},
      {"shallow edges", {{{0, 0}, {100, 1}, {100, 2}, {0, 1}, {0, 0}}, {{0, 0.1}, {100, 1.1}, {100, 4}, {0, 4}, {0, 0.1}}},
       true},
      {"wide then one row", {{{0, 0}, {100, 0}, {100, 3}, {0, 3}, {0, 0}}, {{50, 2}, {60, 2}, {60, 50}, {50, 50}, {50, 2}}},
       true},
      {"meet on the top row only", {{{0, 0}, {100, 0}, {100, 3}, {0, 3}, {0, 0}}, {{50, 2.5}, {60, 2.5}, {60, 50}, {50, 50}, {50, 2.5}}},
       true},
      {"open ring filled to the row's end", {{{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {{8, 12}, {25, 0}, {25, 12}, {8, 12}}},
       true},
      {"two open rings filled to the row's end", {{{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {{12, 2}, {5, 2}, {5, 8}, {12, 8}}},
       true},
      {"negative coordinates", {{{-30, -30}, {-20, -31}, {-21, -20}, {-30, -30}}, {{-21.5, -25}, {-10, -25}, {-10, -15}, {-21.5, -25}}},
       true},
      {"flat box", {{{0, 5}, {10, 5}, {0, 5}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, false},
      {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, {{4, 4.5}, {6, 4.5}, {6, 5.5}, {4, 5.5}, {4, 4.5}}}, true},
      // The edge's column is a whole number on every other row; the bar's
      // short sides have it stepped row by row; they meet on such a row.
      {"column a whole number on the row that meets",
       {{{0, 0}, {10, 20}, {0, 20}, {0, 0}},
        {{12, 9.1}, {4.8, 9.1}, {4.8, 9.2}, {4.8, 9.3}, {4.8, 9.4}, {4.8, 9.5}, {4.8, 9.6}, {4.8, 9.7}, {4.8, 9.8},
         {4.8, 9.9}, {12, 9.9}, {12, 9.8}, {12, 9.7}, {12, 9.6}, {12, 9.5}, {12, 9.4}, {12, 9.3}, {12, 9.2}, {12, 9.1}}},
       true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, 2);
    const int n = static_cast<int>(c.zones.size());
    doc->ProchainNumeroZone = 20 + n;
    for (int z = 0; z < n; ++z) {
      AjouterArc(c.zones[static_cast<std::size_t>(z)], 20 + z, 2);
      AjouterZone(20 + z, 0, 0);
    }
    std::vector<int> attendues;
    const std::string rapport = SuperpositionLitterale(*doc, attendues);
    EXPECT_EQ(!rapport.empty(), c.chevauchement);
    EXPECT_EQ(doc->TesterSuperpositionZones(1), rapport.empty() ? 1 : 0);
    EXPECT_EQ(Rapport(), rapport);
    EXPECT_EQ(Marques(), attendues);
    for (int p = 0; p < n; ++p)
      EXPECT_EQ(doc->TesterSuperpositionZone(p), RencontreLitterale(*doc, 20 + p, 20 + 1 - p) ? 1 : 0) << p;
  }
}

}  // namespace
