// Statistics, extremes and histograms of one attribute over the study
// window: objects of a point relation, pixels of mosaics (colour, float,
// tiles outside the window, another projection, damaged tile lines), and
// the wait cursor given back on every path.
#include "database/Calculatrice.h"
#include "database/Dictionnaire.h"
#include "database/HistogrammeAttribut.h"
#include "database/StatistiquesAttribut.h"
#include "platform/Curseur.h"
#include "tests/database/FondsEssai.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Base64(const std::string& octets) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s;
  std::size_t i = 0;
  for (; i + 2 < octets.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(octets[i]) << 16) | (static_cast<unsigned char>(octets[i + 1]) << 8) |
                       static_cast<unsigned char>(octets[i + 2]);
    s += t[v >> 18], s += t[(v >> 12) & 63], s += t[(v >> 6) & 63], s += t[v & 63];
  }
  if (i < octets.size()) {
    unsigned v = static_cast<unsigned char>(octets[i]) << 16;
    if (i + 1 < octets.size()) v |= static_cast<unsigned char>(octets[i + 1]) << 8;
    s += t[v >> 18], s += t[(v >> 12) & 63];
    s += i + 1 < octets.size() ? t[(v >> 6) & 63] : '=';
    s += '=';
  }
  return s;
}

std::string Flottants(const std::vector<float>& v) {
  std::string o(v.size() * 4, '\0');
  std::memcpy(&o[0], v.data(), o.size());
  return Base64(o);
}

const char kProjection[] = "[5.0, 6378137.0, 0.0066943799901413165, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";

// Four points near the window's centre with five attributes; two 4 x 4
// mosaics of 100 km pixels at the projection's origin (one in another
// projection), and one whose directory does not exist.
std::string Relations() {
  const float inf = INFINITY;
  std::vector<float> flottants{1, 2, 3, 4, -1e30f, NAN, inf, -1e30f, -1e30f, -1e30f, -1e30f, -1e30f, -1e30f, -1e30f,
                               -1e30f, -1e30f};
  std::string rgb;
  for (int i = 0; i < 16; ++i) rgb += std::string(rgb.empty() ? "" : ", ") + (i == 0 ? "0, 9, 9" : "100, 200, 50");
  auto mosaique = [&](const char* nom, const std::string& projection, const char* repertoire) {
    return std::string("{\"nom\": \"") + nom + "\", \"type\": 5, \"repertoire\": \"" + repertoire +
           "\", \"attributs\": [{\"nom\": \"Rgb\", \"type\": 8}, {\"nom\": \"Flt\", \"type\": 9}], \"mosaique\": "
           "{\"resolution\": 100000, \"colonnes\": 4, \"lignes\": 4, \"projection\": " +
           projection + ", \"tuiles\": [{\"x\": 0, \"y\": 0, \"donnees\": {\"Rgb\": [" + rgb + "], \"Flt\": \"" +
           Flottants(flottants) + "\"}}]}}";
  };
  std::string autre = kProjection;
  autre.replace(autre.find("6378137.0"), 9, "6378388.0");
  return "{\"nom\": \"Mesures\", \"type\": 3, \"fichiers\": [\"m_ind\", \"m_enr\", \"\"], \"attributs\": ["
         "{\"nom\": \"Q\", \"type\": 2}, {\"nom\": \"U\", \"type\": 2}, {\"nom\": \"M\", \"type\": 2},"
         "{\"nom\": \"I\", \"type\": 2}, {\"nom\": \"N\", \"type\": 1, \"valeurs\": [\"a\", \"b\", \"c\"]},"
         "{\"nom\": \"D\", \"type\": 2}, {\"nom\": \"W\", \"type\": 2}], \"objets\": ["
         "{\"point\": [10790, 300], \"valeurs\": [1, 7, -1e30, 1, 0, 10, 0.5]},"
         "{\"point\": [10795, 300], \"valeurs\": [2, -1e30, -1e30, Infinity, 2, 11, 2]},"
         "{\"point\": [10800, 300], \"valeurs\": [3, -1e30, -1e30, 3, 3, 11, 2]},"
         "{\"point\": [10805, 300], \"valeurs\": [4, -1e30, -1e30, -Infinity, 2, 12, 4]}]}, "
         "{\"nom\": \"Bornes\", \"type\": 3, \"fichiers\": [\"b_ind\", \"b_enr\", \"\"], \"attributs\": ["
         "{\"nom\": \"V\", \"type\": 2}], \"objets\": [{\"point\": [10790, 300], \"valeurs\": [25]},"
         "{\"point\": [10795, 300], \"valeurs\": [50]}, {\"point\": [10800, 300], \"valeurs\": [100]},"
         "{\"point\": [10805, 300], \"valeurs\": [382944.75]}]}, " +
         mosaique("Pixels", kProjection, "base/essai") + ", " + mosaique("Ailleurs", autre, "base/essai") + ", " +
         mosaique("Perdue", kProjection, "nulle/part") + "";
}

class Statistiques : public test::EcranFonds {
 protected:
  static void SetUpTestSuite() {
    OuvrirSuite(Relations(), "statistiques");
    // The lost mosaic's files are written, then its directory removed.
    test::Executer("rm -rf '" + base_->racine + "/nulle'");
  }
  void SetUp() override {
    EcranFonds::SetUp();
    Environnement.AvertirMosaique = 1;
    niveau_ = plateforme::NiveauAttente();
  }
  void TearDown() override {
    // Every scan gave the cursor back.
    EXPECT_EQ(plateforme::NiveauAttente(), niveau_);
    EcranFonds::TearDown();
  }
  int R(const char* nom) { return BaseOuverte.ChercherRelation(nom); }
  int A(int r, const char* nom) { return BaseOuverte.ChercherAttribut(r, nom); }

  struct Stats {
    int resultat = -9, total = -9, definis = -9, indefinis = -9;
    double minimum = -9, maximum = -9, somme = -9, moyenne = -9, variance = -9, ecart = -9;
  };
  Stats Calculer(int r, int a, int condition = 0, const char* texte = nullptr) {
    Stats s;
    s.resultat = CalculerStatistiquesAttribut(&BaseOuverte, r, a, s.total, s.definis, s.indefinis, s.minimum,
                                              s.maximum, s.somme, s.moyenne, s.variance, s.ecart, condition, texte);
    // The extremes alone agree with the statistics.
    int t = -9, d = -9, i = -9;
    double mini = -9, maxi = -9;
    const int resultat = CalculerMinMaxAttribut(&BaseOuverte, r, a, t, d, i, mini, maxi, condition, texte);
    if (resultat == 1 || s.resultat == 1) {
      EXPECT_EQ(resultat, s.resultat);
      EXPECT_EQ(t, s.total);
      EXPECT_EQ(d, s.definis);
      EXPECT_EQ(i, s.indefinis);
      EXPECT_EQ(mini, s.minimum);
      EXPECT_EQ(maxi, s.maximum);
    }
    return s;
  }
  int niveau_ = 0;
};

TEST_F(Statistiques, ObjetsDUneRelation) {
  const int r = R("Mesures");
  struct Cas {
    const char* attribut;
    int resultat, total, definis, indefinis;
    double minimum, maximum, somme, moyenne, variance;
  } cas[] = {
      {"Q", 1, 4, 4, 0, 1, 4, 10, 2.5, 5.0 / 3.0},
      {"U", 1, 4, 1, 3, 7, 7, 7, 7, 0},
      // Missing on every object: nothing defined, every double 0.
      {"M", 0, 4, 0, 4, 0, 0, 0, 0, 0},
      // Infinities are undefined values.
      {"I", 1, 4, 2, 2, 1, 3, 4, 2, 2},
      // Nominal: 0 is no value; the modality numbers give the extremes,
      // no sums.
      {"N", 1, 4, 3, 1, 2, 3, 0, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.attribut);
    const Stats s = Calculer(r, A(r, c.attribut));
    EXPECT_EQ(s.resultat, c.resultat);
    EXPECT_EQ(s.total, c.total);
    EXPECT_EQ(s.definis, c.definis);
    EXPECT_EQ(s.indefinis, c.indefinis);
    EXPECT_EQ(s.minimum, c.minimum);
    EXPECT_EQ(s.maximum, c.maximum);
    EXPECT_DOUBLE_EQ(s.somme, c.somme);
    EXPECT_DOUBLE_EQ(s.moyenne, c.moyenne);
    EXPECT_NEAR(s.variance, c.variance, 1e-12);
    EXPECT_NEAR(s.ecart, std::sqrt(c.variance), 1e-12);
    EXPECT_EQ(BaseOuverte.Relations[r]->NombreObjets, c.definis + c.indefinis);
  }
  EXPECT_NEAR(Calculer(r, A(r, "Q")).ecart, 1.2910, 1e-4);

  // A condition no object satisfies: the objects without a value still
  // count as undefined, and the relation's count is left alone.
  Calculatrice calcul(&BaseOuverte, r);
  char condition[64] = "V1 > 10";
  ASSERT_EQ(calcul.TesterSyntaxe(condition, sizeof condition), 0);
  BaseOuverte.Relations[r]->NombreObjets = 77;
  const Stats s = Calculer(r, A(r, "U"), 1, condition);
  EXPECT_EQ(s.resultat, 0);
  EXPECT_EQ(s.total, 4);
  EXPECT_EQ(s.definis, 0);
  EXPECT_EQ(s.indefinis, 3);
  EXPECT_EQ(BaseOuverte.Relations[r]->NombreObjets, 77);
  // One that the first two objects satisfy.
  char deux[64] = "V1 < 3";
  ASSERT_EQ(calcul.TesterSyntaxe(deux, sizeof deux), 0);
  const Stats q = Calculer(r, A(r, "Q"), 1, deux);
  EXPECT_EQ(q.definis, 2);
  EXPECT_EQ(q.maximum, 2.0);
  // Bad indexes: an empty scan.
  for (const auto& ra : {std::make_pair(0, 1), std::make_pair(r, 0), std::make_pair(r, 99), std::make_pair(999, 1)}) {
    const Stats v = Calculer(ra.first, ra.second);
    EXPECT_EQ(v.resultat, 0);
    EXPECT_EQ(v.total, 0);
    EXPECT_EQ(v.moyenne, 0.0);
  }
}

TEST_F(Statistiques, Histogrammes) {
  const int r = R("Mesures");
  struct Cas {
    const char* attribut;
    const char* poids;
    double minimum, maximum;
    int classes, transformation;
    int resultat;
    std::vector<double> attendu;
  } cas[] = {
      // Equal bounds: the upper becomes 11; 10 in the first class, 11 in the last.
      {"D", nullptr, 10, 10, 3, 0, 1, {1, 0, 2}},
      // A lower bound of 0 makes the logarithm linear.
      {"Q", nullptr, 0, 4, 5, 1, 1, {0, 1, 1, 1, 1}},
      // Square root: class int((sqrt(v) - 1) x 10), not the linear 0, 3, 6, 10.
      {"Q", nullptr, 1, 4, 11, 2, 1, {1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1}},
      // One value counted: the histogram holds it, the result is 0.
      {"U", nullptr, 0, 10, 2, 0, 0, {1, 0}},
      // Weights; infinities are never counted.
      {"Q", "W", 1, 4, 4, 0, 1, {0.5, 2, 2, 4}},
      {"I", nullptr, -1e38, 1e38, 2, 0, 1, {2, 0}},
      // A class count below 1 is one class.
      {"Q", nullptr, 1, 4, 0, 0, 1, {4}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.attribut << " " << c.minimum << ".." << c.maximum);
    std::vector<double> h(static_cast<std::size_t>(std::max(c.classes, 1)), -1.0);
    EXPECT_EQ(CalculerHistogrammeAttribut(&BaseOuverte, r, A(r, c.attribut), c.poids ? A(r, c.poids) : 0, c.minimum,
                                          c.maximum, 0, 0, c.classes, h.data(), c.transformation, 0, nullptr),
              c.resultat);
    EXPECT_EQ(h, c.attendu);
  }
}

// A value equal to the upper bound lands in the last class whether the
// product of its distance and the class factor comes out at the class count
// or a hair below it (25 x (255 / 25) is 254.99999999999997), on every scale
// and for the pixels of a mosaic.
TEST_F(Statistiques, BorneSuperieureDansLaDerniereClasse) {
  struct Cas {
    const char* relation;
    const char* attribut;
    double minimum, maximum;
    int classes, transformation;
    double dansLaDerniere, comptes;
  } cas[] = {
      {"Bornes", "V", 0, 25, 256, 0, 1, 1},
      {"Bornes", "V", 0, 50, 256, 0, 1, 2},
      {"Bornes", "V", 0, 100, 256, 0, 1, 3},
      {"Bornes", "V", 0, 382944.75, 256, 0, 1, 4},
      {"Bornes", "V", 0, 100, 255, 0, 1, 3},
      {"Bornes", "V", 1, 100, 256, 1, 1, 3},
      {"Bornes", "V", 1, 100, 256, 2, 1, 3},
      {"Mesures", "Q", 0.3, 3, 7, 0, 1, 3},
      {"Pixels", "Rgb", 0, 153.5, 7, 0, 15, 15},
      {"Pixels", "Rgb", 0, 153.5, 100, 0, 15, 15},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.relation << " " << c.minimum << ".." << c.maximum << ", " << c.classes
                                    << " classes, transform " << c.transformation);
    const int r = R(c.relation);
    std::vector<double> h(static_cast<std::size_t>(c.classes), -1.0);
    CalculerHistogrammeAttribut(&BaseOuverte, r, A(r, c.attribut), 0, c.minimum, c.maximum, 0, 0, c.classes, h.data(),
                                c.transformation, 0, nullptr);
    EXPECT_EQ(h.back(), c.dansLaDerniere);
    double somme = 0.0;
    for (double n : h) somme += n;
    EXPECT_EQ(somme, c.comptes);
  }
}

TEST_F(Statistiques, Mosaiques) {
  const int r = R("Pixels");
  // A colour pixel is 0.30 red + 0.59 green + 0.11 blue; a zero byte is
  // undefined. Floats: NaN, infinities and the missing value are undefined.
  Stats s = Calculer(r, A(r, "Rgb"));
  EXPECT_EQ(s.resultat, 1);
  EXPECT_EQ(s.total, 16);
  EXPECT_EQ(s.definis, 15);
  EXPECT_EQ(s.indefinis, 1);
  EXPECT_DOUBLE_EQ(s.minimum, 153.5);
  EXPECT_DOUBLE_EQ(s.maximum, 153.5);
  EXPECT_NEAR(s.variance, 0.0, 1e-9);
  EXPECT_EQ(BaseOuverte.Relations[r]->NombreObjets, 16);
  s = Calculer(r, A(r, "Flt"));
  EXPECT_EQ(s.definis, 4);
  EXPECT_EQ(s.indefinis, 12);
  EXPECT_NEAR(s.variance, 5.0 / 3.0, 1e-12);
  double h[4];
  EXPECT_EQ(CalculerHistogrammeAttribut(&BaseOuverte, r, A(r, "Flt"), 0, 1, 4, 0, 0, 4, h, 0, 0, nullptr), 1);
  EXPECT_EQ(std::vector<double>(h, h + 4), (std::vector<double>{1, 1, 1, 1}));

  // Another projection while the warning is on: 0 at once.
  const int ailleurs = R("Ailleurs");
  int t, d, i;
  double mini, maxi, somme, moyenne, variance, ecart;
  EXPECT_EQ(CalculerStatistiquesAttribut(&BaseOuverte, ailleurs, 1, t, d, i, mini, maxi, somme, moyenne, variance,
                                         ecart, 0, nullptr),
            0);
  EXPECT_EQ(CalculerMinMaxAttribut(&BaseOuverte, ailleurs, 1, t, d, i, mini, maxi, 0, nullptr), 0);
  EXPECT_EQ(CalculerHistogrammeAttribut(&BaseOuverte, ailleurs, 1, 0, 0, 255, 0, 0, 4, h, 0, 0, nullptr), 0);
  Environnement.AvertirMosaique = 0;
  EXPECT_EQ(Calculer(ailleurs, 1).definis, 15);
  Environnement.AvertirMosaique = 1;

  // A mosaic whose directory is gone: the question is cancelled, an empty
  // scan.
  const int perdue = R("Perdue");
  test::Dialogues().AnnulerRepertoire();
  test::Dialogues().AnnulerRepertoire();
  s = Calculer(perdue, 1);
  EXPECT_EQ(s.resultat, 0);
  EXPECT_EQ(s.total, 0);
  test::Dialogues().AnnulerRepertoire();
  EXPECT_EQ(CalculerHistogrammeAttribut(&BaseOuverte, perdue, 1, 0, 0, 255, 0, 0, 4, h, 0, 0, nullptr), 0);

  // Every tile outside the window: nothing counted, the count is 0.
  Fenetre(10800 + 3000, 0, 10800 + 4000, 600);
  s = Calculer(r, A(r, "Rgb"));
  EXPECT_EQ(s.resultat, 0);
  EXPECT_EQ(s.total, 0);
  EXPECT_EQ(s.definis + s.indefinis, 0);
  EXPECT_EQ(BaseOuverte.Relations[r]->NombreObjets, 0);
  EXPECT_EQ(CalculerHistogrammeAttribut(&BaseOuverte, r, A(r, "Rgb"), 0, 0, 255, 0, 0, 4, h, 0, 0, nullptr), 0);
  EXPECT_EQ(std::vector<double>(h, h + 4), std::vector<double>(4, 0.0));
}

// Damaged tile lines are skipped; a tile of its own size wider than the
// descriptor's is read whole by the statistics (the row buffer grows to it)
// and at the descriptor's width by the histogram.
TEST_F(Statistiques, LignesDeTuilesHostiles) {
  const int r = R("Pixels");
  const std::string dossier = base_->racine + "/base/essai/Pixels/";
  const std::string index = test::LireOctets(dossier + "Rgb_f");
  auto ligne = [](int present, double x, double y, long long colonnes, long long lignes, long long decalage) {
    char t[200];
    std::snprintf(t, sizeof t, "%2d%20.6f%20.6f%10lld%10lld%20.6f%20.6f%20lld\n", present, x, y, colonnes, lignes,
                  0.0, 0.0, decalage);
    return std::string(t);
  };
  std::string hostile = index;
  hostile += ligne(1, 0, 0, 2000000000, 1, 0);            // a row longer than the file
  hostile += ligne(1, 0, 0, -5, 4, 0);                    // no pixels
  hostile += ligne(1, 0, 0, 4, 0, 0);
  hostile += ligne(1, 0, 0, 4, 4, 1000000000000000000LL); // beyond the file
  hostile += ligne(1, 0, 0, 4, 4, -48);
  hostile += ligne(1, 0, 0, 4, 4, 40);                    // runs past the end
  hostile += ligne(1, 0, 0, 8, 2, 0);                     // wider than the descriptor
  hostile += "garbage that ends the index\n";
  hostile += ligne(1, 0, 0, 4, 4, 0);
  test::EcrireOctets(dossier + "Rgb_f", hostile);
  const Stats s = Calculer(r, A(r, "Rgb"));
  EXPECT_EQ(s.total, 32);
  EXPECT_EQ(s.definis, 30);
  EXPECT_EQ(s.indefinis, 2);
  double h[2];
  EXPECT_EQ(CalculerHistogrammeAttribut(&BaseOuverte, r, A(r, "Rgb"), 0, 150, 160, 0, 0, 2, h, 0, 0, nullptr), 1);
  EXPECT_EQ(h[0], 30.0);
  test::EcrireOctets(dossier + "Rgb_f", index);
}

}  // namespace

namespace {

// The sorted read never writes past the array it is given and lets no
// infinity through; the sampler replays under a seed.
TEST_F(Statistiques, LecturesTrieesEtEchantillons) {
  const int r = R("Mesures");
  float v[4] = {-5, -5, -5, -5};
  EXPECT_EQ(BaseOuverte.LireValeursTriees(r, A(r, "Q"), v, 2), 2);
  EXPECT_EQ(v[2], -5.0f);
  EXPECT_EQ(BaseOuverte.LireValeursTriees(r, A(r, "I"), v, 4), 2);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[1], 3.0f);
  EXPECT_EQ(BaseOuverte.LireValeursTriees(r, A(r, "Q"), v, 0), 0);
  std::vector<std::vector<float>> tirages;
  for (int essai = 0; essai < 2; ++essai) {
    SessionBase::SemerEchantillon(11);
    std::vector<float> e(4, -5.0f);
    std::vector<float> tous;
    for (int k = 0; k < 20; ++k) {
      const int n = BaseOuverte.TirerEchantillonValeurs(r, A(r, "Q"), 4, 2, e.data());
      ASSERT_LE(n, 2);
      EXPECT_EQ(e[2], -5.0f);
      tous.insert(tous.end(), e.begin(), e.begin() + n);
    }
    tirages.push_back(tous);
  }
  EXPECT_EQ(tirages[0], tirages[1]);
  EXPECT_EQ(BaseOuverte.TirerEchantillonValeurs(r, A(r, "I"), 4, 4, v), 2);

  // The listed values of an attribute, in reading order, with their extremes.
  std::vector<float> liste;
  double mini = 0, maxi = 0;
  EXPECT_EQ(ListerValeursAttribut(&BaseOuverte, r, A(r, "I"), liste, mini, maxi), 2);
  EXPECT_EQ(liste, (std::vector<float>{1, 3}));
  EXPECT_EQ(mini, 1.0);
  EXPECT_EQ(maxi, 3.0);
  EXPECT_EQ(ListerValeursAttribut(&BaseOuverte, r, A(r, "M"), liste, mini, maxi), 0);
  EXPECT_EQ(mini, 1e30);
  EXPECT_EQ(ListerValeursAttribut(&BaseOuverte, R("Pixels"), 1, liste, mini, maxi), 0);
}

}  // namespace
