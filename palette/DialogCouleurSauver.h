// Display > Palette > Save: stores the working range of the display palette
// in the user's library under a name, over a live palette of that name
// when the user agrees, else in the first deleted record, else at the end.
// The stored palettes are previewed in the range that is not the working
// range; the caller restores the whole palette afterwards.
#pragma once

#include "palette/DialogBibliothequePalettes.h"
#include "platform/String.h"

class CDialogCouleurSauver : public CDialogBibliothequePalettes {
 public:
  explicit CDialogCouleurSauver(const char* repertoire, CWnd* parent = nullptr);

  CString Nom;  // at most 20 characters

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;

  DECLARE_MESSAGE_MAP()

 protected:
  void PlageApercu(int& premiere, int& nombre) const override;

 private:
  void OnChoix();
};
