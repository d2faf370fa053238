/*
 * Converts text between the program's CP1252 bytes and UTF-8. A fixed table resolves the bytes
 * 0x80..0x9F, and every other byte is its own code point. CaractereUtf8 decodes one UTF-8
 * character strictly, and the marking encoder uses it. Utf8VersCp1252Marque turns a UTF-8 name
 * into CP1252 and writes each byte it cannot hold as OctetIntenable followed by two upper-case hex
 * digits. Cp1252VersUtf8Affiche reads those marks back, so a marked name is shown as it was
 * written. Cp1252VersUtf8 and Utf8VersCp1252 are the plain, unmarked pair.
 */
#include "platform/Cp1252.h"

namespace plateforme {

namespace {

// Code points of bytes 0x80..0x9F; the others equal their byte value.
const char32_t TableHaute[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends p in one to four bytes by range. For example, U+20AC gives E2 82 AC: 0xE0|2, then
// 0x80|2, then 0x80|0x2C.
void AjouterUtf8(std::string& sortie, char32_t p) {
  if (p < 0x80) {
    sortie += static_cast<char>(p);
  } else if (p < 0x800) {
    sortie += static_cast<char>(0xC0 | (p >> 6));
    sortie += static_cast<char>(0x80 | (p & 0x3F));
  } else if (p < 0x10000) {
    sortie += static_cast<char>(0xE0 | (p >> 12));
    sortie += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (p & 0x3F));
  } else {
    sortie += static_cast<char>(0xF0 | (p >> 18));
    sortie += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
    sortie += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (p & 0x3F));
  }
}

}  // namespace

char32_t Cp1252VersUnicode(unsigned char octet) {
  // Only these 32 bytes differ from Latin-1. An undefined one such as 0x81 maps through the table
  // to U+0081.
  if (octet >= 0x80 && octet < 0xA0) return TableHaute[octet - 0x80];
  return octet;
}

int UnicodeVersCp1252(char32_t point) {
  // Code points 0x80..0x9F are not taken as bytes here but are looked up in the table. Only the
  // five undefined bytes have themselves there, so U+0081 gives 0x81, U+20AC gives 0x80, and
  // U+0085 gives -1.
  if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<int>(point);
  for (int i = 0; i < 32; ++i)
    if (TableHaute[i] == point) return 0x80 + i;
  return -1;
}

std::string Cp1252VersUtf8(std::string_view texte) {
  std::string sortie;
  // The extra quarter is only a capacity hint. A byte can grow to three UTF-8 bytes, and the
  // string still grows beyond it.
  sortie.reserve(texte.size() + texte.size() / 4);
  for (unsigned char c : texte) AjouterUtf8(sortie, Cp1252VersUnicode(c));
  return sortie;
}

std::size_t CaractereUtf8(std::string_view texte, std::size_t i, char32_t& point) {
  if (i >= texte.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(texte[i]);
  // The lead byte decides the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3, and
  // 11110xxx gives 4. A continuation byte or 0xF8 and above gives 0.
  const std::size_t longueur = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (longueur == 0 || i + longueur > texte.size()) return 0;
  // 0x7F >> longueur keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
  // and 0x07 for four.
  char32_t p = longueur == 1 ? c : c & (0x7F >> longueur);
  for (std::size_t k = 1; k < longueur; ++k) {
    const unsigned char s = static_cast<unsigned char>(texte[i + k]);
    if ((s & 0xC0) != 0x80) return 0;
    p = (p << 6) | (s & 0x3F);
  }
  constexpr char32_t Minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, surrogates and anything above U+10FFFF. For example, C0 80 decodes to
  // 0, which is below Minimum[2] = 0x80, so it returns 0.
  if (p < Minimum[longueur] || p > 0x10FFFF || (p >= 0xD800 && p <= 0xDFFF)) return 0;
  // point is written only on success, so a caller must test the returned length before reading it.
  point = p;
  return longueur;
}

std::string Cp1252VersUtf8Affiche(std::string_view texte) {
  // Only digits and upper-case A..F count, matching what Utf8VersCp1252Marque writes. A lower-case
  // digit makes the 0x81 an ordinary byte.
  const auto hexa = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  std::string sortie;
  sortie.reserve(texte.size() + texte.size() / 4);
  std::string marques;  // the bytes given back, shown together
  // Marks in a row are gathered before decoding, because a character of several bytes arrives as
  // several marks. Flushing them together lets E4 B8 AD be shown as one character.
  const auto rendre = [&] {
    if (marques.empty()) return;
    // Shown as UTF-8 where they are; each byte that is not, as U+FFFD.
    for (std::size_t i = 0; i < marques.size();) {
      char32_t point;
      if (const std::size_t n = CaractereUtf8(marques, i, point)) {
        sortie.append(marques, i, n);
        i += n;
      } else {
        AjouterUtf8(sortie, 0xFFFD);
        ++i;
      }
    }
    marques.clear();
  };
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(texte[i]);
    // A mark needs both hex digits inside the text. A trailing "\x81C" is shown as U+0081 followed
    // by 'C'.
    if (c == OctetIntenable && i + 2 < texte.size() && hexa(texte[i + 1]) >= 0 && hexa(texte[i + 2]) >= 0) {
      marques += static_cast<char>(hexa(texte[i + 1]) * 16 + hexa(texte[i + 2]));
      i += 2;
      continue;
    }
    // Flushing before each plain byte keeps the marked bytes in their place in the text.
    rendre();
    AjouterUtf8(sortie, Cp1252VersUnicode(c));
  }
  // Flushes marks that end the text.
  rendre();
  return sortie;
}

std::string Utf8VersCp1252(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  std::size_t i = 0;
  const std::size_t n = texte.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(texte[i]);
    int longueur = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut short by the end of the text is not valid, and its lead byte is copied as a
    // CP1252 byte.
    bool valide = longueur > 0 && i + longueur <= n;
    char32_t p = 0;
    if (valide && longueur > 1) {
      p = c & (0x7F >> longueur);
      for (int k = 1; k < longueur; ++k) {
        unsigned char s = static_cast<unsigned char>(texte[i + k]);
        if ((s & 0xC0) != 0x80) { valide = false; break; }
        p = (p << 6) | (s & 0x3F);
      }
    } else {
      // This branch covers ASCII and lead bytes of length 0. For the latter, valide is already
      // false and p goes unused.
      p = c;
    }
    if (!valide) {  // not UTF-8: keep the byte as it stands
      sortie += static_cast<char>(c);
      ++i;
      continue;
    }
    int octet = UnicodeVersCp1252(p);
    // A character with no CP1252 form, such as U+4E2D, becomes '?' and takes all of its bytes.
    sortie += octet < 0 ? '?' : static_cast<char>(octet);
    i += longueur;
  }
  return sortie;
}

std::string Utf8VersCp1252Marque(std::string_view cheminSysteme) {
  static const char hexa[] = "0123456789ABCDEF";
  std::string sortie;
  sortie.reserve(cheminSysteme.size());
  const std::size_t n = cheminSysteme.size();
  for (std::size_t i = 0; i < n;) {
    char32_t p = 0;
    const std::size_t longueur = CaractereUtf8(cheminSysteme, i, p);
    const bool valide = longueur > 0;
    // Held where the code page has the character (not the byte that marks
    // what it cannot hold, whose own character no name is given).
    const int octet = valide ? UnicodeVersCp1252(p) : -1;
    // A U+0081 in the input is marked, not copied. That way, every 0x81 in the result starts a
    // mark, and Cp1252VersUtf8Affiche never misreads one.
    if (octet >= 0 && octet != OctetIntenable) {
      sortie += static_cast<char>(octet);
      i += longueur;
      continue;
    }
    // Each byte of what cannot be held, marked, so that no other name is
    // ever made of it.
    const std::size_t octets = valide ? longueur : 1;
    for (std::size_t k = 0; k < octets; ++k) {
      const unsigned char b = static_cast<unsigned char>(cheminSysteme[i + k]);
      sortie += static_cast<char>(OctetIntenable);
      sortie += hexa[b >> 4];
      sortie += hexa[b & 15];
    }
    i += octets;
  }
  return sortie;
}

}  // namespace plateforme
