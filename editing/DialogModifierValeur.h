// The key and value of one object (Zone > Modify, Edit attribute), and the
// same fields for choosing objects by key or value: the key is editable for
// documents with keys, the value for documents with values.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogModifierValeur : public CDialog {
 public:
  CDialogModifierValeur(const char* cle, double valeur, CWnd* pParent = nullptr);

  CString m_Cle;
  double m_Valeur;

 protected:
  CDialogModifierValeur(UINT modele, const char* cle, double valeur, CWnd* pParent);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

// Document > Select > Objects by value: the same fields, empty at first.
class CDialogSelectionValeur : public CDialogModifierValeur {
 public:
  explicit CDialogSelectionValeur(CWnd* pParent = nullptr);
};
