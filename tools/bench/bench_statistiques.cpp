// Attribute statistics and classifications:
// - the statistics and a 255-class histogram of a 4000 x 4000 float mosaic
//   (16 tiles of 1000 x 1000), beside `gdalinfo -stats -hist` on the same
//   pixels as a GeoTIFF (its statistics file removed before each run);
// - quantiles (5 classes) and natural breaks (5 classes) of the numeric
//   attribute "Mesure" of the generated relation of 500,000 zones, as the
//   numeric colour editor runs them (count, sorted read, classification),
//   beside Rscript computing quantile(type = 1) of the same values read
//   from a text file.
// The comparisons are rough: the outside tools start a process and parse
// their input. Interleaved repetitions, medians; ours in thread CPU time,
// theirs in the CPU time of the child process; the page cache is warm.
//
// Run from an optimised tree: build/bench/tools/bench/bench_statistiques
#include "database/HistogrammeAttribut.h"
#include "database/StatistiquesAttribut.h"
#include "platform/WinApp.h"
#include "thematic/Classification.h"
#include "tools/bench/Grille.h"
#include "tools/bench/Mediane.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kRepetitions = 5;
constexpr int kCote = 4000, kTuile = 1000;
constexpr double kResolution = 250.0;  // metres: the mosaic covers 1000 km square

// Returns the CPU time of the calling thread in seconds, so waiting on the disk and work in other
// threads are not counted; only the difference of two readings is used.
double CpuFil() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Sums the user and system time of the child processes already ended and waited for; a reading
// before and after a tool run gives that run's CPU cost.
double CpuEnfants() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Gives the same value for a given column x and row y wherever it is called, so the mosaic and the
// GeoTIFF hold identical pixels. A wave of amplitude 800 around 1000 plus a sawtooth of 0 to 49
// keeps values in 200..1849; at (0, 0) the sine is 0, giving 1000.
float Altitude(int x, int y) {
  return static_cast<float>(1000.0 + 800.0 * std::sin(x * 0.003) * std::cos(y * 0.002) + (x * 7 + y * 13) % 50);
}

// Goes both into the JSON description and, number by number, into the mosaic header below, so both
// carry the same numbers.
const char kProjection[] =
    "5.0, 6378137.0, 0.0066943799901413165, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";

// A database "mosaique" holding one pixel relation, its mosaic rewritten
// at 4000 x 4000 floats; the same pixels as a GeoTIFF. Written once.
std::string PreparerMosaique() {
  // TMPDIR is used only when set and non-empty; otherwise /tmp.
  const char* tmp = std::getenv("TMPDIR");
  const std::string racine = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-bench-mosaique";
  const std::string dossier = racine + "/base/mosaique/Relief";
  // Preparation is paid once across runs. If either file is missing, everything is removed and
  // written again.
  if (std::filesystem::exists(dossier + "/Alt") && std::filesystem::exists(racine + "/Alt.tif")) return racine;
  std::filesystem::remove_all(racine);
  std::filesystem::create_directories(racine + "/base/mosaique");
  std::filesystem::create_directories(racine + "/users/bench");
  {
    // The tile data here is a four-value placeholder; the header, index and data files written
    // below replace what the script makes of it.
    std::ofstream f(racine + "/mosaique.json");
    f << "{\"nom\": \"mosaique\", \"titre\": \"mosaique\", \"emprise\": [-10800, 5400, 10800, 4800], "
         "\"datum\": \"WGS 1984\", \"projection\": [" << kProjection << "], \"relations\": [{\"nom\": \"Relief\", "
         "\"type\": 5, \"repertoire\": \"base/mosaique\", \"attributs\": [{\"nom\": \"Alt\", \"type\": 9}], "
         "\"mosaique\": {\"resolution\": 250, \"colonnes\": 1, \"lignes\": 1, \"projection\": [" << kProjection
      << "], \"tuiles\": [{\"x\": 0, \"y\": 0, \"donnees\": {\"Alt\": [0, 0, 0, 0]}}]}}]}";
  }
  // An empty path tells main the database could not be made.
  if (grille::Executer("python3 '" VANTREL_SOURCE "/tools/demo/ecrire_relations.py' '" + racine +
                       "/mosaique.json' '" + racine + "/base/mosaique'") != 0)
    return "";
  // The mosaic itself: 4 x 4 tiles, rows from the south.
  std::FILE* d = std::fopen((dossier + "/Relief_d").c_str(), "wb");
  // Header: resolution, tile width and height, 16 tiles, then each number of kProjection on its
  // own line. The loop reads one number with strtod, which stops at a comma, then skips commas and
  // spaces until the terminating NUL.
  std::fprintf(d, "%.10f\n%d\n%d\n%d\n", kResolution, kTuile, kTuile, 16);
  for (const char* p = kProjection; *p;) {
    char* fin;
    const double v = std::strtod(p, &fin);
    std::fprintf(d, "%.15f\n", v);
    p = fin;
    while (*p == ',' || *p == ' ') ++p;
  }
  std::fclose(d);
  std::FILE* index = std::fopen((dossier + "/Alt_f").c_str(), "wb");
  std::FILE* donnees = std::fopen((dossier + "/Alt").c_str(), "wb");
  std::FILE* brut = std::fopen((racine + "/Alt.raw").c_str(), "wb");
  // Index: one header line, then one fixed-width line per tile with its ground box and the byte
  // offset of its first pixel in Alt.
  std::fprintf(index, "%2d%20d\n", 16, 4);
  std::vector<float> rangee(kTuile);
  long long decalage = 0;
  // Tile (tx, ty) covers 250 km from its lower-left corner; e.g. tx 1, ty 2 spans x
  // 250,000..500,000 and y 500,000..750,000. Each tile adds 1000 rows of 4000 bytes, so the k-th
  // tile written starts at byte k × 4,000,000.
  for (int ty = 0; ty < 4; ++ty)
    for (int tx = 0; tx < 4; ++tx) {
      const double x = tx * kTuile * kResolution, y = ty * kTuile * kResolution;
      std::fprintf(index, "%2d%20.6f%20.6f%10d%10d%20.6f%20.6f%20lld\n", 1, x, y, kTuile, kTuile,
                   x + kTuile * kResolution, y + kTuile * kResolution, decalage);
      for (int r = 0; r < kTuile; ++r) {
        // Row r of tile (tx, ty) is global row ty × 1000 + r, so within a tile the first row
        // written is the southern one.
        for (int c = 0; c < kTuile; ++c) rangee[static_cast<std::size_t>(c)] = Altitude(tx * kTuile + c, ty * kTuile + r);
        std::fwrite(rangee.data(), sizeof(float), rangee.size(), donnees);
        decalage += static_cast<long long>(sizeof(float)) * kTuile;
      }
    }
  // The raw image for GDAL, north up: image row 0 is the northernmost row.
  std::vector<float> ligne(kCote);
  for (int y = kCote - 1; y >= 0; --y) {
    for (int x = 0; x < kCote; ++x) ligne[static_cast<std::size_t>(x)] = Altitude(x, y);
    std::fwrite(ligne.data(), sizeof(float), ligne.size(), brut);
  }
  std::fclose(index);
  std::fclose(donnees);
  std::fclose(brut);
  {
    // Describes Alt.raw as little-endian Float32 pixels, 4 bytes apart and 16,000 bytes per line,
    // with no georeferencing; gdal_translate turns it into Alt.tif.
    std::ofstream v(racine + "/Alt.vrt");
    v << "<VRTDataset rasterXSize=\"" << kCote << "\" rasterYSize=\"" << kCote << "\">\n"
      << "  <VRTRasterBand dataType=\"Float32\" band=\"1\" subClass=\"VRTRawRasterBand\">\n"
      << "    <SourceFilename relativetoVRT=\"1\">Alt.raw</SourceFilename>\n"
      << "    <ByteOrder>LSB</ByteOrder><ImageOffset>0</ImageOffset><PixelOffset>4</PixelOffset>"
      << "<LineOffset>" << 4 * kCote << "</LineOffset>\n  </VRTRasterBand>\n</VRTDataset>\n";
  }
  // A failed translation leaves no Alt.tif, so main skips gdalinfo and the next run rebuilds
  // everything.
  if (grille::Executer("gdal_translate -q -of GTiff '" + racine + "/Alt.vrt' '" + racine + "/Alt.tif'") != 0) {
    std::printf("gdal_translate failed: gdal-bin missing?\n");
    std::filesystem::remove(racine + "/Alt.tif");
  }
  std::filesystem::remove(racine + "/Alt.raw");
  return racine;
}

// Startup and working directory are set to the root so that the relative paths given to Ouvrir
// resolve under it. The 1000 × 1000 client size matches the window size passed to DefinirFenetre.
// Returns false if the database does not open with 1 or the window is refused.
bool OuvrirMosaique(const std::string& racine) {
  CopierTronque(RepertoireDemarrage, sizeof RepertoireDemarrage, racine.c_str());
  plateforme::ChangerRepertoire(racine.c_str());
  Environnement.LargeurClient = 1000;
  Environnement.HauteurClient = 1000;
  if (BaseOuverte.Ouvrir("mosaique", "base/mosaique", "tous", "bench", "users/bench") != 1) return false;
  RelierDocumentABase(Liens);
  // The window over the mosaic's square (ground metres 0..1000 km).
  double u1, v1, u2, v2;
  // Both corners are converted and ordered with min and max, since the document axes may run the
  // other way; one unit of margin is added on each side.
  BaseOuverte.ConvertirTerrainVersDocument(0.0, 0.0, u1, v1);
  BaseOuverte.ConvertirTerrainVersDocument(kCote * kResolution, kCote * kResolution, u2, v2);
  return BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, std::min(u1, u2) - 1,
                                                          std::min(v1, v2) - 1, std::max(u1, u2) + 1,
                                                          std::max(v1, v2) + 1, 1000, 1000) != 0;
}

// Prints medians. With no outside timings (tool missing), no ratio is printed. A ratio below 1
// means ours took less CPU.
void Afficher(const char* quoi, const std::vector<double>& nous, const std::vector<double>& eux, const char* outil) {
  const double a = Mediane(nous);
  if (eux.empty()) {
    std::printf("%-44s ours %8.3f s   (%s not run)\n", quoi, a, outil);
    return;
  }
  const double b = Mediane(eux);
  std::printf("%-44s ours %8.3f s   %-22s %8.3f s   ratio ours/theirs %.2f\n", quoi, a, outil, b, a / b);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  // The shell's command -v exits 0 only when the program is found; both GDAL programs are needed.
  const bool avecGdal = grille::Executer("command -v gdalinfo >/dev/null && command -v gdal_translate >/dev/null") == 0;
  const bool avecR = grille::Executer("command -v Rscript >/dev/null") == 0;

  // The mosaic.
  const std::string mosaique = PreparerMosaique();
  if (mosaique.empty() || !OuvrirMosaique(mosaique)) {
    std::printf("mosaic: cannot open the database\n");
    return 1;
  }
  {
    const int r = BaseOuverte.ChercherRelation("Relief");
    const int a = BaseOuverte.ChercherAttribut(r, "Alt");
    std::vector<double> stats, histo, gdal;
    const std::string tif = mosaique + "/Alt.tif";
    const bool tifOk = avecGdal && std::filesystem::exists(tif);
    double moyenne = 0.0;
    for (int k = 0; k < kRepetitions; ++k) {
      int total, definis, indefinis;
      double mini, maxi, somme, variance, ecart;
      double t = CpuFil();
      // The statistics run first because the histogram takes their minimum and maximum as its
      // range, split into 255 classes.
      CalculerStatistiquesAttribut(&BaseOuverte, r, a, total, definis, indefinis, mini, maxi, somme, moyenne,
                                   variance, ecart, 0, nullptr);
      double h[255];
      // Taken between the two calls, so one repetition yields separate times for the statistics
      // and the histogram.
      const double t1 = CpuFil();
      CalculerHistogrammeAttribut(&BaseOuverte, r, a, 0, mini, maxi, 0, 0, 255, h, 0, 0, nullptr);
      const double t2 = CpuFil();
      stats.push_back(t1 - t);
      histo.push_back(t2 - t1);
      if (k == 0) std::printf("mosaic: %d pixels, mean %.3f, deviation %.3f\n", definis, moyenne, ecart);
      if (tifOk) {
        std::filesystem::remove(tif + ".aux.xml");
        const double c = CpuEnfants();
        // Output is discarded; only the child's CPU time is kept.
        grille::Executer("gdalinfo -stats -hist '" + tif + "' >/dev/null");
        gdal.push_back(CpuEnfants() - c);
      }
    }
    std::vector<double> ensemble;
    // Per repetition, statistics plus histogram, since gdalinfo does both in one run.
    for (std::size_t i = 0; i < stats.size(); ++i) ensemble.push_back(stats[i] + histo[i]);
    Afficher("statistics of 16,000,000 float pixels", stats, {}, "");
    Afficher("255-class histogram of the same", histo, {}, "");
    Afficher("statistics + histogram", ensemble, gdal, "gdalinfo -stats -hist");
  }
  // The mosaic database is closed before the grid database is opened.
  BaseOuverte.Fermer();

  // The generated zones.
  const std::string racine = grille::Preparer();
  if (racine.empty() || !grille::Ouvrir(racine, "grille", "users/bench", 1920, 1080)) {
    std::printf("grid: cannot open the database\n");
    return 1;
  }
  const int r = BaseOuverte.ChercherRelation("Grille");
  const int a = BaseOuverte.ChercherAttribut(r, "Mesure");
  std::vector<float> valeurs;
  std::vector<double> quantiles, seuils, rscript;
  const std::string texte = racine + "/mesure.txt";
  for (int k = 0; k < kRepetitions; ++k) {
    COLORREF table[rampes::kTaille];
    // Only the first 255 entries of the colour table are filled and classified.
    int n = 255;
    // Pass 0 classifies by quantiles and pass 1 by natural breaks. Each pass counts and reads the
    // sorted values again, so both times cover the whole path the editor takes.
    for (int pass = 0; pass < 2; ++pass) {
      const double t = CpuFil();
      const int objets = BaseOuverte.CompterObjets(r);
      valeurs.assign(static_cast<std::size_t>(objets) + 1, 0.0f);
      // m, the number of values actually read, not the object count, bounds the classification and
      // the text file.
      const int m = BaseOuverte.LireValeursTriees(r, a, valeurs.data(), objets + 1);
      CalculerRampeTable(rampes::kJauneRouge, table, n);
      const bool fait = pass == 0 ? ClasserQuantiles(TableClassee{table, n, 1}, 5, valeurs.data(), m)
                                  : ClasserSeuilsNaturels(TableClassee{table, n, 1}, 5, valeurs.data(), m);
      (pass == 0 ? quantiles : seuils).push_back(CpuFil() - t);
      // Written once, after the timing of the first pass, so file output is never timed. %.9g
      // keeps nine significant digits, enough to read each float back exactly, so R gets the same
      // values.
      if (k == 0 && pass == 0) {
        std::printf("grid: %d objects, %d values, classified: %s\n", objets, m, fait ? "yes" : "no");
        std::FILE* f = std::fopen(texte.c_str(), "w");
        for (int i = 0; i < m; ++i) std::fprintf(f, "%.9g\n", static_cast<double>(valeurs[static_cast<std::size_t>(i)]));
        std::fclose(f);
      }
    }
    if (avecR) {
      const double c = CpuEnfants();
      // The four cut points 0.2..0.8 bound five classes; R's startup and parsing are inside the
      // timing.
      grille::Executer("Rscript -e \"x <- scan('" + texte +
                       "', quiet = TRUE); q <- quantile(x, (1:4) / 5, type = 1)\" >/dev/null");
      rscript.push_back(CpuEnfants() - c);
    }
  }
  // Both lines use the same R timings, since R computes quantiles only.
  Afficher("quantiles 5 of 500,000 zones (read + sort)", quantiles, rscript, "Rscript quantile()");
  Afficher("natural breaks 5 of the same", seuils, rscript, "Rscript quantile()");
  // The grid database is closed before returning.
  BaseOuverte.Fermer();
  return 0;
}
