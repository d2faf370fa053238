// Which keys the document's objects hold, so that the next automatic key is
// checked against them in constant time instead of against every object.
//
// Keys are written in many places, most of them straight into the key
// table; the index does not need to hear of each. It maps the fingerprint of
// a key to an object that held it, and only grows between rebuilds: a key
// found is confirmed by reading that object's key, and a confirmation that
// fails (the object's key changed, or the object moved or went) rebuilds the
// index once. Objects past the ones it has read are read at the next
// question. So deleting, moving or copying objects needs no word; what it
// must be told: a key written by CDocumentVecteur::EcrireCleValeur (Noter),
// and any other writing of new keys over existing objects or in bulk, and a
// new key table (Invalider).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CDocumentVecteur;

class IndexCles {
 public:
  // A key as it reads back from its field: up to the width or the first
  // zero byte, trailing white space removed.
  static std::string_view CleLue(const char* champ, std::size_t largeur);

  // True when one of the document's objects holds `cle` (compared as read
  // back). Two different keys of one fingerprint count as taken.
  bool Contient(const CDocumentVecteur& d, std::string_view cle);
  // Object i's key was just written.
  void Noter(const CDocumentVecteur& d, int i);
  // Forgets everything: the next question rebuilds.
  void Invalider() { m_valide = false; }

 private:
  struct Entree {
    std::uint64_t empreinte;
    std::int32_t objet;  // Vide: a free slot
  };
  static constexpr std::int32_t Vide = -1;

  static std::uint64_t Empreinte(std::string_view cle);
  void Reconstruire(const CDocumentVecteur& d);
  void Rattraper(const CDocumentVecteur& d);
  void Inscrire(std::uint64_t empreinte, int objet);
  const Entree* Trouver(std::uint64_t empreinte) const;
  void Agrandir(std::size_t minimum);

  bool m_valide = false;
  const char* m_cles = nullptr;
  int m_largeur = 0;
  int m_objets = 0;  // objects 0 .. m_objets - 1 were read
  std::vector<Entree> m_table;  // open addressing, a power of two long
  std::size_t m_occupees = 0;
};
