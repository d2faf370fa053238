// The run forms of the transforms give every position exactly the bits the
// one-position form gives: random positions over the whole domain and a
// tenth beyond it, then the values where the formulas take another path
// (poles, origins, the antimeridian, zeros, infinities, not-a-number), in
// runs of odd and even lengths and converted in place.
#include "geodesy/Projection.h"

#include "tests/common/Test.h"
#include "tests/geodesy/CasProjections.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using tests_geodesie::Cas;
using tests_geodesie::kCas;

// Spread over the cases and both directions: a little over 1,000,000
// random positions in all.
constexpr int kAleatoires = 32000;

constexpr double kInfini = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The one-position form over u, v; the run form in runs of 1, 2, 3, ...
// positions, and once more in place; all three the same bytes.
void VerifierSuites(const CProjection& p, bool direct, const std::vector<double>& u, const std::vector<double>& v) {
  const int n = static_cast<int>(u.size());
  std::vector<double> a(n), b(n), ra(n), rb(n);
  for (int i = 0; i < n; ++i) {
    if (direct)
      p.ConvertirGeoVersProjection(u[i], v[i], a[i], b[i]);
    else
      p.ConvertirProjectionVersGeo(u[i], v[i], a[i], b[i]);
  }
  auto suite = [&](const double* su, const double* sv, double* sa, double* sb, int m) {
    if (direct)
      p.ConvertirGeoVersProjection(su, sv, sa, sb, m);
    else
      p.ConvertirProjectionVersGeo(su, sv, sa, sb, m);
  };
  for (int debut = 0, longueur = 1; debut < n; debut += longueur, longueur = longueur % 67 + 1) {
    const int m = std::min(longueur, n - debut);
    suite(u.data() + debut, v.data() + debut, ra.data() + debut, rb.data() + debut, m);
  }
  std::vector<double> pa = u, pb = v;
  suite(pa.data(), pb.data(), pa.data(), pb.data(), n);
  for (int i = 0; i < n; ++i) {
    const bool pareil = std::memcmp(&a[i], &ra[i], sizeof(double)) == 0 &&
                        std::memcmp(&b[i], &rb[i], sizeof(double)) == 0 &&
                        std::memcmp(&a[i], &pa[i], sizeof(double)) == 0 && std::memcmp(&b[i], &pb[i], sizeof(double)) == 0;
    ASSERT_TRUE(pareil) << (direct ? "forward " : "inverse ") << u[i] << " " << v[i] << ": " << a[i] << " " << b[i]
                        << " one at a time, " << ra[i] << " " << rb[i] << " in a run, " << pa[i] << " " << pb[i]
                        << " in place";
  }
}

TEST(SuitesProjections, EveryRunGivesTheBitsOfTheOnePositionForm) {
  std::mt19937_64 alea(11);
  for (const Cas& c : kCas) {
    SCOPED_TRACE(c.nom);
    CProjection p;
    c.definir(p);
    p.Finaliser();

    std::uniform_real_distribution<double> lon(-12000.0, 12000.0), colat(-600.0, 11400.0);
    std::vector<double> u(kAleatoires), v(kAleatoires);
    for (int i = 0; i < kAleatoires; ++i) u[i] = lon(alea), v[i] = colat(alea);
    // Values where the formulas branch: poles, equator, the origin, the
    // central and opposite meridians, the ends of the longitudes.
    const double l0 = p.MeridienCentral, c0 = p.ColatitudeOrigine;
    for (double lo : {l0, l0 + 10800.0, l0 - 10800.0, -10800.0, 10800.0, 0.0, -0.0, 21600.0, kInfini, kNan})
      for (double co : {0.0, 5400.0, 10800.0, c0, 10800.0 - c0, -0.0, 1e-9, 10800.0 - 1e-9, -kInfini, kNan}) {
        u.push_back(lo);
        v.push_back(co);
      }
    VerifierSuites(p, true, u, v);

    const double dx = 0.1 * (p.XMax - p.XMin), dy = 0.1 * (p.YMax - p.YMin);
    std::uniform_real_distribution<double> px(p.XMin - dx, p.XMax + dx), py(p.YMin - dy, p.YMax + dy);
    for (int i = 0; i < kAleatoires; ++i) u[i] = px(alea), v[i] = py(alea);
    u.resize(kAleatoires);
    v.resize(kAleatoires);
    double fx, fy;
    p.LireFausseOrigine(fx, fy);
    double ox, oy;
    p.ConvertirGeoVersProjection(l0, c0, ox, oy);
    for (double x : {fx, ox, 0.0, -0.0, p.XMin, p.XMax, 1e-13, -1e300, kInfini, kNan})
      for (double y : {fy, oy, 0.0, -0.0, p.YMin, p.YMax, -1e-13, 1e300, -kInfini, kNan}) {
        u.push_back(x);
        v.push_back(y);
      }
    VerifierSuites(p, false, u, v);
  }
}

}  // namespace
