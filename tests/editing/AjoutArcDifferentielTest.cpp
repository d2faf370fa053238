// Digitised arcs added over the spatial index give exactly what the plain
// loops over every arc give: same results, arcs, selections, journals and
// saved files, on generated zone networks.
#include "tests/editing/Moteur.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Whole-world links with a fine screen: the snapping gap of 6 pixels is
// 0.06 arc-minute.
constexpr double MetresParPixelEssai = 18.52;

unsigned Graine() {
  const char* texte = std::getenv("VANTREL_GRAINE");
  return texte ? static_cast<unsigned>(std::strtoul(texte, nullptr, 10)) : 20261212u;
}

struct Variante {
  const char* nom;
  int jonction;
  int autoIntersection;
  double origineX;  // west edge of the network
  int arcsLongs;    // some arcs of 1000 vertices
};

class AjoutArcDifferentiel : public testmoteur::TestMoteur, public ::testing::WithParamInterface<Variante> {
 protected:
  void SetUp() override {
    testmoteur::TestMoteur::SetUp();
    Liens.MetresParPixel = [] { return MetresParPixelEssai; };
    oracle = std::make_unique<CDocumentVecteur>();
  }

  // A network of n x n nodes 1 arc-minute apart, joined by arcs with a few
  // vertices, some of them long zigzags.
  void Reseau(CDocumentVecteur& d, std::mt19937& alea, const Variante& v) {
    ASSERT_EQ(d.CreerEntete("essai", 25000, "moi", 0, 2, 10), 1);
    std::snprintf(d.Date, sizeof d.Date, "fixe");
    std::snprintf(d.Creation, sizeof d.Creation, "fixe");
    constexpr int n = 7;
    auto noeud = [&](int i, int j) { return CPointQuiral(v.origineX + i, 5000.0 + j); };
    std::uniform_real_distribution<double> bruit(-0.2, 0.2);
    std::uniform_int_distribution<int> intermediaires(0, 4);
    int numero = 0;
    auto relier = [&](CPointQuiral a, CPointQuiral b) {
      std::vector<CPointQuiral> s{a};
      const int k = v.arcsLongs && numero % 9 == 4 ? 998 : intermediaires(alea);
      for (int m = 1; m <= k; ++m) {
        const double t = static_cast<double>(m) / (k + 1);
        const double ecart = k > 100 ? (m % 2 ? 0.01 : -0.01) : bruit(alea);
        s.emplace_back(a.x + t * (b.x - a.x) + (a.y == b.y ? 0.0 : ecart), a.y + t * (b.y - a.y) + (a.y == b.y ? ecart : 0.0));
      }
      s.push_back(b);
      auto* arc = new CArc(static_cast<int>(s.size()));
      for (std::size_t m = 0; m < s.size(); ++m) arc->Sommets[m] = s[m];
      arc->NombreSommets = static_cast<int>(s.size());
      arc->ZoneGauche = 20 + numero % 5;
      arc->ZoneDroite = numero % 3 ? 2 : 21;
      arc->CalculerFenetre();
      d.Arcs[d.NombreArcs++] = arc;
      ++numero;
    };
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        if (i + 1 < n) relier(noeud(i, j), noeud(i + 1, j));
        if (j + 1 < n) relier(noeud(i, j), noeud(i, j + 1));
      }
  }

  // A point of the buffer: near or on an existing arc, on a node, or free.
  CPointQuiral Bout(const CDocumentVecteur& d, std::mt19937& alea, const Variante& v) {
    std::uniform_int_distribution<int> genre(0, 5);
    std::uniform_int_distribution<int> arcAuHasard(0, d.NombreArcs - 1);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const CArc* arc = d.Arcs[arcAuHasard(alea)];
    std::uniform_int_distribution<int> sommet(0, arc->NombreSommets - 1);
    const int k = sommet(alea);
    const CPointQuiral& p = arc->Sommets[static_cast<std::size_t>(k)];
    switch (genre(alea)) {
      case 0:  // exactly on a vertex (an end is a node)
        return p;
      case 1: {  // exactly on a segment, halfway
        const CPointQuiral& q = arc->Sommets[static_cast<std::size_t>(k == 0 ? 1 : k - 1)];
        return CPointQuiral((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
      }
      case 2:  // within the gap of a vertex
        return CPointQuiral(p.x + (u(alea) - 0.5) * 0.05, p.y + (u(alea) - 0.5) * 0.05);
      case 3: {  // within the gap of a segment
        const CPointQuiral& q = arc->Sommets[static_cast<std::size_t>(k == 0 ? 1 : k - 1)];
        const double t = u(alea);
        return CPointQuiral(p.x + t * (q.x - p.x) + 0.03, p.y + t * (q.y - p.y) - 0.02);
      }
      default:  // anywhere over the network
        return CPointQuiral(v.origineX + u(alea) * 6.0, 5000.0 + u(alea) * 6.0);
    }
  }

  std::vector<CPointQuiral> ArcSaisi(const CDocumentVecteur& d, std::mt19937& alea, const Variante& v) {
    std::uniform_int_distribution<int> nombre(0, 48);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<CPointQuiral> points{Bout(d, alea, v)};
    const int milieu = nombre(alea);
    const bool traverse = u(alea) < 0.5;
    for (int m = 0; m < milieu; ++m) {
      if (u(alea) < 0.1) {
        points.push_back(Bout(d, alea, v));  // through an existing vertex
        continue;
      }
      const CPointQuiral& dernier = points.back();
      const double pas = traverse ? 0.6 : 0.05;
      points.emplace_back(dernier.x + (u(alea) - 0.5) * pas, dernier.y + (u(alea) - 0.5) * pas);
    }
    points.push_back(Bout(d, alea, v));
    return points;
  }

  void Comparer(const CDocumentVecteur& a, const CDocumentVecteur& b, int etape) {
    SCOPED_TRACE("add " + std::to_string(etape));
    ASSERT_EQ(a.NombreArcs, b.NombreArcs);
    for (int i = 0; i < a.NombreArcs; ++i) {
      const CArc& x = *a.Arcs[i];
      const CArc& y = *b.Arcs[i];
      ASSERT_EQ(x.NombreSommets, y.NombreSommets) << "arc " << i;
      ASSERT_EQ(x.ZoneGauche, y.ZoneGauche);
      ASSERT_EQ(x.ZoneDroite, y.ZoneDroite);
      for (int k = 0; k < x.NombreSommets; ++k)
        ASSERT_TRUE(x.Sommets[static_cast<std::size_t>(k)] == y.Sommets[static_cast<std::size_t>(k)]) << "arc " << i;
      for (int k = 0; k < 4; ++k) ASSERT_EQ(x.Fenetre[k], y.Fenetre[k]) << "arc " << i;
    }
    ASSERT_EQ(a.SelectionArcs.Nombre, b.SelectionArcs.Nombre);
    ASSERT_EQ(a.SelectionArcs.Courant, b.SelectionArcs.Courant);
    for (int k = 0; k < a.SelectionArcs.Nombre; ++k) ASSERT_EQ(a.SelectionArcs.Elements[k], b.SelectionArcs.Elements[k]);
    ASSERT_EQ(a.Annulation.Types[0], b.Annulation.Types[0]);
  }

  // Every stored window is the one its arc gives now.
  void FenetresAJour(const CDocumentVecteur& d) {
    const unsigned long long generation = CArc::Generation;
    {
      CArc essai(0);
      for (int i = 0; i < d.NombreArcs; ++i) {
        essai.Copier(d.Arcs[i]);
        essai.CalculerFenetre();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(essai.Fenetre[k], d.Arcs[i]->Fenetre[k]) << "arc " << i;
      }
    }
    CArc::Generation = generation;
  }

  std::unique_ptr<CDocumentVecteur> oracle;
};

TEST_P(AjoutArcDifferentiel, IndexEtBouclesDonnentLeMemeDocument) {
  const Variante v = GetParam();
  const unsigned graine = Graine();
  std::cout << "seed (VANTREL_GRAINE) " << graine << "\n";
  std::mt19937 alea(graine), aleaOracle(graine);
  Reseau(*doc, alea, v);
  testmoteur::SourceLitterale litterale;
  {
    SourceArcsEssai = &litterale;
    Reseau(*oracle, aleaOracle, v);
    SourceArcsEssai = nullptr;
  }
  Preferences.AutoIntersection = v.autoIntersection;
  TamponSaisieObjet.JonctionAutomatique = v.jonction;
  int divisions = 0;
  const int reconstructionsAvant = IndexDocument.Reconstructions();
  for (int etape = 0; etape < (v.arcsLongs ? 20 : 40); ++etape) {
    const std::vector<CPointQuiral> points = ArcSaisi(*doc, alea, v);
    const int avant = doc->NombreArcs;
    Saisir(points);
    const int r = doc->AjouterArcSaisi(0, 0);
    divisions += doc->NombreArcs - avant - 1;
    // The oracle's arcs are not the indexed document's: its changes are not
    // counted as changes of the indexed arcs.
    const unsigned long long generation = CArc::Generation;
    SourceArcsEssai = &litterale;
    Saisir(points);
    const int attendu = oracle->AjouterArcSaisi(0, 0);
    SourceArcsEssai = nullptr;
    CArc::Generation = generation;
    ASSERT_EQ(r, attendu) << "add " << etape;
    Comparer(*doc, *oracle, etape);
    FenetresAJour(*doc);
  }
  // The index followed every change without being rebuilt.
  EXPECT_LE(IndexDocument.Reconstructions() - reconstructionsAvant, 1);
  EXPECT_GT(divisions, 10) << "the sequence should split arcs";
  Sauver("a");
  const std::string cheminOracle = dossier + "/o";
  std::snprintf(oracle->Chemin, sizeof oracle->Chemin, "%s/a", cheminOracle.c_str());
  test::Executer("mkdir -p '" + cheminOracle + "'");
  ASSERT_EQ(oracle->EcrireFichiers(), 1);
  // The two saves may fall in different seconds: the header's ".Date" line
  // (the time of the save) is left out of the comparison.
  auto sansDate = [](std::string octets) {
    const std::size_t debut = octets.find("\r\n.Date ");
    if (debut != std::string::npos) octets.erase(debut, octets.find("\r\n", debut + 2) - debut);
    return octets;
  };
  for (const char* extension : {".car", ".arc", ".pts", ".txt", ".zon"}) {
    const std::string nous = sansDate(test::LireOctets(Chemin("a") + extension));
    const std::string eux = sansDate(test::LireOctets(cheminOracle + "/a" + extension));
    EXPECT_EQ(nous, eux) << extension;
  }
}

INSTANTIATE_TEST_SUITE_P(Reseaux, AjoutArcDifferentiel,
                         ::testing::Values(Variante{"JonctionSansCroisements", 1, 0, 100.0, 0},
                                           Variante{"JonctionEtCroisements", 1, 1, 100.0, 1},
                                           Variante{"CroisementsSansJonction", 0, 1, 100.0, 0},
                                           Variante{"Longitude10800", 1, 1, 10797.0, 0},
                                           Variante{"Longitude10800SansJonction", 0, 1, 10797.0, 1}),
                         [](const ::testing::TestParamInfo<Variante>& i) { return std::string(i.param.nom); });

class IndexArcsTest : public testmoteur::TestMoteur {};

// The index answers exactly the arcs whose stored window meets a box.
TEST_F(IndexArcsTest, DonneExactementLesArcsRecouvrants) {
  Creer(0, 2);
  std::mt19937 alea(Graine());
  std::uniform_real_distribution<double> u(-50.0, 50.0), l(0.0, 3.0);
  for (int i = 0; i < 3000; ++i) {
    const double x = u(alea), y = 5000.0 + u(alea);
    AjouterArc({{x, y}, {x + l(alea), y + l(alea)}, {x + l(alea), y - l(alea)}});
  }
  AjouterArc({{-10799.0, 100.0}, {10799.0, 9000.0}});  // spans the whole world
  std::vector<int> reponse;
  for (int essai = 0; essai < 200; ++essai) {
    const double x = u(alea) + 10800.0, y = 10800.0 - 5000.0 + u(alea), t = l(alea) * (essai % 10 == 0 ? 20 : 1);
    IndexDocument.ArcsRecouvrant(*doc, x - t, y - t, x + t, y + t, essai % 7 == 0 ? 1500 : -1, reponse);
    std::vector<int> attendu;
    for (int i = (essai % 7 == 0 ? 1501 : 0); i < doc->NombreArcs; ++i)
      if (doc->Arcs[i]->TesterRecouvrementFenetre(x - t, y - t, x + t, y + t)) attendu.push_back(i);
    ASSERT_EQ(reponse, attendu) << "box " << essai;
  }
  // An arc changed behind the index's back makes it stale: it is rebuilt.
  const int reconstructions = IndexDocument.Reconstructions();
  doc->Arcs[0]->Deplacer(500.0 * 1852.0, 0.0);
  IndexDocument.ArcsRecouvrant(*doc, doc->Arcs[0]->Fenetre[0], doc->Arcs[0]->Fenetre[1], doc->Arcs[0]->Fenetre[2],
                               doc->Arcs[0]->Fenetre[3], -1, reponse);
  EXPECT_EQ(IndexDocument.Reconstructions(), reconstructions + 1);
  ASSERT_FALSE(reponse.empty());
  EXPECT_EQ(reponse.front(), 0);
}

// The map of ends answers exactly the arcs with an end at a position while
// arcs change under it, through removed marks and rehashes: -0.0 and 0.0 one
// position, an end that is not a number at none (and still leaves the map
// when its arc changes), arcs closed on themselves, arcs of one vertex.
TEST_F(IndexArcsTest, DonneExactementLesArcsAuNoeud) {
  using P = CPointQuiral;
  Creer(0, 2);
  std::mt19937 alea(Graine());
  std::uniform_int_distribution<int> noeud(-6, 6), forme(0, 9);
  const double nan = std::nan("");
  // Ends on a small lattice so that many arcs share each node.
  auto position = [&] {
    P p{static_cast<double>(noeud(alea)), 5000.0 + noeud(alea)};
    if (p.x == 0.0 && alea() % 2) p.x = -0.0;
    return p;
  };
  auto sommets = [&] {
    const P a = position(), b = position();
    switch (forme(alea)) {
      case 0: return std::vector<P>{a};                               // one vertex
      case 1: return std::vector<P>{a, {a.x + 0.5, a.y + 0.5}, a};    // closed
      case 2: return std::vector<P>{{nan, a.y}, b};                   // first end not a number
      case 3: return std::vector<P>{a, {b.x, nan}};                   // last end not a number
      default: return std::vector<P>{a, {(a.x + b.x) / 2 + 0.25, (a.y + b.y) / 2}, b};
    }
  };
  for (int i = 0; i < 400; ++i) AjouterArc(sommets());
  auto verifier = [&](const char* quand) {
    std::vector<int> reponse;
    for (int x = -6; x <= 6; ++x)
      for (int y = -6; y <= 6; ++y)
        for (const double zero : {0.0, -0.0}) {
          const P p{x == 0 ? zero : x, 5000.0 + y};
          IndexDocument.ArcsAuNoeud(*doc, p.x, p.y, reponse);
          std::vector<int> attendu;
          for (int i = 0; i < doc->NombreArcs; ++i) {
            const CArc& a = *doc->Arcs[i];
            if (a.NombreSommets >= 1 && (a.Sommets[0] == p || a.Sommets[a.NombreSommets - 1] == p)) attendu.push_back(i);
          }
          ASSERT_EQ(reponse, attendu) << quand << " at " << p.x << ", " << p.y;
        }
    IndexDocument.ArcsAuNoeud(*doc, nan, 5000.0, reponse);
    EXPECT_TRUE(reponse.empty()) << quand;
  };
  IndexDocument.Preparer(*doc);
  verifier("built");
  // Enough changes, reported one by one, to fill the map with removed marks
  // and rehash it several times.
  const int reconstructions = IndexDocument.Reconstructions();
  for (int changement = 0; changement < 6000; ++changement) {
    const int i = static_cast<int>(alea() % static_cast<unsigned>(doc->NombreArcs));
    CArc& a = *doc->Arcs[i];
    const std::vector<P> s = sommets();
    a.Sommets.resize(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) a.Sommets[k] = s[k];
    a.NombreSommets = static_cast<int>(s.size());
    a.CalculerFenetre();
    IndexDocument.ArcChange(*doc, i);
  }
  EXPECT_EQ(IndexDocument.Reconstructions(), reconstructions);
  verifier("changed");
}

}  // namespace
