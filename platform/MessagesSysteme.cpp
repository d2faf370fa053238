/*
 * Gives system error texts. Values with the failure bit set get the text of the last download only
 * when its code is exactly that value; values from 1 to 4095 get the C library's text. The text is
 * copied into the caller's buffer, or into a malloc block released through LocalFree. GetLastError
 * reads errno.
 */
#include "platform/MessagesSysteme.h"

#include "platform/Telechargement.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Texte(DWORD message) {
  if (FAILED(message)) {
    long code = 0;
    const std::string texte = plateforme::DerniereErreurTelechargement(&code);
    return static_cast<DWORD>(code) == message ? texte : std::string();
  }
  if (message == 0 || message > 4095) return std::string();
  // The C library names the numbers it does not know "Unknown error N".
  char tampon[256];
  // This is the GNU form of strerror_r: it returns a pointer that may point to the library's own
  // text rather than to tampon.
  const char* t = strerror_r(static_cast<int>(message), tampon, sizeof tampon);
  if (!t || std::strncmp(t, "Unknown error", 13) == 0) return std::string();
  return t;
}

}  // namespace

DWORD FormatMessageA(DWORD options, const void*, DWORD message, DWORD, LPSTR tampon, DWORD taille, va_list*) {
  if (!(options & FORMAT_MESSAGE_FROM_SYSTEM) || !tampon) return 0;
  const std::string texte = Texte(message);
  if (texte.empty()) return 0;
  if (options & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    char* bloc = static_cast<char*>(std::malloc(texte.size() + 1));
    if (!bloc) return 0;
    std::memcpy(bloc, texte.c_str(), texte.size() + 1);
    *reinterpret_cast<char**>(tampon) = bloc;
    return static_cast<DWORD>(texte.size());
  }
  // A 20-character text needs a taille of at least 21, for the NUL.
  if (texte.size() + 1 > taille) return 0;
  std::memcpy(tampon, texte.c_str(), texte.size() + 1);
  return static_cast<DWORD>(texte.size());
}

void* LocalFree(void* bloc) {
  std::free(bloc);
  return nullptr;
}

DWORD GetLastError() { return static_cast<DWORD>(errno); }
