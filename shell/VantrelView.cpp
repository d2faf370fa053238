#include "shell/VantrelView.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/DC.h"

IMPLEMENT_DYNCREATE(CVantrelView, CView)

CVantrelView::CVantrelView() = default;
CVantrelView::~CVantrelView() = default;

BOOL CVantrelView::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CVantrelView::OnDraw(CDC* pDC) {
  // The background of the work; the canvas and the document are drawn over it.
  CRect r;
  GetClientRect(&r);
  pDC->FillSolidRect(&r, Environnement.CouleurFond & 0x00FFFFFFu);
}
