// The digitising buffer, digitised arcs in a zones document and new points,
// lines and zones.
#include "editing/AjoutObjets.h"
#include "tests/editing/Moteur.h"

#include <cstring>

namespace {

class TamponSaisieTest : public testmoteur::TestMoteur {};

TEST_F(TamponSaisieTest, AvertissementAu980ePointEtRefusAuDela) {
  TamponSaisie& t = TamponSaisieObjet;
  for (int i = 0; i < 979; ++i) ASSERT_EQ(t.AjouterPoint(i, 1.0), 1);
  EXPECT_TRUE(test::Boites().Boites().empty());
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(t.AjouterPoint(979, 1.0), 1);  // stored all the same
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Vous pouvez encore saisir au maximum 20 points pour cet arc...");
  for (int i = 980; i < 1000; ++i) ASSERT_EQ(t.AjouterPoint(i, 1.0), 1);
  EXPECT_EQ(t.AjouterPoint(1000, 1.0), 0);
  EXPECT_EQ(t.NombrePoints, 1000);
  EXPECT_EQ(t.IndexPoint, 1000);
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(t.Points[979][0], 979.0);
}

TEST_F(TamponSaisieTest, FinDArcEtVidage) {
  TamponSaisie& t = TamponSaisieObjet;
  t.AjouterPoint(1, 2);
  t.AjouterPoint(3, 4);
  t.TerminerArc();
  EXPECT_EQ(t.PremierPoint[0], 1.0);
  EXPECT_EQ(t.DernierPoint[1], 4.0);
  EXPECT_EQ(t.NombrePoints, 0);
  // An empty buffer keeps what the last arc remembered.
  t.TerminerArc();
  EXPECT_EQ(t.PremierPointMemorise, 1);
  EXPECT_EQ(t.DernierPoint[0], 3.0);
  // A one-point arc is its own first and last point.
  t.AjouterPoint(7, 8);
  t.TerminerArc();
  EXPECT_EQ(t.PremierPoint[0], 7.0);
  EXPECT_EQ(t.DernierPoint[0], 7.0);
  // Emptying keeps the settings and the automatic join.
  t.EcartJonction = 9;
  t.JonctionAutomatique = 0;
  t.AjouterPoint(1, 1);
  t.Vider();
  EXPECT_EQ(t.NombrePoints, 0);
  EXPECT_EQ(t.PremierPointMemorise, 0);
  EXPECT_EQ(t.EcartJonction, 9);
  EXPECT_EQ(t.JonctionAutomatique, 0);
  EXPECT_EQ(t.DistanceMinimaleCarre, 16);
}

TEST_F(TamponSaisieTest, UneRemiseAZeroDuDocumentVideLeTampon) {
  Liens.OublierSaisie = OublierSaisieObjet;
  TamponSaisieObjet.AjouterPoint(1, 2);
  doc->Reinitialiser();
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 0);
}

class AjoutArcTest : public testmoteur::TestMoteur {
 protected:
  void SetUp() override {
    testmoteur::TestMoteur::SetUp();
    // One pixel is 18.52 m: the gap of 6 pixels is 0.06 arc-minute.
    Liens.MetresParPixel = [] { return 18.52; };
    Creer(0, 2);
  }
};

// Ends snapping onto an existing arc A from (0,0) to (3,0) with vertices at 1 and 2.
struct CasBout {
  const char* nom;
  std::vector<CPointQuiral> saisis;
  int arcsApres;
  std::vector<CPointQuiral> attendus;  // the new arc's vertices
};

TEST_F(AjoutArcTest, BoutsAccrochesEtArcsDivises) {
  const CasBout cas[] = {
      // Both ends on different segments of A: A ends up in three pieces.
      {"deux segments", {{0.5, 0.03}, {0.5, 1.0}, {2.5, 1.0}, {2.5, -0.02}}, 4,
       {{0.5, 0.0}, {0.5, 1.0}, {2.5, 1.0}, {2.5, 0.0}}},
      // Both ends at the same point of A: the second finds the new node.
      {"meme point", {{0.5, 0.03}, {0.5, 1.0}, {0.5, 0.03}}, 3, {{0.5, 0.0}, {0.5, 1.0}, {0.5, 0.0}}},
      // An end near A's end node snaps to it without splitting.
      {"noeud", {{3.02, 0.01}, {3.0, 1.0}}, 2, {{3.0, 0.0}, {3.0, 1.0}}},
      // Near both an interior vertex and, closer, a segment: the vertex wins.
      {"sommet avant segment", {{1.04, 0.001}, {1.0, 1.0}}, 3, {{1.0, 0.0}, {1.0, 1.0}}},
  };
  for (const CasBout& c : cas) {
    SCOPED_TRACE(c.nom);
    doc->Reinitialiser();
    Creer(0, 2);
    AjouterArc({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 20, 2);
    Saisir(c.saisis);
    const int u = doc->AjouterArcSaisi(0, 0);
    ASSERT_EQ(u, c.arcsApres - 1);
    EXPECT_EQ(doc->NombreArcs, c.arcsApres);
    EXPECT_EQ(Sommets(doc->Arcs[u]), c.attendus);
    EXPECT_EQ(doc->SelectionArcs.Courant, u);
    EXPECT_EQ(doc->Modifie, 1);
    // The pieces of A keep its zones and end where the new arc ends.
    for (int i = 1; i < u; ++i) EXPECT_EQ(doc->Arcs[i]->ZoneGauche, 20);
  }
}

TEST_F(AjoutArcTest, SansJonctionLesPointsRestentTelsQuels) {
  AjouterArc({{0, 0}, {3, 0}});
  TamponSaisieObjet.JonctionAutomatique = 0;
  Saisir({{0.5, 0.03}, {0.5, 1.0}});
  EXPECT_EQ(doc->AjouterArcSaisi(0, 0), 1);
  EXPECT_EQ(doc->NombreArcs, 2);
  EXPECT_EQ(Sommets(doc->Arcs[1]), (std::vector<CPointQuiral>{{0.5, 0.03}, {0.5, 1.0}}));
}

TEST_F(AjoutArcTest, Refus) {
  Saisir({{0, 0}});
  EXPECT_EQ(doc->AjouterArcSaisi(0, 0), -1);
  // Three free arc slots are needed: the ends may split two arcs.
  Saisir({{0, 0}, {1, 1}});
  doc->NombreArcs = CDocumentVecteur::MaxArcs - 2;
  EXPECT_EQ(doc->AjouterArcSaisi(0, 0), -1);
  doc->NombreArcs = CDocumentVecteur::MaxArcs - 3;
  EXPECT_EQ(doc->AjouterArcSaisi(0, 0), CDocumentVecteur::MaxArcs - 3);
  doc->NombreArcs = 0;
  delete doc->Arcs[CDocumentVecteur::MaxArcs - 3];
  doc->Arcs[CDocumentVecteur::MaxArcs - 3] = nullptr;
  doc->Reinitialiser();
  Creer(1, 2);
  Saisir({{0, 0}, {1, 1}});
  EXPECT_EQ(doc->AjouterArcSaisi(0, 0), -1);  // lines document
}

TEST_F(AjoutArcTest, UnCroisementPresDUnNoeudDeplaceCeNoeud) {
  Preferences.AutoIntersection = 1;
  AjouterArc({{1, -1}, {1.03, 0.02}});   // V: its end lies 0.03 from the crossing
  AjouterArc({{1.03, 0.02}, {2, 2}});    // shares that node
  Saisir({{0, 0}, {2, 0}});
  const int u = doc->AjouterArcSaisi(0, 0);
  ASSERT_EQ(u, 2);
  // The node moved onto the new arc for both arcs; nothing was split but U.
  EXPECT_EQ(doc->NombreArcs, 4);
  const CPointQuiral c = doc->Arcs[0]->Sommets[1];
  EXPECT_NEAR(c.x, 1.0 + 0.03 / 1.02, 1e-12);
  EXPECT_EQ(c.y, 0.0);
  EXPECT_TRUE(doc->Arcs[1]->Sommets[0] == c);
  EXPECT_TRUE(doc->Arcs[u]->Sommets[1] == c);
  EXPECT_TRUE(doc->Arcs[3]->Sommets[0] == c);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
}

// Every crossing becomes one node: no vertex repeated, no arc of no length.
void SansSommetRepete(const CDocumentVecteur& d) {
  for (int i = 0; i < d.NombreArcs; ++i) {
    const CArc& a = *d.Arcs[i];
    ASSERT_GE(a.NombreSommets, 2) << "arc " << i;
    for (int k = 1; k < a.NombreSommets; ++k)
      EXPECT_FALSE(a.Sommets[static_cast<std::size_t>(k)] == a.Sommets[static_cast<std::size_t>(k - 1)])
          << "arc " << i << " vertex " << k;
  }
}

TEST_F(AjoutArcTest, UnArcQuiEnCroiseUnAutreDeuxFois) {
  Preferences.AutoIntersection = 1;
  TamponSaisieObjet.JonctionAutomatique = 0;
  AjouterArc({{0, 0}, {4, 0}}, 20, 2);
  Saisir({{1, -1}, {1, 1}, {3, 1}, {3, -1}});
  ASSERT_EQ(doc->AjouterArcSaisi(0, 0), 1);
  // V in three pieces, U in three pieces, all meeting at (1,0) and (3,0).
  EXPECT_EQ(doc->NombreArcs, 6);
  SansSommetRepete(*doc);
  int noeuds1 = 0, noeuds3 = 0;
  for (int i = 0; i < doc->NombreArcs; ++i)
    for (const CPointQuiral& p : {doc->Arcs[i]->Sommets[0], doc->Arcs[i]->Sommets[static_cast<std::size_t>(doc->Arcs[i]->NombreSommets - 1)]}) {
      if (p == CPointQuiral(1, 0)) ++noeuds1;
      if (p == CPointQuiral(3, 0)) ++noeuds3;
    }
  EXPECT_EQ(noeuds1, 4);
  EXPECT_EQ(noeuds3, 4);
}

TEST_F(AjoutArcTest, UnCroisementSurUnSommetPartage) {
  Preferences.AutoIntersection = 1;
  TamponSaisieObjet.JonctionAutomatique = 0;
  AjouterArc({{0, 0}, {1, 0}, {2, 0}});
  Saisir({{1, -1}, {1, 0}, {1, 1}});  // through the vertex (1, 0) of V
  ASSERT_EQ(doc->AjouterArcSaisi(0, 0), 1);
  EXPECT_EQ(doc->NombreArcs, 4);
  SansSommetRepete(*doc);
}

class AjoutObjetTest : public testmoteur::TestMoteur {};

TEST_F(AjoutObjetTest, PointsCleAutomatiqueEtCompteur) {
  Creer(2, 3, 10);
  doc->PrefixeCle = "P";
  doc->SuffixeCle = "S";
  doc->CleNbChiffres = 3;
  doc->CleValeurInitiale = 12;
  doc->CleIncrement = 5;
  char cle[64];
  doc->CleAutomatique(cle, sizeof cle);
  EXPECT_STREQ(cle, "P012S");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(doc->AjouterObjet(i, 1, "k", 2.5), i);
  EXPECT_EQ(doc->CleValeurInitiale, 27);
  doc->CleNbChiffres = 0;
  doc->CleAutomatique(cle, sizeof cle);
  EXPECT_STREQ(cle, "PS");
  double v;
  doc->LireCleValeur(2, cle, v);
  EXPECT_STREQ(cle, "k");
  EXPECT_EQ(v, 2.5);
}

TEST_F(AjoutObjetTest, LignesBoutsAccrochesALaDerniereCorrespondance) {
  Creer(1, 2);
  // Pixels are whole arc-minutes here: line 0 ends and line 1 starts within
  // 6 pixels of the new line's start; the later arc wins.
  AjouterLigne({{0, 0}, {10, 0}});
  AjouterLigne({{12, 1}, {30, 30}});
  Saisir({{11, 2}, {20, 40}});
  EXPECT_EQ(doc->AjouterObjet(0, 0, "", 4.0), 2);
  EXPECT_EQ(Sommets(doc->Arcs[2]), (std::vector<CPointQuiral>{{12, 1}, {20, 40}}));
  EXPECT_EQ(doc->NombreObjets, 3);
  EXPECT_EQ(doc->Annulation.Types[0], 3);
  EXPECT_EQ(doc->Annulation.Types[1], 0);
  Saisir({{11, 2}});
  EXPECT_EQ(doc->AjouterObjet(0, 0, "", 4.0), -1);
  EXPECT_EQ(doc->NombreArcs, 3);
}

TEST_F(AjoutObjetTest, ZonesDesArcsSelectionnes) {
  CDocumentVecteur& d = DocumentCourant;
  ASSERT_EQ(d.CreerEntete("z", 1, "moi", 0, 2, 10), 1);
  auto arc = [&](std::vector<CPointQuiral> s, int g, int dr) {
    auto* a = new CArc(static_cast<int>(s.size()));
    for (std::size_t k = 0; k < s.size(); ++k) a->Sommets[k] = s[k];
    a->NombreSommets = static_cast<int>(s.size());
    a->ZoneGauche = g;
    a->ZoneDroite = dr;
    a->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = a;
  };
  arc({{0, 0}, {2, 0}, {2, 2}}, 25, 2);
  arc({{2, 2}, {0, 2}, {0, 0}}, 0, 0);
  arc({{5, 5}, {6, 6}}, 0, 0);
  // Nothing selected, then an open arc: messages, nothing made.
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(AjouterZoneArcsSelectionnes("", 1.0, nullptr), -1);
  d.SelectionnerArc(2, 0);
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(AjouterZoneArcsSelectionnes("", 1.0, nullptr), -1);
  EXPECT_EQ(test::Boites().Boites().back().texte, "Zone non fermée !\n(Avez-vous bien sélectionné tous les arcs ?)");
  // Two arcs closing a ring make zone 20 at the centre of their windows.
  d.SelectionnerArc(0, 0);
  d.SelectionnerArc(1, 1);
  EXPECT_EQ(d.TesterFermetureArcsSelectionnes(nullptr), 1);
  EXPECT_EQ(AjouterZoneArcsSelectionnes("", 1.0, nullptr), 20);
  EXPECT_EQ(d.Arcs[0]->ZoneDroite, 20);  // had a zone on its left
  EXPECT_EQ(d.Arcs[1]->ZoneGauche, 20);  // had none
  EXPECT_EQ(d.Arcs[1]->ZoneDroite, 2);
  double x, y;
  d.LireCoordonnees(0, x, y);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  EXPECT_EQ(d.SelectionArcs.Nombre, 0);
  EXPECT_EQ(testdoc::Traces().modeOutil, 2);
  EXPECT_EQ(d.ProchainNumeroZone, 21);
  d.Reinitialiser();
}

// A zone of arcs wider than half a turn (a band around the world) is centred
// on where its arcs lie, not on the whole turn their windows stand for.
TEST_F(AjoutObjetTest, ZoneDArcsQuiFontLeTour) {
  CDocumentVecteur& d = DocumentCourant;
  ASSERT_EQ(d.CreerEntete("z", 1, "moi", 0, 2, 10), 1);
  for (const std::vector<CPointQuiral>& s : {std::vector<CPointQuiral>{{-6000, 0}, {6000, 0}, {6000, 100}},
                                             std::vector<CPointQuiral>{{6000, 100}, {-6000, 100}, {-6000, 0}}}) {
    auto* a = new CArc(3);
    for (int k = 0; k < 3; ++k) a->Sommets[k] = s[k];
    a->NombreSommets = 3;
    a->ZoneGauche = a->ZoneDroite = 0;
    a->CalculerFenetre();
    ASSERT_TRUE(a->FenetreFaitLeTour());
    d.Arcs[d.NombreArcs++] = a;
  }
  d.SelectionnerArc(0, 0);
  d.SelectionnerArc(1, 1);
  EXPECT_EQ(AjouterZoneArcsSelectionnes("", 1.0, nullptr), 20);
  double x, y;
  d.LireCoordonnees(0, x, y);
  EXPECT_DOUBLE_EQ(x, 0.0);
  EXPECT_DOUBLE_EQ(y, 50.0);
  d.Reinitialiser();
}

}  // namespace
