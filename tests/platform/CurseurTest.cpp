/*
 * Exercises the cursor layer: loading system and program cursors by identifier, reading their
 * size, hot spot and pixels, swapping the current cursor through SetCursor and GetCursor, and the
 * nesting counter behind CWaitCursor. The last test draws the program cursors into a PNG in the
 * test output folder for visual inspection. It asserts only that the file was saved.
 */
#include "platform/Curseur.h"
#include "platform/WinApp.h"

#include "tests/common/Test.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(Curseur, CurseursSystemeEtDuProgramme) {
  for (LPCTSTR id : {IDC_ARROW, IDC_CROSS, IDC_WAIT, IDC_SIZEALL, IDC_HAND}) {
    HCURSOR c = LoadCursor(nullptr, id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, id), c);  // shared, as on Windows
    // IdentifiantCurseur maps a handle back to the identifier it was loaded from, here the numeric
    // value of the IDC_ constant.
    EXPECT_EQ(plateforme::IdentifiantCurseur(c), static_cast<UINT>(reinterpret_cast<UINT_PTR>(id)));
  }
  // Identifiers are looked up per source: with a null instance only system cursors resolve, and
  // 173 is not among the program cursors even with the instance.
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(171)), nullptr);  // not a system cursor
  EXPECT_EQ(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(173)), nullptr);
  for (UINT id : {171u, 172u, 174u, 175u, 176u}) {
    HCURSOR c = LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(id));
    ASSERT_NE(c, nullptr) << id;
    int l, h, x, y;
    plateforme::DimensionsCurseur(c, &l, &h, &x, &y);
    EXPECT_EQ(l, 32);
    EXPECT_EQ(h, 32);
    // The hot spot must fall inside the 32 × 32 picture.
    EXPECT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32);
  }
  // The digitising cross hairs: black (175) and white (176), transparent at
  // the hot spot's corner.
  HCURSOR noire = LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(175));
  HCURSOR blanche = LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(176));
  EXPECT_EQ(plateforme::PixelCurseur(noire, 15, 2), 0xFF000000u);
  EXPECT_EQ(plateforme::PixelCurseur(blanche, 15, 2), 0xFFFFFFFFu);
  // The top byte is alpha, so zero there means the pixel is fully transparent.
  EXPECT_EQ(plateforme::PixelCurseur(noire, 2, 2) >> 24, 0u);
}

TEST(Curseur, SetCursorEtAttente) {
  HCURSOR croix = LoadCursor(nullptr, IDC_CROSS);
  // SetCursor returns the previous cursor; putting avant back leaves the current cursor as other
  // tests found it.
  HCURSOR avant = SetCursor(croix);
  EXPECT_EQ(GetCursor(), croix);
  EXPECT_EQ(SetCursor(avant), croix);
  EXPECT_EQ(plateforme::NiveauAttente(), 0);
  {
    CWaitCursor attente;
    EXPECT_EQ(plateforme::NiveauAttente(), 1);
    {
      CWaitCursor imbriquee;
      EXPECT_EQ(plateforme::NiveauAttente(), 2);
    }
    // Restore leaves the nesting level unchanged at 1; only the destructors lower it, the outer
    // one taking it back to 0.
    attente.Restore();
    EXPECT_EQ(plateforme::NiveauAttente(), 1);
  }
  EXPECT_EQ(plateforme::NiveauAttente(), 0);
  plateforme::TerminerAttente();  // one end too many does nothing
  EXPECT_EQ(plateforme::NiveauAttente(), 0);
}

// The cursors' pictures, to look at.
TEST(Curseur, PlancheDesCurseurs) {
  // Five 40-pixel cells side by side, each holding a 32 × 32 cursor offset by 4 pixels.
  QImage planche(5 * 40, 40, QImage::Format_RGB32);
  planche.fill(qRgb(180, 200, 230));
  int i = 0;
  for (UINT id : {171u, 172u, 174u, 175u, 176u}) {
    HCURSOR c = LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(id));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        std::uint32_t p = plateforme::PixelCurseur(c, x, y);
        // Only pixels with a non-zero alpha byte are copied, so transparent areas keep the
        // background tint.
        if (p >> 24) planche.setPixel(i * 40 + 4 + x, 4 + y, p);
      }
    ++i;
  }
  // Scaled three times for readability before saving under the test output folder.
  ASSERT_TRUE(planche.scaled(planche.size() * 3).save(QString::fromStdString(test::Sortie() + "/curseurs.png")));
}
