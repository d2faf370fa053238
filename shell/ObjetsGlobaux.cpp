// The process-wide objects, defined together so that their construction
// order (top to bottom) and destruction order (bottom to top) are fixed.
#include "shell/ObjetsGlobaux.h"

CVantrelApp ApplicationVantrel;
