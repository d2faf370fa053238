/*
 * Sets up, reacts to and checks the options of the Shapefile, ASCII and map-sheet exports. Each
 * constructor takes its defaults from the document: a path or name, and for the Shapefile export
 * the kind of geometry. Two shared helpers show the UTM north box only for projection coordinates
 * in a UTM projection, and put the path chosen through a Save As dialog into the path edit. The
 * Shapefile dialog also enables the geometry kinds allowed by the document's type and shows the
 * file count only while fragmenting. The sheet dialog refuses an empty name and turns its radio
 * choice into sheets per side.
 */
#include "editing/DialoguesExport.h"

#include "commun/EnvironnementAffichage.h"
#include "document/DocumentVecteur.h"
#include "platform/DataExchange.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsDocument.h"

namespace {

// These are the radio indices of the zone, line and point buttons, in the order their group starts
// from IDC_EXPORT_ZONE.
constexpr int kGenreZone = 0, kGenreLigne = 1, kGenrePoint = 2;
// Sheets per side of each choice of the sheet export.
constexpr int kFeuillesParCote[] = {2, 3, 4, 5, 6, 8};

// The UTM north box: shown and ticked with projection co-ordinates in a UTM
// projection, hidden and unticked otherwise.
void MontrerUtmNord(CDialog& dialogue, bool utm) {
  // The helper reads the radio's current state rather than m_Projete, so it follows a click before
  // any data exchange. Unticking the box when it is hidden makes m_UtmNord read 0 on OK.
  const bool montrer = utm && dialogue.IsDlgButtonChecked(IDC_EXPORT_PROJETEES) != 0;
  dialogue.GetDlgItem(IDC_EXPORT_UTM_NORD)->ShowWindow(montrer ? SW_SHOW : SW_HIDE);
  dialogue.CheckDlgButton(IDC_EXPORT_UTM_NORD, montrer ? BST_CHECKED : BST_UNCHECKED);
}

// The save dialog of a Browse button; the chosen path goes into the path edit.
void ChoisirChemin(CDialog& dialogue, const char* extension, const CString& nom, const char* filtre) {
  // FALSE opens a Save As dialog that asks before overwriting a file. The filter string separates
  // its parts with "|".
  CFileDialog fichier(FALSE, extension, nom, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filtre, &dialogue);
  // Only the edit is written, and cancelling leaves it unchanged; the member takes the new path
  // when OK reads the controls back.
  if (fichier.DoModal() == IDOK) dialogue.SetDlgItemText(IDC_EXPORT_CHEMIN, fichier.GetPathName());
}

}  // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralExporterShapefile, CDialog)
  ON_BN_CLICKED(IDC_EXPORT_DEGRES, &CDialogQuiralExporterShapefile::ChoisirCoordonnees)
  ON_BN_CLICKED(IDC_EXPORT_PROJETEES, &CDialogQuiralExporterShapefile::ChoisirCoordonnees)
  ON_BN_CLICKED(IDC_EXPORT_FRAGMENTER, &CDialogQuiralExporterShapefile::BasculerFragmenter)
  ON_BN_CLICKED(IDC_EXPORT_PARCOURIR, &CDialogQuiralExporterShapefile::Parcourir)
END_MESSAGE_MAP()

CDialogQuiralExporterShapefile::CDialogQuiralExporterShapefile(const CDocumentVecteur& document, bool utm,
                                                               CWnd* pParent)
    : CDialog(IDD_EXPORT_SHAPEFILE, pParent), m_Chemin(document.Nom), m_TypeGraphique(document.TypeGraphique),
      m_Utm(utm) {
  // Type 1 (points) gives the point kind, 3 (lines) gives the line kind, and any other type gives
  // the zone kind.
  m_Genre = m_TypeGraphique == 1 ? kGenrePoint : m_TypeGraphique == 3 ? kGenreLigne : kGenreZone;
}

BOOL CDialogQuiralExporterShapefile::OnInitDialog() {
  // The base call runs first because it sets the radio and check states that the next helpers
  // read.
  CDialog::OnInitDialog();
  // Points export only as points, lines only as lines; zones as any.
  const bool zones = m_TypeGraphique == 2;
  // A zones document may export as zones, lines or points. A lines document may export only as
  // lines, and a points document only as points.
  GetDlgItem(IDC_EXPORT_ZONE)->EnableWindow(zones);
  GetDlgItem(IDC_EXPORT_LIGNE)->EnableWindow(zones || m_TypeGraphique == 3);
  GetDlgItem(IDC_EXPORT_POINT)->EnableWindow(zones || m_TypeGraphique == 1);
  MontrerUtmNord(*this, m_Utm);
  // Applies the fragment box's starting state, so the count edit and its label start hidden when
  // the box is unticked.
  BasculerFragmenter();
  return TRUE;
}

// The number of files is exchanged without a range check.
void CDialogQuiralExporterShapefile::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EXPORT_CHEMIN, m_Chemin);
  DDX_Radio(pDX, IDC_EXPORT_ZONE, m_Genre);
  DDX_Radio(pDX, IDC_EXPORT_DEGRES, m_Projete);
  DDX_Check(pDX, IDC_EXPORT_UTM_NORD, m_UtmNord);
  DDX_Check(pDX, IDC_EXPORT_FRAGMENTER, m_Fragmenter);
  DDX_Text(pDX, IDC_EXPORT_NOMBRE, m_NombreFichiers);
}

void CDialogQuiralExporterShapefile::ChoisirCoordonnees() { MontrerUtmNord(*this, m_Utm); }

void CDialogQuiralExporterShapefile::BasculerFragmenter() {
  const int montrer = IsDlgButtonChecked(IDC_EXPORT_FRAGMENTER) ? SW_SHOW : SW_HIDE;
  GetDlgItem(IDC_EXPORT_NOMBRE)->ShowWindow(montrer);
  GetDlgItem(IDC_EXPORT_NOMBRE_STATIQUE)->ShowWindow(montrer);
}

// The name proposed is m_Chemin as last exchanged, which starts as the document's name.
void CDialogQuiralExporterShapefile::Parcourir() {
  ChoisirChemin(*this, ".shp", m_Chemin, "Documents Shapefile (*.shp)|*.shp||");
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralExporterAscii, CDialog)
  ON_BN_CLICKED(IDC_EXPORT_DEGRES, &CDialogQuiralExporterAscii::ChoisirCoordonnees)
  ON_BN_CLICKED(IDC_EXPORT_PROJETEES, &CDialogQuiralExporterAscii::ChoisirCoordonnees)
  ON_BN_CLICKED(IDC_EXPORT_PARCOURIR, &CDialogQuiralExporterAscii::Parcourir)
END_MESSAGE_MAP()

CDialogQuiralExporterAscii::CDialogQuiralExporterAscii(const CDocumentVecteur& document, bool utm, CWnd* pParent)
    : CDialog(IDD_EXPORT_ASCII, pParent), m_NomDocument(document.Nom), m_Utm(utm) {
  // The default path is the document's path with ".asc" added, so "carte" gives "carte.asc".
  m_Chemin = CString(document.Chemin) + ".asc";
}

// This dialog has no fragment option, so only the UTM north box needs setting up.
BOOL CDialogQuiralExporterAscii::OnInitDialog() {
  CDialog::OnInitDialog();
  MontrerUtmNord(*this, m_Utm);
  return TRUE;
}

void CDialogQuiralExporterAscii::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EXPORT_CHEMIN, m_Chemin);
  DDX_Radio(pDX, IDC_EXPORT_FORMATE, m_NonFormate);
  DDX_Radio(pDX, IDC_EXPORT_DEGRES, m_Projete);
  DDX_Check(pDX, IDC_EXPORT_GMT, m_Gmt);
  DDX_Check(pDX, IDC_EXPORT_UTM_NORD, m_UtmNord);
}

void CDialogQuiralExporterAscii::ChoisirCoordonnees() { MontrerUtmNord(*this, m_Utm); }

void CDialogQuiralExporterAscii::Parcourir() {
  // The name proposed is the document's name, not the path currently in the edit.
  ChoisirChemin(*this, ".asc", m_NomDocument, "Documents ASCII (*.asc)|*.asc||");
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogQuiralExporterFeuille, CDialog)
  ON_BN_CLICKED(IDC_EXPORT_PARCOURIR, &CDialogQuiralExporterFeuille::Parcourir)
END_MESSAGE_MAP()

CDialogQuiralExporterFeuille::CDialogQuiralExporterFeuille(const CDocumentVecteur& document, CWnd* pParent)
    : CDialog(IDD_EXPORT_FEUILLES, pParent), m_Chemin(document.Chemin) {}

void CDialogQuiralExporterFeuille::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_EXPORT_CHEMIN, m_Chemin);
  DDX_Radio(pDX, IDC_EXPORT_FEUILLES_4, m_Choix);
}

// An empty path shows the message and keeps the dialog open. Otherwise the choice picks the sheets
// per side: choice 3 gives 5 per side, which is 25 sheets. A choice outside 0 to 5 falls back to
// index 0, which gives 2 per side.
void CDialogQuiralExporterFeuille::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_Chemin.IsEmpty()) {
    AfxMessageBox(Environnement.Texte("Vous devez indiquer un nom pour les coupures à créer !",
                                      "Ud debe indicar un nombre para los mapas a crear !",
                                      "You must enter a name for the documents to create !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_FeuillesParCote = kFeuillesParCote[m_Choix >= 0 && m_Choix < 6 ? m_Choix : 0];
  EndDialog(IDOK);
}

// The edit's current text is read, so a name typed since the dialog opened is the one proposed.
void CDialogQuiralExporterFeuille::Parcourir() {
  CString initial;
  GetDlgItemText(IDC_EXPORT_CHEMIN, initial);
  ChoisirChemin(*this, ".car", initial, "Documents Vantrel (*.car)|*.car||");
}
