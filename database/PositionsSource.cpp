#include "database/PositionsSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kTranche = PositionsSource::kTranche;
// The check cells of a span, from its first cell each way: a quarter and
// three quarters of the way, where the error of a quadratic through the
// span's computed positions is near its largest.
constexpr int kControles[2] = {PositionsSource::kPas / 2, 3 * PositionsSource::kPas / 2};
// The bound is this many times the largest error found at the check cells
// (for the higher-order terms the checks do not see), plus the rounding of
// the interpolation itself relative to the positions' size.
constexpr double kFacteurEcart = 3.0;
constexpr double kArrondiRelatif = 1e-13;
constexpr double kInfini = std::numeric_limits<double>::infinity();

}  // namespace

PositionsSource::PositionsSource(CProjection& projectionBase, const DecalageDatum& versImage,
                                 CProjection& projectionImage, double x, double y, double pas, int colonnes,
                                 int lignes)
    : m_versImage(versImage),
      m_x(x),
      m_y(y),
      m_pas(pas),
      m_colonnes(std::max(colonnes, 0)),
      m_lignes(std::max(lignes, 0)) {
  m_projectionBase.Copier(projectionBase);
  m_projectionImage.Copier(projectionImage);
  m_tranchesLargeur = (m_colonnes + kTranche - 1) / kTranche;
  m_tranchesHauteur = (m_lignes + kTranche - 1) / kTranche;
  m_noeudsLargeur = 2 * m_tranchesLargeur + 1;
  m_noeudsHauteur = 2 * m_tranchesHauteur + 1;
  m_blocsLargeur = (m_colonnes + kPas - 1) / kPas;
  m_blocsHauteur = (m_lignes + kPas - 1) / kPas;
  if (!m_colonnes || !m_lignes) return;

  // The computed positions, a row of them at a time.
  const std::size_t largeur = static_cast<std::size_t>(m_noeudsLargeur);
  m_noeudsX.resize(largeur * static_cast<std::size_t>(m_noeudsHauteur));
  m_noeudsY.resize(m_noeudsX.size());
  for (int j = 0; j < m_noeudsHauteur; ++j) {
    double* nx = &m_noeudsX[static_cast<std::size_t>(j) * largeur];
    double* ny = &m_noeudsY[static_cast<std::size_t>(j) * largeur];
    for (int i = 0; i < m_noeudsLargeur; ++i) {
      nx[i] = m_x + (i * kPas) * m_pas;
      ny[i] = m_y + (j * kPas) * m_pas;
    }
    Convertir(nx, ny, m_noeudsLargeur);
  }

  // Each span's bound, from its check cells computed exactly and
  // interpolated.
  const std::size_t tranches = static_cast<std::size_t>(m_tranchesLargeur) * static_cast<std::size_t>(m_tranchesHauteur);
  m_ecartX.assign(tranches, kInfini);
  m_ecartY.assign(tranches, kInfini);
  std::vector<double> erreurX(tranches, 0.0), erreurY(tranches, 0.0);
  std::vector<double> cx(2 * static_cast<std::size_t>(m_tranchesLargeur)), cy(cx.size());
  for (int b = 0; b < m_tranchesHauteur; ++b)
    for (int dr : kControles) {
      const int r = b * kTranche + dr;
      for (int a = 0; a < m_tranchesLargeur; ++a)
        for (int k = 0; k < 2; ++k) {
          cx[2 * a + k] = m_x + (a * kTranche + kControles[k]) * m_pas;
          cy[2 * a + k] = m_y + r * m_pas;
        }
      Convertir(cx.data(), cy.data(), 2 * m_tranchesLargeur);
      for (int a = 0; a < m_tranchesLargeur; ++a) {
        const Troncon q = TronconDe(r, a * kTranche);
        const std::size_t t = static_cast<std::size_t>(b) * m_tranchesLargeur + a;
        for (int k = 0; k < 2; ++k) {
          const double i = kControles[k];
          const double ax = q.ax + i * (q.bx + i * q.cx), ay = q.ay + i * (q.by + i * q.cy);
          // A position that is not finite leaves the error not finite.
          erreurX[t] = std::max(erreurX[t], std::fabs(ax - cx[2 * a + k]));
          erreurY[t] = std::max(erreurY[t], std::fabs(ay - cy[2 * a + k]));
          if (!std::isfinite(ax - cx[2 * a + k]) || !std::isfinite(ay - cy[2 * a + k]))
            erreurX[t] = erreurY[t] = kInfini;
        }
      }
    }
  for (int b = 0; b < m_tranchesHauteur; ++b)
    for (int a = 0; a < m_tranchesLargeur; ++a) {
      double tailleX = 0.0, tailleY = 0.0;
      bool finis = true;
      for (int j = 2 * b; j <= 2 * b + 2; ++j)
        for (int i = 2 * a; i <= 2 * a + 2; ++i) {
          finis = finis && std::isfinite(NoeudX(i, j)) && std::isfinite(NoeudY(i, j));
          tailleX = std::max(tailleX, std::fabs(NoeudX(i, j)));
          tailleY = std::max(tailleY, std::fabs(NoeudY(i, j)));
        }
      const std::size_t t = static_cast<std::size_t>(b) * m_tranchesLargeur + a;
      if (!finis || !std::isfinite(erreurX[t]) || !std::isfinite(erreurY[t])) continue;
      m_ecartX[t] = kFacteurEcart * erreurX[t] + kArrondiRelatif * tailleX;
      m_ecartY[t] = kFacteurEcart * erreurY[t] + kArrondiRelatif * tailleY;
    }

  // The blocks' boxes: their corners' positions widened by how far a
  // quadratic strays from its chord over a block (an eighth of its second
  // difference, taken at a quarter) and by the span's bound.
  m_boites.resize(4 * static_cast<std::size_t>(m_blocsLargeur) * static_cast<std::size_t>(m_blocsHauteur));
  for (int br = 0; br < m_blocsHauteur; ++br)
    for (int bc = 0; bc < m_blocsLargeur; ++bc) {
      const int a = bc / 2, b = br / 2;
      const std::size_t t = static_cast<std::size_t>(b) * m_tranchesLargeur + a;
      double* boite = &m_boites[4 * (static_cast<std::size_t>(br) * m_blocsLargeur + bc)];
      if (!std::isfinite(m_ecartX[t]) || !std::isfinite(m_ecartY[t])) {
        boite[0] = boite[1] = -kInfini;
        boite[2] = boite[3] = kInfini;
        continue;
      }
      double courbeX = 0.0, courbeY = 0.0;
      for (int k = 0; k <= 2; ++k) {
        const int i = 2 * a + k, j = 2 * b + k;
        courbeX = std::max({courbeX, std::fabs(NoeudX(2 * a, j) - 2 * NoeudX(2 * a + 1, j) + NoeudX(2 * a + 2, j)),
                            std::fabs(NoeudX(i, 2 * b) - 2 * NoeudX(i, 2 * b + 1) + NoeudX(i, 2 * b + 2))});
        courbeY = std::max({courbeY, std::fabs(NoeudY(2 * a, j) - 2 * NoeudY(2 * a + 1, j) + NoeudY(2 * a + 2, j)),
                            std::fabs(NoeudY(i, 2 * b) - 2 * NoeudY(i, 2 * b + 1) + NoeudY(i, 2 * b + 2))});
      }
      const double margeX = 0.5 * courbeX + m_ecartX[t], margeY = 0.5 * courbeY + m_ecartY[t];
      const double x1 = NoeudX(bc, br), x2 = NoeudX(bc + 1, br), x3 = NoeudX(bc, br + 1), x4 = NoeudX(bc + 1, br + 1);
      const double y1 = NoeudY(bc, br), y2 = NoeudY(bc + 1, br), y3 = NoeudY(bc, br + 1), y4 = NoeudY(bc + 1, br + 1);
      boite[0] = std::min({x1, x2, x3, x4}) - margeX;
      boite[1] = std::min({y1, y2, y3, y4}) - margeY;
      boite[2] = std::max({x1, x2, x3, x4}) + margeX;
      boite[3] = std::max({y1, y2, y3, y4}) + margeY;
    }
}

PositionsSource::Troncon PositionsSource::TronconDe(int r, int c) const {
  // Through the three rows of computed positions, then along the row
  // through the three values found at the span's computed columns.
  const int b = r / kTranche, tranche = c / kTranche;
  const double t = static_cast<double>(r - b * kTranche) / kPas;  // rows from the span's first, in steps
  const double p0 = 0.5 * (t - 1.0) * (t - 2.0), p1 = t * (2.0 - t), p2 = 0.5 * t * (t - 1.0);
  double gx[3], gy[3];
  for (int k = 0; k < 3; ++k) {
    const int i = 2 * tranche + k;
    gx[k] = p0 * NoeudX(i, 2 * b) + p1 * NoeudX(i, 2 * b + 1) + p2 * NoeudX(i, 2 * b + 2);
    gy[k] = p0 * NoeudY(i, 2 * b) + p1 * NoeudY(i, 2 * b + 1) + p2 * NoeudY(i, 2 * b + 2);
  }
  constexpr double h = kPas;
  const std::size_t n = static_cast<std::size_t>(b) * m_tranchesLargeur + tranche;
  return {tranche * kTranche,
          std::min(m_colonnes, (tranche + 1) * kTranche),
          gx[0],
          (-1.5 * gx[0] + 2.0 * gx[1] - 0.5 * gx[2]) / h,
          (0.5 * gx[0] - gx[1] + 0.5 * gx[2]) / (h * h),
          gy[0],
          (-1.5 * gy[0] + 2.0 * gy[1] - 0.5 * gy[2]) / h,
          (0.5 * gy[0] - gy[1] + 0.5 * gy[2]) / (h * h),
          m_ecartX[n],
          m_ecartY[n]};
}

void PositionsSource::Calculer(int r, const int* colonnes, int n, double* sx, double* sy) {
  for (int k = 0; k < n; ++k) {
    sx[k] = m_x + colonnes[k] * m_pas;
    sy[k] = m_y + r * m_pas;
  }
  Convertir(sx, sy, n);
}

void PositionsSource::Convertir(double* x, double* y, int n) {
  if (n <= 0) return;
  if (m_l1.size() < static_cast<std::size_t>(n)) m_l1.resize(static_cast<std::size_t>(n)), m_c1.resize(m_l1.size());
  m_projectionBase.ConvertirProjectionVersGeo(x, y, m_l1.data(), m_c1.data(), n);
  for (int k = 0; k < n; ++k) m_versImage.Appliquer(m_l1[k], m_c1[k]);
  m_projectionImage.ConvertirGeoVersProjection(m_l1.data(), m_c1.data(), x, y, n);
}

void PositionsSource::BoiteBloc(int bc, int br, double& xmin, double& ymin, double& xmax, double& ymax) const {
  const double* boite = &m_boites[4 * (static_cast<std::size_t>(br) * m_blocsLargeur + bc)];
  xmin = boite[0], ymin = boite[1], xmax = boite[2], ymax = boite[3];
}
