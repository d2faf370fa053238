/*
 * Implements the view helpers shared by the mouse and key handlers. Each drawing helper works on a
 * device context whose palette or pen and mix are put back once it is done. ChangerFenetreVue is
 * the single path for zooms and pans: DecalerFenetreVue feeds it a shifted projected window, and
 * it recomputes the screen points and redraws. AppliquerContraintes reads the digitising buffer
 * and preferences and rewrites the pixel it is given. CalculerDefilement and PasMolette depend
 * only on their arguments.
 */
#include "shell/OutilsVue.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/PreferencesGlobales.h"
#include "commun/Trames.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/TamponSaisie.h"
#include "editing/TraitSaisie.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "platform/Wnd.h"
#include "shell/DialogDistanceEcran.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"

#include <cmath>

namespace vue {

// The previous palette is kept so that the destructor can put it back; FALSE selects it as a
// foreground palette.
DCVue::DCVue(CWnd* vue) : m_vue(vue), m_dc(vue->GetDC()) {
  m_ancienne = m_dc->SelectPalette(&PaletteEcran, FALSE);
  m_dc->RealizePalette();
}

DCVue::~DCVue() {
  // The old palette goes back before ReleaseDC, so the DC is returned as it was obtained.
  m_dc->SelectPalette(m_ancienne, FALSE);
  m_vue->ReleaseDC(m_dc);
}

namespace {

// Draws with a pen and a mix, both put back afterwards.
template <typename Trace>
void AvecStylo(CDC* dc, int style, int largeur, COLORREF couleur, int mix, Trace trace) {
  // The old pen is reselected before the local pen is destroyed at the end of scope, so the DC
  // never holds a deleted pen.
  CPen stylo(style, largeur, couleur);
  CPen* ancien = dc->SelectObject(&stylo);
  const int ancienMix = dc->SetROP2(mix);
  trace();
  dc->SetROP2(ancienMix);
  dc->SelectObject(ancien);
}

}  // namespace

void TracerRectangleElastique(CDC* dc, int x1, int y1, int x2, int y2) {
  // PALETTEINDEX names a display-palette entry, so the rubber colour follows palette changes;
  // under not-XOR, a second identical draw erases the first.
  AvecStylo(dc, PS_SOLID, 1, PALETTEINDEX(kEntreeElastique), R2_NOTXORPEN,
            [&] { TracerContourRectangle(dc, x1, y1, x2, y2); });
}

void TracerLigneElastique(CDC* dc, int x1, int y1, int x2, int y2) {
  AvecStylo(dc, PS_SOLID, 1, PALETTEINDEX(kEntreeElastique), R2_NOTXORPEN, [&] {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
  });
}

void TracerSegmentSaisie(CDC* dc, int x1, int y1, int x2, int y2, int mix) {
  // Any mix other than R2_COPYPEN is drawn as the inverting rubber band.
  TracerTraitSaisie(dc, x1, y1, x2, y2, mix == R2_COPYPEN ? MixTrait::Copie : MixTrait::Inverse);
}

void TracerSegmentsSommet(CDC* dc) {
  const TamponSaisie& t = TamponSaisieObjet;
  AvecStylo(dc, PS_SOLID, Preferences.TailleSaisie, Preferences.CouleurSaisie, R2_XORPEN, [&] {
    for (const int* voisin : {t.SommetPrecedentEcran, t.SommetSuivantEcran}) {
      // A neighbour of (-1, -1) is skipped, so an end vertex draws a single segment.
      if (voisin[0] == -1 && voisin[1] == -1) continue;
      dc->MoveTo(voisin[0], voisin[1]);
      dc->LineTo(t.PointCourant[0], t.PointCourant[1]);
    }
  });
}

void TracerCroixGlissee(CDC* dc, int x, int y) {
  // Documents of type 1 use the selection colour; all others use the point-in-arc colour.
  const COLORREF couleur = DocumentCourant.TypeGraphique == 1 ? Preferences.CouleurSelection
                                                                : Preferences.CouleurSelectionPointDansArc;
  const int c = Preferences.TailleCroix;
  AvecStylo(dc, PS_SOLID, 1, couleur, R2_XORPEN, [&] {
    // LineTo stops short of its end point, hence the +1: with c = 3 each arm covers x - 3 to x +
    // 3, seven pixels.
    dc->MoveTo(x - c, y);
    dc->LineTo(x + c + 1, y);
    dc->MoveTo(x, y - c);
    dc->LineTo(x, y + c + 1);
  });
}

void TracerContourDeplace(CDC* dc, int dx, int dy) {
  AvecStylo(dc, PS_SOLID, 1, PALETTEINDEX(kEntreeElastique), R2_NOTXORPEN,
            [&] { DocumentCourant.TracerArcsSelectionnesDecales(dc, dx, dy); });
}

CMainFrame* Cadre() { return CadrePrincipal; }

int Mode() { return CadrePrincipal ? CadrePrincipal->ModeOutil : ModeAucun; }

bool DocumentDeType(int type) { return DocumentCourant.Ouvert && DocumentCourant.TypeGraphique == type; }

// Gives 1.0 when there is no study window, so divisions by this value stay finite.
double MetresParPixel() {
  return BaseOuverte.FenetreEtudeCourante ? BaseOuverte.FenetreEtudeCourante->EchelleInverse : 1.0;
}

void EcranVersGeo(CPoint p, double& x, double& y) { BaseOuverte.ConvertirEcranVersGeo(p.x, p.y, x, y); }

CPoint GeoVersPixel(double x, double y) {
  CPoint p;
  BaseOuverte.ConvertirGeoVersEcran(x, y, p.x, p.y);
  return p;
}

// False without an open base, study window or projection, or when the window refuses the change;
// only on success are the points recomputed and the view redrawn.
bool ChangerFenetreVue(double X1, double Y1, double X2, double Y2) {
  CFenetreEtude* fenetre = BaseOuverte.FenetreEtudeCourante;
  if (!BaseOuverte.Ouverte || !fenetre || !BaseOuverte.ProjectionBase) return false;
  if (!fenetre->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, X1, Y1, X2, Y2, Environnement.LargeurClient,
                                       Environnement.HauteurClient))
    return false;
  RecalculerPointsEcran();
  DocumentCourant.ARedessiner = 1;
  Fonds.RedessinerFenetre();
  return true;
}

bool DecalerFenetreVue(double dx, double dy) {
  const CFenetreEtude* fenetre = BaseOuverte.FenetreEtudeCourante;
  if (!fenetre) return false;
  const double* f = fenetre->FenetreProjetee;
  // Both corners move by the same amount, so the window keeps its size.
  return ChangerFenetreVue(f[0] + dx, f[1] + dy, f[2] + dx, f[3] + dy);
}

void AppliquerContraintes(int& x, int& y) {
  const TamponSaisie& t = TamponSaisieObjet;
  const PreferencesGlobales& p = Preferences;
  const int lx = t.DernierPointEcran[0], ly = t.DernierPointEcran[1];
  // The length rule runs first, so when both rules are on, the angle rule rotates a segment whose
  // length has already been imposed.
  if (p.DistanceImposee && t.NombrePoints >= 1) {
    const double dx = x - lx, dy = y - ly;
    const double d = std::hypot(dx, dy);
    // A click on the last pixel has no direction: it stays where it is.
    if (d > 0.0) {
      // Metres become pixels: 100 m at 2 m per pixel gives r = 50, and the cast truncates each
      // coordinate toward zero.
      const double r = p.ValeurDistanceImposee / MetresParPixel();
      x = lx + static_cast<int>(r * dx / d);
      y = ly + static_cast<int>(r * dy / d);
    }
  }
  if (p.AngleImpose && t.NombrePoints >= 2) {
    // The point before the last comes from stored document coordinates turned into pixels; the
    // last point uses its stored pixel position.
    const CPoint precedent = GeoVersPixel(t.Points[t.NombrePoints - 2][0], t.Points[t.NombrePoints - 2][1]);
    const double ux = lx - precedent.x, uy = ly - precedent.y;
    const double vx = x - lx, vy = y - ly;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // Without a previous segment or a length there is no angle to keep.
    if (lu > 0.0 && lv > 0.0) {
      const double theta = -(p.ValeurAngleImpose * M_PI / 180.0);
      const double c = std::cos(theta), s = std::sin(theta);
      // The previous direction u, rotated by theta, is scaled to the clicked length lv. With an
      // angle of 0, the new point continues straight along u at the clicked distance.
      x = lx + static_cast<int>((c * ux - s * uy) * lv / lu);
      y = ly + static_cast<int>((s * ux + c * uy) * lv / lu);
    }
  }
}

// Within 50 pixels of a side, the window moves a third of the client extent and the pointer moves
// a third back. With w = 900 and s = 2 at the left edge, dX = -600 m and the pointer's x grows by
// 300. Vertical signs are reversed: near the top, dY is positive. A corner moves both ways.
Defilement CalculerDefilement(int x, int y, int w, int h, double s) {
  Defilement d;
  d.curseur = CPoint(x, y);
  const double dX = std::trunc(w * s / 3.0), dY = std::trunc(h * s / 3.0);
  if (x < kMargeDefilement) {
    d.dX = -dX;
    d.curseur.x += w / 3;
    d.bouge = true;
  } else if (x > w - kMargeDefilement) {
    d.dX = dX;
    d.curseur.x -= w / 3;
    d.bouge = true;
  }
  if (y < kMargeDefilement) {
    d.dY = dY;
    d.curseur.y += h / 3;
    d.bouge = true;
  } else if (y > h - kMargeDefilement) {
    d.dY = -dY;
    d.curseur.y -= h / 3;
    d.bouge = true;
  }
  return d;
}

// Truncated toward zero, so below 0.05 metres per pixel the step is 0.
int PasMolette(double metresParPixel) { return static_cast<int>(20.0 * metresParPixel); }

}  // namespace vue
