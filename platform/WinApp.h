// The application object of the class library. One instance per process
// (the program's CVantrelApp); AfxWinMain creates the Qt application, then
// runs InitInstance, the message loop and ExitInstance.
#pragma once

#include "platform/TypesWindows.h"
#include "platform/Wnd.h"

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;

// What the command line asks for; without arguments: a new document.
class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FileNothing } m_nShellCommand = FileNew;
  CString m_strFileName;
};

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const char* nomApplication = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // The message loop; returns the exit code of ExitInstance.
  virtual int Run();
  // Idle time: the main frame's toolbar buttons and status panes follow
  // their update handlers. TRUE when more idle work is wanted.
  virtual BOOL OnIdle(LONG lCount);

  void AddDocTemplate(CDocTemplate* pTemplate);
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // Runs the command line's request; FALSE when the document, the frame or
  // the view could not be made.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  void OnFileNew();

  // Cursors: the program's own (resource id) and the system's (IDC_...);
  // the wait cursor (platform/Curseur.h).
  struct HCURSOR__* LoadCursor(UINT id) const;
  struct HCURSOR__* LoadStandardCursor(LPCTSTR nom) const;
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  const char* m_pszAppName;
  CWnd* m_pMainWnd = nullptr;
  int m_argc = 0;
  char** m_argv = nullptr;

 private:
  std::vector<std::unique_ptr<CDocTemplate>> m_modeles;
  BOOL m_nouveauReussi = FALSE;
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

// Ends the process at once with the code, as the program does after a
// refused start: the process-wide objects are destroyed as at any end, but
// the application's ExitInstance does not run.
[[noreturn]] void TerminerProcessus(int code);

// The one-instance rule: a name that a running instance holds (through a
// local socket at CheminInstance). EnregistrerInstance takes the name for
// this process and brings the main window forward (restored when
// minimised) whenever another start of the same user asks for it; false
// when the name cannot be taken, there being no private folder to hold it
// or the socket refused. InstanceExistante asks a running holder of the
// name to come forward; true when one answered that runs as this user (its
// credentials on the connection), never for another user's program.
bool EnregistrerInstance(const char* nom);
void LibererInstance(const char* nom);
bool InstanceExistante(const char* nom);

// The name a process holds for an instance name: per user (the login name,
// or the user id when USER is empty, as for services and CI jobs) and per
// display (DISPLAY, else WAYLAND_DISPLAY, when either is set), so that two
// users, or one user on two desktops, may each run the program.
std::string NomInstance(const char* nom);

// Where the socket of an instance name lies: NomInstance in a folder where
// only this user can make files, never at a name in the shared temporary
// folder that another user could take first (a file or socket of theirs
// there would keep this user's program from starting, or answer it). The
// session's runtime folder (XDG_RUNTIME_DIR) where it is a folder, not a
// link, of this user's, closed to the group and others; else the folder
// .vantrel of the home folder (HOME where it is this user's, else the
// password database's), made for the user alone and used only where it is
// a folder of this user's, not a link (closed again if opened to others).
// Empty when neither can be had.
std::string CheminInstance(const char* nom);

// Test and benchmark runs call this first: their instance names then carry
// the mark and the process id, so a copy of the program running on the
// machine, or another run, neither answers them nor is brought forward.
void IsolerInstance(const char* marque);

}  // namespace plateforme
