// The saved study windows of a user: the text file "fpwind" in the user's
// directory, one record of seven CR LF lines (195 bytes) per window, the
// database's name keeping apart the windows of each database. Records are
// never removed: a deleted one is marked 0 in place, a replaced one is
// written over itself (or, where it is not of the program's length, written
// anew after the last record and the old one marked 0). A change is made
// from a reading under the file's lock, held to its end, and one that fails
// is undone: the file keeps every byte it held before.
#pragma once

#include <cstdio>
#include <string>

struct FenetreSauvee {
  int Statut = 0;        // 1 live, 0 deleted
  char Base[261] = {};   // database name, trailing blanks removed
  char Nom[261] = {};    // window name, the same
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // study-window coordinates
  long Position = 0;     // where its status begins in the file
  long Fin = 0;          // where the record ends: after its last line end
};

// RepertoireUtilisateur + "/fpwind".
std::string CheminFenetresSauvees();

// The next whole record of a file opened in binary: its status ("0" or
// "1"), after any blanks and blank lines, then the database's name, the
// window's (each at most 260 characters once their trailing blanks are
// dropped) and four numbers, each line ended by a line feed (a carriage
// return before it, and trailing blanks, are the line's end too). The last
// line of the file may lack its line end; but where the file ends inside
// a record as the program writes it, before its last line is whole (a
// write stopped part way), that record is cut short: no window. false at
// the end of the file or on a record that does not read whole. The one
// rule for a record, of the listings and of every change.
bool LireFenetreSauvee(std::FILE* fichier, FenetreSauvee& f);

// Whether a record is a live window of the open database (its name as a
// record keeps it).
bool FenetreDeLaBase(const FenetreSauvee& f);

// Whether the window `f` is the one `nom` names: that very name (as listed,
// up to 260 characters in a file edited by hand), or the name as a record
// keeps it (up to its first line end, at most 20 characters, its trailing
// blanks dropped), so that a name typed otherwise finds the window it
// would be listed as.
bool NommeeAinsi(const FenetreSauvee& f, const char* nom);

// Writes a live record (a text-mode file) at the file's position; false
// when a write fails.
bool EcrireFenetreSauvee(std::FILE* fichier, const char* base, const char* nom, const double fenetre[4]);

// Writes in place a live record of the open database, under the file's
// lock, from the file as read again under it: over the record whose status
// begins at `position` (found by an earlier reading: refused, the file said
// changed since, where the file no longer lists the live window `nom`
// there), or, when it is -1, right after the last whole record (the file
// created when absent; refused, the file said changed since, where it
// lists a live window `nom` by now). What follows the whole records is
// written over only where it is blanks or one record cut short by the end
// of the file (as a write stopped part way leaves it); anything else
// refuses the change, the file said damaged. A record whose lines do not
// end where those of the record written end (edited by hand: shorter, the
// new one would run past its end, over the next record) is not written
// over: the new record goes after the last whole record and the old one is
// marked deleted, in the same change. The file is read again before the
// change is kept: where it does not list what was written, the change is
// given up, the file said damaged. Every write, the closing and the
// forcing onto the disk are checked; when one fails, the bytes written
// over and the file's length are put back, and the failure is said (what
// stands in the way of the opening, another user's link, or the write
// message). Whether the record was written.
bool EnregistrerFenetreSauvee(long position, const char* nom, const double fenetre[4]);

// Marks deleted, in place and under the file's lock, the live window `nom`
// of the open database that begins at `position` (found by an earlier
// reading), as the file read under the lock lists it; false when it is no
// longer there (the file said changed since it was read: deleted, or saved
// again elsewhere, by another program), or when the file cannot be changed (what stands in the way,
// another user's link, a file read-only or missing, or the failed write, is
// said; the file is left as it was).
bool SupprimerFenetreSauvee(long position, const char* nom);

// The texts of a corner for the window dialogs: longitude then latitude of
// a study-window point, with the format and the hemisphere words given.
struct MotsHemisphere {
  const char* Ouest;
  const char* Est;
  const char* Sud;
  const char* Nord;
};
void EcrireTextesCoin(double x, double y, const char* formatLongitude, const char* formatLatitude,
                      const MotsHemisphere& mots, std::string& longitude, std::string& latitude);
