/*
 * Drives CDialogServeurGoogle through a Pilote over a tile database built by test::BaseTuiles,
 * with a ServeurImagesParam pointing at that database. The first test sets the datum, the
 * projection type and the layer's fields for each case, opens the dialog, reads the initial
 * checks, enabled states, radio and zoom selection, then flips the display check and cancels. The
 * second test clicks its answers, confirms with OK and reads them from the dialog's own members,
 * which leaves the ServeurImagesParam as it was, then checks the static FournisseurDuRadio table.
 */
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsWeb.h"
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/DialogServeurGoogle.h"
#include "webmaps/ServeurImagesParam.h"

#include <string>

using plateforme::Pilote;

// What the dialog shows when it opens, by the database's datum and
// projection and the layer's record.
TEST(DialogServeurGoogle, EtatInitial) {
  const std::string r = test::Temporaire();
  test::BaseTuiles base(r);
  ServeurImagesParam tuiles;
  tuiles.Base = base.base.get();
  // Each row is one opening. The 1040 fields are checked against the no-correction box and the
  // 1042 fields against the Web Mercator box; radio is the offset of the expected radio button
  // from IDC_TUILES_GOOGLE_PLAN.
  const struct {
    const char* cas;
    int datum;             // EPSG code, 0: a datum named "GRS 1980" with no code
    int projection;        // 31 Web Mercator, else another type
    unsigned char sansCorrection, afficher;
    int fournisseur, type, detail;
    int coche1040, actif1040, coche1042, actif1042, radio;
  } cas[] = {
      {"WGS 84, Web Mercator", 6326, 31, 0, 1, 0, 1, 0, BST_CHECKED, 0, BST_CHECKED, 0, 1},
      {"GRS 1980", 0, 31, 0, 0, 3, 0, 6, BST_CHECKED, 0, BST_CHECKED, 0, 8},
      {"ED50 flag set", 6230, 5, 1, 1, 2, 1, 2, BST_CHECKED, 1, BST_UNCHECKED, 1, 6},
      {"ED50 flag clear", 6230, 5, 0, 1, 1, 1, 1, BST_UNCHECKED, 1, BST_UNCHECKED, 1, 4},
      {"unknown pair", 6230, 1, 0, 1, 1, 2, 1, BST_UNCHECKED, 1, BST_UNCHECKED, 1, 2},
  };
  for (const auto& c : cas) {
    // Every row reuses the same database, so each row sets the datum in full: by code and then by
    // the name that code gave, or with Code -1 and the GRS 1980 name.
    CDatum& datum = base.base->DatumBase;
    if (c.datum) {
      datum.DefinirParCode(c.datum);
      datum.DefinirParNom(datum.Nom);
    } else {
      datum.Code = -1;
      datum.Nom = "GRS 1980";
    }
    base.base->ProjectionBase->Type = c.projection;
    tuiles.SansCorrectionDatum = c.sansCorrection;
    tuiles.Afficher = c.afficher;
    tuiles.Fournisseur = c.fournisseur;
    tuiles.TypeCarte = c.type;
    tuiles.Detail = c.detail;
    CDialogServeurGoogle d(&tuiles);
    Pilote p = Pilote::Ouvrir(d);
    EXPECT_EQ(p.Coche(IDC_TUILES_SANS_CORRECTION), c.coche1040) << c.cas;
    EXPECT_EQ(p.Actif(IDC_TUILES_SANS_CORRECTION), c.actif1040 != 0) << c.cas;
    EXPECT_EQ(p.Coche(IDC_TUILES_WEB_MERCATOR), c.coche1042) << c.cas;
    EXPECT_EQ(p.Actif(IDC_TUILES_WEB_MERCATOR), c.actif1042 != 0) << c.cas;
    // The expected radio is FournisseurDuRadio's table read backwards: provider 3 with type 0
    // gives radio 8. The unknown pair, provider 1 with type 2, is not in that table, and this row
    // expects radio 2.
    EXPECT_EQ(p.Coche(IDC_TUILES_GOOGLE_PLAN + c.radio), BST_CHECKED) << c.cas;
    EXPECT_EQ(p.Coche(IDC_TUILES_AFFICHER), c.afficher ? BST_CHECKED : BST_UNCHECKED) << c.cas;
    EXPECT_EQ(p.Selection(IDC_TUILES_ZOOM), c.detail) << c.cas;
    // The choices follow the display check.
    EXPECT_EQ(p.Actif(IDC_TUILES_OSM_PLAN), c.afficher != 0) << c.cas;
    EXPECT_EQ(p.Actif(IDC_TUILES_ZOOM), c.afficher != 0) << c.cas;
    // Clicking the display check flips it, so each choice's enabled state becomes the opposite of
    // what the dialog showed on opening.
    ASSERT_TRUE(p.Cliquer(IDC_TUILES_AFFICHER));
    EXPECT_EQ(p.Actif(IDC_TUILES_OSM_PLAN), c.afficher == 0) << c.cas;
    EXPECT_EQ(p.Actif(IDC_TUILES_LIBELLE_ZOOM), c.afficher == 0) << c.cas;
    // Cancel closes this dialog before the next row builds a new one on the same tuiles.
    ASSERT_TRUE(p.Annuler());
  }
}

TEST(DialogServeurGoogle, ReponsesLues) {
  const std::string r = test::Temporaire();
  test::BaseTuiles base(r);
  base.base->DatumBase.DefinirParCode(6230);
  base.base->DatumBase.DefinirParNom(base.base->DatumBase.Nom);
  base.base->ProjectionBase->Type = 5;
  ServeurImagesParam tuiles;
  tuiles.Base = base.base.get();
  CDialogServeurGoogle d(&tuiles);
  Pilote p = Pilote::Ouvrir(d);
  ASSERT_TRUE(p.Cliquer(IDC_TUILES_AFFICHER));
  ASSERT_TRUE(p.Cliquer(IDC_TUILES_ARCGIS_CARTE));
  ASSERT_TRUE(p.Choisir(IDC_TUILES_ZOOM, 6));
  ASSERT_TRUE(p.Cliquer(IDC_TUILES_SANS_CORRECTION));
  ASSERT_TRUE(p.Cliquer(IDC_TUILES_WEB_MERCATOR));
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(d.Afficher, 1);
  // Radio 9 is the index chosen by IDC_TUILES_ARCGIS_CARTE; by the table below it means provider
  // 3, type 1.
  EXPECT_EQ(d.Radio, 9);
  EXPECT_EQ(d.Detail, 6);
  EXPECT_EQ(d.SansCorrection, 1);
  EXPECT_EQ(d.WebMercator, 1);
  // The dialog edits nothing itself.
  EXPECT_EQ(tuiles.Afficher, 0);
  EXPECT_EQ(tuiles.Detail, 1);
  // The radio table, and what an index outside it gives.
  const int paires[][3] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 1, 0}, {4, 1, 1}, {5, 2, 0}, {6, 2, 1},
                           {7, 2, 2}, {8, 3, 0}, {9, 3, 1}, {10, 3, 2}, {11, 0, 0}, {-1, 0, 0}};
  // Each row gives an index, the expected provider and the expected type. f and t start at -1, so
  // a call that left them unset would fail; indices 11 and -1 lie outside the table and come back
  // as 0, 0.
  for (const auto& q : paires) {
    int f = -1, t = -1;
    CDialogServeurGoogle::FournisseurDuRadio(q[0], f, t);
    EXPECT_EQ(f, q[1]) << q[0];
    EXPECT_EQ(t, q[2]) << q[0];
  }
  // Clears the pointer into the database that base owns before tuiles and base go out of scope.
  tuiles.Base = nullptr;
}
