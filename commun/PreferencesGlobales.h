// The drawing and digitising settings that the user may change (Base >
// Preferences), and the user's init file "fpVantrelInit.txt" that keeps
// them (with a few fields of the display environment) from one run to the
// next.
#pragma once

#include "platform/TypesWindows.h"

struct PreferencesGlobales {
  PreferencesGlobales() { Initialiser(); }
  void Initialiser();  // the defaults

  int AutoPan;
  int TracerLesNoeuds;
  int Navigation;  // 0 degrees-minutes-seconds, 1 decimal degrees
  int SaisieUp;    // 0 stream digitising while the button is held, 1 one point per click
  int Locked;
  int AutoIntersection;
  int Curseur;  // 0 black, 1 white
  int TailleSaisie;
  int TailleArcs;
  int TailleCroix;
  int EpaisseurCroix;
  int DistanceImposee;
  int AngleImpose;
  double ValeurDistanceImposee;
  double ValeurAngleImpose;
  double SurfaceLissage;
  COLORREF CouleurZones;
  int RemplirZones;
  int FermerZonesAuto;
  int CouleursTransparentes;
  int ModeRemplissageZones;
  int DeplacementLimite;
  int ToleranceDeplacement;
  int LigneEquidistante;
  int LigneDegrade;
  int LigneNbDegrade;
  double LigneMinDegrade;
  double LigneMaxDegrade;
  COLORREF Couleur1LigneDegrade;
  COLORREF Couleur2LigneDegrade;
  double HauteurGeneralisation;
  int PointsGeneralisation;
  int MethodeGeneralisation;
  int TailleFontCartotheque;
  COLORREF CouleurNormal;
  COLORREF CouleurMarque;
  COLORREF CouleurSaisie;
  COLORREF CouleurSelection;
  COLORREF CouleurMultiSelection;
  COLORREF CouleurSelectionPointDansArc;
  COLORREF CouleurArcLibre;
  COLORREF CouleurSupplementaire;
  COLORREF CouleurTestSimplicite;
  COLORREF CouleurTestExtraSimplicite;
  COLORREF CouleurSelectionImage;
  COLORREF CouleurSelectionMarkImage;
};

extern PreferencesGlobales Preferences;

// The init file of a user directory: read over the current values (a missing
// file changes nothing; values outside the pages' ranges are brought within
// them), and written whole (35 lines) or not at all: a save that cannot be
// made keeps the previous file and shows the write-error message.
extern const char* const kFichierPreferences;  // "fpVantrelInit.txt"
void LireFichierPreferences(const char* repertoireUtilisateur);
void EcrireFichierPreferences(const char* repertoireUtilisateur);
