// Downloading an address to a local file (the Windows URL moniker call) on
// libcurl, and the cache entry of an address (there is no cache here).
#pragma once

#include "platform/TypesWindows.h"

#include <cstdint>
#include <string>

typedef long HRESULT;
// An HRESULT is a 32-bit value whose sign bit marks a failure.
#ifndef FAILED
#define FAILED(hr) (static_cast<std::int32_t>(hr) < 0)
#define SUCCEEDED(hr) (static_cast<std::int32_t>(hr) >= 0)
#endif
#ifndef S_OK
#define S_OK 0L
#endif
#ifndef E_FAIL
#define E_FAIL static_cast<HRESULT>(0x80004005L)
#endif
// The server could not be reached: its name did not resolve, it refused the
// connection or did not accept it within the connect time-out.
#ifndef INET_E_CANNOT_CONNECT
#define INET_E_CANNOT_CONNECT static_cast<HRESULT>(0x800C0004L)
#endif

// Fetches the address (http, https or ftp) into fichier. The data first go
// to a temporary beside fichier, which replaces it once the transfer is
// complete and the server answered with success (2xx for HTTP), through the
// platform's door (FichierRemplace): a failure, an error status or a cut
// transfer leaves fichier as it was and no temporary, so nothing
// half-made or no error page is ever taken for the data. HTTPS is checked
// against the system's certificate authorities; redirects are followed; the
// requests name the program in their User-Agent (tile services ask for it).
// The connection must be made within kSecondesConnexion and the whole
// transfer within kSecondesTransfert; there are no retries. The caller and
// callback are kept for form. S_OK on success, INET_E_CANNOT_CONNECT when
// the server could not be reached, E_FAIL for any other failure.
HRESULT URLDownloadToFileA(void* appelant, LPCSTR adresse, LPCSTR fichier, DWORD reserve, void* rappel);

// Nothing is cached between downloads: always TRUE.
BOOL DeleteUrlCacheEntry(LPCSTR adresse);

namespace plateforme {
constexpr long kSecondesConnexion = 5;
constexpr long kSecondesTransfert = 30;
constexpr int kRedirectionsMax = 8;
extern const char* const kAgentTelechargement;
// Downloads made since the start (benchmarks and tests).
long long NombreTelechargements();
// The failure of this thread's last failed download: libcurl's text (and the
// HTTP status when the server answered with an error), its result in
// *resultat. Empty, with 0, before any failure.
std::string DerniereErreurTelechargement(long* resultat);
}  // namespace plateforme
