// Backgrounds: resampling a 4000 x 4000 image from the plate carree into the
// Mercator, beside gdalwarp -r near on the same grid (exact transformation,
// -et 0, and gdalwarp's default approximation), and a full redraw of the
// demonstration database with every kind of layer at 1920 x 1080. Run from
// an optimised tree:
//   build/bench/tools/bench/bench_fonds
// The source image is made once by gdal_rasterize from the countries of the
// demonstration source (in the system's temporary directory). Repetitions
// are interleaved (VANTREL_BENCH_REPETITIONS, 3 by default); medians of our
// thread CPU time and of gdalwarp's CPU time (user and system of the child
// process); one thread each, page cache warm (the files are read once before
// the measures).
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/ImageAffichee.h"
#include "database/LiensBase.h"
#include "database/ListeAffichage.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "tools/bench/Mediane.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kPlateCarree = "+proj=eqc +lat_ts=0 +lon_0=0 +datum=WGS84 +units=m +no_defs";
const char* const kMercator = "+proj=merc +lon_0=0 +datum=WGS84 +units=m +no_defs";
constexpr int kCote = 4000;
// Africa in the plate carree, metres (20 W - 55 E, 36 S - 38 N).
constexpr double kOuest = -2226389.815865, kSud = -4007501.668558, kEst = 6122571.993630, kNord = 4230140.650144;

int Repetitions() {
  const char* n = std::getenv("VANTREL_BENCH_REPETITIONS");
  return n ? std::max(1, std::atoi(n)) : 3;
}

std::string Source() { return VANTREL_SOURCE; }

double CpuFil() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double CpuEnfants() {
  rusage u;
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

bool Executer(const std::string& commande) { return std::system(commande.c_str()) == 0; }

// The 4000 x 4000 RGB image of the countries: GeoTIFF for gdalwarp, the same
// pixels as PNG for us.
std::string Image() {
  const std::string d = (std::filesystem::temp_directory_path() / "vantrel-bench-fonds").string();
  std::filesystem::create_directories(d);
  if (!std::filesystem::exists(d + "/afrique.png")) {
    char te[200];
    std::snprintf(te, sizeof te, "%.6f %.6f %.6f %.6f", kOuest, kSud, kEst, kNord);
    const bool ok =
        Executer("ogr2ogr -f GeoJSON -s_srs EPSG:4326 -t_srs '" + std::string(kPlateCarree) + "' '" + d +
                 "/pays.geojson' '" + Source() + "/tools/demo/source/countries-50m.json' countries 2>/dev/null") &&
        Executer(std::string("gdal_rasterize -q -ot Byte -init 170 -init 205 -init 235 -burn 238 -burn 230 -burn 200 -te ") + te +
                 " -ts 4000 4000 -a_srs '" + kPlateCarree + "' '" + d + "/pays.geojson' '" + d + "/afrique.tif'") &&
        Executer("gdal_translate -q -of PNG '" + d + "/afrique.tif' '" + d + "/afrique.png'");
    if (!ok) return "";
  }
  return d;
}

void Reprojection(benchmark::State& etat) {
  const std::string d = Image();
  if (d.empty()) {
    etat.SkipWithError("gdal_rasterize, ogr2ogr or gdal_translate missing");
    return;
  }
  Gdiplus::Bitmap source((d + "/afrique.png").c_str());
  CProjection pc, merc;
  CVecteurProjection v;
  v[0] = 1.0, v[1] = 6378137.0, v[2] = 0.0066943799901413165;
  pc.ImporterVecteur(v);
  v[0] = 5.0;
  merc.ImporterVecteur(v);
  CDatum wgs;
  const double s = (kEst - kOuest) / kCote;
  for (auto _ : etat) {
    std::vector<double> nous, exacte, approchee;
    int colonnes = 0, lignes = 0;
    for (int r = 0; r < Repetitions(); ++r) {
      double x = 0, y = 0;
      const double debut = CpuFil();
      std::unique_ptr<Gdiplus::Bitmap> b(
          ReprojeterImage(&source, kOuest, kSud, s, &wgs, &pc, &wgs, &merc, x, y, colonnes, lignes));
      nous.push_back(CpuFil() - debut);
      char grille[300];
      std::snprintf(grille, sizeof grille, "-te %.9f %.9f %.9f %.9f -ts %d %d", x, y, x + colonnes * s,
                    y + lignes * s, colonnes, lignes);
      const std::pair<std::vector<double>*, const char*> gdalwarps[] = {{&exacte, "-et 0"}, {&approchee, ""}};
      for (const auto& [mesures, option] : gdalwarps) {
        const double avant = CpuEnfants();
        Executer("gdalwarp -q -overwrite -r near " + std::string(option) + " -t_srs '" + kMercator + "' " + grille +
                 " '" + d + "/afrique.tif' '" + d + "/gdal.tif'");
        mesures->push_back(CpuEnfants() - avant);
      }
    }
    const double n = Mediane(nous), e = Mediane(exacte), a = Mediane(approchee);
    etat.SetIterationTime(n);
    etat.counters["colonnes"] = colonnes;
    etat.counters["lignes"] = lignes;
    etat.counters["nous_s"] = n;
    etat.counters["gdalwarp_et0_s"] = e;
    etat.counters["gdalwarp_s"] = a;
    etat.counters["ratio_gdalwarp_et0"] = n / e;
    etat.counters["ratio_gdalwarp"] = n / a;
  }
}

// Every kind of layer of the demonstration database, redrawn whole at
// 1920 x 1080: the four relations by their representation files, both
// images (one resampled), the DXF drawing and the lines document.
void RedessinDemo(benchmark::State& etat) {
  const std::string racine = (std::filesystem::temp_directory_path() / "vantrel-bench-fonds-demo").string();
  std::filesystem::remove_all(racine);
  std::filesystem::copy(Source() + "/data/demo", racine, std::filesystem::copy_options::recursive);
  const std::string avant = plateforme::RepertoireCourant();
  plateforme::ChangerRepertoire(racine.c_str());
  CopierTronque(RepertoireDemarrage, sizeof RepertoireDemarrage, racine.c_str());
  constexpr int W = 1920, H = 1080;
  Environnement.LargeurClient = W;
  Environnement.HauteurClient = H;
  if (BaseOuverte.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/demo") != 1) {
    etat.SkipWithError("demo database not opened");
    return;
  }
  RelierDocumentABase(Liens);
  BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, -2.0e7, -8.0e6, 2.0e7, 1.6e7,
                                                           W, H);
  {
    ListeAffichage liste(&BaseOuverte);
    for (const char* r : {"Mosaique", "Pays", "Limites", "Centres"}) {
      liste.AjouterRelation(BaseOuverte.ChercherRelation(r));
      liste.ChargerRepresentation(0);
    }
    liste.AjouterImage((racine + "/users/demo/Afrique.png").c_str());
    liste.AjouterImage((racine + "/users/demo/Europe.bmp").c_str());
    liste.AjouterFondDxf("Capitales");
    char dossier[260];
    std::snprintf(dossier, sizeof dossier, "%s/users/demo", racine.c_str());
    liste.AjouterDocument("Graticule", dossier);
    CDC ecran, dc;
    CBitmap image;
    ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc.CreateCompatibleDC(&ecran);
    image.CreateCompatibleBitmap(&ecran, W, H);
    CBitmap* ancien = dc.SelectObject(&image);
    for (auto _ : etat) {
      std::vector<double> temps;
      for (int r = 0; r < Repetitions(); ++r) {
        dc.FillSolidRect(0, 0, W, H, RGB(255, 255, 255));
        const double debut = CpuFil();
        liste.Tracer(&dc);
        temps.push_back(CpuFil() - debut);
      }
      etat.SetIterationTime(Mediane(temps));
      etat.counters["couches"] = liste.Nombre;
    }
    dc.SelectObject(ancien);
  }
  BaseOuverte.Fermer();
  plateforme::ChangerRepertoire(avant.c_str());
  std::filesystem::remove_all(racine);
}

}  // namespace

BENCHMARK(Reprojection)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RedessinDemo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  plateforme::EnregistreurBoites boites;  // a message box would wait for nobody
  boites.surImprevue = [](const plateforme::BoiteMontree& b) { std::fprintf(stderr, "message: %s\n", b.texte.c_str()); };
  plateforme::DefinirEnregistreurBoites(&boites);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  plateforme::DefinirEnregistreurBoites(nullptr);
  plateforme::TerminerQt();
  return 0;
}
