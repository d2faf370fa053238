// Forward and inverse transforms of CProjection, their preparations, the
// clamping that precedes every conversion and the domain bounds.
#include "geodesy/Projection.h"

#include "geodesy/Paire.h"
#include "geodesy/Trigonometrie.h"

#include <algorithm>
#include <cmath>

namespace {

// Largest squared eccentricity for which the series of atanh stands in for
// its logarithm (real ellipsoids have about 0.0067).
constexpr double kE2SerieAtanh = 0.01;

// Largest step from the rectified latitude to the footpoint latitude of the
// transverse Mercator inverse taken by Taylor series.
constexpr double kPasTaylorMax = 0.01;

// atanh(u) / u from z = u^2, by its series 1 + z/3 + z^2/5 + ...: for
// z up to kE2SerieAtanh the terms left out are below 1e-19, and no logarithm
// is needed.
template <class T>
inline T AtanhSurArgument(T z) {
  return 1.0 +
         z * (1.0 / 3.0 +
              z * (1.0 / 5.0 +
                   z * (1.0 / 7.0 +
                        z * (1.0 / 9.0 +
                             z * (1.0 / 11.0 + z * (1.0 / 13.0 + z * (1.0 / 15.0 + z * (1.0 / 17.0))))))));
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers of the formulas

// Meridian arc from the equator to phi.
double CProjection::ArcMeridien(double phi) const {
  double s, c;
  trigo::SinusCosinus(phi, s, c);
  return ArcMeridien(phi, s, c);
}

// The same from the sine and cosine of phi: the sines of its multiples by
// Clenshaw's recurrence on cos 2 phi rather than four sines.
template <class T>
inline T CProjection::ArcMeridienVoies(T phi, T sinPhi, T cosPhi) const {
  const CEllipsoide& el = Ellipsoide;
  const T s2 = 2.0 * sinPhi * cosPhi;
  const T x = 2.0 * (cosPhi - sinPhi) * (cosPhi + sinPhi);
  const double* c = CoefficientsArc;
  const double b4 = c[3];
  const T b3 = c[2] + x * b4;
  const T b2 = c[1] + x * b3 - b4;
  const T b1 = c[0] + x * b2 - b3;
  return el.DemiGrandAxe * (1.0 - el.E2) * (el.A0 * phi + b1 * s2);
}

inline double CProjection::ArcMeridien(double phi, double sinPhi, double cosPhi) const {
  return ArcMeridienVoies(phi, sinPhi, cosPhi);
}

// log tan(pi/4 + phi/2) - e/2 log((1 + e sin phi) / (1 - e sin phi)), the
// tangent taken as (1 + sin phi) / cos phi from the sine already needed.
//
// The second term is e atanh(e sin phi), summed by its series below.
template <class T>
inline T CProjection::LatitudeIsometriqueVoies(T phi) const {
  using paire::Log;
  const double e = Ellipsoide.E;
  T s, c;
  trigo::SinusCosinus(phi, s, c);
  const T es = e * s;
  if (Ellipsoide.E2 > kE2SerieAtanh) return Log((1.0 + s) / c) - e / 2.0 * Log((1.0 + es) / (1.0 - es));
  return Log((1.0 + s) / c) - e * es * AtanhSurArgument(es * es);
}

inline double CProjection::LatitudeIsometrique(double phi) const {
  return LatitudeIsometriqueVoies(phi);
}

double CProjection::ArcMeridienBonne(double phi) const {
  double s, c;
  trigo::SinusCosinus(phi, s, c);
  return ArcMeridienBonne(phi, s, c);
}

// The sines of 2, 4 and 6 phi by Clenshaw's recurrence on cos 2 phi.
template <class T>
inline T CProjection::ArcMeridienBonneVoies(T phi, T sinPhi, T cosPhi) const {
  const T s2 = 2.0 * sinPhi * cosPhi;
  const T x = 2.0 * (cosPhi - sinPhi) * (cosPhi + sinPhi);
  const double b3 = -Constantes[14];
  const T b2 = Constantes[13] + x * b3;
  const T b1 = -Constantes[12] + x * b2 - b3;
  return Ellipsoide.DemiGrandAxe * (Constantes[11] * phi + b1 * s2);
}

inline double CProjection::ArcMeridienBonne(double phi, double sinPhi, double cosPhi) const {
  return ArcMeridienBonneVoies(phi, sinPhi, cosPhi);
}

inline double CProjection::CalculerRayon(double sinPhi, double cosPhi) const {
  return cosPhi / std::sqrt(1.0 - Ellipsoide.E2 * sinPhi * sinPhi);
}

template <class T>
inline T CProjection::CalculerQVoies(T sinPhi) const {
  const double e = Ellipsoide.E;
  const double e2 = Ellipsoide.E2;
  if (e <= 1e-7) return 2.0 * sinPhi;
  // -(1 / 2e) log((1 - e s) / (1 + e s)) is atanh(e s) / e.
  if (e2 <= kE2SerieAtanh)
    return (1.0 - e2) * (sinPhi / (1.0 - e2 * sinPhi * sinPhi) + sinPhi * AtanhSurArgument(e2 * sinPhi * sinPhi));
  return (1.0 - e2) * (sinPhi / (1.0 - e2 * sinPhi * sinPhi) -
                       (1.0 / (2.0 * e)) * paire::Log((1.0 - e * sinPhi) / (1.0 + e * sinPhi)));
}

inline double CProjection::CalculerQ(double sinPhi) const {
  return CalculerQVoies(sinPhi);
}

// Latitude from t, the exponential of its isometric latitude: the conformal
// latitude chi = 2 atan t - pi/2, then the latitude as chi plus a series in
// the sines of its even multiples (to the sixth power of the third
// flattening; its truncation is below the rounding of a double). The sine
// and cosine of chi come from t without trigonometry.
void CProjection::PreparerSerieConforme() {
  const double f = 1.0 - std::sqrt(1.0 - Ellipsoide.E2);
  const double n = f / (2.0 - f);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
  SerieConforme[0] = 2.0 * n - 2.0 / 3.0 * n2 - 2.0 * n3 + 116.0 / 45.0 * n4 + 26.0 / 45.0 * n5 - 2854.0 / 675.0 * n6;
  SerieConforme[1] = 7.0 / 3.0 * n2 - 8.0 / 5.0 * n3 - 227.0 / 45.0 * n4 + 2704.0 / 315.0 * n5 + 2323.0 / 945.0 * n6;
  SerieConforme[2] = 56.0 / 15.0 * n3 - 136.0 / 35.0 * n4 - 1262.0 / 105.0 * n5 + 73814.0 / 2835.0 * n6;
  SerieConforme[3] = 4279.0 / 630.0 * n4 - 332.0 / 35.0 * n5 - 399572.0 / 14175.0 * n6;
  SerieConforme[4] = 4174.0 / 315.0 * n5 - 144838.0 / 6237.0 * n6;
  SerieConforme[5] = 601676.0 / 22275.0 * n6;
  // The first term left out is of order n^7: below 1e-17 for n under 0.004
  // (every terrestrial ellipsoid has about 0.0017).
  SerieConformeExacte = n <= 0.004;
  // Latitude from the authalic latitude xi, in the sines of the even
  // multiples of xi, to the same order.
  SerieAuthalique[0] = 4.0 / 3.0 * n + 4.0 / 45.0 * n2 - 16.0 / 35.0 * n3 - 2582.0 / 14175.0 * n4 +
                       60136.0 / 467775.0 * n5 + 28112932.0 / 212837625.0 * n6;
  SerieAuthalique[1] = 46.0 / 45.0 * n2 + 152.0 / 945.0 * n3 - 11966.0 / 14175.0 * n4 - 21016.0 / 51975.0 * n5 +
                       251310128.0 / 638512875.0 * n6;
  SerieAuthalique[2] = 3044.0 / 2835.0 * n3 + 3802.0 / 14175.0 * n4 - 94388.0 / 66825.0 * n5 -
                       8797648.0 / 10945935.0 * n6;
  SerieAuthalique[3] = 6059.0 / 4725.0 * n4 + 41072.0 / 93555.0 * n5 - 1472637812.0 / 638512875.0 * n6;
  SerieAuthalique[4] = 768272.0 / 467775.0 * n5 + 455935736.0 / 638512875.0 * n6;
  SerieAuthalique[5] = 4210684958.0 / 1915538625.0 * n6;
  QPole = CalculerQ(1.0);
}

// The series sum over k = 1..6 of d[k-1] sin(2k a), by Clenshaw's recurrence
// on x = 2 cos 2a, without the common factor sin 2a the caller multiplies by.
template <class T>
static inline T SommeSinusMultiples(const double d[6], T x) {
  const double b6 = d[5];
  const T b5 = d[4] + x * b6;
  const T b4 = d[3] + x * b5 - b6;
  const T b3 = d[2] + x * b4 - b5;
  const T b2 = d[1] + x * b3 - b4;
  return d[0] + x * b2 - b3;
}

// Latitude from q (the authalic latitude's sine is q over its pole value),
// |q| below the pole's.
template <class T>
T CProjection::LatitudeDepuisAuthaliqueVoies(T q) const {
  const T sinXi = q / QPole;
  const T cosXi = paire::Racine((1.0 - sinXi) * (1.0 + sinXi));
  const T s2 = 2.0 * sinXi * cosXi;
  const T x = 2.0 * (cosXi - sinXi) * (cosXi + sinXi);
  return trigo::ArcSinus(sinXi) + SommeSinusMultiples(SerieAuthalique, x) * s2;
}

double CProjection::LatitudeDepuisAuthalique(double q) const {
  return LatitudeDepuisAuthaliqueVoies(q);
}

// The latitude by fixed-point iteration on t, for ellipsoids too flat for
// the series: stops when two successive values agree exactly or after 50
// applications, keeping the value before the last one computed.
static double LatitudeParIteration(double t, double e, double piSur2) {
  double courant = 2.0 * std::atan(t) - piSur2;
  for (int i = 0; i < 50; ++i) {
    const double es = e * std::sin(courant);
    const double suivant = 2.0 * std::atan(t * std::pow((1.0 + es) / (1.0 - es), e / 2.0)) - piSur2;
    if (suivant == courant || i == 49) break;
    courant = suivant;
  }
  return courant;
}

template <class T>
T CProjection::LatitudeDepuisIsometriqueVoies(T t) const {
  using namespace paire;
  if (!SerieConformeExacte)
    return ParVoie(t, [this](double v) { return LatitudeParIteration(v, Ellipsoide.E, PiSur2); });
  const T chi = 2.0 * trigo::ArcTangente(t) - PiSur2;
  // sin chi = (t^2 - 1) / (t^2 + 1), cos chi = 2 t / (t^2 + 1), written in
  // 1/t beyond 1 so that nothing overflows toward the pole.
  T sinChi{}, cosChi{};
  const auto interieur = t <= 1.0;
  if (Quelque(interieur)) {
    const T t2 = t * t;
    sinChi = (t2 - 1.0) / (t2 + 1.0);
    cosChi = 2.0 * t / (t2 + 1.0);
  }
  if (!Tous(interieur)) {
    const T u = 1.0 / t, u2 = u * u;
    sinChi = Choisir(interieur, sinChi, (1.0 - u2) / (1.0 + u2));
    cosChi = Choisir(interieur, cosChi, 2.0 * u / (1.0 + u2));
  }
  const T s2 = 2.0 * sinChi * cosChi;
  const T x = 2.0 * (cosChi - sinChi) * (cosChi + sinChi);
  return chi + SommeSinusMultiples(SerieConforme, x) * s2;
}

double CProjection::LatitudeDepuisIsometrique(double t) const {
  return LatitudeDepuisIsometriqueVoies(t);
}

// ---------------------------------------------------------------------------
// Dispatch

void CProjection::ConvertirGeoVersProjection(double longitude, double colatitude, double& x, double& y) const {
  LimiterGeographiques(longitude, colatitude);
  switch (Type) {
    case TypeUtm:
      ProjeterUtm(longitude, colatitude, x, y);
      break;
    case TypeLambertTangente:
    case TypeLambertSecante:
      ProjeterLambert(longitude, colatitude, x, y);
      break;
    case TypeMercator:
      ProjeterMercator(longitude, colatitude, x, y);
      break;
    case TypeStereographique:
      ProjeterStereographique(longitude, colatitude, x, y);
      break;
    case TypeOrthographique:
      ProjeterOrthographique(longitude, colatitude, x, y);
      break;
    case TypeAlbers:
      ProjeterAlbers(longitude, colatitude, x, y);
      break;
    case TypeGauss:
      ProjeterGauss(longitude, colatitude, x, y);
      break;
    case TypeBonne:
      ProjeterBonne(longitude, colatitude, x, y);
      break;
    case TypeWebMercator:
      ProjeterWebMercator(longitude, colatitude, x, y);
      break;
    case TypeLambertAzimutale:
      ProjeterLambertAzimutal(longitude, colatitude, x, y);
      break;
    case TypeMiller:
      ProjeterMiller(longitude, colatitude, x, y);
      break;
    case TypeDegresDecimaux:
      ProjeterDegresDecimaux(longitude, colatitude, x, y);
      break;
    case TypeInconnue:
      x = longitude;
      y = colatitude;
      break;
    default:
      ProjeterGeographique(longitude, colatitude, x, y);
      break;
  }
}

void CProjection::ConvertirProjectionVersGeo(double x, double y, double& longitude, double& colatitude) const {
  LimiterCoordonnees(x, y);
  switch (Type) {
    case TypeUtm:
      InverserUtm(x, y, longitude, colatitude);
      break;
    case TypeLambertTangente:
    case TypeLambertSecante:
      InverserLambert(x, y, longitude, colatitude);
      break;
    case TypeMercator:
      InverserMercator(x, y, longitude, colatitude);
      break;
    case TypeStereographique:
      InverserStereographique(x, y, longitude, colatitude);
      break;
    case TypeOrthographique:
      InverserOrthographique(x, y, longitude, colatitude);
      break;
    case TypeAlbers:
      InverserAlbers(x, y, longitude, colatitude);
      break;
    case TypeGauss:
      InverserGauss(x, y, longitude, colatitude);
      break;
    case TypeBonne:
      InverserBonne(x, y, longitude, colatitude);
      break;
    case TypeWebMercator:
      InverserWebMercator(x, y, longitude, colatitude);
      break;
    case TypeLambertAzimutale:
      InverserLambertAzimutal(x, y, longitude, colatitude);
      break;
    case TypeMiller:
      InverserMiller(x, y, longitude, colatitude);
      break;
    case TypeDegresDecimaux:
      InverserDegresDecimaux(x, y, longitude, colatitude);
      break;
    case TypeInconnue:
      longitude = x;
      colatitude = y;
      break;
    default:
      InverserGeographique(x, y, longitude, colatitude);
      break;
  }
}

// ---------------------------------------------------------------------------
// Runs of positions
//
// The types whose formulas are written over the number type go two
// positions at a time; the others, and the odd position left at the end of
// a run, go through the one-position form.

#ifndef VANTREL_TRIGONOMETRIE_LIBM
namespace {

// Applies `transformer` to the positions of a run two by two; returns the number
// of positions done.
template <class F>
int ParPaires(const double* u, const double* v, double* a, double* b, int n, F transformer) {
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    paire::Paire pu = paire::Charger(u + i), pv = paire::Charger(v + i), pa, pb;
    transformer(pu, pv, pa, pb);
    paire::Ranger(pa, a + i);
    paire::Ranger(pb, b + i);
  }
  return i;
}

// Applies `transformer` to blocks of up to kPaires pairs of the run's
// positions; returns the number of positions done.
template <int kPaires, class F>
int ParBlocs(const double* u, const double* v, double* a, double* b, int n, F transformer) {
  using paire::Paire;
  int i = 0;
  while (n - i >= 2) {
    const int m = std::min(kPaires, (n - i) / 2);
    Paire pu[kPaires], pv[kPaires], pa[kPaires], pb[kPaires];
    for (int j = 0; j < m; ++j) {
      pu[j] = paire::Charger(u + i + 2 * j);
      pv[j] = paire::Charger(v + i + 2 * j);
    }
    transformer(pu, pv, pa, pb, m);
    for (int j = 0; j < m; ++j) {
      paire::Ranger(pa[j], a + i + 2 * j);
      paire::Ranger(pb[j], b + i + 2 * j);
    }
    i += 2 * m;
  }
  return i;
}

}  // namespace

void CProjection::ConvertirGeoVersProjection(const double* longitude, const double* colatitude, double* x, double* y,
                                             int n) const {
  using paire::Paire;
  // The clamps, then the type's formula, on a pair.
  auto suite = [&](auto projeter) {
    return ParPaires(longitude, colatitude, x, y, n, [this, projeter](Paire lo, Paire co, Paire& px, Paire& py) {
      BornerGeographiques(lo, co);
      projeter(lo, co, px, py);
    });
  };
  int i = 0;
  switch (Type) {
    case TypeUtm:
      i = suite([this](Paire lo, Paire co, Paire& px, Paire& py) { ProjeterUtmVoies(lo, co, px, py); });
      break;
    case TypeLambertTangente:
    case TypeLambertSecante:
      i = suite([this](Paire lo, Paire co, Paire& px, Paire& py) { ProjeterLambertVoies(lo, co, px, py); });
      break;
    case TypeMercator:
      i = suite([this](Paire lo, Paire co, Paire& px, Paire& py) { ProjeterMercatorVoies(lo, co, px, py); });
      break;
    case TypeStereographique:
    case TypeOrthographique:
    case TypeLambertAzimutale:
      i = suite([this](Paire lo, Paire co, Paire& px, Paire& py) { AzimutalDirectVoies(Type, lo, co, px, py); });
      break;
    case TypeAlbers:
      i = suite([this](Paire lo, Paire co, Paire& px, Paire& py) { ProjeterAlbersVoies(lo, co, px, py); });
      break;
    case TypeGauss:
      i = suite([this](Paire lo, Paire co, Paire& px, Paire& py) {
        ProjeterUtmVoies(lo, co, px, py);
        px = px - Constantes[0] + FausseAbscisse;
        py = py - Constantes[1] + FausseOrdonnee;
      });
      break;
    case TypeBonne:
      i = ParBlocs<kBloc>(longitude, colatitude, x, y, n, [this](Paire* lo, Paire* co, Paire* px, Paire* py, int m) {
        for (int j = 0; j < m; ++j) BornerGeographiques(lo[j], co[j]);
        ProjeterBonneVoies<kBloc>(lo, co, px, py, m);
      });
      break;
    case TypeWebMercator:
      i = suite([this](Paire lo, Paire co, Paire& px, Paire& py) { ProjeterWebMercatorVoies(lo, co, px, py); });
      break;
    case TypeMiller:
      i = ParBlocs<kBloc>(longitude, colatitude, x, y, n, [this](Paire* lo, Paire* co, Paire* px, Paire* py, int m) {
        for (int j = 0; j < m; ++j) BornerGeographiques(lo[j], co[j]);
        ProjeterMillerVoies<kBloc>(lo, co, px, py, m);
      });
      break;
    case TypeDegresDecimaux:
    case TypeInconnue:
      break;
    default:
      i = suite([this](Paire lo, Paire co, Paire& px, Paire& py) { ProjeterGeographiqueVoies(lo, co, px, py); });
      break;
  }
  for (; i < n; ++i) ConvertirGeoVersProjection(longitude[i], colatitude[i], x[i], y[i]);
}

void CProjection::ConvertirProjectionVersGeo(const double* x, const double* y, double* longitude, double* colatitude,
                                             int n) const {
  using paire::Paire;
  auto suite = [&](auto inverser) {
    return ParPaires(x, y, longitude, colatitude, n, [this, inverser](Paire px, Paire py, Paire& lo, Paire& co) {
      BornerCoordonnees(px, py);
      inverser(px, py, lo, co);
    });
  };
  int i = 0;
  switch (Type) {
    case TypeUtm:
      i = ParBlocs<kBloc>(x, y, longitude, colatitude, n, [this](Paire* px, Paire* py, Paire* lo, Paire* co, int m) {
        for (int j = 0; j < m; ++j) BornerCoordonnees(px[j], py[j]);
        InverserUtmVoies<kBloc>(px, py, lo, co, m);
      });
      break;
    case TypeLambertTangente:
    case TypeLambertSecante:
      i = suite([this](Paire px, Paire py, Paire& lo, Paire& co) { InverserLambertVoies(px, py, lo, co); });
      break;
    case TypeMercator:
      i = suite([this](Paire px, Paire py, Paire& lo, Paire& co) { InverserMercatorVoies(px, py, lo, co); });
      break;
    case TypeStereographique:
    case TypeOrthographique:
    case TypeLambertAzimutale:
      i = ParBlocs<kBloc>(x, y, longitude, colatitude, n, [this](Paire* px, Paire* py, Paire* lo, Paire* co, int m) {
        for (int j = 0; j < m; ++j) BornerCoordonnees(px[j], py[j]);
        AzimutalInverseVoies<kBloc>(Type, px, py, lo, co, m);
      });
      break;
    case TypeAlbers:
      i = suite([this](Paire px, Paire py, Paire& lo, Paire& co) { InverserAlbersVoies(px, py, lo, co); });
      break;
    case TypeGauss:
      i = ParBlocs<kBloc>(x, y, longitude, colatitude, n, [this](Paire* px, Paire* py, Paire* lo, Paire* co, int m) {
        for (int j = 0; j < m; ++j) {
          BornerCoordonnees(px[j], py[j]);
          px[j] = px[j] + Constantes[0] - FausseAbscisse;
          py[j] = py[j] + Constantes[1] - FausseOrdonnee;
        }
        InverserUtmVoies<kBloc>(px, py, lo, co, m);
      });
      break;
    case TypeBonne:
      i = suite([this](Paire px, Paire py, Paire& lo, Paire& co) { InverserBonneVoies(px, py, lo, co); });
      break;
    case TypeWebMercator:
      i = suite([this](Paire px, Paire py, Paire& lo, Paire& co) { InverserWebMercatorVoies(px, py, lo, co); });
      break;
    case TypeMiller:
      i = suite([this](Paire px, Paire py, Paire& lo, Paire& co) { InverserMillerVoies(px, py, lo, co); });
      break;
    case TypeDegresDecimaux:
    case TypeInconnue:
      break;
    default:
      i = suite([this](Paire px, Paire py, Paire& lo, Paire& co) { InverserGeographiqueVoies(px, py, lo, co); });
      break;
  }
  for (; i < n; ++i) ConvertirProjectionVersGeo(x[i], y[i], longitude[i], colatitude[i]);
}
#endif

// ---------------------------------------------------------------------------
// Geographic, type 1

template <class T>
void CProjection::ProjeterGeographiqueVoies(T longitude, T colatitude, T& x, T& y) const {
  const double a = Ellipsoide.DemiGrandAxe;
  const T dl = ReplierLongitude(longitude - MeridienCentral);
  x = dl * RadiansParMinute * a;
  y = (5400.0 - colatitude) * RadiansParMinute * a;
}

void CProjection::ProjeterGeographique(double longitude, double colatitude, double& x, double& y) const {
  ProjeterGeographiqueVoies(longitude, colatitude, x, y);
}

template <class T>
void CProjection::InverserGeographiqueVoies(T x, T y, T& longitude, T& colatitude) const {
  const double k = MinutesParRadian / Ellipsoide.DemiGrandAxe;
  longitude = ReplierLongitude(x * k + MeridienCentral);
  // Rounding is symmetric in sign: the same as 5400 plus or minus |y| k,
  // without a branch on the hemisphere.
  colatitude = 5400.0 - y * k;
}

void CProjection::InverserGeographique(double x, double y, double& longitude, double& colatitude) const {
  InverserGeographiqueVoies(x, y, longitude, colatitude);
}

// ---------------------------------------------------------------------------
// Transverse Mercator, type 2

template <class T>
void CProjection::ProjeterUtmVoies(T longitude, T colatitude, T& x, T& y) const {
  using namespace paire;
  const CEllipsoide& el = Ellipsoide;
  const double r = RadiansParMinute;
  const T dl = ReplierLongitude(longitude - MeridienCentral);
  const auto sud = colatitude > 5400.0;
  const T phi = Choisir(sud, colatitude - 5400.0, 5400.0 - colatitude) * r;
  T sinPhi, cosPhi;
  trigo::SinusCosinus(phi, sinPhi, cosPhi);
  const T t = sinPhi / cosPhi;
  const T t2 = t * t, t4 = t2 * t2;
  const T ec = el.EPrime * cosPhi;
  const T eta2 = ec * ec;
  const T n = el.DemiGrandAxe / Racine(1.0 - el.E2 * sinPhi * sinPhi);
  const T l = dl * r * cosPhi;
  const T l2 = l * l, l3 = l2 * l, l4 = l2 * l2, l5 = l4 * l, l6 = l4 * l2;
  x = FacteurEchelle * (n * l + n * l3 * (1.0 - t2 + eta2) * (1.0 / 6.0) +
                        n * l5 * (5.0 - 18.0 * t2 + t4 + 14.0 * eta2 - 58.0 * t2 * eta2) * (1.0 / 120.0)) +
      FausseAbscisse;
  const T s = ArcMeridienVoies(phi, sinPhi, cosPhi) + n * t * l2 / 2.0 +
              n * t * l4 * (5.0 - t2 + 9.0 * eta2 + 4.0 * eta2 * eta2) * (1.0 / 24.0) +
              n * t * l6 * (61.0 - 58.0 * t2 + t4 + 270.0 * eta2 - 330.0 * t2 * eta2) * (1.0 / 720.0);
  y = Choisir(sud, FausseOrdonnee - FacteurEchelle * s, FausseOrdonnee + FacteurEchelle * s);
}

void CProjection::ProjeterUtm(double longitude, double colatitude, double& x, double& y) const {
  ProjeterUtmVoies(longitude, colatitude, x, y);
}

// In two stages over a block of m values (m up to N): each stage's
// iterations are independent, so that the processor overlaps them where one
// position's long chain of dependent operations would leave it waiting. A
// block of one (N = 1) is the plain formula, without loops.
template <int N, class T>
void CProjection::InverserUtmVoies(const T* x, const T* y, T* longitude, T* colatitude, int m) const {
  using namespace paire;
  const CEllipsoide& el = Ellipsoide;
  const double e2 = el.E2;
  const int n = N == 1 ? 1 : m;
  using Condition = decltype(T{} < 0.0);
  Condition sud[N];
  T phiP[N], sinP[N], cosP[N], phi1[N], expL[N];
  for (int j = 0; j < n; ++j) {
    T X = x[j] - FausseAbscisse;
    T Y = y[j] - FausseOrdonnee;
    sud[j] = Y < 0.0;
    Y = Abs(Y);
    X = Min(Max(X, -2e7), 2e7);
    Y = Choisir(Y > 1e7, 1e7, Y);
    const T xk = X * InverseFacteurEchelle, yk = Y * InverseFacteurEchelle;
    phiP[j] = yk * (Pi / 2e7);
    trigo::SinusCosinus(phiP[j], sinP[j], cosP[j]);
    const T w = Racine(1.0 - e2 * sinP[j] * sinP[j]);
    const T mP = ArcMeridienVoies(phiP[j], sinP[j], cosP[j]);
    const T q = RapportUtm * cosP[j] * cosP[j];
    const T inverseN = w * InverseDemiGrandAxe;
    const T r = q * xk * xk * inverseN * inverseN;
    phi1[j] = phiP[j] + (yk - mP) * (1.0 - 3.0 * r) * inverseN;
    const T l = xk * (1.0 - r) * inverseN;
    // beta = 2 atan(e^l) - pi/2, whose tangent is sinh l = (E^2 - 1) / 2E
    // and cosine 1 / cosh l = 2E / (E^2 + 1), E = e^l.
    expL[j] = Exp(l);
  }
  for (int j = 0; j < n; ++j) {
    const T carre = expL[j] * expL[j];
    // phi1 is phiP moved by a few thousandths of a radian at most: its sine
    // and cosine from those of phiP and the Taylor series of the step (the
    // terms left out are below 1e-20 within kPasTaylorMax).
    T sin1{}, cos1{};
    const T pas = phi1[j] - phiP[j];
    const auto taylor = Abs(pas) <= kPasTaylorMax;
    if (Quelque(taylor)) {
      const T p2 = pas * pas;
      const T sinPas = pas * (1.0 - p2 * (1.0 / 6.0) * (1.0 - p2 * (1.0 / 20.0) * (1.0 - p2 * (1.0 / 42.0))));
      const T cosPas =
          1.0 - p2 * 0.5 * (1.0 - p2 * (1.0 / 12.0) * (1.0 - p2 * (1.0 / 30.0) * (1.0 - p2 * (1.0 / 56.0))));
      sin1 = sinP[j] * cosPas + cosP[j] * sinPas;
      cos1 = cosP[j] * cosPas - sinP[j] * sinPas;
    }
    if (!Tous(taylor)) {
      T s, c;
      trigo::SinusCosinus(phi1[j], s, c);
      sin1 = Choisir(taylor, sin1, s);
      cos1 = Choisir(taylor, cos1, c);
    }
    // atan(tan beta / cos phi1), both terms scaled by 2E, the sign of the
    // cosine carried to the numerator.
    const T numerateur = carre - 1.0, denominateur = 2.0 * expL[j] * cos1;
    // tau = asin(cos beta sin phi1) = atan2(A, sqrt(B^2 - A^2)) with
    // A = 2E sin phi1 and B = E^2 + 1 (|A| <= B): no quotient to form first.
    const T A = 2.0 * expL[j] * sin1, B = carre + 1.0;
    const T lambda =
        trigo::ArcTangente2(Choisir(BitSigne(denominateur), -numerateur, numerateur), Abs(denominateur));
    const T tau = trigo::ArcTangente2(A, Racine((B - A) * (B + A)));
    longitude[j] = ReplierLongitude(MeridienCentral + lambda * MinutesParRadian);
    const T d = tau - phiP[j];
    const T phi = phiP[j] + (1.0 - 1.5 * el.EPrime2 * sinP[j] * cosP[j] * d) *
                                ((1.0 - e2 * sinP[j] * sinP[j]) * InverseUnMoinsE2) * d;
    colatitude[j] = 5400.0 + Choisir(sud[j], phi, -phi) * MinutesParRadian;
  }
}

void CProjection::InverserUtm(double x, double y, double& longitude, double& colatitude) const {
  InverserUtmVoies<1>(&x, &y, &longitude, &colatitude, 1);
}

// ---------------------------------------------------------------------------
// Mercator, type 5

template <class T>
void CProjection::ProjeterMercatorVoies(T longitude, T colatitude, T& x, T& y) const {
  using paire::Choisir;
  const double a = Ellipsoide.DemiGrandAxe;
  const T dl = ReplierLongitude(longitude - MeridienCentral);
  x = dl * RadiansParMinute * a;
  const auto sud = colatitude > 5400.0;
  const T phi = Choisir(sud, colatitude - 5400.0, 5400.0 - colatitude) * RadiansParMinute;
  const T v = a * LatitudeIsometriqueVoies(phi);
  y = Choisir(sud, -v, v);
}

void CProjection::ProjeterMercator(double longitude, double colatitude, double& x, double& y) const {
  ProjeterMercatorVoies(longitude, colatitude, x, y);
}

template <class T>
void CProjection::InverserMercatorVoies(T x, T y, T& longitude, T& colatitude) const {
  longitude = ReplierLongitude(x * MinutesParMetre + MeridienCentral);
  const T t = paire::Exp(paire::Abs(y) * InverseDemiGrandAxe);
  const T phi = LatitudeDepuisIsometriqueVoies(t);
  colatitude = 5400.0 - paire::CopierSigne(phi * MinutesParRadian, y);
}

void CProjection::InverserMercator(double x, double y, double& longitude, double& colatitude) const {
  InverserMercatorVoies(x, y, longitude, colatitude);
}

// ---------------------------------------------------------------------------
// Gauss conformal, type 17

void CProjection::PreparerGauss() {
  ProjeterUtm(MeridienCentral, ColatitudeOrigine, Constantes[0], Constantes[1]);
}

void CProjection::ProjeterGauss(double longitude, double colatitude, double& x, double& y) const {
  ProjeterUtm(longitude, colatitude, x, y);
  x = x - Constantes[0] + FausseAbscisse;
  y = y - Constantes[1] + FausseOrdonnee;
}

void CProjection::InverserGauss(double x, double y, double& longitude, double& colatitude) const {
  InverserUtm(x + Constantes[0] - FausseAbscisse, y + Constantes[1] - FausseOrdonnee, longitude, colatitude);
}

// ---------------------------------------------------------------------------
// Web Mercator, type 31

template <class T>
void CProjection::ProjeterWebMercatorVoies(T longitude, T colatitude, T& x, T& y) const {
  using namespace paire;
  const double a = Ellipsoide.DemiGrandAxe;
  const T dl = ReplierLongitude(longitude - MeridienCentral);
  x = dl * RadiansParMinute * a;
  const auto sud = colatitude > 5400.0;
  const T phi = Choisir(sud, colatitude - 5400.0, 5400.0 - colatitude) * RadiansParMinute;
  const T v = a * Log(Tan(PiSur4 + phi / 2.0));
  y = Choisir(sud, -v, v);
}

void CProjection::ProjeterWebMercator(double longitude, double colatitude, double& x, double& y) const {
  ProjeterWebMercatorVoies(longitude, colatitude, x, y);
}

template <class T>
void CProjection::InverserWebMercatorVoies(T x, T y, T& longitude, T& colatitude) const {
  using namespace paire;
  longitude = ReplierLongitude(x * MinutesParMetre + MeridienCentral);
  const T phi = 2.0 * trigo::ArcTangente(Exp(Abs(y) * InverseDemiGrandAxe)) - PiSur2;
  colatitude = 5400.0 - CopierSigne(phi * MinutesParRadian, y);
}

void CProjection::InverserWebMercator(double x, double y, double& longitude, double& colatitude) const {
  InverserWebMercatorVoies(x, y, longitude, colatitude);
}

// ---------------------------------------------------------------------------
// Miller cylindrical, type 38

// In two stages over a block, as the transverse Mercator inverse: the
// logarithms, one call per lane, go together.
template <int N, class T>
void CProjection::ProjeterMillerVoies(const T* longitude, const T* colatitude, T* x, T* y, int m) const {
  const int n = N == 1 ? 1 : m;
  const double a = Ellipsoide.DemiGrandAxe;
  T quotient[N];
  for (int j = 0; j < n; ++j) {
    const T dl = ReplierLongitude(longitude[j] - MeridienCentral);
    x[j] = dl * RadiansParMinute * a + FausseAbscisse;
    const T phi = (5400.0 - colatitude[j]) * RadiansParMinute;
    // log tan(pi/4 + u/2) is half log((1 + sin u) / (1 - sin u)), u being
    // 0.8 phi: a sine instead of the tangent.
    const T s = trigo::Sinus(0.8 * phi);
    quotient[j] = (1.0 + s) / (1.0 - s);
  }
  for (int j = 0; j < n; ++j) y[j] = 0.625 * a * paire::Log(quotient[j]) + FausseOrdonnee;
}

void CProjection::ProjeterMiller(double longitude, double colatitude, double& x, double& y) const {
  ProjeterMillerVoies<1>(&longitude, &colatitude, &x, &y, 1);
}

template <class T>
void CProjection::InverserMillerVoies(T x, T y, T& longitude, T& colatitude) const {
  longitude = ReplierLongitude((x - FausseAbscisse) * MinutesParMetre + MeridienCentral);
  const T phi =
      2.5 * (trigo::ArcTangente(paire::Exp((y - FausseOrdonnee) * InverseDemiGrandAxe * 0.8)) - PiSur4);
  colatitude = 5400.0 - phi * MinutesParRadian;
}

void CProjection::InverserMiller(double x, double y, double& longitude, double& colatitude) const {
  InverserMillerVoies(x, y, longitude, colatitude);
}

// ---------------------------------------------------------------------------
// Decimal degrees, type 100

void CProjection::ProjeterDegresDecimaux(double longitude, double colatitude, double& x, double& y) const {
  x = longitude / 60.0;
  y = (5400.0 - colatitude) / 60.0;
}

void CProjection::InverserDegresDecimaux(double x, double y, double& longitude, double& colatitude) const {
  longitude = ReplierLongitude(60.0 * x);
  colatitude = 5400.0 - 60.0 * y;
}

// ---------------------------------------------------------------------------
// Lambert conformal conic, types 3 and 4

inline bool CProjection::ConeAuSud() const {
  if (SudLatitudeOrigine != 0) return true;
  return Type == TypeLambertSecante && ColatitudeParallele1 > 5400.0 && ColatitudeParallele2 > 5400.0;
}

void CProjection::PreparerLambertTangent() {
  const CEllipsoide& el = Ellipsoide;
  double phi0 = std::fabs(5400.0 - ColatitudeOrigine) * RadiansParMinute;
  // No cone touches the sphere along the equator (its apex is at infinity):
  // as for Bonne, a parallel of 1/60 radian stands in for it.
  if (phi0 == 0.0) phi0 = 1.0 / 60.0;
  const double sin0 = std::sin(phi0);
  const double n = sin0;
  const double n0 = el.DemiGrandAxe / std::sqrt(1.0 - el.E2 * sin0 * sin0);
  const double rho0 = FacteurEchelle * n0 / std::tan(phi0);
  Constantes[1] = rho0;
  Constantes[2] = n;
  Constantes[3] = rho0 * std::exp(n * LatitudeIsometrique(phi0));
  MinutesSurN = MinutesParRadian / n;
  MoinsInverseN = -1.0 / n;
}

void CProjection::PreparerLambertSecant() {
  const CEllipsoide& el = Ellipsoide;
  // Latitudes measured positively in the hemisphere of the cone: a southern
  // cone is the northern one of the mirrored parameters.
  const double r = ConeAuSud() ? -RadiansParMinute : RadiansParMinute;
  const double phi0 = (5400.0 - ColatitudeOrigine) * r;
  const double phi1 = (5400.0 - ColatitudeParallele1) * r;
  const double phi2 = (5400.0 - ColatitudeParallele2) * r;
  auto m = [&](double phi) {
    const double s = std::sin(phi);
    return el.DemiGrandAxe / std::sqrt(1.0 - el.E2 * s * s) * std::cos(phi);
  };
  const double m1 = m(phi1), m2 = m(phi2);
  const double l1 = LatitudeIsometrique(phi1), l2 = LatitudeIsometrique(phi2);
  // Two equal parallels make the cone tangent along them (the ratio below
  // would be 0/0); on the equator a parallel of 1/60 radian stands in.
  double n = std::fabs(l1 - l2) < 1e-12 ? std::sin(phi1) : std::log(m2 / m1) / (l1 - l2);
  if (n == 0.0) n = std::sin(1.0 / 60.0);
  const double c = (m1 / n) * std::exp(n * l1);
  Constantes[2] = n;
  Constantes[3] = c;
  Constantes[1] = c * std::exp(-n * LatitudeIsometrique(phi0));
  MinutesSurN = MinutesParRadian / n;
  MoinsInverseN = -1.0 / n;
}

template <class T>
void CProjection::ProjeterLambertVoies(T longitude, T colatitude, T& x, T& y) const {
  using namespace paire;
  const double r = RadiansParMinute;
  const T dl = ReplierLongitude(longitude - MeridienCentral);
  const auto sud = colatitude > 5400.0;
  T phi = Choisir(sud, colatitude - 5400.0, 5400.0 - colatitude) * r;
  // Latitudes are measured positively in the hemisphere of the cone, whose
  // northings then run toward its apex: a southern cone mirrors them.
  const bool coneSud = ConeAuSud();
  phi = Choisir(coneSud ? Non(sud) : sud, -phi, phi);
  const double n = Constantes[2];
  const T theta = n * dl * r;
  const T rho = Constantes[3] * Exp(-n * LatitudeIsometriqueVoies(phi));
  T sinTheta, cosTheta;
  trigo::SinusCosinus(theta, sinTheta, cosTheta);
  x = FausseAbscisse + rho * sinTheta;
  if (coneSud)
    y = FausseOrdonnee - (Constantes[1] - rho * cosTheta);
  else
    y = FausseOrdonnee + Constantes[1] - rho * cosTheta;
}

void CProjection::ProjeterLambert(double longitude, double colatitude, double& x, double& y) const {
  ProjeterLambertVoies(longitude, colatitude, x, y);
}

template <class T>
void CProjection::InverserLambertVoies(T x, T y, T& longitude, T& colatitude) const {
  using namespace paire;
  const bool coneSud = ConeAuSud();
  const T X = x - FausseAbscisse;
  const T Y = coneSud ? (FausseOrdonnee - y) - Constantes[1] : y - FausseOrdonnee - Constantes[1];
  const T rho = Racine(X * X + Y * Y);
  // The angle about the apex in its full range: a position more than a
  // quarter turn of the cone away from the central meridian comes back on
  // its own side (the apex itself gives the central meridian).
  const T theta = Choisir((X == 0.0) & (Y == 0.0), T{}, trigo::ArcTangente2(X, -Y));
  longitude = ReplierLongitude(MeridienCentral + theta * MinutesSurN);
  const T lq = Log(rho / Constantes[3]) * MoinsInverseN;
  // The apex is the pole (its isometric latitude is infinite).
  const T phi = Choisir(rho == 0.0, PiSur2, LatitudeDepuisIsometriqueVoies(Exp(lq)));
  colatitude = coneSud ? 5400.0 + phi * MinutesParRadian : 5400.0 - phi * MinutesParRadian;
}

void CProjection::InverserLambert(double x, double y, double& longitude, double& colatitude) const {
  InverserLambertVoies(x, y, longitude, colatitude);
}

// ---------------------------------------------------------------------------
// Bonne, type 21

void CProjection::PreparerBonne() {
  const CEllipsoide& el = Ellipsoide;
  const double e2 = el.E2;
  FausseAbscisse = 0.0;
  FausseOrdonnee = 0.0;
  Constantes[1] = 2.5e7;
  double phi1 = (5400.0 - ColatitudeOrigine) * RadiansParMinute;
  if (phi1 == 0.0) phi1 = 1.0 / 60.0;
  const double s1 = std::sqrt(1.0 - e2);
  const double e1 = (1.0 - s1) / (1.0 + s1);
  const double e1_2 = e1 * e1, e1_3 = e1_2 * e1, e1_4 = e1_3 * e1;
  Constantes[7] = 3.0 * e1 / 2.0 - 27.0 * e1_3 / 32.0;
  Constantes[8] = 21.0 * e1_2 / 16.0 - 55.0 * e1_4 / 32.0;
  Constantes[9] = 151.0 * e1_3 / 96.0;
  Constantes[10] = 1097.0 * e1_4 / 512.0;
  const double e4 = e2 * e2, e6 = e4 * e2;
  Constantes[11] = 1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0;
  Constantes[12] = 3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0;
  Constantes[13] = 15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0;
  Constantes[14] = 35.0 * e6 / 3072.0;
  Constantes[6] = 1.0 / (Constantes[11] * el.DemiGrandAxe);
  const double sin1 = std::sin(phi1);
  Constantes[15] = CalculerRayon(sin1, std::cos(phi1));
  Constantes[16] = ArcMeridienBonne(phi1);
  Constantes[17] = sin1 == 0.0 ? 0.0 : el.DemiGrandAxe * Constantes[15] / sin1;
  Constantes[18] = phi1;
  Constantes[19] = sin1;
}

// In two stages over a block, as the transverse Mercator inverse.
template <int N, class T>
void CProjection::ProjeterBonneVoies(const T* longitude, const T* colatitude, T* x, T* y, int m) const {
  using namespace paire;
  const int n = N == 1 ? 1 : m;
  const CEllipsoide& el = Ellipsoide;
  const double c17 = Constantes[17];
  T rho[N], e[N];
  for (int j = 0; j < n; ++j) {
    const T dl = ReplierLongitude(longitude[j] - MeridienCentral);
    const T phi = (5400.0 - colatitude[j]) * RadiansParMinute;
    T s, c;
    trigo::SinusCosinus(phi, s, c);
    rho[j] = c17 + Constantes[16] - ArcMeridienBonneVoies(phi, s, c);
    // The angle a m dl / rho, m = cos phi / sqrt(1 - e2 sin^2 phi), over one
    // division (none at the apex, where rho is 0).
    e[j] = Choisir(rho[j] != 0.0,
                   el.DemiGrandAxe * c * dl * RadiansParMinute / (rho[j] * Racine(1.0 - el.E2 * s * s)), T{});
  }
  for (int j = 0; j < n; ++j) {
    const auto origine = (colatitude[j] == ColatitudeOrigine) & (colatitude[j] == 0.0);
    T sinE, cosE;
    trigo::SinusCosinus(e[j], sinE, cosE);
    x[j] = Choisir(origine, T{}, rho[j] * sinE + FausseAbscisse);
    y[j] = Choisir(origine, T{}, FausseOrdonnee + c17 - rho[j] * cosE);
  }
}

void CProjection::ProjeterBonne(double longitude, double colatitude, double& x, double& y) const {
  ProjeterBonneVoies<1>(&longitude, &colatitude, &x, &y, 1);
}

template <class T>
void CProjection::InverserBonneVoies(T x, T y, T& longitude, T& colatitude) const {
  using namespace paire;
  const CEllipsoide& el = Ellipsoide;
  const double a = el.DemiGrandAxe;
  const double c17 = Constantes[17];
  const T X = x - FausseAbscisse;
  const T yc = c17 - (y - FausseOrdonnee);
  T rho = Racine(X * X + yc * yc);
  const bool origineSud = ColatitudeOrigine > 5400.0;
  if (origineSud) rho = -rho;
  const T mu = (Constantes[16] + c17 - rho) * Constantes[6];
  // The sines of 2, 4, 6 and 8 mu by Clenshaw's recurrence on cos 2 mu.
  T sinMu, cosMu;
  trigo::SinusCosinus(mu, sinMu, cosMu);
  const T s2 = 2.0 * sinMu * cosMu;
  const T x2 = 2.0 * (cosMu - sinMu) * (cosMu + sinMu);
  const double b4 = Constantes[10];
  const T b3 = Constantes[9] + x2 * b4;
  const T b2 = Constantes[8] + x2 * b3 - b4;
  const T b1 = Constantes[7] + x2 * b2 - b3;
  const T phi = mu + b1 * s2;
  const auto pole = Abs(phi - PiSur2) < 1e-12;
  const double s = origineSud ? -1.0 : 1.0;
  T sp, cp;
  trigo::SinusCosinus(phi, sp, cp);
  // m = cos phi / w; at a pole (m below 1e-12) every longitude is the same
  // place, and the ratio would blow up.
  const T w = Racine(1.0 - el.E2 * sp * sp);
  const T lon = Choisir(Abs(cp) < 1e-12 * w, MeridienCentral,
                        MeridienCentral + rho * trigo::ArcTangente2(s * X, s * yc) * w / (a * cp) * MinutesParRadian);
  longitude = Choisir(pole, MeridienCentral, ReplierLongitude(lon));
  colatitude = Choisir(pole, 0.0, Min(Max(5400.0 - phi * MinutesParRadian, 0.0), 10800.0));
}

void CProjection::InverserBonne(double x, double y, double& longitude, double& colatitude) const {
  InverserBonneVoies(x, y, longitude, colatitude);
}

// ---------------------------------------------------------------------------
// Albers equal-area conic, type 8

void CProjection::PreparerAlbers() {
  const double r = RadiansParMinute;
  const double a = Ellipsoide.DemiGrandAxe;
  const double phi0 = (5400.0 - ColatitudeOrigine) * r;
  const double phi1 = (5400.0 - ColatitudeParallele1) * r;
  const double phi2 = (5400.0 - ColatitudeParallele2) * r;
  const double s1 = std::sin(phi1), s2 = std::sin(phi2);
  const double m1 = CalculerRayon(s1, std::cos(phi1));
  const double m2 = CalculerRayon(s2, std::cos(phi2));
  const double q0 = CalculerQ(std::sin(phi0));
  const double q1 = CalculerQ(s1), q2 = CalculerQ(s2);
  double n = std::fabs(phi1 - phi2) > 1e-12 ? (m1 * m1 - m2 * m2) / (q2 - q1) : s1;
  // Parallels on the equator, or either side of it at the same distance,
  // give no cone: a parallel of 1/60 radian stands in, as for Bonne.
  if (n == 0.0) n = std::sin(1.0 / 60.0);
  const double c = m1 * m1 + n * q1;
  Constantes[2] = n;
  Constantes[3] = c;
  Constantes[4] = a * std::sqrt(c - n * q0) / n;
  Constantes[5] = a / n;
}

template <class T>
void CProjection::ProjeterAlbersVoies(T longitude, T colatitude, T& x, T& y) const {
  const double n = Constantes[2];
  const T dl = ReplierLongitude(longitude - MeridienCentral);
  const T theta = n * dl * RadiansParMinute;
  T sinPhi, cosPhi, sinTheta, cosTheta;
  trigo::DeuxSinusCosinus((5400.0 - colatitude) * RadiansParMinute, theta, sinPhi, cosPhi, sinTheta, cosTheta);
  const T q = CalculerQVoies(sinPhi);
  const T rho = paire::Racine(Constantes[3] - n * q) * Constantes[5];
  x = rho * sinTheta + FausseAbscisse;
  y = Constantes[4] + FausseOrdonnee - rho * cosTheta;
}

void CProjection::ProjeterAlbers(double longitude, double colatitude, double& x, double& y) const {
  ProjeterAlbersVoies(longitude, colatitude, x, y);
}

template <class T>
void CProjection::InverserAlbersVoies(T x, T y, T& longitude, T& colatitude) const {
  using namespace paire;
  const double a = Ellipsoide.DemiGrandAxe;
  const double n = Constantes[2];
  const T X = x - FausseAbscisse;
  const T yr = Constantes[4] - (y - FausseOrdonnee);
  T rho = Racine(X * X + yr * yr);
  double s = 1.0;
  if (n < 0) {
    rho = -rho;
    s = -1.0;
  }
  const T theta = Choisir(rho == 0.0, T{}, trigo::ArcTangente2(s * X, s * yr));
  const T rn = rho * n / a;
  const T q = (Constantes[3] - rn * rn) / n;
  const double qp = QPole;
  // Beyond the pole's value (a corner of the projected box outside the cone)
  // there is no latitude: take the pole.
  auto pole = Abs(q) > qp;
  if (Ellipsoide.E >= 1e-10) pole = pole | (Abs(Abs(q) - qp) <= 1e-10);
  const T phi = Choisir(pole, Choisir(q >= 0.0, PiSur2, -PiSur2),
                        SerieConformeExacte ? LatitudeDepuisAuthaliqueVoies(q)
                                            : ParVoie(q, [this](double v) { return CalculerLatitudeAlbers(v); }));
  colatitude = 5400.0 - phi * MinutesParRadian;
  longitude = ReplierLongitude(MeridienCentral + theta / n * MinutesParRadian);
}

void CProjection::InverserAlbers(double x, double y, double& longitude, double& colatitude) const {
  InverserAlbersVoies(x, y, longitude, colatitude);
}

double CProjection::CalculerLatitudeAlbers(double q) const {
  const double e = Ellipsoide.E, e2 = Ellipsoide.E2;
  double phi = ArcSinusBorne(q / 2.0);
  if (e < 1e-12) return phi;
  for (int i = 0; i < 25; ++i) {
    const double s = std::sin(phi);
    const double un = 1.0 - e2 * s * s;
    const double dphi = un * un / (2.0 * std::cos(phi)) *
                        ((1.0 / (2.0 * e)) * std::log((1.0 - e * s) / (1.0 + e * s)) + q / (1.0 - e2) - s / un);
    phi += dphi;
    if (std::fabs(dphi) <= 1e-7) break;
  }
  return phi;
}

// ---------------------------------------------------------------------------
// Azimuthal projections on the sphere, types 6, 7 and 34

void CProjection::PreparerAzimutal() {
  const double phi0 = (5400.0 - ColatitudeOrigine) * RadiansParMinute;
  Constantes[5] = std::sin(phi0);
  Constantes[6] = std::cos(phi0);
}

template <class T>
void CProjection::AzimutalDirectVoies(int type, T longitude, T colatitude, T& x, T& y) const {
  using namespace paire;
  const double a = Ellipsoide.DemiGrandAxe;
  const double sin0 = Constantes[5], cos0 = Constantes[6];
  const T dl = ReplierLongitude(longitude - MeridienCentral) * RadiansParMinute;
  const T phi = (5400.0 - colatitude) * RadiansParMinute;
  T sinPhi, cosPhi, sinDl, cosDl;
  trigo::DeuxSinusCosinus(phi, dl, sinPhi, cosPhi, sinDl, cosDl);
  T k = T{} + 1.0;
  if (type != TypeOrthographique) {
    T g = 1.0 + sin0 * sinPhi + cos0 * cosPhi * cosDl;
    g = Choisir((g >= 0.0) & (g < 1e-12), g + 1e-12, Choisir((g > -1e-12) & (g < 0.0), g - 1e-12, g));
    // g is 1 + cos of the angular distance, never negative but for rounding;
    // the equal-area root must not see that sign.
    k = type == TypeStereographique ? 2.0 / g : Racine(2.0 / Abs(g));
  }
  x = a * k * cosPhi * sinDl + FausseAbscisse;
  y = a * k * (cos0 * sinPhi - sin0 * cosPhi * cosDl) + FausseOrdonnee;
}

void CProjection::AzimutalDirect(int type, double longitude, double colatitude, double& x, double& y) const {
  AzimutalDirectVoies(type, longitude, colatitude, x, y);
}

// In two stages over a block, as the transverse Mercator inverse.
template <int N, class T>
void CProjection::AzimutalInverseVoies(int type, const T* x, const T* y, T* longitude, T* colatitude,
                                       int m) const {
  using namespace paire;
  const int n = N == 1 ? 1 : m;
  const double sin0 = Constantes[5], cos0 = Constantes[6];
  T X[N], Y[N], rho[N], sinC[N], cosC[N], sinPhi[N];
  for (int j = 0; j < n; ++j) {
    X[j] = x[j] - FausseAbscisse, Y[j] = y[j] - FausseOrdonnee;
    rho[j] = Racine(X[j] * X[j] + Y[j] * Y[j]);
    // The sine and cosine of the angular distance c from the origin, without
    // computing c: stereographic c = 2 atan t, equal-area c = 2 asin u,
    // orthographic c = asin s (u and s bounded by 1 as the arc sine would be).
    if (type == TypeStereographique) {
      const T t = rho[j] * (0.5 * InverseDemiGrandAxe), t2 = t * t;
      const T inverse = 1.0 / (1.0 + t2);
      sinC[j] = 2.0 * t * inverse;
      cosC[j] = (1.0 - t2) * inverse;
    } else if (type == TypeLambertAzimutale) {
      const T u = Min(rho[j] * (0.5 * InverseDemiGrandAxe), 1.0);
      sinC[j] = 2.0 * u * Racine(1.0 - u * u);
      cosC[j] = 1.0 - 2.0 * u * u;
    } else {
      const T s = Min(rho[j] * InverseDemiGrandAxe, 1.0);
      sinC[j] = s;
      cosC[j] = Racine(1.0 - s * s);
    }
    // Bounded for every type: rounding may carry the sine past 1.
    const T v = cosC[j] * sin0 + Y[j] * sinC[j] * cos0 / rho[j];
    sinPhi[j] = Choisir(v < -1.0, -1.0, Choisir(1.0 < v, 1.0, v));
    // The origin itself (the formulas divide by rho).
    const auto origine = Abs(rho[j]) < 1e-12;
    colatitude[j] = Choisir(origine, ColatitudeOrigine, (PiSur2 - trigo::ArcSinus(sinPhi[j])) * MinutesParRadian);
  }
  const bool polaire = std::fabs(std::fabs(5400.0 - ColatitudeOrigine) - 5400.0) <= 1e-12;
  for (int j = 0; j < n; ++j) {
    T lon;
    if (polaire) {
      lon = ColatitudeOrigine < 5400.0 ? MeridienCentral + trigo::ArcTangente2(X[j], -Y[j]) * MinutesParRadian
                                       : MeridienCentral + trigo::ArcTangente2(X[j], Y[j]) * MinutesParRadian;
    } else {
      const T d = cosC[j] - sinPhi[j] * sin0;
      lon = Choisir((Abs(d) >= 1e-12) | (Abs(X[j]) > 1e-12),
                    MeridienCentral + trigo::ArcTangente2(X[j] * sinC[j] * cos0, rho[j] * d) * MinutesParRadian,
                    MeridienCentral);
    }
    longitude[j] = Choisir(Abs(rho[j]) < 1e-12, MeridienCentral, ReplierLongitude(lon));
  }
}

void CProjection::AzimutalInverse(int type, double x, double y, double& longitude, double& colatitude) const {
  AzimutalInverseVoies<1>(type, &x, &y, &longitude, &colatitude, 1);
}

void CProjection::ProjeterStereographique(double longitude, double colatitude, double& x, double& y) const {
  AzimutalDirect(TypeStereographique, longitude, colatitude, x, y);
}
void CProjection::InverserStereographique(double x, double y, double& longitude, double& colatitude) const {
  AzimutalInverse(TypeStereographique, x, y, longitude, colatitude);
}
void CProjection::ProjeterOrthographique(double longitude, double colatitude, double& x, double& y) const {
  AzimutalDirect(TypeOrthographique, longitude, colatitude, x, y);
}
void CProjection::InverserOrthographique(double x, double y, double& longitude, double& colatitude) const {
  AzimutalInverse(TypeOrthographique, x, y, longitude, colatitude);
}
void CProjection::ProjeterLambertAzimutal(double longitude, double colatitude, double& x, double& y) const {
  AzimutalDirect(TypeLambertAzimutale, longitude, colatitude, x, y);
}
void CProjection::InverserLambertAzimutal(double x, double y, double& longitude, double& colatitude) const {
  AzimutalInverse(TypeLambertAzimutale, x, y, longitude, colatitude);
}

// ---------------------------------------------------------------------------
// Projected box of a geographic rectangle

void CProjection::CalculerEmprise(double longitude1, double colatitude1, double longitude2, double colatitude2,
                                  double& xMin, double& yMin, double& xMax, double& yMax) const {
  const double s = std::fabs(longitude2 - longitude1) / 1000.0;
  const double t = std::fabs(colatitude1 - colatitude2) / 1000.0;
  double x, y;
  ConvertirGeoVersProjection(longitude1, colatitude1, x, y);
  xMin = xMax = x;
  yMin = yMax = y;
  auto elargir = [&](double lon, double colat) {
    double px, py;
    ConvertirGeoVersProjection(lon, colat, px, py);
    if (px < xMin) xMin = px;
    if (px > xMax) xMax = px;
    if (py < yMin) yMin = py;
    if (py > yMax) yMax = py;
  };
  for (int i = 0; i < 1000; ++i) {
    elargir(longitude1 + i * s, colatitude1);
    elargir(longitude1 + i * s, colatitude2);
    elargir(longitude1, colatitude2 + i * t);
    elargir(longitude2, colatitude2 + i * t);
  }
  // The top and bottom edges end at the walk's last longitude: the corner on
  // colatitude 1 there is reached by no side (they start at colatitude 2),
  // and a conic's box is widest at such a corner.
  elargir(longitude1 + 1000 * s, colatitude1);
  elargir(longitude1 + 1000 * s, colatitude2);
}

// ---------------------------------------------------------------------------
// Domain bounds

void CProjection::CalculerLimites() {
  XMin = -2e7, XMax = 2e7, YMin = -1e7, YMax = 1e7;
  LongitudeMin = -10800.0, LongitudeMax = 10800.0, LatitudeMin = -5400.0, LatitudeMax = 5400.0;
  const double l0 = MeridienCentral;
  double x, y;

  // Min and max over a grid of every 10 degrees of longitude (absolute) and
  // of colatitude, through the given forward.
  auto grille = [&](auto projeter, double colatitudeDebut, double colatitudeFin, bool depuisEquateur) {
    if (depuisEquateur) {
      projeter(0.0, 5400.0, x, y);
      XMin = XMax = x;
      YMin = YMax = y;
    } else {
      XMin = YMin = HUGE_VAL;
      XMax = YMax = -HUGE_VAL;
    }
    for (int i = 0; i <= 36; ++i) {
      const double lon = -10800.0 + 600.0 * i;
      for (double colat = colatitudeDebut; colat <= colatitudeFin; colat += 600.0) {
        projeter(lon, colat, x, y);
        XMin = std::min(XMin, x);
        XMax = std::max(XMax, x);
        YMin = std::min(YMin, y);
        YMax = std::max(YMax, y);
      }
    }
  };

  switch (Type) {
    case TypeUtm:
      ProjeterUtm(l0 - 10799.9999, 5400.0, XMin, y);
      ProjeterUtm(l0, 10800.0, x, YMin);
      ProjeterUtm(l0 + 10800.0, 5400.0, XMax, y);
      ProjeterUtm(l0, 0.0, x, YMax);
      break;
    case TypeMercator:
      ProjeterMercator(l0 - 10799.9999, 10800.0, XMin, YMin);
      ProjeterMercator(l0 + 10800.0, 0.0, XMax, YMax);
      break;
    case TypeMiller:
      ProjeterMiller(l0 - 10799.9999, 10800.0, XMin, YMin);
      ProjeterMiller(l0 + 10800.0, 0.0, XMax, YMax);
      break;
    case TypeDegresDecimaux:
      // The forward ignores the central meridian: whole degrees of the globe.
      ProjeterDegresDecimaux(-10800.0, 10800.0, XMin, YMin);
      ProjeterDegresDecimaux(10800.0, 0.0, XMax, YMax);
      break;
    case TypeLambertTangente:
    case TypeLambertSecante:
      // The pole opposite the origin's hemisphere is at infinity on the cone:
      // 10 degrees of it stay out of the domain.
      if (!ConeAuSud()) {
        grille([this](double lo, double co, double& px, double& py) { ProjeterLambert(lo, co, px, py); }, 0.0, 10200.0,
               true);
        LatitudeMin = -5240.0;
      } else {
        grille([this](double lo, double co, double& px, double& py) { ProjeterLambert(lo, co, px, py); }, 600.0,
               10800.0, true);
        LatitudeMax = 5240.0;
      }
      break;
    case TypeStereographique:
      grille([this](double lo, double co, double& px, double& py) { ProjeterStereographique(lo, co, px, py); }, 0.0,
             10800.0, true);
      break;
    case TypeOrthographique:
      grille([this](double lo, double co, double& px, double& py) { ProjeterOrthographique(lo, co, px, py); }, 0.0,
             10800.0, true);
      break;
    case TypeAlbers:
      grille([this](double lo, double co, double& px, double& py) { ProjeterAlbers(lo, co, px, py); }, 0.0, 10800.0,
             true);
      break;
    case TypeLambertAzimutale:
      grille([this](double lo, double co, double& px, double& py) { ProjeterLambertAzimutal(lo, co, px, py); }, 0.0,
             10800.0, true);
      break;
    case TypeGauss:
    case TypeBonne:
      grille([this](double lo, double co, double& px, double& py) { ConvertirGeoVersProjection(lo, co, px, py); }, 0.0,
             10800.0, true);
      break;
    case TypeWebMercator:
      XMin = YMin = -20037509.0;
      XMax = YMax = 20037509.0;
      break;
    case TypeInconnue:
      break;
    default:
      ProjeterGeographique(l0 - 10799.9999, 10800.0, XMin, YMin);
      ProjeterGeographique(l0 + 10800.0, 0.0, XMax, YMax);
      break;
  }
  SeuilSaut = 0.75 * (XMax - XMin);
}
