// The saved study windows of a user: the text file "fpwind" in the user's
// directory, one record of seven CR LF lines (195 bytes) per window, the
// database's name keeping apart the windows of each database. Records are
// never removed: a deleted one is marked 0 in place, a replaced one is
// written over itself (or, where it is not of the program's length, written
// anew after the last record and the old one marked 0). A change that fails
// is undone: the file keeps every byte it held before.
#pragma once

#include <cstdio>
#include <string>

struct FenetreSauvee {
  int Statut = 0;        // 1 live, 0 deleted
  char Base[261] = {};   // database name, trailing blanks removed
  char Nom[261] = {};    // window name, the same
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // study-window coordinates
  long Position = 0;     // where the record begins in the file
};

// RepertoireUtilisateur + "/fpwind".
std::string CheminFenetresSauvees();

// The next record; false at the end of the file or on a record that does
// not read whole.
bool LireFenetreSauvee(std::FILE* fichier, FenetreSauvee& f);

// Whether a record is a live window of the open database.
bool FenetreDeLaBase(const FenetreSauvee& f);

// Writes a live record (a text-mode file) at the file's position; false
// when a write fails.
bool EcrireFenetreSauvee(std::FILE* fichier, const char* base, const char* nom, const double fenetre[4]);

// Writes in place a live record of the open database: over the record that
// begins at `position` (found by an earlier reading: refused, the file said
// changed since, where the file opened no longer holds the live window
// `nom` there), or after the file's last byte when it is -1 (the file
// created when absent). A record whose lines do not end where those
// of the record written end (edited by hand: shorter, the new one would run
// past its end, over the next record) is not written over: the new record
// goes after the file's last byte and the old one is marked deleted, in the
// same change (refused, the file said damaged, where its status is not
// where it begins). Every write, the closing and the forcing onto the disk
// are checked; when one fails, the bytes written over and the file's length
// are put back, and the failure is said (what stands in the way of the
// opening, another user's link, or the write message). Whether the record
// was written.
bool EnregistrerFenetreSauvee(long position, const char* nom, const double fenetre[4]);

// Marks deleted, in place, the first live window of the open database of
// that name; false when there is none, or when the file cannot be changed
// (what stands in the way, another user's link, a file read-only or
// missing, or the failed write, is said; the file is left as it was), or
// when its status does not begin its record (the file said damaged).
bool SupprimerFenetreSauvee(const char* nom);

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
