/*
 * Tests how a file's bytes become text in code page 1252: ReadEncodedFile and
 * CXmlMarkup::LoadFromFile choose the encoding from a byte-order mark, an XML declaration, an HTML
 * meta charset or UTF-8 detection, convert, and record flags and a description of the reading.
 * Cases compare the text, the flags and the start of DescribeResult, and also cover unreadable
 * files, encoding names and their code pages, and the conversion against the iconv program and
 * against the MultiByteToWideChar and WideCharToMultiByte route.
 */
#include "tests/common/Test.h"
#include "platform/PagesCode.h"
#include "webmaps/XmlFile.h"
#include "webmaps/XmlMarkup.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace {

// Each UTF-16 unit becomes two bytes, high byte first when grosBout is true; no byte-order mark is
// added, so u"<" gives '<' then a zero byte in little-endian order.
std::string Utf16(const std::u16string& s, bool grosBout) {
  std::string o;
  for (char16_t u : s) {
    const char fort = static_cast<char>(u >> 8), faible = static_cast<char>(u & 0xFF);
    o += grosBout ? fort : faible;
    o += grosBout ? faible : fort;
  }
  return o;
}

}  // namespace

// Byte-order marks, declarations, detection, NULs and the loss flag: the
// text in code page 1252, the flags and the entries of each file.
TEST(XmlFichier, EncodagesLus) {
  const std::string r = test::Temporaire();
  const struct {
    const char* cas;
    std::string octets;
    std::string texte;
    unsigned drapeaux;
    const char* description;
  } cas[] = {
      {"bom wins over the declaration",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xC3\xA9</r>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>", kXmlBomUtf8, "BOM + UTF-8 length 52 to length 51"},
      {"'<' first: UTF-8, Latin-1 letters lost", "<r>\xE9t\xE9</r>", "<r>?t?</r>", 0,
       "UTF-8 length 10 to length 10 (chars lost in conversion!)"},
      {"leading space, valid UTF-8 detected", " <r>\xC3\xA9</r>", " <r>\xE9</r>", 0,
       "UTF-8 length 10 to length 9 (used UTF-8 detection)"},
      {"leading text, not UTF-8: 8-bit", "x<r>\xE9</r>", "x<r>\xE9</r>", 0, "length 9 (used UTF-8 detection)"},
      {"ascii without mark detected", " <r/>", " <r/>", 0, "UTF-8 length 5 (used UTF-8 detection)"},
      {"declared ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9\xFF</r>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9\xFF</r>", 0, "ISO-8859-1 length 52 to length 52"},
      {"declared windows-1252", "<?xml version='1.0' encoding='windows-1252'?><r>\x80</r>",
       "<?xml version='1.0' encoding='windows-1252'?><r>\x80</r>", 0, "windows-1252 length 53"},
      {"declared KOI8-R, case ignored", "<?XML encoding=\"koi8-R\"?><r>\xED</r>", "<?XML encoding=\"koi8-R\"?><r>?</r>",
       0, "koi8-R length 33 to length 33 (chars lost in conversion!)"},
      {"unknown name: bytes as they are", "<?xml encoding=\"x-klingon\"?><r>\xE9</r>",
       "<?xml encoding=\"x-klingon\"?><r>\xE9</r>", 0, "x-klingon length 36"},
      {"UTF-32 upper case: empty", "<?xml version=\"1.0\" encoding=\"UTF-32\"?><r/>", "", 0,
       "UTF-32 length 43 to length 0"},
      {"UTF-16LE", "\xFF\xFE" + Utf16(u"<r>\u00e9\u20ac</r>", false), "<r>\xE9\x80</r>", kXmlUtf16Le,
       "BOM + UTF-16LE length 9 to length 9"},
      {"UTF-16BE swapped", "\xFE\xFF" + Utf16(u"<r>\u00e9</r>", true), "<r>\xE9</r>", kXmlUtf16Be,
       "BOM + UTF-16BE length 8 endian swap to length 8"},
      {"odd-length UTF-16", "\xFF\xFE" + Utf16(u"<r/>", false) + "<", "<r/>", kXmlUtf16Le,
       "BOM + UTF-16LE length 4 to length 4"},
      {"CJK in UTF-8", "<r>\xE6\xBC\xA2</r>", "<r>?</r>", 0, "UTF-8 length 10 to length 8 (chars lost in conversion!)"},
      {"NULs in an 8-bit file", std::string("<?xml encoding=\"windows-1252\"?><r>a\0b\0</r>", 42),
       "<?xml encoding=\"windows-1252\"?><r>ab</r>", 0, "windows-1252 length 42 removed 2 nulls"},
      {"html meta charset",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset = iso-8859-1\"></head>\xE9</html>",
       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset = iso-8859-1\"></head>\xE9</html>", 0,
       "iso-8859-1 length 101 to length 101"},
      {"html without meta, before head ends", "<html><head></head>\xC3\xA9</html>", "<html><head></head>\xE9</html>", 0,
       "UTF-8 length 28 to length 27"},
      {"empty file", "", "", 0, "length 0"},
  };
  // Each case is read twice, by ReadEncodedFile and by CXmlMarkup, and both must give the same
  // text and flags.
  for (const auto& c : cas) {
    test::EcrireOctets(r + "/f.xml", c.octets);
    // texte starts non-empty and drapeaux at 77, so the checks show both are overwritten, even for
    // the empty file.
    std::string texte = "avant", resultat;
    unsigned drapeaux = 77;
    EXPECT_TRUE(ReadEncodedFile((r + "/f.xml").c_str(), texte, &resultat, &drapeaux)) << c.cas;
    EXPECT_EQ(texte, c.texte) << c.cas;
    EXPECT_EQ(drapeaux, c.drapeaux) << c.cas;
    CXmlMarkup d;
    d.LoadFromFile((r + "/f.xml").c_str());
    EXPECT_EQ(d.GetText(), c.texte) << c.cas;
    EXPECT_EQ(d.GetDocFlags(), c.drapeaux) << c.cas;
    const std::string description = d.DescribeResult();
    // Only the start of the description is compared; what follows the expected part is not
    // checked.
    EXPECT_EQ(description.substr(0, std::strlen(c.description)), c.description) << c.cas << ": " << description;
  }
}

// Each unreadable path is paired with the errno it must report: a missing file, a directory, and a
// 2 GiB file.
TEST(XmlFichier, FichiersIllisibles) {
  const std::string r = test::Temporaire();
  const struct {
    std::string chemin;
    int numero;
  } cas[] = {{r + "/absent.xml", ENOENT}, {r, EISDIR}, {r + "/2gio.xml", EFBIG}};
  // 2 GiB, sparse: beyond the 32-bit count of bytes to read.
  test::Executer("truncate -s 2G '" + r + "/2gio.xml'");
  for (const auto& c : cas) {
    std::string texte = "avant", resultat;
    // A failed read empties texte and writes a file_error entry holding strerror's text and the
    // number.
    EXPECT_FALSE(ReadEncodedFile(c.chemin.c_str(), texte, &resultat, nullptr)) << c.chemin;
    EXPECT_EQ(texte, "");
    EXPECT_EQ(resultat, "<file_error msg=\"" + std::string(std::strerror(c.numero)) + "\" n=\"" +
                            std::to_string(c.numero) + "\"/>");
    CXmlMarkup d;
    EXPECT_FALSE(d.LoadFromFile(c.chemin.c_str()));
    // The markup describes a failed load with the bare strerror text and keeps a single record.
    EXPECT_EQ(d.DescribeResult(), std::strerror(c.numero));
    EXPECT_EQ(d.NombreEnregistrements(), 1);
  }
}

// CodePageOfName gives 0 for a null or empty name and -1 for names it does not know. Case matters
// for UTF-32: "UTF-32" and "UTF-32BE" give 65005, lower or mixed case 12000. A trailing space is
// accepted after cp1256 but not after utf8, and a 100-letter name gives -1.
TEST(XmlFichier, NomsDEncodages) {
  const struct {
    const char* nom;
    int page;
  } cas[] = {
      {nullptr, 0},           {"", 0},           {"UTF-32", 65005},     {"UTF-32BE", 65005}, {"utf-32", 12000},
      {"Utf-32", 12000},      {"UTF-8", 65001},  {"ISO-8859-1", 28591}, {"Latin1", 28591},   {"WINDOWS-1252", 1252},
      {"cp1256 ", 1256},      {"cp1256", 1256},  {"shift_jis", 932},    {"GB2312", 936},     {"koi8-u", 21866},
      {"x-mac-thai", -1},     {"dos-720", -1},   {"x-klingon", -1},     {"utf8 ", -1},
  };
  for (const auto& c : cas) EXPECT_EQ(CodePageOfName(c.nom), c.page) << (c.nom ? c.nom : "(none)");
  EXPECT_EQ(CodePageOfName(std::string(100, 'a').c_str()), -1);
  const struct {
    const char *cible, *source;
    bool oui;
  } conversions[] = {{"", "windows-1252", false}, {"", "UTF-8", true},      {"", "x-klingon", false},
                     {"", "", false},             {"cp1251", "cp1251", false}, {"", "ISO-8859-1", true}};
  // With an empty target, NeedsConversion is true for UTF-8 and ISO-8859-1, false for
  // windows-1252, an unknown or empty source, and a target equal to the source.
  for (const auto& c : conversions) EXPECT_EQ(NeedsConversion(c.cible, c.source), c.oui) << c.source;
  const struct {
    const char* debut;
    const char* encodage;
  } declarations[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "ISO-8859-1"},
      {"<?xml version='1.0'?><r/>", ""},
      {" <?xml encoding=\"x\"?>", ""},
      {"<!-- c --><?xml encoding=\"x\"?>", ""},
      {"<HTML><META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html;charset=koi8-r\">", "koi8-r"},
      {"<html><head></head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">", ""},
      {"<r><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">", ""},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"", ""},
  };
  // A declaration counts only at the very start of the text, with no blank or comment before it,
  // and only with its closing ?>; a meta charset counts only in an html document and only before
  // </head>.
  for (const auto& c : declarations) EXPECT_EQ(GetDeclaredEncoding(c.debut), c.encodage) << c.debut;
  // EstUtf8Valide takes an explicit length; Latin-1 bytes, a sequence cut by the end and a
  // five-byte lead are refused.
  EXPECT_TRUE(EstUtf8Valide("a\xC3\xA9\xE2\x82\xAC", 6));
  EXPECT_FALSE(EstUtf8Valide("\xE9t\xE9", 3));
  EXPECT_FALSE(EstUtf8Valide("\xC3", 1));
  EXPECT_FALSE(EstUtf8Valide("\xF8\x80\x80\x80\x80", 5));
}

// The converted texts are those of the iconv program.
TEST(XmlFichier, InteropTextesIconv) {
  // iconv is the reference, so the test is skipped without it.
  if (!test::OutilPresent("iconv")) GTEST_SKIP() << "iconv is not installed";
  const std::string r = test::Temporaire();
  const struct {
    const char* encodage;  // iconv's name of the file's bytes
    std::string octets;
  } cas[] = {
      {"UTF-8", "\xEF\xBB\xBF<r>Gen\xC3\xA8ve \xE2\x80\x9C\xC5\x93\xE2\x80\x9D \xE2\x82\xAC</r>"},
      {"UTF-16LE", "\xFF\xFE" + Utf16(u"<r>S\u00e3o Paulo \u2020 \u00c5</r>", false)},
      {"UTF-16BE", "\xFE\xFF" + Utf16(u"<r>Z\u00fcrich \u0152</r>", true)},
      {"ISO-8859-15", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r>\xA4 \xBD \xE9</r>"},
      {"CP850", "<?xml version=\"1.0\" encoding=\"cp850\"?><r>\x82\x8A\x99</r>"},
  };
  for (const auto& c : cas) {
    test::EcrireOctets(r + "/f.xml", c.octets);
    // The mark is not part of the text: iconv is given the bytes after it.
    std::size_t marque = 0;
    // rfind at position 0 tests for a prefix; the mark's length decides how many bytes to leave
    // out.
    if (c.octets.rfind("\xEF\xBB\xBF", 0) == 0) marque = 3;
    if (c.octets.rfind("\xFF\xFE", 0) == 0 || c.octets.rfind("\xFE\xFF", 0) == 0) marque = 2;
    test::EcrireOctets(r + "/sans-marque", c.octets.substr(marque));
    int code = -1;
    // The expected text is iconv's conversion to CP1252; a non-zero exit, as for a character
    // CP1252 lacks, stops the case.
    const std::string attendu =
        test::Executer(std::string("iconv -f ") + c.encodage + " -t CP1252 '" + r + "/sans-marque'", &code);
    ASSERT_EQ(code, 0) << c.encodage;
    std::string texte;
    // ReadEncodedFile reads the file with its mark and must pick the encoding iconv was given.
    ASSERT_TRUE(ReadEncodedFile((r + "/f.xml").c_str(), texte, nullptr, nullptr));
    EXPECT_EQ(texte, attendu) << c.encodage;
  }
}

// A UTF-8 document's text in the 8-bit code page: every faulty or foreign
// sequence, at every place against the eight-byte runs of plain ASCII, reads
// as the general route through UTF-16 reads it, with the same loss flag.
TEST(XmlFichier, Utf8VersCodePage) {
  const std::string r = test::Temporaire();
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  // Each body follows a declaration of UTF-8, so it is read as UTF-8, and the declaration is cut
  // from the returned text.
  auto lire = [&](const std::string& corps, std::string& description) {
    test::EcrireOctets(r + "/f.xml", declaration + corps);
    CXmlMarkup d;
    d.LoadFromFile((r + "/f.xml").c_str());
    description = d.DescribeResult();
    return d.GetText().substr(declaration.size());
  };
  const struct {
    const char* cas;
    std::string octets;
    std::string texte;
  } cas[] = {
      {"two-byte letters", "caf\xC3\xA9 \xC3\x89t\xC3\xA9", "caf\xE9 \xC9t\xE9"},
      {"three-byte characters of the code page", "\xE2\x82\xAC\xE2\x80\x9C\xC5\x93", "\x80\x93\x9C"},
      {"C1 control kept as its byte", "\xC2\x81\xC2\x9D", "\x81\x9D"},
      {"outside the code page", "\xE6\xBC\xA2\xF0\x9F\x98\x80x", "??x"},
      {"overlong sequences", "\xC0\xAF\xE0\x80\xAF", "?????"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"lone continuation and five-byte lead", "\x80\xBF\xF8\x88\x80\x80\x80", "???????"},
      {"sequence cut by ASCII", "\xE2\x82<\xC3", "?\?<?"},
      {"sequence cut by the end", "abcdefgh\xF0\x9F\x98", "abcdefgh???"},
      {"Latin-1 bytes", "\xE9t\xE9", "?t?"},
  };
  // The loss note in the description must appear exactly when the expected text holds a '?'.
  for (const auto& c : cas) {
    std::string description;
    EXPECT_EQ(lire(c.octets, description), c.texte) << c.cas;
    EXPECT_EQ(description.find("(chars lost in conversion!)") != std::string::npos,
              c.texte.find('?') != std::string::npos)
        << c.cas << ": " << description;
  }
  // Random mixtures against the general route.
  const std::string pieces[] = {"a",        "<b>",          "abcdefghijklm", "\xC3\xA9",     "\xE2\x82\xAC",
                                "\xF0\x9F\x98\x80", "\xC3",         "\x80",          "\xED\xA0\x80", "\xE0\x80\xAF",
                                "\xFF",     "\xC2\x81",     " \n\t"};
  // A fixed seed; 300 bodies of 1 to 24 pieces mixing ASCII runs, valid sequences and faulty
  // bytes.
  std::mt19937 aleas(7);
  for (int essai = 0; essai < 300; ++essai) {
    std::string corps;
    const int n = 1 + static_cast<int>(aleas() % 24);
    for (int k = 0; k < n; ++k) corps += pieces[aleas() % (sizeof pieces / sizeof pieces[0])];
    // The expected text takes the two-step route: UTF-8 to UTF-16, then UTF-16 to the ANSI code
    // page, with perte set when a character has no mapping. Each buffer is sized from its input
    // and cut to the length the call returns.
    std::u16string large(corps.size(), u'\0');
    large.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, corps.data(), static_cast<int>(corps.size()),
                                                              large.data(), static_cast<int>(large.size()))));
    std::string attendu(large.size(), '\0');
    BOOL perte = FALSE;
    attendu.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, large.data(), static_cast<int>(large.size()),
                                                                attendu.data(), static_cast<int>(attendu.size()),
                                                                nullptr, &perte)));
    std::string description;
    ASSERT_EQ(lire(corps, description), attendu) << corps;
    // The loss note must agree with perte.
    EXPECT_EQ(description.find("(chars lost in conversion!)") != std::string::npos, perte != FALSE) << corps;
  }
}
