// The two dialogs of the line page's numeric settings: how the width of a
// line follows a numeric attribute (" Lines width settings"), and the
// contour lines drawn from a numeric attribute (" Contour lines
// properties"). Both read a line record; the line page writes their results
// back on IDOK.
#pragma once

#include "platform/Dialog.h"
#include "platform/ObjetsGdi.h"

class RepresentationLigne;
class SessionBase;

class CDialogPalnumLigne : public CDialog {
 public:
  CDialogPalnumLigne(RepresentationLigne* representation, int relation, int attribut, CWnd* parent = nullptr);

  // The three widths of the sample (hundredths of a millimetre): minimum,
  // middle of the values, maximum. Only the minimum (count 1) when the
  // values span nothing or the stretch gives no finite number.
  static int LargeursApercu(double valeurMinimum, double valeurMaximum, double epaisseurMinimum,
                            double epaisseurMaximum, int etirement, double largeurs[3]);

  double ValeurMinimum = 0.0;
  double ValeurMaximum = 1.0;
  double EpaisseurMaximum = 0.05;  // millimetres
  double EpaisseurMinimum = 0.05;
  int EtirementEpaisseur = 0;      // 0 linear, 1 logarithmic, 2 square root
  RepresentationLigne* Representation;
  SessionBase* Base;
  int Relation;
  int Attribut;

  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPaint() override;
  afx_msg void OnAuto();
  afx_msg void OnAppliquer();
  afx_msg void OnChangement();
  DECLARE_MESSAGE_MAP()

 private:
  bool Coherent();
};

class CDialogPalnumCourbe : public CDialog {
 public:
  explicit CDialogPalnumCourbe(RepresentationLigne* representation, CWnd* parent = nullptr);

  int CourbesMaitresses = 0;
  int ValeursMaitresses = 0;
  int CourbesSecondaires = 0;
  int ValeursSecondaires = 0;
  double EpaisseurMaitresse = 0.0;  // millimetres
  double EpaisseurSecondaire = 0.0;
  double EquidistanceMaitresse = 0.0;
  double EquidistanceSecondaire = 0.0;
  RepresentationLigne* Representation;
  COLORREF CouleurMaitresse = 0;
  COLORREF CouleurValeursMaitresses = 0;
  COLORREF CouleurSecondaire = 0;
  COLORREF CouleurValeursSecondaires = 0;
  int TaillePoliceMaitresse = 60;  // tenths of a point
  int TaillePoliceSecondaire = 60;
  LOGFONT PoliceMaitresse{};
  LOGFONT PoliceSecondaire{};

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPaint() override;
  afx_msg void OnCouleur(UINT id);
  afx_msg void OnPoliceMaitresse();
  afx_msg void OnPoliceSecondaire();
  DECLARE_MESSAGE_MAP()
};
