/*
 * Gives a line representation its starting settings and reads its block of a ".dft" stream. The
 * block holds the relation's name, a mode, then only the fields of that mode: 1 a single colour,
 * style and width; 2 contour lines by a numeric attribute; 3 widths by a numeric attribute and
 * colours by a nominal one's legend. Once the block is read, the names are looked up in the
 * session's dictionary, and the mode falls back to one that what was found can draw.
 */
#include "database/RepresentationLigne.h"

#include "commun/EnvironnementAffichage.h"
#include "database/SessionBase.h"

#include <algorithm>
#include <cstring>

RepresentationLigne::RepresentationLigne(SessionBase* base) : Base(base) {
  std::strcpy(NomRelation, dft::kAucun);
  std::strcpy(NomAttributNumerique, dft::kAucun);
  std::strcpy(NomAttributNominal, dft::kAucun);
  Couleur = PALETTEINDEX(236);
  CouleurMaitresse = CouleurValeursMaitresses = dft::PaletteCouleur(245);
  CouleurSecondaire = CouleurValeursSecondaires = dft::PaletteCouleur(240);
  dft::PoliceParDefaut(PoliceMaitresse);
  // The secondary font starts as a copy of the main font's defaults.
  PoliceSecondaire = PoliceMaitresse;
  for (int i = 0; i < dft::kEntreesLegende; ++i) CouleursLegende[i] = dft::PaletteCouleur(2 + i);
  std::fill(EpaisseursLegende, EpaisseursLegende + dft::kEntreesLegende, 5.0);
}

void RepresentationLigne::LireDft(std::FILE* f) {
  using namespace dft;
  LireTexte(f, NomRelation, sizeof NomRelation);
  // The relation is looked up as soon as its name is read; with no session it is 0, and the checks
  // at the end then set mode 0.
  const int relation = Base ? Base->ChercherRelation(NomRelation) : 0;
  // A mode other than 1, 2 or 3 reads no fields beyond the name and the mode, before the reserves
  // are skipped.
  ModeLignes = LireEntier(f);
  unsigned c1 = 0, c2 = 0;
  if (ModeLignes == 1) {
    // The colour is taken only when at least the hexadecimal colour parsed; Style and Epaisseur
    // keep their values when their own fields fail. "%*c" swallows the character that ends the
    // line.
    if (std::fscanf(f, "%X %d %lf%*c", &c1, &Style, &Epaisseur) >= 1) Couleur = c1;
  } else if (ModeLignes == 2) {
    LireTexte(f, NomAttributNumerique, sizeof NomAttributNumerique);
    std::fscanf(f, "%d %d%*c", &CourbesMaitresses, &CourbesSecondaires);
    std::fscanf(f, "%lf %lf%*c", &EquidistanceMaitresse, &EquidistanceSecondaire);
    std::fscanf(f, "%lf %lf%*c", &EpaisseurMaitresse, &EpaisseurSecondaire);
    // Both colours are set together only when both parse; otherwise both keep their defaults.
    if (std::fscanf(f, "%X %X%*c", &c1, &c2) == 2) CouleurMaitresse = c1, CouleurSecondaire = c2;
    std::fscanf(f, "%d %d%*c", &ValeursMaitresses, &ValeursSecondaires);
    if (std::fscanf(f, "%X %X%*c", &c1, &c2) == 2) CouleurValeursMaitresses = c1, CouleurValeursSecondaires = c2;
    LireLogFont(f, &PoliceMaitresse);
    LireLogFont(f, &PoliceSecondaire);
    std::fscanf(f, "%d %d%*c", &TaillePoliceMaitresse, &TaillePoliceSecondaire);
    TaillePoliceMaitresse = BornerTaillePolice(TaillePoliceMaitresse);
    TaillePoliceSecondaire = BornerTaillePolice(TaillePoliceSecondaire);
  } else if (ModeLignes == 3) {
    if (std::fscanf(f, "%X %d %lf%*c", &c1, &Style, &Epaisseur) >= 1) Couleur = c1;
    LireTexte(f, NomAttributNumerique, sizeof NomAttributNumerique);
    std::fscanf(f, "%f %f%*c", &ValeurMinimum, &ValeurMaximum);
    std::fscanf(f, "%d %lf %lf%*c", &EtirementEpaisseur, &EpaisseurMinimum, &EpaisseurMaximum);
    LireTexte(f, NomAttributNominal, sizeof NomAttributNominal);
    // A negative count is read as 0. Every entry in the file is read, so the stream ends up at the
    // next field, but only the first kEntreesLegende entries are stored. The loop also stops at
    // end of file.
    const int n = std::max(LireEntier(f), 0);
    NombreValeurs = Borner(n, kEntreesLegende);
    for (int i = 0; i < n && !std::feof(f); ++i) {
      // These buffers have the same sizes as a row of Valeurs and of Libelles, so each strcpy
      // below fits.
      char valeur[33], libelle[101];
      unsigned couleur = 0;
      int style = 0;
      double epaisseur = 0.0;
      LireValeurLibelle(f, valeur, libelle);
      std::fscanf(f, "%X %d %lf%*c", &couleur, &style, &epaisseur);
      if (i >= kEntreesLegende) continue;
      std::strcpy(Valeurs[i], valeur);
      std::strcpy(Libelles[i], libelle);
      CouleursLegende[i] = couleur;
      StylesLegende[i] = style;
      EpaisseursLegende[i] = epaisseur;
    }
  }
  // The attributes are looked up only after the whole block is read. Without a relation, both are
  // 0.
  AttributNumerique = relation ? Base->ChercherAttribut(relation, NomAttributNumerique) : 0;
  AttributNominal = relation ? Base->ChercherAttribut(relation, NomAttributNominal) : 0;
  if (ModeLignes == 2) {
    // Contours need the numeric attribute, so without it nothing is drawn. A main interval of 0
    // becomes 200, because Tracer divides heights by it.
    if (!AttributNumerique) ModeLignes = 0;
    if (EquidistanceMaitresse == 0.0) EquidistanceMaitresse = 200.0;
  }
  // Mode 3 with neither attribute draws every arc with the single pen whose colour, style and
  // width mode 3 also read.
  if (ModeLignes == 3 && !AttributNumerique && !AttributNominal) ModeLignes = 1;
  if (!relation) {
    AttributNumerique = AttributNominal = 0;
    ModeLignes = 0;
  }
  // Called whatever the mode read, so the reserves after the block are always passed.
  SauterReserves(f, 9);
}
