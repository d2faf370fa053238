// Masks as ASCII pictures for the raster tests: one string per row, the top
// row first as the picture is seen ('.' unset, a digit its mask value, any
// other character 1).
#pragma once

#include "raster/ImageVectorisation.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace essai {

using Dessin = std::vector<std::string>;

// Gives the image a picture of grey pixels (direct mode) and the mask drawn.
inline void PreparerMasque(CImageVectorisation& image, const Dessin& dessin) {
  const int h = static_cast<int>(dessin.size()), w = h ? static_cast<int>(dessin[0].size()) : 0;
  image.Largeur = w;
  image.Hauteur = h;
  image.Chargee = 1;
  image.ModeCouleur = CImageVectorisation::kModeDirect;
  image.OctetsParPixel = 3;
  image.TaillePalette = 0;
  image.Pixels.reset(static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(w) * h * 3 + 1, 1)));
  image.Masque.reset(static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(w) * h + 1, 1)));
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      const char c = dessin[r][x];
      image.Masque[(h - 1 - r) * w + x] = c == '.' ? 0 : (c >= '0' && c <= '9') ? c - '0' : 1;
    }
}

// The mask as a picture; with valeurs, each set byte as its digit, else '#'.
inline Dessin LireMasque(const CImageVectorisation& image, bool valeurs = false) {
  Dessin d;
  for (int r = image.Hauteur - 1; r >= 0; --r) {
    std::string ligne;
    for (int x = 0; x < image.Largeur; ++x) {
      const BYTE v = image.Masque[r * image.Largeur + x];
      ligne += v == 0 ? '.' : valeurs ? static_cast<char>(v < 10 ? '0' + v : 'X') : '#';
    }
    d.push_back(ligne);
  }
  return d;
}

// The drawing with every set character as '#', for comparisons.
inline Dessin Normaliser(const Dessin& d) {
  Dessin n = d;
  for (std::string& l : n)
    for (char& c : l)
      if (c != '.') c = '#';
  return n;
}

inline std::string Afficher(const Dessin& d) {
  std::string s = "\n";
  for (const std::string& l : d) s += l + "\n";
  return s;
}

}  // namespace essai
