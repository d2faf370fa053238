// The extent of the windows of a document's arcs, gathered an arc at a time
// in the document's order, so that a pass that visits every arc for another
// reason (writing them) gathers it on the way.
//
// An arc wider than half a turn keeps the whole turn -10800..10800 as its
// window, which says nothing of where it lies in the study window: the
// extent takes the bounds of its vertices instead. So a document spanning
// the world has the world's extent in the study window, and its header's
// ".Wind" comes back as it was read; only these few arcs cost a look at
// their vertices.
#pragma once

#include "document/Arc.h"

#include <algorithm>

class EtendueArcs {
 public:
  // A document whose first arc entry is empty has no extent of arcs.
  EtendueArcs(CArc* const* arcs, int nombre) : m_possible(nombre > 0 && arcs[0]) {}

  bool Possible() const { return m_possible; }
  void Ajouter(const CArc& arc) {
    double f[4];
    arc.LireEtendue(f);
    if (m_vide) {
      m_xmin = f[0];
      m_ymin = f[1];
      m_xmax = f[2];
      m_ymax = f[3];
      m_vide = false;
      return;
    }
    m_xmin = std::min(m_xmin, f[0]);
    m_ymin = std::min(m_ymin, f[1]);
    m_xmax = std::max(m_xmax, f[2]);
    m_ymax = std::max(m_ymax, f[3]);
  }
  // 1 with the extent; 0 (the corners left as they are) without one.
  int Lire(double& xmin, double& ymin, double& xmax, double& ymax) const {
    if (!m_possible || m_vide) return 0;
    xmin = m_xmin;
    ymin = m_ymin;
    xmax = m_xmax;
    ymax = m_ymax;
    return 1;
  }

 private:
  bool m_possible;
  bool m_vide = true;
  double m_xmin = 0.0, m_ymin = 0.0, m_xmax = 0.0, m_ymax = 0.0;
};
