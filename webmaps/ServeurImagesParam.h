// The web-tile layer of the display list: which tile service and map type
// the user chose, the zoom level and tile size, the tiles' projection and
// datum, and the tile cache "d_GoogleMaps" of the user directory.
#pragma once

class SessionBase;
class CProjection;
class CDatum;

struct ServeurImagesParam {
  static constexpr double kDemiEtendue = 20037508.342789244;  // half the Web Mercator world, metres
  static constexpr int kBordTuile = 256;                       // pixels
  static constexpr int kZoomMin = 1;
  static constexpr int kZoomMax = 22;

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

 private:
  bool CheminCache(char* chemin, int taille) const;
};
