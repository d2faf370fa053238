/*
 * Implements CString operations over a std::string in CP1252, clamping out-of-range positions and
 * counts instead of failing. Case changes and case-insensitive comparison use a fixed CP1252
 * mapping table.
 */
#include "platform/String.h"

#include "platform/Ressources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Case folding of CP1252 letters, as the Windows character tables do.
unsigned char MinusculeCp1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
  if (c == 0x9F) return 0xFF;
  return c;
}

unsigned char MajusculeCp1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
  if (c == 0xFF) return 0x9F;
  return c;
}

}  // namespace

// A null argument compares as an empty string.
int CString::Compare(const char* s) const { return std::strcmp(m_texte.c_str(), s ? s : ""); }

// Each byte is folded before comparing. The result is -1, 0 or 1, not a byte difference, and it
// stops at the first terminator once both sides agree.
int CString::CompareNoCase(const char* s) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_texte.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
  for (;; ++a, ++b) {
    int ca = MinusculeCp1252(*a), cb = MinusculeCp1252(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

// Example: Left(10) on "abc" gives "abc", and Left(-2) gives an empty string.
CString CString::Left(int n) const { return CString(m_texte.substr(0, static_cast<std::size_t>(std::clamp(n, 0, GetLength())))); }

CString CString::Right(int n) const {
  n = std::clamp(n, 0, GetLength());
  return CString(m_texte.substr(m_texte.size() - static_cast<std::size_t>(n)));
}

CString CString::Mid(int debut) const { return Mid(debut, GetLength()); }

// The start is clamped first and the count is then limited to what remains. Example: Mid(2, 9) on
// "abcde" gives "cde".
CString CString::Mid(int debut, int n) const {
  debut = std::clamp(debut, 0, GetLength());
  n = std::clamp(n, 0, GetLength() - debut);
  return CString(m_texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(n)));
}

// A start equal to the length returns -1 here, while the string overload still searches there, so
// an empty pattern is found at the end.
int CString::Find(char c, int debut) const {
  if (debut < 0 || debut >= GetLength()) return -1;
  std::size_t p = m_texte.find(c, static_cast<std::size_t>(debut));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* s, int debut) const {
  if (!s || debut < 0 || debut > GetLength()) return -1;
  std::size_t p = m_texte.find(s, static_cast<std::size_t>(debut));
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const {
  std::size_t p = m_texte.rfind(c);
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* ensemble) const {
  std::size_t p = m_texte.find_first_of(ensemble ? ensemble : "");
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeUpper() {
  for (char& c : m_texte) c = static_cast<char>(MajusculeCp1252(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_texte) c = static_cast<char>(MinusculeCp1252(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::TrimLeft() {
  std::size_t i = 0;
  while (i < m_texte.size() && EstBlanc(m_texte[i])) ++i;
  m_texte.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  while (!m_texte.empty() && EstBlanc(m_texte.back())) m_texte.pop_back();
  return *this;
}

CString& CString::TrimRight(const char* caracteres) {
  while (!m_texte.empty() && std::strchr(caracteres, m_texte.back()) && m_texte.back()) m_texte.pop_back();
  return *this;
}

CString& CString::TrimLeft(const char* caracteres) {
  std::size_t i = 0;
  while (i < m_texte.size() && m_texte[i] && std::strchr(caracteres, m_texte[i])) ++i;
  m_texte.erase(0, i);
  return *this;
}

// The search resumes after the inserted text, so replacing "a" with "aa" ends after one pass. An
// empty or null pattern replaces nothing and returns 0.
int CString::Replace(const char* ancien, const char* nouveau) {
  if (!ancien || !*ancien) return 0;
  const std::size_t la = std::strlen(ancien);
  const std::string n = nouveau ? nouveau : "";
  int compte = 0;
  std::size_t p = 0;
  while ((p = m_texte.find(ancien, p)) != std::string::npos) {
    m_texte.replace(p, la, n);
    p += n.size();
    ++compte;
  }
  return compte;
}

int CString::Replace(char ancien, char nouveau) {
  int compte = 0;
  for (char& c : m_texte)
    if (c == ancien) {
      c = nouveau;
      ++compte;
    }
  return compte;
}

int CString::Insert(int index, const char* s) {
  index = std::clamp(index, 0, GetLength());
  m_texte.insert(static_cast<std::size_t>(index), s ? s : "");
  return GetLength();
}

// Out-of-range starts or counts of zero or less leave the string as is. A count past the end
// removes up to the end.
int CString::Delete(int index, int n) {
  if (index >= 0 && index < GetLength() && n > 0)
    m_texte.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(n));
  return GetLength();
}

int CString::Remove(char c) {
  const std::size_t avant = m_texte.size();
  m_texte.erase(std::remove(m_texte.begin(), m_texte.end(), c), m_texte.end());
  return static_cast<int>(avant - m_texte.size());
}

// Measures the output on a copy of the list, because that first vsnprintf consumes it. It then
// formats into a buffer with room for the terminator and drops the terminator. A formatting error
// leaves the string empty.
void CString::FormatV(const char* format, va_list args) {
  va_list copie;
  va_copy(copie, args);
  int n = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  if (n < 0) {
    m_texte.clear();
    return;
  }
  std::string resultat(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(resultat.data(), resultat.size(), format, args);
  resultat.resize(static_cast<std::size_t>(n));
  m_texte = std::move(resultat);
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// Formats into a temporary so the existing text is kept and only the result is appended.
void CString::AppendFormat(const char* format, ...) {
  CString suite;
  va_list args;
  va_start(args, format);
  suite.FormatV(format, args);
  va_end(args);
  m_texte += suite.m_texte;
}

// On a missing id, the string keeps its previous text and FALSE is returned.
BOOL CString::LoadString(UINT id) {
  const char* texte = plateforme::ChaineRessource(id);
  if (!texte) return FALSE;
  m_texte = texte;
  return TRUE;
}

// Only grows the buffer; a smaller size keeps the current text and length.
char* CString::GetBuffer(int taille) {
  if (taille > GetLength()) m_texte.resize(static_cast<std::size_t>(taille));
  return m_texte.data();
}

char* CString::GetBufferSetLength(int taille) {
  m_texte.resize(static_cast<std::size_t>(taille > 0 ? taille : 0));
  return m_texte.data();
}

// A negative length means up to the first zero byte. The result is never longer than the current
// buffer, so this can only shorten the string.
void CString::ReleaseBuffer(int longueur) {
  if (longueur < 0) longueur = static_cast<int>(std::strlen(m_texte.c_str()));
  m_texte.resize(static_cast<std::size_t>(std::min(longueur, GetLength())));
}
