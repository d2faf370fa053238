/*
 * Holds three modal dialogs of the Arc menu. The arc properties dialog shows an arc's vertex count
 * and side zones, and its OK accepts only a zone pair that ZonesValides allows; it writes nothing
 * itself. The filter and generalisation dialogs load their values from Preferences and write them
 * back only when OK finds them acceptable. A refusal in any of the three leaves the dialog open.
 */
#include "editing/DialoguesArc.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "document/Arc.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsEdition.h"

namespace {

constexpr int PremiereZone = 20;
// An arc whose right zone equals this value starts with its visible box unticked.
constexpr int ExterieurInvisible = 18;
// The filter tolerance is accepted strictly between these (square metres).
constexpr double ToleranceMinimale = 0.01;
constexpr double ToleranceMaximale = 100000.0;
constexpr int PointsMinimum = 2;

}  // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogArcProprietes, CDialog)
END_MESSAGE_MAP()

CDialogArcProprietes::CDialogArcProprietes(const CArc& arc, CWnd* pParent)
    : CDialog(IDD_ARC_PROPRIETES, pParent),
      m_NombreSommets(arc.NombreSommets),
      m_ZoneGauche(arc.ZoneGauche),
      m_ZoneDroite(arc.ZoneDroite),
      m_Visible(arc.ZoneDroite != ExterieurInvisible) {}

bool CDialogArcProprietes::ZonesValides(int gauche, int droite) {
  if (gauche == 0 && droite == 0) return true;
  // Worked cases: (0,0), (20,5), (20,0) and (25,30) pass; (20,20) fails because both sides are
  // equal, (30,25) fails because 25 is a zone below the left one, and (5,30) fails because the
  // left side is under 20.
  return gauche >= PremiereZone && droite != gauche && !(droite >= PremiereZone && droite < gauche);
}

BOOL CDialogArcProprietes::OnInitDialog() {
  CDialog::OnInitDialog();
  // An arc with both sides 0 gets its zone fields and visible box disabled. Otherwise, the visible
  // box is enabled only when the right side is below the first zone number.
  const bool exclu = m_ZoneGauche == 0 && m_ZoneDroite == 0;
  GetDlgItem(IDC_ARC_VISIBLE)->EnableWindow(!exclu && m_ZoneDroite < PremiereZone);
  GetDlgItem(IDC_ZONE_GAUCHE)->EnableWindow(!exclu);
  GetDlgItem(IDC_ZONE_DROITE)->EnableWindow(!exclu);
  return TRUE;
}

void CDialogArcProprietes::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NOMBRE_SOMMETS, m_NombreSommets);
  DDX_Text(pDX, IDC_ZONE_GAUCHE, m_ZoneGauche);
  DDX_Text(pDX, IDC_ZONE_DROITE, m_ZoneDroite);
  DDX_Check(pDX, IDC_ARC_VISIBLE, m_Visible);
}

void CDialogArcProprietes::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Only the zone pair is checked; the vertex count and visible box pass as typed.
  if (ZonesValides(m_ZoneGauche, m_ZoneDroite)) {
    EndDialog(IDOK);
    return;
  }
  AfxMessageBox(Environnement.Texte("Mauvais numéro de zone !", "Numero de zonas invalido !", "Wrong zone number !"),
                MB_OK);
  // The numbers typed are shown again for correction.
  UpdateData(FALSE);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogFiltrer, CDialog)
END_MESSAGE_MAP()

CDialogFiltrer::CDialogFiltrer(CWnd* pParent)
    : CDialog(IDD_FILTRER, pParent), m_Tolerance(Preferences.SurfaceLissage) {}

void CDialogFiltrer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DISTANCE, m_Tolerance);
}

void CDialogFiltrer::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A tolerance outside the open range, including 0.01 and 100000 themselves, keeps the dialog
  // open with no message.
  if (!(m_Tolerance > ToleranceMinimale && m_Tolerance < ToleranceMaximale)) return;
  Preferences.SurfaceLissage = m_Tolerance;
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogGeneraliser, CDialog)
  ON_BN_CLICKED(IDC_METHODE_LANG, &CDialogGeneraliser::ChoisirMethode)
  ON_BN_CLICKED(IDC_METHODE_DOUGLAS, &CDialogGeneraliser::ChoisirMethode)
END_MESSAGE_MAP()

CDialogGeneraliser::CDialogGeneraliser(CWnd* pParent)
    : CDialog(IDD_GENERALISER, pParent),
      m_Methode(Preferences.MethodeGeneralisation),
      m_Distance(Preferences.HauteurGeneralisation),
      m_NombrePoints(Preferences.PointsGeneralisation) {}

BOOL CDialogGeneraliser::OnInitDialog() {
  CDialog::OnInitDialog();
  // Sets the look-ahead fields from the radio just filled by the initial exchange.
  ChoisirMethode();
  return TRUE;
}

void CDialogGeneraliser::ChoisirMethode() {
  // The look-ahead only serves Lang's method.
  const BOOL lang = IsDlgButtonChecked(IDC_METHODE_LANG) != 0;
  GetDlgItem(IDC_POINTS)->EnableWindow(lang);
  GetDlgItem(IDC_POINTS_STATIQUE)->EnableWindow(lang);
}

void CDialogGeneraliser::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The value counts from IDC_METHODE_LANG, so 0 selects Lang's method.
  DDX_Radio(pDX, IDC_METHODE_LANG, m_Methode);
  DDX_Text(pDX, IDC_DISTANCE, m_Distance);
  DDX_Text(pDX, IDC_POINTS, m_NombrePoints);
}

void CDialogGeneraliser::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A zero or negative distance is refused with a message, and the dialog stays open.
  if (m_Distance <= 0.0) {
    AfxMessageBox(Environnement.Texte("Distance erronée !", "Distancia invalida !", "Wrong distance !"), MB_OK);
    return;
  }
  // The point count is checked even when Douglas is chosen and its field is disabled.
  if (m_NombrePoints < PointsMinimum) {
    AfxMessageBox(Environnement.Texte("Mauvais nombre de points (minimum deux) !",
                                      "Numero de puntos invalido (minimo dos) !", "Wrong point number (minimum two) !"),
                  MB_OK);
    return;
  }
  // Nothing is written until both checks have passed.
  Preferences.MethodeGeneralisation = m_Methode;
  Preferences.HauteurGeneralisation = m_Distance;
  Preferences.PointsGeneralisation = m_NombrePoints;
  EndDialog(IDOK);
}
