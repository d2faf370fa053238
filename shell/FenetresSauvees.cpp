#include "shell/FenetresSauvees.h"

#include "commun/ModificationSurPlace.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/AngleDms.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLongueurNom = 260;
// A record's lines: its status, the database's name, the window's, the four
// coordinates.
constexpr int kLignes = 7;
// The widths the program writes: the names padded ("%-100.100s",
// "%-20.20s"), a coordinate "%15.4f".
constexpr std::size_t kLargeurBase = 100, kLargeurNom = 20, kLargeurNombre = 15, kDecimales = 4;
// No record holds a longer line.
constexpr std::size_t kLigneMax = 1024;

// How the reader found what follows in the file.
enum class Lecture {
  Entiere,  // a whole record
  Rien,     // nothing but blanks to the end of the file
  Coupee,   // a record as the program writes it, the file ending inside it
  Fausse,   // anything else: no record
};

bool Blanc(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void SansBlancsFinaux(std::string& s) {
  while (!s.empty() && Blanc(s.back())) s.pop_back();
}

// A name as a record keeps it: up to its first line end (a name never spans
// lines), at most `largeur` characters, its trailing blanks dropped.
std::string NomEcrit(const char* nom, std::size_t largeur) {
  std::string s(nom, std::min(std::strcspn(nom, "\r\n"), largeur));
  SansBlancsFinaux(s);
  return s;
}

// A live record, its lines ended by `finLigne`.
std::string Enregistrement(const char* base, const char* nom, const double fenetre[4], const char* finLigne) {
  // Wide enough for the largest double in "%15.4f".
  char ligne[400];
  std::string s = std::string("1") + finLigne;
  std::snprintf(ligne, sizeof ligne, "%-100.100s%s", NomEcrit(base, kLargeurBase).c_str(), finLigne);
  s += ligne;
  std::snprintf(ligne, sizeof ligne, "%-20.20s%s", NomEcrit(nom, kLargeurNom).c_str(), finLigne);
  s += ligne;
  for (int i = 0; i < 4; ++i) {
    std::snprintf(ligne, sizeof ligne, "%15.4f%s", fenetre[i], finLigne);
    s += ligne;
  }
  return s;
}

// Whether `ligne` (its line end aside) is line `i` of a record as the
// program writes it or, not `entiere`, the start of one.
bool LigneDuProgramme(int i, const std::string& ligne, bool entiere) {
  const std::size_t n = ligne.size();
  if (ligne.find_first_of("\r\n") != std::string::npos) return false;
  if (i == 0) return ligne == "1" || (!entiere && n == 0);
  if (i <= 2) {
    const std::size_t largeur = i == 1 ? kLargeurBase : kLargeurNom;
    return entiere ? n == largeur : n <= largeur;
  }
  // "%15.4f": blanks before it up to 15 characters, a sign, digits, a
  // point, four decimals.
  std::size_t p = 0;
  while (p < n && ligne[p] == ' ') ++p;
  const bool blancs = p > 0;
  if (p < n && ligne[p] == '-') ++p;
  const std::size_t entier = p;
  while (p < n && std::isdigit(static_cast<unsigned char>(ligne[p]))) ++p;
  const bool chiffres = p > entier, point = chiffres && p < n && ligne[p] == '.';
  std::size_t decimales = 0;
  if (point)
    for (++p; p < n && decimales < kDecimales && std::isdigit(static_cast<unsigned char>(ligne[p])); ++p) ++decimales;
  if (p != n) return false;
  if (!point) {
    // Digits may still come: as long as the blanks leave room for the
    // shortest end, a digit, the point and the decimals.
    return !entiere && (!blancs || n + (chiffres ? 0 : 1) + 1 + kDecimales <= kLargeurNombre);
  }
  const std::size_t longueur = n + kDecimales - decimales;  // once its decimals are written
  if (entiere && decimales != kDecimales) return false;
  return blancs ? longueur == kLargeurNombre : longueur >= kLargeurNombre;
}

// Whether `octets`, the bytes from a status to the end of the file, begin a
// record as the program writes it (lines ended by CR LF) and stop inside
// it: more is missing than the line end of its last line (without which it
// reads whole).
bool EnregistrementCoupe(const std::string& octets) {
  std::size_t debut = 0;
  for (int i = 0; i < kLignes; ++i) {
    const std::size_t fin = octets.find("\r\n", debut);
    if (fin == std::string::npos) {
      std::string reste = octets.substr(debut);
      // A carriage return ends the line: what comes before it is the line.
      const bool retour = !reste.empty() && reste.back() == '\r';
      if (retour) reste.pop_back();
      if (!LigneDuProgramme(i, reste, retour)) return false;
      return i < kLignes - 1 || !LigneDuProgramme(i, reste, true);
    }
    if (!LigneDuProgramme(i, octets.substr(debut, fin - debut), true)) return false;
    debut = fin + 2;
  }
  return false;
}

// One line: its bytes up to its line feed, which is read and added to
// `octets` with them, not kept in `ligne`; `finie`, whether there was one.
// false where the file cannot be read or the line is longer than any
// record's.
bool LireLigne(std::FILE* f, std::string& ligne, bool& finie, std::string& octets) {
  ligne.clear();
  finie = false;
  for (int c; (c = std::getc(f)) != EOF;) {
    octets += static_cast<char>(c);
    if (c == '\n') {
      finie = true;
      return true;
    }
    if (ligne.size() >= kLigneMax) return false;
    ligne += static_cast<char>(c);
  }
  return !std::ferror(f);
}

// Takes the lines of a record, their trailing blanks dropped; false where
// one is not what its place holds.
bool Prendre(std::string (&lignes)[kLignes], FenetreSauvee& r) {
  for (std::string& ligne : lignes) SansBlancsFinaux(ligne);
  if (lignes[0] != "0" && lignes[0] != "1") return false;
  if (lignes[1].size() > kLongueurNom || lignes[2].size() > kLongueurNom) return false;
  r.Statut = lignes[0][0] - '0';
  std::memcpy(r.Base, lignes[1].c_str(), lignes[1].size() + 1);
  std::memcpy(r.Nom, lignes[2].c_str(), lignes[2].size() + 1);
  double* valeurs[4] = {&r.X1, &r.Y1, &r.X2, &r.Y2};
  for (int i = 0; i < 4; ++i) {
    const char* texte = lignes[3 + i].c_str();
    char* fin = nullptr;
    *valeurs[i] = std::strtod(texte, &fin);
    if (fin == texte || *fin != '\0') return false;
  }
  return true;
}

// The record that follows in f (binary), by the rule LireFenetreSauvee
// states. `manque` receives what its last line lacks of its line end
// ("\r\n", or "\n" after a carriage return; empty where it has it).
Lecture LireEnregistrement(std::FILE* f, FenetreSauvee& r, std::string& manque) {
  manque.clear();
  int c;
  while ((c = std::getc(f)) != EOF && Blanc(c)) {
  }
  if (c == EOF) return std::ferror(f) ? Lecture::Fausse : Lecture::Rien;
  if (std::ungetc(c, f) == EOF) return Lecture::Fausse;
  r.Position = std::ftell(f);
  std::string lignes[kLignes], octets;
  bool finie = true;
  for (int i = 0; i < kLignes; ++i) {
    if (!finie) return EnregistrementCoupe(octets) ? Lecture::Coupee : Lecture::Fausse;
    if (!LireLigne(f, lignes[i], finie, octets)) return Lecture::Fausse;
  }
  if (!finie && EnregistrementCoupe(octets)) return Lecture::Coupee;
  if (!Prendre(lignes, r)) return Lecture::Fausse;
  r.Fin = r.Position + static_cast<long>(octets.size());
  if (!finie) manque = !octets.empty() && octets.back() == '\r' ? "\n" : "\r\n";
  return Lecture::Entiere;
}

// The file read from its start: its whole records, where the last ends,
// what its last line lacks of its line end, and what follows them.
struct Lues {
  std::vector<FenetreSauvee> fenetres;
  long long fin = 0;
  std::string manque;
  Lecture suite = Lecture::Rien;
};

bool Lire(std::FILE* f, Lues& lues) {
  lues = Lues();
  if (std::fseek(f, 0, SEEK_SET) != 0) return false;
  for (FenetreSauvee r;;) {
    std::string manque;
    lues.suite = LireEnregistrement(f, r, manque);
    if (lues.suite != Lecture::Entiere) return true;
    lues.fenetres.push_back(r);
    lues.fin = r.Fin;
    lues.manque = manque;
  }
}

// Whether the bytes of f at `position` end their lines where `octets` end
// theirs, and nowhere else: written there, the new bytes cover the old
// lines exactly. A record edited by hand (its trailing blanks trimmed, its
// lines ended by a line feed alone) is shorter than the one the program
// writes, which would run over the start of the next record.
bool MemesFinsDeLigne(std::FILE* f, long position, const std::string& octets) {
  std::string avant(octets.size(), '\0');
  if (std::fseek(f, position, SEEK_SET) != 0 || std::fread(avant.data(), 1, avant.size(), f) != avant.size())
    return false;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const bool fin = octets[i] == '\r' || octets[i] == '\n', finAvant = avant[i] == '\r' || avant[i] == '\n';
    if ((fin || finAvant) && avant[i] != octets[i]) return false;
  }
  return true;
}

// Marks deleted a live record: its status "1" (the byte it begins at)
// becomes "0".
bool MarquerSupprimee(ModificationSurPlace& modification, const FenetreSauvee& r) {
  return modification.Ecrire(r.Position, "0");
}

// Writes the record right after the last whole record (its last line given
// its line end first, where it has none), in place of what follows, which
// is cut off first: blanks, or a record cut short by the end of the file.
// Anything else there, which no listing shows and the write
// would lose, refuses the append (false, nothing written). `position`
// receives where the record begins.
bool Ajouter(ModificationSurPlace& modification, const Lues& lues, const std::string& enregistrement,
             long long& position) {
  if (lues.suite == Lecture::Fausse) return false;
  const std::string octets = lues.manque + enregistrement;
  position = lues.fin + static_cast<long long>(lues.manque.size());
  return modification.EcrireApres(lues.fin, octets);
}

// Whether f, read again, lists what a change wrote: the record `nom` of the
// open database written at `nouveau`, live and whole where it was written
// (none where -1); the one at `supprimee` deleted (none where -1).
bool ListeLeChangement(std::FILE* f, long long nouveau, std::size_t taille, const char* nom, long long supprimee) {
  Lues lues;
  if (!Lire(f, lues)) return false;
  bool ecrite = nouveau < 0, marquee = supprimee < 0;
  for (const FenetreSauvee& r : lues.fenetres) {
    if (r.Position == nouveau)
      ecrite = FenetreDeLaBase(r) && NomEcrit(nom, kLargeurNom) == r.Nom &&
               r.Fin == nouveau + static_cast<long long>(taille);
    if (r.Position == supprimee) marquee = r.Statut == 0;
  }
  return ecrite && marquee;
}

enum class Changement { Ajout, Remplacement, Suppression };

// One change in place of the saved windows, as a binary file, so that what
// was there can be put back byte for byte, made from the file as read under
// the change's lock: the window `nom` of the open database added (the file
// created when absent), written in place of the record at `position`, or
// that record marked deleted. What the change was asked from must still
// hold (no live window `nom` to add, the window at `position` to replace
// or delete), else it is given up, the file said changed since it was
// read. A record replaced is written over where its lines end
// where those of the new one do; otherwise the new one is added and the
// old one marked deleted, so that the record after it stays whole. The
// file read again must list what was written, else it is damaged.
// Anything refused or failed is said, the file left as it was.
bool ChangerSurPlace(Changement quoi, long position, const char* nom, const double fenetre[4]) {
  ModificationSurPlace modification;
  std::FILE* f = modification.Ouvrir(CheminFenetresSauvees().c_str(), quoi == Changement::Ajout);
  Lues lues;
  bool ecrit = f != nullptr && Lire(f, lues);
  const FenetreSauvee* cible = nullptr;
  for (const FenetreSauvee& r : lues.fenetres)
    if (FenetreDeLaBase(r) && NommeeAinsi(r, nom) && (quoi == Changement::Ajout || r.Position == position)) {
      cible = &r;
      break;
    }
  if (ecrit && (cible != nullptr) != (quoi != Changement::Ajout)) {
    modification.Perime();
    ecrit = false;
  }
  const std::string enregistrement =
      quoi == Changement::Suppression ? std::string() : Enregistrement(BaseOuverte.NomBase, nom, fenetre, "\r\n");
  long long nouveau = -1, supprimee = -1;
  if (ecrit && quoi == Changement::Suppression) {
    supprimee = cible->Position;
    ecrit = MarquerSupprimee(modification, *cible);
  } else if (ecrit && cible && MemesFinsDeLigne(f, cible->Position, enregistrement)) {
    nouveau = cible->Position;
    ecrit = modification.Ecrire(nouveau, enregistrement);
  } else if (ecrit) {
    ecrit = Ajouter(modification, lues, enregistrement, nouveau);
    if (cible) {
      supprimee = cible->Position;
      ecrit = ecrit && MarquerSupprimee(modification, *cible);
    }
  }
  ecrit = ecrit && ListeLeChangement(f, nouveau, enregistrement.size(), nom, supprimee);
  if (modification.Terminer(ecrit)) return true;
  modification.Echec().Dire();
  return false;
}

}  // namespace

std::string CheminFenetresSauvees() { return std::string(BaseOuverte.RepertoireUtilisateur) + "/fpwind"; }

bool LireFenetreSauvee(std::FILE* fichier, FenetreSauvee& f) {
  std::string manque;
  return LireEnregistrement(fichier, f, manque) == Lecture::Entiere;
}

bool NommeeAinsi(const FenetreSauvee& f, const char* nom) {
  return nom && (std::strcmp(f.Nom, nom) == 0 || NomEcrit(nom, kLargeurNom) == f.Nom);
}

bool FenetreDeLaBase(const FenetreSauvee& f) {
  return f.Statut != 0 && NomEcrit(BaseOuverte.NomBase, kLargeurBase) == f.Base;
}

bool EcrireFenetreSauvee(std::FILE* fichier, const char* base, const char* nom, const double fenetre[4]) {
  return std::fputs(Enregistrement(base, nom, fenetre, "\n").c_str(), fichier) >= 0;
}

bool EnregistrerFenetreSauvee(long position, const char* nom, const double fenetre[4]) {
  return ChangerSurPlace(position < 0 ? Changement::Ajout : Changement::Remplacement, position, nom, fenetre);
}

bool SupprimerFenetreSauvee(long position, const char* nom) {
  return ChangerSurPlace(Changement::Suppression, position, nom, nullptr);
}

void EcrireTextesCoin(double x, double y, const char* formatLongitude, const char* formatLatitude,
                      const MotsHemisphere& mots, std::string& longitude, std::string& latitude) {
  double lon = 0.0, colat = 0.0;
  if (const CFenetreEtude* fenetre = BaseOuverte.FenetreEtudeCourante)
    fenetre->ConvertirFenetreVersDocument(x, y, lon, colat);
  int degres, minutes, signe;
  double secondes;
  char texte[256];
  ConvertirLongitudeEnDms(lon, degres, minutes, secondes, signe);
  std::snprintf(texte, sizeof texte, formatLongitude, degres, minutes, secondes);
  longitude = std::string(texte) + (signe ? mots.Ouest : mots.Est);
  ConvertirColatitudeEnDms(colat, degres, minutes, secondes, signe);
  std::snprintf(texte, sizeof texte, formatLatitude, degres, minutes, secondes);
  latitude = std::string(texte) + (signe ? mots.Sud : mots.Nord);
}
