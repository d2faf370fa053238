#include "platform/Fichier.h"
#include "platform/Telechargement.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"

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
