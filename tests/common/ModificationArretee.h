// A change in place stopped at one of its writes, as a program killed there
// leaves its file.
#pragma once

#include "commun/ModificationSurPlace.h"
#include "tests/common/Test.h"

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

namespace test {

// Runs `fonction` in a child process that ends at once, as if killed, just
// before the `n`-th write or cut of the changes in place it makes (n from
// 1): 0 when it ended there, else what `fonction` returns (1-255; -1 for a
// child that did not exit by itself).
inline int EnfantArreteALEcriture(int n, const std::function<int()>& fonction) {
  static int reste;
  reste = n;
  return EnParallele(1, [&](int) {
    ModificationSurPlace::AvantEcriture = [] {
      if (--reste == 0) _exit(0);
    };
    return fonction();
  })[0];
}

// Another program's replacement of the file `chemin` whole: a copy of it
// renamed over its name, as an editor saves. Whether it was made.
inline bool RemplacerParUneCopie(const std::string& chemin) {
  EcrireOctets(chemin + ".copie", LireOctets(chemin));
  return std::rename((chemin + ".copie").c_str(), chemin.c_str()) == 0;
}

// While it lives, each change in place has the file `chemin` replaced whole
// (RemplacerParUneCopie) once its reading is done, before its first write.
class RemplaceeAuChangement {
 public:
  explicit RemplaceeAuChangement(const std::string& chemin) {
    Chemin() = chemin;
    ModificationSurPlace::AvantChangement = [] { ASSERT_TRUE(RemplacerParUneCopie(Chemin())); };
  }
  ~RemplaceeAuChangement() { ModificationSurPlace::AvantChangement = nullptr; }
  RemplaceeAuChangement(const RemplaceeAuChangement&) = delete;
  RemplaceeAuChangement& operator=(const RemplaceeAuChangement&) = delete;

 private:
  static std::string& Chemin() {
    static std::string chemin;
    return chemin;
  }
};

}  // namespace test
