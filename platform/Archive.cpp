/*
 * Wraps a C stream as the class library's file. Reading goes straight through a stream opened in
 * binary. Writing goes through a FichierRemplace, whose Valider at Close decides whether the
 * written file takes its name.
 */
#include "platform/Archive.h"

#include "platform/Fichier.h"

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* chemin, UINT drapeaux) {
  // Reopening first closes any file still open, so a pending write is validated before the new
  // file opens.
  Close();
  m_ecrit = (drapeaux & modeWrite) != 0;
  m_fichier = m_ecrit ? m_ecriture.Ouvrir(chemin, "wb") : plateforme::OuvrirFichier(chemin, "rb");
  return m_fichier != nullptr;
}

bool CFile::Close() {
  std::FILE* f = m_fichier;
  m_fichier = nullptr;
  if (!f) return false;
  // A write that failed left its mark on the stream: the file is then not
  // replaced.
  return m_ecrit ? m_ecriture.Valider() : std::fclose(f) == 0;
}

UINT CFile::Read(void* tampon, UINT nombre) {
  if (!m_fichier || nombre == 0) return 0;
  return static_cast<UINT>(std::fread(tampon, 1, nombre, m_fichier));
}

bool CFile::Write(const void* tampon, UINT nombre) {
  if (!m_fichier) return false;
  return nombre == 0 || std::fwrite(tampon, 1, nombre, m_fichier) == nombre;
}

void CFile::Flush() {
  if (m_fichier) std::fflush(m_fichier);
}

unsigned long long CFile::Restant() {
  if (!m_fichier) return 0;
  const long ici = std::ftell(m_fichier);
  if (ici < 0 || std::fseek(m_fichier, 0, SEEK_END) != 0) return 0;
  const long fin = std::ftell(m_fichier);
  // The position is put back, so measuring does not disturb later reads.
  std::fseek(m_fichier, ici, SEEK_SET);
  return fin > ici ? static_cast<unsigned long long>(fin - ici) : 0;
}
