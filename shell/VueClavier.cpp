// The view's keys: taken before the class library translates them, they act
// on the tool mode, the selection and the digitising buffer as the mouse
// does. A key of the set is consumed even when it finds nothing to do.
#include "shell/VantrelView.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/PreferencesGlobales.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/SourceArcs.h"
#include "editing/TamponSaisie.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsShell.h"
#include "shell/ActionsPalettes.h"
#include "shell/DialogDistanceEcran.h"
#include "shell/MainFrame.h"
#include "shell/OutilsVue.h"
#include "shell/SommetsVue.h"

#include <algorithm>
#include <vector>

namespace {

// Letter keys arrive in WM_KEYDOWN under their upper-case virtual-key codes.
constexpr UINT kToucheA = 'A';
constexpr UINT kToucheS = 'S';

// The keys PreTranslateMessage consumes. TraiterTouche has one case for each of them.
bool ToucheDeLaVue(UINT touche) {
  switch (touche) {
    case VK_TAB:
    case VK_MENU:
    case VK_F3:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
    case kToucheA:
    case VK_NUMPAD1:
    case kToucheS:
    case VK_F4:
    case VK_F2: return true;
    default: return false;
  }
}

// The one-pixel step of an arrow key, with y growing downward. Any key other than left, right or
// up gives a downward step, and only VK_DOWN reaches this method that way.
CPoint Pas(UINT touche) {
  switch (touche) {
    case VK_LEFT: return CPoint(-1, 0);
    case VK_RIGHT: return CPoint(1, 0);
    case VK_UP: return CPoint(0, -1);
    default: return CPoint(0, 1);
  }
}

// A pixel moved by one step, kept within the client's width and the
// drawing limit's height; false at a bound.
bool DeplacerDansBornes(int& x, int& y, CPoint pas) {
  // With LargeurClient = 800, a right step is refused at x = 799 and a left step at x = 0. When
  // the step is refused, x and y are left unchanged.
  const int nx = x + pas.x, ny = y + pas.y;
  if (nx < 0 || ny < 0) return false;
  if (pas.x > 0 && !(x < Environnement.LargeurClient - 1)) return false;
  if (pas.y > 0 && !(y < Environnement.LimiteDessin.y - 1)) return false;
  x = nx;
  y = ny;
  return true;
}

// Returns IDYES, IDNO or IDCANCEL. Environnement.Texte picks the text for the current language.
int Question(const char* francais, const char* espagnol, const char* anglais) {
  return AfxMessageBox(Environnement.Texte(francais, espagnol, anglais), MB_YESNOCANCEL | MB_ICONQUESTION);
}

// Resets only the current index and the count.
void ViderSelectionObjets(CDocumentVecteur& doc) {
  doc.SelectionObjets.Courant = -1;
  doc.SelectionObjets.Nombre = 0;
}

}  // namespace

// Returning TRUE keeps a key of the set from any further translation or dispatch; every other
// message takes the normal route.
BOOL CVantrelView::PreTranslateMessage(MSG* pMsg) {
  // Only key presses: Alt comes as a system key and stays the menu bar's.
  if (pMsg->message == WM_KEYDOWN && ToucheDeLaVue(static_cast<UINT>(pMsg->wParam))) {
    TraiterTouche(static_cast<UINT>(pMsg->wParam));
    return TRUE;
  }
  return CView::PreTranslateMessage(pMsg);
}

// Returns true for every key of the set, even when there is no frame or the case does nothing.
// DCVue supplies the DC for the immediate redraws below.
bool CVantrelView::TraiterTouche(UINT touche) {
  CMainFrame* cadre = vue::Cadre();
  if (!cadre) return true;
  CDocumentVecteur& doc = DocumentCourant;
  TamponSaisie& t = TamponSaisieObjet;
  const int mode = cadre->ModeOutil;
  // With no document open, type is 0 and every type-dependent branch is skipped.
  const int type = doc.Ouvert ? doc.TypeGraphique : 0;
  const PreferencesGlobales& pr = Preferences;
  vue::DCVue dc(this);
  switch (touche) {
    case VK_TAB:
      // Tab cycles through the modes from ModeSelectionPoint to ModeSelectionZone and back to the
      // first, and only in zones documents. The mode + 1 step counts on those modes having
      // consecutive values.
      if (type == 2 && mode >= ModeSelectionPoint && mode <= ModeSelectionZone)
        cadre->ChoisirModeOutil(mode == ModeSelectionZone ? ModeSelectionPoint : mode + 1);
      break;
    case VK_MENU:
    case VK_F3:
      // Alt and F3 switch to the pan tool and set its cursor at once, without waiting for the next
      // WM_SETCURSOR.
      if (mode != ModeDeplacementVue) cadre->ChoisirModeOutil(ModeDeplacementVue);
      ::SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CURSEUR_DEPLACEMENT)));
      break;
    case VK_ESCAPE:
      // Escape returns the temporary tools to the previous mode. Vertex adding and arc division
      // also re-enable the menus, and the distance tool is ended through its window.
      switch (mode) {
        case ModeZoomPlus:
        case ModeZoomMoins:
        case ModeZoomRectangle:
        case ModeDeplacementVue:
        case ModeDeplacementSelection: cadre->RetablirModeOutil(); break;
        case ModeAjoutSommets:
        case ModeDivisionArc:
          cadre->ActiverMenus();
          cadre->RetablirModeOutil();
          break;
        case ModeDistanceEcran: FenetreDistance.Terminer(); break;
        default: break;
      }
      break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      const CPoint pas = Pas(touche);
      // In selection modes an arrow moves the selected point of a points document, the selected
      // vertex of the current arc, or the current object of a zones document. In digitising it
      // moves the placed cross or the last vertex.
      if (mode == ModeSelectionPoint || mode == ModeSelectionArc) {
        const int i = doc.SelectionObjets.Courant;
        const int a = doc.SelectionArcs.Courant;
        const bool objet = i >= 0 && i < doc.NombreObjets;
        if (type == 1 && objet) {
          int x, y;
          doc.PositionEcranObjet(i, x, y);
          doc.EcrireCoordonneesEcran(i, x + pas.x, y + pas.y);
          const int c = pr.TailleCroix + 1;
          // The rectangle is one pixel wider than a cross on each side, so after a one-pixel step
          // it also covers the old cross. With TailleCroix = 4 and a right step from x = 100, it
          // covers x 96-106, which includes the old cross at 96-104.
          CRect r(x + pas.x - c, y + pas.y - c, x + pas.x + c + 1, y + pas.y + c + 1);
          InvalidateRect(&r, TRUE);
          // Moving a point empties the undo journal. The zones branch below sets the same flags
          // but keeps the journal.
          doc.ViderJournal();
          doc.Modifie = doc.ARedessiner = 1;
        } else if ((type == 3 || (type == 2 && mode == ModeSelectionArc)) && a >= 0 && a < doc.NombreArcs &&
                   doc.Arcs[a] && doc.Arcs[a]->SommetSelectionne >= 0) {
          CArc& arc = *doc.Arcs[a];
          const int s = arc.SommetSelectionne;
          double sx, sy;
          arc.LireSommet(s, sx, sy);
          const CPoint p = vue::GeoVersPixel(sx, sy);
          // The vertex's geographic position is turned into a pixel, stepped by one, and handed to
          // DeplacerSommetVu.
          DeplacerSommetVu(dc.Dc(), a, s, CPoint(p.x + pas.x, p.y + pas.y), false);
        } else if (type == 2 && mode == ModeSelectionPoint && objet) {
          int x, y;
          doc.PositionEcranObjet(i, x, y);
          doc.EcrireCoordonneesEcran(i, x + pas.x, y + pas.y);
          const int c = pr.TailleCroix + 1;
          CRect r(x + pas.x - c, y + pas.y - c, x + pas.x + c + 1, y + pas.y + c + 1);
          InvalidateRect(&r, TRUE);
          doc.Modifie = doc.ARedessiner = 1;
        }
      } else if (mode == ModeSaisiePoint && t.PointSaisi == 1) {
        int x = t.PointSaisiEcran[0], y = t.PointSaisiEcran[1];
        const int c = pr.TailleCroix;
        if (DeplacerDansBornes(x, y, pas)) {
          // Both the old and the new cross areas are invalidated, each TailleCroix around its own
          // centre, and the geographic position follows the pixel.
          CRect ancien(t.PointSaisiEcran[0] - c, t.PointSaisiEcran[1] - c, t.PointSaisiEcran[0] + c + 1,
                       t.PointSaisiEcran[1] + c + 1);
          InvalidateRect(&ancien, TRUE);
          t.PointSaisiEcran[0] = x;
          t.PointSaisiEcran[1] = y;
          vue::EcranVersGeo(CPoint(x, y), t.PointSaisiGeo[0], t.PointSaisiGeo[1]);
          CRect r(x - c, y - c, x + c + 1, y + c + 1);
          InvalidateRect(&r, TRUE);
        }
      } else if (mode == ModeSaisieArc && t.NombrePoints >= 1) {
        double* dernier = t.Points[t.NombrePoints - 1];
        const CPoint p = vue::GeoVersPixel(dernier[0], dernier[1]);
        int x = p.x, y = p.y;
        if (DeplacerDansBornes(x, y, pas)) {
          // The last vertex is rewritten in place through pixel and back, so its position lands on
          // the pixel grid. DernierPoint follows it so that the rubber segment starts from the
          // moved vertex, and the whole view is repainted.
          vue::EcranVersGeo(CPoint(x, y), dernier[0], dernier[1]);
          t.DernierPointGeo[0] = dernier[0];
          t.DernierPointGeo[1] = dernier[1];
          t.DernierPointEcran[0] = x;
          t.DernierPointEcran[1] = y;
          Invalidate(TRUE);
        }
      }
      break;
    }
    case VK_DELETE: SupprimerParTouche(); break;
    case kToucheA:
    case VK_NUMPAD1:
      // A or numpad 1 adds the object being digitised, chosen by document type. A point needs a
      // placed point; a line or an arc needs at least two vertices.
      if (mode == ModeSaisiePoint && type == 1 && t.PointSaisi == 1)
        palettes::AjouterPoint();
      else if (mode == ModeSaisieZone && type == 2)
        palettes::AjouterZone();
      else if (mode == ModeSaisieArc && type == 3 && t.NombrePoints >= 2)
        palettes::AjouterLigne();
      else if (mode == ModeSaisieArc && type == 2 && t.NombrePoints >= 2)
        palettes::AjouterArc();
      break;
    case kToucheS:
    case VK_F4:
      // S or F4 closes the line or arc being digitised once it has at least three vertices. In a
      // zones document the closed arc is added at once.
      if (mode == ModeSaisieArc && t.NombrePoints >= 3) {
        if (type == 2) {
          palettes::FermerArc();
          palettes::AjouterArc();
        } else if (type == 3) {
          palettes::FermerLigne();
        }
      }
      break;
    case VK_F2: {
      const int i = doc.SelectionObjets.Courant;
      // F2 toggles the current point's mark and redraws the point at once, in the mark colour when
      // marked and in the selection colour when unmarked.
      if (type == 1 && i >= 0 && i < doc.NombreObjets) {
        doc.InverserMarquePoint(i);
        doc.TracerObjet(dc.Dc(), i, doc.TesterMarquePoint(i) ? pr.CouleurMarque : pr.CouleurSelection);
      }
      break;
    }
    default: return false;
  }
  return true;
}

// The tests run in order and the first that matches ends the method. Points documents (type 1)
// delete points in point or arc selection. Lines documents (type 3) delete arcs or vertices in
// point or arc selection, and zones documents do so in arc selection. Zones documents delete a
// zone in point or zone selection.
void CVantrelView::SupprimerParTouche() {
  CMainFrame* cadre = vue::Cadre();
  CDocumentVecteur& doc = DocumentCourant;
  if (!cadre || !doc.Ouvert) return;
  const int mode = cadre->ModeOutil;
  const int type = doc.TypeGraphique;
  vue::DCVue dc(this);
  if (type == 1 && (mode == ModeSelectionPoint || mode == ModeSelectionArc)) {
    ListeSelection& l = doc.SelectionObjets;
    if (l.Nombre == 1 && l.Courant >= 0 && l.Courant < doc.NombreObjets) {
      // A single selected point is erased by drawing it in the background colour, then deleted
      // without a question.
      doc.TracerObjet(dc.Dc(), l.Courant, Environnement.CouleurFond);
      doc.SupprimerObjet(l.Courant, 0);
    } else if (l.Nombre > 1) {
      if (Question("Etes-vous sûr de vouloir supprimer tous les objets sélectionnés ?",
                   "Desea realmente eliminar todos los puntos seleccionados ?",
                   "Are you sure you want to delete all selected points ?") != IDYES)
        return;
      // From the highest index down: each deletion leaves the lower ones in place.
      std::vector<int> indices;
      for (int k = 0; k < l.Nombre; ++k) indices.push_back(doc.LireZoneSelectionnee(k));
      std::sort(indices.rbegin(), indices.rend());
      // Duplicates are dropped after the descending sort, so an index listed twice is deleted only
      // once: 3, 7, 3 becomes 7, 3.
      indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
      for (int i : indices)
        if (i >= 0 && i < doc.NombreObjets) doc.SupprimerObjet(i, 0);
      Invalidate(TRUE);
    } else {
      return;
    }
    // Both deleting branches end here: the selection is cleared, the undo journal emptied and the
    // document marked as modified.
    ViderSelectionObjets(doc);
    doc.ViderJournal();
    doc.Modifie = doc.ARedessiner = 1;
    return;
  }
  const bool arcs = (type == 3 && (mode == ModeSelectionPoint || mode == ModeSelectionArc)) ||
                    (type == 2 && mode == ModeSelectionArc);
  if (arcs) {
    const int a = doc.SelectionArcs.Courant;
    if (a < 0 || a >= doc.NombreArcs || !doc.Arcs[a]) return;
    CArc& arc = *doc.Arcs[a];
    const int s = arc.SommetSelectionne;
    // A selected vertex is removed only while the arc keeps at least two vertices, so three
    // vertices go down to two. With two vertices and one selected, the whole arc is deleted below,
    // with no question since s >= 0.
    if (s >= 0 && arc.NombreSommets > 2) {
      // The arc is recorded for undo before it changes. It is erased in the background colour,
      // edited between the arc source's Preparer and Terminer with its window recomputed, then
      // redrawn in the selection colour.
      doc.EnregistrerArc(0, &arc, JournalAnnulation::ArcModifie);
      doc.TracerArc(dc.Dc(), a, Environnement.CouleurFond);
      SourceArcs& source = SourceDesArcs(doc);
      source.Preparer(doc);
      arc.SupprimerSommet(s);
      arc.SommetSelectionne = -1;
      arc.CalculerFenetre();
      source.ArcChange(doc, a);
      source.Terminer(doc);
      doc.TracerArc(dc.Dc(), a, Preferences.CouleurSelection);
      doc.Modifie = doc.ARedessiner = 1;
      return;
    }
    const bool question = s < 0;
    // With no vertex selected, the whole arc is deleted only after a Yes.
    if (question && Question("Etes-vous sûr de vouloir supprimer cet arc ?", "Desea realmente eliminar este arco ?",
                             type == 2 ? "Are you sure to want to delete this arc ?"
                                       : "Are you sure you want to delete this arc ?") != IDYES)
      return;
    // The deletion is recorded as ArcSupprime, and unlike the point and zone deletions the journal
    // is not emptied here.
    doc.EnregistrerArc(0, &arc, JournalAnnulation::ArcSupprime);
    doc.SupprimerArc(a);
    // A zones document keeps its selected zone after a whole arc deleted on
    // the question.
    if (!(type == 2 && question)) ViderSelectionObjets(doc);
    doc.ViderSelectionArcs();
    doc.Modifie = doc.ARedessiner = 1;
    Invalidate(TRUE);
    return;
  }
  if (type == 2 && (mode == ModeSelectionPoint || mode == ModeSelectionZone)) {
    const int i = doc.SelectionObjets.Courant;
    if (i < 0 || i >= doc.NombreObjets) return;
    // Yes deletes the zone together with its free arcs (second argument 1), No deletes the zone
    // alone, and Cancel deletes nothing.
    const int reponse = Question("Voulez-vous également supprimer les arcs libres de cette zone ?",
                                 "Desea también eliminar los arcos libres de la zona ?",
                                 "Are you sure to want to delete also all free arcs of this zone ?");
    if (reponse == IDCANCEL) return;
    doc.SupprimerObjet(i, reponse == IDYES ? 1 : 0);
    ViderSelectionObjets(doc);
    doc.ViderSelectionArcs();
    doc.ViderJournal();
    doc.Modifie = doc.ARedessiner = 1;
    Invalidate(TRUE);
  }
}
