// What the program says of a file written whole.
#include "commun/EcritureRemplacement.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// A disk that does not confirm the names of its folders.
int ForcerSaufDossiers(int fd) {
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  return fsync(fd);
}

}  // namespace

// The disk did not confirm the names of the folder once the file took its
// name: the file is written and the write done, which says so once, in the
// user's language, with what it means.
TEST(EcritureRemplacement, DisqueQuiNeConfirmePas) {
  const std::string chemin = test::Temporaire() + "/preferences";
  const struct {
    int langue;
    const char* texte;
  } cas[] = {
      {0, " a \xe9t\xe9 \xe9" "crit, mais le disque n'a pas confirm\xe9 qu'il l'a enregistr\xe9 !\nUne coupure de courant"},
      {1, " se ha escrito, pero el disco no ha confirmado que lo haya grabado !\nUn corte de corriente"},
      {2, " was written, but the disk did not confirm that it saved it !\nA power cut"},
  };
  const int langue = Environnement.Langue();
  int (*const forcer)(int) = plateforme::ForcerDescripteur;
  plateforme::ForcerDescripteur = ForcerSaufDossiers;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.langue);
    Environnement.DefinirLangue(c.langue);
    test::EcrireOctets(chemin, "avant");
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    EXPECT_TRUE(EcrireEnRemplacant(chemin.c_str(), "wb", [](std::FILE* f) { return std::fputs("apres", f) >= 0; }));
    EXPECT_EQ(test::LireOctets(chemin), "apres");
    std::string dit;
    for (const auto& b : test::Boites().Boites()) dit += b.texte + "\n";
    EXPECT_EQ(test::Boites().Boites().size(), 1u) << dit;
    EXPECT_NE(dit.find(chemin + c.texte), std::string::npos) << dit;
  }
  plateforme::ForcerDescripteur = forcer;
  Environnement.DefinirLangue(langue);
  test::Boites().Effacer();
}
