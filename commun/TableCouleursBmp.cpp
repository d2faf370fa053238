/*
 * Finds the colour table just after the 14-byte file header and the information header. The
 * declared count of entries is read into a local buffer first, so the caller's table changes only
 * when the whole read succeeds.
 */
#include "commun/TableCouleursBmp.h"

#include <climits>
#include <cstddef>

namespace tablecouleursbmp {

int NombreEntrees(DWORD declarees) {
  return declarees >= 1 && declarees < kEntreesMaximum ? static_cast<int>(declarees) : kEntreesMaximum;
}

int Lire(std::FILE* f, DWORD tailleEntete, DWORD declarees, RGBQUAD table[kEntreesMaximum]) {
  // The offset is summed in 64 bits and checked against LONG_MAX, so the long that fseek takes
  // cannot wrap.
  const unsigned long long debut = static_cast<unsigned long long>(kTailleEnteteFichier) + tailleEntete;
  if (debut > static_cast<unsigned long long>(LONG_MAX) || std::fseek(f, static_cast<long>(debut), SEEK_SET) != 0)
    return 0;
  const int nombre = NombreEntrees(declarees);
  RGBQUAD lue[kEntreesMaximum];
  if (std::fread(lue, sizeof(RGBQUAD), static_cast<std::size_t>(nombre), f) != static_cast<std::size_t>(nombre))
    return 0;
  for (int i = 0; i < nombre; ++i) table[i] = lue[i];
  return nombre;
}

}  // namespace tablecouleursbmp
