/*
 * Exchanges and checks the options of the node snapping, same-value joining, total cleaning,
 * centroid recalculation and zone merging commands. Most of these dialogs only bind their members
 * to controls with range checks. The cleaning dialog turns off and greys the zone-only options for
 * a lines document, and enables the area edit only while filtering is ticked. The zone-merging
 * dialog refuses to close unless at least one merge condition is ticked.
 */
#include "editing/DialoguesNettoyage.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsDocument.h"

namespace {

// Largest snapping distance accepted, in metres.
constexpr double kDistanceMaximale = 100000.0;
// Range of the joining tolerance, in metres.
constexpr double kToleranceJointureMin = 0.1, kToleranceJointureMax = 10000.0;
// Largest number of joining passes; the smallest is 1.
constexpr int kIterationsMax = 10;

}  // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogDistance, CDialog)
END_MESSAGE_MAP()

CDialogDistance::CDialogDistance(double distance, CWnd* pParent)
    : CDialog(IDD_DISTANCE_NOEUDS, pParent), m_Distance(distance) {}

void CDialogDistance::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DISTANCE_NOEUDS, m_Distance);
  // The range check acts only on reading back. A distance outside 0 to 100000 keeps the dialog
  // open with the framework's message.
  DDV_MinMaxDouble(pDX, m_Distance, 0.0, kDistanceMaximale);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralJointureValeur, CDialog)
END_MESSAGE_MAP()

CDialogQuiralJointureValeur::CDialogQuiralJointureValeur(CWnd* pParent) : CDialog(IDD_JOINTURE_VALEUR, pParent) {}

void CDialogQuiralJointureValeur::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_JOINTURE_TOLERANCE, m_Tolerance);
  DDV_MinMaxDouble(pDX, m_Tolerance, kToleranceJointureMin, kToleranceJointureMax);
  DDX_Text(pDX, IDC_JOINTURE_ITERATIONS, m_Iterations);
  // Both the tolerance and the number of passes must be in range before OK closes the dialog.
  DDV_MinMaxInt(pDX, m_Iterations, 1, kIterationsMax);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralNettoyer, CDialog)
  ON_BN_CLICKED(IDC_NETTOYER_FILTRER, &CDialogQuiralNettoyer::BasculerFiltrer)
END_MESSAGE_MAP()

CDialogQuiralNettoyer::CDialogQuiralNettoyer(bool zones, CWnd* pParent)
    : CDialog(IDD_NETTOYER, pParent), m_Zones(zones) {}

// The members are cleared before the base call so the controls start unticked. Merging and
// filtering keep their values for both kinds of document.
BOOL CDialogQuiralNettoyer::OnInitDialog() {
  // A lines document's column: the four zone-only cleanings are off and
  // cannot be chosen, duplicates are off.
  if (!m_Zones) m_ArcsIsoles = m_ArcsSansZone = m_CentroidesIsoles = m_Recalculer = m_Doublons = 0;
  CDialog::OnInitDialog();
  // Only these four boxes are greyed, so for a lines document the duplicates box starts unticked
  // but can still be ticked.
  for (int id : {IDC_NETTOYER_ARCS_ISOLES, IDC_NETTOYER_ARCS_SANS_ZONE, IDC_NETTOYER_CENTROIDES_ISOLES,
                 IDC_NETTOYER_RECALCULER})
    GetDlgItem(id)->EnableWindow(m_Zones);
  // Applies the filter box's starting state to the area controls.
  BasculerFiltrer();
  return TRUE;
}

void CDialogQuiralNettoyer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_NETTOYER_ARCS_ISOLES, m_ArcsIsoles);
  DDX_Check(pDX, IDC_NETTOYER_ARCS_SANS_ZONE, m_ArcsSansZone);
  DDX_Check(pDX, IDC_NETTOYER_CENTROIDES_ISOLES, m_CentroidesIsoles);
  DDX_Check(pDX, IDC_NETTOYER_DOUBLONS, m_Doublons);
  DDX_Check(pDX, IDC_NETTOYER_FUSIONNER, m_Fusionner);
  DDX_Check(pDX, IDC_NETTOYER_RECALCULER, m_Recalculer);
  DDX_Check(pDX, IDC_NETTOYER_FILTRER, m_Filtrer);
  DDX_Text(pDX, IDC_NETTOYER_SURFACE, m_Surface);
}

// The area edit, its label and its unit are enabled or greyed together.
void CDialogQuiralNettoyer::BasculerFiltrer() {
  const BOOL filtrer = IsDlgButtonChecked(IDC_NETTOYER_FILTRER) != 0;
  for (int id : {IDC_NETTOYER_SURFACE, IDC_NETTOYER_SURFACE_STATIQUE, IDC_NETTOYER_SURFACE_UNITE})
    GetDlgItem(id)->EnableWindow(filtrer);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralNettoyerCentroides, CDialog)
END_MESSAGE_MAP()

CDialogQuiralNettoyerCentroides::CDialogQuiralNettoyerCentroides(CWnd* pParent)
    : CDialog(IDD_NETTOYER_CENTROIDES, pParent) {}

void CDialogQuiralNettoyerCentroides::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // m_Mode is the index of the checked button, with the "every zone" button as index 0.
  DDX_Radio(pDX, IDC_CENTROIDES_TOUS, m_Mode);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralReunirToutesLesZones, CDialog)
END_MESSAGE_MAP()

CDialogQuiralReunirToutesLesZones::CDialogQuiralReunirToutesLesZones(CWnd* pParent)
    : CDialog(IDD_REUNIR_ZONES, pParent) {}

void CDialogQuiralReunirToutesLesZones::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_REUNIR_MEME_CLE_VALEUR, m_MemeCleValeur);
  DDX_Check(pDX, IDC_REUNIR_ARC_COMMUN, m_ArcCommun);
  DDX_Check(pDX, IDC_REUNIR_RECALCULER, m_RecalculerCentroide);
}

// If neither the same-key-and-value condition nor the common-arc condition is ticked, the message
// is shown and the dialog stays open; the centroid box does not count toward this. EndDialog
// closes without reading the controls a second time.
void CDialogQuiralReunirToutesLesZones::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!m_MemeCleValeur && !m_ArcCommun) {
    AfxMessageBox(Environnement.Texte("Au moins une option doit être cochée !", "Por favor elija por lo menos una opción.",
                                      "Please select at least one option."),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  EndDialog(IDOK);
}
