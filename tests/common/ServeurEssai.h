// HTTP and FTP servers for the remote-database tests: the system python3's
// http.server or pyftpdlib (Debian's python3-pyftpdlib, hence /usr/bin and
// not whatever python3 comes first on the PATH) serving a directory on
// 127.0.0.1 at a free port, started by the test and ended by their process
// id; or http.server running the programs of the directory's cgi-bin.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test {

// A port of 127.0.0.1 that nothing listens on (at the time of the call).
inline int PortLibre() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t n = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

inline bool Joignable(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

class ServeurEssai {
 public:
  static constexpr const char* kPython = "/usr/bin/python3";
  enum Genre { Http, Ftp, Cgi };

  // http.server's CGI mode, except that its programs run as the user who
  // started the server: run as root, http.server switches to nobody before
  // running a program, and nobody cannot open what lies in a checkout only
  // its owner may read (a clone under a folder of mode 700). Arguments: the
  // port, the directory.
  static constexpr const char* kCgiSansChangerUtilisateur =
      "import functools, http.server, os, sys\n"
      "http.server.nobody_uid = os.getuid\n"
      "http.server.test(functools.partial(http.server.CGIHTTPRequestHandler, directory=sys.argv[2]),\n"
      "                 port=int(sys.argv[1]), bind='127.0.0.1')\n";

  // journal: a file that receives the server's log (one line a request for
  // http.server), or none.
  ServeurEssai(Genre genre, const std::string& repertoire, const std::string& journal = std::string())
      : m_genre(genre), m_port(PortLibre()) {
    const std::string port = std::to_string(m_port);
    std::vector<std::string> arguments;
    switch (genre) {
      case Http:
        arguments = {kPython, "-m", "http.server", port, "--bind", "127.0.0.1", "--directory", repertoire};
        break;
      case Ftp:
        arguments = {kPython, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", port, "-d", repertoire};
        break;
      case Cgi:
        arguments = {kPython, "-c", kCgiSansChangerUtilisateur, port, repertoire};
        break;
    }
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, journal.empty() ? "/dev/null" : journal.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (posix_spawn(&m_pid, kPython, &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    // Ready once it accepts connections (a few hundred milliseconds).
    for (int i = 0; i < 200 && m_pid && !Joignable(m_port); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ~ServeurEssai() {
    if (!m_pid) return;
    kill(m_pid, SIGTERM);
    int statut = 0;
    waitpid(m_pid, &statut, 0);
  }
  ServeurEssai(const ServeurEssai&) = delete;
  ServeurEssai& operator=(const ServeurEssai&) = delete;

  bool Pret() const { return m_pid && Joignable(m_port); }
  int Port() const { return m_port; }
  // The address of the served directory, without a trailing slash.
  std::string Adresse() const {
    return std::string(m_genre == Ftp ? "ftp" : "http") + "://127.0.0.1:" + std::to_string(m_port);
  }

 private:
  Genre m_genre;
  int m_port;
  pid_t m_pid = 0;
};

// The same answer to every connection on a socket of 127.0.0.1: the head
// and body given, then the connection closed; used for what http.server cannot send (a body shorter
// than announced).
class ServeurBrut {
 public:
  explicit ServeurBrut(std::string reponse) : m_reponse(std::move(reponse)) {
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &n);
    m_port = ntohs(a.sin_port);
    listen(m_socket, 4);
    m_fil = std::thread([this] {
      for (;;) {
        const int c = accept(m_socket, nullptr, nullptr);
        if (c < 0) return;
        char tampon[4096];
        const ssize_t n = recv(c, tampon, sizeof tampon, 0);
        if (n > 0) {
          std::lock_guard<std::mutex> verrou(m_mutex);
          m_requete.assign(tampon, static_cast<size_t>(n));
        }
        (void)!send(c, m_reponse.data(), m_reponse.size(), MSG_NOSIGNAL);
        close(c);
      }
    });
  }
  ~ServeurBrut() {
    shutdown(m_socket, SHUT_RDWR);
    close(m_socket);
    m_fil.join();
  }
  int Port() const { return m_port; }
  // The head of the last request received.
  std::string Requete() {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_requete;
  }

 private:
  std::string m_reponse;
  int m_socket = -1;
  int m_port = 0;
  std::mutex m_mutex;
  std::string m_requete;
  std::thread m_fil;
};


}  // namespace test
