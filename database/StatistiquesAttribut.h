// Counts, extremes and moments of one attribute of a relation over what
// lies in the study window: the objects the object cursor delivers, or the
// pixels of a mosaic inside the window's projected extent. Both scans run
// under the wait cursor and restore the previous cursor on every path.
//
// A value is defined when it is finite and above 0 for a nominal attribute
// (types 1 and 5) of a vector relation, above -1e30 otherwise; for pixels
// the mosaic's decoding decides (a 0 byte, -32768, a zero colour byte, a
// float not above -1e30). With the condition flag set and a non-empty
// text, a defined value counts only when the condition evaluated on its
// object is neither 0 nor the calculator's error; an object failing it
// counts in the total only.
//
// Results: 1 when at least one defined value was found. Otherwise 0 with
// the counts handed out and every double 0 (only undefined values), or
// everything 0 (nothing counted). A mosaic in another projection than the
// database while Environnement.AvertirMosaique is set: 0 at once, the
// outputs not to be used. Without a condition, the relation's NombreObjets
// becomes defined + undefined.
#pragma once

#include <vector>

class SessionBase;

int CalculerMinMaxAttribut(SessionBase* base, int relation, int attribut, int& total, int& definis, int& indefinis,
                           double& minimum, double& maximum, int condition, const char* texteCondition);

// Also the sum, the mean, the sample variance (the one-pass formula,
// clamped at 0; 0 for a single value) and the standard deviation. For a
// nominal attribute of a vector relation the sums are not taken (mean,
// variance and deviation 0); pixels always add up.
int CalculerStatistiquesAttribut(SessionBase* base, int relation, int attribut, int& total, int& definis,
                                 int& indefinis, double& minimum, double& maximum, double& somme, double& moyenne,
                                 double& variance, double& ecartType, int condition, const char* texteCondition);

// The defined values of the attribute over the relation's objects in the
// window (a mosaic has no objects: none), in reading order, with their
// minimum and maximum (1e30 and -1e30 when there are none): their number.
int ListerValeursAttribut(SessionBase* base, int relation, int attribut, std::vector<float>& valeurs,
                          double& minimum, double& maximum);
