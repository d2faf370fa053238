// The one scanned raster image being vectorised, ImageCourante. The
// document commands read its loaded flag: a vector document and a raster
// image are never open together.
#pragma once

class CImageVectorisation {
 public:
  CImageVectorisation();
  ~CImageVectorisation();
  CImageVectorisation(const CImageVectorisation&) = delete;
  CImageVectorisation& operator=(const CImageVectorisation&) = delete;

  // 1 while an image is loaded.
  int Chargee = 0;
};

extern CImageVectorisation ImageCourante;
