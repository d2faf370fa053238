// Whole-document selections, selection by value and rectangle, picking,
// point marks, and the undo journal's writers and replay.
#include "tests/editing/Moteur.h"

#include <cmath>

namespace {

// Each test makes its own document with Creer and fills it through the fixture helpers.
class SelectionTest : public testmoteur::TestMoteur {};

// Select-all stops at 6000 entries even with 7000 arcs: it keeps indices 0 to 5999 in order and
// leaves the last listed arc current.
TEST_F(SelectionTest, TousLesArcsSArretentA6000) {
  Creer(0, 2);
  for (int i = 0; i < 7000; ++i) AjouterArc({{0.0 + i, 0}, {1.0 + i, 0}});
  doc->SelectionnerTousArcs();
  EXPECT_EQ(doc->SelectionArcs.Nombre, 6000);
  EXPECT_EQ(doc->SelectionArcs.Elements[5999], 5999);
  EXPECT_EQ(doc->SelectionArcs.Courant, 5999);
}

TEST_F(SelectionTest, ArcsExterieursEtParValeurAuDelaDe6000) {
  Creer(0, 3);
  for (int i = 0; i < 6500; ++i) AjouterArc({{0.0 + i, 0}, {1.0 + i, 0}}, 20, 21);
  doc->Arcs[6000]->ZoneDroite = 2;   // an outer arc beyond index 6000
  doc->Arcs[10]->ZoneDroite = 18;
  doc->Arcs[11]->ZoneGauche = 0;     // excluded: no zone on its left
  doc->Arcs[11]->ZoneDroite = 2;
  // Arc 10 (zone 18 on its right) and arc 6000 (zone 2 on its right) are picked. Arc 11 also has
  // zone 2 on its right but no zone on its left, so it is left out. Arc 6000 being current shows
  // the scan goes past index 6000.
  doc->SelectionnerArcsExterieurs();
  ASSERT_EQ(doc->SelectionArcs.Nombre, 2);
  EXPECT_EQ(doc->SelectionArcs.Elements[0], 10);
  EXPECT_EQ(doc->SelectionArcs.Courant, 6000);
  // By value in a key-and-value document: values only.
  for (int i = 0; i < 6500; ++i) AjouterZone(20 + i, i, 0, i == 3 ? "x" : "y", i == 3 || i == 6200 ? 7.5 : 1.0);
  // Object 3 has key "x" yet is picked, since only the value 7.5 is compared; object 6200, past
  // 6000, is found and becomes current.
  doc->SelectionnerParValeur("y", 7.5);
  ASSERT_EQ(doc->SelectionObjets.Nombre, 2);
  EXPECT_EQ(doc->SelectionObjets.Elements[0], 3);
  EXPECT_EQ(doc->SelectionObjets.Courant, 6200);
}

TEST_F(SelectionTest, ParCleArcsDeZoneRectangleEtPicking) {
  Creer(0, 1);
  AjouterArc({{0, 0}, {2, 0}}, 20, 2);
  AjouterArc({{2, 0}, {2, 2}}, 20, 21);
  AjouterArc({{5, 5}, {6, 6}}, 22, 2);
  AjouterZone(20, 1, 1, "a");
  AjouterZone(21, 3, 1, "b");
  AjouterZone(22, 5, 5, "a");
  // In this Creer(0, 1) document the key "a" decides, picking objects 0 and 2 whatever their
  // values.
  doc->SelectionnerParValeur("a", 0.0);
  EXPECT_EQ(doc->SelectionObjets.Nombre, 2);
  // Object 1 is zone 21, which only arc 1 borders. Second argument 0 starts a new list; 1 then
  // adds the arcs of zone 20 without listing arc 1 twice, and arc 0, the last one added, becomes
  // current.
  doc->SelectionnerArcsDeZone(1, 0);
  ASSERT_EQ(doc->SelectionArcs.Nombre, 1);
  EXPECT_EQ(doc->SelectionArcs.Elements[0], 1);
  doc->SelectionnerArcsDeZone(0, 1);  // adds arc 0; arc 1 already listed
  EXPECT_EQ(doc->SelectionArcs.Nombre, 2);
  EXPECT_EQ(doc->SelectionArcs.Courant, 0);
  // Pixels are whole arc-minutes (x) here: the object at x = 1 lies on the
  // rectangle's border and is left out.
  int px, py;
  GeoVersEcran(3, 1, px, py);
  // The rectangle runs from pixel x 1 to 6 and one pixel above and below object 1 at (3, 1), so
  // object 2 at (5, 5) lies outside it.
  EXPECT_EQ(doc->SelectionnerObjetsRectangle(1, py - 1, 6, py + 1), 1);
  EXPECT_EQ(doc->SelectionObjets.Elements[0], 1);
  double d;
  // Distances come back in document units: (4.9, 5.2) lies hypot(0.1, 0.2) from object 2 at (5,
  // 5), and (2.1, 1.0) lies 0.1 from arc 1, the segment on x = 2.
  EXPECT_EQ(doc->ChercherObjetProche(4.9, 5.2, d), 2);
  EXPECT_NEAR(d, std::hypot(0.1, 0.2), 1e-12);
  EXPECT_EQ(doc->ChercherArcProche(2.1, 1.0, d), 1);
  EXPECT_NEAR(d, 0.1, 1e-12);
  doc->Reinitialiser();
  Creer(2, 2);
  AjouterPoint(1, 1);
  // A points document has no arcs, so the search finds none and returns -1.
  EXPECT_EQ(doc->ChercherArcProche(1, 1, d), -1);
  EXPECT_FALSE(doc->TesterMarquePoint(0));
  doc->Modifie = 0;
  // Flipping a mark also marks the document modified; index 1, past the only point, reads as
  // unmarked.
  doc->InverserMarquePoint(0);
  EXPECT_TRUE(doc->TesterMarquePoint(0));
  EXPECT_EQ(doc->Modifie, 1);
  EXPECT_FALSE(doc->TesterMarquePoint(1));
}

class JournalTest : public testmoteur::TestMoteur {};

// Mode 1 of EnregistrerArc saves the arc's vertices; replaying writes them back into the same arc
// object and empties the first journal slot.
TEST_F(JournalTest, AnnulerRemetLArcModifieEtLArcSupprime) {
  Creer(1, 3);
  AjouterLigne({{0, 0}, {1, 0}}, "a", 4.0);
  AjouterLigne({{0, 1}, {1, 1}}, "b", 5.0);
  CArc* arc = doc->Arcs[0];
  ASSERT_EQ(doc->EnregistrerArc(0, arc, 1), 1);
  arc->EcrireSommet(1, 9, 9);
  doc->RejouerJournal();
  EXPECT_EQ(arc->Sommets[1].x, 1.0);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
  // A deleted line comes back last, with value 0 and an empty key.
  ASSERT_EQ(doc->EnregistrerArc(0, doc->Arcs[0], 2), 1);
  // Mode 2 lets a deleted arc come back; deleting arc 0 also removes its object, leaving one.
  doc->SupprimerArc(0);
  EXPECT_EQ(doc->NombreObjets, 1);
  doc->RejouerJournal();
  // The restored arc is appended at index 1, after the former arc 1, which moved down to index 0
  // and kept key "b".
  ASSERT_EQ(doc->NombreArcs, 2);
  EXPECT_EQ(doc->Arcs[1]->Sommets[1].x, 1.0);
  char cle[16];
  double v;
  doc->LireCleValeur(1, cle, v);
  EXPECT_STREQ(cle, "");
  EXPECT_EQ(v, 0.0);
  doc->LireCleValeur(0, cle, v);
  EXPECT_STREQ(cle, "b");
  // A second undo does nothing.
  doc->Modifie = 0;
  // The first replay emptied the journal, so this one changes neither the arcs nor Modifie.
  doc->RejouerJournal();
  EXPECT_EQ(doc->Modifie, 0);
  EXPECT_EQ(doc->NombreArcs, 2);
}

TEST_F(JournalTest, LigneAjouteeEtDocumentDePoints) {
  Creer(1, 2);
  Saisir({{0, 0}, {1, 1}});
  // Adding a line records a type 3 entry, which replay consumes and clears.
  ASSERT_EQ(doc->AjouterObjet(0, 0, "", 1.0), 0);
  EXPECT_EQ(doc->Annulation.Types[0], 3);
  doc->RejouerJournal();
  EXPECT_EQ(doc->NombreArcs, 1);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
  doc->Reinitialiser();
  Creer(2, 2);
  // A type 1 entry with no live arc in a points document is cleared without touching the document.
  doc->Annulation.Types[0] = 1;
  doc->Annulation.ArcsVivants[0] = nullptr;
  doc->RejouerJournal();
  EXPECT_EQ(doc->Annulation.Types[0], 0);
  EXPECT_EQ(doc->Modifie, 1);  // from the new header only
}

// EnregistrerArcEtNoeuds saves either the given arc and every arc with an end at node (5, 5), or
// none of them. With 99 followers that makes 100 entries and a return of 1; with 100 followers the
// journal stays empty and it returns 0. The arc from (7, 7) does not touch the node and adds no
// entry.
TEST_F(JournalTest, LesArcsQuiSuiventUnNoeudTousOuAucun) {
  Creer(0, 2);
  struct Cas {
    int suiveurs;
    int enregistre;
    int entrees;
  };
  for (const Cas c : {Cas{99, 1, 100}, Cas{100, 0, 0}}) {
    SCOPED_TRACE(c.suiveurs);
    doc->Reinitialiser();
    Creer(0, 2);
    CArc* traine = AjouterArc({{0, 0}, {5, 5}});
    for (int i = 0; i < c.suiveurs; ++i) AjouterArc({{5, 5}, {6.0 + i, 0}});
    AjouterArc({{7, 7}, {8, 8}});
    EXPECT_EQ(doc->EnregistrerArcEtNoeuds(traine, 5, 5), c.enregistre);
    int n = 0;
    while (n < JournalAnnulation::Capacite && doc->Annulation.Types[n] != 0) ++n;
    EXPECT_EQ(n, c.entrees);
    if (!c.enregistre) continue;
    // Undo after the node moved puts back every arc that followed it.
    doc->DeplacerNoeud(5, 5, 9, 9);
    EXPECT_EQ(doc->Arcs[50]->Sommets[0].x, 9.0);
    doc->RejouerJournal();
    for (int i = 0; i <= c.suiveurs; ++i) {
      const CArc* a = doc->Arcs[i];
      const CPointQuiral& p = i == 0 ? a->Sommets[1] : a->Sommets[0];
      EXPECT_EQ(p.x, 5.0) << i;
    }
  }
}

}  // namespace
