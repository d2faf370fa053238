/*
 * Handles two zone dialogs: one takes the numbers of the zone to keep and of the zone to remove,
 * with the merge's conditions, and the other takes which arcs to delete. The merge dialog only
 * exchanges its values. The deletion dialog asks for confirmation before it closes.
 */
#include "editing/DialoguesZones.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsEdition.h"

BEGIN_MESSAGE_MAP(CDialogQuiralReunirDeuxZones, CDialog)
END_MESSAGE_MAP()

CDialogQuiralReunirDeuxZones::CDialogQuiralReunirDeuxZones(CWnd* pParent)
    : CDialog(IDD_REUNIR_DEUX_ZONES, pParent) {}

void CDialogQuiralReunirDeuxZones::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Zone numbers are exchanged as plain integers, with no range check in this dialog.
  DDX_Text(pDX, IDC_ZONE_CONSERVEE, m_ZoneConservee);
  DDX_Text(pDX, IDC_ZONE_SUPPRIMEE, m_ZoneSupprimee);
  DDX_Check(pDX, IDC_MEME_CLE_VALEUR, m_MemeCleValeur);
  DDX_Check(pDX, IDC_ARC_COMMUN, m_ArcCommun);
}

BEGIN_MESSAGE_MAP(CDialogQuiralSupprimerTousLesArcs, CDialog)
END_MESSAGE_MAP()

CDialogQuiralSupprimerTousLesArcs::CDialogQuiralSupprimerTousLesArcs(CWnd* pParent)
    : CDialog(IDD_SUPPRIMER_ARCS, pParent) {}

void CDialogQuiralSupprimerTousLesArcs::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // m_Choix is the index of the checked button, with the "every arc" button as index 0.
  DDX_Radio(pDX, IDC_TOUS_ARCS, m_Choix);
}

// The choice is read before the question is asked. EndDialog is called directly, so a Yes closes
// the dialog without reading the controls again.
void CDialogQuiralSupprimerTousLesArcs::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Only Yes closes; No and Cancel leave the choice open.
  if (AfxMessageBox(Environnement.Texte("Etes-vous sûr de vouloir effectuer cette opération ?",
                                        "Realmente desea suprimir los arcos ?",
                                        "Are you sure to want to delete these arcs?"),
                    MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
    return;
  EndDialog(IDOK);
}
