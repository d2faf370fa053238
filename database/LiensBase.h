// The document's links to the open database: its study window, projection,
// screen conversions and user directory. Each entry uses BaseOuverte while a
// database is open and falls back on the document's default otherwise.
#pragma once

#include "document/LiensDocument.h"

// Points the database's entries of the table at the open database; the
// frame's own entries are left as they are.
void RelierDocumentABase(LiensDocument& liens);
