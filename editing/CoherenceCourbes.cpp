// Coherence of contour lines: horizontal scan lines cut the lines of a lines
// document with values; two lines whose crossings are neighbours on a scan
// line must differ by no more than a maximum interval and by no less than a
// minimum interval.
//
// Each scan line takes its candidate lines from a sweep over the arcs'
// windows in the order of the scan lines, sorted back into arc order, so the
// crossings come in the same order as a walk over every arc slot would give
// them; a stable sort by x then puts equal crossings in insertion order.
#include "editing/CoherenceCourbes.h"

#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

namespace {

constexpr int TypeLignes = 3;
// Scan lines: a band within 5 % of the extent's height from either edge, in
// steps of a 500th of that height.
constexpr double PartBord = 20.0;
constexpr double PartPas = 500.0;
constexpr int EntreeCercles = 249;
constexpr int RayonCercle = 5;

struct Croisement {
  double x;
  int ligne;
};

bool AvecValeurs(const CDocumentVecteur& d) {
  return d.Ouvert && d.TypeGraphique == TypeLignes && (d.TypeAttribut == 2 || d.TypeAttribut == 3) &&
         d.NombreObjets > 0;
}

// The pair is incoherent: bounds at 0 or below are off.
bool Incoherent(double a, double b, double maximum, double minimum) {
  const double d = std::fabs(b - a);
  return (maximum > 0.0 && d > maximum) || (minimum > 0.0 && d < minimum);
}

// The crossings of every line with each of an ascending list of heights.
class BalayageLignes {
 public:
  explicit BalayageLignes(const CDocumentVecteur& d) : m_doc(d) {
    for (int i = 0; i < CDocumentVecteur::MaxArcs && i < d.NombreArcs; ++i)
      if (d.Arcs[i]) m_ordre.push_back(i);
    std::sort(m_ordre.begin(), m_ordre.end(),
              [&](int a, int b) { return d.Arcs[a]->Fenetre[1] < d.Arcs[b]->Fenetre[1]; });
  }

  // Calls faire(y, crossings sorted by x) for each height in order.
  void Parcourir(const std::vector<double>& hauteurs,
                 const std::function<void(double, const std::vector<Croisement>&)>& faire) {
    const CDocumentVecteur& d = m_doc;
    auto plusTot = [&](int a, int b) { return d.Arcs[a]->Fenetre[3] > d.Arcs[b]->Fenetre[3]; };
    std::priority_queue<int, std::vector<int>, decltype(plusTot)> fins(plusTot);
    std::vector<unsigned char> actif(static_cast<std::size_t>(d.NombreArcs), 0);
    std::vector<int> actifs, candidats;
    std::vector<Croisement> croisements;
    std::size_t suivant = 0;
    for (double y : hauteurs) {
      while (suivant < m_ordre.size() && d.Arcs[m_ordre[suivant]]->Fenetre[1] <= y) {
        const int a = m_ordre[suivant++];
        if (d.Arcs[a]->Fenetre[3] >= y) {
          actifs.push_back(a);
          actif[static_cast<std::size_t>(a)] = 1;
          fins.push(a);
        }
      }
      while (!fins.empty() && d.Arcs[fins.top()]->Fenetre[3] < y) {
        actif[static_cast<std::size_t>(fins.top())] = 0;
        fins.pop();
      }
      // Arcs whose window ended are dropped from the active list lazily.
      actifs.erase(std::remove_if(actifs.begin(), actifs.end(),
                                  [&](int a) { return !actif[static_cast<std::size_t>(a)]; }),
                   actifs.end());
      candidats = actifs;
      std::sort(candidats.begin(), candidats.end());
      croisements.clear();
      for (int a : candidats) Couper(*d.Arcs[a], a, y, croisements);
      std::stable_sort(croisements.begin(), croisements.end(),
                       [](const Croisement& p, const Croisement& q) { return p.x < q.x; });
      faire(y, croisements);
    }
  }

 private:
  static void Couper(const CArc& arc, int indice, double y, std::vector<Croisement>& sortie) {
    double ux = 0.0, uy = 0.0;
    for (int k = 0; k < arc.NombreSommets; ++k) {
      double x, v;
      const CPointQuiral& p = arc.Sommets[static_cast<std::size_t>(k)];
      Liens.DocumentVersFenetre(p.x, p.y, x, v);
      if (k > 0) {
        // Lower end u, upper end a.
        const bool montant = uy <= v;
        const double xu = montant ? ux : x, yu = montant ? uy : v;
        const double xa = montant ? x : ux, ya = montant ? v : uy;
        if (yu <= y && y <= ya) sortie.push_back({ya == yu ? xu : xu + (xa - xu) * (y - yu) / (ya - yu), indice});
      }
      ux = x;
      uy = v;
    }
  }

  const CDocumentVecteur& m_doc;
  std::vector<int> m_ordre;
};

// Heights from debut to fin inclusive by pas; none for a step that does not
// advance.
std::vector<double> Hauteurs(double debut, double fin, double pas) {
  std::vector<double> h;
  if (!(pas > 0.0) || !std::isfinite(pas)) return h;
  for (double y = debut; y <= fin; y += pas) h.push_back(y);
  return h;
}

}  // namespace

void CDocumentVecteur::TesterCoherenceCourbes(double maximum, double minimum) {
  if (!AvecValeurs(*this)) return;
  std::fill_n(NumerosZones, MaxObjets, 0);
  double xmin, ymin, xmax, ymax;
  if (!CalculerEtendueFenetre(xmin, ymin, xmax, ymax)) return;
  const double h = ymax - ymin;
  BalayageLignes balayage(*this);
  balayage.Parcourir(Hauteurs(ymin + h / PartBord, ymax - h / PartBord, h / PartPas),
                     [&](double, const std::vector<Croisement>& c) {
                       for (std::size_t k = 1; k < c.size(); ++k) {
                         const int a = c[k - 1].ligne, b = c[k].ligne;
                         // A scan line through a vertex meets its line twice.
                         if (a == b || !Incoherent(Valeurs[a], Valeurs[b], maximum, minimum)) continue;
                         NumerosZones[a] = NumerosZones[b] = 1;
                       }
                     });
}

void ChercherErreursValeur(const CDocumentVecteur& d, int ligne, double maximum, double minimum,
                           std::vector<std::pair<int, int>>& pixels) {
  pixels.clear();
  if (!AvecValeurs(d) || ligne < 0 || ligne >= d.NombreArcs || !d.Arcs[ligne]) return;
  double xmin, ymin, xmax, ymax;
  if (!d.CalculerEtendueFenetre(xmin, ymin, xmax, ymax)) return;
  const CArc& arc = *d.Arcs[ligne];
  BalayageLignes balayage(d);
  balayage.Parcourir(Hauteurs(arc.Fenetre[1], arc.Fenetre[3], (ymax - ymin) / PartPas),
                     [&](double y, const std::vector<Croisement>& c) {
                       for (std::size_t k = 1; k < c.size(); ++k) {
                         const Croisement &p = c[k - 1], &q = c[k];
                         if (p.ligne == q.ligne || (p.ligne != ligne && q.ligne != ligne)) continue;
                         if (!Incoherent(d.Valeurs[p.ligne], d.Valeurs[q.ligne], maximum, minimum)) continue;
                         double gx, gy;
                         Liens.FenetreVersDocument(p.ligne == ligne ? p.x : q.x, y, gx, gy);
                         int px, py;
                         GeoVersEcran(gx, gy, px, py);
                         pixels.emplace_back(px, py);
                       }
                     });
}

void CDocumentVecteur::TesterValeurs(CDC* dc, int ligne, double maximum, double minimum) {
  std::vector<std::pair<int, int>> pixels;
  ChercherErreursValeur(*this, ligne, maximum, minimum, pixels);
  if (!dc || pixels.empty()) return;
  CPen plume(PS_SOLID, 2, PALETTEINDEX(EntreeCercles));
  CPen* anciennePlume = dc->SelectObject(&plume);
  CGdiObject* ancienneBrosse = dc->SelectStockObject(HOLLOW_BRUSH);
  for (const auto& [px, py] : pixels)
    if (px > 0 && px < Environnement.LargeurClient && py > 0 && py < Environnement.HauteurClient)
      dc->Ellipse(px - RayonCercle, py - RayonCercle, px + RayonCercle, py + RayonCercle);
  dc->SelectObject(anciennePlume);
  dc->SelectObject(ancienneBrosse);
}
