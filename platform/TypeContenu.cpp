/*
 * Recognises a buffer's content type from its first bytes. Reconnaitre tests fixed image
 * signatures, then skips leading spaces, tabs and line ends and sorts text that begins with '<'
 * into HTML or XML. FindMimeFromData turns the name it finds into a wide text allocated with
 * malloc, which CoTaskMemFree releases with free.
 */
#include "platform/TypeContenu.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

bool Commence(const unsigned char* d, size_t n, const char* signature, size_t longueur) {
  return n >= longueur && std::memcmp(d, signature, longueur) == 0;
}

bool CommenceSansCasse(const unsigned char* d, size_t n, const char* mot) {
  const size_t longueur = std::strlen(mot);
  // The length check comes first, so no byte past n is read; a NUL inside the buffer only makes
  // the comparison fail.
  return n >= longueur && strncasecmp(reinterpret_cast<const char*>(d), mot, longueur) == 0;
}

const char* Reconnaitre(const unsigned char* d, size_t n) {
  if (Commence(d, n, "\x89PNG\r\n\x1A\n", 8)) return "image/png";
  if (Commence(d, n, "\xFF\xD8\xFF", 3)) return "image/jpeg";
  if (Commence(d, n, "GIF87a", 6) || Commence(d, n, "GIF89a", 6)) return "image/gif";
  if (Commence(d, n, "II*\0", 4) || Commence(d, n, "MM\0*", 4)) return "image/tiff";
  size_t i = 0;
  while (i < n && (d[i] == ' ' || d[i] == '\t' || d[i] == '\r' || d[i] == '\n')) ++i;
  if (i < n && d[i] == '<') {
    if (CommenceSansCasse(d + i, n - i, "<!DOCTYPE html") || CommenceSansCasse(d + i, n - i, "<html"))
      return "text/html";
    return "text/xml";
  }
  return nullptr;
}

}  // namespace

HRESULT FindMimeFromData(void*, LPCWSTR, const void* tampon, DWORD taille, LPCWSTR, DWORD, LPWSTR* type, DWORD) {
  if (!type) return E_INVALIDARG;
  *type = nullptr;
  if (!tampon || taille == 0) return E_FAIL;
  const char* nom = Reconnaitre(static_cast<const unsigned char*>(tampon), taille);
  if (!nom) return E_FAIL;
  const size_t n = std::strlen(nom);
  auto* texte = static_cast<WCHAR*>(std::malloc((n + 1) * sizeof(WCHAR)));
  if (!texte) return E_FAIL;
  // Every name is plain ASCII, so each byte widens to the same UTF-16 unit; i <= n copies the
  // terminating NUL too.
  for (size_t i = 0; i <= n; ++i) texte[i] = static_cast<unsigned char>(nom[i]);
  *type = texte;
  return S_OK;
}

void CoTaskMemFree(void* bloc) { std::free(bloc); }
