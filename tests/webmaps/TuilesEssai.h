// What the web-tile tests share: an open-looking database whose study window
// is given in degrees, the test setting switched on and off, and a small PNG.
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"
#include "webmaps/PointsAccesWeb.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace test {

// A database with a study window over the whole world (document
// coordinates: study-window u = longitude, v = 10800 - colatitude, in
// arc-minutes) and a user directory.
struct BaseTuiles {
  std::unique_ptr<SessionBase> base = std::make_unique<SessionBase>();

  explicit BaseTuiles(const std::string& repertoire) {
    CopierTronque(base->RepertoireUtilisateur, sizeof base->RepertoireUtilisateur, repertoire.c_str());
    CopierTronque(base->CheminBase, sizeof base->CheminBase, repertoire.c_str());
    base->FenetreEtudeCourante = new CFenetreEtude;
    base->ProjectionBase = new CProjection;
    base->ProjectionBase->DefinirWebMercator();
    CFenetreEtude& f = *base->FenetreEtudeCourante;
    f.Emprise[0] = 0.0;
    f.Emprise[1] = 10800.0;
    f.Emprise[2] = 21600.0;
    f.Emprise[3] = 0.0;
    base->DatumBase.InitialiserWgs84();
    base->DatumReconnu = 1;
  }
  // The view in degrees of longitude and latitude.
  void Vue(double ouest, double sud, double est, double nord) {
    CFenetreEtude& f = *base->FenetreEtudeCourante;
    f.Fenetre[0] = ouest * 60.0;
    f.Fenetre[1] = 5400.0 + sud * 60.0;
    f.Fenetre[2] = est * 60.0;
    f.Fenetre[3] = 5400.0 + nord * 60.0;
  }
};

// The test setting for the life of the object; unset afterwards.
struct ServeurWebEssai {
  explicit ServeurWebEssai(const std::string& adresse) { setenv(kVariableServeurTest, adresse.c_str(), 1); }
  ~ServeurWebEssai() { unsetenv(kVariableServeurTest); }
};

// The published Web Mercator formulas, degrees to metres.
inline double EstingWebMercator(double longitude) { return 6378137.0 * longitude * M_PI / 180.0; }
inline double NordWebMercator(double latitude) {
  return 6378137.0 * std::log(std::tan(M_PI / 4.0 + latitude * M_PI / 360.0));
}
// The tile column and row of a position at zoom z.
inline int ColonneOracle(double longitude, int z) {
  return static_cast<int>(std::floor((longitude + 180.0) / 360.0 * std::ldexp(1.0, z)));
}
inline int LigneOracle(double latitude, int z) {
  const double phi = latitude * M_PI / 180.0;
  return static_cast<int>(std::floor((1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * std::ldexp(1.0, z)));
}

// A 2 x 2 PNG, grey: a tile's bytes for the download tests.
inline std::string PngEssai() {
  static const unsigned char k[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x57, 0xDD, 0x52, 0xF8, 0x00, 0x00, 0x00,
      0x0E, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x68, 0x68, 0x60, 0x68, 0x68, 0x00, 0x00, 0x06, 0x06, 0x02,
      0x01, 0x2C, 0xC1, 0x50, 0xD7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(k), sizeof k);
}

}  // namespace test
