// A Shapefile in ED50 / UTM 31N imported into a WGS 84 database: the UTM
// inverse against cs2cs, the Molodensky shift against PROJ's molodensky
// operation with the same ellipsoid and shifts, and the Helmert shift with
// seven parameters against cs2cs +towgs84.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "database/SessionBase.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "geodesy/TextePrj.h"
#include "tests/common/Test.h"
#include "tests/import/ShapefileEssai.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both LirePrj calls below read this text: the projection from its TRANSVERSE_MERCATOR parameters
// and the datum from GEOGCS. The cs2cs commands restate the same zone and ellipsoid as +zone=31
// +ellps=intl, so both sides start from one definition.
const char* kPrjEd50 =
    "PROJCS[\"ED50_UTM_zone_31N\",GEOGCS[\"GCS_European_1950\",DATUM[\"D_European_1950\",SPHEROID["
    "\"International_1924\",6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
    "PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
    "UNIT[\"Meter\",1.0]]";

// Eastings and northings in metres. 500000 sits on the 3°E central meridian, and the others fall
// on both sides of it, from 300000 to 700000.
const std::vector<std::pair<double, double>> kPoints = {
    {500000, 4649776.22}, {300000, 4500000}, {700000, 5500000}, {431234.5, 4912345.6}, {612000, 5123000}};

// Longitude and latitude pairs (degrees) from a PROJ command fed the points.
std::vector<std::pair<double, double>> SelonProj(const std::string& commande,
                                                 const std::vector<std::pair<double, double>>& entree) {
  std::string texte;
  for (auto [x, y] : entree) {
    char l[100];
    // One point per line as "x y 0", with a zero height, in the order cs2cs and cct read from
    // standard input.
    std::snprintf(l, sizeof l, "%.10f %.10f 0\n", x, y);
    texte += l;
  }
  // Counts the calls so that each of the three calls writes its input to a file of its own.
  static int n = 0;
  const std::string fichier = test::DossierTemporaireDuProcessus() + "/entree" + std::to_string(++n) + ".txt";
  test::EcrireOctets(fichier, texte);
  std::istringstream sortie(test::Executer(commande + " < '" + fichier + "'"));
  std::vector<std::pair<double, double>> r;
  double a, b;
  std::string reste;
  // Only the first two numbers of each output line are kept, and getline drops the rest. A line
  // that does not start with two numbers ends the list, and the size assertions then catch it.
  while (sortie >> a >> b) {
    r.emplace_back(a, b);
    std::getline(sortie, reste);
  }
  return r;
}

// The document's points in degrees.
std::vector<std::pair<double, double>> Points() {
  std::vector<std::pair<double, double>> r;
  for (int i = 0; i < DocumentCourant.NombreObjets; ++i) {
    double x, y;
    DocumentCourant.LireCoordonnees(i, x, y);
    // Document coordinates are arc-minutes with y counted down from 5400 (90°·60). So y = 2700
    // gives a latitude of (5400 − 2700)/60 = 45°.
    r.emplace_back(x / 60.0, (5400.0 - y) / 60.0);
  }
  return r;
}

// Approximate ground distance, at 111320 m per degree with longitude scaled by the cosine of a's
// latitude. A latitude gap of 1e-7° gives about 0.011 m, just over the 1 cm limit used below.
double EcartMetres(std::pair<double, double> a, std::pair<double, double> b) {
  const double m = 111320.0;
  const double dx = (a.first - b.first) * m * std::cos(a.second * M_PI / 180), dy = (a.second - b.second) * m;
  return std::hypot(dx, dy);
}

}  // namespace

TEST(ImportShapefileInterop, DatumEd50VersWgs84) {
  if (!test::OutilPresent("cs2cs") || !test::OutilPresent("cct")) GTEST_SKIP() << "proj-bin missing";
  Environnement.DefinirLangue(2);
  // WGS 84 is the target of the datum shifts that the second and third imports apply.
  BaseOuverte.DatumBase.InitialiserWgs84();
  const std::string base = test::Temporaire() + "/ed50";
  std::vector<std::string> enregistrements;
  for (auto [x, y] : kPoints) enregistrements.push_back(essai::Point(1, x, y));
  std::string shp, shx;
  essai::Fichiers(1, enregistrements, shp, shx);
  test::EcrireOctets(base + ".shp", shp);
  test::EcrireOctets(base + ".shx", shx);
  test::EcrireOctets(base + ".prj", kPrjEd50);
  CProjection utm;
  ASSERT_TRUE(LirePrj(utm, (base + ".prj").c_str()));
  CDatum ed50;
  ASSERT_TRUE(ed50.LirePrj((base + ".prj").c_str()));
  // The Molodensky command below takes Dx, Dy and Dz from this datum, so they must be set once the
  // .prj is read.
  ASSERT_TRUE(ed50.DecalagesDonnes);
  const CEllipsoide& e = ed50.Ellipsoide;
  CHelmert helmert;
  // Coordinate-frame rotations (arc-seconds) and scale (ppm).
  const double h[7] = {-89.5, -93.8, -123.1, 0.0, 0.0, -0.156, 1.2};
  // Arguments in the order of h: three translations, three rotations, then scale.
  helmert.DefinirParametres(h[0], h[1], h[2], h[3], h[4], h[5], h[6]);

  // The UTM inverse alone.
  ASSERT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), -2, "", 0, utm, 0, ed50, 0, helmert, 0, 0, ""), 1);
  // The first import passes 0 in both shift arguments, so these positions come from the UTM
  // inverse alone. They are the input to both shift checks below.
  const auto geo = Points();
  // Both sides use the International ellipsoid with no datum change, so any gap comes from the
  // inverse projection alone.
  const auto cs2cs = SelonProj("cs2cs -f %.12f +proj=utm +zone=31 +ellps=intl +to +proj=longlat +ellps=intl", kPoints);
  ASSERT_EQ(geo.size(), kPoints.size());
  ASSERT_EQ(cs2cs.size(), kPoints.size());
  for (std::size_t i = 0; i < geo.size(); ++i) EXPECT_LT(EcartMetres(geo[i], cs2cs[i]), 0.01) << i;

  // Molodensky with the same ellipsoid and shifts.
  ASSERT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), -2, "", 0, utm, 1, ed50, 0, helmert, 0, 0, ""), 1);
  const auto molodensky = Points();
  char commande[400];
  // +rf is rebuilt from E2. With f = 1 − sqrt(1 − e²), rf = 1/f, and for e² = 2f − f² with f =
  // 1/297 this returns 297.
  std::snprintf(commande, sizeof commande,
                "cct -d 12 +proj=molodensky +a=%.4f +rf=%.9f +da=%.6f +df=%.15g +dx=%g +dy=%g +dz=%g", e.DemiGrandAxe,
                1.0 / (1.0 - std::sqrt(1.0 - e.E2)), e.DeltaA, e.DeltaF, ed50.Dx, ed50.Dy, ed50.Dz);
  // cct gets the positions from the first import, so only the shift is compared and not the
  // projection again.
  const auto cct = SelonProj(commande, geo);
  ASSERT_EQ(cct.size(), kPoints.size());
  for (std::size_t i = 0; i < geo.size(); ++i) EXPECT_LT(EcartMetres(molodensky[i], cct[i]), 0.01) << i;

  // Helmert: PROJ's rotations are position-vector, the opposite signs.
  ASSERT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), -2, "", 0, utm, 1, ed50, 1, helmert, 0, 0, ""), 1);
  const auto sept = Points();
  // "%%" leaves a literal "%.12f" for cs2cs. Only the three rotations are negated; the
  // translations and the scale go through unchanged.
  std::snprintf(commande, sizeof commande,
                "cs2cs -f %%.12f +proj=longlat +ellps=intl +towgs84=%g,%g,%g,%g,%g,%g,%g +to +proj=longlat "
                "+datum=WGS84",
                h[0], h[1], h[2], -h[3], -h[4], -h[5], h[6]);
  // The shift alone, from the positions the UTM inverse gave.
  const auto towgs84 = SelonProj(commande, geo);
  ASSERT_EQ(towgs84.size(), kPoints.size());
  // The Helmert shift must agree within 1 mm, ten times tighter than the two checks above.
  for (std::size_t i = 0; i < geo.size(); ++i) EXPECT_LT(EcartMetres(sept[i], towgs84[i]), 0.001) << i;
  // The document and the language are put back so that later tests start from an empty document.
  DocumentCourant.Reinitialiser();
  Environnement.DefinirLangue(0);
}
