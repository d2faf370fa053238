// The one view of the main frame: it keeps no state of its own, draws the
// work over the background canvas on each paint and passes mouse and key
// events to the current tool.
#pragma once

#include "platform/Document.h"

#include <cstdio>

class CVantrelView : public CView {
  DECLARE_DYNCREATE(CVantrelView)

 public:
  CVantrelView();
  ~CVantrelView() override;
  void OnDraw(CDC* pDC) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs);
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  // The zone fill: the runs of the file "ftimage" painted row by row.
  static void TracerRemplissage(CDC* dc, std::FILE* fichier);

  DECLARE_MESSAGE_MAP()

 private:
  void TracerEtiquettes(CDC* dc);
  void TracerSaisie(CDC* dc);
  void TracerDistance(CDC* dc);
};
