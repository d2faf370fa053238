/*
 * Reads the colour table of an 8-bit BMP file and copies it into the imagery entries of the
 * display palette. Lire checks the headers and fills a Couleurs, which Appliquer then writes.
 */
#include "palette/PaletteBmp.h"

#include "commun/PaletteLumora.h"
#include "commun/TableCouleursBmp.h"
#include "platform/EntetesBitmap.h"
#include "platform/Fichier.h"

#include <cstddef>
#include <cstdio>

namespace palettebmp {

namespace {

constexpr int kPremiereEntree = 102;
constexpr DWORD kTailleEnteteInformation = 40;
constexpr int kBitsAvecPalette = 8;

// Read byte by byte as little-endian, so the result does not depend on the host's byte order.
DWORD Mot32(const unsigned char* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}
WORD Mot16(const unsigned char* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

Lecture LireOuvert(std::FILE* f, Couleurs& couleurs) {
  unsigned char entete[tablecouleursbmp::kTailleEnteteFichier + kTailleEnteteInformation];
  // A file shorter than the two headers is not taken as a BMP.
  if (std::fread(entete, 1, sizeof entete, f) != sizeof entete) return Lecture::SansPalette;
  if (Mot16(entete) != TYPE_BITMAP_BM) return Lecture::SansPalette;
  const unsigned char* information = entete + tablecouleursbmp::kTailleEnteteFichier;
  const DWORD taille = Mot32(information + offsetof(BITMAPINFOHEADER, biSize));
  const WORD bits = Mot16(information + offsetof(BITMAPINFOHEADER, biBitCount));
  const DWORD declarees = Mot32(information + offsetof(BITMAPINFOHEADER, biClrUsed));
  if (taille < kTailleEnteteInformation || bits != kBitsAvecPalette) return Lecture::SansPalette;
  RGBQUAD table[tablecouleursbmp::kEntreesMaximum];
  const int nombre = tablecouleursbmp::Lire(f, taille, declarees, table);
  // A count of zero from the table reader means no usable table.
  if (nombre == 0) return Lecture::SansPalette;
  couleurs.Nombre = nombre;
  for (int i = 0; i < nombre; ++i) {
    couleurs.Bleu[i] = table[i].rgbBlue;
    couleurs.Vert[i] = table[i].rgbGreen;
    couleurs.Rouge[i] = table[i].rgbRed;
  }
  return Lecture::Lue;
}

}  // namespace

Lecture Lire(const char* chemin, Couleurs& couleurs) {
  // Reset first, so any failure returns with Nombre 0 and Appliquer then writes nothing.
  couleurs = Couleurs();
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (!f) return Lecture::Illisible;
  const Lecture l = LireOuvert(f, couleurs);
  std::fclose(f);
  return l;
}

void Appliquer(const Couleurs& couleurs) {
  for (int i = 0; i < couleurs.Nombre && i < 256; ++i) {
    // Two colours share each entry and the later write wins: colours 0 and 1 go to 102 and colour
    // 1 stays; colour 255 goes to 229.
    const int e = kPremiereEntree + i / 2;
    PaletteEcran.Rouge[e] = couleurs.Rouge[i];
    PaletteEcran.Vert[e] = couleurs.Vert[i];
    PaletteEcran.Bleu[e] = couleurs.Bleu[i];
  }
}

}  // namespace palettebmp
