// Small web answers that would cost gigabytes: a capabilities document of a
// few hundred kilobytes whose layers inherit thousands of reference
// systems, and tiles of a few hundred bytes whose headers declare pictures
// of hundreds of megabytes. Each is read, or refused, within a bound on
// processor time and on the largest block allocated.
#include "platform/Fichier.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/ServeurImagesParam.h"
#include "webmaps/WMSCapabilities.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kOctetsMaximum = 64u << 20;

std::string Octets(const char* hexadecimal) {
  std::string s;
  for (const char* p = hexadecimal; p[0] && p[1]; p += 2) s += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
  return s;
}

void Gros32(std::string& s, std::uint32_t v) {
  for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 255);
}

std::uint32_t Crc32(const std::string& s) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char o : s) {
    c ^= o;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::string BlocPng(const std::string& type, const std::string& donnees) {
  std::string s;
  Gros32(s, static_cast<std::uint32_t>(donnees.size()));
  s += type + donnees;
  Gros32(s, Crc32(type + donnees));
  return s;
}

// An 8 x 8 grey baseline JPEG (143 bytes) whose frame header declares
// 65,285 x 3,000 pixels.
std::string JpegGeant() {
  std::string s = Octets(
      "ffd8ffdb004300100b0c0e0c0a100e0d0e1211101318281a181616183123251d283a333d3c3933383740485c4e404457453738506d51"
      "575f626768673e4d71797064785c656763ffc0000b080008000801011100ffc400140001000000000000000000000000000000"
      "04ffc40014100100000000000000000000000000000000ffda0008010100003f000bffd9");
  const std::size_t sof = s.find("\xFF\xC0");
  s[sof + 5] = static_cast<char>(3000 >> 8);
  s[sof + 6] = static_cast<char>(3000 & 255);
  s[sof + 7] = static_cast<char>(65285 >> 8);
  s[sof + 8] = static_cast<char>(65285 & 255);
  return s;
}

// A grey PNG whose header chunk declares 65,000 x 3,000 pixels, with one
// small data chunk and its end.
std::string PngGeant() {
  std::string entete;
  Gros32(entete, 65000);
  Gros32(entete, 3000);
  entete += std::string("\x08\x00\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + BlocPng("IHDR", entete) +
         BlocPng("IDAT", std::string("\x78\x9C\x63\x60\x00\x00\x00\x02\x00\x01", 10)) + BlocPng("IEND", "");
}

// A GIF whose logical screen is 65,000 x 3,000, holding one pixel.
std::string GifGeant() {
  return std::string("GIF89a\xE8\xFD\xB8\x0B\x00\x00\x00", 13) +
         std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x80\x00\x00\x00\xFF\xFF\xFF", 16) +
         std::string("\x02\x02\x44\x01\x00\x3B", 6);
}

constexpr const char* kHoteOsm = "tile.openstreetmap.org";

}  // namespace

// A top-level layer with thousands of reference systems and as many child
// layers: every child offers them all, and the reading costs what the
// document holds.
TEST(PetitsFichiers, CapacitesAHeritageMassif) {
  constexpr int kNombre = 2000;
  std::string texte =
      "<?xml version=\"1.0\"?><WMS_Capabilities version=\"1.3.0\"><Service><Name>WMS</Name></Service>"
      "<Capability><Request><GetMap><Format>image/png</Format></GetMap></Request><Layer><Title>Tout</Title>";
  auto crs = [](int i) { return "urn:ogc:def:crs:EPSG::" + std::to_string(20000 + i); };
  for (int i = 0; i < kNombre; ++i) texte += "<CRS>" + crs(i) + "</CRS>";
  for (int i = 0; i < kNombre; ++i) {
    texte += "<Layer><Name>c" + std::to_string(i) + "</Name>";
    if (i == kNombre - 1) texte += "<CRS>CRS:84</CRS>";
    texte += "</Layer>";
  }
  texte += "</Layer></Capability></WMS_Capabilities>";
  ASSERT_LT(texte.size(), 200000u);
  const std::string chemin = test::Temporaire() + "/getcapabilities.xml";
  test::EcrireOctets(chemin, texte);

  WMSCapabilitiesReader lecteur;
  const double debut = test::SecondesProcesseur();
  bool lu = false;
  {
    const test::PlusGrandeAllocation plus;
    lu = lecteur.ReadCapabilities(chemin.c_str());
    if (test::PlusGrandeAllocation::Mesuree()) {
      EXPECT_LT(plus.Octets(), kOctetsMaximum);
    }
  }
  EXPECT_LT(test::SecondesProcesseur() - debut, 0.25);
  ASSERT_TRUE(lu);
  EXPECT_TRUE(test::Boites().Boites().empty());
  ASSERT_EQ(lecteur.Couches.size(), 1u);
  const WMSLayer& tout = *lecteur.Couches[0];
  EXPECT_EQ(lecteur.Serveur->Srs.size(), static_cast<std::size_t>(kNombre));
  ASSERT_EQ(tout.Enfants.size(), static_cast<std::size_t>(kNombre));
  // What each layer offers: the inherited systems first, in document
  // order, then its own.
  for (const std::size_t i : {std::size_t{0}, std::size_t{kNombre / 2}, std::size_t{kNombre - 1}}) {
    const std::vector<std::string> srs = tout.Enfants[i]->Srs.Tous();
    const std::size_t propres = i == kNombre - 1 ? 1 : 0;
    ASSERT_EQ(srs.size(), kNombre + propres) << i;
    EXPECT_EQ(tout.Enfants[i]->Srs.Nombre(), srs.size());
    EXPECT_EQ(srs.front(), crs(0));
    EXPECT_EQ(srs[kNombre - 1], crs(kNombre - 1));
    if (propres) {
      EXPECT_EQ(srs.back(), "CRS:84");
    }
  }
  EXPECT_EQ(tout.Srs.Nombre(), static_cast<std::size_t>(kNombre)) << "the child's own system stays its own";
}

// A tile whose header declares more than a tile can be is refused from its
// header at every pass, never decoded.
TEST(PetitsFichiers, TuilesAnnonceesGeantes) {
  struct Cas {
    const char* cas;
    std::string corps;
  };
  const std::vector<Cas> cas = {{"JPEG", JpegGeant()}, {"PNG", PngGeant()}, {"GIF", GifGeant()}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.cas);
    ASSERT_LT(c.corps.size(), 400u);
    const std::string racine = test::Temporaire(), servi = racine + "/servi";
    test::BaseTuiles base{racine};
    Environnement.DefinirMetriques(1000, 1000, 96, 0);
    ServeurImagesParam tuiles;
    tuiles.Initialiser(base.base.get());
    tuiles.Fournisseur = ServeurImagesParam::kFournisseurOuvert;
    tuiles.TypeCarte = 0;
    tuiles.Afficher = 1;
    base.Vue(0.0, 40.0, 0.01, 40.01);
    tuiles.ChoisirZoom();
    const int z = tuiles.Zoom;
    // The tile of the view at its zoom and at the five coarser ones the
    // refresh falls back to.
    for (int zz = z - 5; zz <= z; ++zz) {
      const std::string d = servi + "/" + kHoteOsm + "/" + std::to_string(zz) + "/" +
                            std::to_string(test::ColonneOracle(0.0, zz));
      test::Executer("mkdir -p '" + d + "'");
      for (int y = test::LigneOracle(40.01, zz); y <= test::LigneOracle(40.0, zz); ++y)
        test::EcrireOctets(d + "/" + std::to_string(y) + ".png", c.corps);
    }
    test::ServeurEssai serveur(test::ServeurEssai::Http, servi, racine + "/journal.txt");
    ASSERT_TRUE(serveur.Pret());
    test::ServeurWebEssai essai(serveur.Adresse());
    const double debut = test::SecondesProcesseur();
    {
      const test::PlusGrandeAllocation plus;
      tuiles.TelechargerTuiles();
      if (test::PlusGrandeAllocation::Mesuree()) {
        EXPECT_LT(plus.Octets(), kOctetsMaximum);
      }
    }
    EXPECT_LT(test::SecondesProcesseur() - debut, 2.0);
    EXPECT_EQ(tuiles.DernierBilan.passes, 6);
    EXPECT_EQ(tuiles.DernierBilan.telechargees, 0);
    EXPECT_GE(tuiles.DernierBilan.echecs, 6);
    for (const auto& e : plateforme::ListerRepertoire((racine + "/d_GoogleMaps").c_str()))
      EXPECT_TRUE(e.repertoire) << e.nom;
    tuiles.ViderCache();
    tuiles.Base = nullptr;
  }
}
