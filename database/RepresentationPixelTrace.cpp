#include "database/RepresentationPixel.h"

void RepresentationPixel::Tracer(CDC*) {}
