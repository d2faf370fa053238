// The topology checks and cleaning on the world's countries (Natural Earth
// through world-atlas, 1:110m and 1:50m), compared with what GEOS finds on
// the same geometry. GEOS is reached through GDAL's SQLite dialect with
// SpatiaLite: the program's own Shapefile export hands the arcs, zones and
// centroids over, and each comparison is one ogr2ogr run over every pair.
#include "commun/EnvironnementAffichage.h"
#include "tests/editing/Moteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ligne = std::vector<std::string>;
using Paire = std::pair<int, int>;

// Client area of the view that the overlap test rasterises into.
constexpr int LargeurVue = 400;
constexpr int HauteurVue = 300;

// The rows of a CSV text (quoted fields allowed), header left out.
std::vector<Ligne> LireCsv(const std::string& texte) {
  std::vector<Ligne> lignes;
  Ligne ligne;
  std::string champ;
  bool guillemets = false, entete = true;
  for (std::size_t k = 0; k < texte.size(); ++k) {
    const char c = texte[k];
    if (guillemets) {
      if (c == '"' && k + 1 < texte.size() && texte[k + 1] == '"') {
        champ += '"';
        ++k;
      } else if (c == '"') {
        guillemets = false;
      } else {
        champ += c;
      }
    } else if (c == '"') {
      guillemets = true;
    } else if (c == ',') {
      ligne.push_back(champ);
      champ.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && k + 1 < texte.size() && texte[k + 1] == '\n') ++k;
      ligne.push_back(champ);
      champ.clear();
      if (!entete) lignes.push_back(ligne);
      entete = false;
      ligne.clear();
    } else {
      champ += c;
    }
  }
  return lignes;
}

// Field k of a row as an integer, or -1 when the row is short.
int Entier(const Ligne& l, std::size_t k) {
  return k < l.size() && !l[k].empty() ? std::stoi(l[k]) : -1;
}

class PaysGeosInterop : public testmoteur::TestMoteur, public ::testing::WithParamInterface<const char*> {
 public:
  void SetUp() override {
    TestMoteur::SetUp();
    if (!test::OutilPresent("ogr2ogr")) GTEST_SKIP() << "ogr2ogr (gdal-bin) is not installed";
    largeur = Environnement.LargeurClient;
    hauteur = Environnement.HauteurClient;
    langue = Environnement.Langue();
    Environnement.LargeurClient = LargeurVue;
    Environnement.HauteurClient = HauteurVue;
    Environnement.DefinirLangue(2);
    repertoire = dossier;
    Liens.RepertoireUtilisateur = [] { return repertoire.c_str(); };
    // The source as ogr2ogr wrote it, beside the exports: one data source.
    for (const char* e : {".shp", ".shx", ".dbf", ".prj"})
      test::EcrireOctets(dossier + "/source" + e, test::LireOctets(Donnees(std::string("countries-") + GetParam() + e)));
    test::EcrireOctets(dossier + "/source.cpg", test::LireOctets(Donnees(std::string("countries-") + GetParam() + ".cpg")));
    ASSERT_EQ(doc->LireDocument(Donnees(std::string("Pays") + GetParam()).c_str()), 1);
    ASSERT_EQ(doc->TypeGraphique, 2);
    ASSERT_GT(doc->NombreObjets, 100);
    // What GEOS says of each record, asked once per scale: validity, and
    // whether the fault is the polygon crossing itself.
    Source& source = Sources()[GetParam()];
    if (source.etats.empty()) {
      for (const Ligne& l : Sql("SELECT ROWID, ST_IsValid(geometry), "
                                "ST_IsValidReason(geometry) LIKE 'Self-intersection%' FROM source"))
        source.etats.push_back(Entier(l, 1) == 1 ? Valide : Entier(l, 2) == 1 ? Croisee : Invalide);
      ASSERT_FALSE(source.etats.empty()) << "SpatiaLite is not available to GDAL's SQLite dialect";
    }
    etats = source.etats;
    pays = static_cast<int>(etats.size());
    ASSERT_EQ(doc->NombreObjets, pays);
  }
  void TearDown() override {
    if (largeur || hauteur) {
      Environnement.LargeurClient = largeur;
      Environnement.HauteurClient = hauteur;
      Environnement.DefinirLangue(langue);
    }
    TestMoteur::TearDown();
  }

  static std::string Donnees(const std::string& nom) { return test::Source("tests/data/pays/" + nom); }

  // Runs one SQLite-dialect query over the test's folder (the source and the
  // exports are its layers) and returns the rows.
  std::vector<Ligne> Sql(const std::string& requete) {
    const std::string fichier = dossier + "/requete.sql", erreurs = dossier + "/requete.err";
    test::EcrireOctets(fichier, requete);
    int code = -1;
    const std::string sortie = test::Executer("ogr2ogr -f CSV /vsistdout/ '" + dossier + "' -dialect SQLite -sql @'" +
                                                  fichier + "' 2>'" + erreurs + "'",
                                              &code);
    EXPECT_EQ(code, 0) << requete << "\n" << test::LireOctets(erreurs);
    return LireCsv(sortie);
  }

  // The arcs as lines (one record per arc, in table order), the zones as
  // polygons and the centroids as points (one record per object), in
  // decimal degrees.
  void Exporter(const char* nom, int genre) {
    ASSERT_EQ(doc->ExporterShapefile((dossier + "/" + nom).c_str(), genre, 0, 0), 1);
  }

  // Document > Clean > Total cleaning with the dialog's default boxes.
  void NettoyageTotal() {
    doc->ViderSelectionArcs();
    doc->ViderJournal();
    doc->NettoyerArcs();
    doc->SupprimerArcsLibres();
    doc->SupprimerCentroidesIsoles();
    doc->SupprimerArcsDoubles();
    doc->FusionnerArcsConnexes();
  }

  // Runs a check that shows its count in a message box.
  template <class F>
  std::string AvecMessage(F&& controle) {
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    controle();
    return test::Boites().Boites().empty() ? "" : test::Boites().Boites().back().texte;
  }

  enum Etat { Valide, Croisee, Invalide };
  struct Source {
    std::vector<Etat> etats;  // per record, in file order
  };
  static std::map<std::string, Source>& Sources() {
    static std::map<std::string, Source> s;
    return s;
  }

  std::vector<Etat> etats;
  int pays = 0;
  int largeur = 0, hauteur = 0, langue = 0;
  static inline std::string repertoire;
};

// Arcs that are not simple, and pairs of arcs that meet other than at an end
// of both, as GEOS sees the exported lines.
struct ContactsGeos {
  std::set<int> boucles;
  std::set<Paire> paires;
};

ContactsGeos ContactsSelonGeos(PaysGeosInterop& t) {
  ContactsGeos c;
  // Candidates by their boxes over a materialised table (far quicker here
  // than the SpatialIndex table over a Shapefile layer). The common points
  // of two lines, less the points that are an end of both (a node): what is
  // left is a contact the topology forbids. One run gives both answers.
  const std::string requete =
      "WITH v AS MATERIALIZED (SELECT ROWID AS id, geometry AS g, "
      "  ST_Collect(ST_StartPoint(geometry), ST_EndPoint(geometry)) AS e, MbrMinX(geometry) AS x0, "
      "  MbrMaxX(geometry) AS x1, MbrMinY(geometry) AS y0, MbrMaxY(geometry) AS y1 FROM arcs) "
      "SELECT id AS i, -1 AS j FROM v WHERE ST_IsSimple(g) = 0 UNION ALL "
      "SELECT a.id AS i, b.id AS j FROM v a, v b WHERE a.id < b.id "
      "AND a.x0 <= b.x1 AND b.x0 <= a.x1 AND a.y0 <= b.y1 AND b.y0 <= a.y1 AND ST_Intersects(a.g, b.g) = 1 "
      "AND (ST_Intersection(a.e, b.e) IS NULL OR ST_Difference(ST_Intersection(a.g, b.g), ST_Intersection(a.e, b.e)) IS NOT NULL)";
  for (const Ligne& l : t.Sql(requete)) {
    if (Entier(l, 1) < 0)
      c.boucles.insert(Entier(l, 0));
    else
      c.paires.emplace(Entier(l, 0), Entier(l, 1));
  }
  return c;
}

// Whether an arc spans more than half the longitude circle in study-window
// units: its window is then taken as the one of an arc across the 180th
// meridian (x from -10800 to 10800), and the program compares it only with
// arcs whose windows meet that one.
bool TraverseLeMeridien(const CArc& arc) {
  double u0 = 0, u1 = 0;
  for (int k = 0; k < arc.NombreSommets; ++k) {
    double u, v;
    Liens.DocumentVersFenetre(arc.Sommets[static_cast<std::size_t>(k)].x, arc.Sommets[static_cast<std::size_t>(k)].y, u, v);
    u0 = k ? std::min(u0, u) : u;
    u1 = k ? std::max(u1, u) : u;
  }
  return u1 - u0 > 10800.0;
}

bool SommetsConsecutifsEgaux(const CArc& a) {
  for (int i = 1; i < a.NombreSommets; ++i)
    if (a.Sommets[static_cast<std::size_t>(i)] == a.Sommets[static_cast<std::size_t>(i - 1)]) return true;
  return false;
}

TEST_P(PaysGeosInterop, BouclesEtContactsCommeGeos) {
  // The countries GEOS finds self-intersecting: each must have a marked arc.
  std::set<int> zonesCroisees;
  for (int i = 0; i < pays; ++i)
    if (etats[static_cast<std::size_t>(i)] == Croisee) zonesCroisees.insert(doc->NumerosZones[i]);
  ASSERT_FALSE(zonesCroisees.empty());
  for (int etat = 0; etat < 2; ++etat) {
    SCOPED_TRACE(etat == 0 ? "as digitised" : "after total cleaning");
    if (etat == 1) NettoyageTotal();
    AvecMessage([&] { doc->TesterSimplicite(); });
    const std::string contacts = AvecMessage([&] { doc->TesterExtraSimplicite(); });
    std::set<int> boucles, marques, zonesMarquees;
    for (int i = 0; i < doc->NombreArcs; ++i) {
      const CArc& arc = *doc->Arcs[i];
      if (arc.MarqueBoucle) boucles.insert(i);
      if (arc.MarqueIntersection) marques.insert(i);
      if (arc.MarqueBoucle || arc.MarqueIntersection) zonesMarquees.insert({arc.ZoneGauche, arc.ZoneDroite});
    }
    Exporter("arcs", 1);
    const ContactsGeos geos = ContactsSelonGeos(*this);

    // Loops: what GEOS finds, with one difference of meaning. The program
    // takes a repeated vertex for a loop even next to itself (GEOS ignores
    // repeated points).
    std::set<int> bouclesAttendues(geos.boucles.begin(), geos.boucles.end());
    for (int i = 0; i < doc->NombreArcs; ++i)
      if (!geos.boucles.count(i) && SommetsConsecutifsEgaux(*doc->Arcs[i])) bouclesAttendues.insert(i);
    EXPECT_EQ(boucles, bouclesAttendues);

    // Contacts: the pairs GEOS finds, less those the program never compares
    // (an arc across the whole map and one outside its window).
    std::set<int> attendues, comptees;
    int horsFenetre = 0;
    for (const Paire& p : geos.paires) {
      const CArc& a = *doc->Arcs[p.first];
      const CArc& b = *doc->Arcs[p.second];
      if ((TraverseLeMeridien(a) || TraverseLeMeridien(b)) &&
          !a.TesterRecouvrementFenetre(b.Fenetre[0], b.Fenetre[1], b.Fenetre[2], b.Fenetre[3])) {
        ++horsFenetre;
        continue;
      }
      attendues.insert(p.first);
      attendues.insert(p.second);
      comptees.insert(p.first);
    }
    // An end vertex repeated next to itself is also an inner vertex for the
    // program, so an arc ending there touches it; GEOS sees two ends meet.
    for (int i = 0; i < doc->NombreArcs; ++i) {
      if (!SommetsConsecutifsEgaux(*doc->Arcs[i])) continue;
      for (int j = 0; j < doc->NombreArcs; ++j) {
        double x, y;
        int k, l;
        if (j == i || doc->Arcs[i]->TesterIntersection(doc->Arcs[j], x, y, k, l) != 0) continue;
        attendues.insert(i);
        attendues.insert(j);
        comptees.insert(std::min(i, j));
      }
    }
    EXPECT_EQ(marques, attendues);
    EXPECT_EQ(contacts, "Extra-simplicidad : " + std::to_string(comptees.size()) + " arcs with errors.");
    EXPECT_GT(horsFenetre, 0);  // the rings that jump across the 180th meridian
    for (int z : zonesCroisees) EXPECT_TRUE(zonesMarquees.count(z)) << "zone " << z;
  }
}

double Longueur(const CArc& a) {
  double l = 0;
  for (int k = 1; k < a.NombreSommets; ++k) {
    const CPointQuiral& p = a.Sommets[static_cast<std::size_t>(k - 1)];
    const CPointQuiral& q = a.Sommets[static_cast<std::size_t>(k)];
    l += std::hypot(q.x - p.x, q.y - p.y) / 60.0;  // degrees, as GEOS measures the source
  }
  return l;
}

void ExpectProches(double a, double b, const std::string& quoi) {
  EXPECT_LE(std::fabs(a - b), 1e-9 * std::max(std::fabs(a), std::fabs(b))) << quoi << ": " << a << " and " << b;
}

// Every country's rings are arcs of that country against the outside; the
// total cleaning makes each stretch of border that two countries share one
// arc with the smaller zone number on the left and the larger on the right,
// and leaves every zone closed with the perimeter it had.
TEST_P(PaysGeosInterop, NettoyageTotalUneFrontiereUnArc) {
  std::vector<int> zones(doc->NumerosZones, doc->NumerosZones + doc->NombreObjets);
  ASSERT_EQ(static_cast<int>(zones.size()), pays);
  for (int z : zones) ASSERT_EQ(doc->TesterFermetureZone(z), 1) << z;
  // The program compares an arc that spans more than half the longitude
  // circle (a ring jumping across the 180th meridian) only with arcs in the
  // window it takes for such an arc, the western half: the borders it shares
  // in the eastern half stay on both sides, as digitised.
  std::set<int> traversantes;
  for (int i = 0; i < doc->NombreArcs; ++i)
    if (TraverseLeMeridien(*doc->Arcs[i])) traversantes.insert(doc->Arcs[i]->ZoneGauche);
  const int arcsAvant = doc->NombreArcs;
  NettoyageTotal();
  EXPECT_GT(doc->NombreArcs, arcsAvant);
  EXPECT_EQ(doc->NombreObjets, pays);
  EXPECT_EQ(doc->TesterFermetureZones(), 1);

  // The borders and perimeters as GEOS measures them on the source.
  std::map<Paire, double> frontieres;
  std::vector<double> perimetres(zones.size());
  for (const Ligne& l : Sql(
           "WITH v AS MATERIALIZED (SELECT ROWID AS id, ST_Boundary(geometry) AS l, MbrMinX(geometry) AS x0, "
           "  MbrMaxX(geometry) AS x1, MbrMinY(geometry) AS y0, MbrMaxY(geometry) AS y1 FROM source) "
           "SELECT a.id AS i, b.id AS j, ST_Length(ST_Intersection(a.l, b.l)) AS longueur FROM v a, v b "
           "WHERE a.id < b.id AND a.x0 <= b.x1 AND b.x0 <= a.x1 AND a.y0 <= b.y1 AND b.y0 <= a.y1 "
           "AND ST_Length(ST_Intersection(a.l, b.l)) > 0"))
    frontieres[{zones[static_cast<std::size_t>(Entier(l, 0))], zones[static_cast<std::size_t>(Entier(l, 1))]}] =
        std::stod(l[2]);
  for (const Ligne& l : Sql("SELECT ROWID, ST_Perimeter(geometry) FROM source"))
    perimetres[static_cast<std::size_t>(Entier(l, 0))] = std::stod(l[1]);
  ASSERT_GT(frontieres.size(), zones.size() / 2);

  std::map<Paire, double> arcsCommuns;
  std::map<int, double> contours;
  for (int i = 0; i < doc->NombreArcs; ++i) {
    const CArc& a = *doc->Arcs[i];
    ASSERT_GE(a.ZoneGauche, 20) << i;
    ASSERT_TRUE(a.ZoneDroite == 2 || a.ZoneDroite > a.ZoneGauche) << i << ": " << a.ZoneGauche << ", " << a.ZoneDroite;
    if (a.ZoneDroite != 2) arcsCommuns[{a.ZoneGauche, a.ZoneDroite}] += Longueur(a);
    contours[a.ZoneGauche] += Longueur(a);
    if (a.ZoneDroite != 2) contours[a.ZoneDroite] += Longueur(a);
  }
  for (const auto& c : arcsCommuns)
    EXPECT_TRUE(frontieres.count(c.first)) << "zones " << c.first.first << " and " << c.first.second << " share no border";
  int partielles = 0;
  for (const auto& [paire, longueur] : frontieres) {
    const auto it = arcsCommuns.find(paire);
    const double commune = it == arcsCommuns.end() ? 0.0 : it->second;
    if ((traversantes.count(paire.first) || traversantes.count(paire.second)) &&
        std::fabs(commune - longueur) > 1e-9 * longueur) {
      EXPECT_LT(commune, longueur);
      ++partielles;
      continue;
    }
    if (it == arcsCommuns.end()) {
      ADD_FAILURE() << "no arc between zones " << paire.first << " and " << paire.second;
      continue;
    }
    ExpectProches(it->second, longueur, "border " + std::to_string(paire.first) + "/" + std::to_string(paire.second));
  }
  for (std::size_t k = 0; k < zones.size(); ++k)
    ExpectProches(contours[zones[k]], perimetres[k], "perimeter of zone " + std::to_string(zones[k]));

  // No stretch of boundary is left twice: GEOS finds no two arcs sharing a
  // segment.
  Exporter("arcs", 1);
  for (const Ligne& l : Sql("WITH v AS MATERIALIZED (SELECT ROWID AS id, geometry AS g, MbrMinX(geometry) AS x0, "
                            "  MbrMaxX(geometry) AS x1, MbrMinY(geometry) AS y0, MbrMaxY(geometry) AS y1 FROM arcs) "
                            "SELECT a.id AS i, b.id AS j FROM v a, v b WHERE a.id < b.id "
                            "AND a.x0 <= b.x1 AND b.x0 <= a.x1 AND a.y0 <= b.y1 AND b.y0 <= a.y1 "
                            "AND ST_Length(ST_Intersection(a.g, b.g)) > 0")) {
    const CArc& a = *doc->Arcs[Entier(l, 0)];
    const CArc& b = *doc->Arcs[Entier(l, 1)];
    EXPECT_TRUE(TraverseLeMeridien(a) || TraverseLeMeridien(b)) << "arcs " << l[0] << " and " << l[1];
  }
}

// The zones whose boundary has an arc across the whole map.
std::set<int> ZonesTraversantes(const CDocumentVecteur& d) {
  std::set<int> z;
  for (int i = 0; i < d.NombreArcs; ++i)
    if (TraverseLeMeridien(*d.Arcs[i])) z.insert(d.Arcs[i]->ZoneGauche);
  return z;
}

// The overlap test rasterises each zone in a frame fitted to the earlier
// zone of the pair; GEOS measures the common area of the two countries.
// Whatever covers a few pixels of that frame must be found, and nothing is
// found where GEOS sees no common area.
TEST_P(PaysGeosInterop, SuperpositionsCommeLesAiresCommunes) {
  constexpr double PixelsSurs = 4.0;
  std::vector<int> zones(doc->NumerosZones, doc->NumerosZones + doc->NombreObjets);
  std::map<int, int> objetDeZone;
  for (std::size_t k = 0; k < zones.size(); ++k) objetDeZone[zones[k]] = static_cast<int>(k);
  EXPECT_EQ(doc->TesterSuperpositionZones(1), 0);
  std::set<Paire> trouvees;
  std::istringstream rapport(test::LireOctets(dossier + "/TestSuperposition.txt"));
  std::string ligne;
  while (std::getline(rapport, ligne)) {
    int a = 0, b = 0;
    ASSERT_EQ(std::sscanf(ligne.c_str(), "Zone 1 : %d, Zone 2 : %d", &a, &b), 2) << ligne;
    trouvees.insert({objetDeZone[a], objetDeZone[b]});
  }

  // Common areas in pixels of the earlier zone's frame (its box fills the
  // client area along one axis); invalid countries are made valid first,
  // which keeps what an even-odd fill keeps.
  std::map<Paire, double> communes;
  const std::string pixel = "max((a.x1 - a.x0) / " + std::to_string(LargeurVue) + ".0, (a.y1 - a.y0) / " +
                            std::to_string(HauteurVue) + ".0)";
  const std::string requete =
      "WITH v AS MATERIALIZED (SELECT ROWID AS id, "
      "  CASE WHEN ST_IsValid(geometry) = 1 THEN geometry ELSE ST_MakeValid(geometry) END AS g, "
      "  MbrMinX(geometry) AS x0, MbrMaxX(geometry) AS x1, MbrMinY(geometry) AS y0, MbrMaxY(geometry) AS y1 "
      "  FROM source) "
      "SELECT a.id AS i, b.id AS j, ST_Area(ST_Intersection(a.g, b.g)) / " + pixel + " / " + pixel + " AS pixels "
      "FROM v a, v b WHERE a.id < b.id AND a.x0 <= b.x1 AND b.x0 <= a.x1 AND a.y0 <= b.y1 AND b.y0 <= a.y1 "
      "AND ST_Intersects(a.g, b.g) = 1";
  for (const Ligne& l : Sql(requete))
    if (l.size() > 2 && std::stod(l[2]) > 0) communes[{Entier(l, 0), Entier(l, 1)}] = std::stod(l[2]);

  // A zone with an arc across the whole map gets its frame from the window
  // such an arc is given (the western half), so its raster need not hold
  // what GEOS sees; for the others, every common area of a few pixels is
  // found. Nothing is found where GEOS sees no common area.
  const std::set<int> traversantes = ZonesTraversantes(*doc);
  for (const auto& [paire, pixels] : communes) {
    const bool traverse = traversantes.count(zones[static_cast<std::size_t>(paire.first)]) ||
                          traversantes.count(zones[static_cast<std::size_t>(paire.second)]);
    if (!traverse && pixels >= PixelsSurs) {
      EXPECT_TRUE(trouvees.count(paire)) << "zones " << zones[static_cast<std::size_t>(paire.first)] << " and "
                                         << zones[static_cast<std::size_t>(paire.second)] << ", " << pixels << " pixels";
    }
  }
  for (const Paire& p : trouvees)
    EXPECT_TRUE(communes.count(p)) << "zones " << zones[static_cast<std::size_t>(p.first)] << " and "
                                   << zones[static_cast<std::size_t>(p.second)] << " share no area";
  EXPECT_FALSE(trouvees.empty());

  // Lesotho lies in a hole of South Africa: no common pixel.
  int afrique = -1, lesotho = -1;
  for (const Ligne& l : Sql("SELECT ROWID, name FROM source WHERE name IN ('South Africa', 'Lesotho')")) {
    (l[1] == "Lesotho" ? lesotho : afrique) = Entier(l, 0);
  }
  ASSERT_GE(afrique, 0);
  ASSERT_GE(lesotho, 0);
  const Paire sudLesotho{std::min(afrique, lesotho), std::max(afrique, lesotho)};
  EXPECT_FALSE(trouvees.count(sudLesotho));
  EXPECT_FALSE(communes.count(sudLesotho));
}

// The centroids written from GEOS's point on surface lie in their zones for
// the program; the recalculated ones lie in their countries for GEOS.
TEST_P(PaysGeosInterop, CentroidesDansLeurPays) {
  EXPECT_EQ(doc->TesterCentroides(), 0);
  const std::vector<double> avant(doc->Coordonnees, doc->Coordonnees + 2 * pays);
  const int deplaces = doc->RecalculerCentroides(0);
  int changes = 0;
  for (int i = 0; i < pays; ++i)
    if (doc->Coordonnees[2 * i] != avant[2 * static_cast<std::size_t>(i)] ||
        doc->Coordonnees[2 * i + 1] != avant[2 * static_cast<std::size_t>(i) + 1])
      ++changes;
  // A zone too thin for its raster to hold a cell with its four neighbours
  // filled keeps its centroid (small islands).
  EXPECT_LE(changes, deplaces);
  EXPECT_GT(deplaces, pays * 9 / 10);
  EXPECT_EQ(doc->TesterCentroides(), 0);
  Exporter("centroides", 2);
  for (const Ligne& l : Sql("WITH s AS MATERIALIZED (SELECT ROWID AS id, name, geometry AS g FROM source), "
                            "c AS MATERIALIZED (SELECT ROWID AS id, geometry AS g FROM centroides) "
                            "SELECT s.id, s.name, ST_AsText(c.g) FROM s JOIN c ON c.id = s.id "
                            "WHERE ST_Intersects(c.g, s.g) = 0"))
    ADD_FAILURE() << "centroid of " << l[1] << " outside it: " << l[2];
  EXPECT_EQ(Sql("SELECT count(*) FROM centroides")[0][0], std::to_string(pays));
}

// Cleaning, dividing at intersections and at nodes and joining leave every
// country with the area it had, as GEOS measures the program's export.
TEST_P(PaysGeosInterop, AiresGardeesApresNettoyageDivisionsJointures) {
  constexpr double Tolerance = 10.0;  // metres
  // The plane area of a country that GEOS finds invalid sums the lobes of a
  // ring crossing or touching itself with opposite signs; where the export's
  // ring building passes such a node of the country's own boundary another
  // way (the cleaning and the divisions cut its rings there), the sum
  // changes while the boundary does not: those areas are not compared.
  auto comparer = [&] {
    Exporter("zones", 0);
    const std::vector<Ligne> aires =
        Sql("WITH s AS MATERIALIZED (SELECT ROWID AS id, name, geometry AS g FROM source), "
            "z AS MATERIALIZED (SELECT ROWID AS id, geometry AS g FROM zones) "
            "SELECT s.id, s.name, ST_Area(s.g), ST_Area(z.g) FROM s LEFT JOIN z ON z.id = s.id");
    ASSERT_EQ(static_cast<int>(aires.size()), pays);
    for (const Ligne& l : aires) {
      ASSERT_EQ(l.size(), 4u);
      if (l[3].empty()) {
        ADD_FAILURE() << l[1] << " has no polygon";
        continue;
      }
      if (etats[static_cast<std::size_t>(Entier(l, 0))] == Valide) ExpectProches(std::stod(l[3]), std::stod(l[2]), "area of " + l[1]);
    }
  };
  NettoyageTotal();
  {
    SCOPED_TRACE("after total cleaning");
    comparer();
  }
  EXPECT_GT(doc->DiviserArcsAuxIntersections(), 0);
  EXPECT_GE(doc->DiviserArcsAuxNoeuds(Tolerance), 0);
  EXPECT_GE(doc->JoindreArcsSepares(Tolerance, 5), 0);
  EXPECT_EQ(doc->TesterFermetureZones(), 1);
  SCOPED_TRACE("after the divisions and joins");
  comparer();
}

std::string Nom(const ::testing::TestParamInfo<const char*>& info) {
  return std::string("r") + info.param;
}

INSTANTIATE_TEST_SUITE_P(Echelles, PaysGeosInterop, ::testing::Values("110m", "50m"), Nom);

}  // namespace
