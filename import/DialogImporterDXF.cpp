/*
 * Drives the DXF import options dialog and its layer list. Choosing the chosen-layers radio reads
 * the file's LAYER table into the list, each row unticked. Clicking a row toggles its mark in
 * m_Marques and swaps its check image. Editing or browsing the path clears the list and marks and
 * returns to all layers, so the marks belong to the file now named. OnOK closes only once a path
 * and a document name are given.
 */
#include "import/DialogImporterDXF.h"

#include "commun/EnvironnementAffichage.h"
#include "database/LecteurDxf.h"
#include "import/DialoguesImport.h"
#include "platform/Curseur.h"
#include "platform/DataExchange.h"
#include "platform/Fichier.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsImport.h"

#include <cstdio>
#include <cstring>

namespace {

// Bitmap resource, image width in pixels and mask colour passed to CImageList::Create; kImageVide
// and kImageCochee index that strip.
constexpr UINT kBitmapCases = 184;
constexpr int kLargeurImage = 18;
constexpr COLORREF kBlanc = RGB(255, 255, 255);
constexpr int kGenres[] = {2, 3, 1};  // zones, lines, points

}  // namespace

CListCtrlLayers::~CListCtrlLayers() = default;

int CListCtrlLayers::LireCalques(const char* chemin) {
  DeleteAllItems();
  // Made once, on the first fill, and reused by later fills.
  if (!m_Images) {
    m_Images = std::make_unique<CImageList>();
    m_Images->Create(kBitmapCases, kLargeurImage, 1, kBlanc);
    SetImageList(m_Images.get(), LVSIL_SMALL);
  }
  if (!chemin || !*chemin) return 0;
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rt");
  if (!f) return 0;
  CalquesDxf table;
  char valeur[LecteurDxf::kTailleLigne];
  int code = 0;
  while (LecteurDxf::LirePaire(f, code, valeur)) table.Paire(code, valeur);
  std::fclose(f);
  int n = 0;
  // Row n is the n-th LAYER entry, shown with the empty box.
  for (const std::string& nom : table.Noms()) InsertItem(n++, nom.c_str(), kImageVide);
  return n;
}

void CListCtrlLayers::SelectionnerElement(int i) {
  SetFocus();
  if (i >= 0 && i < GetItemCount()) SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogImporterDXF, CDialog)
  ON_BN_CLICKED(IDC_IMPORT_PARCOURIR, &CDialogImporterDXF::Parcourir)
  ON_EN_CHANGE(IDC_IMPORT_CHEMIN, &CDialogImporterDXF::ChangerChemin)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_IMPORT_DXF_TOUS, IDC_IMPORT_DXF_CHOISIS, &CDialogImporterDXF::ChoisirCalques)
  ON_NOTIFY(NM_CLICK, IDC_IMPORT_DXF_CALQUES, &CDialogImporterDXF::CliquerCalque)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_IMPORT_DXF_ATTRIBUT, IDC_IMPORT_DXF_ATTRIBUT + 2,
                   &CDialogImporterDXF::ChoisirAttribut)
  ON_CBN_SELCHANGE(IDC_IMPORT_PROJECTION, &CDialogImporterDXF::ChoisirProjection)
END_MESSAGE_MAP()

CDialogImporterDXF::CDialogImporterDXF(CWnd* pParent) : CDialog(IDD_IMPORT_DXF, pParent) {
  ProjectionInitialeImport(m_Projection);
}

// Indexed by m_Genre; an out-of-range m_Genre reads entry 0, giving 2 as for zones.
int CDialogImporterDXF::TypeGraphique() const { return kGenres[m_Genre >= 0 && m_Genre < 3 ? m_Genre : 0]; }

void CDialogImporterDXF::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The controls first: setting the path notifies a change that empties
  // the list.
  DDX_Control(pDX, IDC_IMPORT_PROJECTION, m_ComboProjection);
  DDX_Control(pDX, IDC_IMPORT_DXF_CALQUES, m_ListeCalques);
  DDX_Text(pDX, IDC_IMPORT_CHEMIN, m_Chemin);
  DDX_Radio(pDX, IDC_IMPORT_DXF_TOUS, m_ChoixCalques);
  DDX_Radio(pDX, IDC_IMPORT_DXF_GENRE, m_Genre);
  DDX_Radio(pDX, IDC_IMPORT_DXF_ATTRIBUT, m_Attribut);
  DDX_Text(pDX, IDC_IMPORT_NOM, m_Nom);
  DDX_Text(pDX, IDC_IMPORT_OPERATEUR, m_Operateur);
  DDX_Text(pDX, IDC_IMPORT_ECHELLE, m_Echelle);
  DDV_MinMaxInt(pDX, m_Echelle, 0, 100000000);
  DDX_Text(pDX, IDC_IMPORT_TAILLE_CLE, m_TailleCle);
  DDV_MinMaxInt(pDX, m_TailleCle, 0, 100);
}

BOOL CDialogImporterDXF::OnInitDialog() {
  CDialog::OnInitDialog();
  m_ComboProjection.Remplir();
  m_ComboProjection.SelectionnerType(m_Projection.TypeEffectif());
  m_ListeCalques.EnableWindow(FALSE);
  std::memset(m_Marques, 0, sizeof m_Marques);
  return TRUE;
}

void CDialogImporterDXF::Parcourir() {
  CFileDialog dialogue(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Fichiers DXF (*.dxf)|*.dxf|Tous fichiers (*.*)|*.*||", this);
  dialogue.m_ofn.lpstrTitle = Environnement.Texte(" Ouvrir un fichier DXF", " Abrir el archivo DXF", " Open a DXF file");
  // Setting the path text raises the change notification, so ChangerChemin clears any listed
  // layers.
  if (dialogue.DoModal() == IDOK) SetDlgItemText(IDC_IMPORT_CHEMIN, dialogue.GetPathName());
}

void CDialogImporterDXF::ViderCalques() {
  std::memset(m_Marques, 0, sizeof m_Marques);
  m_ListeCalques.DeleteAllItems();
  m_ListeCalques.EnableWindow(FALSE);
}

void CDialogImporterDXF::ChangerChemin() {
  // The layers listed were another file's.
  ViderCalques();
  m_ChoixCalques = 0;
  CheckRadioButton(IDC_IMPORT_DXF_TOUS, IDC_IMPORT_DXF_CHOISIS, IDC_IMPORT_DXF_TOUS);
}

void CDialogImporterDXF::ChoisirCalques(UINT id) {
  // Marks are cleared on either radio, so choosing the chosen-layers radio again rereads the file
  // and unticks every row.
  std::memset(m_Marques, 0, sizeof m_Marques);
  if (id == IDC_IMPORT_DXF_TOUS) {
    m_ChoixCalques = 0;
    ViderCalques();
    return;
  }
  CString chemin;
  // Read from the control, since m_Chemin is filled by UpdateData only at OnOK.
  GetDlgItemText(IDC_IMPORT_CHEMIN, chemin);
  int n;
  {
    CWaitCursor attente;
    n = m_ListeCalques.LireCalques(chemin);
  }
  if (n > 0) {
    m_ChoixCalques = 1;
    m_ListeCalques.EnableWindow(TRUE);
    return;
  }
  // An empty table, an empty path or a file that fails to open all land here and switch back to
  // all layers.
  AfxMessageBox("Ce fichier ne contient aucun layer !");
  ViderCalques();
  m_ChoixCalques = 0;
  CheckRadioButton(IDC_IMPORT_DXF_TOUS, IDC_IMPORT_DXF_CHOISIS, IDC_IMPORT_DXF_TOUS);
}

void CDialogImporterDXF::CliquerCalque(NMHDR* nm, LRESULT* resultat) {
  if (resultat) *resultat = 0;
  int i = -1;
  // The clicked row from the notification, else the selected row.
  if (nm) i = reinterpret_cast<NMITEMACTIVATE*>(nm)->iItem;
  if (i < 0) i = m_ListeCalques.GetNextItem(-1, LVNI_SELECTED);
  // The kCalquesMax bound keeps i inside m_Marques.
  if (i < 0 || i >= m_ListeCalques.GetItemCount() || i >= CalquesDxf::kCalquesMax) return;
  m_Marques[i] = m_Marques[i] ? 0 : 1;
  m_ListeCalques.SetItemImage(i, m_Marques[i] ? CListCtrlLayers::kImageCochee : CListCtrlLayers::kImageVide);
  m_ListeCalques.SelectionnerElement(i);
}

// The key size control is disabled only for the value-only radio, the one choice without a key.
void CDialogImporterDXF::ChoisirAttribut(UINT id) { ActiverTailleCle(*this, id != IDC_IMPORT_DXF_ATTRIBUT + 1); }

void CDialogImporterDXF::ChoisirProjection() { ChoisirProjectionImport(m_ComboProjection, m_Projection); }

void CDialogImporterDXF::OnOK() {
  // UpdateData applies the scale range 0..100000000 and the key size range 0..100 before the
  // checks below.
  if (!UpdateData(TRUE)) return;
  if (m_Chemin.IsEmpty()) {
    AvertirImport("Vous devez indiquer un nom de fichier DXF !", "Debe indicar un nombre de archivo DXF !",
                  "No file name !");
    return;
  }
  if (m_Nom.IsEmpty()) {
    AvertirImport("Vous devez indiquer un nom pour le document !", "Ud debe indicar un nombre para el documento !",
                  "You must enter a name for the document !");
    return;
  }
  EndDialog(IDOK);
}
