// Reading a markup file whole into the 8-bit text of a markup document: the
// byte-order mark, the declared encoding (XML declaration or HTML meta
// tag), UTF-8 as the fallback or by detection, NUL removal, UTF-16 in the
// machine's order, conversion to the 8-bit code page; each event is an entry
// of the result record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Code page of an encoding name: 0 for none or an empty name (the 8-bit
// code page), 65005 for a name starting with "UTF-32", -1 for a name longer
// than 99 characters, outside the table of names, or whose code page has no
// converter on this system.
int CodePageOfName(const char* nom);
constexpr int kCodePageUtf32Interne = 65005;

// Whether a text in source must be converted to reach cible.
bool NeedsConversion(const char* cible, const char* source);

// The encoding that the first bytes of a file declare, or "".
std::string GetDeclaredEncoding(std::string_view premiers);

// Whether every byte sequence from 0x80 is valid UTF-8 (a text without such
// bytes included).
bool EstUtf8Valide(const char* texte, std::size_t longueur);

class TextConverter {
 public:
  std::string Cible;           // target encoding name ("" : the 8-bit code page)
  std::string Source;          // source encoding name ("UTF-16": machine order)
  const char* Texte = nullptr;
  std::size_t LongueurSource = 0;  // in units (bytes, or 16-bit units)
  std::size_t LongueurCible = 0;   // capacity on input, length produced on output
  bool Perte = false;              // a character had no equivalent in the target

  // Converts into cible (at most LongueurCible bytes), or only counts without
  // a buffer; returns the length.
  std::size_t Convert(char* cible);

 private:
  // The source as UTF-16, made once for the count and the conversion.
  std::u16string m_large;
  bool m_largeFait = false;
};

class XmlFile {
 public:
  XmlFile() = default;
  ~XmlFile();
  XmlFile(const XmlFile&) = delete;
  XmlFile& operator=(const XmlFile&) = delete;

  bool Open(const char* chemin);
  bool ReadText(std::string& texte);
  void Close();

  std::FILE* Flux = nullptr;
  unsigned Drapeaux = 0;        // document flags, plus the reading mark
  std::int32_t ALire = 0;       // bytes still to read
  std::int64_t Longueur = 0;    // of the file
  std::int64_t DebutTexte = 0;  // after a byte-order mark
  int Unite = 1;                // 1, or 2 for UTF-16
  std::int64_t LongueurTexte = 0;  // in units
  std::string Evenements;      // the result entries of this file
  std::string Encodage;

 private:
  void ErreurFichier(int numero);
  bool LireBrut(std::string& octets);
  // source may be consumed (converted in place and handed over).
  void Convertir(std::string& source, std::size_t unites, const char* encodage, std::string& texte);
};

constexpr unsigned kXmlMarqueLecture = 0x10000;

// Reads the whole file into texte; resultat (if given) receives the file's
// entries, drapeaux (if given) the encoding flags. False when the file cannot
// be opened or read (texte is then empty after a failed open).
bool ReadEncodedFile(const char* chemin, std::string& texte, std::string* resultat, unsigned* drapeaux);
