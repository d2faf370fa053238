// Icons of the program's resources (resources/icones) for buttons and
// statics: LoadIcon with a resource id gives an image that stays until
// DestroyIcon.
#pragma once

#include "platform/Curseur.h"
#include "platform/MessagesFenetre.h"

// With the program's instance (any non-null value, e.g.
// AfxGetInstanceHandle()), an icon of resources/; nullptr when there is no
// such icon or without an instance (the system's icons are not drawn here).
HICON LoadIcon(HINSTANCE instance, LPCTSTR nom);
// Frees an icon given by LoadIcon; FALSE for a null handle.
BOOL DestroyIcon(HICON icone);
