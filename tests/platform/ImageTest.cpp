// Images of the image library stand-in: decoding each format from a file or
// from memory, pixels, and drawing a source rectangle into a device context.
#include "platform/DC.h"
#include "platform/Gdiplus.h"

#include "tests/common/Test.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace {

// 3 × 2 picture with distinct colours; the last pixel half transparent where
// the format keeps alpha.
QImage Motif() {
  QImage im(3, 2, QImage::Format_ARGB32);
  const QRgb p[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0x80808080u};
  // i % 3 and i / 3 lay the six values out row by row: the first three on row 0, the last three on
  // row 1.
  for (int i = 0; i < 6; ++i) im.setPixel(i % 3, i / 3, p[i]);
  return im;
}

// A TIFF written with libtiff: RGB or 8-bit grey, in strips.
void EcrireTiff(const std::string& chemin, const QImage& im, bool gris) {
  TIFF* t = TIFFOpen(chemin.c_str(), "w");
  // ASSERT_NE in a void function returns from it on failure, so no field is set on a null handle.
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, im.width());
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, im.height());
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, gris ? 1 : 3);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, gris ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1);
  // Sized for three samples per pixel; the grey case fills only the first width bytes.
  std::vector<unsigned char> ligne(static_cast<std::size_t>(im.width()) * 3);
  for (int y = 0; y < im.height(); ++y) {
    for (int x = 0; x < im.width(); ++x) {
      QRgb p = im.pixel(x, y);
      // Grey stores the red channel as the sample, so callers pass pixels whose three channels are
      // equal.
      if (gris) ligne[static_cast<std::size_t>(x)] = static_cast<unsigned char>(qRed(p));
      else ligne[x * 3] = qRed(p), ligne[x * 3 + 1] = qGreen(p), ligne[x * 3 + 2] = qBlue(p);
    }
    // Sample argument 0 because the planes are contiguous.
    TIFFWriteScanline(t, ligne.data(), static_cast<uint32_t>(y), 0);
  }
  TIFFClose(t);
}

// A GIF of the picture (no alpha): 8-colour table, LZW codes of 4 bits,
// one literal code per pixel between a clear code and the end code.
std::string Gif(const QImage& im) {
  // table collects the distinct colours in order of first use; indices holds each pixel's position
  // in it.
  std::vector<QRgb> table;
  std::vector<int> indices;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      // Alpha is forced to 0xFF, so the half-transparent motif pixel becomes an opaque palette
      // colour.
      QRgb p = im.pixel(x, y) | 0xFF000000u;
      auto it = std::find(table.begin(), table.end(), p);
      // The index is taken before push_back, so a new colour gets table.size(), the slot it is
      // then appended to.
      indices.push_back(static_cast<int>(it - table.begin()));
      if (it == table.end()) table.push_back(p);
    }
  // The motif has six distinct colours, padded with opaque black to the eight entries the header
  // declares.
  table.resize(8, 0xFF000000u);
  std::string g = "GIF89a";
  // Width and height are little-endian 16-bit values with a zero high byte, so sizes must stay
  // below 256.
  g += static_cast<char>(im.width()), g += '\0', g += static_cast<char>(im.height()), g += '\0';
  g += static_cast<char>(0xF2), g += '\0', g += '\0';  // global table of 8 entries
  for (QRgb p : table) g += static_cast<char>(qRed(p)), g += static_cast<char>(qGreen(p)), g += static_cast<char>(qBlue(p));
  g += ',';
  // Image left and top positions, both zero.
  g += std::string(4, '\0');
  // Image width and height, then a zero flags byte: no local colour table.
  g += static_cast<char>(im.width()), g += '\0', g += static_cast<char>(im.height()), g += '\0', g += '\0';
  g += '\x03';  // minimum code size
  // With minimum code size 3, code 8 is the clear code and 9 the end code; the pixel indices sit
  // between them.
  std::vector<int> codes{8};
  codes.insert(codes.end(), indices.begin(), indices.end());
  codes.push_back(9);
  std::string donnees;
  unsigned accumulateur = 0;
  int bits = 0;
  for (int c : codes) {
    // Codes pack least significant bits first: clear 8, then index 0, give the byte 0x08 | 0x00 <<
    // 4 = 0x08.
    accumulateur |= static_cast<unsigned>(c) << bits;
    bits += 4;
    while (bits >= 8) donnees += static_cast<char>(accumulateur & 0xFF), accumulateur >>= 8, bits -= 8;
  }
  // Flushes a last half byte when the number of codes is odd.
  if (bits) donnees += static_cast<char>(accumulateur & 0xFF);
  // One sub-block, preceded by its length byte, so the data must stay within 255 bytes; the zero
  // byte after it ends the image data.
  g += static_cast<char>(donnees.size());
  g += donnees;
  g += '\0';
  g += ';';
  return g;
}

// Widens each byte to a wide character unchanged, which keeps ASCII paths intact.
std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

TEST(Image, FormatsDepuisFichierEtMemoire) {
  std::string dossier = test::Temporaire();
  QImage motif = Motif();
  // exact: the red and blue pixels must come back unchanged; alpha: the half-transparent pixel
  // must keep alpha 0x80.
  struct Cas {
    const char* nom;
    const char* format;  // Qt writer; nullptr: libtiff
    bool exact;
    bool alpha;
  } cas[] = {{"a.png", "PNG", true, true},   {"a.bmp", "BMP", true, false}, {"a.gif", "GIF", true, false},
             {"a.jpg", "JPEG", false, false}, {"a.tif", nullptr, true, false}};
  for (const Cas& c : cas) {
    std::string chemin = dossier + "/" + c.nom;
    // The GIF case writes the hand-built bytes; its format string never reaches the Qt writer.
    if (std::string(c.nom) == "a.gif") {
      test::EcrireOctets(chemin, Gif(motif));
    } else if (c.format) {
      // Quality 100 keeps JPEG as close as it gets, though still not exact.
      ASSERT_TRUE(motif.save(QString::fromStdString(chemin), c.format, 100)) << c.nom;
    } else {
      EcrireTiff(chemin, motif, false);
    }
    std::string octets = test::LireOctets(chemin);
    Bitmap depuisFichier(Large(chemin).c_str());
    Bitmap depuisMemoire(octets.data(), octets.size());
    // Decoding from the file path and from memory must agree, so every check runs on both bitmaps.
    for (Bitmap* b : {&depuisFichier, &depuisMemoire}) {
      ASSERT_EQ(b->GetLastStatus(), Ok) << c.nom;
      EXPECT_EQ(b->GetWidth(), 3u);
      EXPECT_EQ(b->GetHeight(), 2u);
      Color rouge, bleu, demi;
      b->GetPixel(0, 0, &rouge);
      b->GetPixel(2, 0, &bleu);
      // (2, 1) is the last pixel, half transparent in the motif.
      b->GetPixel(2, 1, &demi);
      if (c.exact) {
        EXPECT_EQ(rouge.GetValue(), 0xFFFF0000u) << c.nom;
        EXPECT_EQ(bleu.GetValue(), 0xFF0000FFu) << c.nom;
      }  // JPEG: lossy, and a 3 × 2 picture shares its chroma between pixels
      if (c.alpha) {
        EXPECT_EQ(demi.GetA(), 0x80) << c.nom;
      }
    }
  }
}

TEST(Image, TiffGrisEtErreurs) {
  std::string dossier = test::Temporaire();
  QImage gris(4, 1, QImage::Format_RGB32);
  // Grey levels 0, 80, 160 and 240 across the four pixels.
  for (int x = 0; x < 4; ++x) gris.setPixel(x, 0, qRgb(x * 80, x * 80, x * 80));
  EcrireTiff(dossier + "/g.tif", gris, true);
  Bitmap b((dossier + "/g.tif").c_str());
  ASSERT_EQ(b.GetLastStatus(), Ok);
  Color c;
  ASSERT_EQ(b.GetPixel(3, 0, &c), Ok);
  // 240 is 0xF0: the single grey sample fills red, green and blue, with opaque alpha.
  EXPECT_EQ(c.GetValue(), 0xFFF0F0F0u);
  // x = 4 is one past the last column.
  EXPECT_EQ(b.GetPixel(4, 0, &c), InvalidParameter);

  Bitmap absent((dossier + "/absent.png").c_str());
  EXPECT_EQ(absent.GetLastStatus(), FileNotFound);
  test::EcrireOctets(dossier + "/faux.png", "not an image at all");
  Bitmap faux((dossier + "/faux.png").c_str());
  EXPECT_EQ(faux.GetLastStatus(), UnknownImageFormat);
  // The first 12 bytes cut the file well before its pixels; any status other than Ok passes.
  std::string tronque = test::LireOctets(dossier + "/g.tif").substr(0, 12);
  Bitmap tiffTronque(tronque.data(), tronque.size());
  EXPECT_NE(tiffTronque.GetLastStatus(), Ok);
  QImage surface(4, 4, QImage::Format_RGB32);
  plateforme::DCSurface dc(&surface);
  Graphics g(&dc);
  // A bitmap that failed to load is refused by DrawImage with InvalidParameter.
  EXPECT_EQ(g.DrawImage(&faux, 0, 0), InvalidParameter);
}

TEST(Image, PixelsLusEtEcrits) {
  // A new ARGB bitmap starts fully transparent, as the alpha check at (0, 0) shows.
  Bitmap b(5, 4, PixelFormat32bppARGB);
  ASSERT_EQ(b.GetLastStatus(), Ok);
  EXPECT_EQ(b.SetPixel(4, 3, Color(255, 10, 20, 30)), Ok);
  // x = 5 is one past the width of 5.
  EXPECT_EQ(b.SetPixel(5, 3, Color(255, 10, 20, 30)), InvalidParameter);
  Color c;
  b.GetPixel(4, 3, &c);
  // ToCOLORREF drops alpha, so only the RGB part is compared.
  EXPECT_EQ(c.ToCOLORREF(), RGB(10, 20, 30));
  b.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetA(), 0);
}

namespace {

// 2 × 2 image: black, white / white, black.
void Damier(Bitmap& b) {
  // Only the two white pixels are set; (0, 0) and (1, 1) are expected to stay black.
  b.SetPixel(1, 0, Color(255, 255, 255));
  b.SetPixel(0, 1, Color(255, 255, 255));
}

}  // namespace

TEST(Image, DessinAuPlusProcheEtLisse) {
  Bitmap damier(2, 2, PixelFormat32bppRGB);
  Damier(damier);
  QImage proche(8, 8, QImage::Format_RGB32), lisse(8, 8, QImage::Format_RGB32);
  // The red fill exposes any destination pixel that the draw leaves uncovered.
  proche.fill(Qt::red);
  lisse.fill(Qt::red);
  plateforme::DCSurface dcProche(&proche), dcLisse(&lisse);
  Graphics gp(&dcProche), gl(&dcLisse);
  // gl keeps the default interpolation mode, the smoothing one.
  gp.SetInterpolationMode(InterpolationModeNearestNeighbor);
  ASSERT_EQ(gp.DrawImage(&damier, Rect(0, 0, 8, 8), 0, 0, 2, 2, UnitPixel), Ok);
  ASSERT_EQ(gl.DrawImage(&damier, Rect(0, 0, 8, 8), 0, 0, 2, 2, UnitPixel), Ok);
  // Nearest: four 4 × 4 blocks, only black and white.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Each source pixel covers a 4 × 4 block; for example (5, 2) gives 1 + 0 = 1, odd, so white
      // like source (1, 0).
      bool blanc = (x / 4 + y / 4) % 2 == 1;
      EXPECT_EQ(proche.pixel(x, y), blanc ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
    }
  // Smooth: grey ramps across the middle, corners keep their colours.
  EXPECT_EQ(lisse.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(lisse.pixel(7, 0), 0xFFFFFFFFu);
  // Near the middle the red channel climbs strictly between black and white, so colours are
  // interpolated across the edge.
  int r3 = qRed(lisse.pixel(3, 0)), r4 = qRed(lisse.pixel(4, 0));
  EXPECT_GT(r3, 0);
  EXPECT_LT(r3, r4);
  EXPECT_LT(r4, 255);
  EXPECT_EQ(qRed(lisse.pixel(3, 3)), qGreen(lisse.pixel(3, 3)));
}

TEST(Image, RectangleSourceEtDecoupage) {
  QImage source(10, 10, QImage::Format_RGB32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) source.setPixel(x, y, qRgb(x * 20, y * 20, 0));
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  source.save(&tampon, "PNG");
  Bitmap image(tampon.data().constData(), static_cast<std::size_t>(tampon.data().size()));
  ASSERT_EQ(image.GetLastStatus(), Ok);
  QImage surface(6, 6, QImage::Format_RGB32);
  surface.fill(Qt::blue);
  plateforme::DCSurface dc(&surface);
  // The clip keeps columns 0 to 4, so column 5 must stay blue.
  dc.IntersectClipRect(0, 0, 5, 6);
  Graphics g(&dc);
  g.SetInterpolationMode(InterpolationModeNearestNeighbor);
  // Source (4, 5) 8 × 8 into (2, 2) 8 × 8: partly outside the surface and
  // the clip box; the source also runs past the image's right and bottom edges.
  ASSERT_EQ(g.DrawImage(&image, Rect(2, 2, 8, 8), 4, 5, 8, 8, UnitPixel), Ok);
  // Destination (2, 2) maps to source (4, 5): red 80, green 100.
  EXPECT_EQ(surface.pixel(2, 2), qRgb(80, 100, 0));
  // Two further along each axis, source (6, 7): red 120, green 140.
  EXPECT_EQ(surface.pixel(4, 4), qRgb(120, 140, 0));
  EXPECT_EQ(surface.pixel(5, 4), qRgb(0, 0, 255));  // clipped off
  // (1, 1) lies left of and above the destination rectangle.
  EXPECT_EQ(surface.pixel(1, 1), qRgb(0, 0, 255));
}

// One source pixel a destination pixel: both modes copy the pixels (no
// blur), blend the translucent ones and keep to the clip box and the
// source's edges.
TEST(Image, UnPourUnCopieDansLesDeuxModes) {
  QImage source(9, 7, QImage::Format_ARGB32);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) source.setPixel(x, y, qRgba(x * 25, y * 30, 200, x == 4 ? 0 : y == 3 ? 128 : 255));
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  source.save(&tampon, "PNG");
  Bitmap image(tampon.data().constData(), static_cast<std::size_t>(tampon.data().size()));
  ASSERT_EQ(image.GetLastStatus(), Ok);
  for (InterpolationMode mode : {InterpolationModeNearestNeighbor, InterpolationModeDefault}) {
    QImage surface(8, 8, QImage::Format_RGB32);
    surface.fill(qRgb(0, 0, 0));
    plateforme::DCSurface dc(&surface);
    // The clip drops row 0 and column 7.
    dc.IntersectClipRect(0, 1, 7, 8);
    Graphics g(&dc);
    g.SetInterpolationMode(mode);
    // Source (2, 1) 8 x 8, past the image's right and bottom edges, to (-1, 0).
    ASSERT_EQ(g.DrawImage(&image, Rect(-1, 0, 8, 8), 2, 1, 8, 8, UnitPixel), Ok);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Destination (x, y) reads source (x + 3, y + 1): the x offset is 2 − (−1) = 3 and the y
        // offset is 1 − 0 = 1.
        const int sx = x + 3, sy = y + 1;
        QRgb attendu = qRgb(0, 0, 0);
        // Only pixels inside the clip box whose source lies inside the 9 × 7 image change; all
        // others keep the black fill.
        if (y >= 1 && x < 7 && sx < 9 && sy < 7) {
          const QRgb s = source.pixel(sx, sy);
          const int a = qAlpha(s);
          // Over black the blend reduces to colour times alpha over 255, rounded: blue 200 at
          // alpha 128 gives (25600 + 127) / 255 = 100.
          const auto mele = [a](int c) { return (c * a + 127) / 255; };
          attendu = qRgb(mele(qRed(s)), mele(qGreen(s)), mele(qBlue(s)));
        }
        EXPECT_EQ(surface.pixel(x, y), attendu) << "mode " << mode << " at " << x << "," << y;
      }
  }
}

TEST(Image, TransparenceMelangee) {
  QImage semi(1, 1, QImage::Format_ARGB32);
  semi.setPixel(0, 0, qRgba(0, 0, 0, 128));
  QBuffer tampon;
  tampon.open(QIODevice::WriteOnly);
  semi.save(&tampon, "PNG");
  Bitmap image(tampon.data().constData(), static_cast<std::size_t>(tampon.data().size()));
  QImage surface(2, 2, QImage::Format_RGB32);
  surface.fill(Qt::white);
  plateforme::DCSurface dc(&surface);
  // This overload draws the image at its own size.
  Graphics(&dc).DrawImage(&image, 0, 0);
  // Black at alpha 128 over white: 255 × (255 − 128) / 255 = 127 in each channel.
  EXPECT_EQ(surface.pixel(0, 0), qRgb(127, 127, 127));
  // (1, 1) lies outside the 1 × 1 image drawn at the origin.
  EXPECT_EQ(surface.pixel(1, 1), qRgb(255, 255, 255));
}

namespace {

// The pixels of a PPM written by the test.
std::string Ppm(const QImage& im) {
  // Binary PPM: magic, width and height, maximum sample 255, then three bytes per pixel, row by
  // row.
  std::string s = "P6\n" + std::to_string(im.width()) + " " + std::to_string(im.height()) + "\n255\n";
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      QRgb p = im.pixel(x, y);
      s += static_cast<char>(qRed(p));
      s += static_cast<char>(qGreen(p));
      s += static_cast<char>(qBlue(p));
    }
  return s;
}

}  // namespace

TEST(ImageInterop, TiffDesOutilsLibtiff) {
  for (const char* outil : {"ppm2tiff", "tiffcp"})
    if (!test::OutilPresent(outil)) GTEST_SKIP() << outil << " missing";
  std::string dossier = test::Temporaire();
  QImage im(37, 21, QImage::Format_RGB32);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 37; ++x) im.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
  test::EcrireOctets(dossier + "/source.ppm", Ppm(im));
  int code = -1;
  // Paths are quoted for the shell; code receives the command's exit status.
  test::Executer("ppm2tiff '" + dossier + "/source.ppm' '" + dossier + "/base.tif'", &code);
  ASSERT_EQ(code, 0);
  // Variants made by tiffcp: LZW and Deflate strips, tiles, separate planes.
  const char* variantes[] = {"-c lzw", "-c zip", "-t -w 16 -l 16", "-p separate", "-c packbits -r 3"};
  int n = 0;
  for (const char* options : variantes) {
    // Outputs are v0.tif to v4.tif, one per variant.
    std::string sortie = dossier + "/v" + std::to_string(n++) + ".tif";
    test::Executer(std::string("tiffcp ") + options + " '" + dossier + "/base.tif' '" + sortie + "'", &code);
    ASSERT_EQ(code, 0) << options;
    Bitmap b(sortie.c_str());
    ASSERT_EQ(b.GetLastStatus(), Ok) << options;
    ASSERT_EQ(b.GetWidth(), 37u);
    ASSERT_EQ(b.GetHeight(), 21u);
    int fautes = 0;
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 37; ++x) {
        Color c;
        b.GetPixel(x, y, &c);
        // Only the RGB bits are compared; alpha is masked off.
        if ((c.GetValue() & 0xFFFFFF) != (im.pixel(x, y) & 0xFFFFFF)) ++fautes;
      }
    EXPECT_EQ(fautes, 0) << options;
  }
}
