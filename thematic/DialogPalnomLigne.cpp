/*
 * The line legend editor fills CDialogPalnom's shared list from a RepresentationLigne and draws
 * each entry's sample as a pen stroke. It edits colour, thickness and style through
 * CDialogTraitChoisir, either for one row with the right button or for every entry with
 * Initialiser. It writes the entries back into the record on OK, and only for the duration of a
 * preview on Apply. Entries hold thickness as the record's value divided by 100.
 * LireRepresentation must run first: with a null record, OK and Apply write nothing.
 */
#include "thematic/DialogPalnomLigne.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "database/PlumesRelation.h"
#include "database/RepresentationLigne.h"
#include "database/SessionBase.h"
#include "palette/DialogTraitChoisir.h"
#include "platform/DC.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/DessinApercu.h"
#include "thematic/LiensThematique.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEntreeDefaut = 1;
constexpr double kEpaisseurDefaut = 0.05;  // millimetres
constexpr int kStyleLiberee = 1;           // dotted
// The record keeps thickness in hundredths of the entries' value: a stored 5 reads as 0.05 and is
// written back as 5.
constexpr double kCentiemes = 100.0;
constexpr int kPixelsEchantillon = 20;
constexpr int kXFinClicDroit = 90;
constexpr int kModeParAttributs = 3;

}  // namespace

// The sample column, x from 10 to 80, is at once the row-drag handle and the target for row and
// colour drops. The edit fields sit at 90 and 210.
const GeometrieEditeur CDialogPalnomLigne::kGeometrie = {
    75,        // list top
    90, 210,   // edit fields and texts
    100, 220,  // captions
    360,       // rows
    10, 80,    // row drag on the sample
    10, 20, 15,
    10, 80,  // row drops
    10, 80,  // colour drops
    360,
};

BEGIN_MESSAGE_MAP(CDialogPalnomLigne, CDialogPalnom)
  ON_WM_RBUTTONDOWN()
  ON_BN_CLICKED(IDC_PALNOM_INITIALISER, &CDialogPalnomLigne::InitialiserEntrees)
END_MESSAGE_MAP()

CDialogPalnomLigne::CDialogPalnomLigne(CWnd* parent)
    : CDialogPalnom(IDD_PALNOM_LIGNE, fppalv::kLegendeLignes, kGeometrie, parent) {
  // Run from this constructor, where this class's overrides of the entry defaults are already in
  // effect.
  Initialiser();
}

EntreeLegende CDialogPalnomLigne::EntreeDefaut() const {
  EntreeLegende e;
  e.Couleur = CouleurPalette(kEntreeDefaut);
  e.Style = 0;
  e.Epaisseur = kEpaisseurDefaut;
  return e;
}

// A slot freed by Cut shows the first display-palette colour with a dotted pen.
EntreeLegende CDialogPalnomLigne::EntreeLiberee() const {
  EntreeLegende e;
  e.Couleur = CouleurPalette(PaletteEcran.PremiereEntree);
  e.Style = kStyleLiberee;
  e.Epaisseur = kEpaisseurDefaut;
  return e;
}

// Looks like a freed slot, with both value and label set to the unknown-value text.
EntreeLegende CDialogPalnomLigne::EntreeSeuleCoupee() const {
  EntreeLegende e = EntreeLiberee();
  e.DefinirTextes(legende::kValeurInconnue, legende::kValeurInconnue);
  return e;
}

EntreeLegende CDialogPalnomLigne::CopieInitiale() const {
  EntreeLegende e = EntreeDefaut();
  e.DefinirTextes(legende::kValeurInconnue, legende::kValeurInconnue);
  return e;
}

void CDialogPalnomLigne::LireRepresentation(RepresentationLigne* r) {
  Ligne = r;
  if (!r) return;
  Base = r->Base;
  // The relation is looked up by name, and is 0 when the record has no base.
  Relation = Base ? Base->ChercherRelation(r->NomRelation) : 0;
  Attribut = r->AttributNominal;
  // A negative count reads as 0 and one above 100 as 100, so the loop never passes the arrays'
  // end.
  NombreValeurs = std::clamp(r->NombreValeurs, 0, kEntrees);
  for (int i = 0; i < NombreValeurs; ++i) {
    EntreeLegende& e = Entrees[i];
    e.DefinirTextes(r->Valeurs[i], r->Libelles[i]);
    e.Couleur = r->CouleursLegende[i];
    e.Style = r->StylesLegende[i];
    e.Epaisseur = r->EpaisseursLegende[i] / kCentiemes;
  }
  // After a read the next Sort is ascending, and ApresLecture(true) also resets the clipboard.
  SensTri = 1;
  ApresLecture(true);
}

void CDialogPalnomLigne::TracerEchantillon(CDC* dc, const EntreeLegende& e, int y) {
  CPen plume;
  // The pen gets the thickness in the record's hundredths, bounded by the 20-pixel sample. The
  // stroke runs 8 pixels below the row top across the sample column.
  plumes::CreerPlumeLigneBornee(plume, e.Couleur, e.Epaisseur * kCentiemes, e.Style, dc, kPixelsEchantillon);
  CPen* ancien = dc->SelectObject(&plume);
  dc->MoveTo(10, y + 8);
  dc->LineTo(80, y + 8);
  dc->SelectObject(ancien);
}

void CDialogPalnomLigne::TracerInformation(CDC* dc) {
  // The current entry's thematic number is shown at x 390. Five blanks overwrite any earlier
  // number when the colour is not a thematic one.
  const int numero = NumeroThematique(Entrees[EntreeCourante].Couleur);
  char texte[16];
  if (numero >= 0)
    std::snprintf(texte, sizeof texte, "%3d", numero);
  else
    std::snprintf(texte, sizeof texte, "     ");
  TracerTexteInformation(dc, 390, texte);
}

void CDialogPalnomLigne::OnRButtonDown(UINT, CPoint p) {
  if (!ValiderSaisie()) return;
  // Only presses strictly between x 10 and 90 open the pen chooser, and only after the edit fields
  // were accepted.
  if (p.x <= 10 || p.x >= kXFinClicDroit) return;
  const int ligne = LigneSousPoint(p);
  if (ligne < 0) return;
  // UpdateWindow paints the newly current row before the modal chooser opens over it.
  if (ligne != EntreeCourante) {
    ChangerCourante(ligne);
    UpdateWindow();
  }
  EntreeLegende& e = Entrees[EntreeCourante];
  CDialogTraitChoisir trait(e.Couleur, e.Epaisseur * kCentiemes, e.Style, this);
  if (trait.DoModal() != IDOK) return;
  e.Couleur = trait.Couleur;
  e.Epaisseur = trait.Epaisseur / kCentiemes;
  e.Style = trait.CodeStyle;
  // Only a 60-pixel band of the sample column around the press is repainted, not the whole list.
  CRect r(10, p.y - 30, 80, p.y + 30);
  InvalidateRect(&r, TRUE);
  RepeindreInformation();
}

// The chooser starts from the current entry's pen, and its result goes to every entry. With an
// empty legend the chooser still opens but nothing changes.
void CDialogPalnomLigne::InitialiserEntrees() {
  if (!ValiderSaisie()) return;
  const EntreeLegende& c = Entrees[EntreeCourante];
  CDialogTraitChoisir trait(c.Couleur, c.Epaisseur * kCentiemes, c.Style, this);
  if (trait.DoModal() != IDOK) return;
  for (int i = 0; i < NombreValeurs; ++i) {
    Entrees[i].Couleur = trait.Couleur;
    Entrees[i].Style = trait.CodeStyle;
    Entrees[i].Epaisseur = trait.Epaisseur / kCentiemes;
  }
  Invalidate(TRUE);
}

namespace {
// Values, colours, styles and thicknesses are written, with values cut to the record's field size.
// Labels are not written here: OK adds them, Apply leaves them alone.
void EcrireLegende(RepresentationLigne& r, const EntreeLegende* entrees, int n) {
  r.NombreValeurs = n;
  for (int i = 0; i < n; ++i) {
    CopierTronque(r.Valeurs[i], sizeof r.Valeurs[i], entrees[i].Valeur);
    r.CouleursLegende[i] = entrees[i].Couleur;
    r.StylesLegende[i] = entrees[i].Style;
    r.EpaisseursLegende[i] = entrees[i].Epaisseur * kCentiemes;
  }
}
}  // namespace

void CDialogPalnomLigne::OnOK() {
  if (!ValiderSaisie()) return;
  if (Ligne) {
    EcrireLegende(*Ligne, Entrees, NombreValeurs);
    for (int i = 0; i < NombreValeurs; ++i)
      CopierTronque(Ligne->Libelles[i], sizeof Ligne->Libelles[i], Entrees[i].Libelle);
  }
  CDialog::OnOK();
}

void CDialogPalnomLigne::Appliquer() {
  if (!Ligne) return;
  // The view is cleaned first: lines drawn over the old ones would mix.
  LiensCadreThematique.RedessinerVue();
  // The whole record is saved, switched to drawing by attributes with the edited legend, drawn
  // once over the client area, then restored. The edits therefore reach the record only through
  // OK.
  const RepresentationLigne sauve = *Ligne;
  Ligne->ModeLignes = kModeParAttributs;
  EcrireLegende(*Ligne, Entrees, NombreValeurs);
  TracerApercu([this](CDC* dc) { Ligne->Tracer(dc); }, Environnement.LargeurClient - 1,
               Environnement.HauteurClient - 1);
  *Ligne = sauve;
}

// After the Benday and Contrast dialogs a repaint is asked only when the screen does not use a
// palette.
bool CDialogPalnomLigne::RepeindreApresBenday() const { return !Environnement.EcranAPalette; }
