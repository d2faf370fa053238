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

// One zone's raster as the filled runs of each row.
class Trame {
 public:
  void Dimensionner(int W, int H) {
    m_W = W;
    m_bascules.assign(static_cast<std::size_t>(H), {});
    m_lignes.clear();
  }

  void Rasteriser(const CDocumentVecteur& d, const std::vector<int>& arcs, int zone, const Cadre& cadre) {
    for (int r : m_lignes) m_bascules[static_cast<std::size_t>(r)].clear();
    m_lignes.clear();
    const int H = static_cast<int>(m_bascules.size());
    for (int a : arcs) {
      const CArc& arc = *d.Arcs[a];
      if (arc.ZoneGauche == arc.ZoneDroite || (arc.ZoneGauche != zone && arc.ZoneDroite != zone)) continue;
      int pc = 0, pr = 0;
      for (int k = 0; k < arc.NombreSommets; ++k) {
        int c, r;
        const CPointQuiral& p = arc.Sommets[static_cast<std::size_t>(k)];
        cadre.VersPixel(p.x, p.y, c, r);
        if (k > 0) Segment(pc, pr, c, r, H);
        pc = c;
        pr = r;
      }
    }
    // Toggles of a pixel cancel in pairs; what stays bounds the runs.
    for (int r : m_lignes) {
      std::vector<int>& b = m_bascules[static_cast<std::size_t>(r)];
      std::sort(b.begin(), b.end());
      std::size_t n = 0;
      for (std::size_t i = 0; i < b.size();) {
        std::size_t j = i;
        while (j < b.size() && b[j] == b[i]) ++j;
        if ((j - i) % 2 == 1) b[n++] = b[i];
        i = j;
      }
      b.resize(n);
      // An odd count leaves the row filled to its end.
      if (n % 2 == 1) b.push_back(m_W);
    }
  }

  // Some pixel is filled in both rasters.
  bool Rencontre(const Trame& autre) const {
    for (int r : autre.m_lignes) {
      const std::vector<int>& a = m_bascules[static_cast<std::size_t>(r)];
      const std::vector<int>& b = autre.m_bascules[static_cast<std::size_t>(r)];
      std::size_t i = 0, j = 0;
      // Runs [a[i], a[i+1]) and [b[j], b[j+1]).
      while (i + 1 < a.size() && j + 1 < b.size()) {
        if (a[i] < b[j + 1] && b[j] < a[i + 1]) return true;
        if (a[i + 1] <= b[j + 1])
          i += 2;
        else
          j += 2;
      }
    }
    return false;
  }

 private:
  void Basculer(int r, int c) {
    std::vector<int>& b = m_bascules[static_cast<std::size_t>(r)];
    if (b.empty()) m_lignes.push_back(r);
    b.push_back(std::clamp(c, 0, m_W - 1));
  }
  void Segment(int c0, int r0, int c1, int r1, int H) {
    if (r0 == r1) return;
    if (r1 < r0) std::swap(r0, r1), std::swap(c0, c1);
    if (r1 < 0 || r0 >= H) return;
    if (r0 >= 0) Basculer(r0, c0);
    const int fin = std::min(r1, H);
    for (int r = std::max(r0 + 1, 0); r < fin; ++r)
      Basculer(r, static_cast<int>(c0 + static_cast<double>(r - r0) * (c1 - c0) / (r1 - r0) + 0.5));
  }

  int m_W = 0;
  std::vector<std::vector<int>> m_bascules;
  std::vector<int> m_lignes;  // rows with toggles, in the order first met
};

// The arcs of each zone number and the boxes of the zones, built once.
struct ZonesDocument {
  std::vector<std::vector<int>> arcs;
  std::vector<Boite> boites;

  explicit ZonesDocument(CDocumentVecteur& d) {
    const int n = std::max(0, d.ProchainNumeroZone - PremiereZone);
    arcs.assign(static_cast<std::size_t>(n), {});
    boites.assign(static_cast<std::size_t>(n), {});
    for (int i = 0; i < d.NombreArcs; ++i) {
      CArc* arc = d.Arcs[i];
      if (!arc) continue;
      const bool g = Valide(arc->ZoneGauche, n), dr = arc->ZoneDroite != arc->ZoneGauche && Valide(arc->ZoneDroite, n);
      if (!g && !dr) continue;
      arc->CalculerFenetre();
      for (int z : {g ? arc->ZoneGauche : -1, dr ? arc->ZoneDroite : -1}) {
        if (z < 0) continue;
        arcs[static_cast<std::size_t>(z - PremiereZone)].push_back(i);
        boites[static_cast<std::size_t>(z - PremiereZone)].Ajouter(arc->Fenetre);
      }
    }
  }
  static bool Valide(int z, int n) { return z >= PremiereZone && z - PremiereZone < n; }
  const Boite* BoiteDe(int z) const {
    const int n = static_cast<int>(boites.size());
    return Valide(z, n) && boites[static_cast<std::size_t>(z - PremiereZone)].existe
               ? &boites[static_cast<std::size_t>(z - PremiereZone)]
               : nullptr;
  }
  const std::vector<int>& ArcsDe(int z) const { return arcs[static_cast<std::size_t>(z - PremiereZone)]; }
};

// Objects by the grid cells their zone's box covers, for the search of the
// later objects whose box meets a given one.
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
    m_cellules.assign(static_cast<std::size_t>(m_n) * m_n, {});
    for (int i = 0; i < d.NombreObjets; ++i) {
      const Boite* b = zones.BoiteDe(d.NumerosZones[i]);
      if (!b) continue;
      for (int cy = Cellule(b->y1, m_y1, m_y2); cy <= Cellule(b->y2, m_y1, m_y2); ++cy)
        for (int cx = Cellule(b->x1, m_x1, m_x2); cx <= Cellule(b->x2, m_x1, m_x2); ++cx)
          m_cellules[static_cast<std::size_t>(cy) * m_n + cx].push_back(i);
    }
  }
  // The objects after `apres` whose box may meet b, ascending, once each.
  void Candidats(const Boite& b, int apres, std::vector<int>& sortie) const {
    sortie.clear();
    for (int cy = Cellule(b.y1, m_y1, m_y2); cy <= Cellule(b.y2, m_y1, m_y2); ++cy)
      for (int cx = Cellule(b.x1, m_x1, m_x2); cx <= Cellule(b.x2, m_x1, m_x2); ++cx) {
        const std::vector<int>& c = m_cellules[static_cast<std::size_t>(cy) * m_n + cx];
        for (auto it = std::upper_bound(c.begin(), c.end(), apres); it != c.end(); ++it) sortie.push_back(*it);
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
  std::vector<std::vector<int>> m_cellules;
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
  for (int q = 0; q < NombreObjets; ++q) {
    if (q == p) continue;
    const Boite* b = zones.BoiteDe(NumerosZones[q]);
    if (!b || !a->Recouvre(*b)) continue;
    tb.Rasteriser(*this, zones.ArcsDe(NumerosZones[q]), NumerosZones[q], cadre);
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
    grille.Candidats(*a, h, candidats);
    for (int j : candidats) {
      const int zb = NumerosZones[j];
      const Boite* b = zones.BoiteDe(zb);
      if (!b || !a->Recouvre(*b)) continue;
      tb.Rasteriser(*this, zones.ArcsDe(zb), zb, cadre);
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
