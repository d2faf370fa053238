// Document-wide checks: arcs that loop on themselves, arcs that touch or cross
// one another, zones whose arcs do not close up, and centroids outside their
// zone or on top of another object. The checks only set marks; the drawing
// shows them while the matching check flag of the frame is on.
//
// Pair searches take their candidates from the document's spatial index and
// keep the order of the plain loops over every pair, so the marks and counts
// are those of the plain loops.
#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "editing/ContactArcs.h"
#include "editing/FermeturesZones.h"
#include "editing/LiensEdition.h"
#include "editing/SourceArcs.h"
#include "editing/TrameCentroide.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>

namespace {

// Zone numbers start here; every number below is some outside.
constexpr int PremiereZone = 20;
constexpr int TypeZones = 2;
constexpr int TypeLignes = 3;

void Progression(const char* format, int i, int n) {
  char texte[64];
  std::snprintf(texte, sizeof texte, format, i, n);
  LiensVue.AfficherEtat(texte);
}

void MontrerCompte(const char* francais, const char* espagnol, const char* anglais, int compte) {
  char texte[160];
  std::snprintf(texte, sizeof texte, Environnement.Texte(francais, espagnol, anglais), compte);
  AfxMessageBox(texte, MB_OK);
}

bool LignesOuZones(const CDocumentVecteur& d) {
  return d.Ouvert && (d.TypeGraphique == TypeZones || d.TypeGraphique == TypeLignes);
}

// The arcs bounding each zone number from 20 up to the highest in use, in
// arc order, an arc with the zone on both sides once: built once per check.
class ArcsDesZones {
 public:
  explicit ArcsDesZones(const CDocumentVecteur& d) : m_plus(std::max(0, d.ProchainNumeroZone - PremiereZone)) {
    m_debuts.assign(static_cast<std::size_t>(m_plus) + 1, 0);
    auto parcourir = [&](auto&& faire) {
      for (int i = 0; i < d.NombreArcs; ++i) {
        const CArc* arc = d.Arcs[i];
        if (!arc) continue;
        if (Valide(arc->ZoneGauche)) faire(arc->ZoneGauche, i);
        if (arc->ZoneDroite != arc->ZoneGauche && Valide(arc->ZoneDroite)) faire(arc->ZoneDroite, i);
      }
    };
    parcourir([&](int z, int) { ++m_debuts[static_cast<std::size_t>(z - PremiereZone) + 1]; });
    for (std::size_t k = 1; k < m_debuts.size(); ++k) m_debuts[k] += m_debuts[k - 1];
    m_arcs.resize(static_cast<std::size_t>(m_debuts.back()));
    std::vector<int> position(m_debuts.begin(), m_debuts.end() - 1);
    parcourir([&](int z, int i) { m_arcs[static_cast<std::size_t>(position[static_cast<std::size_t>(z - PremiereZone)]++)] = i; });
  }
  bool Valide(int zone) const { return zone >= PremiereZone && zone - PremiereZone < m_plus; }
  // The arcs of a valid zone number.
  const int* Debut(int zone) const { return m_arcs.data() + m_debuts[static_cast<std::size_t>(zone - PremiereZone)]; }
  const int* Fin(int zone) const { return m_arcs.data() + m_debuts[static_cast<std::size_t>(zone - PremiereZone) + 1]; }

 private:
  int m_plus;
  std::vector<int> m_debuts;
  std::vector<int> m_arcs;
};

// Zone numbers in use run from the first zone up to the one before the next
// number to give.
bool ZoneFermee(const CDocumentVecteur& d, const FermeturesZones& fermetures, int zone) {
  return zone >= PremiereZone && zone <= d.ProchainNumeroZone - 1 && fermetures.Fermee(zone);
}

// Crossings of the ray from (x, y) towards smaller x with one arc: lower
// ends included, upper ends excluded, horizontal segments never.
int Croisements(const CArc& arc, double x, double y) {
  int croisements = 0;
  for (int k = 1; k < arc.NombreSommets; ++k) {
    const CPointQuiral& p = arc.Sommets[static_cast<std::size_t>(k - 1)];
    const CPointQuiral& q = arc.Sommets[static_cast<std::size_t>(k)];
    if (!(std::min(p.y, q.y) <= y && y < std::max(p.y, q.y))) continue;
    if (std::max(p.x, q.x) < x) {
      ++croisements;
      continue;
    }
    if (!(std::min(p.x, q.x) < x)) continue;
    const CPointQuiral& g = p.x < q.x ? p : q;
    const CPointQuiral& h = p.x < q.x ? q : p;
    if (x > g.x + (y - g.y) * (h.x - g.x) / (h.y - g.y)) ++croisements;
  }
  return croisements;
}

// Whether (x, y) lies in the zone: an odd number of crossings with its arcs.
bool PointDansZone(const CDocumentVecteur& d, const ArcsDesZones& zones, int zone, double x, double y) {
  if (!zones.Valide(zone)) return false;
  int croisements = 0;
  for (const int* a = zones.Debut(zone); a != zones.Fin(zone); ++a) croisements += Croisements(*d.Arcs[*a], x, y);
  return croisements % 2 == 1;
}

}  // namespace

int CDocumentVecteur::TesterSimplicite() {
  if (!LignesOuZones(*this)) return 0;
  if (NombreObjets == 0) return 1;
  ContactArcs contact;
  int erreurs = 0;
  for (int i = 0; i < NombreArcs; ++i) {
    Progression("arc %d/%d.", i + 1, NombreArcs);
    double x, y;
    if (Arcs[i] && !contact.TesterBoucle(Arcs[i], x, y)) ++erreurs;
  }
  MontrerCompte("Simplicité : %d arcs avec des erreurs.", "Simplicity : %d arcos con errores.",
                "Simplicidad : %d arcs with errors.", erreurs);
  return erreurs == 0 ? 1 : 0;
}

int CDocumentVecteur::TesterExtraSimplicite() {
  if (!LignesOuZones(*this)) return 0;
  if (NombreObjets == 0) return 1;
  for (int i = 0; i < NombreArcs; ++i)
    if (Arcs[i]) Arcs[i]->MarqueIntersection = 0;
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  std::vector<int> candidats;
  ContactArcs contact;
  int erreurs = 0;
  for (int i = 0; i < NombreArcs; ++i) {
    Progression("arc %d/%d.", i + 1, NombreArcs);
    CArc* a = Arcs[i];
    if (!a) continue;
    const double* f = a->Fenetre;
    source.ArcsRecouvrant(*this, f[0], f[1], f[2], f[3], i, candidats);
    bool touche = false;
    for (int j : candidats) {
      CArc* b = j < NombreArcs ? Arcs[j] : nullptr;
      double x, y;
      int k, m;
      if (!b || j <= i || contact.Tester(a, b, x, y, k, m)) continue;
      a->MarqueIntersection = b->MarqueIntersection = 1;
      touche = true;
    }
    if (touche) ++erreurs;
  }
  MontrerCompte("Extra-simplicité : %d arcs avec des erreurs.", "Extra-simplicity : %d arcos con errores.",
                "Extra-simplicidad : %d arcs with errors.", erreurs);
  return erreurs == 0 ? 1 : 0;
}

int CDocumentVecteur::TesterFermetureZones() {
  if (!Ouvert || TypeGraphique != TypeZones) return 0;
  if (NombreObjets == 0) return 1;
  FermeturesZones fermetures;
  fermetures.Calculer(*this, false);
  for (int i = 0; i < NombreObjets; ++i) {
    Progression("zone %d/%d.", i + 1, NombreObjets);
    if (!ZoneFermee(*this, fermetures, NumerosZones[i])) return 0;
  }
  return 1;
}

int CDocumentVecteur::CompterObjetsZoneOuverte() const {
  if (!Ouvert || TypeGraphique != TypeZones || NombreObjets == 0) return 0;
  FermeturesZones fermetures;
  fermetures.Calculer(*this, false);
  int ouverts = 0;
  for (int i = 0; i < NombreObjets; ++i)
    if (!ZoneFermee(*this, fermetures, NumerosZones[i])) ++ouverts;
  return ouverts;
}

int CDocumentVecteur::TesterCentroides() {
  if (!Ouvert || TypeGraphique != TypeZones || NombreObjets == 0) return 0;
  // The objects of each zone number from 20 up to the highest in use.
  const int zones = std::max(0, ProchainNumeroZone - PremiereZone);
  const auto valide = [zones](int z) { return z >= PremiereZone && z - PremiereZone < zones; };
  std::vector<int> debuts(static_cast<std::size_t>(zones) + 1, 0), objets;
  for (int i = 0; i < NombreObjets; ++i)
    if (valide(NumerosZones[i])) ++debuts[static_cast<std::size_t>(NumerosZones[i] - PremiereZone) + 1];
  for (std::size_t z = 1; z < debuts.size(); ++z) debuts[z] += debuts[z - 1];
  objets.resize(static_cast<std::size_t>(debuts.back()));
  {
    std::vector<int> position(debuts.begin(), debuts.end() - 1);
    for (int i = 0; i < NombreObjets; ++i)
      if (valide(NumerosZones[i]))
        objets[static_cast<std::size_t>(position[static_cast<std::size_t>(NumerosZones[i] - PremiereZone)]++)] = i;
  }
  // The crossings of each object's ray, gathered arc by arc in the order the
  // arcs are stored (an arc with the zone on both sides once): each arc is
  // read once, not once per zone from all over the table. The sums, and so
  // the verdicts, are those of going round each zone's arcs.
  std::vector<int> croisements(static_cast<std::size_t>(NombreObjets), 0);
  for (int a = 0; a < NombreArcs; ++a) {
    const CArc* arc = Arcs[a];
    if (!arc) continue;
    const int cotes[2] = {arc->ZoneGauche, arc->ZoneDroite};
    for (int c = 0; c < 2; ++c) {
      const int z = cotes[c];
      if (!valide(z) || (c == 1 && z == cotes[0])) continue;
      const std::size_t k = static_cast<std::size_t>(z - PremiereZone);
      for (int o = debuts[k]; o < debuts[k + 1]; ++o) {
        const int i = objets[static_cast<std::size_t>(o)];
        croisements[static_cast<std::size_t>(i)] += Croisements(*arc, Coordonnees[2 * i], Coordonnees[2 * i + 1]);
      }
    }
  }
  int erreurs = 0;
  for (int i = 0; i < NombreObjets; ++i) {
    Progression("zone %d/%d.", i + 1, NombreObjets);
    const bool dedans = croisements[static_cast<std::size_t>(i)] % 2 == 1;
    MarquesCentroidesDoubles[i] = dedans ? 0 : 1;
    if (!dedans) ++erreurs;
  }
  return erreurs;
}

int CDocumentVecteur::TesterCentroidesDoubles() {
  if (!Ouvert || TypeGraphique == TypeLignes || NombreObjets == 0) return 0;
  // A points document has no table of its own for these marks until the
  // first check; the document frees it with the others.
  if (!MarquesCentroidesDoubles) MarquesCentroidesDoubles = new (std::nothrow) unsigned char[MaxObjets]();
  if (!MarquesCentroidesDoubles) return 0;
  std::fill_n(MarquesCentroidesDoubles, MaxObjets, 0);
  // Objects in order of position; a NaN position equals nothing.
  std::vector<int> ordre;
  ordre.reserve(static_cast<std::size_t>(NombreObjets));
  for (int i = 0; i < NombreObjets; ++i) {
    Progression("Objet %d/%d.", i + 1, NombreObjets);
    if (!std::isnan(Coordonnees[2 * i]) && !std::isnan(Coordonnees[2 * i + 1])) ordre.push_back(i);
  }
  const double* c = Coordonnees;
  std::sort(ordre.begin(), ordre.end(), [c](int a, int b) {
    return c[2 * a] < c[2 * b] || (c[2 * a] == c[2 * b] && c[2 * a + 1] < c[2 * b + 1]);
  });
  int paires = 0;
  for (std::size_t i = 0; i < ordre.size();) {
    std::size_t j = i + 1;
    const int a = ordre[i];
    while (j < ordre.size() && c[2 * ordre[j]] == c[2 * a] && c[2 * ordre[j] + 1] == c[2 * a + 1]) ++j;
    const int k = static_cast<int>(j - i);
    if (k > 1) {
      paires += k * (k - 1) / 2;
      for (std::size_t m = i; m < j; ++m) MarquesCentroidesDoubles[ordre[m]] = 1;
    }
    i = j;
  }
  return paires;
}

namespace {

// Raster sides of the recalculation: every zone, or only the misplaced ones.
constexpr int CotesTousCentroides = 60;
constexpr int CotesCentroidesFaux = 240;

// Moves object i's centroid to a well-inside cell of its zone's raster;
// false when the zone has no bounding arc, a box of no size, or no cell that
// qualifies.
bool PlacerCentroide(CDocumentVecteur& d, const ArcsDesZones& zones, int i, TrameCentroide& trame) {
  const int zone = d.NumerosZones[i];
  if (!zones.Valide(zone) || zones.Debut(zone) == zones.Fin(zone)) return false;
  double x, y;
  if (!trame.Remplir(d, zones.Debut(zone), zones.Fin(zone)) || !trame.Choisir(x, y)) return false;
  d.EcrireCoordonnees(i, x, y);
  return true;
}

}  // namespace

int CDocumentVecteur::RecalculerCentroides(int mode) {
  if (!Ouvert || TypeGraphique != TypeZones || NombreObjets == 0) return 0;
  std::optional<TrameCentroide> trame;
  try {
    trame.emplace(mode == 0 ? CotesTousCentroides : CotesCentroidesFaux);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const ArcsDesZones zones(*this);
  int compte = 0;
  for (int i = 0; i < NombreObjets; ++i) {
    if (mode != 0 && PointDansZone(*this, zones, NumerosZones[i], Coordonnees[2 * i], Coordonnees[2 * i + 1])) continue;
    Progression("zone %d/%d.", i + 1, NombreObjets);
    if (PlacerCentroide(*this, zones, i, *trame)) ++compte;
  }
  return compte;
}

void CDocumentVecteur::RecalculerCentroideSiDehors(int zone) {
  if (!Ouvert || TypeGraphique != TypeZones) return;
  int i = -1;
  for (int k = 0; k < NombreObjets && i < 0; ++k)
    if (NumerosZones[k] == zone) i = k;
  if (i < 0) return;
  const ArcsDesZones zones(*this);
  if (PointDansZone(*this, zones, zone, Coordonnees[2 * i], Coordonnees[2 * i + 1])) return;
  TrameCentroide trame(CotesTousCentroides);
  PlacerCentroide(*this, zones, i, trame);
}
