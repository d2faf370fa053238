// A change in place stopped at one of its writes, as a program killed there
// leaves its file.
#pragma once

#include "commun/ModificationSurPlace.h"
#include "tests/common/Test.h"

#include <functional>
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

}  // namespace test
