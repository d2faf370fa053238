// The backgrounds of the open database: the display list they come from and
// the canvas of the view's document on which they are drawn once, so that a
// paint only copies it. Redrawn only when the study window, the layers or
// the palette change.
#pragma once

class ListeAffichage;
class SessionBase;

class GestionFonds {
 public:
  GestionFonds() = default;
  ~GestionFonds();
  GestionFonds(const GestionFonds&) = delete;
  GestionFonds& operator=(const GestionFonds&) = delete;

  // Fills the canvas over the current client size with the background colour.
  void EffacerCanevas();
  // After layer or palette changes: clears, draws the display list, asks
  // the view to repaint.
  void RedessinerFonds();
  // Entry i of the list painted over what the canvas holds; the views
  // repaint.
  void TracerEntree(int i);
  // After a change of the study window: the same, with the digitised
  // points' screen positions recomputed first.
  void RedessinerFenetre();
  // Base > Open: a new list for an open database (1), else none (0).
  int CreerListe(SessionBase* base);
  // Base > Close: frees the list and clears the canvas (no repaint).
  int LibererListe();

  ListeAffichage* Liste = nullptr;

 private:
  void Redessiner(bool fenetre);
};

extern GestionFonds Fonds;
