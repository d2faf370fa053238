// A database opened as BaseOuverte and a memory device context of the
// client size, for the background drawers: the extent of the test database
// (the whole turn of longitude, from the equator to 10 degrees north,
// Mercator on WGS 84) with the window on longitudes -10..10 degrees.
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "platform/EnregistrementImage.h"
#include "tests/database/RelationsEssai.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace test {

constexpr COLORREF kFondBlanc = RGB(255, 255, 255);

class EcranFonds : public ::testing::Test {
 protected:
  static constexpr int kLargeur = 200, kHauteur = 120;

  // The relations of the suite's database (JSON items); one plain zone
  // relation by default.
  static std::string RelationsParDefaut() {
    return "{\"nom\": \"Carre\", \"type\": 4, \"fichiers\": [\"c_ind\", \"c_enr\", \"c_geo\"], \"attributs\": "
           "[{\"nom\": \"Aire\", \"type\": 2}], \"arcs\": [" +
           Anneau(10700, 200, 10900, 400, 20) + "], \"objets\": [{\"zone\": 20, \"point\": [10800, 300], "
           "\"valeurs\": [12.5]}]}";
  }
  static void OuvrirSuite(const std::string& relations, const std::string& nom, const std::string& vues = "") {
    base_ = BaseDuProcessus(relations, nom, vues);
  }
  static void SetUpTestSuite() { OuvrirSuite(RelationsParDefaut(), "fonds"); }
  static void TearDownTestSuite() { SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    RelierDocumentABase(Liens);
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    Fenetre(10800 - 600, 0, 10800 + 600, 600);
    ASSERT_TRUE(ecran_.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    ASSERT_TRUE(dc_.CreateCompatibleDC(&ecran_));
    ASSERT_TRUE(image_.CreateCompatibleBitmap(&ecran_, kLargeur, kHauteur));
    ancien_ = dc_.SelectObject(&image_);
    Effacer();
  }
  void TearDown() override {
    dc_.SelectObject(ancien_);
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    Environnement.Orientation = 0;
    BaseOuverte.Fermer();
  }
  // The displayed window in study-window coordinates.
  void Fenetre(double u1, double v1, double u2, double v2) {
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, u1, v1, u2, v2, kLargeur,
                                                                kHauteur),
              1);
  }
  void Effacer() { dc_.FillSolidRect(0, 0, kLargeur, kHauteur, kFondBlanc); }
  COLORREF Pixel(int x, int y) { return dc_.GetPixel(x, y) & 0xFFFFFF; }
  // Every pixel, row by row.
  std::string Image() {
    std::string s;
    s.reserve(kLargeur * kHauteur * 3);
    for (int y = 0; y < kHauteur; ++y)
      for (int x = 0; x < kLargeur; ++x) {
        const COLORREF c = Pixel(x, y);
        s += static_cast<char>(GetRValue(c)), s += static_cast<char>(GetGValue(c)), s += static_cast<char>(GetBValue(c));
      }
    return s;
  }
  int PixelsNonBlancs() {
    int n = 0;
    for (int y = 0; y < kHauteur; ++y)
      for (int x = 0; x < kLargeur; ++x) n += Pixel(x, y) != kFondBlanc;
    return n;
  }
  void Enregistrer(const std::string& nom) { plateforme::EnregistrerPng(&dc_, (Sortie() + "/" + nom + ".png").c_str()); }

  static std::unique_ptr<BaseRelations> base_;
  CDC ecran_, dc_;
  CBitmap image_;
  CBitmap* ancien_ = nullptr;
};

inline std::unique_ptr<BaseRelations> EcranFonds::base_;

}  // namespace test
