// A window that shows a local page (the web-map page) in the platform's
// page control, created with the first page and forgotten when the user
// closes the window.
#pragma once

#include "platform/Dialog.h"
#include "platform/NavigateurPages.h"

#include <memory>

class CDialogBrowser : public CDialog {
 public:
  CDialogBrowser();
  ~CDialogBrowser() override;

  // Creates the window (parent given) and its control when needed and loads
  // the page; mode 0 gives an 800 × 800 control, mode 1 the web-map size.
  // 0 when the window or the control cannot be made.
  int AfficherPage(const char* chemin, int mode, CWnd* parent);
  // Loads the page again in the open window; 0 when it or its control is gone.
  int Naviguer(const char* chemin);
  void OnClose() override;

  std::unique_ptr<CNavigateurPages> Controle;
  int Mode = 2;

  DECLARE_MESSAGE_MAP()
};

// The web-map window.
extern CDialogBrowser NavigateurCarteWeb;
// The metadata pages of the database's relations (from the explorer).
extern CDialogBrowser NavigateurMetadonnees;
