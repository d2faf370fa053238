#include "platform/SommeFichier.h"

#include "platform/Fichier.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace plateforme {

namespace {

// Four lanes of 64 bits, each taking every fourth word with a multiply and
// a rotation, then mixed together with the length: a word changed anywhere
// changes the sum, at the speed of reading the file from memory.
constexpr std::uint64_t Premier1 = 0x9E3779B185EBCA87ULL, Premier2 = 0xC2B2AE3D27D4EB4FULL,
                        Premier3 = 0x165667B19E3779F9ULL, Premier4 = 0x85EBCA77C2B2AE63ULL;

constexpr std::uint64_t Rotation(std::uint64_t v, int n) { return (v << n) | (v >> (64 - n)); }

std::uint64_t Tour(std::uint64_t voie, std::uint64_t mot) { return Rotation(voie + mot * Premier2, 31) * Premier1; }

std::uint64_t Mot(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

std::uint64_t Melange(std::uint64_t v) {
  v ^= v >> 33;
  v *= Premier2;
  v ^= v >> 29;
  v *= Premier3;
  return v ^ (v >> 32);
}

}  // namespace

SommeOctets::SommeOctets() : m_voies{Premier1 + Premier2, Premier2, 0, 0 - Premier1} {}

void SommeOctets::Bloc(const unsigned char* p) {
  for (int i = 0; i < 4; ++i) m_voies[i] = Tour(m_voies[i], Mot(p + 8 * i));
}

void SommeOctets::Ajouter(const void* octets, std::size_t taille) {
  const auto* p = static_cast<const unsigned char*>(octets);
  m_total += taille;
  if (m_nombreReste) {
    const std::size_t n = std::min(taille, sizeof m_reste - m_nombreReste);
    std::memcpy(m_reste + m_nombreReste, p, n);
    m_nombreReste += n;
    p += n;
    taille -= n;
    if (m_nombreReste < sizeof m_reste) return;
    Bloc(m_reste);
    m_nombreReste = 0;
  }
  // The lanes in locals through the long run: kept in the object, each
  // step would store them back, as the bytes read may be the object's own.
  if (taille >= 32) {
    std::uint64_t v0 = m_voies[0], v1 = m_voies[1], v2 = m_voies[2], v3 = m_voies[3];
    for (; taille >= 32; p += 32, taille -= 32) {
      v0 = Tour(v0, Mot(p));
      v1 = Tour(v1, Mot(p + 8));
      v2 = Tour(v2, Mot(p + 16));
      v3 = Tour(v3, Mot(p + 24));
    }
    m_voies[0] = v0;
    m_voies[1] = v1;
    m_voies[2] = v2;
    m_voies[3] = v3;
  }
  std::memcpy(m_reste, p, taille);
  m_nombreReste = taille;
}

std::uint64_t SommeOctets::Valeur() const {
  std::uint64_t v = Rotation(m_voies[0], 1) + Rotation(m_voies[1], 7) + Rotation(m_voies[2], 12) +
                    Rotation(m_voies[3], 18);
  for (const std::uint64_t voie : m_voies) v = (v ^ Tour(0, voie)) * Premier1 + Premier4;
  v += m_total;
  std::size_t i = 0;
  for (; i + 8 <= m_nombreReste; i += 8) v = Rotation(v ^ Tour(0, Mot(m_reste + i)), 27) * Premier1 + Premier4;
  for (; i < m_nombreReste; ++i) v = Rotation(v ^ (m_reste[i] * Premier3), 11) * Premier1;
  return Melange(v);
}

bool SommeFichier(const char* chemin, std::uint64_t& somme) {
  // Read a megabyte at a time straight into a buffer of the call's own: a
  // sum is taken of whole data files, and nothing is kept between calls
  // (nor left for the end of a thread).
  constexpr std::size_t Taille = std::size_t{1} << 20;
  std::unique_ptr<unsigned char[]> tampon(new (std::nothrow) unsigned char[Taille]);
  if (!tampon) return false;
  std::FILE* f = OuvrirFichier(chemin, "rb");
  if (!f) return false;
  std::setvbuf(f, nullptr, _IONBF, 0);
  SommeOctets s;
  std::size_t n;
  while ((n = std::fread(tampon.get(), 1, Taille, f)) > 0) s.Ajouter(tampon.get(), n);
  const bool lu = !std::ferror(f);
  std::fclose(f);
  if (lu) somme = s.Valeur();
  return lu;
}

}  // namespace plateforme
