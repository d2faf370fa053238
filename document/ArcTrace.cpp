// Drawing of arcs on a device context: the plain polyline, the coloured
// polyline, the edit style with vertex squares, the shifted rubber band of
// the move tool and the handle of a vertex.
#include "document/Arc.h"

#include "commun/EnvironnementAffichage.h"
#include "document/ArcRelation.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A jump of the projected x this large (across the limits of the projection)
// is not drawn.
constexpr double SautProjection = 1e7;

struct Pixel {
  int x, y;
  bool operator==(const Pixel&) const = default;
};

// Projects a vertex, then maps it to a pixel, and hands back the projected x as well for the
// callers' jump test.
Pixel VersEcran(const CPointQuiral& p, double& X) {
  double Y;
  Liens.GeoVersProjection(p.x, p.y, X, Y);
  Pixel e;
  Liens.TerrainVersEcran(X, Y, e.x, e.y);
  return e;
}

// The pixels of an arc's vertices, read in order from the first: the
// vertices are projected a run at a time, one call of the conversion per run.
class PixelsSommets {
 public:
  explicit PixelsSommets(const CArc& arc) : m_arc(arc) {}
  // Vertex i (each call the next one) and its projected x.
  Pixel VersEcran(int i, double& X) {
    // A new run starts only once i passes the end of the loaded one; m_debut and m_nombre start at
    // 0, so the first call loads. An i before m_debut is not reloaded, so indices must rise. With
    // 150 vertices the runs start at 0, 64 and 128, and the last holds 22.
    if (i >= m_debut + m_nombre) {
      m_debut = i;
      m_nombre = std::min(kLot, m_arc.NombreSommets - i);
      Liens.GeoVersProjection.Convertir(m_arc.Sommets.data() + i, m_nombre, m_XY);
    }
    const int k = i - m_debut;
    X = m_XY[2 * k];
    Pixel e;
    Liens.TerrainVersEcran(X, m_XY[2 * k + 1], e.x, e.y);
    return e;
  }

 private:
  // Up to 64 vertices are projected per conversion call; m_XY holds their projected x, y pairs in
  // order.
  static constexpr int kLot = 64;
  const CArc& m_arc;
  int m_debut = 0, m_nombre = 0;
  double m_XY[2 * kLot];
};

Pixel GeoVersEcran(double x, double y) {
  double X;
  return VersEcran(CPointQuiral(x, y), X);
}

// The window test: false when the arc's window lies off the drawing area.
bool FenetreVisible(const double fenetre[4], bool bordInclus) {
  auto fenetreVersEcran = [](double u, double v) {
    double x, y;
    Liens.FenetreVersDocument(u, v, x, y);
    return GeoVersEcran(x, y);
  };
  Pixel a = fenetreVersEcran(fenetre[0], fenetre[1]);
  Pixel b = fenetreVersEcran(fenetre[2], fenetre[3]);
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
  const PointEntier limite = Environnement.LimiteDessin;
  // A window exactly 21600 units wide is spread over the whole drawing width, whatever its
  // converted ends are.
  if (fenetre[2] - fenetre[0] == 21600.0) {
    a.x = 0;
    b.x = limite.x;
  }
  // With bordInclus, a window ending on pixel 0 still counts as visible; without it, the window
  // must reach past 0.
  if (bordInclus) return !(a.x >= limite.x || b.x < 0 || a.y >= limite.y || b.y < 0);
  return !(a.x >= limite.x || b.x <= 0 || a.y >= limite.y || b.y <= 0);
}

void MarqueExtremite(CDC* dc, Pixel p) {
  const PointEntier limite = Environnement.LimiteDessin;
  // Only an end inside the drawing area gets its mark, a square outline from (x - 2, y - 2) to (x
  // + 1, y + 1).
  if (p.x < 0 || p.x >= limite.x || p.y < 0 || p.y >= limite.y) return;
  dc->MoveTo(p.x - 2, p.y - 2);
  dc->LineTo(p.x - 2, p.y + 1);
  dc->LineTo(p.x + 1, p.y + 1);
  dc->LineTo(p.x + 1, p.y - 2);
  dc->LineTo(p.x - 2, p.y - 2);
}

// The arrowhead on the middle segment, tip at its middle, pointing along the arc.
void Fleche(CDC* dc, const CArc& arc) {
  // The middle segment runs from vertex h - 1 to vertex h: 5 vertices give 1 and 2, and 2 vertices
  // give 0 and 1. Every caller first checks for at least two vertices.
  const int h = arc.NombreSommets / 2;
  const CPointQuiral& a = arc.Sommets[static_cast<std::size_t>(h - 1)];
  const CPointQuiral& b = arc.Sommets[static_cast<std::size_t>(h)];
  const Pixel pa = GeoVersEcran(a.x, a.y), pb = GeoVersEcran(b.x, b.y);
  const Pixel pm = GeoVersEcran((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  const double l = std::hypot(pb.x - pa.x, pb.y - pa.y);
  if (l == 0.0) return;
  const double ux = (pb.x - pa.x) / l, uy = (pb.y - pa.y) / l;
  const double nx = -uy, ny = ux;
  // The base sits w pixels from pa, 4 short of half the segment, and spreads 4 pixels to each side
  // along the normal: a 20-pixel segment puts it at 6, with the tip near 10.
  const int w = static_cast<int>(l / 2.0) - 4;
  dc->MoveTo(pm.x, pm.y);
  dc->LineTo(static_cast<int>(pa.x + w * ux + 4 * nx), static_cast<int>(pa.y + w * uy + 4 * ny));
  dc->LineTo(static_cast<int>(pa.x + w * ux - 4 * nx), static_cast<int>(pa.y + w * uy - 4 * ny));
  dc->LineTo(pm.x, pm.y);
}

enum class Style { Simple, Sommets, SommetsEffaces };

// The polyline; the previous projected x follows the vertices that give a
// new pixel (suiviNouveauxPixels) or every vertex.
void Polyligne(CDC* dc, const CArc& arc, bool suiviNouveauxPixels, Style style, CDC* fond = nullptr) {
  // Sommets fills a square with the current pen and brush. SommetsEffaces copies the same 4 by 4
  // area back from fond, and draws nothing when fond is null.
  auto carre = [&](Pixel p) {
    if (style == Style::Sommets)
      dc->Rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
    else if (style == Style::SommetsEffaces && fond)
      dc->BitBlt(p.x - 2, p.y - 2, 4, 4, fond, p.x - 2, p.y - 2, SRCCOPY);
  };
  PixelsSommets pixels(arc);
  double xPrecedent;
  Pixel courant = pixels.VersEcran(0, xPrecedent);
  dc->MoveTo(courant.x, courant.y);
  carre(courant);
  for (int i = 1; i < arc.NombreSommets; ++i) {
    double X;
    const Pixel p = pixels.VersEcran(i, X);
    // A vertex on the current pixel draws nothing; with suiviNouveauxPixels false, its x still
    // becomes the previous x.
    if (p == courant) {
      if (!suiviNouveauxPixels) xPrecedent = X;
      continue;
    }
    // On a jump only the line is left out; the square and the new current pixel still follow.
    if (std::fabs(X - xPrecedent) < SautProjection)
      dc->LineTo(p.x, p.y);
    else
      dc->MoveTo(p.x, p.y);
    // The squares change the current position only through MoveTo/LineTo, so
    // the polyline goes on from p.
    carre(p);
    dc->MoveTo(p.x, p.y);
    courant = p;
    xPrecedent = X;
  }
}

}  // namespace

void CArc::Tracer(CDC* dc, int marques, int fleche, COLORREF couleurPoignee) const {
  // Nothing is drawn without a device context, with fewer than two vertices, or when the window
  // test puts the arc off the drawing area. The pen already in the context is used.
  if (!dc || NombreSommets < 2 || !FenetreVisible(Fenetre, false)) return;
  if (marques) MarqueExtremite(dc, GeoVersEcran(Sommets[0].x, Sommets[0].y));
  Polyligne(dc, *this, true, Style::Simple);
  if (marques) {
    const CPointQuiral& d = Sommets[static_cast<std::size_t>(NombreSommets - 1)];
    MarqueExtremite(dc, GeoVersEcran(d.x, d.y));
  }
  if (fleche) Fleche(dc, *this);
  if (SommetSelectionne != -1) TracerPoigneeSommet(dc, SommetSelectionne, couleurPoignee);
}

void CArc::TracerCouleur(CDC* dc, COLORREF couleur, int largeur, int marques, int fleche,
                         COLORREF couleurPoignee) const {
  if (!dc || NombreSommets < 2 || !FenetreVisible(Fenetre, false)) return;
  // The arrow, the marks and the polyline use this pen; the old one is put back before the handle,
  // which selects its own.
  CPen crayon(PS_SOLID, largeur, couleur);
  CPen* ancien = dc->SelectObject(&crayon);
  if (fleche) Fleche(dc, *this);
  if (marques) MarqueExtremite(dc, GeoVersEcran(Sommets[0].x, Sommets[0].y));
  Polyligne(dc, *this, true, Style::Simple);
  if (marques) {
    const CPointQuiral& d = Sommets[static_cast<std::size_t>(NombreSommets - 1)];
    MarqueExtremite(dc, GeoVersEcran(d.x, d.y));
  }
  dc->SelectObject(ancien);
  // Drawing in the background colour leaves the handle undrawn.
  if (SommetSelectionne != -1 && couleur != Environnement.CouleurFond)
    TracerPoigneeSommet(dc, SommetSelectionne, couleurPoignee);
}

void CArc::TracerAvecSommets(CDC* dc, int fleche, COLORREF couleurPoignee) const {
  // Only this style runs the window test with the edge included; the squares use the pen and brush
  // already in the context.
  if (!dc || NombreSommets < 2 || !FenetreVisible(Fenetre, true)) return;
  if (fleche) Fleche(dc, *this);
  Polyligne(dc, *this, false, Style::Sommets);
  if (SommetSelectionne != -1) TracerPoigneeSommet(dc, SommetSelectionne, couleurPoignee);
}

void CArc::TracerAvecSommetsCouleur(CDC* dc, CDC* fond, COLORREF couleur, int largeur, int fleche,
                                    COLORREF couleurPoignee) const {
  if (!dc || NombreSommets < 2 || !FenetreVisible(Fenetre, false)) return;
  CPen crayon(PS_SOLID, largeur, couleur);
  CBrush brosse(couleur);
  CPen* ancienCrayon = dc->SelectObject(&crayon);
  CBrush* ancienneBrosse = dc->SelectObject(&brosse);
  if (fleche) Fleche(dc, *this);
  // Drawing in the background colour counts as erasing: the squares are restored from fond and the
  // handle is not drawn.
  const bool efface = couleur == Environnement.CouleurFond;
  Polyligne(dc, *this, false, efface ? Style::SommetsEffaces : Style::Sommets, fond);
  dc->SelectObject(ancienCrayon);
  dc->SelectObject(ancienneBrosse);
  if (SommetSelectionne != -1 && !efface) TracerPoigneeSommet(dc, SommetSelectionne, couleurPoignee);
}

void CArc::TracerDecale(CDC* dc, int dx, int dy) const {
  // There is no window test here. Every pixel is shifted by dx, dy, each vertex is projected on
  // its own, and the previous x follows every vertex.
  if (!dc || NombreSommets < 2) return;
  double xPrecedent;
  Pixel courant = VersEcran(Sommets[0], xPrecedent);
  dc->MoveTo(courant.x + dx, courant.y + dy);
  for (int i = 1; i < NombreSommets; ++i) {
    double X;
    const Pixel p = VersEcran(Sommets[static_cast<std::size_t>(i)], X);
    if (!(p == courant)) {
      if (std::fabs(X - xPrecedent) < SautProjection)
        dc->LineTo(p.x + dx, p.y + dy);
      else
        dc->MoveTo(p.x + dx, p.y + dy);
      courant = p;
    }
    xPrecedent = X;
  }
}

void CArc::TracerPoigneeSommet(CDC* dc, int index, COLORREF couleur) const {
  // An index outside the vertices draws nothing; the handle is a 4 by 4 square, filled and
  // outlined in couleur.
  if (!dc || index < 0 || index >= NombreSommets) return;
  const CPointQuiral& s = Sommets[static_cast<std::size_t>(index)];
  const Pixel p = GeoVersEcran(s.x, s.y);
  CPen crayon(PS_SOLID, 1, couleur);
  CBrush brosse(couleur);
  CPen* ancienCrayon = dc->SelectObject(&crayon);
  CBrush* ancienneBrosse = dc->SelectObject(&brosse);
  dc->Rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
  dc->SelectObject(ancienCrayon);
  dc->SelectObject(ancienneBrosse);
}

void ArcRelation::Tracer(CDC* dc) const {
  // Vertices here are in window coordinates: each is taken to the document, projected, then mapped
  // to a pixel. No window test is made, and the previous x follows every vertex.
  if (!dc || NombreSommets < 2) return;
  auto versEcran = [](const CPointQuiral& s, double& X) {
    double x, y, Y;
    Liens.FenetreVersDocument(s.x, s.y, x, y);
    Liens.GeoVersProjection(x, y, X, Y);
    Pixel p;
    Liens.TerrainVersEcran(X, Y, p.x, p.y);
    return p;
  };
  double xPrecedent;
  Pixel courant = versEcran(Sommets[0], xPrecedent);
  dc->MoveTo(courant.x, courant.y);
  for (int i = 1; i < NombreSommets; ++i) {
    double X;
    const Pixel p = versEcran(Sommets[i], X);
    if (!(p == courant)) {
      if (std::fabs(X - xPrecedent) < SautProjection)
        dc->LineTo(p.x, p.y);
      else
        dc->MoveTo(p.x, p.y);
      courant = p;
    }
    xPrecedent = X;
  }
}
