/*
 * Draws into 32-bit QImage surfaces in software, emulating a Windows device context. Each CDC
 * method maps logical coordinates through the window and viewport origins and extents to device
 * pixels, then hands rows of pixels to EtatDC. EtatDC clips those rows to the clip rectangles,
 * mixes them with the pen, brush or source by the raster operation, and records the changed area
 * so the window can be told. EtatDC is held by shared_ptr, so CDC objects joined by Attach share
 * one state, and SaveDC/RestoreDC copy its Attributs on a stack. Drawing reaches a real surface
 * only after AttacherSurface, a window DC constructor, or CreateCompatibleDC followed by selecting
 * a bitmap; before that it lands on a 1×1 fallback image. Between BeginPath and EndPath, shapes
 * are added to a path instead of drawn, and StrokePath or FillPath then draws and clears that
 * path.
 */
#include "platform/DC.h"

#include "platform/DCInterne.h"
#include "platform/QtPont.h"
#include "platform/String.h"
#include "platform/SurfaceFenetre.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

namespace plateforme {

// ---------------------------------------------------------------- device capabilities

namespace {

// A function-local static, built on first use. Values set by ForcerCapacite override every later
// query of that index until OublierCapacites clears them all.
std::map<int, int>& CapacitesForcees() {
  static std::map<int, int> m;
  return m;
}

}  // namespace

void ForcerCapacite(int index, int valeur) { CapacitesForcees()[index] = valeur; }
void OublierCapacites() { CapacitesForcees().clear(); }

// A forced value wins. Otherwise the primary screen is measured when the running application is a
// GUI one. With no such screen, the answers are those of a 1024×768, 96 dpi, 24-bit display, and
// any index not listed answers 0.
int CapaciteEcran(int index) {
  auto it = CapacitesForcees().find(index);
  if (it != CapacitesForcees().end()) return it->second;
  // qobject_cast gives null both for a non-GUI application and when no application exists, so no
  // screen is queried in either case.
  QScreen* ecran = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                       ? QGuiApplication::primaryScreen()
                       : nullptr;
  QSize taille = ecran ? ecran->geometry().size() : QSize(1024, 768);
  double dpiX = ecran ? ecran->logicalDotsPerInchX() : 96, dpiY = ecran ? ecran->logicalDotsPerInchY() : 96;
  int profondeur = ecran ? ecran->depth() : 24;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES: return taille.width();
    case VERTRES: return taille.height();
    // Millimetres from pixels and dots per inch, rounded: for example, 1920 pixels at 96 dpi give
    // 1920 × 25.4 / 96 = 508.
    case HORZSIZE: return static_cast<int>(std::lround(taille.width() * 25.4 / dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(taille.height() * 25.4 / dpiY));
    case LOGPIXELSX: return static_cast<int>(std::lround(dpiX));
    case LOGPIXELSY: return static_cast<int>(std::lround(dpiY));
    // A depth of 24 or more is reported as 32. Lower depths are reported unchanged.
    case BITSPIXEL: return profondeur >= 24 ? 32 : profondeur;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case ASPECTX: case ASPECTY: return 36;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    default: return 0;
  }
}

// ---------------------------------------------------------------- state

namespace {

// The pen's values as copied when it was selected. Drawing reads only this copy, so changing a
// CPen after SelectObject has no effect until it is selected again.
struct DonneesPlume {
  UINT style = PS_SOLID;
  int largeur = 0;
  COLORREF couleur = 0;
  // True when the pen was the stock DC pen; CouleurPlume then takes the colour set by
  // SetDCPenColor instead of couleur.
  bool couleurDC = false;
  std::vector<DWORD> tirets;
};

// The brush's values as copied at selection, like DonneesPlume. The pattern pixels are held by
// shared_ptr, so copying Attributs for SaveDC does not duplicate them.
struct DonneesBrosse {
  UINT style = BS_SOLID;
  COLORREF couleur = RGB(255, 255, 255);
  int hachure = 0;
  bool couleurDC = false;
  int largeurMotif = 0, hauteurMotif = 0;
  bool motifMonochrome = false;
  std::shared_ptr<const std::vector<DWORD>> motif;
};

// The stock DC_PEN object is recognised by its address, so only that one object follows the DC pen
// colour.
DonneesPlume CopiePlume(const CPen& p) {
  DonneesPlume d;
  d.style = p.style, d.largeur = p.largeur, d.couleur = p.couleur, d.tirets = p.tirets;
  d.couleurDC = &p == ObjetStock(DC_PEN);
  return d;
}

DonneesBrosse CopieBrosse(const CBrush& b) {
  DonneesBrosse d;
  d.style = b.style, d.couleur = b.couleur, d.hachure = b.hachure, d.couleurDC = b.couleurDC;
  d.largeurMotif = b.largeurMotif, d.hauteurMotif = b.hauteurMotif, d.motifMonochrome = b.motifMonochrome;
  // Pattern pixels are copied only for BS_PATTERN. Other styles leave motif null, and
  // PeintureBrosse also treats a pattern without pixels as nothing to paint.
  if (b.style == BS_PATTERN) d.motif = std::make_shared<const std::vector<DWORD>>(b.motif);
  return d;
}

// Mix of pen pixel p with destination pixel d for a binary raster mode. The result is always
// opaque, because the top byte is forced to 0xFF.
inline std::uint32_t Rop2(int rop, std::uint32_t p, std::uint32_t d) {
  switch (rop) {
    case R2_COPYPEN: return p;
    case R2_XORPEN: return (p ^ d) | 0xFF000000u;
    case R2_NOTXORPEN: return ~(p ^ d) | 0xFF000000u;
    default: break;
  }
  // Modes other than the three fast cases use rop − 1 as a 4-bit truth table. Bit 0 is set for
  // neither pen nor destination, bit 1 for destination only, bit 2 for pen only, and bit 3 for
  // both. Example: R2_NOT is 6, so c = 5, bits 0 and 2, giving ~p&~d | p&~d = ~d. R2_BLACK is 1,
  // so c = 0 and the result is black.
  unsigned c = static_cast<unsigned>(rop - 1) & 15u;
  std::uint32_t r = 0;
  if (c & 1) r |= ~p & ~d;
  if (c & 2) r |= ~p & d;
  if (c & 4) r |= p & ~d;
  if (c & 8) r |= p & d;
  return r | 0xFF000000u;
}

// Ternary raster operation over pattern p, source s and destination d. Bit i of the code selects
// the minterm whose pattern, source and destination values are bits 2, 1 and 0 of i. Example: 0xCC
// sets bits 2, 3, 6 and 7, which are exactly the minterms with s set, so the result is s. 0xF0
// gives p, and 0x66 gives s XOR d.
inline std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i)
    if ((code >> i) & 1u) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r | 0xFF000000u;
}

// Hatches: 8 × 8 cells aligned on the brush origin.
inline bool PixelHachure(int hachure, int u, int v) {
  // u and v are the pixel's offsets (0 to 7) within its hatch cell. Example: HS_BDIAGONAL lights
  // (0,7), (1,6) … (7,0), the anti-diagonal of each cell.
  switch (hachure) {
    case HS_HORIZONTAL: return v == 0;
    case HS_VERTICAL: return u == 0;
    case HS_FDIAGONAL: return u == v;
    case HS_BDIAGONAL: return u + v == 7;
    case HS_CROSS: return u == 0 || v == 0;
    case HS_DIAGCROSS: return u == v || u + v == 7;
    default: return false;
  }
}

// Remainder that is never negative, so cells and patterns repeat to the left of and above the
// brush origin. Example: Modulo(-3, 8) = 5.
inline int Modulo(int a, int n) {
  int r = a % n;
  return r < 0 ? r + n : r;
}

// Alternating on/off lengths in pixels, starting with on, for one-pixel styled lines. Solid and
// unknown styles give an empty pattern. User lengths are raised to at least 1, and an odd count
// repeats its last length so on and off keep alternating: {4, 2, 6} becomes {4, 2, 6, 6}.
std::vector<int> MotifCosmetique(const DonneesPlume& p) {
  switch (p.style & PS_STYLE_MASK) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
      std::vector<int> m;
      for (DWORD t : p.tirets) m.push_back(std::max<int>(1, static_cast<int>(t)));
      if (m.size() % 2) m.push_back(m.back());
      return m;
    }
    default: return {};
  }
}

// Style position along a styled cosmetic line, kept across the segments of
// one polyline.
struct EtatStyle {
  // Even indices are dashes (drawn) and odd indices gaps. reste counts the pixels left in the
  // current entry.
  std::vector<int> motif;
  std::size_t index = 0;
  int reste = 0;
  // An empty pattern is a solid line, so every pixel is lit.
  bool Allume() const { return motif.empty() || index % 2 == 0; }
  // Advances one pixel. Once the current entry's pixels are used up, moves to the next entry,
  // wrapping at the end of the pattern.
  void Avancer() {
    if (motif.empty()) return;
    if (--reste <= 0) {
      index = (index + 1) % motif.size();
      reste = motif[index];
    }
  }
  // n steps at once: whole turns of the pattern change nothing.
  void Avancer(long long n) {
    // Example: for {3, 3} the period is 6, so Avancer(14) takes only 14 % 6 = 2 single steps. A
    // long clipped-away run therefore costs at most one period.
    if (motif.empty() || n <= 0) return;
    long long periode = 0;
    for (int m : motif) periode += std::max(m, 1);  // an empty dash still takes a step
    if (periode > 0) n %= periode;
    for (; n > 0; --n) Avancer();
  }
  // Starts at the beginning of the first dash. An empty pattern leaves reste at 0 and the line
  // solid.
  void Initialiser(std::vector<int> m) {
    motif = std::move(m);
    index = 0;
    reste = motif.empty() ? 0 : motif[0];
  }
};

// Maps a LOGFONT face name to an installed family. The name is compared case-insensitively and the
// first entry of the table that matches wins.
QString NomFamille(const LOGFONT& lf) {
  std::string nom(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  std::string bas;
  for (char c : nom) bas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::pair<const char*, const char*> equivalents[] = {
      {"arial", "Liberation Sans"},           {"ms sans serif", "Liberation Sans"},
      {"ms shell dlg", "Liberation Sans"},     {"ms shell dlg 2", "Liberation Sans"},
      {"tahoma", "Liberation Sans"},           {"verdana", "DejaVu Sans"},
      {"helvetica", "Liberation Sans"},        {"system", "Liberation Sans"},
      {"segoe ui", "Liberation Sans"},         {"arial narrow", "Liberation Sans Narrow"},
      {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
      {"ms serif", "Liberation Serif"},        {"georgia", "DejaVu Serif"},
      {"courier new", "Liberation Mono"},      {"courier", "Liberation Mono"},
      {"lucida console", "DejaVu Sans Mono"},  {"fixedsys", "Liberation Mono"},
      {"terminal", "Liberation Mono"},         {"consolas", "DejaVu Sans Mono"}};
  for (const auto& e : equivalents)
    if (bas == e.first) return QString::fromLatin1(e.second);
  // A non-empty name not in the table goes to Qt unchanged. Qt's own matching, plus the fallbacks
  // set in CreerPoliceQt, handles missing families.
  if (!nom.empty()) return VersQString(nom);
  // With no name, the pitch and family bits choose: fixed pitch or FF_MODERN gives a mono face,
  // FF_ROMAN a serif one, anything else a sans face.
  if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN)
    return QStringLiteral("Liberation Mono");
  if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) return QStringLiteral("Liberation Serif");
  return QStringLiteral("Liberation Sans");
}

}  // namespace

// All that SaveDC saves and RestoreDC puts back, including the current position, mapping and clip.
// The object pointers are not owned; drawing uses the d… copies taken at selection.
struct Attributs {
  CPen* plume = nullptr;
  CBrush* brosse = nullptr;
  CFont* police = nullptr;
  CBitmap* bitmap = nullptr;
  CPalette* palette = nullptr;
  DonneesPlume dPlume;
  DonneesBrosse dBrosse;
  LOGFONT dPolice{};
  std::shared_ptr<ImageBitmap> image;                   // memory DC: the selected bitmap's pixels
  std::shared_ptr<std::vector<PALETTEENTRY>> entrees;  // the selected palette
  int rop2 = R2_COPYPEN;
  COLORREF texte = 0, fond = RGB(255, 255, 255);
  int modeFond = OPAQUE;
  UINT alignement = 0;
  // Compared directly with device pixel positions in Peinture::Couleur; SetBrushOrg stores it
  // without mapping.
  QPoint origineBrosse;
  int remplissage = ALTERNATE;
  int etirement = BLACKONWHITE;
  int sensArc = AD_COUNTERCLOCKWISE;
  COLORREF couleurBrosseDC = RGB(255, 255, 255), couleurPlumeDC = 0;
  int modeProjection = MM_TEXT;
  QPoint origineFenetre, origineVue;
  // Both extents start at 1×1, so MM_TEXT maps logical to device one to one.
  QSize etendueFenetre{1, 1}, etendueVue{1, 1};
  CPoint position;
  // false means no clip, so the whole surface is visible. true with an empty rectangle list means
  // nothing is visible.
  bool decoupe = false;
  std::vector<QRect> rectanglesDecoupe;  // device units
};

// The drawing state of one device context, shared by every CDC attached to the same handle. It
// holds the target surface, the current attributes, the saved-state stack, the path being recorded
// and reusable work buffers.
struct EtatDC {
  // A surface owned elsewhere (a window's client image), written in place.
  QImage* externe = nullptr;
  // A 1×1 image drawn into when the DC has no surface, so drawing calls need no null checks.
  QImage inutile{1, 1, QImage::Format_RGB32};
  CWnd* fenetre = nullptr;
  // Set only when a window is attached (AttacherSurface). Marquer then grows modifie and Notifier
  // reports it.
  bool notifier = false;
  bool memoire = false;
  QRect modifie;
  // Owned by the state, so the bitmap selected by CreateCompatibleDC lives exactly as long as the
  // state does.
  CBitmap bitmapDefaut;
  Attributs a;
  std::vector<Attributs> pile;
  bool enregistrement = false;
  // Set by EndPath. Only then do StrokePath, FillPath and StrokeAndFillPath accept the path, and
  // each of them clears it.
  bool cheminFini = false;
  QPainterPath chemin;  // device units, integer coordinates on pixel centres
  QPoint debutFigure;
  // Working buffers kept between calls (no allocation per drawn object).
  std::vector<QPoint> tamponPoints;
  std::vector<POINT> tamponDevice;
  std::vector<int> tamponNombres;
  std::vector<std::pair<int, int>> lignesA, lignesB;
  QImage masqueTexte;
  // The Qt font of the selected font, made again only when it changes.
  mutable QFont policeCache;
  mutable LOGFONT policeCle{};
  mutable double echelleXCle = -1, echelleYCle = -1;

  // A selected bitmap comes first, then the attached surface, then the 1×1 fallback.
  QImage& Image() {
    if (a.image) return a.image->image;
    return externe ? *externe : inutile;
  }
  // True only for a memory DC whose selected bitmap has one bit per pixel. Colours are then
  // reduced to black or white.
  bool Monochrome() const { return a.image && a.image->bitsParPixel == 1; }

  // ---- colours
  COLORREF Resoudre(COLORREF c) const {
    // A colour whose top byte is 1 is an index into the selected palette, held in its low 16 bits.
    // An index past the end uses entry 0. Without a non-default palette, the colour goes to
    // ResoudreCouleur.
    if ((c >> 24) == 1 && a.entrees) {
      std::size_t i = c & 0xFFFFu;
      if (i >= a.entrees->size()) i = 0;
      const PALETTEENTRY& e = (*a.entrees)[i];
      return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return ResoudreCouleur(c, nullptr);
  }
  std::uint32_t Pixel(COLORREF c) const {
    std::uint32_t p = VersPixel(Resoudre(c));
    if (Monochrome()) {
      // A monochrome bitmap keeps white for the background colour only... the
      // nearest of black and white otherwise.
      int somme = (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
      // The sum of the three channels decides. For example, RGB(128,128,128) sums to 384 and
      // becomes white, while RGB(127,128,128) becomes black.
      return somme >= 384 ? 0xFFFFFFFFu : 0xFF000000u;
    }
    return p;
  }
  // The DC pen colour replaces the pen's own only for the stock DC pen.
  COLORREF CouleurPlume() const { return a.dPlume.couleurDC ? a.couleurPlumeDC : a.dPlume.couleur; }

  // ---- mapping
  static long long Diviser(long long n, long long d) {
    // Rounded to nearest, halves away from zero.
    if (d < 0) n = -n, d = -d;
    // Examples: Diviser(7, 2) = 4 and Diviser(-7, 2) = -4. Diviser(5, -2) flips both signs to (-5,
    // 2) and gives -3.
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
  }
  // device = (logical − window origin) × viewport extent / window extent + viewport origin, per
  // axis, rounded by Diviser. Example: MM_LOMETRIC at 96 dpi has extents 254 and (96, −96), so
  // logical (254, 127) becomes device (96, −48), with y growing upwards.
  QPoint VersDevice(int x, int y) const {
    return QPoint(static_cast<int>(Diviser(1LL * (x - a.origineFenetre.x()) * a.etendueVue.width(),
                                           a.etendueFenetre.width())) +
                      a.origineVue.x(),
                  static_cast<int>(Diviser(1LL * (y - a.origineFenetre.y()) * a.etendueVue.height(),
                                           a.etendueFenetre.height())) +
                      a.origineVue.y());
  }
  // The inverse of VersDevice. Device (96, −48) in the example above goes back to (254, 127).
  // 64-bit products keep large coordinates times extents from overflowing int.
  QPoint VersLogique(int x, int y) const {
    return QPoint(static_cast<int>(Diviser(1LL * (x - a.origineVue.x()) * a.etendueFenetre.width(),
                                           a.etendueVue.width())) +
                      a.origineFenetre.x(),
                  static_cast<int>(Diviser(1LL * (y - a.origineVue.y()) * a.etendueFenetre.height(),
                                           a.etendueVue.height())) +
                      a.origineFenetre.y());
  }
  // Device pixels per logical unit, as an absolute value so a y-up mapping does not give negative
  // sizes. Pen widths, font sizes and text advances are scaled by these.
  double EchelleX() const { return std::abs(static_cast<double>(a.etendueVue.width()) / a.etendueFenetre.width()); }
  double EchelleY() const {
    return std::abs(static_cast<double>(a.etendueVue.height()) / a.etendueFenetre.height());
  }
  int LargeurPlume() const {
    // Widths 0 and 1 of a non-geometric pen stay one pixel at any scale. Other widths are scaled
    // and rounded, with 1 as the minimum: a geometric width of 10 at MM_LOMETRIC and 96 dpi gives
    // 10 × 96 / 254 ≈ 3.8, so 4 pixels.
    if (a.dPlume.largeur <= 1 && !(a.dPlume.style & PS_GEOMETRIC)) return 1;
    return std::max(1, static_cast<int>(std::lround(a.dPlume.largeur * EchelleX())));
  }
  bool PlumeNulle() const { return (a.dPlume.style & PS_STYLE_MASK) == PS_NULL; }
  bool BrosseNulle() const { return a.dBrosse.style == BS_NULL; }
  bool PlumeCosmetique() const { return LargeurPlume() <= 1; }

  // ---- writing pixels
  QRect Zone() {
    // The surface clipped to the bounding box of the clip rectangles. An active clip with no
    // rectangles gives an empty zone.
    QRect z = Image().rect();
    if (!a.decoupe) return z;
    QRect boite;
    for (const QRect& r : a.rectanglesDecoupe) boite |= r;
    return z & boite;
  }
  void Marquer(int y, int x0, int x1) {
    // Grows the rectangle reported by Notifier. Nothing is recorded when no window is to be told.
    if (notifier) modifie |= QRect(x0, y, x1 - x0, 1);
  }
  // The visible pieces [d, e) of pixels [x0, x1) on row y, each given with
  // the row's pixels: g(ligne, d, e).
  template <class G>
  void Segments(int y, int x0, int x1, G&& g) {
    QImage& im = Image();
    // Rows and columns off the surface are dropped before clipping. The callback therefore only
    // ever sees in-range columns of a valid row.
    if (y < 0 || y >= im.height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, im.width());
    if (x0 >= x1) return;
    auto* ligne = reinterpret_cast<std::uint32_t*>(im.scanLine(y));
    if (!a.decoupe) {
      g(ligne, x0, x1);
      Marquer(y, x0, x1);
      return;
    }
    // The clip rectangles come from QRegion (see Combiner), which makes them non-overlapping, so
    // no pixel of the run is handed out twice. That matters for XOR-like modes.
    for (const QRect& r : a.rectanglesDecoupe) {
      if (y < r.top() || y > r.bottom()) continue;
      // QRect's right edge is inclusive, hence the +1 for the half-open end.
      int d = std::max(x0, r.left()), e = std::min(x1, r.right() + 1);
      if (e <= d) continue;
      g(ligne, d, e);
      Marquer(y, d, e);
    }
  }
  // Each visible pixel of the run through its mixing rule f(pixel, x, y).
  template <class F>
  void Span(int y, int x0, int x1, F&& f) {
    Segments(y, x0, x1, [&](std::uint32_t* ligne, int d, int e) {
      for (int x = d; x < e; ++x) f(ligne[x], x, y);
    });
  }
  // The visible pixels of the run set to one colour: whole rows at a time,
  // for the fills whose result does not depend on what is underneath.
  void RemplirSpan(int y, int x0, int x1, std::uint32_t c) {
    // std::fill over whole pieces of a row; used only when the result does not depend on the
    // destination, that is a plain copy.
    Segments(y, x0, x1, [c](std::uint32_t* ligne, int d, int e) { std::fill(ligne + d, ligne + e, c); });
  }
  // The single-pixel form of the clipping done by Segments: on the surface and, when a clip is
  // active, inside one of its rectangles.
  bool Visible(int x, int y) {
    QImage& im = Image();
    if (x < 0 || y < 0 || x >= im.width() || y >= im.height()) return false;
    if (!a.decoupe) return true;
    for (const QRect& r : a.rectanglesDecoupe)
      if (r.contains(x, y)) return true;
    return false;
  }
  void Point(int x, int y, std::uint32_t c, int rop) {
    if (!Visible(x, y)) return;
    auto& p = reinterpret_cast<std::uint32_t*>(Image().scanLine(y))[x];
    // The colour is mixed with the existing pixel by the given binary mode, so dotted and gap
    // pixels follow SetROP2 too.
    p = Rop2(rop, c, p);
    Marquer(y, x, x + 1);
  }

  // Brush colour at a pixel; false leaves the pixel (transparent hatch gaps).
  struct Peinture {
    // b null means nothing is painted (a pattern brush without pixels). premier is the foreground
    // colour, fond the background colour and opaque the background mode.
    const DonneesBrosse* b;
    std::uint32_t premier, fond;
    bool opaque;
    QPoint origine;
    // Returns false only for the gaps of a hatch in TRANSPARENT mode and for unknown styles, so
    // those pixels keep what is underneath.
    bool Couleur(int x, int y, std::uint32_t& c) const {
      switch (b->style) {
        case BS_SOLID: c = premier; return true;
        case BS_HATCHED:
          if (PixelHachure(b->hachure, Modulo(x - origine.x(), 8), Modulo(y - origine.y(), 8))) {
            c = premier;
            return true;
          }
          c = fond;
          return opaque;
        case BS_PATTERN: {
          // Row-major pattern, repeated from the brush origin. Example: an 8×8 pattern, origin
          // (0,0), pixel (10,3) → row 3, column 2, index 26.
          DWORD v = (*b->motif)[static_cast<std::size_t>(Modulo(y - origine.y(), b->hauteurMotif)) * b->largeurMotif +
                                Modulo(x - origine.x(), b->largeurMotif)];
          // In a monochrome pattern, 0 bits take the foreground (the text colour, see
          // PeintureBrosse) and set bits take the background colour. A colour pattern's value is
          // converted as it stands.
          c = b->motifMonochrome ? (v ? fond : premier) : VersPixel(v);
          return true;
        }
        default: return false;
      }
    }
  };
  // Resolves the brush's colours once per shape rather than once per pixel. Monochrome patterns
  // use the DC's text and background colours, as Windows does, and every other style uses its own
  // colour or the DC brush colour.
  Peinture PeintureBrosse(const DonneesBrosse& b) const {
    Peinture p{&b, 0, Pixel(a.fond), a.modeFond == OPAQUE, a.origineBrosse};
    if (b.style == BS_PATTERN && b.motifMonochrome) {
      p.premier = Pixel(a.texte);
    } else {
      p.premier = Pixel(b.couleurDC ? a.couleurBrosseDC : b.couleur);
    }
    if (b.style == BS_PATTERN && (!b.motif || b.largeurMotif <= 0 || b.hauteurMotif <= 0)) p.b = nullptr;
    return p;
  }
  void SpanBrosse(int y, int x0, int x1, const DonneesBrosse& b, int rop) {
    // A hollow brush paints nothing. PeintureBrosse clears b for a pattern with no pixels or a
    // zero size, so that case returns too.
    if (b.style == BS_NULL) return;
    Peinture p = PeintureBrosse(b);
    if (!p.b) return;
    // A solid brush has the same colour at every pixel: with R2_COPYPEN the row is filled
    // directly, otherwise each pixel is mixed.
    if (b.style == BS_SOLID) {
      std::uint32_t c = p.premier;
      if (rop == R2_COPYPEN) RemplirSpan(y, x0, x1, c);
      else Span(y, x0, x1, [&](std::uint32_t& d, int, int) { d = Rop2(rop, c, d); });
      return;
    }
    Span(y, x0, x1, [&](std::uint32_t& d, int x, int yy) {
      std::uint32_t c;
      if (p.Couleur(x, yy, c)) d = Rop2(rop, c, d);
    });
  }
  void SpanPlume(int y, int x0, int x1) {
    // The pen colour over a run, mixed by the DC's mode; used by wide pens, frames and ellipse
    // outlines.
    std::uint32_t c = Pixel(CouleurPlume());
    int rop = a.rop2;
    if (rop == R2_COPYPEN) RemplirSpan(y, x0, x1, c);
    else Span(y, x0, x1, [&](std::uint32_t& d, int, int) { d = Rop2(rop, c, d); });
  }

  // ---- cosmetic lines: Bresenham, last pixel left out
  // The line is clipped to the surface before stepping, so a line from far
  // outside (a wild coordinate in a file) costs only its visible pixels: the
  // error term and the style are taken to the first visible step directly,
  // and the pixels drawn are those stepping from the start would give.
  void LigneCosmetique(QPoint p0, QPoint p1, EtatStyle& style) {
    // One-pixel line from p0 toward p1 in device pixels. Gap pixels of a styled pen take the
    // background colour in OPAQUE mode and are left alone in TRANSPARENT mode.
    const std::uint32_t c = Pixel(CouleurPlume()), fond = Pixel(a.fond);
    const bool opaque = a.modeFond == OPAQUE;
    const long long x0 = p0.x(), y0 = p0.y();
    // dy is kept negative, as in the usual integer form of Bresenham where err = dx + dy.
    const long long dx = std::llabs(p1.x() - x0), dy = -std::llabs(p1.y() - y0);
    const int sx = x0 < p1.x() ? 1 : -1, sy = y0 < p1.y() ? 1 : -1;
    const long long n = std::max(dx, -dy);
    // A zero-length line draws nothing and does not advance the style.
    if (n == 0) return;
    // Along the major axis every step moves; the minor axis has moved, after
    // i steps, by its share of i rounded (ties as the error term breaks them).
    const bool majeurX = dx >= -dy;
    const long long grand = majeurX ? dx : -dy, petit = majeurX ? -dy : dx;
    // The minor offset after i steps is (2·i·petit + grand) / (2·grand), which is i·petit/grand
    // rounded. 128-bit products keep huge coordinates exact. Example: grand 10, petit 3 gives 0 at
    // i = 1, 1 at i = 2 and 2 at i = 5, matching what stepping gives.
    auto mineur = [&](long long i) {
      return static_cast<long long>((static_cast<__int128>(2) * i * petit + grand) / (2 * static_cast<__int128>(grand)));
    };
    QImage& im = Image();
    const long long m0 = majeurX ? x0 : y0, q0 = majeurX ? y0 : x0;
    const int sm = majeurX ? sx : sy, sq = majeurX ? sy : sx;
    // The last valid coordinate on each axis, whether the major axis is x or y.
    const long long limiteM = (majeurX ? im.width() : im.height()) - 1LL;
    const long long limiteQ = (majeurX ? im.height() : im.width()) - 1LL;
    // Steps whose major coordinate lies on the surface.
    long long debut = sm > 0 ? -m0 : m0 - limiteM, fin = sm > 0 ? limiteM - m0 : m0;
    // Steps run from 0 to n−1; the endpoint itself is never drawn. Example: x from −100 to 50 on a
    // 40-pixel-wide surface gives steps 100 to 139, that is x = 0 to 39.
    debut = std::max(debut, 0LL), fin = std::min(fin, n - 1);
    // Then those whose minor coordinate does: it only grows (or only shrinks)
    // with the step, so the first and last such steps are found by halving.
    auto dedans = [&](long long i) { return sq > 0 ? q0 + mineur(i) >= 0 : q0 - mineur(i) <= limiteQ; };
    auto pasDepasse = [&](long long i) { return sq > 0 ? q0 + mineur(i) <= limiteQ : q0 - mineur(i) >= 0; };
    // The minor coordinate enters the surface at one step and stays in: the first step with dedans
    // true is found by bisection between debut and fin.
    for (long long bas = debut, haut = fin + 1; bas < haut;) {
      const long long milieu = bas + (haut - bas) / 2;
      if (dedans(milieu)) haut = milieu; else bas = milieu + 1;
      debut = bas;
    }
    // The last step before the minor coordinate leaves the surface at the far side, found the same
    // way.
    for (long long bas = debut, haut = fin + 1; bas < haut;) {
      const long long milieu = bas + (haut - bas) / 2;
      if (pasDepasse(milieu)) bas = milieu + 1; else haut = milieu;
      fin = bas - 1;
    }
    // No step is visible on both axes: the whole length still advances the style, as the existing
    // comment below notes.
    if (debut > fin) {
      style.Avancer(n);  // the next segment of a polyline goes on in step
      return;
    }
    // Jumps straight to step debut. The major axis has moved debut pixels and the minor axis
    // mineur(debut) pixels.
    style.Avancer(debut);
    const long long kx = majeurX ? debut : mineur(debut), ky = majeurX ? mineur(debut) : debut;
    long long x = x0 + sx * kx, y = y0 + sy * ky;
    // The error term after kx x-moves and ky y-moves: each x-move adds dy and each y-move adds dx
    // to the starting value dx + dy.
    long long err = static_cast<long long>(static_cast<__int128>(dx) + dy + static_cast<__int128>(kx) * dy +
                                           static_cast<__int128>(ky) * dx);
    for (long long i = debut; i <= fin; ++i) {
      if (style.Allume()) Point(static_cast<int>(x), static_cast<int>(y), c, a.rop2);
      else if (opaque) Point(static_cast<int>(x), static_cast<int>(y), fond, a.rop2);
      style.Avancer();
      const long long e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
    // The style has now advanced debut + (fin − debut + 1) + (n − 1 − fin) = n steps in all, as if
    // the whole line had been drawn.
    style.Avancer(n - 1 - fin);
  }

  // ---- shapes through Qt: a mask of the outline and of the interior
  Qt::PenCapStyle Bout() const {
    // Caps other than flat and square are round, including the zero value of the mask.
    switch (a.dPlume.style & PS_ENDCAP_MASK) {
      case PS_ENDCAP_FLAT: return Qt::FlatCap;
      case PS_ENDCAP_SQUARE: return Qt::SquareCap;
      default: return Qt::RoundCap;
    }
  }
  Qt::PenJoinStyle Jointure() const {
    switch (a.dPlume.style & PS_JOIN_MASK) {
      case PS_JOIN_BEVEL: return Qt::BevelJoin;
      case PS_JOIN_MITER: return Qt::MiterJoin;
      default: return Qt::RoundJoin;
    }
  }
  // Builds a QPen only for its shape (QPainterPathStroker), so its colour does not matter.
  QPen PlumeQt() const {
    int largeur = LargeurPlume();
    QPen pen(Qt::white);
    int style = a.dPlume.style & PS_STYLE_MASK;
    if (largeur <= 1) {
      // A one-pixel outline is stroked with Qt's zero-width pen, using the same on/off lengths as
      // LigneCosmetique.
      pen.setWidth(0);  // cosmetic, one pixel, aliased
      pen.setCapStyle(Qt::FlatCap);
      std::vector<int> motif = MotifCosmetique(a.dPlume);
      if (!motif.empty()) {
        QList<qreal> tirets;
        for (int m : motif) tirets << m;
        pen.setDashPattern(tirets);
      }
      return pen;
    }
    pen.setWidth(largeur);
    pen.setJoinStyle(Jointure());
    // Only geometric pens choose their caps; cosmetic-type wide pens get round caps.
    bool geometrique = (a.dPlume.style & PS_TYPE_MASK) == PS_GEOMETRIC;
    pen.setCapStyle(geometrique ? Bout() : Qt::RoundCap);
    QList<qreal> tirets;
    switch (style) {
      // Qt dash lengths are in multiples of the pen width, so {3, 1} on a 4-pixel pen means 12
      // pixels on and 4 off.
      case PS_DASH: tirets = {3, 1}; break;
      case PS_DOT: tirets = {1, 1}; break;
      case PS_DASHDOT: tirets = {3, 1, 1, 1}; break;
      case PS_DASHDOTDOT: tirets = {3, 1, 1, 1, 1, 1}; break;
      case PS_USERSTYLE:
        // User lengths are logical units, scaled to pixels and divided by the width. Example:
        // width 4 and lengths {8, 4} at scale 1 become {2, 1}, that is 8 and 4 pixels; 0.01 is the
        // minimum.
        for (DWORD t : a.dPlume.tirets) tirets << std::max(0.01, t * EchelleX() / largeur);
        if (tirets.size() % 2) tirets << tirets.back();
        break;
      default: break;
    }
    if (!tirets.isEmpty()) {
      pen.setDashPattern(tirets);
      // A dashed pen that is not geometric uses flat caps, so dashes keep their lengths.
      if (!geometrique) pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
  }
  // Runs of outline pixels: pen (or background for the gaps of a styled
  // pen), sorted by row then column, disjoint.
  struct Trait {
    // One run [x0, x1) of row y; fond marks a gap pixel of a styled pen that takes the background
    // colour.
    int y, x0, x1;
    bool fond;
  };
  std::vector<Trait> traits;
  std::vector<double> tamponXY;
  std::vector<int> tamponComptes;

  // Flattens curves into subpath polygons as x, y pairs plus a point count per subpath, ready for
  // SpansPolygonesF. Subpaths with fewer than two points are dropped.
  void Aplatir(const QPainterPath& chemin) {
    tamponXY.clear();
    tamponComptes.clear();
    for (const QPolygonF& poly : chemin.toSubpathPolygons()) {
      if (poly.size() < 2) continue;
      for (const QPointF& q : poly) tamponXY.push_back(q.x()), tamponXY.push_back(q.y());
      tamponComptes.push_back(static_cast<int>(poly.size()));
    }
  }
  // Fills traits with the pixels of the outline of contour, for Forme.
  void TraitsContour(const QPainterPath& contour) {
    traits.clear();
    int largeur = LargeurPlume();
    if (largeur > 1) {
      QPen pen = PlumeQt();
      QPainterPathStroker s(pen);
      Aplatir(s.createStroke(contour));
      // The stroke outline can cross itself at joins, and the winding rule counts each covered
      // pixel once.
      SpansPolygonesF(tamponXY.data(), tamponComptes.data(), static_cast<int>(tamponComptes.size()), WINDING,
                      [&](int y, int x0, int x1) { traits.push_back(Trait{y, x0, x1, false}); });
      return;
    }
    // One-pixel outlines follow the same steps as LineTo (curves flattened).
    EtatStyle style;
    if ((a.dPlume.style & PS_STYLE_MASK) != PS_SOLID) style.Initialiser(MotifCosmetique(a.dPlume));
    bool opaque = a.modeFond == OPAQUE;
    for (const QPolygonF& poly : contour.toSubpathPolygons()) {
      // Steps each segment like LigneCosmetique, leaving out its last pixel; the next segment
      // starts there, and a closed subpath's last segment ends on the first pixel.
      for (qsizetype i = 0; i + 1 < poly.size(); ++i) {
        QPoint p0 = poly[i].toPoint(), p1 = poly[i + 1].toPoint();
        int x = p0.x(), y = p0.y();
        int dx = std::abs(p1.x() - x), dy = -std::abs(p1.y() - y);
        int sx = x < p1.x() ? 1 : -1, sy = y < p1.y() ? 1 : -1;
        int err = dx + dy, n = std::max(dx, -dy);
        for (int k = 0; k < n; ++k) {
          if (style.Allume()) traits.push_back(Trait{y, x, x + 1, false});
          else if (opaque) traits.push_back(Trait{y, x, x + 1, true});
          style.Avancer();
          int e2 = 2 * err;
          if (e2 >= dy) err += dy, x += sx;
          if (e2 <= dx) err += dx, y += sy;
        }
      }
    }
    // Each pixel once (a closing segment meets the first one); the pen wins
    // over a gap on the same pixel.
    std::sort(traits.begin(), traits.end(), [](const Trait& u, const Trait& v) {
      return u.y != v.y ? u.y < v.y : u.x0 != v.x0 ? u.x0 < v.x0 : u.fond < v.fond;
    });
    // std::unique keeps the first of the runs sharing a pixel, and the sort puts the pen (fond
    // false) before the gap, so the pen wins.
    traits.erase(std::unique(traits.begin(), traits.end(),
                             [](const Trait& u, const Trait& v) { return u.y == v.y && u.x0 == v.x0; }),
                 traits.end());
  }
  // Outline (path on pixel positions) and interior (path on pixel corners,
  // filled by the Windows polygon rule) drawn as one shape: a pixel of the
  // outline takes the pen, any other pixel of the interior the brush.
  void Forme(const QPainterPath* contour, const QPainterPath* interieur, Qt::FillRule regle) {
    // Only the parts that exist are drawn: no pen or no contour skips the outline, and no brush or
    // no interior skips the fill.
    bool avecContour = contour && !PlumeNulle();
    bool avecInterieur = interieur && !BrosseNulle();
    if (!avecContour && !avecInterieur) return;
    if (avecContour) TraitsContour(*contour);
    else traits.clear();
    int rop = a.rop2;
    if (avecInterieur) {
      Peinture peinture = PeintureBrosse(a.dBrosse);
      Aplatir(*interieur);
      // Paints one interior run with the brush, mixed by the DC mode; transparent hatch gaps stay
      // unchanged.
      auto peindre = [&](int y, int x0, int x1) {
        if (x1 <= x0 || !peinture.b) return;
        Span(y, x0, x1, [&](std::uint32_t& d, int xx, int yy) {
          std::uint32_t c;
          if (peinture.Couleur(xx, yy, c)) d = Rop2(rop, c, d);
        });
      };
      std::vector<double> xy;
      std::vector<int> comptes;
      // The flattened interior is moved out for the fill and moved back after, so the buffers keep
      // their capacity for the next call.
      xy.swap(tamponXY);
      comptes.swap(tamponComptes);
      SpansPolygonesF(xy.data(), comptes.data(), static_cast<int>(comptes.size()),
                      regle == Qt::WindingFill ? WINDING : ALTERNATE, [&](int y, int x0, int x1) {
                        // Leave the outline's pixels to the pen.
                        auto it = std::lower_bound(traits.begin(), traits.end(), y,
                                                   [](const Trait& t, int yy) { return t.y < yy; });
                        // The traits of row y are sorted by x0: each one that overlaps the run
                        // cuts it, and the piece to its left takes the brush.
                        for (; it != traits.end() && it->y == y && x0 < x1; ++it) {
                          if (it->x1 <= x0) continue;
                          if (it->x0 >= x1) break;
                          peindre(y, x0, it->x0);
                          x0 = std::max(x0, it->x1);
                        }
                        peindre(y, x0, x1);
                      });
      xy.swap(tamponXY);
      comptes.swap(tamponComptes);
    }
    // Outline pixels are painted after the interior and were excluded from it, so each pixel
    // changes once even in XOR modes.
    std::uint32_t cPlume = Pixel(CouleurPlume()), cFond = Pixel(a.fond);
    for (const Trait& t : traits) {
      std::uint32_t c = t.fond ? cFond : cPlume;
      Span(t.y, t.x0, t.x1, [&](std::uint32_t& d, int, int) { d = Rop2(rop, c, d); });
    }
  }

  // ---- polylines and polygons on device points
  void Polyligne(const std::vector<QPoint>& pts, bool fermer) {
    // Fewer than two points or a null pen draws nothing.
    if (pts.size() < 2 || PlumeNulle()) return;
    // One style state runs through the whole polyline, including the closing segment, so dashes do
    // not restart at each vertex.
    if (PlumeCosmetique()) {
      EtatStyle style;
      if ((a.dPlume.style & PS_STYLE_MASK) != PS_SOLID) style.Initialiser(MotifCosmetique(a.dPlume));
      for (std::size_t i = 0; i + 1 < pts.size(); ++i) LigneCosmetique(pts[i], pts[i + 1], style);
      if (fermer) LigneCosmetique(pts.back(), pts.front(), style);
      return;
    }
    if (PlumeLargeSimple()) {
      PolyligneLargeRonde(pts, fermer);
      return;
    }
    // Remaining cases (styled wide pens, square or flat caps, non-idempotent modes) go through the
    // Qt stroke in Forme.
    QPainterPath chemin;
    chemin.moveTo(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) chemin.lineTo(pts[i]);
    if (fermer) chemin.closeSubpath();
    Forme(&chemin, nullptr, Qt::WindingFill);
  }
  // A wide solid pen with round ends and joins, in a mix mode where a pixel
  // painted twice looks as painted once: each segment is a band and each
  // vertex a disc, painted directly (the common case of wide lines).
  bool PlumeLargeSimple() const {
    // Only solid and inside-frame styles qualify. A geometric pen must also have round caps and
    // joins, since bands plus discs can draw nothing else.
    int style = a.dPlume.style & PS_STYLE_MASK;
    if (style != PS_SOLID && style != PS_INSIDEFRAME) return false;
    if ((a.dPlume.style & PS_TYPE_MASK) == PS_GEOMETRIC &&
        ((a.dPlume.style & PS_ENDCAP_MASK) != PS_ENDCAP_ROUND || (a.dPlume.style & PS_JOIN_MASK) != PS_JOIN_ROUND))
      return false;
    return Idempotent();
  }
  // Whether painting a pixel twice leaves it as painting it once.
  bool Idempotent() const {
    // These modes give the same result when applied twice to a pixel, so overlapping bands and
    // discs may paint a pixel more than once.
    switch (a.rop2) {
      case R2_COPYPEN: case R2_NOTCOPYPEN: case R2_BLACK: case R2_WHITE: case R2_NOP:
      case R2_MASKPEN: case R2_MERGEPEN: case R2_MASKNOTPEN: case R2_MERGENOTPEN: return true;
      default: return false;
    }
  }
  std::vector<int> demiDisque;  // half-width of the disc per row offset
  // The width demiDisque was built for; it is rebuilt only when the pen width changes.
  int rayonDisque = -1;
  void PolyligneLargeRonde(const std::vector<QPoint>& pts, bool fermer) {
    int largeur = LargeurPlume();
    double r = largeur / 2.0;
    if (rayonDisque != largeur) {
      rayonDisque = largeur;
      // Example: width 5 gives r = 2.5 and R = 2. Row 0 has half-width ceil(2.5) − 1 = 2 (five
      // pixels), and rows ±2 have ceil(1.5) − 1 = 1 (three pixels). −1 marks an empty row.
      int R = static_cast<int>(std::floor(r));
      demiDisque.assign(static_cast<std::size_t>(2 * R + 1), -1);
      for (int dy = -R; dy <= R; ++dy) {
        double reste = r * r - dy * dy;
        // Points strictly inside the circle, as the bands' half-open rule keeps them.
        demiDisque[static_cast<std::size_t>(dy + R)] =
            reste <= 0 ? -1 : static_cast<int>(std::ceil(std::sqrt(reste) - 1e-9)) - 1;
      }
    }
    int R = static_cast<int>(demiDisque.size() / 2);
    auto disque = [&](QPoint c) {
      for (int dy = -R; dy <= R; ++dy) {
        int h = demiDisque[static_cast<std::size_t>(dy + R)];
        if (h >= 0) SpanPlume(c.y() + dy, c.x() - h, c.x() + h + 1);
      }
    };
    std::size_t n = pts.size();
    // A closed polyline adds the segment from the last point back to the first.
    std::size_t segments = fermer ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
      QPoint p = pts[i], q = pts[(i + 1) % n];
      double dx = q.x() - p.x(), dy = q.y() - p.y(), l = std::hypot(dx, dy);
      if (l > 0) {
        // The unit normal to the segment, times half the width; the band is the segment pushed by
        // it to each side.
        double nx = -dy / l * r, ny = dx / l * r;
        double bande[8] = {p.x() + nx, p.y() + ny, q.x() + nx, q.y() + ny, q.x() - nx, q.y() - ny, p.x() - nx, p.y() - ny};
        int quatre = 4;
        SpansPolygonesF(bande, &quatre, 1, ALTERNATE, [&](int y, int x0, int x1) { SpanPlume(y, x0, x1); });
      }
    }
    // A disc on each vertex rounds the ends and joins. It also covers zero-length segments, which
    // get no band.
    for (const QPoint& p : pts) disque(p);
  }
  void RemplirPolygones(const std::vector<POINT>& pts, const std::vector<int>& nombres, int mode) {
    if (BrosseNulle()) return;
    // A copy of the brush data is taken because SpanBrosse takes a reference through the whole
    // fill.
    DonneesBrosse b = a.dBrosse;
    SpansPolygones(pts.data(), nombres.data(), static_cast<int>(nombres.size()), mode,
                   [&](int y, int x0, int x1) { SpanBrosse(y, x0, x1, b, a.rop2); });
  }

  // ---- ellipses and rectangles by rows
  // Rows of the ellipse inscribed in [l, r) × [t, b): pixel centres inside.
  static void LignesEllipse(int l, int t, int r, int b, std::vector<std::pair<int, int>>& lignes) {
    // A row y is filled where |x + 0.5 − cx| ≤ dx at its centre y + 0.5. Example: box
    // [0,10)×[0,10), row 0: dy = −0.9, dx ≈ 2.18, x0 = ceil(2.32) = 3, x1 = floor(6.68) + 1 = 7,
    // so pixels 3 to 6.
    lignes.assign(static_cast<std::size_t>(std::max(0, b - t)), {0, 0});
    if (r <= l || b <= t) return;
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0, ra = (r - l) / 2.0, rb = (b - t) / 2.0;
    for (int y = t; y < b; ++y) {
      double dy = (y + 0.5 - cy) / rb;
      double reste = 1 - dy * dy;
      if (reste < 0) continue;
      double dx = ra * std::sqrt(reste);
      // The 1e-9 slack keeps pixel centres that land exactly on the edge.
      int x0 = static_cast<int>(std::ceil(cx - dx - 0.5 - 1e-9));
      int x1 = static_cast<int>(std::floor(cx + dx - 0.5 + 1e-9)) + 1;
      if (x1 > x0) lignes[static_cast<std::size_t>(y - t)] = {x0, x1};
    }
  }
  // Draws a shape given by its outer rows and inner rows (same top): the
  // difference takes the pen, the inner rows the brush.
  void FormeParLignes(int t, const std::vector<std::pair<int, int>>& exterieur, int tInterieur,
                      const std::vector<std::pair<int, int>>& interieur, bool contour) {
    // A row with no inner part is all pen. Otherwise the pen covers the two ends and the brush the
    // middle, so no pixel takes both.
    DonneesBrosse b = a.dBrosse;
    for (std::size_t i = 0; i < exterieur.size(); ++i) {
      int y = t + static_cast<int>(i);
      auto [x0, x1] = exterieur[i];
      if (x1 <= x0) continue;
      std::pair<int, int> in{0, 0};
      // The inner rows may start lower than the outer ones (a wide pen). j is this row's index
      // among them, and an out-of-range index leaves in empty.
      long j = y - tInterieur;
      if (j >= 0 && j < static_cast<long>(interieur.size())) in = interieur[static_cast<std::size_t>(j)];
      in.first = std::max(in.first, x0);
      in.second = std::min(in.second, x1);
      if (in.second <= in.first) {
        if (contour) SpanPlume(y, x0, x1);
        continue;
      }
      if (contour) {
        SpanPlume(y, x0, in.first);
        SpanPlume(y, in.second, x1);
      }
      if (!BrosseNulle()) SpanBrosse(y, in.first, in.second, b, a.rop2);
    }
  }
  // Rows of a shape with no outline, each [first, second), painted with the brush in the DC mode.
  void RemplirLignes(int t, const std::vector<std::pair<int, int>>& lignes) {
    if (BrosseNulle()) return;
    DonneesBrosse b = a.dBrosse;
    for (std::size_t i = 0; i < lignes.size(); ++i)
      if (lignes[i].second > lignes[i].first)
        SpanBrosse(t + static_cast<int>(i), lignes[i].first, lignes[i].second, b, a.rop2);
  }
  // Inner rows of a one-pixel outline: pixels whose four neighbours are inside.
  static void InterieurUnPixel(const std::vector<std::pair<int, int>>& l, std::vector<std::pair<int, int>>& in) {
    // The first and last rows and rows next to an empty row get no interior: every pixel there
    // lies on the one-pixel outline.
    in.assign(l.size(), {0, 0});
    for (std::size_t i = 1; i + 1 < l.size(); ++i) {
      if (l[i].second <= l[i].first) continue;
      // The interior of row i is at least one pixel in from its own ends and within the rows above
      // and below. Example: rows [3,7), [1,9), [1,9) give row 1 the interior [3,7).
      int g = std::max({l[i].first + 1, l[i - 1].first, l[i + 1].first});
      int d = std::min({l[i].second - 1, l[i - 1].second, l[i + 1].second});
      if (l[i - 1].second <= l[i - 1].first || l[i + 1].second <= l[i + 1].first) continue;
      if (d > g) in[i] = {g, d};
    }
  }

  // ---- text
  QFont PoliceQt() const {
    // The Qt font is rebuilt only when the LOGFONT bytes or the scale change. The comparison is
    // byte for byte over the whole structure, face name buffer included.
    if (echelleXCle == EchelleX() && echelleYCle == EchelleY() &&
        std::memcmp(&policeCle, &a.dPolice, sizeof(LOGFONT)) == 0)
      return policeCache;
    policeCache = CreerPoliceQt();
    policeCle = a.dPolice;
    echelleXCle = EchelleX();
    echelleYCle = EchelleY();
    return policeCache;
  }
  // Builds an unantialiased, fully hinted Qt font from the selected LOGFONT at the current scale,
  // with fallback families after the mapped one.
  QFont CreerPoliceQt() const {
    const LOGFONT& lf = a.dPolice;
    QFont f;
    f.setFamilies({NomFamille(lf), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    // lfWeight uses the same 100 to 900 scale as QFont::Weight, so it is clamped and passed
    // straight through; 0 keeps Qt's default weight.
    if (lf.lfWeight > 0) f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 100, 900)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // A negative height is the character height in pixels: −16 at scale 1 gives 16 pixels.
    double h = lf.lfHeight * EchelleY();
    int pixels;
    if (lf.lfHeight < 0) {
      pixels = std::max(1, static_cast<int>(std::lround(-h)));
    } else if (lf.lfHeight > 0) {
      // A positive height is the cell height (ascent + descent).
      f.setPixelSize(100);
      QFontMetricsF m(f);
      // The cell height is measured at 100 pixels and scaled. Example: lfHeight 20 with ascent +
      // descent of 115 at 100 pixels gives 20 × 100 / 115 ≈ 17.
      pixels = std::max(1, static_cast<int>(std::lround(h * 100.0 / std::max(1.0, m.ascent() + m.descent()))));
    } else {
      pixels = 13;
    }
    f.setPixelSize(pixels);
    // A given average width becomes a Qt stretch percentage relative to the font's natural
    // average. Example: lfWidth 6 against an average of 8 gives 75.
    if (lf.lfWidth > 0) {
      QFontMetricsF m(f);
      double moyenne = m.averageCharWidth();
      if (moyenne > 0)
        f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth * EchelleX() / moyenne)), 1, 4000));
    }
    return f;
  }
  // Draws one run of text whose reference point is at device point o.
  // Returns the advance (device pixels) along the text direction.
  int Texte(QPoint o, const QString& s, UINT alignement, const QRect* rectangleOpaque, const QRect* decoupe,
            const int* avances) {
    // Draws by first rendering a grey mask of the text and its background, then writing the mask's
    // runs in the text and background colours.
    QFont f = PoliceQt();
    QFontMetrics m(f);
    int largeur = 0;
    std::vector<int> positions;
    // With explicit advances, each character sits at the sum of the advances before it and the
    // width is their total. Otherwise Qt measures the string.
    if (avances) {
      for (qsizetype i = 0; i < s.size(); ++i) positions.push_back(largeur), largeur += avances[i];
    } else {
      largeur = m.horizontalAdvance(s);
    }
    int hauteur = m.ascent() + m.descent();
    // Escapement is in tenths of a degree.
    double angle = a.dPolice.lfEscapement / 10.0;
    QTransform t;
    t.translate(o.x(), o.y());
    // Qt turns clockwise on a y-down surface, so the negative angle turns the text
    // counter-clockwise: escapement 900 writes upwards.
    t.rotate(-angle);
    int x = 0;
    // The reference point is the left end by default, the middle for TA_CENTER and the right end
    // for TA_RIGHT.
    switch (alignement & TA_CENTER) {
      case TA_CENTER: x = -largeur / 2; break;
      case TA_RIGHT: x = -largeur; break;
      default: break;
    }
    // The baseline sits ascent below a top-aligned reference point, on the point for TA_BASELINE
    // and descent above it for TA_BOTTOM.
    int base = m.ascent();
    switch (alignement & TA_BASELINE) {
      case TA_BASELINE: base = 0; break;
      case TA_BOTTOM: base = -m.descent(); break;
      default: break;
    }
    QRectF cellule(x, base - m.ascent(), largeur, hauteur);
    QPainterPath fondTexte;
    fondTexte.addRect(cellule);
    fondTexte = t.map(fondTexte);
    // The area touched: the rotated cell plus the opaque rectangle, with a 2-pixel margin for
    // glyphs that overhang, cut to the visible zone and to the ETO_CLIPPED rectangle.
    QRect b = (rectangleOpaque ? QRectF(*rectangleOpaque) | fondTexte.boundingRect() : fondTexte.boundingRect())
                  .toAlignedRect()
                  .adjusted(-2, -2, 2, 2) &
              Zone();
    if (decoupe) b &= *decoupe;
    // The advance is still returned when nothing is drawn, so TA_UPDATECP moves the position
    // anyway.
    if (b.isEmpty() || s.isEmpty()) return largeur;
    // The mask only grows, and only its top-left area of b's size is cleared and used.
    if (masqueTexte.width() < b.width() || masqueTexte.height() < b.height())
      masqueTexte = QImage(std::max(b.width(), masqueTexte.width()), std::max(b.height(), masqueTexte.height()),
                           QImage::Format_Grayscale8);
    QImage& masque = masqueTexte;
    for (int y = 0; y < b.height(); ++y) std::memset(masque.scanLine(y), 0, static_cast<std::size_t>(b.width()));
    {
      QPainter p(&masque);
      p.setClipRect(0, 0, b.width(), b.height());
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setRenderHint(QPainter::TextAntialiasing, false);
      p.translate(-b.x(), -b.y());
      // Mask value 1 marks background pixels: the opaque rectangle, and the text cell in OPAQUE
      // mode.
      if (rectangleOpaque) p.fillRect(*rectangleOpaque, QColor(1, 1, 1));
      if (a.modeFond == OPAQUE) p.fillPath(fondTexte, QColor(1, 1, 1));
      p.setTransform(t, true);
      p.setFont(f);
      // Glyph pixels are written as 255. Antialiasing is off, so the mask holds only 0, 1 and 255.
      p.setPen(QColor(255, 255, 255));
      if (avances) {
        for (qsizetype i = 0; i < s.size(); ++i) p.drawText(QPointF(x + positions[i], base), QString(s[i]));
      } else {
        p.drawText(QPointF(x, base), s);
      }
    }
    // Text is not affected by the mix mode.
    std::uint32_t cTexte = Pixel(a.texte), cFond = Pixel(a.fond);
    // Each row is scanned for runs of equal kind (text or background), and each run is written in
    // one colour.
    for (int y = 0; y < b.height(); ++y) {
      const uchar* ligne = masque.constScanLine(y);
      int xx = 0;
      while (xx < b.width()) {
        uchar v = ligne[xx];
        if (!v) {
          ++xx;
          continue;
        }
        int debut = xx;
        // 128 separates glyph pixels from background pixels; zero pixels are left untouched.
        bool texte = v >= 128;
        while (xx < b.width() && ligne[xx] && (ligne[xx] >= 128) == texte) ++xx;
        std::uint32_t c = texte ? cTexte : cFond;
        // The colour is written as is, so SetROP2 does not affect text.
        Span(b.y() + y, b.x() + debut, b.x() + xx, [c](std::uint32_t& d, int, int) { d = c; });
      }
    }
    return largeur;
  }

  // Reports the changed area to the window with an exclusive right and bottom, then starts a new
  // empty area. It is called on DeleteDC and in the CDC destructor.
  void Notifier() {
    if (notifier && fenetre && !modifie.isEmpty()) {
      SurfaceModifiee(fenetre, RectangleModifie{modifie.left(), modifie.top(), modifie.right() + 1,
                                                modifie.bottom() + 1});
    }
    modifie = QRect();
  }
};

}  // namespace plateforme

using plateforme::EtatDC;

// ---------------------------------------------------------------- construction

namespace {

// A device context as created: stock black pen, white brush, system font,
// default palette.
std::shared_ptr<EtatDC> NouvelEtat() {
  // The fallback image is filled white.
  auto e = std::make_shared<EtatDC>();
  e->inutile.fill(0xFFFFFFFFu);
  e->a.plume = static_cast<CPen*>(ObjetStock(BLACK_PEN));
  e->a.brosse = static_cast<CBrush*>(ObjetStock(WHITE_BRUSH));
  e->a.police = static_cast<CFont*>(ObjetStock(SYSTEM_FONT));
  e->a.palette = static_cast<CPalette*>(ObjetStock(DEFAULT_PALETTE));
  e->a.dPlume = plateforme::CopiePlume(*e->a.plume);
  e->a.dBrosse = plateforme::CopieBrosse(*e->a.brosse);
  e->a.dPolice = e->a.police->description;
  return e;
}

}  // namespace

// Each new CDC gets a state of its own until Attach replaces it.
CDC::CDC() : d(NouvelEtat()) {}

// Fails on a null handle or when this object already has one. On success it takes the state of the
// DC that FromHandle returns for the handle, so both objects draw with, and change, the same
// state.
BOOL CDC::Attach(HDC h) {
  if (!h || m_hDC) return FALSE;
  d = FromHandle(h)->d;
  m_hDC = m_hAttribDC = h;
  return TRUE;
}

// This object gets a fresh default state; the shared state lives on with any other holder.
HDC CDC::Detach() {
  HDC h = m_hDC;
  d = NouvelEtat();
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

// Changes drawn through this object are reported to the window on destruction, so window DCs
// created on the stack report when they go out of scope.
CDC::~CDC() { d->Notifier(); }

void CDC::AttacherSurface(QImage* surface, CWnd* fenetre, bool notifier) {
  // The pixel code reads and writes 32 bits per pixel, so a surface in any other format is
  // converted in place first.
  if (surface && surface->format() != QImage::Format_RGB32 && surface->format() != QImage::Format_ARGB32)
    *surface = surface->convertToFormat(QImage::Format_RGB32);
  d->externe = surface;
  d->fenetre = fenetre;
  // Notification needs a window to tell, so it stays off without one.
  d->notifier = notifier && fenetre;
  // The object's own address serves as its handle.
  m_hDC = m_hAttribDC = this;
}

QImage* CDC::Surface() const { return &d->Image(); }

// The argument is ignored. Fails when the object already has a handle. The DC becomes a memory DC
// holding a 1×1 bitmap of one plane and one bit per pixel, which SelectObject can replace with a
// real bitmap.
BOOL CDC::CreateCompatibleDC(CDC*) {
  if (m_hDC) return FALSE;
  d->memoire = true;
  d->bitmapDefaut.CreateBitmap(1, 1, 1, 1, nullptr);
  d->a.bitmap = &d->bitmapDefaut;
  d->a.image = d->bitmapDefaut.image;
  m_hDC = m_hAttribDC = this;
  return TRUE;
}

BOOL CDC::CreateDC(LPCTSTR pilote, LPCTSTR, LPCTSTR, const void*) {
  // Only the "DISPLAY" driver is accepted. The DC then has a handle but no surface, and draws into
  // the fallback image.
  if (m_hDC || !pilote || std::strcmp(pilote, "DISPLAY") != 0) return FALSE;
  m_hDC = m_hAttribDC = this;
  return TRUE;
}

BOOL CDC::CreateIC(LPCTSTR pilote, LPCTSTR peripherique, LPCTSTR sortie, const void* init) {
  return CreateDC(pilote, peripherique, sortie, init);
}

// Reports pending changes, then returns the object to a fresh state with no handle.
BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  d->Notifier();
  d = NouvelEtat();
  m_hDC = m_hAttribDC = nullptr;
  return TRUE;
}

// ---------------------------------------------------------------- objects

CPen* CDC::SelectObject(CPen* pen) {
  // Objects without a handle are refused with nullptr and the selection is left unchanged.
  // Otherwise the previous pen is returned for reselection.
  if (!pen || !pen->m_hObject) return nullptr;
  CPen* ancien = d->a.plume;
  d->a.plume = pen;
  d->a.dPlume = plateforme::CopiePlume(*pen);
  return ancien;
}

CBrush* CDC::SelectObject(CBrush* brosse) {
  if (!brosse || !brosse->m_hObject) return nullptr;
  CBrush* ancienne = d->a.brosse;
  d->a.brosse = brosse;
  d->a.dBrosse = plateforme::CopieBrosse(*brosse);
  return ancienne;
}

CFont* CDC::SelectObject(CFont* police) {
  if (!police || !police->m_hObject) return nullptr;
  CFont* ancienne = d->a.police;
  d->a.police = police;
  d->a.dPolice = police->description;
  return ancienne;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  // Only a memory device context takes a bitmap.
  if (!d->memoire || !bitmap || !bitmap->m_hObject || !bitmap->image) return nullptr;
  CBitmap* ancien = d->a.bitmap;
  d->a.bitmap = bitmap;
  d->a.image = bitmap->image;
  return ancien;
}

int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

// Dispatches on the dynamic type to the typed overloads. A region becomes the clip and returns
// nullptr, since there is no previous region to give back.
CGdiObject* CDC::SelectObject(CGdiObject* objet) {
  if (!objet) return nullptr;
  if (auto* p = dynamic_cast<CPen*>(objet)) return SelectObject(p);
  if (auto* b = dynamic_cast<CBrush*>(objet)) return SelectObject(b);
  if (auto* f = dynamic_cast<CFont*>(objet)) return SelectObject(f);
  if (auto* m = dynamic_cast<CBitmap*>(objet)) return SelectObject(m);
  if (auto* r = dynamic_cast<CRgn*>(objet)) {
    SelectClipRgn(r);
    return nullptr;
  }
  if (auto* p = dynamic_cast<CPalette*>(objet)) return SelectPalette(p, FALSE);
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
  // Unknown stock indices select nothing.
  CGdiObject* o = ObjetStock(index);
  return o ? SelectObject(o) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return d->a.plume; }
CBrush* CDC::GetCurrentBrush() const { return d->a.brosse; }
CFont* CDC::GetCurrentFont() const { return d->a.police; }
CBitmap* CDC::GetCurrentBitmap() const { return d->a.bitmap; }
CPalette* CDC::GetCurrentPalette() const { return d->a.palette; }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
  if (!palette || !palette->m_hObject) return nullptr;
  CPalette* ancienne = d->a.palette;
  d->a.palette = palette;
  // The default palette clears entrees, so palette-index colours resolve through ResoudreCouleur
  // instead of a table.
  d->a.entrees = palette == ObjetStock(DEFAULT_PALETTE) ? nullptr : palette->entrees;
  return ancienne;
}

// The count of entries in the selected palette; 0 for the default palette.
UINT CDC::RealizePalette() { return d->a.entrees ? static_cast<UINT>(d->a.entrees->size()) : 0; }

int CDC::SaveDC() {
  // Pushes a copy of every attribute. The returned level is the stack depth, starting at 1.
  d->pile.push_back(d->a);
  return static_cast<int>(d->pile.size());
}

BOOL CDC::RestoreDC(int niveau) {
  int n = static_cast<int>(d->pile.size());
  // A negative level counts back from the top: with three saved states, −1 becomes 3. Restoring
  // level k also discards every level above it, so the stack is left with k − 1 entries.
  if (niveau < 0) niveau = n + 1 + niveau;
  if (niveau < 1 || niveau > n) return FALSE;
  d->a = d->pile[static_cast<std::size_t>(niveau - 1)];
  d->pile.resize(static_cast<std::size_t>(niveau - 1));
  return TRUE;
}

// ---------------------------------------------------------------- attributes

int CDC::SetROP2(int mode) {
  int ancien = d->a.rop2;
  // A mode outside R2_BLACK to R2_WHITE leaves the current one but still returns it.
  if (mode >= R2_BLACK && mode <= R2_WHITE) d->a.rop2 = mode;
  return ancien;
}
int CDC::GetROP2() const { return d->a.rop2; }
COLORREF CDC::SetTextColor(COLORREF c) { return std::exchange(d->a.texte, c); }
COLORREF CDC::GetTextColor() const { return d->a.texte; }
COLORREF CDC::SetBkColor(COLORREF c) { return std::exchange(d->a.fond, c); }
COLORREF CDC::GetBkColor() const { return d->a.fond; }
int CDC::SetBkMode(int mode) {
  // Invalid modes return 0 and change nothing.
  if (mode != OPAQUE && mode != TRANSPARENT) return 0;
  return std::exchange(d->a.modeFond, mode);
}
int CDC::GetBkMode() const { return d->a.modeFond; }
UINT CDC::SetTextAlign(UINT alignement) { return std::exchange(d->a.alignement, alignement); }
UINT CDC::GetTextAlign() const { return d->a.alignement; }
CPoint CDC::SetBrushOrg(int x, int y) {
  QPoint ancienne = std::exchange(d->a.origineBrosse, QPoint(x, y));
  return CPoint(ancienne.x(), ancienne.y());
}
CPoint CDC::GetBrushOrg() const { return CPoint(d->a.origineBrosse.x(), d->a.origineBrosse.y()); }
int CDC::SetPolyFillMode(int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return std::exchange(d->a.remplissage, mode);
}
int CDC::GetPolyFillMode() const { return d->a.remplissage; }
// Any value is stored; only HALFTONE changes drawing (see TransfertBloc).
int CDC::SetStretchBltMode(int mode) { return std::exchange(d->a.etirement, mode); }
int CDC::GetStretchBltMode() const { return d->a.etirement; }
int CDC::SetArcDirection(int sens) {
  if (sens != AD_CLOCKWISE && sens != AD_COUNTERCLOCKWISE) return 0;
  return std::exchange(d->a.sensArc, sens);
}
int CDC::GetArcDirection() const { return d->a.sensArc; }
COLORREF CDC::SetDCBrushColor(COLORREF c) { return std::exchange(d->a.couleurBrosseDC, c); }
COLORREF CDC::GetDCBrushColor() const { return d->a.couleurBrosseDC; }
COLORREF CDC::SetDCPenColor(COLORREF c) { return std::exchange(d->a.couleurPlumeDC, c); }
COLORREF CDC::GetDCPenColor() const { return d->a.couleurPlumeDC; }
// Goes through Pixel, so a monochrome bitmap answers black or white and palette indices are
// resolved.
COLORREF CDC::GetNearestColor(COLORREF c) const { return plateforme::DepuisPixel(d->Pixel(c)); }

// ---------------------------------------------------------------- mapping

int CDC::SetMapMode(int mode) {
  // MM_TEXT resets both extents to 1×1. The isotropic and anisotropic modes keep the current
  // extents for SetWindowExt and SetViewportExt to change. Unknown modes return 0 and change
  // nothing.
  int ancien = d->a.modeProjection;
  switch (mode) {
    case MM_TEXT:
      d->a.etendueFenetre = d->a.etendueVue = QSize(1, 1);
      break;
    case MM_LOMETRIC:
    case MM_HIMETRIC:
    case MM_LOENGLISH:
    case MM_HIENGLISH:
    case MM_TWIPS: {
      // Logical units per inch: 254, 2540, 100, 1000, 1440; y grows upwards.
      int parPouce = mode == MM_LOMETRIC ? 254 : mode == MM_HIMETRIC ? 2540 : mode == MM_LOENGLISH ? 100
                                                 : mode == MM_HIENGLISH ? 1000 : 1440;
      d->a.etendueFenetre = QSize(parPouce, parPouce);
      // The viewport extent is the screen's dots per inch, negated in y so y grows upwards. At 96
      // dpi, MM_TWIPS maps 1440 logical units to 96 pixels.
      d->a.etendueVue = QSize(GetDeviceCaps(LOGPIXELSX), -GetDeviceCaps(LOGPIXELSY));
      break;
    }
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      break;
    default: return 0;
  }
  d->a.modeProjection = mode;
  return ancien;
}
int CDC::GetMapMode() const { return d->a.modeProjection; }
CPoint CDC::SetWindowOrg(int x, int y) {
  QPoint o = std::exchange(d->a.origineFenetre, QPoint(x, y));
  return CPoint(o.x(), o.y());
}
CPoint CDC::GetWindowOrg() const { return CPoint(d->a.origineFenetre.x(), d->a.origineFenetre.y()); }
CPoint CDC::SetViewportOrg(int x, int y) {
  QPoint o = std::exchange(d->a.origineVue, QPoint(x, y));
  return CPoint(o.x(), o.y());
}
CPoint CDC::GetViewportOrg() const { return CPoint(d->a.origineVue.x(), d->a.origineVue.y()); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  CPoint o = GetViewportOrg();
  SetViewportOrg(o.x + dx, o.y + dy);
  return o;
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  CPoint o = GetWindowOrg();
  SetWindowOrg(o.x + dx, o.y + dy);
  return o;
}
CSize CDC::SetWindowExt(int cx, int cy) {
  CSize ancienne = GetWindowExt();
  // Extents can be set only in the isotropic and anisotropic modes, and a zero component is
  // refused.
  if ((d->a.modeProjection == MM_ISOTROPIC || d->a.modeProjection == MM_ANISOTROPIC) && cx && cy)
    d->a.etendueFenetre = QSize(cx, cy);
  return ancienne;
}
CSize CDC::GetWindowExt() const { return CSize(d->a.etendueFenetre.width(), d->a.etendueFenetre.height()); }
CSize CDC::SetViewportExt(int cx, int cy) {
  CSize ancienne = GetViewportExt();
  if ((d->a.modeProjection == MM_ISOTROPIC || d->a.modeProjection == MM_ANISOTROPIC) && cx && cy)
    d->a.etendueVue = QSize(cx, cy);
  return ancienne;
}
CSize CDC::GetViewportExt() const { return CSize(d->a.etendueVue.width(), d->a.etendueVue.height()); }

void CDC::LPtoDP(LPPOINT p, int n) const {
  for (int i = 0; i < n; ++i) {
    QPoint q = d->VersDevice(p[i].x, p[i].y);
    p[i] = POINT{q.x(), q.y()};
  }
}
// A RECT is read as two POINTs (top-left, bottom-right), both mapped.
void CDC::LPtoDP(LPRECT r) const { LPtoDP(reinterpret_cast<LPPOINT>(r), 2); }
void CDC::LPtoDP(LPSIZE s) const {
  // Sizes use the extents' absolute values and no origin, so a size keeps its sign under a y-up
  // mapping.
  s->cx = static_cast<LONG>(EtatDC::Diviser(1LL * s->cx * std::abs(d->a.etendueVue.width()),
                                            std::abs(d->a.etendueFenetre.width())));
  s->cy = static_cast<LONG>(EtatDC::Diviser(1LL * s->cy * std::abs(d->a.etendueVue.height()),
                                            std::abs(d->a.etendueFenetre.height())));
}
void CDC::DPtoLP(LPPOINT p, int n) const {
  for (int i = 0; i < n; ++i) {
    QPoint q = d->VersLogique(p[i].x, p[i].y);
    p[i] = POINT{q.x(), q.y()};
  }
}
void CDC::DPtoLP(LPRECT r) const { DPtoLP(reinterpret_cast<LPPOINT>(r), 2); }
void CDC::DPtoLP(LPSIZE s) const {
  s->cx = static_cast<LONG>(EtatDC::Diviser(1LL * s->cx * std::abs(d->a.etendueFenetre.width()),
                                            std::abs(d->a.etendueVue.width())));
  s->cy = static_cast<LONG>(EtatDC::Diviser(1LL * s->cy * std::abs(d->a.etendueFenetre.height()),
                                            std::abs(d->a.etendueVue.height())));
}

int CDC::GetDeviceCaps(int index) const { return plateforme::CapaciteEcran(index); }

// ---------------------------------------------------------------- lines and shapes

CPoint CDC::MoveTo(int x, int y) {
  // The position is kept in logical units. While recording a path, MoveTo also starts a new figure
  // at the mapped point.
  CPoint ancienne = d->a.position;
  d->a.position = CPoint(x, y);
  if (d->enregistrement) {
    QPoint p = d->VersDevice(x, y);
    d->chemin.moveTo(p);
    d->debutFigure = p;
  }
  return ancienne;
}

CPoint CDC::GetCurrentPosition() const { return d->a.position; }

BOOL CDC::LineTo(int x, int y) {
  // The current position moves to the end even when nothing is drawn (null pen) and during path
  // recording.
  QPoint depart = d->VersDevice(d->a.position.x, d->a.position.y), arrivee = d->VersDevice(x, y);
  d->a.position = CPoint(x, y);
  if (d->enregistrement) {
    // A path that is still empty starts at the current position, so a LineTo without a MoveTo
    // still has a starting point.
    if (d->chemin.elementCount() == 0) d->chemin.moveTo(depart), d->debutFigure = depart;
    d->chemin.lineTo(arrivee);
    return TRUE;
  }
  if (d->PlumeNulle()) return TRUE;
  if (d->PlumeCosmetique()) {
    // Each call starts a new style state, so a dash pattern restarts at every LineTo; PolylineTo
    // keeps it across points.
    plateforme::EtatStyle style;
    if ((d->a.dPlume.style & PS_STYLE_MASK) != PS_SOLID) style.Initialiser(plateforme::MotifCosmetique(d->a.dPlume));
    d->LigneCosmetique(depart, arrivee, style);
    return TRUE;
  }
  // A wide pen takes the same route as a two-point polyline, with round ends when PlumeLargeSimple
  // allows.
  d->tamponPoints.assign({depart, arrivee});
  d->Polyligne(d->tamponPoints, false);
  return TRUE;
}

// The current position is neither used nor changed. Fewer than two points fail.
BOOL CDC::Polyline(const POINT* points, int nombre) {
  if (!points || nombre < 2) return FALSE;
  std::vector<QPoint>& pts = d->tamponPoints;
  pts.clear();
  for (int i = 0; i < nombre; ++i) pts.push_back(d->VersDevice(points[i].x, points[i].y));
  // Recording starts a new figure at the first point.
  if (d->enregistrement) {
    d->chemin.moveTo(pts[0]);
    d->debutFigure = pts[0];
    for (int i = 1; i < nombre; ++i) d->chemin.lineTo(pts[static_cast<std::size_t>(i)]);
    return TRUE;
  }
  d->Polyligne(pts, false);
  return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int nombre) {
  if (!points || nombre < 1) return FALSE;
  // The current position is prepended, so the points draw as one polyline from it.
  std::vector<POINT> tous{POINT{d->a.position.x, d->a.position.y}};
  tous.insert(tous.end(), points, points + nombre);
  if (d->enregistrement) {
    // While recording, each point goes through LineTo, which also advances the position.
    for (int i = 0; i < nombre; ++i) LineTo(points[i].x, points[i].y);
    return TRUE;
  }
  Polyline(tous.data(), static_cast<int>(tous.size()));
  d->a.position = CPoint(points[nombre - 1]);
  return TRUE;
}

// Each polyline takes its count of points from the shared array; a count below 2 draws nothing but
// still skips its points.
BOOL CDC::PolyPolyline(const POINT* points, const DWORD* nombres, int polylignes) {
  if (!points || !nombres) return FALSE;
  for (int i = 0; i < polylignes; ++i) {
    Polyline(points, static_cast<int>(nombres[i]));
    points += nombres[i];
  }
  return TRUE;
}

// A single polygon is a polypolygon of one.
BOOL CDC::Polygon(const POINT* points, int nombre) { return PolyPolygon(points, &nombre, 1); }

BOOL CDC::PolyPolygon(const POINT* points, const int* nombres, int polygones) {
  if (!points || !nombres || polygones <= 0) return FALSE;
  std::vector<POINT>& device = d->tamponDevice;
  std::vector<int>& comptes = d->tamponNombres;
  device.clear();
  comptes.clear();
  const POINT* p = points;
  for (int k = 0; k < polygones; ++k) {
    // Any polygon with fewer than two points fails the whole call, before anything is drawn.
    if (nombres[k] < 2) return FALSE;
    for (int i = 0; i < nombres[k]; ++i) {
      QPoint q = d->VersDevice(p[i].x, p[i].y);
      device.push_back(POINT{q.x(), q.y()});
    }
    comptes.push_back(nombres[k]);
    p += nombres[k];
  }
  // Recording adds each polygon as a closed figure.
  if (d->enregistrement) {
    std::size_t i = 0;
    for (int n : comptes) {
      d->chemin.moveTo(device[i].x, device[i].y);
      for (int j = 1; j < n; ++j) d->chemin.lineTo(device[i + j].x, device[i + j].y);
      d->chemin.closeSubpath();
      i += static_cast<std::size_t>(n);
    }
    return TRUE;
  }
  // In a non-idempotent mode, filling and then outlining would change the outline's pixels twice,
  // so both go through Forme, which keeps them apart.
  if (!d->PlumeNulle() && !d->BrosseNulle() && !d->Idempotent()) {
    // XOR and the like: a pixel of both the outline and the interior takes
    // the pen only, so that each pixel changes once.
    QPainterPath contour, interieur;
    std::size_t k = 0;
    for (int n : comptes) {
      QPolygonF poly;
      for (int j = 0; j < n; ++j) poly << QPointF(device[k + j].x, device[k + j].y);
      // The first point is repeated so the outline closes.
      poly << poly.front();
      contour.addPolygon(poly);
      interieur.addPolygon(poly);
      k += static_cast<std::size_t>(n);
    }
    d->Forme(&contour, &interieur, d->a.remplissage == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
  }
  // Otherwise the fill comes first and each closed outline is drawn over it.
  d->RemplirPolygones(device, comptes, d->a.remplissage);
  std::size_t i = 0;
  std::vector<QPoint>& contour = d->tamponPoints;
  for (int n : comptes) {
    contour.clear();
    for (int j = 0; j < n; ++j) contour.emplace_back(device[i + j].x, device[i + j].y);
    d->Polyligne(contour, true);
    i += static_cast<std::size_t>(n);
  }
  return TRUE;
}

namespace {

// Device rectangle of a logical box, normalised.
QRect BoiteDevice(const EtatDC& e, int x1, int y1, int x2, int y2) {
  // Maps both corners and normalises to an inclusive QRect, the logical right and bottom being
  // exclusive. Example: logical (10,10)–(20,20) in MM_TEXT gives left 10, top 10, right 19, bottom
  // 19.
  QPoint a = e.VersDevice(x1, y1), b = e.VersDevice(x2, y2);
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

}  // namespace

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  QRect b = BoiteDevice(*d, x1, y1, x2, y2);
  int l = b.left(), t = b.top(), r = b.right() + 1, bas = b.bottom() + 1;
  if (d->enregistrement) {
    // The recorded rectangle runs through pixel centres from l to r − 1, as drawn outlines do.
    d->chemin.addRect(QRectF(l, t, r - l - 1, bas - t - 1));
    return TRUE;
  }
  plateforme::DonneesBrosse brosse = d->a.dBrosse;
  bool remplir = !d->BrosseNulle();
  // Example: Rectangle(0,0,10,10) without a pen fills 9×9 pixels, from 0 to 8.
  if (d->PlumeNulle()) {
    // Without a pen the filled area is one pixel smaller.
    if (remplir)
      for (int y = t; y < bas - 1; ++y) d->SpanBrosse(y, l, r - 1, brosse, d->a.rop2);
    return TRUE;
  }
  int w = d->LargeurPlume();
  int styleP = d->a.dPlume.style & PS_STYLE_MASK;
  // A styled one-pixel pen draws its dashes along the frame from l to r − 1, with the brush inside
  // it.
  if (w <= 1 && styleP != PS_SOLID && styleP != PS_INSIDEFRAME) {
    if (remplir)
      for (int y = t + 1; y < bas - 1; ++y) d->SpanBrosse(y, l + 1, r - 1, brosse, d->a.rop2);
    d->tamponPoints.assign({QPoint(l, t), QPoint(r - 1, t), QPoint(r - 1, bas - 1), QPoint(l, bas - 1)});
    d->Polyligne(d->tamponPoints, true);
    return TRUE;
  }
  // The pen is centred on the frame (inside it for PS_INSIDEFRAME).
  int demi = styleP == PS_INSIDEFRAME ? 0 : (w - 1) / 2;
  // Example: w = 3 on the box 0..10 gives demi = 1, L = T = −1 and R = B = 11: pen columns −1 to 1
  // and 8 to 10, centred on 0 and 9, and brush 2 to 7. For PS_INSIDEFRAME the pen stays within
  // l..r.
  int L = l - demi, T = t - demi, R = r - 1 - demi + w, B = bas - 1 - demi + w;
  if (styleP == PS_INSIDEFRAME) R = r, B = bas;
  for (int y = T; y < B; ++y) {
    // Top and bottom bands, and rows too narrow to leave an inside, are all pen.
    if (y < T + w || y >= B - w || R - L <= 2 * w) {
      d->SpanPlume(y, L, R);
      continue;
    }
    d->SpanPlume(y, L, L + w);
    if (remplir) d->SpanBrosse(y, L + w, R - w, brosse, d->a.rop2);
    d->SpanPlume(y, R - w, R);
  }
  return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  QRect b = BoiteDevice(*d, x1, y1, x2, y2);
  int l = b.left(), t = b.top(), r = b.right() + 1, bas = b.bottom() + 1;
  if (d->enregistrement) {
    d->chemin.addEllipse(QRectF(l, t, r - l - 1, bas - t - 1));
    return TRUE;
  }
  std::vector<std::pair<int, int>>& exterieur = d->lignesA;
  std::vector<std::pair<int, int>>& interieur = d->lignesB;
  // Without a pen, the ellipse of the box one pixel smaller on the right and bottom is filled.
  if (d->PlumeNulle()) {
    EtatDC::LignesEllipse(l, t, r - 1, bas - 1, interieur);
    d->RemplirLignes(t, interieur);
    return TRUE;
  }
  int w = d->LargeurPlume();
  int styleP = d->a.dPlume.style & PS_STYLE_MASK;
  // A styled one-pixel pen goes through Qt paths: the outline runs through pixel centres on the
  // smaller box, and the fill uses the full box.
  if (w <= 1 && styleP != PS_SOLID && styleP != PS_INSIDEFRAME) {
    QPainterPath contour, fond;
    contour.addEllipse(QRectF(l, t, r - l - 1, bas - t - 1));
    fond.addEllipse(QRectF(l, t, r - l, bas - t));
    d->Forme(&contour, &fond, Qt::WindingFill);
    return TRUE;
  }
  // A solid one-pixel outline is the ellipse's own edge pixels: a row pixel with any of its four
  // neighbours outside.
  if (w <= 1) {
    EtatDC::LignesEllipse(l, t, r, bas, exterieur);
    EtatDC::InterieurUnPixel(exterieur, interieur);
    d->FormeParLignes(t, exterieur, t, interieur, true);
    return TRUE;
  }
  // Example: w = 4 on the box 0..20: the outer ellipse spans −2..22 and the inner one 2..18,
  // leaving a 4-pixel pen band centred on the box edge. PS_INSIDEFRAME keeps the band inside the
  // box.
  int demi = styleP == PS_INSIDEFRAME ? 0 : w / 2;
  EtatDC::LignesEllipse(l - demi, t - demi, r + demi, bas + demi, exterieur);
  EtatDC::LignesEllipse(l - demi + w, t - demi + w, r + demi - w, bas + demi - w, interieur);
  d->FormeParLignes(t - demi, exterieur, t - demi + w, interieur, true);
  return TRUE;
}

namespace {

// Inside a path bracket the outline joins the path and nothing is drawn;
// otherwise the pen draws the outline and the brush fills the inside.
void TracerContour(EtatDC& e, const QPainterPath& contour, const QPainterPath* fond) {
  // Inside a path bracket, the outline joins the recorded path and fond is unused.
  if (e.enregistrement) {
    e.chemin.addPath(contour);
    return;
  }
  e.Forme(&contour, fond, Qt::WindingFill);
}

}  // namespace

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int lx, int ly) {
  QRect b = BoiteDevice(*d, x1, y1, x2, y2);
  // The corner size is mapped as a difference of two points, so origins cancel. Half of it is the
  // radius of each corner.
  QPoint coin = d->VersDevice(lx, ly) - d->VersDevice(0, 0);
  double rx = std::abs(coin.x()) / 2.0, ry = std::abs(coin.y()) / 2.0;
  QPainterPath contour, fond;
  // The outline runs through the pixel centres of the box one pixel smaller, and the fill covers
  // the whole box.
  contour.addRoundedRect(QRectF(b.left(), b.top(), b.width() - 1, b.height() - 1), rx, ry);
  fond.addRoundedRect(QRectF(b.left(), b.top(), b.width(), b.height()), rx, ry);
  TracerContour(*d, contour, &fond);
  return TRUE;
}

namespace {

enum class GenreArc { Arc, Secteur, Corde };

// An elliptic arc as Windows defines it: from the ray through the start
// point to the ray through the end point, in the DC's arc direction.
void CheminArc(const EtatDC& e, QRectF boite, QPoint debut, QPoint fin, GenreArc genre, QPainterPath& chemin) {
  // Angles are degrees, counter-clockwise with y upwards, as Qt's arc functions take them.
  QPointF c = boite.center();
  double ra = boite.width() / 2, rb = boite.height() / 2;
  // Parameter angle of the point where the ray from the centre through p meets the ellipse: tan θ
  // = (dy / rb) / (dx / ra), hence atan2(ra·dy, rb·dx). y is negated because device y grows
  // downwards.
  auto parametre = [&](QPoint p) {
    double dx = p.x() - c.x(), dy = -(p.y() - c.y());
    return std::atan2(ra * dy, rb * dx) * 180 / std::numbers::pi;
  };
  double a0 = parametre(debut), a1 = parametre(fin);
  double balayage = a1 - a0;
  bool direct = e.a.sensArc == AD_COUNTERCLOCKWISE;
  // Extents of opposite signs flip y, so the direction seen on the device is reversed.
  if (e.a.etendueVue.height() * e.a.etendueFenetre.height() < 0) direct = !direct;  // y upwards
  // The sweep lies in (0, 360] counter-clockwise or [−360, 0) clockwise. From 0° to 90°,
  // counter-clockwise gives 90 and clockwise −270. Equal start and end give a full turn.
  if (direct) {
    while (balayage <= 0) balayage += 360;
  } else {
    while (balayage >= 0) balayage -= 360;
  }
  // A pie runs from the centre to the arc start, along the arc and back to the centre.
  if (genre == GenreArc::Secteur) {
    chemin.moveTo(c);
    chemin.arcTo(boite, a0, balayage);
    chemin.closeSubpath();
  } else {
    // An arc or chord starts on the ellipse itself; a chord is closed by the straight line between
    // the ends.
    chemin.arcMoveTo(boite, a0);
    chemin.arcTo(boite, a0, balayage);
    if (genre == GenreArc::Corde) chemin.closeSubpath();
  }
}

// A pie or a chord: the outline one pixel inside the box's right and bottom
// edges, the fill up to them.
void TracerSecteurOuCorde(EtatDC& e, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, GenreArc genre) {
  QRect b = BoiteDevice(e, x1, y1, x2, y2);
  QPoint p3 = e.VersDevice(x3, y3), p4 = e.VersDevice(x4, y4);
  QPainterPath contour, fond;
  // The outline box is one pixel smaller, as in RoundRect, and both paths use the same two rays.
  CheminArc(e, QRectF(b.left(), b.top(), b.width() - 1, b.height() - 1), p3, p4, genre, contour);
  CheminArc(e, QRectF(b.left(), b.top(), b.width(), b.height()), p3, p4, genre, fond);
  TracerContour(e, contour, &fond);
}

}  // namespace

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  QRect b = BoiteDevice(*d, x1, y1, x2, y2);
  QPainterPath contour;
  CheminArc(*d, QRectF(b.left(), b.top(), b.width() - 1, b.height() - 1), d->VersDevice(x3, y3),
            d->VersDevice(x4, y4), GenreArc::Arc, contour);
  TracerContour(*d, contour, nullptr);
  return TRUE;
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  TracerSecteurOuCorde(*d, x1, y1, x2, y2, x3, y3, x4, y4, GenreArc::Secteur);
  return TRUE;
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  TracerSecteurOuCorde(*d, x1, y1, x2, y2, x3, y3, x4, y4, GenreArc::Corde);
  return TRUE;
}

namespace {

// Always R2_COPYPEN, whatever the DC's mix mode.
void RemplirRectangle(EtatDC& e, const QRect& r, const plateforme::DonneesBrosse& b) {
  for (int y = r.top(); y <= r.bottom(); ++y) e.SpanBrosse(y, r.left(), r.right() + 1, b, R2_COPYPEN);
}

}  // namespace

void CDC::FillRect(LPCRECT r, CBrush* brosse) {
  if (!r || !brosse || !brosse->m_hObject) return;
  // The brush passed is used instead of the selected one, copied for this call only.
  QRect b = BoiteDevice(*d, r->left, r->top, r->right, r->bottom);
  RemplirRectangle(*d, b, plateforme::CopieBrosse(*brosse));
}

void CDC::FillSolidRect(LPCRECT r, COLORREF couleur) {
  if (!r) return;
  // As the class library does it: the background colour stays changed.
  SetBkColor(couleur);
  QRect b = BoiteDevice(*d, r->left, r->top, r->right, r->bottom);
  // A default DonneesBrosse is solid, so only its colour needs setting.
  plateforme::DonneesBrosse unie;
  unie.couleur = couleur;
  RemplirRectangle(*d, b, unie);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF couleur) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, couleur);
}

void CDC::FrameRect(LPCRECT r, CBrush* brosse) {
  if (!r || !brosse || !brosse->m_hObject) return;
  // FrameRect draws one device pixel wide regardless of mapping: the top row, the bottom row when
  // the height is over 1, and the side columns between them when it is over 2.
  QRect b = BoiteDevice(*d, r->left, r->top, r->right, r->bottom);
  if (b.isEmpty()) return;
  plateforme::DonneesBrosse db = plateforme::CopieBrosse(*brosse);
  RemplirRectangle(*d, QRect(b.left(), b.top(), b.width(), 1), db);
  if (b.height() > 1) RemplirRectangle(*d, QRect(b.left(), b.bottom(), b.width(), 1), db);
  if (b.height() > 2) {
    RemplirRectangle(*d, QRect(b.left(), b.top() + 1, 1, b.height() - 2), db);
    if (b.width() > 1) RemplirRectangle(*d, QRect(b.right(), b.top() + 1, 1, b.height() - 2), db);
  }
}

void CDC::InvertRect(LPCRECT r) {
  if (!r) return;
  QRect b = BoiteDevice(*d, r->left, r->top, r->right, r->bottom);
  // Inverts the colour channels and keeps the pixel opaque, ignoring the mix mode and brush.
  for (int y = b.top(); y <= b.bottom(); ++y)
    d->Span(y, b.left(), b.right() + 1, [](std::uint32_t& p, int, int) { p = ~p | 0xFF000000u; });
}

void CDC::Draw3dRect(LPCRECT r, COLORREF hautGauche, COLORREF basDroite) {
  if (r) Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, hautGauche, basDroite);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF hautGauche, COLORREF basDroite) {
  // Example with (0, 0, 10, 10): top row x 0..8 and left column y 0..8 in hautGauche. The negative
  // sizes are normalised by BoiteDevice into the right column x = 9, y 0..9, and the bottom row y
  // = 9, x 0..9, in basDroite. The background colour is left at basDroite.
  FillSolidRect(x, y, cx - 1, 1, hautGauche);
  FillSolidRect(x, y, 1, cy - 1, hautGauche);
  FillSolidRect(x + cx, y, -1, cy, basDroite);
  FillSolidRect(x, y + cy, cx, -1, basDroite);
}

// ---------------------------------------------------------------- pixels and blocks

COLORREF CDC::SetPixel(int x, int y, COLORREF couleur) {
  // Invisible points give CLR_INVALID. Otherwise the return is the colour actually stored, which
  // can differ from the one asked on a monochrome bitmap or with a palette index.
  QPoint p = d->VersDevice(x, y);
  if (!d->Visible(p.x(), p.y())) return CLR_INVALID;
  std::uint32_t c = d->Pixel(couleur);
  d->Point(p.x(), p.y(), c, R2_COPYPEN);
  return plateforme::DepuisPixel(c);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF couleur) { return SetPixel(x, y, couleur) != CLR_INVALID; }

// Reads the device pixel under the mapped point; CLR_INVALID when it is off the surface or
// clipped.
COLORREF CDC::GetPixel(int x, int y) const {
  QPoint p = d->VersDevice(x, y);
  if (!d->Visible(p.x(), p.y())) return CLR_INVALID;
  return plateforme::DepuisPixel(reinterpret_cast<const std::uint32_t*>(d->Image().constScanLine(p.y()))[p.x()]);
}

namespace {

// True when flipping the source bit changes the truth table. Bits 2, 3, 6 and 7 (source 1) are
// shifted onto bits 0, 1, 4 and 5 (source 0) and compared. Example: 0xF0 gives 0x30 on both sides,
// so no source is used.
bool UtiliseSource(DWORD rop) {
  unsigned c = (rop >> 16) & 0xFF;
  return ((c >> 2) & 0x33) != (c & 0x33);
}
// The same test on the pattern bit, which splits the table into its high and low halves.
bool UtiliseMotif(DWORD rop) {
  unsigned c = (rop >> 16) & 0xFF;
  return ((c >> 4) & 0x0F) != (c & 0x0F);
}
// The same test on the destination bit, comparing odd bits with even bits.
bool UtiliseDestination(DWORD rop) {
  unsigned c = (rop >> 16) & 0xFF;
  return ((c >> 1) & 0x55) != (c & 0x55);
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int largeur, int hauteur, DWORD rop) {
  // An operation that reads a source fails here; BitBlt and StretchBlt send only source-free
  // operations to PatBlt.
  if (UtiliseSource(rop)) return FALSE;
  QRect b = BoiteDevice(*d, x, y, x + largeur, y + hauteur);
  unsigned code = (rop >> 16) & 0xFF;
  EtatDC::Peinture peinture = d->PeintureBrosse(d->a.dBrosse);
  bool motif = UtiliseMotif(rop);
  if (motif && d->BrosseNulle()) return TRUE;
  // When neither destination nor a varying pattern matters, every pixel gets the same value. Rop3
  // is then called with the source and destination at 0, since the result does not depend on them.
  if (!UtiliseDestination(rop) && (!motif || !peinture.b || d->a.dBrosse.style == BS_SOLID)) {
    // One colour over the whole block (PATCOPY with a solid brush,
    // BLACKNESS, WHITENESS): row by row.
    const std::uint32_t c = plateforme::Rop3(code, motif && peinture.b ? peinture.premier : 0xFF000000u, 0, 0);
    for (int yy = b.top(); yy <= b.bottom(); ++yy) d->RemplirSpan(yy, b.left(), b.right() + 1, c);
    return TRUE;
  }
  // Otherwise each pixel is mixed. Transparent hatch gaps are left unchanged, and an unused
  // pattern is passed as black.
  for (int yy = b.top(); yy <= b.bottom(); ++yy) {
    d->Span(yy, b.left(), b.right() + 1, [&](std::uint32_t& p, int xx, int yyy) {
      std::uint32_t c = 0xFF000000u;
      if (motif && peinture.b && !peinture.Couleur(xx, yyy, c)) return;
      p = plateforme::Rop3(code, c, 0, p);
    });
  }
  return TRUE;
}

namespace {

// Copies a block of device pixels: destination origin d0 and signed size
// (ld, hd), source origin s0 and signed size (ls, hs); opposite signs mirror.
BOOL TransfertBloc(EtatDC& dest, EtatDC& source, QPoint d0, int ld, int hd, QPoint s0, int ls, int hs, DWORD rop) {
  // A zero extent on either side fails.
  if (!ld || !hd || !ls || !hs) return FALSE;
  bool miroirX = (ld < 0) != (ls < 0), miroirY = (hd < 0) != (hs < 0);
  // A negative extent runs from the origin pixel backwards: x, x-1 ... x+w+1.
  int dx0 = ld < 0 ? d0.x() + ld + 1 : d0.x(), dy0 = hd < 0 ? d0.y() + hd + 1 : d0.y();
  // Example: d0.x = 10 with ld = −3 gives dx0 = 8, covering pixels 8, 9 and 10. Opposite signs on
  // the two sides mirror that axis.
  int sx0 = ls < 0 ? s0.x() + ls + 1 : s0.x(), sy0 = hs < 0 ? s0.y() + hs + 1 : s0.y();
  ld = std::abs(ld), hd = std::abs(hd), ls = std::abs(ls), hs = std::abs(hs);
  QImage& src = source.Image();
  // Same surface: read from a copy so that overlapping blocks come out right.
  QImage copie;
  const QImage* lecture = &src;
  // Source and destination the same image: reading from a copy keeps overlapping blocks from
  // reading pixels already written.
  if (&src == &dest.Image()) {
    copie = src.copy();
    lecture = &copie;
  }
  QImage lisse;
  // HALFTONE with a size change resamples the source block once with Qt's smooth scaling. Other
  // modes pick the nearest pixel.
  bool adoucir = dest.a.etirement == HALFTONE && (ld != ls || hd != hs);
  if (adoucir) lisse = lecture->copy(sx0, sy0, ls, hs).scaled(ld, hd, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  bool sourceMono = source.Monochrome(), destMono = dest.Monochrome();
  // Colours for monochrome conversion: the destination's text and background colours, and the
  // source's background colour.
  std::uint32_t texte = dest.Pixel(dest.a.texte), fond = dest.Pixel(dest.a.fond);
  std::uint32_t fondSource = source.Pixel(source.a.fond);
  unsigned code = (rop >> 16) & 0xFF;
  bool motif = UtiliseMotif(rop);
  EtatDC::Peinture peinture = dest.PeintureBrosse(dest.a.dBrosse);
  std::vector<int> colonnes(static_cast<std::size_t>(ld));
  for (int i = 0; i < ld; ++i) {
    // Destination column i takes the source column under its centre: floor((2i + 1)·ls / (2·ld)).
    // Example: ls = 3 and ld = 6 give 0, 0, 1, 1, 2, 2, reversed when mirrored.
    int j = static_cast<int>((static_cast<long long>(2 * i + 1) * ls) / (2LL * ld));
    colonnes[static_cast<std::size_t>(i)] = miroirX ? ls - 1 - j : j;
  }
  // A plain copy of the same size: whole rows, the source's visible part.
  const bool copieSimple = code == 0xCC && !adoucir && ld == ls && hd == hs && !miroirX && !miroirY &&
                           sourceMono == destMono;
  // Code 0xCC returns the source unchanged (see Rop3). At equal size, with no mirror and the same
  // pixel depth on both sides, rows are copied directly, limited to the columns and rows inside
  // the source.
  for (int i = 0; copieSimple && i < hd; ++i) {
    const int sy = sy0 + i;
    if (sy < 0 || sy >= lecture->height()) continue;
    const auto* ligneSource = reinterpret_cast<const std::uint32_t*>(lecture->constScanLine(sy));
    const int debut = dx0 + std::max(0, -sx0), fin = dx0 + std::min(ld, lecture->width() - sx0);
    dest.Segments(dy0 + i, debut, fin, [&](std::uint32_t* ligne, int d, int e) {
      const std::uint32_t* s = ligneSource + (sx0 + d - dx0);
      for (int x = d; x < e; ++x) ligne[x] = *s++ | 0xFF000000u;
    });
  }
  if (copieSimple) return TRUE;
  for (int i = 0; i < hd; ++i) {
    int j = static_cast<int>((static_cast<long long>(2 * i + 1) * hs) / (2LL * hd));
    if (miroirY) j = hs - 1 - j;
    int sy = sy0 + j;
    const std::uint32_t* ligneSource = nullptr;
    if (adoucir) {
      // The smoothed copy is already at destination size and only needs mirroring.
      ligneSource = reinterpret_cast<const std::uint32_t*>(lisse.constScanLine(miroirY ? hd - 1 - i : i));
    } else if (sy >= 0 && sy < lecture->height()) {
      ligneSource = reinterpret_cast<const std::uint32_t*>(lecture->constScanLine(sy));
    }
    if (!ligneSource) continue;
    dest.Span(dy0 + i, dx0, dx0 + ld, [&](std::uint32_t& p, int xx, int yy) {
      int k = xx - dx0;
      std::uint32_t s;
      if (adoucir) {
        s = ligneSource[miroirX ? ld - 1 - k : k];
      } else {
        int sx = sx0 + colonnes[static_cast<std::size_t>(k)];
        if (sx < 0 || sx >= lecture->width()) return;
        s = ligneSource[sx];
      }
      // Monochrome to colour: 0 bits take the text colour, 1 bits the
      // background colour; colour to monochrome: the source's background
      // colour becomes white, every other colour black.
      if (sourceMono && !destMono) s = (s & 0xFFFFFFu) ? fond : texte;
      else if (!sourceMono && destMono) s = ((s | 0xFF000000u) == (fondSource | 0xFF000000u)) ? 0xFFFFFFFFu : 0xFF000000u;
      // A plain copy skips the pattern and forces opacity.
      if (code == 0xCC) {
        p = s | 0xFF000000u;
        return;
      }
      std::uint32_t c = 0xFF000000u;
      // A pattern pixel left transparent by a hatch gap is treated as black here rather than
      // skipping the pixel.
      if (motif && peinture.b && !peinture.Couleur(xx, yy, c)) c = 0xFF000000u;
      p = plateforme::Rop3(code, c, s, p);
    });
  }
  return TRUE;
}

}  // namespace

// Operations without a source become PatBlt. A source with no handle fails.
BOOL CDC::BitBlt(int x, int y, int largeur, int hauteur, CDC* source, int xs, int ys, DWORD rop) {
  if (!UtiliseSource(rop)) return PatBlt(x, y, largeur, hauteur, rop);
  if (!source || !source->m_hDC) return FALSE;
  QPoint d0 = d->VersDevice(x, y), d1 = d->VersDevice(x + largeur, y + hauteur);
  QPoint s0 = source->d->VersDevice(xs, ys);
  QPoint s1 = source->d->VersDevice(xs + largeur, ys + hauteur);
  // Same size in device pixels; each side keeps the direction of its own mapping.
  int ld = d1.x() - d0.x(), hd = d1.y() - d0.y();
  // Both sides use the destination's size in device pixels. The source keeps the sign its own
  // mapping gives, so differing directions mirror the copy.
  int ls = (s1.x() - s0.x() < 0 ? -1 : 1) * std::abs(ld), hs = (s1.y() - s0.y() < 0 ? -1 : 1) * std::abs(hd);
  return TransfertBloc(*d, *source->d, d0, ld, hd, s0, ls, hs, rop);
}

// Both sizes are mapped by their own DC, and any difference between them scales the block.
BOOL CDC::StretchBlt(int x, int y, int largeur, int hauteur, CDC* source, int xs, int ys, int largeurSource,
                     int hauteurSource, DWORD rop) {
  if (!UtiliseSource(rop)) return PatBlt(x, y, largeur, hauteur, rop);
  if (!source || !source->m_hDC) return FALSE;
  QPoint d0 = d->VersDevice(x, y), d1 = d->VersDevice(x + largeur, y + hauteur);
  QPoint s0 = source->d->VersDevice(xs, ys), s1 = source->d->VersDevice(xs + largeurSource, ys + hauteurSource);
  return TransfertBloc(*d, *source->d, d0, d1.x() - d0.x(), d1.y() - d0.y(), s0, s1.x() - s0.x(), s1.y() - s0.y(), rop);
}

// ---------------------------------------------------------------- paths

BOOL CDC::BeginPath() {
  // Starts recording and discards any path that was recorded or closed before.
  d->enregistrement = true;
  d->cheminFini = false;
  d->chemin = QPainterPath();
  return TRUE;
}

// Ends recording and makes the path available to StrokePath and the fill functions; fails when no
// path was being recorded.
BOOL CDC::EndPath() {
  if (!d->enregistrement) return FALSE;
  d->enregistrement = false;
  d->cheminFini = true;
  return TRUE;
}

BOOL CDC::AbortPath() {
  d->enregistrement = false;
  d->cheminFini = false;
  d->chemin = QPainterPath();
  return TRUE;
}

// Closes the current figure back to its start; only while recording.
BOOL CDC::CloseFigure() {
  if (!d->enregistrement) return FALSE;
  d->chemin.closeSubpath();
  return TRUE;
}

namespace {

// The filled part of a path, by the Windows polygon rule.
void RemplirChemin(EtatDC& e, const QPainterPath& chemin) {
  // Curves are flattened and points rounded to whole pixels. Figures with fewer than three points
  // are skipped, and the polygon fill mode decides overlaps.
  std::vector<POINT> points;
  std::vector<int> nombres;
  for (const QPolygonF& poly : chemin.toSubpathPolygons()) {
    if (poly.size() < 3) continue;
    for (const QPointF& p : poly) points.push_back(POINT{static_cast<LONG>(std::lround(p.x())), static_cast<LONG>(std::lround(p.y()))});
    nombres.push_back(static_cast<int>(poly.size()));
  }
  if (!nombres.empty()) e.RemplirPolygones(points, nombres, e.a.remplissage);
}

}  // namespace

// Strokes the closed path with the current pen, then clears it.
BOOL CDC::StrokePath() {
  if (!d->cheminFini) return FALSE;
  d->Forme(&d->chemin, nullptr, Qt::WindingFill);
  d->cheminFini = false;
  d->chemin = QPainterPath();
  return TRUE;
}

BOOL CDC::FillPath() {
  if (!d->cheminFini) return FALSE;
  RemplirChemin(*d, d->chemin);
  d->cheminFini = false;
  d->chemin = QPainterPath();
  return TRUE;
}

// The fill is drawn first, so the outline lies over it.
BOOL CDC::StrokeAndFillPath() {
  if (!d->cheminFini) return FALSE;
  RemplirChemin(*d, d->chemin);
  d->Forme(&d->chemin, nullptr, Qt::WindingFill);
  d->cheminFini = false;
  d->chemin = QPainterPath();
  return TRUE;
}

// ---------------------------------------------------------------- clipping

int CDC::SelectClipRgn(CRgn* region) { return SelectClipRgn(region, RGN_COPY); }

namespace {

// With no clip, the whole surface counts as one simple rectangle.
int ComplexiteDecoupe(const EtatDC& e) {
  if (!e.a.decoupe) return SIMPLEREGION;
  return e.a.rectanglesDecoupe.empty() ? NULLREGION
         : e.a.rectanglesDecoupe.size() == 1 ? SIMPLEREGION
                                             : COMPLEXREGION;
}

// Combines the current clip (the whole surface when none is active) with the new rectangles by the
// region mode. RGN_COPY and unknown modes take the new rectangles alone.
std::vector<QRect> Combiner(const std::vector<QRect>& courant, bool actif, const QRect& tout,
                            const std::vector<QRect>& autre, int mode) {
  QRegion a, b;
  if (actif) {
    for (const QRect& r : courant) a += r;
  } else {
    a = QRegion(tout);
  }
  for (const QRect& r : autre) b += r;
  QRegion c;
  switch (mode) {
    case RGN_AND: c = a & b; break;
    case RGN_OR: c = a | b; break;
    case RGN_XOR: c = a ^ b; break;
    case RGN_DIFF: c = a - b; break;
    default: c = b; break;
  }
  return std::vector<QRect>(c.begin(), c.end());
}

}  // namespace

// A null region clears the clip, but only with RGN_COPY; other modes fail with ERROR.
int CDC::SelectClipRgn(CRgn* region, int mode) {
  if (!region) {
    if (mode != RGN_COPY) return ERROR;
    d->a.decoupe = false;
    d->a.rectanglesDecoupe.clear();
    return SIMPLEREGION;
  }
  std::vector<QRect> rects;
  // Region rectangles are taken as device coordinates without mapping, converted from exclusive to
  // inclusive right and bottom edges.
  for (const RECT& r : region->rectangles) rects.emplace_back(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
  d->a.rectanglesDecoupe = Combiner(d->a.rectanglesDecoupe, d->a.decoupe, d->Image().rect(), rects, mode);
  d->a.decoupe = true;
  return ComplexiteDecoupe(*d);
}

// The box is mapped to device pixels. With no clip active, it is intersected with the whole
// surface.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  QRect b = BoiteDevice(*d, x1, y1, x2, y2);
  d->a.rectanglesDecoupe = Combiner(d->a.rectanglesDecoupe, d->a.decoupe, d->Image().rect(), {b}, RGN_AND);
  d->a.decoupe = true;
  return ComplexiteDecoupe(*d);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  QRect b = BoiteDevice(*d, x1, y1, x2, y2);
  d->a.rectanglesDecoupe = Combiner(d->a.rectanglesDecoupe, d->a.decoupe, d->Image().rect(), {b}, RGN_DIFF);
  d->a.decoupe = true;
  return ComplexiteDecoupe(*d);
}

int CDC::GetClipBox(LPRECT r) const {
  if (!r) return ERROR;
  QRect z = d->Zone();
  POINT p[2] = {{z.left(), z.top()}, {z.right() + 1, z.bottom() + 1}};
  if (z.isEmpty()) p[0] = p[1] = POINT{0, 0};
  // Mapped back to logical units and normalised, since a y-up mapping swaps top and bottom. An
  // empty zone gives an empty box at the origin.
  DPtoLP(p, 2);
  *r = RECT{std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y), std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y)};
  return z.isEmpty() ? NULLREGION : ComplexiteDecoupe(*d);
}

BOOL CDC::PtVisible(int x, int y) const {
  QPoint p = d->VersDevice(x, y);
  return d->Visible(p.x(), p.y());
}

// ---------------------------------------------------------------- text

BOOL CDC::TextOut(int x, int y, LPCTSTR texte, int nombre) {
  // A negative count draws nothing.
  return ExtTextOut(x, y, 0, nullptr, texte, static_cast<UINT>(std::max(0, nombre)), nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& texte) { return TextOut(x, y, texte.GetString(), texte.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT r, LPCTSTR texte, UINT nombre, const int* avances) {
  if (!texte && nombre) return FALSE;
  QString s = plateforme::VersQString(std::string(texte ? texte : "", nombre));
  // With TA_UPDATECP, x and y are ignored: the text starts at the current position and moves it.
  bool courante = (d->a.alignement & TA_UPDATECP) != 0;
  QPoint o = courante ? d->VersDevice(d->a.position.x, d->a.position.y) : d->VersDevice(x, y);
  QRect boite;
  if (r) boite = BoiteDevice(*d, r->left, r->top, r->right, r->bottom);
  std::vector<int> avancesDevice;
  // Logical advances are scaled to device pixels. At MM_LOMETRIC and 96 dpi, an advance of 254
  // becomes 96.
  if (avances) {
    for (UINT i = 0; i < nombre; ++i) avancesDevice.push_back(static_cast<int>(std::lround(avances[i] * d->EchelleX())));
  }
  // The rectangle fills the background only with ETO_OPAQUE and clips only with ETO_CLIPPED.
  int largeur = d->Texte(o, s, d->a.alignement, (options & ETO_OPAQUE) && r ? &boite : nullptr,
                         (options & ETO_CLIPPED) && r ? &boite : nullptr, avances ? avancesDevice.data() : nullptr);
  if (courante) {
    // The position moves by the text's advance along the escapement. At 0 the end is o + (width,
    // 0); at 900 it is width pixels straight up.
    double angle = d->a.dPolice.lfEscapement / 10.0 * std::numbers::pi / 180;
    QPoint fin = o + QPoint(static_cast<int>(std::lround(largeur * std::cos(angle))),
                            static_cast<int>(std::lround(-largeur * std::sin(angle))));
    QPoint l = d->VersLogique(fin.x(), fin.y());
    d->a.position = CPoint(l.x(), l.y());
  }
  return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT r, const CString& texte, const int* avances) {
  return ExtTextOut(x, y, options, r, texte.GetString(), static_cast<UINT>(texte.GetLength()), avances);
}

CSize CDC::GetTextExtent(LPCTSTR texte, int nombre) const {
  // Measured in device pixels by Qt and converted back to logical units.
  QFontMetrics m(d->PoliceQt());
  QString s = plateforme::VersQString(std::string(texte ? texte : "", static_cast<std::size_t>(std::max(0, nombre))));
  SIZE taille{m.horizontalAdvance(s), m.ascent() + m.descent()};
  DPtoLP(&taille);
  return CSize(taille);
}

CSize CDC::GetTextExtent(const CString& texte) const { return GetTextExtent(texte.GetString(), texte.GetLength()); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const {
  if (!tm) return FALSE;
  QFont f = d->PoliceQt();
  QFontMetrics m(f);
  std::memset(tm, 0, sizeof *tm);
  auto logique = [&](int v) {
    SIZE s{0, v};
    DPtoLP(&s);
    return static_cast<LONG>(s.cy);
  };
  auto logiqueX = [&](int v) {
    SIZE s{v, 0};
    DPtoLP(&s);
    return static_cast<LONG>(s.cx);
  };
  // Each metric is measured in device pixels and converted to logical units, each axis separately.
  tm->tmAscent = logique(m.ascent());
  tm->tmDescent = logique(m.descent());
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  // Internal leading is the cell height minus the font's pixel size, never negative.
  tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - logique(f.pixelSize()));
  tm->tmExternalLeading = logique(std::max(0, m.leading()));
  tm->tmAveCharWidth = logiqueX(m.averageCharWidth());
  tm->tmMaxCharWidth = logiqueX(m.maxWidth());
  tm->tmWeight = d->a.dPolice.lfWeight ? d->a.dPolice.lfWeight : FW_NORMAL;
  // Both aspect values take the horizontal dots per inch.
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = GetDeviceCaps(LOGPIXELSX);
  tm->tmFirstChar = 32;
  tm->tmLastChar = 255;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = d->a.dPolice.lfItalic;
  tm->tmUnderlined = d->a.dPolice.lfUnderline;
  tm->tmStruckOut = d->a.dPolice.lfStrikeOut;
  // Low bit set means variable pitch; 4: outline font.
  tm->tmPitchAndFamily = static_cast<BYTE>((QFontInfo(f).fixedPitch() ? 0 : 1) | 4 | (d->a.dPolice.lfPitchAndFamily & 0xF0));
  tm->tmCharSet = d->a.dPolice.lfCharSet;
  return TRUE;
}

// With no buffer or size, returns the length of the name plus 1. Otherwise copies at most nombre −
// 1 characters, adds the terminating zero and returns the count copied.
int CDC::GetTextFace(int nombre, LPTSTR nom) const {
  int n = static_cast<int>(strnlen(d->a.dPolice.lfFaceName, LF_FACESIZE));
  if (!nom || nombre <= 0) return n + 1;
  int copie = std::min(n, nombre - 1);
  std::memcpy(nom, d->a.dPolice.lfFaceName, static_cast<std::size_t>(copie));
  nom[copie] = 0;
  return copie;
}

int CDC::DrawText(LPCTSTR texte, int nombre, LPRECT r, UINT format) {
  if (!texte || !r) return 0;
  // A negative count means a zero-terminated string.
  std::string brut = nombre < 0 ? std::string(texte) : std::string(texte, static_cast<std::size_t>(nombre));
  // Prefix characters: "&x" underlines x (shown as x), "&&" shows "&".
  if (!(format & DT_NOPREFIX)) {
    std::string sans;
    for (std::size_t i = 0; i < brut.size(); ++i) {
      // Examples: "&File" becomes "File", "&&" becomes "&", and a lone "&" at the end is dropped.
      if (brut[i] == '&' && i + 1 < brut.size()) ++i;
      else if (brut[i] == '&') continue;
      sans += brut[i];
    }
    brut = sans;
  }
  TEXTMETRIC tm;
  GetTextMetrics(&tm);
  int hauteurLigne = tm.tmHeight;
  int largeurBoite = r->right - r->left;
  std::vector<std::string> lignes;
  // A single line turns line breaks into spaces.
  if (format & DT_SINGLELINE) {
    for (char& c : brut)
      if (c == '\n' || c == '\r') c = ' ';
    lignes.push_back(brut);
  } else {
    std::string courante;
    std::size_t i = 0;
    auto pousser = [&](std::string l) { lignes.push_back(std::move(l)); };
    std::vector<std::string> paragraphes;
    std::string p;
    // Paragraphs are split at each '\n'; every '\r' is dropped.
    for (; i < brut.size(); ++i) {
      if (brut[i] == '\r') continue;
      if (brut[i] == '\n') {
        paragraphes.push_back(p);
        p.clear();
      } else {
        p += brut[i];
      }
    }
    paragraphes.push_back(p);
    for (const std::string& para : paragraphes) {
      if (!(format & DT_WORDBREAK)) {
        pousser(para);
        continue;
      }
      std::string ligne;
      std::size_t j = 0;
      // Words are split at single spaces. A word that does not fit starts a new line, but a word
      // is never split, so one longer than the box stays on its own line.
      while (j < para.size()) {
        std::size_t fin = para.find(' ', j);
        std::string mot = para.substr(j, fin == std::string::npos ? std::string::npos : fin - j);
        std::string essai = ligne.empty() ? mot : ligne + " " + mot;
        if (!ligne.empty() && GetTextExtent(essai.c_str(), static_cast<int>(essai.size())).cx > largeurBoite) {
          pousser(ligne);
          ligne = mot;
        } else {
          ligne = essai;
        }
        if (fin == std::string::npos) break;
        j = fin + 1;
      }
      pousser(ligne);
    }
  }
  int largeurMax = 0;
  for (const std::string& l : lignes)
    largeurMax = std::max<int>(largeurMax, GetTextExtent(l.c_str(), static_cast<int>(l.size())).cx);
  int hauteurTotale = hauteurLigne * static_cast<int>(lignes.size());
  // DT_CALCRECT only sets the right and bottom to the widest line and the total height, and draws
  // nothing.
  if (format & DT_CALCRECT) {
    r->right = r->left + largeurMax;
    r->bottom = r->top + hauteurTotale;
    return hauteurTotale;
  }
  int y = r->top;
  // Vertical centring and bottom alignment apply only to a single line; multi-line text starts at
  // the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = r->top + (r->bottom - r->top - hauteurLigne) / 2;
    else if (format & DT_BOTTOM) y = r->bottom - hauteurLigne;
  }
  // Top-left alignment is forced for the line positions computed here, and the caller's alignment
  // is put back afterwards.
  UINT alignement = SetTextAlign(TA_LEFT | TA_TOP);
  RECT boite = *r;
  for (const std::string& l : lignes) {
    int largeur = GetTextExtent(l.c_str(), static_cast<int>(l.size())).cx;
    int x = r->left;
    if (format & DT_CENTER) x = r->left + (largeurBoite - largeur) / 2;
    else if (format & DT_RIGHT) x = r->right - largeur;
    // Each line is clipped to the rectangle unless DT_NOCLIP. The background is drawn only in
    // OPAQUE mode, as Texte fills the text cell.
    ExtTextOut(x, y, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, &boite, l.c_str(), static_cast<UINT>(l.size()), nullptr);
    y += hauteurLigne;
  }
  SetTextAlign(alignement);
  return hauteurTotale;
}

int CDC::DrawText(const CString& texte, LPRECT r, UINT format) {
  return DrawText(texte.GetString(), texte.GetLength(), r, format);
}

// ---------------------------------------------------------------- window device contexts

namespace {

// A window's client surface, or null without a window, leaving the DC on its fallback image.
QImage* SurfaceDe(CWnd* fenetre) { return fenetre ? plateforme::SurfaceClient(fenetre) : nullptr; }

}  // namespace

CPaintDC::CPaintDC(CWnd* fenetre) : m_hWnd(fenetre) {
  QImage* s = SurfaceDe(fenetre);
  AttacherSurface(s, fenetre, true);
  m_ps.hdc = m_hDC;
  m_ps.fErase = FALSE;
  // The whole client surface is to be painted, with no background erase requested.
  m_ps.rcPaint = s ? RECT{0, 0, s->width(), s->height()} : RECT{0, 0, 0, 0};
}
CPaintDC::~CPaintDC() = default;

// Client and window DCs draw on the same client surface and report their changes to the window.
CClientDC::CClientDC(CWnd* fenetre) : m_hWnd(fenetre) { AttacherSurface(SurfaceDe(fenetre), fenetre, true); }
CClientDC::~CClientDC() = default;

CWindowDC::CWindowDC(CWnd* fenetre) : m_hWnd(fenetre) { AttacherSurface(SurfaceDe(fenetre), fenetre, true); }
CWindowDC::~CWindowDC() = default;

// ---------------------------------------------------------------- images

void CDC::DessinerImage(const QImage& image, int xs, int ys, int ls, int hs, int xd, int yd, int ld, int hd,
                        bool lisse) {
  // Draws rectangle (xs, ys, ls, hs) of an image into device rectangle (xd, yd, ld, hd), scaling
  // as needed and blending by alpha. Empty images and sizes draw nothing.
  if (image.isNull() || ls <= 0 || hs <= 0 || ld <= 0 || hd <= 0) return;
  // The source rectangle is clipped to the image; the destination keeps its scale.
  QImage source = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                      ? image
                      : image.convertToFormat(QImage::Format_ARGB32);
  bool alpha = source.hasAlphaChannel();
  // Source pixels per destination pixel on each axis.
  double ex = static_cast<double>(ls) / ld, ey = static_cast<double>(hs) / hd;
  int x0 = std::max(0, xs), y0 = std::max(0, ys);
  int x1 = std::min(source.width(), xs + ls), y1 = std::min(source.height(), ys + hs);
  if (x1 <= x0 || y1 <= y0) return;
  // Destination pixels whose centre falls in the clipped source.
  auto debut = [](double s0, double depart, double e) { return static_cast<int>(std::ceil((s0 - depart) / e - 0.5)); };
  // Example: ls = 10, ld = 20 (ex = 0.5) and xs = −2 clip the source to start at 0. debut gives
  // ceil(2 / 0.5 − 0.5) = 4, so destination pixel 4, whose centre maps to source u = 0.25, is the
  // first drawn.
  int dx0 = xd + debut(x0, xs, ex), dx1 = xd + debut(x1, xs, ex);
  int dy0 = yd + debut(y0, ys, ey), dy1 = yd + debut(y1, ys, ey);
  // Further clipped to the visible zone.
  QRect z = d->Zone();
  dx0 = std::max(dx0, z.left()), dx1 = std::min(dx1, z.right() + 1);
  dy0 = std::max(dy0, z.top()), dy1 = std::min(dy1, z.bottom() + 1);
  // Images without alpha are read as fully opaque.
  const std::uint32_t opaque = alpha ? 0u : 0xFF000000u;
  // Reads are clamped to the clipped source, so samples near its edge repeat the border pixels.
  auto lire = [&](int x, int y) {
    x = std::clamp(x, x0, x1 - 1);
    y = std::clamp(y, y0, y1 - 1);
    return reinterpret_cast<const std::uint32_t*>(source.constScanLine(y))[x] | opaque;
  };
  // Opacity 255 replaces the pixel and 0 leaves it. Between, each channel is blended with
  // rounding: alpha 128 over black of a 255 channel gives (255 × 128 + 127) / 255 = 128.
  auto melanger = [](std::uint32_t& p, std::uint32_t c) {
    std::uint32_t opacite = c >> 24;
    if (opacite == 255) {
      p = c;
    } else if (opacite > 0) {
      std::uint32_t r = 0xFF000000u;
      for (int k = 0; k < 24; k += 8) {
        std::uint32_t s = (c >> k) & 0xFF, dd = (p >> k) & 0xFF;
        r |= ((s * opacite + dd * (255 - opacite) + 127) / 255) << k;
      }
      p = r;
    }
  };
  if (ls == ld && hs == hd) {
    // One source pixel a destination pixel: every pixel centre falls on a
    // source pixel's centre, where the bilinear weights are 1, 0, 0, 0, so
    // both modes copy the pixel; rows are read straight.
    for (int y = dy0; y < dy1; ++y) {
      const auto* lus = reinterpret_cast<const std::uint32_t*>(source.constScanLine(ys + (y - yd)));
      const int decalage = xs - xd;
      d->Segments(y, dx0, dx1, [&](std::uint32_t* ligne, int debut, int fin) {
        for (int x = debut; x < fin; ++x) melanger(ligne[x], lus[x + decalage] | opaque);
      });
    }
    return;
  }
  // Scaled drawing samples at the source point under each destination pixel's centre.
  for (int y = dy0; y < dy1; ++y) {
    double v = ys + (y - yd + 0.5) * ey;
    d->Span(y, dx0, dx1, [&](std::uint32_t& p, int x, int) {
      double u = xs + (x - xd + 0.5) * ex;
      std::uint32_t c;
      if (!lisse) {
        c = lire(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
      } else {
        // Bilinear weights from the four source pixels whose centres surround the sample; alpha is
        // blended with the colour channels.
        double fu = u - 0.5, fv = v - 0.5;
        int iu = static_cast<int>(std::floor(fu)), iv = static_cast<int>(std::floor(fv));
        double a = fu - iu, b = fv - iv;
        std::uint32_t q[4] = {lire(iu, iv), lire(iu + 1, iv), lire(iu, iv + 1), lire(iu + 1, iv + 1)};
        double w[4] = {(1 - a) * (1 - b), a * (1 - b), (1 - a) * b, a * b};
        c = 0;
        for (int k = 0; k < 32; k += 8) {
          double s = 0;
          for (int i = 0; i < 4; ++i) s += w[i] * ((q[i] >> k) & 0xFF);
          c |= static_cast<std::uint32_t>(std::lround(s)) << k;
        }
      }
      melanger(p, c);
    });
  }
}
