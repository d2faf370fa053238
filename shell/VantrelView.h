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

  // Mouse and keys: each event acts by the frame's tool mode.
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // After a digitising click near a side of the view, the window follows
  // the pointer: 1 when it moved.
  int DefilementAutomatique(int x, int y);

  DECLARE_MESSAGE_MAP()

 private:
  void TracerEtiquettes(CDC* dc);
  void TracerSaisie(CDC* dc);
  void TracerDistance(CDC* dc);
  void TracerRetourOutil(CDC* dc);

  // Selection and editing modes (VueSelection.cpp).
  void PresserSelectionPoint(CDC* dc, CPoint p);
  void BougerSelectionPoint(CDC* dc, UINT drapeaux, CPoint p);
  void RelacherSelectionPoint(CDC* dc, CPoint p);
  void PresserSelectionArc(CDC* dc, CPoint p);
  void BougerSommet(CDC* dc, CPoint p);
  void DeposerSommet(CDC* dc);
  void PresserSelectionZone(CPoint p);
  void RelacherRectangleArcs(CPoint p);
  void AjouterSommetArc(CPoint p);
  void DiviserArcClique(CDC* dc, CPoint p);
  void PresserDeplacementSelection(CDC* dc, CPoint p);
  void BougerDeplacementSelection(CDC* dc, CPoint p);
  void RelacherDeplacementSelection(CDC* dc, CPoint p);
  void RelacherSegmentIncrement(CDC* dc, CPoint p);
  // Digitising, navigation and tools (VueSaisie.cpp).
  void PresserSaisiePoint(CDC* dc, CPoint p);
  void PresserCentroide(CDC* dc, CPoint p);
  void PresserSommet(CDC* dc, CPoint p, bool contraintes);
  void BougerSaisieArc(CDC* dc, UINT drapeaux, CPoint p);
  void RelacherRectangleFenetre(CPoint p);
  void RelacherZoom(CPoint p);
  void BougerDeplacementVue(CDC* dc, CPoint p);
  void RelacherDeplacementVue(CPoint p);
  void PresserDistance(CDC* dc, CPoint p);
  void BougerDistance(CDC* dc, CPoint p);
  // Keys (VueClavier.cpp): true when the key is one of the view's.
  bool TraiterTouche(UINT touche);
  void SupprimerParTouche();
};
