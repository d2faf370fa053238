// EPSG coordinate reference systems: a CRS code split into its datum and
// conversion codes, a projection set from a conversion code, and both chained
// with the datum catalogue.
#pragma once

class CDatum;
class CProjection;

// True when the CRS code is held, with its datum and conversion codes (-1 for
// none); false with the outs untouched otherwise.
bool DecomposerCrsEpsg(int crs, int& codeDatum, int& codeConversion);
// 1 when the conversion is one of those handled: the projection is set from
// it, takes the code and is finalised; 0 otherwise, with the projection's
// EPSG code set to -1 and nothing else changed.
int DefinirParConversionEpsg(CProjection& projection, int conversion);
// True when both records were filled completely from the CRS.
bool AppliquerCrsEpsg(int crs, CDatum& datum, CProjection& projection);
