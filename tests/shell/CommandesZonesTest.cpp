// Document > Delete... > All arcs and Document > Réunir deux zones through
// the real frame's menus and their dialogs.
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

using plateforme::Pilote;

namespace {

// Positions of the Document menu, its Delete popup, the all-arcs entry inside that popup, and the
// merge entry.
constexpr int kDocument = 1, kSupprimerDoc = 17, kTousArcs = 3, kReunir = 19;

struct Cadre : testcadre::CadreCommandes {
  Cadre() : CadreCommandes(2) {}
};

// Zones document with zones 25 and 31, both at the origin with value 1, and four arcs on the sides
// listed in cotes.
void Preparer(CMainFrame* cadre) {
  CDocumentVecteur& d = DocumentCourant;
  d.Reinitialiser();
  ASSERT_TRUE(d.CreerEntete("essai", 25000, "op", 0, 2, 10));
  cadre->ActiverMenus();
  for (int z : {25, 31}) {
    const int i = d.NombreObjets++;
    d.Coordonnees[2 * i] = d.Coordonnees[2 * i + 1] = 0.0;
    d.NumerosZones[i] = z;
    d.Valeurs[i] = 1.0;
  }
  // Arc 0 is shared by 25 and 31, arcs 1 and 3 border zone 2, and arc 2 belongs to no zone.
  const int cotes[][2] = {{25, 31}, {31, 2}, {0, 0}, {25, 2}};
  for (int k = 0; k < 4; ++k) {
    auto* arc = new CArc(2);
    arc->Sommets[0].Definir(k, 0);
    arc->Sommets[1].Definir(k + 1, 1);
    arc->NombreSommets = 2;
    arc->ZoneGauche = cotes[k][0];
    arc->ZoneDroite = cotes[k][1];
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
  }
}

}  // namespace

TEST(CommandesZones, SupprimerArcsParChoixDemandeDansLeDialogue) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Preparer(c.cadre);
  CDocumentVecteur& d = DocumentCourant;
  // Arc 2, the one with no zone, is the only selected arc, so "all except selected" should delete
  // the other three.
  d.SelectionnerArc(2, 1);
  test::Dialogues().Repondre(IDD_SUPPRIMER_ARCS, [](Pilote& p) {
    p.Cliquer(IDC_ARCS_SAUF_SELECTIONNES);
    // Box answers are queued inside the dialog script because the confirmation appears at each OK
    // click.
    test::Boites().Repondre(IDNO);  // No keeps the dialog open
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    test::Boites().Repondre(IDYES);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kSupprimerDoc, kTousArcs}));
  // Only the selected arc remains, which is why its left zone reads 0, and the selection is
  // emptied.
  ASSERT_EQ(d.NombreArcs, 1);
  EXPECT_EQ(d.Arcs[0]->ZoneGauche, 0);
  EXPECT_EQ(d.SelectionArcs.Nombre, 0);
}

TEST(CommandesZones, ReunirDeuxZonesOuRefus) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Preparer(c.cadre);
  CDocumentVecteur& d = DocumentCourant;
  // An unknown zone: refused with a message, nothing changes.
  test::Dialogues().Repondre(IDD_REUNIR_DEUX_ZONES, [](Pilote& p) {
    // The same key and value box starts checked.
    EXPECT_EQ(p.Coche(IDC_MEME_CLE_VALEUR), BST_CHECKED);
    p.Taper(IDC_ZONE_CONSERVEE, "25");
    p.Taper(IDC_ZONE_SUPPRIMEE, "40");
    p.Cliquer(IDOK);
  });
  test::Boites().Repondre(IDOK);
  // Zone 40 does not exist: one message box is answered, and all four arcs stay.
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kReunir}));
  EXPECT_EQ(d.NombreArcs, 4);
  test::Dialogues().Repondre(IDD_REUNIR_DEUX_ZONES, [](Pilote& p) {
    p.Taper(IDC_ZONE_CONSERVEE, "25");
    p.Taper(IDC_ZONE_SUPPRIMEE, "31");
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kReunir}));
  // The shared arc goes; the far excluded arc (0, 0) stays.
  ASSERT_EQ(d.NombreArcs, 3);
  // After 31 is merged into 25, arc {25,31} is gone, arc {31,2} now reads 25 on its left, and the
  // zone-less arc moves to index 1.
  EXPECT_EQ(d.Arcs[0]->ZoneGauche, 25);
  EXPECT_EQ(d.Arcs[1]->ZoneGauche, 0);
  EXPECT_EQ(d.NombreObjets, 1);
  EXPECT_EQ(d.Modifie, 1);
}
