/*
 * Sets up an old-style file dialog as a folder chooser, then cuts the folder out of the file path
 * it returns.
 */
#include "database/DirectoryDialog.h"

#include "commun/Utilitaires.h"
#include "resources/IdentifiantsBase.h"

#include <cstdio>
#include <cstring>

CDirectoryDialog::CDirectoryDialog(const char* titre, const char* initial, CWnd* parent)
    : CFileDialog(TRUE, nullptr, "rien", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLETEMPLATE, nullptr, parent) {
  // Clearing OFN_EXPLORER keeps the old-style dialog, so the custom template named on the next
  // lines replaces its standard layout.
  m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXPLORER);
  m_ofn.lpTemplateName = reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(IDD_REPERTOIRE));
  CopierTronque(m_titre, sizeof m_titre, titre);
  m_ofn.lpstrTitle = m_titre;
  if (initial) {
    CopierTronque(m_initial, sizeof m_initial, initial);
    m_ofn.lpstrInitialDir = m_initial;
  }
}

void CDirectoryDialog::LireRepertoire(char* destination) const {
  // The path returned is the folder followed by the file name: cut just
  // before the name.
  const char* chemin = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
  // Example: for the path C:\data\rien, the name starts at offset 8, so fin becomes 7 and the
  // separator is dropped, giving C:\data. The clamps keep fin inside the string and leave room for
  // the terminator in 260 characters.
  std::size_t fin = m_ofn.nFileOffset;
  if (fin > std::strlen(chemin)) fin = std::strlen(chemin);
  if (fin > 0) --fin;
  if (fin >= 260) fin = 259;
  std::memcpy(destination, chemin, fin);
  destination[fin] = '\0';
}
