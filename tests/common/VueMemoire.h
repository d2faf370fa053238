// A memory device context of the screen's kind holding a bitmap of its own:
// the map view the tests draw into and read back pixel by pixel.
#pragma once

#include "platform/DC.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

struct VueMemoire {
  CDC ecran, dc;
  CBitmap image;
  CBitmap* ancien = nullptr;
  int largeur = 0, hauteur = 0;

  // The context and its bitmap of l x h pixels, cleared to white (call
  // through ASSERT_NO_FATAL_FAILURE). The caller selects `ancien` back.
  void Creer(int l, int h) {
    largeur = l, hauteur = h;
    ASSERT_TRUE(ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc.CreateCompatibleDC(&ecran));
    ASSERT_TRUE(image.CreateCompatibleBitmap(&ecran, largeur, hauteur));
    ancien = dc.SelectObject(&image);
    dc.FillSolidRect(0, 0, largeur, hauteur, RGB(255, 255, 255));
  }
  // Every pixel, row by row, as comma-separated numbers.
  std::string Pixels() {
    std::string o;
    for (int y = 0; y < hauteur; ++y)
      for (int x = 0; x < largeur; ++x) o += std::to_string(dc.GetPixel(x, y)) + ",";
    return o;
  }
};

}  // namespace test
