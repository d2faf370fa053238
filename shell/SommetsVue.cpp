#include "shell/SommetsVue.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/SourceArcs.h"
#include "editing/TamponSaisie.h"
#include "shell/OutilsVue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Samples per side of the pixel square whose study-window box is taken.
constexpr int kEchantillonsCote = 32;

bool Egal(const CPointQuiral& p, double x, double y) { return p.x == x && p.y == y; }

// A study-window box holding every point whose pixel lies in the square of
// half side `demi` around `centre`. The study window is a smooth image of
// the projected plane, in which that square is a rectangle: the box of
// points sampled along its sides, widened on each side by its whole width
// and height, holds the square's image many times over for any window
// that a view can show. False (the caller scans everything) when a sample
// has no finite position or the box spans half a turn or more.
bool BoiteDuCarre(CPoint centre, int demi, double boite[4]) {
  double umin = std::numeric_limits<double>::infinity(), vmin = umin;
  double umax = -umin, vmax = -umin;
  const double x1 = centre.x - demi, y1 = centre.y - demi, cote = 2.0 * demi;
  for (int cote_ = 0; cote_ < 4; ++cote_) {
    for (int k = 0; k <= kEchantillonsCote; ++k) {
      const double f = cote * k / kEchantillonsCote;
      double x = x1, y = y1;
      switch (cote_) {
        case 0: x += f; break;
        case 1: x += cote, y += f; break;
        case 2: x += cote - f, y += cote; break;
        default: y += cote - f; break;
      }
      double X, Y, u, v;
      BaseOuverte.ConvertirEcranVersTerrainSansOrientation(static_cast<int>(std::lround(x)),
                                                           static_cast<int>(std::lround(y)), X, Y);
      BaseOuverte.ConvertirTerrainVersDocument(X, Y, u, v);
      if (!std::isfinite(u) || !std::isfinite(v)) return false;
      umin = std::min(umin, u), umax = std::max(umax, u);
      vmin = std::min(vmin, v), vmax = std::max(vmax, v);
    }
  }
  const double du = umax - umin, dv = vmax - vmin;
  constexpr double kDemiTour = 10800.0;
  if (!(du < kDemiTour) || !(dv < kDemiTour)) return false;
  boite[0] = umin - du, boite[1] = vmin - dv, boite[2] = umax + du, boite[3] = vmax + dv;
  return true;
}

std::vector<int>& Candidats() {
  static std::vector<int> candidats;
  return candidats;
}

}  // namespace

bool ChercherJonction(int a, double ancienX, double ancienY, CPoint pixel, double& x, double& y) {
  const CDocumentVecteur& doc = DocumentCourant;
  const TamponSaisie& t = TamponSaisieObjet;
  const int ecart = t.EcartJonction;
  long long meilleur = t.EcartJonctionCarre;
  bool trouve = false;
  auto essayer = [&](const CPointQuiral& bout) {
    if (Egal(bout, ancienX, ancienY)) return;
    const CPoint p = vue::GeoVersPixel(bout.x, bout.y);
    const long long dx = p.x - pixel.x, dy = p.y - pixel.y;
    if (std::llabs(dx) > ecart || std::llabs(dy) > ecart) return;
    const long long d2 = dx * dx + dy * dy;
    if (d2 >= meilleur) return;
    meilleur = d2;
    x = bout.x;
    y = bout.y;
    trouve = true;
  };
  // The dragged end itself lies at the old position and so is left out:
  // of the dragged arc only its other end remains.
  auto visiter = [&](int i) {
    const CArc* arc = doc.Arcs[i];
    if (!arc || arc->NombreSommets < 1) return;
    const CPointQuiral& premier = arc->Sommets[0];
    const CPointQuiral& dernier = arc->Sommets[static_cast<std::size_t>(arc->NombreSommets - 1)];
    essayer(premier);
    essayer(dernier);
  };
  double boite[4];
  // One pixel more on every side covers the rounding of the pixels.
  if (BoiteDuCarre(pixel, ecart + 1, boite)) {
    std::vector<int>& candidats = Candidats();
    SourceDesArcs(doc).ArcsRecouvrant(doc, boite[0], boite[1], boite[2], boite[3], -1, candidats);
    for (int i : candidats)
      if (i >= 0 && i < doc.NombreArcs) visiter(i);
  } else {
    for (int i = 0; i < doc.NombreArcs; ++i) visiter(i);
  }
  return trouve;
}

void DeplacerSommetVu(CDC* dc, int a, int s, CPoint pixel, bool jonction) {
  CDocumentVecteur& doc = DocumentCourant;
  if (a < 0 || a >= doc.NombreArcs || !doc.Arcs[a]) return;
  CArc& arc = *doc.Arcs[a];
  if (s < 0 || s >= arc.NombreSommets) return;
  const bool bout = s == 0 || s == arc.NombreSommets - 1;
  double ancienX, ancienY, x, y;
  arc.LireSommet(s, ancienX, ancienY);
  vue::EcranVersGeo(pixel, x, y);
  const bool noeud = Preferences.Locked && bout;
  if (noeud)
    doc.EnregistrerArcEtNoeuds(&arc, ancienX, ancienY);
  else
    doc.EnregistrerArc(0, &arc, JournalAnnulation::ArcModifie);
  if (jonction && bout && TamponSaisieObjet.JonctionAutomatique) {
    double jx, jy;
    if (ChercherJonction(a, ancienX, ancienY, pixel, jx, jy)) x = jx, y = jy;
  }
  SourceArcs& source = SourceDesArcs(doc);
  source.Preparer(doc);
  if (dc) doc.TracerArc(dc, a, Environnement.CouleurFond);
  arc.EcrireSommet(s, x, y);
  arc.CalculerFenetre();
  source.ArcChange(doc, a);
  if (dc) doc.TracerArc(dc, a, Preferences.CouleurSelection);
  doc.Modifie = doc.ARedessiner = 1;
  if (noeud) {
    static std::vector<int> suiveurs;
    source.ArcsAuNoeud(doc, ancienX, ancienY, suiveurs);
    if (dc)
      for (int i : suiveurs) doc.TracerArc(dc, i, Environnement.CouleurFond);
    doc.DeplacerNoeud(ancienX, ancienY, x, y);
    if (dc)
      for (int i : suiveurs) doc.TracerArcEnCouleur(dc, i);
  }
  source.Terminer(doc);
}

void SelectionnerArcsRectangle(CPoint ancrage, CPoint curseur) {
  CDocumentVecteur& doc = DocumentCourant;
  double u1, v1, u2, v2;
  BaseOuverte.ConvertirEcranVersDocument(ancrage.x, ancrage.y, u1, v1);
  BaseOuverte.ConvertirEcranVersDocument(curseur.x, curseur.y, u2, v2);
  if (u1 > u2) std::swap(u1, u2);
  if (v1 > v2) std::swap(v1, v2);
  const bool dedans = ancrage.x < curseur.x;
  // Every arc inside or touching the rectangle has a window that meets it:
  // the index's answer holds them all, in index order.
  std::vector<int>& candidats = Candidats();
  SourceDesArcs(doc).ArcsRecouvrant(doc, u1, v1, u2, v2, -1, candidats);
  for (int i : candidats) {
    if (i < 0 || i >= doc.NombreArcs || !doc.Arcs[i]) continue;
    const double* f = doc.Arcs[i]->Fenetre;
    const bool garde = dedans ? (f[0] > u1 && f[2] < u2 && f[1] > v1 && f[3] < v2)
                              : !(f[2] < u1 || f[0] > u2 || f[3] < v1 || f[1] > v2);
    if (garde) doc.SelectionnerArc(i, 1);
  }
}
