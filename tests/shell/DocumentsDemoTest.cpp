// The demonstration user's documents opened in the demo database and saved
// under another name unchanged, as Document > Open and Save as do.
#include "commun/Utilitaires.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/Test.h"
#include "tests/shell/DemoOuverte.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kLargeur = 800, kHauteur = 600;

// The keyword lines of a header before its projection vector, without
// their line ends and without the ".Date" line that every save rewrites.
std::vector<std::string> LignesEntete(const std::string& car) {
  std::vector<std::string> lignes;
  std::size_t debut = 0;
  while (debut < car.size()) {
    std::size_t fin = car.find('\n', debut);
    if (fin == std::string::npos) fin = car.size();
    std::string ligne = car.substr(debut, fin - debut);
    debut = fin + 1;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne == ".Projection") break;
    if (ligne.rfind(".Date ", 0) != 0) lignes.push_back(ligne);
  }
  return lignes;
}

// The lines of a text, each with its line end.
std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes;
  for (std::size_t debut = 0, fin; debut < texte.size(); debut = fin) {
    fin = texte.find('\n', debut);
    fin = fin == std::string::npos ? texte.size() : fin + 1;
    lignes.push_back(texte.substr(debut, fin - debut));
  }
  return lignes;
}

std::string Cle(const std::string& ligne) { return ligne.substr(0, ligne.find_first_of(" \r\n")); }

// A header's bytes, line ends and projection vector included, less its
// ".Date" line, which every save rewrites, and the keyword lines that the
// header `reference` does not have (a save writes the defaults of what a
// header leaves out).
std::string OctetsEntete(const std::string& car, const std::string& reference) {
  std::set<std::string> cles;
  for (const std::string& ligne : Lignes(reference))
    if (ligne[0] == '.') cles.insert(Cle(ligne));
  std::string octets;
  for (const std::string& ligne : Lignes(car))
    if (ligne.rfind(".Date ", 0) != 0 && (ligne[0] != '.' || cles.count(Cle(ligne)))) octets += ligne;
  return octets;
}

std::string LigneFenetre(const std::string& car) {
  for (const std::string& ligne : LignesEntete(car))
    if (ligne.rfind(".Wind ", 0) == 0) return ligne;
  return "";
}

class DocumentsDemo : public ::testing::Test {
 protected:
  void SetUp() override {
    racine_ = test::CopierDemo();
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    Liens = LiensParDefaut();
    ASSERT_NO_FATAL_FAILURE(test::OuvrirDemo(kLargeur, kHauteur));
    doc_ = std::make_unique<CDocumentVecteur>();
  }
  void TearDown() override {
    doc_.reset();
    BaseOuverte.Fermer();
    Liens = LiensParDefaut();
    dans_.reset();
  }
  std::string racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  std::unique_ptr<CDocumentVecteur> doc_;
};

// Both documents span the world (countries across the 180th meridian and
// Antarctica; parallels from 180 W to 180 E): their extent is read back as
// it was written, and the data files come out byte for byte. Their headers
// are as the program writes them in the demo database (CR LF line ends, the
// database's projection vector): a save gives them back but for the lines
// of the save itself.
TEST_F(DocumentsDemo, OuvertEtSauveSousUnAutreNomGardeSonEtendue) {
  struct Cas {
    const char* nom;
    const char* extensions[2];
    bool enteteIdentique;  // Graticule's header has no creation line, which a save adds
  };
  const Cas cas[] = {{"Pays50m", {".zon", ".arc"}, true}, {"Graticule", {".lg", nullptr}, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string source = test::Source("data/demo/users/demo/") + c.nom;
    const std::string copie = racine_ + "/" + c.nom;
    ASSERT_EQ(doc_->LireDocument(source.c_str()), 1);
    CopierTronque(doc_->Chemin, sizeof doc_->Chemin, copie.c_str());
    ASSERT_EQ(doc_->EcrireFichiers(), 1);
    const std::string lu = test::LireOctets(source + ".car"), ecrit = test::LireOctets(copie + ".car");
    ASSERT_NE(LigneFenetre(lu), "");
    EXPECT_EQ(LigneFenetre(ecrit), LigneFenetre(lu));
    if (c.enteteIdentique) {
      EXPECT_EQ(LignesEntete(ecrit), LignesEntete(lu));
    }
    EXPECT_EQ(OctetsEntete(ecrit, lu), OctetsEntete(lu, lu));
    for (const char* extension : c.extensions) {
      if (extension) {
        EXPECT_TRUE(test::LireOctets(copie + extension) == test::LireOctets(source + extension)) << extension;
      }
    }
    doc_->Reinitialiser();
  }
}

}  // namespace
