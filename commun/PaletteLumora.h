// The program's 256-entry display palette. Its red, green and blue tables
// are the program's own copy of every entry; the platform palette attached
// to it (created at start-up from the tables) receives entries 0-235 with
// AnimerPalette after every change. Two ranges of entries are edited by the
// user: the thematic range 2-101 and the imagery range 102-229; one of them
// is the working range into which the standard palettes are loaded.
#pragma once

#include "platform/ObjetsGdi.h"

// The platform palette object (the base) is created and attached by
// start-up, which owns it through this object from then on.
class CPaletteLumora : public CPalette {
 public:
  CPaletteLumora();
  ~CPaletteLumora() override;
  CPaletteLumora(const CPaletteLumora&) = delete;
  CPaletteLumora& operator=(const CPaletteLumora&) = delete;

  int Rouge[256];
  int Vert[256];
  int Bleu[256];
  int RougeSauve[256];
  int VertSauve[256];
  int BleuSauve[256];
  COLORREF Degrade[256];  // fixed 256-colour ramp (plain RGB) of thematic maps
  int CouleurCourante = 2;
  int EntreeTravail1 = 0;
  int EntreeTravail2 = 0;
  int CouranteThematique = 2;  // current entry kept for the range not in use
  int CouranteImagerie = 102;
  int DerniereCouleur = 0;
  int AvantDerniereCouleur = 0;
  int TrameCourante = 0;
  int PremiereEntree = 2;  // working range
  int DerniereEntree = 101;
  int PlageThematique = 1;
  // Palette dialogs: the entry being edited or dragged (-1 none) and the
  // second entry of the Benday and gradation dialogs.
  int IndexEdition = -1;
  int IndexSource = -1;

  void InitialiserDegrade();
  void FixerCouleursSysteme();
  void ChoisirPlageThematique();
  void ChoisirPlageImagerie();

  // First entry from debut up to 255 whose red, green and blue equal the
  // colour's three low bytes (the flag byte is ignored); -1 when none.
  int ChercherCouleur(int debut, COLORREF couleur) const;

  // Standard palettes: they change only the tables; the caller then runs
  // AnimerPalette. All but Compocouleur end by restoring the fixed colours.
  void ChargerPaletteGris();
  void ChargerPaletteCube();
  void ChargerPalettePseudoCouleurs();
  void ChargerPaletteTelecouleur();
  void ChargerPaletteCompocouleur();
  void ChargerPaletteNtsc();
  void ChargerPaletteGif();
  void ChargerPaletteOZV();

  // The backup the palette dialogs take when they open: all 256 entries are
  // saved and restored; RestaurerAutrePlage restores the range that is not
  // the working range (the dialogs borrow it for scratch colours) and
  // entries 0 and 1, which scratch bars in the imagery range overwrite.
  void SauvegarderPalette();
  void RestaurerPalette();
  void RestaurerAutrePlage();

  // Sends entries 0-235 (low bytes of the tables, reserved flag) to the
  // platform palette; FALSE while no palette is attached.
  BOOL AnimerPalette();

  // The 122 colours of the NTSC list (red, green, blue).
  static const unsigned char (&CouleursNtsc())[122][3];

 private:
  void Ecrire(int entree, int r, int g, int b) {
    Rouge[entree] = r;
    Vert[entree] = g;
    Bleu[entree] = b;
  }
};

extern CPaletteLumora PaletteEcran;
