// The square raster a zone's centroid is chosen on: the zone's box cut into
// n x n cells, the boundary toggled into the cells its segments cross, each
// row filled by parity, then a well-inside cell chosen (the mean cell when it
// and its twelve neighbours are filled, else the best-scored cell with four
// filled neighbours).
//
// Placing every centroid of an imported file runs this once per zone, so a
// row is a run of 64-bit words rather than a byte per cell: the parity fill is
// a prefix XOR per word, the counts come from the filled runs, and only the
// rows the previous zone touched are cleared. The cells are those of a byte
// per cell toggled and scanned one by one.
#pragma once

#include <cstdint>
#include <vector>

class CDocumentVecteur;

class TrameCentroide {
 public:
  // n cells a side; allocates the raster once (std::bad_alloc when it cannot).
  explicit TrameCentroide(int cotes);
  int Cotes() const { return m_n; }

  // Rasterises the zone bounded by the arcs numbered [debut, fin) of d.
  // False when there is no arc or the box has no size: nothing to choose.
  bool Remplir(const CDocumentVecteur& d, const int* debut, const int* fin);
  // Whether a cell (row growing with y, column with x) is inside the zone;
  // false out of the raster.
  bool Pleine(int ligne, int colonne) const;
  // The lower-left corner of the chosen cell of the last filled zone; false
  // when no cell qualifies.
  bool Choisir(double& x, double& y);

 private:
  const std::uint64_t* Ligne(int ligne) const { return m_bits.data() + static_cast<std::size_t>(ligne) * m_mots; }

  int m_n;
  std::size_t m_mots;              // words per row
  std::uint64_t m_masqueDernier;   // the columns of a row's last word
  std::vector<std::uint64_t> m_bits;
  std::vector<int> m_parLigne;     // filled cells per row, for the rows in use
  std::vector<int> m_parColonne;   // filled cells per column, made when a search needs them
  bool m_rempli = false;
  int m_premiere = 0, m_derniere = -1;  // rows that may hold a toggle or a filled cell
  double m_xmin = 0, m_ymin = 0, m_xmax = 0, m_ymax = 0, m_cellule = 0;
  long long m_sommeC = 0, m_sommeR = 0, m_pleines = 0;
};
