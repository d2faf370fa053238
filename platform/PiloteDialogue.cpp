/*
 * Drives dialogs and property sheets in tests by acting on the same Qt widgets and handlers a user
 * would reach, and answers modal windows from a queue of scripted responses. A Pilote resolves a
 * control id in its target (the active page of a sheet, else the window), then in the window
 * itself, acts on the widget, and then runs posted messages so that handlers have finished before
 * the call returns. ScriptModal holds a deque of answers that Dialogue, Feuille, Fichier,
 * Repertoire and Police consume from the front. Each of them first checks that the answer's kind
 * matches, records what was shown, and reports mismatches through Signaler. g_pilote holds the
 * PiloteModal installed by DefinirPiloteModal.
 */
#include "platform/PiloteDialogue.h"

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/EnregistrementImage.h"
#include "platform/FenetreQt.h"
#include "platform/FileDialog.h"
#include "platform/ModeleListe.h"
#include "platform/PropertySheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace plateforme {

namespace {

// Starts as nullptr and changes only through DefinirPiloteModal; nothing here deletes it.
PiloteModal* g_pilote = nullptr;

// Gives nullptr when w is not a property sheet, so callers use it both as a type test and as a
// cast.
CPropertySheet* CommeFeuille(CWnd* w) { return dynamic_cast<CPropertySheet*>(w); }

}  // namespace

void DefinirPiloteModal(PiloteModal* pilote) { g_pilote = pilote; }
PiloteModal* PiloteModalActif() { return g_pilote; }

// The destructor only destroys the window when OuvrirDialoguePilote reported ownership. Messages
// posted while the dialog opened have run before the Pilote is returned.
Pilote Pilote::Ouvrir(CDialog& dialogue, CWnd* parent) {
  Pilote p;
  p.m_fenetre = &dialogue;
  p.m_proprietaire = OuvrirDialoguePilote(dialogue, parent);
  ExecuterMessagesPostes();
  return p;
}

Pilote Pilote::Ouvrir(CPropertySheet& feuille, CWnd* parent) {
  Pilote p;
  p.m_fenetre = &feuille;
  // Without a parent, the sheet keeps the m_pParentWnd it already had.
  if (parent) feuille.m_pParentWnd = parent;
  p.m_proprietaire = feuille.CreerFenetre(true);
  ExecuterMessagesPostes();
  return p;
}

Pilote::Pilote(CWnd& fenetre) : m_fenetre(&fenetre) {}

// The source gives up ownership, so only one of the two destructors can destroy the window.
Pilote::Pilote(Pilote&& autre) noexcept : m_fenetre(autre.m_fenetre), m_proprietaire(autre.m_proprietaire) {
  autre.m_proprietaire = false;
}

// Only a window this Pilote opened, and that still has a handle, is destroyed; a window handed
// over by a script is left alone.
Pilote::~Pilote() {
  if (m_proprietaire && m_fenetre && m_fenetre->m_hWnd) m_fenetre->DestroyWindow();
}

// Pages of a sheet may not have a window yet, so a page without m_hWnd falls back to the sheet
// itself.
CWnd* Pilote::Cible() const {
  if (CPropertySheet* f = CommeFeuille(m_fenetre)) {
    if (CPropertyPage* p = f->GetActivePage(); p && p->m_hWnd) return p;
  }
  return m_fenetre;
}

// Looks in the target first, then in the whole window; this is how a sheet's OK or Apply is found
// from a page. With action set, hidden or disabled controls count as missing, so user actions
// return false on them.
QWidget* Pilote::Controle(int id, bool action) const {
  CWnd* cible = Cible();
  QWidget* w = cible && cible->m_hWnd ? plateforme::Controle(Widget(cible->m_hWnd), id) : nullptr;
  if (!w && m_fenetre->m_hWnd) w = plateforme::Controle(Widget(m_fenetre->m_hWnd), id);
  if (!w) return nullptr;
  if (action && (!w->isVisible() || !w->isEnabled())) return nullptr;
  return w;
}

bool Pilote::Existe(int id) const { return Controle(id, false) != nullptr; }

std::string Pilote::Texte(int id) const {
  QWidget* w = Controle(id, false);
  return w ? TexteFenetre(w) : std::string();
}

bool Pilote::Visible(int id) const {
  QWidget* w = Controle(id, false);
  return w && w->isVisible();
}

bool Pilote::Actif(int id) const {
  QWidget* w = Controle(id, false);
  return w && w->isEnabled();
}

// Assumes the control's CWnd is a CButton; a missing control reads as 0.
int Pilote::Coche(int id) const {
  QWidget* w = Controle(id, false);
  return w ? static_cast<CButton*>(Objet(w))->GetCheck() : 0;
}

// For a tree, this is the index among top-level items; a current child item is not top-level, so
// it gives -1.
int Pilote::Selection(int id) const {
  QWidget* w = Controle(id, false);
  if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentIndex();
  if (dynamic_cast<VueListe*>(w)) return static_cast<CListBox*>(Objet(w))->GetCurSel();
  if (auto* v = qobject_cast<QTreeWidget*>(w)) return v->currentItem() ? v->indexOfTopLevelItem(v->currentItem()) : -1;
  return -1;
}

std::vector<std::string> Pilote::Elements(int id) const {
  std::vector<std::string> r;
  QWidget* w = Controle(id, false);
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    for (int i = 0; i < cb->count(); ++i) r.push_back(DepuisQString(cb->itemText(i)));
  } else if (auto* l = dynamic_cast<VueListe*>(w)) {
    for (int i = 0; i < l->Modele()->Nombre(); ++i) r.push_back(l->Modele()->Texte(i));
  } else if (auto* v = qobject_cast<QTreeWidget*>(w)) {
    for (int i = 0; i < v->topLevelItemCount(); ++i) r.push_back(DepuisQString(v->topLevelItem(i)->text(0)));
  }
  return r;
}

// When CWnd::GetFocus has nothing, the walk climbs from Qt's focus widget to the nearest widget
// that has window state. For example, the line edit inside a combo box resolves to the combo.
int Pilote::Focus() const {
  CWnd* f = CWnd::GetFocus();
  if (!f || !f->m_hWnd) {
    QWidget* fen = Widget(m_fenetre->m_hWnd);
    if (!fen) return 0;
    QWidget* fw = fen->focusWidget();
    while (fw && !Etat(fw)) fw = fw->parentWidget();
    f = Objet(fw);
  }
  return f ? f->GetDlgCtrlID() : 0;
}

// Focus is set first, as a click would do. Read-only edits and non-editable combos refuse the
// text. An editable combo then gets CBN_EDITUPDATE and then CBN_EDITCHANGE, in that order.
bool Pilote::Taper(int id, const char* texte) {
  QWidget* w = Controle(id, true);
  if (!w) return false;
  if (CWnd* o = Objet(w)) o->SetFocus();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->isReadOnly()) return false;
    e->setText(VersQString(texte));
    AppliquerLimite(e, e);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    if (t->isReadOnly()) return false;
    DefinirTexteFenetre(w, texte);
  } else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->isEditable()) {
    cb->lineEdit()->setText(VersQString(texte));
    AppliquerLimite(cb, cb->lineEdit());
    NotifierCommande(cb, CBN_EDITUPDATE);
    NotifierCommande(cb, CBN_EDITCHANGE);
  } else {
    return false;
  }
  ExecuterMessagesPostes();
  return true;
}

bool Pilote::Cliquer(int id) {
  auto* b = qobject_cast<QAbstractButton*>(Controle(id, true));
  if (!b) return false;
  b->click();
  ExecuterMessagesPostes();
  return true;
}

// An out-of-range index returns false and changes nothing. A combo's activated signal and a tree's
// itemClicked signal are emitted by hand because setting the current item from code does not raise
// them.
bool Pilote::Choisir(int id, int index) {
  QWidget* w = Controle(id, true);
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (index < 0 || index >= cb->count()) return false;
    cb->setCurrentIndex(index);
    emit cb->activated(index);
  } else if (auto* l = dynamic_cast<VueListe*>(w)) {
    if (index < 0 || index >= l->Modele()->Nombre()) return false;
    l->selectionModel()->setCurrentIndex(l->Modele()->index(index, 0), QItemSelectionModel::ClearAndSelect);
  } else if (auto* v = qobject_cast<QTreeWidget*>(w)) {
    if (index < 0 || index >= v->topLevelItemCount()) return false;
    v->setCurrentItem(v->topLevelItem(index), 0, QItemSelectionModel::ClearAndSelect);
    emit v->itemClicked(v->topLevelItem(index), 0);
  } else {
    return false;
  }
  ExecuterMessagesPostes();
  return true;
}

// Elements lists texts in index order, so the position of the first case-insensitive match is the
// index passed to Choisir.
bool Pilote::ChoisirTexte(int id, const char* texte) {
  std::vector<std::string> elements = Elements(id);
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (EgalSansCasse(elements[i], texte)) return Choisir(id, static_cast<int>(i));
  return false;
}

// Single-selection lists are refused. Out-of-range indices are skipped, yet the call still returns
// true.
bool Pilote::ChoisirPlusieurs(int id, const std::vector<int>& indices) {
  auto* l = dynamic_cast<VueListe*>(Controle(id, true));
  if (!l || l->selectionMode() == QAbstractItemView::SingleSelection) return false;
  QItemSelectionModel* choix = l->selectionModel();
  {
    QSignalBlocker bloc(choix);
    choix->clearSelection();
    for (int i : indices)
      if (i >= 0 && i < l->Modele()->Nombre()) choix->select(l->Modele()->index(i, 0), QItemSelectionModel::Select);
    if (!indices.empty())
      choix->setCurrentIndex(l->Modele()->index(indices.back(), 0), QItemSelectionModel::NoUpdate);
  }
  emit choix->selectionChanged(choix->selection(), QItemSelection());
  ExecuterMessagesPostes();
  return true;
}

// Acts on the current item, so a row is normally chosen with Choisir first.
bool Pilote::DoubleCliquer(int id) {
  QWidget* w = Controle(id, true);
  if (auto* l = dynamic_cast<VueListe*>(w)) {
    emit l->doubleClicked(l->currentIndex());
  } else if (auto* v = qobject_cast<QTreeWidget*>(w)) {
    emit v->itemDoubleClicked(v->currentItem(), 0);
  } else if (qobject_cast<QAbstractButton*>(w)) {
    NotifierCommande(w, BN_DOUBLECLICKED);
  } else {
    return false;
  }
  ExecuterMessagesPostes();
  return true;
}

// Each text is matched, case-insensitively, among the children of the previous match, taking the
// first equal one. For example, {"A","B"} finds top-level A, then B under it. A missing level
// returns false.
bool Pilote::ChoisirNoeud(int id, const std::vector<std::string>& chemin) {
  auto* a = qobject_cast<QTreeWidget*>(Controle(id, true));
  if (!a || chemin.empty()) return false;
  QTreeWidgetItem* item = nullptr;
  for (const std::string& texte : chemin) {
    int n = item ? item->childCount() : a->topLevelItemCount();
    QTreeWidgetItem* trouve = nullptr;
    for (int i = 0; i < n && !trouve; ++i) {
      QTreeWidgetItem* c = item ? item->child(i) : a->topLevelItem(i);
      if (EgalSansCasse(DepuisQString(c->text(0)), texte)) trouve = c;
    }
    if (!trouve) return false;
    item = trouve;
  }
  // Ancestors are expanded so the chosen item is reachable as on screen before it is made current
  // and clicked.
  for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
  a->setCurrentItem(item);
  emit a->itemClicked(item, 0);
  ExecuterMessagesPostes();
  return true;
}

bool Pilote::Notifier(int id, UINT code) {
  QWidget* w = Controle(id, false);
  if (!w) return false;
  NotifierCommande(w, code);
  ExecuterMessagesPostes();
  return true;
}

bool Pilote::NotifierNm(int id, UINT code) {
  QWidget* w = Controle(id, false);
  if (!w) return false;
  NMHDR nm{};
  plateforme::NotifierNm(w, &nm, code);
  ExecuterMessagesPostes();
  return true;
}

// Only the notification is sent; the focus does not move. Combos get CBN_KILLFOCUS, and every
// other control gets EN_KILLFOCUS.
bool Pilote::QuitterChamp(int id) {
  QWidget* w = Controle(id, false);
  EtatFenetre* e = Etat(w);
  if (!e) return false;
  NotifierCommande(w, e->genre == CTRL_COMBO ? CBN_KILLFOCUS : EN_KILLFOCUS);
  ExecuterMessagesPostes();
  return true;
}

// Id 0 targets the Cible window. The message mimics a key-down: lParam holds a repeat count of 1,
// plus bit 29 when Alt is down.
bool Pilote::Touche(int id, UINT touche, bool alt) {
  QWidget* cible = id ? Controle(id, true) : Widget(Cible()->m_hWnd);
  if (!cible) return false;
  MSG msg{};
  msg.hwnd = Handle(cible);
  msg.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  msg.wParam = touche;
  msg.lParam = alt ? (1 << 29) | 1 : 1;
  bool pris = PreTraduire(cible, msg);
  // When PreTraduire does not take the key, Enter and Esc in a dialog or sheet go to the dialog's
  // default handling; any other key goes to the control's OnKeyDown. The result is true even if
  // nothing handled the key.
  if (!pris) {
    QWidget* fenetre = cible->window();
    EtatFenetre* ef = Etat(fenetre);
    if ((touche == VK_RETURN || touche == VK_ESCAPE) && ef &&
        (ef->genreFenetre == GenreFenetre::Dialogue || ef->genreFenetre == GenreFenetre::Feuille)) {
      ToucheDialogue(fenetre, touche);
    } else if (CWnd* o = Objet(cible)) {
      o->OnKeyDown(touche, 1, 0);
    }
  }
  ExecuterMessagesPostes();
  return true;
}

// Down and double-click messages add their button's MK_ flag because that button is held at that
// moment; up and move messages pass drapeaux unchanged. Unknown messages are ignored, but posted
// messages still run.
void Pilote::Souris(UINT message, int x, int y, UINT drapeaux) {
  CWnd* o = Cible();
  if (!o || !o->m_hWnd) return;
  CPoint p(x, y);
  switch (message) {
    case WM_LBUTTONDOWN: o->OnLButtonDown(drapeaux | MK_LBUTTON, p); break;
    case WM_LBUTTONUP: o->OnLButtonUp(drapeaux, p); break;
    case WM_LBUTTONDBLCLK: o->OnLButtonDblClk(drapeaux | MK_LBUTTON, p); break;
    case WM_RBUTTONDOWN: o->OnRButtonDown(drapeaux | MK_RBUTTON, p); break;
    case WM_RBUTTONUP: o->OnRButtonUp(drapeaux, p); break;
    case WM_MOUSEMOVE: o->OnMouseMove(drapeaux, p); break;
    default: break;
  }
  ExecuterMessagesPostes();
}

// Delta is narrowed to short; one notch of 120 passes unchanged.
void Pilote::Molette(int delta, int x, int y, UINT drapeaux) {
  CWnd* o = Cible();
  if (!o || !o->m_hWnd) return;
  o->OnMouseWheel(drapeaux, static_cast<short>(delta), CPoint(x, y));
  ExecuterMessagesPostes();
}

// Whether the window actually closes depends on its OnClose handler; check with Termine.
bool Pilote::Fermer() {
  if (!m_fenetre->m_hWnd) return false;
  m_fenetre->OnClose();
  ExecuterMessagesPostes();
  return true;
}

int Pilote::PageActive() const {
  CPropertySheet* f = CommeFeuille(m_fenetre);
  return f ? f->GetActiveIndex() : -1;
}

// Switching goes through the sheet's tab bar so the page change runs the sheet's own handling. The
// result compares the active index afterwards, so it is false when the page refused to be left.
bool Pilote::ChoisirOnglet(int page) {
  CPropertySheet* f = CommeFeuille(m_fenetre);
  if (!f || !f->m_hWnd) return false;
  auto* onglets = Widget(f->m_hWnd)->findChild<QTabBar*>("vt_onglets");
  if (!onglets || page < 0 || page >= onglets->count()) return false;
  onglets->setCurrentIndex(page);
  ExecuterMessagesPostes();
  return f->GetActiveIndex() == page;
}

// For a sheet, the button is searched in the sheet window rather than in the page, since the
// buttons belong to the sheet.
bool Pilote::Bouton(int id) {
  CPropertySheet* f = CommeFeuille(m_fenetre);
  QWidget* w = f ? plateforme::Controle(Widget(f->m_hWnd), id) : Controle(id, false);
  auto* b = qobject_cast<QAbstractButton*>(w);
  if (!b || !b->isVisible() || !b->isEnabled()) return false;
  b->click();
  ExecuterMessagesPostes();
  return true;
}

bool Pilote::Appliquer() { return Bouton(ID_APPLY_NOW); }
bool Pilote::Suivant() { return Bouton(ID_WIZNEXT); }
bool Pilote::Precedent() { return Bouton(ID_WIZBACK); }
bool Pilote::Terminer() { return Bouton(ID_WIZFINISH); }

// Searches only the window itself, never the active page.
bool Pilote::BoutonActif(int id) const {
  QWidget* w = m_fenetre->m_hWnd ? plateforme::Controle(Widget(m_fenetre->m_hWnd), id) : nullptr;
  return w && w->isVisible() && w->isEnabled();
}

// Windows that are neither a sheet nor a dialog count as ended once their handle is gone.
bool Pilote::Termine() const {
  if (CPropertySheet* f = CommeFeuille(m_fenetre)) return f->Termine();
  if (auto* d = dynamic_cast<CDialog*>(m_fenetre)) return d->Termine();
  return m_fenetre->m_hWnd == nullptr;
}

// Gives 0 for windows that are neither a sheet nor a dialog.
INT_PTR Pilote::Resultat() const {
  if (CPropertySheet* f = CommeFeuille(m_fenetre)) return f->m_nModalResult;
  if (auto* d = dynamic_cast<CDialog*>(m_fenetre)) return d->m_nModalResult;
  return 0;
}

// grab paints the widget now, without a screen; with no window, the image is empty.
QImage Pilote::Image() const {
  QWidget* w = Widget(m_fenetre->m_hWnd);
  return w ? w->grab().toImage() : QImage();
}

bool Pilote::EnregistrerPng(const std::string& chemin) const { return plateforme::EnregistrerPng(Image(), chemin.c_str()); }

// ---------------------------------------------------------------------------
// ScriptModal

void ScriptModal::Repondre(UINT modele, std::function<void(Pilote&)> script) {
  // The fields are, in order: genre, modele, script, chemins, annuler.
  m_reponses.push_back({Genre::Dialogue, modele, std::move(script), {}, false});
}

void ScriptModal::RepondreFeuille(std::function<void(Pilote&)> script) {
  m_reponses.push_back({Genre::Feuille, 0, std::move(script), {}, false});
}

void ScriptModal::RepondreFichier(const std::string& chemin) {
  m_reponses.push_back({Genre::Fichier, 0, nullptr, {chemin}, false});
}

void ScriptModal::RepondreFichiers(const std::vector<std::string>& chemins) {
  m_reponses.push_back({Genre::Fichier, 0, nullptr, chemins, false});
}

// Chemins stays empty; Fichier checks nomsTapes before it looks at paths.
void ScriptModal::RepondreNomsTapes(const std::string& texte) {
  Reponse r{Genre::Fichier, 0, nullptr, {}, false};
  r.nomsTapes = texte;
  m_reponses.push_back(std::move(r));
}

void ScriptModal::AnnulerFichier() { m_reponses.push_back({Genre::Fichier, 0, nullptr, {}, true}); }

void ScriptModal::RepondreRepertoire(const std::string& chemin) {
  m_reponses.push_back({Genre::Repertoire, 0, nullptr, {chemin}, false});
}

void ScriptModal::AnnulerRepertoire() { m_reponses.push_back({Genre::Repertoire, 0, nullptr, {}, true}); }

void ScriptModal::RepondrePolice(std::function<void(LOGFONT&, int&)> choix) {
  Reponse r{Genre::Police, 0, nullptr, {}, false};
  r.police = std::move(choix);
  m_reponses.push_back(std::move(r));
}

void ScriptModal::AnnulerPolice() { m_reponses.push_back({Genre::Police, 0, nullptr, {}, true}); }

// Both the answers and the records are cleared; surImprevue is kept.
void ScriptModal::Effacer() {
  m_reponses.clear();
  m_montres.clear();
  m_fichiers.clear();
  m_polices.clear();
}

// An answer is consumed only when its kind matches. On a mismatch it stays at the front, so later
// windows meet it as well.
bool ScriptModal::Prendre(Genre genre, const std::string& quoi, Reponse& r) {
  if (m_reponses.empty()) {
    Signaler("unscripted " + quoi);
    return false;
  }
  if (m_reponses.front().genre != genre) {
    Signaler(quoi + " shown where the script expected another kind of window");
    return false;
  }
  r = std::move(m_reponses.front());
  m_reponses.pop_front();
  return true;
}

// The template is recorded before the match check, so Montres also lists dialogs that were
// refused. An answer whose template is 0 accepts any dialog.
INT_PTR ScriptModal::Dialogue(CDialog& d) {
  Reponse r;
  std::string quoi = "dialog " + std::to_string(d.m_nIDTemplate);
  if (!Prendre(Genre::Dialogue, quoi, r)) {
    d.EndDialog(IDCANCEL);
    return IDCANCEL;
  }
  m_montres.push_back(d.m_nIDTemplate);
  if (r.modele && r.modele != d.m_nIDTemplate) {
    Signaler(quoi + " shown where the script expected dialog " + std::to_string(r.modele));
    d.EndDialog(IDCANCEL);
    return IDCANCEL;
  }
  // The script only runs if the dialog did not already end, for example during OnInitDialog. A
  // dialog still open afterwards is reported and cancelled, so the result is IDCANCEL.
  if (!d.Termine()) {
    Pilote p(d);
    if (r.script) r.script(p);
  }
  if (!d.Termine()) {
    Signaler(quoi + " left open by its script");
    d.EndDialog(IDCANCEL);
  }
  return d.m_nModalResult;
}

// Sheets are recorded as 0 in Montres. Unlike a dialog, the script runs even if the sheet has
// already ended.
INT_PTR ScriptModal::Feuille(CPropertySheet& f) {
  Reponse r;
  if (!Prendre(Genre::Feuille, "property sheet", r)) {
    f.EndDialog(IDCANCEL);
    return IDCANCEL;
  }
  m_montres.push_back(0);
  Pilote p(f);
  if (r.script) r.script(p);
  if (!f.Termine()) {
    Signaler("property sheet left open by its script");
    f.EndDialog(IDCANCEL);
  }
  return f.m_nModalResult;
}

// Every request is recorded, even an unscripted one, and nomsTapes is cleared so a stale value
// never reaches the caller. An empty result means cancelled. The checks run in order: cancel, then
// typed names, then the rule that several paths need an open dialog with OFN_ALLOWMULTISELECT.
std::vector<std::string> ScriptModal::Fichier(const DialogueFichierMontre& d, std::string& nomsTapes) {
  m_fichiers.push_back(d);
  nomsTapes.clear();
  Reponse r;
  const std::string quoi = d.ouvrir ? "open-file dialog" : "save-file dialog";
  if (!Prendre(Genre::Fichier, quoi, r)) return {};
  if (r.annuler) return {};
  if (!r.nomsTapes.empty()) {
    nomsTapes = r.nomsTapes;
    return {};
  }
  if (r.chemins.size() > 1 && !(d.ouvrir && (d.drapeaux & OFN_ALLOWMULTISELECT))) {
    Signaler(quoi + " answered with several files where it takes one");
    return {};
  }
  return r.chemins;
}

// Recorded in the same list as file dialogs, with only the title filled in. Cancel or an empty
// answer gives an empty string.
std::string ScriptModal::Repertoire(const char* titre) {
  DialogueFichierMontre d;
  d.titre = titre ? titre : "";
  m_fichiers.push_back(d);
  Reponse r;
  if (!Prendre(Genre::Repertoire, "folder chooser", r)) return {};
  return r.annuler || r.chemins.empty() ? std::string() : r.chemins.front();
}

// The base answer: no font chosen, and the arguments are left unchanged.
bool PiloteModal::Police(LOGFONT&, int&, COLORREF&) { return false; }

// The opening size is recorded before the answer is taken. An answer with an empty function still
// returns true, keeping the font as it was; the colour is never changed.
bool ScriptModal::Police(LOGFONT& police, int& dixiemesPoint, COLORREF&) {
  m_polices.push_back(dixiemesPoint);
  Reponse r;
  if (!Prendre(Genre::Police, "font dialog", r)) return false;
  if (r.annuler) return false;
  if (r.police) r.police(police, dixiemesPoint);
  return true;
}

}  // namespace plateforme
