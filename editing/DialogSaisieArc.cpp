#include "editing/DialogSaisieArc.h"

#include "document/DocumentVecteur.h"
#include "resources/IdentifiantsSaisie.h"

namespace {
// The new arc bounds no zone yet on either side.
constexpr int AucuneZone = 0;
}  // namespace

CDialogSaisieArc::CDialogSaisieArc() : CDialogSaisieTrace(IDD_SAISIE_ARC) {}

void CDialogSaisieArc::StockerTrace() { DocumentCourant.AjouterArcSaisi(AucuneZone, AucuneZone); }
