// The Document menu's selection, keys and lists commands through the real
// frame's menus: greyed or enabled by their rules, and what they do.
#include "shell/MainFrame.h"

#include "shell/PagesPreferences.h"
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "editing/TamponSaisie.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/Test.h"
#include "tests/shell/CadreCommandes.h"

#include <cstring>
#include <string>

using plateforme::Pilote;

namespace {

// Menu positions: Document, then its entries and popups.
constexpr int kDocument = 1;
// Positions inside the Document menu as ChoisirMenu and ApparenceMenu walk them; the number after
// one of them in a path is the item's position inside that popup.
constexpr int kProprietesCles = 14, kListe = 15, kSelection = 16, kImporter = 26, kExporter = 27;

// Frame built with CadreCommandes(0), unlike the zone tests' fixture, which passes 2.
struct CadreAvecDocument : testcadre::CadreCommandes {
  CadreAvecDocument() : CadreCommandes(0) {}
  // choix: 0 zones, 1 lines, 2 points; attribute type 3.
  void Document(int choix) {
    // Reinitialiser comes first, so each call starts from an empty document even when one test
    // switches type three times in a row.
    DocumentCourant.Reinitialiser();
    // An ASSERT inside this void helper leaves only the helper, not the test, so a failed header
    // still lets the calling test run on.
    ASSERT_TRUE(DocumentCourant.CreerEntete("essai", 25000, "op", choix, 3, 10));
    // Menus are re-enabled after the header exists, since the greyed state read by Grise depends
    // on the document that is open.
    cadre->ActiverMenus();
  }
  // A path of one position reads the top-level menu itself, as the last check of the first test
  // does.
  bool Grise(std::initializer_list<int> chemin) { return plateforme::ApparenceMenu(cadre, chemin).grisee; }
};

// Appends one zone object. Coordinates sit in one flat array, x at 2i and y at 2i+1. The zone
// number is taken from ProchainNumeroZone and then advanced, so two calls get consecutive numbers:
// the objects list later expects 20 and 21.
void Zone(CDocumentVecteur& d, double x, double y, const char* cle, double valeur) {
  // Post-increment: i is the index of the new object and the count already includes it.
  const int i = d.NombreObjets++;
  d.Coordonnees[2 * i] = x;
  d.Coordonnees[2 * i + 1] = y;
  d.NumerosZones[i] = d.ProchainNumeroZone++;
  d.EcrireCleValeur(i, cle, valeur);
}

// Builds a two-vertex arc with its left and right zones and stores the pointer in the next free
// slot of d.Arcs.
void Arc(CDocumentVecteur& d, double x1, double y1, double x2, double y2, int gauche, int droite) {
  auto* arc = new CArc(2);
  arc->Sommets[0].Definir(x1, y1);
  arc->Sommets[1].Definir(x2, y2);
  // The vertex count is set apart from the capacity given to the constructor.
  arc->NombreSommets = 2;
  arc->ZoneGauche = gauche;
  arc->ZoneDroite = droite;
  // Called only once both vertices and the count are set.
  arc->CalculerFenetre();
  d.Arcs[d.NombreArcs++] = arc;
}

}  // namespace

// Each Document(choix) call rebuilds the document, then the greyed state of the selection, keys,
// list, import and export entries is read.
TEST(CommandesDocument, GriseesSelonLesRegles) {
  CadreAvecDocument c;
  ASSERT_NE(c.cadre, nullptr);
  c.cadre->ActiverMenus();
  // No document: every one greyed.
  EXPECT_TRUE(c.Grise({kDocument, kSelection, 0}));
  EXPECT_TRUE(c.Grise({kDocument, kExporter, 4}));
  c.Document(2);  // points: all arcs and outer arcs greyed
  EXPECT_FALSE(c.Grise({kDocument, kSelection, 0}));
  EXPECT_TRUE(c.Grise({kDocument, kSelection, 1}));
  EXPECT_FALSE(c.Grise({kDocument, kSelection, 2}));
  EXPECT_TRUE(c.Grise({kDocument, kSelection, 3}));
  EXPECT_FALSE(c.Grise({kDocument, kProprietesCles, 0}));
  EXPECT_FALSE(c.Grise({kDocument, kListe, 0}));
  EXPECT_FALSE(c.Grise({kDocument, kImporter, 7}));
  EXPECT_FALSE(c.Grise({kDocument, kExporter, 4}));
  c.Document(1);  // lines: all arcs, not outer arcs
  EXPECT_FALSE(c.Grise({kDocument, kSelection, 1}));
  EXPECT_TRUE(c.Grise({kDocument, kSelection, 3}));
  // Zones: the outer-arcs selection greyed for points and lines is enabled here.
  c.Document(0);
  EXPECT_FALSE(c.Grise({kDocument, kSelection, 3}));
  // Menus disabled by a tool: greyed again.
  c.cadre->MenusActifs = 0;
  // With menus disabled, either the entry or the whole Document menu may show greyed, so either
  // one passes.
  EXPECT_TRUE(c.Grise({kDocument, kSelection, 3}) || c.Grise({kDocument}));
}

TEST(CommandesDocument, SelectionsEtListeDepuisLeMenu) {
  CadreAvecDocument c;
  ASSERT_NE(c.cadre, nullptr);
  c.Document(0);
  CDocumentVecteur& d = DocumentCourant;
  Zone(d, 1, 1, "a", 1.0);
  Zone(d, 5, 5, "b", 2.0);
  // Only the first arc has zone 2 on a side, so the outer-arcs choice below selects exactly one
  // arc, at index 0.
  Arc(d, 0, 0, 2, 0, 20, 2);
  Arc(d, 2, 0, 2, 2, 20, 21);
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kSelection, 3}));  // outer arcs
  EXPECT_EQ(d.SelectionArcs.Nombre, 1);
  EXPECT_EQ(d.SelectionArcs.Courant, 0);
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kSelection, 1}));  // all arcs
  EXPECT_EQ(d.SelectionArcs.Nombre, 2);
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kSelection, 0}));  // all objects
  EXPECT_EQ(d.SelectionObjets.Nombre, 2);
  // The dialog answer is registered before the menu choice that opens the dialog.
  test::Dialogues().Repondre(IDD_SELECTION_VALEUR, [](Pilote& p) {
    p.Taper(IDC_VALEUR, "2");
    p.Cliquer(IDOK);
  });
  // Typing 2 matches the value of zone "b", so one object is selected and it becomes current at
  // index 1.
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kSelection, 2}));  // by value
  ASSERT_EQ(d.SelectionObjets.Nombre, 1);
  EXPECT_EQ(d.SelectionObjets.Courant, 1);
  // Zone > Modify on the selected zone.
  test::Dialogues().Repondre(IDD_MODIFIER_VALEUR, [](Pilote& p) {
    EXPECT_EQ(p.Texte(IDC_CLE), "b");
    p.Taper(IDC_CLE, "c");
    p.Cliquer(IDOK);
  });
  // Sent as a command straight to the frame rather than through a menu path; it acts on the
  // current object, index 1.
  c.cadre->SendMessage(WM_COMMAND, ID_ZONE_MODIFIER, 0);
  char cle[16];
  double v;
  d.LireCleValeur(1, cle, v);
  EXPECT_STREQ(cle, "c");
  // Objects list by zone number: arcs selected are let go.
  test::Dialogues().Repondre(IDD_LISTE_NUMEROS, [](Pilote& p) {
    // The list shows the zone numbers the two Zone calls received, in order.
    EXPECT_EQ(p.Elements(IDC_LISTE_OBJETS), (std::vector<std::string>{"20", "21"}));
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kListe, 1}));
  // Choosing the objects list empties the arc selection left by the earlier arc choices.
  EXPECT_EQ(d.SelectionArcs.Nombre, 0);
}

TEST(CommandesDocument, ClesExporteesPuisReimportees) {
  CadreAvecDocument c;
  ASSERT_NE(c.cadre, nullptr);
  c.Document(2);
  CDocumentVecteur& d = DocumentCourant;
  for (const char* cle : {"un", "deux"}) {
    const int i = d.NombreObjets++;
    // The chained assignment puts both coordinates of each point at 1.0.
    d.Coordonnees[2 * i] = d.Coordonnees[2 * i + 1] = 1.0;
    d.EcrireCleValeur(i, cle, 0.0);
  }
  const std::string chemin = test::Temporaire() + "/Cles.txt";
  test::Dialogues().RepondreFichier(chemin);
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kExporter, 4}));
  // One key per object in index order, each line ending in CRLF.
  EXPECT_EQ(test::LireOctets(chemin), "un\r\ndeux\r\n");
  // Object 0's key is overwritten so the import must bring back "un" to pass.
  d.EcrireCleValeur(0, "x", 0.0);
  test::Dialogues().RepondreFichier(chemin);
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kImporter, 7}));
  char cle[16];
  double v;
  d.LireCleValeur(0, cle, v);
  EXPECT_STREQ(cle, "un");
  // A file that cannot be written: one message, naming it and the cause,
  // not "done.".
  const std::string absent = test::Temporaire() + "/absent/Cles.txt";
  test::Dialogues().RepondreFichier(absent);
  // One OK is queued for the expected message box, and the count below proves no second box such
  // as a completion message appears.
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kExporter, 4}));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  // The interface language.
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Error while opening the file " + absent + " ! (its folder does not exist)");
}

TEST(CommandesDocument, LaPageDeSaisieReglesLeTamponDeLObjet) {
  CadreAvecDocument c;
  ASSERT_NE(c.cadre, nullptr);
  // The page's settings start from the object buffer, so its join gap is read back unchanged.
  ReglagesSaisie r = LiensPages.LireReglagesSaisie();
  EXPECT_EQ(r.EcartJonction, TamponSaisieObjet.EcartJonction);
  r.EcartJonction = 9;
  r.DistanceMinimale = 5;
  r.JonctionAutomatique = 0;
  LiensPages.EcrireReglagesSaisie(r);
  // The buffer keeps squares of the settings: gap 9 gives 81 and minimum distance 5 gives 25.
  EXPECT_EQ(TamponSaisieObjet.EcartJonctionCarre, 81);
  EXPECT_EQ(TamponSaisieObjet.DistanceMinimaleCarre, 25);
  EXPECT_EQ(TamponSaisieObjet.JonctionAutomatique, 0);
  // The global buffer is put back to its defaults so later tests do not inherit these values.
  TamponSaisieObjet = TamponSaisie();
}

TEST(CommandesDocument, EditerLAttributDePlusieursLignes) {
  CadreAvecDocument c;
  ASSERT_NE(c.cadre, nullptr);
  c.Document(1);
  CDocumentVecteur& d = DocumentCourant;
  for (int i = 0; i < 3; ++i) {
    // Each line is paired with one object carrying key "k", so object i holds line i's attribute.
    Arc(d, 0, i, 1, i, 0, 0);
    d.NombreObjets++;
    d.EcrireCleValeur(i, "k", 1.0);
  }
  d.SelectionnerArc(0, 0);
  d.SelectionnerArc(2, 1);  // current: line 2
  struct Cas {
    int reponse;
    const char* attendus[3];
  };
  const Cas cas[] = {{IDCANCEL, {"k", "k", "k"}}, {IDNO, {"k", "k", "n"}}, {IDYES, {"y", "k", "y"}}};
  for (const Cas& cs : cas) {
    const char* cle = cs.reponse == IDNO ? "n" : "y";
    test::Dialogues().Repondre(IDD_MODIFIER_VALEUR, [cle](Pilote& p) {
      p.Taper(IDC_CLE, cle);
      p.Cliquer(IDOK);
    });
    // The answer for the message box shown after the dialog, which decides how many lines receive
    // the key.
    test::Boites().Repondre(cs.reponse);
    c.cadre->SendMessage(WM_COMMAND, ID_ARC_EDITER_ATTRIBUT, 0);
    for (int i = 0; i < 3; ++i) {
      char lue[16];
      double v;
      d.LireCleValeur(i, lue, v);
      // The answer and the line index go into the failure message to tell the cases apart.
      EXPECT_STREQ(lue, cs.attendus[i]) << cs.reponse << " " << i;
    }
  }
}
