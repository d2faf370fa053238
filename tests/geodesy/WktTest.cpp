// ESRI projection text: reading .prj files into projection, datum and
// ellipsoid records, and writing them.
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/TextePrj.h"
#include "platform/Fichier.h"

#include "tests/common/Test.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

// GEOGCS clause the writer is expected to emit for the default datum, authority clause included;
// UtmOnWgs84 splices it between the PROJCS name and the PROJECTION clause.
const char* const kGeogWgs84 =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433],AUTHORITY[\"EPSG\",4326]]";

// Writes the text to dossier/nom and returns the path, so a test can hand a freshly made file
// straight to a reader in one expression.
std::string Fichier(const std::string& dossier, const std::string& nom, const std::string& texte) {
  std::string chemin = dossier + "/" + nom;
  test::EcrireOctets(chemin, texte);
  return chemin;
}

// Every call writes the same sortie.prj in text mode, so each call replaces the previous output.
// The file is closed before it is read back so that buffered output reaches the disk. The writer's
// result leaves through the optional pointer because the return value is the text.
std::string Ecrire(const CDatum& datum, CProjection& projection, bool* resultat = nullptr) {
  std::string chemin = test::Temporaire() + "/sortie.prj";
  std::FILE* f = test::OuvrirEcriture(chemin.c_str(), "wt");
  bool r = EcrirePrj(f, datum, projection);
  std::fclose(f);
  if (resultat) *resultat = r;
  return test::LireOctets(chemin);
}

// Angles are in arc-minutes: Utm(3.0) sets the meridian to 180, and the colatitude of origin 5400
// is 90 degrees, a latitude of origin of 0. Finaliser comes after every setter.
CProjection Utm(double meridienDegres) {
  CProjection p;
  p.DefinirType(CProjection::TypeUtm);
  p.DefinirMeridienCentral(meridienDegres * 60.0);
  p.DefinirFacteurEchelle(0.9996);
  p.DefinirColatitudeOrigine(5400.0);
  p.DefinirFausseOrigine(500000.0, 0.0);
  p.Finaliser();
  return p;
}

// A bare GEOGCS with a CRLF ending reads as decimal degrees. The ellipsoid code is found from the
// spheroid, and the datum from its catalogue name.
TEST(WktLecture, BareGeogcsGivesDecimalDegreesWithItsSpheroid) {
  std::string dossier = test::Temporaire();
  std::string chemin = Fichier(dossier, "geo.prj",
                               "GEOGCS[\"GCS_European_1950\",DATUM[\"D_European_1950\",SPHEROID[\"International_1924\","
                               "6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]\r\n");
  CProjection p;
  ASSERT_TRUE(LirePrj(p, chemin.c_str()));
  EXPECT_EQ(p.Type, CProjection::TypeDegresDecimaux);
  EXPECT_EQ(p.Ellipsoide.Code, 7022);
  CDatum d;
  EXPECT_TRUE(d.LirePrj(chemin.c_str()));
  EXPECT_EQ(d.Nom, "EUROPEAN 1950 (Mean Value)");
}

// A Transverse Mercator text without Scale_Factor is refused as a whole. The record keeps its
// constructed values: geographic type, meridian 0, colatitude 5400.
TEST(WktLecture, TransverseMercatorWithoutScaleFactorIsRefused) {
  std::string dossier = test::Temporaire();
  std::string chemin = Fichier(dossier, "tm.prj",
                               "PROJCS[\"x\",GEOGCS[\"g\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                               "298.257223563]]],PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\","
                               "500000.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",-3.0],"
                               "PARAMETER[\"Latitude_Of_Origin\",46.5]]");
  CProjection p;
  EXPECT_FALSE(LirePrj(p, chemin.c_str()));
  // Nothing of the text reached the record.
  EXPECT_EQ(p.Type, CProjection::TypeGeographique);
  EXPECT_EQ(p.MeridienCentral, 0.0);
  EXPECT_EQ(p.ColatitudeOrigine, 5400.0);
}

// A keyword matches as written or in lower case; upper case is refused, and so is a missing file.
// The value -3.0 degrees becomes -180 arc-minutes.
TEST(WktLecture, KeywordsAsWrittenOrInLowerCaseOnly) {
  std::string dossier = test::Temporaire();
  std::string minuscules = Fichier(dossier, "min.prj", "PARAMETER[\"central_meridian\",-3.0],x");
  std::string capitales = Fichier(dossier, "cap.prj", "PARAMETER[\"CENTRAL_MERIDIAN\",-3.0],x");
  CProjection p;
  EXPECT_TRUE(LirePrjMeridienCentral(p, minuscules.c_str()));
  EXPECT_DOUBLE_EQ(p.MeridienCentral, -180.0);
  EXPECT_FALSE(LirePrjMeridienCentral(p, capitales.c_str()));
  EXPECT_FALSE(LirePrjMeridienCentral(p, (dossier + "/absent.prj").c_str()));
}

// A northing alone is refused and leaves the easting untouched. An easting alone is accepted and
// resets the northing, here from 2.0 to 0.
TEST(WktLecture, FalseOriginNeedsTheEasting) {
  std::string dossier = test::Temporaire();
  CProjection p;
  p.DefinirFausseOrigine(1.0, 2.0);
  EXPECT_FALSE(LirePrjFausseOrigine(p, Fichier(dossier, "a.prj", "PARAMETER[\"False_Northing\",7.0]").c_str()));
  EXPECT_EQ(p.FausseAbscisse, 1.0);
  EXPECT_TRUE(LirePrjFausseOrigine(p, Fichier(dossier, "b.prj", "PARAMETER[\"False_Easting\",600000.0]").c_str()));
  EXPECT_EQ(p.FausseAbscisse, 600000.0);
  EXPECT_EQ(p.FausseOrdonnee, 0.0);
}

// A parameter on the second line is not seen.
TEST(WktLecture, OnlyTheFirstLineIsRead) {
  std::string dossier = test::Temporaire();
  std::string chemin = Fichier(dossier, "l.prj", "GEOGCS[\"a\"]\nPARAMETER[\"Central_Meridian\",5.0]");
  CProjection p;
  EXPECT_FALSE(LirePrjMeridienCentral(p, chemin.c_str()));
}

// The parameters after the spheroid name are the semi-major axis and the inverse flattening; a
// GEOGCS without SPHEROID is refused.
TEST(WktLecture, Spheroids) {
  std::string dossier = test::Temporaire();
  CEllipsoide e;
  ASSERT_TRUE(LirePrjEllipsoide(
      e, Fichier(dossier, "grs.prj", "DATUM[\"D_x\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]]").c_str()));
  // E2 is derived from the inverse flattening as f(2 - f) with f = 1/rf. An inverse flattening of
  // 0 gives a sphere with E2 = 0.
  double f = 1.0 / 298.257222101;
  EXPECT_EQ(e.Code, 7019);
  EXPECT_EQ(e.DemiGrandAxe, 6378137.0);
  EXPECT_DOUBLE_EQ(e.E2, f * (2.0 - f));
  ASSERT_TRUE(
      LirePrjEllipsoide(e, Fichier(dossier, "sph.prj", "DATUM[\"D_x\",SPHEROID[\"S\",6371000.0,0.0]]").c_str()));
  EXPECT_EQ(e.E2, 0.0);
  EXPECT_FALSE(LirePrjEllipsoide(e, Fichier(dossier, "none.prj", "GEOGCS[\"x\"]").c_str()));
}

// A datum outside the catalogue makes LirePrj return false, yet the record still takes the DATUM
// name as written and the ellipsoid found from the spheroid.
TEST(WktLecture, UnknownDatumKeepsItsNameAndSpheroid) {
  std::string dossier = test::Temporaire();
  std::string chemin = Fichier(dossier, "d.prj",
                               "GEOGCS[\"GCS_RGF_1993\",DATUM[\"D_RGF_1993\",SPHEROID[\"GRS_1980\",6378137.0,"
                               "298.257222101]],PRIMEM[\"Greenwich\",0.0]]");
  CDatum d;
  EXPECT_FALSE(d.LirePrj(chemin.c_str()));
  EXPECT_EQ(d.Nom, "D_RGF_1993");
  EXPECT_EQ(d.Ellipsoide.Code, 7019);
}

// The PROJCS name is "Unknown". Distances and angles are written with two decimals and the scale
// factor with six. The latitude of origin 0.00 comes from the colatitude 5400.
TEST(WktEcriture, UtmOnWgs84) {
  CDatum wgs84;
  CProjection p = Utm(3.0);
  bool resultat = false;
  std::string texte = Ecrire(wgs84, p, &resultat);
  EXPECT_TRUE(resultat);
  EXPECT_EQ(texte, std::string("PROJCS[\"Unknown\",") + kGeogWgs84 +
                       ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.00],"
                       "PARAMETER[\"False_Northing\",0.00],PARAMETER[\"Central_Meridian\",3.00],"
                       "PARAMETER[\"Scale_Factor\",0.999600],PARAMETER[\"Latitude_Of_Origin\",0.00],"
                       "UNIT[\"Meter\",1.0]]");
}

// A projection type with no text form writes nothing and returns false.
TEST(WktEcriture, TypesWithoutTextWriteNothing) {
  CDatum wgs84;
  CProjection p;
  p.DefinirType(CProjection::TypeLambertSecante);
  p.Finaliser();
  bool resultat = true;
  EXPECT_EQ(Ecrire(wgs84, p, &resultat), "");
  EXPECT_FALSE(resultat);
}

// A datum with catalogue text writes a GEOGCS without an authority clause. The Paris datum is
// still written with a Greenwich prime meridian.
TEST(WktEcriture, GenericGeogcsFromTheDatumText) {
  CDatum ntf;
  ASSERT_TRUE(ntf.DefinirParNom("Nouvelle Triangulation Francaise (Paris)"));
  CProjection p;
  p.DefinirType(CProjection::TypeDegresDecimaux);
  p.Finaliser();
  EXPECT_EQ(Ecrire(ntf, p),
            "GEOGCS[\"GCS_NTF\",DATUM[\"D_NTF\",SPHEROID[\"Clarke_1880_IGN\",6378249.2,293.46602]],"
            "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
  CDatum adindan;
  ASSERT_TRUE(adindan.DefinirParNom("ADINDAN (Senegal)"));
  // Only the first 29 characters are compared: the GCS name and the start of the DATUM clause.
  EXPECT_EQ(Ecrire(adindan, p).substr(0, 29), "GEOGCS[\"GCS_Adindan\",DATUM[\"D");
}

// A datum the catalogue has no DATUM text for still writes a complete DATUM
// clause, built from its own name and ellipsoid.
TEST(WktEcriture, DatumWithoutTextWritesItsOwnClause) {
  // Spaces in the catalogue name become underscores and the parentheses are dropped, giving GCS_
  // and D_ names.
  CDatum alaska;
  ASSERT_TRUE(alaska.DefinirParNom("NORTH AMERICAN 1927 (Alaska)"));
  CProjection p;
  p.DefinirType(CProjection::TypeDegresDecimaux);
  p.Finaliser();
  std::string texte = Ecrire(alaska, p);
  EXPECT_EQ(texte,
            "GEOGCS[\"GCS_NORTH_AMERICAN_1927_Alaska\",DATUM[\"D_NORTH_AMERICAN_1927_Alaska\","
            "SPHEROID[\"Clarke_1866\",6378206.4,294.978698213898]],PRIMEM[\"Greenwich\",0.0],"
            "UNIT[\"Degree\",0.0174532925199433]]");
  // No empty field may appear in the clause that is built.
  EXPECT_EQ(texte.find(",,"), std::string::npos);
}

// The meridian of Paris must survive a write and a read.
TEST(WktEcriture, MeridianKeepsItsDecimals) {
  // The Paris meridian is 2°20'14.025". Reading it back within 1e-9 arc-minutes, with its degrees,
  // minutes and seconds recovered, needs more digits than the two decimals written for a
  // whole-degree meridian.
  CDatum wgs84;
  CProjection p;
  p.DefinirType(CProjection::TypeUtm);
  p.DefinirMeridienCentralDms(2, 20, 14.025, 0);
  p.DefinirLatitudeOrigineDms(46, 48, 0.0, 0);
  p.DefinirFacteurEchelle(0.9996);
  p.DefinirFausseOrigine(600000.0, 200000.0);
  p.Finaliser();
  std::string texte = Ecrire(wgs84, p);
  std::string chemin = test::Temporaire() + "/relu.prj";
  test::EcrireOctets(chemin, texte);
  CProjection relue;
  ASSERT_TRUE(LirePrj(relue, chemin.c_str()));
  EXPECT_NEAR(relue.MeridienCentral, p.MeridienCentral, 1e-9);
  EXPECT_NEAR(relue.ColatitudeOrigine, p.ColatitudeOrigine, 1e-9);
  EXPECT_EQ(relue.DegresMeridien, 2);
  EXPECT_EQ(relue.MinutesMeridien, 20);
  EXPECT_NEAR(relue.SecondesMeridien, 14.025, 1e-6);
}

// Web Mercator is written under its own PROJCS name and ESRI authority, whatever datum is passed.
TEST(WktEcriture, WebMercatorWhateverTheDatum) {
  CDatum ed50;
  ASSERT_TRUE(ed50.DefinirParNom("EUROPEAN 1950 (Mean Value)"));
  CProjection p;
  p.DefinirWebMercator();
  std::string texte = Ecrire(ed50, p);
  // The expected prefix is exactly 39 characters long.
  EXPECT_EQ(texte.substr(0, 39), "PROJCS[\"WGS_1984_Web_Mercator\",GEOGCS[\"");
  EXPECT_NE(texte.find("AUTHORITY[\"ESRI\",102113]]"), std::string::npos);
}

// --- Interoperability with GDAL ---

std::map<std::string, std::string> Proj4(const std::string& chemin) {
  // Turns gdalsrsinfo's proj4 line into a map: "+k=0.9996" gives valeurs["k"] = "0.9996", and
  // "+no_defs" gives an empty value. Words without a leading '+' are skipped, and GDAL's error
  // output is discarded.
  std::map<std::string, std::string> valeurs;
  std::istringstream s(test::Executer("gdalsrsinfo -o proj4 --single-line '" + chemin + "' 2>/dev/null"));
  std::string mot;
  while (s >> mot) {
    std::size_t egal = mot.find('=');
    // The key starts after the '+', so its length is egal - 1.
    if (mot[0] == '+') valeurs[mot.substr(1, egal == std::string::npos ? std::string::npos : egal - 1)] =
        egal == std::string::npos ? "" : mot.substr(egal + 1);
  }
  return valeurs;
}

// Asks GDAL for the ESRI form of the file and returns the quoted name that follows "DATUM[".
std::string NomDatumEsri(const std::string& chemin) {
  std::string texte = test::Executer("gdalsrsinfo -o wkt_esri --single-line '" + chemin + "' 2>/dev/null");
  return prj::TexteEntreGuillemets(texte, "DATUM[");
}

// A missing key gives NaN, so a comparison with EXPECT_NEAR fails instead of passing on 0.
double Nombre(const std::map<std::string, std::string>& v, const char* cle) {
  auto it = v.find(cle);
  return it == v.end() ? NAN : std::atof(it->second.c_str());
}

// Every text the writer produces reads in GDAL with the same parameters,
// spheroid and datum.
TEST(WktInterop, GdalReadsWhatIsWritten) {
  // Both GDAL tests are skipped, not failed, when the tool is not installed.
  if (!test::OutilPresent("gdalsrsinfo")) GTEST_SKIP() << "gdalsrsinfo absent";
  // Type 2 is checked as tmerc, 5 as merc and 100 as longlat. Type 31 is built by
  // DefinirWebMercator instead of the setters.
  struct {
    const char* datum;
    int type;
    double meridien;  // degrees
    double latitude;
    const char* datumEsri;
  } cas[] = {
      {"WGS 1984", 2, 3.0, 0.0, "D_WGS_1984"},
      {"EUROPEAN 1950 (Mean Value)", 2, -3.0, 0.0, "D_European_1950"},
      {"Nouvelle Triangulation Francaise (Paris)", 2, 2.337229166666667, 46.8, "D_NTF"},
      {"NORTH AMERICAN 1927 (Alaska)", 2, -153.0, 54.0, "D_NORTH_AMERICAN_1927_Alaska"},
      {"WGS 1972", 100, 0.0, 0.0, "D_WGS_1972"},
      {"TOKYO (Japan)", 100, 0.0, 0.0, "D_Tokyo"},
      {"ARC 1960 (Mean Value)", 100, 0.0, 0.0, "D_ARC_1960_Mean_Value"},
      {"WGS 1984", 5, 10.5, 0.0, "D_WGS_1984"},
      {"WGS 1984", 31, 0.0, 0.0, "D_WGS_1984_Major_Auxiliary_Sphere"},
  };
  std::string dossier = test::Temporaire();
  int n = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.datum);
    CDatum d;
    ASSERT_TRUE(d.DefinirParNom(c.datum));
    CProjection p;
    if (c.type == 31) {
      p.DefinirWebMercator();
    } else {
      p.DefinirType(c.type);
      p.DefinirMeridienCentral(c.meridien * 60.0);
      // Latitudes become colatitudes in arc-minutes: 46.8 degrees gives 5400 - 2808 = 2592.
      p.DefinirColatitudeOrigine(5400.0 - c.latitude * 60.0);
      p.DefinirFacteurEchelle(0.9996);
      p.DefinirFausseOrigine(500000.0, 10000.0);
      p.Finaliser();
    }
    // Each case writes its own numbered file, p0.prj, p1.prj and so on.
    std::string chemin = dossier + "/p" + std::to_string(n++) + ".prj";
    std::FILE* f = test::OuvrirEcriture(chemin.c_str(), "wt");
    ASSERT_TRUE(EcrirePrj(f, d, p));
    std::fclose(f);
    auto v = Proj4(chemin);
    // When GDAL returns nothing, the message shows the written text.
    ASSERT_FALSE(v.empty()) << test::LireOctets(chemin);
    EXPECT_EQ(NomDatumEsri(chemin), c.datumEsri);
    if (c.type == 2) {
      EXPECT_EQ(v["proj"], "tmerc");
      EXPECT_NEAR(Nombre(v, "lon_0"), c.meridien, 1e-12);
      EXPECT_NEAR(Nombre(v, "lat_0"), c.latitude, 1e-12);
      EXPECT_NEAR(Nombre(v, "k"), 0.9996, 1e-12);
      EXPECT_EQ(Nombre(v, "x_0"), 500000.0);
      EXPECT_EQ(Nombre(v, "y_0"), 10000.0);
    } else if (c.type == 5) {
      EXPECT_EQ(v["proj"], "merc");
      EXPECT_NEAR(Nombre(v, "lon_0"), c.meridien, 1e-12);
    } else if (c.type == 31) {
      EXPECT_EQ(v["proj"], "merc");
    } else {
      EXPECT_EQ(v["proj"], "longlat");
    }
    if (c.type != 31) {
      // The spheroid: GDAL names it or gives a and rf.
      std::string wkt = test::Executer("gdalsrsinfo -o wkt1 --single-line '" + chemin + "' 2>/dev/null");
      // The spheroid check reads GDAL's WKT1 output, whether GDAL gives the spheroid its own name
      // or not.
      std::size_t s = wkt.find("SPHEROID[");
      ASSERT_NE(s, std::string::npos);
      // The first comma after SPHEROID[ precedes the semi-major axis and the next precedes the
      // inverse flattening. atof stops at the comma that follows each number.
      std::size_t v1 = wkt.find(',', s);
      double a = std::atof(wkt.c_str() + v1 + 1);
      double rf = std::atof(wkt.c_str() + wkt.find(',', v1 + 1) + 1);
      EXPECT_NEAR(a, d.Ellipsoide.DemiGrandAxe, 0.01);
      // The catalogue's flattening is compared with 1/rf.
      EXPECT_NEAR(1.0 / rf, d.Ellipsoide.Aplatissement, 1e-9);
    }
  }
}

// Texts written by GDAL read back into the records (or are refused).
TEST(WktInterop, GdalTextsReadBack) {
  // In this table a colatitude of -1 skips that check. An empty datum means d.LirePrj must return
  // false.
  if (!test::OutilPresent("gdalsrsinfo")) GTEST_SKIP() << "gdalsrsinfo absent";
  struct {
    int epsg;
    bool resultat;
    int type;
    double meridien;    // arc-minutes
    double colatitude;  // of origin, arc-minutes (-1: not checked)
    double fausseAbscisse, fausseOrdonnee;
    int ellipsoide;
    const char* datum;  // "" when the datum name is refused
  } cas[] = {
      {32631, true, 2, 180.0, 5400.0, 500000, 0, 7030, "WGS 1984"},
      {4326, true, 100, 0.0, -1, 0, 0, 7030, "WGS 1984"},
      {3857, true, 31, 0.0, -1, 0, 0, 7030, "WGS 1984"},
      {2154, true, 4, 180.0, 2610.0, 700000, 6600000, 7019, ""},
      {27700, true, 17, -120.0, 2460.0, 400000, -100000, 7001, "ORDONANCE SURVEY OF GREAT BRITAIN 1936"},
      {5070, true, 8, -5760.0, 4020.0, 0, 0, 7019, "North American Datum 1983"},
      // Refused texts leave the record as constructed (geographic).
      {3031, false, 1, 0.0, -1, 0, 0, 7030, "WGS 1984"},  // ellipsoidal polar stereographic
      {23031, true, 2, 180.0, 5400.0, 500000, 0, 7022, "EUROPEAN 1950 (Mean Value)"},
      {30200, false, 1, 0, -1, 0, 0, 0, ""},  // "Trinidad 1903" is not a catalogue name
      {29101, false, 1, 0, -1, 0, 0, 0, "SOUTH AMERICA 1969 (Mean Value)"},
  };
  std::string dossier = test::Temporaire();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.epsg);
    // GDAL's ESRI text for the EPSG code. Leading line breaks are stripped below, because only the
    // first line of a file is read.
    std::string texte = test::Executer("gdalsrsinfo -o wkt_esri --single-line EPSG:" + std::to_string(c.epsg) +
                                       " 2>/dev/null");
    while (!texte.empty() && (texte[0] == '\n' || texte[0] == '\r')) texte.erase(0, 1);
    ASSERT_FALSE(texte.empty());
    std::string chemin = dossier + "/" + std::to_string(c.epsg) + ".prj";
    test::EcrireOctets(chemin, texte);
    CProjection p;
    // The type is checked even for refused texts, which must keep type 1 as constructed.
    EXPECT_EQ(LirePrj(p, chemin.c_str()), c.resultat);
    EXPECT_EQ(p.Type, c.type);
    // Parameters and ellipsoid code are compared only when the text was accepted.
    if (c.resultat) {
      EXPECT_NEAR(p.MeridienCentral, c.meridien, 1e-9);
      if (c.colatitude >= 0) {
        EXPECT_NEAR(p.ColatitudeOrigine, c.colatitude, 1e-9);
      }
      EXPECT_EQ(p.FausseAbscisse, c.fausseAbscisse);
      EXPECT_EQ(p.FausseOrdonnee, c.fausseOrdonnee);
      EXPECT_EQ(p.Ellipsoide.Code, c.ellipsoide);
    }
    CDatum d;
    // Reading the datum must succeed exactly when a catalogue name is expected.
    EXPECT_EQ(d.LirePrj(chemin.c_str()), c.datum[0] != 0);
    if (c.datum[0] != 0) {
      EXPECT_EQ(d.Nom, c.datum);
    }
  }
}

}  // namespace
