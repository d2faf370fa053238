// The colour ramps (reference tables, nominal legends, the numeric table)
// and the classification of the numeric table.
#include "tests/common/Test.h"
#include "thematic/Classification.h"
#include "thematic/Rampes.h"

#include <algorithm>
#include <vector>

namespace {

struct Rgb {
  int r, g, b;
};
Rgb Canaux(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

TEST(Rampes, TablesDeReference) {
  struct {
    int genre, entree;
    Rgb attendu;
  } cas[] = {
      {rampes::kPseudoCouleurs, 8, {56, 0, 48}},      {rampes::kPseudoCouleurs, 250, {249, 0, 0}},
      {rampes::kPseudoCouleurs, 255, {255, 0, 0}},    {rampes::kTopographie, 13, {0, 136, 0}},
      {rampes::kTopographie, 245, {236, 235, 231}},   {rampes::kTopographie, 234, {228, 226, 220}},
      {rampes::kJauneBrun, 127, {249, 157, 28}},      {rampes::kRouge, 127, {255, 6, 6}},
      {rampes::kRouge, 255, {52, 0, 0}},              {rampes::kVert, 128, {0, 255, 0}},
      {rampes::kBleu, 200, {40, 147, 255}},           {rampes::kJaune, 255, {255, 255, 36}},
      {rampes::kPourpre, 10, {255, 232, 255}},        {rampes::kTopographie2, 80, {172, 208, 165}},
      {rampes::kTopographie2, 79, {230, 245, 254}},   {rampes::kTopographie2, 253, {236, 236, 230}},
  };
  for (const auto& c : cas) {
    COLORREF t[rampes::kTaille] = {};
    ASSERT_TRUE(TableReference(c.genre, t));
    const Rgb x = Canaux(t[c.entree]);
    EXPECT_EQ(x.r, c.attendu.r) << c.genre << " " << c.entree;
    EXPECT_EQ(x.g, c.attendu.g) << c.genre << " " << c.entree;
    EXPECT_EQ(x.b, c.attendu.b) << c.genre << " " << c.entree;
  }
  COLORREF t[rampes::kTaille];
  EXPECT_FALSE(TableReference(rampes::kGris, t));
}

TEST(Rampes, LegendeNominale) {
  COLORREF table[rampes::kTaille];
  struct Cas {
    int genre, n;
    std::vector<Rgb> attendus;
  };
  ASSERT_TRUE(TableReference(rampes::kTopographie, table));
  const Rgb t51 = Canaux(table[51]), t204 = Canaux(table[204]);
  const Cas cas[] = {
      {rampes::kBleuRouge, 5, {{80, 80, 250}, {108, 80, 222}, {136, 80, 194}, {164, 80, 166}, {192, 80, 138}}},
      {rampes::kTopographie, 5, {{0, 96, 0}, t51, Canaux(table[102]), Canaux(table[153]), t204}},
      {rampes::kJauneBrun, 2, {{255, 236, 132}, {249, 157, 28}}},
      {rampes::kPseudoCouleurs, 1, {{0, 0, 0}}},
      {rampes::kGris, 1, {{240, 240, 240}}},
      {rampes::kJauneRouge, 2, {{250, 255, 0}, {250, 130, 0}}},
      {rampes::kVertRouge, 2, {{0, 250, 0}, {125, 125, 0}}},
  };
  for (const Cas& c : cas) {
    std::vector<COLORREF> couleurs(static_cast<std::size_t>(c.n) + 1, RGB(1, 2, 3));
    AppliquerRampeLegende(c.genre, c.n, couleurs.data());
    for (int j = 0; j < c.n; ++j) {
      const Rgb x = Canaux(couleurs[static_cast<std::size_t>(j)]);
      const Rgb& a = c.attendus[static_cast<std::size_t>(j)];
      EXPECT_TRUE(x.r == a.r && x.g == a.g && x.b == a.b)
          << "kind " << c.genre << " entry " << j << ": " << x.r << "," << x.g << "," << x.b;
    }
    EXPECT_EQ(couleurs[static_cast<std::size_t>(c.n)], RGB(1, 2, 3));  // nothing past the legend
  }
}

// The numeric table: the counts each ramp sets, Invert twice.
TEST(Rampes, TableNumerique) {
  COLORREF t[rampes::kTaille];
  int n = 0;
  CalculerRampeTable(rampes::kTopographie2, t, n);
  EXPECT_EQ(n, 256);
  const COLORREF derniere = t[255];
  CalculerRampeTable(rampes::kRouge, t, n);
  EXPECT_EQ(n, 256);  // single hues keep the count
  CalculerRampeTable(rampes::kTopographie2, t, n);
  CalculerRampeTable(rampes::kBleuRouge, t, n);
  EXPECT_EQ(n, 255);
  EXPECT_EQ(t[255], derniere);  // Blue-Red leaves entry 255 alone
  EXPECT_EQ(t[0], RGB(80, 80, 250));
  CalculerRampeTable(99, t, n);  // an unknown kind is Blue-Red
  EXPECT_EQ(t[0], RGB(80, 80, 250));
  CalculerRampeTable(rampes::kJauneRouge, t, n);
  EXPECT_EQ(t[255], RGB(250, 0, 0));
  COLORREF avant[rampes::kTaille];
  std::copy(std::begin(t), std::end(t), avant);
  InverserTable(t);
  EXPECT_EQ(t[0], avant[255]);
  EXPECT_EQ(t[127], avant[128]);
  InverserTable(t);
  EXPECT_TRUE(std::equal(std::begin(t), std::end(t), std::begin(avant)));
}

// A table whose entry i is RGB(i, 0, 0) (entry 255 too), so each run shows
// the entry it took its colour from.
struct Table {
  COLORREF c[rampes::kTaille];
  int n;
  explicit Table(int nombre) : n(nombre) {
    for (int i = 0; i < rampes::kTaille; ++i) c[i] = RGB(i, 0, 0);
  }
  TableClassee Classee(int genre = rampes::kBleuRouge) { return TableClassee{c, n, genre}; }
  // Runs as (first entry, last entry, source entry).
  std::vector<std::vector<int>> Runs() const {
    std::vector<std::vector<int>> r;
    for (int i = 0; i < rampes::kTaille; ++i) {
      if (r.empty() || c[i] != c[i - 1])
        r.push_back({i, i, GetRValue(c[i])});
      else
        r.back()[1] = i;
    }
    return r;
  }
};

TEST(Classification, IntervallesQuantilesMoyennes) {
  using Runs = std::vector<std::vector<int>>;
  {
    // Equal intervals 5 on 255 entries: runs of 51 coloured by their middles.
    Table t(255);
    ASSERT_TRUE(ClasserIntervallesEgaux(t.Classee(), 5, 10.0, 20.0));
    EXPECT_EQ(t.Runs(), (Runs{{0, 50, 25}, {51, 101, 76}, {102, 152, 127}, {153, 203, 178}, {204, 255, 229}}));
  }
  {
    // With 256 entries a limit at the highest value is position 256: the
    // last class's middle stays in the table.
    Table t(256);
    const double limites[] = {0.0, 10.0, 10.0};
    int positions[2] = {0, PositionTable(limites[1], limites[0], limites[2], t.n)};
    EXPECT_EQ(positions[1], 256);
    AplatirClasses(t.Classee(), positions, 2);
    EXPECT_EQ(t.Runs(), (Runs{{0, 255, 128}}));
  }
  {
    // Quantiles 4 on 10 values: values 2, 4 and 6 are the limits.
    Table t(255);
    const std::vector<float> v{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    ASSERT_TRUE(ClasserQuantiles(t.Classee(), 4, v.data(), 10));
    // Positions trunc(l / 90 * 255): 28, 85, 141.
    EXPECT_EQ(t.Runs(), (Runs{{0, 27, 14}, {28, 84, 56}, {85, 140, 113}, {141, 255, 198}}));
    Table u(255);
    EXPECT_FALSE(ClasserQuantiles(u.Classee(), 4, v.data(), 3));
    EXPECT_EQ(u.Runs().size(), 256u);
  }
  {
    // Nested means: all equal changes nothing; 1 and 3 give 1, 2, 3.
    Table t(255);
    const std::vector<float> egaux(20, 4.0f);
    EXPECT_FALSE(ClasserMoyennesEmboitees4(t.Classee(), egaux.data(), 20));
    EXPECT_FALSE(ClasserMoyennesEmboitees8(t.Classee(), egaux.data(), 20));
    EXPECT_EQ(t.Runs().size(), 256u);
    const std::vector<float> deux{1, 1, 1, 3, 3, 3};
    double l[10];
    ASSERT_EQ(LimitesMoyennesEmboitees4(deux.data(), 6, l), 2);
    EXPECT_EQ(std::vector<double>(l, l + 3), (std::vector<double>{1, 2, 3}));
    ASSERT_TRUE(ClasserMoyennesEmboitees4(t.Classee(), deux.data(), 6));
    EXPECT_EQ(t.Runs(), (Runs{{0, 126, 63}, {127, 255, 191}}));
    // Eight classes: the values equal to the highest belong to no group, so
    // above the mean 22.8 every mean falls back on it.
    const std::vector<float> huit{0, 1, 2, 3, 4, 5, 6, 7, 100, 100};
    ASSERT_EQ(LimitesMoyennesEmboitees8(huit.data(), 10, l), 5);
    EXPECT_EQ(std::vector<double>(l, l + 6), (std::vector<double>{0, 1.5, 3.5, 5.5, 22.8f, 100}));
  }
  {
    // Natural breaks that find one class leave the table alone.
    Table t(255);
    const std::vector<float> un{5.0f};
    EXPECT_FALSE(ClasserSeuilsNaturels(t.Classee(), 3, un.data(), 1));
    EXPECT_EQ(t.Runs().size(), 256u);
  }
}

// Equal intervals cut the table at c n / k whatever the bounds: bounds whose
// quotients are not exact in binary must not move a cut one entry early.
TEST(Classification, IntervallesEgauxCoupes) {
  struct {
    int k;
    double minimum, maximum;
    int n;
    std::vector<int> debuts;  // first entry of every run after the first
  } cas[] = {
      {5, 0.0, 0.1, 255, {51, 102, 153, 204}},
      {5, 0.0, 382944.75, 255, {51, 102, 153, 204}},
      {5, 10.0, 20.0, 255, {51, 102, 153, 204}},
      {9, 0.0, 3.3, 255, {28, 56, 85, 113, 141, 170, 198, 226}},
      {9, 1.0, 382944.75, 255, {28, 56, 85, 113, 141, 170, 198, 226}},
      {7, 0.0, 0.1, 256, {36, 73, 109, 146, 182, 219}},
      {7, 0.1, 0.0, 255, {36, 72, 109, 145, 182, 218}},  // bounds given high first
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.k << " classes, " << c.minimum << " to " << c.maximum << ", " << c.n);
    Table t(c.n);
    ASSERT_TRUE(ClasserIntervallesEgaux(t.Classee(), c.k, c.minimum, c.maximum));
    std::vector<int> debuts;
    for (const auto& run : t.Runs())
      if (run[0] > 0) debuts.push_back(run[0]);
    EXPECT_EQ(debuts, c.debuts);
  }
}

// Classifying twice: a Yellow-Red ramp is rebuilt first, so both results
// agree; a Blue-Red table is flattened again as it is.
TEST(Classification, DeuxFois) {
  COLORREF c[rampes::kTaille];
  int n = 0;
  CalculerRampeTable(rampes::kJauneRouge, c, n);
  TableClassee t{c, n, rampes::kJauneRouge};
  ASSERT_TRUE(ClasserIntervallesEgaux(t, 7, 0.0, 1.0));
  const std::vector<COLORREF> une(std::begin(c), std::end(c));
  ASSERT_TRUE(ClasserIntervallesEgaux(t, 5, 0.0, 1.0));
  ASSERT_TRUE(ClasserIntervallesEgaux(t, 7, 0.0, 1.0));
  EXPECT_EQ(std::vector<COLORREF>(std::begin(c), std::end(c)), une);

  CalculerRampeTable(rampes::kBleuRouge, c, n);
  TableClassee b{c, n, rampes::kBleuRouge};
  ASSERT_TRUE(ClasserIntervallesEgaux(b, 7, 0.0, 1.0));
  const std::vector<COLORREF> sept(std::begin(c), std::end(c));
  ASSERT_TRUE(ClasserIntervallesEgaux(b, 5, 0.0, 1.0));
  ASSERT_TRUE(ClasserIntervallesEgaux(b, 7, 0.0, 1.0));
  EXPECT_NE(std::vector<COLORREF>(std::begin(c), std::end(c)), sept);
  // Equal bounds: nothing.
  const std::vector<COLORREF> avant(std::begin(c), std::end(c));
  EXPECT_FALSE(ClasserIntervallesEgaux(b, 5, 3.0, 3.0));
  EXPECT_EQ(std::vector<COLORREF>(std::begin(c), std::end(c)), avant);
}

}  // namespace
