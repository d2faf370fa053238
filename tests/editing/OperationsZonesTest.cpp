// Zone operations: deleting and merging zones, bulk deletions of arcs and
// centroids, including and excluding the selected arcs, with the marks of
// the checks following their objects.
#include "tests/editing/Moteur.h"

namespace {

class OperationsZonesTest : public testmoteur::TestMoteur {
 protected:
  // Reads each arc's left and right zone in table order, so a test can compare the whole topology
  // in one expectation.
  std::vector<std::pair<int, int>> LireCotes() const {
    std::vector<std::pair<int, int>> c;
    for (int i = 0; i < doc->NombreArcs; ++i) c.push_back({doc->Arcs[i]->ZoneGauche, doc->Arcs[i]->ZoneDroite});
    return c;
  }
  // Adds one arc per pair, shifted by i along x, so no two arcs share a vertex. The arcs run from
  // (i,0) to (i+1,1).
  void Arcs(const std::vector<std::pair<int, int>>& cotes) {
    for (std::size_t i = 0; i < cotes.size(); ++i)
      AjouterArc({{0.0 + static_cast<double>(i), 0}, {1.0 + static_cast<double>(i), 1}}, cotes[i].first,
                 cotes[i].second);
  }
};

using Cotes = std::vector<std::pair<int, int>>;

TEST_F(OperationsZonesTest, ReunirDeuxZones) {
  Creer(0, 3);
  AjouterZone(25, 0, 0, "a", 1.0);
  AjouterZone(28, 5, 5, "x", 2.0);
  AjouterZone(31, 9, 9, "a", 3.0);
  // Zone 31 sits at object index 2. Its overlap mark must disappear with it, while the mark on
  // index 1 (zone 28) stays.
  doc->MarquesSuperposition[2] = 1;  // zone 31: goes away
  doc->MarquesCentroidesDoubles[1] = 1;
  Arcs({{25, 31}, {31, 2}, {25, 31}, {28, 31}, {0, 0}, {25, 2}, {31, 40}});
  doc->SelectionnerArc(5, 1);
  // Refusals change nothing.
  EXPECT_EQ(doc->ReunirDeuxZones(25, 99, 0, 0), 0);
  EXPECT_EQ(doc->ReunirDeuxZones(25, 28, 1, 0), 0);  // keys differ (values are not compared)
  EXPECT_EQ(doc->ReunirDeuxZones(25, 28, 0, 1), 0);  // no shared arc
  EXPECT_EQ(doc->ReunirDeuxZones(25, 25, 0, 0), 0);
  EXPECT_EQ(doc->NombreArcs, 7);
  // Both arcs {25,31} are removed. Each 31 becomes 25, and the pair is written smaller first, so
  // {28,31} gives {25,28}. Seven arcs leave five, and selected arc 5 moves down by two to index 3.
  ASSERT_EQ(doc->ReunirDeuxZones(25, 31, 1, 1), 1);
  EXPECT_EQ(LireCotes(), (Cotes{{25, 2}, {25, 28}, {0, 0}, {25, 2}, {25, 40}}));
  EXPECT_EQ(doc->NombreObjets, 2);
  EXPECT_EQ(doc->NumerosZones[1], 28);
  EXPECT_EQ(doc->MarquesCentroidesDoubles[1], 1);
  EXPECT_EQ(doc->MarquesSuperposition[1], 0);
  EXPECT_EQ(doc->SelectionArcs.Courant, 3);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
}

TEST_F(OperationsZonesTest, SupprimerUneZone) {
  const struct {
    int avecLibres;
    Cotes attendu;
  } cas[] = {
      {0, {{0, 0}, {30, 2}, {0, 0}, {20, 2}, {30, 40}}},
      {1, {{30, 2}, {0, 0}, {20, 2}, {30, 40}}},
  };
  // Without the flag, each side equal to 25 becomes 2, and an arc left with no zone becomes {0,0}.
  // With the flag, the first arc {25,2} is removed instead, while {25,18} still ends as {0,0}.
  for (const auto& c : cas) {
    Creer(0, 2);
    AjouterZone(25, 0, 0, "", 1.0);
    AjouterZone(30, 1, 1, "", 2.0);
    doc->MarquesSuperposition[1] = 1;
    Arcs({{25, 2}, {25, 30}, {25, 18}, {20, 25}, {30, 40}});
    ASSERT_EQ(doc->SupprimerObjet(0, c.avecLibres), 1);
    EXPECT_EQ(LireCotes(), c.attendu);
    EXPECT_EQ(doc->NombreObjets, 1);
    EXPECT_EQ(doc->NumerosZones[0], 30);
    EXPECT_EQ(doc->Valeurs[0], 2.0);
    EXPECT_EQ(doc->MarquesSuperposition[0], 1);
    // A fresh document is needed for each case.
    doc = std::make_unique<CDocumentVecteur>();
  }
}

TEST_F(OperationsZonesTest, SupprimerToutesLesZonesEtExclure) {
  Creer(0, 2);
  AjouterZone(25, 0, 0);
  Arcs({{25, 2}, {25, 30}});
  // Excluding every arc frees all of them but keeps the zone as an object.
  doc->ExclureTousArcs();
  EXPECT_EQ(LireCotes(), (Cotes{{0, 0}, {0, 0}}));
  EXPECT_EQ(doc->NombreObjets, 1);
  doc->SupprimerToutesZones();
  EXPECT_EQ(doc->NombreObjets, 0);
  EXPECT_EQ(doc->NumerosZones[0], 2);
  EXPECT_EQ(doc->NombreArcs, 2);
}

TEST_F(OperationsZonesTest, SupprimerArcsParChoix) {
  const Cotes depart{{25, 2}, {25, 30}, {0, 0}, {30, 31}, {30, 2}, {1, 5}};
  const struct {
    int choix, supprimes;
    Cotes reste;
    int selection;
  } cas[] = {
      {0, 6, {}, 0},
      {1, 2, {{25, 2}, {0, 0}, {30, 2}, {1, 5}}, 0},
      {2, 4, {{0, 0}, {30, 2}}, 2},
  };
  for (const auto& c : cas) {
    Creer(0, 2);
    Arcs(depart);
    // Arc 4 is selected first and arc 2 last, so arc 2 is the current one.
    doc->SelectionnerArc(4, 1);
    doc->SelectionnerArc(2, 1);
    // Choice 0 removes every arc. Choice 1 removes the two arcs {25,30} and {30,31}. Choice 2
    // keeps only the selected arcs: old 4 becomes 1 and stays first in the selection, and the
    // current arc, old 2, becomes 0.
    EXPECT_EQ(doc->SupprimerTousArcs(c.choix), c.supprimes);
    EXPECT_EQ(LireCotes(), c.reste);
    EXPECT_EQ(doc->SelectionArcs.Nombre, c.selection);
    if (c.selection) {
      EXPECT_EQ(doc->SelectionArcs.Elements[0], 1);
      EXPECT_EQ(doc->SelectionArcs.Courant, 0);
    }
    doc = std::make_unique<CDocumentVecteur>();
  }
  Creer(1, 2);
  // On a line document, created with first argument 1, the call is refused with -1.
  EXPECT_EQ(doc->SupprimerTousArcs(0), -1);
}

TEST_F(OperationsZonesTest, ArcsLibresEtCentroidesIsoles) {
  Creer(0, 2);
  AjouterZone(25, 0, 0, "", 1.0);
  AjouterZone(26, 0, 0, "", 2.0);
  AjouterZone(27, 0, 0, "", 3.0);
  doc->MarquesCentroidesDoubles[2] = 1;
  Arcs({{25, 2}, {0, 0}, {2, 18}, {27, 2}});
  // Both {0,0} and {2,18} count as free arcs.
  EXPECT_EQ(doc->SupprimerArcsLibres(), 2);
  EXPECT_EQ(LireCotes(), (Cotes{{25, 2}, {27, 2}}));
  // Zone 26 has no arc and is removed. Zone 27 moves to index 1 with its value and mark.
  EXPECT_EQ(doc->SupprimerCentroidesIsoles(), 1);
  EXPECT_EQ(doc->NombreObjets, 2);
  EXPECT_EQ(doc->Valeurs[1], 3.0);
  EXPECT_EQ(doc->MarquesCentroidesDoubles[1], 1);
  // Without arcs every zone is isolated.
  doc->SupprimerTousArcs(0);
  EXPECT_EQ(doc->SupprimerCentroidesIsoles(), 2);
  EXPECT_EQ(doc->NombreObjets, 0);
}

TEST_F(OperationsZonesTest, InclureEtExclureAvecAnnulation) {
  const struct {
    int zone;
    Cotes attendu;
    int laisses;
  } inclure[] = {
      {25, {{25, 40}, {25, 2}, {25, 2}, {30, 31}}, 1},
      {50, {{40, 50}, {50, 2}, {25, 50}, {30, 31}}, 1},
  };
  for (const auto& c : inclure) {
    Creer(0, 2);
    Arcs({{40, 2}, {0, 0}, {25, 2}, {30, 31}});
    for (int a = 0; a < 4; ++a) doc->SelectionnerArc(a, 1);
    // The outside side 2, or a free arc, takes the given zone, and pairs are reordered smaller
    // first. The arc {30,31} has no outside side and is the single one left unchanged.
    EXPECT_EQ(doc->InclureArcsSelectionnes(c.zone), c.laisses);
    EXPECT_EQ(LireCotes(), c.attendu);
    doc->RejouerJournal();
    EXPECT_EQ(LireCotes(), (Cotes{{40, 2}, {0, 0}, {25, 2}, {30, 31}}));
    doc = std::make_unique<CDocumentVecteur>();
  }
  Creer(0, 2);
  Arcs({{25, 30}, {25, 2}, {20, 25}, {30, 31}});
  for (int a = 0; a < 4; ++a) doc->SelectionnerArc(a, 1);
  // Mode 1 excludes zone 25 only. A side of 25 becomes 2, so {25,2} ends free.
  doc->ExclureArcsSelectionnes(1, 25);
  EXPECT_EQ(LireCotes(), (Cotes{{30, 2}, {0, 0}, {20, 2}, {30, 31}}));
  doc->RejouerJournal();
  // Mode 0 frees every selected arc whatever the zone argument.
  doc->ExclureArcsSelectionnes(0, -1);
  EXPECT_EQ(LireCotes(), (Cotes{{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
  doc->RejouerJournal();
  EXPECT_EQ(LireCotes(), (Cotes{{25, 30}, {25, 2}, {20, 25}, {30, 31}}));
}

TEST_F(OperationsZonesTest, SupprimerUneLigne) {
  Creer(1, 3);
  AjouterLigne({{0, 0}, {1, 1}}, "a", 1.0);
  AjouterLigne({{2, 0}, {3, 1}}, "b", 2.0);
  AjouterLigne({{4, 0}, {5, 1}}, "c", 3.0);
  ASSERT_EQ(doc->SupprimerObjet(1, 0), 1);
  EXPECT_EQ(doc->NombreArcs, 2);
  EXPECT_EQ(doc->NombreObjets, 2);
  char cle[64];
  double valeur;
  doc->LireCleValeur(1, cle, valeur);
  EXPECT_STREQ(cle, "c");
  EXPECT_EQ(doc->Arcs[1]->Sommets[0].x, 4.0);
}

}  // namespace
