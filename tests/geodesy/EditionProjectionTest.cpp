// Editing a projection record: the Lambert zones written without a window,
// the direct codes, and the sheets of every type answered by the driver.
#include "geodesy/Datum.h"
#include "geodesy/EditerProjection.h"
#include "geodesy/Projection.h"
#include "platform/PropertySheet.h"
#include "resources/IdentifiantsGeodesie.h"
#include "commun/EnvironnementAffichage.h"
#include "tests/common/Test.h"

#include <cmath>
#include <string>

using plateforme::Pilote;

namespace {

// Converts degrees, minutes and seconds to arc-minutes, negative when west. For example,
// 2°20'14.025" gives 120 + 20 + 0.23375 = 140.23375.
double Longitude(int d, int m, double s, int ouest) {
  double v = d * 60.0 + m + s / 60.0;
  return ouest ? -v : v;
}
// Colatitude in arc-minutes from the north pole, where 5400 is 90°. North latitudes are subtracted
// and south ones added, so 49°30' N gives 5400 - 2970 = 2430 and 49°30' S gives 8370.
double Colatitude(int d, int m, double s, int sud) {
  double v = d * 60.0 + m + s / 60.0;
  return sud ? 5400.0 + v : 5400.0 - v;
}

// A record unlike every zone: UTM 33 South on WGS 84.
CProjection ProjectionDeDepart() {
  // Every field here differs from all zones: UTM type, meridian 15°E, scale 0.9996, northing
  // 10,000,000. A zone write that skips a field is therefore caught by the comparisons.
  CProjection p;
  p.DefinirType(CProjection::TypeUtm);
  p.DefinirFacteurEchelle(0.9996);
  p.DefinirMeridienCentralDms(15, 0, 0.0, 0);
  p.DefinirFausseOrigine(500000.0, 10000000.0);
  p.Finaliser();
  return p;
}

// The record that EditerProjection is expected to leave for one direct zone code. Type 3 is a
// tangent zone checked on k0; type 4 is a secant zone checked on its two parallels.
struct Zone {
  int code;
  int type;
  int ellipsoide;
  double meridien;  // arc-minutes
  double origine;   // colatitude, arc-minutes
  // Colatitudes in arc-minutes, checked only for type 4. They are 0 in tangent rows.
  double parallele1, parallele2;
  double k0;  // 0: left as it was
  double fe, fn;
};

// The Paris meridian, 140.23375 arc-minutes east, shared by codes 9 to 15.
const double kParis = Longitude(2, 20, 14.025, 0);

// Code 16's meridian -6120 is 102° west, and the 180 of codes 20 to 30 is 3° east. Codes 17 and 21
// are absent because they open a sheet (see kFeuilles).
const Zone kZones[] = {
    {9, 3, 7011, kParis, Colatitude(49, 30, 0, 0), 0, 0, 0.999877341, 600000, 200000},
    {10, 3, 7011, kParis, Colatitude(46, 48, 0, 0), 0, 0, 0.99987742, 600000, 200000},
    {11, 3, 7011, kParis, Colatitude(44, 6, 0, 0), 0, 0, 0.999877499, 600000, 200000},
    {12, 3, 7011, kParis, Colatitude(42, 9, 54, 0), 0, 0, 0.99994471, 234.358, 185361.369},
    {13, 3, 7022, kParis, Colatitude(46, 48, 0, 0), 0, 0, 0.9998775, 600000, 2200000},
    {14, 3, 7011, kParis, Colatitude(46, 48, 0, 0), 0, 0, 0.99987742, 600000, 2200000},
    {15, 4, 7011, kParis, Colatitude(42, 18, 0, 0), Colatitude(40, 30, 0, 0), Colatitude(44, 6, 0, 0), 0, 600000,
     600000},
    {16, 4, 7008, -6120.0, Colatitude(24, 0, 0, 0), Colatitude(17, 30, 0, 0), Colatitude(29, 30, 0, 0), 0, 2000000,
     2000000},
    {18, 3, 7034, Longitude(9, 54, 0, 0), Colatitude(36, 0, 0, 0), 0, 0, 0.999625544, 500000, 300000},
    {19, 3, 7034, Longitude(9, 54, 0, 0), Colatitude(33, 18, 0, 0), 0, 0, 0.999625769, 500000, 300000},
    {20, 4, 7019, 180.0, Colatitude(46, 30, 0, 0), Colatitude(44, 0, 0, 0), Colatitude(49, 0, 0, 0), 0, 700000,
     6600000},
    {22, 4, 7019, 180.0, Colatitude(42, 0, 0, 0), Colatitude(41, 15, 0, 0), Colatitude(42, 45, 0, 0), 0, 1700000,
     1200000},
    {23, 4, 7019, 180.0, Colatitude(43, 0, 0, 0), Colatitude(42, 15, 0, 0), Colatitude(43, 45, 0, 0), 0, 1700000,
     2200000},
    {24, 4, 7019, 180.0, Colatitude(44, 0, 0, 0), Colatitude(43, 15, 0, 0), Colatitude(44, 45, 0, 0), 0, 1700000,
     3200000},
    {25, 4, 7019, 180.0, Colatitude(45, 0, 0, 0), Colatitude(44, 15, 0, 0), Colatitude(45, 45, 0, 0), 0, 1700000,
     4200000},
    {26, 4, 7019, 180.0, Colatitude(46, 0, 0, 0), Colatitude(45, 15, 0, 0), Colatitude(46, 45, 0, 0), 0, 1700000,
     5200000},
    {27, 4, 7019, 180.0, Colatitude(47, 0, 0, 0), Colatitude(46, 15, 0, 0), Colatitude(47, 45, 0, 0), 0, 1700000,
     6200000},
    {28, 4, 7019, 180.0, Colatitude(48, 0, 0, 0), Colatitude(47, 15, 0, 0), Colatitude(48, 45, 0, 0), 0, 1700000,
     7200000},
    {29, 4, 7019, 180.0, Colatitude(49, 0, 0, 0), Colatitude(48, 15, 0, 0), Colatitude(49, 45, 0, 0), 0, 1700000,
     8200000},
    {30, 4, 7019, 180.0, Colatitude(50, 0, 0, 0), Colatitude(49, 15, 0, 0), Colatitude(50, 45, 0, 0), 0, 1700000,
     9200000},
};

class EditionProjection : public ::testing::Test {
 protected:
  // The sheet captions compared below are in language 2. TearDown puts language 0 back so that
  // other tests are not affected.
  void SetUp() override { Environnement.DefinirLangue(2); }
  void TearDown() override { Environnement.DefinirLangue(0); }
  CDatum datum;
};

// Each zone code returns 1 and opens no window. The fields match the row, and TypeEffectif maps
// the written fields back to the same code.
TEST_F(EditionProjection, EveryLambertZoneIsWrittenWithoutAWindowAndRecognisedBack) {
  for (const Zone& z : kZones) {
    SCOPED_TRACE(z.code);
    CProjection p = ProjectionDeDepart();
    ASSERT_EQ(EditerProjection(z.code, p, datum), 1);
    EXPECT_TRUE(test::Dialogues().Montres().empty()) << "no window for a zone";
    EXPECT_EQ(p.Type, z.type);
    EXPECT_EQ(p.Ellipsoide.Code, z.ellipsoide);
    EXPECT_NEAR(p.MeridienCentral, z.meridien, 1e-9);
    EXPECT_NEAR(p.ColatitudeOrigine, z.origine, 1e-9);
    if (z.type == 4) {
      EXPECT_NEAR(p.ColatitudeParallele1, z.parallele1, 1e-9);
      EXPECT_NEAR(p.ColatitudeParallele2, z.parallele2, 1e-9);
      // Secant rows carry k0 = 0, and the 0.9996 checked here is ProjectionDeDepart's factor
      // surviving the write.
      EXPECT_EQ(p.FacteurEchelle, 0.9996) << "a secant zone leaves the scale factor as it was";
    } else {
      EXPECT_EQ(p.FacteurEchelle, z.k0);
    }
    EXPECT_EQ(p.FausseAbscisse, z.fe);
    EXPECT_EQ(p.FausseOrdonnee, z.fn);
    EXPECT_EQ(p.TypeEffectif(), z.code);
  }
}

// Starts from a default record. The origin 44°06' N is read back as whole degrees and minutes in
// the north hemisphere, and -6120 arc-minutes reads as 102° with hemisphere 1 (west).
TEST_F(EditionProjection, LambertIIISudAndMexico) {
  CProjection p;
  ASSERT_EQ(EditerProjection(11, p, datum), 1);
  CAngleDms origine = p.LireLatitudeOrigineDms();
  EXPECT_EQ(origine.Degres, 44);
  EXPECT_EQ(origine.Minutes, 6);
  EXPECT_EQ(origine.Hemisphere, 0);
  ASSERT_EQ(EditerProjection(16, p, datum), 1);
  EXPECT_DOUBLE_EQ(p.MeridienCentral, -6120.0);
  CAngleDms meridien = p.LireMeridienCentralDms();
  EXPECT_EQ(meridien.Degres, 102);
  EXPECT_EQ(meridien.Hemisphere, 1);
}

// 31, 100 and 999 set a type directly, without a window, and return 1. The codes in the loop
// return 0 and leave the record equal to a fresh copy.
TEST_F(EditionProjection, DirectCodesAndUnknownCodes) {
  CProjection p = ProjectionDeDepart();
  EXPECT_EQ(EditerProjection(31, p, datum), 1);
  EXPECT_EQ(p.Type, CProjection::TypeWebMercator);
  EXPECT_EQ(EditerProjection(100, p, datum), 1);
  EXPECT_EQ(p.Type, CProjection::TypeDegresDecimaux);
  EXPECT_EQ(EditerProjection(999, p, datum), 1);
  EXPECT_EQ(p.Type, CProjection::TypeInconnue);

  for (int code : {0, 32, 35, 101, -1, 1000}) {
    SCOPED_TRACE(code);
    CProjection q = ProjectionDeDepart();
    CProjection avant = ProjectionDeDepart();
    EXPECT_EQ(EditerProjection(code, q, datum), 0);
    EXPECT_TRUE(q.EstEgale(avant));
  }
  EXPECT_TRUE(test::Dialogues().Montres().empty());
}

// A code that opens a property sheet, the caption the sheet must show, and the template of its
// first page.
struct Feuille {
  int code;
  const char* titre;
  UINT page;  // template of the type's page
};

// Several types share a page template: 1, 5 and 38 use IDD_PAGE_MC, and 6, 7, 21 and 34 use
// IDD_PAGE_MCPT. The leading and trailing spaces in the captions are compared exactly.
const Feuille kFeuilles[] = {
    {1, " Geographical projection (equirectangular)", IDD_PAGE_MC},
    {2, " UTM or TM Projection ", IDD_PAGE_UTM},
    {3, " Conical tangential Lambert projection", IDD_PAGE_LAMBERT_TANGENTE},
    {4, " Lambert conical secant projection", IDD_PAGE_LAMBERT_SECANTE},
    {5, " Mercator projection (cylindrical conformal)", IDD_PAGE_MC},
    {6, " Azimuthal stereographic projection", IDD_PAGE_MCPT},
    {7, " Azimuthal orthographic projection", IDD_PAGE_MCPT},
    {8, " Albert projection", IDD_PAGE_LAMBERT_SECANTE},
    {17, "Conforme de Gauss", IDD_PAGE_LAMBERT_TANGENTE},
    {21, " Bonne pseudo-conical projection", IDD_PAGE_MCPT},
    {34, " Azimuthal Lambert Equal Area projection", IDD_PAGE_MCPT},
    {38, " Miller projection (cylindrical)", IDD_PAGE_MC},
};

// A record every sheet accepts as it stands: tangent Lambert II Centre.
CProjection ProjectionLambert() {
  CProjection p;
  // Code 10 writes a tangent zone without a window. The return value is ignored.
  EditerProjection(10, p, CDatum());
  return p;
}

TEST_F(EditionProjection, EverySheetCancelledLeavesTheRecordAsItWas) {
  for (const Feuille& f : kFeuilles) {
    SCOPED_TRACE(f.code);
    CProjection p = ProjectionLambert();
    CProjection avant = ProjectionLambert();
    // The handler runs when the sheet opens inside EditerProjection. It edits the meridian and
    // then cancels.
    test::Dialogues().RepondreFeuille([](Pilote& s) {
      s.Taper(IDC_DEGRES_MERIDIEN, "7");
      s.Annuler();
    });
    // Cancel returns 0, and the typed meridian and the sheet's type are both dropped: the record
    // still equals a fresh copy and stays tangent.
    EXPECT_EQ(EditerProjection(f.code, p, datum), 0);
    EXPECT_TRUE(p.EstEgale(avant));
    EXPECT_EQ(p.Type, CProjection::TypeLambertTangente);
  }
}

TEST_F(EditionProjection, EverySheetHasItsCaptionItsPageAndTheSpheroidPageAndRendersReadably) {
  for (const Feuille& f : kFeuilles) {
    SCOPED_TRACE(f.code);
    CProjection p = ProjectionLambert();
    std::string dossier = test::Sortie();
    test::Dialogues().RepondreFeuille([&](Pilote& s) {
      // The driven window is the sheet itself, so it can be cast to read its caption and pages.
      auto& feuille = static_cast<CPropertySheet&>(s.Fenetre());
      CString titre;
      feuille.GetWindowText(titre);
      EXPECT_EQ(titre, f.titre);
      ASSERT_EQ(feuille.GetPageCount(), 2);
      EXPECT_EQ(feuille.GetPage(0)->m_nIDTemplate, f.page);
      EXPECT_EQ(feuille.GetPage(1)->m_nIDTemplate, static_cast<UINT>(IDD_PAGE_ELLIPSOIDE));
      // Apply and Help may exist but must not be visible.
      EXPECT_FALSE(s.Existe(ID_APPLY_NOW) && s.Visible(ID_APPLY_NOW));
      EXPECT_FALSE(s.Existe(IDHELP) && s.Visible(IDHELP));
      EXPECT_TRUE(s.EnregistrerPng(dossier + "/feuille-" + std::to_string(f.code) + "-parametres.png"));
      ASSERT_TRUE(s.ChoisirOnglet(1));
      EXPECT_TRUE(s.EnregistrerPng(dossier + "/feuille-" + std::to_string(f.code) + "-ellipsoide.png"));
      s.Ok();
    });
    // OK on an unedited sheet returns 1 and sets Type to the sheet's own code.
    EXPECT_EQ(EditerProjection(f.code, p, datum), 1);
    EXPECT_EQ(p.Type, f.code);
  }
}

TEST_F(EditionProjection, UtmSheetOffersTheUtmFalseOriginUnlessTheRecordIsUtm) {
  CProjection lambert = ProjectionLambert();
  CProjection sud = ProjectionDeDepart();
  for (CProjection* depart : {&lambert, &sud}) {
    // Lambert II Centre has northing 200000, yet the sheet offers 0. Only a record that is already
    // UTM keeps its 10,000,000.
    bool utm = depart == &sud;
    test::Dialogues().RepondreFeuille([&](Pilote& s) {
      EXPECT_EQ(s.Texte(IDC_X), "500000");
      EXPECT_EQ(s.Texte(IDC_Y), utm ? "10000000" : "0");
      s.Ok();
    });
    EXPECT_EQ(EditerProjection(2, *depart, datum), 1);
    EXPECT_EQ(depart->Type, CProjection::TypeUtm);
    EXPECT_EQ(depart->FausseOrdonnee, utm ? 10000000.0 : 0.0);
  }
}

// Zone 31 gives a central meridian of 180 arc-minutes (3°E), and ticking south gives northing
// 10,000,000. The ellipsoid chosen by name on the second tab becomes code 7022.
TEST_F(EditionProjection, UtmSheetAppliesZoneFactorAndEllipsoid) {
  CProjection p = ProjectionLambert();
  test::Dialogues().RepondreFeuille([](Pilote& s) {
    ASSERT_TRUE(s.ChoisirTexte(IDC_ZONE_UTM, "31"));
    s.Taper(IDC_FACTEUR_ECHELLE, "0.9996");
    s.Cliquer(IDC_UTM_SUD);
    ASSERT_TRUE(s.ChoisirOnglet(1));
    ASSERT_TRUE(s.ChoisirTexte(IDC_NOMS_ELLIPSOIDE, "International 1924"));
    s.Ok();
  });
  ASSERT_EQ(EditerProjection(2, p, datum), 1);
  EXPECT_EQ(p.Type, CProjection::TypeUtm);
  EXPECT_DOUBLE_EQ(p.MeridienCentral, 180.0);
  EXPECT_EQ(p.FacteurEchelle, 0.9996);
  EXPECT_EQ(p.FausseAbscisse, 500000.0);
  EXPECT_EQ(p.FausseOrdonnee, 10000000.0);
  EXPECT_EQ(p.Ellipsoide.Code, 7022);
  EXPECT_EQ(p.Ellipsoide.Nom, "International 1924");
  EXPECT_EQ(p.TypeEffectif(), CProjection::TypeUtm);
}

// Zone 9's factor 0.999877341 is shown and stored with eight decimals as 0.99987734. TypeEffectif
// still returns 9, so zone recognition tolerates that rounding.
TEST_F(EditionProjection, TangentSheetStoresTheEightDecimalFactorAndTheZoneIsStillRecognised) {
  CProjection p;
  ASSERT_EQ(EditerProjection(9, p, datum), 1);
  test::Dialogues().RepondreFeuille([](Pilote& s) {
    EXPECT_EQ(s.Texte(IDC_FACTEUR_ECHELLE), "0.99987734");
    s.Ok();
  });
  ASSERT_EQ(EditerProjection(3, p, datum), 1);
  EXPECT_EQ(p.FacteurEchelle, 0.99987734);
  EXPECT_EQ(p.TypeEffectif(), 9);
}

// Ticking south mirrors the origin and both parallels. For example, 46°30' becomes colatitude 5400
// + 2790 = 8190.
TEST_F(EditionProjection, SecantSheetMarkedSouthStoresBothParallelsSouth) {
  CProjection p;
  ASSERT_EQ(EditerProjection(20, p, datum), 1);
  test::Dialogues().RepondreFeuille([](Pilote& s) {
    s.Cliquer(IDC_SUD);
    s.Ok();
  });
  ASSERT_EQ(EditerProjection(4, p, datum), 1);
  EXPECT_NEAR(p.ColatitudeOrigine, Colatitude(46, 30, 0, 1), 1e-9);
  EXPECT_NEAR(p.ColatitudeParallele1, Colatitude(44, 0, 0, 1), 1e-9);
  EXPECT_NEAR(p.ColatitudeParallele2, Colatitude(49, 0, 0, 1), 1e-9);
  EXPECT_EQ(p.LireParallele1Dms().Hemisphere, 1);
  EXPECT_EQ(p.LireParallele2Dms().Hemisphere, 1);
}

// From the UTM record, the Bonne sheet shows its own false origin, 0 and 2700, not 500000 and
// 10,000,000. An origin typed as 0°0'0" N is stored as 0°0'30".
TEST_F(EditionProjection, BonneShowsItsOwnFalseOriginAndMovesOffTheEquator) {
  CProjection p = ProjectionDeDepart();
  test::Dialogues().RepondreFeuille([](Pilote& s) {
    EXPECT_EQ(s.Texte(IDC_X_ORIGINE), "0");
    EXPECT_EQ(s.Texte(IDC_Y_ORIGINE), "2700");
    s.Taper(IDC_DEGRES_LATITUDE, "0");
    s.Taper(IDC_MINUTES_LATITUDE, "0");
    s.Taper(IDC_SECONDES_LATITUDE, "0");
    s.Cliquer(IDC_NORD);
    s.Ok();
  });
  ASSERT_EQ(EditerProjection(21, p, datum), 1);
  CAngleDms origine = p.LireLatitudeOrigineDms();
  EXPECT_EQ(origine.Degres, 0);
  EXPECT_EQ(origine.Minutes, 0);
  EXPECT_EQ(origine.Secondes, 30.0);
  EXPECT_EQ(origine.Hemisphere, 0);
}

TEST_F(EditionProjection, MillerResetsTheFalseOriginAndMercatorKeepsIt) {
  // Both codes start from false origin 100, 200. Miller (38) sets it to 0, 0, while Mercator (5)
  // keeps it.
  for (int code : {38, 5}) {
    SCOPED_TRACE(code);
    CProjection p;
    p.DefinirFausseOrigine(100.0, 200.0);
    p.Finaliser();
    test::Dialogues().RepondreFeuille([](Pilote& s) { s.Ok(); });
    ASSERT_EQ(EditerProjection(code, p, datum), 1);
    EXPECT_EQ(p.FausseAbscisse, code == 38 ? 0.0 : 100.0);
    EXPECT_EQ(p.FausseOrdonnee, code == 38 ? 0.0 : 200.0);
  }
}

TEST_F(EditionProjection, TheDatumSeedsFromDatumAndNeverFlowsBack) {
  CDatum ntf;
  ASSERT_TRUE(ntf.DefinirParNom("Agadez"));
  CProjection p;
  test::Dialogues().RepondreFeuille([](Pilote& s) {
    ASSERT_TRUE(s.ChoisirOnglet(1));
    // Registered inside the sheet handler because the datum dialog opens only on the click below.
    // It must find Agadez, the datum passed to EditerProjection.
    test::Dialogues().Repondre(IDD_DATUM, [](Pilote& d) {
      EXPECT_EQ(d.Texte(IDC_DATUM), "Agadez");
      d.Cliquer(IDOK);
    });
    s.Cliquer(IDC_DEPUIS_DATUM);
    // Reads the text of the selected row of the codes combo.
    EXPECT_EQ(s.Elements(IDC_CODES_ELLIPSOIDE)[static_cast<std::size_t>(s.Selection(IDC_CODES_ELLIPSOIDE))], "7011");
    s.Ok();
  });
  ASSERT_EQ(EditerProjection(1, p, ntf), 1);
  EXPECT_EQ(p.Ellipsoide.Code, 7011);
  // The datum record keeps its name, so the dialog's choice only seeds the ellipsoid.
  EXPECT_EQ(ntf.Nom, "Agadez");
}

}  // namespace
