#include "document/LiensDocument.h"

#include "database/SessionBase.h"
#include "geodesy/AngleDms.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/TextePrj.h"
#include "shell/FenetreEtude.h"

#include <cmath>

// Each link uses the open database when there is one; without a database
// (tests, tools) it falls back on a whole-world study window and a plate
// carree projection of 1852 m per arc-minute.

namespace {

const CFenetreEtude* Fenetre() {
  return BaseOuverte.Ouverte ? BaseOuverte.FenetreEtudeCourante : nullptr;
}
const CProjection* Projection() {
  return BaseOuverte.Ouverte ? BaseOuverte.ProjectionBase : nullptr;
}

void DocumentVersFenetreDefaut(double x, double y, double& u, double& v) {
  if (const CFenetreEtude* f = Fenetre()) {
    f->ConvertirDocumentVersFenetre(x, y, u, v);
    return;
  }
  if (x > 10800.0)
    x -= 21600.0;
  else if (x < -10800.0)
    x += 21600.0;
  u = x + 10800.0;
  v = 10800.0 - y;
}

void FenetreVersDocumentDefaut(double u, double v, double& x, double& y) {
  if (const CFenetreEtude* f = Fenetre()) {
    f->ConvertirFenetreVersDocument(u, v, x, y);
    return;
  }
  x = u - 10800.0;
  if (x > 10800.0) x -= 21600.0;
  y = 10800.0 - v;
}

void GeoVersProjectionDefaut(double x, double y, double& X, double& Y) {
  if (const CProjection* p = Projection()) {
    p->ConvertirGeoVersProjection(x, y, X, Y);
    return;
  }
  X = x * 1852.0;
  Y = (5400.0 - y) * 1852.0;
}

void ProjectionVersGeoDefaut(double X, double Y, double& x, double& y) {
  if (const CProjection* p = Projection()) {
    p->ConvertirProjectionVersGeo(X, Y, x, y);
    return;
  }
  x = X / 1852.0;
  y = 5400.0 - Y / 1852.0;
}

int TypeProjectionDefaut() {
  const CProjection* p = Projection();
  return p ? p->Type : 0;
}

void MinutesEnDegresDefaut(double x, double y, double& longitude, double& latitude) {
  ConvertirMinutesEnDegres(x, y, longitude, latitude);
}

bool EcrireVecteurProjectionDefaut(std::FILE* fichier) {
  if (BaseOuverte.Ouverte && BaseOuverte.ProjectionBase) {
    BaseOuverte.ProjectionBase->EcrireVecteur(fichier);
  } else {
    CProjection parDefaut;
    parDefaut.EcrireVecteur(fichier);
  }
  return !std::ferror(fichier);
}

bool EcrirePrjDefaut(std::FILE* fichier, int projete, int utmNord) {
  CProjection projection;
  if (projete) {
    if (BaseOuverte.Ouverte && BaseOuverte.ProjectionBase) projection.Copier(*BaseOuverte.ProjectionBase);
    if (projection.Type == 2 && utmNord) {
      double fausseAbscisse, fausseOrdonnee;
      projection.LireFausseOrigine(fausseAbscisse, fausseOrdonnee);
      projection.DefinirFausseOrigine(fausseAbscisse, 0.0);
    }
  } else {
    projection.DefinirDegresDecimaux();
  }
  projection.Finaliser();
  // The open database's datum; WGS 84 without a database.
  const CDatum datum = BaseOuverte.Ouverte ? BaseOuverte.DatumBase : CDatum();
  return EcrirePrj(fichier, datum, projection);
}

double MetresParPixelDefaut() {
  const CFenetreEtude* f = Fenetre();
  return f ? f->EchelleInverse : 1852.0;
}

void TerrainVersEcranDefaut(double X, double Y, int& px, int& py) {
  if (BaseOuverte.Ouverte && BaseOuverte.FenetreEtudeCourante) {
    BaseOuverte.ConvertirTerrainVersEcran(X, Y, px, py);
    return;
  }
  px = static_cast<int>(X / 1852.0);
  py = static_cast<int>(-Y / 1852.0);
}

void Rien() {}
void RienMode(int) {}
int SauverSousDefaut() {
  return 0;
}
const char* RepertoireUtilisateurDefaut() {
  return BaseOuverte.Ouverte ? BaseOuverte.RepertoireUtilisateur : "";
}

constexpr LiensDocument Defauts{
    .DocumentVersFenetre = DocumentVersFenetreDefaut,
    .FenetreVersDocument = FenetreVersDocumentDefaut,
    .GeoVersProjection = GeoVersProjectionDefaut,
    .ProjectionVersGeo = ProjectionVersGeoDefaut,
    .TypeProjection = TypeProjectionDefaut,
    .MinutesEnDegres = MinutesEnDegresDefaut,
    .EcrireVecteurProjection = EcrireVecteurProjectionDefaut,
    .EcrirePrj = EcrirePrjDefaut,
    .MetresParPixel = MetresParPixelDefaut,
    .TerrainVersEcran = TerrainVersEcranDefaut,
    .EffacerAffichageDocument = Rien,
    .OublierSaisie = Rien,
    .AfficherFermetureZones = Rien,
    .ChoisirModeOutil = RienMode,
    .SauverSous = SauverSousDefaut,
    .RepertoireUtilisateur = RepertoireUtilisateurDefaut,
};

}  // namespace

LiensDocument LiensParDefaut() {
  return Defauts;
}

constinit LiensDocument Liens = Defauts;
