// Natural breaks and quantiles beside R's classInt: the optimiser's
// squared-deviation ratio is never below 1 - GVF of Fisher's exact breaks
// for the same class count; three separated clusters come out as their
// runs; quantiles are R's type-1 quantiles when the class count divides
// the value count.
#include "tests/common/Test.h"
#include "thematic/Classification.h"
#include "thematic/SeuilsNaturels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool ClassIntPresent() {
  if (!test::OutilPresent("Rscript")) return false;
  int code = 1;
  test::Executer("Rscript -e 'suppressMessages(library(classInt))' >/dev/null 2>&1", &code);
  return code == 0;
}

// Runs an R script on the values (written with enough digits to be read
// back as the same floats) and returns the numbers it prints.
std::vector<double> R(const std::vector<float>& v, const std::string& script) {
  const std::string dossier = test::Temporaire();
  std::string donnees;
  char t[40];
  for (float x : v) {
    std::snprintf(t, sizeof t, "%.9g\n", static_cast<double>(x));
    donnees += t;
  }
  test::EcrireOctets(dossier + "/x.txt", donnees);
  test::EcrireOctets(dossier + "/s.R",
                     "suppressMessages(library(classInt))\nx <- scan('" + dossier + "/x.txt', quiet = TRUE)\n" + script +
                         "\n");
  int code = 1;
  const std::string sortie = test::Executer("Rscript '" + dossier + "/s.R' 2>&1", &code);
  EXPECT_EQ(code, 0) << sortie;
  std::vector<double> nombres;
  std::istringstream mots(sortie);
  for (std::string m; mots >> m;) nombres.push_back(std::strtod(m.c_str(), nullptr));
  return nombres;
}

unsigned Graine() {
  const char* e = std::getenv("VANTREL_GRAINE");
  const unsigned g = e && *e ? static_cast<unsigned>(std::strtoul(e, nullptr, 10)) : 37u;
  std::printf("seed %u (VANTREL_GRAINE replays it)\n", g);
  return g;
}

TEST(ClassificationInterop, SeuilsNaturelsEtFisher) {
  if (!ClassIntPresent()) GTEST_SKIP() << "Rscript with classInt (r-cran-classint) missing";
  std::mt19937 alea(Graine());
  std::normal_distribution<float> normale(0.0f, 1.0f);
  std::uniform_int_distribution<int> amas(0, 4);
  for (int forme = 0; forme < 3; ++forme) {
    const int n = 500 + static_cast<int>(alea() % 2500);
    std::vector<float> v(static_cast<std::size_t>(n));
    for (float& x : v)
      x = forme == 0 ? 50.0f + 10.0f * normale(alea)
                     : forme == 1 ? std::exp(normale(alea)) : 20.0f * static_cast<float>(amas(alea)) + normale(alea);
    std::sort(v.begin(), v.end());
    for (int k = 3; k <= 5; ++k) {
      SCOPED_TRACE(testing::Message() << "shape " << forme << " n " << n << " k " << k);
      double score = 0.0, limites[seuils::kLimitesMax];
      int K = 0;
      ASSERT_EQ(CalculerSeuilsNaturels(k, seuils::kEcartsCarres, n, v.data(), score, K, limites), 1);
      const std::vector<double> gvf =
          R(v, "cat(jenks.tests(classIntervals(x, n = " + std::to_string(k) +
                   ", style = 'fisher'))[['Goodness of fit']], '\\n')");
      ASSERT_EQ(gvf.size(), 1u);
      if (score == -1.0) continue;  // equal counts: no ratio to compare
      // Fisher's optimum over every position with as many classes or more.
      EXPECT_GE(score, 1.0 - gvf[0] - 1e-9) << "ratio " << score << ", 1 - GVF " << 1.0 - gvf[0];
    }
  }
}

TEST(ClassificationInterop, TroisAmas) {
  if (!ClassIntPresent()) GTEST_SKIP() << "Rscript with classInt (r-cran-classint) missing";
  std::mt19937 alea(3);
  std::vector<float> v;
  const float bas[] = {0.0f, 10.0f, 30.0f}, haut[] = {2.0f, 12.0f, 33.0f};
  for (int a = 0; a < 3; ++a) {
    std::uniform_real_distribution<float> u(bas[a], haut[a]);
    for (int i = 0; i < 60; ++i) v.push_back(u(alea));
  }
  std::sort(v.begin(), v.end());
  const std::vector<double> effectifs =
      R(v, "ci <- classIntervals(x, n = 3, style = 'fisher'); cat(tabulate(findCols(ci), 3), '\\n')");
  EXPECT_EQ(effectifs, (std::vector<double>{60, 60, 60}));
  for (int critere : {seuils::kEcartsAbsolus, seuils::kEcartsCarres}) {
    double score = 0.0, limites[seuils::kLimitesMax];
    int K = 0;
    ASSERT_EQ(CalculerSeuilsNaturels(3, critere, 180, v.data(), score, K, limites), 1);
    ASSERT_EQ(K, 3);
    // The optimiser counts the first value past each gap in the lower class.
    std::vector<int> classes(3, 0);
    for (float x : v) classes[static_cast<std::size_t>(x <= limites[1] ? 0 : x <= limites[2] ? 1 : 2)]++;
    EXPECT_EQ(classes, (std::vector<int>{61, 60, 59})) << critere;
    // On the colour table, each value falls in its cluster's run.
    int p[3] = {0, PositionTable(limites[1], limites[0], limites[3], 255),
                PositionTable(limites[2], limites[0], limites[3], 255)};
    for (std::size_t i = 0; i < v.size(); ++i) {
      const int position = PositionTable(v[i], limites[0], limites[3], 255);
      const int run = position < p[1] ? 0 : position < p[2] ? 1 : 2;
      EXPECT_EQ(run, static_cast<int>(i / 60)) << v[i];
    }
  }
}

TEST(ClassificationInterop, Quantiles) {
  if (!ClassIntPresent()) GTEST_SKIP() << "Rscript with classInt (r-cran-classint) missing";
  std::mt19937 alea(Graine());
  std::lognormal_distribution<float> loi(0.0f, 1.0f);
  std::vector<float> v(120);
  for (float& x : v) x = loi(alea);
  std::sort(v.begin(), v.end());
  for (int k : {3, 4, 5}) {
    const std::vector<double> q =
        R(v, "cat(sprintf('%.9g', quantile(x, (1:" + std::to_string(k - 1) + ") / " + std::to_string(k) +
                 ", type = 1, names = FALSE)), '\\n')");
    ASSERT_EQ(q.size(), static_cast<std::size_t>(k - 1));
    // The table flattened by our quantiles has its runs where R's limits
    // fall.
    COLORREF c[rampes::kTaille];
    for (int i = 0; i < rampes::kTaille; ++i) c[i] = RGB(i, 0, 0);
    int n = 255;
    ASSERT_TRUE(ClasserQuantiles(TableClassee{c, n, rampes::kBleuRouge}, k, v.data(), 120));
    std::vector<int> debuts;
    for (int i = 1; i < 256; ++i)
      if (c[i] != c[i - 1]) debuts.push_back(i);
    std::vector<int> attendus;
    for (double limite : q) attendus.push_back(PositionTable(static_cast<float>(limite), v.front(), v.back(), 255));
    EXPECT_EQ(debuts, attendus) << k;
  }
}

}  // namespace
