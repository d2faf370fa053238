// Drawing a line relation: all arcs, contour lines, or widths and colours
// by attributes.
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/PlumesRelation.h"
#include "database/RepresentationLigne.h"
#include "database/SessionBase.h"
#include "document/ArcRelation.h"
#include "platform/DC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Marks a missing value. valeur returns it for an attribute or column out of range, and the
// contour test rejects it with v > kManquante.
constexpr float kManquante = -1e30f;

// Applied both to the range and to a value's offset from ValeurMinimum, so the stretched width
// still runs from EpaisseurMinimum at the minimum to EpaisseurMaximum at the maximum. 1 is log(d +
// 1), 2 is the square root, anything else leaves d unchanged.
double Etirer(int etirement, double d) {
  switch (etirement) {
    case 1: return std::log(d + 1.0);
    case 2: return std::sqrt(d);
    default: return d;
  }
}

// A multiple test for contours: with an interval of 200, v = 400 gives 2 and is true, while v =
// 450 gives 2.25 and is false. NaN and infinite quotients are false.
bool Entier(double q) { return std::isfinite(q) && std::floor(q) == q; }

// A pen made again only when its settings change from one arc to the next.
class PlumeCourante {
 public:
  explicit PlumeCourante(CDC* dc) : m_dc(dc) {}
  // m_faite is false at first, so the first call always makes a pen. After that, a pen is made
  // only when the colour, width or style differs from the last one chosen.
  void Choisir(COLORREF couleur, double epaisseur, int style) {
    if (m_faite && couleur == m_couleur && epaisseur == m_epaisseur && style == m_style) return;
    CPen nouvelle;
    plumes::CreerPlumeLigne(nouvelle, couleur, epaisseur, style, m_dc);
    m_dc->SelectObject(&nouvelle);  // the device context keeps a copy
    m_faite = true;
    m_couleur = couleur, m_epaisseur = epaisseur, m_style = style;
  }

 private:
  CDC* m_dc;
  bool m_faite = false;
  COLORREF m_couleur = 0;
  double m_epaisseur = 0.0;
  int m_style = 0;
};

}  // namespace

double RepresentationLigne::LargeurValeur(double v) const {
  // Written as a negation so that a NaN value also gets -1 and is not drawn.
  if (!(v >= ValeurMinimum && v <= ValeurMaximum)) return -1.0;
  const double etendue = Etirer(EtirementEpaisseur, static_cast<double>(ValeurMaximum) - ValeurMinimum);
  // Example with stretch 1, minimum 0, maximum 99 and v = 9: log(10) / log(100) = 0.5, so the
  // width lies halfway between EpaisseurMinimum and EpaisseurMaximum. A zero or non-finite
  // stretched range gives the minimum width.
  if (etendue == 0.0 || !std::isfinite(etendue)) return EpaisseurMinimum;
  return EpaisseurMinimum +
         Etirer(EtirementEpaisseur, v - ValeurMinimum) * (EpaisseurMaximum - EpaisseurMinimum) / etendue;
}

void RepresentationLigne::Tracer(CDC* dc) {
  if (ModeLignes == 0 || !Base || !dc || !Base->FenetreEtudeCourante) return;
  const int relation = Base->ChercherRelation(NomRelation);
  if (!relation) return;
  RelationDico* r = Base->Relations[relation];
  // Attribute numbers that LireDft set above 0 are looked up again from their names; one left at 0
  // stays 0.
  if (AttributNumerique > 0) AttributNumerique = Base->ChercherAttribut(relation, NomAttributNumerique);
  if (AttributNominal > 0) AttributNominal = Base->ChercherAttribut(relation, NomAttributNominal);
  // The pens, brushes, mode and brush colour go back as they were.
  const int etat = dc->SaveDC();
  dc->SetDCBrushColor(Couleur);

  const double* f = Base->FenetreEtudeCourante->Fenetre;
  auto arc = std::make_unique<ArcRelation>();
  CurseurObjets curseur;
  // One more slot than the object has values, so that columns 1..NombreValeursObjet index it
  // directly. A negative count is taken as 0.
  std::vector<float> valeurs(static_cast<std::size_t>(std::max(r->NombreValeursObjet, 0)) + 1);
  auto valeur = [&](int attribut) {
    // Maps an attribute number to its column, then reads that column's value for the object just
    // read by the cursor.
    if (attribut < 1 || attribut > r->NombreAttributs) return kManquante;
    const int colonne = r->Attributs[attribut]->Numero;
    return colonne >= 1 && colonne <= r->NombreValeursObjet ? valeurs[static_cast<std::size_t>(colonne)] : kManquante;
  };
  // Each object of the window whose arc box meets the window: dessiner
  // decides, from the object's values, whether and how to draw the arc.
  auto parcourir = [&](auto dessiner) {
    // If the cursor does not open, nothing is drawn and the device context is still restored.
    if (!curseur.Ouvrir(r)) return;
    for (int lu; (lu = curseur.LireObjetSuivant(valeurs.data())) != CurseurObjets::kFin;) {
      if (lu != CurseurObjets::kObjetDansFenetre) continue;
      const int bloc = curseur.BlocGeometrie;
      if (!curseur.LirePositionObjet(bloc, *arc)) continue;
      if (!(f[0] <= arc->Fenetre[2] && f[2] >= arc->Fenetre[0] && f[1] <= arc->Fenetre[3] && f[3] >= arc->Fenetre[1]))
        continue;
      // dessiner runs before the points are read, so an arc that is skipped never loads its
      // points; dessiner selects the pen and brush the arc is drawn with.
      if (!dessiner()) continue;
      if (curseur.LirePointsObjet(bloc, *arc)) arc->Tracer(dc);
    }
    curseur.Fermer();
  };

  CBrush brosse;
  brosse.CreateSolidBrush(Couleur);
  PlumeCourante plume(dc);
  if (ModeLignes == 1) {
    // Mode 1 chooses one pen before the loop, and every arc is drawn with it.
    plume.Choisir(Couleur, Epaisseur, Style);
    dc->SelectObject(&brosse);
    parcourir([] { return true; });
  } else if (ModeLignes == 2 && AttributNumerique > 0) {
    // Both pens are made once and only selected per arc. The main test comes first, so with
    // intervals 200 and 40, a height of 400 gets the main pen, 440 gets the secondary pen, and 450
    // is not drawn.
    CPen maitresse, secondaire;
    plumes::CreerPlumeLigne(maitresse, CouleurMaitresse, EpaisseurMaitresse, Style, dc);
    plumes::CreerPlumeLigne(secondaire, CouleurSecondaire, EpaisseurSecondaire, Style, dc);
    dc->SelectObject(&brosse);
    // Guards the division even if the setting was changed after LireDft.
    if (EquidistanceMaitresse == 0.0) EquidistanceMaitresse = 1.0;
    parcourir([&] {
      const double v = valeur(AttributNumerique);
      if (!(v > kManquante)) return false;  // a missing height is no contour
      if (CourbesMaitresses && Entier(v / EquidistanceMaitresse)) {
        dc->SelectObject(&maitresse);
        return true;
      }
      // A secondary interval of 0 draws every height that is not on a main contour with the
      // secondary pen.
      if (CourbesSecondaires && (EquidistanceSecondaire == 0.0 || Entier(v / EquidistanceSecondaire))) {
        dc->SelectObject(&secondaire);
        return true;
      }
      return false;
    });
  } else if (ModeLignes == 3) {
    dc->SetROP2(R2_COPYPEN);
    // Numeric attribute only: one colour and style, with a width taken from each value. Values
    // outside the range are not drawn.
    if (AttributNumerique > 0 && AttributNominal == 0) {
      dc->SelectObject(&brosse);
      parcourir([&] {
        const double largeur = LargeurValeur(valeur(AttributNumerique));
        if (!(largeur >= 0.0)) return false;
        plume.Choisir(Couleur, largeur, Style);
        return true;
      });
    } else if (AttributNominal > 0) {
      // Each arc's value number is turned into its text, and the arc is drawn with the first of
      // the first entrees legend entries whose text is the same. An arc with no matching entry is
      // skipped.
      CurseurValeurs textes;
      textes.Ouvrir(Base, relation, AttributNominal);
      const int entrees = std::clamp(NombreValeurs, 0, dft::kEntreesLegende);
      bool trouve = false;
      CBrush brosseEntree;
      int entreeBrosse = -1;
      char texte[101];
      parcourir([&] {
        double largeur = 0.0;
        if (AttributNumerique > 0) {
          largeur = LargeurValeur(valeur(AttributNumerique));
          if (!(largeur > 0.0)) return false;
        }
        const float v = valeur(AttributNominal);
        const int numero = NumeroValeur(v);
        if (numero < 1)
          CopierTronque(texte, sizeof texte, plumes::TexteValeurManquante());
        else
          textes.LireValeur(numero, texte);
        int e = 0;
        while (e < entrees && std::strcmp(Valeurs[e], texte) != 0) ++e;
        if (e == entrees) return false;
        trouve = true;
        if (AttributNumerique <= 0) largeur = EpaisseursLegende[e];
        if (!(largeur > 0.0)) return false;
        plume.Choisir(CouleursLegende[e], largeur, StylesLegende[e]);
        // The brush is made again only when the legend entry differs from the previous drawn
        // arc's.
        if (e != entreeBrosse) {
          brosseEntree.DeleteObject();
          brosseEntree.CreateSolidBrush(CouleursLegende[e]);
          dc->SelectObject(&brosseEntree);
          entreeBrosse = e;
        }
        return true;
      });
      // Shown when not a single arc matched any legend entry.
      if (!trouve) plumes::AfficherModalitesDifferentes(dc);
    }
  }
  dc->RestoreDC(etat);
}
