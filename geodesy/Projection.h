// The map projection record: type, ellipsoid, parameters, domain bounds and
// the constants the formulas precompute, with the forward (arc-minutes of
// longitude and colatitude to projected metres) and inverse transforms.
//
// The record changes only through its setters, each returning 1 when the
// stored value changed; after a series of changes the owner calls Finaliser
// before converting. Conversions never fail: inputs are folded and clamped to
// the domain first.
#pragma once

#include "geodesy/AngleDms.h"
#include "geodesy/Ellipsoide.h"
#include "geodesy/Paire.h"
#include "geodesy/VecteurProjection.h"

#include <cstdio>

class CProjection {
 public:
  // Type codes stored in the record.
  enum {
    TypeGeographique = 1,
    TypeUtm = 2,
    TypeLambertTangente = 3,
    TypeLambertSecante = 4,
    TypeMercator = 5,
    TypeStereographique = 6,
    TypeOrthographique = 7,
    TypeAlbers = 8,
    TypeGauss = 17,
    TypeBonne = 21,
    TypeWebMercator = 31,
    TypeLambertAzimutale = 34,
    TypeMiller = 38,
    TypeDegresDecimaux = 100,
    TypeInconnue = 999,
  };

  // A finalised geographic projection on WGS 84.
  CProjection();
  ~CProjection();

  // --- Type, name, ellipsoid ---
  int DefinirType(int type);
  void CopierNom(char* tampon) const;  // at least 128 characters
  int DefinirEllipsoide(const CEllipsoide& ellipsoide);
  int DefinirEllipsoideParCode(int code);

  // --- Parameters ---
  int DefinirFacteurEchelle(double k0);
  int DefinirFausseOrigine(double fausseAbscisse, double fausseOrdonnee);
  void LireFausseOrigine(double& fausseAbscisse, double& fausseOrdonnee) const;

  int DefinirMeridienCentralDms(int degres, int minutes, double secondes, int ouest);
  void FixerMeridienCentralDms(const CAngleDms& angle);
  CAngleDms LireMeridienCentralDms() const;
  int DefinirMeridienCentral(double longitude);

  int DefinirLatitudeOrigineDms(int degres, int minutes, double secondes, int sud);
  void FixerLatitudeOrigineDms(const CAngleDms& angle);
  CAngleDms LireLatitudeOrigineDms() const;
  int DefinirColatitudeOrigine(double colatitude);

  int DefinirParallele1Dms(int degres, int minutes, double secondes, int sud);
  void FixerParallele1Dms(const CAngleDms& angle);
  CAngleDms LireParallele1Dms() const;
  int DefinirColatitudeParallele1(double colatitude);

  int DefinirParallele2Dms(int degres, int minutes, double secondes, int sud);
  void FixerParallele2Dms(const CAngleDms& angle);
  CAngleDms LireParallele2Dms() const;
  int DefinirColatitudeParallele2(double colatitude);

  int DefinirDegresDecimaux();
  int DefinirWebMercator();

  // Per-type preparation, unit factors, domain bounds.
  void Finaliser();

  // The type, with types 3 and 4 replaced by the preset they match.
  int TypeEffectif() const;
  // For type 3: a preset code or 3; for type 4: a preset code or 4; else 0.
  int ReconnaitreVariante() const;

  // Trims the longitude interval of two corners at the antimeridian of the
  // central meridian; 1 when nothing moved, 0 when an end was moved.
  int AjusterIntervalleLongitude(double& longitude1, double& colatitude1, double& longitude2,
                                 double& colatitude2) const;

  // Copy and comparison through the parameter vector.
  int Copier(CProjection& autre);
  bool EstEgale(CProjection& autre);

  // --- Parameter vector ---
  void ExporterVecteur(CVecteurProjection& vecteur);
  int ImporterVecteur(CVecteurProjection& vecteur);
  void EcrireVecteur(std::FILE* fichier);
  // The import's result (1 changed, 0 unchanged), or -1 when the file ends or
  // holds something else than a number before the 20th value: the record is
  // then left unchanged and the caller reports the read error.
  int LireVecteur(std::FILE* fichier);

  // --- Transforms ---
  void ConvertirGeoVersProjection(double longitude, double colatitude, double& x, double& y) const;
  void ConvertirProjectionVersGeo(double x, double y, double& longitude, double& colatitude) const;
  // The same for runs of n positions, one call per run: each position gets
  // exactly the bits the one-position form gives it. The outputs may be the
  // inputs (conversion in place).
  void ConvertirGeoVersProjection(const double* longitude, const double* colatitude, double* x, double* y,
                                  int n) const;
  void ConvertirProjectionVersGeo(const double* x, const double* y, double* longitude, double* colatitude,
                                  int n) const;
  void CalculerEmprise(double longitude1, double colatitude1, double longitude2, double colatitude2, double& xMin,
                       double& yMin, double& xMax, double& yMax) const;
  void CalculerLimites();

  bool LimiterCoordonnees(double& x, double& y) const;
  void LimiterGeographiques(double& longitude, double& colatitude) const;

  void ProjeterGeographique(double longitude, double colatitude, double& x, double& y) const;
  void InverserGeographique(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterUtm(double longitude, double colatitude, double& x, double& y) const;
  void InverserUtm(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterMercator(double longitude, double colatitude, double& x, double& y) const;
  void InverserMercator(double x, double y, double& longitude, double& colatitude) const;
  void PreparerGauss();
  void ProjeterGauss(double longitude, double colatitude, double& x, double& y) const;
  void InverserGauss(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterWebMercator(double longitude, double colatitude, double& x, double& y) const;
  void InverserWebMercator(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterMiller(double longitude, double colatitude, double& x, double& y) const;
  void InverserMiller(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterDegresDecimaux(double longitude, double colatitude, double& x, double& y) const;
  void InverserDegresDecimaux(double x, double y, double& longitude, double& colatitude) const;

  void PreparerLambertTangent();
  void PreparerLambertSecant();
  void PreparerBonne();
  void PreparerAzimutal();
  void PreparerAlbers();
  void ProjeterLambert(double longitude, double colatitude, double& x, double& y) const;
  void InverserLambert(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterBonne(double longitude, double colatitude, double& x, double& y) const;
  void InverserBonne(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterAlbers(double longitude, double colatitude, double& x, double& y) const;
  void InverserAlbers(double x, double y, double& longitude, double& colatitude) const;
  double CalculerLatitudeAlbers(double q) const;
  void ProjeterStereographique(double longitude, double colatitude, double& x, double& y) const;
  void InverserStereographique(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterOrthographique(double longitude, double colatitude, double& x, double& y) const;
  void InverserOrthographique(double x, double y, double& longitude, double& colatitude) const;
  void ProjeterLambertAzimutal(double longitude, double colatitude, double& x, double& y) const;
  void InverserLambertAzimutal(double x, double y, double& longitude, double& colatitude) const;

  // A Lambert cone opens toward the south pole when its origin is south, or
  // when both its standard parallels are.
  bool ConeAuSud() const;

  double CalculerRayon(double sinPhi, double cosPhi) const;
  double CalculerQ(double sinPhi) const;

  // --- Fields ---
  int Type;
  int CodeEpsg;  // EPSG conversion code, -1 when none
  CEllipsoide Ellipsoide;
  int CodeUnite;  // linear unit, 0: metres
  int ZoneUtm;    // 1-30 within the hemisphere of the central meridian

  // Angles as dialogs show them.
  int DegresMeridien, MinutesMeridien, OuestMeridien;
  int DegresLatitudeOrigine, MinutesLatitudeOrigine, SudLatitudeOrigine;
  int DegresParallele1, MinutesParallele1, SudParallele1;
  int DegresParallele2, MinutesParallele2, SudParallele2;

  double FacteurEchelle;  // k0
  double FausseAbscisse;  // false easting, metres
  double FausseOrdonnee;  // false northing, metres

  double SecondesMeridien, SecondesLatitudeOrigine, SecondesParallele1, SecondesParallele2;

  // Projected bounds (metres).
  double XMin, XMax, YMin, YMax;
  // A segment whose ends differ in x by this much or more crosses the
  // antimeridian and is not drawn.
  double SeuilSaut;
  // Geographic bounds: longitudes (arc-minutes) and latitudes (arc-minutes,
  // north positive).
  double LongitudeMin, LongitudeMax, LatitudeMin, LatitudeMax;

  double Pi, PiSur2, PiSur4;
  double RadiansParMinute;  // pi / 10800
  double MinutesParRadian;  // 10800 / pi

  // Angles as the formulas use them (arc-minutes; latitudes as colatitudes).
  double MeridienCentral;
  double ColatitudeOrigine;
  double ColatitudeParallele1;
  double ColatitudeParallele2;

  double Constantes[20];  // filled by the per-type preparation

  double MetresParUnite;
  double UnitesParMetre;

  char Nom[128];

 private:
  // Coefficients of the latitude as a series in the sines of the conformal
  // latitude, from the ellipsoid (Finaliser).
  double SerieConforme[6] = {};
  bool SerieConformeExacte = true;  // false beyond the flattening of real ellipsoids
  // The same for the latitude from the authalic latitude, and q at the pole
  // (the equal-area inverses).
  double SerieAuthalique[6] = {};
  double QPole = 2.0;
  // Quotients of the ellipsoid and scale the per-position formulas multiply
  // by (Finaliser).
  double InverseDemiGrandAxe = 0.0;
  double MinutesParMetre = 0.0;  // minutes per radian over a
  double InverseFacteurEchelle = 1.0;
  double InverseUnMoinsE2 = 1.0;
  double RapportUtm = 0.0;  // e2 / (6 (1 - e2))
  // The meridian arc's coefficients of sin 2, 4, 6, 8 phi: -A2/2, A4/4,
  // -A6/6, A8/8.
  double CoefficientsArc[4] = {};
  // Of the cone constant n (the Lambert preparations).
  double MinutesSurN = 0.0;
  double MoinsInverseN = 0.0;
  void PreparerSerieConforme();
  double LatitudeDepuisIsometrique(double t) const;
  double LatitudeDepuisAuthalique(double q) const;

  // The formulas the run forms take two positions at a time, written once
  // over the number type: double, or paire::Paire (geodesy/Paire.h).
  template <class T>
  auto BornerCoordonnees(T& x, T& y) const;
  template <class T>
  void BornerGeographiques(T& longitude, T& colatitude) const;
  // Some go over blocks of up to N values (the one-position form passes
  // one, the run forms kBloc).
  static constexpr int kBloc = 16;
  template <int N, class T>
  void InverserUtmVoies(const T* x, const T* y, T* longitude, T* colatitude, int m) const;
  template <class T>
  void ProjeterAlbersVoies(T longitude, T colatitude, T& x, T& y) const;
  template <int N, class T>
  void ProjeterBonneVoies(const T* longitude, const T* colatitude, T* x, T* y, int m) const;
  template <class T>
  void AzimutalDirectVoies(int type, T longitude, T colatitude, T& x, T& y) const;
  template <int N, class T>
  void AzimutalInverseVoies(int type, const T* x, const T* y, T* longitude, T* colatitude, int m) const;
  template <class T>
  void ProjeterGeographiqueVoies(T longitude, T colatitude, T& x, T& y) const;
  template <class T>
  void InverserGeographiqueVoies(T x, T y, T& longitude, T& colatitude) const;
  template <class T>
  void ProjeterUtmVoies(T longitude, T colatitude, T& x, T& y) const;
  template <class T>
  void ProjeterMercatorVoies(T longitude, T colatitude, T& x, T& y) const;
  template <class T>
  void InverserMercatorVoies(T x, T y, T& longitude, T& colatitude) const;
  template <class T>
  void ProjeterWebMercatorVoies(T longitude, T colatitude, T& x, T& y) const;
  template <class T>
  void InverserWebMercatorVoies(T x, T y, T& longitude, T& colatitude) const;
  template <int N, class T>
  void ProjeterMillerVoies(const T* longitude, const T* colatitude, T* x, T* y, int m) const;
  template <class T>
  void InverserMillerVoies(T x, T y, T& longitude, T& colatitude) const;
  template <class T>
  void ProjeterLambertVoies(T longitude, T colatitude, T& x, T& y) const;
  template <class T>
  void InverserLambertVoies(T x, T y, T& longitude, T& colatitude) const;
  template <class T>
  void InverserBonneVoies(T x, T y, T& longitude, T& colatitude) const;
  template <class T>
  void InverserAlbersVoies(T x, T y, T& longitude, T& colatitude) const;
  template <class T>
  T LatitudeIsometriqueVoies(T phi) const;
  template <class T>
  T LatitudeDepuisIsometriqueVoies(T t) const;
  template <class T>
  T LatitudeDepuisAuthaliqueVoies(T q) const;
  template <class T>
  T CalculerQVoies(T sinPhi) const;
  template <class T>
  T ArcMeridienVoies(T phi, T sinPhi, T cosPhi) const;
  template <class T>
  T ArcMeridienBonneVoies(T phi, T sinPhi, T cosPhi) const;

  double ArcMeridien(double phi) const;
  double ArcMeridien(double phi, double sinPhi, double cosPhi) const;
  double LatitudeIsometrique(double phi) const;
  double ArcMeridienBonne(double phi) const;
  double ArcMeridienBonne(double phi, double sinPhi, double cosPhi) const;
  void AzimutalDirect(int type, double longitude, double colatitude, double& x, double& y) const;
  void AzimutalInverse(int type, double x, double y, double& longitude, double& colatitude) const;
  void CalculerZoneUtm();
};

// A longitude folded as ReplierLongitude does, two lanes at a time.
inline paire::Paire ReplierLongitude(paire::Paire longitude) {
  const auto hors = (longitude > 10800.0) | (longitude < -10800.0);
  return paire::Choisir(hors, paire::Choisir(longitude > 0.0, longitude - 21600.0, longitude + 21600.0), longitude);
}

// The clamps run before every conversion: inline. For pairs, the mask of
// the lanes that moved.
template <class T>
inline auto CProjection::BornerCoordonnees(T& x, T& y) const {
  using paire::Choisir;
  const auto xBas = x < XMin, xHaut = x > XMax, yBas = y < YMin, yHaut = y > YMax;
  x = Choisir(xBas, XMin, Choisir(xHaut, XMax, x));
  y = Choisir(yBas, YMin, Choisir(yHaut, YMax, y));
  return xBas | xHaut | yBas | yHaut;
}

inline bool CProjection::LimiterCoordonnees(double& x, double& y) const {
  return BornerCoordonnees(x, y);
}

template <class T>
inline void CProjection::BornerGeographiques(T& longitude, T& colatitude) const {
  using paire::Choisir;
  longitude = ReplierLongitude(longitude);
  longitude = Choisir(longitude < LongitudeMin, LongitudeMin, Choisir(longitude > LongitudeMax, LongitudeMax, longitude));
  const T latitude = 5400.0 - colatitude;
  colatitude = Choisir(latitude < LatitudeMin, 5400.0 - LatitudeMin,
                       Choisir(latitude > LatitudeMax, 5400.0 - LatitudeMax, colatitude));
}

inline void CProjection::LimiterGeographiques(double& longitude, double& colatitude) const {
  BornerGeographiques(longitude, colatitude);
}
