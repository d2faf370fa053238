// Pixel mosaics drawn in their four modes, the tile clipped by the window
// with its last column repeated, the turned map, and the list of masks.
#include "commun/Utilitaires.h"
#include "database/CurseurObjets.h"
#include "database/HistogrammeAttribut.h"
#include "database/ListBoxMasque.h"
#include "database/RepresentationPixel.h"
#include "platform/Dialog.h"
#include "platform/ModeleDialogue.h"
#include "tests/database/FondsEssai.h"

#include <cmath>
#include <set>
#include <sstream>
#include <string>

namespace {

// A 4 x 4 mosaic of 100 km pixels from the Mercator's origin (rows from the
// south): a nominal class, a height with one missing value, a colour.
std::string Mosaique() {
  std::string alt;
  const int hauteurs[16] = {0, 100, 200, 300, 0, 100, 200, 300, 400, -32768, 50, 50, 50, 50, 50, 50};
  for (int h : hauteurs) {
    const unsigned v = static_cast<unsigned>(h) & 0xFFFF;
    alt += (alt.empty() ? "" : ", ") + std::to_string(v & 0xFF) + ", " + std::to_string(v >> 8);
  }
  std::string rgb;
  for (int i = 0; i < 16; ++i) {
    const char* c = i == 0 ? "0, 0, 0" : i % 4 == 3 ? "200, 100, 50" : "10, 20, 30";
    rgb += std::string(rgb.empty() ? "" : ", ") + c;
  }
  return "{\"nom\": \"Relief\", \"type\": 5, \"repertoire\": \"base/essai\", \"attributs\": [{\"nom\": \"Classe\", "
         "\"type\": 1, \"valeurs\": [\"A\", \"B\", \"C\"]}, {\"nom\": \"Alt\", \"type\": 7}, {\"nom\": \"Rgb\", "
         "\"type\": 8}], \"mosaique\": {\"resolution\": 100000, \"colonnes\": 4, \"lignes\": 4, \"projection\": [5.0, "
         "6378137.0, 0.0066943799901413165, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], \"tuiles\": [{\"x\": 0, "
         "\"y\": 0, \"donnees\": {\"Classe\": [1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 0, 0, 3, 3, 0, 0], \"Alt\": [" +
         alt + "], \"Rgb\": [" + rgb + "]}}]}}";
}

class Pixels : public test::EcranFonds {
 protected:
  static void SetUpTestSuite() { OuvrirSuite(Mosaique(), "pixels"); }
  void SetUp() override {
    EcranFonds::SetUp();
    Environnement.AvertirMosaique = 1;
    rep_ = std::make_unique<RepresentationPixel>(&BaseOuverte);
    std::snprintf(rep_->NomRelation, sizeof rep_->NomRelation, "Relief");
  }
  void Dessiner(int mode, const char* attribut) {
    rep_->ModeDessin = mode;
    CopierTronque(rep_->NomAttribut, sizeof rep_->NomAttribut, attribut);
    rep_->Tracer(&dc_);
  }
  // The colour at the centre of source pixel (c, r).
  COLORREF Source(int c, int r) {
    int x, y;
    BaseOuverte.ConvertirTerrainVersEcran((c + 0.5) * 1e5, (r + 0.5) * 1e5, x, y);
    return Pixel(x, y);
  }
  std::unique_ptr<RepresentationPixel> rep_;
};

TEST_F(Pixels, Legende) {
  rep_->NombreValeurs = 2;
  std::snprintf(rep_->Valeurs[0], 33, "B");
  std::snprintf(rep_->Valeurs[1], 33, "C");
  rep_->Couleurs[0] = RGB(255, 0, 0);
  rep_->Couleurs[1] = RGB(0, 255, 0);
  Dessiner(0, "Classe");
  Enregistrer("legende");
  EXPECT_EQ(Source(2, 0), RGB(255, 0, 0));
  EXPECT_EQ(Source(0, 2), RGB(0, 255, 0));
  EXPECT_EQ(Source(0, 0), test::kFondBlanc);  // A has no entry
  EXPECT_EQ(Source(2, 2), test::kFondBlanc);  // 0: no value
  // No entry matches: the message, nothing drawn.
  Effacer();
  rep_->NombreValeurs = 1;
  std::snprintf(rep_->Valeurs[0], 33, "Z");
  test::Boites().Repondre(IDOK);
  Dessiner(0, "Classe");
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte.rfind("Les modalités de la palette choisie", 0), 0u);
  EXPECT_EQ(PixelsNonBlancs(), 0);
  // The legend mode on a numeric attribute, the colour mode on a height:
  // nothing.
  Dessiner(0, "Alt");
  Dessiner(3, "Alt");
  Dessiner(1, "Classe");
  Dessiner(2, "Classe");
  Dessiner(5, "Rgb");
  EXPECT_EQ(PixelsNonBlancs(), 0);
}

TEST_F(Pixels, Gradation) {
  rep_->Minimum = 0.0f;
  rep_->Maximum = 300.0f;
  rep_->NombreCouleurs = 256;
  for (int i = 0; i < 256; ++i) rep_->Couleurs[i] = RGB(255 - i, i, 7);
  struct Cas {
    int etirement;
    int c, r;
    int indice;  // -1: not drawn
  } cas[] = {
      {0, 0, 0, 0},   {0, 3, 0, 255}, {0, 2, 2, 42}, {0, 0, 2, -1}, {0, 1, 2, -1},
      {1, 0, 0, 0},   {1, 3, 0, 255}, {2, 0, 0, 0},  {2, 3, 0, 255}, {2, 1, 0, static_cast<int>(std::sqrt(100.0) * 255 / std::sqrt(300.0) + 0.1)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.etirement << " " << c.c << " " << c.r);
    Effacer();
    rep_->Etirement = c.etirement;
    Dessiner(1, "Alt");
    EXPECT_EQ(Source(c.c, c.r), c.indice < 0 ? test::kFondBlanc : RGB(255 - c.indice, c.indice, 7));
  }
  // Equalisation: the values of the window spread over the whole table;
  // the highest value takes the last entry.
  Effacer();
  rep_->Etirement = 3;
  Dessiner(1, "Alt");
  EXPECT_EQ(Source(3, 0), RGB(0, 255, 7));
  EXPECT_EQ(Source(0, 2), test::kFondBlanc);
  // Equal bounds: nothing.
  Effacer();
  rep_->Etirement = 0;
  rep_->Maximum = rep_->Minimum;
  Dessiner(1, "Alt");
  EXPECT_EQ(PixelsNonBlancs(), 0);
}

// Equalisation between -19950 and 50: the two 0s fall into class 254 and the
// six 50s, at the upper bound, into the last class. The 0s lie 0.3625 of the
// way from class 254 (2 of 8 values: 63.75) to the last (255): entry 133,
// not the top of the table.
TEST_F(Pixels, EgalisationJusquALaBorneSuperieure) {
  rep_->Minimum = -19950.0f;
  rep_->Maximum = 50.0f;
  rep_->NombreCouleurs = 256;
  for (int i = 0; i < 256; ++i) rep_->Couleurs[i] = RGB(255 - i, i, 7);
  rep_->Etirement = 3;
  Dessiner(1, "Alt");
  EXPECT_EQ(Source(0, 0), RGB(255 - 133, 133, 7));
  EXPECT_EQ(Source(2, 2), RGB(0, 255, 7));
  EXPECT_EQ(Source(1, 0), test::kFondBlanc);  // 100, above the range
}

TEST_F(Pixels, Eclairage) {
  rep_->AzimutSoleil = 315;
  rep_->HauteurSoleil = 15;
  rep_->FacteurZ = 2.0;
  Dessiner(2, "Alt");
  Enregistrer("eclairage");
  // A flat window lit at 15 degrees: sin(15) x 127 + 128.
  const int gris = static_cast<int>(std::sin(15.0 * std::acos(-1.0) / 180.0) * 127 + 128);
  EXPECT_EQ(Source(2, 2), RGB(gris, gris, gris));
  // The last row and column use the window shifted inward.
  EXPECT_EQ(Source(3, 3), RGB(gris, gris, gris));
  // A window holding the missing height is not drawn.
  EXPECT_EQ(Source(1, 2), test::kFondBlanc);
  EXPECT_EQ(Source(0, 1), test::kFondBlanc);
}

TEST_F(Pixels, CouleursDecoupeEtCarteRetournee) {
  Dessiner(3, "Rgb");
  EXPECT_EQ(Source(0, 0), test::kFondBlanc);  // black is transparent
  EXPECT_EQ(Source(1, 0), RGB(10, 20, 30));
  EXPECT_EQ(Source(3, 1), RGB(200, 100, 50));
  // The screen column at the tile's east edge repeats the last column.
  const CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
  const int est = static_cast<int>((4e5 - f.FenetreProjetee[0]) / f.EchelleInverse);
  int x, y;
  BaseOuverte.ConvertirTerrainVersEcran(3.5e5, 1.5e5, x, y);
  EXPECT_EQ(Pixel(est, y), RGB(200, 100, 50));
  EXPECT_EQ(Pixel(est + 1, y), test::kFondBlanc);
  // A window that shows the tile in part: its visible part only, from
  // client column 0.
  Fenetre(10860, 0, 10880, 12);
  Effacer();
  Dessiner(3, "Rgb");
  EXPECT_EQ(Pixel(0, kHauteur - 1), RGB(10, 20, 30));
  // Turned half a turn: pixel (x, y) lands at (W - x, H - y).
  Fenetre(10800 - 600, 0, 10800 + 600, 600);
  Effacer();
  Dessiner(3, "Rgb");
  const std::string droit = Image();
  BaseOuverte.ConvertirTerrainVersEcran(1.5e5, 0.5e5, x, y);
  const COLORREF c = Pixel(x, y);
  Environnement.Orientation = 1;
  Effacer();
  Dessiner(3, "Rgb");
  EXPECT_EQ(Pixel(kLargeur - x, kHauteur - y), c);
  EXPECT_NE(Image(), droit);
}

// A mosaic whose descriptor or tile index is damaged: a column count no
// pixel file holds is refused with the memory message (no row of that size
// is made) when drawing and when counting values; a tile offset near the
// top of 64 bits draws and finds nothing, and no offset overflows.
TEST_F(Pixels, MosaiqueEndommagee) {
  const std::string dossier = base_->racine + "/base/essai/Relief/";
  const std::string descripteur = test::LireOctets(dossier + "Relief_d"), index = test::LireOctets(dossier + "Alt_f");
  const int r = BaseOuverte.ChercherRelation("Relief");
  const int alt = BaseOuverte.ChercherAttribut(r, "Alt");
  rep_->Minimum = 0, rep_->Maximum = 400;
  // The column count is the second number of the descriptor.
  std::istringstream mots(descripteur);
  std::string mot, colonnes;
  for (int i = 0; mots >> mot; ++i) colonnes += (i ? " " : "") + (i == 1 ? std::string("2000000000") : mot);
  test::EcrireOctets(dossier + "Relief_d", colonnes);
  for (int mode : {1, 2}) {
    test::Boites().Repondre(IDOK);
    Dessiner(mode, "Alt");
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_NE(test::Boites().Boites()[0].texte.find("moire insuffisante"), std::string::npos);
    test::Boites().Effacer();
  }
  double histogramme[8];
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(CalculerHistogrammeAttribut(&BaseOuverte, r, alt, 0, 0, 400, 0, 0, 8, histogramme, 0, 0, nullptr), 0);
  EXPECT_EQ(test::Boites().Boites().size(), 1u);
  test::Boites().Effacer();
  EXPECT_EQ(PixelsNonBlancs(), 0);
  test::EcrireOctets(dossier + "Relief_d", descripteur);
  // The tile's offset: the last field (20 columns) of its index line.
  std::string loin = index;
  const std::size_t ligne = loin.find('\n') + 1, champ = ligne + 2 + 20 + 20 + 10 + 10 + 20 + 20;
  ASSERT_GT(loin.size(), champ + 20);
  loin.replace(champ, 20, " 9223372036854775000");
  test::EcrireOctets(dossier + "Alt_f", loin);
  Dessiner(1, "Alt");
  EXPECT_EQ(PixelsNonBlancs(), 0);
  CurseurObjets curseur;
  ASSERT_EQ(curseur.Ouvrir(BaseOuverte.Relations[r]), 1);
  float valeurs[CurseurObjets::kAttributsMax + 1];
  double u, v;
  BaseOuverte.ConvertirTerrainVersDocument(1.5e5, 1.5e5, u, v);
  EXPECT_EQ(curseur.InterrogerPoint(static_cast<float>(u), static_cast<float>(v), valeurs), 1);
  EXPECT_EQ(valeurs[alt], -1e30f);
  EXPECT_EQ(CalculerHistogrammeAttribut(&BaseOuverte, r, alt, 0, 0, 400, 0, 0, 8, histogramme, 0, 0, nullptr), 0);
  test::EcrireOctets(dossier + "Alt_f", index);
}

TEST_F(Pixels, ListeDesMasques) {
  static const plateforme::ControleModele controles[] = {{1000, plateforme::CTRL_LISTE, "", 0}};
  static const plateforme::ModeleDialogue modele = {9100, "Masques", controles, 1};
  plateforme::EnregistrerModeleDialogue(&modele);
  CDialog dialogue;
  ASSERT_TRUE(dialogue.Create(9100, nullptr));
  CListBoxMasque liste;
  ASSERT_TRUE(liste.SubclassDlgItem(1000, &dialogue));
  // No mask directory: an empty list.
  EXPECT_EQ(liste.RemplirListeMasques(), 0);
  const std::string dossier = std::string(BaseOuverte.RepertoireUtilisateur) + "/d_masque";
  test::Executer("mkdir -p '" + dossier + "/e.msk' && touch '" + dossier + "/a.msk' '" + dossier + "/b.MSK' '" +
                 dossier + "/c.Msk' '" + dossier + "/d'");
  EXPECT_EQ(liste.RemplirListeMasques(), 2);
  std::set<std::string> noms;
  for (int i = 0; i < liste.GetCount(); ++i) {
    CString t;
    liste.GetText(i, t);
    noms.insert(std::string(t));
  }
  EXPECT_EQ(noms, (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(liste.GetCurSel(), 0);
  dialogue.DestroyWindow();
}

}  // namespace
