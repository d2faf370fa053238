// What the WMS dialog tests share: the open database (its study window
// given in degrees, its projection, WGS 84, its temporary directory), the
// client area, the GIS root as current directory, and the request lines of
// a server's log.
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "tests/common/Test.h"

#include <sstream>
#include <string>
#include <vector>

namespace test {

struct BaseWms {
  int largeurAvant = Environnement.LargeurClient, hauteurAvant = Environnement.HauteurClient;
  std::string repertoireAvant = plateforme::RepertoireCourant();

  // racine: the GIS root (current directory); the temporary directory is
  // racine/d_tmp. type: 1 geographic, 5 Mercator, 31 Web Mercator.
  BaseWms(const std::string& racine, int type, int largeur = 600, int hauteur = 400) {
    plateforme::CreerRepertoire((racine + "/d_tmp").c_str());
    plateforme::ChangerRepertoire(racine.c_str());
    CopierTronque(BaseOuverte.RepertoireTemporaire, sizeof BaseOuverte.RepertoireTemporaire, (racine + "/d_tmp").c_str());
    delete BaseOuverte.FenetreEtudeCourante;
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude;
    BaseOuverte.ProjectionBase = new CProjection;
    CProjection& p = *BaseOuverte.ProjectionBase;
    if (type == CProjection::TypeWebMercator) {
      p.DefinirWebMercator();
    } else {
      p.DefinirType(type);
      p.DefinirEllipsoideParCode(7030);
      p.Finaliser();
    }
    CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
    f.Emprise[0] = 0.0;
    f.Emprise[1] = 10800.0;
    f.Emprise[2] = 21600.0;
    f.Emprise[3] = 0.0;
    BaseOuverte.DatumBase.InitialiserWgs84();
    BaseOuverte.DatumReconnu = 1;
    Environnement.LargeurClient = largeur;
    Environnement.HauteurClient = hauteur;
  }
  ~BaseWms() {
    delete BaseOuverte.FenetreEtudeCourante;
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.ProjectionBase = nullptr;
    BaseOuverte.RepertoireTemporaire[0] = '\0';
    BaseOuverte.DatumReconnu = 0;
    Environnement.LargeurClient = largeurAvant;
    Environnement.HauteurClient = hauteurAvant;
    plateforme::ChangerRepertoire(repertoireAvant.c_str());
  }
  BaseWms(const BaseWms&) = delete;
  BaseWms& operator=(const BaseWms&) = delete;

  // The view in degrees (study-window u = longitude, v = 5400 + latitude,
  // in arc-minutes).
  void Vue(double ouest, double sud, double est, double nord) {
    CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
    f.Fenetre[0] = ouest * 60.0;
    f.Fenetre[1] = 5400.0 + sud * 60.0;
    f.Fenetre[2] = est * 60.0;
    f.Fenetre[3] = 5400.0 + nord * 60.0;
  }
};

// The request lines (path and query) of an http.server log that contain
// motif.
inline std::vector<std::string> Requetes(const std::string& journal, const std::string& motif) {
  std::vector<std::string> lignes;
  std::istringstream texte(LireOctets(journal));
  std::string ligne;
  while (std::getline(texte, ligne)) {
    const auto debut = ligne.find("\"GET ");
    if (debut == std::string::npos || ligne.find(motif) == std::string::npos) continue;
    const auto fin = ligne.find(' ', debut + 5);
    lignes.push_back(ligne.substr(debut + 5, fin - debut - 5));
  }
  return lignes;
}

// The value of a parameter of a query ("" when absent).
inline std::string Parametre(const std::string& requete, const std::string& nom) {
  const auto i = requete.find("&" + nom + "=");
  if (i == std::string::npos) return std::string();
  const auto debut = i + nom.size() + 2;
  const auto fin = requete.find('&', debut);
  return requete.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
}

}  // namespace test

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace test {

// Interior points of the countries of tests/data/pays/countries-50m.shp:
// the centroid of each country's largest ring, kept when it lies inside
// that ring, largest countries first; (longitude, latitude) in degrees.
inline std::vector<std::pair<double, double>> CentroidesPays() {
  const std::string o = LireOctets(Source("tests/data/pays/countries-50m.shp"));
  auto entier = [&](std::size_t i, bool grosBout) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const auto b = static_cast<unsigned char>(o[i + static_cast<std::size_t>(k)]);
      v |= static_cast<std::uint32_t>(b) << (grosBout ? 8 * (3 - k) : 8 * k);
    }
    return static_cast<int>(v);
  };
  auto reel = [&](std::size_t i) {
    double d;
    std::memcpy(&d, o.data() + i, 8);
    return d;
  };
  std::vector<std::pair<double, std::pair<double, double>>> pays;  // area, centroid
  std::size_t p = 100;
  while (p + 8 <= o.size()) {
    const std::size_t longueur = static_cast<std::size_t>(entier(p + 4, true)) * 2;
    const std::size_t c = p + 8;
    p = c + longueur;
    if (p > o.size() || entier(c, false) != 5) continue;
    const int parties = entier(c + 36, false), points = entier(c + 40, false);
    const std::size_t debutPoints = c + 44 + 4 * static_cast<std::size_t>(parties);
    double meilleure = 0, cx = 0, cy = 0;
    std::size_t debutAnneau = 0, finAnneau = 0;
    for (int k = 0; k < parties; ++k) {
      const std::size_t a = static_cast<std::size_t>(entier(c + 44 + 4 * static_cast<std::size_t>(k), false));
      const std::size_t b = k + 1 < parties ? static_cast<std::size_t>(entier(c + 48 + 4 * static_cast<std::size_t>(k), false))
                                            : static_cast<std::size_t>(points);
      double aire = 0, sx = 0, sy = 0;
      for (std::size_t i = a; i + 1 < b; ++i) {
        const double x0 = reel(debutPoints + 16 * i), y0 = reel(debutPoints + 16 * i + 8);
        const double x1 = reel(debutPoints + 16 * (i + 1)), y1 = reel(debutPoints + 16 * (i + 1) + 8);
        const double t = x0 * y1 - x1 * y0;
        aire += t, sx += (x0 + x1) * t, sy += (y0 + y1) * t;
      }
      if (std::fabs(aire) > std::fabs(meilleure)) {
        meilleure = aire, cx = sx / (3 * aire), cy = sy / (3 * aire), debutAnneau = a, finAnneau = b;
      }
    }
    if (meilleure == 0) continue;
    // Inside the ring (ray casting).
    bool dedans = false;
    for (std::size_t i = debutAnneau, j = finAnneau - 1; i < finAnneau; j = i++) {
      const double xi = reel(debutPoints + 16 * i), yi = reel(debutPoints + 16 * i + 8);
      const double xj = reel(debutPoints + 16 * j), yj = reel(debutPoints + 16 * j + 8);
      if ((yi > cy) != (yj > cy) && cx < (xj - xi) * (cy - yi) / (yj - yi) + xi) dedans = !dedans;
    }
    if (dedans) pays.push_back({std::fabs(meilleure) / 2, {cx, cy}});
  }
  std::sort(pays.begin(), pays.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::pair<double, double>> centroides;
  for (const auto& e : pays) centroides.push_back(e.second);
  return centroides;
}

}  // namespace test
