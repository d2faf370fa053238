/*
 * Implements the behaviour shared by the line and arc palettes over the global TamponSaisieObjet.
 * The view appends clicked points and then calls ApresPointClique. Undo only lowers NombrePoints,
 * so the undone points stay in Points and are counted in NombrePointsRetablissables; redo restores
 * them from Points[NombrePoints], and any newly added point clears that count. In simple mode an
 * XOR rubber band runs from the last point to the cursor: each change of the last point first
 * redraws the band to erase it, then draws it again from the new point. Subclasses supply
 * StockerTrace and may supply ApresAjout.
 */
#include "editing/DialogSaisieTrace.h"

#include "commun/PreferencesGlobales.h"
#include "editing/DialogSaisieOptions.h"
#include "editing/LiensEdition.h"
#include "editing/LiensPalettes.h"
#include "editing/TamponSaisie.h"
#include "editing/TraitSaisie.h"
#include "platform/Controles.h"
#include "platform/DataExchange.h"
#include "platform/Icone.h"
#include "resources/IdentifiantsSaisie.h"

#include <algorithm>

namespace {

// Border kept around a dropped segment when the view repaints it.
constexpr int MargeSegment = 5;

// The image buttons and their icons, in their order on the palette.
constexpr struct {
  // The entry at index i pairs with m_icones[i]; the loops run over NombreIcones, which must match
  // the six entries.
  int bouton;
  UINT icone;
} BoutonsImages[] = {
    {IDC_BARRE_ANNULER_POINT, IDI_ANNULER_POINT}, {IDC_BARRE_RETABLIR_POINT, IDI_RETABLIR_POINT},
    {IDC_BARRE_DERNIER_POINT, IDI_DEPART_DERNIER_POINT}, {IDC_BARRE_PREMIER_POINT, IDI_DEPART_PREMIER_POINT},
    {IDC_BARRE_FERMER, IDI_FERMER_ARC}, {IDC_BARRE_EFFACER_POINTS, IDI_EFFACER_POINTS},
};

// Only simple mode draws the rubber band, so every band operation below is guarded by this.
bool SaisieSimple() { return TamponSaisieObjet.ModeSaisieArcs == TamponSaisie::SaisieSimple; }

// A device context on the view for the time of one palette action.
class DCVue {
 public:
  // The DC obtained here may be null, and the destructor releases only a non-null one.
  DCVue() : m_dc(LiensCadrePalettes.ObtenirDCVue()) {}
  ~DCVue() {
    if (m_dc) LiensCadrePalettes.LibererDCVue(m_dc);
  }
  // Copying is deleted so that the DC is released exactly once.
  DCVue(const DCVue&) = delete;
  DCVue& operator=(const DCVue&) = delete;
  CDC* operator->() const { return m_dc; }
  operator CDC*() const { return m_dc; }

 private:
  CDC* m_dc;
};

}  // namespace

BEGIN_MESSAGE_MAP(CDialogSaisieTrace, CPaletteSaisie)
  ON_BN_CLICKED(IDC_BARRE_ANNULER_POINT, &CDialogSaisieTrace::AnnulerPoint)
  ON_BN_CLICKED(IDC_BARRE_RETABLIR_POINT, &CDialogSaisieTrace::RetablirPoint)
  ON_BN_CLICKED(IDC_BARRE_DERNIER_POINT, &CDialogSaisieTrace::PartirDuDernierPoint)
  ON_BN_CLICKED(IDC_BARRE_PREMIER_POINT, &CDialogSaisieTrace::PartirDuPremierPoint)
  ON_BN_CLICKED(IDC_BARRE_FERMER, &CDialogSaisieTrace::FermerTrace)
  ON_BN_CLICKED(IDC_BARRE_EFFACER_POINTS, &CDialogSaisieTrace::EffacerPoints)
  ON_BN_CLICKED(IDC_BARRE_OPTIONS, &CDialogSaisieTrace::Options)
  ON_BN_CLICKED(IDC_BARRE_AJOUTER, &CDialogSaisieTrace::AjouterTrace)
END_MESSAGE_MAP()

CDialogSaisieTrace::CDialogSaisieTrace(UINT modele)
    : CPaletteSaisie(modele),
      IndicateurDistance(Preferences.DistanceImposee),
      IndicateurAngle(Preferences.AngleImpose) {
  // The icons are loaded once per palette and attached to the buttons in Preparer.
  for (int i = 0; i < NombreIcones; ++i)
    m_icones[i] = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(BoutonsImages[i].icone));
}

CDialogSaisieTrace::~CDialogSaisieTrace() {
  // The buttons lose their images before the icons go.
  if (m_hWnd)
    for (const auto& b : BoutonsImages)
      if (auto* bouton = static_cast<CButton*>(GetDlgItem(b.bouton))) bouton->SetIcon(nullptr);
  // Runs after the buttons have dropped their icons, so no button is left pointing at a destroyed
  // icon.
  for (HICON& icone : m_icones) {
    DestroyIcon(icone);
    icone = nullptr;
  }
}

void CDialogSaisieTrace::DoDataExchange(CDataExchange* pDX) {
  CPaletteSaisie::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BARRE_NOMBRE_POINTS, NombrePointsAffiche);
  DDX_Check(pDX, IDC_CONTRAINTE_DISTANCE, IndicateurDistance);
  DDX_Check(pDX, IDC_ACCROCHAGE, IndicateurAccrochage);
  DDX_Check(pDX, IDC_CONTRAINTE_ANGLE, IndicateurAngle);
  DDX_Check(pDX, IDC_POURSUITE, IndicateurPoursuite);
}

// Attaches the icons, then disables every action button except erase and options, because a new
// palette has no points yet.
void CDialogSaisieTrace::Preparer() {
  for (int i = 0; i < NombreIcones; ++i)
    if (auto* bouton = static_cast<CButton*>(GetDlgItem(BoutonsImages[i].bouton))) bouton->SetIcon(m_icones[i]);
  for (int id : {IDC_BARRE_ANNULER_POINT, IDC_BARRE_RETABLIR_POINT, IDC_BARRE_FERMER, IDC_BARRE_PREMIER_POINT,
                 IDC_BARRE_DERNIER_POINT, IDC_BARRE_AJOUTER})
    Activer(id, false);
}

// A Placer failure returns 0 with nothing changed. A palette shown again disables its start, Add
// and close buttons, while undo and redo keep their last state.
int CDialogSaisieTrace::Creer(CWnd* proprietaire) {
  const bool existait = m_hWnd != nullptr;
  if (!Placer(proprietaire)) return 0;
  if (existait)
    for (int id : {IDC_BARRE_DERNIER_POINT, IDC_BARRE_PREMIER_POINT, IDC_BARRE_AJOUTER, IDC_BARRE_FERMER})
      Activer(id, false);
  return 1;
}

void CDialogSaisieTrace::AfficherNombrePoints() {
  NombrePointsAffiche = TamponSaisieObjet.NombrePoints;
  // The count is never negative, so it is shown unsigned.
  if (m_hWnd) SetDlgItemInt(IDC_BARRE_NOMBRE_POINTS, static_cast<UINT>(NombrePointsAffiche), FALSE);
}

void CDialogSaisieTrace::ActiverDeparts(bool actifs) {
  Activer(IDC_BARRE_DERNIER_POINT, actifs);
  Activer(IDC_BARRE_PREMIER_POINT, actifs);
}

void CDialogSaisieTrace::BoutonsSelonNombre() {
  const int n = TamponSaisieObjet.NombrePoints;
  // Add needs at least one segment and close needs at least a triangle. For example, n=2 enables
  // Add only, and n=3 enables both.
  Activer(IDC_BARRE_AJOUTER, n > 1);
  Activer(IDC_BARRE_FERMER, n > 2);
}

void CDialogSaisieTrace::MontrerEtatOutil() {
  const TamponSaisie& t = TamponSaisieObjet;
  AfficherNombrePoints();
  if (t.NombrePoints > 0) {
    Activer(IDC_BARRE_AJOUTER, true);
    ActiverDeparts(false);
    Activer(IDC_BARRE_FERMER, t.NombrePoints > 2);
  } else {
    Activer(IDC_BARRE_AJOUTER, false);
    Activer(IDC_BARRE_FERMER, false);
    // The start buttons are offered only when the buffer is empty, and only for a point the
    // previous arc left remembered.
    Activer(IDC_BARRE_DERNIER_POINT, t.DernierPointMemorise != 0);
    Activer(IDC_BARRE_PREMIER_POINT, t.PremierPointMemorise != 0);
  }
}

// NombrePoints already includes the point just clicked when this runs.
void CDialogSaisieTrace::ApresPointClique() {
  TamponSaisie& t = TamponSaisieObjet;
  const int n = t.NombrePoints;
  AfficherNombrePoints();
  Activer(IDC_BARRE_ANNULER_POINT, true);
  // The clicked point took the slot that redo would restore from: the points
  // undone before it are gone.
  if (t.NombrePointsRetablissables > 0) {
    t.NombrePointsRetablissables = 0;
    Activer(IDC_BARRE_RETABLIR_POINT, false);
  }
  // The first point only disables the start buttons; Add stays disabled until a second point
  // exists.
  if (n <= 1) {
    ActiverDeparts(false);
  } else {
    Activer(IDC_BARRE_AJOUTER, true);
    Activer(IDC_BARRE_FERMER, n > 2);
  }
}

// Because of the Inverse mix, a second identical call erases what the first one drew.
void CDialogSaisieTrace::InverserElastique(CDC* dc) {
  const TamponSaisie& t = TamponSaisieObjet;
  TracerTraitSaisie(dc, t.DernierPointEcran[0], t.DernierPointEcran[1], t.PointCourant[0], t.PointCourant[1],
                    MixTrait::Inverse);
}

void CDialogSaisieTrace::AfficherLongueurElastique() {
  const TamponSaisie& t = TamponSaisieObjet;
  // Shows the ground length of the band's screen segment in the frame.
  LiensCadrePalettes.AfficherDistance(
      LongueurTerrain(t.DernierPointEcran[0], t.DernierPointEcran[1], t.PointCourant[0], t.PointCourant[1]));
}

void CDialogSaisieTrace::AnnulerPoint() {
  TamponSaisie& t = TamponSaisieObjet;
  const int n = t.NombrePoints;
  // Nothing to undo in an empty buffer.
  if (n <= 0) return;
  const bool simple = SaisieSimple();
  DCVue dc;
  // Erases the band from the old last point before that point changes.
  if (simple) InverserElastique(dc);
  if (n > 1) {
    // The view repaints the dropped segment's box, which drops it.
    int x1, y1, x2, y2;
    // For example, with n=3 the screen box of Points[1]–Points[2], widened by 5 px, is repainted,
    // and Points[1] becomes the last point.
    GeoVersEcran(t.Points[n - 2][0], t.Points[n - 2][1], x1, y1);
    GeoVersEcran(t.Points[n - 1][0], t.Points[n - 1][1], x2, y2);
    LiensVue.InvaliderRectangle(std::min(x1, x2) - MargeSegment, std::min(y1, y2) - MargeSegment,
                                std::max(x1, x2) + MargeSegment, std::max(y1, y2) + MargeSegment);
    t.DernierPointGeo[0] = t.Points[n - 2][0];
    t.DernierPointGeo[1] = t.Points[n - 2][1];
    t.DernierPointEcran[0] = x1;
    t.DernierPointEcran[1] = y1;
    if (simple) InverserElastique(dc);
  }
  if (simple) AfficherLongueurElastique();
  // Points[n-1] stays in the array; redo reads it back from Points[NombrePoints].
  --t.NombrePoints;
  --t.IndexPoint;
  ++t.NombrePointsRetablissables;
  AfficherNombrePoints();
  Activer(IDC_BARRE_RETABLIR_POINT, true);
  Activer(IDC_BARRE_ANNULER_POINT, t.NombrePoints > 0);
  // The start buttons come back only once the buffer is empty.
  ActiverDeparts(t.NombrePoints == 0);
  BoutonsSelonNombre();
}

void CDialogSaisieTrace::RetablirPoint() {
  TamponSaisie& t = TamponSaisieObjet;
  const int n = t.NombrePoints;
  // The MaxPoints bound keeps Points[n] inside the array.
  if (t.NombrePointsRetablissables <= 0 || n >= TamponSaisie::MaxPoints) return;
  const double* point = t.Points[n];
  int x, y;
  GeoVersEcran(point[0], point[1], x, y);
  const bool simple = SaisieSimple();
  DCVue dc;
  // Erases the band and draws the restored segment solid (Copie) from the old last point.
  if (n > 0 && simple) {
    InverserElastique(dc);
    TracerTraitSaisie(dc, t.DernierPointEcran[0], t.DernierPointEcran[1], x, y, MixTrait::Copie);
  }
  t.DernierPointGeo[0] = point[0];
  t.DernierPointGeo[1] = point[1];
  t.DernierPointEcran[0] = x;
  t.DernierPointEcran[1] = y;
  // Redraws the band from the restored point.
  if (simple) {
    InverserElastique(dc);
    AfficherLongueurElastique();
  }
  ++t.NombrePoints;
  ++t.IndexPoint;
  --t.NombrePointsRetablissables;
  AfficherNombrePoints();
  ActiverDeparts(false);
  Activer(IDC_BARRE_ANNULER_POINT, true);
  Activer(IDC_BARRE_RETABLIR_POINT, t.NombrePointsRetablissables > 0);
  BoutonsSelonNombre();
}

void CDialogSaisieTrace::FermerTrace() {
  TamponSaisie& t = TamponSaisieObjet;
  // Closing needs at least three points. AjouterPoint may refuse the closing point, and then
  // nothing changes.
  if (t.NombrePoints < 3) return;
  const double premier[2] = {t.Points[0][0], t.Points[0][1]};
  if (!t.AjouterPoint(premier[0], premier[1])) return;
  // The closing point took the slot that redo would restore from.
  t.NombrePointsRetablissables = 0;
  int x, y;
  GeoVersEcran(premier[0], premier[1], x, y);
  const bool simple = SaisieSimple();
  DCVue dc;
  if (simple) InverserElastique(dc);
  // The closing segment is drawn solid in every mode; only the band depends on simple mode.
  TracerTraitSaisie(dc, t.DernierPointEcran[0], t.DernierPointEcran[1], x, y, MixTrait::Copie);
  t.DernierPointEcran[0] = x;
  t.DernierPointEcran[1] = y;
  if (simple) InverserElastique(dc);
  t.DernierPointGeo[0] = premier[0];
  t.DernierPointGeo[1] = premier[1];
  AfficherNombrePoints();
  // Close is disabled after use; Add keeps the enabled state it already had with three points.
  Activer(IDC_BARRE_FERMER, false);
  Activer(IDC_BARRE_ANNULER_POINT, true);
  Activer(IDC_BARRE_RETABLIR_POINT, false);
}

// Starts a new arc at a remembered point. PointCourant is set to the same spot, so the band has
// zero length until the cursor moves.
void CDialogSaisieTrace::PartirDe(const double point[2]) {
  TamponSaisie& t = TamponSaisieObjet;
  const double p[2] = {point[0], point[1]};
  if (!t.AjouterPoint(p[0], p[1])) return;
  t.NombrePointsRetablissables = 0;
  t.DernierPointGeo[0] = p[0];
  t.DernierPointGeo[1] = p[1];
  int x, y;
  GeoVersEcran(p[0], p[1], x, y);
  t.DernierPointEcran[0] = t.PointCourant[0] = x;
  t.DernierPointEcran[1] = t.PointCourant[1] = y;
  ActiverDeparts(false);
  Activer(IDC_BARRE_ANNULER_POINT, true);
  Activer(IDC_BARRE_RETABLIR_POINT, false);
  AfficherNombrePoints();
}

void CDialogSaisieTrace::PartirDuDernierPoint() {
  const TamponSaisie& t = TamponSaisieObjet;
  // Acts only on an empty buffer with a remembered point, the same conditions that enable the
  // button.
  if (t.NombrePoints == 0 && t.DernierPointMemorise) PartirDe(t.DernierPoint);
}

void CDialogSaisieTrace::PartirDuPremierPoint() {
  const TamponSaisie& t = TamponSaisieObjet;
  if (t.NombrePoints == 0 && t.PremierPointMemorise) PartirDe(t.PremierPoint);
}

void CDialogSaisieTrace::EffacerPoints() {
  TamponSaisie& t = TamponSaisieObjet;
  if (t.NombrePoints <= 0) return;
  // All points become redoable, and redo restores them one at a time from index 0. For example,
  // erasing 4 points sets the count to 4, and the first redo brings back Points[0].
  t.NombrePointsRetablissables = t.NombrePoints;
  // IndexPoint is reset together with NombrePoints, since undo and redo move them together.
  t.NombrePoints = t.IndexPoint = 0;
  AfficherNombrePoints();
  // Every segment goes, so the whole view is repainted instead of segment boxes.
  LiensVue.InvaliderVue();
  for (int id : {IDC_BARRE_ANNULER_POINT, IDC_BARRE_FERMER, IDC_BARRE_AJOUTER}) Activer(id, false);
  Activer(IDC_BARRE_RETABLIR_POINT, true);
  ActiverDeparts(true);
  LiensCadrePalettes.AfficherDistance(-1.0);
}

void CDialogSaisieTrace::Options() {
  // Only an OK refreshes the two indicators from the preferences the dialog has just written.
  CDialogSaisieOptions options(this);
  if (options.DoModal() != IDOK) return;
  IndicateurDistance = Preferences.DistanceImposee;
  IndicateurAngle = Preferences.AngleImpose;
  UpdateData(FALSE);
}

void CDialogSaisieTrace::AjouterTrace() {
  if (!UpdateData(TRUE)) return;
  TamponSaisie& t = TamponSaisieObjet;
  // Erases the band before the arc ends, so no XOR line is left on the view.
  if (SaisieSimple() && t.NombrePoints > 0) {
    DCVue dc;
    InverserElastique(dc);
  }
  // StockerTrace must read the buffer before TerminerArc ends the arc.
  StockerTrace();
  t.TerminerArc();
  for (int id : {IDC_BARRE_AJOUTER, IDC_BARRE_FERMER, IDC_BARRE_ANNULER_POINT, IDC_BARRE_RETABLIR_POINT})
    Activer(id, false);
  ActiverDeparts(true);
  AfficherNombrePoints();
  // Runs last, once the buttons show an empty buffer.
  ApresAjout();
}
