/*
 * Answers the document's requests about coordinates, projection, scale and user directory from
 * whatever database is open at the moment of each call. Each function reads the global BaseOuverte
 * anew: while it is open, the function converts through its study window or projection; otherwise
 * it calls the matching entry of a default table built once. RelierDocumentABase stores these
 * functions in a LiensDocument, pairing the single-point and run forms where the table takes both,
 * so one table keeps following the database as it opens and closes.
 */
#include "database/LiensBase.h"

#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/PointQuiral.h"
#include "geodesy/Projection.h"

#include <algorithm>

namespace {

// A separate copy of the default table, built at static initialisation; every fallback below calls
// its entries, never the table that RelierDocumentABase fills.
const LiensDocument Defauts = LiensParDefaut();

// Null while no database is open, and also when an open database has no current study window;
// either case falls back on the defaults.
const CFenetreEtude* Fenetre() {
  return BaseOuverte.Ouverte ? BaseOuverte.FenetreEtudeCourante : nullptr;
}
CProjection* Projection() {
  return BaseOuverte.Ouverte ? BaseOuverte.ProjectionBase : nullptr;
}

void DocumentVersFenetre(double x, double y, double& u, double& v) {
  if (const CFenetreEtude* f = Fenetre())
    f->ConvertirDocumentVersFenetre(x, y, u, v);
  else
    Defauts.DocumentVersFenetre(x, y, u, v);
}

void DocumentVersFenetreSuite(const CPointQuiral* positions, int n, double* uv) {
  if (const CFenetreEtude* f = Fenetre())
    f->ConvertirDocumentVersFenetre(positions, n, uv);
  else
    Defauts.DocumentVersFenetre.Convertir(positions, n, uv);
}

void FenetreVersDocument(double u, double v, double& x, double& y) {
  if (const CFenetreEtude* f = Fenetre())
    f->ConvertirFenetreVersDocument(u, v, x, y);
  else
    Defauts.FenetreVersDocument(u, v, x, y);
}

void GeoVersProjection(double x, double y, double& X, double& Y) {
  if (const CProjection* p = Projection())
    p->ConvertirGeoVersProjection(x, y, X, Y);
  else
    Defauts.GeoVersProjection(x, y, X, Y);
}

// Runs go to the projection's run form in blocks, the vertices' pairs split
// into the longitudes and colatitudes it takes.
void GeoVersProjectionSuite(const CPointQuiral* positions, int n, double* XY) {
  const CProjection* p = Projection();
  if (!p) {
    Defauts.GeoVersProjection.Convertir(positions, n, XY);
    return;
  }
  // Blocks of 64 keep the scratch arrays on the stack: for n = 150 the blocks hold 64, 64 and 22
  // vertices, and the last one starts at vertex 128 and writes XY[256] to XY[299].
  constexpr int kBloc = 64;
  double longitude[kBloc], colatitude[kBloc], X[kBloc], Y[kBloc];
  for (int debut = 0; debut < n; debut += kBloc) {
    const int m = std::min(kBloc, n - debut);
    const CPointQuiral* s = positions + debut;
    for (int i = 0; i < m; ++i) {
      longitude[i] = s[i].x;
      colatitude[i] = s[i].y;
    }
    p->ConvertirGeoVersProjection(longitude, colatitude, X, Y, m);
    // The output interleaves X and Y, so vertex debut + i lands at XY[2 * (debut + i)] and the
    // next slot.
    double* d = XY + 2 * debut;
    for (int i = 0; i < m; ++i) {
      d[2 * i] = X[i];
      d[2 * i + 1] = Y[i];
    }
  }
}

void ProjectionVersGeo(double X, double Y, double& x, double& y) {
  if (const CProjection* p = Projection())
    p->ConvertirProjectionVersGeo(X, Y, x, y);
  else
    Defauts.ProjectionVersGeo(X, Y, x, y);
}

int TypeProjection() {
  const CProjection* p = Projection();
  return p ? p->Type : Defauts.TypeProjection();
}

bool EcrireVecteurProjection(std::FILE* fichier) {
  CProjection* p = Projection();
  if (!p) return Defauts.EcrireVecteurProjection(fichier);
  p->EcrireVecteur(fichier);
  // True unless the stream's error flag is set after the vector is written.
  return !std::ferror(fichier);
}

bool EcrirePrj(std::FILE* fichier, int projete, int utmNord) {
  // With no open database both the projection and the datum go as null to the export writer.
  return EcrirePrjExport(fichier, Projection(), BaseOuverte.Ouverte ? &BaseOuverte.DatumBase : nullptr, projete,
                         utmNord);
}

double MetresParPixel() {
  const CFenetreEtude* f = Fenetre();
  // Metres per pixel come from the study window's inverse scale.
  return f ? f->EchelleInverse : Defauts.MetresParPixel();
}

void TerrainVersEcran(double X, double Y, int& px, int& py) {
  // The test is for a study window, yet the conversion goes through BaseOuverte's own screen
  // conversion.
  if (Fenetre())
    BaseOuverte.ConvertirTerrainVersEcran(X, Y, px, py);
  else
    Defauts.TerrainVersEcran(X, Y, px, py);
}

const char* RepertoireUtilisateur() {
  return BaseOuverte.Ouverte ? BaseOuverte.RepertoireUtilisateur : Defauts.RepertoireUtilisateur();
}

}  // namespace

void RelierDocumentABase(LiensDocument& liens) {
  liens.DocumentVersFenetre = {DocumentVersFenetre, DocumentVersFenetreSuite};
  liens.FenetreVersDocument = FenetreVersDocument;
  liens.GeoVersProjection = {GeoVersProjection, GeoVersProjectionSuite};
  liens.ProjectionVersGeo = ProjectionVersGeo;
  liens.TypeProjection = TypeProjection;
  liens.EcrireVecteurProjection = EcrireVecteurProjection;
  liens.EcrirePrj = EcrirePrj;
  liens.MetresParPixel = MetresParPixel;
  liens.TerrainVersEcran = TerrainVersEcran;
  liens.RepertoireUtilisateur = RepertoireUtilisateur;
}
