/*
 * Lets the user name a legend palette to save, listing every palette of any kind in the user's
 * library. The list is filled when the dialog opens. Delete keys are passed to
 * IntercepterSuppressionPalette before the dialog sees them. A double click takes the clicked name
 * and runs OK. OK refuses an empty name. When the name, as the library would store it, matches a
 * listed one, OK asks before replacing and records that item's data in OrdinalRemplace.
 */
#include "thematic/DialogPalnomSauver.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/ListePalettes.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CDialogPalnomSauver, CDialog)
  ON_LBN_DBLCLK(IDC_PALNOM_LISTE, &CDialogPalnomSauver::OnDoubleClic)
END_MESSAGE_MAP()

CDialogPalnomSauver::CDialogPalnomSauver(CWnd* parent, const char* repertoireUtilisateur)
    : CDialog(IDD_PALNOM_SAUVER, parent), Bibliotheque(BibliothequeUtilisateur(repertoireUtilisateur)) {}

void CDialogPalnomSauver::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PALNOM_LISTE, Liste);
  DDX_Text(pDX, IDC_PALNOM_NOM, NomPalette);
}

BOOL CDialogPalnomSauver::OnInitDialog() {
  CDialog::OnInitDialog();
  RemplirListePalettes(Liste, Bibliotheque, fppalv::kTousGenres);
  return TRUE;
}

BOOL CDialogPalnomSauver::PreTranslateMessage(MSG* pMsg) {
  if (IntercepterSuppressionPalette(Liste, Bibliotheque, fppalv::kTousGenres, pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CDialogPalnomSauver::OnDoubleClic() {
  if (!UpdateData(TRUE)) return;
  const int choix = Liste.GetCurSel();
  // With no selection the typed name is kept; UpdateData(FALSE) shows the taken name so that OK
  // reads it back from the field.
  if (choix >= 0) Liste.GetText(choix, NomPalette);
  UpdateData(FALSE);
  OnOK();
}

void CDialogPalnomSauver::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (NomPalette.IsEmpty()) {
    AfxMessageBox(Environnement.Texte("Vous devez indiquer un nom pour la palette !",
                                      "Ud debe indicar un nombre para la paleta !", "No name for the palet !"),
                  MB_ICONEXCLAMATION);
    return;
  }
  // A listed name is the one the library keeps: the typed one is compared
  // as the record will keep it.
  const std::string garde = BibliothequePalettes::NomGarde(NomPalette.GetString());
  // Reset on every attempt, so a replacement refused earlier does not carry into this one.
  OrdinalRemplace = -1;
  for (int i = 0; i < Liste.GetCount(); ++i) {
    CString nom;
    Liste.GetText(i, nom);
    if (garde != nom.GetString()) continue;
    // Answering No leaves the dialog open with OrdinalRemplace at -1, so another name can be
    // typed.
    if (AfxMessageBox(Environnement.Texte("Une palette existe déjà avec ce nom. Voulez-vous la remplacer ?",
                                          "Una paleta ya existe con este nombre. ¿ Desea reemplazarla ?",
                                          "A palet already exist with this name. Do you want to overwrite it ?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    // The matching item's data becomes the record to replace.
    OrdinalRemplace = static_cast<int>(Liste.GetItemData(i));
    break;
  }
  CDialog::OnOK();
}
