/*
 * Runs the ramp dialog over the display palette's working range. The constructor saves the palette
 * and seeds two scratch entries with the start and end colours. The level bars edit whichever
 * scratch entry CouleurEditee names, and the strip picks the run's ends (IndexSource,
 * IndexEdition). After every change CalculerDegrade rewrites the run from the scratch colours,
 * using the snapshot in m_rouge, m_vert and m_bleu as the base that each new run choice starts
 * from. Apply takes a new snapshot and chains the next run onto the end of the last one.
 */
#include "palette/DialogCouleurDegrade.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "palette/PanneauNiveaux.h"
#include "platform/DC.h"
#include "resources/IdentifiantsPalette.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT kModele = IDD_COULEUR_DEGRADE;
// Command id of the Apply button, routed to OnAppliquer by the message map.
constexpr int kAppliquer = 3;
constexpr int kDecalageBarres = 140;  // the panel's bars, shifted right
constexpr int kPointsTexteIndex = 90;  // tenths of a point
// The strip of the range: one 3-pixel row per entry, the first at the bottom.
constexpr int kGaucheBande = 40, kDroiteBande = 140, kBasBande = 417;

// 0 gives red, 1 gives green and any other value gives blue. The pointer is the palette's own
// array, so writes through it change the display palette directly, without EcrireEntree.
int* Canal(int c) { return c == 0 ? PaletteEcran.Rouge : c == 1 ? PaletteEcran.Vert : PaletteEcran.Bleu; }

void CopierEntree(int de, int vers) {
  EcrireEntree(vers, PaletteEcran.Rouge[de], PaletteEcran.Vert[de], PaletteEcran.Bleu[de]);
}

void Texte(CDC& dc, int x, int y, const char* texte) {
  dc.TextOut(x, y, texte, static_cast<int>(std::strlen(texte)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurDegrade, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_BN_CLICKED(kAppliquer, &CDialogCouleurDegrade::OnAppliquer)
END_MESSAGE_MAP()

CDialogCouleurDegrade::CDialogCouleurDegrade(int premier, int dernier, CWnd* parent) : CDialog(kModele, parent) {
  CPaletteLumora& p = PaletteEcran;
  // The backup that OnCancel restores with RestaurerPalette.
  p.SauvegarderPalette();
  // The first run covers the range's first two entries, so IndexSource < IndexEdition holds from
  // the start.
  p.IndexSource = p.PremiereEntree;
  p.IndexEdition = p.PremiereEntree + 1;
  // The start and end colours live in these two entries: 128 and 129 when PlageThematique is set,
  // else 98 and 99.
  p.EntreeTravail1 = p.PlageThematique ? 128 : 98;
  p.EntreeTravail2 = p.PlageThematique ? 129 : 99;
  CouleurEditee = p.EntreeTravail1;
  // Out-of-range values, such as the -1 passed from the palette menu, fall back to the working
  // range's first and last entries.
  if (premier < p.PremiereEntree || premier > p.DerniereEntree) premier = p.PremiereEntree;
  if (dernier < p.PremiereEntree || dernier > p.DerniereEntree) dernier = p.DerniereEntree;
  // The first ramp therefore runs between the colours of these two entries.
  CopierEntree(premier, p.EntreeTravail1);
  CopierEntree(dernier, p.EntreeTravail2);
  p.AnimerPalette();
}

// Base given to the panel's bar helpers: 130 when PlageThematique is set, else 0.
int CDialogCouleurDegrade::BaseBarres() { return PaletteEcran.PlageThematique ? 130 : 0; }

// Snapshots all 256 entries. It runs at OnInitDialog, after the constructor has filled the scratch
// entries, and again at each Apply.
void CDialogCouleurDegrade::Copier() {
  for (int i = 0; i < 256; ++i) {
    m_rouge[i] = PaletteEcran.Rouge[i];
    m_vert[i] = PaletteEcran.Vert[i];
    m_bleu[i] = PaletteEcran.Bleu[i];
  }
}

BOOL CDialogCouleurDegrade::OnInitDialog() {
  CDialog::OnInitDialog();
  PlacerDialogue(this, Environnement.LargeurEcran - 340, 40, 330, 580);
  PlacerBouton(this, IDOK, 10, 515, 80, 26);
  PlacerBouton(this, kAppliquer, 125, 515, 80, 26);
  PlacerBouton(this, IDCANCEL, 235, 515, 80, 26);
  Copier();
  return TRUE;
}

// Each channel is computed as depart + (j - debut) × pente, truncated toward zero. For example,
// with start 255, end 0, debut 102 and fin 104, pente is -127.5, so entry 103 gets (int)(-127.5) +
// 255 = 128.
void CDialogCouleurDegrade::CalculerDegrade() {
  const CPaletteLumora& p = PaletteEcran;
  const int debut = p.IndexSource, fin = p.IndexEdition;
  const int ecart = fin - debut;
  for (int c = 0; c < 3; ++c) {
    const int* canal = Canal(c);
    const int depart = canal[p.EntreeTravail1], arrivee = canal[p.EntreeTravail2];
    // A run of one entry takes the start colour.
    const float pente = ecart > 0 ? static_cast<float>(arrivee - depart) / ecart : 0.0f;
    // The values are written straight into the palette arrays. Callers animate afterwards, as
    // ApresDegrade does.
    for (int j = debut; j <= fin; ++j) Canal(c)[j] = static_cast<int>((j - debut) * pente) + depart;
  }
}

void CDialogCouleurDegrade::ApresDegrade() {
  CalculerDegrade();
  AnimerEtRepeindre(this);
}

void CDialogCouleurDegrade::OnPaint() {
  CPaintDC dc(this);
  const CPaletteLumora& p = PaletteEcran;
  const int e = CouleurEditee;
  dc.FillSolidRect(170, 60, 61, 41, CouleurEntree(p.EntreeTravail1));
  dc.FillSolidRect(250, 60, 61, 41, CouleurEntree(p.EntreeTravail2));
  const char* premier = Environnement.Texte("début", "inicio", "first");
  const char* dernier = Environnement.Texte("fin", "final", "end");
  dc.SetBkMode(e == p.EntreeTravail1 ? OPAQUE : TRANSPARENT);
  Texte(dc, 180, 40, premier);
  dc.SetBkMode(e == p.EntreeTravail2 ? OPAQUE : TRANSPARENT);
  Texte(dc, 270, 40, dernier);
  dc.SetBkMode(TRANSPARENT);

  // The scratch bars are refilled from the edited entry and animated before BandesEntrees reads
  // them, so the drawn bands show the current levels.
  panneau::RemplirBarresTravail(BaseBarres(), p.Rouge[e], p.Vert[e], p.Bleu[e]);
  PaletteEcran.AnimerPalette();
  const int niveaux[3] = {p.Rouge[e], p.Vert[e], p.Bleu[e]};
  COLORREF bandes[3][32];
  panneau::BandesEntrees(BaseBarres(), bandes);
  panneau::Tracer(&dc, niveaux, bandes, false, kDecalageBarres);

  // Row h is a 3-pixel row ending at kBasBande - 3h. A 128-entry range therefore reaches up to y =
  // 417 - 384 = 33.
  const int nombre = p.DerniereEntree - p.PremiereEntree + 1;
  for (int h = 0; h < nombre; ++h)
    dc.FillSolidRect(kGaucheBande, kBasBande - 2 - 3 * h, kDroiteBande - kGaucheBande + 1, 3,
                     CouleurEntree(p.PremiereEntree + h));
  EntourerNoir(&dc, kGaucheBande - 1, kBasBande - 3 * nombre, kDroiteBande + 1, kBasBande + 1);
  // Arrows at the rows of the first and last entry of the run.
  CBrush noire(RGB(0, 0, 0));
  CBrush* ancienne = dc.SelectObject(&noire);
  for (int entree : {p.IndexSource, p.IndexEdition}) {
    // This is the middle of the entry's row. The range's first entry gets y = 416.
    const int y = kBasBande - 1 - 3 * (entree - p.PremiereEntree);
    const POINT gauche[3] = {{kGaucheBande - 3, y}, {kGaucheBande - 9, y - 4}, {kGaucheBande - 9, y + 4}};
    const POINT droite[3] = {{kDroiteBande + 3, y}, {kDroiteBande + 9, y - 4}, {kDroiteBande + 9, y + 4}};
    dc.Polygon(gauche, 3);
    dc.Polygon(droite, 3);
  }
  dc.SelectObject(ancienne);
  // The index texts sit left of the bars' level figures, on the same rows:
  // in a 9-point font they end before the red bar.
  CFont police;
  police.CreatePointFont(kPointsTexteIndex, "Arial", &dc);
  CFont* anciennePolice = dc.SelectObject(&police);
  char texte[64];
  std::snprintf(texte, sizeof texte,
                Environnement.Texte("Index de début : %3d", "Indice de inicio : %3d", "First Color Index : %3d"),
                p.IndexSource - p.PremiereEntree + 1);
  Texte(dc, 40, 425, texte);
  std::snprintf(texte, sizeof texte,
                Environnement.Texte("Index de fin : %3d", "Indice final : %3d", "End Color Index : %3d"),
                p.IndexEdition - p.PremiereEntree + 1);
  Texte(dc, 40, 440, texte);
  dc.SelectObject(anciennePolice);
}

bool CDialogCouleurDegrade::SurBarre(CPoint point, int hautMin, int basMax) const {
  return panneau::CanalSousX(point.x, kDecalageBarres) >= 0 && point.y >= hautMin && point.y <= basMax;
}

bool CDialogCouleurDegrade::SurBande(CPoint point) const {
  const CPaletteLumora& p = PaletteEcran;
  // The lower limit equals kBasBande - 3 × count, the strip's top. For 128 entries, (102 - 229 +
  // 138) × 3 = 33 = 417 - 384.
  return point.x >= 31 && point.x <= 149 && point.y > (p.PremiereEntree - p.DerniereEntree + 138) * 3 &&
         point.y < kBasBande;
}

void CDialogCouleurDegrade::CliquerBande(int y) {
  CPaletteLumora& p = PaletteEcran;
  // Each choice of run starts again from the range as last applied.
  for (int i = p.PremiereEntree; i <= p.DerniereEntree; ++i) EcrireEntree(i, m_rouge[i], m_vert[i], m_bleu[i]);
  // Each 3 pixels up is one entry, so y = 414 gives the range's second entry. The clamps keep v
  // inside the range.
  int v = p.PremiereEntree + (kBasBande - y) / 3;
  if (v < p.PremiereEntree) v = p.PremiereEntree;
  if (v > p.DerniereEntree) v = p.DerniereEntree;
  // The nearer end moves, and ties go to the end. With source 102 and end 150, v = 110 moves the
  // start and v = 140 moves the end. The start moves only below the end and the end only above the
  // start, so the run never inverts.
  if (std::abs(v - p.IndexSource) < std::abs(v - p.IndexEdition) && v < p.IndexEdition)
    p.IndexSource = v;
  else if (v > p.IndexSource)
    p.IndexEdition = v;
  ApresDegrade();
  Invalidate();
}

void CDialogCouleurDegrade::OnLButtonDown(UINT, CPoint point) {
  CPaletteLumora& p = PaletteEcran;
  // A click inside the start or end swatch makes that scratch entry the one the bars edit.
  if (point.y >= 61 && point.y <= 99 && ((point.x >= 171 && point.x <= 229) || (point.x >= 251 && point.x <= 309))) {
    CouleurEditee = point.x <= 229 ? p.EntreeTravail1 : p.EntreeTravail2;
    panneau::RemplirBarresTravail(BaseBarres(), p.Rouge[CouleurEditee], p.Vert[CouleurEditee], p.Bleu[CouleurEditee]);
    PaletteEcran.AnimerPalette();
    Invalidate();
    return;
  }
  if (SurBarre(point, 146, 431)) {
    const int e = CouleurEditee;
    int niveaux[3] = {p.Rouge[e], p.Vert[e], p.Bleu[e]};
    // A false return leaves the entry, the ramp and the screen as they were.
    if (!panneau::Cliquer(point.x, point.y, niveaux, false, kDecalageBarres)) return;
    for (int c = 0; c < 3; ++c) Canal(c)[e] = niveaux[c];
    panneau::RemplirBarresTravail(BaseBarres(), niveaux[0], niveaux[1], niveaux[2]);
    ApresDegrade();
    return;
  }
  if (SurBande(point)) CliquerBande(point.y);
}

void CDialogCouleurDegrade::OnMouseMove(UINT drapeaux, CPoint point) {
  // Only a move with the left button alone acts. The drag band on the bars is two pixels narrower
  // at each end than the click band.
  if (drapeaux != MK_LBUTTON) return;
  if (SurBarre(point, 148, 429) || SurBande(point)) OnLButtonDown(drapeaux, point);
}

void CDialogCouleurDegrade::OnAppliquer() {
  CPaletteLumora& p = PaletteEcran;
  // The applied run becomes part of the base that later run choices restore from.
  Copier();
  // The next run starts where this one ended. If the end is already the range's last entry, the
  // run is a single entry and the strip can no longer move either end.
  p.IndexSource = p.IndexEdition;
  if (p.IndexEdition < p.DerniereEntree) ++p.IndexEdition;
  // The old end colour becomes the new start colour, and the bars switch to editing the end
  // colour.
  CopierEntree(p.EntreeTravail2, p.EntreeTravail1);
  CouleurEditee = p.EntreeTravail2;
  p.AnimerPalette();
  Invalidate();
  UpdateWindow();
}

void CDialogCouleurDegrade::OnOK() {
  // The ramps are kept; only RestaurerAutrePlage is applied before the palette is animated.
  PaletteEcran.RestaurerAutrePlage();
  PaletteEcran.AnimerPalette();
  RedessinerFondsApresPalette();
  CDialog::OnOK();
}

void CDialogCouleurDegrade::OnCancel() {
  // Returns every entry, the scratch ones included, to the backup taken in the constructor.
  PaletteEcran.RestaurerPalette();
  PaletteEcran.AnimerPalette();
  CDialog::OnCancel();
}
