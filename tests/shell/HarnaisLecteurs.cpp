/*
 * Replays damaged input through each file reader of the program against one disposable GIS root.
 * On first use, Racine writes a test database, the demo's display files and standalone inputs
 * (DXF, projection text, BMP with world file, saved windows, preferences, palettes, shapefile),
 * keeps each listed file's pristine bytes and prepares a 200 x 120 memory drawing context. Lire
 * overwrites one reader's file with the given bytes, runs the code that reads it through Executer,
 * then writes the pristine bytes back and clears what the run left, so each call starts from
 * intact files. Lecteurs names the readers, EcrireGraines writes their pristine files as seeds,
 * and Liberer deletes the root and its folder.
 */
#include "tests/shell/HarnaisLecteurs.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/HistogrammeAttribut.h"
#include "database/StatistiquesAttribut.h"
#include "database/ImageAffichee.h"
#include "database/LectureDft.h"
#include "database/LecteurDxf.h"
#include "database/LiensBase.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "geodesy/TextePrj.h"
#include "import/LecteurShapefile.h"
#include "palette/BibliothequePalettes.h"
#include "palette/PaletteBmp.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"
#include "shell/EmpriseImage.h"
#include "shell/EmpriseObjets.h"
#include "shell/FenetresSauvees.h"
#include "tests/database/RelationsEssai.h"
#include "tests/import/ShapefileEssai.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rejeu {
namespace {

// Size in pixels of the memory bitmap and of the client area that Ouvrir gives the study window;
// Lire sets the client size back to 0 after each run.
constexpr int kLargeur = 200, kHauteur = 120;
// Both paths are relative, so every file below resolves against the working directory at the time
// of the call.
constexpr const char* kBase = "base/essai";
constexpr const char* kUtilisateur = "users/dupont";

// Zones, lines and points around the middle of the extent, a 4 x 4 mosaic
// at the projection's origin: the demo's relation and attribute names, so
// that its display files apply.
std::string Relations() {
  using test::Anneau;
  const std::string zones =
      "{\"nom\": \"Pays\", \"type\": 4, \"fichiers\": [\"pays_ind\", \"pays_enr\", \"pays_geo\"], \"attributs\": "
      "[{\"nom\": \"Surface\", \"type\": 2}, {\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"A\", \"B\"]}], "
      "\"arcs\": [" + Anneau(10700, 200, 10800, 400, 20) + "," + Anneau(10800, 200, 10900, 400, 21) +
      "], \"objets\": [{\"zone\": 20, \"point\": [10750, 300], \"valeurs\": [5e6, 1]},"
      "{\"zone\": 21, \"point\": [10850, 300], \"valeurs\": [1e7, 2]}]}";
  const std::string lignes =
      "{\"nom\": \"Limites\", \"type\": 2, \"fichiers\": [\"lim_ind\", \"lim_enr\", \"lim_geo\"], \"attributs\": "
      "[{\"nom\": \"Nature\", \"type\": 1, \"valeurs\": [\"Fronti\\u00e8re\", \"C\\u00f4te\"]}], \"arcs\": ["
      "{\"sommets\": [[10650, 150], [10950, 450]], \"gauche\": 0, \"droite\": 0},"
      "{\"sommets\": [[10650, 450], [10800, 300], [10950, 150]], \"gauche\": 0, \"droite\": 0}],"
      "\"objets\": [{\"arc\": 0, \"valeurs\": [1]}, {\"arc\": 1, \"valeurs\": [2]}]}";
  const std::string points =
      "{\"nom\": \"Centres\", \"type\": 3, \"fichiers\": [\"cen_ind\", \"cen_enr\", \"\"], \"attributs\": "
      "[{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Nord\", \"Sud\"]}, {\"nom\": \"Population\", \"type\": 2}],"
      "\"objets\": [{\"point\": [10750, 300], \"valeurs\": [1, 100]}, {\"point\": [10850, 350], \"valeurs\": [2, 400]}]}";
  std::string classes, alt, rgb;
  // Sixteen cells for the mosaic's one tile (4 columns by 4 lines). For i = 5 the loop adds class
  // 3, the Alt pair "75, 0" and the Rgb triple "50, 20, 30": Alt takes two numbers per cell and
  // Rgb three.
  for (int i = 0; i < 16; ++i) {
    classes += (i ? ", " : "") + std::to_string(1 + i % 3);
    alt += (i ? ", " : "") + std::to_string(i * 15) + ", 0";
    rgb += (i ? ", " : "") + std::to_string(i * 10) + ", 20, 30";
  }
  const std::string mosaique =
      "{\"nom\": \"Mosaique\", \"type\": 5, \"repertoire\": \"base/essai\", \"attributs\": [{\"nom\": \"Classe\", "
      "\"type\": 1, \"valeurs\": [\"A\", \"B\", \"C\"]}, {\"nom\": \"Alt\", \"type\": 7}, {\"nom\": \"Rgb\", "
      "\"type\": 8}], \"mosaique\": {\"resolution\": 100000, \"colonnes\": 4, \"lignes\": 4, \"projection\": [5.0, "
      "6378137.0, 0.0066943799901413165, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], \"tuiles\": [{\"x\": 0, "
      "\"y\": 0, \"donnees\": {\"Classe\": [" + classes + "], \"Alt\": [" + alt + "], \"Rgb\": [" + rgb + "]}}]}}";
  // The four relations joined by commas, in the order zones, lines, points, mosaic, as one list
  // for test::BaseRelations.
  return zones + "," + lignes + "," + points + "," + mosaique;
}

// A background with a layer, a text style, a line, a polyline, a polyface
// mesh, a circle, an arc, a point and a text, around the zones.
const char* const kDxf =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nRouge\n70\n0\n62\n1\n0\nENDTAB\n0\nTABLE\n2\nSTYLE\n"
    "0\nSTYLE\n2\nS\n3\narial.ttf\n41\n0.8\n50\n15\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nRouge\n10\n-1e5\n20\n1e5\n11\n4e5\n21\n3e5\n"
    "0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\n2e5\n20\n0\n"
    "0\nVERTEX\n8\n0\n10\n2e5\n20\n2e5\n0\nSEQEND\n"
    "0\nPOLYLINE\n8\n0\n66\n1\n70\n64\n0\nVERTEX\n8\n0\n10\n0\n20\n1e5\n70\n192\n0\nVERTEX\n8\n0\n10\n1e5\n20\n1e5\n"
    "70\n192\n0\nVERTEX\n8\n0\n10\n1e5\n20\n2e5\n70\n192\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n70\n128\n71\n1\n72\n2\n73\n3\n"
    "0\nSEQEND\n0\nCIRCLE\n8\nRouge\n10\n1e5\n20\n1e5\n40\n5e4\n0\nARC\n8\n0\n10\n2e5\n20\n2e5\n40\n5e4\n50\n0\n51\n90\n"
    "0\nPOINT\n8\n0\n10\n1.5e5\n20\n1.5e5\n0\nTEXT\n8\n0\n10\n1e5\n20\n1e5\n40\n4e4\n50\n30\n7\nS\n1\nTexte\n"
    "0\nENDSEC\n0\nEOF\n";

const char* const kPrj =
    "PROJCS[\"WGS_1984_World_Mercator\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
    "6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Mercator\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],"
    "PARAMETER[\"Central_Meridian\",0.0],PARAMETER[\"Standard_Parallel_1\",0.0],UNIT[\"Meter\",1.0]]";

// A 4 x 3 BMP of 24 bits and the world file placing it.
std::string Bmp() {
  // Each row holds 4 pixels of 3 bytes, 12 bytes, already a multiple of 4, so rows need no padding
  // and the pixel data is 36 bytes after the 54-byte headers.
  const int largeur = 4, hauteur = 3, rangee = 12, donnees = rangee * hauteur;
  std::string b(54 + donnees, '\0');
  // Writes v little-endian over the given number of bytes, as BMP header fields are stored.
  auto entier = [&](int position, int v, int octets) {
    for (int i = 0; i < octets; ++i) b[static_cast<std::size_t>(position + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  // File size, pixel data offset, info header size, width and height, then planes, bits per pixel
  // and image size below.
  entier(2, 54 + donnees, 4), entier(10, 54, 4), entier(14, 40, 4), entier(18, largeur, 4), entier(22, hauteur, 4);
  entier(26, 1, 2), entier(28, 24, 2), entier(34, donnees, 4);
  // Arbitrary pixel bytes; only their presence matters to the readers.
  for (int i = 0; i < donnees; ++i) b[static_cast<std::size_t>(54 + i)] = static_cast<char>(i * 7);
  return b;
}
// World file for plan.bmp: 50000 units per pixel, so its 4 columns span 200000 units from x =
// 100000, and the negative fourth line makes rows run downward from y = 300000.
const char* const kBpw = "50000\n0\n0\n-50000\n100000\n300000\n";

// A 2 x 2 BMP of 8 bits with a colour table of 16 colours.
std::string BmpAPalette() {
  // Each of the 2 rows holds 2 one-byte pixels padded to 4 bytes, hence 8 bytes of data after 54
  // header bytes and 16 four-byte colour entries (118).
  const int couleurs = 16, donnees = 8, debut = 54 + 4 * couleurs;
  std::string b(static_cast<std::size_t>(debut + donnees), '\0');
  auto entier = [&](int position, int v, int octets) {
    for (int i = 0; i < octets; ++i) b[static_cast<std::size_t>(position + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  entier(2, debut + donnees, 4), entier(10, debut, 4), entier(14, 40, 4), entier(18, 2, 4), entier(22, 2, 4);
  // Offset 46 holds the number of colours used, which tells readers the table has 16 entries.
  entier(26, 1, 2), entier(28, 8, 2), entier(34, donnees, 4), entier(46, couleurs, 4);
  for (int i = 0; i < couleurs; ++i) entier(54 + 4 * i, i * 0x0F0D0B, 4);
  return b;
}

// Where each reader's input lies below the root.
const std::map<std::string, std::string>& Fichiers() {
  // The keys are the reader names that Lecteurs, EcrireGraines and Lire use; Executer matches some
  // of them exactly and others by the prefixes "shapefile" and "document", and every other key
  // falls to the full database scan and drawing.
  static const std::map<std::string, std::string> fichiers = {
      {"dictionnaire", std::string(kBase) + "/base"},
      {"acces", std::string(kBase) + "/fpacc"},
      {"zones_index", std::string(kBase) + "/pays_ind"},
      {"zones_enregistrements", std::string(kBase) + "/pays_enr"},
      {"zones_geometrie", std::string(kBase) + "/pays_geo"},
      {"lignes_index", std::string(kBase) + "/lim_ind"},
      {"lignes_enregistrements", std::string(kBase) + "/lim_enr"},
      {"lignes_geometrie", std::string(kBase) + "/lim_geo"},
      {"points_index", std::string(kBase) + "/cen_ind"},
      {"points_enregistrements", std::string(kBase) + "/cen_enr"},
      {"mosaique_descripteur", std::string(kBase) + "/Mosaique/Mosaique_d"},
      {"mosaique_tuiles", std::string(kBase) + "/Mosaique/Alt_f"},
      {"mosaique_pixels", std::string(kBase) + "/Mosaique/Alt"},
      {"dft_zones", std::string(kBase) + "/Pays.dft"},
      {"dft_lignes", std::string(kBase) + "/Limites.dft"},
      {"dft_symboles", std::string(kBase) + "/Centres.dft"},
      {"dft_pixels", std::string(kBase) + "/Mosaique.dft"},
      {"dxf", std::string(kBase) + "/d_fgr/Fond.dxf"},
      {"dxf_description", std::string(kBase) + "/d_fgr/Fond.car"},
      {"fenetres", std::string(kUtilisateur) + "/fpwind"},
      {"preferences", std::string(kUtilisateur) + "/fpVantrelInit.txt"},
      {"prj", std::string(kUtilisateur) + "/plan.prj"},
      {"bmp", std::string(kUtilisateur) + "/plan.bmp"},
      {"monde", std::string(kUtilisateur) + "/plan.bpw"},
      {"document_entete", std::string(kUtilisateur) + "/Graticule.car"},
      {"document_lignes", std::string(kUtilisateur) + "/Graticule.lg"},
      {"bibliotheque_palettes", std::string(kUtilisateur) + "/fppal.col"},
      {"palette_bmp", std::string(kUtilisateur) + "/palette.bmp"},
      {"shapefile", std::string(kUtilisateur) + "/zones.shp"},
      {"shapefile_table", std::string(kUtilisateur) + "/zones.dbf"},
  };
  return fichiers;
}

// The GIS root of the harness, made on first use; the pristine inputs.
struct Racine {
  // Built and removed by test::BaseRelations; its root folder is what Liberer deletes.
  std::unique_ptr<test::BaseRelations> base;
  // Pristine bytes of each file in Fichiers, read once the constructor has written everything.
  std::map<std::string, std::string> intacts;
  // Members are destroyed in reverse order: dc first, then ecran, then this bitmap, so reordering
  // these fields would destroy the bitmap while it is still selected.
  CBitmap image;  // destroyed after the context that holds it
  CDC ecran, dc;
  // Stays false when the database could not be written; EcrireGraines and Lire then do nothing.
  bool pret = false;

  Racine() {
    const char* tmp = std::getenv("TMPDIR");
    // The process id in the folder name keeps concurrent runs from sharing a root.
    base = std::make_unique<test::BaseRelations>(
        Relations(), "", std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-rejeu-" + std::to_string(getpid()));
    if (!base->ecrit) return;
    const std::string demo = test::Source("data/demo");
    // The demo's display files for every relation and its Graticule document are copied, so the
    // database names must match the demo's.
    test::Executer("mkdir -p " + std::string(kBase) + "/d_fgr && cp '" + demo + "'/base/demo/*.dft " + kBase +
                   "/ && cp '" + demo + "/users/demo/Graticule.car' '" + demo + "/users/demo/Graticule.lg' " +
                   kUtilisateur + "/");
    test::EcrireOctets(std::string(kBase) + "/d_fgr/Fond.dxf", kDxf);
    test::EcrireOctets(std::string(kBase) + "/d_fgr/Fond.car",
                       ".Datum WGS 1984\n.Projection\n5\n6378137\n0.00669437999014\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"
                       "0\n0\n0\n0\n0\n0\n0\n0\n");
    test::EcrireOctets(std::string(kUtilisateur) + "/plan.prj", kPrj);
    test::EcrireOctets(std::string(kUtilisateur) + "/plan.bmp", Bmp());
    test::EcrireOctets(std::string(kUtilisateur) + "/plan.bpw", kBpw);
    {
      // Two saved windows of the "essai" database: one around the middle of the extent and one
      // over the whole width.
      std::FILE* f = test::OuvrirEcriture((std::string(kUtilisateur) + "/fpwind").c_str(), "wt");
      const double a[4] = {10600, 100, 11000, 500}, b[4] = {-10800, 0, 10800, 600};
      EcrireFenetreSauvee(f, "essai", "Centre", a);
      EcrireFenetreSauvee(f, "essai", "Tout", b);
      std::fclose(f);
    }
    // The preferences file is written from freshly initialised Preferences.
    Preferences.Initialiser();
    EcrireFichierPreferences(kUtilisateur);
    bibliotheque::CreerInitial(bibliotheque::Chemin(kUtilisateur).c_str());
    test::EcrireOctets(std::string(kUtilisateur) + "/palette.bmp", BmpAPalette());
    {
      // Polygons with a hole and a null record between, Z and M blocks.
      std::string shp, shx;
      essai::Anneau trou = essai::Carre(2, 2, 1, false);
      // Polygon records (shape type 15) around a null record: a 5-unit square with a hole of 1 at
      // (2, 2), then a separate 2-unit square; the .shx has no entry in Fichiers, so Lire never
      // replaces it.
      essai::Fichiers(15,
                      {essai::Parties(15, {essai::Carre(0, 0, 5), trou}, true), essai::Nul(),
                       essai::Parties(15, {essai::Carre(10, 0, 2)}, true)},
                      shp, shx);
      test::EcrireOctets(std::string(kUtilisateur) + "/zones.shp", shp);
      test::EcrireOctets(std::string(kUtilisateur) + "/zones.shx", shx);
      test::EcrireOctets(std::string(kUtilisateur) + "/zones.dbf",
                         essai::Dbf({{"NOM", 'C', 8}, {"N", 'N', 4}}, {{"a", "1"}, {"*", "b", "2"}, {"c", "3"}}));
    }
    // Must follow every write above, so the kept bytes are exactly the files the readers see.
    for (const auto& [lecteur, chemin] : Fichiers()) intacts[lecteur] = test::LireOctets(chemin);
    // A screen context, a memory context compatible with it and a 200 x 120 bitmap selected into
    // it form the target of every drawing.
    ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc.CreateCompatibleDC(&ecran);
    image.CreateCompatibleBitmap(&ecran, kLargeur, kHauteur);
    dc.SelectObject(&image);
    pret = true;
  }
};

std::unique_ptr<Racine>& RacineCourante() {
  // Held in a static so that LaRacine can build it on first use and Liberer can reset it for a
  // later rebuild.
  static std::unique_ptr<Racine> racine;
  return racine;
}

Racine& LaRacine() {
  std::unique_ptr<Racine>& racine = RacineCourante();
  if (!racine) racine = std::make_unique<Racine>();
  return *racine;
}

// Opens the database with the window on the middle of the extent; false
// when a damaged file keeps it closed.
bool Ouvrir() {
  // Fails when a damaged file keeps the database closed; on success the caller must call
  // BaseOuverte.Fermer.
  if (!BaseOuverte.Ouvrir("essai", kBase, "tous", "Dupont", kUtilisateur)) return false;
  RelierDocumentABase(Liens);
  Environnement.LargeurClient = kLargeur;
  Environnement.HauteurClient = kHauteur;
  // A window from x = 10200 to 11400 and y = 0 to 600, 1200 by 600 units over 200 by 120 pixels,
  // which covers the zones, lines and points.
  BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, 10800 - 600, 0, 10800 + 600, 600,
                                                   kLargeur, kHauteur);
  return true;
}

// Every scan of every relation, a query at each object's place, the
// extents, the zone images and the histograms.
void Parcourir() {
  std::vector<int> image(static_cast<std::size_t>(kLargeur) * kHauteur);
  // Relations are numbered from 1 to NombreRelations; empty slots are skipped.
  for (int r = 1; r <= BaseOuverte.NombreRelations; ++r) {
    RelationDico* relation = BaseOuverte.Relations[r];
    if (!relation) continue;
    const int n = BaseOuverte.CompterObjets(r);
    BaseOuverte.CalculerMaxPoints(r);
    // One slot per object plus one, with a negative count taken as 0: 2 objects give 3 floats, and
    // the same size is passed to LireValeursTriees.
    std::vector<float> valeurs(static_cast<std::size_t>(std::max(n, 0)) + 1);
    for (int a = 1; a <= relation->NombreAttributs; ++a) {
      BaseOuverte.LireValeursTriees(r, a, valeurs.data(), static_cast<int>(valeurs.size()));
      int total, definis, indefinis;
      double mini, maxi, somme, moyenne, variance, ecart;
      CalculerStatistiquesAttribut(&BaseOuverte, r, a, total, definis, indefinis, mini, maxi, somme, moyenne, variance,
                                   ecart, 0, nullptr);
      double histogramme[16];
      // Sixteen bins over 0 to 1e7, the range of the zone surfaces.
      CalculerHistogrammeAttribut(&BaseOuverte, r, a, 0, 0.0, 1e7, 0, 0, 16, histogramme, 0, 0, nullptr);
      double x1, y1, x2, y2;
      CalculerEmpriseValeurs(r, a, 1, x1, y1, x2, y2);
    }
    double x1, y1, x2, y2;
    CalculerEmpriseObjets(r, x1, y1, x2, y2);
    // Each relation is rasterised with both values of the second argument into the same buffer.
    BaseOuverte.RasteriserZones(r, 0, image.data());
    BaseOuverte.RasteriserZones(r, 1, image.data());
    CurseurObjets curseur;
    if (curseur.Ouvrir(relation)) {
      float lus[CurseurObjets::kAttributsMax + 1];
      // The place of the first zone's object and of the two centres, so the queries meet objects.
      const float positions[][2] = {{10750, 300}, {10850, 350}};
      for (const auto& p : positions) curseur.InterrogerPoint(p[0], p[1], lus);
      curseur.Fermer();
    }
  }
}

// The demo's display files read and drawn, then a DXF background.
void Dessiner(CDC& dc) {
  for (const char* nom : {"Pays", "Limites", "Centres", "Mosaique"}) {
    // Fresh representations for each display file, so nothing read for one relation carries into
    // the next; a file that cannot be read is skipped.
    RepresentationPixel pixel(&BaseOuverte);
    RepresentationZone zone(&BaseOuverte);
    RepresentationLigne ligne(&BaseOuverte);
    RepresentationSymbole symbole(&BaseOuverte);
    if (!LireFichierDft((std::string(kBase) + "/" + nom + ".dft").c_str(), &BaseOuverte, &pixel, &zone, &ligne,
                        &symbole))
      continue;
    pixel.Tracer(&dc);
    zone.Tracer(&dc);
    ligne.Tracer(&dc);
    symbole.Tracer(&dc);
  }
  // The mosaic in each of its modes.
  for (const auto& [mode, attribut] : std::vector<std::pair<int, const char*>>{
           {0, "Classe"}, {1, "Alt"}, {2, "Alt"}, {3, "Rgb"}}) {
    // The mosaic is drawn again without a display file, with each ModeDessin from 0 to 3 and the
    // attribute it is paired with.
    RepresentationPixel pixel(&BaseOuverte);
    std::snprintf(pixel.NomRelation, sizeof pixel.NomRelation, "Mosaique");
    std::snprintf(pixel.NomAttribut, sizeof pixel.NomAttribut, "%s", attribut);
    pixel.ModeDessin = mode;
    pixel.NombreValeurs = 1;
    std::snprintf(pixel.Valeurs[0], sizeof pixel.Valeurs[0], "B");
    // Bounds 0 to 400 cover the Alt values, which run from 0 to 225.
    pixel.Minimum = 0, pixel.Maximum = 400;
    pixel.Tracer(&dc);
  }
  LecteurDxf dxf;
  // The DXF background named "Fond" is drawn last, from d_fgr/Fond.dxf and its description
  // Fond.car.
  if (dxf.Ouvrir(&BaseOuverte, "Fond")) dxf.Tracer(&dc);
}

void Executer(const std::string& lecteur, Racine& racine) {
  // Readers that need no open database run alone and return; only the remaining names open it.
  if (lecteur == "fenetres") {
    if (std::FILE* f = plateforme::OuvrirFichier((std::string(kUtilisateur) + "/fpwind").c_str(), "rb")) {
      FenetreSauvee fenetre;
      // Reads saved windows until the reader reports no more.
      while (LireFenetreSauvee(f, fenetre)) {
      }
      std::fclose(f);
    }
    return;
  }
  if (lecteur == "preferences") {
    LireFichierPreferences(kUtilisateur);
    // The same call the constructor makes before writing the pristine preferences file.
    Preferences.Initialiser();
    return;
  }
  if (lecteur == "prj") {
    const std::string chemin = std::string(kUtilisateur) + "/plan.prj";
    CProjection projection;
    LirePrj(projection, chemin.c_str());
    CDatum datum;
    datum.LirePrj(chemin.c_str());
    return;
  }
  if (lecteur == "bmp" || lecteur == "monde") {
    const std::string chemin = std::string(kUtilisateur) + "/plan.bmp";
    double x1, y1, x2, y2;
    LireEmpriseImage(chemin.c_str(), x1, y1, x2, y2);
    // The width is asked only when the image loaded; its value is not used.
    Gdiplus::Image image(chemin.c_str());
    if (image.GetLastStatus() == Gdiplus::Ok) image.GetWidth();
    // The image is also drawn through the database, which needs it opened and closed around the
    // drawing.
    if (Ouvrir()) {
      ImageAffichee affichee(&BaseOuverte);
      affichee.FixerNom(chemin.c_str());
      affichee.Tracer(&racine.dc, 0);
      BaseOuverte.Fermer();
    }
    return;
  }
  if (lecteur == "bibliotheque_palettes") {
    if (std::FILE* f = plateforme::OuvrirFichier(bibliotheque::Chemin(kUtilisateur).c_str(), "rb")) {
      bibliotheque::Contenu contenu;
      if (bibliotheque::Lire(f, contenu)) bibliotheque::ChercherVivante(contenu, "gris");
      std::fclose(f);
    }
    return;
  }
  if (lecteur == "palette_bmp") {
    palettebmp::Couleurs couleurs;
    palettebmp::Lire((std::string(kUtilisateur) + "/palette.bmp").c_str(), couleurs);
    return;
  }
  if (lecteur.rfind("shapefile", 0) == 0) {
    const std::string base = std::string(kUtilisateur) + "/zones";
    LecteurShapefile l((base + ".shp").c_str());
    double e[4];
    l.CalculerEmprise(e[0], e[1], e[2], e[3]);
    CProjection degres;
    degres.DefinirDegresDecimaux();
    CDatum datum;
    CHelmert helmert;
    auto document = std::make_unique<CDocumentVecteur>();
    // Three imports with the field arguments 0, 1 and -1, the document emptied after each.
    for (int champ : {0, 1, -1}) {
      document->ImporterShapefile(base.c_str(), champ, "Z", 0, degres, 0, datum, 0, helmert, 0, 0, "");
      document->Reinitialiser();
    }
    return;
  }
  if (lecteur.rfind("document", 0) == 0) {
    auto document = std::make_unique<CDocumentVecteur>();
    document->LireDocument((std::string(kUtilisateur) + "/Graticule").c_str());
    return;
  }
  // A damaged database file that keeps it closed ends the run here.
  if (!Ouvrir()) return;
  Parcourir();
  Dessiner(racine.dc);
  BaseOuverte.Fermer();
}

}  // namespace

const std::vector<std::string>& Lecteurs() {
  // Built once from the keys of Fichiers, so the names come in the map's sorted order.
  static const std::vector<std::string> lecteurs = [] {
    std::vector<std::string> l;
    for (const auto& [lecteur, chemin] : Fichiers()) l.push_back(lecteur);
    return l;
  }();
  return lecteurs;
}

void Liberer() {
  std::unique_ptr<Racine>& racine = RacineCourante();
  if (!racine) return;
  // Read before the reset, which destroys the object holding the path; empty when no base was
  // made.
  const std::string dossier = racine->base ? racine->base->racine : "";
  racine.reset();
  // Removed after the reset, once the drawing contexts and the base are gone.
  if (!dossier.empty()) test::Executer("rm -rf '" + dossier + "'");
}

bool EcrireGraines(const std::string& dossier) {
  Racine& racine = LaRacine();
  // Writes nothing when the root could not be prepared.
  if (!racine.pret) return false;
  for (const auto& [lecteur, octets] : racine.intacts) {
    const std::string sous = dossier + "/" + lecteur;
    plateforme::CreerRepertoire(sous.c_str());
    // One folder per reader name holding its pristine bytes in a file named "graine".
    test::EcrireOctets(sous + "/graine", octets);
  }
  return true;
}

void Lire(const std::string& lecteur, const unsigned char* octets, std::size_t taille) {
  Racine& racine = LaRacine();
  const auto fichier = Fichiers().find(lecteur);
  // Unknown reader names and a root that could not be prepared are ignored.
  if (!racine.pret || fichier == Fichiers().end()) return;
  // Whatever the damaged files ask is answered as cancelled.
  auto boites = std::move(test::Boites().surImprevue);
  auto dialogues = std::move(test::Dialogues().surImprevue);
  test::Boites().surImprevue = nullptr;
  test::Dialogues().surImprevue = nullptr;
  // The damaged bytes replace the reader's file in place, at the path Fichiers gives.
  test::EcrireOctets(fichier->second, std::string(reinterpret_cast<const char*>(octets), taille));
  // The bitmap is cleared to white before each run.
  racine.dc.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255));
  Executer(lecteur, racine);
  // Puts the pristine bytes back so the next call starts from intact files.
  test::EcrireOctets(fichier->second, racine.intacts[lecteur]);
  // What the run left: a copy fetched into the temporary folder, the
  // preferences, the messages shown.
  plateforme::SupprimerRepertoireRecursif((std::string(kUtilisateur) + "/d_tmp").c_str());
  // Ouvrir sets these; zero returns the environment to its state before the run.
  Environnement.LargeurClient = Environnement.HauteurClient = 0;
  test::Boites().Effacer();
  // The handlers moved out at the start are restored last, after the messages of this run are
  // cleared.
  test::Boites().surImprevue = std::move(boites);
  test::Dialogues().surImprevue = std::move(dialogues);
}

}  // namespace rejeu
