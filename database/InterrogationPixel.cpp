// The pixel under a position in a mosaic relation: one value per view
// attribute, read from the first tile of its tile index that holds the
// position.
#include "database/ChercherMosaique.h"
#include "database/CurseurObjets.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "platform/Curseur.h"
#include "platform/Fichier.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Room for one line of a tile index, end of line included.
constexpr int kTailleLigneTuile = 256;

// Bytes of one pixel by attribute type.
int TaillePixel(int type) {
  // Types 7, 8 and 9 take 2, 3 and 4 bytes; any other type is read as one byte, which is what the
  // value switch below reads for types 1, 5 and 6.
  switch (type) {
    case 7: return 2;
    case 8: return 3;
    case 9: return 4;
    default: return 1;
  }
}

}  // namespace

// Returns 0 when the relation has no session or ChercherMosaique opens no description, else 1,
// even when no tile holds the position. valeurs[k] is written only for view attributes whose pixel
// was read, so the rest keep what the caller put there.
int CurseurObjets::InterrogerPixel(float x, float y, float* valeurs) {
  SessionBase* base = Relation->Base;
  if (!base) return 0;
  double X, Y;
  // Document coordinates become ground coordinates, the unit that the tile corners and the pixel
  // size below are compared in.
  base->ConvertirDocumentVersTerrain(x, y, X, Y);
  std::string chemin = std::string(Relation->Fichier2) + "/" + Relation->Nom + "_d";
  CWaitCursor attente;
  std::FILE* descripteur = ChercherMosaique(chemin, Relation);
  if (!descripteur) return 0;
  double r = 0.0;
  // The description's first number is the ground size of a pixel, used for every tile of every
  // attribute.
  const bool lu = std::fscanf(descripteur, "%lf", &r) == 1;
  std::fclose(descripteur);
  if (!lu || !(r > 0.0)) return 1;  // the mosaic is there, its pixels have no size
  const std::string dossier = Relation->Fichier2;
  for (int k = 1; k <= Relation->NombreAttributs; ++k) {
    const AttributDico* a = Relation->Attributs[k];
    if (!a) continue;
    const std::string donnees = dossier + "/" + a->Nom;
    std::FILE* pixels = plateforme::OuvrirFichier(donnees.c_str(), "rb");
    std::FILE* index = plateforme::OuvrirFichier((donnees + "_f").c_str(), "rb");
    if (pixels && index) {
      char ligne[kTailleLigneTuile];
      int t1, t2;
      // The first line is the index header; its values are not used.
      if (std::fgets(ligne, sizeof ligne, index) && std::sscanf(ligne, "%2d%20d", &t1, &t2) >= 0) {
        while (std::fgets(ligne, sizeof ligne, index)) {
          int present, colonnes, rangs;
          double x0, y0, r1, r2;
          long long decalage;
          if (std::sscanf(ligne, "%2d%20lf%20lf%10d%10d%20lf%20lf%20lld", &present, &x0, &y0, &colonnes, &rangs, &r1,
                          &r2, &decalage) != 8)
            break;
          // Absent tiles and tiles with no columns or rows are skipped.
          if (!present || colonnes <= 0 || rangs <= 0) continue;
          // Bounds are inclusive on all four sides; e.g. x0 100, r 2 and 10 columns cover X from
          // 100 to 120, and X 120 gives (120 - 100) / 2 = 10, held to column 9 below.
          if (!(x0 <= X && X <= x0 + colonnes * r && y0 <= Y && Y <= y0 + rangs * r)) continue;
          // The east and north edges belong to the last column and row.
          const long long c = std::min(static_cast<long long>((X - x0) / r), static_cast<long long>(colonnes) - 1);
          // Rows count up from the south edge y0, as columns count from the west edge.
          const long long l = std::min(static_cast<long long>((Y - y0) / r), static_cast<long long>(rangs) - 1);
          const int taille = TaillePixel(a->Type);
          unsigned char o[4] = {};
          // The pixel's byte offset inside the tile, row after row; PositionTuile turns it, with
          // the tile's offset, into a file position, and a negative one leaves the value unset.
          const long long position = PositionTuile(pixels, decalage, (l * colonnes + c) * taille);
          if (position >= 0 && fseeko(pixels, static_cast<off_t>(position), SEEK_SET) == 0 &&
              std::fread(o, 1, static_cast<std::size_t>(taille), pixels) == static_cast<std::size_t>(taille)) {
            switch (a->Type) {
              case 1:
              case 5: valeurs[k] = o[0]; break;
              case 6:
                // A zero byte leaves the value unset.
                if (o[0] != 0) valeurs[k] = o[0];
                break;
              case 7: {
                std::int16_t s;
                std::memcpy(&s, o, 2);
                // A stored -32768 leaves the value unset.
                if (s != -32768) valeurs[k] = s;
                break;
              }
              // Three bytes become one weighted grey level, the weights summing to 1.
              case 8: valeurs[k] = static_cast<float>(0.30 * o[0] + 0.59 * o[1] + 0.11 * o[2]); break;
              case 9: std::memcpy(&valeurs[k], o, 4); break;
              default: break;
            }
          }
          // Only the first tile holding the position is used, even when its pixel could not be
          // read.
          break;
        }
      }
    }
    // Either file may have opened without the other, so each is closed on its own.
    if (pixels) std::fclose(pixels);
    if (index) std::fclose(index);
  }
  return 1;
}
