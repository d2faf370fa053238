/*
 * Keeps a document and its views linked in both directions: AddView and RemoveView update the
 * document's list and the view's m_pDocument together, and each destructor clears the other side's
 * link. Updates reach views through OnUpdate, which by default invalidates the view so its next
 * paint calls OnDraw. Views also get mouse tracking, focus and a cursor filter when created.
 */
#include "platform/Document.h"

#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/FenetreQt.h"
#include "platform/FrameWnd.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views may outlive the document; clearing their pointer keeps their destructor from calling
  // RemoveView on a deleted document.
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
  // A null view or one already listed is ignored, so no view receives OnUpdate twice.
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

// A null sender means no view is skipped; the default OnUpdate then repaints the whole view.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL, CView*, CView*) {}

CFrameWnd* CView::GetParentFrame() const { return dynamic_cast<CFrameWnd*>(GetTopLevelParent()); }

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

namespace {

// Before each mouse move over the view (the button not held elsewhere), the
// view may set the cursor (WM_SETCURSOR); when it does not, the class
// cursor, the arrow, is shown.
class FiltreCurseur : public QObject {
 public:
  FiltreCurseur(QObject* parent, CView* vue) : QObject(parent), m_vue(vue) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
      // A FALSE answer from OnSetCursor means the view set no cursor, so the arrow is shown.
      if (!m_vue->OnSetCursor(m_vue, HTCLIENT, WM_MOUSEMOVE)) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
    return QObject::eventFilter(o, e);
  }

 private:
  CView* m_vue;
};

}  // namespace

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (QWidget* w = plateforme::Widget(m_hWnd)) {
    w->setMouseTracking(true);
    w->setFocusPolicy(Qt::StrongFocus);
    // The filter is a child of the widget, so it is deleted with it.
    w->installEventFilter(new FiltreCurseur(w, this));
  }
  return CWnd::OnCreate(lpCreateStruct);
}

void CView::PostNcDestroy() {
  // The frame owns the view object (it deletes it with itself).
}
