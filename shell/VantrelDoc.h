// The document class of the single-document template. The program's data
// lives in the process-wide objects; the document holds only the canvas on
// which the backgrounds are drawn.
#pragma once

#include "platform/Document.h"

class CVantrelDoc : public CDocument {
  DECLARE_DYNCREATE(CVantrelDoc)

 public:
  CVantrelDoc();
  ~CVantrelDoc() override;
  BOOL OnNewDocument() override;
};
