#include "shell/FenetresSauvees.h"

#include "commun/EcritureRemplacement.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/AngleDms.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"

#include <cstring>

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

void EcrireFenetreSauvee(std::FILE* fichier, const char* base, const char* nom, const double fenetre[4]) {
  std::fprintf(fichier, "1\n");
  std::fprintf(fichier, "%-100.100s\n", base);
  std::fprintf(fichier, "%-20.20s\n", nom);
  for (int i = 0; i < 4; ++i) std::fprintf(fichier, "%15.4f\n", fenetre[i]);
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
  while (LireFenetreSauvee(fichier, f)) {
    if (!FenetreDeLaBase(f) || std::strcmp(f.Nom, nom) != 0) continue;
    std::fseek(fichier, f.Position, SEEK_SET);
    std::fprintf(fichier, "0\n");
    trouvee = true;
    break;
  }
  std::fclose(fichier);
  return trouvee;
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
