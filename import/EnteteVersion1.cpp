/*
 * Reads a version-1 header line by line, matching each line's leading key and parsing the text
 * after it into the matching field of EnteteVersion1. Fields with no line keep the values they
 * held, and the A-flags record which text keys were present. CheminEnteteVersion1 picks which of
 * the two extensions exists; Lire is then given that path.
 */
#include "import/EnteteVersion1.h"

#include "commun/Utilitaires.h"
#include "platform/Fichier.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kLongueurLigne = 199;

// A prefix test only, so anything may follow the key; the offsets passed to Apres skip the key and
// one separator character.
bool Commence(const char* ligne, const char* cle) { return std::strncmp(ligne, cle, std::strlen(cle)) == 0; }

// The text from a 0-based offset, empty when the line is shorter.
const char* Apres(const char* ligne, std::size_t decalage) {
  return std::strlen(ligne) > decalage ? ligne + decalage : "";
}

}  // namespace

bool EnteteVersion1::Lire(const char* cheminCar) {
  std::FILE* f = plateforme::OuvrirFichier(cheminCar, "rt");
  if (!f) return false;
  char ligne[kLongueurLigne + 2];
  while (std::fgets(ligne, sizeof ligne, f)) {
    std::size_t n = std::strlen(ligne);
    if (n > 0 && ligne[n - 1] == '\n') {
      ligne[--n] = '\0';
    } else if (n == sizeof ligne - 1) {
      // The rest of an overlong line is no key line of its own.
      int c;
      // A line of exactly 200 characters also fills the buffer with its newline still unread; this
      // loop then consumes just that newline.
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
    }
    // A later line with the same key overwrites the earlier one.
    if (Commence(ligne, ".Version")) {
      // ".Version" is 8 characters, so offset 9 skips it and one separator; a failed sscanf leaves
      // Version unchanged.
      std::sscanf(Apres(ligne, 9), "%d", &Version);
    } else if (Commence(ligne, ".Nom")) {
      CopierTronque(Nom, sizeof Nom, Apres(ligne, 5));
      ANom = true;
    } else if (Commence(ligne, ".Date")) {
      CopierTronque(Date, sizeof Date, Apres(ligne, 6));
    } else if (Commence(ligne, ".Creation")) {
      CopierTronque(Creation, sizeof Creation, Apres(ligne, 10));
      ACreation = true;
    } else if (Commence(ligne, ".Operateur")) {
      CopierTronque(Operateur, sizeof Operateur, Apres(ligne, 11));
      AOperateur = true;
    } else if (Commence(ligne, ".Datum")) {
      CopierTronque(Datum, sizeof Datum, Apres(ligne, 7));
      ADatum = true;
    } else if (Commence(ligne, ".Echelle")) {
      std::sscanf(Apres(ligne, 9), "%d", &Echelle);
    } else if (Commence(ligne, ".Type")) {
      std::sscanf(Apres(ligne, 6), "%d", &Type);
    } else if (Commence(ligne, ".Attribut")) {
      std::sscanf(Apres(ligne, 10), "%d", &Attribut);
    } else if (Commence(ligne, ".TailleCle")) {
      std::sscanf(Apres(ligne, 11), "%d", &TailleCle);
    } else if (Commence(ligne, ".Amer1")) {
      // A partial line fills only the leading values; the others keep what they held.
      std::sscanf(Apres(ligne, 7), "%lf %lf %d %d", &X1, &Y1, &I1, &J1);
    } else if (Commence(ligne, ".Amer2")) {
      std::sscanf(Apres(ligne, 7), "%lf %lf %d %d", &X2, &Y2, &I2, &J2);
    }
  }
  std::fclose(f);
  // Trailing blanks are trimmed once, after the last line, and only on the text fields.
  for (char* texte : {Nom, Date, Creation, Operateur, Datum}) SupprimerEspacesFin(texte);
  return true;
}

const char* CheminEnteteVersion1(const char* titre, char* chemin, int taille) {
  // ".car" is tried before ".CAR"; both returns give back chemin, so the caller tests chemin[0] to
  // tell whether a file was found.
  for (const char* extension : {".car", ".CAR"}) {
    const std::string essai = std::string(titre ? titre : "") + extension;
    if (TesterFichierExiste(essai.c_str())) {
      CopierTronque(chemin, static_cast<std::size_t>(taille), essai.c_str());
      return chemin;
    }
  }
  chemin[0] = '\0';
  return chemin;
}
