// Document > Keys properties > Modify: the keys of every object shown for
// information, and how to rename them all (a prefix, a suffix, or keys of
// one size filled on the left).
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogQuiralClesModifier : public CDialog {
 public:
  explicit CDialogQuiralClesModifier(CWnd* pParent = nullptr);

  int m_Choix;  // 0 prefix, 1 suffix, 2 uniform size
  CString m_Prefixe;
  CString m_Suffixe;
  int m_TailleMinimale;
  CString m_Remplissage;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void ChoisirPrefixe();
  void ChoisirSuffixe();
  void ChoisirTaille();
  void ActiverChoix(int choix);
  DECLARE_MESSAGE_MAP()
};
