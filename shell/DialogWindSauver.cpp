#include "shell/DialogWindSauver.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "platform/DataExchange.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/FenetresSauvees.h"

#include <cstring>

CDialogWindSauver::CDialogWindSauver(CWnd* parent) : CDialog(IDD_WIND_SAUVER, parent) {}

void CDialogWindSauver::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIND_LISTE, Liste);
  DDX_Text(pDX, IDC_WIND_NOM, Nom);
}

BOOL CDialogWindSauver::OnInitDialog() {
  CDialog::OnInitDialog();
  if (std::FILE* fichier = plateforme::OuvrirFichier(CheminFenetresSauvees().c_str(), "rb")) {
    FenetreSauvee f;
    while (LireFenetreSauvee(fichier, f))
      if (FenetreDeLaBase(f)) ListerFenetre(Liste, f);
    std::fclose(fichier);
  }
  return TRUE;
}

BOOL CDialogWindSauver::PreTranslateMessage(MSG* pMsg) {
  if (IntercepterToucheSuppression(*this, Liste, pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CDialogWindSauver::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (Nom.IsEmpty()) {
    AfxMessageBox(Environnement.Texte("Vous devez indiquer un nom pour la fenêtre !",
                                      "Debe indicar un nombre para la ventana !", "No name for the window !"),
                  MB_ICONEXCLAMATION);
    return;
  }
  const CFenetreEtude* fenetre = BaseOuverte.FenetreEtudeCourante;
  if (!fenetre) return;
  // Read through the platform's door for a change in place: only a regular
  // file reached through no other user's link (the append below says what
  // stands in the way). The change reads the file again under its lock, and
  // is given up where the window asked about is no longer there.
  if (std::FILE* fichier = plateforme::OuvrirSurPlace(CheminFenetresSauvees().c_str(), "r+b")) {
    FenetreSauvee f;
    bool trouvee = false;
    while (!trouvee && LireFenetreSauvee(fichier, f)) trouvee = FenetreDeLaBase(f) && NommeeAinsi(f, Nom.GetString());
    std::fclose(fichier);
    if (trouvee) {
      if (AfxMessageBox(Environnement.Texte("Une fenêtre avec le même nom existe déjà.\nVoulez-vous la remplacer ?",
                                            "Una ventana con el mismo nombre ya existe.\nDesea remplazarla ?",
                                            "You have a window with the same name.\nDo you want to overwrite this "
                                            "window ?"),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        EnregistrerFenetreSauvee(f.Position, Nom.GetString(), fenetre->Fenetre);
      return;
    }
  }
  // The dialog stays open when the window could not be saved (said).
  if (EnregistrerFenetreSauvee(-1, Nom.GetString(), fenetre->Fenetre)) EndDialog(IDOK);
}

void ListerFenetre(CListBox& liste, const FenetreSauvee& f) {
  const int element = liste.AddString(f.Nom);
  liste.SetItemData(element, static_cast<DWORD_PTR>(f.Position));
  liste.SetCurSel(element);
}

void SupprimerFenetreChoisie(CDialog& dialogue, CListBox& liste) {
  // A refused field does not stop the deletion: it reads the list itself.
  (void)dialogue.UpdateData(TRUE);
  const int choix = liste.GetCurSel();
  if (choix < 0) return;
  if (AfxMessageBox(Environnement.Texte("Voulez-vous vraiment supprimer cette fenêtre ?",
                                        "Desea realmente eliminar esta ventana ?",
                                        "Do you really want to delete this window ?"),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  CString nom;
  liste.GetText(choix, nom);
  // The window listed, where the listing found it; one that could not be
  // deleted (said) stays listed.
  if (!SupprimerFenetreSauvee(static_cast<long>(liste.GetItemData(choix)), nom.GetString())) return;
  liste.DeleteString(choix);
  const int reste = liste.GetCount();
  if (reste > 0) liste.SetCurSel(choix < reste ? choix : reste - 1);
}

bool IntercepterToucheSuppression(CDialog& dialogue, CListBox& liste, const MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_DELETE) return false;
  liste.SetFocus();
  SupprimerFenetreChoisie(dialogue, liste);
  return true;
}
