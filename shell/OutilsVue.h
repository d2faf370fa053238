// What the view's mouse and key handlers share: a client device context
// with the display palette, the rubber pens, the window changes of zooms
// and pans, and the computations of the digitising constraints and of the
// automatic panning (kept apart so that they can be checked alone).
#pragma once

#include "platform/Geometrie.h"
#include "platform/TypesWindows.h"

class CDC;
class CPalette;
class CWnd;
class CMainFrame;

namespace vue {

// Pens of the feedback: the rubber lines and rectangles (display-palette
// entry 245, one pixel, not-XOR), the segments of a dragged vertex
// (".TailleSaisie", ".CouleurSaisie", XOR).
constexpr int kEntreeElastique = 245;

// A client device context of the view with the display palette selected
// and realised, given back at the end of the scope.
class DCVue {
 public:
  explicit DCVue(CWnd* vue);
  ~DCVue();
  DCVue(const DCVue&) = delete;
  DCVue& operator=(const DCVue&) = delete;
  CDC* operator->() const { return m_dc; }
  CDC* Dc() const { return m_dc; }

 private:
  CWnd* m_vue;
  CDC* m_dc;
  CPalette* m_ancienne;
};

// Rubber outlines drawn in not-XOR: drawing one twice leaves the view as
// it was.
void TracerRectangleElastique(CDC* dc, int x1, int y1, int x2, int y2);
void TracerLigneElastique(CDC* dc, int x1, int y1, int x2, int y2);
// The segment from (x1, y1) to (x2, y2) with the digitising pen, drawn for
// good (R2_COPYPEN) or as the rubber band (R2_NOTXORPEN).
void TracerSegmentSaisie(CDC* dc, int x1, int y1, int x2, int y2, int mix);
// The two rubber segments of a dragged vertex (a missing neighbour is -1, -1).
void TracerSegmentsSommet(CDC* dc);
// The XOR cross of a dragged point or centroid, arms ".TailleCroix".
void TracerCroixGlissee(CDC* dc, int x, int y);
// The not-XOR outline of the selected arcs moved by (dx, dy) pixels.
void TracerContourDeplace(CDC* dc, int dx, int dy);

// The frame and its tool mode (0 without a frame).
CMainFrame* Cadre();
int Mode();
bool DocumentDeType(int type);
double MetresParPixel();
// The document position of a pixel, and back.
void EcranVersGeo(CPoint p, double& x, double& y);
CPoint GeoVersPixel(double x, double y);

// The study window shows another projected window: the window is changed
// (and kept in the zoom history), the digitised points follow, the
// document is redrawn over backgrounds redrawn for the new window. False
// when the study window refused it.
bool ChangerFenetreVue(double X1, double Y1, double X2, double Y2);
// The window moved by (dx, dy) metres.
bool DecalerFenetreVue(double dx, double dy);

// Applies the fixed-length and fixed-angle rules of the digitising options
// to a pixel, from the last digitised pixel (and the one before it).
void AppliquerContraintes(int& x, int& y);

// The automatic panning of a click at (x, y) in a client area of w by h
// pixels at s metres per pixel: the window's move in metres and where the
// pointer goes (client pixels) so that it stays over the same ground.
struct Defilement {
  bool bouge = false;
  double dX = 0.0, dY = 0.0;
  CPoint curseur;
};
Defilement CalculerDefilement(int x, int y, int w, int h, double s);
// Margin of the view's sides that starts the automatic panning.
constexpr int kMargeDefilement = 50;

// The wheel's step in whole metres: 20 pixels' worth.
int PasMolette(double metresParPixel);

}  // namespace vue
