// Coherence of contour lines: the places where one line's value differs too
// much or too little from a neighbouring line's on a scan line.
#pragma once

#include <utility>
#include <vector>

class CDocumentVecteur;

// The view pixels of line `ligne`'s crossings that the value test circles,
// in the order found (scan lines upwards, crossings left to right).
void ChercherErreursValeur(const CDocumentVecteur& d, int ligne, double maximum, double minimum,
                           std::vector<std::pair<int, int>>& pixels);
