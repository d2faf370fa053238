// The folder chooser: an old-style open-file dialog on the program's own
// template 223 (folder list and drives, no file list).
#pragma once

#include "platform/FileDialog.h"

class CDirectoryDialog : public CFileDialog {
 public:
  // initial: the folder it opens in, or null.
  CDirectoryDialog(const char* titre, const char* initial = nullptr, CWnd* parent = nullptr);

  // After OK: the chosen folder, without a trailing separator, into
  // destination (at least 260 characters).
  void LireRepertoire(char* destination) const;

 private:
  char m_titre[260] = {};
  char m_initial[260] = {};
};
