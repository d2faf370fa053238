// EPSG CRS lookup: the CRS table, the conversions handled and their chaining
// with the datum catalogue.
#include "geodesy/CrsEpsg.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/TablesGeodesiques.h"

#include "tests/common/Test.h"

#include <set>

namespace {

using namespace tables_geodesiques;

// Counts distinct CRS codes over all rows, and rows per conversion. The spot rows then check
// DecomposerCrsEpsg, where -1 stands for no datum or no conversion in the table.
TEST(EpsgCrs, TableCountsAndTellingRows) {
  std::set<int> codes;
  int c15593 = 0, c15592 = 0;
  for (const EntreeCrsEpsg& e : CrsEpsg) {
    codes.insert(e.Crs);
    c15593 += e.Conversion == 15593;
    c15592 += e.Conversion == 15592;
  }
  EXPECT_EQ(codes.size(), 3653u);
  EXPECT_EQ(*codes.begin(), 2000);
  EXPECT_EQ(*codes.rbegin(), 32766);
  EXPECT_EQ(c15593, 51);
  EXPECT_EQ(c15592, 48);
  struct {
    int crs, datum, conversion;
  } lignes[] = {{2000, 6600, 19942}, {2154, 6171, 18085}, {2192, 6230, 18086}, {3119, 6192, 18415},
                {3785, 6055, 19847}, {3857, 6326, 3856}, {3942, 6171, 18101}, {3950, 6171, 18109}, {4055, 6055, -1},
                {4230, 6230, -1},    {4258, 6258, 15593}, {4326, 6326, 15593}, {4979, 6326, 15592},
                {5600, 5195, -1},    {5819, 6326, 15594}, {5820, 6326, 15595}, {5821, -1, 19850},
                {23031, 6230, 16031}, {26986, 6269, 12031}, {26987, 6269, 12032}, {27561, 6807, 18091},
                {27564, 6807, 18094}, {27572, 6807, 18082}, {32631, 6326, 16031}, {32766, 6326, 16636}};
  for (const auto& l : lignes) {
    int datum = 0, conversion = 0;
    ASSERT_TRUE(DecomposerCrsEpsg(l.crs, datum, conversion)) << l.crs;
    EXPECT_EQ(datum, l.datum) << l.crs;
    EXPECT_EQ(conversion, l.conversion) << l.crs;
  }
}

// Failing lookups leave both outputs at their sentinels 11 and 22. 3858 and 2036 fall inside the
// code range but are absent.
TEST(EpsgCrs, CodesOutsideTheTableLeaveTheOuts) {
  for (int code : {1999, 32767, 3858, 2036, -1}) {
    int datum = 11, conversion = 22;
    EXPECT_FALSE(DecomposerCrsEpsg(code, datum, conversion)) << code;
    EXPECT_EQ(datum, 11);
    EXPECT_EQ(conversion, 22);
  }
}

TEST(EpsgCrs, ConversionsHandled) {
  int gerees = 0;
  // Each code gets a fresh record, and the 1 or 0 returns are summed. 147 codes below 40000 are
  // handled.
  for (int code = 0; code < 40000; ++code) {
    CProjection p;
    gerees += DefinirParConversionEpsg(p, code);
  }
  EXPECT_EQ(gerees, 147);
}

TEST(EpsgCrs, UtmAndLambertConversions) {
  // p is reused across calls, so every field checked after each call must have been rewritten by
  // that call. For example, 16101 gives 177°W with northing 10,000,000, and 16030 gives 3°W with
  // northing 0.
  CProjection p;
  ASSERT_EQ(DefinirParConversionEpsg(p, 16101), 1);
  EXPECT_EQ(p.Type, CProjection::TypeUtm);
  EXPECT_EQ(p.CodeEpsg, 16101);
  EXPECT_EQ(p.DegresMeridien, 177);
  EXPECT_EQ(p.OuestMeridien, 1);
  EXPECT_EQ(p.FausseOrdonnee, 10000000.0);
  EXPECT_EQ(p.FacteurEchelle, 0.9996);

  ASSERT_EQ(DefinirParConversionEpsg(p, 16030), 1);
  EXPECT_EQ(p.DegresMeridien, 3);
  EXPECT_EQ(p.OuestMeridien, 1);
  EXPECT_EQ(p.FausseOrdonnee, 0.0);

  ASSERT_EQ(DefinirParConversionEpsg(p, 18109), 1);
  EXPECT_EQ(p.Type, CProjection::TypeLambertSecante);
  EXPECT_EQ(p.DegresLatitudeOrigine, 50);
  EXPECT_EQ(p.DegresParallele1, 49);
  EXPECT_EQ(p.MinutesParallele1, 15);
  EXPECT_EQ(p.DegresParallele2, 50);
  EXPECT_EQ(p.MinutesParallele2, 45);
  EXPECT_EQ(p.FausseAbscisse, 1700000.0);
  EXPECT_EQ(p.FausseOrdonnee, 9200000.0);

  ASSERT_EQ(DefinirParConversionEpsg(p, 12031), 1);
  EXPECT_EQ(p.DegresMeridien, 71);
  EXPECT_EQ(p.MinutesMeridien, 30);
  EXPECT_EQ(p.OuestMeridien, 1);

  ASSERT_EQ(DefinirParConversionEpsg(p, 18094), 1);
  EXPECT_EQ(p.Type, CProjection::TypeLambertTangente);
  EXPECT_EQ(p.Ellipsoide.Code, 7011);
  EXPECT_NEAR(p.SecondesMeridien, 14.025, 1e-9);
  EXPECT_EQ(p.MinutesLatitudeOrigine, 9);
  EXPECT_NEAR(p.SecondesLatitudeOrigine, 54.0, 1e-9);
  EXPECT_EQ(p.FausseAbscisse, 234.358);

  ASSERT_EQ(DefinirParConversionEpsg(p, 3785), 1);
  EXPECT_EQ(p.Type, CProjection::TypeWebMercator);
  EXPECT_EQ(p.CodeEpsg, 3785);
}

// The two Mercators of web map servers: World Mercator on the WGS 84
// ellipsoid (type 5) and the spherical one of web maps (type 31).
TEST(EpsgCrs, MercatorsOfMapServers) {
  const struct {
    int crs, conversion, type;
  } cas[] = {{3395, 19883, CProjection::TypeMercator}, {3857, 3856, CProjection::TypeWebMercator}};
  for (const auto& c : cas) {
    CDatum d;
    CProjection p;
    ASSERT_TRUE(AppliquerCrsEpsg(c.crs, d, p)) << c.crs;
    EXPECT_EQ(d.Code, 6326) << c.crs;
    EXPECT_EQ(p.Type, c.type) << c.crs;
    EXPECT_EQ(p.CodeEpsg, c.conversion) << c.crs;
    EXPECT_EQ(p.Ellipsoide.Code, 7030) << c.crs;
    EXPECT_EQ(p.MeridienCentral, 0.0) << c.crs;
    EXPECT_EQ(p.FausseAbscisse, 0.0) << c.crs;
    EXPECT_EQ(p.FausseOrdonnee, 0.0) << c.crs;
    // A Mercator database on WGS 84 (as the demonstration's) is the same
    // projection as the one of its code.
    CProjection base;
    base.DefinirType(c.type);
    base.DefinirEllipsoideParCode(7030);
    base.Finaliser();
    EXPECT_TRUE(base.EstEgale(p)) << c.crs;
  }
}

TEST(EpsgCrs, UnhandledConversionOnlyResetsTheCode) {
  CProjection p;
  ASSERT_EQ(DefinirParConversionEpsg(p, 16031), 1);
  // After a handled UTM conversion, each unhandled code returns 0 and only sets CodeEpsg to -1.
  // Type and meridian stay.
  for (int code : {16161, 16000, 18085, 19847, -1}) {
    EXPECT_EQ(DefinirParConversionEpsg(p, code), 0) << code;
    EXPECT_EQ(p.CodeEpsg, -1);
    EXPECT_EQ(p.Type, CProjection::TypeUtm);
    EXPECT_EQ(p.DegresMeridien, 3);
  }
}

TEST(EpsgCrs, ApplyingCrsCodes) {
  // d and p carry over between calls, so each application must overwrite the earlier datum and
  // projection.
  CDatum d;
  CProjection p;
  ASSERT_TRUE(AppliquerCrsEpsg(32631, d, p));
  EXPECT_EQ(d.Nom, "WGS 1984");
  EXPECT_EQ(d.Code, 6326);
  EXPECT_EQ(p.Type, CProjection::TypeUtm);
  EXPECT_EQ(p.DegresMeridien, 3);
  EXPECT_EQ(p.OuestMeridien, 0);
  EXPECT_EQ(p.FausseAbscisse, 500000.0);
  EXPECT_EQ(p.CodeEpsg, 16031);
  EXPECT_EQ(p.Ellipsoide.Code, 7030);

  ASSERT_TRUE(AppliquerCrsEpsg(23031, d, p));
  EXPECT_EQ(d.Nom, "EUROPEAN 1950 (Mean Value)");
  EXPECT_EQ(d.Dx, -87.0);
  EXPECT_EQ(p.Ellipsoide.Code, 7022);
  EXPECT_EQ(p.DegresMeridien, 3);

  ASSERT_TRUE(AppliquerCrsEpsg(4326, d, p));
  EXPECT_EQ(p.Type, CProjection::TypeGeographique);
  EXPECT_EQ(p.CodeEpsg, 15593);

  ASSERT_TRUE(AppliquerCrsEpsg(27561, d, p));
  EXPECT_EQ(d.Nom, "Nouvelle Triangulation Francaise (Paris)");
  EXPECT_EQ(d.MeridienOrigine, 8903);
  EXPECT_EQ(p.Type, CProjection::TypeLambertTangente);
  EXPECT_EQ(p.Ellipsoide.Code, 7011);
  EXPECT_EQ(p.DegresLatitudeOrigine, 49);
  EXPECT_EQ(p.MinutesLatitudeOrigine, 30);

  EXPECT_FALSE(AppliquerCrsEpsg(32766, d, p));  // conversion 16636 not handled
  EXPECT_FALSE(AppliquerCrsEpsg(4230, d, p));   // no conversion
  EXPECT_FALSE(AppliquerCrsEpsg(2154, d, p));   // name outside the catalogue
  // After these failures the datum name is empty. A failed application with a code in the table
  // can leave d changed, unlike a code outside the table (next test).
  EXPECT_EQ(d.Nom, "");
  EXPECT_FALSE(AppliquerCrsEpsg(3942, d, p));
}

TEST(EpsgCrs, CodeOutsideTheTableLeavesTheRecords) {
  CDatum d;
  ASSERT_TRUE(d.DefinirParNom("Agadez"));
  CProjection p;
  ASSERT_EQ(DefinirParConversionEpsg(p, 16031), 1);
  EXPECT_FALSE(AppliquerCrsEpsg(3858, d, p));
  EXPECT_EQ(d.Nom, "Agadez");
  EXPECT_EQ(p.CodeEpsg, 16031);
}

// Counts rows of the table, not distinct codes, for which both the datum and the conversion apply.
TEST(EpsgCrs, CountOfCompletelyApplicableCodes) {
  int complets = 0;
  for (const EntreeCrsEpsg& e : CrsEpsg) {
    CDatum d;
    CProjection p;
    complets += AppliquerCrsEpsg(e.Crs, d, p);
  }
  EXPECT_EQ(complets, 727);
}

}  // namespace
