// DXF backgrounds on the demonstration database: the colour numbers, the
// colour rules of entities, layers and the first colour-7 entities, what is
// left undrawn, and two drawings made by outside writers (python3-ezdxf,
// ogr2ogr) whose entities, counted by ogrinfo, are set beside what the
// reader drew; a remote drawing fetched once over HTTP.
#include "commun/Utilitaires.h"
#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "database/FondDxfAffiche.h"
#include "database/LecteurDxf.h"
#include "platform/Fichier.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"
#include "tests/database/FondsEssai.h"

#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

class Dxf : public ::testing::Test {
 protected:
  static constexpr int kLargeur = 400, kHauteur = 400;
  void SetUp() override {
    travail_ = test::Temporaire();
    racine_ = travail_ + "/demo";
    test::Executer("cp -r '" + test::Source("data/demo") + "' '" + racine_ + "'");
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    ASSERT_EQ(BaseOuverte.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/demo"), 1);
    RelierDocumentABase(Liens);
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    // Europe, in the database's Mercator.
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, -1.5e6, 3.5e6,
                                                                        4.5e6, 9.5e6, kLargeur, kHauteur),
              1);
    ASSERT_TRUE(ecran_.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc_.CreateCompatibleDC(&ecran_));
    ASSERT_TRUE(image_.CreateCompatibleBitmap(&ecran_, kLargeur, kHauteur));
    ancien_ = dc_.SelectObject(&image_);
    dc_.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(0, 0, 0));
  }
  void TearDown() override {
    if (ancien_) dc_.SelectObject(ancien_);
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    BaseOuverte.Fermer();
    dans_.reset();
  }
  // Draws a drawing put into the database's "d_fgr" under that name.
  void Dessiner(const std::string& nom, LecteurDxf& lecteur) {
    ASSERT_TRUE(lecteur.Ouvrir(&BaseOuverte, nom.c_str()));
    ASSERT_TRUE(lecteur.Tracer(&dc_));
  }
  void Deposer(const std::string& nom, const std::string& texte) {
    test::EcrireOctets(racine_ + "/base/demo/d_fgr/" + nom + ".dxf", texte);
  }
  COLORREF Pixel(double X, double Y) {
    int x, y;
    BaseOuverte.ConvertirTerrainVersEcran(X, Y, x, y);
    return dc_.GetPixel(x, y) & 0xFFFFFF;
  }
  // A pixel of colour c within one pixel of the position.
  bool Autour(double X, double Y, COLORREF c) {
    int x, y;
    BaseOuverte.ConvertirTerrainVersEcran(X, Y, x, y);
    for (int j = y - 1; j <= y + 1; ++j)
      for (int i = x - 1; i <= x + 1; ++i)
        if ((dc_.GetPixel(i, j) & 0xFFFFFF) == c) return true;
    return false;
  }
  std::string travail_, racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  CDC ecran_, dc_;
  CBitmap image_;
  CBitmap* ancien_ = nullptr;
};

// Group code and value pairs, one per line each.
std::string Paires(std::initializer_list<std::pair<int, std::string>> paires) {
  std::string s;
  for (const auto& [code, valeur] : paires) s += std::to_string(code) + "\n" + valeur + "\n";
  return s;
}

std::string Ligne(double x0, double y0, double x1, double y1, const char* calque, int couleur = -1) {
  std::string s = Paires({{0, "LINE"}, {8, calque}});
  if (couleur >= 0) s += Paires({{62, std::to_string(couleur)}});
  return s + Paires({{10, std::to_string(x0)}, {20, std::to_string(y0)}, {11, std::to_string(x1)},
                     {21, std::to_string(y1)}});
}

TEST_F(Dxf, CouleursAci) {
  struct Cas {
    int numero;
    COLORREF rgb;
  } cas[] = {
      {1, RGB(255, 0, 0)},      {2, RGB(255, 255, 0)},   {3, RGB(0, 255, 0)},     {4, RGB(0, 255, 255)},
      {5, RGB(0, 0, 255)},      {6, RGB(255, 0, 255)},   {7, RGB(255, 255, 255)}, {8, RGB(127, 127, 127)},
      {9, RGB(191, 191, 191)},  {10, RGB(255, 0, 0)},    {11, RGB(255, 127, 127)}, {15, RGB(127, 63, 63)},
      {30, RGB(255, 127, 0)},   {52, RGB(165, 165, 0)},  {250, RGB(84, 84, 84)},  {255, RGB(255, 255, 255)},
      {0, RGB(127, 127, 127)},  {256, RGB(127, 127, 127)}, {-3, RGB(127, 127, 127)},
  };
  for (const Cas& c : cas) EXPECT_EQ(LecteurDxf::CouleurAci(c.numero), c.rgb) << c.numero;
}

TEST_F(Dxf, ReglesDeCouleurEtCeQuiNEstPasDessine) {
  const COLORREF entree7 = [&] {
    dc_.SetPixelV(0, 0, PALETTEINDEX(7));
    return dc_.GetPixel(0, 0) & 0xFFFFFF;
  }();
  std::string d = Paires({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "Rouge"},
                          {70, "0"}, {62, "1"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  d += Ligne(0, 4e6, 3e6, 4e6, "0");              // first colour 7: palette entry 7
  d += Ligne(0, 5e6, 3e6, 5e6, "Rouge");          // the layer's colour: red
  d += Ligne(0, 6e6, 3e6, 6e6, "Rouge", 256);     // by layer: grey
  d += Ligne(0, 7e6, 3e6, 7e6, "Inconnu");        // the default layer: colour 7, now white
  d += Paires({{0, "POINT"}, {8, "Rouge"}, {10, "-3e6"}, {20, "6e6"}});  // outside the view: skipped
  d += Paires({{0, "POINT"}, {8, "Rouge"}, {10, "1e6"}, {20, "8e6"}});
  d += Ligne(-3e6, 7.5e6, 1e6, 7.5e6, "Rouge", 3);  // one end outside: drawn, clipped
  // A text of size 2 (0.5 ground unit at this scale would be far less).
  const double pixels = BaseOuverte.FenetreEtudeCourante->Echelle * 72.0 / 254.0;
  d += Paires({{0, "TEXT"}, {10, "1e6"}, {20, "4.5e6"}, {40, std::to_string(2.5 / pixels)}, {1, "petit"}});
  d += Paires({{0, "TEXT"}, {10, "1e6"}, {20, "4.5e6"}, {40, std::to_string(20.5 / pixels)}, {1, "grand"}});
  // A closed polyline of three vertices is closed, an open one is not.
  d += Paires({{0, "POLYLINE"}, {8, "Rouge"}, {66, "1"}, {70, "1"}, {0, "VERTEX"}, {8, "Rouge"}, {10, "-1e6"},
               {20, "4e6"}, {0, "VERTEX"}, {8, "Rouge"}, {10, "-0.5e6"}, {20, "4e6"}, {0, "VERTEX"}, {8, "Rouge"},
               {10, "-0.5e6"}, {20, "4.5e6"},
               {0, "SEQEND"}});
  d += Paires({{0, "ARC"}, {8, "Rouge"}, {62, "5"}, {10, "2e6"}, {20, "7.5e6"}, {40, "5e5"}, {50, "0"}, {51, "90"}});
  // An entity whose closing code never comes is not drawn.
  d += Paires({{0, "ENDSEC"}, {0, "CIRCLE"}, {10, "0"}, {20, "6e6"}, {40, "1e5"}});
  Deposer("regles", d);
  LecteurDxf lecteur;
  Dessiner("regles", lecteur);
  plateforme::EnregistrerPng(&dc_, (test::Sortie() + "/regles.png").c_str());
  EXPECT_EQ(Pixel(1.5e6, 4e6), entree7);
  EXPECT_EQ(Pixel(1.5e6, 5e6), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(1.5e6, 6e6), RGB(127, 127, 127));
  EXPECT_EQ(Pixel(1.5e6, 7e6), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(0, 7.5e6), RGB(0, 255, 0));
  EXPECT_EQ(Pixel(-0.75e6, 4.25e6), RGB(255, 0, 0));  // the closing segment
  // The arc from 0 to 90 degrees: its north-east quarter only.
  const double r = 5e5 / std::sqrt(2.0);
  EXPECT_TRUE(Autour(2e6 + r, 7.5e6 + r, RGB(0, 0, 255)));
  EXPECT_FALSE(Autour(2e6 - r, 7.5e6 - r, RGB(0, 0, 255)));
  EXPECT_FALSE(Autour(2e6 + r, 7.5e6 - r, RGB(0, 0, 255)));
  EXPECT_EQ(lecteur.Dessine.Points, 1);
  EXPECT_EQ(lecteur.Dessine.Lignes, 5);
  EXPECT_EQ(lecteur.Dessine.Segments, 3);
  EXPECT_EQ(lecteur.Dessine.Textes, 1);
  EXPECT_EQ(lecteur.Dessine.Arcs, 1);
  EXPECT_EQ(lecteur.Dessine.Cercles, 0);
  EXPECT_EQ(lecteur.NombreCalques, 2);
  EXPECT_STREQ(lecteur.ChercherCalque("Rouge")->Nom, "Rouge");
  EXPECT_STREQ(lecteur.ChercherCalque("rouge")->Nom, "Default");
  // A drawing that is not there draws nothing and says so to its caller.
  LecteurDxf absent;
  ASSERT_TRUE(absent.Ouvrir(&BaseOuverte, "absent"));
  EXPECT_FALSE(absent.Tracer(&dc_));
}

// Polyface faces: an edge is drawn only between vertices whose positions
// were stored. A plain vertex takes a number without a position; a face
// naming it, a number not read yet or beyond the table draws nothing.
TEST_F(Dxf, FacettesEntreSommetsConnusSeulement) {
  auto sommet = [](const char* x, const char* y, const char* drapeaux) {
    return Paires({{0, "VERTEX"}, {8, "0"}, {10, x}, {20, y}, {70, drapeaux}});
  };
  auto face = [](int a, int b, int c) {
    return Paires({{0, "VERTEX"}, {8, "0"}, {10, "0"}, {20, "0"}, {70, "128"}, {71, std::to_string(a)},
                   {72, std::to_string(b)}, {73, std::to_string(c)}});
  };
  std::string d = Paires({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "64"}});
  d += sommet("1e300", "-1e300", "0");        // vertex 1: no position kept
  d += sommet("0", "5e6", "192");            // 2
  d += sommet("1e6", "5e6", "192");          // 3
  d += sommet("1e6", "6e6", "192");          // 4
  d += face(2, 3, 4);                        // three edges
  d += face(1, 2, 3);                        // 2-3 only: edges at vertex 1 are left out
  d += face(2, 3, 9);                        // 2-3 only: vertex 9 was never read
  d += face(2, 3, 5000);                     // 2-3 only: beyond the table
  d += Paires({{0, "SEQEND"}});
  // A second mesh: vertex numbers of the first one are not its own.
  d += Paires({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "64"}});
  d += sommet("0", "7e6", "192");
  d += face(1, 2, 3);
  d += Paires({{0, "SEQEND"}, {0, "ENDSEC"}, {0, "EOF"}});
  Deposer("facettes", d);
  LecteurDxf lecteur;
  const double debut = test::SecondesProcesseur();
  Dessiner("facettes", lecteur);
  EXPECT_LT(test::SecondesProcesseur() - debut, 2.0);
  EXPECT_EQ(lecteur.Dessine.Aretes, 3 + 1 + 1 + 1);
}

// Text values beyond what a font can take (a rotation, an oblique angle or
// a width factor of 1e300, or not a number) leave the text undrawn, as a
// height beyond them does; plausible ones draw it.
TEST_F(Dxf, TextesAuxValeursDemesurees) {
  const double pixels = BaseOuverte.FenetreEtudeCourante->Echelle * 72.0 / 254.0;
  const std::string hauteur = std::to_string(20.5 / pixels);
  struct Cas {
    const char* style;  // oblique angle and width factor of the style, "" for none
    const char* oblique;
    const char* largeur;
    const char* rotation;
    int textes;
  } cas[] = {
      {"", "", "", "30", 1},
      {"", "", "", "1e300", 0},
      {"", "", "", "-1e300", 0},
      {"", "", "", "nan", 0},
      {"S", "1e300", "1", "0", 0},
      {"S", "15", "1e300", "0", 0},
      {"S", "15", "nan", "0", 0},
      {"S", "15", "0.8", "0", 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.oblique) + " " + c.largeur + " " + c.rotation);
    std::string d = Paires({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}});
    if (*c.style) d += Paires({{0, "STYLE"}, {2, c.style}, {3, "arial.ttf"}, {41, c.largeur}, {50, c.oblique}});
    d += Paires({{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {10, "1e6"},
                 {20, "5e6"}, {40, hauteur}, {50, c.rotation}, {1, "texte"}});
    if (*c.style) d += Paires({{7, c.style}});
    d += Paires({{0, "ENDSEC"}, {0, "EOF"}});
    Deposer("textes", d);
    LecteurDxf lecteur;
    Dessiner("textes", lecteur);
    EXPECT_EQ(lecteur.Dessine.Textes, c.textes);
  }
}

// Names a server lists for its backgrounds are joined to the temporary
// folder only when they stay inside it: a listing naming "../" paths, an
// absolute path, a backslash or a control character fetches and writes
// nothing (the served file the dot segments reach is there to be taken),
// with the read message once per name; a plain name is fetched as before.
TEST_F(Dxf, InteropNomsDistantsGardesDansLeDossierTemporaire) {
  Deposer("Sage", Ligne(0, 5e6, 3e6, 5e6, "0", 1) + Paires({{0, "EOF"}}));
  // What "d_fgr/../../../victime/x.dxf" reaches on the server, and the
  // folder it would be written to beside the user's temporary folder.
  test::Executer("mkdir -p '" + racine_ + "/base/victime' '" + racine_ + "/victime'");
  test::EcrireOctets(racine_ + "/base/victime/x.dxf", Ligne(0, 5e6, 3e6, 5e6, "0", 1));
  test::EcrireOctets(racine_ + "/base/victime/x.car", "hostile");
  test::ServeurEssai serveur(test::ServeurEssai::Http, racine_ + "/base");
  ASSERT_TRUE(serveur.Pret());
  SessionBase distante;
  ASSERT_EQ(distante.Ouvrir("demo", (serveur.Adresse() + "/demo").c_str(), "tous", "Demo user", "users/demo"), 1);
  const std::string temporaire = distante.RepertoireTemporaire;
  const char* const hostiles[] = {"../../../victime/x", "..", "/tmp/x", "a\\b", "", "x\x01y", "sous/x"};
  for (const char* nom : hostiles) {
    test::Boites().Repondre(IDOK);
    LecteurDxf lecteur;
    EXPECT_FALSE(lecteur.Ouvrir(&distante, nom)) << nom;
    EXPECT_FALSE(lecteur.Tracer(&dc_));
    // Asked again (every redraw): refused without a second message.
    EXPECT_FALSE(lecteur.Ouvrir(&distante, nom));
  }
  ASSERT_EQ(test::Boites().Boites().size(), std::size(hostiles));
  EXPECT_EQ(test::Boites().Boites()[0].texte.find("../../../victime/x") != std::string::npos, true);
  EXPECT_TRUE(plateforme::ListerRepertoire((racine_ + "/victime").c_str()).empty());
  EXPECT_TRUE(plateforme::ListerRepertoire(temporaire.c_str()).empty());
  // A relation whose dictionary names such a file opens nothing either.
  RelationDico& r = *distante.Relations[1];
  CopierTronque(r.Fichier1, sizeof r.Fichier1, "../../../victime/x.dxf");
  test::Boites().Repondre(IDOK);
  CurseurObjets curseur;
  EXPECT_EQ(curseur.Ouvrir(&r), 0);
  EXPECT_TRUE(plateforme::ListerRepertoire((racine_ + "/victime").c_str()).empty());
  // A plain name is fetched into the temporary folder and drawn.
  LecteurDxf sage;
  ASSERT_TRUE(sage.Ouvrir(&distante, "Sage"));
  EXPECT_TRUE(sage.Tracer(&dc_));
  EXPECT_EQ(sage.Dessine.Lignes, 1);
  EXPECT_TRUE(plateforme::ExisteChemin((temporaire + "/Sage.dxf").c_str()));
  distante.Fermer();
}

TEST_F(Dxf, StylesDeTexte) {
  std::string d = Paires({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}, {0, "STYLE"}, {2, "ETROIT"},
                          {70, "0"}, {40, "0"}, {41, "0.5"}, {50, "15"}, {3, "DejaVuSans.ttf"}, {0, "ENDTAB"},
                          {0, "ENDSEC"}, {0, "EOF"}});
  Deposer("styles", d);
  LecteurDxf lecteur;
  Dessiner("styles", lecteur);
  ASSERT_EQ(lecteur.NombreStyles, 2);
  const StyleTexteDxf* s = lecteur.ChercherStyle("ETROIT");
  EXPECT_STREQ(s->Police, "DejaVuSans");
  EXPECT_EQ(s->FacteurLargeur, 0.5);
  EXPECT_EQ(s->AngleOblique, 15.0);
  EXPECT_STREQ(lecteur.ChercherStyle("AUTRE")->Nom, "STANDARD");
}

// ogrinfo's features of a DXF by geometry type; texts counted apart.
std::map<std::string, int> Ogrinfo(const std::string& dxf) {
  std::istringstream sortie(test::Executer("ogrinfo -q -al '" + dxf + "'"));
  std::map<std::string, int> n;
  std::string ligne;
  while (std::getline(sortie, ligne)) {
    if (ligne.rfind("  POINT", 0) == 0) ++n["point"];
    else if (ligne.rfind("  LINESTRING", 0) == 0) ++n["ligne"];
    else if (ligne.rfind("  POLYHEDRALSURFACE", 0) == 0) ++n["maillage"];
    else if (ligne.rfind("  POLYGON", 0) == 0 || ligne.rfind("  MULTIPOLYGON", 0) == 0) ++n["surface"];
    else if (ligne.find("Style = LABEL") != std::string::npos) ++n["texte"];
  }
  return n;
}

TEST_F(Dxf, InteropEzdxfEtOgrinfo) {
  if (!test::OutilPresent("ogrinfo") || !test::OutilPresent("ogr2ogr")) GTEST_SKIP() << "GDAL tools missing";
  if (test::Executer("/usr/bin/python3 -c 'import ezdxf; print(1)' 2>/dev/null") != "1\n")
    GTEST_SKIP() << "python3-ezdxf missing";
  // Centroids of six countries of the demonstration source.
  const std::string csv = travail_ + "/pays.csv";
  int code = 0;
  test::Executer("ogr2ogr -f CSV '" + csv + "' '" + test::Source("tools/demo/source/countries-50m.json") +
                     "' -dialect sqlite -sql \"select name, ST_X(ST_Centroid(geometry)) as x, "
                     "ST_Y(ST_Centroid(geometry)) as y from countries where name in ('France', 'Spain', 'Germany', "
                     "'Italy', 'Poland', 'Sweden')\" 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  // Text heights of size 2 (not drawn) and 20 at this scale.
  const double pixels = BaseOuverte.FenetreEtudeCourante->Echelle * 72.0 / 254.0;
  const std::string dxf = racine_ + "/base/demo/d_fgr/Essai.dxf";
  test::Executer("/usr/bin/python3 '" + test::Source("tools/dxf/ecrire_dxf_essai.py") + "' '" + csv + "' '" + dxf +
                     "' " + std::to_string(2.5 / pixels) + " " + std::to_string(20.5 / pixels) + " 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  LecteurDxf lecteur;
  Dessiner("Essai", lecteur);
  plateforme::EnregistrerPng(&dc_, (test::Sortie() + "/ezdxf.png").c_str());
  const std::map<std::string, int> ogr = Ogrinfo(dxf);
  const LecteurDxf::Bilan& nous = lecteur.Dessine;
  std::printf("ezdxf R12 - ogrinfo: %d points (%d of them texts), %d lines, %d mesh; ours: %d points, %d texts, "
              "%d lines, %d polylines, %d circles, %d arcs, %d face edges\n",
              ogr.count("point") ? ogr.at("point") : 0, ogr.count("texte") ? ogr.at("texte") : 0,
              ogr.count("ligne") ? ogr.at("ligne") : 0, ogr.count("maillage") ? ogr.at("maillage") : 0, nous.Points,
              nous.Textes, nous.Lignes, nous.Polylignes, nous.Cercles, nous.Arcs, nous.Aretes);
  // Points: OGR's points are the six POINTs and the two TEXTs.
  EXPECT_EQ(nous.Points, 6);
  EXPECT_EQ(ogr.at("point") - ogr.at("texte"), nous.Points);
  // Texts: both read by OGR; the one of size 2 is not drawn.
  EXPECT_EQ(ogr.at("texte"), 2);
  EXPECT_EQ(nous.Textes, 1);
  // Lines: OGR's line strings are the two LINEs, the two plain polylines,
  // the circle, the arc and the INSERT's copy of the block's LINE; the
  // reader draws the block's LINE where the block is defined.
  EXPECT_EQ(ogr.at("ligne"), nous.Lignes + (nous.Polylignes - 1) + nous.Cercles + nous.Arcs);
  EXPECT_EQ(nous.Lignes, 3);
  EXPECT_EQ(nous.Polylignes, 3);  // open, closed, and the mesh
  EXPECT_EQ(nous.Segments, 2 + 3);
  EXPECT_EQ(nous.Cercles, 1);
  EXPECT_EQ(nous.Arcs, 1);
  // The mesh: faces (1, 2, 3, 0) and (1, -2, 3, 4): 3 + 3 visible edges.
  EXPECT_EQ(ogr.at("maillage"), 1);
  EXPECT_EQ(nous.Aretes, 6);

  // ogr2ogr's DXF of the countries: POINT, LWPOLYLINE and HATCH entities.
  const std::string ogr2 = racine_ + "/base/demo/d_fgr/Ogr.dxf";
  test::Executer("ogr2ogr -f DXF '" + ogr2 + "' '" + test::Source("tools/demo/source/countries-50m.json") +
                     "' -dialect sqlite -sql \"select ST_Centroid(geometry) as geometry from countries where name "
                     "in ('France', 'Spain') union all select geometry from countries where name = 'Italy' union all "
                     "select ST_Boundary(geometry) from countries where name = 'Spain'\" -s_srs EPSG:4326 "
                     "-t_srs '+proj=merc +lon_0=0 +datum=WGS84 +units=m +no_defs' 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(0, 0, 0));
  LecteurDxf second;
  Dessiner("Ogr", second);
  const std::map<std::string, int> o2 = Ogrinfo(ogr2);
  const int lw = std::stoi(test::Executer("grep -c '^LWPOLYLINE' '" + ogr2 + "'"));
  const int hatch = std::stoi(test::Executer("grep -c '^HATCH' '" + ogr2 + "' || true"));
  std::printf("ogr2ogr DXF - ogrinfo: %d points, %d surfaces; file: %d LWPOLYLINE, %d HATCH; ours: %d points, "
              "%d lines, %d polylines\n",
              o2.count("point") ? o2.at("point") : 0, o2.count("surface") ? o2.at("surface") : 0, lw, hatch,
              second.Dessine.Points, second.Dessine.Lignes, second.Dessine.Polylignes);
  // The points are drawn; LWPOLYLINE and HATCH are left to other readers.
  EXPECT_EQ(o2.at("point"), 2);
  EXPECT_EQ(second.Dessine.Points, 2);
  EXPECT_EQ(second.Dessine.Lignes + second.Dessine.Polylignes + second.Dessine.Segments, 0);
  EXPECT_GE(lw + hatch, 1);
}

TEST_F(Dxf, InteropDessinDistantTelechargeUneFois) {
  Deposer("Distant", Ligne(0, 5e6, 3e6, 5e6, "0", 1) + Paires({{0, "EOF"}}));
  test::ServeurEssai serveur(test::ServeurEssai::Http, racine_ + "/base");
  ASSERT_TRUE(serveur.Pret());
  SessionBase distante;
  ASSERT_EQ(distante.Ouvrir("demo", (serveur.Adresse() + "/demo").c_str(), "tous", "Demo user", "users/demo"), 1);
  ASSERT_EQ(distante.FenetreEtudeCourante->ChangerFenetreProjetee(distante.ProjectionBase, -1.5e6, 3.5e6, 3.5e6,
                                                                   8.5e6, kLargeur, kHauteur),
            1);
  FondDxfAffiche fond(&distante);
  std::snprintf(fond.Nom, sizeof fond.Nom, "Distant");
  fond.Tracer(&dc_);
  const std::string copie = std::string(distante.RepertoireTemporaire) + "/Distant.dxf";
  EXPECT_TRUE(test::LireOctets(copie).find("LINE") != std::string::npos);
  int x, y;
  distante.ConvertirTerrainVersEcran(1.5e6, 5e6, x, y);
  EXPECT_EQ(dc_.GetPixel(x, y) & 0xFFFFFF, RGB(255, 0, 0));
  // The served drawing changes: the kept copy is drawn again, not fetched.
  Deposer("Distant", Ligne(0, 6e6, 3e6, 6e6, "0", 3) + Paires({{0, "EOF"}}));
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(0, 0, 0));
  fond.Tracer(&dc_);
  EXPECT_EQ(dc_.GetPixel(x, y) & 0xFFFFFF, RGB(255, 0, 0));
  distante.Fermer();
}

}  // namespace
