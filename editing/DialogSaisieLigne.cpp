/*
 * Line digitising palette that stores each traced line with the key and value from its fields,
 * then loads the next automatic key into the key field.
 */
#include "editing/DialogSaisieLigne.h"

#include "document/DocumentVecteur.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsSaisie.h"

CDialogSaisieLigne::CDialogSaisieLigne() : CDialogSaisieTrace(IDD_SAISIE_LIGNE) {}

void CDialogSaisieLigne::DoDataExchange(CDataExchange* pDX) {
  CDialogSaisieTrace::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BARRE_CLE, Cle);
  DDX_Text(pDX, IDC_BARRE_VALEUR, Valeur);
}

void CDialogSaisieLigne::AfficherCleAutomatique() {
  char cle[CDocumentVecteur::MaxTailleCle + 64];
  DocumentCourant.CleAutomatique(cle, sizeof cle);
  Cle = cle;
  // Cle is always set, but the control is written only once the window exists, so this can run
  // before the palette is created.
  if (m_hWnd) SetDlgItemText(IDC_BARRE_CLE, Cle);
}

void CDialogSaisieLigne::StockerTrace() {
  // A line is placed by its points: the position is not used.
  DocumentCourant.AjouterObjet(0.0, 0.0, Cle, Valeur);
}

