// Windows of the class library: CObject, CCmdTarget with its message maps,
// and CWnd, the base of dialogs, pages, controls and (later) the frame and
// the view. A CWnd is attached to one platform window (its m_hWnd); control
// objects carry no state of their own, so a CWnd returned by GetDlgItem can
// be used as the control class of that control, as the program does.
#pragma once

#include "platform/Geometrie.h"
#include "platform/MessageBox.h"
#include "platform/MessagesFenetre.h"
#include "platform/String.h"
#include "platform/TypesWindows.h"

#include <bit>

class CCmdTarget;
class CCmdUI;
class CDataExchange;
class CDC;
class CFont;
class CScrollBar;
class CWnd;

class CObject {
 public:
  CObject() = default;
  virtual ~CObject() = default;
};

// ---------------------------------------------------------------------------
// Message maps: one table per class, chained to the base class's table.

typedef void (CCmdTarget::*AFX_PMSG)();

// Handlers of every signature are kept as AFX_PMSG and converted back to
// their own signature before the call.
template <class T>
AFX_PMSG AfxVersPmsg(T f) {
  static_assert(sizeof(T) == sizeof(AFX_PMSG));
  return std::bit_cast<AFX_PMSG>(f);
}
template <class T>
T AfxDepuisPmsg(AFX_PMSG f) {
  return std::bit_cast<T>(f);
}

enum AfxSig {
  AfxSig_end = 0,
  AfxSig_vv,         // void (void): commands and control notifications
  AfxSig_vw,         // void (UINT id): command and control ranges
  AfxSig_vNMHDRpl,   // void (NMHDR*, LRESULT*): common-control notifications
  AfxSig_vwNMHDRpl,  // void (UINT id, NMHDR*, LRESULT*): notification ranges
  AfxSig_cmdui,      // void (CCmdUI*): command update handlers
  AfxSig_lwl,        // LRESULT (WPARAM, LPARAM): ON_MESSAGE
  AfxSig_bv,         // BOOL (void): reflected notifications that may pass on
  AfxSig_virtuel,    // window messages: dispatched to CWnd's virtual handlers
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  int nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Command update notification code (handlers registered by ON_UPDATE_COMMAND_UI).
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_COMMAND 0
// Reflected messages are looked up in the control's own map with this offset.
#define WM_REFLECT_BASE 0xBC00

#define afx_msg

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    typedef baseClass TheBaseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                  \
  { 0, 0, 0, 0, AfxSig_end, nullptr }                                                      \
  }                                                                                        \
  ;                                                                                        \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                      \
  }

#define AFX_PMSG_VV(fn) static_cast<AFX_PMSG>(static_cast<void (ThisClass::*)()>(fn))

#define ON_COMMAND(id, fn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_vv, AFX_PMSG_VV(fn)},
#define ON_COMMAND_RANGE(id, idLast, fn)                                    \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_vw,            \
   AfxVersPmsg(static_cast<void (CCmdTarget::*)(UINT)>(     \
       static_cast<void (ThisClass::*)(UINT)>(fn)))},
#define ON_UPDATE_COMMAND_UI(id, fn)                                          \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AfxSig_cmdui,   \
   AfxVersPmsg(static_cast<void (CCmdTarget::*)(CCmdUI*)>(    \
       static_cast<void (ThisClass::*)(CCmdUI*)>(fn)))},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn)                            \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), AfxSig_cmdui, \
   AfxVersPmsg(static_cast<void (CCmdTarget::*)(CCmdUI*)>(    \
       static_cast<void (ThisClass::*)(CCmdUI*)>(fn)))},
#define ON_CONTROL(code, id, fn) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_vv, AFX_PMSG_VV(fn)},
#define ON_CONTROL_RANGE(code, id, idLast, fn)                              \
  {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_vw,         \
   AfxVersPmsg(static_cast<void (CCmdTarget::*)(UINT)>(     \
       static_cast<void (ThisClass::*)(UINT)>(fn)))},
#define ON_NOTIFY(code, id, fn)                                                      \
  {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_vNMHDRpl,               \
   AfxVersPmsg(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>( \
       static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(fn)))},
#define ON_NOTIFY_RANGE(code, id, idLast, fn)                                              \
  {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_vwNMHDRpl,                 \
   AfxVersPmsg(static_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>( \
       static_cast<void (ThisClass::*)(UINT, NMHDR*, LRESULT*)>(fn)))},
#define ON_CONTROL_REFLECT(code, fn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, AfxSig_vv, AFX_PMSG_VV(fn)},
#define ON_CONTROL_REFLECT_EX(code, fn)                                                \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, AfxSig_bv,                        \
   AfxVersPmsg(static_cast<BOOL (CCmdTarget::*)()>(                   \
       static_cast<BOOL (ThisClass::*)()>(fn)))},
#define ON_NOTIFY_REFLECT(code, fn)                                                  \
  {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(code), 0, 0, AfxSig_vNMHDRpl,               \
   AfxVersPmsg(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>( \
       static_cast<void (ThisClass::*)(NMHDR*, LRESULT*)>(fn)))},
#define ON_MESSAGE(message, fn)                                                     \
  {(UINT)(message), 0, 0, 0, AfxSig_lwl,                                            \
   AfxVersPmsg(static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>( \
       static_cast<LRESULT (ThisClass::*)(WPARAM, LPARAM)>(fn)))},

#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)

// Window messages reach CWnd's virtual handlers (OnPaint, OnLButtonDown...);
// these entries only record that the class handles them.
#define AFX_ENTREE_VIRTUELLE(message) {(UINT)(message), 0, 0, 0, AfxSig_virtuel, nullptr},
#define ON_WM_CREATE() AFX_ENTREE_VIRTUELLE(WM_CREATE)
#define ON_WM_DESTROY() AFX_ENTREE_VIRTUELLE(WM_DESTROY)
#define ON_WM_SIZE() AFX_ENTREE_VIRTUELLE(WM_SIZE)
#define ON_WM_MOVE() AFX_ENTREE_VIRTUELLE(WM_MOVE)
#define ON_WM_PAINT() AFX_ENTREE_VIRTUELLE(WM_PAINT)
#define ON_WM_ERASEBKGND() AFX_ENTREE_VIRTUELLE(WM_ERASEBKGND)
#define ON_WM_CLOSE() AFX_ENTREE_VIRTUELLE(WM_CLOSE)
#define ON_WM_SHOWWINDOW() AFX_ENTREE_VIRTUELLE(WM_SHOWWINDOW)
#define ON_WM_SETCURSOR() AFX_ENTREE_VIRTUELLE(WM_SETCURSOR)
#define ON_WM_SETFOCUS() AFX_ENTREE_VIRTUELLE(WM_SETFOCUS)
#define ON_WM_KILLFOCUS() AFX_ENTREE_VIRTUELLE(WM_KILLFOCUS)
#define ON_WM_KEYDOWN() AFX_ENTREE_VIRTUELLE(WM_KEYDOWN)
#define ON_WM_KEYUP() AFX_ENTREE_VIRTUELLE(WM_KEYUP)
#define ON_WM_CHAR() AFX_ENTREE_VIRTUELLE(WM_CHAR)
#define ON_WM_MOUSEMOVE() AFX_ENTREE_VIRTUELLE(WM_MOUSEMOVE)
#define ON_WM_LBUTTONDOWN() AFX_ENTREE_VIRTUELLE(WM_LBUTTONDOWN)
#define ON_WM_LBUTTONUP() AFX_ENTREE_VIRTUELLE(WM_LBUTTONUP)
#define ON_WM_LBUTTONDBLCLK() AFX_ENTREE_VIRTUELLE(WM_LBUTTONDBLCLK)
#define ON_WM_RBUTTONDOWN() AFX_ENTREE_VIRTUELLE(WM_RBUTTONDOWN)
#define ON_WM_RBUTTONUP() AFX_ENTREE_VIRTUELLE(WM_RBUTTONUP)
#define ON_WM_MOUSEWHEEL() AFX_ENTREE_VIRTUELLE(WM_MOUSEWHEEL)
#define ON_WM_HSCROLL() AFX_ENTREE_VIRTUELLE(WM_HSCROLL)
#define ON_WM_VSCROLL() AFX_ENTREE_VIRTUELLE(WM_VSCROLL)
#define ON_WM_TIMER() AFX_ENTREE_VIRTUELLE(WM_TIMER)

class CCmdTarget : public CObject {
 public:
  // Runs the handler of the map chain for a command (nCode CN_COMMAND or a
  // control notification), a notification (pExtra = NMHDR* with message
  // WM_NOTIFY) or an update (pExtra = CCmdUI*). TRUE when one ran.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  // The first entry of this object's map chain matching the message.
  const AFX_MSGMAP_ENTRY* TrouverEntree(UINT message, UINT code, UINT id) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Calls one entry's handler with the arguments of its signature.
  LRESULT AppelerEntree(const AFX_MSGMAP_ENTRY* entree, UINT id, void* extra, WPARAM w = 0, LPARAM l = 0);
  friend class CWnd;
};

// ---------------------------------------------------------------------------

namespace plateforme {
struct EtatFenetre;
}

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  // The object attached to a window, or nullptr.
  static CWnd* FromHandlePermanent(HWND fenetre);
  static CWnd* FromHandle(HWND fenetre) { return FromHandlePermanent(fenetre); }

  // A plain child or pop-up window that the program paints (class name ignored).
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();
  // Attaches this object to a dialog's control so that its notifications,
  // paint and mouse handlers run here (DDX_Control does the same).
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  BOOL SubclassWindow(HWND fenetre);
  HWND UnsubclassWindow();

  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent() const;
  DWORD GetStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);

  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsWindow() const { return m_hWnd != nullptr; }
  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetActiveWindow();
  BOOL SetForegroundWindow();
  void BringWindowToTop();

  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;

  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr, UINT flags = 0);
  void SetRedraw(BOOL bRedraw = TRUE);
  // A device context on the client surface (a CClientDC), freed by ReleaseDC.
  CDC* GetDC();
  int ReleaseDC(CDC* pDC);
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  CWnd* SetCapture();
  static CWnd* GetCapture();

  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queued: runs when the message loop is next idle (at once when a test
  // drives the window without a loop, see plateforme::ExecuterMessagesPostes).
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Reads (TRUE) or fills (FALSE) the controls through DoDataExchange; a
  // failed parse or range check shows the library message, puts the focus on
  // the field and returns FALSE.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // Called for every key and mouse message of this window and its controls
  // before it is handled; TRUE swallows the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();

  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  // Window message handlers.
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual void OnDestroy();
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnMove(int x, int y);
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(CDC* pDC);
  virtual void OnClose();
  virtual void OnShowWindow(BOOL bShow, UINT nStatus);
  virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

  // Commands (WM_COMMAND: id in the low word, notification in the high
  // word, control handle in lParam) and common-control notifications.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // A notification of one of this window's children: reflected to the
  // child's own map first, then to this window's map.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual void PostNcDestroy();

  DECLARE_MESSAGE_MAP()

 public:
  // The platform's window state (widget, surface); nullptr until created.
  plateforme::EtatFenetre* EtatInterne() const;
};

// The application's main window (set by the frame), used as default parent.
CWnd* AfxGetMainWnd();

namespace plateforme {

// Sets the language of the library's own messages (data-exchange prompts,
// common dialog captions): 0 French, 1 Spanish, 2 English, other French.
// The main frame calls it when it fixes the interface language at start-up;
// tests call it directly.
void DefinirLangueInterface(int langue);
int LangueInterface();
// The triplet text of the current interface language.
const char* TexteLangue(const char* francais, const char* espagnol, const char* anglais);

// The window whose control notifications are held back while it exchanges
// its data (UpdateData), or nullptr.
void VerrouillerNotifications(CWnd* fenetre);
CWnd* FenetreNotificationsVerrouillees();

// Sets the window AfxGetMainWnd returns.
void DefinirFenetrePrincipale(CWnd* fenetre);

// Runs the messages posted with PostMessage (the message loop does this by
// itself; the test driver calls it after each action).
void ExecuterMessagesPostes();

}  // namespace plateforme
