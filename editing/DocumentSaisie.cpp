// Digitised arcs joining the zone network, splits of arcs, node moves, and
// new points, lines and zones.
#include "document/DocumentVecteur.h"

#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "editing/SourceArcs.h"
#include "editing/TamponSaisie.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "commun/PreferencesGlobales.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// A digitised arc may split two arcs at its ends and is stored itself.
constexpr int PlacesAjoutArc = 3;
// Split positions kept along the new arc.
constexpr int MaxPositionsCoupure = 1000;
// Closure marks: pen of palette entry 249 (red), circles of this radius.
constexpr int EntreePaletteErreur = 249;
constexpr int RayonMarqueFermeture = 10;

bool Egal(const CPointQuiral& p, double x, double y) {
  return p.x == x && p.y == y;
}

// A new arc holding vertices [debut, fin) of the source, after an optional
// leading point; takes the source's flag word and zones; window computed.
CArc* NouvelArc(const CArc& source, int capacite, const CPointQuiral* tete, int debut, int fin) {
  CArc* arc = new (std::nothrow) CArc(capacite);
  if (!arc) return nullptr;
  int n = 0;
  if (tete) arc->Sommets[static_cast<std::size_t>(n++)] = *tete;
  for (int i = debut; i < fin; ++i) arc->Sommets[static_cast<std::size_t>(n++)] = source.Sommets[static_cast<std::size_t>(i)];
  arc->NombreSommets = n;
  arc->Drapeau = source.Drapeau;
  arc->ZoneGauche = source.ZoneGauche;
  arc->ZoneDroite = source.ZoneDroite;
  arc->CalculerFenetre();
  return arc;
}

std::vector<int>& Candidats() {
  static std::vector<int> liste;
  return liste;
}

// While the crossings of a new arc are divided, the arcs changed by each
// contact, so that only they are asked again.
bool EnregistrerChangements = false;
std::vector<int>& ArcsChanges() {
  static std::vector<int> liste;
  return liste;
}

void Signaler(const CDocumentVecteur& doc, int i) {
  SourceDesArcs(doc).ArcChange(doc, i);
  if (EnregistrerChangements) ArcsChanges().push_back(i);
}

}  // namespace

int CDocumentVecteur::EcrireNouvelleLigne(int source, int destination) {
  if (TypeGraphique != 3) return 1;
  if (NombreObjets >= MaxObjets) return 0;
  if ((TypeAttribut == 2 || TypeAttribut == 3) && Valeurs) Valeurs[destination] = Valeurs[source];
  if ((TypeAttribut == 1 || TypeAttribut == 3) && Cles)
    std::memcpy(Cles + static_cast<std::size_t>(destination) * static_cast<std::size_t>(TailleCle),
                Cles + static_cast<std::size_t>(source) * static_cast<std::size_t>(TailleCle),
                static_cast<std::size_t>(TailleCle));
  ++NombreObjets;
  return 1;
}

int CDocumentVecteur::DiviserArcSurSegment(int a, double x, double y, int k) {
  SourceDesArcs(*this).Preparer(*this);
  if (a < 0 || a >= NombreArcs || NombreArcs >= MaxArcs || !Arcs[a]) return -1;
  // A lines document keeps one object per arc: no room for the object, no split.
  if (TypeGraphique == 3 && NombreObjets >= MaxObjets) return -1;
  CArc& arc = *Arcs[a];
  const int n = arc.NombreSommets;
  if (k < 0 || k > n - 2) return -1;
  if ((k == 0 && Egal(arc.Sommets[0], x, y)) ||
      (k == n - 2 && Egal(arc.Sommets[static_cast<std::size_t>(n - 1)], x, y)))
    return -1;
  const CPointQuiral point(x, y);
  const bool surSuivant = Egal(arc.Sommets[static_cast<std::size_t>(k + 1)], x, y);
  const bool surSommet = Egal(arc.Sommets[static_cast<std::size_t>(k)], x, y);
  // The arc keeps vertices 0 to k, then the point unless it is vertex k; the
  // new arc takes the point unless it is vertex k + 1, then the rest. The
  // rest moves with the arc's storage to the new arc and the arc takes a new
  // array of its first part, so that cutting a long arc again and again near
  // its start copies only what stays.
  CArc* nouveau = new (std::nothrow) CArc(k + 2);
  if (!nouveau) return -1;
  for (int v = 0; v <= k; ++v) nouveau->Sommets[static_cast<std::size_t>(v)] = arc.Sommets[static_cast<std::size_t>(v)];
  if (!surSommet) nouveau->Sommets[static_cast<std::size_t>(k + 1)] = point;
  arc.Sommets.swap(nouveau->Sommets);
  arc.NombreSommets = surSommet ? k + 1 : k + 2;
  CPointQuiral* reste = nouveau->Sommets.data();
  const int tete = surSuivant ? 0 : 1;
  std::memmove(reste + tete, reste + k + 1, static_cast<std::size_t>(n - k - 1) * sizeof(CPointQuiral));
  if (!surSuivant) reste[0] = point;
  nouveau->NombreSommets = tete + n - k - 1;
  nouveau->Drapeau = arc.Drapeau;
  nouveau->ZoneGauche = arc.ZoneGauche;
  nouveau->ZoneDroite = arc.ZoneDroite;
  nouveau->CalculerFenetre();
  arc.CalculerFenetre();
  const int b = NombreArcs;
  Arcs[NombreArcs++] = nouveau;
  EcrireNouvelleLigne(a, b);
  ViderJournal();
  Modifie = ARedessiner = 1;
  Signaler(*this, a);
  Signaler(*this, b);
  return b;
}

int CDocumentVecteur::DiviserArcAuSommet(int a, int k) {
  SourceDesArcs(*this).Preparer(*this);
  if (a < 0 || a >= NombreArcs || NombreArcs >= MaxArcs || !Arcs[a]) return -1;
  if (TypeGraphique == 3 && NombreObjets >= MaxObjets) return -1;
  CArc& arc = *Arcs[a];
  const int n = arc.NombreSommets;
  if (k < 1 || k > n - 2) return -1;
  CArc* nouveau = NouvelArc(arc, n - k + 1, nullptr, k, n);
  if (!nouveau) return -1;
  arc.NombreSommets = k + 1;
  arc.CalculerFenetre();
  const int b = NombreArcs;
  Arcs[NombreArcs++] = nouveau;
  EcrireNouvelleLigne(a, b);
  ViderJournal();
  Modifie = ARedessiner = 1;
  Signaler(*this, a);
  Signaler(*this, b);
  return b;
}

void CDocumentVecteur::DeplacerNoeudVers(double ancienX, double ancienY, double nouveauX, double nouveauY) {
  static std::vector<int> auNoeud;
  SourceArcs& source = SourceDesArcs(*this);
  source.ArcsAuNoeud(*this, ancienX, ancienY, auNoeud);
  for (int i : auNoeud) {
    if (i >= NombreArcs || !Arcs[i]) continue;
    CArc& arc = *Arcs[i];
    if (arc.NombreSommets < 1) continue;
    bool change = false;
    CPointQuiral& premier = arc.Sommets[0];
    if (Egal(premier, ancienX, ancienY)) {
      premier.Definir(nouveauX, nouveauY);
      change = true;
    }
    CPointQuiral& dernier = arc.Sommets[static_cast<std::size_t>(arc.NombreSommets - 1)];
    if (Egal(dernier, ancienX, ancienY)) {
      dernier.Definir(nouveauX, nouveauY);
      change = true;
    }
    if (!change) continue;
    arc.CalculerFenetre();
    Signaler(*this, i);
  }
}

void CDocumentVecteur::DeplacerNoeud(double ancienX, double ancienY, double nouveauX, double nouveauY) {
  SourceDesArcs(*this).Preparer(*this);
  DeplacerNoeudVers(ancienX, ancienY, nouveauX, nouveauY);
}

int CDocumentVecteur::SupprimerArc(int a) {
  if (TypeGraphique == 1 || a < 0 || a >= NombreArcs) return 1;
  delete Arcs[a];
  for (int i = a + 1; i < NombreArcs; ++i) Arcs[i - 1] = Arcs[i];
  Arcs[--NombreArcs] = nullptr;
  ListeSelection& l = SelectionArcs;
  int k = 0;
  for (int m = 0; m < l.Nombre; ++m) {
    const int e = l.Elements[m];
    if (e == a) continue;
    l.Elements[k++] = e > a ? e - 1 : e;
  }
  l.Nombre = k;
  l.Courant = k > 0 ? l.Elements[k - 1] : -1;
  if (TypeGraphique == 3 && a < NombreObjets) {
    const std::size_t apres = static_cast<std::size_t>(NombreObjets - a - 1);
    if ((TypeAttribut == 2 || TypeAttribut == 3) && Valeurs)
      std::memmove(Valeurs + a, Valeurs + a + 1, apres * sizeof(double));
    if ((TypeAttribut == 1 || TypeAttribut == 3) && Cles) {
      const std::size_t t = static_cast<std::size_t>(TailleCle);
      std::memmove(Cles + static_cast<std::size_t>(a) * t, Cles + static_cast<std::size_t>(a + 1) * t, apres * t);
    }
    --NombreObjets;
  }
  Modifie = ARedessiner = 1;
  return 1;
}

void CDocumentVecteur::AccrocherBoutSaisi(double point[2], double ecart) {
  SourceArcs& source = SourceDesArcs(*this);
  double u, v;
  Liens.DocumentVersFenetre(point[0], point[1], u, v);
  // Every arc that passes the nearest-point search's own window test lies in
  // this box; the margin only covers the rounding of that test's sums.
  const double marge = 1e-9 * (std::fabs(u) + std::fabs(v) + ecart + 1.0);
  std::vector<int>& candidats = Candidats();
  source.ArcsRecouvrant(*this, u - ecart - marge, v - ecart - marge, u + ecart + marge, v + ecart + marge, -1,
                        candidats);
  double meilleure = ecart;
  int trouve = -1, code = -1, index = -1;
  double xp = 0.0, yp = 0.0;
  for (int a : candidats) {
    if (a >= NombreArcs || !Arcs[a]) continue;
    double x, y, d;
    int k;
    const int c = Arcs[a]->ChercherPointProche(point[0], point[1], ecart, ecart, x, y, d, k);
    if (c == -1 || !(d < meilleure)) continue;
    meilleure = d;
    trouve = a;
    code = c;
    index = k;
    xp = x;
    yp = y;
  }
  if (trouve < 0) return;
  CArc& arc = *Arcs[trouve];
  const int n = arc.NombreSommets;
  if ((code == 0 || code == 3) && NombreArcs < MaxArcs) {
    CArc* nouveau;
    if (code == 0) {
      const CPointQuiral pied(xp, yp);
      nouveau = NouvelArc(arc, n - index + 1, &pied, index + 1, n);
      if (nouveau) {
        arc.Sommets[static_cast<std::size_t>(index + 1)] = pied;
        arc.NombreSommets = index + 2;
      }
    } else {
      nouveau = NouvelArc(arc, n - index + 1, nullptr, index, n);
      if (nouveau) arc.NombreSommets = index + 1;
    }
    if (nouveau) {
      arc.CalculerFenetre();
      Arcs[NombreArcs++] = nouveau;
      source.ArcChange(*this, trouve);
      source.ArcChange(*this, NombreArcs - 1);
    }
  }
  point[0] = xp;
  point[1] = yp;
}

int CDocumentVecteur::AjouterArcSaisi(int zoneGauche, int zoneDroite) {
  TamponSaisie& t = TamponSaisieObjet;
  if (!Ouvert || TypeGraphique != 2 || NombreArcs > MaxArcs - PlacesAjoutArc || t.NombrePoints < 2 ||
      t.NombrePoints > CArc::MaxSommets)
    return -1;
  ViderJournal();
  SourceArcs& source = SourceDesArcs(*this);
  source.Preparer(*this);
  const double metresParPixel = Liens.MetresParPixel();
  if (t.JonctionAutomatique) {
    double ecart = t.EcartJonction * metresParPixel;
    if (ecart < 2.0) ecart = 2.0 * metresParPixel;
    ecart /= 1852.0;
    AccrocherBoutSaisi(t.Points[0], ecart);
    AccrocherBoutSaisi(t.Points[t.NombrePoints - 1], ecart);
  }
  CArc* arc = new (std::nothrow) CArc(t.NombrePoints);
  if (!arc) {
    LiensVue.InvaliderVue();
    source.Terminer(*this);
    return -1;
  }
  arc->Drapeau = t.DrapeauArc;
  arc->NombreSommets = t.NombrePoints;
  arc->ZoneGauche = zoneGauche;
  arc->ZoneDroite = zoneDroite;
  for (int i = 0; i < t.NombrePoints; ++i) arc->Sommets[static_cast<std::size_t>(i)].Definir(t.Points[i][0], t.Points[i][1]);
  arc->CalculerFenetre();
  const int u = NombreArcs;
  Arcs[NombreArcs++] = arc;
  source.ArcChange(*this, u);
  SelectionnerArc(u, 1);
  Modifie = ARedessiner = 1;
  if (Preferences.AutoIntersection) {
    const double ecart = t.EcartJonction * metresParPixel / 1852.0;
    DiviserAuxCroisements(u, ecart * ecart);
  }
  LiensVue.InvaliderVue();
  source.Terminer(*this);
  return u;
}

namespace {

// The first contact between U and V that is not already a node of U: the
// search of CArc::TesterIntersection (equal vertices, then crossing
// segments), passing over V's ends lying on a vertex of U. `sommetU` is 1 when
// the contact is a vertex of U (index i), 0 when it lies on U's segment i.
bool ChercherContact(const CArc& U, const CArc& V, double& x, double& y, int& i, int& j, int& sommetU) {
  if (!U.TesterRecouvrementFenetre(V.Fenetre[0], V.Fenetre[1], V.Fenetre[2], V.Fenetre[3])) return false;
  const int n = U.NombreSommets, m = V.NombreSommets;
  // Equal vertices, the first in U's order, then in V's: V's inner vertices
  // sorted by position (then index) are looked up for each vertex of U.
  struct SommetV {
    double x, y;
    int b;
  };
  static std::vector<SommetV> interieurs;
  interieurs.clear();
  for (int b = 1; b < m - 1; ++b) {
    const CPointQuiral& q = V.Sommets[static_cast<std::size_t>(b)];
    interieurs.push_back({q.x, q.y, b});
  }
  auto avant = [](const SommetV& a, const SommetV& b) {
    return a.x < b.x || (a.x == b.x && (a.y < b.y || (a.y == b.y && a.b < b.b)));
  };
  std::sort(interieurs.begin(), interieurs.end(), avant);
  for (int a = 0; a < n && !interieurs.empty(); ++a) {
    const CPointQuiral& p = U.Sommets[static_cast<std::size_t>(a)];
    const SommetV cle{p.x, p.y, -1};
    auto it = std::lower_bound(interieurs.begin(), interieurs.end(), cle, avant);
    if (it == interieurs.end() || it->x != p.x || it->y != p.y) continue;
    x = p.x;
    y = p.y;
    i = a;
    j = it->b;
    sommetU = 1;
    return true;
  }
  for (int a = 1; a < n; ++a) {
    const CPointQuiral& p0 = U.Sommets[static_cast<std::size_t>(a - 1)];
    const CPointQuiral& p1 = U.Sommets[static_cast<std::size_t>(a)];
    const double ux1 = std::min(p0.x, p1.x), ux2 = std::max(p0.x, p1.x);
    const double uy1 = std::min(p0.y, p1.y), uy2 = std::max(p0.y, p1.y);
    for (int b = 1; b < m; ++b) {
      const CPointQuiral& q0 = V.Sommets[static_cast<std::size_t>(b - 1)];
      const CPointQuiral& q1 = V.Sommets[static_cast<std::size_t>(b)];
      // Segments whose boxes do not overlap strictly never cross.
      if (std::max(q0.x, q1.x) <= ux1 || std::min(q0.x, q1.x) >= ux2 || std::max(q0.y, q1.y) <= uy1 ||
          std::min(q0.y, q1.y) >= uy2)
        continue;
      if (!CalculerIntersectionSegments(p0.x, p0.y, p1.x, p1.y, q0.x, q0.y, q1.x, q1.y, x, y)) continue;
      j = b - 1;
      // A crossing rounded onto a vertex of U is that vertex.
      if (Egal(p0, x, y)) {
        i = a - 1;
        sommetU = 1;
      } else if (Egal(p1, x, y)) {
        i = a;
        sommetU = 1;
      } else {
        i = a - 1;
        sommetU = 0;
      }
      // V's end on that vertex of U is already a node.
      if (sommetU && (Egal(q0, x, y) ? b - 1 == 0 : Egal(q1, x, y) && b == m - 1)) continue;
      return true;
    }
  }
  return false;
}

void AjouterPosition(std::vector<int>& positions, int p) {
  auto it = std::lower_bound(positions.begin(), positions.end(), p);
  if (it != positions.end() && *it == p) return;
  positions.insert(it, p);
}

}  // namespace

int CDocumentVecteur::TraiterContacts(int u, int v, double ecartNoeud2, std::vector<int>& positions) {
  static std::vector<CPointQuiral> traites;
  traites.clear();
  int change = 0;
  for (;;) {
    CArc& U = *Arcs[u];
    CArc& V = *Arcs[v];
    double x, y;
    int i, j, sommetU;
    if (!ChercherContact(U, V, x, y, i, j, sommetU)) break;
    // A contact that comes back after it was handled cannot be resolved
    // further (a node moved onto it instead of a split).
    if (std::any_of(traites.begin(), traites.end(), [&](const CPointQuiral& p) { return Egal(p, x, y); })) break;
    traites.emplace_back(x, y);
    change = 1;
    if (!TamponSaisieObjet.JonctionAutomatique) {
      DiviserArcSurSegment(v, x, y, j);
    } else {
      const CPointQuiral& premier = V.Sommets[0];
      const CPointQuiral& dernier = V.Sommets[static_cast<std::size_t>(V.NombreSommets - 1)];
      const double d0 = (premier.x - x) * (premier.x - x) + (premier.y - y) * (premier.y - y);
      const double d1 = (dernier.x - x) * (dernier.x - x) + (dernier.y - y) * (dernier.y - y);
      if (d0 < ecartNoeud2)
        DeplacerNoeudVers(premier.x, premier.y, x, y);
      else if (d1 < ecartNoeud2)
        DeplacerNoeudVers(dernier.x, dernier.y, x, y);
      else
        DiviserArcSurSegment(v, x, y, j);
    }
    CArc& U2 = *Arcs[u];
    if (sommetU) {
      // Already a vertex of U: it becomes a split position, without a copy.
      if (i > 0 && i < U2.NombreSommets - 1 && static_cast<int>(positions.size()) < MaxPositionsCoupure)
        AjouterPosition(positions, i);
      continue;
    }
    if (!U2.InsererSommet(x, y, i)) break;  // U is full: this crossing stays
    Signaler(*this, u);
    if (static_cast<int>(positions.size()) < MaxPositionsCoupure) {
      for (int& p : positions)
        if (p > i) ++p;
      AjouterPosition(positions, i + 1);
    }
  }
  return change;
}

void CDocumentVecteur::DiviserAuxCroisements(int u, double ecartNoeud2) {
  static std::vector<int> positions;
  positions.clear();
  SourceArcs& source = SourceDesArcs(*this);
  std::vector<int>& candidats = Candidats();
  std::vector<int>& changes = ArcsChanges();
  // Arcs whose window meets U's: the only ones the contact test can accept.
  auto demander = [&](int depuis) {
    const CArc& U = *Arcs[u];
    source.ArcsRecouvrant(*this, U.Fenetre[0], U.Fenetre[1], U.Fenetre[2], U.Fenetre[3], depuis, candidats);
  };
  demander(-1);
  EnregistrerChangements = true;
  int dernier = -1;
  for (std::size_t k = 0; k < candidats.size(); ++k) {
    const int v = candidats[k];
    if (v >= NombreArcs) break;
    dernier = v;
    if (v == u || !Arcs[v] || Arcs[v]->NombreSommets < 1) continue;
    double fenetreU[4];
    std::copy_n(Arcs[u]->Fenetre, 4, fenetreU);
    changes.clear();
    if (!TraiterContacts(u, v, ecartNoeud2, positions)) continue;
    const CArc& U = *Arcs[u];
    if (!std::equal(fenetreU, fenetreU + 4, U.Fenetre)) {
      // U's window moved: every later arc is asked again.
      demander(dernier);
      k = static_cast<std::size_t>(-1);
      continue;
    }
    // Otherwise only the arcs this contact changed or appended can have come
    // into U's window; later arcs that left it fail the contact test.
    for (int i : changes) {
      if (i <= dernier || i >= NombreArcs || !Arcs[i] ||
          !U.TesterRecouvrementFenetre(Arcs[i]->Fenetre[0], Arcs[i]->Fenetre[1], Arcs[i]->Fenetre[2],
                                       Arcs[i]->Fenetre[3]))
        continue;
      auto it = std::lower_bound(candidats.begin() + static_cast<std::ptrdiff_t>(k) + 1, candidats.end(), i);
      if (it == candidats.end() || *it != i) candidats.insert(it, i);
    }
  }
  EnregistrerChangements = false;
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) DiviserArcAuSommet(u, *it);
}

int CDocumentVecteur::AjouterObjet(double x, double y, const char* cle, double valeur) {
  if (!Ouvert) return -1;
  TamponSaisie& t = TamponSaisieObjet;
  int n;
  if (TypeGraphique == 1 || TypeGraphique == 2) {
    if (NombreObjets >= MaxObjets) return -1;
    n = NombreObjets;
    Coordonnees[2 * static_cast<std::size_t>(n)] = x;
    Coordonnees[2 * static_cast<std::size_t>(n) + 1] = y;
    if (TypeGraphique == 1) MarquesPoints[n] = 0;
    ++NombreObjets;
    EcrireCleValeur(n, cle, valeur);
    AvancerCompteurCle();
    if (TypeGraphique == 1) {
      int px, py;
      GeoVersEcran(x, y, px, py);
      const int c = Preferences.TailleCroix;
      LiensVue.InvaliderRectangle(px - c, py - c, px + c, py + c);
      Modifie = ARedessiner = 1;
      return n;
    }
    NumerosZones[n] = ProchainNumeroZone++;
    Modifie = ARedessiner = 1;
    return NumerosZones[n];
  }
  if (NombreArcs >= MaxArcs || NombreObjets >= MaxObjets || t.NombrePoints < 2 ||
      t.NombrePoints > CArc::MaxSommets)
    return -1;
  SourceDesArcs(*this).Preparer(*this);
  CArc* arc = new (std::nothrow) CArc(t.NombrePoints);
  if (!arc) return -1;
  arc->Drapeau = t.DrapeauArc;
  arc->NombreSommets = t.NombrePoints;
  for (int i = 0; i < t.NombrePoints; ++i) arc->Sommets[static_cast<std::size_t>(i)].Definir(t.Points[i][0], t.Points[i][1]);
  if (t.JonctionAutomatique) {
    // Line ends snap in pixels onto existing line ends; the last match wins.
    int f0x, f0y, l0x, l0y;
    CPointQuiral& premier = arc->Sommets[0];
    CPointQuiral& dernier = arc->Sommets[static_cast<std::size_t>(t.NombrePoints - 1)];
    GeoVersEcran(premier.x, premier.y, f0x, f0y);
    GeoVersEcran(dernier.x, dernier.y, l0x, l0y);
    auto proche = [&](int ax, int ay, int bx, int by) {
      const long long dx = ax - bx, dy = ay - by;
      return std::llabs(dx) <= t.EcartJonction && std::llabs(dy) <= t.EcartJonction &&
             dx * dx + dy * dy < t.EcartJonctionCarre;
    };
    for (int a = 0; a < NombreArcs; ++a) {
      const CArc* autre = Arcs[a];
      if (!autre || autre->NombreSommets < 1) continue;
      const CPointQuiral& A = autre->Sommets[0];
      const CPointQuiral& B = autre->Sommets[static_cast<std::size_t>(autre->NombreSommets - 1)];
      int ax, ay, bx, by;
      GeoVersEcran(A.x, A.y, ax, ay);
      GeoVersEcran(B.x, B.y, bx, by);
      if (proche(ax, ay, f0x, f0y)) premier = A;
      if (proche(bx, by, f0x, f0y)) premier = B;
      if (proche(ax, ay, l0x, l0y)) dernier = A;
      if (proche(bx, by, l0x, l0y)) dernier = B;
    }
  }
  arc->CalculerFenetre();
  n = NombreArcs;
  Arcs[NombreArcs++] = arc;
  ++NombreObjets;
  EcrireCleValeur(n, cle, valeur);
  AvancerCompteurCle();
  ViderJournal();
  EnregistrerArc(0, arc, 3);
  SourceDesArcs(*this).ArcChange(*this, n);
  LiensVue.TracerArc(n, Preferences.CouleurNormal);
  Modifie = ARedessiner = 1;
  return n;
}

int CDocumentVecteur::TesterFermetureArcsSelectionnes(CDC* dc) {
  if (SelectionArcs.Nombre <= 0) return 0;
  // Every end of every selected arc; an end met an odd number of times is open.
  static std::vector<CPointQuiral> bouts;
  bouts.clear();
  for (int k = 0; k < SelectionArcs.Nombre; ++k) {
    const CArc* arc = LireArc(SelectionArcs.Elements[k]);
    if (!arc || arc->NombreSommets < 1) continue;
    bouts.push_back(arc->Sommets[0]);
    bouts.push_back(arc->Sommets[static_cast<std::size_t>(arc->NombreSommets - 1)]);
  }
  std::sort(bouts.begin(), bouts.end(),
            [](const CPointQuiral& a, const CPointQuiral& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  CPen stylo(PS_SOLID, 2, PALETTEINDEX(EntreePaletteErreur));
  CPen* ancienStylo = nullptr;
  CGdiObject* ancienneBrosse = nullptr;
  if (dc) {
    ancienStylo = dc->SelectObject(&stylo);
    ancienneBrosse = dc->SelectStockObject(HOLLOW_BRUSH);
  }
  int ouverts = 0;
  for (std::size_t i = 0; i < bouts.size();) {
    std::size_t j = i + 1;
    while (j < bouts.size() && bouts[j].x == bouts[i].x && bouts[j].y == bouts[i].y) ++j;
    if ((j - i) % 2 == 1) {
      ++ouverts;
      int px, py;
      GeoVersEcran(bouts[i].x, bouts[i].y, px, py);
      if (dc && px > 0 && py > 0)
        dc->Ellipse(px - RayonMarqueFermeture, py - RayonMarqueFermeture, px + RayonMarqueFermeture,
                    py + RayonMarqueFermeture);
    }
    i = j;
  }
  if (dc) {
    dc->SelectObject(ancienStylo);
    if (ancienneBrosse) dc->SelectObject(ancienneBrosse);
  }
  return ouverts == 0 ? 1 : 0;
}
