/*
 * Converts text between Windows code pages and UTF-16 in the manner of MultiByteToWideChar,
 * WideCharToMultiByte, IsValidCodePage and GetACP. Page 1252, which CP_ACP resolves to, goes
 * through the Cp1252 tables one unit per byte; UTF-8 goes through the coders written here; every
 * other page goes through iconv under the name kPages gives it. Both conversions return only the
 * needed length when the target is null or its capacity zero, and 0 when the page is unusable, the
 * input is malformed in its arguments or the target is too small. Undecodable input becomes
 * U+FFFD; characters a page lacks become the caller's default character.
 */
#include "platform/PagesCode.h"

#include "platform/Cp1252.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
// Host byte order, so the bytes iconv writes can be read straight as char16_t units and a char16_t
// array can be handed to iconv as bytes.
constexpr const char* kUtf16Machine = "UTF-16BE";
#else
constexpr const char* kUtf16Machine = "UTF-16LE";
#endif

constexpr char16_t kRemplacement = 0xFFFD;

struct PageIconv {
  UINT page;
  const char* nom;
};

// Windows code page identifiers and the iconv names of the same character
// sets. A name that this system's iconv lacks makes the page invalid.
constexpr PageIconv kPages[] = {
    {154, "PT154"},          {437, "CP437"},         {500, "IBM500"},          {708, "ASMO-708"},
    {720, "CP720"},          {737, "CP737"},         {775, "CP775"},           {850, "CP850"},
    {852, "CP852"},          {853, "CP853"},         {855, "CP855"},           {857, "CP857"},
    {858, "CP858"},          {860, "CP860"},         {861, "CP861"},           {862, "CP862"},
    {863, "CP863"},          {864, "CP864"},         {865, "CP865"},           {866, "CP866"},
    {869, "CP869"},          {874, "CP874"},         {932, "CP932"},           {936, "CP936"},
    {949, "CP949"},          {950, "CP950"},         {1125, "CP1125"},         {1133, "IBM1133"},
    {1200, "UTF-16LE"},      {1201, "UTF-16BE"},     {1250, "CP1250"},         {1251, "CP1251"},
    {1253, "CP1253"},        {1254, "CP1254"},       {1255, "CP1255"},         {1256, "CP1256"},
    {1257, "CP1257"},        {1258, "CP1258"},       {1361, "JOHAB"},          {10000, "MACINTOSH"},
    {10007, "MACCYRILLIC"},  {10017, "MACUKRAINIAN"}, {10029, "MAC-CENTRALEUROPE"}, {10079, "MAC-IS"},
    {12000, "UTF-32LE"},     {12001, "UTF-32BE"},    {20127, "ASCII"},         {20866, "KOI8-R"},
    {20932, "EUC-JP"},       {21866, "KOI8-U"},      {28591, "ISO-8859-1"},    {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},   {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},    {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},   {28598, "ISO-8859-8"},  {28599, "ISO-8859-9"},    {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"},  {38598, "ISO-8859-8"},  {50220, "ISO-2022-JP"},   {50221, "ISO-2022-JP"},
    {50225, "ISO-2022-KR"},  {51932, "EUC-JP-MS"},   {51936, "EUC-CN"},        {51949, "EUC-KR"},
    {52936, "HZ"},           {54936, "GB18030"},     {65000, "UTF-7"},         {65001, "UTF-8"},
};

// Every entry point resolves CP_ACP first, so it behaves exactly like 1252, the page GetACP
// reports.
UINT Resoudre(UINT page) { return page == CP_ACP ? 1252u : page; }

// An iconv descriptor closed on every path.
class Iconv {
 public:
  Iconv(const char* vers, const char* depuis) : cd_(iconv_open(vers, depuis)) {}
  ~Iconv() {
    if (valide()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  // iconv_open reports failure as (iconv_t)-1; the destructor closes only a descriptor that really
  // opened.
  bool valide() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// 1252 and UTF-8 need no iconv; any other page is valid only if it has a name and this system's
// iconv can open a converter from it, opened here just to test and closed at once.
bool PageValide(UINT page) {
  page = Resoudre(page);
  if (page == 1252 || page == CP_UTF8) return true;
  const char* nom = plateforme::NomIconvDePage(page);
  if (!nom) return false;
  Iconv essai(kUtf16Machine, nom);
  return essai.valide();
}

// Example: U+1F600 minus 0x10000 is 0xF600; the high unit is 0xD800 + 0x3D = 0xD83D and the low
// unit 0xDC00 + 0x200 = 0xDE00.
void AjouterUtf16(std::u16string& sortie, char32_t c) {
  if (c < 0x10000) {
    sortie.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    sortie.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    sortie.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// UTF-8 to UTF-16; an invalid, overlong or cut sequence gives U+FFFD for
// its lead byte and the decoding resumes at the next byte.
void DepuisUtf8(const unsigned char* s, size_t n, std::u16string& sortie) {
  size_t i = 0;
  while (i < n) {
    const unsigned char o = s[i];
    if (o < 0x80) {
      sortie.push_back(o);
      ++i;
      continue;
    }
    int suite = 0;
    char32_t c = 0, minimum = 0;
    // The lead byte fixes the length and the least code point that length may carry, so overlong
    // forms are caught: C0 80 decodes to 0, below 0x80, and is replaced. Stray continuation bytes
    // and F8 to FF leads take the last branch.
    if ((o & 0xE0) == 0xC0) {
      suite = 1, c = o & 0x1F, minimum = 0x80;
    } else if ((o & 0xF0) == 0xE0) {
      suite = 2, c = o & 0x0F, minimum = 0x800;
    } else if ((o & 0xF8) == 0xF0) {
      suite = 3, c = o & 0x07, minimum = 0x10000;
    } else {
      sortie.push_back(kRemplacement);
      ++i;
      continue;
    }
    // All continuation bytes must lie inside the input; a cut E2 82 at the end gives U+FFFD for
    // E2, then another for 82, which is read on its own as a stray continuation.
    bool bon = i + suite < n;
    for (int k = 1; bon && k <= suite; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        bon = false;
      else
        c = (c << 6) | (s[i + k] & 0x3F);
    }
    // Also rejects values beyond Unicode and surrogates encoded as UTF-8.
    if (!bon || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      sortie.push_back(kRemplacement);
      ++i;
      continue;
    }
    AjouterUtf16(sortie, c);
    i += suite + 1;
  }
}

// Code point at i (a pair as one), and the units it takes.
char32_t PointUtf16(const char16_t* s, size_t n, size_t i, size_t& unites) {
  const char16_t u = s[i];
  unites = 1;
  // Only a high unit followed by a low one forms a pair; a lone surrogate comes back as itself
  // with one unit, for the caller to handle.
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
    unites = 2;
    return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
  }
  return u;
}

void VersUtf8(const char16_t* s, size_t n, std::string& sortie) {
  for (size_t i = 0; i < n;) {
    size_t unites = 1;
    char32_t c = PointUtf16(s, n, i, unites);
    i += unites;
    // A lone surrogate is written as U+FFFD, that is EF BF BD.
    if (c >= 0xD800 && c <= 0xDFFF) c = kRemplacement;  // lone surrogate
    if (c < 0x80) {
      sortie.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      sortie.push_back(static_cast<char>(0xC0 | (c >> 6)));
      sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      sortie.push_back(static_cast<char>(0xE0 | (c >> 12)));
      sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      sortie.push_back(static_cast<char>(0xF0 | (c >> 18)));
      sortie.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

// iconv from the page to UTF-16; an undecodable byte gives U+FFFD and is
// skipped, a cut sequence at the end gives one U+FFFD.
bool DepuisIconv(const char* nom, const char* s, size_t n, std::u16string& sortie) {
  Iconv cd(kUtf16Machine, nom);
  if (!cd.valide()) return false;
  char* entree = const_cast<char*>(s);
  size_t reste = n;
  char tampon[4096];
  while (true) {
    char* sortieOctets = tampon;
    size_t place = sizeof tampon;
    // With no input left, a null input pointer is passed, so an empty input only resets the
    // converter and returns true with nothing appended.
    const size_t r = iconv(cd.get(), reste ? &entree : nullptr, &reste, &sortieOctets, &place);
    // errno is saved before push_back can disturb it.
    const int erreur = errno;
    const size_t produit = sizeof tampon - place;
    const char16_t* unites = reinterpret_cast<const char16_t*>(tampon);
    // Only whole units are copied; any converted bytes count since the buffer was reset.
    for (size_t k = 0; k < produit / 2; ++k) sortie.push_back(unites[k]);
    if (r != static_cast<size_t>(-1)) {
      if (reste == 0) {
        // Flush the shift state of stateful encodings.
        sortieOctets = tampon;
        place = sizeof tampon;
        iconv(cd.get(), nullptr, nullptr, &sortieOctets, &place);
        for (size_t k = 0; k < (sizeof tampon - place) / 2; ++k) sortie.push_back(unites[k]);
        return true;
      }
      continue;
    }
    // E2BIG only means the buffer filled; its units are already appended, and the next pass
    // resumes where iconv stopped.
    if (erreur == E2BIG) continue;
    sortie.push_back(kRemplacement);
    if (erreur == EINVAL) return true;  // cut sequence at the end
    // EILSEQ: the offending byte is skipped and decoding resumes at the next one.
    ++entree;                           // EILSEQ
    --reste;
    if (reste == 0) return true;
  }
}

// UTF-16 to the page through iconv; a character that the page lacks gives
// the default character and sets the flag.
bool VersIconv(const char* nom, const char16_t* s, size_t n, char defaut, std::string& sortie, bool& perte) {
  // Each pass hands iconv the input from unit i on, so after a replacement conversion restarts
  // just past the skipped character.
  Iconv cd(nom, kUtf16Machine);
  if (!cd.valide()) return false;
  char tampon[4096];
  size_t i = 0;
  while (i < n) {
    char* entree = reinterpret_cast<char*>(const_cast<char16_t*>(s + i));
    size_t reste = (n - i) * 2;
    char* sortieOctets = tampon;
    size_t place = sizeof tampon;
    const size_t r = iconv(cd.get(), &entree, &reste, &sortieOctets, &place);
    const int erreur = errno;
    sortie.append(tampon, sizeof tampon - place);
    // The position comes back from the bytes left: with n = 10 and 6 bytes left, 3 units remain
    // and i becomes 7.
    i = n - reste / 2;
    if (r != static_cast<size_t>(-1)) break;
    if (erreur == E2BIG) continue;
    // No form in the page (EILSEQ), or a lone surrogate (EILSEQ/EINVAL).
    size_t unites = 1;
    // PointUtf16 is called only for the unit count, so a valid pair the page lacks costs one
    // default byte, not two.
    PointUtf16(s, n, i, unites);
    sortie.push_back(defaut);
    perte = true;
    i += unites;
  }
  char* sortieOctets = tampon;
  size_t place = sizeof tampon;
  // Flushes the shift state so stateful pages such as ISO-2022-JP end in their initial state.
  iconv(cd.get(), nullptr, nullptr, &sortieOctets, &place);
  sortie.append(tampon, sizeof tampon - place);
  return true;
}

}  // namespace

const char* plateforme::NomIconvDePage(UINT page) {
  page = Resoudre(page);
  if (page == 1252) return "CP1252";
  for (const PageIconv& p : kPages)
    if (p.page == page) return p.nom;
  return nullptr;
}

UINT GetACP() { return 1252; }

BOOL IsValidCodePage(UINT page) { return PageValide(page) ? TRUE : FALSE; }

int MultiByteToWideChar(UINT page, DWORD, LPCSTR source, int longueur, LPWSTR cible, int capacite) {
  // A length of -1 means NUL-terminated; the terminator is counted and converted, so the result
  // includes it.
  if (!source || longueur < -1 || capacite < 0) return 0;
  const size_t n = longueur == -1 ? std::strlen(source) + 1 : static_cast<size_t>(longueur);
  page = Resoudre(page);
  // Without a writable target only the needed length is returned.
  const bool ecrire = cible && capacite > 0;
  if (page == 1252) {
    // One unit a byte: counted without a pass.
    if (n > static_cast<size_t>(INT32_MAX)) return 0;
    if (!ecrire) return static_cast<int>(n);
    // A target too small gets 0 and is left untouched.
    if (n > static_cast<size_t>(capacite)) return 0;
    for (size_t i = 0; i < n; ++i)
      cible[i] = static_cast<char16_t>(plateforme::Cp1252VersUnicode(static_cast<unsigned char>(source[i])));
    return static_cast<int>(n);
  }
  // Other pages build the whole result first, so capacity is checked before anything reaches the
  // target.
  std::u16string large;
  if (page == CP_UTF8) {
    large.reserve(n);
    DepuisUtf8(reinterpret_cast<const unsigned char*>(source), n, large);
  } else {
    const char* nom = plateforme::NomIconvDePage(page);
    if (!nom || !DepuisIconv(nom, source, n, large)) return 0;
  }
  if (large.size() > static_cast<size_t>(INT32_MAX)) return 0;
  if (!ecrire) return static_cast<int>(large.size());
  if (large.size() > static_cast<size_t>(capacite)) return 0;
  std::memcpy(cible, large.data(), large.size() * sizeof(char16_t));
  return static_cast<int>(large.size());
}

int WideCharToMultiByte(UINT page, DWORD, LPCWSTR source, int longueur, LPSTR cible, int capacite, LPCSTR defaut,
                        LPBOOL defautUtilise) {
  // Cleared first so every early return leaves the flag FALSE.
  if (defautUtilise) *defautUtilise = FALSE;
  if (!source || longueur < -1 || capacite < 0) return 0;
  size_t n = 0;
  // The terminator is counted, as in MultiByteToWideChar.
  if (longueur == -1) {
    while (source[n]) ++n;
    ++n;
  } else {
    n = static_cast<size_t>(longueur);
  }
  page = Resoudre(page);
  // Only the first byte of the default string is used; a null or empty one gives '?'.
  const char remplacant = defaut && defaut[0] ? defaut[0] : '?';
  bool perte = false;
  if (page == 1252) {
    // One byte a character, written straight into the target (or counted).
    const bool ecrire = cible && capacite > 0;
    size_t produit = 0;
    for (size_t i = 0; i < n;) {
      const char16_t u = source[i];
      int o;
      // Beyond ASCII, a surrogate pair is read as one code point, so a character 1252 lacks yields
      // one default byte.
      if (u < 0x80) {
        o = u;
        ++i;
      } else {
        size_t unites = 1;
        o = plateforme::UnicodeVersCp1252(PointUtf16(source, n, i, unites));
        i += unites;
        if (o < 0) {
          o = static_cast<unsigned char>(remplacant);
          perte = true;
        }
      }
      if (ecrire) {
        // Writing fails with 0 at the first byte past capacity; bytes already written stay in the
        // target.
        if (produit >= static_cast<size_t>(capacite)) return 0;
        cible[produit] = static_cast<char>(o);
      }
      ++produit;
    }
    // Set in counting mode as well, since the same pass decides the losses.
    if (defautUtilise && perte) *defautUtilise = TRUE;
    return produit > static_cast<size_t>(INT32_MAX) ? 0 : static_cast<int>(produit);
  }
  std::string octets;
  octets.reserve(n);
  if (page == CP_UTF8) {
    VersUtf8(source, n, octets);
  } else {
    const char* nom = plateforme::NomIconvDePage(page);
    if (!nom || !VersIconv(nom, source, n, remplacant, octets, perte)) return 0;
  }
  if (defautUtilise && perte) *defautUtilise = TRUE;
  if (octets.size() > static_cast<size_t>(INT32_MAX)) return 0;
  // On UTF-8 the flag stays FALSE: VersUtf8 replaces lone surrogates with U+FFFD instead of the
  // default character.
  if (!cible || capacite == 0) return static_cast<int>(octets.size());
  if (octets.size() > static_cast<size_t>(capacite)) return 0;
  std::memcpy(cible, octets.data(), octets.size());
  return static_cast<int>(octets.size());
}
