/*
 * Keeps the ordered list of what a frame displays (relations, images, documents and DXF
 * backgrounds) in parallel arrays indexed by entry. New entries go in at index 0 and drawing runs
 * from the last index to the first, so index 0 ends up on top. Each entry owns its records:
 * LibererEnregistrements deletes them, while Deplacer, Echanger and Retirer only move pointers
 * between slots. The Ajouter methods check for room, insert, then create the records with nothrow
 * new and undo the insertion on failure; ChargerRepresentation later fills a relation's records
 * from its ".dft" file.
 */
#include "database/ListeAffichage.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/LectureDft.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/ObjetsGdi.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace {

// Copies a text into a field of n bytes, cut to fit with its terminator.
void CopierBorne(char* destination, const char* source, std::size_t n) {
  // n must be at least 1; a null source gives an empty text. With n = 4, "abcdef" becomes "abc"
  // and its terminator.
  std::size_t l = source ? std::strlen(source) : 0;
  if (l > n - 1) l = n - 1;
  if (l) std::memcpy(destination, source, l);
  destination[l] = '\0';
}

bool Separateur(char c) { return c == '/' || c == '\\'; }

}  // namespace

ListeAffichage::ListeAffichage(SessionBase* base) : Base(base) {}

ListeAffichage::~ListeAffichage() {
  // Every slot is freed, not only the first Nombre; a slot that is empty holds null, which Retirer
  // sees to, and deleting null does nothing.
  for (int i = 0; i < MaxEntrees; ++i) LibererEnregistrements(i);
}

void ListeAffichage::LibererEnregistrements(int i) {
  delete Documents[i];
  delete FondsDxf[i];
  delete Images[i];
  delete RepresentationsLigne[i];
  delete RepresentationsPixel[i];
  delete RepresentationsSymbole[i];
  delete RepresentationsZone[i];
  // Nulling after the delete keeps a later free, move or destruction from deleting the same record
  // twice.
  Documents[i] = nullptr;
  FondsDxf[i] = nullptr;
  Images[i] = nullptr;
  RepresentationsLigne[i] = nullptr;
  RepresentationsPixel[i] = nullptr;
  RepresentationsSymbole[i] = nullptr;
  RepresentationsZone[i] = nullptr;
}

bool ListeAffichage::Plein(bool image) const {
  if (Nombre < MaxEntrees) return false;
  // Only the wording of the first text depends on whether an image is being added; either way the
  // entry is refused.
  AfxMessageBox(Environnement.Texte(
                    image ? "Vous avez atteint le nombre maximum de relations, d'images ou de fonds que le "
                            "programme peut afficher !"
                          : "Vous avez atteint le nombre maximum de relations, d'images ou de fonds que Lumora "
                            "peut afficher !",
                    "Ud. ha alcanzado el número máximo de relaciones, imagenes o fondos que pueden ser desplegados!",
                    "You have reached the maximum number of relations, images or back coverages which can be "
                    "displayed in a frame!"),
                MB_OK | MB_ICONEXCLAMATION);
  return true;
}

void ListeAffichage::Deplacer(int de, int vers) {
  // Pointers are copied, not records: the source slot still holds them until the caller overwrites
  // or clears it. The name is copied as its whole kLongueurNom bytes.
  RepresentationsPixel[vers] = RepresentationsPixel[de];
  RepresentationsZone[vers] = RepresentationsZone[de];
  RepresentationsLigne[vers] = RepresentationsLigne[de];
  RepresentationsSymbole[vers] = RepresentationsSymbole[de];
  FondsDxf[vers] = FondsDxf[de];
  Documents[vers] = Documents[de];
  Images[vers] = Images[de];
  Types[vers] = Types[de];
  std::memcpy(Noms[vers], Noms[de], kLongueurNom);
  Visibles[vers] = Visibles[de];
  MarquesRelation[vers] = MarquesRelation[de];
}

void ListeAffichage::Inserer(const char* nom, int genre) {
  // Moving from the end down means no entry is overwritten before it has moved: with Nombre = 3
  // the moves are 2 to 3, 1 to 2, 0 to 1. Slot Nombre must exist, which the Plein check before
  // every call ensures.
  for (int k = Nombre - 1; k >= 0; --k) Deplacer(k, k + 1);
  ++Nombre;
  CopierBorne(Noms[0], nom, kLongueurNom);
  Types[0] = genre;
  Visibles[0] = 1;
  MarquesRelation[0] = genre == GenreRelation ? 1 : 0;
  RepresentationsPixel[0] = nullptr;
  RepresentationsZone[0] = nullptr;
  RepresentationsLigne[0] = nullptr;
  RepresentationsSymbole[0] = nullptr;
  FondsDxf[0] = nullptr;
  Documents[0] = nullptr;
  Images[0] = nullptr;
}

// Takes entry i out (its records already freed or never made): the later
// entries move up and the vacated last slot is emptied.
void ListeAffichage::Retirer(int i) {
  // Moving up from i: with Nombre = 4 and i = 1, entries 2 and 3 move to 1 and 2, then slot 3 is
  // cleared.
  for (int k = i; k < Nombre - 1; ++k) Deplacer(k + 1, k);
  --Nombre;
  const int d = Nombre;
  RepresentationsPixel[d] = nullptr;
  RepresentationsZone[d] = nullptr;
  RepresentationsLigne[d] = nullptr;
  RepresentationsSymbole[d] = nullptr;
  FondsDxf[d] = nullptr;
  Documents[d] = nullptr;
  Images[d] = nullptr;
  Noms[d][0] = '\0';
  Types[d] = 0;
  Visibles[d] = 0;
  MarquesRelation[d] = 0;
}

int ListeAffichage::AjouterRelation(int relation, int) {
  // Relation numbers run from 1 to NombreRelations and the slot must hold a relation; the second
  // parameter is not used.
  if (relation < 1 || !Base || relation > Base->NombreRelations || !Base->Relations[relation]) return 0;
  if (Plein(false)) return 0;
  const RelationDico& r = *Base->Relations[relation];
  Inserer(r.Nom, GenreRelation);
  // The representations a relation type calls for; the symbol record of a
  // point relation starts with one symbol for every object.
  const int type = r.Type % 10;
  bool ligne = false, symbole = false, zone = false, pixel = false;
  int modeSymboles = 0;
  switch (type) {
    case kRelationLignes:
    case kRelationLignes2:
      ligne = symbole = true;
      break;
    case kRelationPoints:
      symbole = true;
      modeSymboles = 1;
      break;
    case kRelationZones:
    case kRelationZones2:
      zone = symbole = true;
      break;
    case kRelationPixels:
      pixel = true;
      break;
    default:
      break;
  }
  bool echec = false;
  // Records are created in a fixed order and creation stops at the first failure, so the slots
  // after it stay null.
  if (pixel && !(RepresentationsPixel[0] = new (std::nothrow) RepresentationPixel(Base))) echec = true;
  if (!echec && zone && !(RepresentationsZone[0] = new (std::nothrow) RepresentationZone(Base))) echec = true;
  if (!echec && ligne && !(RepresentationsLigne[0] = new (std::nothrow) RepresentationLigne(Base))) echec = true;
  if (!echec && symbole && !(RepresentationsSymbole[0] = new (std::nothrow) RepresentationSymbole(Base)))
    echec = true;
  if (echec) {
    // What was made for the entry goes with it.
    LibererEnregistrements(0);
    Retirer(0);
    return 0;
  }
  // Relation names are copied only once every record exists, each cut to its own record's field.
  if (pixel) CopierBorne(RepresentationsPixel[0]->NomRelation, r.Nom, sizeof RepresentationsPixel[0]->NomRelation);
  if (zone) CopierBorne(RepresentationsZone[0]->NomRelation, r.Nom, sizeof RepresentationsZone[0]->NomRelation);
  if (ligne) CopierBorne(RepresentationsLigne[0]->NomRelation, r.Nom, sizeof RepresentationsLigne[0]->NomRelation);
  if (symbole) {
    CopierBorne(RepresentationsSymbole[0]->NomRelation, r.Nom, sizeof RepresentationsSymbole[0]->NomRelation);
    RepresentationsSymbole[0]->ModeSymboles = modeSymboles;
  }
  return 1;
}

int ListeAffichage::AjouterImage(const char* chemin) {
  if (!chemin || !*chemin) return 0;
  for (int k = 0; k < Nombre; ++k)
    if (Types[k] == GenreImage && Images[k] && Images[k]->ComparerNom(chemin) == 0) return 0;
  if (Plein(true)) return 0;
  // The entry's name: the file name without its directory and extension.
  const char* nom = chemin;
  // The name starts after the last '/', '\\' or ':': "C:\\cartes\\ile.v2.tif" gives "ile.v2.tif",
  // and cutting at the last dot gives "ile.v2".
  for (const char* p = chemin; *p; ++p)
    if (Separateur(*p) || *p == ':') nom = p + 1;
  std::string court(nom);
  const std::size_t point = court.rfind('.');
  if (point != std::string::npos) court.erase(point);
  Inserer(court.c_str(), GenreImage);
  Images[0] = new (std::nothrow) ImageAffichee(Base);
  if (!Images[0]) {
    AfxMessageBox("Memory allocation failure!", MB_OK);
    Retirer(0);
    return 0;
  }
  Images[0]->FixerNom(chemin);
  return 1;
}

void ListeAffichage::AjouterDocument(const char* nom, char* repertoire) {
  // The caller's buffer loses one trailing separator in place, even when the list then turns out
  // to be full.
  if (repertoire) {
    const std::size_t l = std::strlen(repertoire);
    if (l && Separateur(repertoire[l - 1])) repertoire[l - 1] = '\0';
  }
  if (Plein(false)) return;
  Inserer(nom, GenreDocument);
  Documents[0] = new (std::nothrow) DocumentAffiche(Base);
  // Unlike an image, a document that cannot be created takes its entry out without a message.
  if (!Documents[0]) {
    Retirer(0);
    return;
  }
  CopierBorne(Documents[0]->Nom, nom, sizeof Documents[0]->Nom);
  CopierBorne(Documents[0]->Repertoire, repertoire, sizeof Documents[0]->Repertoire);
}

void ListeAffichage::AjouterFondDxf(const char* nom) {
  if (Plein(false)) return;
  Inserer(nom, GenreFondDxf);
  FondsDxf[0] = new (std::nothrow) FondDxfAffiche(Base);
  if (!FondsDxf[0]) {
    Retirer(0);
    return;
  }
  CopierBorne(FondsDxf[0]->Nom, nom, sizeof FondsDxf[0]->Nom);
}

void ListeAffichage::Supprimer(int i) {
  // An index outside the list is ignored.
  if (i < 0 || i >= Nombre) return;
  LibererEnregistrements(i);
  Retirer(i);
}

void ListeAffichage::Echanger(int a, int b) {
  if (a < 0 || b < 0 || a >= Nombre || b >= Nombre || a == b) return;
  std::swap(RepresentationsPixel[a], RepresentationsPixel[b]);
  std::swap(RepresentationsZone[a], RepresentationsZone[b]);
  std::swap(RepresentationsLigne[a], RepresentationsLigne[b]);
  std::swap(RepresentationsSymbole[a], RepresentationsSymbole[b]);
  std::swap(FondsDxf[a], FondsDxf[b]);
  std::swap(Documents[a], Documents[b]);
  std::swap(Images[a], Images[b]);
  std::swap(Types[a], Types[b]);
  std::swap(Visibles[a], Visibles[b]);
  std::swap(MarquesRelation[a], MarquesRelation[b]);
  // Swapping the name arrays exchanges their bytes element by element.
  std::swap(Noms[a], Noms[b]);
}

int ListeAffichage::ChargerRepresentation(int i) {
  // 0 for an index out of range, an entry that is not a relation or no database; otherwise what
  // LireFichierDft returns.
  if (i < 0 || i >= Nombre || Types[i] != GenreRelation || !Base) return 0;
  // Fetched once for a remote database; a failed download shows nothing, the
  // open below fails. A name that would leave the folder reads nothing.
  std::string chemin;
  Base->CheminFichierBase("", Noms[i], ".dft", chemin);
  if (chemin.empty()) return 0;
  // A block for a record the entry does not hold is read and dropped, so
  // that the blocks after it stay in step.
  return LireFichierDft(chemin.c_str(), Base, RepresentationsPixel[i], RepresentationsZone[i],
                        RepresentationsLigne[i], RepresentationsSymbole[i]);
}

void ListeAffichage::Tracer(CDC* dc) {
  if (!dc) return;
  // The web tiles would be drawn first, under every entry; their download
  // and drawing come with the web-map layer.
  for (int i = Nombre - 1; i >= 0; --i)
    if (Visibles[i]) TracerEntree(dc, i);
}

void ListeAffichage::TracerEntree(CDC* dc, int i) {
  if (!dc || i < 0 || i >= Nombre) return;
  // The screen palette is selected and realised around each entry's drawing and the previous one
  // restored; within the entry, pixels, zones, lines, symbols, image, DXF background and document
  // are drawn in that order, each over the one before.
  CPalette* ancienne = dc->SelectPalette(&PaletteEcran, FALSE);
  dc->RealizePalette();
  // The wait cursor shows for as long as this object lives, that is, the whole drawing of the
  // entry.
  CWaitCursor attente;
  if (RepresentationsPixel[i]) RepresentationsPixel[i]->Tracer(dc);
  if (RepresentationsZone[i]) RepresentationsZone[i]->Tracer(dc);
  if (RepresentationsLigne[i]) RepresentationsLigne[i]->Tracer(dc);
  if (RepresentationsSymbole[i]) RepresentationsSymbole[i]->Tracer(dc);
  if (Images[i]) Images[i]->Tracer(dc, 0);
  if (FondsDxf[i]) FondsDxf[i]->Tracer(dc);
  if (Documents[i]) Documents[i]->Tracer(dc);
  if (ancienne) dc->SelectPalette(ancienne, FALSE);
}
