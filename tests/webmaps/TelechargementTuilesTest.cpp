/*
 * Runs the tile downloader end to end against a local HTTP server that serves provider-shaped
 * paths. ServeurWebEssai redirects the provider's host to that server, and the server's access log
 * records every tile asked. EssaiTuiles sets up a temporary database, a tiles layer on the open
 * provider and its cache directory. Each test sets a view and calls TelechargerTuiles. It then
 * compares the tiles in the log, the files in the cache and the DernierBilan counters with ranges
 * from the column and row oracles.
 */
#include "database/DecalageDatum.h"
#include "geodesy/Helmert.h"
#include "geodesy/ListeHelmert.h"
#include "database/ImageAffichee.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Telechargement.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/ServeurEssai.h"
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/ServeurImagesParam.h"

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// This is the zoom the fixed 1000-pixel screen and the views of the first two tests lead to. It is
// asserted after each download, so a change in the zoom choice fails there instead of asking for
// other tiles.
constexpr int kZoomVue = 6;
constexpr const char* kHoteOsm = "tile.openstreetmap.org";

// The tiles the log shows asked, as "z/x/y".
std::vector<std::string> TuilesDemandees(const std::string& journal) {
  std::vector<std::string> demandes;
  std::istringstream lignes(test::LireOctets(journal));
  // A line counts only when the quoted request starts with the redirected tile host. There is one
  // entry per log line, so a tile asked twice appears twice.
  const std::string marque = std::string("\"GET /") + kHoteOsm + "/";
  for (std::string l; std::getline(lignes, l);) {
    const auto p = l.find(marque);
    if (p == std::string::npos) continue;
    const auto debut = p + marque.size();
    // The text between the host's '/' and ".png" is "z/x/y". On a line without ".png", the rest of
    // the line would be taken.
    const auto fin = l.find(".png", debut);
    demandes.push_back(l.substr(debut, fin - debut));
  }
  return demandes;
}

// Tiles of every zoom up to kZoomVue over a block of columns and rows of
// the served directory.
void EcrireTuiles(const std::string& racine, int z, int x1, int x2, int y1, int y2) {
  // Writes the PNG fixture for every column x1..x2 and row y1..y2 of the single zoom z, under the
  // provider's host/z/x/y.png layout.
  for (int x = x1; x <= x2; ++x) {
    const std::string dossier = racine + "/" + kHoteOsm + "/" + std::to_string(z) + "/" + std::to_string(x);
    test::Executer("mkdir -p '" + dossier + "'");
    for (int y = y1; y <= y2; ++y) test::EcrireOctets(dossier + "/" + std::to_string(y) + ".png", test::PngEssai());
  }
}

// Only plain files count; subdirectories of the cache are skipped.
std::set<std::string> FichiersCache(const std::string& cache) {
  std::set<std::string> noms;
  for (const auto& e : plateforme::ListerRepertoire(cache.c_str()))
    if (!e.repertoire) noms.insert(e.nom);
  return noms;
}

// Members initialise in declaration order. racine comes before the paths built from it and before
// the database, which the constructor then hands to the layer.
struct EssaiTuiles {
  std::string racine = test::Temporaire();
  std::string servi = racine + "/servi";
  std::string journal = racine + "/journal.txt";
  test::BaseTuiles base{racine};
  ServeurImagesParam tuiles;

  EssaiTuiles() {
    // Fixes the screen metrics so the zoom chosen for a view is the same on any machine.
    Environnement.DefinirMetriques(1000, 1000, 96, 0);
    test::Executer("mkdir -p '" + servi + "'");
    tuiles.Initialiser(base.base.get());
    tuiles.Fournisseur = ServeurImagesParam::kFournisseurOuvert;
    tuiles.TypeCarte = 0;
    tuiles.Afficher = 1;
  }
  ~EssaiTuiles() {
    // The cache is emptied here explicitly. Base is then cleared, so the layer's own destruction
    // finds no database to reach.
    tuiles.ViderCache();
    tuiles.Base = nullptr;
  }
  std::string Cache() const { return racine + "/d_GoogleMaps"; }
};

}  // namespace

TEST(TelechargementTuiles, CacheRempliUneFoisPuisDeplacement) {
  EssaiTuiles e;
  // At zoom 6 a column spans 5.625 degrees. Longitudes 0 to 20 therefore give columns 32 to 35,
  // and latitudes 52 and 40 give rows 21 and 24: sixteen tiles, all inside the served block 28..40
  // by 16..28.
  EcrireTuiles(e.servi, kZoomVue, 28, 40, 16, 28);
  test::ServeurEssai serveur(test::ServeurEssai::Http, e.servi, e.journal);
  ASSERT_TRUE(serveur.Pret());
  // Redirects the provider's host to the local server for the rest of the test.
  test::ServeurWebEssai essai(serveur.Adresse());

  e.base.Vue(0.0, 40.0, 20.0, 52.0);
  e.tuiles.TelechargerTuiles();
  ASSERT_EQ(e.tuiles.Zoom, kZoomVue);
  const int c1 = test::ColonneOracle(0.0, kZoomVue), c2 = test::ColonneOracle(20.0, kZoomVue);
  const int l1 = test::LigneOracle(52.0, kZoomVue), l2 = test::LigneOracle(40.0, kZoomVue);
  std::set<std::string> attendues, fichiers;
  for (int y = l1; y <= l2; ++y)
    for (int x = c1; x <= c2; ++x) {
      attendues.insert(std::to_string(kZoomVue) + "/" + std::to_string(x) + "/" + std::to_string(y));
      // A cache name joins the provider prefix with column, row and zoom. Each tile has a .png
      // image and a .car description beside it.
      const std::string nom = "imOSMx" + std::to_string(x) + "y" + std::to_string(y) + "z" + std::to_string(kZoomVue);
      fichiers.insert(nom + ".png");
      fichiers.insert(nom + ".car");
    }
  // Each missing tile asked once, kept with its description.
  std::vector<std::string> demandes = TuilesDemandees(e.journal);
  // Comparing the count as well as the set catches a tile asked twice.
  EXPECT_EQ(demandes.size(), attendues.size());
  EXPECT_EQ(std::set<std::string>(demandes.begin(), demandes.end()), attendues);
  EXPECT_EQ(FichiersCache(e.Cache()), fichiers);
  EXPECT_EQ(test::LireOctets(e.Cache() + "/imOSMx" + std::to_string(c1) + "y" + std::to_string(l1) + "z6.png"),
            test::PngEssai());

  // The description of a tile, in the database's datum (no shift at zoom 6).
  CVecteurProjection vecteur;
  // The layer's projection vector is written at the end of every description.
  e.tuiles.Projection->ExporterVecteur(vecteur);
  // Tile size in metres at zoom 6 is the world's width over 64 columns. The lower-left corner is
  // the column's west edge and the bottom of the row, since rows count down from the northern
  // edge.
  const double t = 2.0 * ServeurImagesParam::kDemiEtendue / 64.0;
  // Description lines end in CRLF, and the resolution is the tile size over its 256 pixels.
  std::string car = test::Format(".Resolution %f\r\n.Orientation 0\r\n.Xbas %f\r\n.Ybas %f\r\n.Nbcol 256\r\n"
                                 ".Nblig 256\r\n.Type 8\r\n.Datum WGS 1984\r\n.Projection\r\n",
                                 t / 256.0, c1 * t - ServeurImagesParam::kDemiEtendue,
                                 ServeurImagesParam::kDemiEtendue - (l1 + 1) * t);
  // Every component of the projection vector follows on its own line with fifteen decimals.
  for (int k = 0; k < CVecteurProjection::Taille; ++k) car += test::Format("%.15f\r\n", vecteur[k]);
  EXPECT_EQ(test::LireOctets(e.Cache() + "/imOSMx" + std::to_string(c1) + "y" + std::to_string(l1) + "z6.car"), car);

  // The same view again: nothing asked.
  e.tuiles.TelechargerTuiles();
  // The log has not grown, so cached tiles were reused and none was fetched again.
  EXPECT_EQ(TuilesDemandees(e.journal).size(), attendues.size());
  EXPECT_EQ(e.tuiles.DernierBilan.manquantes, 0);

  // A pan of one tile east: the western column goes, the eastern one comes.
  const double pas = 360.0 / 64.0;
  // Moving both edges by exactly one column width shifts the view one column east.
  e.base.Vue(pas, 40.0, 20.0 + pas, 52.0);
  // A hand-written file and a subdirectory test what the refresh removes. The expected set shows
  // plain files outside the new view going whatever their name, while the directory stays.
  test::EcrireOctets(e.Cache() + "/copie-a-la-main.png", "x");
  plateforme::CreerRepertoire((e.Cache() + "/sous").c_str());
  e.tuiles.TelechargerTuiles();
  const int c2b = test::ColonneOracle(20.0 + pas, kZoomVue);
  ASSERT_EQ(c2b, c2 + 1);
  demandes = TuilesDemandees(e.journal);
  // Log entries after those of the first refresh are the requests made for the pan.
  std::set<std::string> nouvelles(demandes.begin() + static_cast<long>(attendues.size()), demandes.end());
  std::set<std::string> colonneEst;
  std::set<std::string> fichiersApres;
  // Every earlier file survives except those of the western column c1.
  for (const std::string& f : fichiers)
    if (f.rfind("imOSMx" + std::to_string(c1) + "y", 0) != 0) fichiersApres.insert(f);
  for (int y = l1; y <= l2; ++y) {
    colonneEst.insert("6/" + std::to_string(c2b) + "/" + std::to_string(y));
    const std::string nom = "imOSMx" + std::to_string(c2b) + "y" + std::to_string(y) + "z6";
    fichiersApres.insert(nom + ".png");
    fichiersApres.insert(nom + ".car");
  }
  // Only the new column is fetched, one request per row.
  EXPECT_EQ(demandes.size() - attendues.size(), static_cast<size_t>(l2 - l1 + 1));
  EXPECT_EQ(nouvelles, colonneEst);
  EXPECT_EQ(FichiersCache(e.Cache()), fichiersApres);  // the hand-made file went too
  EXPECT_TRUE(plateforme::EstRepertoire((e.Cache() + "/sous").c_str()));
}

// A view from 165 E to 165 W asks for the tiles on both sides of the 180th
// meridian and for nothing of the world between them.
TEST(TelechargementTuiles, AChevalSurLeMeridien180) {
  EssaiTuiles e;
  // All 64 columns are served over rows 16 to 24. A wrongly chosen column would therefore be
  // downloaded and show up in the log and the cache.
  EcrireTuiles(e.servi, kZoomVue, 0, 63, 16, 24);
  test::ServeurEssai serveur(test::ServeurEssai::Http, e.servi, e.journal);
  ASSERT_TRUE(serveur.Pret());
  test::ServeurWebEssai essai(serveur.Adresse());
  // The east edge is given as 195 degrees, past the antimeridian, which is how the study window
  // expresses a view crossing it.
  e.base.Vue(165.0, 48.0, 195.0, 58.0);
  e.tuiles.TelechargerTuiles();
  ASSERT_EQ(e.tuiles.Zoom, kZoomVue);
  std::set<std::string> attendues, fichiers;
  const int colonnes = 1 << kZoomVue;
  for (int y = test::LigneOracle(58.0, kZoomVue); y <= test::LigneOracle(48.0, kZoomVue); ++y)
    for (int x = test::ColonneOracle(165.0, kZoomVue); x <= test::ColonneOracle(195.0, kZoomVue); ++x) {
      // 165 degrees falls in column 61 and 195 in column 66, and latitudes 58 and 48 give rows 19
      // to 22. Columns 64 to 66 wrap to 0 to 2, giving 61, 62, 63, 0, 1, 2.
      const int c = x % colonnes;
      attendues.insert(std::to_string(kZoomVue) + "/" + std::to_string(c) + "/" + std::to_string(y));
      const std::string nom = "imOSMx" + std::to_string(c) + "y" + std::to_string(y) + "z" + std::to_string(kZoomVue);
      fichiers.insert(nom + ".png");
      fichiers.insert(nom + ".car");
    }
  ASSERT_EQ(attendues.size(), 24u);  // three columns west of the meridian, three east, four rows
  const std::vector<std::string> demandes = TuilesDemandees(e.journal);
  EXPECT_EQ(std::set<std::string>(demandes.begin(), demandes.end()), attendues);
  EXPECT_EQ(demandes.size(), attendues.size());
  EXPECT_EQ(FichiersCache(e.Cache()), fichiers);
  // No failure means no tile outside the served block was asked.
  EXPECT_EQ(e.tuiles.DernierBilan.echecs, 0);
  // The first column east of the meridian lies at the world's western edge.
  DescriptionImage d;
  // Column 0's west edge must sit at minus the half extent, not one world's width east of it.
  ASSERT_TRUE(LireDescriptionImage((e.Cache() + "/imOSMx0y19z6.car").c_str(), d));
  EXPECT_NEAR(d.Xbas, -ServeurImagesParam::kDemiEtendue, 1e-6);
}

TEST(TelechargementTuiles, RienQuUneImageEntiere) {
  EssaiTuiles e;
  e.base.Vue(0.0, 40.0, 1.0, 41.0);  // a few tiles at zoom 11
  // Chooses the zoom without downloading, so the cases know which tiles to serve.
  e.tuiles.ChoisirZoom();
  const int z = e.tuiles.Zoom;
  // The served fixture below is a bounded handful of files: a zoom chosen
  // wrongly fine would otherwise ask for millions of them.
  ASSERT_GT(z, 6);
  ASSERT_LT(z, 14);
  struct Cas {
    const char* cas;
    std::string corps;  // served for every tile of the view; empty: none (404)
  };
  // Images cut short, served whole as they are (their length announced
  // right): the signature is there, the end is not.
  const std::string png = test::PngEssai();
  // Every case serves a body that is not a complete image, and the downloader must keep none of
  // them.
  std::vector<Cas> cas = {{"404", ""},
                          {"HTML avec 200", "<html><body>Tile not found</body></html>\n"},
                          {"PNG coupe de moitie", png.substr(0, png.size() / 2)},
                          {"PNG sans sa fin", png.substr(0, png.size() - 12)}};
  std::string jpeg;
  // The JPEG case is added only when cjpeg is installed.
  if (test::OutilPresent("cjpeg")) {
    // A 32 x 32 JPEG, of which the decoder would show the first rows and
    // fill the others.
    const std::string r = test::Temporaire();
    // A binary PPM header is followed by 32 x 32 RGB pixels. Red grows with the column, green with
    // the row, and blue stays constant.
    std::string ppm = "P6\n32 32\n255\n";
    for (int i = 0; i < 32 * 32; ++i) ppm += {static_cast<char>(i % 32 * 8), static_cast<char>(i / 32 * 8), '\x60'};
    test::EcrireOctets(r + "/t.ppm", ppm);
    int code = 0;
    test::Executer("cjpeg -quality 90 -outfile '" + r + "/t.jpg' '" + r + "/t.ppm'", &code);
    ASSERT_EQ(code, 0);
    jpeg = test::LireOctets(r + "/t.jpg");
    ASSERT_GT(jpeg.size(), 300u);
    // Two thirds of the JPEG keep a valid start but lose its end.
    cas.push_back({"JPEG coupe", jpeg.substr(0, jpeg.size() * 2 / 3)});
  }
  for (const auto& c : cas) {
    // Each case gets a fresh layer, cache and server, so files from one case cannot reach another.
    EssaiTuiles f;
    f.base.Vue(0.0, 40.0, 1.0, 41.0);
    if (!c.corps.empty()) {
      // Counts the tiles of the six zooms z-5 to z to keep the fixture small. A wrongly fine zoom
      // fails here before any file is written.
      long long fichiers = 0;
      for (int zz = z - 5; zz <= z; ++zz)
        fichiers += (test::ColonneOracle(1.0, zz) - test::ColonneOracle(0.0, zz) + 1LL) *
                    (test::LigneOracle(40.0, zz) - test::LigneOracle(41.0, zz) + 1LL);
      ASSERT_LE(fichiers, 200);
    }
    if (!c.corps.empty())
      for (int zz = z - 5; zz <= z; ++zz) {
        const int x1 = test::ColonneOracle(0.0, zz), x2 = test::ColonneOracle(1.0, zz);
        const int y1 = test::LigneOracle(41.0, zz), y2 = test::LigneOracle(40.0, zz);
        for (int x = x1; x <= x2; ++x) {
          const std::string d = f.servi + "/" + kHoteOsm + "/" + std::to_string(zz) + "/" + std::to_string(x);
          test::Executer("mkdir -p '" + d + "'");
          for (int y = y1; y <= y2; ++y) test::EcrireOctets(d + "/" + std::to_string(y) + ".png", c.corps);
        }
      }
    test::ServeurEssai serveur(test::ServeurEssai::Http, f.servi, f.journal);
    ASSERT_TRUE(serveur.Pret());
    test::ServeurWebEssai essai(serveur.Adresse());
    f.tuiles.TelechargerTuiles();
    EXPECT_TRUE(FichiersCache(f.Cache()).empty()) << c.cas;
    EXPECT_GT(f.tuiles.DernierBilan.echecs, 0) << c.cas;
    // Nothing obtained: five coarser zooms tried, the log shows each.
    std::set<int> zooms;
    // std::stoi reads the leading zoom of each "z/x/y" entry and stops at the first '/'.
    for (const std::string& d : TuilesDemandees(f.journal)) zooms.insert(std::stoi(d));
    EXPECT_EQ(zooms, (std::set<int>{z - 5, z - 4, z - 3, z - 2, z - 1, z})) << c.cas;
    // After six passes, from z down to z-5, the layer is left at the coarsest zoom it tried.
    EXPECT_EQ(f.tuiles.Zoom, z - 5) << c.cas;
    EXPECT_EQ(f.tuiles.DernierBilan.passes, 6) << c.cas;
  }

  // The same images whole are kept, each with its description.
  for (const std::string& corps : {png, jpeg}) {
    if (corps.empty()) continue;
    EssaiTuiles f;
    // A view a hundredth of a degree wide keeps the tile count small at the fine zoom chosen.
    f.base.Vue(0.0, 40.0, 0.01, 40.01);
    f.tuiles.ChoisirZoom();
    const int zz = f.tuiles.Zoom;
    std::set<std::string> attendus;
    for (int x = test::ColonneOracle(0.0, zz); x <= test::ColonneOracle(0.01, zz); ++x) {
      const std::string d = f.servi + "/" + kHoteOsm + "/" + std::to_string(zz) + "/" + std::to_string(x);
      test::Executer("mkdir -p '" + d + "'");
      for (int y = test::LigneOracle(40.01, zz); y <= test::LigneOracle(40.0, zz); ++y) {
        test::EcrireOctets(d + "/" + std::to_string(y) + ".png", corps);
        const std::string nom = "imOSMx" + std::to_string(x) + "y" + std::to_string(y) + "z" + std::to_string(zz);
        attendus.insert(nom + ".car");
        attendus.insert(nom + ".png");
      }
    }
    test::ServeurEssai serveur(test::ServeurEssai::Http, f.servi, f.journal);
    ASSERT_TRUE(serveur.Pret());
    test::ServeurWebEssai essai(serveur.Adresse());
    f.tuiles.TelechargerTuiles();
    EXPECT_EQ(f.tuiles.Zoom, zz);
    EXPECT_EQ(FichiersCache(f.Cache()), attendus);
    // attendus is sorted and ".car" sorts before ".png", so its last name is an image, which must
    // hold the served bytes unchanged.
    EXPECT_EQ(test::LireOctets(f.Cache() + "/" + *attendus.rbegin()), corps);
  }

  // A body cut short of its announced length.
  {
    EssaiTuiles f;
    f.base.Vue(0.0, 40.0, 0.01, 40.01);
    const std::string png = test::PngEssai();
    // This raw server announces a length of 5000 bytes and sends the PNG fixture after its
    // headers.
    test::ServeurBrut brut("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 5000\r\n\r\n" + png);
    test::ServeurWebEssai essai("http://127.0.0.1:" + std::to_string(brut.Port()));
    f.tuiles.TelechargerTuiles();
    EXPECT_TRUE(FichiersCache(f.Cache()).empty());
  }

  // A refused connection: asked once in the whole refresh, not for every
  // tile of six passes.
  {
    EssaiTuiles f;
    f.base.Vue(0.0, 40.0, 1.0, 41.0);
    // The port has nothing listening.
    test::ServeurWebEssai essai("http://127.0.0.1:" + std::to_string(test::PortLibre()));
    const long long avant = plateforme::NombreTelechargements();
    const auto debut = std::chrono::steady_clock::now();
    f.tuiles.TelechargerTuiles();
    // The platform's counter shows a single download started, yet failures are still tallied over
    // the tiles and all six passes run.
    EXPECT_EQ(plateforme::NombreTelechargements() - avant, 1);
    // The five-second bound would catch a retry or timeout per tile.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));
    EXPECT_GT(f.tuiles.DernierBilan.echecs, 1);
    EXPECT_EQ(f.tuiles.DernierBilan.passes, 6);
    EXPECT_TRUE(FichiersCache(f.Cache()).empty());
  }
}

TEST(TelechargementTuiles, DecalageDeDatum) {
  EssaiTuiles e;
  e.base.Vue(2.0, 45.0, 2.05, 45.05);  // zoom 14 or so: shifted when the datums differ
  CDatum ed50;
  // Sets the datum from code 6230. The name this produces must then be accepted by DefinirParNom.
  ASSERT_TRUE(ed50.DefinirParCode(6230));
  ASSERT_TRUE(ed50.DefinirParNom(ed50.Nom));
  double eMin, nMin, eMax, nMax, e2Min, n2Min, e2Max, n2Max;
  bool decale = true;
  const struct {
    const char* cas;
    bool ed50;
    int zoom;
    unsigned char sansCorrection, reconnu;
  } cas[] = {{"WGS 84", false, 14, 0, 1}, {"zoom 6", true, 6, 0, 1}, {"sans correction", true, 14, 1, 1},
             {"datum inconnu", true, 14, 0, 0}};
  for (const auto& c : cas) {
    if (c.ed50)
      e.base.base->DatumBase.Copier(ed50);
    else
      e.base.base->DatumBase.InitialiserWgs84();
    e.base.base->DatumReconnu = c.reconnu;
    e.tuiles.SansCorrectionDatum = c.sansCorrection;
    e.tuiles.FixerZoom(c.zoom);
    // decale is primed true, so the call must set it false itself.
    ASSERT_TRUE(e.tuiles.EmpriseVue(eMin, nMin, eMax, nMax, decale));
    EXPECT_FALSE(decale) << c.cas;
  }
  // With ED50 recognised, correction on and zoom 14, the extent must be shifted.
  e.base.base->DatumBase.Copier(ed50);
  e.base.base->DatumReconnu = 1;
  e.tuiles.SansCorrectionDatum = 0;
  e.tuiles.FixerZoom(14);
  ASSERT_TRUE(e.tuiles.EmpriseVue(eMin, nMin, eMax, nMax, decale));
  EXPECT_TRUE(decale);
  // The corners moved by the catalogue's ED50 to WGS 84 transformation.
  const CListeHelmert liste;
  // The catalogue's entry from 6230 to 6326 supplies the seven parameters of the Helmert
  // transformation.
  const int i = liste.Chercher(6230, 6326);
  ASSERT_GE(i, 0);
  double p[7];
  liste.LireParametres(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  CHelmert h;
  h.DefinirParametres(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  CDatum wgs84;
  wgs84.InitialiserWgs84();
  h.DefinirEllipsoides(ed50.Ellipsoide.DemiGrandAxe, ed50.Ellipsoide.E2, wgs84.Ellipsoide.DemiGrandAxe,
                       wgs84.Ellipsoide.E2);
  double l1, c1, l2, c2, z;
  // Longitude is given in minutes, and latitude as 5400 minus its minutes. For example, 45 degrees
  // gives 5400 - 2700 = 2700.
  h.Transformer(2.0 * 60, 5400 - 45.0 * 60, 0, l1, c1, z);
  h.Transformer(2.05 * 60, 5400 - 45.05 * 60, 0, l2, c2, z);
  e.tuiles.Projection->CalculerEmprise(l1, c1, l2, c2, e2Min, n2Min, e2Max, n2Max);
  // Only the minimum easting and maximum northing corners are compared.
  EXPECT_NEAR(eMin, e2Min, 1e-6);
  EXPECT_NEAR(nMax, n2Max, 1e-6);
  // About a hundred metres: the shift of ED50 in France.
  EXPECT_GT(std::hypot(eMin - test::EstingWebMercator(2.0), nMin - test::NordWebMercator(45.0)), 50.0);
  // Leaves the database in WGS 84 again.
  e.base.base->DatumBase.InitialiserWgs84();
}
