/*
 * Computes counts, extremes and moments of one attribute by passing a receiver (Cumul or Liste) to
 * the ParcoursAttribut walks. Parcourir chooses the mosaic walk or the object walk and fills a
 * Cumul. Compter turns the Cumul's double counts into integers, and each public function then
 * takes its extremes or moments from the Cumul. ListerValeursAttribut instead puts every defined
 * value into the caller's vector, and does so for vector relations only. Each public function
 * holds a CWaitCursor for its whole run.
 */
#include "database/StatistiquesAttribut.h"

#include "database/ParcoursAttribut.h"
#include "database/SessionBase.h"
#include "platform/Curseur.h"

#include <cmath>

namespace {

// Counts defined and undefined values and tracks the extremes. It adds up values and their squares
// only when built with sommes true; otherwise somme and carres stay 0.
class Cumul final : public parcours::Recepteur {
 public:
  explicit Cumul(bool sommes) : m_sommes(sommes) {}
  void Defini(double v, const float*) override {
    if (v < minimum) minimum = v;
    if (v > maximum) maximum = v;
    definis += 1.0;
    if (m_sommes) {
      somme += v;
      carres += v * v;
    }
  }
  void Indefini() override { indefinis += 1.0; }

  // The extremes start at the opposite ends, so the first defined value replaces both. They keep
  // these starting values when nothing is defined.
  double minimum = 1e30, maximum = -1e30;
  double definis = 0.0, indefinis = 0.0, somme = 0.0, carres = 0.0;

 private:
  bool m_sommes;
};

// The starting extremes of a mosaic walk by attribute type.
void ExtremesInitiaux(int type, Cumul& c) {
  if (type == 7) {
    c.minimum = 32767.0, c.maximum = -32768.0;
  } else if (type != 9) {
    c.minimum = 255.0, c.maximum = 1.0;
  }
}

struct Sorties {
  int& total;
  int& definis;
  int& indefinis;
  double& minimum;
  double& maximum;
};

// The scan: kLu with the cumul filled, or kProjectionDifferente. An
// impossible relation or attribute, or files that cannot be read, leave
// the cumul empty.
parcours::Issue Parcourir(SessionBase* base, int relation, int attribut, int condition,
                          const char* texteCondition, Cumul& c, double& lus, RelationDico*& r) {
  // An impossible relation gives a null r and so a null attribute. The function then returns kLu
  // with lus 0 and the cumul untouched.
  r = parcours::Relation(base, relation);
  const AttributDico* a = r ? parcours::Attribut(*r, attribut) : nullptr;
  lus = 0.0;
  if (!a) return parcours::kLu;
  // The mosaic walk reports no read count, so lus is rebuilt from the receiver's two counts. A
  // different projection returns its issue at once.
  if (parcours::EstMosaique(*r)) {
    ExtremesInitiaux(a->Type, c);
    const parcours::Issue issue = parcours::ParcourirMosaique(*base, *r, *a, parcours::kTailleDeChaqueTuile, c);
    if (issue == parcours::kProjectionDifferente) return issue;
    lus = c.definis + c.indefinis;
    return parcours::kLu;
  }
  parcours::ParcourirObjets(*base, relation, *r, *a, true, condition, texteCondition, c, lus);
  return parcours::kLu;
}

// A condition applies only when the flag is set and the text is non-null and non-empty.
bool AvecCondition(int condition, const char* texte) { return condition && texte && *texte; }

// Adds 0.1 before truncating, so that a whole count held as a double cannot drop by one.
int Entier(double compte) { return static_cast<int>(compte + 0.1); }

// The counts of a walk (all zero when it read nothing); a walk of the whole
// relation also gives its object count.
void Compter(const Cumul& c, double lus, RelationDico* r, int condition, const char* texteCondition, int& total,
             int& definis, int& indefinis) {
  total = Entier(lus);
  // When the walk met no value at all, total is forced to 0 as well, even if lus counted objects.
  if (c.definis >= 1.0 || c.indefinis >= 1.0) {
    definis = Entier(c.definis);
    indefinis = Entier(c.indefinis);
  } else {
    total = definis = indefinis = 0;
  }
  // Without a condition, defined plus undefined becomes the object count. For example, 12 defined
  // and 3 undefined give NombreObjets 15.
  if (r && !AvecCondition(condition, texteCondition)) r->NombreObjets = Entier(c.definis + c.indefinis);
}

}  // namespace

int CalculerMinMaxAttribut(SessionBase* base, int relation, int attribut, int& total, int& definis, int& indefinis,
                           double& minimum, double& maximum, int condition, const char* texteCondition) {
  CWaitCursor attente;
  Cumul c(false);
  double lus = 0.0;
  RelationDico* r = nullptr;
  // On kProjectionDifferente the function returns 0 before Compter runs, so the caller's outputs
  // are left as they were.
  if (Parcourir(base, relation, attribut, condition, texteCondition, c, lus, r) != parcours::kLu) return 0;
  Compter(c, lus, r, condition, texteCondition, total, definis, indefinis);
  int resultat = 0;
  // The extremes are handed out only when a defined value exists. Otherwise they would still hold
  // the starting values.
  if (c.definis >= 1.0) {
    minimum = c.minimum;
    maximum = c.maximum;
    resultat = 1;
  } else {
    minimum = maximum = 0.0;
  }
  return resultat;
}

int CalculerStatistiquesAttribut(SessionBase* base, int relation, int attribut, int& total, int& definis,
                                 int& indefinis, double& minimum, double& maximum, double& somme, double& moyenne,
                                 double& variance, double& ecartType, int condition, const char* texteCondition) {
  CWaitCursor attente;
  // Sums of a nominal attribute mean nothing on a vector relation; pixels
  // always add up.
  RelationDico* choisie = parcours::Relation(base, relation);
  const AttributDico* a = choisie ? parcours::Attribut(*choisie, attribut) : nullptr;
  // The relation and attribute are looked up here only to choose sommes; Parcourir looks them up
  // again. A missing attribute means nothing is read, so the choice does not matter then.
  const bool sommes = !a || parcours::EstMosaique(*choisie) || (a->Type != 1 && a->Type != 5);
  Cumul c(sommes);
  double lus = 0.0;
  RelationDico* r = nullptr;
  if (Parcourir(base, relation, attribut, condition, texteCondition, c, lus, r) != parcours::kLu) return 0;
  Compter(c, lus, r, condition, texteCondition, total, definis, indefinis);
  int resultat = 0;
  if (c.definis >= 1.0) {
    const double n = c.definis;
    minimum = c.minimum;
    maximum = c.maximum;
    somme = c.somme;
    moyenne = c.somme / n;
    variance = 0.0;
    if (n > 1.0) {
      // Computes the sample variance from the sums. For example, values 2, 4 and 6 give somme 12
      // and carres 56, so (56 - 144/3) / 2 = 4 and ecartType is 2. The negated test that follows
      // also turns a NaN into 0.
      variance = (c.carres - c.somme * c.somme / n) / (n - 1.0);
      // Rounding of the one-pass formula can leave a tiny negative.
      if (!(variance > 0.0)) variance = 0.0;
    }
    ecartType = std::sqrt(variance);
    resultat = 1;
  } else {
    minimum = maximum = somme = moyenne = variance = ecartType = 0.0;
  }
  return resultat;
}

namespace {

// Appends each defined value, narrowed to float, to the caller's vector and keeps the extremes in
// double. Undefined values are dropped.
class Liste final : public parcours::Recepteur {
 public:
  explicit Liste(std::vector<float>& v) : m_v(v) {}
  void Defini(double v, const float*) override {
    m_v.push_back(static_cast<float>(v));
    if (v < minimum) minimum = v;
    if (v > maximum) maximum = v;
  }
  void Indefini() override {}
  double minimum = 1e30, maximum = -1e30;

 private:
  std::vector<float>& m_v;
};

}  // namespace

int ListerValeursAttribut(SessionBase* base, int relation, int attribut, std::vector<float>& valeurs,
                          double& minimum, double& maximum) {
  CWaitCursor attente;
  // Clears the vector first, so it holds only this call's values.
  valeurs.clear();
  Liste l(valeurs);
  RelationDico* r = parcours::Relation(base, relation);
  const AttributDico* a = r ? parcours::Attribut(*r, attribut) : nullptr;
  // A mosaic, or an impossible relation or attribute, skips the walk: the function returns 0 with
  // extremes of 1e30 and -1e30. The walk runs with no condition.
  if (a && !parcours::EstMosaique(*r)) {
    double lus = 0.0;
    parcours::ParcourirObjets(*base, relation, *r, *a, true, 0, nullptr, l, lus);
  }
  minimum = l.minimum;
  maximum = l.maximum;
  return static_cast<int>(valeurs.size());
}
