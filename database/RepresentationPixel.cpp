#include "database/RepresentationPixel.h"

#include "commun/PaletteLumora.h"
#include "database/SessionBase.h"

#include <algorithm>
#include <cstring>

RepresentationPixel::RepresentationPixel(SessionBase* base) : Base(base) {
  std::strcpy(NomRelation, dft::kAucun);
  std::strcpy(NomAttribut, dft::kAucun);
  std::strcpy(NomRelationOmbrage, dft::kAucun);
  std::strcpy(NomAttributOmbrage, dft::kAucun);
  std::fill(Trames, Trames + dft::kEntreesLegende, 1);
  std::copy(PaletteEcran.Degrade, PaletteEcran.Degrade + dft::kCouleurs, Couleurs);
}

void RepresentationPixel::LireDft(std::FILE* f) {
  using namespace dft;
  LireTexte(f, NomRelation, sizeof NomRelation);
  const int relation = Base ? Base->ChercherRelation(NomRelation) : 0;
  LireTexte(f, NomAttribut, sizeof NomAttribut);
  ModeDessin = LireEntier(f);
  const int n = std::max(LireEntier(f), 0);
  NombreValeurs = Borner(n, kEntreesLegende);
  for (int i = 0; i < n; ++i) {
    char valeur[33], libelle[101];
    unsigned couleur = 0;
    int trame = 0;
    LireValeurLibelle(f, valeur, libelle);
    std::fscanf(f, "%X %d%*c", &couleur, &trame);
    if (i >= kEntreesLegende) continue;
    std::strcpy(Valeurs[i], valeur);
    std::strcpy(Libelles[i], libelle);
    Couleurs[i] = couleur;
    Trames[i] = trame;
  }
  std::fscanf(f, "%f %f%*c", &Minimum, &Maximum);
  std::fscanf(f, "%d %d%*c", &TrameNumerique, &Etirement);
  const int m = std::max(LireEntier(f), 0);
  NombreCouleurs = Borner(m, kCouleurs);
  for (int i = 0; i < m; ++i) {
    unsigned couleur = 0;
    std::fscanf(f, "%X%*c", &couleur);
    if (i < kCouleurs) Couleurs[i] = couleur;
  }
  std::fscanf(f, "%d %d %lf%*c", &AzimutSoleil, &HauteurSoleil, &FacteurZ);
  OmbrageExterne = LireEntier(f);
  if (OmbrageExterne > 0) {
    std::fscanf(f, "%d %d %lf%*c", &AzimutSoleilOmbrage, &HauteurSoleilOmbrage, &FacteurZOmbrage);
    LireTexte(f, NomRelationOmbrage, sizeof NomRelationOmbrage);
    LireTexte(f, NomAttributOmbrage, sizeof NomAttributOmbrage);
  }
  Attribut = relation ? Base->ChercherAttribut(relation, NomAttribut) : 0;
  SauterReserves(f, 9);
}
