/*
 * Opens the chooser that suits the display: the palette choosers on a palette display, the palette
 * windows otherwise. The caller's values change only on OK.
 */
#include "palette/BoutonsCouleur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/DialogCouleurChoisir.h"
#include "palette/DialogCouleurTrameChoisir.h"
#include "palette/DialogTeinte.h"
#include "palette/OutilsPalette.h"

bool ChoisirCouleurBouton(CWnd* parent, COLORREF& couleur) {
  if (Environnement.EcranAPalette) {
    CDialogCouleurChoisir choix(couleur, parent);
    if (choix.DoModal() != IDOK) return false;
    couleur = choix.Couleur;
    return true;
  }
  CDialogTeinte teinte(couleur, parent);
  if (teinte.DoModal() != IDOK) return false;
  couleur = teinte.Couleur;
  return true;
}

bool ChoisirCouleurTrameBouton(CWnd* parent, COLORREF& couleur, int& trame) {
  if (Environnement.EcranAPalette) {
    const int entree = PaletteEcran.ChercherCouleur(2, CouleurAbsolue(couleur));
    // Only an entry of the thematic range 2-101 opens the chooser; any other result returns false
    // with both values unchanged.
    if (entree < 2 || entree > 101) return false;
    CDialogCouleurTrameChoisir choix(entree, trame, parent);
    if (choix.DoModal() != IDOK) return false;
    // The colour of the chosen entry goes back, not the colour passed in.
    couleur = CouleurEntree(choix.Index);
    trame = choix.Trame;
    return true;
  }
  CDialogTeinteTrame teinte(couleur, trame, parent);
  if (teinte.DoModal() != IDOK) return false;
  couleur = teinte.Couleur;
  trame = teinte.Trame;
  return true;
}
