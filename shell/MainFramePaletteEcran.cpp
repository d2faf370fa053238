// Display > Palette: the working range, the standard palettes, the user's
// palette library, an 8-bit BMP's colours, and the palette editors, all on
// the display palette of the whole program; after a change the colours bar
// and the backgrounds show the new colours (the display has no hardware
// palette to animate).
#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/PaletteLumora.h"
#include "database/SessionBase.h"
#include "palette/DialogCouleurBenday.h"
#include "palette/DialogCouleurCharger.h"
#include "palette/DialogCouleurContraste.h"
#include "palette/DialogCouleurDegrade.h"
#include "palette/DialogCouleurPermuter.h"
#include "palette/DialogCouleurSauver.h"
#include "palette/LiensPalette.h"
#include "palette/PaletteBmp.h"
#include "platform/FileDialog.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPalette.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"

void CMainFrame::RelierPaletteEcranAuCadre() {
  // What the palette dialogs redraw after a change: the backgrounds and the
  // colours bar.
  LiensDialoguesPalette.RedessinerFonds = [] {
    Fonds.RedessinerFonds();
    if (CadrePrincipal && CadrePrincipal->FenetreCharte.m_hWnd) CadrePrincipal->FenetreCharte.Invalidate();
  };
}

void CMainFrame::RafraichirApresPalette() {
  if (FenetreCharte.m_hWnd) FenetreCharte.Invalidate();
  RedessinerFondsApresPalette();
}

void CMainFrame::CocherPlagePalette(UINT choisie) {
  CMenu* barre = GetMenu();
  if (!barre) return;
  for (UINT id : {ID_PALETTE_THEMATIQUE, ID_PALETTE_IMAGERIE})
    barre->CheckMenuItem(id, MF_BYCOMMAND | (id == choisie ? MF_CHECKED : MF_UNCHECKED));
}

void CMainFrame::ChoisirPaletteThematique() {
  PaletteEcran.ChoisirPlageThematique();
  CocherPlagePalette(ID_PALETTE_THEMATIQUE);
  if (FenetreCharte.m_hWnd) FenetreCharte.Invalidate();
}

void CMainFrame::ChoisirPaletteImagerie() {
  PaletteEcran.ChoisirPlageImagerie();
  CocherPlagePalette(ID_PALETTE_IMAGERIE);
  if (FenetreCharte.m_hWnd) FenetreCharte.Invalidate();
}

void CMainFrame::ChargerPaletteStandard(void (CPaletteLumora::*charger)()) {
  (PaletteEcran.*charger)();
  PaletteEcran.AnimerPalette();
  RafraichirApresPalette();
}

void CMainFrame::ChargerPaletteVelarisk() { ChargerPaletteStandard(&CPaletteLumora::ChargerPaletteCube); }
void CMainFrame::ChargerPaletteGris() { ChargerPaletteStandard(&CPaletteLumora::ChargerPaletteGris); }
void CMainFrame::ChargerPaletteNTSC() { ChargerPaletteStandard(&CPaletteLumora::ChargerPaletteNtsc); }
void CMainFrame::ChargerPaletteOZV() { ChargerPaletteStandard(&CPaletteLumora::ChargerPaletteOZV); }
void CMainFrame::ChargerPalettePseudoCouleurs() {
  ChargerPaletteStandard(&CPaletteLumora::ChargerPalettePseudoCouleurs);
}
void CMainFrame::ChargerPaletteTelecouleurs() { ChargerPaletteStandard(&CPaletteLumora::ChargerPaletteTelecouleur); }
void CMainFrame::ChargerPaletteCompocouleurs() { ChargerPaletteStandard(&CPaletteLumora::ChargerPaletteCompocouleur); }
void CMainFrame::ChargerPaletteGIF() { ChargerPaletteStandard(&CPaletteLumora::ChargerPaletteGif); }

void CMainFrame::ChargerPaletteFichier() {
  PaletteEcran.SauvegarderPalette();
  CDialogCouleurCharger charger(BaseOuverte.RepertoireUtilisateur, this);
  if (charger.DoModal() == IDCANCEL) {
    // Exit: the palettes looked at are forgotten.
    PaletteEcran.RestaurerPalette();
    PaletteEcran.AnimerPalette();
    return;
  }
  // Load has redrawn the backgrounds and the bar already.
  if (FenetreCharte.m_hWnd) FenetreCharte.Invalidate();
}

void CMainFrame::SauverPalette() {
  PaletteEcran.SauvegarderPalette();
  CDialogCouleurSauver sauver(BaseOuverte.RepertoireUtilisateur, this);
  sauver.DoModal();
  // The palettes looked at while saving are undone, whatever the answer.
  PaletteEcran.RestaurerPalette();
  PaletteEcran.AnimerPalette();
}

void CMainFrame::ModifierPalette() {
  GriserMenus();
  DialogueCouleurCreer.AfficherFenetre(this);
  DialogueCouleurCreer.Modal = 0;
  if (DialogueCouleurCreer.m_hWnd) DialogueCouleurCreer.ShowWindow(SW_SHOWNORMAL);
  ChoisirModeOutil(ModePalette);
}

void CMainFrame::PermuterPalette() {
  PaletteEcran.SauvegarderPalette();
  PaletteEcran.IndexEdition = -1;
  CDialogCouleurPermuter permuter(this);
  if (permuter.DoModal() == IDOK) {
    // OK has redrawn the backgrounds and the bar; the swaps stay within the
    // working range, which the restore of the other range leaves alone.
    PaletteEcran.RestaurerAutrePlage();
    PaletteEcran.AnimerPalette();
    if (FenetreCharte.m_hWnd) FenetreCharte.Invalidate();
  } else {
    PaletteEcran.RestaurerPalette();
    PaletteEcran.AnimerPalette();
  }
}

// The three editors take and restore their own backup, and redraw the
// backgrounds and the bar when they end with OK.
void CMainFrame::ModifierPaletteBenday() {
  CDialogCouleurBenday benday(this);
  if (benday.DoModal() == IDOK && FenetreCharte.m_hWnd) FenetreCharte.Invalidate();
}

void CMainFrame::ContrasterPalette() {
  CDialogCouleurContraste contraste(this);
  if (contraste.DoModal() == IDOK && FenetreCharte.m_hWnd) FenetreCharte.Invalidate();
}

void CMainFrame::DegraderPalette() {
  CDialogCouleurDegrade degrade(-1, -1, this);
  if (degrade.DoModal() == IDOK && FenetreCharte.m_hWnd) FenetreCharte.Invalidate();
}

void CMainFrame::ChargerPaletteBMP() {
  CFileDialog choix(TRUE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                    "Fichier BMP (*.bmp)|*.bmp||", this);
  choix.m_ofn.lpstrTitle = Environnement.Texte(" Choisir une image (format bmp)", " Elegir una imagen (formato bmp)",
                                               " Open an image file (bmp format)");
  if (choix.DoModal() != IDOK) return;
  palettebmp::Couleurs couleurs;
  switch (palettebmp::Lire(choix.GetPathName().GetString(), couleurs)) {
    case palettebmp::Lecture::Illisible: return;
    case palettebmp::Lecture::SansPalette:
      // French and Spanish only: the English interface shows the French.
      AfxMessageBox(Environnement.Texte("Cette image ne contient pas de palette de couleur !",
                                        "Esta imagen no contiene paleta de colores !",
                                        "Cette image ne contient pas de palette de couleur !"),
                    MB_ICONEXCLAMATION);
      return;
    case palettebmp::Lecture::Lue: break;
  }
  palettebmp::Appliquer(couleurs);
  PaletteEcran.AnimerPalette();
  RafraichirApresPalette();
}
