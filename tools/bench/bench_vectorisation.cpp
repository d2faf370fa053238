// The vectorisation of a scanned map of the world's borders: the colour
// selection, the thinning (skeleton and staircases) and the tracing into
// the arcs of a lines document, beside potrace (which traces the outlines
// of the strokes, not their centre lines: a rough comparison) and beside
// GRASS's centre-line chain (r.in.gdal, r.thin, r.to.vect type=line), which
// does the same work. Repetitions are interleaved; medians of CPU time (the
// program's thread, the outside tools' processes).
//
//   bench_vectorisation <base path of scan.tif, scan.pbm> <repetitions>
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "geodesy/Projection.h"
#include "raster/ImageVectorisation.h"
#include "tools/bench/Mediane.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

double Commande(const std::string& commande) {
  const double avant = TempsEnfants();
  if (std::system(commande.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", commande.c_str());
  return TempsEnfants() - avant;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_vectorisation <base> <repetitions>\n");
    return 2;
  }
  const std::string base = argv[1];
  const int n = std::max(1, std::atoi(argv[2]));
  // Positions kept as they are: the projection costs nothing here.
  BaseOuverte.ProjectionBase = new CProjection;
  BaseOuverte.ProjectionBase->DefinirType(CProjection::TypeInconnue);
  BaseOuverte.ProjectionBase->Finaliser();
  std::vector<double> selection, amincissement, trace, nous, potrace, grass;
  int arcs = 0;
  CImageVectorisation& image = ImageCourante;
  for (int r = 0; r < n; ++r) {
    if (!image.ChargerTiff(base.c_str(), "tif")) return 1;
    double t = TempsFil();
    image.SelectionnerRvb(0, 0, image.Largeur, image.Hauteur, 0, 100, 0, 100, 0, 100);
    const double t1 = TempsFil();
    image.Squelettiser(0, 0, image.Largeur, image.Hauteur);
    image.SupprimerEscaliers(0, 0, image.Largeur, image.Hauteur);
    const double t2 = TempsFil();
    if (!DocumentCourant.VectoriserImage("Frontieres", 0, 1, 1, 40, &image)) return 1;
    DocumentCourant.NettoyerArcs();
    const double t3 = TempsFil();
    arcs = DocumentCourant.NombreArcs;
    selection.push_back(t1 - t);
    amincissement.push_back(t2 - t1);
    trace.push_back(t3 - t2);
    nous.push_back(t3 - t);
    DocumentCourant.Reinitialiser();
    image.FermerImage();
    potrace.push_back(Commande("potrace -b geojson -o '" + base + "-potrace.geojson' '" + base + ".pbm'"));
    grass.push_back(Commande("bash '" + base + "-grass.sh' > /dev/null 2>&1"));
  }
  std::printf("%d arcs traced, %d repetitions, CPU medians\n", arcs, n);
  std::printf("  selection %.3f s, thinning %.3f s, tracing and cleaning %.3f s\n", Mediane(selection),
              Mediane(amincissement), Mediane(trace));
  const double a = Mediane(nous), b = Mediane(potrace), c = Mediane(grass);
  std::printf("vantrel (selection, thinning, tracing) %9.3f s\n", a);
  std::printf("potrace -b geojson (outlines)          %9.3f s   ratio vantrel / potrace %.2f\n", b, a / b);
  std::printf("GRASS r.in.gdal, r.thin, r.to.vect     %9.3f s   ratio vantrel / GRASS   %.2f\n", c, a / c);
  delete BaseOuverte.ProjectionBase;
  BaseOuverte.ProjectionBase = nullptr;
  return 0;
}
