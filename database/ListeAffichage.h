// The display list of the open database: the stack of backgrounds drawn
// under the work (relations with their representation records, georeferenced
// images, other vector documents, DXF drawings) and the web-tile layer.
// Entry 0 is the top of the stack; every array has one slot per entry.
#pragma once

#include "database/DocumentAffiche.h"
#include "database/FondDxfAffiche.h"
#include "database/ImageAffichee.h"
#include "platform/Couleur.h"

class CDC;
class SessionBase;
class RepresentationPixel;
class RepresentationZone;
class RepresentationLigne;
class RepresentationSymbole;
struct ServeurImagesParam;

class ListeAffichage {
 public:
  static constexpr int MaxEntrees = 100;
  static constexpr int kLongueurNom = 100;  // with the terminator
  enum Genre { GenreRelation = 0, GenreImage = 1, GenreDocument = 2, GenreFondDxf = 3 };

  explicit ListeAffichage(SessionBase* base);
  ~ListeAffichage();
  ListeAffichage(const ListeAffichage&) = delete;
  ListeAffichage& operator=(const ListeAffichage&) = delete;

  // Each add puts the new entry on top (entry 0); a full list shows the
  // limit message and adds nothing. The int results carry no meaning.
  int AjouterRelation(int relation, int reserve = 0);
  void AjouterFondDxf(const char* nom);
  int AjouterImage(const char* chemin);
  // Removes one trailing separator from the caller's directory in place.
  void AjouterDocument(const char* nom, char* repertoire);
  // 0 <= i < Nombre.
  void Supprimer(int i);
  // Neighbours exchange every field of their entries (the explorer's Up
  // and Down); indexes outside the list do nothing.
  void Echanger(int a, int b);
  // Reads the relation's ".dft" file into entry i's records: 1 when read.
  int ChargerRepresentation(int i);

  // The visible entries from the last to entry 0, which ends on top.
  void Tracer(CDC* dc);
  // Entry i alone, visible or not.
  void TracerEntree(CDC* dc, int i);

  RepresentationPixel* RepresentationsPixel[MaxEntrees] = {};
  RepresentationZone* RepresentationsZone[MaxEntrees] = {};
  RepresentationLigne* RepresentationsLigne[MaxEntrees] = {};
  RepresentationSymbole* RepresentationsSymbole[MaxEntrees] = {};
  FondDxfAffiche* FondsDxf[MaxEntrees] = {};
  DocumentAffiche* Documents[MaxEntrees] = {};
  ImageAffichee* Images[MaxEntrees] = {};
  // The web-tile layer: the frame's record, not owned; null when none.
  ServeurImagesParam* Tuiles = nullptr;
  int Types[MaxEntrees] = {};
  char Noms[MaxEntrees][kLongueurNom] = {};
  int Visibles[MaxEntrees] = {};
  int MarquesRelation[MaxEntrees] = {};
  int Nombre = 0;
  SessionBase* Base;

 private:
  bool Plein(bool image) const;
  // Steps shared by the adds: room made at entry 0, filled with the name
  // (cut to fit) and the kind, visible, no record.
  void Inserer(const char* nom, int genre);
  void Retirer(int i);
  void LibererEnregistrements(int i);
  void Deplacer(int de, int vers);
};
