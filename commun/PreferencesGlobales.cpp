/*
 * Holds the program's global settings, sets their defaults and keeps them in a text file of ".Key
 * value" lines in the user's directory. Reading changes only the fields whose key appears with a
 * value that parses, so Initialiser's defaults stay for the rest. Each line is tried against the
 * key table of ClesLecture in order, and LireValeur parses the value, brings it within the key's
 * range and stores it through the key's pointer into Preferences or Environnement. Writing
 * produces the same keys in a fixed order through EcrireEnRemplacant.
 */
#include "commun/PreferencesGlobales.h"

#include "commun/EcritureRemplacement.h"
#include "commun/RangsConstruction.h"

#include "platform/Couleur.h"
#include "platform/Fichier.h"
#include "commun/EnvironnementAffichage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>
#include <string>

OBJET_GLOBAL(kRangPreferences) PreferencesGlobales Preferences;

// CheminFichier joins this name to the user's directory with a "/".
const char* const kFichierPreferences = "fpVantrelInit.txt";

void PreferencesGlobales::Initialiser() {
  AutoPan = 0;
  TracerLesNoeuds = 1;
  Navigation = 0;
  SaisieUp = 0;
  Locked = 1;
  AutoIntersection = 0;
  Curseur = 1;
  TailleSaisie = 1;
  TailleArcs = 1;
  TailleCroix = 8;
  EpaisseurCroix = 1;
  DistanceImposee = 0;
  AngleImpose = 0;
  ValeurDistanceImposee = 1.0;
  ValeurAngleImpose = 0.0;
  SurfaceLissage = 10.0;
  // PALETTERGB sets the palette-relative flag byte and RGB does not. A colour read from the file
  // is stored with RGB, so the flag does not survive a save and reload.
  CouleurZones = PALETTERGB(0, 128, 0);
  RemplirZones = 0;
  FermerZonesAuto = 0;
  CouleursTransparentes = 0;
  ModeRemplissageZones = 1;
  DeplacementLimite = 0;
  ToleranceDeplacement = 50;
  LigneEquidistante = 0;
  LigneDegrade = 0;
  LigneNbDegrade = 50;
  LigneMinDegrade = 10.0;
  LigneMaxDegrade = 5000.0;
  Couleur1LigneDegrade = RGB(255, 255, 0);
  Couleur2LigneDegrade = RGB(255, 0, 0);
  HauteurGeneralisation = 10.0;
  PointsGeneralisation = 10;
  MethodeGeneralisation = 0;
  TailleFontCartotheque = 80;
  CouleurNormal = PALETTERGB(0, 0, 255);
  CouleurMarque = PALETTERGB(255, 0, 255);
  CouleurSaisie = PALETTERGB(166, 202, 240);
  CouleurSelection = PALETTERGB(0, 255, 255);
  CouleurMultiSelection = PALETTERGB(128, 0, 128);
  CouleurSelectionPointDansArc = PALETTERGB(255, 0, 0);
  CouleurArcLibre = PALETTERGB(255, 255, 0);
  CouleurSupplementaire = PALETTERGB(255, 255, 0);
  CouleurTestSimplicite = PALETTERGB(0, 255, 0);
  CouleurTestExtraSimplicite = PALETTERGB(0, 128, 0);
  CouleurSelectionImage = PALETTERGB(128, 0, 0);
  CouleurSelectionMarkImage = PALETTERGB(0, 0, 0);
}

namespace {

// A line longer than 999 characters arrives in pieces, and a later piece counts only if it happens
// to begin with a key.
constexpr int kLigneMax = 999;
// With these bounds, an int is clamped to nothing stricter than its own limits.
constexpr int kSansBorne = std::numeric_limits<int>::max();

// Deplacement has no field of its own: its one line sets two.
enum class Genre { Entier, Reel, Couleur, Deplacement };

// One key of the file: where its value goes and, for the values a page
// edits, the page's range (a value read outside it is brought within).
struct Cle {
  const char* nom;
  Genre genre;
  // Points to an int, a double or a COLORREF, as the genre says; it is null for Deplacement.
  void* champ;
  double minimum = -kSansBorne;
  double maximum = kSansBorne;
};

// In the order in which the reader tries them: the first key a line begins
// with decides, so the three longer keys beginning with ".CouleurSelection"
// come before it.
std::vector<Cle> ClesLecture() {
  PreferencesGlobales& p = Preferences;
  EnvironnementAffichage& e = Environnement;
  // Keys given no range (the font size, the gradation bounds and the colours) take the unbounded
  // default.
  return {
      {".Navigation", Genre::Entier, &p.Navigation, 0, 1},
      {".Locked", Genre::Entier, &p.Locked, 0, 1},
      {".AutoIntersection", Genre::Entier, &p.AutoIntersection, 0, 1},
      {".TracerLesNoeuds", Genre::Entier, &p.TracerLesNoeuds, 0, 1},
      {".SaisieUp", Genre::Entier, &p.SaisieUp, 0, 1},
      {".ZoomMoins", Genre::Reel, &e.ZoomMoins, 0.1, 0.9},
      {".ZoomPlus", Genre::Reel, &e.ZoomPlus, 1.1, 10.0},
      {".Orientation", Genre::Entier, &e.Orientation, 0, 1},
      {".Explorateur", Genre::Entier, &e.Explorateur, 0, 1},
      {".AutoPan", Genre::Entier, &p.AutoPan, 0, 1},
      {".Curseur", Genre::Entier, &p.Curseur, 0, 1},
      {".TailleCroix", Genre::Entier, &p.TailleCroix, 4, 30},
      {".EpaisseurCroix", Genre::Entier, &p.EpaisseurCroix, 1, 5},
      {".TailleSaisie", Genre::Entier, &p.TailleSaisie, 1, 5},
      {".TailleArcs", Genre::Entier, &p.TailleArcs, 1, 5},
      {".TailleFontCartotheque", Genre::Entier, &p.TailleFontCartotheque},
      {".Deplacement", Genre::Deplacement, nullptr},
      {".LigneEquidistante", Genre::Entier, &p.LigneEquidistante, 0, 2},
      {".LigneDegrade", Genre::Entier, &p.LigneDegrade, 0, 1},
      {".LigneNbDegrade", Genre::Entier, &p.LigneNbDegrade, 1, 255},
      {".LigneMinDegrade", Genre::Reel, &p.LigneMinDegrade},
      {".LigneMaxDegrade", Genre::Reel, &p.LigneMaxDegrade},
      {".Couleur1LigneDegrade", Genre::Couleur, &p.Couleur1LigneDegrade},
      {".Couleur2LigneDegrade", Genre::Couleur, &p.Couleur2LigneDegrade},
      {".CouleurArcLibre", Genre::Couleur, &p.CouleurArcLibre},
      {".CouleurFond", Genre::Couleur, &e.CouleurFond},
      {".CouleurMultiSelection", Genre::Couleur, &p.CouleurMultiSelection},
      {".CouleurNormal", Genre::Couleur, &p.CouleurNormal},
      {".CouleurSaisie", Genre::Couleur, &p.CouleurSaisie},
      {".CouleurSelectionPointDansArc", Genre::Couleur, &p.CouleurSelectionPointDansArc},
      {".CouleurSelectionImage", Genre::Couleur, &p.CouleurSelectionImage},
      {".CouleurSelectionMarkImage", Genre::Couleur, &p.CouleurSelectionMarkImage},
      {".CouleurSelection", Genre::Couleur, &p.CouleurSelection},
      {".CouleurTestSimplicite", Genre::Couleur, &p.CouleurTestSimplicite},
      {".CouleurTestExtraSimplicite", Genre::Couleur, &p.CouleurTestExtraSimplicite},
  };
}

void LireValeur(const Cle& cle, const char* valeur) {
  switch (cle.genre) {
    case Genre::Entier: {
      int v = 0;
      // The value is clamped through double, so TailleCroix 50 is stored as 30 and 2 as 4. A value
      // that does not parse leaves the field alone.
      if (std::sscanf(valeur, "%d", &v) == 1)
        *static_cast<int*>(cle.champ) = static_cast<int>(std::clamp<double>(v, cle.minimum, cle.maximum));
      break;
    }
    case Genre::Reel: {
      double v = 0.0;
      // v == v is false only for NaN, which sscanf accepts. An infinity is clamped, so ZoomPlus
      // inf gives 10.
      if (std::sscanf(valeur, "%lf", &v) == 1 && v == v)
        *static_cast<double*>(cle.champ) = std::clamp(v, cle.minimum, cle.maximum);
      break;
    }
    case Genre::Couleur: {
      // Stored as plain RGB from the low byte of each number; a line with
      // fewer than three numbers keeps the old colour.
      int r = 0, g = 0, b = 0;
      if (std::sscanf(valeur, "%d %d %d", &r, &g, &b) == 3)
        *static_cast<COLORREF*>(cle.champ) = RGB(r & 0xFF, g & 0xFF, b & 0xFF);
      break;
    }
    case Genre::Deplacement: {
      int limite = 0, tolerance = 0;
      // sscanf returns EOF on an empty value, hence the test n >= 1. A lone number sets the limit,
      // kept at 0 or 1, and leaves the tolerance alone; a given tolerance is kept at least 1.
      const int n = std::sscanf(valeur, "%d %d", &limite, &tolerance);
      if (n >= 1) Preferences.DeplacementLimite = std::clamp(limite, 0, 1);
      if (n == 2) Preferences.ToleranceDeplacement = std::max(tolerance, 1);
      break;
    }
  }
}

std::string CheminFichier(const char* repertoire) { return std::string(repertoire) + "/" + kFichierPreferences; }

// The 35 lines of the file, in their order. A failed write is seen on the
// stream's error flag when the file is closed.
bool EcrireLignesPreferences(std::FILE* f) {
  const PreferencesGlobales& p = Preferences;
  const EnvironnementAffichage& e = Environnement;
  // Only the three colour bytes are written, so a palette-relative flag is not kept.
  auto couleur = [f](const char* cle, COLORREF c) {
    std::fprintf(f, "%s %d %d %d\n", cle, GetRValue(c), GetGValue(c), GetBValue(c));
  };
  // The line order differs from the reader's table, which does not depend on it. Reals print with
  // six decimals, so 0.5 is written as 0.500000.
  std::fprintf(f, ".Navigation %d\n", p.Navigation);
  std::fprintf(f, ".Locked %d\n", p.Locked);
  std::fprintf(f, ".AutoIntersection %d\n", p.AutoIntersection);
  std::fprintf(f, ".TracerLesNoeuds %d\n", p.TracerLesNoeuds);
  std::fprintf(f, ".SaisieUp %d\n", p.SaisieUp);
  std::fprintf(f, ".ZoomMoins %lf\n", e.ZoomMoins);
  std::fprintf(f, ".ZoomPlus %lf\n", e.ZoomPlus);
  std::fprintf(f, ".Orientation %d\n", e.Orientation);
  std::fprintf(f, ".Explorateur %d\n", e.Explorateur);
  std::fprintf(f, ".AutoPan %d\n", p.AutoPan);
  std::fprintf(f, ".Curseur %d\n", p.Curseur);
  std::fprintf(f, ".TailleCroix %d\n", p.TailleCroix);
  std::fprintf(f, ".EpaisseurCroix %d\n", p.EpaisseurCroix);
  std::fprintf(f, ".TailleSaisie %d\n", p.TailleSaisie);
  std::fprintf(f, ".TailleArcs %d\n", p.TailleArcs);
  std::fprintf(f, ".TailleFontCartotheque %d\n", p.TailleFontCartotheque);
  couleur(".CouleurArcLibre", p.CouleurArcLibre);
  couleur(".CouleurFond", e.CouleurFond);
  couleur(".CouleurMultiSelection", p.CouleurMultiSelection);
  couleur(".CouleurNormal", p.CouleurNormal);
  couleur(".CouleurSaisie", p.CouleurSaisie);
  couleur(".CouleurSelection", p.CouleurSelection);
  couleur(".CouleurSelectionPointDansArc", p.CouleurSelectionPointDansArc);
  couleur(".CouleurSelectionImage", p.CouleurSelectionImage);
  couleur(".CouleurSelectionMarkImage", p.CouleurSelectionMarkImage);
  std::fprintf(f, ".Deplacement %d %d\n", p.DeplacementLimite, p.ToleranceDeplacement);
  std::fprintf(f, ".LigneEquidistante %d\n", p.LigneEquidistante);
  couleur(".CouleurTestSimplicite", p.CouleurTestSimplicite);
  couleur(".CouleurTestExtraSimplicite", p.CouleurTestExtraSimplicite);
  std::fprintf(f, ".LigneDegrade %d\n", p.LigneDegrade);
  std::fprintf(f, ".LigneNbDegrade %d\n", p.LigneNbDegrade);
  std::fprintf(f, ".LigneMinDegrade %lf\n", p.LigneMinDegrade);
  std::fprintf(f, ".LigneMaxDegrade %lf\n", p.LigneMaxDegrade);
  couleur(".Couleur1LigneDegrade", p.Couleur1LigneDegrade);
  couleur(".Couleur2LigneDegrade", p.Couleur2LigneDegrade);
  return true;
}

}  // namespace

void LireFichierPreferences(const char* repertoireUtilisateur) {
  // Without the file, every setting stays as it was.
  std::FILE* f = plateforme::OuvrirFichier(CheminFichier(repertoireUtilisateur).c_str(), "rt");
  if (!f) return;
  // Built for each read, with pointers into the live Preferences and Environnement.
  const std::vector<Cle> cles = ClesLecture();
  char ligne[kLigneMax + 1];
  while (std::fgets(ligne, sizeof ligne, f)) {
    // Only the first key the line begins with is used, and a line that begins with no key is
    // skipped.
    for (const Cle& cle : cles) {
      const std::size_t n = std::strlen(cle.nom);
      if (std::strncmp(ligne, cle.nom, n) != 0) continue;
      // The value follows the key and one blank.
      if (std::strlen(ligne) > n) LireValeur(cle, ligne + n + 1);
      // A key alone on its line, such as ".Locked\n", passes the length test (8 > 7), but its
      // value is the empty tail, so the field is kept.
      break;
    }
  }
  std::fclose(f);
}

void EcrireFichierPreferences(const char* repertoireUtilisateur) {
  const std::string chemin = CheminFichier(repertoireUtilisateur);
  // Line feeds only, whatever the platform: the file is written raw. A
  // failure (said by the writer) leaves the previous file, and so the
  // user's settings, whole.
  EcrireEnRemplacant(chemin.c_str(), "wb", EcrireLignesPreferences);
}
