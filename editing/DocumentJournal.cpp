// Writers and replay of the undo journal of the vector document.
#include "document/DocumentVecteur.h"

#include "editing/LiensEdition.h"
#include "editing/SourceArcs.h"

#include <vector>

int CDocumentVecteur::EnregistrerArc(int entree, CArc* arc, int type) {
  if (entree < 0 || entree >= JournalAnnulation::Capacite || !arc) return 0;
  CArc* copie = Annulation.Copies[entree];
  if (!copie) {
    if (entree == 0) ViderJournal();
    return 0;
  }
  // The saved copy is not an arc of the document: indexes over the document's
  // arcs stay current.
  const unsigned long long generation = CArc::Generation;
  copie->Copier(arc);
  CArc::Generation = generation;
  Annulation.ArcsVivants[entree] = arc;
  Annulation.Types[entree] = type;
  Annulation.Types[entree + 1] = 0;
  return 1;
}

int CDocumentVecteur::EnregistrerArcEtNoeuds(CArc* arc, double x, double y) {
  // The arc, then every arc with an end at the node (x, y) that moves with it:
  // the arc itself again only when its other end lies there too.
  static std::vector<int> auNoeud;
  SourceArcs& source = SourceDesArcs(*this);
  source.ArcsAuNoeud(*this, x, y, auNoeud);
  auto suit = [&](int i) {
    const CArc* autre = Arcs[i];
    if (!autre || autre->NombreSommets < 1) return false;
    const CPointQuiral& p = autre->Sommets[0];
    const CPointQuiral& q = autre->Sommets[static_cast<std::size_t>(autre->NombreSommets - 1)];
    const bool premier = p.x == x && p.y == y, dernier = q.x == x && q.y == y;
    return autre == arc ? premier && dernier : premier || dernier;
  };
  int suiveurs = 0;
  for (int i : auNoeud)
    if (i < NombreArcs && suit(i)) ++suiveurs;
  // An undo that puts back only some of the arcs of a node would detach them:
  // when they do not all fit, nothing is recorded.
  if (1 + suiveurs > JournalAnnulation::Capacite) {
    ViderJournal();
    return 0;
  }
  if (!EnregistrerArc(0, arc, 1)) return 0;
  int entree = 1;
  for (int i : auNoeud)
    if (i < NombreArcs && suit(i) && !EnregistrerArc(entree++, Arcs[i], 1)) {
      ViderJournal();
      return 0;
    }
  return 1;
}

void CDocumentVecteur::RejouerJournal() {
  if (TypeGraphique == 2 || TypeGraphique == 3) {
    for (int i = 0; i < JournalAnnulation::Capacite && Annulation.Types[i] != 0; ++i) {
      if (Annulation.Types[i] == 1) {
        if (Annulation.Copies[i] && Annulation.ArcsVivants[i]) Annulation.ArcsVivants[i]->Copier(Annulation.Copies[i]);
        Modifie = ARedessiner = 1;
      } else if (Annulation.Types[i] == 2) {
        RestaurerArcSupprime(i);
        Modifie = ARedessiner = 1;
      }
    }
    LiensVue.InvaliderVue();
  }
  ViderJournal();
}
