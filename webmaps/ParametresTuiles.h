// The web-tile parameters: the three version tokens of the tile services,
// refreshed at start-up from the tile parameter file "GG_Parameters.txt".
#pragma once

#include <string>

struct EnvironnementAffichage;

// The path of the parameter file on its server.
constexpr const char* kCheminParametresTuiles = "/Orbeth/Release/GG_Parameters.txt";

// Downloads the parameter file into repertoire (the start directory) and
// reads its three white-space separated tokens into the environment's
// version texts, each read token replacing its text; the copy is deleted.
// true only when the three were read. No request at all when the
// parameter server has no address.
bool TelechargerParametresTuiles(EnvironnementAffichage& environnement, const std::string& repertoire);
