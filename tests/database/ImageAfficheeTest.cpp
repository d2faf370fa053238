// Georeferenced images: their description written and read, where they land
// in the view, what is not drawn, clipping, the turned map and resampling.
#include "database/DecalageDatum.h"
#include "database/ImageAffichee.h"
#include "database/ListeAffichage.h"
#include "geodesy/Projection.h"
#include "platform/Gdiplus.h"
#include "tests/database/FondsEssai.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 24-bit BMP of the given pixels (rows from the top).
std::string Bmp(int largeur, int hauteur, const std::vector<COLORREF>& pixels) {
  const int ligne = (largeur * 3 + 3) / 4 * 4;
  const std::uint32_t taille = 54u + static_cast<std::uint32_t>(ligne * hauteur);
  std::string s(54, '\0');
  auto ecrire = [&](std::size_t position, std::uint32_t v, int octets) {
    for (int i = 0; i < octets; ++i) s[position + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
  };
  s[0] = 'B', s[1] = 'M';
  ecrire(2, taille, 4);
  ecrire(10, 54, 4);
  ecrire(14, 40, 4);
  ecrire(18, static_cast<std::uint32_t>(largeur), 4);
  ecrire(22, static_cast<std::uint32_t>(hauteur), 4);
  ecrire(26, 1, 2);
  ecrire(28, 24, 2);
  for (int y = hauteur - 1; y >= 0; --y) {
    std::string r(static_cast<std::size_t>(ligne), '\0');
    for (int x = 0; x < largeur; ++x) {
      const COLORREF c = pixels[static_cast<std::size_t>(y * largeur + x)];
      r[static_cast<std::size_t>(3 * x)] = static_cast<char>(GetBValue(c));
      r[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(GetGValue(c));
      r[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>(GetRValue(c));
    }
    s += r;
  }
  return s;
}

// Four columns, two rows, every pixel of its own colour.
const std::vector<COLORREF> kPixels = {RGB(200, 0, 0),   RGB(0, 200, 0),   RGB(0, 0, 200),   RGB(200, 200, 0),
                                       RGB(0, 200, 200), RGB(200, 0, 200), RGB(90, 90, 90), RGB(20, 120, 220)};

// The image's colour nearest to a drawn colour: the drawing smooths what it
// enlarges, so a pixel's centre shows its own colour blended a little with
// its neighbours'.
COLORREF PlusProche(COLORREF c) {
  COLORREF meilleure = test::kFondBlanc;
  int distance = 1 << 30;
  std::vector<COLORREF> candidates = kPixels;
  candidates.push_back(test::kFondBlanc);
  candidates.push_back(RGB(255, 0, 0));
  for (COLORREF k : candidates) {
    const int dr = GetRValue(c) - GetRValue(k), dg = GetGValue(c) - GetGValue(k), db = GetBValue(c) - GetBValue(k);
    const int d = dr * dr + dg * dg + db * db;
    if (d < distance) distance = d, meilleure = k;
  }
  return meilleure;
}

const double kPlateCarree[20] = {1.0, 6378137.0, 0.006694379990141};

class FondsImages : public test::EcranFonds {
 protected:
  void SetUp() override {
    EcranFonds::SetUp();
    dossier_ = test::Temporaire();
    test::EcrireOctets(dossier_ + "/a.bmp", Bmp(4, 2, kPixels));
  }
  // The description of a.bmp: resolution, west and south edges, size.
  void Decrire(const std::string& lignes) { test::EcrireOctets(dossier_ + "/a.car", lignes); }
  std::string Description(double resolution, double x, double y, const std::string& fin = "") {
    char t[300];
    std::snprintf(t, sizeof t, ".Resolution %f\n.Xbas %f\n.Ybas %f\n.Nbcol 4\n.Nblig 2\n", resolution, x, y);
    return t + fin;
  }
  void Dessiner(const std::string& nom = "a.bmp") {
    ImageAffichee image(&BaseOuverte);
    image.FixerNom((dossier_ + "/" + nom).c_str());
    image.Tracer(&dc_, 0);
  }
  // The view pixel of a ground position.
  POINT Ecran(double X, double Y) {
    POINT p;
    BaseOuverte.ConvertirTerrainVersEcran(X, Y, p.x, p.y);
    return p;
  }
  // The colour found at the centre of source pixel (c, r) of an image whose
  // south-west corner is (x0, y0) at resolution s.
  COLORREF Centre(double x0, double y0, double s, int c, int r) {
    const POINT p = Ecran(x0 + (c + 0.5) * s, y0 + (2 - r - 0.5) * s);
    return PlusProche(Pixel(p.x, p.y));
  }
  std::string dossier_;
};

TEST_F(FondsImages, DescriptionEcriteEtRelue) {
  CVecteurProjection v;
  for (int i = 0; i < 20; ++i) v[i] = kPlateCarree[i];
  ASSERT_TRUE(EcrireDescriptionImage((dossier_ + "/b").c_str(), 12.5, 1, -1000.25, 2000.5, 256, 128, 8, "WGS 1984", v));
  std::string attendu =
      ".Resolution 12.500000\r\n.Orientation 1\r\n.Xbas -1000.250000\r\n.Ybas 2000.500000\r\n.Nbcol 256\r\n"
      ".Nblig 128\r\n.Type 8\r\n.Datum WGS 1984\r\n.Projection\r\n1.000000000000000\r\n6378137.000000000000000\r\n"
      "0.006694379990141\r\n";
  for (int i = 3; i < 20; ++i) attendu += "0.000000000000000\r\n";
  EXPECT_EQ(test::LireOctets(dossier_ + "/b.car"), attendu);
  // No world file is written beside it.
  EXPECT_EQ(test::Executer("ls '" + dossier_ + "' | grep -c 'b\\.'"), "1\n");
  DescriptionImage d;
  ASSERT_TRUE(LireDescriptionImage((dossier_ + "/b.car").c_str(), d));
  EXPECT_TRUE(d.ResolutionLue);
  EXPECT_EQ(d.Resolution, 12.5);
  EXPECT_EQ(d.Orientation, 1);
  EXPECT_EQ(d.Xbas, -1000.25);
  EXPECT_EQ(d.Ybas, 2000.5);
  EXPECT_EQ(d.Colonnes, 256);
  EXPECT_EQ(d.Lignes, 128);
  EXPECT_EQ(d.Type, 8);
  EXPECT_STREQ(d.NomDatum, "WGS 1984");
  ASSERT_TRUE(d.ProjectionLue);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(d.Projection[i], kPlateCarree[i]);
  // A directory that cannot take the file: false.
  EXPECT_FALSE(EcrireDescriptionImage((dossier_ + "/absent/b").c_str(), 1, 0, 0, 0, 1, 1, 8, "WGS 1984", v));
}

// The projection's values however they stand, and values that make no
// projection: the settings after them are read all the same, and only a
// whole projection is taken.
TEST_F(FondsImages, ValeursDeProjectionSurUneOuPlusieursLignes) {
  std::string valeurs[20];
  for (int i = 0; i < 20; ++i) valeurs[i] = test::Format("%.15f", kPlateCarree[i]);
  auto joindre = [&](int premiere, int derniere, const char* entre) {
    std::string t;
    for (int i = premiere; i <= derniere; ++i) t += (i > premiere ? entre : "") + valeurs[i];
    return t;
  };
  const std::string suite = ".Resolution 250\n.Xbas 1000\n.Ybas 2000\n.Nbcol 4\n.Nblig 2\n";
  const struct {
    const char* cas;
    std::string projection;  // what follows ".Projection"
    bool lue;
  } cas[] = {
      {"une par ligne", joindre(0, 19, "\n") + "\n", true},
      {"toutes sur une ligne", joindre(0, 19, " ") + "\n", true},
      {"tabulations et blancs en fin", joindre(0, 19, " \t ") + "  \n", true},
      {"quatre lignes de cinq",
       joindre(0, 4, " ") + "\n" + joindre(5, 9, " ") + "\n" + joindre(10, 14, " ") + "\n" + joindre(15, 19, " ") + "\n",
       true},
      {"dix-neuf valeurs", joindre(0, 18, " ") + "\n", false},
      {"une valeur qui n'en est pas", joindre(0, 9, " ") + " x " + joindre(11, 19, " ") + "\n", false},
      {"excentricite impossible", "1 6378137 1.5 " + joindre(3, 19, " ") + "\n", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // The projection before the other settings, then after them.
    for (const std::string& texte : {".Datum WGS 1984\n.Projection\n" + c.projection + suite,
                                      suite + ".Projection\n" + c.projection}) {
      Decrire(texte);
      DescriptionImage d;
      ASSERT_TRUE(LireDescriptionImage((dossier_ + "/a.car").c_str(), d));
      EXPECT_TRUE(d.ResolutionLue);
      EXPECT_EQ(d.Resolution, 250.0);
      EXPECT_EQ(d.Xbas, 1000.0);
      EXPECT_EQ(d.Ybas, 2000.0);
      EXPECT_EQ(d.Colonnes, 4);
      EXPECT_EQ(d.Lignes, 2);
      EXPECT_EQ(d.ProjectionLue, c.lue);
      if (c.lue) {
        for (int i = 0; i < 20; ++i) EXPECT_EQ(d.Projection[i], kPlateCarree[i]) << i;
      }
    }
  }
}

TEST_F(FondsImages, PlaceeParSaDescription) {
  // Without datum and projection lines the image lies in the database's
  // own: drawn directly, each source pixel where it belongs.
  const double s = 100000, x0 = -200000, y0 = 200000;
  Decrire(Description(s, x0, y0));
  Dessiner();
  Enregistrer("directe");
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(Centre(x0, y0, s, c, r), kPixels[static_cast<std::size_t>(r * 4 + c)]);
  const POINT dehors = Ecran(x0 - s / 2, y0 + s);
  EXPECT_EQ(Pixel(dehors.x, dehors.y), test::kFondBlanc);
}

TEST_F(FondsImages, RienNEstDessine) {
  const double s = 100000, x0 = -200000, y0 = 200000;
  struct Cas {
    const char* nom;
    std::string description;  // "" none
    std::string monde;        // ".bpw" content, "" none
    std::string tfw;          // ".tfw" content, "" none
    const char* image;
  } cas[] = {
      {"chemin .car", Description(s, x0, y0), "", "", "a.car"},
      {"chemin .bpw", "", "1\n0\n0\n-1\n0\n0\n", "", "a.bpw"},
      {"seulement .tfw", "", "", "100000\n0\n0\n-100000\n-150000\n350000\n", "a.bmp"},
      {"sans resolution", ".Xbas -200000\n.Ybas 200000\n.Nbcol 4\n.Nblig 2\n", "", "", "a.bmp"},
      {"resolution nulle", Description(0, x0, y0), "", "", "a.bmp"},
      {"resolution negative", Description(-5, x0, y0), "", "", "a.bmp"},
      {"monde incomplet", "", "100000\n0\n0\n", "", "a.bmp"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    test::Executer("rm -f '" + dossier_ + "/a.car' '" + dossier_ + "/a.bpw' '" + dossier_ + "/a.tfw'");
    if (!c.description.empty()) Decrire(c.description);
    if (!c.monde.empty()) test::EcrireOctets(dossier_ + "/a.bpw", c.monde);
    if (!c.tfw.empty()) test::EcrireOctets(dossier_ + "/a.tfw", c.tfw);
    Effacer();
    Dessiner(c.image);
    EXPECT_EQ(PixelsNonBlancs(), 0);
  }
  // The same world values in a ".bpw" place the image: north-west pixel
  // centre (-150000, 350000).
  test::EcrireOctets(dossier_ + "/a.bpw", "100000\n0\n0\n-100000\n-150000\n350000\n");
  Dessiner();
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Centre(x0, y0, s, c, 0), kPixels[static_cast<std::size_t>(c)]);
  // The message only when asked for.
  test::Executer("rm -f '" + dossier_ + "/a.bpw'");
  test::Boites().Repondre(IDOK);
  ImageAffichee image(&BaseOuverte);
  image.FixerNom((dossier_ + "/a.bmp").c_str());
  image.Tracer(&dc_, 1);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "description de l'image recalée non trouvée !");
  // A printer receives no image.
  Decrire(Description(s, x0, y0));
  Effacer();
  dc_.m_bPrinting = TRUE;
  Dessiner();
  dc_.m_bPrinting = FALSE;
  EXPECT_EQ(PixelsNonBlancs(), 0);
}

namespace {

// A grey TIFF of 46,000 x 46,000 pixels, uncompressed, one strip of 64
// bytes: 8 GB in 32 bits.
std::string TiffGeant() {
  std::string t("II*\0\x08\0\0\0", 8);
  auto u16 = [&t](std::uint32_t v) { t += static_cast<char>(v & 255), t += static_cast<char>(v >> 8 & 255); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  const std::uint32_t entrees[][3] = {{256, 4, 46000}, {257, 4, 46000}, {258, 3, 8},     {259, 3, 1},  {262, 3, 1},
                                      {273, 4, 122},   {277, 3, 1},     {278, 4, 46000}, {279, 4, 64}};
  u16(9);
  for (const auto& e : entrees) {
    u16(e[0]), u16(e[1]), u32(1);
    e[1] == 3 ? (u16(e[2]), u16(0)) : u32(e[2]);
  }
  u32(0);
  return t + std::string(64, '\0');
}

}  // namespace

// A picture of the display list that the image library refuses is said,
// named with why, once however often the list is drawn: until it has been
// drawn, and is refused anew.
TEST_F(FondsImages, ImageRefuseeDiteUneFois) {
  Environnement.DefinirLangue(2);
  const double s = 100000, x0 = -200000, y0 = 200000;
  const std::string illisible = "it is not a picture this program reads, or its data are damaged or cannot give the "
                                "picture its header declares";
  const struct {
    const char* nom;
    std::string octets;  // none: no file
    std::string raison;
  } cas[] = {
      {"absente.bmp", "", "the file cannot be opened"},
      {"coupee.bmp", Bmp(4, 2, kPixels).substr(0, 60), illisible},
      {"geante.tif", TiffGeant(), "once decoded, it exceeds the 1024 MB this program holds"},
  };
  ListeAffichage liste(&BaseOuverte);
  for (const auto& c : cas) {
    const std::string chemin = dossier_ + "/" + c.nom;
    if (!c.octets.empty()) test::EcrireOctets(chemin, c.octets);
    test::EcrireOctets(chemin.substr(0, chemin.size() - 4) + ".car", Description(s, x0, y0));
    liste.AjouterImage(chemin.c_str());
    test::Boites().Repondre(IDOK);
  }
  for (int dessin = 0; dessin < 3; ++dessin) liste.Tracer(&dc_);
  EXPECT_EQ(PixelsNonBlancs(), 0);
  ASSERT_EQ(test::Boites().Boites().size(), std::size(cas));
  for (std::size_t i = 0; i < std::size(cas); ++i)
    EXPECT_EQ(test::Boites().Boites()[i].texte,
              "The image " + dossier_ + "/" + cas[i].nom + " is not drawn: " + cas[i].raison + " !");
  test::Boites().Effacer();
  // Mended, it is drawn and nothing is said; refused anew, it is said again.
  const std::string coupee = dossier_ + "/coupee.bmp";
  test::EcrireOctets(coupee, Bmp(4, 2, kPixels));
  liste.Tracer(&dc_);
  EXPECT_GT(PixelsNonBlancs(), 0);
  EXPECT_TRUE(test::Boites().Boites().empty());
  test::EcrireOctets(coupee, Bmp(4, 2, kPixels).substr(0, 60));
  test::Boites().Repondre(IDOK);
  liste.Tracer(&dc_);
  liste.Tracer(&dc_);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "The image " + coupee + " is not drawn: " + illisible + " !");
  Environnement.DefinirLangue(0);
}

TEST_F(FondsImages, DecoupeeALOuest) {
  // The window's west edge falls in source column 2: client column 0 shows
  // it, and nothing of columns 0 and 1 is drawn.
  const double ouest = BaseOuverte.FenetreEtudeCourante->FenetreProjetee[0];
  const double s = 100000, x0 = ouest - 2.5 * s, y0 = 200000;
  Decrire(Description(s, x0, y0));
  Dessiner();
  const POINT p = Ecran(x0, y0 + 1.5 * s);
  EXPECT_EQ(PlusProche(Pixel(0, p.y)), kPixels[2]);
  const POINT q = Ecran(x0, y0 + 0.5 * s);
  EXPECT_EQ(PlusProche(Pixel(0, q.y)), kPixels[6]);
}

TEST_F(FondsImages, CarteRetournee) {
  const double s = 100000, x0 = -200000, y0 = 200000;
  Decrire(Description(s, x0, y0));
  Dessiner();
  std::vector<std::pair<POINT, COLORREF>> droits;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      const POINT p = Ecran(x0 + (c + 0.5) * s, y0 + (1.5 - r) * s);
      droits.push_back({p, PlusProche(Pixel(p.x, p.y))});
    }
  Environnement.Orientation = 1;
  Effacer();
  Dessiner();
  Enregistrer("retournee");
  for (const auto& [p, c] : droits) EXPECT_EQ(PlusProche(Pixel(kLargeur - p.x, kHauteur - p.y)), c);
}

TEST_F(FondsImages, ReprojeteeAvecCoinsTransparents) {
  // In the plate carree the image is resampled into the database's
  // Mercator; the corners of the new bitmap outside the source stay
  // transparent over the canvas.
  std::string projection = ".Datum WGS 1984\n.Projection\n";
  for (double v : kPlateCarree) {
    char t[64];
    std::snprintf(t, sizeof t, "%.15f\n", v);
    projection += t;
  }
  const double s = 100000, x0 = -200000, y0 = 600000;
  Decrire(Description(s, x0, y0, projection));
  const COLORREF fond = RGB(255, 0, 0);
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, fond);
  Dessiner();
  Enregistrer("reprojetee");
  // Source pixel (1, 0) centre: plate carree metres to degrees, then Mercator.
  CProjection merc;
  merc.Copier(*BaseOuverte.ProjectionBase);
  CProjection pc;
  CVecteurProjection v;
  for (int i = 0; i < 20; ++i) v[i] = kPlateCarree[i];
  pc.ImporterVecteur(v);
  int vus = 0;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      double l, co, X, Y;
      pc.ConvertirProjectionVersGeo(x0 + (c + 0.5) * s, y0 + (1.5 - r) * s, l, co);
      merc.ConvertirGeoVersProjection(l, co, X, Y);
      const POINT p = Ecran(X, Y);
      EXPECT_EQ(PlusProche(Pixel(p.x, p.y)), kPixels[static_cast<std::size_t>(r * 4 + c)]);
      ++vus;
    }
  EXPECT_EQ(vus, 8);
  // The new bitmap: its corner lies outside the source (transparent white),
  // its pixels inside are opaque.
  Gdiplus::Bitmap source((dossier_ + "/a.bmp").c_str());
  CDatum wgs;
  double x = 0, y = 0;
  int colonnes = 0, lignes = 0;
  std::unique_ptr<Gdiplus::Bitmap> b(ReprojeterImage(&source, x0, y0, s, &wgs, &pc, &wgs, &merc, x, y, colonnes, lignes));
  ASSERT_TRUE(b);
  EXPECT_EQ(static_cast<int>(b->GetWidth()), colonnes);
  EXPECT_EQ(static_cast<int>(b->GetHeight()), lignes);
  Gdiplus::Color coin, milieu;
  ASSERT_EQ(b->GetPixel(0, 0, &coin), Gdiplus::Ok);
  EXPECT_EQ(coin.GetValue(), Gdiplus::Color(0, 255, 255, 255).GetValue());
  ASSERT_EQ(b->GetPixel(colonnes / 2, lignes / 2, &milieu), Gdiplus::Ok);
  EXPECT_EQ(milieu.GetA(), 255);
  // Nothing to do between equal projections and datums.
  EXPECT_EQ(ReprojeterImage(&source, x0, y0, s, &wgs, &merc, &wgs, &merc, x, y, colonnes, lignes), nullptr);
  EXPECT_EQ(ReprojeterImage(&source, x0, y0, 0.0, &wgs, &pc, &wgs, &merc, x, y, colonnes, lignes), nullptr);
}

// Two transverse Mercators one resolution apart in false easting, the
// image a quarter of a pixel off the resolution's multiples: the cells of
// the resampled grid have their centres at source columns and rows (from
// the south) of k + 0.25 and k - 0.75. Truncated toward zero, the cells
// three quarters of a pixel west and south of the image still take its
// first column and row.
TEST(ReprojectionImage, ColonnesEtLignesTronqueesVersZero) {
  const double s = 100.0, x0 = 500025.0, y0 = 5000025.0;
  CVecteurProjection v;
  v[0] = CProjection::TypeUtm, v[1] = 6378137.0, v[2] = 0.006694379990141, v[3] = 0.9996, v[4] = 180.0;
  v[5] = 5400.0, v[8] = 500000.0, v[9] = 1.0;
  CProjection image, base;
  image.ImporterVecteur(v);
  v[8] += s;
  base.ImporterVecteur(v);
  const std::string bmp = Bmp(4, 2, kPixels);
  Gdiplus::Bitmap source(bmp.data(), bmp.size());
  ASSERT_EQ(source.GetLastStatus(), Gdiplus::Ok);
  CDatum wgs;
  double x = 0, y = 0;
  int colonnes = 0, lignes = 0;
  std::unique_ptr<Gdiplus::Bitmap> b(
      ReprojeterImage(&source, x0, y0, s, &wgs, &image, &wgs, &base, x, y, colonnes, lignes));
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(x, x0 - 0.25 * s);
  EXPECT_DOUBLE_EQ(y, y0 - 1.25 * s);
  ASSERT_EQ(colonnes, 7);
  ASSERT_EQ(lignes, 5);
  // Rows of the new bitmap from the top: two outside, the source's top row,
  // its bottom row twice; columns: the source's first twice, then the other
  // three, then two outside.
  const int sourceColonne[7] = {0, 0, 1, 2, 3, -1, -1}, sourceLigne[5] = {-1, -1, 0, 1, 1};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 7; ++c) {
      Gdiplus::Color lue;
      ASSERT_EQ(b->GetPixel(c, r, &lue), Gdiplus::Ok);
      if (sourceColonne[c] < 0 || sourceLigne[r] < 0) {
        EXPECT_EQ(lue.GetA(), 0) << c << "," << r;
      } else {
        const COLORREF attendu = kPixels[static_cast<std::size_t>(sourceLigne[r] * 4 + sourceColonne[c])];
        EXPECT_EQ(lue.ToCOLORREF() & 0xFFFFFF, attendu) << c << "," << r;
        EXPECT_EQ(lue.GetA(), 255) << c << "," << r;
      }
    }
}

// Resampled images take, in every cell, the source pixel that the exact
// conversion of the cell's centre gives (the image's projection and datum
// differing from the database's): the same bits as taking every centre
// through the projections one by one. The image is large enough for the
// conversion to curve over it, and each of its pixels has its own colour.
TEST(ReprojectionImage, ChaqueCelluleDuPixelOuTombeSonCentre) {
  constexpr int W = 300, H = 200;
  Gdiplus::Bitmap source(W, H, PixelFormat32bppRGB);
  for (int r = 0; r < H; ++r)
    for (int c = 0; c < W; ++c) ASSERT_EQ(source.SetPixel(c, r, Gdiplus::Color(c % 256, r, c / 256)), Gdiplus::Ok);
  const auto couleur = [](int c, int r) { return Gdiplus::Color(c % 256, r, c / 256).GetValue(); };
  CProjection plateCarree, mercator, albers;
  CVecteurProjection v;
  for (int i = 0; i < 20; ++i) v[i] = kPlateCarree[i];
  plateCarree.ImporterVecteur(v);
  mercator.DefinirType(CProjection::TypeMercator);
  mercator.DefinirEllipsoideParCode(7030);
  mercator.Finaliser();
  albers.DefinirType(CProjection::TypeAlbers);
  albers.DefinirEllipsoideParCode(7030);
  albers.DefinirMeridienCentralDms(10, 0, 0.0, 0);
  albers.DefinirLatitudeOrigineDms(30, 0, 0.0, 0);
  albers.DefinirParallele1Dms(43, 0, 0.0, 0);
  albers.DefinirParallele2Dms(62, 0, 0.0, 0);
  albers.Finaliser();
  CDatum wgs, ed50;
  ASSERT_TRUE(ed50.DefinirParNom("EUROPEAN 1950 (Mean Value)"));
  const struct {
    const char* cas;
    CProjection* base;
    const CDatum* datumImage;
  } cas[] = {{"Mercator", &mercator, &wgs}, {"Albers, autre datum", &albers, &ed50}};
  // 5 km pixels from 5 W, 40 N (plate carree metres): 1,500 x 1,000 km.
  const double s = 5000.0, x0 = -556597.45, y0 = 4452779.63;
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cas);
    double x = 0, y = 0;
    int colonnes = 0, lignes = 0;
    std::unique_ptr<Gdiplus::Bitmap> b(
        ReprojeterImage(&source, x0, y0, s, k.datumImage, &plateCarree, &wgs, k.base, x, y, colonnes, lignes));
    ASSERT_TRUE(b);
    DecalageDatum versBase, versImage;
    DecalageDatum::Preparer(*k.datumImage, wgs, versBase, versImage);
    int ecarts = 0, dedans = 0;
    for (int r = 0; r < lignes; ++r)
      for (int c = 0; c < colonnes; ++c) {
        double l, co, sx, sy;
        k.base->ConvertirProjectionVersGeo(x + s / 2 + c * s, y + s / 2 + r * s, l, co);
        versImage.Appliquer(l, co);
        plateCarree.ConvertirGeoVersProjection(l, co, sx, sy);
        const double u = (sx - x0) / s, w = (sy - y0) / s;
        const bool interieur = u > -1 && u < W && w > -1 && w < H;
        const Gdiplus::ARGB attendu =
            interieur ? couleur(static_cast<int>(u), H - 1 - static_cast<int>(w)) : Gdiplus::Color(0, 255, 255, 255).GetValue();
        Gdiplus::Color lue;
        ASSERT_EQ(b->GetPixel(c, lignes - 1 - r, &lue), Gdiplus::Ok);
        dedans += interieur;
        if (lue.GetValue() != attendu && ecarts++ < 5)
          ADD_FAILURE() << "cell " << c << "," << r << ": " << std::hex << lue.GetValue() << " for " << attendu;
      }
    EXPECT_EQ(ecarts, 0);
    EXPECT_GT(dedans, W * H / 2);
  }
}

}  // namespace
