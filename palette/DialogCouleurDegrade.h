// Fills runs of the working range with linear ramps between two colours,
// run after run: the user sets the start and end colours on level bars,
// picks the first and last entry of the run on a strip of the range, and
// Apply keeps the run and starts the next one where it ended.
#pragma once

#include "platform/Dialog.h"

class CDialogCouleurDegrade : public CDialog {
 public:
  // First and last entry whose colours start the ramp; -1 for the first and
  // last entries of the working range.
  CDialogCouleurDegrade(int premier, int dernier, CWnd* parent = nullptr);

  // The scratch entry whose levels the bars edit (start or end colour).
  int CouleurEditee = 0;

  // Writes the ramp from IndexSource to IndexEdition between the colours of
  // the two scratch entries.
  static void CalculerDegrade();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnPaint() override;
  void OnLButtonDown(UINT drapeaux, CPoint point) override;
  void OnMouseMove(UINT drapeaux, CPoint point) override;
  afx_msg void OnAppliquer();

  DECLARE_MESSAGE_MAP()

 private:
  static int BaseBarres();
  bool SurBarre(CPoint point, int hautMin, int basMax) const;
  bool SurBande(CPoint point) const;
  void CliquerBande(int y);
  void ApresDegrade();
  void Copier();
  int m_rouge[256] = {};
  int m_vert[256] = {};
  int m_bleu[256] = {};
};
