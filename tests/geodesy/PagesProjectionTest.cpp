// The projection pages in a sheet driven as a user would: the UTM zone and
// the meridian kept in step, the checks that keep a page open, the
// scale-factor lists, the ellipsoid lists and "From datum".
#include "geodesy/Datum.h"
#include "geodesy/PageEllipsoide.h"
#include "geodesy/PageGauss.h"
#include "geodesy/PageLambertsecante.h"
#include "geodesy/PageLamberttangente.h"
#include "geodesy/PageMC.h"
#include "geodesy/PageMCPT.h"
#include "geodesy/PageUtm.h"
#include "platform/ToolTipCtrl.h"
#include "resources/IdentifiantsGeodesie.h"
#include "commun/EnvironnementAffichage.h"
#include "tests/common/Test.h"

#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

// Every test starts in interface language 2 (English messages, as the cases below show) and ends
// back in language 0, so a test that switches language does not leak it into later ones.
class PagesProjection : public ::testing::Test {
 protected:
  void SetUp() override { Langue(2); }
  void TearDown() override { Langue(0); }
  static void Langue(int langue) {
    Environnement.DefinirLangue(langue);
  }
  // The last box shown, "" when none.
  static std::string DerniereBoite() {
    // test::Boites records each message box shown, in order; the last one is at the back.
    const auto& b = test::Boites().Boites();
    return b.empty() ? "" : b.back().texte;
  }
};

// Text of the selected zone item, or "" when the combo has no selection (Selection returns a
// negative index).
std::string ZoneChoisie(const Pilote& p) {
  int i = p.Selection(IDC_ZONE_UTM);
  return i < 0 ? "" : p.Elements(IDC_ZONE_UTM)[static_cast<std::size_t>(i)];
}

// Choosing a zone writes its central meridian by the UTM rule 6·zone − 183 degrees: zone 31 gives
// 3 E, zone 30 gives −3, shown as 3 W, zone 1 gives 177 W.
TEST_F(PagesProjection, UtmZoneGivesItsCentralMeridian) {
  struct Cas {
    const char* zone;
    const char* degres;
    int ouest;
  } cas[] = {{"31", "3", 0}, {"30", "3", 1}, {"1", "177", 1}, {"60", "177", 0}, {"32", "9", 0}};
  // 10°30'15" E is no zone's meridian, so the combo opens on "no".
  CPageUtm page(CAngleDms(10, 30, 15.0, 0), 0.9996, 500000.0, 0.0);
  CPropertySheet feuille(" UTM");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  EXPECT_EQ(ZoneChoisie(p), "no");
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.zone);
    // Picking a zone zeroes minutes and seconds and checks exactly one of the east and west
    // buttons.
    ASSERT_TRUE(p.ChoisirTexte(IDC_ZONE_UTM, c.zone));
    EXPECT_EQ(p.Texte(IDC_DEGRES_MERIDIEN), c.degres);
    EXPECT_EQ(p.Texte(IDC_MINUTES_MERIDIEN), "0");
    EXPECT_EQ(p.Texte(IDC_SECONDES_MERIDIEN), "0");
    EXPECT_EQ(p.Coche(IDC_OUEST), c.ouest ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(p.Coche(IDC_EST), c.ouest ? BST_UNCHECKED : BST_CHECKED);
    EXPECT_EQ(ZoneChoisie(p), c.zone);
  }
  // "no" leaves the meridian as it is.
  ASSERT_TRUE(p.ChoisirTexte(IDC_ZONE_UTM, "no"));
  // The loop ended on zone 32, so 9 degrees east remains after "no".
  EXPECT_EQ(p.Texte(IDC_DEGRES_MERIDIEN), "9");
  // Ok returns true when the page validates; the member variables then hold what the fields
  // showed.
  EXPECT_TRUE(p.Ok());
  EXPECT_EQ(page.m_DegresMeridien, 9);
  EXPECT_EQ(page.m_OuestMeridien, 0);
}

// The reverse lookup selects a zone only for an exact zone meridian: 10 E, 0 and 180 match none,
// any nonzero minute or second gives "no", and 15 W gives zone 28 since 6·28 − 183 = −15.
TEST_F(PagesProjection, TypedMeridianSelectsItsZoneOrNo) {
  struct Cas {
    const char* degres;
    const char* minutes;
    const char* secondes;
    int ouest;
    const char* zone;
  } cas[] = {
      {"3", "0", "0", 0, "31"},   {"9", "0", "0", 0, "32"},  {"10", "0", "0", 0, "no"}, {"177", "0", "0", 0, "60"},
      {"3", "0", "0", 1, "30"},   {"177", "0", "0", 1, "1"}, {"0", "0", "0", 0, "no"},  {"180", "0", "0", 0, "no"},
      {"180", "0", "0", 1, "no"}, {"3", "0", "1", 0, "no"},  {"3", "1", "0", 0, "no"},  {"15", "0", "0", 1, "28"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.degres) + (c.ouest ? " W " : " E ") + c.minutes + "'" + c.secondes);
    // Only degrees, minutes and seconds are typed, so the hemisphere comes from the angle given to
    // the constructor.
    CPageUtm page(CAngleDms(45, 0, 0.0, c.ouest), 0.9996, 500000.0, 0.0);
    CPropertySheet feuille(" UTM");
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    p.Taper(IDC_MINUTES_MERIDIEN, c.minutes);
    p.Taper(IDC_SECONDES_MERIDIEN, c.secondes);
    // Degrees are typed last, so the final lookup sees the case's minutes and seconds already in
    // place.
    p.Taper(IDC_DEGRES_MERIDIEN, c.degres);
    EXPECT_EQ(ZoneChoisie(p), c.zone);
  }
}

// Flipping the hemisphere keeps 3 degrees but moves the zone across Greenwich: 3 E is zone 31, 3 W
// is zone 30.
TEST_F(PagesProjection, HemisphereClickMovesTheZoneAcrossGreenwich) {
  CPageUtm page(CAngleDms(3, 0, 0.0, 0), 0.9996, 500000.0, 0.0);
  CPropertySheet feuille(" UTM");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  EXPECT_EQ(ZoneChoisie(p), "31");
  p.Cliquer(IDC_OUEST);
  EXPECT_EQ(ZoneChoisie(p), "30");
  p.Cliquer(IDC_EST);
  EXPECT_EQ(ZoneChoisie(p), "31");
}

// Each button writes only its own field: UTM sets X to 500000 and leaves the typed Y, south sets Y
// to 10000000, north back to 0.
TEST_F(PagesProjection, UtmButtonsSetTheirOneFieldAndKeepWhatWasTyped) {
  CPageUtm page(CAngleDms(3, 0, 0.0, 0), 0.9996, 123.0, 456.0);
  CPropertySheet feuille(" UTM");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  p.Taper(IDC_Y, "789");
  p.Cliquer(IDC_UTM);
  EXPECT_EQ(p.Texte(IDC_X), "500000");
  EXPECT_EQ(p.Texte(IDC_Y), "789");
  p.Cliquer(IDC_UTM_SUD);
  EXPECT_EQ(p.Texte(IDC_Y), "10000000");
  p.Cliquer(IDC_UTM_NORD);
  EXPECT_EQ(p.Texte(IDC_Y), "0");
  EXPECT_TRUE(p.Ok());
  EXPECT_EQ(page.m_X, 500000.0);
  EXPECT_EQ(page.m_Y, 0.0);
}

// The lists are the same in every language; only the tooltips are translated.
TEST_F(PagesProjection, UtmListsAndTooltipsInTheInterfaceLanguage) {
  struct Cas {
    int langue;
    const char* facteur;
    const char* zone;
  } cas[] = {
      {0,
       "Facteur d'\xE9"
       "chelle",
       "Zone UTM (de 1 \xE0 30 dans chaque h\xE9misph\xE8re)"},
      {1, "Factor de escala", "Zona UTM (de 1 a 30 en cada hemisferio)"},
      {2, "Scale factor", "UTM Zone (from 1 to 30 in each hemisphere)"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.langue);
    Langue(c.langue);
    CPageUtm page(CAngleDms(9, 0, 0.0, 0), 0.9996, 500000.0, 0.0);
    CPropertySheet feuille(" UTM");
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    std::vector<std::string> zones = p.Elements(IDC_ZONE_UTM);
    // Zones 1 to 60 at indices 0 to 59, then "no" at index 60.
    ASSERT_EQ(zones.size(), 61u);
    EXPECT_EQ(zones.front(), "1");
    EXPECT_EQ(zones[59], "60");
    EXPECT_EQ(zones.back(), "no");
    EXPECT_EQ(p.Elements(IDC_FACTEUR_ECHELLE),
              (std::vector<std::string>{"0.9996", "0.9999", "1.0000", "1.000399787532", "1.000458"}));
    // The field shows 0.9996 because the page was built with that factor.
    EXPECT_EQ(p.Texte(IDC_FACTEUR_ECHELLE), "0.9996");
    EXPECT_EQ(plateforme::TexteBulle(page.GetDlgItem(IDC_FACTEUR_ECHELLE)), c.facteur);
    EXPECT_EQ(plateforme::TexteBulle(page.GetDlgItem(IDC_ZONE_UTM)), c.zone);
  }
}

// 180°0'0" is accepted, but any seconds beyond it, even 0.5, are refused with the message of the
// current language.
TEST_F(PagesProjection, MeridianOfHalfATurnIsTheLimit) {
  struct Cas {
    int langue;
    const char* secondes;
    const char* message;  // "" when accepted
  } cas[] = {
      {2, "0", ""},
      {2, "1", "Error in longitude !"},
      {0, "1", "Longitude invalide !"},
      {1, "0.5", "Longitud no v\xE1lida !"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.secondes) + " " + std::to_string(c.langue));
    Langue(c.langue);
    // Boxes left over from the previous case would otherwise be taken as this case's.
    test::Boites().Effacer();
    CPageMC page(CAngleDms(10, 0, 0.0, 0));
    CDatum datum;
    CPageEllipsoide ellipsoide(7030, datum);
    CPropertySheet feuille(" Mercator");
    feuille.AddPage(&page);
    // A second page makes a tab change possible; leaving the meridian page validates it and is
    // refused.
    feuille.AddPage(&ellipsoide);
    Pilote p = Pilote::Ouvrir(feuille);
    p.Taper(IDC_DEGRES_MERIDIEN, "180");
    p.Taper(IDC_SECONDES_MERIDIEN, c.secondes);
    if (*c.message) {
      // The answer is queued before the action, so the box that action opens finds it.
      test::Boites().Repondre(IDOK);
      EXPECT_FALSE(p.ChoisirOnglet(1));
      EXPECT_EQ(DerniereBoite(), c.message);
      EXPECT_EQ(test::Boites().Boites().back().type, MB_ICONEXCLAMATION | MB_OK);
      test::Boites().Repondre(IDOK);
      p.Ok();
      EXPECT_FALSE(p.Termine()) << "the sheet cannot be confirmed";
      // One box came from the refused tab change and one from the refused OK.
      EXPECT_EQ(test::Boites().Boites().size(), 2u);
    } else {
      EXPECT_TRUE(p.Ok());
      EXPECT_TRUE(p.Termine());
      EXPECT_EQ(page.m_DegresMeridien, 180);
      EXPECT_TRUE(test::Boites().Boites().empty());
    }
  }
}

// Minutes of 60 fail the field's own range check, which shows the library message alone, not a
// longitude error as well, and puts the focus back on that field.
TEST_F(PagesProjection, AFieldOutOfRangeShowsTheLibraryMessageOnce) {
  CPageMC page(CAngleDms(10, 0, 0.0, 0));
  CPropertySheet feuille(" Mercator");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  p.Taper(IDC_MINUTES_MERIDIEN, "60");
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(DerniereBoite(), "Please enter an integer between 0 and 59.");
  EXPECT_EQ(p.Focus(), IDC_MINUTES_MERIDIEN);
}

TEST_F(PagesProjection, LatitudeBeyondTheQuarterTurnKeepsTheTangentPageOpen) {
  // The tangent Lambert and the Gauss pages apply the same 90-degree latitude limit.
  for (bool gauss : {false, true}) {
    SCOPED_TRACE(gauss);
    test::Boites().Effacer();
    CPageLamberttangente tangente(CAngleDms(3, 0, 0.0, 0), CAngleDms(45, 0, 0.0, 0), 0.9996, 600000, 200000);
    CPageGauss conforme(CAngleDms(3, 0, 0.0, 0), CAngleDms(45, 0, 0.0, 0), 0.9996, 600000, 200000);
    CPropertySheet feuille(" Lambert");
    // The cast gives both branches of the conditional the type CPropertyPage*, which the operator
    // needs.
    feuille.AddPage(gauss ? static_cast<CPropertyPage*>(&conforme) : &tangente);
    Pilote p = Pilote::Ouvrir(feuille);
    p.Taper(IDC_DEGRES_LATITUDE, "90");
    p.Taper(IDC_SECONDES_LATITUDE, "30");
    test::Boites().Repondre(IDOK);
    p.Ok();
    EXPECT_FALSE(p.Termine());
    EXPECT_EQ(DerniereBoite(), "Error in latitude !");
    // The same sheet is validated again once the seconds are corrected, and it now closes.
    p.Taper(IDC_SECONDES_LATITUDE, "0");
    EXPECT_TRUE(p.Ok());
    EXPECT_TRUE(p.Termine());
  }
}

// The list holds the page's own factor to eight decimals, then the six usual ones; the expected
// selected index differs from case to case.
TEST_F(PagesProjection, TangentScaleFactorListAndSelection) {
  const std::vector<std::string> usuels{"0.99962554", "0.99962577", "0.99987734",
                                        "0.99987742", "0.99987750", "0.99987771"};
  struct Cas {
    double facteur;
    const char* premier;
    int selection;
    // What OK reads back is the value rounded to the eight decimals shown, as in 0.999877341 to
    // 0.99987734.
    double lu;  // after OK
  } cas[] = {
      {0.99987742, "0.99987742", 4, 0.99987742},
      {0.999877341, "0.99987734", 0, 0.99987734},
      {0.999625544, "0.99962554", 1, 0.99962554},
      {1.0, "1.00000000", 0, 1.0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.facteur);
    CPageLamberttangente page(CAngleDms(3, 0, 0.0, 0), CAngleDms(45, 0, 0.0, 0), c.facteur, 600000, 200000);
    CPropertySheet feuille(" Lambert");
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    std::vector<std::string> attendus{c.premier};
    attendus.insert(attendus.end(), usuels.begin(), usuels.end());
    EXPECT_EQ(p.Elements(IDC_FACTEUR_ECHELLE), attendus);
    EXPECT_EQ(p.Selection(IDC_FACTEUR_ECHELLE), c.selection);
    EXPECT_EQ(p.Texte(IDC_FACTEUR_ECHELLE), attendus[static_cast<std::size_t>(c.selection)]);
    EXPECT_EQ(plateforme::TexteBulle(page.GetDlgItem(IDC_FACTEUR_ECHELLE)), "Scale factor");
    EXPECT_TRUE(p.Ok());
    EXPECT_EQ(page.m_FacteurEchelle, c.lu);
  }
  // A factor chosen in the list is what the page gives back.
  CPageLamberttangente page(CAngleDms(3, 0, 0.0, 0), CAngleDms(45, 0, 0.0, 0), 1.0, 600000, 200000);
  CPropertySheet feuille(" Lambert");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  ASSERT_TRUE(p.ChoisirTexte(IDC_FACTEUR_ECHELLE, "0.99962577"));
  EXPECT_TRUE(p.Ok());
  EXPECT_EQ(page.m_FacteurEchelle, 0.99962577);
}

// Unlike the tangent page, Gauss lists the transverse factors without its own: 1.0 is shown as "1"
// with no item selected.
TEST_F(PagesProjection, GaussOffersTransverseFactorsAndKeepsItsOwn) {
  CPageGauss page(CAngleDms(12, 0, 0.0, 0), CAngleDms(0, 0, 0.0, 0), 1.0, 500000, 0);
  CPropertySheet feuille("Conforme de Gauss");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  std::vector<std::string> liste = p.Elements(IDC_FACTEUR_ECHELLE);
  EXPECT_EQ(liste, (std::vector<std::string>{"0.9996", "0.9999", "1.0000", "1.000399787532", "1.000458"}));
  EXPECT_EQ(p.Selection(IDC_FACTEUR_ECHELLE), -1);
  EXPECT_EQ(p.Texte(IDC_FACTEUR_ECHELLE), "1");
  // 1.2 is outside 0.9 to 1.1, and "1,0" with a comma is not read as a number; both keep the sheet
  // open.
  p.Taper(IDC_FACTEUR_ECHELLE, "1.2");
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(DerniereBoite(), "Please enter a number between 0.9 and 1.1.");
  EXPECT_EQ(p.Focus(), IDC_FACTEUR_ECHELLE);
  p.Taper(IDC_FACTEUR_ECHELLE, "1,0");
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(DerniereBoite(), "Please enter a number.");
  ASSERT_TRUE(p.ChoisirTexte(IDC_FACTEUR_ECHELLE, "0.9999"));
  EXPECT_TRUE(p.Ok());
  EXPECT_EQ(page.m_FacteurEchelle, 0.9999);
}

// Typing a limit in degrees (90 for a latitude or parallel, 180 for the meridian) zeroes that
// angle's minutes and seconds only; 89 leaves them.
TEST_F(PagesProjection, SecantDegreesAtTheirLimitClearMinutesAndSeconds) {
  CPageLambertsecante page(CAngleDms(3, 10, 5.0, 0), CAngleDms(46, 30, 12.0, 0), CAngleDms(44, 15, 20.0, 0),
                           CAngleDms(49, 45, 30.0, 0), 700000, 6600000);
  CPropertySheet feuille(" Lambert");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  p.Taper(IDC_DEGRES_PARALLELE1, "90");
  EXPECT_EQ(p.Texte(IDC_MINUTES_PARALLELE1), "0");
  EXPECT_EQ(p.Texte(IDC_SECONDES_PARALLELE1), "0");
  EXPECT_EQ(p.Texte(IDC_MINUTES_PARALLELE2), "45") << "the other parallel is left alone";
  EXPECT_EQ(p.Texte(IDC_MINUTES_MERIDIEN), "10");
  p.Taper(IDC_DEGRES_MERIDIEN, "180");
  EXPECT_EQ(p.Texte(IDC_MINUTES_MERIDIEN), "0");
  EXPECT_EQ(p.Texte(IDC_SECONDES_MERIDIEN), "0");
  p.Taper(IDC_DEGRES_LATITUDE, "90");
  EXPECT_EQ(p.Texte(IDC_MINUTES_LATITUDE), "0");
  p.Taper(IDC_DEGRES_PARALLELE2, "89");
  EXPECT_EQ(p.Texte(IDC_MINUTES_PARALLELE2), "45");
}

// A single south click sets the south flag of the latitude and of both parallels.
TEST_F(PagesProjection, SecantSouthFlagReachesBothParallels) {
  CPageLambertsecante page(CAngleDms(3, 0, 0.0, 0), CAngleDms(46, 30, 0.0, 0), CAngleDms(44, 0, 0.0, 0),
                           CAngleDms(49, 0, 0.0, 0), 700000, 6600000);
  CPropertySheet feuille(" Lambert");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  p.Cliquer(IDC_SUD);
  EXPECT_TRUE(p.Ok());
  EXPECT_EQ(page.m_SudLatitude, 1);
  EXPECT_EQ(page.m_SudParallele1, 1);
  EXPECT_EQ(page.m_SudParallele2, 1);
}

TEST_F(PagesProjection, SecantParallelBeyondTheQuarterTurnIsRefused) {
  CPageLambertsecante page(CAngleDms(3, 0, 0.0, 0), CAngleDms(46, 30, 0.0, 0), CAngleDms(44, 0, 0.0, 0),
                           CAngleDms(49, 0, 0.0, 0), 700000, 6600000);
  CPropertySheet feuille(" Lambert");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  // 90°0'1" on the second parallel is refused like a latitude beyond the quarter turn.
  p.Taper(IDC_DEGRES_PARALLELE2, "90");
  p.Taper(IDC_SECONDES_PARALLELE2, "1");
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(DerniereBoite(), "Error in latitude !");
}

// A page built without values checks no hemisphere button and shows a latitude of 0.
TEST_F(PagesProjection, TangentPointPageWithoutValuesChoosesNoHemisphere) {
  CPageMCPT page;
  CPropertySheet feuille(" Stereographic");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  for (int id : {IDC_EST, IDC_OUEST, IDC_NORD, IDC_SUD}) EXPECT_EQ(p.Coche(id), BST_UNCHECKED) << id;
  EXPECT_EQ(p.Texte(IDC_DEGRES_LATITUDE), "0");
  // Its latitude field takes up to 180 degrees, the page itself no more than 90.
  p.Taper(IDC_DEGRES_LATITUDE, "91");
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_EQ(DerniereBoite(), "Error in latitude !");
  p.Taper(IDC_DEGRES_LATITUDE, "90");
  // With the latitude now valid, a Y origin above 20000000 is the field that fails.
  p.Taper(IDC_Y_ORIGINE, "20000001");
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_EQ(DerniereBoite(), "Please enter a number between 0 and 20000000.");
  EXPECT_FALSE(p.Termine());
}

// The name list has 46 entries and the code list 44, so the two are kept in step through the
// selected ellipsoid, not by index.
TEST_F(PagesProjection, EllipsoidNameAndCodeListsKeptInStep) {
  CDatum datum;
  CPageEllipsoide page(7030, datum);
  CPropertySheet feuille(" Spheroid");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);
  std::vector<std::string> noms = p.Elements(IDC_NOMS_ELLIPSOIDE);
  std::vector<std::string> codes = p.Elements(IDC_CODES_ELLIPSOIDE);
  ASSERT_EQ(noms.size(), 46u);
  ASSERT_EQ(codes.size(), 44u);
  EXPECT_EQ(noms.front(), "Airy 1830");
  EXPECT_EQ(noms.back(), "Xian 1980");
  EXPECT_EQ(codes.front(), "7001");
  EXPECT_EQ(codes.back(), "7058");
  // Text of the selected item of a list, or "" when nothing is selected.
  auto choisi = [&](int id) {
    int i = p.Selection(id);
    return i < 0 ? std::string() : p.Elements(id)[static_cast<std::size_t>(i)];
  };
  EXPECT_EQ(choisi(IDC_NOMS_ELLIPSOIDE), "WGS 84");
  EXPECT_EQ(choisi(IDC_CODES_ELLIPSOIDE), "7030");

  // Choosing a name selects its code and fills m_Ellipsoide; choosing a code does the same the
  // other way round.
  ASSERT_TRUE(p.ChoisirTexte(IDC_NOMS_ELLIPSOIDE, "GRS 1980"));
  EXPECT_EQ(choisi(IDC_CODES_ELLIPSOIDE), "7019");
  EXPECT_EQ(page.m_Ellipsoide.Code, 7019);
  EXPECT_EQ(page.m_Ellipsoide.Nom, "GRS 1980");

  ASSERT_TRUE(p.ChoisirTexte(IDC_CODES_ELLIPSOIDE, "7022"));
  EXPECT_EQ(choisi(IDC_NOMS_ELLIPSOIDE), "International 1924");
  EXPECT_EQ(page.m_Ellipsoide.Code, 7022);
  EXPECT_DOUBLE_EQ(page.m_Ellipsoide.DemiGrandAxe, 6378388.0);

  // A name the code table knows under another name keeps the chosen name.
  ASSERT_TRUE(p.ChoisirTexte(IDC_NOMS_ELLIPSOIDE, "RGF93"));
  EXPECT_EQ(choisi(IDC_CODES_ELLIPSOIDE), std::to_string(page.m_Ellipsoide.Code));
  EXPECT_EQ(page.m_Ellipsoide.Nom, "RGF93");
}

// "From datum" opens IDD_DATUM; the handler given to Dialogues().Repondre drives that dialog when
// it opens.
TEST_F(PagesProjection, FromDatumTakesTheDatumsEllipsoidAndCancelChangesNothing) {
  CDatum datum;
  CPageEllipsoide page(7030, datum);
  CPropertySheet feuille(" Spheroid");
  feuille.AddPage(&page);
  Pilote p = Pilote::Ouvrir(feuille);

  test::Dialogues().Repondre(IDD_DATUM, [](Pilote& d) {
    EXPECT_EQ(d.Texte(IDC_DATUM), "WGS 1984");
    ASSERT_TRUE(d.ChoisirTexte(IDC_DATUM, "Agadez"));
    d.Cliquer(IDCANCEL);
  });
  // Cancel leaves both the ellipsoid (7030) and the datum as they were.
  p.Cliquer(IDC_DEPUIS_DATUM);
  EXPECT_EQ(page.m_Ellipsoide.Code, 7030);
  EXPECT_EQ(page.m_Datum.Nom, "WGS 1984");

  test::Dialogues().Repondre(IDD_DATUM, [](Pilote& d) {
    ASSERT_TRUE(d.ChoisirTexte(IDC_DATUM, "Agadez"));
    d.Cliquer(IDOK);
  });
  // OK with Agadez takes the datum and its ellipsoid 7011, which both lists then select.
  p.Cliquer(IDC_DEPUIS_DATUM);
  EXPECT_EQ(page.m_Datum.Nom, "Agadez");
  EXPECT_EQ(page.m_Ellipsoide.Code, 7011);
  int i = p.Selection(IDC_NOMS_ELLIPSOIDE);
  ASSERT_GE(i, 0);
  EXPECT_EQ(p.Elements(IDC_NOMS_ELLIPSOIDE)[static_cast<std::size_t>(i)], "Clarke 1880 (IGN)");
  i = p.Selection(IDC_CODES_ELLIPSOIDE);
  ASSERT_GE(i, 0);
  EXPECT_EQ(p.Elements(IDC_CODES_ELLIPSOIDE)[static_cast<std::size_t>(i)], "7011");
}

}  // namespace
