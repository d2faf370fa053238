/*
 * Converts between LOGFONT heights and sizes in tenths of a point at the screen's vertical
 * resolution, and runs the font dialog on those values. The constructor fills m_lf and
 * m_cf.iPointSize from the caller's LOGFONT, or from a 10-point Arial default, and keeps that
 * LOGFONT's address. DoModal lets an installed modal driver or the Qt font dialog edit copies, and
 * only on IDOK writes them back into m_lf, m_cf and the kept LOGFONT.
 */
#include "platform/FontDialog.h"

#include "platform/DC.h"
#include "platform/FenetreQt.h"
#include "platform/PiloteDialogue.h"
#include "platform/QtPont.h"

#include <QColor>
#include <QFont>
#include <QFontDialog>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plateforme {

namespace {

// Falls back to 96 when the screen reports no positive resolution, so the divisions below never
// divide by zero.
int PixelsParPouce() {
  const int p = CapaciteEcran(LOGPIXELSY);
  return p > 0 ? p : 96;
}

}  // namespace

int DixiemesPointEcran(LONG hauteur) {
  if (hauteur == 0) return 100;
  // Tenths of a point = pixels x 720 / pixels per inch, rounded.
  const long long pixels = std::llabs(static_cast<long long>(hauteur));
  // Positive and negative heights give the same size: at 96 pixels per inch, a height of -13 gives
  // (13 × 720 + 48) / 96 = 98 tenths.
  return static_cast<int>(std::clamp<long long>((pixels * 720 + PixelsParPouce() / 2) / PixelsParPouce(), 1, 1 << 30));
}

LONG HauteurEcranDixiemes(int dixiemes) {
  const long long d = std::clamp(dixiemes, 1, 1 << 20);
  // Rounds to the nearest pixel and never goes below one: 100 tenths at 96 pixels per inch gives
  // (9600 + 360) / 720 = 13, so -13.
  return -static_cast<LONG>(std::max<long long>(1, (d * PixelsParPouce() + 360) / 720));
}

}  // namespace plateforme

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd) : CDialog() {
  m_pParentWnd = pParentWnd;
  m_cf.Flags = dwFlags;
  m_cf.lpLogFont = &m_lf;
  // DoModal writes an accepted font through this pointer, so the caller's LOGFONT must still exist
  // then.
  m_initiale = lplfInitial;
  if (lplfInitial) {
    m_lf = *lplfInitial;
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  } else {
    m_lf.lfHeight = plateforme::HauteurEcranDixiemes(100);
    m_lf.lfWeight = FW_NORMAL;
    std::strcpy(m_lf.lfFaceName, "Arial");
  }
  m_cf.iPointSize = plateforme::DixiemesPointEcran(m_lf.lfHeight);
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) const {
  if (lplf) *lplf = m_lf;
}

CString CFontDialog::GetFaceName() const { return CString(m_lf.lfFaceName); }

INT_PTR CFontDialog::DoModal() {
  using namespace plateforme;
  // Works on copies, so a cancelled dialog leaves m_lf, the size and the colour as they were.
  LOGFONT choisie = m_lf;
  int dixiemes = m_cf.iPointSize;
  COLORREF couleur = m_cf.rgbColors;
  bool accepte = false;
  if (PiloteModal* pilote = PiloteModalActif()) {
    accepte = pilote->Police(choisie, dixiemes, couleur);
    if (accepte) {
      // The size given wins over the height: the height follows it.
      dixiemes = std::clamp(dixiemes, 1, 1 << 20);
      choisie.lfHeight = HauteurEcranDixiemes(dixiemes);
    }
  } else {
    QFont depart;
    if (m_lf.lfFaceName[0]) depart.setFamily(VersQString(m_lf.lfFaceName));
    depart.setPointSizeF(std::max(1, m_cf.iPointSize) / 10.0);
    // LOGFONT weights and QFont::Weight share the 100 to 900 scale; a zero weight keeps Qt's
    // default.
    if (m_lf.lfWeight > 0) depart.setWeight(static_cast<QFont::Weight>(std::clamp<int>(m_lf.lfWeight, 100, 900)));
    depart.setItalic(m_lf.lfItalic != 0);
    depart.setUnderline(m_lf.lfUnderline != 0);
    depart.setStrikeOut(m_lf.lfStrikeOut != 0);
    bool ok = false;
    // Screen fonts only: scalable and bitmap families alike.
    const QFont f = QFontDialog::getFont(&ok, depart, ParentPourFenetre(m_pParentWnd), QString(),
                                         QFontDialog::FontDialogOptions());
    if (ok) {
      accepte = true;
      const std::string famille = DepuisQString(f.family());
      std::memset(choisie.lfFaceName, 0, sizeof choisie.lfFaceName);
      std::strncpy(choisie.lfFaceName, famille.c_str(), LF_FACESIZE - 1);
      dixiemes = f.pointSizeF() > 0 ? static_cast<int>(std::lround(f.pointSizeF() * 10.0))
                                    : DixiemesPointEcran(-std::max(1, f.pixelSize()));
      dixiemes = std::clamp(dixiemes, 1, 1 << 20);
      choisie.lfHeight = HauteurEcranDixiemes(dixiemes);
      choisie.lfWidth = 0;
      choisie.lfWeight = f.weight();
      // Italic, underline, strike-out and the colour are only taken back when the dialog was
      // created with CF_EFFECTS.
      if (m_cf.Flags & CF_EFFECTS) {
        choisie.lfItalic = f.italic() ? 1 : 0;
        choisie.lfUnderline = f.underline() ? 1 : 0;
        choisie.lfStrikeOut = f.strikeOut() ? 1 : 0;
      }
    }
  }
  if (!accepte) {
    m_nModalResult = IDCANCEL;
    return IDCANCEL;
  }
  choisie.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_lf = choisie;
  m_cf.iPointSize = dixiemes;
  if (m_cf.Flags & CF_EFFECTS) m_cf.rgbColors = couleur;
  if (m_initiale) *m_initiale = m_lf;
  m_nModalResult = IDOK;
  return IDOK;
}
