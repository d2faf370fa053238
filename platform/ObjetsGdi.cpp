/*
 * Implements the GDI objects as plain data kept in the C++ objects, which the drawing code then
 * reads. Each Create call fills the fields and sets m_hObject, either to the object itself or, for
 * bitmaps, to its QImage. Most Create calls refuse to run while m_hObject is set, so DeleteObject
 * must come first. Bitmaps keep their pixels in a shared RGB32 QImage whatever their nominal
 * depth. Regions are lists of disjoint rectangles normalised through QRegion. ObjetStock builds
 * the stock objects once, and ResoudreCouleur turns palette-index colours into RGB.
 */
#include "platform/ObjetsGdi.h"

#include "platform/DC.h"
#include "platform/DCInterne.h"
#include "platform/ImagesRessources.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

// ---------------------------------------------------------------- objects

BOOL CGdiObject::DeleteObject() {
  // Only the handle is cleared. Subclasses clear their own data before calling this.
  if (!m_hObject) return FALSE;
  m_hObject = nullptr;
  return TRUE;
}

// Copies the fields of the stock object with this index into this object. It gives FALSE when the
// stock object is of another class, for example a pen asked for a brush index.
BOOL CGdiObject::CreateStockObject(int index) {
  // Only brushes, pens and fonts are copied from the stock objects.
  CGdiObject* stock = ObjetStock(index);
  if (!stock) return FALSE;
  if (auto* b = dynamic_cast<CBrush*>(this)) {
    const CBrush* s = dynamic_cast<const CBrush*>(stock);
    if (!s) return FALSE;
    b->style = s->style, b->couleur = s->couleur, b->hachure = s->hachure, b->couleurDC = s->couleurDC;
  } else if (auto* p = dynamic_cast<CPen*>(this)) {
    const CPen* s = dynamic_cast<const CPen*>(stock);
    if (!s) return FALSE;
    p->style = s->style, p->largeur = s->largeur, p->couleur = s->couleur;
  } else if (auto* f = dynamic_cast<CFont*>(this)) {
    const CFont* s = dynamic_cast<const CFont*>(stock);
    if (!s) return FALSE;
    f->description = s->description;
  } else {
    return FALSE;
  }
  // The handle points at this copy, not at the stock object, so deleting the copy leaves the stock
  // object unchanged.
  m_hObject = this;
  return TRUE;
}

BOOL CPen::CreatePen(int s, int l, COLORREF c) {
  if (m_hObject) return FALSE;
  style = static_cast<UINT>(s);
  // A negative width becomes 0.
  largeur = std::max(0, l);
  couleur = c;
  tirets.clear();
  m_hObject = this;
  return TRUE;
}

BOOL CPen::CreatePen(int s, int l, const LOGBRUSH* brosse, int nombreTirets, const DWORD* t) {
  if (m_hObject || !brosse) return FALSE;
  // A user style needs 1 to 16 dash lengths and a non-null array.
  if ((s & PS_STYLE_MASK) == PS_USERSTYLE && (nombreTirets <= 0 || nombreTirets > 16 || !t)) return FALSE;
  style = static_cast<UINT>(s);
  largeur = std::max(0, l);
  couleur = brosse->lbStyle == BS_NULL ? 0 : brosse->lbColor;
  // A null brush gives colour 0 and replaces only the style bits with PS_NULL. Example:
  // PS_GEOMETRIC|PS_SOLID becomes PS_GEOMETRIC|PS_NULL.
  if (brosse->lbStyle == BS_NULL) style = (style & ~PS_STYLE_MASK) | PS_NULL;
  // Dashes are kept only for PS_USERSTYLE; for any other style the range is empty and t is not
  // read.
  tirets.assign(t, t + ((s & PS_STYLE_MASK) == PS_USERSTYLE ? nombreTirets : 0));
  m_hObject = this;
  return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* p) {
  // Only the x of lopnWidth is used as the width.
  return p ? CreatePen(static_cast<int>(p->lopnStyle), p->lopnWidth.x, p->lopnColor) : FALSE;
}

int CPen::GetLogPen(LOGPEN* p) const {
  if (!m_hObject || !p) return 0;
  p->lopnStyle = style;
  p->lopnWidth = POINT{largeur, 0};
  p->lopnColor = couleur;
  // Returns the number of bytes filled in, or 0 when there is no pen or no target.
  return sizeof(LOGPEN);
}

BOOL CPen::DeleteObject() {
  tirets.clear();
  return CGdiObject::DeleteObject();
}

BOOL CBrush::CreateSolidBrush(COLORREF c) {
  if (m_hObject) return FALSE;
  style = BS_SOLID;
  couleur = c;
  m_hObject = this;
  return TRUE;
}

BOOL CBrush::CreateHatchBrush(int h, COLORREF c) {
  // The hatch index must lie between HS_HORIZONTAL and HS_DIAGCROSS.
  if (m_hObject || h < HS_HORIZONTAL || h > HS_DIAGCROSS) return FALSE;
  style = BS_HATCHED;
  hachure = h;
  couleur = c;
  m_hObject = this;
  return TRUE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  if (m_hObject || !bitmap || !bitmap->image) return FALSE;
  const QImage& im = bitmap->image->image;
  if (im.isNull()) return FALSE;
  style = BS_PATTERN;
  largeurMotif = im.width();
  hauteurMotif = im.height();
  motifMonochrome = bitmap->image->bitsParPixel == 1;
  // The pattern is copied row by row into motif, so the brush keeps its own pixels. Example: for
  // an 8×8 bitmap, the pixel at x 3, y 2 goes to entry 2×8+3 = 19.
  motif.resize(static_cast<std::size_t>(largeurMotif) * hauteurMotif);
  for (int y = 0; y < hauteurMotif; ++y) {
    const auto* ligne = reinterpret_cast<const std::uint32_t*>(im.constScanLine(y));
    for (int x = 0; x < largeurMotif; ++x) {
      COLORREF c = plateforme::DepuisPixel(ligne[x]);
      // A monochrome pattern stores 1 for any non-black pixel and 0 for black; other patterns
      // store the COLORREF.
      motif[static_cast<std::size_t>(y) * largeurMotif + x] = motifMonochrome ? (c ? 1u : 0u) : c;
    }
  }
  m_hObject = this;
  return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* b) {
  if (!b) return FALSE;
  // Only solid, hatched and null styles are built here; any other style gives FALSE.
  switch (b->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(b->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(b->lbHatch), b->lbColor);
    case BS_NULL:
      if (m_hObject) return FALSE;
      style = BS_NULL;
      m_hObject = this;
      return TRUE;
    default: return FALSE;
  }
}

BOOL CBrush::CreateStockObject(int index) { return CGdiObject::CreateStockObject(index); }

int CBrush::GetLogBrush(LOGBRUSH* b) const {
  if (!m_hObject || !b) return 0;
  b->lbStyle = style;
  b->lbColor = couleur;
  b->lbHatch = static_cast<UINT_PTR>(hachure);
  return sizeof(LOGBRUSH);
}

BOOL CBrush::DeleteObject() {
  motif.clear();
  largeurMotif = hauteurMotif = 0;
  return CGdiObject::DeleteObject();
}

BOOL CFont::CreateFontIndirect(const LOGFONT* f) {
  if (m_hObject || !f) return FALSE;
  description = *f;
  // The face name's last byte is forced to zero, so it is always terminated.
  description.lfFaceName[LF_FACESIZE - 1] = 0;
  m_hObject = this;
  return TRUE;
}

BOOL CFont::CreateFont(int hauteur, int largeur, int escapement, int orientation, int graisse, BYTE italique,
                       BYTE souligne, BYTE barre, BYTE jeu, BYTE precisionSortie, BYTE precisionDecoupe,
                       BYTE qualite, BYTE famille, LPCTSTR nom) {
  LOGFONT f{};
  f.lfHeight = hauteur;
  f.lfWidth = largeur;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfWeight = graisse;
  f.lfItalic = italique;
  f.lfUnderline = souligne;
  f.lfStrikeOut = barre;
  f.lfCharSet = jeu;
  f.lfOutPrecision = precisionSortie;
  f.lfClipPrecision = precisionDecoupe;
  f.lfQuality = qualite;
  f.lfPitchAndFamily = famille;
  // f starts zeroed and at most LF_FACESIZE−1 bytes are copied, so the name stays terminated.
  if (nom) std::strncpy(f.lfFaceName, nom, LF_FACESIZE - 1);
  return CreateFontIndirect(&f);
}

BOOL CFont::CreatePointFont(int dixiemesPoint, LPCTSTR nom, CDC* dc) {
  LOGFONT f{};
  f.lfCharSet = DEFAULT_CHARSET;
  // The height holds tenths of a point until CreatePointFontIndirect converts it.
  f.lfHeight = dixiemesPoint;
  if (nom) std::strncpy(f.lfFaceName, nom, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&f, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* f, CDC* dc) {
  if (!f) return FALSE;
  LOGFONT copie = *f;
  // Tenths of a point to device pixels, then to the logical units of the DC.
  int logpixels = dc ? dc->GetDeviceCaps(LOGPIXELSY) : plateforme::CapaciteEcran(LOGPIXELSY);
  // Tenths of a point to device pixels. Example: 120 (12 pt) at 96 pixels per inch gives
  // 96×120/720 = 16. The product is taken in long long.
  POINT p{0, static_cast<LONG>((static_cast<long long>(logpixels) * f->lfHeight) / 720)};
  POINT origine{0, 0};
  if (dc) {
    dc->DPtoLP(&p);
    // Converting the origin as well and subtracting cancels the DC's offset and keeps only its
    // scale.
    dc->DPtoLP(&origine);
  }
  // abs covers mapping modes whose y axis points up. The negative sign asks for the character
  // height, as LOGFONT defines it.
  copie.lfHeight = -std::abs(p.y - origine.y);
  return CreateFontIndirect(&copie);
}

int CFont::GetLogFont(LOGFONT* f) const {
  if (!m_hObject || !f) return 0;
  *f = description;
  return sizeof(LOGFONT);
}

BOOL CFont::DeleteObject() { return CGdiObject::DeleteObject(); }

// ---------------------------------------------------------------- bitmaps

CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;

namespace {

// Device-dependent rows are padded to a multiple of 2 bytes. Example: width 10 at 1 bpp gives 2
// bytes; at 24 bpp, (240+15)/16×2 = 30.
int OctetsParLigneDdb(int largeur, int bpp) { return ((largeur * bpp + 15) / 16) * 2; }

}  // namespace

BOOL CBitmap::CreateBitmap(int largeur, int hauteur, UINT plans, UINT bpp, const void* bits) {
  if (m_hObject || largeur <= 0 || hauteur <= 0 || plans != 1) return FALSE;
  // Only one plane and a depth of 1, 24 or 32 are accepted.
  if (bpp != 1 && bpp != 24 && bpp != 32) return FALSE;
  auto im = std::make_shared<plateforme::ImageBitmap>();
  im->image = QImage(largeur, hauteur, QImage::Format_RGB32);
  if (im->image.isNull()) return FALSE;
  // Whatever the depth, the pixels live in RGB32, filled opaque black. bitsParPixel keeps the
  // nominal depth, which the bit transfers follow.
  im->image.fill(0xFF000000u);
  im->bitsParPixel = static_cast<int>(bpp);
  image = std::move(im);
  m_hObject = &image->image;
  // The byte count covers exactly every row of the new bitmap.
  if (bits) SetBitmapBits(static_cast<DWORD>(OctetsParLigneDdb(largeur, static_cast<int>(bpp)) * hauteur), bits);
  return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int largeur, int hauteur) {
  if (m_hObject || largeur < 0 || hauteur < 0) return FALSE;
  // A memory device context's default bitmap is monochrome, and so is a
  // bitmap made compatible with it.
  bool mono = false;
  if (dc) {
    CBitmap* courant = dc->GetCurrentBitmap();
    // Monochrome only when the DC's current bitmap has depth 1; with no DC the bitmap is 32 bpp.
    mono = courant && courant->image && courant->image->bitsParPixel == 1;
  }
  // A width or height of 0 becomes 1.
  return CreateBitmap(std::max(1, largeur), std::max(1, hauteur), 1, mono ? 1 : 32, nullptr);
}

int CBitmap::GetBitmap(BITMAP* b) const {
  if (!m_hObject || !b || !image) return 0;
  b->bmType = 0;
  b->bmWidth = image->image.width();
  b->bmHeight = image->image.height();
  b->bmPlanes = 1;
  b->bmBitsPixel = static_cast<WORD>(image->bitsParPixel);
  // Reports the same row stride that SetBitmapBits and GetBitmapBits use.
  b->bmWidthBytes = OctetsParLigneDdb(b->bmWidth, image->bitsParPixel);
  b->bmBits = nullptr;
  return sizeof(BITMAP);
}

CSize CBitmap::GetBitmapDimension() const {
  return image ? CSize(image->image.width(), image->image.height()) : CSize();
}

DWORD CBitmap::SetBitmapBits(DWORD octets, const void* bits) {
  if (!image || !bits) return 0;
  QImage& im = image->image;
  int bpp = image->bitsParPixel;
  int pas = OctetsParLigneDdb(im.width(), bpp);
  const auto* source = static_cast<const BYTE*>(bits);
  DWORD utilises = 0;
  for (int y = 0; y < im.height(); ++y) {
    // Only whole rows that fit in octets are read. Example: a stride of 4 with 10 bytes reads rows
    // 0 and 1 and returns 8.
    if (static_cast<DWORD>((y + 1) * pas) > octets) break;
    const BYTE* s = source + static_cast<std::size_t>(y) * pas;
    auto* ligne = reinterpret_cast<std::uint32_t*>(im.scanLine(y));
    for (int x = 0; x < im.width(); ++x) {
      if (bpp == 1) {
        // The high bit is the leftmost pixel. A set bit becomes white, a clear bit black.
        ligne[x] = (s[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFFFu : 0xFF000000u;
      } else {
        const BYTE* p = s + x * (bpp / 8);
        // Bytes come in blue, green, red order. At 32 bpp the fourth byte is skipped.
        ligne[x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
      }
    }
    utilises = static_cast<DWORD>((y + 1) * pas);
  }
  return utilises;
}

DWORD CBitmap::GetBitmapBits(DWORD octets, void* bits) const {
  if (!image || !bits) return 0;
  const QImage& im = image->image;
  int bpp = image->bitsParPixel;
  int pas = OctetsParLigneDdb(im.width(), bpp);
  auto* dest = static_cast<BYTE*>(bits);
  DWORD ecrits = 0;
  for (int y = 0; y < im.height(); ++y) {
    if (static_cast<DWORD>((y + 1) * pas) > octets) break;
    BYTE* s = dest + static_cast<std::size_t>(y) * pas;
    // Zeroing the row first leaves padding and unset bits at 0.
    std::memset(s, 0, pas);
    const auto* ligne = reinterpret_cast<const std::uint32_t*>(im.constScanLine(y));
    for (int x = 0; x < im.width(); ++x) {
      if (bpp == 1) {
        // Any non-black pixel becomes a set bit, whatever its colour.
        if ((ligne[x] & 0xFFFFFFu) != 0) s[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      } else {
        BYTE* p = s + x * (bpp / 8);
        p[0] = ligne[x] & 0xFF;
        p[1] = (ligne[x] >> 8) & 0xFF;
        p[2] = (ligne[x] >> 16) & 0xFF;
        // At 32 bpp the fourth byte is written as 0.
        if (bpp == 32) p[3] = 0;
      }
    }
    ecrits = static_cast<DWORD>((y + 1) * pas);
  }
  return ecrits;
}

BOOL CBitmap::LoadBitmap(UINT id) {
  if (m_hObject) return FALSE;
  const plateforme::ImageRessource* r = plateforme::TrouverImageRessource(plateforme::RessourceBitmap, id);
  if (!r) return FALSE;
  QImage chargee(r->xpm);
  if (chargee.isNull()) return FALSE;
  auto im = std::make_shared<plateforme::ImageBitmap>();
  im->image = chargee.convertToFormat(QImage::Format_RGB32);
  // The image is always stored as RGB32. Only a 1-bit source keeps depth 1; every other depth
  // counts as 32.
  im->bitsParPixel = chargee.depth() == 1 ? 1 : 32;
  image = std::move(im);
  m_hObject = &image->image;
  return TRUE;
}

BOOL CBitmap::DeleteObject() {
  image.reset();
  return CGdiObject::DeleteObject();
}

// ---------------------------------------------------------------- regions

namespace {

// Each RECT becomes a QRect of the same area, since right and bottom are exclusive.
QRegion VersQRegion(const std::vector<RECT>& r) {
  QList<QRect> liste;
  liste.reserve(static_cast<qsizetype>(r.size()));
  for (const RECT& x : r) liste.append(QRect(x.left, x.top, x.right - x.left, x.bottom - x.top));
  QRegion region;
  region.setRects(liste.constData(), static_cast<int>(liste.size()));
  return region;
}

std::vector<RECT> DepuisQRegion(const QRegion& q) {
  std::vector<RECT> r;
  // Iterating a QRegion yields its rectangles; they are turned back into RECTs with exclusive
  // right and bottom.
  for (const QRect& x : q) r.push_back(RECT{x.left(), x.top(), x.left() + x.width(), x.top() + x.height()});
  return r;
}

}  // namespace

namespace plateforme {

void NormaliserRegion(std::vector<RECT>& rectangles) {
  // Through QRegion: disjoint, banded, sorted rectangles.
  QRegion q;
  for (const RECT& x : rectangles)
    if (x.right > x.left && x.bottom > x.top) q += QRect(x.left, x.top, x.right - x.left, x.bottom - x.top);
  rectangles = DepuisQRegion(q);
}

}  // namespace plateforme

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
  if (m_hObject) return FALSE;
  rectangles.clear();
  // Corners may come in any order. An empty rectangle still creates the region, with no rectangles
  // (NULLREGION).
  RECT r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  if (r.right > r.left && r.bottom > r.top) rectangles.push_back(r);
  m_hObject = this;
  return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT r) {
  return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  if (m_hObject) return FALSE;
  int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  rectangles.clear();
  double cx = (l + r) / 2.0, cy = (t + b) / 2.0, a = (r - l) / 2.0, bb = (b - t) / 2.0;
  std::vector<RECT> lignes;
  // Rasterises one scan line at a time, keeping pixels whose centres fall inside. A zero width or
  // height gives no lines and an empty region.
  for (int y = t; y < b && a > 0 && bb > 0; ++y) {
    double dy = (y + 0.5 - cy) / bb;
    if (dy * dy > 1) continue;
    double dx = a * std::sqrt(1 - dy * dy);
    // Example: for the box (0,0)-(4,4), row 0 has dy −0.75 and dx ≈ 1.32, so x0 = 1 and x1b = 3,
    // which covers pixels 1 and 2.
    int x0 = static_cast<int>(std::ceil(cx - dx - 0.5)), x1b = static_cast<int>(std::floor(cx + dx - 0.5)) + 1;
    if (x1b > x0) lignes.push_back(RECT{x0, y, x1b, y + 1});
  }
  rectangles = DepuisQRegion(VersQRegion(lignes));
  // The one-pixel rows are merged into larger rectangles.
  plateforme::NormaliserRegion(rectangles);
  m_hObject = this;
  return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int nombre, int mode) {
  // One polygon is a poly-polygon with a single count.
  return CreatePolyPolygonRgn(points, &nombre, 1, mode);
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const int* nombres, int polygones, int mode) {
  if (m_hObject || !points || !nombres) return FALSE;
  std::vector<RECT> lignes;
  plateforme::SpansPolygones(points, nombres, polygones, mode, [&](int y, int x0, int x1) {
    // Each span the fill rule yields becomes a rectangle one pixel high.
    lignes.push_back(RECT{x0, y, x1, y + 1});
  });
  rectangles = std::move(lignes);
  plateforme::NormaliserRegion(rectangles);
  m_hObject = this;
  return TRUE;
}

int CRgn::Complexite() const {
  if (!m_hObject) return ERROR;
  // Complexity comes from the rectangle count: 0 is NULLREGION, 1 is SIMPLEREGION, more is
  // COMPLEXREGION.
  return rectangles.empty() ? NULLREGION : rectangles.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  // Only RGN_COPY may have no b. An unknown mode gives ERROR and leaves this region unchanged.
  if (!a || (mode != RGN_COPY && !b)) return ERROR;
  QRegion qa = VersQRegion(a->rectangles);
  QRegion resultat;
  switch (mode) {
    case RGN_AND: resultat = qa & VersQRegion(b->rectangles); break;
    case RGN_OR: resultat = qa | VersQRegion(b->rectangles); break;
    case RGN_XOR: resultat = qa ^ VersQRegion(b->rectangles); break;
    case RGN_DIFF: resultat = qa - VersQRegion(b->rectangles); break;
    case RGN_COPY: resultat = qa; break;
    default: return ERROR;
  }
  rectangles = DepuisQRegion(resultat);
  // The result replaces this region's rectangles and sets the handle, even when the region had not
  // been created.
  m_hObject = this;
  return Complexite();
}

int CRgn::CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }

BOOL CRgn::PtInRegion(int x, int y) const {
  // Right and bottom edges are exclusive.
  for (const RECT& r : rectangles)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return TRUE;
  return FALSE;
}

BOOL CRgn::RectInRegion(LPCRECT r) const {
  if (!r) return FALSE;
  RECT i;
  for (const RECT& x : rectangles)
    if (::IntersectRect(&i, &x, r)) return TRUE;
  return FALSE;
}

int CRgn::GetRgnBox(LPRECT r) const {
  if (!r) return ERROR;
  RECT boite{0, 0, 0, 0};
  bool premier = true;
  for (const RECT& x : rectangles) {
    // An empty region gives the box 0,0,0,0.
    if (premier) boite = x;
    else boite = RECT{std::min(boite.left, x.left), std::min(boite.top, x.top), std::max(boite.right, x.right),
                      std::max(boite.bottom, x.bottom)};
    premier = false;
  }
  *r = boite;
  return Complexite();
}

int CRgn::OffsetRgn(int dx, int dy) {
  // Shifts every rectangle; a region that was never created still returns ERROR.
  for (RECT& r : rectangles) ::OffsetRect(&r, dx, dy);
  return Complexite();
}

BOOL CRgn::EqualRgn(const CRgn* autre) const {
  return autre && VersQRegion(rectangles) == VersQRegion(autre->rectangles);
}

BOOL CRgn::DeleteObject() {
  rectangles.clear();
  return CGdiObject::DeleteObject();
}

// ---------------------------------------------------------------- palettes

BOOL CPalette::CreatePalette(const LOGPALETTE* p) {
  // An empty palette is refused. The entries are copied into the palette's own vector.
  if (m_hObject || !p || p->palNumEntries == 0) return FALSE;
  entrees = std::make_shared<std::vector<PALETTEENTRY>>(p->palPalEntry, p->palPalEntry + p->palNumEntries);
  m_hObject = this;
  return TRUE;
}

void CPalette::AnimatePalette(UINT debut, UINT nombre, const PALETTEENTRY* e) {
  if (!entrees || !e) return;
  for (UINT i = 0; i < nombre && debut + i < entrees->size(); ++i) {
    PALETTEENTRY& cible = (*entrees)[debut + i];
    // Only entries flagged PC_RESERVED take the new colour, and they keep their flags.
    if (cible.peFlags & PC_RESERVED) cible = PALETTEENTRY{e[i].peRed, e[i].peGreen, e[i].peBlue, cible.peFlags};
  }
}

UINT CPalette::GetPaletteEntries(UINT debut, UINT nombre, LPPALETTEENTRY e) const {
  if (!entrees) return 0;
  // A null array asks for the entry count.
  if (!e) return static_cast<UINT>(entrees->size());
  UINT n = 0;
  // Copying stops at the end of the palette; returns how many entries were copied.
  for (; n < nombre && debut + n < entrees->size(); ++n) e[n] = (*entrees)[debut + n];
  return n;
}

UINT CPalette::SetPaletteEntries(UINT debut, UINT nombre, const PALETTEENTRY* e) {
  if (!entrees || !e) return 0;
  UINT n = 0;
  for (; n < nombre && debut + n < entrees->size(); ++n) (*entrees)[debut + n] = e[n];
  return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF couleur) const {
  if (!entrees || entrees->empty()) return CLR_INVALID;
  // A palette-index colour is first resolved against this palette.
  COLORREF c = plateforme::ResoudreCouleur(couleur, this);
  int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  UINT meilleur = 0;
  long long distance = LLONG_MAX;
  for (UINT i = 0; i < entrees->size(); ++i) {
    const PALETTEENTRY& e = (*entrees)[i];
    // Squared RGB distance. Example: (10,20,30) against (12,20,27) gives 4+0+9 = 13.
    long long d = 1LL * (e.peRed - r) * (e.peRed - r) + 1LL * (e.peGreen - g) * (e.peGreen - g) +
                  1LL * (e.peBlue - b) * (e.peBlue - b);
    if (d < distance) distance = d, meilleur = i;  // strict: the lowest index wins a tie
  }
  return meilleur;
}

int CPalette::GetEntryCount() const { return entrees ? static_cast<int>(entrees->size()) : 0; }

BOOL CPalette::ResizePalette(UINT nombre) {
  if (!entrees || nombre == 0) return FALSE;
  // New entries are black with flags 0; shrinking drops the last ones.
  entrees->resize(nombre, PALETTEENTRY{0, 0, 0, 0});
  return TRUE;
}

BOOL CPalette::DeleteObject() {
  entrees.reset();
  return CGdiObject::DeleteObject();
}

// ---------------------------------------------------------------- stock objects and colours

namespace plateforme {

// The colours used to resolve palette indices when no palette with entries is available.
const std::vector<PALETTEENTRY>& PaletteSysteme() {
  static const std::vector<PALETTEENTRY> p = {
      {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
      {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
      {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
      {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}};
  return p;
}

namespace {
// Not owned, and only read by ResoudreCouleur; nullptr falls through to the system palette.
const CPalette* g_paletteDefaut = nullptr;
}

void DefinirPaletteParDefaut(const CPalette* palette) { g_paletteDefaut = palette; }

COLORREF ResoudreCouleur(COLORREF couleur, const CPalette* palette) {
  // A colour whose high byte is not 1 is plain RGB, and the high byte is dropped. Example:
  // 0x02FF0000 gives 0x00FF0000, while 0x01000003 asks for palette entry 3.
  if ((couleur >> 24) != 1) return couleur & 0x00FFFFFFu;
  // A palette without entries falls back to the default palette, then to the system table.
  if (!palette || !palette->entrees) palette = g_paletteDefaut;
  const std::vector<PALETTEENTRY>& entrees =
      palette && palette->entrees ? *palette->entrees : PaletteSysteme();
  // An index beyond the palette takes entry 0, as on the display.
  std::size_t i = couleur & 0xFFFFu;
  if (i >= entrees.size()) i = 0;
  const PALETTEENTRY& e = entrees[i];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}

}  // namespace plateforme

// Builds every stock object on the first call and keeps it in static storage, so the pointers
// returned stay valid for the program's life.
CGdiObject* ObjetStock(int index) {
  static CBrush brosses[5];
  static CBrush brosseNulle, brosseDC;
  static CPen plumes[3];
  static CPen plumeDC;
  static CFont polices[8];
  static CPalette palette;
  static bool pret = false;
  if (!pret) {
    pret = true;
    const COLORREF gris[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), 0};
    for (int i = 0; i < 5; ++i) brosses[i].CreateSolidBrush(gris[i]);
    brosseNulle.style = BS_NULL;
    // The null brush gets its style and handle set directly.
    brosseNulle.m_hObject = &brosseNulle;
    brosseDC.CreateSolidBrush(RGB(255, 255, 255));
    // The DC brush is a white solid brush with couleurDC set.
    brosseDC.couleurDC = true;
    plumes[0].CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    plumes[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    plumes[2].CreatePen(PS_NULL, 0, RGB(0, 0, 0));
    plumeDC.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    for (int i = 0; i < 8; ++i) {
      LOGFONT f{};
      f.lfWeight = FW_NORMAL;
      f.lfCharSet = ANSI_CHARSET;
      int index = OEM_FIXED_FONT + i;
      // Fixed-pitch stock fonts get a monospaced face. DEFAULT_GUI_FONT and ANSI_VAR_FONT use a
      // negative height (character height); the others use 16 as the cell height.
      bool fixe = index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT;
      std::strcpy(f.lfFaceName, fixe ? "Courier New" : index == DEFAULT_GUI_FONT ? "MS Shell Dlg" : "MS Sans Serif");
      f.lfHeight = index == DEFAULT_GUI_FONT || index == ANSI_VAR_FONT ? -11 : 16;
      if (index == SYSTEM_FONT || index == DEVICE_DEFAULT_FONT) f.lfWeight = FW_BOLD;
      polices[i].CreateFontIndirect(&f);
    }
    const auto& systeme = plateforme::PaletteSysteme();
    // The stock palette gets its own copy of the system table, so changing its entries leaves
    // PaletteSysteme unchanged.
    palette.entrees = std::make_shared<std::vector<PALETTEENTRY>>(systeme);
    palette.m_hObject = &palette;
  }
  // Brush indices are used directly as positions in brosses.
  if (index >= WHITE_BRUSH && index <= BLACK_BRUSH) return &brosses[index];
  if (index == NULL_BRUSH) return &brosseNulle;
  if (index >= WHITE_PEN && index <= NULL_PEN) return &plumes[index - WHITE_PEN];
  // DEFAULT_PALETTE is excluded from the font range and answered on its own just below.
  if (index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT && index != DEFAULT_PALETTE)
    return &polices[index - OEM_FIXED_FONT];
  if (index == DEFAULT_PALETTE) return &palette;
  if (index == DC_BRUSH) return &brosseDC;
  if (index == DC_PEN) return &plumeDC;
  // Any other index gives nullptr, so CreateStockObject fails for it.
  return nullptr;
}
