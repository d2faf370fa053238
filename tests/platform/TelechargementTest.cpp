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

// Something at the temporary's name: a leftover of the user's own is
// replaced; another user's pipe, link or file, in a shared sticky folder
// where it may not be taken away, is neither waited on, written through
// nor removed, and the download fails saying the name is taken. Each
// download runs in a child, as an ordinary user where the tests run as
// root, that an alarm ends, so that one waiting on the pipe fails the test
// instead of hanging it.
TEST(Telechargement, NomProvisoireOccupe) {
  const bool racine = geteuid() == 0;
  const uid_t qui = racine ? 65533 : geteuid(), autre = 65534;
  const std::string r = test::Temporaire();
  test::Executer("mkdir -p '" + r + "/servi' '" + r + "/partage'");
  ASSERT_EQ(chmod((r + "/partage").c_str(), 01777), 0);
  test::EcrireOctets(r + "/servi/tuile.png", "contenu de la tuile");
  test::ServeurEssai serveur(test::ServeurEssai::Http, r + "/servi");
  ASSERT_TRUE(serveur.Pret());
  const std::string adresse = serveur.Adresse() + "/tuile.png", cible = r + "/partage/copie",
                    provisoire = cible + ".vtmp", victime = r + "/victime";
  using plateforme::NatureNom;
  const struct {
    const char* nom;
    std::function<bool(const std::string&)> poser;
    uid_t proprietaire;  // whose it is (another user's needs root)
    NatureNom reste;     // what stays at the temporary's name (Absent: the download is done)
  } cas[] = {
      {"tube", [](const std::string& p) { return mkfifo(p.c_str(), 0666) == 0; }, autre, NatureNom::Autre},
      {"lien", [&](const std::string& p) { return symlink(victime.c_str(), p.c_str()) == 0; }, autre,
       NatureNom::Lien},
      {"fichier d'un autre",
       [](const std::string& p) {
         test::EcrireOctets(p, "a l'autre");
         return true;
       },
       autre, NatureNom::FichierEtranger},
      {"reste du programme",
       [](const std::string& p) {
         test::EcrireOctets(p, "reste d'un telechargement coupe, plus long que la tuile");
         return true;
       },
       qui, NatureNom::Absent},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.proprietaire != qui && !racine) continue;
    test::EcrireOctets(victime, "a garder");
    ASSERT_TRUE(c.poser(provisoire));
    ASSERT_EQ(lchown(provisoire.c_str(), c.proprietaire, c.proprietaire), 0);
    // 0: done; 1: refused, the name said taken; 3: another answer.
    const int code = test::EnfantComme(qui, [&] {
      alarm(5);
      const HRESULT h = URLDownloadToFileA(nullptr, adresse.c_str(), cible.c_str(), 0, nullptr);
      if (h == S_OK) return 0;
      return h == E_FAIL && plateforme::DerniereErreurTelechargement(nullptr) == std::strerror(EEXIST) ? 1 : 3;
    });
    EXPECT_EQ(code, c.reste == NatureNom::Absent ? 0 : 1) << "-1: the download waited";
    EXPECT_EQ(test::LireOctets(victime), "a garder");
    EXPECT_EQ(plateforme::NatureDuNom(provisoire.c_str()), c.reste);
    if (c.reste == NatureNom::Absent) {
      EXPECT_EQ(test::LireOctets(cible), "contenu de la tuile");
    } else {
      EXPECT_FALSE(plateforme::ExisteChemin(cible.c_str()));
    }
    if (c.reste == NatureNom::FichierEtranger) {
      EXPECT_EQ(test::LireOctets(provisoire), "a l'autre");
    }
    // One name: the file, or what lay at the temporary's; no lock left.
    EXPECT_EQ(plateforme::ListerRepertoire((r + "/partage").c_str()).size(), 1u);
    plateforme::SupprimerFichier(provisoire.c_str());
    plateforme::SupprimerFichier(cible.c_str());
  }
}
