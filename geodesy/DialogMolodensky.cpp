/*
 * Holds the input datum's three shifts and the output datum's negated ones for editing; it has no
 * handlers, and the caller reads the members after the box closes.
 */
#include "geodesy/DialogMolodensky.h"

#include "platform/DataExchange.h"
#include "resources/IdentifiantsGeodesie.h"

BEGIN_MESSAGE_MAP(CDialogMolodensky, CDialog)
END_MESSAGE_MAP()

CDialogMolodensky::CDialogMolodensky(double dxEntree, double dyEntree, double dzEntree, double dxSortie,
                                     double dySortie, double dzSortie, CWnd* pParent)
    : CDialog(IDD_MOLODENSKY, pParent),
      m_DxEntree(dxEntree),
      m_DyEntree(dyEntree),
      m_DzEntree(dzEntree),
      m_DxSortie(-dxSortie),
      m_DySortie(-dySortie),
      m_DzSortie(-dzSortie) {}

CDialogMolodensky::~CDialogMolodensky() = default;

void CDialogMolodensky::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DX, m_DxEntree);
  DDX_Text(pDX, IDC_DY, m_DyEntree);
  DDX_Text(pDX, IDC_DZ, m_DzEntree);
  // On OK these three are parsed back as shown, so the members hold the shifts from WGS 84 to the
  // output datum.
  DDX_Text(pDX, IDC_DX_SORTIE, m_DxSortie);
  DDX_Text(pDX, IDC_DY_SORTIE, m_DySortie);
  DDX_Text(pDX, IDC_DZ_SORTIE, m_DzSortie);
}
