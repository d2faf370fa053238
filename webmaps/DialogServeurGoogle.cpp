/*
 * Runs the tile-server dialog over a ServeurImagesParam record. OnInitDialog copies the record's
 * detail, display flag, datum choice and provider pair into the dialog's fields, turning the pair
 * into a radio index through kPaires. It then greys out the choices that the open database already
 * settles. DoDataExchange moves the fields to and from the controls, OnAfficher re-reads them to
 * enable or grey the provider radios and the zoom combo, and OnOK takes the combo's selection as
 * Detail. The record is only read here, and the answers stay in the public fields.
 */
#include "webmaps/DialogServeurGoogle.h"

#include "database/SessionBase.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsWeb.h"
#include "webmaps/ServeurImagesParam.h"

#include <cstring>

namespace {

constexpr int kCodeWgs84 = 6326;
constexpr const char* kNomGrs1980 = "GRS 1980";
constexpr int kTypeWebMercator = 31;
// Combo strings in order, so a Detail value is a combo index: Detail 1 is the second entry, "---".
constexpr const char* kDetails[] = {"-1", "---", "+1", "+2", "+3", "+4", "+5"};

// Radio i: provider and map type.
constexpr int kPaires[CDialogServeurGoogle::kNombreRadios][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0},
                                                                 {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};

}  // namespace

BEGIN_MESSAGE_MAP(CDialogServeurGoogle, CDialog)
  ON_BN_CLICKED(IDC_TUILES_AFFICHER, &CDialogServeurGoogle::OnAfficher)
END_MESSAGE_MAP()

CDialogServeurGoogle::CDialogServeurGoogle(ServeurImagesParam* tuiles, CWnd* parent)
    : CDialog(IDD_SERVEUR_TUILES, parent), Tuiles(tuiles) {}

// Example: radio 4 reads row {1, 1}, giving provider 1 and map type 1, while radio 11 or -1 leaves
// both at 0.
void CDialogServeurGoogle::FournisseurDuRadio(int radio, int& fournisseur, int& typeCarte) {
  fournisseur = typeCarte = 0;
  if (radio < 0 || radio >= kNombreRadios) return;
  fournisseur = kPaires[radio][0];
  typeCarte = kPaires[radio][1];
}

// Linear search for the first matching row: provider 2, type 2 gives 7. A pair absent from the
// table gives -1, and OnInitDialog then keeps the default radio 2.
int CDialogServeurGoogle::RadioDuFournisseur(int fournisseur, int typeCarte) {
  for (int i = 0; i < kNombreRadios; ++i)
    if (kPaires[i][0] == fournisseur && kPaires[i][1] == typeCarte) return i;
  return -1;
}

void CDialogServeurGoogle::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TUILES_ZOOM, ComboZoom);
  DDX_Control(pDX, IDC_TUILES_LIBELLE_ZOOM, LibelleZoom);
  DDX_Check(pDX, IDC_TUILES_WEB_MERCATOR, WebMercator);
  DDX_Check(pDX, IDC_TUILES_AFFICHER, Afficher);
  DDX_Check(pDX, IDC_TUILES_SANS_CORRECTION, SansCorrection);
  // DDX_Radio counts its index from this first radio through the group that follows it, so the
  // radios' order must match the rows of kPaires.
  DDX_Radio(pDX, IDC_TUILES_GOOGLE_PLAN, Radio);
}

void CDialogServeurGoogle::ActiverChoix(bool actif) {
  // Walks every identifier between the first and the last radio, so the radios' identifiers are
  // expected to be consecutive; an identifier with no control is passed over by the null test.
  for (int id = IDC_TUILES_GOOGLE_PLAN; id <= IDC_TUILES_AERIEN_OUVERT; ++id)
    if (CWnd* radio = GetDlgItem(id)) radio->EnableWindow(actif);
  LibelleZoom.EnableWindow(actif);
  ComboZoom.EnableWindow(actif);
}

BOOL CDialogServeurGoogle::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const char* d : kDetails) ComboZoom.AddString(d);
  if (Tuiles) {
    // An out-of-range Detail leaves the combo with no selection, which OnOK turns into 1.
    ComboZoom.SetCurSel(Tuiles->Detail);
    Detail = Tuiles->Detail;
    Afficher = Tuiles->Afficher;
    SansCorrection = Tuiles->SansCorrectionDatum;
    const int radio = RadioDuFournisseur(Tuiles->Fournisseur, Tuiles->TypeCarte);
    if (radio >= 0) Radio = radio;
  }
  ActiverChoix(Afficher != 0);
  const SessionBase* base = Tuiles ? Tuiles->Base : nullptr;
  // When the database already uses the projection type kTypeWebMercator, the box shows checked and
  // is greyed so that it cannot be cleared.
  const bool dejaWebMercator = base && base->ProjectionBase && base->ProjectionBase->Type == kTypeWebMercator;
  WebMercator = dejaWebMercator ? 1 : 0;
  if (CWnd* c = GetDlgItem(IDC_TUILES_WEB_MERCATOR)) c->EnableWindow(!dejaWebMercator);
  // Tiles on the database's own datum need no correction. On any other
  // datum the record's choice is shown as it stands, so that OK keeps it.
  const bool memeDatum = base && (base->DatumBase.Code == kCodeWgs84 ||
                                  std::strcmp(base->DatumBase.Nom.GetString(), kNomGrs1980) == 0);
  // The correction choice is forced off and its box greyed only for these two datums.
  if (memeDatum) SansCorrection = 1;
  if (CWnd* c = GetDlgItem(IDC_TUILES_SANS_CORRECTION)) c->EnableWindow(!memeDatum);
  // Pushes every field, including the forced values, into the controls once all of them are
  // settled.
  UpdateData(FALSE);
  return TRUE;
}

void CDialogServeurGoogle::OnAfficher() {
  // Reads the check box's new state before using it; a failed exchange leaves the enabling as it
  // was.
  if (!UpdateData(TRUE)) return;
  ActiverChoix(Afficher != 0);
}

void CDialogServeurGoogle::OnOK() {
  // Read straight from the combo because DoDataExchange exchanges no Detail. No selection (-1)
  // falls back to 1, the "---" entry.
  Detail = ComboZoom.GetCurSel();
  if (Detail < 0) Detail = 1;
  CDialog::OnOK();
}
