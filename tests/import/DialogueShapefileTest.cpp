// The Shapefile import dialog (513) and the split's Shapefile page (514)
// driven as a user would, without a screen.
#include "import/DialogImporterShapefile.h"

#include "commun/EnvironnementAffichage.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsImport.h"
#include "tests/common/Test.h"
#include "tests/import/ShapefileEssai.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

// Scoped setup: English messages and a WGS 84 database datum marked as recognised, which the datum
// checks compare the ".prj" against. The destructor resets the language and the recognised flag.
struct Contexte {
  Contexte() {
    Environnement.DefinirLangue(2);
    BaseOuverte.DatumBase.InitialiserWgs84();
    BaseOuverte.DatumReconnu = 1;
  }
  ~Contexte() {
    Environnement.DefinirLangue(0);
    BaseOuverte.DatumReconnu = 0;
  }
};

// Returns an empty string when no box has been shown, so comparisons need no separate emptiness
// check.
std::string DerniereBoite() {
  return test::Boites().Boites().empty() ? "" : test::Boites().Boites().back().texte;
}

// Writes one Shapefile set (".shp", ".shx", ".dbf") under the base path, built from the given
// shape type and records.
void Ecrire(const std::string& base, int type, const std::vector<std::string>& enregistrements,
            const std::string& dbf) {
  std::string shp, shx;
  essai::Fichiers(type, enregistrements, shp, shx);
  test::EcrireOctets(base + ".shp", shp);
  test::EcrireOctets(base + ".shx", shx);
  test::EcrireOctets(base + ".dbf", dbf);
}

// A ".prj" whose datum differs from the database's WGS 84, so the dialog offers a datum change.
const char* kPrjEd50 =
    "PROJCS[\"ED50_UTM_zone_31N\",GEOGCS[\"GCS_European_1950\",DATUM[\"D_European_1950\",SPHEROID["
    "\"International_1924\",6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
    "PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
    "UNIT[\"Meter\",1.0]]";
// A ".prj" in the database's own datum, for which no change applies.
const char* kPrjWgs84 =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

}  // namespace

// The kinds a shape type allows, and the choice the dialog starts on.
TEST(DialogueShapefile, GenresSelonLeType) {
  Contexte contexte;
  const std::string dossier = test::Temporaire();
  const std::string dbf = essai::Dbf({{"NOM", 'C', 8}}, {{"a"}});
  // zone, ligne and point give whether each of the three kind radios is enabled.
  struct Cas {
    int type;
    std::string enregistrement;
    bool zone, ligne, point;
    int choisi;  // radio checked, -1 none
  } cas[] = {
      {1, essai::Point(1, 1, 1), false, false, true, 2},
      {28, essai::Multipoint(28, {1, 1}, true), false, false, true, 2},
      {3, essai::Parties(3, {essai::Carre(0, 0, 1)}), true, true, false, 1},
      {15, essai::Parties(15, {essai::Carre(0, 0, 1)}), true, false, false, 0},
      {31, essai::Nul(), false, false, false, -1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.type);
    // One base name per type, so the sets do not overwrite each other in the shared folder.
    const std::string base = dossier + "/t" + std::to_string(c.type);
    Ecrire(base, c.type, {c.enregistrement}, dbf);
    CDialogImporterShapefile dialogue(base.c_str());
    Pilote p = Pilote::Ouvrir(dialogue);
    EXPECT_EQ(p.Actif(IDC_SHP_GENRE), c.zone);
    EXPECT_EQ(p.Actif(IDC_SHP_GENRE + 1), c.ligne);
    EXPECT_EQ(p.Actif(IDC_SHP_GENRE + 2), c.point);
    // Exactly the radio at index choisi is checked; for -1 none is.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(p.Coche(IDC_SHP_GENRE + k) == BST_CHECKED, k == c.choisi) << k;
    EXPECT_EQ(p.Texte(IDC_SHP_NOMBRE), "This Shapefile contains 1 objects.");
    EXPECT_EQ(p.Elements(IDC_SHP_CHAMPS), std::vector<std::string>{"NOM"});
    // With no kind available, OK shows the message and the dialog stays open.
    if (c.choisi < 0) {
      test::Boites().Repondre(IDOK);
      ASSERT_TRUE(p.Cliquer(IDOK));
      EXPECT_FALSE(p.Termine());
      EXPECT_EQ(DerniereBoite(), "Type of Shapefile not implemented !");
    }
  }
}

// OK without a field asks what to make: Yes generated keys, No values,
// Cancel stays; a field chosen lists its first 200 live values.
TEST(DialogueShapefile, ChampEtQuestion) {
  Contexte contexte;
  const std::string dossier = test::Temporaire();
  std::vector<std::vector<std::string>> lignes;
  std::vector<std::string> points;
  for (int i = 0; i < 250; ++i) {
    // In a DBF record a leading "*" marks it as deleted, so record 3 is dead. The other NOM values
    // carry two leading spaces, which the value list strips.
    lignes.push_back(i == 3 ? std::vector<std::string>{"*", "efface", "3"}
                            : std::vector<std::string>{"  v" + std::to_string(i), std::to_string(i)});
    points.push_back(essai::Point(1, i, i));
  }
  const std::string base = dossier + "/p";
  Ecrire(base, 1, points, essai::Dbf({{"NOM", 'C', 8}, {"NUM", 'N', 5}}, lignes));
  struct Cas {
    int reponse;
    bool termine;
    int champ;
  } cas[] = {{IDYES, true, -1}, {IDNO, true, -2}, {IDCANCEL, false, -1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.reponse);
    CDialogImporterShapefile dialogue(base.c_str());
    Pilote p = Pilote::Ouvrir(dialogue);
    EXPECT_EQ(p.Texte(IDC_SHP_NOMBRE), "This Shapefile contains 250 objects.");
    test::Boites().Repondre(c.reponse);
    ASSERT_TRUE(p.Cliquer(IDOK));
    EXPECT_EQ(p.Termine(), c.termine);
    ASSERT_FALSE(test::Boites().Boites().empty());
    // A Yes/No/Cancel question whose default button is the second one, No.
    EXPECT_EQ(test::Boites().Boites().back().type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2));
    if (c.termine) {
      EXPECT_EQ(dialogue.m_Options.m_Champ, c.champ);
    }
  }
  CDialogImporterShapefile dialogue(base.c_str());
  Pilote p = Pilote::Ouvrir(dialogue);
  // The NM_CLICK notification after the selection is what fills the value list.
  ASSERT_TRUE(p.Choisir(IDC_SHP_CHAMPS, 0));
  ASSERT_TRUE(p.NotifierNm(IDC_SHP_CHAMPS, NM_CLICK));
  const std::vector<std::string> valeurs = p.Elements(IDC_SHP_VALEURS);
  // Only the first 200 records are scanned and record 3 among them is deleted, so 199 values
  // remain: v0, v1, v2, v4 … v199, with valeurs[3] = "v4".
  ASSERT_EQ(valeurs.size(), 199u);
  EXPECT_EQ(valeurs[0], "v0");
  EXPECT_EQ(valeurs[3], "v4");
  EXPECT_EQ(valeurs.back(), "v199");
  // A text field enables the prefix box.
  EXPECT_TRUE(p.Actif(IDC_SHP_PREFIXE));
  // A numeric field gives values: no prefix unless the key is nominal.
  ASSERT_TRUE(p.Choisir(IDC_SHP_CHAMPS, 1));
  ASSERT_TRUE(p.NotifierNm(IDC_SHP_CHAMPS, NM_CLICK));
  EXPECT_FALSE(p.Actif(IDC_SHP_PREFIXE));
  ASSERT_TRUE(p.Cliquer(IDC_SHP_NOMINAL));
  EXPECT_TRUE(p.Actif(IDC_SHP_PREFIXE));
  // With a field chosen, OK closes without asking the key question.
  ASSERT_TRUE(p.Cliquer(IDOK));
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(dialogue.m_Options.m_Champ, 1);
  EXPECT_EQ(dialogue.m_Options.m_Nominal, 1);
}

// The ".prj": a datum unlike the database's with known shifts turns the
// change on with Molodensky; the database's own datum greys the change.
TEST(DialogueShapefile, DatumDuPrj) {
  Contexte contexte;
  const std::string dossier = test::Temporaire();
  struct Cas {
    const char* nom;
    const char* prj;
    bool changement, caseActive, radiosActives;
  } cas[] = {
      {"ED50", kPrjEd50, true, true, true},
      {"WGS 84", kPrjWgs84, false, false, false},
  };
  // Every case rewrites the same base "d", so each dialog reads only that case's ".prj".
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = dossier + "/d";
    Ecrire(base, 1, {essai::Point(1, 1, 1)}, essai::Dbf({{"NOM", 'C', 8}}, {{"a"}}));
    test::EcrireOctets(base + ".prj", c.prj);
    CDialogImporterShapefile dialogue(base.c_str());
    Pilote p = Pilote::Ouvrir(dialogue);
    // ED50 differs from the WGS 84 database, so the change starts checked with its box and method
    // radios enabled and Molodensky selected. WGS 84 leaves all three off.
    EXPECT_EQ(p.Coche(IDC_SHP_CHANGER_DATUM) == BST_CHECKED, c.changement);
    EXPECT_EQ(p.Actif(IDC_SHP_CHANGER_DATUM), c.caseActive);
    EXPECT_EQ(p.Actif(IDC_SHP_MOLODENSKY), c.radiosActives);
    if (c.changement) {
      EXPECT_EQ(p.Coche(IDC_SHP_MOLODENSKY), BST_CHECKED);
    }
  }
  // Choosing the database's datum in the combo switches the change off.
  CDialogImporterShapefile dialogue((dossier + "/d").c_str());
  // The last case left a WGS 84 ".prj". It is written back as ED50 before the dialog opens, so the
  // change starts checked.
  test::EcrireOctets(dossier + "/d.prj", kPrjEd50);
  Pilote p = Pilote::Ouvrir(dialogue);
  ASSERT_EQ(p.Coche(IDC_SHP_CHANGER_DATUM), BST_CHECKED);
  // Picking the database datum's own name in the combo.
  ASSERT_TRUE(p.ChoisirTexte(IDC_SHP_DATUM, BaseOuverte.DatumBase.Nom));
  EXPECT_EQ(p.Coche(IDC_SHP_CHANGER_DATUM), BST_UNCHECKED);
  EXPECT_FALSE(p.Actif(IDC_SHP_CHANGER_DATUM));
  EXPECT_FALSE(p.Actif(IDC_SHP_MOLODENSKY));
}

// Test shows the extent ogrinfo reports for the same file.
TEST(DialogueShapefileInterop, EmpriseCommeOgrinfo) {
  // Needs GDAL's ogrinfo; the test is skipped when it is absent.
  if (!test::OutilPresent("ogrinfo")) GTEST_SKIP() << "ogrinfo missing";
  Contexte contexte;
  const std::string dossier = test::Temporaire();
  const std::string base = dossier + "/e";
  // Three features, the middle one with a null geometry, which adds nothing to the extent.
  test::EcrireOctets(dossier + "/e.geojson",
                     "{\"type\":\"FeatureCollection\",\"features\":["
                     "{\"type\":\"Feature\",\"properties\":{\"nom\":\"a\"},\"geometry\":{\"type\":\"Polygon\","
                     "\"coordinates\":[[[-12.25,3.5],[-10.25,3.5],[-10.25,5.5],[-12.25,3.5]]]}},"
                     "{\"type\":\"Feature\",\"properties\":{\"nom\":\"b\"},\"geometry\":null},"
                     "{\"type\":\"Feature\",\"properties\":{\"nom\":\"c\"},\"geometry\":{\"type\":\"Polygon\","
                     "\"coordinates\":[[[40.125,-7.75],[41.126,-7.75],[41.126,-6.755],[40.125,-7.75]]]}}]}");
  int code = -1;
  // The exit status lands in code; stderr is merged into the output.
  test::Executer("ogr2ogr -f 'ESRI Shapefile' '" + base + ".shp' '" + dossier + "/e.geojson' 2>&1", &code);
  ASSERT_EQ(code, 0);
  const std::string sortie = test::Executer("ogrinfo -so -al '" + base + ".shp'");
  const std::size_t e = sortie.find("Extent: ");
  ASSERT_NE(e, std::string::npos) << sortie;
  double x1, y1, x2, y2;
  // ogrinfo prints "Extent: (xmin, ymin) - (xmax, ymax)".
  ASSERT_EQ(std::sscanf(sortie.c_str() + e, "Extent: (%lf, %lf) - (%lf, %lf)", &x1, &y1, &x2, &y2), 4);
  char attendu[300];
  // The dialog lists X min, X max, then Y min, Y max, each to two decimals, so the scanned values
  // are reordered. Here X runs from -12.25 to 41.126, shown as 41.13, and Y from -7.75 to 5.50.
  std::snprintf(attendu, sizeof attendu,
                "Shapefile co-ordinates :\n\nX min : %.2lf\nX max : %.2lf\n\nY min : %.2lf\nY max : %.2lf", x1, x2, y1,
                y2);
  CDialogImporterShapefile dialogue(base.c_str());
  Pilote p = Pilote::Ouvrir(dialogue);
  test::Boites().Repondre(IDOK);
  // The Test button reports the file's extent in an information box.
  ASSERT_TRUE(p.Cliquer(IDC_SHP_TESTER));
  EXPECT_EQ(DerniereBoite(), attendu);
  EXPECT_EQ(test::Boites().Boites().back().type, static_cast<UINT>(MB_ICONINFORMATION));
}

// A set named in upper case, as older tools name it (made by shapelib, then
// renamed): the dialog reads its type and fields and the import its point
// and key, as ogrinfo reads them.
TEST(DialogueShapefileInterop, NomsEnMajuscules) {
  if (!test::OutilPresent("ogrinfo") || !test::OutilPresent("shpcreate")) GTEST_SKIP() << "gdal-bin or shapelib missing";
  Contexte contexte;
  const std::string dossier = test::Temporaire();
  const std::string t = dossier + "/t";
  int code = -1;
  // Shapelib's command-line tools build a set with one point and one 8-character string field.
  test::Executer("shpcreate '" + t + "' point && shpadd '" + t + "' -100.5 40.25 && dbfcreate '" + t +
                     "' -s name 8 && dbfadd '" + t + "' Lincoln 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  for (const char* e : {"shp", "shx", "dbf"}) {
    std::string majuscules = e;
    // Shifts each lowercase extension letter to upper case, so "shp" becomes "SHP".
    for (char& c : majuscules) c = static_cast<char>(c - 'a' + 'A');
    ASSERT_TRUE(plateforme::RenommerFichier((t + "." + e).c_str(), (dossier + "/T." + majuscules).c_str()));
  }
  // ogrinfo reads the renamed set as a cross-check of what the import must find.
  const std::string ogr = test::Executer("ogrinfo -ro -al '" + dossier + "/T.SHP' 2>&1");
  ASSERT_NE(ogr.find("name (String) = Lincoln"), std::string::npos) << ogr;
  ASSERT_NE(ogr.find("POINT (-100.5 40.25)"), std::string::npos) << ogr;

  // The command's base path for "T.SHP".
  const std::string base = dossier + "/T";
  // Cleared so that any box raised by the dialog or the import shows up in the checks that follow.
  test::Boites().Effacer();
  {
    CDialogImporterShapefile dialogue(base.c_str());
    Pilote p = Pilote::Ouvrir(dialogue);
    EXPECT_TRUE(test::Boites().Boites().empty()) << DerniereBoite();
    // A point set enables only the third kind radio, which starts checked.
    EXPECT_FALSE(p.Actif(IDC_SHP_GENRE));
    EXPECT_FALSE(p.Actif(IDC_SHP_GENRE + 1));
    EXPECT_TRUE(p.Actif(IDC_SHP_GENRE + 2));
    EXPECT_EQ(p.Coche(IDC_SHP_GENRE + 2), BST_CHECKED);
    EXPECT_EQ(p.Elements(IDC_SHP_CHAMPS), std::vector<std::string>{"name"});
    EXPECT_EQ(p.Texte(IDC_SHP_NOMBRE), "This Shapefile contains 1 objects.");
  }
  CProjection degres;
  degres.DefinirDegresDecimaux();
  CDatum datum;
  CHelmert helmert;
  ASSERT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), 0, "", 0, degres, 0, datum, 0, helmert, 2, 0, ""), 1);
  EXPECT_TRUE(test::Boites().Boites().empty()) << DerniereBoite();
  ASSERT_EQ(DocumentCourant.NombreObjets, 1);
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur, x, y;
  DocumentCourant.LireCleValeur(0, cle, valeur);
  EXPECT_EQ(std::string(cle), "Lincoln");
  DocumentCourant.LireCoordonnees(0, x, y);
  // Document x is in minutes of longitude: -100.5 × 60 = -6030. y is 5400 minus the latitude in
  // minutes: 5400 - 2415 = 2985.
  EXPECT_DOUBLE_EQ(x, -100.5 * 60);
  EXPECT_DOUBLE_EQ(y, 5400 - 40.25 * 60);
  // The stored path is the base as given, without an extension.
  EXPECT_EQ(std::string(DocumentCourant.Chemin), base);
  DocumentCourant.Reinitialiser();
}

// The mask preview: its area is free of controls; a mask is drawn from its
// run-length rows, a small one read forwards to its last row.
TEST(DialogueShapefile, ApercuDuMasque) {
  Contexte contexte;
  const std::string dossier = test::Temporaire();
  struct Cas {
    const char* nom;
    int colonnes, rangees;
    std::string runs;
    int lignes;
    std::vector<std::pair<int, int>> bleus, vides;  // (row j, column i)
  } cas[] = {
      // 240 x 240: s = 2; left half set.
      {"grand", 240, 240, "", 120, {{0, 0}, {60, 59}, {119, 59}}, {{0, 60}, {119, 120}, {120, 0}}},
      // 4 rows of 8 cells: s = 1/30; the first row (cells 0..3 set) shows
      // for preview rows 0..29, then row 1 (nothing).
      {"petit", 8, 4, "1 4\n0 4\n0 8\n0 8\n1 8\n", 120, {{0, 0}, {29, 119}}, {{30, 0}, {0, 120}}},
  };
  for (Cas& c : cas) {
    // The default mask: each of the 240 rows is a run of 120 set cells followed by 120 unset
    // cells, so the left half is set.
    if (c.runs.empty())
      for (int r = 0; r < c.rangees; ++r) c.runs += "1 120\n0 120\n";
    // The ".car" gives the mask's column and row counts, which fix the scale of the preview.
    test::EcrireOctets(dossier + "/m.car", "0 0\n0\n" + std::to_string(c.colonnes) + "\n" + std::to_string(c.rangees) + "\n");
    test::EcrireOctets(dossier + "/m.msk", c.runs);
    // The array is static to keep it off the stack, and it is zeroed for every case.
    static unsigned char apercu[121][121];
    std::memset(apercu, 0, sizeof apercu);
    int lignes = 0;
    SCOPED_TRACE(c.nom);
    ASSERT_TRUE(LireApercuMasque(dossier.c_str(), "m", apercu, lignes));
    EXPECT_EQ(lignes, c.lignes);
    // For "grand", preview cell (j, i) reads mask cell (2j, 2i), so column 59 (mask 118) is set
    // and column 60 (mask 120) is clear.
    for (auto [j, i] : c.bleus) EXPECT_EQ(apercu[j][i], 1) << j << "," << i;
    for (auto [j, i] : c.vides) EXPECT_EQ(apercu[j][i], 0) << j << "," << i;
  }
  const std::string base = dossier + "/p";
  Ecrire(base, 1, {essai::Point(1, 1, 1)}, essai::Dbf({{"NOM", 'C', 8}}, {{"a"}}));
  CDialogImporterShapefile dialogue(base.c_str());
  Pilote p = Pilote::Ouvrir(dialogue);
  // The preview area is 121 × 121 pixels in client coordinates.
  const RECT apercu = {280, 380, 401, 501};
  for (int id : {IDC_SHP_NOMBRE, IDC_SHP_CHAMPS, IDC_SHP_VALEURS, IDC_SHP_NOMINAL, IDC_SHP_PREFIXE, IDC_SHP_MASQUE,
                 IDC_SHP_MASQUES, IDC_SHP_DATUM, IDC_SHP_CHANGER_DATUM, IDC_SHP_MOLODENSKY, IDC_SHP_HELMERT,
                 IDC_SHP_TESTER, IDC_SHP_PROJECTION, IDC_SHP_GENRE, IDC_SHP_GENRE + 1, IDC_SHP_GENRE + 2, IDOK,
                 IDCANCEL, IDC_SHP_AIDE}) {
    CWnd* c = dialogue.GetDlgItem(id);
    ASSERT_NE(c, nullptr) << id;
    RECT r;
    c->GetWindowRect(&r);
    dialogue.ScreenToClient(&r);
    // A strict overlap test: a control that only touches the preview's edge passes.
    const bool chevauche = r.left < apercu.right && r.right > apercu.left && r.top < apercu.bottom &&
                           r.bottom > apercu.top;
    EXPECT_FALSE(chevauche) << id << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  RECT client;
  dialogue.GetClientRect(&client);
  // The client area must contain the whole preview.
  EXPECT_GE(client.right, apercu.right);
  EXPECT_GE(client.bottom, apercu.bottom);
  // Saves the dialog's image for a visual check.
  p.EnregistrerPng(test::Sortie() + "/513.png");
}
