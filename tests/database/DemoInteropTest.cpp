// The demonstration database (data/demo) against its source and GDAL: a
// reader written here from the file formats decodes every file of it; the
// countries, their names, areas and topology are compared with what ogrinfo
// and ogr2ogr make of the source TopoJSON, the mosaic with the points, and
// each representation file is parsed line by line.
#include "geodesy/Projection.h"
#include "platform/Cp1252.h"
#include "tests/common/Test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Decodes the demonstration database's binary and fixed-column files with readers defined here,
// then checks them against each other, against GDAL's reading of the source countries, and against
// the relation-writing script. LaDemo builds one decoded Demo per process from the dictionary, the
// values file and the Pays and Centres relation files. Each test reads that Demo and rereads
// further files where it needs them, such as Limites, the mosaic and the .dft files. Every reader
// throws std::runtime_error on a size or layout it does not expect, so a malformed file fails the
// test that touches it. The GDAL and python3 tests skip when those tools are absent.
constexpr int kEnregistrement = 80;
// Width of one text slot in the values file; TexteValeur and Court both cut names to it, so stored
// and source names compare byte for byte.
constexpr int kValeur = 16;
// An index line is 82 bytes including its trailing line feed, which LireIndex requires at the last
// byte.
constexpr int kLigneIndex = 82;
// Geometry files are sequences of 48-byte blocks numbered from 1; an arc takes a head block
// followed by its coordinate blocks.
constexpr int kBlocGeometrie = 48;
// Zone numbers start at 20; side values below it are not zones (2 is the outside), and the
// topology checks skip them.
constexpr int kZonePremiere = 20;
constexpr int kExterieur = 2;
constexpr double kPi = 3.14159265358979323846;

// Path relative to test::Source; only the GDAL commands read it.
const char* const kSource = "tools/demo/source/countries-50m.json";

std::string Racine() { return test::Source("data/demo"); }
std::string Dossier() { return Racine() + "/base/demo"; }

// Only trailing spaces and NUL bytes go; leading blanks stay, and an all-blank field becomes
// empty, which LireDictionnaire turns into "aucun" for file names.
std::string SansBlancsFin(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// sscanf %d skips leading blanks and stops at the first non-digit, so " 12" and "12x" both give
// 12. A field of only blanks or letters throws. substr clamps the width at the end of the string
// but throws std::out_of_range if the start lies past it.
int EntierColonnes(const std::string& e, size_t debut, size_t largeur) {
  int v = 0;
  if (std::sscanf(e.substr(debut, largeur).c_str(), "%d", &v) != 1) throw std::runtime_error("not a number: " + e);
  return v;
}

template <typename T>
T Lu(const std::string& octets, size_t position) {
  // Bounds are checked before the copy. memcpy copies the bytes in host order into a properly
  // aligned T, so odd offsets such as p + 4 into a record are fine.
  if (position + sizeof(T) > octets.size()) throw std::runtime_error("read past the end");
  T v;
  std::memcpy(&v, octets.data() + position, sizeof(T));
  return v;
}

// ---------------------------------------------------------------------------
// Dictionary and values

struct Attribut {
  std::string nom;
  int type = 0;
  int nombreValeurs = 0;
  int premiereValeur = 0;
};

struct Relation {
  std::string nom;
  int type = 0;
  std::vector<std::string> fichiers;  // index, records, geometry; for pixels the mosaic directory
  std::vector<Attribut> attributs;
  // Bytes of the fixed head before the 4-byte attribute values: 16 for type 2 (lines), 8 for type
  // 3 (points), 28 for type 4 (zones), 0 otherwise. For example, a zone relation with two
  // attributes has 28 + 8 = 36-byte records, as the fixture test expects.
  int TailleEnregistrement() const { return type == 2 ? 16 : type == 3 ? 8 : type == 4 ? 28 : 0; }
  // Position of the first attribute with that name, or -1. Callers that index attributs with the
  // result rely on the name being there.
  int Attr(const std::string& n) const {
    for (size_t i = 0; i < attributs.size(); ++i)
      if (attributs[i].nom == n) return static_cast<int>(i);
    return -1;
  }
};

struct Dictionnaire {
  // Read from record 0, columns 25-32; the tests only require it to be nonzero.
  int estampille = 0;
  // Four arc-minute integers from record 1. Geo reads [0] as the western longitude and [1] as the
  // colatitude of the southern edge.
  int emprise[4] = {};
  std::vector<Relation> relations;
  // First relation with that name; an unknown name throws instead of returning a dangling
  // reference.
  const Relation& Rel(const std::string& n) const {
    for (const Relation& r : relations)
      if (r.nom == n) return r;
    throw std::runtime_error("no relation " + n);
  }
};

// The file is a sequence of 80-byte text records: record 0 holds the stamp, record 1 the block
// count and extent, then each relation is one header record followed by one record per attribute.
Dictionnaire LireDictionnaire(const std::string& octets) {
  if (octets.size() % kEnregistrement != 0) throw std::runtime_error("base: not 80-byte records");
  auto enr = [&](size_t k) { return octets.substr(k * kEnregistrement, kEnregistrement); };
  Dictionnaire d;
  d.estampille = EntierColonnes(enr(0), 25, 8);
  const std::string e1 = enr(1);
  // Block count in columns 12-15; the extent follows as four 6-character fields at columns 16, 22,
  // 28 and 34.
  const int blocs = EntierColonnes(e1, 12, 4);
  for (int i = 0; i < 4; ++i) d.emprise[i] = EntierColonnes(e1, 16 + 6 * i, 6);
  size_t r = 2;
  for (int b = 0; b < blocs; ++b) {
    const std::string e = enr(r);
    Relation rel;
    rel.nom = SansBlancsFin(e.substr(0, 16));
    // The relation type is the single digit in column 16, turned into its value by subtracting
    // '0'.
    rel.type = e[16] - '0';
    const int n = EntierColonnes(e, 17, 4);
    // A type-5 (mosaic) relation holds one path of up to 55 characters from column 25 instead of
    // three 8-character file names.
    if (rel.type == 5) {
      rel.fichiers.push_back(SansBlancsFin(e.substr(25, 55)));
    } else {
      for (int f = 0; f < 3; ++f) {
        const std::string nom = SansBlancsFin(e.substr(25 + 8 * f, 8));
        // An empty name is kept as "aucun", so every other relation always has exactly three
        // entries: 0 index, 1 records, 2 geometry.
        rel.fichiers.push_back(nom.empty() ? "aucun" : nom);
      }
    }
    // Attribute records follow their header: name in 0-15, type digit at 16, value count in 17-24,
    // first value slot in 25-32.
    for (int m = 1; m <= n; ++m) {
      const std::string a = octets.substr((r + m) * kEnregistrement, kEnregistrement);
      rel.attributs.push_back({SansBlancsFin(a.substr(0, 16)), a[16] - '0', EntierColonnes(a, 17, 8),
                               EntierColonnes(a, 25, 8)});
    }
    d.relations.push_back(rel);
    // Skips the header and its attributes. For example, a header at record 2 with two attributes
    // puts the next block at record 5.
    r += n + 1;
  }
  // Every record must belong to a block; leftover records after the announced blocks throw.
  if (r * kEnregistrement != octets.size()) throw std::runtime_error("base: records after the last block");
  return d;
}

std::string TexteValeur(const std::string& valeurs, const Attribut& a, int n) {
  // premiereValeur is the 1-based slot of value 1 and n is a 1-based value number, so the byte
  // offset is (premiereValeur + n - 2) * 16. For example, premiereValeur 5 with n 1 reads bytes
  // 64-79, the fifth slot.
  return SansBlancsFin(valeurs.substr(static_cast<size_t>(a.premiereValeur + n - 2) * kValeur, kValeur));
}

// ---------------------------------------------------------------------------
// Relation files

struct LigneIndex {
  std::string nom;
  // Box as xmin, ymin, xmax, ymax, the order Contient reads.
  float boite[4];
  // objets records of this line start at the 1-based record premier; arcs is the length of the arc
  // chain starting at head block premierArc.
  int objets, premier, arcs, premierArc;
};

std::vector<LigneIndex> LireIndex(const std::string& octets, bool points) {
  if (octets.size() % kLigneIndex != 0) throw std::runtime_error("index: not 82-byte lines");
  std::vector<LigneIndex> lignes;
  for (size_t p = 0; p < octets.size(); p += kLigneIndex) {
    const std::string l = octets.substr(p, kLigneIndex);
    if (l.back() != '\n') throw std::runtime_error("index: line without its line feed");
    LigneIndex li{};
    // The name comes from columns 5-16; the first five bytes are not read.
    li.nom = SansBlancsFin(l.substr(5, 12));
    // Both formats skip 17 bytes and read four 8-wide floats and 8-wide integers (%i also takes 0x
    // and leading-0 octal forms). The point form skips the last two integers, leaving arcs and
    // premierArc at the zero set by li{}. Suppressed fields are not counted, hence 6 or 8.
    const int lus = points ? std::sscanf(l.c_str(), "%*17c%8f%8f%8f%8f%8i%8i%*8i%*8i%*c", &li.boite[0], &li.boite[1],
                                         &li.boite[2], &li.boite[3], &li.objets, &li.premier)
                           : std::sscanf(l.c_str(), "%*17c%8f%8f%8f%8f%8i%8i%8i%8i%*c", &li.boite[0], &li.boite[1],
                                         &li.boite[2], &li.boite[3], &li.objets, &li.premier, &li.arcs,
                                         &li.premierArc);
    if (lus != (points ? 6 : 8)) throw std::runtime_error("index: line unreadable: " + l);
    lignes.push_back(li);
  }
  return lignes;
}

struct Arc {
  // gauche and droite are the zones on the left and right when the vertices are walked in order;
  // suivant is the next head block in the chain, 0 at its end.
  int gauche, droite, suivant;
  float boite[4];
  std::vector<float> xy;
};

Arc LireArc(const std::string& geo, int bloc) {
  // The head block of block number bloc starts at (bloc-1)*48 and holds ints left 0, right 4,
  // count 8, next 12, then the box as floats at 16-31. The vertices start at the following block,
  // bloc*48. For example, block 3 has its head at byte 96 and its coordinates from 144.
  const size_t p = static_cast<size_t>(bloc - 1) * kBlocGeometrie;
  Arc a{Lu<int>(geo, p), Lu<int>(geo, p + 4), Lu<int>(geo, p + 12), {}, {}};
  const int n = Lu<int>(geo, p + 8);
  // Bounds the count before reading 2n floats; Lu still throws if the file ends first.
  if (n < 2 || n > 5000) throw std::runtime_error("arc with a bad vertex count");
  for (int i = 0; i < 4; ++i) a.boite[i] = Lu<float>(geo, p + 16 + 4 * i);
  for (int i = 0; i < 2 * n; ++i) a.xy.push_back(Lu<float>(geo, static_cast<size_t>(bloc) * kBlocGeometrie + 4 * i));
  return a;
}

// A closed box test, so points on an edge count as inside.
bool Contient(const float b[4], float x, float y) { return b[0] <= x && x <= b[2] && b[1] <= y && y <= b[3]; }

// ---------------------------------------------------------------------------
// Measures: WGS 84 area of a zone as the sum of its arcs' shares, walked with
// the zone on their left (the trapezoids of the cylindrical equal-area
// projection, as GDAL measures a polygon projected to it).

struct Ellipsoide {
  // a is the semi-major axis in metres, e2 the squared eccentricity and e its square root; Q needs
  // both forms.
  double a, e2, e;
  // The q function of the cylindrical equal-area projection on this ellipsoid. A band Δλ radians
  // wide from the equator to latitude φ has area a²·Δλ·Q(φ)/2, and Q(0) is 0.
  double Q(double latitudeDegres) const {
    const double s = std::sin(latitudeDegres * kPi / 180.0);
    return (1.0 - e2) * (s / (1.0 - e2 * s * s) - 1.0 / (2.0 * e) * std::log((1.0 - e * s) / (1.0 + e * s)));
  }
};

// ---------------------------------------------------------------------------
// Representation files: each block read line by line as the format has it;
// any line out of place throws.

class LecteurDft {
 public:
  // Splits on '\n' only, keeping empty lines as empty strings; any '\r' stays part of its line.
  explicit LecteurDft(const std::string& octets) {
    std::string l;
    for (char c : octets) {
      if (c == '\n') {
        lignes_.push_back(l);
        l.clear();
      } else {
        l += c;
      }
    }
    // The file must end with a line feed; text after the last one throws.
    if (!l.empty()) throw std::runtime_error("last line without its line feed");
  }
  bool Fini() const { return i_ == lignes_.size(); }
  std::string Texte() {
    const std::string& l = Suivante();
    // Text lines longer than 98 characters are rejected.
    if (l.size() > 98) throw std::runtime_error("text line too long");
    return l;
  }
  // A numeric line: its kinds, 'd' integer, 'x' hexadecimal colour, 'f' real.
  std::vector<double> Nombres(const char* sortes) {
    // Each character of sortes is one field; the fields must be separated by exactly one space and
    // fill the whole line.
    const std::string l = Suivante();
    std::vector<double> v;
    const char* p = l.c_str();
    for (const char* s = sortes; *s; ++s) {
      if (s != sortes) {
        if (*p != ' ') throw std::runtime_error("bad separator in \"" + l + "\"");
        ++p;
      }
      char* fin = nullptr;
      if (*s == 'd')
        v.push_back(static_cast<double>(std::strtol(p, &fin, 10)));
      else if (*s == 'x')
        v.push_back(static_cast<double>(std::strtoul(p, &fin, 16)));
      else
        v.push_back(std::strtod(p, &fin));
      // strtol and strtod would skip leading blanks themselves, so the isspace test rejects a
      // doubled or leading blank; fin == p means nothing was parsed. For example, "ff" on "1.5  2"
      // throws here.
      if (fin == p || std::isspace(static_cast<unsigned char>(*p))) throw std::runtime_error("not a number: \"" + l + "\"");
      p = fin;
    }
    // Anything after the last field, including a trailing space, throws; for example, "d" on "7
    // 8".
    if (*p) throw std::runtime_error("line \"" + l + "\" longer than " + sortes);
    return v;
  }
  // A line holding exactly one integer; "3.5" throws, because strtol stops at the '.' and the rest
  // remains.
  int Entier() { return static_cast<int>(Nombres("d")[0]); }
  // n lines of one integer each, read only to check their form and move past them.
  void Reserves(int n) {
    for (int k = 0; k < n; ++k) Entier();
  }
  // A font: one line of 13 integers, then one text line.
  void Police() {
    Nombres("ddddddddddddd");
    Texte();
  }
  // Each of the n entries is two text lines, then one numeric line of the given kinds; n must lie
  // in 0-100.
  void Legende(int n, const char* sortes) {
    if (n < 0 || n > 100) throw std::runtime_error("legend count out of range");
    for (int k = 0; k < n; ++k) {
      Texte();
      Texte();
      Nombres(sortes);
    }
  }
  // m lines of one hexadecimal colour each, with m in 0-256.
  void Couleurs(int m) {
    if (m < 0 || m > 256) throw std::runtime_error("colour count out of range");
    for (int k = 0; k < m; ++k) Nombres("x");
  }

 private:
  // Returns a reference into lignes_, which stays valid because the vector is never changed after
  // construction.
  const std::string& Suivante() {
    if (i_ >= lignes_.size()) throw std::runtime_error("file ends early");
    return lignes_[i_++];
  }
  std::vector<std::string> lignes_;
  size_t i_ = 0;
};

// What a ".dft" says, block by block (-1: block absent).
struct Dft {
  // Arrays are indexed by block: 0 pixels, 1 zones, 2 lines, 3 symbols. relation and attributs
  // hold the text lines read for that block in order; entrees holds its legend count.
  std::string relation[4];
  int mode[4] = {-1, -1, -1, -1};
  std::vector<std::string> attributs[4];
  int entrees[4] = {};
};

// The four blocks come in fixed order, each behind a flag line that is always read; only the value
// 1 opens the block. After the symbol block, the file must be fully consumed.
Dft LireDft(const std::string& octets) {
  LecteurDft l(octets);
  Dft d;
  // The pixel block gives the relation, one attribute, the mode and the legend count, in that
  // order.
  if (l.Entier() == 1) {  // pixels
    d.relation[0] = l.Texte();
    d.attributs[0].push_back(l.Texte());
    d.mode[0] = l.Entier();
    d.entrees[0] = l.Entier();
    l.Legende(d.entrees[0], "xd");
    l.Nombres("ff");
    l.Nombres("dd");
    l.Couleurs(l.Entier());
    l.Nombres("ddf");
    // A positive count adds one numeric line and two text lines.
    if (l.Entier() > 0) {
      l.Nombres("ddf");
      l.Texte();
      l.Texte();
    }
    // Nine reserved integer lines close the pixel block.
    l.Reserves(9);
  }
  if (l.Entier() == 1) {  // zones
    d.relation[1] = l.Texte();
    d.mode[1] = l.Entier();
    // Mode 1 carries an attribute with a legend, colours and an optional triple; mode 2 only an
    // integer and one colour line; any other mode adds nothing here.
    if (d.mode[1] == 1) {
      l.Entier();
      d.attributs[1].push_back(l.Texte());
      d.entrees[1] = l.Entier();
      l.Legende(d.entrees[1], "xd");
      l.Nombres("ff");
      l.Nombres("ddd");
      l.Couleurs(l.Entier());
      l.Nombres("ff");
      l.Nombres("xddddd");
      if (l.Entier() > 0) {
        l.Nombres("ddf");
        l.Texte();
        l.Texte();
      }
    } else if (d.mode[1] == 2) {
      l.Entier();
      l.Nombres("xd");
    }
    // A nonzero flag adds five numeric lines and a second attribute text, which may be an empty
    // line, as Pays.dft expects "".
    if (l.Entier() != 0) {
      l.Nombres("xdf");
      d.attributs[1].push_back(l.Texte());
      l.Nombres("ddd");
      for (int k = 0; k < 3; ++k) l.Nombres("xdf");
    }
    l.Reserves(8);
  }
  if (l.Entier() == 1) {  // lines
    d.relation[2] = l.Texte();
    d.mode[2] = l.Entier();
    if (d.mode[2] == 1) {
      l.Nombres("xdf");
    } else if (d.mode[2] == 2) {
      d.attributs[2].push_back(l.Texte());
      // Six numeric lines with these kinds in this fixed order.
      for (const char* s : {"dd", "ff", "ff", "xx", "dd", "xx"}) l.Nombres(s);
      l.Police();
      l.Police();
      l.Nombres("dd");
    } else if (d.mode[2] == 3) {
      l.Nombres("xdf");
      d.attributs[2].push_back(l.Texte());
      l.Nombres("ff");
      l.Nombres("dff");
      d.attributs[2].push_back(l.Texte());
      d.entrees[2] = l.Entier();
      // Mode 3 reads two attribute texts, and its legend entries have colour, integer and real
      // fields.
      l.Legende(d.entrees[2], "xdf");
    }
    l.Reserves(9);
  }
  if (l.Entier() == 1) {  // symbols
    d.relation[3] = l.Texte();
    d.mode[3] = l.Entier();
    // Mode 0 skips straight to the value-label flag.
    if (d.mode[3] != 0) {
      l.Reserves(3);
      l.Nombres("xx");
      l.Nombres("dff");
      d.attributs[3].push_back(l.Texte());
      l.Nombres("fff");
      l.Nombres("ddfff");
      d.attributs[3].push_back(l.Texte());
      d.entrees[3] = l.Entier();
      l.Legende(d.entrees[3], "xxddff");
    }
    if (l.Entier() != 0) {  // value labels
      d.attributs[3].push_back(l.Texte());
      l.Nombres("dd");
      l.Nombres("ddd");
      l.Nombres("xd");
      l.Police();
      // A flag of 1 is followed by one more text line.
      if (l.Entier() == 1) l.Texte();
    }
    if (l.Entier() != 0) {  // diagrams
      const int k = l.Entier();
      // Bounds the diagram count before reading its text and colour pairs.
      if (k < 0 || k > 300) throw std::runtime_error("diagram count out of range");
      for (int i = 0; i < k; ++i) {
        l.Texte();
        l.Nombres("x");
      }
      l.Nombres("x");
      if (l.Entier() == 2) l.Texte();
      l.Nombres("ffdd");
    }
    if (l.Entier() == 1) {  // numeric palette
      l.Nombres("ff");
      // The palette always has 256 colour lines, then c entries of two texts and a colour.
      l.Couleurs(256);
      const int c = l.Entier();
      for (int i = 0; i < c; ++i) {
        l.Texte();
        l.Texte();
        l.Nombres("x");
      }
    }
    l.Reserves(6);
  }
  if (!l.Fini()) throw std::runtime_error("lines after the last block");
  return d;
}

// ---------------------------------------------------------------------------
// The decoded database, read once for every test of this file.

struct Zone {
  // numero is the zone number, x and y its point, boite its box. valeurs holds one raw float per
  // attribute in dictionary order, where text attributes hold value numbers. bloc is the 0-based
  // index line of the zone.
  int numero;
  float x, y, boite[4];
  std::vector<float> valeurs;
  int bloc;
};

struct Demo {
  Dictionnaire dico;
  std::string valeurs;
  std::vector<Zone> zones;
  std::vector<LigneIndex> indexZones;
  std::string geoZones;
  std::vector<std::pair<int, Arc>> arcsZones;  // head block, arc
  // Zone number to the 0-based index line that lists its record.
  std::map<int, int> blocDeZone;
  // Centres records in file order; valeursPoints holds their attribute floats at the same
  // positions.
  std::vector<std::pair<float, float>> points;
  std::vector<std::vector<float>> valeursPoints;

  std::string NomZone(const Zone& z) const {
    // The +0.1f makes truncation give the intended value number even if the float sits just below
    // it, for example 2.9999998 gives 2 without it and 3 with it.
    const Relation& r = dico.Rel("Pays");
    const Attribut& a = r.attributs[r.Attr("Nom")];
    return TexteValeur(valeurs, a, static_cast<int>(z.valeurs[r.Attr("Nom")] + 0.1f));
  }
  // Geographic degrees of a document position.
  void Geo(float x, float y, double& lon, double& lat) const {
    // Positions are arc-minutes. For example, x = 10800 with emprise[0] = -10800 gives longitude
    // 0, and anything beyond 180 is wrapped, so 190 becomes -170.
    lon = (dico.emprise[0] + static_cast<double>(x)) / 60.0;
    if (lon > 180.0) lon -= 360.0;
    // emprise[1] - y is the colatitude in arc-minutes, and 5400 minus it is the latitude. With
    // emprise[1] = 9000, y = 3600 is the equator.
    lat = (5400.0 - (dico.emprise[1] - static_cast<double>(y))) / 60.0;
  }
};

const Demo& LaDemo() {
  // Built on the first call and never deleted; later calls return the same object for every test.
  static Demo* demo = nullptr;
  if (demo) return *demo;
  demo = new Demo;
  Demo& d = *demo;
  d.dico = LireDictionnaire(test::LireOctets(Dossier() + "/base"));
  d.valeurs = test::LireOctets(Dossier() + "/valeurs");
  const Relation& pays = d.dico.Rel("Pays");
  const int v = static_cast<int>(pays.attributs.size());
  // Pays files: [0] index, [1] records, [2] geometry.
  d.indexZones = LireIndex(test::LireOctets(Dossier() + "/" + pays.fichiers[0]), false);
  const std::string enr = test::LireOctets(Dossier() + "/" + pays.fichiers[1]);
  d.geoZones = test::LireOctets(Dossier() + "/" + pays.fichiers[2]);
  // Record size is the type's head plus 4 bytes per attribute; for Pays with two attributes, 36.
  const size_t taille = pays.TailleEnregistrement() + 4 * v;
  for (size_t b = 0; b < d.indexZones.size(); ++b) {
    const LigneIndex& li = d.indexZones[b];
    for (int k = 0; k < li.objets; ++k) {
      // premier is 1-based, hence the -1.
      const size_t p = (li.premier - 1 + k) * taille;
      // Number at 0, point at 4 and 8, box at 12-27, values from 28; bloc is the position of the
      // index line.
      Zone z{Lu<int>(enr, p), Lu<float>(enr, p + 4), Lu<float>(enr, p + 8), {}, {}, static_cast<int>(b)};
      for (int i = 0; i < 4; ++i) z.boite[i] = Lu<float>(enr, p + 12 + 4 * i);
      for (int m = 0; m < v; ++m) z.valeurs.push_back(Lu<float>(enr, p + 28 + 4 * m));
      d.blocDeZone[z.numero] = static_cast<int>(b);
      d.zones.push_back(z);
    }
    // Follows the chain from premierArc exactly arcs times, appending in chain order across index
    // lines. IndexEnregistrementsEtBlocsCoherents relies on this order with its running k.
    int bloc = li.premierArc;
    for (int k = 0; k < li.arcs; ++k) {
      Arc a = LireArc(d.geoZones, bloc);
      d.arcsZones.emplace_back(bloc, a);
      bloc = a.suivant;
    }
    // A chain must end on suivant 0 exactly at its count; a longer chain throws.
    if (bloc != 0) throw std::runtime_error("a block's arc chain goes on past its arc count");
  }
  // Checks coverage only by total size: the index's record counts must add up to the file length.
  if (d.zones.size() * taille != enr.size()) throw std::runtime_error("zone records not covered by the index");

  const Relation& centres = d.dico.Rel("Centres");
  const std::string pts = test::LireOctets(Dossier() + "/" + centres.fichiers[1]);
  // Centres records are 8 head bytes plus 4 per attribute. Every whole record in the file is read
  // without consulting its index, and a partial tail is ignored.
  const size_t tp = centres.TailleEnregistrement() + 4 * centres.attributs.size();
  for (size_t p = 0; p + tp <= pts.size(); p += tp) {
    d.points.emplace_back(Lu<float>(pts, p), Lu<float>(pts, p + 4));
    std::vector<float> vals;
    for (size_t m = 0; m < centres.attributs.size(); ++m) vals.push_back(Lu<float>(pts, p + 8 + 4 * m));
    d.valeursPoints.push_back(vals);
  }
  return d;
}

// The ogrinfo listing of a command: per feature, field name -> text.
std::vector<std::map<std::string, std::string>> Entites(const std::string& sortie) {
  // Lines before the first "OGRFeature(", lines not starting with two spaces, and lines lacking "
  // (" or ") = " are skipped.
  std::vector<std::map<std::string, std::string>> entites;
  std::istringstream flux(sortie);
  std::string ligne;
  while (std::getline(flux, ligne)) {
    if (ligne.rfind("OGRFeature(", 0) == 0) {
      entites.emplace_back();
      continue;
    }
    const size_t p = ligne.find(") = ");
    const size_t q = ligne.find(" (");
    if (entites.empty() || p == std::string::npos || q == std::string::npos || ligne.rfind("  ", 0) != 0) continue;
    // The key runs from column 2 to the first " (", and the value follows the first ") = ". For
    // example, "  name (String) = Chad" gives name -> Chad.
    entites.back()[ligne.substr(2, q - 2)] = ligne.substr(p + 4);
  }
  return entites;
}

// Both tools are needed: the area runs pipe ogr2ogr into ogrinfo.
bool GdalPresent() { return test::OutilPresent("ogrinfo") && test::OutilPresent("ogr2ogr"); }

// A source name as the values file holds it: CP1252, cut to 16 bytes, without
// trailing blanks.
std::string Court(const std::string& utf8) { return SansBlancsFin(plateforme::Utf8VersCp1252(utf8).substr(0, kValeur)); }

TEST(DemoInterop, DictionnaireValeursAccesEtFichiersDecodes) {
  const Demo& d = LaDemo();
  const Dictionnaire& dico = d.dico;
  // Extent 180 W - 180 E, 60 S - 84 N.
  EXPECT_EQ(dico.emprise[0], -10800);
  EXPECT_EQ(dico.emprise[1], 9000);
  EXPECT_EQ(dico.emprise[2], 10800);
  EXPECT_EQ(dico.emprise[3], 360);
  // The stamp is only required to be nonzero.
  EXPECT_NE(dico.estampille, 0);
  struct Attendu {
    const char* nom;
    int type;
    std::vector<std::pair<const char*, int>> attributs;
  };
  // Expected relations in dictionary order, with their type digits and the type digits of their
  // attributes.
  const std::vector<Attendu> attendus = {{"Pays", 4, {{"Nom", 1}, {"Surface", 2}}},
                                         {"Limites", 2, {{"Nature", 1}, {"Longueur", 2}}},
                                         {"Centres", 3, {{"Nom", 1}, {"Surface", 2}, {"Perimetre", 2}, {"Latitude", 3}}},
                                         {"Mosaique", 5, {{"Pays", 1}, {"Classe", 6}}}};
  ASSERT_EQ(dico.relations.size(), attendus.size());
  // Number of 16-byte slots in the values file.
  const size_t nombreValeurs = d.valeurs.size() / kValeur;
  EXPECT_EQ(d.valeurs.size() % kValeur, 0u);
  for (size_t i = 0; i < attendus.size(); ++i) {
    const Relation& r = dico.relations[i];
    EXPECT_EQ(r.nom, attendus[i].nom);
    EXPECT_EQ(r.type, attendus[i].type);
    ASSERT_EQ(r.attributs.size(), attendus[i].attributs.size()) << r.nom;
    for (size_t m = 0; m < r.attributs.size(); ++m) {
      const Attribut& a = r.attributs[m];
      EXPECT_EQ(a.nom, attendus[i].attributs[m].first);
      EXPECT_EQ(a.type, attendus[i].attributs[m].second);
      // Text attributes (type 1) must point inside the values file and have distinct texts, since
      // names are matched back by text.
      if (a.type == 1) {
        EXPECT_GE(a.premiereValeur, 1) << a.nom;
        EXPECT_LE(static_cast<size_t>(a.premiereValeur + a.nombreValeurs - 1), nombreValeurs) << a.nom;
        std::set<std::string> textes;
        for (int n = 1; n <= a.nombreValeurs; ++n) textes.insert(TexteValeur(d.valeurs, a, n));
        EXPECT_EQ(textes.size(), static_cast<size_t>(a.nombreValeurs)) << r.nom << "." << a.nom << ": unique texts";
      }
    }
    // For the points relation (type 3), only the index and records files are required to be
    // non-empty; the mosaic relation holds a directory instead.
    if (r.type != 5) {
      for (int f = 0; f < (r.type == 3 ? 2 : 3); ++f)
        EXPECT_FALSE(test::LireOctets(Dossier() + "/" + r.fichiers[f]).empty()) << r.fichiers[f];
    }
  }
  EXPECT_EQ(dico.Rel("Mosaique").fichiers[0], "base/demo");
  const Attribut& nature = dico.Rel("Limites").attributs[0];
  EXPECT_EQ(TexteValeur(d.valeurs, nature, 1), "Fronti\xe8re");
  EXPECT_EQ(TexteValeur(d.valeurs, nature, 2), "C\xf4te");

  // Datum and projection files.
  std::FILE* f = std::fopen((Dossier() + "/demo_Datum.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  double nombre = 0.0;
  // Seven numbers, each followed by one separator byte consumed by %*c; the rest of the line is
  // the datum name.
  for (int k = 0; k < 7; ++k) EXPECT_EQ(std::fscanf(f, "%lf%*c", &nombre), 1);
  char nom[101] = {};
  ASSERT_NE(std::fgets(nom, 101, f), nullptr);
  std::fclose(f);
  EXPECT_STREQ(nom, "WGS 1984\n");
  f = std::fopen((Dossier() + "/demo_Projection.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<double> vecteur(20);
  // Exactly 20 numbers, and the file must end right after the last separator.
  for (double& x : vecteur) EXPECT_EQ(std::fscanf(f, "%lf%*c", &x), 1);
  EXPECT_EQ(std::fgetc(f), EOF);
  std::fclose(f);
  EXPECT_EQ(vecteur[0], 5.0);  // Mercator
  // [1] is the WGS 84 semi-major axis in metres and [2] its squared eccentricity.
  EXPECT_EQ(vecteur[1], 6378137.0);
  EXPECT_NEAR(vecteur[2], 0.00669437999014, 1e-14);

  // Access file, version 9: views "tous" and "pays" listed, "adm" not.
  const std::string acc = test::LireOctets(Dossier() + "/fpacc");
  // A 44-byte header: a 32-byte name, a 6-character view count and a 6-character version.
  ASSERT_GE(acc.size(), 44u);
  EXPECT_EQ(SansBlancsFin(acc.substr(0, 32)), "demo");
  const int vues = EntierColonnes(acc, 32, 6);
  EXPECT_EQ(EntierColonnes(acc, 38, 6), 9);
  size_t p = 44;
  std::vector<std::tuple<std::string, int, int>> lues;  // name, flag, groups
  for (int v = 0; v < vues; ++v) {
    // View head: a 4-byte name, then relation count, group count and flag in 4-character fields;
    // the head is 28 bytes plus 32 per group.
    const std::string nomVue = SansBlancsFin(acc.substr(p, 4));
    const int relations = EntierColonnes(acc, p + 4, 4), groupes = EntierColonnes(acc, p + 8, 4);
    const int drapeau = EntierColonnes(acc, p + 12, 4);
    p += 28 + 32 * groupes;
    // A code string with one 'b' per relation and one 'g' and one 'f' per group.
    const std::string codes = acc.substr(p, relations + 2 * groupes);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 'b'), relations) << nomVue;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 'g'), groupes) << nomVue;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 'f'), groupes) << nomVue;
    p += codes.size();
    lues.emplace_back(nomVue, drapeau, groupes);
    for (int r = 0; r < relations; ++r) {
      // Each relation entry gives a 1-based dictionary block, an attribute count and a group
      // count. Its head and group data are skipped, then come 4-character 1-based attribute
      // numbers.
      const int bloc = EntierColonnes(acc, p, 4), attributs = EntierColonnes(acc, p + 4, 4);
      const int groupesA = EntierColonnes(acc, p + 8, 4);
      ASSERT_GE(bloc, 1);
      ASSERT_LE(bloc, static_cast<int>(dico.relations.size()));
      p += 28 + 32 * groupesA + attributs + 2 * groupesA;
      for (int a = 0; a < attributs; ++a, p += 4) {
        const int m = EntierColonnes(acc, p, 4);
        EXPECT_GE(m, 1);
        EXPECT_LE(m, static_cast<int>(dico.relations[bloc - 1].attributs.size()));
      }
    }
  }
  // The walk must land exactly on the end of the file, so no bytes are left unaccounted for.
  EXPECT_EQ(p, acc.size());
  const std::vector<std::tuple<std::string, int, int>> vuesAttendues = {{"tous", 0, 0}, {"pays", 0, 1}, {"adm", 1, 0}};
  EXPECT_EQ(lues, vuesAttendues);

  // Configuration of the GIS root: the database and both users.
  const std::string utilisateurs = test::LireOctets(Racine() + "/admin/fpuser");
  // The whole users file must match byte for byte.
  EXPECT_EQ(utilisateurs, "2\nDemo user\nusers/demo\n0\n0\n0\n0\nInvit\xe9\nusers/invite\n0\n0\n0\n0\n");
  EXPECT_NE(test::LireOctets(Racine() + "/admin/fpconf").find("\n1\nDemo\nbase/demo\n"), std::string::npos);
}

TEST(DemoInterop, IndexEnregistrementsEtBlocsCoherents) {
  const Demo& d = LaDemo();
  // Zones numbered from 20 without gap, each in the block of its index line.
  for (size_t i = 0; i < d.zones.size(); ++i) EXPECT_EQ(d.zones[i].numero, kZonePremiere + static_cast<int>(i));
  // Every index line carries a name.
  for (const LigneIndex& li : d.indexZones) EXPECT_FALSE(li.nom.empty());
  for (const Zone& z : d.zones) {
    // z.bloc is the index line that listed the zone, so its box must hold the zone's box.
    const float* b = d.indexZones[z.bloc].boite;
    EXPECT_TRUE(Contient(b, z.boite[0], z.boite[1]) && Contient(b, z.boite[2], z.boite[3])) << z.numero;
    EXPECT_TRUE(Contient(z.boite, z.x, z.y)) << z.numero;
  }
  // No arc joins two blocks; every arc lies in its block's box; a zone's box
  // holds its arcs.
  size_t k = 0;
  for (size_t b = 0; b < d.indexZones.size(); ++b) {
    for (int n = 0; n < d.indexZones[b].arcs; ++n, ++k) {
      const Arc& a = d.arcsZones[k].second;
      for (int z : {a.gauche, a.droite}) {
        // Side codes below 20, such as the outside, are not zones.
        if (z < kZonePremiere) continue;
        ASSERT_TRUE(d.blocDeZone.count(z)) << z;
        EXPECT_EQ(d.blocDeZone.at(z), static_cast<int>(b)) << "arc at block " << d.arcsZones[k].first;
        // zones[z - 20] is the zone numbered z, because the numbering was just checked to be
        // contiguous from 20.
        const Zone& zone = d.zones[z - kZonePremiere];
        EXPECT_TRUE(Contient(zone.boite, a.boite[0], a.boite[1]) && Contient(zone.boite, a.boite[2], a.boite[3]));
      }
      EXPECT_TRUE(Contient(d.indexZones[b].boite, a.boite[0], a.boite[1]) &&
                  Contient(d.indexZones[b].boite, a.boite[2], a.boite[3]));
      for (size_t i = 0; i < a.xy.size(); i += 2) ASSERT_TRUE(Contient(a.boite, a.xy[i], a.xy[i + 1]));
    }
  }

  // Lines: one per arc of Pays, the same arcs; Nature border exactly where
  // two zones meet.
  const Relation& lim = d.dico.Rel("Limites");
  const std::vector<LigneIndex> index = LireIndex(test::LireOctets(Dossier() + "/" + lim.fichiers[0]), false);
  const std::string enr = test::LireOctets(Dossier() + "/" + lim.fichiers[1]);
  const std::string geo = test::LireOctets(Dossier() + "/" + lim.fichiers[2]);
  // Limites uses the identical geometry file, so its block numbers address the same arcs as Pays.
  EXPECT_EQ(geo, d.geoZones);
  const size_t taille = lim.TailleEnregistrement() + 4 * lim.attributs.size();
  ASSERT_EQ(enr.size() % taille, 0u);
  // One line record per arc.
  EXPECT_EQ(enr.size() / taille, d.arcsZones.size());
  int objets = 0;
  for (const LigneIndex& li : index) {
    // Line records are contiguous across index lines.
    EXPECT_EQ(li.premier, objets + 1);
    objets += li.objets;
    for (int o = 0; o < li.objets; ++o) {
      const size_t p = (li.premier - 1 + o) * taille;
      // Line record: head block at +4, a point at +8 and +12, the Nature value number at +16 and
      // Longueur at +20.
      const Arc a = LireArc(geo, Lu<int>(enr, p + 4));
      const float x = Lu<float>(enr, p + 8), y = Lu<float>(enr, p + 12);
      EXPECT_TRUE(Contient(a.boite, x, y));
      EXPECT_TRUE(Contient(li.boite, a.boite[0], a.boite[1]) && Contient(li.boite, a.boite[2], a.boite[3]));
      const int nature = static_cast<int>(Lu<float>(enr, p + 16) + 0.1f);
      // Nature must be value 1 where the right side is a zone and value 2 where it is the outside.
      EXPECT_EQ(nature, a.droite >= kZonePremiere ? 1 : 2);
      EXPECT_GT(Lu<float>(enr, p + 20), 0.0f);
    }
  }
  EXPECT_EQ(static_cast<size_t>(objets), d.arcsZones.size());

  // Points: one per zone, in zone order, each inside its block's box.
  const std::vector<LigneIndex> indexPoints =
      LireIndex(test::LireOctets(Dossier() + "/" + d.dico.Rel("Centres").fichiers[0]), true);
  // One point per zone.
  ASSERT_EQ(d.points.size(), d.zones.size());
  for (const LigneIndex& li : indexPoints)
    for (int o = 0; o < li.objets; ++o) {
      const auto& pt = d.points[li.premier - 1 + o];
      EXPECT_TRUE(Contient(li.boite, pt.first, pt.second));
    }
  for (size_t i = 0; i < d.zones.size(); ++i) {
    // Only the x coordinate is compared with the zone's point.
    EXPECT_EQ(d.points[i].first, d.zones[i].x);
    // A point carries its country's name and surface, then the country's
    // perimeter and its own latitude.
    ASSERT_EQ(d.valeursPoints[i].size(), d.zones[i].valeurs.size() + 2);
    EXPECT_TRUE(std::equal(d.zones[i].valeurs.begin(), d.zones[i].valeurs.end(), d.valeursPoints[i].begin()));
    // Index 2 is Perimetre and index 3 is Latitude, by their dictionary order.
    EXPECT_GT(d.valeursPoints[i][2], 0.0f);
    EXPECT_GE(d.valeursPoints[i][3], -60.0f);
    EXPECT_LE(d.valeursPoints[i][3], 84.0f);
  }
}


// GDAL on the source, its three commands run side by side: the countries
// that meet the extent with their longitude range (ogrinfo), and the areas of
// all countries projected to the cylindrical equal-area projection on WGS 84
// centred on the meridians 0 and 180 (ogr2ogr, then ogrinfo).
struct Gdal {
  // pays holds the features of the first command (name, x0, x1). aires[0] and aires[1] hold areas
  // in km² by source name for the runs centred on 0 and on 180.
  std::vector<std::map<std::string, std::string>> pays;
  std::map<std::string, double> aires[2];
};

Gdal InterrogerGdal() {
  // Single quotes keep the shell from splitting the path.
  const std::string source = "'" + test::Source(kSource) + "'";
  const std::string commandes[3] = {
      "ogrinfo -ro -q -geom=NO -spat -180 -60 180 84 -dialect SQLite -sql 'SELECT name, ST_MinX(geometry) AS x0, "
      "ST_MaxX(geometry) AS x1, geometry FROM countries' " + source,
      "ogr2ogr -f GeoJSON /vsistdout/ -s_srs EPSG:4326 -t_srs '+proj=cea +datum=WGS84 +lon_0=0' " + source +
          " countries | ogrinfo -ro -q -geom=NO -sql 'SELECT name, OGR_GEOM_AREA FROM countries' /vsistdin/",
      "ogr2ogr -f GeoJSON /vsistdout/ -s_srs EPSG:4326 -t_srs '+proj=cea +datum=WGS84 +lon_0=180' " + source +
          " countries | ogrinfo -ro -q -geom=NO -sql 'SELECT name, OGR_GEOM_AREA FROM countries' /vsistdin/"};
  const std::string dossier = test::Temporaire();
  std::string ensemble;
  // Each command runs in a background subshell that writes its output to i.txt and its exit status
  // to i.code; the closing wait holds until all three have finished.
  for (int i = 0; i < 3; ++i)
    ensemble += "(" + commandes[i] + " > '" + dossier + "/" + std::to_string(i) + ".txt'; echo $? > '" + dossier + "/" +
                std::to_string(i) + ".code') & ";
  test::Executer(ensemble + "wait");
  std::string sorties[3];
  for (int i = 0; i < 3; ++i) {
    // Each status file must read "0\n".
    EXPECT_EQ(test::LireOctets(dossier + "/" + std::to_string(i) + ".code"), "0\n") << commandes[i];
    sorties[i] = test::LireOctets(dossier + "/" + std::to_string(i) + ".txt");
  }
  Gdal g;
  g.pays = Entites(sorties[0]);
  for (int k = 0; k < 2; ++k)
    for (auto& e : Entites(sorties[k + 1])) g.aires[k][e["name"]] = std::atof(e["OGR_GEOM_AREA"].c_str()) / 1e6;
  return g;
}

TEST(DemoInterop, PaysTopologieEtSurfacesCommeLaSourceEtGdal) {
  if (!GdalPresent()) GTEST_SKIP() << "gdal-bin missing";
  const Demo& d = LaDemo();
  // The source's countries that meet the extent, as ogrinfo lists them.
  const Gdal gdalSource = InterrogerGdal();
  const auto& source = gdalSource.pays;
  // The source countries meeting the extent must match the zones one for one.
  ASSERT_EQ(source.size(), d.zones.size());
  std::map<std::string, std::string> nomSource;  // cut CP1252 name -> ogrinfo's name
  std::set<std::string> autourDe180;
  for (const auto& e : source) {
    const std::string nom = e.at("name");
    // Cut names must stay distinct, or the map back to source names would merge two countries.
    EXPECT_TRUE(nomSource.emplace(Court(nom), nom).second) << nom;
    // A country whose extent reaches beyond both -179 and 179 degrees is measured from the run
    // centred on 180.
    if (std::atof(e.at("x0").c_str()) < -179.0 && std::atof(e.at("x1").c_str()) > 179.0) autourDe180.insert(nom);
  }
  std::set<std::string> nomsBase;
  for (const Zone& z : d.zones) {
    const std::string nom = d.NomZone(z);
    // Stored names must be distinct and each must be a cut source name.
    EXPECT_TRUE(nomsBase.insert(nom).second) << nom;
    EXPECT_TRUE(nomSource.count(nom)) << plateforme::Cp1252VersUtf8(nom);
  }

  // Each zone's arcs, walked with the zone on their left, close: every node
  // is left as often as it is reached; shared arcs have the smaller zone on
  // their left, the others the outside 2 on their right.
  Ellipsoide el{6378137.0, 0.0066943799901413165, std::sqrt(0.0066943799901413165)};
  std::vector<double> aire(d.zones.size(), 0.0);
  // Per zone, a balance per node, keyed by exact float coordinates.
  std::vector<std::map<std::pair<float, float>, int>> noeuds(d.zones.size());
  for (const auto& [bloc, a] : d.arcsZones) {
    if (a.droite >= kZonePremiere)
      EXPECT_LT(a.gauche, a.droite) << "arc at block " << bloc;
    else
      EXPECT_EQ(a.droite, kExterieur) << "arc at block " << bloc;
    // Every arc must have a zone on its left.
    ASSERT_GE(a.gauche, kZonePremiere);
    double part = 0.0;
    // Trapezoids between consecutive vertices, (λ1 − λ2)·(q1 + q2)/2 in radians; the sum is
    // positive around a zone kept on the left. A segment along the equator adds 0, since Q(0) is
    // 0.
    for (size_t i = 0; i + 3 < a.xy.size(); i += 2) {
      double l1, p1, l2, p2;
      d.Geo(a.xy[i], a.xy[i + 1], l1, p1);
      d.Geo(a.xy[i + 2], a.xy[i + 3], l2, p2);
      part += (l1 - l2) * kPi / 180.0 * (el.Q(p1) + el.Q(p2)) / 2.0;
    }
    // Multiplying by a²/2 gives m², and dividing by 1e6 gives km².
    part *= el.a * el.a / 2.0 / 1e6;
    const std::pair<float, float> debut{a.xy[0], a.xy[1]}, fin{a.xy[a.xy.size() - 2], a.xy.back()};
    aire[a.gauche - kZonePremiere] += part;
    // The left zone walks the arc forward: +1 at its start, −1 at its end.
    ++noeuds[a.gauche - kZonePremiere][debut];
    --noeuds[a.gauche - kZonePremiere][fin];
    if (a.droite >= kZonePremiere) {
      // The right zone walks the arc backward, so its area share and node counts take the opposite
      // sign.
      aire[a.droite - kZonePremiere] -= part;
      --noeuds[a.droite - kZonePremiere][debut];
      ++noeuds[a.droite - kZonePremiere][fin];
    }
  }
  const std::map<std::string, double>& gdal0 = gdalSource.aires[0];
  const std::map<std::string, double>& gdal180 = gdalSource.aires[1];
  const Relation& pays = d.dico.Rel("Pays");
  const int surface = pays.Attr("Surface");
  double ecartSurface = 0.0, ecartGdal = 0.0;
  for (size_t i = 0; i < d.zones.size(); ++i) {
    const std::string nom = d.NomZone(d.zones[i]);
    // A nonzero balance means some node is reached more or less often than it is left, so the ring
    // is open.
    for (const auto& [noeud, bilan] : noeuds[i]) EXPECT_EQ(bilan, 0) << plateforme::Cp1252VersUtf8(nom) << " does not close";
    ASSERT_GT(aire[i], 0.0) << plateforme::Cp1252VersUtf8(nom) << ": zone not on the left of its arcs";
    const double s = d.zones[i].valeurs[surface];
    // Within 0.5 % of the stored Surface value.
    EXPECT_NEAR(aire[i] / s, 1.0, 0.005) << plateforme::Cp1252VersUtf8(nom);
    ecartSurface = std::max(ecartSurface, std::fabs(aire[i] / s - 1.0));
    const std::string& source = nomSource[nom];
    // The source name found through the cut name selects the run whose centre keeps that country
    // in one piece.
    const auto& gdal = autourDe180.count(source) ? gdal180 : gdal0;
    ASSERT_TRUE(gdal.count(source)) << source;
    EXPECT_NEAR(aire[i] / gdal.at(source), 1.0, 0.005) << source << ": " << aire[i] << " km2, GDAL " << gdal.at(source);
    ecartGdal = std::max(ecartGdal, std::fabs(aire[i] / gdal.at(source) - 1.0));
  }
  // Prints the largest relative gaps found.
  std::printf("areas from the stored arcs: largest gap %.2e to Surface, %.2e to GDAL (%zu countries, %zu across 180)\n",
              ecartSurface, ecartGdal, d.zones.size(), autourDe180.size());
}

TEST(DemoInterop, MosaiqueSousChaquePointSonPays) {
  const Demo& d = LaDemo();
  const Relation& mos = d.dico.Rel("Mosaique");
  // The mosaic directory: root, the relation's stored directory, then the relation name.
  const std::string dossier = Racine() + "/" + mos.fichiers[0] + "/" + mos.nom;
  std::FILE* f = std::fopen((dossier + "/" + mos.nom + "_d").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  double res = 0.0, quatrieme = 0.0;
  int colonnes = 0, lignes = 0;
  // Header: resolution, column count, line count and a fourth number, followed by 20 projection
  // numbers.
  ASSERT_EQ(std::fscanf(f, "%lf%d%d%lf", &res, &colonnes, &lignes, &quatrieme), 4);
  std::vector<double> vecteur(20);
  for (double& v : vecteur) ASSERT_EQ(std::fscanf(f, "%lf", &v), 1);
  std::fclose(f);
  EXPECT_EQ(vecteur[0], 5.0);

  struct Tuile {
    double x, y;
    long decalage;
  };
  // A tile file has a header line of 2- and 20-wide integers, then fixed-width tile records;
  // reading stops at the first record that does not give all 8 fields.
  auto lireTuiles = [&](const std::string& attribut) {
    std::vector<Tuile> tuiles;
    std::FILE* t = std::fopen((dossier + "/" + attribut + "_f").c_str(), "rb");
    EXPECT_NE(t, nullptr);
    if (!t) return tuiles;
    int a = 0, b = 0;
    EXPECT_EQ(std::fscanf(t, "%2d%20d%*c", &a, &b), 2);
    int present, c, l;
    double x, y, r1, r2;
    long decalage;
    while (std::fscanf(t, "%2d%20lf%20lf%10d%10d%20lf%20lf%20ld%*c", &present, &x, &y, &c, &l, &r1, &r2, &decalage) == 8) {
      EXPECT_EQ(present, 1);
      EXPECT_EQ(c, colonnes);
      EXPECT_EQ(l, lignes);
      tuiles.push_back({x, y, decalage});
    }
    std::fclose(t);
    return tuiles;
  };
  const std::vector<Tuile> tuiles = lireTuiles("Pays");
  const std::string pixels = test::LireOctets(dossier + "/Pays");
  const std::string classes = test::LireOctets(dossier + "/Classe");
  // One byte per pixel, with the tiles stored one after another.
  ASSERT_EQ(pixels.size(), tuiles.size() * colonnes * lignes);
  ASSERT_EQ(classes.size(), pixels.size());
  // Both attributes must have the same number of tiles.
  EXPECT_EQ(tuiles.size(), lireTuiles("Classe").size());
  // About 1000 x 700 pixels over the whole turn.
  EXPECT_NEAR(res * 1000.0, 2.0 * kPi * 6378137.0, 1.0);

  // The point of each country, through the database's own Mercator, falls on
  // a pixel of that country; only where two countries' points share a pixel
  // does it hold the other one's.
  CProjection projection;
  f = std::fopen((Dossier() + "/demo_Projection.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // A negative return means the projection file could not be read.
  ASSERT_GE(projection.LireVecteur(f), 0);
  std::fclose(f);
  const Relation& centres = d.dico.Rel("Centres");
  const int nom = centres.Attr("Nom");
  std::map<long, std::vector<int>> parPixel;
  for (size_t i = 0; i < d.points.size(); ++i) {
    // Arc-minute longitude and colatitude, passed to the projection as the code has them.
    const double longitude = d.dico.emprise[0] + static_cast<double>(d.points[i].first);
    const double colatitude = d.dico.emprise[1] - static_cast<double>(d.points[i].second);
    double x, y;
    projection.ConvertirGeoVersProjection(longitude, colatitude, x, y);
    long position = -1;
    // If several tiles contain the point, the last one wins. The row and column are counted from
    // the tile origin, so for example x − t.x = 2.5·res gives column 2.
    for (const Tuile& t : tuiles)
      if (t.x <= x && x < t.x + colonnes * res && t.y <= y && y < t.y + lignes * res)
        position = t.decalage + static_cast<long>((y - t.y) / res) * colonnes + static_cast<long>((x - t.x) / res);
    ASSERT_GE(position, 0) << "point " << i << " outside the mosaic";
    // The country's value number, read from the point's Nom attribute.
    parPixel[position].push_back(static_cast<int>(d.valeursPoints[i][nom] + 0.1f));
  }
  int partages = 0;
  for (const auto& [position, pays] : parPixel) {
    // Pixel bytes are read unsigned, giving 0-255.
    const int v = static_cast<unsigned char>(pixels[position]);
    EXPECT_NE(std::find(pays.begin(), pays.end(), v), pays.end()) << "pixel at byte " << position;
    // Counts the points beyond the first on each shared pixel.
    if (pays.size() > 1) partages += static_cast<int>(pays.size()) - 1;
  }
  EXPECT_LE(partages, 5);

  // Classe is the decile of the surface of the pixel's country.
  const Relation& rel = d.dico.Rel("Pays");
  std::vector<std::pair<float, int>> surfaces;  // surface, value number of the name
  for (const Zone& z : d.zones)
    surfaces.emplace_back(z.valeurs[rel.Attr("Surface")], static_cast<int>(z.valeurs[rel.Attr("Nom")] + 0.1f));
  // Ascending surface, with ties ordered by value number.
  std::sort(surfaces.begin(), surfaces.end());
  std::map<int, int> decile;
  for (size_t r = 0; r < surfaces.size(); ++r)
    decile[surfaces[r].second] = static_cast<int>(r * 10 / surfaces.size()) + 1;
  std::set<int> vus;
  for (size_t p = 0; p < pixels.size(); ++p) {
    const int v = static_cast<unsigned char>(pixels[p]);
    const int c = static_cast<unsigned char>(classes[p]);
    // Value 0 means no country, and its class must also be 0.
    if (v == 0) {
      ASSERT_EQ(c, 0) << p;
      continue;
    }
    ASSERT_TRUE(decile.count(v)) << p;
    ASSERT_EQ(c, decile[v]) << p;
    vus.insert(v);
  }
  // Every country keeps a pixel but where its point shares one.
  EXPECT_GE(vus.size() + partages, d.zones.size());
  std::printf("%zu points, %d sharing a pixel with another\n", d.points.size(), partages);
}

TEST(DemoInterop, ChaqueDftSeLit) {
  const Demo& d = LaDemo();
  struct Attendu {
    const char* relation;
    int bloc;  // 0 pixels, 1 zones, 2 lines, 3 symbols
    int mode;
    std::vector<std::string> attributs;
  };
  // Attributes are the text lines LireDft collects for the block, in reading order.
  const std::vector<Attendu> attendus = {{"Mosaique", 0, 1, {"Classe"}},
                                         {"Pays", 1, 1, {"Surface", ""}},
                                         {"Limites", 2, 3, {"aucun", "Nature"}},
                                         {"Centres", 3, 1, {"aucun", "aucun", "Nom"}}};
  for (const Attendu& a : attendus) {
    SCOPED_TRACE(a.relation);
    Dft dft;
    // A reader that throws becomes one failure for that relation, and the loop goes on to the
    // next.
    try {
      dft = LireDft(test::LireOctets(Dossier() + "/" + a.relation + ".dft"));
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    // Only the relation's own block may be present.
    for (int b = 0; b < 4; ++b) EXPECT_EQ(dft.mode[b] >= 0, b == a.bloc) << "block " << b;
    EXPECT_EQ(dft.relation[a.bloc], a.relation);
    EXPECT_EQ(dft.mode[a.bloc], a.mode);
    EXPECT_EQ(dft.attributs[a.bloc], a.attributs);
    const Relation& r = d.dico.Rel(a.relation);
    for (const std::string& n : a.attributs) {
      // Empty and "aucun" texts name no attribute, so only the others are looked up in the
      // dictionary.
      if (!n.empty() && n != "aucun") {
        EXPECT_GE(r.Attr(n), 0) << n;
      }
    }
  }
  // The line legend names both values of Nature.
  const Dft lim = LireDft(test::LireOctets(Dossier() + "/Limites.dft"));
  // The legend has two entries, one for each Nature value.
  EXPECT_EQ(lim.entrees[2], 2);
}

// The relation writer that made the demo also writes fixtures: two zones
// sharing an arc, one with a hole, decode as the file formats say, and the
// GeoJSON it writes beside them in ground coordinates holds the same areas.
TEST(DemoInterop, EcrivainDeRelationsPourFixtures) {
  // The check needs both the writer script and ogrinfo.
  if (!GdalPresent() || !test::OutilPresent("python3")) GTEST_SKIP() << "python3 or gdal-bin missing";
  const std::string dossier = test::Temporaire();
  // The extent is in arc-minutes, with one zone relation of two attributes. Four arcs: a shared
  // side at x = 30, two outer rings with the outside (2) on the right, and a square ring from
  // 40-50 by 20-40 inside zone 21. V is null for zone 21.
  test::EcrireOctets(dossier + "/description.json", R"({"nom": "essai", "emprise": [0, 5400, 60, 5340],
   "projection": [1, 6378137.0, 0.0066943799901413165, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
   "relations": [{"nom": "Zones", "type": 4, "fichiers": ["z_ind", "z_enr", "z_geo"],
     "attributs": [{"nom": "Nom", "type": 1, "valeurs": ["Ouest", "Est"]}, {"nom": "V", "type": 2}],
     "arcs": [{"sommets": [[30, 0], [30, 60]], "gauche": 20, "droite": 21},
              {"sommets": [[30, 60], [0, 60], [0, 0], [30, 0]], "gauche": 20, "droite": 2},
              {"sommets": [[30, 0], [60, 0], [60, 60], [30, 60]], "gauche": 21, "droite": 2},
              {"sommets": [[40, 20], [40, 40], [50, 40], [50, 20], [40, 20]], "gauche": 21, "droite": 2}],
     "objets": [{"zone": 20, "point": [15, 30], "valeurs": [1, 2.5]},
                {"zone": 21, "point": [35, 30], "valeurs": [2, null]}]}]})");
  int code = -1;
  // Writes the base into dossier/base and the GeoJSON into dossier/gj; the exit code goes to code.
  test::Executer("python3 '" + test::Source("tools/demo/ecrire_relations.py") + "' '" + dossier +
                     "/description.json' '" + dossier + "/base' --geojson '" + dossier + "/gj' 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  const Dictionnaire dico = LireDictionnaire(test::LireOctets(dossier + "/base/base"));
  ASSERT_EQ(dico.relations.size(), 1u);
  const Relation& r = dico.relations[0];
  EXPECT_EQ(r.type, 4);
  ASSERT_EQ(r.attributs.size(), 2u);
  const std::vector<LigneIndex> index = LireIndex(test::LireOctets(dossier + "/base/z_ind"), false);
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].objets, 2);
  EXPECT_EQ(index[0].arcs, 4);
  const std::string enr = test::LireOctets(dossier + "/base/z_enr");
  // Two records of a 28-byte head plus two 4-byte values, 72 bytes.
  ASSERT_EQ(enr.size(), 2u * (28 + 8));
  // V of the first record sits at 28 + 4; the second record starts at 36.
  EXPECT_EQ(Lu<float>(enr, 28 + 4), 2.5f);
  // A null value is stored as -1e30f.
  EXPECT_EQ(Lu<float>(enr, 36 + 28 + 4), -1e30f);
  EXPECT_EQ(Lu<float>(enr, 36 + 28), 2.0f);
  // Areas in square arc-minutes from the chained arcs, zone on the left.
  std::map<int, double> aires;
  int bloc = index[0].premierArc;
  for (int k = 0; k < index[0].arcs; ++k) {
    const Arc a = LireArc(test::LireOctets(dossier + "/base/z_geo"), bloc);
    double part = 0.0;
    // Shoelace term (x_i·y_{i+1} − x_{i+1}·y_i)/2 in arc-minutes, positive around a zone kept on
    // the left.
    for (size_t i = 0; i + 3 < a.xy.size(); i += 2) part += (a.xy[i] * a.xy[i + 3] - a.xy[i + 2] * a.xy[i + 1]) / 2.0;
    aires[a.gauche] += part;
    if (a.droite >= kZonePremiere) aires[a.droite] -= part;
    bloc = a.suivant;
  }
  EXPECT_EQ(bloc, 0);
  // Zone 20 gets 900 from its outer arc and 900 from the shared arc, 1800 in all; small integers
  // keep the float sums exact.
  EXPECT_EQ(aires[20], 1800.0);
  // Zone 21 gets 2700 from its outer arc, −900 from the shared arc and −200 from the clockwise
  // hole ring, 1600 in all.
  EXPECT_EQ(aires[21], 1600.0);
  // Ground coordinates of the geographic type: metres along the equator.
  const double metresParMinute = 6378137.0 * kPi / 10800.0;
  const auto entites = Entites(test::Executer(
      "ogrinfo -ro -q -geom=NO -sql 'SELECT zone, Nom, OGR_GEOM_AREA FROM Zones' '" + dossier + "/gj/Zones.geojson'", &code));
  ASSERT_EQ(entites.size(), 2u);
  for (const auto& e : entites) {
    const int zone = std::atoi(e.at("zone").c_str());
    // The GeoJSON area in m², divided by the area of one square arc-minute, must match the area
    // summed from the arcs.
    EXPECT_NEAR(std::atof(e.at("OGR_GEOM_AREA").c_str()) / (metresParMinute * metresParMinute), aires[zone], 1e-6);
    EXPECT_EQ(e.at("Nom"), zone == 20 ? "Ouest" : "Est");
  }
}

}  // namespace
