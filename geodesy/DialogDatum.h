// Choice of a datum from the datum catalogue.
#pragma once

#include "geodesy/ComboDatum.h"
#include "geodesy/Datum.h"
#include "platform/Dialog.h"

class CDialogDatum : public CDialog {
 public:
  CDialogDatum(const CDatum& datum, CWnd* pParent = nullptr);
  ~CDialogDatum() override;

  CComboDatum m_ComboDatum;  // 1174
  CDatum m_Datum;            // the chosen datum after OK

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};
