/*
 * Sets how point symbol sizes follow a numeric attribute. The constructor copies the record's
 * bounds, reference value and sizes (hundredths, shown as millimetres) into members. Edits and
 * scale clicks exchange these members and repaint a three-symbol sample sized by TailleValeur, and
 * the scale radio enables only the controls its rule uses. Valides gates both the sample and
 * Apply; a refused Apply sets m_refus, which an accepted edit clears. Apply swaps the members into
 * the record for one preview drawing and then restores the record.
 */
#include "thematic/DialogPalnumSymbole.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "database/RepresentationSymbole.h"
#include "database/StatistiquesAttribut.h"
#include "database/TracerSymbole.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/DessinApercu.h"
#include "thematic/LiensThematique.h"

#include <cmath>

namespace {

// These controls are enabled only under the surface rule, the only rule that uses the reference
// value and size.
constexpr int kGroupeReference[] = {IDC_PALNUM_GROUPE_REFERENCE, IDC_PALNUM_TITRE_REFERENCE,
                                    IDC_PALNUM_TITRE_TAILLE_REFERENCE, IDC_PALNUM_REFERENCE,
                                    IDC_PALNUM_TAILLE_REFERENCE};
// These controls are enabled only under the size rule, the only rule that uses the minimum and
// maximum sizes.
constexpr int kGroupeBornes[] = {IDC_PALNUM_GROUPE_BORNES, IDC_PALNUM_TITRE_TAILLE_MAXIMUM,
                                 IDC_PALNUM_TITRE_TAILLE_MINIMUM, IDC_PALNUM_EPAISSEUR_MINIMUM,
                                 IDC_PALNUM_EPAISSEUR_MAXIMUM};

const char* Incoherentes() {
  return Environnement.Texte("Valeurs incohérentes !", "Valores incoherentes !", "Wrong values !");
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogPalnumSymbole, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_PALNUM_AUTO, &CDialogPalnumSymbole::OnAuto)
ON_BN_CLICKED(IDC_PALNUM_APPLIQUER, &CDialogPalnumSymbole::OnAppliquer)
ON_EN_CHANGE(IDC_PALNUM_MINIMUM, &CDialogPalnumSymbole::OnChangement)
ON_EN_CHANGE(IDC_PALNUM_MAXIMUM, &CDialogPalnumSymbole::OnChangement)
ON_EN_CHANGE(IDC_PALNUM_REFERENCE, &CDialogPalnumSymbole::OnChangement)
ON_EN_CHANGE(IDC_PALNUM_EPAISSEUR_MAXIMUM, &CDialogPalnumSymbole::OnChangement)
ON_EN_CHANGE(IDC_PALNUM_EPAISSEUR_MINIMUM, &CDialogPalnumSymbole::OnChangement)
ON_EN_CHANGE(IDC_PALNUM_TAILLE_REFERENCE, &CDialogPalnumSymbole::OnChangement)
ON_BN_CLICKED(IDC_PALNUM_SURFACE, &CDialogPalnumSymbole::OnEchelle)
ON_BN_CLICKED(IDC_PALNUM_TAILLE, &CDialogPalnumSymbole::OnEchelle)
ON_BN_CLICKED(IDC_PALNUM_LARGEUR, &CDialogPalnumSymbole::OnEchelle)
END_MESSAGE_MAP()

CDialogPalnumSymbole::CDialogPalnumSymbole(RepresentationSymbole* representation, int relation, int attribut,
                                           CWnd* parent)
    : CDialog(IDD_PALNUM_SYMBOLE, parent),
      Representation(representation),
      Base(representation ? representation->Base : nullptr),
      Relation(relation),
      Attribut(attribut) {
  // Without a record the header defaults remain, and Base is null.
  if (!representation) return;
  ValeurTailleMinimum = representation->ValeurTailleMinimum;
  ValeurTailleMaximum = representation->ValeurTailleMaximum;
  ValeurReference = representation->ValeurReference;
  TailleMinimum = representation->TailleMinimum / 100.0;
  TailleMaximum = representation->TailleMaximum / 100.0;
  TailleReference = representation->TailleReference / 100.0;
  EchelleTaille = representation->EchelleTaille;
}

// A size or value that is not a finite number makes the settings invalid
// (the drawing cannot use it).
bool CDialogPalnumSymbole::Valides() const {
  for (double v : {ValeurTailleMinimum, ValeurTailleMaximum, ValeurReference, TailleMinimum, TailleMaximum,
                   TailleReference})
    if (!std::isfinite(v)) return false;
  // A zero reference value would be a divisor in the surface rule.
  if (ValeurReference == 0.0) return false;
  // Bounds out of order are refused under the size and width rules, but not under the surface
  // rule.
  if (EchelleTaille != kSurface && ValeurTailleMaximum < ValeurTailleMinimum) return false;
  // Sizes may be zero, but the reference size must be positive.
  return TailleMinimum >= 0.0 && TailleMaximum >= 0.0 && TailleReference > 0.0;
}

double CDialogPalnumSymbole::TailleValeur(double v) const {
  switch (EchelleTaille) {
    case kSurface: {
      // Under the surface rule the squared size grows with the value and the reference value gives
      // the reference size: a 4 mm (400) reference at value 100 gives k = 1600, so value 25 gives
      // sqrt(1600 × 25) = 200, half the size for a quarter of the value.
      const double k = (TailleReference * 100.0) * (TailleReference * 100.0) / ValeurReference;
      return std::sqrt(k * v);
    }
    case kTaille: {
      // A straight line from (minimum value, minimum size) to (maximum value, maximum size):
      // values 0 to 10 and sizes 1 to 4 mm give k = 30, so value 5 gives 250. Equal value bounds
      // divide by zero and give a non-finite size, which the sample reports as too small.
      const double k = (TailleMaximum * 100.0 - TailleMinimum * 100.0) / (ValeurTailleMaximum - ValeurTailleMinimum);
      return TailleMinimum * 100.0 + k * (v - ValeurTailleMinimum);
    }
    // Under the width rule, and for any other code, the size is the value itself scaled by 100000.
    default: return v * 100000.0;
  }
}

void CDialogPalnumSymbole::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PALNUM_MINIMUM, ValeurTailleMinimum);
  DDX_Text(pDX, IDC_PALNUM_MAXIMUM, ValeurTailleMaximum);
  DDX_Text(pDX, IDC_PALNUM_REFERENCE, ValeurReference);
  DDX_Text(pDX, IDC_PALNUM_EPAISSEUR_MAXIMUM, TailleMaximum);
  DDX_Text(pDX, IDC_PALNUM_EPAISSEUR_MINIMUM, TailleMinimum);
  DDX_Text(pDX, IDC_PALNUM_TAILLE_REFERENCE, TailleReference);
  // No range checks run here; Valides and OnOK do them.
  DDX_Radio(pDX, IDC_PALNUM_SURFACE, EchelleTaille);
}

// The value bounds stay enabled under every rule; under the width rule both groups are disabled.
void CDialogPalnumSymbole::Activer() {
  for (int id : kGroupeReference)
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(EchelleTaille == kSurface);
  for (int id : kGroupeBornes)
    if (CWnd* c = GetDlgItem(id)) c->EnableWindow(EchelleTaille == kTaille);
}

BOOL CDialogPalnumSymbole::OnInitDialog() {
  CDialog::OnInitDialog();
  // Enables the groups for the constructor's rule before the fields are shown.
  Activer();
  UpdateData(FALSE);
  return TRUE;
}

void CDialogPalnumSymbole::OnEchelle() {
  // If a field is refused, the groups keep their previous state.
  if (!UpdateData(TRUE)) return;
  Activer();
  Invalidate(TRUE);
}

void CDialogPalnumSymbole::OnChangement() {
  if (!UpdateData(TRUE)) return;
  // Any accepted edit brings the sample back after a refused Apply.
  m_refus = false;
  Invalidate(TRUE);
}

void CDialogPalnumSymbole::OnAuto() {
  int total = 0, definis = 0, indefinis = 0;
  double minimum = 0, maximum = 0, somme = 0, moyenne = 0, variance = 0, ecart = 0;
  if (!CalculerStatistiquesAttribut(Base, Relation, Attribut, total, definis, indefinis, minimum, maximum, somme,
                                    moyenne, variance, ecart, 0, nullptr))
    return;
  // Reading the fields first keeps the user's pending edits in the other fields, which the
  // UpdateData(FALSE) below would otherwise overwrite with older member values.
  if (!UpdateData(TRUE)) return;
  ValeurTailleMinimum = ArrondirInferieur(minimum, 5);
  ValeurTailleMaximum = ArrondirSuperieur(maximum, 5);
  UpdateData(FALSE);
  Invalidate(TRUE);
}

void CDialogPalnumSymbole::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The bound order is checked only under the size rule, while the sizes are checked under every
  // rule; the negated test also refuses a NaN reference size.
  if (EchelleTaille == kTaille && ValeurTailleMaximum < ValeurTailleMinimum) {
    AfxMessageBox(Environnement.Texte("Valeurs incohérentes !", "El maximo debe ser superior al minimo !",
                                      "Wrong values !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (TailleMinimum < 0.0 || TailleMaximum < 0.0 || !(TailleReference > 0.0)) {
    AfxMessageBox(Environnement.Texte("Valeurs incohérentes pour les tailles !", "Falsos valores para los tamaños !",
                                      "Wrong values for widths !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Nothing is written to the record here; the members hold the result.
  CDialog::OnOK();
}

void CDialogPalnumSymbole::OnAppliquer() {
  if (!UpdateData(TRUE)) return;
  if (!Valides() || !Representation) {
    // Said in the dialog, where the sample was.
    m_refus = true;
    Invalidate(TRUE);
    return;
  }
  m_refus = false;
  // This runs while the record still holds its own settings, before the temporary values below.
  LiensCadreThematique.RedessinerVue();
  RepresentationSymbole& r = *Representation;
  const int mode = r.ModeSymboles, echelle = r.EchelleTaille;
  const double tMin = r.TailleMinimum, tMax = r.TailleMaximum, tRef = r.TailleReference;
  // Saved so that only the preview is drawn with the dialog's values, and the record is back to
  // its own settings once Apply returns.
  const float vMin = r.ValeurTailleMinimum, vMax = r.ValeurTailleMaximum, vRef = r.ValeurReference;
  // Mode 2 holds only for the preview drawing.
  r.ModeSymboles = 2;
  r.TailleMinimum = TailleMinimum * 100.0;
  r.TailleMaximum = TailleMaximum * 100.0;
  r.TailleReference = TailleReference * 100.0;
  r.ValeurTailleMinimum = static_cast<float>(ValeurTailleMinimum);
  r.ValeurTailleMaximum = static_cast<float>(ValeurTailleMaximum);
  // The record stores values as float, so the preview uses them rounded to float precision.
  r.ValeurReference = static_cast<float>(ValeurReference);
  r.EchelleTaille = EchelleTaille;
  // The lambda captures the record by reference, so it draws with the temporary values.
  TracerApercu([&r](CDC* dc) { r.TracerSymboles(dc); }, Environnement.LargeurClient, Environnement.HauteurClient);
  r.ModeSymboles = mode;
  r.EchelleTaille = echelle;
  r.TailleMinimum = tMin;
  r.TailleMaximum = tMax;
  r.TailleReference = tRef;
  r.ValeurTailleMinimum = vMin;
  r.ValeurTailleMaximum = vMax;
  r.ValeurReference = vRef;
}

void CDialogPalnumSymbole::OnPaint() {
  CPaintDC dc(this);
  if (!Representation) return;
  // The sample's own area of the dialog.
  CRect cadre;
  GetClientRect(&cadre);
  if (CWnd* zone = GetDlgItem(IDC_PALNUM_APERCU)) {
    zone->GetWindowRect(&cadre);
    ScreenToClient(&cadre);
  }
  const int xTexte = cadre.left + 20, yTexte = cadre.top + cadre.Height() / 2 - 10;
  dc.SetBkMode(TRANSPARENT);
  auto deuxLignes = [&](const char* premiere, const char* seconde) {
    dc.TextOut(xTexte, yTexte, premiere);
    dc.TextOut(xTexte, yTexte + 20, seconde);
  };
  const char* pasDApercu = Environnement.Texte("Pas d'aperçu.", "No preview available.", "No preview available.");
  // A refused Apply is reported before the validity of the current fields is checked.
  if (m_refus) {
    deuxLignes(Environnement.Texte("Pas de tracé.", "No dibujo.", "No drawing."), Incoherentes());
    return;
  }
  if (!Valides()) {
    deuxLignes(pasDApercu, Incoherentes());
    return;
  }
  // Both branches give the size of the mean of the two bounds; under the surface rule with k =
  // 1600 and bounds 0 and 100, that is sqrt(80000) ≈ 283.
  const double milieu = EchelleTaille == kSurface
                            ? std::sqrt((TailleReference * 100.0) * (TailleReference * 100.0) / ValeurReference *
                                        (ValeurTailleMinimum + ValeurTailleMaximum) / 2.0)
                            : TailleValeur((ValeurTailleMinimum + ValeurTailleMaximum) / 2.0);
  const double tailles[3] = {TailleValeur(ValeurTailleMinimum), milieu, TailleValeur(ValeurTailleMaximum)};
  int pixels[3];
  for (int i = 0; i < 3; ++i)
    pixels[i] = std::isfinite(tailles[i]) && tailles[i] > 0.0 ? Environnement.ConvertirTaille(tailles[i], &dc) : 0;
  const int centre = cadre.CenterPoint().x;
  // The negated comparisons also catch NaN sizes; a largest symbol under 2 pixels leaves nothing
  // useful to show.
  if (!(tailles[0] >= 0.0) || !(tailles[1] >= 0.0) || pixels[2] < 2) {
    deuxLignes(pasDApercu, Environnement.Texte("Symboles trop petits.", "Simbolos muy pequeños.", "Symbols too small."));
    return;
  }
  // Three symbols one under the other must fit the area.
  if (pixels[2] >= cadre.Width() / 2 || 2 * (pixels[0] + pixels[1] + pixels[2]) + 60 > cadre.Height()) {
    deuxLignes(pasDApercu, Environnement.Texte("Symboles trop grands.", "Simbolos muy grandes.", "Symbols too big."));
    return;
  }
  const RepresentationSymbole& r = *Representation;
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  // The outline width (converted with the bounded conversion), the colours and the fill type all
  // come from the record, not from the dialog.
  CPen plume(PS_SOLID, Environnement.ConvertirTailleBornee(r.EpaisseurContour, &dc), r.CouleurContour);
  CBrush brosse(r.CouleurRemplissage);
  CPen* ancienCrayon = dc.SelectObject(&plume);
  CGdiObject* ancienneBrosse =
      r.TypeRemplissage >= 1 ? dc.SelectObject(&brosse) : dc.SelectStockObject(NULL_BRUSH);
  // Each symbol takes twice its pixel count plus a 20-pixel gap, as the fit test assumes: 5, 10
  // and 15 pixels put the centres at top + 25, 60 and 105, and the last symbol ends at 120.
  const int y[3] = {cadre.top + pixels[0] + 20, cadre.top + 2 * pixels[0] + pixels[1] + 40,
                    cadre.top + 2 * pixels[0] + 2 * pixels[1] + pixels[2] + 60};
  for (int i = 0; i < 3; ++i)
    if (tailles[i] > 0.0)
      TracerSymbole(nullptr, &dc, r.Forme, centre, y[i], pixels[i], r.TypeRemplissage >= 1 ? &brosse : nullptr);
  // The old brush is reselected through the CBrush overload before brosse and plume are destroyed.
  dc.SelectObject(static_cast<CBrush*>(ancienneBrosse));
  dc.SelectObject(ancienCrayon);
  dc.SelectPalette(ancienne, FALSE);
}
