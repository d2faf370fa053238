// The web-map page: an XHTML page that shows the outside map service's
// interactive map centred on a position at a zoom level, with four buttons
// over it (zoom out, zoom in, satellite, map).
#pragma once

#include <cstdio>

// Writes the whole page into a file opened in text mode, the script loaded
// from the loader's address with the configured key; dX, dY the centre
// in decimal degrees (longitude, latitude). A type other than 0 starts on
// the normal map, 0 on the satellite map.
void EcrireCarteWebHtml(std::FILE* fichier, int largeur, int hauteur, double dX, double dY, int zoom, int type);
