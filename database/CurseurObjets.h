// Reading the objects of one relation of the open database, one after the
// other, from its index file (a text line per block of objects with the
// block's box), its record file (a fixed binary record per object followed
// by its attribute values) and its geometry file (48-byte blocks of arcs).
// A cursor skips the blocks and objects outside the study window that was
// displayed when it was opened; LireObjetSuivantSansFenetre reads them all.
// A remote database's files are downloaded once into the temporary
// directory and read from there.
#pragma once

#include <cstdio>

class CFenetreEtude;
class CInternetSession;
struct ArcRelation;
struct RelationDico;

// The value number a nominal column stores as a real: the real plus 0.1,
// cut; 0 for a missing value (-1e30) or one no value number can be.
inline int NumeroValeur(float v) { return v > 0.0f && v < 2.0e9f ? static_cast<int>(v + 0.1f) : 0; }

class CurseurObjets {
 public:
  static constexpr int kAttributsMax = 300;
  // Results of LireObjetSuivant.
  static constexpr int kObjetDansFenetre = 1;
  static constexpr int kObjetHorsFenetre = 0;
  static constexpr int kNouveauBloc = 2;
  static constexpr int kFin = -1;

  CurseurObjets();
  ~CurseurObjets();
  CurseurObjets(const CurseurObjets&) = delete;
  CurseurObjets& operator=(const CurseurObjets&) = delete;

  // Opens the relation's files: 1 when every file its type needs is open.
  int Ouvrir(RelationDico* relation);
  void Fermer();
  void Rembobiner();
  // 1 an object meeting the window, 0 an object outside it, 2 a new block
  // begins (nothing read), -1 the end. The V values of the object go into
  // valeurs[1..V] (the caller gives V + 1 slots).
  int LireObjetSuivant(float* valeurs);
  int LireObjetSuivantSansFenetre(float* valeurs);
  int LireLigneIndex(float& xmin, float& ymin, float& xmax, float& ymax, int& objets, int& premier, int& arcs,
                     int& premierArc);
  void PositionnerEnregistrement(int n);
  int LireEnregistrement(int& zone, float& x, float& y, float& xmin, float& ymin, float& xmax, float& ymax,
                         float* valeurs);
  int LireEnregistrementZone6(int& zone, float& x, float& y, float& xmin, float& ymin, float& xmax, float& ymax,
                              float* valeurs, float& reel, int& entier);
  int LireObjetParType(int& champObjet, int& blocGeometrie, int& zone, float& x, float& y, float& xmin, float& ymin,
                       float& xmax, float& ymax, float* valeurs);
  // The head of the arc at geometry block n; 0 when it cannot be read.
  int LireEnteteObjet(int n, int& gauche, int& droite, int& suivant);
  // The box of the arc at block n into arc.Fenetre, as stored.
  int LirePositionObjet(int n, ArcRelation& arc);
  // The vertices of the arc at block n; 0 (no vertex) for an arc whose count
  // is negative or above 5,000, or that the file cannot hold.
  int LirePointsObjet(int n, ArcRelation& arc);

  // What the relation holds at a position (study-window coordinates): the
  // nearest line or point of those meeting the window, the zone containing
  // it, or the pixel under it. valeurs[k] (k = 1..the largest of the view's
  // attribute count and the record's value count) receives view attribute
  // k's value, 0 (nominal) or -1e30 when none; 1 when something was found.
  int InterrogerPoint(float x, float y, float* valeurs);

  RelationDico* Relation = nullptr;
  CFenetreEtude* Fenetre = nullptr;
  CInternetSession* Connexion = nullptr;
  int Distante = 0;
  int Colonnes[kAttributsMax] = {};
  int NombreValeursObjet = 0;
  int NombreAttributs = 0;
  int Reserve = 0;
  int Type = 0;
  int ObjetSuivant = 1;
  int NombreObjetsBloc = 0;
  int TailleEnregistrement = 0;
  int NumeroZone = 0;
  int ChampObjet = 0;
  int ChampEntier = 0;
  int BlocGeometrie = 0;
  int PositionEnregistrement = 0;
  int PremierArcBloc = 0;
  int NombreArcsBloc = 0;
  float ChampReel = 0.0f;
  float PointX = 0.0f, PointY = 0.0f;
  float Boite[4] = {};
  float FenetreLecture[4] = {};
  std::FILE* FichierIndex = nullptr;
  std::FILE* FichierEnregistrements = nullptr;
  std::FILE* FichierGeometrie = nullptr;
  int Pret = 0;
  // Type 7: the further fields of a record.
  int NombreArcsObjet = 0;
  int ChampsType7[6 + 4] = {};
  char Texte1[256] = {};
  char Texte2[256] = {};
  long long PositionGeometrie = 0;

 private:
  int m_blocTete = 0;  // block held in m_tete, 0 for none
  int m_tete[4] = {};
  float m_boiteTete[4] = {};
  bool m_boiteLue = false;
  long m_positionGeometrie = 0;
  // 48-byte blocks of the geometry file and records of the record file: the
  // most arcs a chain and objects a block of the index can hold.
  int m_blocsGeometrie = 0;
  int m_objetsMax = 0;

  int Lire(float* valeurs, bool fenetre);
  // 0 when the record or its values are cut by the end of the file.
  int LireFixe(float* valeurs);
  // The relation's files are damaged: the read message, once per relation;
  // returns 0.
  int Endommage();
  bool DansFenetre() const;
  bool BoiteDansFenetre(float xmin, float ymin, float xmax, float ymax) const;
  std::FILE* OuvrirFichier(const char* chemin);
  // The head block n of the geometry file (head and box), read once for the
  // head, the box and the vertices of the arc; false on a short file.
  bool LireBlocTete(int n);
  // Brings the geometry stream to `position`, by the position this cursor
  // keeps (-1 unknown): glibc's fseek and ftell make a system call each,
  // even within the stream's buffer.
  bool PlacerGeometrie(long position);
  int InterrogerPixel(float x, float y, float* valeurs);
  int InterrogerZone(float x, float y, float* lus, float* objet);
};
