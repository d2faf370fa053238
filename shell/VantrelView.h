// The one view of the main frame: it draws the work and passes mouse and key
// events to the current tool.
#pragma once

#include "platform/Document.h"

class CVantrelView : public CView {
  DECLARE_DYNCREATE(CVantrelView)

 public:
  CVantrelView();
  ~CVantrelView() override;
  void OnDraw(CDC* pDC) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs);
};
