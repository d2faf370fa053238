// The shell's small tool windows: cursor coordinates, colours bar, screen
// capture dialog.
#include "tests/shell/Vue.h"

#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/IdentifiantsShell.h"
#include "shell/DialogCharte.h"
#include "shell/DialogGlobeCoordonnees.h"
#include "shell/DialogScreenCapture.h"

#include "platform/FenetreQt.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"

#include <QLineEdit>

using testvue::Montage;

TEST(FenetresOutils, TextesDesCoordonnees) {
  struct Cas {
    double longitude, colatitude;
    int navigation, langue;
    const char* longitudeTexte;
    const char* latitudeTexte;
  } cas[] = {
      // 2 degrees 30 minutes west, 45 degrees north.
      {-150.0, 2700.0, 0, 0, "    2 degrés 30 '  0.00 ''   ouest", "   45 degrés  0 '  0.00 ''   nord"},
      {-150.0, 2700.0, 0, 2, "    2 degrees 30 '  0.00 ''   west", "   45 degrees  0 '  0.00 ''   north"},
      // 190 degrees east is read as 170 west.
      {11400.0, 5400.0, 1, 0, "  -170.00000000 degrés  ", "  0.00000000 degrés  "},
      {30.0, 5460.0, 1, 1, "  0.50000000 grados  ", "  -1.00000000 grados  "},
  };
  for (const Cas& c : cas) {
    CString lon, lat;
    CDialogGlobeCoordonnees::TextesGeographiques(c.longitude, c.colatitude, c.navigation, c.langue, lon, lat);
    EXPECT_STREQ(lon.GetString(), c.longitudeTexte);
    EXPECT_STREQ(lat.GetString(), c.latitudeTexte);
  }
}

// The widest positions, in every language and both forms, fit the
// navigation window's latitude and longitude fields whole.
TEST(FenetresOutils, PositionsEntieresDansLesChamps) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CDialogGlobeCoordonnees& f = m.cadre->FenetreCoordonnees;
  ASSERT_EQ(f.Creer(m.cadre), 1);
  constexpr int kLongitude = 1050, kLatitude = 1051;
  for (int langue : {0, 1, 2})
    for (int navigation : {0, 1}) {
      CString lon, lat;
      CDialogGlobeCoordonnees::TextesGeographiques(-10799.999, 10799.999, navigation, langue, lon, lat);
      for (auto [id, texte] : {std::pair{kLongitude, lon}, std::pair{kLatitude, lat}}) {
        f.SetDlgItemText(id, texte);
        auto* champ = qobject_cast<QLineEdit*>(plateforme::Widget(f.GetDlgItem(id)->m_hWnd));
        ASSERT_NE(champ, nullptr);
        const int largeurTexte = champ->fontMetrics().horizontalAdvance(champ->text());
        EXPECT_LT(largeurTexte + 10, champ->width()) << texte.GetString();
      }
    }
}

TEST(FenetresOutils, DistanceEtEtoiles) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CDialogGlobeCoordonnees& f = m.cadre->FenetreCoordonnees;
  ASSERT_EQ(f.Creer(m.cadre), 1);
  f.AfficherDistance(1234.567);
  CString t;
  f.GetDlgItemText(IDC_COORDONNEES_DISTANCE, t);
  EXPECT_STREQ(t.GetString(), "1234.57");
  // Entering a tool mode shows "***" again.
  m.cadre->ChoisirModeOutil(ModeZoomPlus);
  f.GetDlgItemText(IDC_COORDONNEES_DISTANCE, t);
  EXPECT_STREQ(t.GetString(), "***");
}

TEST(FenetresOutils, BarreDesCouleurs) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CDialogCharte& charte = m.cadre->FenetreCharte;
  ASSERT_EQ(charte.Creer(m.cadre), 1);
  charte.ShowWindow(SW_SHOW);
  QApplication::processEvents();
  plateforme::Widget(charte.m_hWnd)->repaint();
  CPaletteLumora& p = PaletteEcran;
  p.ChoisirPlageThematique();
  const int avant = p.CouleurCourante;
  // Below the strip: nothing changes.
  charte.OnLButtonUp(0, CPoint(5 + 9 * 3, 30));
  EXPECT_EQ(p.CouleurCourante, avant);
  // A click in the strip at x 5 + 9k picks entry 2 + k, unless an earlier
  // entry has the same colour.
  for (int k : {0, 10, 40}) {
    charte.OnLButtonUp(0, CPoint(5 + 9 * k + 4, 10));
    const int attendu = p.ChercherCouleur(p.PremiereEntree, RGB(p.Rouge[2 + k], p.Vert[2 + k], p.Bleu[2 + k]));
    EXPECT_EQ(p.CouleurCourante, attendu) << k;
  }
  // In the palette tool the last two colours follow.
  m.cadre->ModeOutil = ModePalette;
  charte.OnLButtonUp(0, CPoint(5 + 9 * 5 + 4, 10));
  const int derniere = p.DerniereCouleur;
  charte.OnLButtonUp(0, CPoint(5 + 9 * 6 + 4, 10));
  EXPECT_EQ(p.AvantDerniereCouleur, derniere);
  EXPECT_EQ(p.DerniereCouleur, p.CouleurCourante);
}

// What the bar paints is what the screen shows: no control of its window
// lies over the strip, the pattern row or the sample.
TEST(FenetresOutils, BarreDesCouleursVisibleEntiere) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  CPaletteLumora& p = PaletteEcran;
  p.ChoisirPlageThematique();
  CDialogCharte& charte = m.cadre->FenetreCharte;
  ASSERT_EQ(charte.Creer(m.cadre), 1);
  charte.ShowWindow(SW_SHOW);
  QApplication::processEvents();
  QWidget* w = plateforme::Widget(charte.m_hWnd);
  ASSERT_NE(w, nullptr);
  w->repaint();
  const QImage ecran = w->grab().toImage();
  auto entree = [&](int i) { return qRgb(p.Rouge[i], p.Vert[i], p.Bleu[i]); };
  // A box's outline is pen 248, except where its pattern sets the pixel.
  auto bord = [&](int trame, int x, int y) { return TesterPixelTrame(x, y, trame) ? entree(0) : entree(248); };
  struct Point {
    int x, y;
    QRgb attendu;
    const char* quoi;
  } points[] = {
      {5 + 9 * 0 + 4, 5, entree(p.PremiereEntree), "strip, first entry, top"},
      {5 + 9 * 2 + 4, 20, entree(p.PremiereEntree + 2), "strip, third entry, bottom"},
      {5 + 9 * 20 + 4, 12, entree(p.PremiereEntree + 20), "strip, left half"},
      {5 + 9 * 45 + 4, 12, entree(p.PremiereEntree + 45), "strip, middle"},
      {5 + 9 * 90 + 4, 12, entree(p.PremiereEntree + 90), "strip, right"},
      {5 + 10, 37, entree(0), "pattern 1 (plain) inside"},
      {5 + 24 * 9, 37, bord(10, 5 + 24 * 9, 37), "left edge of pattern box 10"},
      {5 + 24 * 20, 37, bord(21, 5 + 24 * 20, 37), "left edge of pattern box 21"},
  };
  for (const Point& pt : points) {
    ASSERT_LT(pt.x, ecran.width()) << pt.quoi;
    EXPECT_EQ(ecran.pixel(pt.x, pt.y) | 0xFF000000u, pt.attendu | 0xFF000000u) << pt.quoi;
  }
}

TEST(FenetresOutils, DialogueDeCapture) {
  const std::string dossier = test::Temporaire();
  test::EcrireOctets(dossier + "/existe.jpg", "x");
  struct Cas {
    const char* nom;
    const char* ligne;  // the quality line chosen, or nullptr
    std::vector<int> boites;  // answers to the message boxes
    int resultat, qualite;
  } cas[] = {
      {"nouvelle", "10", {}, IDOK, 10},
      {"nouvelle", nullptr, {}, IDOK, 90},
      {"existe", "50", {IDYES}, IDOK, 50},
  };
  for (const Cas& c : cas) {
    CDialogScreenCapture d(c.nom, dossier.c_str(), 90);
    std::string choisi;
    test::Dialogues().Repondre(IDD_CAPTURE_ECRAN, [&](plateforme::Pilote& p) {
      choisi = p.Texte(1096);
      if (c.ligne) p.ChoisirTexte(1096, c.ligne);
      p.Cliquer(IDOK);
    });
    for (int b : c.boites) test::Boites().Repondre(b);
    EXPECT_EQ(d.DoModal(), c.resultat) << c.nom;
    EXPECT_EQ(choisi, "90") << "opened with 90, the line 90 is selected";
    EXPECT_EQ(d.Qualite, c.qualite) << c.nom;
  }
  // An empty name is refused with a message; the dialog stays open.
  CDialogScreenCapture d("", dossier.c_str(), 90);
  test::Boites().Repondre(IDOK);
  test::Dialogues().Repondre(IDD_CAPTURE_ECRAN, [](plateforme::Pilote& p) {
    p.Cliquer(IDOK);
    EXPECT_TRUE(p.Fenetre().m_hWnd != nullptr);
    p.Cliquer(IDCANCEL);
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
}

// The cartographic explorer holds the frame while it is open, although it
// shows itself during its own set-up: Base > Close and the toolbar do
// nothing until it ends, and the database stays open.
TEST(FenetresOutils, ExplorateurTientLeCadre) {
  Montage m;
  ASSERT_NE(m.cadre, nullptr);
  m.OuvrirBase();
  m.cadre->ActiverMenus();
  m.cadre->OnIdleUpdateCmdUI();
  const int zoom = m.cadre->BarreOutils.CommandToIndex(33015);  // zoom in by a click
  ASSERT_GE(zoom, 0);
  const int mode = m.cadre->ModeOutil;
  bool ouvert = false;
  test::Dialogues().Repondre(IDD_EXPLORATEUR, [&](plateforme::Pilote& p) {
    ouvert = true;
    EXPECT_FALSE(plateforme::ChoisirMenu(m.cadre, {0, 1}));  // Base > Close
    EXPECT_FALSE(plateforme::ChoisirMenu(m.cadre, {0, 5}));  // Base > Exit
    EXPECT_FALSE(m.cadre->BarreOutils.CliquerBouton(zoom));
    EXPECT_EQ(m.cadre->ModeOutil, mode);
    EXPECT_EQ(BaseOuverte.Ouverte, 1);
    p.Ok();  // Close
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(m.cadre, {6, 2}));  // Display > Cartographic Explorer
  EXPECT_TRUE(ouvert);
  EXPECT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  EXPECT_EQ(BaseOuverte.Ouverte, 1);
  EXPECT_NE(Fonds.Liste, nullptr);
  // Ended, the frame answers again.
  EXPECT_TRUE(m.cadre->BarreOutils.CliquerBouton(zoom));
  EXPECT_EQ(m.cadre->ModeOutil, 10);
}
