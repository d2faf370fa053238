/*
 * Implements tabbed and wizard property sheets on Qt widgets. CPropertySheet keeps an ordered list
 * of page pointers and builds a dialog with either a tab bar or a bold header, a stack of page
 * widgets and a row of buttons. A page's widget is built only on its first activation, inside
 * Activer. Activer first lets the page being left refuse through OnKillActive, then shows the new
 * page and calls OnSetActive. Button commands, sheet messages and PressButton all lead to Ok,
 * Annuler, Suivant or Terminer, which close through Finir; DoModal either hands the sheet to an
 * active modal driver or runs a Qt event loop.
 */
#include "platform/PropertySheet.h"

#include "platform/Controles.h"
#include "platform/FenetreQt.h"
#include "platform/PiloteDialogue.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

using namespace plateforme;

namespace {

// The sheet's named child widgets. In wizard mode there is a header and no tab bar; in tabbed mode
// it is the other way round, so callers check each pointer.
struct PartiesFeuille {
  QTabBar* onglets = nullptr;
  QStackedWidget* pile = nullptr;
  QLabel* entete = nullptr;
};

// Finds the children by the object names that CreerFenetre gives them. All three stay null when
// the handle has no widget.
PartiesFeuille Parties(HWND h) {
  PartiesFeuille p;
  QWidget* w = Widget(h);
  if (!w) return p;
  p.onglets = w->findChild<QTabBar*>("vt_onglets");
  p.pile = w->findChild<QStackedWidget*>("vt_pages");
  p.entete = w->findChild<QLabel*>("vt_entete");
  return p;
}

// Null when the sheet has no control with that id or the control is not a push button.
QPushButton* BoutonFeuille(HWND h, int id) { return qobject_cast<QPushButton*>(Controle(Widget(h), id)); }

}  // namespace

// ---------------------------------------------------------------------------
// CPropertyPage

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage() = default;

// The caption is set only when nIDCaption is non-zero and its string loads. Otherwise m_psp is
// left as it is, and TitrePage falls back to the template's caption.
CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
  if (nIDCaption && m_titre.LoadString(nIDCaption)) {
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = m_titre;
  }
}

CPropertyPage::~CPropertyPage() = default;

// The title comes from the first source that has one: the m_psp title (only with PSP_USETITLE
// set), then the dialog template's caption, then an empty string.
CString CPropertyPage::TitrePage() const {
  if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return CString(m_psp.pszTitle);
  const ModeleDialogue* m = TrouverModeleDialogue(m_nIDTemplate);
  return CString(m && m->titre ? m->titre : "");
}

// CreerPage sets the flag just before OnInitDialog, so the first activation only clears it. Each
// later activation pushes member values back into the controls, which shows changes made while
// another page was up.
BOOL CPropertyPage::OnSetActive() {
  if (m_premiereActivation) m_premiereActivation = false;
  else UpdateData(FALSE);
  return TRUE;
}

// A FALSE from the data exchange keeps the sheet on this page, because both Activer and Ok stop
// when this returns FALSE.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
// Ok calls this on every page that has a window. Returning FALSE stops the apply and brings this
// page forward.
BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}
void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// 0 means go to the adjacent page, -1 means stay, and any other value is a template id that
// Suivant looks up.
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

// The sheet's WindowProc turns these messages into enabling or disabling Apply. Nothing happens
// while the page is in no sheet or the sheet has no window.
void CPropertyPage::SetModified(BOOL modifie) {
  if (m_feuille && m_feuille->m_hWnd) m_feuille->SendMessage(modifie ? PSM_CHANGED : PSM_UNCHANGED, 0, 0);
}

// Only the labels and OK change. Cancel still goes through Annuler, so pages can still veto and
// are still reset, and the result stays IDCANCEL.
void CPropertyPage::CancelToClose() {
  if (!m_feuille || !m_feuille->m_hWnd) return;
  if (auto* b = BoutonFeuille(m_feuille->m_hWnd, IDCANCEL)) b->setText(VersQString(TexteLangue("Fermer", "Cerrar", "Close")));
  if (auto* b = BoutonFeuille(m_feuille->m_hWnd, IDOK)) b->setEnabled(false);
}

// ---------------------------------------------------------------------------
// CPropertySheet

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

// If the string fails to load, m_titre stays empty and CreerFenetre uses m_psh.pszCaption instead.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* parent, UINT page) : m_pParentWnd(parent), m_pageDepart(page) {
  m_titre.LoadString(nIDCaption);
}

CPropertySheet::CPropertySheet(LPCTSTR titre, CWnd* parent, UINT page)
    : m_pParentWnd(parent), m_titre(titre), m_pageDepart(page) {}

// The destructor closes only the window; it never deletes the pages.
CPropertySheet::~CPropertySheet() {
  if (m_hWnd) DestroyWindow();
}

// The sheet stores the raw pointer and does not create the page's window here. If the sheet window
// already exists, only a tab is added (a wizard has no tab bar). A null page is ignored.
void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->m_feuille = this;
  m_pages.push_back(page);
  if (m_hWnd) {
    if (auto parties = Parties(m_hWnd); parties.onglets) parties.onglets->addTab(VersQString(page->TitrePage()));
  }
}

// A page not in the sheet gives index -1, which the index overload ignores.
void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

// Out-of-range indices do nothing. The tab is removed under a signal blocker so currentChanged
// cannot run Activer while the list and the tabs disagree. If the active page goes, m_active is
// set to -1 first so no OnKillActive runs on it, and the page now at the same index takes over.
// Example: with three pages and index 2 active, removing 2 activates min(2, 1) = 1. If the last
// page is removed, Activer(-1) fails and m_active stays -1. If a page before the active one is
// removed, the active index moves down by one.
void CPropertySheet::RemovePage(int n) {
  if (n < 0 || n >= GetPageCount()) return;
  CPropertyPage* page = m_pages[static_cast<std::size_t>(n)];
  m_pages.erase(m_pages.begin() + n);
  if (m_hWnd) {
    auto parties = Parties(m_hWnd);
    if (parties.onglets) {
      QSignalBlocker bloc(parties.onglets);
      parties.onglets->removeTab(n);
    }
    if (page->m_hWnd) page->DestroyWindow();
    if (n == m_active) {
      m_active = -1;
      Activer(std::min(n, GetPageCount() - 1), false);
    } else if (n < m_active) {
      --m_active;
    }
  }
  page->m_feuille = nullptr;
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

// Null for any index outside the list, including -1.
CPropertyPage* CPropertySheet::GetPage(int n) const {
  return n >= 0 && n < GetPageCount() ? m_pages[static_cast<std::size_t>(n)] : nullptr;
}

// Before the window exists, this reports the start page that SetActivePage recorded; afterwards it
// reports the page actually shown.
CPropertyPage* CPropertySheet::GetActivePage() const {
  return m_hWnd ? GetPage(m_active) : GetPage(static_cast<int>(m_pageDepart));
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_active : static_cast<int>(m_pageDepart); }

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_pages[static_cast<std::size_t>(i)] == page) return i;
  return -1;
}

// Without a window, this only checks the index and records it as the start page. With a window it
// goes through Activer, so the current page can refuse.
BOOL CPropertySheet::SetActivePage(int n) {
  if (!m_hWnd) {
    if (n < 0 || n >= GetPageCount()) return FALSE;
    m_pageDepart = static_cast<UINT>(n);
    return TRUE;
  }
  return Activer(n, true);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

// The style argument is ignored. The title takes effect now if the window exists; otherwise
// CreerFenetre uses it.
void CPropertySheet::SetTitle(LPCTSTR texte, UINT) {
  m_titre = texte;
  if (QWidget* w = Widget(m_hWnd)) w->setWindowTitle(VersQString(m_titre));
}

// IsWizard accepts either the flag in m_psh or this bool, so setting PSH_WIZARD directly in m_psh
// works too.
void CPropertySheet::SetWizardMode() {
  m_assistant = true;
  m_psh.dwFlags |= PSH_WIZARD;
}

BOOL CPropertySheet::IsWizard() const { return m_assistant || (m_psh.dwFlags & PSH_WIZARD); }

// The flags are kept even before the window exists, but CreerFenetre later resets them. They show
// only once a wizard window is up.
void CPropertySheet::SetWizardButtons(DWORD drapeaux) {
  m_boutons = drapeaux;
  MettreAJourBoutons();
}

// Finish permanently replaces Next. A non-empty m_texteFin keeps Finish visible and Next hidden in
// every later MettreAJourBoutons call.
void CPropertySheet::SetFinishText(LPCTSTR texte) {
  m_texteFin = texte;
  if (auto* b = BoutonFeuille(m_hWnd, ID_WIZFINISH)) b->setText(VersQString(m_texteFin));
  if (auto* b = BoutonFeuille(m_hWnd, ID_WIZNEXT)) b->hide();
  if (auto* b = BoutonFeuille(m_hWnd, ID_WIZFINISH)) b->show();
}

// Example: BACK|FINISH enables Back, shows and enables Finish, hides Next, and makes Finish the
// default. BACK|NEXT with no finish text shows Next as the default and hides Finish.
// DISABLEDFINISH shows Finish greyed out.
void CPropertySheet::MettreAJourBoutons() {
  if (!m_hWnd || !IsWizard()) return;
  QPushButton* arriere = BoutonFeuille(m_hWnd, ID_WIZBACK);
  QPushButton* suivant = BoutonFeuille(m_hWnd, ID_WIZNEXT);
  QPushButton* fin = BoutonFeuille(m_hWnd, ID_WIZFINISH);
  if (!arriere || !suivant || !fin) return;
  arriere->setEnabled(m_boutons & PSWIZB_BACK);
  suivant->setEnabled(m_boutons & PSWIZB_NEXT);
  bool finir = m_boutons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
  // Finish takes the place of Next when the page allows finishing.
  fin->setVisible(finir || !m_texteFin.IsEmpty());
  fin->setEnabled(m_boutons & PSWIZB_FINISH);
  suivant->setVisible(!finir && m_texteFin.IsEmpty());
  EtatFenetre* e = EtatInterne();
  int defaut = fin->isVisible() ? ID_WIZFINISH : ID_WIZNEXT;
  if (e) e->idDefaut = defaut;
  fin->setDefault(defaut == ID_WIZFINISH);
  suivant->setDefault(defaut == ID_WIZNEXT);
  // The button row is laid out again at once (no event loop may run first).
  if (QLayout* l = Widget(m_hWnd)->layout()) l->activate();
}

// Returns false with no pages. It clears the finished state and the result, then builds the
// layout: a header or tab bar, the page stack, a line (wizard only) and the buttons. It then
// activates the start page without any OnKillActive.
bool CPropertySheet::CreerFenetre(bool pilote) {
  if (m_pages.empty()) return false;
  InstallerFiltre();
  m_termine = false;
  m_nModalResult = 0;
  m_active = -1;
  auto* w = new WidgetDialogue(ParentPourFenetre(m_pParentWnd));
  auto* e = new EtatFenetre(w, GenreFenetre::Feuille);
  e->peutPeindre = false;
  // Run modally (DoModal), the sheet holds its owner before any page shows it.
  if (pilote)
    w->setAttribute(Qt::WA_DontShowOnScreen);
  else
    w->setWindowModality(Qt::ApplicationModal);
  CString titre = m_titre.IsEmpty() && m_psh.pszCaption ? CString(m_psh.pszCaption) : m_titre;
  w->setWindowTitle(VersQString(titre));
  Attacher(this, w);

  auto* racine = new QVBoxLayout(w);
  racine->setContentsMargins(9, 9, 9, 9);
  racine->setSpacing(6);
  bool assistant = IsWizard();
  if (assistant) {
    auto* entete = new QLabel(w);
    entete->setObjectName("vt_entete");
    QFont f = entete->font();
    f.setBold(true);
    entete->setFont(f);
    racine->addWidget(entete);
  } else {
    auto* onglets = new QTabBar(w);
    onglets->setObjectName("vt_onglets");
    onglets->setDrawBase(true);
    onglets->setExpanding(false);
    for (CPropertyPage* p : m_pages) onglets->addTab(VersQString(p->TitrePage()));
    // If the page being left refuses, the tab goes back to the active index under a blocker so the
    // change does not fire this handler again. Posted messages are then run.
    QObject::connect(onglets, &QTabBar::currentChanged, w, [this, onglets](int i) {
      if (i == m_active) return;
      if (!Activer(i, true)) {
        QSignalBlocker bloc(onglets);
        onglets->setCurrentIndex(m_active);
      }
      ExecuterMessagesPostes();
    });
    racine->addWidget(onglets);
  }
  auto* pile = new QStackedWidget(w);
  pile->setObjectName("vt_pages");
  if (!assistant) pile->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  racine->addWidget(pile, 1);
  // The sheet is as large as its largest page.
  QSize taille(0, 0);
  // Page widgets do not exist yet, so each template is built on a throwaway widget just to measure
  // it. The stack's minimum becomes the largest width and height among them.
  for (CPropertyPage* p : m_pages) {
    if (const ModeleDialogue* m = TrouverModeleDialogue(p->m_nIDTemplate)) {
      QWidget essai;
      ConstruireModele(&essai, *m);
      taille = taille.expandedTo(essai.size());
    }
  }
  pile->setMinimumSize(taille);
  if (assistant) {
    auto* ligne = new QFrame(w);
    ligne->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    racine->addWidget(ligne);
  }
  auto* rangee = new QHBoxLayout;
  rangee->addStretch(1);
  // Each button is made from a control description, so it carries its command id for OnCommand.
  auto bouton = [&](int id, const char* texte, DWORD style = 0) {
    ControleModele c{id, CTRL_BOUTON, texte, style};
    rangee->addWidget(CreerControle(w, c));
  };
  if (assistant) {
    bouton(ID_WIZBACK, TexteLangue("< &Précédent", "< &Atrás", "< &Back"));
    bouton(ID_WIZNEXT, TexteLangue("&Suivant >", "&Siguiente >", "&Next >"), BS_DEFPUSHBUTTON);
    bouton(ID_WIZFINISH, TexteLangue("Terminer", "Finalizar", "Finish"));
    bouton(IDCANCEL, TexteLangue("Annuler", "Cancelar", "Cancel"));
    e->idDefaut = ID_WIZNEXT;
  } else {
    bouton(IDOK, TexteLangue("OK", "Aceptar", "OK"), BS_DEFPUSHBUTTON);
    bouton(IDCANCEL, TexteLangue("Annuler", "Cancelar", "Cancel"));
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) {
      bouton(ID_APPLY_NOW, TexteLangue("&Appliquer", "&Aplicar", "&Apply"));
      // Apply starts disabled until a page sends PSM_CHANGED through SetModified.
      BoutonFeuille(m_hWnd, ID_APPLY_NOW)->setEnabled(false);
    }
    e->idDefaut = IDOK;
  }
  racine->addLayout(rangee);
  // Any flags set before creation are replaced here. The first page's OnSetActive, called from
  // Activer, is where a wizard sets its buttons.
  m_boutons = PSWIZB_BACK | PSWIZB_NEXT;
  // Example: a start page of 7 with 3 pages gives 2.
  int depart = std::clamp(static_cast<int>(m_pageDepart), 0, GetPageCount() - 1);
  if (!pilote) w->adjustSize();
  // Under the driver, the window is shown off screen before the first page is activated.
  if (pilote) {
    w->show();
  }
  // A start page that cannot be created makes creation fail.
  if (!Activer(depart, false)) return false;
  w->adjustSize();
  return m_hWnd != nullptr;
}

// Needs the page's template and the stack. It builds the controls, attaches the page, then sets
// the first-activation flag before OnInitDialog. Focus is placed only when OnInitDialog returns
// TRUE.
bool CPropertySheet::CreerPage(CPropertyPage* page) {
  const ModeleDialogue* modele = TrouverModeleDialogue(page->m_nIDTemplate);
  auto parties = Parties(m_hWnd);
  if (!modele || !parties.pile) return false;
  auto* w = new WidgetFenetre(parties.pile);
  auto* e = new EtatFenetre(w, GenreFenetre::Page);
  e->peutPeindre = true;
  ConstruireModele(w, *modele);
  parties.pile->addWidget(w);
  Attacher(page, w);
  e->AjusterSurface();
  page->m_feuille = this;
  page->m_premiereActivation = true;
  if (page->OnInitDialog()) DonnerFocusInitial(w);
  return page->m_hWnd != nullptr;
}

// With quitterAvant, the page being left (if created and different) can refuse, and m_active then
// stays unchanged. The tab is set under a blocker to avoid re-entering the tab handler.
// OnSetActive runs before the buttons are updated, so any flags it sets take effect.
bool CPropertySheet::Activer(int index, bool quitterAvant) {
  if (!m_hWnd || index < 0 || index >= GetPageCount()) return false;
  if (quitterAvant && m_active >= 0 && m_active != index) {
    CPropertyPage* actuelle = GetPage(m_active);
    if (actuelle->m_hWnd && !actuelle->OnKillActive()) return false;
  }
  CPropertyPage* page = GetPage(index);
  if (!page->m_hWnd && !CreerPage(page)) return false;
  m_active = index;
  auto parties = Parties(m_hWnd);
  parties.pile->setCurrentWidget(Widget(page->m_hWnd));
  if (parties.onglets) {
    QSignalBlocker bloc(parties.onglets);
    parties.onglets->setCurrentIndex(index);
  }
  if (parties.entete) parties.entete->setText(VersQString(page->TitrePage()).trimmed());
  // A wizard with no title of its own shows the current page's caption as the window title.
  if (IsWizard() && m_titre.IsEmpty() && !m_psh.pszCaption) Widget(m_hWnd)->setWindowTitle(VersQString(page->TitrePage()));
  page->OnSetActive();
  MettreAJourBoutons();
  return true;
}

// The result is stored even when there is no dialog. Inside exec, done() ends the loop; otherwise
// the window is only hidden, and DoModal sees m_termine and skips exec.
void CPropertySheet::Finir(int resultat) {
  m_nModalResult = resultat;
  m_termine = true;
  auto* w = qobject_cast<QDialog*>(Widget(m_hWnd));
  if (!w) return;
  if (m_enBoucle) w->done(resultat);
  else w->hide();
}

void CPropertySheet::EndDialog(int resultat) { Finir(resultat); }

// The current page validates first. Then each created page applies in index order. The first
// refusal activates that page without OnKillActive and stops, leaving later pages unapplied.
bool CPropertySheet::Ok(bool fermer) {
  CPropertyPage* actuelle = GetPage(m_active);
  if (actuelle && actuelle->m_hWnd && !actuelle->OnKillActive()) return false;
  // Every page that has been shown applies its values; one that refuses
  // keeps the sheet open on it.
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* p = GetPage(i);
    if (!p->m_hWnd) continue;
    if (!p->OnApply()) {
      if (i != m_active) Activer(i, false);
      return false;
    }
  }
  if (auto* b = BoutonFeuille(m_hWnd, ID_APPLY_NOW)) b->setEnabled(false);
  if (fermer) Finir(IDOK);
  return true;
}

// Only the current page can veto. Every created page is then reset, and the result is IDCANCEL.
void CPropertySheet::Annuler() {
  CPropertyPage* actuelle = GetPage(m_active);
  if (actuelle && actuelle->m_hWnd && !actuelle->OnQueryCancel()) return;
  for (int i = 0; i < GetPageCount(); ++i)
    if (GetPage(i)->m_hWnd) GetPage(i)->OnReset();
  Finir(IDCANCEL);
}

// Example: on page 1 of 3, Next with r = 0 targets 2; on the last page the target equals the page
// count and nothing happens. For another r, the last page whose template id equals r wins, and no
// match means no move.
void CPropertySheet::Suivant(bool arriere) {
  CPropertyPage* actuelle = GetPage(m_active);
  if (!actuelle) return;
  LRESULT r = arriere ? actuelle->OnWizardBack() : actuelle->OnWizardNext();
  if (r == -1) return;
  int cible = m_active + (arriere ? -1 : 1);
  if (r != 0) {
    cible = -1;
    for (int i = 0; i < GetPageCount(); ++i)
      if (static_cast<LRESULT>(GetPage(i)->m_nIDTemplate) == r) cible = i;
  }
  if (cible >= 0 && cible < GetPageCount()) Activer(cible, true);
}

// With no current page, the sheet still finishes; the result is ID_WIZFINISH.
void CPropertySheet::Terminer() {
  CPropertyPage* actuelle = GetPage(m_active);
  if (actuelle && !actuelle->OnWizardFinish()) return;
  Finir(ID_WIZFINISH);
}

// Back, Next, Apply and tabbed OK act only when their button is enabled and not hidden. Finish
// only needs wizard mode, and Cancel always acts. Unknown codes, including PSBTN_HELP, return
// FALSE; a recognised but ignored press still returns TRUE.
BOOL CPropertySheet::PressButton(int bouton) {
  if (!m_hWnd) return FALSE;
  auto actif = [this](int id) {
    QPushButton* b = BoutonFeuille(m_hWnd, id);
    return b && b->isEnabled() && !b->isHidden();
  };
  switch (bouton) {
    case PSBTN_BACK:
      if (actif(ID_WIZBACK)) Suivant(true);
      break;
    case PSBTN_NEXT:
      if (actif(ID_WIZNEXT)) Suivant(false);
      break;
    case PSBTN_FINISH:
      if (IsWizard()) Terminer();
      break;
    case PSBTN_OK:
      // A wizard has no OK button: pressing it finishes the wizard.
      if (IsWizard()) Terminer();
      else if (actif(IDOK)) Ok(true);
      break;
    case PSBTN_APPLYNOW:
      if (actif(ID_APPLY_NOW)) Ok(false);
      break;
    case PSBTN_CANCEL: Annuler(); break;
    default: return FALSE;
  }
  return TRUE;
}

BOOL CPropertySheet::OnCommand(WPARAM w, LPARAM l) {
  switch (LOWORD(w)) {
    case IDOK: Ok(true); return TRUE;
    case IDCANCEL: Annuler(); return TRUE;
    case ID_APPLY_NOW: Ok(false); return TRUE;
    case ID_WIZBACK: Suivant(true); return TRUE;
    case ID_WIZNEXT: Suivant(false); return TRUE;
    case ID_WIZFINISH: Terminer(); return TRUE;
    default: return CWnd::OnCommand(w, l);
  }
}

// Closing the window goes through Annuler, so pages can veto it and are reset.
void CPropertySheet::OnClose() { Annuler(); }

// PSM_SETWIZBUTTONS carries its flags in lParam and PSM_PRESSBUTTON its code in wParam. Only
// PSM_SETCURSEL returns a result.
LRESULT CPropertySheet::WindowProc(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case PSM_SETWIZBUTTONS: SetWizardButtons(static_cast<DWORD>(l)); return 0;
    case PSM_PRESSBUTTON: PressButton(static_cast<int>(w)); return 0;
    case PSM_SETCURSEL: return SetActivePage(static_cast<int>(w));
    case PSM_CHANGED:
    case PSM_UNCHANGED:
      if (auto* b = BoutonFeuille(m_hWnd, ID_APPLY_NOW)) b->setEnabled(message == PSM_CHANGED);
      return 0;
    case PSM_SETTITLE: SetTitle(reinterpret_cast<LPCTSTR>(l)); return 0;
    default: return CWnd::WindowProc(message, w, l);
  }
}

// Returns -1 when creation fails. Under a driver, the result is whatever the driver returns.
// Otherwise exec runs unless the sheet already finished during creation, for example through
// EndDialog from a page's OnInitDialog. m_enBoucle tells Finir to end the loop. The window is
// destroyed on both paths.
INT_PTR CPropertySheet::DoModal() {
  if (PiloteModal* pilote = PiloteModalActif()) {
    if (!CreerFenetre(true)) return -1;
    QWidget* w = Widget(m_hWnd);
    EntrerModal(w);
    INT_PTR r = pilote->Feuille(*this);
    SortirModal(w);
    if (m_hWnd) DestroyWindow();
    return r;
  }
  if (!CreerFenetre(false)) return -1;
  auto* w = static_cast<QDialog*>(Widget(m_hWnd));
  CenterWindow();
  EntrerModal(w);
  if (!m_termine) {
    m_enBoucle = true;
    w->exec();
    m_enBoucle = false;
  }
  SortirModal(w);
  if (m_hWnd) DestroyWindow();
  return m_nModalResult;
}
