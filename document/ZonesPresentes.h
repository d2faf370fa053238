// The zone numbers a document's zone objects hold, and the repair of the
// arc sides that name a zone no longer there.
#pragma once

#include <cstdint>
#include <vector>

class CArc;

class ZonesPresentes {
 public:
  // The numbers of the n zone objects; a set that cannot be built (memory)
  // repairs nothing.
  ZonesPresentes(const int* numeros, int n);

  bool Present(int zone) const;
  // An arc whose left zone is gone takes its right one on the left (the
  // outside, 2, on the right), or sansZone on both sides when that one is
  // gone too; a right zone (20 or more) that is gone becomes the outside.
  void ReparerCotes(CArc& arc, int sansZone) const;

 private:
  // Zone numbers are never reused, so they may exceed the object count. The
  // present ones are marked in a bitmap when the highest is within reach,
  // else kept sorted and looked up.
  static constexpr int BitmapMax = 1 << 26;  // 8 MB of marks at most
  int m_plusHaut = 0;
  bool m_valide = false;
  std::vector<std::uint64_t> m_marques;
  std::vector<int> m_presentes;
};
