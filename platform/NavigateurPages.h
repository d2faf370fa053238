// The stand-in for the browser control: a child window that shows a local
// page. It shows the page's text as it stands (the markup included) and
// neither runs its scripts nor fetches anything it refers to, so a page
// that would load an outside service shows what it holds without the
// program ever reaching the network.
#pragma once

#include "platform/String.h"
#include "platform/Wnd.h"

class CNavigateurPages : public CWnd {
 public:
  // A visible child window of that rectangle inside the parent.
  BOOL Create(DWORD style, const RECT& rectangle, CWnd* parent, UINT id);
  // Loads the page at that path (CP1252); FALSE when it cannot be read.
  BOOL Navigate(const char* chemin);
  // The path and the text shown.
  const CString& Page() const { return m_page; }
  CString TexteAffiche() const;

 private:
  CString m_page;
};
