// MapServer (Debian's cgi-mapserver) behind python3's http.server in CGI
// mode on 127.0.0.1 at a free port, serving tests/data/wms/pays.map: the
// program "cgi-bin/wms" answers as a WMS 1.1.1 and 1.3.0 server,
// "cgi-bin/wms13" plays a server of version 1.3.0 only (the capabilities
// asked at 1.1.1 come at 1.3.0). Started by the test, ended by its process
// id.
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
      : m_repertoire(repertoire), m_port(PortLibre()) {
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
    const std::string port = std::to_string(m_port);
    const char* argv[] = {ServeurEssai::kPython, "-m", "http.server", "--cgi", "--bind", "127.0.0.1", port.c_str(),
                          "--directory", repertoire.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, Journal().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (posix_spawn(&m_pid, ServeurEssai::kPython, &actions, nullptr, const_cast<char**>(argv), environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 200 && m_pid && !Joignable(m_port); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ~ServeurWmsEssai() {
    if (!m_pid) return;
    kill(m_pid, SIGTERM);
    int statut = 0;
    waitpid(m_pid, &statut, 0);
  }
  ServeurWmsEssai(const ServeurWmsEssai&) = delete;
  ServeurWmsEssai& operator=(const ServeurWmsEssai&) = delete;

  bool Pret() const { return m_pid && Joignable(m_port); }
  // "http://127.0.0.1:PORT/cgi-bin/wms?" (or wms13).
  std::string Adresse(bool version13Seule = false) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + (version13Seule ? "/cgi-bin/wms13?" : "/cgi-bin/wms?");
  }
  // The server's log: one line a request.
  std::string Journal() const { return m_repertoire + "/journal.txt"; }

 private:
  static void Ecrire(const std::string& chemin, const std::string& texte) {
    std::ofstream f(chemin, std::ios::binary);
    f << texte;
  }
  std::string m_repertoire;
  int m_port;
  pid_t m_pid = 0;
};

}  // namespace test
