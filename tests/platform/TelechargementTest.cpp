#include "platform/Fichier.h"
#include "platform/Telechargement.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

// Whole files only, under the name asked; redirects followed; the program
// named in the User-Agent; an unreachable server told apart.
TEST(Telechargement, FichierEntierOuRien) {
  const std::string r = test::Temporaire();
  test::Executer("mkdir -p '" + r + "/servi/dossier'");
  test::EcrireOctets(r + "/servi/tuile.png", "contenu de la tuile");
  test::EcrireOctets(r + "/servi/dossier/index.html", "page du dossier");
  test::ServeurEssai serveur(test::ServeurEssai::Http, r + "/servi");
  ASSERT_TRUE(serveur.Pret());
  const std::string cible = r + "/copie";
  const struct {
    const char* cas;
    std::string adresse;
    HRESULT resultat;
    const char* contenu;  // null: no file
  } cas[] = {
      {"200", serveur.Adresse() + "/tuile.png", S_OK, "contenu de la tuile"},
      {"301 puis 200", serveur.Adresse() + "/dossier", S_OK, "page du dossier"},
      {"404", serveur.Adresse() + "/absent.png", E_FAIL, nullptr},
      {"refus", "http://127.0.0.1:" + std::to_string(test::PortLibre()) + "/a.png", INET_E_CANNOT_CONNECT, nullptr},
      {"schema", "file:///etc/hostname", E_FAIL, nullptr},
  };
  for (const auto& c : cas) {
    plateforme::SupprimerFichier(cible.c_str());
    EXPECT_EQ(URLDownloadToFileA(nullptr, c.adresse.c_str(), cible.c_str(), 0, nullptr), c.resultat) << c.cas;
    if (c.contenu)
      EXPECT_EQ(test::LireOctets(cible), c.contenu) << c.cas;
    else
      EXPECT_FALSE(plateforme::ExisteChemin(cible.c_str())) << c.cas;
    EXPECT_EQ(plateforme::ListerRepertoire(r.c_str()).size(), c.contenu ? 2u : 1u) << c.cas << ": no temporary left";
  }

  // A body shorter than announced, and an error status with an image body.
  for (const char* reponse : {"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nseulement ceci",
                              "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\n\r\nGIF8"}) {
    test::ServeurBrut brut(reponse);
    const std::string adresse = "http://127.0.0.1:" + std::to_string(brut.Port()) + "/t.png";
    EXPECT_EQ(URLDownloadToFileA(nullptr, adresse.c_str(), cible.c_str(), 0, nullptr), E_FAIL) << reponse;
    EXPECT_FALSE(plateforme::ExisteChemin(cible.c_str())) << reponse;
    EXPECT_NE(brut.Requete().find(std::string("User-Agent: ") + plateforme::kAgentTelechargement + "\r\n"),
              std::string::npos);
  }
  EXPECT_TRUE(DeleteUrlCacheEntry("http://127.0.0.1/"));
}

// What lies at the temporary's name before a download: a leftover of this
// program's own is replaced; a pipe, a link or another user's file (in a
// shared folder) is neither waited on, written through nor removed, and the
// download fails saying the name is taken. Each download runs in a child
// that an alarm ends, so that one waiting on the pipe fails the test
// instead of hanging it; the temporary's name holds the child's process id.
TEST(Telechargement, NomProvisoireOccupe) {
  const std::string r = test::Temporaire();
  test::Executer("mkdir -p '" + r + "/servi'");
  test::EcrireOctets(r + "/servi/tuile.png", "contenu de la tuile");
  test::ServeurEssai serveur(test::ServeurEssai::Http, r + "/servi");
  ASSERT_TRUE(serveur.Pret());
  const std::string adresse = serveur.Adresse() + "/tuile.png", cible = r + "/copie", victime = r + "/victime";
  using plateforme::NatureNom;
  const struct {
    const char* nom;
    std::function<bool(const std::string&)> poser;
    bool racine;      // needs root to give the file to another user
    NatureNom reste;  // what stays at the temporary's name (Absent: the download is done)
  } cas[] = {
      {"tube", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }, false, NatureNom::Autre},
      {"lien", [&](const std::string& p) { return symlink(victime.c_str(), p.c_str()) == 0; }, false, NatureNom::Lien},
      {"fichier d'un autre",
       [](const std::string& p) {
         test::EcrireOctets(p, "a l'autre");
         return chown(p.c_str(), 1, 1) == 0;
       },
       true, NatureNom::FichierEtranger},
      {"reste du programme",
       [](const std::string& p) {
         test::EcrireOctets(p, "reste d'un telechargement coupe, plus long que la tuile");
         return true;
       },
       false, NatureNom::Absent},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.racine && geteuid() != 0) continue;
    test::EcrireOctets(victime, "a garder");
    // 0: done; 1: refused, the name said taken; 2: could not lay the case;
    // 3: another answer.
    const int code = test::EnfantSousLimiteTaille(1LL << 40, [&] {
      alarm(5);
      const std::string provisoire = cible + ".part" + std::to_string(static_cast<long>(getpid()));
      if (!c.poser(provisoire)) return 2;
      const HRESULT h = URLDownloadToFileA(nullptr, adresse.c_str(), cible.c_str(), 0, nullptr);
      if (h == S_OK) return 0;
      return h == E_FAIL && plateforme::DerniereErreurTelechargement(nullptr) == std::strerror(EEXIST) ? 1 : 3;
    });
    EXPECT_EQ(code, c.reste == NatureNom::Absent ? 0 : 1) << "-1: the download waited";
    EXPECT_EQ(test::LireOctets(victime), "a garder");
    const auto provisoires = plateforme::ListerRepertoire(r.c_str(), "copie.part*");
    EXPECT_EQ(provisoires.size(), c.reste == NatureNom::Absent ? 0u : 1u);
    if (c.reste == NatureNom::Absent) {
      EXPECT_EQ(test::LireOctets(cible), "contenu de la tuile");
    } else {
      EXPECT_FALSE(plateforme::ExisteChemin(cible.c_str()));
    }
    for (const auto& p : provisoires) {
      const std::string provisoire = r + "/" + p.nom;
      EXPECT_EQ(plateforme::NatureDuNom(provisoire.c_str()), c.reste);
      if (c.reste == NatureNom::FichierEtranger) {
        EXPECT_EQ(test::LireOctets(provisoire), "a l'autre");
      }
      plateforme::SupprimerFichier(provisoire.c_str());
    }
    plateforme::SupprimerFichier(cible.c_str());
  }
}
