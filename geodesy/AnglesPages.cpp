/*
 * Exchanges the projection pages' dialog fields: each angle field is exchanged and range-checked
 * on its own, and hemisphere radios set the flag. The Verifier functions then check the whole
 * angle against a half or quarter turn and show a message on failure. IndexZoneUtm turns a
 * whole-degree meridian into a zone index, EchangerTexteCombo reads a combo's text as a strict
 * number, and AjouterFacteursTransverses fills a combo with fixed factors.
 */
#include "geodesy/AnglesPages.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Controles.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsGeodesie.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The angle in arc-minutes: degrees x 60 + minutes + seconds / 60.
double MinutesDArc(int degres, int minutes, double secondes) {
  return degres * 60.0 + minutes + secondes / 60.0;
}

}  // namespace

void EchangerAngle(CDataExchange* pDX, int idDegres, int idMinutes, int idSecondes, int degresMax, int& degres,
                   int& minutes, double& secondes) {
  // Each range check follows the exchange of its own control, so a failure points at that field.
  DDX_Text(pDX, idDegres, degres);
  DDV_MinMaxInt(pDX, degres, 0, degresMax);
  DDX_Text(pDX, idMinutes, minutes);
  DDV_MinMaxInt(pDX, minutes, 0, 59);
  DDX_Text(pDX, idSecondes, secondes);
  DDV_MinMaxDouble(pDX, secondes, 0.0, 59.9999);
}

void EchangerMeridien(CDataExchange* pDX, int& degres, int& minutes, double& secondes, int& ouest) {
  EchangerAngle(pDX, IDC_DEGRES_MERIDIEN, IDC_MINUTES_MERIDIEN, IDC_SECONDES_MERIDIEN, 180, degres, minutes, secondes);
  DDX_Radio(pDX, IDC_EST, ouest);
}

void EchangerLatitude(CDataExchange* pDX, int degresMax, int& degres, int& minutes, double& secondes, int& sud) {
  EchangerAngle(pDX, IDC_DEGRES_LATITUDE, IDC_MINUTES_LATITUDE, IDC_SECONDES_LATITUDE, degresMax, degres, minutes,
                secondes);
  DDX_Radio(pDX, IDC_NORD, sud);
}

void EchangerOrigine(CDataExchange* pDX, double& x, double& y, double maximum) {
  DDX_Text(pDX, IDC_X_ORIGINE, x);
  DDV_MinMaxDouble(pDX, x, 0.0, maximum);
  DDX_Text(pDX, IDC_Y_ORIGINE, y);
  DDV_MinMaxDouble(pDX, y, 0.0, maximum);
}

bool VerifierMeridien(int degres, int minutes, double secondes) {
  // Field ranges still allow 180 degrees 59 minutes, so the sum is checked: 180 degrees 0 minutes
  // 1 second is 10800.017 and is refused, while exactly 180 degrees passes.
  if (MinutesDArc(degres, minutes, secondes) > 10800.0) {
    AfxMessageBox(Environnement.Texte("Longitude invalide !", "Longitud no válida !", "Error in longitude !"),
                  MB_ICONEXCLAMATION | MB_OK);
    return false;
  }
  return true;
}

bool VerifierLatitude(int degres, int minutes, double secondes) {
  if (MinutesDArc(degres, minutes, secondes) > 5400.0) {
    AfxMessageBox(Environnement.Texte("Latitude invalide !", "Latitud no válida !", "Error in latitude !"),
                  MB_ICONEXCLAMATION | MB_OK);
    return false;
  }
  return true;
}

int IndexZoneUtm(int degres, int minutes, double secondes, int ouest) {
  // Zones 31-60 lie east of Greenwich (meridians 3 to 177 east), zones 1-30
  // west of it (177 to 3 west); the division truncates toward zero.
  int zone, meridienZone;
  if (ouest == 1) {
    // West 75: zone (183 - 75) / 6 = 18, meridian 183 - 108 = 75, index 17. East 10: zone 32,
    // meridian 9, not 10, so no zone.
    zone = (183 - degres) / 6;
    meridienZone = 183 - 6 * zone;
  } else {
    zone = (degres - 3) / 6 + 31;
    meridienZone = 6 * zone - 183;
  }
  if (zone < 1 || zone > 60 || meridienZone != degres || minutes != 0 || secondes > 0.0) return IndexSansZoneUtm;
  return zone - 1;
}

void EchangerTexteCombo(CDataExchange* pDX, int id, double& valeur) {
  // Loading only writes the value into the control.
  if (!pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, id, valeur);
    pDX->PrepareCtrl(id);
    return;
  }
  // The text is read as the library reads a number: blanks around, nothing after.
  CString texte;
  pDX->m_pDlgWnd->GetDlgItemText(id, texte);
  pDX->PrepareCtrl(id);
  const char* debut = texte;
  char* fin = nullptr;
  double v = std::strtod(debut, &fin);
  // Text with no number, an infinite or NaN value, or anything but blanks after the number is
  // refused: "12.5 " passes, "12.5x" and "" do not.
  bool lu = fin != debut && std::isfinite(v);
  while (lu && (*fin == ' ' || *fin == '\t')) ++fin;
  if (!lu || *fin != 0) {
    AfxMessageBox(plateforme::TexteLangue("Tapez un nombre.", "Escriba un número.", "Please enter a number."),
                  MB_ICONEXCLAMATION);
    // Fail throws, so the value below is stored only after a full parse; PrepareCtrl before it
    // sends focus back to this control.
    pDX->Fail();
  }
  valeur = v;
}

void AjouterFacteursTransverses(CComboBox& combo) {
  char texte[32];
  // Each factor is printed with as many decimals as it carries, so 1.0 shows as 1.0000.
  std::snprintf(texte, sizeof texte, "%6.4f", 0.9996);
  combo.AddString(texte);
  std::snprintf(texte, sizeof texte, "%6.4f", 0.9999);
  combo.AddString(texte);
  std::snprintf(texte, sizeof texte, "%6.4f", 1.0);
  combo.AddString(texte);
  std::snprintf(texte, sizeof texte, "%14.12f", 1.000399787532);
  combo.AddString(texte);
  std::snprintf(texte, sizeof texte, "%8.6f", 1.000458);
  combo.AddString(texte);
}
