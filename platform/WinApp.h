// The application object of the class library. One instance per process
// (the program's CVantrelApp); AfxWinMain creates the Qt application, then
// runs InitInstance, the message loop and ExitInstance.
#pragma once

#include "platform/TypesWindows.h"

class CWinApp {
 public:
  explicit CWinApp(const char* nomApplication = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // The message loop; returns the exit code of ExitInstance.
  virtual int Run();

  // Cursors: the program's own (resource id) and the system's (IDC_...);
  // the wait cursor (platform/Curseur.h).
  struct CurseurPlateforme* LoadCursor(UINT id) const;
  struct CurseurPlateforme* LoadStandardCursor(LPCTSTR nom) const;
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  const char* m_pszAppName;
};

CWinApp* AfxGetApp();

// Entry point shared by main(): creates the Qt application (LC_NUMERIC is
// then forced back to "C"), runs the application object.
int AfxWinMain(int argc, char** argv);

namespace plateforme {

// Creates the Qt application object once (tests call it too) and forces the
// numeric locale to "C" so numbers are written with a decimal point on every
// desktop. Returns false when no display can be opened.
bool InitialiserQt(int& argc, char** argv);

// Destroys the Qt application object; called before main() returns, as Qt
// must not be torn down by static destruction.
void TerminerQt();

// Ends the message loop with the given code.
void QuitterBoucle(int code);

// Until the main frame exists: an empty main window with the given title.
void MontrerFenetreProvisoire(const char* titre);

}  // namespace plateforme
