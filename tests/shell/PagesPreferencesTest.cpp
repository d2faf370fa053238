// The seven preference pages: what each stores on OK and what it redraws.
#include "shell/PagesPreferences.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "document/DocumentVecteur.h"
#include "platform/Couleur.h"
#include "resources/IdentifiantsBase.h"
#include "tests/common/Test.h"
#include "platform/ObjetsGdi.h"
#include "tests/shell/Vue.h"

#include <string>

namespace {

using plateforme::Pilote;

int g_fonds = 0, g_cadre = 0;

// Every test starts from the defaults, counts the redraws the pages ask
// for, and answers the colour chooser with a fixed colour.
class PagesPreferences : public ::testing::Test {
 protected:
  void SetUp() override {
    sauve_ = LiensPages;
    Remettre();
    g_fonds = g_cadre = 0;
    LiensPages.RedessinerFonds = [] { ++g_fonds; };
    LiensPages.InvaliderCadre = [] { ++g_cadre; };
    LiensPages.ChoisirCouleur = [](COLORREF& c, int paletteRelative, CWnd*) {
      c = paletteRelative ? PALETTERGB(1, 2, 3) : RGB(1, 2, 3);
      return 1;
    };
  }
  void TearDown() override {
    LiensPages = sauve_;
    Remettre();
  }
  static void Remettre() {
    Preferences.Initialiser();
    Environnement.ZoomPlus = 1.5;
    Environnement.Orientation = 0;
    Environnement.LargeurCarteWeb = 800;
    DocumentCourant.ARedessiner = 0;
  }
  // A sheet with one page, the user's actions, then OK.
  template <class Page, class Actions>
  bool Ok(Page& page, Actions actions) {
    CPropertySheet feuille(" Preferences for Vantrel");
    feuille.AddPage(&page);
    Pilote p = Pilote::Ouvrir(feuille);
    actions(p);
    test::Boites().Repondre(IDOK);  // a range message, if the page shows one
    p.Ok();
    const bool ferme = p.Termine();
    if (test::Boites().ReponsesRestantes()) test::Boites().Effacer();
    return ferme;
  }
  LiensPreferences sauve_{};
};

}  // namespace

TEST_F(PagesPreferences, Dessin) {
  struct Cas {
    const char* nom;
    void (*actions)(Pilote&);
    int fonds, cadre;
  } cas[] = {
      {"nothing changed", [](Pilote&) {}, 0, 0},
      {"a size", [](Pilote& p) { p.Choisir(IDC_TAILLE_ARCS, 2); }, 0, 1},
      {"the orientation", [](Pilote& p) { p.Cliquer(IDC_CHOIX2); }, 1, 0},
      {"a colour", [](Pilote& p) { p.Cliquer(IDC_COULEUR_SELECTION); }, 1, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Remettre();
    g_fonds = g_cadre = 0;
    CPagePreferenceDessin page;
    EXPECT_TRUE(Ok(page, c.actions));
    EXPECT_EQ(g_fonds, c.fonds);
    EXPECT_EQ(g_cadre, c.cadre);
  }
  EXPECT_EQ(Preferences.CouleurSelection, PALETTERGB(1, 2, 3));
  // A zoom factor outside 1.1..10: the range message, the page stays.
  CPagePreferenceDessin page;
  EXPECT_FALSE(Ok(page, [](Pilote& p) { p.Taper(IDC_ZOOM_PLUS, "12"); }));
  EXPECT_EQ(Environnement.ZoomPlus, 1.5);
}

TEST_F(PagesPreferences, SaisieHorsBornes) {
  // Out of range, the page stays open with the range message instead of
  // dropping every change made on it.
  for (int id : {IDC_DISTANCE_MINIMUM, IDC_ANGLE_MINIMUM, IDC_SURFACE_MINIMUM}) {
    CPagePreferenceSaisie page;
    EXPECT_FALSE(Ok(page, [id](Pilote& p) {
      p.Cliquer(IDC_LOCKED);
      p.Taper(id, "2500");
    })) << id;
    EXPECT_EQ(Preferences.Locked, 1);
  }
  CPagePreferenceSaisie page;
  EXPECT_TRUE(Ok(page, [](Pilote& p) {
    p.Cliquer(IDC_CHOIX3);
    p.Taper(IDC_DISTANCE_MINIMUM, "200");
    p.Cliquer(IDC_SAISIE_CONTINUE);
    p.Cliquer(IDC_CHOIX8);
  }));
  const ReglagesSaisie r = LiensPages.LireReglagesSaisie();
  EXPECT_EQ(r.ModeSaisieArc, 2);
  EXPECT_EQ(r.DistanceMinimale, 200);
  EXPECT_EQ(Preferences.SaisieUp, 1);
  EXPECT_EQ(Preferences.Navigation, 1);
  LiensPages.EcrireReglagesSaisie(ReglagesSaisie{});
}

TEST_F(PagesPreferences, Courbes) {
  struct Cas {
    const char* minimum;
    const char* maximum;
    const char* nombre;
    double min, max;
    int nb, fonds;
  } cas[] = {
      {"100", "50", "50", 10.0, 5000.0, 50, 0},  // maximum not above minimum: both kept
      {"10", "5000", "0", 10.0, 5000.0, 50, 0},  // count outside 1..255: kept
      {"10", "5000", "300", 10.0, 5000.0, 50, 0},
      {"20", "900", "12", 20.0, 900.0, 12, 1},
  };
  for (const Cas& c : cas) {
    Remettre();
    g_fonds = 0;
    CPagePreferenceCourbes page;
    EXPECT_TRUE(Ok(page, [&c](Pilote& p) {
      p.Taper(IDC_VALEUR_MINIMUM, c.minimum);
      p.Taper(IDC_VALEUR_MAXIMUM, c.maximum);
      p.Taper(IDC_NOMBRE_1070, c.nombre);
    }));
    EXPECT_EQ(Preferences.LigneMinDegrade, c.min);
    EXPECT_EQ(Preferences.LigneMaxDegrade, c.max);
    EXPECT_EQ(Preferences.LigneNbDegrade, c.nb);
    EXPECT_EQ(g_fonds, c.fonds);
  }
  // The gradient colours are plain RGB.
  CPagePreferenceCourbes page;
  EXPECT_TRUE(Ok(page, [](Pilote& p) { p.Cliquer(IDC_COULEUR_MINIMUM); }));
  EXPECT_EQ(Preferences.Couleur1LigneDegrade, RGB(1, 2, 3));
}

TEST_F(PagesPreferences, ArcsZonesCarteWeb) {
  {
    CPagePreferenceArc page;
    EXPECT_TRUE(Ok(page, [](Pilote& p) {
      // The tolerance is enabled with its check only.
      EXPECT_FALSE(p.Actif(IDC_TOLERANCE));
      p.Cliquer(IDC_DEPLACEMENT_LIMITE);
      EXPECT_TRUE(p.Actif(IDC_TOLERANCE));
      p.Taper(IDC_TOLERANCE, "0");
    }));
    EXPECT_EQ(Preferences.DeplacementLimite, 1);
    EXPECT_EQ(Preferences.ToleranceDeplacement, 50);  // 0 keeps the old tolerance
  }
  {
    CPagePreferenceZones page;
    EXPECT_TRUE(Ok(page, [](Pilote& p) { p.Cliquer(IDC_CHOIX4); }));
    EXPECT_EQ(Preferences.ModeRemplissageZones, 3);
    EXPECT_EQ(DocumentCourant.ARedessiner, 1);
    EXPECT_EQ(g_cadre, 1);
  }
  {
    CPagePreferenceGoogleMaps page;
    EXPECT_FALSE(Ok(page, [](Pilote& p) { p.Taper(IDC_NOMBRE_1070, "99"); }));
    EXPECT_EQ(Environnement.LargeurCarteWeb, 800);
  }
}

TEST_F(PagesPreferences, FeuilleDesSeptPages) {
  test::Dialogues().RepondreFeuille([](Pilote& p) {
    const char* onglets[] = {"Dessin  ", "Image  ", "Saisie  ", "Zones  ", "Courbes  ", "Arcs  ", "Fenêtre Google Maps  "};
    for (int i = 0; i < 7; ++i) {
      EXPECT_TRUE(p.ChoisirOnglet(i)) << i;
      EXPECT_EQ(std::string(static_cast<CPropertySheet&>(p.Fenetre()).GetPage(i)->TitrePage().GetString()),
                onglets[i]);
    }
    EXPECT_TRUE(p.EnregistrerPng(test::Sortie() + "/carte-web.png"));
    p.Annuler();
  });
  AfficherFeuillePreferences(nullptr);
}

// Base > Preferences in the running frame: a background colour picked on the
// Drawing page paints the whole view in it at once, backgrounds cleared.
TEST(PreferencesCadre, NouvelleCouleurDeFondRepeintLaVue) {
  testvue::Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  const COLORREF ancienFond = Environnement.CouleurFond;
  const auto ancienChoix = LiensPages.ChoisirCouleur;
  const COLORREF clair = PALETTERGB(255, 255, 0);
  LiensPages.ChoisirCouleur = [](COLORREF& c, int, CWnd*) {
    c = PALETTERGB(255, 255, 0);
    return 1;
  };
  const QRgb gris = testvue::Pixel(m.Peindre(), m.largeur / 2, m.hauteur / 2);
  test::Dialogues().RepondreFeuille([](Pilote& p) {
    p.Cliquer(IDC_COULEUR_FOND);
    p.Ok();
  });
  m.cadre->AfficherPreferences();
  const QRgb attendu = testvue::Rvb(plateforme::ResoudreCouleur(clair, &PaletteEcran));
  ASSERT_NE(gris, attendu);
  const QImage& im = m.Peindre();
  int autres = 0;
  for (int y = 0; y < m.hauteur; ++y)
    for (int x = 0; x < m.largeur; ++x) autres += testvue::Pixel(im, x, y) != attendu;
  EXPECT_EQ(autres, 0);
  LiensPages.ChoisirCouleur = ancienChoix;
  Environnement.CouleurFond = ancienFond;
  Fonds.RedessinerFonds();
}
