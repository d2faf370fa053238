// The histogram of one attribute of a relation over what lies in the study
// window: the objects the object cursor delivers, or the pixels of a mosaic
// inside the window's projected extent.
#pragma once

class SessionBase;

// Counts the defined values between minimum and maximum into classes equal
// on the transformed scale (0 linear, 1 logarithm of v + 1, 2 square root;
// linear for another code or a minimum not above 0); with a weight
// attribute (vector relations), a class receives the weights. 1 when more
// than one value was counted. The condition is not applied: every caller
// passes none.
int CalculerHistogrammeAttribut(SessionBase* base, int relation, int attribut, int ponderation, double minimum,
                                double maximum, int, int, int classes, double* histogramme, int transformation,
                                int condition, const char* texteCondition);
