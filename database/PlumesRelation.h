// The pens of the relation drawers: geometric pens whose dash comes from a
// style code (its remainder by 100: 1 dotted, 2 dashed, 3 dash-dot, 4
// dash-dot-dot, any other solid) and whose width is a size in hundredths of
// a millimetre, 1 to 100 pixels.
#pragma once

#include "platform/ObjetsGdi.h"

class CDC;

namespace plumes {

// Zone outlines: dashes with flat ends, solid lines with round ends.
void CreerPlumeContour(CPen& plume, COLORREF couleur, double epaisseur, int style, CDC* dc);
// Line relations: flat ends whatever the dash.
void CreerPlumeLigne(CPen& plume, COLORREF couleur, double epaisseur, int style, CDC* dc);
// The same, at most pixelsMax pixels wide (legend samples).
void CreerPlumeLigneBornee(CPen& plume, COLORREF couleur, double epaisseur, int style, CDC* dc, int pixelsMax);


// The message of the nominal drawers when no object's value found a legend
// entry (shown only when not printing), and the text that a missing nominal
// value is looked up under.
void AfficherModalitesDifferentes(CDC* dc);
const char* TexteValeurManquante();

}  // namespace plumes
