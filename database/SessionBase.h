// The record of the one GIS database that the program has open (BaseOuverte),
// and the conversions that carry every position between document
// coordinates, study-window coordinates, projected metres and pixels.
//
// In the conversion names: "Geo" is document coordinates (longitude and
// colatitude in arc-minutes), "Document" is study-window coordinates (see
// database/FenetreEtude.h), "Terrain" projected metres, "Ecran" pixels of the
// view's client area (x from the left, y downwards from the top).
#pragma once

class CFenetreEtude;
class CProjection;
class CInternetSession;
struct RelationDico;

class SessionBase {
 public:
  static constexpr int kRelationsMax = 800;  // index 0 unused: at most 799 relations
  static constexpr int kPixelMax = 32500;    // screen coordinates are kept within +-32500

  SessionBase();
  ~SessionBase();
  SessionBase(const SessionBase&) = delete;
  SessionBase& operator=(const SessionBase&) = delete;

  int Ouverte = 0;
  unsigned char RepertoireCree = 0;
  int Distante = 0;
  int Estampille = 0;
  int NombreRelations = 0;
  CFenetreEtude* FenetreEtudeCourante = nullptr;  // owned; null while closed
  CProjection* ProjectionBase = nullptr;          // owned; null while closed
  RelationDico* Relations[kRelationsMax] = {};
  CInternetSession* ConnexionInternet = nullptr;
  unsigned char DatumReconnu = 0;
  char NomBase[260] = {};
  char NomUtilisateur[100] = {};
  char VueExterne[100] = {};
  char CheminBase[260] = {};
  char RepertoireUtilisateur[260] = {};
  char RepertoireTemporaire[260] = {};
  char CheminValeurs[260] = {};
  char CheminDictionnaire[260] = {};
  char FichierExec[260] = {};
  char FichierTemp[260] = {};
  char FichierValeurs[260] = {};
  char FichierMenu[260] = {};
  char FichierQuest[260] = {};

  // Conversions; none checks Ouverte (callers convert only while a database
  // is open). They allocate nothing and make one projection call at most.
  void ConvertirGeoVersEcran(double longitude, double colatitude, int& x, int& y) const;
  void ConvertirEcranVersGeo(int x, int y, double& longitude, double& colatitude) const;
  void ConvertirTerrainVersEcran(double X, double Y, int& x, int& y) const;
  void ConvertirEcranVersTerrain(int x, int y, double& X, double& Y) const;
  void ConvertirEcranVersTerrainSansOrientation(int x, int y, double& X, double& Y) const;
  void ConvertirDocumentVersTerrain(double u, double v, double& X, double& Y) const;
  void ConvertirTerrainVersDocument(double X, double Y, double& u, double& v) const;
  void ConvertirDocumentVersEcran(double u, double v, int& x, int& y) const;
  void ConvertirEcranVersDocument(int x, int y, double& u, double& v) const;

 private:
  void EcranVersTerrain(int x, int y, int orientation, double& X, double& Y) const;
};

extern SessionBase BaseOuverte;
