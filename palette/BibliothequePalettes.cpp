#include "palette/BibliothequePalettes.h"

#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace bibliotheque {

namespace {

constexpr const char* kNomFichier = "/fppal.col";
constexpr int kLongueurLigneNom = 100;  // the line feed included
constexpr int kLongueurLigneNombre = 64;

// Reads lines from the start of a file, counting the bytes taken.
struct Lecteur {
  std::FILE* f;
  long position = 0;
  bool sautFinal = true;  // whether the last line read ended with a line feed

  // One line up to its line feed (or the end of the file after at least
  // one character), without the line feed; false when the file ends first
  // or the line holds more than capacite - 1 characters.
  bool Ligne(char* tampon, int capacite) {
    int longueur = 0, c;
    while ((c = std::getc(f)) != EOF) {
      ++position;
      if (c == '\n') break;
      if (longueur >= capacite - 1) return false;
      tampon[longueur++] = static_cast<char>(c);
    }
    tampon[longueur] = '\0';
    sautFinal = c == '\n';
    return sautFinal || longueur > 0;
  }

  // A line of n integers, blank separated with nothing else, each clamped
  // to [minimum, maximum].
  bool Entiers(long* valeurs, int n, long minimum, long maximum) {
    char ligne[kLongueurLigneNombre];
    if (!Ligne(ligne, sizeof ligne)) return false;
    const char* p = ligne;
    for (int i = 0; i < n; ++i) {
      while (Blanc(*p)) ++p;
      char* fin = nullptr;
      const long v = std::strtol(p, &fin, 10);
      if (fin == p) return false;
      valeurs[i] = std::clamp(v, minimum, maximum);
      p = fin;
    }
    while (Blanc(*p)) ++p;
    return *p == '\0';
  }

  bool Enregistrement(PaletteStockee& p) {
    p.Position = position;
    long drapeau = 0;
    if (!Entiers(&drapeau, 1, LONG_MIN, LONG_MAX) || (drapeau != 0 && drapeau != 1)) return false;
    p.Vivante = static_cast<int>(drapeau);
    p.LongueurDrapeau = position - p.Position;
    if (!Ligne(p.Nom, kLongueurLigneNom)) return false;
    SupprimerEspacesFin(p.Nom);
    for (int i = 0; i < kLignesCouleur; ++i) {
      long rvb[3];
      if (!Entiers(rvb, 3, 0, 255)) return false;
      p.Rouge[i] = static_cast<unsigned char>(rvb[0]);
      p.Vert[i] = static_cast<unsigned char>(rvb[1]);
      p.Bleu[i] = static_cast<unsigned char>(rvb[2]);
    }
    p.Longueur = position - p.Position;
    return true;
  }

 private:
  static bool Blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
};

bool EcrireA(std::FILE* f, long position, const std::string& octets) {
  if (std::fseek(f, position, SEEK_SET) != 0) return false;
  const plateforme::MorceauFichier morceau{octets.data(), octets.size()};
  return plateforme::EcrireMorceaux(f, &morceau, 1);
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
  if (!lecteur.Entiers(&nombre, 1, LONG_MIN, LONG_MAX) || nombre < 0 || nombre > INT_MAX) return false;
  contenu.Nombre = static_cast<int>(nombre);
  contenu.LongueurEntete = lecteur.position;
  contenu.Fin = lecteur.position;
  for (int i = 0; i < contenu.Nombre; ++i) {
    PaletteStockee p;
    if (!lecteur.Enregistrement(p)) return true;
    contenu.Fin = lecteur.position;
    contenu.Palettes.push_back(p);
  }
  contenu.Entier = true;
  contenu.SansSautFinal = !lecteur.sautFinal;
  return true;
}

bool CreerInitial(const char* chemin) {
  std::FILE* f = plateforme::OuvrirFichier(chemin, "wb");
  if (!f) return false;
  std::string octets = "     4\n";
  // Grey, red, green and blue ramps of two levels a line.
  const char* noms[4] = {"gris", "rouge", "vert", "bleu"};
  for (int k = 0; k < 4; ++k)
    octets += Composer(noms[k], [k](int i, int& r, int& g, int& b) {
      r = (k == 0 || k == 1) ? 2 * i : 0;
      g = (k == 0 || k == 2) ? 2 * i : 0;
      b = (k == 0 || k == 3) ? 2 * i : 0;
    });
  const plateforme::MorceauFichier morceau{octets.data(), octets.size()};
  const bool ecrit = plateforme::EcrireMorceaux(f, &morceau, 1);
  // A file cut short is left empty, so that the next opening makes it anew.
  if (!ecrit) plateforme::TronquerFichier(f, 0);
  if (Fermer(f, chemin, ecrit) && plateforme::ForcerDossierSurDisque(chemin)) return true;
  // A file not sure to be on the disk is left empty too.
  if (ecrit)
    if (std::FILE* g = plateforme::OuvrirFichier(chemin, "wb")) std::fclose(g);
  return false;
}

bool Fermer(std::FILE* f, const char* chemin, bool ecrit) {
  const bool force = plateforme::FermerSurDisque(f, chemin);
  return ecrit && force;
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

bool MarquerSupprimee(std::FILE* f, const PaletteStockee& palette) {
  // The flag keeps the length of its line: "0\n" for the usual "1\n".
  std::string drapeau = "0";
  drapeau.append(static_cast<std::size_t>(std::max(palette.LongueurDrapeau - 2, 0L)), ' ');
  drapeau += '\n';
  return EcrireA(f, palette.Position, drapeau);
}

bool Ajouter(std::FILE* f, const Contenu& contenu, const char* nom, int premiere) {
  if (!contenu.Entier || contenu.LongueurEntete < 2 || contenu.Nombre == INT_MAX) return false;
  // The new count in the width of the old header line, whatever width the
  // reader took, or nothing is written: a count left unchanged would hide
  // the new record. A header that ends the file without its line feed gets
  // it, at the place where the record begins with one.
  const bool enteteSansSaut = contenu.Nombre == 0 && contenu.SansSautFinal;
  const long largeur = enteteSansSaut ? contenu.LongueurEntete : contenu.LongueurEntete - 1;
  char entete[kLongueurLigneNombre + 2];
  const int n = std::snprintf(entete, sizeof entete, "%*d\n", static_cast<int>(largeur), contenu.Nombre + 1);
  if (n != largeur + 1 || n >= static_cast<int>(sizeof entete)) return false;
  if (std::fseek(f, 0, SEEK_END) != 0) return false;
  const long taille = std::ftell(f);
  if (taille < 0) return false;
  // The record first, whole, then the count: a failure leaves the file as
  // it was.
  // A last line without its line feed gets one first.
  const std::string enregistrement = (contenu.SansSautFinal ? "\n" : "") + Enregistrement(nom, premiere);
  if (EcrireA(f, contenu.Fin, enregistrement) && EcrireA(f, 0, std::string(entete, static_cast<std::size_t>(n))))
    return true;
  plateforme::TronquerFichier(f, taille);
  return false;
}

bool Enregistrer(std::FILE* f, const Contenu& contenu, const PaletteStockee* remplacee, const char* nom,
                 int premiere) {
  if (remplacee && remplacee->Longueur == kLongueurEnregistrement)
    return EcrireA(f, remplacee->Position, Enregistrement(nom, premiere));
  // A slot of another length (a file edited by hand) is never written over.
  const PaletteStockee* libre = nullptr;
  for (const PaletteStockee& p : contenu.Palettes)
    if (!p.Vivante && p.Longueur == kLongueurEnregistrement) {
      libre = &p;
      break;
    }
  const bool ecrit = libre ? EcrireA(f, libre->Position, Enregistrement(nom, premiere))
                           : Ajouter(f, contenu, nom, premiere);
  if (ecrit && remplacee) return MarquerSupprimee(f, *remplacee);
  return ecrit;
}

}  // namespace bibliotheque
