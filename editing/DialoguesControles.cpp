#include "editing/DialoguesControles.h"

#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "platform/Controles.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsControles.h"

namespace {

constexpr double IntervalleMaximal = 1e9;
constexpr double DistanceMaximale = 100000.0;
constexpr double ToleranceJointureMin = 0.1;
constexpr double ToleranceJointureMax = 10000.0;
constexpr int IterationsMax = 10;
constexpr int TypeZones = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CDialogTestValeur, CDialog)
END_MESSAGE_MAP()

CDialogTestValeur::CDialogTestValeur(CWnd* pParent) : CDialog(IDD_TEST_VALEUR, pParent) {}

void CDialogTestValeur::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INTERVALLE_MAXIMUM, m_Maximum);
  DDV_MinMaxDouble(pDX, m_Maximum, 0.0, IntervalleMaximal);
  DDX_Text(pDX, IDC_INTERVALLE_MINIMUM, m_Minimum);
  DDV_MinMaxDouble(pDX, m_Minimum, 0.0, IntervalleMaximal);
}

BEGIN_MESSAGE_MAP(CDialogTestSuperposition, CDialog)
END_MESSAGE_MAP()

CDialogTestSuperposition::CDialogTestSuperposition(CWnd* pParent) : CDialog(IDD_TEST_SUPERPOSITION, pParent) {}

void CDialogTestSuperposition::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MODE_AU_FUR, m_Option);
}

BEGIN_MESSAGE_MAP(CDialogDistance, CDialog)
END_MESSAGE_MAP()

CDialogDistance::CDialogDistance(double distance, CWnd* pParent)
    : CDialog(IDD_DISTANCE, pParent), m_Distance(distance) {}

void CDialogDistance::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TOLERANCE_NOEUDS, m_Distance);
  DDV_MinMaxDouble(pDX, m_Distance, 0.0, DistanceMaximale);
}

BEGIN_MESSAGE_MAP(CDialogQuiralJointureValeur, CDialog)
END_MESSAGE_MAP()

CDialogQuiralJointureValeur::CDialogQuiralJointureValeur(CWnd* pParent) : CDialog(IDD_JOINTURE_VALEUR, pParent) {}

void CDialogQuiralJointureValeur::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TOLERANCE_JOINTURE, m_Tolerance);
  DDV_MinMaxDouble(pDX, m_Tolerance, ToleranceJointureMin, ToleranceJointureMax);
  DDX_Text(pDX, IDC_ITERATIONS, m_Iterations);
  DDV_MinMaxInt(pDX, m_Iterations, 1, IterationsMax);
}

BEGIN_MESSAGE_MAP(CDialogQuiralNettoyer, CDialog)
  ON_BN_CLICKED(IDC_FILTRER_ARCS, &CDialogQuiralNettoyer::BasculerFiltre)
END_MESSAGE_MAP()

CDialogQuiralNettoyer::CDialogQuiralNettoyer(CWnd* pParent) : CDialog(IDD_NETTOYER, pParent) {}

BOOL CDialogQuiralNettoyer::OnInitDialog() {
  // A lines document has no zones: the zone-only boxes are shown off and
  // cannot be ticked.
  const bool zones = DocumentCourant.TypeGraphique == TypeZones;
  if (!zones) m_ArcsIsoles = m_ArcsSansZone = m_CentroidesIsoles = m_ArcsDoubles = m_RecalculerCentroides = 0;
  CDialog::OnInitDialog();
  for (int id : {IDC_ARCS_ISOLES, IDC_ARCS_SANS_ZONE, IDC_CENTROIDES_ISOLES, IDC_RECALCULER_CENTROIDES})
    GetDlgItem(id)->EnableWindow(zones);
  ActiverSurface(m_FiltrerArcs != 0);
  return TRUE;
}

void CDialogQuiralNettoyer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ARCS_ISOLES, m_ArcsIsoles);
  DDX_Check(pDX, IDC_ARCS_SANS_ZONE, m_ArcsSansZone);
  DDX_Check(pDX, IDC_CENTROIDES_ISOLES, m_CentroidesIsoles);
  DDX_Check(pDX, IDC_ARCS_DOUBLES, m_ArcsDoubles);
  DDX_Check(pDX, IDC_ARCS_CONNEXES, m_ArcsConnexes);
  DDX_Check(pDX, IDC_RECALCULER_CENTROIDES, m_RecalculerCentroides);
  DDX_Check(pDX, IDC_FILTRER_ARCS, m_FiltrerArcs);
  DDX_Text(pDX, IDC_SURFACE, m_Surface);
}

void CDialogQuiralNettoyer::ActiverSurface(bool actif) {
  for (int id : {IDC_SURFACE, IDC_SURFACE_STATIQUE, IDC_SURFACE_UNITE}) GetDlgItem(id)->EnableWindow(actif);
}

void CDialogQuiralNettoyer::BasculerFiltre() {
  ActiverSurface(static_cast<CButton*>(GetDlgItem(IDC_FILTRER_ARCS))->GetCheck() == BST_CHECKED);
}

BEGIN_MESSAGE_MAP(CDialogQuiralNettoyerCentroides, CDialog)
END_MESSAGE_MAP()

CDialogQuiralNettoyerCentroides::CDialogQuiralNettoyerCentroides(CWnd* pParent)
    : CDialog(IDD_NETTOYER_CENTROIDES, pParent) {}

void CDialogQuiralNettoyerCentroides::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_TOUS_CENTROIDES, m_Mode);
}

BEGIN_MESSAGE_MAP(CDialogQuiralReunirToutesLesZones, CDialog)
END_MESSAGE_MAP()

CDialogQuiralReunirToutesLesZones::CDialogQuiralReunirToutesLesZones(CWnd* pParent)
    : CDialog(IDD_REUNIR_TOUTES_ZONES, pParent) {}

void CDialogQuiralReunirToutesLesZones::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_REUNIR_MEME_VALEUR, m_MemeCleValeur);
  DDX_Check(pDX, IDC_REUNIR_ARC_COMMUN, m_ArcCommun);
  DDX_Check(pDX, IDC_REUNIR_RECALCULER, m_Recalculer);
}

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
