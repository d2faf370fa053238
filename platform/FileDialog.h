// The common file dialog (open and save) and its old-style variant with a
// custom template that the program turns into a folder chooser.
#pragma once

#include "platform/Dialog.h"

#include <string>
#include <vector>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  LPCTSTR lpstrFilter = nullptr;  // pairs of texts each ended by a NUL, then a NUL
  DWORD nFilterIndex = 1;         // 1-based
  LPTSTR lpstrFile = nullptr;     // the full path chosen (several: see CFileDialog)
  DWORD nMaxFile = 0;             // size of lpstrFile in characters, its terminators included
  LPTSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCTSTR lpstrInitialDir = nullptr;
  LPCTSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;     // offset of the file name in lpstrFile
  WORD nFileExtension = 0;  // offset of the extension (after the dot), 0 when none
  LPCTSTR lpstrDefExt = nullptr;
  LPCTSTR lpTemplateName = nullptr;
  HANDLE hInstance = nullptr;
};

class CFileDialog : public CDialog {
 public:
  // Filter in the library's form: "Documents (*.car)|*.car|All files (*.*)|*.*||".
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  ~CFileDialog() override;

  // IDOK when a file was chosen, IDCANCEL otherwise. An old-style dialog
  // with its own template (OFN_ENABLETEMPLATE without OFN_EXPLORER) is the
  // program's folder chooser: the user picks a folder, and the path returned
  // is that folder followed by the initial file name.
  // The choice is written into m_ofn.lpstrFile (the caller may give its own
  // buffer there, with its size in nMaxFile). With OFN_ALLOWMULTISELECT and
  // several files chosen it holds the folder, then each file name, each
  // ended by a NUL and the whole by a second NUL; one file alone is its full
  // path, as without the flag. Files typed in different folders ("a.bmp"
  // "sub/b.bmp") are held as the deepest folder common to all, then each
  // path from there ("a.bmp", "sub/b.bmp"), so that GetNextPathName gives
  // each full path. A dialog that takes one file takes one name: several
  // typed there are refused by the dialog with a word, and it stays open; so
  // is a choice the buffer cannot hold. A scripted choice that does not fit
  // nMaxFile fails: IDCANCEL, and the buffer holds no name (never part of
  // the choice).
  INT_PTR DoModal() override;

  // The chosen files one by one: the start is null when there is none, and
  // each GetNextPathName gives the full path of one file and moves pos on,
  // to null after the last.
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

  OPENFILENAME m_ofn;
  BOOL m_bOpenFileDialog;

 private:
  // Writes the chosen paths into lpstrFile; false (the buffer emptied) when
  // they do not fit or have no folder in common (relative paths).
  bool Resultat(const std::vector<std::string>& chemins);
  // Whether Resultat would take them.
  bool Tient(const std::vector<std::string>& chemins) const;
  std::string m_filtre;       // '|' separated, as given
  std::string m_filtreZeros;  // NUL separated, for m_ofn
  std::string m_extension;
  std::string m_nomInitial;
  char m_fichier[MAX_PATH * 4] = {};
};

namespace plateforme {
// Filter in the library's '|' form to the list of Qt name filters
// ("Documents (*.car)", ...), each with its patterns.
std::string FiltreQt(const std::string& filtre);
// The folder a file dialog starts in: its own initial folder when given,
// else the folder of its initial file name when that has one, else the
// folder where the user last chose a file (RetenirRepertoireChoisi, which
// every file dialog calls on a choice), else the current folder.
std::string RepertoireDepartFichier(const char* repertoireInitial, const std::string& nomInitial);
void RetenirRepertoireChoisi(const std::string& chemin, bool estRepertoire);
}  // namespace plateforme
