// The legend palette library "fppalv" of the user's parameter directory: a
// plain sequence of records, each a 412-byte header (live flag, 100-byte
// name, kind, entry count, 300 reserved blanks) followed by its entries of
// 264 bytes (value and label fields of 100 bytes, two colours, six
// integers, four doubles), little-endian. Records are appended; a deleted
// record keeps its place with live flag 0 and still counts in the ordinals.
//
// Every operation opens the file, does its work and closes it. One rule tells
// a whole record, for the listing, the loading, the deletion and the append
// alike: its head reads, its entry count is 0-100, and the file holds its
// head and all its entries. A scan goes from the start through the whole
// records and stops at the first that is not (later records are then out of
// reach), so a damaged tail never makes a reader overrun or wander, and what
// is listed is exactly what an append keeps. An append cuts what follows
// the whole records only where it is one record cut part way: it begins as
// a record does (a live flag of 0 or 1 and a count of 0-100, as far as the
// file holds them), and no place where that record could end among those
// bytes begins another record (a count gone bad, claiming entries the
// record does not hold, leaves the records after it there). Any other
// damage refuses the append, so that no whole record after it is lost. A
// change holds the library locked from the reading it is made from to its
// end, and is kept only once the library, walked again, lists what it
// wrote; a write is done only once its bytes are forced onto the disk; one
// that fails changes nothing.
#pragma once

#include "commun/ModificationSurPlace.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fppalv {

constexpr char kNomFichier[] = "fppalv";
constexpr int kTailleEntete = 412;
constexpr int kTailleEntree = 264;
constexpr int kTailleNom = 100;
constexpr int kTailleTexte = 100;
constexpr int kTailleReserve = 300;
constexpr int kEntreesMax = 100;
// Kinds of palette.
constexpr int kTousGenres = 0;  // listing only: every kind
constexpr int kLegendeZones = 1;
constexpr int kLegendeSymboles = 2;
constexpr int kLegendeLignes = 3;
constexpr int kPaletteNumerique = 4;
// What a kind writes in the fields it does not use.
constexpr std::int32_t kEntierInutilise = 1;
constexpr double kReelInutilise = 10.0;

}  // namespace fppalv

// One entry as it lies in the file: the two 100-byte fields are kept raw (a
// numeric palette stores colours there); the text helpers below read and
// write them as texts.
struct EntreePaletteValeurs {
  char Valeur[fppalv::kTailleTexte];
  char Libelle[fppalv::kTailleTexte];
  std::int32_t Couleur1 = 0;
  std::int32_t Couleur2 = 0;
  std::int32_t Entiers[6];
  double Reels[4];

  // Blank fields: texts empty, unused integers 1 and reals 10.0.
  EntreePaletteValeurs();
};

// A text into a field of the file: NUL-terminated when shorter than the
// field, then blanks to the field's end; a longer text is cut to the field.
void EcrireChampTexte(char (&champ)[fppalv::kTailleTexte], const char* texte);
// A field's text into a buffer of taille bytes: the whole field (a
// terminator forced after its last byte), trailing white space removed, cut
// to taille - 1 characters.
void LireChampTexte(const char (&champ)[fppalv::kTailleTexte], char* texte, int taille);

class BibliothequePalettes {
 public:
  struct PaletteListee {
    std::string nom;  // trailing white space removed
    int ordinal;      // position of the record in the file, deleted ones counted
    int genre;
  };

  // The library of a user directory: its path is the directory, "/" and
  // "fppalv".
  explicit BibliothequePalettes(const char* repertoireUtilisateur);
  const std::string& Chemin() const { return m_chemin; }

  // The live palettes of a kind (every kind for fppalv::kTousGenres), in
  // file order, among the whole records. A missing library lists nothing.
  std::vector<PaletteListee> Lister(int genre) const;

  // The first live record with that name (byte for byte, trimmed) and of
  // that kind (any kind for fppalv::kTousGenres): its entries. false, with
  // entrees untouched, when no such record can be read whole.
  bool Lire(const char* nom, int genre, std::vector<EntreePaletteValeurs>& entrees) const;

  // The writes below change the library in place (commun/
  // ModificationSurPlace.h): the file is opened through the platform's door
  // (created when absent, for an append), and forced onto the disk (with
  // the names of its folder when it was empty or missing) before the write
  // is done. One that fails (the file cannot be opened, a write stops part
  // way, the forcing fails) or is refused leaves the file with every byte
  // and the length it had, and false is returned: *echec, when given, says
  // why.

  // Appends a live record after the last whole record, cutting what
  // follows it (a record cut part way, in no listing, which would end every
  // scan before the new one), by the append rule of the libraries
  // (ModificationSurPlace::EcrireApres). Refused where what
  // follows is other damage (EchecSurPlace::Cause::Refus: the library said
  // damaged).
  bool Ajouter(const char* nom, int genre, const EntreePaletteValeurs* entrees, int nombre,
               EchecSurPlace* echec = nullptr) const;

  // A name as a record keeps it, and as the listing shows it: up to a NUL,
  // at most 100 bytes, its trailing blanks dropped. The changes below store
  // and look for a palette under the name `nom` keeps.
  static std::string NomGarde(const char* nom);

  // Marks the record of that ordinal deleted (4 bytes written). Refused
  // when the record is not a whole one, or no longer the live palette
  // `nom` the listing gave (EchecSurPlace::Cause::Perime: the library
  // changed since, or another lies at its name).
  bool Supprimer(int ordinal, const char* nom, EchecSurPlace* echec = nullptr) const;

  // What the editors' Save does: appends the palette and, when it replaces
  // a record (ordinalRemplace >= 0, a live palette of the same name, as
  // Supprimer checks it), marks that one deleted once the new one is
  // written, in the same change: a failed save neither loses the old
  // palette nor leaves the new one beside it. Without one to replace (the
  // dialog listed no palette of that name), nothing is written where a live
  // palette of that name, of any kind, lies there by now
  // (EchecSurPlace::Cause::Perime). A failure is said (EchecSurPlace::Dire).
  bool Enregistrer(const char* nom, int genre, const EntreePaletteValeurs* entrees, int nombre,
                   int ordinalRemplace) const;

 private:
  std::string m_chemin;
};
