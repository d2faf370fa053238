// The drawers of the display-list entries whose data are not relation
// objects: pixel mosaics, georeferenced images, DXF drawings and other
// vector documents. Until their readers exist these entries draw nothing;
// this file is the one place where the display list reaches them.
#include "database/ListeAffichage.h"
#include "database/RepresentationPixel.h"

void RepresentationPixel::Tracer(CDC*) {}

void ImageAffichee::Tracer(CDC*, int) {}

void DocumentAffiche::Tracer(CDC*) {}

void FondDxfAffiche::Tracer(CDC*) {}
