// The web-map page's centre and zoom level for a study window.
#pragma once

class CFenetreEtude;

// The map service's zoom level for a ground size of a pixel: 1 above 40 km,
// one level more each time the size halves, 20 at 0.375 m and below.
int NiveauZoomCarteWeb(double metresParPixel);

// The centre in decimal degrees of a page of that width laid from the
// window's west edge, and the zoom level.
int CentrerCarteWeb(const CFenetreEtude& fenetre, int largeurPage, double& longitude, double& latitude);
