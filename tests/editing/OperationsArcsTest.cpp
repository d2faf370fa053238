// Operations on one or two arcs, moves and copies of the selection, and
// what Edit > Undo puts back after each.
#include "tests/editing/Moteur.h"

namespace {

class OperationsArcsTest : public testmoteur::TestMoteur {
 protected:
  // An arc of n vertices along y = 0 (one pixel, one arc-minute apart here).
  CArc* Droite(int n, double y = 0.0) {
    // Vertices one unit apart from (100, 100 + y), added as an arc with left zone 20 and right
    // side 2.
    std::vector<CPointQuiral> p;
    for (int i = 0; i < n; ++i) p.push_back({100.0 + i, 100.0 + y});
    return AjouterArc(p, 20, 2);
  }
};

TEST_F(OperationsArcsTest, FermerSelonLeNombreDeSommets) {
  Creer(0, 2);
  // Closing appends a copy of the first vertex. With 2 vertices the arc is refused. With 3 and 998
  // it closes to 4 and 999. With 999 it is refused.
  const struct { int n, attendu; } cas[] = {{2, 0}, {3, 1}, {998, 1}, {999, 0}};
  for (const auto& c : cas) {
    // The journal is emptied for each case, so the undo reverts only this close.
    doc->ViderJournal();
    CArc* arc = Droite(c.n);
    const int a = doc->NombreArcs - 1;
    EXPECT_EQ(doc->FermerArc(a), c.attendu) << c.n;
    EXPECT_EQ(arc->NombreSommets, c.n + c.attendu);
    if (!c.attendu) continue;
    EXPECT_TRUE(arc->Sommets[static_cast<std::size_t>(c.n)] == arc->Sommets[0]);
    doc->RejouerJournal();
    EXPECT_EQ(arc->NombreSommets, c.n);
  }
}

TEST_F(OperationsArcsTest, FusionnerLimiteEtOrdreDesCas) {
  Creer(0, 2);
  // B shares one vertex with A, so 600 + 400 gives a merged arc of 999 vertices and is accepted,
  // while 600 + 401 would give 1000 and is refused.
  const struct { int na, nb, attendu; } tailles[] = {{600, 401, 0}, {600, 400, 1}};
  for (const auto& c : tailles) {
    doc->NombreArcs = 0;
    std::vector<CPointQuiral> a, b;
    for (int i = 0; i < c.na; ++i) a.push_back({static_cast<double>(i), 0});
    // B starts on A's last vertex (na-1, 0) and then runs along y = 1.
    for (int i = 0; i < c.nb; ++i) b.push_back({static_cast<double>(c.na - 1 + i), 1.0 * (i > 0)});
    AjouterArc(a);
    AjouterArc(b);
    EXPECT_EQ(doc->FusionnerDeuxArcs(0, 1), c.attendu);
    EXPECT_EQ(doc->NombreArcs, 2 - c.attendu);
    if (c.attendu) {
      EXPECT_EQ(doc->Arcs[0]->NombreSommets, 999);
    }
    // The arcs are deleted directly and the count reset, so each case starts from an empty table.
    for (int i = 0; i < doc->NombreArcs; ++i) delete doc->Arcs[i], doc->Arcs[i] = nullptr;
  }
  doc->NombreArcs = 0;
  // A shares both ends with B: last of A = first of B wins.
  AjouterArc({{0, 0}, {5, 0}});
  AjouterArc({{5, 0}, {3, 3}, {0, 0}});
  // Both (0,0) and (5,0) are shared; joining the end of A to the start of B is chosen, which gives
  // a closed ring.
  ASSERT_EQ(doc->FusionnerDeuxArcs(0, 1), 1);
  EXPECT_EQ(Sommets(doc->Arcs[0]), (std::vector<CPointQuiral>{{0, 0}, {5, 0}, {3, 3}, {0, 0}}));
  // The other three orders.
  const struct { std::vector<CPointQuiral> b, attendu; } ordres[] = {
      {{{9, 9}, {5, 0}}, {{0, 0}, {5, 0}, {9, 9}}},
      {{{0, 0}, {9, 9}}, {{9, 9}, {0, 0}, {5, 0}}},
      {{{9, 9}, {0, 0}}, {{9, 9}, {0, 0}, {5, 0}}},
  };
  // With A from (0,0) to (5,0): a B that ends at A's end is appended reversed. A B that starts at
  // A's start is reversed and put before A. A B that ends at A's start is put before A as it is.
  for (const auto& o : ordres) {
    for (int i = 0; i < doc->NombreArcs; ++i) delete doc->Arcs[i], doc->Arcs[i] = nullptr;
    doc->NombreArcs = 0;
    AjouterArc({{0, 0}, {5, 0}});
    AjouterArc(o.b);
    ASSERT_EQ(doc->FusionnerDeuxArcs(0, 1), 1);
    EXPECT_EQ(Sommets(doc->Arcs[0]), o.attendu);
  }
  // The test expects no journal entry from these merges.
  EXPECT_EQ(doc->Annulation.Types[0], 0);
}

TEST_F(OperationsArcsTest, JoindreRegles) {
  Creer(0, 2);
  // F from (0,0) to (100,0); tolerance 12 arc-minutes here.
  const struct {
    std::vector<CPointQuiral> s, attendu;
  } cas[] = {
      {{{3, 4}, {50, 50}, {97, 1}}, {{0, 0}, {50, 50}, {100, 0}}},     // both ends move
      {{{0, 0}, {50, 50}, {96, 2}}, {{0, 0}, {50, 50}, {100, 0}}},     // start already on F0
      {{{3, 0}, {4, 0}}, {{0, 0}, {4, 0}}},                             // only the nearer end moves to F0
      {{{3, 0}, {50, 50}, {-3, 0}}, {{3, 0}, {50, 50}, {-3, 0}}},      // equal distances: neither
      {{{30, 30}, {60, 60}}, {{30, 30}, {60, 60}}},                     // out of reach
  };
  for (const auto& c : cas) {
    for (int i = 0; i < doc->NombreArcs; ++i) delete doc->Arcs[i], doc->Arcs[i] = nullptr;
    doc->NombreArcs = 0;
    AjouterArc({{0, 0}, {100, 0}});
    AjouterArc(c.s);
    // 1 is returned even when no end moves (equal distances, out of reach). In the third case the
    // start is 3 from (0,0) and the end 4, so only the start moves. Undo restores the original
    // vertices.
    EXPECT_EQ(doc->JoindreDeuxArcs(0, 1), 1);
    EXPECT_EQ(Sommets(doc->Arcs[1]), c.attendu);
    doc->RejouerJournal();
    EXPECT_EQ(Sommets(doc->Arcs[1]), c.s);
  }
  // An arc index outside the table returns 0.
  EXPECT_EQ(doc->JoindreDeuxArcs(0, 7), 0);
}

TEST_F(OperationsArcsTest, JoindreVerrouilleEmporteLesSuiveursEtLesRestaure) {
  Creer(0, 2);
  Preferences.Locked = 1;
  AjouterArc({{0, 0}, {100, 0}});
  AjouterArc({{3, 4}, {50, 50}});
  AjouterArc({{3, 4}, {-20, 20}});
  AjouterArc({{-30, 30}, {3, 4}});
  // With Locked, arcs 2 and 3, whose ends sit on arc 1's start (3,4), follow it to (0,0). Three
  // journal entries are written: one for arc 1 and one for each follower.
  ASSERT_EQ(doc->JoindreDeuxArcs(0, 1), 1);
  EXPECT_TRUE(doc->Arcs[2]->Sommets[0] == CPointQuiral(0, 0));
  EXPECT_TRUE(doc->Arcs[3]->Sommets[1] == CPointQuiral(0, 0));
  EXPECT_EQ(doc->Annulation.Types[2], 1);
  doc->RejouerJournal();
  EXPECT_TRUE(doc->Arcs[1]->Sommets[0] == CPointQuiral(3, 4));
  EXPECT_TRUE(doc->Arcs[2]->Sommets[0] == CPointQuiral(3, 4));
  EXPECT_TRUE(doc->Arcs[3]->Sommets[1] == CPointQuiral(3, 4));
  // More followers than the journal holds: the journal is emptied, the
  // join still happens.
  for (int i = 0; i < 100; ++i) AjouterArc({{3, 4}, {-5.0 - i, 40}});
  // After the undo, arcs 2 and 3 are back at (3,4), so with the 100 new arcs there are 102
  // followers. The journal is emptied, and the last follower, arc 102, still moves.
  ASSERT_EQ(doc->JoindreDeuxArcs(0, 1), 1);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
  EXPECT_TRUE(doc->Arcs[102]->Sommets[0] == CPointQuiral(0, 0));
}

TEST_F(OperationsArcsTest, DiviserAuPointClique) {
  Creer(1, 3);
  // Vertices every 20 arc-minutes; divide tolerance 6 (gap 6 pixels).
  AjouterLigne({{0, 0}, {20, 0}, {40, 0}, {60, 0}}, "cle", 7.5);
  const struct {
    double x, y;
    int ecart, attendu;
    std::vector<CPointQuiral> premier, second;
  } cas[] = {
      {2, 1, 6, -1, {}, {}},                                                 // near the first vertex
      {58, 0, 6, -1, {}, {}},                                                // near the last vertex
      {24, 3, 6, 1, {{0, 0}, {20, 0}}, {{20, 0}, {40, 0}, {60, 0}}},         // interior vertex first
      {30, 3, 6, 1, {{0, 0}, {20, 0}, {30, 0}}, {{30, 0}, {40, 0}, {60, 0}}},  // foot on segment
      {25, 1, 0, 1, {{0, 0}, {20, 0}, {25, 0}}, {{25, 0}, {40, 0}, {60, 0}}},  // gap 0: 4 pixels, not 6
  };
  for (const auto& c : cas) {
    while (doc->NombreArcs > 1) doc->SupprimerArc(doc->NombreArcs - 1);
    // Arc 0 is rebuilt to its four vertices before each case, after the previous case's pieces are
    // removed.
    doc->Arcs[0]->NombreSommets = 0;
    for (int i = 0; i < 4; ++i) doc->Arcs[0]->ModifierSommetXY(i, 20.0 * i, 0);
    doc->Arcs[0]->NombreSommets = 4;
    doc->Arcs[0]->CalculerFenetre();
    TamponSaisieObjet.EcartJonction = c.ecart;
    // With gap 6, (2,1) is 2.24 from the first vertex and is refused. (24,3) is 5 from the vertex
    // (20,0), within 6, so that vertex is chosen over the foot (24,0). With gap 0 the reach is 4:
    // (25,1) is 5.10 from (20,0), so the arc is divided at the foot (25,0).
    EXPECT_EQ(doc->DiviserArcAuPointClique(0, c.x, c.y), c.attendu) << c.x;
    if (c.attendu < 0) {
      EXPECT_EQ(doc->NombreArcs, 1);
      continue;
    }
    EXPECT_EQ(Sommets(doc->Arcs[0]), c.premier);
    EXPECT_EQ(Sommets(doc->Arcs[1]), c.second);
    char cle[64];
    double valeur;
    // The second piece gets its own object with the same key and value, and no journal entry is
    // written.
    doc->LireCleValeur(1, cle, valeur);
    EXPECT_STREQ(cle, "cle");
    EXPECT_EQ(valeur, 7.5);
    EXPECT_EQ(doc->Annulation.Types[0], 0);
  }
  // A full arc table refuses.
  doc->NombreArcs = CDocumentVecteur::MaxArcs;
  // With the count at MaxArcs there is no slot for the second piece, so the division is refused.
  // The count is then set back to the two arcs of the last case.
  EXPECT_EQ(doc->DiviserArcAuPointClique(0, 30, 3), -1);
  doc->NombreArcs = 2;
}

TEST_F(OperationsArcsTest, DeplacerEnregistreSous100ArcsDupliquerNon) {
  Creer(0, 2);
  for (int i = 0; i < 100; ++i) AjouterArc({{0.0, 2.0 * i}, {1.0, 2.0 * i}}, 20, 2);
  for (int i = 0; i < 99; ++i) doc->SelectionnerArc(i, 1);
  // Moving 99 selected arcs writes one journal entry each, into slots 0..98, and undo puts them
  // back. With the 100th arc selected, the move writes nothing.
  doc->DeplacerArcsSelectionnes(3, -2);
  EXPECT_NEAR(doc->Arcs[0]->Sommets[0].x, 3.0, 1e-9);
  EXPECT_NEAR(doc->Arcs[0]->Sommets[0].y, -2.0, 1e-9);
  EXPECT_EQ(doc->Annulation.Types[98], 1);
  EXPECT_EQ(doc->Annulation.Types[99], 0);
  doc->RejouerJournal();
  EXPECT_EQ(doc->Arcs[0]->Sommets[0].x, 0.0);
  doc->SelectionnerArc(99, 1);
  doc->DeplacerArcsSelectionnes(1, 0);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
  // Copies of zone arcs carry no zone; the journal stays empty.
  doc->ViderSelectionArcs();
  doc->SelectionnerArc(5, 1);
  // The copy of arc 5 is shifted 2 in x and appended as arc 100 with both sides 0. The current
  // selection stays on arc 5.
  doc->DupliquerArcsSelectionnes(2, 0);
  ASSERT_EQ(doc->NombreArcs, 101);
  EXPECT_EQ(doc->Arcs[100]->ZoneGauche, 0);
  EXPECT_EQ(doc->Arcs[100]->ZoneDroite, 0);
  EXPECT_NEAR(doc->Arcs[100]->Sommets[0].x, doc->Arcs[5]->Sommets[0].x + 2.0, 1e-9);
  EXPECT_EQ(doc->SelectionArcs.Courant, 5);
  EXPECT_EQ(doc->Annulation.Types[0], 0);
}

TEST_F(OperationsArcsTest, DupliquerDesLignesGardeCleEtValeur) {
  Creer(1, 3);
  AjouterLigne({{0, 0}, {1, 1}}, "a", 1.0);
  AjouterLigne({{2, 0}, {3, 1}}, "b", 2.0);
  doc->SelectionnerArc(1, 1);
  // Duplicating a line arc also appends an object copying its key and value.
  doc->DupliquerArcsSelectionnes(0, 5);
  ASSERT_EQ(doc->NombreObjets, 3);
  char cle[64];
  double valeur;
  doc->LireCleValeur(2, cle, valeur);
  EXPECT_STREQ(cle, "b");
  EXPECT_EQ(valeur, 2.0);
}

TEST_F(OperationsArcsTest, SupprimerRenumeroteLaSelectionEtAnnuler) {
  Creer(1, 2);
  for (int i = 0; i < 10; ++i) AjouterLigne({{0.0 + i, 0}, {1.0 + i, 1}}, "", i);
  for (int a : {2, 5, 9}) doc->SelectionnerArc(a, 1);
  // Arc 5 is recorded in the journal (type 2) before it is deleted, so the undo can put it back.
  doc->EnregistrerArc(0, doc->Arcs[5], 2);
  doc->SupprimerArc(5);
  // Deletion drops 5 from the selection and renumbers 9 to 8. Values after it shift down, so slot
  // 5 now holds arc 6's value.
  EXPECT_EQ(doc->SelectionArcs.Nombre, 2);
  EXPECT_EQ(doc->SelectionArcs.Elements[0], 2);
  EXPECT_EQ(doc->SelectionArcs.Courant, 8);
  EXPECT_EQ(doc->Valeurs[5], 6.0);
  doc->RejouerJournal();
  // Undo appends the arc at the end of the table, at index 9, with first vertex x 5, rather than
  // back at index 5.
  ASSERT_EQ(doc->NombreArcs, 10);
  EXPECT_EQ(doc->Arcs[9]->Sommets[0].x, 5.0);
  EXPECT_EQ(doc->Valeurs[9], 0.0);
}

TEST_F(OperationsArcsTest, GeneraliserSAnnule) {
  Creer(0, 2);
  std::vector<CPointQuiral> p;
  for (int i = 0; i < 50; ++i) p.push_back({static_cast<double>(i), (i % 2) * 0.001});
  CArc* arc = AjouterArc(p, 20, 2);
  // The arc zigzags by 0.001 about a straight line, so generalising drops vertices. Undo restores
  // every vertex exactly.
  ASSERT_EQ(doc->GeneraliserArc(0, 1, 100.0, 10), 1);
  EXPECT_LT(arc->NombreSommets, 50);
  doc->RejouerJournal();
  EXPECT_EQ(Sommets(arc), p);
}

}  // namespace
