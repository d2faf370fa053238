// The stand-in for the browser control: a child window for a local page.
// The page is handed to the desktop's web browser (its file URL, as a
// double click on it would), which runs its scripts and fetches what it
// refers to; the window then only says where the page went. Only when no
// browser can be started does the window show the page's text as it stands
// (the markup included), without running or fetching anything.
#pragma once

#include "platform/String.h"
#include "platform/Wnd.h"

#include <functional>
#include <memory>
#include <string>

class CNavigateurPages : public CWnd {
 public:
  // What starts the browser on a URL: false when nothing could be
  // started; a failure found later (the desktop's opener ending in error:
  // no browser) is told by calling echec from the event loop. The default
  // runs the desktop's opener (xdg-open); tests put a recorder in its place
  // so that no real browser ever starts. Returns the one it replaces.
  using Lanceur = bool (*)(const std::string& url, std::function<void()> echec);
  static Lanceur RemplacerLanceur(Lanceur lanceur);
  // The file URL of a local path (made absolute).
  static std::string UrlFichier(const char* chemin);

  // A visible child window of that rectangle inside the parent.
  BOOL Create(DWORD style, const RECT& rectangle, CWnd* parent, UINT id);
  // Loads the page at that path (CP1252); FALSE when it cannot be read.
  // A page is handed to the browser the first time this window loads it:
  // loading it again after a change (the web map follows the view) leaves
  // the browser's copy to the user's reload rather than opening one tab
  // per pan.
  BOOL Navigate(const char* chemin);
  // The path and the text shown.
  const CString& Page() const { return m_page; }
  CString TexteAffiche() const;
  // Whether the page went to a browser.
  bool DansLeNavigateur() const { return m_dansNavigateur; }

 private:
  CString m_page;
  bool m_dansNavigateur = false;
  // Alive while the last hand-off may still report a failure to this page.
  std::shared_ptr<int> m_lancement;
};
