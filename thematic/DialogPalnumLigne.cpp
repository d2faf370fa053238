/*
 * Two modal settings dialogs over a line record. The width dialog copies the record's value
 * bounds, widths (hundredths of a millimetre, shown as millimetres) and stretch into members. Each
 * width edit or stretch click exchanges those members and repaints a sample of up to three lines,
 * and Auto fills the bounds from the attribute's statistics. Apply lends the members to the record
 * just long enough to draw a map preview, then puts the record's own values back. The contour
 * dialog copies its record in OnInitDialog and keeps colours and fonts in members that their
 * buttons change, outside the data exchange.
 */
#include "thematic/DialogPalnumLigne.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "commun/Utilitaires.h"
#include "database/RepresentationLigne.h"
#include "database/SessionBase.h"
#include "database/StatistiquesAttribut.h"
#include "palette/BoutonsCouleur.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/FontDialog.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPages.h"
#include "thematic/DessinApercu.h"

#include <cmath>

namespace {

// Once a sample line would reach this many pixels, it is not drawn and a message replaces the rest
// of the sample.
constexpr int kLargeurMaxPixels = 100;

double Transformer(double x, int etirement) {
  switch (etirement) {
    case 1: return std::log(x + 1.0);
    case 2: return std::sqrt(x);
    default: return x;
  }
}

// Dash pattern from the last two digits of a style code.
int StyleTiret(int code) {
  // Only the remainder by 100 counts, so 203 and 3 both give dash-dot; a negative code leaves a
  // non-positive remainder and falls to solid.
  switch (code % 100) {
    case 1: return PS_DOT;
    case 2: return PS_DASH;
    case 3: return PS_DASHDOT;
    case 4: return PS_DASHDOTDOT;
    default: return PS_SOLID;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogPalnumLigne, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_PALNUM_AUTO, &CDialogPalnumLigne::OnAuto)
ON_BN_CLICKED(IDC_PALNUM_APPLIQUER, &CDialogPalnumLigne::OnAppliquer)
ON_EN_CHANGE(IDC_PALNUM_EPAISSEUR_MAXIMUM, &CDialogPalnumLigne::OnChangement)
ON_EN_CHANGE(IDC_PALNUM_EPAISSEUR_MINIMUM, &CDialogPalnumLigne::OnChangement)
ON_BN_CLICKED(IDC_PALNUM_LINEAIRE, &CDialogPalnumLigne::OnChangement)
ON_BN_CLICKED(IDC_PALNUM_LOGARITHME, &CDialogPalnumLigne::OnChangement)
ON_BN_CLICKED(IDC_PALNUM_RACINE, &CDialogPalnumLigne::OnChangement)
END_MESSAGE_MAP()

CDialogPalnumLigne::CDialogPalnumLigne(RepresentationLigne* representation, int relation, int attribut, CWnd* parent)
    : CDialog(IDD_PALNUM_LIGNE, parent),
      Representation(representation),
      Base(representation ? representation->Base : nullptr),
      Relation(relation),
      Attribut(attribut) {
  // Without a record the members keep their header defaults, and Base is null.
  if (!representation) return;
  ValeurMinimum = representation->ValeurMinimum;
  ValeurMaximum = representation->ValeurMaximum;
  // The record holds widths in hundredths of a millimetre and the fields show millimetres, so 35
  // becomes 0.35.
  EpaisseurMinimum = representation->EpaisseurMinimum / 100.0;
  EpaisseurMaximum = representation->EpaisseurMaximum / 100.0;
  EtirementEpaisseur = representation->EtirementEpaisseur;
}

// Linear example with values 0 to 10 and widths 5 to 50: the slope is 45 / 10 = 4.5 and the middle
// is 5 + 4.5 × 5 = 27.5; with the logarithm the slope is 45 / ln 11 ≈ 18.77 and the middle is 5 +
// 18.77 × ln 6 ≈ 38.6.
int CDialogPalnumLigne::LargeursApercu(double valeurMinimum, double valeurMaximum, double epaisseurMinimum,
                                       double epaisseurMaximum, int etirement, double largeurs[3]) {
  largeurs[0] = epaisseurMinimum;
  const double d = valeurMaximum - valeurMinimum;
  // The negated comparison makes a NaN span stop here too, leaving only the minimum width.
  if (!(d > 0.0)) return 1;
  const double pente = (epaisseurMaximum - epaisseurMinimum) / Transformer(d, etirement);
  const double milieu = epaisseurMinimum + pente * Transformer(d / 2.0, etirement);
  // Huge or infinite inputs can make the slope or the middle non-finite; the sample then falls
  // back to the single minimum line.
  if (!std::isfinite(pente) || !std::isfinite(milieu) || !std::isfinite(epaisseurMaximum)) return 1;
  largeurs[1] = milieu;
  largeurs[2] = epaisseurMaximum;
  return 3;
}

void CDialogPalnumLigne::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PALNUM_MINIMUM, ValeurMinimum);
  DDX_Text(pDX, IDC_PALNUM_MAXIMUM, ValeurMaximum);
  DDX_Text(pDX, IDC_PALNUM_EPAISSEUR_MAXIMUM, EpaisseurMaximum);
  DDX_Text(pDX, IDC_PALNUM_EPAISSEUR_MINIMUM, EpaisseurMinimum);
  DDX_Radio(pDX, IDC_PALNUM_LINEAIRE, EtirementEpaisseur);
}

// Equal bounds are accepted; only a maximum below the minimum is refused, with a message box in
// the user's language.
bool CDialogPalnumLigne::Coherent() {
  if (ValeurMaximum >= ValeurMinimum) return true;
  AfxMessageBox(Environnement.Texte("Valeurs incohérentes !", "El maximo debe ser superior al minimo !",
                                    "Wrong values !"),
                MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void CDialogPalnumLigne::OnAuto() {
  int total = 0, definis = 0, indefinis = 0;
  double minimum = 0, maximum = 0, somme = 0, moyenne = 0, variance = 0, ecart = 0;
  // If the statistics cannot be computed, the fields are left as they are.
  if (!CalculerStatistiquesAttribut(Base, Relation, Attribut, total, definis, indefinis, minimum, maximum, somme,
                                    moyenne, variance, ecart, 0, nullptr))
    return;
  ValeurMinimum = ArrondirInferieur(minimum, 5);
  ValeurMaximum = ArrondirSuperieur(maximum, 5);
  // The bound edits have no change handler in the message map, so pushing the new bounds does not
  // repaint by itself, hence the explicit Invalidate.
  UpdateData(FALSE);
  Invalidate(TRUE);
}

void CDialogPalnumLigne::OnChangement() {
  // A refused field stops here, so the sample keeps the last accepted values.
  if (!UpdateData(TRUE)) return;
  Invalidate(TRUE);
}

void CDialogPalnumLigne::OnOK() {
  // Nothing is written to the record here; the members hold the result.
  if (!UpdateData(TRUE)) return;
  if (!Coherent()) return;
  CDialog::OnOK();
}

void CDialogPalnumLigne::OnAppliquer() {
  // Without a record, Apply does nothing and shows no message; an incoherent range first shows
  // Coherent's message.
  if (!UpdateData(TRUE) || !Coherent() || !Representation) return;
  RepresentationLigne& r = *Representation;
  // Saved so the preview can be drawn from the dialog's values while the record is back to its own
  // settings once Apply returns.
  const int mode = r.ModeLignes, etirement = r.EtirementEpaisseur;
  const double epMin = r.EpaisseurMinimum, epMax = r.EpaisseurMaximum;
  const float vMin = r.ValeurMinimum, vMax = r.ValeurMaximum;
  // Mode 3 holds only for the preview drawing below.
  r.ModeLignes = 3;
  r.EtirementEpaisseur = EtirementEpaisseur;
  r.EpaisseurMinimum = EpaisseurMinimum * 100.0;
  r.EpaisseurMaximum = EpaisseurMaximum * 100.0;
  // The record stores bounds as float, so the preview uses the dialog values rounded to float
  // precision.
  r.ValeurMinimum = static_cast<float>(ValeurMinimum);
  r.ValeurMaximum = static_cast<float>(ValeurMaximum);
  // The lambda captures the record by reference, so TracerApercu draws with the temporary values
  // set above, at the client size.
  TracerApercu([&r](CDC* dc) { r.Tracer(dc); }, Environnement.LargeurClient, Environnement.HauteurClient);
  r.ModeLignes = mode;
  r.EtirementEpaisseur = etirement;
  r.EpaisseurMinimum = epMin;
  r.EpaisseurMaximum = epMax;
  r.ValeurMinimum = vMin;
  r.ValeurMaximum = vMax;
  // The sample follows the values applied.
  Invalidate(TRUE);
}

void CDialogPalnumLigne::OnPaint() {
  CPaintDC dc(this);
  // The sample shows the values last taken from the fields (a change of a
  // width or of the stretch, Auto, Apply). A paint exchanges nothing: it
  // runs whenever the window system asks, and a refused field would raise
  // its box from inside the drawing, at each paint.
  if (!Representation) return;
  // The sample's own area of the dialog.
  CRect cadre;
  // The whole client area is the fallback when the sample control does not exist.
  GetClientRect(&cadre);
  if (CWnd* zone = GetDlgItem(IDC_PALNUM_APERCU)) {
    zone->GetWindowRect(&cadre);
    ScreenToClient(&cadre);
  }
  // The lines span the middle three fifths: a 300-pixel-wide area leaves 60 pixels on each side.
  const int cinquieme = cadre.Width() / 5;
  const int x1 = cadre.left + cinquieme, x2 = cadre.right - cinquieme;
  double largeurs[3];
  // The fields are in millimetres and LargeursApercu works in hundredths, hence the factor 100.
  const int n = LargeursApercu(ValeurMinimum, ValeurMaximum, EpaisseurMinimum * 100.0, EpaisseurMaximum * 100.0,
                               EtirementEpaisseur, largeurs);
  int y = cadre.top + 20, precedente = 0;
  for (int i = 0; i < n; ++i) {
    const int pixels = Environnement.ConvertirTailleBornee(largeurs[i], &dc);
    // Lines already drawn stay, and the message is written where the next line would have started.
    if (pixels >= kLargeurMaxPixels) {
      dc.SetBkMode(TRANSPARENT);
      dc.TextOut(x1, y, Environnement.Texte("Pas d'aperçu.", "No preview available.", "No preview available."));
      dc.TextOut(x1, y + 20, Environnement.Texte("Lignes trop épaisses.", "Lineas muy gruesas.", "Line width too big."));
      break;
    }
    // Centres are spaced by half of each neighbour's width plus 20, which leaves 20 pixels between
    // edges: widths 4 and 10 move y by 2 + 5 + 20 = 27.
    if (i > 0) y += precedente / 2 + pixels / 2 + 20;
    LOGBRUSH brosse{BS_SOLID, Representation->Couleur, 0};
    CPen plume;
    // A geometric pen with flat caps ends the wide line exactly at x1 and x2 and lets dash styles
    // apply at widths above one pixel.
    plume.CreatePen(static_cast<int>(PS_GEOMETRIC | PS_ENDCAP_FLAT) | StyleTiret(Representation->Style), pixels,
                    &brosse);
    CPen* ancienne = dc.SelectObject(&plume);
    dc.MoveTo(x1, y);
    dc.LineTo(x2, y);
    // The previous pen is reselected before plume is destroyed at the end of the iteration.
    dc.SelectObject(ancienne);
    precedente = pixels;
  }
}

BEGIN_MESSAGE_MAP(CDialogPalnumCourbe, CDialog)
ON_WM_PAINT()
ON_CONTROL_RANGE(BN_CLICKED, IDC_COURBE_COULEUR_MAITRESSE, IDC_COURBE_COULEUR_VALEURS_SECONDAIRES,
                 &CDialogPalnumCourbe::OnCouleur)
ON_BN_CLICKED(IDC_COURBE_POLICE_MAITRESSE, &CDialogPalnumCourbe::OnPoliceMaitresse)
ON_BN_CLICKED(IDC_COURBE_POLICE_SECONDAIRE, &CDialogPalnumCourbe::OnPoliceSecondaire)
END_MESSAGE_MAP()

CDialogPalnumCourbe::CDialogPalnumCourbe(RepresentationLigne* representation, CWnd* parent)
    : CDialog(IDD_PALNUM_COURBE, parent), Representation(representation) {}

// The record is read here rather than in the constructor; widths become millimetres, and with no
// record the header defaults are shown.
BOOL CDialogPalnumCourbe::OnInitDialog() {
  CDialog::OnInitDialog();
  if (const RepresentationLigne* r = Representation) {
    CourbesMaitresses = r->CourbesMaitresses;
    ValeursMaitresses = r->ValeursMaitresses;
    CourbesSecondaires = r->CourbesSecondaires;
    ValeursSecondaires = r->ValeursSecondaires;
    EpaisseurMaitresse = r->EpaisseurMaitresse / 100.0;
    EpaisseurSecondaire = r->EpaisseurSecondaire / 100.0;
    EquidistanceMaitresse = r->EquidistanceMaitresse;
    EquidistanceSecondaire = r->EquidistanceSecondaire;
    CouleurMaitresse = r->CouleurMaitresse;
    CouleurValeursMaitresses = r->CouleurValeursMaitresses;
    CouleurSecondaire = r->CouleurSecondaire;
    CouleurValeursSecondaires = r->CouleurValeursSecondaires;
    TaillePoliceMaitresse = r->TaillePoliceMaitresse;
    TaillePoliceSecondaire = r->TaillePoliceSecondaire;
    PoliceMaitresse = r->PoliceMaitresse;
    PoliceSecondaire = r->PoliceSecondaire;
  }
  UpdateData(FALSE);
  return TRUE;
}

void CDialogPalnumCourbe::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_COURBE_MAITRESSES, CourbesMaitresses);
  DDX_Check(pDX, IDC_COURBE_VALEURS_MAITRESSES, ValeursMaitresses);
  DDX_Check(pDX, IDC_COURBE_SECONDAIRES, CourbesSecondaires);
  DDX_Check(pDX, IDC_COURBE_VALEURS_SECONDAIRES, ValeursSecondaires);
  DDX_Text(pDX, IDC_COURBE_EPAISSEUR_MAITRESSE, EpaisseurMaitresse);
  // A width outside 0 to 100 millimetres makes the exchange fail, so OK keeps the dialog open.
  DDV_MinMaxDouble(pDX, EpaisseurMaitresse, 0.0, 100.0);
  DDX_Text(pDX, IDC_COURBE_EPAISSEUR_SECONDAIRE, EpaisseurSecondaire);
  DDV_MinMaxDouble(pDX, EpaisseurSecondaire, 0.0, 100.0);
  DDX_Text(pDX, IDC_COURBE_EQUIDISTANCE_MAITRESSE, EquidistanceMaitresse);
  DDX_Text(pDX, IDC_COURBE_EQUIDISTANCE_SECONDAIRE, EquidistanceSecondaire);
}

void CDialogPalnumCourbe::OnCouleur(UINT id) {
  // These pointers must follow the order of the four colour button ids, because the offset from
  // the first id is the index.
  COLORREF* couleurs[] = {&CouleurMaitresse, &CouleurValeursMaitresses, &CouleurSecondaire,
                          &CouleurValeursSecondaires};
  // Keeps the index into couleurs within its four entries.
  if (id < IDC_COURBE_COULEUR_MAITRESSE || id > IDC_COURBE_COULEUR_VALEURS_SECONDAIRES) return;
  // The swatches are repainted only when a colour is actually chosen.
  if (ChoisirCouleurBouton(this, *couleurs[id - IDC_COURBE_COULEUR_MAITRESSE])) Invalidate(TRUE);
}

namespace {

// The font dialog starts from police; on cancel both the font and the size are left as they were,
// and on OK GetSize gives tenths of a point.
void ChoisirPolice(CWnd* parent, LOGFONT& police, int& taille) {
  CFontDialog choix(&police, CF_EFFECTS | CF_SCREENFONTS, nullptr, parent);
  if (choix.DoModal() != IDOK) return;
  choix.GetCurrentFont(&police);
  taille = choix.GetSize();
}

}  // namespace

void CDialogPalnumCourbe::OnPoliceMaitresse() { ChoisirPolice(this, PoliceMaitresse, TaillePoliceMaitresse); }
void CDialogPalnumCourbe::OnPoliceSecondaire() { ChoisirPolice(this, PoliceSecondaire, TaillePoliceSecondaire); }

void CDialogPalnumCourbe::OnPaint() {
  CPaintDC dc(this);
  // The screen palette is selected and realized so the swatches show their colours on palette
  // displays, then it is put back.
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  TracerEchantillonCouleur(this, &dc, GetDlgItem(IDC_COURBE_COULEUR_MAITRESSE), CouleurMaitresse);
  TracerEchantillonCouleur(this, &dc, GetDlgItem(IDC_COURBE_COULEUR_VALEURS_MAITRESSES), CouleurValeursMaitresses);
  TracerEchantillonCouleur(this, &dc, GetDlgItem(IDC_COURBE_COULEUR_SECONDAIRE), CouleurSecondaire);
  TracerEchantillonCouleur(this, &dc, GetDlgItem(IDC_COURBE_COULEUR_VALEURS_SECONDAIRES), CouleurValeursSecondaires);
  dc.SelectPalette(ancienne, FALSE);
}

void CDialogPalnumCourbe::OnOK() {
  // Colours and fonts are already in members; only the checkboxes, widths and intervals need the
  // exchange.
  if (!UpdateData(TRUE)) return;
  CDialog::OnOK();
}
