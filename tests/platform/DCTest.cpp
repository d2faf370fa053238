#include "platform/DC.h"
#include <QImage>
#include <gtest/gtest.h>
TEST(DC, Compile) {
  QImage im(20, 20, QImage::Format_RGB32);
  im.fill(0xFFFFFFFF);
  plateforme::DCSurface dc(&im);
  dc.MoveTo(0, 0);
  dc.LineTo(10, 0);
  EXPECT_EQ(dc.GetPixel(9, 0), 0u);
  EXPECT_EQ(dc.GetPixel(10, 0), RGB(255, 255, 255));
}
