#include "shell/FenetresSauvees.h"

#include "commun/EcritureRemplacement.h"
#include "commun/ModificationSurPlace.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/AngleDms.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"

#include <cstring>
#include <string>

namespace {

constexpr int kLongueurNom = 260;

// A name line: read whole, its line end and trailing blanks dropped.
bool LireNom(std::FILE* fichier, char* nom) {
  if (!std::fgets(nom, kLongueurNom + 1, fichier)) return false;
  const std::size_t n = std::strlen(nom);
  if (n > 0) nom[n - 1] = '\0';
  SupprimerEspacesFin(nom);
  return true;
}

// A live record, its lines ended by `finLigne`.
std::string Enregistrement(const char* base, const char* nom, const double fenetre[4], const char* finLigne) {
  // Wide enough for the largest double in "%15.4f".
  char ligne[400];
  std::string s = std::string("1") + finLigne;
  std::snprintf(ligne, sizeof ligne, "%-100.100s%s", base, finLigne);
  s += ligne;
  std::snprintf(ligne, sizeof ligne, "%-20.20s%s", nom, finLigne);
  s += ligne;
  for (int i = 0; i < 4; ++i) {
    std::snprintf(ligne, sizeof ligne, "%15.4f%s", fenetre[i], finLigne);
    s += ligne;
  }
  return s;
}

// Writes `octets`, as the file holds them, at `position` of the saved
// windows or after their last byte (-1), as EnregistrerFenetreSauvee says:
// a change in place, as a binary file, so that what was there can be put
// back byte for byte. The records keep their places, which are the order
// the windows are listed in.
bool EcrireSurPlace(long position, const std::string& octets) {
  ModificationSurPlace modification;
  const bool ecrit = modification.Ouvrir(CheminFenetresSauvees().c_str(), position < 0) &&
                     modification.Ecrire(position < 0 ? ModificationSurPlace::kFin : position, octets);
  if (modification.Terminer(ecrit)) return true;
  modification.Echec().Dire();
  return false;
}

}  // namespace

std::string CheminFenetresSauvees() { return std::string(BaseOuverte.RepertoireUtilisateur) + "/fpwind"; }

bool LireFenetreSauvee(std::FILE* fichier, FenetreSauvee& f) {
  f.Position = std::ftell(fichier);
  if (std::fscanf(fichier, "%d%*c", &f.Statut) != 1) return false;
  if (!LireNom(fichier, f.Base) || !LireNom(fichier, f.Nom)) return false;
  for (double* v : {&f.X1, &f.Y1, &f.X2, &f.Y2})
    if (std::fscanf(fichier, "%lf%*c", v) != 1) return false;
  return true;
}

bool FenetreDeLaBase(const FenetreSauvee& f) {
  return f.Statut != 0 && std::strcmp(f.Base, BaseOuverte.NomBase) == 0;
}

bool EcrireFenetreSauvee(std::FILE* fichier, const char* base, const char* nom, const double fenetre[4]) {
  return std::fputs(Enregistrement(base, nom, fenetre, "\n").c_str(), fichier) >= 0;
}

bool EnregistrerFenetreSauvee(long position, const char* nom, const double fenetre[4]) {
  return EcrireSurPlace(position, Enregistrement(BaseOuverte.NomBase, nom, fenetre, "\r\n"));
}

bool SupprimerFenetreSauvee(const char* nom) {
  plateforme::EchecEcriture echec;
  std::FILE* fichier = plateforme::OuvrirSurPlace(CheminFenetresSauvees().c_str(), "r+", &echec);
  if (!fichier) {
    DireObstacle(echec);
    return false;
  }
  bool trouvee = false;
  FenetreSauvee f;
  while (!trouvee && LireFenetreSauvee(fichier, f)) trouvee = FenetreDeLaBase(f) && std::strcmp(f.Nom, nom) == 0;
  std::fclose(fichier);
  // The status alone: the rest of its line stays as it is.
  return trouvee && EcrireSurPlace(f.Position, "0");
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
