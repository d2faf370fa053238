// Drawing objects of the Windows interface with the class library's wrappers:
// pens, brushes, fonts, bitmaps, regions and logical palettes. A device
// context copies a pen, brush or font when it is selected (they cannot change
// once created), so deleting one that is still selected leaves the drawing
// unchanged; bitmaps and palettes are shared with the device contexts they
// are selected into, so drawing lands in the bitmap and palette changes show
// at the next drawing.
#pragma once

#include "platform/Couleur.h"
#include "platform/Geometrie.h"

#include <memory>
#include <vector>

class CDC;

// Handles: a created object's m_hObject is its own address, except for a
// bitmap, whose handle is the image of its pixels (the windows that show
// bitmaps read them through it).
typedef void* HGDIOBJ;
typedef HGDIOBJ HPEN;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HFONT;
typedef struct HBITMAP__* HBITMAP;
typedef HGDIOBJ HRGN;
typedef HGDIOBJ HPALETTE;

// Pen styles and the geometric pen attributes of ExtCreatePen.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
#define PS_STYLE_MASK 0x0000000Fu
#define PS_ENDCAP_ROUND 0x00000000u
#define PS_ENDCAP_SQUARE 0x00000100u
#define PS_ENDCAP_FLAT 0x00000200u
#define PS_ENDCAP_MASK 0x00000F00u
#define PS_JOIN_ROUND 0x00000000u
#define PS_JOIN_BEVEL 0x00001000u
#define PS_JOIN_MITER 0x00002000u
#define PS_JOIN_MASK 0x0000F000u
#define PS_COSMETIC 0x00000000u
#define PS_GEOMETRIC 0x00010000u
#define PS_TYPE_MASK 0x000F0000u

// Brush styles and hatches.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// Font description.
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

struct LOGFONT {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;   // tenths of a degree, counter-clockwise
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;
typedef LOGFONT LOGFONTA;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // x holds the width
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  UINT_PTR lbHatch;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// Region combination and results.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define ALTERNATE 1
#define WINDING 2

namespace plateforme {
struct ImageBitmap;  // pixels of a bitmap (defined by the platform)
}

class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  // Non-null once the object has been created.
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  // Frees the object; it can then be created again.
  virtual BOOL DeleteObject();
  BOOL CreateStockObject(int index);
  // Which kind of object this is (1 pen, 2 brush, 6 font, 7 bitmap, 8 region, 5 palette).
  virtual int Genre() const = 0;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int largeur, COLORREF couleur) { CreatePen(style, largeur, couleur); }
  BOOL CreatePen(int style, int largeur, COLORREF couleur);
  // Geometric pens: caps, joins and user dash lengths (in logical units).
  BOOL CreatePen(int style, int largeur, const LOGBRUSH* brosse, int nombreTirets = 0,
                 const DWORD* tirets = nullptr);
  BOOL CreatePenIndirect(const LOGPEN* description);
  int GetLogPen(LOGPEN* description) const;
  BOOL DeleteObject() override;
  static CPen* FromHandle(HGDIOBJ h) { return static_cast<CPen*>(h); }
  int Genre() const override { return 1; }

  UINT style = PS_SOLID;  // style with cap, join and type bits
  int largeur = 0;
  COLORREF couleur = 0;
  std::vector<DWORD> tirets;
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF couleur) { CreateSolidBrush(couleur); }
  CBrush(int hachure, COLORREF couleur) { CreateHatchBrush(hachure, couleur); }
  BOOL CreateSolidBrush(COLORREF couleur);
  BOOL CreateHatchBrush(int hachure, COLORREF couleur);
  // The bitmap's pixels are copied: it may be deleted afterwards. A
  // monochrome bitmap paints its 0 bits in the text colour and its 1 bits in
  // the background colour of the device context.
  BOOL CreatePatternBrush(class CBitmap* bitmap);
  BOOL CreateBrushIndirect(const LOGBRUSH* description);
  BOOL CreateStockObject(int index);
  int GetLogBrush(LOGBRUSH* description) const;
  BOOL DeleteObject() override;
  static CBrush* FromHandle(HGDIOBJ h) { return static_cast<CBrush*>(h); }
  int Genre() const override { return 2; }

  UINT style = BS_SOLID;
  COLORREF couleur = 0;
  int hachure = 0;
  bool couleurDC = false;  // the stock DC brush: paints the DC brush colour
  // Pattern: width × height pixels 0x00rrggbb (or 0/1 for a monochrome pattern).
  int largeurMotif = 0, hauteurMotif = 0;
  bool motifMonochrome = false;
  std::vector<DWORD> motif;
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONT* description);
  BOOL CreateFont(int hauteur, int largeur, int escapement, int orientation, int graisse, BYTE italique,
                  BYTE souligne, BYTE barre, BYTE jeu, BYTE precisionSortie, BYTE precisionDecoupe,
                  BYTE qualite, BYTE famille, LPCTSTR nom);
  // Size in tenths of a point, converted to the logical height of the device
  // context (the screen when none is given).
  BOOL CreatePointFont(int dixiemesPoint, LPCTSTR nom, CDC* dc = nullptr);
  // The description's height holds tenths of a point.
  BOOL CreatePointFontIndirect(const LOGFONT* description, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* description) const;
  BOOL DeleteObject() override;
  static CFont* FromHandle(HGDIOBJ h) { return static_cast<CFont*>(h); }
  int Genre() const override { return 6; }

  LOGFONT description{};
};

class CBitmap : public CGdiObject {
 public:
  CBitmap();
  ~CBitmap() override;
  // Bits as the Windows call has them: rows padded to 16 bits, top row
  // first; 1, 24 or 32 bits per pixel (24: blue, green, red).
  BOOL CreateBitmap(int largeur, int hauteur, UINT plans, UINT bitsParPixel, const void* bits);
  BOOL CreateCompatibleBitmap(CDC* dc, int largeur, int hauteur);
  // A bitmap of the program's resources (resources/bitmaps).
  BOOL LoadBitmap(UINT id);
  int GetBitmap(BITMAP* description) const;
  CSize GetBitmapDimension() const;
  DWORD SetBitmapBits(DWORD octets, const void* bits);
  DWORD GetBitmapBits(DWORD octets, void* bits) const;
  BOOL DeleteObject() override;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  int Genre() const override { return 7; }

  // The pixels, shared with the device contexts the bitmap is selected into.
  std::shared_ptr<plateforme::ImageBitmap> image;
};

class CRgn : public CGdiObject {
 public:
  BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
  BOOL CreateRectRgnIndirect(LPCRECT r);
  BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
  BOOL CreatePolygonRgn(const POINT* points, int nombre, int mode);
  BOOL CreatePolyPolygonRgn(const POINT* points, const int* nombres, int polygones, int mode);
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int CopyRgn(const CRgn* source);
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
  BOOL RectInRegion(LPCRECT r) const;
  int GetRgnBox(LPRECT r) const;
  int OffsetRgn(int dx, int dy);
  BOOL EqualRgn(const CRgn* autre) const;
  BOOL DeleteObject() override;
  static CRgn* FromHandle(HGDIOBJ h) { return static_cast<CRgn*>(h); }
  int Genre() const override { return 8; }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexite() const;

  // Disjoint rectangles (device units), sorted by top then left.
  std::vector<RECT> rectangles;
};

class CPalette : public CGdiObject {
 public:
  BOOL CreatePalette(const LOGPALETTE* description);
  // Replaces entries (PC_RESERVED ones only, as on the hardware palette).
  void AnimatePalette(UINT debut, UINT nombre, const PALETTEENTRY* entrees);
  UINT GetPaletteEntries(UINT debut, UINT nombre, LPPALETTEENTRY entrees) const;
  UINT SetPaletteEntries(UINT debut, UINT nombre, const PALETTEENTRY* entrees);
  // Lowest index of the entries at the least squared RGB distance.
  UINT GetNearestPaletteIndex(COLORREF couleur) const;
  int GetEntryCount() const;
  BOOL ResizePalette(UINT nombre);
  BOOL DeleteObject() override;
  static CPalette* FromHandle(HGDIOBJ h) { return static_cast<CPalette*>(h); }
  int Genre() const override { return 5; }

  // Entries shared with the device contexts the palette is selected into.
  std::shared_ptr<std::vector<PALETTEENTRY>> entrees;
};

// The stock objects (never deleted).
CGdiObject* ObjetStock(int index);
inline HGDIOBJ GetStockObject(int index) {
  CGdiObject* o = ObjetStock(index);
  return o ? o->m_hObject : nullptr;
}


namespace plateforme {

// The palette that palette-index colours use in a device context that has no
// palette selected (the program's display palette once it exists; the
// system's 20 static colours before).
void DefinirPaletteParDefaut(const CPalette* palette);

// Resolves a colour of any of the three forms to 0x00bbggrr with a palette
// (nullptr: the default one above).
COLORREF ResoudreCouleur(COLORREF couleur, const CPalette* palette);

}  // namespace plateforme
