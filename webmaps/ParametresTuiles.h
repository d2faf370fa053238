// The web-tile parameters: the three version tokens of the tile services,
// refreshed at start-up from the tile-service parameter file.
#pragma once

struct EnvironnementAffichage;

// Downloads the parameter file and refreshes the version tokens of the
// environment; 0 when the file could not be had (the tokens are unchanged).
int TelechargerParametresTuiles(EnvironnementAffichage& environnement);
