// Reading ".prj" texts into projection records: the texts GDAL writes for
// everyday systems give the positions PROJ gives, or are refused; a refusal
// leaves the record as it was.
#include "geodesy/Projection.h"
#include "geodesy/TextePrj.h"
#include "geodesy/VecteurProjection.h"

#include "tests/common/Test.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<double> Vecteur(CProjection& p) {
  CVecteurProjection v;
  p.ExporterVecteur(v);
  std::vector<double> valeurs;
  for (int i = 0; i < CVecteurProjection::Taille; ++i) valeurs.push_back(v[i]);
  return valeurs;
}

// A record that differs from the defaults in every value the vector holds.
void Lambert93(CProjection& p) {
  p.DefinirType(CProjection::TypeLambertSecante);
  p.DefinirEllipsoideParCode(7019);
  p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
  p.DefinirLatitudeOrigineDms(46, 30, 0.0, 0);
  p.DefinirParallele1Dms(44, 0, 0.0, 0);
  p.DefinirParallele2Dms(49, 0, 0.0, 0);
  p.DefinirFausseOrigine(700000, 6600000);
  p.Finaliser();
}

const char* const kGeogGrs80 =
    "GEOGCS[\"GCS_x\",DATUM[\"D_x\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],"
    "UNIT[\"Degree\",0.0174532925199433]]";

std::string Projcs(const std::string& projection, const std::string& parametres,
                   const std::string& unite = "UNIT[\"Meter\",1.0]") {
  return std::string("PROJCS[\"x\",") + kGeogGrs80 + ",PROJECTION[\"" + projection + "\"]," + parametres + "," +
         unite + "]";
}

// Texts the program cannot represent, or that lack what their type needs.
TEST(LecturePrj, RefusalsLeaveTheRecordUnchanged) {
  const std::string tm = "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
                         "PARAMETER[\"Central_Meridian\",9.0],PARAMETER[\"Latitude_Of_Origin\",0.0]";
  const std::string lcc1 = "PARAMETER[\"False_Easting\",1.0],PARAMETER[\"Central_Meridian\",9.0],"
                           "PARAMETER[\"Standard_Parallel_1\",45.0],PARAMETER[\"Latitude_Of_Origin\",45.0]";
  const struct {
    const char* pourquoi;
    std::string texte;
  } cas[] = {
      {"transverse Mercator without scale factor", Projcs("Transverse_Mercator", tm)},
      {"scale factor that is no number",
       Projcs("Transverse_Mercator", tm + ",PARAMETER[\"Scale_Factor\",nan]")},
      {"one-parallel Lambert without scale factor", Projcs("Lambert_Conformal_Conic", lcc1)},
      {"one-parallel Lambert whose origin is off its parallel",
       Projcs("Lambert_Conformal_Conic",
              "PARAMETER[\"False_Easting\",1.0],PARAMETER[\"Central_Meridian\",9.0],PARAMETER[\"Scale_Factor\",1.0],"
              "PARAMETER[\"Standard_Parallel_1\",45.0],PARAMETER[\"Latitude_Of_Origin\",40.0]")},
      {"two-parallel Lambert with a scale factor",
       Projcs("Lambert_Conformal_Conic", lcc1 + ",PARAMETER[\"Standard_Parallel_2\",47.0],"
                                                "PARAMETER[\"Scale_Factor\",0.9999]")},
      {"Mercator with a false easting",
       Projcs("Mercator", "PARAMETER[\"False_Easting\",100.0],PARAMETER[\"Central_Meridian\",0.0]")},
      {"Mercator true to scale off the equator",
       Projcs("Mercator", "PARAMETER[\"Central_Meridian\",0.0],PARAMETER[\"Standard_Parallel_1\",41.0]")},
      {"unknown projection name", Projcs("Van_der_Grinten_I", "PARAMETER[\"Central_Meridian\",0.0]")},
      {"Cassini", Projcs("Cassini", tm + ",PARAMETER[\"Scale_Factor\",1.0]")},
      {"Polyconic", Projcs("Polyconic", tm)},
      {"azimuthal on an ellipsoid",
       Projcs("Lambert_Azimuthal_Equal_Area", "PARAMETER[\"False_Easting\",0.0],PARAMETER[\"Central_Meridian\",10.0],"
                                              "PARAMETER[\"Latitude_Of_Origin\",52.0]")},
      {"feet", Projcs("Transverse_Mercator", tm + ",PARAMETER[\"Scale_Factor\",1.0]",
                      "UNIT[\"Foot_US\",0.3048006096012192]")},
      {"geographic in grads from Paris",
       "GEOGCS[\"GCS_NTF_Paris\",DATUM[\"D_NTF\",SPHEROID[\"Clarke_1880_IGN\",6378249.2,293.466021293627]],"
       "PRIMEM[\"Paris\",2.33722917],UNIT[\"Grad\",0.0157079632679489]]"},
      {"spheroid far from every catalogue axis",
       "GEOGCS[\"g\",DATUM[\"D\",SPHEROID[\"S\",6378100.0,298.0]],PRIMEM[\"Greenwich\",0.0],"
       "UNIT[\"Degree\",0.0174532925199433]]"},
  };
  const std::string dossier = test::Temporaire();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.pourquoi);
    const std::string chemin = dossier + "/refus.prj";
    test::EcrireOctets(chemin, c.texte);
    CProjection p;
    Lambert93(p);
    const std::vector<double> avant = Vecteur(p);
    char nom[128];
    p.CopierNom(nom);
    EXPECT_FALSE(LirePrj(p, chemin.c_str()));
    EXPECT_EQ(Vecteur(p), avant);
    char apres[128];
    p.CopierNom(apres);
    EXPECT_STREQ(apres, nom);
  }
}

// Nothing of a previous record survives a read: a one-parallel Lambert read
// over a two-parallel one is the tangent cone with its scale factor.
TEST(LecturePrj, OneParallelLambertIsTheTangentConeWithItsScale) {
  const std::string chemin = test::Temporaire() + "/lcc1.prj";
  test::EcrireOctets(chemin, Projcs("Lambert_Conformal_Conic",
                                    "PARAMETER[\"False_Easting\",250000.0],PARAMETER[\"False_Northing\",150000.0],"
                                    "PARAMETER[\"Central_Meridian\",-77.0],PARAMETER[\"Standard_Parallel_1\",18.0],"
                                    "PARAMETER[\"Scale_Factor\",0.9999],PARAMETER[\"Latitude_Of_Origin\",18.0]"));
  CProjection p;
  Lambert93(p);
  ASSERT_TRUE(LirePrj(p, chemin.c_str()));
  EXPECT_EQ(p.Type, CProjection::TypeLambertTangente);
  EXPECT_EQ(p.FacteurEchelle, 0.9999);
  EXPECT_EQ(p.ColatitudeOrigine, 5400.0 - 18.0 * 60.0);
  EXPECT_EQ(p.MeridienCentral, -77.0 * 60.0);
  CProjection neuf;
  ASSERT_TRUE(LirePrj(neuf, chemin.c_str()));
  EXPECT_EQ(Vecteur(p), Vecteur(neuf));
}

// GDAL's lower-case and alternative parameter names.
TEST(LecturePrj, GdalParameterNamesAreSynonyms) {
  const std::string chemin = test::Temporaire() + "/ortho.prj";
  test::EcrireOctets(chemin,
                     "PROJCS[\"o\",GEOGCS[\"g\",DATUM[\"D\",SPHEROID[\"S\",6371007.0,0.0]],PRIMEM[\"Greenwich\",0.0],"
                     "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Orthographic\"],"
                     "PARAMETER[\"false_easting\",10.0],PARAMETER[\"false_northing\",20.0],"
                     "PARAMETER[\"longitude_of_center\",-40.5],PARAMETER[\"Latitude_Of_Center\",33.25],"
                     "UNIT[\"Meter\",1.0]]");
  CProjection p;
  ASSERT_TRUE(LirePrj(p, chemin.c_str()));
  EXPECT_EQ(p.Type, CProjection::TypeOrthographique);
  EXPECT_EQ(p.MeridienCentral, -40.5 * 60.0);
  EXPECT_EQ(p.ColatitudeOrigine, 5400.0 - 33.25 * 60.0);
  EXPECT_EQ(p.FausseAbscisse, 10.0);
  EXPECT_EQ(p.FausseOrdonnee, 20.0);
}

// --- Interoperability: GDAL writes the text, PROJ projects the positions ---

struct Systeme {
  const char* source;  // a code for gdalsrsinfo and projinfo, or a PROJ string
  int type;            // the type read, 0 when the text must be refused
  // Where positions are drawn for a PROJ string (codes use their area of use).
  double ouest, sud, est, nord;
};

// A spread of systems in each family GDAL writes, read by type or refused.
const Systeme kSystemes[] = {
    // Universal and national transverse Mercator, Gauss-Kruger.
    {"EPSG:32633", CProjection::TypeUtm},
    {"EPSG:22234", CProjection::TypeUtm},
    {"EPSG:27700", CProjection::TypeGauss},
    {"EPSG:29903", CProjection::TypeGauss},
    {"EPSG:2443", CProjection::TypeGauss},
    {"EPSG:3414", CProjection::TypeGauss},
    {"EPSG:31467", CProjection::TypeGauss},
    // Lambert with two parallels, north and south, and with one (the French
    // zones in grads from Paris, Madrid's meridian in degrees).
    {"EPSG:2154", CProjection::TypeLambertSecante},
    {"EPSG:3034", CProjection::TypeLambertSecante},
    {"EPSG:3112", CProjection::TypeLambertSecante},
    {"EPSG:3110", CProjection::TypeLambertSecante},
    {"EPSG:27572", CProjection::TypeLambertTangente},
    {"EPSG:27561", CProjection::TypeLambertTangente},
    {"EPSG:24200", CProjection::TypeLambertTangente},
    {"EPSG:2062", CProjection::TypeLambertTangente},
    // Albers, north and south.
    {"EPSG:5070", CProjection::TypeAlbers},
    {"EPSG:3577", CProjection::TypeAlbers},
    // Mercator, web Mercator, equidistant cylindrical, Miller, Bonne.
    {"EPSG:3395", CProjection::TypeMercator},
    {"EPSG:3832", CProjection::TypeMercator},
    {"EPSG:3994", 0},  // true to scale at 41 S
    {"EPSG:3857", CProjection::TypeWebMercator},
    {"EPSG:4087", CProjection::TypeGeographique},
    {"EPSG:32662", CProjection::TypeGeographique},
    {"ESRI:54003", 0},  // Miller on the authalic sphere of the ellipsoid
    {"+proj=mill +lon_0=20 +R=6370997 +units=m", CProjection::TypeMiller, -150, -80, 190, 80},
    {"ESRI:54024", CProjection::TypeBonne},
    // Azimuthal: the program's are spherical with a scale of 1 at the origin.
    {"+proj=stere +lat_0=90 +lat_ts=90 +lon_0=-45 +x_0=10 +y_0=20 +R=6371007 +units=m", CProjection::TypeStereographique,
     -180, 40, 180, 89},
    {"+proj=stere +lat_0=-90 +k=1 +lon_0=30 +R=6371007 +units=m", CProjection::TypeStereographique, -180, -89, 180, -40},
    {"+proj=stere +lat_0=40 +lon_0=10 +k=1 +x_0=1000 +y_0=2000 +R=6371007 +units=m", CProjection::TypeStereographique,
     -20, 10, 40, 70},
    {"+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +R=6371007 +units=m",
     CProjection::TypeLambertAzimutale, -30, 25, 50, 80},
    {"+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=0 +R=6371007 +units=m", 0},  // true to scale off the pole
    {"EPSG:3031", 0},                                                        // polar, on an ellipsoid
    {"EPSG:5041", 0},                                                        // UPS
    {"EPSG:28992", 0},                                                       // oblique, on an ellipsoid
    {"EPSG:3035", 0},                                                        // equal-area, on an ellipsoid
    {"ESRI:102035", 0},                                                      // orthographic, on an ellipsoid
    // Families without transforms, and a unit the program does not carry.
    {"EPSG:30200", 0},  // Cassini
    {"EPSG:29101", 0},  // Polyconic
    {"EPSG:2056", 0},   // oblique Mercator
    {"EPSG:2263", 0},   // US survey feet
    {"EPSG:4807", 0},   // geographic in grads from Paris
};

std::string SansFin(std::string t) {
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
  return t;
}

// The line of the command's output that starts with one of the prefixes.
std::string LigneCommencantPar(const std::string& sortie, std::initializer_list<const char*> prefixes) {
  std::istringstream lignes(sortie);
  std::string ligne;
  while (std::getline(lignes, ligne))
    for (const char* p : prefixes)
      if (ligne.rfind(p, 0) == 0) return SansFin(ligne);
  return "";
}

TEST(WktInterop, CommonSystemsProjectLikeProjOrAreRefused) {
  if (!test::OutilPresent("gdalsrsinfo") || !test::OutilPresent("projinfo") || !test::OutilPresent("proj"))
    GTEST_SKIP() << "GDAL or PROJ tools absent";
  const std::string dossier = test::Temporaire();
  for (const Systeme& s : kSystemes) {
    SCOPED_TRACE(s.source);
    const std::string texte = LigneCommencantPar(
        test::Executer("gdalsrsinfo -o wkt_esri --single-line '" + std::string(s.source) + "' 2>/dev/null"),
        {"PROJCS[", "GEOGCS["});
    ASSERT_FALSE(texte.empty());
    const std::string chemin = dossier + "/systeme.prj";
    test::EcrireOctets(chemin, texte + "\r\n");
    CProjection p;
    Lambert93(p);
    const std::vector<double> avant = Vecteur(p);
    const bool lu = LirePrj(p, chemin.c_str());
    if (s.type == 0) {
      EXPECT_FALSE(lu) << texte;
      EXPECT_EQ(Vecteur(p), avant);
      continue;
    }
    ASSERT_TRUE(lu) << texte;
    EXPECT_EQ(p.Type, s.type) << texte;

    // PROJ's definition and, for a code, its area of use.
    std::string definition = s.source;
    double ouest = s.ouest, sud = s.sud, est = s.est, nord = s.nord;
    if (definition[0] != '+') {
      const std::string info =
          test::Executer("projinfo -o PROJ,WKT2_2019 --single-line '" + definition + "' 2>/dev/null");
      definition = LigneCommencantPar(info, {"+proj="});
      const std::size_t type = definition.find(" +type=crs");
      if (type != std::string::npos) definition.erase(type);
      const std::size_t boite = info.find("BBOX[");
      ASSERT_NE(boite, std::string::npos);
      ASSERT_EQ(std::sscanf(info.c_str() + boite, "BBOX[%lf,%lf,%lf,%lf]", &sud, &ouest, &nord, &est), 4);
      if (est < ouest) est += 360.0;
    }
    ASSERT_FALSE(definition.empty());

    // Twenty positions spread over the area.
    std::vector<std::pair<double, double>> positions;
    std::string entree;
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 4; ++j) {
        char ligne[64];
        std::snprintf(ligne, sizeof ligne, "%.10f %.10f\n", ouest + (est - ouest) * (i + 0.5) / 5,
                      sud + (nord - sud) * (j + 0.5) / 4);
        double lon, lat;
        std::sscanf(ligne, "%lf %lf", &lon, &lat);
        positions.emplace_back(lon, lat);
        entree += ligne;
      }
    }
    const std::string fichier = dossier + "/positions.txt";
    test::EcrireOctets(fichier, entree);
    int code = -1;
    const std::string sortie = test::Executer("proj -f %.6f " + definition + " < '" + fichier + "'", &code);
    ASSERT_EQ(code, 0) << definition;
    std::istringstream lignes(sortie);
    for (const auto& [lon, lat] : positions) {
      std::string ligne;
      ASSERT_TRUE(std::getline(lignes, ligne));
      double px, py;
      ASSERT_EQ(std::sscanf(ligne.c_str(), "%lf %lf", &px, &py), 2) << ligne;
      double x, y;
      p.ConvertirGeoVersProjection(lon * 60.0, 5400.0 - lat * 60.0, x, y);
      EXPECT_NEAR(x, px, 0.01) << lon << " " << lat << " " << definition;
      EXPECT_NEAR(y, py, 0.01) << lon << " " << lat << " " << definition;
      double cx = px, cy = py;
      if (p.LimiterCoordonnees(cx, cy)) continue;
      double longitude, colatitude;
      p.ConvertirProjectionVersGeo(px, py, longitude, colatitude);
      const double colat = 5400.0 - lat * 60.0;
      const double dl = std::remainder(longitude - lon * 60.0, 21600.0) * std::sin(colat * M_PI / 10800.0);
      // The transverse types invert by series: a few centimetres at the
      // edges of national grids that reach 7 degrees from their meridian;
      // Bonne's meridian arc is a shorter series than PROJ's.
      // (PROJ names the Paris meridian to more decimals than the text holds.)
      const double tolerance = s.type == CProjection::TypeUtm || s.type == CProjection::TypeGauss ? 5e-5
                               : s.type == CProjection::TypeBonne                                   ? 1e-5
                                                                                                    : 1e-6;
      EXPECT_LT(std::hypot(dl, colatitude - colat), tolerance) << lon << " " << lat;
    }
  }
}

}  // namespace
