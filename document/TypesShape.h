// Shape type codes of the ".shp" header and records, shared by the Shapefile
// export and the import.
#pragma once

enum TypeShape : int {
  ShapeNulle = 0,
  ShapePoint = 1,
  ShapePolyligne = 3,
  ShapePolygone = 5,
  ShapeMultipoint = 8,
  ShapePointZ = 11,
  ShapePolyligneZ = 13,
  ShapePolygoneZ = 15,
  ShapeMultipointZ = 18,
  ShapePointM = 21,
  ShapePolyligneM = 23,
  ShapePolygoneM = 25,
  ShapeMultipointM = 28,
};

// The family of a shape type: the plain type of its point, multipoint,
// polyline or polygon family; ShapeNulle for null and unknown codes.
inline TypeShape FamilleShape(int type) {
  switch (type) {
    case ShapePoint: case ShapePointZ: case ShapePointM: return ShapePoint;
    case ShapeMultipoint: case ShapeMultipointZ: case ShapeMultipointM: return ShapeMultipoint;
    case ShapePolyligne: case ShapePolyligneZ: case ShapePolyligneM: return ShapePolyligne;
    case ShapePolygone: case ShapePolygoneZ: case ShapePolygoneM: return ShapePolygone;
    default: return ShapeNulle;
  }
}

// Whether records of the type carry a Z block (the Z types) and may carry an M
// block (the Z and M types).
inline bool ShapeAvecZ(int type) { return type == 11 || type == 13 || type == 15 || type == 18; }
inline bool ShapeAvecM(int type) { return type >= 11 && type <= 28 && type != 8 && FamilleShape(type) != ShapeNulle; }
