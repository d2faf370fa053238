// Drawing the point layer of a relation: symbols, value labels, diagrams.
#include "commun/EnvironnementAffichage.h"
#include "commun/TracesVue.h"
#include "commun/Utilitaires.h"
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/PlumesRelation.h"
#include "database/RepresentationSymbole.h"
#include "database/SessionBase.h"
#include "database/TracerSymbole.h"
#include "platform/DC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Marks a value that is missing or not found; tests written as !(v > kManquante) also reject NaN.
constexpr float kManquante = -1e30f;
constexpr double kPi = 3.14159265358979323846;
// Largest pie radius in pixels that is still drawn.
constexpr int kPixelMax = 32766;

// The objects of the relation whose position lies in the study window,
// with their screen positions and values.
class ParcoursPoints {
 public:
  // The value buffer has one slot more than the object's value count because columns are numbered
  // from 1. The cursor is opened once, and a failed open makes Suivant return false at once.
  ParcoursPoints(SessionBase& base, RelationDico& r)
      : m_base(base), m_r(r), m_valeurs(static_cast<std::size_t>(std::max(r.NombreValeursObjet, 0)) + 1) {
    m_ouvert = m_curseur.Ouvrir(&r) != 0;
  }
  bool Suivant(int& x, int& y) {
    // Without a current study window no object is visited.
    if (!m_ouvert || !m_base.FenetreEtudeCourante) return false;
    const double* f = m_base.FenetreEtudeCourante->Fenetre;
    for (int lu; (lu = m_curseur.LireObjetSuivant(m_valeurs.data())) != CurseurObjets::kFin;) {
      if (lu != CurseurObjets::kObjetDansFenetre) continue;
      const double px = m_curseur.PointX, py = m_curseur.PointY;
      // Window bounds are read as minimum x, minimum y, maximum x, maximum y, and objects outside
      // them are skipped before conversion to screen pixels.
      if (!(px >= f[0] && px <= f[2] && py >= f[1] && py <= f[3])) continue;
      m_base.ConvertirDocumentVersEcran(px, py, x, y);
      return true;
    }
    return false;
  }
  // Reads the values loaded by the last Suivant. An attribute number out of range, lacking a
  // dictionary entry, or mapped to a column outside 1..NombreValeursObjet gives kManquante.
  float Valeur(int attribut) const {
    if (attribut < 1 || attribut > m_r.NombreAttributs || !m_r.Attributs[attribut]) return kManquante;
    const int colonne = m_r.Attributs[attribut]->Numero;
    return colonne >= 1 && colonne <= m_r.NombreValeursObjet ? m_valeurs[static_cast<std::size_t>(colonne)]
                                                             : kManquante;
  }

 private:
  SessionBase& m_base;
  RelationDico& m_r;
  CurseurObjets m_curseur;
  std::vector<float> m_valeurs;
  bool m_ouvert = false;
};

// Types 1 and 5 are drawn from their text values; the attribute number must index a non-null entry
// of Attributs.
bool Nominal(const RelationDico& r, int attribut) {
  const int t = r.Attributs[attribut]->Type;
  return t == 1 || t == 5;
}


// A symbol kept for drawing largest first.
struct SymboleTrie {
  // Sizes and widths are already converted for the device, and the fields follow the order of the
  // brace lists built in TracerSymboles.
  int taille;
  int x, y;
  int forme;
  int epaisseur;
  int typeRemplissage;
  COLORREF remplissage, contour;
};

// A pen and brush are made on each call; when CreerBrosseZone returns 0 the symbol is traced
// without a brush.
void Dessiner(CDC* dc, const int* halo, int forme, int x, int y, int c, int epaisseur, COLORREF contour,
              COLORREF remplissage, int typeRemplissage) {
  CPen plume(PS_SOLID, epaisseur, contour);
  CBrush brosse;
  const int remplir = CreerBrosseZone(brosse, remplissage, typeRemplissage);
  dc->SelectObject(&plume);
  dc->SelectObject(&brosse);
  TracerSymbole(halo, dc, forme, x, y, c, remplir ? &brosse : nullptr);
}

// Mode 1 takes log(|v| + 1), mode 2 the square root of |v|, and any other mode the absolute value,
// so results are not negative for finite inputs.
double Transformer(int mode, double v) {
  switch (mode) {
    case 1: return std::log(std::fabs(v) + 1.0);
    case 2: return std::sqrt(std::fabs(v));
    default: return std::fabs(v);
  }
}

// Same as Transformer except that the default mode keeps the sign; a negative product under a
// later square root gives NaN, which the isfinite check skips.
double Etirer(int mode, double v) {
  switch (mode) {
    case 1: return std::log(std::fabs(v) + 1.0);
    case 2: return std::sqrt(std::fabs(v));
    default: return v;
  }
}

}  // namespace

double RepresentationSymbole::TailleValeur(double v) const {
  // Values outside [ValeurTailleMinimum, ValeurTailleMaximum], NaN included, give -1, so the
  // object is not drawn.
  if (!(v >= ValeurTailleMinimum && v <= ValeurTailleMaximum)) return -1.0;
  switch (EchelleTaille) {
    // Area follows the value: with TailleReference 400 and ValeurReference 1, v = 4 gives sqrt(4 ×
    // 160000) = 800.
    case 0: return std::sqrt(std::fabs(v) * TailleReference * TailleReference / ValeurReference);
    case 1:
      // Linear rule: value bounds 0..1 mapped to sizes 100..400 give 250 for v = 0.5.
      return (v - ValeurTailleMinimum) * (TailleMaximum - TailleMinimum) /
                 (static_cast<double>(ValeurTailleMaximum) - ValeurTailleMinimum) +
             TailleMinimum;
    case 2: return std::fabs(v) * 100000.0;
    default: return -1.0;
  }
}

void RepresentationSymbole::Tracer(CDC* dc) {
  // Symbols are drawn first, so labels and diagrams land on top of them.
  TracerSymboles(dc);
  TracerValeurs(dc);
  TracerDiagrammes(dc);
}

void RepresentationSymbole::TracerSymboles(CDC* dc) {
  if (ModeSymboles == 0 || !Base || !dc) return;
  const int relation = Base->ChercherRelation(NomRelation);
  if (!relation) return;
  RelationDico& r = *Base->Relations[relation];
  // Attribute numbers are refreshed by name only when one was set, so an attribute missing at load
  // time stays off.
  if (AttributTaille >= 1) AttributTaille = Base->ChercherAttribut(relation, NomAttributTaille);
  if (AttributForme >= 1) AttributForme = Base->ChercherAttribut(relation, NomAttributForme);
  // c and epaisseur are the layer's default symbol size and outline width for this device, used
  // wherever no attribute or legend entry overrides them.
  const int c = Environnement.ConvertirTailleSurface(Taille, dc);
  const int epaisseur = Environnement.ConvertirTailleBornee(EpaisseurContour, dc);
  const bool impression = Environnement.TesterImpression(dc) != 0;
  // The saved state is restored at the end, taking back the pens, brushes and modes selected
  // below.
  const int etat = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  dc->SetROP2(R2_COPYPEN);
  ParcoursPoints objets(*Base, r);
  int x, y;
  // A size that is not a finite positive number draws nothing.
  auto tailleObjet = [&](int& pixels) {
    const double t = TailleValeur(objets.Valeur(AttributTaille));
    if (!(t > 0.0) || !std::isfinite(t)) return false;
    pixels = Environnement.ConvertirTailleSurface(t, dc);
    return true;
  };
  if (ModeSymboles == 1) {
    while (objets.Suivant(x, y))
      Dessiner(dc, &Halo, Forme, x, y, c, epaisseur, CouleurContour, CouleurRemplissage, TypeRemplissage);
  } else if (ModeSymboles == 2 && (AttributTaille >= 1 || AttributForme >= 1)) {
    // A nominal shape attribute picks a legend entry by its text; a numeric one picks a palette
    // colour.
    const bool nominal = AttributForme >= 1 && Nominal(r, AttributForme);
    CurseurValeurs textes;
    if (nominal) textes.Ouvrir(Base, relation, AttributForme);
    const int entrees = std::clamp(NombreValeurs, 0, dft::kEntreesLegende);
    char texte[101];
    auto entree = [&]() {
      // Objects whose value has no number are matched under the missing-value text, so a legend
      // row can hold them. An object matching no row returns -1 and is skipped.
      const int numero = NumeroValeur(objets.Valeur(AttributForme));
      if (numero < 1)
        CopierTronque(texte, sizeof texte, plumes::TexteValeurManquante());
      else
        textes.LireValeur(numero, texte);
      for (int e = 0; e < entrees; ++e)
        if (std::strcmp(Valeurs[e], texte) == 0) return e;
      return -1;
    };
    // Maps [Minimum, Maximum] onto palette indexes 0..255: with 0..10, t = 5 gives 5 × 25.5 + 0.1
    // = 127.6, which becomes index 127.
    const float f = Maximum > Minimum ? 255.0f / (Maximum - Minimum) : 1.0f;
    auto indexCouleur = [&](int& k) {
      const float t = objets.Valeur(AttributForme);
      if (!(t > kManquante) || t < Minimum || t > Maximum) return false;
      k = std::clamp(static_cast<int>((t - Minimum) * f + 0.1f), 0, 255);
      return true;
    };
    // Palette-coloured symbols draw fill type 0 as type 1.
    const int typeNumerique = TypeRemplissage == 0 ? 1 : TypeRemplissage;
    std::vector<SymboleTrie> tries;
    // With a size attribute and PetitsDevant equal to 1, symbols are collected and drawn largest
    // first so small ones stay on top. Otherwise each symbol is drawn as soon as it is found.
    const bool trier = PetitsDevant == 1 && AttributTaille >= 1;
    auto garder = [&](const SymboleTrie& s) {
      if (trier)
        tries.push_back(s);
      else
        Dessiner(dc, &Halo, s.forme, s.x, s.y, s.taille, s.epaisseur, s.contour, s.remplissage, s.typeRemplissage);
    };
    bool trouve = false;
    while (objets.Suivant(x, y)) {
      int taille = c, k = 0;
      // With a size attribute, objects without a drawable size are skipped whatever their shape
      // value.
      if (AttributTaille >= 1 && !tailleObjet(taille)) continue;
      if (AttributForme < 1) {
        garder({taille, x, y, Forme, epaisseur, TypeRemplissage, CouleurRemplissage, CouleurContour});
      } else if (nominal) {
        const int e = entree();
        if (e < 0) continue;
        trouve = true;
        // Without a size attribute, the legend entry supplies the size.
        if (AttributTaille < 1) taille = Environnement.ConvertirTailleSurface(TaillesLegende[e], dc);
        garder({taille, x, y, FormesLegende[e], Environnement.ConvertirTailleBornee(EpaisseursContourLegende[e], dc),
                TypesRemplissageLegende[e], CouleursRemplissageLegende[e], CouleursContourLegende[e]});
      } else if (indexCouleur(k)) {
        garder({taille, x, y, Forme, epaisseur, typeNumerique, Couleurs[k], CouleurContour});
      }
    }
    // When a nominal legend matched no object, plumes::AfficherModalitesDifferentes is called on
    // the device context.
    if (nominal && !trouve) plumes::AfficherModalitesDifferentes(dc);
    // stable_sort keeps equal sizes in traversal order; the vector is empty when sorting is off.
    std::stable_sort(tries.begin(), tries.end(),
                     [](const SymboleTrie& a, const SymboleTrie& b) { return a.taille > b.taille; });
    for (const SymboleTrie& s : tries)
      Dessiner(dc, &Halo, s.forme, s.x, s.y, s.taille, s.epaisseur, s.contour, s.remplissage, s.typeRemplissage);
  } else if (ModeSymboles == 3 && AttributTaille >= 1) {
    CPen plume(PS_SOLID, epaisseur, CouleurContour);
    CBrush brosse;
    if (TypeRemplissage < 1)
      brosse.CreateStockObject(HOLLOW_BRUSH);
    else
      brosse.CreateSolidBrush(CouleurRemplissage);
    dc->SelectObject(&plume);
    dc->SelectObject(&brosse);
    while (objets.Suivant(x, y)) {
      const float v = objets.Valeur(AttributTaille);
      if (!(v > kManquante)) continue;
      const double a = v * kPi / 180.0;
      // For v = 0 the shaft runs from x - c/2 to x + c/2, and the head strokes end at (x + c/5, y
      // - c/5) and (x + c/5, y + c/5), giving an arrow pointing right.
      const int h = static_cast<int>(0.5 * c * std::cos(a)), l = static_cast<int>(0.5 * c * std::sin(a));
      const double m = c / 5.0 * std::sin(a), o = c / 5.0 * std::cos(a);
      const int s = impression ? -1 : 1;
      dc->MoveTo(x - h, y + s * l);
      dc->LineTo(x + h, y - s * l);
      dc->LineTo(x + static_cast<int>(o - m), y - s * static_cast<int>(o + m));
      dc->MoveTo(x + h, y - s * l);
      dc->LineTo(x + static_cast<int>(o + m), y - s * static_cast<int>(m - o));
    }
  }
  dc->RestoreDC(etat);
}

void RepresentationSymbole::TracerValeurs(CDC* dc) {
  if (ValeursActives == 0 || !Base || !dc) return;
  const int relation = Base->ChercherRelation(NomRelation);
  if (!relation) return;
  // Unlike the symbol attributes, the label attribute is looked up by name on every draw, and
  // nothing is drawn if it is absent.
  AttributValeurs = Base->ChercherAttribut(relation, NomAttributValeurs);
  if (!AttributValeurs) return;
  RelationDico& r = *Base->Relations[relation];
  const bool impression = Environnement.TesterImpression(dc) != 0;
  const int etat = dc->SaveDC();
  dc->SetROP2(R2_COPYPEN);
  dc->SetBkMode(TRANSPARENT);
  const LONG hauteurSauvee = PoliceValeurs.lfHeight;
  // The height is set in tenths of a point, as CreatePointFontIndirect expects, and raised to at
  // least 6 when printing. It is used only to create the font; the stored LOGFONT then gets its
  // own height back.
  PoliceValeurs.lfHeight = impression ? std::max(TaillePoliceValeurs, 6) : TaillePoliceValeurs;
  CFont police;
  police.CreatePointFontIndirect(&PoliceValeurs, dc);
  PoliceValeurs.lfHeight = hauteurSauvee;
  dc->SelectObject(&police);
  dc->SetTextColor(CouleurValeurs);
  // Offsets keep their sign; no offset stays none.
  auto decalage = [&](int d) {
    return d == 0 ? 0 : (d < 0 ? -1 : 1) * Environnement.ConvertirTaille(std::fabs(static_cast<double>(d)), dc);
  };
  const int dx = decalage(DecalageX), dy = decalage(DecalageY);
  const bool nominal = Nominal(r, AttributValeurs);
  CurseurValeurs textes;
  if (nominal) textes.Ouvrir(Base, relation, AttributValeurs);
  ParcoursPoints objets(*Base, r);
  int x, y;
  char texte[128], etiquette[128];
  while (objets.Suivant(x, y)) {
    const float v = objets.Valeur(AttributValeurs);
    if (nominal) {
      const int numero = NumeroValeur(v);
      if (numero <= 0) continue;
      textes.LireValeur(numero, texte);
      const int longueur = static_cast<int>(std::strlen(texte));
      // A label takes at most NombreCaracteres characters from the 1-based position
      // PremierCaractere, so "abcdefgh" with 3 and 4 gives "cdef"; texts shorter than that
      // position are skipped.
      if (PremierCaractere < 1 || longueur < PremierCaractere) continue;
      const int n = std::clamp(NombreCaracteres, 0, 100);
      std::snprintf(etiquette, sizeof etiquette, "%.*s", n, texte + PremierCaractere - 1);
    } else {
      if (!(v > kManquante)) continue;
      // Numbers use NombreDecimales clamped to 0..8, so 3.14159 with 2 gives "3.14".
      std::snprintf(etiquette, sizeof etiquette, "%.*f", std::clamp(NombreDecimales, 0, 8), static_cast<double>(v));
    }
    SupprimerEspacesFin(etiquette);
    CSize etendue;
    MesurerTexte(etendue, dc, TaillePoliceValeurs, &PoliceValeurs, etiquette);
    // The label font is selected again after measuring and before drawing.
    dc->SelectObject(&police);
    const int w = Environnement.ConvertirTaille(etendue.cx, dc), h = Environnement.ConvertirTaille(etendue.cy, dc);
    // The text starts half its width left of the offset point and half its height below it.
    dc->TextOut(x + dx - w / 2, y + dy + h / 2, etiquette, static_cast<int>(std::strlen(etiquette)));
  }
  dc->RestoreDC(etat);
  dc->SetTextColor(0);
}

void RepresentationSymbole::TracerDiagrammes(CDC* dc) {
  if (TypeDiagramme == 0 || !Base || !dc) return;
  const int relation = Base->ChercherRelation(NomRelation);
  if (!relation) return;
  RelationDico& r = *Base->Relations[relation];
  std::vector<int> attributs;
  std::vector<COLORREF> couleurs;
  // Attributes that are not found are dropped together with their colours, so attributs and
  // couleurs stay paired by index.
  const int nombre = std::clamp(NombreAttributsDiagramme, 0, dft::kAttributsDiagramme);
  for (int i = 0; i < nombre; ++i)
    if (const int a = Base->ChercherAttribut(relation, NomsAttributsDiagramme[i])) {
      attributs.push_back(a);
      couleurs.push_back(CouleursDiagramme[i]);
    }
  if (attributs.empty() || TypeDiagramme < 1 || TypeDiagramme > 3) return;
  const int n = static_cast<int>(attributs.size());
  const bool impression = Environnement.TesterImpression(dc) != 0;
  const double T = TailleReferenceDiagramme;
  const int etat = dc->SaveDC();
  dc->SetROP2(R2_COPYPEN);
  // One solid brush per kept attribute, indexed like attributs.
  std::vector<CBrush> brosses(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) brosses[static_cast<std::size_t>(i)].CreateSolidBrush(couleurs[static_cast<std::size_t>(i)]);
  CPen plume(PS_SOLID, TypeDiagramme == 3 ? 2 : 1, CouleurContourDiagramme);
  dc->SelectObject(&plume);
  ParcoursPoints objets(*Base, r);
  int x, y;
  auto t = [&](double v) { return Transformer(TransformationDiagramme, v); };
  if (TypeDiagramme == 1) {
    int tailleAttribut = 0;
    if (ModeTailleDiagramme == 2) {
      tailleAttribut = Base->ChercherAttribut(relation, NomAttributTailleDiagramme);
      if (!tailleAttribut) {
        dc->RestoreDC(etat);
        return;
      }
    }
    // k makes a stretched value equal to ValeurReferenceDiagramme give radius T: with T = 300 and
    // reference 100 under the default mode, a sum of 400 gives sqrt(400 × 900) = 600.
    const double k = T * T / Etirer(EtirementTailleDiagramme, ValeurReferenceDiagramme);
    while (objets.Suivant(x, y)) {
      double total = 0.0, somme = 0.0;
      for (int a : attributs) {
        const float v = objets.Valeur(a);
        // total sums the transformed values and splits the pie; somme sums the absolute raw values
        // and sets the radius in mode 1.
        if (v > kManquante) total += t(v), somme += std::fabs(v);
      }
      if (!(total > 0.0)) continue;
      double rayon = T;
      if (ModeTailleDiagramme == 1) {
        rayon = std::sqrt(Etirer(EtirementTailleDiagramme, somme) * k);
      } else if (ModeTailleDiagramme == 2) {
        const float w = objets.Valeur(tailleAttribut);
        if (!(w > kManquante)) continue;
        rayon = std::sqrt(Etirer(EtirementTailleDiagramme, w) * k);
      }
      if (!std::isfinite(rayon)) continue;
      const int rp = Environnement.ConvertirTaille(rayon, dc);
      // Pies under 3 pixels or beyond kPixelMax in radius are skipped.
      if (rp < 3 || rp > kPixelMax) continue;
      double q = 0.0;
      int xa = x + rp, ya = y;
      // Slices start at angle 0 on the right and advance by each share of total, so shares 0.25
      // and 0.75 give slices 0–90 and 90–360 degrees. Screen y grows downward, so sin is
      // subtracted except when printing.
      for (int i = 0; i < n; ++i) {
        const float v = objets.Valeur(attributs[static_cast<std::size_t>(i)]);
        const double part = v > kManquante ? t(v) / total : 0.0;
        if (!(part > 0.0)) continue;
        q += part;
        const int xb = x + static_cast<int>(rp * std::cos(2 * kPi * q));
        const int yb = impression ? y + static_cast<int>(rp * std::sin(2 * kPi * q))
                                  : y - static_cast<int>(rp * std::sin(2 * kPi * q));
        dc->SelectObject(&brosses[static_cast<std::size_t>(i)]);
        // The bounding box gets one extra pixel on the right and at the bottom.
        dc->Pie(x - rp, y - rp, x + rp + 1, y + rp + 1, xa, ya, xb, yb);
        xa = xb, ya = yb;
      }
    }
  } else {
    // Bars and spokes share this scale: a value whose transform equals t(ValeurReferenceDiagramme)
    // gets length T.
    const double k = T / t(ValeurReferenceDiagramme);
    if (!std::isfinite(k)) {  // t(Vref) = 0: no scale, no diagram
      dc->RestoreDC(etat);
      return;
    }
    auto longueur = [&](int a) {
      const float v = objets.Valeur(a);
      // With TransformationDiagramme 2, reference 100 and T 300, k is 300 / 10 = 30, so v = 400
      // gives |20 × 30| = 600 before conversion.
      return Environnement.ConvertirTailleSurface(v > kManquante ? std::fabs(t(v) * k) : 0.0, dc);
    };
    if (TypeDiagramme == 2) {
      // Bar width is 100 size units converted for the device; below 2 no bar is drawn.
      const int b = Environnement.ConvertirTailleBornee(100.0, dc);
      if (b >= 2)
        while (objets.Suivant(x, y)) {
          // The n bars sit side by side, centred on x, with their base on y. They grow upward on
          // screen and downward when printing.
          int gauche = x - (n * b) / 2;
          for (int i = 0; i < n; ++i, gauche += b) {
            const int h = longueur(attributs[static_cast<std::size_t>(i)]);
            dc->SelectObject(&brosses[static_cast<std::size_t>(i)]);
            dc->Rectangle(gauche, y, gauche + b, impression ? y + h : y - h);
          }
        }
    } else if (n >= 3) {
      // Spokes and outline are lines only, so no brush fills the polygon.
      dc->SelectStockObject(NULL_BRUSH);
      std::vector<POINT> pointes(static_cast<std::size_t>(n));
      while (objets.Suivant(x, y)) {
        for (int i = 0; i < n; ++i) {
          const double L = longueur(attributs[static_cast<std::size_t>(i)]);
          double a;
          // Three to six spokes use fixed angles; more are spread evenly, so 8 spokes fall every
          // 45 degrees.
          if (n == 3) {
            const double angles[3] = {90.0, -30.0, 210.0};
            a = angles[i];
          } else if (n == 4) {
            const double angles[4] = {0.0, 90.0, 180.0, 270.0};
            a = angles[i];
          } else if (n == 5) {
            const double angles[5] = {0.0, 72.0, 144.0, 216.0, -72.0};
            a = angles[i];
          } else if (n == 6) {
            const double angles[6] = {0.0, 60.0, 120.0, 180.0, -120.0, -60.0};
            a = angles[i];
          } else {
            a = i * 360.0 / n;
          }
          const double rad = a * kPi / 180.0;
          pointes[static_cast<std::size_t>(i)] = {static_cast<int>(x + L * std::cos(rad)),
                                                  static_cast<int>(y + L * std::sin(rad))};
        }
        // Each spoke runs from the object to its tip; the outline then joins the tips and closes
        // on the first one through i % n.
        for (const POINT& p : pointes) {
          dc->MoveTo(x, y);
          dc->LineTo(p.x, p.y);
        }
        dc->MoveTo(pointes[0].x, pointes[0].y);
        for (int i = 1; i <= n; ++i) dc->LineTo(pointes[static_cast<std::size_t>(i % n)].x,
                                                 pointes[static_cast<std::size_t>(i % n)].y);
      }
    }
  }
  dc->RestoreDC(etat);
}
