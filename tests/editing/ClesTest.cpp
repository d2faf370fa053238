// The keys file, the key width and the automatic values of crossed lines.
#include "tests/editing/Moteur.h"

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class ClesTest : public testmoteur::TestMoteur {
 protected:
  std::string Cle(int i) {
    char cle[CDocumentVecteur::MaxTailleCle + 1];
    double v;
    doc->LireCleValeur(i, cle, v);
    return cle;
  }
  std::string Proposee() {
    char cle[CDocumentVecteur::MaxTailleCle + 64];
    doc->CleAutomatique(cle, sizeof cle);
    return cle;
  }
  std::set<std::string> ClesDuDocument() {
    std::set<std::string> cles;
    for (int i = 0; i < doc->NombreObjets; ++i) cles.insert(Cle(i));
    return cles;
  }
};

TEST_F(ClesTest, ExportPuisImport) {
  Creer(2, 3, 10);
  AjouterPoint(0, 0, "un  ");
  AjouterPoint(0, 0, "");
  AjouterPoint(0, 0, "trois");
  ASSERT_EQ(doc->ExporterCles(Chemin("Cles.txt").c_str()), 1);
  EXPECT_EQ(test::LireOctets(Chemin("Cles.txt")), "un\r\n\r\ntrois\r\n");
  doc->EcrireCleValeur(0, "x", 0);
  doc->EcrireCleValeur(2, "y", 0);
  doc->Modifie = doc->ARedessiner = 0;
  ASSERT_EQ(doc->ImporterCles(Chemin("Cles.txt").c_str()), 1);
  EXPECT_EQ(Cle(0), "un");
  EXPECT_EQ(Cle(1), "");
  EXPECT_EQ(Cle(2), "trois");
  EXPECT_EQ(doc->Modifie, 1);
  EXPECT_EQ(doc->ExporterCles(""), 0);
  EXPECT_EQ(doc->ImporterCles(Chemin("absent.txt").c_str()), 0);
  // A file that cannot be written is said, named with the cause.
  const std::string absent = dossier + "/pas/de/dossier.txt";
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(doc->ExporterCles(absent.c_str()), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte,
            "Erreur \xE0 l'ouverture du fichier " + absent + " ! (son dossier n'existe pas)");
}

TEST_F(ClesTest, ImportDeFichiersCourtsEtDeLignesLongues) {
  struct Cas {
    const char* nom;
    std::string fichier;
    std::vector<std::string> cles;
  };
  const Cas cas[] = {
      // The keys after the end of the file stay as they were.
      {"moins de lignes", "A\r\nB\r\n", {"A", "B", "k2", "k3"}},
      {"derniere ligne sans fin", "A\nB\nC", {"A", "B", "C", "k3"}},
      // 150 characters: 99 for one object, the other 51 for the next.
      {"ligne longue", std::string(99, 'a') + std::string(51, 'b') + "\n", {std::string(20, 'a'), std::string(20, 'b'), "k2", "k3"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    doc->Reinitialiser();
    Creer(2, 1, 20);
    for (int i = 0; i < 4; ++i) AjouterPoint(0, 0, ("k" + std::to_string(i)).c_str());
    test::EcrireOctets(Chemin("c.txt"), c.fichier);
    ASSERT_EQ(doc->ImporterCles(Chemin("c.txt").c_str()), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Cle(i), c.cles[static_cast<std::size_t>(i)]) << i;
  }
  doc->Reinitialiser();
  Creer(2, 2);
  EXPECT_EQ(doc->ImporterCles(Chemin("c.txt").c_str()), 0);  // values only
}

TEST_F(ClesTest, LargeurDesCles) {
  Creer(2, 1, 40);
  AjouterPoint(0, 0, "abcdefghijklmnopqrstuvwxyz");
  AjouterPoint(0, 0, "court");
  ASSERT_EQ(doc->ChangerTailleCle(10), 1);
  EXPECT_EQ(doc->TailleCle, 10);
  EXPECT_EQ(Cle(0), "abcdefghij");
  ASSERT_EQ(doc->ChangerTailleCle(150), 1);  // at most 100
  EXPECT_EQ(doc->TailleCle, 100);
  EXPECT_EQ(Cle(0), "abcdefghij");
  EXPECT_EQ(doc->Cles[100 + 10], ' ');  // widened keys are padded with blanks
  EXPECT_EQ(Cle(1), "court");
}

// The number of the next automatic key passes over the numbers whose key an
// object already has, keys compared as they read back from their field.
TEST_F(ClesTest, NumeroDeCleLibre) {
  struct Cas {
    const char* nom;
    int attribut, taille;
    const char *prefixe, *suffixe;
    int chiffres;
    std::vector<std::string> cles;
    int depuis, attendu;
  } cas[] = {
      {"libre", 1, 10, "", "", 4, {"0001", "0002", "0004"}, 3, 3},
      {"pris puis libre", 1, 10, "", "", 4, {"0003", "0001", "0004", "0006"}, 3, 5},
      {"autre nombre de chiffres", 1, 10, "", "", 4, {"003", "00003"}, 3, 3},
      {"blancs en fin de cle", 1, 10, "", "", 4, {"0003    "}, 3, 4},
      {"prefixe et suffixe", 3, 10, "Z-", "b", 2, {"Z-07b", "Z-08b", "Z-07", "Z-09"}, 7, 9},
      {"suffixe coupe par la largeur", 1, 5, "K", "-nord", 4, {"K0012", "K0013"}, 12, 14},
      // Every number gives the same key: none is better than the first.
      {"sans chiffres", 1, 10, "A", "", 0, {"A"}, 3, 3},
      {"valeurs seules", 2, 10, "", "", 4, {"", ""}, 1, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    doc->Reinitialiser();
    Creer(2, c.attribut, c.taille);
    doc->PrefixeCle = c.prefixe;
    doc->SuffixeCle = c.suffixe;
    doc->CleNbChiffres = c.chiffres;
    for (const std::string& cle : c.cles) AjouterPoint(0, 0, cle.c_str());
    EXPECT_EQ(doc->ChercherNumeroCleLibre(c.depuis), c.attendu);
  }
}

// Keys rewritten otherwise than one by one (a keys file, a prefix added to
// every key, narrower keys, another document added, an object deleted)
// after a first proposal: the next proposal still follows the keys.
TEST_F(ClesTest, CleProposeeApresReecritureDesCles) {
  struct Cas {
    const char* nom;
    std::vector<std::string> cles;
    std::function<void()> reecrire;
    std::string attendue;
  } cas[] = {
      {"fichier de cles", {"a", "b", "c"},
       [this] {
         test::EcrireOctets(Chemin("cles.txt"), "0001\n0002\n");
         ASSERT_EQ(doc->ImporterCles(Chemin("cles.txt").c_str()), 1);
       },
       "0003"},
      {"prefixe ajoute", {"01", "02", "x"},
       [this] { ASSERT_EQ(doc->ModifierCles(0, "00", "", 0, ""), 3); }, "0003"},
      {"cles raccourcies", {"0001-a", "0002-b", "x"},
       [this] { ASSERT_EQ(doc->ChangerTailleCle(4), 1); }, "0003"},
      {"document ajoute", {"x"},
       [this] {
         CDocumentVecteur autre;
         ASSERT_EQ(autre.CreerEntete("autre", 0, "", 2, 1, 10), 1);
         for (const char* cle : {"0001", "0002"}) ASSERT_GE(autre.AjouterObjet(1, 1, cle, 0), 0);
         CopierTronque(autre.Chemin, sizeof autre.Chemin, Chemin("autre").c_str());
         ASSERT_EQ(autre.EcrireFichiers(), 1);
         ASSERT_EQ(doc->AjouterDocument(Chemin("autre").c_str()), 1);
       },
       "0003"},
      // A key that is gone is free again.
      {"objet supprime", {"0001", "0002", "0003"},
       [this] { ASSERT_EQ(doc->SupprimerObjet(1, 0), 1); }, "0002"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    doc->Reinitialiser();
    Creer(2, 1, 10);
    for (const std::string& cle : c.cles) AjouterPoint(0, 0, cle.c_str());
    doc->CleValeurInitiale = 1;
    EXPECT_EQ(ClesDuDocument().count(Proposee()), 0u);
    c.reecrire();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Proposee(), c.attendue);
  }
}

// At full capacity the first free number is found once, as a read without
// a counter does it, passing over 497,999 numbered keys; then each of 2,000
// adds costs one look at the keys, not one at every key, and passes over
// the one number ahead whose key is taken.
TEST_F(ClesTest, CleLibreRapideAPleineCapacite) {
  Creer(2, 1, 10);
  doc->CleNbChiffres = 6;
  constexpr int Deja = CDocumentVecteur::MaxObjets - 2000;
  char cle[16];
  for (int i = 1; i < Deja; ++i) {
    std::snprintf(cle, sizeof cle, "%06d", i);
    AjouterPoint(0, 0, cle);
  }
  AjouterPoint(0, 0, "499000");
  doc->CleValeurInitiale = doc->ChercherNumeroCleLibre(1);
  EXPECT_EQ(doc->CleValeurInitiale, Deja);
  const double debut = test::SecondesProcesseur();
  for (int i = 0; i < 2000; ++i) ASSERT_GE(doc->AjouterObjet(1, 1, Proposee().c_str(), 0), 0);
  const double duree = test::SecondesProcesseur() - debut;
  EXPECT_EQ(Cle(Deja), "498000");
  EXPECT_EQ(Cle(Deja + 999), "498999");
  EXPECT_EQ(Cle(Deja + 1000), "499001");
  EXPECT_EQ(Cle(CDocumentVecteur::MaxObjets - 1), "500000");
  EXPECT_EQ(doc->CleValeurInitiale, 500001);
  EXPECT_LT(duree, 0.5);
}

// A counter and an increment read from a header can be any int: an add at
// the ends of the range keeps the counter an int.
TEST_F(ClesTest, CompteurAuxBornesDesEntiers) {
  struct Cas {
    const char* nom;
    int compteur, increment, attendu;
  } cas[] = {
      {"plus grand entier", 2147483647, 1, 2147483647},
      {"grand increment", 2147483000, 2147483647, 2147483647},
      {"plus petit entier", -2147483647 - 1, -1, -2147483647 - 1},
      {"ordinaire", 7, 3, 13},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    doc->Reinitialiser();
    Creer(2, 1, 12);
    doc->CleValeurInitiale = c.compteur;
    doc->CleIncrement = c.increment;
    ASSERT_GE(doc->AjouterObjet(1, 1, "a", 0), 0);
    ASSERT_GE(doc->AjouterObjet(1, 1, "b", 0), 0);
    EXPECT_EQ(doc->CleValeurInitiale, c.attendu);
  }
}

TEST_F(ClesTest, IncrementDesValeursDesLignesCroisees) {
  Creer(1, 2);
  // Lines crossed by the segment from (0, 0) eastwards at 5, 1 and 3.
  for (double x : {5.0, 1.0, 3.0}) AjouterLigne({{x, -1}, {x, 1}}, "", 99.0);
  AjouterLigne({{20, -1}, {20, 1}}, "", 99.0);  // not reached
  doc->IncrementerValeursArcs(0, 100.0, 10.0, 0, 0, 10, 0);
  EXPECT_EQ(doc->Valeurs[1], 100.0);
  EXPECT_EQ(doc->Valeurs[2], 110.0);
  EXPECT_EQ(doc->Valeurs[0], 120.0);
  EXPECT_EQ(doc->Valeurs[3], 99.0);
  doc->Valeurs[1] = 7.0;
  doc->IncrementerValeursArcs(1, 100.0, 10.0, 0, 0, 10, 0);  // keeps the nearest line's value
  EXPECT_EQ(doc->Valeurs[2], 17.0);
}

}  // namespace
