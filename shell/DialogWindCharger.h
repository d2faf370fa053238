// Window > File > Load: a study window saved under a name for the open
// database, with its corners shown as the user picks it.
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogWindCharger : public CDialog {
 public:
  explicit CDialogWindCharger(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void AfficherFenetre();
  void SupprimerFenetre();

  CListBox Liste;
  CString Longitude1, Latitude1, Longitude2, Latitude2;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

  DECLARE_MESSAGE_MAP()

 private:
  void EcrireTextes(const char* format);
};
