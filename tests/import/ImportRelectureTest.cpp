// What an import or the vectorisation builds survives the document's own
// save: reopened, the document holds the same objects and arcs. Lines and
// parts that no saved arc can hold (fewer than two points) are left out and
// counted for the user; a placement, a position or a projection that is not
// finite or not usable is refused with the read message.
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "raster/ImageVectorisation.h"
#include "tests/common/Test.h"
#include "tests/import/ShapefileEssai.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using essai::Anneau;

namespace {

// A document's content as its save keeps it.
struct Contenu {
  int type = 0, objets = 0, arcs = 0;
  std::vector<std::string> cles;
  std::vector<double> positions;              // points and centroids, x then y
  std::vector<std::vector<double>> sommets;  // each arc's vertices, x then y
};

Contenu Relever() {
  const CDocumentVecteur& d = DocumentCourant;
  Contenu c;
  c.type = d.TypeGraphique;
  c.objets = d.NombreObjets;
  c.arcs = d.NombreArcs;
  for (int o = 0; o < d.NombreObjets; ++o) {
    if (d.Cles) {
      std::string cle(d.Cles + static_cast<std::size_t>(o) * d.TailleCle, static_cast<std::size_t>(d.TailleCle));
      // Keys are blank- or NUL-padded to the key width.
      c.cles.push_back(cle.substr(0, cle.find_last_not_of(std::string(" \0", 2)) + 1));
    }
    if (d.TypeGraphique != 3 && d.Coordonnees) {
      c.positions.push_back(d.Coordonnees[2 * static_cast<std::size_t>(o)]);
      c.positions.push_back(d.Coordonnees[2 * static_cast<std::size_t>(o) + 1]);
    }
  }
  for (int a = 0; a < d.NombreArcs; ++a) {
    std::vector<double> s;
    for (int k = 0; k < d.Arcs[a]->NombreSommets; ++k) {
      double x, y;
      d.Arcs[a]->LireSommet(k, x, y);
      s.push_back(x);
      s.push_back(y);
    }
    c.sommets.push_back(s);
  }
  return c;
}

bool ToutFini(const Contenu& c) {
  for (double v : c.positions)
    if (!std::isfinite(v)) return false;
  for (const std::vector<double>& s : c.sommets)
    for (double v : s)
      if (!std::isfinite(v)) return false;
  return true;
}

struct Relecture : testing::Test {
  void SetUp() override {
    Liens = LiensParDefaut();
    Environnement.DefinirLangue(2);
    degres.DefinirDegresDecimaux();
    BaseOuverte.ProjectionBase = new CProjection;
    BaseOuverte.ProjectionBase->DefinirType(CProjection::TypeMercator);
    BaseOuverte.ProjectionBase->Finaliser();
    dossier = test::Temporaire();
  }
  void TearDown() override {
    DocumentCourant.Reinitialiser();
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.ProjectionBase = nullptr;
    Liens = LiensParDefaut();
    Environnement.DefinirLangue(0);
    test::Boites().Effacer();
  }

  // Shapefile base.shp/.shx/.dbf (one text field "NOM", a row per record).
  std::string Shapefile(const char* nom, int type, const std::vector<std::string>& enregistrements) {
    const std::string base = dossier + "/" + nom;
    std::string shp, shx;
    essai::Fichiers(type, enregistrements, shp, shx);
    test::EcrireOctets(base + ".shp", shp);
    test::EcrireOctets(base + ".shx", shx);
    std::vector<std::vector<std::string>> lignes;
    for (std::size_t r = 0; r < enregistrements.size(); ++r) lignes.push_back({"R" + std::to_string(r + 1)});
    test::EcrireOctets(base + ".dbf", essai::Dbf({{"NOM", 'C', 10}}, lignes));
    return base;
  }
  int ImporterShapefile(const std::string& base, CProjection& projection, int genre) {
    CDatum datum;
    CHelmert helmert;
    return DocumentCourant.ImporterShapefile(base.c_str(), 0, "", 0, projection, 0, datum, 0, helmert, genre, 0, "");
  }
  std::string Texte(const char* nom, const std::string& contenu) {
    const std::string chemin = dossier + "/" + nom;
    test::EcrireOctets(chemin, contenu);
    return chemin;
  }
  // A version-1 lines document: header, then ".lg" records of 72 characters.
  std::string Version1Lignes(const char* amer1, const char* amer2, const std::vector<std::string>& enregistrements) {
    const std::string titre = dossier + "/ancien";
    test::EcrireOctets(titre + ".car", std::string(".Version 1\n.Nom ancien\n.Type 3\n.Attribut 1\n.TailleCle 20\n") +
                                           ".Amer1 " + amer1 + "\n.Amer2 " + amer2 + "\n");
    std::string lg;
    for (std::string e : enregistrements) {
      e.resize(72, ' ');
      lg += e + "\r\n";
    }
    test::EcrireOctets(titre + ".lg", lg);
    return titre;
  }
  // An image whose mask holds the drawing (top row first, '#' selected),
  // described by description (base + ".car"), placed and vectorised as lines.
  int Vectoriser(const std::vector<std::string>& dessin, const std::string& description) {
    const std::string base = dossier + "/scan";
    test::EcrireOctets(base + ".car", description);
    CImageVectorisation image;
    const int h = static_cast<int>(dessin.size()), w = static_cast<int>(dessin[0].size());
    image.Largeur = w;
    image.Hauteur = h;
    image.Chargee = 1;
    image.Decrite = 1;
    image.ModeCouleur = CImageVectorisation::kModeDirect;
    image.OctetsParPixel = 3;
    image.Pixels.reset(static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(w) * h * 3, 1)));
    image.Masque.reset(static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(w) * h, 1)));
    for (int r = 0; r < h; ++r)
      for (int x = 0; x < w; ++x) image.Masque[(h - 1 - r) * w + x] = dessin[r][x] == '#' ? 1 : 0;
    std::strcpy(image.CheminBase, base.c_str());
    image.LireGeoreferencement();
    return DocumentCourant.VectoriserImage("scan", 0, 1, 1, 40, &image);
  }

  CProjection degres;
  std::string dossier;
};

std::string Description(CVecteurProjection v) {
  std::string s = ".Resolution 10\n.Xbas 1000\n.Ybas 2000\n.Projection\n";
  char ligne[64];
  for (int k = 0; k < CVecteurProjection::Taille; ++k) {
    std::snprintf(ligne, sizeof ligne, "%.15f\n", v[k]);
    s += ligne;
  }
  return s;
}

// The project's own UTM description with one value changed.
CVecteurProjection Utm(int indice, double valeur) {
  CProjection utm;
  utm.DefinirType(CProjection::TypeUtm);
  utm.DefinirMeridienCentral(180);
  utm.DefinirFacteurEchelle(0.9996);
  utm.DefinirFausseOrigine(500000.0, 0.0);
  utm.Finaliser();
  CVecteurProjection v;
  utm.ExporterVecteur(v);
  v[indice] = valeur;
  return v;
}

// A record number right-aligned in 6 columns.
std::string Numero(int n) {
  char t[16];
  std::snprintf(t, sizeof t, "%6d", n);
  return t;
}

// A ".lg" object header: key, value, flag, vertex count, next header.
std::string EnteteLigne(const char* cle, int sommets, int suivant) {
  char t[96];
  std::snprintf(t, sizeof t, "%-20s%13.3f%2d%3d%6d", cle, 0.0, 1, sommets, suivant);
  return t;
}

// Vertex records of table positions (i, i) for i from 0.
std::vector<std::string> Sommets(int n) {
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) {
    if (i % 6 == 0) r.emplace_back();
    char v[32];
    std::snprintf(v, sizeof v, "%6d%6d", i, i);
    r.back() += v;
  }
  return r;
}

}  // namespace

TEST_F(Relecture, ImportsEtVectorisationRelusApresEnregistrement) {
  const std::string tropCourtes2 = "2 line(s) skipped: fewer than two points.";
  const std::string tropCourte1 = "1 line(s) skipped: fewer than two points.";
  Anneau deux, un, trois;
  deux.xy = {1, 1, 2, 1};
  un.xy = {5, 5};
  trois.xy = {1, 2, 2, 2, 3, 3};
  Anneau anneau = essai::Carre(1, 1, 1);
  const std::vector<std::string> ligne = {"###########", "...........", "#####......"};
  struct Cas {
    const char* nom;
    std::function<int()> importer;
    int resultat, objets, arcs;
    std::vector<std::string> messages;
    std::vector<std::string> cles;
  } cas[] = {
      {"shapefile lines: parts of one point",
       [&] {
         return ImporterShapefile(
             Shapefile("lignes", 3, {essai::Parties(3, {deux, un, trois}), essai::Parties(3, {un})}), degres, 1);
       },
       1, 2, 2, {tropCourtes2}, {"R1", "R1"}},
      {"shapefile lines as zone arcs",
       [&] {
         return ImporterShapefile(
             Shapefile("arcs", 3, {essai::Parties(3, {deux, un, trois}), essai::Parties(3, {un})}), degres, 0);
       },
       1, 0, 2, {tropCourtes2}, {}},
      {"shapefile polygons: rings of one point",
       [&] {
         return ImporterShapefile(
             Shapefile("zones", 5, {essai::Parties(5, {anneau, un}), essai::Parties(5, {un}),
                                    essai::Parties(5, {essai::Carre(3, 3, 1)})}),
             degres, 0);
       },
       1, 2, 2, {tropCourtes2}, {"R1", "R3"}},
      {"shapefile without projection, subnormal extent",
       [&] {
         Anneau minuscule;
         minuscule.xy = {0, 0, 1e-315, 0};
         CProjection inconnue;
         inconnue.DefinirType(CProjection::TypeInconnue);
         inconnue.Finaliser();
         return ImporterShapefile(Shapefile("minuscule", 3, {essai::Parties(3, {minuscule})}), inconnue, 1);
       },
       0, 0, 0, {"Error reading the file " + dossier + "/minuscule.shp !"}, {}},
      {"text lines: a line of one point",
       [&] {
         return DocumentCourant.ImporterLignes(Texte("lignes.txt", "2 A\n0 45\n1 45\n1 B\n5 45\n3 C\n0 46\n1 46\n2 46\n")
                                                   .c_str(),
                                               degres, 1, 0, "", "lignes", "", 0, 0, 40);
       },
       1, 2, 2, {tropCourte1}, {"A", "C"}},
      {"sections across the antimeridian and the prime meridian",
       [&] {
         return DocumentCourant.ImporterSections(
             Texte("sections.txt", "S1\t45\t359\t46\t1\nS2\t-10\t-179.5\t-11\t179.5\n").c_str(), degres, 1, 0, "",
             "sections", "", 0, 0, 40);
       },
       1, 2, 2, {}, {"S1", "S2"}},
      {"version-1 lines: arcs of no and one vertex",
       [&] {
         std::vector<std::string> r = {Numero(2) + Numero(0) + Numero(4), EnteteLigne("RN7", 2, 4)};
         for (const std::string& s : Sommets(2)) r.push_back(s);
         r.push_back(EnteteLigne("UN", 1, 6));
         for (const std::string& s : Sommets(1)) r.push_back(s);
         r.push_back(EnteteLigne("ZERO", 0, 7));
         r.push_back(EnteteLigne("D10", 13, 0));
         for (const std::string& s : Sommets(13)) r.push_back(s);
         return DocumentCourant.ImporterVersion1(Version1Lignes("0 0 0 0", "10 10 10 10", r).c_str(), degres);
       },
       1, 2, 2, {tropCourtes2}, {"RN7", "D10"}},
      {"vectorisation, UTM description of scale factor 0",
       [&] { return Vectoriser(ligne, Description(Utm(3, 0.0))); }, 1, 2, 2,
       {"Error reading the file " + dossier + "/scan.car !"}, {"", ""}},
      {"vectorisation, eccentricity squared 1",
       [&] { return Vectoriser(ligne, Description(Utm(2, 1.0))); }, 1, 2, 2,
       {"Error reading the file " + dossier + "/scan.car !"}, {"", ""}},
      // Last: before ends were checked, the save of this document stopped
      // the debug build on a window the fold had left behind.
      {"sections with ends off the globe",
       [&] {
         return DocumentCourant.ImporterSections(
             Texte("hors.txt", "S1\t45\t30\t46\t31\nS2\t45\t600\t46\t610\n").c_str(), degres, 1, 0, "", "hors", "", 0,
             0, 40);
       },
       0, 0, 0, {"Error reading the file " + dossier + "/hors.txt !"}, {}},
      {"sections with a latitude beyond the pole",
       [&] {
         return DocumentCourant.ImporterSections(Texte("pole.txt", "S1\t91\t30\t46\t31\n").c_str(), degres, 1, 0, "",
                                                 "pole", "", 0, 0, 40);
       },
       0, 0, 0, {"Error reading the file " + dossier + "/pole.txt !"}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    test::Boites().Effacer();
    for (std::size_t m = 0; m < c.messages.size(); ++m) test::Boites().Repondre(IDOK);
    const int resultat = c.importer();
    EXPECT_EQ(resultat, c.resultat);
    std::vector<std::string> montres;
    for (const auto& b : test::Boites().Boites()) montres.push_back(b.texte);
    EXPECT_EQ(montres, c.messages);
    // The database keeps its own projection whatever a description held.
    EXPECT_EQ(BaseOuverte.ProjectionBase->Type, CProjection::TypeMercator);
    if (resultat != 1) {
      EXPECT_FALSE(DocumentCourant.Ouvert);
      continue;
    }
    const Contenu importe = Relever();
    EXPECT_EQ(importe.objets, c.objets);
    EXPECT_EQ(importe.arcs, c.arcs);
    EXPECT_EQ(importe.cles, c.cles);
    EXPECT_TRUE(ToutFini(importe));
    const std::string chemin = dossier + "/relu";
    CopierTronque(DocumentCourant.Chemin, sizeof DocumentCourant.Chemin, chemin.c_str());
    DocumentCourant.CheminAConfirmer = 0;
    EXPECT_EQ(DocumentCourant.EcrireFichiers(), 1);
    DocumentCourant.Reinitialiser();
    const int relu = DocumentCourant.LireDocument(chemin.c_str());
    EXPECT_EQ(relu, 1);
    const Contenu reouvert = Relever();
    EXPECT_EQ(reouvert.type, importe.type);
    EXPECT_EQ(reouvert.objets, importe.objets);
    EXPECT_EQ(reouvert.arcs, importe.arcs);
    EXPECT_EQ(reouvert.cles, importe.cles);
    EXPECT_EQ(reouvert.positions, importe.positions);
    EXPECT_EQ(reouvert.sommets, importe.sommets);
    DocumentCourant.Reinitialiser();
    for (const char* extension : {".car", ".lg", ".zon", ".arc", ".pt", ".txt"})
      std::remove((chemin + extension).c_str());
  }
}

// An arc of 999 vertices naming itself as its next record, in a file that
// announces 999,999 objects: the chain stops where it comes back, with the
// read message, in the time and memory a 12 KB file is worth.
TEST_F(Relecture, ChaineVersion1QuiRevientSurElleMeme) {
  std::vector<std::string> r = {Numero(2) + Numero(0) + Numero(999999), EnteteLigne("BOUCLE", 999, 2)};
  for (const std::string& s : Sommets(999)) r.push_back(s);
  const std::string titre = Version1Lignes("0 0 0 0", "1000 1000 1000 1000", r);
  ASSERT_LT(test::LireOctets(titre + ".lg").size(), 13000u);
  test::Boites().Repondre(IDOK);
  const double debut = test::SecondesProcesseur();
  {
    test::PlusGrandeAllocation plusGrande;
    ASSERT_EQ(DocumentCourant.ImporterVersion1(titre.c_str(), degres), 1);
    // The document's tables (keys of 20 characters, for 500,000 objects)
    // are the largest blocks; nothing grows with the chain.
    EXPECT_LT(plusGrande.Octets(), 64u << 20);
  }
  EXPECT_LT(test::SecondesProcesseur() - debut, 5.0);
  EXPECT_EQ(DocumentCourant.NombreObjets, 1);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Error reading the file " + titre + ".lg !");
}

// Control points at the ends of the int range: the table differences are
// taken without overflow and the similarity still places each point.
TEST_F(Relecture, PointsDeCalageAuxBornesDesEntiers) {
  const std::string titre = dossier + "/bornes";
  test::EcrireOctets(titre + ".car", ".Version 1\n.Type 1\n.Attribut 1\n.TailleCle 20\n"
                                     ".Amer1 0 0 -2147483648 0\n.Amer2 10 0 2147483647 0\n");
  test::EcrireOctets(titre + ".pt", "     0     0P\n");
  ASSERT_EQ(DocumentCourant.ImporterVersion1(titre.c_str(), degres), 1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 1);
  // Table column 0 lies 2,147,483,648 / 4,294,967,295 of the way from the
  // first control point to the second: 5 degrees east, on the equator.
  const double longitude = 10.0 * 2147483648.0 / 4294967295.0;
  EXPECT_NEAR(DocumentCourant.Coordonnees[0], longitude * 60.0, 1e-6);
  EXPECT_NEAR(DocumentCourant.Coordonnees[1], 5400.0, 1e-6);
}
