// The masks of the database as the Shapefile import reads them: the mask
// test of the import and the preview of its dialog.
#include "import/MasqueImport.h"

#include "document/ArcRelation.h"
#include "document/LiensDocument.h"
#include "import/DialogImporterShapefile.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Arcs = std::vector<std::vector<CPointQuiral>>;  // study-window units

// Writes "<chemin>.arc" as the split writes a mask: the count, then each arc
// from block 2 on.
void EcrireMasque(const std::string& chemin, const Arcs& arcs) {
  std::FILE* f = test::OuvrirEcriture((chemin + ".arc").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  auto arc = std::make_unique<ArcRelation>();
  int bloc = 2;
  for (const auto& sommets : arcs) {
    arc->NombreSommets = static_cast<int>(sommets.size());
    for (int i = 0; i < arc->NombreSommets; ++i) arc->Sommets[i] = sommets[static_cast<std::size_t>(i)];
    bloc = arc->Ecrire(f, 20, 2, bloc);
  }
  const int32_t tete[2] = {static_cast<int32_t>(arcs.size()), 8};
  std::fseek(f, 0, SEEK_SET);
  std::fwrite(tete, 4, 2, f);
  std::fclose(f);
}

// A vertex as the file holds it (floats), in document units.
CPointQuiral Document(const CPointQuiral& p) {
  double x, y;
  Liens.FenetreVersDocument(static_cast<float>(p.x), static_cast<float>(p.y), x, y);
  return {x, y};
}

// The rule itself, over every segment: a crossing when the segment's lower
// end is at or below y, its upper end above, and it meets the line through
// the point left of it; inside when the crossings are odd.
int ContientSansIndex(const Arcs& arcsDocument, double x, double y) {
  int croisements = 0;
  for (const auto& sommets : arcsDocument)
    for (std::size_t i = 1; i < sommets.size(); ++i) {
      CPointQuiral a = sommets[i - 1], b = sommets[i];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;
      if (a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) < x) ++croisements;
    }
  return croisements & 1;
}

CPointQuiral Fenetre(double x, double y) {
  double u, v;
  Liens.DocumentVersFenetre(x, y, u, v);
  return {u, v};
}

// The preview as the mask's cells give it: every row built whole, preview row
// j showing source row floor(j s), column i the cells floor(i s) up to
// floor((i + 1) s) (at least one, never past the columns); a row the file
// does not finish is not shown.
void ApercuSelonLesCellules(int colonnes, int rangees, const std::string& runs, unsigned char apercu[121][121],
                            int& lignes) {
  std::memset(apercu, 0, 121 * 121);
  lignes = 0;
  std::vector<std::vector<unsigned char>> cellules;
  const char* p = runs.c_str();
  int valeur, longueur, lus;
  std::vector<unsigned char> rangee;
  while (std::sscanf(p, "%d %d%*c%n", &valeur, &longueur, &lus) == 2) {
    p += lus;
    for (int k = 0; k < longueur && static_cast<int>(rangee.size()) < colonnes; ++k) rangee.push_back(valeur == 1);
    if (static_cast<int>(rangee.size()) == colonnes) {
      cellules.push_back(rangee);
      rangee.clear();
    }
  }
  const double s = rangees / 120.0;
  for (int j = 0; j <= 120; ++j) {
    const int source = static_cast<int>(std::floor(j * s));
    if (source >= rangees || source >= static_cast<int>(cellules.size())) break;
    for (int i = 0; i <= 120; ++i) {
      const int debut = static_cast<int>(std::floor(i * s));
      const int fin = std::min(colonnes, std::max(debut + 1, static_cast<int>(std::floor((i + 1) * s))));
      for (int k = debut; k < fin; ++k)
        if (cellules[static_cast<std::size_t>(source)][static_cast<std::size_t>(k)]) apercu[j][i] = 1;
    }
    lignes = j + 1;
  }
}

}  // namespace

// Small mask files that once took time or memory out of proportion to their
// size: each is read within a bound on processor time and on its largest
// allocation, and still gives its answers.
TEST(MasquesHostiles, LusDansLeurBorne) {
  const std::string dossier = test::Temporaire();
  struct Cas {
    const char* nom;
    std::function<void()> ecrire;
    std::function<void()> lire;  // checks the answers
    std::size_t allocation;      // largest block, bytes
  } cas[] = {
      {"zigzag mask over its whole height (200 KB)",
       [&] {
         // Five arcs of 5,000 vertices, each segment from the bottom of the
         // mask to its top: every one spans every band of the old index.
         Arcs arcs(5);
         for (int a = 0; a < 5; ++a)
           for (int i = 0; i < ArcRelation::MaxSommets; ++i)
             arcs[static_cast<std::size_t>(a)].push_back(Fenetre(600 + a * 100 + i * 0.01, i % 2 ? 3000 : 3600));
         EcrireMasque(dossier + "/zigzag", arcs);
       },
       [&] {
         MasqueImport masque;
         ASSERT_EQ(masque.Charger((dossier + "/zigzag").c_str()), MasqueImport::Charge);
         // 24,995 segments cross the middle line: odd right of them all,
         // none left of them.
         EXPECT_EQ(masque.Contient(2000, 3300), 1);
         EXPECT_EQ(masque.Contient(500, 3300), 0);
         EXPECT_EQ(masque.Contient(2000, 3700), 0);
       },
       8u << 20},
      {"preview of a mask declaring 1,000,000 columns (100 KB)",
       [&] {
         test::EcrireOctets(dossier + "/large.car", "0 0\n0\n1000000\n10000\n");
         std::string runs;
         for (int r = 0; r < 10000; ++r) runs += "1 1000000\n";
         test::EcrireOctets(dossier + "/large.msk", runs);
       },
       [&] {
         static unsigned char apercu[121][121];
         int lignes = 0;
         ASSERT_TRUE(LireApercuMasque(dossier.c_str(), "large", apercu, lignes));
         EXPECT_EQ(lignes, 120);
         int bleus = 0;
         for (int j = 0; j < 121; ++j)
           for (int i = 0; i < 121; ++i) bleus += apercu[j][i];
         EXPECT_EQ(bleus, 120 * 121);
       },
       256u << 10},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    c.ecrire();
    const double debut = test::SecondesProcesseur();
    test::PlusGrandeAllocation allocation;
    c.lire();
    EXPECT_LT(test::SecondesProcesseur() - debut, 1.0);
    if (test::PlusGrandeAllocation::Mesuree()) {
      EXPECT_LT(allocation.Octets(), c.allocation);
    }
  }
}

// The index of the mask gives what the rule gives over every segment, on
// masks of every shape: a square with a hole, a star of many thin points, a
// closed zigzag, horizontal edges and vertices at the heights tested.
TEST(MasqueImport, ReponsesDeLaRegle) {
  const std::string dossier = test::Temporaire();
  auto carre = [](double x0, double y0, double c) {
    return std::vector<CPointQuiral>{Fenetre(x0, y0), Fenetre(x0, y0 + c), Fenetre(x0 + c, y0 + c),
                                     Fenetre(x0 + c, y0), Fenetre(x0, y0)};
  };
  std::vector<CPointQuiral> etoile;
  for (int i = 0; i <= 400; ++i) {
    const double angle = i * 2 * M_PI / 400, rayon = i % 2 ? 40 : 400;
    etoile.push_back(Fenetre(1000 + rayon * std::cos(angle), 4000 + rayon * std::sin(angle)));
  }
  std::vector<CPointQuiral> zigzag;
  for (int i = 0; i < 2000; ++i) zigzag.push_back(Fenetre(700 + i * 0.3, i % 2 ? 3700 : 4300));
  zigzag.push_back(Fenetre(700 + 1999 * 0.3, 4500));
  zigzag.push_back(Fenetre(700, 4500));
  zigzag.push_back(zigzag.front());
  std::vector<CPointQuiral> escalier;
  for (int i = 0; i < 60; ++i) {
    escalier.push_back(Fenetre(800 + i * 10, 3800 + i * 10));
    escalier.push_back(Fenetre(810 + i * 10, 3800 + i * 10));
  }
  escalier.push_back(Fenetre(1400, 3800));
  escalier.push_back(escalier.front());
  struct Cas {
    const char* nom;
    Arcs arcs;
  } cas[] = {
      {"square with a hole", {carre(600, 3600, 600), carre(800, 3800, 200)}},
      {"star", {etoile}},
      {"closed zigzag", {zigzag}},
      {"stairs", {escalier}},
      {"one segment", {{Fenetre(700, 3700), Fenetre(900, 4100)}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = dossier + "/m" + std::to_string(&c - cas);
    EcrireMasque(chemin, c.arcs);
    MasqueImport masque;
    ASSERT_EQ(masque.Charger(chemin.c_str()), MasqueImport::Charge);
    Arcs arcsDocument;
    for (const auto& sommets : c.arcs) {
      arcsDocument.emplace_back();
      for (const CPointQuiral& p : sommets) arcsDocument.back().push_back(Document(p));
    }
    // Points on a grid over the mask and beyond, and at every vertex's height.
    std::vector<double> hauteurs;
    for (int k = 0; k <= 120; ++k) hauteurs.push_back(3500 + k * 10.25);
    for (const auto& sommets : arcsDocument)
      for (const CPointQuiral& p : sommets) hauteurs.push_back(p.y);
    std::sort(hauteurs.begin(), hauteurs.end());
    hauteurs.erase(std::unique(hauteurs.begin(), hauteurs.end()), hauteurs.end());
    int dedans = 0, differences = 0;
    for (double y : hauteurs)
      for (int k = 0; k <= 60; ++k) {
        const double x = 450 + k * 21.1;
        const int attendu = ContientSansIndex(arcsDocument, x, y);
        dedans += attendu;
        if (masque.Contient(x, y) != attendu && ++differences <= 5) ADD_FAILURE() << x << ", " << y;
      }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(dedans, 0);
  }
}

// The preview shows what the mask's cells hold, whatever the proportion of
// rows to the preview's 120 and of columns to rows, runs cut at a row's end,
// runs of no length and values other than 1 included.
TEST(DialogueShapefile, ApercuSelonLesCellules) {
  const std::string dossier = test::Temporaire();
  std::srand(7);
  auto aleatoire = [](int colonnes, int rangees) {
    std::string runs;
    for (int r = 0; r < rangees; ++r)
      for (int remplies = 0; remplies < colonnes;) {
        const int longueur = std::rand() % 40 - 2;  // some of no length, the last cut at the row's end
        runs += std::to_string(std::rand() % 3) + " " + std::to_string(longueur) + "\n";
        remplies += std::max(longueur, 0);
      }
    return runs;
  };
  struct Cas {
    const char* nom;
    int colonnes, rangees;
    std::string runs;
  } cas[] = {
      {"rows not a multiple of 120", 500, 371, aleatoire(500, 371)},
      {"more columns than rows", 2000, 130, aleatoire(2000, 130)},
      {"fewer columns than rows", 90, 700, aleatoire(90, 700)},
      {"fewer than 120 rows", 300, 45, aleatoire(300, 45)},
      {"last row unfinished", 200, 300, aleatoire(200, 300).substr(0, 9000)},
      {"one cell", 1, 1, "1 1\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    test::EcrireOctets(dossier + "/m.car",
                       "0 0\n0\n" + std::to_string(c.colonnes) + "\n" + std::to_string(c.rangees) + "\n");
    test::EcrireOctets(dossier + "/m.msk", c.runs);
    static unsigned char apercu[121][121], attendu[121][121];
    int lignes = 0, lignesAttendues = 0;
    ASSERT_TRUE(LireApercuMasque(dossier.c_str(), "m", apercu, lignes));
    ApercuSelonLesCellules(c.colonnes, c.rangees, c.runs, attendu, lignesAttendues);
    EXPECT_EQ(lignes, lignesAttendues);
    int differences = 0, bleus = 0;
    for (int j = 0; j < lignesAttendues; ++j)
      for (int i = 0; i < 121; ++i) {
        bleus += attendu[j][i];
        if (apercu[j][i] != attendu[j][i] && ++differences <= 5) ADD_FAILURE() << j << ", " << i;
      }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(bleus, 0);
  }
}
