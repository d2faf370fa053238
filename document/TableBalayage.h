// The scan-line table from which zones are rasterised: for each scan line
// (row or column) the boundary crossings, each with the labels on its two
// sides; runs of labels come out of them in order of position.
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
  static constexpr int MaxEtiquettes = 1999;

  TableBalayage();
  ~TableBalayage();
  TableBalayage(const TableBalayage&) = delete;
  TableBalayage& operator=(const TableBalayage&) = delete;

  // One list per scan line: as many as the longer side of the client area.
  // A list holds its crossings newest first; they are ordered by position
  // (and in order of addition where positions are equal) as runs are made,
  // so adding stays constant time however many cross a line.
  std::vector<NoeudBalayage*> Listes;
  int Largeur = 0;
  int Hauteur = 0;

  // Empties the lists and takes the drawing size from the view's client
  // area, whole; false (and a size of 0) when the lists cannot be made.
  bool Initialiser();
  void AjouterCroisement(int liste, int position, int gauche, int droite);
  void Vider();
  // The run-length zone image, lists as rows; false when it cannot be written.
  bool EcrireFichier(const char* chemin) const;
  void RemplirImage(int* image) const;
  void RemplirImageColonnes(int* image) const;

 private:
  const NoeudBalayage* Liste(int i) const {
    return static_cast<std::size_t>(i) < Listes.size() ? Listes[static_cast<std::size_t>(i)] : nullptr;
  }
  template <class Sortie>
  void Segments(const NoeudBalayage* tete, int longueur, Sortie sortie) const;
  NoeudBalayage* NouveauNoeud();

  // The crossings of the line being made into runs, in order.
  mutable std::vector<const NoeudBalayage*> m_ordonnes;

  std::vector<std::unique_ptr<NoeudBalayage[]>> m_blocs;
  int m_libresDansBloc = 0;
};
