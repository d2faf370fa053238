/*
 * Shows the header of a version-1 document before import and lets the user choose the projection
 * its corners are read in. LireEntete reads the .car header into the members and converts its two
 * corners into degrees, minutes and seconds and into metres. OnInitDialog calls it before the base
 * class moves members into controls, and ChoisirProjection calls it again after a projection
 * change. The projection starts as a copy of the open database's.
 */
#include "import/DialogImporterQuiral.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "geodesy/AngleDms.h"
#include "geodesy/EditerProjection.h"
#include "geodesy/VecteurProjection.h"
#include "import/EnteteVersion1.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsImport.h"

#include <cmath>
#include <string>

namespace {

// A copy of the open database's projection.
void CopierProjectionBase(CProjection& projection) {
  // Copied through an exported vector; with no database projection the target is left unchanged.
  if (CProjection* base = BaseOuverte.ProjectionBase) {
    CVecteurProjection vecteur;
    base->ExporterVecteur(vecteur);
    projection.ImporterVecteur(vecteur);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogImporterQuiral, CDialog)
  ON_CBN_SELCHANGE(IDC_IMPORT_PROJECTION, &CDialogImporterQuiral::ChoisirProjection)
END_MESSAGE_MAP()

CDialogImporterQuiral::CDialogImporterQuiral(const char* titre, const char* chemin, CWnd* pParent)
    : CDialog(IDD_IMPORT_VERSION1, pParent) {
  CopierTronque(m_Titre, sizeof m_Titre, titre);
  CopierTronque(m_Chemin, sizeof m_Chemin, chemin);
  CopierProjectionBase(m_Projection);
}

int CDialogImporterQuiral::LireEntete() {
  char cheminCar[300];
  // An empty result path means the header was not found; the error names the path with .car added.
  if (!CheminEnteteVersion1(m_Chemin, cheminCar, sizeof cheminCar)[0]) {
    AfficherErreurOuverture((std::string(m_Chemin) + ".car").c_str());
    return 0;
  }
  if (!ConvertirAncienEntete(cheminCar)) return 0;
  EnteteVersion1 e;
  if (!e.Lire(cheminCar)) {
    AfficherErreurOuverture(cheminCar);
    return 0;
  }
  // These fields are set before the version check, so a wrong version still shows its date, scale,
  // key and operator.
  m_Date = e.Date;
  m_Echelle.Format("1:%d", e.Echelle);
  // Attribute 1 or 3 reads as nominal, 2 as numeric, any other as empty.
  m_Cle = e.Attribut == 1 || e.Attribut == 3 ? "nominale" : e.Attribut == 2 ? "numérique" : "";
  m_Operateur = e.Operateur;
  if (e.Version != 1) {
    CString texte;
    texte.Format(Environnement.Texte("Le document %s n'est pas un document Quiral version 1 !",
                                     "El documento %s no es de tipo Quiral versión 1 !",
                                     "The document %s is not a Quiral version 1 document !"),
                 m_Titre);
    AfxMessageBox(texte, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  if (e.Type < 1 || e.Type > 3) {
    // The document format has no other kind of document.
    AfficherErreurLecture(cheminCar);
    return 0;
  }
  m_X1 = e.X1, m_Y1 = e.Y1, m_X2 = e.X2, m_Y2 = e.Y2;
  m_I1 = e.I1, m_J1 = e.J1, m_I2 = e.I2, m_J2 = e.J2;
  // Corners in arc-minutes of longitude and colatitude and in metres, from
  // whichever the header gives.
  double g1x = e.X1, g1y = e.Y1, g2x = e.X2, g2y = e.Y2, m1x = e.X1, m1y = e.Y1, m2x = e.X2, m2y = e.Y2;
  // Under a geographic projection the header holds arc-minutes and metres come from projecting;
  // otherwise it holds metres and the angles come from the inverse.
  if (m_Projection.Type == CProjection::TypeGeographique) {
    m_Projection.ConvertirGeoVersProjection(e.X1, e.Y1, m1x, m1y);
    m_Projection.ConvertirGeoVersProjection(e.X2, e.Y2, m2x, m2y);
  } else {
    m_Projection.ConvertirProjectionVersGeo(e.X1, e.Y1, g1x, g1y);
    m_Projection.ConvertirProjectionVersGeo(e.X2, e.Y2, g2x, g2y);
  }
  ConvertirLongitudeEnDms(g1x, m_LongitudeDegres, m_LongitudeMinutes, m_LongitudeSecondes, m_Ouest);
  ConvertirColatitudeEnDms(g1y, m_LatitudeDegres, m_LatitudeMinutes, m_LatitudeSecondes, m_Sud);
  int drapeau;
  // Width in minutes of longitude, wrapping across 21600: corners at 21500 and 100 give 100 +
  // 21600 - 21500 = 200 minutes, 3 degrees 20 minutes.
  ConvertirLongitudeEnDms(g2x > g1x ? g2x - g1x : g2x + 21600.0 - g1x, m_LargeurDegres, m_LargeurMinutes,
                          m_LargeurSecondes, drapeau);
  // Offset by 5400, the equator's colatitude, so the converter yields the height's size; its
  // hemisphere flag goes to drapeau and is dropped. E.g. colatitudes 3000 and 2940 give 5460, a
  // height of 1 degree.
  ConvertirColatitudeEnDms(g1y - g2y + 5400.0, m_HauteurDegres, m_HauteurMinutes, m_HauteurSecondes, drapeau);
  m_X = m1x;
  m_Y = m1y;
  // Sizes in metres are absolute, whatever the order of the corners.
  m_LargeurMetres = std::fabs(m2x - m1x);
  m_HauteurMetres = std::fabs(m2y - m1y);
  return 1;
}

void CDialogImporterQuiral::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IMPORT_PROJECTION, m_ComboProjection);
  DDX_Text(pDX, IDC_V1_LONGITUDE_DEGRES, m_LongitudeDegres);
  DDX_Text(pDX, IDC_V1_LONGITUDE_MINUTES, m_LongitudeMinutes);
  DDX_Text(pDX, IDC_V1_LONGITUDE_SECONDES, m_LongitudeSecondes);
  DDX_Radio(pDX, IDC_V1_EST, m_Ouest);
  DDX_Text(pDX, IDC_V1_LATITUDE_DEGRES, m_LatitudeDegres);
  DDX_Text(pDX, IDC_V1_LATITUDE_MINUTES, m_LatitudeMinutes);
  DDX_Text(pDX, IDC_V1_LATITUDE_SECONDES, m_LatitudeSecondes);
  DDX_Radio(pDX, IDC_V1_NORD, m_Sud);
  DDX_Text(pDX, IDC_V1_X, m_X);
  DDX_Text(pDX, IDC_V1_Y, m_Y);
  DDX_Text(pDX, IDC_V1_LARGEUR_DEGRES, m_LargeurDegres);
  DDX_Text(pDX, IDC_V1_LARGEUR_MINUTES, m_LargeurMinutes);
  DDX_Text(pDX, IDC_V1_LARGEUR_SECONDES, m_LargeurSecondes);
  DDX_Text(pDX, IDC_V1_HAUTEUR_DEGRES, m_HauteurDegres);
  DDX_Text(pDX, IDC_V1_HAUTEUR_MINUTES, m_HauteurMinutes);
  DDX_Text(pDX, IDC_V1_HAUTEUR_SECONDES, m_HauteurSecondes);
  DDX_Text(pDX, IDC_V1_LARGEUR_METRES, m_LargeurMetres);
  DDX_Text(pDX, IDC_V1_HAUTEUR_METRES, m_HauteurMetres);
  DDX_Text(pDX, IDC_V1_ECHELLE, m_Echelle);
  DDV_MaxChars(pDX, m_Echelle, 40);
  DDX_Text(pDX, IDC_V1_DATE, m_Date);
  DDV_MaxChars(pDX, m_Date, 40);
  DDX_Text(pDX, IDC_V1_OPERATEUR, m_Operateur);
  DDV_MaxChars(pDX, m_Operateur, 40);
  DDX_Text(pDX, IDC_V1_CLE, m_Cle);
  DDV_MaxChars(pDX, m_Cle, 30);
}

BOOL CDialogImporterQuiral::OnInitDialog() {
  CopierProjectionBase(m_Projection);
  // Its failures only show a message; the dialog still opens with whatever fields were read.
  LireEntete();
  CDialog::OnInitDialog();
  char titre[100];
  // Trailing spaces are trimmed from the title for the caption.
  CopierTronque(titre, sizeof titre, m_Titre);
  SupprimerEspacesFin(titre);
  CString legende;
  legende.Format(Environnement.Texte(" Importer le document %s", " Importación del documento %s",
                                     " To import the document %s"),
                 titre);
  SetWindowText(legende);
  m_ComboProjection.Remplir();
  m_ComboProjection.SelectionnerType(m_Projection.TypeEffectif());
  return TRUE;
}

void CDialogImporterQuiral::ChoisirProjection() {
  const int type = m_ComboProjection.LireType();
  // A negative type or a cancelled edit restores the combo to the projection still in force.
  if (type >= 0 && EditerProjection(type, m_Projection, BaseOuverte.DatumBase)) {
    // The header's corners in the new projection.
    LireEntete();
    // Sends the recomputed fields back to the controls.
    UpdateData(FALSE);
  } else {
    m_ComboProjection.SelectionnerType(m_Projection.TypeEffectif());
  }
}
