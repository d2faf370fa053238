// Counts over the eight neighbours of a mask pixel, taken as 8 bits in ring
// order (bit 0 E, 1 NE, 2 N, 3 NW, 4 W, 5 SW, 6 S, 7 SE): the number of set
// neighbours, and the change count, the number of neighbouring pairs of the
// ring (SE with E included) of which one is set and the other not.
#pragma once

#include <array>

namespace voisinage {

enum Direction : int { E = 0, NE = 1, N = 2, NW = 3, W = 4, SW = 5, S = 6, SE = 7 };
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};

constexpr int Bit(int d) { return 1 << d; }

constexpr std::array<unsigned char, 256> TableNombre() {
  std::array<unsigned char, 256> t{};
  for (int v = 0; v < 256; ++v)
    for (int d = 0; d < 8; ++d) t[v] += (v >> d) & 1;
  return t;
}

constexpr std::array<unsigned char, 256> TableChangements() {
  std::array<unsigned char, 256> t{};
  for (int v = 0; v < 256; ++v)
    for (int d = 0; d < 8; ++d) t[v] += ((v >> d) & 1) != ((v >> ((d + 1) % 8)) & 1);
  return t;
}

inline constexpr std::array<unsigned char, 256> kNombre = TableNombre();
inline constexpr std::array<unsigned char, 256> kChangements = TableChangements();

// Whether every neighbour named in bits is set in v.
constexpr bool Tous(int v, int bits) { return (v & bits) == bits; }

}  // namespace voisinage
