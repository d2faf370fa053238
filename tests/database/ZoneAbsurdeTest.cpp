// A zones relation whose file carries an absurd zone number: the tables
// indexed by zone number are refused rather than made (no multi-gigabyte
// allocation, no crash), and the drawers say so or draw nothing.
#include "commun/EnvironnementAffichage.h"
#include "database/CurseurObjets.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "tests/database/RelationsEssai.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLargeur = 200, kHauteur = 100;
constexpr COLORREF kBlanc = RGB(255, 255, 255);

// Two 10 x 10 squares side by side: zone 20, and a zone numbered `numero`.
std::string Relation(long long numero) {
  const std::string n = std::to_string(numero);
  return "{\"nom\": \"Absurde\", \"type\": 4, \"fichiers\": [\"a_ind\", \"a_enr\", \"a_geo\"],"
         "\"attributs\": [{\"nom\": \"Sorte\", \"type\": 1, \"valeurs\": [\"Forest\", \"Lac\"]}], \"arcs\": [" +
         test::Anneau(0, 0, 10, 10, 20) + "," + test::Anneau(10, 0, 20, 10, static_cast<int>(numero)) +
         "], \"objets\": [{\"zone\": 20, \"point\": [5, 5], \"valeurs\": [1]},"
         "{\"zone\": " + n + ", \"point\": [15, 5], \"valeurs\": [2]}]}";
}

}  // namespace

TEST(ZoneAbsurde, TablesRefuseesSansAllocationNiPlantage) {
  // Beyond the largest table made (16 Mi zones), and near the top of int.
  for (long long numero : {20'000'000LL, 2'000'000'000LL}) {
    SCOPED_TRACE(numero);
    test::BaseRelations base(Relation(numero));
    ASSERT_TRUE(base.ecrit);
    SessionBase& session = BaseOuverte;
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    ASSERT_EQ(base.Ouvrir(session), 1);
    RelierDocumentABase(Liens);
    const int r = session.ChercherRelation("Absurde");
    ASSERT_GT(r, 0);
    EXPECT_EQ(session.CalculerMaxPoints(r), static_cast<int>(numero));
    ASSERT_EQ(session.FenetreEtudeCourante->DefinirFenetre(session.ProjectionBase, -2, -2, 22, 12, kLargeur, kHauteur),
              1);

    // The zone images are refused and leave the caller's image as it was.
    std::vector<int> image(static_cast<std::size_t>(kLargeur) * kHauteur, -7);
    EXPECT_EQ(session.RasteriserZones(r, 0, image.data()), 0);
    EXPECT_EQ(session.RasteriserZones(r, 1, image.data()), 0);
    EXPECT_EQ(session.RasteriserZonesValeurs(r, 1, 0.0f, 10.0f, 5, image.data()), 0);
    EXPECT_EQ(image, std::vector<int>(image.size(), -7));

    CDC ecran, dc;
    CBitmap bitmap;
    ASSERT_TRUE(ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc.CreateCompatibleDC(&ecran));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&ecran, kLargeur, kHauteur));
    CBitmap* ancien = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
    // Filled by a legend: nothing painted. Outlined by attribute: the
    // memory message once, nothing drawn.
    RepresentationZone zone(&session);
    std::strcpy(zone.NomRelation, "Absurde");
    zone.ModeRemplissage = 1;
    std::strcpy(zone.NomAttribut, "Sorte");
    zone.NombreValeurs = 1;
    std::strcpy(zone.Valeurs[0], "Forest");
    zone.Couleurs[0] = RGB(255, 0, 0);
    zone.Trames[0] = 1;
    zone.ModeContours = 2;
    std::strcpy(zone.NomAttributContours, "Sorte");
    test::Boites().Repondre(IDOK);
    zone.Tracer(&dc);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_NE(test::Boites().Boites()[0].texte.find("moire insuffisante"), std::string::npos);
    int peints = 0;
    for (int y = 0; y < kHauteur; ++y)
      for (int x = 0; x < kLargeur; ++x) peints += (dc.GetPixel(x, y) & 0xFFFFFF) != kBlanc;
    EXPECT_EQ(peints, 0);
    dc.SelectObject(ancien);
    test::Boites().Effacer();

    // The query: the plausible zone is found; the absurd number is beyond
    // the zone table's size and is not looked for, no table of its size is
    // made.
    CurseurObjets curseur;
    ASSERT_EQ(curseur.Ouvrir(session.Relations[r]), 1);
    float valeurs[CurseurObjets::kAttributsMax + 1];
    EXPECT_EQ(curseur.InterrogerPoint(5, 5, valeurs), 1);
    EXPECT_EQ(valeurs[1], 1.0f);
    EXPECT_EQ(curseur.InterrogerPoint(15, 5, valeurs), 0);
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    session.Fermer();
  }
}
