#include "document/LiensDocument.h"

#include <cmath>

namespace {

void DocumentVersFenetreDefaut(double x, double y, double& u, double& v) {
  if (x > 10800.0) x -= 21600.0;
  else if (x < -10800.0) x += 21600.0;
  u = x + 10800.0;
  v = 10800.0 - y;
}

void FenetreVersDocumentDefaut(double u, double v, double& x, double& y) {
  x = u - 10800.0;
  if (x > 10800.0) x -= 21600.0;
  y = 10800.0 - v;
}

void GeoVersProjectionDefaut(double x, double y, double& X, double& Y) {
  X = x * 1852.0;
  Y = (5400.0 - y) * 1852.0;
}

void ProjectionVersGeoDefaut(double X, double Y, double& x, double& y) {
  x = X / 1852.0;
  y = 5400.0 - Y / 1852.0;
}

int TypeProjectionDefaut() { return 0; }

void MinutesEnDegresDefaut(double x, double y, double& longitude, double& latitude) {
  if (x > 10800.0) x -= 21600.0;
  longitude = x / 60.0;
  latitude = (5400.0 - y) / 60.0;
}

bool EcrireVecteurProjectionDefaut(std::FILE* fichier) {
  for (int i = 0; i < 20; ++i)
    if (std::fprintf(fichier, "%.15f\n", 0.0) < 0) return false;
  return true;
}

bool EcrirePrjDefaut(std::FILE* fichier, int projete, int utmNord) {
  if (projete) return true;  // nothing known of the projection: empty text
  return std::fputs("GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
                    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
                    fichier) >= 0;
}

double MetresParPixelDefaut() { return 1852.0; }

void TerrainVersEcranDefaut(double X, double Y, int& px, int& py) {
  px = static_cast<int>(X / 1852.0);
  py = static_cast<int>(-Y / 1852.0);
}

void Rien() {}
void RienMode(int) {}
int SauverSousDefaut() { return 0; }
const char* RepertoireUtilisateurDefaut() { return ""; }

}  // namespace

LiensDocument LiensParDefaut() {
  return LiensDocument{DocumentVersFenetreDefaut, FenetreVersDocumentDefaut, GeoVersProjectionDefaut,
                       ProjectionVersGeoDefaut,   TypeProjectionDefaut,      MinutesEnDegresDefaut,
                       EcrireVecteurProjectionDefaut, EcrirePrjDefaut,       MetresParPixelDefaut,
                       TerrainVersEcranDefaut,    Rien,                      Rien,
                       RienMode,                  SauverSousDefaut,          RepertoireUtilisateurDefaut};
}

constinit LiensDocument Liens{DocumentVersFenetreDefaut, FenetreVersDocumentDefaut, GeoVersProjectionDefaut,
                              ProjectionVersGeoDefaut,   TypeProjectionDefaut,      MinutesEnDegresDefaut,
                              EcrireVecteurProjectionDefaut, EcrirePrjDefaut,       MetresParPixelDefaut,
                              TerrainVersEcranDefaut,    Rien,                      Rien,
                              RienMode,                  SauverSousDefaut,          RepertoireUtilisateurDefaut};
