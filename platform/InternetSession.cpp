#include "platform/InternetSession.h"

#include "platform/BibliothequeCurl.h"
#include "platform/Telechargement.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A remote database file is a dictionary, an access file or a text file of
// a few lines; anything far beyond is refused rather than filling memory.
constexpr curl_off_t kTailleMax = 512LL * 1024 * 1024;
// A server that accepts the connection and then sends nothing for this long
// is given up, so that a read can never hang the program.
constexpr long kSecondesSansDonnees = 30;

std::atomic<long long> g_requetes{0};

size_t Recevoir(char* donnees, size_t taille, size_t nombre, void* contexte) {
  auto* tampon = static_cast<std::string*>(contexte);
  const size_t n = taille * nombre;
  if (tampon->size() + n > static_cast<size_t>(kTailleMax)) return 0;  // aborts the transfer
  tampon->append(donnees, n);
  return n;
}

bool CommencePar(const char* texte, const char* prefixe) {
  return std::strncmp(texte, prefixe, std::strlen(prefixe)) == 0;
}

// Failures that happen before any exchange with the server: worth another try.
bool EchecConnexion(CURLcode code) {
  return code == CURLE_COULDNT_CONNECT || code == CURLE_OPERATION_TIMEDOUT;
}

}  // namespace

UINT CInternetFile::Read(void* tampon, UINT n) {
  if (m_position >= m_contenu.size()) return 0;
  const size_t lus = std::min<size_t>(n, m_contenu.size() - m_position);
  std::memcpy(tampon, m_contenu.data() + m_position, lus);
  m_position += lus;
  return static_cast<UINT>(lus);
}

char* CInternetFile::ReadString(char* tampon, UINT n) {
  if (n == 0 || m_position >= m_contenu.size()) return nullptr;
  UINT k = 0;
  while (k + 1 < n && m_position < m_contenu.size()) {
    const char c = m_contenu[m_position++];
    tampon[k++] = c;
    if (c == '\n') break;
  }
  tampon[k] = '\0';
  return tampon;
}

long long CInternetFile::Seek(long long deplacement, int origine) {
  long long base = 0;
  if (origine == SEEK_CUR)
    base = static_cast<long long>(m_position);
  else if (origine == SEEK_END)
    base = static_cast<long long>(m_contenu.size());
  const long long cible = base + deplacement;
  if (cible < 0 || cible > static_cast<long long>(m_contenu.size())) return -1;
  m_position = static_cast<size_t>(cible);
  return cible;
}

CInternetSession::CInternetSession(LPCTSTR, UINT_PTR, DWORD typeAcces, LPCTSTR, LPCTSTR, DWORD)
    : m_direct(typeAcces == INTERNET_OPEN_TYPE_DIRECT) {
  const char* exceptions = std::getenv("no_proxy");
  if (!exceptions) exceptions = std::getenv("NO_PROXY");
  m_sansProxy = exceptions && *exceptions ? std::string(exceptions) + "," : std::string();
  m_sansProxy += "localhost,127.0.0.1,::1";
  const plateforme::FonctionsCurl* c = plateforme::Curl();
  m_curl = c ? c->easy_init() : nullptr;
}

CInternetSession::~CInternetSession() { Close(); }

void CInternetSession::Close() {
  // A handle exists only once the library is loaded.
  if (m_curl) plateforme::Curl()->easy_cleanup(static_cast<CURL*>(m_curl));
  m_curl = nullptr;
}

BOOL CInternetSession::SetOption(DWORD option, DWORD valeur) {
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      m_delaiConnexion = valeur == 0 ? 1 : static_cast<long>(valeur);
      return TRUE;
    case INTERNET_OPTION_CONNECT_RETRIES:
      m_essais = static_cast<int>(valeur);
      return TRUE;
    default:
      return FALSE;
  }
}

long long CInternetSession::NombreRequetes() { return g_requetes.load() + plateforme::NombreTelechargements(); }

CInternetFile* CInternetSession::OpenURL(LPCTSTR adresse, UINT_PTR, DWORD, LPCTSTR, DWORD) {
  if (!adresse || !m_curl) return nullptr;
  const bool http = CommencePar(adresse, "http://") || CommencePar(adresse, "HTTP://") ||
                    CommencePar(adresse, "https://") || CommencePar(adresse, "HTTPS://");
  const bool ftp = CommencePar(adresse, "ftp://") || CommencePar(adresse, "FTP://");
  if (!http && !ftp) return nullptr;

  const plateforme::FonctionsCurl& c = *plateforme::Curl();
  CURL* curl = static_cast<CURL*>(m_curl);
  std::string contenu;
  // Retries: the first attempt plus the configured count, each bounded by
  // the connect time-out; only failures to reach the server are retried.
  for (int essai = 0; essai <= m_essais; ++essai) {
    contenu.clear();
    c.easy_reset(curl);
    c.easy_setopt(curl, CURLOPT_URL, adresse);
    c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_delaiConnexion);
    c.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    c.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kSecondesSansDonnees);
    c.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, kTailleMax);
    c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Recevoir);
    c.easy_setopt(curl, CURLOPT_WRITEDATA, &contenu);
    if (ftp) {
      c.easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);  // binary transfer, whatever is asked
      // One login per file: a control connection kept between files can
      // still be waiting for the end of the last transfer.
      c.easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    }
    // Direct access ignores any proxy; the system's settings never send the
    // machine's own addresses through one.
    c.easy_setopt(curl, CURLOPT_NOPROXY, m_direct ? "*" : m_sansProxy.c_str());
    ++g_requetes;
    const CURLcode code = c.easy_perform(curl);
    if (code == CURLE_OK) {
      if (http) {
        long statut = 0;
        c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &statut);
        if (statut < 200 || statut > 299) return nullptr;
      }
      return new CInternetFile(std::move(contenu));
    }
    if (!EchecConnexion(code)) return nullptr;
    curl_off_t connecte = 0;
    c.easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connecte);
    if (code == CURLE_OPERATION_TIMEDOUT && connecte > 0) return nullptr;  // reached, then too slow
  }
  return nullptr;
}
