#include "platform/Telechargement.h"

#include "platform/BibliothequeCurl.h"
#include "platform/EcritureFichier.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace plateforme {
const char* const kAgentTelechargement = "Vantrel/1.0 (desktop GIS; libcurl)";
}  // namespace plateforme

namespace {

// A download is a tile, an image or a database file: anything far beyond is
// refused rather than filling the disk.
constexpr curl_off_t kTailleMax = 512LL * 1024 * 1024;

std::atomic<long long> g_telechargements{0};

thread_local std::string t_derniereErreur;
thread_local long t_dernierResultat = 0;

HRESULT Echec(HRESULT resultat, const std::string& texte) {
  t_dernierResultat = resultat;
  t_derniereErreur = texte;
  return resultat;
}

bool CommencePar(const char* texte, const char* prefixe) {
  return strncasecmp(texte, prefixe, std::strlen(prefixe)) == 0;
}

size_t Ecrire(char* donnees, size_t taille, size_t nombre, void* contexte) {
  return std::fwrite(donnees, taille, nombre, static_cast<std::FILE*>(contexte)) * taille;
}

// Failures before any exchange with the server.
bool Injoignable(const plateforme::FonctionsCurl& c, CURLcode code, CURL* curl) {
  if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT) return true;
  if (code != CURLE_OPERATION_TIMEDOUT) return false;
  curl_off_t connecte = 0;
  c.easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connecte);
  return connecte == 0;  // timed out before the connection was made
}

}  // namespace

long long plateforme::NombreTelechargements() { return g_telechargements.load(); }

std::string plateforme::DerniereErreurTelechargement(long* resultat) {
  if (resultat) *resultat = t_dernierResultat;
  return t_derniereErreur;
}

HRESULT URLDownloadToFileA(void*, LPCSTR adresse, LPCSTR fichier, DWORD, void*) {
  const plateforme::FonctionsCurl* bibliotheque = plateforme::Curl();
  if (!bibliotheque) return Echec(E_FAIL, "libcurl cannot be loaded");
  const plateforme::FonctionsCurl& c = *bibliotheque;
  if (!adresse || !fichier || !fichier[0]) return Echec(E_FAIL, c.easy_strerror(CURLE_URL_MALFORMAT));
  const bool http = CommencePar(adresse, "http://") || CommencePar(adresse, "https://");
  const bool ftp = CommencePar(adresse, "ftp://");
  if (!http && !ftp) return Echec(E_FAIL, c.easy_strerror(CURLE_UNSUPPORTED_PROTOCOL));
  CURL* curl = c.easy_init();
  if (!curl) return Echec(E_FAIL, c.easy_strerror(CURLE_FAILED_INIT));
  // The data go to a temporary beside the file, which takes the file's name
  // only once the transfer is complete (the platform's door): another
  // user's link at either name is neither written through nor followed,
  // and nothing at the temporary's name is waited on.
  plateforme::FichierRemplace sortie;
  std::FILE* f = sortie.Ouvrir(fichier, "wb");
  if (!f) {
    const std::string texte = std::strerror(sortie.Echec().erreur);
    c.easy_cleanup(curl);
    return Echec(E_FAIL, texte);
  }
  c.easy_setopt(curl, CURLOPT_URL, adresse);
  c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
  c.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  c.easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(plateforme::kRedirectionsMax));
  c.easy_setopt(curl, CURLOPT_USERAGENT, plateforme::kAgentTelechargement);
  c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, plateforme::kSecondesConnexion);
  c.easy_setopt(curl, CURLOPT_TIMEOUT, plateforme::kSecondesTransfert);
  c.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, kTailleMax);
  c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Ecrire);
  c.easy_setopt(curl, CURLOPT_WRITEDATA, f);
  if (ftp) c.easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
  // The machine's own addresses never go through a proxy of the environment.
  c.easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  ++g_telechargements;
  const CURLcode code = c.easy_perform(curl);
  bool ok = code == CURLE_OK;
  std::string texte = c.easy_strerror(code);
  if (ok && http) {
    long statut = 0;
    c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &statut);
    ok = statut >= 200 && statut <= 299;
    if (!ok) texte = c.easy_strerror(CURLE_HTTP_RETURNED_ERROR) + std::string(" (") + std::to_string(statut) + ")";
  }
  const bool injoignable = !ok && Injoignable(c, code, curl);
  c.easy_cleanup(curl);
  if (ok && !sortie.Valider()) {
    ok = false;
    texte = std::strerror(sortie.Echec().erreur);
  }
  if (!ok) {
    sortie.Abandonner();
    return Echec(injoignable ? INET_E_CANNOT_CONNECT : E_FAIL, texte);
  }
  return S_OK;
}

BOOL DeleteUrlCacheEntry(LPCSTR) { return TRUE; }
