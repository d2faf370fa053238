/*
 * Builds an attribute histogram. The entry point fixes its inputs, builds an Echelle that maps a
 * value to its class, and hands a Comptage receiver to a parcours walk over either a mosaic's
 * pixels or the relation's objects. The receiver keeps values within the bounds and adds one, or a
 * weight, to the class the shared Echelle gives; its count of those values sets the result.
 */
#include "database/HistogrammeAttribut.h"

#include "commun/EnvironnementAffichage.h"
#include "database/ParcoursAttribut.h"
#include "database/SessionBase.h"
#include "platform/Curseur.h"

#include <cmath>

namespace {

// The classes - 1 lower classes split [tBas, tHaut) equally, since facteur is classes - 1 over
// that width: with 5 linear classes over 0..100, 50 goes to class 2, 99 to class 3 and 100 alone
// to class 4.
struct Echelle {
  int transformation;
  double bas, haut, facteur;
  int classes;
  double tBas, tHaut;  // the bounds on the transformed scale
  double T(double x) const {
    switch (transformation) {
      case 1: return std::log(x + 1.0);
      case 2: return std::sqrt(x);
      default: return x;
    }
  }
  // The class of a value within the bounds. The last class holds the upper
  // bound alone, put there directly: the product can round just below the
  // class count (25 x (255 / 25) is 254.99999999999997). Rounding never takes
  // a lower value into it, nor any value out of the table.
  int Classe(double v) const {
    const double t = T(v);
    if (t >= tHaut) return classes - 1;
    const double k = (t - tBas) * facteur;
    const int derniere = classes > 1 ? classes - 2 : 0;
    // A k not above zero, NaN included, gives class 0; with one class, facteur and derniere are
    // both 0, so every value lands in class 0.
    return !(k > 0.0) ? 0 : k >= derniere ? derniere : static_cast<int>(k);
  }
};

class Comptage final : public parcours::Recepteur {
 public:
  Comptage(const Echelle& e, double* histogramme, int colonnePoids, int nombreValeurs)
      : m_e(e), m_histogramme(histogramme), m_colonnePoids(colonnePoids), m_nombreValeurs(nombreValeurs) {}
  void Defini(double v, const float* valeurs) override {
    if (!(v >= m_e.bas && v <= m_e.haut)) return;
    // Counted even if its weight is then refused, so the result reflects values in bounds, not
    // weights added.
    compte += 1.0;
    if (!valeurs || !m_colonnePoids) {
      m_histogramme[m_e.Classe(v)] += 1.0;
      return;
    }
    // A weight column outside 1..nombreValeurs, or a weight not above kManquante or not finite,
    // adds nothing.
    if (m_colonnePoids < 1 || m_colonnePoids > m_nombreValeurs) return;
    const float w = valeurs[m_colonnePoids];
    if (w > parcours::kManquante && std::isfinite(w)) m_histogramme[m_e.Classe(v)] += w;
  }
  void Indefini() override {}
  double compte = 0.0;

 private:
  const Echelle& m_e;
  double* m_histogramme;
  int m_colonnePoids;
  int m_nombreValeurs;
};

}  // namespace

int CalculerHistogrammeAttribut(SessionBase* base, int relation, int attribut, int ponderation, double minimum,
                                double maximum, int, int, int classes, double* histogramme, int transformation,
                                int condition, const char* texteCondition) {
  CWaitCursor attente;
  // An unknown code, or a minimum not above 0, falls back to linear; equal bounds are widened by 1
  // so that facteur never divides by zero.
  if (!(minimum > 0.0) || transformation < 0 || transformation > 2) transformation = 0;
  if (maximum == minimum) maximum = minimum + 1.0;
  if (classes < 1) classes = 1;
  for (int k = 0; k < classes; ++k) histogramme[k] = 0.0;
  RelationDico* r = parcours::Relation(base, relation);
  const AttributDico* a = r ? parcours::Attribut(*r, attribut) : nullptr;
  if (!a) return 0;
  Echelle e{transformation, minimum, maximum, 0.0, classes, 0.0, 0.0};
  e.tBas = e.T(minimum);
  e.tHaut = e.T(maximum);
  e.facteur = (classes - 1) / (e.tHaut - e.tBas);
  if (parcours::EstMosaique(*r)) {
    Comptage c(e, histogramme, 0, 0);
    const parcours::Issue issue =
        parcours::ParcourirMosaique(*base, *r, *a, parcours::kTailleDuDescripteur, c);
    if (issue == parcours::kMemoire) AfficherMemoireInsuffisante();
    if (issue != parcours::kLu) return 0;
    // Above 1.5 means at least two values were counted.
    return c.compte > 1.5 ? 1 : 0;
  }
  const AttributDico* p = ponderation >= 1 ? parcours::Attribut(*r, ponderation) : nullptr;
  Comptage c(e, histogramme, p ? p->Numero : 0, r->NombreValeursObjet);
  double lus = 0.0;
  parcours::ParcourirObjets(*base, relation, *r, *a, false, condition, texteCondition, c, lus);
  return c.compte > 1.5 ? 1 : 0;
}
