// What the vector document asks of the rest of the program: the open
// database's study window and projection, the screen conversions, and the
// main frame's reactions to a document being reset or opened.
//
// This table is the one sanctioned way up from the document: the document sits
// below the database and the frame (see cmake/Couches.cmake) and never
// includes them; it calls through these entries, which the frame points at the real
// objects at start-up (the database's entries come from database/LiensBase.h). So the
// document can be used (and tested) with or without a database and a main
// frame. The defaults describe a whole-world study window with an
// equirectangular projection and a frame that does nothing.
#pragma once

#include <cstdio>
#include <type_traits>

class CPointQuiral;

// Document coordinates (arc-minutes of longitude and colatitude) to
// study-window coordinates, or to projected metres, called like a function a
// position at a time. The windows of arcs and the drawing convert runs of
// vertices: a conversion may carry a form for runs, one call per run, that
// gives each position exactly what the single call gives. A plain function
// assigned has none; runs then go through it a position at a time.
class ConversionFenetre {
 public:
  using Une = void (*)(double x, double y, double& u, double& v);
  using Suite = void (*)(const CPointQuiral* positions, int n, double* uv);
  // The window {umin, vmin, umax, vmax} of n > 0 positions, exactly as
  // converting them in order and keeping each smaller or larger u and v
  // gives it, found without converting every position; false for a run it
  // cannot vouch for.
  using Etendue = bool (*)(const CPointQuiral* positions, int n, double fenetre[4]);
  constexpr ConversionFenetre() = default;
  constexpr ConversionFenetre(Une une, Suite suite, Etendue etendue = nullptr)
      : m_une(une), m_suite(suite), m_etendue(etendue) {}
  template <class F>
    requires std::is_convertible_v<F, Une>
  constexpr ConversionFenetre(F une) : m_une(une) {}
  constexpr operator Une() const { return m_une; }
  // The u, v pairs of the n positions into uv (2 n values).
  void Convertir(const CPointQuiral* positions, int n, double* uv) const;
  // The window of the n positions by the conversion's own shortcut; false
  // when it has none or declines (the caller then converts them).
  bool EtendueDirecte(const CPointQuiral* positions, int n, double fenetre[4]) const {
    return m_etendue && m_etendue(positions, n, fenetre);
  }
  // Whether the conversion has such a shortcut at all.
  bool AvecEtendueDirecte() const { return m_etendue != nullptr; }

 private:
  Une m_une = nullptr;
  Suite m_suite = nullptr;
  Etendue m_etendue = nullptr;
};

struct LiensDocument {
  // Document coordinates (arc-minutes of longitude and colatitude) to and
  // from study-window coordinates.
  ConversionFenetre DocumentVersFenetre;
  void (*FenetreVersDocument)(double u, double v, double& x, double& y);
  // Current projection: document coordinates to and from metres.
  ConversionFenetre GeoVersProjection;
  void (*ProjectionVersGeo)(double X, double Y, double& x, double& y);
  // Type of the current projection (2: transverse Mercator).
  int (*TypeProjection)();
  // Arc-minutes to decimal degrees (longitude, latitude).
  void (*MinutesEnDegres)(double x, double y, double& longitude, double& latitude);
  // Writes the 20 lines of the current projection's parameter vector.
  bool (*EcrireVecteurProjection)(std::FILE* fichier);
  // Writes the ".prj" text for the export: projected coordinates of the
  // current projection (UTM-north option for transverse Mercator) or
  // decimal degrees, on the open database's datum.
  bool (*EcrirePrj)(std::FILE* fichier, int projete, int utmNord);
  // Ground metres per screen pixel of the study window.
  double (*MetresParPixel)();
  // Projected metres to a screen pixel of the view.
  void (*TerrainVersEcran)(double X, double Y, int& px, int& py);

  // Main frame: clears the display toggles that concern the document (keys,
  // values, closure of zones, arcs direction) and the six check flags.
  void (*EffacerAffichageDocument)();
  // Empties the digitising buffer and hides the four digitising palettes.
  void (*OublierSaisie)();
  // Main frame: switches the "closure of zones" display on.
  void (*AfficherFermetureZones)();
  // Main frame: sets the tool mode (commun/ModesOutil.h).
  void (*ChoisirModeOutil)(int mode);
  // Document > Save as: asks for a path and saves; 1 when saved.
  int (*SauverSous)();
  // The user's directory of the open database ("" when none).
  const char* (*RepertoireUtilisateur)();
};

extern LiensDocument Liens;

// Document position to decimal degrees as the exports write it. The plain
// conversion gives -180 for a longitude of exactly +10800 (180 degrees east);
// a ring or line running along the 180th meridian from the east would then
// jump across the whole map, so such a vertex keeps +180.
inline void MinutesEnDegresExport(double x, double y, double& longitude, double& latitude) {
  constexpr double MeridienEst = 10800.0;  // arc-minutes
  Liens.MinutesEnDegres(x, y, longitude, latitude);
  if (x == MeridienEst && longitude == -180.0) longitude = 180.0;
}

// Document positions as the exports write them: decimal degrees, or projected
// metres. With a transverse Mercator projection and without the "UTM North"
// choice, northings beyond 10,000,000 m are brought back by that much.
class ConversionExport {
 public:
  ConversionExport(int projete, int utmNord)
      : m_projete(projete != 0), m_reduireNord(projete && Liens.TypeProjection() == 2 && !utmNord) {}
  void operator()(double x, double y, double& X, double& Y) const {
    if (!m_projete) {
      MinutesEnDegresExport(x, y, X, Y);
      return;
    }
    Liens.GeoVersProjection(x, y, X, Y);
    if (m_reduireNord && Y > 10000000.0) Y -= 10000000.0;
  }

 private:
  bool m_projete;
  bool m_reduireNord;
};

// The defaults (also what tests start from).
LiensDocument LiensParDefaut();

class CProjection;
class CDatum;
// Writes the ".prj" text of the export for a source projection (null: the
// default projection) on a datum (null: WGS 84): projected coordinates
// (UTM-north option: no false northing for transverse Mercator) or decimal
// degrees.
bool EcrirePrjExport(std::FILE* fichier, CProjection* source, const CDatum* datum, int projete, int utmNord);
