// The editing engine's operations that the document and its files rely on:
// selection lists, the undo journal's restoring, keys and values, extent.
#include "tests/document/Commun.h"

#include <cstring>

namespace {

class DocumentEditionTest : public testdoc::TestDocument {};

TEST_F(DocumentEditionTest, SelectionDObjets) {
  Creer(2, 2);
  for (int i = 0; i < 7000; ++i) AjouterPoint(i, 100);
  doc->SelectionnerObjet(5, 1);
  doc->SelectionnerObjet(5, 1);  // listed twice
  EXPECT_EQ(doc->SelectionObjets.Nombre, 2);
  doc->SelectionnerObjet(7, 1);
  doc->SelectionnerObjet(5, 2);  // removes the first entry only
  EXPECT_EQ(doc->SelectionObjets.Nombre, 2);
  EXPECT_EQ(doc->SelectionObjets.Elements[0], 5);
  EXPECT_EQ(doc->SelectionObjets.Courant, 7);
  doc->SelectionnerObjet(3, 0);
  for (int i = 0; i < 6000; ++i) doc->SelectionnerObjet(i, 1);
  EXPECT_EQ(doc->SelectionObjets.Nombre, 6000);
  EXPECT_EQ(doc->SelectionObjets.Courant, -1);  // the 6001st is refused
  doc->SelectionnerObjet(-1, 1);
  EXPECT_EQ(doc->SelectionObjets.Nombre, 0);
}

TEST_F(DocumentEditionTest, SelectionDArcsEtLignes) {
  Creer(1, 2);
  for (int i = 0; i < 3; ++i) AjouterLigne({{0, 0}, {1.0 + i, 1}});
  doc->SelectionnerArc(0, 0);
  doc->SelectionnerArc(1, 1);
  doc->SelectionnerArc(2, 1);
  doc->Arcs[1]->SommetSelectionne = 1;
  doc->SelectionnerArc(0, 1);  // already listed: current, not moved
  EXPECT_EQ(doc->SelectionArcs.Courant, 0);
  EXPECT_EQ(doc->SelectionArcs.Elements[2], 2);
  EXPECT_EQ(doc->Arcs[1]->SommetSelectionne, -1);
  doc->SelectionnerArc(0, 2);  // removing the current: the last entry becomes current
  EXPECT_EQ(doc->SelectionArcs.Courant, 2);
  EXPECT_EQ(doc->SelectionArcs.Nombre, 2);
  // In a lines document the objects follow with the same modes, and the
  // object list keeps duplicates: 0, 1, 2, 0 less the first 0.
  EXPECT_EQ(doc->SelectionObjets.Nombre, 3);
  EXPECT_EQ(doc->SelectionObjets.Elements[2], 0);
  doc->Arcs[2]->SommetSelectionne = 0;
  doc->ViderSelectionArcs();
  EXPECT_EQ(doc->SelectionArcs.Nombre, 0);
  EXPECT_EQ(doc->Arcs[2]->SommetSelectionne, -1);
}

TEST_F(DocumentEditionTest, ClesEtValeurs) {
  Creer(2, 3, 4);
  AjouterPoint(1, 2, "abcd", 1.5);  // exactly the key width: read back whole
  AjouterPoint(3, 4, "xy", 2.5);
  char cle[101];
  double v;
  EXPECT_EQ(doc->LireCleValeur(0, cle, v), 1);
  EXPECT_STREQ(cle, "abcd");
  EXPECT_EQ(std::string(doc->Cles + 4, 4), std::string("xy\0\0", 4));  // NUL padding
  doc->Modifie = doc->ARedessiner = 0;
  doc->EcrireCleValeur(1, "toolong", 9);
  EXPECT_EQ(doc->Modifie, 1);
  EXPECT_EQ(doc->ARedessiner, 1);
  doc->LireCleValeur(1, cle, v);
  EXPECT_STREQ(cle, "tool");
  EXPECT_EQ(v, 9);
  double x, y;
  doc->LireCoordonnees(1, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(doc->LireNumeroZone(5), -1);
}

TEST_F(DocumentEditionTest, RestaurationDUnArcSupprimeAuPlein) {
  Creer(0, 2);
  doc->Annulation.Copies[0]->NombreSommets = 0;
  doc->NombreArcs = CDocumentVecteur::MaxArcs;  // a full table: nothing is added past it
  doc->RestaurerArcSupprime(0);
  EXPECT_EQ(doc->NombreArcs, CDocumentVecteur::MaxArcs);
  doc->NombreArcs = 0;
  doc->RestaurerArcSupprime(0);
  EXPECT_EQ(doc->NombreArcs, 1);
  doc->RestaurerArcSupprime(100);
  EXPECT_EQ(doc->NombreArcs, 1);
}

TEST_F(DocumentEditionTest, EtenduePointsEtProjetee) {
  Creer(2, 2);
  double xmin = 7, ymin = 7, xmax = 7, ymax = 7;
  EXPECT_EQ(doc->CalculerEtendueFenetre(xmin, ymin, xmax, ymax), 0);
  EXPECT_EQ(xmin, 7);  // left as it was
  AjouterPoint(-100, 200);
  AjouterPoint(50, 100);
  ASSERT_EQ(doc->CalculerEtendueFenetre(xmin, ymin, xmax, ymax), 1);
  EXPECT_EQ(xmin, 10700);
  EXPECT_EQ(xmax, 10850);
  EXPECT_EQ(ymin, 10600);
  EXPECT_EQ(ymax, 10700);
  ASSERT_EQ(doc->CalculerEtendueProjetee(xmin, ymin, xmax, ymax), 1);
  EXPECT_EQ(xmin, -100 * 1852.0);
  EXPECT_EQ(ymax, 5300 * 1852.0);
  EXPECT_EQ(doc->CompterSommets(), 2);
}

}  // namespace
