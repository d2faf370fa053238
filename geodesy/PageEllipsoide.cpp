/*
 * A property page that picks the page's ellipsoid from two list boxes, by catalogue name and by
 * EPSG code, or takes it from a datum chosen in the datum dialog. Each pick updates m_Ellipsoide
 * through the catalogue and then reselects the other list, so both lists show the same ellipsoid.
 * OnInitDialog fills both lists before selecting, because selection by string needs the entries in
 * place.
 */
#include "geodesy/PageEllipsoide.h"

#include "geodesy/DialogDatum.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

#include <cstdio>

namespace {

// The EPSG codes the ellipsoid catalogue knows.
const int CodesEllipsoides[] = {7001, 7002, 7003, 7004, 7005, 7007, 7008, 7010, 7011, 7012, 7013,
                                7014, 7015, 7016, 7018, 7019, 7020, 7021, 7022, 7024, 7025, 7027,
                                7028, 7029, 7030, 7031, 7032, 7033, 7034, 7036, 7041, 7042, 7043,
                                7044, 7045, 7046, 7049, 7050, 7051, 7053, 7054, 7055, 7056, 7058};

}  // namespace

BEGIN_MESSAGE_MAP(CPageEllipsoide, CPropertyPage)
ON_LBN_SELCHANGE(IDC_NOMS_ELLIPSOIDE, &CPageEllipsoide::OnSelectionNom)
ON_LBN_SELCHANGE(IDC_CODES_ELLIPSOIDE, &CPageEllipsoide::OnSelectionCode)
ON_BN_CLICKED(IDC_DEPUIS_DATUM, &CPageEllipsoide::OnDepuisDatum)
END_MESSAGE_MAP()

CPageEllipsoide::CPageEllipsoide() : CPropertyPage(IDD_PAGE_ELLIPSOIDE) {}

// The datum is copied first; a code outside the catalogue leaves the ellipsoid on WGS 84.
CPageEllipsoide::CPageEllipsoide(int codeEllipsoide, const CDatum& datum) : CPropertyPage(IDD_PAGE_ELLIPSOIDE) {
  m_Datum.Copier(datum);
  m_Ellipsoide.DefinirParCode(codeEllipsoide);
}

CPageEllipsoide::~CPageEllipsoide() = default;

void CPageEllipsoide::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_NOMS_ELLIPSOIDE, m_ListeNoms);
  DDX_Control(pDX, IDC_CODES_ELLIPSOIDE, m_ListeCodes);
}

BOOL CPageEllipsoide::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_ListeNoms.ResetContent();
  for (int i = 0; i < CEllipsoide::NombreNoms(); ++i) m_ListeNoms.AddString(CEllipsoide::NomCatalogue(i));
  m_ListeCodes.ResetContent();
  char texte[16];
  for (int code : CodesEllipsoides) {
    std::snprintf(texte, sizeof texte, "%d", code);
    m_ListeCodes.AddString(texte);
  }
  SelectionnerNom();
  SelectionnerCode();
  return TRUE;
}

void CPageEllipsoide::SelectionnerCode() {
  char texte[16];
  // For the four-digit codes 7001 to 7058, %4d gives the same text the list was filled with.
  std::snprintf(texte, sizeof texte, "%4d", m_Ellipsoide.Code);
  m_ListeCodes.SelectString(-1, texte);
}

void CPageEllipsoide::SelectionnerNom() {
  m_ListeNoms.SelectString(-1, m_Ellipsoide.Nom);
}

void CPageEllipsoide::OnSelectionNom() {
  int index = m_ListeNoms.GetCurSel();
  if (index < 0) return;
  CString nom;
  m_ListeNoms.GetText(index, nom);
  // The catalogue sets the parameters by name but leaves the name as it
  // was: the record takes the chosen name so that name and parameters agree.
  if (m_Ellipsoide.DefinirParNom(nom)) m_Ellipsoide.Nom = nom;
  SelectionnerCode();
}

void CPageEllipsoide::OnSelectionCode() {
  int index = m_ListeCodes.GetCurSel();
  if (index < 0) return;
  CString texte;
  m_ListeCodes.GetText(index, texte);
  int code = 0;
  // Text that does not parse as a number leaves the record and the name list unchanged.
  if (std::sscanf(texte, "%d", &code) != 1) return;
  m_Ellipsoide.DefinirParCode(code);
  SelectionnerNom();
}

void CPageEllipsoide::OnDepuisDatum() {
  CDialogDatum dialogue(m_Datum, this);
  if (dialogue.DoModal() != IDOK) return;
  m_Datum.Copier(dialogue.m_Datum);
  // The datum is kept as well, so the next "From datum" opens on the one just chosen.
  m_Ellipsoide.Copier(m_Datum.Ellipsoide);
  SelectionnerCode();
  SelectionnerNom();
}
