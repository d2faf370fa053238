// The class library's document and view. The program has one document
// (CVantrelDoc) with one view (CVantrelView) in its one frame.
#pragma once

#include "platform/ClasseExecution.h"
#include "platform/Wnd.h"

#include <vector>

// Hit-test code of the client area (WM_SETCURSOR).
#ifndef HTCLIENT
#define HTCLIENT 1
#endif

class CDocTemplate;
class CFrameWnd;
class CView;
class CDC;

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  // Called by the template when a new document is made; FALSE abandons it.
  virtual BOOL OnNewDocument();
  virtual void DeleteContents();
  virtual void OnCloseDocument();

  void AddView(CView* vue);
  void RemoveView(CView* vue);
  const std::vector<CView*>& Vues() const { return m_vues; }
  // Calls OnUpdate of every view but sender.
  void UpdateAllViews(CView* sender, LPARAM lHint = 0, CObject* pHint = nullptr);

  void SetTitle(LPCTSTR titre) { m_strTitle = titre; }
  const CString& GetTitle() const { return m_strTitle; }
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL modifie = TRUE) { m_bModified = modifie; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  CDocTemplate* m_pDocTemplate = nullptr;

 protected:
  CString m_strTitle;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_vues;
};

class CView : public CWnd {
 public:
  CView();
  ~CView() override;

  // Draws the view's content: on each paint, on the view's surface.
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* sender, LPARAM lHint, CObject* pHint);
  virtual void OnActivateView(BOOL activer, CView* vueActivee, CView* vueDesactivee);

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  void OnPaint() override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void PostNcDestroy() override;

  CDocument* m_pDocument = nullptr;
};
