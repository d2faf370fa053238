// Tool modes through the real frame: enabling of the tool buttons by
// document type, entering and ending modes (prompts, bars, cursors), the
// automatic key, and the Display menu's toggles and enabling.
#include "tests/shell/Vue.h"

#include "platform/CmdUI.h"
#include "platform/Curseur.h"
#include "resources/IdentifiantsShell.h"
#include "shell/DialogDistanceEcran.h"
#include "shell/TexteModeOutil.h"

using testvue::Montage;

namespace {

struct EtatCommande : CCmdUI {
  bool actif = false;
  int coche = -1;
  void Enable(BOOL on) override {
    actif = on != 0;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int c) override { coche = c; }
};

EtatCommande Etat(CMainFrame* cadre, UINT id) {
  EtatCommande e;
  e.m_nID = id;
  e.DoUpdate(cadre, TRUE);
  return e;
}

std::string Invite(CMainFrame* cadre) {
  CString t;
  cadre->BarreEtat.GetWindowText(t);
  return t.GetString();
}

bool Visible(CDialog& barre) { return barre.m_hWnd && barre.IsWindowVisible(); }

}  // namespace

TEST(ModesOutil, ActivationDesBoutonsParTypeDeDocument) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->ActiverMenus();
  // Columns: no document, points, zones, lines.
  struct Cas {
    UINT id;
    bool actif[4];
  } cas[] = {
      {ID_OUTIL_SELECTION_POINT, {false, true, true, false}},
      {ID_OUTIL_SELECTION_ARC, {false, false, true, true}},
      {ID_OUTIL_SELECTION_ZONE, {false, false, true, false}},
      {ID_OUTIL_SELECTION_RECTANGLE, {false, false, true, true}},
      {ID_OUTIL_SAISIE_POINT, {false, true, true, false}},
      {ID_OUTIL_SAISIE_ARC, {false, false, true, true}},
      {ID_OUTIL_SAISIE_ZONE, {false, false, true, false}},
      {ID_OUTIL_ZOOM_PLUS, {true, true, true, true}},
      {ID_OUTIL_DEPLACEMENT, {true, true, true, true}},
      {ID_AFFICHAGE_NUMEROS_ZONES, {false, false, true, false}},
      {ID_AFFICHAGE_FERMETURE_ZONES, {false, false, true, false}},
      {ID_AFFICHAGE_SENS_ARCS, {false, false, true, true}},
      {ID_AFFICHAGE_AMORCES, {true, true, true, true}},
  };
  const int choix[4] = {-1, 2, 0, 1};
  for (int k = 0; k < 4; ++k) {
    DocumentCourant.Reinitialiser();
    if (choix[k] >= 0) m.Document(choix[k]);
    for (const Cas& c : cas) EXPECT_EQ(Etat(m.cadre, c.id).actif, c.actif[k]) << c.id << " column " << k;
  }
  // Menus inactive: all off.
  m.cadre->GriserMenus();
  EXPECT_FALSE(Etat(m.cadre, ID_OUTIL_ZOOM_PLUS).actif);
  EXPECT_FALSE(Etat(m.cadre, ID_OUTIL_SELECTION_ARC).actif);
}

TEST(ModesOutil, ChoixEtRetourDesOutils) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  CMainFrame* c = m.cadre;
  Environnement.DefinirLangue(0);
  // Zones document: zoom from arc digitising, ended, returns to 6 with the
  // arc bar and the French prompt.
  m.Document(0);
  c->ChoisirModeOutil(ModeSaisieArc);
  EXPECT_TRUE(Visible(c->BarreSaisieArc));
  EXPECT_EQ(c->ChoisirModeOutil(ModeZoomPlus), ModeSaisieArc);
  EXPECT_FALSE(Visible(c->BarreSaisieArc));
  EXPECT_EQ(Invite(c), "Bouton de gauche pour choisir le centre de la fenêtre, ESC pour sortir...");
  c->RetablirModeOutil();
  EXPECT_EQ(c->ModeOutil, ModeSaisieArc);
  EXPECT_EQ(c->ModePrecedent, ModeAucun);
  EXPECT_TRUE(Visible(c->BarreSaisieArc));
  EXPECT_EQ(Invite(c), "Bouton de gauche pour saisir un point");
  // Choosing the current mode again changes nothing.
  c->ChoisirModeOutil(ModeSelectionZone);
  const int precedent = c->ModePrecedent;
  EXPECT_EQ(c->ChoisirModeOutil(ModeSelectionZone), ModeSelectionZone);
  EXPECT_EQ(c->ModePrecedent, precedent);
  // Pan from 3 back to 3, from 4 to 2; 17 is never restored.
  struct Cas {
    int depuis, retour;
  } cas[] = {{ModeSelectionZone, ModeSelectionZone}, {ModeSelectionRectangle, ModeSelectionArc},
             {ModeSelectionPoint, ModeSelectionPoint}, {ModeIncrementValeur, ModeSelectionArc}};
  for (const Cas& k : cas) {
    c->ChoisirModeOutil(k.depuis);
    c->ChoisirModeOutil(ModeDeplacementVue);
    c->RetablirModeOutil();
    EXPECT_EQ(c->ModeOutil, k.retour) << k.depuis;
  }
  // No document: a query started in 12 goes back to 12; a zoom from 0 to 0.
  DocumentCourant.Reinitialiser();
  c->ChoisirModeOutil(ModeZoomRectangle);
  c->ChoisirModeOutil(ModeRequeteEcran);
  c->RetablirModeOutil();
  EXPECT_EQ(c->ModeOutil, ModeZoomRectangle);
  c->ChoisirModeOutil(ModeAucun);
  c->ChoisirModeOutil(ModeZoomPlus);
  c->RetablirModeOutil();
  EXPECT_EQ(c->ModeOutil, ModeAucun);
  EXPECT_EQ(Invite(c), "");
}

TEST(ModesOutil, LInviteDeLOutilResteApresLaCommandeEtLesMenus) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.Document(0);
  CMainFrame* c = m.cadre;
  c->ActiverMenus();
  // The toolbar button's command: its prompt stays once the command is done.
  c->SendMessage(WM_COMMAND, ID_OUTIL_ZOOM_PLUS, 0);
  ASSERT_EQ(c->ModeOutil, ModeZoomPlus);
  const std::string zoom = TexteChoixModeOutil(ModeZoomPlus, Environnement.Langue());
  ASSERT_FALSE(zoom.empty());
  EXPECT_EQ(Invite(c), zoom);
  // A menu's prompts while it is open, the tool's prompt when it closes.
  ASSERT_TRUE(plateforme::SurvolerMenu(c, {6, 14}));
  EXPECT_EQ(Invite(c), "Refresh window");
  ASSERT_TRUE(plateforme::FermerMenu(c, {6}));
  EXPECT_EQ(Invite(c), zoom);
  // A passing text (progress) gives way to the prompt after the next command.
  c->AfficherBarreEtat("arc 3/10.");
  c->SendMessage(WM_COMMAND, ID_AFFICHAGE_RAFRAICHIR, 0);
  EXPECT_EQ(Invite(c), zoom);
  // The tool ended without a prompt of its own: the idle text again.
  DocumentCourant.Reinitialiser();
  c->ChoisirModeOutil(ModeAucun);
  c->SendMessage(WM_COMMAND, ID_AFFICHAGE_RAFRAICHIR, 0);
  EXPECT_EQ(Invite(c), "Ready");
}

// The screen query and the palette tool have no prompt: the pane stays empty
// while they are on, even after a command or a menu; "Ready" is the idle
// text of no tool only.
TEST(ModesOutil, OutilSansInviteLaisseLaBarreVide) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  CMainFrame* c = m.cadre;
  c->ActiverMenus();
  for (int mode : {ModeRequeteEcran, ModePalette}) {
    c->ChoisirModeOutil(ModeZoomPlus);
    c->ChoisirModeOutil(mode);
    EXPECT_EQ(Invite(c), "") << mode;
    c->SendMessage(WM_COMMAND, ID_AFFICHAGE_RAFRAICHIR, 0);
    EXPECT_EQ(Invite(c), "") << mode;
    ASSERT_TRUE(plateforme::SurvolerMenu(c, {6, 14}));
    ASSERT_TRUE(plateforme::FermerMenu(c, {6}));
    EXPECT_EQ(Invite(c), "") << mode;
  }
  c->ChoisirModeOutil(ModeAucun);
  c->SendMessage(WM_COMMAND, ID_AFFICHAGE_RAFRAICHIR, 0);
  EXPECT_EQ(Invite(c), "Ready");
}

TEST(ModesOutil, BarresEtCleAutomatique) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  CMainFrame* c = m.cadre;
  m.Document(2, 3);
  DocumentCourant.PrefixeCle = "P";
  DocumentCourant.CleNbChiffres = 4;
  DocumentCourant.CleValeurInitiale = 7;
  DocumentCourant.SuffixeCle = "";
  c->ChoisirModeOutil(ModeSaisiePoint);
  ASSERT_TRUE(Visible(c->BarreSaisiePoint));
  CString cle;
  c->BarreSaisiePoint.GetDlgItemText(IDC_BARRE_CLE, cle);
  EXPECT_STREQ(cle.GetString(), "P0007");
  // Add is enabled only while a clicked point waits.
  EXPECT_FALSE(c->BarreSaisiePoint.GetDlgItem(IDC_BARRE_AJOUTER)->IsWindowEnabled());
  // Value only: the key field is off.
  c->ChoisirModeOutil(ModeAucun);
  DocumentCourant.TypeAttribut = 2;
  c->ChoisirModeOutil(ModeSaisiePoint);
  EXPECT_FALSE(c->BarreSaisiePoint.GetDlgItem(IDC_BARRE_CLE)->IsWindowEnabled());
  EXPECT_TRUE(c->BarreSaisiePoint.GetDlgItem(IDC_BARRE_VALEUR)->IsWindowEnabled());
  // Point digitising in a zones document shows no bar.
  m.Document(0);
  c->ChoisirModeOutil(ModeAucun);
  c->ChoisirModeOutil(ModeSaisiePoint);
  for (CDialog* b : std::initializer_list<CDialog*>{&c->BarreSaisiePoint, &c->BarreSaisieLigne, &c->BarreSaisieArc,
                                                    &c->BarreSaisieZone})
    EXPECT_FALSE(Visible(*b));
}

TEST(ModesOutil, CurseursDeLaVue) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  struct Cas {
    int mode, curseurPreference, ressource;
  } cas[] = {{ModeZoomPlus, 0, 171}, {ModeZoomMoins, 0, 172}, {ModeDeplacementVue, 0, 174},
             {ModeSaisiePoint, 0, 175}, {ModeSaisieArc, 1, 176}};
  for (const Cas& c : cas) {
    m.cadre->ModeOutil = c.mode;
    Preferences.Curseur = c.curseurPreference;
    ::SetCursor(nullptr);
    EXPECT_TRUE(m.vue->OnSetCursor(m.vue, HTCLIENT, 0));
    EXPECT_EQ(::GetCursor(), LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(c.ressource))) << c.mode;
  }
}

TEST(ModesOutil, QuestionEcranGriseeSansCouche) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->ActiverMenus();
  EXPECT_FALSE(Etat(m.cadre, ID_OUTIL_QUESTION_ECRAN).actif);
}

TEST(ModesOutil, EchapDansLaFenetreDeDistance) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->ActiverMenus();
  m.cadre->SendMessage(WM_COMMAND, ID_OUTIL_DISTANCES, 0);
  EXPECT_EQ(m.cadre->ModeOutil, ModeDistanceEcran);
  EXPECT_EQ(m.cadre->MenusActifs, 0);
  ASSERT_TRUE(FenetreDistance.m_hWnd);
  MSG msg{};
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_ESCAPE;
  EXPECT_TRUE(FenetreDistance.PreTranslateMessage(&msg));
  EXPECT_EQ(FenetreDistance.m_hWnd, nullptr);
  EXPECT_EQ(m.cadre->ModeOutil, ModeAucun);
  EXPECT_EQ(m.cadre->MenusActifs, 1);
}

TEST(MenuAffichage, ClesEtValeursExclusivesEtCoches) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->ActiverMenus();
  m.Document(0, 3);
  CMainFrame* c = m.cadre;
  c->SendMessage(WM_COMMAND, ID_AFFICHAGE_CLES, 0);
  EXPECT_EQ(c->AfficherCles, 1);
  c->SendMessage(WM_COMMAND, ID_AFFICHAGE_VALEURS, 0);
  EXPECT_EQ(c->AfficherValeurs, 1);
  EXPECT_EQ(c->AfficherCles, 0);
  c->SendMessage(WM_COMMAND, ID_AFFICHAGE_CLES, 0);
  EXPECT_EQ(c->AfficherValeurs, 0);
  EXPECT_EQ(Etat(c, ID_AFFICHAGE_CLES).coche, 1);
  EXPECT_EQ(Etat(c, ID_AFFICHAGE_VALEURS).coche, 0);
  // Keys are off for a value-only document, values for a key-only one.
  DocumentCourant.TypeAttribut = 2;
  EXPECT_FALSE(Etat(c, ID_AFFICHAGE_CLES).actif);
  EXPECT_TRUE(Etat(c, ID_AFFICHAGE_VALEURS).actif);
  DocumentCourant.TypeAttribut = 1;
  EXPECT_FALSE(Etat(c, ID_AFFICHAGE_VALEURS).actif);
  // The zone-number check mark needs a zones document.
  c->SendMessage(WM_COMMAND, ID_AFFICHAGE_NUMEROS_ZONES, 0);
  EXPECT_EQ(Etat(c, ID_AFFICHAGE_NUMEROS_ZONES).coche, 1);
  DocumentCourant.TypeGraphique = 3;
  EXPECT_EQ(Etat(c, ID_AFFICHAGE_NUMEROS_ZONES).coche, 0);
  // Fill toggle from the toolbar.
  c->SendMessage(WM_COMMAND, ID_OPTION_REMPLIR_ZONES, 0);
  EXPECT_EQ(Preferences.RemplirZones, 1);
  EXPECT_EQ(Etat(c, ID_OPTION_REMPLIR_ZONES).coche, 1);
}

TEST(MenuAffichage, AmorcesParLeDialogue) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->ActiverMenus();
  test::Dialogues().Repondre(IDD_AMORCES, [](plateforme::Pilote& p) {
    EXPECT_EQ(p.Texte(1070), "1000");
    p.Taper(1070, "25000");
    p.Cliquer(1021);
    p.Cliquer(IDOK);
  });
  m.cadre->SendMessage(WM_COMMAND, ID_AFFICHAGE_AMORCES, 0);
  EXPECT_EQ(m.cadre->AfficherAmorces, 1);
  EXPECT_EQ(GrilleAffichage.Pas, 25000.0);
  EXPECT_EQ(GrilleAffichage.Type, 1);
  EXPECT_EQ(Etat(m.cadre, ID_AFFICHAGE_AMORCES).coche, 1);
  // A second time switches the grid off without the dialog.
  m.cadre->SendMessage(WM_COMMAND, ID_AFFICHAGE_AMORCES, 0);
  EXPECT_EQ(m.cadre->AfficherAmorces, 0);
}
