/*
 * Converts one point both ways between geographic coordinates and the coordinates of a given
 * projection. Each button handler first reads every field through UpdateData and stops if a field
 * is refused, then checks ranges, converts through the projection and writes the rounded result
 * back. Angles show either as degrees, minutes and seconds (format 0) or as degrees and decimal
 * minutes with the seconds edits disabled (format 1), and every handler follows the current
 * format.
 */
#include "geodesy/DialogMapCalcul.h"

#include "commun/EnvironnementAffichage.h"
#include "geodesy/AngleDms.h"
#include "geodesy/Projection.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

#include <cmath>

namespace {

void Refuser(const char* francais, const char* espagnol, const char* anglais) {
  AfxMessageBox(Environnement.Texte(francais, espagnol, anglais), MB_ICONEXCLAMATION | MB_OK);
}

double Arrondir(double v, double echelle) {
  // Rounds half up to 1/echelle: Arrondir(1.234567, 1000) = floor(1234.567 + 0.5) / 1000 = 1.235.
  return std::floor(v * echelle + 0.5) / echelle;
}

// Degrees, minutes and seconds each in range and the whole not beyond the limit (degrees).
bool AngleValide(int degres, double minutes, double secondes, int limite) {
  // The sum check catches what the part checks let through: 180°0'1" has every part in range but
  // exceeds 180.
  return degres >= 0 && degres <= limite && minutes >= 0.0 && minutes < 60.0 && secondes >= 0.0 && secondes < 60.0 &&
         degres + minutes / 60.0 + secondes / 3600.0 <= limite;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogMapCalcul, CDialog)
ON_BN_CLICKED(IDC_VERS_GEO, &CDialogMapCalcul::OnConvertirVersGeo)
ON_BN_CLICKED(IDC_VERS_PROJECTION, &CDialogMapCalcul::OnConvertirVersProjection)
ON_BN_CLICKED(IDC_PREMIER_CHOIX, &CDialogMapCalcul::OnFormatCoordonnees)
ON_BN_CLICKED(IDC_SECOND_CHOIX, &CDialogMapCalcul::OnFormatCoordonnees)
END_MESSAGE_MAP()

CDialogMapCalcul::CDialogMapCalcul(CProjection* projection, CWnd* pParent)
    : CDialog(IDD_MAP_CALCUL, pParent), m_Projection(projection) {}

CDialogMapCalcul::~CDialogMapCalcul() = default;

void CDialogMapCalcul::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DEGRES_LAT, m_DegresLatitude);
  DDX_Text(pDX, IDC_MINUTES_LAT, m_MinutesLatitude);
  DDX_Text(pDX, IDC_SECONDES_LAT, m_SecondesLatitude);
  DDX_Radio(pDX, IDC_LATITUDE_NORD, m_SudLatitude);
  DDX_Text(pDX, IDC_DEGRES_LONGITUDE, m_DegresLongitude);
  DDX_Text(pDX, IDC_MINUTES_LONGITUDE, m_MinutesLongitude);
  DDX_Text(pDX, IDC_SECONDES_LONGITUDE, m_SecondesLongitude);
  DDX_Radio(pDX, IDC_LONGITUDE_EST, m_OuestLongitude);
  DDX_Text(pDX, IDC_X, m_X);
  DDX_Text(pDX, IDC_Y, m_Y);
  DDX_Radio(pDX, IDC_PREMIER_CHOIX, m_Format);
}

BOOL CDialogMapCalcul::OnInitDialog() {
  int type = m_Projection->Type;
  if (type == CProjection::TypeGeographique || type == CProjection::TypeUtm) {
    // The central meridian on the equator, and its projected position.
    CAngleDms meridien = m_Projection->LireMeridienCentralDms();
    m_DegresLongitude = meridien.Degres;
    m_MinutesLongitude = meridien.Minutes;
    m_SecondesLongitude = meridien.Secondes;
    m_OuestLongitude = meridien.Hemisphere;
    m_DegresLatitude = 0;
    m_MinutesLatitude = 0.0;
    m_SecondesLatitude = 0.0;
    m_SudLatitude = 0;
    // UTM puts the central meridian at x = 500000 on the equator, and the geographic type puts it
    // at 0.
    m_X = type == CProjection::TypeUtm ? 500000.0 : 0.0;
    m_Y = 0.0;
  }
  m_Format = 0;
  // The base call transfers the members to the controls, so they must be set before it.
  CDialog::OnInitDialog();
  return TRUE;
}

void CDialogMapCalcul::OnConvertirVersGeo() {
  if (!UpdateData(TRUE)) return;
  if (m_Projection->Type == CProjection::TypeUtm) {
    // When x and y are both out of range, both are reported, x first, before returning.
    bool xFaux = m_X < 0.0 || m_X > 1000000.0;
    if (xFaux) Refuser("x incorrect !", "x incorrecta !", "x incorrect !");
    if (m_Y < 0.0 || m_Y > 20000000.0) {
      Refuser("y incorrect !", "y incorrecta !", "y incorrect !");
      return;
    }
    if (xFaux) return;
  }
  double longitude, colatitude;
  m_Projection->ConvertirProjectionVersGeo(m_X, m_Y, longitude, colatitude);
  int minutesLongitude, minutesLatitude;
  // Whole minutes come back as int into locals, because the minute fields are double so that they
  // can hold decimal minutes.
  ConvertirLongitudeEnDms(longitude, m_DegresLongitude, minutesLongitude, m_SecondesLongitude, m_OuestLongitude);
  ConvertirColatitudeEnDms(colatitude, m_DegresLatitude, minutesLatitude, m_SecondesLatitude, m_SudLatitude);
  if (m_Format == 1) {
    // Decimal minutes to five places: 12 minutes 30 seconds gives 12.5.
    m_MinutesLongitude = Arrondir(minutesLongitude + m_SecondesLongitude / 60.0, 100000.0);
    m_MinutesLatitude = Arrondir(minutesLatitude + m_SecondesLatitude / 60.0, 100000.0);
    m_SecondesLongitude = 0.0;
    m_SecondesLatitude = 0.0;
  } else {
    m_MinutesLongitude = minutesLongitude;
    m_MinutesLatitude = minutesLatitude;
    m_SecondesLongitude = Arrondir(m_SecondesLongitude, 100000.0);
    m_SecondesLatitude = Arrondir(m_SecondesLatitude, 100000.0);
  }
  UpdateData(FALSE);
}

void CDialogMapCalcul::OnConvertirVersProjection() {
  if (!UpdateData(TRUE)) return;
  // Format 1 ignores any seconds typed, and format 0 drops any fraction of minutes typed.
  if (m_Format == 1) {
    m_SecondesLongitude = 0.0;
    m_SecondesLatitude = 0.0;
  } else {
    m_MinutesLongitude = std::trunc(m_MinutesLongitude);
    m_MinutesLatitude = std::trunc(m_MinutesLatitude);
  }
  if (!AngleValide(m_DegresLongitude, m_MinutesLongitude, m_SecondesLongitude, 180)) {
    Refuser("Longitude incorrecte !", "Longitud incorrecta !", "Incorrect longitude !");
    return;
  }
  if (!AngleValide(m_DegresLatitude, m_MinutesLatitude, m_SecondesLatitude, 90)) {
    Refuser("Latitude incorrecte !", "Latitud incorrecta !", "Incorrect latitude !");
    return;
  }
  // Decimal minutes become whole minutes and seconds for the conversion only.
  int minutesLongitude = static_cast<int>(m_MinutesLongitude);
  int minutesLatitude = static_cast<int>(m_MinutesLatitude);
  double secondesLongitude = m_SecondesLongitude;
  double secondesLatitude = m_SecondesLatitude;
  if (m_Format == 1) {
    // 12.5 decimal minutes split into 12 minutes and 30 seconds.
    secondesLongitude = (m_MinutesLongitude - minutesLongitude) * 60.0;
    secondesLatitude = (m_MinutesLatitude - minutesLatitude) * 60.0;
  }
  double longitude, colatitude;
  ConvertirDmsEnLongitude(m_DegresLongitude, minutesLongitude, secondesLongitude, m_OuestLongitude, longitude);
  // The projection takes colatitude, not latitude.
  ConvertirDmsEnColatitude(m_DegresLatitude, minutesLatitude, secondesLatitude, m_SudLatitude, colatitude);
  double x, y;
  m_Projection->ConvertirGeoVersProjection(longitude, colatitude, x, y);
  // Projected coordinates are shown to three decimals.
  m_X = Arrondir(x, 1000.0);
  m_Y = Arrondir(y, 1000.0);
  UpdateData(FALSE);
}

void CDialogMapCalcul::OnFormatCoordonnees() {
  // Both radio buttons lead here, and m_Format already holds the new choice. Running again in the
  // same format changes nothing, since the seconds are then zero or the minutes whole.
  if (!UpdateData(TRUE)) return;
  if (m_Format == 1) {
    // Seconds fold into the minutes: 12 minutes 30 seconds becomes 12.5 minutes.
    m_MinutesLongitude += m_SecondesLongitude / 60.0;
    m_MinutesLatitude += m_SecondesLatitude / 60.0;
    m_SecondesLongitude = 0.0;
    m_SecondesLatitude = 0.0;
  } else {
    // Seconds to five decimals, as the conversions show them: the binary
    // fraction of decimal minutes would otherwise show as 6.00000000000009.
    double entieres = std::trunc(m_MinutesLongitude);
    // Any seconds already present are added, so nothing is lost when both fields held values.
    m_SecondesLongitude = Arrondir(m_SecondesLongitude + (m_MinutesLongitude - entieres) * 60.0, 100000.0);
    m_MinutesLongitude = entieres;
    entieres = std::trunc(m_MinutesLatitude);
    m_SecondesLatitude = Arrondir(m_SecondesLatitude + (m_MinutesLatitude - entieres) * 60.0, 100000.0);
    m_MinutesLatitude = entieres;
  }
  // Seconds can be typed only in format 0.
  GetDlgItem(IDC_SECONDES_LONGITUDE)->EnableWindow(m_Format != 1);
  GetDlgItem(IDC_SECONDES_LAT)->EnableWindow(m_Format != 1);
  UpdateData(FALSE);
}
