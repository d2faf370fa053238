// A field the data exchange refuses (a text the code page cannot hold, a
// malformed number), typed after an exchange that went through: the handler
// that exchanges stops on the refusal. The legend palette library and the
// representation records stay byte for byte as they were, the field keeps
// what was typed, the window stays open, and the only box is the refusal.
#include "commun/EnvironnementAffichage.h"
#include "database/Dictionnaire.h"
#include "database/LiensBase.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "platform/Cp1252.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/IdentifiantsPages.h"
#include "resources/IdentifiantsThematique.h"
#include "tests/common/Test.h"
#include "tests/database/RelationsEssai.h"
#include "thematic/DialogPalnomLigne.h"
#include "thematic/DialogPalnomSymbole.h"
#include "thematic/DialogPalnomZone.h"
#include "thematic/PageCartPixel.h"
#include "thematic/PageCartValeurs.h"
#include "thematic/PalettesValeurs.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using plateforme::Pilote;

// Zones of a nominal attribute, lines of one, points with a nominal and two
// numeric attributes, and "Mosaique", drawn as pixels (its type is set to 5
// once opened): Nom, nominal; Hauteur, numeric of type 6.
std::string Relations() {
  return "{\"nom\": \"Rangee\", \"type\": 4, \"fichiers\": [\"r_ind\", \"r_enr\", \"r_geo\"],"
         "\"attributs\": [{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"Un\", \"Deux\", \"Trois\"]}],"
         "\"arcs\": [" +
         test::Anneau(0, 0, 10, 10, 20) + "," + test::Anneau(10, 0, 20, 10, 21) +
         "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [1]},"
         "{\"zone\": 21, \"point\": [15, 5], \"valeurs\": [3]}]},"
         "{\"nom\": \"Routes\", \"type\": 2, \"fichiers\": [\"c_ind\", \"c_enr\", \"c_geo\"],"
         "\"attributs\": [{\"nom\": \"Nature\", \"type\": 1, \"valeurs\": [\"Route\", \"Piste\"]}],"
         "\"arcs\": [{\"sommets\": [[0, 2], [20, 2]], \"gauche\": 0, \"droite\": 0}],"
         "\"objets\": [{\"arc\": 0, \"valeurs\": [1]}]},"
         "{\"nom\": \"Villes\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
         "\"attributs\": [{\"nom\": \"Classe\", \"type\": 1, \"valeurs\": [\"A\", \"B\"]},"
         "{\"nom\": \"Population\", \"type\": 2}, {\"nom\": \"Altitude\", \"type\": 3}],"
         "\"objets\": [{\"point\": [4, 4], \"valeurs\": [1, 100, 10]}, {\"point\": [14, 4], \"valeurs\": [2, 400, 20]}]},"
         "{\"nom\": \"Mosaique\", \"type\": 4, \"fichiers\": [\"m_ind\", \"m_enr\", \"m_geo\"],"
         "\"attributs\": [{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Un\", \"Deux\"]},"
         "{\"nom\": \"Hauteur\", \"type\": 6}], \"arcs\": [" +
         test::Anneau(0, 20, 10, 30, 22) + "], \"objets\": [{\"zone\": 22, \"point\": [5, 25], \"valeurs\": [1, 3]}]}";
}

std::string Octets(const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); }

class EchangesRefuses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "echanges"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    RelierDocumentABase(Liens);
    Environnement.DefinirLangue(2);
    Environnement.LargeurEcran = 1280;
    Environnement.HauteurEcran = 1024;
    const int mosaique = BaseOuverte.ChercherRelation("Mosaique");
    ASSERT_GT(mosaique, 0);
    BaseOuverte.Relations[mosaique]->Type = 5;
    // A library that holds a palette already, so that its bytes are there
    // to compare.
    bibliotheque_ = std::string(BaseOuverte.RepertoireUtilisateur) + "/fppalv";
    std::remove(bibliotheque_.c_str());
    BibliothequePalettes b(BaseOuverte.RepertoireUtilisateur);
    std::vector<EntreePaletteValeurs> e(2);
    ASSERT_TRUE(b.Ajouter("pays1", fppalv::kLegendeZones, e.data(), 2));
  }
  void TearDown() override { BaseOuverte.Fermer(); }

  // The records a row edits, as the layer being added would hold them.
  void NouveauxEnregistrements() {
    zone_ = std::make_unique<RepresentationZone>(&BaseOuverte);
    RepresentationZone& z = *zone_;
    std::strcpy(z.NomRelation, "Rangee");
    z.ModeRemplissage = 1;
    z.SousMode = 0;
    z.Attribut = 1;
    std::strcpy(z.NomAttribut, "Sorte");
    z.NombreValeurs = 3;
    ligne_ = std::make_unique<RepresentationLigne>(&BaseOuverte);
    RepresentationLigne& l = *ligne_;
    std::strcpy(l.NomRelation, "Routes");
    l.AttributNominal = 1;
    std::strcpy(l.NomAttributNominal, "Nature");
    l.NombreValeurs = 2;
    symbole_ = std::make_unique<RepresentationSymbole>(&BaseOuverte);
    RepresentationSymbole& s = *symbole_;
    std::strcpy(s.NomRelation, "Villes");
    s.AttributForme = 1;
    std::strcpy(s.NomAttributForme, "Classe");
    s.NombreValeurs = 2;
    s.ValeursActives = 1;
    s.AttributValeurs = 3;
    std::strcpy(s.NomAttributValeurs, "Altitude");
    s.ConditionActive = 1;
    std::strcpy(s.Condition, "V[Altitude] > 2");
    pixel_ = std::make_unique<RepresentationPixel>(&BaseOuverte);
    RepresentationPixel& x = *pixel_;
    std::strcpy(x.NomRelation, "Mosaique");
    x.Attribut = 2;
    std::strcpy(x.NomAttribut, "Hauteur");
    x.ModeDessin = CPageCartPixel::kEstompage;
    static const char* const valeurs[] = {"Un", "Deux", "Trois"};
    for (int i = 0; i < 3; ++i) {
      std::strcpy(z.Valeurs[i], valeurs[i]);
      std::snprintf(z.Libelles[i], sizeof z.Libelles[i], "l%d", i);
      std::strcpy(l.Valeurs[i], valeurs[i]);
      std::snprintf(l.Libelles[i], sizeof l.Libelles[i], "l%d", i);
      std::strcpy(s.Valeurs[i], valeurs[i]);
      std::snprintf(s.Libelles[i], sizeof s.Libelles[i], "l%d", i);
    }
  }

  // Every byte that must not change: the library and the four records.
  std::string Etat() const {
    return test::LireOctets(bibliotheque_) + Octets(zone_.get(), sizeof *zone_) +
           Octets(ligne_.get(), sizeof *ligne_) + Octets(symbole_.get(), sizeof *symbole_) +
           Octets(pixel_.get(), sizeof *pixel_);
  }

  // Types the refused text into `champ` of `fenetre` (driven by `p`) and
  // acts: one box, the very refusal the field's exchange gives, the text
  // still in the field, the window open. The state is taken just before.
  void Refuser(Pilote& p, CWnd& fenetre, int champ, const std::string& texte, const std::function<void()>& agir) {
    avant_ = Etat();
    ++refus_;
    ASSERT_TRUE(p.Taper(champ, texte.c_str()));
    const std::size_t boites = test::Boites().Boites().size();
    test::Boites().Repondre(IDOK);
    agir();
    ASSERT_EQ(test::Boites().Boites().size(), boites + 1);
    const std::string montre = test::Boites().Boites().back().texte;
    EXPECT_EQ(p.Texte(champ), texte);
    EXPECT_FALSE(p.Termine());
    test::Boites().Repondre(IDOK);
    EXPECT_FALSE(fenetre.UpdateData(TRUE));
    EXPECT_EQ(test::Boites().Boites().back().texte, montre);
  }

  // An exchange of a legend editor that goes through: a new label on the
  // current entry, kept by Copy.
  static void Libeller(Pilote& p) {
    ASSERT_TRUE(p.Taper(IDC_PALNOM_LIBELLE, "Mer"));
    ASSERT_TRUE(p.Cliquer(IDC_PALNOM_COPIER));
  }

  static std::unique_ptr<test::BaseRelations> base_;
  std::string bibliotheque_;
  std::unique_ptr<RepresentationZone> zone_;
  std::unique_ptr<RepresentationLigne> ligne_;
  std::unique_ptr<RepresentationSymbole> symbole_;
  std::unique_ptr<RepresentationPixel> pixel_;
  std::string avant_;
  int refus_ = 0;
};
std::unique_ptr<test::BaseRelations> EchangesRefuses::base_;

TEST_F(EchangesRefuses, UnChampRefuseNeSauveNiNEcritRien) {
  const std::string grec = plateforme::Utf8VersCp1252Marque("\xCE\xB3\xCE\xB7");
  const char* const virgule = "4,5";
  struct Cas {
    const char* quoi;
    std::function<void()> jouer;
  } cas[] = {
      {"save dialog of the library: a listed name double-clicked",
       [&] {
         CDialogPalnomZone e;
         e.LireRepresentationZone(zone_.get());
         Pilote p = Pilote::Ouvrir(e);
         test::Dialogues().Repondre(IDD_PALNOM_SAUVER, [&](Pilote& s) {
           // Through: the listed name typed, its replacement declined.
           ASSERT_TRUE(s.Taper(IDC_PALNOM_NOM, "pays1"));
           test::Boites().Repondre(IDNO);
           ASSERT_TRUE(s.Cliquer(IDOK));
           ASSERT_TRUE(s.ChoisirTexte(IDC_PALNOM_LISTE, "pays1"));
           Refuser(s, s.Fenetre(), IDC_PALNOM_NOM, grec, [&] { s.DoubleCliquer(IDC_PALNOM_LISTE); });
           s.Cliquer(IDCANCEL);
         });
         ASSERT_TRUE(p.Cliquer(IDC_PALNOM_SAUVER));
         p.Cliquer(IDCANCEL);
       }},
      {"zone legend editor: Save",
       [&] {
         CDialogPalnomZone e;
         e.LireRepresentationZone(zone_.get());
         Pilote p = Pilote::Ouvrir(e);
         Libeller(p);
         Refuser(p, e, IDC_PALNOM_LIBELLE, grec, [&] { p.Cliquer(IDC_PALNOM_SAUVER); });
         p.Cliquer(IDCANCEL);
       }},
      {"zone legend editor: OK",
       [&] {
         CDialogPalnomZone e;
         e.LireRepresentationZone(zone_.get());
         Pilote p = Pilote::Ouvrir(e);
         Libeller(p);
         Refuser(p, e, IDC_PALNOM_LIBELLE, grec, [&] { p.Cliquer(IDOK); });
         p.Cliquer(IDCANCEL);
       }},
      {"line legend editor: OK",
       [&] {
         CDialogPalnomLigne e;
         e.LireRepresentation(ligne_.get());
         Pilote p = Pilote::Ouvrir(e);
         Libeller(p);
         Refuser(p, e, IDC_PALNOM_VALEUR, grec, [&] { p.Cliquer(IDOK); });
         p.Cliquer(IDCANCEL);
       }},
      {"symbol legend editor: OK",
       [&] {
         CDialogPalnomSymbole e;
         e.LireRepresentation(symbole_.get());
         Pilote p = Pilote::Ouvrir(e);
         Libeller(p);
         Refuser(p, e, IDC_PALNOM_LIBELLE, grec, [&] { p.Cliquer(IDOK); });
         p.Cliquer(IDCANCEL);
       }},
      {"values page: another attribute chosen",
       [&] {
         CPropertySheet feuille(" Symbology properties");
         CPageCartValeurs page;
         page.LireRepresentation(symbole_.get());
         feuille.AddPage(&page);
         Pilote p = Pilote::Ouvrir(feuille);
         ASSERT_TRUE(p.Taper(IDC_VALEURS_CONDITION, "V[Altitude] > 5"));
         ASSERT_TRUE(p.Cliquer(IDC_VALEURS_AVEC));
         Refuser(p, page, IDC_VALEURS_CONDITION, grec,
                 [&] { p.ChoisirNoeud(IDC_PAGE_ARBRE, {"Villes", "  2. Population"}); });
         p.Annuler();
       }},
      {"pixel page: another attribute chosen",
       [&] {
         CPropertySheet feuille(" Symbology properties");
         CPageCartPixel page;
         page.LireRepresentation(pixel_.get(), 1);
         feuille.AddPage(&page);
         Pilote p = Pilote::Ouvrir(feuille);
         ASSERT_TRUE(p.Taper(IDC_HAUTEUR_SOLEIL, "45"));
         ASSERT_TRUE(p.Cliquer(IDC_MODE_ESTOMPAGE));
         Refuser(p, page, IDC_HAUTEUR_SOLEIL, virgule,
                 [&] { p.ChoisirNoeud(IDC_ARBRE_ATTRIBUTS, {"Mosaique", "  1. Nom"}); });
         p.Annuler();
       }},
      {"pixel page: its OK",
       [&] {
         CPropertySheet feuille(" Symbology properties");
         CPageCartPixel page;
         page.LireRepresentation(pixel_.get(), 1);
         feuille.AddPage(&page);
         Pilote p = Pilote::Ouvrir(feuille);
         ASSERT_TRUE(p.Taper(IDC_HAUTEUR_SOLEIL, "45"));
         ASSERT_TRUE(p.Cliquer(IDC_MODE_ESTOMPAGE));
         // As the sheet asks each page it has shown to apply its values.
         Refuser(p, page, IDC_HAUTEUR_SOLEIL, virgule, [&] { page.OnOK(); });
         p.Annuler();
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    NouveauxEnregistrements();
    refus_ = 0;
    avant_.clear();
    c.jouer();
    ASSERT_EQ(refus_, 1);
    EXPECT_TRUE(Etat() == avant_) << "the library or a record changed";
    test::Boites().Effacer();
  }
}

}  // namespace
