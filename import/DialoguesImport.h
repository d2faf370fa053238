// What the import dialogs share: the projection they start with and its
// combo, the data file chooser, the key-width field and their warnings.
#pragma once

#include "platform/String.h"

class CComboProjection;
class CDialog;
class CProjection;
class CWnd;

// Decimal degrees when the open database's projection is geographic (or no
// database is open), else a copy of the database's projection.
void ProjectionInitialeImport(CProjection& projection);
// A type chosen in the combo: the projection's pages; a refusal shows the
// projection's type again.
void ChoisirProjectionImport(CComboProjection& combo, CProjection& projection);
// The open-file dialog of a data file; false when cancelled.
bool ChoisirFichierDonnees(CWnd* parent, CString& chemin);
// The key-width field and its label.
void ActiverTailleCle(CDialog& dialogue, bool actif);
// A warning with the exclamation icon, in the interface language.
void AvertirImport(const char* francais, const char* espagnol, const char* anglais);
