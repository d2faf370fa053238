// Small string, number and file helpers shared by every subsystem.
// Texts are 8-bit (CP1252), NUL-terminated and changed in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Removes trailing white space (blank, tab, LF, VT, FF, CR; never a character
// above 127); returns the new length.
int SupprimerEspacesFin(char* texte);

// Removes leading and trailing white space (same characters) and moves the
// rest to the start of the text; returns the new length.
int SupprimerEspaces(char* texte);

// Number texts printed with a fixed count of decimals ("12.500"). Both only
// touch a text that holds a decimal point, so "100" stays "100".
// SupprimerZerosDecimaux: trailing "0"s, then a trailing "."; an empty
// result becomes "0" (labels of values: "12.000" -> "12", ".000" -> "0").
void SupprimerZerosDecimaux(char* nombre);
// NettoyerZerosDecimaux: trailing "0"s and then one "." that they uncover
// (screen-query values: ".000" -> ".", "." stays ".").
void NettoyerZerosDecimaux(char* nombre);

// Copies source to destination and inserts a tab after the character at each
// of the nombre ascending indexes. The destination must hold the source plus
// one tab per index and the NUL.
void InsererTabulations(const char* source, char* destination, const int* indexes, int nombre);

// Copies source (none: empty) into a buffer of taille bytes, cut to fit and
// always ended by a zero.
void CopierTronque(char* destination, std::size_t taille, const char* source);

// Removes trailing white space, then cuts the name at its last "." found at
// index 1 or later (a leading point stays).
void SupprimerExtension(char* nom);

// Swap the two values when the second is smaller.
void OrdonnerEntiers(int* a, int* b);
void OrdonnerReels(double* a, double* b);

// floor (ceiling) of x * 10^n, divided by 10^n, for n = 0..9; any other n
// works as 2.
double ArrondirInferieur(double x, unsigned int n);
double ArrondirSuperieur(double x, unsigned int n);

// Reverses the byte order of the 32-bit integer at p (big-endian fields).
void InverserOctets(void* p);

// -1 below zero, 1 at zero or above, 0 for a value that is not a number.
int Signe(double x);

// Whether a name read from outside data (a listing, a dictionary, an access
// file) can be joined to a folder and stay inside it: not empty, not
// absolute, with no "/" or "\\", no "..", no control character and no
// wildcard ("*", "?", which no file name holds and the existence test would
// expand).
bool EstNomFichierSimple(const char* nom);

// 1 when a file or directory matching the path exists (wildcards "*" and "?"
// in the last component match too); 0 otherwise and for an empty path.
int TesterFichierExiste(const char* chemin);

// Deletes every file and, recursively, every subdirectory of the directory;
// the directory itself remains. On success the current directory is its
// parent; on a failure the current directory goes back to RepertoireDemarrage.
// A link to a directory is removed as a link, never followed.
bool SupprimerRepertoire(const char* chemin);

// Two projection parameter vectors (20 doubles each) compared after each value
// went through "%20lf" text (six decimals) and back: equal when every pair
// differs by less than 1e-12. 1 when equal; when they differ and avertir is 1,
// shows "Projections géographiques différentes !".
int ComparerProjections(const double* a, const double* b, int avertir);
