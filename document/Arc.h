// The polyline of the vector document: a zone boundary carrying the zone
// numbers on its two sides, or the outline of a line object. Vertices are in
// document coordinates (arc-minutes); the bounding window in study-window
// coordinates.
#pragma once

#include "document/PointQuiral.h"
#include "document/TableauSommets.h"
#include "platform/TypesWindows.h"

#include <cstddef>
#include <new>

class CDC;
class CHelmert;
class CMolodensky;
class ReserveArcs;

class CArc {
 public:
  static constexpr int MaxSommets = 1000;
  // The fewest vertices an arc has in a saved document: the save writes no
  // shorter arc, so nothing builds one that should survive it.
  static constexpr int MinSommets = 2;
  // Advanced by every creation, deletion and change of vertices or window of
  // any arc through its operations: an index built over the arcs at one value
  // is stale at any other.
  static inline unsigned long long Generation = 0;

  explicit CArc(int capacite);
  ~CArc();
  CArc(const CArc&) = delete;
  CArc& operator=(const CArc&) = delete;

  // Arcs come from the heap or from a document's reserve (arcs read from a
  // file); either is deleted with delete.
  static void* operator new(std::size_t taille);
  static void* operator new(std::size_t taille, const std::nothrow_t&) noexcept;
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
  static void operator delete(void*, void*) noexcept {}

  int NombreSommets = 0;
  int ZoneGauche = 0;
  int ZoneDroite = 0;
  int Drapeau = 1;
  int SommetSelectionne = -1;
  double Fenetre[4] = {0.0, 0.0, 0.0, 0.0};
  TableauSommets Sommets;
  int MarqueBoucle = 0;
  int MarqueIntersection = 0;

  // Vertex access (an index outside the array throws std::out_of_range).
  void LireSommet(int i, double& x, double& y) const;
  void EcrireSommet(int i, double x, double y);
  void ModifierSommet(int i, const CPointQuiral& p);
  void ModifierSommetXY(int i, double x, double y);
  int InsererSommet(double x, double y, int i);
  void SupprimerSommet(int i);
  void Copier(const CArc* source);
  void InverserSens();

  // Windows. Every operation that changes the vertices keeps the window
  // current (CalculerFenetre), so that the save and the extent of a document
  // read the windows kept instead of going over every vertex again.
  void CalculerFenetre();
  void FenetreDesSommets(double fenetre[4]) const;
  // The study-window bounds of the vertices as they are: the window before an
  // arc wider than half a turn is widened to the whole turn.
  void BornesDesSommets(double bornes[4]) const;
  // Whether the window is that whole turn (xmin -10800, xmax 10800): it then
  // tells the culls that the arc may be anywhere, not where it lies.
  bool FenetreFaitLeTour() const { return Fenetre[2] - Fenetre[0] > DemiTour; }
  static constexpr double DemiTour = 10800.0;  // arc-minutes of longitude
  // Where the arc lies in the study window, for whatever frames or centres
  // arcs: its window, or the bounds of its vertices when the window is the
  // whole turn.
  void LireEtendue(double bornes[4]) const {
    if (FenetreFaitLeTour()) {
      BornesDesSommets(bornes);
    } else {
      for (int k = 0; k < 4; ++k) bornes[k] = Fenetre[k];
    }
  }
  // Whether the kept window is, bit for bit, the one the vertices give.
  bool FenetreAJour() const;
  void CalculerFenetreProjetee(double& xmin, double& ymin, double& xmax, double& ymax) const;
  void CalculerFenetreDocument(double& xmin, double& ymin, double& xmax, double& ymax) const;

  // Position and coordinates.
  void ChangerDatumMolodensky(CMolodensky& molodensky);
  void ChangerDatumHelmert(const CHelmert& helmert);
  void Deplacer(double dx, double dy);
  void NormaliserLongitudes();
  void NettoyerSommets();
  void ArrondirCoordonnees(int precision);

  // Queries.
  int EstFerme() const;
  void CalculerCentroide(double& x, double& y) const;
  void CalculerMilieu(double& x, double& y) const;
  double CalculerDistance(double x, double y) const;
  int CalculerDistanceEcran(int px, int py) const;
  int ChercherPointProche(double x, double y, double tolerance, double seuilSommet, double& xp, double& yp,
                          double& distance, int& index) const;
  int SelectionnerSommet(double x, double y);
  int AjouterSommetClique(double x, double y);

  // Drawing (colours are palette-relative colour values, widths pixels).
  void Tracer(CDC* dc, int marques, int fleche, COLORREF couleurPoignee) const;
  void TracerCouleur(CDC* dc, COLORREF couleur, int largeur, int marques, int fleche, COLORREF couleurPoignee) const;
  void TracerAvecSommets(CDC* dc, int fleche, COLORREF couleurPoignee) const;
  void TracerAvecSommetsCouleur(CDC* dc, CDC* fond, COLORREF couleur, int largeur, int fleche,
                                COLORREF couleurPoignee) const;
  void TracerDecale(CDC* dc, int dx, int dy) const;
  void TracerPoigneeSommet(CDC* dc, int index, COLORREF couleur) const;

  // Simplification and checks.
  void Filtrer(double tolerance);
  int GeneraliserLang(int n, double tolerance);
  void GeneraliserDouglasPeucker(double tolerance, int debut, int fin);
  void SupprimerDoublons();
  int TesterBoucle(double& x, double& y);
  int TesterIntersection(const CArc* autre, double& x, double& y, int& i, int& j) const;
  int ChercherIntersectionSegment(double x1, double y1, double x2, double y2, double& x, double& y) const;
  int TesterRecouvrementFenetre(double x1, double y1, double x2, double y2) const;
  void AjouterSommetsAnneau(int inverse, int projete, int& position, int& nombreAnneau, CPointQuiral* tampon) const;

 private:
  friend class ReserveArcs;
  // n vertices in storage lent by a reserve, not initialised.
  CArc(CPointQuiral* sommets, int n);
};

// 1 with the crossing point when segment A-B properly crosses segment C-D.
int CalculerIntersectionSegments(double xa, double ya, double xb, double yb, double xc, double yc, double xd, double yd,
                                 double& x, double& y);
