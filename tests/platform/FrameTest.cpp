// The frame, its document and view, the menu bar, the command routing, the
// update handlers, the toolbar, the status bar and the accelerators, on a
// small frame of the test's own.
#include "platform/ControlBar.h"
#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/FenetreQt.h"
#include "platform/FrameWnd.h"
#include "platform/ModeleDialogue.h"
#include "platform/PiloteDialogue.h"
#include "platform/SurfaceFenetre.h"
#include "platform/WinApp.h"

#include "tests/common/Test.h"

#include <QApplication>
#include <QBackingStore>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_journal;

class DocEssai : public CDocument {
  DECLARE_DYNCREATE(DocEssai)
 public:
  int nouveaux = 0;
  BOOL OnNewDocument() override {
    ++nouveaux;
    return CDocument::OnNewDocument();
  }
  void Commande33052() { g_journal.push_back("doc 33052"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(DocEssai, CDocument)
BEGIN_MESSAGE_MAP(DocEssai, CDocument)
  ON_COMMAND(33052, &DocEssai::Commande33052)
END_MESSAGE_MAP()

class VueEssai : public CView {
  DECLARE_DYNCREATE(VueEssai)
 public:
  int dessins = 0;
  int curseurs = 0;
  bool avaler = false;
  std::vector<std::string> evenements;
  void Noter(const char* quoi, UINT f, CPoint p) {
    evenements.push_back(std::string(quoi) + " " + std::to_string(f) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
  }
  void OnLButtonDown(UINT f, CPoint p) override { Noter("ld", f, p); }
  void OnLButtonUp(UINT f, CPoint p) override { Noter("lu", f, p); }
  void OnLButtonDblClk(UINT f, CPoint p) override { Noter("l2", f, p); }
  void OnRButtonDown(UINT f, CPoint p) override { Noter("rd", f, p); }
  void OnMouseMove(UINT f, CPoint p) override { Noter("mv", f, p); }
  BOOL OnMouseWheel(UINT f, short delta, CPoint) override {
    evenements.push_back("wh " + std::to_string(f) + " " + std::to_string(delta));
    return TRUE;
  }
  void OnKeyDown(UINT c, UINT, UINT) override { evenements.push_back("kd " + std::to_string(c)); }
  BOOL OnSetCursor(CWnd*, UINT zone, UINT message) override {
    ++curseurs;
    return zone == HTCLIENT && message == WM_MOUSEMOVE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && avaler) {
      evenements.push_back("pre esc");
      return TRUE;
    }
    return CView::PreTranslateMessage(msg);
  }
  void OnDraw(CDC* dc) override {
    ++dessins;
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(0, 0, 255));
  }
  void Commande33051() { g_journal.push_back("vue 33051"); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(VueEssai, CView)
BEGIN_MESSAGE_MAP(VueEssai, CView)
  ON_COMMAND(33051, &VueEssai::Commande33051)
END_MESSAGE_MAP()

class CadreEssai : public CFrameWnd {
  DECLARE_DYNCREATE(CadreEssai)
 public:
  CadreEssai() { m_bAutoMenuEnable = FALSE; }
  CToolBar outils;
  CStatusBar etat;
  int activer33044 = 1;
  int cocher33044 = 0;
  int texte104 = 0;
  int inactifs = 0;
  void OnIdleUpdateCmdUI() override {
    ++inactifs;
    CFrameWnd::OnIdleUpdateCmdUI();
  }

  int OnCreate(LPCREATESTRUCT cs) override {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!outils.CreateEx(this) || !outils.LoadToolBar(129)) return -1;
    outils.SetBarStyle(outils.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    static const UINT volets[] = {ID_SEPARATOR, 103, 104, ID_INDICATOR_CAPS};
    if (!etat.Create(this) || !etat.SetIndicators(volets, 4)) return -1;
    return 0;
  }
  void Commande(UINT id) { g_journal.push_back("cadre " + std::to_string(id)); }
  void CommandeUnique() { g_journal.push_back("cadre 32644"); }
  // A command that reports its result in the status bar.
  void CommandeCompte() { etat.SetWindowText("Nombre de modifications : 2"); }
  void MiseAJour33044(CCmdUI* ui) {
    ui->Enable(activer33044);
    ui->SetCheck(cocher33044);
  }
  void MiseAJourProjection(CCmdUI* ui) { ui->SetCheck(ui->m_nID == 32645); }
  void MiseAJourFermer(CCmdUI* ui) {
    ui->SetText("&Preferences of Cantal");
    ui->SetRadio(TRUE);
    ui->Enable(FALSE);
  }
  void MiseAJour104(CCmdUI* ui) {
    if (texte104) {
      ui->SetText("Value : 12");
      ui->Enable(TRUE);
    } else {
      ui->Enable(FALSE);
    }
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CadreEssai, CFrameWnd)
BEGIN_MESSAGE_MAP(CadreEssai, CFrameWnd)
  ON_COMMAND_RANGE(33001, 33003, &CadreEssai::Commande)
  ON_COMMAND_RANGE(57643, 57643, &CadreEssai::Commande)
  ON_COMMAND_RANGE(33044, 33044, &CadreEssai::Commande)
  ON_COMMAND(32644, &CadreEssai::CommandeUnique)
  ON_COMMAND(33099, &CadreEssai::CommandeCompte)
  ON_COMMAND_RANGE(33052, 33052, &CadreEssai::Commande)
  ON_UPDATE_COMMAND_UI(33044, &CadreEssai::MiseAJour33044)
  ON_UPDATE_COMMAND_UI_RANGE(32644, 32646, &CadreEssai::MiseAJourProjection)
  ON_UPDATE_COMMAND_UI(104, &CadreEssai::MiseAJour104)
  ON_UPDATE_COMMAND_UI(33003, &CadreEssai::MiseAJourFermer)
END_MESSAGE_MAP()

// Builds the three through a single-document template, as the program does.
struct Montage {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(DocEssai), RUNTIME_CLASS(CadreEssai), RUNTIME_CLASS(VueEssai)};
  CadreEssai* cadre = nullptr;
  DocEssai* doc = nullptr;
  Montage() {
    g_journal.clear();
    doc = static_cast<DocEssai*>(modele.OpenDocumentFile(nullptr, FALSE));
    if (doc && !doc->Vues().empty()) cadre = static_cast<CadreEssai*>(doc->Vues()[0]->GetParentFrame());
  }
  ~Montage() {
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
  }
};

}  // namespace

TEST(Cadre, ModeleCreeDocumentCadreEtVue) {
  Montage m;
  ASSERT_NE(m.doc, nullptr);
  ASSERT_NE(m.cadre, nullptr);
  EXPECT_EQ(m.doc->nouveaux, 1);
  ASSERT_NE(m.cadre->GetActiveView(), nullptr);
  EXPECT_EQ(m.cadre->GetActiveView()->GetDocument(), m.doc);
  EXPECT_EQ(m.cadre->GetActiveDocument(), m.doc);
  ASSERT_NE(m.cadre->GetMenu(), nullptr);
  EXPECT_EQ(m.cadre->GetMenu()->GetMenuItemCount(), 9);
  m.cadre->SetWindowText(" Vantrel 9.07 ");
  CString titre;
  m.cadre->GetWindowText(titre);
  EXPECT_EQ(titre, " Vantrel 9.07 ");
}

TEST(Cadre, RoutageVueDocumentCadre) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.cadre->GetMenu()->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED);
  m.cadre->DrawMenuBar();
  // Document > Open is the view's, Document > Save the document's before
  // the frame's: the first handler along the route runs, alone.
  EXPECT_TRUE(plateforme::ChoisirMenu(m.cadre, {1, 1}));
  EXPECT_TRUE(plateforme::ChoisirMenu(m.cadre, {1, 3}));
  // Base > Close goes to the frame's range handler with its id.
  EXPECT_TRUE(plateforme::ChoisirMenu(m.cadre, {0, 1}));
  EXPECT_EQ(g_journal, (std::vector<std::string>{"vue 33051", "doc 33052", "cadre 33002"}));
}

TEST(Cadre, CommandeDansDeuxPopupsExecuteeUneFois) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.cadre->GetMenu()->EnableMenuItem(2, MF_BYPOSITION | MF_ENABLED);
  m.cadre->DrawMenuBar();
  // UTM stands at the top of Projection and inside Cylindricals.
  EXPECT_TRUE(plateforme::ChoisirMenu(m.cadre, {2, 2}));
  EXPECT_TRUE(plateforme::ChoisirMenu(m.cadre, {2, 6, 0}));
  EXPECT_EQ(g_journal, (std::vector<std::string>{"cadre 32644", "cadre 32644"}));
  // Both entries follow the one update handler when their popup opens.
  EXPECT_TRUE(plateforme::ApparenceMenu(m.cadre, {2, 3}).cochee);          // Mercator
  EXPECT_TRUE(plateforme::ApparenceMenu(m.cadre, {2, 6, 1}).cochee);       // Mercator in Cylindricals
  EXPECT_FALSE(plateforme::ApparenceMenu(m.cadre, {2, 6, 0}).cochee);      // UTM
}

TEST(Cadre, MiseAJourChangeTexteMarqueEtEtatDUneEntree) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  plateforme::ApparenceEntree a = plateforme::ApparenceMenu(m.cadre, {0, 3});
  EXPECT_TRUE(a.grisee);
  EXPECT_TRUE(a.cochee);
  CString texte;
  m.cadre->GetMenu()->GetMenuString(33003, texte, MF_BYCOMMAND);
  EXPECT_EQ(texte, "&Preferences of Cantal");
  EXPECT_FALSE(plateforme::ChoisirMenu(m.cadre, {0, 3}));
  EXPECT_TRUE(g_journal.empty());
}

TEST(Cadre, DesactiveSansGriserOuGrise) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CMenu* menu = m.cadre->GetMenu();
  struct {
    UINT etat;
    bool grisee, ouvrable;
  } cas[] = {
      {MF_ENABLED, false, true},
      {MF_DISABLED, false, false},  // looks as usual, opens nothing
      {MF_GRAYED, true, false},
  };
  for (const auto& c : cas) {
    g_journal.clear();
    menu->EnableMenuItem(0, MF_BYPOSITION | c.etat);
    m.cadre->DrawMenuBar();
    plateforme::ApparenceEntree a = plateforme::ApparenceMenu(m.cadre, {0});
    EXPECT_TRUE(a.existe);
    EXPECT_EQ(a.grisee, c.grisee) << c.etat;
    EXPECT_EQ(a.ouvrable, c.ouvrable) << c.etat;
    EXPECT_EQ(plateforme::ChoisirMenu(m.cadre, {0, 1}), c.ouvrable) << c.etat;
    // A click on the title itself does nothing either way.
    plateforme::ChoisirMenu(m.cadre, {0});
    EXPECT_EQ(g_journal.size(), c.ouvrable ? 1u : 0u) << c.etat;
  }
  // An entry disabled without grey inside an open popup: chosen, inert.
  menu->EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED);
  menu->EnableMenuItem(33002, MF_BYCOMMAND | MF_DISABLED);
  m.cadre->DrawMenuBar();
  g_journal.clear();
  EXPECT_FALSE(plateforme::ApparenceMenu(m.cadre, {0, 1}).grisee);
  plateforme::ChoisirMenu(m.cadre, {0, 1});
  EXPECT_TRUE(g_journal.empty());
}

TEST(Cadre, BarreOutilsSuitLesMisesAJour) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CToolBar& barre = m.cadre->outils;
  const int saisie = barre.CommandToIndex(33044);
  ASSERT_GE(saisie, 0);
  EXPECT_EQ(barre.GetItemID(2), static_cast<UINT>(ID_SEPARATOR));
  EXPECT_EQ(barre.LireInfobulle(saisie), "Point digitising");
  m.cadre->cocher33044 = 1;
  m.cadre->OnIdleUpdateCmdUI();
  EXPECT_TRUE(barre.GetButtonStyle(saisie) & TBBS_CHECKED);
  EXPECT_TRUE(barre.CliquerBouton(saisie));
  m.cadre->activer33044 = 0;
  m.cadre->cocher33044 = 0;
  m.cadre->OnIdleUpdateCmdUI();
  EXPECT_TRUE(barre.GetButtonStyle(saisie) & TBBS_DISABLED);
  EXPECT_FALSE(barre.GetButtonStyle(saisie) & TBBS_CHECKED);
  EXPECT_FALSE(barre.CliquerBouton(saisie));
  EXPECT_EQ(g_journal, (std::vector<std::string>{"cadre 33044"}));
  // A button whose command has no handler is greyed, even though the frame
  // leaves its menu entries to their update handlers.
  const int aide = barre.CommandToIndex(57669);
  EXPECT_TRUE(barre.GetButtonStyle(aide) & TBBS_DISABLED);
  EXPECT_FALSE(barre.CliquerBouton(aide));
  EXPECT_FALSE(barre.GetButtonStyle(barre.CommandToIndex(33001)) & TBBS_DISABLED) << "handled: stays enabled";
}

TEST(Cadre, InactifNePeintNiNeTravaille) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  auto* vue = static_cast<VueEssai*>(m.cadre->GetActiveView());
  auto attendre = [](int ms) {
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
  };
  m.cadre->ActivateFrame();
  // The first paints and idle passes of a new window, until a fifth of a
  // second goes by without either (a few seconds at most on a busy machine).
  for (int i = 0; i < 15; ++i) {
    const int dessins = vue->dessins, inactifs = m.cadre->inactifs;
    attendre(200);
    if (dessins == vue->dessins && inactifs == m.cadre->inactifs) break;
  }
  EXPECT_GE(vue->dessins, 1) << "the frame was shown and painted";
  EXPECT_GE(m.cadre->inactifs, 1) << "the toolbar was brought up to date";
  // A second of nothing to do: the program sleeps (a paint that scheduled
  // the next one ran hundreds of times here, and a polling timer ten).
  const int dessinsAvant = vue->dessins, inactifsAvant = m.cadre->inactifs;
  attendre(1000);
  // (A late window-system event on a busy machine may still bring one paint
  // or idle pass; a polling timer brings ten, a paint loop hundreds.)
  EXPECT_LE(vue->dessins - dessinsAvant, 2);
  EXPECT_LE(m.cadre->inactifs - inactifsAvant, 3);
  // Drawing outside a paint is shown as it stands: the program is not asked
  // to paint again (a rubber band moved over a full document would repaint
  // it at every mouse move).
  const int avant = vue->dessins;
  {
    CClientDC dc(vue);
    dc.SetPixelV(2, 2, RGB(255, 0, 0));
  }
  attendre(300);
  EXPECT_EQ(vue->dessins, avant);
  // Invalidating the frame paints the windows inside it again, the view
  // included (a document opened from the frame's menu must show).
  m.cadre->Invalidate(TRUE);
  attendre(300);
  EXPECT_EQ(vue->dessins, avant + 1);
  EXPECT_EQ(plateforme::SurfaceClient(vue)->pixel(2, 2), qRgb(0, 0, 255));
  // Part of the frame outside the view leaves the view alone.
  CRect client;
  m.cadre->GetClientRect(&client);
  const QPoint origine = plateforme::Widget(vue->m_hWnd)->mapTo(plateforme::Widget(m.cadre->m_hWnd), QPoint(0, 0));
  const CRect dehors(0, 0, client.right, origine.y());
  ASSERT_FALSE(dehors.IsRectEmpty()) << "the toolbar is above the view";
  m.cadre->InvalidateRect(&dehors);
  attendre(300);
  EXPECT_EQ(vue->dessins, avant + 1);
}

// The view's pixels are held once: its surface is the part of the window's
// buffer that shows it. Drawing outside a paint and paints land there; a
// hidden view draws into an image of its own and is painted whole when it
// shows again.
TEST(Cadre, SurfaceDeLaVueDansLeTamponDeLaFenetre) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  auto* vue = static_cast<VueEssai*>(m.cadre->GetActiveView());
  QWidget* w = plateforme::Widget(vue->m_hWnd);
  m.cadre->ActivateFrame();
  QApplication::processEvents();
  ASSERT_TRUE(w->isVisible());
  QBackingStore* tampon = w->backingStore();
  ASSERT_NE(tampon, nullptr);
  const auto* fenetre = static_cast<const QImage*>(tampon->paintDevice());
  const QPoint origine = w->mapTo(w->window(), QPoint(0, 0));
  // The view's pixel (x, y) as the window shows it.
  auto affiche = [&](int x, int y) { return fenetre->pixel(origine.x() + x, origine.y() + y) | 0xFF000000u; };
  const QImage* surface = plateforme::SurfaceClient(vue);
  ASSERT_NE(surface, nullptr);
  const uchar* debut = fenetre->constBits();
  const uchar* fin = debut + fenetre->sizeInBytes();
  EXPECT_TRUE(surface->constBits() >= debut && surface->constBits() < fin) << "the surface is not a second copy";
  EXPECT_EQ(surface->size(), w->size());
  EXPECT_EQ(affiche(4, 4), qRgb(0, 0, 255)) << "painted in place";
  {
    CClientDC dc(vue);
    dc.SetPixelV(3, 4, RGB(255, 0, 0));
  }
  EXPECT_EQ(affiche(3, 4), qRgb(255, 0, 0));
  const int dessins = vue->dessins;
  vue->Invalidate(TRUE);
  w->repaint();
  EXPECT_EQ(vue->dessins, dessins + 1);
  EXPECT_EQ(affiche(3, 4), qRgb(0, 0, 255));
  // A grab of the window gets the view's pixels too.
  const QImage prise = w->grab().toImage();
  EXPECT_EQ(prise.pixel(3, 4) | 0xFF000000u, qRgb(0, 0, 255));
  // Hidden: an image of its own takes the drawing; shown: painted whole.
  w->hide();
  {
    CClientDC dc(vue);
    dc.SetPixelV(5, 5, RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 255, 0));
  }
  w->show();
  w->repaint();
  EXPECT_EQ(vue->dessins, dessins + 2);
  surface = plateforme::SurfaceClient(vue);
  EXPECT_TRUE(surface->constBits() >= debut && surface->constBits() < fin);
  EXPECT_EQ(affiche(5, 5), qRgb(0, 0, 255));
}

TEST(Cadre, InvaliderLeCadreRedessineLaVue) {
  // "Invalidate the main window so that everything is redrawn": the view
  // inside is drawn again (a closed document must not stay on screen).
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  auto* vue = static_cast<VueEssai*>(m.cadre->GetActiveView());
  m.cadre->ActivateFrame();
  QApplication::processEvents();
  const int avant = vue->dessins;
  m.cadre->Invalidate(TRUE);
  for (int i = 0; i < 50 && vue->dessins == avant; ++i) {
    QEventLoop boucle;
    QTimer::singleShot(20, &boucle, &QEventLoop::quit);
    boucle.exec();
  }
  EXPECT_GT(vue->dessins, avant);
}

TEST(Cadre, BarreEtatVoletsEtTextes) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CStatusBar& etat = m.cadre->etat;
  ASSERT_EQ(etat.GetCount(), 4);
  EXPECT_EQ(etat.GetPaneText(0), "Ready");
  EXPECT_EQ(etat.CommandToIndex(104), 2);
  // Pane widths come from their strings: the key string is the longer one.
  UINT id = 0, style = 0;
  int largeurCle = 0, largeurValeur = 0;
  etat.GetPaneInfo(1, id, style, largeurCle);
  etat.GetPaneInfo(2, id, style, largeurValeur);
  EXPECT_GT(largeurCle, largeurValeur);
  EXPECT_TRUE(etat.GetPaneStyle(0) & SBPS_STRETCH);
  m.cadre->OnIdleUpdateCmdUI();
  EXPECT_TRUE(etat.GetPaneStyle(2) & SBPS_DISABLED);
  m.cadre->texte104 = 1;
  m.cadre->OnIdleUpdateCmdUI();
  EXPECT_FALSE(etat.GetPaneStyle(2) & SBPS_DISABLED);
  EXPECT_EQ(etat.GetPaneText(2), "Value : 12");
  etat.SetWindowText("arc 3/10.");
  EXPECT_EQ(etat.GetPaneText(0), "arc 3/10.");
  // A command chosen puts the idle text back.
  m.cadre->SendMessage(WM_COMMAND, 33001, 0);
  EXPECT_EQ(etat.GetPaneText(0), "Ready");
  // ... as it starts: the text the command writes stays.
  m.cadre->SendMessage(WM_COMMAND, 33099, 0);
  EXPECT_EQ(etat.GetPaneText(0), "Nombre de modifications : 2");
  RECT r{};
  etat.GetItemRect(1, &r);
  EXPECT_GT(r.right - r.left, largeurCle);
}

TEST(Cadre, InvitesDesEntreesDansLaBarreDEtat) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.cadre->GetMenu()->EnableMenuItem(6, MF_BYPOSITION | MF_ENABLED);
  m.cadre->DrawMenuBar();
  // Display > Colours and Patterns, then Display > Refresh: the text before
  // the line feed; a separator clears the pane; closing gives the idle text.
  ASSERT_TRUE(plateforme::SurvolerMenu(m.cadre, {6, 0}));
  EXPECT_EQ(m.cadre->etat.GetPaneText(0), "Show colours palette and patterns");
  ASSERT_TRUE(plateforme::SurvolerMenu(m.cadre, {6, 14}));
  EXPECT_EQ(m.cadre->etat.GetPaneText(0), "Refresh window");
  ASSERT_TRUE(plateforme::SurvolerMenu(m.cadre, {6, 1}));
  EXPECT_EQ(m.cadre->etat.GetPaneText(0), "");
  ASSERT_TRUE(plateforme::FermerMenu(m.cadre, {6}));
  EXPECT_EQ(m.cadre->etat.GetPaneText(0), "Ready");
}

TEST(Cadre, AccelerateurSuitLEtatDuMenu) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CMenu* menu = m.cadre->GetMenu();
  // Ctrl+Z gives Edit > Undo; its popup is greyed in the template.
  EXPECT_FALSE(plateforme::PresserAccelerateur(m.cadre, FCONTROL, 'Z'));
  menu->EnableMenuItem(3, MF_BYPOSITION | MF_ENABLED);
  EXPECT_TRUE(plateforme::PresserAccelerateur(m.cadre, FCONTROL, 'Z'));
  EXPECT_FALSE(plateforme::PresserAccelerateur(m.cadre, FCONTROL | FSHIFT, 'Z'));
  EXPECT_EQ(g_journal, (std::vector<std::string>{"cadre 57643"}));
}

namespace {

// A dialog that places and shows itself while it sets itself up.
const plateforme::ControleModele kBoutonsQuiSeMontre[] = {
    {IDOK, plateforme::CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
    {IDCANCEL, plateforme::CTRL_BOUTON, "Cancel"},
};
const plateforme::ModeleDialogue kModeleQuiSeMontre{9101, "Shows itself", kBoutonsQuiSeMontre,
                                                    std::size(kBoutonsQuiSeMontre)};

class CDialogQuiSeMontre : public CDialog {
 public:
  explicit CDialogQuiSeMontre(CWnd* parent) : CDialog(9101, parent) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(SW_SHOW);
    return TRUE;
  }
};

}  // namespace

// Run modally, a dialog holds its owner from its creation, even when it
// shows itself during its set-up: the owner's menus, toolbar buttons and
// command keys do nothing until it ends, then answer again.
TEST(Cadre, DialogueModalQuiSeMontreTientSonProprietaire) {
  plateforme::EnregistrerModeleDialogue(&kModeleQuiSeMontre);
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.cadre->GetMenu()->EnableMenuItem(3, MF_BYPOSITION | MF_ENABLED);  // Edit, for Ctrl+Z
  m.cadre->OnIdleUpdateCmdUI();
  const int bouton = m.cadre->outils.CommandToIndex(33044);
  for (bool script : {false, true}) {
    SCOPED_TRACE(script ? "answered by a script" : "in its own event loop");
    g_journal.clear();
    CDialogQuiSeMontre d(m.cadre);
    bool vu = false;
    auto pendant = [&] {
      vu = true;
      if (!script) {
        EXPECT_EQ(QApplication::activeModalWidget(), plateforme::Widget(d.m_hWnd));
      }
      EXPECT_FALSE(plateforme::ChoisirMenu(m.cadre, {0, 1}));
      EXPECT_FALSE(m.cadre->outils.CliquerBouton(bouton));
      EXPECT_FALSE(plateforme::PresserAccelerateur(m.cadre, FCONTROL, 'Z'));
      d.EndDialog(IDOK);
    };
    INT_PTR r = -1;
    if (script) {
      test::Dialogues().Repondre(9101, [&](plateforme::Pilote&) { pendant(); });
      r = d.DoModal();
    } else {
      plateforme::DefinirPiloteModal(nullptr);
      QObject garde;
      QTimer::singleShot(0, &garde, pendant);
      QTimer::singleShot(10000, &garde, [&] {
        if (d.m_hWnd) d.EndDialog(IDABORT);
      });
      r = d.DoModal();
      plateforme::DefinirPiloteModal(&test::Dialogues());
    }
    EXPECT_TRUE(vu);
    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(g_journal.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(plateforme::ChoisirMenu(m.cadre, {0, 1}));
    EXPECT_TRUE(m.cadre->outils.CliquerBouton(bouton));
    EXPECT_TRUE(plateforme::PresserAccelerateur(m.cadre, FCONTROL, 'Z'));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"cadre 33002", "cadre 33044", "cadre 57643"}));
  }
}

TEST(Vue, DessinDansLaSurfaceQuiDureJusquAuProchainDessin) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  auto* vue = static_cast<VueEssai*>(m.cadre->GetActiveView());
  QWidget* w = plateforme::Widget(vue->m_hWnd);
  ASSERT_NE(w, nullptr);
  m.cadre->ActivateFrame();
  QApplication::processEvents();
  w->resize(64, 48);
  QApplication::processEvents();
  w->repaint();
  EXPECT_GE(vue->dessins, 1);
  QImage* surface = plateforme::SurfaceClient(vue);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->pixelColor(10, 10).blue(), 255);
  {
    // Outside a paint: the mark stays on the surface.
    CClientDC dc(vue);
    dc.SetPixelV(5, 5, RGB(255, 0, 0));
  }
  EXPECT_EQ(surface->pixelColor(5, 5).red(), 255);
  // Showing it does not make the program paint again: the mark is shown.
  const int avant = vue->dessins;
  QApplication::processEvents();
  w->repaint();
  EXPECT_EQ(vue->dessins, avant);
  EXPECT_EQ(surface->pixelColor(5, 5).red(), 255);
  // An invalidation does, and the paint covers the mark.
  vue->Invalidate();
  w->repaint();
  EXPECT_EQ(vue->dessins, avant + 1);
  EXPECT_EQ(surface->pixelColor(5, 5).blue(), 255);
}

TEST(Vue, SourisClavierEtCurseurAvecLesDrapeauxWindows) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  auto* vue = static_cast<VueEssai*>(m.cadre->GetActiveView());
  QWidget* w = plateforme::Widget(vue->m_hWnd);
  m.cadre->ActivateFrame();
  QApplication::processEvents();
  auto souris = [&](QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons boutons, Qt::KeyboardModifiers mod) {
    QPointF p(10, 20);
    QMouseEvent e(t, p, w->mapToGlobal(p), b, boutons, mod);
    QApplication::sendEvent(w, &e);
  };
  souris(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  souris(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  souris(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
  souris(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  souris(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton | Qt::MiddleButton, Qt::NoModifier);
  QWheelEvent roue(QPointF(10, 20), w->mapToGlobal(QPointF(10, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &roue);
  QKeyEvent suppr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(w, &suppr);
  vue->avaler = true;
  QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w, &echap);
  const std::vector<std::string> attendus = {
      "mv 0 10,20", "ld 5 10,20", "lu 8 10,20", "l2 1 10,20", "rd 18 10,20", "wh 8 -120", "kd 46", "pre esc",
  };
  EXPECT_EQ(vue->evenements, attendus);
  EXPECT_GE(vue->curseurs, 1);
}

TEST(Vue, MiseAJourDesVuesSaufLEmetteur) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  auto* vue = static_cast<VueEssai*>(m.cadre->GetActiveView());
  m.cadre->ActivateFrame();
  QApplication::processEvents();
  const int avant = vue->dessins;
  m.doc->UpdateAllViews(vue);  // the sender itself is not told
  QApplication::processEvents();
  EXPECT_EQ(vue->dessins, avant);
  m.doc->UpdateAllViews(nullptr);
  QApplication::processEvents();
  EXPECT_GT(vue->dessins, avant);
}

TEST(Cadre, MenuContextuelMisAJourParLeProprietaireQuiRecoitLaCommande) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CMenu contexte;
  ASSERT_TRUE(contexte.LoadMenu(510));
  CMenu* arcs = contexte.GetSubMenu(0);
  ASSERT_NE(arcs, nullptr);
  // The frame handles 32644 only; a range handler of 33001-33003 has no
  // entry here. The chosen command reaches the owner's routing.
  arcs->AppendMenu(MF_STRING, 32645, "Mercator");
  plateforme::RepondreMenuContextuel(32645);
  EXPECT_TRUE(arcs->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 100, m.cadre));
  // The update handler of 32644-32646 ran before the menu showed.
  EXPECT_TRUE(arcs->GetMenuState(32645, MF_BYCOMMAND) & MF_CHECKED);
  m.cadre->activer33044 = 0;
  arcs->AppendMenu(MF_STRING, 33044, "Point");
  plateforme::RepondreMenuContextuel(33044);
  EXPECT_FALSE(arcs->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 100, m.cadre));
  m.cadre->activer33044 = 1;
  plateforme::RepondreMenuContextuel(33044);
  EXPECT_TRUE(arcs->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 100, m.cadre));
  EXPECT_EQ(g_journal, (std::vector<std::string>{"cadre 33044"}));
}

TEST(Cadre, MenuContextuelDUnSousMenuChoisiALaSouris) {
  // A popup reached through GetSubMenu, shown for real: the entry the user
  // picks reaches the owner.
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  g_journal.clear();
  CMenu contexte;
  ASSERT_TRUE(contexte.LoadMenu(510));
  CMenu* arcs = contexte.GetSubMenu(0);
  ASSERT_NE(arcs, nullptr);
  m.cadre->activer33044 = 1;
  arcs->AppendMenu(MF_STRING, 33044, "Point");
  bool vu = false;
  QTimer::singleShot(0, [&vu] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions())
      if (a->text() == "Point") {
        vu = true;
        a->trigger();
      }
    menu->close();
  });
  EXPECT_TRUE(arcs->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 100, 100, m.cadre));
  EXPECT_TRUE(vu);
  EXPECT_EQ(g_journal, (std::vector<std::string>{"cadre 33044"}));
}

TEST(Cadre, FermetureParLaCaseDuCadre) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.cadre->ActivateFrame();
  QApplication::processEvents();
  QWidget* w = plateforme::Widget(m.cadre->m_hWnd);
  ASSERT_TRUE(w->close() == false);  // the frame decides, once the event is over
  std::weak_ptr<bool> vivant = m.cadre->Vivant();
  plateforme::ExecuterMessagesPostes();
  EXPECT_TRUE(vivant.expired() || !*vivant.lock());
  m.cadre = nullptr;  // the frame destroyed itself with its window
}

// The application's templates (and the document a template holds) are freed
// when the application ends, while the platform still runs, not later by
// static destruction.
TEST(Application, ExitInstanceLibereLesModeles) {
  static int detruits = 0;
  struct ModeleCompte : CSingleDocTemplate {
    using CSingleDocTemplate::CSingleDocTemplate;
    ~ModeleCompte() override { ++detruits; }
  };
  detruits = 0;
  CWinApp app("essai");
  app.AddDocTemplate(new ModeleCompte(128, RUNTIME_CLASS(DocEssai), nullptr, RUNTIME_CLASS(VueEssai)));
  app.AddDocTemplate(new ModeleCompte(128, RUNTIME_CLASS(DocEssai), nullptr, RUNTIME_CLASS(VueEssai)));
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(detruits, 2);
  // Nothing is left to make a document from.
  CCommandLineInfo ligne;
  EXPECT_FALSE(app.ProcessShellCommand(ligne));
  EXPECT_EQ(detruits, 2);
}
