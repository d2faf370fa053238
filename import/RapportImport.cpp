/*
 * Tells the user, in the display's language, how many lines an import skipped; a count of zero or
 * less shows nothing.
 */
#include "import/RapportImport.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/MessageBox.h"

#include <cstdio>

void AfficherLignesTropCourtes(int nombre) {
  if (nombre <= 0) return;
  char texte[200];
  // The 200-byte buffer truncates the message rather than overflowing.
  std::snprintf(texte, sizeof texte,
                Environnement.Texte("%d ligne(s) ignorée(s) : moins de deux points.",
                                    "%d línea(s) ignorada(s): menos de dos puntos.",
                                    "%d line(s) skipped: fewer than two points."),
                nombre);
  AfxMessageBox(texte, MB_ICONEXCLAMATION);
}
