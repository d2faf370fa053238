// The main frame on the program's own document template: creation, title,
// language, menu-bar operations, status panes.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "platform/DC.h"
#include "platform/FenetreQt.h"
#include "platform/Ressources.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"

#include "tests/common/Test.h"

#include <QMainWindow>
#include <QProgressBar>

#include <cstring>
#include <string>

namespace {

struct Cadre {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre = nullptr;
  Cadre() {
    Environnement.DefinirLangue(0);
    CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
    if (doc && !doc->Vues().empty()) cadre = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
  }
  ~Cadre() {
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
    Environnement.DefinirLangue(0);
  }
};

// A database open with a study window, and a small document, for the
// title and the panes; everything is put back at the end.
struct BaseEtDocument {
  BaseEtDocument() {
    BaseOuverte.Ouverte = 1;
    std::strcpy(BaseOuverte.NomUtilisateur, "dupont");
    std::strcpy(BaseOuverte.NomBase, "Cantal");
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude();
  }
  ~BaseEtDocument() {
    delete BaseOuverte.FenetreEtudeCourante;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.Ouverte = 0;
    BaseOuverte.NomUtilisateur[0] = BaseOuverte.NomBase[0] = '\0';
    DocumentCourant.Reinitialiser();
  }
  // choix: 0 zones, 1 lines, 2 points.
  void Document(int choix, int typeAttribut, int echelle = 25000) {
    ASSERT_TRUE(DocumentCourant.CreerEntete("Routes", echelle, "op", choix, typeAttribut, 10));
    DocumentCourant.Ouvert = 1;
  }
};

std::string Titre(CMainFrame* cadre) {
  CString t;
  cadre->GetWindowText(t);
  return t.GetString();
}

// Runs a pane's update handler as the status bar does at idle time.
struct Volet {
  CStatusBar& barre;
  int index;
  std::string Texte() const { return barre.GetPaneText(index).GetString(); }
  bool Actif() const { return (barre.GetPaneStyle(index) & SBPS_DISABLED) == 0; }
};

}  // namespace

TEST(CadrePrincipal, Creation) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  EXPECT_EQ(CadrePrincipal, c.cadre);
  // The resources say "english"; the library's own texts follow.
  EXPECT_EQ(Environnement.Langue(), 2);
  EXPECT_EQ(plateforme::LangueInterface(), 2);
  EXPECT_EQ(Titre(c.cadre), " Vantrel 9.07 ");
  EXPECT_EQ(c.cadre->ModeOutil, 0);
  EXPECT_EQ(c.cadre->MenusActifs, 0);
  EXPECT_FALSE(c.cadre->m_bAutoMenuEnable);
  EXPECT_STREQ(c.cadre->NomCapture, "Capture");
  EXPECT_STREQ(c.cadre->RepertoireCapture, "");
  EXPECT_EQ(c.cadre->QualiteCapture, 90);
  // Fixed size and style: the screen's width, its height less 30 pixels.
  auto* w = qobject_cast<QMainWindow*>(plateforme::Widget(c.cadre->m_hWnd));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(c.cadre->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
  EXPECT_EQ(c.cadre->GetStyle() & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  {
    CDC ecran;
    ecran.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(w->width(), ecran.GetDeviceCaps(HORZRES));
    EXPECT_EQ(w->height(), ecran.GetDeviceCaps(VERTRES) - 30);  // no border here to take off
  }
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  // Toolbar 129 and the nine panes.
  CString texte;
  c.cadre->BarreOutils.GetWindowText(texte);
  EXPECT_EQ(texte, " outils");
  EXPECT_EQ(c.cadre->BarreOutils.GetCount(), 41 + 13);  // buttons and separator bars
  EXPECT_TRUE(c.cadre->BarreOutils.GetBarStyle() & CBRS_FLYBY);
  ASSERT_EQ(c.cadre->BarreEtat.GetCount(), 9);
  const UINT ids[] = {ID_SEPARATOR, 103, 104, 105, 102, 101, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(c.cadre->BarreEtat.GetItemID(i), ids[i]) << i;
  EXPECT_EQ(c.cadre->BarreEtat.GetPaneText(4), "Selection ");
  // The progress bar lies hidden inside the status bar.
  auto* progression = qobject_cast<QProgressBar*>(plateforme::Widget(c.cadre->BarreProgression.m_hWnd));
  ASSERT_NE(progression, nullptr);
  EXPECT_EQ(progression->parentWidget(), plateforme::Widget(c.cadre->BarreEtat.m_hWnd));
  EXPECT_EQ(progression->geometry(), QRect(300, 1, 200, 19));
  EXPECT_TRUE(progression->isHidden());
  c.cadre->BarreProgression.SetRange32(0, 40);
  c.cadre->BarreProgression.SetPos(10);
  EXPECT_EQ(progression->value(), 10);
  EXPECT_EQ(c.cadre->BarreProgression.GetPos(), 10);
  // The modeless bars exist, hidden, with the frame as parent.
  for (CDialog* barre : std::initializer_list<CDialog*>{&c.cadre->FenetreCharte, &c.cadre->FenetreCoordonnees, &c.cadre->BarreSaisiePoint,
                         &c.cadre->BarreSaisieLigne, &c.cadre->BarreSaisieArc, &c.cadre->BarreSaisieZone}) {
    ASSERT_NE(barre->m_hWnd, nullptr);
    EXPECT_FALSE(barre->IsWindowVisible());
    EXPECT_EQ(barre->GetParent(), c.cadre);
  }
  EXPECT_NE(c.cadre->BarreSaisieLigne.GetDlgItem(1636), nullptr);
  EXPECT_NE(c.cadre->FenetreCoordonnees.GetDlgItem(1252), nullptr);
}

TEST(CadrePrincipal, LangueDepuisLaChaine61211) {
  struct {
    const char* texte;
    int langue;
  } cas[] = {{"english", 2}, {"English", 2}, {"ENGLISH", 0}, {"español", 1}, {"Español", 1},
             {"français", 0}, {"Français", 0}, {"deutsch", 0}, {"", 0}, {nullptr, 0}};
  for (const auto& c : cas) EXPECT_EQ(CMainFrame::LangueDepuisTexte(c.texte), c.langue) << (c.texte ? c.texte : "null");
}

TEST(CadrePrincipal, Titre) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  BaseEtDocument b;
  struct {
    int langue;
    bool document;
    const char* titre;
  } cas[] = {
      {0, false, " Vantrel 9.07  -  utilisateur : dupont, base : Cantal"},
      {1, false, " Vantrel 9.07  -  usuario : dupont, base : Cantal"},
      {2, false, " Vantrel 9.07  -  user : dupont,  database : Cantal"},
      {0, true, " Vantrel 9.07  -  utilisateur : dupont, base : Cantal, document : Routes"},
      {1, true, " Vantrel 9.07  -  usuario : dupont, base : Cantal, documento : Routes"},
      {2, true, " Vantrel 9.07  -  user : dupont,  database : Cantal,  document : Routes"},
      {7, true, " Vantrel 9.07  -  utilisateur : dupont, base : Cantal, document : Routes"},
  };
  for (const auto& t : cas) {
    Environnement.DefinirLangue(t.langue);
    DocumentCourant.Reinitialiser();
    if (t.document) b.Document(1, 1);
    c.cadre->MettreAJourTitre();
    EXPECT_EQ(Titre(c.cadre), t.titre) << t.langue << " " << t.document;
  }
  // Without a database the title is bare, whatever document remains.
  BaseOuverte.Ouverte = 0;
  c.cadre->MettreAJourTitre();
  EXPECT_EQ(Titre(c.cadre), " Vantrel 9.07 ");
  // A long name is cut at 499 characters.
  BaseOuverte.Ouverte = 1;
  std::memset(BaseOuverte.NomBase, 'b', 255);
  BaseOuverte.NomBase[255] = '\0';
  std::memset(BaseOuverte.NomUtilisateur, 'u', 99);
  BaseOuverte.NomUtilisateur[99] = '\0';
  std::memset(DocumentCourant.Nom, 'd', 99);
  DocumentCourant.Nom[99] = '\0';
  c.cadre->MettreAJourTitre();
  EXPECT_EQ(Titre(c.cadre).size(), 499u);
}

TEST(CadrePrincipal, DesactiverLaisseLAspectGriserGrise) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CMenu* menu = c.cadre->GetMenu();
  ASSERT_NE(menu, nullptr);
  const int n = menu->GetMenuItemCount();
  // As created: only Base opens.
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {0}).ouvrable);
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {1}).grisee);

  c.cadre->ActiverMenus();
  EXPECT_EQ(c.cadre->MenusActifs, 1);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {i}).ouvrable) << i;

  c.cadre->DesactiverMenus();
  EXPECT_EQ(c.cadre->MenusActifs, 0);
  for (int i = 0; i < n; ++i) {
    plateforme::ApparenceEntree a = plateforme::ApparenceMenu(c.cadre, {i});
    EXPECT_FALSE(a.grisee) << i;
    EXPECT_FALSE(a.ouvrable) << i;
  }
  EXPECT_FALSE(plateforme::ChoisirMenu(c.cadre, {0, 5}));  // Base > Exit: nothing happens
  EXPECT_NE(c.cadre->m_hWnd, nullptr);

  c.cadre->GriserMenus();
  EXPECT_EQ(c.cadre->MenusActifs, 0);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {i}).grisee) << i;

  // Base > Close: grey the bar, then enable Base alone again.
  c.cadre->ActiverMenuPosition(0, MF_ENABLED);
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {0}).ouvrable);
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {2}).grisee);
}

TEST(CadrePrincipal, MisesAJourDuMenuBase) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  // No database: Open on, Close and Preferences off.
  EXPECT_FALSE(plateforme::ApparenceMenu(c.cadre, {0, 0}).grisee);
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {0, 1}).grisee);
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {0, 3}).grisee);
  BaseEtDocument b;
  c.cadre->ActiverMenus();
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {0, 0}).grisee);
  EXPECT_FALSE(plateforme::ApparenceMenu(c.cadre, {0, 1}).grisee);
  EXPECT_FALSE(plateforme::ApparenceMenu(c.cadre, {0, 3}).grisee);
}

TEST(CadrePrincipal, VoletMode) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const char* attendus[] = {"      ", "Sélection", "Sélection", "Sélection", "Sélection", "Saisie", "Saisie",
                            "Saisie", "Fenêtre", "Palette", "Zoom", "Zoom", "Zoom", "Déplacer", "Ajout",
                            "Division", "Déplacer", "      ", "Quest", "Distance"};
  Volet v{c.cadre->BarreEtat, 4};
  for (int mode = 0; mode < 20; ++mode) {
    c.cadre->ModeOutil = mode;
    c.cadre->OnIdleUpdateCmdUI();
    EXPECT_EQ(v.Texte(), attendus[mode]) << mode;
    EXPECT_TRUE(v.Actif());
  }
}

TEST(CadrePrincipal, VoletsCleValeurZones) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  BaseEtDocument b;
  Volet cle{c.cadre->BarreEtat, 1}, valeur{c.cadre->BarreEtat, 2}, zones{c.cadre->BarreEtat, 3};
  // No document: panes off, their texts left as they were.
  c.cadre->OnIdleUpdateCmdUI();
  EXPECT_FALSE(cle.Actif());
  EXPECT_FALSE(valeur.Actif());
  EXPECT_FALSE(zones.Actif());
  EXPECT_EQ(cle.Texte(), plateforme::ChaineRessource(103));

  struct {
    int typeAttribut;
    int langue;
    const char* cle;
    bool cleActif;
    const char* valeur;
    bool valeurActif;
  } cas[] = {
      {1, 2, "Clé : A12", true, "                            ", false},
      {2, 0, "                            ", false, "Valeur : 13", true},
      {3, 1, "Clé : A12", true, "Valor : 13", true},
      {3, 2, "Clé : A12", true, "Value : 13", true},
  };
  for (const auto& t : cas) {
    Environnement.DefinirLangue(t.langue);
    DocumentCourant.Reinitialiser();
    b.Document(2, t.typeAttribut);
    DocumentCourant.NombreObjets = 1;
    DocumentCourant.EcrireCleValeur(0, "A12", 12.6);
    DocumentCourant.SelectionObjets.Courant = 0;
    c.cadre->OnIdleUpdateCmdUI();
    EXPECT_EQ(cle.Texte(), t.cle) << t.typeAttribut;
    EXPECT_EQ(cle.Actif(), t.cleActif) << t.typeAttribut;
    EXPECT_EQ(valeur.Texte(), t.valeur) << t.typeAttribut;
    EXPECT_EQ(valeur.Actif(), t.valeurActif) << t.typeAttribut;
    // Pane 105 only for zones documents.
    EXPECT_FALSE(zones.Actif());
  }
  // No current object: off, text kept.
  DocumentCourant.SelectionObjets.Courant = -1;
  c.cadre->OnIdleUpdateCmdUI();
  EXPECT_FALSE(cle.Actif());
  EXPECT_EQ(cle.Texte(), "Clé : A12");

  // Zones document: the current arc's zones; a current arc out of range is none.
  DocumentCourant.Reinitialiser();
  b.Document(0, 1);
  CArc* arc = new CArc(2);
  arc->ZoneGauche = 21;
  arc->ZoneDroite = 3;
  DocumentCourant.Arcs[0] = arc;
  DocumentCourant.NombreArcs = 1;
  DocumentCourant.SelectionArcs.Courant = 0;
  c.cadre->OnIdleUpdateCmdUI();
  EXPECT_EQ(zones.Texte(), "nz1 : 21, nz2 : 3");
  EXPECT_TRUE(zones.Actif());
  DocumentCourant.SelectionArcs.Courant = 1;
  c.cadre->OnIdleUpdateCmdUI();
  EXPECT_EQ(zones.Texte(), std::string(29, ' '));
  EXPECT_FALSE(zones.Actif());
}

TEST(CadrePrincipal, VoletEchelle) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  BaseEtDocument b;
  Volet echelle{c.cadre->BarreEtat, 5};
  Environnement.DefinirMetriques(1000, 800, 96, 0);
  const int physique = Environnement.LargeurEcranPhysique;
  Environnement.LargeurEcranPhysique = 30000;  // 300 mm
  // The screen's scale: 1000 pixels x m/pixel x 100000 / 30000.
  struct {
    int echelleDocument;
    double metresParPixel;
    const char* texte;
    bool actif;
  } cas[] = {
      {25000, 7.5, "100 %", true},         // screen 1:25,000
      {25000, 15.0, "50 %", true},
      {50000, 7.5, "200 %", true},
      {1000, 30.0, " ---- %", true},       // 1 %: outside 2 to 99,999
      {99999999, 0.003, " ---- %", true},  // far too large
      {0, 7.5, " ---- %", false},
      {100000000, 7.5, " ---- %", false},
      {25000, 0.0, " ---- %", true},       // no extent yet
  };
  for (const auto& t : cas) {
    DocumentCourant.Reinitialiser();
    b.Document(1, 1, t.echelleDocument);
    DocumentCourant.Echelle = t.echelleDocument;
    BaseOuverte.FenetreEtudeCourante->EchelleInverse = t.metresParPixel;
    c.cadre->OnIdleUpdateCmdUI();
    EXPECT_EQ(echelle.Texte(), t.texte) << t.echelleDocument << " " << t.metresParPixel;
    EXPECT_EQ(echelle.Actif(), t.actif) << t.echelleDocument << " " << t.metresParPixel;
  }
  DocumentCourant.Reinitialiser();
  c.cadre->OnIdleUpdateCmdUI();
  EXPECT_FALSE(echelle.Actif());
  Environnement.LargeurEcranPhysique = physique;
}

TEST(CadrePrincipal, BarreEtatImmediate) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.cadre->AfficherBarreEtat("arc 12/400.");
  EXPECT_EQ(c.cadre->BarreEtat.GetPaneText(0), "arc 12/400.");
}

TEST(CadrePrincipal, ProgressionRetenueMontreeEnDernier) {
  // Progress texts written faster than the status bar is repainted: the bar
  // never stays on an older text than the last one written once the
  // operation is back in the message loop.
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const char* textes[] = {"arc 1/3.", "arc 2/3.", "arc 3/3.", "done"};
  for (const char* t : textes) LiensVue.AfficherEtat(t);
  plateforme::ExecuterMessagesPostes();
  EXPECT_EQ(c.cadre->BarreEtat.GetPaneText(0), "done");
  // A text written at once after a held-back one is not replaced by it.
  LiensVue.AfficherEtat("zone 1/2.");
  LiensVue.AfficherEtat("zone 2/2.");
  c.cadre->AfficherBarreEtat("done.");
  plateforme::ExecuterMessagesPostes();
  EXPECT_EQ(c.cadre->BarreEtat.GetPaneText(0), "done.");
}

TEST(CadrePrincipal, DialogueCouleurCreerNonModal) {
  // The frame's palette dialog, shown modeless: its OK or Cancel ends the
  // palette tool (tool mode 0) and enables the menus again.
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  c.cadre->GriserMenus();
  c.cadre->ChoisirModeOutil(ModePalette);
  c.cadre->DialogueCouleurCreer.AfficherFenetre(c.cadre);
  c.cadre->DialogueCouleurCreer.Modal = 0;
  ASSERT_TRUE(c.cadre->DialogueCouleurCreer.IsWindowVisible());
  plateforme::Pilote p(c.cadre->DialogueCouleurCreer);
  ASSERT_TRUE(p.Annuler());
  EXPECT_FALSE(c.cadre->DialogueCouleurCreer.IsWindowVisible());
  EXPECT_EQ(c.cadre->ModeOutil, 0);
  EXPECT_EQ(c.cadre->MenusActifs, 1);
}
