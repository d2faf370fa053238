// Document > New: the name, operator and scale of the document to create,
// its kind of objects and of attribute, and the width of its keys.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogQuiralNouveau : public CDialog {
 public:
  explicit CDialogQuiralNouveau(CWnd* pParent = nullptr);

  CString m_Nom;
  CString m_Operateur;
  int m_Echelle = 0;
  int m_ChoixGraphique = 0;  // 0 zones, 1 lines, 2 points
  int m_ChoixAttribut = 0;   // 0 key, 1 value, 2 key and value
  int m_TailleCle = 40;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnChoixAttribut(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void ActiverTailleCle(bool active);
};
