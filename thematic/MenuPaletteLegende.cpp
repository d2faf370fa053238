/*
 * Runs the "Palette" menu commands for the legend editors. ExecuterMenuPalette switches the
 * display palette to the editor's working range, lets Executer open the matching palette dialog or
 * load a standard palette, then restores a range. Successful commands repaint the editor window
 * and redraw the backgrounds.
 */
#include "thematic/MenuPaletteLegende.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/DialogCouleurBenday.h"
#include "palette/DialogCouleurContraste.h"
#include "palette/DialogCouleurCreer.h"
#include "palette/DialogCouleurDegrade.h"
#include "palette/DialogTeinte.h"
#include "palette/LiensPalette.h"
#include "platform/Wnd.h"
#include "resources/IdentifiantsPalette.h"

namespace {

void Repeindre(CWnd* f) {
  // A window that was never created, or was already destroyed, is not invalidated.
  if (f && f->m_hWnd) f->Invalidate(TRUE);
}

// The dialog commands are handled first. Any other command is passed to ChargerPaletteDeCommande,
// and false means it was not a standard palette either.
bool Executer(const EditeurPalette& e, UINT commande) {
  CWnd* f = e.fenetre;
  switch (commande) {
    case ID_PALETTE_MODIFIER: {
      // The create dialog opens on the first entry of the working range.
      PaletteEcran.CouleurCourante = PaletteEcran.PremiereEntree;
      CDialogCouleurCreer creation(f);
      if (creation.DoModal() == IDOK) {
        Repeindre(f);
        if (e.numerique) RedessinerFondsApresPalette();
      }
      return true;
    }
    case ID_PALETTE_BENDAY:
    case ID_PALETTE_CONTRASTE: {
      INT_PTR r;
      if (commande == ID_PALETTE_BENDAY) {
        CDialogCouleurBenday benday(f);
        r = benday.DoModal();
      } else {
        CDialogCouleurContraste contraste(f);
        r = contraste.DoModal();
      }
      if (r == IDOK) {
        // A repaint happens on a screen without a palette, or always when the editor asks for it.
        if (e.repeindreSiPalette || !Environnement.EcranAPalette) Repeindre(f);
        RedessinerFondsApresPalette();
      }
      return true;
    }
    case ID_PALETTE_DEGRADE: {
      // Non-numeric editors pass -1 for both ends of the ramp.
      CDialogCouleurDegrade degrade(e.numerique ? e.premiere : -1, e.numerique ? e.derniere : -1, f);
      if (degrade.DoModal() == IDOK) {
        Repeindre(f);
        RedessinerFondsApresPalette();
      }
      return true;
    }
    default: break;
  }
  if (!ChargerPaletteDeCommande(commande)) return false;
  // The loaded palette is applied to the display before the repaint.
  PaletteEcran.AnimerPalette();
  Repeindre(f);
  RedessinerFondsApresPalette();
  return true;
}

}  // namespace

bool ExecuterMenuPalette(const EditeurPalette& e, UINT commande) {
  // The range in use is remembered here. A numeric editor gets back the thematic range when the
  // value was 1, and imagery otherwise. A nominal editor switches back to imagery only when the
  // value was 0, and otherwise stays on the thematic range.
  const int thematique = PaletteEcran.PlageThematique;
  if (e.numerique && e.plageImagerie)
    PaletteEcran.ChoisirPlageImagerie();
  else
    PaletteEcran.ChoisirPlageThematique();
  const bool fait = Executer(e, commande);
  if (e.numerique) {
    if (thematique == 1)
      PaletteEcran.ChoisirPlageThematique();
    else
      PaletteEcran.ChoisirPlageImagerie();
  } else if (thematique == 0) {
    PaletteEcran.ChoisirPlageImagerie();
  }
  return fait;
}
