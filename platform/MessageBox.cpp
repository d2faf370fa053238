/*
 * Routes every message box the program asks for. A box is held while a BoitesRetenues lives in the
 * thread (OK-only boxes), otherwise answered by the installed recorder, otherwise written to the
 * error stream when no Qt application exists, otherwise shown as a QMessageBox. The MB_ flags are
 * mapped onto Qt's icon, buttons, default button and escape button, and the Qt button pressed is
 * mapped back to an ID answer. The recorder pointer is shared by all threads, while the held boxes
 * and their depth are kept per thread.
 */
#include "platform/MessageBox.h"

#include "platform/FenetreQt.h"
#include "platform/QtPont.h"
#include "platform/Ressources.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace plateforme {

namespace {

// Set by DefinirEnregistreurBoites; while it is null, boxes go to the window system or the error
// stream.
EnregistreurBoites* g_enregistreur = nullptr;

// The answer of the button that cancels the box: what closing it gives.
int ReponseAnnulation(UINT type) {
  // Only the button kind is read, so icon and default-button bits do not matter:
  // MB_YESNO|MB_ICONQUESTION gives IDNO. MB_OK and any kind not listed give IDOK.
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

}  // namespace

// Has external linkage, so other platform code can parent its windows the same way a message box
// is parented.
QWidget* ProprietaireBoite() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  // No window has the focus (a bare X server, a start not finished): the
  // innermost modal window, else the main window.
  return ParentPourFenetre(nullptr);
}

namespace {

int MontrerBoiteQt(const char* texte, const char* titre, UINT type) {
  // Owned by the window the user sees, and above it, even where no window
  // manager keeps owned windows on top.
  QMessageBox boite(ProprietaireBoite());
  // The zero-delay timer only fires once exec() runs the event loop, so the raise happens after
  // the box is shown. With the box as the context object, Qt drops the call if the box is gone
  // first.
  QTimer::singleShot(0, &boite, [&boite] { boite.raise(); });
  boite.setWindowTitle(VersQString(titre));
  boite.setText(VersQString(texte));
  // The icon bits are compared as a whole, so a value outside the four known icons, such as 0x50,
  // gives a box with no icon.
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: boite.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: boite.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: boite.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: boite.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // Each Qt button is paired with the answer it stands for. The order in the vector is the order
  // MB_DEFBUTTONn counts in.
  struct Bouton {
    QMessageBox::StandardButton qt;
    int reponse;
  };
  std::vector<Bouton> boutons;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: boutons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      boutons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      boutons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: boutons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: boutons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: boutons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons ensemble;
  for (const Bouton& b : boutons) ensemble |= b.qt;
  boite.setStandardButtons(ensemble);
  // MB_DEFBUTTON2 is 0x100, which shifts to index 1: in a Yes/No box that makes No the default.
  // MB_DEFBUTTON3 on a Yes/No box gives index 2, which is out of range, so Qt keeps its own
  // choice.
  std::size_t defaut = (type & MB_DEFMASK) >> 8;
  if (defaut < boutons.size()) boite.setDefaultButton(boutons[defaut].qt);
  // The cancelling button also answers Esc and the close button. For an OK-only box that button is
  // OK itself.
  int annulation = ReponseAnnulation(type);
  for (const Bouton& b : boutons)
    if (b.reponse == annulation) boite.setEscapeButton(b.qt);
  boite.exec();
  // If the pressed button matches none of the listed ones, the box gets the answer its cancelling
  // button would give.
  QAbstractButton* clique = boite.clickedButton();
  for (const Bouton& b : boutons)
    if (clique == boite.button(b.qt)) return b.reponse;
  return annulation;
}

}  // namespace

// A type that already carries an icon is returned unchanged. MB_YESNO (4) becomes 0x24,
// MB_OKCANCEL becomes 0x31, and Abort/Retry/Ignore or Retry/Cancel boxes keep no icon.
UINT AjouterIconeImplicite(UINT type) {
  if (type & MB_ICONMASK) return type;
  switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return type | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL: return type | MB_ICONQUESTION;
    default: return type;
  }
}

// Null text or caption is recorded as empty. pendant runs before any answer is taken. Scripted
// answers are used first in, first out. An unscripted box is recorded before surImprevue is
// called, so that callback already finds it in Boites().
int EnregistreurBoites::Montrer(const char* texte, const char* titre, UINT type) {
  BoiteMontree boite;
  boite.texte = texte ? texte : "";
  boite.titre = titre ? titre : "";
  boite.type = type;
  if (pendant) pendant(boite);
  if (m_reponses.empty()) {
    boite.reponse = ReponseAnnulation(type);
    m_boites.push_back(boite);
    if (surImprevue) surImprevue(boite);
  } else {
    boite.reponse = m_reponses.front();
    m_reponses.pop_front();
    m_boites.push_back(boite);
  }
  return boite.reponse;
}

void DefinirEnregistreurBoites(EnregistreurBoites* enregistreur) { g_enregistreur = enregistreur; }

EnregistreurBoites* EnregistreurBoitesActif() { return g_enregistreur; }

namespace {

// Holds copies of the strings, because the caller's pointers are not kept beyond its call.
struct BoiteRetenue {
  std::string texte, titre;
  UINT type;
};
// Each thread has its own depth and its own list, so held boxes are shown on the thread that held
// them.
thread_local int ProfondeurRetenue = 0;
thread_local std::vector<BoiteRetenue> Retenues;

// Swapping empties Retenues before any box is shown, so the loop walks a list that nothing else
// changes. Restoring the depth afterwards lets an enclosing BoitesRetenues keep holding the boxes
// that come later.
void MontrerRetenues() {
  std::vector<BoiteRetenue> boites;
  boites.swap(Retenues);
  // Shown now, not held again.
  const int profondeur = ProfondeurRetenue;
  ProfondeurRetenue = 0;
  for (const BoiteRetenue& b : boites) AfficherBoiteMessage(b.texte.c_str(), b.titre.c_str(), b.type);
  ProfondeurRetenue = profondeur;
}

}  // namespace

// Scopes nest: each constructor raises the depth, and only the destructor that brings it back to
// zero shows the held boxes.
BoitesRetenues::BoitesRetenues() { ++ProfondeurRetenue; }

BoitesRetenues::~BoitesRetenues() {
  if (--ProfondeurRetenue == 0) MontrerRetenues();
}

// For example, inside a BoitesRetenues two MB_OK boxes each return IDOK at once; a later MB_YESNO
// box first shows both of them, then itself. Held boxes reach the recorder only when they are
// shown, so they take scripted answers in that order.
int AfficherBoiteMessage(const char* texte, const char* titre, UINT type) {
  if (ProfondeurRetenue > 0) {
    if ((type & MB_TYPEMASK) == MB_OK) {
      Retenues.push_back({texte ? texte : "", titre ? titre : "", type});
      return IDOK;
    }
    MontrerRetenues();
  }
  if (g_enregistreur) return g_enregistreur->Montrer(texte, titre, type);
  // With no application object, the caption and text are converted from CP1252 to UTF-8 for the
  // error stream, and the answer is the one of the cancelling button.
  if (!QApplication::instance()) {
    // No window system yet (or any more): say it on the error stream.
    std::fprintf(stderr, "%s: %s\n", Cp1252VersUtf8(titre ? titre : "").c_str(),
                 Cp1252VersUtf8(texte ? texte : "").c_str());
    return ReponseAnnulation(type);
  }
  return MontrerBoiteQt(texte, titre, type);
}

}  // namespace plateforme

// The help id is ignored. A missing caption string gives an empty caption. The implicit icon is
// added here, not in AfficherBoiteMessage.
int AfxMessageBox(const char* texte, UINT type, UINT) {
  const char* titre = plateforme::ChaineRessource(AFX_IDS_APP_TITLE);
  return plateforme::AfficherBoiteMessage(texte, titre ? titre : "", plateforme::AjouterIconeImplicite(type));
}

// A missing string shows an empty text.
int AfxMessageBox(UINT idTexte, UINT type, UINT) {
  const char* texte = plateforme::ChaineRessource(idTexte);
  return AfxMessageBox(texte ? texte : "", type, 0);
}

// The kind of beep is ignored. The recorder only counts beeps, and with no Qt application nothing
// happens; the result is always TRUE.
BOOL MessageBeep(UINT) {
  if (plateforme::EnregistreurBoitesActif()) {
    plateforme::EnregistreurBoitesActif()->Biper();
  } else if (QApplication::instance()) {
    QApplication::beep();
  }
  return TRUE;
}
