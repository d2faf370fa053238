#include "platform/FrameWnd.h"

#include "platform/ControlBar.h"
#include "platform/FenetreQt.h"
#include "platform/MenuQt.h"
#include "platform/ModeleMenu.h"
#include "platform/Ressources.h"
#include "platform/WinApp.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <deque>
#include <QPointer>

#include <functional>

namespace plateforme {

std::function<void(CWnd*, UINT)>& EnvoiCommandeMenu();

namespace {

// The frame's top-level widget: closing it asks the frame (WM_CLOSE).
class WidgetCadre : public QMainWindow {
 public:
  WidgetCadre() { setAttribute(Qt::WA_DeleteOnClose, false); }
  CFrameWnd* cadre = nullptr;
  // Outer size asked for a frame of fixed size: once the window system has
  // put its border and caption around the window, the client area is
  // shrunk so that the whole window has that size.
  QSize tailleExterieure;
  bool exterieurAjuste = false;

  void AjusterExterieur() {
    if (exterieurAjuste || !tailleExterieure.isValid() || !isVisible()) return;
    const QRect cadreExterieur = frameGeometry();
    const int dl = cadreExterieur.width() - width(), dh = cadreExterieur.height() - height();
    if (dl <= 0 && dh <= 0) return;  // no decoration known (yet)
    exterieurAjuste = true;
    setFixedSize(std::max(1, tailleExterieure.width() - dl), std::max(1, tailleExterieure.height() - dh));
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The frame decides (it may ask questions, then destroy this widget):
    // after this event is over.
    e->ignore();
    if (cadre) cadre->PostMessage(WM_CLOSE);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::StatusTip) return true;  // the frame writes pane 0 itself
    return QMainWindow::event(e);
  }
  void showEvent(QShowEvent* e) override {
    QMainWindow::showEvent(e);
    QTimer::singleShot(200, this, [this] { AjusterExterieur(); });
  }
  void moveEvent(QMoveEvent* e) override {
    QMainWindow::moveEvent(e);
    AjusterExterieur();
  }
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    if (cadre) cadre->OnSize(SIZE_RESTORED, width(), height());
  }
};

UINT VirtuelleVersQt(WORD touche) {
  if ((touche >= '0' && touche <= '9') || (touche >= 'A' && touche <= 'Z')) return touche;
  switch (touche) {
    case VK_DELETE: return Qt::Key_Delete;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_RETURN: return Qt::Key_Return;
    case VK_INSERT: return Qt::Key_Insert;
    default:
      if (touche >= VK_F1 && touche <= VK_F12) return Qt::Key_F1 + (touche - VK_F1);
      return 0;
  }
}

// Idle time, as the class library's message loop gives it: once the queue
// is empty after something happened, the idle work runs once, then the
// program sleeps until the next event. Paints, update requests and timers
// do not count as something happening (a blinking caret would keep the
// idle work running twice a second), so an idle program uses no CPU.
class VeilleInactivite : public QObject {
 public:
  VeilleInactivite(QObject* parent, std::function<void()> travail) : QObject(parent), m_travail(std::move(travail)) {
    QCoreApplication::instance()->installEventFilter(this);
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
      connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { Inactif(); });
  }
  void Arreter() { m_arrete = true; }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Paint:
      case QEvent::UpdateRequest:
      case QEvent::UpdateLater:
      case QEvent::Timer:
      case QEvent::Expose:
        break;
      default: m_due = true;
    }
    return false;
  }

 private:
  void Inactif() {
    if (!m_due || m_arrete || m_enCours) return;
    m_due = false;
    m_enCours = true;
    m_travail();
    m_enCours = false;
  }
  std::function<void()> m_travail;
  bool m_due = true;
  bool m_arrete = false;
  bool m_enCours = false;
};

}  // namespace

}  // namespace plateforme

using plateforme::EntreeMenu;
using plateforme::NoeudMenu;

// What the frame keeps of its Qt side.
struct EtatCadre {
  // Guarded: the widget (and its idle timer, its child) may go before the
  // frame object or after it.
  QPointer<plateforme::WidgetCadre> widget;
  std::shared_ptr<plateforme::RappelsMenu> rappels;
  std::vector<std::pair<std::pair<BYTE, WORD>, UINT>> accelerateurs;
  QPointer<plateforme::VeilleInactivite> inactivite;
  bool enDestruction = false;
};

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_etat(std::make_unique<EtatCadre>()) {}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  const UINT touche = pCmdUI->m_nID == ID_INDICATOR_CAPS ? 0x14u : pCmdUI->m_nID == ID_INDICATOR_NUM ? 0x90u : 0x91u;
  pCmdUI->Enable(plateforme::VerrouActif(touche));
}

CFrameWnd::~CFrameWnd() {
  *m_vivant = false;
  if (m_hWnd && !m_etat->enDestruction) DestroyWindow();
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  (void)cs;
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd*, CCreateContext* pContext) {
  m_idRessource = nIDResource;
  CREATESTRUCT cs{};
  cs.style = static_cast<LONG>(dwDefaultStyle);
  cs.x = cs.y = 0;
  cs.cx = 1024;
  cs.cy = 700;
  const char* titre = plateforme::ChaineRessource(AFX_IDS_APP_TITLE);
  cs.lpszName = titre ? titre : "";
  cs.lpCreateParams = pContext;
  if (!PreCreateWindow(cs)) return FALSE;

  auto* w = new plateforme::WidgetCadre();
  w->cadre = this;
  m_etat->widget = w;
  new plateforme::EtatFenetre(w, plateforme::GenreFenetre::Generique);
  plateforme::Attacher(this, w);
  plateforme::Etat(w)->style = static_cast<DWORD>(cs.style);
  w->setWindowTitle(plateforme::VersQString(cs.lpszName));
  // No sizing border and no maximise box: the frame keeps its size.
  Qt::WindowFlags drapeaux = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (cs.style & WS_SYSMENU) drapeaux |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (cs.style & WS_MINIMIZEBOX) drapeaux |= Qt::WindowMinimizeButtonHint;
  if (cs.style & WS_MAXIMIZEBOX) drapeaux |= Qt::WindowMaximizeButtonHint;
  w->setWindowFlags(drapeaux);
  w->move(cs.x, cs.y);
  if (cs.style & WS_THICKFRAME) {
    w->resize(cs.cx, cs.cy);
  } else {
    w->setFixedSize(cs.cx, cs.cy);
    w->tailleExterieure = QSize(cs.cx, cs.cy);
  }

  // Menu bar and accelerators of the resource.
  m_etat->rappels = std::make_shared<plateforme::RappelsMenu>();
  m_etat->rappels->avantOuverture = [this](NoeudMenu& noeud) {
    if (!noeud.enveloppe)
      noeud.enveloppe = std::make_unique<CMenu>(std::shared_ptr<NoeudMenu>(std::shared_ptr<void>(), &noeud));
    OnInitMenuPopup(noeud.enveloppe.get(), 0, FALSE);
  };
  // As on Windows, the command of a menu entry arrives once the menu has
  // closed (it may well destroy the frame and its menus).
  m_etat->rappels->choisir = [this](UINT id) { plateforme::PosterCommande(this, id); };
  m_etat->rappels->survoler = [this](UINT id) {
    if (id)
      SetMessageText(id);
    else
      SetMessageText("");
  };
  m_etat->rappels->fermer = [this] { SetMessageText(AFX_IDS_IDLEMESSAGE); };
  if (m_menu.LoadMenu(nIDResource)) DrawMenuBar();
  if (const plateforme::ModeleAccelerateurs* acc = plateforme::AccelerateursRessource(nIDResource)) {
    for (int i = 0; i < acc->nombre; ++i) {
      const plateforme::EntreeAccelerateur& e = acc->entrees[i];
      m_etat->accelerateurs.push_back({{static_cast<BYTE>(e.modificateurs & (FSHIFT | FCONTROL | FALT)), e.touche}, e.id});
      int cle = static_cast<int>(plateforme::VirtuelleVersQt(e.touche));
      if (!cle) continue;
      if (e.modificateurs & FCONTROL) cle |= Qt::CTRL;
      if (e.modificateurs & FSHIFT) cle |= Qt::SHIFT;
      if (e.modificateurs & FALT) cle |= Qt::ALT;
      auto* raccourci = new QShortcut(QKeySequence(cle), w);
      const BYTE m = e.modificateurs;
      const WORD t = e.touche;
      QObject::connect(raccourci, &QShortcut::activated, w,
                       [this, m, t] { plateforme::PresserAccelerateur(this, m, t, true); });
    }
  }

  if (OnCreate(&cs) == -1) {
    DestroyWindow();
    return FALSE;
  }
  // Toolbar buttons and status panes follow their update handlers when the
  // message loop becomes idle.
  m_etat->inactivite = new plateforme::VeilleInactivite(w, [this] {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
      app->OnIdle(0);
    else
      OnIdleUpdateCmdUI();
  });
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  auto* contexte = static_cast<CCreateContext*>(lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr);
  if (!OnCreateClient(lpCreateStruct, contexte)) return -1;
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (!pContext || !pContext->m_pNewViewClass) return TRUE;
  CObject* objet = pContext->m_pNewViewClass->CreateObject();
  auto* vue = dynamic_cast<CView*>(objet);
  if (!vue) {
    delete objet;
    return FALSE;
  }
  CRect r(0, 0, 100, 100);
  if (!vue->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, AFX_IDW_PANE_FIRST, pContext)) {
    delete vue;
    return FALSE;
  }
  if (pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(vue);
  QWidget* widgetVue = plateforme::Widget(vue->m_hWnd);
  m_etat->widget->setCentralWidget(widgetVue);
  // The view paints every pixel of its client area: it draws straight into
  // the window's buffer, with nothing under it to erase first.
  if (plateforme::EtatFenetre* e = plateforme::Etat(widgetVue)) {
    e->surfaceAffichee = true;
    widgetVue->setAttribute(Qt::WA_OpaquePaintEvent);
  }
  m_vueActive = vue;
  return TRUE;
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::OnDestroy() {
  CWnd::OnDestroy();
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    plateforme::DefinirFenetrePrincipale(nullptr);
    plateforme::QuitterBoucle(0);
  }
}

void CFrameWnd::PostNcDestroy() {
  // The view goes with the frame; the frame object with its window. A widget
  // deleted only after its current event must not reach the frame any more.
  m_etat->enDestruction = true;
  if (m_etat->inactivite) m_etat->inactivite->Arreter();
  if (m_etat->widget) m_etat->widget->cadre = nullptr;
  if (m_vueActive) {
    CView* vue = m_vueActive;
    m_vueActive = nullptr;
    delete vue;
  }
  delete this;
}

void CFrameWnd::OnSize(UINT, int, int) {}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  (void)pDoc;
  if (m_vueActive) m_vueActive->OnInitialUpdate();
  if (bMakeVisible) ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  OnIdleUpdateCmdUI();
}

void CFrameWnd::SetActiveView(CView* vue, BOOL) { m_vueActive = vue; }

CDocument* CFrameWnd::GetActiveDocument() const { return m_vueActive ? m_vueActive->GetDocument() : nullptr; }

CMenu* CFrameWnd::GetMenu() const { return m_menu.IsValid() ? const_cast<CMenu*>(&m_menu) : nullptr; }

void CFrameWnd::DrawMenuBar() {
  if (!m_etat->widget || !m_menu.IsValid()) return;
  QMenuBar* barre = m_etat->widget->menuBar();
  barre->clear();
  const auto& noeud = m_menu.Noeud();
  for (std::size_t i = 0; i < noeud->entrees.size(); ++i) {
    const EntreeMenu& e = noeud->entrees[i];
    if (e.separateur) continue;
    QAction* action = nullptr;
    // A top-level entry disabled without grey looks as usual but opens
    // nothing: it is shown as a plain entry that does nothing when chosen.
    if (e.sousMenu && (e.etat & MF_DISABLED) == 0) {
      auto* popup = new QMenu(plateforme::VersQString(e.texte), barre);
      std::weak_ptr<NoeudMenu> faible = e.sousMenu;
      auto rappels = m_etat->rappels;
      QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, faible, rappels] {
        if (auto n = faible.lock()) {
          rappels->avantOuverture(*n);
          plateforme::RemplirQMenu(popup, n, rappels);
        }
      });
      barre->addMenu(popup);
      action = popup->menuAction();
    } else {
      action = barre->addAction(plateforme::VersQString(e.texte));
      if (!e.sousMenu) {
        const UINT id = e.id;
        std::weak_ptr<NoeudMenu> faible = noeud;
        QObject::connect(action, &QAction::triggered, action, [this, faible, i, id] {
          auto n = faible.lock();
          if (n && i < n->entrees.size() && plateforme::EntreeActive(n->entrees[i])) plateforme::PosterCommande(this, id);
        });
      }
    }
    plateforme::AppliquerApparence(action, e);
  }
}

void CFrameWnd::RecalcLayout(BOOL) {}

UINT CFrameWnd::CommandeAccelerateur(BYTE modificateurs, WORD touche) const {
  const BYTE m = modificateurs & (FSHIFT | FCONTROL | FALT);
  for (const auto& [cle, id] : m_etat->accelerateurs)
    if (cle.first == m && cle.second == touche) return id;
  return 0;
}

void CFrameWnd::SetMessageText(LPCTSTR texte) {
  for (CControlBar* b : m_barres)
    if (auto* etat = dynamic_cast<CStatusBar*>(b)) {
      etat->SetPaneText(0, texte ? texte : "");
      return;
    }
}

void CFrameWnd::SetMessageText(UINT nID) {
  CString invite;
  GetMessageString(nID, invite);
  SetMessageText(static_cast<LPCTSTR>(invite));
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  const char* texte = plateforme::ChaineRessource(nID);
  std::string invite = texte ? texte : "";
  if (auto nl = invite.find('\n'); nl != std::string::npos) invite.resize(nl);
  rMessage = invite.c_str();
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_vueActive && m_vueActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CDocument* doc = GetActiveDocument(); doc && doc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

bool CFrameWnd::AGestionnaireCommande(UINT nID) const {
  const CCmdTarget* cibles[] = {m_vueActive, GetActiveDocument(), this, AfxGetApp()};
  for (const CCmdTarget* c : cibles)
    if (c && c->TrouverEntree(WM_COMMAND, CN_COMMAND, nID)) return true;
  return false;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) {
    // A menu entry, a toolbar button or an accelerator: one command, routed.
    const UINT id = LOWORD(wParam);
    const std::shared_ptr<bool> vivant = m_vivant;
    // The idle text comes back as the command starts, as when its menu
    // closes on Windows: what the command itself writes into the status bar
    // (a count of changes, the last progress text) stays there.
    if (AGestionnaireCommande(id)) SetMessageText(AFX_IDS_IDLEMESSAGE);
    const BOOL fait = OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    if (!*vivant || !m_hWnd) return fait;  // the command closed the frame
    OnIdleUpdateCmdUI();
    return fait;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  // A button or pane whose command has no handler is disabled whatever the
  // menus do (m_bAutoMenuEnable is about menus only), as in the class library.
  for (CControlBar* b : m_barres) b->OnUpdateCmdUI(this, TRUE);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL) {
  if (!pPopupMenu || !pPopupMenu->IsValid()) return;
  CCmdUI etat;
  etat.m_pMenu = pPopupMenu;
  const int nombre = pPopupMenu->GetMenuItemCount();
  etat.m_nIndexMax = static_cast<UINT>(nombre);
  for (int i = 0; i < nombre; ++i) {
    const UINT id = pPopupMenu->GetMenuItemID(i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and popups
    etat.m_nIndex = static_cast<UINT>(i);
    etat.m_nID = id;
    etat.DoUpdate(this, m_bAutoMenuEnable);
  }
}

void CFrameWnd::AjouterBarre(CControlBar* barre) {
  if (std::find(m_barres.begin(), m_barres.end(), barre) != m_barres.end()) return;
  m_barres.push_back(barre);
  QWidget* w = plateforme::Widget(barre->m_hWnd);
  if (auto* outils = qobject_cast<QToolBar*>(w)) {
    m_etat->widget->addToolBar(Qt::TopToolBarArea, outils);
  } else if (auto* etat = qobject_cast<QStatusBar*>(w)) {
    m_etat->widget->setStatusBar(etat);
  }
}

void CFrameWnd::RetirerBarre(CControlBar* barre) {
  m_barres.erase(std::remove(m_barres.begin(), m_barres.end(), barre), m_barres.end());
}

// ---------------------------------------------------------------------------

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

CSingleDocTemplate::~CSingleDocTemplate() { delete m_pOnlyDoc; }

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR, BOOL bMakeVisible) {
  if (m_pOnlyDoc) return m_pOnlyDoc->OnNewDocument() ? m_pOnlyDoc : nullptr;
  CObject* objet = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  auto* doc = dynamic_cast<CDocument*>(objet);
  if (!doc) {
    delete objet;
    return nullptr;
  }
  doc->m_pDocTemplate = this;
  m_pOnlyDoc = doc;
  CObject* objetCadre = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* cadre = dynamic_cast<CFrameWnd*>(objetCadre);
  if (!cadre) {
    delete objetCadre;
    delete doc;
    m_pOnlyDoc = nullptr;
    return nullptr;
  }
  CCreateContext contexte;
  contexte.m_pNewViewClass = m_pViewClass;
  contexte.m_pCurrentDoc = doc;
  CWinApp* app = AfxGetApp();
  if (app && !app->m_pMainWnd) {
    app->m_pMainWnd = cadre;
    plateforme::DefinirFenetrePrincipale(cadre);
  }
  // A frame that fails destroys itself (and its object).
  if (!cadre->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &contexte)) {
    if (app && app->m_pMainWnd == cadre) app->m_pMainWnd = nullptr;
    delete doc;
    m_pOnlyDoc = nullptr;
    return nullptr;
  }
  if (!doc->OnNewDocument()) {
    cadre->DestroyWindow();
    delete doc;
    m_pOnlyDoc = nullptr;
    return nullptr;
  }
  cadre->InitialUpdateFrame(doc, bMakeVisible);
  return doc;
}

// ---------------------------------------------------------------------------

namespace plateforme {

namespace {

// The Qt menu shown for a top-level entry, or the QAction of the entry.
QAction* ActionBarre(CFrameWnd* cadre, int position) {
  if (!cadre || !cadre->m_hWnd) return nullptr;
  auto* w = qobject_cast<QMainWindow*>(Widget(cadre->m_hWnd));
  if (!w) return nullptr;
  // The bar skips separators of the model: count entries the same way.
  const auto& noeud = cadre->GetMenu() ? cadre->GetMenu()->Noeud() : nullptr;
  if (!noeud || position < 0 || static_cast<std::size_t>(position) >= noeud->entrees.size()) return nullptr;
  int indexQt = 0;
  for (int i = 0; i < position; ++i)
    if (!noeud->entrees[static_cast<std::size_t>(i)].separateur) ++indexQt;
  const auto actions = w->menuBar()->actions();
  return indexQt < actions.size() ? actions[indexQt] : nullptr;
}

QAction* Parcourir(CFrameWnd* cadre, std::initializer_list<int> chemin, bool ouvrir, bool& inerte) {
  inerte = false;
  auto it = chemin.begin();
  if (it == chemin.end()) return nullptr;
  QAction* action = ActionBarre(cadre, *it);
  while (action && ++it != chemin.end()) {
    if (!action->isEnabled() || !action->menu()) {
      inerte = action->isEnabled();
      return nullptr;
    }
    QMenu* menu = action->menu();
    if (ouvrir) emit menu->aboutToShow();
    const auto actions = menu->actions();
    action = (*it >= 0 && *it < actions.size()) ? actions[*it] : nullptr;
  }
  return action;
}

}  // namespace

namespace {

std::deque<std::pair<std::weak_ptr<bool>, std::pair<CWnd*, UINT>>>& CommandesPostees() {
  static std::deque<std::pair<std::weak_ptr<bool>, std::pair<CWnd*, UINT>>> file;
  return file;
}

}  // namespace

void PosterCommande(CFrameWnd* cadre, UINT id) {
  // The frame's menus, buttons and keys are out of reach under a modal window.
  if (!cadre->m_hWnd || FenetreBloquee(Widget(cadre->m_hWnd))) return;
  const bool vide = CommandesPostees().empty();
  CommandesPostees().push_back({cadre->Vivant(), {cadre, id}});
  if (vide && QApplication::instance()) QTimer::singleShot(0, [] { ExecuterCommandesPostees(); });
}

void ExecuterCommandesPostees() {
  while (!CommandesPostees().empty()) {
    auto [vivant, commande] = CommandesPostees().front();
    CommandesPostees().pop_front();
    auto v = vivant.lock();
    if (v && *v && commande.first->m_hWnd) commande.first->SendMessage(WM_COMMAND, commande.second, 0);
  }
}

bool ChoisirMenu(CFrameWnd* cadre, std::initializer_list<int> chemin) {
  if (!cadre || !cadre->m_hWnd || FenetreBloquee(Widget(cadre->m_hWnd))) return false;
  bool inerte = false;
  QAction* action = Parcourir(cadre, chemin, true, inerte);
  if (!action || !action->isEnabled() || action->isSeparator()) return false;
  if (action->menu()) return false;
  action->trigger();
  if (QMenu* parent = qobject_cast<QMenu*>(action->parent())) emit parent->aboutToHide();
  ExecuterCommandesPostees();
  return true;
}

ApparenceEntree ApparenceMenu(CFrameWnd* cadre, std::initializer_list<int> chemin) {
  ApparenceEntree a;
  bool inerte = false;
  QAction* action = Parcourir(cadre, chemin, true, inerte);
  if (!action) return a;
  a.existe = true;
  a.grisee = !action->isEnabled();
  a.ouvrable = action->isEnabled() && action->menu() != nullptr;
  a.cochee = action->isCheckable() && action->isChecked();
  return a;
}

bool SurvolerMenu(CFrameWnd* cadre, std::initializer_list<int> chemin) {
  bool inerte = false;
  QAction* action = Parcourir(cadre, chemin, true, inerte);
  QMenu* menu = action ? qobject_cast<QMenu*>(action->parent()) : nullptr;
  if (!menu) return false;
  emit menu->hovered(action);
  return true;
}

bool FermerMenu(CFrameWnd* cadre, std::initializer_list<int> chemin) {
  bool inerte = false;
  QAction* action = Parcourir(cadre, chemin, false, inerte);
  if (!action || !action->menu()) return false;
  emit action->menu()->aboutToHide();
  return true;
}

bool VerrouActif(UINT) {
  // Qt does not tell the state of the lock keys.
  return false;
}

bool PresserAccelerateur(CFrameWnd* cadre, BYTE modificateurs, WORD touche, bool poster) {
  if (!cadre || !cadre->m_hWnd || FenetreBloquee(Widget(cadre->m_hWnd))) return false;
  const UINT id = cadre->CommandeAccelerateur(modificateurs, touche);
  if (id == 0) return false;
  // The key does nothing while the command's menu entry, or a popup holding
  // it, is off (its update handler runs first, as when its popup opens).
  if (CMenu* menu = cadre->GetMenu()) {
    std::vector<std::pair<NoeudMenu*, std::size_t>> chemin;
    std::function<bool(NoeudMenu&)> chercher = [&](NoeudMenu& n) {
      for (std::size_t i = 0; i < n.entrees.size(); ++i) {
        chemin.push_back({&n, i});
        const EntreeMenu& e = n.entrees[i];
        if (e.sousMenu ? chercher(*e.sousMenu) : (!e.separateur && e.id == id)) return true;
        chemin.pop_back();
      }
      return false;
    };
    if (chercher(*menu->Noeud())) {
      auto [porteur, index] = chemin.back();
      if (!porteur->enveloppe)
        porteur->enveloppe = std::make_unique<CMenu>(std::shared_ptr<NoeudMenu>(std::shared_ptr<void>(), porteur));
      cadre->OnInitMenuPopup(porteur->enveloppe.get(), 0, FALSE);
      for (auto [n, i] : chemin)
        if (!EntreeActive(n->entrees[i])) return false;
    }
  }
  if (poster)
    PosterCommande(cadre, id);
  else
    cadre->SendMessage(WM_COMMAND, id, 0);
  return true;
}

}  // namespace plateforme
