// Dialog 523: the name, scale, object type and attributes of the document
// that Image > Vectorise creates.
#pragma once

#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogImageVectoriser : public CDialog {
 public:
  explicit CDialogImageVectoriser(CWnd* parent = nullptr);

  CString Nom;
  int Echelle = 0;
  int TailleCle = 40;
  // 0 zones, 1 lines.
  int TypeObjet = 0;
  // 0 key, 1 value, 2 key and value (the attribute type less 1).
  int ChoixAttribut = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnAttribut();
  void ActiverTailleCle();

  DECLARE_MESSAGE_MAP()
};
