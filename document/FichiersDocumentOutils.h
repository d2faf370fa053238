// Small tools shared by the writers and readers of document files: a file
// that closes itself and reports failed writes, a large write buffer, a
// block reader, and the records of the data files, each laid out by one list
// of fields that both the writer and the reader follow.
#pragma once

#include "document/DocumentVecteur.h"
#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // The runs in order, each from where it lies.
  bool EcrireMorceaux(const plateforme::MorceauFichier* morceaux, std::size_t nombre);
  bool Lire(void* donnees, std::size_t taille);
  // Closes the file; false when a write failed or the data could not be flushed.
  bool Fermer();

 private:
  std::FILE* m_f = nullptr;
  std::unique_ptr<char[]> m_tampon;
};

// A file written through one large buffer that is handed to the system a
// block at a time, instead of a write per record. Large runs that already
// lie in memory (the vertices of arcs) are not copied into it: the system
// takes them from where they are, between the buffered bytes around them.
class TamponEcriture {
 public:
  explicit TamponEcriture(Flux& flux);
  // Writes through memoire (Capacite bytes, allocated there if empty), so
  // that the files of one save reuse memory already mapped.
  TamponEcriture(Flux& flux, std::unique_ptr<char[]>& memoire);
  TamponEcriture(const TamponEcriture&) = delete;
  TamponEcriture& operator=(const TamponEcriture&) = delete;

  // Room for n more bytes (at most Capacite), to be filled at once.
  char* Reserver(std::size_t n) {
    if (m_taille - m_utilise < n) Vider();
    char* p = m_tampon + m_utilise;
    m_utilise += n;
    return p;
  }
  // Gives back the last n bytes reserved and not filled.
  void Rendre(std::size_t n) { m_utilise -= n; }
  // A run of writes without going through the buffer's members for each:
  // how many of `nombre` items of at most n bytes (n at most Capacite) the
  // buffer has room for, at least one; they are written from Courant() on,
  // and Avancer(end of the last one) keeps them. Writes through a char
  // pointer may change any member as far as the compiler knows, so that a
  // Reserver per record would load and store the count for every record.
  int Places(std::size_t n, int nombre) {
    if (m_taille - m_utilise < n) Vider();
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(nombre), (m_taille - m_utilise) / n));
  }
  char* Courant() const { return m_tampon + m_utilise; }
  void Avancer(const char* fin) { m_utilise = static_cast<std::size_t>(fin - m_tampon); }
  void Ajouter(const void* donnees, std::size_t n);
  // n bytes written from where they lie: they must stay as they are until
  // the next Vider. Runs below a few kilobytes are copied: the system takes
  // each run handed over at a cost that only a long run repays.
  void AjouterSurPlace(const void* donnees, std::size_t n);
  // Writes what is buffered; false once any write has failed.
  bool Vider();
  static constexpr std::size_t Capacite = std::size_t{1} << 20;

 private:
  // The bytes buffered since the last run handed over become a run.
  void CloreCopie();
  static constexpr std::size_t MaxMorceaux = 1024;
  static constexpr std::size_t MinSurPlace = 4096;
  Flux& m_flux;
  std::unique_ptr<char[]> m_propre;
  char* m_tampon;
  std::size_t m_taille = Capacite;
  std::size_t m_utilise = 0;
  std::size_t m_debutCopie = 0;  // start of the buffered bytes not yet in a run
  plateforme::MorceauFichier m_morceaux[MaxMorceaux];
  std::size_t m_nombreMorceaux = 0;
  bool m_ok = true;
};

// A data file read in large blocks, its records handed out from memory.
class LecteurBlocs {
 public:
  explicit LecteurBlocs(const std::string& chemin);
  LecteurBlocs(const LecteurBlocs&) = delete;
  LecteurBlocs& operator=(const LecteurBlocs&) = delete;

  bool Ouvert() const { return m_flux.Ouvert(); }
  // Size of the file in bytes (0 when unknown).
  std::size_t TailleFichier() const { return m_tailleFichier; }
  // The next n bytes (n at most Capacite), valid until the next call; null
  // when the file ends before them.
  const unsigned char* Suivant(std::size_t n);
  // Up to n of the next bytes copied into destination; the count copied.
  std::size_t Copier(void* destination, std::size_t n);
  // Whether the records read took the file whole; where Suivant found a
  // part of one at the end (a file cut inside a record, or not made of such
  // records), the file is said damaged, named, and false returned.
  bool VerifierEntier() const;
  static constexpr std::size_t Capacite = std::size_t{1} << 18;

 private:
  bool Remplir(std::size_t n);
  std::string m_chemin;
  Flux m_flux;
  std::unique_ptr<unsigned char[]> m_tampon;
  std::size_t m_debut = 0, m_fin = 0;
  std::size_t m_tailleFichier = 0;
  std::size_t m_perdus = 0;  // the bytes left when Suivant found too few
};

// The key fields are short and of the document's width, known only at run
// time: a call to memcpy or strnlen per record costs more than the copy.
// These copy them a word at a time, the last word overlapping the one
// before, and read nothing outside the field.

// The n bytes at source to destination.
inline void CopierChampCourt(char* destination, const char* source, std::size_t n) {
  if (n < 8) {
    std::memcpy(destination, source, n);
    return;
  }
  for (std::size_t o = 0; o + 8 < n; o += 8) std::memcpy(destination + o, source + o, 8);
  std::memcpy(destination + n - 8, source + n - 8, 8);
}

// The text of a key field of `taille` bytes (up to its first zero byte) at
// sortie; the end of the text. Whole words are stored: up to `taille` bytes
// from sortie may be written, the bytes past the text left for the caller
// to overwrite.
inline char* CopierTexteCle(char* sortie, const char* cle, std::size_t taille) {
  if (taille < 8) {
    const std::size_t n = strnlen(cle, taille);
    std::memcpy(sortie, cle, n);
    return sortie + n;
  }
  constexpr std::uint64_t Uns = 0x0101010101010101ULL, Hauts = 0x8080808080808080ULL;
  for (std::size_t o = 0;; o += 8) {
    const bool dernier = o + 8 >= taille;
    if (dernier) o = taille - 8;
    std::uint64_t mot;
    std::memcpy(&mot, cle + o, 8);
    std::memcpy(sortie + o, &mot, 8);
    // The lowest byte flagged is the word's first zero byte (little-endian).
    if (const std::uint64_t zeros = (mot - Uns) & ~mot & Hauts)
      return sortie + o + static_cast<std::size_t>(std::countr_zero(zeros) / 8);
    if (dernier) return sortie + taille;
  }
}

// Which fields the records of an attribute type carry: a value (types 2 and
// 3), a key (types 1 and 3).
constexpr bool AvecValeur(int typeAttribut) {
  return typeAttribut == 2 || typeAttribut == 3;
}
constexpr bool AvecCle(int typeAttribut) {
  return typeAttribut == 1 || typeAttribut == 3;
}

// The attribute fields that end the point, line and zone records: a value
// (8 bytes), then a key field of the document's key size, as the attribute
// type has them.
struct ChampsAttributs {
  constexpr ChampsAttributs(int typeAttribut, int tailleCleDocument)
      : valeur(AvecValeur(typeAttribut)), cle(AvecCle(typeAttribut)), tailleCle(tailleCleDocument) {}
  bool valeur;
  bool cle;
  int tailleCle;
};

// The three ways of going over the fields of a record, in the order the file
// holds them: laying them out, decoding them, counting their bytes. A record
// kind lists its fields once (its Champs function) and each of the three
// follows that list, so that the writer, the reader and the record size
// cannot disagree.
class Ecriture {  // packed little-endian fields into memory
 public:
  explicit Ecriture(char* p) : m_p(p) {}
  char* Fin() const { return m_p; }
  void Entier(int v) { Copier(&v, 4); }
  void Reel(double v) { Copier(&v, 8); }
  // The key field: taille bytes of source; null writes zeros.
  void Octets(const char* source, int taille) {
    if (source)
      CopierChampCourt(m_p, source, static_cast<std::size_t>(taille));
    else
      std::memset(m_p, 0, static_cast<std::size_t>(taille));
    m_p += taille;
  }

 private:
  void Copier(const void* v, std::size_t n) {
    std::memcpy(m_p, v, n);
    m_p += n;
  }
  char* m_p;
};

class Lecture {  // the same fields read back
 public:
  explicit Lecture(const unsigned char* p) : m_p(p) {}
  void Entier(int& v) { Copier(&v, 4); }
  void Reel(double& v) { Copier(&v, 8); }
  // The key field stays in the record: source points at its taille bytes.
  void Octets(const char*& source, int taille) {
    source = reinterpret_cast<const char*>(m_p);
    m_p += taille;
  }

 private:
  void Copier(void* v, std::size_t n) {
    std::memcpy(v, m_p, n);
    m_p += n;
  }
  const unsigned char* m_p;
};

class Comptage {  // the byte count of the fields
 public:
  constexpr void Entier(int) { taille += 4; }
  constexpr void Reel(double) { taille += 8; }
  constexpr void Octets(const char*, int n) { taille += static_cast<std::size_t>(n); }
  std::size_t taille = 0;
};

// The value and key that end the object records.
template <class Champ>
constexpr void ChampsObjet(Champ& c, const ChampsAttributs& a, double& valeur, const char*& cle) {
  if (a.valeur) c.Reel(valeur);
  if (a.cle) c.Octets(cle, a.tailleCle);
}

// ".pt": x, y, then the attributes. An end record (x and y 50000.0) follows
// the last point.
struct EnregistrementPoint {
  double x = 0.0, y = 0.0, valeur = 0.0;
  const char* cle = nullptr;
  template <class Champ>
  constexpr void Champs(Champ& c, const ChampsAttributs& a) {
    c.Reel(x);
    c.Reel(y);
    ChampsObjet(c, a, valeur, cle);
  }
  static constexpr double Fin = 50000.0;
  bool EstFin() const { return x == Fin && y == Fin; }
};

// ".lg" head: vertex count, flag, then the attributes; the vertices follow.
struct EnteteLigne {
  int nombre = 0, drapeau = 0;
  double valeur = 0.0;
  const char* cle = nullptr;
  template <class Champ>
  constexpr void Champs(Champ& c, const ChampsAttributs& a) {
    c.Entier(nombre);
    c.Entier(drapeau);
    ChampsObjet(c, a, valeur, cle);
  }
};

// ".zon": zone number, centroid x, y, then the attributes.
struct EnregistrementZone {
  int numero = 0;
  double x = 0.0, y = 0.0, valeur = 0.0;
  const char* cle = nullptr;
  template <class Champ>
  constexpr void Champs(Champ& c, const ChampsAttributs& a) {
    c.Entier(numero);
    c.Reel(x);
    c.Reel(y);
    ChampsObjet(c, a, valeur, cle);
  }
};

// ".arc" head: vertex count, flag, left zone, right zone; the vertices follow.
struct EnteteArc {
  int nombre = 0, drapeau = 0, gauche = 0, droite = 0;
  template <class Champ>
  constexpr void Champs(Champ& c, const ChampsAttributs&) {
    c.Entier(nombre);
    c.Entier(drapeau);
    c.Entier(gauche);
    c.Entier(droite);
  }
};

// A vertex of the ".lg" and ".arc" records: x, y.
inline constexpr std::size_t TailleSommet = 16;

template <class R>
constexpr std::size_t TailleEnregistrement(const ChampsAttributs& a) {
  Comptage c;
  R r{};
  r.Champs(c, a);
  return c.taille;
}

// Lays out the record r at p; the end of the record.
template <class R>
char* PlacerEnregistrement(char* p, R r, const ChampsAttributs& a) {
  Ecriture e(p);
  r.Champs(e, a);
  return e.Fin();
}

// Lays out the record r of `taille` bytes (its TailleEnregistrement).
template <class R>
void EcrireEnregistrement(TamponEcriture& t, R r, const ChampsAttributs& a, std::size_t taille) {
  PlacerEnregistrement(t.Reserver(taille), r, a);
}

template <class R>
R LireEnregistrement(const unsigned char* p, const ChampsAttributs& a) {
  R r;
  Lecture l(p);
  r.Champs(l, a);
  return r;
}

// The object tables of a document as the writers read them, taken once:
// records are laid out through char pointers, which the compiler must assume
// may change the document's members, so that reading the tables through the
// document would load their addresses again for every record.
class TablesObjets {
 public:
  explicit TablesObjets(const CDocumentVecteur& d)
      : m_coordonnees(d.Coordonnees),
        m_valeurs(d.Valeurs),
        m_cles(d.Cles),
        m_tailleCle(static_cast<std::size_t>(d.TailleCle)),
        m_nombre(d.NombreObjets) {}
  // The key field of object i (null: a zero field) and its value, as the
  // data files record them.
  const char* Cle(int i) const {
    return m_cles && i < m_nombre ? m_cles + static_cast<std::size_t>(i) * m_tailleCle : nullptr;
  }
  double Valeur(int i) const { return m_valeurs && i < m_nombre ? m_valeurs[i] : 0.0; }
  // The values of the objects in order (null without a table of values).
  const double* Valeurs() const { return m_valeurs; }
  // The position of point or centroid i.
  double X(int i) const { return m_coordonnees[2 * static_cast<std::size_t>(i)]; }
  double Y(int i) const { return m_coordonnees[2 * static_cast<std::size_t>(i) + 1]; }

 private:
  const double* m_coordonnees;
  const double* m_valeurs;
  const char* m_cles;
  std::size_t m_tailleCle;
  int m_nombre;
};

inline const char* CleObjet(const CDocumentVecteur& d, int i) {
  return TablesObjets(d).Cle(i);
}
inline double ValeurObjet(const CDocumentVecteur& d, int i) {
  return TablesObjets(d).Valeur(i);
}

// Creates the file `chemin` with `mode` and writes it with `ecrire` (false
// on a failed write). Failures show their message, naming the file `nom`
// (AfficherEchecCreation), and give false.
template <class F>
bool EcrireFichier(const std::string& chemin, const std::string& nom, F ecrire, const char* mode = "wb") {
  Flux f(chemin, mode);
  if (!f.Ouvert()) {
    AfficherEchecCreation(chemin, nom);
    return false;
  }
  const bool ecrit = ecrire(f);
  if (!f.Fermer() || !ecrit) {
    AfficherDisquePlein();
    return false;
  }
  return true;
}

// Whether a position read from a file is one (no infinity, no NaN): the
// program never writes other coordinates, so any other is damage.
inline bool PositionFinie(double x, double y) {
  return std::isfinite(x) && std::isfinite(y);
}

// How reading an arc record went.
enum class EtatArc {
  Lu,
  EnteteInvalide,       // a count no arc can hold (or zones the caller refuses)
  MemoireInsuffisante,  // the arc could not be allocated
  Tronque,              // the file ends inside the vertices
  SommetsInvalides,     // a vertex is not a finite position
};
// The vertices that follow an arc record's head: on success `arc` is a new
// arc, owned by the caller, with its count, flag and window set; otherwise it
// is null.
// The arc is taken from the reserve while it has room (none: the heap).
// `horsDemiTour`, when given, is set once a longitude read lies beyond a half
// turn (and is left as it was otherwise).
EtatArc LireSommetsArc(LecteurBlocs& f, int nombre, int drapeau, ReserveArcs* reserve, CArc*& arc,
                       bool* horsDemiTour = nullptr);
// Shows the message of a failed read of the arc file `nom`.
void AfficherEchecArc(EtatArc etat, const std::string& nom);

// The header keyword lines as read: only what the file holds is set.
struct EnteteLue {
  std::optional<int> version, echelle, type, attribut, tailleCle, fin, test, cleInitiale, cleIncrement, cleChiffres;
  std::optional<std::string> nom, date, creation, operateur, datum, prefixe, suffixe;
};
// Reads every keyword line of a ".car" header; other lines are passed over.
void LireEntete(std::FILE* f, EnteteLue& entete);

// The key width of a header as the reader takes it: a width that sizes the
// records (a key is present) must be one the program writes; otherwise it
// sizes nothing and is brought within bounds. 0 for a refused width.
int TailleCleLue(int typeAttribut, int tailleCle);

// The largest length of a Shapefile geometry file, in 16-bit words: the
// format stores lengths and offsets as signed 32-bit counts. Variable so that
// tests can reach it without writing gigabytes.
extern std::int64_t MotsMaxShapefile;

// A save replaces a set of files (a document's header and data files, the
// files of a Shapefile) as one step: readers find the previous set whole or
// the new one whole, never a mix, whatever stops the save and wherever, a
// power cut included.
//
//  0. The caller holds the set's lock (CheminVerrou of its main file) for
//     the whole save, so that two programs never save one set at once and
//     an opening never takes a save that goes on for an interrupted one.
//  1. Every file is written beside the file its final name reaches (the one
//     a symbolic link names), as "<file>.vtmp", created anew (whatever lay
//     at that name removed first, never written through). A write that
//     fails removes them; the previous files were not touched.
//  2. A file the user protected against writing refuses the whole set.
//     Every temporary is forced onto the disk.
//  3. The journal "<journal>" is written (through its own ".vtmp", forced
//     onto the disk, then renamed, so that it is either absent or whole):
//     one line per file of the set, "A <name>" for a file that has a
//     previous version, "N <name>" for one that has none, names relative to
//     the journal's folder.
//  4. Each previous version gets a second name "<file>.vold" (a hard link,
//     a copy where the file system has none): it stays whole from here on.
//     The folders' names are forced onto the disk.
//  5. The temporaries are renamed over their files, the one registered
//     first (the header) last; each keeps the mode of the file it replaces.
//     The folders' names are forced onto the disk.
//  6. The journal is removed, and that forced onto the disk: from this
//     instant the new set is the saved one.
//  7. The ".vold" names are removed.
// A rename that fails makes the save put each ".vold" back (and remove the
// new files that had no previous version) before it reports the failure.
// The next reading of a set whose save was interrupted (Recuperer) follows
// the journal only when it is a save's: a regular file with one name, of
// this user, or of a user who could have replaced every file it names (a
// team-mate in a folder both may write, the owner of a sticky folder; the
// rule of PouvaitRemplacer), and read as a save writes it: each file of the
// set once, no ".vold" beside a new file, every ".vold" a regular file the
// save can have made (with one name, or the file it keeps, of a user whose
// file the journal's author could replace there). The save's files are
// looked for where it wrote them: beside the file its author's own links
// reach. Then, with no temporary or undo mark of the save left (all were
// on the disk before the journal; anything else at those names says
// nothing), every file had reached its name: the save is completed
// (journal and ".vold" names removed). Otherwise the previous version comes
// back, where this user may do it; where not, it is read from the ".vold"
// names and the journal stays. A journal cut short puts back every ".vold"
// there is. Any other journal is not followed: the set is read from its
// own names, and a save is refused naming it; one that may describe a save
// but cannot be read refuses the opening. Without a journal, leftover
// ".vtmp" and ".vold" names of this user are only removed: either the
// renames had not begun, or the new set was complete.
class RemplacementFichiers {
 public:
  // Without a journal: for one file, whose rename is a step of its own.
  RemplacementFichiers() = default;
  explicit RemplacementFichiers(std::string journal) : m_journal(std::move(journal)) {}
  RemplacementFichiers(const RemplacementFichiers&) = delete;
  RemplacementFichiers& operator=(const RemplacementFichiers&) = delete;
  ~RemplacementFichiers();

  // The name to write instead of the final one, to be created with
  // ModeProvisoireBinaire or ModeProvisoireTexte.
  std::string Provisoire(const std::string& final);
  // Forgets a file that could not be created (and whose writing may be skipped).
  void Retirer(const std::string& provisoire);
  // Puts the written files in the place of their final names, as above.
  // false when the set could not be replaced: the previous files are back
  // in place (unless putting them back failed too: the journal and the
  // temporaries then stay for the next reading), and EnEchec() names the
  // file that failed (the first registered when the journal itself could
  // not be written), or what lay in the way at a name the save needed.
  bool Valider();
  const std::string& EnEchec() const { return m_enEchec; }
  // Says why Valider failed: the name taken and by what, or the write
  // message naming the file.
  void DireEchec() const;

  // What lies at a name where a save leaves its work, as that save's work:
  // not it, it, or what nothing tells from it (a file with other names).
  enum class Travail { Non, Oui, Douteux };

  // What the journal of a set says of its last save.
  enum class EtatJournal {
    Absent,        // no save was interrupted
    Etranger,      // no save's journal (a link, a folder, a pipe), or one
                   // whose author could not have replaced the files it
                   // names: not followed
    Inaccessible,  // the journal of a user who could have replaced the
                   // files, that this user may not read: neither followed
                   // nor ruled out
    Invalide,      // this user's, but no save writes it so: not followed,
                   // replaced by a save
    Douteux,       // the journal, a temporary, the mark or a previous
                   // version has other names: neither followed nor ruled
                   // out, replaced by a save
    Coupe,         // cut short: the previous version is put back where kept
    Interrompu,    // the save stopped before every file reached its name
    Termine,       // every file reached its name; only the journal was left
  };
  // A file of the set as the journal records it.
  struct Entree {
    std::string final;
    std::string cible;  // where the save wrote it: final, or the file its author's link names
    bool precedent;     // a previous version existed
    unsigned auteur;    // the user whose save it is (the journal's owner)
    bool gardee = false;  // this save gave it its second name (a recovery, which
                          // cannot know, looks at what lies there)
    // Puts the previous version back (or removes a file that had none);
    // false when it could not. A recovery acts where the save wrote only,
    // on files its save can have made.
    bool Remettre(bool recuperation) const;
    // Removes the save's temporaries of the file.
    void SupprimerRestes(bool recuperation) const;
  };
  // The journal's state and, for a journal that is followed, its files
  // (those of a cut journal: every file of the set), without a change;
  // `auteur`, when given, receives the journal's owner; `douteux`, the
  // name that makes it Douteux.
  static EtatJournal Examiner(const std::string& journal, const std::string& base,
                              std::initializer_list<const char*> extensions, std::vector<Entree>& entrees,
                              unsigned* auteur = nullptr, std::string* douteux = nullptr);

  enum class Recuperation {
    Faite,                // one version whole under the set's names
    JournalEtranger,      // a journal that is not followed: nothing done
    JournalInaccessible,  // a journal that may describe a save, unreadable: nothing done
    JournalInvalide,      // a journal that no save wrote: nothing done
    JournalDouteux,       // a journal that may or may not describe a save: nothing done
    Echec,                // the previous files could not be put back: the journal stays
  };
  // Brings back to one version whole a set whose replacement was stopped
  // part way, as above; without a journal, the leftover names of the set's
  // possible files (base followed by each extension) are removed.
  // `defaite`, when given, tells whether an interrupted save was undone.
  static Recuperation Recuperer(const std::string& journal, const std::string& base,
                                std::initializer_list<const char*> extensions, bool* defaite = nullptr);

 private:
  struct Fichier {
    std::string provisoire, final;
    std::string cible;  // the file final reaches, links followed
  };
  // Valider's steps; false at the first that fails.
  bool Remplacer();
  bool EcrireJournal();
  // The journal's lines (Interrompu), or why they are not followed;
  // `auteur` is its owner.
  static EtatJournal LireJournal(const std::string& journal, const std::string& base,
                                 std::initializer_list<const char*> extensions, unsigned auteur,
                                 std::vector<Entree>& entrees);
  // Records the failure of Valider.
  void Echouer(const std::string& nom, bool obstacle);
  // Puts every previous file back and removes the journal, then the
  // temporaries; false when a file could not be put back (the journal
  // then stays, the temporaries with it).
  bool Annuler(bool recuperation);
  std::vector<Fichier> m_fichiers;
  std::vector<Entree> m_entrees;
  std::string m_journal;
  std::string m_enEchec;
  bool m_obstacle = false;  // m_enEchec is a name taken by something else
  plateforme::InfosNom m_infosObstacle;
  bool m_valide = false;
  bool m_journalLaisse = false;  // an undo failed: the journal and temporaries stay
};

// How a temporary of a save is created: anew, never through whatever lies
// at its name.
inline constexpr char ModeProvisoireBinaire[] = "wbx";
inline constexpr char ModeProvisoireTexte[] = "wtx";

// The files a document's saves may write, after its path without extension.
inline constexpr std::initializer_list<const char*> ExtensionsDocument = {".car", ".txt", ".pt", ".lg", ".zon", ".arc"};

// The journal of a document's saves (path without extension), the recovery
// of an interrupted save of that document (RemplacementFichiers::Recuperer
// over its possible files), and the lock its saves and openings hold.
std::string JournalDocument(const std::string& chemin);
RemplacementFichiers::Recuperation RecupererDocument(const std::string& chemin);

// The start of a save of a set of files: the lock of its main file taken
// (another program's save or opening of it waited for a while), and an
// interrupted save of the set completed or undone (Recuperer), as its
// journal would otherwise name the previous files of this save. false,
// said, when the set is still busy, the interrupted save cannot be undone,
// or another user's journal lies at the journal's name.
bool PreparerRemplacement(plateforme::VerrouFichier& verrou, const std::string& principal, const std::string& journal,
                          const std::string& base, std::initializer_list<const char*> extensions);
std::string VerrouDocument(const std::string& chemin);

// A document's files as an opening reads them, for as long as it lives:
// the document's lock held (another program's save of it waited for), an
// interrupted save completed or undone first; where it cannot be undone (a
// read-only place, another user's files in a sticky folder), the previous
// version is read as it lies, each file from the second name the journal
// keeps where there is one, and the disk is left unchanged. Nothing is read
// while another program saves the document for longer than the wait, while
// something that is no lock file lies at the lock's name, or while a
// journal that may describe a save cannot be read or cannot be told from
// one put in its place.
class LectureDocument {
 public:
  explicit LectureDocument(const std::string& chemin);
  // The document is not to be read (see above).
  bool Refusee() const { return m_refus != Refus::Aucun; }
  // Says why.
  void DireRefus() const;
  // An interrupted save was undone by this opening.
  bool SauvegardeDefaite() const { return m_defaite; }
  // The file to read for the document's file of that extension.
  std::string Fichier(const char* extension) const;

 private:
  enum class Refus { Aucun, Occupe, VerrouBloque, JournalInaccessible, NomDouteux };
  plateforme::VerrouFichier m_verrou;
  std::string m_chemin;
  Refus m_refus = Refus::Aucun;
  unsigned m_auteur = 0;  // the journal's owner
  std::string m_douteux;  // the name that makes the journal Douteux
  bool m_defaite = false;
  // The previous version kept beside the names is read, from these files.
  bool m_anciens = false;
  std::vector<RemplacementFichiers::Entree> m_entrees;
};

}  // namespace fichiers
