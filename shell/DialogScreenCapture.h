// The screen-capture dialog: file name, folder, JPEG quality and resolution
// of a capture of the view.
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogScreenCapture : public CDialog {
 public:
  CDialogScreenCapture(const char* nomFichier, const char* repertoire, int qualite, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnParcourir();

  CComboBox ComboQualite;
  CString NomFichier = "Capture01";
  int Resolution = 0;  // 0 full, 1 half
  CString Repertoire = "C://";
  int Qualite = 100;

  DECLARE_MESSAGE_MAP()
};
