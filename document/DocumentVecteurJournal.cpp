// The undo journal of the vector document.
#include "document/DocumentVecteur.h"

#include <cstring>
#include <new>

void CDocumentVecteur::ViderJournal() {
  Annulation.Types[0] = 0;
  Annulation.ArcsVivants[0] = nullptr;
}

void CDocumentVecteur::RestaurerArcSupprime(int i) {
  if (i < 0 || i >= JournalAnnulation::Capacite || !Annulation.Copies[i]) return;
  // The arc table (and a lines document's object arrays) are full: nothing to add to.
  if (NombreArcs >= MaxArcs || (TypeGraphique == 3 && NombreObjets >= MaxObjets)) return;
  const CArc* copie = Annulation.Copies[i];
  CArc* arc = new (std::nothrow) CArc(copie->NombreSommets);
  if (!arc) return;
  arc->Copier(copie);
  Arcs[NombreArcs++] = arc;
  if (TypeGraphique == 3) {
    if ((TypeAttribut == 2 || TypeAttribut == 3) && Valeurs) Valeurs[NombreObjets] = 0.0;
    if ((TypeAttribut == 1 || TypeAttribut == 3) && Cles)
      std::memset(Cles + static_cast<std::size_t>(NombreObjets) * static_cast<std::size_t>(TailleCle), 0,
                  static_cast<std::size_t>(TailleCle));
    ++NombreObjets;
  }
}
