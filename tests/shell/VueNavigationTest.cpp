// Navigation in the view: zooms by click and rectangle, the window on
// screen, pan, wheel, automatic panning (each window change kept in the
// zoom history), and the on-screen distance tool with its texts, checked
// against PROJ for the positions.
#include "tests/shell/VueEssai.h"

#include "geodesy/Projection.h"
#include "platform/Curseur.h"
#include "shell/DialogDistanceEcran.h"
#include "shell/OutilsVue.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>
#include <string>

using testvue::VueEssai;

namespace {

struct Navigation : VueEssai {
  const double* Fenetre() const { return BaseOuverte.FenetreEtudeCourante->FenetreProjetee; }
  int Niveau() const { return BaseOuverte.FenetreEtudeCourante->NiveauZoom; }
};

}  // namespace

// Zoom in and out: the press does nothing, the release centres the window
// on the ground point with half sizes divided by 2f; each is kept in the
// history.
TEST_F(Navigation, ZoomAuRelachement) {
  struct Cas {
    int mode;
    double f;
  };
  for (const Cas& c : {Cas{ModeZoomPlus, 1.5}, Cas{ModeZoomMoins, 0.8}}) {
    Echelle(1000.0);
    Mode(c.mode);
    const double largeur = Fenetre()[2] - Fenetre()[0], hauteur = Fenetre()[3] - Fenetre()[1];
    const int niveau = Niveau();
    double X, Y;
    BaseOuverte.ConvertirEcranVersTerrain(200, 100, X, Y);
    Presser(200, 100);
    EXPECT_EQ(Niveau(), niveau);
    Relacher(200, 100);
    EXPECT_EQ(Niveau(), niveau + 1);
    EXPECT_NEAR((Fenetre()[0] + Fenetre()[2]) / 2, X, 1e-6);
    EXPECT_NEAR(Fenetre()[2] - Fenetre()[0], largeur / c.f, 1e-6);
    EXPECT_NEAR(Fenetre()[3] - Fenetre()[1], hauteur / c.f, 1e-6);
    m.cadre->RetablirModeOutil();
  }
}

// Zoom rectangle and window on screen: a flat rectangle only ends the tool;
// another gets the screen's proportions, by its height or by its width.
TEST_F(Navigation, RectangleDeFenetre) {
  Environnement.LargeurEcran = 1000;
  Environnement.HauteurEcran = 500;
  Mode(ModeSelectionArc);
  Mode(ModeZoomRectangle);
  const int niveau = Niveau();
  Glisser(100, 100, 300, 100);
  EXPECT_EQ(Niveau(), niveau);
  EXPECT_EQ(m.cadre->ModeOutil, ModeAucun);
  struct Cas {
    int mode, x2, y2;
    double largeur, hauteur;  // metres
  };
  for (const Cas& c : {Cas{ModeZoomRectangle, 300, 150, 200e3, 100e3}, Cas{ModeChoixFenetre, 300, 110, 200e3, 100e3},
                       Cas{ModeZoomRectangle, 140, 300, 400e3, 200e3}}) {
    Echelle(1000.0);
    Mode(c.mode);
    double X1, Y1;
    BaseOuverte.ConvertirEcranVersTerrain(100, std::max(100, c.y2), X1, Y1);
    Glisser(100, 100, c.x2, c.y2);
    EXPECT_NEAR(Fenetre()[0], X1, 1e-6);
    EXPECT_NEAR(Fenetre()[1], Y1, 1e-6);
    // The projected window then takes the client's proportions.
    EXPECT_GE(Fenetre()[2] - Fenetre()[0], c.largeur - 1e-6);
    EXPECT_GE(Fenetre()[3] - Fenetre()[1], c.hauteur - 1e-6);
    EXPECT_NE(m.cadre->ModeOutil, c.mode);
  }
}

// Pan: the ground under the cursor follows it; a release on the press
// point changes nothing.
TEST_F(Navigation, DeplacementDeLaVue) {
  Mode(ModeDeplacementVue);
  const double x1 = Fenetre()[0], y1 = Fenetre()[1];
  const int niveau = Niveau();
  Glisser(100, 100, 100, 100);
  EXPECT_EQ(Niveau(), niveau);
  double X, Y;
  BaseOuverte.ConvertirEcranVersTerrain(100, 100, X, Y);
  Glisser(100, 100, 150, 120);
  EXPECT_NEAR(Fenetre()[0], x1 - 50e3, 1e-6);
  EXPECT_NEAR(Fenetre()[1], y1 + 20e3, 1e-6);
  double X2, Y2;
  BaseOuverte.ConvertirEcranVersTerrain(150, 120, X2, Y2);
  EXPECT_NEAR(X2, X, 1e-6);
  EXPECT_NEAR(Y2, Y, 1e-6);
  EXPECT_EQ(Niveau(), niveau + 1);
}

// The wheel pans by 20 pixels in whole metres, horizontally with the middle
// button held, with or without a document; under a twentieth of a metre per
// pixel the step is 0 and nothing moves.
TEST_F(Navigation, Molette) {
  struct Cas {
    UINT drapeaux;
    short delta;
    double dx, dy;
  };
  for (const Cas& c : {Cas{0, 120, 0, -20e3}, Cas{0, -120, 0, 20e3}, Cas{0, 0, 0, 20e3}, Cas{MK_MBUTTON, -120, -20e3, 0},
                       Cas{MK_MBUTTON, 120, 20e3, 0}}) {
    const double x1 = Fenetre()[0], y1 = Fenetre()[1];
    const int niveau = Niveau();
    m.vue->OnMouseWheel(c.drapeaux, c.delta, CPoint(0, 0));
    EXPECT_NEAR(Fenetre()[0] - x1, c.dx, 1e-6) << c.drapeaux << " " << c.delta;
    EXPECT_NEAR(Fenetre()[1] - y1, c.dy, 1e-6) << c.drapeaux << " " << c.delta;
    EXPECT_EQ(Niveau(), niveau + 1);
  }
  EXPECT_EQ(vue::PasMolette(0.07), 1);
  EXPECT_EQ(vue::PasMolette(0.04), 0);
  Echelle(0.04);
  const double x1 = Fenetre()[0], y1 = Fenetre()[1];
  const int niveau = Niveau();
  m.vue->OnMouseWheel(0, 120, CPoint(0, 0));
  EXPECT_EQ(Fenetre()[0], x1);
  EXPECT_EQ(Fenetre()[1], y1);
  EXPECT_EQ(Niveau(), niveau);
}

// Automatic panning: 49 pixels from a side pans by a third of the view,
// 50 does not; the pointer goes a third back so that it stays over the
// same ground.
TEST_F(Navigation, DefilementAutomatique) {
  struct Cas {
    int x, y;
    bool bouge;
    double dX, dY;
    CPoint curseur;
  };
  const int w = 600, h = 300;  // 2 m per pixel: thirds of 400 and 200 m
  for (const Cas& c : {Cas{49, 150, true, -400, 0, CPoint(249, 150)}, Cas{50, 150, false, 0, 0, CPoint(50, 150)},
                       Cas{551, 150, true, 400, 0, CPoint(351, 150)}, Cas{550, 150, false, 0, 0, CPoint(550, 150)},
                       Cas{300, 49, true, 0, 200, CPoint(300, 149)}, Cas{300, 251, true, 0, -200, CPoint(300, 151)},
                       Cas{10, 10, true, -400, 200, CPoint(210, 110)}}) {
    const vue::Defilement d = vue::CalculerDefilement(c.x, c.y, w, h, 2.0);
    EXPECT_EQ(d.bouge, c.bouge) << c.x << "," << c.y;
    EXPECT_EQ(d.dX, c.dX) << c.x << "," << c.y;
    EXPECT_EQ(d.dY, c.dY) << c.x << "," << c.y;
    EXPECT_EQ(d.curseur, c.curseur) << c.x << "," << c.y;
  }
  // In the view, after a digitising click near the left side.
  m.Document(1);
  Preferences.AutoPan = 1;
  Mode(ModeSaisieArc);
  const double x1 = Fenetre()[0];
  const int niveau = Niveau();
  double X, Y;
  BaseOuverte.ConvertirEcranVersTerrain(20, 150, X, Y);
  Clic(20, 150);
  EXPECT_EQ(Niveau(), niveau + 1);
  EXPECT_NEAR(Fenetre()[0], x1 - std::trunc(m.largeur * 1000.0 / 3.0), 1e-6);
  CPoint attendu(20 + m.largeur / 3, 150);
  m.vue->ClientToScreen(&attendu);
  POINT pointeur;
  GetCursorPos(&pointeur);
  EXPECT_EQ(CPoint(pointeur.x, pointeur.y), attendu);
  // The digitised vertex stays on its ground point (within the pixel that
  // the truncated shift in whole metres may leave).
  CPoint p = PixelDe(TamponSaisieObjet.Points[0][0], TamponSaisieObjet.Points[0][1]);
  EXPECT_NEAR(p.x, 20 + m.largeur / 3, 1);
  EXPECT_EQ(p.y, 150);
  EXPECT_EQ(CPoint(TamponSaisieObjet.DernierPointEcran[0], TamponSaisieObjet.DernierPointEcran[1]), p);
}

// The distance tool: the first click shows 0 and 0, the next ones the
// segment and the total with two decimals; moves show the cursor's
// position in degrees, minutes and seconds in the interface language.
TEST_F(Navigation, OutilDeDistance) {
  ASSERT_TRUE(FenetreDistance.Creer(m.cadre));
  Mode(ModeDistanceEcran);
  Clic(100, 100);
  EXPECT_EQ(std::string(FenetreDistance.LongueurSegmentTexte), "0");
  EXPECT_EQ(std::string(FenetreDistance.LongueurLigneTexte), "0");
  Bouger(130, 140, 0);
  EXPECT_EQ(std::string(FenetreDistance.LongueurSegmentTexte), "50000.00");
  Clic(130, 140);
  Clic(130, 150);
  EXPECT_EQ(std::string(FenetreDistance.LongueurSegmentTexte), "10000.00");
  EXPECT_EQ(std::string(FenetreDistance.LongueurLigneTexte), "60000.00");
  EXPECT_EQ(TamponDistanceEcran.NombrePoints, 3);
  struct Langue {
    int langue;
    const char* format;
  };
  for (const Langue& l : {Langue{0, R"(  +\d+ degrés +\d+ ' +\d+\.\d\d ''   (est|ouest))"},
                          Langue{1, R"(  +\d+ grados +\d+ ' +\d+\.\d\d ''   (este|oeste))"},
                          Langue{2, R"(  +\d+ degrees +\d+ ' +\d+\.\d\d ''   (east|west))"}}) {
    Environnement.DefinirLangue(l.langue);
    Bouger(200, 200, 0);
    EXPECT_TRUE(std::regex_match(std::string(FenetreDistance.LongitudeTexte), std::regex(l.format)))
        << FenetreDistance.LongitudeTexte;
  }
  Touche(VK_ESCAPE);
  EXPECT_EQ(TamponDistanceEcran.NombrePoints, 0);
  EXPECT_FALSE(FenetreDistance.m_hWnd);
}

// The positions the distance tool shows in a UTM window are those PROJ's
// cs2cs gives for the same projected points.
TEST_F(Navigation, InteropPositionsDeLOutilDeDistance) {
  if (!test::OutilPresent("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  CProjection* utm = BaseOuverte.ProjectionBase;
  utm->DefinirType(CProjection::TypeUtm);
  utm->DefinirFacteurEchelle(0.9996);
  utm->DefinirMeridienCentralDms(3, 0, 0.0, 0);
  utm->DefinirFausseOrigine(500000.0, 0.0);
  utm->Finaliser();
  BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(utm, 400000, 5000000, 400000 + m.largeur * 100.0,
                                                           5000000 + m.hauteur * 100.0, m.largeur, m.hauteur);
  Environnement.DefinirLangue(2);
  ASSERT_TRUE(FenetreDistance.Creer(m.cadre));
  Mode(ModeDistanceEcran);
  const std::string fichier = m.dossier + "/points.txt";
  std::ofstream points(fichier);
  const CPoint pixels[] = {{10, 10}, {150, 90}, {m.largeur - 5, m.hauteur - 5}};
  std::vector<std::string> nos;
  for (const CPoint& p : pixels) {
    double X, Y;
    BaseOuverte.ConvertirEcranVersTerrain(p.x, p.y, X, Y);
    char ligne[64];
    std::snprintf(ligne, sizeof ligne, "%.3f %.3f\n", X, Y);
    points << ligne;
    Bouger(p.x, p.y, 0);
    nos.push_back(std::string(FenetreDistance.LongitudeTexte) + "|" + std::string(FenetreDistance.LatitudeTexte));
  }
  points.close();
  int code = 0;
  const std::string sortie = test::Executer(
      "cs2cs -f %.8f +proj=utm +zone=31 +datum=WGS84 +to +proj=longlat +datum=WGS84 < '" + fichier + "'", &code);
  ASSERT_EQ(code, 0);
  std::istringstream lignes(sortie);
  for (const std::string& no : nos) {
    double longitude, latitude;
    ASSERT_TRUE(lignes >> longitude >> latitude);
    std::string reste;
    std::getline(lignes, reste);
    // Our text: "  d degrees m ' s.ss ''   east|north"; PROJ's degrees to the
    // same seconds.
    int d1, m1, d2, m2;
    double s1, s2;
    char h1[8], h2[8];
    ASSERT_EQ(std::sscanf(no.c_str(), " %d degrees %d ' %lf '' %7[a-z]| %d degrees %d ' %lf '' %7[a-z]", &d1, &m1, &s1,
                          h1, &d2, &m2, &s2, h2),
              8)
        << no;
    EXPECT_STREQ(h1, longitude < 0 ? "west" : "east");
    EXPECT_STREQ(h2, latitude < 0 ? "south" : "north");
    EXPECT_NEAR(d1 + m1 / 60.0 + s1 / 3600.0, std::fabs(longitude), 0.006 / 3600.0) << no;
    EXPECT_NEAR(d2 + m2 / 60.0 + s2 / 3600.0, std::fabs(latitude), 0.006 / 3600.0) << no;
  }
  FenetreDistance.Terminer();
}
