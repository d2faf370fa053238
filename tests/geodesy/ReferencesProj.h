// The records behind the PROJ reference tables of tests/data/geodesy (made by
// tools/geodesy/generer_references_proj.py with the same parameters).
#pragma once

#include "geodesy/Projection.h"

#include <string>
#include <vector>

namespace test {

struct PositionReference {
  double longitude, latitude;  // degrees
  double x, y;                 // metres
};

// Reads tests/data/geodesy/proj_<nom>.csv.
std::vector<PositionReference> LireReferences(const std::string& nom);

// Sets the record of a reference table by its name ("02_utm", ...).
void ConstruireProjectionReference(const std::string& nom, CProjection& p);

// The names of every reference table.
const std::vector<std::string>& NomsReferences();

inline double MinutesDeLongitude(double degres) {
  return degres * 60.0;
}
inline double ColatitudeDeLatitude(double degres) {
  return 5400.0 - degres * 60.0;
}

}  // namespace test
