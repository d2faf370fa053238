#include "platform/Telechargement.h"
#include "tests/common/Test.h"
#include "tests/webmaps/ServeurWmsEssai.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

// The tests' MapServer answers from a source tree that only its owner may
// open (a checkout cloned under a folder of mode 700): its program runs as
// the user who started the server, not as nobody.
TEST(ServeurWmsEssai, InteropSourceLisibleDeSonSeulProprietaire) {
  if (!test::ServeurWmsEssai::Disponible()) GTEST_SKIP() << "mapserv (cgi-mapserver) is not installed";
  const std::string r = test::Temporaire();
  const std::string prive = r + "/prive";
  ASSERT_EQ(mkdir(prive.c_str(), 0700), 0);
  ASSERT_EQ(symlink(test::Source("tests").c_str(), (prive + "/tests").c_str()), 0);
  test::ServeurWmsEssai serveur(r + "/serveur", prive);
  ASSERT_TRUE(serveur.Pret());
  const std::string capacites = r + "/capacites.xml";
  ASSERT_EQ(
      URLDownloadToFileA(nullptr, (serveur.Adresse() + "service=WMS&request=GetCapabilities&version=1.3.0").c_str(),
                         capacites.c_str(), 0, nullptr),
      S_OK);
  const std::string texte = test::LireOctets(capacites);
  EXPECT_NE(texte.find("<Name>pays</Name>"), std::string::npos) << texte;
}
