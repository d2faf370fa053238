// The operation sequence of the pixel-selection window: undo, redo, the
// operation files and their replay, on the process-wide image.
#include "platform/Fichier.h"
#include "raster/FenetreZoom.h"
#include "raster/ImageOperation.h"
#include "raster/ImageVectorisation.h"
#include "tests/common/Test.h"
#include "tests/raster/MasqueEssai.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <random>
#include <string>

using essai::Afficher;
using essai::Dessin;
using essai::LireMasque;
using essai::PreparerMasque;

namespace {

ImageOperation Op(std::uint32_t type, int p1, int p2, int p3, int p4, std::initializer_list<int> octets = {}) {
  ImageOperation o;
  o.Type = type;
  o.P1 = p1, o.P2 = p2, o.P3 = p3, o.P4 = p4;
  int k = 0;
  for (int b : octets) o.B[k++] = static_cast<BYTE>(b);
  return o;
}

// As the window does: the operation changes the mask, then it is recorded.
void Faire(CFenetreZoom& fenetre, const ImageOperation& o) {
  o.Appliquer(ImageCourante);
  ImageOperation* n = fenetre.AjouterOperation();
  ASSERT_NE(n, nullptr);
  n->Type = o.Type;
  n->P1 = o.P1, n->P2 = o.P2, n->P3 = o.P3, n->P4 = o.P4;
  for (int k = 0; k < 6; ++k) n->B[k] = o.B[k];
}

Dessin Vide(int w, int h) { return Dessin(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.')); }

std::string Ligne(const ImageOperation& o) {
  std::string s = std::to_string(o.Type) + " " + std::to_string(o.P1) + " " + std::to_string(o.P2) + " " +
                  std::to_string(o.P3) + " " + std::to_string(o.P4);
  for (BYTE b : o.B) s += std::string(" ") + static_cast<char>(b);
  return s + "\n";
}

const std::string kFin = Ligne(ImageOperation());

std::string Enregistrer(CFenetreZoom& fenetre, const std::string& dossier, int* resultat = nullptr) {
  const std::string chemin = dossier + "/sequence.opr";
  if (fenetre.NonSauve) test::Dialogues().RepondreFichier(chemin);
  const int r = fenetre.EnregistrerOperations();
  if (resultat) *resultat = r;
  return test::LireOctets(chemin);
}

struct ImageEssai : testing::Test {
  void SetUp() override {
    PreparerMasque(ImageCourante, Vide(12, 9));
    dossier = test::Temporaire();
  }
  void TearDown() override {
    ImageCourante.Pixels.reset();
    ImageCourante.Masque.reset();
    ImageCourante.Chargee = 0;
    ImageCourante.Largeur = ImageCourante.Hauteur = 0;
  }
  CFenetreZoom fenetre;
  std::string dossier;
};

}  // namespace

TEST_F(ImageEssai, AnnulerRetablirEnregistrer) {
  const ImageOperation a = Op(kOperationLigne, 1, 1, 6, 0, {1});
  const ImageOperation b = Op(kOperationLigne, 2, 0, 0, 7, {1});
  const ImageOperation c = Op(kOperationEffacerRectangle, 0, 0, 3, 3);
  Faire(fenetre, a);
  Faire(fenetre, b);
  Faire(fenetre, c);
  int r = 0;
  EXPECT_EQ(Enregistrer(fenetre, dossier, &r), Ligne(a) + Ligne(b) + Ligne(c) + kFin);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(fenetre.NonSauve, 0);
  // Right after a save nothing is written and no dialog opens.
  test::EcrireOctets(dossier + "/sequence.opr", "untouched");
  EXPECT_EQ(Enregistrer(fenetre, dossier, &r), "untouched");
  EXPECT_EQ(r, 1);
  // After an undo, the operations up to the new current one.
  fenetre.Annuler();
  EXPECT_EQ(fenetre.NonSauve, 1);
  EXPECT_EQ(Enregistrer(fenetre, dossier), Ligne(a) + Ligne(b) + kFin);
  // Everything undone: the terminating line alone.
  fenetre.Annuler();
  fenetre.Annuler();
  fenetre.Annuler();  // nothing left: no change, the flag set all the same
  EXPECT_EQ(LireMasque(ImageCourante), Vide(12, 9));
  EXPECT_EQ(Enregistrer(fenetre, dossier), kFin);
  // Redo from nothing brings the first back; a new operation cuts the tail.
  fenetre.Retablir();
  EXPECT_EQ(fenetre.Courante, fenetre.Premiere);
  const Dessin apresA = LireMasque(ImageCourante);
  Faire(fenetre, c);
  fenetre.Retablir();
  EXPECT_EQ(fenetre.Courante->Type, kOperationEffacerRectangle);
  EXPECT_EQ(fenetre.Courante->Suivante, nullptr);
  EXPECT_EQ(Enregistrer(fenetre, dossier), Ligne(a) + Ligne(c) + kFin);
  EXPECT_NE(apresA, LireMasque(ImageCourante));
}

TEST_F(ImageEssai, AnnulerRestaureExactement) {
  // Each case: operations done, then the last one undone; the mask must be
  // what it was before the last one, inside and outside its rectangle.
  struct Cas {
    const char* nom;
    std::vector<ImageOperation> avant;
    ImageOperation derniere;
  } cas[] = {
      {"rectangle clearing", {Op(kOperationLigne, 0, 0, 11, 8, {1}), Op(kOperationLigne, 0, 4, 11, 0, {1})},
       Op(kOperationEffacerRectangle, 3, 2, 5, 4)},
      {"leftward line", {Op(kOperationLigne, 0, 2, 11, 0, {1})}, Op(kOperationLigne, 9, 7, -8, -5, {1})},
      {"vertical line", {Op(kOperationLigne, 0, 3, 11, 0, {1})}, Op(kOperationLigne, 5, 8, 0, -8, {1})},
      {"pixel eraser", {Op(kOperationLigne, 0, 3, 11, 0, {1})}, Op(kOperationPixel, 4, 3, 1, 1, {0})},
      {"colour selection over everything", {Op(kOperationLigne, 0, 3, 11, 0, {1})},
       Op(kOperationSelectionRvb, 0, 0, 12, 9, {0, 255, 0, 255, 0, 255})},
      // The older line's pixels erased outside the undone line's box stay
      // erased; the ones inside it are rebuilt as they were.
      {"older line partly erased", {Op(kOperationLigne, 0, 3, 11, 0, {1}), Op(kOperationEffacerRectangle, 0, 3, 4, 1)},
       Op(kOperationLigne, 2, 0, 0, 8, {1})},
      {"junction cutting", {Op(kOperationLigne, 0, 4, 11, 0, {1}), Op(kOperationLigne, 6, 0, 0, 8, {1})},
       Op(kOperationCoupureNoeuds, 0, 0, 12, 9, {3})},
  };
  for (const Cas& c : cas) {
    PreparerMasque(ImageCourante, Vide(12, 9));
    fenetre.Reinitialiser();
    for (const ImageOperation& o : c.avant) Faire(fenetre, o);
    const Dessin attendu = LireMasque(ImageCourante);
    Faire(fenetre, c.derniere);
    fenetre.Annuler();
    EXPECT_EQ(LireMasque(ImageCourante), attendu) << c.nom << Afficher(LireMasque(ImageCourante)) << Afficher(attendu);
    // Redo gives the state after the operation again.
    fenetre.Retablir();
    const Dessin refait = LireMasque(ImageCourante);
    PreparerMasque(ImageCourante, Vide(12, 9));
    for (const ImageOperation& o : c.avant) o.Appliquer(ImageCourante);
    c.derniere.Appliquer(ImageCourante);
    EXPECT_EQ(refait, LireMasque(ImageCourante)) << c.nom;
  }
}

TEST_F(ImageEssai, FichierOctetPourOctet) {
  // Parameters 10, 12 and 32 are a line feed, a form feed and a blank: each
  // is read back as the one byte after its blank.
  const ImageOperation ops[] = {
      Op(kOperationTrous, 0, 0, 12, 9, {10}),      Op(kOperationEbarbage, 0, 0, 12, 9, {12, 1}),
      Op(kOperationJonction, 0, 0, 12, 9, {32}),   Op(kOperationCoupureNoeuds, 0, 0, 12, 9, {128}),
      Op(kOperationSelectionTsl, 0, 0, 12, 9, {9, 13, 0, 255, 32, 10}), Op(kOperationLigne, -3, 4, 2147483647, -7, {1}),
  };
  for (const ImageOperation& o : ops) Faire(fenetre, o);
  std::string attendu;
  for (const ImageOperation& o : ops) attendu += Ligne(o);
  attendu += kFin;
  ASSERT_EQ(Enregistrer(fenetre, dossier), attendu);
  // Read back: the same operations.
  std::FILE* f = std::fopen((dossier + "/lu.opr").c_str(), "w+b");
  std::fwrite(attendu.data(), 1, attendu.size(), f);
  std::rewind(f);
  ImageOperation lue;
  for (const ImageOperation& o : ops) {
    ASSERT_TRUE(LireOperation(f, lue));
    EXPECT_EQ(Ligne(lue), Ligne(o));
  }
  EXPECT_FALSE(LireOperation(f, lue));
  std::fclose(f);
}

TEST_F(ImageEssai, ExecuterUnFichier) {
  struct Cas {
    const char* nom;
    std::string contenu;
    int operations;
  } cas[] = {
      {"first line short of fields", "2 1 1 5\n" + Ligne(Op(kOperationLigne, 0, 0, 5, 5, {1})), 0},
      {"type 0 on the third line",
       Ligne(Op(kOperationLigne, 0, 0, 5, 5, {1})) + Ligne(Op(kOperationLigne, 0, 5, 5, -5, {1})) + kFin +
           Ligne(Op(kOperationLigne, 0, 8, 11, 0, {1})),
       2},
      // Recorded on a larger image: the rectangles clamp, a pixel outside is ignored.
      {"larger image",
       Ligne(Op(kOperationSelectionRvb, 0, 0, 4000, 3000, {0, 255, 0, 255, 0, 255})) +
           Ligne(Op(kOperationEffacerRectangle, 2, 2, 3000, 3000)) + Ligne(Op(kOperationPixel, 3000, 1, 1, 1, {0})) +
           Ligne(Op(kOperationSquelette, 0, 0, 4000, 3000)) + kFin,
       4},
  };
  for (const Cas& c : cas) {
    PreparerMasque(ImageCourante, Vide(12, 9));
    fenetre.Reinitialiser();
    const std::string chemin = dossier + "/run.opr";
    test::EcrireOctets(chemin, c.contenu);
    fenetre.ExecuterFichier(chemin.c_str());
    int n = 0;
    for (ImageOperation* o = fenetre.Premiere; o; o = o->Suivante) ++n;
    EXPECT_EQ(n, c.operations) << c.nom;
    EXPECT_EQ(fenetre.NonSauve, c.operations > 0 ? 1 : 0) << c.nom;
  }
  // The larger image's file: everything selected, then cleared from (2, 2)
  // up, then thinned (the border cleared).
  const Dessin m = LireMasque(ImageCourante);
  EXPECT_EQ(m, Dessin({"............", ".#..........", ".#..........", ".#..........", ".#..........", ".#..........",
                       ".#..........", ".##########.", "............"}))
      << Afficher(m);
}

TEST_F(ImageEssai, FichiersHostiles) {
  std::mt19937 alea(17);
  std::string bruit;
  for (int i = 0; i < 4000; ++i) bruit += static_cast<char>(alea());
  const std::string cas[] = {
      Ligne(Op(kOperationLigne, INT_MIN, INT_MIN, INT_MAX, INT_MAX, {1})) +
          Ligne(Op(kOperationLigne, INT_MAX, 0, INT_MIN, 3, {1})) +
          Ligne(Op(kOperationEffacerRectangle, INT_MIN, INT_MIN, INT_MAX, INT_MAX)) +
          Ligne(Op(kOperationSelectionRvb, 5, 5, -100, -100, {0, 255, 0, 255, 0, 255})) +
          Ligne(Op(kOperationPixel, -1, INT_MAX, 1, 1, {1})) + Ligne(Op(kOperationTrous, 0, 0, -5, -5, {255})) +
          Ligne(Op(kOperationJonction, INT_MIN, 0, INT_MAX, INT_MAX, {255})) + Ligne(Op(99, 1, 2, 3, 4)) + kFin,
      "1 99999999999999999999 2 3 4 a b c d e f\n", "-5 0 0 0 0 a b c d e f\n", bruit,
      "11 0 0 12 9" + std::string(2000000, ' ') + "\n",
  };
  const auto debut = std::chrono::steady_clock::now();
  for (const std::string& contenu : cas) {
    PreparerMasque(ImageCourante, Vide(12, 9));
    fenetre.Reinitialiser();
    const std::string chemin = dossier + "/hostile.opr";
    test::EcrireOctets(chemin, contenu);
    fenetre.ExecuterFichier(chemin.c_str());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(20));
}

// A save that the disk cannot hold (a file-size limit in a child process):
// the previous operation file stays byte for byte, the message is shown and
// the sequence stays unsaved.
TEST_F(ImageEssai, EnregistrementInterrompuGardeLeFichierPrecedent) {
  for (int i = 0; i < 200; ++i) Faire(fenetre, Op(kOperationLigne, i % 12, i % 9, 3, 2, {1}));
  const std::string chemin = dossier + "/sequence.opr";
  const std::string avant = Enregistrer(fenetre, dossier);
  ASSERT_EQ(fenetre.NonSauve, 0);
  ASSERT_GT(avant.size(), 4000u);
  // A new sequence, longer than the limit lets through.
  fenetre.InitialiserSequence();
  for (int i = 0; i < 300; ++i) Faire(fenetre, Op(kOperationEffacerRectangle, i % 12, i % 9, 2, 2));
  const int etat = test::EnfantSousLimiteTaille(2048, [&] {
    test::Dialogues().RepondreFichier(chemin);
    test::Boites().Repondre(IDOK);
    if (fenetre.EnregistrerOperations() != 0 || fenetre.NonSauve != 1) return 1;
    const auto& boites = test::Boites().Boites();
    return boites.size() == 1 && boites[0].texte.find(chemin) != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(etat, 0);
  EXPECT_EQ(test::LireOctets(chemin), avant);
  EXPECT_FALSE(plateforme::ExisteChemin((chemin + ".vtmp").c_str()));
}

TEST_F(ImageEssai, EnregistrementImpossible) {
  Faire(fenetre, Op(kOperationLigne, 0, 0, 3, 3, {1}));
  test::Dialogues().RepondreFichier(dossier + "/no/such/folder/x.opr");
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(fenetre.EnregistrerOperations(), 0);
  EXPECT_EQ(fenetre.NonSauve, 1);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_NE(test::Boites().Boites()[0].texte.find("no/such/folder/x.opr"), std::string::npos);
  // Cancelled dialog: 0, still unsaved.
  test::Dialogues().AnnulerFichier();
  EXPECT_EQ(fenetre.EnregistrerOperations(), 0);
  EXPECT_EQ(fenetre.NonSauve, 1);
}
