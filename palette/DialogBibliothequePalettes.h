// What the two dialogs of the colour palette library share: the directory
// of the library, the list of its live palettes in file order, and the
// preview of the palette chosen in the list in a range of the display
// palette (the working range to load, the other range to save).
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"

#include <string>

namespace bibliotheque {
struct Contenu;
}

class CDialogBibliothequePalettes : public CDialog {
 public:
  char Repertoire[260] = {};
  CListBox Liste;

  void DoDataExchange(CDataExchange* pDX) override;
  // The path of the library file.
  std::string Chemin() const;

 protected:
  CDialogBibliothequePalettes(UINT modele, const char* repertoire, CWnd* parent);

  // The entries that show a stored palette: the first and their number.
  virtual void PlageApercu(int& premiere, int& nombre) const = 0;

  // Opening: the live names listed, the first one shown (the library made
  // when missing, and "bleu" shown); an error message when it cannot be made.
  void OuvrirBibliotheque();
  // The first live palette of the file shown and chosen in the list.
  void MontrerPremiere();
  void MontrerPremiere(const bibliotheque::Contenu& contenu);
  // The list's choice: every live palette of that name shown in turn.
  void MontrerChoix();
  // Swatches of entries premiere to premiere + nombre - 1, parLigne a row,
  // of cote pixels on a pas pitch from (x, y).
  static void TracerCases(CDC* dc, int premiere, int nombre, int x, int y, int cote, int pas, int parLigne);
  // The preview swatches at the place both dialogs give them.
  void TracerApercu(CDC* dc) const;
  // The text of the list's choice, empty when none.
  CString TexteChoisi() const;
  // After a preview: the platform palette, and the window where the display
  // has no palette to animate.
  void ApresApercu();
};
