// Small tools shared by the writers and readers of document files: a file
// that closes itself and reports failed writes, and a packed record buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CArc;

namespace fichiers {

// "Erreur d'écriture dans le fichier ! Disque plein ?"
void AfficherDisquePlein();

class Flux {
 public:
  Flux(const std::string& chemin, const char* mode);
  ~Flux();
  Flux(const Flux&) = delete;
  Flux& operator=(const Flux&) = delete;

  bool Ouvert() const { return m_f != nullptr; }
  std::FILE* Fichier() const { return m_f; }
  bool Ecrire(const void* donnees, std::size_t taille);
  template <class R>
  bool Ecrire(const R& enregistrement) {
    return Ecrire(enregistrement.octets.data(), enregistrement.octets.size());
  }
  bool Lire(void* donnees, std::size_t taille);
  // Closes the file; false when a write failed or the data could not be flushed.
  bool Fermer();

 private:
  std::FILE* m_f = nullptr;
  std::unique_ptr<char[]> m_tampon;
};

// A record of packed little-endian fields.
struct Enregistrement {
  explicit Enregistrement(std::size_t taille) : octets(taille) {}
  void Debut() { position = 0; }
  void Entier(int v);
  void Reel(double v);
  void Octets(const char* source, int taille);  // nullptr writes zeros
  std::vector<char> octets;
  std::size_t position = 0;
};

// Which fields the records of an attribute type carry: a value (types 2 and
// 3), a key (types 1 and 3).
inline bool AvecValeur(int typeAttribut) {
  return typeAttribut == 2 || typeAttribut == 3;
}
inline bool AvecCle(int typeAttribut) {
  return typeAttribut == 1 || typeAttribut == 3;
}

// The attribute fields that end the point, line and zone records: a value
// (8 bytes), then a key field of the document's key size, as the attribute
// type has them.
struct ChampsAttributs {
  ChampsAttributs(int typeAttribut, int tailleCleDocument)
      : valeur(AvecValeur(typeAttribut)), cle(AvecCle(typeAttribut)), tailleCle(tailleCleDocument) {}
  std::size_t Taille() const { return (valeur ? 8 : 0) + (cle ? static_cast<std::size_t>(tailleCle) : 0); }
  bool valeur;
  bool cle;
  int tailleCle;
};

// The records of the data files as every writer lays them out (the readers
// decode the same offsets). The fill functions start the record over; a null
// key writes a zero key field.
// ".pt": x, y, then the attributes.
inline constexpr std::size_t TaillePoint = 16;
void RemplirPoint(Enregistrement& e, const ChampsAttributs& a, double x, double y, double valeur, const char* cle);
// ".lg" head: vertex count, flag, then the attributes; the vertices follow.
inline constexpr std::size_t TailleEnteteLigne = 8;
void RemplirEnteteLigne(Enregistrement& e, const ChampsAttributs& a, int nombre, int drapeau, double valeur,
                        const char* cle);
// ".zon": zone number, centroid x, y, then the attributes.
inline constexpr std::size_t TailleZone = 20;
void RemplirZone(Enregistrement& e, const ChampsAttributs& a, int numero, double x, double y, double valeur,
                 const char* cle);
// ".arc" head: vertex count, flag, left zone, right zone; the vertices follow.
inline constexpr std::size_t TailleEnteteArc = 16;
void RemplirEnteteArc(Enregistrement& e, int nombre, int drapeau, int gauche, int droite);

int LireEntier(const unsigned char* p);
double LireReel(const unsigned char* p);
// Whether a position read from a file is one (no infinity, no NaN): the
// program never writes other coordinates, so any other is damage.
bool PositionFinie(double x, double y);
bool SommetsFinis(const void* sommets, int nombre);

// How reading the vertices of an arc record went.
enum class EtatArc {
  Lu,
  EnteteInvalide,       // a count no arc can hold (or zones the caller refuses)
  MemoireInsuffisante,  // the arc could not be allocated
  Tronque,              // the file ends inside the vertices
  SommetsInvalides,     // a vertex is not a finite position
};
// Reads the vertices that follow an arc record's head (vertex count, flag,
// then with `avecZones` the left and right zones), already read into
// `entete`. On success `arc` is a new arc, owned by the caller, with its
// count, flag, zones and window set; otherwise it is null.
EtatArc LireSommetsArc(Flux& f, const unsigned char* entete, bool avecZones, CArc*& arc);
// Shows the message of a failed read of the arc file `nom`.
void AfficherEchecArc(EtatArc etat, const std::string& nom);

// The largest length of a Shapefile geometry file, in 16-bit words: the
// format stores lengths and offsets as signed 32-bit counts. Variable so that
// tests can reach it without writing gigabytes.
extern std::int64_t MotsMaxShapefile;

// A save replaces a document's files only once every one of them has been
// written in full: each is written beside its final name, and all are renamed
// over the old ones at the end. A save that fails (disk full, write error)
// thus leaves the copy saved before intact; the unfinished files are removed.
class RemplacementFichiers {
 public:
  RemplacementFichiers() = default;
  RemplacementFichiers(const RemplacementFichiers&) = delete;
  RemplacementFichiers& operator=(const RemplacementFichiers&) = delete;
  ~RemplacementFichiers();

  // The name to write instead of the final one.
  std::string Provisoire(const std::string& final);
  // Forgets a file that could not be created (and whose writing may be skipped).
  void Retirer(const std::string& provisoire);
  // Renames the written files to their final names, the one registered first
  // (the header) last, so that a rename failing part-way never leaves a new
  // header beside old data; stops at the first failure and gives false.
  bool Valider();

 private:
  std::vector<std::pair<std::string, std::string>> m_fichiers;  // provisional, final
  bool m_valide = false;
};

}  // namespace fichiers
