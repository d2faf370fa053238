// Every transform, forward and inverse, on the inlined sine, cosine and arc
// functions against the same transform on libm's: positions over the whole
// domain (and beyond it, where the clamps act) agree within 1e-6 m forward
// (relatively 5e-14 beyond the 2e7 m of the Earth's size: near the antipode
// of the azimuthal projections, which are ill-conditioned there) and 1e-9
// arc-minute inverse.
#include "geodesy/Projection.h"

#include "tests/common/Test.h"
#include "tests/geodesy/OracleLibm.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

struct Cas {
  const char* nom;
  std::function<void(CProjection&)> definir;
};

const Cas kCas[] = {
    {"geographique", [](CProjection& p) { p.DefinirMeridienCentralDms(10, 0, 0.0, 0); }},
    {"utm",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeUtm);
       p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
       p.DefinirFausseOrigine(500000, 0);
     }},
    {"lambert tangent",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeLambertTangente);
       p.DefinirEllipsoideParCode(7011);
       p.DefinirMeridienCentralDms(2, 20, 14.025, 0);
       p.DefinirLatitudeOrigineDms(46, 48, 0.0, 0);
       p.DefinirFacteurEchelle(0.99987742);
       p.DefinirFausseOrigine(600000, 200000);
     }},
    {"lambert secant sud",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeLambertSecante);
       p.DefinirEllipsoideParCode(7019);
       p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
       p.DefinirLatitudeOrigineDms(46, 30, 0.0, 1);
       p.DefinirParallele1Dms(44, 0, 0.0, 1);
       p.DefinirParallele2Dms(49, 0, 0.0, 1);
       p.DefinirFausseOrigine(700000, 6600000);
     }},
    {"mercator", [](CProjection& p) { p.DefinirType(CProjection::TypeMercator); }},
    {"stereographique",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeStereographique);
       p.DefinirMeridienCentralDms(5, 0, 0.0, 0);
       p.DefinirLatitudeOrigineDms(45, 0, 0.0, 0);
       p.DefinirFausseOrigine(1000, 2000);
     }},
    {"orthographique polaire",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeOrthographique);
       p.DefinirLatitudeOrigineDms(90, 0, 0.0, 1);
     }},
    {"orthographique",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeOrthographique);
       p.DefinirMeridienCentralDms(20, 0, 0.0, 0);
       p.DefinirLatitudeOrigineDms(30, 0, 0.0, 0);
     }},
    {"albers",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeAlbers);
       p.DefinirEllipsoideParCode(7019);
       p.DefinirMeridienCentralDms(96, 0, 0.0, 1);
       p.DefinirLatitudeOrigineDms(23, 0, 0.0, 0);
       p.DefinirParallele1Dms(29, 30, 0.0, 0);
       p.DefinirParallele2Dms(45, 30, 0.0, 0);
     }},
    {"gauss",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeGauss);
       p.DefinirEllipsoideParCode(7022);
       p.DefinirMeridienCentralDms(12, 0, 0.0, 0);
       p.DefinirLatitudeOrigineDms(40, 0, 0.0, 0);
       p.DefinirFacteurEchelle(1.0);
       p.DefinirFausseOrigine(1000000, 500000);
     }},
    {"bonne",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeBonne);
       p.DefinirEllipsoideParCode(7004);
       p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
       p.DefinirLatitudeOrigineDms(45, 0, 0.0, 0);
     }},
    {"web mercator", [](CProjection& p) { p.DefinirWebMercator(); }},
    {"lambert azimutale",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeLambertAzimutale);
       p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
       p.DefinirLatitudeOrigineDms(52, 0, 0.0, 0);
       p.DefinirFausseOrigine(4321000, 3210000);
     }},
    {"miller",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeMiller);
       p.DefinirFausseOrigine(100, -200);
     }},
};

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
