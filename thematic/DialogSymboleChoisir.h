// The symbol chooser (" Symbol"): one of the 26 shapes, the outline colour
// and width, transparent or filled with a colour, and the size. Widths and
// sizes are shown in millimetres and handed in and out in hundredths of a
// millimetre.
//
//   CDialogSymboleChoisir choix(1, forme, remplissage, contour, type, epaisseur, taille, this);
//   if (choix.DoModal() == IDOK) read Forme, CouleurRemplissage, CouleurContour,
//     TypeRemplissage, EpaisseurContourCentiemes, TailleCentiemes
#pragma once

#include "platform/Couleur.h"
#include "platform/Dialog.h"

class CDialogSymboleChoisir : public CDialog {
 public:
  static constexpr int kFormes = 26;
  static constexpr double kEpaisseurMax = 10.0;  // millimetres
  static constexpr double kTailleMax = 400.0;

  CDialogSymboleChoisir(int mode, int forme, COLORREF remplissage, COLORREF contour, int typeRemplissage,
                        double epaisseurContour, double taille, CWnd* parent = nullptr);
  ~CDialogSymboleChoisir() override;

  // The icon of shape n. The icons are the shared symbol drawer's figures
  // (written by tools/icones_symboles), so that each button shows what a
  // map draws at its number: shape n drawn with half-size kDemiTailleIcone,
  // outlined in kContourIcone and filled with kRemplissageIcone, centred on
  // a transparent square of kCoteIcone pixels.
  static int IconeForme(int forme);
  static constexpr int kCoteIcone = 20;
  static constexpr int kDemiTailleIcone = 8;
  static constexpr COLORREF kContourIcone = RGB(0, 0, 0);
  static constexpr COLORREF kRemplissageIcone = RGB(255, 255, 255);

  int Mode;
  int Remplissage = 1;  // radio: 0 transparent, 1 filled
  double EpaisseurContour = 0.25;
  double Taille = 2.0;
  int Forme = 2;
  HICON Icones[30] = {};
  COLORREF CouleurRemplissage = 0;
  COLORREF CouleurContour = 0;
  int TypeRemplissage = 1;  // 0 transparent; above 0 filled (a style kept until a fill radio)
  double EpaisseurContourCentiemes = 25.0;
  double TailleCentiemes = 200.0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnPaint() override;
  afx_msg void OnForme(UINT id);
  afx_msg void OnRemplissage(UINT id);
  afx_msg void OnCouleurContour();
  afx_msg void OnCouleurRemplissage();
  afx_msg void OnTailles();

  DECLARE_MESSAGE_MAP()

 private:
  void CalculerCentiemes();
  bool ChoisirCouleur(COLORREF& couleur);
};
