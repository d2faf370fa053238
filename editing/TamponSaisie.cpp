/*
 * Keeps a digitising buffer as two globals, one for the object being digitised and one for the
 * distance tool. Points go into fixed arrays of 1000 through AjouterPoint (ground coordinates) or
 * AjouterPointEcran (pixels), and both advance the shared count and index through Avancer.
 * TerminerArc keeps the arc's two ends before emptying it. The datum shifts rewrite the stored
 * coordinates in place, and RecalculerPointsEcran reprojects the object buffer's pixels.
 */
#include "editing/TamponSaisie.h"

#include "commun/RangsConstruction.h"
#include "geodesy/Helmert.h"
#include "geodesy/Molodensky.h"
#include "platform/MessageBox.h"
#include "commun/EnvironnementAffichage.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"

// After the preferences, before the vector document.
OBJET_GLOBAL(kRangTamponSaisieObjet) TamponSaisie TamponSaisieObjet;
OBJET_GLOBAL(kRangTamponDistanceEcran) TamponSaisie TamponDistanceEcran;

TamponSaisie::TamponSaisie() = default;

// Resets counts, index, end flags and the current and anchor pixels only; the mode and distance
// settings and the stored arrays are kept.
void TamponSaisie::Vider() {
  NombrePoints = IndexPoint = 0;
  PremierPointMemorise = DernierPointMemorise = 0;
  PointCourant[0] = PointCourant[1] = 0;
  PointAncrage[0] = PointAncrage[1] = 0;
}

int TamponSaisie::TerminerArc() {
  // The ends are copied before the count is zeroed below; with no point, the remembered ends and
  // their flags are left as they were.
  if (NombrePoints > 0) {
    PremierPoint[0] = Points[0][0];
    PremierPoint[1] = Points[0][1];
    DernierPoint[0] = Points[NombrePoints - 1][0];
    DernierPoint[1] = Points[NombrePoints - 1][1];
    PremierPointMemorise = DernierPointMemorise = 1;
  }
  NombrePoints = IndexPoint = NombrePointsRetablissables = 0;
  PointSaisi = BoutonEnfonce = DrapeauArc = ToucheMaj = ToucheCtrl = 0;
  PointCourant[0] = PointCourant[1] = 0;
  PointAncrage[0] = PointAncrage[1] = 0;
  DernierPointEcran[0] = DernierPointEcran[1] = 0;
  PointCliqueGeo[0] = PointCliqueGeo[1] = 0.0;
  PointSaisiGeo[0] = PointSaisiGeo[1] = 0.0;
  DernierPointGeo[0] = DernierPointGeo[1] = 0.0;
  return 0;
}

int TamponSaisie::Avancer() {
  ++NombrePoints;
  ++IndexPoint;
  // Equality, not a bound: the warning sounds as the index steps onto 980, with 20 of the 1000
  // slots left.
  if (IndexPoint == PointsAvantAvertissement) {
    MessageBeep(MB_ICONEXCLAMATION);
    AfxMessageBox(Environnement.Texte("Vous pouvez encore saisir au maximum 20 points pour cet arc...",
                                      "Todavía puede tomar 20 puntos para este arco...",
                                      "You can take maximum 20 points more for this arc..."),
                  MB_OK | MB_ICONINFORMATION);
  }
  return 1;
}

int TamponSaisie::AjouterPoint(double x, double y) {
  // A full buffer (index 1000) returns 0 without writing; success returns 1.
  if (IndexPoint >= MaxPoints || IndexPoint < 0) return 0;
  Points[IndexPoint][0] = x;
  Points[IndexPoint][1] = y;
  return Avancer();
}

int TamponSaisie::AjouterPointEcran(int x, int y) {
  if (IndexPoint >= MaxPoints || IndexPoint < 0) return 0;
  PointsEcran[IndexPoint][0] = x;
  PointsEcran[IndexPoint][1] = y;
  return Avancer();
}

void TamponSaisie::ChangerDatumMolodensky(CMolodensky& molodensky) {
  for (int i = 0; i < IndexPoint && i < MaxPoints; ++i) {
    if (PointsEcran[i][0] == PointEcranIgnore) continue;
    double hauteur;
    // Input and output are the same array cells, so each point is replaced by its shifted
    // position; the height goes in as 0 and comes back unused.
    molodensky.Transformer(Points[i][0], Points[i][1], 0.0, Points[i][0], Points[i][1], hauteur);
  }
}

void TamponSaisie::ChangerDatumHelmert(const CHelmert& helmert) {
  for (int i = 0; i < IndexPoint && i < MaxPoints; ++i) {
    if (PointsEcran[i][0] == PointEcranIgnore) continue;
    double hauteur;
    helmert.Transformer(Points[i][0], Points[i][1], 0.0, Points[i][0], Points[i][1], hauteur);
  }
}

void RecalculerPointsEcran() {
  TamponSaisie& t = TamponSaisieObjet;
  if (t.PointSaisi == 1) GeoVersEcran(t.PointSaisiGeo[0], t.PointSaisiGeo[1], t.PointSaisiEcran[0], t.PointSaisiEcran[1]);
  if (t.NombrePoints > 0)
    GeoVersEcran(t.DernierPointGeo[0], t.DernierPointGeo[1], t.DernierPointEcran[0], t.DernierPointEcran[1]);
}

void OublierSaisieObjet() {
  TamponSaisieObjet.Vider();
}
