// The crossings of one scan line with the lines of a document, in ascending
// order of x: a small singly linked list, sorted by insertion.
#pragma once

struct ElementListeValeurs {
  double Valeur;
  int Indice;
  ElementListeValeurs* Suivant;
};

class ListeValeurs {
 public:
  ListeValeurs() = default;
  ~ListeValeurs() { Vider(); }
  ListeValeurs(const ListeValeurs&) = delete;
  ListeValeurs& operator=(const ListeValeurs&) = delete;

  // Inserts after every node of a lower or equal value.
  void AjouterTrie(double valeur, int indice);
  void Vider();
  const ElementListeValeurs* Tete() const { return m_tete; }

 private:
  ElementListeValeurs* m_tete = nullptr;
};
