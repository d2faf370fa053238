// Display > Palette > Load > Orbeth Palette: the palettes of the user's
// library, the one chosen in the list loaded into the working range of the
// display palette as it is chosen; Delete marks the chosen palette deleted
// in the file. Load ends with IDOK and keeps the palette chosen; Exit ends
// with IDCANCEL, and the caller restores the palette it saved.
#pragma once

#include "palette/DialogBibliothequePalettes.h"

class CDialogCouleurCharger : public CDialogBibliothequePalettes {
 public:
  explicit CDialogCouleurCharger(const char* repertoire, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;

  DECLARE_MESSAGE_MAP()

 protected:
  void PlageApercu(int& premiere, int& nombre) const override;

 private:
  void OnChoix();
  void OnSupprimer();
  void OnImprimer();
};
