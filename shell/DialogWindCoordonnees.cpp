/*
 * Two dialogs for typing a study window. CDialogWindCoordonnees splits each corner value of the
 * current window into degree, minute, second and hemisphere fields. It checks each field, then
 * each whole angle, and converts the typed corners back into study-window coordinates in x1..y2.
 * CDialogWindProjection starts from the current projected corners, rounded down, and only checks
 * that the second corner is not left of or below the first.
 */
#include "shell/DialogWindCoordonnees.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/AngleDms.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsCadre.h"

#include <algorithm>
#include <cmath>

namespace {

// The first control (degrees) of each value; minutes, seconds and the two
// hemisphere buttons follow it.
constexpr int kControles[4] = {IDC_WIND_LONGITUDE1, IDC_WIND_LATITUDE1, IDC_WIND_LONGITUDE2, IDC_WIND_LATITUDE2};
// 180 and 90 degrees in arc-minutes: the bounds on a whole angle once its three fields are summed.
constexpr double kLongitudeMax = 10800.0;  // arc-minutes
constexpr double kLatitudeMax = 5400.0;

// Values alternate longitude and latitude, so even indices are longitudes.
bool EstLongitude(int i) { return i % 2 == 0; }

}  // namespace

CDialogWindCoordonnees::CDialogWindCoordonnees(CWnd* parent) : CDialog(IDD_WIND_COORDONNEES, parent) {
  const CFenetreEtude* f = BaseOuverte.FenetreEtudeCourante;
  if (!f) return;
  // Corner 0 fills values 0 and 1 from window points 0 and 1, and corner 1 fills values 2 and 3
  // from points 2 and 3.
  for (int coin = 0; coin < 2; ++coin) {
    double longitude, colatitude;
    f->ConvertirFenetreVersDocument(f->Fenetre[2 * coin], f->Fenetre[2 * coin + 1], longitude, colatitude);
    const int i = 2 * coin;
    ConvertirLongitudeEnDms(longitude, Degres[i], Minutes[i], Secondes[i], Hemisphere[i]);
    ConvertirColatitudeEnDms(colatitude, Degres[i + 1], Minutes[i + 1], Secondes[i + 1], Hemisphere[i + 1]);
  }
  // Seconds are kept to four decimals: 12.345678 becomes floor(123456.78 + 0.5) / 10000 = 12.3457.
  for (double& s : Secondes) s = std::floor(s * 10000.0 + 0.5) / 10000.0;
}

void CDialogWindCoordonnees::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 4; ++i) {
    const int id = kControles[i];
    DDX_Text(pDX, id, Degres[i]);
    // These are per-field ranges only. An angle such as 180 degrees 30 minutes passes here and is
    // refused by OnOK.
    DDV_MinMaxInt(pDX, Degres[i], 0, EstLongitude(i) ? 180 : 90);
    DDX_Text(pDX, id + 1, Minutes[i]);
    DDV_MinMaxInt(pDX, Minutes[i], 0, 59);
    DDX_Text(pDX, id + 2, Secondes[i]);
    DDV_MinMaxDouble(pDX, Secondes[i], 0.0, 59.9999);
    DDX_Radio(pDX, id + 3, Hemisphere[i]);
  }
}

void CDialogWindCoordonnees::OnOK() {
  if (!UpdateData(TRUE)) return;
  for (int i = 0; i < 4; ++i) {
    // Summed in arc-minutes: 90 degrees 0 minutes 1 second gives 5400.0167, above the latitude
    // bound, so the message shows and the dialog stays open.
    const double minutes = Degres[i] * 60.0 + Minutes[i] + Secondes[i] / 60.0;
    if (EstLongitude(i) && minutes > kLongitudeMax) {
      AfxMessageBox(Environnement.Texte("Longitude invalide !", "Longitud no válida !", "Error in longitude !"),
                    MB_ICONEXCLAMATION);
      return;
    }
    if (!EstLongitude(i) && minutes > kLatitudeMax) {
      AfxMessageBox(Environnement.Texte("Latitude invalide !", "Latitud no válida !", "Error in latitude !"),
                    MB_ICONEXCLAMATION);
      return;
    }
  }
  const CFenetreEtude* f = BaseOuverte.FenetreEtudeCourante;
  // With no current window, OK closes nothing and x1..y2 keep their values.
  if (!f) return;
  double u[2], v[2];
  for (int coin = 0; coin < 2; ++coin) {
    const int i = 2 * coin;
    double longitude, colatitude;
    ConvertirDmsEnLongitude(Degres[i], Minutes[i], Secondes[i], Hemisphere[i], longitude);
    ConvertirDmsEnColatitude(Degres[i + 1], Minutes[i + 1], Secondes[i + 1], Hemisphere[i + 1], colatitude);
    f->ConvertirDocumentVersFenetre(longitude, colatitude, u[coin], v[coin]);
  }
  x1 = u[0], x2 = u[1];
  // The longitudes keep the order typed, while the two latitudes are ordered so that y1 is never
  // above y2.
  y1 = std::min(v[0], v[1]), y2 = std::max(v[0], v[1]);
  EndDialog(IDOK);
}

CDialogWindProjection::CDialogWindProjection(CWnd* parent) : CDialog(IDD_WIND_PROJECTION, parent) {
  if (const CFenetreEtude* f = BaseOuverte.FenetreEtudeCourante) {
    // Corners are rounded down to whole metres: 1234.7 shows as 1234.
    X1 = std::floor(f->FenetreProjetee[0]);
    Y1 = std::floor(f->FenetreProjetee[1]);
    X2 = std::floor(f->FenetreProjetee[2]);
    Y2 = std::floor(f->FenetreProjetee[3]);
  }
}

void CDialogWindProjection::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WIND_X1, X1);
  DDX_Text(pDX, IDC_WIND_Y1, Y1);
  DDX_Text(pDX, IDC_WIND_X2, X2);
  DDX_Text(pDX, IDC_WIND_Y2, Y2);
}

void CDialogWindProjection::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Equal corners pass here; the study window refuses a window of no size.
  if (X2 < X1 || Y2 < Y1) {
    AfxMessageBox(Environnement.Texte("Fenêtre invalide !", "Ventana no válida !", "Wrong window !"), 0);
    return;
  }
  EndDialog(IDOK);
}
