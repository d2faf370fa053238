// The extent, in study-window coordinates, of the objects of a relation of
// the open database, or of those whose nominal value is a given one.
#pragma once

#include <cstdio>

// Relation: index in the open database's relation table. 1 with the extent
// of the objects found; 0 when none was found (a relation of another type,
// files that do not open, no object): the four results are then unset.
int CalculerEmpriseObjets(int relation, double& x1, double& y1, double& x2, double& y2);

// The same for the objects whose attribute (index in the relation's table)
// holds value number `valeur`; 0 also when one of the three numbers is 0.
int CalculerEmpriseValeurs(int relation, int attribut, int valeur, double& x1, double& y1, double& x2, double& y2);

// The extent of a pixel mosaic from its description (open, at its start)
// and its tile index in the same directory, named after the first
// attribute followed by "_f"; 0 when no tile was read.
int CalculerEmpriseMosaique(std::FILE* description, const char* repertoire, const char* nomIndex, double& x1,
                            double& y1, double& x2, double& y2);

// Window > Values widens the extent found by a quarter on each side; an
// extent of no width (or height) takes the current window's width (or
// height) around it.
void ElargirEmpriseValeurs(const double fenetre[4], double& x1, double& y1, double& x2, double& y2);
