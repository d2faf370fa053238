// The pixel under a position in a mosaic relation.
#include "database/CurseurObjets.h"

int CurseurObjets::InterrogerPixel(float, float, float*) { return 0; }
