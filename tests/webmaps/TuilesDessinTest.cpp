// Cached tiles drawn into a database that is not in Web Mercator: every view
// pixel shows the pixel of the tile its centre falls in, taken through the
// projections and the datum shift exactly, and nothing between the tiles
// keeps the background; the tiles drawn stay decoded while they are in
// view, within a bound. Tiles made here: each pixel's colour names its
// column, its row and its tile.
#include "database/DecalageDatum.h"
#include "database/ImageAffichee.h"
#include "geodesy/VecteurProjection.h"
#include "platform/DC.h"
#include "platform/EnregistrementImage.h"
#include "platform/ObjetsGdi.h"
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/ServeurImagesParam.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kZoom = 4;  // tiles of about 9,800 m a pixel at the equator
constexpr int kLargeur = 480, kHauteur = 320;
constexpr int kBord = ServeurImagesParam::kBordTuile;
const COLORREF kFond = RGB(255, 255, 255);  // no tile pixel has it: blue is the tile's number

// Pixel (column, row from the top) of tile number n.
COLORREF CouleurTuile(int colonne, int ligne, int n) { return RGB(colonne, ligne, n); }

class TuilesDessin : public ::testing::Test {
 protected:
  void SetUp() override {
    Environnement.DefinirMetriques(kLargeur, kHauteur, 96, 0);
    base_.base->Ouverte = 1;
    tuiles_.Initialiser(base_.base.get());
    tuiles_.Fournisseur = ServeurImagesParam::kFournisseurOuvert;
    tuiles_.FixerZoom(kZoom);
    ASSERT_TRUE(ecran_.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc_.CreateCompatibleDC(&ecran_));
    ASSERT_TRUE(image_.CreateCompatibleBitmap(&ecran_, kLargeur, kHauteur));
    ancien_ = dc_.SelectObject(&image_);
    ASSERT_TRUE(dessin_.CreateCompatibleDC(&ecran_));
    ASSERT_TRUE(tuile_.CreateCompatibleBitmap(&ecran_, kBord, kBord));
    ancienneTuile_ = dessin_.SelectObject(&tuile_);
  }
  void TearDown() override {
    dc_.SelectObject(ancien_);
    dessin_.SelectObject(ancienneTuile_);
    tuiles_.ViderCache();
    tuiles_.Base = nullptr;
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
  }
  std::string Cache() const { return racine_ + "/d_GoogleMaps"; }
  std::string Chemin(int x, int y, const char* extension) const {
    char nom[64];
    tuiles_.NomTuile(x, y, 0, nom, sizeof nom);
    std::string chemin = Cache() + "/" + nom;
    return chemin.substr(0, chemin.rfind('.')) + extension;
  }

  // Tile (x, y) into the cache as a refresh leaves it: the image, and its
  // description in the given datum. Pixels of colour `uni` when given, else
  // each naming itself.
  void EcrireTuile(int x, int y, int n, const char* datum, COLORREF uni = CLR_INVALID) {
    for (int r = 0; r < kBord; ++r)
      for (int c = 0; c < kBord; ++c) dessin_.SetPixelV(c, r, uni == CLR_INVALID ? CouleurTuile(c, r, n) : uni);
    ASSERT_TRUE(plateforme::EnregistrerPng(&dessin_, Chemin(x, y, ".png").c_str()));
    CVecteurProjection vecteur;
    tuiles_.Projection->ExporterVecteur(vecteur);
    ASSERT_TRUE(EcrireDescriptionImage(Chemin(x, y, "").c_str(), tuiles_.Resolution, 0,
                                       x * tuiles_.TailleTuile - tuiles_.DemiEtendue,
                                       tuiles_.DemiEtendue - (y + 1) * tuiles_.TailleTuile, kBord, kBord, 8, datum,
                                       vecteur));
  }

  // The view over a box of longitudes and latitudes (degrees) in the
  // database's projection, the cache holding the tiles that cover it but
  // those listed as missing. The tiles' numbers follow their order.
  void Preparer(double ouest, double sud, double est, double nord, const char* datumTuiles,
                const std::vector<std::pair<int, int>>& manquantes = {}) {
    CProjection& p = *base_.base->ProjectionBase;
    double X1, Y1, X2, Y2;
    p.CalculerEmprise(ouest * 60, 5400 - sud * 60, est * 60, 5400 - nord * 60, X1, Y1, X2, Y2);
    ASSERT_EQ(base_.base->FenetreEtudeCourante->ChangerFenetreProjetee(&p, X1, Y1, X2, Y2, kLargeur, kHauteur), 1);
    // The tiles under the view and a tile around: its border taken into
    // Web Mercator.
    const CFenetreEtude& f = *base_.base->FenetreEtudeCourante;
    int x1 = 1 << kZoom, x2 = -1, y1 = 1 << kZoom, y2 = -1;
    for (int i = 0; i <= 40; ++i)
      for (int j = 0; j <= 40; ++j) {
        if (i % 40 && j % 40) continue;
        double l, c, ex, ny;
        p.ConvertirProjectionVersGeo(f.FenetreProjetee[0] + i * kLargeur / 40.0 * f.EchelleInverse,
                                     f.FenetreProjetee[1] + j * kHauteur / 40.0 * f.EchelleInverse, l, c);
        tuiles_.Projection->ConvertirGeoVersProjection(l, c, ex, ny);
        const int x = static_cast<int>((ex + tuiles_.DemiEtendue) / tuiles_.TailleTuile);
        const int y = static_cast<int>((tuiles_.DemiEtendue - ny) / tuiles_.TailleTuile);
        x1 = std::min(x1, x - 1), x2 = std::max(x2, x + 1), y1 = std::min(y1, y - 1), y2 = std::max(y2, y + 1);
      }
    tuiles_.ViderCache();
    numeros_.clear();
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (std::find(manquantes.begin(), manquantes.end(), std::make_pair(x, y)) == manquantes.end()) {
          numeros_.push_back({{x, y}, static_cast<int>(numeros_.size()) + 1});
          EcrireTuile(x, y, numeros_.back().second, datumTuiles);
        }
    ASSERT_LT(numeros_.size(), 255u);
  }

  // Draws the tiles on the background and counts the pixels that are not
  // those of the tile their centre falls in (taken exactly through the
  // projections), or that keep the background where a tile lies.
  int Ecarts(const char* cas) {
    dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kFond);
    tuiles_.TracerTuiles(&dc_);
    plateforme::EnregistrerPng(&dc_, (test::Sortie() + "/tuiles-dessin-" + cas + ".png").c_str());
    struct Decrite {
      double x0, y0, s;
      int n;
    };
    std::vector<Decrite> decrites;
    DescriptionImage d;
    for (const auto& e : plateforme::ListerRepertoire(Cache().c_str())) {
      if (e.nom.size() < 4 || e.nom.substr(e.nom.size() - 4) != ".car") continue;
      d = DescriptionImage();
      EXPECT_TRUE(LireDescriptionImage((Cache() + "/" + e.nom).c_str(), d));
      int x, y, z;
      EXPECT_EQ(std::sscanf(e.nom.c_str(), "imOSMx%dy%dz%d", &x, &y, &z), 3);
      decrites.push_back({d.Xbas, d.Ybas, d.Resolution, 0});
      for (const auto& [t, n] : numeros_)
        if (t == std::make_pair(x, y)) decrites.back().n = n;
    }
    CProjection projectionTuiles;
    projectionTuiles.ImporterVecteur(d.Projection);
    CDatum datumTuiles;
    datumTuiles.DefinirParNom(d.NomDatum);
    DecalageDatum versBase, versTuiles;
    DecalageDatum::Preparer(datumTuiles, base_.base->DatumBase, versBase, versTuiles);
    const CFenetreEtude& f = *base_.base->FenetreEtudeCourante;
    const CProjection& p = *base_.base->ProjectionBase;
    int ecarts = 0, fond = 0;
    for (int y = 0; y < kHauteur; ++y)
      for (int x = 0; x < kLargeur; ++x) {
        double l, c, sx, sy;
        p.ConvertirProjectionVersGeo(f.FenetreProjetee[0] + x * f.EchelleInverse,
                                     f.FenetreProjetee[1] + (kHauteur - 1 - y) * f.EchelleInverse, l, c);
        versTuiles.Appliquer(l, c);
        projectionTuiles.ConvertirGeoVersProjection(l, c, sx, sy);
        // The tile the centre falls in; else those that take it by
        // truncation (less than a pixel west or south of them).
        std::vector<COLORREF> attendues;
        for (const Decrite& t : decrites) {
          const double u = (sx - t.x0) / t.s, v = (sy - t.y0) / t.s;
          if (u >= 0 && u < kBord && v >= 0 && v < kBord)
            attendues = {CouleurTuile(static_cast<int>(u), kBord - 1 - static_cast<int>(v), t.n)};
        }
        if (attendues.empty())
          for (const Decrite& t : decrites) {
            const double u = (sx - t.x0) / t.s, v = (sy - t.y0) / t.s;
            if (u > -1 && u < kBord && v > -1 && v < kBord)
              attendues.push_back(CouleurTuile(static_cast<int>(u), kBord - 1 - static_cast<int>(v), t.n));
          }
        if (attendues.empty()) attendues.push_back(kFond);
        const COLORREF vue = dc_.GetPixel(x, y) & 0xFFFFFF;
        if (std::find(attendues.begin(), attendues.end(), vue) == attendues.end()) {
          if (ecarts < 5)
            ADD_FAILURE() << cas << ": pixel " << x << "," << y << " shows " << std::hex << vue << ", expected "
                          << attendues[0];
          ++ecarts;
          if (vue == kFond) ++fond;
        }
      }
    std::printf("%s: %zu tiles, %d pixels not those of their tile, %d of them background\n", cas, decrites.size(),
                ecarts, fond);
    return ecarts;
  }

  std::string racine_ = test::Temporaire();
  test::BaseTuiles base_{racine_};
  ServeurImagesParam tuiles_;
  CDC ecran_, dc_, dessin_;
  CBitmap image_, tuile_;
  CBitmap* ancien_ = nullptr;
  CBitmap* ancienneTuile_ = nullptr;
  std::vector<std::pair<std::pair<int, int>, int>> numeros_;  // the tiles written and their numbers
};

void DefinirAlbers(CProjection& p, int ellipsoide) {
  p.DefinirType(CProjection::TypeAlbers);
  p.DefinirEllipsoideParCode(ellipsoide);
  p.DefinirMeridienCentralDms(96, 0, 0.0, 1);
  p.DefinirLatitudeOrigineDms(23, 0, 0.0, 0);
  p.DefinirParallele1Dms(29, 30, 0.0, 0);
  p.DefinirParallele2Dms(45, 30, 0.0, 0);
  p.DefinirFausseOrigine(0, 0);
  p.Finaliser();
}

void DefinirGeographique(CProjection& p, int ellipsoide) {
  p.DefinirType(CProjection::TypeGeographique);
  p.DefinirEllipsoideParCode(ellipsoide);
  p.Finaliser();
}

// The contiguous United States (about 10 km a view pixel, a little more
// than the tiles' own) in Albers and in geographic coordinates; on another
// datum than the tiles' (each centre datum-shifted); with two tiles of the
// middle missing (their place keeps the background, but for the pixel
// around the tiles that truncation gives them).
TEST_F(TuilesDessin, ChaquePixelDeLaTuileOuTombeSonCentre) {
  const struct {
    const char* cas;
    void (*projection)(CProjection&, int);
    const char* datumBase;  // null: WGS 84
    bool dansLeDatumBase;
    std::vector<std::pair<int, int>> manquantes;
  } cas[] = {
      {"albers", DefinirAlbers, nullptr, true, {}},
      {"geographique", DefinirGeographique, nullptr, true, {}},
      {"albers-nad27", DefinirAlbers, "NORTH AMERICAN 1927 (Mean Value)", false, {}},
      {"geographique-trous", DefinirGeographique, nullptr, true, {{3, 6}, {4, 5}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    ASSERT_TRUE(c.datumBase ? base_.base->DatumBase.DefinirParNom(c.datumBase) : base_.base->DatumBase.InitialiserWgs84());
    c.projection(*base_.base->ProjectionBase, base_.base->DatumBase.Ellipsoide.Code);
    const CString datum = c.dansLeDatumBase ? base_.base->DatumBase.Nom : tuiles_.Datum->Nom;
    Preparer(-125.0, 24.0, -66.0, 50.0, datum, c.manquantes);
    EXPECT_EQ(Ecarts(c.cas), 0);
  }
}

// The tiles drawn stay decoded, and only while they are in the cache's
// view: tiles gone from it are forgotten at the next drawing (or when the
// clean-up deletes them), a tile whose files changed is read again,
// emptying the cache forgets them all, and what is kept stays within its
// bound, the drawing whole all the same.
TEST_F(TuilesDessin, DecodeesTantQuEllesSontEnVue) {
  constexpr std::size_t kOctetsTuile = 4u * kBord * kBord;
  DefinirAlbers(*base_.base->ProjectionBase, 7030);
  Preparer(-125.0, 24.0, -66.0, 50.0, base_.base->DatumBase.Nom);
  const std::size_t n = numeros_.size();
  ASSERT_EQ(Ecarts("premier"), 0);
  EXPECT_EQ(tuiles_.NombreTuilesDecodees(), n);
  EXPECT_EQ(tuiles_.OctetsTuilesDecodees(), n * kOctetsTuile);
  // Drawn again from what was kept.
  ASSERT_EQ(Ecarts("redessine"), 0);
  EXPECT_EQ(tuiles_.NombreTuilesDecodees(), n);

  // Two tiles leave the cache: forgotten.
  for (int k : {0, 5}) {
    const auto [x, y] = numeros_[static_cast<std::size_t>(k)].first;
    ASSERT_TRUE(plateforme::SupprimerFichier(Chemin(x, y, ".png").c_str()));
    ASSERT_TRUE(plateforme::SupprimerFichier(Chemin(x, y, ".car").c_str()));
  }
  ASSERT_EQ(Ecarts("deux-de-moins"), 0);
  EXPECT_EQ(tuiles_.NombreTuilesDecodees(), n - 2);
  EXPECT_EQ(tuiles_.OctetsTuilesDecodees(), (n - 2) * kOctetsTuile);

  // A tile written again in one colour is drawn as it is now.
  const auto [x, y] = numeros_[10].first;
  const COLORREF rouge = RGB(255, 0, 0);
  EcrireTuile(x, y, 11, base_.base->DatumBase.Nom, rouge);
  dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kFond);
  tuiles_.TracerTuiles(&dc_);
  int rouges = 0;
  for (int j = 0; j < kHauteur; ++j)
    for (int i = 0; i < kLargeur; ++i) rouges += (dc_.GetPixel(i, j) & 0xFFFFFF) == rouge;
  EXPECT_GT(rouges, 1000);
  EXPECT_EQ(tuiles_.NombreTuilesDecodees(), n - 2);

  // The clean-up of a view elsewhere deletes the files and what was kept.
  base_.Vue(100.0, -40.0, 101.0, -39.0);
  EXPECT_GT(tuiles_.NettoyerCache(), 0);
  EXPECT_EQ(tuiles_.NombreTuilesDecodees(), 0u);
  EXPECT_EQ(tuiles_.OctetsTuilesDecodees(), 0u);

  // Emptied with the cache.
  tuiles_.FixerZoom(kZoom);
  Preparer(-125.0, 24.0, -66.0, 50.0, base_.base->DatumBase.Nom);
  ASSERT_EQ(Ecarts("de-nouveau"), 0);
  EXPECT_EQ(tuiles_.NombreTuilesDecodees(), n);
  tuiles_.ViderCache();
  EXPECT_EQ(tuiles_.NombreTuilesDecodees(), 0u);
  EXPECT_EQ(tuiles_.OctetsTuilesDecodees(), 0u);

  // A screen of one pixel, whose bound holds a few tiles: those kept, all
  // drawn.
  Preparer(-125.0, 24.0, -66.0, 50.0, base_.base->DatumBase.Nom);
  Environnement.LargeurEcran = Environnement.HauteurEcran = 1;
  const std::size_t tenues = ServeurImagesParam::OctetsDecodesMaximum() / kOctetsTuile;
  ASSERT_LT(tenues, n / 2);
  ASSERT_EQ(Ecarts("borne"), 0);
  EXPECT_EQ(tuiles_.NombreTuilesDecodees(), tenues);
  EXPECT_EQ(tuiles_.OctetsTuilesDecodees(), tenues * kOctetsTuile);
}

}  // namespace
