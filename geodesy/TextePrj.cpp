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
  double a = 0.0, rf = 0.0;
  std::sscanf(texteA.c_str(), "%lf", &a);
  std::sscanf(texteRf.c_str(), "%lf", &rf);
  // Values that are no numbers count as absent, and so does an inverse
  // flattening below 1, which no ellipsoid has (the eccentricity would
  // reach or pass 1).
  if (!std::isfinite(a)) a = 0.0;
  if (!std::isfinite(rf) || rf < 1.0) rf = 0.0;
  double f = rf != 0.0 ? 1.0 / rf : 0.0;
  ellipsoide.DefinirParParametres(a, f * (2.0 - f));
  return true;
}

bool LirePrj(CProjection& projection, const char* chemin) {
  std::string ligne;
  if (!prj::LirePremiereLigne(chemin, ligne)) return false;
  if (ligne.find("PROJECTION[") == std::string::npos) {
    projection.DefinirType(CProjection::TypeDegresDecimaux);
  } else {
    static const struct {
      const char* nom;
      int type;
    } kNoms[] = {{"Lambert_Conformal_Conic", 4}, {"Transverse_Mercator", 2},
                 {"Double_Stereographic", 6},    {"Gauss_Kruger", 17},
                 {"Cassini", 33},                {"Lambert_Azimuthal_Equal_Area", 34},
                 {"Albers", 8},                  {"Stereographic_South_Pole", 6},
                 {"Stereographic", 6},           {"Mercator", 5},
                 {"Polyconic", 36},              {"Bonne", 21},
                 {"Equidistant_Cylindrical", 100}, {"Miller_Cylindrical", 38}};
    std::string nom = prj::TexteEntreGuillemets(ligne, "PROJECTION[");
    int type = 100;
    for (const auto& n : kNoms) {
      if (nom == n.nom) {
        type = n.type;
        break;
      }
    }
    projection.DefinirType(type);
    bool resultat = false;
    switch (type) {
      case 2:
        LirePrjMeridienCentral(projection, chemin);
        LirePrjLatitudeOrigine(projection, chemin);
        LirePrjFausseOrigine(projection, chemin);
        resultat = LirePrjFacteurEchelle(projection, chemin);
        break;
      case 4:
      case 8:
        LirePrjMeridienCentral(projection, chemin);
        LirePrjLatitudeOrigine(projection, chemin);
        LirePrjParallele1(projection, chemin);
        LirePrjParallele2(projection, chemin);
        resultat = LirePrjFausseOrigine(projection, chemin);
        break;
      case 6:
      case 7:
      case 21:
      case 34:
        LirePrjMeridienCentral(projection, chemin);
        LirePrjLatitudeOrigine(projection, chemin);
        resultat = LirePrjFausseOrigine(projection, chemin);
        break;
      case 17:
        LirePrjMeridienCentral(projection, chemin);
        LirePrjLatitudeOrigine(projection, chemin);
        LirePrjFacteurEchelle(projection, chemin);
        resultat = LirePrjFausseOrigine(projection, chemin);
        break;
      case 5:
      case 100:
        resultat = LirePrjMeridienCentral(projection, chemin);
        break;
      case 38:
        resultat = LirePrjMeridienCentral(projection, chemin);
        projection.DefinirFausseOrigine(0.0, 0.0);
        break;
      default:
        resultat = false;
        break;
    }
    if (!resultat) return false;
  }
  projection.DefinirEllipsoideParCode(7030);
  LirePrjEllipsoide(projection.Ellipsoide, chemin);
  projection.Finaliser();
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
    case 100:
      std::fprintf(fichier, "%s", g.c_str());
      return true;
    case 2: {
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
    case 5: {
      std::string p = "PROJECTION[\"Mercator\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],"
                      "PARAMETER[\"Central_Meridian\",";
      p += FormaterReel(DegresDms(projection.LireMeridienCentralDms()), 6);
      p += "],PARAMETER[\"Standard_Parallel_1\",0.0],UNIT[\"Meter\",1.0]";
      std::fprintf(fichier, "PROJCS[\"Unknown\",%s,%s]", g.c_str(), p.c_str());
      return true;
    }
    case 31:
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
