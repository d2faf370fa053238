/*
 * Lists the study windows saved for the open database and shows the corners of the one picked.
 * OnInitDialog reads the saved-window file once and lists each window of the base. It keeps the
 * corners of the last one listed, which is also left selected. A selection change reads the file
 * again for the chosen name and rewrites the four corner texts from X1..Y2. Delete uses the shared
 * helpers of the save dialog, and OK needs a selection.
 */
#include "shell/DialogWindCharger.h"

#include "platform/DataExchange.h"
#include "platform/Fichier.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/DialogWindSauver.h"
#include "shell/FenetresSauvees.h"

#include <cstring>
#include <string>

namespace {
// This dialog writes its corners in French whatever the language.
constexpr MotsHemisphere kMotsFrancais = {" ouest", " est", " sud", " nord"};
constexpr const char* kFormatOuverture = "  %3d  degrés  %2d  minutes  %5.2f  secondes  ";
// The texts written at opening and after a pick differ only in spacing. One format serves both
// longitude and latitude.
constexpr const char* kFormatChoix = "  %3d degrés  %2d minutes  %5.2f secondes ";
}  // namespace

BEGIN_MESSAGE_MAP(CDialogWindCharger, CDialog)
  ON_LBN_SELCHANGE(IDC_WIND_LISTE, &CDialogWindCharger::AfficherFenetre)
END_MESSAGE_MAP()

CDialogWindCharger::CDialogWindCharger(CWnd* parent) : CDialog(IDD_WIND_CHARGER, parent) {}

void CDialogWindCharger::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIND_LISTE, Liste);
  DDX_Text(pDX, IDC_WIND_LONGITUDE1, Longitude1);
  DDX_Text(pDX, IDC_WIND_LATITUDE1, Latitude1);
  DDX_Text(pDX, IDC_WIND_LONGITUDE2, Longitude2);
  DDX_Text(pDX, IDC_WIND_LATITUDE2, Latitude2);
}

// Rewrites the four corner strings from the stored corners. The callers then push them to the
// controls with UpdateData(FALSE).
void CDialogWindCharger::EcrireTextes(const char* format) {
  std::string lon, lat;
  EcrireTextesCoin(X1, Y1, format, format, kMotsFrancais, lon, lat);
  Longitude1 = lon.c_str();
  Latitude1 = lat.c_str();
  EcrireTextesCoin(X2, Y2, format, format, kMotsFrancais, lon, lat);
  Longitude2 = lon.c_str();
  Latitude2 = lat.c_str();
}

BOOL CDialogWindCharger::OnInitDialog() {
  CDialog::OnInitDialog();
  std::FILE* fichier = plateforme::OuvrirFichier(CheminFenetresSauvees().c_str(), "rb");
  // With no saved-window file, the dialog opens with an empty list and blank corners.
  if (!fichier) return TRUE;
  bool trouvee = false;
  FenetreSauvee f;
  while (LireFenetreSauvee(fichier, f)) {
    if (!FenetreDeLaBase(f)) continue;
    ListerFenetre(Liste, f);
    X1 = f.X1, Y1 = f.Y1, X2 = f.X2, Y2 = f.Y2;
    trouvee = true;
  }
  std::fclose(fichier);
  if (trouvee) {
    EcrireTextes(kFormatOuverture);
    UpdateData(FALSE);
  }
  return TRUE;
}

void CDialogWindCharger::AfficherFenetre() {
  // A refused field does not stop the showing: the list is read itself and
  // every corner text is written anew from the file.
  (void)UpdateData(TRUE);
  const int choix = Liste.GetCurSel();
  // With nothing selected, the corners and their texts are left as they are.
  if (choix < 0) return;
  CString nom;
  Liste.GetText(choix, nom);
  if (std::FILE* fichier = plateforme::OuvrirFichier(CheminFenetresSauvees().c_str(), "rb")) {
    FenetreSauvee f;
    while (LireFenetreSauvee(fichier, f)) {
      // The first entry of this base with the chosen name wins. When none matches or the file
      // cannot be opened, the corners already held are written again.
      if (!FenetreDeLaBase(f) || std::strcmp(f.Nom, nom.GetString()) != 0) continue;
      X1 = f.X1, Y1 = f.Y1, X2 = f.X2, Y2 = f.Y2;
      break;
    }
    std::fclose(fichier);
  }
  EcrireTextes(kFormatChoix);
  UpdateData(FALSE);
}

void CDialogWindCharger::SupprimerFenetre() { SupprimerFenetreChoisie(*this, Liste); }

BOOL CDialogWindCharger::PreTranslateMessage(MSG* pMsg) {
  if (IntercepterToucheSuppression(*this, Liste, pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CDialogWindCharger::OnOK() {
  // Without a selection, OK does nothing and the dialog stays open.
  if (Liste.GetCurSel() < 0) return;
  CDialog::OnOK();
}
