/*
 * Builds the projection records behind the PROJ reference tables and reads those tables.
 * LireReferences turns each CSV line of four comma-separated numbers into a position, and
 * ConstruireProjectionReference fills a CProjection for a table name. NomsReferences lists the
 * names that have a record; tests pair a table and its record by name, so each listed name needs a
 * branch in the builder.
 */
#include "tests/geodesy/ReferencesProj.h"

#include "tests/common/Test.h"

#include <cstdio>
#include <sstream>

namespace test {

std::vector<PositionReference> LireReferences(const std::string& nom) {
  std::vector<PositionReference> positions;
  std::istringstream texte(LireOctets(Source("tests/data/geodesy/proj_" + nom + ".csv")));
  std::string ligne;
  while (std::getline(texte, ligne)) {
    PositionReference p;
    // Only lines yielding all four numbers are kept, so a header or blank line is skipped rather
    // than read as zeros.
    if (std::sscanf(ligne.c_str(), "%lf,%lf,%lf,%lf", &p.longitude, &p.latitude, &p.x, &p.y) == 4)
      positions.push_back(p);
  }
  return positions;
}

void ConstruireProjectionReference(const std::string& nom, CProjection& p) {
  // The type and ellipsoid are set before the other parameters for every table except Web
  // Mercator, which sets its whole record in one call.
  auto base = [&](int type, int ellipsoide) {
    p.DefinirType(type);
    p.DefinirEllipsoideParCode(ellipsoide);
  };
  if (nom == "01_geographique") {
    base(CProjection::TypeGeographique, 7030);
    p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
  } else if (nom == "02_utm") {
    base(CProjection::TypeUtm, 7030);
    p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
    p.DefinirFacteurEchelle(0.9996);
    p.DefinirFausseOrigine(500000, 0);
  } else if (nom == "03_lambert_tangente") {
    base(CProjection::TypeLambertTangente, 7011);
    // 2 degrees 20 minutes 14.025 seconds east, that is 140.23375 minutes.
    p.DefinirMeridienCentralDms(2, 20, 14.025, 0);
    p.DefinirLatitudeOrigineDms(46, 48, 0.0, 0);
    p.DefinirFacteurEchelle(0.99987742);
    p.DefinirFausseOrigine(600000, 200000);
  } else if (nom == "04_lambert_secante") {
    base(CProjection::TypeLambertSecante, 7019);
    p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
    p.DefinirLatitudeOrigineDms(46, 30, 0.0, 0);
    p.DefinirParallele1Dms(44, 0, 0.0, 0);
    p.DefinirParallele2Dms(49, 0, 0.0, 0);
    p.DefinirFausseOrigine(700000, 6600000);
  } else if (nom == "05_mercator") {
    base(CProjection::TypeMercator, 7030);
    // The last argument marks the west or south hemisphere: 60 degrees west here.
    p.DefinirMeridienCentralDms(60, 0, 0.0, 1);
  } else if (nom == "06_stereographique") {
    base(CProjection::TypeStereographique, 7030);
    p.DefinirMeridienCentralDms(5, 0, 0.0, 0);
    p.DefinirLatitudeOrigineDms(45, 0, 0.0, 0);
    p.DefinirFausseOrigine(1000, 2000);
  } else if (nom == "07_orthographique") {
    base(CProjection::TypeOrthographique, 7030);
    p.DefinirMeridienCentralDms(20, 0, 0.0, 0);
    p.DefinirLatitudeOrigineDms(30, 0, 0.0, 0);
  } else if (nom == "08_albers") {
    base(CProjection::TypeAlbers, 7019);
    p.DefinirMeridienCentralDms(96, 0, 0.0, 1);
    p.DefinirLatitudeOrigineDms(23, 0, 0.0, 0);
    p.DefinirParallele1Dms(29, 30, 0.0, 0);
    p.DefinirParallele2Dms(45, 30, 0.0, 0);
    p.DefinirFausseOrigine(0, 0);
  } else if (nom == "17_gauss") {
    base(CProjection::TypeGauss, 7022);
    p.DefinirMeridienCentralDms(12, 0, 0.0, 0);
    p.DefinirLatitudeOrigineDms(40, 0, 0.0, 0);
    p.DefinirFacteurEchelle(1.0);
    p.DefinirFausseOrigine(1000000, 500000);
  } else if (nom == "21_bonne") {
    base(CProjection::TypeBonne, 7004);
    p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
    p.DefinirLatitudeOrigineDms(45, 0, 0.0, 0);
  } else if (nom == "31_webmercator") {
    p.DefinirWebMercator();
  } else if (nom == "34_lambert_azimutal") {
    base(CProjection::TypeLambertAzimutale, 7019);
    p.DefinirMeridienCentralDms(10, 0, 0.0, 0);
    p.DefinirLatitudeOrigineDms(52, 0, 0.0, 0);
    p.DefinirFausseOrigine(4321000, 3210000);
  } else if (nom == "38_miller") {
    base(CProjection::TypeMiller, 7030);
    p.DefinirMeridienCentralDms(30, 0, 0.0, 1);
    p.DefinirFausseOrigine(150000, -250000);
  } else {
    // An unknown name only records a non-fatal failure; the test goes on and p is still finalised
    // below.
    ADD_FAILURE() << "no record for " << nom;
  }
  // Finaliser runs after every parameter is set, whichever branch was taken.
  p.Finaliser();
}

const std::vector<std::string>& NomsReferences() {
  // A function-local static, built once on the first call and returned by reference afterwards.
  static const std::vector<std::string> noms = {"01_geographique",    "02_utm",         "03_lambert_tangente",
                                                "04_lambert_secante", "05_mercator",    "06_stereographique",
                                                "07_orthographique",  "08_albers",      "17_gauss",
                                                "21_bonne",           "31_webmercator", "34_lambert_azimutal",
                                                "38_miller"};
  return noms;
}

}  // namespace test
