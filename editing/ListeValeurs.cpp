/*
 * Insertion walks a pointer to a link, so the head needs no special case; Vider frees each node,
 * leaving the list empty.
 */
#include "editing/ListeValeurs.h"

void ListeValeurs::AjouterTrie(double valeur, int indice) {
  ElementListeValeurs** lien = &m_tete;
  while (*lien && (*lien)->Valeur <= valeur) lien = &(*lien)->Suivant;
  *lien = new ElementListeValeurs{valeur, indice, *lien};
}

void ListeValeurs::Vider() {
  while (m_tete) {
    ElementListeValeurs* suivant = m_tete->Suivant;
    delete m_tete;
    m_tete = suivant;
  }
}
