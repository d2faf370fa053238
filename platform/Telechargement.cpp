#include "platform/Telechargement.h"

#include "platform/InternetSession.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

HRESULT URLDownloadToFileA(void*, LPCSTR adresse, LPCSTR fichier, DWORD, void*) {
  if (!adresse || !fichier || !fichier[0]) return E_FAIL;
  CInternetSession session(nullptr, 1, INTERNET_OPEN_TYPE_DIRECT);
  std::unique_ptr<CInternetFile> distant(session.OpenURL(adresse, 1, INTERNET_FLAG_TRANSFER_BINARY));
  if (!distant) return E_FAIL;
  const std::string provisoire = std::string(fichier) + ".part" + std::to_string(static_cast<long>(getpid()));
  std::FILE* f = std::fopen(provisoire.c_str(), "wb");
  if (!f) return E_FAIL;
  char tampon[65536];
  bool ok = true;
  for (;;) {
    const UINT lus = distant->Read(tampon, sizeof tampon);
    if (lus == 0) break;
    if (std::fwrite(tampon, 1, lus, f) != lus) {
      ok = false;
      break;
    }
  }
  if (std::fclose(f) != 0) ok = false;
  if (!ok || std::rename(provisoire.c_str(), fichier) != 0) {
    std::remove(provisoire.c_str());
    return E_FAIL;
  }
  return S_OK;
}
