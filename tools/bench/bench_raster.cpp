// The raster image: loading a large LZW TIFF and a JPEG beside GDAL's
// gdal_translate to BMP of each, the colour selection over the whole image,
// and the skeletonisation of its thick strokes beside OpenCV's Zhang-Suen
// thinning of the same mask turned half a turn (the same work; both one
// thread). Repetitions are interleaved; medians of CPU time (the program's
// thread, the outside tool's process).
//
//   bench_raster <base path of scan.tif and scan.jpg> <python3> <repetitions>
#include "raster/ImageVectorisation.h"
#include "tools/bench/Mediane.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double TempsFil() {
  rusage r;
  getrusage(RUSAGE_THREAD, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

double TempsEnfants() {
  rusage r;
  getrusage(RUSAGE_CHILDREN, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

// CPU time of an outside command.
double Commande(const std::string& commande) {
  const double avant = TempsEnfants();
  if (std::system(commande.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", commande.c_str());
  return TempsEnfants() - avant;
}

void Afficher(const char* nom, const std::vector<double>& nous, const std::vector<double>& outil, const char* lui) {
  const double a = Mediane(nous), b = Mediane(outil);
  std::printf("%-34s %9.3f s   %-26s %9.3f s   ratio %.2f\n", nom, a, lui, b, a / b);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bench_raster <base> <python3> <repetitions>\n");
    return 2;
  }
  const std::string base = argv[1], python = argv[2];
  const int n = std::max(1, std::atoi(argv[3]));
  const std::string sortie = base + "-gdal.bmp";
  std::vector<double> tiff, tiffGdal, jpeg, jpegGdal, selection, squelette;
  CImageVectorisation image;
  for (int r = 0; r < n; ++r) {
    double t = TempsFil();
    if (!image.ChargerTiff(base.c_str(), "tif")) return 1;
    tiff.push_back(TempsFil() - t);
    tiffGdal.push_back(Commande("GDAL_NUM_THREADS=1 gdal_translate -q -of BMP '" + base + ".tif' '" + sortie + "'"));
    t = TempsFil();
    if (!image.ChargerJpeg(base.c_str(), "jpg")) return 1;
    jpeg.push_back(TempsFil() - t);
    jpegGdal.push_back(Commande("GDAL_NUM_THREADS=1 gdal_translate -q -of BMP '" + base + ".jpg' '" + sortie + "'"));
  }
  std::printf("%d x %d pixels, %d repetitions, page cache warm\n", image.Largeur, image.Hauteur, n);
  Afficher("load LZW TIFF", tiff, tiffGdal, "gdal_translate -of BMP");
  Afficher("load JPEG", jpeg, jpegGdal, "gdal_translate -of BMP");

  // The dark strokes of the TIFF.
  image.ChargerTiff(base.c_str(), "tif");
  int choisis = 0;
  for (int r = 0; r < n; ++r) {
    image.EffacerMasque();
    const double t = TempsFil();
    choisis = image.SelectionnerRvb(0, 0, image.Largeur, image.Hauteur, 0, 60, 0, 60, 0, 60);
    selection.push_back(TempsFil() - t);
  }
  std::printf("%-34s %9.3f s   (%d pixels selected)\n", "colour selection", Mediane(selection), choisis);

  const std::size_t taille = static_cast<std::size_t>(image.Largeur) * image.Hauteur;
  std::vector<BYTE> masque(image.Masque.get(), image.Masque.get() + taille);
  // The same mask for OpenCV, as a picture (top row first).
  const std::string pgm = base + "-masque.pgm";
  if (std::FILE* f = std::fopen(pgm.c_str(), "wb")) {
    std::fprintf(f, "P5\n%d %d\n255\n", image.Largeur, image.Hauteur);
    std::vector<BYTE> ligne(static_cast<std::size_t>(image.Largeur));
    for (int y = image.Hauteur - 1; y >= 0; --y) {
      for (int x = 0; x < image.Largeur; ++x) ligne[x] = masque[static_cast<std::size_t>(y) * image.Largeur + x] ? 255 : 0;
      std::fwrite(ligne.data(), 1, ligne.size(), f);
    }
    std::fclose(f);
  }
  const std::string script = base + "-amincir.py";
  if (std::FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("import cv2, sys, time\n"
               "cv2.setNumThreads(1)\n"
               "m = cv2.rotate(cv2.imread(sys.argv[1], cv2.IMREAD_GRAYSCALE), cv2.ROTATE_180)\n"
               "t = time.thread_time()\n"
               "cv2.ximgproc.thinning(m, thinningType=cv2.ximgproc.THINNING_ZHANGSUEN)\n"
               "print(time.thread_time() - t)\n",
               f);
    std::fclose(f);
  }
  std::vector<double> opencv;
  for (int r = 0; r < n; ++r) {
    std::memcpy(image.Masque.get(), masque.data(), taille);
    const double t = TempsFil();
    image.Squelettiser(0, 0, image.Largeur, image.Hauteur);
    squelette.push_back(TempsFil() - t);
    // OpenCV's own timing of the thinning alone, read from its output.
    const std::string commande = python + " '" + script + "' '" + pgm + "'";
    if (std::FILE* p = popen(commande.c_str(), "r")) {
      double s = 0.0;
      if (std::fscanf(p, "%lf", &s) == 1) opencv.push_back(s);
      pclose(p);
    }
  }
  if (!opencv.empty()) Afficher("skeletonisation", squelette, opencv, "cv2.ximgproc.thinning");
  return 0;
}
