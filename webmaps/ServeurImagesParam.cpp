#include "webmaps/ServeurImagesParam.h"

#include "database/SessionBase.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"

#include <cmath>
#include <cstdio>
#include <string>

ServeurImagesParam::ServeurImagesParam() : Projection(new CProjection), Datum(new CDatum) {
  Projection->DefinirWebMercator();
  Datum->InitialiserWgs84();
}

ServeurImagesParam::~ServeurImagesParam() {
  delete Projection;
  delete Datum;
  ViderCache();
}

bool ServeurImagesParam::CheminCache(char* chemin, int taille) const {
  // Without a user directory the cache has no place: never the root.
  if (!Base || !Base->RepertoireUtilisateur[0]) return false;
  std::snprintf(chemin, static_cast<std::size_t>(taille), "%s/d_GoogleMaps", Base->RepertoireUtilisateur);
  return true;
}

void ServeurImagesParam::Initialiser(SessionBase* base) {
  Base = base;
  Afficher = 0;
  Visible = 1;
  Fournisseur = 0;
  TypeCarte = 0;
  FixerZoom(1);
  char chemin[300];
  if (!CheminCache(chemin, sizeof chemin)) return;
  plateforme::CreerRepertoire(chemin);  // an existing cache is no error
  ViderCache();
}

void ServeurImagesParam::ViderCache() {
  char chemin[300];
  if (!CheminCache(chemin, sizeof chemin)) return;
  for (const auto& e : plateforme::ListerRepertoire(chemin)) {
    if (e.repertoire) continue;
    const std::string fichier = std::string(chemin) + "/" + e.nom;
    plateforme::SupprimerFichier(fichier.c_str());
  }
}

void ServeurImagesParam::FixerZoom(int zoom) {
  Zoom = zoom < kZoomMin ? kZoomMin : zoom > kZoomMax ? kZoomMax : zoom;
  TailleTuile = 2.0 * kDemiEtendue / std::ldexp(1.0, Zoom);
  Resolution = TailleTuile / kBordTuile;
}
