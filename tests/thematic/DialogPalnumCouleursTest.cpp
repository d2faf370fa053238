// The numeric colour palette editor driven as a user would: Auto, the
// readers, palette drops on the bar, stretching, class recolouring, the
// stretch radios, OK and Apply, the classifications, the library; and the
// ramps and Invert of a nominal legend editor.
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "palette/DialogTeinte.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "platform/Menu.h"
#include "resources/IdentifiantsPalette.h"
#include "resources/IdentifiantsThematique.h"
#include "tests/common/Test.h"
#include "tests/common/VueMemoire.h"
#include "tests/database/RelationsEssai.h"
#include "thematic/DialogPalnomZone.h"
#include "thematic/DialogPalnumCouleurs.h"
#include "thematic/LiensThematique.h"
#include "thematic/PalettesValeurs.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using plateforme::Pilote;

// "Champs": three zones whose "Taux" runs from 1/3 to 2/3. "Pays": forty
// zones whose "Surface" falls in three clusters. "Relief": a 4 x 4 mosaic
// with a numeric "Classe".
std::string Relations() {
  std::string arcs, objets;
  for (int i = 0; i < 3; ++i) {
    arcs += (i ? "," : "") + test::Anneau(i * 10, 0, i * 10 + 10, 10, 20 + i);
    const char* taux[] = {"0.3333333333", "0.5", "0.6666666667"};
    objets += std::string(i ? "," : "") + "{\"zone\": " + std::to_string(20 + i) + ", \"point\": [" +
              std::to_string(i * 10 + 5) + ", 5], \"valeurs\": [" + taux[i] + "]}";
  }
  std::string arcsPays, objetsPays;
  for (int i = 0; i < 40; ++i) {
    arcsPays += (i ? "," : "") + test::Anneau(i * 1.5, 0, i * 1.5 + 1.5, 10, 20 + i);
    const double surface = i < 15 ? 100 + i : i < 30 ? 1000 + 3 * i : 5000 + 10 * i;
    objetsPays += std::string(i ? "," : "") + "{\"zone\": " + std::to_string(20 + i) + ", \"point\": [" +
                  std::to_string(i * 1.5 + 0.75) + ", 5], \"valeurs\": [" + std::to_string(surface) + "]}";
  }
  std::string classe;
  for (int i = 0; i < 16; ++i) classe += (i ? ", " : "") + std::to_string(1 + i % 10);
  return "{\"nom\": \"Champs\", \"type\": 4, \"fichiers\": [\"c_ind\", \"c_enr\", \"c_geo\"], \"attributs\": "
         "[{\"nom\": \"Taux\", \"type\": 2}], \"arcs\": [" +
         arcs + "], \"objets\": [" + objets +
         "]}, {\"nom\": \"Pays\", \"type\": 4, \"fichiers\": [\"p_ind\", \"p_enr\", \"p_geo\"], \"attributs\": "
         "[{\"nom\": \"Surface\", \"type\": 2}], \"arcs\": [" +
         arcsPays + "], \"objets\": [" + objetsPays +
         "]}, {\"nom\": \"Relief\", \"type\": 5, \"repertoire\": \"base/essai\", \"attributs\": [{\"nom\": "
         "\"Classe\", \"type\": 6}], \"mosaique\": {\"resolution\": 100000, \"colonnes\": 4, \"lignes\": 4, "
         "\"projection\": [5.0, 6378137.0, 0.0066943799901413165, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
         "0, 0], \"tuiles\": [{\"x\": 0, \"y\": 0, \"donnees\": {\"Classe\": [" +
         classe + "]}}]}}";
}

constexpr int kLargeur = 640, kHauteur = 120;

using VueEssai = test::VueMemoire;
VueEssai* g_vue = nullptr;

class Numerique : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "numerique"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    RelierDocumentABase(Liens);
    std::remove((std::string(BaseOuverte.RepertoireUtilisateur) + "/fppalv").c_str());
    Environnement.DefinirLangue(2);
    Environnement.LargeurEcran = 1280;
    Environnement.HauteurEcran = 1024;
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    Environnement.AvertirMosaique = 0;
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, -2, -2, 62, 12, kLargeur,
                                                                kHauteur),
              1);
    ASSERT_NO_FATAL_FAILURE(vue_.Creer(kLargeur, kHauteur));
    g_vue = &vue_;
    liens_ = LiensCadreThematique;
    LiensCadreThematique.ObtenirDCVue = [] { return &g_vue->dc; };
    LiensCadreThematique.LibererDCVue = [](CDC*) {};
    std::copy(std::begin(PaletteEcran.Rouge), std::end(PaletteEcran.Rouge), rouge_);
    std::copy(std::begin(PaletteEcran.Vert), std::end(PaletteEcran.Vert), vert_);
    std::copy(std::begin(PaletteEcran.Bleu), std::end(PaletteEcran.Bleu), bleu_);
    std::copy(std::begin(PaletteEcran.Degrade), std::end(PaletteEcran.Degrade), degrade_);
  }
  void TearDown() override {
    std::copy(std::begin(rouge_), std::end(rouge_), PaletteEcran.Rouge);
    std::copy(std::begin(vert_), std::end(vert_), PaletteEcran.Vert);
    std::copy(std::begin(bleu_), std::end(bleu_), PaletteEcran.Bleu);
    std::copy(std::begin(degrade_), std::end(degrade_), PaletteEcran.Degrade);
    PaletteEcran.ChoisirPlageThematique();
    LiensCadreThematique = liens_;
    g_vue = nullptr;
    vue_.dc.SelectObject(vue_.ancien);
    plateforme::EffacerReponsesMenus();
    BaseOuverte.Fermer();
  }
  std::string Vue() { return vue_.Pixels(); }
  RepresentationZone Zone(const char* relation, int etirement = 0) {
    RepresentationZone z(&BaseOuverte);
    std::snprintf(z.NomRelation, sizeof z.NomRelation, "%s", relation);
    z.Attribut = 1;
    std::snprintf(z.NomAttribut, sizeof z.NomAttribut, "%s", std::strcmp(relation, "Pays") ? "Taux" : "Surface");
    z.Minimum = 0.0f;
    z.Maximum = 1.0f;
    z.Etirement = etirement;
    z.NombreCouleurs = 255;
    for (int i = 0; i < 256; ++i) z.Couleurs[i] = RGB(i, 0, 255 - i);
    return z;
  }
  // Runs of equal colours among the first n entries.
  static int Runs(const CDialogPalnumCouleurs& e) {
    int r = 1;
    for (int i = 1; i < e.NombreCouleurs; ++i) r += e.Couleurs[i] != e.Couleurs[i - 1];
    return r;
  }
  static void Menu(Pilote& p, int bouton, UINT commande) {
    plateforme::RepondreMenuContextuel(commande);
    ASSERT_TRUE(p.Cliquer(bouton));
  }

  static std::unique_ptr<test::BaseRelations> base_;
  VueEssai vue_;
  LiensThematique liens_{};
  int rouge_[256], vert_[256], bleu_[256];
  COLORREF degrade_[256];
};
std::unique_ptr<test::BaseRelations> Numerique::base_;

TEST_F(Numerique, AutoEtLecteurs) {
  RepresentationZone z = Zone("Champs");
  CDialogPalnumCouleurs e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  EXPECT_EQ(e.NombreCouleurs, 255);
  EXPECT_EQ(e.PremiereEntreePalette, 2);
  // The bar and the grids are laid out from "Histo" and "Palette".
  EXPECT_EQ(e.XGrille, e.XBarre + 60);
  ASSERT_TRUE(p.Cliquer(IDC_PALNUM_AUTO));
  EXPECT_DOUBLE_EQ(e.Minimum, 0.33333);
  EXPECT_DOUBLE_EQ(e.Maximum, 0.66667);
  EXPECT_EQ(p.Texte(IDC_PALNUM_MINIMUM).substr(0, 7), "0.33333");
  // The histogram of the three values: the first and last rows and the
  // middle one, at full length for the tallest.
  std::set<int> lignes;
  for (int i = 0; i < 256; ++i)
    if (e.Histogramme[i] > 0) lignes.insert(i);
  EXPECT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes.count(0) + lignes.count(254), 2u);
  EXPECT_EQ(e.Histogramme[0], e.XBarre - 20);

  // A symbol record opens with 256 entries and the linear stretch.
  RepresentationSymbole s(&BaseOuverte);
  std::snprintf(s.NomRelation, sizeof s.NomRelation, "Champs");
  s.AttributForme = 1;
  s.TypeRemplissage = 0;
  CDialogPalnumCouleurs es;
  es.LireRepresentationSymbole(&s);
  EXPECT_EQ(es.NombreCouleurs, 256);
  EXPECT_EQ(es.Etirement, 0);
  EXPECT_EQ(es.Trame, 1);
}

TEST_F(Numerique, BarreEtPalette) {
  RepresentationZone z = Zone("Champs");
  CDialogPalnumCouleurs e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  const int G = e.XGrille, T = e.HautGrille, X = e.XBarre, B = e.BasBarre;
  // Palette entry 50 dropped on the bottom of the bar, entry 10 on its top:
  // a descending ramp through every entry between them.
  p.Souris(WM_LBUTTONDOWN, G + 70, T + 550 - 48 * 11 - 5);
  EXPECT_EQ(PaletteEcran.IndexEdition, 50);
  p.Souris(WM_MOUSEMOVE, X + 20, B - 10, MK_LBUTTON);
  p.Souris(WM_LBUTTONUP, X + 20, B - 10);
  p.Souris(WM_LBUTTONDOWN, G + 70, T + 550 - 8 * 11 - 5);
  EXPECT_EQ(PaletteEcran.IndexEdition, 10);
  p.Souris(WM_LBUTTONUP, X + 20, B - 250);
  EXPECT_EQ(PaletteEcran.IndexEdition, -1);
  EXPECT_EQ(e.PremiereEntreePalette, 50);
  EXPECT_EQ(e.DerniereEntreePalette, 10);
  EXPECT_EQ(e.NombreCouleurs, 255);
  EXPECT_EQ(e.Couleurs[0], CouleurEntree(50));
  EXPECT_EQ(e.Couleurs[254], CouleurEntree(10));
  // Pattern grid.
  p.Souris(WM_LBUTTONDOWN, G + 40, T + 12);
  EXPECT_EQ(e.Trame, 52);

  // Grab row 100, release on row 200.
  for (int i = 0; i < 256; ++i) e.Couleurs[i] = RGB(i, 1, 2);
  p.Souris(WM_LBUTTONDOWN, X + 20, B - 100);
  EXPECT_EQ(e.IndexSaisi, 100);
  p.Souris(WM_MOUSEMOVE, X + 20, B - 150, MK_LBUTTON);
  EXPECT_EQ(e.Couleurs[150], RGB(150, 1, 2));  // unchanged until the release
  p.Souris(WM_LBUTTONUP, X + 20, B - 200);
  for (int j = 0; j < 255; ++j) {
    const int source = j < 200 ? j / 2 : 100 + static_cast<int>(155.0 / 55.0 * (j - 200));
    EXPECT_EQ(e.Couleurs[j], RGB(source, 1, 2)) << j;
  }
  EXPECT_EQ(e.Couleurs[199], RGB(99, 1, 2));
  EXPECT_EQ(e.Couleurs[254], RGB(252, 1, 2));
  EXPECT_EQ(e.Couleurs[255], RGB(255, 1, 2));
  // A release off the bar changes nothing.
  const std::vector<COLORREF> avant(e.Couleurs, e.Couleurs + 256);
  p.Souris(WM_LBUTTONDOWN, X + 20, B - 100);
  p.Souris(WM_LBUTTONUP, X + 200, B - 200);
  EXPECT_EQ(std::vector<COLORREF>(e.Couleurs, e.Couleurs + 256), avant);
}

TEST_F(Numerique, ClicDroitSurLaBarre) {
  RepresentationZone z = Zone("Champs");
  CDialogPalnumCouleurs e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  const int X = e.XBarre, B = e.BasBarre;
  // Nine runs: the run under the click takes the chosen colour.
  for (int i = 0; i < 256; ++i) e.Couleurs[i] = RGB(10 * (i / 29), 0, 0);
  ASSERT_EQ(Runs(e), 9);
  test::Dialogues().Repondre(IDD_TEINTE, [](Pilote& t) {
    static_cast<CDialogTeinte&>(t.Fenetre()).Couleur = RGB(1, 2, 3);
    t.Cliquer(IDOK);
  });
  p.Souris(WM_RBUTTONDOWN, X + 20, B - 60);  // row 60: the run 58..86
  for (int i = 0; i < 255; ++i) EXPECT_EQ(e.Couleurs[i], i >= 58 && i <= 86 ? RGB(1, 2, 3) : RGB(10 * (i / 29), 0, 0)) << i;
  // A smooth ramp rewrites the display palette's working range instead.
  for (int i = 0; i < 256; ++i) e.Couleurs[i] = RGB(i, 255 - i, 7);
  p.Souris(WM_RBUTTONDOWN, X + 20, B - 60);
  for (int entree = 2; entree <= 101; ++entree) EXPECT_EQ(CouleurEntree(entree), e.Couleurs[2 * (entree - 2)]) << entree;
  EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
}

TEST_F(Numerique, EtirementsOkEtAppliquer) {
  RepresentationZone z = Zone("Champs");
  z.Minimum = 0.3f;
  z.Maximum = 0.7f;
  CDialogPalnumCouleurs e;
  e.LireRepresentationZone(&z);
  {
    Pilote p = Pilote::Ouvrir(e);
    // By objects repartition: every bar half the bar's x until Histo.
    ASSERT_TRUE(p.Cliquer(IDC_PALNUM_REPARTITION));
    for (int i = 0; i < 256; ++i) ASSERT_EQ(e.Histogramme[i], e.XBarre / 2);
    ASSERT_TRUE(p.Cliquer(IDC_PALNUM_HISTO));
    EXPECT_EQ(std::count_if(e.Histogramme, e.Histogramme + 256, [](int h) { return h > 0; }), 3);
    // OK with equal bounds: the message, the dialog stays.
    ASSERT_TRUE(p.Taper(IDC_PALNUM_MAXIMUM, "0.3"));
    test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.Ok());
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, "Minimum value must be less than maximum value !");
    EXPECT_FALSE(p.Termine());
    ASSERT_TRUE(p.Taper(IDC_PALNUM_MAXIMUM, "0.7"));
    // Apply draws and puts the record back byte for byte.
    Menu(p, IDC_PALNUM_COULEURS, ID_RAMPE_GRIS);
    const RepresentationZone copie = z;
    const std::string vue = Vue();
    ASSERT_TRUE(p.Cliquer(IDC_PALNUM_APPLIQUER));
    EXPECT_EQ(std::memcmp(&copie, &z, sizeof z), 0);
    EXPECT_TRUE(Vue() != vue);
    ASSERT_TRUE(p.Ok());
  }
  EXPECT_EQ(z.Etirement, 3);
  EXPECT_EQ(z.NombreCouleurs, 255);
  EXPECT_EQ(z.Couleurs[0], RGB(255, 255, 255));
  EXPECT_EQ(PaletteEcran.Degrade[254], RGB(1, 1, 1));
}

TEST_F(Numerique, Classifications) {
  RepresentationZone z = Zone("Pays");
  z.Minimum = 0.0f;
  z.Maximum = 10.0f;
  CDialogPalnumCouleurs e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  Menu(p, IDC_PALNUM_COULEURS, ID_RAMPE_JAUNE_ROUGE);
  EXPECT_EQ(e.GenreRampe, 1);
  Menu(p, IDC_PALNUM_CLASSES, ID_CLASSES_INTERVALLES5);
  EXPECT_EQ(Runs(e), 5);
  // Natural breaks on the three clusters: at most 5 runs, and a new
  // classification starts again from the smooth ramp.
  Menu(p, IDC_PALNUM_CLASSES, ID_CLASSES_SEUILS5);
  EXPECT_GE(Runs(e), 2);
  EXPECT_LE(Runs(e), 5);
  // Quantiles: the first limit (the 10th value, 109) sits at position 0 of
  // the range 100..5390, so the first class is empty.
  Menu(p, IDC_PALNUM_CLASSES, ID_CLASSES_QUANTILES4);
  EXPECT_EQ(Runs(e), 3);
  Menu(p, IDC_PALNUM_CLASSES, ID_CLASSES_MOYENNES8);
  EXPECT_GE(Runs(e), 2);
  EXPECT_LE(Runs(e), 8);
  Menu(p, IDC_PALNUM_PALETTE, ID_PALETTE_CHARGER);
  // Invert, then Colors: Invert forgets the ramp kind.
  Menu(p, IDC_PALNUM_COULEURS, ID_RAMPE_INVERSER);
  EXPECT_EQ(e.GenreRampe, 0);

  // On a mosaic the object count is 0: quantiles, natural breaks and
  // nested means do nothing.
  RepresentationPixel r(&BaseOuverte);
  std::snprintf(r.NomRelation, sizeof r.NomRelation, "Relief");
  r.Attribut = 1;
  r.Minimum = 1.0f;
  r.Maximum = 10.0f;
  CDialogPalnumCouleurs ep;
  ep.LireRepresentationPixel(&r);
  Pilote pp = Pilote::Ouvrir(ep);
  EXPECT_EQ(ep.PremiereEntreePalette, 102);
  const std::vector<COLORREF> avant(ep.Couleurs, ep.Couleurs + 256);
  for (UINT c : {ID_CLASSES_SEUILS5, ID_CLASSES_QUANTILES3, ID_CLASSES_MOYENNES4}) Menu(pp, IDC_PALNUM_CLASSES, c);
  EXPECT_EQ(std::vector<COLORREF>(ep.Couleurs, ep.Couleurs + 256), avant);
  // Auto works on its pixels.
  ASSERT_TRUE(pp.Cliquer(IDC_PALNUM_AUTO));
  EXPECT_EQ(ep.Minimum, 1.0);
  EXPECT_EQ(ep.Maximum, 10.0);
}

// Equal intervals from the bounds in the editor's fields, such as Auto
// writes them for real values: five runs of 51 entries whatever the bounds.
TEST_F(Numerique, IntervallesEgauxSurLesBornes) {
  RepresentationZone z = Zone("Champs");
  CDialogPalnumCouleurs e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  for (const char* maximum : {"382944.75", "0.1"}) {
    SCOPED_TRACE(maximum);
    for (int i = 0; i < 256; ++i) e.Couleurs[i] = RGB(i, 0, 0);
    ASSERT_TRUE(p.Taper(IDC_PALNUM_MINIMUM, "0"));
    ASSERT_TRUE(p.Taper(IDC_PALNUM_MAXIMUM, maximum));
    Menu(p, IDC_PALNUM_CLASSES, ID_CLASSES_INTERVALLES5);
    std::vector<int> debuts;
    for (int i = 1; i < e.NombreCouleurs; ++i)
      if (e.Couleurs[i] != e.Couleurs[i - 1]) debuts.push_back(i);
    EXPECT_EQ(debuts, (std::vector<int>{51, 102, 153, 204}));
  }
}

// Saved as a numeric palette (header and 8 entries: 2,524 bytes), then
// loaded back into another editor.
TEST_F(Numerique, SauverPuisCharger) {
  RepresentationZone z = Zone("Champs", 2);
  z.Minimum = 0.25f;
  z.Maximum = 0.75f;
  z.TrameNumerique = 7;
  z.NombreCouleurs = 256;
  for (int i = 0; i < 256; ++i) z.Couleurs[i] = RGB(i, 3 * i, 255 - i);
  CDialogPalnumCouleurs e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  test::Dialogues().Repondre(IDD_PALNOM_SAUVER, [](Pilote& s) {
    s.Taper(IDC_PALNOM_NOM, "relief");
    s.Cliquer(IDOK);
  });
  ASSERT_TRUE(p.Cliquer(IDC_PALNUM_SAUVER));
  const std::string chemin = std::string(BaseOuverte.RepertoireUtilisateur) + "/fppalv";
  EXPECT_EQ(test::LireOctets(chemin).size(), 2524u);

  RepresentationZone autre = Zone("Champs");
  CDialogPalnumCouleurs c;
  c.LireRepresentationZone(&autre);
  Pilote pc = Pilote::Ouvrir(c);
  test::Dialogues().Repondre(IDD_PALNOM_CHARGER, [](Pilote& s) {
    s.ChoisirTexte(IDC_PALNOM_LISTE, "relief");
    s.Cliquer(IDOK);
  });
  ASSERT_TRUE(pc.Cliquer(IDC_PALNUM_CHARGER));
  EXPECT_EQ(std::vector<COLORREF>(c.Couleurs, c.Couleurs + 256), std::vector<COLORREF>(e.Couleurs, e.Couleurs + 256));
  EXPECT_EQ(c.NombreCouleurs, 256);
  EXPECT_EQ(c.Etirement, 2);
  EXPECT_EQ(c.Trame, 7);
  EXPECT_EQ(c.Minimum, 0.25);
  EXPECT_EQ(c.Maximum, 0.75);
  EXPECT_EQ(pc.Texte(IDC_PALNUM_MAXIMUM).substr(0, 4), "0.75");
}

// The nominal editors: ramps over the entries' colours, Invert reverses
// the colours and keeps values, labels and patterns in place.
TEST_F(Numerique, RampesDesLegendesNominales) {
  RepresentationZone z(&BaseOuverte);
  std::snprintf(z.NomRelation, sizeof z.NomRelation, "Champs");
  z.NombreValeurs = 5;
  for (int i = 0; i < 5; ++i) {
    std::snprintf(z.Valeurs[i], sizeof z.Valeurs[i], "v%d", i);
    std::snprintf(z.Libelles[i], sizeof z.Libelles[i], "l%d", i);
    z.Trames[i] = 10 + i;
  }
  CDialogPalnomZone e;
  e.LireRepresentationZone(&z);
  Pilote p = Pilote::Ouvrir(e);
  Menu(p, IDC_PALNOM_COULEURS, ID_RAMPE_BLEU_ROUGE);
  const int rouges[] = {80, 108, 136, 164, 192};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(e.Entrees[i].Couleur, RGB(rouges[i], 80, 250 - 28 * i)) << i;
  Menu(p, IDC_PALNOM_COULEURS, ID_RAMPE_INVERSER);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(e.Entrees[i].Couleur, RGB(rouges[4 - i], 80, 250 - 28 * (4 - i))) << i;
    EXPECT_EQ(std::string(e.Entrees[i].Valeur), "v" + std::to_string(i));
    EXPECT_EQ(e.Entrees[i].Trame, 10 + i);
  }
  // A preset palette from the Palette menu reloads the thematic range.
  PaletteEcran.ChoisirPlageImagerie();
  Menu(p, IDC_PALNOM_PALETTE, ID_PALETTE_GRIS);
  EXPECT_EQ(PaletteEcran.PlageThematique, 0);  // the imagery range given back
  // Load and Save of that menu open nothing (an unexpected dialog would
  // fail the test).
  Menu(p, IDC_PALNOM_PALETTE, ID_PALETTE_CHARGER);
  Menu(p, IDC_PALNOM_PALETTE, ID_PALETTE_SAUVER);
}

}  // namespace
