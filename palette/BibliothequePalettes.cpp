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
  const std::string propre = NomGarde(nom);
  char ligne[32];
  std::snprintf(ligne, sizeof ligne, "%1d\n%-20.20s\n", 1, propre.c_str());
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
  // After the records the count claims, only a record the file ends inside
  // (an append stopped before it wrote the count): a whole record there, or
  // anything else, is what a count gone bad leaves uncounted, and no append
  // cuts it.
  PaletteStockee suite;
  if (lecteur.Enregistrement(suite) != Lecture::Coupee) return true;
  contenu.Entier = lecteur.position == contenu.Fin;
  contenu.QueueCoupee = !contenu.Entier;
  return true;
}

bool Lire(const char* chemin, Contenu& contenu) {
  contenu = Contenu();
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (!f) return false;
  Lire(f, contenu);
  std::fclose(f);
  return true;
}

bool CreerInitial(const char* chemin, EchecSurPlace* echec) {
  // Changed where it lies, or created anew (the platform's door): never
  // through another user's link, nor anything but a regular file.
  ModificationSurPlace modification;
  bool ecrit = modification.Ouvrir(chemin, true) != nullptr;
  if (ecrit && modification.TailleAvant() != 0) {
    // Made by another program since it was found missing (its change
    // waited for): kept as it is where it reads as a library.
    Contenu contenu;
    if (Lire(modification.Fichier(), contenu)) {
      modification.Abandonner();
      return true;
    }
    ecrit = false;
  }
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

std::string NomGarde(const char* nom) {
  std::string garde;
  for (int i = 0; i < kLongueurNom && nom && nom[i] && nom[i] != '\n' && nom[i] != '\r'; ++i) garde += nom[i];
  garde.resize(static_cast<std::size_t>(SupprimerEspacesFin(garde.data())));
  return garde;
}

const PaletteStockee* ChercherVivante(const Contenu& contenu, const char* nom) {
  // The very name first: a listed one (a file edited by hand may hold
  // longer names than a save writes) is never taken for another.
  for (const std::string& cherche : {std::string(nom ? nom : ""), NomGarde(nom)})
    for (const PaletteStockee& p : contenu.Palettes)
      if (p.Vivante && cherche == p.Nom) return &p;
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

namespace {

// Marks a record deleted in place: its flag becomes "0\n", in the length of
// its line.
bool MarquerSupprimee(ModificationSurPlace& modification, const PaletteStockee& palette) {
  std::string drapeau = "0";
  drapeau.append(static_cast<std::size_t>(std::max(palette.LongueurDrapeau - 2, 0L)), ' ');
  drapeau += '\n';
  return modification.Ecrire(palette.Position, drapeau);
}

// Writes the header with the count of the whole records one higher (a cut
// header is written anew), then a new record at their end: where it wrote the
// record, kAucune when it failed or refused. Only a library read whole or
// with a cut tail takes a new record, and only when the count fits the
// width of its header line.
long Ajouter(ModificationSurPlace& modification, const Contenu& contenu, const char* nom, int premiere) {
  // Past damage other than a cut tail lie bytes that no listing shows and
  // that an append would cut.
  if (!contenu.Entier && !contenu.QueueCoupee) return kAucune;
  if (contenu.Palettes.size() >= static_cast<std::size_t>(INT_MAX)) return kAucune;
  const int nombre = static_cast<int>(contenu.Palettes.size()) + 1;
  if (contenu.LongueurEntete == 0) {
    // The header itself is cut: the library is written anew.
    const std::string entete = LigneNombre(kLargeurNombre, nombre);
    const std::string octets = entete + Enregistrement(nom, premiere);
    return modification.EcrireApres(0, octets) ? static_cast<long>(entete.size()) : kAucune;
  }
  // The count of the whole records and the new one, in the width of the old
  // header line, whatever width the reader took.
  const std::string entete = LigneNombre(contenu.LongueurEntete - 1, nombre);
  if (entete.empty()) return kAucune;
  // The count first, then the record: a change stopped in between leaves a
  // count that claims one record more than the file holds whole, a cut tail
  // the next append writes over, never a whole record no count reaches.
  return modification.Ecrire(0, entete) && modification.EcrireApres(contenu.Fin, Enregistrement(nom, premiere))
             ? contenu.Fin
             : kAucune;
}

// What a change wrote: where the live palette it saved begins, and where
// the record it deleted does (kAucune for none).
struct Ecrit {
  long vivante = kAucune;
  long supprimee = kAucune;
};

// Whether the library, read again through the change as every reader
// reads it, lists what the change wrote: the live palette `nom` where it
// saved one, the record it deleted not live. A change is kept only then:
// one the listing does not show would be reported done and never seen.
bool Relue(ModificationSurPlace& modification, const char* nom, const Ecrit& ecrit) {
  Contenu relu;
  if (!Lire(modification.Fichier(), relu)) return false;
  const std::string attendu = NomGarde(nom);
  bool montree = ecrit.vivante == kAucune, effacee = ecrit.supprimee == kAucune;
  for (const PaletteStockee& p : relu.Palettes) {
    if (p.Position == ecrit.vivante) montree = p.Vivante && attendu == p.Nom;
    if (p.Position == ecrit.supprimee) effacee = !p.Vivante;
  }
  return montree && effacee;
}

// One change of the library at `chemin`: opened (locked) and read; handed
// to `faire` with the live palette `nom` once it is where the reading the
// user answered from found it (`vue`, kAucune for none), otherwise nothing
// is written (Perime); kept once the library read again lists what `faire`
// says it wrote. Whether the change was made; `echec` says why not.
template <typename Faire>
bool Changer(const char* chemin, const char* nom, long vue, EchecSurPlace& echec, Faire faire) {
  ModificationSurPlace modification;
  Contenu contenu;
  bool fait = modification.Ouvrir(chemin, false) && Lire(modification.Fichier(), contenu);
  if (fait) {
    const PaletteStockee* vivante = ChercherVivante(contenu, nom ? nom : "");
    Ecrit ecrit;
    if ((vivante ? vivante->Position : kAucune) != vue) {
      modification.Perime();
      fait = false;
    } else {
      fait = faire(modification, contenu, vivante, ecrit) && Relue(modification, nom, ecrit);
    }
  }
  if (modification.Terminer(fait)) return true;
  echec = modification.Echec();
  return false;
}

}  // namespace

bool Sauver(const char* chemin, const char* nom, int premiere, long vue, EchecSurPlace& echec) {
  return Changer(chemin, nom, vue, echec,
                 [&](ModificationSurPlace& modification, const Contenu& contenu, const PaletteStockee* remplacee,
                     Ecrit& ecrit) {
                   const std::string enregistrement = Enregistrement(nom, premiere);
                   if (remplacee && remplacee->Longueur == kLongueurEnregistrement) {
                     ecrit.vivante = remplacee->Position;
                     return modification.Ecrire(remplacee->Position, enregistrement);
                   }
                   // A slot of another length (a file edited by hand) is never
                   // written over.
                   const PaletteStockee* libre = nullptr;
                   for (const PaletteStockee& p : contenu.Palettes)
                     if (!p.Vivante && p.Longueur == kLongueurEnregistrement) {
                       libre = &p;
                       break;
                     }
                   if (!libre)
                     ecrit.vivante = Ajouter(modification, contenu, nom, premiere);
                   else if (modification.Ecrire(libre->Position, enregistrement))
                     ecrit.vivante = libre->Position;
                   if (ecrit.vivante == kAucune) return false;
                   // A replaced record of another length goes once the new
                   // one is written.
                   if (!remplacee) return true;
                   ecrit.supprimee = remplacee->Position;
                   return MarquerSupprimee(modification, *remplacee);
                 });
}

bool Supprimer(const char* chemin, const char* nom, long vue, EchecSurPlace& echec) {
  return Changer(chemin, nom, vue, echec,
                 [&](ModificationSurPlace& modification, const Contenu&, const PaletteStockee* palette, Ecrit& ecrit) {
                   if (!palette) return false;
                   ecrit.supprimee = palette->Position;
                   return MarquerSupprimee(modification, *palette);
                 });
}

}  // namespace bibliotheque
