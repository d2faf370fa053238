// Document > New, Open, Close, Save and Save as through the real frame's
// menus, with scripted dialogs and message boxes.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "platform/FileDialog.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/Test.h"

#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

constexpr int kDocument = 1;
constexpr int kNouveau = 0, kOuvrir = 1, kFermer = 2, kSauver = 3, kSauverSous = 4;

struct Cadre {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre = nullptr;
  Cadre() {
    Environnement.DefinirLangue(2);
    CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
    if (doc && !doc->Vues().empty()) cadre = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
    BaseOuverte.Ouverte = 1;
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude();
    if (cadre) cadre->ActiverMenus();
  }
  ~Cadre() {
    DocumentCourant.Reinitialiser();
    delete BaseOuverte.FenetreEtudeCourante;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.Ouverte = 0;
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
    Liens = LiensParDefaut();
    Environnement.DefinirLangue(0);
  }
  bool Choisir(int entree) { return plateforme::ChoisirMenu(cadre, {kDocument, entree}); }
  bool Grise(int entree) { return plateforme::ApparenceMenu(cadre, {kDocument, entree}).grisee; }
  std::string Titre() {
    CString t;
    cadre->GetWindowText(t);
    return static_cast<const char*>(t);
  }
  // Document > New answered with a name and the graphic choice.
  void Nouveau(const char* nom, int choix) {
    test::Dialogues().Repondre(IDD_NOUVEAU_DOCUMENT, [nom, choix](Pilote& p) {
      p.Taper(IDC_NOM_DOCUMENT, nom);
      p.Taper(IDC_ECHELLE, "25000");
      p.Cliquer(IDC_TYPE_ZONE + choix);
      p.Cliquer(IDOK);
    });
    ASSERT_TRUE(Choisir(kNouveau));
  }
};

}  // namespace

TEST(FichiersDocumentCadre, NouveauDonneUnDocumentVideEtSonTitre) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  // An empty name is refused and the dialog stays open.
  test::Dialogues().Repondre(IDD_NOUVEAU_DOCUMENT, [](Pilote& p) {
    p.Cliquer(IDOK);
    p.Taper(IDC_NOM_DOCUMENT, "parcelles");
    p.Cliquer(IDOK);
  });
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(c.Choisir(kNouveau));
  EXPECT_EQ(test::Boites().Boites().at(0).texte, "You must enter a name for the document !");
  const CDocumentVecteur& d = DocumentCourant;
  EXPECT_TRUE(d.Ouvert);
  EXPECT_EQ(d.TypeGraphique, 2);  // zones, the default choice
  EXPECT_EQ(d.TypeAttribut, 1);   // key, the default choice plus one
  EXPECT_EQ(d.TailleCle, 40);
  EXPECT_EQ(d.NombreObjets, 0);
  EXPECT_EQ(d.Chemin[0], '\0');
  EXPECT_NE(c.Titre().find("document : parcelles"), std::string::npos) << c.Titre();
}

TEST(FichiersDocumentCadre, EntreesActiveesSelonLeDocument) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  struct Cas {
    const char* etat;
    bool nouveau, ouvrir, fermer, sauver, sauverSous;  // greyed
  };
  const auto verifier = [&](const Cas& k) {
    SCOPED_TRACE(k.etat);
    EXPECT_EQ(c.Grise(kNouveau), k.nouveau);
    EXPECT_EQ(c.Grise(kOuvrir), k.ouvrir);
    EXPECT_EQ(c.Grise(kFermer), k.fermer);
    EXPECT_EQ(c.Grise(kSauver), k.sauver);
    EXPECT_EQ(c.Grise(kSauverSous), k.sauverSous);
  };
  verifier({"sans document", false, false, true, true, true});
  c.Nouveau("a", 1);
  verifier({"document modifie", true, true, false, false, false});
  DocumentCourant.Modifie = 0;
  verifier({"document non modifie", true, true, false, true, false});
  c.cadre->MenusActifs = 0;
  EXPECT_TRUE(c.Grise(kSauverSous) || plateforme::ApparenceMenu(c.cadre, {kDocument}).grisee);
}

TEST(FichiersDocumentCadre, SauverUnNouveauDocumentPasseParSauverSous) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.Nouveau("routes", 1);
  // Save as cancelled: still modified, still without a path.
  test::Dialogues().AnnulerFichier();
  ASSERT_TRUE(c.Choisir(kSauver));
  ASSERT_EQ(test::Dialogues().Fichiers().size(), 1u);
  EXPECT_FALSE(test::Dialogues().Fichiers()[0].ouvrir);
  EXPECT_EQ(test::Dialogues().Fichiers()[0].nomInitial, "routes");  // the document's name proposed
  EXPECT_EQ(test::Dialogues().Fichiers()[0].filtre, "Documents vantrel (*.car)|*.car||");
  EXPECT_TRUE(DocumentCourant.Modifie);
  EXPECT_EQ(DocumentCourant.Chemin[0], '\0');
  // Saved: the path without extension, the files written, no longer modified.
  const std::string dossier = test::Temporaire();
  test::Dialogues().RepondreFichier(dossier + "/routes.car");
  ASSERT_TRUE(c.Choisir(kSauver));
  EXPECT_EQ(std::string(DocumentCourant.Chemin), dossier + "/routes");
  EXPECT_FALSE(DocumentCourant.Modifie);
  EXPECT_TRUE(TesterFichierExiste((dossier + "/routes.car").c_str()));
}

TEST(FichiersDocumentCadre, SauverSousSurUnDocumentExistantDemande) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const std::string dossier = test::Temporaire();
  c.Nouveau("a", 0);
  ASSERT_TRUE(DocumentCourant.SauverSousNom((dossier + "/a").c_str()));  // nothing there: no question
  ASSERT_TRUE(DocumentCourant.SauverSousNom((dossier + "/b").c_str()));
  EXPECT_TRUE(test::Boites().Boites().empty());
  // Save as onto "a": No keeps the path "b".
  test::Dialogues().RepondreFichier(dossier + "/a.car");
  test::Boites().Repondre(IDNO);
  ASSERT_TRUE(c.Choisir(kSauverSous));
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "This document already exists.\nDo you want to overwrite it ?");
  EXPECT_EQ(test::Boites().Boites()[0].type & (MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION),
            MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
  EXPECT_EQ(std::string(DocumentCourant.Chemin), dossier + "/b");
  // Yes: the path becomes "a".
  test::Dialogues().RepondreFichier(dossier + "/a.car");
  test::Boites().Repondre(IDYES);
  ASSERT_TRUE(c.Choisir(kSauverSous));
  EXPECT_EQ(std::string(DocumentCourant.Chemin), dossier + "/a");
  // The named save asks with the path in its text; No writes nothing.
  test::Boites().Repondre(IDNO);
  EXPECT_EQ(DocumentCourant.SauverSousNom((dossier + "/b").c_str()), 0);
  EXPECT_EQ(test::Boites().Boites().back().texte,
            "The document " + dossier + "/b already exists.\nDo you want to overwrite it ?");
  EXPECT_EQ(std::string(DocumentCourant.Chemin), dossier + "/a");
}

TEST(FichiersDocumentCadre, OuvrirFermerEtLeModeOutil) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const std::string dossier = test::Temporaire();
  c.Nouveau("roads", 1);  // lines
  ASSERT_TRUE(DocumentCourant.SauverSousNom((dossier + "/roads").c_str()));
  ASSERT_TRUE(c.Choisir(kFermer));  // saved: no question
  EXPECT_FALSE(DocumentCourant.Ouvert);
  EXPECT_EQ(c.cadre->ModeOutil, 0);
  EXPECT_EQ(c.Titre().find("document"), std::string::npos);
  // Open: the path without ".car", lines select arcs.
  test::Dialogues().RepondreFichier(dossier + "/roads.car");
  ASSERT_TRUE(c.Choisir(kOuvrir));
  ASSERT_TRUE(DocumentCourant.Ouvert);
  EXPECT_EQ(std::string(DocumentCourant.Chemin), dossier + "/roads");
  EXPECT_EQ(DocumentCourant.TypeGraphique, 3);
  EXPECT_EQ(c.cadre->ModeOutil, 2);
  EXPECT_NE(c.Titre().find("roads"), std::string::npos);
  // Close of a modified document answered Cancel: document and mode kept.
  DocumentCourant.Modifie = 1;
  test::Boites().Repondre(IDCANCEL);
  ASSERT_TRUE(c.Choisir(kFermer));
  EXPECT_TRUE(DocumentCourant.Ouvert);
  EXPECT_EQ(c.cadre->ModeOutil, 2);
  // Answered No: closed unsaved, mode 0.
  test::Boites().Repondre(IDNO);
  ASSERT_TRUE(c.Choisir(kFermer));
  EXPECT_FALSE(DocumentCourant.Ouvert);
  EXPECT_EQ(c.cadre->ModeOutil, 0);
  // A points document opens in point selection.
  c.Nouveau("sites", 2);
  ASSERT_TRUE(DocumentCourant.SauverSousNom((dossier + "/sites").c_str()));
  ASSERT_TRUE(c.Choisir(kFermer));
  test::Dialogues().RepondreFichier(dossier + "/sites.car");
  ASSERT_TRUE(c.Choisir(kOuvrir));
  EXPECT_EQ(c.cadre->ModeOutil, 1);
}

// Names typed in Save as and Open, as a user types them in the dialog's
// folder. The document is named by its header's path without ".car" only:
// "Carte.v2" is a name of its own and gets ".car". A dialog that takes one
// file refuses several names, and Open says a name is not there; nothing is
// written or opened then.
TEST(FichiersDocumentCadre, NomsTapesDansSauverSousEtOuvrir) {
  // The file dialog typed in runs its own loop. A main frame that an earlier
  // test destroyed asked the application to quit, as the program's last
  // window does, and no loop took that request: one loop run here takes it,
  // else the dialog's loop would end at once.
  QTimer::singleShot(0, [] { QApplication::exit(0); });
  QApplication::exec();
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const std::string dossier = test::Temporaire() + "/sub";
  test::Executer("mkdir -p '" + dossier + "'");
  c.Nouveau("routes", 0);  // zones: .car, .zon, .arc
  const std::string unSeul = "Only one file can be chosen here: type a single name.";
  const std::string absent = "Absent.car\nFile not found.\nPlease verify the correct file name was given.";
  struct Cas {
    const char* quoi;
    int entree;
    const char* tapes;
    std::string boite;   // what the dialog says, empty nothing
    std::string chemin;  // the open document's path after, empty none open
  } cas[] = {
      {"save as another ending", kSauverSous, "Carte.v2", "", dossier + "/Carte.v2"},
      {"save as two names", kSauverSous, "\"Doc5\" \"Doc6\"", unSeul, dossier + "/Carte.v2"},
      {"close", kFermer, nullptr, "", ""},
      {"open a name not there", kOuvrir, "Absent.car", absent, ""},
      {"open two names", kOuvrir, "\"Carte.v2.car\" \"Autre.car\"", unSeul, ""},
      {"open another ending", kOuvrir, "Carte.v2.car", "", dossier + "/Carte.v2"},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    test::Boites().Effacer();
    if (!k.boite.empty()) test::Boites().Repondre(IDOK);
    if (k.tapes) test::Dialogues().RepondreNomsTapes(k.tapes);
    plateforme::RetenirRepertoireChoisi(dossier, true);
    ASSERT_TRUE(c.Choisir(k.entree));
    std::vector<std::string> boites;
    for (const plateforme::BoiteMontree& b : test::Boites().Boites()) boites.push_back(b.texte);
    EXPECT_EQ(boites, k.boite.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.boite});
    EXPECT_EQ(DocumentCourant.Ouvert != 0, !k.chemin.empty());
    if (DocumentCourant.Ouvert) {
      EXPECT_EQ(std::string(DocumentCourant.Chemin), k.chemin);
    }
  }
  // Only the files named, in the folder typed in.
  EXPECT_EQ(test::Executer("cd '" + dossier + "/..' && find . -type f | sort"),
            "./sub/Carte.v2.arc\n./sub/Carte.v2.car\n./sub/Carte.v2.zon\n");
}
