// Base menu: the database-open dialog, Base > Open, Close and Exit, driven
// headless as a user would.
#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "database/ListeAffichage.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "platform/Fichier.h"
#include "platform/Menu.h"
#include "resources/IdentifiantsBase.h"
#include "resources/IdentifiantsShell.h"
#include "shell/DialogBaseOuvrir.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/ServeurEssai.h"

#include <memory>
#include <string>

namespace {

using plateforme::Pilote;

// A GIS root with two databases (the first of the file is "Essai") and two
// users (the first is "Dupont"; "Invité" has no directory yet).
class BaseOuvrir : public ::testing::Test {
 protected:
  void SetUp() override {
    racine_ = test::Temporaire();
    test::EcrireBaseEssai(racine_ + "/base/essai");
    test::EcrireBaseEssai(racine_ + "/base/alpes", "alpes");
    test::Executer("mkdir -p '" + racine_ + "/users/dupont'");
    test::EcrireRacine(racine_, {{"Essai", "base/essai"}, {"Alpes", "base/alpes/"}},
                       {{"Dupont", "users/dupont"}, {"Invité  ", "users/invite"}});
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    Environnement.DefinirLangue(0);
    Preferences.Initialiser();
  }
  void TearDown() override {
    BaseOuverte.Fermer();
    DocumentCourant.Reinitialiser();
    dans_.reset();
    Preferences.Initialiser();
    Environnement.DefinirLangue(0);
  }
  bool Existe(const std::string& relatif) const { return plateforme::ExisteChemin((racine_ + "/" + relatif).c_str()); }

  std::string racine_;
  std::unique_ptr<test::RacineEssai> dans_;
};

struct Cadre {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre = nullptr;
  Cadre() {
    CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
    if (doc && !doc->Vues().empty()) cadre = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
    Environnement.DefinirLangue(0);
  }
  ~Cadre() {
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
  }
  // The state of a Base menu entry as the menu shows it when it opens.
  UINT Etat(UINT id) const {
    CMenu* base = cadre->GetMenu()->GetSubMenu(0);
    cadre->OnInitMenuPopup(base, 0, FALSE);
    return base->GetMenuState(id, MF_BYCOMMAND);
  }
};

std::vector<std::string> Textes(const std::vector<plateforme::BoiteMontree>& boites) {
  std::vector<std::string> t;
  for (const auto& b : boites) t.push_back(b.texte);
  return t;
}

}  // namespace

TEST_F(BaseOuvrir, DialogueALOuverture) {
  CDialogBaseOuvrir d;
  Pilote p = Pilote::Ouvrir(d);
  // The first database and the first user of the files, whatever the
  // sorting; the views of the database whose flag is 0.
  EXPECT_EQ(p.Elements(IDC_BASES), (std::vector<std::string>{"Alpes", "Essai"}));
  EXPECT_EQ(p.Selection(IDC_BASES), 1);
  EXPECT_EQ(p.Elements(IDC_UTILISATEURS), (std::vector<std::string>{"Dupont", "Invité"}));
  EXPECT_EQ(p.Texte(IDC_UTILISATEURS), "Dupont");
  EXPECT_EQ(p.Elements(IDC_VUES_EXTERNES), (std::vector<std::string>{"pays", "tous"}));
  EXPECT_EQ(p.Texte(IDC_VUES_EXTERNES), "tous");
  EXPECT_FALSE(p.Visible(IDC_BASE_DISTANTE));
  EXPECT_EQ(plateforme::RepertoireCourant(), racine_);
  // A database whose directory cannot be entered: no views, "tous" shown.
  test::EcrireRacine(racine_, {{"Essai", "base/essai"}, {"Perdue", "base/perdue"}}, {{"Dupont", "users/dupont"}});
  CDialogBaseOuvrir e;
  Pilote q = Pilote::Ouvrir(e);
  ASSERT_TRUE(q.ChoisirTexte(IDC_BASES, "Perdue"));
  EXPECT_TRUE(q.Elements(IDC_VUES_EXTERNES).empty());
  EXPECT_EQ(q.Texte(IDC_VUES_EXTERNES), "tous");
  EXPECT_EQ(plateforme::RepertoireCourant(), racine_);
}

TEST_F(BaseOuvrir, MessagesDeOk) {
  struct Cas {
    const char* nom;
    const char* base;         // chosen database ("" none)
    const char* utilisateur;  // typed user
    const char* vue;
    const char* message;      // expected box, nullptr for none (dialog ends with OK)
    int repertoire = 0;       // folder chooser: 0 not shown, 1 cancelled, 2 answered with a missing folder,
                              // 3 with a folder named in Cyrillic (the message then names it first)
  } cas[] = {
      {"no user", "Essai", "", "tous", "Veuillez indiquer un nom d'utilisateur."},
      {"unknown user", "Essai", "Durand", "tous", "Utilisateur inconnu !"},
      {"user folder unusable", "Essai", "Fichier", "tous", "Répertoire utilisateur non trouvé !", 2},
      {"user folder chooser cancelled", "Essai", "Fichier", "tous", nullptr, 1},
      {"database folder chooser cancelled", "Perdue", "Dupont", "tous", nullptr, 1},
      {"database not found", "Perdue", "Dupont", "tous", "Base non trouvée ou incomplète !", 2},
      {"database folder named outside the code page", "Perdue", "Dupont", "tous", "Le nom ", 3},
      {"user folder named outside the code page", "Essai", "Fichier", "tous", "Le nom ", 3},
      {"remote database unreachable", "Loin", "Dupont", "tous", "Base non trouvée ou incomplète !"},
      {"access file of another version", "Vieille", "Dupont", "tous", "Erreur avec le fichier des accès !"},
      {"view not found", "Essai", "Dupont", "tuos", "Vue externe non trouvée !"},
      {"unlisted view typed", "Essai", "Dupont", "adm", nullptr},
  };
  test::Executer("mkdir -p '" + racine_ + "/base/vieille' && touch '" + racine_ + "/users/fichier'");
  test::EcrireBaseEssai(racine_ + "/\xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD1\x8B");
  test::EcrireOctets(racine_ + "/base/vieille/fpacc", test::Format("%-12.12s%6d%6d", "vieille", 0, 7));
  test::EcrireRacine(racine_,
                     {{"Essai", "base/essai"}, {"Perdue", "base/perdue"}, {"Vieille", "base/vieille"},
                      {"Loin", "http://127.0.0.1:" + std::to_string(test::PortLibre()) + "/base"}},
                     {{"Dupont", "users/dupont"}, {"Fichier", "users/fichier"}});
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    CDialogBaseOuvrir d;
    Pilote p = Pilote::Ouvrir(d);
    ASSERT_TRUE(p.ChoisirTexte(IDC_BASES, c.base));
    p.Taper(IDC_UTILISATEURS, c.utilisateur);
    p.Taper(IDC_VUES_EXTERNES, c.vue);
    if (c.repertoire == 1) test::Dialogues().AnnulerRepertoire();
    if (c.repertoire == 2) test::Dialogues().RepondreRepertoire(racine_ + "/nulle/part");
    // Chosen in the folder chooser: the name comes marked (a database of
    // that name lies there, so only the name can be refused).
    const std::string cyrillique = plateforme::CheminProgramme(racine_ + "/\xD0\xBA\xD0\xB0\xD1\x80\xD1\x82\xD1\x8B");
    if (c.repertoire == 3) test::Dialogues().RepondreRepertoire(cyrillique);
    if (c.message) test::Boites().Repondre(IDOK);
    p.Cliquer(IDOK);
    std::string attendu = c.message ? c.message : "";
    if (c.repertoire == 3) attendu += cyrillique + " contient des caractères que ce programme ne peut pas tenir";
    const std::vector<std::string> textes = Textes(test::Boites().Boites());
    if (c.repertoire == 3)
      EXPECT_TRUE(textes.size() == 1 && textes[0].starts_with(attendu)) << (textes.empty() ? "" : textes[0]);
    else
      EXPECT_EQ(textes, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    if (c.message && !test::Boites().Boites().empty()) {
      EXPECT_EQ(test::Boites().Boites()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(p.Termine(), c.message == nullptr && c.repertoire == 0);
    test::Boites().Effacer();
    EXPECT_EQ(plateforme::RepertoireCourant(), racine_);
  }
}

TEST_F(BaseOuvrir, ResolutionDesTextes) {
  CDialogBaseOuvrir d;
  Pilote p = Pilote::Ouvrir(d);
  // The name comes from the directory line (trailing separator dropped),
  // not from the list; a new user's directory is left for the open to make.
  ASSERT_TRUE(p.ChoisirTexte(IDC_BASES, "Alpes"));
  p.Taper(IDC_UTILISATEURS, "Invité");
  p.Taper(IDC_VUES_EXTERNES, "");
  p.Cliquer(IDOK);
  ASSERT_TRUE(p.Termine());
  EXPECT_STREQ(d.NomBase, "alpes");
  EXPECT_STREQ(d.CheminBase, "base/alpes");
  EXPECT_STREQ(d.VueExterne, "tous");
  EXPECT_STREQ(d.NomUtilisateur, "Invité");
  EXPECT_STREQ(d.RepertoireUtilisateurChoisi, "users/invite");
}

TEST_F(BaseOuvrir, SecondOkSansRelireLaConfiguration) {
  // Listed under its directory's name, so that the resolved name matches
  // the list on the second OK.
  test::EcrireRacine(racine_, {{"essai", "base/essai"}}, {{"Dupont", "users/dupont"}});
  CDialogBaseOuvrir d;
  Pilote p = Pilote::Ouvrir(d);
  p.Taper(IDC_VUES_EXTERNES, "tuos");
  test::Boites().Repondre(IDOK);
  p.Cliquer(IDOK);
  ASSERT_FALSE(p.Termine());
  test::Boites().Effacer();
  // The user and the database are resolved already: the configuration
  // files are not read again.
  plateforme::SupprimerFichier((racine_ + "/admin/fpuser").c_str());
  plateforme::SupprimerFichier((racine_ + "/admin/fpconf").c_str());
  p.Taper(IDC_VUES_EXTERNES, "pays");
  p.Cliquer(IDOK);
  EXPECT_TRUE(p.Termine());
  EXPECT_STREQ(d.VueExterne, "pays");
}

TEST_F(BaseOuvrir, BaseDistanteInterop) {
  // The views of a remote database are listed through the internet, and
  // the notice shows.
  test::ServeurEssai serveur(test::ServeurEssai::Http, racine_ + "/base");
  ASSERT_TRUE(serveur.Pret());
  test::EcrireRacine(racine_, {{"Distante", serveur.Adresse() + "/essai"}}, {{"Dupont", "users/dupont"}});
  CDialogBaseOuvrir d;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Elements(IDC_VUES_EXTERNES), (std::vector<std::string>{"pays", "tous"}));
  EXPECT_TRUE(p.Visible(IDC_BASE_DISTANTE));
  p.Cliquer(IDOK);
  ASSERT_TRUE(p.Termine());
  EXPECT_EQ(std::string(d.CheminBase), serveur.Adresse() + "/essai");
}

TEST_F(BaseOuvrir, OuvrirFermerQuitter) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  // Base > Open as at start-up: template 500, first database and user.
  test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](Pilote& p) {
    EXPECT_EQ(p.Texte(IDC_UTILISATEURS), "Dupont");
    EXPECT_EQ(p.Selection(IDC_BASES), 1);
    p.Taper(IDC_UTILISATEURS, "Invité");
    p.Cliquer(IDOK);
  });
  test::EcrireOctets(racine_ + "/users/dupont/fpVantrelInit.txt", ".TailleCroix 14\n");
  c.cadre->SendMessage(WM_COMMAND, ID_BASE_OUVRIR);
  ASSERT_EQ(BaseOuverte.Ouverte, 1);
  EXPECT_EQ(c.cadre->MenusActifs, 1);
  EXPECT_TRUE(c.cadre->FenetreCoordonnees.IsWindowVisible());
  EXPECT_TRUE(Existe("users/invite/d_tmp"));
  EXPECT_TRUE(Existe("users/invite/d_GoogleMaps"));
  EXPECT_EQ(Preferences.TailleCroix, 8);  // Invité has no init file yet
  EXPECT_TRUE(c.Etat(ID_BASE_OUVRIR) & MF_GRAYED);
  EXPECT_FALSE(c.Etat(ID_BASE_FERMER) & MF_GRAYED);

  // Close with a modified document, Cancel in the save question: all stays.
  DocumentCourant.CreerEntete("Routes", 25000, "op", 1, 0, 10);
  DocumentCourant.Ouvert = 1;
  DocumentCourant.Modifie = 1;
  test::Boites().Repondre(IDCANCEL);
  c.cadre->SendMessage(WM_COMMAND, ID_BASE_FERMER);
  EXPECT_EQ(BaseOuverte.Ouverte, 1);
  EXPECT_EQ(DocumentCourant.Ouvert, 1);
  EXPECT_EQ(c.cadre->MenusActifs, 1);
  test::Boites().Effacer();
  DocumentCourant.Modifie = 0;

  // Close: menus greyed but Base, the database closed, no init file.
  c.cadre->SendMessage(WM_COMMAND, ID_BASE_FERMER);
  EXPECT_EQ(BaseOuverte.Ouverte, 0);
  EXPECT_EQ(c.cadre->MenusActifs, 0);
  EXPECT_FALSE(c.cadre->FenetreCoordonnees.IsWindowVisible());
  EXPECT_FALSE(Existe("users/invite/fpVantrelInit.txt"));
  EXPECT_FALSE(Existe("users/invite"));  // made by the open, left empty
  EXPECT_FALSE(c.Etat(ID_BASE_OUVRIR) & MF_GRAYED);
  EXPECT_TRUE(c.Etat(ID_BASE_FERMER) & MF_GRAYED);

  // Open again as Dupont: his init file is read; Exit writes it back.
  test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](Pilote& p) { p.Cliquer(IDOK); });
  c.cadre->SendMessage(WM_COMMAND, ID_BASE_OUVRIR);
  ASSERT_EQ(BaseOuverte.Ouverte, 1);
  EXPECT_EQ(Preferences.TailleCroix, 14);
  Preferences.TailleArcs = 3;
  // The frame object goes with its window.
  c.cadre->SendMessage(WM_COMMAND, ID_APP_EXIT);
  c.cadre = nullptr;
  EXPECT_EQ(CadrePrincipal, nullptr);
  EXPECT_EQ(BaseOuverte.Ouverte, 0);
  const std::string fichier = test::LireOctets(racine_ + "/users/dupont/fpVantrelInit.txt");
  EXPECT_NE(fichier.find(".TailleCroix 14\n"), std::string::npos);
  EXPECT_NE(fichier.find(".TailleArcs 3\n"), std::string::npos);
}

TEST_F(BaseOuvrir, QuitterSansBase) {
  // Cancel at start-up, then Exit: no file anywhere.
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](Pilote& p) { p.Cliquer(IDCANCEL); });
  c.cadre->OuvrirBase();
  EXPECT_EQ(BaseOuverte.Ouverte, 0);
  const std::string avant = test::Executer("find '" + racine_ + "' | sort");
  c.cadre->SendMessage(WM_COMMAND, ID_APP_EXIT);
  c.cadre = nullptr;
  EXPECT_EQ(CadrePrincipal, nullptr);
  EXPECT_EQ(test::Executer("find '" + racine_ + "' | sort"), avant);
}

// The display list outlives the frame: a frame that goes while a database is
// open leaves no pointer to its web tiles in the list, which the next
// frame's drawing would follow.
TEST_F(BaseOuvrir, CadreDetruitBaseOuverteLaListeOublieSesTuiles) {
  {
    Cadre c;
    ASSERT_NE(c.cadre, nullptr);
    test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](Pilote& p) { p.Cliquer(IDOK); });
    c.cadre->SendMessage(WM_COMMAND, ID_BASE_OUVRIR);
    ASSERT_EQ(BaseOuverte.Ouverte, 1);
    ASSERT_NE(Fonds.Liste, nullptr);
    EXPECT_NE(Fonds.Liste->Tuiles, nullptr);
    c.cadre->DestroyWindow();
    c.cadre = nullptr;
  }
  ASSERT_NE(Fonds.Liste, nullptr);
  EXPECT_EQ(Fonds.Liste->Tuiles, nullptr);
  Fonds.RedessinerFenetre();
  Fonds.LibererListe();
}
