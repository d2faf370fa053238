// The sum a save's journal keeps of each file: journals left by an
// interrupted save are read by later versions of the program, so the sum of
// given bytes never changes, however the bytes come (read from a file, or
// given as they are written, in pieces of any length).
#include "platform/SommeFichier.h"

#include "tests/common/Test.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

std::string Motif(std::size_t taille) {
  std::string s(taille, '\0');
  for (std::size_t i = 0; i < taille; ++i) s[i] = static_cast<char>((i * 131 + 7) & 0xff);
  return s;
}

TEST(SommeFichier, SommesFixeesQuelsQueSoientLesMorceaux) {
  const struct {
    std::size_t taille;
    std::uint64_t somme;
  } cas[] = {
      {0, 0x3fdf455f9dcf1e62ULL},      {1, 0xefb5b0ab06f79747ULL},   {7, 0x31a8449887768e05ULL},
      {31, 0x921684bd58df6aa0ULL},     {32, 0x07f7b8e3bc5d6e25ULL},  {33, 0x49a266ef7015e069ULL},
      {64, 0x50d4159a0411632eULL},     {100, 0x897a9897b42c81d5ULL}, {1000, 0x0bf0bdbcc82eb373ULL},
      {100000, 0xc2bd8810328656cfULL},
  };
  const std::string chemin = test::Temporaire() + "/octets";
  for (const auto& c : cas) {
    SCOPED_TRACE(c.taille);
    const std::string octets = Motif(c.taille);
    test::EcrireOctets(chemin, octets);
    std::uint64_t lue = 0;
    ASSERT_TRUE(plateforme::SommeFichier(chemin.c_str(), lue));
    EXPECT_EQ(lue, c.somme);
    for (const std::size_t morceau :
         {std::size_t{1}, std::size_t{7}, std::size_t{32}, std::size_t{33}, std::size_t{4096}}) {
      plateforme::SommeOctets s;
      for (std::size_t i = 0; i < octets.size(); i += morceau)
        s.Ajouter(octets.data() + i, std::min(morceau, octets.size() - i));
      EXPECT_EQ(s.Valeur(), c.somme) << "pieces of " << morceau;
    }
  }
}

}  // namespace
