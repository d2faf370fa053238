// How the size of point symbols follows a numeric attribute (" Drawing by
// quantitative attribute (symbol size or color)"): the values drawn and the
// rule from a value to a size (surface proportional to the value, size
// proportional to the value, or the value as a ground width). A sample of
// three symbols; Apply previews the layer on the map. The symbol page
// writes the results back on IDOK.
#pragma once

#include "platform/Dialog.h"

class RepresentationSymbole;
class SessionBase;

class CDialogPalnumSymbole : public CDialog {
 public:
  enum Echelle { kSurface = 0, kTaille = 1, kLargeur = 2 };

  CDialogPalnumSymbole(RepresentationSymbole* representation, int relation, int attribut, CWnd* parent = nullptr);

  // Whether the settings can be drawn (the sample and Apply), and the size
  // of a value in hundredths of a millimetre under them.
  bool Valides() const;
  double TailleValeur(double v) const;

  double ValeurTailleMinimum = 0.0;
  double ValeurTailleMaximum = 1.0;
  double ValeurReference = 1.0;
  double TailleMaximum = 4.0;  // millimetres
  double TailleMinimum = 1.0;
  double TailleReference = 4.0;
  int EchelleTaille = kSurface;
  RepresentationSymbole* Representation;
  SessionBase* Base;
  int Relation;
  int Attribut;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPaint() override;
  afx_msg void OnAuto();
  afx_msg void OnAppliquer();
  afx_msg void OnChangement();
  afx_msg void OnEchelle();
  DECLARE_MESSAGE_MAP()

 private:
  void Activer();
  bool m_refus = false;  // Apply refused: its two lines replace the sample
};
