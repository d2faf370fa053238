// The zone palette of a zones document: the user selects the arcs that bound
// the new zone (by clicks or by a rectangle), may click its centroid, types
// its key and value and presses Add.
#pragma once

#include "editing/PaletteSaisie.h"
#include "platform/MessagesFenetre.h"
#include "platform/String.h"

class CDialogSaisieZone : public CPaletteSaisie {
 public:
  // How a click of the zone tool selects arcs.
  enum ModesSelection { SelectionParClics = 0, SelectionParRectangle = 1 };

  CDialogSaisieZone();
  ~CDialogSaisieZone() override;

  // Add: makes the zone from the selected arcs (the refusals show their
  // message), then shows the next automatic key.
  void AjouterZone();
  void AfficherCleAutomatique();
  // Reads the controls (the selection mode of a radio click).
  void LireControles();

  CString Cle;
  double Valeur = 0.0;
  int ModeSelection = SelectionParClics;

  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  void Preparer() override;
  DECLARE_MESSAGE_MAP()

 private:
  HICON m_icones[2] = {};
};
