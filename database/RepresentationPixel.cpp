/*
 * Gives a pixel representation its defaults, then reads its ".dft" block in a fixed order. The
 * order is: relation, attribute, mode, legend, bounds, pattern flag and stretch, colour list, then
 * the sun's azimuth, height and vertical factor. The second sun, with its relation and attribute,
 * is read only when OmbrageExterne is above 0.
 */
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
  // Without a session, or when the name is not found, the relation is 0, and so is Attribut at the
  // end.
  const int relation = Base ? Base->ChercherRelation(NomRelation) : 0;
  LireTexte(f, NomAttribut, sizeof NomAttribut);
  ModeDessin = LireEntier(f);
  // NombreValeurs is the count of legend entries that LireLegendeCouleurTrame returns.
  NombreValeurs = LireLegendeCouleurTrame(f, Valeurs, Libelles, Couleurs, Trames);
  std::fscanf(f, "%f %f%*c", &Minimum, &Maximum);
  std::fscanf(f, "%d %d%*c", &TrameNumerique, &Etirement);
  NombreCouleurs = LireListeCouleurs(f, Couleurs);
  std::fscanf(f, "%d %d %lf%*c", &AzimutSoleil, &HauteurSoleil, &FacteurZ);
  OmbrageExterne = LireEntier(f);
  if (OmbrageExterne > 0) {
    std::fscanf(f, "%d %d %lf%*c", &AzimutSoleilOmbrage, &HauteurSoleilOmbrage, &FacteurZOmbrage);
    LireTexte(f, NomRelationOmbrage, sizeof NomRelationOmbrage);
    LireTexte(f, NomAttributOmbrage, sizeof NomAttributOmbrage);
  }
  Attribut = relation ? Base->ChercherAttribut(relation, NomAttribut) : 0;
  // Reached in every case, so the reserves after the block are passed whether or not the
  // external-shading fields were read.
  SauterReserves(f, 9);
}
