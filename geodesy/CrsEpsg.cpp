/*
 * Turns an EPSG CRS code into a datum and a projection. The CRS table gives a datum code and a
 * conversion code, the datum catalogue completes the datum, and a fixed set of conversions written
 * out in code sets the projection. DecomposerCrsEpsg needs the CRS table sorted by Crs, and
 * AppliquerCrsEpsg chains the three steps, handing the datum's ellipsoid to the projection last.
 */
#include "geodesy/CrsEpsg.h"

#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/TablesGeodesiques.h"

#include <algorithm>

namespace {

using tables_geodesiques::CrsEpsg;
using tables_geodesiques::EntreeCrsEpsg;
using tables_geodesiques::NombreCrsEpsg;

// Hemisphere flags in the form CAngleDms takes them: 0 for North or East, 1 for South or West.
constexpr int kNord = 0, kSud = 1, kEst = 0, kOuest = 1;

// One conversion of the table; a field left at its "absent" value is not set.
struct Conversion {
  int type;
  double echelle;  // 0: not set
  int ellipsoide;  // 0: not set
  CAngleDms meridien;
  bool avecLatitude;
  CAngleDms latitude;
  bool avecParalleles;
  CAngleDms parallele1, parallele2;
  double fausseAbscisse, fausseOrdonnee;
};

CAngleDms Angle(int d, int m, double s, int h) { return CAngleDms(d, m, s, h); }

bool ChercherConversion(int code, Conversion& c) {
  // Clears every field so that a branch sets only what its conversion has; the origin latitude is
  // then on by default, and only the 18411 to 18417 range turns it off.
  c = Conversion{};
  c.avecLatitude = true;
  if (code == 12031 || code == 12032) {
    c.type = 4;
    c.latitude = Angle(41, 0, 0, kNord);
    c.avecParalleles = true;
    if (code == 12031) {
      c.meridien = Angle(71, 30, 0, kOuest);
      c.parallele1 = Angle(41, 43, 0, kNord);
      c.parallele2 = Angle(42, 41, 0, kNord);
      c.fausseAbscisse = 200000;
      c.fausseOrdonnee = 750000;
    } else {
      c.meridien = Angle(70, 30, 0, kOuest);
      c.parallele1 = Angle(41, 17, 0, kNord);
      c.parallele2 = Angle(41, 29, 0, kNord);
      c.fausseAbscisse = 500000;
      c.fausseOrdonnee = 0;
    }
    return true;
  }
  if (code == 19883) {  // World Mercator: the equator true to scale, no false origin
    c.type = 5;
    c.meridien = Angle(0, 0, 0, kEst);
    c.latitude = Angle(0, 0, 0, kNord);
    return true;
  }
  if (code == 15593) {
    c.type = 1;
    c.meridien = Angle(0, 0, 0, kEst);
    c.latitude = Angle(0, 0, 0, kNord);
    return true;
  }
  // UTM zones: 16001 to 16060 are north and 16101 to 16160 south, with zone n = code % 100 and
  // meridian 6n - 183 degrees. For 16131, n = 31 gives 3 degrees East and a false northing of
  // 10000000; for 16030, -3 gives 3 degrees West.
  if ((code > 16000 && code <= 16060) || (code > 16100 && code <= 16160)) {
    int n = code % 100;
    int degres = 6 * n - 183;
    c.type = 2;
    c.echelle = 0.9996;
    c.meridien = Angle(degres < 0 ? -degres : degres, 0, 0, degres < 0 ? kOuest : kEst);
    c.latitude = Angle(0, 0, 0, kNord);
    c.fausseAbscisse = 500000;
    c.fausseOrdonnee = code > 16100 ? 10000000 : 0;
    return true;
  }
  const CAngleDms paris = Angle(2, 20, 14.025, kEst);
  switch (code) {
    case 18086:
      // The braced assignments follow the field order of Conversion: type, scale, ellipsoid,
      // meridian, latitude flag and value, parallels flag and two parallels, then false easting
      // and northing. This case leaves the ellipsoid unset.
      c = {3, 0.99987742, 0, paris, true, Angle(46, 48, 0, kNord), false, {}, {}, 600000, 2200000};
      return true;
    case 18091:
      c = {3, 0.999877341, 7011, paris, true, Angle(49, 30, 0, kNord), false, {}, {}, 600000, 200000};
      return true;
    case 18092:
      c = {3, 0.99987742, 7011, paris, true, Angle(46, 48, 0, kNord), false, {}, {}, 600000, 200000};
      return true;
    case 18093:
      c = {3, 0.999877499, 7011, paris, true, Angle(44, 6, 0, kNord), false, {}, {}, 600000, 200000};
      return true;
    case 18094:
      c = {3, 0.99994471, 7011, paris, true, Angle(42, 9, 54, kNord), false, {}, {}, 234.358, 185361.369};
      return true;
    default:
      break;
  }
  if (code > 18100 && code <= 18109) {
    // Nine zones on 3 degrees East. For 18101, n = 42 gives parallels 41°15' and 42°45' and a
    // false northing of 1200000; each later code adds one degree and 1000000.
    int n = 41 + (code - 18100);
    c.type = 4;
    c.meridien = Angle(3, 0, 0, kEst);
    c.latitude = Angle(n, 0, 0, kNord);
    c.avecParalleles = true;
    c.parallele1 = Angle(n - 1, 15, 0, kNord);
    c.parallele2 = Angle(n, 45, 0, kNord);
    c.fausseAbscisse = 1700000;
    c.fausseOrdonnee = (n - 41) * 1000000.0 + 200000.0;
    return true;
  }
  if (code >= 18411 && code <= 18417) {
    static const CAngleDms meridiens[] = {Angle(13, 30, 0, kOuest), Angle(6, 30, 0, kOuest), Angle(0, 30, 0, kEst),
                                         Angle(7, 30, 0, kEst),     Angle(10, 30, 0, kEst),  Angle(17, 40, 0, kEst),
                                         Angle(24, 30, 0, kEst)};
    c.type = 17;
    c.echelle = 0.999;
    // The code's offset from 18411 picks the meridian; these conversions set no origin latitude.
    c.meridien = meridiens[code - 18411];
    c.avecLatitude = false;
    c.fausseAbscisse = 1000000;
    c.fausseOrdonnee = 1000000;
    return true;
  }
  return false;
}

}  // namespace

bool DecomposerCrsEpsg(int crs, int& codeDatum, int& codeConversion) {
  const EntreeCrsEpsg* fin = CrsEpsg + NombreCrsEpsg;
  // Binary search, valid only while the CRS table is sorted ascending by Crs; when codes repeat,
  // the first row is taken.
  const EntreeCrsEpsg* p =
      std::lower_bound(CrsEpsg, fin, crs, [](const EntreeCrsEpsg& e, int c) { return e.Crs < c; });
  if (p == fin || p->Crs != crs) return false;
  codeDatum = p->Datum;
  codeConversion = p->Conversion;
  return true;
}

int DefinirParConversionEpsg(CProjection& projection, int conversion) {
  // 3856: the spherical Mercator of web maps on the WGS 84 axis.
  if (conversion == 3785 || conversion == 3856) {
    projection.DefinirWebMercator();
    projection.CodeEpsg = conversion;
    projection.Finaliser();
    return 1;
  }
  Conversion c;
  if (!ChercherConversion(conversion, c)) {
    projection.CodeEpsg = -1;
    return 0;
  }
  // The type is set before every other parameter, and Finaliser runs last, after the code has been
  // stored.
  projection.DefinirType(c.type);
  if (c.echelle != 0.0) projection.DefinirFacteurEchelle(c.echelle);
  if (c.ellipsoide != 0) projection.DefinirEllipsoideParCode(c.ellipsoide);
  projection.FixerMeridienCentralDms(c.meridien);
  if (c.avecLatitude) {
    // Geographic and UTM types always get a zero origin latitude here, whatever the conversion
    // holds.
    if (c.type == CProjection::TypeGeographique || c.type == CProjection::TypeUtm) {
      projection.DefinirLatitudeOrigineDms(0, 0, 0.0, kNord);
    } else {
      projection.FixerLatitudeOrigineDms(c.latitude);
    }
  }
  if (c.avecParalleles) {
    projection.FixerParallele1Dms(c.parallele1);
    projection.FixerParallele2Dms(c.parallele2);
  }
  projection.DefinirFausseOrigine(c.fausseAbscisse, c.fausseOrdonnee);
  projection.CodeEpsg = conversion;
  projection.Finaliser();
  return 1;
}

bool AppliquerCrsEpsg(int crs, CDatum& datum, CProjection& projection) {
  int codeDatum = -1, codeConversion = -1;
  if (!DecomposerCrsEpsg(crs, codeDatum, codeConversion)) return false;
  // The code gives only the name, and looking that name up again fills the ellipsoid and shifts. A
  // false result can come after the datum has already been changed.
  if (!datum.DefinirParCode(codeDatum)) return false;
  if (!datum.DefinirParNom(datum.Nom)) return false;
  if (DefinirParConversionEpsg(projection, codeConversion) == 0) return false;
  // The datum's ellipsoid replaces any ellipsoid that the conversion set by code.
  projection.DefinirEllipsoide(datum.Ellipsoide);
  return true;
}
