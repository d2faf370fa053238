// Thinning and line cleaning on masks drawn as pictures (top row first).
#include "raster/ImageVectorisation.h"
#include "tests/common/Test.h"
#include "tests/raster/MasqueEssai.h"

#include <gtest/gtest.h>

using essai::Afficher;
using essai::Dessin;
using essai::LireMasque;
using essai::Normaliser;
using essai::PreparerMasque;

namespace {

struct Cas {
  const char* nom;
  Dessin avant, apres;
};

template <class Operation>
void Verifier(const Cas& c, Operation operation, bool valeurs = false) {
  CImageVectorisation image;
  PreparerMasque(image, c.avant);
  EXPECT_EQ(operation(image), 1) << c.nom;
  EXPECT_EQ(LireMasque(image, valeurs), valeurs ? c.apres : Normaliser(c.apres)) << c.nom << Afficher(LireMasque(image, valeurs));
}

}  // namespace

TEST(Squelette, Squelettisation) {
  const Cas cas[] = {
      {"a lone pixel stays (B = 0)", {".....", ".....", "..#..", ".....", "....."}, {".....", ".....", "..#..", ".....", "....."}},
      {"a 2 x 2 block vanishes in one sub-iteration",
       {"......", "......", "..##..", "..##..", "......", "......"},
       {"......", "......", "......", "......", "......", "......"}},
      {"a thick bar becomes a line",
       {"...........", "...........", ".#######...", ".#######...", ".#######...", "...........", "..........."},
       {"...........", "...........", "...........", "...####....", "...........", "...........", "..........."}},
  };
  for (const Cas& c : cas)
    Verifier(c, [](CImageVectorisation& i) { return i.Squelettiser(0, 0, i.Largeur, i.Hauteur); });
  // A small rectangle still clears the border of the whole mask.
  Verifier({"border", {"#####", "#...#", "#...#", "#####"}, {".....", ".....", ".....", "....."}},
           [](CImageVectorisation& i) { return i.Squelettiser(1, 1, 1, 1); });
  // Too small for any examined pixel: nothing moves.
  Verifier({"tiny", {"##", "##"}, {"##", "##"}}, [](CImageVectorisation& i) { return i.Squelettiser(0, 0, 2, 2); });
}

TEST(Squelette, EscaliersEtClasses) {
  const Cas cas[] = {
      // The corner of a step goes, the line keeps through the diagonal; its
      // examined end reads 2, the others keep 1 (the right end lies in the
      // two rightmost columns, which are not examined).
      {"step",
       {"........", "........", "....###.", ".####...", "........", "........"},
       {"........", "........", "....111.", ".211....", "........", "........"}},
      // The centre of a plus is the corner of a step for the first
      // condition and goes; the pixels around it become meeting points (2).
      {"plus",
       {".......", "...#...", "...#...", ".#####.", "...#...", "...#...", "......."},
       {".......", "...1...", "...2...", ".22.21.", "...2...", "...2...", "......."}},
      // In a block a pixel with four or more neighbours reads their count
      // even with a change count of 2; the corners (three) read 2.
      {"block",
       {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."},
       {".......", ".......", "..252..", "..585..", "..252..", ".......", "......."}},
      {"a lone pixel goes", {".....", ".....", "..#..", ".....", "....."}, {".....", ".....", ".....", ".....", "....."}},
  };
  for (const Cas& c : cas)
    Verifier(c, [](CImageVectorisation& i) { return i.SupprimerEscaliers(0, 0, i.Largeur, i.Hauteur); }, true);
}

TEST(Squelette, Ebarbage) {
  const Cas cas[] = {
      // A spur of three pixels above the line's junction zone goes with L = 3...
      {"short spur",
       {"..........", "..........", "..........", "......#...", "......#...", "......#...", "......#...", ".########.", ".........."},
       {"..........", "..........", "..........", "..........", "..........", "..........", "......#...",
        ".########.", ".........."}},
      // ...one of four stays.
      {"long spur",
       {"..........", "..........", "..........", "......#...", "......#...", "......#...", "......#...", "......#...", ".########.", ".........."},
       {"..........", "..........", "..........", "......#...", "......#...", "......#...", "......#...",
        "......#...", ".########.", ".........."}},
      // A line between two end points is never a spur.
      {"plain line", {"......", "......", ".###..", "......", "......"}, {"......", "......", ".###..", "......", "......"}},
  };
  for (const Cas& c : cas)
    Verifier(c, [](CImageVectorisation& i) { return i.Ebarber(0, 0, i.Largeur, i.Hauteur, 3, 0); });
}

TEST(Squelette, JonctionDesExtremites) {
  // P at (8, 11) with a tail down; Q two columns left of P's square edge or
  // just outside it, each with a tail away from the other.
  const Cas cas[] = {
      {"Q d columns to the left: joined",
       {"....................", ".#####..............", "........#...........", "........#...........",
        "........#...........", "........#...........", "........#...........", "........#...........",
        "........#...........", "....................", "....................", "....................",
        "....................", "...................."},
       {"....................", ".#####..............", "......###...........", "........#...........",
        "........#...........", "........#...........", "........#...........", "........#...........",
        "........#...........", "....................", "....................", "....................",
        "....................", "...................."}},
      {"Q d columns to the right: outside the square",
       {"....................", "...........#####....", "........#...........", "........#...........",
        "........#...........", "........#...........", "........#...........", "........#...........",
        "........#...........", "....................", "....................", "....................",
        "....................", "...................."},
       {"....................", "...........#####....", "........#...........", "........#...........",
        "........#...........", "........#...........", "........#...........", "........#...........",
        "........#...........", "....................", "....................", "....................",
        "....................", "...................."}},
      {"two end points in the square: nothing",
       {"....................", ".#####....#####.....", "........#...........", "........#...........",
        "........#...........", "........#...........", "........#...........", "........#...........",
        "........#...........", "....................", "....................", "....................",
        "....................", "...................."},
       {"....................", ".#####....#####.....", "........#...........", "........#...........",
        "........#...........", "........#...........", "........#...........", "........#...........",
        "........#...........", "....................", "....................", "....................",
        "....................", "...................."}},
  };
  for (const Cas& c : cas)
    Verifier(c, [](CImageVectorisation& i) { return i.JoindreExtremites(0, 0, i.Largeur, i.Hauteur, 3); });
}

TEST(Squelette, CoupureDesNoeuds) {
  const Cas cas[] = {
      {"k = 1 clears the junction pixel only",
       {".......", "...#...", "...#...", ".#####.", "...#...", "...#...", "......."},
       {".......", "...#...", "...#...", ".##.##.", "...#...", "...#...", "......."}},
  };
  for (const Cas& c : cas) Verifier(c, [](CImageVectorisation& i) { return i.CouperNoeuds(1); });
  Verifier({"k = 3 clears the square", cas[0].avant,
            {".......", "...#...", ".......", ".#...#.", ".......", "...#...", "......."}},
           [](CImageVectorisation& i) { return i.CouperNoeuds(3); });
  Verifier({"k = 0 changes nothing", cas[0].avant, cas[0].avant}, [](CImageVectorisation& i) { return i.CouperNoeuds(0); });
}

TEST(Squelette, TrousDansUneLigne) {
  // A ring of 8 pixels hanging from a line by its bottom pixel, the
  // junction: branches 1 and 2 run around the ring back to it.
  const Dessin anneau = {"...........", "...........", ".....#.....", "....#.#....", "...#...#...", "....#.#....",
                         ".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#.....", "..........."};
  Verifier({"s = 7: the ring but the junction goes", anneau,
            {"...........", "...........", "...........", "...........", "...........", "...........",
             ".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#.....", "..........."}},
           [](CImageVectorisation& i) { return i.SupprimerTrous(0, 0, i.Largeur, i.Hauteur, 7); });
  Verifier({"s = 6: the branches end apart", anneau, anneau},
           [](CImageVectorisation& i) { return i.SupprimerTrous(0, 0, i.Largeur, i.Hauteur, 6); });
}
