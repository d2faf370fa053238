// Driving windows without a person and without an event loop (tests).
// A Pilote acts on an open dialog, page or property sheet as the user
// would: types into fields, clicks buttons, chooses items, presses keys;
// the notifications and handlers run as they do on screen.
// Modal dialogs, sheets and file dialogs reached from code under test are
// answered by a ScriptModal: one scripted answer per expected window, in
// order; an unexpected window is reported and cancelled.
#pragma once

#include "platform/Wnd.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CDialog;
class CPropertySheet;
class CFileDialog;
class QImage;
class QWidget;
struct LOGFONT;

namespace plateforme {

class Pilote {
 public:
  // Opens a dialog modeless-like from its template (OnInitDialog runs),
  // without showing it on a screen. Closes it at destruction if still open.
  static Pilote Ouvrir(CDialog& dialogue, CWnd* parent = nullptr);
  // Opens a property sheet (pages created as they become active).
  static Pilote Ouvrir(CPropertySheet& feuille, CWnd* parent = nullptr);
  // Acts on a window that is already open (a modal one given to a script).
  // A Pilote must not outlive the object of its window.
  explicit Pilote(CWnd& fenetre);
  Pilote(Pilote&& autre) noexcept;
  ~Pilote();
  Pilote(const Pilote&) = delete;
  Pilote& operator=(const Pilote&) = delete;

  CWnd& Fenetre() const { return *m_fenetre; }

  // Controls, by id, of the window (for a sheet, of its active page).
  bool Existe(int id) const;
  std::string Texte(int id) const;           // window text, CP1252
  bool Visible(int id) const;
  bool Actif(int id) const;
  int Coche(int id) const;                   // BST_ state of a button
  int Selection(int id) const;               // current index of a combo or list box, -1 none
  std::vector<std::string> Elements(int id) const;  // items of a combo, list box or list control
  int Focus() const;                         // id of the control that has the focus, 0 none

  // User actions; each returns false when the control is missing, hidden
  // or disabled (the user could not do it).
  bool Taper(int id, const char* texte);     // replaces the text of an edit or of a combo's edit part
  bool Cliquer(int id);                      // push, check or radio button
  bool Choisir(int id, int index);           // combo, list box (single selection), list control row
  bool ChoisirTexte(int id, const char* texte);  // item whose text equals texte (no case)
  bool ChoisirPlusieurs(int id, const std::vector<int>& indices);  // multiple-selection list box
  bool DoubleCliquer(int id);                // list box item, list control row or tree item chosen
  bool ChoisirNoeud(int id, const std::vector<std::string>& chemin);  // tree item by texts from the root
  bool Notifier(int id, UINT code);          // a WM_COMMAND notification as the control would send
  bool NotifierNm(int id, UINT code);        // a WM_NOTIFY notification with a bare NMHDR
  bool QuitterChamp(int id);                 // the focus leaves the field (EN_KILLFOCUS)
  // A key pressed in a control (0: in the window itself): PreTranslateMessage
  // first, then the dialog's Enter and Esc, else the control.
  bool Touche(int id, UINT touche, bool alt = false);
  // Mouse on the window's client area.
  void Souris(UINT message, int x, int y, UINT drapeaux = 0);
  // A wheel turn over the client point: delta > 0 away from the user (one
  // notch is 120).
  void Molette(int delta, int x, int y, UINT drapeaux = 0);
  bool Fermer();                             // the close box of the window

  // Property sheets: the active page, tab switch (refused when the page
  // refuses to be left), the sheet's buttons.
  int PageActive() const;
  bool ChoisirOnglet(int page);
  bool Ok() { return Bouton(IDOK); }
  bool Annuler() { return Bouton(IDCANCEL); }
  bool Appliquer();
  bool Suivant();
  bool Precedent();
  bool Terminer();
  bool BoutonActif(int idBouton) const;      // IDOK, IDCANCEL, ID_APPLY_NOW, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH

  // Whether the dialog or sheet has ended, and with which result.
  bool Termine() const;
  INT_PTR Resultat() const;

  // The window as shown, painted now (for a sheet, with its active page).
  QImage Image() const;
  bool EnregistrerPng(const std::string& chemin) const;

 private:
  Pilote() = default;
  bool Bouton(int id);
  CWnd* Cible() const;  // window whose controls the ids name
  QWidget* Controle(int id, bool actionUtilisateur) const;

  CWnd* m_fenetre = nullptr;
  bool m_proprietaire = false;
};

// What a file dialog asked and what it was answered (see ScriptModal).
struct DialogueFichierMontre {
  bool ouvrir = true;
  std::string titre, filtre, extension, nomInitial, repertoireInitial;
  std::string repertoireDepart;  // the folder the dialog starts in
  DWORD drapeaux = 0;
};

class PiloteModal {
 public:
  virtual ~PiloteModal() = default;
  // A modal dialog whose window exists (OnInitDialog ran): answer it and
  // return its result.
  virtual INT_PTR Dialogue(CDialog& dialogue) = 0;
  virtual INT_PTR Feuille(CPropertySheet& feuille) = 0;
  // A file dialog: the chosen paths, full (none:
  // cancelled; several only where the dialog allows several). Or no path and
  // `nomsTapes` the text typed in the dialog's name box: the dialog itself is
  // then shown, given that text and its Open button pressed, and takes what
  // it names as a user's typing.
  virtual std::vector<std::string> Fichier(const DialogueFichierMontre& dialogue, std::string& nomsTapes) = 0;
  virtual std::string Repertoire(const char* titre) = 0;
  // The font dialog, opened on a font, its size (tenths of a point) and
  // colour: true when a font was chosen (the three then hold it).
  virtual bool Police(LOGFONT& police, int& dixiemesPoint, COLORREF& couleur);
};

// Answers modal windows with scripted answers, in order.
class ScriptModal : public PiloteModal {
 public:
  // A dialog of the given template (0: any) answered by the script, which
  // should end it (Cliquer(IDOK), Cliquer(IDCANCEL)...).
  void Repondre(UINT modele, std::function<void(Pilote&)> script);
  // A property sheet.
  void RepondreFeuille(std::function<void(Pilote&)> script);
  // A file dialog: the path chosen, or cancelled.
  void RepondreFichier(const std::string& chemin);
  // A file dialog with multiple selection: the paths chosen together, in
  // order (a dialog that takes one file is reported and cancelled).
  void RepondreFichiers(const std::vector<std::string>& chemins);
  void AnnulerFichier();
  // A file dialog answered by typing in its name box (one name, or several
  // each between double quotes, as the dialog itself writes them) and Open.
  void RepondreNomsTapes(const std::string& texte);
  // The folder chooser: a folder, or cancelled.
  void RepondreRepertoire(const std::string& chemin);
  void AnnulerRepertoire();
  // The font dialog: the script changes the font shown (face, weight,
  // effects) and its size in tenths of a point, or it is cancelled.
  void RepondrePolice(std::function<void(LOGFONT& police, int& dixiemesPoint)> choix);
  void AnnulerPolice();

  std::size_t ReponsesRestantes() const { return m_reponses.size(); }
  // Templates of the dialogs answered (0 for sheets), in order.
  const std::vector<UINT>& Montres() const { return m_montres; }
  const std::vector<DialogueFichierMontre>& Fichiers() const { return m_fichiers; }
  // The sizes (tenths of a point) the font dialogs opened with, in order.
  const std::vector<int>& PolicesMontrees() const { return m_polices; }
  void Effacer();
  // Called on a window no answer was scripted for, and on a dialog its
  // script left open.
  std::function<void(const std::string&)> surImprevue;

  INT_PTR Dialogue(CDialog& dialogue) override;
  INT_PTR Feuille(CPropertySheet& feuille) override;
  std::vector<std::string> Fichier(const DialogueFichierMontre& dialogue, std::string& nomsTapes) override;
  std::string Repertoire(const char* titre) override;
  bool Police(LOGFONT& police, int& dixiemesPoint, COLORREF& couleur) override;

 private:
  enum class Genre { Dialogue, Feuille, Fichier, Repertoire, Police };
  struct Reponse {
    Genre genre;
    UINT modele = 0;
    std::function<void(Pilote&)> script;
    std::vector<std::string> chemins;  // a file dialog's choice, a folder
    bool annuler = false;
    std::function<void(LOGFONT&, int&)> police;
    std::string nomsTapes;  // or the names typed in a file dialog
  };
  bool Prendre(Genre genre, const std::string& quoi, Reponse& r);
  void Signaler(const std::string& message) {
    if (surImprevue) surImprevue(message);
  }
  std::deque<Reponse> m_reponses;
  std::vector<UINT> m_montres;
  std::vector<DialogueFichierMontre> m_fichiers;
  std::vector<int> m_polices;
};

void DefinirPiloteModal(PiloteModal* pilote);
PiloteModal* PiloteModalActif();

}  // namespace plateforme
