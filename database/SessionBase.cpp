/*
 * Holds the global open session and its coordinate conversions between document, geographic,
 * projected ground and screen coordinates, as well as the building of a database file's path.
 * Ground-to-screen uses the current study window's projected origin and scale and the display
 * orientation. Conversions through geographic coordinates also pass through ProjectionBase, and
 * every conversion dereferences FenetreEtudeCourante, so both must be set first. A remote base is
 * read from a copy in the temporary folder, downloaded the first time it is needed.
 */
#include "database/SessionBase.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/RangsConstruction.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "geodesy/Projection.h"
#include "platform/Telechargement.h"

#include <algorithm>
#include <cmath>

OBJET_GLOBAL(kRangBaseOuverte) SessionBase BaseOuverte;

// The base datum starts as WGS84.
SessionBase::SessionBase() { DatumBase.InitialiserWgs84(); }

SessionBase::~SessionBase() { Fermer(); }

namespace {

// A pixel coordinate computed in double precision, clamped before it becomes
// an int so that far-away points cannot overflow.
int Pixel(double valeur) {
  // A NaN gives pixel 0 rather than an undefined cast.
  if (std::isnan(valeur)) return 0;
  return static_cast<int>(std::clamp(valeur, -static_cast<double>(SessionBase::kPixelMax),
                                     static_cast<double>(SessionBase::kPixelMax)));
}

}  // namespace

bool SessionBase::CheminFichierBase(const char* dossier, const char* nom, const char* extension,
                                    std::string& chemin) {
  chemin.clear();
  // A name that is not a simple file name is refused; each distinct refused name is reported only
  // once, and later refusals are silent.
  if (!EstNomFichierSimple(nom)) {
    const std::string refuse = nom ? nom : "";
    if (std::find(m_nomsRefuses.begin(), m_nomsRefuses.end(), refuse) == m_nomsRefuses.end()) {
      m_nomsRefuses.push_back(refuse);
      AfficherErreurLecture(refuse.c_str());
    }
    return false;
  }
  const std::string fichier = std::string(nom) + (extension ? extension : "");
  // An empty or null folder gives the bare file name.
  const std::string relatif = dossier && *dossier ? std::string(dossier) + "/" + fichier : fichier;
  if (!Distante) {
    chemin = std::string(CheminBase) + "/" + relatif;
    return true;
  }
  // The copy keeps the bare name: the temporary folder holds nothing else
  // of the database, and a name cannot leave it.
  chemin = std::string(RepertoireTemporaire) + "/" + fichier;
  // A copy already in the temporary folder is reused without downloading again; otherwise the
  // result is whether URLDownloadToFileA returned S_OK.
  if (TesterFichierExiste(chemin.c_str())) return true;
  return URLDownloadToFileA(nullptr, (std::string(CheminBase) + "/" + relatif).c_str(), chemin.c_str(), 0,
                            nullptr) == S_OK;
}

void SessionBase::ConvertirTerrainVersEcran(double X, double Y, int& x, int& y) const {
  const CFenetreEtude& f = *FenetreEtudeCourante;
  // Adding 0.5 then truncating toward zero: offsets between -1.5 and 0.5
  // all give 0.
  double px = std::trunc((X - f.FenetreProjetee[0]) * f.Echelle + 0.5);
  double py = std::trunc((Y - f.FenetreProjetee[1]) * f.Echelle + 0.5);
  // Orientation 0 flips y so that ground Y grows upward: py 0 becomes the bottom row,
  // HauteurClient - 1.
  if (Environnement.Orientation == 0) {
    x = Pixel(px);
    y = Pixel(Environnement.HauteurClient - py - 1.0);
  } else {
    // The map turned half a turn.
    x = Pixel(Environnement.LargeurClient - px);
    y = Pixel(py + 1.0);
  }
}

void SessionBase::EcranVersTerrain(int x, int y, int orientation, double& X, double& Y) const {
  const CFenetreEtude& f = *FenetreEtudeCourante;
  const int W = Environnement.LargeurClient, H = Environnement.HauteurClient;
  // The inverse of the ground-to-screen step for the given orientation, without its rounding.
  if (orientation == 0) {
    X = (x) / f.Echelle + f.FenetreProjetee[0];
    Y = (H - y - 1) / f.Echelle + f.FenetreProjetee[1];
  } else {
    X = (W - x) / f.Echelle + f.FenetreProjetee[0];
    Y = (y - 1) / f.Echelle + f.FenetreProjetee[1];
  }
}

void SessionBase::ConvertirEcranVersTerrain(int x, int y, double& X, double& Y) const {
  EcranVersTerrain(x, y, Environnement.Orientation, X, Y);
}

void SessionBase::ConvertirEcranVersTerrainSansOrientation(int x, int y, double& X, double& Y) const {
  // Always uses orientation 0, whatever the display orientation.
  EcranVersTerrain(x, y, 0, X, Y);
}

void SessionBase::ConvertirGeoVersEcran(double longitude, double colatitude, int& x, int& y) const {
  double X, Y;
  ProjectionBase->ConvertirGeoVersProjection(longitude, colatitude, X, Y);
  ConvertirTerrainVersEcran(X, Y, x, y);
}

void SessionBase::ConvertirEcranVersGeo(int x, int y, double& longitude, double& colatitude) const {
  double X, Y;
  ConvertirEcranVersTerrain(x, y, X, Y);
  ProjectionBase->ConvertirProjectionVersGeo(X, Y, longitude, colatitude);
}

void SessionBase::ConvertirDocumentVersTerrain(double u, double v, double& X, double& Y) const {
  double longitude, colatitude;
  FenetreEtudeCourante->ConvertirFenetreVersDocument(u, v, longitude, colatitude);
  ProjectionBase->ConvertirGeoVersProjection(longitude, colatitude, X, Y);
}

void SessionBase::ConvertirTerrainVersDocument(double X, double Y, double& u, double& v) const {
  double longitude, colatitude;
  ProjectionBase->ConvertirProjectionVersGeo(X, Y, longitude, colatitude);
  FenetreEtudeCourante->ConvertirDocumentVersFenetre(longitude, colatitude, u, v);
}

void SessionBase::ConvertirDocumentVersEcran(double u, double v, int& x, int& y) const {
  double X, Y;
  ConvertirDocumentVersTerrain(u, v, X, Y);
  ConvertirTerrainVersEcran(X, Y, x, y);
}

void SessionBase::ConvertirEcranVersDocument(int x, int y, double& u, double& v) const {
  double X, Y;
  ConvertirEcranVersTerrain(x, y, X, Y);
  ConvertirTerrainVersDocument(X, Y, u, v);
}
