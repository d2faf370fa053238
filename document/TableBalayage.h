// The scan-line table from which zones are rasterised: for each scan line
// (row or column) the boundary crossings ordered by position, each with the
// labels on its two sides; runs of labels come out of it.
#pragma once

#include <memory>
#include <vector>

struct NoeudBalayage {
  int Position = 0;
  int EtiquetteGauche = 0;
  int EtiquetteDroite = 0;
  NoeudBalayage* Suivant = nullptr;

  void Initialiser() {
    Position = EtiquetteGauche = EtiquetteDroite = 0;
    Suivant = nullptr;
  }
};

class TableBalayage {
 public:
  static constexpr int MaxLignes = 2500;
  static constexpr int MaxEtiquettes = 1999;

  TableBalayage();
  ~TableBalayage();
  TableBalayage(const TableBalayage&) = delete;
  TableBalayage& operator=(const TableBalayage&) = delete;

  NoeudBalayage* Listes[MaxLignes] = {};
  int Largeur = 0;
  int Hauteur = 0;

  // Empties the lists and takes the drawing size from the view's client
  // area, cut to the table's 2,500 lines.
  void Initialiser();
  void AjouterCroisement(int liste, int position, int gauche, int droite);
  void Vider();
  // The run-length zone image, lists as rows; false when it cannot be written.
  bool EcrireFichier(const char* chemin) const;
  void RemplirImage(int* image) const;
  void RemplirImageColonnes(int* image) const;

 private:
  template <class Sortie>
  void Segments(const NoeudBalayage* tete, int longueur, Sortie sortie) const;
  NoeudBalayage* NouveauNoeud();

  std::vector<std::unique_ptr<NoeudBalayage[]>> m_blocs;
  int m_libresDansBloc = 0;
};
