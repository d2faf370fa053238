// Web tiles: the refresh of a 1920 x 1080 view from an empty cache against a
// loopback server (python3's http.server on 127.0.0.1 over tiles cut by
// tools/tuiles/faire-tuiles.sh), beside the curl command fetching the same
// tiles one after another into files; then the cache clean-up of a view at
// detail "+5" with 10,000 files in the cache, half of them to go, beside
// find deleting the same files; then the drawing of the view's cached tiles
// on a 1920 x 1080 canvas, in the tiles' own Web Mercator (scaled only) and
// in Mercator and Albers databases (resampled). Wall-clock time, interleaved
// repetitions where there is something to compare with, medians.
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

  // The drawing of the view's tiles, downloaded once, in three projections
  // of the database.
  tuiles.Detail = 1;
  tuiles.TelechargerTuiles();
  CDC ecran, dc;
  CBitmap image;
  ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  dc.CreateCompatibleDC(&ecran);
  image.CreateCompatibleBitmap(&ecran, kLargeur, kHauteur);
  CBitmap* ancien = dc.SelectObject(&image);
  base->Ouverte = 1;
  CProjection mercator, albers;
  mercator.DefinirType(CProjection::TypeMercator);
  mercator.DefinirEllipsoideParCode(7030);
  mercator.Finaliser();
  albers.DefinirType(CProjection::TypeAlbers);
  albers.DefinirEllipsoideParCode(7030);
  albers.DefinirMeridienCentralDms(10, 0, 0.0, 0);
  albers.DefinirLatitudeOrigineDms(30, 0, 0.0, 0);
  albers.DefinirParallele1Dms(43, 0, 0.0, 0);
  albers.DefinirParallele2Dms(62, 0, 0.0, 0);
  albers.Finaliser();
  std::printf("drawing of the %d cached tiles of the view on a %d x %d canvas, %d repetitions, medians:\n",
              tuiles.DernierBilan.telechargees, kLargeur, kHauteur, repetitions);
  const std::pair<const char*, CProjection*> projections[] = {
      {"Web Mercator (scaled)", nullptr}, {"Mercator (resampled)", &mercator}, {"Albers (resampled)", &albers}};
  for (const auto& [nom, projection] : projections) {
    if (projection)
      base->ProjectionBase->Copier(*projection);
    else
      base->ProjectionBase->DefinirWebMercator();
    // The same ground as the refresh's view, seen in this projection.
    double X1, Y1, X2, Y2;
    const CFenetreEtude& f = *base->FenetreEtudeCourante;
    base->ProjectionBase->CalculerEmprise(f.Emprise[0] + f.Fenetre[0], f.Emprise[1] - f.Fenetre[1],
                                          f.Emprise[0] + f.Fenetre[2], f.Emprise[1] - f.Fenetre[3], X1, Y1, X2, Y2);
    base->FenetreEtudeCourante->ChangerFenetreProjetee(base->ProjectionBase, X1, Y1, X2, Y2, kLargeur, kHauteur);
    std::vector<double> dessin;
    for (int i = 0; i < repetitions; ++i) {
      dc.FillSolidRect(0, 0, kLargeur, kHauteur, RGB(255, 255, 255));
      dessin.push_back(Chronometrer([&] { tuiles.TracerTuiles(&dc); }));
    }
    std::printf("  %-42s %9.2f ms\n", nom, Mediane(dessin));
  }
  dc.SelectObject(ancien);
  tuiles.ViderCache();
  tuiles.Base = nullptr;
  unsetenv(kVariableServeurTest);
  std::filesystem::remove_all(racine);
  plateforme::TerminerQt();
  return 0;
}
