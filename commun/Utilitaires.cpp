/*
 * Helpers that change NUL-terminated texts in place: trimming white space, dropping trailing
 * decimal zeros, inserting tabs, copying within a bound and cutting extensions. The file also
 * holds small number routines (ordering, decimal rounding, byte reversal, sign), checks on file
 * names and paths, the recursive emptying of a directory, and the comparison of projection
 * parameter vectors. Nothing is kept between calls, except that the directory walk leaves the
 * process's current directory changed.
 */
#include "commun/Utilitaires.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool EstEspace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Trailing zeros of a number text, kept only when it holds a decimal point.
// Returns the number of zeros removed.
int RetirerZerosApresPoint(char* nombre, int& longueur) {
  // longueur must be the text's length and comes back shortened. Zeros are removed right up to the
  // point: "3.00" becomes "3." and 2 is returned.
  if (!std::strchr(nombre, '.')) return 0;
  int retires = 0;
  while (longueur > 0 && nombre[longueur - 1] == '0') {
    nombre[--longueur] = '\0';
    ++retires;
  }
  return retires;
}

}  // namespace

int SupprimerEspacesFin(char* texte) {
  if (!texte) return 0;
  int n = static_cast<int>(std::strlen(texte));
  while (n > 0 && EstEspace(texte[n - 1])) texte[--n] = '\0';
  return n;
}

int SupprimerEspaces(char* texte) {
  if (!texte) return 0;
  int n = SupprimerEspacesFin(texte);
  int debut = 0;
  while (debut < n && EstEspace(texte[debut])) ++debut;
  // The kept characters and the NUL move in one overlapping copy. "  ab  " is first cut to "  ab"
  // (n = 4, debut = 2); then 3 bytes move and 2 is returned.
  if (debut > 0) std::memmove(texte, texte + debut, static_cast<std::size_t>(n - debut + 1));
  return n - debut;
}

void SupprimerZerosDecimaux(char* nombre) {
  if (!nombre || !std::strchr(nombre, '.')) return;
  int n = static_cast<int>(std::strlen(nombre));
  RetirerZerosApresPoint(nombre, n);
  // For example, "10.50" loses one zero and becomes "10.5"; the point stays because a digit
  // follows it.
  if (n > 0 && nombre[n - 1] == '.') nombre[--n] = '\0';
  if (n == 0) std::strcpy(nombre, "0");
}

void NettoyerZerosDecimaux(char* nombre) {
  if (!nombre || !std::strchr(nombre, '.')) return;
  // For example, "5.00" becomes "5" and "5.10" becomes "5.1", while "5." keeps its point because
  // no zero was removed.
  int n = static_cast<int>(std::strlen(nombre));
  // The point goes only when zeros uncovered it and something stays before it.
  if (RetirerZerosApresPoint(nombre, n) > 0 && n > 1 && nombre[n - 1] == '.') nombre[--n] = '\0';
}

void InsererTabulations(const char* source, char* destination, const int* indexes, int nombre) {
  // j only moves forward through the index list, so the list must be ascending. "abcd" with
  // indexes {0, 2} gives "a\tbc\td"; an index past the end of the source adds nothing.
  int j = 0;
  char* d = destination;
  for (int i = 0; source[i]; ++i) {
    *d++ = source[i];
    if (j < nombre && indexes[j] == i) {
      *d++ = '\t';
      ++j;
    }
  }
  *d = '\0';
}

void CopierTronque(char* destination, std::size_t taille, const char* source) {
  if (!destination || taille == 0) return;
  const char* s = source ? source : "";
  const std::size_t n = std::min(std::strlen(s), taille - 1);
  std::memcpy(destination, s, n);
  destination[n] = '\0';
}

void SupprimerExtension(char* nom) {
  if (!nom) return;
  SupprimerEspacesFin(nom);
  char* point = std::strrchr(nom, '.');
  if (point && point > nom) *point = '\0';
}

void OrdonnerEntiers(int* a, int* b) {
  if (*b < *a) std::swap(*a, *b);
}

void OrdonnerReels(double* a, double* b) {
  if (*b < *a) std::swap(*a, *b);
}

namespace {

double PuissanceDix(unsigned int n) {
  static const double puissances[10] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  return puissances[n <= 9 ? n : 2];
}

}  // namespace

double ArrondirInferieur(double x, unsigned int n) {
  // For example, ArrondirInferieur(2.567, 2) gives floor(256.7) / 100 = 2.56. On a negative value
  // floor goes down, so -2.561 gives -2.57.
  double p = PuissanceDix(n);
  return std::floor(x * p) / p;
}

double ArrondirSuperieur(double x, unsigned int n) {
  double p = PuissanceDix(n);
  return std::ceil(x * p) / p;
}

void InverserOctets(void* p) {
  unsigned char* o = static_cast<unsigned char*>(p);
  // Swapping the outer pair and then the inner pair reverses all four bytes, which must all be
  // addressable at p.
  std::swap(o[0], o[3]);
  std::swap(o[1], o[2]);
}

int Signe(double x) {
  // A NaN fails both comparisons and falls through to 0; -0.0 counts as zero or above and gives 1.
  if (x < 0.0) return -1;
  if (x >= 0.0) return 1;
  return 0;
}

bool EstNomFichierSimple(const char* nom) {
  // Any "..", including one inside a name such as "a..b", is refused.
  if (!nom || !*nom || std::strstr(nom, "..")) return false;
  for (const char* c = nom; *c; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (u < 0x20 || u == 0x7F || *c == '/' || *c == '\\' || *c == '*' || *c == '?') return false;
  }
  return true;
}

int TesterFichierExiste(const char* chemin) {
  if (!chemin || !*chemin) return 0;
  if (!std::strpbrk(chemin, "*?")) return plateforme::ExisteChemin(chemin) ? 1 : 0;
  std::string texte(chemin);
  std::size_t barre = texte.find_last_of("/\\");
  // A path whose only separator comes first names the root directory.
  const std::string dossier = barre == std::string::npos ? std::string(".")
                              : barre == 0                ? std::string("/")
                                                          : texte.substr(0, barre);
  std::string motif = barre == std::string::npos ? texte : texte.substr(barre + 1);
  return plateforme::ListerRepertoire(dossier.c_str(), motif.c_str()).empty() ? 0 : 1;
}

namespace {

bool EstLien(const std::string& nom) { return plateforme::NatureDuNom(nom.c_str()) == plateforme::NatureNom::Lien; }

// Works by entering each directory, deleting by names relative to it, then leaving with "..". The
// first failure stops the walk wherever it is, which is why the caller resets the current
// directory.
bool ViderRepertoireCourant(const char* chemin) {
  if (!plateforme::ChangerRepertoire(chemin)) return false;
  for (const plateforme::EntreeRepertoire& e : plateforme::ListerRepertoire(".")) {
    // A link is deleted as a file, so its target is never entered.
    if (e.repertoire && !EstLien(e.nom)) {
      if (!ViderRepertoireCourant(e.nom.c_str())) return false;
      if (!plateforme::SupprimerRepertoire(e.nom.c_str())) return false;
    } else if (!plateforme::SupprimerFichier(e.nom.c_str())) {
      return false;
    }
  }
  return plateforme::ChangerRepertoire("..");
}

}  // namespace

bool SupprimerRepertoire(const char* chemin) {
  if (!chemin || !*chemin) return false;
  if (ViderRepertoireCourant(chemin)) return true;
  // Whatever level the walk stopped at, the program's directory is the start one.
  plateforme::ChangerRepertoire(RepertoireDemarrage);
  return false;
}

int ComparerProjections(const double* a, const double* b, int avertir) {
  bool egales = true;
  // The loop stops at the first pair that differs.
  for (int i = 0; i < 20 && egales; ++i) {
    char texteA[64], texteB[64];
    // Six decimals are printed, so values that differ only after the sixth, such as 1.0000001 and
    // 1.0000004, both become 1.000000 and compare equal.
    std::snprintf(texteA, sizeof texteA, "%20lf ", a[i]);
    std::snprintf(texteB, sizeof texteB, "%20lf ", b[i]);
    double relueA = 0.0, relueB = 0.0;
    std::sscanf(texteA, "%20lf", &relueA);
    std::sscanf(texteB, "%20lf", &relueB);
    // The test is written negated so that a NaN difference counts as unequal.
    if (!(std::fabs(relueA - relueB) < 1e-12)) egales = false;
  }
  if (egales) return 1;
  if (avertir == 1)
    AfxMessageBox(Environnement.Texte("Projections géographiques différentes !",
                                      "Proyecciones geográficas diferentes !", "Incompatible geographic projections !"),
                  MB_OK | MB_ICONEXCLAMATION);
  return 0;
}
