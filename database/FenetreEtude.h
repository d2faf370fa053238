// The study window: the part of the open database's territory that the view
// shows, with its zoom history, and the conversions between the coordinate
// systems of the program.
//
// Glossary of the coordinate systems (the names used throughout the code):
//   document coordinates      arc-minutes: x = longitude (-10800..10800, east
//                             positive), y = colatitude (0 at the North Pole).
//                             The vector document's vertices; "Geo" in the
//                             open database's conversion names.
//   study-window coordinates  arc-minutes: u = longitude minus the extent's
//                             west edge, continuous over the one turn centred
//                             on the extent (LimitesX); v = colatitude of the
//                             south edge minus colatitude (north is up). The
//                             database's relation files, the arcs' bounding
//                             windows, window rectangles, saved windows; the
//                             open database's conversions call them
//                             "Document" (ConvertirDocumentVersEcran...).
//   projected coordinates     metres of the current projection ("Terrain").
//   pixels                    the view's client area ("Ecran"); the first
//                             corner of FenetreProjetee is the bottom-left pixel.
#pragma once

class CPointQuiral;
class CProjection;

class CFenetreEtude {
 public:
  static constexpr int kNiveauxHistorique = 100;

  CFenetreEtude();

  double Emprise[4];          // west longitude, south colatitude, east longitude, north colatitude
  double Fenetre[4];          // current window, study-window coordinates: x1, y1 (south-west), x2, y2
  double FenetreProjetee[4];  // metres: X1, Y1 (bottom-left pixel), X2, Y2 with the client's proportions
  int NiveauZoom;             // earlier windows kept, 0..100
  int NiveauZoomMax;          // highest NiveauZoom reached: the limit of redo
  double Historique[4][kNiveauxHistorique + 2];  // x1, y1, x2, y2 of entries 1..101 (0 unused)
  double Coupure;             // study-window x of the meridian opposite the extent's centre
  double LimitesX[2];         // the one turn of study-window x, ending at Coupure
  double Echelle;             // pixels per metre
  double EchelleInverse;      // metres per pixel

  void DefinirEmprise(int ouest, int sud, int est, int nord);
  void ConvertirDocumentVersFenetre(double longitude, double colatitude, double& u, double& v) const;
  // The same for n positions, their u, v pairs into uv.
  void ConvertirDocumentVersFenetre(const CPointQuiral* positions, int n, double* uv) const;
  void ConvertirFenetreVersDocument(double u, double v, double& longitude, double& colatitude) const;

  // Window changes; largeur and hauteur are the client size in pixels. Each
  // returns 1 when the window changed, 0 when it did nothing: undo or redo
  // with nothing to go to, no projection, or a window whose projection has
  // no width or no height (or a client area of no size), which would give an
  // infinite scale: such a change is refused and leaves everything as it was.
  int DefinirFenetre(const CProjection* projection, double x1, double y1, double x2, double y2, int largeur,
                     int hauteur);
  int ChangerFenetre(const CProjection* projection, double x1, double y1, double x2, double y2, int largeur,
                     int hauteur);
  int ChangerFenetreProjetee(const CProjection* projection, double X1, double Y1, double X2, double Y2, int largeur,
                             int hauteur);
  int RecalculerProjection(const CProjection* projection, int largeur, int hauteur);
  int AnnulerZoom(const CProjection* projection, int largeur, int hauteur);
  int RetablirZoom(const CProjection* projection, int largeur, int hauteur);

 private:
  void BornerX();
  void BornerX2();
  void Empiler();
  bool DefinirEchelle(double largeurProjetee, double hauteurProjetee, int largeur, int hauteur);
  bool Projeter(const CProjection& projection, int largeur, int hauteur);
  // Projects the changed window; when it cannot be projected, the window
  // goes back to avant (a refused change leaves everything as it was).
  bool ProjeterOuRevenir(const CFenetreEtude& avant, const CProjection& projection, int largeur, int hauteur);
  void LireHistorique(int entree);
  void EcrireHistorique(int entree);
};
