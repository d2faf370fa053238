#include "shell/VantrelDoc.h"

#include "commun/EnvironnementAffichage.h"
#include "shell/GestionFonds.h"

IMPLEMENT_DYNCREATE(CVantrelDoc, CDocument)

CVantrelDoc* DocumentCanevas = nullptr;

CVantrelDoc::CVantrelDoc() = default;

CVantrelDoc::~CVantrelDoc() {
  if (CanevasCree) {
    // The DC itself goes with its member (it may outlive the stock objects
    // at exit, which a DeleteDC would select again).
    if (BitmapPrecedent) Canevas.SelectObject(BitmapPrecedent);
    BitmapCanevas.DeleteObject();
    CanevasCree = 0;
  }
  if (DocumentCanevas == this) DocumentCanevas = nullptr;
}

BOOL CVantrelDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  if (!CanevasCree) {
    // Made once, at the client size of the start (the frame fills the
    // screen); later sizes only change how much of it is cleared and copied.
    DocumentCanevas = this;
    // Compatible with the display (the frame's client area is on it).
    Canevas.CreateCompatibleDC(nullptr);
    BitmapCanevas.CreateCompatibleBitmap(nullptr, Environnement.LargeurClient, Environnement.HauteurClient);
    BitmapPrecedent = Canevas.SelectObject(&BitmapCanevas);
    CanevasCree = 1;
  }
  Fonds.EffacerCanevas();
  return TRUE;
}
