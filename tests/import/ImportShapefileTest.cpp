// Document > Import > Shapefile: the reader of the three files, the import
// engine, the keys and the ".dbf" rewrite, on small files written here.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "document/ArcRelation.h"
#include "document/LiensDocument.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Projection.h"
#include "import/LecteurShapefile.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"
#include "tests/document/SauvegardeEssai.h"
#include "tests/import/ShapefileEssai.h"


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using essai::Anneau;

namespace {

struct Langue {
  Langue() { Environnement.DefinirLangue(2); }
  ~Langue() {
    DocumentCourant.Reinitialiser();
    Environnement.DefinirLangue(0);
  }
};

std::string Cle(int i) {
  const CDocumentVecteur& d = DocumentCourant;
  return std::string(d.Cles + static_cast<std::size_t>(i) * d.TailleCle, static_cast<std::size_t>(d.TailleCle));
}

// Writes base.shp, base.shx and, when given, base.dbf.
void Ecrire(const std::string& base, int type, const std::vector<std::string>& enregistrements,
            const std::string& dbf = "") {
  std::string shp, shx;
  essai::Fichiers(type, enregistrements, shp, shx);
  test::EcrireOctets(base + ".shp", shp);
  test::EcrireOctets(base + ".shx", shx);
  if (!dbf.empty()) test::EcrireOctets(base + ".dbf", dbf);
}

// The import in decimal degrees, without datum change nor mask.
int Importer(const std::string& base, int champ = -2, const char* prefixe = "", int nominal = 0, int genre = 1) {
  CProjection projection;
  projection.DefinirDegresDecimaux();
  CDatum datum;
  CHelmert helmert;
  return DocumentCourant.ImporterShapefile(base.c_str(), champ, prefixe, nominal, projection, 0, datum, 0, helmert,
                                           genre, 0, "");
}

std::string DernierMessage() {
  const auto& b = test::Boites().Boites();
  return b.empty() ? "" : b.back().texte;
}

}  // namespace

// The measure block is found record by record from its content length; a
// file whose first record is null and whose others carry M, and files mixing
// both, read in step.
TEST(LecteurShapefile, MesuresParEnregistrement) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  const Anneau a = essai::Carre(1, 1, 1), b = essai::Carre(3, 3, 1);
  struct Cas {
    const char* nom;
    int type;
    std::vector<std::string> enregistrements;
    int mesuresFichier;             // AvecMesures of the first record
    std::vector<int> mesures;       // per record read, -1 for null
  } cas[] = {
      {"polygone ZM", 15, {essai::Parties(15, {a}, true), essai::Parties(15, {b}, true)}, 1, {1, 1}},
      {"polygone Z sans M", 15, {essai::Parties(15, {a}), essai::Parties(15, {b})}, 0, {0, 0}},
      {"nul d'abord puis ZM", 15, {essai::Nul(), essai::Parties(15, {a}, true), essai::Parties(15, {b}, true)}, 0,
       {-1, 1, 1}},
      {"melange", 25, {essai::Parties(25, {a}), essai::Parties(25, {b}, true)}, 0, {0, 1}},
      {"multipoint M", 28, {essai::Multipoint(28, {1, 2, 3, 4}, true)}, 1, {1}},
      {"point M", 21, {essai::Point(21, 1, 2, true)}, 1, {1}},
      {"point Z", 11, {essai::Point(11, 1, 2, true)}, 1, {1}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = dossier + "/f";
    Ecrire(base, c.type, c.enregistrements);
    LecteurShapefile lecteur((base + ".shp").c_str());
    ASSERT_EQ(lecteur.LireTypeForme(), 1);
    EXPECT_EQ(lecteur.TypeForme, c.type);
    EXPECT_EQ(lecteur.AvecMesures, c.mesuresFichier);
    std::FILE* f = plateforme::OuvrirFichier(lecteur.CheminShp, "rb");
    std::fseek(f, 100, SEEK_SET);
    LectureShp lecture(f, lecteur.TypeForme);
    std::vector<int> mesures;
    int r;
    while ((r = lecture.Suivant()) == LectureShp::Lu) mesures.push_back(lecture.Type ? lecture.AvecMesures : -1);
    std::fclose(f);
    EXPECT_EQ(r, LectureShp::Fin);
    EXPECT_EQ(mesures, c.mesures);
  }
  // The same polygons, whatever their blocks, give the same zones.
  for (const Cas& c : cas) {
    if (c.type != 15 && c.type != 25) continue;
    SCOPED_TRACE(c.nom);
    Ecrire(dossier + "/f", c.type, c.enregistrements);
    ASSERT_EQ(Importer(dossier + "/f"), 1);
    EXPECT_EQ(DocumentCourant.NombreObjets, 2);
    ASSERT_EQ(DocumentCourant.NombreArcs, 2);
    double x, y;
    DocumentCourant.Arcs[1]->LireSommet(2, x, y);
    EXPECT_DOUBLE_EQ(x, 4 * 60.0);
    EXPECT_DOUBLE_EQ(y, 5400 - 4 * 60.0);
  }
}

// Companion names replace only the last extension, and one missing under its
// exact name is found in another case.
TEST(LecteurShapefile, Compagnons) {
  const std::string dossier = test::Temporaire();
  {
    LecteurShapefile l((dossier + "/roads.north.shp").c_str());
    EXPECT_EQ(std::string(l.CheminShx), dossier + "/roads.north.shx");
    EXPECT_EQ(std::string(l.CheminDbf), dossier + "/roads.north.dbf");
  }
  test::EcrireOctets(dossier + "/Pays.SHX", "x");
  test::EcrireOctets(dossier + "/Pays.Dbf", "x");
  test::EcrireOctets(dossier + "/Pays.prj", "x");
  LecteurShapefile l((dossier + "/Pays.shp").c_str());
  EXPECT_EQ(std::string(l.CheminShx), dossier + "/Pays.SHX");
  EXPECT_EQ(std::string(l.CheminDbf), dossier + "/Pays.Dbf");
  EXPECT_EQ(TrouverCompagnon(dossier + "/Pays.PRJ"), dossier + "/Pays.prj");
  EXPECT_EQ(TrouverCompagnon(dossier + "/Autre.prj"), dossier + "/Autre.prj");
  // The main file too: a set named in upper case by an older tool.
  std::string shp, shx;
  essai::Fichiers(1, {essai::Point(1, 1, 2)}, shp, shx);
  test::EcrireOctets(dossier + "/T.SHP", shp);
  LecteurShapefile t((dossier + "/T.shp").c_str());
  EXPECT_EQ(std::string(t.CheminShp), dossier + "/T.SHP");
  EXPECT_EQ(t.LireTypeForme(), 1);
  EXPECT_EQ(t.TypeForme, 1);
}

// The extent passes over null records and stops at a record of another
// family; points widen it by themselves, other shapes by their boxes.
TEST(LecteurShapefile, Emprise) {
  const std::string dossier = test::Temporaire();
  struct Cas {
    const char* nom;
    int type;
    std::vector<std::string> enregistrements;
    bool index;
    int resultat;
    double emprise[4];
  } cas[] = {
      {"polygones et nuls", 5,
       {essai::Parties(5, {essai::Carre(1, 2, 1)}), essai::Nul(), essai::Parties(5, {essai::Carre(-3, 5, 2)})}, true,
       1, {-3, 2, 2, 7}},
      {"autre famille", 5, {essai::Parties(5, {essai::Carre(1, 2, 1)}), essai::Point(1, 50, 50)}, true, 1,
       {1, 2, 2, 3}},
      {"multipoints", 8, {essai::Multipoint(8, {1, 9, -4, 2})}, true, 1, {-4, 2, 1, 9}},
      {"vide", 1, {}, true, 1, {1e8, 1e8, -1e8, -1e8}},
      {"sans index", 1, {essai::Point(1, 1, 1)}, false, 0, {0, 0, 0, 0}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = dossier + "/" + std::to_string(&c - cas);
    Ecrire(base, c.type, c.enregistrements);
    if (!c.index) plateforme::SupprimerFichier((base + ".shx").c_str());
    LecteurShapefile l((base + ".shp").c_str());
    double e[4];
    EXPECT_EQ(l.CalculerEmprise(e[0], e[1], e[2], e[3]), c.resultat);
    for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(e[k], c.emprise[k]) << k;
  }
}

// Field counts from the header length; deleted records; every width kept.
TEST(LecteurShapefile, TableDbf) {
  const std::string dossier = test::Temporaire();
  std::vector<essai::ChampDbf> beaucoup;
  std::vector<std::string> noms;
  for (int i = 0; i < 320; ++i) noms.push_back("C" + std::to_string(i));
  for (int i = 0; i < 320; ++i) beaucoup.push_back({noms[i].c_str(), 'C', 2});
  std::vector<std::string> ligne(320, "ab");
  ligne[319] = "zz";
  struct Cas {
    const char* nom;
    std::string octets;
    int champs;
    int enregistrements;
  } cas[] = {
      {"sans champ", essai::Dbf({}, {}), 0, 0},
      {"deux champs", essai::Dbf({{"A", 'C', 3}, {"B", 'N', 5}}, {{"x", "1"}, {"*", "y", "2"}}), 2, 2},
      {"320 champs", essai::Dbf(beaucoup, {ligne}), 320, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    test::EcrireOctets(dossier + "/t.dbf", c.octets);
    std::FILE* f = plateforme::OuvrirFichier((dossier + "/t.dbf").c_str(), "rb");
    TableDbf t;
    ASSERT_TRUE(t.Lire(f));
    EXPECT_EQ(static_cast<int>(t.Champs.size()), c.champs);
    EXPECT_EQ(t.NombreEnregistrements, c.enregistrements);
    if (c.champs == 2) {
      ASSERT_TRUE(t.LireEnregistrement(f));
      EXPECT_FALSE(t.EstSupprime());
      EXPECT_EQ(t.TexteChamp(0), "x  ");
      ASSERT_TRUE(t.LireEnregistrement(f));
      EXPECT_TRUE(t.EstSupprime());
      EXPECT_EQ(t.TexteChamp(1), "    2");
    }
    if (c.champs == 320) {
      ASSERT_TRUE(t.LireEnregistrement(f));
      EXPECT_EQ(t.TexteChamp(319), "zz");
    }
    std::fclose(f);
  }
}

namespace {

Anneau Ligne(int n, double x0 = 0) {
  Anneau a;
  for (int i = 0; i < n; ++i) {
    a.xy.push_back(x0 + i * 0.001);
    a.xy.push_back(10 + (i % 7) * 0.001);
  }
  return a;
}

Anneau Cercle(int n) {
  Anneau a;
  for (int i = 0; i < n; ++i) {
    const double t = -2 * M_PI * i / (n - 1);
    a.xy.push_back(20 + std::cos(t));
    a.xy.push_back(40 + std::sin(t));
  }
  a.xy[2 * (n - 1)] = a.xy[0];
  a.xy[2 * (n - 1) + 1] = a.xy[1];
  return a;
}

}  // namespace

// Objects and arcs of each kind of file: rings and holes, long rings and
// lines cut into arcs of at most 1000 vertices, multipoints, nulls.
TEST(ImportShapefile, ObjetsEtArcs) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  const Anneau exterieur = essai::Carre(0, 0, 10), trou = essai::Carre(2, 2, 2, false);
  struct Cas {
    const char* nom;
    int type;
    std::vector<std::string> enregistrements;
    int genre;
    int typeDocument;  // 0: no document
    int objets;
    std::vector<int> sommets;  // of each arc
    std::vector<int> numerosEnregistrement;  // key digits of each object (record + 1)
  } cas[] = {
      {"anneau et trou", 5, {essai::Parties(5, {exterieur, trou})}, 0, 2, 1, {5, 5}, {1}},
      {"deux anneaux exterieurs", 5, {essai::Parties(5, {essai::Carre(0, 0, 1), essai::Carre(5, 5, 1)})}, 0, 2, 1,
       {5, 5}, {1}},
      {"anneau de 2500 points", 5, {essai::Parties(5, {Cercle(2500)})}, 0, 2, 1, {1000, 1000, 502}, {1}},
      {"ligne de 1000 points", 3, {essai::Parties(3, {Ligne(1000)})}, 1, 3, 1, {1000}, {1}},
      {"ligne de 1001 points", 3, {essai::Parties(3, {Ligne(1001)})}, 1, 3, 2, {1000, 2}, {1, 1}},
      {"lignes en arcs de zones", 3, {essai::Parties(3, {Ligne(5), Ligne(3, 1)})}, 0, 2, 0, {5, 3}, {}},
      {"lignes comme points", 3, {essai::Parties(3, {Ligne(5)})}, 2, 0, 0, {}, {}},
      {"nuls parmi les points", 1, {essai::Nul(), essai::Point(1, 1, 2), essai::Nul(), essai::Point(1, 3, 4)}, 1, 1,
       2, {}, {2, 4}},
      {"multipoints", 8, {essai::Multipoint(8, {1, 2, 3, 4, 5, 6}), essai::Multipoint(8, {7, 8})}, 1, 1, 4, {},
       {1, 1, 1, 2}},
      {"multipoints Z", 18, {essai::Multipoint(18, {1, 2}), essai::Multipoint(18, {7, 8}, true)}, 1, 1, 2, {},
       {1, 2}},
      {"polylignes M multiparties", 23, {essai::Parties(23, {Ligne(3), Ligne(4, 2)}, true)}, 1, 3, 2, {3, 4},
       {1, 1}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = dossier + "/" + std::to_string(&c - cas);
    std::vector<std::vector<std::string>> lignes(c.enregistrements.size(), std::vector<std::string>{"x"});
    Ecrire(base, c.type, c.enregistrements, essai::Dbf({{"NOM", 'C', 10}}, lignes));
    ASSERT_EQ(Importer(base, -1, "", 0, c.genre), 1);
    const CDocumentVecteur& d = DocumentCourant;
    EXPECT_EQ(d.Ouvert, c.typeDocument ? 1 : 0);
    if (!c.typeDocument) continue;
    EXPECT_EQ(d.TypeGraphique, c.typeDocument);
    EXPECT_EQ(d.NombreObjets, c.objets);
    ASSERT_EQ(d.NombreArcs, static_cast<int>(c.sommets.size()));
    for (int a = 0; a < d.NombreArcs; ++a) {
      EXPECT_EQ(d.Arcs[a]->NombreSommets, c.sommets[a]) << a;
      // Arcs of one part follow each other end to start.
      if (a > 0 && c.type == 5 && c.sommets.size() == 3) {
        double x1, y1, x2, y2;
        d.Arcs[a - 1]->LireSommet(d.Arcs[a - 1]->NombreSommets - 1, x1, y1);
        d.Arcs[a]->LireSommet(0, x2, y2);
        EXPECT_EQ(x1, x2);
        EXPECT_EQ(y1, y2);
      }
      if (c.typeDocument == 2 && c.objets) {
        EXPECT_EQ(d.Arcs[a]->ZoneGauche, 20);
        EXPECT_EQ(d.Arcs[a]->ZoneDroite, 2);
      }
    }
    for (int o = 0; o < d.NombreObjets; ++o) {
      char attendu[20];
      std::snprintf(attendu, sizeof attendu, "%06d          ", c.numerosEnregistrement[o]);
      EXPECT_EQ(Cle(o), attendu) << o;
    }
    if (c.typeDocument == 2 && c.objets) {
      EXPECT_EQ(d.NumerosZones[0], 20);
      EXPECT_EQ(d.ProchainNumeroZone, 21);
    }
  }
}

// Keys and values from the chosen field, generated keys, widths and
// prefixes.
TEST(ImportShapefile, ClesEtValeurs) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  std::string large(254, 'w');
  const std::vector<essai::ChampDbf> champs = {
      {"NOM", 'C', 20}, {"NUM", 'N', 8}, {"JOUR", 'D', 8}, {"LARGE", 'C', 254}};
  const std::vector<std::vector<std::string>> lignes = {
      {"  Nord  ", "12.5", "20240101", large},
      {"*", "Efface", "7", "20240102", "e"},
      {"Sud", "", "20240103", "s"},
  };
  const std::string dbf = essai::Dbf(champs, lignes);
  std::vector<std::string> points = {essai::Point(1, 1, 1), essai::Point(1, 2, 2), essai::Point(1, 3, 3)};
  struct Cas {
    const char* nom;
    int champ;
    const char* prefixe;
    int nominal;
    int typeAttribut;
    int tailleCle;
    std::vector<std::string> cles;  // trailing blanks removed
    std::vector<double> valeurs;
  } cas[] = {
      {"prefixe ZONE sans champ", -1, "ZONE", 0, 1, 16, {"ZONE000001", "ZONE000002", "ZONE000003"}, {}},
      {"prefixe de 12", -1, "ABCDEFGHIJKL", 0, 1, 16, {"ABCDEFGHIJ000001", "ABCDEFGHIJ000002", "ABCDEFGHIJ000003"},
       {}},
      {"caractere de 20 et Z-", 0, "Z-", 0, 1, 20, {"Z-Nord", "", "Z-Sud"}, {}},
      {"numerique en valeurs", 1, "", 0, 2, 8, {}, {12.5, 0, 0}},
      {"numerique nominal", 1, "", 1, 1, 8, {"12.5", "", ""}, {}},
      {"date", 2, "", 0, 1, 8, {"20240101", "", "20240103"}, {}},
      {"largeur 254", 3, "", 0, 1, 100, {std::string(100, 'w'), "", "s"}, {}},
      {"champ au-dela du dernier", 9, "", 0, 1, 40, {"000001", "000002", "000003"}, {}},
      {"sans champ en valeurs", -2, "", 0, 2, 16, {}, {0, 0, 0}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = dossier + "/" + std::to_string(&c - cas);
    Ecrire(base, 1, points, dbf);
    ASSERT_EQ(Importer(base, c.champ, c.prefixe, c.nominal), 1);
    const CDocumentVecteur& d = DocumentCourant;
    ASSERT_EQ(d.NombreObjets, 3);
    EXPECT_EQ(d.TypeAttribut, c.typeAttribut);
    EXPECT_EQ(d.TailleCle, c.tailleCle);
    EXPECT_EQ(std::string(d.PrefixeCle), c.prefixe);
    for (int o = 0; o < 3; ++o) {
      if (c.typeAttribut == 1) {
        std::string k = Cle(o);
        EXPECT_EQ(k, c.cles[o] + std::string(d.TailleCle - c.cles[o].size(), ' ')) << o;
      } else {
        EXPECT_DOUBLE_EQ(d.Valeurs[o], c.valeurs[o]) << o;
      }
    }
    // Only generated keys touch the table.
    EXPECT_EQ(test::LireOctets(base + ".dbf") != dbf, c.champ == -1 || c.champ == 9);
  }
}

// The rewritten table: a first column "Id-Orbeth" numbering the records, the
// rest copied; a second import leaves it and keeps its own copy aside.
TEST(ImportShapefile, ReecritureDbf) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  const std::string base = dossier + "/zones";
  const std::string source = essai::Dbf({{"NOM", 'C', 5}, {"N", 'N', 3}}, {{"ab", "1"}, {"*", "cd", "2"}, {"ef", "3"}});
  Ecrire(base, 5,
         {essai::Parties(5, {essai::Carre(0, 0, 1)}), essai::Nul(), essai::Parties(5, {essai::Carre(2, 0, 1)})},
         source);
  ASSERT_EQ(Importer(base, -1, "ZONE"), 1);
  EXPECT_EQ(DocumentCourant.NombreObjets, 2);
  EXPECT_EQ(Cle(1), "ZONE000003      ");
  // Header: lengths grown by one descriptor and by the key's 10 bytes.
  std::string attendu = source.substr(0, 32);
  attendu[8] = static_cast<char>(32 + 3 * 32 + 1);
  attendu[10] = static_cast<char>(1 + 5 + 3 + 10);
  std::string descripteur(32, '\0');
  descripteur.replace(0, 11, std::string("Id-Orbeth\0 ", 11));
  descripteur[11] = 'C';
  descripteur[16] = 10;
  attendu += descripteur + source.substr(32, 2 * 32 + 1);
  attendu += " ZONE000001ab   " + std::string("  1");
  attendu += "*ZONE000002cd   " + std::string("  2");
  attendu += " ZONE000003ef   " + std::string("  3");
  EXPECT_EQ(test::LireOctets(base + ".dbf"), attendu);
  EXPECT_EQ(test::LireOctets(base + ".dbf.old"), source);
  if (test::OutilPresent("ogrinfo")) {
    // GDAL reads the new column first, and every record's key.
    const std::string sortie = test::Executer("ogrinfo -q -al '" + base + ".dbf'");
    const std::size_t id = sortie.find("Id-Orbeth (String) = ZONE000001"), nom = sortie.find("NOM (String) = ab");
    EXPECT_NE(id, std::string::npos) << sortie;
    EXPECT_LT(id, nom) << sortie;
    EXPECT_NE(sortie.find("Id-Orbeth (String) = ZONE000003"), std::string::npos) << sortie;
  }
  if (test::OutilPresent("dbfdump")) {
    const std::string sortie = test::Executer("dbfdump '" + base + ".dbf'");
    EXPECT_NE(sortie.find("Id-Orbeth"), std::string::npos) << sortie;
    EXPECT_NE(sortie.find("ZONE000003"), std::string::npos) << sortie;
  }
  // Again: ".dbf.old" is there, so the table is left as the first import
  // made it, and nothing of a write is left beside it.
  ASSERT_EQ(Importer(base, -1, "ZONE"), 1);
  EXPECT_EQ(test::LireOctets(base + ".dbf"), attendu);
  EXPECT_EQ(test::LireOctets(base + ".dbf.old"), source);
  for (const char* reste : {".dbf.tmp", ".dbf.vtmp", ".dbf.vlck"})
    EXPECT_FALSE(plateforme::ExisteChemin((base + reste).c_str())) << reste;
}

namespace {

// A points file of `nuls` null records then `points` points, and when
// `lignes` > 0 a table of that many records with one 1-character field:
// written straight into the files, a million records being too many for
// the record-by-record helpers.
void EcrireGrand(const std::string& base, int nuls, int points, int lignes) {
  std::string shp, shx;
  essai::Fichiers(1, {}, shp, shx);
  const std::size_t n = static_cast<std::size_t>(nuls) + static_cast<std::size_t>(points);
  shp.reserve(100 + static_cast<std::size_t>(nuls) * 12 + static_cast<std::size_t>(points) * 28);
  shx.reserve(100 + n * 8);
  const std::string nul = essai::Nul(), point = essai::Point(1, 1.0, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& contenu = i < static_cast<std::size_t>(nuls) ? nul : point;
    essai::Gros(shx, static_cast<int32_t>(shp.size() / 2));
    essai::Gros(shx, static_cast<int32_t>(contenu.size() / 2));
    essai::Gros(shp, static_cast<int32_t>(i + 1));
    essai::Gros(shp, static_cast<int32_t>(contenu.size() / 2));
    shp += contenu;
  }
  // The file lengths in 16-bit words, big-endian at byte 24.
  auto longueur = [](std::string& f) {
    std::string mots;
    essai::Gros(mots, static_cast<int32_t>(f.size() / 2));
    f.replace(24, 4, mots);
  };
  longueur(shp);
  longueur(shx);
  test::EcrireOctets(base + ".shp", shp);
  test::EcrireOctets(base + ".shx", shx);
  if (lignes <= 0) return;
  std::string dbf = essai::Dbf({{"C", 'C', 1}}, {});
  const int32_t nombre = lignes;
  std::memcpy(&dbf[4], &nombre, 4);
  for (int r = 0; r < lignes; ++r) dbf += r % 2 ? " b" : " a";
  test::EcrireOctets(base + ".dbf", dbf);
}

}  // namespace

// Generated keys of tables past 999,999 records: the column and the keys
// take the digits the record count needs, so that every record keeps a key
// of its own, whole, equal to the key of its objects; up to 999,999 records
// they stay on 6 digits (the small table's bytes are pinned above). Only the
// first 500,000 objects are read, but every record of the table is numbered.
TEST(ImportShapefile, ClesDesGrandesTables) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  struct Cas {
    const char* nom;
    int nuls, points, lignes;
    const char* prefixe;
    int largeur;                     // of the column, 0 without table
    int objets, tailleCle;
    std::vector<std::string> cles;  // of the first and last objects
  } cas[] = {
      {"999 999 enregistrements", 0, 1, 999999, "ZONE", 10, 1, 16, {"ZONE000001"}},
      {"1 000 000 enregistrements", 0, 1, 1000000, "ZONE", 11, 1, 16, {"ZONE0000001"}},
      {"au-dela de la capacite", 0, 1000001, 1000001, "ABCDEFGHIJKL", 17, 500000, 17,
       {"ABCDEFGHIJ0000001", "ABCDEFGHIJ0500000"}},
      {"objets au-dela du millionieme", 999998, 3, 1000001, "ABCDEFGHIJ", 17, 3, 17,
       {"ABCDEFGHIJ0999999", "ABCDEFGHIJ1000001"}},
      {"sans table", 999998, 3, 0, "ABCDEFGHIJ", 0, 3, 17, {"ABCDEFGHIJ999999", "ABCDEFGHIJ1000001"}},
  };
  // Each case in its own call, so that a failed assertion ends only its case.
  auto verifier = [&](const Cas& c) {
    const std::string base = dossier + "/g" + std::to_string(&c - cas);
    EcrireGrand(base, c.nuls, c.points, c.lignes);
    test::Boites().Effacer();
    if (c.objets == 500000) test::Boites().Repondre(IDOK);
    ASSERT_EQ(Importer(base, -1, c.prefixe), 1);
    const CDocumentVecteur& d = DocumentCourant;
    ASSERT_EQ(d.NombreObjets, c.objets);
    EXPECT_EQ(d.TailleCle, c.tailleCle);
    auto sansBlancs = [](std::string k) { return k.erase(k.find_last_not_of(' ') + 1); };
    EXPECT_EQ(sansBlancs(Cle(0)), c.cles.front());
    EXPECT_EQ(sansBlancs(Cle(c.objets - 1)), c.cles.back());
    if (c.objets == 500000) {
      EXPECT_EQ(DernierMessage(), "Warning, you have reached the maximun number of objects !");
    }
    if (!c.largeur) return;

    const std::string t = test::LireOctets(base + ".dbf");
    ASSERT_GE(t.size(), 64u);
    const auto u16 = [&](std::size_t i) {
      return static_cast<unsigned char>(t[i]) | static_cast<unsigned char>(t[i + 1]) << 8;
    };
    const std::size_t entete = u16(8), longueur = u16(10);
    ASSERT_EQ(t.compare(32, 11, std::string("Id-Orbeth\0 ", 11)), 0);
    ASSERT_EQ(static_cast<unsigned char>(t[32 + 16]), c.largeur);
    ASSERT_EQ(longueur, 2u + static_cast<std::size_t>(c.largeur));
    ASSERT_EQ(t.size(), entete + longueur * static_cast<std::size_t>(c.lignes));
    auto colonne = [&](int r) {
      return t.substr(entete + longueur * static_cast<std::size_t>(r) + 1, static_cast<std::size_t>(c.largeur));
    };
    // Every record's number, whole: distinct keys, none cut nor repeated;
    // the deletion flag before and the source field after, in place.
    const int l = std::min<int>(static_cast<int>(std::strlen(c.prefixe)), 10);
    int fausses = 0, premiere = -1;
    char attendue[32];
    for (int r = 0; r < c.lignes; ++r) {
      std::snprintf(attendue, sizeof attendue, "%.*s%0*d", l, c.prefixe, c.largeur - l, r + 1);
      const std::size_t debut = entete + longueur * static_cast<std::size_t>(r);
      const bool juste = t[debut] == ' ' && colonne(r) == attendue && t[debut + longueur - 1] == (r % 2 ? 'b' : 'a');
      if (!juste && fausses++ == 0) premiere = r;
    }
    EXPECT_EQ(fausses, 0) << "first at record " << premiere << ": " << colonne(std::max(premiere, 0));
    // Each object's key is its record's.
    for (int o = 0; o < c.objets; ++o)
      if (sansBlancs(Cle(o)) != colonne(c.nuls + o)) {
        ADD_FAILURE() << "object " << o << ": " << Cle(o) << " against " << colonne(c.nuls + o);
        break;
      }
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    verifier(c);
    // Some 50 MB a case: gone before the next one.
    const std::string base = dossier + "/g" + std::to_string(&c - cas);
    for (const char* extension : {".shp", ".shx", ".dbf", ".dbf.old"}) std::remove((base + extension).c_str());
  }
  test::Boites().Effacer();
}

// Damaged main files: the reading stops at the damage with the read message,
// what came before it stays, nothing is read out of the file's bytes.
TEST(ImportShapefile, FichiersAbimes) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  const std::string base = dossier + "/abime";
  const std::string a = essai::Parties(5, {essai::Carre(0, 0, 1)}), b = essai::Parties(5, {essai::Carre(2, 0, 1)});
  std::string shp, shx;
  essai::Fichiers(5, {a, b}, shp, shx);
  test::EcrireOctets(base + ".shx", shx);
  // Every cut of the file: whole records are kept; a cut between records is
  // a clean end, any other cut is reported.
  const std::size_t finPremier = 100 + 8 + a.size();
  for (std::size_t taille = 0; taille <= shp.size(); ++taille) {
    SCOPED_TRACE(taille);
    test::EcrireOctets(base + ".shp", shp.substr(0, taille));
    const bool propre = taille == 100 || taille == finPremier || taille == shp.size();
    const bool enTete = taille < 36;
    test::Boites().Effacer();
    if (!propre) test::Boites().Repondre(IDOK);  // the read error, or the unsupported type
    const int r = Importer(base);
    EXPECT_EQ(r, enTete ? 0 : 1);
    const int attendus = taille >= shp.size() ? 2 : taille >= finPremier ? 1 : 0;
    EXPECT_EQ(DocumentCourant.NombreObjets, enTete ? 0 : attendus);
    if (!propre && !enTete) {
      EXPECT_EQ(DernierMessage(), "Error reading the file " + base + ".shp !");
    }
    if (enTete) {
      EXPECT_EQ(DernierMessage(), "Type of Shapefile not implemented !");
    }
    test::Boites().Effacer();
  }
  // Records whose counts do not hold: each stops the reading after the good
  // record before it.
  auto modifier = [](std::string e, std::size_t position, int32_t v) {
    std::memcpy(&e[position], &v, 4);
    return e;
  };
  std::string nan = b;
  const double pasUnNombre = std::nan("");
  std::memcpy(&nan[nan.size() - 16], &pasUnNombre, 8);
  std::string debuts = essai::Parties(5, {essai::Carre(0, 0, 1), essai::Carre(3, 3, 1)});
  struct Cas {
    const char* nom;
    std::string enregistrement;
    int longueur;  // content length in words written, 0: the true one
  } cas[] = {
      {"longueur courte", b, static_cast<int>(b.size() / 2) - 4},
      {"longueur au-dela du fichier", b, 1 << 30},
      {"longueur negative", b, -5},
      {"parties 2^31-1", modifier(b, 36, 2147483647), 0},
      {"points -1", modifier(b, 40, -1), 0},
      {"debuts qui descendent", modifier(debuts, 48, -1), 0},
      {"debut au-dela des points", modifier(debuts, 48, 11), 0},
      {"coordonnee NaN", nan, 0},
      {"autre famille", essai::Point(1, 1, 1), 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    essai::Fichiers(5, {a, c.enregistrement}, shp, shx);
    if (c.longueur) {
      const int32_t l = c.longueur;
      shp[finPremier + 4] = static_cast<char>(l >> 24);
      shp[finPremier + 5] = static_cast<char>(l >> 16);
      shp[finPremier + 6] = static_cast<char>(l >> 8);
      shp[finPremier + 7] = static_cast<char>(l);
    }
    test::EcrireOctets(base + ".shp", shp);
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    ASSERT_EQ(Importer(base), 1);
    EXPECT_EQ(DocumentCourant.NombreObjets, 1);
    EXPECT_EQ(DocumentCourant.NombreArcs, 1);
    EXPECT_EQ(DernierMessage(), "Error reading the file " + base + ".shp !");
  }
  test::Boites().Effacer();
}

// Damaged tables: the geometry comes in, keys fall back to generated ones,
// nothing is read or written past the table.
TEST(ImportShapefile, TablesAbimees) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  const std::string base = dossier + "/t";
  const std::string bonne = essai::Dbf({{"NOM", 'C', 4}, {"VIDE", 'C', 0}}, {{"ab", ""}, {"cd", ""}});
  auto entete = [&](int longueur) {
    std::string s = bonne;
    s[8] = static_cast<char>(longueur & 0xFF);
    s[9] = static_cast<char>(longueur >> 8);
    return s;
  };
  struct Cas {
    const char* nom;
    std::string dbf;
    int champ;
    std::string cle0;
  } cas[] = {
      {"longueur 0", entete(0), 0, "000001"},
      {"longueur 32", entete(32), 0, "000001"},
      {"longueur 65535", entete(65535), 0, "000001"},
      {"largeur 0", bonne, 1, ""},
      {"tronquee", bonne.substr(0, 20), 0, "000001"},
      {"enregistrements manquants", bonne.substr(0, bonne.size() - 3), 0, "ab"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Ecrire(base, 1, {essai::Point(1, 1, 1), essai::Point(1, 2, 2)}, c.dbf);
    plateforme::SupprimerFichier((base + ".dbf.old").c_str());
    ASSERT_EQ(Importer(base, c.champ), 1);
    ASSERT_EQ(DocumentCourant.NombreObjets, 2);
    std::string k = Cle(0);
    EXPECT_EQ(k.substr(0, k.find_last_not_of(' ') + 1), c.cle0);
  }
}

namespace {

// The user's directory of the links, for the masks of d_masque.
struct RepertoireUtilisateur {
  static inline std::string chemin;
  const char* (*avant)();
  explicit RepertoireUtilisateur(const std::string& c) : avant(Liens.RepertoireUtilisateur) {
    chemin = c;
    Liens.RepertoireUtilisateur = [] { return chemin.c_str(); };
  }
  ~RepertoireUtilisateur() { Liens.RepertoireUtilisateur = avant; }
};

}  // namespace

// A mask written as the split writes it (arcs of 1, 6 and 7 vertices): the
// points kept are those GDAL's ST_Within finds in the same polygon with its
// hole; the record numbers still count the points dropped.
TEST(ImportShapefileInterop, Masque) {
  if (!test::OutilPresent("ogrinfo")) GTEST_SKIP() << "ogrinfo missing";
  Langue langue;
  const std::string dossier = test::Temporaire();
  RepertoireUtilisateur utilisateur(dossier);
  plateforme::CreerRepertoire((dossier + "/d_masque").c_str());
  // Rings in degrees: a heptagon-ish outer ring of 7 vertices, a hole of 6.
  const std::vector<double> exterieur = {0, 0, 10, -1, 12, 5, 9, 11, 3, 12, -2, 6, 0, 0};
  const std::vector<double> trou = {4, 4, 7, 4, 7.5, 6, 5.5, 8, 3.5, 6.5, 4, 4};
  auto degresVersFenetre = [](double lon, double lat, double& u, double& v) {
    Liens.DocumentVersFenetre(lon * 60.0, 5400.0 - lat * 60.0, u, v);
  };
  {
    std::FILE* f = test::OuvrirEcriture((dossier + "/d_masque/essai.arc").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    auto arc = std::make_unique<ArcRelation>();
    int bloc = 2, nombre = 0;
    for (const std::vector<double>* anneau : {&exterieur, &trou}) {
      arc->NombreSommets = static_cast<int>(anneau->size() / 2);
      for (int i = 0; i < arc->NombreSommets; ++i) {
        double u, v;
        degresVersFenetre((*anneau)[2 * i], (*anneau)[2 * i + 1], u, v);
        arc->Sommets[i].Definir(u, v);
      }
      bloc = arc->Ecrire(f, 20, 2, bloc);
      ++nombre;
    }
    // A lone vertex crosses nothing.
    arc->NombreSommets = 1;
    bloc = arc->Ecrire(f, 20, 2, bloc);
    ++nombre;
    std::fseek(f, 0, SEEK_SET);
    const int32_t tete[2] = {nombre, 8};
    std::fwrite(tete, 4, 2, f);
    std::fclose(f);
  }
  const char* graine = std::getenv("VANTREL_GRAINE");
  const unsigned s = graine ? static_cast<unsigned>(std::atoi(graine)) : 12345u;
  std::printf("graine %u (VANTREL_GRAINE)\n", s);
  std::srand(s);
  std::vector<std::string> points;
  std::string geojson = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (int i = 0; i < 1000; ++i) {
    const double x = -3 + 16.0 * std::rand() / RAND_MAX, y = -2 + 15.0 * std::rand() / RAND_MAX;
    points.push_back(essai::Point(1, x, y));
    char texte[200];
    std::snprintf(texte, sizeof texte,
                  "%s{\"type\":\"Feature\",\"properties\":{\"id\":%d},\"geometry\":{\"type\":\"Point\","
                  "\"coordinates\":[%.17g,%.17g]}}",
                  i ? "," : "", i + 1, x, y);
    geojson += texte;
  }
  geojson += "]}";
  test::EcrireOctets(dossier + "/pts.geojson", geojson);
  const std::string base = dossier + "/pts";
  Ecrire(base, 1, points, essai::Dbf({{"NOM", 'C', 4}}, std::vector<std::vector<std::string>>(1000, {"p"})));
  // The mask's vertices as the file holds them (floats), back in degrees.
  auto wkt = [&](const std::vector<double>& anneau) {
    std::string t = "(";
    for (std::size_t i = 0; i < anneau.size(); i += 2) {
      double u, v, x, y;
      degresVersFenetre(anneau[i], anneau[i + 1], u, v);
      Liens.FenetreVersDocument(static_cast<float>(u), static_cast<float>(v), x, y);
      char texte[80];
      std::snprintf(texte, sizeof texte, "%s%.17g %.17g", i ? "," : "", x / 60.0, (5400.0 - y) / 60.0);
      t += texte;
    }
    return t + ")";
  };
  const std::string polygone = "POLYGON(" + wkt(exterieur) + "," + wkt(trou) + ")";
  const std::string sortie = test::Executer("ogrinfo -q -dialect SQLite -sql \"SELECT id FROM pts WHERE ST_Within(geometry, "
                                            "ST_GeomFromText('" + polygone + "'))\" '" + dossier + "/pts.geojson'");
  std::vector<int> dedans;
  for (std::size_t p = sortie.find("id (Integer) = "); p != std::string::npos;
       p = sortie.find("id (Integer) = ", p + 1))
    dedans.push_back(std::atoi(sortie.c_str() + p + 15));
  ASSERT_GT(dedans.size(), 100u);
  CProjection projection;
  projection.DefinirDegresDecimaux();
  CDatum datum;
  CHelmert helmert;
  ASSERT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), -1, "", 0, projection, 0, datum, 0, helmert, 1, 1, "essai"),
            1);
  std::vector<int> gardes;
  for (int o = 0; o < DocumentCourant.NombreObjets; ++o) gardes.push_back(std::atoi(Cle(o).c_str()));
  EXPECT_EQ(gardes, dedans);
  // A mask that is not there: said, and everything comes in.
  test::Boites().Repondre(IDOK);
  ASSERT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), -2, "", 0, projection, 0, datum, 0, helmert, 1, 1, "absent"),
            1);
  EXPECT_EQ(DernierMessage(), "Mask absent not found!");
  EXPECT_EQ(DocumentCourant.NombreObjets, 1000);
}

// At 500,000 objects or arcs the reading stops before what would not fit,
// with the maximum-objects message.
TEST(ImportShapefile, Capacite) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  std::vector<double> xy;
  for (int i = 0; i < 300000; ++i) {
    xy.push_back(i * 1e-4);
    xy.push_back(1);
  }
  Anneau deuxPoints;
  deuxPoints.xy = {1, 1, 2, 1};
  const std::vector<Anneau> parties(300000, deuxPoints);
  struct Cas {
    const char* nom;
    int type;
    std::vector<std::string> enregistrements;
    int genre;
    int objets, arcs;
  } cas[] = {
      {"multipoints", 8, {essai::Multipoint(8, xy), essai::Multipoint(8, xy)}, 1, 500000, 0},
      {"lignes multiparties", 3, {essai::Parties(3, parties), essai::Parties(3, parties)}, 1, 300000, 300000},
      {"arcs de zones", 3, {essai::Parties(3, parties), essai::Parties(3, parties)}, 0, 0, 300000},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Ecrire(dossier + "/c", c.type, c.enregistrements);
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    ASSERT_EQ(Importer(dossier + "/c", -2, "", 0, c.genre), 1);
    EXPECT_EQ(DocumentCourant.NombreObjets, c.objets);
    EXPECT_EQ(DocumentCourant.NombreArcs, c.arcs);
    EXPECT_EQ(DernierMessage(), "Warning, you have reached the maximun number of objects !");
  }
  test::Boites().Effacer();
}

// Without a projection (type 999) the raw coordinates go into a square of one
// arc-minute at the study window's origin, north up.
TEST(ImportShapefile, SansProjection) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  Ecrire(dossier + "/p", 1, {essai::Point(1, 0, 0), essai::Point(1, 10000, 5000)});
  CProjection projection;
  projection.DefinirType(CProjection::TypeInconnue);
  CDatum datum;
  CHelmert helmert;
  ASSERT_EQ(DocumentCourant.ImporterShapefile((dossier + "/p").c_str(), -2, "", 0, projection, 0, datum, 0, helmert, 1,
                                              0, ""),
            1);
  double x0, y0;
  Liens.FenetreVersDocument(0, 0, x0, y0);
  double x, y;
  DocumentCourant.LireCoordonnees(1, x, y);
  EXPECT_DOUBLE_EQ(x, std::floor(x0) + 1.0);
  EXPECT_DOUBLE_EQ(y, std::floor(y0) - 0.5);
  DocumentCourant.LireCoordonnees(0, x, y);
  EXPECT_DOUBLE_EQ(x, std::floor(x0));
  EXPECT_DOUBLE_EQ(y, std::floor(y0));
}

// A mask whose vertex is not a number (or is infinite) cannot say what lies
// inside it: the import stops with the read message and makes no document.
// A vertex far away but finite is a mask like any other.
TEST(ImportShapefile, MasqueAuxSommetsNonFinis) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  RepertoireUtilisateur utilisateur(dossier);
  plateforme::CreerRepertoire((dossier + "/d_masque").c_str());
  const std::string base = dossier + "/pts";
  Ecrire(base, 1, {essai::Point(1, 5, 5), essai::Point(1, 20, 5)},
         essai::Dbf({{"NOM", 'C', 4}}, {{"dans"}, {"hors"}}));
  auto fenetre = [](double lon, double lat) {
    double u, v;
    Liens.DocumentVersFenetre(lon * 60.0, 5400.0 - lat * 60.0, u, v);
    return CPointQuiral{u, v};
  };
  // A square of 0..10 degrees, and a far stroke right of every point.
  const std::vector<CPointQuiral> carre = {fenetre(0, 0), fenetre(0, 10), fenetre(10, 10), fenetre(10, 0),
                                           fenetre(0, 0)};
  const double nan = std::nan(""), infini = HUGE_VAL;
  struct Cas {
    const char* nom;
    std::vector<std::vector<CPointQuiral>> arcs;
    int resultat;
    std::vector<std::string> cles;  // kept objects
  } cas[] = {
      {"NaN", {{carre[0], carre[1], {nan, nan}, carre[3], carre[4]}}, 0, {}},
      {"y infini", {{carre[0], carre[1], {carre[2].x, infini}, carre[3], carre[4]}}, 0, {}},
      {"x infini", {{carre[0], carre[1], {-infini, carre[2].y}, carre[3], carre[4]}}, 0, {}},
      {"lointain mais fini", {carre, {fenetre(50, 5), {fenetre(50, 5).x, 3.0e38}}}, 1, {"dans"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string masque = dossier + "/d_masque/m" + std::to_string(&c - cas);
    {
      std::FILE* f = test::OuvrirEcriture((masque + ".arc").c_str(), "wb");
      ASSERT_NE(f, nullptr);
      auto arc = std::make_unique<ArcRelation>();
      int bloc = 2;
      for (const auto& sommets : c.arcs) {
        arc->NombreSommets = static_cast<int>(sommets.size());
        for (int i = 0; i < arc->NombreSommets; ++i) arc->Sommets[i] = sommets[static_cast<std::size_t>(i)];
        bloc = arc->Ecrire(f, 20, 2, bloc);
      }
      const int32_t tete[2] = {static_cast<int32_t>(c.arcs.size()), 8};
      std::fseek(f, 0, SEEK_SET);
      std::fwrite(tete, 4, 2, f);
      std::fclose(f);
    }
    test::Boites().Effacer();
    if (!c.resultat) test::Boites().Repondre(IDOK);
    CProjection projection;
    projection.DefinirDegresDecimaux();
    CDatum datum;
    CHelmert helmert;
    const std::string nom = "m" + std::to_string(&c - cas);
    EXPECT_EQ(DocumentCourant.ImporterShapefile(base.c_str(), 0, "", 0, projection, 0, datum, 0, helmert, 1, 1,
                                                nom.c_str()),
              c.resultat);
    if (!c.resultat) {
      EXPECT_EQ(DernierMessage(), "Error reading the file " + masque + ".arc !");
      EXPECT_FALSE(DocumentCourant.Ouvert);
      continue;
    }
    EXPECT_TRUE(test::Boites().Boites().empty()) << DernierMessage();
    ASSERT_EQ(DocumentCourant.NombreObjets, static_cast<int>(c.cles.size()));
    for (std::size_t o = 0; o < c.cles.size(); ++o) EXPECT_EQ(Cle(static_cast<int>(o)).substr(0, 4), c.cles[o]);
  }
  test::Boites().Effacer();
}

// The next automatic key follows the objects (their count + 1), but never
// repeats an imported key: records left out (null shapes here) make the
// count fall behind numbered keys of the table.
TEST(ImportShapefile, CleAutomatiqueApresEnregistrementsEcartes) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  const std::string p = essai::Point(1, 1, 1), nul = essai::Nul();
  struct Cas {
    const char* nom;
    std::vector<std::string> enregistrements;
    std::vector<std::string> numeros;  // the field NUM of each record
    int champ;
    const char* prefixe;
    int objets;
    std::string prochaine;
  } cas[] = {
      {"rien d'ecarte", {p, p, p}, {"0001", "0002", "0003"}, 0, "", 3, "0004"},
      {"un nul", {p, nul, p, p, p}, {"0001", "0002", "0003", "0004", "0005"}, 0, "", 4, "0006"},
      {"suite de cles prises", {p, nul, nul, p, p}, {"0004", "", "", "0005", "0006"}, 0, "", 3, "0007"},
      {"prefixe", {p, nul, p, p, p}, {"0001", "0002", "0003", "0004", "0005"}, 0, "P", 4, "P0006"},
      // Generated keys have six digits, the automatic ones four.
      {"cles generees", {p, nul, p, p}, {"a", "b", "c", "d"}, -1, "", 3, "0004"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string base = dossier + "/" + std::to_string(&c - cas);
    std::vector<std::vector<std::string>> lignes;
    for (const std::string& n : c.numeros) lignes.push_back({n});
    Ecrire(base, 1, c.enregistrements, essai::Dbf({{"NUM", 'C', 8}}, lignes));
    ASSERT_EQ(Importer(base, c.champ, c.prefixe), 1);
    EXPECT_EQ(DocumentCourant.NombreObjets, c.objets);
    char cle[CDocumentVecteur::MaxTailleCle + 1];
    DocumentCourant.CleAutomatique(cle, sizeof cle);
    EXPECT_EQ(std::string(cle), c.prochaine);
  }
}

// A Shapefile exported over a previous export and stopped before each of
// its renames (".prj", ".cpg", ".shx", ".shp", then ".dbf"), then imported:
// 100 points keyed "A..." exported before, 120 keyed "B..." in the export
// stopped. The import reads one set whole: the previous one, saying that
// the last export did not happen, until the export had reached every name;
// never the new points with the previous table. The lock the export held
// is gone with it, and nothing of the export is left.
TEST(ImportShapefile, ExportInterrompuPuisImport) {
  Langue langue;
  const std::string dossier = test::Temporaire();
  // A points document of n points keyed with `lettre`.
  const auto points = [](CDocumentVecteur& d, int n, char lettre) {
    ASSERT_EQ(d.CreerEntete("pts", 25000, "moi", 2, 1, 10), 1);
    for (int i = 0; i < n; ++i) {
      d.Coordonnees[2 * i] = 60.0 * (i % 20);
      d.Coordonnees[2 * i + 1] = 5400.0 - 60.0 * (i / 20);
      char cle[16];
      std::snprintf(cle, sizeof cle, "%c%03d", lettre, i);
      d.EcrireCleValeur(d.NombreObjets++, cle, 0.0);
    }
  };
  for (int arret = 0; arret <= 5; ++arret) {
    SCOPED_TRACE("export stopped before rename " + std::to_string(arret));
    const std::string base = dossier + "/p" + std::to_string(arret);
    {
      CDocumentVecteur avant;
      points(avant, 100, 'A');
      ASSERT_EQ(avant.ExporterShapefile(base.c_str(), 2, 0, 0), 1);
    }
    CDocumentVecteur apres;
    points(apres, 120, 'B');
    const std::optional<int> sortie =
        sauvegarde::OperationArretee(arret, [&] { return apres.ExporterShapefile(base.c_str(), 2, 0, 0); });
    ASSERT_TRUE(arret == 0 ? sortie == 1 : !sortie);

    test::Boites().Effacer();
    if (arret > 0) test::Boites().Repondre(IDOK);
    ASSERT_EQ(Importer(base, 0), 1);
    const int n = arret == 0 ? 120 : 100;
    const char lettre = arret == 0 ? 'B' : 'A';
    const CDocumentVecteur& d = DocumentCourant;
    ASSERT_EQ(d.NombreObjets, n);
    for (int i = 0; i < n; ++i) {
      char cle[16];
      std::snprintf(cle, sizeof cle, "%c%03d", lettre, i);
      EXPECT_EQ(Cle(i).substr(0, 4), cle) << i;
    }
    if (arret > 0) {
      EXPECT_NE(DernierMessage().find("The last save of " + base + ".shp"), std::string::npos) << DernierMessage();
    } else {
      EXPECT_TRUE(test::Boites().Boites().empty());
    }
    for (const auto& e : std::filesystem::directory_iterator(dossier)) {
      const std::string nom = e.path().filename().string();
      for (const char* reste : {".vtmp", ".vold", ".vsav", ".vlck"}) EXPECT_FALSE(nom.ends_with(reste)) << nom;
    }
  }
}
