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
