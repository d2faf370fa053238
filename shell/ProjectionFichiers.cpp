/*
 * Reads projection parameter vectors from open description files and imports them into a
 * CProjection. Read failures show AfficherErreurLecture with the file's path.
 */
#include "shell/ProjectionFichiers.h"

#include "commun/EnvironnementAffichage.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"

#include <cstring>

namespace {
constexpr int kLongueurLigne = 1000;
// The tag is matched as a line prefix: sizeof minus one leaves out the terminating NUL, so any
// line starting with ".Projection" matches.
constexpr const char kCleProjection[] = ".Projection";
}  // namespace

int LireProjectionMosaique(std::FILE* fichier, const char* chemin, CProjection& projection) {
  // Pixel size, the two tile counts and a value of no use here.
  double pas;
  int n1, n2;
  float f;
  CVecteurProjection vecteur;
  // The reads are chained with ||, so the first failure skips the rest and nothing is imported.
  if (std::fscanf(fichier, "%lf", &pas) != 1 || std::fscanf(fichier, "%d", &n1) != 1 ||
      std::fscanf(fichier, "%d", &n2) != 1 || std::fscanf(fichier, "%f", &f) != 1 || !vecteur.LireVecteur(fichier)) {
    AfficherErreurLecture(chemin);
    return -1;
  }
  return projection.ImporterVecteur(vecteur);
}

int LireProjectionsImage(std::FILE* fichier, const char* chemin, CProjection& projection,
                         const std::function<void()>& apres) {
  int appliques = 0;
  char ligne[kLongueurLigne + 1];
  while (std::fgets(ligne, sizeof ligne, fichier)) {
    if (std::strncmp(ligne, kCleProjection, sizeof kCleProjection - 1) != 0) continue;
    CVecteurProjection vecteur;
    if (!vecteur.LireVecteur(fichier)) {
      AfficherErreurLecture(chemin);
      break;
    }
    // The import's result is not checked: a block counts as applied once its vector has read.
    projection.ImporterVecteur(vecteur);
    ++appliques;
    if (apres) apres();
  }
  return appliques;
}
