// Assign values by interval: in a lines document of values, the user draws a
// segment across contour lines (tool mode 17, menus disabled) and Modify
// gives the crossed lines successive values, ascending or descending by the
// interval from the segment's first point.
#pragma once

#include "editing/PaletteSaisie.h"

class CDialogModifierParIntersection : public CPaletteSaisie {
 public:
  // Direction of the values along the segment.
  enum Sens { Croissant = 0, Decroissant = 1 };
  static constexpr double IntervalleParDefaut = 40.0;

  CDialogModifierParIntersection();

  // Shows the palette with Modify disabled and no segment.
  int Creer(CWnd* proprietaire) override;
  // The segment the view drew (document coordinates): Modify is enabled.
  void DefinirSegment(double x1, double y1, double x2, double y2);
  // Modify: numbers the lines the segment crosses; one Modify per segment.
  void Modifier();
  // Exit: hides the palette, ends the tool and enables the menus again.
  void Quitter();

  double Intervalle = IntervalleParDefaut;
  double ValeurDepart = 0.0;
  int Direction = Croissant;
  int DepartPremiereLigne = 0;
  double Segment[4] = {0.0, 0.0, 0.0, 0.0};

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnOK() override { Quitter(); }
  void OnCancel() override { Quitter(); }
  void ActiverValeurDepart();
  DECLARE_MESSAGE_MAP()
};
