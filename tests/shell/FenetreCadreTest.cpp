// The Window menu's image extent and zoom history through the real frame.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/FrameWnd.h"
#include "resources/IdentifiantsShell.h"
#include "shell/EmpriseImage.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/Test.h"

#include <cmath>
#include <string>

namespace {

constexpr int kFenetre = 5;
constexpr int kAnnulerZoom = 11;

struct Cadre {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre = nullptr;
  Cadre() {
    Environnement.DefinirLangue(2);
    CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
    if (doc && !doc->Vues().empty()) cadre = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
    BaseOuverte.Ouverte = 1;
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude();
    BaseOuverte.ProjectionBase = new CProjection();
    Environnement.LargeurClient = 400;
    Environnement.HauteurClient = 300;
    if (cadre) cadre->ActiverMenus();
  }
  ~Cadre() {
    delete BaseOuverte.FenetreEtudeCourante;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.ProjectionBase = nullptr;
    BaseOuverte.Ouverte = 0;
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
    Environnement.DefinirLangue(0);
  }
  CFenetreEtude& F() { return *BaseOuverte.FenetreEtudeCourante; }
  bool Grise(int entree) { return plateforme::ApparenceMenu(cadre, {kFenetre, entree}).grisee; }
};

std::string Projection20() {
  // A ".Projection" block: 20 lines, which may look like keys.
  std::string s = ".Projection\n";
  for (int i = 0; i < 20; ++i) s += (i == 3 ? ".Xbas 999\n" : "0\n");
  return s;
}

}  // namespace

TEST(FenetreCadre, EmpriseDepuisLaDescription) {
  Environnement.DefinirLangue(2);
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/carte.car", ".Resolution 2.5\n.Orientation 0\n" + Projection20() +
                                           ".Xbas 1000\n.Ybas 2000\n.Nbcol 40\n.Nblig 30\n.Type 1\n");
  double X1, Y1, X2, Y2;
  ASSERT_EQ(LireEmpriseImage((d + "/carte.tif").c_str(), X1, Y1, X2, Y2), 1);
  EXPECT_DOUBLE_EQ(X1, 1000.0);
  EXPECT_DOUBLE_EQ(Y1, 2000.0);
  EXPECT_DOUBLE_EQ(X2, 1100.0);
  EXPECT_DOUBLE_EQ(Y2, 2075.0);
  // A description lacking a value: the message, no extent.
  test::EcrireOctets(d + "/court.car", ".Resolution 2.5\n.Xbas 1000\n.Ybas 2000\n.Nbcol 40\n");
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(LireEmpriseImage((d + "/court.bmp").c_str(), X1, Y1, X2, Y2), 0);
  EXPECT_EQ(test::Boites().Boites().at(0).texte, "Georeferenced image description not found !");
  // Nothing beside the image.
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(LireEmpriseImage((d + "/rien.jpg").c_str(), X1, Y1, X2, Y2), 0);
  EXPECT_EQ(test::Boites().Boites().size(), 2u);
  Environnement.DefinirLangue(0);
}

// An image placed by its world file, its size from the BMP beside it: a
// height of the most negative int (no top-down image is that tall) is no
// size, and no extent comes of it.
TEST(FenetreCadre, EmpriseDUnBmpALaHauteurImpossible) {
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/plan.bpw", "2\n0\n0\n-2\n1000\n2000\n");
  std::string bmp(54, '\0');
  bmp[0] = 'B', bmp[1] = 'M';
  const unsigned char largeur[4] = {10, 0, 0, 0}, hauteur[4] = {0, 0, 0, 0x80};
  bmp.replace(18, 4, reinterpret_cast<const char*>(largeur), 4);
  bmp.replace(22, 4, reinterpret_cast<const char*>(hauteur), 4);
  test::EcrireOctets(d + "/plan.bmp", bmp);
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  EXPECT_EQ(LireEmpriseImage((d + "/plan.bmp").c_str(), X1, Y1, X2, Y2), 0);
  // Top-down (negative height) is a size.
  const unsigned char basEnHaut[4] = {0xF6, 0xFF, 0xFF, 0xFF};  // -10
  bmp.replace(22, 4, reinterpret_cast<const char*>(basEnHaut), 4);
  test::EcrireOctets(d + "/plan.bmp", bmp);
  ASSERT_EQ(LireEmpriseImage((d + "/plan.bmp").c_str(), X1, Y1, X2, Y2), 1);
  EXPECT_DOUBLE_EQ(X2 - X1, 20.0);
  EXPECT_DOUBLE_EQ(Y2 - Y1, 20.0);
}

// An image placed by its world file whose picture is refused: the message
// names the file chosen, not the ".bmp" beside it its size was looked for
// in first.
TEST(FenetreCadre, EmpriseDUneImageRefuseeNommeLImage) {
  Environnement.DefinirLangue(2);
  const std::string d = test::Temporaire();
  test::EcrireOctets(d + "/h3.bpw", "2\n0\n0\n-2\n1000\n2000\n");
  test::EcrireOctets(d + "/h3.gif", "GIF89a\x10");  // a signature, and nothing of a picture
  test::Boites().Repondre(IDOK);
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  EXPECT_EQ(LireEmpriseImage((d + "/h3.gif").c_str(), X1, Y1, X2, Y2), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Error opening the file " + d + "/h3.gif !");
  Environnement.DefinirLangue(0);
}

TEST(FenetreCadre, EmpriseMondeInteropGdal) {
  if (!test::OutilPresent("convert") || !test::OutilPresent("gdalinfo")) GTEST_SKIP() << "convert or gdalinfo absent";
  const std::string d = test::Temporaire();
  int code = -1;
  test::Executer("convert -size 40x30 xc:red 'BMP3:" + d + "/img.bmp' && convert -size 50x20 xc:blue '" + d +
                     "/seul.tif'",
                 &code);
  ASSERT_EQ(code, 0);
  const std::string monde = "2.5\n0\n0\n-2.5\n1001.25\n2073.75\n";
  test::EcrireOctets(d + "/img.bpw", monde);
  double X1, Y1, X2, Y2;
  ASSERT_EQ(LireEmpriseImage((d + "/img.bmp").c_str(), X1, Y1, X2, Y2), 1);
  EXPECT_DOUBLE_EQ(X1, 1000.0);
  EXPECT_DOUBLE_EQ(Y2, 2075.0);
  EXPECT_DOUBLE_EQ(X2, 1100.0);
  EXPECT_DOUBLE_EQ(Y1, 2000.0);
  const std::string info = test::Executer("gdalinfo '" + d + "/img.bmp'");
  EXPECT_NE(info.find("Upper Left  (    1000.000,    2075.000)"), std::string::npos) << info;
  EXPECT_NE(info.find("Lower Right (    1100.000,    2000.000)"), std::string::npos) << info;
  // A TIFF with its world file alone: the size comes from the image.
  test::EcrireOctets(d + "/seul.bpw", monde);
  ASSERT_EQ(LireEmpriseImage((d + "/seul.tif").c_str(), X1, Y1, X2, Y2), 1);
  EXPECT_DOUBLE_EQ(X2 - X1, 125.0);
  EXPECT_DOUBLE_EQ(Y2 - Y1, 50.0);
}

TEST(FenetreCadre, AnnulerEtRetablirLeZoom) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CFenetreEtude& f = c.F();
  const CProjection* p = BaseOuverte.ProjectionBase;
  f.DefinirEmprise(-600, 3000, 600, 1800);
  ASSERT_TRUE(f.ChangerFenetre(p, 0, 0, 600, 600, 400, 300));
  ASSERT_TRUE(f.ChangerFenetre(p, 100, 100, 200, 200, 400, 300));
  const double x1 = f.Fenetre[0];
  EXPECT_FALSE(c.Grise(kAnnulerZoom));
  const int n = f.NiveauZoom;
  ASSERT_GE(n, 1);
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kFenetre, kAnnulerZoom}));
  EXPECT_EQ(f.NiveauZoom, n - 1);
  EXPECT_NE(f.Fenetre[0], x1);
  c.cadre->SendMessage(WM_COMMAND, ID_FENETRE_RETABLIR_ZOOM, 0);
  EXPECT_EQ(f.NiveauZoom, n);
  EXPECT_DOUBLE_EQ(f.Fenetre[0], x1);
  // At the top of the history redo does nothing.
  c.cadre->SendMessage(WM_COMMAND, ID_FENETRE_RETABLIR_ZOOM, 0);
  EXPECT_EQ(f.NiveauZoom, n);
  // Back down the history: its oldest window here is the empty one the study
  // window started with, which it refuses to show again: Undo is grey once
  // the window it would go back to is that one, not a command doing nothing.
  while (!c.Grise(kAnnulerZoom)) ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kFenetre, kAnnulerZoom}));
  EXPECT_EQ(f.NiveauZoom, 1);
  const double avant = f.Fenetre[0];
  c.cadre->SendMessage(WM_COMMAND, ID_FENETRE_ANNULER_ZOOM, 0);
  EXPECT_EQ(f.NiveauZoom, 1);
  EXPECT_EQ(f.Fenetre[0], avant);
  while (f.NiveauZoom < f.NiveauZoomMax) c.cadre->SendMessage(WM_COMMAND, ID_FENETRE_RETABLIR_ZOOM, 0);
  EXPECT_EQ(f.NiveauZoom, n);
  EXPECT_FALSE(c.Grise(kAnnulerZoom));
  // On screen: the window-choice tool.
  c.cadre->SendMessage(WM_COMMAND, ID_FENETRE_ECRAN, 0);
  EXPECT_EQ(c.cadre->ModeOutil, 8);
}
