// MapServer (Debian's cgi-mapserver) behind python3's http.server in CGI
// mode (ServeurEssai::Cgi) on 127.0.0.1 at a free port, serving
// tests/data/wms/pays.map: the program "cgi-bin/wms" answers as a WMS 1.1.1
// and 1.3.0 server, "cgi-bin/wms13" plays a server of version 1.3.0 only
// (the capabilities asked at 1.1.1 come at 1.3.0). Started by the test,
// ended by its process id.
#pragma once

#include "tests/common/ServeurEssai.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace test {

class ServeurWmsEssai {
 public:
  static bool Disponible() { return access("/usr/bin/mapserv", X_OK) == 0; }

  // source: the source tree (the mapfile is tests/data/wms/pays.map there).
  ServeurWmsEssai(const std::string& repertoire, const std::string& source)
      : m_repertoire(Preparer(repertoire, source)), m_serveur(ServeurEssai::Cgi, repertoire, Journal()) {}

  bool Pret() const { return m_serveur.Pret(); }
  // "http://127.0.0.1:PORT/cgi-bin/wms?" (or wms13).
  std::string Adresse(bool version13Seule = false) const {
    return m_serveur.Adresse() + (version13Seule ? "/cgi-bin/wms13?" : "/cgi-bin/wms?");
  }
  // The server's log: one line a request.
  std::string Journal() const { return m_repertoire + "/journal.txt"; }

 private:
  // Writes the configuration and the two programs of cgi-bin; returns the
  // directory.
  static std::string Preparer(const std::string& repertoire, const std::string& source) {
    std::filesystem::create_directories(repertoire + "/cgi-bin");
    const std::string config = repertoire + "/mapserver.conf";
    Ecrire(config, "CONFIG\n  ENV\n    MS_MAPFILE \"" + source + "/tests/data/wms/pays.map\"\n  END\nEND\n");
    const std::string entete = "#!/bin/sh\nexport MAPSERVER_CONFIG_FILE='" + config + "'\n";
    Ecrire(repertoire + "/cgi-bin/wms", entete + "exec /usr/bin/mapserv\n");
    Ecrire(repertoire + "/cgi-bin/wms13",
           entete +
               "QUERY_STRING=$(printf '%s' \"$QUERY_STRING\" | sed 's/version=1\\.1\\.1/version=1.3.0/I')\n"
               "export QUERY_STRING\nexec /usr/bin/mapserv\n");
    chmod((repertoire + "/cgi-bin/wms").c_str(), 0755);
    chmod((repertoire + "/cgi-bin/wms13").c_str(), 0755);
    return repertoire;
  }
  static void Ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
  }
  std::string m_repertoire;
  ServeurEssai m_serveur;
};

}  // namespace test
