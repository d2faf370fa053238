/*
 * Forwards each request of the view to one palette of the main frame held in CadrePrincipal, and
 * does nothing, or returns null or false, while there is no frame. PaletteSommets picks the
 * palette from the current document's TypeGraphique, so the click and undo operations reach
 * whichever palette that type uses. The four Add operations also need an open document; closing,
 * placing and the increment segment do not.
 */
#include "shell/ActionsPalettes.h"

#include "document/DocumentVecteur.h"
#include "editing/TamponSaisie.h"
#include "shell/MainFrame.h"

namespace palettes {

CDialogSaisieTrace* PaletteSommets() {
  CMainFrame* cadre = CadrePrincipal;
  if (!cadre) return nullptr;
  // Type 3 gets the line palette; every other type, zero included, falls to the arc palette.
  if (DocumentCourant.TypeGraphique == 3) return &cadre->BarreSaisieLigne;
  return &cadre->BarreSaisieArc;
}

void ApresPointClique() {
  if (CDialogSaisieTrace* palette = PaletteSommets()) palette->ApresPointClique();
}

void PointPlace() {
  if (CadrePrincipal) CadrePrincipal->BarreSaisiePoint.PointPlace();
}

void CentroidePlace() {
  if (CadrePrincipal) CadrePrincipal->BarreSaisieZone.Activer(kAjouter, true);
}

void AjouterLigne() {
  if (CadrePrincipal && DocumentCourant.Ouvert) CadrePrincipal->BarreSaisieLigne.AjouterLigne();
}

void AjouterArc() {
  if (CadrePrincipal && DocumentCourant.Ouvert) CadrePrincipal->BarreSaisieArc.AjouterArc();
}

void AjouterPoint() {
  if (CadrePrincipal && DocumentCourant.Ouvert) CadrePrincipal->BarreSaisiePoint.AjouterPoint();
}

void AjouterZone() {
  if (CadrePrincipal && DocumentCourant.Ouvert) CadrePrincipal->BarreSaisieZone.AjouterZone();
}

void FermerLigne() {
  if (CadrePrincipal) CadrePrincipal->BarreSaisieLigne.FermerLigne();
}

void FermerArc() {
  if (CadrePrincipal) CadrePrincipal->BarreSaisieArc.FermerArc();
}

void AnnulerPoint() {
  if (CDialogSaisieTrace* palette = PaletteSommets()) palette->AnnulerPoint();
}

bool SelectionZoneParRectangle() {
  CMainFrame* cadre = CadrePrincipal;
  return cadre && cadre->BarreSaisieZone.ModeSelection == CDialogSaisieZone::SelectionParRectangle;
}

void DefinirSegmentIncrement(double x1, double y1, double x2, double y2) {
  if (CadrePrincipal) CadrePrincipal->BarreIncrementValeur.DefinirSegment(x1, y1, x2, y2);
}

}  // namespace palettes
