/*
 * Runs the line-import options dialog. It fills the projection combo and ties the prefix fields to
 * the key checkbox. It closes only once the data file exists and a document name is set.
 */
#include "import/DialogImporterLignes.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "import/DialoguesImport.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsImport.h"

BEGIN_MESSAGE_MAP(CDialogImporterLignes, CDialog)
  ON_BN_CLICKED(IDC_IMPORT_PARCOURIR, &CDialogImporterLignes::Parcourir)
  ON_CBN_SELCHANGE(IDC_IMPORT_PROJECTION, &CDialogImporterLignes::ChoisirProjection)
  ON_BN_CLICKED(IDC_IMPORT_CLE, &CDialogImporterLignes::BasculerCle)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_IMPORT_ATTRIBUT, IDC_IMPORT_ATTRIBUT + 2, &CDialogImporterLignes::ChoisirAttribut)
END_MESSAGE_MAP()

CDialogImporterLignes::CDialogImporterLignes(CWnd* pParent) : CDialog(IDD_IMPORT_LIGNES, pParent) {
  ProjectionInitialeImport(m_Projection);
}

void CDialogImporterLignes::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_IMPORT_CHEMIN, m_Chemin);
  DDX_Control(pDX, IDC_IMPORT_PROJECTION, m_ComboProjection);
  DDX_Check(pDX, IDC_IMPORT_CLE, m_LireCle);
  DDX_Check(pDX, IDC_IMPORT_VALEUR, m_LireValeur);
  DDX_Text(pDX, IDC_IMPORT_PREFIXE, m_Prefixe);
  DDX_Text(pDX, IDC_IMPORT_NOM, m_Nom);
  DDX_Text(pDX, IDC_IMPORT_OPERATEUR, m_Operateur);
  DDX_Text(pDX, IDC_IMPORT_ECHELLE, m_Echelle);
  DDX_Radio(pDX, IDC_IMPORT_ATTRIBUT, m_Attribut);
  DDX_Text(pDX, IDC_IMPORT_TAILLE_CLE, m_TailleCle);
}

BOOL CDialogImporterLignes::OnInitDialog() {
  // Set before the base OnInitDialog moves members into controls, so each opening starts with the
  // key ticked and the value unticked.
  m_LireCle = 1;
  m_LireValeur = 0;
  CDialog::OnInitDialog();
  // Key size and prefix label start enabled, matching the key ticked above.
  GetDlgItem(IDC_IMPORT_TAILLE_CLE)->EnableWindow(TRUE);
  GetDlgItem(IDC_IMPORT_LIBELLE_PREFIXE)->EnableWindow(TRUE);
  m_ComboProjection.Remplir();
  m_ComboProjection.SelectionnerType(m_Projection.TypeEffectif());
  return TRUE;
}

void CDialogImporterLignes::Parcourir() {
  CString chemin;
  if (ChoisirFichierDonnees(this, chemin)) SetDlgItemText(IDC_IMPORT_CHEMIN, chemin);
}

void CDialogImporterLignes::ChoisirProjection() { ChoisirProjectionImport(m_ComboProjection, m_Projection); }

void CDialogImporterLignes::BasculerCle() {
  // The prefix edit and its label follow the key checkbox's current state, read from the control
  // rather than m_LireCle.
  const BOOL actif = IsDlgButtonChecked(IDC_IMPORT_CLE) != 0;
  GetDlgItem(IDC_IMPORT_PREFIXE)->EnableWindow(actif);
  GetDlgItem(IDC_IMPORT_LIBELLE_PREFIXE)->EnableWindow(actif);
}

// Key size is disabled only for the value-only radio.
void CDialogImporterLignes::ChoisirAttribut(UINT id) { ActiverTailleCle(*this, id != IDC_IMPORT_ATTRIBUT + 1); }

void CDialogImporterLignes::OnOK() {
  // A failed conversion, e.g. a non-numeric scale, keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  if (m_Chemin.IsEmpty()) {
    AvertirImport("Aucun fichier de données choisi !", "Ningún archivo seleccionado !", "No data file selected !");
    return;
  }
  // The path must name an existing file; this is checked at OnOK, not while typing.
  if (!TesterFichierExiste(m_Chemin)) {
    AvertirImport("Ce fichier de données n'existe pas !", "Este archivo de datos no existe !",
                  "Data file not found !");
    return;
  }
  // Without a name the import would build nothing: asked here, as the
  // points and DXF imports ask.
  if (m_Nom.IsEmpty()) {
    AvertirImport("Vous devez indiquer un nom pour le document !", "Debe indicar un nombre para el documento !",
                  "You must enter a name for the document !");
    return;
  }
  EndDialog(IDOK);
}
