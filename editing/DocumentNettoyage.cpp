// Whole-document cleaning of arcs: vertex cleaning with deletion of
// degenerate arcs, division wherever two arcs touch or cross, division where
// the end of another arc lies on an arc, joining of nearby arc ends, and
// filtering or generalising every arc.
//
// The pair searches take their candidates from the document's spatial index
// (or a grid of arc ends) in ascending index, so the pairs are met in the
// order of a loop over every pair and the results are that loop's.
#include "commun/PreferencesGlobales.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/ContactArcs.h"
#include "editing/LiensEdition.h"
#include "editing/SourceArcs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

constexpr int TypeZones = 2;
constexpr int TypeLignes = 3;
constexpr double MetresParMinute = 1852.0;

bool LignesOuZones(const CDocumentVecteur& d) {
  return d.Ouvert && (d.TypeGraphique == TypeZones || d.TypeGraphique == TypeLignes);
}

bool Egaux(const CPointQuiral& p, const CPointQuiral& q) {
  return p.x == q.x && p.y == q.y;
}

double Longueur(const CArc& arc) {
  double l = 0.0;
  for (int k = 1; k < arc.NombreSommets; ++k) {
    const CPointQuiral& p = arc.Sommets[static_cast<std::size_t>(k - 1)];
    const CPointQuiral& q = arc.Sommets[static_cast<std::size_t>(k)];
    l += std::hypot(q.x - p.x, q.y - p.y);
  }
  return l;
}

void Progression(const char* format, int a, int b, int c = 0) {
  char texte[96];
  std::snprintf(texte, sizeof texte, format, a, b, c);
  LiensVue.AfficherEtat(texte);
}

}  // namespace

int CDocumentVecteur::NettoyerArcs() {
  if (!LignesOuZones(*this)) return -1;
  NormaliserLongitudes();
  // An arc that goes out and comes back, or of fewer than two vertices, goes;
  // all of them in one compaction.
  std::vector<unsigned char> supprimer(static_cast<std::size_t>(NombreArcs), 0);
  int compte = 0;
  for (int i = 0; i < NombreArcs; ++i) {
    CArc* arc = Arcs[i];
    if (!arc) continue;
    arc->NettoyerSommets();
    const int n = arc->NombreSommets;
    if (n < 2 || (n == 3 && Egaux(arc->Sommets[0], arc->Sommets[2]))) {
      supprimer[static_cast<std::size_t>(i)] = 1;
      ++compte;
    }
  }
  if (compte) CompacterArcs(supprimer);
  ViderJournal();
  return compte;
}

int CDocumentVecteur::DiviserArcsAuxIntersections() {
  if (!LignesOuZones(*this)) return 0;
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  std::vector<int> candidats;
  ContactArcs contact;
  int compte = 0;
  for (int i = 0; i < NombreArcs; ++i) {
    if (!Arcs[i]) continue;
    // Later arcs whose window meets arc i's; arcs appended meanwhile are
    // asked for once the list is used up. A split usually shrinks arc i,
    // but the point of a collinear overlap may lie beyond the segment: arc
    // i then reaches past the window asked for, and the rest of the later
    // arcs is asked for again with its new window.
    int dernier = i;
    while (true) {
      const double f[4] = {Arcs[i]->Fenetre[0], Arcs[i]->Fenetre[1], Arcs[i]->Fenetre[2], Arcs[i]->Fenetre[3]};
      source.ArcsRecouvrant(*this, f[0], f[1], f[2], f[3], dernier, candidats);
      if (candidats.empty()) break;
      const std::vector<int> liste = candidats;
      for (int j : liste) {
        const double* g = Arcs[i]->Fenetre;
        if (g[0] < f[0] || g[1] < f[1] || g[2] > f[2] || g[3] > f[3]) break;
        dernier = j;
        while (j < NombreArcs && Arcs[j]) {
          double x, y;
          int k, m;
          if (contact.Tester(Arcs[i], Arcs[j], x, y, k, m)) break;
          const double li = Longueur(*Arcs[i]), lj = Longueur(*Arcs[j]);
          const int ni = Arcs[i]->NombreSommets, nj = Arcs[j]->NombreSommets;
          const int a = DiviserArcSurSegment(i, x, y, k);
          const int b = DiviserArcSurSegment(j, x, y, m);
          if (a < 0 && b < 0) break;
          ++compte;
          // Test the shortened pair again, unless neither arc got shorter:
          // a crossing found again at the same place would never end.
          const bool plusCourt = Arcs[i]->NombreSommets < ni || Arcs[j]->NombreSommets < nj ||
                                 Longueur(*Arcs[i]) < li || Longueur(*Arcs[j]) < lj;
          if (!plusCourt) break;
        }
      }
    }
  }
  if (compte) {
    ViderJournal();
    Modifie = ARedessiner = 1;
  }
  return compte;
}

int CDocumentVecteur::DiviserArcsAuxNoeuds(double tolerance) {
  const double t = tolerance / MetresParMinute;
  if (!LignesOuZones(*this) || NombreArcs == 0) return 0;
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  std::vector<int> candidats, auNoeud;
  int compte = 0;
  for (int a = 0; a < NombreArcs; ++a) {
    if (!Arcs[a]) continue;
    bool coupe = true;
    while (coupe) {
      coupe = false;
      CArc& A = *Arcs[a];
      // An end within the tolerance of A lies in A's window widened by it.
      source.ArcsRecouvrant(*this, A.Fenetre[0] - t, A.Fenetre[1] - t, A.Fenetre[2] + t, A.Fenetre[3] + t, -1,
                            candidats);
      for (int b : candidats) {
        if (b == a || b >= NombreArcs || !Arcs[b] || Arcs[b]->NombreSommets < 1) continue;
        const CArc& B = *Arcs[b];
        CPointQuiral P = B.Sommets[0];
        double fx, fy, distance;
        int k;
        int code = A.ChercherPointProche(P.x, P.y, t, t, fx, fy, distance, k);
        if (code != 0 && code != 3) {
          P = B.Sommets[static_cast<std::size_t>(B.NombreSommets - 1)];
          code = A.ChercherPointProche(P.x, P.y, t, t, fx, fy, distance, k);
          if (code != 0 && code != 3) continue;
        }
        if (NombreArcs >= MaxArcs || (TypeGraphique == TypeLignes && NombreObjets >= MaxObjets)) return -1;
        const int n = A.NombreSommets;
        // Foot on segment k: the new arc starts at the foot; inner vertex k:
        // at that vertex.
        const bool pied = code == 0;
        CArc* nouveau = new (std::nothrow) CArc(n);
        if (!nouveau) return -1;
        int m = 0;
        if (pied) nouveau->Sommets[static_cast<std::size_t>(m++)].Definir(fx, fy);
        for (int v = pied ? k + 1 : k; v < n; ++v)
          nouveau->Sommets[static_cast<std::size_t>(m++)] = A.Sommets[static_cast<std::size_t>(v)];
        nouveau->NombreSommets = m;
        nouveau->ZoneGauche = A.ZoneGauche;
        nouveau->ZoneDroite = A.ZoneDroite;
        nouveau->Drapeau = A.Drapeau;
        nouveau->CalculerFenetre();
        if (pied) {
          A.Sommets[static_cast<std::size_t>(k + 1)].Definir(fx, fy);
          A.NombreSommets = k + 2;
        } else {
          A.NombreSommets = k + 1;
        }
        A.CalculerFenetre();
        const int indice = NombreArcs;
        Arcs[NombreArcs++] = nouveau;
        EcrireNouvelleLigne(a, indice);
        source.ArcChange(*this, a);
        source.ArcChange(*this, indice);
        ++compte;
        Modifie = ARedessiner = 1;
        ViderJournal();
        if (Preferences.Locked) {
          // Every other arc ending at B's node follows it onto the cut.
          source.ArcsAuNoeud(*this, P.x, P.y, auNoeud);
          const CPointQuiral F = pied ? CPointQuiral(fx, fy) : A.Sommets[static_cast<std::size_t>(k)];
          for (int c : auNoeud) {
            if (c == a || !Arcs[c]) continue;
            CArc& C = *Arcs[c];
            if (Egaux(C.Sommets[0], P)) C.Sommets[0] = F;
            if (Egaux(C.Sommets[static_cast<std::size_t>(C.NombreSommets - 1)], P))
              C.Sommets[static_cast<std::size_t>(C.NombreSommets - 1)] = F;
            C.CalculerFenetre();
            source.ArcChange(*this, c);
          }
        }
        if (NombreArcs >= MaxArcs) return -1;
        coupe = true;
        break;
      }
    }
  }
  if (compte) {
    ViderJournal();
    Modifie = ARedessiner = 1;
  }
  return compte;
}

namespace {

// The ends of the arcs by cells of the join radius: an end within the radius
// of a point lies in the point's cell or in one of the eight around it.
class GrilleBouts {
 public:
  void Construire(const CDocumentVecteur& d, double pas) {
    m_pas = pas;
    m_cellules.clear();
    for (int i = 0; i < d.NombreArcs; ++i) {
      const CArc* arc = d.Arcs[i];
      if (!arc || arc->NombreSommets < 1) continue;
      Ajouter(arc->Sommets[0], i);
      Ajouter(arc->Sommets[static_cast<std::size_t>(arc->NombreSommets - 1)], i);
    }
  }
  void Ajouter(const CPointQuiral& p, int arc) {
    if (auto cle = Cle(p.x, p.y, 0, 0)) m_cellules[*cle].push_back(arc);
  }
  void Retirer(const CPointQuiral& p, int arc) {
    auto cle = Cle(p.x, p.y, 0, 0);
    if (!cle) return;
    auto it = m_cellules.find(*cle);
    if (it == m_cellules.end()) return;
    auto k = std::find(it->second.begin(), it->second.end(), arc);
    if (k != it->second.end()) it->second.erase(k);
  }
  // The arcs above `apres` with an end in the cells around p.
  void Autour(const CPointQuiral& p, int apres, std::vector<int>& sortie) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        auto cle = Cle(p.x, p.y, dx, dy);
        if (!cle) continue;
        auto it = m_cellules.find(*cle);
        if (it == m_cellules.end()) continue;
        for (int a : it->second)
          if (a > apres) sortie.push_back(a);
      }
  }

 private:
  struct CleOptionnelle {
    bool ok;
    std::uint64_t v;
    explicit operator bool() const { return ok; }
    std::uint64_t operator*() const { return v; }
  };
  CleOptionnelle Cle(double x, double y, int dx, int dy) const {
    const double cx = std::floor(x / m_pas), cy = std::floor(y / m_pas);
    if (!std::isfinite(cx) || !std::isfinite(cy) || std::fabs(cx) > 1e9 || std::fabs(cy) > 1e9) return {false, 0};
    const auto ix = static_cast<std::int64_t>(cx) + dx, iy = static_cast<std::int64_t>(cy) + dy;
    return {true, (static_cast<std::uint64_t>(ix) << 32) ^ static_cast<std::uint64_t>(iy & 0xffffffff)};
  }
  double m_pas = 1.0;
  std::unordered_map<std::uint64_t, std::vector<int>> m_cellules;
};

// One end near another: within r on both axes, and strictly between 0 and r
// apart, so ends that already coincide are not moved.
bool Proche(const CPointQuiral& a, const CPointQuiral& b, double r, double r2) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  if (std::fabs(dx) > r || std::fabs(dy) > r) return false;
  const double d2 = dx * dx + dy * dy;
  return d2 > 0.0 && d2 < r2;
}

}  // namespace

static int JoindreBouts(CDocumentVecteur& d, double tolerance, int passes, bool memeValeur) {
  const double pas = tolerance / MetresParMinute / passes;
  const char* format = memeValeur ? "itération %d : arc %d/%d." : "Itération %d : arc %d/%d.";
  GrilleBouts grille;
  std::vector<int> candidats;
  int compte = 0;
  double r = 0.0;
  for (int k = 1; k <= passes; ++k) {
    r += pas;
    const double r2 = r * r;
    const bool grilleUtile = r > 0.0 && std::isfinite(r);
    if (grilleUtile) grille.Construire(d, r);
    for (int i = 0; i < d.NombreArcs; ++i) {
      Progression(format, k, i + 1, d.NombreArcs);
      const CArc* A = d.Arcs[i];
      if (!A || A->NombreSommets < 1 || !grilleUtile) continue;
      const CPointQuiral P0 = A->Sommets[0], P1 = A->Sommets[static_cast<std::size_t>(A->NombreSommets - 1)];
      candidats.clear();
      grille.Autour(P0, i, candidats);
      grille.Autour(P1, i, candidats);
      std::sort(candidats.begin(), candidats.end());
      candidats.erase(std::unique(candidats.begin(), candidats.end()), candidats.end());
      for (int j : candidats) {
        CArc* B = d.Arcs[j];
        if (!B || B->NombreSommets < 1) continue;
        if (memeValeur && d.Valeurs[j] != d.Valeurs[i]) continue;
        const std::size_t dernier = static_cast<std::size_t>(B->NombreSommets - 1);
        const CPointQuiral Q0 = B->Sommets[0], Q1 = B->Sommets[dernier];
        CPointQuiral N0 = Q0, N1 = Q1;
        int deplaces = 0;
        if (Proche(P0, Q0, r, r2)) N0 = P0, ++deplaces;
        if (Proche(P1, Q0, r, r2)) N0 = P1, ++deplaces;
        if (Proche(P0, Q1, r, r2)) N1 = P0, ++deplaces;
        if (Proche(P1, Q1, r, r2)) N1 = P1, ++deplaces;
        if (!deplaces) continue;
        compte += deplaces;
        grille.Retirer(Q0, j);
        grille.Retirer(Q1, j);
        B->ModifierSommetXY(0, N0.x, N0.y);
        B->ModifierSommetXY(static_cast<int>(dernier), N1.x, N1.y);
        B->CalculerFenetre();
        grille.Ajouter(B->Sommets[0], j);
        grille.Ajouter(B->Sommets[dernier], j);
      }
    }
  }
  if (compte > 0) {
    d.Modifie = d.ARedessiner = 1;
    d.ViderJournal();
  }
  return compte;
}

int CDocumentVecteur::JoindreArcsSepares(double tolerance, int passes) {
  if (!LignesOuZones(*this) || NombreArcs < 2 || passes <= 0) return 0;
  return JoindreBouts(*this, tolerance, passes, false);
}

int CDocumentVecteur::JoindreArcsMemeValeur(double tolerance, int passes) {
  if (!Ouvert || TypeGraphique != TypeLignes || TypeAttribut != 2 || NombreArcs < 2 || passes <= 0) return 0;
  return JoindreBouts(*this, tolerance, passes, true);
}

void CDocumentVecteur::FiltrerTousArcs(double surface) {
  if (!LignesOuZones(*this) || NombreArcs < 1) return;
  for (int i = 0; i < NombreArcs; ++i) {
    Progression("arc %d/%d.", i + 1, NombreArcs);
    if (Arcs[i]) Arcs[i]->Filtrer(surface);
  }
  Modifie = ARedessiner = 1;
  ViderJournal();
}

void CDocumentVecteur::GeneraliserTousArcs(int methode, double distance, int nombrePoints) {
  if (!LignesOuZones(*this) || NombreArcs < 1) return;
  for (int i = 0; i < NombreArcs; ++i) {
    Progression("arc %d/%d.", i + 1, NombreArcs);
    CArc* arc = Arcs[i];
    if (!arc) continue;
    if (methode != 0) {
      arc->GeneraliserDouglasPeucker(distance, 0, arc->NombreSommets - 1);
      arc->SupprimerDoublons();
    } else {
      arc->GeneraliserLang(nombrePoints, distance);
    }
  }
  Modifie = ARedessiner = 1;
  ViderJournal();
}
