// Edits the colours of the display palette's working range one entry after
// the other, live: the user picks an entry in a grid of the range (four
// columns of 32) and moves its levels on the level-bar panel; the palette is
// animated at every step. OK keeps the edits (the scratch entries borrowed
// from the other range are given back); Cancel returns the whole palette to
// what it was when the dialog opened.
//
// Modal from the palette windows and the legend editors:
//   PaletteEcran.CouleurCourante = PaletteEcran.PremiereEntree;
//   CDialogCouleurCreer(parent).DoModal();
// Modeless as the main frame's member (Display > Palette > Modify):
//   DialogueCouleurCreer.AfficherFenetre(frame); DialogueCouleurCreer.Modal = 0;
#pragma once

#include "platform/Dialog.h"

class CDialogCouleurCreer : public CDialog {
 public:
  explicit CDialogCouleurCreer(CWnd* parent = nullptr);

  // 1 while run modally; the frame sets 0 once it shows its member.
  int Modal = 1;

  // Creates the window on the first call, then takes the palette's backup,
  // starts on the current entry and shows the window.
  virtual void AfficherFenetre(CWnd* parent);

  // The view's pick while the window is open: the first entry of the
  // working range with that colour (flag byte ignored) becomes the edited
  // entry and the preview, bars and number are repainted; false when the
  // range has no such entry.
  bool ChoisirCouleur(COLORREF couleur);

  // The base of the scratch bars: in the range that is not the working range
  // (130-225 thematic, 0-95 imagery).
  static int BaseBarres();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;

  DECLARE_MESSAGE_MAP()

 private:
  void Placer();
  void PreparerEdition();
  void RemplirBarres();
  void Terminer(int resultat);
};
