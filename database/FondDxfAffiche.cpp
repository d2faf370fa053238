#include "database/FondDxfAffiche.h"

#include "database/LecteurDxf.h"
#include "platform/Curseur.h"

#include <memory>

void FondDxfAffiche::Tracer(CDC* dc) {
  if (!dc) return;
  CWaitCursor attente;
  // The reader is large (a value table of 128 lines): one per pass, on the heap.
  auto lecteur = std::make_unique<LecteurDxf>();
  if (lecteur->Ouvrir(Base, Nom)) lecteur->Tracer(dc);
}
