// Web tiles: the refresh of a 1920 x 1080 view from an empty cache against a
// loopback server (python3's http.server on 127.0.0.1 over tiles cut by
// tools/tuiles/faire-tuiles.sh), beside the curl command fetching the same
// tiles one after another into files; then the cache clean-up of a view at
// detail "+5" with 10,000 files in the cache, half of them to go, beside
// find deleting the same files; then the drawing of the cached tiles of a
// 1920 x 1080 view over the United States at zooms 5 and 6 in the tiles' own
// Web Mercator (scaled only) and over the same ground in geographic and
// Albers databases (resampled), with the ratio of each resampled drawing to
// the Web Mercator one. Wall-clock time for the refresh and the clean-up,
// thread CPU time for the drawing; interleaved repetitions where there is
// something to compare with, medians.
//   bash tools/bench/bench_tuiles.sh [repetitions]
//   build/bench/tools/bench/bench_tuiles <served directory> [repetitions]
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/ObjetsGdi.h"
#include "platform/WinApp.h"
#include "tests/common/ServeurEssai.h"
#include "tools/bench/Mediane.h"
#include "webmaps/PointsAccesWeb.h"
#include "webmaps/ServeurImagesParam.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kRayon = 6378137.0;
constexpr int kLargeur = 1920, kHauteur = 1080;

template <class F>
double Chronometrer(F f) {
  const auto debut = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

double CpuFil() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

double LatitudeDe(double nord) { return std::atan(std::sinh(nord / kRayon)) * 180.0 / M_PI; }

// A view of 1920 x 1080 pixels of d metres each, centred on (longitude,
// latitude), in a Web Mercator database over the whole world (study-window
// u = longitude, v = 10800 - colatitude, in arc-minutes).
void Vue(SessionBase& base, double longitude, double latitude, double d) {
  const double nord = kRayon * std::log(std::tan(M_PI / 4.0 + latitude * M_PI / 360.0));
  const double demiLargeur = kLargeur * d / 2.0 / kRayon * 180.0 / M_PI;
  CFenetreEtude& f = *base.FenetreEtudeCourante;
  f.Fenetre[0] = (longitude - demiLargeur) * 60.0;
  f.Fenetre[1] = 5400.0 + LatitudeDe(nord - kHauteur * d / 2.0) * 60.0;
  f.Fenetre[2] = (longitude + demiLargeur) * 60.0;
  f.Fenetre[3] = 5400.0 + LatitudeDe(nord + kHauteur * d / 2.0) * 60.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_tuiles <served directory> [repetitions]\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  const std::string servi = argv[1];
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const std::string racine = (std::filesystem::temp_directory_path() / "vantrel-bench-tuiles").string();
  std::filesystem::remove_all(racine);
  std::filesystem::create_directories(racine + "/curl");
  Environnement.LargeurEcran = Environnement.LargeurClient = kLargeur;
  Environnement.HauteurEcran = Environnement.HauteurClient = kHauteur;

  auto base = std::make_unique<SessionBase>();
  CopierTronque(base->RepertoireUtilisateur, sizeof base->RepertoireUtilisateur, racine.c_str());
  CopierTronque(base->CheminBase, sizeof base->CheminBase, racine.c_str());
  base->FenetreEtudeCourante = new CFenetreEtude;
  base->ProjectionBase = new CProjection;
  base->ProjectionBase->DefinirWebMercator();
  base->FenetreEtudeCourante->Emprise[1] = 10800.0;
  base->FenetreEtudeCourante->Emprise[2] = 21600.0;
  base->DatumBase.InitialiserWgs84();
  base->DatumReconnu = 1;

  test::ServeurEssai serveur(test::ServeurEssai::Http, servi);
  if (!serveur.Pret()) {
    std::fprintf(stderr, "the HTTP server did not start\n");
    return 1;
  }
  setenv(kVariableServeurTest, serveur.Adresse().c_str(), 1);

  // Europe at 2,000 m a pixel: zoom 6.
  ServeurImagesParam tuiles;
  tuiles.Initialiser(base.get());
  tuiles.Fournisseur = ServeurImagesParam::kFournisseurOuvert;
  tuiles.Afficher = 1;
  Vue(*base, 10.0, 48.0, 2000.0);
  tuiles.ChoisirZoom();
  double eMin, nMin, eMax, nMax;
  bool decale = false;
  tuiles.EmpriseVue(eMin, nMin, eMax, nMax, decale);
  int c1, c2, l1, l2;
  tuiles.PlagesTuiles(eMin, nMin, eMax, nMax, c1, c2, l1, l2);
  std::string commandeCurl = "curl -s --fail";
  int nombre = 0;
  for (int y = l1; y <= l2; ++y)
    for (int x = c1; x <= c2; ++x) {
      std::string adresse, chemin;
      if (!tuiles.ConstruireUrlTuile(x, y, 0, adresse, chemin)) continue;
      commandeCurl += " -o " + racine + "/curl/" + std::to_string(nombre++) + ".png " + adresse;
    }
  const int zoom = tuiles.Zoom;

  std::vector<double> rafraichissement, curl;
  int obtenues = 0, echecs = 0;
  for (int i = 0; i < repetitions; ++i) {
    const auto nous = [&] {
      tuiles.ViderCache();
      rafraichissement.push_back(Chronometrer([&] { tuiles.TelechargerTuiles(); }));
      obtenues = tuiles.DernierBilan.telechargees;
      echecs = tuiles.DernierBilan.echecs;
    };
    const auto lui = [&] {
      std::filesystem::remove_all(racine + "/curl");
      std::filesystem::create_directories(racine + "/curl");
      curl.push_back(Chronometrer([&] {
        if (std::system(commandeCurl.c_str()) != 0) std::fprintf(stderr, "curl failed\n");
      }));
    };
    if (i % 2) {
      nous();
      lui();
    } else {
      lui();
      nous();
    }
  }
  tuiles.ViderCache();
  const double r = Mediane(rafraichissement), c = Mediane(curl);
  std::printf("refresh of a %d x %d view from an empty cache, zoom %d, %d tiles (%d obtained, %d failed), %d "
              "repetitions, medians of wall time:\n",
              kLargeur, kHauteur, zoom, nombre, obtenues, echecs, repetitions);
  std::printf("  refresh (download, checks, descriptions)   %9.2f ms\n", r);
  std::printf("  curl, same tiles one after another          %9.2f ms  (one process)\n", c);
  std::printf("  ratio refresh / curl                        %9.2f\n", r / c);

  // The clean-up at detail "+5": 10,000 files, 5,000 tiles of the view
  // (image and description) kept, 5,000 of another zoom deleted.
  tuiles.Detail = 6;
  tuiles.ChoisirZoom();
  tuiles.EmpriseVue(eMin, nMin, eMax, nMax, decale);
  tuiles.PlagesTuiles(eMin, nMin, eMax, nMax, c1, c2, l1, l2);
  const long long vue = static_cast<long long>(c2 - c1 + 1) * (l2 - l1 + 1);
  const std::string cache = racine + "/d_GoogleMaps";
  std::vector<std::string> gardes, perimes;
  char nom[64];
  for (int y = l1; y <= l2 && static_cast<int>(gardes.size()) < 5000; ++y)
    for (int x = c1; x <= c2 && static_cast<int>(gardes.size()) < 5000; ++x)
      if (tuiles.NomTuile(x, y, 0, nom, sizeof nom)) {
        const std::string n = nom;
        gardes.push_back(n);
        gardes.push_back(n.substr(0, n.size() - 4) + ".car");
      }
  gardes.resize(5000);
  tuiles.FixerZoom(tuiles.Zoom - 1);
  for (int k = 0; static_cast<int>(perimes.size()) < 5000; ++k)
    if (tuiles.NomTuile(c1 + k % 100, l1 + k / 100, 0, nom, sizeof nom)) perimes.push_back(nom);
  const auto remplir = [&] {
    for (const auto* liste : {&gardes, &perimes})
      for (const std::string& n : *liste) {
        std::FILE* f = std::fopen((cache + "/" + n).c_str(), "wb");
        if (f) std::fclose(f);
      }
  };
  std::vector<double> nettoyage, find;
  int supprimes = 0;
  for (int i = 0; i < repetitions; ++i) {
    remplir();
    nettoyage.push_back(Chronometrer([&] { supprimes = tuiles.NettoyerCache(); }));
    remplir();
    find.push_back(Chronometrer([&] {
      if (std::system(("find '" + cache + "' -maxdepth 1 -name 'im*z" + std::to_string(tuiles.Zoom - 1) +
                       ".png' -delete")
                          .c_str()) != 0)
        std::fprintf(stderr, "find failed\n");
    }));
  }
  const double n = Mediane(nettoyage), fd = Mediane(find);
  std::printf("clean-up at detail \"+5\" (zoom %d, %lld tiles in the view), 10,000 cached files, %d deleted:\n",
              tuiles.Zoom, vue, supprimes);
  std::printf("  clean-up                                    %9.2f ms\n", n);
  std::printf("  find -delete of the same files              %9.2f ms\n", fd);
  std::printf("  ratio clean-up / find                       %9.2f\n", n / fd);

  // The drawing of the cached tiles of a view over the contiguous United
  // States at zooms 5 and 6, in a Web Mercator database (the tiles scaled
  // only) and, over the same ground, in a geographic and an Albers database
  // (the tiles resampled): the first drawing after the refresh, then the
  // redrawings, interleaved.
  tuiles.Detail = 1;
  CDC ecran, dc;
  CBitmap image;
  ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  dc.CreateCompatibleDC(&ecran);
  image.CreateCompatibleBitmap(&ecran, kLargeur, kHauteur);
  CBitmap* ancien = dc.SelectObject(&image);
  base->Ouverte = 1;
  CProjection geographique, albers;
  geographique.DefinirType(CProjection::TypeGeographique);
  geographique.DefinirEllipsoideParCode(7030);
  geographique.Finaliser();
  albers.DefinirType(CProjection::TypeAlbers);
  albers.DefinirEllipsoideParCode(7030);
  albers.DefinirMeridienCentralDms(96, 0, 0.0, 1);
  albers.DefinirLatitudeOrigineDms(23, 0, 0.0, 0);
  albers.DefinirParallele1Dms(29, 30, 0.0, 0);
  albers.DefinirParallele2Dms(45, 30, 0.0, 0);
  albers.Finaliser();
  const std::pair<const char*, CProjection*> projections[] = {
      {"Web Mercator (scaled)", nullptr}, {"geographic (resampled)", &geographique}, {"Albers (resampled)", &albers}};
  constexpr int kProjections = static_cast<int>(std::size(projections));
  // Zoom 6 at 1,800 m a pixel (the middle of the country), zoom 5 at
  // 3,500 m (the whole of it).
  const std::pair<int, double> vues[] = {{5, 3500.0}, {6, 1800.0}};
  for (const auto& [zoomVoulu, d] : vues) {
    base->ProjectionBase->DefinirWebMercator();
    Vue(*base, -96.0, 38.5, d);
    tuiles.TelechargerTuiles();
    const int telechargees = tuiles.DernierBilan.telechargees;
    // The ground of the view, seen whole in each projection.
    double l1, c1, l2, c2;
    {
      const CFenetreEtude& f = *base->FenetreEtudeCourante;
      l1 = f.Emprise[0] + f.Fenetre[0], c1 = f.Emprise[1] - f.Fenetre[1];
      l2 = f.Emprise[0] + f.Fenetre[2], c2 = f.Emprise[1] - f.Fenetre[3];
    }
    const auto placer = [&](CProjection* projection) {
      if (projection)
        base->ProjectionBase->Copier(*projection);
      else
        base->ProjectionBase->DefinirWebMercator();
      double X1, Y1, X2, Y2;
      base->ProjectionBase->CalculerEmprise(l1, c1, l2, c2, X1, Y1, X2, Y2);
      base->FenetreEtudeCourante->ChangerFenetreProjetee(base->ProjectionBase, X1, Y1, X2, Y2, kLargeur, kHauteur);
    };
    const auto tracer = [&] {
      dc.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255));
      const double debut = CpuFil();
      tuiles.TracerTuiles(&dc);
      return CpuFil() - debut;
    };
    std::vector<double> premier(kProjections), dessins[kProjections];
    for (int k = 0; k < kProjections; ++k) {
      placer(projections[k].second);
      premier[k] = tracer();
    }
    for (int i = 0; i < repetitions; ++i)
      for (int j = 0; j < kProjections; ++j) {
        const int k = (i + j) % kProjections;  // each projection in turn first
        placer(projections[k].second);
        dessins[k].push_back(tracer());
      }
    std::printf("drawing of the %d cached tiles of a %d x %d view over the United States, zoom %d (%s), "
                "thread CPU time, first drawing after the refresh and median of %d redrawings:\n",
                telechargees, kLargeur, kHauteur, tuiles.Zoom, tuiles.Zoom == zoomVoulu ? "as meant" : "NOT as meant",
                repetitions);
    const double reference = Mediane(dessins[0]);
    for (int k = 0; k < kProjections; ++k) {
      const double m = Mediane(dessins[k]);
      std::printf("  %-24s first %8.2f ms   redrawn %8.2f ms", projections[k].first, premier[k], m);
      if (k > 0) std::printf("   resampled / Web Mercator %5.2f", m / reference);
      std::printf("\n");
    }
  }
  dc.SelectObject(ancien);
  tuiles.ViderCache();
  tuiles.Base = nullptr;
  unsetenv(kVariableServeurTest);
  std::filesystem::remove_all(racine);
  plateforme::TerminerQt();
  return 0;
}
