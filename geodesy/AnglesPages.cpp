#include "geodesy/AnglesPages.h"

#include "platform/MessageBox.h"
#include "shell/EnvironnementAffichage.h"

void AfficherLongitudeInvalide() {
  AfxMessageBox(Environnement.Texte("Longitude invalide !", "Longitud no válida !", "Error in longitude !"),
                MB_ICONEXCLAMATION | MB_OK);
}

void AfficherLatitudeInvalide() {
  AfxMessageBox(Environnement.Texte("Latitude invalide !", "Latitud no válida !", "Error in latitude !"),
                MB_ICONEXCLAMATION | MB_OK);
}

double MinutesDArc(int degres, int minutes, double secondes) { return degres * 60.0 + minutes + secondes / 60.0; }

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
