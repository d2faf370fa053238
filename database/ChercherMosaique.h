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
