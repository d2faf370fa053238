// The cartographic explorer and the pixel page of the cartographic
// properties, driven as the user would.
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/Dictionnaire.h"
#include "database/ListeAffichage.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensPalettes.h"
#include "resources/IdentifiantsExplorateur.h"
#include "shell/DialogBrowser.h"
#include "shell/DialogExplorateur.h"
#include "tests/database/RelationsEssai.h"
#include "tests/shell/CadreCommandes.h"
#include "thematic/PageCartPixel.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "platform/FileDialog.h"
#include "resources/IdentifiantsWeb.h"
#include "webmaps/ServeurImagesParam.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using plateforme::Pilote;

namespace {

// Relation 1 "Mosaique" is drawn as a pixel relation (its type is set to 5
// by the tests that need one): Nom, 3 values; Grand, 150 values; Hauteur,
// numeric of type 6; Teinte, colours. Relation 2 "Points", relation 3 "Zones".
std::string Relations() {
  // Builds the 150 value names of "Grand" as a JSON list: i = 1 gives "v1" with no separator, and
  // each later i appends ", " then the quoted name, so the text reads "v1", "v2", … "v150". The
  // legend test expects only the first 100 of them to be taken.
  std::string grand;
  for (int i = 1; i <= 150; ++i) grand += (i > 1 ? ", \"v" : "\"v") + std::to_string(i) + "\"";
  // Each relation lists its index, record and geometry files in that order, and "Points" has an
  // empty geometry name. Both zone relations get their ring from the same test::Anneau call. The
  // single Mosaique object carries one value per attribute: [1, 1, 3, 4].
  return "{\"nom\": \"Mosaique\", \"type\": 4, \"fichiers\": [\"m_ind\", \"m_enr\", \"m_geo\"],"
         "\"attributs\": [{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Un\", \"Deux\", \"Trois\"]},"
         "{\"nom\": \"Grand\", \"type\": 1, \"valeurs\": [" +
         grand +
         "]}, {\"nom\": \"Hauteur\", \"type\": 6}, {\"nom\": \"Teinte\", \"type\": 8}], \"arcs\": [" +
         test::Anneau(0, 0, 10, 10, 20) +
         "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [1, 1, 3, 4]}]},"
         "{\"nom\": \"Points\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
         "\"attributs\": [{\"nom\": \"H\", \"type\": 2}], \"objets\": [{\"point\": [5, 5], \"valeurs\": [1]}]},"
         "{\"nom\": \"Zones\", \"type\": 4, \"fichiers\": [\"z_ind\", \"z_enr\", \"z_geo\"],"
         "\"attributs\": [{\"nom\": \"S\", \"type\": 2}], \"arcs\": [" +
         test::Anneau(0, 0, 10, 10, 20) + "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [1]}]}";
}

// Runs the explorer tests against one database written for the whole suite. Every test reopens it
// into BaseOuverte and gets a fresh display list. Anything a test changes in the files or in a
// relation's type is seen by the tests after it, unless that test puts it back.
class Explorateur : public ::testing::Test {
 protected:
  // The database is written once, under the name "explorateur", before the first test of the
  // suite, and deleted after the last one.
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "explorateur"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    // An assertion failing in SetUp stops the test before its body runs, so no test runs on a
    // database that was not written.
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    // The list is built from BaseOuverte's address, so it must come after the open. TearDown
    // releases it before the close for the same reason.
    liste_ = std::make_unique<ListeAffichage>(&BaseOuverte);
  }
  void TearDown() override {
    liste_.reset();
    BaseOuverte.Fermer();
    // One test sets Explorateur to 0. Setting it back to 1 here keeps the next test from starting
    // with that value.
    Environnement.Explorateur = 1;
  }
  // Joins the open database's directory with a file name. For example, "Points.dft" becomes the
  // .dft file that sits beside the relation files.
  std::string Chemin(const std::string& f) const { return std::string(BaseOuverte.CheminBase) + "/" + f; }
  // Indexes Relations directly by relation number. Numbering starts at 1, as in the tree labels "
  // 1. Mosaique", "  2. Points" and "  3. Zones".
  RelationDico& Relation(int n) { return *BaseOuverte.Relations[n]; }
  // The texts of the layer list's rows, top row first.
  static std::vector<std::string> Lignes(Pilote& p) { return p.Elements(IDC_LISTE_COUCHES); }
  // Asks the list control only for the row's image index (mask LVIF_IMAGE). The other LVITEM
  // fields stay zeroed.
  static int Icone(CDialogExplorateur& d, int ligne) {
    LVITEM e{};
    e.mask = LVIF_IMAGE;
    e.iItem = ligne;
    d.ListeCouches.GetItem(&e);
    return e.iImage;
  }
  static std::unique_ptr<test::BaseRelations> base_;
  std::unique_ptr<ListeAffichage> liste_;
};

// The one definition of the static member declared in the class.
std::unique_ptr<test::BaseRelations> Explorateur::base_;

// ---------------------------------------------------------------------------
// Pixel page.

class PagePixel : public Explorateur {
 protected:
  void SetUp() override {
    Explorateur::SetUp();
    // The pixel page needs a pixel relation. Type 5 lasts only for these tests; TearDown puts back
    // 4, the type written in the JSON, because the database is shared.
    Relation(1).Type = 5;
    representation_ = std::make_unique<RepresentationPixel>(&BaseOuverte);
    // The representation finds its relation by this name, so it must match the relation name
    // written in the JSON.
    std::strcpy(representation_->NomRelation, "Mosaique");
  }
  void TearDown() override {
    Relation(1).Type = 4;
    representation_.reset();
    Explorateur::TearDown();
  }
  std::unique_ptr<RepresentationPixel> representation_;
};

TEST_F(PagePixel, AnnulerSelonLeDrapeauEtAttributDisparu) {
  // The same check runs with the "new" flag set to 1, then to 0. Only that flag changes between
  // the two passes.
  for (int nouvelle : {1, 0}) {
    SCOPED_TRACE(nouvelle);
    // Attribute 7 and the name "Disparu" match none of the relation's four attributes. They are
    // set again on each pass because the first pass clears them.
    representation_->Attribut = 7;
    std::strcpy(representation_->NomAttribut, "Disparu");
    representation_->ModeDessin = 1;
    CPropertySheet feuille(" Propriétés cartographiques");
    CPageCartPixel page;
    // The second argument decides whether Cancel is enabled, as the next check shows: enabled only
    // when it is 1.
    page.LireRepresentation(representation_.get(), nouvelle);
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    // The page opens with Cancel enabled exactly when the "new" flag is 1.
    EXPECT_EQ(p.BoutonActif(IDCANCEL), nouvelle == 1);
    // The attribute is known by name: gone, the page has none.
    EXPECT_EQ(page.ModeDessin, -1);
    EXPECT_STREQ(representation_->NomAttribut, "");
    EXPECT_EQ(representation_->Attribut, 0);
    EXPECT_EQ(p.Texte(IDC_LIBELLE_CHOIX), "Attribut à tracer : aucun");
    // With no attribute chosen, the four drawing-mode radios are all disabled and unchecked.
    for (int id : {IDC_MODE_COULEURS_TRAMES, IDC_MODE_DEGRADE, IDC_MODE_ESTOMPAGE, IDC_MODE_RVB}) {
      EXPECT_FALSE(p.Actif(id)) << id;
      EXPECT_EQ(p.Coche(id), BST_UNCHECKED) << id;
    }
    EXPECT_FALSE(p.Actif(IDC_LEGENDE_NOMINALE));
    EXPECT_FALSE(p.Actif(IDC_AZIMUT_SOLEIL));
    // Leaving without a mode warns and lets the page go.
    test::Boites().Repondre(IDOK);
    p.Ok();
    EXPECT_TRUE(p.Termine());
    // Exactly one box is raised, so no other warning comes with the mode-less OK.
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, "Aucun mode de dessin choisi. La relation ne sera pas dessinée.");
    EXPECT_EQ(representation_->ModeDessin, -1);
    // Clearing the recorded boxes lets the second pass count its own box from zero.
    test::Boites().Effacer();
  }
}

TEST_F(PagePixel, LegendeDeLAttributNominalAuChoix) {
  // Each case names a tree node, the number of values the representation should take, and the text
  // of its last value. "Grand" has 150 values but expects 100, so it is cut after "v100".
  struct Cas {
    const char* attribut;
    int nombre;
    const char* dernier;
  } cas[] = {{"  1. Nom", 3, "Trois"}, {"  2. Grand", 100, "v100"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.attribut);
    CPropertySheet feuille(" Propriétés cartographiques");
    CPageCartPixel page;
    page.LireRepresentation(representation_.get(), 1);
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    // The node path runs from the relation's root to the attribute's label, which carries two
    // leading blanks and its number.
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Mosaique", c.attribut}));
    // In the record at once, before any OK.
    EXPECT_EQ(representation_->NombreValeurs, c.nombre);
    EXPECT_STREQ(representation_->Valeurs[c.nombre - 1], c.dernier);
    EXPECT_STREQ(representation_->Libelles[c.nombre - 1], c.dernier);
    // The checked indexes are the first, the second and the last value. Value i takes palette
    // entry 2 + i, so Grand's last value, i = 99, takes entry 101.
    for (int i : {0, 1, c.nombre - 1}) {
      const int e = 2 + i;
      // The expected colour packs the palette's red into the low byte, green shifted by 8 and blue
      // shifted by 16, each masked to 8 bits first.
      EXPECT_EQ(representation_->Couleurs[i], static_cast<COLORREF>((PaletteEcran.Rouge[e] & 0xFF) |
                                                                    (PaletteEcran.Vert[e] & 0xFF) << 8 |
                                                                    (PaletteEcran.Bleu[e] & 0xFF) << 16))
          << i;
    }
    // A nominal attribute switches the page to mode 0, the colours-and-patterns radio, and enables
    // only the nominal legend.
    EXPECT_EQ(page.ModeDessin, 0);
    EXPECT_EQ(p.Coche(IDC_MODE_COULEURS_TRAMES), BST_CHECKED);
    EXPECT_TRUE(p.Actif(IDC_LEGENDE_NOMINALE));
    EXPECT_FALSE(p.Actif(IDC_MODE_DEGRADE));
    EXPECT_EQ(p.Texte(IDC_LIBELLE_CHOIX), std::string("Attribut à tracer : ") + (c.nombre == 3 ? "Nom" : "Grand"));
    // The same attribute again rebuilds nothing.
    std::strcpy(representation_->Valeurs[0], "garde");
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Mosaique", c.attribut}));
    EXPECT_STREQ(representation_->Valeurs[0], "garde");
    // Cancel keeps what the choice wrote.
    p.Annuler();
    EXPECT_STREQ(representation_->NomAttribut, c.nombre == 3 ? "Nom" : "Grand");
    // Cancel commits no mode, so the stored mode stays -1 even though the attribute name was kept.
    EXPECT_EQ(representation_->ModeDessin, -1);
  }
}

TEST_F(PagePixel, BornesDuSoleilEtValeursGardees) {
  // These stored values are the ones the second loop expects to find unchanged after OK in modes 1
  // and 3.
  representation_->AzimutSoleil = 100;
  representation_->HauteurSoleil = 45;
  representation_->FacteurZ = 3.5;
  struct Cas {
    const char* azimut;
    const char* hauteur;
    const char* facteur;
    bool accepte;
  } cas[] = {
      {"360", "15", "2", false}, {"315", "91", "2", false}, {"315", "15", "20.5", false},
      {"0", "90", "0.0", true},  {"359", "0", "20.0", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.azimut) + " " + c.hauteur + " " + c.facteur);
    // The mode and attribute are cleared on each pass, so every page opens with no attribute and
    // the Hauteur choice is always a new one.
    representation_->ModeDessin = -1;
    representation_->Attribut = 0;
    representation_->NomAttribut[0] = '\0';
    CPropertySheet feuille(" Propriétés cartographiques");
    CPageCartPixel page;
    page.LireRepresentation(representation_.get(), 0);
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    // Hauteur is numeric. Choosing it checks the gradient radio by default, with the numeric
    // legend enabled and the sun fields disabled.
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Mosaique", "  3. Hauteur"}));
    EXPECT_EQ(p.Coche(IDC_MODE_DEGRADE), BST_CHECKED);
    EXPECT_TRUE(p.Actif(IDC_LEGENDE_NUMERIQUE));
    EXPECT_FALSE(p.Actif(IDC_AZIMUT_SOLEIL));
    // The shading radio enables the sun fields and disables the numeric legend. That is why the
    // three edits below can be typed into.
    ASSERT_TRUE(p.Cliquer(IDC_MODE_ESTOMPAGE));
    EXPECT_FALSE(p.Actif(IDC_LEGENDE_NUMERIQUE));
    ASSERT_TRUE(p.Taper(IDC_AZIMUT_SOLEIL, c.azimut));
    ASSERT_TRUE(p.Taper(IDC_HAUTEUR_SOLEIL, c.hauteur));
    ASSERT_TRUE(p.Taper(IDC_FACTEUR_Z, c.facteur));
    // Only a rejected case raises the "type a number" box, so the answer is queued only then.
    if (!c.accepte) test::Boites().Repondre(IDOK);
    p.Ok();
    EXPECT_EQ(p.Termine(), c.accepte);
    if (!c.accepte) {
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      // rfind with position 0 succeeds only at the start of the text, so this checks the message's
      // prefix.
      EXPECT_EQ(test::Boites().Boites()[0].texte.rfind("Tapez un nombre", 0), 0u);
      test::Boites().Effacer();
      // A rejected OK leaves the sheet open. Cancel closes it before the next case.
      p.Annuler();
      continue;
    }
    // An accepted shading OK stores mode 2 together with the three typed values, read back with
    // atoi and atof.
    EXPECT_EQ(representation_->ModeDessin, 2);
    EXPECT_EQ(representation_->AzimutSoleil, std::atoi(c.azimut));
    EXPECT_EQ(representation_->HauteurSoleil, std::atoi(c.hauteur));
    EXPECT_DOUBLE_EQ(representation_->FacteurZ, std::atof(c.facteur));
  }
  // Modes 1 and 3: OK keeps the stored sun whatever the edits show.
  representation_->AzimutSoleil = 100;
  representation_->HauteurSoleil = 45;
  representation_->FacteurZ = 3.5;
  // Hauteur goes to shading, gets azimuth 10, then returns to gradient, which is mode 1. Teinte is
  // a colour attribute and lands in mode 3. In both cases the azimuth edit must not reach the
  // record.
  for (const char* attribut : {"  3. Hauteur", "  4. Teinte"}) {
    SCOPED_TRACE(attribut);
    CPropertySheet feuille(" Propriétés cartographiques");
    CPageCartPixel page;
    page.LireRepresentation(representation_.get(), 0);
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Mosaique", attribut}));
    if (std::string(attribut).find("Hauteur") != std::string::npos) {
      ASSERT_TRUE(p.Cliquer(IDC_MODE_ESTOMPAGE));
      ASSERT_TRUE(p.Taper(IDC_AZIMUT_SOLEIL, "10"));
      ASSERT_TRUE(p.Cliquer(IDC_MODE_DEGRADE));
    }
    p.Ok();
    EXPECT_TRUE(p.Termine());
    EXPECT_EQ(representation_->ModeDessin, std::string(attribut).find("Teinte") != std::string::npos ? 3 : 1);
    EXPECT_EQ(representation_->AzimutSoleil, 100);
    EXPECT_EQ(representation_->HauteurSoleil, 45);
    EXPECT_DOUBLE_EQ(representation_->FacteurZ, 3.5);
  }
}

// ---------------------------------------------------------------------------
// Explorer.

TEST_F(Explorateur, RelationAvecDftTraceeSansFeuilleEtAnnulerRetire) {
  // "Points" has a ".dft": read, drawn at once, no sheet (an unexpected
  // sheet would fail the test).
  std::string dft = test::LireOctets(test::Source("data/demo/base/demo/Centres.dft"));
  // The demonstration's Centres.dft becomes the .dft of "Points". Its relation name is replaced,
  // and the field holding 150.000000 is set to 777.000000, the value read back below as the symbol
  // size.
  dft.replace(dft.find("Centres"), 7, "Points");
  dft.replace(dft.find("150.000000"), 10, "777.000000");
  test::EcrireOctets(Chemin("Points.dft"), dft);
  // Mosaique is made a pixel relation so that adding it opens the pixel sheet further down.
  Relation(1).Type = 5;
  CDialogExplorateur d(liste_.get());
  Pilote p = Pilote::Ouvrir(d);
  ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  2. Points"}));
  // A double click on the tree node adds the selected relation, just as the Add button does.
  p.DoubleCliquer(IDC_ARBRE_RELATIONS);
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"Points"}));
  ASSERT_NE(liste_->RepresentationsSymbole[0], nullptr);
  EXPECT_DOUBLE_EQ(liste_->RepresentationsSymbole[0]->Taille, 777.0);
  // Without ".dft", a pixel relation opens its sheet with Cancel enabled;
  // Cancel takes it out again.
  ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  1. Mosaique"}));
  bool annulable = false;
  // Answers the next property sheet: it records whether Cancel was enabled, then cancels.
  test::Dialogues().RepondreFeuille([&](Pilote& f) {
    annulable = f.BoutonActif(IDCANCEL);
    f.Annuler();
  });
  ASSERT_TRUE(p.Cliquer(IDC_AJOUTER));
  EXPECT_TRUE(annulable);
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"Points"}));
  // The cancelled add leaves only the Points layer in the list.
  EXPECT_EQ(liste_->Nombre, 1);
  // Accepted with an attribute: the row names it.
  test::Dialogues().RepondreFeuille([&](Pilote& f) {
    ASSERT_TRUE(f.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Mosaique", "  1. Nom"}));
    f.Ok();
  });
  ASSERT_TRUE(p.Cliquer(IDC_AJOUTER));
  // The new layer goes on top of the rows already shown, and its row adds the chosen attribute's
  // name in brackets.
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"Mosaique (Nom)", "Points"}));
  // Properties of a shown layer: Cancel disabled.
  p.Choisir(IDC_LISTE_COUCHES, 0);
  test::Dialogues().RepondreFeuille([&](Pilote& f) {
    annulable = f.BoutonActif(IDCANCEL);
    f.Ok();
  });
  ASSERT_TRUE(p.Cliquer(IDC_PROPRIETES));
  EXPECT_FALSE(annulable);
  // A zone relation without its ".dft" opens the pages of its zone and
  // symbol records; OK keeps it.
  Environnement.Explorateur = 0;
  ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  3. Zones"}));
  std::vector<std::string> onglets;
  test::Dialogues().RepondreFeuille([&](Pilote& f) {
    annulable = f.BoutonActif(IDCANCEL);
    // The pilot's window is the sheet itself, so it can be asked for its pages and their titles.
    auto& feuille = static_cast<CPropertySheet&>(f.Fenetre());
    for (int i = 0; i < feuille.GetPageCount(); ++i) onglets.push_back(feuille.GetPage(i)->TitrePage().GetString());
    f.Ok();
  });
  p.DoubleCliquer(IDC_ARBRE_RELATIONS);
  EXPECT_TRUE(annulable);
  EXPECT_EQ(onglets, (std::vector<std::string>{" Zones", " Outlines", " Symboles", " Values", " Diagrams"}));
  // The zone layer also comes in on top, above the two rows already there.
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"Zones", "Mosaique (Nom)", "Points"}));
  // The .dft file is removed because the database directory is shared by the whole suite.
  std::remove(Chemin("Points.dft").c_str());
}

TEST_F(Explorateur, OrdreIconesVisibiliteEtRetraits) {
  CDialogExplorateur d(liste_.get());
  Pilote p = Pilote::Ouvrir(d);
  // Zones is put straight into the list, without a dialog, so that the image has a row to be
  // ordered against.
  liste_->AjouterRelation(3, 0);
  // Images need their description or world file beside them.
  const std::string dossier = base_->racine + "/images";
  test::Executer("mkdir -p '" + dossier + "'");
  test::EcrireOctets(dossier + "/sans.png", "x");
  test::EcrireOctets(dossier + "/carte.png", "x");
  // Six lines of world file for carte.png only. sans.png has none, so choosing it adds nothing and
  // the count stays 1.
  test::EcrireOctets(dossier + "/carte.bpw", "1\n0\n0\n-1\n0\n0\n");
  test::Dialogues().RepondreFichier(dossier + "/sans.png");
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_IMAGES));
  EXPECT_EQ(liste_->Nombre, 1);
  // The radio already chosen asks again.
  test::Dialogues().RepondreFichier(dossier + "/carte.png");
  // Clicking the images radio a second time opens the file dialog again, although the radio is
  // already chosen.
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_IMAGES));
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"carte (image)", "Zones"}));
  // In the images category the relation tree is hidden and "Add document" is enabled.
  EXPECT_FALSE(p.Visible(IDC_ARBRE_RELATIONS));
  EXPECT_TRUE(p.Actif(IDC_AJOUTER_DOCUMENT));
  EXPECT_EQ(Icone(d, 0), arbres::kIconeVisibleMarque);
  // Hidden by a right click: each icon stays with its entry when it moves.
  p.Choisir(IDC_LISTE_COUCHES, 1);
  p.NotifierNm(IDC_LISTE_COUCHES, NM_RCLICK);
  EXPECT_EQ(Icone(d, 1), arbres::kIconeCacheMarque);
  // Up moves the selected row, its icon and the selection together. Zones ends at row 0 with its
  // hidden icon.
  ASSERT_TRUE(p.Cliquer(IDC_MONTER));
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"Zones", "carte (image)"}));
  EXPECT_EQ(Icone(d, 0), arbres::kIconeCacheMarque);
  EXPECT_EQ(Icone(d, 1), arbres::kIconeVisibleMarque);
  EXPECT_EQ(d.ListeCouches.ElementSelectionne(), 0);
  // Keys in the layer list: Down, Up, Delete; any other key nothing.
  p.Touche(IDC_LISTE_COUCHES, VK_DOWN);
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"carte (image)", "Zones"}));
  EXPECT_EQ(d.ListeCouches.ElementSelectionne(), 1);
  p.Touche(IDC_LISTE_COUCHES, VK_DOWN);  // already last
  p.Touche(IDC_LISTE_COUCHES, 'A');
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"carte (image)", "Zones"}));
  // Removing the last row selects the new last one.
  p.Touche(IDC_LISTE_COUCHES, VK_DELETE);
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"carte (image)"}));
  EXPECT_EQ(d.ListeCouches.ElementSelectionne(), 0);
  // Removing the only one leaves an empty list.
  ASSERT_TRUE(p.Cliquer(IDC_SUPPRIMER));
  EXPECT_TRUE(Lignes(p).empty());
  EXPECT_EQ(liste_->Nombre, 0);
  // Nothing selected: Properties and Open doc say so, the others do nothing.
  ASSERT_TRUE(p.Cliquer(IDC_SUPPRIMER));
  ASSERT_TRUE(p.Cliquer(IDC_MONTER));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Cliquer(IDC_PROPRIETES));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Aucune entrée choisie !");
  ASSERT_TRUE(p.Cliquer(IDC_VIDER));
}

// "Add document" takes several files at once: each chosen file is added in
// turn (the last one on top); one that cannot be added is skipped without a
// word and the others still come.
TEST_F(Explorateur, PlusieursImagesEtDocumentsChoisisEnUneFois) {
  const std::string images = base_->racine + "/ensemble/images", docs = base_->racine + "/ensemble/docs";
  test::Executer("mkdir -p '" + images + "' '" + docs + "'");
  // nu.png gets neither a world file nor a description, so it is the file that must be skipped.
  for (const char* nom : {"nord", "sud", "nu"}) test::EcrireOctets(images + "/" + nom + ".png", "x");
  for (const char* nom : {"nord", "sud"}) test::EcrireOctets(images + "/" + nom + ".bpw", "1\n0\n0\n-1\n0\n0\n");
  test::EcrireOctets(docs + "/routes.car", ".Version 7\n");
  test::EcrireOctets(docs + "/routes.lg", "");
  test::EcrireOctets(docs + "/limites.car", ".Version 7\n");
  test::EcrireOctets(docs + "/limites.zon", "");
  test::EcrireOctets(docs + "/vide.car", ".Version 7\n");
  CDialogExplorateur d(liste_.get());
  Pilote p = Pilote::Ouvrir(d);

  // "nu" has no world file nor description.
  test::Dialogues().RepondreFichiers({images + "/nord.png", images + "/nu.png", images + "/sud.png"});
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_IMAGES));
  // The file dialog for images was opened with multiple selection allowed.
  EXPECT_NE(test::Dialogues().Fichiers().back().drapeaux & OFN_ALLOWMULTISELECT, 0u);
  // nu.png is skipped and the two others are each put on top in turn, so sud, chosen last, comes
  // first. Row 0 is selected afterwards.
  ASSERT_EQ(Lignes(p), (std::vector<std::string>{"sud (image)", "nord (image)"}));
  EXPECT_STREQ(liste_->Images[0]->Chemin, (images + "/sud.png").c_str());
  EXPECT_STREQ(liste_->Images[1]->Chemin, (images + "/nord.png").c_str());
  EXPECT_EQ(d.ListeCouches.ElementSelectionne(), 0);
  // No path is left pending once the whole selection is handled.
  EXPECT_TRUE(d.CheminEnAttente.IsEmpty());

  // "vide" has no data file.
  test::Dialogues().RepondreFichiers({docs + "/limites.car", docs + "/vide.car", docs + "/routes.car"});
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_DOCUMENTS));
  EXPECT_EQ(test::Dialogues().Fichiers().back().filtre, "Documents Vantrel (*.car)|*.car||");
  ASSERT_EQ(Lignes(p),
            (std::vector<std::string>{"routes (Vantrel)", "limites (Vantrel)", "sud (image)", "nord (image)"}));
  for (int i : {0, 1}) EXPECT_STREQ(liste_->Documents[i]->Repertoire, docs.c_str()) << i;
  EXPECT_STREQ(liste_->Documents[0]->Nom, "routes");
  EXPECT_STREQ(liste_->Documents[1]->Nom, "limites");
  EXPECT_TRUE(d.CheminEnAttente.IsEmpty());
  // The skipped files raise no message box.
  EXPECT_TRUE(test::Boites().Boites().empty());
}

// The explorer's own name buffer holds far more than one path: a selection
// beyond a lone path's room is added whole; one beyond the buffer adds
// nothing at all.
TEST_F(Explorateur, UneGrandeSelectionDeDocuments) {
  const std::string docs = base_->racine + "/grande";
  test::Executer("mkdir -p '" + docs + "'");
  std::vector<std::string> tous;
  for (int i = 0; i < 70; ++i) {
    // Each name is 16 characters of "document_numero_", 3 digits and 40 x, which makes 59. Adding
    // ".car" gives 63, and one separator gives the 64 counted per name in the buffer.
    const std::string nom = docs + "/document_numero_" + std::to_string(100 + i) + std::string(40, 'x');
    test::EcrireOctets(nom + ".car", ".Version 7\n");
    test::EcrireOctets(nom + ".lg", "");
    tous.push_back(nom + ".car");
  }
  CDialogExplorateur d(liste_.get());
  Pilote p = Pilote::Ouvrir(d);
  struct Cas {
    std::size_t nombre;  // of the names (64 characters each in the buffer) chosen at once
    int ajoutes;
  } cas[] = {{20, 20}, {70, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nombre);
    while (liste_->Nombre > 0) liste_->Supprimer(0);
    test::Dialogues().RepondreFichiers(std::vector<std::string>(tous.begin(), tous.begin() + c.nombre));
    ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_DOCUMENTS));
    EXPECT_EQ(liste_->Nombre, c.ajoutes);
    if (c.ajoutes) {
      // Each file is added on top in turn, so the first one chosen, number 100, ends in the bottom
      // row.
      EXPECT_EQ(Lignes(p).back(), "document_numero_100" + std::string(40, 'x') + " (Vantrel)");
    }
  }
}

TEST_F(Explorateur, FondsDocumentsEtMetadonnees) {
  test::Executer("mkdir -p '" + Chemin("d_fgr") + "' '" + Chemin("d_meta") + "'");
  // Only the extensions "dxf" and "DXF" are taken; autre.Dxf is not listed. Each file holds just
  // an end-of-file section.
  for (const char* f : {"plan.dxf", "Relief.DXF", "autre.Dxf", "x.dxf"}) test::EcrireOctets(Chemin("d_fgr/") + f, "0\nEOF\n");
  test::EcrireOctets(Chemin("d_meta/Points.htm"),
                     "<html><head><title>Points</title></head><body><p>Les points.</p></body></html>");
  // A table is refused by the explorer's tree, and still has its page.
  Relation(2).Type = 1;
  CDialogExplorateur d(liste_.get());
  Pilote p = Pilote::Ouvrir(d);
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_FONDS));
  EXPECT_TRUE(p.Visible(IDC_LISTE_FONDS));
  EXPECT_EQ(p.Texte(IDC_LIBELLE_CHOIX), "Fonds de la base :");
  std::vector<std::string> fonds = p.Elements(IDC_LISTE_FONDS);
  std::sort(fonds.begin(), fonds.end());
  EXPECT_EQ(fonds, (std::vector<std::string>{"Relief", "plan", "x"}));  // exact-case extensions only
  ASSERT_TRUE(p.ChoisirTexte(IDC_LISTE_FONDS, "plan"));
  ASSERT_TRUE(p.Cliquer(IDC_AJOUTER));
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"plan (fond)"}));

  // A document needs its data file.
  const std::string dossier = base_->racine + "/docs";
  test::Executer("mkdir -p '" + dossier + "'");
  test::EcrireOctets(dossier + "/routes.car", ".Version 7\n");
  // The first try has no routes.lg beside the document, so nothing is added and the list keeps
  // only the background.
  test::Dialogues().RepondreFichier(dossier + "/routes.car");
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_DOCUMENTS));
  EXPECT_EQ(liste_->Nombre, 1);
  test::EcrireOctets(dossier + "/routes.lg", "");
  test::Dialogues().RepondreFichier(dossier + "/routes.car");
  // Once the data file exists, the Add document button adds it. Like every other layer, it goes on
  // top.
  ASSERT_TRUE(p.Cliquer(IDC_AJOUTER_DOCUMENT));
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"routes (Vantrel)", "plan (fond)"}));
  EXPECT_STREQ(liste_->Documents[0]->Repertoire, dossier.c_str());
  // "Open doc" only for a document row.
  p.Choisir(IDC_LISTE_COUCHES, 1);
  // The Open document button is enabled or disabled on an NM_CLICK, not on the selection alone.
  // Each choice is therefore followed by a click.
  p.NotifierNm(IDC_LISTE_COUCHES, NM_CLICK);
  EXPECT_FALSE(p.Actif(IDC_OUVRIR_DOCUMENT));
  p.Choisir(IDC_LISTE_COUCHES, 0);
  p.NotifierNm(IDC_LISTE_COUCHES, NM_CLICK);
  EXPECT_TRUE(p.Actif(IDC_OUVRIR_DOCUMENT));
  // A document's properties: the colour chooser; Cancel toggles the labels.
  test::Dialogues().Repondre(0, [](Pilote& c) { c.Annuler(); });
  ASSERT_TRUE(p.Cliquer(IDC_PROPRIETES));
  EXPECT_EQ(liste_->Documents[0]->AfficherEtiquettes, 1);

  // Metadata: a right click on a relation of the tree, refused or not.
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_RELATIONS));
  ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  2. Points"}));
  // A right click on a tree relation loads the relation's page from d_meta into the global
  // metadata browser.
  p.NotifierNm(IDC_ARBRE_RELATIONS, NM_RCLICK);
  ASSERT_TRUE(NavigateurMetadonnees.Controle);
  EXPECT_EQ(std::string(NavigateurMetadonnees.Controle->Page()), Chemin("d_meta/Points.htm"));
  EXPECT_NE(std::string(NavigateurMetadonnees.Controle->TexteAffiche()).find("Les points."), std::string::npos);
  // A missing page shows nothing new.
  ASSERT_TRUE(p.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  3. Zones"}));
  // Zones has no page, so the browser keeps showing the Points page.
  p.NotifierNm(IDC_ARBRE_RELATIONS, NM_RCLICK);
  EXPECT_EQ(std::string(NavigateurMetadonnees.Controle->Page()), Chemin("d_meta/Points.htm"));
  // The global browser's control and window are released so that later tests find no browser open.
  NavigateurMetadonnees.Controle.reset();
  NavigateurMetadonnees.DestroyWindow();
  Relation(2).Type = 3;
}

}  // namespace

namespace {

TEST_F(Explorateur, OuvrirUnDocumentListe) {
  // The demonstration's lines document, listed then opened for editing.
  const std::string dossier = base_->racine + "/docs";
  test::Executer("mkdir -p '" + dossier + "' && cp '" + test::Source("data/demo/users/demo/Graticule.car") + "' '" +
                 test::Source("data/demo/users/demo/Graticule.lg") + "' '" + dossier + "/'");
  CDialogExplorateur d(liste_.get());
  Pilote p = Pilote::Ouvrir(d);
  test::Dialogues().RepondreFichier(dossier + "/Graticule.car");
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_DOCUMENTS));
  ASSERT_EQ(Lignes(p), (std::vector<std::string>{"Graticule (Vantrel)"}));
  EXPECT_FALSE(p.Actif(IDC_OUVRIR_DOCUMENT));  // until a click on a document row
  p.Choisir(IDC_LISTE_COUCHES, 0);
  p.NotifierNm(IDC_LISTE_COUCHES, NM_CLICK);
  // Open document closes the explorer with IDOK and loads the document into the global
  // DocumentCourant.
  ASSERT_TRUE(p.Cliquer(IDC_OUVRIR_DOCUMENT));
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(p.Resultat(), IDOK);
  ASSERT_TRUE(DocumentCourant.Ouvert);
  EXPECT_EQ(DocumentCourant.TypeGraphique, 3);
  EXPECT_EQ(DocumentCourant.NombreArcs, 10 + 13);  // parallels and meridians
  // The global document is reset so that later tests do not find it open.
  DocumentCourant.Reinitialiser();
}

}  // namespace

namespace {

TEST(AccrochageCadre, LePointDeSaisieChoisitSaRelationDansLArbre) {
  testcadre::CadreCommandes cadre(0);
  ASSERT_NE(cadre.cadre, nullptr);
  // The real database in place of the fixture's bare open state.
  delete BaseOuverte.FenetreEtudeCourante;
  BaseOuverte.FenetreEtudeCourante = nullptr;
  BaseOuverte.Ouverte = 0;
  // A local database built from the same JSON, not the suite's shared one. It is closed at the end
  // of the test.
  test::BaseRelations base(Relations());
  ASSERT_TRUE(base.ecrit);
  ASSERT_EQ(base.Ouvrir(BaseOuverte), 1);
  CString titre;
  test::Dialogues().Repondre(IDD_RELATION, [&](Pilote& d) {
    // The title is read from inside the answer, while the relation dialog is still open.
    d.Fenetre().GetWindowText(titre);
    ASSERT_TRUE(d.ChoisirNoeud(IDC_ARBRE_RELATIONS, {"essai", "  2. Points"}));
    d.Ok();
  });
  CString nom;
  // Choosing Points returns its relation number, 2, and writes its name into the out parameter.
  EXPECT_EQ(LiensCadrePalettes.ChoisirRelationAccrochage(" Choix de la relation de snapping", nom), 2);
  EXPECT_EQ(nom, "Points");
  EXPECT_EQ(titre, " Choix de la relation de snapping");
  test::Dialogues().Repondre(IDD_RELATION, [](Pilote& d) { d.Annuler(); });
  // Cancelling the dialog returns 0. An empty title is passed on this call.
  EXPECT_EQ(LiensCadrePalettes.ChoisirRelationAccrochage("", nom), 0);
  BaseOuverte.Fermer();
}

TEST_F(Explorateur, ServeurDeTuiles) {
  // The tile parameters are local to the test. The list points to them until the end of the test,
  // where the pointer is cleared before they go out of scope.
  ServeurImagesParam tuiles;
  tuiles.Initialiser(&BaseOuverte);
  liste_->Tuiles = &tuiles;
  const std::string cache = std::string(BaseOuverte.RepertoireUtilisateur) + "/d_GoogleMaps";
  const std::string tuile = cache + "/imOSMx1y1z2.png";
  // The projection type is kept so the test can put it back at the end after the Web Mercator
  // check changes it.
  const int typeAvant = BaseOuverte.ProjectionBase->Type;
  CDialogExplorateur d(liste_.get());
  Pilote p = Pilote::Ouvrir(d);
  // Category "Serveurs": the dialog; OK with the display check set.
  test::EcrireOctets(tuile, "x");
  test::Dialogues().Repondre(IDD_SERVEUR_TUILES, [](Pilote& t) {
    t.Cliquer(IDC_TUILES_AFFICHER);
    t.Cliquer(IDC_TUILES_OSM_PLAN);
    // Picks item 3 of the zoom list, which the test then reads back as Detail.
    t.Choisir(IDC_TUILES_ZOOM, 3);
    t.Ok();
  });
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_TUILES));
  EXPECT_EQ(tuiles.Afficher, 1);
  EXPECT_EQ(tuiles.Fournisseur, 3);
  EXPECT_EQ(tuiles.TypeCarte, 0);
  EXPECT_EQ(tuiles.Detail, 3);
  // OK with display checked removed the tile, so the cache was emptied, while the projection
  // stayed as it was.
  EXPECT_FALSE(plateforme::ExisteChemin(tuile.c_str()));
  EXPECT_EQ(BaseOuverte.ProjectionBase->Type, typeAvant);
  EXPECT_EQ(Lignes(p), (std::vector<std::string>{"Map (DG)"}));
  EXPECT_EQ(Icone(d, 0), arbres::kIconeVisibleMarque);
  // The tile row's properties: OK with the display check set empties the
  // cache even unchanged; the Web Mercator check switches the database.
  test::EcrireOctets(tuile, "x");
  p.Choisir(IDC_LISTE_COUCHES, 0);
  test::Dialogues().Repondre(IDD_SERVEUR_TUILES, [](Pilote& t) {
    t.Cliquer(IDC_TUILES_WEB_MERCATOR);
    t.Ok();
  });
  ASSERT_TRUE(p.Cliquer(IDC_PROPRIETES));
  EXPECT_FALSE(plateforme::ExisteChemin(tuile.c_str()));
  // The Web Mercator check sets the database's projection type to 31.
  EXPECT_EQ(BaseOuverte.ProjectionBase->Type, 31);
  // OK with the display check clear: the layer goes, provider and cache stay.
  test::EcrireOctets(tuile, "x");
  p.Choisir(IDC_LISTE_COUCHES, 0);
  test::Dialogues().Repondre(IDD_SERVEUR_TUILES, [](Pilote& t) {
    t.Cliquer(IDC_TUILES_AFFICHER);
    // With display cleared, the Google plan radio is disabled, so this click does not change the
    // provider.
    t.Cliquer(IDC_TUILES_GOOGLE_PLAN);  // disabled now: not taken
    t.Ok();
  });
  ASSERT_TRUE(p.Cliquer(IDC_PROPRIETES));
  EXPECT_EQ(tuiles.Afficher, 0);
  EXPECT_EQ(tuiles.Fournisseur, 3);
  EXPECT_TRUE(plateforme::ExisteChemin(tuile.c_str()));
  // Clearing the display removes the tile row from the list.
  EXPECT_TRUE(Lignes(p).empty());
  // Back, then hidden by a right click (icon 25), drawn, removed.
  test::Dialogues().Repondre(IDD_SERVEUR_TUILES, [](Pilote& t) {
    t.Cliquer(IDC_TUILES_AFFICHER);
    t.Ok();
  });
  ASSERT_TRUE(p.Cliquer(IDC_CATEGORIE_TUILES));
  p.Choisir(IDC_LISTE_COUCHES, 0);
  // The right click only hides the layer: Visible becomes 0 while the row stays in the list.
  p.NotifierNm(IDC_LISTE_COUCHES, NM_RCLICK);
  EXPECT_EQ(tuiles.Visible, 0);
  EXPECT_EQ(Icone(d, 0), arbres::kIconeCache);
  ASSERT_TRUE(p.Cliquer(IDC_TRACER));
  // Removing the tile row sets Afficher back to 0.
  ASSERT_TRUE(p.Cliquer(IDC_SUPPRIMER));
  EXPECT_EQ(tuiles.Afficher, 0);
  EXPECT_TRUE(Lignes(p).empty());
  // No queued answer is left over, so every dialog the test expected was opened.
  EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  // The projection type saved before the test is put back, and the pointer to the local tile
  // parameters is cleared.
  BaseOuverte.ProjectionBase->Type = typeAvant;
  liste_->Tuiles = nullptr;
}

}  // namespace
