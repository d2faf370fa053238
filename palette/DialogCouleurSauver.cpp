#include "palette/DialogCouleurSauver.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "palette/BibliothequePalettes.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPalette.h"

namespace {
// The working range to be saved: 8 pixels on a 10-pixel pitch, 36 a row.
constexpr int kGaucheTravail = 30, kHautTravail = 231, kCoteTravail = 8, kPasTravail = 10, kParLigneTravail = 36;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogCouleurSauver, CDialogBibliothequePalettes)
  ON_WM_PAINT()
  ON_LBN_SELCHANGE(IDC_PALETTES_LISTE, &CDialogCouleurSauver::OnChoix)
END_MESSAGE_MAP()

CDialogCouleurSauver::CDialogCouleurSauver(const char* repertoire, CWnd* parent)
    : CDialogBibliothequePalettes(IDD_COULEUR_SAUVER, repertoire, parent) {}

void CDialogCouleurSauver::PlageApercu(int& premiere, int& nombre) const {
  if (PaletteEcran.PlageThematique) {
    premiere = 102;
    nombre = 128;
  } else {
    premiere = 2;
    nombre = 100;
  }
}

void CDialogCouleurSauver::DoDataExchange(CDataExchange* pDX) {
  CDialogBibliothequePalettes::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PALETTES_NOM, Nom);
  DDV_MaxChars(pDX, Nom, bibliotheque::kLongueurNom);
}

BOOL CDialogCouleurSauver::OnInitDialog() {
  CDialog::OnInitDialog();
  PlacerDialogue(this, Environnement.LargeurEcran - 430, 40, 420, 360);
  PlacerBouton(this, IDOK, 50, 295, 100, 26);
  PlacerBouton(this, IDCANCEL, 270, 295, 100, 26);
  PlacerBouton(this, IDC_PALETTES_TITRE, 20, 20, 200, 20);
  PlacerBouton(this, IDC_PALETTES_LISTE, 20, 45, 200, 120);
  PlacerBouton(this, IDC_PALETTES_CADRE, 20, 170, 380, 110);
  PlacerBouton(this, IDC_PALETTES_LIBELLE_NOM, 30, 190, 180, 20);
  PlacerBouton(this, IDC_PALETTES_NOM, 220, 190, 160, 22);
  if (CEdit* champ = static_cast<CEdit*>(GetDlgItem(IDC_PALETTES_NOM))) champ->LimitText(bibliotheque::kLongueurNom);
  OuvrirBibliotheque();
  return TRUE;
}

void CDialogCouleurSauver::OnPaint() {
  CPaintDC dc(this);
  TracerApercu(&dc);
  TracerCases(&dc, PaletteEcran.PremiereEntree, PaletteEcran.DerniereEntree - PaletteEcran.PremiereEntree + 1,
              kGaucheTravail, kHautTravail, kCoteTravail, kPasTravail, kParLigneTravail);
}

void CDialogCouleurSauver::OnChoix() { MontrerChoix(); }

void CDialogCouleurSauver::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Nom.IsEmpty()) {
    AfxMessageBox(IDS_PALETTE_SANS_NOM, MB_ICONEXCLAMATION);
    return;
  }
  // Read without holding the library, so that the question keeps no other
  // program waiting; the save reads it again under its lock, and writes
  // nothing where the palette asked about is no longer where it was.
  bibliotheque::Contenu contenu;
  bibliotheque::Lire(Chemin().c_str(), contenu);
  const bibliotheque::PaletteStockee* remplacee = bibliotheque::ChercherVivante(contenu, Nom.GetString());
  if (remplacee && AfxMessageBox(IDS_PALETTE_EXISTE, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  EchecSurPlace echec;
  if (!bibliotheque::Sauver(Chemin().c_str(), Nom.GetString(), PaletteEcran.PremiereEntree,
                            remplacee ? remplacee->Position : bibliotheque::kAucune, echec)) {
    // The dialog stays open: the palette is not saved, and the library is
    // as it was.
    echec.Dire();
    return;
  }
  EndDialog(IDOK);
}
