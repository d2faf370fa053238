// A file changed where it lies: what a change that does not end well puts
// back, and what the user is told.
#include "commun/ModificationSurPlace.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>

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
       [](ModificationSurPlace& m) { return m.Ecrire(m.Taille(), "ABC") && m.Ecrire(8, "__"); },
       "01234567__ABC"},
      {"cut, then written past the cut",
       [](ModificationSurPlace& m) { return m.Tronquer(4) && m.Ecrire(m.Taille(), "wxyz!?"); },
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
          if (fin != Fin::Laissee) {
            EXPECT_EQ(m.Terminer(fin != Fin::Abandonnee), fin == Fin::Gardee);
          }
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
    ASSERT_TRUE(m.Ecrire(m.Taille(), "contenu"));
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

// Two programs changing one file at once, as a library is changed: each
// change reads the count at the head of the file, appends a line after the
// last byte it found and writes the count one higher, a pause between the
// reading and the writes. Every change reported done is in the file: the
// lock keeps a change from being made from a reading another one follows.
TEST(ModificationSurPlace, DeuxProgrammesNePerdentAucunChangement) {
  const std::string chemin = test::Temporaire() + "/bibliotheque";
  test::EcrireOctets(chemin, "     0\n");
  constexpr int kChangements = 25;
  const std::vector<int> etats = test::EnParallele(2, [&](int rang) {
    ModificationSurPlace::AvantChangement = [] {
      const timespec pause{0, 2 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    };
    int echecs = 0;
    for (int i = 0; i < kChangements; ++i) {
      ModificationSurPlace m;
      std::FILE* f = m.Ouvrir(chemin.c_str(), false);
      int nombre = -1;
      if (!f || std::fscanf(f, "%d", &nombre) != 1) {
        ++echecs;
        continue;
      }
      char ligne[32], entete[16];
      std::snprintf(ligne, sizeof ligne, "%d-%02d\n", rang, i);
      std::snprintf(entete, sizeof entete, "%6d\n", nombre + 1);
      if (!m.Terminer(m.Ecrire(m.Taille(), ligne) && m.Ecrire(0, entete))) ++echecs;
    }
    return echecs;
  });
  EXPECT_EQ(etats, (std::vector<int>{0, 0}));
  const std::string octets = test::LireOctets(chemin);
  EXPECT_EQ(std::atoi(octets.c_str()), 2 * kChangements);
  std::set<std::string> lignes;
  for (std::size_t debut = 7; debut < octets.size();) {
    const std::size_t fin = octets.find('\n', debut);
    if (fin == std::string::npos) break;
    lignes.insert(octets.substr(debut, fin - debut));
    debut = fin + 1;
  }
  EXPECT_EQ(lignes.size(), 2u * kChangements);
  EXPECT_EQ(octets.size(), 7u + 5u * 2 * kChangements);
}

// A change opened while another holds the file waits for it: it opens the
// file once the other ends within the wait, and is refused after the wait
// otherwise, the file named as busy, nothing written.
TEST(ModificationSurPlace, UnAutreChangementEstAttenduUnTemps) {
  const std::string chemin = test::Temporaire() + "/bibliotheque";
  const double attente = plateforme::AttenteVerrouSauvegarde;
  struct Retablir {
    double attente;
    ~Retablir() { plateforme::AttenteVerrouSauvegarde = attente; }
  } retablir{attente};
  plateforme::AttenteVerrouSauvegarde = 0.4;
  Environnement.DefinirLangue(2);
  struct Francais {
    ~Francais() { Environnement.DefinirLangue(0); }
  } francais;
  const struct {
    const char* quoi;
    int tenuMs;  // how long the other change holds the file
    bool ouvert;
  } cas[] = {
      {"the other change ends within the wait", 150, true},
      {"the other change goes on past the wait", 1500, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::EcrireOctets(chemin, kAvant);
    std::atomic<bool> tenu{false};
    std::thread autre([&] {
      ModificationSurPlace m;
      if (m.Ouvrir(chemin.c_str(), false)) {
        tenu = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(c.tenuMs));
        m.Terminer(m.Ecrire(0, "A"));
      }
      tenu = true;
    });
    while (!tenu) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto debut = std::chrono::steady_clock::now();
    ModificationSurPlace m;
    std::FILE* f = m.Ouvrir(chemin.c_str(), false);
    const std::chrono::duration<double> attendu = std::chrono::steady_clock::now() - debut;
    EXPECT_EQ(f != nullptr, c.ouvert);
    EXPECT_GE(attendu.count(), c.ouvert ? 0.1 : 0.4);
    if (f) {
      // Opened after the other change: its reading sees what that one wrote.
      char premier = 0;
      EXPECT_EQ(std::fread(&premier, 1, 1, f), 1u);
      EXPECT_EQ(premier, 'A');
      EXPECT_TRUE(m.Terminer(m.Ecrire(1, "B")));
    } else {
      EXPECT_EQ(m.Echec().cause, EchecSurPlace::Cause::Ouverture);
      test::Boites().Repondre(IDOK);
      m.Echec().Dire();
      ASSERT_EQ(test::Boites().Boites().size(), 1u);
      EXPECT_EQ(test::Boites().Boites()[0].texte,
                "Another program is changing the file " + chemin + " !\nTry again later.");
      test::Boites().Effacer();
    }
    autre.join();
    EXPECT_EQ(test::LireOctets(chemin), c.ouvert ? "AB23456789" : "A123456789");
  }
}

// A program that takes no lock (an editor) cuts the file between the
// reading a change is made from and its writes: nothing is written past
// the new end (no gap of zeros), the file keeps what that program left, and
// the change is given up as made from a file that changed, never said as a
// full disk.
TEST(ModificationSurPlace, UnFichierCoupeParUnAutreProgrammeNEstPasEcrit) {
  static std::string chemin;
  chemin = test::Temporaire() + "/bibliotheque";
  struct Crochet {
    ~Crochet() { ModificationSurPlace::AvantChangement = nullptr; }
  } crochet;
  const struct {
    const char* quoi;
    std::function<bool(ModificationSurPlace&)> changer;
  } cas[] = {
      {"appended", [](ModificationSurPlace& m) { return m.Ecrire(m.Taille(), "ABC"); }},
      {"written over bytes cut off", [](ModificationSurPlace& m) { return m.Ecrire(6, "ABC"); }},
      {"written over bytes left", [](ModificationSurPlace& m) { return m.Ecrire(0, "ABC"); }},
      {"cut", [](ModificationSurPlace& m) { return m.Tronquer(8); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::EcrireOctets(chemin, kAvant);
    ModificationSurPlace::AvantChangement = [] { ASSERT_EQ(truncate(chemin.c_str(), 4), 0); };
    ModificationSurPlace m;
    ASSERT_NE(m.Ouvrir(chemin.c_str(), false), nullptr);
    EXPECT_FALSE(m.Terminer(c.changer(m)));
    EXPECT_EQ(m.Echec().cause, EchecSurPlace::Cause::Perime);
    EXPECT_EQ(test::LireOctets(chemin), "0123");
  }
}
