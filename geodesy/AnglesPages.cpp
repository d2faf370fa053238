#include "geodesy/AnglesPages.h"

#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "shell/EnvironnementAffichage.h"

#include <cmath>
#include <cstdlib>

void AfficherLongitudeInvalide() {
  AfxMessageBox(Environnement.Texte("Longitude invalide !", "Longitud no válida !", "Error in longitude !"),
                MB_ICONEXCLAMATION | MB_OK);
}

void AfficherLatitudeInvalide() {
  AfxMessageBox(Environnement.Texte("Latitude invalide !", "Latitud no válida !", "Error in latitude !"),
                MB_ICONEXCLAMATION | MB_OK);
}

double MinutesDArc(int degres, int minutes, double secondes) {
  return degres * 60.0 + minutes + secondes / 60.0;
}

int IndexZoneUtm(int degres, int minutes, double secondes, int ouest) {
  // Zones 31-60 lie east of Greenwich (meridians 3 to 177 east), zones 1-30
  // west of it (177 to 3 west); the division truncates toward zero.
  int zone, meridienZone;
  if (ouest == 1) {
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
  bool lu = fin != debut && std::isfinite(v);
  while (lu && (*fin == ' ' || *fin == '\t')) ++fin;
  if (!lu || *fin != 0) {
    AfxMessageBox(plateforme::TexteLangue("Tapez un nombre.", "Escriba un número.", "Please enter a number."),
                  MB_ICONEXCLAMATION);
    pDX->Fail();
  }
  valeur = v;
}
