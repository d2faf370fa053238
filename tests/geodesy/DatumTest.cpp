// The datum catalogue, the lookups by name, EPSG code and ESRI name, and the
// DATUM texts of ESRI projection text.
#include "geodesy/Datum.h"
#include "geodesy/TablesGeodesiques.h"

#include "tests/common/Test.h"

#include <iterator>
#include <set>
#include <string>

namespace {

using namespace tables_geodesiques;

TEST(DatumCatalogue, CountsOfTheTables) {
  std::set<std::string> noms;
  int avecTexte = 0;
  // The set collapses repeated names, so 447 counts distinct names, not rows.
  for (const EntreeDatum& e : Datums) noms.insert(e.Nom);
  EXPECT_EQ(noms.size(), 447u);
  EXPECT_EQ(std::string(Datums[0].Nom), "ABIDJAN 1987");
  // NombreDatumsListe marks the end of the listed part; its last row is the same ZANDERIJ entry
  // the combo box shows at index 441.
  EXPECT_EQ(std::string(Datums[NombreDatumsListe - 1].Nom), "ZANDERIJ (Suriname)");
  std::set<std::string> nomsWkt;
  for (const EntreeTexteWkt& e : TextesWkt) {
    nomsWkt.insert(e.Nom);
    // The comparison adds 1 for each entry whose text is not empty, so 359 of the entries carry a
    // text.
    avecTexte += e.Texte[0] != 0;
  }
  EXPECT_EQ(nomsWkt.size(), 440u);
  EXPECT_EQ(avecTexte, 359);
  std::set<int> codes;
  for (const EntreeCodeDatum& e : CodesDatums) codes.insert(e.Code);
  EXPECT_EQ(codes.size(), 407u);
  // 318 codes name the first catalogue row of their code; three more of the
  // other names ("Ain el Abd 1970 (Saudi Arabia)", "EUROPEAN 1979 (Mean
  // Value)", "WGS 1966") are catalogue names too.
  int complets = 0;
  for (const EntreeCodeDatum& e : CodesDatums) {
    CDatum d;
    ASSERT_TRUE(d.DefinirParCode(e.Code));
    // DefinirParNom is given the name DefinirParCode just wrote; its bool result adds 1 only when
    // that name is also a catalogue row.
    complets += d.DefinirParNom(d.Nom);
  }
  EXPECT_EQ(complets, 321);
}

TEST(DatumCatalogue, DefaultIsWgs1984) {
  CDatum d;
  EXPECT_EQ(d.Nom, "WGS 1984");
  EXPECT_EQ(d.Code, 6326);
  EXPECT_EQ(d.MeridienOrigine, 8901);
  EXPECT_EQ(d.Ellipsoide.Code, 7030);
  EXPECT_TRUE(d.DecalagesDonnes);
  EXPECT_EQ(d.Dx, 0.0);
}

// One expected outcome of DefinirParNom; code -1 is expected for names with no code, and rows with
// decalages false expect zero shifts.
struct CasNom {
  const char* nom;
  int code;
  int ellipsoide;
  int meridien;
  bool decalages;
  double dx, dy, dz;
};

TEST(DatumCatalogue, LookupByNameFillsTheRecord) {
  const CasNom cas[] = {
      {"EUROPEAN 1950 (Greece)", -1, 7022, 8901, true, -84, -95, -130},
      {"Agadez", 6206, 7011, 8901, false, 0, 0, 0},
      {"NAD Michigan", 6268, 7030, 8901, false, 0, 0, 0},
      {"Greek", 6120, 7004, 8901, false, 0, 0, 0},
      {"WGS 1984", 6326, 7030, 8901, true, 0, 0, 0},
      {"ABIDJAN 1987", 6143, 7012, 8901, true, -124.76, 53, 466.79},
      {"ADINDAN (Mean Value)", 6201, 7012, 8901, true, -166, -15, 204},
      {"ARC 1950 (Mean Value)", 6209, 7013, 8901, true, -143, -90, -294},
      {"EUROPEAN 1950 (Mean Value)", 6230, 7022, 8901, true, -87, -98, -121},
      {"NORTH AMERICAN 1927 (Mean Value)", 6267, 7008, 8901, true, -8, 160, 176},
      {"PROVISIONAL SOUTH AMERICA 1956 (Southern Chile)", 6248, 7022, 8901, true, -305, 243, -442},
      {"TOKYO (Mean Value)", 6301, 7004, 8901, true, -148, 507, 685},
      {"TOKYO (Japan)", 6301, 7004, 8901, true, -148, 507, 685},
      {"CH1903+", 6150, 7004, 8901, true, 674.374, 15.056, 405.346},
      {"CH1903 (Bern)", 6801, 7004, 8907, true, 674.374, 15.056, 405.346},
      {"CH1903", 6149, 7004, 8901, true, 674.4, 15.1, 405.3},
      {"WGS 1972", 6322, 7043, 8901, true, 0, 0, 4},
      {"WGS 1966", 6322, 7025, 8901, true, 0, 0, 4},
      {"GEODETIC DATUM OF AUSTRALIA (GDA94)", 6283, 7019, 8901, true, -6.2, 4.3, 3.9},
      {"GRS 1980", -1, 7019, 8901, true, -60.31, 245.935, 31.008},
      {"Maupiti 83", 6692, 7022, 8901, true, 217.037, 86.959, 23.956},
      {"Reseau Geodesique de la Polynesie Francaise", 6687, 7019, 8901, true, -217.037, -86.959, -23.956},
      {"Nakhl-e Ghanem", 6693, 7030, 8901, true, 0, -0.15, 0.68},
      {"European Datum 1987", 6231, 7022, 8901, true, 0, 0, 0},
      {"PORTO SANTO 1936", 6615, 7022, 8901, true, 0, 0, 0},
      {"Nouvelle Triangulation Francaise (Paris)", 6807, 7011, 8903, true, -168, -60, 320},
      {"Ancienne Triangulation Francaise (Paris)", 6901, 7027, 8914, false, 0, 0, 0},
      {"Popular Visualisation Datum", 6055, 7030, 8901, false, 0, 0, 0},
      {"Lisbon 1937 (Lisbon)", 6803, 7022, 8901, true, -304.046, -60.576, 103.64},
      {"VOIROL UNIFIE/Sud Algérie", -1, 7011, 8901, true, -123, -206, 219},
  };
  for (const CasNom& c : cas) {
    SCOPED_TRACE(c.nom);
    CDatum d;
    // A meridian no row uses, so each case proves DefinirParNom writes MeridienOrigine instead of
    // leaving it alone.
    d.MeridienOrigine = 9999;
    ASSERT_TRUE(d.DefinirParNom(c.nom));
    EXPECT_EQ(d.Nom, c.nom);
    EXPECT_EQ(d.Code, c.code);
    EXPECT_EQ(d.Ellipsoide.Code, c.ellipsoide);
    EXPECT_EQ(d.MeridienOrigine, c.meridien);
    EXPECT_EQ(d.DecalagesDonnes, c.decalages);
    EXPECT_DOUBLE_EQ(d.Dx, c.dx);
    EXPECT_DOUBLE_EQ(d.Dy, c.dy);
    EXPECT_DOUBLE_EQ(d.Dz, c.dz);
  }
}

TEST(DatumCatalogue, FailedLookupByNameEmptiesTheNameAndKeepsTheEllipsoid) {
  CDatum d;
  ASSERT_TRUE(d.DefinirParNom("Agadez"));
  // Lookup is case-sensitive: the lowercase spelling fails although WGS 1984 itself is a catalogue
  // row.
  EXPECT_FALSE(d.DefinirParNom("wgs 1984"));
  EXPECT_EQ(d.Nom, "");
  EXPECT_EQ(d.Code, -1);
  EXPECT_FALSE(d.DecalagesDonnes);
  // Name, code and shift flag are cleared, but the ellipsoid still has the code set by the Agadez
  // lookup.
  EXPECT_EQ(d.Ellipsoide.Code, 7011);
}

TEST(DatumCatalogue, EmptyNameLooksTheRecordsOwnNameUp) {
  CDatum d;
  d.Nom = "ACCRA";
  d.Code = 1234;
  // An empty argument makes the record look up its own Nom, and the row found replaces the made-up
  // code 1234 with 6168.
  ASSERT_TRUE(d.DefinirParNom(""));
  EXPECT_EQ(d.Nom, "ACCRA");
  EXPECT_EQ(d.Code, 6168);
  EXPECT_EQ(d.Ellipsoide.Code, 7029);
}

TEST(DatumCatalogue, LookupByCodeSetsNameAndCodeOnly) {
  struct {
    int code;
    const char* nom;
    int meridien;  // expected (record starts at 8901)
    bool resultat;
  } cas[] = {
      {6120, "Greek", 8901, true},
      {6121, "Greek Geodetic Reference System 1987", 8901, true},
      {6209, "ARC 1950 (Mean Value)", 8901, true},
      {6810, "Tananarive 1925 (Paris)", 8903, true},
      {6814, "Stockholm 1938 (Stockholm)", 8911, true},
      {6818, "S-JTSK (Ferro)", 8909, true},
      {6204, "Ain el Abd 1970 (Saudi Arabia)", 8901, true},
      {6171, "Reseau Geodesique Francais 1993", 8901, true},
      {6017, "", 8901, false},
      {1034, "", 8901, false},
      {-1, "", 8901, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.code);
    CDatum d;
    ASSERT_TRUE(d.DefinirParNom("Agadez"));
    EXPECT_EQ(d.DefinirParCode(c.code), c.resultat);
    EXPECT_EQ(d.Nom, c.nom);
    // Code is expected to equal the requested value even when the lookup fails, as with 6017, 1034
    // and -1, while the name is emptied.
    EXPECT_EQ(d.Code, c.code);
    // The meridian follows the code: 6810, 6814 and 6818 move it off 8901, and failing codes end
    // at 8901.
    EXPECT_EQ(d.MeridienOrigine, c.meridien);
    // Ellipsoid and shifts stay those of the previous datum.
    EXPECT_EQ(d.Ellipsoide.Code, 7011);
    EXPECT_FALSE(d.DecalagesDonnes);
  }
}

TEST(DatumCatalogue, EqualityComparesEllipsoidAndShiftsOnly) {
  CDatum wgs84, bermudes, itrf, wgs72, wgs66;
  ASSERT_TRUE(bermudes.DefinirParNom("Bermuda 2000"));
  ASSERT_TRUE(itrf.DefinirParNom("ITRF 2000"));
  ASSERT_TRUE(wgs72.DefinirParNom("WGS 1972"));
  ASSERT_TRUE(wgs66.DefinirParNom("WGS 1966"));
  // Bermuda 2000 matches the default record although the names differ, since EstEgal looks at
  // ellipsoid and shifts only.
  EXPECT_TRUE(wgs84.EstEgal(bermudes));
  EXPECT_FALSE(wgs84.EstEgal(itrf));
  // WGS 1972 and WGS 1966 share shifts 0, 0, 4 in the name lookup cases above but have ellipsoids
  // 7043 and 7025, so they differ.
  EXPECT_FALSE(wgs72.EstEgal(wgs66));
  CDatum autre;
  autre.Nom = "WGS 84";
  EXPECT_EQ(ComparerNomsDatum(wgs84, CDatum()), 0);
  // ComparerNomsDatum returns 0 for equal names and 1 for "WGS 1984" against "WGS 84".
  EXPECT_EQ(ComparerNomsDatum(wgs84, autre), 1);
}

TEST(DatumCatalogue, CopyKeepsThePrimeMeridian) {
  CDatum paris;
  ASSERT_TRUE(paris.DefinirParNom("Nouvelle Triangulation Francaise (Paris)"));
  CDatum copie;
  copie.Copier(paris);
  EXPECT_EQ(copie.Nom, paris.Nom);
  EXPECT_EQ(copie.Code, 6807);
  EXPECT_EQ(copie.MeridienOrigine, 8903);
  EXPECT_EQ(copie.Ellipsoide.Code, 7011);
  EXPECT_DOUBLE_EQ(copie.Ellipsoide.E2, paris.Ellipsoide.E2);
  EXPECT_EQ(copie.Dx, paris.Dx);
  CDatum affecte;
  // Plain assignment must carry the prime meridian 8903 just as Copier does.
  affecte = paris;
  EXPECT_EQ(affecte.MeridienOrigine, 8903);
}

TEST(DatumCatalogue, ShiftsAreNeverReadFromPrj) {
  CDatum d;
  // The call returns false for this file and leaves the default WGS 1984 record unchanged.
  EXPECT_FALSE(d.LireDecalagesPrj("nimporte.prj"));
  EXPECT_EQ(d.Nom, "WGS 1984");
}

TEST(DatumEsri, CountsOfTheNameTable) {
  EXPECT_EQ(std::size(NomsEsri), 254u);
  std::set<std::string> noms;
  for (const EntreeNomEsri& e : NomsEsri) noms.insert(e.Nom);
  EXPECT_EQ(noms.size(), 249u);  // 254 rows, five names twice
  // The first row of a name is the one that counts.
  int inconnus = 0, horsCatalogue = 0;
  std::set<std::string> vus;
  for (const EntreeNomEsri& e : NomsEsri) {
    // insert().second is false for a repeated name, so only the first row of each name is checked.
    if (!vus.insert(e.Nom).second) continue;
    CDatum d;
    // A code DefinirParCode rejects counts as unknown; a known code whose name is not itself a
    // catalogue row counts as outside the catalogue.
    if (!d.DefinirParCode(e.Code)) {
      ++inconnus;
    } else if (!d.DefinirParNom(d.Nom)) {
      ++horsCatalogue;
    }
  }
  EXPECT_EQ(inconnus, 10);  // D_D48, D_RGM04, D_Samboja, D_Douala, D_Sudan...
  EXPECT_EQ(horsCatalogue, 28);
}

TEST(DatumEsri, NamesLeadToCatalogueRecords) {
  CDatum d;
  ASSERT_TRUE(d.DefinirParNomEsri("D_Abidjan_1987"));
  EXPECT_EQ(d.Nom, "ABIDJAN 1987");
  EXPECT_EQ(d.Code, 6143);
  EXPECT_EQ(d.Ellipsoide.Code, 7012);
  EXPECT_DOUBLE_EQ(d.Dx, -124.76);
  ASSERT_TRUE(d.DefinirParNomEsri("D_North_American_1927"));
  // The name leads to the Mean Value row of North American 1927, not to one of its regional rows.
  EXPECT_EQ(d.Nom, "NORTH AMERICAN 1927 (Mean Value)");
  EXPECT_EQ(d.Code, 6267);
  ASSERT_TRUE(d.DefinirParNomEsri("D_Monte_Mario"));
  EXPECT_EQ(d.Nom, "Monte Mario");
  EXPECT_EQ(d.Code, 6265);
  EXPECT_EQ(d.MeridienOrigine, 8901);
}

TEST(DatumEsri, RefusedNames) {
  CDatum d;
  ASSERT_TRUE(d.DefinirParNom("Agadez"));
  // Matching is case-sensitive and an empty name fails; neither failure touches the Agadez record.
  EXPECT_FALSE(d.DefinirParNomEsri("d_abidjan_1987"));
  EXPECT_FALSE(d.DefinirParNomEsri(""));
  EXPECT_EQ(d.Nom, "Agadez");
  EXPECT_EQ(d.Code, 6206);

  EXPECT_FALSE(d.DefinirParNomEsri("D_D48"));
  EXPECT_EQ(d.Nom, "");
  // D_D48 is in the name table but its code 1031 is rejected, so the code is kept and the name
  // emptied, as a failed code lookup does.
  EXPECT_EQ(d.Code, 1031);

  EXPECT_FALSE(d.DefinirParNomEsri("D_Tete"));
  EXPECT_EQ(d.Nom, "");
  // D_Tete ends with Code -1 instead, so no code was found for it.
  EXPECT_EQ(d.Code, -1);
}

TEST(DatumEsri, DatumTexts) {
  struct {
    const char* nom;
    const char* texte;
  } cas[] = {
      {"ADINDAN (Senegal)", "DATUM[\"D_Adindan\",SPHEROID[\"Clarke_1880_RGS\",6378249.145,293.465]]"},
      {"WGS 1984", "DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]]"},
      {"ARC 1960 (Kenya)", "DATUM[\"D_Arc_1960\",SPHEROID[\"Clarke_1880_RGS\",6378249.145,293.465]]"},
      {"CAPE (South Africa)", "DATUM[\"D_Cape\",SPHEROID[\"Clarke_1880_Arc\",6378249.145,293.466307656]]"},
      {"WGS 1966", "DATUM[\"D_WGS_1966\",SPHEROID[\"WGS_1966\",6378145.0,298.25]]"},
      {"Islands Network 2004", "DATUM[\"D_Islands_Network_2004\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]]"},
      {"NORTH AMERICAN 1927 (Alaska)", ""},
      {"ARC 1960 (Mean Value)", ""},
      {"Unknown datum", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    CDatum d;
    d.Nom = c.nom;
    // texte starts non-empty so each case shows that EcrireTexteWkt overwrites it, with an empty
    // string when it returns false.
    CString texte = "ancien";
    EXPECT_EQ(d.EcrireTexteWkt(texte), c.texte[0] != 0);
    EXPECT_EQ(texte, c.texte);
  }
}

}  // namespace
