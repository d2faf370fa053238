// The vertex array of an arc: a growable array of vertices, used as the
// class library's array is (size, indexing, insertion, removal). An arc read
// from a file starts in storage lent by the document's reserve, filled
// straight from the file; the array takes storage of its own only when it
// has to grow beyond it.
#pragma once

#include "document/PointQuiral.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

class TableauSommets {
 public:
  using value_type = CPointQuiral;
  using iterator = CPointQuiral*;
  using const_iterator = const CPointQuiral*;

  TableauSommets() = default;
  // n vertices of lent storage, as they are there.
  TableauSommets(CPointQuiral* pretes, std::size_t n) : m_p(pretes), m_taille(n), m_capacite(n), m_propre(false) {}
  ~TableauSommets() { Liberer(); }
  TableauSommets(const TableauSommets&) = delete;
  TableauSommets& operator=(const TableauSommets&) = delete;

  std::size_t size() const { return m_taille; }
  bool empty() const { return m_taille == 0; }
  CPointQuiral* data() { return m_p; }
  const CPointQuiral* data() const { return m_p; }
  CPointQuiral& operator[](std::size_t i) { return m_p[i]; }
  const CPointQuiral& operator[](std::size_t i) const { return m_p[i]; }
  iterator begin() { return m_p; }
  iterator end() { return m_p + m_taille; }
  const_iterator begin() const { return m_p; }
  const_iterator end() const { return m_p + m_taille; }
  CPointQuiral& front() { return m_p[0]; }
  const CPointQuiral& front() const { return m_p[0]; }
  CPointQuiral& back() { return m_p[m_taille - 1]; }
  const CPointQuiral& back() const { return m_p[m_taille - 1]; }

  // New vertices are (0, 0).
  void resize(std::size_t n) {
    reserve(n);
    for (std::size_t i = m_taille; i < n; ++i) m_p[i] = CPointQuiral();
    m_taille = n;
  }
  void reserve(std::size_t n) {
    if (n > m_capacite) Agrandir(n);
  }
  iterator insert(const_iterator position, const CPointQuiral& v) {
    const std::size_t i = static_cast<std::size_t>(position - m_p);
    const CPointQuiral copie = v;  // v may lie in the array
    if (m_taille == m_capacite) Agrandir(m_capacite < 8 ? 8 : 2 * m_capacite);
    std::memmove(m_p + i + 1, m_p + i, (m_taille - i) * sizeof(CPointQuiral));
    m_p[i] = copie;
    ++m_taille;
    return m_p + i;
  }
  iterator erase(const_iterator position) {
    const std::size_t i = static_cast<std::size_t>(position - m_p);
    std::memmove(m_p + i, m_p + i + 1, (m_taille - i - 1) * sizeof(CPointQuiral));
    --m_taille;
    return m_p + i;
  }
  void push_back(const CPointQuiral& v) { insert(end(), v); }
  // Exchanges the vertices and storage (lent or own) of two arrays.
  void swap(TableauSommets& autre) noexcept {
    std::swap(m_p, autre.m_p);
    std::swap(m_taille, autre.m_taille);
    std::swap(m_capacite, autre.m_capacite);
    std::swap(m_propre, autre.m_propre);
  }

 private:
  static_assert(std::is_trivially_copyable_v<CPointQuiral>, "vertices are moved as bytes");
  void Agrandir(std::size_t n) {
    auto* p = static_cast<CPointQuiral*>(::operator new(n * sizeof(CPointQuiral)));
    if (m_taille > 0) std::memcpy(p, m_p, m_taille * sizeof(CPointQuiral));
    Liberer();
    m_p = p;
    m_capacite = n;
    m_propre = true;
  }
  void Liberer() {
    if (m_propre) ::operator delete(m_p);
    m_p = nullptr;
    m_capacite = 0;
  }

  CPointQuiral* m_p = nullptr;
  std::size_t m_taille = 0;
  std::size_t m_capacite = 0;
  bool m_propre = true;
};
