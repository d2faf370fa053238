// The common font dialog: a screen font with its effects (bold, italic,
// underline, strike-out, colour), handed in and out as a LOGFONT and a size
// in tenths of a point.
//
//   CFontDialog choix(&police);                  // CF_EFFECTS | CF_SCREENFONTS
//   if (choix.DoModal() == IDOK) { choix.GetCurrentFont(&police); taille = choix.GetSize(); }
#pragma once

#include "platform/Dialog.h"
#include "platform/ObjetsGdi.h"

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100

struct CHOOSEFONT {
  DWORD lStructSize = sizeof(CHOOSEFONT);
  HWND hwndOwner = nullptr;
  CDC* hDC = nullptr;
  LPLOGFONT lpLogFont = nullptr;  // in: the initial font (CF_INITTOLOGFONTSTRUCT); out: the chosen one
  int iPointSize = 0;             // out: tenths of a point
  DWORD Flags = 0;
  COLORREF rgbColors = 0;         // in and out with CF_EFFECTS
};

class CDC;

class CFontDialog : public CDialog {
 public:
  explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

  // IDOK when a font was chosen (m_lf, m_cf.iPointSize and the caller's
  // initial LOGFONT then hold it), IDCANCEL otherwise. When a test has
  // installed a modal driver, the driver answers.
  INT_PTR DoModal() override;

  void GetCurrentFont(LPLOGFONT lplf) const;
  CString GetFaceName() const;
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return static_cast<int>(m_lf.lfWeight); }
  BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }
  BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
  BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }

  CHOOSEFONT m_cf;
  LOGFONT m_lf{};

 private:
  LPLOGFONT m_initiale = nullptr;
};

namespace plateforme {
// Tenths of a point of a LOGFONT height on the screen (a negative height is
// the characters' height, a positive one the cell's; 0 is the default 10
// points).
int DixiemesPointEcran(LONG hauteur);
// The screen LOGFONT height (negative: characters) of a size in tenths of
// a point.
LONG HauteurEcranDixiemes(int dixiemes);
}  // namespace plateforme
