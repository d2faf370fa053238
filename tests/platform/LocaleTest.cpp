#include "tests/common/Test.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

// Run in a child process started with a French environment: the Qt
// application has been created by the test main exactly as in the program.
TEST(LocaleNumerique, DISABLED_EnfantFrancais) {
  const char* lc = std::getenv("LC_ALL");
  if (!lc || std::string(lc) != "fr_FR.UTF-8") return;  // runs only as the child of EcritLePointDecimal
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%.1f", 1.5);
  double lu = 0;
  std::sscanf("2.25", "%lf", &lu);
  std::ofstream(std::getenv("VANTREL_SORTIE_LOCALE")) << tampon << " " << lu << " "
                                                       << std::setlocale(LC_CTYPE, nullptr);
}

TEST(LocaleNumerique, EcritLePointDecimal) {
  if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "no French locale on this machine";
  std::setlocale(LC_ALL, "C");
  std::string sortie = test::Temporaire() + "/locale.txt";
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = 0;
  std::string commande = std::string("LC_ALL=fr_FR.UTF-8 VANTREL_SORTIE_LOCALE='") + sortie + "' '" + exe +
                         "' --gtest_also_run_disabled_tests --gtest_filter=LocaleNumerique.DISABLED_EnfantFrancais >/dev/null 2>&1";
  int code = -1;
  test::Executer(commande, &code);
  ASSERT_EQ(code, 0);
  // The decimal point stays, while the rest of the locale is French.
  EXPECT_EQ(test::LireOctets(sortie), "1.5 2.25 fr_FR.UTF-8");
}
