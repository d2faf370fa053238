/*
 * Tests the platform's Windows-style text functions: code page conversion in both directions
 * against fixed tables and against the iconv program, content-type sniffing from leading bytes,
 * and the system error texts for errno values and download results. The helpers VersLarge and
 * VersOctets call each conversion twice, once with no target to get the count and once into a
 * buffer of exactly that size. Mime narrows the returned wide type name and frees it. One test
 * skips when iconv is absent, and the last one needs a free local port and a local test server.
 */
#include "platform/MessagesSysteme.h"
#include "platform/PagesCode.h"
#include "platform/Telechargement.h"
#include "platform/TypeContenu.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// The first call, with a null target, returns the count of UTF-16 units needed. The second must
// write exactly that many. A count of 0, from empty input or an unknown page, gives an empty
// string and no second call.
std::u16string VersLarge(UINT page, const std::string& octets) {
  const int n = MultiByteToWideChar(page, 0, octets.data(), static_cast<int>(octets.size()), nullptr, 0);
  std::u16string large(static_cast<size_t>(n), u'\0');
  if (n > 0) {
    EXPECT_EQ(MultiByteToWideChar(page, 0, octets.data(), static_cast<int>(octets.size()), large.data(), n), n);
  }
  return large;
}

// Same counting pattern in the other direction. `utilise` becomes TRUE when some character had no
// mapping and was replaced by the default character.
std::string VersOctets(UINT page, const std::u16string& large, bool* perte = nullptr) {
  BOOL utilise = FALSE;
  const int n = WideCharToMultiByte(page, 0, large.data(), static_cast<int>(large.size()), nullptr, 0, nullptr, &utilise);
  std::string octets(static_cast<size_t>(n), '\0');
  if (n > 0) {
    EXPECT_EQ(WideCharToMultiByte(page, 0, large.data(), static_cast<int>(large.size()), octets.data(), n, nullptr,
                                  &utilise),
              n);
  }
  // Reports the loss from the last call. Both calls get the same input, so both set it alike.
  if (perte) *perte = utilise;
  return octets;
}

// Any result other than S_OK gives "(none)". The wide name is narrowed one unit at a time, which
// is enough for the ASCII type names expected here. It is released with CoTaskMemFree because
// FindMimeFromData allocates it.
std::string Mime(const std::string& octets) {
  LPWSTR type = nullptr;
  if (FindMimeFromData(nullptr, nullptr, octets.data(), static_cast<DWORD>(octets.size()), nullptr, 0, &type, 0) != S_OK)
    return "(none)";
  std::string texte;
  for (const WCHAR* p = type; *p; ++p) texte.push_back(static_cast<char>(*p));
  CoTaskMemFree(type);
  return texte;
}

}  // namespace

TEST(PagesCode, PageParDefautEtTableStricte) {
  // The CP_ACP cases below assume the process's ANSI page is 1252.
  EXPECT_EQ(GetACP(), 1252u);
  const struct {
    const char* cas;
    std::u16string large;
    std::string octets;
    bool perte;
  } cas[] = {
      {"ascii", u"abc", "abc", false},
      {"latin-1", u"\u00e9t\u00e9", "\xe9t\xe9", false},
      {"windows row", u"\u20ac\u2019\u0153", "\x80\x92\x9c", false},
      {"outside 1252", u"A\u0100B", "A?B", true},
      {"CJK", u"\u6f22", "?", true},
      {"pair is one character", u"\U0001F600", "?", true},
  };
  // A surrogate pair counts as one character, so it becomes a single '?' and not two.
  for (const auto& c : cas) {
    bool perte = false;
    EXPECT_EQ(VersOctets(CP_ACP, c.large, &perte), c.octets) << c.cas;
    EXPECT_EQ(perte, c.perte) << c.cas;
    // Only lossless cases can round-trip; a '?' cannot come back as the character it replaced.
    if (!c.perte) {
      EXPECT_EQ(VersLarge(1252, c.octets), c.large) << c.cas;
    }
  }
  // The default character is the caller's when given.
  BOOL utilise = FALSE;
  char sortie[4] = {};
  const char16_t cjk[] = u"\u6f22";
  // With "#" given as the default character, the unmapped character becomes '#' and the call still
  // counts 1 byte written.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, cjk, 1, sortie, 4, "#", &utilise), 1);
  EXPECT_EQ(sortie[0], '#');
  EXPECT_TRUE(utilise);
}

TEST(PagesCode, ComptageTamponsEtPagesInconnues) {
  // -1 takes the NUL too; a target too small fails; counting needs no target.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
  WCHAR petit[2];
  // 2 units cannot hold the 4 needed, so the call returns 0 instead of a truncated result.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, petit, 2), 0);
  // This character needs 2 bytes in UTF-8, so the 1-byte target below fails with 0.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00e9", 1, nullptr, 0, nullptr, nullptr), 2);
  char un[1];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00e9", 1, un, 1, nullptr, nullptr), 0);
  // Code pages with an iconv converter here are valid; the others, and
  // numbers that are no code page, are not.
  for (UINT page : {0u, 1252u, 65001u, 1251u, 28591u, 932u, 20866u}) EXPECT_TRUE(IsValidCodePage(page)) << page;
  // An unknown page fails both the validity check and a conversion, which returns 0.
  for (UINT page : {720u, 12345u, 20000u}) {
    EXPECT_FALSE(IsValidCodePage(page)) << page;
    EXPECT_EQ(MultiByteToWideChar(page, 0, "a", 1, nullptr, 0), 0) << page;
  }
  // Invalid UTF-8 gives U+FFFD for each bad lead byte, never a crash.
  EXPECT_EQ(VersLarge(CP_UTF8, "a\xC3" "b\xFF\xE2\x82"), u"a\uFFFDb\uFFFD\uFFFD\uFFFD");
  // A well-formed 4-byte sequence decodes to one surrogate pair, two UTF-16 units.
  EXPECT_EQ(VersLarge(CP_UTF8, "\xF0\x9F\x98\x80"), u"\U0001F600");
  // A lone surrogate to UTF-8.
  EXPECT_EQ(VersOctets(CP_UTF8, std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

// The other code pages give the same characters as the iconv program.
TEST(PagesCode, InteropPagesIconv) {
  // Expected results come from the external tool, so the test cannot run without it.
  if (!test::OutilPresent("iconv")) GTEST_SKIP() << "iconv is not installed";
  const std::string r = test::Temporaire();
  const struct {
    UINT page;
    const char* nom;
    std::string octets;
  } cas[] = {
      {28591, "ISO-8859-1", "Gen\xe8ve \xc5land"},
      {1251, "CP1251", "\xcc\xee\xf1\xea\xe2\xe0"},
      {20866, "KOI8-R", "\xed\xcf\xd3\xcb\xd7\xc1"},
      {932, "CP932", "\x93\x8c\x8b\x9e \x82\xa0"},
      {28597, "ISO-8859-7", "\xc1\xe8\xde\xed\xe1"},
      {65000, "UTF-7", "A+AOk-B"},
  };
  for (const auto& c : cas) {
    test::EcrireOctets(r + "/source", c.octets);
    int code = -1;
    // iconv writes UTF-8. The page under test goes through UTF-16 and then UTF-8, so both sides
    // compare as UTF-8 bytes.
    const std::string attendu = test::Executer(std::string("iconv -f ") + c.nom + " -t UTF-8 '" + r + "/source'", &code);
    ASSERT_EQ(code, 0) << c.nom;
    EXPECT_EQ(VersOctets(CP_UTF8, VersLarge(c.page, c.octets)), attendu) << c.nom;
  }
  // Back to a multibyte page: what it lacks is reported.
  bool perte = false;
  // The first character exists in page 1251 and the second does not, so it becomes '?' and the
  // loss is reported.
  EXPECT_EQ(VersOctets(1251, u"\u041c\u00e9", &perte), "\xcc?");
  EXPECT_TRUE(perte);
}

TEST(PagesCode, TypeDeContenu) {
  const struct {
    const char* cas;
    std::string octets;
    const char* type;
  } cas[] = {
      {"png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "image/png"},
      {"png cut to 5 bytes", "\x89PNG\n", "(none)"},
      {"jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF", "image/jpeg"},
      {"gif", "GIF89a\x01\x00", "image/gif"},
      {"tiff le", std::string("II*\0\x08\0\0\0", 8), "image/tiff"},
      {"tiff be", std::string("MM\0*\0\0\0\x08", 8), "image/tiff"},
      {"xml", "<?xml version=\"1.0\"?><ServiceExceptionReport/>", "text/xml"},
      {"xml after blanks", " \r\n\t<WMT_MS_Capabilities/>", "text/xml"},
      {"html doctype", "\n<!doctype HTML><html>", "text/html"},
      {"html", "<HTML><body>", "text/html"},
      {"other doctype", "<!DOCTYPE WMT_MS_Capabilities>", "text/xml"},
      {"plain text", "Not Found", "(none)"},
      {"empty", "", "(none)"},
  };
  // Sniffing looks only at leading bytes: a PNG signature cut short and plain text both give no
  // type.
  for (const auto& c : cas) EXPECT_EQ(Mime(c.octets), c.type) << c.cas;
  // A null output pointer is rejected with E_INVALIDARG before any sniffing.
  EXPECT_EQ(FindMimeFromData(nullptr, nullptr, "<a/>", 4, nullptr, 0, nullptr, 0), E_INVALIDARG);
}

TEST(PagesCode, TextesDErreurDuSysteme) {
  char tampon[200];
  // For FORMAT_MESSAGE_FROM_SYSTEM an errno value gives the same text as strerror.
  ASSERT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ENOENT, 0, tampon, sizeof tampon, nullptr), 0u);
  EXPECT_STREQ(tampon, std::strerror(ENOENT));
  // A 3-byte buffer cannot hold the text, so the call fails with 0 rather than cutting it.
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ENOENT, 0, tampon, 3, nullptr), 0u) << "too small";
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 99999, 0, tampon, sizeof tampon, nullptr), 0u);

  // A refused connection: libcurl's text for the result of that download.
  const std::string r = test::Temporaire();
  // Nothing listens on a free port, so the connection is refused.
  const std::string adresse = "http://127.0.0.1:" + std::to_string(test::PortLibre()) + "/x";
  const HRESULT h = URLDownloadToFileA(nullptr, adresse.c_str(), (r + "/x").c_str(), 0, nullptr);
  ASSERT_EQ(h, INET_E_CANNOT_CONNECT);
  char* texte = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function allocates the text and stores its pointer in
  // `texte`, which is why it is freed with LocalFree.
  ASSERT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                           static_cast<DWORD>(h), 0, reinterpret_cast<LPSTR>(&texte), 0, nullptr),
            0u);
  EXPECT_STREQ(texte, "Couldn't connect to server");
  LocalFree(texte);
  // Another failure code has no text.
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<DWORD>(E_FAIL), 0, tampon, sizeof tampon,
                           nullptr),
            0u);

  // An error status: the status is in the text.
  test::EcrireOctets(r + "/index.html", "x");
  // The server's directory holds only index.html, so "/absent" answers with status 404.
  test::ServeurEssai serveur(test::ServeurEssai::Http, r);
  ASSERT_TRUE(serveur.Pret());
  const HRESULT h404 =
      URLDownloadToFileA(nullptr, (serveur.Adresse() + "/absent").c_str(), (r + "/y").c_str(), 0, nullptr);
  ASSERT_EQ(h404, E_FAIL);
  ASSERT_GT(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<DWORD>(h404), 0, tampon, sizeof tampon,
                           nullptr),
            0u);
  // The same E_FAIL code gave no text above; after a download that got a 404, the text names that
  // status.
  EXPECT_NE(std::string(tampon).find("(404)"), std::string::npos) << tampon;
}
