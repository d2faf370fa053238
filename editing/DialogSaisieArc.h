// The arc digitising palette of a zones document: Add hands the buffer to
// the zones network, which snaps the ends and splits the arcs they touch.
#pragma once

#include "editing/DialogSaisieTrace.h"

class CDialogSaisieArc : public CDialogSaisieTrace {
 public:
  CDialogSaisieArc();
  // Add and close, also run by the view's A and S keys.
  void AjouterArc() { AjouterTrace(); }
  void FermerArc() { FermerTrace(); }

 protected:
  void StockerTrace() override;
};
