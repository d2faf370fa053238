// The Add steps of the point and zone digitising palettes: what they check,
// the messages they show and what they store; the palettes only call them
// and show the next automatic key.
#pragma once

class CDC;

// Makes a zone from the selected arcs: checks them, places the centroid
// (the clicked point, else the centre of the arcs' windows), stores the
// object, writes the new zone number into the arcs' sides and empties the
// selections. Returns the zone number, or -1 after a message. The closure
// marks are drawn on the device context when there is one.
int AjouterZoneArcsSelectionnes(const char* cle, double valeur, CDC* dc);

// Stores the clicked point as a new point object (result not checked by
// the palette); the clicked point is consumed.
int AjouterPointSaisi(const char* cle, double valeur);
