// The view's mouse: every event goes to the action of the frame's tool
// mode, drawn on a client device context with the display palette.
#include "shell/VantrelView.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/PreferencesGlobales.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/DialogModifierValeur.h"
#include "editing/TamponSaisie.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "resources/IdentifiantsShell.h"
#include "shell/ActionsPalettes.h"
#include "shell/DialogQuestEcran.h"
#include "shell/MainFrame.h"
#include "shell/OutilsVue.h"
#include "shell/VantrelApp.h"

namespace {

// The press of zone building selects arcs as the rectangle tool or as the
// arc selection, by the zone palette's choice.
bool ModeRectangleArcs(int mode) {
  // The rectangle tool always draws a rubber rectangle. Zone building does so only when the zone
  // palette asks for it, and otherwise acts as arc selection.
  return mode == ModeSelectionRectangle || (mode == ModeSaisieZone && palettes::SelectionZoneParRectangle());
}

// Anchor and current corner start at the press, and a zero-size shape is drawn so the first
// SuivreElastique call erases it.
void CommencerElastique(CDC* dc, CPoint p, bool rectangle) {
  TamponSaisie& t = TamponSaisieObjet;
  t.PointAncrage[0] = t.PointCourant[0] = p.x;
  t.PointAncrage[1] = t.PointCourant[1] = p.y;
  if (rectangle)
    vue::TracerRectangleElastique(dc, p.x, p.y, p.x, p.y);
  else
    vue::TracerLigneElastique(dc, p.x, p.y, p.x, p.y);
}

// Erases the rubber outline at the old cursor and draws it at the new one.
void SuivreElastique(CDC* dc, CPoint p, bool rectangle) {
  TamponSaisie& t = TamponSaisieObjet;
  // Both drawing functions share one signature, so one pointer serves for the erase and the
  // redraw.
  auto tracer = rectangle ? vue::TracerRectangleElastique : vue::TracerLigneElastique;
  tracer(dc, t.PointAncrage[0], t.PointAncrage[1], t.PointCourant[0], t.PointCourant[1]);
  t.PointCourant[0] = p.x;
  t.PointCourant[1] = p.y;
  tracer(dc, t.PointAncrage[0], t.PointAncrage[1], p.x, p.y);
}

// Drawing the shape once more at its last position erases it, so the caller must pass the same
// shape flag used while following.
void EffacerElastique(CDC* dc, bool rectangle) {
  const TamponSaisie& t = TamponSaisieObjet;
  auto tracer = rectangle ? vue::TracerRectangleElastique : vue::TracerLigneElastique;
  tracer(dc, t.PointAncrage[0], t.PointAncrage[1], t.PointCourant[0], t.PointCourant[1]);
}

// A context menu: the first submenu of the menu resource, at the cursor,
// its commands going to the main frame.
void MontrerMenuContextuel(UINT ressource, CWnd* vue, CPoint p) {
  CMenu local;
  CMenu* menu = nullptr;
  // The application's preloaded menus are used first. Any resource other than the arc or zone menu
  // maps to the arc set menu.
  if (auto* app = dynamic_cast<CVantrelApp*>(AfxGetApp())) {
    CMenu& charge = ressource == IDR_MENU_ARC ? app->MenuArc
                    : ressource == IDR_MENU_ZONE ? app->MenuZone
                                                 : app->MenuEnsembleArcs;
    if (charge.IsValid()) menu = &charge;
  }
  if (!menu) {
    // Otherwise the resource is loaded into a local menu that lives until the popup closes.
    if (!local.LoadMenu(ressource)) return;
    menu = &local;
  }
  CMenu* sousMenu = menu->GetSubMenu(0);
  if (!sousMenu) return;
  // TrackPopupMenu takes screen coordinates, so the client point is converted.
  vue->ClientToScreen(&p);
  sousMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, AfxGetMainWnd());
}

// While Display > Palette > Modify is open, a click on the map picks the
// entry of the colour under the cursor into the palette window.
void ChoisirCouleurPalette(CDC* dc, CPoint p) {
  CMainFrame* cadre = vue::Cadre();
  // Does nothing unless the palette dialog window exists and is visible.
  if (!cadre || !cadre->DialogueCouleurCreer.m_hWnd || !cadre->DialogueCouleurCreer.IsWindowVisible()) return;
  const COLORREF pixel = dc->GetPixel(p.x, p.y);
  // GetPixel returns CLR_INVALID for a point outside the clipping region, and no colour is picked
  // then.
  if (pixel != CLR_INVALID) cadre->DialogueCouleurCreer.ChoisirCouleur(pixel);
}

}  // namespace

void CVantrelView::OnLButtonDown(UINT nFlags, CPoint point) {
  TamponSaisie& t = TamponSaisieObjet;
  // OnMouseMove and OnLButtonUp check this flag, so a release without a press in this view is
  // ignored.
  t.BoutonEnfonce = 1;
  // The modifiers are read at the press for the press handlers. OnLButtonUp reads them again at
  // release.
  t.ToucheMaj = (nFlags & MK_SHIFT) ? 1 : 0;
  t.ToucheCtrl = (nFlags & MK_CONTROL) ? 1 : 0;
  if (CMainFrame* cadre = vue::Cadre()) cadre->FenetreCoordonnees.AfficherDistance(-1.0);
  vue::DCVue dc(this);
  const int mode = vue::Mode();
  const bool document = DocumentCourant.Ouvert != 0;
  switch (mode) {
    case ModeSelectionPoint:
      // Each mode checks the document's graphic type, so a press in the wrong kind of document
      // does nothing.
      if (vue::DocumentDeType(1) || vue::DocumentDeType(2)) PresserSelectionPoint(dc.Dc(), point);
      break;
    case ModeSelectionArc:
      if (vue::DocumentDeType(2) || vue::DocumentDeType(3)) PresserSelectionArc(dc.Dc(), point);
      break;
    case ModeSelectionZone:
      if (vue::DocumentDeType(2)) PresserSelectionZone(point);
      break;
    case ModeSelectionRectangle:
    case ModeSaisieZone:
      if (!vue::DocumentDeType(2) && !vue::DocumentDeType(3)) break;
      if (ModeRectangleArcs(mode))
        CommencerElastique(dc.Dc(), point, true);
      else
        PresserSelectionArc(dc.Dc(), point);
      break;
    case ModeSaisiePoint:
      if (vue::DocumentDeType(1))
        PresserSaisiePoint(dc.Dc(), point);
      else if (vue::DocumentDeType(2))
        PresserCentroide(dc.Dc(), point);
      else if (vue::DocumentDeType(3))
        PresserSommet(dc.Dc(), point, false);
      break;
    case ModeSaisieArc:
      if (vue::DocumentDeType(2) || vue::DocumentDeType(3)) PresserSommet(dc.Dc(), point, true);
      break;
    case ModeChoixFenetre:
    // Window choice and zoom by rectangle start a rubber rectangle whether or not a document is
    // open.
    case ModeZoomRectangle: CommencerElastique(dc.Dc(), point, true); break;
    case ModeDeplacementVue:
      // Panning only stores the anchor and draws nothing.
      t.PointAncrage[0] = t.PointCourant[0] = point.x;
      t.PointAncrage[1] = t.PointCourant[1] = point.y;
      break;
    case ModeAjoutSommets:
      // These modes check only that a document is open. The handlers check the arcs and the
      // document type themselves.
      if (document) AjouterSommetArc(point);
      break;
    case ModeDivisionArc:
      if (document) DiviserArcClique(dc.Dc(), point);
      break;
    case ModeDeplacementSelection:
      if (document) PresserDeplacementSelection(dc.Dc(), point);
      break;
    case ModeIncrementValeur:
      if (document) CommencerElastique(dc.Dc(), point, false);
      break;
    case ModeDistanceEcran: PresserDistance(dc.Dc(), point); break;
    case ModeRequeteEcran: FenetreQuestion.Interroger(point.x, point.y); break;
    case ModePalette: ChoisirCouleurPalette(dc.Dc(), point); break;
    default: break;
  }
  CView::OnLButtonDown(nFlags, point);
}

void CVantrelView::OnMouseMove(UINT nFlags, CPoint point) {
  const TamponSaisie& t = TamponSaisieObjet;
  // Drags need both the press seen by this view and the left button still down.
  const bool tenu = t.BoutonEnfonce && (nFlags & MK_LBUTTON);
  const int mode = vue::Mode();
  {
    // The device context is released at the end of this block, before the coordinate window and
    // the base class run.
    vue::DCVue dc(this);
    switch (mode) {
      case ModeSelectionPoint:
        // Point selection gets the raw flags and checks the button and the drag itself.
        if (vue::DocumentDeType(1) || vue::DocumentDeType(2)) BougerSelectionPoint(dc.Dc(), nFlags, point);
        break;
      case ModeSelectionArc:
        if (tenu && t.GlissementEnCours) BougerSommet(dc.Dc(), point);
        break;
      case ModeSelectionRectangle:
      case ModeSaisieZone:
        if (!tenu || !DocumentCourant.Ouvert) break;
        if (ModeRectangleArcs(mode))
          SuivreElastique(dc.Dc(), point, true);
        else if (t.GlissementEnCours)
          BougerSommet(dc.Dc(), point);
        break;
      case ModeSaisieArc:
        // Arc entry gets every move whether or not the button is held, with the flags to decide.
        if (vue::DocumentDeType(2) || vue::DocumentDeType(3)) BougerSaisieArc(dc.Dc(), nFlags, point);
        break;
      case ModeChoixFenetre:
      case ModeZoomRectangle:
        if (tenu) SuivreElastique(dc.Dc(), point, true);
        break;
      case ModeDeplacementVue:
        if (tenu) BougerDeplacementVue(dc.Dc(), point);
        break;
      case ModeDeplacementSelection:
        if (tenu && DocumentCourant.Ouvert) BougerDeplacementSelection(dc.Dc(), point);
        break;
      case ModeIncrementValeur:
        if (tenu && DocumentCourant.Ouvert) SuivreElastique(dc.Dc(), point, false);
        break;
      case ModeDistanceEcran: BougerDistance(dc.Dc(), point); break;
      default: break;
    }
  }
  CMainFrame* cadre = vue::Cadre();
  // The cursor coordinates are shown on every move while the coordinate window is visible.
  if (cadre && cadre->FenetreCoordonnees.m_hWnd && cadre->FenetreCoordonnees.IsWindowVisible())
    cadre->FenetreCoordonnees.AfficherCoordonnees(point.x, point.y);
  CView::OnMouseMove(nFlags, point);
}

void CVantrelView::OnLButtonUp(UINT nFlags, CPoint point) {
  TamponSaisie& t = TamponSaisieObjet;
  // Only a release whose press went to this view is handled.
  if (t.BoutonEnfonce) {
    if (CMainFrame* cadre = vue::Cadre()) cadre->FenetreCoordonnees.AfficherDistance(-1.0);
    // The modifiers are read again at release, since RelacherRectangleArcs and
    // RelacherDeplacementSelection read them.
    t.ToucheMaj = (nFlags & MK_SHIFT) ? 1 : 0;
    t.ToucheCtrl = (nFlags & MK_CONTROL) ? 1 : 0;
    const int mode = vue::Mode();
    // Window changes repaint at once: the client DC is given back first.
    bool fenetre = false;
    {
      vue::DCVue dc(this);
      switch (mode) {
        case ModeSelectionPoint:
          if (vue::DocumentDeType(1) || vue::DocumentDeType(2)) RelacherSelectionPoint(dc.Dc(), point);
          break;
        case ModeSelectionArc:
          if (t.GlissementEnCours) DeposerSommet(dc.Dc());
          break;
        case ModeSelectionRectangle:
        case ModeSaisieZone:
          if (!vue::DocumentDeType(2) && !vue::DocumentDeType(3)) break;
          if (ModeRectangleArcs(mode)) {
            // The rubber rectangle is erased before the arcs it covers are selected.
            EffacerElastique(dc.Dc(), true);
            RelacherRectangleArcs(point);
          } else if (t.GlissementEnCours) {
            DeposerSommet(dc.Dc());
          }
          break;
        case ModeChoixFenetre:
        case ModeZoomRectangle:
          // The rectangle is erased while the device context is still held. The window change runs
          // after the block ends.
          EffacerElastique(dc.Dc(), true);
          fenetre = true;
          break;
        case ModeZoomPlus:
        case ModeZoomMoins:
        // Zoom in, zoom out and panning act only at release.
        case ModeDeplacementVue: fenetre = true; break;
        case ModeDeplacementSelection:
          if (DocumentCourant.Ouvert) RelacherDeplacementSelection(dc.Dc(), point);
          break;
        case ModeIncrementValeur:
          if (DocumentCourant.Ouvert) RelacherSegmentIncrement(dc.Dc(), point);
          break;
        default: break;
      }
    }
    if (fenetre) {
      if (mode == ModeChoixFenetre || mode == ModeZoomRectangle)
        RelacherRectangleFenetre(point);
      else if (mode == ModeDeplacementVue)
        RelacherDeplacementVue(point);
      else
        RelacherZoom(point);
      // The web map, when shown, follows the left button's window changes.
      CMainFrame* cadre = vue::Cadre();
      if (cadre && Environnement.RafraichirCarteWeb) cadre->ActualiserCarteWeb();
    }
    // Cleared last, so every release handler above still sees the press.
    t.BoutonEnfonce = 0;
  }
  CView::OnLButtonUp(nFlags, point);
}

void CVantrelView::OnRButtonDown(UINT nFlags, CPoint point) {
  const int mode = vue::Mode();
  CDocumentVecteur& doc = DocumentCourant;
  // Only tool modes whose values lie from ModeSelectionPoint to ModeSaisieZone, and only with an
  // open document, get the right-button actions.
  if (mode < ModeSelectionPoint || mode > ModeSaisieZone || !doc.Ouvert) {
    CView::OnRButtonDown(nFlags, point);
    return;
  }
  const int type = doc.TypeGraphique;
  const int objet = doc.SelectionObjets.Courant;
  const bool objetChoisi = objet >= 0 && objet < doc.NombreObjets;
  const int arc = doc.SelectionArcs.Courant;
  const bool arcCourant = arc >= 0 && arc < doc.NombreArcs;
  // These modes share the right-button action of mode 1, picked below by graphic type.
  const bool commeMode1 = mode == ModeSelectionPoint || mode == ModeSelectionArc ||
                          mode == ModeSelectionRectangle || mode == ModeSaisieZone;
  if (mode == ModeSaisieArc) {
    // In arc entry, the right button undoes the last point for types 2 and 3.
    if (type == 2 || type == 3) palettes::AnnulerPoint();
  } else if (type == 1 && commeMode1) {
    if (objetChoisi) {
      // The key buffer holds MaxTailleCle plus two characters.
      char cle[CDocumentVecteur::MaxTailleCle + 2];
      double valeur = 0.0;
      doc.LireCleValeur(objet, cle, valeur);
      CDialogModifierValeur dialogue(cle, valeur, this);
      if (dialogue.DoModal() == IDOK) {
        doc.EcrireCleValeur(objet, dialogue.m_Cle, dialogue.m_Valeur);
        CMainFrame* cadre = vue::Cadre();
        // Repaints only when keys or values are shown on the map.
        if (cadre && (cadre->AfficherCles || cadre->AfficherValeurs)) Invalidate(TRUE);
      }
    }
  } else if (type == 2 && (mode == ModeSelectionPoint || mode == ModeSelectionZone)) {
    // In type 2, point or zone selection shows the zone menu when an object is selected.
    if (objetChoisi) MontrerMenuContextuel(IDR_MENU_ZONE, this, point);
  } else if (commeMode1 && mode != ModeSelectionPoint && arcCourant) {
    // The other selection modes show the arc menu for type 3 and the arc set menu otherwise, when
    // the current arc index is in range.
    MontrerMenuContextuel(type == 3 ? IDR_MENU_ARC : IDR_MENU_ENSEMBLE_ARCS, this, point);
  }
  // The base class gets every right press that reaches this point.
  CView::OnRButtonDown(nFlags, point);
}
