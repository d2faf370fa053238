// The line-style chooser: colour, width in millimetres, dash pattern, the
// marks at the start, the end and the middle of the line, and the
// program-wide size of those marks (the arrow width and base of the display
// environment). The style code packs pattern + 100 x start mark + 1000 x end
// mark + 10000 x middle mark.
//
//   CDialogTraitChoisir trait(couleur, epaisseur, code, parent);  // width in 1/100 mm
//   if (trait.DoModal() == IDOK) use trait.Couleur, trait.Epaisseur (1/100 mm), trait.CodeStyle
#pragma once

#include "platform/Dialog.h"
#include "platform/ObjetsGdi.h"

class CDialogTraitChoisir : public CDialog {
 public:
  CDialogTraitChoisir(COLORREF couleur, double epaisseur, int codeStyle, CWnd* parent = nullptr);

  COLORREF Couleur = 0;
  double Epaisseur = 0;  // millimetres while the dialog runs, 1/100 mm after OK
  int Motif = 0;         // 0 solid, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot
  int MarqueDebut = 0;   // marks: 0 none, 1 open arrowhead, 2 barbed arrowhead,
  int MarqueFin = 0;     // 3 filled triangle, 4 diamond
  int MarqueMilieu = 0;
  int CodeStyle = 0;
  double LargeurFleche = 0;  // mark width and base, millimetres
  double BaseFleche = 0;
  CBitmap Images[20];        // pictures of the radio buttons

  static int CoderStyle(int motif, int debut, int fin, int milieu);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnPaint() override;
  afx_msg void OnCouleur();
  afx_msg void OnMarque(UINT id);

  DECLARE_MESSAGE_MAP()
};
