/*
 * Holds the parameters of one map projection: type, ellipsoid, scale factor, central meridian,
 * origin latitude, two parallels and a false origin. Angles are kept in minutes of arc, and
 * latitudes are kept as colatitudes measured from the north pole. Each Definir… setter stores its
 * value and returns 1 when it differs from the old one, so callers OR the flags together.
 * Finaliser must then run to rebuild the derived constants, the type-specific preparation, the
 * unit factors and the limits. A parameter vector is the common form for copying, comparing,
 * writing and reading, and ReconnaitreVariante matches Lambert settings against a table of
 * variants.
 */
#include "geodesy/Projection.h"

#include "geodesy/VariantesLambert.h"

#include <cmath>
#include <cstring>

namespace {

// The tolerance below which two doubles count as unchanged or equal, in the change flags, EstEgale
// and the variant match.
constexpr double kEpsilon = 1e-12;

inline bool Differe(double a, double b) {
  return std::fabs(a - b) >= kEpsilon;
}


// Unknown types give nullptr, and DefinirType then keeps the previous name.
const char* NomDuType(int type) {
  switch (type) {
    case CProjection::TypeGeographique:
      return "Géographique";
    case CProjection::TypeUtm:
      return "Transverse Mercator";
    case CProjection::TypeLambertTangente:
      return "Lambert Tangente";
    case CProjection::TypeLambertSecante:
      return "Lambert Sécante";
    case CProjection::TypeMercator:
      return "Mercator";
    case CProjection::TypeStereographique:
      return "Azimutale stéréographique";
    case CProjection::TypeOrthographique:
      return "Azimutale orthographique";
    case CProjection::TypeAlbers:
      return "Albers Equivalente";
    case CProjection::TypeGauss:
      return "Conforme de Gauss";
    case CProjection::TypeBonne:
      return "Bonne";
    case CProjection::TypeWebMercator:
      return "WebMercator";
    case CProjection::TypeLambertAzimutale:
      return "Lambert Azimutale Equal Area";
    case CProjection::TypeMiller:
      return "Miller cylindrique";
    case CProjection::TypeDegresDecimaux:
      return "Géographique (degrés)";
    case CProjection::TypeInconnue:
      return "Inconnue";
    default:
      return nullptr;
  }
}

// Codes 1 to 8 each carry their own factor. Any other code, including the default 0, gives 1,
// which leaves lengths unscaled.
double MetresParUniteDuCode(int code) {
  switch (code) {
    case 1:
      return 0.3048;
    case 2:
      return 0.304797265;
    case 3:
      return 0.3047997101815088;
    case 4:
      return 0.3048006096012192;
    case 5:
      return 0.2011661949;
    case 6:
      return 0.9143985307444408;
    case 7:
      return 0.91439523;
    case 8:
      return 0.9143984146160287;
    default:
      return 1.0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction, setters

CProjection::CProjection() {
  // Every field gets a value before the setters below run, because their change tests read the old
  // values.
  SecondesMeridien = SecondesLatitudeOrigine = SecondesParallele1 = SecondesParallele2 = 0.0;
  CodeEpsg = -1;
  Type = 0;
  MeridienCentral = ColatitudeOrigine = ColatitudeParallele1 = ColatitudeParallele2 = 0.0;
  DegresMeridien = MinutesMeridien = OuestMeridien = 0;
  DegresLatitudeOrigine = MinutesLatitudeOrigine = SudLatitudeOrigine = 0;
  DegresParallele1 = MinutesParallele1 = SudParallele1 = 0;
  DegresParallele2 = MinutesParallele2 = SudParallele2 = 0;
  for (double& c : Constantes) c = 0.0;
  CodeUnite = 0;
  MetresParUnite = UnitesParMetre = 1.0;

  Pi = std::acos(-1.0);
  ZoneUtm = 1;
  PiSur2 = Pi / 2.0;
  PiSur4 = Pi / 4.0;
  // Angles are in minutes of arc: 180° is 10800 minutes, so one minute is Pi/10800 radians.
  RadiansParMinute = Pi / 10800.0;
  MinutesParRadian = 10800.0 / Pi;

  FausseAbscisse = FausseOrdonnee = 0.0;
  // Default limits, before CalculerLimites recomputes them in Finaliser.
  XMin = -2e7, XMax = 2e7, YMin = -1e7, YMax = 1e7;
  SeuilSaut = 2e7;
  LongitudeMin = -10800.0, LongitudeMax = 10800.0, LatitudeMin = -5400.0, LatitudeMax = 5400.0;
  FacteurEchelle = 0.9996;

  std::strcpy(Nom, "Géographique");
  Type = TypeGeographique;
  DefinirEllipsoideParCode(7030);

  // With degrees 0 east, CalculerZoneUtm sets zone 1. The default parallels are 35° and 55° north.
  DefinirMeridienCentralDms(0, 0, 0.0, 0);
  DefinirFausseOrigine(0.0, 0.0);
  DefinirLatitudeOrigineDms(0, 0, 0.0, 0);
  DefinirParallele1Dms(35, 0, 0.0, 0);
  DefinirParallele2Dms(55, 0, 0.0, 0);
  // Builds the derived constants for the geographic default, so a new object is usable at once.
  Finaliser();
}

CProjection::~CProjection() = default;

int CProjection::DefinirType(int type) {
  // Returns 1 when the type differs, whether or not a name is known for it.
  int change = type != Type;
  Type = type;
  if (const char* nom = NomDuType(type)) std::strcpy(Nom, nom);
  return change;
}

void CProjection::CopierNom(char* tampon) const {
  std::strcpy(tampon, Nom);
}

int CProjection::DefinirEllipsoide(const CEllipsoide& ellipsoide) {
  // Only the semi-major axis and e2 decide the change flag. The other fields are still copied.
  int change = Differe(Ellipsoide.DemiGrandAxe, ellipsoide.DemiGrandAxe) || Differe(Ellipsoide.E2, ellipsoide.E2);
  Ellipsoide.Copier(ellipsoide);
  return change;
}

int CProjection::DefinirEllipsoideParCode(int code) {
  CEllipsoide nouvel;
  nouvel.DefinirParCode(code);
  int change = Differe(nouvel.DemiGrandAxe, Ellipsoide.DemiGrandAxe) || Differe(nouvel.E2, Ellipsoide.E2);
  Ellipsoide.Copier(nouvel);
  return change;
}

int CProjection::DefinirFacteurEchelle(double k0) {
  int change = Differe(FacteurEchelle, k0);
  FacteurEchelle = k0;
  return change;
}

int CProjection::DefinirFausseOrigine(double fausseAbscisse, double fausseOrdonnee) {
  int change = Differe(FausseAbscisse, fausseAbscisse) || Differe(FausseOrdonnee, fausseOrdonnee);
  FausseAbscisse = fausseAbscisse;
  FausseOrdonnee = fausseOrdonnee;
  return change;
}

void CProjection::LireFausseOrigine(double& fausseAbscisse, double& fausseOrdonnee) const {
  fausseAbscisse = FausseAbscisse;
  fausseOrdonnee = FausseOrdonnee;
}

void CProjection::CalculerZoneUtm() {
  int d = DegresMeridien;
  // Zones count 1 to 30 within each hemisphere. For example, 3°E gives 3/6+1 = 1, and 177°W gives
  // (180-177)/6+1 = 1. An east meridian of 180° or a west one of 0° gives 31, which is clamped to
  // 30.
  ZoneUtm = OuestMeridien != 0 ? (180 - d) / 6 + 1 : d / 6 + 1;
  if (ZoneUtm == 31) ZoneUtm = 30;
}

int CProjection::DefinirMeridienCentralDms(int degres, int minutes, double secondes, int ouest) {
  // The dms fields are compared exactly, without the tolerance.
  int change =
      degres != DegresMeridien || minutes != MinutesMeridien || secondes != SecondesMeridien || ouest != OuestMeridien;
  DegresMeridien = degres;
  MinutesMeridien = minutes;
  SecondesMeridien = secondes;
  OuestMeridien = ouest;
  double v = degres * 60.0 + minutes + secondes / 60.0;
  // Only ouest == 1 gives a negative value. For example, 2°20'0" west gives -(120+20) = -140
  // minutes.
  MeridienCentral = ouest == 1 ? -v : v;
  CalculerZoneUtm();
  return change;
}

void CProjection::FixerMeridienCentralDms(const CAngleDms& angle) {
  DefinirMeridienCentralDms(angle.Degres, angle.Minutes, angle.Secondes, angle.Hemisphere);
}

CAngleDms CProjection::LireMeridienCentralDms() const {
  return CAngleDms(DegresMeridien, MinutesMeridien, SecondesMeridien, OuestMeridien);
}

int CProjection::DefinirMeridienCentral(double longitude) {
  // Both values are folded before comparing, so two longitudes that fold to the same value count
  // as no change.
  double ancien = ReplierLongitude(MeridienCentral);
  double nouveau = ReplierLongitude(longitude);
  int change = Differe(ancien, nouveau);
  MeridienCentral = nouveau;
  ConvertirLongitudeEnDms(nouveau, DegresMeridien, MinutesMeridien, SecondesMeridien, OuestMeridien);
  CalculerZoneUtm();
  return change;
}

// The three latitudes share their setters' rules.
static int DefinirLatitudeDms(int degres, int minutes, double secondes, int sud, int& d, int& m, double& s, int& h,
                              double& colatitude) {
  // Returns 1 when any of the four parts differs. The colatitude is recomputed from the new parts
  // either way.
  int change = degres != d || minutes != m || secondes != s || sud != h;
  d = degres;
  m = minutes;
  s = secondes;
  h = sud;
  double v = degres * 60.0 + minutes + secondes / 60.0;
  // The colatitude is the distance from the north pole in minutes: 45°N gives 5400-2700 = 2700,
  // and 45°S gives 5400+2700 = 8100.
  colatitude = sud != 0 ? 5400.0 + v : 5400.0 - v;
  return change;
}

static int DefinirColatitude(double valeur, int& d, int& m, double& s, int& h, double& colatitude) {
  int change = Differe(colatitude, valeur);
  colatitude = valeur;
  // The dms fields are rebuilt from the colatitude, so the two forms stay in step.
  ConvertirColatitudeEnDms(valeur, d, m, s, h);
  return change;
}

int CProjection::DefinirLatitudeOrigineDms(int degres, int minutes, double secondes, int sud) {
  return DefinirLatitudeDms(degres, minutes, secondes, sud, DegresLatitudeOrigine, MinutesLatitudeOrigine,
                            SecondesLatitudeOrigine, SudLatitudeOrigine, ColatitudeOrigine);
}
void CProjection::FixerLatitudeOrigineDms(const CAngleDms& a) {
  DefinirLatitudeOrigineDms(a.Degres, a.Minutes, a.Secondes, a.Hemisphere);
}
CAngleDms CProjection::LireLatitudeOrigineDms() const {
  return CAngleDms(DegresLatitudeOrigine, MinutesLatitudeOrigine, SecondesLatitudeOrigine, SudLatitudeOrigine);
}
int CProjection::DefinirColatitudeOrigine(double colatitude) {
  return DefinirColatitude(colatitude, DegresLatitudeOrigine, MinutesLatitudeOrigine, SecondesLatitudeOrigine,
                           SudLatitudeOrigine, ColatitudeOrigine);
}

int CProjection::DefinirParallele1Dms(int degres, int minutes, double secondes, int sud) {
  return DefinirLatitudeDms(degres, minutes, secondes, sud, DegresParallele1, MinutesParallele1, SecondesParallele1,
                            SudParallele1, ColatitudeParallele1);
}
void CProjection::FixerParallele1Dms(const CAngleDms& a) {
  DefinirParallele1Dms(a.Degres, a.Minutes, a.Secondes, a.Hemisphere);
}
CAngleDms CProjection::LireParallele1Dms() const {
  return CAngleDms(DegresParallele1, MinutesParallele1, SecondesParallele1, SudParallele1);
}
int CProjection::DefinirColatitudeParallele1(double colatitude) {
  return DefinirColatitude(colatitude, DegresParallele1, MinutesParallele1, SecondesParallele1, SudParallele1,
                           ColatitudeParallele1);
}

int CProjection::DefinirParallele2Dms(int degres, int minutes, double secondes, int sud) {
  return DefinirLatitudeDms(degres, minutes, secondes, sud, DegresParallele2, MinutesParallele2, SecondesParallele2,
                            SudParallele2, ColatitudeParallele2);
}
void CProjection::FixerParallele2Dms(const CAngleDms& a) {
  DefinirParallele2Dms(a.Degres, a.Minutes, a.Secondes, a.Hemisphere);
}
CAngleDms CProjection::LireParallele2Dms() const {
  return CAngleDms(DegresParallele2, MinutesParallele2, SecondesParallele2, SudParallele2);
}
int CProjection::DefinirColatitudeParallele2(double colatitude) {
  return DefinirColatitude(colatitude, DegresParallele2, MinutesParallele2, SecondesParallele2, SudParallele2,
                           ColatitudeParallele2);
}

int CProjection::DefinirDegresDecimaux() {
  // Unlike the plain setters, this one runs Finaliser itself.
  int change = DefinirType(TypeDegresDecimaux);
  Finaliser();
  return change;
}

int CProjection::DefinirWebMercator() {
  // Forces ellipsoid 7030, a zero meridian, a zero false origin and a zero origin latitude, and
  // ORs every change into the one flag.
  int change = DefinirType(TypeWebMercator);
  change |= DefinirEllipsoideParCode(7030);
  change |= DefinirMeridienCentralDms(0, 0, 0.0, 0);
  change |= DefinirFausseOrigine(0.0, 0.0);
  change |= DefinirLatitudeOrigineDms(0, 0, 0.0, 0);
  Finaliser();
  return change;
}

// The plain setters leave the derived constants alone, so this must run after them and before the
// values are used.
void CProjection::Finaliser() {
  const double e2 = Ellipsoide.E2;
  InverseDemiGrandAxe = 1.0 / Ellipsoide.DemiGrandAxe;
  MinutesParMetre = MinutesParRadian / Ellipsoide.DemiGrandAxe;
  InverseFacteurEchelle = 1.0 / FacteurEchelle;
  InverseUnMoinsE2 = 1.0 / (1.0 - e2);
  RapportUtm = e2 / (6.0 * (1.0 - e2));
  // The arc series coefficients alternate in sign and divide the ellipsoid's A2, A4, A6 and A8 by
  // 2, 4, 6 and 8.
  CoefficientsArc[0] = -Ellipsoide.A2 / 2.0;
  CoefficientsArc[1] = Ellipsoide.A4 / 4.0;
  CoefficientsArc[2] = -Ellipsoide.A6 / 6.0;
  CoefficientsArc[3] = Ellipsoide.A8 / 8.0;
  switch (Type) {
    case TypeLambertTangente:
      PreparerLambertTangent();
      break;
    case TypeLambertSecante:
      PreparerLambertSecant();
      break;
    case TypeStereographique:
    case TypeOrthographique:
    case TypeLambertAzimutale:
      PreparerAzimutal();
      break;
    case TypeAlbers:
      PreparerAlbers();
      break;
    case TypeGauss:
      PreparerGauss();
      break;
    case TypeBonne:
      PreparerBonne();
      break;
    default:
      break;
  }
  // The conformal series, the unit factors and the limits are rebuilt for every type, after any
  // type-specific preparation.
  PreparerSerieConforme();
  MetresParUnite = MetresParUniteDuCode(CodeUnite);
  UnitesParMetre = 1.0 / MetresParUnite;
  CalculerLimites();
}

int CProjection::TypeEffectif() const {
  // Only the Lambert types can resolve to a table variant; any other type is returned as is.
  if (Type == TypeLambertTangente || Type == TypeLambertSecante) return ReconnaitreVariante();
  return Type;
}

int CProjection::ReconnaitreVariante() const {
  if (Type != TypeLambertTangente && Type != TypeLambertSecante) return 0;
  for (int i = 0; i < NombreVariantesLambert; ++i) {
    const VarianteLambert& v = TableVariantesLambert[i];
    if (v.Type != Type) continue;
    double meridien, origine;
    ConvertirDmsEnLongitude(v.DegresMeridien, v.MinutesMeridien, v.SecondesMeridien, v.OuestMeridien, meridien);
    ConvertirDmsEnColatitude(v.DegresOrigine, v.MinutesOrigine, v.SecondesOrigine, 0, origine);
    // A variant must agree on the meridian, origin, false origin and ellipsoid code before its
    // factor or parallels are tried. The first entry that matches wins.
    if (Differe(MeridienCentral, meridien) || Differe(ColatitudeOrigine, origine)) continue;
    if (Differe(FausseAbscisse, v.FausseAbscisse) || Differe(FausseOrdonnee, v.FausseOrdonnee)) continue;
    if (Ellipsoide.Code != v.CodeEllipsoide) continue;
    if (Type == TypeLambertTangente) {
      // The tangent page stores k0 with eight decimals: both forms are the zone.
      if (std::fabs(FacteurEchelle - v.FacteurEchelle) >= 5e-9) continue;
    } else {
      double p1, p2;
      // Table parallels give degrees and minutes only, so their seconds are taken as 0.
      ConvertirDmsEnColatitude(v.DegresParallele1, v.MinutesParallele1, 0.0, 0, p1);
      ConvertirDmsEnColatitude(v.DegresParallele2, v.MinutesParallele2, 0.0, 0, p2);
      if (Differe(ColatitudeParallele1, p1) || Differe(ColatitudeParallele2, p2)) continue;
    }
    return v.Code;
  }
  // No entry matched, so the plain Lambert type is returned.
  return Type;
}

int CProjection::AjusterIntervalleLongitude(double& longitude1, double& colatitude1, double& longitude2,
                                            double& colatitude2) const {
  // a is the meridian opposite the central one. When it lies inside the range from longitude1 east
  // to longitude2, the end nearer to a is pulled 0.01 minute short of it. For example, with the
  // central meridian at -5400, a is 5400; for w 3000 and e 9000, e-a is 3600 and a-w is 2400, so
  // longitude1 becomes 5400.01.
  const double a = ReplierLongitude(MeridienCentral + 10800.0);
  double w = ReplierLongitude(longitude1);
  double e = ReplierLongitude(longitude2);
  bool deplacerEst;
  if (w < e) {
    // The range does not wrap past ±10800 and does not contain a, so nothing changes and 1 is
    // returned.
    if (!(a > w && a < e)) return 1;
    deplacerEst = e - a <= a - w;
  } else if (a > w) {
    // The range wraps and a lies on its west part, so the east distance is measured through the
    // wrap by adding 21600.
    deplacerEst = (e + 21600.0) - a <= a - w;
  } else {
    // a lies in the gap between the east and west ends, outside the wrapped range.
    if (a >= e) return 1;
    deplacerEst = e - a < (a + 21600.0) - w;
  }
  // Ties move the east end in the first two cases and the west end in the third.
  if (deplacerEst) {
    longitude2 = ReplierLongitude(a - 0.01);
  } else {
    longitude1 = ReplierLongitude(a + 0.01);
  }
  return 0;
}

int CProjection::Copier(CProjection& autre) {
  CVecteurProjection v;
  // Only what the vector carries is copied. The other object's export can also set its UTM false
  // origin, as in ExporterVecteur.
  autre.ExporterVecteur(v);
  return ImporterVecteur(v);
}

bool CProjection::EstEgale(CProjection& autre) {
  CVecteurProjection a, b;
  ExporterVecteur(a);
  autre.ExporterVecteur(b);
  for (int i = 0; i < CVecteurProjection::Taille; ++i)
    if (std::fabs(a[i] - b[i]) >= kEpsilon) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Parameter vector

void CProjection::ExporterVecteur(CVecteurProjection& v) {
  // Entries 0 to 9 hold the type, semi-major axis, e2, k0, meridian, origin colatitude, the two
  // parallel colatitudes, and the false X and Y. Entries a type does not use keep the cleared
  // value.
  v.Effacer();
  v[0] = Type;
  v[1] = Ellipsoide.DemiGrandAxe;
  v[2] = Ellipsoide.E2;
  // A UTM projection with a zero false origin gets 500000/10000000 written back into this object,
  // not only into the vector.
  if (Type == TypeUtm && FausseAbscisse == 0.0 && FausseOrdonnee == 0.0) {
    FausseAbscisse = 500000.0;
    FausseOrdonnee = 10000000.0;
  }
  const bool k0 = Type == TypeUtm || Type == TypeLambertTangente || Type == TypeLambertSecante || Type == TypeGauss;
  // Web Mercator and decimal degrees carry only the type and the ellipsoid.
  const bool meridien = Type == TypeGeographique || Type == TypeMercator || Type == TypeUtm || Type == TypeLambertTangente || Type == TypeGauss || Type == TypeLambertSecante || Type == TypeAlbers ||
                        Type == TypeStereographique || Type == TypeOrthographique || Type == TypeBonne || Type == TypeLambertAzimutale || Type == TypeMiller;
  const bool origine = Type == TypeUtm || Type == TypeLambertTangente || Type == TypeGauss || Type == TypeLambertSecante || Type == TypeAlbers || Type == TypeStereographique || Type == TypeOrthographique ||
                       Type == TypeBonne || Type == TypeLambertAzimutale;
  const bool paralleles = Type == TypeLambertSecante || Type == TypeAlbers;
  const bool fausseOrigine = origine || Type == TypeMiller;
  if (k0) v[3] = FacteurEchelle;
  if (meridien) v[4] = MeridienCentral;
  if (origine) v[5] = ColatitudeOrigine;
  if (paralleles) {
    v[6] = ColatitudeParallele1;
    v[7] = ColatitudeParallele2;
  }
  if (fausseOrigine) {
    v[8] = FausseAbscisse;
    v[9] = FausseOrdonnee;
  }
}

int CProjection::ImporterVecteur(CVecteurProjection& v) {
  // The type is the entry truncated; a value no type can be (not a number,
  // beyond the integers) gives 0, which converts as geographic.
  const double type = v[0];
  // For example, 3.7 gives type 3. NaN fails both comparisons and gives 0.
  int change = DefinirType(type > -2147483648.0 && type < 2147483648.0 ? static_cast<int>(type) : 0);
  CEllipsoide ellipsoide;
  ellipsoide.DefinirParParametres(v[1], v[2]);
  change |= DefinirEllipsoide(ellipsoide);
  switch (Type) {
    case TypeGeographique:
    case TypeMercator:
      change |= DefinirMeridienCentral(v[4]);
      break;
    case TypeUtm:
      // The default false origin is also written into the caller's vector.
      if (v[8] == 0.0 && v[9] == 0.0) {
        v[8] = 500000.0;
        v[9] = 10000000.0;
      }
      change |= DefinirFacteurEchelle(v[3]);
      change |= DefinirMeridienCentral(v[4]);
      change |= DefinirColatitudeOrigine(v[5]);
      change |= DefinirFausseOrigine(v[8], v[9]);
      // After the exchange, the origin is reset to 0° north, so the origin colatitude read from
      // v[5] does not survive.
      change |= DefinirLatitudeOrigineDms(0, 0, 0.0, 0);
      break;
    case TypeLambertTangente:
    case TypeGauss:
    case TypeStereographique:
    case TypeOrthographique:
    case TypeBonne:
    case TypeLambertAzimutale:
      if (Type == TypeLambertTangente || Type == TypeGauss) change |= DefinirFacteurEchelle(v[3]);
      change |= DefinirMeridienCentral(v[4]);
      change |= DefinirColatitudeOrigine(v[5]);
      change |= DefinirFausseOrigine(v[8], v[9]);
      break;
    case TypeLambertSecante:
    case TypeAlbers:
      if (Type == TypeLambertSecante) change |= DefinirFacteurEchelle(v[3]);
      change |= DefinirMeridienCentral(v[4]);
      change |= DefinirColatitudeOrigine(v[5]);
      change |= DefinirColatitudeParallele1(v[6]);
      change |= DefinirColatitudeParallele2(v[7]);
      change |= DefinirFausseOrigine(v[8], v[9]);
      break;
    case TypeWebMercator:
      // The vector's meridian and ellipsoid are replaced by 0 and code 7030.
      change |= DefinirMeridienCentral(0.0);
      change |= DefinirEllipsoideParCode(7030);
      break;
    case TypeMiller:
      change |= DefinirMeridienCentral(v[4]);
      change |= DefinirFausseOrigine(v[8], v[9]);
      break;
    default:
      break;
  }
  // Every import ends here, so the derived constants match the imported values.
  Finaliser();
  return change;
}

void CProjection::EcrireVecteur(std::FILE* fichier) {
  CVecteurProjection v;
  ExporterVecteur(v);
  // Each entry is written on its own line with 15 decimals.
  for (int i = 0; i < CVecteurProjection::Taille; ++i) std::fprintf(fichier, "%.15f\n", v[i]);
}

int CProjection::LireVecteur(std::FILE* fichier) {
  CVecteurProjection v;
  // A read failure gives -1. Otherwise the import's change flag is returned.
  if (!v.LireVecteur(fichier)) return -1;
  return ImporterVecteur(v);
}
