// Cursors of the Windows interface: the system's shapes (IDC_ARROW,
// IDC_CROSS, IDC_WAIT...) and the program's own cursors of resources/
// (LoadCursor with a resource id), SetCursor, and the wait cursor.
#pragma once

#include <chrono>

#include "platform/TypesWindows.h"

typedef struct HCURSOR__* HCURSOR;
struct POINT;
typedef void* HINSTANCE;

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPCTSTR)((UINT_PTR)((WORD)(i))))
#endif
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)

// With no instance, a system cursor; with the program's instance (any
// non-null value, e.g. AfxGetInstanceHandle()), a cursor of resources/.
// nullptr when there is no such cursor. Cursors live as long as the process.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR nom);
// Makes the cursor current; returns the previous one.
HCURSOR SetCursor(HCURSOR curseur);
HCURSOR GetCursor();
// Puts the pointer at a screen position (nothing without a display that has
// a pointer); the position asked is kept for GetCursorPos.
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// The hourglass for the lifetime of the object.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};

namespace plateforme {

// Wait cursor nesting (BeginWaitCursor / EndWaitCursor of the class library:
// windows and the application forward to these).
void CommencerAttente();
void TerminerAttente();
void RetablirAttente();
int NiveauAttente();

// A wait of up to `secondes` for another program (a lock it holds), tried
// again every moment: the wait cursor shows from the first pause to the
// end of the wait.
class AttenteBornee {
 public:
  explicit AttenteBornee(double secondes);
  ~AttenteBornee();
  AttenteBornee(const AttenteBornee&) = delete;
  AttenteBornee& operator=(const AttenteBornee&) = delete;
  // false once the time is up; otherwise pauses a moment and true.
  bool Patienter();

 private:
  double m_secondes;
  std::chrono::steady_clock::time_point m_debut;
  bool m_curseur = false;
};

// What a cursor is, for the windows that show it and for tests: the
// resource id of a program cursor, or the IDC_ value of a system cursor.
UINT IdentifiantCurseur(HCURSOR curseur);
// Hot spot and size of a program cursor's image (0 for system cursors).
void DimensionsCurseur(HCURSOR curseur, int* largeur, int* hauteur, int* xChaud, int* yChaud);
// Colour of one pixel of a program cursor's image as 0xAARRGGBB (tests).
std::uint32_t PixelCurseur(HCURSOR curseur, int x, int y);

}  // namespace plateforme
