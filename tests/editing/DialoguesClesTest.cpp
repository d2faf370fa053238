// The key and value dialogs through the dialog driver, on the process-wide
// document.
#include "editing/DialogListCle.h"
#include "editing/DialogListNumero.h"
#include "editing/DialogModifierValeur.h"
#include "editing/DialogQuiralCles.h"
#include "editing/DialogQuiralClesModifier.h"
#include "platform/Controles.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsEdition.h"
#include "tests/editing/Moteur.h"

#include <string>

using plateforme::Pilote;

namespace {

// Fixture over the process-wide DocumentCourant, reset in TearDown so each test starts on an
// emptied document; d is only a shorter name for it.
class DialoguesClesTest : public testmoteur::TestMoteur {
 protected:
  CDocumentVecteur& d = DocumentCourant;
  void TearDown() override {
    d.Reinitialiser();
    testmoteur::TestMoteur::TearDown();
  }
  // Creates the header with the given graphic choice, attribute type and key width, and asserts
  // success (a return of 1); the name and the other fields are fixed.
  void Document(int choix, int attribut, int taille = 10) {
    ASSERT_EQ(d.CreerEntete("essai", 1, "moi", choix, attribut, taille), 1);
  }
  // Appends an object at the next index. Its x and y go interleaved at 2i and 2i+1, and in a
  // TypeGraphique 2 document it gets the next zone number (the choice-0 documents below number
  // their first objects 20 and 21). Then its key and value are written.
  void Objet(double x, double y, const char* cle, double valeur) {
    const int i = d.NombreObjets++;
    d.Coordonnees[2 * i] = x;
    d.Coordonnees[2 * i + 1] = y;
    if (d.TypeGraphique == 2) d.NumerosZones[i] = d.ProchainNumeroZone++;
    d.EcrireCleValeur(i, cle, valeur);
  }
  // Returns object i's key; the buffer holds the widest key plus its terminator, and the value
  // read is dropped.
  std::string Cle(int i) {
    char cle[CDocumentVecteur::MaxTailleCle + 1];
    double v;
    d.LireCleValeur(i, cle, v);
    return cle;
  }
};

TEST_F(DialoguesClesTest, ProprietesDesClesValidationEtReduction) {
  Document(2, 1, 40);
  // Twelve characters against a width of 40, so cutting the width to 5 later leaves abcde.
  Objet(0, 0, "abcdefghijkl", 0);
  // Flags cleared so the last asserts show that the dialog itself set them.
  d.Modifie = d.ARedessiner = 0;
  CDialogQuiralCles dialogue;
  Pilote p = Pilote::Ouvrir(dialogue);
  EXPECT_EQ(p.Texte(IDC_TAILLE_CLE), "40");
  EXPECT_EQ(p.Selection(IDC_CHIFFRES), 4);
  EXPECT_EQ(p.Elements(IDC_CHIFFRES).size(), 11u);
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/proprietes_cles.png"));
  // Out of range: the dialog stays open without a message.
  p.Taper(IDC_INCREMENT, "101");
  p.Cliquer(IDOK);
  EXPECT_FALSE(p.Termine());
  // A valid increment, so the refusal that follows comes from the initial value alone.
  p.Taper(IDC_INCREMENT, "2");
  p.Taper(IDC_VALEUR_INITIALE, "-1");
  p.Cliquer(IDOK);
  EXPECT_FALSE(p.Termine());
  // Neither refusal raised a box.
  EXPECT_TRUE(test::Boites().Boites().empty());
  // A smaller width asks first: Cancel keeps the dialog open (the settings
  // are stored already), Yes cuts the keys.
  p.Taper(IDC_VALEUR_INITIALE, "7");
  p.Taper(IDC_PREFIXE, "Z");
  p.Taper(IDC_TAILLE_CLE, "5");
  test::Boites().Repondre(IDCANCEL);
  p.Cliquer(IDOK);
  EXPECT_FALSE(p.Termine());
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  // The low four bits of the box type hold the button set, here Yes, No and Cancel.
  EXPECT_EQ(test::Boites().Boites()[0].type & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  // The initial value was written on the cancelled click, while the width stayed at 40.
  EXPECT_EQ(d.CleValeurInitiale, 7);
  EXPECT_EQ(d.TailleCle, 40);
  // The second OK asks again; Yes applies the width of 5 and closes the dialog.
  test::Boites().Repondre(IDYES);
  p.Cliquer(IDOK);
  ASSERT_TRUE(p.Termine());
  EXPECT_EQ(d.TailleCle, 5);
  EXPECT_EQ(Cle(0), "abcde");
  EXPECT_EQ(d.PrefixeCle, "Z");
  // A changed setting is a change of the document.
  EXPECT_EQ(d.Modifie, 1);
  EXPECT_EQ(d.ARedessiner, 1);
}

TEST_F(DialoguesClesTest, ProprietesDesClesNonGardeLaLargeur) {
  Document(2, 1, 40);
  d.Modifie = 0;
  CDialogQuiralCles dialogue;
  Pilote p = Pilote::Ouvrir(dialogue);
  // The width of 40 is lowered to 20 and answered No: the dialog closes with the width kept and
  // the document left unmodified.
  p.Taper(IDC_TAILLE_CLE, "20");
  test::Boites().Repondre(IDNO);
  p.Cliquer(IDOK);
  ASSERT_TRUE(p.Termine());
  EXPECT_EQ(d.TailleCle, 40);
  EXPECT_EQ(d.Modifie, 0);  // nothing changed
}

TEST_F(DialoguesClesTest, ModifierValeurActiveSelonLeTypeDAttribut) {
  struct Cas {
    int attribut;
    bool cle, valeur;
  };
  // Attribute types 1, 2 and 3 against whether the key and value fields are enabled: 1 key only, 2
  // value only, 3 both.
  for (const Cas c : {Cas{1, true, false}, Cas{2, false, true}, Cas{3, true, true}}) {
    // Each case builds its header on a freshly reset document.
    d.Reinitialiser();
    Document(2, c.attribut);
    // Opened with key k and value 2.5; the key field shows k whichever field is enabled.
    CDialogModifierValeur dialogue("k", 2.5);
    Pilote p = Pilote::Ouvrir(dialogue);
    EXPECT_EQ(p.Actif(IDC_CLE), c.cle) << c.attribut;
    EXPECT_EQ(p.Actif(IDC_VALEUR), c.valeur) << c.attribut;
    EXPECT_EQ(p.Texte(IDC_CLE), "k");
    // The value's parse check is driven for type 3 only.
    if (c.attribut == 3) {
      // A value that is not a number keeps the dialog open.
      test::Boites().Repondre(IDOK);
      p.Taper(IDC_VALEUR, "abc");
      p.Cliquer(IDOK);
      EXPECT_FALSE(p.Termine());
      p.Taper(IDC_VALEUR, "4.25");
      p.Cliquer(IDOK);
      ASSERT_TRUE(p.Termine());
      // The accepted text is parsed into m_Valeur as 4.25.
      EXPECT_EQ(dialogue.m_Valeur, 4.25);
    }
  }
  // The value-choice dialog opens with an empty key field on a live window.
  CDialogSelectionValeur choix;
  Pilote p = Pilote::Ouvrir(choix);
  EXPECT_EQ(p.Texte(IDC_CLE), "");
  EXPECT_EQ(p.Fenetre().GetSafeHwnd() != nullptr, true);
}

TEST_F(DialoguesClesTest, ListeParCleValideLEditionAuChangementDeSelection) {
  // A lines document with keys and values.
  Document(1, 3);
  // Adds a horizontal two-vertex line at height y as the next arc and, at the same index, an
  // object with its key and value, so line i is both arc i and object i.
  auto ligne = [&](double y, const char* cle, double valeur) {
    auto* arc = new CArc(2);
    arc->Sommets[0].Definir(0, y);
    arc->Sommets[1].Definir(1, y);
    arc->NombreSommets = 2;
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
    const int i = d.NombreObjets++;
    d.EcrireCleValeur(i, cle, valeur);
  };
  ligne(0, "b", 1.0);
  ligne(1, "a", 2.0);
  ligne(2, "c", 3.0);
  // Arc 2 is selected beforehand so that the dialog's emptying of the selections can be seen.
  d.SelectionnerArc(2, 0);
  CDialogListCle dialogue;
  Pilote p = Pilote::Ouvrir(dialogue);
  // Sorted, nothing chosen, and the selections emptied.
  EXPECT_EQ(p.Elements(IDC_LISTE_OBJETS), (std::vector<std::string>{"a, 2.00", "b, 1.00", "c, 3.00"}));
  EXPECT_EQ(d.SelectionArcs.Nombre, 0);
  EXPECT_EQ(d.SelectionObjets.Nombre, 0);
  p.Choisir(IDC_LISTE_OBJETS, 1);  // "b": line 0
  EXPECT_EQ(p.Texte(IDC_EDITION_OBJET), "b");
  // Choosing an item makes its line the current selected arc.
  EXPECT_EQ(d.SelectionArcs.Courant, 0);
  p.Taper(IDC_EDITION_OBJET, "z");
  p.Choisir(IDC_LISTE_OBJETS, 0);  // "a": the edit of "b" is written first
  EXPECT_EQ(Cle(0), "z");
  // The renamed line is written back and now sorts last as z, 1.00.
  EXPECT_EQ(p.Elements(IDC_LISTE_OBJETS), (std::vector<std::string>{"a, 2.00", "c, 3.00", "z, 1.00"}));
  EXPECT_EQ(d.SelectionArcs.Courant, 1);
  p.Taper(IDC_EDITION_OBJET, "y");
  p.Cliquer(IDOK);  // Exit writes the pending edit
  ASSERT_TRUE(p.Termine());
  EXPECT_EQ(Cle(1), "y");
}

// The view links are set to capture-free lambdas, which record here the last window asked for and
// how many times one was asked for.
double g_fenetre[4];
int g_changements = 0;

TEST_F(DialoguesClesTest, ListeParNumeroZoomAvecMarge) {
  // A zones document with key-less objects at (1, 1) and (9, 9).
  Document(0, 2);
  Objet(1, 1, "", 0);  // zone 20
  Objet(9, 9, "", 0);  // zone 21, without arcs
  // One arc with zone 20 on its left and vertices (0, 0), (2, 0), (2, 4).
  auto* arc = new CArc(3);
  arc->Sommets[0].Definir(0, 0);
  arc->Sommets[1].Definir(2, 0);
  arc->Sommets[2].Definir(2, 4);
  arc->NombreSommets = 3;
  arc->ZoneGauche = 20;
  arc->ZoneDroite = 2;
  arc->CalculerFenetre();
  d.Arcs[d.NombreArcs++] = arc;
  // The current view reports a 30 by 20 window, the size used below for a zone without arcs.
  LiensVue.LireFenetreEtude = [](double f[4]) {
    f[0] = 0, f[1] = 0, f[2] = 30, f[3] = 20;
    return 1;
  };
  LiensVue.ChangerFenetreEtude = [](double x1, double y1, double x2, double y2) {
    g_fenetre[0] = x1, g_fenetre[1] = y1, g_fenetre[2] = x2, g_fenetre[3] = y2;
    ++g_changements;
  };
  CDialogListNumero dialogue;
  Pilote p = Pilote::Ouvrir(dialogue);
  EXPECT_EQ(p.Elements(IDC_LISTE_OBJETS), (std::vector<std::string>{"20", "21"}));
  p.Choisir(IDC_LISTE_OBJETS, 0);
  p.Cliquer(IDC_ZOOM_OBJET);
  // Zooming on zone 20 changes the window exactly once.
  ASSERT_EQ(g_changements, 1);
  // The arc's window u 10800..10802, v 10796..10800, widened by a tenth.
  EXPECT_DOUBLE_EQ(g_fenetre[0], 10800.0 - 0.2);
  // A tenth of the width 2 and of the height 4 gives margins of 0.2 in u and 0.4 in v.
  EXPECT_DOUBLE_EQ(g_fenetre[2], 10802.0 + 0.2);
  EXPECT_DOUBLE_EQ(g_fenetre[1], 10796.0 - 0.4);
  EXPECT_DOUBLE_EQ(g_fenetre[3], 10800.0 + 0.4);
  // The zoom also marks the document for redrawing.
  EXPECT_EQ(d.ARedessiner, 1);
  // A zone without arcs: the current size, centred on its centroid.
  p.Choisir(IDC_LISTE_OBJETS, 1);
  p.Cliquer(IDC_ZOOM_OBJET);
  // Centroid (9, 9) lands at u 10809, v 10791; the 30 by 20 window is centred there, so 15 is
  // taken off u and 10 is added to v.
  EXPECT_DOUBLE_EQ(g_fenetre[0], 10809.0 - 15.0);
  EXPECT_DOUBLE_EQ(g_fenetre[3], 10791.0 + 10.0);
  p.Cliquer(IDOK);
  EXPECT_TRUE(p.Termine());
}

// A zone whose arc is wider than half a turn is framed where the arc lies
// (u 4800..16800), not on the whole turn its window stands for.
TEST_F(DialoguesClesTest, ListeParNumeroZoomSurUnArcQuiFaitLeTour) {
  // A zones document with one object as zone 20.
  Document(0, 1);
  Objet(1, 1, "", 0);  // zone 20
  auto* arc = new CArc(2);
  // Vertices 12000 apart in x, enough for the window to wrap, as the assert below requires.
  arc->Sommets[0].Definir(-6000, 0);
  arc->Sommets[1].Definir(6000, 4);
  arc->NombreSommets = 2;
  arc->ZoneGauche = 20;
  arc->ZoneDroite = 2;
  arc->CalculerFenetre();
  ASSERT_TRUE(arc->FenetreFaitLeTour());
  // The same process-wide document that d refers to in the other tests.
  DocumentCourant.Arcs[DocumentCourant.NombreArcs++] = arc;
  LiensVue.LireFenetreEtude = [](double f[4]) {
    f[0] = 0, f[1] = 0, f[2] = 30, f[3] = 20;
    return 1;
  };
  LiensVue.ChangerFenetreEtude = [](double x1, double y1, double x2, double y2) {
    g_fenetre[0] = x1, g_fenetre[1] = y1, g_fenetre[2] = x2, g_fenetre[3] = y2;
  };
  CDialogListNumero dialogue;
  Pilote p = Pilote::Ouvrir(dialogue);
  p.Choisir(IDC_LISTE_OBJETS, 0);
  p.Cliquer(IDC_ZOOM_OBJET);
  // A tenth of the 12000 span, 1200, widens each side of u 4800..16800.
  EXPECT_DOUBLE_EQ(g_fenetre[0], 4800.0 - 1200.0);
  EXPECT_DOUBLE_EQ(g_fenetre[2], 16800.0 + 1200.0);
  p.Cliquer(IDOK);
  EXPECT_TRUE(p.Termine());
}

// Both objects lists show the zoom icon on their zoom button, not its text.
TEST_F(DialoguesClesTest, BoutonZoomDesListesAvecSonIcone) {
  // One object with key a, so each list has an item.
  Document(0, 1);
  Objet(1, 1, "a", 0);
  CDialogListCle parCle;
  CDialogListNumero parNumero;
  // Both dialogs go through the same checks by way of their CDialog base.
  for (CDialog* dialogue : {static_cast<CDialog*>(&parCle), static_cast<CDialog*>(&parNumero)}) {
    Pilote p = Pilote::Ouvrir(*dialogue);
    // The control is fetched by id and taken as a button so its icon can be read.
    auto* bouton = static_cast<CButton*>(p.Fenetre().GetDlgItem(IDC_ZOOM_OBJET));
    ASSERT_NE(bouton, nullptr);
    EXPECT_NE(bouton->GetIcon(), nullptr);
    EXPECT_EQ(p.Texte(IDC_ZOOM_OBJET), "");
    p.Cliquer(IDOK);
    EXPECT_TRUE(p.Termine());
  }
}

TEST_F(DialoguesClesTest, ModifierToutesLesClesActiveLeChoix) {
  // A points document with keys only, holding the one key k1.
  Document(2, 1);
  Objet(0, 0, "k1", 0);
  CDialogQuiralClesModifier dialogue;
  Pilote p = Pilote::Ouvrir(dialogue);
  EXPECT_EQ(p.Elements(IDC_LISTE_OBJETS), (std::vector<std::string>{"k1"}));
  // At opening, only the prefix field of the three is enabled, and the padding field shows 0.
  EXPECT_TRUE(p.Actif(IDC_PREFIXE));
  EXPECT_FALSE(p.Actif(IDC_SUFFIXE));
  EXPECT_FALSE(p.Actif(IDC_REMPLISSAGE));
  EXPECT_EQ(p.Texte(IDC_REMPLISSAGE), "0");
  // Choosing the width option disables the prefix and enables the width and padding fields.
  p.Cliquer(IDC_CHOIX_TAILLE);
  EXPECT_FALSE(p.Actif(IDC_PREFIXE));
  EXPECT_TRUE(p.Actif(IDC_TAILLE_CLE));
  EXPECT_TRUE(p.Actif(IDC_REMPLISSAGE));
  p.Taper(IDC_TAILLE_CLE, "6");
  p.Cliquer(IDOK);
  ASSERT_TRUE(p.Termine());
  // The width option is stored as choice 2, and the typed 6 as the minimum width.
  EXPECT_EQ(dialogue.m_Choix, 2);
  EXPECT_EQ(dialogue.m_TailleMinimale, 6);
}

}  // namespace
