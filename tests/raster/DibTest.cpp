// The device-independent bitmap read and written through an archive.
#include "platform/ObjetsGdi.h"
#include "raster/Dib.h"
#include "tests/common/Test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

void Mot16(std::string& s, unsigned v) { s += {static_cast<char>(v & 255), static_cast<char>(v >> 8 & 255)}; }
void Mot32(std::string& s, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) s += static_cast<char>(v >> (8 * k) & 255);
}

std::string Bmp(int w, int h, int bits, std::uint32_t taille, std::uint32_t utilisees, const std::string& table,
                const std::string& donnees, std::uint32_t debut = 0, std::uint32_t tailleEntete = 40) {
  std::string s = "BM";
  Mot32(s, 0);
  Mot32(s, 0);
  Mot32(s, debut ? debut : 54 + static_cast<std::uint32_t>(table.size()));
  Mot32(s, tailleEntete);
  Mot32(s, static_cast<std::uint32_t>(w));
  Mot32(s, static_cast<std::uint32_t>(h));
  Mot16(s, 1);
  Mot16(s, static_cast<unsigned>(bits));
  Mot32(s, 0);
  Mot32(s, taille);
  Mot32(s, 0);
  Mot32(s, 0);
  Mot32(s, utilisees);
  Mot32(s, 0);
  return s + table + donnees;
}

struct Lu {
  bool ok;
  std::string message;
};

Lu Lire(CDib& dib, const std::string& octets) {
  const std::string chemin = test::Temporaire() + "/dib.bmp";
  test::EcrireOctets(chemin, octets);
  CFile f;
  EXPECT_TRUE(f.Open(chemin.c_str(), CFile::modeRead | CFile::typeBinary));
  CArchive archive(&f, CArchive::load);
  test::Boites().Repondre(IDOK);
  dib.Serialize(archive);
  Lu r{dib.Bits() != nullptr, ""};
  if (!test::Boites().Boites().empty()) r.message = test::Boites().Boites()[0].texte;
  test::Boites().Effacer();
  return r;
}

}  // namespace

TEST(Dib, LectureEtPalette) {
  {
    // 10 × 3 at 24 bits with an image size of 0: rows of 32 bytes, 96 bytes.
    CDib dib;
    const Lu r = Lire(dib, Bmp(10, 3, 24, 0, 0, "", std::string(96, '\x33')));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(dib.TailleBits(), 96u);
    EXPECT_EQ(dib.EntreesTable(), 0);
    EXPECT_EQ(dib.Palette(), nullptr);
  }
  {
    // 8 bits with a used count of 0: 256 entries, red from each entry.
    std::string table;
    for (int i = 0; i < 256; ++i) table += {static_cast<char>(i), '\0', static_cast<char>(255 - i), '\0'};
    CDib dib;
    ASSERT_TRUE(Lire(dib, Bmp(4, 2, 8, 8, 0, table, std::string(8, '\x05'))).ok);
    EXPECT_EQ(dib.EntreesTable(), 256);
    ASSERT_NE(dib.Palette(), nullptr);
    EXPECT_EQ(dib.Palette()->GetEntryCount(), 256);
    PALETTEENTRY e;
    dib.Palette()->GetPaletteEntries(3, 1, &e);
    EXPECT_EQ(e.peRed, 252);
    EXPECT_EQ(e.peBlue, 3);
  }
}

TEST(Dib, FichiersRefuses) {
  const std::string donnees(96, '\x33');
  const std::string cas[] = {
      "MB" + Bmp(10, 3, 24, 0, 0, "", donnees).substr(2),
      Bmp(10, 3, 24, 0, 0, "", donnees).substr(0, 13),
      Bmp(10, 3, 24, 0, 0, "", donnees, 0, 12),                 // not a 40-byte header
      Bmp(10, 3, 24, 0, 0, "", donnees, 30),                    // header block shorter than 40 bytes
      Bmp(10, 3, 8, 0, 0, "", donnees),                         // 256 entries announced, none there
      Bmp(10, 3, 24, 0, 0, "", donnees.substr(0, 95)),          // bits past the end of the file
      Bmp(10, 3, 24, 0xFFFFFFF0u, 0, "", donnees),              // an image size no file holds
      Bmp(10, 3, 24, 0, 0, "", donnees, 0xFFFFFFF0u),           // bits beyond the file
      Bmp(10, 3, 8, 0, 0x7FFFFFFF, "", donnees),                // a colour count no header holds
      Bmp(1 << 26, 1 << 26, 32768, 0, 0, "", donnees),          // rows of 2^38 bytes, 2^26 of them: 2^64
  };
  for (const std::string& octets : cas) {
    CDib dib;
    const Lu r = Lire(dib, octets);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Read error !");
    EXPECT_EQ(dib.Entete(), nullptr);
  }
}

TEST(Dib, InteropRelitEtReecritUnBmpDeConvert) {
  if (!test::OutilPresent("convert")) GTEST_SKIP() << "convert missing";
  const std::string d = test::Temporaire();
  int code = 0;
  test::Executer("convert -size 7x40 gradient:red-blue -colors 200 -type Palette -compress None BMP3:" + d +
                     "/source.bmp 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  const std::string source = test::LireOctets(d + "/source.bmp");
  CDib dib;
  {
    CFile f;
    ASSERT_TRUE(f.Open((d + "/source.bmp").c_str(), CFile::modeRead));
    CArchive archive(&f, CArchive::load);
    dib.Serialize(archive);
  }
  ASSERT_NE(dib.Bits(), nullptr);
  EXPECT_EQ(dib.Entete()->biBitCount, 8);
  {
    CFile f;
    ASSERT_TRUE(f.Open((d + "/copie.bmp").c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive archive(&f, CArchive::store);
    dib.Serialize(archive);
  }
  // The same file but for the file-size field, written as 0.
  std::string copie = test::LireOctets(d + "/copie.bmp");
  ASSERT_EQ(copie.size(), source.size());
  EXPECT_EQ(copie.substr(2, 4), std::string(4, '\0'));
  copie.replace(2, 4, source.substr(2, 4));
  EXPECT_EQ(copie, source);
  // And convert reads the copy as the same picture.
  EXPECT_EQ(test::Executer("convert " + d + "/copie.bmp txt:- 2>/dev/null | tail -n +2"),
            test::Executer("convert " + d + "/source.bmp txt:- | tail -n +2"));
}
