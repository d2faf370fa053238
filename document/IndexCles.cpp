/*
 * Keeps an open-addressed table from key fingerprints to object numbers, filled lazily from the
 * document's fixed-width key fields. Contient first checks that the table still describes the same
 * key array and width, rebuilding it or reading newly appended objects, then looks the fingerprint
 * up and confirms it by reading that object's key. Noter updates one entry for an object already
 * read. Entries are only added or overwritten, never removed, and the table stays at most half
 * full.
 */
#include "document/IndexCles.h"

#include "document/DocumentVecteur.h"

#include <cstring>
#include <functional>

namespace {

// The table is kept at most half full; its smallest length.
constexpr std::size_t LongueurMinimale = 64;

// Doubles from 64 until it reaches the minimum, e.g. 202 gives 256.
std::size_t PuissanceDeDeux(std::size_t minimum) {
  std::size_t n = LongueurMinimale;
  while (n < minimum) n *= 2;
  return n;
}

const char* Champ(const CDocumentVecteur& d, int i) {
  return d.Cles + static_cast<std::size_t>(i) * static_cast<std::size_t>(d.TailleCle);
}

}  // namespace

// The field `"AB  "` followed by a zero byte, with width 6, reads as "AB". Spaces and '\t' to '\r'
// count as white space.
std::string_view IndexCles::CleLue(const char* champ, std::size_t largeur) {
  std::size_t n = strnlen(champ, largeur);
  while (n > 0 && (champ[n - 1] == ' ' || (champ[n - 1] >= '\t' && champ[n - 1] <= '\r'))) --n;
  return {champ, n};
}

std::uint64_t IndexCles::Empreinte(std::string_view cle) {
  return std::hash<std::string_view>{}(cle);
}

bool IndexCles::Contient(const CDocumentVecteur& d, std::string_view cle) {
  if (!d.Cles || d.TailleCle < 1) return false;
  bool reconstruit = false;
  // With another key array or width, the stored object numbers point into other data.
  if (!m_valide || m_cles != d.Cles || m_largeur != d.TailleCle) {
    Reconstruire(d);
    reconstruit = true;
  } else {
    // After objects were dropped from the end, numbers from here on are read again when objects
    // come back.
    if (d.NombreObjets < m_objets) m_objets = d.NombreObjets;
    if (d.NombreObjets > m_objets) Rattraper(d);
  }
  const std::uint64_t empreinte = Empreinte(cle);
  const std::size_t largeur = static_cast<std::size_t>(d.TailleCle);
  for (;;) {
    const Entree* e = Trouver(empreinte);
    if (!e) return false;
    // The entry may name an object now past the end, or one whose key was rewritten.
    if (e->objet < d.NombreObjets && CleLue(Champ(d, e->objet), largeur) == cle) return true;
    // Read just now: another key of the same fingerprint. Taking it as used
    // only passes over one number.
    if (reconstruit) return true;
    Reconstruire(d);
    reconstruit = true;
  }
}

void IndexCles::Noter(const CDocumentVecteur& d, int i) {
  if (!m_valide) return;
  if (m_cles != d.Cles || m_largeur != d.TailleCle) {
    m_valide = false;
    return;
  }
  // An object past those read is read at the next question.
  if (i < 0 || i >= m_objets) return;
  Inscrire(Empreinte(CleLue(Champ(d, i), static_cast<std::size_t>(m_largeur))), i);
}

void IndexCles::Reconstruire(const CDocumentVecteur& d) {
  m_cles = d.Cles;
  m_largeur = d.TailleCle;
  m_objets = 0;
  m_occupees = 0;
  // Twice the object count plus two, e.g. 100 objects give 202 and a table of 256.
  m_table.assign(PuissanceDeDeux(2 * static_cast<std::size_t>(d.NombreObjets > 0 ? d.NombreObjets : 0) + 2),
                 Entree{0, Vide});
  m_valide = true;
  Rattraper(d);
}

void IndexCles::Rattraper(const CDocumentVecteur& d) {
  if (!d.Cles) return;
  const std::size_t largeur = static_cast<std::size_t>(m_largeur);
  // Grows once for all the objects to be read, so no rehash happens inside the loop.
  Agrandir(m_occupees + static_cast<std::size_t>(d.NombreObjets - m_objets));
  for (int i = m_objets; i < d.NombreObjets; ++i) Inscrire(Empreinte(CleLue(Champ(d, i), largeur)), i);
  m_objets = d.NombreObjets;
}

void IndexCles::Inscrire(std::uint64_t empreinte, int objet) {
  // Keeping free slots guarantees that every probe loop, here and in Trouver, meets an empty slot
  // and ends.
  if (2 * (m_occupees + 1) > m_table.size()) Agrandir(m_occupees + 1);
  const std::size_t masque = m_table.size() - 1;
  for (std::size_t k = empreinte & masque;; k = (k + 1) & masque) {
    Entree& e = m_table[k];
    if (e.objet == Vide) {
      e = Entree{empreinte, objet};
      ++m_occupees;
      return;
    }
    // The key seen again: the newest object that holds it is kept.
    if (e.empreinte == empreinte) {
      e.objet = objet;
      return;
    }
  }
}

const IndexCles::Entree* IndexCles::Trouver(std::uint64_t empreinte) const {
  if (m_table.empty()) return nullptr;
  const std::size_t masque = m_table.size() - 1;
  for (std::size_t k = empreinte & masque;; k = (k + 1) & masque) {
    const Entree& e = m_table[k];
    // Since entries are never removed, an empty slot ends the chain.
    if (e.objet == Vide) return nullptr;
    if (e.empreinte == empreinte) return &e;
  }
}

void IndexCles::Agrandir(std::size_t minimum) {
  if (2 * minimum <= m_table.size()) return;
  // The swap leaves the new table in m_table and the old one in `ancienne`. Every entry is
  // re-probed under the larger mask.
  std::vector<Entree> ancienne(PuissanceDeDeux(2 * minimum), Entree{0, Vide});
  ancienne.swap(m_table);
  m_occupees = 0;
  const std::size_t masque = m_table.size() - 1;
  for (const Entree& e : ancienne) {
    if (e.objet == Vide) continue;
    std::size_t k = e.empreinte & masque;
    while (m_table[k].objet != Vide) k = (k + 1) & masque;
    m_table[k] = e;
    ++m_occupees;
  }
}
