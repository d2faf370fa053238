// Document > Keys properties > Initial values: the automatic key settings
// and the key width of the vector document.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogQuiralCles : public CDialog {
 public:
  explicit CDialogQuiralCles(CWnd* pParent = nullptr);

  CString m_Prefixe;
  CString m_Suffixe;
  int m_Chiffres;
  int m_ValeurInitiale;
  int m_Increment;
  int m_TailleCle;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};
