// Where the cells of a grid laid in the database's projection fall in an
// image's own projection: what resampling the image onto the grid asks for
// every cell. The exact conversion (database projection inverse, datum
// shift, image projection forward) is costly, so it is made at every 16th
// cell each way and at a few check cells; the positions between are
// interpolated, quadratically through three computed cells each way, each
// with a bound on its distance from the exact position, taken from the
// check cells. A resampling takes the interpolated position where no
// pixel boundary of the image lies within that bound, and asks for the
// exact position elsewhere: it picks the same pixels as with the exact
// conversion everywhere, at a small part of its cost.
#pragma once

#include "database/DecalageDatum.h"
#include "geodesy/Projection.h"

#include <vector>

class PositionsSource {
 public:
  static constexpr int kPas = 16;  // cells from one computed position to the next, each way
  static constexpr int kTranche = 2 * kPas;  // cells of a span interpolated through three of them, each way

  // The grid: cell (c, r), 0 <= c < colonnes, 0 <= r < lignes, centred at
  // (x + c * pas, y + r * pas) in the database's projection; versImage the
  // datum shift from the database's datum to the image's.
  PositionsSource(CProjection& projectionBase, const DecalageDatum& versImage, CProjection& projectionImage, double x,
                  double y, double pas, int colonnes, int lignes);

  int Colonnes() const { return m_colonnes; }
  int Lignes() const { return m_lignes; }

  // The interpolation over the span of row r that holds cell c: cells
  // debut..fin-1, the position of cell debut + i being
  // (ax + i * (bx + i * cx), ay + i * (by + i * cy)), within ex, ey of the
  // exact position in x and in y (infinite where no bound is had).
  struct Troncon {
    int debut, fin;
    double ax, bx, cx, ay, by, cy;
    double ex, ey;
  };
  Troncon TronconDe(int r, int c) const;
  // The exact positions of n cells of row r, their columns given: the same
  // bits as the conversion of each cell alone.
  void Calculer(int r, const int* colonnes, int n, double* sx, double* sy);

  // Blocks of kPas x kPas cells from the grid's first cell: the box that
  // holds the positions of the cells of block (bc, br).
  int BlocsEnLargeur() const { return m_blocsLargeur; }
  int BlocsEnHauteur() const { return m_blocsHauteur; }
  void BoiteBloc(int bc, int br, double& xmin, double& ymin, double& xmax, double& ymax) const;

 private:
  // Exact positions of n cells given by their centres, in place.
  void Convertir(double* x, double* y, int n);
  double NoeudX(int i, int j) const { return m_noeudsX[static_cast<std::size_t>(j) * (m_noeudsLargeur) + i]; }
  double NoeudY(int i, int j) const { return m_noeudsY[static_cast<std::size_t>(j) * (m_noeudsLargeur) + i]; }

  CProjection m_projectionBase, m_projectionImage;
  DecalageDatum m_versImage;
  double m_x, m_y, m_pas;
  int m_colonnes, m_lignes;
  // Exact positions every kPas cells: m_noeudsLargeur per row, m_noeudsHauteur rows.
  int m_noeudsLargeur, m_noeudsHauteur;
  std::vector<double> m_noeudsX, m_noeudsY;
  // Spans of 2 kPas x 2 kPas cells, one quadratic each way: bounds of the
  // interpolation's error in x and in y.
  int m_tranchesLargeur, m_tranchesHauteur;
  std::vector<double> m_ecartX, m_ecartY;
  int m_blocsLargeur, m_blocsHauteur;
  std::vector<double> m_boites;  // xmin, ymin, xmax, ymax of each block
  std::vector<double> m_l1, m_c1;  // scratch of the conversions
};
