// Where the web sources send their requests: one table holds the scheme and
// host of every outside service the program asks (tile servers, the tile
// parameter file, the web-map page's script loader), and the configuration
// that the services need (the imagery access token, the page's API key).
//
// Test setting: when the environment variable VANTREL_TEST_SERVEUR_WEB holds
// an address (http://127.0.0.1:PORT), every address built here becomes that
// address, "/", the table's host, then the request's path and query, so that
// tests and tries reach a server of their own and nothing else. Unset, the
// addresses are the services' own.
#pragma once

#include <string>

enum PointAccesWeb {
  kGoogleCarte = 0,   // road and terrain tiles; host carries the server digit
  kGoogleSatellite,   // satellite tiles; host carries the server digit
  kYahooRues,         // street tiles
  kYahooAerien,       // aerial tiles
  kVirtualEarth,      // road and aerial tiles; host carries the quadkey digit
  kOpenStreetMap,     // OpenStreetMap plan
  kArcGisTopo,        // ArcGIS World_Topo_Map
  kImagerieOuverte,   // open aerial imagery (token in the query)
  kParametresTuiles,  // the program's own web server: the tile parameter file
  kChargeurCarteWeb,  // the web-map page's script loader
  kNombrePointsAcces
};

// The environment variable of the test setting.
constexpr const char* kVariableServeurTest = "VANTREL_TEST_SERVEUR_WEB";

// The address of a request: the service's scheme and host (its "%d" filled
// with serveur) followed by chemin, which starts with "/". Empty when the
// service has no host (the program's own web server) and the test setting
// is not given.
std::string AdresseWeb(PointAccesWeb service, int serveur, const std::string& chemin);

// The configuration of the outside services, never part of the sources:
// read at start-up from the file ConfigurationWebParDefaut() names; empty
// values when it is missing.
struct ConfigurationWeb {
  std::string JetonImagerie;  // access token of the open aerial imagery
  std::string CleCarteWeb;    // API key of the web-map page's script
};
extern ConfigurationWeb ConfigurationServicesWeb;

// "$XDG_CONFIG_HOME/vantrel/services-web.conf", else
// "$HOME/.config/vantrel/services-web.conf".
std::string ConfigurationWebParDefaut();
// Reads "jeton-imagerie=VALUE" and "cle-carte-web=VALUE" lines (others are
// ignored) into ConfigurationServicesWeb; false when the file cannot be
// read, which leaves both values empty.
bool LireConfigurationWeb(const std::string& chemin);
