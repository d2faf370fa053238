// CString: the class library's string of 8-bit (CP1252) characters.
#pragma once

#include "platform/TypesWindows.h"

#include <cstdarg>
#include <string>
#include <string_view>

// Holds its text in one std::string and treats every null const char* it is given as the empty
// string: in the constructors, in operator=, in += and + with a pointer, and in == with a pointer.
class CString {
 public:
  CString() = default;
  CString(const char* texte) : m_texte(texte ? texte : "") {}
  // Copies exactly longueur bytes, NULs included, so texte must hold at least that many; a null
  // texte gives an empty string whatever longueur is.
  CString(const char* texte, int longueur) : m_texte(texte ? std::string(texte, static_cast<std::size_t>(longueur)) : std::string()) {}
  // A count of zero or less gives an empty string: CString('-', 3) is "---", and CString('x', -2)
  // is "".
  CString(char c, int repetitions = 1) : m_texte(static_cast<std::size_t>(repetitions > 0 ? repetitions : 0), c) {}
  CString(const std::string& texte) : m_texte(texte) {}
  CString(std::string&& texte) : m_texte(std::move(texte)) {}

  int GetLength() const { return static_cast<int>(m_texte.size()); }
  bool IsEmpty() const { return m_texte.empty(); }
  void Empty() { m_texte.clear(); }
  // There is no bounds check, so i must lie in [0, GetLength()), and the same holds for SetAt.
  char GetAt(int i) const { return m_texte[static_cast<std::size_t>(i)]; }
  void SetAt(int i, char c) { m_texte[static_cast<std::size_t>(i)] = c; }
  // Returns a copy, so s[i] cannot be assigned to; use SetAt to write a character.
  char operator[](int i) const { return GetAt(i); }
  // The pointer stays valid only until the string is next changed or destroyed.
  operator const char*() const { return m_texte.c_str(); }
  const char* GetString() const { return m_texte.c_str(); }
  const std::string& Texte() const { return m_texte; }

  CString& operator=(const char* texte) { m_texte = texte ? texte : ""; return *this; }
  CString& operator=(char c) { m_texte.assign(1, c); return *this; }
  CString& operator+=(const CString& s) { m_texte += s.m_texte; return *this; }
  CString& operator+=(const char* s) { if (s) m_texte += s; return *this; }
  CString& operator+=(char c) { m_texte += c; return *this; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_texte + b.m_texte); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.m_texte + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_texte); }
  friend CString operator+(const CString& a, char b) { return CString(a.m_texte + b); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_texte == b.m_texte; }
  // A null b is equal to an empty string.
  friend bool operator==(const CString& a, const char* b) { return a.m_texte == (b ? b : ""); }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  // std::string compares bytes as unsigned char, so characters above 127 sort after all ASCII
  // ones; this order is not the one CompareNoCase uses.
  friend bool operator<(const CString& a, const CString& b) { return a.m_texte < b.m_texte; }

  int Compare(const char* s) const;         // strcmp
  int CompareNoCase(const char* s) const;   // case-insensitive, CP1252 letters included
  CString Left(int n) const;
  CString Right(int n) const;
  CString Mid(int debut) const;
  CString Mid(int debut, int n) const;
  int Find(char c, int debut = 0) const;
  int Find(const char* s, int debut = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* ensemble) const;
  CString& MakeUpper();
  CString& MakeLower();
  CString& TrimLeft();
  CString& TrimRight();
  // Trims the right end, then the left, and returns *this so calls can be chained.
  CString& Trim() { TrimRight(); return TrimLeft(); }
  CString& TrimRight(const char* caracteres);
  CString& TrimLeft(const char* caracteres);
  int Replace(const char* ancien, const char* nouveau);
  int Replace(char ancien, char nouveau);
  int Insert(int index, const char* s);
  int Delete(int index, int n = 1);
  int Remove(char c);

  // The attribute lets the compiler check the arguments against the printf format; the format is
  // argument 2 because the implicit this counts as 1.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // String table resource by id; FALSE when the id is absent.
  BOOL LoadString(UINT id);

  // Direct access to a buffer of at least taille characters; ReleaseBuffer
  // cuts at the first NUL (or at longueur when given).
  char* GetBuffer(int taille);
  char* GetBufferSetLength(int taille);
  void ReleaseBuffer(int longueur = -1);

 private:
  // This is the only state, so copying a CString copies its text.
  std::string m_texte;
};
