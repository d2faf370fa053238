/*
 * Palette for numbering crossed lines. Creer shows it with Modify disabled; the view then passes
 * the drawn segment to DefinirSegment, which enables Modify; Modifier reads the fields, gives the
 * arcs crossed their values and disables Modify until a new segment is drawn. OK, Cancel, Esc and
 * Exit all end the tool through Quitter.
 */
#include "editing/DialogModifierParIntersection.h"

#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "editing/LiensPalettes.h"
#include "platform/DataExchange.h"
#include "platform/MessagesFenetre.h"
#include "resources/IdentifiantsSaisie.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDialogModifierParIntersection, CPaletteSaisie)
  ON_BN_CLICKED(IDC_MODIFIER_VALEURS, &CDialogModifierParIntersection::Modifier)
  ON_BN_CLICKED(IDC_VALEUR_PREMIERE_LIGNE, &CDialogModifierParIntersection::ActiverValeurDepart)
END_MESSAGE_MAP()

CDialogModifierParIntersection::CDialogModifierParIntersection() : CPaletteSaisie(IDD_MODIFIER_PAR_INTERSECTION) {}

void CDialogModifierParIntersection::DoDataExchange(CDataExchange* pDX) {
  CPaletteSaisie::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_VALEUR_DEPART, ValeurDepart);
  DDX_Text(pDX, IDC_INTERVALLE, Intervalle);
  DDX_Check(pDX, IDC_VALEUR_PREMIERE_LIGNE, DepartPremiereLigne);
  DDX_Radio(pDX, IDC_SENS_CROISSANT, Direction);
}

int CDialogModifierParIntersection::Creer(CWnd* proprietaire) {
  if (!CPaletteSaisie::Creer(proprietaire)) return 0;
  // UpdateData(FALSE) puts the default interval, start value and direction into the controls.
  UpdateData(FALSE);
  Activer(IDC_MODIFIER_VALEURS, false);
  std::fill(std::begin(Segment), std::end(Segment), 0.0);
  ActiverValeurDepart();
  return 1;
}

void CDialogModifierParIntersection::ActiverValeurDepart() {
  // The start value field is enabled only while the first-line box is unchecked.
  Activer(IDC_VALEUR_DEPART, IsDlgButtonChecked(IDC_VALEUR_PREMIERE_LIGNE) != BST_CHECKED);
}

void CDialogModifierParIntersection::DefinirSegment(double x1, double y1, double x2, double y2) {
  Segment[0] = x1;
  Segment[1] = y1;
  Segment[2] = x2;
  Segment[3] = y2;
  Activer(IDC_MODIFIER_VALEURS, true);
}

void CDialogModifierParIntersection::Modifier() {
  // A disabled Modify means no segment is waiting; a field that fails validation also stops here.
  if (!Actif(IDC_MODIFIER_VALEURS) || !UpdateData(TRUE)) return;
  // Descending only negates the step: an interval of 40 gives -40 from one line to the next.
  const double pas = Direction == Decroissant ? -Intervalle : Intervalle;
  DocumentCourant.IncrementerValeursArcs(DepartPremiereLigne, ValeurDepart, pas, Segment[0], Segment[1], Segment[2],
                                         Segment[3]);
  Activer(IDC_MODIFIER_VALEURS, false);
  std::fill(std::begin(Segment), std::end(Segment), 0.0);
  // The lines are drawn again with their new values, without the segment.
  LiensVue.InvaliderVue();
}

void CDialogModifierParIntersection::Quitter() {
  Cacher();
  LiensCadrePalettes.RetablirModeOutil();
  LiensCadrePalettes.ActiverMenus();
}

BOOL CDialogModifierParIntersection::PreTranslateMessage(MSG* pMsg) {
  // Esc leaves the tool as Exit does; the other keys are the dialog's.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    Quitter();
    // Returning TRUE keeps Esc from reaching the dialog's own handling.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}
