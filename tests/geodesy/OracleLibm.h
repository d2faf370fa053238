// The projection transforms as they are, but compiled on libm's sine,
// cosine and arc functions: the oracle of the inlined ones.
#pragma once

#include "geodesy/VecteurProjection.h"

// The record described by `vecteur` converts (u[i], v[i]) forward (longitude,
// colatitude to x, y) or inverse (x, y to longitude, colatitude) into
// (a[i], b[i]).
void ConvertirAvecLibm(CVecteurProjection& vecteur, bool direct, const double* u, const double* v, int nombre,
                       double* a, double* b);
