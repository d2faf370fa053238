// A vertex of the vector document: longitude (x) and colatitude (y) in
// arc-minutes. Two doubles, no padding: arrays of them are stored as the
// files' vertex records.
#pragma once

class CPointQuiral {
 public:
  CPointQuiral() = default;
  CPointQuiral(double px, double py) : x(px), y(py) {}

  CPointQuiral& Initialiser(double px, double py) {
    x = px;
    y = py;
    return *this;
  }
  void Definir(double px, double py) {
    x = px;
    y = py;
  }

  double x = 0.0;
  double y = 0.0;
};

static_assert(sizeof(CPointQuiral) == 16, "a vertex is two packed doubles");

// How the boxes of arcs and shapes grow point by point: a value below the
// minimum lowers it, else one above the maximum raises it.
inline void ElargirBornes(double v, double& min, double& max) {
  if (v < min)
    min = v;
  else if (v > max)
    max = v;
}

// Where a position q falls against the segment a-b of length l > 0: the unit
// direction of the segment, the distance from a along it and the distance
// across it.
struct ProjectionSegment {
  double ux, uy, le_long, travers;
};

inline ProjectionSegment ProjeterSurSegment(const CPointQuiral& a, const CPointQuiral& b, double l, double qx,
                                            double qy) {
  ProjectionSegment p;
  p.ux = (b.x - a.x) / l;
  p.uy = (b.y - a.y) / l;
  const double dx = qx - a.x, dy = qy - a.y;
  p.le_long = p.ux * dx + p.uy * dy;
  p.travers = p.ux * dy - p.uy * dx;
  p.travers = p.travers < 0.0 ? -p.travers : p.travers;
  return p;
}
