// Drawing a full view of 500,000 objects on a 1920 × 1080 surface through
// the platform's device context: line objects (4-point polylines, copy and
// NOT-XOR mixes), small filled zones, and raster pixels (SetPixelV); the
// same polylines through QPainter for scale.
#include "platform/DC.h"
#include "platform/WinApp.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kObjets = 500000;

// Built once on the first call and shared by every benchmark, with seed 42. Each object is a
// four-point random walk with steps of −12 to 12 from a start inside the surface, so points can
// land up to 36 pixels outside it; object i starts at index i × 4.
const std::vector<POINT>& Points() {
  static std::vector<POINT> p = [] {
    std::mt19937 g(42);
    std::uniform_int_distribution<int> x(0, 1919), y(0, 1079), d(-12, 12);
    std::vector<POINT> v;
    v.reserve(kObjets * 4);
    for (int i = 0; i < kObjets; ++i) {
      POINT a{x(g), y(g)};
      for (int k = 0; k < 4; ++k) {
        v.push_back(a);
        a.x += d(g);
        a.y += d(g);
      }
    }
    return v;
  }();
  return p;
}

// range(0) is the mix mode and range(1) the pen width; the registered pairs are copy with width 1,
// NOT-XOR with width 1, and copy with width 3.
void Polylignes(benchmark::State& etat) {
  QImage im(1920, 1080, QImage::Format_RGB32);
  plateforme::DCSurface dc(&im);
  CPen pen(PS_SOLID, static_cast<int>(etat.range(1)), RGB(200, 30, 30));
  dc.SelectObject(&pen);
  dc.SetROP2(static_cast<int>(etat.range(0)));
  const auto& p = Points();
  for (auto _ : etat) {
    for (int i = 0; i < kObjets; ++i) dc.Polyline(&p[static_cast<std::size_t>(i) * 4], 4);
    // Makes the image's pixels observed, so the drawing cannot be dropped.
    benchmark::DoNotOptimize(im.constBits());
  }
  etat.SetItemsProcessed(etat.iterations() * kObjets);
}
BENCHMARK(Polylignes)->Args({R2_COPYPEN, 1})->Args({R2_NOTXORPEN, 1})->Args({R2_COPYPEN, 3})->Unit(benchmark::kMillisecond);

// The points are converted to QPoint outside the timed loop; the painter is created in each
// iteration, so its setup is timed.
void PolylignesQPainter(benchmark::State& etat) {
  QImage im(1920, 1080, QImage::Format_RGB32);
  const auto& p = Points();
  std::vector<QPoint> q;
  for (const POINT& x : p) q.emplace_back(x.x, x.y);
  for (auto _ : etat) {
    QPainter peintre(&im);
    peintre.setPen(QColor(200, 30, 30));
    for (int i = 0; i < kObjets; ++i) peintre.drawPolyline(&q[static_cast<std::size_t>(i) * 4], 4);
  }
  etat.SetItemsProcessed(etat.iterations() * kObjets);
}
BENCHMARK(PolylignesQPainter)->Unit(benchmark::kMillisecond);

void Zones(benchmark::State& etat) {
  QImage im(1920, 1080, QImage::Format_RGB32);
  plateforme::DCSurface dc(&im);
  // A hatched brush, so each zone is filled with a pattern rather than a single colour.
  CBrush brosse(HS_DIAGCROSS, RGB(0, 90, 200));
  dc.SelectObject(&brosse);
  const auto& p = Points();
  for (auto _ : etat) {
    for (int i = 0; i < kObjets; ++i) dc.Polygon(&p[static_cast<std::size_t>(i) * 4], 4);
  }
  etat.SetItemsProcessed(etat.iterations() * kObjets);
}
BENCHMARK(Zones)->Unit(benchmark::kMillisecond);

void Pixels(benchmark::State& etat) {
  QImage im(1920, 1080, QImage::Format_RGB32);
  plateforme::DCSurface dc(&im);
  const auto& p = Points();
  for (auto _ : etat) {
    // Only each object's first point is set, with colours cycling through 256 palette indices (i %
    // 256).
    for (int i = 0; i < kObjets; ++i) dc.SetPixelV(p[static_cast<std::size_t>(i) * 4].x, p[static_cast<std::size_t>(i) * 4].y, PALETTEINDEX(i % 256));
  }
  etat.SetItemsProcessed(etat.iterations() * kObjets);
}
BENCHMARK(Pixels)->Unit(benchmark::kMillisecond);

// A full 1920 x 1080 view filled in one colour, as a paint starts: the
// background fill, a block in the brush (PATCOPY), and a filled rectangle.
void RemplissageUni(benchmark::State& etat) {
  QImage im(1920, 1080, QImage::Format_RGB32);
  plateforme::DCSurface dc(&im);
  CBrush brosse(RGB(200, 220, 240));
  dc.SelectObject(&brosse);
  // 0 is FillSolidRect, 1 is PatBlt with the selected brush, and any other value draws a filled
  // Rectangle; each iteration counts 1920 × 1080 = 2,073,600 pixels as items.
  const int genre = static_cast<int>(etat.range(0));
  for (auto _ : etat) {
    if (genre == 0) dc.FillSolidRect(0, 0, 1920, 1080, RGB(128, 128, 128));
    else if (genre == 1) dc.PatBlt(0, 0, 1920, 1080, PATCOPY);
    else dc.Rectangle(0, 0, 1920, 1080);
    benchmark::DoNotOptimize(im.constBits());
  }
  etat.SetItemsProcessed(etat.iterations() * 1920 * 1080);
}
BENCHMARK(RemplissageUni)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt runs offscreen unless QT_QPA_PLATFORM is already set, and it is set up before any benchmark
  // runs and shut down after all of them.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  plateforme::TerminerQt();
  return 0;
}
