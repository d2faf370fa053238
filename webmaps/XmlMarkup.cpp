/*
 * Turns a markup text into a tree of element records and gives a cursor over it, plus a few
 * in-place edits. ScannerNoeudXml cuts the text into nodes. Analyser keeps only start and end
 * tags: it matches them on a stack of open elements, closes unmatched ones as unended, and writes
 * each syntax problem as an entry of a result record (m_resultat), which DescribeResult turns into
 * sentences. SetText and LoadFromFile rebuild everything through Analyser, so records, cursor and
 * initials are valid only for the text last analysed. AppendElement, SetAttribute and Remplacer
 * edit m_texte and shift stored offsets instead of reparsing. AjouterEntree uses these edits to
 * build entries.
 */
#include "webmaps/XmlMarkup.h"

#include "platform/PagesCode.h"
#include "webmaps/XmlFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

// Used both as "not found" for searches and, from ChercherAttribut, as the value start of an
// attribute written without a value.
constexpr std::size_t npos = std::string::npos;

// Characters that end a tag name read from a start tag.
struct TableFinNom {
  bool fin[256] = {};
  constexpr TableFinNom() {
    // Any of these bytes ends a name as NomBalise reads it, so in "<a=b>" the name is "a".
    for (const char* c = " \t\n\r<>=\\/?!\"';"; *c; ++c) fin[static_cast<unsigned char>(*c)] = true;
    // A NUL byte also ends a name.
    fin[0] = true;
  }
};
constexpr TableFinNom kFinNom;
// The cast keeps bytes from 0x80 at indexes 128 to 255 instead of negative ones.
bool FinNom(char c) { return kFinNom.fin[static_cast<unsigned char>(c)]; }

// Characters of a start tag that play no part in finding its end: all but
// white space, '=', quotes and '>'.
struct TableOrdinaires {
  bool ordinaire[256] = {};
  constexpr TableOrdinaires() {
    // Every byte starts as ordinary, then the eight separators that BaliseDebut must see are
    // cleared.
    for (int c = 0; c < 256; ++c) ordinaire[c] = true;
    for (const char* c = " \t\n\r=\"'>"; *c; ++c) ordinaire[static_cast<unsigned char>(*c)] = false;
  }
};
constexpr TableOrdinaires kOrdinaires;
bool Ordinaire(char c) { return kOrdinaires.ordinaire[static_cast<unsigned char>(c)]; }

// Characters that end an attribute's name token.
struct TableFinNomAttribut {
  bool fin[256] = {};
  constexpr TableFinNomAttribut() {
    // Unlike FinNom, quotes and '<' do not end an attribute name token, while '=' and '?' do.
    for (const char* c = "= \t\n\r>/?"; *c; ++c) fin[static_cast<unsigned char>(*c)] = true;
    fin[0] = true;
  }
};
constexpr TableFinNomAttribut kFinNomAttribut;
bool FinNomAttribut(char c) { return kFinNomAttribut.fin[static_cast<unsigned char>(c)]; }

// Whether what follows a tag name's length in a searched name lets it match:
// the end, or a separator of the forms "name attr", "name=", "name/x",
// "name[k]".
bool NomSuffixeValide(const char* suite) { return *suite == '\0' || std::strchr(" =/[]", *suite) != nullptr; }

// First occurrence of motif in texte[debut, fin), or npos.
std::size_t Chercher(std::string_view texte, std::size_t debut, const char* motif) {
  if (debut >= texte.size()) return npos;
  // The search is not bounded: it runs to the end of texte, so callers get the first occurrence
  // anywhere after debut.
  const std::size_t i = texte.find(motif, debut);
  return i;
}

// The error node of a syntax error: it ends at the next '>' (included) or
// before the next '<'; at the end of the text it stays open.
XmlNoeud NoeudErreur(std::string_view t, std::size_t debut, std::size_t depuis, const char* erreur) {
  XmlNoeud n;
  n.genre = XmlNoeud::Erreur;
  n.debut = debut;
  n.erreur = erreur;
  // The scan starts at depuis, past the opening '<', so the node's own '<' is never taken as its
  // end. For "<!x <a>" with depuis 2, the '<' at 4 gives length 4.
  for (std::size_t i = depuis; i < t.size(); ++i) {
    if (t[i] == '>') {
      n.longueur = i + 1 - debut;
      return n;
    }
    if (t[i] == '<') {
      // The '<' is left out so that it starts the next node.
      n.longueur = i - debut;
      return n;
    }
  }
  n.longueur = t.size() - debut;
  // Marking the node as still open makes Analyser add an unterminated_tag_syntax entry besides the
  // error's own entry.
  n.genreOuvert = "tag";
  return n;
}

// An error node that takes the whole rest of the text. Analyser reports it through genreOuvert as
// the entry's type, never under its error name.
XmlNoeud Inacheve(std::string_view t, std::size_t debut, const char* genre) {
  XmlNoeud n;
  n.genre = XmlNoeud::Erreur;
  n.debut = debut;
  n.longueur = t.size() - debut;
  n.erreur = "unterminated_tag_syntax";
  n.genreOuvert = genre;
  return n;
}

XmlNoeud Termine(std::string_view t, std::size_t debut, std::size_t depuis, const char* terminateur, int genre,
                 const char* nomGenre) {
  // depuis lies past the opener, so "<!-->" is not closed by its own dashes: the search for "-->"
  // starts at 4 and fails, giving an unterminated comment.
  const std::size_t i = Chercher(t, depuis, terminateur);
  if (i == npos) return Inacheve(t, debut, nomGenre);
  XmlNoeud n;
  n.genre = genre;
  n.debut = debut;
  // The length includes the terminator: "<!---->" at 0 finds "-->" at 4, length 4 + 3 - 0 = 7.
  n.longueur = i + std::strlen(terminateur) - debut;
  return n;
}

// Finds the '>' that ends a DOCTYPE. Quoted strings and comments are skipped whole, and the '>' of
// an inner "<!E", "<!A" or "<!N" declaration ends only that declaration.
XmlNoeud TypeDocument(std::string_view t, std::size_t debut) {
  bool declaration = false;
  char guillemet = 0;
  // Skips "<!D"; the rest of "DOCTYPE" is not checked.
  std::size_t i = debut + 3;
  while (i < t.size()) {
    const char c = t[i];
    if (guillemet) {
      if (c == guillemet) guillemet = 0;
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      guillemet = c;
      ++i;
      continue;
    }
    if (c == '<' && i + 1 < t.size() && t[i + 1] == '!') {
      if (i + 3 < t.size() && t[i + 2] == '-' && t[i + 3] == '-') {
        const std::size_t fin = Chercher(t, i + 4, "-->");
        // A comment never closed leaves the DOCTYPE unterminated to the end of the text.
        if (fin == npos) break;
        i = fin + 3;
        continue;
      }
      if (i + 2 < t.size() && (t[i + 2] == 'E' || t[i + 2] == 'A' || t[i + 2] == 'N')) {
        declaration = true;
        i += 3;
        continue;
      }
      // A "<!" at the very end makes the DOCTYPE incomplete rather than a syntax error.
      if (i + 2 >= t.size()) break;
      return NoeudErreur(t, debut, i + 2, "doctype_tag_syntax");
    }
    if (c == '>') {
      if (!declaration) {
        XmlNoeud n;
        n.genre = XmlNoeud::TypeDocument;
        n.debut = debut;
        n.longueur = i + 1 - debut;
        return n;
      }
      // This '>' closes a declaration, so the scan goes on looking for the DOCTYPE's own '>'.
      declaration = false;
    }
    ++i;
  }
  return Inacheve(t, debut, "document_type");
}

// Finds the '>' of a start tag, ignoring any '>' inside a quoted value. The name stops only at
// white space, '/' or '>', a looser rule than FinNom's.
XmlNoeud BaliseDebut(std::string_view t, std::size_t debut) {
  XmlNoeud n;
  n.genre = XmlNoeud::BaliseDebut;
  n.debut = debut;
  n.nom = debut + 1;
  std::size_t i = n.nom;
  while (i < t.size() && !BlancXml(t[i]) && t[i] != '/' && t[i] != '>') ++i;
  n.longueurNom = i - n.nom;
  const std::size_t finNom = i;
  bool apresEgal = false;
  while (i < t.size()) {
    const char c = t[i];
    if (Ordinaire(c)) {
      // A run of name or value characters: none of them matters but as the
      // end of an '=' pending.
      apresEgal = false;
      for (++i; i < t.size() && Ordinaire(t[i]);) ++i;
      continue;
    }
    if (c == '>') {
      n.longueur = i + 1 - debut;
      if (i > debut + 1 && t[i - 1] == '/') {
        const std::size_t barre = i - 1;
        // Empty when the '/' follows the name directly ("<br/>"), or follows white space or a
        // quote ("<a x='1'/>"). In "<a x=1/>" the '/' follows '1' and is taken as part of the
        // unquoted value.
        n.vide = barre == finNom || (barre > 0 && (BlancXml(t[barre - 1]) || t[barre - 1] == '"' || t[barre - 1] == '\''));
      }
      // Beyond the width of the record's field: an error, never a wrapped length.
      if (n.longueur > XmlElementRecord::kStartTagMax) {
        XmlNoeud e = Inacheve(t, debut, "start_tag");
        // Keeping the full length lets Analyser resume after this tag's '>' instead of at the end
        // of the text.
        e.longueur = n.longueur;
        return e;
      }
      return n;
    }
    if (c == '=') {
      apresEgal = true;
      ++i;
      continue;
    }
    if (apresEgal && (c == '"' || c == '\'')) {
      const std::size_t fin = t.find(c, i + 1);
      // A value whose quote never closes leaves the start tag unterminated to the end of the text.
      if (fin == npos) break;
      i = fin + 1;
      apresEgal = false;
      continue;
    }
    if (!BlancXml(c)) apresEgal = false;
    ++i;
  }
  return Inacheve(t, debut, "start_tag");
}

// The end tag ends at the first '>' after its name, and quotes are not looked at. Its name follows
// the same rule as a start tag's, so Analyser compares like with like.
XmlNoeud BaliseFin(std::string_view t, std::size_t debut) {
  XmlNoeud n;
  n.genre = XmlNoeud::BaliseFin;
  n.debut = debut;
  n.nom = debut + 2;
  std::size_t i = n.nom;
  while (i < t.size() && !BlancXml(t[i]) && t[i] != '/' && t[i] != '>') ++i;
  n.longueurNom = i - n.nom;
  const std::size_t fin = t.find('>', i);
  if (fin == npos) return Inacheve(t, debut, "end_tag");
  n.longueur = fin + 1 - debut;
  if (n.longueur > XmlElementRecord::kEndTagMax) {
    XmlNoeud e = Inacheve(t, debut, "end_tag");
    e.longueur = n.longueur;
    return e;
  }
  return n;
}

}  // namespace

// Classifies the node starting at debut and returns its extent. Every node found inside the text
// has a positive length, so a caller that steps by length always advances. Past the end, only the
// start is set.
XmlNoeud ScannerNoeudXml(std::string_view t, std::size_t debut) {
  XmlNoeud n;
  n.debut = debut;
  if (debut >= t.size()) return n;  // end of text
  const char c = t[debut];
  if (c != '<') {
    // Text runs to the next '<'; it is white space when no character of it
    // is anything else.
    const void* balise = std::memchr(t.data() + debut, '<', t.size() - debut);
    const std::size_t fin = balise ? static_cast<std::size_t>(static_cast<const char*>(balise) - t.data()) : t.size();
    n.genre = XmlNoeud::Blancs;
    for (std::size_t i = debut; i < fin; ++i)
      if (!BlancXml(t[i])) {
        n.genre = XmlNoeud::Texte;
        break;
      }
    n.longueur = fin - debut;
    return n;
  }
  // A lone '<' as the last character is an unterminated tag.
  if (debut + 1 >= t.size()) return Inacheve(t, debut, "tag");
  const unsigned char d = static_cast<unsigned char>(t[debut + 1]);
  if (d == '!') {
    if (debut + 2 >= t.size()) return Inacheve(t, debut, "tag");
    const char e = t[debut + 2];
    if (e == '-') {
      if (debut + 3 >= t.size()) return Inacheve(t, debut, "tag");
      // "<!-" followed by anything but '-'.
      if (t[debut + 3] != '-') return NoeudErreur(t, debut, debut + 3, "comment_tag_syntax");
      return Termine(t, debut, debut + 4, "-->", XmlNoeud::Commentaire, "comment");
    }
    if (e == '[') {
      if (debut + 3 >= t.size()) return Inacheve(t, debut, "tag");
      // Only the 'C' of "CDATA[" is checked, and the search for "]]>" starts right after it.
      if (t[debut + 3] != 'C') return NoeudErreur(t, debut, debut + 3, "cdata_section_syntax");
      return Termine(t, debut, debut + 4, "]]>", XmlNoeud::Cdata, "cdata_section");
    }
    // Only the 'D' is checked before the DOCTYPE scan.
    if (e == 'D') return TypeDocument(t, debut);
    return NoeudErreur(t, debut, debut + 2, "exclamation_tag_syntax");
  }
  if (d == '/') return BaliseFin(t, debut);
  if (d == '?') {
    XmlNoeud p = Termine(t, debut, debut + 2, "?>", XmlNoeud::Instruction, "processing_instruction");
    if (p.genre == XmlNoeud::Instruction) {
      p.nom = debut + 2;
      std::size_t i = p.nom;
      while (i < p.debut + p.longueur - 2 && !BlancXml(t[i]) && t[i] != '?') ++i;
      p.longueurNom = i - p.nom;
    }
    return p;
  }
  // d is unsigned, so "d >= 'a'" also admits '{', '|', '}', '~', DEL and every byte from 0x80.
  // Digits and '[', '\\', ']', '^', '`' start no tag.
  if (d == ':' || d == '_' || (d >= 'A' && d <= 'Z') || d >= 'a') return BaliseDebut(t, debut);
  return NoeudErreur(t, debut, debut + 1, "first_tag_syntax");
}

// ---------------------------------------------------------------------------
// Character references

namespace {

// An entity name and the code point it stands for.
struct Entite {
  const char* nom;
  unsigned point;
};

// The character entity names of HTML 4.01, and "apos".
constexpr Entite kEntites[] = {
    {"nbsp", 160}, {"iexcl", 161}, {"cent", 162}, {"pound", 163}, {"curren", 164}, {"yen", 165}, {"brvbar", 166},
    {"sect", 167}, {"uml", 168}, {"copy", 169}, {"ordf", 170}, {"laquo", 171}, {"not", 172}, {"shy", 173},
    {"reg", 174}, {"macr", 175}, {"deg", 176}, {"plusmn", 177}, {"sup2", 178}, {"sup3", 179}, {"acute", 180},
    {"micro", 181}, {"para", 182}, {"middot", 183}, {"cedil", 184}, {"sup1", 185}, {"ordm", 186}, {"raquo", 187},
    {"frac14", 188}, {"frac12", 189}, {"frac34", 190}, {"iquest", 191}, {"Agrave", 192}, {"Aacute", 193},
    {"Acirc", 194}, {"Atilde", 195}, {"Auml", 196}, {"Aring", 197}, {"AElig", 198}, {"Ccedil", 199},
    {"Egrave", 200}, {"Eacute", 201}, {"Ecirc", 202}, {"Euml", 203}, {"Igrave", 204}, {"Iacute", 205},
    {"Icirc", 206}, {"Iuml", 207}, {"ETH", 208}, {"Ntilde", 209}, {"Ograve", 210}, {"Oacute", 211}, {"Ocirc", 212},
    {"Otilde", 213}, {"Ouml", 214}, {"times", 215}, {"Oslash", 216}, {"Ugrave", 217}, {"Uacute", 218},
    {"Ucirc", 219}, {"Uuml", 220}, {"Yacute", 221}, {"THORN", 222}, {"szlig", 223}, {"agrave", 224},
    {"aacute", 225}, {"acirc", 226}, {"atilde", 227}, {"auml", 228}, {"aring", 229}, {"aelig", 230},
    {"ccedil", 231}, {"egrave", 232}, {"eacute", 233}, {"ecirc", 234}, {"euml", 235}, {"igrave", 236},
    {"iacute", 237}, {"icirc", 238}, {"iuml", 239}, {"eth", 240}, {"ntilde", 241}, {"ograve", 242},
    {"oacute", 243}, {"ocirc", 244}, {"otilde", 245}, {"ouml", 246}, {"divide", 247}, {"oslash", 248},
    {"ugrave", 249}, {"uacute", 250}, {"ucirc", 251}, {"uuml", 252}, {"yacute", 253}, {"thorn", 254},
    {"yuml", 255}, {"fnof", 402}, {"Alpha", 913}, {"Beta", 914}, {"Gamma", 915}, {"Delta", 916}, {"Epsilon", 917},
    {"Zeta", 918}, {"Eta", 919}, {"Theta", 920}, {"Iota", 921}, {"Kappa", 922}, {"Lambda", 923}, {"Mu", 924},
    {"Nu", 925}, {"Xi", 926}, {"Omicron", 927}, {"Pi", 928}, {"Rho", 929}, {"Sigma", 931}, {"Tau", 932},
    {"Upsilon", 933}, {"Phi", 934}, {"Chi", 935}, {"Psi", 936}, {"Omega", 937}, {"alpha", 945}, {"beta", 946},
    {"gamma", 947}, {"delta", 948}, {"epsilon", 949}, {"zeta", 950}, {"eta", 951}, {"theta", 952}, {"iota", 953},
    {"kappa", 954}, {"lambda", 955}, {"mu", 956}, {"nu", 957}, {"xi", 958}, {"omicron", 959}, {"pi", 960},
    {"rho", 961}, {"sigmaf", 962}, {"sigma", 963}, {"tau", 964}, {"upsilon", 965}, {"phi", 966}, {"chi", 967},
    {"psi", 968}, {"omega", 969}, {"thetasym", 977}, {"upsih", 978}, {"piv", 982}, {"bull", 8226},
    {"hellip", 8230}, {"prime", 8242}, {"Prime", 8243}, {"oline", 8254}, {"frasl", 8260}, {"weierp", 8472},
    {"image", 8465}, {"real", 8476}, {"trade", 8482}, {"alefsym", 8501}, {"larr", 8592}, {"uarr", 8593},
    {"rarr", 8594}, {"darr", 8595}, {"harr", 8596}, {"crarr", 8629}, {"lArr", 8656}, {"uArr", 8657},
    {"rArr", 8658}, {"dArr", 8659}, {"hArr", 8660}, {"forall", 8704}, {"part", 8706}, {"exist", 8707},
    {"empty", 8709}, {"nabla", 8711}, {"isin", 8712}, {"notin", 8713}, {"ni", 8715}, {"prod", 8719},
    {"sum", 8721}, {"minus", 8722}, {"lowast", 8727}, {"radic", 8730}, {"prop", 8733}, {"infin", 8734},
    {"ang", 8736}, {"and", 8743}, {"or", 8744}, {"cap", 8745}, {"cup", 8746}, {"int", 8747}, {"there4", 8756},
    {"sim", 8764}, {"cong", 8773}, {"asymp", 8776}, {"ne", 8800}, {"equiv", 8801}, {"le", 8804}, {"ge", 8805},
    {"sub", 8834}, {"sup", 8835}, {"nsub", 8836}, {"sube", 8838}, {"supe", 8839}, {"oplus", 8853},
    {"otimes", 8855}, {"perp", 8869}, {"sdot", 8901}, {"lceil", 8968}, {"rceil", 8969}, {"lfloor", 8970},
    {"rfloor", 8971}, {"lang", 9001}, {"rang", 9002}, {"loz", 9674}, {"spades", 9824}, {"clubs", 9827},
    {"hearts", 9829}, {"diams", 9830}, {"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62}, {"apos", 39},
    {"OElig", 338}, {"oelig", 339}, {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376}, {"circ", 710},
    {"tilde", 732}, {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205},
    {"lrm", 8206}, {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217},
    {"sbquo", 8218}, {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225},
    {"permil", 8240}, {"lsaquo", 8249}, {"rsaquo", 8250}, {"euro", 8364},
};
// Catches an entry added or lost in the table.
static_assert(sizeof kEntites / sizeof kEntites[0] == 253, "253 entity names");

// Number of hash chains in TableEntites.
constexpr int kChainesEntites = 130;

char Minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Key of a name: the sum of its lower-cased bytes, modulo 130. "lt" and "LT" both give (108 + 116)
// % 130 = 94.
int CleMinuscule(std::string_view nom) {
  unsigned somme = 0;
  for (char c : nom) somme += static_cast<unsigned char>(Minuscule(c));
  return static_cast<int>(somme % kChainesEntites);
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Minuscule(a[i]) != Minuscule(b[i])) return false;
  return true;
}

// Chains of the names by the sum of their lower-cased bytes.
struct TableEntites {
  // Each chain holds indexes into kEntites, pushed in table order.
  std::vector<int> chaines[kChainesEntites];
  TableEntites() {
    for (int i = 0; i < static_cast<int>(sizeof kEntites / sizeof kEntites[0]); ++i)
      chaines[CleMinuscule(kEntites[i].nom)].push_back(i);
  }
};

// Case is ignored, except that where names differ only by case the one
// written exactly is chosen.
int ChercherEntite(std::string_view nom) {
  // Built once, on the first call.
  static const TableEntites table;
  int trouve = -1;
  for (int i : table.chaines[CleMinuscule(nom)]) {
    if (!EgalSansCasse(kEntites[i].nom, nom)) continue;
    if (nom == kEntites[i].nom) return static_cast<int>(kEntites[i].point);
    // With no exact spelling, the first case-blind match in table order wins: "EACUTE" matches
    // "Eacute" (201) before "eacute" (233).
    if (trouve < 0) trouve = static_cast<int>(kEntites[i].point);
  }
  return trouve;
}

// The bytes of a code point in the 8-bit code page; empty when it has none.
std::string OctetsDuPoint(unsigned point) {
  // Zero, values beyond Unicode and lone surrogates have no bytes, so their references stay as
  // written.
  if (point == 0 || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::string();
  char16_t unites[2];
  int n = 1;
  if (point < 0x10000) {
    unites[0] = static_cast<char16_t>(point);
  } else {
    // Split into a surrogate pair: 0x1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D and 0xDC00 +
    // 0x200 = 0xDE00.
    unites[0] = static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
    unites[1] = static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    n = 2;
  }
  char octets[8];
  BOOL defaut = FALSE;
  // Converts to the active code page. defaut reports a character replaced by the default one,
  // which counts as having no equivalent.
  const int k = WideCharToMultiByte(CP_ACP, 0, unites, n, octets, 5, nullptr, &defaut);
  if (k <= 0 || defaut) return std::string();
  return std::string(octets, static_cast<std::size_t>(k));
}

}  // namespace

// Replaces each character or entity reference whose code point exists in the 8-bit code page. Any
// other '&' is kept as written.
std::string CXmlMarkup::DecodeText(const char* texte, std::size_t longueur) {
  if (longueur == 0) return std::string();
  // Most texts hold no reference: one copy. Otherwise the runs between the
  // ampersands are copied whole.
  const void* esperluette = std::memchr(texte, '&', longueur);
  if (!esperluette) return std::string(texte, longueur);
  std::string sortie;
  sortie.reserve(longueur);
  std::size_t i = 0;
  while (i < longueur) {
    const auto* a = static_cast<const char*>(std::memchr(texte + i, '&', longueur - i));
    if (!a) {
      sortie.append(texte + i, longueur - i);
      break;
    }
    sortie.append(texte + i, static_cast<std::size_t>(a - (texte + i)));
    i = static_cast<std::size_t>(a - texte);
    // Up to 9 characters then ';'.
    char nom[10];
    std::size_t n = 0;
    bool ferme = false;
    // A name is 1 to 9 bytes before ';'. A tenth byte or a byte from 0x80 stops the scan without a
    // ';', so the reference is not decoded.
    for (std::size_t j = i + 1; j < longueur && n <= 9; ++j) {
      const char d = texte[j];
      if (d == ';') {
        ferme = true;
        break;
      }
      if (static_cast<unsigned char>(d) >= 0x80 || n == 9) break;
      nom[n++] = d;
    }
    std::string octets;
    // "&;" has an empty name and is left as written.
    if (ferme && n > 0) {
      std::string_view v(nom, n);
      long point = -1;
      // Hexadecimal: "&#x41;" gives n = 4 and point 65. "&#x;" has no digits and is kept.
      if (n >= 2 && v[0] == '#' && (v[1] == 'x' || v[1] == 'X')) {
        if (n > 2 && v.find_first_not_of("0123456789abcdefABCDEF", 2) == npos)
          point = std::strtol(std::string(v.substr(2)).c_str(), nullptr, 16);
      } else if (v[0] == '#') {
        if (n > 1 && v.find_first_not_of("0123456789", 1) == npos)
          point = std::strtol(std::string(v.substr(1)).c_str(), nullptr, 10);
      } else {
        point = ChercherEntite(v);
      }
      // A large number of digits can exceed 0x10FFFF; OctetsDuPoint then rejects it.
      if (point > 0) octets = OctetsDuPoint(static_cast<unsigned>(point));
    }
    // Only the '&' is copied. The bytes after it are copied as plain text on the next rounds.
    if (octets.empty()) {
      sortie.push_back('&');
      ++i;
      continue;
    }
    sortie += octets;
    // Skips the '&', the name and the ';': "&amp;" moves i by 3 + 2 = 5.
    i += n + 2;
  }
  return sortie;
}

// Escapes the five markup characters. Every name used here is in kEntites, so DecodeText turns
// them back.
std::string CXmlMarkup::EncodeText(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  for (char c : texte) {
    switch (c) {
      case '<': sortie += "&lt;"; break;
      case '&': sortie += "&amp;"; break;
      case '>': sortie += "&gt;"; break;
      case '\'': sortie += "&apos;"; break;
      case '"': sortie += "&quot;"; break;
      default: sortie.push_back(c);
    }
  }
  return sortie;
}

// ---------------------------------------------------------------------------
// Records

CXmlMarkup::CXmlMarkup() { Reserver(8); }

CXmlMarkup::~CXmlMarkup() = default;

// Segments of 65,536 records: full segments never move; only the last one,
// partly filled, is reallocated.
void CXmlMarkup::Reserver(std::size_t capacite) {
  // Capacity never shrinks.
  if (capacite <= m_capacite) return;
  // Index of the segment that holds record capacite - 1. For 70,000, this is segment 1, with
  // 70,000 - 65,536 = 4,464 records.
  const std::size_t dernier = (capacite - 1) / kSegment;
  while (m_segments.size() <= dernier) {
    // The old last segment is made full before a new one starts, so record k always lies in
    // segment k / kSegment. A reference into the last segment is lost when that segment grows, so
    // take Rec references only after any NouvelEnregistrement.
    if (!m_segments.empty()) m_segments.back().resize(kSegment);
    m_segments.emplace_back();
  }
  const std::size_t tailleDernier = capacite - dernier * kSegment;
  if (m_segments.back().size() < tailleDernier) m_segments.back().resize(tailleDernier);
  m_capacite = capacite;
}

int CXmlMarkup::NouvelEnregistrement(char initiale) {
  const std::size_t libre = static_cast<std::size_t>(m_libre);
  if (libre >= m_capacite) {
    // Grows by half, but never past the end of the segment that holds libre. At 50,000 this gives
    // 65,536 rather than 75,001, so each segment is filled exactly before the next.
    std::size_t voulu = libre + libre / 2 + 1;
    const std::size_t limite = (libre / kSegment + 1) * kSegment;  // one segment beyond the last used
    Reserver(std::min(voulu, limite));
  }
  // Clears a slot left over from a previous parse.
  Rec(m_libre) = XmlElementRecord{};
  // m_initiales runs parallel to the records: both start with the document's entry at index 0.
  // NomCorrespond checks the initial before reading the text.
  m_initiales.push_back(initiale);
  return m_libre++;
}

// Children form a list ended by next == 0. Only the first child's prev is not a sibling: it points
// to the last child, so appending takes constant time.
void CXmlMarkup::AjouterEnfant(int parent, int i) {
  XmlElementRecord& p = Rec(parent);
  XmlElementRecord& e = Rec(i);
  e.parent = parent;
  e.next = 0;
  if (p.firstChild == 0) {
    p.firstChild = i;
    e.flags |= kXmlPremierEnfant;
    // A lone child is its own last child.
    e.prev = i;
  } else {
    XmlElementRecord& premier = Rec(p.firstChild);
    const int dernier = premier.prev;
    Rec(dernier).next = i;
    e.prev = dernier;
    premier.prev = i;
  }
}

// ---------------------------------------------------------------------------
// Result record

void CXmlMarkup::AjouterEntree(std::string& resultat, const char* nom, const char* cleTexte, const std::string& texte,
                               const char* cleNombre, long long nombre, const char* cleNombre2, long long nombre2) {
  // Once the result text reaches 1,000 bytes, further entries are dropped.
  if (resultat.size() >= 1000) return;
  CXmlMarkup entree;
  // The result text is moved into a temporary document. AppendElement adds "<nom/>" there with a
  // record of its own, enough for the SetAttribute calls that follow, which only touch that
  // element. The text is then moved back.
  entree.m_texte.swap(resultat);
  entree.AppendElement(nom);
  if (cleTexte) entree.SetAttribute(cleTexte, texte.c_str());
  char chiffres[32];
  if (cleNombre) {
    // Numbers are written as signed decimal.
    std::snprintf(chiffres, sizeof chiffres, "%lld", nombre);
    entree.SetAttribute(cleNombre, chiffres);
  }
  if (cleNombre2) {
    std::snprintf(chiffres, sizeof chiffres, "%lld", nombre2);
    entree.SetAttribute(cleNombre2, chiffres);
  }
  resultat.swap(entree.m_texte);
}

namespace {

// The entries about markup structure. DescribeResult reports only the first of them.
bool EntreeBalisage(std::string_view nom) {
  static const char* const k[] = {"first_tag_syntax", "exclamation_tag_syntax", "doctype_tag_syntax",
                                  "comment_tag_syntax", "cdata_section_syntax", "unterminated_tag_syntax",
                                  "lone_end_tag", "unended_start_tag", "no_root_element", "root_has_sibling"};
  for (const char* n : k)
    if (nom == n) return true;
  return false;
}

}  // namespace

std::string CXmlMarkup::DescribeResult() const {
  CXmlMarkup r;
  // The result holds several sibling top-level entries, so SetText returns false here. The result
  // is ignored because navigation still works.
  r.SetText(m_resultat);
  std::string phrases;
  bool balisage = false;
  auto ajouter = [&](const std::string& p) {
    if (!phrases.empty()) phrases += ' ';
    phrases += p;
  };
  while (r.NextElement()) {
    const std::string nom = r.GetNodeName();
    if (EntreeBalisage(nom)) {
      // After the first markup entry, later ones add nothing.
      if (balisage) continue;
      balisage = true;
    }
    const std::string offset = r.GetAttribute("offset");
    const std::string erreurBalise = "tag syntax error at offset " + offset + " expecting ";
    if (nom == "root_has_sibling") ajouter("root element has sibling");
    else if (nom == "no_root_element") ajouter("no root element");
    else if (nom == "lone_end_tag") ajouter("lone end tag '" + r.GetAttribute("tagname") + "' at offset " + offset);
    else if (nom == "unended_start_tag")
      ajouter("start tag '" + r.GetAttribute("tagname") + "' at offset " + offset + " expecting end tag at offset " +
              r.GetAttribute("offset2"));
    else if (nom == "first_tag_syntax") ajouter(erreurBalise + "tag name / ! or ?");
    else if (nom == "exclamation_tag_syntax") ajouter(erreurBalise + "'DOCTYPE' [ or -");
    else if (nom == "doctype_tag_syntax") ajouter(erreurBalise + "markup declaration");
    else if (nom == "comment_tag_syntax") ajouter(erreurBalise + "- to begin comment");
    else if (nom == "cdata_section_syntax") ajouter(erreurBalise + "'CDATA'");
    else if (nom == "unterminated_tag_syntax") ajouter("unterminated tag at offset " + offset);
    else if (nom == "file_error") ajouter(r.GetAttribute("msg"));
    else if (nom == "bom") ajouter("BOM +");
    else if (nom == "read" || nom == "converted_to") {
      // "read" then "converted_to" entries with encoding "UTF-16" and lengths 60 and 60 give
      // "UTF-16 length 60 to length 60".
      std::string p = nom == "converted_to" ? "to " : "";
      const std::string encodage = r.GetAttribute("encoding");
      if (!encodage.empty()) p += encodage + " ";
      ajouter(p + "length " + r.GetAttribute("length"));
    } else if (nom == "nulls_removed") ajouter("removed " + r.GetAttribute("count") + " nulls");
    else if (nom == "conversion_loss") ajouter("(chars lost in conversion!)");
    else if (nom == "utf8_detection") ajouter("(used UTF-8 detection)");
    else if (nom == "endian_swap") ajouter("endian swap");
  }
  return phrases;
}

// ---------------------------------------------------------------------------
// Text and parse

bool CXmlMarkup::SetText(const char* texte) { return SetText(std::string(texte ? texte : "")); }

// Clearing the result drops the entries of any file loaded before.
bool CXmlMarkup::SetText(std::string texte) {
  m_texte = std::move(texte);
  m_resultat.clear();
  Analyser();
  return IsWellFormedDocument();
}

bool CXmlMarkup::LoadFromFile(const char* chemin) {
  m_resultat.clear();
  std::string texte;
  unsigned drapeaux = 0;
  std::string resultat;
  const bool lu = ReadEncodedFile(chemin, texte, &resultat, &drapeaux);
  m_drapeauxDocument = drapeaux;
  m_texte = std::move(texte);
  m_resultat = std::move(resultat);
  // On failure, the entries and flags from the read are kept, so a file error can still be
  // described, but the tree is reset to the lone document record.
  if (!lu) {
    m_texte.clear();
    Rewind();
    m_libre = 1;
    m_initiales.assign(1, '\0');
    Rec(0) = XmlElementRecord{};
    return false;
  }
  Analyser();
  return IsWellFormedDocument();
}

// An unended element keeps only its start tag as its length, with no end tag. fermerAuDessus moves
// its children up afterwards. offset2 is where its end was expected.
void CXmlMarkup::FermerSansFin(int element, int offset2) {
  XmlElementRecord& e = Rec(element);
  Rec(0).flags |= kXmlMalForme;
  e.length = e.StartTagLength();
  e.SetEndTagLength(0);
  e.flags |= kXmlSansFin;
  AjouterEntree(m_resultat, "unended_start_tag", "tagname", std::string(NomElement(element)), "offset", e.start, "offset2",
                offset2);
}

// Rebuilds all records from m_texte, so offsets from an earlier text are all invalid afterwards.
void CXmlMarkup::Analyser() {
  Rewind();
  m_segments.clear();
  m_capacite = 0;
  // About one record per 64 bytes: a 6,400-byte text reserves 108.
  Reserver(m_texte.size() / 64 + 8);
  Rec(0) = XmlElementRecord{};
  m_libre = 1;
  m_initiales.assign(1, '\0');
  m_initiales.reserve(m_capacite);
  // An empty text leaves only the document record and adds no entry, yet IsWellFormedDocument
  // still returns false.
  if (m_texte.empty()) return;
  const std::string_view t(m_texte);
  // The open elements, outermost first.
  std::vector<int> ouverts;
  // The views point into m_texte, which does not change during the parse.
  std::vector<std::string_view> noms;  // as the scanner marked them
  ouverts.reserve(7);
  noms.reserve(7);
  // How many open elements bear each name: an end tag that matches none is
  // known at once, so lone end tags under a deep stack cost no search. An
  // end tag that closes the innermost element (nearly all of them) needs no
  // count, nor does a search of a shallow stack: the counts are made only
  // when a deep stack is first searched, and kept from then on.
  constexpr std::size_t kRechercheDirecte = 64;
  std::unordered_map<std::string_view, int> ouvertsParNom;
  bool compter = false;
  int parent = 0;

  // Closes as unended every open element above position garde of the stack,
  // innermost first; each one's children follow it under its parent. The
  // innermost is the last child of the next one out, so the children lists
  // are joined in document order onto the survivor, each child moved once.
  auto fermerAuDessus = [&](std::size_t garde, int offset2) {
    // Nothing is open above garde.
    if (ouverts.size() <= garde) return;
    // Innermost first, so the unended entries come innermost to outermost.
    for (std::size_t k = ouverts.size(); k-- > garde;) FermerSansFin(ouverts[k], offset2);
    const int survivant = garde == 0 ? 0 : ouverts[garde - 1];
    // Outermost first: moving ouverts[garde]'s children makes ouverts[garde + 1] the survivor's
    // last child, and its own children then follow it. With a, b, c open and "</a>", a ends with
    // children b, then the rest of b's old children, then c, then c's.
    for (std::size_t k = garde; k < ouverts.size(); ++k) {
      XmlElementRecord& e = Rec(ouverts[k]);
      const int premier = e.firstChild;
      if (premier == 0) continue;
      const int dernier = Rec(premier).prev;
      for (int c = premier; c != 0; c = Rec(c).next) Rec(c).parent = survivant;
      // The moved head now follows existing children.
      Rec(premier).flags &= ~kXmlPremierEnfant;
      XmlElementRecord& s = Rec(survivant);
      // The survivor has children: the element itself at least.
      XmlElementRecord& tete = Rec(s.firstChild);
      const int fin = tete.prev;
      // Splices the moved list after the survivor's last child and makes its end the new last
      // child.
      Rec(fin).next = premier;
      Rec(premier).prev = fin;
      tete.prev = dernier;
      e.firstChild = 0;
    }
    // Keeps the name counts equal to the names left on the stack.
    if (compter)
      for (std::size_t k = garde; k < noms.size(); ++k) --ouvertsParNom[noms[k]];
    ouverts.resize(garde);
    noms.resize(garde);
    // Elements that come later attach to the survivor.
    parent = survivant;
  };

  std::size_t position = 0;
  for (;;) {
    const XmlNoeud n = ScannerNoeudXml(t, position);
    if (n.genre == XmlNoeud::FinDeTexte) break;
    // Each node found inside the text has a positive length, so the loop always advances.
    position = n.debut + n.longueur;
    switch (n.genre) {
      case XmlNoeud::BaliseDebut: {
        // Records are numbered in the order of their start tags, which Remplacer relies on.
        const int i = NouvelEnregistrement(t[n.nom]);
        AjouterEnfant(parent, i);
        XmlElementRecord& e = Rec(i);
        e.start = static_cast<std::int32_t>(n.debut);
        e.SetStartTagLength(static_cast<int>(n.longueur));
        // An empty element is complete at once and never opened.
        if (n.vide) {
          e.length = static_cast<std::int32_t>(n.longueur);
        } else {
          ouverts.push_back(i);
          noms.push_back(t.substr(n.nom, n.longueurNom));
          if (compter) ++ouvertsParNom[noms.back()];
          parent = i;
        }
        break;
      }
      case XmlNoeud::BaliseFin: {
        const std::string_view nom = t.substr(n.nom, n.longueurNom);
        std::size_t k = noms.size();
        // "</b>" closing the innermost "<b>" needs no search.
        if (k > 0 && noms[k - 1] == nom) {
          // The innermost element ends.
        } else if (!compter && k <= kRechercheDirecte) {
          while (k > 0 && noms[k - 1] != nom) --k;
        } else {
          // The first deep search counts the whole stack. After that, every push and pop keeps the
          // counts up to date.
          if (!compter) {
            for (const std::string_view ouvert : noms) ++ouvertsParNom[ouvert];
            compter = true;
          }
          const auto compte = ouvertsParNom.find(nom);
          // A positive count guarantees that the search below finds the name.
          if (compte != ouvertsParNom.end() && compte->second > 0)
            while (k > 0 && noms[k - 1] != nom) --k;
          else
            k = 0;
        }
        // No open element has this name: nothing is closed and the end tag is only reported.
        if (k == 0) {
          Rec(0).flags |= kXmlMalForme;
          AjouterEntree(m_resultat, "lone_end_tag", "tagname", std::string(nom), "offset", static_cast<long long>(n.debut));
          break;
        }
        // Every element opened inside the matched one is closed as unended first, so the matched
        // one is innermost.
        fermerAuDessus(k, static_cast<int>(n.debut + 1));
        const int i = ouverts.back();
        XmlElementRecord& e = Rec(i);
        // The length runs from the start tag through the end of this end tag.
        e.length = static_cast<std::int32_t>(position - static_cast<std::size_t>(e.start));
        e.SetEndTagLength(static_cast<int>(n.longueur));
        ouverts.pop_back();
        if (compter) --ouvertsParNom[noms.back()];
        noms.pop_back();
        parent = e.parent;
        break;
      }
      case XmlNoeud::Erreur:
        Rec(0).flags |= kXmlMalForme;
        // "<!x" at the end of the text gives exclamation_tag_syntax, then an
        // unterminated_tag_syntax entry of type "tag".
        if (n.erreur && std::strcmp(n.erreur, "unterminated_tag_syntax") != 0)
          AjouterEntree(m_resultat, n.erreur, nullptr, std::string(), "offset", static_cast<long long>(n.debut));
        if (n.genreOuvert)
          AjouterEntree(m_resultat, "unterminated_tag_syntax", "type", n.genreOuvert, "offset", static_cast<long long>(n.debut));
        break;
      // Text, white space, comments, CDATA sections, DOCTYPEs and instructions make no records.
      default:
        break;
    }
  }
  // Elements still open at the end are unended, with their end expected at the text's length.
  fermerAuDessus(0, static_cast<int>(m_texte.size()));
  XmlElementRecord& document = Rec(0);
  document.length = static_cast<std::int32_t>(m_texte.size());
  // These two cases set no flag; IsWellFormedDocument tests them itself.
  if (document.firstChild == 0)
    AjouterEntree(m_resultat, "no_root_element");
  else if (Rec(document.firstChild).next != 0)
    AjouterEntree(m_resultat, "root_has_sibling");
  // Navigation starts again at the top level.
  Rewind();
}

bool CXmlMarkup::IsWellFormedDocument() const {
  const XmlElementRecord& document = Rec(0);
  // Top-level text or comments do not count here: only the error flag and exactly one top-level
  // element matter.
  return !(document.flags & kXmlMalForme) && document.firstChild != 0 && Rec(document.firstChild).next == 0;
}

// ---------------------------------------------------------------------------
// Names and navigation

std::string_view CXmlMarkup::NomBalise(std::size_t debut) const {
  const std::string_view t(m_texte);
  // The name starts after the '<'.
  const std::size_t d = debut + 1;
  if (d >= t.size()) return std::string_view();
  // The first character is always part of the name, even a byte that FinNom would stop at.
  std::size_t f = d + 1;  // at least one character
  while (f < t.size() && !FinNom(t[f])) ++f;
  return t.substr(d, f - d);
}

std::string_view CXmlMarkup::NomElement(int i) const {
  // Index 0 is the document, which has no name.
  if (i <= 0 || i >= m_libre) return std::string_view();
  return NomBalise(static_cast<std::size_t>(Rec(i).start));
}

bool CXmlMarkup::NomCorrespond(int i, const char* nom) const {
  if (!nom || !*nom) return true;
  // With no element, only a name that starts with a separator matches.
  if (i <= 0 || i >= m_libre) return NomSuffixeValide(nom);
  // The tag's name (as NomBalise reads it) compared with nom in one pass,
  // stopping at the first difference: most siblings differ at once.
  const std::string_view t(m_texte);
  const std::size_t d = static_cast<std::size_t>(Rec(i).start) + 1;
  if (d >= t.size()) return NomSuffixeValide(nom);
  // The cached initial rejects most names without reading the text.
  if (m_initiales[static_cast<std::size_t>(i)] != nom[0]) return false;
  std::size_t j = 1;
  // "item attr" matches "<item x=1>": the four letters agree, then " attr" is a valid suffix.
  // "items" fails on "<item>" because "s" is left over.
  for (; d + j < t.size() && !FinNom(t[d + j]); ++j)
    if (t[d + j] != nom[j]) return false;  // also when nom ends first
  return NomSuffixeValide(nom + j);
}

void CXmlMarkup::Rewind() { m_parent = m_courant = m_enfant = 0; }

bool CXmlMarkup::NextElement(const char* nom) {
  // Continues after the current element, or starts at the parent's first child.
  int i = m_courant ? Rec(m_courant).next : Rec(m_parent).firstChild;
  for (; i != 0; i = Rec(i).next) {
    if (NomCorrespond(i, nom)) {
      m_courant = i;
      m_enfant = 0;
      return true;
    }
  }
  return false;
}

bool CXmlMarkup::NextChild(const char* nom) {
  // With no current element, the first top-level element of any name becomes current.
  if (!m_courant && !NextElement()) return false;
  int i = m_enfant ? Rec(m_enfant).next : Rec(m_courant).firstChild;
  for (; i != 0; i = Rec(i).next) {
    if (NomCorrespond(i, nom)) {
      m_enfant = i;
      return true;
    }
  }
  return false;
}

// The child becomes current and the current element becomes the parent. With no child, the next
// NextElement starts at the new parent's first child.
bool CXmlMarkup::EnterElement() {
  if (!m_courant) return false;
  m_parent = m_courant;
  m_courant = m_enfant;
  m_enfant = 0;
  return true;
}

bool CXmlMarkup::LeaveElement() {
  if (!m_parent) return false;
  // The reverse of EnterElement: the current element becomes the child again.
  m_enfant = m_courant;
  m_courant = m_parent;
  m_parent = Rec(m_parent).parent;
  return true;
}

std::string CXmlMarkup::GetNodeName() const { return std::string(NomElement(m_courant)); }

std::string CXmlMarkup::GetChildName() const { return std::string(NomElement(m_enfant)); }

// ---------------------------------------------------------------------------
// Attributes and text

bool CXmlMarkup::ChercherAttribut(int i, const char* nom, std::size_t& debutValeur, std::size_t& longueurValeur,
                                  std::size_t& finNom, std::size_t& finDernier) const {
  const std::string_view t(m_texte);
  const XmlElementRecord& e = Rec(i);
  // The end of the start tag, just past its '>'.
  const std::size_t fin = static_cast<std::size_t>(e.start) + static_cast<std::size_t>(e.StartTagLength());
  // The scan starts after the name as NomElement reads it. finDernier starts there, so an
  // attribute added to "<bom/>" is inserted after "bom".
  std::size_t p = static_cast<std::size_t>(e.start) + 1 + NomElement(i).size();
  finDernier = p;
  const std::size_t longueurNom = std::strlen(nom);
  bool apresEgal = false;
  bool correspond = false;  // the last name token matched
  while (p < fin) {
    while (p < fin && BlancXml(t[p])) ++p;
    if (p >= fin) break;
    const char c = t[p];
    std::size_t debut = p, longueur = 0;
    // A quoted string is a value token. Without a preceding '=', it only cancels a pending name
    // match.
    if (c == '"' || c == '\'') {
      // The closing quote is looked for inside the tag only.
      const void* q = std::memchr(t.data() + p + 1, c, fin - (p + 1));
      const std::size_t f = q ? static_cast<std::size_t>(static_cast<const char*>(q) - t.data()) : fin;
      // A quote left open makes the value run to the end of the tag.
      longueur = std::min(f + 1, fin) - p;
      p = std::min(f + 1, fin);
    } else if (apresEgal) {
      while (p < fin && !BlancXml(t[p]) && t[p] != '>') ++p;
      longueur = p - debut;
    } else {
      // A '/', '>' or '?' where a name could start ends the attributes.
      if (c == '/' || c == '>' || c == '?') break;
      if (c == '=') {
        apresEgal = true;
        ++p;
        continue;
      }
      ++p;
      while (p < fin && !FinNomAttribut(t[p])) ++p;
      longueur = p - debut;
      // A name token.
      if (correspond) {  // the previous matching name had no value
        debutValeur = npos;
        longueurValeur = 0;
        return true;
      }
      finDernier = p;
      // The token must equal the start of nom, followed by a separator or the end of nom: token
      // "hre" does not match "href".
      correspond = longueur <= longueurNom && std::memcmp(t.data() + debut, nom, longueur) == 0 &&
                   NomSuffixeValide(nom + longueur);
      finNom = p;
      continue;
    }
    // A value token.
    finDernier = p;
    if (apresEgal && correspond) {
      debutValeur = debut;
      longueurValeur = longueur;
      return true;
    }
    apresEgal = false;
    correspond = false;
  }
  if (correspond) {
    debutValeur = npos;
    longueurValeur = 0;
    return true;
  }
  return false;
}

std::string CXmlMarkup::GetAttribute(const char* nom) const {
  if (!m_courant || !nom) return std::string();
  std::size_t debut = 0, longueur = 0, finNom = 0, finDernier = 0;
  if (!ChercherAttribut(m_courant, nom, debut, longueur, finNom, finDernier)) return std::string();
  // An attribute without a value returns its own name: "checked" for "<input checked>".
  if (debut == npos) return DecodeText(nom, std::strcspn(nom, " =/[]"));
  const char* v = m_texte.data() + debut;
  if (longueur > 0 && (v[0] == '"' || v[0] == '\'')) {
    ++v;
    // Both quotes are dropped from "'ab'" (length 4 gives 2). If the closing quote is missing,
    // only the opening one is dropped.
    longueur = longueur >= 2 && v[longueur - 2] == v[-1] ? longueur - 2 : longueur - 1;
  }
  return DecodeText(v, longueur);
}

std::string CXmlMarkup::GetChildText() const {
  if (!m_enfant) return std::string();
  const XmlElementRecord& e = Rec(m_enfant);
  // Only a child closed by an end tag and without child elements has text.
  if ((e.flags & kXmlSansFin) || e.EndTagLength() == 0 || e.firstChild != 0) return std::string();
  const std::size_t debut = static_cast<std::size_t>(e.start) + static_cast<std::size_t>(e.StartTagLength());
  const std::size_t fin = static_cast<std::size_t>(e.start) + static_cast<std::size_t>(e.length) -
                          static_cast<std::size_t>(e.EndTagLength());
  if (fin <= debut) return std::string();
  const std::string_view contenu(m_texte.data() + debut, fin - debut);
  // Without markup inside, the content is decoded as a whole.
  if (contenu.find('<') == npos) return DecodeText(contenu.data(), contenu.size());
  std::string texte;
  std::size_t p = 0;
  while (p < contenu.size()) {
    const XmlNoeud n = ScannerNoeudXml(contenu, p);
    // Stops on a node of zero length, so the loop cannot stall.
    if (n.genre == XmlNoeud::FinDeTexte || n.longueur == 0) break;
    if (n.genre == XmlNoeud::Texte) {
      texte += DecodeText(contenu.data() + n.debut, n.longueur);
    } else if (n.genre == XmlNoeud::Cdata) {
      // Skips "<![CDATA[" (9 bytes) and "]]>" (3 bytes). A short "<![C]]>" contributes nothing.
      const std::size_t interieur = n.debut + 9;
      const std::size_t finInterieur = n.debut + n.longueur - 3;
      if (finInterieur > interieur) texte.append(contenu.data() + interieur, finInterieur - interieur);
    }
    p = n.debut + n.longueur;
  }
  return texte;
}

// ---------------------------------------------------------------------------
// Appending

namespace {

void Agrandir(std::string& texte, std::size_t besoin) {
  // Reserves half again plus 128 bytes, so a run of small appends reallocates only now and then.
  if (besoin > texte.capacity()) texte.reserve(besoin + besoin / 2 + 128);
}

}  // namespace

bool CXmlMarkup::AppendElement(const char* nom) {
  if (!nom || !*nom) return false;
  const std::size_t debut = m_texte.size();
  // "<", "/>" add three bytes: "bom" becomes "<bom/>", 6 bytes. The name is written as given.
  const std::size_t n = std::strlen(nom) + 3;
  // Offsets are stored as 32-bit signed values.
  if (debut + n > static_cast<std::size_t>(INT32_MAX)) return false;
  Agrandir(m_texte, debut + n);
  m_texte += '<';
  m_texte += nom;
  m_texte += "/>";
  const int i = NouvelEnregistrement(nom[0]);
  AjouterEnfant(0, i);
  XmlElementRecord& e = Rec(i);
  e.start = static_cast<std::int32_t>(debut);
  e.length = static_cast<std::int32_t>(n);
  e.SetStartTagLength(static_cast<int>(n));
  Rec(0).length = static_cast<std::int32_t>(m_texte.size());
  // The new element becomes current, ready for SetAttribute.
  m_parent = 0;
  m_courant = i;
  m_enfant = 0;
  return true;
}

void CXmlMarkup::Remplacer(int i, std::size_t position, std::size_t ancien, const std::string& nouveau) {
  // Works only for edits inside element i's start tag, which is all SetAttribute makes.
  const long long delta = static_cast<long long>(nouveau.size()) - static_cast<long long>(ancien);
  Agrandir(m_texte, m_texte.size() + nouveau.size());
  m_texte.replace(position, ancien, nouveau);
  XmlElementRecord& e = Rec(i);
  e.SetStartTagLength(static_cast<int>(e.StartTagLength() + delta));
  e.length = static_cast<std::int32_t>(e.length + delta);
  // Records are numbered in the order of their start tags.
  for (int k = i + 1; k < m_libre; ++k) Rec(k).start = static_cast<std::int32_t>(Rec(k).start + delta);
  // Each ancestor contains the edit, so its length changes too.
  for (int a = e.parent; a != 0; a = Rec(a).parent) Rec(a).length = static_cast<std::int32_t>(Rec(a).length + delta);
  Rec(0).length = static_cast<std::int32_t>(m_texte.size());
}

bool CXmlMarkup::SetAttribute(const char* nom, const char* valeur) {
  if (!m_courant || !nom || !*nom) return false;
  // The value is escaped and put in double quotes.
  const std::string v = "\"" + EncodeText(valeur ? valeur : "") + "\"";
  std::size_t debut = 0, longueur = 0, finNom = 0, finDernier = 0;
  if (ChercherAttribut(m_courant, nom, debut, longueur, finNom, finDernier)) {
    // An existing name without a value gets "=value" right after the name.
    if (debut == npos)
      Remplacer(m_courant, finNom, 0, "=" + v);
    else
      Remplacer(m_courant, debut, longueur, v);
  } else {
    // A new attribute goes after the last token, before any "/>": on "<bom/>", length 5 gives
    // '<bom length="5"/>'.
    Remplacer(m_courant, finDernier, 0, std::string(" ") + nom + "=" + v);
  }
  return true;
}

bool CXmlMarkup::SetAttribute(const char* nom, int valeur) {
  // 16 bytes hold any 32-bit int, "-2147483648" taking 11.
  char chiffres[16];
  std::snprintf(chiffres, sizeof chiffres, "%d", valeur);
  return SetAttribute(nom, chiffres);
}
