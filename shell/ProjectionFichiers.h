// Reading the current projection from the files that carry one: a mosaic
// relation's description and a georeferenced image's description.
#pragma once

#include <cstdio>
#include <functional>

class CProjection;
class CWnd;

// The mosaic description: the pixel size, two counts and a value, then the
// 20 values of the parameter vector, imported into the projection. -1 when
// the 20 values do not all read (the read-error message was shown and the
// projection is unchanged), else the import's result.
int LireProjectionMosaique(std::FILE* fichier, const char* chemin, CProjection& projection);

// Every ".Projection" block of an image description, in file order: each is
// imported and followed by apres(), so the last block holds in the end. A
// block whose 20 values do not all read shows the read-error message and
// ends the reading with the projection as it was. The number of blocks
// applied.
int LireProjectionsImage(std::FILE* fichier, const char* chemin, CProjection& projection,
                         const std::function<void()>& apres);

