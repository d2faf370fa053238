// The dictionary of a GIS database: the file "base" of fixed 80-byte text
// records (record 0 the header with the stamp, record 1 the database and its
// study extent, then one block per relation: the relation record followed by
// its attribute records), its reader, and the relations and attributes of
// the user's external view that the open database keeps.
#pragma once

#include "database/AccesFpacc.h"

#include <cstdio>

class SessionBase;
class CInternetFile;

// Relation types (the one digit of a relation record; the codes +10 and +20
// are treated like the first).
enum TypeRelation {
  kRelationTable = 1,
  kRelationLignes = 2,
  kRelationPoints = 3,
  kRelationZones = 4,
  kRelationPixels = 5,
  kRelationZones2 = 6,
  kRelationLignes2 = 7,
};

class LecteurDico {
 public:
  static constexpr int kLecture = 0;
  static constexpr int kModification = 1;
  static constexpr int kCreation = 2;

  LecteurDico();
  ~LecteurDico();
  LecteurDico(const LecteurDico&) = delete;
  LecteurDico& operator=(const LecteurDico&) = delete;

  // Opens the database's dictionary in mode 0 (read), 1 (read and write) or
  // 2 (create); shows the matching message and returns 0 on failure. A
  // remote dictionary opens in mode 0 only.
  int Ouvrir(SessionBase& base, int mode);
  void Fermer();

  int LireNombreEntete(int& nombre);
  int LireEstampille(int& estampille);
  int LireNombreBlocs(int& nombre);
  int LireEntete(char* nom, int& nombreBlocs, int& x0, int& y0, int& x1, int& y1, int& nombre);
  int LireTypeBloc(int position, int& type, int& nombreAttributs);
  int LireRelation(int position, char* nom, int& type, int& nombreAttributs, char* fichier1, char* fichier2,
                   char* fichier3, int& nombre1, int& nombre2);
  int LireAttribut(int position, char* nom, int& type, int& nombreValeurs, int& premiereValeur, int& largeur,
                   char* description);

  std::FILE* Fichier = nullptr;
  CInternetFile* FichierInternet = nullptr;
  char Enregistrement[256];
  char Tampon[256];
  int LongueurEnregistrement = 80;

 private:
  // Reads n bytes at a byte position into Enregistrement (blank-padded to
  // the record length); false when the position or the read fails.
  bool LireOctets(int position, int n);
  // A decimal field of the last record read; the default when not a number.
  int Nombre(int colonne, int largeur, int defaut);
  // A text field of the last record read, without its trailing blanks.
  void Texte(int colonne, int largeur, char* destination);
};

struct AttributDico {
  int Type = 0;
  int NombreValeurs = 0;
  int PremiereValeur = 0;
  int Position = 0;  // byte position of its record in "base"
  int Numero = 0;    // its number within the block: the m-th value of an object record
  int Largeur = 16;  // width of a value text
  char Nom[20] = {};
};

struct RelationDico {
  static constexpr int kAttributsMax = 300;  // index 0 unused: at most 299 attributes

  explicit RelationDico(SessionBase* base);
  ~RelationDico();
  RelationDico(const RelationDico&) = delete;
  RelationDico& operator=(const RelationDico&) = delete;

  // Bytes of one object record of the relation, by type (0 when it has none).
  int TailleEnregistrement() const;
  // The objects near a position; this relation kind finds none.
  int ChercherObjetProche(const double* position, double distance1, double distance2, int* resultat1,
                          int* resultat2) const;

  SessionBase* Base;
  int PositionBloc = 0;
  int NombreValeursObjet = 0;
  int Type = 0;
  int NombreAttributs = 0;
  int NombreObjets = -1;
  int Endommagee = 0;  // 1 once a scan met a record cut by the end of a file
  char Nom[100] = {};
  char Fichier1[260] = {};
  char Fichier2[260] = {};
  char Fichier3[260] = {};
  AttributDico* Attributs[kAttributsMax] = {};
  AccesAttributFpacc AccesAttributs;
};
