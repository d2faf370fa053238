// The class library's frame window and the single-document template that
// builds the document, the frame and its view. The frame holds the menu bar,
// the control bars (toolbar, status bar) and the view; every command chosen
// in a menu, on a toolbar button or by an accelerator is routed to the
// active view, its document, the frame and the application, in that order.
#pragma once

#include "platform/ClasseExecution.h"
#include "platform/Document.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Wnd.h"

#include <memory>
#include <vector>

class CControlBar;
class CWinApp;

// Frame styles of the class library.
#define FWS_ADDTOTITLE 0x00008000L
#define WS_EX_CLIENTEDGE 0x00000200L
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDS_IDLEMESSAGE 57345
#define ID_SEPARATOR 0
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_EDIT_UNDO 0xE12B
#define ID_CONTEXT_HELP 0xE145

// Docking sides (recorded; the toolbar stays fixed at the top).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_SIZE_DYNAMIC 0x0040L
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM
#define TBSTYLE_FLAT 0x0800

// What the template hands to the frame so that it can build its view.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
};

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creation of the top-level window from a resource id (menu, accelerators):
  // PreCreateWindow adjusts the creation record, then OnCreate runs.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  void OnClose() override;
  void OnDestroy() override;
  void PostNcDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;

  // Shows the frame and gives its view the first update.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);

  CView* GetActiveView() const { return m_vueActive; }
  void SetActiveView(CView* vue, BOOL notifier = TRUE);
  CDocument* GetActiveDocument() const;

  CMenu* GetMenu() const;
  void DrawMenuBar();
  void EnableDocking(DWORD dwDockStyle) { m_cotesAncrage = dwDockStyle; }
  void RecalcLayout(BOOL bNotify = TRUE);

  // Pane 0 of the status bar.
  void SetMessageText(LPCTSTR texte);
  void SetMessageText(UINT nID);
  // The status text of an id: a command's prompt up to its line feed. The
  // idle text (AFX_IDS_IDLEMESSAGE) that comes back after a command, a menu
  // or a fly-by comes through here too, so a frame may give its own.
  virtual void GetMessageString(UINT nID, CString& rMessage) const;

  // Routing of a command or of an update: the active view (and its
  // document), this frame, then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Whether a command handler of the id exists along the routing.
  bool AGestionnaireCommande(UINT nID) const;

  // Runs the update handlers of the toolbar buttons and status panes (the
  // class library does this at idle time).
  virtual void OnIdleUpdateCmdUI();
  // Runs the update handlers of the entries of one popup before it opens.
  virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

  // Bars created with this frame as parent.
  void AjouterBarre(CControlBar* barre);
  void RetirerBarre(CControlBar* barre);
  const std::vector<CControlBar*>& Barres() const { return m_barres; }

  // Liveness of the frame object, for commands delivered later.
  std::weak_ptr<bool> Vivant() const { return m_vivant; }

  // The command of an accelerator key, 0 when the table has none.
  UINT CommandeAccelerateur(BYTE modificateurs, WORD touche) const;

  // The lock-key panes of the status bar: their text shows while the key's
  // lock is on.
  void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

  // When set, menu entries and buttons with no command handler are disabled.
  BOOL m_bAutoMenuEnable = TRUE;
  UINT m_nIDHelp = 0;

 protected:
  CView* m_vueActive = nullptr;
  CMenu m_menu;
  UINT m_idRessource = 0;
  DWORD m_cotesAncrage = 0;
  std::vector<CControlBar*> m_barres;
  std::unique_ptr<struct EtatCadre> m_etat;
  // False once the frame object is gone (a command may destroy its frame).
  std::shared_ptr<bool> m_vivant = std::make_shared<bool>(true);
  friend struct EtatCadre;

  DECLARE_MESSAGE_MAP()
};

class CDocTemplate : public CCmdTarget {
 public:
  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);
  ~CDocTemplate() override;

  // Makes a new document with its frame and view (no path: a new one).
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  UINT GetResourceId() const { return m_nIDResource; }

 protected:
  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  CDocument* GetDocument() const { return m_pOnlyDoc; }

 private:
  CDocument* m_pOnlyDoc = nullptr;
};

namespace plateforme {

// Test driver of the frame's menu bar, through what is shown on screen: the
// top-level entry at a position and, below it, the entries of the path are
// opened like a user does (each popup runs its update handlers as it
// opens), then the last one is chosen. False when an entry on the way is
// grey or does not open, or the last one is grey; a disabled entry that is
// not grey looks chosen but does nothing.
bool ChoisirMenu(CFrameWnd* cadre, std::initializer_list<int> chemin);

// How a top-level entry of the frame's menu bar looks on screen.
struct ApparenceEntree {
  bool existe = false;
  bool grisee = false;   // drawn greyed
  bool ouvrable = false; // opens its popup when clicked
  bool cochee = false;
};
ApparenceEntree ApparenceMenu(CFrameWnd* cadre, std::initializer_list<int> chemin);

// The pointer rests on an entry of an open popup (the status bar shows its
// prompt), then the popup closes.
bool SurvolerMenu(CFrameWnd* cadre, std::initializer_list<int> chemin);

// A command chosen in a menu or on a toolbar button reaches the frame once
// the user's click is over (the message loop runs it; tests run it at once
// with ExecuterCommandesPostees). Dropped when the frame is gone by then.
void PosterCommande(CFrameWnd* cadre, UINT id);
void ExecuterCommandesPostees();
bool FermerMenu(CFrameWnd* cadre, std::initializer_list<int> chemin);

// Presses the accelerator of a command key (virtual key with FCONTROL,
// FSHIFT, FALT); true when it sent a command (posted: once the key event is
// over, as the key itself does).
bool PresserAccelerateur(CFrameWnd* cadre, BYTE modificateurs, WORD touche, bool poster = false);

// Whether the lock of a key (VK_CAPITAL, VK_NUMLOCK, VK_SCROLL) is on, as far
// as the window system tells; off when it does not.
bool VerrouActif(UINT touche);

}  // namespace plateforme
