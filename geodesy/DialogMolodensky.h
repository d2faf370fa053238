// The three Molodensky shifts of an input datum to WGS 84, beside those of
// WGS 84 to the output datum; the user may correct the first three.
#pragma once

#include "platform/Dialog.h"

class CDialogMolodensky : public CDialog {
 public:
  // The output datum's shifts are its shifts to WGS 84: they are shown
  // negated, from WGS 84 to it.
  CDialogMolodensky(double dxEntree, double dyEntree, double dzEntree, double dxSortie, double dySortie,
                    double dzSortie, CWnd* pParent = nullptr);
  ~CDialogMolodensky() override;

  double m_DxEntree, m_DyEntree, m_DzEntree;
  double m_DxSortie, m_DySortie, m_DzSortie;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
