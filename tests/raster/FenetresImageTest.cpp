// The overview and the pixel-selection window driven without a person, read
// on their memory bitmaps and painted surfaces.
#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "platform/DC.h"
#include "platform/MessagesFenetre.h"
#include "platform/PiloteDialogue.h"
#include "platform/SurfaceFenetre.h"
#include "raster/FenetreImage.h"
#include "raster/FenetreZoom.h"
#include "raster/ImageOperation.h"
#include "raster/ImageVectorisation.h"
#include "raster/LiensRaster.h"
#include "resources/IdentifiantsRaster.h"
#include "tests/common/Test.h"
#include "tests/raster/MasqueEssai.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

using essai::Dessin;
using essai::LireMasque;
using essai::PreparerMasque;

namespace {

CFenetreImage* ApercuEssai = nullptr;
CFenetreZoom* ZoomEssai = nullptr;

constexpr COLORREF kSelection = RGB(0, 255, 0), kMarque = RGB(255, 255, 0);

COLORREF Rvb(COLORREF c) { return c & 0xFFFFFF; }

struct Fenetres : testing::Test {
  void SetUp() override {
    largeur = Environnement.LargeurClient, hauteur = Environnement.HauteurClient;
    Environnement.LargeurClient = 1100;
    Environnement.HauteurClient = 800;
    selection = Preferences.CouleurSelectionImage, marque = Preferences.CouleurSelectionMarkImage;
    Preferences.CouleurSelectionImage = kSelection;
    Preferences.CouleurSelectionMarkImage = kMarque;
    ApercuEssai = &apercu;
    ZoomEssai = &zoom;
    LiensImage.FenetreImage = []() { return ApercuEssai; };
    LiensImage.FenetreZoom = []() { return ZoomEssai; };
  }
  void TearDown() override {
    zoom.NonSauve = 0;
    zoom.Reinitialiser();
    apercu.Reinitialiser();
    ImageCourante.FermerImage();
    LiensImage = LiensRasterParDefaut();
    Environnement.LargeurClient = largeur, Environnement.HauteurClient = hauteur;
    Preferences.CouleurSelectionImage = selection, Preferences.CouleurSelectionMarkImage = marque;
  }
  // The image of the drawing (grey pixels of level 0x80 unless coloured),
  // both windows made as Image > Open makes them, zoom z.
  void Ouvrir(const Dessin& dessin, int z = 8) {
    PreparerMasque(ImageCourante, dessin);
    for (long long i = 0; i < static_cast<long long>(ImageCourante.Largeur) * ImageCourante.Hauteur * 3; ++i)
      ImageCourante.Pixels[i] = 0x80;
    apercu.Creer(nullptr);
    zoom.Creer(nullptr);
    apercu.Echelle = std::max(static_cast<double>(ImageCourante.Largeur) / apercu.LargeurClient,
                              static_cast<double>(ImageCourante.Hauteur) / apercu.HauteurClient);
    zoom.ChoisirFacteurZoom(z);
    apercu.PlacerZoom(-1, -1);
    apercu.TracerImage();
    zoom.TracerImage();
    apercu.ShowWindow(SW_SHOW);
    zoom.ShowWindow(SW_SHOW);
  }
  // Places the zoom rectangle so that image pixel (0, top) is the area's
  // top-left block.
  void Viser(int haut) {
    const int z = zoom.FacteurZoom;
    apercu.Zoom[0] = 0;
    apercu.Zoom[1] = haut - (zoom.HauteurZone + z - 1) / z;
    zoom.ChoisirFacteurZoom(z);
    zoom.TracerImage();
  }
  // The block centre of an image pixel in the pixel-selection window.
  CPoint Centre(int c, int r) const {
    int x, y;
    zoom.ConvertirImageVersFenetre(c, r, x, y);
    return CPoint(x + zoom.FacteurZoom / 2, y + zoom.FacteurZoom / 2);
  }
  COLORREF Bloc(int c, int r) {
    const CPoint p = Centre(c, r);
    return Rvb(zoom.Memoire()->GetPixel(p.x, p.y));
  }
  void Pixel(int c, int r, BYTE rouge, BYTE vert, BYTE bleu) {
    BYTE* p = &ImageCourante.Pixels[(static_cast<long long>(r) * ImageCourante.Largeur + c) * 3];
    p[0] = bleu, p[1] = vert, p[2] = rouge;
  }

  CFenetreImage apercu;
  CFenetreZoom zoom;
  int largeur = 0, hauteur = 0;
  COLORREF selection = 0, marque = 0;
};

Dessin Vide(int w, int h) { return Dessin(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.')); }

}  // namespace

TEST_F(Fenetres, TailleDeLApercu) {
  struct Cas {
    int w, h, largeur, hauteur;
  };
  // Client 1100 x 800: a square picture, one twice as wide, one twice as
  // high.
  const Cas cas[] = {{100, 100, 701, 700}, {200, 100, 800, 401}, {50, 100, 351, 700}};
  for (const Cas& c : cas) {
    Ouvrir(Vide(c.w, c.h));
    EXPECT_EQ(apercu.Largeur, c.largeur) << c.w << "x" << c.h;
    EXPECT_EQ(apercu.Hauteur, c.hauteur) << c.w << "x" << c.h;
    ASSERT_NE(apercu.Memoire(), nullptr);
    apercu.Reinitialiser();
    zoom.Reinitialiser();
  }
}

TEST_F(Fenetres, Conversions) {
  Ouvrir(Vide(300, 200));
  apercu.Echelle = 2.0;
  apercu.HauteurClient = 100;
  struct Cas {
    int x, y, colonne, ligne, xRetour, yRetour;
  };
  // Row 0 at the bottom; the scale truncates both ways.
  const Cas cas[] = {{0, 99, 0, 0, 0, 99}, {10, 0, 20, 198, 10, 0}, {7, 50, 14, 98, 7, 50}};
  for (const Cas& c : cas) {
    int colonne, ligne, x, y;
    apercu.ConvertirFenetreVersImage(c.x, c.y, colonne, ligne);
    EXPECT_EQ(colonne, c.colonne);
    EXPECT_EQ(ligne, c.ligne);
    apercu.ConvertirImageVersFenetre(colonne, ligne, x, y);
    EXPECT_EQ(x, c.xRetour);
    EXPECT_EQ(y, c.yRetour);
  }
  // The pixel-selection window: blocks of z pixels from the area's left
  // edge, the top row of blocks showing the rectangle's top row.
  apercu.Zoom[0] = 10, apercu.Zoom[3] = 150;
  zoom.FacteurZoom = 4;
  const int g = zoom.GaucheZone;
  int colonne, ligne, x, y;
  zoom.ConvertirFenetreVersImage(g + 9, 7, colonne, ligne);
  EXPECT_EQ(colonne, 12);
  EXPECT_EQ(ligne, 149);
  zoom.ConvertirImageVersFenetre(12, 149, x, y);
  EXPECT_EQ(x, g + 8);
  EXPECT_EQ(y, 4);
}

TEST_F(Fenetres, RectangleDeZoom) {
  Ouvrir(Vide(1000, 600));
  const int h = zoom.HauteurZone;
  ASSERT_GT(h, 0);
  // Centred on the image at zoom 8.
  EXPECT_EQ(apercu.Zoom[0], 500 - 250 / 8);
  EXPECT_EQ(apercu.Zoom[1], 300 - (h / 2) / 8);
  EXPECT_EQ(apercu.Zoom[2], apercu.Zoom[0] + (500 + 7) / 8);
  EXPECT_EQ(apercu.Zoom[3], apercu.Zoom[1] + (h + 7) / 8);
  // A click in the overview centres it on the pixel clicked.
  int x, y;
  apercu.ConvertirImageVersFenetre(200, 100, x, y);
  int colonne, ligne;
  apercu.ConvertirFenetreVersImage(x, y, colonne, ligne);
  {
    plateforme::Pilote p(apercu);
    p.Souris(WM_LBUTTONUP, x, y);
  }
  EXPECT_EQ(apercu.Zoom[0], colonne - 250 / 8);
  EXPECT_EQ(apercu.Zoom[1], ligne - (h / 2) / 8);
  // Another factor keeps the left column and the bottom row.
  const int gauche = apercu.Zoom[0], bas = apercu.Zoom[1];
  {
    plateforme::Pilote p(zoom);
    ASSERT_TRUE(p.Cliquer(IDC_ZOOM_X2));
  }
  EXPECT_EQ(zoom.FacteurZoom, 2);
  EXPECT_EQ(apercu.Zoom[0], gauche);
  EXPECT_EQ(apercu.Zoom[1], bas);
  EXPECT_EQ(apercu.Zoom[2], gauche + 250);
  EXPECT_EQ(apercu.Zoom[3], bas + (h + 1) / 2);
}

TEST_F(Fenetres, CouleursDesBlocs) {
  // One pixel per mask value on the top row of a 9 x 4 image; the last
  // one's own colour is black.
  Ouvrir({"01245610.", ".........", ".........", "........."});
  Pixel(0, 3, 200, 10, 20);
  Pixel(8, 3, 0, 0, 0);
  ImageCourante.Masque[3 * 9 + 8] = 1;
  ImageCourante.Masque[3 * 9 + 7] = 0;
  ImageCourante.Masque[3 * 9 + 6] = 10;
  Viser(3);
  struct Cas {
    int colonne;
    COLORREF avecImage, sansImage;
  };
  const COLORREF gris = RGB(0x80, 0x80, 0x80);
  const Cas cas[] = {
      {0, RGB(200, 10, 20), RGB(0, 0, 0)},  // 0: its own colour, black without the picture
      {1, kSelection, gris},                // 1: the selection colour, its own colour without
      {2, RGB(255, 0, 0), gris},
      {3, RGB(0, 0, 255), gris},
      {4, RGB(0, 255, 255), gris},
      {5, RGB(255, 0, 255), gris},
      {6, kMarque, gris},
      {7, gris, RGB(0, 0, 0)},
      {8, kSelection, kSelection},  // set and black: the selection colour
  };
  for (const Cas& c : cas) EXPECT_EQ(Bloc(c.colonne, 3), c.avecImage) << "column " << c.colonne;
  {
    plateforme::Pilote p(zoom);
    ASSERT_TRUE(p.Cliquer(IDC_BASCULE_IMAGE));
  }
  EXPECT_EQ(zoom.AfficherImage, 0);
  for (const Cas& c : cas) EXPECT_EQ(Bloc(c.colonne, 3), c.sansImage) << "column " << c.colonne << " without picture";
  // Blocks outside the image stay black.
  EXPECT_EQ(Bloc(9, 3), RGB(0, 0, 0));
  Viser(5);
  EXPECT_EQ(Bloc(1, 4), RGB(0, 0, 0));
  EXPECT_EQ(Bloc(1, 3), gris);
  // The overview: each image pixel under its screen pixel.
  apercu.TracerImage();
  int x, y;
  // (Half an image pixel inside its screen block: the conversions truncate.)
  const int demi = static_cast<int>(0.5 / apercu.Echelle);
  apercu.ConvertirImageVersFenetre(6, 3, x, y);
  EXPECT_EQ(Rvb(apercu.Memoire()->GetPixel(x + demi, y - demi)), kMarque);
  apercu.ConvertirImageVersFenetre(0, 3, x, y);
  EXPECT_EQ(Rvb(apercu.Memoire()->GetPixel(x + demi, y - demi)), RGB(200, 10, 20));
}

TEST_F(Fenetres, BandesDeCouleurs) {
  Ouvrir(Vide(20, 20));
  zoom.ModeCouleur = 0;
  zoom.CouleurChoisie = RGB(100, 150, 200);
  const BYTE moins[3] = {10, 20, 30}, plus[3] = {40, 50, 60};
  for (int k = 0; k < 3; ++k) zoom.EcartMoins[k] = moins[k], zoom.EcartPlus[k] = plus[k];
  plateforme::Pilote p(zoom);
  const QImage image = p.Image();
  // Strip 0's first pixel: the three lower bounds; strip 6's last pixel:
  // 6/7 of the first range, 29/30 and 59/60 of the others, rounded.
  const int bas[3] = {90, 130, 170}, haut[3] = {140, 200, 255};
  EXPECT_EQ(image.pixelColor(5, 80).red(), bas[0]);
  EXPECT_EQ(image.pixelColor(5, 80).green(), bas[1]);
  EXPECT_EQ(image.pixelColor(5, 80).blue(), bas[2]);
  const QColor fin = image.pixelColor(5 + 150 + 29, 80 + 59 - 29);
  EXPECT_EQ(fin.red(), bas[0] + 6 * (haut[0] - bas[0]) / 7);
  EXPECT_EQ(fin.green(), static_cast<int>(bas[1] + 29 * (haut[1] - bas[1]) / 30.0 + 0.5));
  EXPECT_EQ(fin.blue(), static_cast<int>(bas[2] + 59 * (haut[2] - bas[2]) / 60.0 + 0.5));
  // The picked colour's sample.
  EXPECT_EQ(image.pixelColor(50, 25), QColor(100, 150, 200));
}

TEST_F(Fenetres, ControlesParMode) {
  Ouvrir(Vide(20, 20));
  plateforme::Pilote p(zoom);
  struct Cas {
    int mode, choix;
    bool couleur, operations, appliquer, taille;
  };
  const Cas cas[] = {
      {0, 0, true, false, false, false},  {1, 0, false, true, true, false}, {1, 5, false, true, true, true},
      {1, 6, false, true, true, true},    {2, 0, false, false, false, false}, {3, 0, false, false, false, true},
      {4, 0, false, false, false, false}, {5, 0, false, false, true, true}, {6, 0, false, false, false, true},
      {7, 0, false, false, true, true},   {8, 0, false, false, true, true},
  };
  for (const Cas& c : cas) {
    ASSERT_TRUE(p.Choisir(IDC_MODE_OPERATION, c.mode)) << c.mode;
    if (c.mode == 1) {
      ASSERT_TRUE(p.Cliquer(IDC_OPERATION_PIXELS_ISOLES + c.choix));
    }
    const std::string quoi = "mode " + std::to_string(c.mode) + " choice " + std::to_string(c.choix);
    for (int id : {IDC_GROUPE_COULEUR, IDC_ECART_MOINS_1, IDC_ECART_PLUS_3, IDC_SELECTIONNER, IDC_REJETER})
      EXPECT_EQ(p.Visible(id), c.couleur) << quoi << " control " << id;
    EXPECT_EQ(p.Visible(IDC_GROUPE_OPERATIONS), c.operations) << quoi;
    EXPECT_EQ(p.Visible(IDC_OPERATION_SQUELETTE), c.operations) << quoi;
    EXPECT_EQ(p.Visible(IDC_APPLIQUER), c.appliquer) << quoi;
    EXPECT_EQ(p.Visible(IDC_TAILLE), c.taille) << quoi;
    EXPECT_EQ(p.Visible(IDC_TAILLE_LIBELLE), c.taille) << quoi;
    for (int id : {IDC_SEQUENCE_ANNULER, IDC_SEQUENCE_RETABLIR, IDC_SEQUENCE_INIT})
      EXPECT_TRUE(p.Visible(id)) << quoi;
  }
}

TEST_F(Fenetres, ControlClicElargitLEcart) {
  Ouvrir(Vide(10, 10));
  Viser(9);
  zoom.ModeCouleur = 0;
  Pixel(2, 9, 100, 100, 100);
  Pixel(3, 9, 70, 100, 100);   // 30 darker in red
  Pixel(4, 9, 0, 0, 0);        // black: ignored
  plateforme::Pilote p(zoom);
  const CPoint a = Centre(2, 9), b = Centre(3, 9), c = Centre(4, 9);
  p.Souris(WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
  p.Souris(WM_LBUTTONUP, a.x, a.y);
  EXPECT_EQ(Rvb(zoom.CouleurChoisie), RGB(100, 100, 100));
  p.Souris(WM_LBUTTONDOWN, b.x, b.y, MK_LBUTTON | MK_CONTROL);
  p.Souris(WM_LBUTTONUP, b.x, b.y, MK_CONTROL);
  EXPECT_EQ(zoom.EcartMoins[0], 30);
  EXPECT_EQ(zoom.EcartMoins[1], 1);
  EXPECT_EQ(zoom.EcartMoins[2], 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(zoom.EcartPlus[k], 1);
  EXPECT_EQ(p.Texte(IDC_ECART_MOINS_1), "30");
  p.Souris(WM_LBUTTONUP, c.x, c.y, MK_CONTROL);
  EXPECT_EQ(zoom.EcartMoins[1], 1);
  // Off the image: nothing is read.
  p.Souris(WM_LBUTTONUP, Centre(12, 9).x, Centre(12, 9).y);
  EXPECT_EQ(Rvb(zoom.CouleurChoisie), RGB(100, 100, 100));
}

TEST_F(Fenetres, GommeEtAnnulation) {
  // The whole grey picture selected through the window, so that the
  // history rebuilds it.
  const Dessin plein(12, std::string(12, '#'));
  Ouvrir(Vide(12, 12));
  Viser(11);
  zoom.CouleurChoisie = RGB(0x80, 0x80, 0x80);
  plateforme::Pilote p(zoom);
  ASSERT_TRUE(p.Cliquer(IDC_COULEUR_RVB));
  ASSERT_TRUE(p.Cliquer(IDC_SELECTIONNER));
  ASSERT_EQ(LireMasque(ImageCourante), plein);
  ASSERT_TRUE(p.Choisir(IDC_MODE_OPERATION, 3));
  ASSERT_TRUE(p.ChoisirTexte(IDC_TAILLE, "4"));
  // The square's top-left corner lies on pixel (3, 8) for a cursor on the
  // corner of blocks (5, 7) and (4, 6).
  int x, y;
  zoom.ConvertirImageVersFenetre(5, 6, x, y);
  p.Souris(WM_MOUSEMOVE, x, y, MK_LBUTTON);
  ASSERT_NE(zoom.Courante, nullptr);
  EXPECT_EQ(zoom.Courante->Type, kOperationEffacerRectangle);
  EXPECT_EQ(zoom.Courante->P1, 3);
  EXPECT_EQ(zoom.Courante->P2, 5);
  EXPECT_EQ(zoom.Courante->P3, 4);
  EXPECT_EQ(zoom.Courante->P4, 4);
  Dessin attendu = plein;
  for (int r = 5; r <= 8; ++r)
    for (int c = 3; c <= 6; ++c) attendu[static_cast<std::size_t>(11 - r)][static_cast<std::size_t>(c)] = '.';
  EXPECT_EQ(LireMasque(ImageCourante), attendu) << essai::Afficher(LireMasque(ImageCourante));
  EXPECT_EQ(Bloc(4, 6), RGB(0x80, 0x80, 0x80));
  ASSERT_TRUE(p.Cliquer(IDC_SEQUENCE_ANNULER));
  EXPECT_EQ(LireMasque(ImageCourante), plein);
  EXPECT_EQ(Bloc(4, 6), kSelection);
}

TEST_F(Fenetres, JonctionManuelle) {
  // Two line ends inside the 4-pixel square are joined; with a third
  // nothing is drawn.
  const Dessin deux = {"..........", "..........", "..........", "..........", "###..###..",
                       "..........", "..........", ".........."};
  const Dessin trois = {"...#......", "...#......", "...#......", "..........", "###..###..",
                        "..........", "..........", ".........."};
  struct Cas {
    const char* nom;
    Dessin avant;
    bool joint;
  };
  for (const Cas& c : {Cas{"two ends", deux, true}, Cas{"three ends", trois, false}}) {
    Ouvrir(c.avant);
    Viser(7);
    plateforme::Pilote p(zoom);
    ASSERT_TRUE(p.Choisir(IDC_MODE_OPERATION, 6));
    ASSERT_TRUE(p.ChoisirTexte(IDC_TAILLE, "4"));
    // Square over columns 2-5, rows 5 down to 2.
    int x, y;
    zoom.ConvertirImageVersFenetre(4, 3, x, y);
    p.Souris(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Dessin attendu = c.avant;
    if (c.joint) attendu[4] = "########..";
    EXPECT_EQ(LireMasque(ImageCourante), essai::Normaliser(attendu)) << c.nom << essai::Afficher(LireMasque(ImageCourante));
    EXPECT_EQ(zoom.Courante != nullptr, c.joint) << c.nom;
    if (c.joint) {
      EXPECT_EQ(zoom.Courante->Type, kOperationLigne);
      EXPECT_EQ(zoom.Courante->P1, 2);
      EXPECT_EQ(zoom.Courante->P2, 3);
      EXPECT_EQ(zoom.Courante->P3, 3);
      EXPECT_EQ(zoom.Courante->P4, 0);
    }
    zoom.NonSauve = 0;
    zoom.Reinitialiser();
    apercu.Reinitialiser();
  }
}

TEST_F(Fenetres, AppliquerEnregistre) {
  // A thick bar: each operation of the Apply table on it, with its record.
  const Dessin barre = {"..............", "..............", "..#########...", "..#########...",
                        "..#########...", "..............", "..............", ".............."};
  struct Cas {
    int mode, choix;
    const char* taille;
    std::uint32_t type;
    int b0, b1;
  };
  const Cas cas[] = {
      {1, 1, "1", kOperationLissage, 0, 0},       {1, 2, "1", kOperationPretraitement, 0, 0},
      {1, 3, "1", kOperationSquelette, 0, 0},     {1, 5, "16", kOperationTrous, 16, 0},
      {8, 0, "3", kOperationEbarbage, 3, 1},
  };
  for (const Cas& c : cas) {
    Ouvrir(barre);
    // A hole for "Discard Holes" and a spur for the burr removal.
    ImageCourante.Masque[3 * 14 + 5] = 0;
    ImageCourante.Masque[1 * 14 + 6] = 1;
    plateforme::Pilote p(zoom);
    ASSERT_TRUE(p.Choisir(IDC_MODE_OPERATION, c.mode));
    if (c.mode == 1) {
      ASSERT_TRUE(p.Cliquer(IDC_OPERATION_PIXELS_ISOLES + c.choix));
    }
    if (p.Visible(IDC_TAILLE)) {
      ASSERT_TRUE(p.ChoisirTexte(IDC_TAILLE, c.taille)) << c.taille;
    }
    ASSERT_TRUE(p.Cliquer(IDC_APPLIQUER));
    const std::string quoi = "mode " + std::to_string(c.mode) + " choice " + std::to_string(c.choix);
    ASSERT_NE(zoom.Courante, nullptr) << quoi;
    EXPECT_EQ(zoom.Courante->Type, c.type) << quoi;
    EXPECT_EQ(zoom.Courante->B[0], c.b0) << quoi;
    EXPECT_EQ(zoom.Courante->B[1], c.b1) << quoi;
    EXPECT_EQ(zoom.Courante->P3, 14) << quoi;
    EXPECT_EQ(zoom.Courante->P4, 8) << quoi;
    zoom.NonSauve = 0;
    zoom.Reinitialiser();
    apercu.Reinitialiser();
  }
}

TEST_F(Fenetres, SelectionParCouleurEtMarque) {
  Ouvrir(Vide(6, 6));
  Viser(5);
  zoom.ModeCouleur = 0;
  Pixel(1, 1, 10, 200, 10);
  Pixel(2, 2, 12, 198, 10);
  zoom.CouleurChoisie = RGB(10, 200, 10);
  for (int k = 0; k < 3; ++k) zoom.EcartMoins[k] = zoom.EcartPlus[k] = 2;
  plateforme::Pilote p(zoom);
  ASSERT_TRUE(p.Cliquer(IDC_COULEUR_RVB));
  ASSERT_TRUE(p.Cliquer(IDC_SELECTIONNER));
  ASSERT_NE(zoom.Courante, nullptr);
  EXPECT_EQ(zoom.Courante->Type, kOperationSelectionRvb);
  const BYTE bornes[6] = {8, 12, 198, 202, 8, 12};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(zoom.Courante->B[k], bornes[k]) << k;
  EXPECT_EQ(LireMasque(ImageCourante), (Dessin{"......", "......", "......", "..#...", ".#....", "......"}));
  EXPECT_EQ(Bloc(1, 1), kSelection);
  // "M" marks the visible selection, unrecorded.
  ImageOperation* avant = zoom.Courante;
  ASSERT_TRUE(p.Cliquer(IDC_MARQUER));
  EXPECT_EQ(zoom.Courante, avant);
  EXPECT_EQ(ImageCourante.Masque[1 * 6 + 1], CImageVectorisation::kMarque);
  EXPECT_EQ(Bloc(1, 1), kMarque);
  // Nothing matched: nothing recorded.
  zoom.CouleurChoisie = RGB(250, 0, 250);
  ASSERT_TRUE(p.Cliquer(IDC_SELECTIONNER));
  EXPECT_EQ(zoom.Courante, avant);
}

TEST_F(Fenetres, DessinEtEffacementAuPixel) {
  Ouvrir(Vide(8, 4));
  Viser(3);
  plateforme::Pilote p(zoom);
  ASSERT_TRUE(p.Choisir(IDC_MODE_OPERATION, 2));
  // A drag from block (1, 1) to block (5, 1) draws a mask line, recorded.
  const CPoint a = Centre(1, 1), b = Centre(5, 1);
  p.Souris(WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
  p.Souris(WM_MOUSEMOVE, (a.x + b.x) / 2, a.y, MK_LBUTTON);
  p.Souris(WM_MOUSEMOVE, b.x, b.y, MK_LBUTTON);
  p.Souris(WM_LBUTTONUP, b.x, b.y);
  EXPECT_EQ(LireMasque(ImageCourante), (Dessin{"........", "........", ".#####..", "........"}));
  ASSERT_NE(zoom.Courante, nullptr);
  EXPECT_EQ(zoom.Courante->Type, kOperationLigne);
  EXPECT_EQ(zoom.Courante->P1, 1);
  EXPECT_EQ(zoom.Courante->P2, 1);
  EXPECT_EQ(zoom.Courante->P3, 4);
  EXPECT_EQ(zoom.Courante->P4, 0);
  EXPECT_EQ(zoom.Courante->B[0], 1);
  EXPECT_EQ(Bloc(3, 1), kSelection);
  // The right button held over a set pixel clears it, recorded as a pixel.
  const CPoint c = Centre(3, 1);
  p.Souris(WM_MOUSEMOVE, c.x, c.y, MK_RBUTTON);
  EXPECT_EQ(LireMasque(ImageCourante), (Dessin{"........", "........", ".##.##..", "........"}));
  EXPECT_EQ(zoom.Courante->Type, kOperationPixel);
  EXPECT_EQ(zoom.Courante->P1, 3);
  EXPECT_EQ(zoom.Courante->P2, 1);
  EXPECT_EQ(Bloc(3, 1), RGB(0x80, 0x80, 0x80));
  // Off the image nothing is read or written.
  p.Souris(WM_MOUSEMOVE, Centre(9, 1).x, Centre(9, 1).y, MK_RBUTTON);
  EXPECT_EQ(zoom.Courante->P1, 3);
}

TEST_F(Fenetres, ApercuDuBoutonDroitEtRecentrage) {
  Ouvrir(Vide(10, 6));
  Viser(5);
  zoom.ModeCouleur = 0;
  zoom.CouleurChoisie = RGB(0x80, 0x80, 0x80);
  Pixel(2, 3, 0x90, 0x80, 0x80);  // red 16 above: outside the bounds
  ImageCourante.Masque[3 * 10 + 4] = 1;
  zoom.TracerImage();
  plateforme::Pilote p(zoom);
  // The right button shows, on the window only, the pixels within the
  // bounds in their colour, the others black, the selected ones in the
  // selection colour.
  const CPoint centre = Centre(3, 3);
  p.Souris(WM_RBUTTONDOWN, centre.x, centre.y, MK_RBUTTON);
  const QImage* surface = plateforme::SurfaceClient(&zoom);
  ASSERT_NE(surface, nullptr);
  auto ecran = [&](int c, int r) {
    const CPoint q = Centre(c, r);
    const QColor k = surface->pixelColor(q.x, q.y);
    return RGB(k.red(), k.green(), k.blue());
  };
  EXPECT_EQ(ecran(2, 3), RGB(0, 0, 0));
  EXPECT_EQ(ecran(3, 3), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(ecran(4, 3), kSelection);
  EXPECT_EQ(Bloc(2, 3), RGB(0x90, 0x80, 0x80));  // the bitmap keeps the picture
  // Ctrl with the right button: the view is centred on the pixel.
  int x, y, colonne, ligne;
  apercu.ConvertirImageVersFenetre(3, 3, x, y);
  apercu.ConvertirFenetreVersImage(x, y, colonne, ligne);
  p.Souris(WM_RBUTTONUP, centre.x, centre.y, MK_CONTROL);
  EXPECT_EQ(apercu.Zoom[0], colonne - 250 / 8);
  EXPECT_EQ(apercu.Zoom[1], ligne - (zoom.HauteurZone / 2) / 8);
}

TEST_F(Fenetres, FermetureEtEchap) {
  Ouvrir(Vide(6, 6));
  zoom.CouleurChoisie = RGB(0x80, 0x80, 0x80);
  plateforme::Pilote p(zoom);
  ASSERT_TRUE(p.Cliquer(IDC_SELECTIONNER));
  ASSERT_NE(zoom.Premiere, nullptr);
  // Esc hides the window and keeps the sequence; the close box deletes it.
  ASSERT_TRUE(p.Touche(0, VK_ESCAPE));
  EXPECT_FALSE(zoom.IsWindowVisible());
  EXPECT_NE(zoom.Premiere, nullptr);
  zoom.ShowWindow(SW_SHOW);
  ASSERT_TRUE(p.Fermer());
  EXPECT_FALSE(zoom.IsWindowVisible());
  EXPECT_EQ(zoom.Premiere, nullptr);
  EXPECT_TRUE(zoom.m_hWnd != nullptr);
}

// Image > Run: the replayed selection shows in the overview as in the
// pixel-selection window.
TEST_F(Fenetres, ExecuterRedessineLesDeuxFenetres) {
  Ouvrir(Vide(12, 12));
  Viser(11);
  const std::string chemin = test::Temporaire() + "/tout.opr";
  // Every grey pixel selected by its red, green and blue levels (1-255).
  test::EcrireOctets(chemin, "3 0 0 12 12 \x01 \xff \x01 \xff \x01 \xff\n");
  int x, y;
  apercu.ConvertirImageVersFenetre(5, 5, x, y);
  ASSERT_EQ(Rvb(apercu.Memoire()->GetPixel(x, y)), RGB(0x80, 0x80, 0x80));
  zoom.ExecuterFichier(chemin.c_str());
  ASSERT_EQ(LireMasque(ImageCourante), Dessin(12, std::string(12, '#')));
  EXPECT_EQ(Bloc(5, 5), kSelection);
  EXPECT_EQ(Rvb(apercu.Memoire()->GetPixel(x, y)), kSelection);
}
