#include "shell/VantrelDoc.h"

#include "commun/EnvironnementAffichage.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"

IMPLEMENT_DYNCREATE(CVantrelDoc, CDocument)

CVantrelDoc* DocumentCanevas = nullptr;

CVantrelDoc::CVantrelDoc() = default;

CVantrelDoc::~CVantrelDoc() {
  if (CanevasCree) {
    if (BitmapPrecedent) Canevas.SelectObject(BitmapPrecedent);
    Canevas.DeleteDC();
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
    CClientDC client(CadrePrincipal);
    Canevas.CreateCompatibleDC(&client);
    BitmapCanevas.CreateCompatibleBitmap(&client, Environnement.LargeurClient, Environnement.HauteurClient);
    BitmapPrecedent = Canevas.SelectObject(&BitmapCanevas);
    CanevasCree = 1;
  }
  Fonds.EffacerCanevas();
  return TRUE;
}
