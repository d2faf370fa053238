// Whole-document cleaning: vertex cleaning, divisions at crossings and at
// nodes, joins, merges of connected arcs, duplicated arcs, same-value zones,
// recalculated centroids and key rewriting; the indexed and mapped searches
// against the plain loops over every pair.
#include "commun/EnvironnementAffichage.h"
#include "tests/editing/Moteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using P = CPointQuiral;
using Arcs = std::vector<std::vector<P>>;

// The fixture's helpers read the document back as plain values, so that a run of a document method
// and a run of a plain loop on the same generated data can be compared with EXPECT_EQ.
class NettoyageTest : public testmoteur::TestMoteur {
 protected:
  // One vertex list per slot of the arc table, in table order. An empty slot reads as an empty
  // list, so holes left in the table still show in the comparison.
  Arcs Contenu() const {
    Arcs a;
    for (int i = 0; i < doc->NombreArcs; ++i) a.push_back(doc->Arcs[i] ? Sommets(doc->Arcs[i]) : std::vector<P>{});
    return a;
  }
  std::vector<std::pair<int, int>> Cotes() const {
    std::vector<std::pair<int, int>> c;
    // Pairs of ZoneGauche and ZoneDroite in table order. Each slot is dereferenced, so this needs
    // a table without holes.
    for (int i = 0; i < doc->NombreArcs; ++i) c.emplace_back(doc->Arcs[i]->ZoneGauche, doc->Arcs[i]->ZoneDroite);
    return c;
  }
  // Keys sit one after another in fields of TailleCle bytes and need not end with a NUL. strnlen
  // stops at the field width, so a key that fills its whole field is read without running into the
  // next one.
  std::string Cle(int i) const { return std::string(doc->Cles + i * doc->TailleCle, strnlen(doc->Cles + i * doc->TailleCle, doc->TailleCle)); }
};

// A jittered integer lattice of arcs: shared vertices and nodes, crossings
// at vertices and inside segments, collinear overlaps, spikes.
void Remplir(CDocumentVecteur& d, unsigned graine, int n, int zones = 0) {
  // The seed fixes the whole document, so calling this twice with the same seed rebuilds the same
  // arcs for the two runs a test compares. Each arc starts on the 0..30 grid and steps -3..3 on
  // each axis. A zero step gives a repeated vertex, a step back gives a spike, and arcs cross and
  // overlap often.
  std::mt19937 gen(graine);
  std::uniform_int_distribution<int> grille(0, 30), longueur(2, 6), pas(-3, 3), valeur(0, 2);
  for (int i = 0; i < n; ++i) {
    const int m = longueur(gen);
    auto* arc = new CArc(m);
    double x = grille(gen), y = grille(gen);
    for (int k = 0; k < m; ++k) {
      arc->ModifierSommet(k, P{x, y});
      x += pas(gen);
      y += pas(gen);
    }
    arc->NombreSommets = m;
    // With zones, the left side is one of 20..20+zones-1. The right side is 2 in about two cases
    // of three, otherwise another zone of the same range.
    if (zones) {
      arc->ZoneGauche = 20 + static_cast<int>(gen() % zones);
      arc->ZoneDroite = gen() % 3 ? 2 : 20 + static_cast<int>(gen() % zones);
    }
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
    // When TypeGraphique is 3, each arc also gets an object with an empty key and a value of 0, 1
    // or 2, so the same-value joins and merges meet both equal and different values.
    if (d.TypeGraphique == 3) d.EcrireCleValeur(d.NombreObjets++, "", valeur(gen));
  }
}

// Three arcs are removed: the one of one vertex, the one of two equal vertices and the
// there-and-back path. The closed triangle stays, and the repeated (1,0) of the last arc is
// dropped without being counted.
TEST_F(NettoyageTest, NettoyageSupprimeLesArcsDegeneres) {
  Creer(1, 2);
  AjouterLigne({{1, 1}}, "", 1);
  AjouterLigne({{2, 2}, {2, 2}}, "", 2);
  AjouterLigne({{0, 0}, {5, 5}, {0, 0}}, "", 3);
  AjouterLigne({{0, 0}, {5, 5}, {6, 0}, {0, 0}}, "", 4);
  AjouterLigne({{0, 0}, {1, 0}, {1, 0}, {2, 0}}, "", 5);
  EXPECT_EQ(doc->NettoyerArcs(), 3);
  EXPECT_EQ(Contenu(), (Arcs{{{0, 0}, {5, 5}, {6, 0}, {0, 0}}, {{0, 0}, {1, 0}, {2, 0}}}));
  // Objects go with their arcs: of values 1..5, only the kept arcs' 4 and 5 remain, in order.
  EXPECT_EQ(doc->NombreObjets, 2);
  EXPECT_EQ(doc->Valeurs[0], 4);
  EXPECT_EQ(doc->Valeurs[1], 5);
  doc = std::make_unique<CDocumentVecteur>();
  // A document created with 2 as first argument, the kind the key test fills with points, refuses
  // with -1.
  Creer(2, 2);
  EXPECT_EQ(doc->NettoyerArcs(), -1);
}

// Arcs 0 and 1 cross inside their segments at (5,5). Arc 2 touches arc 0 only at (10,10), an end
// of both, so it is not divided, and the count is 1 for the single crossing.
TEST_F(NettoyageTest, DivisionAuCroisementEtAuNoeudCommun) {
  Creer(1, 2);
  AjouterLigne({{0, 0}, {10, 10}}, "a", 1);
  AjouterLigne({{0, 10}, {10, 0}}, "b", 2);
  AjouterLigne({{10, 10}, {20, 10}}, "c", 3);  // shares only an end with arc 0
  EXPECT_EQ(doc->DiviserArcsAuxIntersections(), 1);
  // Four arcs end at the crossing, wherever its rounding puts it.
  ASSERT_EQ(doc->NombreArcs, 5);
  // The crossing is read back from the result rather than written as (5,5), so rounding in the
  // intersection does not break the exact comparison below.
  const P x = doc->Arcs[0]->Sommets[1];
  EXPECT_NEAR(x.x, 5, 1e-12);
  EXPECT_NEAR(x.y, 5, 1e-12);
  // Each divided arc keeps its first half in place and its second half is appended: index 3 comes
  // from arc 0, index 4 from arc 1.
  EXPECT_EQ(Contenu(), (Arcs{{{0, 0}, x}, {{0, 10}, x}, {{10, 10}, {20, 10}}, {x, {10, 10}}, {x, {10, 0}}}));
  EXPECT_EQ(doc->NombreObjets, 5);
  // The piece appended from arc 1 carries arc 1's value 2.
  EXPECT_EQ(doc->Valeurs[4], 2);
  EXPECT_EQ(doc->Modifie, 1);
}

// The candidates of the spatial index against every later arc: the same
// divisions in the same order.
TEST_F(NettoyageTest, DivisionsIndexeesEgalesALaBoucleDesPaires) {
  // With SourceArcsEssai pointing at the literal source, the document searches every pair; with
  // nullptr it uses its spatial index. The index is invalidated for each new document so nothing
  // from the previous one is reused. The source is reset before returning so later code uses the
  // index.
  testmoteur::SourceLitterale litterale;
  for (unsigned graine : {11u, 12u}) {
    SCOPED_TRACE(graine);
    auto executer = [&](bool indexe, int mode, int& compte) {
      doc = std::make_unique<CDocumentVecteur>();
      IndexDocument.Invalider();
      SourceArcsEssai = indexe ? nullptr : &litterale;
      Creer(1, 2);
      Remplir(*doc, graine, 120);
      Preferences.Locked = mode == 2;
      // Mode 0 divides at crossings. Modes 1 and 2 divide at nodes with a tolerance of 0.7
      // arc-minute, mode 2 with Locked set.
      compte = mode == 0 ? doc->DiviserArcsAuxIntersections() : doc->DiviserArcsAuxNoeuds(1852.0 * 0.7);
      SourceArcsEssai = nullptr;
      return Contenu();
    };
    for (int mode : {0, 1, 2}) {
      int a = 0, b = 0;
      const Arcs attendu = executer(false, mode, a);
      EXPECT_EQ(executer(true, mode, b), attendu) << mode;
      EXPECT_EQ(b, a);
      // Requiring more than 20 divisions makes sure the random data actually exercises the search.
      EXPECT_GT(a, 20);
    }
  }
}

TEST_F(NettoyageTest, DivisionAuxNoeuds) {
  struct Cas {
    const char* nom;
    double tolerance;
    int verrou;
    P bout;
    int compte;
    Arcs arcs;
  };
  const double t = 1852.0;  // one arc-minute
  // Arc 0 runs from (0,0) to (10,0) and the tolerance is one arc-minute. A zero tolerance divides
  // nothing, even for an end lying on the segment. An end 0.5 from the foot (5,0) splits arc 0
  // there: without the lock, arc 1 keeps (5,0.5); with it, that end moves onto the foot. An end
  // whose foot (0.2,0) is close to arc 0's own end divides nothing.
  const Cas cas[] = {
      {"tolérance nulle", 0.0, 0, {5, 0}, 0, {{{0, 0}, {10, 0}}, {{5, 0}, {5, 8}}}},
      {"pied, sans verrou", t, 0, {5, 0.5}, 1, {{{0, 0}, {5, 0}}, {{5, 0.5}, {5, 8}}, {{5, 0}, {10, 0}}}},
      {"pied, verrou", t, 1, {5, 0.5}, 1, {{{0, 0}, {5, 0}}, {{5, 0}, {5, 8}}, {{5, 0}, {10, 0}}}},
      {"près d'un bout", t, 0, {0.2, 0.2}, 0, {{{0, 0}, {10, 0}}, {{0.2, 0.2}, {5, 8}}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    doc = std::make_unique<CDocumentVecteur>();
    IndexDocument.Invalider();
    Creer(0, 2);
    AjouterArc({{0, 0}, {10, 0}}, 20, 2);
    AjouterArc({c.bout, {5, 8}}, 20, 2);
    // Locked is set per case before the call because it decides whether the nearby end follows the
    // division.
    Preferences.Locked = c.verrou;
    EXPECT_EQ(doc->DiviserArcsAuxNoeuds(c.tolerance), c.compte);
    EXPECT_EQ(Contenu(), c.arcs);
  }
}

// ---------------------------------------------------------------------------
// Joins.

// The plain join: every later arc for every arc, in each pass.
int JointureLitterale(CDocumentVecteur& d, double tolerance, int passes, bool memeValeur) {
  // The search radius grows by tolerance/1852/passes each pass. With 2.5 arc-minutes and 3 passes
  // it is 0.833, then 1.667, then 2.5. Close ends are joined at small radii first, so at larger
  // radii they already coincide and are not counted again.
  const double pas = tolerance / 1852.0 / passes;
  double r = 0;
  int compte = 0;
  auto proche = [&](const P& a, const P& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    // The box test rejects most pairs cheaply. Ends must lie strictly inside the radius and must
    // not already be equal, so a gap exactly equal to the radius stays open.
    return std::fabs(dx) <= r && std::fabs(dy) <= r && dx * dx + dy * dy > 0 && dx * dx + dy * dy < r * r;
  };
  for (int k = 1; k <= passes; ++k) {
    r += pas;
    for (int i = 0; i < d.NombreArcs; ++i) {
      // Only the later arc's ends move, onto the earlier arc's ends. p0 and p1 are read once per
      // arc i; q0 and q1 are read once per pair.
      const P p0 = d.Arcs[i]->Sommets[0], p1 = d.Arcs[i]->Sommets[d.Arcs[i]->NombreSommets - 1];
      for (int j = i + 1; j < d.NombreArcs; ++j) {
        if (memeValeur && d.Valeurs[i] != d.Valeurs[j]) continue;
        CArc& b = *d.Arcs[j];
        const P q0 = b.Sommets[0], q1 = b.Sommets[b.NombreSommets - 1];
        // The four tests use the ends as read before any move. So an end of b near both ends of
        // arc i is moved twice and counted twice, and the second write wins.
        if (proche(p0, q0)) b.Sommets[0] = p0, ++compte;
        if (proche(p1, q0)) b.Sommets[0] = p1, ++compte;
        if (proche(p0, q1)) b.Sommets[b.NombreSommets - 1] = p0, ++compte;
        if (proche(p1, q1)) b.Sommets[b.NombreSommets - 1] = p1, ++compte;
      }
    }
  }
  return compte;
}

TEST_F(NettoyageTest, JointureDesBoutsProches) {
  const double d = 1852.0;
  struct Cas {
    const char* nom;
    P bout;
    int compte;
  };
  // A gap of half the tolerance closes; a gap of the tolerance does not.
  for (const Cas& c : {Cas{"demi", {10.5, 0}, 1}, Cas{"entier", {11, 0}, 0}, Cas{"confondus", {10, 0}, 0}}) {
    SCOPED_TRACE(c.nom);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(1, 2);
    AjouterLigne({{0, 0}, {10, 0}}, "", 100);
    AjouterLigne({c.bout, {20, 0}}, "", 100);
    EXPECT_EQ(doc->JoindreArcsSepares(d, 5), c.compte);
    // The earlier arc never moves; only arc 1's start is pulled to (10,0).
    EXPECT_EQ(Sommets(doc->Arcs[0]), (std::vector<P>{{0, 0}, {10, 0}}));
    if (c.compte) {
      EXPECT_EQ(doc->Arcs[1]->Sommets[0], (P{10, 0}));
    }
  }
  doc = std::make_unique<CDocumentVecteur>();
  Creer(1, 2);
  AjouterLigne({{0, 0}, {10, 0}}, "", 100);
  AjouterLigne({{10.2, 0}, {10.1, 0.1}}, "", 100);  // both ends near the same end
  AjouterLigne({{0, 0.3}, {-5, 0}}, "", 100.5);
  // Arc 1's end (10.1,0.1) is 0.141 away and joins in the first pass (radius 0.2). Its start, 0.2
  // away, joins only in the second (radius 0.4), giving 2. Arc 2's start is 0.3 from (0,0), but
  // its value 100.5 differs from arc 0's, so it stays.
  EXPECT_EQ(doc->JoindreArcsMemeValeur(d, 5), 2);
  EXPECT_EQ(Sommets(doc->Arcs[1]), (std::vector<P>{{10, 0}, {10, 0}}));
  EXPECT_EQ(doc->Arcs[2]->Sommets[0], (P{0, 0.3}));
  doc->TypeAttribut = 3;
  // Arc 1's ends now coincide with (10,0) and arc 2 still differs in value, so a second run joins
  // nothing.
  EXPECT_EQ(doc->JoindreArcsMemeValeur(d, 5), 0);
}

TEST_F(NettoyageTest, JointuresEgalesALaBoucleDesPaires) {
  for (unsigned graine : {21u, 22u}) {
    for (bool memeValeur : {false, true}) {
      SCOPED_TRACE(graine);
      doc = std::make_unique<CDocumentVecteur>();
      Creer(1, 2);
      Remplir(*doc, graine, 300);
      // The plain loop runs on one copy of the data and the document method on a second copy built
      // from the same seed. The counts and the resulting vertices must match.
      const int attendu = JointureLitterale(*doc, 1852.0 * 2.5, 3, memeValeur);
      const Arcs resultat = Contenu();
      doc = std::make_unique<CDocumentVecteur>();
      Creer(1, 2);
      Remplir(*doc, graine, 300);
      EXPECT_EQ(memeValeur ? doc->JoindreArcsMemeValeur(1852.0 * 2.5, 3) : doc->JoindreArcsSepares(1852.0 * 2.5, 3),
                attendu);
      EXPECT_EQ(Contenu(), resultat);
      EXPECT_GT(attendu, 20);
    }
  }
}

// ---------------------------------------------------------------------------
// Merges.

// The plain merge: every other arc for each arc, deleting at once.
int FusionLitterale(CDocumentVecteur& d) {
  int compte = 0;
  // For arc a, the loop counts the other arcs' ends equal to its start (nd) and to its end (nf). A
  // merge needs exactly one meeting end, and the end side is tried first. After a merge, a is not
  // advanced, so the grown arc is tried again through its new ends.
  for (int a = 0; a < d.NombreArcs;) {
    CArc& A = *d.Arcs[a];
    const int m = A.NombreSommets;
    const P debut = A.Sommets[0], fin = A.Sommets[m - 1];
    int nd = 0, nf = 0, bd = -1, bf = -1;
    for (int b = 0; b < d.NombreArcs; ++b) {
      if (b == a) continue;
      const CArc& B = *d.Arcs[b];
      // An arc whose two ends both equal debut is counted twice, making nd 2, so such a node is
      // never merged.
      for (const P& e : {B.Sommets[0], B.Sommets[B.NombreSommets - 1]}) {
        if (e == debut) ++nd, bd = b;
        if (e == fin) ++nf, bf = b;
      }
    }
    auto qualifie = [&](int b) {
      const CArc& B = *d.Arcs[b];
      // The limit counts the shared vertex twice: 600 + 400 = 1000 is refused, although the merged
      // arc would have 999 vertices.
      if (m + B.NombreSommets >= 1000) return false;
      // In zone documents (TypeGraphique 2), both arcs need the same left and right zones in the
      // same order. Other documents compare the objects' values.
      if (d.TypeGraphique == 2) return A.ZoneGauche == B.ZoneGauche && A.ZoneDroite == B.ZoneDroite;
      return d.Valeurs[a] == d.Valeurs[b];
    };
    std::vector<P> s(A.Sommets.begin(), A.Sommets.begin() + m);
    int b = -1;
    if (nf == 1 && qualifie(bf)) {
      b = bf;
      const CArc& B = *d.Arcs[b];
      const int n = B.NombreSommets;
      // The shared vertex is kept once. If B starts at fin, it is appended from its second vertex;
      // if it ends there, it is appended reversed from its next-to-last vertex.
      if (B.Sommets[0] == fin) {
        for (int k = 1; k < n; ++k) s.push_back(B.Sommets[k]);
      } else {
        for (int k = n - 2; k >= 0; --k) s.push_back(B.Sommets[k]);
      }
    } else if (nd == 1 && qualifie(bd)) {
      b = bd;
      const CArc& B = *d.Arcs[b];
      const int n = B.NombreSommets;
      std::vector<P> t;
      // Before the start, B goes reversed without its first vertex if it starts at debut, or as it
      // is without its last vertex if it ends there; either way it runs into debut.
      if (B.Sommets[0] == debut) {
        for (int k = n - 1; k >= 1; --k) t.push_back(B.Sommets[k]);
      } else {
        for (int k = 0; k <= n - 2; ++k) t.push_back(B.Sommets[k]);
      }
      s.insert(s.begin(), t.begin(), t.end());
    }
    if (b < 0) {
      ++a;
      continue;
    }
    for (std::size_t k = 0; k < s.size(); ++k) A.ModifierSommetXY(static_cast<int>(k), s[k].x, s[k].y);
    A.NombreSommets = static_cast<int>(s.size());
    // Deleting at once shifts every arc after b down by one before the next search.
    d.SupprimerArc(b);
    ++compte;
  }
  return compte;
}

TEST_F(NettoyageTest, FusionDesArcsConnexes) {
  Creer(1, 2);
  // At (5,0) three arcs end, so neither arc 0 nor arc 1 merges there. At (10,5) values 1 and 2
  // meet, so no merge either. Arcs 4 and 5 meet end to end at (31,0), and arc 5 is reversed onto
  // arc 4 to give (30,0), (31,0), (32,0): one merge, leaving five arcs and five objects.
  AjouterLigne({{0, 0}, {5, 0}}, "", 1);
  AjouterLigne({{5, 0}, {10, 0}, {10, 5}}, "", 1);
  AjouterLigne({{5, 0}, {5, 5}}, "", 1);        // a third arc at (5, 0)
  AjouterLigne({{10, 5}, {20, 5}}, "", 2);      // another value
  AjouterLigne({{30, 0}, {31, 0}}, "", 3);
  AjouterLigne({{32, 0}, {31, 0}}, "", 3);      // runs the other way
  EXPECT_EQ(doc->FusionnerArcsConnexes(), 1);
  EXPECT_EQ(Contenu(), (Arcs{{{0, 0}, {5, 0}}, {{5, 0}, {10, 0}, {10, 5}}, {{5, 0}, {5, 5}}, {{10, 5}, {20, 5}},
                             {{30, 0}, {31, 0}, {32, 0}}}));
  EXPECT_EQ(doc->NombreObjets, 5);

  doc = std::make_unique<CDocumentVecteur>();
  Creer(0, 2);
  std::vector<P> a, b;
  for (int k = 0; k < 600; ++k) a.push_back({static_cast<double>(k), 0});
  for (int k = 599; k < 999; ++k) b.push_back({static_cast<double>(k), 0});
  AjouterArc(a, 20, 2);
  AjouterArc(b, 20, 2);
  EXPECT_EQ(doc->FusionnerArcsConnexes(), 0);  // 600 + 400 is not below 1000
  // Shortening the second arc to 399 vertices (599..997) gives a sum of 999, below the limit. The
  // merge keeps (599,0) once, so the result has 600 + 399 - 1 = 998 vertices.
  doc->Arcs[1]->NombreSommets = 399;
  EXPECT_EQ(doc->FusionnerArcsConnexes(), 1);
  EXPECT_EQ(doc->Arcs[0]->NombreSommets, 998);
}

TEST_F(NettoyageTest, FusionsEgalesALaBoucleLitterale) {
  for (unsigned graine : {31u, 32u}) {
    SCOPED_TRACE(graine);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(1, 2);
    Remplir(*doc, graine, 250);
    const int attendu = FusionLitterale(*doc);
    const Arcs resultat = Contenu();
    const std::vector<double> valeurs(doc->Valeurs, doc->Valeurs + doc->NombreObjets);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(1, 2);
    Remplir(*doc, graine, 250);
    EXPECT_EQ(doc->FusionnerArcsConnexes(), attendu);
    EXPECT_EQ(Contenu(), resultat);
    // Values are compared too, so the objects left after deletions must match as well as the arcs.
    EXPECT_EQ(std::vector<double>(doc->Valeurs, doc->Valeurs + doc->NombreObjets), valeurs);
    EXPECT_GT(attendu, 5);
  }
}

// Zone boundaries digitised in pieces: chains cut at random vertices, the
// pieces in random directions and table order, so that one arc takes in its
// neighbours one after another through its new ends. Some chains close into
// rings, some are long enough to reach the vertex limit, some nodes get a
// third arc or a single-vertex arc, some pieces carry other zones, and ends
// on the axes are written -0.0 on one side of the node and 0.0 on the other.
void Chaines(CDocumentVecteur& d, unsigned graine, int chaines) {
  // Each chain is a path of unit steps along rows of 97 vertices at y = 2c + k/97. One chain in
  // eight has 1200..1599 vertices, the others 4..33. A quarter close into rings by repeating the
  // first vertex. Pieces run from debut to fin inclusive, so neighbouring pieces share the vertex
  // at fin, and a ring's last piece ends on its first piece's start.
  std::mt19937 gen(graine);
  std::vector<CArc*> arcs;
  auto arc = [&](std::vector<P> s, int gauche, int droite) {
    auto* a = new CArc(static_cast<int>(s.size()));
    for (std::size_t k = 0; k < s.size(); ++k) a->ModifierSommet(static_cast<int>(k), s[k]);
    a->NombreSommets = static_cast<int>(s.size());
    a->ZoneGauche = gauche;
    a->ZoneDroite = droite;
    a->CalculerFenetre();
    arcs.push_back(a);
  };
  for (int c = 0; c < chaines; ++c) {
    const int longueur = gen() % 8 == 0 ? 1200 + static_cast<int>(gen() % 400) : 4 + static_cast<int>(gen() % 30);
    const bool anneau = gen() % 4 == 0;
    std::vector<P> chaine;
    for (int k = 0; k < longueur; ++k) chaine.push_back({static_cast<double>(k % 97), static_cast<double>(2 * c + k / 97)});
    if (anneau) chaine.push_back(chaine.front());
    const int zone = 20 + c % 3;
    std::size_t debut = 0;
    while (debut + 1 < chaine.size()) {
      // Short chains are cut every 1..5 segments and long ones every 1..300, always ending at the
      // chain's last vertex.
      const std::size_t fin = std::min(chaine.size() - 1, debut + 1 + gen() % (longueur > 100 ? 300 : 5));
      std::vector<P> piece(chaine.begin() + static_cast<std::ptrdiff_t>(debut), chaine.begin() + static_cast<std::ptrdiff_t>(fin) + 1);
      for (P* bout : {&piece.front(), &piece.back()})
        if (bout->x == 0.0 && gen() % 2) bout->x = -0.0;
      if (gen() % 2) std::reverse(piece.begin(), piece.end());
      // About one piece in twelve takes zone+3 on its left, which stops merges across it.
      const bool autre = gen() % 12 == 0;
      arc(piece, autre ? zone + 3 : zone, 2);
      // The extra arcs start from the unchanged chaine[fin]. They add another end at the node, so
      // merges there are refused.
      switch (gen() % 10) {
        case 0: arc({chaine[fin], {chaine[fin].x + 0.5, chaine[fin].y + 0.5}}, zone, 2); break;  // a third arc
        case 1: arc({chaine[fin]}, zone, 2); break;                                               // a single vertex
        default: break;
      }
      debut = fin;
    }
  }
  // Shuffling with the same generator keeps the table order reproducible for each seed.
  std::shuffle(arcs.begin(), arcs.end(), gen);
  for (CArc* a : arcs) d.Arcs[d.NombreArcs++] = a;
}

TEST_F(NettoyageTest, FusionsDeChainesEgalesALaBoucleLitterale) {
  for (unsigned graine : {41u, 42u, 43u}) {
    SCOPED_TRACE(graine);
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, 2);
    Chaines(*doc, graine, 40);
    // The vertices' bits: a signed zero from the wrong arc shows.
    const auto bits = [&] {
      std::vector<std::vector<std::uint64_t>> b;
      for (const auto& arc : Contenu()) {
        b.emplace_back();
        for (const P& p : arc) {
          std::uint64_t x, y;
          // Copying each coordinate into a 64-bit integer makes -0.0 and 0.0 differ, which
          // operator== on the points would hide.
          std::memcpy(&x, &p.x, sizeof x);
          std::memcpy(&y, &p.y, sizeof y);
          b.back().insert(b.back().end(), {x, y});
        }
      }
      return b;
    };
    const int attendu = FusionLitterale(*doc);
    const auto resultat = bits();
    const auto cotes = Cotes();
    doc = std::make_unique<CDocumentVecteur>();
    Creer(0, 2);
    Chaines(*doc, graine, 40);
    EXPECT_EQ(doc->FusionnerArcsConnexes(), attendu);
    EXPECT_EQ(bits(), resultat);
    EXPECT_EQ(Cotes(), cotes);
    EXPECT_GT(attendu, 50);
  }
}

TEST_F(NettoyageTest, ArcsDoubles) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 32;
  // 25 and 31 each with its own outer boundary, sharing (10,0)-(10,5)-(10,10).
  AjouterArc({{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}, {0, 0}}, 25, 2);
  AjouterArc({{20, 0}, {10, 0}, {10, 5}, {10, 10}, {20, 10}, {20, 0}}, 31, 2);
  // Tracing the literal search: the run is vertices 1..3 of both rings, forwards. Arc 0 is cut
  // down to that run with sides 25 and 31, the larger zone on the right. Its rest becomes
  // (10,10)-(0,10)-(0,0) and (0,0)-(10,0); arc 1's rest becomes (10,10)-(20,10)-(20,0) and
  // (20,0)-(10,0), all with side 2. Arc 1 itself is deleted, which is the one removal counted.
  EXPECT_EQ(doc->SupprimerArcsDoubles(), 1);
  EXPECT_EQ(Contenu(), (Arcs{{{10, 0}, {10, 5}, {10, 10}}, {{10, 10}, {0, 10}, {0, 0}}, {{0, 0}, {10, 0}},
                             {{10, 10}, {20, 10}, {20, 0}}, {{20, 0}, {10, 0}}}));
  EXPECT_EQ(Cotes(), (std::vector<std::pair<int, int>>{{25, 31}, {25, 2}, {25, 2}, {31, 2}, {31, 2}}));

  // A spike of zone 25 split over two arcs: both copies go.
  doc = std::make_unique<CDocumentVecteur>();
  Creer(0, 2);
  AjouterArc({{0, 0}, {5, 0}, {5, 5}}, 25, 2);
  AjouterArc({{5, 5}, {5, 0}, {9, 0}}, 25, 2);
  // Both arcs have left zone 25, so the shared run (5,0)-(5,5) goes from both, counting 2, and
  // only the two outer pieces are left.
  EXPECT_EQ(doc->SupprimerArcsDoubles(), 2);
  EXPECT_EQ(Contenu(), (Arcs{{{0, 0}, {5, 0}}, {{5, 0}, {9, 0}}}));

  // One shared vertex only: nothing.
  doc = std::make_unique<CDocumentVecteur>();
  Creer(0, 2);
  AjouterArc({{0, 0}, {5, 0}}, 25, 2);
  AjouterArc({{5, 0}, {5, 5}}, 26, 2);
  // A single shared vertex is not a run, so nothing changes.
  EXPECT_EQ(doc->SupprimerArcsDoubles(), 0);
  EXPECT_EQ(doc->NombreArcs, 2);

  doc = std::make_unique<CDocumentVecteur>();
  Creer(1, 2);
  // A document created with 1 as first argument refuses with -1.
  EXPECT_EQ(doc->SupprimerArcsDoubles(), -1);
}

// The plain search for duplicated arcs: every later arc for each outer arc,
// holes left by deletions, pieces appended, one compaction at the end.
int ArcsDoublesLitteraux(CDocumentVecteur& d) {
  // Only arcs with a side below 20 are compared.
  auto exterieure = [](const CArc& a) { return a.ZoneGauche < 20 || a.ZoneDroite < 20; };
  auto morceau = [](const CArc& s, int debut, int fin) {
    auto* arc = new CArc(fin - debut + 1);
    for (int k = debut; k <= fin; ++k) arc->Sommets[k - debut] = s.Sommets[k];
    arc->NombreSommets = fin - debut + 1;
    arc->ZoneGauche = s.ZoneGauche;
    arc->ZoneDroite = s.ZoneDroite;
    arc->Drapeau = s.Drapeau;
    arc->CalculerFenetre();
    return arc;
  };
  // The first run of two shared vertices: M's vertices in order, then T's,
  // forwards before backwards.
  auto chercher = [](const CArc& M, const CArc& T, int r[4]) {
    const int m = M.NombreSommets, n = T.NombreSommets;
    for (int F = 0; F < m; ++F)
      for (int e = 0; e < n; ++e) {
        if (!(M.Sommets[F] == T.Sommets[e])) continue;
        int k = 0;
        while (F + k + 1 < m && e + k + 1 < n && M.Sommets[F + k + 1] == T.Sommets[e + k + 1]) ++k;
        // k counts matching vertices beyond the first; a single shared vertex (k == 0) is not a
        // run.
        if (k > 0) {
          r[0] = F, r[1] = F + k, r[2] = e, r[3] = e + k;
          return true;
        }
        while (F + k + 1 < m && e - k - 1 >= 0 && M.Sommets[F + k + 1] == T.Sommets[e - k - 1]) ++k;
        if (k > 0) {
          // Backwards, the run in T spans e-k..e, so r[2] < r[3] in both directions.
          r[0] = F, r[1] = F + k, r[2] = e - k, r[3] = e;
          return true;
        }
      }
    return false;
  };
  // Deleted arcs leave nullptr holes in this copy of the table, and pieces are appended at its
  // end. Indices p and q therefore stay valid until the final compaction.
  std::vector<CArc*> table(d.Arcs, d.Arcs + d.NombreArcs);
  int compte = 0;
  for (std::size_t p = 0; p < table.size();) {
    CArc* M = table[p];
    if (!M || !exterieure(*M)) {
      ++p;
      continue;
    }
    std::size_t q = 0;
    int r[4];
    // The first later outer arc with a run is taken; q = 0 means none was found, since j is always
    // above p.
    for (std::size_t j = p + 1; j < table.size() && !q; ++j)
      if (table[j] && exterieure(*table[j]) && chercher(*M, *table[j], r)) q = j;
    if (!q) {
      ++p;
      continue;
    }
    CArc* T = table[q];
    const int m = M->NombreSommets, n = T->NombreSommets;
    // Pieces keep the run's end vertices, so each still meets the run. M's tail goes before its
    // head, and T's pieces go after M's.
    if (r[1] < m - 1) table.push_back(morceau(*M, r[1], m - 1));
    if (r[0] > 0) table.push_back(morceau(*M, 0, r[0]));
    std::vector<CArc*> deT;
    if (r[3] < n - 1) deT.push_back(morceau(*T, r[3], n - 1));
    if (r[2] > 0) deT.push_back(morceau(*T, 0, r[2]));
    // X and Y are the left zones. Equal zones of 20 or above mean the run is a spike inside one
    // zone, and both copies go. Otherwise M keeps the run with both zones, the smaller on the
    // left: X 31 and Y 25 gives (25,31). When only one zone is 20 or above it gives (zone, 2), and
    // when neither is, (0,0).
    const int X = M->ZoneGauche, Y = T->ZoneGauche;
    bool mSupprime = false;
    if (X == Y && X >= 20) {
      delete M;
      table[p] = nullptr;
      ++compte;
      mSupprime = true;
    } else {
      int g = 0, dr = 0;
      if (X >= 20) {
        if (Y > X) g = X, dr = Y;
        else if (Y >= 20) g = Y, dr = X;
        else g = X, dr = 2;
      } else if (Y >= 20) {
        g = Y, dr = 2;
      }
      // The run is shifted down to the start of M's vertices. Since k - r[0] ≤ k, no vertex is
      // read after it has been overwritten.
      for (int k = r[0]; k <= r[1]; ++k) M->ModifierSommetXY(k - r[0], M->Sommets[k].x, M->Sommets[k].y);
      M->NombreSommets = r[1] - r[0] + 1;
      M->ZoneGauche = g;
      M->ZoneDroite = dr;
      M->CalculerFenetre();
    }
    table.insert(table.end(), deT.begin(), deT.end());
    delete T;
    table[q] = nullptr;
    ++compte;
    // A trimmed M is searched again at the same p against later arcs, while a deleted M is passed
    // over. Appended pieces are searched when p reaches them.
    if (mSupprime) ++p;
  }
  // Compaction keeps the order of the surviving arcs and pieces.
  int k = 0;
  for (CArc* a : table)
    if (a) d.Arcs[k++] = a;
  d.NombreArcs = k;
  return compte;
}

// The segment index against every later arc: the same pairs in the same
// order, so the same arcs, sides and count.
TEST_F(NettoyageTest, ArcsDoublesIndexesEgauxALaBoucleDesPaires) {
  for (unsigned graine : {41u, 42u, 43u}) {
    SCOPED_TRACE(graine);
    auto remplir = [&] {
      doc = std::make_unique<CDocumentVecteur>();
      Creer(0, 2);
      doc->ProchainNumeroZone = 26;
      Remplir(*doc, graine, 400, 6);
      // Exact copies, reversed copies and sub-runs of earlier arcs, some of
      // them with -0.0 for 0.0.
      std::mt19937 gen(graine);
      for (int i = 0; i < 80; ++i) {
        const CArc& s = *doc->Arcs[gen() % 400];
        // debut is 0..n-2 and fin is debut+1..n-1, so every copy has at least two vertices and can
        // share a run with its source.
        const int n = s.NombreSommets, debut = static_cast<int>(gen() % (n - 1)), fin = n - 1 - static_cast<int>(gen() % (n - 1 - debut));
        const bool inverse = gen() % 2;
        auto* arc = new CArc(fin - debut + 1);
        for (int k = debut; k <= fin; ++k) {
          P v = s.Sommets[inverse ? fin - (k - debut) : k];
          // Every zero x in a copy is written as -0.0, which still compares equal to the source's
          // 0.0.
          if (v.x == 0) v.x = -0.0;
          arc->ModifierSommet(k - debut, v);
        }
        arc->NombreSommets = fin - debut + 1;
        arc->ZoneGauche = 20 + static_cast<int>(gen() % 6);
        arc->ZoneDroite = gen() % 2 ? 2 : 20 + static_cast<int>(gen() % 6);
        arc->CalculerFenetre();
        doc->Arcs[doc->NombreArcs++] = arc;
      }
    };
    remplir();
    const int attendu = ArcsDoublesLitteraux(*doc);
    const Arcs arcs = Contenu();
    const auto cotes = Cotes();
    remplir();
    EXPECT_EQ(doc->SupprimerArcsDoubles(), attendu);
    EXPECT_EQ(Contenu(), arcs);
    EXPECT_EQ(Cotes(), cotes);
    EXPECT_GT(attendu, 30);
  }
}

TEST_F(NettoyageTest, ZonesDeMemeValeurEtCentroides) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 23;
  AjouterArc({{10, 0}, {10, 10}}, 20, 21);
  AjouterArc({{10, 10}, {0, 10}, {0, 0}, {10, 0}}, 20, 2);
  AjouterArc({{10, 0}, {20, 0}, {20, 10}, {10, 10}}, 21, 2);
  AjouterArc({{30, 0}, {40, 0}, {40, 10}, {30, 10}, {30, 0}}, 22, 2);
  AjouterZone(20, -5, 5, "", 7);  // misplaced: recomputed after the merge
  AjouterZone(21, 15, 5, "", 7);
  AjouterZone(22, 35, 5, "", 7);  // same value, no shared arc
  // Zones 20 and 21 share arc 0 (20 on its left, 21 on its right) and both have value 7, so they
  // become one zone. The shared arc goes, taking arcs from 4 to 3 and objects from 3 to 2. Zone 22
  // has the same value but no shared arc, so it stays.
  EXPECT_EQ(doc->ReunirZonesMemeValeur(1, 1, 1), 1);
  EXPECT_EQ(doc->NombreObjets, 2);
  EXPECT_EQ(doc->NombreArcs, 3);
  double x, y;
  doc->LireCoordonnees(0, x, y);
  // The centroid first placed at (-5,5), outside zone 20, now lies inside the merged rectangle
  // 0..20 by 0..10.
  EXPECT_TRUE(x > 0 && x < 20 && y > 0 && y < 10) << x << " " << y;
  EXPECT_EQ(doc->TesterCentroides(), 0);

  // Recalculation of misplaced centroids only moves those.
  doc->EcrireCoordonnees(1, 50, 50);
  // Object 1 was moved to (50,50), outside its square. With 1, only that object is moved and
  // counted, and a second call finds none. With 0, both objects are recalculated.
  EXPECT_EQ(doc->RecalculerCentroides(1), 1);
  EXPECT_EQ(doc->TesterCentroides(), 0);
  EXPECT_EQ(doc->RecalculerCentroides(1), 0);
  EXPECT_EQ(doc->RecalculerCentroides(0), 2);
}

TEST_F(NettoyageTest, CentroideDUnAnneau) {
  Creer(0, 2);
  doc->ProchainNumeroZone = 22;
  // 20 is a square ring around the hole 21.
  AjouterArc({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}}, 20, 2);
  AjouterArc({{10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}}, 20, 21);
  // Both centroids start at (15,15), inside the hole. Recalculating all of them moves zone 20's
  // centroid out of the hole, as checked below.
  AjouterZone(20, 15, 15);
  AjouterZone(21, 15, 15);
  EXPECT_EQ(doc->RecalculerCentroides(0), 2);
  EXPECT_EQ(doc->TesterCentroides(), 0);
  double x, y;
  doc->LireCoordonnees(0, x, y);
  EXPECT_FALSE(x >= 10 && x <= 20 && y >= 10 && y <= 20);
  // A zone whose box has no size keeps its centroid.
  AjouterArc({{50, 50}, {50, 50}}, 21, 2);
  // The single-point arc, reassigned to zone 22 below, gives that zone a box with no size. The
  // recalculation still counts 2, and zone 22 keeps (1,1).
  doc->ProchainNumeroZone = 23;
  AjouterZone(22, 1, 1);
  doc->Arcs[2]->ZoneGauche = 22;
  EXPECT_EQ(doc->RecalculerCentroides(0), 2);
  doc->LireCoordonnees(2, x, y);
  EXPECT_EQ(x, 1);
}

TEST_F(NettoyageTest, ReecritureDesCles) {
  struct Cas {
    int mode;
    const char* prefixe;
    const char* suffixe;
    int longueur;
    const char* remplissage;
    std::vector<std::string> cles;
    int compte;
  };
  // Keys here hold at most 11 characters. Mode 0 adds a prefix and cuts at the width, so "FR-" +
  // "Marseille12" becomes "FR-Marseill". Mode 1 appends a suffix, but "Marseille12_x" would not
  // fit, so that key stays and 3 of 4 change. Mode 2 pads on the left to 6 with the fill: " Nice "
  // becomes "0 Nice", "" becomes "000000", and the 11-character key is left alone. An empty prefix
  // or fill changes nothing and counts 0.
  const Cas cas[] = {
      {0, "FR-", "", 0, "", {"FR-Lyon", "FR-Nice", "FR-Marseill", "FR-"}, 4},
      {0, "", "", 0, "", {"Lyon", " Nice ", "Marseille12", ""}, 0},
      {1, "", "_x", 0, "", {"Lyon_x", "Nice_x", "Marseille12", "_x"}, 3},
      {2, "", "", 6, "0", {"00Lyon", "0 Nice", "Marseille12", "000000"}, 3},
      {2, "", "", 6, "", {"Lyon", " Nice ", "Marseille12", ""}, 0},
  };
  for (const Cas& c : cas) {
    doc = std::make_unique<CDocumentVecteur>();
    Creer(2, 1, 11);
    AjouterPoint(0, 0, "Lyon");
    AjouterPoint(0, 0, " Nice ");
    AjouterPoint(0, 0, "Marseille12");
    AjouterPoint(0, 0, "");
    EXPECT_EQ(doc->ModifierCles(c.mode, c.prefixe, c.suffixe, c.longueur, c.remplissage), c.compte);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Cle(i), c.cles[static_cast<std::size_t>(i)]) << c.mode << " " << i;
  }
}

}  // namespace
