// Representation records: the ".dft" files of the demonstration database and
// the reader's edge cases; then the drawers on a memory device context.
#include "commun/EnvironnementAffichage.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "database/TracerSymbole.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "tests/common/BaseEssai.h"
#include "tests/database/RelationsEssai.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The demonstration database, copied (opening it writes into the user's
// directory).
class DftDemo : public ::testing::Test {
 protected:
  // Each test gets its own temporary copy of the demonstration data ("/." copies the directory's
  // contents, not the directory), so files written or changed by a test stay out of the source
  // tree; the RacineEssai is built over that copy before Ouvrir, and a return other than 1 stops
  // the test.
  void SetUp() override {
    racine_ = test::Temporaire();
    test::Executer("cp -r '" + test::Source("data/demo") + "/.' '" + racine_ + "'");
    dans_ = std::make_unique<test::RacineEssai>(racine_);
    ASSERT_EQ(base_.Ouvrir("demo", "base/demo", "tous", "Demo user", "users/demo"), 1);
  }
  // The session is closed before the RacineEssai is released, the reverse of the order SetUp
  // builds them in.
  void TearDown() override {
    base_.Fermer();
    dans_.reset();
  }
  // Every call writes the same essai.dft, so each block in CasLimites overwrites the file read by
  // the block before it.
  std::string Fichier(const std::string& contenu) {
    const std::string chemin = racine_ + "/essai.dft";
    test::EcrireOctets(chemin, contenu);
    return chemin;
  }
  std::string racine_;
  std::unique_ptr<test::RacineEssai> dans_;
  SessionBase base_;
};

// LireFichierDft fills only the records it is handed; nullptr stands for a kind of record the
// caller does not want.
TEST_F(DftDemo, FichiersDeLaDemo) {
  RepresentationPixel pixel(&base_);
  RepresentationZone zone(&base_);
  RepresentationLigne ligne(&base_);
  RepresentationSymbole symbole(&base_);
  ASSERT_EQ(LireFichierDft("base/demo/Pays.dft", &base_, &pixel, &zone, &ligne, &symbole), 1);
  EXPECT_STREQ(zone.NomRelation, "Pays");
  EXPECT_EQ(zone.ModeRemplissage, 1);
  EXPECT_STREQ(zone.NomAttribut, "Surface");
  EXPECT_GT(zone.Attribut, 0);
  EXPECT_EQ(zone.NombreCouleurs, 10);
  EXPECT_EQ(zone.Couleurs[0], 0xCCFFFFu);
  EXPECT_EQ(zone.Maximum, 17000000.0f);
  EXPECT_EQ(zone.ModeContours, 1);
  EXPECT_EQ(zone.CouleurContour, 0x404040u);
  EXPECT_STREQ(pixel.NomRelation, "aucun");  // no pixel block

  // The same line record is reused: each read replaces the fields that the test then checks.
  ASSERT_EQ(LireFichierDft("base/demo/Limites.dft", &base_, nullptr, nullptr, &ligne, nullptr), 1);
  EXPECT_EQ(ligne.ModeLignes, 3);
  EXPECT_EQ(ligne.AttributNumerique, 0);
  EXPECT_GT(ligne.AttributNominal, 0);
  ASSERT_EQ(ligne.NombreValeurs, 2);
  EXPECT_EQ(ligne.CouleursLegende[0], 0xC0u);
  EXPECT_EQ(ligne.StylesLegende[0], 2);
  EXPECT_EQ(ligne.EpaisseursLegende[1], 10.0);

  ASSERT_EQ(LireFichierDft("base/demo/Centres.dft", &base_, nullptr, nullptr, nullptr, &symbole), 1);
  EXPECT_EQ(symbole.ModeSymboles, 1);
  EXPECT_EQ(symbole.Forme, 2);
  EXPECT_EQ(symbole.CouleurRemplissage, 0xFFFFu);
  EXPECT_EQ(symbole.Taille, 150.0);
  EXPECT_EQ(symbole.ValeursActives, 1);
  EXPECT_GT(symbole.AttributValeurs, 0);
  EXPECT_EQ(symbole.DecalageY, -200);
  EXPECT_STREQ(symbole.PoliceValeurs.lfFaceName, "Arial");
  EXPECT_EQ(symbole.TypeDiagramme, 0);

  ASSERT_EQ(LireFichierDft("base/demo/Mosaique.dft", &base_, &pixel, nullptr, nullptr, nullptr), 1);
  EXPECT_STREQ(pixel.NomRelation, "Mosaique");
  EXPECT_EQ(pixel.ModeDessin, 1);
  EXPECT_EQ(pixel.NombreCouleurs, 10);
  EXPECT_EQ(pixel.Couleurs[9], 0x143C00u);
  // A missing file gives 0, not 1.
  EXPECT_EQ(LireFichierDft("base/demo/absent.dft", &base_, &pixel, nullptr, nullptr, nullptr), 0);
}

// n lines holding "0", e.g. Reserves(3) gives "0\n0\n0\n"; they fill the reserved fields so the
// reader stays in step with the blocks after them.
std::string Reserves(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "0\n";
  return s;
}

TEST_F(DftDemo, CasLimites) {
  // A zone block in modes 0 and 0, then a line block naming another
  // relation, mode 2 with a main interval of 0.
  {
    RepresentationZone zone(&base_);
    RepresentationLigne ligne(&base_);
    const std::string f = Fichier("0\n1\nPays\n0\n0\n" + Reserves(8) + "1\nLimites\n2\nLongueur\n1 1\n0 40\n100 5\n"
                                  "FF FF00\n0 0\nFF FF00\n-8 0 0 0 400 0 0 0 0 0 0 0 0\nArial\n"
                                  "-8 0 0 0 400 0 0 0 0 0 0 0 0\nArial\n60 60\n" + Reserves(9) + "0\n");
    ASSERT_EQ(LireFichierDft(f.c_str(), &base_, nullptr, &zone, &ligne, nullptr), 1);
    EXPECT_EQ(zone.ModeRemplissage, 0);
    EXPECT_EQ(zone.ModeContours, 0);
    EXPECT_STREQ(ligne.NomRelation, "Limites");
    EXPECT_EQ(ligne.ModeLignes, 2);
    // The file's main interval of 0 comes back as 200.
    EXPECT_EQ(ligne.EquidistanceMaitresse, 200.0);
    EXPECT_EQ(ligne.CouleurSecondaire, 0xFF00u);
  }
  // Mode 3 with two attributes the relation lacks turns into mode 1.
  {
    RepresentationLigne ligne(&base_);
    // On "FF 2 7.5" the colour is read in hexadecimal and the thickness as a decimal, giving 0xFF
    // and 7.5.
    const std::string f = Fichier("0\n0\n1\nLimites\n3\nFF 2 7.5\nabsent\n0 1\n0 5 5\nabsent aussi\n0\n" +
                                  Reserves(9) + "0\n");
    ASSERT_EQ(LireFichierDft(f.c_str(), &base_, nullptr, nullptr, &ligne, nullptr), 1);
    EXPECT_EQ(ligne.ModeLignes, 1);
    EXPECT_EQ(ligne.Couleur, 0xFFu);
    EXPECT_EQ(ligne.Epaisseur, 7.5);
  }
  // Over-long counts: 102 legend entries (a value of 40 characters, a label
  // "aucun", a value "aucun", a carriage return kept) and 300 colours are
  // read whole; the contour block after them is read in step.
  {
    RepresentationZone zone(&base_);
    // Entry 0 carries a 40-character value, entry 1 the value and label "aucun", entry 2 a value
    // ending in a carriage return; the others are "v<i>" labelled "l<i>".
    std::string s = "0\n1\nPays\n1\n0\nNom\n102\n";
    for (int i = 0; i < 102; ++i) {
      const std::string valeur = i == 0 ? std::string(40, 'v') : i == 1 ? "aucun" : i == 2 ? "CR\r" : "v" + std::to_string(i);
      s += valeur + "\n" + (i == 1 ? std::string("aucun") : "l" + std::to_string(i)) + "\n" + std::to_string(i) + " 1\n";
    }
    s += "0 1\n1 100 0\n300\n";
    for (int i = 0; i < 300; ++i) s += "ABC\n";
    s += "0 1\nF0F0F0 0 100 10 1000 10\n0\n1\n123456 0 5.0\n\n1 1 1\n1 0 5\n2 0 5\n3 0 5\n" + Reserves(8) + "0\n0\n";
    const std::string f = Fichier(s);
    ASSERT_EQ(LireFichierDft(f.c_str(), &base_, nullptr, &zone, nullptr, nullptr), 1);
    // Only the first 100 of the 102 entries are kept, the 40-character value is cut to 32, and the
    // label "aucun" is stored empty while the value "aucun" is kept as written.
    EXPECT_EQ(zone.NombreValeurs, 100);
    EXPECT_EQ(std::strlen(zone.Valeurs[0]), 32u);
    EXPECT_STREQ(zone.Valeurs[1], "aucun");
    EXPECT_STREQ(zone.Libelles[1], "");
    EXPECT_STREQ(zone.Valeurs[2], "CR\r");
    // Of the 300 colour lines only 256 are stored, each "ABC" read as hexadecimal 0xABC; the rest
    // are still consumed, which is why the contour colour and exterior colour after them come out
    // right.
    EXPECT_EQ(zone.NombreCouleurs, 256);
    EXPECT_EQ(zone.Couleurs[255], 0xABCu);
    EXPECT_EQ(zone.ModeContours, 1);
    EXPECT_EQ(zone.CouleurContour, 0x123456u);
    EXPECT_EQ(zone.CouleurExterieur, 3u);
  }
  // A numeric palette with symbols in mode 1: colours read, palette off;
  // the default diagram colours are grey levels.
  {
    RepresentationSymbole symbole(&base_);
    // Before any file is read, index 259 holds the same grey as index 3.
    EXPECT_EQ(symbole.CouleursDiagramme[3], PALETTERGB(3, 3, 3));
    EXPECT_EQ(symbole.CouleursDiagramme[259], PALETTERGB(3, 3, 3));
    std::string s = "0\n0\n0\n1\nCentres\n1\n0\n1\n2\nFFFF 0\n1 15.0 150.0\naucun\n0 1 1\n0 0 100 400 400\naucun\n0\n"
                    "0\n0\n1\n0 10\n";
    // 256 colour lines of "77", each read as hexadecimal 0x77, as Couleurs[200] shows.
    for (int i = 0; i < 256; ++i) s += "77\n";
    s += "0\n" + Reserves(6);
    const std::string f = Fichier(s);
    ASSERT_EQ(LireFichierDft(f.c_str(), &base_, nullptr, nullptr, nullptr, &symbole), 1);
    // The palette flag is off after the read even though the colours themselves are stored.
    EXPECT_EQ(symbole.PaletteActive, 0);
    EXPECT_EQ(symbole.Couleurs[200], 0x77u);
    EXPECT_EQ(symbole.Maximum, 10.0f);
  }
}

}  // namespace
