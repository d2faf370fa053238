// The one scanned raster image being vectorised, ImageCourante. The
// document commands read its loaded flag: a vector document and a raster
// image are never open together.
//
// The picture and its selection mask are stored bottom row first: pixel
// (column x, row y) is at y × width + x in both buffers, row 0 being the
// bottom of the picture. A mask byte of 0 is "not selected"; every other
// value counts as selected for every mask operation (1 selected, 2 and 4-8
// the pixel classes of the staircase removal, 10 marked).
#pragma once

#include "platform/EntetesBitmap.h"
#include "platform/TypesWindows.h"

#include <climits>
#include <memory>
#include <vector>

class CImageVectorisation {
 public:
  static constexpr int kTailleChemin = 260;
  // Colour modes of the pixel buffer: one palette index per pixel, or three
  // bytes blue, green, red.
  static constexpr int kModePalette = 6;
  static constexpr int kModeDirect = 8;
  // Values written into the mask.
  static constexpr BYTE kSelectionne = 1;
  static constexpr BYTE kExtremiteOuNoeud = 2;
  static constexpr BYTE kMarque = 10;
  // The largest size, length or distance the line operations take.
  static constexpr int kTailleMaximale = 1000;

  CImageVectorisation();
  ~CImageVectorisation();
  CImageVectorisation(const CImageVectorisation&) = delete;
  CImageVectorisation& operator=(const CImageVectorisation&) = delete;

  // --- Loading and closing (ImageVectorisation.cpp, ImageChargement.cpp) ---
  // The loaders read base path + "." + extension (the extension as the user
  // typed it picks the loader, the file is the one chosen); 1 loaded, 0
  // failed after the loader's message.
  int ChargerBmp(const char* cheminBase, const char* extension = "bmp");
  int ChargerTiff(const char* cheminBase, const char* extension = "tif");
  int ChargerJpeg(const char* cheminBase, const char* extension = "jpg");
  // Places the loaded image on the ground: by default at the study window's
  // lower-left corner, one pixel per screen pixel; then by its description
  // (base path + ".car") when it had one, whose ".Projection" block may
  // switch the database projection.
  void LireGeoreferencement();
  // Asks to save unsaved operations, then releases the image: 1 closed, 0
  // the user kept it.
  int FermerImage();
  // Colour of a pixel as a palette-relative (or palette-index) colour value,
  // red in the low byte.
  COLORREF LireCouleurPixel(int colonne, int ligne) const;
  COLORREF LireCouleurPosition(long long position) const;

  // --- Selection mask, colour selection, templates (ImageMasque.cpp) ---
  int EffacerMasque();
  void TracerLigneMasque(int x, int y, int dx, int dy, BYTE valeur);
  void EffacerRectangle(int x0, int y0, int w, int h);
  // Clears a rectangle given by the operation sequence (any extent).
  void EffacerZoneMasque(long long x0, long long y0, long long w, long long h);
  // The clamp of the rectangle clearing and of the colour selections: the
  // start is brought into the image, the extent cut at its far edges; false
  // when nothing remains.
  bool BornerRectangle(long long& x0, long long& y0, long long& w, long long& h) const;
  int SelectionnerRvb(int x0, int y0, int w, int h, BYTE rMin, BYTE rMax, BYTE vMin, BYTE vMax, BYTE bMin, BYTE bMax);
  int SelectionnerTsl(int x0, int y0, int w, int h, BYTE tMin, BYTE tMax, BYTE sMin, BYTE sMax, BYTE lMin, BYTE lMax);
  int RejeterRvb(int x0, int y0, int w, int h, BYTE rMin, BYTE rMax, BYTE vMin, BYTE vMax, BYTE bMin, BYTE bMax);
  int RejeterTsl(int x0, int y0, int w, int h, BYTE tMin, BYTE tMax, BYTE sMin, BYTE sMax, BYTE lMin, BYTE lMax);
  int NettoyerPixelsIsoles3(int x0, int y0, int w, int h);
  int NettoyerPixelsIsoles4(int x0, int y0, int w, int h);
  int Lisser(int x0, int y0, int w, int h);

  // --- Thinning and line cleaning (ImageSquelette.cpp) ---
  int PretraiterSquelette(int x0, int y0, int w, int h);
  int Squelettiser(int x0, int y0, int w, int h);
  int SupprimerEscaliers(int x0, int y0, int w, int h);
  int SupprimerTrous(int x0, int y0, int w, int h, int taille);
  int Ebarber(int x0, int y0, int w, int h, int longueur, int drapeau);
  int JoindreExtremites(int x0, int y0, int w, int h, int distance);
  int CouperNoeuds(int taille);

  // Neighbours of a pixel as 8 bits, bit d set when the neighbour in
  // direction d (0 E, 1 NE, 2 N, 3 NW, 4 W, 5 SW, 6 S, 7 SE) is set; the
  // pixel must not lie on the border of the image.
  int Voisinage(int x, int y) const;
  // The neighbour of (x, y) in direction d (any d outside 1-7 is E) and the
  // direction back from it.
  static void PasVoisin(int& x, int& y, int d, int& retour);

  // Mask writes of the clipped replay (ImageOperation::AppliquerDecoupee)
  // stay inside this rectangle (inclusive bounds); the whole plane else.
  struct Decoupe {
    int x1 = INT_MIN, y1 = INT_MIN, x2 = INT_MAX, y2 = INT_MAX;
    bool Contient(long long x, long long y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  };
  Decoupe DecoupeEcriture;

  BITMAPFILEHEADER EnteteFichier{};
  BITMAPINFOHEADER EnteteInfo{};
  RGBQUAD Palette[256]{};
  // 1 while an image is loaded.
  int Chargee = 0;
  // 1 when the image had a description file when it was loaded.
  int Decrite = 0;
  char CheminBase[kTailleChemin] = {};
  int Hauteur = 0;
  int Largeur = 0;
  // Buffers of the C allocator (the JPEG reader hands its picture over).
  struct LibererTampon {
    void operator()(BYTE* p) const;
  };
  using Tampon = std::unique_ptr<BYTE[], LibererTampon>;
  Tampon Pixels;
  Tampon Masque;
  int BitsParPixel = 8;
  int OctetsParPixel = 1;
  int ModeCouleur = kModePalette;
  int TaillePalette = 0;
  BYTE Rouge[256]{};
  BYTE Vert[256]{};
  BYTE Bleu[256]{};
  double XOrigine = 0.0;
  double YOrigine = 0.0;
  double Resolution = 1.0;

 private:
  void InitialiserPaletteGrise();
  // Whether a buffer of width × height pixels of octetsParPixel bytes (plus
  // slack bytes) may be allocated: false after the memory message.
  bool TailleAdmise(long long largeur, long long hauteur, int octetsParPixel, long long surplus) const;
  // The end shared by the loaders: size, loaded flag, cleared mask, path.
  void TerminerChargement(const char* cheminBase, int largeur, int hauteur);
  void LibererImage();
  bool Dans(long long x, long long y) const { return x >= 0 && y >= 0 && x < Largeur && y < Hauteur; }
  void EcrireMasque(long long x, long long y, BYTE valeur) {
    if (Dans(x, y) && DecoupeEcriture.Contient(x, y)) Masque[y * Largeur + x] = valeur;
  }
  int SelectionnerCouleur(int x0, int y0, int w, int h, const BYTE bornes[6], bool tsl, bool rejeter);
};

extern CImageVectorisation ImageCourante;
