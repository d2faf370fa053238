// Small tools shared by the writers and readers of document files: a file
// that closes itself and reports failed writes, a large write buffer, a
// block reader, and the records of the data files, each laid out by one list
// of fields that both the writer and the reader follow.
#pragma once

#include "document/DocumentVecteur.h"
#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "document/RemplacementFichiers.h"
#include "platform/Fichier.h"
#include "platform/SommeFichier.h"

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

class Flux {
 public:
  Flux(const std::string& chemin, const char* mode);
  ~Flux();
  Flux(const Flux&) = delete;
  Flux& operator=(const Flux&) = delete;

  bool Ouvert() const { return m_f != nullptr; }
  // The stream itself, for what is written or read otherwise than below:
  // the bytes written are then no longer known by their sum (Ecrits).
  std::FILE* Fichier() {
    m_sommeEntiere = false;
    return m_f;
  }
  bool Ecrire(const void* donnees, std::size_t taille);
  // The runs in order, each from where it lies.
  bool EcrireMorceaux(const plateforme::MorceauFichier* morceaux, std::size_t nombre);
  bool Lire(void* donnees, std::size_t taille);
  // Hands the writes to the system as they come, past the stream's buffer.
  void SansTampon();
  // Closes the file; false when a write failed or the data could not be flushed.
  bool Fermer();
  // The system's error of the first write (or closing) that failed; 0 when
  // none did, or it is unknown.
  int Erreur() const { return m_erreur; }
  // Once closed: what was written, summed as it went out, where every
  // byte of the file went through Ecrire and EcrireMorceaux in order
  // (otherwise not `connus`).
  const OctetsEcrits& Ecrits() const { return m_ecrits; }

 private:
  bool Noter(bool ok);
  void Sommer(const void* donnees, std::size_t taille);
  std::FILE* m_f = nullptr;
  int m_erreur = 0;
  std::unique_ptr<char[]> m_tampon;
  plateforme::SommeOctets m_somme;
  long long m_octets = 0;
  bool m_sommeEntiere = true;
  OctetsEcrits m_ecrits;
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

// Writes the file `nom` of the set `remplacement` into its temporary,
// created anew, with `ecrire` (false on a failed write); the set is given
// what went out (Ecrits), so that it need not read the file back to mark
// it. Failures show their message, naming the file `nom`
// (AfficherEchecCreation), and give false.
template <class F>
bool EcrireFichier(RemplacementFichiers& remplacement, const std::string& nom, F ecrire) {
  const std::string chemin = remplacement.Provisoire(nom);
  Flux f(chemin, ModeProvisoireBinaire);
  if (!f.Ouvert()) {
    AfficherEchecCreation(chemin, nom);
    return false;
  }
  const bool ecrit = ecrire(f);
  if (!f.Fermer() || !ecrit) {
    AfficherEchecDisque(f.Erreur());
    return false;
  }
  remplacement.NoterEcrits(chemin, f.Ecrits());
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

}  // namespace fichiers
