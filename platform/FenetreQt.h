// Inside of the window classes: the Qt widget behind each CWnd and what the
// platform keeps about it. Included by platform/ sources only (the frame's
// platform classes build on it too).
#pragma once

#include "platform/ModeleDialogue.h"
#include "platform/QtPont.h"
#include "platform/Wnd.h"

#include <QDialog>
#include <QImage>
#include <QRegion>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

#include <memory>
#include <vector>

class CDialog;

namespace plateforme {

enum class GenreFenetre { Generique, Dialogue, Page, Feuille, Controle };

// One per platform window; a child QObject of its widget, so it goes with it.
struct EtatFenetre : public QObject {
  explicit EtatFenetre(QWidget* w, GenreFenetre g);
  ~EtatFenetre() override;

  QWidget* widget;
  GenreFenetre genreFenetre;
  GenreControle genre = CTRL_ZONE;  // for controls
  CWnd* permanent = nullptr;        // the object attached to the window
  std::unique_ptr<CWnd> objetDefaut;  // object made for a control nobody attached
  int id = 0;
  DWORD style = 0;
  // Dialog, page or frame: its controls in template order.
  std::vector<QWidget*> controles;
  // Client surface of windows the program paints.
  QImage surface;
  bool peutPeindre = false;
  bool enPeinture = false;
  // The view's surface is the part of the window system's buffer that shows
  // it, so its pixels are not held twice; an image of its own stands in
  // while there is no such buffer (hidden, another pixel format).
  bool surfaceAffichee = false;
  bool dansTampon = false;
  // Part of the surface the program must paint again (an invalidation, a new
  // size, a show). Drawing outside a paint only needs the surface shown, as
  // on a screen, so it never makes the program paint the whole view again.
  QRegion aRepeindre;
  // Up-down control: range, position, buddy window.
  int minimum = 0, maximum = 100, position = 0;
  QWidget* copain = nullptr;
  // Default push button id of a dialog.
  int idDefaut = IDOK;
  // Most characters the user may type in an edit (0: no limit). Text set
  // by code is not limited, as in Windows.
  int limite = 0;
  // Being destroyed: sends no more notifications.
  bool mort = false;

  void AjusterSurface();
  // Points the surface at the window system's buffer when the window uses
  // it and the buffer moved (a paint is then due), else as AjusterSurface.
  void ActualiserSurface();
  // Asks for a paint of r (the whole client when null).
  void Invalider(const QRect* r = nullptr);
};

EtatFenetre* Etat(const QWidget* w);
inline EtatFenetre* Etat(HWND h) { return Etat(reinterpret_cast<QWidget*>(h)); }
inline QWidget* Widget(HWND h) { return reinterpret_cast<QWidget*>(h); }
inline HWND Handle(QWidget* w) { return reinterpret_cast<HWND>(w); }
// The object attached to a widget (the permanent one, else the default one).
CWnd* Objet(QWidget* w);

// Attaches an object to a widget: sets m_hWnd, makes it permanent.
void Attacher(CWnd* objet, QWidget* w);
void Detacher(CWnd* objet);

// Cuts an edit's text to its limit after the user typed.
void AppliquerLimite(QWidget* controle, QLineEdit* edition);

// Marks a window and everything inside it as being destroyed.
void MarquerMort(QWidget* w);

// The widget classes that dispatch their events to the attached CWnd.
class WidgetFenetre : public QWidget {
 public:
  explicit WidgetFenetre(QWidget* parent);
 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

class WidgetDialogue : public QDialog {
 public:
  explicit WidgetDialogue(QWidget* parent);
 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  void accept() override;
};

// Events common to the program's windows (mouse, keys, size, paint): calls
// the CWnd's virtual handlers; true when handled.
bool TraiterEvenement(QWidget* w, QEvent* e);
void PeindreSurface(QWidget* w);

// Key and mouse messages walk from the target up to its top-level window,
// calling PreTranslateMessage of each attached object; true when one took it.
bool PreTraduire(QWidget* cible, MSG& msg);
void InstallerFiltre();

// Virtual key from a Qt key, and back.
UINT CleVirtuelle(int cleQt);

// Sends a control notification to the control's parent window (WM_COMMAND).
void NotifierCommande(QWidget* controle, UINT code);
// Sends a common-control notification (WM_NOTIFY); the NMHDR's fields
// hwndFrom, idFrom and code are filled here.
LRESULT NotifierNm(QWidget* controle, NMHDR* nm, UINT code);

// One control of a template, made in a dialog or page (added to its controls).
QWidget* CreerControle(QWidget* fenetre, const ControleModele& c);
QWidget* CreerListeVue(QWidget* fenetre, DWORD style);
QWidget* CreerArbre(QWidget* fenetre, DWORD style);

// Image behind an HBITMAP or HICON handle: the handle of a bitmap is the
// image of its pixels (CBitmap's m_hObject, or the CBitmap itself through
// its conversion to HBITMAP).
QImage* ImageDeHandle(const void* h);

// Builds the controls of a template into a window (dialog or page) and lays
// them out; the controls end as direct children at fixed positions. Each
// control keeps, in the property kProprieteRangModele, the index of its line
// in the template.
void ConstruireModele(QWidget* fenetre, const ModeleDialogue& modele);
inline constexpr const char* kProprieteRangModele = "vt_rang_modele";

// The text of a window (CP1252), for every kind of control.
std::string TexteFenetre(QWidget* w);
void DefinirTexteFenetre(QWidget* w, const char* texte);

// The window whose id is given among a window's controls, or nullptr.
QWidget* Controle(QWidget* fenetre, int id);

// The dialog or page that holds a control (its logical parent).
QWidget* ParentLogique(QWidget* controle);

// Dialog plumbing shared by dialogs, sheets and the test driver.
QWidget* ParentPourFenetre(CWnd* parent);
// The owner of a message box: the active window, else as ParentPourFenetre.
QWidget* ProprietaireBoite();
void EntrerModal(QWidget* w);
void SortirModal(QWidget* w);
// Whether a modal window other than w's own is open: the user cannot reach
// w's window (its menus, toolbar buttons and keys) until that one ends.
bool FenetreBloquee(QWidget* w);
void DonnerFocusInitial(QWidget* fenetre);
void ToucheDialogue(QWidget* dialogue, UINT touche);

// Case folding and the sort order of the Windows list controls.
unsigned char MinusculeCp(unsigned char c);
bool CommencePar(const std::string& texte, const std::string& prefixe);  // case-insensitive
bool EgalSansCasse(const std::string& a, const std::string& b);
int ComparerTri(const std::string& a, const std::string& b);

}  // namespace plateforme
