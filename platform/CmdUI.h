// The class library's command user-interface object: one is made for each
// menu entry, toolbar button or status pane whose state an update handler
// (ON_UPDATE_COMMAND_UI) may set. Menus run the handlers before they open,
// toolbar buttons and status panes at idle time.
#pragma once

#include "platform/TypesWindows.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;       // the menu holding the entry (by position m_nIndex)
  CMenu* m_pSubMenu = nullptr;    // the popup of the entry, when it is one
  CMenu* m_pParentMenu = nullptr;
  CWnd* m_pOther = nullptr;       // the bar holding the button or pane
  UINT m_nIndexMax = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 off, 1 on, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks target (and its routing) for the update handler of m_nID; when
  // there is none and disableIfNoHandler is set, disables the object when
  // no command handler exists either. TRUE when an update handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
