// The overview of the raster image, a member of the main frame: the whole
// picture at a reduced scale, with the rectangle that the pixel-selection
// window magnifies. It paints from a memory bitmap drawn with the display
// palette; a click places the zoom rectangle.
#pragma once

#include "platform/Dialog.h"
#include "raster/BitmapMemoire.h"

#include <memory>

class CBitmap;
class CDC;

class CFenetreImage : public CDialog {
 public:
  CFenetreImage();
  ~CFenetreImage() override;

  // Creates the window (hidden) sized to the image's proportions, or
  // re-places the existing one and blackens its bitmap.
  void Creer(CWnd* parent);
  // The whole picture into the memory bitmap, then the window invalidated.
  void TracerImage();
  // The image pixels of a rectangle (corners in any order), without erasing.
  void TracerRectangle(int x0, int y0, int x1, int y1);
  // The zoom rectangle around an overview point; (-1, -1) centres it on the
  // image.
  void PlacerZoom(int x, int y);
  void ConvertirFenetreVersImage(int x, int y, int& colonne, int& ligne) const;
  void ConvertirImageVersFenetre(int colonne, int ligne, int& x, int& y) const;
  // Back to the state of construction at the current client size; the
  // window and its bitmap are destroyed.
  void Reinitialiser();

  // The memory bitmap's device context (null before creation).
  CDC* Memoire() { return m_tampon.Dc(); }

  int Largeur = 1000, Hauteur = 1000;
  int LargeurClient = 0, HauteurClient = 0;
  // Zoom rectangle in image pixels: left column, bottom row, right column,
  // top row.
  int Zoom[4] = {0, 0, 0, 0};
  // Image pixels per overview pixel.
  double Echelle = 1.0;

 protected:
  void OnPaint() override;
  void OnLButtonUp(UINT drapeaux, CPoint point) override;
  void OnClose() override;
  void OnCancel() override;
  void OnOK() override;

 private:
  void LibererMemoire();
  void TracerPixels(int c0, int r0, int c1, int r1);

  BitmapMemoire m_tampon;

  DECLARE_MESSAGE_MAP()
};
