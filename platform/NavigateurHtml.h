// A window that shows a local HTML page (text, tables, images, links), in
// place of the system's browser control; the page is read by Qt's rich-text
// engine, which runs no script and fetches nothing from the network.
#pragma once

#include "platform/Wnd.h"

#include <string>

class CNavigateurHtml : public CWnd {
 public:
  // Creates the window the first time (a top-level window owned by parent)
  // and shows the file in it. FALSE when the file cannot be read.
  BOOL Afficher(const char* chemin, CWnd* parent);
  // The page shown and its text (tests).
  const std::string& Page() const { return m_page; }
  std::string TexteAffiche() const;

 private:
  std::string m_page;
};
