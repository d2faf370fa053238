/*
 * Loads stored palettes into the working range as they are chosen in the list, using the shared
 * library dialog. OnInitDialog lays out the controls and opens the library; each change of choice
 * previews through MontrerChoix. Delete reads the file, asks, removes the palette at its read
 * position, then shows the first one left.
 */
#include "palette/DialogCouleurCharger.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/BibliothequePalettes.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPalette.h"

#include <cerrno>
#include <cstring>

BEGIN_MESSAGE_MAP(CDialogCouleurCharger, CDialogBibliothequePalettes)
  ON_WM_PAINT()
  ON_LBN_SELCHANGE(IDC_PALETTES_LISTE, &CDialogCouleurCharger::OnChoix)
  ON_BN_CLICKED(IDC_PALETTES_SUPPRIMER, &CDialogCouleurCharger::OnSupprimer)
  ON_BN_CLICKED(IDC_PALETTES_IMPRIMER, &CDialogCouleurCharger::OnImprimer)
END_MESSAGE_MAP()

CDialogCouleurCharger::CDialogCouleurCharger(const char* repertoire, CWnd* parent)
    : CDialogBibliothequePalettes(IDD_COULEUR_CHARGER, repertoire, parent) {}

// The whole working range takes the preview, from PremiereEntree to DerniereEntree inclusive.
void CDialogCouleurCharger::PlageApercu(int& premiere, int& nombre) const {
  premiere = PaletteEcran.PremiereEntree;
  nombre = PaletteEcran.DerniereEntree - PaletteEcran.PremiereEntree + 1;
}

BOOL CDialogCouleurCharger::OnInitDialog() {
  CDialog::OnInitDialog();
  PlacerDialogue(this, Environnement.LargeurEcran - 430, 40, 420, 250);
  PlacerBouton(this, IDOK, 20, 185, 80, 26);
  PlacerBouton(this, IDC_PALETTES_IMPRIMER, 120, 185, 80, 26);
  PlacerBouton(this, IDC_PALETTES_SUPPRIMER, 220, 185, 80, 26);
  PlacerBouton(this, IDCANCEL, 320, 185, 80, 26);
  PlacerBouton(this, IDC_PALETTES_TITRE, 20, 20, 200, 20);
  PlacerBouton(this, IDC_PALETTES_LISTE, 20, 45, 200, 120);
  OuvrirBibliotheque();
  return TRUE;
}

void CDialogCouleurCharger::OnPaint() {
  CPaintDC dc(this);
  TracerApercu(&dc);
}

void CDialogCouleurCharger::OnChoix() { MontrerChoix(); }

void CDialogCouleurCharger::OnSupprimer() {
  const int choix = Liste.GetCurSel();
  if (choix < 0) return;
  const CString nom = TexteChoisi();
  // Read without holding the library while the question waits; the
  // deletion reads it again under its lock, and writes nothing where the
  // palette is no longer where it was.
  const std::string chemin = Chemin();
  bibliotheque::Contenu contenu;
  if (!bibliotheque::Lire(chemin.c_str(), contenu)) {
    // errno is kept at once, before the message's own calls can change it.
    const int erreur = errno;
    AfficherErreurEcriture(chemin.c_str(), erreur);
    return;
  }
  const bibliotheque::PaletteStockee* palette = bibliotheque::ChercherVivante(contenu, nom.GetString());
  // A name no longer live in the file, or a No, ends here with the list unchanged.
  if (!palette || AfxMessageBox(IDS_PALETTE_SUPPRIMER, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  EchecSurPlace echec;
  if (!bibliotheque::Supprimer(chemin.c_str(), nom.GetString(), palette->Position, echec)) {
    // Still listed: the library is as it was.
    echec.Dire();
    return;
  }
  // The item chosen goes, not another one beginning with the same letters.
  Liste.DeleteString(static_cast<UINT>(choix));
  // The first live palette is shown in the range, then the platform palette is updated.
  MontrerPremiere();
  ApresApercu();
}

void CDialogCouleurCharger::OnImprimer() {}

void CDialogCouleurCharger::OnOK() {
  // The palette loaded by the last choice stays; only the backgrounds are redrawn.
  RedessinerFondsApresPalette();
  EndDialog(IDOK);
}
