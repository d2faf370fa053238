/*
 * Builds request addresses from a fixed table of schemes and hosts indexed by PointAccesWeb, and
 * reads the outside services' keys into the global ConfigurationServicesWeb. AdresseWeb fills a
 * host's server digit, then either puts the test server's address in front or uses the table's
 * scheme. LireConfigurationWeb trims each key and value and keeps only the two known keys, each
 * call starting from empty values.
 */
#include "webmaps/PointsAccesWeb.h"

#include "platform/Fichier.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

ConfigurationWeb ConfigurationServicesWeb;

namespace {

struct PointAcces {
  const char* schema;
  const char* hote;  // may hold one "%d": the server digit
};

// Indexed by PointAccesWeb. The tile parameter file's server is the
// program's own, which does not exist here: no host, no request.
constexpr PointAcces kPointsAcces[kNombrePointsAcces] = {
    {"https", "mt%d.google.com"},
    {"https", "khm%d.google.com"},
    {"http", "maps.yimg.com"},
    {"http", "maps.yimg.com"},
    {"http", "ecn.t%d.tiles.virtualearth.net"},
    {"https", "tile.openstreetmap.org"},
    {"https", "server.arcgisonline.com"},
    {"https", "api.tiles.mapbox.com"},
    {"https", ""},
    {"http", "maps.google.com"},
};

// Only a host containing '%' is used as a format, with serveur filling its one %d. Other hosts are
// copied as they are, so a digit passed for them is ignored.
std::string Hote(const PointAcces& p, int serveur) {
  char hote[128];
  if (std::strchr(p.hote, '%'))
    std::snprintf(hote, sizeof hote, p.hote, serveur);
  else
    std::snprintf(hote, sizeof hote, "%s", p.hote);
  return hote;
}

// Trims spaces, tabs and line ends on both sides: "  abc \n" gives "abc", and a blank text gives
// an empty string.
std::string Rogner(std::string texte) {
  const auto debut = texte.find_first_not_of(" \t\r\n");
  if (debut == std::string::npos) return std::string();
  const auto fin = texte.find_last_not_of(" \t\r\n");
  return texte.substr(debut, fin - debut + 1);
}

}  // namespace

std::string AdresseWeb(PointAccesWeb service, int serveur, const std::string& chemin) {
  if (service < 0 || service >= kNombrePointsAcces) return std::string();
  const PointAcces& p = kPointsAcces[service];
  const std::string hote = Hote(p, serveur);
  const char* test = std::getenv(kVariableServeurTest);
  // With the test setting, a service without a host gets the test address plus the path alone. Any
  // other service gets the test address, "/", the host and the path, and the table's scheme is not
  // used.
  if (test && *test) return hote.empty() ? std::string(test) + chemin : std::string(test) + "/" + hote + chemin;
  if (hote.empty()) return std::string();
  return std::string(p.schema) + "://" + hote + chemin;
}

std::string ConfigurationWebParDefaut() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/vantrel/services-web.conf";
  const char* maison = std::getenv("HOME");
  // With HOME unset, the path starts at "/.config".
  return std::string(maison ? maison : "") + "/.config/vantrel/services-web.conf";
}

bool LireConfigurationWeb(const std::string& chemin) {
  // Reset first, so a missing file, or a file without the keys, leaves both values empty.
  ConfigurationServicesWeb = ConfigurationWeb();
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
  if (!f) return false;
  char ligne[1024];
  while (std::fgets(ligne, sizeof ligne, f)) {
    const std::string texte = ligne;
    // Split at the first '=', so a value may itself hold '=', and a line without '=' is skipped. A
    // line longer than 1023 characters is read in pieces, each piece taken as a line.
    const auto egal = texte.find('=');
    if (egal == std::string::npos) continue;
    const std::string cle = Rogner(texte.substr(0, egal));
    const std::string valeur = Rogner(texte.substr(egal + 1));
    // Keys compare exactly after trimming; a key given twice keeps its last value.
    if (cle == "jeton-imagerie")
      ConfigurationServicesWeb.JetonImagerie = valeur;
    else if (cle == "cle-carte-web")
      ConfigurationServicesWeb.CleCarteWeb = valeur;
  }
  std::fclose(f);
  return true;
}
