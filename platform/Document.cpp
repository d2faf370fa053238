#include "platform/Document.h"

#include "platform/DC.h"
#include "platform/FrameWnd.h"

#include <algorithm>

CDocument::CDocument() = default;

CDocument::~CDocument() {
  for (CView* v : m_vues) v->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_bModified = FALSE;
  return TRUE;
}

void CDocument::DeleteContents() {}

void CDocument::OnCloseDocument() { DeleteContents(); }

void CDocument::AddView(CView* vue) {
  if (!vue || std::find(m_vues.begin(), m_vues.end(), vue) != m_vues.end()) return;
  m_vues.push_back(vue);
  vue->m_pDocument = this;
}

void CDocument::RemoveView(CView* vue) {
  auto it = std::find(m_vues.begin(), m_vues.end(), vue);
  if (it == m_vues.end()) return;
  m_vues.erase(it);
  vue->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM lHint, CObject* pHint) {
  for (CView* v : m_vues)
    if (v != sender) v->OnUpdate(sender, lHint, pHint);
}

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL, CView*, CView*) {}

CFrameWnd* CView::GetParentFrame() const { return dynamic_cast<CFrameWnd*>(GetTopLevelParent()); }

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }

void CView::PostNcDestroy() {
  // The frame owns the view object (it deletes it with itself).
}
