/*
 * Checks the conversions between CP1252 and UTF-8 in both directions, and the CString class that
 * uses them, including its string table lookups. The first test confirms that the source literals
 * are stored as CP1252 bytes. Every later check that writes a non-ASCII literal depends on that,
 * because it compares converted results against hand-written byte escapes.
 */
#include "platform/Cp1252.h"
#include "platform/String.h"

#include "tests/common/Test.h"

using plateforme::Cp1252VersUtf8;
using plateforme::Utf8VersCp1252;

// If this fails, every later comparison with an accented literal compares the wrong bytes, so this
// test guards the premise of the rest of the file.
TEST(Cp1252, LitterauxCompilesEnCp1252) {
  // The program's sources are UTF-8; its literals are stored as CP1252 bytes.
  EXPECT_EQ(std::string("é"), "\xE9");
  EXPECT_EQ(std::string("œ"), "\x9C");
  EXPECT_EQ(std::string("€"), "\x80");
}

TEST(Cp1252, AllerRetour) {
  struct Cas {
    const char* cp1252;
    const char* utf8;
  } cas[] = {
      {"Mémoire insuffisante !", "M\xC3\xA9moire insuffisante !"},
      {"œ", "\xC5\x93"},
      {"€", "\xE2\x82\xAC"},
      {"¡Memoria insuficiente!", "\xC2\xA1Memoria insuficiente!"},
  };
  // Each case is converted both ways, so a table that maps correctly in only one direction still
  // fails.
  for (const Cas& c : cas) {
    EXPECT_EQ(Cp1252VersUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8VersCp1252(c.utf8), c.cp1252);
  }
  // Every byte survives the round trip, the five undefined ones included.
  std::string tous;
  // Covers every non-zero byte value, 255 in all, in one string.
  for (int i = 1; i < 256; ++i) tous += static_cast<char>(i);
  EXPECT_EQ(Utf8VersCp1252(Cp1252VersUtf8(tous)), tous);
}

// Input that cannot be mapped is not rejected: a character outside CP1252 becomes a question mark,
// and bytes that do not form valid UTF-8 pass through unchanged.
TEST(Cp1252, Utf8SansFormeCp1252) {
  EXPECT_EQ(Utf8VersCp1252("\xE4\xB8\xAD"), "?");       // a CJK character
  EXPECT_EQ(Utf8VersCp1252("caf\xE9"), "caf\xE9");      // already Latin-1: kept
  EXPECT_EQ(Utf8VersCp1252("\xC3"), "\xC3");            // truncated sequence: kept
}

TEST(CString, OperationsUsuelles) {
  CString s("  Plan.ancien.car  ");
  s.Trim();
  EXPECT_EQ(s, "Plan.ancien.car");
  // ReverseFind gives the zero-based index of the last '.', which is 11 in the trimmed
  // 15-character string, not the first one at 4.
  EXPECT_EQ(s.ReverseFind('.'), 11);
  EXPECT_EQ(s.Left(4), "Plan");
  EXPECT_EQ(s.Mid(5, 6), "ancien");
  EXPECT_EQ(s.Right(3), "car");
  // A start past the end yields an empty string rather than failing.
  EXPECT_EQ(s.Mid(40), "");
  CString e("élément");
  // Case folding and MakeUpper must handle accented CP1252 letters, not only ASCII.
  EXPECT_EQ(e.CompareNoCase("ÉLÉMENT"), 0);
  e.MakeUpper();
  EXPECT_EQ(e, "ÉLÉMENT");
  CString f;
  f.Format("%s %d %.3f", "x", 12, 1.5);
  EXPECT_EQ(f, "x 12 1.500");
  // Replace returns the number of substitutions: "x 12 1.500" holds two '1's, at the start of 12
  // and of 1.500.
  EXPECT_EQ(f.Replace("1", "un"), 2);
  EXPECT_EQ(f, "x un2 un.500");
}

TEST(CString, TableDesChaines) {
  CString s;
  // LoadString returns true for identifiers in the string table and false for one that is absent,
  // as the check with 1 shows.
  ASSERT_TRUE(s.LoadString(57344));
  EXPECT_EQ(s, "Vantrel");
  ASSERT_TRUE(s.LoadString(61211));
  EXPECT_EQ(s, "english");
  ASSERT_TRUE(s.LoadString(61217));
  EXPECT_EQ(s, "Vous devez être en 256 couleurs minimum pour utiliser Orbeth !");
  EXPECT_FALSE(s.LoadString(1));
}
