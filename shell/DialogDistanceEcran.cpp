/*
 * Runs the window of the on-screen distance tool around TamponDistanceEcran, the buffer of
 * measured points, which is emptied on construction, on Init and on exit. Creer resets the texts
 * and lengths each time it is called and pushes them to the controls; outside Creer, other code
 * fills these values. Terminer destroys the window and gives the main frame back its previous tool
 * and menus.
 */
#include "shell/DialogDistanceEcran.h"

#include "commun/RangsConstruction.h"
#include "editing/TamponSaisie.h"
#include "platform/DataExchange.h"
#include "platform/MessagesFenetre.h"
#include "resources/IdentifiantsShell.h"
#include "shell/MainFrame.h"

namespace {
constexpr int kIdInit = 1376;
constexpr int kIdSortie = 1167;
constexpr int kIdLatitude = 1263;
constexpr int kIdLongitude = 1262;
constexpr int kIdLigne = 1261;
constexpr int kIdSegment = 1260;
}  // namespace

// With the other tool windows, after the document.
OBJET_GLOBAL(kRangFenetresOutils) CDialogDistanceEcran FenetreDistance;

BEGIN_MESSAGE_MAP(CDialogDistanceEcran, CDialog)
  ON_BN_CLICKED(kIdInit, &CDialogDistanceEcran::Reinitialiser)
  ON_BN_CLICKED(kIdSortie, &CDialogDistanceEcran::Terminer)
END_MESSAGE_MAP()

CDialogDistanceEcran::CDialogDistanceEcran() { TamponDistanceEcran.Vider(); }

void CDialogDistanceEcran::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kIdLatitude, LatitudeTexte);
  DDX_Text(pDX, kIdLongitude, LongitudeTexte);
  DDX_Text(pDX, kIdLigne, LongueurLigneTexte);
  DDX_Text(pDX, kIdSegment, LongueurSegmentTexte);
}

int CDialogDistanceEcran::Creer(CWnd* parent) {
  if (!parent) return 0;
  CRect client;
  parent->GetClientRect(&client);
  if (!m_hWnd && !Create(IDD_DISTANCE_ECRAN, parent)) return 0;
  LatitudeTexte = LongitudeTexte = "***";
  LongueurLigneTexte = LongueurSegmentTexte = "0";
  LongueurLigne = LongueurSegment = 0.0;
  UpdateData(FALSE);
  CRect r;
  GetWindowRect(&r);
  // x keeps the window 20 pixels from the right: a 1000-wide client and a 250-wide window give x =
  // 730, y = 40.
  SetWindowPos(nullptr, client.Width() - r.Width() - 20, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  return 1;
}

void CDialogDistanceEcran::Terminer() {
  DestroyWindow();
  TamponDistanceEcran.Vider();
  if (CadrePrincipal) {
    CadrePrincipal->RetablirModeOutil();
    CadrePrincipal->ActiverMenus();
    // The view is repainted so the measured line goes away with the buffer.
    if (CView* vue = ObtenirVueActive()) vue->Invalidate(TRUE);
  }
}

void CDialogDistanceEcran::Reinitialiser() {
  // With no point yet there is nothing to clear, and the texts are left as they are.
  if (TamponDistanceEcran.NombrePoints < 1) return;
  TamponDistanceEcran.Vider();
  LongueurLigne = LongueurSegment = 0.0;
  LongueurLigneTexte = LongueurSegmentTexte = "0";
  UpdateData(FALSE);
  if (CView* vue = ObtenirVueActive()) vue->Invalidate(TRUE);
}

BOOL CDialogDistanceEcran::PreTranslateMessage(MSG* pMsg) {
  // Esc ends the tool before the dialog would take it as Cancel.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    Terminer();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
