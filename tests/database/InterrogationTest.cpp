// What a relation holds at a position: zones by their boundaries, the
// nearest point or line of the window, values by the view's attribute order.
#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "tests/database/FondsEssai.h"

#include <string>

namespace {

std::string Arc(std::initializer_list<std::pair<double, double>> sommets, int gauche, int droite) {
  std::string s = "{\"sommets\": [";
  bool premier = true;
  for (const auto& [x, y] : sommets) {
    s += (premier ? "[" : ", [") + std::to_string(x) + ", " + std::to_string(y) + "]";
    premier = false;
  }
  return s + "], \"gauche\": " + std::to_string(gauche) + ", \"droite\": " + std::to_string(droite) + "}";
}

// Zones 20 [0,10]x[0,10] and 21 [10,20]x[0,10] sharing an arc, zone 22 a
// diamond with vertices at (30, 5) and (40, 5); the attributes are stored
// Nom then Aire, and the view lists Aire then Nom.
std::string Relations() {
  const std::string zones =
      "{\"nom\": \"Zones\", \"type\": 4, \"fichiers\": [\"z_ind\", \"z_enr\", \"z_geo\"], \"attributs\": ["
      "{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Ouest\", \"Est\", \"Losange\"]}, {\"nom\": \"Aire\", \"type\": "
      "2}], \"arcs\": [" +
      Arc({{10, 0}, {10, 10}}, 20, 21) + ", " + Arc({{10, 10}, {0, 10}, {0, 0}, {10, 0}}, 20, 2) + ", " +
      Arc({{10, 0}, {20, 0}, {20, 10}, {10, 10}}, 21, 2) + ", " +
      Arc({{35, 0}, {40, 5}, {35, 10}, {30, 5}, {35, 0}}, 22, 2) +
      "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [1, 12.5]}, {\"zone\": 21, \"point\": [15, 5], "
      "\"valeurs\": [2, 3]}, {\"zone\": 22, \"point\": [35, 5], \"valeurs\": [null, null]}]}";
  const std::string points =
      "{\"nom\": \"Points\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"], \"attributs\": [{\"nom\": "
      "\"Hauteur\", \"type\": 7}], \"objets\": [{\"point\": [50, 50], \"valeurs\": [1]}, {\"point\": [60, 50], "
      "\"valeurs\": [2]}, {\"point\": [55, 60], \"valeurs\": [3]}]}";
  const std::string lignes =
      "{\"nom\": \"Lignes\", \"type\": 2, \"fichiers\": [\"l_ind\", \"l_enr\", \"l_geo\"], \"attributs\": [{\"nom\": "
      "\"Rang\", \"type\": 2}], \"arcs\": [" +
      Arc({{0, 100}, {100, 100}}, 0, 0) + ", " + Arc({{0, 200}, {100, 200}}, 0, 0) +
      "], \"objets\": [{\"arc\": 0, \"valeurs\": [1]}, {\"arc\": 1, \"valeurs\": [2]}]}";
  // A 2 x 2 mosaic of 100 km pixels at the origin of the Mercator: a height
  // (the missing -32768 at the south-west, 1234 east of it) and a colour.
  const std::string pixels =
      "{\"nom\": \"Relief\", \"type\": 5, \"repertoire\": \"base/essai\", \"attributs\": [{\"nom\": \"Alt\", "
      "\"type\": 7}, {\"nom\": \"Couleur\", \"type\": 8}], \"mosaique\": {\"resolution\": 100000, \"colonnes\": 2, "
      "\"lignes\": 2, \"projection\": [5.0, 6378137.0, 0.0066943799901413165, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
      "0, 0, 0, 0], \"tuiles\": [{\"x\": 0, \"y\": 0, \"donnees\": {\"Alt\": [0, 128, 210, 4, 5, 0, 6, 0], "
      "\"Couleur\": [100, 200, 50, 100, 200, 50, 100, 200, 50, 100, 200, 50]}}]}}";
  return zones + ", " + points + ", " + lignes + ", " + pixels;
}

const char* const kVues =
    "[{\"nom\": \"tous\", \"relations\": [{\"relation\": \"Zones\", \"attributs\": [\"Aire\", \"Nom\"]}, "
    "{\"relation\": \"Points\", \"attributs\": [\"Hauteur\"]}, {\"relation\": \"Lignes\", \"attributs\": "
    "[\"Rang\"]}, {\"relation\": \"Relief\", \"attributs\": [\"Alt\", \"Couleur\"]}]}]";

class Interrogation : public test::EcranFonds {
 protected:
  static void SetUpTestSuite() { OuvrirSuite(Relations(), "interrogation", kVues); }
  void SetUp() override {
    EcranFonds::SetUp();
    // The whole relations in the window.
    Fenetre(-10, -10, 240, 240);
  }
  // The query at (x, y) on a relation: the result and slots 1 and 2.
  int Question(const char* relation, float x, float y, float* v) {
    CurseurObjets c;
    EXPECT_EQ(c.Ouvrir(BaseOuverte.Relations[BaseOuverte.ChercherRelation(relation)]), 1);
    v[1] = v[2] = 99.0f;
    return c.InterrogerPoint(x, y, v);
  }
};

TEST_F(Interrogation, Zones) {
  struct Cas {
    const char* nom;
    float x, y;
    int trouve;
    float aire, nom_;  // view order: Aire, then Nom
  } cas[] = {
      {"dans 20", 5, 5, 1, 12.5f, 1},
      {"dans 21", 15, 5, 1, 3, 2},
      // On the shared arc both boxes hold the position: 20 is tested first
      // and holds it (its west edge is crossed once).
      {"deux zones marquees", 10, 5, 1, 12.5f, 1},
      // The vertex (30, 5) at the position's height counts once, for the
      // segment whose lower end it is.
      {"sommet a la hauteur", 36, 5, 1, -1e30f, -1e30f},
      {"sol vide", 25, 5, 0, -1e30f, 0},
      {"hors de tout", 5, 50, 0, -1e30f, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    float v[4];
    EXPECT_EQ(Question("Zones", c.x, c.y, v), c.trouve);
    EXPECT_EQ(v[1], c.aire);
    EXPECT_EQ(v[2], c.nom_);
  }
}

TEST_F(Interrogation, PointsEtLignes) {
  float v[4];
  // Nearest point; at equal distance the one read first.
  EXPECT_EQ(Question("Points", 52, 51, v), 1);
  EXPECT_EQ(v[1], 1.0f);
  EXPECT_EQ(Question("Points", 55, 50, v), 1);
  EXPECT_EQ(v[1], 1.0f);
  EXPECT_EQ(Question("Points", 56, 58, v), 1);
  EXPECT_EQ(v[1], 3.0f);
  // The nearest line answers however far it is.
  EXPECT_EQ(Question("Lignes", 50, 140, v), 1);
  EXPECT_EQ(v[1], 1.0f);
  EXPECT_EQ(Question("Lignes", 50, 235, v), 1);
  EXPECT_EQ(v[1], 2.0f);
  // No line in the window: nothing found, the slot keeps the missing value.
  Fenetre(-10, -10, 60, 60);
  EXPECT_EQ(Question("Lignes", 50, 140, v), 0);
  EXPECT_EQ(v[1], -1e30f);
  // A cursor that is not open finds nothing.
  CurseurObjets ferme;
  EXPECT_EQ(ferme.InterrogerPoint(0, 0, v), 0);
}

TEST_F(Interrogation, Pixels) {
  // Ground (50 km, 50 km) and (150 km, 50 km) as study-window positions.
  auto document = [](double X, double Y, float& u, float& v) {
    double a, b;
    BaseOuverte.ConvertirTerrainVersDocument(X, Y, a, b);
    u = static_cast<float>(a), v = static_cast<float>(b);
  };
  float u, v, valeurs[4];
  document(50000, 50000, u, v);
  // The missing height leaves its slot missing; the result is still 1.
  EXPECT_EQ(Question("Relief", u, v, valeurs), 1);
  EXPECT_EQ(valeurs[1], -1e30f);
  EXPECT_FLOAT_EQ(valeurs[2], 153.5f);  // 0.30 x 100 + 0.59 x 200 + 0.11 x 50
  document(150000, 50000, u, v);
  EXPECT_EQ(Question("Relief", u, v, valeurs), 1);
  EXPECT_EQ(valeurs[1], 1234.0f);
  // Outside every tile: found (the mosaic is there), nothing in the slots.
  document(500000, 50000, u, v);
  EXPECT_EQ(Question("Relief", u, v, valeurs), 1);
  EXPECT_EQ(valeurs[1], -1e30f);
  // The descriptor gone: the directory is asked for; cancelled, nothing.
  const std::string mosaique = base_->racine + "/base/essai/Relief";
  test::Executer("mv '" + mosaique + "' '" + mosaique + ".ailleurs'");
  test::Dialogues().AnnulerRepertoire();
  EXPECT_EQ(Question("Relief", u, v, valeurs), 0);
  test::Executer("mv '" + mosaique + ".ailleurs' '" + mosaique + "'");
}

}  // namespace
