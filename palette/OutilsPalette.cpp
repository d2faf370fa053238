/*
 * Reads and writes the display palette's levels entry by entry, converts tagged colour values, and
 * draws the outlines and drag squares the palette windows need. Each drawing helper restores the
 * pen, brush and mode it changed.
 */
#include "palette/OutilsPalette.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "platform/Wnd.h"

COLORREF CouleurEntree(int entree) {
  return RGB(PaletteEcran.Rouge[entree], PaletteEcran.Vert[entree], PaletteEcran.Bleu[entree]);
}

COLORREF CouleurEntreeRelative(int entree) { return 0x02000000u | CouleurEntree(entree); }

void EcrireEntree(int entree, int rouge, int vert, int bleu) {
  PaletteEcran.Rouge[entree] = rouge;
  PaletteEcran.Vert[entree] = vert;
  PaletteEcran.Bleu[entree] = bleu;
}

COLORREF CouleurAbsolue(COLORREF couleur) {
  // Example: 0x01000005 gives entry 5's colour; top byte 2 or 0 keeps only the three low bytes.
  if ((couleur >> 24) == 1) return CouleurEntree(static_cast<int>(couleur & 0xFF));
  return couleur & 0x00FFFFFFu;
}

void AnimerEtRepeindre(CWnd* fenetre) {
  PaletteEcran.AnimerPalette();
  // Where the display has a palette, animation alone updates the screen, so there is no repaint.
  if (!Environnement.EcranAPalette && fenetre) fenetre->Invalidate();
}

void PlacerBouton(CWnd* dialogue, int id, int x, int y, int largeur, int hauteur) {
  if (CWnd* bouton = dialogue->GetDlgItem(id)) bouton->MoveWindow(x, y, largeur, hauteur);
}

void DimensionnerCentrer(CWnd* dialogue, int largeur, int hauteur) {
  dialogue->SetWindowPos(nullptr, 0, 0, largeur, hauteur, SWP_NOMOVE | SWP_NOZORDER);
  dialogue->CenterWindow();
}

void PlacerDialogue(CWnd* dialogue, int x, int y, int largeur, int hauteur) {
  dialogue->SetWindowPos(nullptr, x, y, largeur, hauteur, SWP_NOZORDER);
}

void EntourerNoir(CDC* dc, int x1, int y1, int x2, int y2) {
  CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* ancien = dc->SelectObject(&noir);
  TracerContourRectangle(dc, x1, y1, x2, y2);
  dc->SelectObject(ancien);
}

void CarreGlissement(CWnd* fenetre, int x, int y) {
  CClientDC dc(fenetre);
  CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush noire(RGB(0, 0, 0));
  CPen* ancienCrayon = dc.SelectObject(&noir);
  CBrush* ancienneBrosse = dc.SelectObject(&noire);
  // NOT-XOR with a black pen and brush inverts the pixels, so the same call at the same point
  // restores them.
  const int ancienMode = dc.SetROP2(R2_NOTXORPEN);
  dc.Rectangle(x - 6, y - 6, x + 6, y + 6);
  dc.SetROP2(ancienMode);
  dc.SelectObject(ancienneBrosse);
  dc.SelectObject(ancienCrayon);
}
