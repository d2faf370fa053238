// Display files (".dft") whose counts go past their end: a legend, a colour
// list, a line legend, symbol legends and diagram attributes of 2^31 - 1
// entries in a file of a few bytes. Each is read to its end at once, the
// entries kept within their tables.
#include "database/LectureDft.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "tests/common/Test.h"

#include <string>

namespace {

TEST(DftEndommage, ComptesAuDelaDeLaFin) {
  struct Cas {
    const char* nom;
    const char* texte;
  } cas[] = {
      {"legende des pixels", "1\nR\nA\n0\n2147483647\n"},
      {"legende sans fin de ligne", "1\nR\nA\n0\n2147483647"},
      {"couleurs des pixels", "1\nR\nA\n0\n0\n0 1\n0 0\n2147483647\n"},
      {"couleurs illisibles", "1\nR\nA\n0\n0\n0 1\n0 0\n2147483647\nzz\nzz\n"},
      {"legende des zones", "0\n1\nR\n1\n0\nA\n2147483647\nv\n"},
      {"legende des lignes", "0\n0\n1\nR\n3\nFF 0 1\nA\n0 1\n0 1 2\nB\n2147483647\n"},
      {"legende des symboles", "0\n0\n0\n1\nR\n1\n0\n0\n1\nFF FF\n1 1 1\nT\n0 1 1\n0 0 1 2 1\nF\n2147483647\n"},
      {"diagramme", "0\n0\n0\n1\nR\n0\n0\n1\n2147483647\nA\nFF\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = test::Temporaire() + "/essai.dft";
    test::EcrireOctets(chemin, c.texte);
    RepresentationPixel pixel(nullptr);
    RepresentationZone zone(nullptr);
    RepresentationLigne ligne(nullptr);
    RepresentationSymbole symbole(nullptr);
    const double debut = test::SecondesProcesseur();
    EXPECT_EQ(LireFichierDft(chemin.c_str(), nullptr, &pixel, &zone, &ligne, &symbole), 1);
    EXPECT_LT(test::SecondesProcesseur() - debut, 1.0);
    EXPECT_LE(pixel.NombreValeurs, dft::kEntreesLegende);
    EXPECT_LE(pixel.NombreCouleurs, dft::kCouleurs);
    EXPECT_LE(zone.NombreValeurs, dft::kEntreesLegende);
    EXPECT_LE(ligne.NombreValeurs, dft::kEntreesLegende);
    EXPECT_LE(symbole.NombreValeurs, dft::kEntreesLegende);
    EXPECT_LE(symbole.NombreAttributsDiagramme, dft::kAttributsDiagramme);
  }
}

// Font sizes of value labels are kept within what a font can be drawn at,
// whatever the file says (the most negative int has no positive twin).
TEST(DftEndommage, TaillesDePoliceBornees) {
  struct Cas {
    int lue, gardee;
  } cas[] = {{60, 60}, {-80, -80}, {0, 0}, {2147483647, dft::kTaillePoliceMax},
             {-2147483647 - 1, -dft::kTaillePoliceMax}};
  for (const Cas& c : cas) EXPECT_EQ(dft::BornerTaillePolice(c.lue), c.gardee) << c.lue;
}

}  // namespace
