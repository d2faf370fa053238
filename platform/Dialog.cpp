/*
 * Runs dialogs built from templates on Qt widgets: modal, modeless, as children of a parent
 * window, or under a driver (PiloteModal) that replaces the event loop. CreerDialogue builds the
 * widget, attaches the CDialog and calls OnInitDialog. It pushes each modal dialog onto a stack,
 * which gives the parent for later windows and marks the one window that is not blocked. DoModal
 * runs QDialog::exec until EndDialog records the result and ends the loop; EndDialog hides a
 * modeless dialog instead. Enter, Esc, the close button and QDialog's accept and reject all become
 * WM_COMMAND IDOK or IDCANCEL, so the message map reaches OnOK and OnCancel.
 */
#include "platform/Dialog.h"

#include "platform/Controles.h"
#include "platform/FenetreQt.h"
#include "platform/PiloteDialogue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <vector>

using namespace plateforme;

namespace plateforme {

namespace {

// Modal windows open, innermost last: parents of the next ones.
std::vector<QWidget*>& PileModale() {
  // A single stack for the process, created on first use.
  static std::vector<QWidget*> pile;
  return pile;
}

}  // namespace

QWidget* ParentPourFenetre(CWnd* parent) {
  // The order is: the given parent's top-level window, then the innermost modal window, then the
  // main window's top-level window, then none.
  if (parent && parent->m_hWnd) return Widget(parent->m_hWnd)->window();
  if (!PileModale().empty()) return PileModale().back();
  if (CWnd* principale = AfxGetMainWnd(); principale && principale->m_hWnd) return Widget(principale->m_hWnd)->window();
  return nullptr;
}

void EntrerModal(QWidget* w) { PileModale().push_back(w); }
// std::erase removes every occurrence and does nothing for a window that is absent, so SortirModal
// on a window never entered is harmless.
void SortirModal(QWidget* w) { std::erase(PileModale(), w); }

bool FenetreBloquee(QWidget* w) {
  if (!w) return false;
  // The stack takes priority over Qt's active modal widget. A window is blocked only when some
  // modal window exists and the window belongs to another top-level window; null is never blocked.
  QWidget* modale = !PileModale().empty() ? PileModale().back() : QApplication::activeModalWidget();
  return modale && w->window() != modale;
}

// Enter and Esc in a dialog: Esc cancels; Enter presses the focused push
// button, else the default button (IDOK when there is none).
void ToucheDialogue(QWidget* dialogue, UINT touche) {
  CWnd* objet = Objet(dialogue);
  EtatFenetre* e = Etat(dialogue);
  if (!objet || !e) return;
  if (touche == VK_ESCAPE) {
    // A disabled Cancel button swallows Esc. When there is no Cancel control, IDCANCEL is still
    // sent, with a null handle.
    QWidget* annuler = Controle(dialogue, IDCANCEL);
    if (annuler && !annuler->isEnabled()) return;
    objet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(Handle(annuler)));
    return;
  }
  if (touche != VK_RETURN) return;
  QWidget* focus = dialogue->focusWidget();
  // A focused push button is clicked directly, so its own command runs; if it is disabled, the key
  // is swallowed.
  if (EtatFenetre* ef = Etat(focus); ef && ef->genre == CTRL_BOUTON && qobject_cast<QPushButton*>(focus)) {
    if (focus->isEnabled()) qobject_cast<QPushButton*>(focus)->click();
    return;
  }
  // When idDefaut names no control, IDOK is sent with a null handle; a disabled default button
  // does nothing.
  QWidget* defaut = Controle(dialogue, e->idDefaut);
  if (defaut && !defaut->isEnabled()) return;
  objet->SendMessage(WM_COMMAND, MAKEWPARAM(defaut ? e->idDefaut : IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Handle(defaut)));
}

WidgetDialogue::WidgetDialogue(QWidget* parent) : QDialog(parent) {
  setMouseTracking(true);
  setSizeGripEnabled(false);
}

bool WidgetDialogue::event(QEvent* e) {
  // Key events are left out so that they reach keyPressEvent. Every other event is offered to
  // TraiterEvenement first and is consumed when it returns true.
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && TraiterEvenement(this, e)) return true;
  return QDialog::event(e);
}

void WidgetDialogue::paintEvent(QPaintEvent*) { PeindreSurface(this); }

void WidgetDialogue::keyPressEvent(QKeyEvent* e) {
  UINT touche = CleVirtuelle(e->key());
  if (touche == VK_ESCAPE || touche == VK_RETURN) {
    ToucheDialogue(this, touche);
    return;
  }
  // Other keys go to OnKeyDown with a repeat count of 1 and flags 0.
  if (CWnd* objet = Objet(this)) objet->OnKeyDown(touche, 1, 0);
}

void WidgetDialogue::closeEvent(QCloseEvent* e) {
  // The close is ignored so that Qt does not close the window itself; OnClose decides instead, and
  // CDialog's version sends IDCANCEL.
  e->ignore();
  if (CWnd* objet = Objet(this)) objet->OnClose();
}

void WidgetDialogue::reject() {
  // QDialog's own reject and accept are sent as commands, so that OnCancel or OnOK, and any
  // override, decide whether the dialog ends.
  if (CWnd* objet = Objet(this)) objet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void WidgetDialogue::accept() {
  if (CWnd* objet = Objet(this)) objet->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void DonnerFocusInitial(QWidget* fenetre) {
  // The focus goes to the first control in list order that is visible, enabled, accepts focus, and
  // is neither a group box nor a static; an edit also gets its text selected. When no control
  // qualifies, the focus is unchanged.
  EtatFenetre* e = Etat(fenetre);
  if (!e) return;
  for (QWidget* c : e->controles) {
    EtatFenetre* ec = Etat(c);
    if (c->isHidden() || !c->isEnabled() || c->focusPolicy() == Qt::NoFocus) continue;
    if (ec->genre == CTRL_GROUPE || ec->genre == CTRL_STATIQUE) continue;
    if (CWnd* o = Objet(c)) o->SetFocus();
    if (ec->genre == CTRL_EDITION) static_cast<CEdit*>(Objet(c))->SetSel(0, -1);
    return;
  }
}

bool CreerDialogue(CDialog& d, UINT numero, CWnd* parent, ModeCreation mode) {
  // Returns false for an unknown template, or when the dialog was destroyed during OnInitDialog.
  // DoModal tells the two apart by looking the template up again.
  const ModeleDialogue* modele = TrouverModeleDialogue(numero);
  if (!modele) return false;
  InstallerFiltre();
  // A template with WS_CHILD makes a dialog inside its parent window (a bar
  // or a form in a frame); the others are windows of their own.
  bool enfant = (modele->style & WS_CHILD) && parent && parent->m_hWnd;
  auto* w = new WidgetDialogue(enfant ? Widget(parent->m_hWnd) : ParentPourFenetre(parent));
  if (enfant) w->setWindowFlags(Qt::Widget);
  auto* e = new EtatFenetre(w, GenreFenetre::Dialogue);
  e->style = modele->style;
  e->peutPeindre = true;
  // Under the driver, the widget is never displayed, even after show.
  if (mode == ModeCreation::Pilote) w->setAttribute(Qt::WA_DontShowOnScreen);
  ConstruireModele(w, *modele);
  Attacher(&d, w);
  e->AjusterSurface();
  d.m_nIDTemplate = numero;
  if (modele->style & WS_DISABLED) w->setEnabled(false);
  if (enfant)
    if (EtatFenetre* ep = Etat(Widget(parent->m_hWnd))) ep->controles.push_back(w);
  // A modal dialog opens centred on its owner unless its initialisation
  // places it itself (DoModal centres again only a dialog left where it was,
  // so that one resized by its initialisation stays centred).
  if (mode == ModeCreation::Modal && !enfant) {
    d.CenterWindow();
    // The position just after centring is recorded so that DoModal can tell whether OnInitDialog
    // moved the dialog.
    w->setProperty("vt_centree", w->pos());
  }
  // A dialog run modally holds its owner from its creation on, whatever its
  // initialisation does (shows itself, places itself, opens a message box):
  // a window already visible when it is made modal would never block.
  if (d.EstModal()) {
    w->setWindowModality(Qt::ApplicationModal);
    EntrerModal(w);
  }
  // When OnInitDialog returns FALSE, the dialog has set the focus itself and is left alone.
  if (d.OnInitDialog()) DonnerFocusInitial(w);
  if (!d.m_hWnd) {  // the dialog ended itself during its initialisation
    SortirModal(w);
    return false;
  }
  // A modal dialog is not shown here; exec shows it.
  if (mode == ModeCreation::Pilote) {
    w->show();
  } else if (mode == ModeCreation::NonModal && (modele->style & WS_VISIBLE)) {
    w->show();
  }
  return true;
}

}  // namespace plateforme

// Before each opening, the end flag, the modal flag and the result (-1) are reset, so that a
// previous run's result is never returned.
struct AccesDialogue {
  static void Preparer(CDialog& d, bool modal) {
    d.m_termine = false;
    d.m_modal = modal;
    d.m_nModalResult = -1;
  }
  static void Boucle(CDialog& d, bool b) { d.m_enBoucle = b; }
};

bool plateforme::OuvrirDialoguePilote(CDialog& d, CWnd* parent) {
  AccesDialogue::Preparer(d, false);
  return CreerDialogue(d, d.m_nIDTemplate, parent ? parent : d.m_pParentWnd, ModeCreation::Pilote);
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  AccesDialogue::Preparer(*this, true);
  // With an active driver, the dialog is created invisibly and the driver's result is returned in
  // place of exec's.
  if (PiloteModal* pilote = PiloteModalActif()) {
    if (!CreerDialogue(*this, m_nIDTemplate, m_pParentWnd, ModeCreation::Pilote)) {
      // Unknown template gives -1; otherwise the result set by EndDialog during initialisation.
      if (!TrouverModeleDialogue(m_nIDTemplate)) return -1;
      return m_nModalResult;
    }
    QWidget* w = Widget(m_hWnd);
    INT_PTR r = pilote->Dialogue(*this);
    SortirModal(w);
    if (m_hWnd) DestroyWindow();
    return r;
  }
  if (!CreerDialogue(*this, m_nIDTemplate, m_pParentWnd, ModeCreation::Modal)) {
    return TrouverModeleDialogue(m_nIDTemplate) ? m_nModalResult : -1;
  }
  auto* w = static_cast<QDialog*>(Widget(m_hWnd));
  if (w->pos() == w->property("vt_centree").toPoint()) CenterWindow();
  // exec is skipped when EndDialog was already called during OnInitDialog.
  if (!m_termine) {
    // m_enBoucle is true only while exec runs, so that EndDialog then calls done.
    AccesDialogue::Boucle(*this, true);
    w->exec();
    AccesDialogue::Boucle(*this, false);
  }
  SortirModal(w);
  // The window may already be destroyed, so m_hWnd is checked first.
  if (m_hWnd) DestroyWindow();
  return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  AccesDialogue::Preparer(*this, false);
  m_nIDTemplate = nIDTemplate;
  // A null pParentWnd keeps the parent given to the constructor.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreerDialogue(*this, nIDTemplate, m_pParentWnd, ModeCreation::NonModal);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // On a refusal the dialog stays open, and Fail has already focused the field.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

void CDialog::EndDialog(int resultat) {
  // The result is recorded even when there is no widget. Inside exec, done ends the loop with the
  // result. A modeless dialog is hidden. A modal dialog outside its loop (during OnInitDialog)
  // only records the result, which DoModal sees through m_termine.
  m_nModalResult = resultat;
  m_termine = true;
  auto* w = qobject_cast<QDialog*>(Widget(m_hWnd));
  if (!w) return;
  if (m_enBoucle) w->done(resultat);
  else if (!m_modal) w->hide();
}

BOOL CDialog::PreTranslateMessage(MSG*) { return FALSE; }

void CDialog::GotoDlgCtrl(CWnd* c) {
  if (!c) return;
  c->SetFocus();
  if (EtatFenetre* e = c->EtatInterne(); e && e->genre == CTRL_EDITION) static_cast<CEdit*>(c)->SetSel(0, -1);
}

namespace {
void FocusVoisin(QWidget* fenetre, bool suivant) {
  // Walks Qt's focus chain from the focused widget, or from the window itself, and picks the first
  // descendant that is enabled, visible and takes tab focus. The walk stops after one full turn.
  if (!fenetre) return;
  QWidget* depart = fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
  QWidget* w = depart;
  do {
    w = suivant ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w != fenetre && fenetre->isAncestorOf(w) && w->isEnabled() && !w->isHidden() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      if (CWnd* o = Objet(w)) o->SetFocus();
      else w->setFocus();
      return;
    }
  } while (w != depart);
}
}  // namespace

void CDialog::NextDlgCtrl() const { FocusVoisin(Widget(m_hWnd), true); }

void CDialog::PrevDlgCtrl() const { FocusVoisin(Widget(m_hWnd), false); }

void CDialog::SetDefID(UINT id) {
  EtatFenetre* e = EtatInterne();
  if (!e) return;
  // The old default button loses Qt's default flag before the id changes.
  if (auto* ancien = qobject_cast<QPushButton*>(Controle(e->widget, e->idDefaut))) ancien->setDefault(false);
  e->idDefaut = static_cast<int>(id);
  if (auto* nouveau = qobject_cast<QPushButton*>(Controle(e->widget, e->idDefaut))) nouveau->setDefault(true);
}

DWORD CDialog::GetDefID() const {
  EtatFenetre* e = EtatInterne();
  // The id is in the low word and the constant shown is in the high word; the result is 0 when
  // there is no window state.
  return e ? MAKELONG(e->idDefaut, 0x534B) : 0;
}

// One horizontal dialog unit is a quarter of the average character width, and one vertical unit is
// an eighth of the line height, truncated by integer division. Example: width 7 and height 16 turn
// 10 units into 17 pixels horizontally (70 / 4) and 20 pixels vertically.
void CDialog::MapDialogRect(LPRECT r) const {
  if (!r) return;
  QWidget* w = Widget(m_hWnd);
  QFontMetrics fm = w ? w->fontMetrics() : QFontMetrics(QApplication::font());
  int bx = fm.averageCharWidth(), by = fm.height();
  r->left = r->left * bx / 4;
  r->right = r->right * bx / 4;
  r->top = r->top * by / 8;
  r->bottom = r->bottom * by / 8;
}
