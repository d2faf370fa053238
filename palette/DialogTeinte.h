// The palette windows of a true-colour display: any colour, chosen on the
// level-bar panel (red, green and blue bars, cyan, magenta and yellow steps)
// or by a click on an entry of the display palette. A right click on a
// thematic or imagery entry edits that entry; the Palette button opens a
// popup menu of palette commands (range, editors, standard palettes).
// CDialogTeinteTrame adds the 100 fill patterns.
//
//   CDialogTeinte teinte(couleur, parent);
//   if (teinte.DoModal() == IDOK) use teinte.Couleur
//   CDialogTeinteTrame teinte(couleur, trame, parent);
//   if (teinte.DoModal() == IDOK) use teinte.Couleur, teinte.Trame
#pragma once

#include "platform/Dialog.h"
#include "platform/Menu.h"

// Loads the standard palette a Palette-menu command names (OZV, cube, GIF,
// NTSC, grey, pseudo-colours, telecolour, compocolour) into the display
// palette; false for any other command.
bool ChargerPaletteDeCommande(UINT commande);

class CDialogTeinte : public CDialog {
 public:
  // A palette-index colour stands for its entry's colour.
  CDialogTeinte(COLORREF couleur, CWnd* parent = nullptr);
  ~CDialogTeinte() override;

  COLORREF Couleur = 0;  // red, green and blue bytes
  CMenu Menu;            // popup of the Palette button (resource 303)

  // The entry under a click in the grid, or -1; fixed entries only when asked.
  static int EntreeSousClic(int x, int y, bool fixes);

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnLButtonDblClk(UINT drapeaux, CPoint point) override;
  void OnRButtonDown(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;

  afx_msg void OnPalette();
  afx_msg void OnThematique();
  afx_msg void OnImagerie();
  afx_msg void OnModifier();
  afx_msg void OnBenday();
  afx_msg void OnContraste();
  afx_msg void OnDegrade();
  afx_msg void OnChargerPalette(UINT id);

  DECLARE_MESSAGE_MAP()

 protected:
  CDialogTeinte(UINT modele, COLORREF couleur, int largeur, CWnd* parent);
  // What the pattern window adds or does otherwise.
  virtual void TracerApercu(CDC* dc);
  virtual void TracerTrames(CDC*) {}
  virtual bool CliquerTrame(CPoint) { return false; }
  // Repaint after a click on the grid, the bars or the patterns.
  virtual void RepeindreApresClic() { Invalidate(); }

 private:
  void ApresEditeur(INT_PTR resultat);
  int m_largeur;
};

class CDialogTeinteTrame : public CDialogTeinte {
 public:
  CDialogTeinteTrame(COLORREF couleur, int trame, CWnd* parent = nullptr);

  int Trame = 1;

  // The pattern under a click in the pattern columns, or 0.
  static int TrameSousClic(int x, int y);

 protected:
  void TracerApercu(CDC* dc) override;
  void TracerTrames(CDC* dc) override;
  bool CliquerTrame(CPoint point) override;
  void RepeindreApresClic() override;
};
