// The point digitising palette of a points document: the user clicks where
// the point goes, types its key and value and presses Add or Enter. Snap
// names the relation whose nearest object a click is moved to.
#pragma once

#include "editing/PaletteSaisie.h"
#include "platform/String.h"

class CDialogSaisiePoint : public CPaletteSaisie {
 public:
  CDialogSaisiePoint();

  // Add: stores the clicked point with the key and value, then shows the
  // next automatic key. Nothing while no point is clicked.
  void AjouterPoint();
  // Snap box: a relation is chosen when none is yet.
  void BasculerAccrochage();
  // The view placed the clicked point: Add is enabled and the key field (a
  // keys document) or the value field takes the focus, its text selected.
  void PointPlace();
  // Puts the document's next automatic key into the key field.
  void AfficherCleAutomatique();
  // The Add button follows the clicked point.
  void ActiverAjout();

  CString Cle;
  double Valeur = 0.0;
  int Accrochage = 0;
  CString NomRelation = "(aucun)";
  int RelationAccrochage = 0;

  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  // Esc is swallowed: the point tool stays.
  void ToucheEchap() override {}
  bool ToucheEntree() override;
  DECLARE_MESSAGE_MAP()
};
