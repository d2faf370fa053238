// The view's digitising tools (points, centroids, vertices of lines and
// arcs), its navigation (window on screen, zooms, pan, wheel, automatic
// panning), the double click and the on-screen distance tool.
#include "shell/VantrelView.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/PreferencesGlobales.h"
#include "commun/TracesVue.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/TamponSaisie.h"
#include "geodesy/Projection.h"
#include "platform/Controles.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/ObjetsGdi.h"
#include "shell/ActionsPalettes.h"
#include "shell/Cartotheque.h"
#include "shell/DialogDistanceEcran.h"
#include "shell/MainFrame.h"
#include "shell/ObjetsGlobaux.h"
#include "shell/OutilsVue.h"
#include "shell/VantrelDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A single vertex has no triangle: its area counts as this much, so that
// the next cursor position is always taken.
constexpr int kSurfaceUnSommet = 100000;
// Pen of the distance line (display-palette entry) and its width.
constexpr int kEntreeDistance = 251;
constexpr int kLargeurDistance = 2;
// The two distances the snapping search of the point tool is given.
constexpr double kDistanceAccrochage1 = 50.0;
constexpr double kDistanceAccrochage2 = 100.0;

// Invalidates the square of a cross of half-size TailleCroix centred on (x, y): with TailleCroix =
// 4 at (100, 50), that is pixels 96-104 by 46-54.
void InvaliderCroix(CWnd* vue, int x, int y) {
  const int c = Preferences.TailleCroix;
  CRect r(x - c, y - c, x + c + 1, y + c + 1);
  vue->InvalidateRect(&r, TRUE);
}

// Shows a pixel length, converted by MetresParPixel, in the coordinates window; it shows nothing
// when there is no frame.
void AfficherLongueur(double pixels) {
  if (CMainFrame* cadre = vue::Cadre()) cadre->FenetreCoordonnees.AfficherDistance(pixels * vue::MetresParPixel());
}

// Takes a vertex at pixel (x, y): stored, drawn from the last pixel, and
// shown in the palette. False when the buffer is full.
bool PrendreSommet(CDC* dc, int x, int y) {
  TamponSaisie& t = TamponSaisieObjet;
  double gx, gy;
  vue::EcranVersGeo(CPoint(x, y), gx, gy);
  t.PointCliqueGeo[0] = gx;
  t.PointCliqueGeo[1] = gy;
  // The clicked position is stored even when the buffer refuses the vertex. In that case nothing
  // is drawn and the last pixel stays as it was.
  if (!t.AjouterPoint(gx, gy)) return false;
  // The new segment is drawn in copy mode and stays on screen; only the rubber segment is drawn
  // not-XOR.
  vue::TracerSegmentSaisie(dc, t.DernierPointEcran[0], t.DernierPointEcran[1], x, y, R2_COPYPEN);
  t.DernierPointGeo[0] = gx;
  t.DernierPointGeo[1] = gy;
  t.DernierPointEcran[0] = x;
  t.DernierPointEcran[1] = y;
  palettes::ApresPointClique();
  return true;
}

// The distance tool's rubber segment, in the background colour and
// not-XOR: drawn twice it is gone.
void TracerElastiqueDistance(CDC* dc, int x1, int y1, int x2, int y2) {
  CPen stylo(PS_SOLID, kLargeurDistance, Environnement.CouleurFond);
  CPen* ancien = dc->SelectObject(&stylo);
  const int mix = dc->SetROP2(R2_NOTXORPEN);
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
  dc->SetROP2(mix);
  dc->SelectObject(ancien);
}

// The straight-line length between two pixels after both are converted to terrain coordinates, so
// the window's scale is applied.
double DistanceSol(int x1, int y1, int x2, int y2) {
  double X1, Y1, X2, Y2;
  BaseOuverte.ConvertirEcranVersTerrain(x1, y1, X1, Y1);
  BaseOuverte.ConvertirEcranVersTerrain(x2, y2, X2, Y2);
  return std::hypot(X2 - X1, Y2 - Y1);
}

// Two decimals: 1234.567 becomes 1234.57.
void FormaterLongueur(CString& texte, double longueur) {
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%.2f", longueur);
  texte = tampon;
}

}  // namespace

// ---------------------------------------------------------------------------
// Digitising.

void CVantrelView::PresserSaisiePoint(CDC* dc, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  // The old cross's area is invalidated rather than drawn over, so the next paint removes it.
  if (t.PointSaisi == 1) InvaliderCroix(this, t.PointSaisiEcran[0], t.PointSaisiEcran[1]);
  t.PointSaisiEcran[0] = p.x;
  t.PointSaisiEcran[1] = p.y;
  vue::EcranVersGeo(p, t.PointSaisiGeo[0], t.PointSaisiGeo[1]);
  // With the palette's Snap, the chosen relation's nearest object takes the
  // point's place when the relation finds one.
  const CMainFrame* cadre = vue::Cadre();
  const int relation = cadre ? cadre->BarreSaisiePoint.RelationAccrochage : 0;
  // Snapping needs Accrochage on and a relation index from 1 to NombreRelations that has an
  // object; otherwise the click stays where it is.
  if (cadre && cadre->BarreSaisiePoint.Accrochage && relation >= 1 && relation <= BaseOuverte.NombreRelations &&
      BaseOuverte.Relations[relation]) {
    double position[2] = {t.PointSaisiGeo[0], t.PointSaisiGeo[1]};
    int premier = 0, second = 0;
    // ChercherObjetProche rewrites position with the found object's position. The pixel is then
    // recomputed from it so that the cross sits on the object.
    if (BaseOuverte.Relations[relation]->ChercherObjetProche(position, kDistanceAccrochage1, kDistanceAccrochage2,
                                                              &premier, &second)) {
      t.PointSaisiGeo[0] = position[0];
      t.PointSaisiGeo[1] = position[1];
      const CPoint q = vue::GeoVersPixel(position[0], position[1]);
      t.PointSaisiEcran[0] = q.x;
      t.PointSaisiEcran[1] = q.y;
    }
  }
  t.PointSaisi = 1;
  TracerCroixSommet(dc, t.PointSaisiEcran[0], t.PointSaisiEcran[1], Preferences.CouleurSaisie);
  palettes::PointPlace();
  // A click near a side of the view may pan the window when AutoPan is on.
  DefilementAutomatique(p.x, p.y);
}

void CVantrelView::PresserCentroide(CDC* dc, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  if (t.PointSaisi == 1) {
    // The old cross's pixel is recomputed from its geographic position, so the area invalidated
    // matches the current window.
    const CPoint ancien = vue::GeoVersPixel(t.PointSaisiGeo[0], t.PointSaisiGeo[1]);
    t.PointSaisiEcran[0] = ancien.x;
    t.PointSaisiEcran[1] = ancien.y;
    InvaliderCroix(this, ancien.x, ancien.y);
  }
  t.PointSaisiEcran[0] = p.x;
  t.PointSaisiEcran[1] = p.y;
  vue::EcranVersGeo(p, t.PointSaisiGeo[0], t.PointSaisiGeo[1]);
  t.PointSaisi = 1;
  TracerCroixSommet(dc, p.x, p.y, Preferences.CouleurSaisie);
  palettes::CentroidePlace();
}

// The first click starts the buffer and the rubber segment at its pixel; each later click takes a
// vertex. With SaisieUp, every click after the first toggles continuous entry, which lets
// BougerSaisieArc take vertices without the button held.
void CVantrelView::PresserSommet(CDC* dc, CPoint p, bool contraintes) {
  TamponSaisie& t = TamponSaisieObjet;
  int x = p.x, y = p.y;
  // Constraints change the pixel that is taken, but DefilementAutomatique still receives the raw
  // click.
  if (contraintes) vue::AppliquerContraintes(x, y);
  if (t.NombrePoints == 0) {
    double gx, gy;
    vue::EcranVersGeo(CPoint(x, y), gx, gy);
    t.PointCliqueGeo[0] = gx;
    t.PointCliqueGeo[1] = gy;
    if (t.AjouterPoint(gx, gy)) {
      t.DernierPointGeo[0] = gx;
      t.DernierPointGeo[1] = gy;
      t.DernierPointEcran[0] = t.PointCourant[0] = x;
      t.DernierPointEcran[1] = t.PointCourant[1] = y;
      palettes::ApresPointClique();
      t.SaisieContinueActive = Preferences.SaisieUp == 1 ? 1 : 0;
    }
  } else {
    if (Preferences.SaisieUp) t.SaisieContinueActive = !t.SaisieContinueActive;
    // The rubber segment ends where the new segment begins: erased first,
    // it starts again from the new vertex.
    const bool simple = t.ModeSaisieArcs == TamponSaisie::SaisieSimple;
    if (simple)
      vue::TracerSegmentSaisie(dc, t.DernierPointEcran[0], t.DernierPointEcran[1], t.PointCourant[0],
                               t.PointCourant[1], R2_NOTXORPEN);
    if (PrendreSommet(dc, x, y)) {
      t.PointCourant[0] = x;
      t.PointCourant[1] = y;
    } else if (simple) {
      vue::TracerSegmentSaisie(dc, t.DernierPointEcran[0], t.DernierPointEcran[1], t.PointCourant[0],
                               t.PointCourant[1], R2_NOTXORPEN);
    }
  }
  DefilementAutomatique(p.x, p.y);
}

// In simple mode the mouse only moves the rubber segment: the old one is erased, the new one drawn
// and its length shown. In the continuous modes the cursor becomes a vertex when continuous entry
// is on or the button is held, and it is far enough from the last vertex.
void CVantrelView::BougerSaisieArc(CDC* dc, UINT drapeaux, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  if (t.NombrePoints < 1) return;
  int x = p.x, y = p.y;
  vue::AppliquerContraintes(x, y);
  if (t.ModeSaisieArcs == TamponSaisie::SaisieSimple) {
    vue::TracerSegmentSaisie(dc, t.DernierPointEcran[0], t.DernierPointEcran[1], t.PointCourant[0], t.PointCourant[1],
                             R2_NOTXORPEN);
    t.PointCourant[0] = x;
    t.PointCourant[1] = y;
    vue::TracerSegmentSaisie(dc, t.DernierPointEcran[0], t.DernierPointEcran[1], x, y, R2_NOTXORPEN);
    AfficherLongueur(std::hypot(x - t.DernierPointEcran[0], y - t.DernierPointEcran[1]));
    return;
  }
  if (!t.SaisieContinueActive && !(t.BoutonEnfonce && (drapeaux & MK_LBUTTON))) return;
  const int dx = x - t.DernierPointEcran[0], dy = y - t.DernierPointEcran[1];
  bool prendre;
  if (t.ModeSaisieArcs == TamponSaisie::SaisieContinueSurface) {
    int surface = kSurfaceUnSommet;
    if (t.NombrePoints >= 2) {
      const CPoint a = vue::GeoVersPixel(t.Points[t.NombrePoints - 2][0], t.Points[t.NombrePoints - 2][1]);
      // This is twice the area of the triangle formed by the last two vertices and the cursor,
      // computed as a 64-bit cross product. With the vertices at (0, 0) and (10, 0) and the cursor
      // at (10, 5) it is |10·5 - 0·0| = 50, taken only if SurfaceMinimale is below 50.
      const long long ux = t.DernierPointEcran[0] - a.x, uy = t.DernierPointEcran[1] - a.y;
      surface = static_cast<int>(std::llabs(ux * dy - uy * static_cast<long long>(dx)));
    }
    prendre = surface > t.SurfaceMinimale;
  } else {
    // Distance and angle modes both take the cursor by its distance.
    prendre = dx * dx + dy * dy > t.DistanceMinimaleCarre;
  }
  // A step of (3, 4) from the last vertex has a squared distance of 25 and is taken only if
  // DistanceMinimaleCarre is below 25. A full buffer leaves PointCourant unchanged.
  if (prendre && PrendreSommet(dc, x, y)) {
    t.PointCourant[0] = x;
    t.PointCourant[1] = y;
  }
}

// ---------------------------------------------------------------------------
// Navigation.

void CVantrelView::RelacherRectangleFenetre(CPoint p) {
  // The dragged rectangle becomes the new window after it is stretched on one side to the screen's
  // proportions. A 1280 x 1024 screen gives rapport 0.8, so a rectangle 1000 wide and 500 high
  // (0.5 < 0.8) becomes 1000 by 800. A flat rectangle changes nothing, and the previous tool comes
  // back either way.
  const TamponSaisie& t = TamponSaisieObjet;
  CMainFrame* cadre = vue::Cadre();
  double X1, Y1, X2, Y2;
  BaseOuverte.ConvertirEcranVersTerrain(t.PointAncrage[0], t.PointAncrage[1], X1, Y1);
  BaseOuverte.ConvertirEcranVersTerrain(p.x, p.y, X2, Y2);
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  const double largeur = X2 - X1, hauteur = Y2 - Y1;
  if (largeur > 0.0 && hauteur > 0.0 && BaseOuverte.Ouverte) {
    // The window keeps the screen's proportions (the client's when the
    // screen size is unknown).
    const int le = Environnement.LargeurEcran > 0 ? Environnement.LargeurEcran : Environnement.LargeurClient;
    const int he = Environnement.LargeurEcran > 0 ? Environnement.HauteurEcran : Environnement.HauteurClient;
    const double rapport = le > 0 ? static_cast<double>(he) / le : 1.0;
    if (hauteur / largeur < rapport)
      Y2 = Y1 + largeur * rapport;
    else
      X2 = X1 + hauteur / rapport;
    vue::ChangerFenetreVue(X1, Y1, X2, Y2);
  }
  if (cadre) cadre->RetablirModeOutil();
}

// Centres the window on the clicked point with its width and height divided by f: with f = 2, a
// window 1000 wide becomes 500 wide, 250 on each side of the click. A factor that is not positive,
// NaN included, does nothing.
void CVantrelView::RelacherZoom(CPoint p) {
  const CFenetreEtude* fenetre = BaseOuverte.FenetreEtudeCourante;
  if (!BaseOuverte.Ouverte || !fenetre) return;
  const double f = vue::Mode() == ModeZoomPlus ? Environnement.ZoomPlus : Environnement.ZoomMoins;
  if (!(f > 0.0)) return;
  double X, Y;
  BaseOuverte.ConvertirEcranVersTerrain(p.x, p.y, X, Y);
  const double* w = fenetre->FenetreProjetee;
  const double dx = (w[2] - w[0]) / (2.0 * f), dy = (w[3] - w[1]) / (2.0 * f);
  vue::ChangerFenetreVue(X - dx, Y - dy, X + dx, Y + dy);
}

void CVantrelView::BougerDeplacementVue(CDC* dc, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  t.PointCourant[0] = p.x;
  t.PointCourant[1] = p.y;
  const int dx = p.x - t.PointAncrage[0], dy = p.y - t.PointAncrage[1];
  const int w = Environnement.LargeurClient, h = Environnement.HauteurClient;
  // The canvas follows the mouse; the document is drawn again at the release.
  const COLORREF fond = Environnement.CouleurFond;
  // The canvas is copied shifted by the drag offset, with its size taken from the screen, which
  // the frame fills.
  if (DocumentCanevas && DocumentCanevas->CanevasCree)
    dc->BitBlt(dx, dy, Environnement.LargeurEcran - std::abs(dx), Environnement.HauteurEcran - std::abs(dy),
               &DocumentCanevas->Canevas, 0, 0, SRCCOPY);
  else
    dc->FillSolidRect(0, 0, w, h, fond);  // no backgrounds: the paint's own fill
  // The strips the shift uncovers are filled with the background colour: a drag of dx = 30 fills
  // the leftmost 30 columns.
  if (dx > 0) dc->FillSolidRect(0, 0, dx, h, fond);
  if (dx < 0) dc->FillSolidRect(w + dx, 0, -dx, h, fond);
  if (dy > 0) dc->FillSolidRect(0, 0, w, dy, fond);
  if (dy < 0) dc->FillSolidRect(0, h + dy, w, -dy, fond);
}

void CVantrelView::RelacherDeplacementVue(CPoint p) {
  const TamponSaisie& t = TamponSaisieObjet;
  // A release at the press point is not a pan. Otherwise the window moves by the terrain offset
  // from release to anchor, so that dragging 100 pixels right at 2 units per pixel shifts the
  // window 200 units left.
  if (p.x == t.PointAncrage[0] && p.y == t.PointAncrage[1]) return;
  double X1, Y1, X2, Y2;
  BaseOuverte.ConvertirEcranVersTerrain(t.PointAncrage[0], t.PointAncrage[1], X1, Y1);
  BaseOuverte.ConvertirEcranVersTerrain(p.x, p.y, X2, Y2);
  // The ground under the cursor follows it.
  vue::DecalerFenetreVue(X1 - X2, Y1 - Y2);
}

BOOL CVantrelView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (BaseOuverte.Ouverte && BaseOuverte.FenetreEtudeCourante) {
    const int d = vue::PasMolette(vue::MetresParPixel());
    // A window shown at less than a twentieth of a metre per pixel has no
    // whole-metre step: the wheel leaves it.
    if (d != 0) {
      // With the middle button held the wheel pans across, an upward turn (zDelta > 0) moving the
      // window by +d. Without it the wheel pans up and down, an upward turn moving the window by
      // -d.
      if (nFlags & MK_MBUTTON)
        vue::DecalerFenetreVue(zDelta < 0 ? -d : d, 0.0);
      else
        vue::DecalerFenetreVue(0.0, zDelta > 0 ? -d : d);
    }
  }
  // The base handler is called whether or not the window moved.
  return CView::OnMouseWheel(nFlags, zDelta, pt);
}

// Acts only with AutoPan on and a window open. Returns 0 when CalculerDefilement asks for no move
// or DecalerFenetreVue refuses it. Otherwise the pointer is moved to the client position
// d.curseur, converted to screen coordinates.
int CVantrelView::DefilementAutomatique(int x, int y) {
  if (!Preferences.AutoPan || !BaseOuverte.Ouverte || !BaseOuverte.FenetreEtudeCourante) return 0;
  const vue::Defilement d =
      vue::CalculerDefilement(x, y, Environnement.LargeurClient, Environnement.HauteurClient, vue::MetresParPixel());
  if (!d.bouge) return 0;
  if (!vue::DecalerFenetreVue(d.dX, d.dY)) return 0;
  CPoint ecran = d.curseur;
  ClientToScreen(&ecran);
  ::SetCursorPos(ecran.x, ecran.y);
  return 1;
}

void CVantrelView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CMainFrame* cadre = vue::Cadre();
  // A double click with the Cartotheque shown and no document open looks up a document at the
  // clicked position. The working directory is restored afterwards, as in OnDraw.
  if (cadre && cadre->AfficherCartotheque && !DocumentCourant.Ouvert && BaseOuverte.Ouverte) {
    if (plateforme::ChangerRepertoire(cadre->FichierCartotheque)) {
      double x, y;
      vue::EcranVersGeo(point, x, y);
      ChercherDocumentCartotheque(x, y);
    }
    plateforme::ChangerRepertoire(RepertoireDemarrage);
  }
  CView::OnLButtonDblClk(nFlags, point);
}

// ---------------------------------------------------------------------------
// On-screen distances.

void CVantrelView::PresserDistance(CDC* dc, CPoint p) {
  if (!BaseOuverte.Ouverte) return;
  TamponSaisie& t = TamponDistanceEcran;
  CDialogDistanceEcran& f = FenetreDistance;
  // A click closes the current segment: the rubber segment is erased, a fixed segment drawn in
  // entry 251, and its length added to the line's total. Segments of 3.5 and 2.25 thus show 2.25
  // for the segment and 5.75 for the line. The first click only resets both lengths to 0.
  if (t.NombrePoints < 1) {
    f.LongueurSegment = f.LongueurLigne = 0.0;
    f.LongueurSegmentTexte = f.LongueurLigneTexte = "0";
  } else {
    TracerElastiqueDistance(dc, t.PointAncrage[0], t.PointAncrage[1], t.PointCourant[0], t.PointCourant[1]);
    CPen stylo(PS_SOLID, kLargeurDistance, PALETTEINDEX(kEntreeDistance));
    CPen* ancien = dc->SelectObject(&stylo);
    const int mix = dc->SetROP2(R2_COPYPEN);
    dc->MoveTo(t.PointAncrage[0], t.PointAncrage[1]);
    dc->LineTo(p.x, p.y);
    dc->SetROP2(mix);
    dc->SelectObject(ancien);
    f.LongueurSegment = DistanceSol(t.PointAncrage[0], t.PointAncrage[1], p.x, p.y);
    f.LongueurLigne += f.LongueurSegment;
    FormaterLongueur(f.LongueurSegmentTexte, f.LongueurSegment);
    FormaterLongueur(f.LongueurLigneTexte, f.LongueurLigne);
  }
  // The click becomes the new anchor and the new end of the rubber segment.
  t.AjouterPointEcran(p.x, p.y);
  t.PointAncrage[0] = t.PointCourant[0] = p.x;
  t.PointAncrage[1] = t.PointCourant[1] = p.y;
  // The dialog's controls are refreshed only when its window exists.
  if (f.m_hWnd) f.UpdateData(FALSE);
}

void CVantrelView::BougerDistance(CDC* dc, CPoint p) {
  // Unlike a click, a move also needs the base's projection, because the cursor's longitude and
  // colatitude are shown.
  if (!BaseOuverte.Ouverte || !BaseOuverte.ProjectionBase) return;
  TamponSaisie& t = TamponDistanceEcran;
  CDialogDistanceEcran& f = FenetreDistance;
  if (t.NombrePoints >= 1) {
    TracerElastiqueDistance(dc, t.PointAncrage[0], t.PointAncrage[1], t.PointCourant[0], t.PointCourant[1]);
    t.PointCourant[0] = p.x;
    t.PointCourant[1] = p.y;
    TracerElastiqueDistance(dc, t.PointAncrage[0], t.PointAncrage[1], p.x, p.y);
    // The live segment length is shown but not added to the line's total; only a click adds it.
    f.LongueurSegment = DistanceSol(t.PointAncrage[0], t.PointAncrage[1], p.x, p.y);
    FormaterLongueur(f.LongueurSegmentTexte, f.LongueurSegment);
  }
  double X, Y, longitude, colatitude;
  BaseOuverte.ConvertirEcranVersTerrain(p.x, p.y, X, Y);
  BaseOuverte.ProjectionBase->ConvertirProjectionVersGeo(X, Y, longitude, colatitude);
  CDialogGlobeCoordonnees::TextesGeographiques(longitude, colatitude, 0, Environnement.Langue(), f.LongitudeTexte,
                                               f.LatitudeTexte);
  if (f.m_hWnd) f.UpdateData(FALSE);
}
