// The colour palette library of a user: the text file "fppal.col" in the
// user's directory, a header line with the number of records, then records
// of the same length (with levels 0-255): a live flag line, a name line of
// 20 blank-padded characters and 128 colour lines "%3d %3d %3d". Every line
// ends with a line feed alone; the file is read and written in binary mode.
// Records are updated in place: a deleted one keeps its place (flag 0) and a
// later save may reuse it. A write is done only once its bytes are forced
// onto the disk, and one that fails puts back every byte and the length the
// file had (commun/ModificationSurPlace.h).
//
// One rule tells a whole record, for the listing, the loading, the deletion
// and the append alike: the file holds all its lines, each with its line
// feed, and they read as a record. The records are read from the start of the
// file, up to the count, through the whole ones; where the last of them ends
// is the end of the library, where an append writes. A file that ends inside
// the record after them (or inside the header line, or where a record the
// count claims would begin, or inside a record after all those the count
// claims), every byte there reading as such a record or line begins, has a
// cut tail (a save or creation cut short): it is not listed, and the next
// append writes over it and cuts it off. Any other damage (a whole record
// after those the count claims included: the count gone bad) ends the
// listing and refuses appends, so that nothing after it is cut.
//
// A change holds the library locked from the reading it is made from to
// its end (commun/ModificationSurPlace.h); a dialog reads it first to ask
// the user, unlocked, and its change writes nothing where the library, read
// again under the lock, no longer holds what the question was about. A
// change is kept only once the library, read again, lists what it wrote.
#pragma once

#include "commun/ModificationSurPlace.h"

#include <cstdio>
#include <string>
#include <vector>

namespace bibliotheque {

constexpr int kLignesCouleur = 128;
constexpr int kLongueurNom = 20;
constexpr long kLongueurEnregistrement = 2 + (kLongueurNom + 1) + kLignesCouleur * 12;  // 1559

struct PaletteStockee {
  int Vivante = 0;        // 1 live, 0 deleted
  char Nom[101] = {};     // trailing white space removed
  long Position = 0;      // where its record begins in the file
  long Longueur = 0;      // its bytes in the file (1559 as the program writes it)
  long LongueurDrapeau = 0;  // bytes of its flag line ("1\n": 2)
  unsigned char Rouge[kLignesCouleur] = {};
  unsigned char Vert[kLignesCouleur] = {};
  unsigned char Bleu[kLignesCouleur] = {};
};

// What a reading of the file found.
struct Contenu {
  int Nombre = 0;          // the count of the header (deleted records included)
  long LongueurEntete = 0; // bytes of the header line (0 when it is cut)
  std::vector<PaletteStockee> Palettes;  // the whole records, in order
  // The end of the whole records: where the last one ends, the header's end
  // when there is none, 0 when the header itself is cut.
  long Fin = 0;
  // Whether the header and all the records it counts are whole, and the
  // file ends with them; a short or malformed file ends the listing where it
  // stops.
  bool Entier = false;
  // Whether what ends the listing is a cut tail, which the next append
  // replaces.
  bool QueueCoupee = false;
};

// directory + "/fppal.col".
std::string Chemin(const char* repertoire);

// Reads the header and the records from the start of f. Levels are clamped
// to 0-255. False when the header itself does not read (and is not a cut
// one: an empty file, or blanks and digits the file ends inside).
bool Lire(std::FILE* f, Contenu& contenu);
// The same of the library at `chemin`, opened for reading and closed again
// (no change waited for: it reads the file as the last change left it).
// false only when it cannot be opened.
bool Lire(const char* chemin, Contenu& contenu);

// Makes the library, absent or empty, the file with its four ramps "gris",
// "rouge", "vert", "bleu", forced onto the disk with the name of the file
// in its folder. One that another program made meanwhile is left as it is
// where its header reads: true. false when it cannot be opened, when it
// holds anything else already (a library that could not be read is not
// written over), or when it cannot be written whole or forced: the file is
// then left as it was (empty, where it was absent), *echec (when given)
// saying why.
bool CreerInitial(const char* chemin, EchecSurPlace* echec = nullptr);

// A name as a record keeps it, and as the listings show it: up to its first
// line end, at most 20 characters, its trailing blanks dropped.
std::string NomGarde(const char* nom);

// The first live record of the name `nom` (case counts), else the first of
// the name as a record keeps it (NomGarde), or null: a name typed otherwise
// than the library keeps it finds, and replaces, the palette it would be
// listed as; a name listed (up to 100 characters in a file edited by hand)
// finds that palette.
const PaletteStockee* ChercherVivante(const Contenu& contenu, const char* nom);

// Entries premiere + i (i < nombre, at most 128) of the display palette take
// the record's line i.
void Charger(const PaletteStockee& palette, int premiere, int nombre);

// The record of a name and of the display palette's entries premiere to
// premiere + 127, as the file holds it (1559 bytes).
std::string Enregistrement(const char* nom, int premiere);

// The place of a live palette an earlier reading found (its record's
// Position), or kAucune where it found none of that name.
constexpr long kAucune = -1;

// The changes of the dialogs, each one change of the library at `chemin`:
// opened (not created) and locked, read, written, read again, forced onto
// the disk. `vue` is where the reading the user answered from found the
// live palette `nom`: where the first live record of that name is now
// elsewhere (or none is, or one is where none was), nothing is written and
// false, *echec saying the library changed since it was read (Perime). A
// change that fails anywhere, or that the library read again does not
// show, puts back every byte and the length the file had: false, *echec
// saying why.

// Stores the entries premiere to premiere + 127 under nom: over the live
// record of that name (`vue`, which the user agreed to replace), else in
// the first deleted record, else at the end (only a library read whole or
// with a cut tail takes a new record, and only when the count fits the
// width of its header line). Only records of the program's length are
// written over; a replaced record of another length is marked deleted once
// the new one is written.
bool Sauver(const char* chemin, const char* nom, int premiere, long vue, EchecSurPlace& echec);
// Marks the live record `nom` at `vue` deleted in place: its flag becomes
// "0\n".
bool Supprimer(const char* chemin, const char* nom, long vue, EchecSurPlace& echec);

}  // namespace bibliotheque
