// The view's selection and editing tools: points and centroids, arcs and
// their vertices (dragged with the automatic join and the locked nodes),
// zones, arcs by rectangle, added vertices, division, moves of the
// selection and the segment of the value increment.
#include "shell/VantrelView.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/PreferencesGlobales.h"
#include "commun/TracesVue.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/SourceArcs.h"
#include "editing/TamponSaisie.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "shell/ActionsPalettes.h"
#include "shell/MainFrame.h"
#include "shell/OutilsVue.h"
#include "shell/SommetsVue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Grab radius of the selected point (squared pixels), the click selection
// of a point (squared pixels, strict) and the smallest rectangle that
// selects points (pixels, strict).
constexpr int kRayonPriseCarre = 50;
// Compared with a squared distance, so a click counts only within about 31.6 pixels: an offset of
// (30, 10) gives 900 + 100 = 1000 and is already refused by the >= test in RelacherSelectionPoint.
constexpr int kRayonClicCarre = 1000;
// Both sides of the rubber rectangle must exceed this: a 6 by 6 drag selects by rectangle, while a
// 5 by 40 drag falls back to the click selection.
constexpr int kPetitRectangle = 5;
// Colour mode of the zone fill that fills only the selected zone.
constexpr int kRemplirSelection = 4;

// Squared pixel distance, so it can be checked against the squared radii above without a square
// root.
int Carre(int dx, int dy) { return dx * dx + dy * dy; }

// Callers force a full repaint when this holds, because the fill follows whichever zone is
// selected and the previous zone must lose its fill.
bool RemplirSelectionSeule() {
  return Preferences.RemplirZones && Preferences.ModeRemplissageZones == kRemplirSelection;
}

// Turns a pixel offset into ground distance: (3, 4) gives hypot 5 pixels times the metres per
// pixel. Nothing is shown when there is no frame.
void AfficherDecalage(int dx, int dy) {
  if (CMainFrame* cadre = vue::Cadre()) cadre->FenetreCoordonnees.AfficherDistance(std::hypot(dx, dy) * vue::MetresParPixel());
}

// Checks both the index range and the slot, so a null entry in the arc table counts as no arc.
bool ArcValide(int a) {
  const CDocumentVecteur& doc = DocumentCourant;
  return a >= 0 && a < doc.NombreArcs && doc.Arcs[a];
}

// Linear scan over the first Nombre entries of the arc selection list.
bool ArcSelectionne(int a) {
  const ListeSelection& l = DocumentCourant.SelectionArcs;
  return std::find(l.Elements, l.Elements + l.Nombre, a) != l.Elements + l.Nombre;
}

}  // namespace

// ---------------------------------------------------------------------------
// Mode 1: points and centroids.

void CVantrelView::PresserSelectionPoint(CDC* dc, CPoint p) {
  CDocumentVecteur& doc = DocumentCourant;
  TamponSaisie& t = TamponSaisieObjet;
  const int choisi = doc.SelectionObjets.Courant;
  // A drag can start only from a valid current point. Otherwise, and after any deselection below,
  // the press starts a rubber rectangle.
  if (choisi >= 0 && choisi < doc.NombreObjets) {
    double x, y, distance;
    vue::EcranVersGeo(p, x, y);
    const int proche = doc.ChercherObjetProche(x, y, distance);
    int px = 0, py = 0;
    if (proche >= 0) doc.PositionEcranObjet(proche, px, py);
    // The drag starts only when the object nearest the click is the selected one and its screen
    // position lies within the squared radius 50: an offset of (5, 5) gives 50 and grabs it, (6,
    // 5) gives 61 and does not.
    if (proche == choisi && Carre(px - p.x, py - p.y) <= kRayonPriseCarre) {
      t.GlissementEnCours = 1;
      // The cross is first painted in the background colour to hide it. The dragged cross is then
      // drawn at the same spot, so the first redraw in BougerSelectionPoint removes it.
      TracerCroixSommet(dc, px, py, Environnement.CouleurFond);
      // The drag follows from the object's pixel position, not from the click, so the point moves
      // by the mouse offset instead of jumping to the cursor.
      t.PointCourant[0] = px;
      t.PointCourant[1] = py;
      t.PointDepartGlissement[0] = p.x;
      t.PointDepartGlissement[1] = p.y;
      // DecalageGlissement holds the total offset already applied to PointCourant.
      t.DecalageGlissement[0] = t.DecalageGlissement[1] = 0;
      vue::TracerCroixGlissee(dc, px, py);
      return;
    }
    // A press away from the selected point redraws it in its mark or normal colour and empties the
    // point selection before the rectangle starts.
    doc.TracerObjet(dc, choisi, doc.TesterMarquePoint(choisi) ? Preferences.CouleurMarque : Preferences.CouleurNormal);
    doc.SelectionObjets.Courant = -1;
    doc.SelectionObjets.Nombre = 0;
  }
  // Anchor and current corner start together, and a zero-size rectangle is drawn so the first
  // redraw in BougerSelectionPoint has a shape to erase.
  t.PointAncrage[0] = t.PointCourant[0] = p.x;
  t.PointAncrage[1] = t.PointCourant[1] = p.y;
  vue::TracerRectangleElastique(dc, p.x, p.y, p.x, p.y);
}

void CVantrelView::BougerSelectionPoint(CDC* dc, UINT drapeaux, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  const CDocumentVecteur& doc = DocumentCourant;
  if (t.GlissementEnCours) {
    // The drag moves only while this view saw the press and the left button is still down.
    if (!t.BoutonEnfonce || !(drapeaux & MK_LBUTTON)) return;
    vue::TracerCroixGlissee(dc, t.PointCourant[0], t.PointCourant[1]);
    const int dx = p.x - t.PointDepartGlissement[0], dy = p.y - t.PointDepartGlissement[1];
    // Only the change since the last move is added. Pressing at x = 100 and moving to 110 then 115
    // gives dx = 10, adding 10, then dx = 15, adding only 5.
    t.PointCourant[0] += dx - t.DecalageGlissement[0];
    t.PointCourant[1] += dy - t.DecalageGlissement[1];
    t.DecalageGlissement[0] = dx;
    t.DecalageGlissement[1] = dy;
    vue::TracerCroixGlissee(dc, t.PointCourant[0], t.PointCourant[1]);
    // Shows the total offset from the press, not the last step.
    AfficherDecalage(dx, dy);
    return;
  }
  // The rectangle follows the held button, whatever the press did.
  if (!(drapeaux & MK_LBUTTON) || doc.SelectionObjets.Courant >= 0) return;
  // Erases the rectangle at the previous corner, then draws it at the cursor.
  vue::TracerRectangleElastique(dc, t.PointAncrage[0], t.PointAncrage[1], t.PointCourant[0], t.PointCourant[1]);
  t.PointCourant[0] = p.x;
  t.PointCourant[1] = p.y;
  vue::TracerRectangleElastique(dc, t.PointAncrage[0], t.PointAncrage[1], p.x, p.y);
}

void CVantrelView::RelacherSelectionPoint(CDC* dc, CPoint p) {
  CDocumentVecteur& doc = DocumentCourant;
  TamponSaisie& t = TamponSaisieObjet;
  // Ending a drag clears the flag and erases the dragged cross before anything is written.
  if (t.GlissementEnCours) {
    t.GlissementEnCours = 0;
    vue::TracerCroixGlissee(dc, t.PointCourant[0], t.PointCourant[1]);
    const int i = doc.SelectionObjets.Courant;
    // A drag with a zero offset, or with an index out of range, leaves the document unchanged and
    // unmarked.
    if ((t.DecalageGlissement[0] || t.DecalageGlissement[1]) && i >= 0 && i < doc.NombreObjets) {
      int x, y;
      doc.PositionEcranObjet(i, x, y);
      const int c = Preferences.TailleCroix;
      // Invalidates the old cross. The +1 covers CRect's exclusive right and bottom edges, so c =
      // 4 at (100, 100) gives 96..105.
      CRect ancien(x - c, y - c, x + c + 1, y + c + 1);
      InvalidateRect(&ancien, TRUE);
      // The document gets the new position in screen pixels and stores the converted coordinates.
      doc.EcrireCoordonneesEcran(i, t.PointCourant[0], t.PointCourant[1]);
      doc.Modifie = doc.ARedessiner = 1;
    }
    return;
  }
  // Mirrors the guard in BougerSelectionPoint: no rectangle was drawn in that case, so none is
  // erased.
  if (doc.SelectionObjets.Courant >= 0) return;
  // Erases the last rubber rectangle before the selection is drawn.
  vue::TracerRectangleElastique(dc, t.PointAncrage[0], t.PointAncrage[1], t.PointCourant[0], t.PointCourant[1]);
  // Sorting the corners lets a drag made in any direction give x1 <= x2 and y1 <= y2.
  const int x1 = std::min<int>(t.PointAncrage[0], p.x), x2 = std::max<int>(t.PointAncrage[0], p.x);
  const int y1 = std::min<int>(t.PointAncrage[1], p.y), y2 = std::max<int>(t.PointAncrage[1], p.y);
  // Rectangle selection applies only to documents of graphic type 1. A small rectangle, or any
  // other type, is treated as a click.
  if (doc.TypeGraphique == 1 && x2 - x1 > kPetitRectangle && y2 - y1 > kPetitRectangle) {
    doc.SelectionnerObjetsRectangle(x1, y1, x2, y2);
    doc.Tracer(dc);
    return;
  }
  double x, y, distance;
  vue::EcranVersGeo(p, x, y);
  const int proche = doc.ChercherObjetProche(x, y, distance);
  if (proche < 0) return;
  int px, py;
  doc.PositionEcranObjet(proche, px, py);
  // The nearest object is still refused when its screen position lies at or beyond the click
  // radius.
  if (Carre(px - p.x, py - p.y) >= kRayonClicCarre) return;
  doc.SelectionnerObjet(proche, 0);
  // Repaints the whole view, for the fill reason given at RemplirSelectionSeule, then draws the
  // new selection over it.
  if (RemplirSelectionSeule()) {
    doc.ARedessiner = 1;
    Invalidate(TRUE);
  }
  doc.TracerObjet(dc, proche, Preferences.CouleurSelection);
}

// ---------------------------------------------------------------------------
// Mode 2: arcs and vertices.

void CVantrelView::PresserSelectionArc(CDC* dc, CPoint p) {
  CDocumentVecteur& doc = DocumentCourant;
  TamponSaisie& t = TamponSaisieObjet;
  const PreferencesGlobales& pr = Preferences;
  double x, y, distance;
  vue::EcranVersGeo(p, x, y);
  const int courant = doc.SelectionArcs.Courant;
  // With no valid current arc, the press only selects the nearest arc, with no vertex handle and
  // no drag.
  if (!ArcValide(courant)) {
    const int a = doc.ChercherArcProche(x, y, distance);
    if (a < 0) return;
    doc.SelectionnerArc(a, 0);
    doc.Arcs[a]->SommetSelectionne = -1;
    doc.TracerArcEnCouleur(dc, a);
    return;
  }
  CArc& arc = *doc.Arcs[courant];
  const int proche = doc.ChercherArcProche(x, y, distance);
  // The click stays on the current arc when it lies within EcartJonction screen pixels of it, or
  // when the nearest arc is the current arc itself.
  const bool memeArc = arc.CalculerDistanceEcran(p.x, p.y) < t.EcartJonction || proche == courant;
  // Shift and Ctrl were read from the flags in OnLButtonDown.
  const bool multiple = t.ToucheMaj || t.ToucheCtrl;
  if (!memeArc) {
    // Leaving the current arc drops its selected vertex.
    arc.SommetSelectionne = -1;
    if (!multiple) {
      // Every selected arc is erased, then drawn again unselected.
      std::vector<int> anciens(doc.SelectionArcs.Elements, doc.SelectionArcs.Elements + doc.SelectionArcs.Nombre);
      for (int a : anciens) doc.TracerArc(dc, a, Environnement.CouleurFond);
      doc.ViderSelectionArcs();
      for (int a : anciens) doc.TracerArcEnCouleur(dc, a);
      // A plain click with no arc nearby only clears the selection.
      if (proche >= 0) {
        doc.SelectionnerArc(proche, 0);
        doc.Arcs[proche]->SommetSelectionne = -1;
        doc.TracerArc(dc, proche, pr.CouleurSelection);
      }
    } else if (proche >= 0) {
      // With Shift or Ctrl, an arc already in the selection is taken out with mode 2 and redrawn
      // in its own colour.
      if (ArcSelectionne(proche)) {
        doc.TracerArc(dc, proche, Environnement.CouleurFond);
        doc.SelectionnerArc(proche, 2);
        doc.TracerArcEnCouleur(dc, proche);
      } else {
        // The previous current arc drops to the multi-selection colour before the new arc is added
        // with mode 1 and drawn as current.
        doc.TracerArc(dc, courant, pr.CouleurMultiSelection);
        doc.SelectionnerArc(proche, 1);
        doc.Arcs[proche]->SommetSelectionne = -1;
        doc.TracerArc(dc, proche, pr.CouleurSelection);
      }
    }
    return;
  }
  // Shift or Ctrl on the current arc takes it out with mode 2. Whichever arc is current afterwards
  // is redrawn in its colour.
  if (multiple) {
    doc.TracerArc(dc, courant, Environnement.CouleurFond);
    doc.SelectionnerArc(courant, 2);
    doc.TracerArcEnCouleur(dc, courant);
    if (ArcValide(doc.SelectionArcs.Courant)) doc.TracerArcEnCouleur(dc, doc.SelectionArcs.Courant);
    return;
  }
  // A plain press on the current arc picks a vertex and starts dragging it.
  const int ancien = arc.SommetSelectionne;
  const int sommet = arc.SelectionnerSommet(x, y);
  if (sommet < 0) {
    // When no vertex is hit, the previous handle is drawn in the selection colour and no drag
    // starts.
    if (ancien >= 0) arc.TracerPoigneeSommet(dc, ancien, pr.CouleurSelection);
    return;
  }
  // A previously picked, different vertex goes back to the selection colour before the new one is
  // highlighted.
  if (ancien >= 0 && ancien != sommet) arc.TracerPoigneeSommet(dc, ancien, pr.CouleurSelection);
  arc.TracerPoigneeSommet(dc, sommet, pr.CouleurSelectionPointDansArc);
  t.GlissementEnCours = 1;
  t.PointDepartGlissement[0] = p.x;
  t.PointDepartGlissement[1] = p.y;
  t.DecalageGlissement[0] = t.DecalageGlissement[1] = 0;
  double sx, sy;
  // The drag follows from the vertex's own pixel position, so the vertex moves by the mouse
  // offset.
  arc.LireSommet(sommet, sx, sy);
  const CPoint pixel = vue::GeoVersPixel(sx, sy);
  t.PointCourant[0] = pixel.x;
  t.PointCourant[1] = pixel.y;
  // Stores a neighbour's pixel position for the rubber segments, or (-1, -1) past either end:
  // vertex 0 has no previous neighbour.
  auto voisin = [&](int i, int* sortie) {
    if (i < 0 || i >= arc.NombreSommets) {
      sortie[0] = sortie[1] = -1;
      return;
    }
    double vx, vy;
    arc.LireSommet(i, vx, vy);
    const CPoint v = vue::GeoVersPixel(vx, vy);
    sortie[0] = v.x;
    sortie[1] = v.y;
  };
  voisin(sommet - 1, t.SommetPrecedentEcran);
  voisin(sommet + 1, t.SommetSuivantEcran);
  // Drawn once here, so the first redraw in BougerSommet erases them.
  vue::TracerSegmentsSommet(dc);
}

void CVantrelView::BougerSommet(CDC* dc, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  // Same erase, incremental update and redraw as the point drag: the segments are drawn at the old
  // position, then at the new one.
  vue::TracerSegmentsSommet(dc);
  const int dx = p.x - t.PointDepartGlissement[0], dy = p.y - t.PointDepartGlissement[1];
  t.PointCourant[0] += dx - t.DecalageGlissement[0];
  t.PointCourant[1] += dy - t.DecalageGlissement[1];
  t.DecalageGlissement[0] = dx;
  t.DecalageGlissement[1] = dy;
  vue::TracerSegmentsSommet(dc);
  AfficherDecalage(dx, dy);
}

void CVantrelView::DeposerSommet(CDC* dc) {
  TamponSaisie& t = TamponSaisieObjet;
  CDocumentVecteur& doc = DocumentCourant;
  // The flag is cleared and the rubber segments erased even when nothing is written below.
  t.GlissementEnCours = 0;
  vue::TracerSegmentsSommet(dc);
  const int a = doc.SelectionArcs.Courant;
  // A zero offset, or a current arc that is no longer valid, leaves the arc untouched.
  if ((t.DecalageGlissement[0] == 0 && t.DecalageGlissement[1] == 0) || !ArcValide(a)) return;
  CArc& arc = *doc.Arcs[a];
  const int s = arc.SommetSelectionne;
  if (s < 0 || s >= arc.NombreSommets) return;
  // The vertex gets the dragged pixel position.
  DeplacerSommetVu(dc, a, s, CPoint(t.PointCourant[0], t.PointCourant[1]), true);
}

// ---------------------------------------------------------------------------
// Mode 3: zones.

void CVantrelView::PresserSelectionZone(CPoint p) {
  CDocumentVecteur& doc = DocumentCourant;
  double x, y, distance;
  vue::EcranVersGeo(p, x, y);
  // Selects the object nearest the click, then the arcs of that zone. The view is always fully
  // invalidated, and ARedessiner is set only in the selection-only fill mode.
  const int i = doc.ChercherObjetProche(x, y, distance);
  if (i < 0) return;
  doc.SelectionnerObjet(i, 0);
  doc.SelectionnerArcsDeZone(i, 0);
  if (RemplirSelectionSeule()) doc.ARedessiner = 1;
  Invalidate(TRUE);
}

// ---------------------------------------------------------------------------
// Mode 4 (and zone building by rectangle): arcs by rectangle.

void CVantrelView::RelacherRectangleArcs(CPoint p) {
  CDocumentVecteur& doc = DocumentCourant;
  TamponSaisie& t = TamponSaisieObjet;
  const bool multiple = t.ToucheMaj || t.ToucheCtrl;
  // Without Shift or Ctrl, the new pick or rectangle replaces the selection.
  if (!multiple) doc.ViderSelectionArcs();
  // A release exactly at the anchor is a click: the nearest arc is taken out with mode 2 if Shift
  // or Ctrl is held and it is already selected, and otherwise added with mode 1.
  if (p.x == t.PointAncrage[0] && p.y == t.PointAncrage[1]) {
    double x, y, distance;
    vue::EcranVersGeo(p, x, y);
    const int a = doc.ChercherArcProche(x, y, distance);
    if (a >= 0) doc.SelectionnerArc(a, multiple && ArcSelectionne(a) ? 2 : 1);
  } else {
    SelectionnerArcsRectangle(CPoint(t.PointAncrage[0], t.PointAncrage[1]), p);
  }
  Invalidate(TRUE);
}

// ---------------------------------------------------------------------------
// Modes 14, 15, 16, 17.

void CVantrelView::AjouterSommetArc(CPoint p) {
  CDocumentVecteur& doc = DocumentCourant;
  const int a = doc.SelectionArcs.Courant;
  // Only documents of graphic type 2 or 3 with a valid current arc take a new vertex.
  if ((doc.TypeGraphique != 2 && doc.TypeGraphique != 3) || !ArcValide(a)) return;
  CArc& arc = *doc.Arcs[a];
  // The arc is recorded for undo before it changes, even if no vertex ends up added.
  doc.EnregistrerArc(0, &arc, JournalAnnulation::ArcModifie);
  double x, y;
  vue::EcranVersGeo(p, x, y);
  SourceArcs& source = SourceDesArcs(doc);
  // Preparer and Terminer bracket the change and always run as a pair. ArcChange is called only
  // when a vertex was added.
  source.Preparer(doc);
  // Returns the new vertex's index, or a negative value when none was added.
  const int i = arc.AjouterSommetClique(x, y);
  if (i >= 0) {
    arc.CalculerFenetre();
    source.ArcChange(doc, a);
  }
  source.Terminer(doc);
  // The repaint spans the click and the new vertex's neighbours.
  int x1 = p.x, y1 = p.y, x2 = p.x, y2 = p.y;
  auto etendre = [&](int k) {
    if (k < 0 || k >= arc.NombreSommets) return;
    double sx, sy;
    arc.LireSommet(k, sx, sy);
    const CPoint v = vue::GeoVersPixel(sx, sy);
    x1 = std::min<int>(x1, v.x), y1 = std::min<int>(y1, v.y);
    x2 = std::max<int>(x2, v.x), y2 = std::max<int>(y2, v.y);
  };
  // The box covers the click and the new vertex's neighbours. A click at (50, 60) with neighbours
  // at (40, 70) and (55, 58) gives 40..55 by 58..70, padded to CRect(39, 57, 57, 72) for the
  // exclusive edges.
  if (i >= 0) {
    etendre(i - 1);
    etendre(i + 1);
  }
  CRect boite(x1 - 1, y1 - 1, x2 + 2, y2 + 2);
  InvalidateRect(&boite, TRUE);
  // The document is marked only when a vertex was really added.
  if (i >= 0) doc.Modifie = doc.ARedessiner = 1;
  DefilementAutomatique(p.x, p.y);
}

void CVantrelView::DiviserArcClique(CDC* dc, CPoint p) {
  CDocumentVecteur& doc = DocumentCourant;
  const int a = doc.SelectionArcs.Courant;
  if (!ArcValide(a)) return;
  // The arc is painted out before the division changes its geometry, then redrawn with the new arc
  // below.
  doc.TracerArc(dc, a, Environnement.CouleurFond);
  double x, y;
  vue::EcranVersGeo(p, x, y);
  // The division itself belongs to the engine: the new arc, or -1.
  const int nouveau = doc.DiviserArcAuPointClique(a, x, y);
  // The new arc joins the selection with mode 1.
  if (ArcValide(nouveau)) doc.SelectionnerArc(nouveau, 1);
  doc.TracerArcEnCouleur(dc, a);
  if (ArcValide(nouveau)) doc.TracerArcEnCouleur(dc, nouveau);
  if (CMainFrame* cadre = vue::Cadre()) {
    // The frame's tool mode is restored after a single division, and the menus are updated.
    cadre->RetablirModeOutil();
    cadre->ActiverMenus();
  }
}

namespace {

// The offset of a move of the selection, shortened to ".Deplacement"'s
// length when that limit is on.
CPoint DecalageBorne(int dx, int dy) {
  const PreferencesGlobales& p = Preferences;
  if (!p.DeplacementLimite) return CPoint(dx, dy);
  // Converts the tolerance in metres to pixels. At 10 m and 0.5 m per pixel the limit is 20
  // pixels, so a drag of (30, 40), 50 pixels long, becomes (12, 16); the int cast truncates toward
  // zero.
  const double l = p.ToleranceDeplacement / vue::MetresParPixel();
  const double d = std::hypot(dx, dy);
  // Offsets within the limit pass unchanged, and the d <= 0 test keeps the division from using a
  // zero length.
  if (d <= l || d <= 0.0) return CPoint(dx, dy);
  return CPoint(static_cast<int>(dx * l / d), static_cast<int>(dy * l / d));
}

}  // namespace

void CVantrelView::PresserDeplacementSelection(CDC* dc, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  t.PointAncrage[0] = t.PointCourant[0] = p.x;
  t.PointAncrage[1] = t.PointCourant[1] = p.y;
  // The outline is drawn at a zero offset, so the first redraw in BougerDeplacementSelection
  // erases it.
  vue::TracerContourDeplace(dc, 0, 0);
}

void CVantrelView::BougerDeplacementSelection(CDC* dc, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  // Erases the outline at the previous, already limited offset.
  vue::TracerContourDeplace(dc, t.PointCourant[0] - t.PointAncrage[0], t.PointCourant[1] - t.PointAncrage[1]);
  const CPoint d = DecalageBorne(p.x - t.PointAncrage[0], p.y - t.PointAncrage[1]);
  // PointCourant stores the limited offset, and the release reads it from there.
  t.PointCourant[0] = t.PointAncrage[0] + d.x;
  t.PointCourant[1] = t.PointAncrage[1] + d.y;
  vue::TracerContourDeplace(dc, d.x, d.y);
  CMainFrame* cadre = vue::Cadre();
  if (cadre && cadre->FenetreCoordonnees.m_hWnd && cadre->FenetreCoordonnees.IsWindowVisible())
    AfficherDecalage(p.x - t.PointAncrage[0], p.y - t.PointAncrage[1]);
}

void CVantrelView::RelacherDeplacementSelection(CDC* dc, CPoint) {
  TamponSaisie& t = TamponSaisieObjet;
  CDocumentVecteur& doc = DocumentCourant;
  // The offset comes from the stored, limited position, not from the release point, whose
  // parameter goes unused.
  const int dx = t.PointCourant[0] - t.PointAncrage[0], dy = t.PointCourant[1] - t.PointAncrage[1];
  if (dx == 0 && dy == 0) return;
  // The final outline is erased before the arcs move.
  vue::TracerContourDeplace(dc, dx, dy);
  // The move and the copy belong to the engine.
  if (t.ToucheMaj || t.ToucheCtrl)
    doc.DupliquerArcsSelectionnes(dx, dy);
  else
    doc.DeplacerArcsSelectionnes(dx, dy);
  // Invalidate(FALSE) repaints without erasing the background first.
  doc.Modifie = doc.ARedessiner = 1;
  Invalidate(FALSE);
}

void CVantrelView::RelacherSegmentIncrement(CDC* dc, CPoint p) {
  TamponSaisie& t = TamponSaisieObjet;
  // Erases the rubber line, then draws the final segment for good with R2_COPYPEN, restoring the
  // device context's pen and mix mode afterwards.
  vue::TracerLigneElastique(dc, t.PointAncrage[0], t.PointAncrage[1], t.PointCourant[0], t.PointCourant[1]);
  t.PointCourant[0] = p.x;
  t.PointCourant[1] = p.y;
  CPen stylo(PS_SOLID, 1, PALETTEINDEX(vue::kEntreeElastique));
  CPen* ancien = dc->SelectObject(&stylo);
  const int mix = dc->SetROP2(R2_COPYPEN);
  dc->MoveTo(t.PointAncrage[0], t.PointAncrage[1]);
  dc->LineTo(p.x, p.y);
  dc->SetROP2(mix);
  dc->SelectObject(ancien);
  double x1, y1, x2, y2;
  // Both ends of the segment are converted to ground coordinates for the palette.
  vue::EcranVersGeo(CPoint(t.PointAncrage[0], t.PointAncrage[1]), x1, y1);
  vue::EcranVersGeo(p, x2, y2);
  palettes::DefinirSegmentIncrement(x1, y1, x2, y2);
}
