// Operations on one or two arcs of a zones or lines document (dividing at a
// click, closing, merging, joining, filtering, generalising), moves and copies
// of the selected arcs, and the bulk compaction of the arc table.
#include "document/DocumentVecteur.h"

#include "document/LiensDocument.h"
#include "editing/SourceArcs.h"
#include "editing/TamponSaisie.h"
#include "commun/PreferencesGlobales.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Minutes of arc per metre on the ground, for tolerances given in metres.
constexpr double MetresParMinute = 1852.0;
// A click farther than this many times the divide tolerance finds nothing.
constexpr int FacteurRechercheDivision = 20;
// Gap used by the divide tool when the join gap is set to 0 (pixels).
constexpr int EcartDivisionParDefaut = 4;
// What CArc::ChercherPointProche found.
constexpr int ProcheSegment = 0;
// Only these two results of ChercherPointProche lead to a division; any other result divides
// nothing.
constexpr int ProcheSommetInterieur = 3;

// The comparison is exact, with no tolerance, so ends match only when both coordinates are
// identical.
bool Egal(const CPointQuiral& p, const CPointQuiral& q) {
  return p.x == q.x && p.y == q.y;
}

// Squared distance, compared against squared tolerances so no square root is needed.
double Carre(const CPointQuiral& p, const CPointQuiral& q) {
  return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

}  // namespace

// The tolerance is the join gap in pixels, times metres per pixel, over 1852. Example: with a gap
// of 0 and 2 m per pixel, d = 4 × 2 = 8 m, which is about 0.00432 minutes, and the search reaches
// 20 × d. The return value is the divide call's result, or -1 when nothing is found.
int CDocumentVecteur::DiviserArcAuPointClique(int a, double x, double y) {
  if (a < 0 || a >= NombreArcs || !Arcs[a]) return -1;
  const double metresParPixel = Liens.MetresParPixel();
  double d = TamponSaisieObjet.EcartJonction * metresParPixel;
  if (d == 0.0) d = EcartDivisionParDefaut * metresParPixel;
  d /= MetresParMinute;
  double xp, yp, distance;
  int k;
  const int trouve =
      Arcs[a]->ChercherPointProche(x, y, FacteurRechercheDivision * d, d, xp, yp, distance, k);
  // A hit on segment k divides there at the projected point (xp, yp). A hit on an interior vertex
  // divides at vertex k.
  if (trouve == ProcheSegment) return DiviserArcSurSegment(a, xp, yp, k);
  if (trouve == ProcheSommetInterieur) return DiviserArcAuSommet(a, k);
  return -1;
}

// The arc needs at least 3 vertices and must leave room under MaxSommets. It is recorded in
// journal slot 0 before the change so it can be undone. Then a copy of the first vertex is
// appended: 4 vertices become 5, with the last equal to the first. The window is not recomputed
// because the new vertex already lies in it.
int CDocumentVecteur::FermerArc(int a) {
  if (a < 0 || a >= NombreArcs || !Arcs[a]) return 0;
  CArc& arc = *Arcs[a];
  const int n = arc.NombreSommets;
  if (n < 3 || n > CArc::MaxSommets - 2) return 0;
  EnregistrerArc(0, &arc, 1);
  const CPointQuiral premier = arc.Sommets[0];
  // The vector can be longer than NombreSommets, so it grows only when there is no slot at index
  // n.
  if (static_cast<int>(arc.Sommets.size()) <= n) arc.Sommets.resize(static_cast<std::size_t>(n) + 1);
  arc.Sommets[static_cast<std::size_t>(n)] = premier;
  arc.NombreSommets = n + 1;
  ++CArc::Generation;
  Modifie = ARedessiner = 1;
  return 1;
}

// The shared end is found by exact equality, tried in this order: end of A with start of B, end of
// A with end of B, start of A with start of B, start of A with end of B. The first match wins, and
// the shared point is kept once. Example: A (p,q,r) and B (r,s) give (p,q,r,s), while A (p,q) and
// B (p,x,y) give (y,x,p,q). The result replaces A, B is deleted and the journal is emptied, so the
// merge cannot be undone. If no ends match, the result is 0 and nothing changes.
int CDocumentVecteur::FusionnerDeuxArcs(int a, int b) {
  if (a < 0 || b < 0 || a >= NombreArcs || b >= NombreArcs || a == b || !Arcs[a] || !Arcs[b]) return 0;
  CArc& A = *Arcs[a];
  const CArc& B = *Arcs[b];
  const int na = A.NombreSommets, nb = B.NombreSommets;
  // The limit checks na + nb, although the result has one vertex fewer.
  if (na < 1 || nb < 1 || na + nb > CArc::MaxSommets) return 0;
  auto sa = [&](int i) { return A.Sommets[static_cast<std::size_t>(i)]; };
  auto sb = [&](int i) { return B.Sommets[static_cast<std::size_t>(i)]; };
  std::vector<CPointQuiral> resultat;
  resultat.reserve(static_cast<std::size_t>(na + nb - 1));
  if (Egal(sa(na - 1), sb(0))) {
    for (int i = 0; i < na; ++i) resultat.push_back(sa(i));
    for (int i = 1; i < nb; ++i) resultat.push_back(sb(i));
  } else if (Egal(sa(na - 1), sb(nb - 1))) {
    for (int i = 0; i < na; ++i) resultat.push_back(sa(i));
    for (int i = nb - 2; i >= 0; --i) resultat.push_back(sb(i));
  } else if (Egal(sa(0), sb(0))) {
    for (int i = nb - 1; i >= 1; --i) resultat.push_back(sb(i));
    for (int i = 0; i < na; ++i) resultat.push_back(sa(i));
  } else if (Egal(sa(0), sb(nb - 1))) {
    for (int i = 0; i < nb - 1; ++i) resultat.push_back(sb(i));
    for (int i = 0; i < na; ++i) resultat.push_back(sa(i));
  } else {
    return 0;
  }
  // A's vector only grows here; spare slots beyond the new count are left as they are.
  if (A.Sommets.size() < resultat.size()) A.Sommets.resize(resultat.size());
  for (std::size_t i = 0; i < resultat.size(); ++i) A.Sommets[i] = resultat[i];
  A.NombreSommets = static_cast<int>(resultat.size());
  A.CalculerFenetre();
  SupprimerArc(b);
  ViderJournal();
  return 1;
}

// Each end of S moves onto the end of F it is strictly nearest to, if that end is inside t = 2 ×
// join gap × metres per pixel / 1852. Example: with a gap of 4 and 1 m per pixel, t ≈ 0.00432. If
// D = 0.002², D is below K and G, so S's start moves onto F0. Because a start moving to F0 needs D
// < G, while an end moving there needs G < D, both ends can never go to the same end of F.
int CDocumentVecteur::JoindreDeuxArcs(int f, int s) {
  if (f < 0 || s < 0 || f >= NombreArcs || s >= NombreArcs || !Arcs[f] || !Arcs[s]) return 0;
  CArc& F = *Arcs[f];
  CArc& S = *Arcs[s];
  if (F.NombreSommets < 1 || S.NombreSommets < 1) return 0;
  const double t = 2.0 * TamponSaisieObjet.EcartJonction * Liens.MetresParPixel() / MetresParMinute;
  const double t2 = t * t;
  const CPointQuiral F0 = F.Sommets[0], F1 = F.Sommets[static_cast<std::size_t>(F.NombreSommets - 1)];
  const CPointQuiral S0 = S.Sommets[0], S1 = S.Sommets[static_cast<std::size_t>(S.NombreSommets - 1)];
  const double D = Carre(S0, F0), K = Carre(S0, F1), G = Carre(S1, F0), J = Carre(S1, F1);
  const CPointQuiral* versDebut = nullptr;
  const CPointQuiral* versFin = nullptr;
  // An end of S already touching one end of F gives a zero distance and is left in place.
  if (D > 0 && K > 0) {
    if (D < t2 && D < K && D < G) versDebut = &F0;
    else if (K < t2 && K < D && K < J) versDebut = &F1;
  }
  if (G > 0 && J > 0) {
    if (G < t2 && G < J && G < D) versFin = &F0;
    else if (J < t2 && J < G && J < K) versFin = &F1;
  }
  // The arc source is prepared before any arc changes, and each changed arc is reported to it
  // through ArcChange.
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  ViderJournal();
  // With shared nodes locked, the arcs whose ends sit on a moving end of S
  // move with it and are recorded after it; when they do not all fit the
  // journal is emptied, since a partial undo would detach them.
  static std::vector<int> suiveurs;
  static std::vector<int> auNoeud;
  suiveurs.clear();
  if (Preferences.Locked) {
    for (const CPointQuiral* p : {versDebut ? &S0 : nullptr, versFin ? &S1 : nullptr}) {
      if (!p) continue;
      source.ArcsAuNoeud(*this, p->x, p->y, auNoeud);
      for (int i : auNoeud) {
        // Only other arcs whose first or last vertex equals the moving end follow it; an arc
        // passing through it at an interior vertex does not.
        if (i == s || i == f || i >= NombreArcs || !Arcs[i] || Arcs[i]->NombreSommets < 1) continue;
        const CArc& autre = *Arcs[i];
        if (Egal(autre.Sommets[0], *p) || Egal(autre.Sommets[static_cast<std::size_t>(autre.NombreSommets - 1)], *p))
          suiveurs.push_back(i);
      }
    }
    // An arc touching both moving ends is found twice, so duplicates are removed.
    std::sort(suiveurs.begin(), suiveurs.end());
    suiveurs.erase(std::unique(suiveurs.begin(), suiveurs.end()), suiveurs.end());
  }
  // S takes slot 0 and the followers take slots from 1 on. If they cannot all fit, nothing is
  // recorded and the journal stays empty.
  if (1 + static_cast<int>(suiveurs.size()) <= JournalAnnulation::Capacite && EnregistrerArc(0, &S, 1)) {
    int entree = 1;
    for (int i : suiveurs)
      if (!EnregistrerArc(entree++, Arcs[i], 1)) {
        ViderJournal();
        break;
      }
  }
  // With shared nodes locked, every other arc whose end equals the old point gets that end set to
  // the new point. Its window is then recomputed and the source is told of the change.
  auto deplacer = [&](const CPointQuiral& ancien, const CPointQuiral& nouveau) {
    if (!Preferences.Locked) return;
    source.ArcsAuNoeud(*this, ancien.x, ancien.y, auNoeud);
    for (int i : auNoeud) {
      if (i == s || i == f || i >= NombreArcs || !Arcs[i] || Arcs[i]->NombreSommets < 1) continue;
      CArc& autre = *Arcs[i];
      bool change = false;
      CPointQuiral& p = autre.Sommets[0];
      if (Egal(p, ancien)) p = nouveau, change = true;
      CPointQuiral& q = autre.Sommets[static_cast<std::size_t>(autre.NombreSommets - 1)];
      if (Egal(q, ancien)) q = nouveau, change = true;
      if (!change) continue;
      autre.CalculerFenetre();
      source.ArcChange(*this, i);
    }
  };
  // S0 and S1 were copied before the move, so the lookup still uses the old positions.
  if (versDebut) {
    S.Sommets[0] = *versDebut;
    deplacer(S0, *versDebut);
  }
  if (versFin) {
    S.Sommets[static_cast<std::size_t>(S.NombreSommets - 1)] = *versFin;
    deplacer(S1, *versFin);
  }
  S.CalculerFenetre();
  source.ArcChange(*this, s);
  Modifie = ARedessiner = 1;
  return 1;
}

// The journal is emptied first. A selection at or above capacity records nothing. Valid arcs take
// consecutive slots and invalid indices are skipped. A failed record empties the journal, so undo
// covers either all the valid selected arcs or none of them.
void CDocumentVecteur::EnregistrerArcsSelectionnes() {
  ViderJournal();
  if (SelectionArcs.Nombre >= JournalAnnulation::Capacite) return;
  int entree = 0;
  for (int m = 0; m < SelectionArcs.Nombre; ++m) {
    const int a = SelectionArcs.Elements[m];
    if (a < 0 || a >= NombreArcs || !Arcs[a]) continue;
    if (!EnregistrerArc(entree++, Arcs[a], 1)) {
      ViderJournal();
      return;
    }
  }
}

// Only zones (2) and lines (3) documents move. Pixels become metres, and y is negated because
// screen y grows downward. Example: dx = 3, dy = 2 at 0.5 m per pixel gives a move of (1.5, -1.0).
// The arcs are recorded before they move, and the return value is the number of arcs moved.
int CDocumentVecteur::DeplacerArcsSelectionnes(int dx, int dy) {
  if ((TypeGraphique != 2 && TypeGraphique != 3) || SelectionArcs.Nombre < 1) return 0;
  const double m = Liens.MetresParPixel();
  const double ex = dx * m, ey = -dy * m;
  EnregistrerArcsSelectionnes();
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  int n = 0;
  for (int k = 0; k < SelectionArcs.Nombre; ++k) {
    const int a = SelectionArcs.Elements[k];
    if (a < 0 || a >= NombreArcs || !Arcs[a]) continue;
    Arcs[a]->Deplacer(ex, ey);
    source.ArcChange(*this, a);
    ++n;
  }
  return n;
}

// The journal is emptied, so the copies cannot be undone. Copying stops at MaxArcs, for a lines
// document also at MaxObjets, and when an allocation fails. Each copy is appended at the end of
// the arc table, and the return value is the number of copies made.
int CDocumentVecteur::DupliquerArcsSelectionnes(int dx, int dy) {
  if ((TypeGraphique != 2 && TypeGraphique != 3) || SelectionArcs.Nombre < 1) return 0;
  ViderJournal();
  const double m = Liens.MetresParPixel();
  const double ex = dx * m, ey = -dy * m;
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  int n = 0;
  for (int k = 0; k < SelectionArcs.Nombre && NombreArcs < MaxArcs; ++k) {
    const int a = SelectionArcs.Elements[k];
    if (a < 0 || a >= NombreArcs || !Arcs[a]) continue;
    if (TypeGraphique == 3 && NombreObjets >= MaxObjets) break;
    CArc* copie = new (std::nothrow) CArc(Arcs[a]->NombreSommets);
    if (!copie) break;
    copie->Copier(Arcs[a]);
    // A zone copy is linked to no zone on either side.
    if (TypeGraphique == 2) copie->ZoneGauche = copie->ZoneDroite = 0;
    copie->Deplacer(ex, ey);
    const int b = NombreArcs;
    Arcs[NombreArcs++] = copie;
    EcrireNouvelleLigne(a, b);
    source.ArcChange(*this, b);
    Modifie = ARedessiner = 1;
    ++n;
  }
  return n;
}

// The arc is filtered without being recorded in the journal.
void CDocumentVecteur::FiltrerArc(int a, double tolerance) {
  if (a < 0 || a >= NombreArcs || !Arcs[a]) return;
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  Arcs[a]->Filtrer(tolerance);
  Arcs[a]->CalculerFenetre();
  source.ArcChange(*this, a);
  Modifie = ARedessiner = 1;
}

// The arc is recorded before the change. Method 1 runs Douglas-Peucker over all vertices and then
// removes duplicates; any other method runs Lang. If Lang fails, the result is 0 with no window
// update, no source update and no redraw flag, although the arc stays recorded.
int CDocumentVecteur::GeneraliserArc(int a, int methode, double distance, int nombrePoints) {
  if (a < 0 || a >= NombreArcs || !Arcs[a]) return 0;
  CArc& arc = *Arcs[a];
  EnregistrerArc(0, &arc, 1);
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  if (methode == 1) {
    arc.GeneraliserDouglasPeucker(distance, 0, arc.NombreSommets - 1);
    arc.SupprimerDoublons();
  } else if (!arc.GeneraliserLang(nombrePoints, distance)) {
    return 0;
  }
  arc.CalculerFenetre();
  source.ArcChange(*this, a);
  Modifie = ARedessiner = 1;
  return 1;
}

// Arcs whose flag is set are freed, and the kept ones move down in order. Indices past the end of
// supprimer are kept. nouveaux maps each old index to its new one, or to -1 for a deleted arc.
// Example: 5 arcs with flags {0,1,0,1} keep arcs 0, 2 and 4 as 0, 1 and 2, so nouveaux is
// {0,-1,1,-1,2}. For lines, the values and key rows of the first NombreObjets arcs move with their
// arcs.
int CDocumentVecteur::CompacterArcs(const std::vector<unsigned char>& supprimer) {
  static std::vector<int> nouveaux;
  const int n = NombreArcs;
  nouveaux.assign(static_cast<std::size_t>(n), -1);
  const bool lignes = TypeGraphique == 3;
  const bool valeurs = lignes && (TypeAttribut == 2 || TypeAttribut == 3) && Valeurs;
  const bool cles = lignes && (TypeAttribut == 1 || TypeAttribut == 3) && Cles;
  const std::size_t t = static_cast<std::size_t>(TailleCle);
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (i < static_cast<int>(supprimer.size()) && supprimer[static_cast<std::size_t>(i)]) {
      delete Arcs[i];
      Arcs[i] = nullptr;
      continue;
    }
    nouveaux[static_cast<std::size_t>(i)] = k;
    if (k != i) {
      Arcs[k] = Arcs[i];
      Arcs[i] = nullptr;
      if (lignes && i < NombreObjets) {
        if (valeurs) Valeurs[k] = Valeurs[i];
        // Each key row is TailleCle bytes long, and row i is copied down to row k.
        if (cles) std::memmove(Cles + static_cast<std::size_t>(k) * t, Cles + static_cast<std::size_t>(i) * t, t);
      }
    }
    ++k;
  }
  const int supprimes = n - k;
  // With nothing deleted, no arc has moved, and the counts and the selection are left untouched.
  if (supprimes == 0) return 0;
  NombreArcs = k;
  // The object count drops by the number of arcs deleted, and never goes below 0.
  if (lignes) NombreObjets = NombreObjets > supprimes ? NombreObjets - supprimes : 0;
  ListeSelection& l = SelectionArcs;
  int m = 0;
  for (int j = 0; j < l.Nombre; ++j) {
    const int e = l.Elements[j];
    // Selection entries outside the old range are dropped along with those of deleted arcs.
    if (e < 0 || e >= n) continue;
    const int nouveau = nouveaux[static_cast<std::size_t>(e)];
    if (nouveau >= 0) l.Elements[m++] = nouveau;
  }
  l.Nombre = m;
  // The current element becomes the last remaining selected arc, or -1 when none remains.
  l.Courant = m > 0 ? l.Elements[m - 1] : -1;
  Modifie = ARedessiner = 1;
  return supprimes;
}
