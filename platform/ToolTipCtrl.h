// CToolTipCtrl: tips shown over the windows of a dialog. The windows show
// their tip themselves, so RelayEvent has nothing to pass on.
#pragma once

#include "platform/Wnd.h"

#include <memory>

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3
#define LPSTR_TEXTCALLBACK ((LPSTR)-1L)

namespace plateforme {
struct OutilsBulle;
}

class CToolTipCtrl : public CWnd {
 public:
  CToolTipCtrl();
  ~CToolTipCtrl() override;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void Activate(BOOL bActivate);
  void RelayEvent(LPMSG lpMsg);
  void SetDelayTime(UINT nDelay);
  void SetDelayTime(DWORD dwDuration, int iTime);
  int GetToolCount() const;

 private:
  void Appliquer();
  std::unique_ptr<plateforme::OutilsBulle> m_outils;
};

namespace plateforme {
// The tip a window shows now ("" when none or when its tool tip control is inactive).
CString TexteBulle(CWnd* fenetre);
}  // namespace plateforme
