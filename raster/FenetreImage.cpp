// The overview of the raster image.
#include "raster/FenetreImage.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/PreferencesGlobales.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "raster/FenetreZoom.h"
#include "raster/ImageVectorisation.h"
#include "raster/LiensRaster.h"
#include "resources/IdentifiantsRaster.h"

#include <algorithm>

namespace {
// The display-palette entry of the zoom rectangle.
constexpr int kEntreeRectangle = 236;
// The pixel-selection window's zoom and area height when there is none.
constexpr int kZoomDefaut = 8;
constexpr int kHauteurZoneDefaut = 705;
}  // namespace

BEGIN_MESSAGE_MAP(CFenetreImage, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONUP()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CFenetreImage::CFenetreImage() = default;

CFenetreImage::~CFenetreImage() { LibererMemoire(); }

void CFenetreImage::LibererMemoire() {
  m_tampon.Liberer();
}

void CFenetreImage::Creer(CWnd* parent) {
  const int largeurEcran = Environnement.LargeurClient, hauteurEcran = Environnement.HauteurClient;
  // A window that already exists is only moved to the top right, hidden and blackened at its
  // current size; the buffer is not remade.
  if (m_hWnd) {
    MoveWindow(largeurEcran - Largeur - 20, 20, Largeur, Hauteur, FALSE);
    ShowWindow(SW_HIDE);
    if (m_tampon.Dc()) m_tampon.Dc()->PatBlt(0, 0, Largeur, Hauteur, BLACKNESS);
    return;
  }
  if (!Create(IDD_IMAGE_APERCU, parent)) return;
  // The starting size leaves 300 pixels of the screen width and 100 of its height, and is never
  // below 1.
  Largeur = std::max(1, largeurEcran - 300);
  Hauteur = std::max(1, hauteurEcran - 100);
  const CImageVectorisation& image = ImageCourante;
  // The window takes the picture's proportions.
  const double a = image.Largeur > 0 && image.Hauteur > 0 ? static_cast<double>(image.Hauteur) / image.Largeur : 1.0;
  // a is height over width. A 1000 by 500 picture gives 0.5, so a 1300-wide window becomes 651
  // high; a taller picture keeps the height and narrows the width instead.
  if (a < 1.0)
    Hauteur = static_cast<int>(a * Largeur) + 1;
  else
    Largeur = static_cast<int>(Hauteur / a) + 1;
  MoveWindow(largeurEcran - Largeur - 20, 40, Largeur, Hauteur, FALSE);
  ShowWindow(SW_HIDE);
  // The buffer is made compatible with the window's context after the screen palette is selected
  // into that context.
  CClientDC dc(this);
  dc.SelectPalette(&PaletteEcran, FALSE);
  m_tampon.Creer(dc, Largeur, Hauteur);
  CRect client;
  GetClientRect(&client);
  // Conversions and drawing use the client size, which is smaller than the window by its frame;
  // Reinitialiser sets it back to 0.
  LargeurClient = client.Width();
  HauteurClient = client.Height();
}

// Destroys the buffer and window so the next Creer builds them fresh, and resets the scale to 1
// and the zoom rectangle to zeros.
void CFenetreImage::Reinitialiser() {
  LibererMemoire();
  if (m_hWnd) DestroyWindow();
  Largeur = std::max(1, Environnement.LargeurClient - 300);
  Hauteur = std::max(1, Environnement.HauteurClient - 200);
  LargeurClient = HauteurClient = 0;
  Echelle = 1.0;
  std::fill(Zoom, Zoom + 4, 0);
}

// Window y grows downward while image rows grow upward, so the last client row is image row 0.
// With Echelle 2, point (10, HauteurClient-1) gives column 20, row 0.
void CFenetreImage::ConvertirFenetreVersImage(int x, int y, int& colonne, int& ligne) const {
  colonne = static_cast<int>(x * Echelle);
  ligne = static_cast<int>((HauteurClient - y - 1) * Echelle);
}

void CFenetreImage::ConvertirImageVersFenetre(int colonne, int ligne, int& x, int& y) const {
  x = static_cast<int>(colonne / Echelle);
  y = HauteurClient - static_cast<int>(ligne / Echelle) - 1;
}

// The screen pixels whose image pixel lies in columns c0..c1 and rows
// r0..r1, each in the colour of its pixel and mask value.
void CFenetreImage::TracerPixels(int c0, int r0, int c1, int r1) {
  const CImageVectorisation& image = ImageCourante;
  if (!m_tampon.Dc() || !image.Chargee || !image.Masque) return;
  const COLORREF selection = Preferences.CouleurSelectionImage, marque = Preferences.CouleurSelectionMarkImage;
  const int largeur = std::min(LargeurClient, Largeur), hauteur = std::min(HauteurClient, Hauteur);
  // The image row and column advance by the scale, accumulated in a double.
  double ligneImage = 0.0;
  // Rows are walked from the bottom of the client area. A row beyond the buffer or outside r0..r1
  // is skipped but still advances the image row, and the walk stops past the image's last row.
  for (int y = HauteurClient - 1; y >= 0; --y, ligneImage += Echelle) {
    const int r = static_cast<int>(ligneImage);
    if (r >= image.Hauteur) break;
    if (y >= hauteur || r < r0 || r > r1) continue;
    double colonneImage = 0.0;
    for (int x = 0; x < largeur; ++x, colonneImage += Echelle) {
      const int c = static_cast<int>(colonneImage);
      if (c >= image.Largeur) break;
      if (c < c0 || c > c1) continue;
      const BYTE m = image.Masque[static_cast<long long>(r) * image.Largeur + c];
      // A mask value of 0 shows the pixel's own colour, kMarque shows the mark colour, and any
      // other value shows the selection colour.
      m_tampon.Dc()->SetPixelV(x, y, m == 0 ? image.LireCouleurPixel(c, r) : m == CImageVectorisation::kMarque ? marque
                                                                                                         : selection);
    }
  }
}

void CFenetreImage::TracerImage() {
  if (!m_tampon.Dc()) return;
  CWaitCursor attente;
  m_tampon.Dc()->SelectPalette(&PaletteEcran, FALSE);
  m_tampon.Dc()->RealizePalette();
  // The whole buffer is blackened and every image pixel is redrawn; Invalidate(FALSE) then
  // repaints from the buffer without erasing.
  m_tampon.Dc()->PatBlt(0, 0, Largeur, Hauteur, BLACKNESS);
  TracerPixels(0, 0, ImageCourante.Largeur - 1, ImageCourante.Hauteur - 1);
  if (m_hWnd) Invalidate(FALSE);
}

void CFenetreImage::TracerRectangle(int x0, int y0, int x1, int y1) {
  // The corners may come in any order; they are sorted into the inclusive ranges that TracerPixels
  // takes.
  TracerPixels(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

void CFenetreImage::PlacerZoom(int x, int y) {
  const CImageVectorisation& image = ImageCourante;
  CFenetreZoom* zoom = LiensImage.FenetreZoom();
  // Without a selection window, the default zoom and area sizes are used.
  const int z = zoom ? zoom->FacteurZoom : kZoomDefaut;
  const int largeurZone = zoom ? zoom->LargeurZone : CFenetreZoom::kLargeurZone;
  const int hauteurZone = zoom && zoom->HauteurZone > 0 ? zoom->HauteurZone : kHauteurZoneDefaut;
  // The pixel under the selection window's last point stays under it.
  int colonneDernier = 0, ligneDernier = 0;
  const bool dernier = zoom && zoom->DernierPoint[0] >= 0;
  if (dernier) zoom->ConvertirFenetreVersImage(zoom->DernierPoint[0], zoom->DernierPoint[1], colonneDernier, ligneDernier);
  // (-1,-1) centres the rectangle on the image, and any other point centres it on the clicked
  // pixel. With z 8 and an area 400 wide, the rectangle starts (400/2)/8 = 25 columns before the
  // centre.
  if (x == -1 && y == -1) {
    Zoom[0] = image.Largeur / 2 - (largeurZone / 2) / z;
    Zoom[1] = image.Hauteur / 2 - (hauteurZone / 2) / z;
  } else {
    int colonne, ligne;
    ConvertirFenetreVersImage(x, y, colonne, ligne);
    Zoom[0] = colonne - (largeurZone / 2) / z;
    Zoom[1] = ligne - (hauteurZone / 2) / z;
  }
  // The far edge rounds up so a partly shown zoomed pixel still counts. For example, 401 wide at z
  // 8 gives (401+7)/8 = 51 columns.
  Zoom[2] = Zoom[0] + (largeurZone + z - 1) / z;
  Zoom[3] = Zoom[1] + (hauteurZone + z - 1) / z;
  if (dernier) zoom->ConvertirImageVersFenetre(colonneDernier, ligneDernier, zoom->DernierPoint[0], zoom->DernierPoint[1]);
}

void CFenetreImage::OnPaint() {
  CPaintDC dc(this);
  dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  // The buffer is copied first, and the zoom rectangle is then drawn straight onto the screen, so
  // it never enters the buffer.
  if (m_tampon.Dc()) dc.BitBlt(0, 0, Largeur, Hauteur, m_tampon.Dc(), 0, 0, SRCCOPY);
  if (!ImageCourante.Chargee) return;
  int x0, y0, x1, y1;
  ConvertirImageVersFenetre(Zoom[0], Zoom[1], x0, y0);
  ConvertirImageVersFenetre(Zoom[2], Zoom[3], x1, y1);
  CPen stylo(PS_SOLID, 2, PALETTEINDEX(kEntreeRectangle));
  CPen* ancien = dc.SelectObject(&stylo);
  // Two passes one pixel apart widen the frame outward. Zoom[1] is the lower row, so y1 is the
  // upper edge on screen.
  for (int e = 0; e <= 1; ++e) {
    dc.MoveTo(x0 - e, y1 - e);
    dc.LineTo(x1 + e, y1 - e);
    dc.LineTo(x1 + e, y0 + e);
    dc.LineTo(x0 - e, y0 + e);
    dc.LineTo(x0 - e, y1 - e);
  }
  dc.SelectObject(ancien);
}

void CFenetreImage::OnLButtonUp(UINT, CPoint point) {
  if (!ImageCourante.Chargee) return;
  PlacerZoom(point.x, point.y);
  Invalidate(FALSE);
  // The selection window is redrawn, shown and activated only if its window exists.
  if (CFenetreZoom* zoom = LiensImage.FenetreZoom(); zoom && zoom->m_hWnd) {
    zoom->TracerImage();
    zoom->ShowWindow(SW_SHOW);
    zoom->SetActiveWindow();
  }
}

// The overview stays while the image is loaded: closing it only hides it.
void CFenetreImage::OnClose() { ShowWindow(SW_HIDE); }
void CFenetreImage::OnCancel() { ShowWindow(SW_HIDE); }
// Left empty so the default button neither closes nor hides the overview.
void CFenetreImage::OnOK() {}
