// Zones whose surfaces overlap. Each zone is rasterised at the size of the
// view's client area in a frame fitted to the zone under test, so the
// comparison costs the same whatever the zone's size. A raster is kept as
// the sorted columns where the boundary toggles, row by row: the filled
// pixels of a row are the runs between successive toggles, and two zones
// overlap when a run of one meets a run of the other on the same row.
//
// The frame is a private transform equal to the study window fitted to the
// zone (the same projection, scale, rounding and clamp), so the view's own
// study window never changes during the test.
#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int TypeZones = 2;
constexpr int PremiereZone = 20;
constexpr double PixelMax = 32500.0;
// Input is looked at no more often than this during the test of all pairs.
constexpr auto IntervalleEchap = std::chrono::milliseconds(20);
constexpr const char* NomRapport = "TestSuperposition.txt";

struct Boite {
  double x1, y1, x2, y2;
  bool existe = false;
  void Ajouter(const double f[4]) {
    if (!existe) {
      x1 = f[0], y1 = f[1], x2 = f[2], y2 = f[3];
      existe = true;
      return;
    }
    x1 = std::min(x1, f[0]), y1 = std::min(y1, f[1]), x2 = std::max(x2, f[2]), y2 = std::max(y2, f[3]);
  }
  bool Recouvre(const Boite& b) const {
    return existe && b.existe && x1 <= b.x2 && b.x1 <= x2 && y1 <= b.y2 && b.y1 <= y2;
  }
};

int Pixel(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -PixelMax, PixelMax));
}

// The study window fitted to a box: projected corner and scale.
struct Cadre {
  double X1 = 0.0, Y1 = 0.0, echelle = 0.0;
  int W = 0, H = 0, orientation = 0;

  // False for a box whose projection has no width or no height.
  bool Ajuster(const Boite& b) {
    double g1, h1, g2, h2, X2, Y2;
    Liens.FenetreVersDocument(b.x1, b.y1, g1, h1);
    Liens.FenetreVersDocument(b.x2, b.y2, g2, h2);
    Liens.GeoVersProjection(g1, h1, X1, Y1);
    Liens.GeoVersProjection(g2, h2, X2, Y2);
    const double l = std::fabs(X2 - X1), h = std::fabs(Y2 - Y1);
    if (!(l > 0.0) || !(h > 0.0)) return false;
    echelle = std::min(W / l, H / h);
    return std::isfinite(echelle) && echelle > 0.0;
  }
  void VersPixel(double x, double y, int& c, int& r) const {
    double X, Y;
    Liens.GeoVersProjection(x, y, X, Y);
    const double px = std::trunc((X - X1) * echelle + 0.5), py = std::trunc((Y - Y1) * echelle + 0.5);
    if (orientation == 0) {
      c = Pixel(px);
      r = Pixel(H - py - 1.0);
    } else {
      c = Pixel(W - px);
      r = Pixel(py + 1.0);
    }
  }
};

// A zone's arcs, as a range of arc numbers.
struct Arcs {
  const int* debut;
  const int* fin;
};

// One zone's raster as the filled runs of each row, kept row by row in one
// flat array: the toggles are gathered as (row, column) pairs, spread to
// their rows by a counting pass, sorted within each row, and the toggles of
// a pixel cancelled in pairs.
class Trame {
 public:
  void Dimensionner(int W, int H) {
    m_W = W;
    m_H = H;
    m_compte.assign(static_cast<std::size_t>(std::max(H, 0)) + 1, 0);
    Vider();
  }

  // Rasterises the zone's boundary on rows premiere..derniere only (the
  // rows outside never meet the other raster).
  void Rasteriser(const CDocumentVecteur& d, const Arcs& arcs, int zone, const Cadre& cadre, int premiere,
                  int derniere) {
    Vider();
    m_bas = std::max(premiere, 0);
    m_haut = std::min(derniere, m_H - 1);
    if (m_bas > m_haut) return;
    for (const int* a = arcs.debut; a != arcs.fin; ++a) {
      const CArc& arc = *d.Arcs[*a];
      if (arc.ZoneGauche == arc.ZoneDroite || (arc.ZoneGauche != zone && arc.ZoneDroite != zone)) continue;
      int pc = 0, pr = 0;
      for (int k = 0; k < arc.NombreSommets; ++k) {
        int c, r;
        const CPointQuiral& p = arc.Sommets[static_cast<std::size_t>(k)];
        cadre.VersPixel(p.x, p.y, c, r);
        if (k > 0) Segment(pc, pr, c, r);
        pc = c;
        pr = r;
      }
    }
    Ranger();
  }
  void Rasteriser(const CDocumentVecteur& d, const Arcs& arcs, int zone, const Cadre& cadre) {
    Rasteriser(d, arcs, zone, cadre, 0, m_H - 1);
  }

  bool Vide() const { return m_premiere > m_derniere; }
  int Premiere() const { return m_premiere; }
  int Derniere() const { return m_derniere; }

  // Some pixel is filled in both rasters.
  bool Rencontre(const Trame& autre) const {
    const int de = std::max(m_premiere, autre.m_premiere), a = std::min(m_derniere, autre.m_derniere);
    for (int r = de; r <= a; ++r) {
      const int* pa = Ligne(r);
      const int* fa = Ligne(r + 1);
      const int* pb = autre.Ligne(r);
      const int* fb = autre.Ligne(r + 1);
      // Runs [pa[0], pa[1]) and [pb[0], pb[1]).
      while (pa + 1 < fa && pb + 1 < fb) {
        if (pa[0] < pb[1] && pb[0] < pa[1]) return true;
        if (pa[1] <= pb[1])
          pa += 2;
        else
          pb += 2;
      }
    }
    return false;
  }

 private:
  struct Bascule {
    int ligne, colonne;
  };

  void Vider() {
    m_brut.clear();
    m_colonnes.clear();
    m_debuts.clear();
    m_premiere = 0;
    m_derniere = -1;
  }

  const int* Ligne(int r) const {
    return m_colonnes.data() + m_debuts[static_cast<std::size_t>(r - m_premiere)];
  }

  void Basculer(int r, int c) {
    m_brut.push_back({r, std::clamp(c, 0, m_W - 1)});
  }

  // The toggles of the segment's rows r0 <= r < r1 (the column of each row
  // is c0 + (r - r0) * (c1 - c0) / (r1 - r0) + 0.5, truncated), stepped in
  // exact integers: the value is (2 c0 n + n + 2 d k) / 2n with n = r1 - r0,
  // d = c1 - c0, k = r - r0, never closer than 1/2n to a whole number unless
  // it is one, so its floor equals the truncated floating value once
  // clamped to the row (a negative value clamps to 0 either way).
  void Segment(int c0, int r0, int c1, int r1) {
    if (r0 == r1) return;
    if (r1 < r0) std::swap(r0, r1), std::swap(c0, c1);
    if (r1 <= m_bas || r0 > m_haut) return;
    if (r0 >= m_bas) Basculer(r0, c0);
    const int debut = std::max(r0 + 1, m_bas), fin = std::min(r1, m_haut + 1);
    if (debut >= fin) return;
    const std::int64_t n = r1 - r0, q2 = 2 * n, pas = 2 * static_cast<std::int64_t>(c1 - c0);
    const std::int64_t p = 2 * static_cast<std::int64_t>(c0) * n + n + pas * (debut - r0);
    std::int64_t q = Plancher(p, q2), reste = p - q * q2;
    const std::int64_t dq = Plancher(pas, q2), dr = pas - dq * q2;
    for (int r = debut; r < fin; ++r) {
      m_brut.push_back({r, static_cast<int>(std::clamp<std::int64_t>(q, 0, m_W - 1))});
      q += dq;
      reste += dr;
      if (reste >= q2) reste -= q2, ++q;
    }
  }
  static std::int64_t Plancher(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
  }

  // Spreads the toggles to their rows, then keeps per row the columns met
  // an odd number of times; an odd count leaves the row filled to its end.
  void Ranger() {
    if (m_brut.empty()) return;
    int bas = m_haut, haut = m_bas;
    for (const Bascule& b : m_brut) bas = std::min(bas, b.ligne), haut = std::max(haut, b.ligne);
    m_premiere = bas;
    m_derniere = haut;
    const std::size_t lignes = static_cast<std::size_t>(haut - bas) + 1;
    int* compte = m_compte.data();
    std::fill_n(compte, lignes + 1, 0);
    for (const Bascule& b : m_brut) ++compte[b.ligne - bas + 1];
    for (std::size_t r = 1; r <= lignes; ++r) compte[r] += compte[r - 1];
    m_tri.resize(m_brut.size());
    for (const Bascule& b : m_brut) m_tri[static_cast<std::size_t>(compte[b.ligne - bas]++)] = b.colonne;
    // compte[r] now ends row r; each row keeps at most its count plus one.
    m_colonnes.resize(m_brut.size() + lignes);
    m_debuts.resize(lignes + 1);
    std::size_t ecrit = 0, lu = 0;
    for (std::size_t r = 0; r < lignes; ++r) {
      m_debuts[r] = ecrit;
      const std::size_t fin = static_cast<std::size_t>(compte[r]);
      int* t = m_tri.data();
      if (fin - lu <= 8) {
        for (std::size_t i = lu + 1; i < fin; ++i)
          for (std::size_t j = i; j > lu && t[j - 1] > t[j]; --j) std::swap(t[j - 1], t[j]);
      } else {
        std::sort(t + lu, t + fin);
      }
      const std::size_t debutLigne = ecrit;
      for (std::size_t i = lu; i < fin;) {
        std::size_t j = i;
        while (j < fin && t[j] == t[i]) ++j;
        if ((j - i) % 2 == 1) m_colonnes[ecrit++] = t[i];
        i = j;
      }
      if ((ecrit - debutLigne) % 2 == 1) m_colonnes[ecrit++] = m_W;
      lu = fin;
    }
    m_debuts[lignes] = ecrit;
  }

  int m_W = 0, m_H = 0;
  int m_bas = 0, m_haut = -1;           // rows rasterised
  int m_premiere = 0, m_derniere = -1;  // rows holding toggles
  std::vector<Bascule> m_brut;
  std::vector<int> m_compte, m_tri, m_colonnes;
  std::vector<std::size_t> m_debuts;  // per row from m_premiere, into m_colonnes
};

// The arcs of each zone number (ascending, in one flat array) and the boxes
// of the zones, built once.
struct ZonesDocument {
  std::vector<int> debuts, arcs;
  std::vector<Boite> boites;

  explicit ZonesDocument(CDocumentVecteur& d) {
    const int n = std::max(0, d.ProchainNumeroZone - PremiereZone);
    debuts.assign(static_cast<std::size_t>(n) + 1, 0);
    boites.assign(static_cast<std::size_t>(n), {});
    auto zonesDe = [n](const CArc& arc, int& g, int& dr) {
      g = Valide(arc.ZoneGauche, n) ? arc.ZoneGauche : -1;
      dr = arc.ZoneDroite != arc.ZoneGauche && Valide(arc.ZoneDroite, n) ? arc.ZoneDroite : -1;
    };
    for (int i = 0; i < d.NombreArcs; ++i) {
      CArc* arc = d.Arcs[i];
      if (!arc) continue;
      int g, dr;
      zonesDe(*arc, g, dr);
      if (g < 0 && dr < 0) continue;
      arc->CalculerFenetre();
      for (int z : {g, dr}) {
        if (z < 0) continue;
        ++debuts[static_cast<std::size_t>(z - PremiereZone) + 1];
        boites[static_cast<std::size_t>(z - PremiereZone)].Ajouter(arc->Fenetre);
      }
    }
    for (std::size_t z = 1; z < debuts.size(); ++z) debuts[z] += debuts[z - 1];
    arcs.resize(static_cast<std::size_t>(debuts.back()));
    std::vector<int> suivant(debuts.begin(), debuts.end() - 1);
    for (int i = 0; i < d.NombreArcs; ++i) {
      const CArc* arc = d.Arcs[i];
      if (!arc) continue;
      int g, dr;
      zonesDe(*arc, g, dr);
      for (int z : {g, dr})
        if (z >= 0) arcs[static_cast<std::size_t>(suivant[static_cast<std::size_t>(z - PremiereZone)]++)] = i;
    }
  }
  static bool Valide(int z, int n) { return z >= PremiereZone && z - PremiereZone < n; }
  const Boite* BoiteDe(int z) const {
    const int n = static_cast<int>(boites.size());
    return Valide(z, n) && boites[static_cast<std::size_t>(z - PremiereZone)].existe
               ? &boites[static_cast<std::size_t>(z - PremiereZone)]
               : nullptr;
  }
  Arcs ArcsDe(int z) const {
    const std::size_t k = static_cast<std::size_t>(z - PremiereZone);
    return {arcs.data() + debuts[k], arcs.data() + debuts[k + 1]};
  }
};

// Objects by the grid cells their zone's box covers (one flat array, cell
// by cell, objects ascending), for the search of the later objects whose
// box meets a given one.
class GrilleBoites {
 public:
  GrilleBoites(const CDocumentVecteur& d, const ZonesDocument& zones) {
    bool premier = true;
    for (int i = 0; i < d.NombreObjets; ++i) {
      const Boite* b = zones.BoiteDe(d.NumerosZones[i]);
      if (!b) continue;
      if (premier) m_x1 = b->x1, m_y1 = b->y1, m_x2 = b->x2, m_y2 = b->y2, premier = false;
      m_x1 = std::min(m_x1, b->x1), m_y1 = std::min(m_y1, b->y1);
      m_x2 = std::max(m_x2, b->x2), m_y2 = std::max(m_y2, b->y2);
      ++m_nombre;
    }
    const int n = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(m_nombre))));
    m_n = std::min(n, 1024);
    const std::size_t cellules = static_cast<std::size_t>(m_n) * m_n;
    m_debuts.assign(cellules + 1, 0);
    auto parcourir = [&](auto&& faire) {
      for (int i = 0; i < d.NombreObjets; ++i) {
        const Boite* b = zones.BoiteDe(d.NumerosZones[i]);
        if (!b) continue;
        for (int cy = Cellule(b->y1, m_y1, m_y2); cy <= Cellule(b->y2, m_y1, m_y2); ++cy)
          for (int cx = Cellule(b->x1, m_x1, m_x2); cx <= Cellule(b->x2, m_x1, m_x2); ++cx)
            faire(static_cast<std::size_t>(cy) * m_n + cx, i);
      }
    };
    parcourir([&](std::size_t c, int) { ++m_debuts[c + 1]; });
    for (std::size_t c = 1; c <= cellules; ++c) m_debuts[c] += m_debuts[c - 1];
    m_objets.resize(m_debuts[cellules]);
    std::vector<std::size_t> suivant(m_debuts.begin(), m_debuts.end() - 1);
    parcourir([&](std::size_t c, int i) { m_objets[suivant[c]++] = i; });
  }
  // The objects after `apres` whose box may meet b, ascending, once each.
  void Candidats(const Boite& b, int apres, std::vector<int>& sortie) const {
    sortie.clear();
    for (int cy = Cellule(b.y1, m_y1, m_y2); cy <= Cellule(b.y2, m_y1, m_y2); ++cy)
      for (int cx = Cellule(b.x1, m_x1, m_x2); cx <= Cellule(b.x2, m_x1, m_x2); ++cx) {
        const std::size_t c = static_cast<std::size_t>(cy) * m_n + cx;
        const int* fin = m_objets.data() + m_debuts[c + 1];
        for (const int* it = std::upper_bound(m_objets.data() + m_debuts[c], fin, apres); it != fin; ++it)
          sortie.push_back(*it);
      }
    std::sort(sortie.begin(), sortie.end());
    sortie.erase(std::unique(sortie.begin(), sortie.end()), sortie.end());
  }

 private:
  int Cellule(double v, double a, double b) const {
    if (!(b > a)) return 0;
    const double c = (v - a) / (b - a) * m_n;
    return std::clamp(static_cast<int>(c), 0, m_n - 1);
  }
  double m_x1 = 0.0, m_y1 = 0.0, m_x2 = 0.0, m_y2 = 0.0;
  int m_nombre = 0, m_n = 1;
  std::vector<std::size_t> m_debuts;
  std::vector<int> m_objets;
};

void Etat(const char* format, int a, int b) {
  char texte[128];
  std::snprintf(texte, sizeof texte, format, a, b);
  LiensVue.AfficherEtat(texte);
}

bool DocumentZones(const CDocumentVecteur& d) {
  return d.Ouvert && d.TypeGraphique == TypeZones && d.MarquesSuperposition;
}

Cadre CadreClient() {
  Cadre c;
  c.W = Environnement.LargeurClient;
  c.H = Environnement.HauteurClient;
  c.orientation = Environnement.Orientation;
  return c;
}

}  // namespace

int CDocumentVecteur::TesterSuperpositionZone(int p) {
  if (!DocumentZones(*this) || NombreObjets == 0 || p < 0 || p >= NombreObjets) return 0;
  Cadre cadre = CadreClient();
  if (cadre.W <= 0 || cadre.H <= 0) return 0;
  MarquesSuperposition[p] = 0;
  const ZonesDocument zones(*this);
  const Boite* a = zones.BoiteDe(NumerosZones[p]);
  if (!a || !cadre.Ajuster(*a)) return 0;
  Trame ta, tb;
  ta.Dimensionner(cadre.W, cadre.H);
  tb.Dimensionner(cadre.W, cadre.H);
  ta.Rasteriser(*this, zones.ArcsDe(NumerosZones[p]), NumerosZones[p], cadre);
  int trouve = 0;
  for (int q = 0; q < NombreObjets && !ta.Vide(); ++q) {
    if (q == p) continue;
    const Boite* b = zones.BoiteDe(NumerosZones[q]);
    if (!b || !a->Recouvre(*b)) continue;
    tb.Rasteriser(*this, zones.ArcsDe(NumerosZones[q]), NumerosZones[q], cadre, ta.Premiere(), ta.Derniere());
    if (!ta.Rencontre(tb)) continue;
    MarquesSuperposition[p] = MarquesSuperposition[q] = 1;
    trouve = 1;
  }
  return trouve;
}

int CDocumentVecteur::TesterSuperpositionZones(int mode) {
  if (!DocumentZones(*this)) return 0;
  if (NombreObjets == 0) return 1;
  Cadre cadre = CadreClient();
  std::FILE* rapport = nullptr;
  if (mode == 1) {
    const char* repertoire = Liens.RepertoireUtilisateur();
    const std::string chemin = std::string(repertoire ? repertoire : "") + "/" + NomRapport;
    rapport = std::fopen(chemin.c_str(), "wb");
    if (!rapport) mode = 0;
  }
  std::fill_n(MarquesSuperposition, MaxObjets, 0);
  int resultat = 1;
  const ZonesDocument zones(*this);
  const GrilleBoites grille(*this, zones);
  Trame ta, tb;
  ta.Dimensionner(std::max(cadre.W, 0), std::max(cadre.H, 0));
  tb.Dimensionner(std::max(cadre.W, 0), std::max(cadre.H, 0));
  std::vector<int> candidats;
  auto dernierRegard = std::chrono::steady_clock::now() - IntervalleEchap;
  bool arrete = false, fini = true;
  for (int h = 0; h < NombreObjets && fini; ++h) {
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant - dernierRegard >= IntervalleEchap) {
      dernierRegard = maintenant;
      if (LiensVue.EchapDemande()) {
        LiensVue.AfficherEtat(Environnement.Texte("Opération annulée.", "Operación cancelada.", "Operation aborted."));
        arrete = true;
        break;
      }
    }
    Etat("testing zone %d/%d (ESC to stop)", h + 1, NombreObjets);
    const int za = NumerosZones[h];
    const Boite* a = zones.BoiteDe(za);
    if (!a || cadre.W <= 0 || cadre.H <= 0 || !cadre.Ajuster(*a)) continue;
    ta.Rasteriser(*this, zones.ArcsDe(za), za, cadre);
    // An empty raster meets nothing.
    if (ta.Vide()) continue;
    grille.Candidats(*a, h, candidats);
    for (int j : candidats) {
      const int zb = NumerosZones[j];
      const Boite* b = zones.BoiteDe(zb);
      if (!b || !a->Recouvre(*b)) continue;
      tb.Rasteriser(*this, zones.ArcsDe(zb), zb, cadre, ta.Premiere(), ta.Derniere());
      if (!ta.Rencontre(tb)) continue;
      MarquesSuperposition[h] = MarquesSuperposition[j] = 1;
      resultat = 0;
      Etat("error in zones number %d and %d.", za, zb);
      if (rapport) {
        std::fprintf(rapport, "Zone 1 : %d, Zone 2 : %d\r\n", za, zb);
        continue;
      }
      char question[128];
      std::snprintf(question, sizeof question, "error in zones number %d and %d.\nDo you want to continue ?", za, zb);
      if (AfxMessageBox(question, MB_YESNO) != IDYES) {
        fini = false;
        break;
      }
    }
  }
  if (fini && !arrete) LiensVue.AfficherEtat("done");
  if (rapport) std::fclose(rapport);
  return fini ? resultat : 0;
}
