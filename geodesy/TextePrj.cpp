#include "geodesy/TextePrj.h"

#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kLongueurMax = 100;

// Position of the keyword as written or in lower case, whichever comes first.
std::size_t ChercherCle(const std::string& ligne, const char* cle) {
  std::string minuscule(cle);
  for (char& c : minuscule) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t p1 = ligne.find(cle);
  std::size_t p2 = ligne.find(minuscule);
  return p1 < p2 ? p1 : p2;
}

// The value of a PARAMETER["cle",value]: what follows the keyword, its closing
// double quote and the comma, up to "]" or the end of the line.
bool LireParametre(const char* chemin, const char* cle, double& valeur) {
  std::string ligne;
  if (!prj::LirePremiereLigne(chemin, ligne)) return false;
  std::size_t p = ChercherCle(ligne, cle);
  if (p == std::string::npos) return false;
  p += std::strlen(cle) + 2;
  if (p > ligne.size()) return false;
  std::size_t fin = ligne.find(']', p);
  std::string texte = ligne.substr(p, (fin == std::string::npos ? ligne.size() : fin) - p);
  if (texte.size() > kLongueurMax) texte.resize(kLongueurMax);
  // "nan", "inf" or an overflowing exponent are no parameter.
  double v;
  if (std::sscanf(texte.c_str(), "%lf", &v) != 1 || !std::isfinite(v)) return false;
  valeur = v;
  return true;
}

double DegresDms(const CAngleDms& angle) {
  double v = angle.Degres + angle.Minutes / 60.0 + angle.Secondes / 3600.0;
  return angle.Hemisphere == 1 ? -v : v;
}

// A number with at least `minimum` decimals and as many more as it takes for
// the text to read back to the same double: a meridian such as 2°20'14.025"
// must not be rounded to two decimals.
std::string FormaterReel(double v, int minimum) {
  char tampon[64];
  for (int decimales = minimum; decimales <= 17; ++decimales) {
    std::snprintf(tampon, sizeof tampon, "%.*f", decimales, v);
    if (std::strtod(tampon, nullptr) == v) return tampon;
  }
  std::snprintf(tampon, sizeof tampon, "%.17g", v);
  return tampon;
}

// An ESRI-style identifier: runs of characters other than letters and digits
// become one underscore, none at the ends.
std::string Identifiant(const char* texte) {
  std::string r;
  for (const char* p = texte; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (std::isalnum(c)) {
      r += static_cast<char>(c);
    } else if (!r.empty() && r.back() != '_') {
      r += '_';
    }
  }
  while (!r.empty() && r.back() == '_') r.pop_back();
  return r;
}

// The DATUM clause of a datum the catalogue has no text for, from its own
// name and ellipsoid, so that the GEOGCS stays well-formed.
std::string TexteDatumPropre(const CDatum& datum) {
  std::string nom = Identifiant(datum.Nom);
  std::string spheroide = Identifiant(datum.Ellipsoide.Nom);
  double f = datum.Ellipsoide.Aplatissement;
  std::string texte = "DATUM[\"D_" + (nom.empty() ? std::string("unknown") : nom) + "\",SPHEROID[\"" +
                      (spheroide.empty() ? std::string("unknown") : spheroide) + "\"," +
                      FormaterReel(datum.Ellipsoide.DemiGrandAxe, 1) + "," +
                      FormaterReel(f != 0.0 ? 1.0 / f : 0.0, 1) + "]]";
  return texte;
}

// The semi-major axis and inverse flattening of the SPHEROID clause; values
// that are no numbers count as 0, and so does an inverse flattening below 1,
// which no ellipsoid has (the eccentricity would reach or pass 1).
bool LireSpheroide(const std::string& ligne, double& a, double& rf) {
  std::size_t p = ligne.find("SPHEROID[");
  if (p == std::string::npos) return false;
  std::size_t v1 = ligne.find(',', p);
  if (v1 == std::string::npos) return false;
  std::size_t v2 = ligne.find(',', v1 + 1);
  if (v2 == std::string::npos) return false;
  std::size_t fin = ligne.find(']', v2 + 1);
  std::string texteA = ligne.substr(v1 + 1, v2 - v1 - 1);
  std::string texteRf = ligne.substr(v2 + 1, (fin == std::string::npos ? ligne.size() : fin) - v2 - 1);
  if (texteA.size() > kLongueurMax) texteA.resize(kLongueurMax);
  if (texteRf.size() > kLongueurMax) texteRf.resize(kLongueurMax);
  a = 0.0;
  rf = 0.0;
  std::sscanf(texteA.c_str(), "%lf", &a);
  std::sscanf(texteRf.c_str(), "%lf", &rf);
  if (!std::isfinite(a)) a = 0.0;
  if (!std::isfinite(rf) || rf < 1.0) rf = 0.0;
  return true;
}

}  // namespace

namespace prj {

bool LirePremiereLigne(const char* chemin, std::string& ligne) {
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (f == nullptr) return false;
  char tampon[2000];
  ligne.clear();
  if (std::fgets(tampon, sizeof tampon, f) != nullptr) ligne = tampon;
  std::fclose(f);
  return true;
}

std::string TexteEntreGuillemets(const std::string& ligne, const char* cle) {
  std::size_t p = ligne.find(cle);
  if (p == std::string::npos) return std::string();
  p += std::strlen(cle) + 1;
  if (p > ligne.size()) return std::string();
  std::size_t fin = ligne.find('"', p);
  std::string texte = ligne.substr(p, (fin == std::string::npos ? ligne.size() : fin) - p);
  if (texte.size() > kLongueurMax) texte.resize(kLongueurMax);
  return texte;
}

}  // namespace prj

bool LirePrjMeridienCentral(CProjection& projection, const char* chemin) {
  double v;
  if (!LireParametre(chemin, "Central_Meridian", v)) return false;
  projection.DefinirMeridienCentral(60.0 * v);
  return true;
}

bool LirePrjFacteurEchelle(CProjection& projection, const char* chemin) {
  double v;
  if (!LireParametre(chemin, "Scale_Factor", v)) return false;
  projection.DefinirFacteurEchelle(v);
  return true;
}

bool LirePrjLatitudeOrigine(CProjection& projection, const char* chemin) {
  double v;
  if (!LireParametre(chemin, "Latitude_Of_Origin", v)) return false;
  projection.DefinirColatitudeOrigine(5400.0 - 60.0 * v);
  return true;
}

bool LirePrjParallele1(CProjection& projection, const char* chemin) {
  double v;
  if (!LireParametre(chemin, "Standard_Parallel_1", v)) return false;
  projection.DefinirColatitudeParallele1(5400.0 - 60.0 * v);
  return true;
}

bool LirePrjParallele2(CProjection& projection, const char* chemin) {
  double v;
  if (!LireParametre(chemin, "Standard_Parallel_2", v)) return false;
  projection.DefinirColatitudeParallele2(5400.0 - 60.0 * v);
  return true;
}

bool LirePrjFausseOrigine(CProjection& projection, const char* chemin) {
  double est, nord;
  if (!LireParametre(chemin, "False_Easting", est)) return false;
  if (!LireParametre(chemin, "False_Northing", nord)) nord = 0.0;
  projection.DefinirFausseOrigine(est, nord);
  return true;
}

bool LirePrjEllipsoide(CEllipsoide& ellipsoide, const char* chemin) {
  std::string ligne;
  if (!prj::LirePremiereLigne(chemin, ligne)) return false;
  double a, rf;
  if (!LireSpheroide(ligne, a, rf)) return false;
  double f = rf != 0.0 ? 1.0 / rf : 0.0;
  ellipsoide.DefinirParParametres(a, f * (2.0 - f));
  return true;
}

namespace {

// What the reader makes of a PROJECTION name: the families whose formulas the
// program carries, and the ones it refuses.
enum class Famille {
  TransverseMercator,
  GaussKruger,
  Lambert,
  Mercator,
  MercatorSphereAuxiliaire,
  EquidistanteCylindrique,
  Stereographique,
  StereographiquePoleNord,
  StereographiquePoleSud,
  StereographiquePolaire,
  Orthographique,
  LambertAzimutale,
  Albers,
  Bonne,
  Miller,
  NonPrise,
};

struct NomProjection {
  const char* nom;
  Famille famille;
};

// Cassini and Polyconic, like every name outside the table, have no
// transforms here.
const NomProjection kNomsProjection[] = {
    {"Transverse_Mercator", Famille::TransverseMercator},
    {"Gauss_Kruger", Famille::GaussKruger},
    {"Lambert_Conformal_Conic", Famille::Lambert},
    {"Mercator", Famille::Mercator},
    {"Mercator_Auxiliary_Sphere", Famille::MercatorSphereAuxiliaire},
    {"Equidistant_Cylindrical", Famille::EquidistanteCylindrique},
    {"Plate_Carree", Famille::EquidistanteCylindrique},
    {"Stereographic", Famille::Stereographique},
    {"Double_Stereographic", Famille::Stereographique},
    {"Stereographic_North_Pole", Famille::StereographiquePoleNord},
    {"Stereographic_South_Pole", Famille::StereographiquePoleSud},
    {"Polar_Stereographic", Famille::StereographiquePolaire},
    {"Orthographic", Famille::Orthographique},
    {"Lambert_Azimuthal_Equal_Area", Famille::LambertAzimutale},
    {"Albers", Famille::Albers},
    {"Bonne", Famille::Bonne},
    {"Miller_Cylindrical", Famille::Miller},
};

// The names under which ESRI and GDAL write one parameter.
const char* const kMeridienCentral[] = {"Central_Meridian", "Longitude_Of_Center", "Longitude_Of_Origin"};
const char* const kLatitudeOrigine[] = {"Latitude_Of_Origin", "Latitude_Of_Center"};
const char* const kParallele1[] = {"Standard_Parallel_1"};
const char* const kParallele2[] = {"Standard_Parallel_2"};
const char* const kFacteurEchelle[] = {"Scale_Factor"};
const char* const kFausseAbscisse[] = {"False_Easting"};
const char* const kFausseOrdonnee[] = {"False_Northing"};
const char* const kTypeSphereAuxiliaire[] = {"Auxiliary_Sphere_Type"};

enum class Etat { Absent, Lu, Invalide };

// The number after `cle"`, a comma, up to the next "]" (at most 100
// characters); Invalide when it is no finite number.
Etat LireNombreApres(const std::string& ligne, std::size_t p, double& valeur) {
  if (p >= ligne.size() || ligne[p] != ',') return Etat::Invalide;
  ++p;
  std::size_t fin = ligne.find(']', p);
  std::string texte = ligne.substr(p, (fin == std::string::npos ? ligne.size() : fin) - p);
  if (texte.size() > kLongueurMax) texte.resize(kLongueurMax);
  double v;
  if (std::sscanf(texte.c_str(), "%lf", &v) != 1 || !std::isfinite(v)) return Etat::Invalide;
  valeur = v;
  return Etat::Lu;
}

// A PARAMETER clause under any of its names, each as written or in lower
// case (the two forms GDAL writes).
template <std::size_t N>
Etat LireParametreClause(const std::string& ligne, const char* const (&noms)[N], double& valeur) {
  for (const char* nom : noms) {
    std::string minuscule(nom);
    for (char& c : minuscule) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& forme : {std::string(nom), minuscule}) {
      const std::string cle = "PARAMETER[\"" + forme + "\"";
      std::size_t p = ligne.find(cle);
      if (p != std::string::npos) return LireNombreApres(ligne, p + cle.size(), valeur);
    }
  }
  return Etat::Absent;
}

// The factor of a UNIT clause starting at p ("UNIT[\"name\",factor").
bool LireFacteurUnite(const std::string& ligne, std::size_t p, double& facteur) {
  std::size_t guillemet = ligne.find('"', p + 6);
  if (guillemet == std::string::npos) return false;
  return LireNombreApres(ligne, guillemet + 1, facteur) == Etat::Lu && facteur > 0.0;
}

bool Proche(double a, double b) {
  return std::fabs(a - b) <= 1e-12 * std::fabs(b);
}

// The angular frame of the GEOGCS: its prime meridian in degrees east of
// Greenwich (ESRI writes it in degrees whatever the unit) and the number of
// degrees in its angular unit. The degree and the grad are taken exactly.
bool LireCadreAngulaire(const std::string& ligne, double& meridienOrigine, double& degresParUnite) {
  meridienOrigine = 0.0;
  degresParUnite = 1.0;
  std::size_t projection = ligne.find("PROJECTION[");
  std::size_t primem = ligne.find("PRIMEM[");
  if (primem != std::string::npos && primem < projection) {
    std::size_t guillemet = ligne.find('"', primem + 8);
    if (guillemet == std::string::npos) return false;
    if (LireNombreApres(ligne, guillemet + 1, meridienOrigine) != Etat::Lu) return false;
  }
  std::size_t unite = ligne.find("UNIT[");
  if (unite != std::string::npos && unite < projection) {
    double radians;
    if (!LireFacteurUnite(ligne, unite, radians)) return false;
    const double pi = std::acos(-1.0);
    if (Proche(radians, pi / 180.0))
      degresParUnite = 1.0;
    else if (Proche(radians, pi / 200.0))
      degresParUnite = 0.9;
    else
      degresParUnite = radians * 180.0 / pi;
  }
  return true;
}

// The projected coordinates must be in metres: the transforms carry no other
// linear unit.
bool UniteLineaireEnMetres(const std::string& ligne) {
  std::size_t projection = ligne.find("PROJECTION[");
  std::size_t unite = ligne.rfind("UNIT[");
  if (unite == std::string::npos || unite < projection) return true;
  double facteur;
  return LireFacteurUnite(ligne, unite, facteur) && facteur == 1.0;
}

// Builds the record of a PROJCS or GEOGCS text; false when the text names a
// projection the program cannot represent, or lacks a parameter it needs.
class LecteurPrj {
 public:
  LecteurPrj(const std::string& ligne, CProjection& p) : ligne_(ligne), p_(p) {}

  bool Lire() {
    if (!LireCadreAngulaire(ligne_, meridienOrigine_, degresParUnite_)) return false;
    double a, rf;
    if (LireSpheroide(ligne_, a, rf)) {
      double f = rf != 0.0 ? 1.0 / rf : 0.0;
      p_.Ellipsoide.DefinirParParametres(a, f * (2.0 - f));
      // The catalogue's nearest axis stands in for the file's: only where
      // they agree do the positions stay those of the file.
      if (std::fabs(p_.Ellipsoide.DemiGrandAxe - a) > kEcartAxeMax) return false;
    }
    if (ligne_.find("PROJECTION[") == std::string::npos) {
      // Decimal degrees are Greenwich degrees.
      if (meridienOrigine_ != 0.0 || degresParUnite_ != 1.0) return false;
      p_.DefinirType(CProjection::TypeDegresDecimaux);
      p_.Finaliser();
      return true;
    }
    if (!UniteLineaireEnMetres(ligne_)) return false;
    const std::string nom = prj::TexteEntreGuillemets(ligne_, "PROJECTION[");
    Famille famille = Famille::NonPrise;
    for (const auto& n : kNomsProjection) {
      if (nom == n.nom) {
        famille = n.famille;
        break;
      }
    }
    if (!Construire(famille)) return false;
    p_.Finaliser();
    return true;
  }

 private:
  static constexpr double kEcartAxeMax = 0.001;  // metres

  bool Construire(Famille famille) {
    const bool sphere = p_.Ellipsoide.E2 == 0.0;
    switch (famille) {
      case Famille::TransverseMercator:
      case Famille::GaussKruger: {
        double lat0, k0;
        if (!Longitude(kMeridienCentral) || !Latitude(kLatitudeOrigine, lat0) || !Exige(kFacteurEchelle, k0) ||
            !FausseOrigine(true))
          return false;
        // The transverse Mercator of the program takes its origin on the
        // equator; the Gauss conformal carries any projected origin.
        // (Its vector also takes a false origin of 0, 0 for the UTM one.)
        const bool utm = famille == Famille::TransverseMercator && lat0 == 0.0 &&
                         !(p_.FausseAbscisse == 0.0 && p_.FausseOrdonnee == 0.0);
        p_.DefinirType(utm ? CProjection::TypeUtm : CProjection::TypeGauss);
        p_.DefinirColatitudeOrigine(5400.0 - 60.0 * lat0);
        p_.DefinirFacteurEchelle(k0);
        return true;
      }
      case Famille::Lambert: {
        double lat0, lat1, lat2;
        if (!Longitude(kMeridienCentral) || !Latitude(kLatitudeOrigine, lat0) || !Latitude(kParallele1, lat1) ||
            !FausseOrigine(true))
          return false;
        p_.DefinirColatitudeOrigine(5400.0 - 60.0 * lat0);
        const Etat second = LatitudeFacultative(kParallele2, lat2);
        if (second == Etat::Invalide) return false;
        if (second == Etat::Lu) {
          // Two parallels: the secant cone, which has no scale factor.
          if (!Neutre(kFacteurEchelle, 1.0)) return false;
          p_.DefinirType(CProjection::TypeLambertSecante);
          p_.DefinirColatitudeParallele1(5400.0 - 60.0 * lat1);
          p_.DefinirColatitudeParallele2(5400.0 - 60.0 * lat2);
          return true;
        }
        // One parallel: the tangent cone along the parallel of origin.
        double k0;
        if (!Exige(kFacteurEchelle, k0) || std::fabs(lat1 - lat0) > 1e-12) return false;
        p_.DefinirType(CProjection::TypeLambertTangente);
        p_.DefinirFacteurEchelle(k0);
        return true;
      }
      case Famille::Mercator:
        // The program's Mercator is true to scale on the equator and has no
        // false origin.
        if (!Longitude(kMeridienCentral) || !Neutre(kParallele1, 0.0) || !Neutre(kFacteurEchelle, 1.0) ||
            !Neutre(kFausseAbscisse, 0.0) || !Neutre(kFausseOrdonnee, 0.0))
          return false;
        p_.DefinirType(CProjection::TypeMercator);
        return true;
      case Famille::MercatorSphereAuxiliaire: {
        // The web maps' Mercator: spherical on the semi-major axis of WGS 84
        // (sphere type 0), at Greenwich, without false origin.
        double meridien;
        if (Exige(kMeridienCentral, meridien) == false || meridien != 0.0) return false;
        if (!Neutre(kParallele1, 0.0) || !Neutre(kTypeSphereAuxiliaire, 0.0) || !Neutre(kFausseAbscisse, 0.0) ||
            !Neutre(kFausseOrdonnee, 0.0) || meridienOrigine_ != 0.0)
          return false;
        if (p_.Ellipsoide.DemiGrandAxe != 6378137.0) return false;
        p_.DefinirWebMercator();
        return true;
      }
      case Famille::EquidistanteCylindrique:
        // Plate carree on the semi-major axis, true to scale on the equator.
        if (!Longitude(kMeridienCentral) || !Neutre(kParallele1, 0.0) || !Neutre(kFausseAbscisse, 0.0) ||
            !Neutre(kFausseOrdonnee, 0.0))
          return false;
        p_.DefinirType(CProjection::TypeGeographique);
        return true;
      case Famille::Stereographique: {
        // The program's azimuthal types are spherical, with a scale of 1 at
        // the origin.
        double lat0;
        if (!sphere || !Longitude(kMeridienCentral) || !Latitude(kLatitudeOrigine, lat0) ||
            !Neutre(kFacteurEchelle, 1.0) || !FausseOrigine(true))
          return false;
        p_.DefinirType(CProjection::TypeStereographique);
        p_.DefinirColatitudeOrigine(5400.0 - 60.0 * lat0);
        return true;
      }
      case Famille::StereographiquePoleNord:
      case Famille::StereographiquePoleSud: {
        // True to scale at the pole only: the latitude of true scale must be
        // the pole itself.
        const double pole = famille == Famille::StereographiquePoleNord ? 90.0 : -90.0;
        double latitude;
        if (!sphere || !Longitude(kMeridienCentral) || !Latitude(kParallele1, latitude) || latitude != pole ||
            !FausseOrigine(true))
          return false;
        p_.DefinirType(CProjection::TypeStereographique);
        p_.DefinirColatitudeOrigine(5400.0 - 60.0 * pole);
        return true;
      }
      case Famille::StereographiquePolaire: {
        double latitude;
        if (!sphere || !Longitude(kMeridienCentral) || !Latitude(kLatitudeOrigine, latitude) ||
            (latitude != 90.0 && latitude != -90.0) || !Neutre(kFacteurEchelle, 1.0) || !FausseOrigine(true))
          return false;
        p_.DefinirType(CProjection::TypeStereographique);
        p_.DefinirColatitudeOrigine(5400.0 - 60.0 * latitude);
        return true;
      }
      case Famille::Orthographique:
      case Famille::LambertAzimutale: {
        double lat0;
        if (!sphere || !Longitude(kMeridienCentral) || !Latitude(kLatitudeOrigine, lat0) || !FausseOrigine(true))
          return false;
        p_.DefinirType(famille == Famille::Orthographique ? CProjection::TypeOrthographique
                                                          : CProjection::TypeLambertAzimutale);
        p_.DefinirColatitudeOrigine(5400.0 - 60.0 * lat0);
        return true;
      }
      case Famille::Albers: {
        double lat0, lat1, lat2;
        if (!Longitude(kMeridienCentral) || !Latitude(kLatitudeOrigine, lat0) || !Latitude(kParallele1, lat1) ||
            !Latitude(kParallele2, lat2) || !FausseOrigine(true))
          return false;
        p_.DefinirType(CProjection::TypeAlbers);
        p_.DefinirColatitudeOrigine(5400.0 - 60.0 * lat0);
        p_.DefinirColatitudeParallele1(5400.0 - 60.0 * lat1);
        p_.DefinirColatitudeParallele2(5400.0 - 60.0 * lat2);
        return true;
      }
      case Famille::Bonne: {
        // The program's Bonne has no false origin.
        double lat1;
        if (!Longitude(kMeridienCentral) || !Latitude(kParallele1, lat1) || !Neutre(kFausseAbscisse, 0.0) ||
            !Neutre(kFausseOrdonnee, 0.0))
          return false;
        p_.DefinirType(CProjection::TypeBonne);
        p_.DefinirColatitudeOrigine(5400.0 - 60.0 * lat1);
        return true;
      }
      case Famille::Miller:
        // On an ellipsoid the text means its authalic sphere; the program's
        // Miller is on the semi-major axis.
        if (!sphere || !Longitude(kMeridienCentral) || !FausseOrigine(false)) return false;
        p_.DefinirType(CProjection::TypeMiller);
        return true;
      case Famille::NonPrise:
        return false;
    }
    return false;
  }

  template <std::size_t N>
  bool Exige(const char* const (&noms)[N], double& v) {
    return LireParametreClause(ligne_, noms, v) == Etat::Lu;
  }
  // Absent, or present with the one value the program's type implies.
  template <std::size_t N>
  bool Neutre(const char* const (&noms)[N], double attendu) {
    double v;
    const Etat e = LireParametreClause(ligne_, noms, v);
    return e == Etat::Absent || (e == Etat::Lu && v == attendu);
  }
  // The central meridian, in arc-minutes east of Greenwich.
  template <std::size_t N>
  bool Longitude(const char* const (&noms)[N]) {
    double v;
    if (!Exige(noms, v)) return false;
    p_.DefinirMeridienCentral(60.0 * (meridienOrigine_ + v * degresParUnite_));
    return true;
  }
  // A latitude in degrees.
  template <std::size_t N>
  bool Latitude(const char* const (&noms)[N], double& degres) {
    double v;
    if (!Exige(noms, v)) return false;
    degres = v * degresParUnite_;
    return degres >= -90.0 && degres <= 90.0;
  }
  template <std::size_t N>
  Etat LatitudeFacultative(const char* const (&noms)[N], double& degres) {
    double v;
    const Etat e = LireParametreClause(ligne_, noms, v);
    if (e != Etat::Lu) return e;
    degres = v * degresParUnite_;
    return degres >= -90.0 && degres <= 90.0 ? Etat::Lu : Etat::Invalide;
  }
  // The false easting is needed when `exigee`; a missing northing is 0.
  bool FausseOrigine(bool exigee) {
    double est = 0.0, nord = 0.0;
    const Etat e = LireParametreClause(ligne_, kFausseAbscisse, est);
    if (e == Etat::Invalide || (exigee && e == Etat::Absent)) return false;
    if (LireParametreClause(ligne_, kFausseOrdonnee, nord) == Etat::Invalide) return false;
    p_.DefinirFausseOrigine(est, nord);
    return true;
  }

  const std::string& ligne_;
  CProjection& p_;
  double meridienOrigine_ = 0.0;
  double degresParUnite_ = 1.0;
};

}  // namespace

bool LirePrj(CProjection& projection, const char* chemin) {
  std::string ligne;
  if (!prj::LirePremiereLigne(chemin, ligne)) return false;
  // A fresh record, so that nothing of the previous one survives; the
  // caller's record changes only when the whole text was understood.
  CProjection lu;
  LecteurPrj lecteur(ligne, lu);
  if (!lecteur.Lire()) return false;
  projection = lu;
  return true;
}

bool EcrirePrj(std::FILE* fichier, const CDatum& datum, CProjection& projection) {
  static const char* const kPrimem = "PRIMEM[\"Greenwich\",0.0]";
  static const char* const kUnite = "UNIT[\"Degree\",0.0174532925199433]";
  std::string g;
  if (datum.Nom == "WGS 1984") {
    g = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433],AUTHORITY[\"EPSG\",4326]]";
  } else if (datum.Nom == "WGS 1972") {
    g = "GEOGCS[\"GCS_WGS_1972\",DATUM[\"D_WGS_1972\",SPHEROID[\"WGS_1972\",6378135.0,298.26]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433],AUTHORITY[\"EPSG\",4322]]";
  } else if (datum.Nom == "WGS 1966") {
    g = "GEOGCS[\"GCS_WGS_1966\",DATUM[\"D_WGS_1966\",SPHEROID[\"WGS_1966\",6378145.0,298.25]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433],AUTHORITY[\"EPSG\",4760]]";
  } else {
    CString texte;
    std::string d;
    if (datum.EcrireTexteWkt(texte)) {
      d = texte.Texte();
    } else {
      d = TexteDatumPropre(datum);
    }
    std::size_t fin = d.find('"', 9);
    std::string nom = "\"GCS_" + d.substr(9, (fin == std::string::npos ? d.size() : fin) - 9) + "\"";
    g = "GEOGCS[" + nom + "," + d + "," + kPrimem + "," + kUnite + "]";
  }
  switch (projection.Type) {
    case CProjection::TypeDegresDecimaux:
      std::fprintf(fichier, "%s", g.c_str());
      return true;
    case CProjection::TypeUtm: {
      std::string p = "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",";
      char tampon[64];
      std::snprintf(tampon, sizeof tampon, "%.2f", projection.FausseAbscisse);
      p += tampon;
      p += "],PARAMETER[\"False_Northing\",";
      std::snprintf(tampon, sizeof tampon, "%.2f", projection.FausseOrdonnee);
      p += tampon;
      p += "],PARAMETER[\"Central_Meridian\",";
      p += FormaterReel(DegresDms(projection.LireMeridienCentralDms()), 2);
      p += "],PARAMETER[\"Scale_Factor\",";
      std::snprintf(tampon, sizeof tampon, "%f", projection.FacteurEchelle);
      p += tampon;
      p += "],PARAMETER[\"Latitude_Of_Origin\",";
      p += FormaterReel(DegresDms(projection.LireLatitudeOrigineDms()), 2);
      p += "],UNIT[\"Meter\",1.0]";
      std::fprintf(fichier, "PROJCS[\"Unknown\",%s,%s]", g.c_str(), p.c_str());
      return true;
    }
    case CProjection::TypeMercator: {
      std::string p = "PROJECTION[\"Mercator\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],"
                      "PARAMETER[\"Central_Meridian\",";
      p += FormaterReel(DegresDms(projection.LireMeridienCentralDms()), 6);
      p += "],PARAMETER[\"Standard_Parallel_1\",0.0],UNIT[\"Meter\",1.0]";
      std::fprintf(fichier, "PROJCS[\"Unknown\",%s,%s]", g.c_str(), p.c_str());
      return true;
    }
    case CProjection::TypeWebMercator:
      std::fprintf(fichier, "%s",
                   "PROJCS[\"WGS_1984_Web_Mercator\",GEOGCS[\"GCS_WGS_1984_Major_Auxiliary_Sphere\","
                   "DATUM[\"D_WGS_1984_Major_Auxiliary_Sphere\",SPHEROID[\"WGS_1984_Major_Auxiliary_Sphere\","
                   "6378137.0,0.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
                   "PROJECTION[\"Mercator\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],"
                   "PARAMETER[\"Central_Meridian\",0.0],PARAMETER[\"Standard_Parallel_1\",0.0],"
                   "UNIT[\"Meter\",1.0],AUTHORITY[\"ESRI\",102113]]");
      return true;
    default:
      return false;
  }
}
