// The record of the one GIS database that the program has open (BaseOuverte),
// and the conversions that carry every position between document
// coordinates, study-window coordinates, projected metres and pixels.
//
// In the conversion names: "Geo" is document coordinates (longitude and
// colatitude in arc-minutes), "Document" is study-window coordinates (see
// database/FenetreEtude.h), "Terrain" projected metres, "Ecran" pixels of the
// view's client area (x from the left, y downwards from the top).
#pragma once

#include "database/AccesFpacc.h"
#include "geodesy/Datum.h"

#include <cstdio>
#include <string>
#include <vector>

class CFenetreEtude;
class CProjection;
class CInternetSession;
class CInternetFile;
struct RelationDico;

class SessionBase {
 public:
  static constexpr int kRelationsMax = 800;  // index 0 unused: at most 799 relations
  static constexpr int kPixelMax = 32500;    // screen coordinates are kept within +-32500
  static constexpr int kBlocsMax = 799;      // dictionary blocks located; the rest is ignored
  static constexpr int kDelaiConnexion = 500;  // milliseconds, per attempt
  static constexpr int kEssaisConnexion = 10;  // retries after the first attempt

  SessionBase();
  ~SessionBase();
  SessionBase(const SessionBase&) = delete;
  SessionBase& operator=(const SessionBase&) = delete;

  int Ouverte = 0;
  unsigned char RepertoireCree = 0;
  int Distante = 0;
  int Estampille = 0;
  int NombreRelations = 0;
  AccesRelationFpacc AccesVue;
  CFenetreEtude* FenetreEtudeCourante = nullptr;  // owned; null while closed
  CProjection* ProjectionBase = nullptr;          // owned; null while closed
  RelationDico* Relations[kRelationsMax] = {};
  CInternetSession* ConnexionInternet = nullptr;
  CDatum DatumBase;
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

  // Opens the database the open dialog resolved: 1 when open, 0 when not
  // (the record is then closed).
  int Ouvrir(const char* nomBase, const char* cheminBase, const char* vueExterne, const char* nomUtilisateur,
             const char* repertoireUtilisateur);
  // Closes whatever is open and removes what the open left in the user
  // directory; harmless on a closed record. Ends in RepertoireDemarrage.
  void Fermer();
  // The local path of the database's file `nom` + `extension` in its folder
  // `dossier` ("" for the database's own folder, "d_fgr" for the
  // backgrounds). A
  // remote database's file is downloaded once into the temporary folder and
  // read from there. A name read from the database that is not a plain file
  // name (EstNomFichierSimple) is refused: false, nothing fetched or
  // written, the read message shown once per name while the database is
  // open. false also when a download fails.
  bool CheminFichierBase(const char* dossier, const char* nom, const char* extension, std::string& chemin);
  // Deletes the relations of the view; NombreRelations and Estampille 0.
  void LibererRelations();

  // The dictionary of the user's view (relations 1..NombreRelations).
  int LireDictionnaire();
  // Rebuilds the relation table when the dictionary's stamp changed.
  void ActualiserDictionnaire();
  // First relation (attribute) whose name equals the text exactly; 0 when
  // none or for an empty text.
  int ChercherRelation(const char* nom) const;
  int ChercherAttribut(int relation, const char* nom) const;

  // The access file "fpacc" (local file or remote file; both read the same
  // bytes from the current position, the header readers from position 0).
  static int LireEnteteFpacc(std::FILE* fichier);
  static int LireEnteteFpaccDistant(CInternetFile* fichier);
  static void LireRelationFpacc(std::FILE* fichier, char* nom, int& nombreRelations, int& drapeau,
                                AccesRelationFpacc& acces);
  static void LireRelationFpaccDistant(CInternetFile* fichier, char* nom, int& nombreRelations, int& drapeau,
                                       AccesRelationFpacc& acces);
  static void LireAttributFpacc(std::FILE* fichier, int& bloc, int& nombreAttributs, AccesAttributFpacc& acces);
  static void LireAttributFpaccDistant(CInternetFile* fichier, int& bloc, int& nombreAttributs,
                                       AccesAttributFpacc& acces);
  // The relation count of the view named vue (0 when none or no file); the
  // file is left at the view's first relation entry.
  static int LireFpacc(std::FILE* fichier, const char* vue, int& drapeau, AccesRelationFpacc& acces);
  static int LireFpaccDistant(CInternetFile* fichier, const char* vue, int& drapeau, AccesRelationFpacc& acces);
  static void EcrireEnteteFpacc(std::FILE* fichier, const char* nomBase, int nombreVues);
  static void EcrireRelationFpacc(std::FILE* fichier, const char* nom, int nombreRelations, int drapeau,
                                  const AccesRelationFpacc& acces);
  static void EcrireAttributFpacc(std::FILE* fichier, int bloc, int nombreAttributs, const AccesAttributFpacc& acces);
  // Brings the directory's "fpacc" to the current version (creating an empty
  // one when missing): 1 when it is now current, 0 when not (the old file is
  // then kept as it was).
  static int ConvertirFpacc(const char* repertoire, const char* nomBase);

  // Scans of one relation (1-based view indexes) through an object cursor;
  // each sees the objects that meet the displayed study window.
  static constexpr int kZoneMax = 16 * 1024 * 1024;  // largest zone number a value table is made for
  int CompterObjets(int relation);
  int CalculerMaxPoints(int relation);
  // The attribute's defined (finite, above -1e30) values, sorted
  // ascending, at most capacite of them; their number.
  int LireValeursTriees(int relation, int attribut, float* valeurs, int capacite);
  // At most voulus defined values, each object taken with the probability
  // voulus / total when voulus < total (so fewer may come back).
  int TirerEchantillonValeurs(int relation, int attribut, int total, int voulus, float* valeurs);
  // The seed of the sampler's generator (a random device's at start-up),
  // so that a test or a benchmark replays its samples.
  static void SemerEchantillon(unsigned graine);
  // The zone image (LargeurClient x HauteurClient codes, row by row): 1 when
  // made, 0 when refused (the image is then untouched).
  int RasteriserZones(int relation, int attribut, int* image);
  int RasteriserZonesValeurs(int relation, int attribut, float a, float b, int classes, int* image);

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
  void LireDatum();
  void LireProjection(int x0, int x1);
  void DefinirPremiereFenetre(int x0, int y0, int x1, int y1);
  void ViderTextes();

  std::vector<std::string> m_nomsRefuses;  // names whose refusal was shown
};

extern SessionBase BaseOuverte;
