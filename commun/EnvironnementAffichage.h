// The display environment shared by every subsystem: interface language,
// screen metrics, display options, and the message boxes that many
// subsystems show with the same words.
#pragma once

#include "platform/TypesWindows.h"

#include <cstdio>
#include <string>

class CDC;
class CSize;
struct LOGFONT;

struct PointEntier {
  int x, y;
};

struct EnvironnementAffichage {
  EnvironnementAffichage();
  ~EnvironnementAffichage();

  // The interface language: 0 French, 1 Spanish, 2 English; any other value
  // French. It is kept once, by the platform, whose own texts (data-exchange
  // prompts, sheet buttons, common dialogs) follow it too; French until the
  // frame fixes it.
  int Langue() const;
  void DefinirLangue(int langue);
  int AvertirMosaique = 1;
  PointEntier LimiteDessin{4000, 4000};
  int LargeurEcran = 0;
  int HauteurEcran = 0;
  int LargeurEcranPhysique = 30480;
  int LargeurClient = 0;
  int HauteurClient = 0;
  int EcranAPalette = 0;
  double PixelsParCentiemeMm = 96.0 / 2540.0;
  int LargeurFleche = 160;
  int BaseFleche = 50;
  double ZoomPlus = 1.5;
  double ZoomMoins = 0.8;
  COLORREF CouleurFond = 0x02808080;
  COLORREF CouleurContourSymbole = 0x02FFFFFF;
  COLORREF CouleurHalo = 0x02FFFFFF;  // the ring around haloed symbols
  int SansPaletteMaterielle = 1;
  int Orientation = 0;
  int Explorateur = 1;
  std::string VersionTuiles[3];
  int LargeurCarteWeb = 800;
  int HauteurCarteWeb = 800;
  int TypeCarteWeb = 0;
  int RafraichirCarteWeb = 1;
  int ArbreRelationsParBranches = 1;
  int ArbreAttributsParBranches = 1;

  // Screen metrics. The record is built before the Qt application exists, so
  // construction can only take the platform's default screen; start-up reads
  // the real display with LireMetriquesEcran (an information context on
  // "DISPLAY") as soon as the Qt application exists. Tests set their own with
  // DefinirMetriques. The client size follows the screen size until the view
  // reports its own.
  void LireMetriquesEcran();
  void DefinirMetriques(int largeur, int hauteur, int pixelsParPouceX, int capacitesRaster);

  // Whether the device context is printing.
  int TesterImpression(CDC* dc) const;

  // A size in hundredths of a millimetre as device pixels, truncated, at
  // least 1 (ConvertirTailleBornee: also at most 100, for pen widths). The
  // device context does not enter the result.
  int ConvertirTaille(double taille, CDC* dc) const;
  int ConvertirTailleBornee(double taille, CDC* dc) const;
  // A symbol's size: as ConvertirTaille, at most the larger side of the
  // surface drawn on (its clip box; the client area without a device
  // context), beyond which a symbol only covers more of what is off it.
  int ConvertirTailleSurface(double taille, CDC* dc) const;

  // The text of a triplet in the interface language.
  const char* Texte(const char* francais, const char* espagnol, const char* anglais) const;
};

extern EnvironnementAffichage Environnement;
extern char RepertoireDemarrage[260];

// Message helpers: one box with an OK button, in the interface language.
void AfficherNonDisponible();
void AfficherMemoireInsuffisante();
// A file that could not be opened; where its path holds a name the program
// cannot hold, that is said instead (AfficherNomIntenable).
void AfficherErreurOuverture(const char* chemin);
void AfficherErreurLecture(const char* chemin);
// A file that could not be written: "(file or disk write-protected?)",
// or the name the program cannot hold.
void AfficherErreurEcriture(const char* chemin);
// The same by the system's error of the call that failed: a file that does
// not exist in its folder, a folder on the way that does not exist, a disk
// that reported a failure, a full disk, a name the program cannot hold; a
// refusal (or a cause unknown) as above.
void AfficherErreurEcriture(const char* chemin, int erreur);
// "Writing error ! No space left on device ?": a write that failed once
// its file was open, its cause unknown.
void AfficherDisquePlein();
// The same by the system's error of that write: a disk that reported a
// failure (EIO) is said as such; a full disk, a quota or any other cause
// as a full disk.
void AfficherEchecDisque(int erreur);
// A path holding a name the program cannot hold (platform/Fichier.h,
// NomIntenable): named as the file system holds it, and why it is refused.
void AfficherNomIntenable(const char* chemin);
// A document header that is empty or of another version.
void AfficherPasUnDocument(const char* chemin);
// A data file that holds more than its records (cut inside one, or of
// another kind): what it holds was not read whole.
void AfficherFichierEndommage(const char* chemin);
// A file changed in place (a library, the saved windows) whose change was
// given up because of what it holds (bytes other than the program writes
// where the change would go, or with nowhere to go): it is left as it was,
// so that nothing it holds is lost.
void AfficherFichierEndommageIntact(const char* chemin);
// A file changed in place whose change was given up because the record it
// was to change, found by an earlier reading, is no longer there as read
// (the file changed since, or another lies at its name): left as it is.
void AfficherFichierChangeDepuisLecture(const char* chemin);
void AfficherMasqueNonTrouve(const char* masque);

// The extent of a text in hundredths of a millimetre (device units on a
// printer in another mapping mode than MM_LOMETRIC), in the font described by
// police at hauteur tenths of a point; police's height is restored.
CSize& MesurerTexte(CSize& resultat, CDC* dc, int hauteur, LOGFONT* police, const char* texte);

// Reads a font description written as one line of 13 integers (height,
// width, escapement, orientation, weight, then italic, underline, strike-out,
// character set, output precision, clip precision, quality, pitch and family)
// followed by a line holding the face name (at most 31 characters kept, the
// rest of the line skipped). 1 on success, 0 when either line is missing.
int LireLogFont(std::FILE* fichier, LOGFONT* police);
