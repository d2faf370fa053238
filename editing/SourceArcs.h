// Where the editing engine finds the arcs a search has to look at. The
// document's spatial index answers in production; a search answers with at
// least every arc that passes the caller's own test, in ascending index, and
// the caller applies that test itself.
#pragma once

#include <vector>

class CDocumentVecteur;

class SourceArcs {
 public:
  virtual ~SourceArcs() = default;
  // Made current for the document before the engine asks anything.
  virtual void Preparer(const CDocumentVecteur& doc) = 0;
  // Arcs above index `depuis` whose stored window meets the closed box.
  virtual void ArcsRecouvrant(const CDocumentVecteur& doc, double x1, double y1, double x2, double y2, int depuis,
                              std::vector<int>& sortie) = 0;
  // Arcs whose first or last vertex equals (x, y) exactly.
  virtual void ArcsAuNoeud(const CDocumentVecteur& doc, double x, double y, std::vector<int>& sortie) = 0;
  // The engine changed or appended arc i (its window is already recomputed);
  // it made the source current before its first change.
  virtual void ArcChange(const CDocumentVecteur& doc, int i) = 0;
  // The engine's operation is over.
  virtual void Terminer(CDocumentVecteur& doc) = 0;
};

// The source the engine uses for a document: the document's index, unless a
// test put another source in SourceArcsEssai.
SourceArcs& SourceDesArcs(const CDocumentVecteur& doc);
extern SourceArcs* SourceArcsEssai;
