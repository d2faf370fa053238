// The replay corpus of the readers of outside bytes: the harness writes
// each reader's valid input, tools/rejeu/corpus.py damages it (cut at every
// byte, counts and sizes set to 0, -1, 2^31 - 1, 1e300, NaN), and every
// damaged input is read within a time limit. A sanitizer report ends the
// run; VANTREL_REJEU_TRACE=1 prints each case before it is read, and
// VANTREL_REJEU_CORPUS=<folder> keeps the corpus there (a fuzzer's seeds).
//
// One input of one reader is read from standard input (a single case
// replayed, or a fuzzer's entry): VANTREL_REJEU=<reader>, a folder name of
// the corpus, runs Rejeu.EntreeStandard on the bytes given.
#include "tests/common/Test.h"
#include "tests/shell/HarnaisLecteurs.h"

#include "platform/Fichier.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Far above what a reading takes under the sanitizers on a loaded machine,
// far below the minutes a count read past the end of a file took.
constexpr auto kLimite = std::chrono::seconds(10);

class Rejeu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* tmp = std::getenv("TMPDIR");
    dossier_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-corpus-" + std::to_string(getpid());
    test::Executer("rm -rf '" + dossier_ + "' && mkdir -p '" + dossier_ + "/graines'");
  }
  static void TearDownTestSuite() {
    rejeu::Liberer();
    test::Executer("rm -rf '" + dossier_ + "'");
  }
  static std::string dossier_;
};

std::string Rejeu::dossier_;

TEST_F(Rejeu, CorpusDeChaqueLecteur) {
  ASSERT_TRUE(rejeu::EcrireGraines(dossier_ + "/graines"));
  const char* garde = std::getenv("VANTREL_REJEU_CORPUS");
  const std::string corpus = garde && *garde ? std::string(garde) : dossier_ + "/corpus";
  int code = 0;
  const std::string sortie = test::Executer("python3 '" + test::Source("tools/rejeu/corpus.py") + "' '" + dossier_ +
                                                "/graines' '" + corpus + "' 2>&1",
                                            &code);
  ASSERT_EQ(code, 0) << sortie;
  const bool trace = std::getenv("VANTREL_REJEU_TRACE") != nullptr;
  for (const std::string& lecteur : rejeu::Lecteurs()) {
    const std::string dossier = corpus + "/" + lecteur;
    const auto cas = plateforme::ListerRepertoire(dossier.c_str());
    EXPECT_GT(cas.size(), 1u) << lecteur;
    for (const auto& entree : cas) {
      const std::string chemin = dossier + "/" + entree.nom;
      if (trace) std::fprintf(stderr, "%s\n", chemin.c_str());
      const std::string octets = test::LireOctets(chemin);
      const auto debut = std::chrono::steady_clock::now();
      rejeu::Lire(lecteur, reinterpret_cast<const unsigned char*>(octets.data()), octets.size());
      EXPECT_LT(std::chrono::steady_clock::now() - debut, kLimite) << chemin;
    }
  }
}

// The fuzzing entry: the bytes of standard input as the input of the reader
// named by VANTREL_REJEU.
TEST_F(Rejeu, EntreeStandard) {
  const char* lecteur = std::getenv("VANTREL_REJEU");
  if (!lecteur) GTEST_SKIP() << "VANTREL_REJEU names no reader";
  ASSERT_NE(std::find(rejeu::Lecteurs().begin(), rejeu::Lecteurs().end(), lecteur), rejeu::Lecteurs().end())
      << lecteur;
  std::cin >> std::noskipws;
  const std::string octets{std::istream_iterator<char>(std::cin), std::istream_iterator<char>()};
  rejeu::Lire(lecteur, reinterpret_cast<const unsigned char*>(octets.data()), octets.size());
}

}  // namespace
