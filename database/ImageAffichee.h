// Georeferenced images: a picture file placed on the ground by its image
// description (the image's name with ".car": resolution, west and south
// edges, size, datum and projection) or else by a ".bpw" world file. The
// display-list entry of an image draws it, directly when it lies in the
// database's projection and datum, else resampled into them.
#pragma once

#include "geodesy/Datum.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Gdiplus.h"

#include <memory>

class CDC;
class CProjection;
class SessionBase;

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

// An image read from its file with its placement: what drawing it needs.
struct ImageLue {
  ImageLue();
  ~ImageLue();
  ImageLue(ImageLue&&) noexcept;
  ImageLue& operator=(ImageLue&&) noexcept;
  std::unique_ptr<Gdiplus::Bitmap> Image;
  // Its description; for an image placed by a world file, the size and the
  // south edge taken from the image.
  DescriptionImage Description;
  // Why the image library gave no picture, when the placement was read and
  // the picture was not (Ok otherwise).
  Gdiplus::Status Refus = Gdiplus::Ok;
};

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
  // Draws the image; with message set, a missing description is said. A
  // picture the image library refuses is said, with why, once until it is
  // drawn again: the view is drawn again at every change.
  void Tracer(CDC* dc, int message);
  // Reads the image's placement and loads it: false when it has no
  // placement (said when message is set), no usable resolution, or does
  // not load.
  bool Lire(ImageLue& lue, int message) const;
  // Draws an image read before (by Lire), as Tracer draws it.
  void Tracer(CDC* dc, const ImageLue& lue);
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
  struct EtatMosaique;
  void ReprojeterDansMosaique(Gdiplus::Bitmap& image, const DescriptionImage& description, const CDatum& datumImage,
                              CProjection& projectionImage, const CDatum& datumBase, CProjection& projectionBase);

  bool Rassembler = false;
  std::unique_ptr<EtatMosaique> Mosaique;  // the gathered images; none before the first
  bool RefusDit = false;                   // the picture's refusal said since it was last drawn
};
