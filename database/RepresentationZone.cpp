/*
 * Describes how a zone relation is drawn and loads that description from a settings stream. The
 * constructor sets defaults, and LireDft keeps them for every section the stream's modes skip.
 * LireDft reads the relation name, then the fill section for mode 1 (by attribute) or mode 2
 * (uniform), then the outline section when ModeContours is non-zero. Last, it turns the attribute
 * names read into indices in the session base.
 */
#include "database/RepresentationZone.h"

#include "commun/PaletteLumora.h"
#include "database/SessionBase.h"

#include <algorithm>
#include <cstring>

RepresentationZone::RepresentationZone(SessionBase* base) : Base(base) {
  std::strcpy(NomRelation, dft::kAucun);
  std::strcpy(NomAttribut, dft::kAucun);
  CouleurUniforme = dft::PaletteCouleur(245);
  std::fill(Trames, Trames + dft::kEntreesLegende, 1);
  // The first 255 colour entries come from the screen palette's gradient, and entry 255 is set to
  // 0 on its own.
  std::copy(PaletteEcran.Degrade, PaletteEcran.Degrade + 255, Couleurs);
  Couleurs[255] = 0;
  CouleurComplement = dft::PaletteCouleur(240);
  CouleurContour = CouleurMemeValeur = CouleurValeursDifferentes = CouleurExterieur = dft::PaletteCouleur(2);
}

void RepresentationZone::LireDft(std::FILE* f) {
  using namespace dft;
  LireTexte(f, NomRelation, sizeof NomRelation);
  // The relation is looked up here but used only at the end; with no base it is 0, and both
  // attribute indices then end as 0.
  const int relation = Base ? Base->ChercherRelation(NomRelation) : 0;
  ModeRemplissage = LireEntier(f);
  if (ModeRemplissage == 1) {
    SousMode = LireEntier(f);
    LireTexte(f, NomAttribut, sizeof NomAttribut);
    NombreValeurs = LireLegendeCouleurTrame(f, Valeurs, Libelles, Couleurs, Trames);
    std::fscanf(f, "%f %f%*c", &Minimum, &Maximum);
    std::fscanf(f, "%d %d %d%*c", &TrameNumerique, &Complement1, &Etirement);
    NombreCouleurs = LireListeCouleurs(f, Couleurs);
    std::fscanf(f, "%f %f%*c", &Complement2, &Complement3);
    unsigned complement = 0;
    // The colour is kept only when at least its hexadecimal field converted; fscanf leaves any
    // later field it did not match at its earlier value.
    if (std::fscanf(f, "%X %d %d %d %d %d%*c", &complement, &Complement4, &Complement5, &Complement6, &Complement7,
                    &Complement8) >= 1)
      CouleurComplement = complement;
    Ombrage = LireEntier(f);
    if (Ombrage > 0) {
      std::fscanf(f, "%d %d %lf%*c", &AzimutSoleil, &HauteurSoleil, &FacteurZ);
      LireTexte(f, NomRelationOmbrage, sizeof NomRelationOmbrage);
      LireTexte(f, NomAttributOmbrage, sizeof NomAttributOmbrage);
    }
  } else if (ModeRemplissage == 2) {
    PeintureUniforme = LireEntier(f);
    unsigned couleur = 0;
    if (std::fscanf(f, "%X %d%*c", &couleur, &Trames[0]) >= 1) CouleurUniforme = couleur;
  }
  ModeContours = LireEntier(f);
  if (ModeContours != 0) {
    unsigned couleur = 0;
    if (std::fscanf(f, "%X %d %lf%*c", &couleur, &StyleContour, &EpaisseurContour) >= 1) CouleurContour = couleur;
    LireTexte(f, NomAttributContours, sizeof NomAttributContours);
    std::fscanf(f, "%d %d %d%*c", &ArcsMemeValeur, &ArcsValeursDifferentes, &ArcsExterieurs);
    COLORREF* couleurs[3] = {&CouleurMemeValeur, &CouleurValeursDifferentes, &CouleurExterieur};
    int* styles[3] = {&StyleMemeValeur, &StyleValeursDifferentes, &StyleExterieur};
    double* epaisseurs[3] = {&EpaisseurMemeValeur, &EpaisseurValeursDifferentes, &EpaisseurExterieur};
    // Each arc class takes colour, style and thickness in that order; when a read fails, that
    // class's colour stays at its default.
    for (int i = 0; i < 3; ++i)
      if (std::fscanf(f, "%X %d %lf%*c", &couleur, styles[i], epaisseurs[i]) >= 1) *couleurs[i] = couleur;
  }
  // Resolved after the whole record, so the names read in either branch are used; without a
  // relation both indices stay 0.
  Attribut = relation ? Base->ChercherAttribut(relation, NomAttribut) : 0;
  AttributContours = relation ? Base->ChercherAttribut(relation, NomAttributContours) : 0;
  // Passes over 8 reserved entries at the end of the record.
  SauterReserves(f, 8);
}
