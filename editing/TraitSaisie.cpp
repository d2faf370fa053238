/*
 * Draws one digitising segment with the preferences' pen and gives the ground length of a pixel
 * segment.
 */
#include "editing/TraitSaisie.h"

#include "commun/PaletteLumora.h"
#include "commun/PreferencesGlobales.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

#include <cmath>

void TracerTraitSaisie(CDC* dc, int x1, int y1, int x2, int y2, MixTrait mix) {
  if (!dc) return;
  CPalette* palette = dc->SelectPalette(&PaletteEcran, FALSE);
  dc->RealizePalette();
  CPen stylo(PS_SOLID, Preferences.TailleSaisie, Preferences.CouleurSaisie);
  CPen* ancien = dc->SelectObject(&stylo);
  const int mixAvant = dc->SetROP2(mix == MixTrait::Inverse ? R2_NOTXORPEN : R2_COPYPEN);
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  // Mix, pen and palette are put back in reverse order, leaving the device context as it was
  // given.
  dc->SetROP2(mixAvant);
  dc->SelectObject(ancien);
  dc->SelectPalette(palette, FALSE);
}

double LongueurTerrain(int x1, int y1, int x2, int y2) {
  // A 3 by 4 pixel segment gives 5 times the metres per pixel.
  return std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1)) * Liens.MetresParPixel();
}
