/*
 * Runs the point palette around the shared TamponSaisieObjet buffer. The view places a clicked
 * point and calls PointPlace, which enables Add and moves the keyboard focus to the key or value
 * field. AjouterPoint stores the point through AjouterPointSaisi, disables Add until the next
 * click and shows the next automatic key. BasculerAccrochage asks for a snap relation only the
 * first time snapping is turned on.
 */
#include "editing/DialogSaisiePoint.h"

#include "commun/EnvironnementAffichage.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/AjoutObjets.h"
#include "editing/LiensPalettes.h"
#include "editing/TamponSaisie.h"
#include "platform/Controles.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsSaisie.h"

namespace {
// Attribute type of a document whose objects carry only a key.
constexpr int AttributCle = 1;
}  // namespace

BEGIN_MESSAGE_MAP(CDialogSaisiePoint, CPaletteSaisie)
  ON_BN_CLICKED(IDC_BARRE_AJOUTER, &CDialogSaisiePoint::AjouterPoint)
  ON_BN_CLICKED(IDC_ACCROCHAGE, &CDialogSaisiePoint::BasculerAccrochage)
END_MESSAGE_MAP()

CDialogSaisiePoint::CDialogSaisiePoint() : CPaletteSaisie(IDD_SAISIE_POINT) {}

void CDialogSaisiePoint::DoDataExchange(CDataExchange* pDX) {
  CPaletteSaisie::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BARRE_CLE, Cle);
  DDX_Text(pDX, IDC_BARRE_VALEUR, Valeur);
  DDX_Check(pDX, IDC_ACCROCHAGE, Accrochage);
  DDX_Text(pDX, IDC_RELATION_ACCROCHAGE, NomRelation);
}

void CDialogSaisiePoint::AfficherCleAutomatique() {
  // The buffer leaves 64 bytes beyond the maximum key length, and its full size is passed along.
  char cle[CDocumentVecteur::MaxTailleCle + 64];
  DocumentCourant.CleAutomatique(cle, sizeof cle);
  Cle = cle;
  // This may run before the palette window exists; then only Cle changes, and the next exchange
  // shows it.
  if (m_hWnd) SetDlgItemText(IDC_BARRE_CLE, Cle);
}

// Add is enabled only when PointSaisi is exactly 1.
void CDialogSaisiePoint::ActiverAjout() { Activer(IDC_BARRE_AJOUTER, TamponSaisieObjet.PointSaisi == 1); }

void CDialogSaisiePoint::AjouterPoint() {
  // A value the field refuses (not a number) stops here, before anything is stored.
  if (!TamponSaisieObjet.PointSaisi || !UpdateData(TRUE)) return;
  AjouterPointSaisi(Cle, Valeur);
  Activer(IDC_BARRE_AJOUTER, false);
  AfficherCleAutomatique();
  UpdateData(FALSE);
}

bool CDialogSaisiePoint::ToucheEntree() {
  // Enter adds only a clicked point; without one it does nothing at all.
  if (TamponSaisieObjet.PointSaisi) AjouterPoint();
  // The same true is returned whether or not a point was added.
  return true;
}

void CDialogSaisiePoint::PointPlace() {
  if (!m_hWnd) return;
  Activer(IDC_BARRE_AJOUTER, true);
  // A key-only document gets its key typed; any other document gets its value typed.
  const int champ = DocumentCourant.TypeAttribut == AttributCle ? IDC_BARRE_CLE : IDC_BARRE_VALEUR;
  // The keyboard goes to the palette, where the user types the key or value.
  SetActiveWindow();
  if (CWnd* c = GetDlgItem(champ)) GotoDlgCtrl(c);
}

void CDialogSaisiePoint::BasculerAccrochage() {
  if (!UpdateData(TRUE)) return;
  if (!Accrochage) {
    Activer(IDC_RELATION_ACCROCHAGE, false);
    return;
  }
  // A relation chosen earlier is reused; unticking the box only disables the name and does not
  // forget the relation.
  if (RelationAccrochage > 0) {
    Activer(IDC_RELATION_ACCROCHAGE, true);
    return;
  }
  BaseOuverte.ActualiserDictionnaire();
  CString nom;
  RelationAccrochage = LiensCadrePalettes.ChoisirRelationAccrochage(
      Environnement.Texte(" Choix de la relation de snapping", " Elección de la relación de snapping",
                          " Choice of the relation of snapping"),
      nom);
  // A cancelled or invalid choice (below 1) unticks the box and shows "aucun".
  if (RelationAccrochage < 1) {
    RelationAccrochage = 0;
    NomRelation = "aucun";
    Accrochage = 0;
  } else {
    NomRelation = nom;
  }
  // Pushes the possibly unticked box and the relation name back to the controls.
  UpdateData(FALSE);
  Activer(IDC_RELATION_ACCROCHAGE, Accrochage != 0);
}
