#include "palette/BibliothequePalettes.h"

#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace bibliotheque {

namespace {

constexpr const char* kNomFichier = "/fppal.col";
constexpr int kLongueurLigneNom = 100;  // the line feed included
constexpr int kLongueurLigneNombre = 64;
constexpr int kLargeurNombre = 6;  // the count as the program writes it: "%6d"

// How a line, a record or the header read.
enum class Lecture {
  Entiere,  // whole, with its line feeds
  Coupee,   // the file ends inside it, every byte there as it may begin
  Fausse,   // anything else: not what the file holds there
};

// Reads lines from the start of a file, counting the bytes taken.
struct Lecteur {
  std::FILE* f;
  long position = 0;

  // One line up to its line feed, without the line feed. Coupee when the
  // file ends first (tampon then holds what was read); Fausse when the line
  // holds more than capacite - 1 characters or the file cannot be read.
  Lecture Ligne(char* tampon, int capacite) {
    int longueur = 0, c;
    while ((c = std::getc(f)) != EOF) {
      ++position;
      if (c == '\n') {
        tampon[longueur] = '\0';
        return Lecture::Entiere;
      }
      if (longueur >= capacite - 1) return Lecture::Fausse;
      tampon[longueur++] = static_cast<char>(c);
    }
    tampon[longueur] = '\0';
    // A read error is no cut: what follows may be whole.
    return std::ferror(f) ? Lecture::Fausse : Lecture::Coupee;
  }

  // A line of n integers, blank separated with nothing else, each clamped
  // to [minimum, maximum]. A line the file ends inside is Coupee when it is
  // the start of such a line; valeurs then holds the numbers read so far.
  Lecture Entiers(long* valeurs, int n, long minimum, long maximum) {
    char ligne[kLongueurLigneNombre];
    const Lecture lecture = Ligne(ligne, sizeof ligne);
    if (lecture == Lecture::Fausse) return lecture;
    const char* p = ligne;
    for (int i = 0; i < n; ++i) {
      while (Blanc(*p)) ++p;
      // Cut before this number or just after its sign.
      if (lecture == Lecture::Coupee && (*p == '\0' || ((*p == '+' || *p == '-') && p[1] == '\0'))) return lecture;
      char* fin = nullptr;
      const long v = std::strtol(p, &fin, 10);
      if (fin == p) return Lecture::Fausse;
      valeurs[i] = std::clamp(v, minimum, maximum);
      p = fin;
    }
    while (Blanc(*p)) ++p;
    return *p == '\0' ? lecture : Lecture::Fausse;
  }

  Lecture Enregistrement(PaletteStockee& p) {
    p.Position = position;
    long drapeau = 0;
    Lecture lecture = Entiers(&drapeau, 1, LONG_MIN, LONG_MAX);
    if (lecture == Lecture::Fausse || (drapeau != 0 && drapeau != 1)) return Lecture::Fausse;
    if (lecture == Lecture::Coupee) return lecture;
    p.Vivante = static_cast<int>(drapeau);
    p.LongueurDrapeau = position - p.Position;
    lecture = Ligne(p.Nom, kLongueurLigneNom);
    if (lecture != Lecture::Entiere) return lecture;
    SupprimerEspacesFin(p.Nom);
    for (int i = 0; i < kLignesCouleur; ++i) {
      long rvb[3];
      lecture = Entiers(rvb, 3, 0, 255);
      if (lecture != Lecture::Entiere) return lecture;
      p.Rouge[i] = static_cast<unsigned char>(rvb[0]);
      p.Vert[i] = static_cast<unsigned char>(rvb[1]);
      p.Bleu[i] = static_cast<unsigned char>(rvb[2]);
    }
    p.Longueur = position - p.Position;
    return Lecture::Entiere;
  }

 private:
  static bool Blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
};

// The header line of a count in a width, or nothing when the count does not
// fit it: a count left unchanged would hide a new record.
std::string LigneNombre(long largeur, int nombre) {
  char ligne[kLongueurLigneNombre + 2];
  const int n = std::snprintf(ligne, sizeof ligne, "%*d\n", static_cast<int>(largeur), nombre);
  if (largeur < 1 || n != largeur + 1 || n >= static_cast<int>(sizeof ligne)) return {};
  return std::string(ligne, static_cast<std::size_t>(n));
}

int Niveau(int v) { return std::clamp(v, 0, 255); }

// The record of a name and of colour lines given by a function of the line.
template <typename Couleur>
std::string Composer(const char* nom, Couleur couleur) {
  std::string s;
  s.reserve(kLongueurEnregistrement);
  // A name never spans lines.
  char propre[kLongueurNom + 1] = {};
  for (int i = 0; i < kLongueurNom && nom && nom[i] && nom[i] != '\n' && nom[i] != '\r'; ++i) propre[i] = nom[i];
  char ligne[32];
  std::snprintf(ligne, sizeof ligne, "%1d\n%-20.20s\n", 1, propre);
  s += ligne;
  for (int i = 0; i < kLignesCouleur; ++i) {
    int r, g, b;
    couleur(i, r, g, b);
    std::snprintf(ligne, sizeof ligne, "%3d %3d %3d\n", Niveau(r), Niveau(g), Niveau(b));
    s += ligne;
  }
  return s;
}

}  // namespace

std::string Chemin(const char* repertoire) { return std::string(repertoire ? repertoire : "") + kNomFichier; }

bool Lire(std::FILE* f, Contenu& contenu) {
  contenu = Contenu();
  if (!f || std::fseek(f, 0, SEEK_SET) != 0) return false;
  Lecteur lecteur{f};
  long nombre = 0;
  const Lecture entete = lecteur.Entiers(&nombre, 1, LONG_MIN, LONG_MAX);
  if (entete == Lecture::Fausse || nombre < 0 || nombre > INT_MAX) return false;
  if (entete == Lecture::Coupee) {
    // A creation cut short: nothing is whole, not even the header.
    contenu.QueueCoupee = true;
    return true;
  }
  contenu.Nombre = static_cast<int>(nombre);
  contenu.LongueurEntete = lecteur.position;
  contenu.Fin = lecteur.position;
  for (int i = 0; i < contenu.Nombre; ++i) {
    PaletteStockee p;
    const Lecture lecture = lecteur.Enregistrement(p);
    if (lecture != Lecture::Entiere) {
      contenu.QueueCoupee = lecture == Lecture::Coupee;
      return true;
    }
    contenu.Fin = lecteur.position;
    contenu.Palettes.push_back(p);
  }
  contenu.Entier = true;
  return true;
}

bool CreerInitial(const char* chemin, EchecSurPlace* echec) {
  // Changed where it lies, or created anew (the platform's door): never
  // through another user's link, nor anything but a regular file.
  ModificationSurPlace modification;
  bool ecrit = modification.Ouvrir(chemin, true) && modification.TailleAvant() == 0;
  if (ecrit) {
    std::string octets = LigneNombre(kLargeurNombre, 4);
    // Grey, red, green and blue ramps of two levels a line.
    const char* noms[4] = {"gris", "rouge", "vert", "bleu"};
    for (int k = 0; k < 4; ++k)
      octets += Composer(noms[k], [k](int i, int& r, int& g, int& b) {
        r = (k == 0 || k == 1) ? 2 * i : 0;
        g = (k == 0 || k == 2) ? 2 * i : 0;
        b = (k == 0 || k == 3) ? 2 * i : 0;
      });
    ecrit = modification.Ecrire(0, octets);
  }
  if (modification.Terminer(ecrit)) return true;
  if (echec) *echec = modification.Echec();
  return false;
}

const PaletteStockee* ChercherVivante(const Contenu& contenu, const char* nom) {
  for (const PaletteStockee& p : contenu.Palettes)
    if (p.Vivante && std::strcmp(p.Nom, nom) == 0) return &p;
  return nullptr;
}

void Charger(const PaletteStockee& palette, int premiere, int nombre) {
  for (int i = 0; i < std::min(nombre, kLignesCouleur); ++i) {
    const int e = premiere + i;
    if (e < 0 || e > 255) break;
    PaletteEcran.Rouge[e] = palette.Rouge[i];
    PaletteEcran.Vert[e] = palette.Vert[i];
    PaletteEcran.Bleu[e] = palette.Bleu[i];
  }
}

std::string Enregistrement(const char* nom, int premiere) {
  return Composer(nom, [premiere](int i, int& r, int& g, int& b) {
    const int e = std::min(premiere + i, 255);
    r = PaletteEcran.Rouge[e];
    g = PaletteEcran.Vert[e];
    b = PaletteEcran.Bleu[e];
  });
}

bool MarquerSupprimee(ModificationSurPlace& modification, const PaletteStockee& palette) {
  // The flag keeps the length of its line: "0\n" for the usual "1\n".
  std::string drapeau = "0";
  drapeau.append(static_cast<std::size_t>(std::max(palette.LongueurDrapeau - 2, 0L)), ' ');
  drapeau += '\n';
  return modification.Ecrire(palette.Position, drapeau);
}

bool EcrireApresEnregistrementsEntiers(ModificationSurPlace& modification, long long fin, const void* octets,
                                       std::size_t taille) {
  // A file shorter than its whole records changed since it was read.
  if (fin < 0 || modification.Taille() < fin) return false;
  // Written over what follows the records, then cut after the new bytes: a
  // write stopped part way changed only bytes it had read, which go back
  // where they were.
  const long long apres = fin + static_cast<long long>(taille);
  return modification.Ecrire(fin, octets, taille) &&
         (modification.Taille() == apres || modification.Tronquer(apres));
}

bool Ajouter(ModificationSurPlace& modification, const Contenu& contenu, const char* nom, int premiere) {
  // Past damage other than a cut tail lie bytes that no listing shows and
  // that an append would cut.
  if (!contenu.Entier && !contenu.QueueCoupee) return false;
  if (contenu.Palettes.size() >= static_cast<std::size_t>(INT_MAX)) return false;
  const int nombre = static_cast<int>(contenu.Palettes.size()) + 1;
  if (contenu.LongueurEntete == 0) {
    // The header itself is cut: the library is written anew.
    const std::string octets = LigneNombre(kLargeurNombre, nombre) + Enregistrement(nom, premiere);
    return EcrireApresEnregistrementsEntiers(modification, 0, octets.data(), octets.size());
  }
  // The count of the whole records and the new one, in the width of the old
  // header line, whatever width the reader took.
  const std::string entete = LigneNombre(contenu.LongueurEntete - 1, nombre);
  if (entete.empty()) return false;
  // The record first, whole, then the count.
  const std::string enregistrement = Enregistrement(nom, premiere);
  return EcrireApresEnregistrementsEntiers(modification, contenu.Fin, enregistrement.data(), enregistrement.size()) &&
         modification.Ecrire(0, entete);
}

bool Enregistrer(ModificationSurPlace& modification, const Contenu& contenu, const PaletteStockee* remplacee,
                 const char* nom, int premiere) {
  if (remplacee && remplacee->Longueur == kLongueurEnregistrement)
    return modification.Ecrire(remplacee->Position, Enregistrement(nom, premiere));
  // A slot of another length (a file edited by hand) is never written over.
  const PaletteStockee* libre = nullptr;
  for (const PaletteStockee& p : contenu.Palettes)
    if (!p.Vivante && p.Longueur == kLongueurEnregistrement) {
      libre = &p;
      break;
    }
  const bool ecrit = libre ? modification.Ecrire(libre->Position, Enregistrement(nom, premiere))
                           : Ajouter(modification, contenu, nom, premiere);
  if (ecrit && remplacee) return MarquerSupprimee(modification, *remplacee);
  return ecrit;
}

}  // namespace bibliotheque
