// Vectorisation of known geometry: the countries' borders over Europe,
// rasterised by GDAL, loaded, selected by colour, thinned, traced and
// exported as a Shapefile, then compared with the borders they came from.
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "raster/ImageVectorisation.h"
#include "tests/common/Test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Segment {
  double x1, y1, x2, y2;
};

// The segments of the LINESTRING / MULTILINESTRING texts of a CSV written
// with GEOMETRY=AS_WKT (one geometry a row); with tailles, the larger side
// of the extent of each line (innermost parenthesised run), and with
// premiers the index of its first segment.
std::vector<Segment> LireSegments(const std::string& csv, std::vector<double>* tailles = nullptr,
                                  std::vector<std::size_t>* premiers = nullptr) {
  std::vector<Segment> segments;
  std::size_t i = 0;
  while ((i = csv.find("LINESTRING", i)) != std::string::npos) {
    const std::size_t fin = csv.find('"', i);
    const std::string wkt = csv.substr(i, fin == std::string::npos ? std::string::npos : fin - i);
    i = fin == std::string::npos ? csv.size() : fin;
    // Each innermost parenthesised run is one line.
    std::size_t p = 0;
    while ((p = wkt.find('(', p)) != std::string::npos) {
      if (p + 1 < wkt.size() && wkt[p + 1] == '(') {
        ++p;
        continue;
      }
      const std::size_t q = wkt.find(')', p);
      std::string run = wkt.substr(p + 1, q - p - 1);
      std::replace(run.begin(), run.end(), ',', ' ');
      std::istringstream in(run);
      double x, y, px = 0, py = 0;
      double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
      bool premier = true;
      if (premiers) premiers->push_back(segments.size());
      while (in >> x >> y) {
        if (!premier) segments.push_back({px, py, x, y});
        px = x, py = y, premier = false;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
      if (tailles) tailles->push_back(std::max(x1 - x0, y1 - y0));
      p = q;
    }
  }
  return segments;
}

// Nearest distance from points to a set of segments, through a grid of
// cells of side `cellule`; distances beyond `portee` read as portee (the
// measures below look 8 pixels around).
class Proximite {
 public:
  Proximite(const std::vector<Segment>& segments, double cellule) : m_segments(segments), m_cellule(cellule) {
    for (std::size_t k = 0; k < segments.size(); ++k) {
      const Segment& s = segments[k];
      const long long c0 = Cle(std::min(s.x1, s.x2)), c1 = Cle(std::max(s.x1, s.x2));
      const long long r0 = Cle(std::min(s.y1, s.y2)), r1 = Cle(std::max(s.y1, s.y2));
      for (long long c = c0; c <= c1; ++c)
        for (long long r = r0; r <= r1; ++r) m_grille[c * 1000003LL + r].push_back(k);
    }
  }
  double Distance(double x, double y, double portee) const {
    double meilleure = portee;
    const long long n = static_cast<long long>(std::ceil(portee / m_cellule));
    const long long c = Cle(x), r = Cle(y);
    for (long long dc = -n; dc <= n; ++dc)
      for (long long dr = -n; dr <= n; ++dr) {
        auto it = m_grille.find((c + dc) * 1000003LL + (r + dr));
        if (it == m_grille.end()) continue;
        for (std::size_t k : it->second) meilleure = std::min(meilleure, DistanceSegment(m_segments[k], x, y));
      }
    return meilleure;
  }

 private:
  long long Cle(double v) const { return static_cast<long long>(std::floor(v / m_cellule)); }
  static double DistanceSegment(const Segment& s, double x, double y) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - s.x1 - t * dx, y - s.y1 - t * dy);
  }
  const std::vector<Segment>& m_segments;
  double m_cellule;
  std::unordered_map<long long, std::vector<std::size_t>> m_grille;
};

// Points every `pas` along the segments.
std::vector<std::pair<double, double>> Echantillons(const std::vector<Segment>& segments, double pas) {
  std::vector<std::pair<double, double>> points;
  for (const Segment& s : segments) {
    const double l = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    const int n = std::max(1, static_cast<int>(l / pas));
    for (int k = 0; k < n; ++k) points.push_back({s.x1 + (s.x2 - s.x1) * k / n, s.y1 + (s.y2 - s.y1) * k / n});
  }
  return points;
}

struct Ecarts {
  double maximum = 0;
  double partDans15 = 0;  // share within 1.5 pixels
  double partDans2 = 0;   // share within 2 pixels
};

Ecarts Mesurer(const Proximite& cible, const std::vector<std::pair<double, double>>& points, double pixel) {
  Ecarts e;
  int dans = 0, dans15 = 0;
  for (auto [x, y] : points) {
    const double d = cible.Distance(x, y, 8 * pixel) / pixel;
    e.maximum = std::max(e.maximum, d);
    dans += d <= 2.0;
    dans15 += d <= 1.5;
  }
  e.partDans15 = points.empty() ? 0.0 : static_cast<double>(dans15) / points.size();
  e.partDans2 = points.empty() ? 0.0 : static_cast<double>(dans) / points.size();
  return e;
}

std::string Csv(const std::string& source, const std::string& couche) {
  int code = 1;
  const std::string sortie = test::Executer("ogr2ogr -f CSV /vsistdout/ '" + source + "' " + couche +
                                                " -lco GEOMETRY=AS_WKT 2>/dev/null",
                                            &code);
  EXPECT_EQ(code, 0) << source;
  return sortie;
}

struct VectorisationInterop : testing::Test {
  void SetUp() override {
    if (!test::OutilPresent("gdal_rasterize") || !test::OutilPresent("ogr2ogr"))
      GTEST_SKIP() << "gdal-bin is not installed";
    BaseOuverte.ProjectionBase = new CProjection;
    BaseOuverte.ProjectionBase->DefinirType(CProjection::TypeMercator);
    BaseOuverte.ProjectionBase->Finaliser();
    BaseOuverte.Ouverte = 1;
    RelierDocumentABase(Liens);
    dossier = test::Temporaire();
  }
  void TearDown() override {
    if (ImageCourante.Chargee) ImageCourante.FermerImage();
    DocumentCourant.Reinitialiser();
    Liens = LiensParDefaut();
    BaseOuverte.Ouverte = 0;
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.ProjectionBase = nullptr;
  }

  // The borders of the countries over Europe in the Mercator of the demo,
  // clipped to the picture's extent, and the picture's georeferencing.
  void PreparerFrontieres() {
    const std::string pays = test::Source("tests/data/pays/countries-50m.shp");
    // Ground extent: 15° W to 40° E, 34° N to 66° N, through the program's
    // own Mercator.
    double x1, y1, x2, y2;
    BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(-15 * 60.0, (90 - 34) * 60.0, x1, y1);
    BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(40 * 60.0, (90 - 66) * 60.0, x2, y2);
    resolution = (x2 - x1) / 2000.0;
    hauteur = static_cast<int>(std::ceil((y2 - y1) / resolution));
    xmin = x1, ymin = y1;
    char te[256];
    std::snprintf(te, sizeof te, "-te %.6f %.6f %.6f %.6f -tr %.9f %.9f", xmin, ymin, xmin + 2000 * resolution,
                  ymin + hauteur * resolution, resolution, resolution);
    etendue = te;
    int code = 1;
    test::Executer("ogr2ogr -f SQLite -dsco SPATIALITE=YES '" + dossier + "/frontieres.sqlite' '" + pays +
                       "' -dialect SQLite -sql 'SELECT ST_Boundary(geometry) AS geometry FROM \"countries-50m\"'"
                       " -nln frontieres -nlt MULTILINESTRING -clipsrc -16 33 41 67 -t_srs EPSG:3395 2>&1",
                   &code);
    ASSERT_EQ(code, 0);
  }
  // The picture of the layer <couche> of <couche>.sqlite, white on black,
  // as <nom>.tif with its description.
  void Rasteriser(const std::string& couche, const std::string& nom) {
    int code = 1;
    test::Executer("gdal_rasterize -q -burn 255 -ot Byte -init 0 " + etendue + " -l " + couche + " '" + dossier +
                       "/" + couche + ".sqlite' '" + dossier + "/" + nom + ".tif' 2>&1",
                   &code);
    ASSERT_EQ(code, 0);
    char car[256];
    std::snprintf(car, sizeof car, ".Resolution %.9f\n.Xbas %.6f\n.Ybas %.6f\n", resolution, xmin, ymin);
    test::EcrireOctets(dossier + "/" + nom + ".car", car);
  }
  // Loaded, white selected, thinned, traced as lines, cleaned, exported.
  std::vector<Segment> Vectoriser(const std::string& nom) {
    const std::string base = dossier + "/" + nom;
    EXPECT_EQ(ImageCourante.ChargerTiff(base.c_str(), "tif"), 1);
    ImageCourante.LireGeoreferencement();
    CImageVectorisation& i = ImageCourante;
    EXPECT_GT(i.SelectionnerRvb(0, 0, i.Largeur, i.Hauteur, 200, 255, 200, 255, 200, 255), 0);
    i.Squelettiser(0, 0, i.Largeur, i.Hauteur);
    i.SupprimerEscaliers(0, 0, i.Largeur, i.Hauteur);
    EXPECT_EQ(DocumentCourant.VectoriserImage(nom.c_str(), 0, 1, 1, 40, &i), 1);
    DocumentCourant.NettoyerArcs();
    EXPECT_EQ(DocumentCourant.ExporterShapefile((base + "-lignes").c_str(), 1, 1, 0), 1);
    ImageCourante.FermerImage();
    return LireSegments(Csv(base + "-lignes.shp", nom + "-lignes"));
  }

  std::string dossier, etendue;
  double resolution = 0, xmin = 0, ymin = 0;
  int hauteur = 0;
};

}  // namespace

TEST_F(VectorisationInterop, FrontieresDeLEurope) {
  ASSERT_NO_FATAL_FAILURE(PreparerFrontieres());
  std::vector<double> tailles;
  std::vector<std::size_t> premiers;
  const std::vector<Segment> source = LireSegments(Csv(dossier + "/frontieres.sqlite", "frontieres"), &tailles, &premiers);
  ASSERT_GT(source.size(), 1000u);
  const Proximite versSource(source, 4 * resolution);
  // The borders sampled along every line at least 3 pixels across; the
  // smaller ones (islets a few pixels wide, which the thinning reduces to
  // a dot) are counted apart.
  std::vector<Segment> grandes;
  int petites = 0;
  for (std::size_t l = 0; l < premiers.size(); ++l) {
    const std::size_t fin = l + 1 < premiers.size() ? premiers[l + 1] : source.size();
    if (tailles[l] < 3 * resolution) {
      ++petites;
      continue;
    }
    grandes.insert(grandes.end(), source.begin() + static_cast<std::ptrdiff_t>(premiers[l]),
                   source.begin() + static_cast<std::ptrdiff_t>(fin));
  }
  std::printf("%zu border lines, %d under 3 pixels across left out of the sampling\n", premiers.size(), petites);
  // Only the borders on the picture, two pixels in from its edges.
  std::vector<std::pair<double, double>> echantillonsSource;
  for (auto [x, y] : Echantillons(grandes, resolution))
    if (x > xmin + 2 * resolution && x < xmin + 1998 * resolution && y > ymin + 2 * resolution &&
        y < ymin + (hauteur - 2) * resolution)
      echantillonsSource.push_back({x, y});

  // One-pixel lines: every vectorised point within 1.5 pixels of a border.
  ASSERT_NO_FATAL_FAILURE(Rasteriser("frontieres", "fines"));
  const std::vector<Segment> fines = Vectoriser("fines");
  ASSERT_GT(fines.size(), 500u);
  // Vertices lie on a pixel's upper-right corner, half a pixel off the
  // pixel's centre: with the rasteriser's own half pixel, a few corners of
  // diagonal runs come within 2 pixels only.
  const Ecarts aller = Mesurer(versSource, Echantillons(fines, resolution / 2), resolution);
  EXPECT_LE(aller.maximum, 2.0);
  EXPECT_GE(aller.partDans15, 0.995);
  const Ecarts retour = Mesurer(Proximite(fines, 4 * resolution), echantillonsSource, resolution);
  EXPECT_GE(retour.partDans2, 0.98) << "maximum " << retour.maximum;

  // Strokes of half-width 2 pixels, thinned to their centre lines.
  int code = 1;
  char sql[256];
  std::snprintf(sql, sizeof sql, "SELECT ST_Buffer(geometry, %.6f) AS geometry FROM frontieres", 2 * resolution);
  test::Executer("ogr2ogr -f SQLite -dsco SPATIALITE=YES '" + dossier + "/epaisses.sqlite' '" + dossier +
                     "/frontieres.sqlite' -dialect SQLite -sql '" + sql + "' -nln epaisses 2>&1",
                 &code);
  ASSERT_EQ(code, 0);
  ASSERT_NO_FATAL_FAILURE(Rasteriser("epaisses", "epaisses"));
  const std::vector<Segment> epaisses = Vectoriser("epaisses");
  ASSERT_GT(epaisses.size(), 500u);
  const Ecarts allerEpaisses = Mesurer(versSource, Echantillons(epaisses, resolution / 2), resolution);
  // The thinning moves centre lines near stroke ends, junctions and where
  // strokes merge (coasts with islets): a few points lie up to 6 pixels off.
  EXPECT_LE(allerEpaisses.maximum, 6.5);
  EXPECT_GE(allerEpaisses.partDans2, 0.90);
  const Ecarts retourEpaisses = Mesurer(Proximite(epaisses, 4 * resolution), echantillonsSource, resolution);
  EXPECT_GE(retourEpaisses.partDans2, 0.95) << "maximum " << retourEpaisses.maximum;
  std::printf("one-pixel lines: %.2f px at most, %.2f %% within 1.5 px, %.2f %% of the borders within 2 px; "
              "thick strokes: %.2f px at most, %.2f %% within 2 px, %.2f %% of the borders within 2 px\n",
              aller.maximum, 100 * aller.partDans15, 100 * retour.partDans2, allerEpaisses.maximum,
              100 * allerEpaisses.partDans2, 100 * retourEpaisses.partDans2);
}
