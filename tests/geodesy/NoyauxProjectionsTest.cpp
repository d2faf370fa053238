// Every transform, forward and inverse, on the inlined sine, cosine and arc
// functions against the same transform on libm's: positions over the whole
// domain (and beyond it, where the clamps act) agree within 1e-6 m forward
// (relatively 5e-14 beyond the 2e7 m of the Earth's size: near the antipode
// of the azimuthal projections, which are ill-conditioned there) and 1e-9
// arc-minute inverse.
#include "geodesy/Projection.h"

#include "tests/common/Test.h"
#include "tests/geodesy/CasProjections.h"
#include "tests/geodesy/OracleLibm.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using tests_geodesie::kCas;
using tests_geodesie::Cas;

constexpr int kNombre = 5000;

double Tolerance(double metres) {
  return std::max(1e-6, 5e-14 * std::fabs(metres));
}

TEST(NoyauxProjections, EveryTransformEqualsItsLibmVersion) {
  std::mt19937_64 alea(7);
  for (const Cas& c : kCas) {
    SCOPED_TRACE(c.nom);
    CProjection p;
    c.definir(p);
    p.Finaliser();
    CVecteurProjection vecteur;
    p.ExporterVecteur(vecteur);

    // Forward over the globe.
    std::uniform_real_distribution<double> lon(-10800.0, 10800.0), colat(0.0, 10800.0);
    std::vector<double> u(kNombre), v(kNombre), a(kNombre), b(kNombre);
    for (int i = 0; i < kNombre; ++i) u[i] = lon(alea), v[i] = colat(alea);
    ConvertirAvecLibm(vecteur, true, u.data(), v.data(), kNombre, a.data(), b.data());
    for (int i = 0; i < kNombre; ++i) {
      double x, y;
      p.ConvertirGeoVersProjection(u[i], v[i], x, y);
      ASSERT_NEAR(x, a[i], Tolerance(a[i])) << u[i] << " " << v[i];
      ASSERT_NEAR(y, b[i], Tolerance(b[i])) << u[i] << " " << v[i];
    }

    // Inverse over the projected box and a tenth beyond each side.
    const double dx = 0.1 * (p.XMax - p.XMin), dy = 0.1 * (p.YMax - p.YMin);
    std::uniform_real_distribution<double> px(p.XMin - dx, p.XMax + dx), py(p.YMin - dy, p.YMax + dy);
    for (int i = 0; i < kNombre; ++i) u[i] = px(alea), v[i] = py(alea);
    ConvertirAvecLibm(vecteur, false, u.data(), v.data(), kNombre, a.data(), b.data());
    for (int i = 0; i < kNombre; ++i) {
      double longitude, colatitude;
      p.ConvertirProjectionVersGeo(u[i], v[i], longitude, colatitude);
      ASSERT_NEAR(std::remainder(longitude - a[i], 21600.0), 0.0, 1e-9) << u[i] << " " << v[i];
      ASSERT_NEAR(colatitude, b[i], 1e-9) << u[i] << " " << v[i];
    }
  }
}

}  // namespace
