// The first contact of two long arcs through sorted vertices and a grid of
// segments, against the arc's own nested loops: the same answer, point and
// indexes; and the division at intersections of long arcs against the plain
// loop over every pair.
#include "editing/ContactArcs.h"
#include "tests/editing/Moteur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using P = CPointQuiral;

unsigned Graine(unsigned defaut) {
  const char* texte = std::getenv("VANTREL_GRAINE");
  return texte ? static_cast<unsigned>(std::strtoul(texte, nullptr, 10)) : defaut;
}

CArc* Arc(const std::vector<P>& p) {
  auto* arc = new CArc(static_cast<int>(p.size()));
  for (std::size_t k = 0; k < p.size(); ++k) arc->ModifierSommet(static_cast<int>(k), p[k]);
  arc->NombreSommets = static_cast<int>(p.size());
  arc->CalculerFenetre();
  return arc;
}

// A walk on an integer lattice: long arcs that share vertices, run along
// each other, cross at vertices and inside segments, turn back on
// themselves.
std::vector<P> Marche(std::mt19937& gen, int n, int cote) {
  std::uniform_int_distribution<int> depart(0, cote), pas(-2, 2);
  std::vector<P> p;
  double x = depart(gen), y = depart(gen);
  for (int k = 0; k < n; ++k) {
    p.push_back({x, y});
    x = std::clamp(x + pas(gen), 0.0, static_cast<double>(cote));
    y = std::clamp(y + pas(gen), 0.0, static_cast<double>(cote));
  }
  return p;
}

struct Reponse {
  int code;
  double x, y;
  int i, j;
  bool operator==(const Reponse& r) const {
    return code == r.code && std::memcmp(&x, &r.x, sizeof x) == 0 && std::memcmp(&y, &r.y, sizeof y) == 0 &&
           i == r.i && j == r.j;
  }
};
std::ostream& operator<<(std::ostream& o, const Reponse& r) {
  return o << "{" << r.code << ", " << r.x << ", " << r.y << ", " << r.i << ", " << r.j << "}";
}

Reponse Litterale(const CArc& a, const CArc& b) {
  Reponse r{};
  r.code = a.TesterIntersection(&b, r.x, r.y, r.i, r.j);
  return r;
}
Reponse Rapide(ContactArcs& c, const CArc& a, const CArc& b) {
  Reponse r{};
  r.code = c.Tester(&a, &b, r.x, r.y, r.i, r.j);
  return r;
}

// A straight arc of n vertices from (x0, y) one unit apart, with changes.
std::vector<P> Droite(int n, double x0, double y) {
  std::vector<P> p;
  for (int k = 0; k < n; ++k) p.push_back({x0 + k, y});
  return p;
}

// A vertical arc of n vertices at x, from y0 one unit apart.
std::vector<P> Verticale(int n, double x, double y0) {
  std::vector<P> p;
  for (int k = 0; k < n; ++k) p.push_back({x, y0 + k});
  return p;
}

TEST(ContactArcsTest, CasDesDeuxArcsLongs) {
  const std::vector<P> ligne = Droite(100, 0, 50);
  std::vector<P> aveugle = Verticale(100, 49.5, 0.5), infini = aveugle;
  aveugle[60].x = std::numeric_limits<double>::quiet_NaN();
  infini[70].y = std::numeric_limits<double>::infinity();
  struct Cas {
    const char* nom;
    std::vector<P> autre;
    bool connue;  // the answer below, else only the plain loops' answer
    Reponse attendue;
  };
  const Cas cas[] = {
      {"crossing inside two segments", Verticale(100, 49.5, 0.5), true, {0, 49.5, 50, 49, 49}},
      {"through an inner vertex of both", Verticale(100, 40, 0), true, {0, 40, 50, 40, 50}},
      {"only an end shared", Droite(100, 99, 50), true, {1, 0, 0, 0, 0}},
      {"its end on an inner vertex", Verticale(100, 30, -49), true, {0, 30, 50, 30, 99}},
      {"windows apart", Droite(100, 0, 80), true, {1, 0, 0, 0, 0}},
      {"along the line between its vertices", Droite(60, 20.5, 50), false, {}},
      {"a NaN vertex", aveugle, false, {}},
      {"an infinite vertex", infini, false, {}},
  };
  ContactArcs contact;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::unique_ptr<CArc> a(Arc(ligne)), b(Arc(c.autre));
    const Reponse attendue = Litterale(*a, *b);
    if (c.connue) {
      EXPECT_EQ(attendue, c.attendue);
    }
    EXPECT_EQ(Rapide(contact, *a, *b), attendue);
    EXPECT_EQ(Rapide(contact, *b, *a), Litterale(*b, *a));
  }
  std::unique_ptr<CArc> a(Arc(ligne));
  EXPECT_EQ(Rapide(contact, *a, *a), (Reponse{1, 0, 0, 0, 0}));
}

// Random long walks crossing and sharing vertices every way the lattice
// allows, both orders of each pair.
TEST(ContactArcsTest, PairesAleatoiresEgalesAuxBouclesDeLArc) {
  const unsigned graine = Graine(2027);
  std::cout << "seed (VANTREL_GRAINE) " << graine << "\n";
  std::mt19937 gen(graine);
  std::uniform_int_distribution<int> longueur(40, 400);
  ContactArcs contact;
  int contacts = 0, sommets = 0;
  for (int t = 0; t < 400; ++t) {
    const int cote = t % 2 ? 30 : 300;
    std::unique_ptr<CArc> a(Arc(Marche(gen, longueur(gen), cote))), b(Arc(Marche(gen, longueur(gen), cote)));
    const Reponse attendue = Litterale(*a, *b);
    ASSERT_EQ(Rapide(contact, *a, *b), attendue) << "pair " << t;
    ASSERT_EQ(Rapide(contact, *b, *a), Litterale(*b, *a)) << "pair " << t;
    if (attendue.code == 0) ++contacts;
    if (attendue.code == 0 && attendue.x == a->Sommets[static_cast<std::size_t>(attendue.i)].x &&
        attendue.y == a->Sommets[static_cast<std::size_t>(attendue.i)].y)
      ++sommets;
  }
  // Both kinds of contact and pairs without any were met.
  EXPECT_GT(contacts, 100);
  EXPECT_GT(sommets, 50);
  EXPECT_LT(contacts, 390);
}

// A walk with real-valued steps: segments cross without sharing vertices.
// With a drift the walk never turns back along x, and never loops.
std::vector<P> MarcheLibre(std::mt19937& gen, int n, double cote, double derive = 0) {
  std::uniform_real_distribution<double> depart(0, cote), pas(-3, 3);
  std::vector<P> p;
  double x = depart(gen), y = depart(gen);
  for (int k = 0; k < n; ++k) {
    p.push_back({x, y});
    x += pas(gen) + derive;
    y += pas(gen);
  }
  return p;
}

Reponse BoucleLitterale(CArc& a) {
  Reponse r{};
  r.code = a.TesterBoucle(r.x, r.y);
  r.i = a.MarqueBoucle;
  return r;
}
Reponse BoucleRapide(ContactArcs& c, CArc& a) {
  Reponse r{};
  a.MarqueBoucle = 7;
  r.code = c.TesterBoucle(&a, r.x, r.y);
  r.i = a.MarqueBoucle;
  return r;
}

TEST(ContactArcsTest, BouclesDUnArcLong) {
  std::vector<P> cercle;  // simple, long: most of a circle
  for (int k = 0; k < 300; ++k) cercle.push_back({100 * std::cos(k * 0.02), 100 * std::sin(k * 0.02)});
  std::vector<P> anneau = cercle;
  anneau.push_back(cercle.front());  // closed on its first vertex: not a loop
  std::vector<P> repetee = cercle;
  repetee[200] = repetee[120];       // an inner vertex met again
  std::vector<P> croisee = cercle;
  croisee.push_back({-150, 50});     // out across the far side of the circle
  std::vector<P> aveugle = croisee;
  aveugle[5].y = std::numeric_limits<double>::quiet_NaN();
  struct Cas {
    const char* nom;
    std::vector<P> p;
    int code;
  };
  const Cas cas[] = {{"simple", cercle, 1},      {"closed ring", anneau, 1},          {"vertex met again", repetee, 0},
                     {"crossing itself", croisee, 0}, {"NaN vertex", aveugle, 0}};
  ContactArcs contact;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::unique_ptr<CArc> a(Arc(c.p));
    const Reponse attendue = BoucleLitterale(*a);
    EXPECT_EQ(attendue.code, c.code);
    EXPECT_EQ(BoucleRapide(contact, *a), attendue);
  }
  std::unique_ptr<CArc> a(Arc(repetee));
  EXPECT_EQ(BoucleRapide(contact, *a), (Reponse{0, repetee[120].x, repetee[120].y, 1, 0}));
}

TEST(ContactArcsTest, BouclesAleatoiresEgalesAuxBouclesDeLArc) {
  const unsigned graine = Graine(404);
  std::cout << "seed (VANTREL_GRAINE) " << graine << "\n";
  std::mt19937 gen(graine);
  std::uniform_int_distribution<int> longueur(65, 600);
  ContactArcs contact;
  int boucles = 0;
  for (int t = 0; t < 300; ++t) {
    const int n = longueur(gen);
    std::unique_ptr<CArc> a(Arc(t % 3 == 0   ? Marche(gen, n, 400)
                                : t % 3 == 1 ? MarcheLibre(gen, n, 400)
                                             : MarcheLibre(gen, n, 400, 3.5)));
    const Reponse attendue = BoucleLitterale(*a);
    ASSERT_EQ(BoucleRapide(contact, *a), attendue) << "arc " << t;
    boucles += attendue.code == 0;
  }
  EXPECT_GT(boucles, 100);
  EXPECT_LT(boucles, 250);
}

TEST(ContactArcsTest, PairesLibresEgalesAuxBouclesDeLArc) {
  const unsigned graine = Graine(77);
  std::cout << "seed (VANTREL_GRAINE) " << graine << "\n";
  std::mt19937 gen(graine);
  std::uniform_int_distribution<int> longueur(65, 400);
  ContactArcs contact;
  int contacts = 0;
  for (int t = 0; t < 300; ++t) {
    std::unique_ptr<CArc> a(Arc(MarcheLibre(gen, longueur(gen), 150))), b(Arc(MarcheLibre(gen, longueur(gen), 150)));
    const Reponse attendue = Litterale(*a, *b);
    ASSERT_EQ(Rapide(contact, *a, *b), attendue) << "pair " << t;
    ASSERT_EQ(Rapide(contact, *b, *a), Litterale(*b, *a)) << "pair " << t;
    contacts += attendue.code == 0;
  }
  EXPECT_GT(contacts, 20);
  EXPECT_LT(contacts, 290);
}

// The division at intersections as the plain loop over every pair does it,
// with the arc's own pair test.
int DivisionLitterale(CDocumentVecteur& d) {
  int compte = 0;
  for (int i = 0; i < d.NombreArcs; ++i) {
    if (!d.Arcs[i]) continue;
    for (int j = i + 1; j < d.NombreArcs; ++j)
      while (d.Arcs[j]) {
        double x, y;
        int k, m;
        if (d.Arcs[i]->TesterIntersection(d.Arcs[j], x, y, k, m)) break;
        const int ni = d.Arcs[i]->NombreSommets, nj = d.Arcs[j]->NombreSommets;
        auto longueur = [](const CArc& a) {
          double l = 0;
          for (int v = 1; v < a.NombreSommets; ++v)
            l += std::hypot(a.Sommets[static_cast<std::size_t>(v)].x - a.Sommets[static_cast<std::size_t>(v - 1)].x,
                            a.Sommets[static_cast<std::size_t>(v)].y - a.Sommets[static_cast<std::size_t>(v - 1)].y);
          return l;
        };
        const double li = longueur(*d.Arcs[i]), lj = longueur(*d.Arcs[j]);
        const int a = d.DiviserArcSurSegment(i, x, y, k);
        const int b = d.DiviserArcSurSegment(j, x, y, m);
        if (a < 0 && b < 0) break;
        ++compte;
        if (!(d.Arcs[i]->NombreSommets < ni || d.Arcs[j]->NombreSommets < nj || longueur(*d.Arcs[i]) < li ||
              longueur(*d.Arcs[j]) < lj))
          break;
      }
  }
  return compte;
}

class DivisionArcsLongsTest : public testmoteur::TestMoteur {};

TEST_F(DivisionArcsLongsTest, EgaleALaBoucleDesPaires) {
  const unsigned graine = Graine(31);
  std::cout << "seed (VANTREL_GRAINE) " << graine << "\n";
  auto executer = [&](bool litterale, int& compte) {
    doc = std::make_unique<CDocumentVecteur>();
    IndexDocument.Invalider();
    Creer(1, 2);
    std::mt19937 gen(graine);
    std::uniform_int_distribution<int> longueur(30, 150);
    for (int n = 0; n < 25; ++n) {
      doc->Arcs[doc->NombreArcs++] = Arc(Marche(gen, longueur(gen), 60));
      doc->EcrireCleValeur(doc->NombreObjets++, "", n);
    }
    compte = litterale ? DivisionLitterale(*doc) : doc->DiviserArcsAuxIntersections();
    std::vector<std::vector<P>> contenu;
    for (int i = 0; i < doc->NombreArcs; ++i) contenu.push_back(Sommets(doc->Arcs[i]));
    return contenu;
  };
  int attendu = 0, obtenu = 0;
  const auto oracle = executer(true, attendu);
  EXPECT_EQ(executer(false, obtenu), oracle);
  EXPECT_EQ(obtenu, attendu);
  EXPECT_GT(attendu, 100);
}

}  // namespace
