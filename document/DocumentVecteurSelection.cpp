// The selection lists of the vector document.
#include "document/DocumentVecteur.h"

void CDocumentVecteur::SelectionnerObjet(int i, int mode) {
  ListeSelection& l = SelectionObjets;
  // An index out of range empties the list instead of selecting.
  if (i < 0 || i >= NombreObjets) {
    l.Nombre = 0;
    l.Courant = -1;
    return;
  }
  // Courant is reset first, so a full list in mode 1, an unknown mode, or a mode 2 miss all leave
  // it at -1.
  l.Courant = -1;
  if (mode == 0) {
    l.Elements[0] = i;
    l.Nombre = 1;
    l.Courant = i;
  } else if (mode == 1) {
    if (l.Nombre >= ListeSelection::Capacite) return;
    l.Elements[l.Nombre++] = i;
    l.Courant = i;
  } else if (mode == 2) {
    for (int k = 0; k < l.Nombre; ++k) {
      if (l.Elements[k] != i) continue;
      // Mode 2 removes only the first occurrence, shifting the rest down; the last remaining entry
      // becomes current.
      for (int m = k + 1; m < l.Nombre; ++m) l.Elements[m - 1] = l.Elements[m];
      --l.Nombre;
      l.Courant = l.Nombre > 0 ? l.Elements[l.Nombre - 1] : -1;
      break;
    }
  }
}

void CDocumentVecteur::SelectionnerArc(int a, int mode) {
  ListeSelection& l = SelectionArcs;
  if (a < 0 || a >= NombreArcs) {
    ViderSelectionArcs();
  } else if (mode == 0) {
    ViderSelectionArcs();
    l.Elements[0] = a;
    l.Nombre = 1;
    l.Courant = a;
  } else if (mode == 1) {
    // Mode 1 clears the chosen vertex of every listed arc, makes a current even when the list is
    // full, and appends a only if absent.
    bool liste = false;
    for (int k = 0; k < l.Nombre; ++k) {
      const int e = l.Elements[k];
      if (e >= 0 && e < NombreArcs && Arcs[e]) Arcs[e]->SommetSelectionne = -1;
      if (e == a) liste = true;
    }
    l.Courant = a;
    if (!liste && l.Nombre < ListeSelection::Capacite) l.Elements[l.Nombre++] = a;
  } else if (mode == 2) {
    for (int k = 0; k < l.Nombre; ++k) {
      if (l.Elements[k] != a) continue;
      if (Arcs[a]) Arcs[a]->SommetSelectionne = -1;
      for (int m = k + 1; m < l.Nombre; ++m) l.Elements[m - 1] = l.Elements[m];
      --l.Nombre;
      l.Courant = l.Nombre > 0 ? l.Elements[l.Nombre - 1] : -1;
      break;
    }
  }
  // In a lines document arc a is also object a, so the object list follows with the same mode.
  if (TypeGraphique == 3) SelectionnerObjet(a, mode);
}

void CDocumentVecteur::ViderSelectionArcs() {
  ListeSelection& l = SelectionArcs;
  for (int k = 0; k < l.Nombre; ++k) {
    const int e = l.Elements[k];
    // Clears the chosen vertex of each listed arc that still exists before the list is emptied.
    if (Arcs && e >= 0 && e < NombreArcs && Arcs[e]) Arcs[e]->SommetSelectionne = -1;
  }
  l.Nombre = 0;
  l.Courant = -1;
}
