#include "raster/ImageVectorisation.h"

#include "commun/RangsConstruction.h"

OBJET_GLOBAL(kRangImageCourante) CImageVectorisation ImageCourante;

CImageVectorisation::CImageVectorisation() = default;

CImageVectorisation::~CImageVectorisation() = default;
