// The WMS servers offered by the WMS dialog: their names, in the order of
// its list, and their base addresses. Under the test setting of the web
// sources (VANTREL_TEST_SERVEUR_WEB, see PointsAccesWeb.h) every base
// address becomes that address, "/", the server's host, then its path and
// query, as the tile addresses do.
#pragma once

#include <string>

constexpr int kNombreServeursWms = 29;

// The name of server i (0-28), or nullptr.
const char* NomServeurWms(int i);

// The base address of server i, ready for a request text to be appended
// (all but the last end with "?" or "&"; the last carries a GetMap query
// already); empty for i outside 0-28.
std::string AdresseServeurWms(int i);
