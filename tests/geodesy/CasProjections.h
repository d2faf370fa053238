// One record of every projection type (and the variants whose formulas
// take other paths: a southern cone, a polar origin), for the tests that go
// over all of them.
#pragma once

#include "geodesy/Projection.h"

#include <functional>

namespace tests_geodesie {

// A named case: definir is handed a projection the test has already constructed and sets only what
// the case needs, so every setting it skips keeps the value the projection had before.
struct Cas {
  const char* nom;
  std::function<void(CProjection&)> definir;
};

// Declared inline const so that several test files can include this header and still share one
// array with no duplicate definition.
inline const Cas kCas[] = {
    {"geographique", [](CProjection& p) { p.DefinirMeridienCentralDms(10, 0, 0.0, 0); }},
    {"utm",
     [](CProjection& p) {
       // Unlike the Lambert and Gauss rows, no ellipsoid or scale factor is set here; only type,
       // meridian and false origin change.
       p.DefinirType(CProjection::TypeUtm);
       p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
       p.DefinirFausseOrigine(500000, 0);
     }},
    {"lambert tangent",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeLambertTangente);
       p.DefinirEllipsoideParCode(7011);
       // The arguments read as degrees, minutes, seconds and a final flag: 2 20 14.025 is 2 +
       // 20/60 + 14.025/3600 ≈ 2.33723 degrees, the only meridian in the table with minutes and
       // seconds.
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
       // All three latitudes carry the final flag 1, unlike the tangent Lambert row above; the
       // parallels 44 and 49 enclose the origin at 46 30.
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
       // Only the type and a latitude of 90 with flag 1 are set, so the meridian keeps its prior
       // value and the polar case is reached through the latitude alone.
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
       // Here the meridian carries flag 1 while the origin and both parallels carry 0, and no
       // false origin is set.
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
       // The only negative false origin value in the table.
       p.DefinirFausseOrigine(100, -200);
     }},
    {"albers sur la sphere",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeAlbers);
       // Compared with the first Albers row, this one changes the ellipsoid code, leaves the
       // meridian unset and flags all three latitudes with 1.
       p.DefinirEllipsoideParCode(7048);
       p.DefinirLatitudeOrigineDms(10, 0, 0.0, 1);
       p.DefinirParallele1Dms(20, 0, 0.0, 1);
       p.DefinirParallele2Dms(40, 0, 0.0, 1);
     }},
    {"bonne polaire",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeBonne);
       // Latitude 90 with flag 0, whereas the polar orthographic and stereographic rows use flag
       // 1.
       p.DefinirLatitudeOrigineDms(90, 0, 0.0, 0);
     }},
    {"gauss sud",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeGauss);
       p.DefinirMeridienCentralDms(150, 0, 0.0, 0);
       p.DefinirLatitudeOrigineDms(30, 0, 0.0, 1);
       p.DefinirFacteurEchelle(0.9999);
       p.DefinirFausseOrigine(200000, 100000);
     }},
    {"stereographique polaire sud",
     [](CProjection& p) {
       p.DefinirType(CProjection::TypeStereographique);
       p.DefinirLatitudeOrigineDms(90, 0, 0.0, 1);
     }},
};

}  // namespace tests_geodesie
