// The suite's scratch folder: a death test's child writes where its parent
// will clean up, so a green run leaves nothing behind.
#include "tests/common/Test.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

TEST(DossierTemporaireDeathTest, LEnfantEcritDansLeDossierDuParent) {
  const std::string fichier = test::DossierTemporaireDuProcessus() + "/ecrit-par-l-enfant";
  std::filesystem::create_directories(test::DossierTemporaireDuProcessus());
  std::filesystem::remove(fichier);
  EXPECT_EXIT(
      {
        std::FILE* f = std::fopen((test::DossierTemporaireDuProcessus() + "/ecrit-par-l-enfant").c_str(), "wb");
        std::_Exit(f ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::exists(fichier));
  std::filesystem::remove(fichier);
}
