// The Shapefile as the import reads it: the main file ".shp" record after
// record, its index ".shx" (which must be there), the attribute table ".dbf"
// and the companions' names.
#pragma once

#include "document/RemplacementFichiers.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The companion names of a Shapefile and the two questions the dialogs ask of
// it: its shape type, and the extent of its shapes. The files are read as
// the Shapefile export leaves them, one set whole: for as long as the
// reader lives the set's lock is held (an export to it waits), and an
// export that was stopped part way is completed or undone first, or its
// previous files read where they lie; where neither can be, nothing is
// read (fichiers::LectureEnsemble).
struct LecteurShapefile {
  // path: the Shapefile's name with any extension (callers pass the base
  // followed by ".shp"); only its last extension is replaced. Each of the
  // files is found whatever the case of its name ("T.SHP", "T.SHX",
  // "T.DBF" as older tools write them).
  explicit LecteurShapefile(const char* chemin);
  LecteurShapefile(const LecteurShapefile&) = delete;
  LecteurShapefile& operator=(const LecteurShapefile&) = delete;

  // Whether the set is not to be read (an export of it that goes on, or
  // one stopped part way that can be neither completed nor undone).
  bool Refuse() const { return m_lecture->Refusee(); }
  // Opens the main file and reads its shape type, and whether its first
  // record carries the measure block; 1, or 0 after the message that says
  // why the set is not read or the open error. That an interrupted export
  // did not happen is said here.
  int LireTypeForme();
  // The extent of the shapes in the file's own units (points for points and
  // multipoints, record boxes otherwise); 0 without message when the main or
  // index file does not open or the type is not handled.
  int CalculerEmprise(double& xmin, double& ymin, double& xmax, double& ymax);

  char CheminShp[260];
  char CheminShx[260];
  char CheminDbf[260];
  char CheminPrj[260];
  int TypeForme = 0;
  int AvecMesures = 0;

 private:
  std::unique_ptr<fichiers::LectureEnsemble> m_lecture;
};

// The companion's path: itself when it exists, else a file of its folder with
// the same name in another case (a set made on Windows), else itself.
std::string TrouverCompagnon(const std::string& chemin);

// The records of a main file, one after another from byte 100. Each record is
// placed by its content length, so that a record with or without the measure
// block, or with bytes after its points, never puts the next one out of step.
// Its counts and part starts are checked against that length before anything
// is read from it.
class LectureShp {
 public:
  static constexpr int MaxParties = 500000;
  enum { Fin = 0, Lu = 1, Abime = -1 };

  // typeFichier: the file's shape type; records of another family are damage.
  LectureShp(std::FILE* f, int typeFichier);
  // Fin at a clean end of file, Lu with the record below, Abime for a short
  // read, a length shorter than the counts it holds, a part count below 0 or
  // over 500,000, a point count below 0, part starts that fall or leave
  // 0..n, a coordinate that is not a finite number, or a record of another
  // family. Nothing is read after Fin or Abime.
  int Suivant();

  // The record just read: its number from 0 (null records counted), its own
  // shape type (0 for a null shape, with nothing below), whether it carries
  // the measure block.
  int Numero = -1;
  int Type = 0;
  int AvecMesures = 0;
  // Its box (xmin, ymin, xmax, ymax; for a point, the point), parts and
  // points; a point record has no part and one point.
  double Boite[4] = {0, 0, 0, 0};
  int NombreParties = 0;
  int NombrePoints = 0;
  // Part i runs from Debut(i) to Debut(i + 1); Debut(NombreParties) is n.
  int Debut(int i) const { return m_debuts[static_cast<std::size_t>(i)]; }
  void Point(int i, double& x, double& y) const;

 private:
  std::FILE* m_f;
  int m_famille;
  long long m_reste;  // bytes left in the file, -1 when unknown
  bool m_fini = false;
  std::vector<unsigned char> m_contenu;
  std::size_t m_points = 0;  // offset of the points in m_contenu
  std::vector<int> m_debuts;
};

// The attribute table's header and field descriptors.
struct TableDbf {
  struct Champ {
    char Nom[12];
    char Type;
    int Largeur;
    int Position;  // offset in the record, after the deletion flag
  };

  // Reads the header and descriptors from the start of f and leaves f at the
  // first record; false on a short read (the table then has no fields).
  bool Lire(std::FILE* f);
  // The next record (deletion flag and fields) into Enregistrement; false on
  // a short read.
  bool LireEnregistrement(std::FILE* f);
  // Field i of the record just read, its bytes as they stand.
  std::string TexteChamp(int i) const;
  bool EstSupprime() const { return Enregistrement.empty() || Enregistrement[0] != ' '; }

  unsigned char Entete[32] = {};
  int NombreEnregistrements = 0;  // negative counts read as 0
  int LongueurEntete = 0;         // unsigned 16-bit
  int LongueurEnregistrement = 0; // unsigned 16-bit
  std::vector<Champ> Champs;      // every field, whatever their number
  std::vector<unsigned char> Descripteurs;  // bytes 32 .. header length - 1
  std::vector<char> Enregistrement;
};
