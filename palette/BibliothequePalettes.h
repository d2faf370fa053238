// The colour palette library of a user: the text file "fppal.col" in the
// user's directory, a header line with the number of records, then records
// of the same length (with levels 0-255): a live flag line, a name line of
// 20 blank-padded characters and 128 colour lines "%3d %3d %3d". Every line
// ends with a line feed alone; the file is read and written in binary mode.
// Records are updated in place: a deleted one keeps its place (flag 0) and a
// later save may reuse it. A write is done only once its bytes are forced
// onto the disk (Fermer, CreerInitial).
#pragma once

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
  long LongueurEntete = 0; // bytes of the header line
  std::vector<PaletteStockee> Palettes;  // the records read whole, in order
  long Fin = 0;            // where the last record read whole ends
  // Whether the header and all its records read whole; a short or
  // malformed file ends the listing where it stops.
  bool Entier = false;
  // Whether the last record read ends without its final line feed.
  bool SansSautFinal = false;
};

// directory + "/fppal.col".
std::string Chemin(const char* repertoire);

// Reads the header and the records from the start of f. Levels are clamped
// to 0-255. False when the header itself does not read.
bool Lire(std::FILE* f, Contenu& contenu);

// The file with its four ramps "gris", "rouge", "vert", "bleu", forced onto
// the disk with the name of the file in its folder; false when it cannot be
// written whole or forced (the file is then left empty).
bool CreerInitial(const char* chemin);

// The first live record with exactly that name (case and blanks count), or
// null.
const PaletteStockee* ChercherVivante(const Contenu& contenu, const char* nom);

// Entries premiere + i (i < nombre, at most 128) of the display palette take
// the record's line i.
void Charger(const PaletteStockee& palette, int premiere, int nombre);

// The record of a name and of the display palette's entries premiere to
// premiere + 127, as the file holds it (1559 bytes).
std::string Enregistrement(const char* nom, int premiere);

// Marks a record deleted in place: its flag becomes "0\n".
bool MarquerSupprimee(std::FILE* f, const PaletteStockee& palette);

// Closes f, the library at chemin opened for update, after writes that went
// well (ecrit) or not, and forces its bytes onto the disk: true only when the
// writes, the closing and the forcing all went well, the one condition for a
// save or a deletion to be reported done.
bool Fermer(std::FILE* f, const char* chemin, bool ecrit);

// Writes a new record after the last one, then the header with the count
// one higher. Only a library read whole takes a new record at its end. On
// any failure the file keeps its old size and count.
bool Ajouter(std::FILE* f, const Contenu& contenu, const char* nom, int premiere);

// Stores the entries premiere to premiere + 127 under nom: over remplacee
// (a live record of that name the user agreed to replace), else in the
// first deleted record, else at the end. Only records of the program's
// length are written over; a replaced record of another length is marked
// deleted once the new one is written. False when a write failed.
bool Enregistrer(std::FILE* f, const Contenu& contenu, const PaletteStockee* remplacee, const char* nom,
                 int premiere);

}  // namespace bibliotheque
