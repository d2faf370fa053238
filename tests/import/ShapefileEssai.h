// Small Shapefiles written byte by byte for the tests: records as the format
// lays them out, with or without Z and M blocks, and ".dbf" tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace essai {

inline void Ajouter(std::string& s, const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); }
// Writes a 32-bit integer in the host's byte order.
inline void Entier(std::string& s, int32_t v) { Ajouter(s, &v, 4); }
// Writes a 32-bit integer most significant byte first, the order in which the Shapefile stores its
// file code, lengths and record numbers.
inline void Gros(std::string& s, int32_t v) {
  const unsigned char o[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
  Ajouter(s, o, 4);
}
// Writes a double in the host's byte order.
inline void Reel(std::string& s, double v) { Ajouter(s, &v, 8); }

// One part of a polyline or polygon, with its coordinates interleaved.
struct Anneau {
  std::vector<double> xy;  // x0, y0, x1, y1, ...
};

// Record contents (after the record header) of each kind.
inline std::string Nul() {
  std::string s;
  Entier(s, 0);
  return s;
}

// Type 11 adds a Z of 1.5 after x and y; an M of 2.5 follows only when mesures is set, whatever
// the type.
inline std::string Point(int type, double x, double y, bool mesures = false) {
  std::string s;
  Entier(s, type);
  Reel(s, x);
  Reel(s, y);
  if (type == 11) Reel(s, 1.5);
  if (mesures) Reel(s, 2.5);
  return s;
}

// The box is always 0, 0, 1, 1, whatever the points; type 18 adds a Z range of 0 to 1 with every Z
// at 7, and mesures adds an M range of 0 to 1 with every M at 9.
inline std::string Multipoint(int type, const std::vector<double>& xy, bool mesures = false) {
  std::string s;
  Entier(s, type);
  for (double b : {0.0, 0.0, 1.0, 1.0}) Reel(s, b);
  const int n = static_cast<int>(xy.size() / 2);
  Entier(s, n);
  for (double v : xy) Reel(s, v);
  if (type == 18) {
    Reel(s, 0);
    Reel(s, 1);
    for (int i = 0; i < n; ++i) Reel(s, 7);
  }
  if (mesures) {
    Reel(s, 0);
    Reel(s, 1);
    for (int i = 0; i < n; ++i) Reel(s, 9);
  }
  return s;
}

// Polyline or polygon (3/5, 13/15, 23/25) of the parts given; the box from
// the points.
inline std::string Parties(int type, const std::vector<Anneau>& parties, bool mesures = false) {
  std::string s;
  Entier(s, type);
  // The box starts inverted so that the first point sets it; a record with no points gets an
  // all-zero box.
  double b[4] = {1e300, 1e300, -1e300, -1e300};
  int n = 0;
  for (const Anneau& a : parties)
    for (std::size_t i = 0; i + 1 < a.xy.size(); i += 2, ++n) {
      b[0] = std::min(b[0], a.xy[i]);
      b[1] = std::min(b[1], a.xy[i + 1]);
      b[2] = std::max(b[2], a.xy[i]);
      b[3] = std::max(b[3], a.xy[i + 1]);
    }
  if (n == 0) b[0] = b[1] = b[2] = b[3] = 0;
  for (double v : b) Reel(s, v);
  Entier(s, static_cast<int>(parties.size()));
  Entier(s, n);
  // Each part is given by the index of its first point among all the points: parts of 5 and 3
  // points start at 0 and 5.
  int debut = 0;
  for (const Anneau& a : parties) {
    Entier(s, debut);
    debut += static_cast<int>(a.xy.size() / 2);
  }
  for (const Anneau& a : parties)
    for (double v : a.xy) Reel(s, v);
  if (type == 13 || type == 15) {
    Reel(s, 0);
    Reel(s, 1);
    for (int i = 0; i < n; ++i) Reel(s, 7);
  }
  // The M block depends only on mesures, so a type 23 or 25 record carries M only when the caller
  // asks for it.
  if (mesures) {
    Reel(s, 0);
    Reel(s, 1);
    for (int i = 0; i < n; ++i) Reel(s, 9);
  }
  return s;
}

// A closed square of five points that starts and ends at (x, y); horaire goes up first, then
// right, and the other order goes right first.
inline Anneau Carre(double x, double y, double cote, bool horaire = true) {
  Anneau a;
  if (horaire) a.xy = {x, y, x, y + cote, x + cote, y + cote, x + cote, y, x, y};
  else a.xy = {x, y, x + cote, y, x + cote, y + cote, x, y + cote, x, y};
  return a;
}

// The ".shp" and ".shx" bytes of the records.
inline void Fichiers(int type, const std::vector<std::string>& enregistrements, std::string& shp, std::string& shx) {
  // The 100-byte header: file code 9994, five unused integers, the file length in 16-bit words,
  // version 1000, the shape type and an all-zero box.
  auto entete = [&](std::string& s, std::size_t longueur) {
    s.clear();
    Gros(s, 9994);
    for (int i = 0; i < 5; ++i) Entier(s, 0);
    Gros(s, static_cast<int32_t>(longueur / 2));
    Entier(s, 1000);
    Entier(s, type);
    for (int i = 0; i < 8; ++i) Reel(s, 0.0);
  };
  std::string corps, index;
  int numero = 1;
  for (const std::string& e : enregistrements) {
    // Index entry: the offset of the record header in 16-bit words, counting the 100-byte header,
    // then the content length in words, which leaves out the 8-byte record header.
    Gros(index, static_cast<int32_t>((100 + corps.size()) / 2));
    Gros(index, static_cast<int32_t>(e.size() / 2));
    // Record numbers start at 1.
    Gros(corps, numero++);
    Gros(corps, static_cast<int32_t>(e.size() / 2));
    corps += e;
  }
  entete(shp, 100 + corps.size());
  shp += corps;
  entete(shx, 100 + index.size());
  shx += index;
}

struct ChampDbf {
  const char* nom;
  char type;
  int largeur;
};

// A ".dbf" of the fields and rows; a row whose first text is "*" is deleted
// (the rest are its values).
inline std::string Dbf(const std::vector<ChampDbf>& champs, const std::vector<std::vector<std::string>>& lignes) {
  std::string s(32, '\0');
  s[0] = 3;
  s[1] = 126;
  s[2] = 12;
  s[3] = 13;
  const int32_t nombre = static_cast<int32_t>(lignes.size());
  std::memcpy(&s[4], &nombre, 4);
  // Each row begins with a one-byte deletion flag, counted here before the field widths.
  int longueur = 1;
  for (const ChampDbf& c : champs) longueur += c.largeur;
  // The header length counts the 32-byte header, one 32-byte descriptor per field and the closing
  // carriage return.
  const uint16_t entete = static_cast<uint16_t>(32 + 32 * champs.size() + 1), enr = static_cast<uint16_t>(longueur);
  std::memcpy(&s[8], &entete, 2);
  std::memcpy(&s[10], &enr, 2);
  for (const ChampDbf& c : champs) {
    std::string d(32, '\0');
    // Descriptor: the name from byte 0, the type at byte 11 and the width at byte 16.
    std::memcpy(&d[0], c.nom, std::strlen(c.nom));
    d[11] = c.type;
    d[16] = static_cast<char>(c.largeur);
    s += d;
  }
  s += '\r';
  for (const std::vector<std::string>& l : lignes) {
    std::size_t debut = 0;
    if (!l.empty() && l[0] == "*") {
      // A '*' marks a deleted row, and a space marks a live one.
      s += '*';
      debut = 1;
    } else {
      s += ' ';
    }
    for (std::size_t i = 0; i < champs.size(); ++i) {
      std::string v = i + debut < l.size() ? l[i + debut] : "";
      // Numeric values are right-justified in their width; then every value is padded with spaces
      // or cut to the width, so a missing value is all blanks.
      if (champs[i].type == 'N') v = std::string(std::max<int>(0, champs[i].largeur - static_cast<int>(v.size())), ' ') + v;
      v.resize(static_cast<std::size_t>(champs[i].largeur), ' ');
      s += v;
    }
  }
  return s;
}

}  // namespace essai
