// The line and arc digitising palettes are twins: both count the points
// clicked in the view, undo and redo the last point, close on the first
// point, start at the first or last point of the arc ended before, erase
// all points, open the digitising options and Add; only Add differs (a line
// object with its key and value, or an arc of the zones network).
#pragma once

#include "editing/PaletteSaisie.h"
#include "platform/MessagesFenetre.h"

class CDialogSaisieTrace : public CPaletteSaisie {
 public:
  explicit CDialogSaisieTrace(UINT modele);
  ~CDialogSaisieTrace() override;

  // Shows the palette; a palette shown before gets its start buttons, Add
  // and close disabled.
  int Creer(CWnd* proprietaire) override;

  // The palette's buttons.
  void AnnulerPoint();
  void RetablirPoint();
  void FermerTrace();
  void PartirDuDernierPoint();
  void PartirDuPremierPoint();
  void EffacerPoints();
  void Options();
  // Add: hands the buffer to the document and ends the arc.
  void AjouterTrace();

  // The buttons when the arc tool is chosen: with points, Add enabled, the
  // start buttons disabled and close enabled beyond 2 points; without, Add
  // and close disabled and each start button enabled when its point of the
  // previous arc is remembered.
  void MontrerEtatOutil();
  // The buttons after the view appended a clicked point: undo enabled; the
  // first point disables the start buttons, a later one enables Add and
  // close beyond 2 points. Points undone before the click can no longer be
  // redone.
  void ApresPointClique();
  // Shows the buffer's point count.
  void AfficherNombrePoints();

  int NombrePointsAffiche = 0;
  // The constraints in force (copies of the preferences) and the two
  // indicators that no setting feeds.
  int IndicateurDistance = 0;
  int IndicateurAngle = 0;
  int IndicateurAccrochage = 0;
  int IndicateurPoursuite = 0;

  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  // Stores the buffer in the document (arc or line).
  virtual void StockerTrace() = 0;
  // What follows Add once the arc is ended (the next key of a line).
  virtual void ApresAjout() {}
  void Preparer() override;
  DECLARE_MESSAGE_MAP()

 private:
  // The rubber band from the last point to the cursor, XOR-drawn, and its
  // ground length shown.
  void InverserElastique(CDC* dc);
  void AfficherLongueurElastique();
  void BoutonsSelonNombre();
  void ActiverDeparts(bool actifs);
  void PartirDe(const double point[2]);

  static constexpr int NombreIcones = 6;
  HICON m_icones[NombreIcones] = {};
};
