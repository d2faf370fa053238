/*
 * Loads the settings of a relation's point layer from a text stream and provides their defaults.
 * The constructor gives every name dft::kAucun and every legend, palette and diagram colour table
 * a default, so fields that LireDft skips keep usable values. LireDft reads its sections in a
 * fixed order: symbols, value labels, diagrams, colour palette, then reserved items. Each section
 * is guarded by a flag read just before it. Only at the end does it turn the attribute names it
 * read into attribute numbers of the relation found through Base.
 */
#include "database/RepresentationSymbole.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/SessionBase.h"

#include <algorithm>
#include <cstring>

RepresentationSymbole::RepresentationSymbole(SessionBase* base) : Base(base) {
  std::strcpy(NomRelation, dft::kAucun);
  std::strcpy(NomAttributForme, dft::kAucun);
  std::strcpy(NomAttributTaille, dft::kAucun);
  std::strcpy(NomAttributValeurs, dft::kAucun);
  std::strcpy(NomAttributTailleDiagramme, dft::kAucun);
  CouleurRemplissage = dft::PaletteCouleur(240);
  CouleurContour = dft::PaletteCouleur(245);
  std::fill(FormesLegende, FormesLegende + dft::kEntreesLegende, 2);
  std::fill(EpaisseursContourLegende, EpaisseursContourLegende + dft::kEntreesLegende, 25.0);
  std::fill(TaillesLegende, TaillesLegende + dft::kEntreesLegende, 200.0);
  std::fill(TypesRemplissageLegende, TypesRemplissageLegende + dft::kEntreesLegende, 1);
  std::fill(CouleursRemplissageLegende, CouleursRemplissageLegende + dft::kEntreesLegende, CouleurRemplissage);
  std::fill(CouleursContourLegende, CouleursContourLegende + dft::kEntreesLegende, CouleurContour);
  // The colour palette starts as a copy of the screen gradient, and a palette section in the file
  // can overwrite it.
  std::copy(PaletteEcran.Degrade, PaletteEcran.Degrade + dft::kCouleurs, Couleurs);
  dft::PoliceParDefaut(PoliceValeurs);
  for (int i = 0; i < dft::kAttributsDiagramme; ++i) {
    std::strcpy(NomsAttributsDiagramme[i], dft::kAucun);
    // Diagram colours default to a grey ramp, so entry 3 gets PALETTERGB(3, 3, 3); the modulo
    // keeps each component within 0..255.
    CouleursDiagramme[i] = PALETTERGB(i % 256, i % 256, i % 256);
  }
  CouleurContourDiagramme = PALETTERGB(0, 0, 0);
}

void RepresentationSymbole::LireDft(std::FILE* f) {
  using namespace dft;
  LireTexte(f, NomRelation, sizeof NomRelation);
  // The relation is looked up before anything else is read. With no Base it stays 0, and every
  // attribute number set at the end of this method becomes 0.
  const int relation = Base ? Base->ChercherRelation(NomRelation) : 0;
  unsigned c1 = 0, c2 = 0;
  ModeSymboles = LireEntier(f);
  if (ModeSymboles != 0) {
    Halo = LireEntier(f);
    PetitsDevant = LireEntier(f);
    Forme = LireEntier(f);
    // Colours are hexadecimal and %*c consumes the character that ends the line; the default
    // colours survive unless both values parse.
    if (std::fscanf(f, "%X %X%*c", &c1, &c2) == 2) CouleurRemplissage = c1, CouleurContour = c2;
    std::fscanf(f, "%d %lf %lf%*c", &TypeRemplissage, &EpaisseurContour, &Taille);
    LireTexte(f, NomAttributTaille, sizeof NomAttributTaille);
    std::fscanf(f, "%f %f %f%*c", &ValeurTailleMinimum, &ValeurTailleMaximum, &ValeurReference);
    int ignore = 0;
    // The second integer on this line is read only to keep the stream aligned, and its value is
    // discarded.
    std::fscanf(f, "%d %d %lf %lf %lf%*c", &EchelleTaille, &ignore, &TailleMinimum, &TailleMaximum, &TailleReference);
    LireTexte(f, NomAttributForme, sizeof NomAttributForme);
    const int n = std::max(LireEntier(f), 0);
    NombreValeurs = Borner(n, kEntreesLegende);
    // All n entries are consumed even beyond kEntreesLegende so that the following sections stay
    // aligned; only the first kEntreesLegende are stored, and a negative count was already turned
    // into 0 above.
    for (int i = 0; i < n && !std::feof(f); ++i) {
      char valeur[33], libelle[101];
      unsigned remplissage = 0, contour = 0;
      int forme = 0, type = 0;
      double taille = 0.0, epaisseur = 0.0;
      LireValeurLibelle(f, valeur, libelle);
      std::fscanf(f, "%X %X %d %d %lf %lf%*c", &remplissage, &contour, &forme, &type, &taille, &epaisseur);
      if (i >= kEntreesLegende) continue;
      std::strcpy(Valeurs[i], valeur);
      std::strcpy(Libelles[i], libelle);
      CouleursRemplissageLegende[i] = remplissage;
      CouleursContourLegende[i] = contour;
      FormesLegende[i] = forme;
      TypesRemplissageLegende[i] = type;
      TaillesLegende[i] = taille;
      EpaisseursContourLegende[i] = epaisseur;
    }
  }
  ValeursActives = LireEntier(f);
  if (ValeursActives != 0) {
    LireTexte(f, NomAttributValeurs, sizeof NomAttributValeurs);
    std::fscanf(f, "%d %d%*c", &DecalageX, &DecalageY);
    std::fscanf(f, "%d %d %d%*c", &NombreCaracteres, &PremierCaractere, &NombreDecimales);
    // The label colour is taken as soon as it parses, even if the font size after it does not.
    if (std::fscanf(f, "%X %d%*c", &c1, &TaillePoliceValeurs) >= 1) CouleurValeurs = c1;
    TaillePoliceValeurs = BornerTaillePolice(TaillePoliceValeurs);
    LireLogFont(f, &PoliceValeurs);
    ConditionActive = LireEntier(f);
    // The condition text is present only when the flag equals 1; any other non-zero value reads
    // nothing more here.
    if (ConditionActive == 1) LireTexte(f, Condition, sizeof Condition);
  }
  TypeDiagramme = LireEntier(f);
  if (TypeDiagramme != 0) {
    const int k = std::max(LireEntier(f), 0);
    NombreAttributsDiagramme = Borner(k, kAttributsDiagramme);
    for (int i = 0; i < k && !std::feof(f); ++i) {
      char nom[100] = {};
      unsigned couleur = 0;
      LireTexte(f, nom, sizeof nom);
      std::fscanf(f, "%X%*c", &couleur);
      if (i >= kAttributsDiagramme) continue;
      std::strcpy(NomsAttributsDiagramme[i], nom);
      CouleursDiagramme[i] = couleur;
    }
    if (std::fscanf(f, "%X%*c", &c1) == 1) CouleurContourDiagramme = c1;
    ModeTailleDiagramme = LireEntier(f);
    // Only mode 2 carries the name of a separate size attribute.
    if (ModeTailleDiagramme == 2) LireTexte(f, NomAttributTailleDiagramme, sizeof NomAttributTailleDiagramme);
    std::fscanf(f, "%f %lf %d %d%*c", &ValeurReferenceDiagramme, &TailleReferenceDiagramme, &TransformationDiagramme,
                &EtirementTailleDiagramme);
  }
  // A name that is not found gives 0, which the drawing code treats as no attribute.
  AttributTaille = relation ? Base->ChercherAttribut(relation, NomAttributTaille) : 0;
  AttributForme = relation ? Base->ChercherAttribut(relation, NomAttributForme) : 0;
  AttributValeurs = relation ? Base->ChercherAttribut(relation, NomAttributValeurs) : 0;
  if (LireEntier(f) == 1) {
    // The palette is marked active only for mode 2 symbols whose shape attribute resolved.
    PaletteActive = ModeSymboles == 2 && AttributForme ? 1 : 0;
    std::fscanf(f, "%f %f%*c", &Minimum, &Maximum);
    for (int i = 0; i < kCouleurs; ++i) {
      unsigned couleur = 0;
      if (std::fscanf(f, "%X%*c", &couleur) == 1) Couleurs[i] = couleur;
    }
    const int c = std::max(LireEntier(f), 0);
    NombreValeursPalette = Borner(c, kEntreesLegende);
    // Palette entries reuse the Valeurs and Libelles rows of the shape legend and overwrite the
    // first entries of the Couleurs just read.
    for (int i = 0; i < c && !std::feof(f); ++i) {
      char valeur[33], libelle[101];
      unsigned couleur = 0;
      LireValeurLibelle(f, valeur, libelle);
      std::fscanf(f, "%X%*c", &couleur);
      if (i >= kEntreesLegende) continue;
      std::strcpy(Valeurs[i], valeur);
      std::strcpy(Libelles[i], libelle);
      Couleurs[i] = couleur;
    }
  }
  // Six reserved items close the block and are skipped, leaving the stream positioned after it.
  SauterReserves(f, 6);
}
