// How the point layer of a relation is drawn: symbols at the objects'
// positions, then value labels, then diagrams.
#pragma once

#include "database/LectureDft.h"
#include "platform/ObjetsGdi.h"

class CDC;
class SessionBase;

// Holds the settings of a relation's point layer and draws from them. LireDft fills the fields,
// Tracer draws from them, and attribute numbers are resolved from the stored names through Base.
class RepresentationSymbole {
 public:
  // Base may be null; LireDft then resolves no attribute and every drawing method returns at once.
  explicit RepresentationSymbole(SessionBase* base);
  void LireDft(std::FILE* f);

  void Tracer(CDC* dc);
  void TracerSymboles(CDC* dc);
  void TracerValeurs(CDC* dc);
  void TracerDiagrammes(CDC* dc);
  // Size by value in hundredths of a millimetre; not above 0 (or not a
  // number) when the object is not drawn.
  double TailleValeur(double v) const;

  SessionBase* Base;
  char NomRelation[100];
  int Forme = 2;
  double EpaisseurContour = 25.0;
  double Taille = 400.0;
  int TypeRemplissage = 1;
  COLORREF CouleurRemplissage;
  COLORREF CouleurContour;
  int Halo = 0;
  int PetitsDevant = 1;
  // 0 draws no symbol, 1 the same symbol at every object, and 2 symbols driven by the size and/or
  // shape attribute. 3 draws arrows whose angle in degrees is the size attribute's value.
  int ModeSymboles = 0;
  // Attribute numbers are 1-based; 0 means none or not found.
  int AttributForme = 0;
  int AttributTaille = 0;
  char NomAttributForme[100];
  char NomAttributTaille[100];
  int NombreValeurs = 0;
  // Shared by the shape legend and the palette legend, which LireDft reads into the same rows.
  char Valeurs[dft::kEntreesLegende][33] = {};
  char Libelles[dft::kEntreesLegende][101] = {};
  int FormesLegende[dft::kEntreesLegende];
  double EpaisseursContourLegende[dft::kEntreesLegende];
  double TaillesLegende[dft::kEntreesLegende];
  int TypesRemplissageLegende[dft::kEntreesLegende];
  COLORREF CouleursRemplissageLegende[dft::kEntreesLegende];
  COLORREF CouleursContourLegende[dft::kEntreesLegende];
  int PaletteActive = 0;
  float Minimum = 0.0f, Maximum = 1.0f;
  int NombreValeursPalette = 0;
  COLORREF Couleurs[dft::kCouleurs];
  // Selects the rule used by TailleValeur: 0 makes the area proportional to the value, 1 is linear
  // between the two size bounds, and 2 scales the value by 100000.
  int EchelleTaille = 0;
  float ValeurTailleMinimum = 0.0f, ValeurTailleMaximum = 1.0f;
  float ValeurReference = 1.0f;
  double TailleMinimum = 100.0, TailleMaximum = 400.0;
  double TailleReference = 400.0;
  int ValeursActives = 0;
  int AttributValeurs = 0;
  char NomAttributValeurs[100];
  COLORREF CouleurValeurs = 0;
  LOGFONT PoliceValeurs{};
  int TaillePoliceValeurs = 60;
  int DecalageX = 0, DecalageY = 0;
  int NombreCaracteres = 16;
  int PremierCaractere = 1;
  int NombreDecimales = 2;
  int ConditionActive = 0;
  char Condition[100] = {};
  // 0 none, 1 pie, 2 bars, 3 star of spokes; any other value draws nothing.
  int TypeDiagramme = 0;
  int NombreAttributsDiagramme = 0;
  char NomsAttributsDiagramme[dft::kAttributsDiagramme][100];
  COLORREF CouleursDiagramme[dft::kAttributsDiagramme];
  COLORREF CouleurContourDiagramme;
  // 0 uses a fixed pie radius, 1 derives the radius from the sum of the diagram values, and 2
  // derives it from a separate attribute.
  int ModeTailleDiagramme = 0;
  char NomAttributTailleDiagramme[100];
  float ValeurReferenceDiagramme = 100.0f;
  double TailleReferenceDiagramme = 300.0;
  int TransformationDiagramme = 0;
  int EtirementTailleDiagramme = 0;
};
