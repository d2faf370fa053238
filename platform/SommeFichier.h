// A file known by what it holds: a 64-bit sum of its bytes, so that a save
// can tell the file it wrote from another one of the same size and time (a
// file system that keeps times to two seconds and no file numbers, or
// numbers made anew at each mounting, cannot).
#pragma once

#include <cstddef>
#include <cstdint>

namespace plateforme {

// The sum of a run of bytes given in pieces: Ajouter each piece in order,
// then Valeur. Pieces of any length give the sum of the whole, so that a
// file's sum can be taken from its bytes as they are written.
class SommeOctets {
 public:
  SommeOctets();
  void Ajouter(const void* octets, std::size_t taille);
  std::uint64_t Valeur() const;

 private:
  void Bloc(const unsigned char* p);
  std::uint64_t m_voies[4];
  std::uint64_t m_total = 0;
  unsigned char m_reste[32];
  std::size_t m_nombreReste = 0;
};

// The sum of the bytes of the regular file `chemin` (CP1252); false when it
// cannot be read whole.
bool SommeFichier(const char* chemin, std::uint64_t& somme);

}  // namespace plateforme
