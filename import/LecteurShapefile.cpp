/*
 * Reads a shapefile set. LecteurShapefile resolves the four companion paths, reads the shape type
 * and whether records carry measures, and computes the extent. LectureShp walks the main file's
 * records one at a time from wherever the stream stands, which callers set to byte 100. It checks
 * each record's length against the bytes left, and its counts against that length, before exposing
 * points and box. TableDbf reads the dBASE header and field descriptors, then reads records one at
 * a time into a buffer from which fields are cut by position.
 */
#include "import/LecteurShapefile.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "document/TypesShape.h"
#include "platform/Fichier.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <strings.h>

namespace {

// A 32-bit integer in the machine's byte order; LireGros also passes it through InverserOctets,
// for the record length that the shapefile format stores big-endian.
int32_t LireEntier(const unsigned char* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

int32_t LireGros(const unsigned char* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  InverserOctets(&v);
  return v;
}

double LireReel(const unsigned char* p) {
  double v;
  std::memcpy(&v, p, 8);
  return v;
}

// The file of the set to read for `extension`: the one the set's reading
// gives (a previous version kept beside it, where an interrupted export
// could not be undone), or found whatever the case of its name.
void Composer(char* destination, const fichiers::LectureEnsemble& lecture, const std::string& base,
              const char* extension) {
  std::string chemin = lecture.Fichier(extension);
  // Only the plain base path is searched for under another letter case; a different path given by
  // the reading is used as it is.
  if (chemin == base + extension) chemin = TrouverCompagnon(chemin);
  CopierTronque(destination, 260, chemin.c_str());
}

// The shape type of a main or index file header (bytes 32-35), 0 when short.
int LireTypeEntete(std::FILE* f) {
  unsigned char entete[36];
  // The 36 bytes run from the file code up to the shape type.
  if (std::fread(entete, 1, sizeof entete, f) != sizeof entete) return 0;
  return LireEntier(entete + 32);
}

}  // namespace

// Lists the directory when the exact path is missing: "d/A.SHP" absent but "d/a.shp" present gives
// "d/a.shp". With no slash it searches "." and returns the bare name. With no match, the path
// comes back unchanged, so opening it fails as usual.
std::string TrouverCompagnon(const std::string& chemin) {
  if (plateforme::ExisteChemin(chemin.c_str())) return chemin;
  const std::size_t barre = chemin.find_last_of('/');
  const std::string dossier = barre == std::string::npos ? "." : chemin.substr(0, barre);
  const std::string nom = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  // A path ending in '/' has no name to match.
  if (nom.empty()) return chemin;
  for (const plateforme::EntreeRepertoire& e : plateforme::ListerRepertoire(dossier.c_str())) {
    if (!e.repertoire && strcasecmp(e.nom.c_str(), nom.c_str()) == 0)
      return barre == std::string::npos ? e.nom : chemin.substr(0, barre + 1) + e.nom;
  }
  return chemin;
}

LecteurShapefile::LecteurShapefile(const char* chemin) {
  char base[260];
  CopierTronque(base, sizeof base, chemin ? chemin : "");
  SupprimerExtension(base);
  // The export writes its set under the lower-case extensions.
  m_lecture = std::make_unique<fichiers::LectureEnsemble>(std::string(base) + ".shp", base,
                                                          fichiers::ExtensionsShapefile);
  Composer(CheminShp, *m_lecture, base, ".shp");
  Composer(CheminShx, *m_lecture, base, ".shx");
  Composer(CheminDbf, *m_lecture, base, ".dbf");
  Composer(CheminPrj, *m_lecture, base, ".prj");
}

int LecteurShapefile::LireTypeForme() {
  TypeForme = 0;
  AvecMesures = 0;
  // A refused set is reported here and leaves TypeForme at 0.
  if (m_lecture->Refusee()) {
    m_lecture->DireRefus();
    return 0;
  }
  std::FILE* f = plateforme::OuvrirFichier(CheminShp, "rb");
  if (!f) {
    AfficherErreurOuverture(CheminShp);
    return 0;
  }
  if (m_lecture->SauvegardeDefaite()) AfficherSauvegardeAnnulee(CheminShp);
  TypeForme = LireTypeEntete(f);
  // These two types set AvecMesures without reading any record.
  if (TypeForme == ShapePointZ || TypeForme == ShapePointM) {
    AvecMesures = 1;
  } else if (ShapeAvecM(TypeForme) && std::fseek(f, 100, SEEK_SET) == 0) {
    // As the first record holds it; each record is read by its own.
    LectureShp lecture(f, TypeForme);
    // A null or damaged first record leaves AvecMesures at 0.
    if (lecture.Suivant() == LectureShp::Lu) AvecMesures = lecture.AvecMesures;
  }
  std::fclose(f);
  return 1;
}

int LecteurShapefile::CalculerEmprise(double& xmin, double& ymin, double& xmax, double& ymax) {
  xmin = ymin = xmax = ymax = 0.0;
  if (m_lecture->Refusee()) return 0;
  std::FILE* shp = plateforme::OuvrirFichier(CheminShp, "rb");
  if (!shp) return 0;
  std::FILE* shx = plateforme::OuvrirFichier(CheminShx, "rb");
  if (!shx) {
    std::fclose(shp);
    return 0;
  }
  LireTypeEntete(shp);
  // The family comes from the index file's header; an unknown type gives ShapeNulle, and no extent
  // is computed.
  const int type = LireTypeEntete(shx);
  std::fclose(shx);
  const int famille = FamilleShape(type);
  if (famille == ShapeNulle || std::fseek(shp, 100, SEEK_SET) != 0) {
    std::fclose(shp);
    return 0;
  }
  // Starting at plus and minus 1e8 lets the first record set both bounds; with no non-null record,
  // the result is 1 with xmin 1e8 and xmax -1e8.
  xmin = ymin = 100000000.0;
  xmax = ymax = -100000000.0;
  LectureShp lecture(shp, type);
  while (lecture.Suivant() == LectureShp::Lu) {
    if (lecture.Type == ShapeNulle) continue;
    // Point families widen the box by each point; the others take the box stored in each record.
    if (famille == ShapePoint || famille == ShapeMultipoint) {
      for (int i = 0; i < lecture.NombrePoints; ++i) {
        double x, y;
        lecture.Point(i, x, y);
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
      }
    } else {
      if (lecture.Boite[0] < xmin) xmin = lecture.Boite[0];
      if (lecture.Boite[1] < ymin) ymin = lecture.Boite[1];
      if (lecture.Boite[2] > xmax) xmax = lecture.Boite[2];
      if (lecture.Boite[3] > ymax) ymax = lecture.Boite[3];
    }
  }
  std::fclose(shp);
  return 1;
}

// The stream must stand at the first record. m_reste is -1 when the size or position is unknown,
// in which case Suivant caps lengths at 1 GiB instead. At size 100 and position 100 it is 0, and
// the first Suivant reads nothing and returns Fin.
LectureShp::LectureShp(std::FILE* f, int typeFichier) : m_f(f), m_famille(FamilleShape(typeFichier)) {
  const long long taille = plateforme::TailleFlux(f);
  const long ici = std::ftell(f);
  // Bytes after the header; below 0 when the file ends inside it.
  m_reste = taille >= 0 && ici >= 0 ? (taille >= ici ? taille - ici : -2) : -1;
}

void LectureShp::Point(int i, double& x, double& y) const {
  // m_points is the offset of the first x in m_contenu; each point is two doubles, 16 bytes, and i
  // must stay below NombrePoints.
  const unsigned char* p = m_contenu.data() + m_points + 16 * static_cast<std::size_t>(i);
  x = LireReel(p);
  y = LireReel(p + 8);
}

// Returns Lu, Fin or Abime; after Fin or Abime, every later call returns Fin. A null record
// returns Lu with no parts or points.
int LectureShp::Suivant() {
  if (m_fini) return Fin;
  auto abime = [this] {
    m_fini = true;
    return Abime;
  };
  // A file that ends inside its header.
  if (m_reste < -1) return abime();
  unsigned char tete[8];
  const std::size_t lus = std::fread(tete, 1, sizeof tete, m_f);
  // Zero bytes at a record boundary is the normal end of the file.
  if (lus == 0) {
    m_fini = true;
    return Fin;
  }
  if (lus != sizeof tete) return abime();
  // The length counts 16-bit words: a point record of 10 words holds 20 bytes, 4 for the type and
  // 16 for x and y.
  const long long mots = LireGros(tete + 4);
  const long long octets = 2 * mots;
  if (m_reste >= 0) m_reste -= 8;
  // A length beyond what the file holds is a short read, found before any
  // room is taken for it.
  constexpr long long kSansTaille = 1LL << 30;
  // At least the 4-byte type must be present.
  if (octets < 4 || (m_reste >= 0 ? octets > m_reste : octets > kSansTaille)) return abime();
  const std::size_t taille = static_cast<std::size_t>(octets);
  // The buffer only grows and is reused, so bytes past this record may be stale; every offset
  // below is checked against octets.
  if (m_contenu.size() < taille) m_contenu.resize(taille);
  if (std::fread(m_contenu.data(), 1, taille, m_f) != taille) return abime();
  if (m_reste >= 0) m_reste -= octets;
  // Null records are counted too.
  ++Numero;
  const unsigned char* c = m_contenu.data();
  Type = LireEntier(c);
  AvecMesures = 0;
  NombreParties = 0;
  NombrePoints = 0;
  if (Type == ShapeNulle) return Lu;
  const int famille = FamilleShape(Type);
  // A non-null record must belong to the family of the file's header.
  if (famille == ShapeNulle || famille != m_famille) return abime();
  // Bytes the record needs without its measure block, and the block's size.
  long long requis = 0, mesures = 0;
  const bool z = ShapeAvecZ(Type);
  if (famille == ShapePoint) {
    requis = 4 + 16 + (z ? 8 : 0);
    mesures = ShapeAvecM(Type) ? 8 : 0;
    if (octets < requis) return abime();
    NombrePoints = 1;
    m_points = 4;
    double x, y;
    Point(0, x, y);
    Boite[0] = Boite[2] = x;
    Boite[1] = Boite[3] = y;
  } else {
    const bool multipoint = famille == ShapeMultipoint;
    // Type 4, box 32, optional part count 4 and point count 4: 40 bytes for a multipoint, 44 with
    // parts.
    const long long fixe = multipoint ? 40 : 44;
    if (octets < fixe) return abime();
    for (int k = 0; k < 4; ++k) Boite[k] = LireReel(c + 4 + 8 * k);
    const long long p = multipoint ? 0 : LireEntier(c + 36);
    const long long n = LireEntier(c + (multipoint ? 36 : 40));
    if (p < 0 || p > MaxParties || n < 0) return abime();
    // A polyline of 2 parts and 5 points without Z needs 44 + 8 + 80 = 132 bytes.
    requis = fixe + 4 * p + 16 * n + (z ? 16 + 8 * n : 0);
    mesures = ShapeAvecM(Type) ? 16 + 8 * n : 0;
    if (octets < requis) return abime();
    NombreParties = static_cast<int>(p);
    NombrePoints = static_cast<int>(n);
    m_points = static_cast<std::size_t>(fixe + 4 * p);
    // One extra slot holds NombrePoints, so part k spans m_debuts[k] to m_debuts[k+1].
    if (m_debuts.size() < static_cast<std::size_t>(p) + 1) m_debuts.resize(static_cast<std::size_t>(p) + 1);
    int precedent = 0;
    for (int i = 0; i < NombreParties; ++i) {
      const int debut = LireEntier(c + 44 + 4 * static_cast<std::size_t>(i));
      // Starts must not decrease and may not pass NombrePoints.
      if (debut < precedent || debut > NombrePoints) return abime();
      m_debuts[static_cast<std::size_t>(i)] = precedent = debut;
    }
    m_debuts[static_cast<std::size_t>(NombreParties)] = NombrePoints;
    for (double b : Boite)
      if (!std::isfinite(b)) return abime();
  }
  for (int i = 0; i < NombrePoints; ++i) {
    double x, y;
    Point(i, x, y);
    if (!std::isfinite(x) || !std::isfinite(y)) return abime();
  }
  // Measures count only when the whole block is there: that polyline with M needs 132 + 16 + 40 =
  // 188 bytes.
  AvecMesures = mesures > 0 && octets >= requis + mesures ? 1 : 0;
  return Lu;
}

bool TableDbf::Lire(std::FILE* f) {
  Champs.clear();
  Descripteurs.clear();
  NombreEnregistrements = LongueurEntete = LongueurEnregistrement = 0;
  if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(Entete, 1, 32, f) != 32) return false;
  // The record count is read in the machine's byte order; a negative value gives 0.
  const int32_t nombre = LireEntier(Entete + 4);
  NombreEnregistrements = nombre < 0 ? 0 : nombre;
  // The header and record lengths are assembled little-endian from bytes 8-11.
  LongueurEntete = Entete[8] | (Entete[9] << 8);
  LongueurEnregistrement = Entete[10] | (Entete[11] << 8);
  if (LongueurEntete > 32) {
    Descripteurs.resize(static_cast<std::size_t>(LongueurEntete - 32));
    if (std::fread(Descripteurs.data(), 1, Descripteurs.size(), f) != Descripteurs.size()) {
      Descripteurs.clear();
      return false;
    }
  }
  // Each descriptor is 32 bytes, followed by a one-byte terminator: a header of 97 bytes gives (97
  // - 33) / 32 = 2 fields.
  const int nombreChamps = LongueurEntete >= 33 ? (LongueurEntete - 33) / 32 : 0;
  int position = 0;
  for (int i = 0; i < nombreChamps; ++i) {
    const unsigned char* d = Descripteurs.data() + 32 * static_cast<std::size_t>(i);
    Champ champ;
    // The name takes 11 bytes and is NUL-ended here; the type is at byte 11 and the width at byte
    // 16.
    std::memcpy(champ.Nom, d, 11);
    champ.Nom[11] = '\0';
    champ.Type = static_cast<char>(d[11]);
    champ.Largeur = d[16];
    champ.Position = position;
    // Positions are cumulative widths, counted after the record's leading flag byte.
    position += champ.Largeur;
    Champs.push_back(champ);
  }
  // The buffer is the sum of the widths plus that flag byte.
  Enregistrement.assign(static_cast<std::size_t>(position) + 1, ' ');
  // Records start where the header says, after any bytes a writer left
  // between the terminator and them.
  return std::fseek(f, LongueurEntete >= 33 ? LongueurEntete : 33, SEEK_SET) == 0;
}

// Reads exactly one record; false at the end or on a short read.
bool TableDbf::LireEnregistrement(std::FILE* f) {
  return std::fread(Enregistrement.data(), 1, Enregistrement.size(), f) == Enregistrement.size();
}

std::string TableDbf::TexteChamp(int i) const {
  const Champ& c = Champs[static_cast<std::size_t>(i)];
  // Skips the flag byte; the text is returned untrimmed, and i must be a valid field index.
  return std::string(Enregistrement.data() + 1 + c.Position, static_cast<std::size_t>(c.Largeur));
}
