// The document class of the single-document template. The program's data
// lives in the process-wide objects; the document holds only the canvas on
// which the backgrounds are drawn, made once at the start-up client size.
#pragma once

#include "platform/DC.h"
#include "platform/Document.h"
#include "platform/ObjetsGdi.h"

class CVantrelDoc : public CDocument {
  DECLARE_DYNCREATE(CVantrelDoc)

 public:
  CVantrelDoc();
  ~CVantrelDoc() override;
  BOOL OnNewDocument() override;

  int CanevasCree = 0;
  CDC Canevas;
  CBitmap BitmapCanevas;
  CBitmap* BitmapPrecedent = nullptr;
};

// The one document with its canvas; null until the canvas exists.
extern CVantrelDoc* DocumentCanevas;
