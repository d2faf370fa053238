// Warns that a mosaic is drawn in a projection other than the current one;
// its box silences the warning for the rest of the run.
#pragma once

#include "platform/Dialog.h"

class CDialogWarningMosaique : public CDialog {
 public:
  // The box starts set when the warning is already silenced.
  explicit CDialogWarningMosaique(CWnd* pParent = nullptr);
  ~CDialogWarningMosaique() override;

  int m_PlusAvertir;  // 1040 "Don't show this warning again"

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
