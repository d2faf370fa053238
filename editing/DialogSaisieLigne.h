// The line digitising palette of a lines document: Add stores a new line
// object with the palette's key and value, then shows the next automatic
// key; the value stays for the next line.
#pragma once

#include "editing/DialogSaisieTrace.h"
#include "platform/String.h"

class CDialogSaisieLigne : public CDialogSaisieTrace {
 public:
  CDialogSaisieLigne();
  void AjouterLigne() { AjouterTrace(); }
  void FermerLigne() { FermerTrace(); }
  // Puts the document's next automatic key into the key field.
  void AfficherCleAutomatique();

  CString Cle;
  double Valeur = 0.0;

  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  void StockerTrace() override;
  void ApresAjout() override { AfficherCleAutomatique(); }
};
