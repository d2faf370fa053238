// The class library's file and archive as far as serialised objects use
// them: a binary file read and written in blocks, and the archive that hands
// it to an object's Serialize with its direction.
#pragma once

#include "platform/EcritureFichier.h"
#include "platform/TypesWindows.h"

#include <cstdio>

class CFile {
 public:
  enum OuvertureFichier : UINT { modeRead = 0x0000, modeWrite = 0x0001, modeCreate = 0x1000, typeBinary = 0x8000 };

  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens a file (path in CP1252) for reading, or for writing it whole: a
  // file opened for writing is written through the platform's door
  // (FichierRemplace) and takes its name at Close (or at the destructor),
  // only when every write succeeded; another user's link at the name, or
  // another program's save of it, refuses the opening (Echec() says why).
  BOOL Open(const char* chemin, UINT drapeaux);
  // Closes the file; for a file written, whether it replaced the one at its
  // name (otherwise that one is left as it was, and Echec() says why).
  bool Close();
  // The number of bytes read (fewer at the end of the file).
  UINT Read(void* tampon, UINT nombre);
  // false when not every byte could be written.
  bool Write(const void* tampon, UINT nombre);
  void Flush();
  // Bytes from the current position to the end of the file.
  unsigned long long Restant();
  // Why the last opening or writing failed.
  const plateforme::EchecEcriture& Echec() const { return m_ecriture.Echec(); }

 private:
  std::FILE* m_fichier = nullptr;
  plateforme::FichierRemplace m_ecriture;
  bool m_ecrit = false;  // opened for writing
};

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1 };

  CArchive(CFile* fichier, UINT mode) : m_fichier(fichier), m_mode(mode) {}
  BOOL IsLoading() const { return (m_mode & load) != 0; }
  BOOL IsStoring() const { return !IsLoading(); }
  CFile* GetFile() const { return m_fichier; }
  // Writes what the archive holds to its file (it buffers nothing itself).
  void Flush() {
    if (m_fichier && IsStoring()) m_fichier->Flush();
  }

 private:
  CFile* m_fichier;
  UINT m_mode;
};
