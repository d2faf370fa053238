// The vector document drawn over the background canvas: points and centroids
// as crosses, arcs and lines as polylines, the selections in their colours
// and edit style, and the error marks of the checks the user asked to see.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "commun/TracesVue.h"
#include "database/SessionBase.h"
#include "editing/FermeturesZones.h"
#include "editing/LiensEdition.h"
#include "platform/Couleur.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

#include <memory>

namespace {

// Fixed entries of the display palette for the error circles.
constexpr int kEntreeErreurFermeture = 249;
// Palette entry of the circles around objects flagged by the centroid or duplicate checks.
constexpr int kEntreeErreurCentroide = 250;
// Palette entry of the circles around objects flagged by the superposition check.
constexpr int kEntreeErreurSuperposition = 251;
// Lines that fail the contour coherence check (no page edits it).
constexpr COLORREF kCouleurTestCoherence = PALETTERGB(255, 255, 0);
// Most error points drawn for the closure of zones.
constexpr int kErreursFermetureMax = 6000;

// Indices 0 to 5 in this order, passed to LiensVue.DrapeauControle to ask whether a check's marks
// are shown.
enum DrapeauControleIndice { ControleCoherence, ControleBoucles, ControleCentroides, ControleDoublons,
                             ControleSuperposition, ControleIntersection };

// Inside the view's client area; crosses and object circles are drawn only here.
bool Visible(int x, int y) {
  return x >= 0 && x < Environnement.LargeurClient && y >= 0 && y < Environnement.HauteurClient;
}

// Inside the drawing limit, which TracerZone uses, instead of the client size, to skip zones.
bool DansLimite(int x, int y) {
  return x >= 0 && x < Environnement.LimiteDessin.x && y >= 0 && y < Environnement.LimiteDessin.y;
}

// Is i in the list?
bool DansSelection(const ListeSelection& liste, int i) {
  for (int k = 0; k < liste.Nombre; ++k)
    if (liste.Elements[k] == i) return true;
  return false;
}

// Circles around the objects whose mark byte is set.
void EntourerObjets(const CDocumentVecteur& doc, CDC* dc, const unsigned char* marques, int entree) {
  // Nothing is drawn without a mark array, and a byte counts only when it is exactly 1. Circles
  // have a radius of 7, and the null brush leaves their inside unpainted.
  if (!marques) return;
  CPen stylo(PS_SOLID, 2, PALETTEINDEX(entree));
  CPen* ancienStylo = dc->SelectObject(&stylo);
  CGdiObject* ancienneBrosse = dc->SelectStockObject(NULL_BRUSH);
  for (int i = 0; i < doc.NombreObjets; ++i) {
    if (marques[i] != 1) continue;
    int x, y;
    doc.PositionEcranObjet(i, x, y);
    if (Visible(x, y)) dc->Ellipse(x - 7, y - 7, x + 7, y + 7);
  }
  dc->SelectObject(ancienneBrosse);
  dc->SelectObject(ancienStylo);
}

}  // namespace

void CDocumentVecteur::PositionEcranObjet(int i, int& x, int& y) const {
  // Both outputs stay 0 when the object is out of range or, for a line, when its arc is missing or
  // empty.
  x = y = 0;
  if (i < 0 || i >= NombreObjets) return;
  if (TypeGraphique == 3) {
    const CArc* arc = Arcs ? Arcs[i] : nullptr;
    if (!arc || arc->NombreSommets < 1) return;
    double mx, my;
    // A line is placed at the midpoint given by CalculerMilieu; other types use their stored
    // coordinates.
    arc->CalculerMilieu(mx, my);
    GeoVersEcran(mx, my, x, y);
    return;
  }
  GeoVersEcran(Coordonnees[2 * i], Coordonnees[2 * i + 1], x, y);
}

void CDocumentVecteur::PositionEcranZone(int zone, int& x, int& y) const {
  x = y = -1;
  // Both outputs stay -1 when the number is below kNumeroZoneMin, when there are no zone numbers,
  // or when no object carries the number. Otherwise the first object with it gives the position.
  if (zone < kNumeroZoneMin || !NumerosZones) return;
  for (int i = 0; i < NombreObjets; ++i)
    if (NumerosZones[i] == zone) {
      PositionEcranObjet(i, x, y);
      return;
    }
}

void CDocumentVecteur::EcrireCoordonneesEcran(int i, int x, int y) {
  // Lines have no stored coordinates, so they are left unchanged.
  if (i < 0 || i >= NombreObjets || TypeGraphique == 3 || !Coordonnees) return;
  BaseOuverte.ConvertirEcranVersGeo(x, y, Coordonnees[2 * i], Coordonnees[2 * i + 1]);
}

void CDocumentVecteur::TracerObjet(CDC* dc, int i, COLORREF couleur) const {
  if (i < 0 || i >= NombreObjets) return;
  if (TypeGraphique == 3) {
    const CArc* arc = Arcs ? Arcs[i] : nullptr;
    if (!arc) return;
    const int fleche = LiensVue.AfficherSensArcs();
    // A selected line is drawn with its vertices; any other line is drawn in the same colour, with
    // nodes as the preference says.
    if (DansSelection(SelectionObjets, i))
      arc->TracerAvecSommetsCouleur(dc, LiensVue.Canevas(), couleur, Preferences.TailleArcs, fleche,
                                    Preferences.CouleurSelectionPointDansArc);
    else
      arc->TracerCouleur(dc, couleur, Preferences.TailleArcs, Preferences.TracerLesNoeuds, fleche,
                         Preferences.CouleurSelectionPointDansArc);
    return;
  }
  int x, y;
  PositionEcranObjet(i, x, y);
  if (Visible(x, y)) TracerCroixSommet(dc, x, y, couleur);
}

void CDocumentVecteur::TracerArc(CDC* dc, int a, COLORREF couleur) const {
  if (TypeGraphique == 1 || a < 0 || a >= NombreArcs || !Arcs || !Arcs[a]) return;
  const int fleche = LiensVue.AfficherSensArcs();
  // Same as TracerObjet for lines, but membership is tested against the arc selection.
  if (DansSelection(SelectionArcs, a))
    Arcs[a]->TracerAvecSommetsCouleur(dc, LiensVue.Canevas(), couleur, Preferences.TailleArcs, fleche,
                                      Preferences.CouleurSelectionPointDansArc);
  else
    Arcs[a]->TracerCouleur(dc, couleur, Preferences.TailleArcs, Preferences.TracerLesNoeuds, fleche,
                           Preferences.CouleurSelectionPointDansArc);
}

namespace {

// The graded pens of a lines document: N pens from the first colour to the
// second, chosen by the line's value between the minimum and the maximum.
class StylosDegrades {
 public:
  StylosDegrades() {
    const PreferencesGlobales& p = Preferences;
    // The pen count is clamped to 1 to 256.
    m_nombre = p.LigneNbDegrade < 1 ? 1 : (p.LigneNbDegrade > 256 ? 256 : p.LigneNbDegrade);
    const COLORREF c1 = p.Couleur1LigneDegrade, c2 = p.Couleur2LigneDegrade;
    // Each channel is linear with integer division, so pen k lies k/N of the way and the last pen
    // stops one step short of the second colour. For example, red from 0 to 255 with 4 pens gives
    // 0, 63, 127 and 191.
    auto canal = [this](int a, int b, int k) { return static_cast<BYTE>(a + (k * (b - a)) / m_nombre); };
    m_stylos = std::make_unique<CPen[]>(static_cast<std::size_t>(m_nombre));
    for (int k = 0; k < m_nombre; ++k)
      m_stylos[static_cast<std::size_t>(k)].CreatePen(
          PS_SOLID, p.TailleArcs,
          RGB(canal(GetRValue(c1), GetRValue(c2), k), canal(GetGValue(c1), GetGValue(c2), k),
              canal(GetBValue(c1), GetBValue(c2), k)));
  }
  // The pen of a value; null for the base pen (outside the range, at the
  // maximum, or a range without width, which cannot be divided).
  CPen* Stylo(double valeur) const {
    const double min = Preferences.LigneMinDegrade, max = Preferences.LigneMaxDegrade;
    if (!(max > min) || valeur < min || valeur > max) return nullptr;
    // Example: range 0 to 10 with 4 pens; 7.5 gives k = 3, while 10 gives k = 4, which has no pen.
    const int k = static_cast<int>((valeur - min) * m_nombre / (max - min));
    return k >= 0 && k < m_nombre ? &m_stylos[static_cast<std::size_t>(k)] : nullptr;
  }

 private:
  // The pens live only as long as this object, so a pen from Stylo must be deselected before it
  // goes.
  int m_nombre = 1;
  std::unique_ptr<CPen[]> m_stylos;
};

}  // namespace

void CDocumentVecteur::TracerArcEnCouleur(CDC* dc, int a) const {
  if (TypeGraphique == 1 || a < 0 || a >= NombreArcs || !Arcs || !Arcs[a]) return;
  const PreferencesGlobales& p = Preferences;
  const int fleche = LiensVue.AfficherSensArcs();
  // The current arc and the other selected arcs take precedence over every other colouring.
  if (a == SelectionArcs.Courant || DansSelection(SelectionArcs, a)) {
    const COLORREF c = a == SelectionArcs.Courant ? p.CouleurSelection : p.CouleurMultiSelection;
    Arcs[a]->TracerAvecSommetsCouleur(dc, LiensVue.Canevas(), c, p.TailleArcs, fleche, p.CouleurSelectionPointDansArc);
    return;
  }
  COLORREF c = p.CouleurNormal;
  // In a zone document, an arc with neither zone number at or above kNumeroZoneMin takes the
  // free-arc colour.
  if (TypeGraphique == 2 && Arcs[a]->ZoneGauche < kNumeroZoneMin && Arcs[a]->ZoneDroite < kNumeroZoneMin)
    c = p.CouleurArcLibre;
  // Here graded pens need graded mode exactly 1 and numeric values (attribute type 2), and all
  // pens are built again on each call. A value without a pen falls through to the normal colour.
  if (TypeGraphique == 3 && p.LigneDegrade == 1 && TypeAttribut == 2 && Valeurs) {
    StylosDegrades stylos;
    if (CPen* stylo = stylos.Stylo(Valeurs[a])) {
      CPen* ancien = dc->SelectObject(stylo);
      Arcs[a]->Tracer(dc, p.TracerLesNoeuds, fleche, p.CouleurSelectionPointDansArc);
      dc->SelectObject(ancien);
      return;
    }
  }
  Arcs[a]->TracerCouleur(dc, c, p.TailleArcs, p.TracerLesNoeuds, fleche, p.CouleurSelectionPointDansArc);
}

void CDocumentVecteur::TracerArcsSelectionnesDecales(CDC* dc, int dx, int dy) const {
  if (TypeGraphique == 1 || !Arcs) return;
  for (int k = 0; k < SelectionArcs.Nombre; ++k) {
    const int a = SelectionArcs.Elements[k];
    // Each selected arc is drawn shifted by dx, dy; entries outside the arc range are skipped.
    if (a >= 0 && a < NombreArcs && Arcs[a]) Arcs[a]->TracerDecale(dc, dx, dy);
  }
}

void CDocumentVecteur::TracerZone(CDC* dc) const {
  if (TypeGraphique != 2 || !NumerosZones) return;
  // One pass over the arcs gives the open end points of every zone; each
  // zone is then looked at once, at its first object.
  FermeturesZones fermetures;
  fermetures.Calculer(*this, true);
  IndexZones index;
  index.Construire(*this);
  // Open points get circles of radius 5. The cap counts circles across all zones, so once 6000 are
  // drawn the later zones get none.
  CPen stylo(PS_SOLID, 2, PALETTEINDEX(kEntreeErreurFermeture));
  CPen* ancienStylo = dc->SelectObject(&stylo);
  CGdiObject* ancienneBrosse = dc->SelectStockObject(NULL_BRUSH);
  int erreurs = 0;
  for (int i = 0; i < NombreObjets && erreurs < kErreursFermetureMax; ++i) {
    const int zone = NumerosZones[i];
    if (index.PremierObjet(zone) != i) continue;
    int x, y;
    PositionEcranObjet(i, x, y);
    // A zone whose first object lies outside the drawing limit is skipped, even when some of its
    // open points are inside.
    if (!DansLimite(x, y)) continue;
    int nombre = 0;
    const CPointQuiral* points = fermetures.PointsOuverts(zone, nombre);
    for (int k = 0; k < nombre && erreurs < kErreursFermetureMax; ++k, ++erreurs) {
      int px, py;
      GeoVersEcran(points[k].x, points[k].y, px, py);
      dc->Ellipse(px - 5, py - 5, px + 5, py + 5);
    }
  }
  dc->SelectObject(ancienneBrosse);
  dc->SelectObject(ancienStylo);
}

void CDocumentVecteur::Tracer(CDC* dc) const {
  if (!Ouvert) return;
  const PreferencesGlobales& p = Preferences;
  const int fleche = LiensVue.AfficherSensArcs();
  const int noeuds = p.TracerLesNoeuds;
  const COLORREF poignee = p.CouleurSelectionPointDansArc;
  // Pens are copied straight onto the canvas; the caller's mix mode is restored at the end.
  const int ancienMode = dc->SetROP2(R2_COPYPEN);
  auto present = [this](int a) { return a >= 0 && a < NombreArcs && Arcs && Arcs[a]; };
  auto controle = [](int k) { return LiensVue.DrapeauControle(k) != 0; };

  if (TypeGraphique == 1) {
    for (int i = 0; i < NombreObjets; ++i) {
      int x, y;
      PositionEcranObjet(i, x, y);
      // Points with a mark use the mark colour; selected points are drawn afterwards, over them.
      if (Visible(x, y)) TracerCroixSommet(dc, x, y, MarquesPoints && MarquesPoints[i] ? p.CouleurMarque : p.CouleurNormal);
    }
    for (int k = 0; k < SelectionObjets.Nombre; ++k) {
      const int i = SelectionObjets.Elements[k];
      int x, y;
      PositionEcranObjet(i, x, y);
      // PositionEcranObjet gives 0, 0 for a bad index, and the range test keeps such an entry from
      // drawing a cross at the corner.
      if (i >= 0 && i < NombreObjets && Visible(x, y))
        TracerCroixSommet(dc, x, y, i == SelectionObjets.Courant ? p.CouleurSelection : p.CouleurMultiSelection);
    }
  } else if (TypeGraphique == 3) {
    CPen base(PS_SOLID, p.TailleArcs, p.CouleurNormal);
    CPen* ancienStylo = dc->SelectObject(&base);
    // Unlike TracerArcEnCouleur, this path takes any nonzero graded mode with any attribute type
    // other than text; a value without a pen uses the base pen.
    if (p.LigneDegrade != 0 && TypeAttribut != 1 && Valeurs) {
      StylosDegrades stylos;
      for (int a = 0; a < NombreArcs; ++a) {
        if (!present(a)) continue;
        CPen* stylo = stylos.Stylo(Valeurs[a]);
        dc->SelectObject(stylo ? stylo : &base);
        Arcs[a]->Tracer(dc, noeuds, fleche, poignee);
      }
      dc->SelectObject(&base);
      // Every selection entry but the last is drawn with its vertices. The selection functions
      // leave the current arc as the last entry, and it is drawn afterwards in the selection
      // colour, on top.
      for (int k = 0; k + 1 < SelectionArcs.Nombre; ++k)
        if (present(SelectionArcs.Elements[k])) Arcs[SelectionArcs.Elements[k]]->TracerAvecSommets(dc, fleche, poignee);
      dc->SelectObject(ancienStylo);
      if (present(SelectionArcs.Courant))
        Arcs[SelectionArcs.Courant]->TracerAvecSommetsCouleur(dc, LiensVue.Canevas(), p.CouleurSelection, p.TailleArcs,
                                                              fleche, poignee);
    } else {
      for (int a = 0; a < NombreArcs; ++a)
        if (present(a)) Arcs[a]->Tracer(dc, noeuds, fleche, poignee);
      // Each enabled check redraws its marked lines in its colour over the plain lines, so a later
      // check covers an earlier one. The captureless lambdas convert to plain function pointers.
      const struct {
        int controle;
        COLORREF couleur;
        bool (*marque)(const CDocumentVecteur&, int);
      } erreurs[] = {
          {ControleCoherence, kCouleurTestCoherence,
           [](const CDocumentVecteur& d, int a) { return d.NumerosZones && d.NumerosZones[a] == 1; }},
          {ControleBoucles, p.CouleurTestSimplicite,
           [](const CDocumentVecteur& d, int a) { return d.Arcs[a]->MarqueBoucle == 1; }},
          {ControleIntersection, p.CouleurTestExtraSimplicite,
           [](const CDocumentVecteur& d, int a) { return d.Arcs[a]->MarqueIntersection == 1; }},
      };
      for (const auto& e : erreurs) {
        if (!controle(e.controle)) continue;
        CPen stylo(PS_SOLID, p.TailleArcs, e.couleur);
        dc->SelectObject(&stylo);
        for (int a = 0; a < NombreArcs; ++a)
          if (present(a) && a < NombreObjets && e.marque(*this, a)) Arcs[a]->Tracer(dc, noeuds, fleche, poignee);
        dc->SelectObject(&base);
      }
      // A pen and brush in the multi-selection colour are selected for the selected lines, and the
      // old brush and pen are put back before the current arc is drawn.
      CPen styloSelection(PS_SOLID, p.TailleArcs, p.CouleurMultiSelection);
      CBrush brosseSelection(p.CouleurMultiSelection);
      dc->SelectObject(&styloSelection);
      CBrush* ancienneBrosse = dc->SelectObject(&brosseSelection);
      for (int k = 0; k + 1 < SelectionArcs.Nombre; ++k)
        if (present(SelectionArcs.Elements[k])) Arcs[SelectionArcs.Elements[k]]->TracerAvecSommets(dc, fleche, poignee);
      dc->SelectObject(ancienneBrosse);
      dc->SelectObject(ancienStylo);
      if (present(SelectionArcs.Courant))
        Arcs[SelectionArcs.Courant]->TracerAvecSommetsCouleur(dc, LiensVue.Canevas(), p.CouleurSelection, p.TailleArcs,
                                                              fleche, poignee);
    }
    dc->SelectObject(ancienStylo);
  } else if (TypeGraphique == 2) {
    for (int a = 0; a < NombreArcs; ++a) {
      if (!present(a)) continue;
      // An arc is free when both its zone numbers are below kNumeroZoneMin.
      const bool libre = Arcs[a]->ZoneGauche < kNumeroZoneMin && Arcs[a]->ZoneDroite < kNumeroZoneMin;
      Arcs[a]->TracerCouleur(dc, libre ? p.CouleurArcLibre : p.CouleurNormal, p.TailleArcs, noeuds, fleche, poignee);
    }
    for (int k = 0; k + 1 < SelectionArcs.Nombre; ++k)
      if (present(SelectionArcs.Elements[k]))
        Arcs[SelectionArcs.Elements[k]]->TracerAvecSommetsCouleur(dc, LiensVue.Canevas(), p.CouleurMultiSelection,
                                                                  p.TailleArcs, fleche, poignee);
    if (present(SelectionArcs.Courant))
      Arcs[SelectionArcs.Courant]->TracerAvecSommetsCouleur(dc, LiensVue.Canevas(), p.CouleurSelection, p.TailleArcs,
                                                            fleche, poignee);
    for (int i = 0; i < NombreObjets; ++i) {
      int x, y;
      PositionEcranObjet(i, x, y);
      // Zone objects are drawn as crosses. Only the current object takes the selection colour;
      // other selected objects stay in the normal colour.
      if (Visible(x, y)) TracerCroixSommet(dc, x, y, i == SelectionObjets.Courant ? p.CouleurSelection : p.CouleurNormal);
    }
    // The overlays follow in order: closure circles, loop arcs, intersection arcs, then object
    // circles, each over what came before.
    if (LiensVue.AfficherFermetureZones()) TracerZone(dc);
    if (controle(ControleBoucles))
      for (int a = 0; a < NombreArcs; ++a)
        if (present(a) && Arcs[a]->MarqueBoucle == 1)
          Arcs[a]->TracerCouleur(dc, p.CouleurTestSimplicite, p.TailleArcs, noeuds, fleche, poignee);
    if (controle(ControleIntersection))
      for (int a = 0; a < NombreArcs; ++a)
        if (present(a) && Arcs[a]->MarqueIntersection == 1)
          Arcs[a]->TracerCouleur(dc, p.CouleurTestExtraSimplicite, p.TailleArcs, noeuds, fleche, poignee);
    // The centroid and duplicate checks share one mark array and one palette entry, so either flag
    // circles both kinds.
    if (controle(ControleCentroides) || controle(ControleDoublons))
      EntourerObjets(*this, dc, MarquesCentroidesDoubles, kEntreeErreurCentroide);
    if (controle(ControleSuperposition)) EntourerObjets(*this, dc, MarquesSuperposition, kEntreeErreurSuperposition);
  }
  dc->SetROP2(ancienMode);
}
