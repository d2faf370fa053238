// Control bars of the frame: the toolbar (buttons from a toolbar resource,
// tooltips and fly-by prompts from the string table, states from update
// handlers) and the status bar (panes sized from their indicator strings).
#pragma once

#include "platform/CmdUI.h"
#include "platform/FrameWnd.h"
#include "platform/Wnd.h"

#include <string>
#include <vector>

class CFrameWnd;

// Toolbar button styles.
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_CHECKED 0x0100
#define TBBS_INDETERMINATE 0x0200
#define TBBS_DISABLED 0x0400

// Status pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

class CControlBar : public CWnd {
 public:
  CControlBar();
  ~CControlBar() override;

  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  DWORD GetBarStyle() const { return m_dwStyle; }
  void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
  // Runs the update handlers of the bar's buttons or panes on target.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
  CFrameWnd* GetParentFrame() const { return m_cadre; }

 protected:
  BOOL CreerBarre(CWnd* parent, class QWidget* widget, DWORD style, UINT nID);
  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  CFrameWnd* m_cadre = nullptr;
};

class CToolBar : public CControlBar {
 public:
  CToolBar();
  ~CToolBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                UINT nID = AFX_IDW_TOOLBAR);
  // Buttons and images of a toolbar resource; FALSE when it does not exist.
  BOOL LoadToolBar(UINT nIDResource);

  int GetCount() const { return static_cast<int>(m_boutons.size()); }
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nIDFind) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  // Text of the button's tooltip (the string after "\n" of its prompt).
  CString LireInfobulle(int nIndex) const;

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // Presses a button as the user does: nothing when it is disabled.
  BOOL CliquerBouton(int nIndex);

 private:
  struct Bouton {
    UINT id = 0;
    UINT style = 0;
    class QAction* action = nullptr;
  };
  std::vector<Bouton> m_boutons;
  void AppliquerStyle(int index);
  friend class CToolCmdUI;
};

class CStatusBar : public CControlBar {
 public:
  CStatusBar();
  ~CStatusBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
  // Panes of the given ids: ID_SEPARATOR is the stretching message pane,
  // the others take the width of their string (resource of the same id).
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

  int GetCount() const { return static_cast<int>(m_volets.size()); }
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nIDFind) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  UINT GetPaneStyle(int nIndex) const;
  void SetPaneStyle(int nIndex, UINT nStyle);

  // The window text of a status bar is its pane 0.
  void SetWindowText(LPCTSTR lpszString);
  void GetWindowText(CString& rString) const;

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  struct Volet {
    UINT id = 0;
    UINT style = 0;
    int largeur = 0;  // pixels of the text area
    std::string texte;
  };
  const std::vector<Volet>& Volets() const { return m_volets; }

 private:
  std::vector<Volet> m_volets;
  void Redessiner(BOOL immediat);
};

namespace plateforme {

// Creates a progress bar control as a child of any window (the class
// library's CProgressCtrl::Create), at a rectangle of the parent's client
// area.
BOOL CreerControleProgression(CWnd* controle, DWORD style, const RECT& rectangle, CWnd* parent, UINT id);

}  // namespace plateforme
