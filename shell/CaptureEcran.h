// Screen capture of the view to a JPEG: what the view's surface shows, at
// full size or at half size with each 2 × 2 block averaged.
#pragma once

#include <vector>

class CWnd;

// Turns rows of 4-byte pixels (blue, green, red, unused; `pas` bytes per
// row, top row first) into packed red, green, blue bytes, keeping every
// pixel (factor 1) or averaging each 2 × 2 block (factor 2, truncated;
// an odd last column or row is dropped). Gives the output size.
void ReduireCapture(const unsigned char* pixels, int pas, int largeur, int hauteur, int facteur,
                    std::vector<unsigned char>& rvb, int& largeurSortie, int& hauteurSortie);

// Copies the window's client surface of largeur × hauteur pixels, reduces it
// and writes it as a colour JPEG of the quality given; false when the size
// is empty, memory is short or the file cannot be written.
bool CapturerFenetre(CWnd* fenetre, int largeur, int hauteur, int facteur, const char* chemin, int qualite);
