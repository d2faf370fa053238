// The document checks: loops, touching arcs, zone closure and centroids,
// their marks, counts and messages, and the indexed searches against the
// plain loops over every arc and every pair.
#include "commun/EnvironnementAffichage.h"
#include "tests/editing/Moteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using P = CPointQuiral;

class ControlesTest : public testmoteur::TestMoteur {
 protected:
  void SetUp() override {
    TestMoteur::SetUp();
    langue = Environnement.Langue();
    Environnement.DefinirLangue(2);
  }
  void TearDown() override {
    Environnement.DefinirLangue(langue);
    TestMoteur::TearDown();
  }
  // Runs a check that shows one message; returns the message.
  template <class F>
  std::string AvecMessage(F&& controle, int& resultat) {
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    resultat = controle();
    EXPECT_EQ(test::Boites().Boites().size(), 1u);
    return test::Boites().Boites().empty() ? "" : test::Boites().Boites().back().texte;
  }
  std::vector<int> Marques() const {
    std::vector<int> m;
    for (int i = 0; i < doc->NombreArcs; ++i) m.push_back(doc->Arcs[i] ? doc->Arcs[i]->MarqueIntersection : -1);
    return m;
  }
  int langue = 0;
};

// The plain check: every later arc for every arc, as the document's own
// pair test answers.
int IntersectionsLitterales(CDocumentVecteur& d, std::vector<int>& marques) {
  marques.assign(static_cast<std::size_t>(d.NombreArcs), 0);
  int compte = 0;
  for (int i = 0; i < d.NombreArcs; ++i) {
    if (!d.Arcs[i]) {
      marques[static_cast<std::size_t>(i)] = -1;
      continue;
    }
    bool touche = false;
    for (int j = i + 1; j < d.NombreArcs; ++j) {
      if (!d.Arcs[j]) continue;
      double x, y;
      int a, b;
      if (d.Arcs[i]->TesterIntersection(d.Arcs[j], x, y, a, b) == 0) {
        marques[static_cast<std::size_t>(i)] = marques[static_cast<std::size_t>(j)] = 1;
        touche = true;
      }
    }
    if (touche) ++compte;
  }
  for (int i = 0; i < d.NombreArcs; ++i)
    if (!d.Arcs[i]) marques[static_cast<std::size_t>(i)] = -1;
  return compte;
}

// The plain closure of one zone: a list of distinct ends with a parity flag.
int FermetureLitterale(const CDocumentVecteur& d, int zone) {
  if (zone < 20 || zone > d.ProchainNumeroZone - 1) return 0;
  std::vector<P> points;
  std::vector<int> drapeaux;
  for (int i = 0; i < d.NombreArcs; ++i) {
    const CArc* arc = d.Arcs[i];
    if (!arc || (arc->ZoneGauche != zone && arc->ZoneDroite != zone)) continue;
    for (const P& p : {arc->Sommets[0], arc->Sommets[static_cast<std::size_t>(arc->NombreSommets - 1)]}) {
      std::size_t k = 0;
      while (k < points.size() && !(points[k].x == p.x && points[k].y == p.y)) ++k;
      if (k == points.size()) {
        points.push_back(p);
        drapeaux.push_back(1);
      } else {
        drapeaux[k] ^= 1;
      }
    }
  }
  for (int f : drapeaux)
    if (f) return 0;
  return 1;
}

struct CasIntersection {
  const char* nom;
  std::vector<std::vector<P>> arcs;
  int compte;
  std::vector<int> marques;
};

TEST_F(ControlesTest, IntersectionMarqueEtCompteCommeLaBoucleDesPaires) {
  const std::vector<CasIntersection> cas = {
      {"bout commun seul", {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}, 0, {0, 0}},
      {"sommet intérieur commun", {{{0, 0}, {5, 5}, {10, 0}}, {{0, 10}, {5, 5}, {10, 10}}}, 1, {1, 1}},
      {"bout de l'un, intérieur de l'autre", {{{0, 0}, {5, 5}, {10, 0}}, {{5, 5}, {5, 20}}}, 1, {1, 1}},
      {"croisement", {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}}, 1, {1, 1}},
      {"A croise B, B croise C", {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, {{0, 2}, {20, 2}}}, 2, {1, 1, 1}},
      {"recouvrement colinéaire", {{{0, 0}, {10, 10}}, {{5, 5}, {20, 20}}}, 1, {1, 1}},
      {"recouvrement horizontal", {{{0, 0}, {10, 0}}, {{5, 0}, {20, 0}}}, 1, {1, 1}},
      {"recouvrement vertical, inversé", {{{0, 0}, {0, 10}}, {{0, 20}, {0, 5}}}, 1, {1, 1}},
      {"horizontaux bout à bout", {{{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}}, 0, {0, 0}},
      {"arc doublé, inversé", {{{0, 0}, {3, 4}}, {{3, 4}, {0, 0}}}, 1, {1, 1}},
      {"bout sur un segment de l'autre (T)", {{{0, 0}, {10, 0}}, {{5, 0}, {5, 10}}}, 0, {0, 0}},
      {"fenêtres disjointes", {{{0, 0}, {1, 1}}, {{5, 5}, {6, 6}}}, 0, {0, 0}},
  };
  for (const CasIntersection& c : cas) {
    SCOPED_TRACE(c.nom);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(1, 2);
    for (const auto& a : c.arcs) AjouterLigne(a);
    int resultat = -1;
    const std::string texte = AvecMessage([&] { return doc->TesterExtraSimplicite(); }, resultat);
    EXPECT_EQ(texte, "Extra-simplicidad : " + std::to_string(c.compte) + " arcs with errors.");
    EXPECT_EQ(resultat, c.compte == 0 ? 1 : 0);
    EXPECT_EQ(Marques(), c.marques);
  }
}

// A zone bounded by one arc digitised twice, the second time backwards:
// both arcs run on top of each other along their whole length.
TEST_F(ControlesTest, ArcDoubleDUneZoneMarque) {
  Creer(0, 2);
  AjouterArc({{0, 0}, {3, 4}}, 20, 2);
  AjouterArc({{3, 4}, {0, 0}}, 20, 2);
  AjouterZone(20, 1, 1);
  int resultat = -1;
  EXPECT_EQ(AvecMessage([&] { return doc->TesterExtraSimplicite(); }, resultat),
            "Extra-simplicidad : 1 arcs with errors.");
  EXPECT_EQ(resultat, 0);
  EXPECT_EQ(Marques(), (std::vector<int>{1, 1}));
}

// The world's countries with a stretch of a horizontal or vertical border
// digitised a second time, as a separate arc lying inside one segment of
// the first: both arcs are marked, at both scales.
TEST_F(ControlesTest, FrontiereDoubleeDesPaysMarquee) {
  for (const char* echelle : {"110m", "50m"}) {
    for (int axe = 0; axe < 2; ++axe) {
      SCOPED_TRACE(std::string(echelle) + (axe == 0 ? ", horizontal" : ", vertical"));
      doc = std::make_unique<CDocumentVecteur>();
      ASSERT_EQ(doc->LireDocument(test::Source(std::string("tests/data/pays/Pays") + echelle).c_str()), 1);
      // The first segment along the axis, away from the 180th meridian.
      int arc = -1, k = -1;
      for (int i = 0; i < doc->NombreArcs && arc < 0; ++i) {
        const CArc& a = *doc->Arcs[i];
        for (int j = 1; j < a.NombreSommets; ++j) {
          const P& p = a.Sommets[static_cast<std::size_t>(j - 1)];
          const P& q = a.Sommets[static_cast<std::size_t>(j)];
          const bool selonAxe = axe == 0 ? p.y == q.y && p.x != q.x : p.x == q.x && p.y != q.y;
          if (selonAxe && std::fabs(p.x) < 10000 && std::fabs(q.x) < 10000) {
            arc = i;
            k = j;
            break;
          }
        }
      }
      ASSERT_GE(arc, 0);
      const P p = doc->Arcs[arc]->Sommets[static_cast<std::size_t>(k - 1)];
      const P q = doc->Arcs[arc]->Sommets[static_cast<std::size_t>(k)];
      // Its middle half, backwards: no vertex in common with the first arc.
      AjouterArc(
          {{p.x + 0.75 * (q.x - p.x), p.y + 0.75 * (q.y - p.y)}, {p.x + 0.25 * (q.x - p.x), p.y + 0.25 * (q.y - p.y)}},
          doc->Arcs[arc]->ZoneGauche, doc->Arcs[arc]->ZoneDroite);
      const int doublon = doc->NombreArcs - 1;
      int resultat = -1;
      AvecMessage([&] { return doc->TesterExtraSimplicite(); }, resultat);
      EXPECT_EQ(resultat, 0);
      EXPECT_EQ(doc->Arcs[arc]->MarqueIntersection, 1);
      EXPECT_EQ(doc->Arcs[doublon]->MarqueIntersection, 1);
    }
  }
}

TEST_F(ControlesTest, BouclesMarquees) {
  Creer(1, 2);
  AjouterLigne({{0, 0}, {10, 0}, {10, 10}, {0, 0}});             // closed ring: simple
  AjouterLigne({{0, 0}, {10, 0}, {10, 10}, {10, 0}, {20, 20}});  // vertex 3 repeats vertex 1
  AjouterLigne({{0, 0}, {10, 10}, {10, 0}, {0, 10}});            // crosses itself
  doc->Arcs[0]->MarqueBoucle = 1;  // a stale mark is refreshed
  int resultat = -1;
  EXPECT_EQ(AvecMessage([&] { return doc->TesterSimplicite(); }, resultat), "Simplicidad : 2 arcs with errors.");
  EXPECT_EQ(resultat, 0);
  EXPECT_EQ(doc->Arcs[0]->MarqueBoucle, 0);
  EXPECT_EQ(doc->Arcs[1]->MarqueBoucle, 1);
  EXPECT_EQ(doc->Arcs[2]->MarqueBoucle, 1);
}

TEST_F(ControlesTest, SansObjetNiDocumentAdapteRienNestTeste) {
  Creer(0, 2);  // zones document: arcs but no centroid
  AjouterArc({{0, 0}, {10, 10}}, 20, 2);
  AjouterArc({{0, 10}, {10, 0}}, 20, 2);
  doc->Arcs[1]->MarqueIntersection = 1;
  test::Boites().Effacer();
  EXPECT_EQ(doc->TesterSimplicite(), 1);
  EXPECT_EQ(doc->TesterExtraSimplicite(), 1);
  EXPECT_TRUE(test::Boites().Boites().empty());
  EXPECT_EQ(Marques(), (std::vector<int>{0, 1}));

  doc = std::make_unique<CDocumentVecteur>();
  Creer(2, 2);  // points document
  AjouterPoint(1, 1);
  EXPECT_EQ(doc->TesterSimplicite(), 0);
  EXPECT_EQ(doc->TesterExtraSimplicite(), 0);
  EXPECT_EQ(doc->TesterFermetureZones(), 0);
  EXPECT_TRUE(test::Boites().Boites().empty());
}

// A jittered lattice of lines with injected crossings, shared nodes,
// T-junctions, collinear overlaps and spikes, some slots left empty.
void RemplirAleatoire(CDocumentVecteur& d, unsigned graine, int n, int longueurMax = 7) {
  std::mt19937 gen(graine);
  std::uniform_int_distribution<int> grille(0, 40);
  std::uniform_int_distribution<int> longueur(2, longueurMax);
  std::uniform_int_distribution<int> pas(-3, 3);
  for (int i = 0; i < n; ++i) {
    const int m = longueur(gen);
    auto* arc = new CArc(m);
    double x = grille(gen), y = grille(gen);
    for (int k = 0; k < m; ++k) {
      arc->ModifierSommet(k, P{x, y});
      x += pas(gen);
      y += pas(gen);
    }
    arc->NombreSommets = m;
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
    d.EcrireCleValeur(d.NombreObjets++, "", 0.0);
  }
  for (int i = 3; i < d.NombreArcs; i += 17) {
    delete d.Arcs[i];
    d.Arcs[i] = nullptr;
  }
}

TEST_F(ControlesTest, IntersectionIndexeeEgaleBoucleDesPaires) {
  // Short arcs, and long ones whose pairs are compared through their common box.
  for (auto [graine, arcs, longueur] : {std::tuple{1u, 300, 7}, {2u, 300, 7}, {3u, 300, 7}, {4u, 300, 7},
                                         {5u, 60, 200}, {6u, 60, 200}}) {
    SCOPED_TRACE(graine);
    doc = std::make_unique<CDocumentVecteur>();
    IndexDocument.Invalider();
    Creer(1, 2);
    RemplirAleatoire(*doc, graine, arcs, longueur);
    std::vector<int> attendues;
    const int compte = IntersectionsLitterales(*doc, attendues);
    ASSERT_GT(compte, 0);
    ASSERT_LT(compte, arcs - 1);
    int resultat = -1;
    EXPECT_EQ(AvecMessage([&] { return doc->TesterExtraSimplicite(); }, resultat),
              "Extra-simplicidad : " + std::to_string(compte) + " arcs with errors.");
    EXPECT_EQ(Marques(), attendues);
  }
}

TEST_F(ControlesTest, FermetureDUneZone) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 27;
  AjouterArc({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 20, 2);  // 20: one ring closed on itself
  AjouterArc({{20, 0}, {30, 0}, {30, 10}}, 21, 2);         // 21: two arcs sharing both ends
  AjouterArc({{20, 0}, {20, 10}, {30, 10}}, 2, 21);
  AjouterArc({{40, 0}, {50, 0}, {50, 10}}, 22, 2);         // 22: a gap of 1e-9
  AjouterArc({{40, 0}, {40, 10}, {50, 10 + 1e-9}}, 22, 2);
  AjouterArc({{60, 0}, {70, 0}}, 23, 23);                  // 23: both sides count once
  AjouterArc({{70, 0}, {60, 0}}, 23, 2);
  AjouterArc({{0, 0}, {1, 1}}, 26, 2);                     // 26: the highest in use, open
  const struct {
    int zone, fermee;
  } cas[] = {{19, 0}, {20, 1}, {21, 1}, {22, 0}, {23, 1}, {24, 1}, {26, 0}, {27, 0}, {-1, 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.zone);
    EXPECT_EQ(doc->TesterFermetureZone(c.zone), c.fermee);
    EXPECT_EQ(FermetureLitterale(*doc, c.zone), c.fermee);
  }
}

TEST_F(ControlesTest, FermetureDesZonesSArreteALaPremiereOuverte) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 23;
  AjouterArc({{0, 0}, {10, 0}, {0, 0}}, 20, 2);
  AjouterArc({{0, 0}, {10, 5}}, 21, 2);
  AjouterArc({{20, 0}, {30, 0}, {20, 0}}, 22, 2);
  AjouterZone(20, 1, 1);
  AjouterZone(21, 1, 1);
  AjouterZone(22, 1, 1);
  static std::vector<std::string> etats;
  etats.clear();
  LiensVue.AfficherEtat = [](const char* t) { etats.emplace_back(t); };
  EXPECT_EQ(doc->TesterFermetureZones(), 0);
  EXPECT_EQ(etats, (std::vector<std::string>{"zone 1/3.", "zone 2/3."}));
  EXPECT_EQ(doc->CompterObjetsZoneOuverte(), 1);
  doc->Arcs[1]->Sommets[1] = P{0, 0};
  EXPECT_EQ(doc->TesterFermetureZones(), 1);
  EXPECT_EQ(doc->CompterObjetsZoneOuverte(), 0);
}

TEST_F(ControlesTest, FermetureEgaleLaListeDesBouts) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> coord(0, 4), zone(18, 40), tirage(0, 29);
  Creer(0, 2);
  doc->ProchainNumeroZone = 36;
  // Most arcs come back the other way, so that some zones close.
  for (int i = 0; i < 400; ++i) {
    const int g = zone(gen), d = zone(gen);
    const P a{double(coord(gen)), double(coord(gen))}, b{double(coord(gen)), double(coord(gen))};
    AjouterArc({a, {2.5, 2.5}, b}, g, d);
    if (tirage(gen) != 0) AjouterArc({b, {1.5, 2.5}, a}, d, g);
  }
  for (int z = 0; z < 36; ++z) AjouterZone(z + 5, 0, 0);
  int ouverts = 0;
  for (int z = 0; z < 36; ++z) {
    SCOPED_TRACE(z + 5);
    EXPECT_EQ(doc->TesterFermetureZone(z + 5), FermetureLitterale(*doc, z + 5));
    ouverts += FermetureLitterale(*doc, z + 5) ? 0 : 1;
  }
  EXPECT_EQ(doc->CompterObjetsZoneOuverte(), ouverts);
  EXPECT_GT(ouverts, 15);  // numbers outside 20..35 and odd ends
  EXPECT_LT(ouverts, 36);
}

TEST_F(ControlesTest, CentroideDansSaZone) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 23;
  AjouterArc({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 20, 2);
  // 21: a diamond whose left vertex is at the centroid's height.
  AjouterArc({{20, 0}, {25, 5}, {20, 10}, {15, 5}, {20, 0}}, 21, 2);
  AjouterZone(20, 5, 5);    // inside
  AjouterZone(20, -1, 5);   // left of the square
  AjouterZone(21, 20, 5);   // inside, at the height of two vertices
  AjouterZone(22, 0, 0);    // a zone with no arc
  static std::vector<std::string> etats;
  etats.clear();
  LiensVue.AfficherEtat = [](const char* t) { etats.emplace_back(t); };
  EXPECT_EQ(doc->TesterCentroides(), 2);
  EXPECT_EQ(etats.back(), "zone 4/4.");
  const std::vector<int> marques(doc->MarquesCentroidesDoubles, doc->MarquesCentroidesDoubles + 4);
  EXPECT_EQ(marques, (std::vector<int>{0, 1, 0, 1}));
}

// The plain centroid check: for each object, every arc with its zone on
// either side, and the ray from the centroid towards smaller x.
int CentroidesLitteraux(const CDocumentVecteur& d, std::vector<int>& marques) {
  int erreurs = 0;
  marques.clear();
  for (int i = 0; i < d.NombreObjets; ++i) {
    const int z = d.NumerosZones[i];
    const double x = d.Coordonnees[2 * i], y = d.Coordonnees[2 * i + 1];
    int croisements = 0;
    if (z >= 20 && z < d.ProchainNumeroZone)
      for (int a = 0; a < d.NombreArcs; ++a) {
        const CArc* arc = d.Arcs[a];
        if (!arc || (arc->ZoneGauche != z && arc->ZoneDroite != z)) continue;
        for (int k = 1; k < arc->NombreSommets; ++k) {
          const P p = arc->Sommets[k - 1], q = arc->Sommets[k];
          if (!(std::min(p.y, q.y) <= y && y < std::max(p.y, q.y))) continue;
          if (std::max(p.x, q.x) < x) {
            ++croisements;
          } else if (std::min(p.x, q.x) < x) {
            const P g = p.x < q.x ? p : q, h = p.x < q.x ? q : p;
            if (x > g.x + (y - g.y) * (h.x - g.x) / (h.y - g.y)) ++croisements;
          }
        }
      }
    marques.push_back(croisements % 2 == 1 ? 0 : 1);
    erreurs += marques.back();
  }
  return erreurs;
}

// Zones bounded by random arcs on a small lattice (rays through vertices,
// along horizontal segments, arcs with one zone on both sides, empty slots)
// and centroids on and between lattice points, several per zone, some of
// zone numbers outside the range in use.
TEST_F(ControlesTest, CentroidesCommeLaBoucleDesZones) {
  for (unsigned graine : {61u, 62u, 63u}) {
    SCOPED_TRACE(graine);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, 2);
    doc->ProchainNumeroZone = 32;
    std::mt19937 gen(graine);
    std::uniform_int_distribution<int> grille(0, 12), pas(-3, 3), longueur(2, 8), zone(18, 33);
    for (int i = 0; i < 300; ++i) {
      std::vector<P> s;
      double x = grille(gen), y = grille(gen);
      const int m = longueur(gen);
      for (int k = 0; k < m; ++k, x += pas(gen), y += gen() % 3 ? pas(gen) : 0) s.push_back({x, y});
      if (gen() % 3 == 0) s.push_back(s.front());
      const int g = zone(gen), dr = gen() % 5 == 0 ? g : zone(gen);
      AjouterArc(s, g, dr);
    }
    for (int i = 5; i < doc->NombreArcs; i += 23) {
      delete doc->Arcs[i];
      doc->Arcs[i] = nullptr;
    }
    for (int i = 0; i < 200; ++i)
      AjouterZone(zone(gen), grille(gen) + (gen() % 2 ? 0.5 : 0.0), grille(gen) + (gen() % 2 ? 0.5 : 0.0));
    std::vector<int> attendues;
    const int attendu = CentroidesLitteraux(*doc, attendues);
    EXPECT_EQ(doc->TesterCentroides(), attendu);
    EXPECT_EQ(std::vector<int>(doc->MarquesCentroidesDoubles, doc->MarquesCentroidesDoubles + doc->NombreObjets),
              attendues);
    EXPECT_GT(attendu, 20);
    EXPECT_LT(attendu, 180);
  }
}

TEST_F(ControlesTest, PositionsDoublees) {
  Creer(2, 2);  // points
  AjouterPoint(10, 10);
  AjouterPoint(10, 10);
  AjouterPoint(20, 20);
  EXPECT_EQ(doc->TesterCentroidesDoubles(), 1);
  EXPECT_EQ(std::vector<int>(doc->MarquesCentroidesDoubles, doc->MarquesCentroidesDoubles + 3),
            (std::vector<int>{1, 1, 0}));
  AjouterPoint(10, 10);
  AjouterPoint(-0.0, 5);
  AjouterPoint(0.0, 5);
  EXPECT_EQ(doc->TesterCentroidesDoubles(), 4);  // three at one place make 3 pairs
  EXPECT_EQ(std::vector<int>(doc->MarquesCentroidesDoubles, doc->MarquesCentroidesDoubles + 6),
            (std::vector<int>{1, 1, 0, 1, 1, 1}));

  doc = std::make_unique<CDocumentVecteur>();
  Creer(1, 2);  // lines: not checked
  AjouterLigne({{0, 0}, {1, 1}});
  EXPECT_EQ(doc->TesterCentroidesDoubles(), 0);
}

}  // namespace
