// What the user is digitising on screen before it becomes part of the vector
// document: the points of the arc or line under construction, a single
// clicked point, the ends of the arc ended last, the view's mouse state and
// the six digitising settings (not saved: every run starts from the defaults).
#pragma once

class CHelmert;
class CMolodensky;

class TamponSaisie {
 public:
  static constexpr int MaxPoints = 1000;
  // The append that brings the count to this value warns that few remain.
  static constexpr int PointsAvantAvertissement = 980;
  // A pixel x that marks a point the datum shifts leave alone.
  static constexpr int PointEcranIgnore = -9999;

  // Arc digitising modes of the digitising page.
  enum ModesSaisieArc { SaisieSimple = 0, SaisieContinueDistance = 1, SaisieContinueAngle = 2, SaisieContinueSurface = 3 };

  TamponSaisie();

  void Vider();
  int TerminerArc();
  int AjouterPoint(double x, double y);
  int AjouterPointEcran(int x, int y);
  void ChangerDatumMolodensky(CMolodensky& molodensky);
  void ChangerDatumHelmert(const CHelmert& helmert);

  int BoutonEnfonce = 0;
  int PointSaisi = 0;
  int NombrePoints = 0;
  int IndexPoint = 0;
  int SaisieContinueActive = 0;
  int PremierPointMemorise = 0;
  int DernierPointMemorise = 0;
  int GlissementEnCours = 0;
  int JonctionAutomatique = 1;
  int NombrePointsRetablissables = 0;
  int DrapeauArc = 0;
  int ToucheMaj = 0;
  int ToucheCtrl = 0;
  int PointCourant[2] = {0, 0};
  int PointAncrage[2] = {0, 0};
  int SommetPrecedentEcran[2] = {0, 0};
  int SommetSuivantEcran[2] = {0, 0};
  int PointDepartGlissement[2] = {-1, -1};
  int DecalageGlissement[2] = {0, 0};
  int PointSaisiEcran[2] = {-1, -1};
  int DernierPointEcran[2] = {0, 0};
  // How a stream of mouse moves becomes points (one of ModesSaisieArc); named
  // apart from the arc digitising tool mode.
  int ModeSaisieArcs = SaisieSimple;
  int DistanceMinimale = 4;
  int DistanceMinimaleCarre = 16;
  int EcartJonction = 6;
  int EcartJonctionCarre = 36;
  int AngleMinimal = 2;
  int SurfaceMinimale = 20;
  double PointCliqueGeo[2] = {0.0, 0.0};
  double PointSaisiGeo[2] = {0.0, 0.0};
  double DernierPointGeo[2] = {0.0, 0.0};
  double PremierPoint[2] = {0.0, 0.0};
  double DernierPoint[2] = {0.0, 0.0};
  int PointsEcran[MaxPoints][2] = {};
  double Points[MaxPoints][2] = {};

 private:
  int Avancer();
};

// The object being digitised and the on-screen distance tool.
extern TamponSaisie TamponSaisieObjet;
extern TamponSaisie TamponDistanceEcran;

// Recomputes the pixels of the clicked point and of the arc's last point
// after the study window or the projection changed.
void RecalculerPointsEcran();

// Empties the object buffer (a document reset forgets what was digitised).
void OublierSaisieObjet();
