// The colour table of BMP images written by GDAL's gdal_translate, read for
// the display palette and compared with what gdalinfo reads: entry 102 + k
// takes colour 2k + 1; a declared count below 256 takes only those colours;
// a 24-bit image has no table.
#include "palette/PaletteBmp.h"
#include "tests/palette/FixturePalette.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Couleur {
  int r, g, b;
  bool operator==(const Couleur&) const = default;
};

// A VRT over a raw byte raster of every value, with a colour table of n
// entries (entry i: i, 255 - i, 3i mod 256), or three bands without one.
std::string Vrt(const std::string& dossier, int entrees) {
  test::EcrireOctets(dossier + "/valeurs.raw", [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
  }());
  std::ostringstream v;
  v << "<VRTDataset rasterXSize=\"16\" rasterYSize=\"16\">\n";
  for (int bande = 1; bande <= (entrees ? 1 : 3); ++bande) {
    v << "  <VRTRasterBand dataType=\"Byte\" band=\"" << bande << "\" subClass=\"VRTRawRasterBand\">\n";
    if (entrees) {
      v << "    <ColorInterp>Palette</ColorInterp>\n    <ColorTable>\n";
      for (int i = 0; i < entrees; ++i)
        v << "      <Entry c1=\"" << i << "\" c2=\"" << 255 - i << "\" c3=\"" << (3 * i) % 256 << "\" c4=\"255\"/>\n";
      v << "    </ColorTable>\n";
    }
    v << "    <SourceFilename relativetoVRT=\"1\">valeurs.raw</SourceFilename>\n"
         "    <ImageOffset>0</ImageOffset><PixelOffset>1</PixelOffset><LineOffset>16</LineOffset>\n"
         "  </VRTRasterBand>\n";
  }
  v << "</VRTDataset>\n";
  const std::string chemin = dossier + "/source" + std::to_string(entrees) + ".vrt";
  test::EcrireOctets(chemin, v.str());
  return chemin;
}

// The colour table as gdalinfo prints it ("  i: r,g,b,a").
std::map<int, Couleur> TableGdal(const std::string& bmp) {
  std::map<int, Couleur> table;
  std::istringstream lignes(test::Executer("gdalinfo '" + bmp + "'"));
  std::string ligne;
  while (std::getline(lignes, ligne)) {
    int i, r, g, b, a;
    if (std::sscanf(ligne.c_str(), " %d: %d,%d,%d,%d", &i, &r, &g, &b, &a) == 5) table[i] = {r, g, b};
  }
  return table;
}

using PaletteBmpInterop = PaletteTest;

TEST_F(PaletteBmpInterop, TableDeGdalDansLaPlageImagerie) {
  if (!test::OutilPresent("gdal_translate") || !test::OutilPresent("gdalinfo")) GTEST_SKIP() << "no GDAL";
  const std::string dossier = test::Temporaire();
  for (int entrees : {256, 16}) {
    SetUp();
    const std::string bmp = dossier + "/palette" + std::to_string(entrees) + ".bmp";
    int code = 0;
    test::Executer("gdal_translate -q -of BMP '" + Vrt(dossier, entrees) + "' '" + bmp + "'", &code);
    ASSERT_EQ(code, 0);
    const std::map<int, Couleur> gdal = TableGdal(bmp);
    ASSERT_EQ(gdal.size(), static_cast<std::size_t>(entrees));
    const Instantane avant;
    palettebmp::Couleurs couleurs;
    ASSERT_EQ(palettebmp::Lire(bmp.c_str(), couleurs), palettebmp::Lecture::Lue);
    palettebmp::Appliquer(couleurs);
    for (int k = 0; k < 128; ++k) {
      const int i = 2 * k + 1 < entrees ? 2 * k + 1 : 2 * k;
      const Rvb attendu = i < entrees ? Rvb{gdal.at(i).r, gdal.at(i).g, gdal.at(i).b} : avant.e[102 + k];
      ASSERT_EQ(Entree(102 + k), attendu) << entrees << " colours, entry " << 102 + k;
    }
    for (int e = 0; e < 102; ++e) ASSERT_EQ(Entree(e), avant.e[e]) << e;
    for (int e = 230; e < 256; ++e) ASSERT_EQ(Entree(e), avant.e[e]) << e;
  }
}

// The demonstration's BMP of the mosaic's classes.
TEST_F(PaletteBmpInterop, BmpDesClassesDeLaDemo) {
  if (!test::OutilPresent("gdalinfo")) GTEST_SKIP() << "no GDAL";
  const std::string bmp = test::Source("data/demo/users/demo/Classe.bmp");
  const std::map<int, Couleur> gdal = TableGdal(bmp);
  ASSERT_EQ(gdal.size(), 256u);
  palettebmp::Couleurs couleurs;
  ASSERT_EQ(palettebmp::Lire(bmp.c_str(), couleurs), palettebmp::Lecture::Lue);
  palettebmp::Appliquer(couleurs);
  for (int k = 0; k < 128; ++k)
    ASSERT_EQ(Entree(102 + k), (Rvb{gdal.at(2 * k + 1).r, gdal.at(2 * k + 1).g, gdal.at(2 * k + 1).b})) << k;
}

TEST_F(PaletteBmpInterop, ImageVingtQuatreBitsSansTable) {
  if (!test::OutilPresent("gdal_translate")) GTEST_SKIP() << "no GDAL";
  const std::string dossier = test::Temporaire();
  const std::string bmp = dossier + "/rvb.bmp";
  int code = 0;
  test::Executer("gdal_translate -q -of BMP '" + Vrt(dossier, 0) + "' '" + bmp + "'", &code);
  ASSERT_EQ(code, 0);
  palettebmp::Couleurs couleurs;
  EXPECT_EQ(palettebmp::Lire(bmp.c_str(), couleurs), palettebmp::Lecture::SansPalette);
  EXPECT_EQ(palettebmp::Lire((dossier + "/absent.bmp").c_str(), couleurs), palettebmp::Lecture::Illisible);
}

}  // namespace
