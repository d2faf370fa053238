// What every drawn vertex and every mouse move costs: document position
// (arc-minutes) to pixel through the open database's projection and study
// window, and pixel back to document position, on 1,000,000 positions.
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Each iteration converts all one million positions, and SetItemsProcessed reports iterations ×
// kNombre.
constexpr int kNombre = 1000000;

struct Base {
  SessionBase base;
  std::vector<double> longitudes, colatitudes;
  std::vector<int> x, y;

  // The client size is set in the global environment before the window is defined. Type 2 gets
  // only a central meridian; any other type also gets an origin latitude, two parallels and a
  // false origin, and Finaliser runs after all of them. Positions are drawn uniformly inside the
  // same bounds given to DefinirEmprise, with a fixed seed.
  explicit Base(int type) {
    Environnement.LargeurClient = 1600;
    Environnement.HauteurClient = 1000;
    base.ProjectionBase = new CProjection;
    CProjection& p = *base.ProjectionBase;
    if (type == 2) {
      p.DefinirType(2);
      p.DefinirMeridienCentralDms(3, 0, 0, 0);
    } else {
      p.DefinirType(4);
      p.DefinirMeridienCentralDms(3, 0, 0, 0);
      p.DefinirLatitudeOrigineDms(46, 30, 0, 0);
      p.DefinirParallele1Dms(44, 0, 0, 0);
      p.DefinirParallele2Dms(49, 0, 0, 0);
      p.DefinirFausseOrigine(700000, 6600000);
    }
    p.Finaliser();
    base.FenetreEtudeCourante = new CFenetreEtude;
    base.FenetreEtudeCourante->DefinirEmprise(-300, 3000, 600, 2100);
    base.FenetreEtudeCourante->DefinirFenetre(&p, 0, 0, 900, 900, 1600, 1000);
    std::mt19937 alea(42);
    std::uniform_real_distribution<double> lon(-300, 600), colat(2100, 3000);
    for (int i = 0; i < kNombre; ++i) {
      longitudes.push_back(lon(alea));
      colatitudes.push_back(colat(alea));
    }
    x.resize(kNombre);
    y.resize(kNombre);
  }
};

void GeoVersEcran(benchmark::State& etat, int type) {
  Base b(type);
  for (auto _ : etat)
    for (int i = 0; i < kNombre; ++i) b.base.ConvertirGeoVersEcran(b.longitudes[i], b.colatitudes[i], b.x[i], b.y[i]);
  etat.SetItemsProcessed(etat.iterations() * kNombre);
}

void EcranVersGeo(benchmark::State& etat, int type) {
  Base b(type);
  // Filled outside the timed loop, so the inverse conversion starts from pixels produced by the
  // forward one.
  for (int i = 0; i < kNombre; ++i) b.base.ConvertirGeoVersEcran(b.longitudes[i], b.colatitudes[i], b.x[i], b.y[i]);
  double somme = 0;
  for (auto _ : etat)
    for (int i = 0; i < kNombre; ++i) {
      double l, c;
      b.base.ConvertirEcranVersGeo(b.x[i], b.y[i], l, c);
      somme += l;
    }
  // Summing the longitudes and passing the sum here keeps the timed loop from being optimised
  // away.
  benchmark::DoNotOptimize(somme);
  etat.SetItemsProcessed(etat.iterations() * kNombre);
}

// The value after the label is passed as the projection type.
BENCHMARK_CAPTURE(GeoVersEcran, utm, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GeoVersEcran, lambert93, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EcranVersGeo, utm, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EcranVersGeo, lambert93, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
