// The per-arc work over a whole document must not allocate once per arc:
// counted through the address sanitizer's allocation hooks, so only in
// sanitized builds (those of CI).
#include "tests/document/Commun.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                        void (*)(const volatile void*));

namespace {

thread_local bool Compter = false;
thread_local int Allocations = 0;

void SurAllocation(const volatile void*, std::size_t) {
  if (Compter) ++Allocations;
}
void SurLiberation(const volatile void*) {}

// Allocations made by f.
template <class F>
int AllocationsDe(F f) {
  static const bool installe = __sanitizer_install_malloc_and_free_hooks(SurAllocation, SurLiberation) != 0;
  EXPECT_TRUE(installe);
  Allocations = 0;
  Compter = true;
  f();
  Compter = false;
  return Allocations;
}

class AllocationsArcTest : public testdoc::TestDocument {
 protected:
  void SetUp() override {
    TestDocument::SetUp();
    Liens.GeoVersProjection = [](double x, double y, double& X, double& Y) {
      X = x * 1000;
      Y = y * 1000;
    };
    Liens.TerrainVersEcran = [](double X, double Y, int& px, int& py) {
      px = static_cast<int>(X / 100);
      py = static_cast<int>(Y / 100);
    };
  }
  // A zigzag of n vertices, none removable by a small tolerance.
  static std::unique_ptr<CArc> Zigzag(int n) {
    auto arc = std::make_unique<CArc>(n);
    for (int i = 0; i < n; ++i) arc->ModifierSommet(i, CPointQuiral(i, i % 2 ? 10.0 : 0.0));
    arc->NombreSommets = n;
    arc->CalculerFenetre();
    return arc;
  }
};

TEST_F(AllocationsArcTest, SimplificationsEtDistanceSansAllocationParArc) {
  std::vector<std::unique_ptr<CArc>> arcs;
  for (int i = 0; i < 40; ++i) arcs.push_back(Zigzag(1000));
  arcs[0]->Filtrer(1);  // the first call may set up what later ones reuse
  EXPECT_EQ(AllocationsDe([&] {
              for (int i = 1; i < 10; ++i) arcs[static_cast<std::size_t>(i)]->Filtrer(1);
              for (int i = 10; i < 20; ++i) arcs[static_cast<std::size_t>(i)]->GeneraliserLang(5, 1);
              for (int i = 20; i < 30; ++i) arcs[static_cast<std::size_t>(i)]->GeneraliserDouglasPeucker(1, 0, 999);
              for (int i = 30; i < 40; ++i) arcs[static_cast<std::size_t>(i)]->CalculerDistanceEcran(50, 50);
            }),
            0);
  EXPECT_EQ(arcs[1]->NombreSommets, 1000);  // the zigzag is kept: the work was done
}

// Reading a document takes its arcs and vertices from blocks sized from the
// file, not from one allocation per arc. The opening's own work (its lock,
// the names an interrupted save may have left) costs a fixed count of
// allocations, well under one per arc of this document.
TEST_F(AllocationsArcTest, LectureSansAllocationParArc) {
  for (int choix : {0, 1}) {
    SCOPED_TRACE(choix);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(choix, 3);
    for (int i = 0; i < 1000; ++i) {
      const double x = i, y = 100 + i;
      if (choix == 1) {
        AjouterLigne({{x, y}, {x + 1, y}, {x + 1, y + 1}}, "k", i);
      } else {
        AjouterZone(20 + i, x + 0.5, y + 0.5, "k", i);
        AjouterArc({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y}}, 20 + i, 2);
      }
    }
    Sauver("a");
    auto lu = std::make_unique<CDocumentVecteur>();
    const int allocations = AllocationsDe([&] { ASSERT_EQ(lu->LireDocument(Chemin("a").c_str()), 1); });
    EXPECT_EQ(lu->NombreArcs, 1000);
    EXPECT_LT(allocations, lu->NombreArcs / 2);  // one per arc would be 1000 or more
  }
}

}  // namespace

#endif
