// The web-tile layer of the display list: which tile service and map type
// the user chose, the zoom level and tile size, the tiles' projection and
// datum, and the tile cache "d_GoogleMaps" of the user directory, with the
// refresh that downloads the tiles of the view and the drawing that puts
// them under the other backgrounds.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class CDC;
class ImageAffichee;
class SessionBase;
class CProjection;
class CDatum;

// What the frame gives the tile refresh: where its progress text goes.
struct LiensTuiles {
  void (*AfficherProgression)(const char* texte) = nullptr;
};
extern LiensTuiles LiensCadreTuiles;

struct TuilesDecodees;

struct ServeurImagesParam {
  static constexpr double kDemiEtendue = 20037508.342789244;  // half the Web Mercator world, metres
  static constexpr int kBordTuile = 256;                       // pixels
  static constexpr int kZoomMin = 1;
  static constexpr int kZoomMax = 22;
  static constexpr int kPassesMax = 6;       // the view's zoom and five coarser ones
  static constexpr int kZoomSansDecalage = 7;  // coarser zooms are never datum-shifted
  static constexpr int kTypeDescriptionTuile = 8;
  enum CodeFournisseur { kFournisseurGoogle = 0, kFournisseurYahoo = 1, kFournisseurVirtualEarth = 2, kFournisseurOuvert = 3, kNombreFournisseurs };
  static constexpr int kGenresMax = 3;

  // What the last refresh did.
  struct Bilan {
    int passes = 0;         // download passes run (1..6)
    int manquantes = 0;     // tiles missing at the last pass
    int telechargees = 0;   // tiles obtained by download over all passes
    int echecs = 0;         // downloads that failed or brought no image
    bool interrompu = false;  // Esc stopped the downloads
  };

  ServeurImagesParam();
  ~ServeurImagesParam();
  ServeurImagesParam(const ServeurImagesParam&) = delete;
  ServeurImagesParam& operator=(const ServeurImagesParam&) = delete;

  // Binds the layer to the open database and resets the choices; creates
  // the tile cache of the user directory and empties it.
  void Initialiser(SessionBase* base);
  // Deletes every plain file of the tile cache (subdirectories stay).
  void ViderCache();
  // Zoom level, kept within 1..22, with its tile edge and resolution.
  void FixerZoom(int zoom);
  // The zoom of the current study window and the detail setting.
  void ChoisirZoom();
  // The zoom for d metres of northing per screen pixel and a detail
  // setting 0..6 ("-1", "---", "+1" ... "+5").
  static int ZoomPourResolution(double d, int detail);

  // The request address and the cache file of tile (x, y) of kind 0..2 at
  // the current zoom for the current provider; false for a kind the
  // provider does not have.
  bool ConstruireUrlTuile(int x, int y, int genre, std::string& adresse, std::string& chemin) const;
  // The cache file's name alone (no directory); false as above.
  bool NomTuile(int x, int y, int genre, char* nom, int taille) const;
  // The tile column of the world that a column counted on past the world's
  // eastern edge (or before its western one) stands for, at the current zoom.
  int ColonneDansMonde(int colonne) const;
  // The quadkey of the tile (zoom characters) into cle (zoom + 1 bytes);
  // its last digit 0..3.
  static int CalculerQuadkey(int zoom, int x, int y, char* cle);
  // The numbering of provider 1.
  static void ConvertirTuileYahoo(int zoom, int x, int y, int& zoomYahoo, int& xYahoo, int& yYahoo);
  // The kinds requested for the provider and map type; their count.
  int GenresDemandes(int genres[kGenresMax]) const;

  // The view's rectangle in Web Mercator metres (datum-shifted when the
  // refresh shifts), and whether a shift applies; false without a study
  // window.
  bool EmpriseVue(double& eMin, double& nMin, double& eMax, double& nMax, bool& decale) const;
  // The first and last columns and rows of the tiles covering a rectangle
  // at the current zoom: first ones not below 0, last row not limited, the
  // last column at most a world's width of columns after the first.
  void PlagesTuiles(double eMin, double nMin, double eMax, double nMax, int& colonne1, int& colonne2, int& ligne1,
                    int& ligne2) const;

  // Chooses the zoom and keeps in the cache only the view's tiles; the
  // number of files deleted.
  int NettoyerCache();
  // The refresh: chooses the zoom, keeps in the cache only the view's
  // tiles, downloads the missing ones (stepping to coarser zooms while none
  // is had) and describes each new tile.
  void TelechargerTuiles();
  // Draws the cached tiles into dc: ".jpg" first, then ".png". The tiles
  // drawn stay decoded for the next drawing (up to a bound on their bytes);
  // the others are forgotten.
  void TracerTuiles(CDC* dc);
  // The tiles kept decoded, and their bytes.
  std::size_t NombreTuilesDecodees() const;
  std::size_t OctetsTuilesDecodees() const;
  // The bound on those bytes: what the tiles of a view of the screen's
  // size take at the detail its zoom aims at.
  static std::size_t OctetsDecodesMaximum();

  // The cache directory; false without a user directory.
  bool CheminCache(std::string& chemin) const;

  SessionBase* Base = nullptr;
  unsigned char Afficher = 0;
  unsigned char Visible = 1;
  unsigned char SansCorrectionDatum = 0;
  int Fournisseur = 0;
  int TypeCarte = 0;
  int Detail = 1;
  int Zoom = 1;
  double Resolution = kDemiEtendue / kBordTuile;
  double TailleTuile = kDemiEtendue;
  double DemiEtendue = kDemiEtendue;
  CProjection* Projection = nullptr;  // owned: Web Mercator
  CDatum* Datum = nullptr;            // owned: WGS 84
  Bilan DernierBilan;
  std::unique_ptr<TuilesDecodees> Decodees;  // the tiles of the last drawing, decoded
  // What draws the tiles, kept with the view's bitmap that the resampled
  // tiles are gathered in from one drawing to the next.
  std::unique_ptr<ImageAffichee> Dessin;
};
