#include "commun/TracesVue.h"

#include "commun/PreferencesGlobales.h"
#include "platform/Couleur.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

void TracerCroixSommet(CDC* dc, int x, int y, COLORREF couleur) {
  dc->SetPixelV(x, y, couleur);
  const int h = Preferences.TailleCroix / 2;
  const int t = Preferences.EpaisseurCroix;
  // Beyond 5 the cross is only its centre.
  if (t > 5) return;
  // Each arm is drawn with the rows or columns beside it, as many as the
  // thickness asks for (none, one on each side, two on each side).
  const int cote = t <= 1 ? 0 : (t <= 3 ? 1 : 2);
  for (int i = 0; i < h; ++i) {
    for (int d = -cote; d <= cote; ++d) {
      dc->SetPixelV(x - i, y + d, couleur);
      dc->SetPixelV(x + i, y + d, couleur);
      dc->SetPixelV(x + d, y - i, couleur);
      dc->SetPixelV(x + d, y + i, couleur);
    }
  }
}

int CreerBrosseZone(CBrush& brosse, COLORREF couleur, int style) {
  brosse.DeleteObject();
  switch (style) {
    case BrosseAucune: brosse.CreateStockObject(NULL_BRUSH); return 0;
    case BrosseCroisementDiagonal: brosse.CreateHatchBrush(HS_DIAGCROSS, couleur); return 1;
    case BrosseDiagonaleDescendante: brosse.CreateHatchBrush(HS_FDIAGONAL, couleur); return 1;
    case BrosseDiagonaleMontante: brosse.CreateHatchBrush(HS_BDIAGONAL, couleur); return 1;
    case BrosseCroisement: brosse.CreateHatchBrush(HS_CROSS, couleur); return 1;
    case BrosseHorizontale: brosse.CreateHatchBrush(HS_HORIZONTAL, couleur); return 1;
    case BrosseVerticale: brosse.CreateHatchBrush(HS_VERTICAL, couleur); return 1;
    case BrosseDamier: {
      // 2 by 2 pixels of 24 bits, rows padded to an even byte count: the
      // colour at top left and bottom right, white at the other two.
      const BYTE r = GetRValue(couleur), v = GetGValue(couleur), b = GetBValue(couleur);
      const BYTE bits[12] = {b, v, r, 255, 255, 255, 255, 255, 255, b, v, r};
      CBitmap motif;
      motif.CreateBitmap(2, 2, 1, 24, bits);
      brosse.CreatePatternBrush(&motif);
      motif.DeleteObject();
      return 1;
    }
    default: brosse.CreateSolidBrush(couleur); return 1;
  }
}
