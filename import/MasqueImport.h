// A mask of the database (an arc file of d_masque) held in memory for the
// Shapefile import: read once, then every point is tested against its
// segments without going back to the file.
#pragma once

#include <cstddef>
#include <vector>

class MasqueImport {
 public:
  enum Chargement { Absent, Abime, Charge };
  // Reads "<chemin>.arc" (chemin without extension): Absent when the file
  // does not open, Abime when a vertex is not a finite position (no test
  // can be made through such a mask; it is left empty), else Charge. A
  // chain of index blocks that goes back or past the file's end keeps the
  // arcs read before it.
  Chargement Charger(const char* chemin);
  // 1 when the point (document coordinates) is inside: a ray from it towards
  // smaller x crosses the mask's segments an odd number of times, a segment
  // counting when its lower end is at or below the point's y and its upper
  // end above it.
  int Contient(double x, double y) const;

 private:
  struct Segment {
    double x1, y1, x2, y2;  // y1 < y2
  };
  // Entries of the band index, at most, per segment.
  static constexpr std::size_t EntreesParSegment = 4;
  void Indexer();
  int Bande(double y) const;  // the band of a height, clamped to the bands

  std::vector<Segment> m_segments;
  // Segments by horizontal band of the mask's height, so that a point looks
  // only at those its band holds.
  double m_ymin = 0.0, m_hauteurBande = 1.0;
  int m_bandes = 0;
  std::vector<int> m_debutBande;  // bands + 1 entries into m_indexBande
  std::vector<int> m_indexBande;
};

// The mask test with the file read for the call: 1 when the point is inside
// the mask "<chemin>.arc", 0 otherwise or when it cannot be read.
int TesterPointDansMasque(const char* chemin, double x, double y);
