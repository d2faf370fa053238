/*
 * Edits the two digitising constraints kept in the global preferences: a fixed distance and a
 * fixed angle, each with its on/off box. The constructor copies the stored values and resets any
 * out-of-range one to its default with its box unticked. DoDataExchange moves the values between
 * controls and fields, checking each one's range. ActiverChamps enables each value field and label
 * from its box, both at start-up and on every box click. OnOK writes the four values back to
 * Preferences only after validation passes; the snap and continue boxes are exchanged but never
 * written.
 */
#include "editing/DialogSaisieOptions.h"

#include "commun/PreferencesGlobales.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsSaisie.h"

namespace {
// What the fields accept, and the largest stored distance taken as it is.
constexpr double AngleMin = 0.0, AngleMax = 360.0;
constexpr double DistanceMin = 0.0001, DistanceMax = 1e8;
// The constructor keeps a stored distance up to 1e9, but the field accepts at most 1e8. A stored
// 5e8 is therefore shown as it is, and OK refuses it until the user lowers it.
constexpr double DistanceStockeeMax = 1e9;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogSaisieOptions, CDialog)
  ON_BN_CLICKED(IDC_CONTRAINTE_DISTANCE, &CDialogSaisieOptions::ActiverChamps)
  ON_BN_CLICKED(IDC_CONTRAINTE_ANGLE, &CDialogSaisieOptions::ActiverChamps)
  ON_BN_CLICKED(IDC_ACCROCHAGE, &CDialogSaisieOptions::ActiverChamps)
  ON_BN_CLICKED(IDC_POURSUITE, &CDialogSaisieOptions::ActiverChamps)
END_MESSAGE_MAP()

CDialogSaisieOptions::CDialogSaisieOptions(CWnd* pParent)
    : CDialog(IDD_SAISIE_OPTIONS, pParent),
      ContrainteDistance(Preferences.DistanceImposee),
      DistanceImposee(Preferences.ValeurDistanceImposee),
      ContrainteAngle(Preferences.AngleImpose),
      AngleImpose(Preferences.ValeurAngleImpose) {
  // The negated test also rejects NaN, since every comparison with NaN is false. For example,
  // 359.9 is kept, while 360 or -1 becomes 0 with the angle box unticked.
  if (!(AngleImpose >= AngleMin && AngleImpose < AngleMax)) {
    AngleImpose = AngleParDefaut;
    ContrainteAngle = 0;
  }
  // Zero, negative and NaN distances fall back to 100 with the box unticked. A value such as
  // 0.00005 passes here, because it is above 0, even though the field's minimum is 0.0001.
  if (!(DistanceImposee > 0.0 && DistanceImposee <= DistanceStockeeMax)) {
    DistanceImposee = DistanceParDefaut;
    ContrainteDistance = 0;
  }
}

BOOL CDialogSaisieOptions::OnInitDialog() {
  CDialog::OnInitDialog();
  // Runs after the base OnInitDialog has filled the boxes, so the enabled state matches the stored
  // ticks.
  ActiverChamps();
  return TRUE;
}

void CDialogSaisieOptions::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CONTRAINTE_DISTANCE, ContrainteDistance);
  DDX_Text(pDX, IDC_VALEUR_DISTANCE, DistanceImposee);
  // The range check applies whether or not the distance box is ticked, so an unused field must
  // still hold a valid number.
  DDV_MinMaxDouble(pDX, DistanceImposee, DistanceMin, DistanceMax);
  DDX_Check(pDX, IDC_CONTRAINTE_ANGLE, ContrainteAngle);
  DDX_Text(pDX, IDC_VALEUR_ANGLE, AngleImpose);
  DDV_MinMaxDouble(pDX, AngleImpose, AngleMin, AngleMax);
  DDX_Check(pDX, IDC_ACCROCHAGE, Accrochage);
  DDX_Check(pDX, IDC_POURSUITE, Poursuite);
}

void CDialogSaisieOptions::ActiverChamps() {
  // Each check enables what it governs, read at once from the boxes (the
  // fields are not validated by a click on a box).
  const struct {
    int caseACocher, champ, libelle;
  } regles[] = {
      {IDC_CONTRAINTE_DISTANCE, IDC_VALEUR_DISTANCE, IDC_UNITE_DISTANCE},
      {IDC_CONTRAINTE_ANGLE, IDC_VALEUR_ANGLE, IDC_UNITE_ANGLE},
      {IDC_ACCROCHAGE, 0, IDC_LIBELLE_ACCROCHAGE},
      {IDC_POURSUITE, 0, IDC_LIBELLE_POURSUITE},
  };
  for (const auto& r : regles) {
    // Only BST_CHECKED counts as ticked; an indeterminate box disables its row.
    const BOOL coche = IsDlgButtonChecked(r.caseACocher) == BST_CHECKED;
    // A zero field id marks the snap and continue rows, which have only a label.
    if (r.champ)
      if (CWnd* c = GetDlgItem(r.champ)) c->EnableWindow(coche);
    if (CWnd* c = GetDlgItem(r.libelle)) c->EnableWindow(coche);
  }
}

void CDialogSaisieOptions::OnOK() {
  // A refused field keeps the dialog open and leaves Preferences untouched.
  if (!UpdateData(TRUE)) return;
  // Accrochage and Poursuite are not copied here.
  Preferences.AngleImpose = ContrainteAngle;
  Preferences.ValeurAngleImpose = AngleImpose;
  Preferences.DistanceImposee = ContrainteDistance;
  Preferences.ValeurDistanceImposee = DistanceImposee;
  EndDialog(IDOK);
}
