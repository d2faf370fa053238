// A spatial index over the stored windows of the document's arcs, and a map
// of the exact positions of their end vertices, so that snapping, crossing
// and node searches look at the arcs near a place instead of all of them.
//
// The index follows the arcs' generation counter: any change it was not told
// of makes it stale, and a stale index is rebuilt before its next answer.
#pragma once

#include "editing/SourceArcs.h"

#include <cstdint>
#include <vector>

class IndexArcs : public SourceArcs {
 public:
  void Preparer(const CDocumentVecteur& doc) override;
  void ArcsRecouvrant(const CDocumentVecteur& doc, double x1, double y1, double x2, double y2, int depuis,
                      std::vector<int>& sortie) override;
  void ArcsAuNoeud(const CDocumentVecteur& doc, double x, double y, std::vector<int>& sortie) override;
  void ArcChange(const CDocumentVecteur& doc, int i) override;
  void Terminer(CDocumentVecteur& doc) override {}

  // The arc nearest to (x, y) among arcs 0 .. limite - 1 by
  // CArc::CalculerDistance, the lower index on equal distances, as a scan of
  // every arc finds it; -1 (distance 0) when there is none. Arcs whose box
  // lies farther than the best distance so far are not measured.
  int ArcLePlusProche(const CDocumentVecteur& doc, double x, double y, int limite, double& distance);

  // Forgets everything: the next use rebuilds.
  void Invalider() { m_doc = nullptr; }
  int Reconstructions() const { return m_reconstructions; }

 private:
  struct Entree {
    double fenetre[4];
    double bouts[2][2];
    double boite[4];  // vertices' box in document coordinates; NaN without 2 vertices
    int present = 0;
    int grand = 0;
    int avecBouts = 0;  // its ends are in the map (an arc of one vertex or more)
    int cellules[4];  // cell range x1, y1, x2, y2 when not in the large list
  };
  // An end in the map: its position is the entry's, found through the arc
  // number; the hash kept beside it rehashes without reading the arcs and
  // passes over most other positions without reading them either.
  struct Bout {
    std::uint32_t hachage;
    std::int32_t cle;  // 2 * arc + end (0 first, 1 last); BoutVide, BoutRetire
  };
  static constexpr std::int32_t BoutVide = -1;
  static constexpr std::int32_t BoutRetire = -2;

  void Reconstruire(const CDocumentVecteur& doc);
  void Inscrire(const CDocumentVecteur& doc, int i);
  void Desinscrire(int i);
  int Colonne(double x) const;
  int Ligne(double y) const;
  void AjouterBout(double x, double y, int arc, int bout);
  void RetirerBout(double x, double y, int arc, int bout);
  static std::uint32_t Hacher(double x, double y);
  void AgrandirBouts(std::size_t minimum);
  void Placer(const Bout& bout);
  void Synchroniser(const CDocumentVecteur& doc);

  const CDocumentVecteur* m_doc = nullptr;
  unsigned long long m_generation = 0;
  int m_nombreArcs = -1;
  int m_reconstructions = 0;
  double m_x0 = 0.0, m_y0 = 0.0, m_pas = 1.0;
  int m_nx = 1, m_ny = 1;
  std::vector<std::vector<int>> m_cellules;
  std::vector<int> m_grands;
  std::vector<Entree> m_entrees;
  std::vector<Bout> m_bouts;
  std::size_t m_boutsOccupes = 0;  // entries and removed marks
  std::size_t m_boutsVivants = 0;
};

// The index of the document the engine edits.
extern IndexArcs IndexDocument;
