// Georeferenced images: a picture file placed on the ground by its image
// description (the image's name with ".car": resolution, west and south
// edges, size, datum and projection) or else by a ".bpw" world file. The
// display-list entry of an image draws it, directly when it lies in the
// database's projection and datum, else resampled into them.
#pragma once

#include "geodesy/Datum.h"
#include "geodesy/VecteurProjection.h"

#include <memory>

class CDC;
class CProjection;
class SessionBase;
namespace Gdiplus {
class Bitmap;
}

// What an image description holds.
struct DescriptionImage {
  double Resolution = 0.0;
  bool ResolutionLue = false;
  int Orientation = 0;
  double Xbas = 0.0, Ybas = 0.0;
  int Colonnes = 0, Lignes = 0;
  int Type = 1;
  double Minimum = 0.0, Maximum = 1.0;
  bool DatumLu = false;
  char NomDatum[1001] = {};
  bool ProjectionLue = false;
  // A ".Projection" key was there but its values make no projection.
  bool ProjectionRefusee = false;
  CVecteurProjection Projection;
};

// Reads an image description (".car"); false when the file cannot be opened.
bool LireDescriptionImage(const char* chemin, DescriptionImage& description);

// Writes the description of an image (path without extension, ".car" added):
// false when the file cannot be created.
bool EcrireDescriptionImage(const char* chemin, double resolution, int orientation, double xbas, double ybas,
                            int colonnes, int lignes, int type, const char* datum, const CVecteurProjection& projection);

// Resamples an image into the database's projection and datum, nearest
// neighbour; the new bitmap (the caller frees it) with its south-west corner
// and size, or null when nothing is to be made (missing argument,
// resolution not above 0, nothing to change, a footprint that cannot be
// computed or a size too large to allocate). Parts outside the source are
// transparent white.
Gdiplus::Bitmap* ReprojeterImage(Gdiplus::Bitmap* source, double xbas, double ybas, double resolution,
                                 const CDatum* datumImage, CProjection* projectionImage, const CDatum* datumBase,
                                 CProjection* projectionBase, double& xSortie,
                                 double& ySortie, int& colonnes, int& lignes);

class ImageAffichee {
 public:
  static constexpr int kTailleChemin = 260;

  explicit ImageAffichee(SessionBase* base);
  ~ImageAffichee();
  ImageAffichee(const ImageAffichee&) = delete;
  ImageAffichee& operator=(const ImageAffichee&) = delete;

  void FixerNom(const char* chemin);
  // Byte comparison of the path with a text, as unsigned characters: -1, 0, 1.
  int ComparerNom(const char* texte) const;

  // Where the image lies: 1 from its description, 2 from its ".bpw" world
  // file (then Xbas and nord are set, the size comes from the image), 0 when
  // it has neither or is itself a description or world file.
  int LirePlacement(DescriptionImage& description, double& nord) const;
  // Draws the image; with message set, a missing description is said.
  void Tracer(CDC* dc, int message);
  // Draws a bitmap placed at (xbas, ybas) with the given size and resolution,
  // scaled and clipped to the client area of the study window.
  void TracerBitmapDecoupe(Gdiplus::Bitmap* bitmap, CDC* dc, double xbas, double ybas, int colonnes, int lignes,
                           double resolution);

  // Images laid side by side (web tiles) that need resampling are gathered:
  // from CommencerMosaique on, Tracer resamples each straight onto the
  // view's pixels in one bitmap instead of drawing it, each view pixel
  // taken from the image its centre falls in, and TracerMosaique draws them
  // at once (an image drawn directly first draws what was gathered before
  // it). Neighbours meet without the seams that resampling and scaling
  // each image on its own leaves between them.
  void CommencerMosaique();
  void TracerMosaique(CDC* dc);

  SessionBase* Base;
  char Chemin[kTailleChemin] = {};
  // Drawn pixel for pixel (nearest neighbour) rather than smoothed: web
  // tiles, laid side by side, whose smoothing would sample past each tile's
  // edge and leave light seams between them and along the view's edges.
  bool SansLissage = false;

 private:
  void ReprojeterDansMosaique(Gdiplus::Bitmap& image, const DescriptionImage& description, const CDatum& datumImage,
                              const CProjection& projectionImage, const CDatum& datumBase,
                              const CProjection& projectionBase);

  bool Rassembler = false;
  std::unique_ptr<Gdiplus::Bitmap> Mosaique;  // the gathered images; none while nothing was gathered
};
