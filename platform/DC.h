// Device contexts of the Windows drawing interface with the class library's
// wrappers. A device context draws into a 32-bit image: a window's client
// surface (CPaintDC, CClientDC, CWindowDC), the bitmap selected into a memory
// device context, or a surface handed in by the platform. Drawing follows
// the Windows rules the program relies on: raster operations applied pixel by
// pixel (XOR twice restores the image), LineTo leaving out its last pixel,
// rectangles and ellipses covering left..right-1 and top..bottom-1, cosmetic
// pen styles, hatches aligned on the brush origin, text not affected by the
// raster operation.
#pragma once

#include "platform/Couleur.h"
#include "platform/Geometrie.h"
#include "platform/ObjetsGdi.h"

#include <memory>

class CWnd;
class QImage;

typedef void* HDC;

// Mix modes (SetROP2).
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Raster operations of the block transfers.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// Background modes, text alignment, text output options.
#define TRANSPARENT 1
#define OPAQUE 2
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000

// Mapping modes.
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Device capabilities.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define ASPECTX 40
#define ASPECTY 42
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define RASTERCAPS 38
#define RC_BITBLT 0x0001
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2

// Stretch modes, arc directions, clip results.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2
#define GDI_ERROR 0xFFFFFFFFu

struct TEXTMETRIC {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

namespace plateforme {
struct EtatDC;
}

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Non-null while the device context exists.
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC h) { return static_cast<CDC*>(h); }
  // Another object for the same device context (owner-drawn items hand a
  // handle): both draw with the same state until Detach.
  BOOL Attach(HDC h);
  HDC Detach();
  operator HDC() const { return m_hDC; }
  BOOL IsPrinting() const { return m_bPrinting; }

  // A memory device context: its default bitmap is 1 × 1 until a bitmap is selected.
  BOOL CreateCompatibleDC(CDC* dc);
  // "DISPLAY" gives a device context (or information context) of the screen.
  BOOL CreateDC(LPCTSTR pilote, LPCTSTR peripherique, LPCTSTR sortie, const void* init);
  BOOL CreateIC(LPCTSTR pilote, LPCTSTR peripherique, LPCTSTR sortie, const void* init);
  BOOL DeleteDC();

  // Objects: the previous one is returned, to be selected back.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  // Selecting a region sets the clip region; returns its complexity.
  int SelectObject(CRgn* region);
  CGdiObject* SelectObject(CGdiObject* objet);
  CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;
  CPalette* SelectPalette(CPalette* palette, BOOL arrierePlan);
  UINT RealizePalette();
  CPalette* GetCurrentPalette() const;
  int SaveDC();
  BOOL RestoreDC(int niveau);

  // Attributes.
  int SetROP2(int mode);
  int GetROP2() const;
  COLORREF SetTextColor(COLORREF couleur);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF couleur);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT alignement);
  UINT GetTextAlign() const;
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
  CPoint GetBrushOrg() const;
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const;
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const;
  int SetArcDirection(int sens);
  int GetArcDirection() const;
  COLORREF SetDCBrushColor(COLORREF couleur);
  COLORREF GetDCBrushColor() const;
  COLORREF SetDCPenColor(COLORREF couleur);
  COLORREF GetDCPenColor() const;
  COLORREF GetNearestColor(COLORREF couleur) const;

  // Mapping.
  int SetMapMode(int mode);
  int GetMapMode() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint OffsetWindowOrg(int dx, int dy);
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
  CSize GetWindowExt() const;
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
  CSize GetViewportExt() const;
  void LPtoDP(LPPOINT points, int nombre = 1) const;
  void LPtoDP(LPRECT r) const;
  void LPtoDP(LPSIZE s) const;
  void DPtoLP(LPPOINT points, int nombre = 1) const;
  void DPtoLP(LPRECT r) const;
  void DPtoLP(LPSIZE s) const;
  int GetDeviceCaps(int index) const;

  // Lines and shapes.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  CPoint GetCurrentPosition() const;
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Polyline(const POINT* points, int nombre);
  BOOL PolylineTo(const POINT* points, int nombre);
  BOOL Polygon(const POINT* points, int nombre);
  BOOL PolyPolygon(const POINT* points, const int* nombres, int polygones);
  BOOL PolyPolyline(const POINT* points, const DWORD* nombres, int polylignes);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int x1, int y1, int x2, int y2, int l, int h);
  BOOL RoundRect(LPCRECT r, POINT p) { return RoundRect(r->left, r->top, r->right, r->bottom, p.x, p.y); }
  BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Arc(LPCRECT r, POINT debut, POINT fin) {
    return Arc(r->left, r->top, r->right, r->bottom, debut.x, debut.y, fin.x, fin.y);
  }
  BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  BOOL Pie(LPCRECT r, POINT debut, POINT fin) {
    return Pie(r->left, r->top, r->right, r->bottom, debut.x, debut.y, fin.x, fin.y);
  }
  BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void FillRect(LPCRECT r, CBrush* brosse);
  void FillSolidRect(LPCRECT r, COLORREF couleur);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF couleur);
  void FrameRect(LPCRECT r, CBrush* brosse);
  void InvertRect(LPCRECT r);
  void Draw3dRect(LPCRECT r, COLORREF hautGauche, COLORREF basDroite);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF hautGauche, COLORREF basDroite);

  // Pixels and block transfers.
  COLORREF SetPixel(int x, int y, COLORREF couleur);
  COLORREF SetPixel(POINT p, COLORREF couleur) { return SetPixel(p.x, p.y, couleur); }
  BOOL SetPixelV(int x, int y, COLORREF couleur);
  BOOL SetPixelV(POINT p, COLORREF couleur) { return SetPixelV(p.x, p.y, couleur); }
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
  BOOL PatBlt(int x, int y, int largeur, int hauteur, DWORD rop);
  BOOL BitBlt(int x, int y, int largeur, int hauteur, CDC* source, int xs, int ys, DWORD rop);
  BOOL StretchBlt(int x, int y, int largeur, int hauteur, CDC* source, int xs, int ys, int largeurSource,
                  int hauteurSource, DWORD rop);

  // Paths: the figures drawn between BeginPath and EndPath are recorded
  // instead of drawn, then stroked or filled.
  BOOL BeginPath();
  BOOL EndPath();
  BOOL AbortPath();
  BOOL CloseFigure();
  BOOL StrokePath();
  BOOL FillPath();
  BOOL StrokeAndFillPath();

  // Clipping (regions in device units).
  int SelectClipRgn(CRgn* region);
  int SelectClipRgn(CRgn* region, int mode);
  int IntersectClipRect(int x1, int y1, int x2, int y2);
  int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int x1, int y1, int x2, int y2);
  int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
  int GetClipBox(LPRECT r) const;
  BOOL PtVisible(int x, int y) const;

  // Text.
  BOOL TextOut(int x, int y, LPCTSTR texte, int nombre);
  BOOL TextOut(int x, int y, const class CString& texte);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCTSTR texte, UINT nombre, const int* avances = nullptr);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT r, const class CString& texte, const int* avances = nullptr);
  int DrawText(LPCTSTR texte, int nombre, LPRECT r, UINT format);
  int DrawText(const class CString& texte, LPRECT r, UINT format);
  CSize GetTextExtent(LPCTSTR texte, int nombre) const;
  CSize GetTextExtent(const class CString& texte) const;
  CSize GetOutputTextExtent(LPCTSTR texte, int nombre) const { return GetTextExtent(texte, nombre); }
  CSize GetOutputTextExtent(const class CString& texte) const { return GetTextExtent(texte); }
  BOOL GetTextMetrics(LPTEXTMETRIC metriques) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRIC metriques) const { return GetTextMetrics(metriques); }
  int GetTextFace(int nombre, LPTSTR nom) const;

  // The surface drawn into (platform use).
  QImage* Surface() const;
  // Draws a source rectangle of an image (RGB32/ARGB32) into a destination
  // rectangle in device pixels, scaled with nearest-neighbour or bilinear
  // sampling, alpha blended, within the clip region (platform use).
  void DessinerImage(const QImage& image, int xs, int ys, int ls, int hs, int xd, int yd, int ld, int hd,
                     bool lisse);

 protected:
  // Draws into a surface owned elsewhere (a window's client surface or a
  // platform image); fenetre, when given, is told what changed.
  void AttacherSurface(QImage* surface, CWnd* fenetre, bool notifier);

  std::shared_ptr<plateforme::EtatDC> d;  // shared by the objects attached to one handle
};

// The device context of a paint: the window's client surface. The window
// shows its surface when the paint ends.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* fenetre);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};
  CWnd* m_hWnd;
};

// Drawing outside a paint: lands on the client surface and stays there until
// the next paint; the window is told which rectangle changed.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* fenetre);
  ~CClientDC() override;
  CWnd* m_hWnd;
};

class CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* fenetre);
  ~CWindowDC() override;
  CWnd* m_hWnd;
};

namespace plateforme {

// A device context drawing into an image of the platform (QImage of format
// RGB32 or ARGB32), e.g. a widget's own buffer or a print page.
class DCSurface : public CDC {
 public:
  explicit DCSurface(QImage* surface) { AttacherSurface(surface, nullptr, false); }
};

// Device capabilities: by default those of the real screen; tests inject
// their own values (ForcerCapacite) and drop them again (OublierCapacites).
void ForcerCapacite(int index, int valeur);
void OublierCapacites();
int CapaciteEcran(int index);

}  // namespace plateforme
