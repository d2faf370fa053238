#include "platform/InternetSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(InternetFile, LectureSequentielleEtPositionnee) {
  CInternetFile f("12.5\nWGS 1984\r\nsans fin");
  char ligne[8];
  // Lines as fgets gives them: with their line feed, cut to the buffer.
  ASSERT_NE(f.ReadString(ligne, sizeof ligne), nullptr);
  EXPECT_STREQ(ligne, "12.5\n");
  ASSERT_NE(f.ReadString(ligne, sizeof ligne), nullptr);
  EXPECT_STREQ(ligne, "WGS 198");
  ASSERT_NE(f.ReadString(ligne, sizeof ligne), nullptr);
  EXPECT_STREQ(ligne, "4\r\n");
  ASSERT_NE(f.ReadString(ligne, sizeof ligne), nullptr);
  EXPECT_STREQ(ligne, "sans fi");
  ASSERT_NE(f.ReadString(ligne, sizeof ligne), nullptr);
  EXPECT_STREQ(ligne, "n");
  EXPECT_EQ(f.ReadString(ligne, sizeof ligne), nullptr);
  // Positions inside the file only.
  EXPECT_EQ(f.Seek(5, SEEK_SET), 5);
  char octets[4] = {};
  EXPECT_EQ(f.Read(octets, 3), 3u);
  EXPECT_EQ(std::string(octets, 3), "WGS");
  EXPECT_EQ(f.Seek(-3, SEEK_END), 20);
  EXPECT_EQ(f.Read(octets, 4), 3u);
  EXPECT_EQ(f.Read(octets, 4), 0u);
  EXPECT_EQ(f.Seek(-1, SEEK_SET), -1);
  EXPECT_EQ(f.Seek(24, SEEK_SET), -1);
  EXPECT_EQ(f.GetPosition(), 23);
}

TEST(InternetSession, AdressesRefusees) {
  // Only HTTP and FTP addresses; anything else is no file, at once.
  CInternetSession session;
  for (const char* a : {"file:///etc/passwd", "base/essai/base", "", "gopher://127.0.0.1/"})
    EXPECT_EQ(session.OpenURL(a), nullptr) << a;
  EXPECT_EQ(session.OpenURL(nullptr), nullptr);
  EXPECT_FALSE(session.SetOption(99, 1));
}
