/*
 * Checks two parts. The first writes an arc's header and vertices into 48-byte blocks of a file,
 * reads them back and reads them again after the vertex count is corrupted; it also checks the
 * arc's distance to a point. The second fills a scan table with value changes at positions on each
 * line, then expands them into run-length text and into an int image, by rows or by columns. The
 * fixture sizes the table from the client area in the shared display environment, so those sizes
 * are set before Initialiser, and TearDown sets them back to zero.
 */
#include "document/ArcRelation.h"
#include "document/TableBalayage.h"
#include "commun/EnvironnementAffichage.h"
#include "tests/common/Test.h"

#include "platform/Fichier.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

std::string LireFichier(const std::string& chemin) {
  return test::LireOctets(chemin);
}

TEST(ArcRelationTest, BlocsEcritsEtRelus) {
  const std::string chemin = test::Temporaire() + "/arcs";
  std::FILE* f = test::OuvrirEcriture(chemin.c_str(), "w+b");
  ASSERT_NE(f, nullptr);
  auto arc = std::make_unique<ArcRelation>();
  arc->Initialiser();
  // Vertices run from (10, 20) to (16, 14), which gives the window 10, 14, 16, 20 checked below.
  for (int i = 0; i < 7; ++i) arc->Sommets[i].Definir(10 + i, 20 - i);
  arc->NombreSommets = 7;
  // Block n starts at (n - 1) * 48 bytes. The header fills block 10, and the seven pairs, six per
  // block, take all of block 11 and one pair of block 12. The call returns the next free block.
  EXPECT_EQ(arc->Ecrire(f, 21, 2, 10), 13);  // blocks 10, 11 and 12
  arc->NombreSommets = 6;
  EXPECT_EQ(arc->Ecrire(f, 22, 21, 1), 3);
  arc->NombreSommets = 0;
  // Header in block 3, one block of zero pairs in block 4, and 5 returned.
  EXPECT_EQ(arc->Ecrire(f, 23, 2, 3), 5);  // an index block and one block of zero pairs
  std::fflush(f);
  const std::string octets = LireFichier(chemin);
  // The highest block written is 12, so the file is exactly twelve blocks long.
  ASSERT_EQ(octets.size(), 12u * 48u);
  int entete[4];
  // In block 10's header, the first int is the first argument (21), the third is the vertex count
  // (7) and the fourth is the next free block (13).
  std::memcpy(entete, octets.data() + 9 * 48, 16);
  EXPECT_EQ(entete[0], 21);
  EXPECT_EQ(entete[2], 7);
  EXPECT_EQ(entete[3], 13);
  float fenetre[4];
  std::memcpy(fenetre, octets.data() + 9 * 48 + 16, 16);
  EXPECT_EQ(fenetre[0], 10.0f);
  EXPECT_EQ(fenetre[1], 14.0f);
  EXPECT_EQ(fenetre[2], 16.0f);
  EXPECT_EQ(fenetre[3], 20.0f);
  float paire[2];
  std::memcpy(paire, octets.data() + 11 * 48 + 8, 8);  // the 8th pair: padding
  EXPECT_EQ(paire[0], 0.0f);

  auto lu = std::make_unique<ArcRelation>();
  int g, d, s;
  lu->LireEntete(f, 10, g, d, s);
  EXPECT_EQ(g, 21);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(s, 13);
  ASSERT_EQ(lu->LireSommets(f, 10), 1);
  ASSERT_EQ(lu->NombreSommets, 7);
  EXPECT_EQ(lu->Sommets[6].x, 16);
  EXPECT_EQ(lu->Sommets[6].y, 14);

  // A count beyond the record, and a file too short for its vertices.
  const int enorme = 6000;
  // This offset is the vertex count in block 10's header; a refused read returns 0 and leaves the
  // arc with no vertices.
  std::fseek(f, 9 * 48 + 8, SEEK_SET);
  std::fwrite(&enorme, 4, 1, f);
  std::fflush(f);
  EXPECT_EQ(lu->LireSommets(f, 10), 0);
  EXPECT_EQ(lu->NombreSommets, 0);
  // Twenty pairs need four pair blocks after block 10, but the file ends at block 12.
  const int trop = 20;
  std::fseek(f, 9 * 48 + 8, SEEK_SET);
  std::fwrite(&trop, 4, 1, f);
  std::fflush(f);
  EXPECT_EQ(lu->LireSommets(f, 10), 0);
  std::fclose(f);

  int segment;
  // The arc still has no vertices after the last write, so the result is 1e30.
  EXPECT_EQ(arc->CalculerDistance(0, 0, segment), 1e30);
  arc->NombreSommets = 3;
  arc->Sommets[0].Definir(0, 0);
  arc->Sommets[1].Definir(10, 0);
  arc->Sommets[2].Definir(10, 10);
  // (12, 6) lies 2 from segment (10,0)-(10,10) and about 6.3 from (0,0)-(10,0), so segment 2 wins;
  // segments are numbered from 1.
  EXPECT_DOUBLE_EQ(arc->CalculerDistance(12, 6, segment), 2);
  EXPECT_EQ(segment, 2);
}

class TableBalayageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Environnement.LargeurClient = 100;
    Environnement.HauteurClient = 3;
    table = std::make_unique<TableBalayage>();
    table->Initialiser();
  }
  void TearDown() override { Environnement.LargeurClient = Environnement.HauteurClient = 0; }
  std::vector<int> Ligne(int r) {
    // Row r of the row-major image starts at r * Largeur.
    std::vector<int> image(static_cast<std::size_t>(table->Largeur * table->Hauteur), -1);
    table->RemplirImage(image.data());
    return std::vector<int>(image.begin() + r * table->Largeur, image.begin() + (r + 1) * table->Largeur);
  }
  std::unique_ptr<TableBalayage> table;
};

TEST_F(TableBalayageTest, SegmentsDUneLigne) {
  // Added out of order, these come out sorted in the file. The last argument is the value from
  // that position on: 0 over 10 pixels, 25 over 20, then 0 over 70.
  table->AjouterCroisement(0, 30, 25, 0);
  table->AjouterCroisement(0, 10, 0, 25);
  table->AjouterCroisement(1, 40, 0, 30);  // two crossings at one position are applied together
  table->AjouterCroisement(1, 40, 30, 31);
  table->AjouterCroisement(1, 99, 31, 0);  // at width - 1: the run goes to the end
  const std::string chemin = test::Temporaire() + "/ftimage";
  ASSERT_TRUE(table->EcrireFichier(chemin.c_str()));
  EXPECT_EQ(LireFichier(chemin), "0 10\n25 20\n0 70\n0 40\n31 60\n0 100\n");
  const auto ligne = Ligne(1);
  EXPECT_EQ(ligne[39], 0);
  EXPECT_EQ(ligne[40], 31);
  EXPECT_EQ(ligne[99], 31);
}

TEST_F(TableBalayageTest, ColonnesEtPositionsHorsLigne) {
  // In column mode, list 2 is column 2 and the position is the row. Row 1 takes 7, and the
  // crossing at the last row leaves that row at 7.
  table->AjouterCroisement(2, 1, 0, 7);
  table->AjouterCroisement(2, 2, 7, 0);     // at height - 1
  table->AjouterCroisement(0, -5, 0, 9);    // before the line
  table->AjouterCroisement(0, 500, 9, 0);   // beyond it: the run stops at the edge
  table->AjouterCroisement(3000, 1, 0, 5);  // no such list: ignored
  std::vector<int> image(300, -1);
  table->RemplirImageColonnes(image.data());
  EXPECT_EQ(image[0 * 100 + 2], 0);
  EXPECT_EQ(image[1 * 100 + 2], 7);
  EXPECT_EQ(image[2 * 100 + 2], 7);
  EXPECT_EQ(image[2 * 100 + 0], 9);
  // Column 5 has no crossings, so it is written as 0, not left at -1.
  EXPECT_EQ(image[1 * 100 + 5], 0);
  // RemplirImage reads the same list 0 as row 0, where the crossing at -5 gives 9 across the whole
  // row.
  const auto ligne = Ligne(0);
  EXPECT_EQ(ligne[0], 9);
  EXPECT_EQ(ligne[99], 9);
}

TEST_F(TableBalayageTest, ZoneClienteEntiere) {
  // A client area wider and taller than 2,500 pixels keeps every line.
  Environnement.LargeurClient = 3000;
  Environnement.HauteurClient = 2600;
  // Calling Initialiser again takes the new client size.
  ASSERT_TRUE(table->Initialiser());
  EXPECT_EQ(table->Largeur, 3000);
  EXPECT_EQ(table->Hauteur, 2600);
  table->AjouterCroisement(2990, 100, 0, 7);
  table->AjouterCroisement(2990, 2590, 7, 0);
  std::vector<int> image(3000u * 2600u, -1);
  table->RemplirImageColonnes(image.data());
  EXPECT_EQ(image[150u * 3000u + 2990u], 7);
  EXPECT_EQ(image[2595u * 3000u + 2990u], 0);
  // The next column over gets 0, so columns with no crossings are written too.
  EXPECT_EQ(image[150u * 3000u + 2989u], 0);
  // The test only needs this call with no image to return.
  table->RemplirImage(nullptr);
}

}  // namespace
