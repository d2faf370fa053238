#include "shell/VantrelDoc.h"

IMPLEMENT_DYNCREATE(CVantrelDoc, CDocument)

CVantrelDoc::CVantrelDoc() = default;
CVantrelDoc::~CVantrelDoc() = default;

BOOL CVantrelDoc::OnNewDocument() { return CDocument::OnNewDocument(); }
