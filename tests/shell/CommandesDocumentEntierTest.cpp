// Document > Properties, Datum, the three exports, Displacement and Clean >
// Set vertices coordinates accuracy through the real frame's menus and their
// dialogs; the datum change against PROJ's cct and the exports against
// GDAL's ogrinfo.
#include "shell/MainFrame.h"

#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "geodesy/Datum.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsDocument.h"
#include "tests/common/Test.h"
#include "tests/shell/CadreCommandes.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

// Paths in the Document menu: Properties, Datum and Displacement directly, and the precision entry
// of Clean and the three items of Export through a third index.
constexpr int kDocument = 1, kProprietes = 6, kDatum = 8, kDeplacement = 9, kNettoyer = 21, kPrecision = 1,
              kExporter = 27, kShapefile = 0, kAscii = 1, kFeuilles = 2;

// Frame in language 2; Grise reads whether a menu path is greyed.
struct Cadre : testcadre::CadreCommandes {
  Cadre() : CadreCommandes(2) {}
  bool Grise(std::initializer_list<int> chemin) { return plateforme::ApparenceMenu(cadre, chemin).grisee; }
};

// A zones document of two squares of a degree side by side from (2 E, 48 N)
// with three arcs, or a lines document of the first two arcs.
void Preparer(CMainFrame* cadre, int choix) {
  CDocumentVecteur& d = DocumentCourant;
  d.Reinitialiser();
  ASSERT_TRUE(d.CreerEntete("essai", 25000, "op", choix, 3, 10));
  cadre->ActiverMenus();
  // Degrees to the document's minutes: x = lon * 60 and y = (90 - lat) * 60, so (2 E, 48 N) gives
  // (120, 5400 - 2880 = 2520).
  const auto point = [](double lon, double lat) { return CPointQuiral(lon * 60.0, 5400.0 - lat * 60.0); };
  const std::vector<std::vector<CPointQuiral>> lignes = {
      {point(3.0, 48.0), point(3.0, 49.0)},
      {point(3.0, 49.0), point(2.0, 49.0), point(2.0, 48.0), point(3.0, 48.0)},
      {point(3.0, 48.0), point(4.0, 48.0), point(4.0, 49.0), point(3.0, 49.0)}};
  // Sides per arc: arc 0, the shared edge at 3 E, lies between zones 20 and 21; arcs 1 and 2 close
  // zone 20 and zone 21 against side 2.
  const int cotes[][2] = {{20, 21}, {20, 2}, {21, 2}};
  for (std::size_t k = 0; k < lignes.size(); ++k) {
    // A lines document keeps only the first two arcs.
    if (choix == 1 && k == 2) break;
    auto* arc = new CArc(static_cast<int>(lignes[k].size()));
    for (std::size_t s = 0; s < lignes[k].size(); ++s) arc->ModifierSommet(static_cast<int>(s), lignes[k][s]);
    arc->NombreSommets = static_cast<int>(lignes[k].size());
    if (choix == 0) {
      arc->ZoneGauche = cotes[k][0];
      arc->ZoneDroite = cotes[k][1];
    }
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
  }
  // Zones get two centroids at (2.5, 48.5) and (3.5, 48.5) numbered 20 and 21, lines get one
  // object per arc; either way the keys are A and B with values 10 and 20.
  const int n = choix == 0 ? 2 : d.NombreArcs;
  for (int i = 0; i < n; ++i) {
    if (choix == 0) {
      const CPointQuiral c = point(2.5 + i, 48.5);
      d.Coordonnees[2 * i] = c.x;
      d.Coordonnees[2 * i + 1] = c.y;
      d.NumerosZones[i] = 20 + i;
    }
    ++d.NombreObjets;
    d.EcrireCleValeur(i, i ? "B" : "A", 10.0 * (i + 1));
  }
  // Cleared so each test can see whether its command marks the document modified.
  d.Modifie = 0;
}

// Object coordinates, only when TypeGraphique is 2, then every arc vertex in table order; the
// datum tests compare these lists index by index.
std::vector<CPointQuiral> Positions() {
  const CDocumentVecteur& d = DocumentCourant;
  std::vector<CPointQuiral> r;
  for (int i = 0; i < d.NombreObjets && d.TypeGraphique == 2; ++i)
    r.emplace_back(d.Coordonnees[2 * i], d.Coordonnees[2 * i + 1]);
  for (int a = 0; a < d.NombreArcs; ++a)
    for (int k = 0; k < d.Arcs[a]->NombreSommets; ++k) r.push_back(d.Arcs[a]->Sommets[static_cast<std::size_t>(k)]);
  return r;
}

}  // namespace

// No document: all greyed. A points header: all but the precision entry. The lines document: all
// enabled. With MenusActifs at 0: all greyed again.
TEST(CommandesDocumentEntier, EntreesGriseesSelonLeDocument) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const std::vector<std::vector<int>> entrees = {{kDocument, kProprietes},          {kDocument, kDatum},
                                                 {kDocument, kDeplacement},         {kDocument, kExporter, kShapefile},
                                                 {kDocument, kExporter, kAscii},    {kDocument, kExporter, kFeuilles},
                                                 {kDocument, kNettoyer, kPrecision}};
  // Grise takes an initializer list, so the path's length chooses which call is made.
  const auto grise = [&](const std::vector<int>& e) {
    return e.size() == 2 ? c.Grise({e[0], e[1]}) : c.Grise({e[0], e[1], e[2]});
  };
  c.cadre->ActiverMenus();
  for (const auto& e : entrees) EXPECT_TRUE(grise(e)) << e[1];  // no document
  ASSERT_TRUE(DocumentCourant.CreerEntete("points", 1, "op", 2, 1, 10));
  // k + 1 < size leaves out the last entry, the precision one.
  for (std::size_t k = 0; k + 1 < entrees.size(); ++k) EXPECT_FALSE(grise(entrees[k])) << k;
  EXPECT_TRUE(grise(entrees.back()));  // no arcs to round in a points document
  Preparer(c.cadre, 1);
  for (const auto& e : entrees) EXPECT_FALSE(grise(e)) << e[1];
  // While a tool holds the menus, the rules fail.
  c.cadre->MenusActifs = 0;
  for (const auto& e : entrees) EXPECT_TRUE(grise(e)) << e[1];
}

TEST(CommandesDocumentEntier, ProprietesRangeesAvecTesteSansErreur) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Preparer(c.cadre, 0);
  CDocumentVecteur& d = DocumentCourant;
  // Cancel stores nothing.
  test::Dialogues().Repondre(IDD_PROPRIETES_DOCUMENT, [](Pilote& p) {
    p.Taper(IDC_PROPRIETES_NOM, "autre");
    p.Annuler();
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kProprietes}));
  EXPECT_STREQ(d.Nom, "essai");
  EXPECT_EQ(d.Modifie, 0);
  test::Dialogues().Repondre(IDD_PROPRIETES_DOCUMENT, [](Pilote& p) {
    // 3 arcs, and 10 = 2 + 4 + 4 vertices over them.
    EXPECT_EQ(p.Texte(IDC_PROPRIETES_ARCS), "3");
    EXPECT_EQ(p.Texte(IDC_PROPRIETES_POINTS), "10");
    p.Taper(IDC_PROPRIETES_NOM, "parcelles");
    p.Taper(IDC_PROPRIETES_OPERATEUR, "moi");
    p.Taper(IDC_PROPRIETES_ECHELLE, "5000");
    // Ticking Fin and Test sets both to 1; the frame's title then shows the new name.
    p.Cliquer(IDC_PROPRIETES_FIN);
    p.Cliquer(IDC_PROPRIETES_TEST);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kProprietes}));
  EXPECT_STREQ(d.Nom, "parcelles");
  EXPECT_STREQ(d.Operateur, "moi");
  EXPECT_EQ(d.Echelle, 5000);
  EXPECT_EQ(d.Fin, 1);
  EXPECT_EQ(d.Test, 1);
  EXPECT_EQ(d.Modifie, 1);
  EXPECT_EQ(d.ARedessiner, 1);
  CString titre;
  c.cadre->GetWindowText(titre);
  EXPECT_NE(std::string(titre).find("parcelles"), std::string::npos) << static_cast<const char*>(titre);
  // Only the box changed: stored too.
  d.Modifie = 0;
  test::Dialogues().Repondre(IDD_PROPRIETES_DOCUMENT, [](Pilote& p) {
    // Test goes back from 1 to 0, and that change alone sets Modifie.
    p.Cliquer(IDC_PROPRIETES_TEST);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kProprietes}));
  EXPECT_EQ(d.Test, 0);
  EXPECT_EQ(d.Modifie, 1);
}

// ACCRA to ADINDAN with IDC_DATUM_APPLIQUER clicked: the name changes and Modifie is set, while
// every x is compared equal to before.
TEST(CommandesDocumentEntier, DatumSansTransformationChangeLeNomSeul) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Preparer(c.cadre, 0);
  CDocumentVecteur& d = DocumentCourant;
  std::snprintf(d.Datum, sizeof d.Datum, "ACCRA");
  const std::vector<CPointQuiral> avant = Positions();
  test::Dialogues().Repondre(IDD_DATUM_DOCUMENT, [](Pilote& p) {
    p.ChoisirTexte(IDC_DATUM_NOUVEAU, "ADINDAN (Mean Value)");
    p.Cliquer(IDC_DATUM_APPLIQUER);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kDatum}));
  EXPECT_STREQ(d.Datum, "ADINDAN (Mean Value)");
  EXPECT_EQ(d.Modifie, 1);
  const std::vector<CPointQuiral> apres = Positions();
  for (std::size_t i = 0; i < apres.size(); ++i) EXPECT_EQ(apres[i].x, avant[i].x);
}

// Skipped without cct. Molodensky is ticked by default; after OK each position must match PROJ's
// to 1e-6 minute and must have moved more than 1e-3.
TEST(CommandesDocumentEntier, InteropDatumMolodenskyContreCct) {
  if (!test::OutilPresent("cct")) GTEST_SKIP() << "cct (proj-bin) is not installed";
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Preparer(c.cadre, 0);
  CDocumentVecteur& d = DocumentCourant;
  std::snprintf(d.Datum, sizeof d.Datum, "ACCRA");
  const std::vector<CPointQuiral> avant = Positions();
  test::Dialogues().Repondre(IDD_DATUM_DOCUMENT, [](Pilote& p) {
    EXPECT_EQ(p.Coche(IDC_DATUM_MOLODENSKY), BST_CHECKED);
    p.ChoisirTexte(IDC_DATUM_NOUVEAU, "ADINDAN (Mean Value)");
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kDatum}));
  EXPECT_STREQ(d.Datum, "ADINDAN (Mean Value)");
  // PROJ's Molodensky from the current datum's ellipsoid, with the current
  // datum's shifts to WGS 84 minus the new one's.
  CDatum courant, nouveau;
  ASSERT_TRUE(courant.DefinirParNom("ACCRA"));
  ASSERT_TRUE(nouveau.DefinirParNom("ADINDAN (Mean Value)"));
  const CEllipsoide &ec = courant.Ellipsoide, &en = nouveau.Ellipsoide;
  char commande[512];
  // Pipeline in degrees: the current ellipsoid's a and inverse flattening, the shifts current
  // minus new, and da and df new minus current; -d 12 prints twelve decimals.
  std::snprintf(commande, sizeof commande,
                "cct -d 12 +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=molodensky "
                "+a=%.17g +rf=%.17g +dx=%.17g +dy=%.17g +dz=%.17g +da=%.17g +df=%.17g +step +proj=unitconvert "
                "+xy_in=rad +xy_out=deg",
                ec.DemiGrandAxe, 1.0 / ec.Aplatissement, courant.Dx - nouveau.Dx, courant.Dy - nouveau.Dy,
                courant.Dz - nouveau.Dz, en.DemiGrandAxe - ec.DemiGrandAxe, en.Aplatissement - ec.Aplatissement);
  std::string entree;
  for (const CPointQuiral& p : avant) {
    char ligne[96];
    // Each position back to degrees, lon = x / 60 and lat = (5400 - y) / 60, with height and time
    // 0.
    std::snprintf(ligne, sizeof ligne, "%.12f %.12f 0 0\n", p.x / 60.0, (5400.0 - p.y) / 60.0);
    entree += ligne;
  }
  const std::string dossier = test::Temporaire();
  test::EcrireOctets(dossier + "/entree.txt", entree);
  int code = -1;
  std::istringstream sortie(test::Executer(std::string(commande) + " < '" + dossier + "/entree.txt'", &code));
  ASSERT_EQ(code, 0);
  const std::vector<CPointQuiral> apres = Positions();
  double lon, lat;
  std::string reste;
  std::size_t i = 0;
  for (; sortie >> lon >> lat; ++i) {
    // Drops the rest of the row, its height and time.
    std::getline(sortie, reste);
    ASSERT_LT(i, apres.size());
    EXPECT_NEAR(apres[i].x, lon * 60.0, 1e-6) << i;
    EXPECT_NEAR(apres[i].y, 5400.0 - lat * 60.0, 1e-6) << i;
    EXPECT_GT(std::abs(apres[i].x - avant[i].x) + std::abs(apres[i].y - avant[i].y), 1e-3) << i;
  }
  // cct must give exactly one row per position.
  EXPECT_EQ(i, apres.size());
}

// Skipped without ogrinfo. Summary mode prints geometry, feature count and extent; the extent's
// corner (4, 49) shows the shapefile was written in degrees.
TEST(CommandesDocumentEntier, InteropExportsLusParOgrinfo) {
  if (!test::OutilPresent("ogrinfo")) GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Preparer(c.cadre, 0);
  CDocumentVecteur& d = DocumentCourant;
  const std::string dossier = test::Temporaire();
  std::snprintf(d.Chemin, sizeof d.Chemin, "%s/essai", dossier.c_str());
  const std::string shp = dossier + "/zones.shp";
  test::Dialogues().Repondre(IDD_EXPORT_SHAPEFILE, [&](Pilote& p) {
    p.Taper(IDC_EXPORT_CHEMIN, shp.c_str());
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kExporter, kShapefile}));
  int code = -1;
  std::string lu = test::Executer("ogrinfo -ro -so -al '" + shp + "' 2>&1", &code);
  ASSERT_EQ(code, 0) << lu;
  EXPECT_NE(lu.find("Geometry: Polygon"), std::string::npos) << lu;
  EXPECT_NE(lu.find("Feature Count: 2"), std::string::npos) << lu;
  EXPECT_NE(lu.find("(4.000000, 49.000000)"), std::string::npos) << lu;

  // Lines as GMT text, one vertex a row with the line's key: ogrinfo reads
  // the rows as a space-separated table.
  Preparer(c.cadre, 1);
  // Chemin gives the dialog's default path, Chemin plus .asc.
  std::snprintf(d.Chemin, sizeof d.Chemin, "%s/lignes", dossier.c_str());
  test::Dialogues().Repondre(IDD_EXPORT_ASCII, [&](Pilote& p) {
    EXPECT_EQ(p.Texte(IDC_EXPORT_CHEMIN), dossier + "/lignes.asc");
    p.Taper(IDC_EXPORT_CHEMIN, (dossier + "/lignes.csv").c_str());
    p.Cliquer(IDC_EXPORT_DEGRES);
    p.Cliquer(IDC_EXPORT_GMT);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kExporter, kAscii}));
  // The path is retyped with .csv so that ogrinfo's CSV driver reads it, HEADERS=NO because the
  // rows have none; 6 features = 2 + 4 vertices of the two lines.
  lu = test::Executer("ogrinfo -ro -al -oo HEADERS=NO '" + dossier + "/lignes.csv' 2>&1", &code);
  ASSERT_EQ(code, 0) << lu;
  EXPECT_NE(lu.find("Feature Count: 6"), std::string::npos) << lu;

  // Sheets: 2 by 2 documents of the program's own format; the two sheets
  // that received a centroid have their header.
  Preparer(c.cadre, 0);
  std::snprintf(d.Chemin, sizeof d.Chemin, "%s/zones", dossier.c_str());
  // The default path is Chemin; an empty path brings a box answered OK and leaves the dialog open,
  // and then the prefix feuille is taken.
  test::Dialogues().Repondre(IDD_EXPORT_FEUILLES, [&](Pilote& p) {
    EXPECT_EQ(p.Texte(IDC_EXPORT_CHEMIN), dossier + "/zones");
    p.Taper(IDC_EXPORT_CHEMIN, "");
    test::Boites().Repondre(IDOK);
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    p.Taper(IDC_EXPORT_CHEMIN, (dossier + "/feuille").c_str());
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kExporter, kFeuilles}));
  // Sheets 00 to 11 follow the prefix; those ending in 0 got a centroid and have a header, and the
  // other two read as empty.
  for (const char* suffixe : {"00", "01", "10", "11"}) {
    const bool centroide = suffixe[1] == '0';
    EXPECT_EQ(!test::LireOctets(dossier + "/feuille" + suffixe + ".car").empty(), centroide) << suffixe;
  }
}

TEST(CommandesDocumentEntier, DeplacementEtPrecision) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Preparer(c.cadre, 1);
  CDocumentVecteur& d = DocumentCourant;
  // A journal entry of type 1 set by hand, so the test sees whether each command empties the
  // journal.
  d.Annulation.Types[0] = 1;
  // Refused values keep the dialog open.
  test::Dialogues().Repondre(IDD_TRANSLATION, [](Pilote& p) {
    // 10000001 is refused: a box answered OK, the dialog stays open, then Cancel leaves Modifie at
    // 0 and the journal entry in place.
    p.Taper(IDC_TRANSLATION_X, "10000001");
    test::Boites().Repondre(IDOK);
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    p.Annuler();
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kDeplacement}));
  EXPECT_EQ(d.Modifie, 0);
  EXPECT_EQ(d.Annulation.Types[0], 1);
  // Rounding to the metre: the arcs stay, the journal and selections empty.
  d.SelectionnerArc(0, 1);
  test::Dialogues().Repondre(IDD_PRECISION, [](Pilote& p) {
    EXPECT_EQ(p.Coche(IDC_PRECISION_DIXIEME_MM), BST_CHECKED);
    // The tenth-of-millimetre choice is ticked by default; the control four ids after it rounds to
    // the metre.
    p.Cliquer(IDC_PRECISION_DIXIEME_MM + 4);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, kNettoyer, kPrecision}));
  EXPECT_EQ(d.NombreArcs, 2);
  EXPECT_EQ(d.SelectionArcs.Nombre, 0);
  EXPECT_EQ(d.Annulation.Types[0], 0);
  EXPECT_EQ(d.Modifie, 1);
}
