// A file changed where it lies: what a change that does not end well puts
// back, and what the user is told.
#include "commun/ModificationSurPlace.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace {

constexpr const char* kAvant = "0123456789";

}  // namespace

// Changes of several writes and cuts, over one another, ended four ways:
// kept, given up by the writer, left without an end, or kept on a disk that
// fails to force them onto it. Only the first changes the file; the others
// put back every byte and the length it had, however the writes overlap
// (the bytes kept are put back the last written first).
TEST(ModificationSurPlace, UnChangementQuiNAboutitPasEstDefait) {
  const std::string chemin = test::Temporaire() + "/bibliotheque";
  const struct {
    const char* quoi;
    std::function<bool(ModificationSurPlace&)> changer;
    const char* apres;  // the file once the change is kept
  } changements[] = {
      {"writes over one another",
       [](ModificationSurPlace& m) { return m.Ecrire(2, "abcd") && m.Ecrire(4, "XYZ") && m.Ecrire(0, "!"); },
       "!1abXYZ789"},
      {"grown, then written over its old end",
       [](ModificationSurPlace& m) { return m.Ecrire(ModificationSurPlace::kFin, "ABC") && m.Ecrire(8, "__"); },
       "01234567__ABC"},
      {"cut, then written past the cut",
       [](ModificationSurPlace& m) { return m.Tronquer(4) && m.Ecrire(ModificationSurPlace::kFin, "wxyz!?"); },
       "0123wxyz!?"},
      {"written, then cut inside what was written",
       [](ModificationSurPlace& m) { return m.Ecrire(7, "abcdef") && m.Tronquer(9); }, "0123456ab"},
  };
  enum class Fin { Gardee, Abandonnee, Laissee, DisqueDefaillant };
  for (const auto& c : changements)
    for (const Fin fin : {Fin::Gardee, Fin::Abandonnee, Fin::Laissee, Fin::DisqueDefaillant}) {
      SCOPED_TRACE(std::string(c.quoi) + ", end " + std::to_string(static_cast<int>(fin)));
      test::EcrireOctets(chemin, kAvant);
      EchecSurPlace::Cause cause = EchecSurPlace::Cause::Aucune;
      {
        ModificationSurPlace m;
        ASSERT_NE(m.Ouvrir(chemin.c_str(), false), nullptr);
        ASSERT_TRUE(c.changer(m));
        {
          test::DisqueEnPanne disque(fin == Fin::DisqueDefaillant);
          if (fin != Fin::Laissee) EXPECT_EQ(m.Terminer(fin != Fin::Abandonnee), fin == Fin::Gardee);
        }
        cause = m.Echec().cause;
      }
      EXPECT_EQ(test::LireOctets(chemin), fin == Fin::Gardee ? c.apres : kAvant);
      const EchecSurPlace::Cause attendue = fin == Fin::Abandonnee         ? EchecSurPlace::Cause::Refus
                                            : fin == Fin::DisqueDefaillant ? EchecSurPlace::Cause::Ecriture
                                                                           : EchecSurPlace::Cause::Aucune;
      EXPECT_EQ(cause, attendue);
    }
}

// A file created by a change that fails is left empty; what stopped a
// change is said as the user reads it: a write, by its cause (here a disk
// that failed); an opening, by the system's error (a file missing from its
// folder, a folder missing); a change given up for what the file holds, the file named as
// damaged and left as it was.
TEST(ModificationSurPlace, CreationEtMessages) {
  Environnement.DefinirLangue(2);
  struct Francais {
    ~Francais() { Environnement.DefinirLangue(0); }
  } francais;
  const std::string dossier = test::Temporaire(), chemin = dossier + "/nouveau", absent = dossier + "/absent";
  {
    ModificationSurPlace m;
    ASSERT_NE(m.Ouvrir(chemin.c_str(), true), nullptr);
    EXPECT_EQ(m.TailleAvant(), 0);
    ASSERT_TRUE(m.Ecrire(ModificationSurPlace::kFin, "contenu"));
    {
      test::DisqueEnPanne disque;
      EXPECT_FALSE(m.Terminer());
    }
    test::Boites().Repondre(IDOK);
    m.Echec().Dire();
  }
  EXPECT_TRUE(plateforme::ExisteChemin(chemin.c_str()));
  EXPECT_EQ(test::LireOctets(chemin), "");
  {
    // Not created unless asked to.
    ModificationSurPlace m;
    EXPECT_EQ(m.Ouvrir(absent.c_str(), false), nullptr);
    test::Boites().Repondre(IDOK);
    m.Echec().Dire();
  }
  EXPECT_FALSE(plateforme::ExisteChemin(absent.c_str()));
  const std::string sansDossier = absent + "/nouveau";
  {
    // Created where asked, in a folder that is not there.
    ModificationSurPlace m;
    EXPECT_EQ(m.Ouvrir(sansDossier.c_str(), true), nullptr);
    test::Boites().Repondre(IDOK);
    m.Echec().Dire();
  }
  {
    ModificationSurPlace m;
    ASSERT_NE(m.Ouvrir(chemin.c_str(), false), nullptr);
    EXPECT_FALSE(m.Terminer(false));
    test::Boites().Repondre(IDOK);
    m.Echec().Dire();
  }
  const auto& boites = test::Boites().Boites();
  ASSERT_EQ(boites.size(), 4u);
  EXPECT_EQ(boites[0].texte, "Writing error ! The disk reported a failure (input/output error).");
  EXPECT_EQ(boites[1].texte, "Error while opening the file " + absent + " ! (it does not exist)");
  EXPECT_EQ(boites[2].texte, "Error while opening the file " + sansDossier + " ! (its folder does not exist)");
  EXPECT_EQ(boites[3].texte, "The file " + chemin +
                                 " is damaged (it is not as this program writes it): it was not changed, so that "
                                 "nothing it holds is lost !");
}
