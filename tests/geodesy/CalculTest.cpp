// The two calculators (projected <-> geographic, datum to datum) and the
// projection-type combo, through the dialog driver.
#include "geodesy/AngleDms.h"
#include "geodesy/ComboProjection.h"
#include "geodesy/Datum.h"
#include "geodesy/DialogMapCalcul.h"
#include "geodesy/DialogMapDatum.h"
#include "geodesy/EditerProjection.h"
#include "geodesy/Helmert.h"
#include "geodesy/ListeHelmert.h"
#include "geodesy/Molodensky.h"
#include "geodesy/Projection.h"
#include "platform/DataExchange.h"
#include "platform/ModeleDialogue.h"
#include "resources/IdentifiantsGeodesie.h"
#include "commun/EnvironnementAffichage.h"
#include "tests/common/Test.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using plateforme::Pilote;
using namespace plateforme;

namespace {

// Each test runs in interface language 2, whose messages are English here (0 gives French, 1
// Spanish). TearDown puts back language 0 for the tests that follow.
class Calcul : public ::testing::Test {
 protected:
  void SetUp() override { Langue(2); }
  void TearDown() override { Langue(0); }
  static void Langue(int langue) {
    Environnement.DefinirLangue(langue);
  }
  // Reads a field as a number; atof gives 0 for text that is not one.
  static double Nombre(const Pilote& p, int id) { return std::atof(p.Texte(id).c_str()); }
  // Collects every message box text recorded so far, in order; the tests clear the record with
  // Effacer before each case.
  static std::vector<std::string> TextesBoites() {
    std::vector<std::string> t;
    for (const auto& b : test::Boites().Boites()) t.push_back(b.texte);
    return t;
  }
};

// UTM zone 31 North on WGS 84.
CProjection Utm31() {
  // Zone 31 north: central meridian 3° east, scale 0.9996, false easting 500 km and no false
  // northing; Finaliser must follow the settings.
  CProjection p;
  p.DefinirType(CProjection::TypeUtm);
  p.DefinirFacteurEchelle(0.9996);
  p.DefinirMeridienCentralDms(3, 0, 0.0, 0);
  p.DefinirFausseOrigine(500000.0, 0.0);
  p.Finaliser();
  return p;
}

// Fills the six angle fields, longitude then latitude; the hemisphere buttons keep their current
// state.
void TaperAngles(Pilote& p, const char* dLon, const char* mLon, const char* sLon, const char* dLat, const char* mLat,
                 const char* sLat) {
  p.Taper(IDC_DEGRES_LONGITUDE, dLon);
  p.Taper(IDC_MINUTES_LONGITUDE, mLon);
  p.Taper(IDC_SECONDES_LONGITUDE, sLon);
  p.Taper(IDC_DEGRES_LAT, dLat);
  p.Taper(IDC_MINUTES_LAT, mLat);
  p.Taper(IDC_SECONDES_LAT, sLat);
}

TEST_F(Calcul, UtmRoundTripThroughTheCalculator) {
  CProjection utm = Utm31();
  CDialogMapCalcul d(&utm);
  Pilote p = Pilote::Ouvrir(d);
  // It opens on the central meridian at the equator.
  EXPECT_EQ(p.Texte(IDC_DEGRES_LONGITUDE), "3");
  EXPECT_EQ(p.Texte(IDC_DEGRES_LAT), "0");
  // The opening X and Y are the false origin, and converting them back gives 3°0'0" east on the
  // equator.
  EXPECT_EQ(p.Texte(IDC_X), "500000");
  EXPECT_EQ(p.Texte(IDC_Y), "0");
  EXPECT_EQ(p.Coche(IDC_PREMIER_CHOIX), BST_CHECKED);
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/calcul.png"));

  p.Cliquer(IDC_VERS_GEO);
  EXPECT_EQ(p.Texte(IDC_DEGRES_LONGITUDE), "3");
  EXPECT_EQ(p.Texte(IDC_MINUTES_LONGITUDE), "0");
  EXPECT_EQ(p.Texte(IDC_SECONDES_LONGITUDE), "0");
  EXPECT_EQ(p.Coche(IDC_LONGITUDE_EST), BST_CHECKED);
  EXPECT_EQ(p.Texte(IDC_DEGRES_LAT), "0");
  EXPECT_EQ(p.Texte(IDC_SECONDES_LAT), "0");

  // Paris, west of the zone's meridian.
  TaperAngles(p, "2", "20", "14.025", "48", "51", "24");
  // X and Y must equal the library's own conversion rounded to the millimetre: floor(x × 1000 +
  // 0.5) / 1000 turns 451384.4624 into 451384.462.
  p.Cliquer(IDC_VERS_PROJECTION);
  double longitude, colatitude, x, y;
  ConvertirDmsEnLongitude(2, 20, 14.025, 0, longitude);
  ConvertirDmsEnColatitude(48, 51, 24.0, 0, colatitude);
  utm.ConvertirGeoVersProjection(longitude, colatitude, x, y);
  EXPECT_EQ(Nombre(p, IDC_X), std::floor(x * 1000 + 0.5) / 1000);
  EXPECT_EQ(Nombre(p, IDC_Y), std::floor(y * 1000 + 0.5) / 1000);
  // echo "2.3372291667 48.8566666667" | cs2cs -f %.3f +proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +datum=WGS84
  EXPECT_NEAR(Nombre(p, IDC_X), 451384.462, 2e-3);
  EXPECT_NEAR(Nombre(p, IDC_Y), 5411734.046, 2e-3);

  // Zeroing the angles first shows the next conversion fills them from X and Y alone.
  TaperAngles(p, "0", "0", "0", "0", "0", "0");
  p.Cliquer(IDC_VERS_GEO);
  EXPECT_EQ(p.Texte(IDC_DEGRES_LONGITUDE), "2");
  EXPECT_EQ(p.Texte(IDC_MINUTES_LONGITUDE), "20");
  // The 2e-4 second tolerance covers the millimetre rounding of X and Y, since a millimetre is
  // about 3e-5 second of arc.
  EXPECT_NEAR(Nombre(p, IDC_SECONDES_LONGITUDE), 14.025, 2e-4);
  EXPECT_EQ(p.Texte(IDC_DEGRES_LAT), "48");
  EXPECT_EQ(p.Texte(IDC_MINUTES_LAT), "51");
  EXPECT_NEAR(Nombre(p, IDC_SECONDES_LAT), 24.0, 2e-4);
  EXPECT_TRUE(test::Boites().Boites().empty());
  p.Cliquer(IDOK);
  EXPECT_EQ(p.Resultat(), IDOK);
}

// X of 1000001 or −1 and Y of 20000001 or −5 are refused. Both coordinates are checked before any
// conversion: when both are bad, two messages come, x first, and the longitude field keeps the 7
// typed earlier.
TEST_F(Calcul, UtmCoordinatesOutOfTheirRangeAreRefused) {
  struct Cas {
    const char* x;
    const char* y;
    std::vector<std::string> messages;
  } cas[] = {
      {"1000001", "0", {"x incorrect !"}},
      {"-1", "100", {"x incorrect !"}},
      {"500000", "20000001", {"y incorrect !"}},
      {"1000001", "-5", {"x incorrect !", "y incorrect !"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.x) + " " + c.y);
    test::Boites().Effacer();
    CProjection utm = Utm31();
    CDialogMapCalcul d(&utm);
    Pilote p = Pilote::Ouvrir(d);
    TaperAngles(p, "7", "0", "0", "1", "0", "0");
    p.Taper(IDC_X, c.x);
    p.Taper(IDC_Y, c.y);
    // One OK reply is queued per expected box, so every box the dialog shows gets answered.
    for (std::size_t i = 0; i < c.messages.size(); ++i) test::Boites().Repondre(IDOK);
    p.Cliquer(IDC_VERS_GEO);
    EXPECT_EQ(TextesBoites(), c.messages);
    EXPECT_EQ(p.Texte(IDC_DEGRES_LONGITUDE), "7") << "nothing converted";
    EXPECT_EQ(test::Boites().Boites().back().type, MB_ICONEXCLAMATION | MB_OK);
  }
}

// Longitude is refused half a second past 180°, at 181° and with 60 minutes. Latitude is refused
// one second past 90°, with −1 second and at 91°. The message follows the language set for the
// case.
TEST_F(Calcul, AnglesBeyondTheirLimitsAreRefusedInTheInterfaceLanguage) {
  struct Cas {
    int langue;
    const char *d, *m, *s;  // longitude
    const char *dLat, *mLat, *sLat;
    const char* message;
  } cas[] = {
      {2, "180", "0", "0.5", "0", "0", "0", "Incorrect longitude !"},
      {0, "180", "0", "0.5", "0", "0", "0", "Longitude incorrecte !"},
      {1, "181", "0", "0", "0", "0", "0", "Longitud incorrecta !"},
      {2, "10", "60", "0", "0", "0", "0", "Incorrect longitude !"},
      {2, "10", "0", "0", "90", "0", "1", "Incorrect latitude !"},
      {0, "10", "0", "0", "45", "0", "-1", "Latitude incorrecte !"},
      {1, "10", "0", "0", "91", "0", "0", "Latitud incorrecta !"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    Langue(c.langue);
    test::Boites().Effacer();
    CProjection utm = Utm31();
    CDialogMapCalcul d(&utm);
    Pilote p = Pilote::Ouvrir(d);
    TaperAngles(p, c.d, c.m, c.s, c.dLat, c.mLat, c.sLat);
    test::Boites().Repondre(IDOK);
    p.Cliquer(IDC_VERS_PROJECTION);
    EXPECT_EQ(TextesBoites(), std::vector<std::string>{c.message});
    EXPECT_EQ(p.Texte(IDC_X), "500000") << "nothing converted";
  }
  // 180 degrees exactly is accepted.
  test::Boites().Effacer();
  // A default CProjection is used here, and the limits themselves, 180° and 90°, bring no message.
  CProjection geo;
  CDialogMapCalcul d(&geo);
  Pilote p = Pilote::Ouvrir(d);
  TaperAngles(p, "180", "0", "0", "90", "0", "0");
  p.Cliquer(IDC_VERS_PROJECTION);
  EXPECT_TRUE(test::Boites().Boites().empty());
}

// The second format folds seconds into decimal minutes, 30'30" into 30.5 and 10'6" into 10.1, then
// zeroes and disables the seconds fields. The first format splits them out again.
TEST_F(Calcul, FormatSwitchCarriesSecondsIntoDecimalMinutesAndBack) {
  CProjection utm = Utm31();
  CDialogMapCalcul d(&utm);
  Pilote p = Pilote::Ouvrir(d);
  TaperAngles(p, "2", "30", "30", "48", "10", "6");
  p.Cliquer(IDC_SECOND_CHOIX);
  EXPECT_EQ(p.Texte(IDC_MINUTES_LONGITUDE), "30.5");
  EXPECT_EQ(p.Texte(IDC_SECONDES_LONGITUDE), "0");
  EXPECT_EQ(p.Texte(IDC_MINUTES_LAT), "10.1");
  EXPECT_FALSE(p.Actif(IDC_SECONDES_LONGITUDE));
  EXPECT_FALSE(p.Actif(IDC_SECONDES_LAT));

  // Decimal minutes convert as the minutes and seconds they stand for.
  p.Cliquer(IDC_VERS_PROJECTION);
  double longitude, colatitude, x, y;
  ConvertirDmsEnLongitude(2, 30, 30.0, 0, longitude);
  ConvertirDmsEnColatitude(48, 10, 6.0, 0, colatitude);
  utm.ConvertirGeoVersProjection(longitude, colatitude, x, y);
  EXPECT_NEAR(Nombre(p, IDC_X), x, 1e-3);
  EXPECT_NEAR(Nombre(p, IDC_Y), y, 1e-3);
  p.Cliquer(IDC_VERS_GEO);
  EXPECT_EQ(p.Texte(IDC_MINUTES_LONGITUDE), "30.5");
  EXPECT_EQ(p.Texte(IDC_MINUTES_LAT), "10.1");

  p.Cliquer(IDC_PREMIER_CHOIX);
  EXPECT_EQ(p.Texte(IDC_MINUTES_LONGITUDE), "30");
  EXPECT_EQ(p.Texte(IDC_SECONDES_LONGITUDE), "30");
  EXPECT_EQ(p.Texte(IDC_MINUTES_LAT), "10");
  EXPECT_EQ(p.Texte(IDC_SECONDES_LAT), "6");
  EXPECT_TRUE(p.Actif(IDC_SECONDES_LONGITUDE));
  EXPECT_TRUE(p.Actif(IDC_SECONDES_LAT));
}

TEST_F(Calcul, OtherProjectionsOpenOnZerosWithoutTheUtmRangeCheck) {
  CProjection lambert;
  // EditerProjection sets lambert up from code 20 and a default CDatum; unlike UTM, the calculator
  // then opens on zeros in every field.
  EditerProjection(20, lambert, CDatum());
  CDialogMapCalcul d(&lambert);
  Pilote p = Pilote::Ouvrir(d);
  for (int id : {IDC_DEGRES_LONGITUDE, IDC_MINUTES_LONGITUDE, IDC_DEGRES_LAT, IDC_X, IDC_Y})
    EXPECT_EQ(p.Texte(id), "0") << id;
  p.Taper(IDC_X, "700000");
  p.Taper(IDC_Y, "6600000");
  // X 700000 and Y 6600000 convert under this projection to 3° east and 46°30' north.
  p.Cliquer(IDC_VERS_GEO);
  EXPECT_EQ(p.Texte(IDC_DEGRES_LONGITUDE), "3");
  EXPECT_EQ(p.Texte(IDC_DEGRES_LAT), "46");
  EXPECT_EQ(p.Texte(IDC_MINUTES_LAT), "30");
}

// --- Datum conversion ---

void TaperPosition(Pilote& p, const char* dLon, const char* mLon, const char* sLon, int ouest, const char* dLat,
                   const char* mLat, const char* sLat, int sud, const char* hauteur) {
  p.Taper(IDC_DEGRES_LONGITUDE, dLon);
  p.Taper(IDC_MINUTES_LONGITUDE, mLon);
  p.Taper(IDC_SECONDES_LONGITUDE, sLon);
  // Clicking one button of a radio pair unchecks the other, so ouest and sud set each hemisphere
  // outright.
  p.Cliquer(ouest ? IDC_LONGITUDE_OUEST : IDC_LONGITUDE_EST);
  p.Taper(IDC_DEGRES_LAT, dLat);
  p.Taper(IDC_MINUTES_LAT, mLat);
  p.Taper(IDC_SECONDES_LAT, sLat);
  p.Cliquer(sud ? IDC_LATITUDE_SUD : IDC_LATITUDE_NORD);
  p.Taper(IDC_HAUTEUR, hauteur);
}

// The output fields as the dialog rounds them.
struct Sortie {
  int dLon, mLon, ouest, dLat, mLat, sud;
  double sLon, sLat, h;
};
// Builds the expected fields from the same DMS conversions, rounding seconds and height to three
// decimals as the dialog does: 14.0254 seconds becomes 14.025.
Sortie Attendue(double longitude, double colatitude, double hauteur) {
  Sortie s{};
  ConvertirLongitudeEnDms(longitude, s.dLon, s.mLon, s.sLon, s.ouest);
  ConvertirColatitudeEnDms(colatitude, s.dLat, s.mLat, s.sLat, s.sud);
  s.sLon = std::floor(s.sLon * 1000 + 0.5) / 1000;
  s.sLat = std::floor(s.sLat * 1000 + 0.5) / 1000;
  s.h = std::floor(hauteur * 1000 + 0.5) / 1000;
  return s;
}
// Whole degrees and minutes are compared as text, decimal fields after atof, and each hemisphere
// by its radio button.
void VerifierSortie(const Pilote& p, const Sortie& s) {
  EXPECT_EQ(p.Texte(IDC_DEGRES_LONGITUDE_SORTIE), std::to_string(s.dLon));
  EXPECT_EQ(p.Texte(IDC_MINUTES_LONGITUDE_SORTIE), std::to_string(s.mLon));
  EXPECT_DOUBLE_EQ(std::atof(p.Texte(IDC_SECONDES_LONGITUDE_SORTIE).c_str()), s.sLon);
  EXPECT_EQ(p.Coche(IDC_LONGITUDE_OUEST_SORTIE), s.ouest ? BST_CHECKED : BST_UNCHECKED);
  EXPECT_EQ(p.Texte(IDC_DEGRES_LAT_SORTIE), std::to_string(s.dLat));
  EXPECT_EQ(p.Texte(IDC_MINUTES_LAT_SORTIE), std::to_string(s.mLat));
  EXPECT_DOUBLE_EQ(std::atof(p.Texte(IDC_SECONDES_LAT_SORTIE).c_str()), s.sLat);
  EXPECT_EQ(p.Coche(IDC_LATITUDE_SUD_SORTIE), s.sud ? BST_CHECKED : BST_UNCHECKED);
  EXPECT_DOUBLE_EQ(std::atof(p.Texte(IDC_HAUTEUR_SORTIE).c_str()), s.h);
}

TEST_F(Calcul, DatumDialogOpensOnPsad56ToWgs84ByMolodensky) {
  CDialogMapDatum d;
  Pilote p = Pilote::Ouvrir(d);
  // The dialog opens on this pair with Molodensky chosen; the UTM button is enabled only while the
  // second choice is selected.
  EXPECT_EQ(p.Texte(IDC_DATUM_SOURCE), "PROVISIONAL SOUTH AMERICA 1956 (Mean Value)");
  EXPECT_EQ(p.Texte(IDC_DATUM_FINAL), "WGS 1984");
  EXPECT_EQ(p.Coche(IDC_PREMIER_CHOIX), BST_CHECKED);
  EXPECT_FALSE(p.Actif(IDC_UTM));
  EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/datums.png"));
  p.Cliquer(IDC_SECOND_CHOIX);
  EXPECT_TRUE(p.Actif(IDC_UTM));
  p.Cliquer(IDC_PREMIER_CHOIX);
  EXPECT_FALSE(p.Actif(IDC_UTM));
  // The output fields refuse typing: either Taper fails or the text stays as it was.
  for (int id : {IDC_DEGRES_LONGITUDE_SORTIE, IDC_SECONDES_LAT_SORTIE, IDC_HAUTEUR_SORTIE})
    EXPECT_FALSE(p.Taper(id, "1") && p.Texte(id) == "1") << "output fields are read-only: " << id;
}

TEST_F(Calcul, MolodenskyFromWgs84ToItselfGivesThePositionBack) {
  CDialogMapDatum d;
  Pilote p = Pilote::Ouvrir(d);
  ASSERT_TRUE(p.ChoisirTexte(IDC_DATUM_SOURCE, "WGS 1984"));
  TaperPosition(p, "71", "32", "10.25", 1, "33", "27", "5.5", 1, "120.5");
  p.Cliquer(IDC_CONVERTIR);
  // WGS 1984 to WGS 1984 has no shift and no ellipsoid change, so the output repeats the input,
  // west and south included.
  VerifierSortie(p, Sortie{71, 32, 1, 33, 27, 1, 10.25, 5.5, 120.5});
}

TEST_F(Calcul, MolodenskyResultIsThatOfTheShiftBetweenTheTwoDatums) {
  CDialogMapDatum d;
  Pilote p = Pilote::Ouvrir(d);
  ASSERT_TRUE(p.ChoisirTexte(IDC_DATUM_FINAL, "EUROPEAN 1950 (Greece)"));
  ASSERT_TRUE(p.ChoisirTexte(IDC_DATUM_SOURCE, "Agadez"));
  TaperPosition(p, "8", "0", "0", 0, "16", "58", "30", 0, "500");
  p.Cliquer(IDC_CONVERTIR);

  CDatum source, cible;
  source.DefinirParNom("Agadez");
  cible.DefinirParNom("EUROPEAN 1950 (Greece)");
  CMolodensky m;
  // Shifts are the source datum's dX, dY and dZ minus the target's, while da and df are target
  // minus source; the source ellipsoid supplies a and e².
  m.Initialiser(source.Ellipsoide.DemiGrandAxe, source.Ellipsoide.E2, source.Dx - cible.Dx, source.Dy - cible.Dy,
                source.Dz - cible.Dz, cible.Ellipsoide.DemiGrandAxe - source.Ellipsoide.DemiGrandAxe,
                cible.Ellipsoide.Aplatissement - source.Ellipsoide.Aplatissement);
  double longitude, colatitude, lo, co, h;
  ConvertirDmsEnLongitude(8, 0, 0.0, 0, longitude);
  ConvertirDmsEnColatitude(16, 58, 30.0, 0, colatitude);
  m.Transformer(longitude, colatitude, 500.0, lo, co, h);
  VerifierSortie(p, Attendue(lo, co, h));
  EXPECT_NE(p.Texte(IDC_HAUTEUR_SORTIE), "500") << "the ellipsoids differ: the height moves";
}

TEST_F(Calcul, HelmertResultIsThatOfTheEditedParametersBetweenTheTwoDatums) {
  CDialogMapDatum d;
  Pilote p = Pilote::Ouvrir(d);
  ASSERT_TRUE(p.ChoisirTexte(IDC_DATUM_SOURCE, "ISRAEL"));
  p.Cliquer(IDC_SECOND_CHOIX);
  CListeHelmert liste;
  int israel = -1;
  for (int i = 0; i < liste.Nombre; ++i)
    if (liste.Noms[i] == "Israel, ISRAEL to WGS84 (EPSG)") israel = i;
  ASSERT_GE(israel, 0);
  // The reply must be registered before the click that opens IDD_HELMERT; it picks the Israel row
  // of the list and presses OK.
  test::Dialogues().Repondre(IDD_HELMERT, [&](Pilote& h) {
    ASSERT_TRUE(h.Choisir(IDC_TRANSFORMATIONS, israel));
    h.Cliquer(IDOK);
  });
  // IDC_UTM, enabled by the second choice, opens the parameter dialog answered above.
  p.Cliquer(IDC_UTM);
  TaperPosition(p, "35", "12", "0", 0, "31", "46", "0", 0, "800");
  p.Cliquer(IDC_CONVERTIR);

  CDatum source, cible;
  source.DefinirParNom(d.m_DatumSource.Nom);
  cible.DefinirParNom("WGS 1984");
  CHelmert h;
  // The chosen row must give a translation of −48, 55 and 52 m with no rotation or scale;
  // DefinirDatums takes both ellipsoids from the datums.
  h.DefinirParametres(-48, 55, 52, 0, 0, 0, 0);
  h.DefinirDatums(source, cible);
  double longitude, colatitude, lo, co, ht;
  ConvertirDmsEnLongitude(35, 12, 0.0, 0, longitude);
  ConvertirDmsEnColatitude(31, 46, 0.0, 0, colatitude);
  h.Transformer(longitude, colatitude, 800.0, lo, co, ht);
  VerifierSortie(p, Attendue(lo, co, ht));
  EXPECT_EQ(d.m_Helmert.Dx, -48.0) << "the dialog keeps the parameters for the caller";
}

// Refused: longitude 180°0'1" and 60 minutes, latitude 90°0'0.5" and 60 seconds. In each case the
// output keeps its initial 0.
TEST_F(Calcul, DatumConversionRefusesBadAnglesAndDoesNothingWithoutADatum) {
  struct Cas {
    const char *dLon, *mLon, *sLon, *dLat, *mLat, *sLat;
    const char* message;
  } cas[] = {
      {"180", "0", "1", "0", "0", "0", "Incorrect longitude !"},
      {"10", "60", "0", "0", "0", "0", "Incorrect longitude !"},
      {"10", "0", "0", "90", "0", "0.5", "Incorrect latitude !"},
      {"10", "0", "0", "10", "0", "60", "Incorrect latitude !"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    test::Boites().Effacer();
    CDialogMapDatum d;
    Pilote p = Pilote::Ouvrir(d);
    TaperPosition(p, c.dLon, c.mLon, c.sLon, 0, c.dLat, c.mLat, c.sLat, 0, "0");
    test::Boites().Repondre(IDOK);
    p.Cliquer(IDC_CONVERTIR);
    EXPECT_EQ(TextesBoites(), std::vector<std::string>{c.message});
    EXPECT_EQ(p.Texte(IDC_DEGRES_LONGITUDE_SORTIE), "0");
  }
  test::Boites().Effacer();
  CDialogMapDatum d;
  Pilote p = Pilote::Ouvrir(d);
  // With no source datum selected, converting does nothing: the output stays 0 and no message
  // appears.
  d.m_ComboSource.SetCurSel(-1);
  TaperPosition(p, "10", "0", "0", 0, "10", "0", "0", 0, "0");
  p.Cliquer(IDC_CONVERTIR);
  EXPECT_EQ(p.Texte(IDC_DEGRES_LONGITUDE_SORTIE), "0");
  EXPECT_TRUE(test::Boites().Boites().empty());
}

// --- Projection combo ---

const ControleModele kCombo[] = {
    {-1, CTRL_STATIQUE, "Projection:"},
    {1001, CTRL_COMBO, "", CBS_DROPDOWNLIST | WS_VSCROLL},
    {IDOK, CTRL_BOUTON, "OK", BS_DEFPUSHBUTTON},
};
// Template 9902 holds a label, a drop-down combo with id 1001 and a default OK button.
const ModeleDialogue kModeleCombo{9902, "Projection combo", kCombo, std::size(kCombo)};

class CDialogueCombo : public CDialog {
 public:
  // The template is registered in the constructor, before Pilote::Ouvrir creates the dialog.
  // DoDataExchange binds control 1001 to combo, so its methods act on the list shown.
  CDialogueCombo() : CDialog(9902) { EnregistrerModeleDialogue(&kModeleCombo); }
  CComboProjection combo;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1001, combo); }
};

TEST_F(Calcul, ProjectionComboListsTheTypesAndZonesAndReadsTheCode) {
  Langue(0);
  CDialogueCombo d;
  Pilote p = Pilote::Ouvrir(d);
  // Remplir runs after opening. In language 0 it gives 35 French entries with nothing selected, so
  // LireType returns −1.
  d.combo.Remplir();
  std::vector<std::string> textes = p.Elements(1001);
  ASSERT_EQ(textes.size(), 35u);
  EXPECT_EQ(textes.front(),
            "Degr\xE9s d\xE9"
            "cimaux");
  EXPECT_EQ(textes[8], "Lambert CC42");
  EXPECT_EQ(textes.back(), "Inconnue");
  EXPECT_EQ(d.combo.LireType(), -1);

  d.combo.SelectionnerType(12);
  EXPECT_EQ(d.combo.LireType(), 12);
  EXPECT_EQ(p.Texte(1001), "Lambert IV Corse");
  d.combo.SelectionnerType(35);
  // A code absent from the list leaves both the selection and the type read back unchanged.
  EXPECT_EQ(d.combo.LireType(), 12) << "an unknown code leaves the selection";

  // Every code of the list reads back, and every code but the zones edits a record.
  const int codes[] = {100, 1,  2,  5,  31, 38, 3,  4,  22, 23, 24, 25, 26, 27, 28, 29, 30, 9,
                       10,  11, 12, 13, 14, 15, 20, 16, 18, 19, 6,  34, 7,  8,  17, 21, 999};
  // Selecting codes[i] must land on row i, so the array fixes the list order, with 999 on the last
  // row.
  for (int i = 0; i < 35; ++i) {
    d.combo.SelectionnerType(codes[i]);
    EXPECT_EQ(d.combo.GetCurSel(), i);
    EXPECT_EQ(d.combo.LireType(), codes[i]);
  }

  // Refilling after a language change replaces the entry texts with those of the new language.
  Langue(2);
  d.combo.Remplir();
  textes = p.Elements(1001);
  EXPECT_EQ(textes[1], "Geographical (Equirectangular)");
  EXPECT_EQ(textes[18], "Lambert II Center");
  EXPECT_EQ(textes.back(), "Unknow");
  Langue(1);
  d.combo.Remplir();
  EXPECT_EQ(p.Elements(1001)[5],
            "Miller cilindr\xED"
            "ca");
}

}  // namespace
