// Opening the descriptor of a pixel relation's mosaic, asking the user for
// the mosaic's directory when it is not where the dictionary says.
#pragma once

#include <cstdio>
#include <string>

struct RelationDico;

// chemin: the mosaic directory, "/", the relation's name and "_d". Opens it
// ("rb"); when that fails and a relation is given, asks for the directory
// (which then replaces the relation's Fichier2 until the dictionary is read
// again) and opens the descriptor there, chemin following. Null when not
// found (a cancelled question shows nothing).
std::FILE* ChercherMosaique(std::string& chemin, RelationDico* relation);

// The bytes of one tile row of `colonnes` pixels of `taille` bytes, the
// column count taken from the descriptor: 0 when the pixel file could not
// hold such a row or the row is beyond the platform's largest block (the
// caller then shows the memory message).
std::size_t OctetsRangeeMosaique(std::FILE* pixels, int colonnes, int taille);

// The position in the pixel file of byte `ecart` of the tile at `decalage`
// (both from the tile index): -1 when either lies beyond the file, checked
// before adding so that no offset can overflow.
long long PositionTuile(std::FILE* pixels, long long decalage, long long ecart);
