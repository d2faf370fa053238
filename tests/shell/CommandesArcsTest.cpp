// The Arc menu, the context menus' arc and zone commands, the Document
// menu's deletions and Edit > Undo through the real frame: greyed and
// enabled by their rules, questions scripted, what Undo gives back.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/Test.h"
#include "tests/shell/CadreCommandes.h"

namespace {

// Menu positions: the menu bar, the Arc and Edit entries, the Document
// menu's Delete... and Reinitialise popups.
constexpr int kDocument = 1, kEdit = 3, kArc = 4;
// Undo is the Edit menu's first entry; a path such as {kEdit, kAnnuler} walks from the menu bar
// down through each popup.
constexpr int kAnnuler = 0;
// Positions in the Arc menu; entries 0 (the arc properties dialog) and 12 (Generalise) are used as
// plain numbers further down.
constexpr int kDiviser = 2, kJoindre = 3, kFusionner = 4, kFermer = 5, kDeplacer = 6, kSupprimer = 8;
// The Delete... and Reinitialise popups of the Document menu; a third index picks the command
// inside the popup.
constexpr int kSupprimerDoc = 17, kReinitialiser = 18;

// Frame in language 2: Grise reads whether a menu path is greyed, Choisir picks it as a user
// would, and Commande sends a command id straight to the frame with no menu path.
struct Cadre : testcadre::CadreCommandes {
  Cadre() : CadreCommandes(2) {}
  // choix: 0 zones, 1 lines, 2 points.
  void Document(int choix) {
    DocumentCourant.Reinitialiser();
    ASSERT_TRUE(DocumentCourant.CreerEntete("essai", 25000, "op", choix, 2, 10));
    // The greying rules hold only while the menus are active; with MenusActifs at 0 every entry
    // greys, so each new header is followed by this call.
    cadre->ActiverMenus();
  }
  bool Grise(std::initializer_list<int> chemin) { return plateforme::ApparenceMenu(cadre, chemin).grisee; }
  bool Choisir(std::initializer_list<int> chemin) { return plateforme::ChoisirMenu(cadre, chemin); }
  void Commande(UINT id) { cadre->SendMessage(WM_COMMAND, id); }
};

// Appends an arc of the vertices p with its two sides, its window computed from them; in a
// TypeGraphique 3 document each arc also gets an object with an empty key and value 0.
void Arc(CDocumentVecteur& d, std::vector<CPointQuiral> p, int gauche = 0, int droite = 0) {
  auto* arc = new CArc(static_cast<int>(p.size()));
  for (std::size_t i = 0; i < p.size(); ++i) arc->Sommets[i] = p[i];
  arc->NombreSommets = static_cast<int>(p.size());
  arc->ZoneGauche = gauche;
  arc->ZoneDroite = droite;
  arc->CalculerFenetre();
  d.Arcs[d.NombreArcs++] = arc;
  if (d.TypeGraphique == 3) d.EcrireCleValeur(d.NombreObjets++, "", 0.0);
}

void Zone(CDocumentVecteur& d, int numero) {
  const int i = d.NombreObjets++;
  d.Coordonnees[2 * i] = d.Coordonnees[2 * i + 1] = 0.0;
  d.NumerosZones[i] = numero;
}

}  // namespace

// Three two-vertex arcs in a lines document; the table gives, per count of selected arcs, what is
// enabled: Merge with exactly two, Delete with exactly one, Join with one or two, Divide and Close
// with one or more.
TEST(CommandesArcs, GriseesSelonLesRegles) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.cadre->ActiverMenus();
  for (int entree : {kDiviser, kJoindre, kFusionner, kFermer, kDeplacer, kSupprimer})
    EXPECT_TRUE(c.Grise({kArc, entree})) << entree;
  EXPECT_TRUE(c.Grise({kDocument, kSupprimerDoc, 0}));
  c.Document(1);
  CDocumentVecteur& d = DocumentCourant;
  for (int i = 0; i < 3; ++i) Arc(d, {{0.0 + i, 0}, {1.0 + i, 1}});
  EXPECT_TRUE(c.Grise({kArc, kDiviser}));
  EXPECT_TRUE(c.Grise({kDocument, kSupprimerDoc, 0}));  // zones documents only
  const struct {
    int selection;
    bool diviser, joindre, fusionner, fermer, supprimer;
  } cas[] = {
      {1, true, true, false, true, true},
      {2, true, true, true, true, false},
      {3, true, false, false, true, false},
  };
  for (const auto& k : cas) {
    d.ViderSelectionArcs();
    for (int a = 0; a < k.selection; ++a) d.SelectionnerArc(a, 1);
    EXPECT_EQ(!c.Grise({kArc, kDiviser}), k.diviser) << k.selection;
    EXPECT_EQ(!c.Grise({kArc, kJoindre}), k.joindre) << k.selection;
    EXPECT_EQ(!c.Grise({kArc, kFusionner}), k.fusionner) << k.selection;
    EXPECT_EQ(!c.Grise({kArc, kFermer}), k.fermer) << k.selection;
    EXPECT_EQ(!c.Grise({kArc, kSupprimer}), k.supprimer) << k.selection;
  }
  // Undo greyed until something is recorded.
  EXPECT_TRUE(c.Grise({kEdit, kAnnuler}));
}

// Arc 0 is open with three vertices: Join adds a closing vertex, and one Undo removes it and greys
// Undo again, so only that step was recorded.
TEST(CommandesArcs, FermerJoindreSupprimerEtAnnuler) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.Document(1);
  CDocumentVecteur& d = DocumentCourant;
  Arc(d, {{0, 0}, {10, 0}, {10, 10}});
  Arc(d, {{20, 20}, {30, 30}});
  d.SelectionnerArc(0, 1);
  // Join with one arc selected closes it.
  ASSERT_TRUE(c.Choisir({kArc, kJoindre}));
  EXPECT_EQ(d.Arcs[0]->NombreSommets, 4);
  ASSERT_TRUE(c.Choisir({kEdit, kAnnuler}));
  EXPECT_EQ(d.Arcs[0]->NombreSommets, 3);
  EXPECT_TRUE(c.Grise({kEdit, kAnnuler}));
  // Delete asks; No keeps the arc, Yes deletes it and Undo brings it back
  // at the end of the table.
  test::Boites().Repondre(IDNO);
  ASSERT_TRUE(c.Choisir({kArc, kSupprimer}));
  // No keeps both arcs. After Yes the two-vertex arc is alone at index 0, so the restored
  // three-vertex arc is looked for at index 1.
  EXPECT_EQ(d.NombreArcs, 2);
  test::Boites().Repondre(IDYES);
  ASSERT_TRUE(c.Choisir({kArc, kSupprimer}));
  EXPECT_EQ(d.NombreArcs, 1);
  EXPECT_EQ(d.SelectionArcs.Nombre, 0);
  ASSERT_TRUE(c.Choisir({kEdit, kAnnuler}));
  ASSERT_EQ(d.NombreArcs, 2);
  EXPECT_EQ(d.Arcs[1]->NombreSommets, 3);
}

// Pass one goes by the Arc menu, pass two by the toolbar id; each adds two arcs sharing (5, 0),
// sides 20|2 and 21|2, and merges them into 2 + 2 - 1 = 3 vertices, base being 0 and then 1.
TEST(CommandesArcs, FusionnerParLeMenuEtLaBarre) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.Document(0);
  CDocumentVecteur& d = DocumentCourant;
  for (UINT id : {static_cast<UINT>(0), static_cast<UINT>(ID_ARC_FUSIONNER_BARRE)}) {
    d.ViderSelectionArcs();
    Arc(d, {{0, 0}, {5, 0}}, 20, 2);
    Arc(d, {{5, 0}, {9, 9}}, 21, 2);
    const int base = d.NombreArcs - 2;
    d.SelectionnerArc(base, 1);
    d.SelectionnerArc(base + 1, 1);
    if (id == 0)
      ASSERT_TRUE(c.Choisir({kArc, kFusionner}));
    else
      c.Commande(id);
    ASSERT_EQ(d.NombreArcs, base + 1);
    // The second selected arc is kept, with its zones.
    EXPECT_EQ(d.Arcs[base]->ZoneGauche, 21);
    EXPECT_EQ(d.Arcs[base]->NombreSommets, 3);
    // Merge records nothing to undo: Undo stays greyed after it.
    EXPECT_TRUE(c.Grise({kEdit, kAnnuler}));
  }
}

TEST(CommandesArcs, DiviserEtDeplacerChoisissentLeurOutil) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.Document(0);
  CDocumentVecteur& d = DocumentCourant;
  Arc(d, {{0, 0}, {5, 0}, {9, 0}}, 20, 2);
  d.SelectionnerArc(0, 1);
  // Move ticks its entry and sets its tool; Divide then sets the division tool, which holds the
  // menus, MenusActifs falling to 0.
  ASSERT_TRUE(c.Choisir({kArc, kDeplacer}));
  EXPECT_EQ(c.cadre->ModeOutil, ModeDeplacementSelection);
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {kArc, kDeplacer}).cochee);
  ASSERT_TRUE(c.Choisir({kArc, kDiviser}));
  EXPECT_EQ(c.cadre->ModeOutil, ModeDivisionArc);
  EXPECT_EQ(c.cadre->MenusActifs, 0);
}

TEST(CommandesArcs, SuppressionsDuDocumentDemandentConfirmation) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const struct {
    std::initializer_list<int> chemin;
    int arcs, objets;
    int cotes0;
  } cas[] = {
      {{kDocument, kSupprimerDoc, 0}, 3, 0, 0},   // all zones
      {{kDocument, kSupprimerDoc, 1}, 3, 1, 20},  // isolated centroids
      {{kDocument, kSupprimerDoc, 2}, 2, 2, 20},  // free arcs
      {{kDocument, kReinitialiser, 0}, 3, 2, 0},  // exclude all arcs
  };
  // Zones 20 and 30; arcs 0 and 2 bound zone 20 against side 2, arc 1 is free, and arc 0 is
  // selected. With Yes, all zones leaves no objects and arc 0's left side 0; isolated centroids
  // removes only zone 30, which no arc bounds; free arcs removes arc 1; excluding all arcs clears
  // the sides but keeps both objects.
  for (const auto& k : cas) {
    c.Document(0);
    CDocumentVecteur& d = DocumentCourant;
    Zone(d, 20);
    Zone(d, 30);
    Arc(d, {{0, 0}, {5, 0}}, 20, 2);
    Arc(d, {{5, 0}, {9, 9}}, 0, 0);
    Arc(d, {{9, 9}, {0, 0}}, 20, 2);
    d.SelectionnerArc(0, 1);
    test::Boites().Repondre(IDCANCEL);
    ASSERT_TRUE(c.Choisir(k.chemin));
    EXPECT_EQ(d.NombreArcs, 3);
    EXPECT_EQ(d.NombreObjets, 2);
    test::Boites().Repondre(IDYES);
    ASSERT_TRUE(c.Choisir(k.chemin));
    EXPECT_EQ(d.NombreArcs, k.arcs);
    EXPECT_EQ(d.NombreObjets, k.objets);
    EXPECT_EQ(d.Arcs[0]->ZoneGauche, k.cotes0);
    EXPECT_EQ(d.SelectionArcs.Nombre, 0);
    EXPECT_EQ(d.Modifie, 1);
    d.Modifie = 0;
  }
}

// Arcs 0 25|30, 1 40|2 and 2 30|31, with zone 25 and arcs 1 and 2 selected; Include makes arc 1
// 25|40, its old left side moving to the right, and Undo gives back left side 40.
TEST(CommandesArcs, ZoneSupprimerInclureExclure) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.Document(0);
  CDocumentVecteur& d = DocumentCourant;
  Zone(d, 25);
  Zone(d, 30);
  Arc(d, {{0, 0}, {5, 0}}, 25, 30);
  Arc(d, {{5, 0}, {9, 9}}, 40, 2);
  Arc(d, {{9, 9}, {0, 0}}, 30, 31);
  d.SelectionnerObjet(0, 1);
  for (int a = 1; a < 3; ++a) d.SelectionnerArc(a, 1);
  test::Boites().Repondre(IDOK);  // one arc already bounds two zones
  c.Commande(ID_ARC_INCLURE);
  EXPECT_EQ(d.Arcs[1]->ZoneGauche, 25);
  EXPECT_EQ(d.Arcs[1]->ZoneDroite, 40);
  ASSERT_TRUE(c.Choisir({kEdit, kAnnuler}));
  EXPECT_EQ(d.Arcs[1]->ZoneGauche, 40);
  // Exclude with no zone selected asks first.
  d.SelectionObjets.Nombre = 0;
  d.SelectionObjets.Courant = -1;
  // With no object selected (count 0, current -1), Yes clears both sides of arc 2, which is still
  // selected.
  test::Boites().Repondre(IDYES);
  c.Commande(ID_ARC_EXCLURE);
  EXPECT_EQ(d.Arcs[2]->ZoneGauche, 0);
  EXPECT_EQ(d.Arcs[2]->ZoneDroite, 0);
  // Zone > Delete, No: the free arcs stay.
  d.SelectionnerObjet(0, 1);
  test::Boites().Repondre(IDNO);
  c.Commande(ID_ZONE_SUPPRIMER);
  EXPECT_EQ(d.NombreObjets, 1);
  EXPECT_EQ(d.Arcs[0]->ZoneGauche, 30);
  EXPECT_EQ(d.Arcs[0]->ZoneDroite, 2);
  EXPECT_EQ(d.SelectionObjets.Nombre, 0);
  EXPECT_EQ(d.Annulation.Types[0], 0);
}

TEST(CommandesArcs, ProprietesEtGeneraliserParLeursDialogues) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.Document(0);
  CDocumentVecteur& d = DocumentCourant;
  std::vector<CPointQuiral> p;
  // Forty vertices 0.01 apart, every other one 0.00001 off the axis; the journal entry recorded
  // just after lets the emptying by the properties dialog show.
  for (int i = 0; i < 40; ++i) p.push_back({i * 0.01, (i % 2) * 0.00001});
  Arc(d, p, 25, 2);
  d.SelectionnerArc(0, 1);
  d.EnregistrerArc(0, d.Arcs[0], 1);
  // Visible unticked: the outside side becomes 18 and the journal empties.
  test::Dialogues().Repondre(IDD_ARC_PROPRIETES, [](plateforme::Pilote& pilote) {
    pilote.Cliquer(IDC_ARC_VISIBLE);
    pilote.Ok();
  });
  ASSERT_TRUE(c.Choisir({kArc, 0}));
  EXPECT_EQ(d.Arcs[0]->ZoneDroite, 18);
  EXPECT_EQ(d.Annulation.Types[0], 0);
  // Generalise, then Undo gives the arc back as it was.
  test::Dialogues().Repondre(IDD_GENERALISER, [](plateforme::Pilote& pilote) {
    pilote.Cliquer(IDC_METHODE_DOUGLAS);
    pilote.Taper(IDC_DISTANCE, "100");
    pilote.Ok();
  });
  // A distance of 100, far above the 0.00001 zigzag, makes vertices drop; Undo then gives back all
  // 40.
  ASSERT_TRUE(c.Choisir({kArc, 12}));  // Generalise
  EXPECT_LT(d.Arcs[0]->NombreSommets, 40);
  ASSERT_TRUE(c.Choisir({kEdit, kAnnuler}));
  EXPECT_EQ(d.Arcs[0]->NombreSommets, 40);
}
