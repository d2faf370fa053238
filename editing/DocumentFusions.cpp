// Whole-document merges: arcs meeting at a node of exactly two arcs with the
// same attributes, stretches of boundary shared by two arcs (duplicated
// arcs), and adjacent zones of the same key or value.
//
// The arc operations work on a copy of the arc table in which deleted arcs
// leave a hole until one compaction at the end; the order in which arcs are
// examined is the order that deleting at once and re-examining the same index
// gives. End nodes are numbered once by exact position and shared vertices
// found through a map of one arc's vertices; duplicated arcs are looked
// for only among the arcs that hold one of the arc's segments.
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int TypeZones = 2;
constexpr int TypeLignes = 3;
constexpr int PremiereZone = 20;
constexpr int Exterieur = 2;
// A merged arc keeps at most 998 vertices.
constexpr int SommeSommetsMax = 1000;
// The pieces one duplicated pair may add.
constexpr int PiecesParPaire = 4;

bool LignesOuZones(const CDocumentVecteur& d) {
  return d.Ouvert && (d.TypeGraphique == TypeZones || d.TypeGraphique == TypeLignes);
}

bool Egaux(const CPointQuiral& p, const CPointQuiral& q) {
  return p.x == q.x && p.y == q.y;
}

void Progression(const char* format, int a, int b) {
  char texte[96];
  std::snprintf(texte, sizeof texte, format, a, b);
  LiensVue.AfficherEtat(texte);
}

// Exact positions as keys: -0.0 and 0.0 are one position, NaN none.
struct Position {
  double x, y;
  bool operator==(const Position& p) const { return x == p.x && y == p.y; }
};
struct HachagePosition {
  std::size_t operator()(const Position& p) const {
    const std::size_t a = std::hash<double>()(p.x + 0.0), b = std::hash<double>()(p.y + 0.0);
    return a ^ (b * 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
  }
};
bool Comparable(const CPointQuiral& p) {
  return !std::isnan(p.x) && !std::isnan(p.y);
}

void Ecrire(CArc& arc, const std::vector<CPointQuiral>& sommets) {
  arc.Sommets.reserve(sommets.size());  // one allocation, not one per vertex past the end
  for (std::size_t k = 0; k < sommets.size(); ++k)
    arc.ModifierSommetXY(static_cast<int>(k), sommets[k].x, sommets[k].y);
  arc.NombreSommets = static_cast<int>(sommets.size());
  arc.CalculerFenetre();
}

const CPointQuiral& Premier(const CArc& a) {
  return a.Sommets[0];
}
const CPointQuiral& Dernier(const CArc& a) {
  return a.Sommets[static_cast<std::size_t>(a.NombreSommets - 1)];
}

// The ends of the arcs grouped by node, one node per exact position (-0.0
// and 0.0 one position, NaN none), numbered once through a hash of the
// positions. A merge leaves the kept arc with ends that were already ends
// (its own far end and the far end of the arc it takes in), so no node is
// made after the start and none ever holds more ends than it held then: each
// node keeps a fixed slice of one array of arc numbers, and an end keeps its
// node for good. Nodes are numbered in the order the arcs first reach them,
// so that arcs close in the table find their nodes close in memory.
class NoeudsBouts {
 public:
  static constexpr int Aucun = -1;

  NoeudsBouts(const CDocumentVecteur& d, const std::vector<unsigned char>& mort) {
    const int n = d.NombreArcs;
    m_noeudDuBout.assign(2 * static_cast<std::size_t>(n), Aucun);
    std::size_t bouts = 0;
    for (int i = 0; i < n; ++i)
      if (!mort[static_cast<std::size_t>(i)] && d.Arcs[i]->NombreSommets >= 1) bouts += 2;
    // Open addressing over node numbers, at most half full.
    std::size_t taille = 16;
    while (taille < 2 * bouts) taille *= 2;
    std::vector<int> table(taille, Aucun);
    const std::size_t masque = taille - 1;
    std::vector<CPointQuiral> positions;
    positions.reserve(bouts);
    std::vector<int> nombres;
    nombres.reserve(bouts);
    for (int i = 0; i < n; ++i) {
      if (mort[static_cast<std::size_t>(i)] || d.Arcs[i]->NombreSommets < 1) continue;
      const CArc& a = *d.Arcs[i];
      for (int bout = 0; bout < 2; ++bout) {
        const CPointQuiral& p = bout == 0 ? Premier(a) : Dernier(a);
        if (!Comparable(p)) continue;
        std::size_t k = Hacher(p) & masque;
        while (table[k] != Aucun && !Egaux(positions[static_cast<std::size_t>(table[k])], p)) k = (k + 1) & masque;
        if (table[k] == Aucun) {
          table[k] = static_cast<int>(positions.size());
          positions.push_back(p);
          nombres.push_back(0);
        }
        m_noeudDuBout[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(bout)] = table[k];
        ++nombres[static_cast<std::size_t>(table[k])];
      }
    }
    // Each node's slice, filled in arc order.
    m_debut.assign(nombres.size() + 1, 0);
    for (std::size_t k = 0; k < nombres.size(); ++k) m_debut[k + 1] = m_debut[k] + nombres[k];
    m_vivants.assign(nombres.size(), 0);
    m_arcs.assign(static_cast<std::size_t>(m_debut.back()), Aucun);
    for (int i = 0; i < n; ++i) Ajouter(i, Noeud(i, 0), Noeud(i, 1));
  }

  // The node of the first (0) or last (1) end of the arc; Aucun for none.
  int Noeud(int arc, int bout) const {
    return m_noeudDuBout[2 * static_cast<std::size_t>(arc) + static_cast<std::size_t>(bout)];
  }
  // Takes both ends of the arc out of their nodes.
  void Retirer(int arc) {
    for (int bout = 0; bout < 2; ++bout) {
      const int noeud = Noeud(arc, bout);
      if (noeud == Aucun) continue;
      const std::size_t debut = static_cast<std::size_t>(m_debut[static_cast<std::size_t>(noeud)]);
      int& vivants = m_vivants[static_cast<std::size_t>(noeud)];
      for (std::size_t k = debut; k < debut + static_cast<std::size_t>(vivants); ++k)
        if (m_arcs[k] == arc) {
          m_arcs[k] = m_arcs[debut + static_cast<std::size_t>(vivants) - 1];
          --vivants;
          break;
        }
    }
  }
  // Puts the arc's ends at the nodes given (ends that were ends before).
  void Ajouter(int arc, int noeudDebut, int noeudFin) {
    const int noeuds[2] = {noeudDebut, noeudFin};
    for (int bout = 0; bout < 2; ++bout) {
      const int noeud = noeuds[bout];
      m_noeudDuBout[2 * static_cast<std::size_t>(arc) + static_cast<std::size_t>(bout)] = noeud;
      if (noeud == Aucun) continue;
      int& vivants = m_vivants[static_cast<std::size_t>(noeud)];
      m_arcs[static_cast<std::size_t>(m_debut[static_cast<std::size_t>(noeud)] + vivants++)] = arc;
    }
  }
  // f(arc) for each end at the node (an arc closed on itself twice).
  template <class F>
  void PourChaque(int noeud, F&& f) const {
    if (noeud == Aucun) return;
    const int debut = m_debut[static_cast<std::size_t>(noeud)];
    for (int k = debut; k < debut + m_vivants[static_cast<std::size_t>(noeud)]; ++k) f(m_arcs[static_cast<std::size_t>(k)]);
  }

 private:
  static std::size_t Hacher(const CPointQuiral& p) {
    const double x = p.x + 0.0, y = p.y + 0.0;  // -0.0 and 0.0 are one position
    std::uint64_t a, b;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x7F4A7C159E3779B9ull + (a << 6) + (a >> 2));
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }

  std::vector<int> m_noeudDuBout;  // two per arc
  std::vector<int> m_debut;        // each node's slice in m_arcs, and the end
  std::vector<int> m_vivants;      // the ends in each slice
  std::vector<int> m_arcs;
};

}  // namespace

int CDocumentVecteur::FusionnerArcsConnexes() {
  if (!LignesOuZones(*this)) return -1;
  if (NombreArcs < 2) return 0;
  const int n = NombreArcs;
  std::vector<unsigned char> mort(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i)
    if (!Arcs[i]) mort[static_cast<std::size_t>(i)] = 1;
  NoeudsBouts noeuds(*this, mort);
  // The ends of other arcs at a node, and the last of those arcs.
  auto compter = [&](int noeud, int soi, int& dernier) {
    dernier = -1;
    int c = 0;
    noeuds.PourChaque(noeud, [&](int b) {
      if (b == soi) return;
      ++c;
      dernier = std::max(dernier, b);
    });
    return c;
  };
  const std::size_t t = static_cast<std::size_t>(TailleCle);
  auto memesAttributs = [&](int a, int b) {
    const CArc &A = *Arcs[a], &B = *Arcs[b];
    if (A.NombreSommets + B.NombreSommets >= SommeSommetsMax) return false;
    if (TypeGraphique == TypeZones) return A.ZoneGauche == B.ZoneGauche && A.ZoneDroite == B.ZoneDroite;
    const bool cle = TypeAttribut == 1 || TypeAttribut == 3, valeur = TypeAttribut == 2 || TypeAttribut == 3;
    if (valeur && Valeurs[a] != Valeurs[b]) return false;
    if (cle && std::memcmp(Cles + static_cast<std::size_t>(a) * t, Cles + static_cast<std::size_t>(b) * t, t) != 0)
      return false;
    return true;
  };
  std::vector<CPointQuiral> sommets;
  // Arcs deleted so far, before p and in all: the progress text counts the
  // arcs as the compacted table would hold them.
  int compte = 0, mortsAvant = 0;
  int morts = static_cast<int>(std::count(mort.begin(), mort.end(), 1));
  for (int p = 0; p < n;) {
    if (mort[static_cast<std::size_t>(p)]) {
      ++mortsAvant;
      ++p;
      continue;
    }
    Progression("arc %d/%d.", p - mortsAvant + 1, n - morts);
    CArc& A = *Arcs[p];
    if (A.NombreSommets < 1) {
      ++p;
      continue;
    }
    int bDebut, bFin;
    const int nDebut = compter(noeuds.Noeud(p, 0), p, bDebut), nFin = compter(noeuds.Noeud(p, 1), p, bFin);
    const CPointQuiral* const a = A.Sommets.data();
    int b = -1, noeudDebut = noeuds.Noeud(p, 0), noeudFin = noeuds.Noeud(p, 1);
    if (nFin == 1 && memesAttributs(p, bFin)) {
      b = bFin;
      const CArc& B = *Arcs[b];
      const int m = B.NombreSommets;
      sommets.assign(a, a + A.NombreSommets);
      if (Egaux(Premier(B), Dernier(A))) {
        for (int k = 1; k < m; ++k) sommets.push_back(B.Sommets[static_cast<std::size_t>(k)]);
        noeudFin = noeuds.Noeud(b, 1);
      } else {
        for (int k = m - 2; k >= 0; --k) sommets.push_back(B.Sommets[static_cast<std::size_t>(k)]);
        noeudFin = noeuds.Noeud(b, 0);
      }
    } else if (nDebut == 1 && memesAttributs(p, bDebut)) {
      b = bDebut;
      const CArc& B = *Arcs[b];
      const int m = B.NombreSommets;
      sommets.clear();
      if (Egaux(Premier(B), Premier(A))) {
        for (int k = m - 1; k >= 1; --k) sommets.push_back(B.Sommets[static_cast<std::size_t>(k)]);
        noeudDebut = noeuds.Noeud(b, 1);
      } else {
        for (int k = 0; k <= m - 2; ++k) sommets.push_back(B.Sommets[static_cast<std::size_t>(k)]);
        noeudDebut = noeuds.Noeud(b, 0);
      }
      sommets.insert(sommets.end(), a, a + A.NombreSommets);
    }
    if (b < 0) {
      ++p;
      continue;
    }
    noeuds.Retirer(p);
    noeuds.Retirer(b);
    Ecrire(A, sommets);
    noeuds.Ajouter(p, noeudDebut, noeudFin);
    mort[static_cast<std::size_t>(b)] = 1;
    ++morts;
    ++compte;
    // Deleting an earlier arc moves the next arc to A's index: it comes next.
    if (b < p) {
      ++mortsAvant;
      ++p;
    }
  }
  if (compte > 0) {
    CompacterArcs(mort);
    ViderJournal();
    Modifie = ARedessiner = 1;
  }
  return compte;
}

namespace {

// The first run of two or more vertices that arc M shares with arc T, by M's
// vertices in order and, for each, T's in order: forwards along both, or
// else T backwards.
struct Parcours {
  int F = -1, O = -1, a = -1, b = -1;
};

class ChercheurParcours {
 public:
  bool Chercher(const CArc& M, const CArc& T, Parcours& r) {
    m_sommets.clear();
    for (int d = 0; d < T.NombreSommets; ++d) {
      const CPointQuiral& q = T.Sommets[static_cast<std::size_t>(d)];
      if (Comparable(q)) m_sommets[{q.x, q.y}].push_back(d);
    }
    const int m = M.NombreSommets, n = T.NombreSommets;
    for (int F = 0; F < m; ++F) {
      const CPointQuiral& p = M.Sommets[static_cast<std::size_t>(F)];
      if (!Comparable(p)) continue;
      auto it = m_sommets.find({p.x, p.y});
      if (it == m_sommets.end()) continue;
      for (int d : it->second) {
        int k = 0;
        while (F + k + 1 < m && d + k + 1 < n &&
               Egaux(M.Sommets[static_cast<std::size_t>(F + k + 1)], T.Sommets[static_cast<std::size_t>(d + k + 1)]))
          ++k;
        if (k > 0) {
          r = {F, F + k, d, d + k};
          return true;
        }
        while (F + k + 1 < m && d - k - 1 >= 0 &&
               Egaux(M.Sommets[static_cast<std::size_t>(F + k + 1)], T.Sommets[static_cast<std::size_t>(d - k - 1)]))
          ++k;
        if (k > 0) {
          r = {F, F + k, d - k, d};
          return true;
        }
      }
    }
    return false;
  }

 private:
  std::unordered_map<Position, std::vector<int>, HachagePosition> m_sommets;
};

CArc* Morceau(const CArc& source, int debut, int fin) {
  CArc* arc = new (std::nothrow) CArc(fin - debut + 1);
  if (!arc) return nullptr;
  for (int k = debut; k <= fin; ++k) arc->Sommets[static_cast<std::size_t>(k - debut)] = source.Sommets[static_cast<std::size_t>(k)];
  arc->NombreSommets = fin - debut + 1;
  arc->ZoneGauche = source.ZoneGauche;
  arc->ZoneDroite = source.ZoneDroite;
  arc->Drapeau = source.Drapeau;
  arc->CalculerFenetre();
  return arc;
}

bool Exterieure(const CArc& a) {
  return a.ZoneGauche < PremiereZone || a.ZoneDroite < PremiereZone;
}

bool FenetresRecouvrent(const CArc& a, const CArc& b) {
  return a.Fenetre[0] <= b.Fenetre[2] && b.Fenetre[0] <= a.Fenetre[2] && a.Fenetre[1] <= b.Fenetre[3] &&
         b.Fenetre[1] <= a.Fenetre[3];
}

// The segments of the arcs, by a hash of their two end positions taken in
// either direction: two arcs that share a run of vertices share a segment,
// so the arcs holding one of an arc's segments are the only ones that may
// share a run with it. Hash collisions only add candidates, which the run
// search then rejects. Entries are never removed: a deleted arc leaves a hole
// in the table, and an arc cut down to its run keeps a subset of its
// segments.
class IndexSegments {
 public:
  void Ajouter(const CArc& arc, int position) {
    for (int k = 0; k + 1 < arc.NombreSommets; ++k) {
      std::uint64_t h;
      if (!Hacher(arc.Sommets[static_cast<std::size_t>(k)], arc.Sommets[static_cast<std::size_t>(k + 1)], h)) continue;
      if (m_entrees.size() + 1 > m_tetes.size()) Agrandir();
      const std::size_t c = h & (m_tetes.size() - 1);
      m_entrees.push_back({h, position, m_tetes[c]});
      m_tetes[c] = static_cast<int>(m_entrees.size() - 1);
    }
  }
  // The positions after `apres` of the arcs that may share a segment with
  // arc, ascending, each once.
  void Candidats(const CArc& arc, int apres, std::vector<int>& sortie) const {
    sortie.clear();
    if (m_tetes.empty()) return;
    for (int k = 0; k + 1 < arc.NombreSommets; ++k) {
      std::uint64_t h;
      if (!Hacher(arc.Sommets[static_cast<std::size_t>(k)], arc.Sommets[static_cast<std::size_t>(k + 1)], h)) continue;
      for (int e = m_tetes[h & (m_tetes.size() - 1)]; e >= 0; e = m_entrees[static_cast<std::size_t>(e)].suivante) {
        const Entree& x = m_entrees[static_cast<std::size_t>(e)];
        if (x.hachage == h && x.position > apres) sortie.push_back(x.position);
      }
    }
    std::sort(sortie.begin(), sortie.end());
    sortie.erase(std::unique(sortie.begin(), sortie.end()), sortie.end());
  }

 private:
  struct Entree {
    std::uint64_t hachage;
    int position;
    int suivante;
  };
  static std::uint64_t Melanger(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
  }
  static std::uint64_t Bits(double v) {
    v += 0.0;  // -0.0 and 0.0 are one position
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  }
  // False for a segment with a NaN end: it matches nothing.
  static bool Hacher(const CPointQuiral& p, const CPointQuiral& q, std::uint64_t& h) {
    if (!Comparable(p) || !Comparable(q)) return false;
    const bool avant = p.x < q.x || (p.x == q.x && p.y <= q.y);
    const CPointQuiral& a = avant ? p : q;
    const CPointQuiral& b = avant ? q : p;
    h = Melanger(Bits(a.x));
    h = Melanger(h ^ Bits(a.y));
    h = Melanger(h ^ Bits(b.x));
    h = Melanger(h ^ Bits(b.y));
    return true;
  }
  void Agrandir() {
    m_tetes.assign(std::max<std::size_t>(1024, m_tetes.size() * 2), -1);
    for (std::size_t e = 0; e < m_entrees.size(); ++e) {
      const std::size_t c = m_entrees[e].hachage & (m_tetes.size() - 1);
      m_entrees[e].suivante = m_tetes[c];
      m_tetes[c] = static_cast<int>(e);
    }
  }

  std::vector<int> m_tetes;
  std::vector<Entree> m_entrees;
};

}  // namespace

int CDocumentVecteur::SupprimerArcsDoubles() {
  if (!Ouvert || TypeGraphique != TypeZones) return -1;
  // The working table: holes for deleted arcs, pieces appended.
  std::vector<CArc*> table(Arcs, Arcs + NombreArcs);
  IndexSegments exterieurs;  // the arcs with an outer side
  for (int i = 0; i < NombreArcs; ++i)
    if (table[static_cast<std::size_t>(i)] && Exterieure(*table[static_cast<std::size_t>(i)]))
      exterieurs.Ajouter(*table[static_cast<std::size_t>(i)], i);
  std::vector<int> candidats;
  int vivants = static_cast<int>(std::count_if(table.begin(), table.end(), [](CArc* a) { return a != nullptr; }));
  int compte = 0, mortsAvant = 0;
  bool plein = false, change = false;
  ChercheurParcours chercheur;
  Parcours r;
  auto ajouter = [&](CArc* arc) {
    const int position = static_cast<int>(table.size());
    table.push_back(arc);
    ++vivants;
    if (Exterieure(*arc)) exterieurs.Ajouter(*arc, position);
  };
  for (std::size_t p = 0; p < table.size() && !plein;) {
    CArc* M = table[p];
    if (!M) {
      ++mortsAvant;
      ++p;
      continue;
    }
    Progression("arc %d/%d.", static_cast<int>(p) - mortsAvant + 1, vivants);
    if (!Exterieure(*M)) {
      ++p;
      continue;
    }
    std::size_t q = 0;
    bool trouve = false;
    // The first later outer arc that shares a run, in table order.
    exterieurs.Candidats(*M, static_cast<int>(p), candidats);
    for (int c : candidats) {
      CArc* T = table[static_cast<std::size_t>(c)];
      if (!T || !Exterieure(*T) || !FenetresRecouvrent(*M, *T)) continue;
      if (chercheur.Chercher(*M, *T, r)) {
        q = static_cast<std::size_t>(c);
        trouve = true;
        break;
      }
    }
    if (!trouve) {
      ++p;
      continue;
    }
    // A full table stops before the pair is touched.
    if (vivants + PiecesParPaire > MaxArcs) {
      plein = true;
      break;
    }
    CArc* T = table[q];
    const int m = M->NombreSommets, n = T->NombreSommets;
    CArc* pieces[PiecesParPaire] = {};
    int nombre = 0;
    if (r.O < m - 1) pieces[nombre++] = Morceau(*M, r.O, m - 1);
    if (r.F > 0) pieces[nombre++] = Morceau(*M, 0, r.F);
    if (r.b < n - 1) pieces[nombre++] = Morceau(*T, r.b, n - 1);
    if (r.a > 0) pieces[nombre++] = Morceau(*T, 0, r.a);
    if (std::find(pieces, pieces + nombre, nullptr) != pieces + nombre) {
      for (CArc* a : pieces) delete a;
      plein = true;
      break;
    }
    const int X = M->ZoneGauche, Y = T->ZoneGauche;
    bool mSupprime = false;
    int k = 0;
    if (r.O < m - 1) ajouter(pieces[k++]);
    if (r.F > 0) ajouter(pieces[k++]);
    if (X == Y && X >= PremiereZone) {
      delete M;
      table[p] = nullptr;
      --vivants;
      ++compte;
      mSupprime = true;
    } else {
      std::vector<CPointQuiral> run(M->Sommets.data() + r.F, M->Sommets.data() + r.O + 1);
      int gauche, droite;
      if (X >= PremiereZone) {
        if (Y > X) gauche = X, droite = Y;
        else if (Y >= PremiereZone) gauche = Y, droite = X;
        else gauche = X, droite = Exterieur;
      } else if (Y >= PremiereZone) {
        gauche = Y, droite = Exterieur;
      } else {
        gauche = droite = 0;
      }
      M->ZoneGauche = gauche;
      M->ZoneDroite = droite;
      Ecrire(*M, run);
    }
    if (r.b < n - 1) ajouter(pieces[k++]);
    if (r.a > 0) ajouter(pieces[k++]);
    delete T;
    table[q] = nullptr;
    --vivants;
    ++compte;
    change = true;
    // The same index again: M, or the arc that took its place.
    if (mSupprime) {
      ++mortsAvant;
      ++p;
    }
  }
  // The table back in order, without the holes.
  int k = 0;
  for (CArc* a : table)
    if (a) Arcs[k++] = a;
  for (int i = k; i < std::max(NombreArcs, k); ++i) Arcs[i] = nullptr;
  NombreArcs = k;
  if (change) {
    ViderSelectionArcs();
    ViderJournal();
    Modifie = ARedessiner = 1;
    ++CArc::Generation;
  }
  return compte;
}

int CDocumentVecteur::ReunirZonesMemeValeur(int memeCleValeur, int arcCommun, int recalculer) {
  if (!Ouvert || TypeGraphique != TypeZones) return 0;
  const std::size_t t = static_cast<std::size_t>(TailleCle);
  auto memeValeur = [&](int i, int j) {
    if (TypeAttribut == 2) return Valeurs[i] == Valeurs[j];
    return std::strncmp(Cles + static_cast<std::size_t>(i) * t, Cles + static_cast<std::size_t>(j) * t, t) == 0;
  };
  // The key, or the value's bytes, of an object: objects of equal keys or
  // values share it.
  auto Attribut = [&](int i) {
    if (TypeAttribut == 2) {
      const double v = Valeurs[i] + 0.0;
      return std::string(reinterpret_cast<const char*>(&v), sizeof v);
    }
    const char* c = Cles + static_cast<std::size_t>(i) * t;
    return std::string(c, strnlen(c, t));
  };
  std::unordered_map<std::string, std::vector<int>> groupes;
  int compte = 0;
  std::vector<int> objetDeZone, candidats;
  std::vector<std::vector<int>> voisins;
  bool fusion = true;
  while (fusion) {
    fusion = false;
    // Objects by zone number, and the objects each zone shares an arc with.
    const int zones = std::max(0, ProchainNumeroZone - PremiereZone);
    objetDeZone.assign(static_cast<std::size_t>(zones), -1);
    for (int i = 0; i < NombreObjets; ++i) {
      const int z = NumerosZones[i] - PremiereZone;
      if (z >= 0 && z < zones && objetDeZone[static_cast<std::size_t>(z)] < 0) objetDeZone[static_cast<std::size_t>(z)] = i;
    }
    groupes.clear();
    if (!arcCommun && memeCleValeur)
      for (int i = 0; i < NombreObjets; ++i) groupes[Attribut(i)].push_back(i);
    if (arcCommun) {
      voisins.assign(static_cast<std::size_t>(NombreObjets), {});
      for (int a = 0; a < NombreArcs; ++a) {
        const CArc* arc = Arcs[a];
        if (!arc) continue;
        const int g = arc->ZoneGauche - PremiereZone, d = arc->ZoneDroite - PremiereZone;
        if (g < 0 || d < 0 || g >= zones || d >= zones || g == d) continue;
        const int og = objetDeZone[static_cast<std::size_t>(g)], od = objetDeZone[static_cast<std::size_t>(d)];
        if (og < 0 || od < 0) continue;
        voisins[static_cast<std::size_t>(og)].push_back(od);
        voisins[static_cast<std::size_t>(od)].push_back(og);
      }
    }
    for (int i = 0; i < NombreObjets && !fusion; ++i) {
      Progression("iObjet : %d/%d.", i + 1, NombreObjets);
      // The later objects that the merge may accept, in order.
      candidats.clear();
      if (arcCommun) {
        for (int j : voisins[static_cast<std::size_t>(i)])
          if (j > i) candidats.push_back(j);
        std::sort(candidats.begin(), candidats.end());
        candidats.erase(std::unique(candidats.begin(), candidats.end()), candidats.end());
      } else if (memeCleValeur) {
        const std::vector<int>& groupe = groupes[Attribut(i)];
        for (auto it = std::upper_bound(groupe.begin(), groupe.end(), i); it != groupe.end(); ++it)
          candidats.push_back(*it);
      } else {
        for (int j = i + 1; j < NombreObjets; ++j) candidats.push_back(j);
      }
      for (int j : candidats) {
        if (memeCleValeur && !memeValeur(i, j)) continue;
        const int a = NumerosZones[i], b = NumerosZones[j];
        if (!ReunirDeuxZones(a, b, memeCleValeur, arcCommun)) continue;
        ++compte;
        fusion = true;
        if (recalculer) RecalculerCentroideSiDehors(a);
        break;
      }
    }
  }
  return compte;
}
