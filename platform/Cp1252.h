// The program's texts are 8-bit Windows Latin-1 (code page 1252). These
// conversions are used only where a text leaves the program: window texts
// handed to Qt and file names handed to the file system.
#pragma once

#include <string>
#include <string_view>

namespace plateforme {

// CP1252 bytes to UTF-8. The five undefined bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control of the same value so the round trip is exact.
std::string Cp1252VersUtf8(std::string_view texte);

// UTF-8 to CP1252. A character that has no CP1252 form becomes '?'; invalid
// UTF-8 bytes are taken as CP1252 bytes, so a Latin-1 name survives.
std::string Utf8VersCp1252(std::string_view texte);

// The byte that marks, in a path the program got from the file system, a
// byte of a name the code page cannot hold (CheminProgramme, Fichier.h):
// this byte, then that byte's value in two upper-case hex digits.
inline constexpr unsigned char OctetIntenable = 0x81;

// UTF-8 (or the system's bytes of a name) to CP1252, each byte of a
// character the code page cannot hold (or of bytes that are not UTF-8)
// marked as above: a text the user typed or chose (a path in a field, a
// name) is never taken for another, and is shown back as it was written.
std::string Utf8VersCp1252Marque(std::string_view texte);

// The length of the UTF-8 character at `i` of `texte`, in its shortest
// form and of a code point Unicode allows, with that code point; 0 where
// the bytes there are not one.
std::size_t CaractereUtf8(std::string_view texte, std::size_t i, char32_t& point);

// CP1252 text to UTF-8, to be shown: the bytes of a name marked as above
// are given back as the file system holds them, so that a message names
// such a name as its user wrote it.
std::string Cp1252VersUtf8Affiche(std::string_view texte);

// One CP1252 byte to its Unicode code point, and back (-1 when absent).
char32_t Cp1252VersUnicode(unsigned char octet);
int UnicodeVersCp1252(char32_t point);

}  // namespace plateforme
