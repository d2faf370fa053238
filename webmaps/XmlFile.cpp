/*
 * Reads a whole text file into a string in the process's 8-bit code page, working out its encoding
 * on the way and logging each step as entries in Evenements. ReadEncodedFile makes the calls in
 * their needed order: Open finds the length, a byte-order mark or a declared encoding in the first
 * kilobyte and seeks back to the text's start; ALire is then set to the bytes left; ReadText reads
 * them at once, removes NUL units, swaps big-endian UTF-16 and converts; Close ends it. Encoding
 * names map to code pages through a hashed table. Conversion goes through UTF-16 with
 * TextConverter, except for an in-place UTF-8 to code page 1252 route.
 */
#include "webmaps/XmlFile.h"

#include "platform/Cp1252.h"
#include "platform/Fichier.h"
#include "platform/MessagesSysteme.h"
#include "platform/PagesCode.h"
#include "webmaps/XmlMarkup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct NomEncodage {
  const char* nom;
  int page;
};

// Encoding names (lower case) and their code pages.
constexpr NomEncodage kNomsEncodages[] = {
    {"cp154", 154}, {"csptcp154", 154}, {"cyrillic-asian", 154}, {"pt154", 154}, {"ptcp154", 154},
    {"codepage437", 437}, {"cp437", 437}, {"cspc8", 437}, {"cspc8codepage437", 437}, {"ibm437", 437}, {"cp500", 500},
    {"csibm500", 500}, {"ebcdic-cp-be", 500}, {"ebcdic-cp-ch", 500}, {"asmo-708", 708}, {"dos-720", 720},
    {"cp737", 737}, {"ibm737", 737}, {"cp775", 775}, {"cspc775baltic", 775}, {"ibm775", 775}, {"cp850", 850},
    {"cspc850multilingual", 850}, {"ibm850", 850}, {"cp852", 852}, {"cspcp852", 852}, {"ibm852", 852},
    {"cp853", 853}, {"cp855", 855}, {"csibm855", 855}, {"ibm855", 855}, {"cp857", 857}, {"csibm857", 857},
    {"ibm857", 857}, {"ccsid00858", 858}, {"cp00858", 858}, {"cp858", 858}, {"ibm00858", 858},
    {"pc-multilingual-850+euro", 858}, {"cp860", 860}, {"csibm860", 860}, {"ibm860", 860}, {"cp-is", 861},
    {"cp861", 861}, {"csibm861", 861}, {"ibm861", 861}, {"cp862", 862}, {"cspc862latinhebrew", 862},
    {"dos-862", 862}, {"ibm862", 862}, {"cp863", 863}, {"csibm863", 863}, {"ibm863", 863}, {"cp864", 864},
    {"csibm864", 864}, {"ibm864", 864}, {"cp865", 865}, {"csibm865", 865}, {"ibm865", 865}, {"cp866", 866},
    {"csibm866", 866}, {"ibm866", 866}, {"cp-gr", 869}, {"cp869", 869}, {"csibm869", 869}, {"ibm869", 869},
    {"cp874", 874}, {"dos-874", 874}, {"iso-8859-11", 874}, {"tis-620", 874}, {"windows-874", 874}, {"cp932", 932},
    {"csshiftjis", 932}, {"cswindows31j", 932}, {"ms932", 932}, {"ms_kanji", 932}, {"shifft_jis", 932},
    {"shifft_jis-ms", 932}, {"shift-jis", 932}, {"shift_jis", 932}, {"sjis", 932}, {"sjis-ms", 932},
    {"sjis-open", 932}, {"sjis-win", 932}, {"windows-31j", 932}, {"windows-932", 932}, {"x-ms-cp932", 932},
    {"x-sjis", 932}, {"chinese", 936}, {"cn-gb", 936}, {"cp936", 936}, {"csgb2312", 936}, {"csgb231280", 936},
    {"csiso58gb231280", 936}, {"gb2312", 936}, {"gb2312-80", 936}, {"gb231280", 936}, {"gb_2312-80", 936},
    {"gbk", 936}, {"iso-ir-58", 936}, {"ms936", 936}, {"windows-936", 936}, {"cp949", 949}, {"csksc56011987", 949},
    {"iso-ir-149", 949}, {"korean", 949}, {"ks-c-5601", 949}, {"ks-c5601", 949}, {"ks_c_5601", 949},
    {"ks_c_5601-1987", 949}, {"ks_c_5601-1989", 949}, {"ks_c_5601_1987", 949}, {"ksc5601", 949}, {"ksc_5601", 949},
    {"uhc", 949}, {"big5", 950}, {"big5-hkscs", 950}, {"cn-big5", 950}, {"cp950", 950}, {"csbig5", 950},
    {"x-x-big5", 950}, {"cp1125", 1125}, {"cp1133", 1133}, {"ibm-cp1133", 1133}, {"cp1200", 1200}, {"ucs-2", 1200},
    {"ucs-2le", 1200}, {"unicode", 1200}, {"utf-16", 1200}, {"utf-16le", 1200}, {"utf16", 1200}, {"utf16le", 1200},
    {"cp1201", 1201}, {"ucs-2be", 1201}, {"unicodefffe", 1201}, {"utf-16be", 1201}, {"utf16be", 1201},
    {"cp1250", 1250}, {"ms-ee", 1250}, {"windows-1250", 1250}, {"x-cp1250", 1250}, {"cp1251", 1251},
    {"ms-cyrl", 1251}, {"windows-1251", 1251}, {"x-cp1251", 1251}, {"cp1252", 1252}, {"ms-ansi", 1252},
    {"windows-1252", 1252}, {"x-ansi", 1252}, {"cp1253", 1253}, {"ms-greek", 1253}, {"windows-1253", 1253},
    {"cp1254", 1254}, {"ms-turk", 1254}, {"windows-1254", 1254}, {"cp1255", 1255}, {"ms-hebr", 1255},
    {"windows-1255", 1255}, {"cp1256", 1256}, {"cp1256 ", 1256}, {"ms-arab", 1256}, {"windows-1256", 1256},
    {"cp1257", 1257}, {"winbaltrim", 1257}, {"windows-1257", 1257}, {"cp1258", 1258}, {"windows-1258", 1258},
    {"cp1361", 1361}, {"johab", 1361}, {"csmacintosh", 10000}, {"mac", 10000}, {"macintosh", 10000},
    {"x-mac-japanese", 10001}, {"x-mac-chinesetrad", 10002}, {"x-mac-korean", 10003}, {"x-mac-arabic", 10004},
    {"x-mac-hebrew", 10005}, {"x-mac-greek", 10006}, {"x-mac-cyrillic", 10007}, {"x-mac-chinesesimp", 10008},
    {"x-mac-romanian", 10010}, {"x-mac-ukrainian", 10017}, {"x-mac-thai", 10021}, {"x-mac-ce", 10029},
    {"x-mac-icelandic", 10079}, {"x-mac-turkish", 10081}, {"x-mac-croatian", 10082}, {"cp12000", 12000},
    {"utf-32", 12000}, {"utf-32le", 12000}, {"utf32", 12000}, {"utf32le", 12000}, {"cp12001", 12001},
    {"utf-32be", 12001}, {"utf32be", 12001}, {"x-chinese-cns", 20000}, {"x-chinese_cns", 20000},
    {"x-cp20001", 20001}, {"x-chinese-eten", 20002}, {"x_chinese-eten", 20002}, {"x-cp20003", 20003},
    {"x-cp20004", 20004}, {"x-cp20005", 20005}, {"x-ia5", 20105}, {"x-ia5-german", 20106}, {"x-ia5-swedish", 20107},
    {"x-ia5-norwegian", 20108}, {"ansi_x3.4-1968", 20127}, {"ansi_x3.4-1986", 20127}, {"ascii", 20127},
    {"cp367", 20127}, {"csascii", 20127}, {"ibm367", 20127}, {"iso-ir-6", 20127}, {"iso-ir-6us", 20127},
    {"iso646-us", 20127}, {"iso_646.irv:1991", 20127}, {"us", 20127}, {"us-ascii", 20127}, {"x-cp20261", 20261},
    {"x-cp20269", 20269}, {"cskoi8r", 20866}, {"koi", 20866}, {"koi8", 20866}, {"koi8-r", 20866}, {"koi8r", 20866},
    {"cseucpkdfmtjapanese", 20932}, {"euc-jp", 20932}, {"extended_unix_code_packed_format_for_japanese", 20932},
    {"x-cp20936", 20936}, {"x-cp20949", 20949}, {"koi8-ru", 21866}, {"koi8-u", 21866}, {"cp819", 28591},
    {"csisolatin1", 28591}, {"ibm819", 28591}, {"iso-8859-1", 28591}, {"iso-ir-100", 28591}, {"iso8859-1", 28591},
    {"iso_8859-1", 28591}, {"iso_8859-1:1987", 28591}, {"l1", 28591}, {"latin1", 28591}, {"csisolatin2", 28592},
    {"iso-8859-2", 28592}, {"iso-ir-101", 28592}, {"iso8859-2", 28592}, {"iso_8859-2", 28592},
    {"iso_8859-2:1987", 28592}, {"l2", 28592}, {"latin2", 28592}, {"csisolatin3", 28593}, {"iso-8859-3", 28593},
    {"iso-ir-109", 28593}, {"iso8859-3", 28593}, {"iso_8859-3", 28593}, {"iso_8859-3:1988", 28593}, {"l3", 28593},
    {"latin3", 28593}, {"csisolatin4", 28594}, {"iso-8859-4", 28594}, {"iso-ir-110", 28594}, {"iso8859-4", 28594},
    {"iso_8859-4", 28594}, {"iso_8859-4:1988", 28594}, {"l4", 28594}, {"latin4", 28594}, {"csisolatin5", 28595},
    {"csisolatincyrillic", 28595}, {"cyrillic", 28595}, {"iso-8859-5", 28595}, {"iso-ir-144", 28595},
    {"iso8859-5", 28595}, {"iso_8859-5", 28595}, {"iso_8859-5:1988", 28595}, {"arabic", 28596},
    {"csisolatinarabic", 28596}, {"ecma-114", 28596}, {"iso-8859-6", 28596}, {"iso-ir-127", 28596},
    {"iso8859-6", 28596}, {"iso_8859-6", 28596}, {"iso_8859-6:1987", 28596}, {"csisolatingreek", 28597},
    {"ecma-118", 28597}, {"elot_928", 28597}, {"greek", 28597}, {"greek8", 28597}, {"iso-8859-7", 28597},
    {"iso-ir-126", 28597}, {"iso8859-7", 28597}, {"iso_8859-7", 28597}, {"iso_8859-7:1987", 28597},
    {"csisolatinhebrew", 28598}, {"hebrew", 28598}, {"iso-8859-8", 28598}, {"iso-ir-138", 28598},
    {"iso8859-8", 28598}, {"iso_8859-8", 28598}, {"iso_8859-8:1988", 28598}, {"visual", 28598},
    {"iso-8859-9", 28599}, {"iso-ir-148", 28599}, {"iso8859-9", 28599}, {"iso_8859-9", 28599},
    {"iso_8859-9:1989", 28599}, {"l5", 28599}, {"latin5", 28599}, {"iso-8859-13", 28603}, {"iso8859-13", 28603},
    {"iso-8859-15", 28605}, {"iso8859-15", 28605}, {"iso_8859-15", 28605}, {"l9", 28605}, {"latin-9", 28605},
    {"latin9", 28605}, {"x-europa", 29001}, {"iso-8859-8-i", 38598}, {"iso8859-8-i", 38598}, {"logical", 38598},
    {"iso-2022-jp", 50220}, {"_iso-2022-jp", 50221}, {"cp50221", 50221}, {"csiso2022jp", 50221},
    {"iso-2022-jp-ms", 50221}, {"iso2022-jp-ms", 50221}, {"ms50221", 50221}, {"windows-50221", 50221},
    {"_iso-2022-jp$sio", 50222}, {"csiso2022kr", 50225}, {"iso-2022-kr", 50225}, {"iso2022-kr", 50225},
    {"x-cp50227", 50227}, {"cp51932", 51932}, {"ms51932", 51932}, {"windows-51932", 51932}, {"x-euc", 51932},
    {"x-euc-jp", 51932}, {"euc-cn", 51936}, {"x-euc-cn", 51936}, {"cseuckr", 51949}, {"euc-kr", 51949},
    {"hz-gb-2312", 52936}, {"gb18030", 54936}, {"iso-4873:1986", 54936}, {"x-iscii-de", 57002},
    {"x-iscii-be", 57003}, {"x-iscii-ta", 57004}, {"x-iscii-te", 57005}, {"x-iscii-as", 57006},
    {"x-iscii-or", 57007}, {"x-iscii-ka", 57008}, {"x-iscii-ma", 57009}, {"x-iscii-gu", 57010},
    {"x-iscii-pa", 57011}, {"csunicode11utf7", 65000}, {"unicode-1-1-utf-7", 65000}, {"utf-7", 65000},
    {"x-unicode-2-0-utf-7", 65000}, {"cp65001", 65001}, {"unicode-1-1-utf-8", 65001}, {"unicode-2-0-utf-8", 65001},
    {"utf-8", 65001}, {"utf8", 65001}, {"x-unicode-2-0-utf-8", 65001},
};
// The count is checked so that an entry added or lost shows at compile time; CodePageOfName finds
// entries only by exact lower-case match.
static_assert(sizeof kNomsEncodages / sizeof kNomsEncodages[0] == 365, "365 encoding names");

// Number of hash chains in TableNoms.
constexpr int kChainesNoms = 155;

// The key is the byte sum modulo 155: "utf8" sums 117+116+102+56 = 391, and 391 mod 155 = 81. The
// sum ignores order, so anagrams share a chain and are told apart by the full comparison in
// CodePageOfName.
int CleNom(std::string_view nom) {
  unsigned somme = 0;
  for (char c : nom) somme += static_cast<unsigned char>(c);
  return static_cast<int>(somme % kChainesNoms);
}

// Built once, on first use, as a static of CodePageOfName; each chain lists the table indexes of
// the names with that key, in table order.
struct TableNoms {
  std::vector<int> chaines[kChainesNoms];
  TableNoms() {
    for (int i = 0; i < static_cast<int>(sizeof kNomsEncodages / sizeof kNomsEncodages[0]); ++i)
      chaines[CleNom(kNomsEncodages[i].nom)].push_back(i);
  }
};

// Whether this system converts the code page; asked once per page.
bool PageDisponible(int page) {
  // The map is shared by every caller, so the lock covers both the lookup and the insertion; each
  // page's answer is computed on its first query and reused afterwards.
  static std::mutex verrou;
  static std::map<int, bool> connues;
  std::lock_guard<std::mutex> garde(verrou);
  const auto i = connues.find(page);
  if (i != connues.end()) return i->second;
  const bool oui = IsValidCodePage(static_cast<UINT>(page)) != FALSE;
  connues.emplace(page, oui);
  return oui;
}

// ASCII only and independent of locale: any byte outside A-Z, those of 0x80 and above included, is
// returned unchanged.
char Minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EgalSansCasse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Minuscule(a[i]) != Minuscule(b[i])) return false;
  return true;
}

// The value of an attribute of a tag (name compared without regard to
// case), quotes removed; found false when absent.
std::string Attribut(std::string_view balise, std::size_t apresNom, const char* nom, bool& trouve) {
  // Walks the name=value pairs from apresNom, the offset just past the tag's name, and stops at
  // '>', '/', '?' or the tag's end. For a meta tag with http-equiv="Content-Type"
  // content="text/html; charset=utf-8", a search for "CONTENT" returns text/html; charset=utf-8.
  trouve = false;
  std::size_t p = apresNom;
  const std::size_t fin = balise.size();
  while (p < fin) {
    while (p < fin && BlancXml(balise[p])) ++p;
    if (p >= fin || balise[p] == '>' || balise[p] == '/' || balise[p] == '?') break;
    const std::size_t debut = p;
    while (p < fin && !std::strchr("= \t\n\r>/?", balise[p])) ++p;
    const std::string_view nomLu = balise.substr(debut, p - debut);
    // An empty name, met at a stray '=', is stepped over one byte so that the loop always
    // advances.
    if (p == debut) {
      ++p;
      continue;
    }
    while (p < fin && BlancXml(balise[p])) ++p;
    // A name without '=' (an attribute with no value) is skipped; the next round starts at the
    // byte after its trailing blanks.
    if (p >= fin || balise[p] != '=') continue;
    ++p;
    while (p < fin && BlancXml(balise[p])) ++p;
    std::string_view valeur;
    if (p < fin && (balise[p] == '"' || balise[p] == '\'')) {
      const std::size_t q = balise.find(balise[p], p + 1);
      // An unclosed quote takes the value to the end of the tag.
      const std::size_t f = q == std::string_view::npos ? fin : q;
      valeur = balise.substr(p + 1, f - p - 1);
      p = f + 1;
    } else {
      const std::size_t d = p;
      while (p < fin && !BlancXml(balise[p]) && balise[p] != '>') ++p;
      valeur = balise.substr(d, p - d);
    }
    if (EgalSansCasse(nomLu, nom)) {
      trouve = true;
      return std::string(valeur);
    }
  }
  return std::string();
}

// The word after "charset" and "=" in a content value.
std::string JeuDeCaracteres(const std::string& contenu) {
  // The search runs on a lower-case copy of the same length, so its offsets index the original and
  // the charset keeps its original case: "text/html; Charset = UTF-8" gives "UTF-8". A "charset"
  // not followed by '=' gives an empty text.
  std::string minuscules(contenu);
  for (char& c : minuscules) c = Minuscule(c);
  const std::size_t i = minuscules.find("charset");
  if (i == std::string::npos) return std::string();
  std::size_t p = i + 7;
  while (p < contenu.size() && BlancXml(contenu[p])) ++p;
  if (p >= contenu.size() || contenu[p] != '=') return std::string();
  ++p;
  while (p < contenu.size() && BlancXml(contenu[p])) ++p;
  const std::size_t d = p;
  while (p < contenu.size() && !std::strchr(" \t\n\r<>=\\/?!\"';", contenu[p])) ++p;
  return contenu.substr(d, p - d);
}

// Only the system message's first line, cut to 100 characters, is kept; an error number with no
// system text gives an empty text.
std::string Message(int numero) {
  char texte[512];
  if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<DWORD>(numero), 0, texte, sizeof texte, nullptr) == 0)
    return std::string();
  std::string m(texte);
  const std::size_t coupe = m.find_first_of("\r\n");
  if (coupe != std::string::npos) m.resize(coupe);
  if (m.size() > 100) m.resize(100);
  return m;
}

}  // namespace

// Returns 0 for no name (meaning the active code page to the callers), kCodePageUtf32Interne for a
// name beginning with "UTF-32" in capitals, the page of a known name that this system converts,
// and -1 otherwise, names over 99 characters included. The lookup ignores case, so "UTF-8" and
// "utf-8" find the same entry.
int CodePageOfName(const char* nom) {
  if (!nom || !*nom) return 0;
  if (std::strncmp(nom, "UTF-32", 6) == 0) return kCodePageUtf32Interne;
  const std::size_t n = std::strlen(nom);
  if (n > 99) return -1;
  std::string minuscules(nom, n);
  for (char& c : minuscules) c = Minuscule(c);
  static const TableNoms table;
  for (int i : table.chaines[CleNom(minuscules)]) {
    if (minuscules == kNomsEncodages[i].nom) return PageDisponible(kNomsEncodages[i].page) ? kNomsEncodages[i].page : -1;
  }
  return -1;
}

// False whenever either name is unknown or unavailable, so such a text is kept as it is; an empty
// name stands for the active code page, so NeedsConversion("", "windows-1252") compares 1252 with
// that page.
bool NeedsConversion(const char* cible, const char* source) {
  int a = CodePageOfName(cible), b = CodePageOfName(source);
  if (a == -1 || b == -1) return false;
  if (a != 0 && b != 0) return a != b;
  if (a == 0) a = static_cast<int>(GetACP());
  if (b == 0) b = static_cast<int>(GetACP());
  return a != b;
}

// Scans markup nodes from the start: an XML declaration at offset 0 gives its encoding attribute;
// otherwise the first start tag must be html, after which the first meta with http-equiv
// Content-Type gives the charset of its content. The end of head, the end of the text, a scanning
// error or a first tag other than html give an empty text.
std::string GetDeclaredEncoding(std::string_view t) {
  bool premiereBalise = true;
  std::size_t p = 0;
  for (;;) {
    const XmlNoeud n = ScannerNoeudXml(t, p);
    if (n.genre == XmlNoeud::FinDeTexte || n.genre == XmlNoeud::Erreur) return std::string();
    const std::string_view nom = t.substr(n.nom, n.longueurNom);
    const std::string_view balise = t.substr(n.debut, n.longueur);
    bool trouve = false;
    if (n.genre == XmlNoeud::Instruction && n.debut == 0 && EgalSansCasse(nom, "xml"))
      return Attribut(balise, n.nom - n.debut + n.longueurNom, "encoding", trouve);
    if (n.genre == XmlNoeud::BaliseDebut) {
      if (premiereBalise) {
        if (!EgalSansCasse(nom, "html")) return std::string();
        premiereBalise = false;
      } else if (EgalSansCasse(nom, "meta")) {
        const std::size_t apresNom = n.nom - n.debut + n.longueurNom;
        if (EgalSansCasse(Attribut(balise, apresNom, "http-equiv", trouve), "Content-Type"))
          return JeuDeCaracteres(Attribut(balise, apresNom, "content", trouve));
      }
    }
    if (n.genre == XmlNoeud::BaliseFin && EgalSansCasse(nom, "head")) return std::string();
    // Scanning resumes right after the node just examined.
    p = n.debut + n.longueur;
  }
}

// The detection's own decoding: the length of a sequence comes from the
// bits of its lead byte below the top one; bit 6 is not examined.
bool EstUtf8Valide(const char* texte, std::size_t longueur) {
  // Example: C3 A9 passes with one continuation byte; E2 82 at the end is cut and fails; F8 and
  // above fail, as does a lead byte followed by an ASCII byte. Continuation bytes are only checked
  // to be 0x80 or above.
  const auto* o = reinterpret_cast<const unsigned char*>(texte);
  std::size_t i = 0;
  while (i < longueur) {
    const unsigned char c = o[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int suite;
    if (!(c & 0x20))
      suite = 1;
    else if (!(c & 0x10))
      suite = 2;
    else if (!(c & 0x08))
      suite = 3;
    else
      return false;
    for (int k = 1; k <= suite; ++k)
      if (i + k >= longueur || o[i + k] < 0x80) return false;
    i += static_cast<std::size_t>(suite) + 1;
  }
  return true;
}

// ---------------------------------------------------------------------------

std::size_t TextConverter::Convert(char* cible) {
  // Called twice by Convertir: with cible null it returns the bytes the target needs, then with a
  // buffer of LongueurCible bytes it writes them. A non-UTF-16 source is decoded to UTF-16 only on
  // the first call and kept in m_large for the second.
  Perte = false;
  const int pageCible = CodePageOfName(Cible.c_str());
  if (pageCible < 0) return LongueurCible = 0;
  // A target page of 0 (an empty name) means the active code page.
  const UINT versPage = pageCible == 0 ? GetACP() : static_cast<UINT>(pageCible);
  const char16_t* large = nullptr;
  std::size_t unites = 0;
  // A "UTF-16" source is already in units: Texte is read as char16_t and LongueurSource counts
  // units, not bytes.
  if (Source == "UTF-16") {
    large = reinterpret_cast<const char16_t*>(Texte);
    unites = LongueurSource;
  } else {
    if (!m_largeFait) {
      m_largeFait = true;
      const int page = CodePageOfName(Source.c_str());
      // kCodePageUtf32Interne has no decoding route here and, like an unknown name, gives length
      // 0.
      if (page < 0 || page == kCodePageUtf32Interne) return LongueurCible = 0;
      const UINT depuis = page == 0 ? GetACP() : static_cast<UINT>(page);
      // As many units as source bytes, at most.
      m_large.resize(LongueurSource);
      const int n = LongueurSource == 0 ? 0
                                        : MultiByteToWideChar(depuis, 0, Texte, static_cast<int>(LongueurSource),
                                                              m_large.data(), static_cast<int>(m_large.size()));
      // A failed decoding yields 0 units and leaves m_large empty, which ends the conversion with
      // length 0 below.
      m_large.resize(static_cast<std::size_t>(std::max(n, 0)));
    }
    large = m_large.data();
    unites = m_large.size();
  }
  if (unites == 0) return LongueurCible = 0;
  BOOL defaut = FALSE;
  // With cible null the size passed is 0, which asks only for the length; defaut reports that some
  // character had to be replaced by the default one, and Perte keeps that.
  const int n = WideCharToMultiByte(versPage, 0, large, static_cast<int>(unites), cible,
                                    cible ? static_cast<int>(LongueurCible) : 0, nullptr, &defaut);
  Perte = defaut != FALSE;
  return LongueurCible = static_cast<std::size_t>(std::max(n, 0));
}

// ---------------------------------------------------------------------------

XmlFile::~XmlFile() {
  // Closes a stream that Close has not already closed.
  if (Flux) std::fclose(Flux);
}

// Logs a file_error entry with the system's text and the error number.
void XmlFile::ErreurFichier(int numero) {
  CXmlMarkup::AjouterEntree(Evenements, "file_error", "msg", Message(numero), "n", numero);
}

bool XmlFile::Open(const char* chemin) {
  // A null path opens nothing and is logged as ENOENT.
  Flux = chemin ? plateforme::OuvrirFichier(chemin, "rb") : nullptr;
  if (!Flux) {
    ErreurFichier(chemin ? errno : ENOENT);
    return false;
  }
  struct stat etat {};
  int erreur = 0;
  // A failed fstat, a directory or a size beyond 32 bits is refused before any read: the stream is
  // closed and the error number logged.
  if (fstat(fileno(Flux), &etat) != 0)
    erreur = errno;
  else if (S_ISDIR(etat.st_mode))
    erreur = EISDIR;
  else if (etat.st_size > INT32_MAX)  // the count to read is 32-bit
    erreur = EFBIG;
  if (erreur) {
    std::fclose(Flux);
    Flux = nullptr;
    ErreurFichier(erreur);
    return false;
  }
  Longueur = etat.st_size;
  char premiers[1024];
  // At most the first kilobyte is read for detection; the stream is moved back to the text's start
  // afterwards.
  const std::size_t n = std::fread(premiers, 1, static_cast<std::size_t>(std::min<std::int64_t>(Longueur, 1024)), Flux);
  // An empty first read ends here with success, no encoding chosen and DebutTexte left as it was.
  if (n == 0) return true;
  const std::string_view debut(premiers, n);
  // Each mark gives its flag, the unit size in bytes that ReadText counts and cleans by, the
  // encoding name, and DebutTexte, so the mark itself is never read as text.
  static const struct {
    const char* octets;
    std::size_t longueur;
    const char* encodage;
    unsigned drapeau;
    int unite;
  } kMarques[] = {{"\xEF\xBB\xBF", 3, "UTF-8", kXmlBomUtf8, 1},
                  {"\xFF\xFE", 2, "UTF-16LE", kXmlUtf16Le, 2},
                  {"\xFE\xFF", 2, "UTF-16BE", kXmlUtf16Be, 2}};
  bool marque = false;
  for (const auto& m : kMarques) {
    if (n >= m.longueur && std::memcmp(premiers, m.octets, m.longueur) == 0) {
      Drapeaux |= m.drapeau;
      Unite = m.unite;
      Encodage = m.encodage;
      DebutTexte = static_cast<std::int64_t>(m.longueur);
      marque = true;
      break;
    }
  }
  // Without a mark a declared encoding is looked for; text that starts with '<' and declares
  // nothing is taken as UTF-8, and anything else stays unnamed for ReadText's detection.
  if (!marque) {
    Encodage = GetDeclaredEncoding(debut);
    if (Encodage.empty() && premiers[0] == '<') Encodage = "UTF-8";
  }
  if (std::fseek(Flux, static_cast<long>(DebutTexte), SEEK_SET) != 0) {
    ErreurFichier(errno);
    return false;
  }
  // The bom entry is logged only once the seek back has succeeded.
  if (marque) CXmlMarkup::AjouterEntree(Evenements, "bom", "encoding", Encodage);
  return true;
}

// One read of every byte; then the "read" entry, NUL units removed and
// UTF-16 big-endian units swapped. detecter: an 8-bit text without a name,
// whose UTF-8 validity names its encoding first.
bool XmlFile::LireBrut(std::string& octets) {
  // ALire bytes were set by the caller (in ReadEncodedFile, the file length minus the mark). A
  // short read fails, logged with errno when the stream reports an error and EIO otherwise, as
  // when the file ends early; on success ALire drops to 0, so a later ReadText reads nothing.
  octets.resize(static_cast<std::size_t>(ALire));
  const std::size_t lus = std::fread(octets.data(), 1, octets.size(), Flux);
  if (lus != octets.size()) {
    ErreurFichier(std::ferror(Flux) ? errno : EIO);
    octets.clear();
    return false;
  }
  ALire = 0;
  return true;
}

namespace {

// Removes the NUL units by closing the gaps; returns how many.
std::size_t RetirerNuls(std::string& octets, int unite) {
  // Unit 1 with no NUL at all returns at once without rewriting. Otherwise whole units are
  // compacted: the units "A\0", "\0\0", "B\0" become "A\0B\0" and 1 is returned; a trailing
  // partial unit is dropped.
  if (unite == 1 && std::memchr(octets.data(), 0, octets.size()) == nullptr) return 0;
  std::size_t ecrit = 0, retires = 0;
  const std::size_t n = octets.size() / static_cast<std::size_t>(unite) * static_cast<std::size_t>(unite);
  for (std::size_t i = 0; i < n; i += static_cast<std::size_t>(unite)) {
    bool nul = true;
    for (int k = 0; k < unite; ++k) nul = nul && octets[i + static_cast<std::size_t>(k)] == '\0';
    if (nul) {
      ++retires;
      continue;
    }
    for (int k = 0; k < unite; ++k) octets[ecrit++] = octets[i + static_cast<std::size_t>(k)];
  }
  octets.resize(ecrit);
  return retires;
}

}  // namespace

namespace {

// UTF-8 to code page 1252 in place: every character takes at least one byte
// and gives exactly one, so the text never outgrows its bytes and no second
// buffer is needed. The decoding is the general route's (through UTF-16): an
// invalid, overlong or cut sequence, or an encoded surrogate, gives U+FFFD for
// its lead byte and the decoding resumes at the next byte; a character that
// the code page lacks (U+FFFD among them) becomes '?' and sets perte. Runs of
// ASCII are moved eight bytes at a time. Returns the length produced.
std::size_t Utf8VersCp1252EnPlace(char* texte, std::size_t n, bool& perte) {
  auto* o = reinterpret_cast<unsigned char*>(texte);
  constexpr std::uint64_t kHauts = 0x8080808080808080ull;
  std::size_t i = 0, ecrit = 0;
  while (i < n) {
    // The eight bytes are copied out before being stored at ecrit, and ecrit never passes i, so
    // the store only overwrites bytes that have already been read.
    while (i + 8 <= n) {
      std::uint64_t mot;
      std::memcpy(&mot, o + i, 8);
      if (mot & kHauts) break;
      std::memcpy(o + ecrit, &mot, 8);
      i += 8;
      ecrit += 8;
    }
    if (i >= n) break;
    const unsigned char c0 = o[i];
    if (c0 < 0x80) {
      o[ecrit++] = c0;
      ++i;
      continue;
    }
    int suite = 0;
    char32_t c = 0, minimum = 0;
    // Lead bytes C0-DF, E0-EF and F0-F7 call for one, two and three continuation bytes; any other
    // byte, a stray continuation byte included, keeps suite at 0 and counts as invalid.
    if ((c0 & 0xE0) == 0xC0)
      suite = 1, c = c0 & 0x1F, minimum = 0x80;
    else if ((c0 & 0xF0) == 0xE0)
      suite = 2, c = c0 & 0x0F, minimum = 0x800;
    else if ((c0 & 0xF8) == 0xF0)
      suite = 3, c = c0 & 0x07, minimum = 0x10000;
    // The whole sequence must fit: its last byte, at i + suite, has to lie before n.
    bool bon = suite > 0 && i + static_cast<std::size_t>(suite) < n;
    for (int k = 1; bon && k <= suite; ++k) {
      if ((o[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80)
        bon = false;
      else
        c = (c << 6) | (o[i + static_cast<std::size_t>(k)] & 0x3F);
    }
    // Example: the overlong C0 80 decodes to 0, below the minimum 0x80, so C0 alone becomes U+FFFD
    // and then '?', and 80 does the same on the next round; F4 90 80 80 decodes to 0x110000, above
    // the limit; C3 A9 decodes to U+00E9.
    if (!bon || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      c = 0xFFFD;
      suite = 0;
    }
    const int octet = plateforme::UnicodeVersCp1252(c);
    if (octet < 0) perte = true;
    o[ecrit++] = static_cast<unsigned char>(octet < 0 ? '?' : octet);
    // A valid sequence advances past all its bytes; a replaced one advances only past its lead
    // byte.
    i += static_cast<std::size_t>(suite) + 1;
  }
  return ecrit;
}

}  // namespace

// unites counts source units (bytes, or 16-bit units for UTF-16). The in-place route swaps
// buffers, leaving source with texte's earlier content.
void XmlFile::Convertir(std::string& source, std::size_t unites, const char* encodage, std::string& texte) {
  std::size_t produit = 0;
  bool perte = false;
  // Taken only when the name maps to 65001 and the active code page is 1252; any other pair goes
  // through TextConverter.
  if (CodePageOfName(encodage) == 65001 && GetACP() == 1252) {
    // The common case of a UTF-8 document read into the 8-bit code page.
    produit = Utf8VersCp1252EnPlace(source.data(), unites, perte);
    source.resize(produit);
    texte.swap(source);
  } else {
    TextConverter c;
    c.Source = encodage;
    c.Texte = source.data();
    c.LongueurSource = unites;
    const std::size_t l = c.Convert(nullptr);
    // The buffer gets the measured length plus one percent; the second call's own count then sets
    // the final size.
    texte.assign(l + l / 100, '\0');
    c.LongueurCible = texte.size();
    // A zero measure (unknown page, no units or a failed conversion) skips the second call and
    // gives an empty text.
    produit = l ? c.Convert(texte.data()) : 0;
    texte.resize(produit);
    perte = c.Perte;
  }
  CXmlMarkup::AjouterEntree(Evenements, "converted_to", "encoding", std::string(), "length",
                            static_cast<long long>(produit));
  if (perte) CXmlMarkup::AjouterEntree(Evenements, "conversion_loss");
}

bool XmlFile::ReadText(std::string& texte) {
  texte.clear();
  // Marks that ReadText ran; ReadEncodedFile removes this flag before handing the flags out.
  Drapeaux |= kXmlMarqueLecture;
  // Nothing left to read still logs a read entry of length 0 and succeeds with an empty text.
  if (ALire <= 0) {
    CXmlMarkup::AjouterEntree(Evenements, "read", "encoding", Encodage, "length", 0);
    return true;
  }
  const bool utf16 = Drapeaux & (kXmlUtf16Le | kXmlUtf16Be);
  // Computed from the encoding Open found, before any detection: an empty target and an empty
  // source both mean the active code page, so an unnamed 8-bit text never needs conversion here.
  const bool aConvertir = NeedsConversion("", Encodage.c_str());
  // Detection applies only to a text with no mark and no declared or assumed encoding.
  const bool detecter = !utf16 && !aConvertir && Encodage.empty();
  std::string octets;
  if (!LireBrut(octets)) return false;
  if (utf16 && octets.size() % 2) octets.pop_back();  // a cut last unit
  // Example: an unnamed text containing C3 A9 passes the check and is named UTF-8; one with a lone
  // E9 fails and stays unnamed, so it is kept byte for byte.
  if (detecter && EstUtf8Valide(octets.data(), octets.size())) Encodage = "UTF-8";
  // The logged length counts units before NUL removal: a 10-byte UTF-16 text gives 5.
  LongueurTexte = static_cast<std::int64_t>(octets.size()) / Unite;
  CXmlMarkup::AjouterEntree(Evenements, "read", "encoding", Encodage, "length", LongueurTexte);
  const std::size_t nuls = RetirerNuls(octets, Unite);
  if (nuls) CXmlMarkup::AjouterEntree(Evenements, "nulls_removed", nullptr, std::string(), "count",
                                      static_cast<long long>(nuls));
  // Big-endian units are swapped so that both byte orders reach the UTF-16 route in the same
  // order.
  if (Drapeaux & kXmlUtf16Be) {
    for (std::size_t i = 0; i + 1 < octets.size(); i += 2) std::swap(octets[i], octets[i + 1]);
    CXmlMarkup::AjouterEntree(Evenements, "endian_swap");
  }
  if (utf16) {
    Convertir(octets, octets.size() / 2, "UTF-16", texte);
  } else if (aConvertir) {
    Convertir(octets, octets.size(), Encodage.c_str(), texte);
  } else if (Encodage == "UTF-8" && detecter &&
             std::any_of(octets.begin(), octets.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    Convertir(octets, octets.size(), "UTF-8", texte);
  } else {
    // Texts in the active code page, or whose encoding name is unknown or unavailable, are handed
    // over unchanged by swapping buffers.
    texte.swap(octets);
  }
  if (detecter) CXmlMarkup::AjouterEntree(Evenements, "utf8_detection");
  return true;
}

void XmlFile::Close() {
  if (!Flux) return;
  // A failing fclose is logged; the stream is forgotten either way, so the destructor does not
  // close it a second time.
  if (std::fclose(Flux) != 0) ErreurFichier(errno);
  Flux = nullptr;
}

bool ReadEncodedFile(const char* chemin, std::string& texte, std::string* resultat, unsigned* drapeaux) {
  XmlFile f;
  const bool ouvert = f.Open(chemin);
  texte.clear();
  if (!ouvert) {
    // When the file cannot be opened, the file_error entry is still appended to resultat and the
    // flags read 0.
    if (resultat) *resultat += f.Evenements;
    if (drapeaux) *drapeaux = 0;
    return false;
  }
  // Open refused files over INT32_MAX bytes, so the remaining count fits ALire.
  f.ALire = static_cast<std::int32_t>(f.Longueur - f.DebutTexte);
  const bool lu = f.ReadText(texte);
  f.Close();
  if (resultat) *resultat += f.Evenements;
  // The flags handed out tell which mark was found, without the internal read marker.
  if (drapeaux) *drapeaux = f.Drapeaux & ~kXmlMarqueLecture;
  return lu;
}
