// A file known by what it holds: a 64-bit sum of its bytes, so that a save
// can tell the file it wrote from another one of the same size and time (a
// file system that keeps times to two seconds and no file numbers, or
// numbers made anew at each mounting, cannot).
#pragma once

#include <cstdint>

namespace plateforme {

// The sum of the bytes of the regular file `chemin` (CP1252); false when it
// cannot be read whole.
bool SommeFichier(const char* chemin, std::uint64_t& somme);

}  // namespace plateforme
