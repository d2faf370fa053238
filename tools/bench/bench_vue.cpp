// The view's paint of a zones document at capacity: 499,000 arcs of 10 to 50
// vertices (the most a 499 × 499 grid of cells has within the 500,000 arcs a
// document holds) bounding 249,001 square zones that fill a 1920 × 1050 view. One
// paint with the fill off (the document drawn), and with the fill on and the
// image "ftimage" rebuilt first; beside them, the same pixel vertices drawn
// as plain polylines through the same device context. Run from an optimised
// tree: build/bench/tools/bench/bench_vue
#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "shell/VantrelView.h"
#include "tools/bench/Mediane.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLargeur = 1920, kHauteur = 1050;
constexpr int kCellules = 499;  // 499 × 499 zones, 2 × 499 × 500 arcs
constexpr int kRepetitions = 5;

using Horloge = std::chrono::steady_clock;

double Secondes(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

CPointQuiral Geo(double x, double y) {
  double X = x * 1000.0, Y = (kHauteur - 1 - y) * 1000.0, lon, colat;
  BaseOuverte.ProjectionBase->ConvertirProjectionVersGeo(X, Y, lon, colat);
  return {lon, colat};
}

// An arc from (x1, y1) to (x2, y2) in pixels with n vertices that wiggle
// across its line by less than a third of a cell.
CArc* Arc(std::mt19937& g, double x1, double y1, double x2, double y2, int n, int gauche, int droite) {
  std::uniform_real_distribution<double> ecart(-0.3, 0.3);
  auto* arc = new CArc(n);
  for (int k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / (n - 1);
    const double e = (k == 0 || k == n - 1) ? 0.0 : ecart(g);
    const double x = x1 + t * (x2 - x1) + (y1 == y2 ? 0.0 : e), y = y1 + t * (y2 - y1) + (x1 == x2 ? 0.0 : e);
    arc->ModifierSommet(k, Geo(x, y));
  }
  arc->NombreSommets = n;
  arc->ZoneGauche = gauche;
  arc->ZoneDroite = droite;
  arc->CalculerFenetre();
  return arc;
}

void Construire() {
  CDocumentVecteur& d = DocumentCourant;
  d.CreerEntete("bench", 25000, "bench", 0, 1, 10);
  d.Ouvert = 1;
  std::mt19937 g(42);
  std::uniform_int_distribution<int> sommets(10, 50);
  const double w = static_cast<double>(kLargeur) / kCellules, h = static_cast<double>(kHauteur) / kCellules;
  auto zone = [](int i, int j) { return (i < 0 || j < 0 || i >= kCellules || j >= kCellules) ? 2 : 20 + i * kCellules + j; };
  for (int i = 0; i < kCellules; ++i)
    for (int j = 0; j < kCellules; ++j) {
      const int n = d.NombreObjets++;
      const CPointQuiral c = Geo((j + 0.5) * w, (i + 0.5) * h);
      d.Coordonnees[2 * n] = c.x;
      d.Coordonnees[2 * n + 1] = c.y;
      d.NumerosZones[n] = zone(i, j);
      char cle[16];
      std::snprintf(cle, sizeof cle, "K%d", (i * 7 + j) % 90);
      d.EcrireCleValeur(n, cle, 0.0);
    }
  d.ProchainNumeroZone = 20 + kCellules * kCellules;
  // Horizontal sides: between row i - 1 and row i; vertical sides between columns.
  for (int i = 0; i <= kCellules; ++i)
    for (int j = 0; j < kCellules; ++j)
      d.Arcs[d.NombreArcs++] = Arc(g, j * w, i * h, (j + 1) * w, i * h, sommets(g), zone(i, j), zone(i - 1, j));
  for (int j = 0; j <= kCellules; ++j)
    for (int i = 0; i < kCellules; ++i)
      d.Arcs[d.NombreArcs++] = Arc(g, j * w, i * h, j * w, (i + 1) * h, sommets(g), zone(i, j - 1), zone(i, j));
}

}  // namespace

int main() {
  Environnement.LargeurClient = Environnement.LargeurEcran = kLargeur;
  Environnement.HauteurClient = Environnement.HauteurEcran = kHauteur;
  RelierDocumentABase(Liens);
  BaseOuverte.ProjectionBase = new CProjection;
  BaseOuverte.FenetreEtudeCourante = new CFenetreEtude;
  BaseOuverte.FenetreEtudeCourante->DefinirEmprise(-600, 6000, 600, 4800);
  BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, 0, 0, kLargeur * 1000.0,
                                                          kHauteur * 1000.0, kLargeur, kHauteur);
  BaseOuverte.Ouverte = 1;
  const std::string dossier = (std::filesystem::temp_directory_path() / "vantrel-bench-vue").string();
  std::filesystem::create_directories(dossier);
  const std::string ftimage = dossier + "/ftimage";

  auto debut = Horloge::now();
  Construire();
  std::printf("document: %d arcs, %d vertices, %d zones, built in %.2f s\n", DocumentCourant.NombreArcs,
              DocumentCourant.CompterSommets(), DocumentCourant.NombreObjets, Secondes(debut));

  // The pixel vertices of every arc, for the plain polylines.
  std::vector<POINT> points;
  std::vector<int> debuts;
  for (int a = 0; a < DocumentCourant.NombreArcs; ++a) {
    const CArc* arc = DocumentCourant.Arcs[a];
    debuts.push_back(static_cast<int>(points.size()));
    for (int k = 0; k < arc->NombreSommets; ++k) {
      int x, y;
      BaseOuverte.ConvertirGeoVersEcran(arc->Sommets[static_cast<std::size_t>(k)].x,
                                       arc->Sommets[static_cast<std::size_t>(k)].y, x, y);
      POINT p;
      p.x = x;
      p.y = y;
      points.push_back(p);
    }
  }
  debuts.push_back(static_cast<int>(points.size()));

  QImage im(kLargeur, kHauteur, QImage::Format_RGB32);
  plateforme::DCSurface dc(&im);
  Preferences.TracerLesNoeuds = 0;
  std::vector<double> sansRemplissage, avecRemplissage, polylignes;
  for (int r = 0; r < kRepetitions; ++r) {
    // Interleaved: the reference, the paint without fill, the paint with the
    // fill image rebuilt.
    debut = Horloge::now();
    CPen stylo(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* ancien = dc.SelectObject(&stylo);
    for (std::size_t a = 0; a + 1 < debuts.size(); ++a)
      dc.Polyline(&points[static_cast<std::size_t>(debuts[a])], debuts[a + 1] - debuts[a]);
    dc.SelectObject(ancien);
    polylignes.push_back(Secondes(debut));

    debut = Horloge::now();
    DocumentCourant.Tracer(&dc);
    sansRemplissage.push_back(Secondes(debut));

    debut = Horloge::now();
    Preferences.ModeRemplissageZones = 1;
    DocumentCourant.ARedessiner = 1;
    DocumentCourant.EcrireImageRemplissage(ftimage.c_str());
    if (std::FILE* f = std::fopen(ftimage.c_str(), "rb")) {
      CVantrelView::TracerRemplissage(&dc, f);
      std::fclose(f);
    }
    DocumentCourant.Tracer(&dc);
    avecRemplissage.push_back(Secondes(debut));
  }
  const double p = Mediane(polylignes), s = Mediane(sansRemplissage), a = Mediane(avecRemplissage);
  std::printf("plain Polyline of the same vertices: %8.3f s\n", p);
  std::printf("paint, fill off:                     %8.3f s  (ratio %.2f)\n", s, s / p);
  std::printf("paint, fill on, ftimage rebuilt:     %8.3f s  (ratio %.2f)\n", a, a / p);
  std::filesystem::remove_all(dossier);
  return 0;
}
