// The browser window of the frame: metadata pages of the database's
// relations, opened from the explorer.
#pragma once

#include "platform/NavigateurHtml.h"

class CDialogBrowser : public CNavigateurHtml {
 public:
  // Creates the window when needed, shows it and loads the HTML file.
  void AfficherPage(const char* chemin, int reserve, CWnd* parent);
};

extern CDialogBrowser NavigateurMetadonnees;
