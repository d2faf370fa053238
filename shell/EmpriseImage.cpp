/*
 * Finds the projected extent of an image from files that share its base name. A keyed .car
 * description is tried first. When it is absent, a six-number .bpw file gives the pixel size and
 * the top-left centre. The pixel counts then come from a .bmp header beside the image, or else
 * from decoding the image with GDI+. Most failures are reported in a message box.
 */
#include "shell/EmpriseImage.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"
#include "platform/MessageBox.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The path without its extension (the last dot of the file name).
std::string Base(const std::string& chemin) {
  // Only a dot after the last separator counts: a/b.c/d is kept whole, while a/b.tif gives a/b.
  const std::size_t barre = chemin.find_last_of("/\\");
  const std::size_t point = chemin.rfind('.');
  if (point == std::string::npos || (barre != std::string::npos && point < barre)) return chemin;
  return chemin.substr(0, point);
}

void DescriptionNonTrouvee() {
  AfxMessageBox(Environnement.Texte("description de l'image géoréférencée non trouvée !",
                                    "No es posible encontrar la descripción de la imagen georeferenciada !",
                                    "Georeferenced image description not found !"),
                MB_OK | MB_ICONEXCLAMATION);
}

bool Commence(const char* ligne, const char* cle) { return std::strncmp(ligne, cle, std::strlen(cle)) == 0; }

// The image description: 1 when it was there (extent set), 0 when it was
// there but lacks a value, -1 when there is none.
int LireDescription(const std::string& chemin, double& X1, double& Y1, double& X2, double& Y2) {
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rt");
  if (!f) return -1;
  double resolution = 0, xbas = 0, ybas = 0;
  int colonnes = 0, lignes = 0;
  // One flag per required key. A key seen again overwrites its flag, so a later unreadable repeat
  // counts as missing.
  bool lus[5] = {};
  char ligne[1001];
  while (std::fgets(ligne, sizeof ligne, f)) {
    if (Commence(ligne, ".Resolution")) {
      // Each scan skips the key and one separator character: 11 + 1 for .Resolution, 5 + 1 for
      // .Xbas and .Ybas, and 6 + 1 for .Nbcol and .Nblig.
      lus[0] = std::sscanf(ligne, "%*12c%lf", &resolution) == 1;
    } else if (Commence(ligne, ".Xbas")) {
      lus[1] = std::sscanf(ligne, "%*6c%lf", &xbas) == 1;
    } else if (Commence(ligne, ".Ybas")) {
      lus[2] = std::sscanf(ligne, "%*6c%lf", &ybas) == 1;
    } else if (Commence(ligne, ".Nbcol")) {
      lus[3] = std::sscanf(ligne, "%*7c%d", &colonnes) == 1;
    } else if (Commence(ligne, ".Nblig")) {
      lus[4] = std::sscanf(ligne, "%*7c%d", &lignes) == 1;
    } else if (Commence(ligne, ".Projection")) {
      // The projection's 20 parameter lines are not keyed lines.
      for (int k = 0; k < 20 && std::fgets(ligne, sizeof ligne, f); ++k) {
      }
    }
  }
  std::fclose(f);
  for (bool lu : lus)
    if (!lu) return 0;
  X1 = xbas;
  Y1 = ybas;
  // Lower left plus size: origin 1000, resolution 2 and 500 columns put the right edge at 2000.
  X2 = xbas + colonnes * resolution;
  Y2 = ybas + lignes * resolution;
  return 1;
}

// Width and height from a BMP's information header.
bool TailleBmp(std::FILE* f, int& largeur, int& hauteur) {
  unsigned char entetes[54];
  // The 54 bytes cover the 14-byte file header and the 40-byte information header, where the width
  // sits at offset 18 and the height at 22.
  if (std::fread(entetes, 1, sizeof entetes, f) != sizeof entetes) return false;
  // Little-endian 32-bit read: bytes 00 04 00 00 give 1024.
  auto lire = [&](int position) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(entetes[position]) |
                                     static_cast<std::uint32_t>(entetes[position + 1]) << 8 |
                                     static_cast<std::uint32_t>(entetes[position + 2]) << 16 |
                                     static_cast<std::uint32_t>(entetes[position + 3]) << 24);
  };
  largeur = lire(18);
  // A top-down bitmap has a negative height.
  // The most negative height has no positive twin: no such image.
  const std::int32_t h = lire(22);
  if (h == INT32_MIN) return false;
  hauteur = h < 0 ? -h : h;
  return true;
}

}  // namespace

int LireEmpriseImage(const char* chemin, double& X1, double& Y1, double& X2, double& Y2) {
  if (!chemin || !*chemin) return 0;
  const std::string base = Base(chemin);
  const int description = LireDescription(base + ".car", X1, Y1, X2, Y2);
  // A description that exists but lacks a value ends the search with its message. The world file
  // is tried only when there is no description.
  if (description == 1) return 1;
  if (description == 0) {
    DescriptionNonTrouvee();
    return 0;
  }
  std::FILE* monde = plateforme::OuvrirFichier((base + ".bpw").c_str(), "rt");
  if (!monde) {
    DescriptionNonTrouvee();
    return 0;
  }
  double v[6] = {};
  int lues = 0;
  while (lues < 6 && std::fscanf(monde, "%lf", &v[lues]) == 1) ++lues;
  std::fclose(monde);
  if (lues < 6) {
    DescriptionNonTrouvee();
    return 0;
  }
  // Only the magnitude of the fourth value is used, as the pixel size in both directions. The
  // fifth and sixth values are taken as the centre of the top-left pixel.
  const double s = std::fabs(v[3]), cx = v[4], cy = v[5];
  // The size: a ".bmp" beside the image, else the image itself.
  int largeur = 0, hauteur = 0;
  const std::string bmp = base + ".bmp";
  if (std::FILE* f = plateforme::OuvrirFichier(bmp.c_str(), "rb")) {
    const bool lu = TailleBmp(f, largeur, hauteur);
    std::fclose(f);
    // An unreadable BMP header returns 0 without a message and without trying GDI+.
    if (!lu) return 0;
  } else {
    Gdiplus::Image image(chemin);
    if (image.GetLastStatus() != Gdiplus::Ok) {
      AfficherErreurOuverture(chemin);
      return 0;
    }
    largeur = static_cast<int>(image.GetWidth());
    hauteur = static_cast<int>(image.GetHeight());
  }
  if (largeur <= 0 || hauteur <= 0 || s == 0.0) return 0;
  // The edges lie half a pixel out from that centre: s 0.5, centre (100.25, 200.75) and 400 by 300
  // pixels give X1 100, Y2 201, X2 300 and Y1 51.
  X1 = cx - s / 2;
  Y2 = cy + s / 2;
  X2 = X1 + largeur * s;
  Y1 = Y2 - hauteur * s;
  return 1;
}
