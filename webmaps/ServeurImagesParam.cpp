#include "webmaps/ServeurImagesParam.h"

#include "commun/EnvironnementAffichage.h"
#include "database/DecalageDatum.h"
#include "database/FenetreEtude.h"
#include "database/ImageAffichee.h"
#include "database/SessionBase.h"
#include "geodesy/AngleDms.h"
#include "geodesy/Datum.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Curseur.h"
#include "platform/EntreeUtilisateur.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"
#include "platform/Telechargement.h"
#include "webmaps/PointsAccesWeb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

LiensTuiles LiensCadreTuiles;

namespace {

constexpr const char* kRepertoireCache = "d_GoogleMaps";
// Added to a tile's name while it downloads; the cache clean-up deletes
// such a file like any other that is no tile of the view.
constexpr const char* kSuffixeArrivee = ".arrivee";
constexpr const char* kTexteProgression = "Downloading tile: %d/%d...";
constexpr const char* kGalileo = "Galileo";
constexpr int kLongueurGalileo = 7;

// Metres of northing per screen pixel above which zoom i + 1 is chosen.
constexpr double kSeuilsZoom[] = {50000, 25000, 10000, 5000, 2500, 1200, 600, 300, 150, 75, 40,
                                  20,    10,    5,     2.5,  1.25, 0.75, 0.35, 0.2, 0.1, 0.05};

// A turn and half a turn of longitude, in arc-minutes.
constexpr double kTourMinutes = 21600.0;
constexpr double kDemiTourMinutes = 10800.0;

// A projected rectangle that ran off to infinity (a pole) is held to one
// world's width past each edge.
constexpr double kBorneMonde = 3.0 * ServeurImagesParam::kDemiEtendue;

// The signature that opens a PNG file.
constexpr char kPng[] = "\x89PNG\r\n\x1A\n";

// The largest side a tile may declare. Servers send 256 x 256 tiles (512
// for high-density screens); a header declaring more is no tile, and is
// refused from the header, before its picture is decoded: a few kilobytes
// may declare 65,000 x 3,000 pixels.
constexpr unsigned long kCoteTuileMaximum = 2048;

// The size a tile's header declares (PNG header chunk, JPEG frame header,
// GIF logical screen), or false when the header holds none.
bool TailleDeclaree(const std::string& o, unsigned long& largeur, unsigned long& hauteur) {
  const auto octet = [&](std::size_t i) { return static_cast<unsigned long>(static_cast<unsigned char>(o[i])); };
  const auto gros16 = [&](std::size_t i) { return (octet(i) << 8) | octet(i + 1); };
  const auto gros32 = [&](std::size_t i) { return (gros16(i) << 16) | gros16(i + 2); };
  if (o.compare(0, 8, kPng, 8) == 0) {
    if (o.size() < 24 || o.compare(12, 4, "IHDR") != 0) return false;
    largeur = gros32(16);
    hauteur = gros32(20);
    return true;
  }
  if (o.compare(0, 6, "GIF87a") == 0 || o.compare(0, 6, "GIF89a") == 0) {
    if (o.size() < 10) return false;
    largeur = octet(6) | (octet(7) << 8);
    hauteur = octet(8) | (octet(9) << 8);
    return true;
  }
  // JPEG: segment after segment up to the frame header (SOF0 to SOF15 but
  // DHT C4, JPG C8 and DAC CC); a scan before it leaves the size unknown.
  if (o.size() < 4 || octet(0) != 0xFF || octet(1) != 0xD8) return false;
  for (std::size_t p = 2; p + 4 <= o.size();) {
    if (octet(p) != 0xFF) return false;
    const unsigned long marqueur = octet(p + 1);
    if (marqueur == 0xFF) {  // fill byte
      ++p;
      continue;
    }
    if (marqueur == 0xD8 || (marqueur >= 0xD0 && marqueur <= 0xD7) || marqueur == 0x01) {
      p += 2;
      continue;
    }
    if (marqueur == 0xDA || marqueur == 0xD9) return false;
    if (marqueur >= 0xC0 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 && marqueur != 0xCC) {
      if (p + 9 > o.size()) return false;
      hauteur = gros16(p + 5);
      largeur = gros16(p + 7);
      return true;
    }
    p += 2 + gros16(p + 2);
  }
  return false;
}

// Whether a tile file holds a whole image: one of the formats tile servers
// send (PNG, JPEG, GIF) with its last part present, a size a tile can have,
// and one that decodes. A body cut short (even one whose announced length
// agreed) is no tile.
bool TuileEntiere(const char* chemin) {
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (!f) return false;
  std::string o;
  char tampon[65536];
  for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;) o.append(tampon, n);
  std::fclose(f);
  const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(o[i]); };
  bool complete = false;
  if (o.compare(0, 8, kPng, 8) == 0) {
    // Chunk after chunk (length, type, data, check) up to the closing "IEND".
    for (std::size_t p = 8; p + 12 <= o.size();) {
      const std::size_t longueur = (std::size_t{octet(p)} << 24) | (std::size_t{octet(p + 1)} << 16) |
                                   (std::size_t{octet(p + 2)} << 8) | octet(p + 3);
      if (longueur > o.size() - p - 12) break;
      if (o.compare(p + 4, 4, "IEND") == 0) {
        complete = true;
        break;
      }
      p += 12 + longueur;
    }
  } else if (o.size() >= 4 && octet(0) == 0xFF && octet(1) == 0xD8 && octet(2) == 0xFF) {
    // The end-of-image marker after the last start of scan: the
    // compressed data never holds either (a 0xFF there is followed by 0).
    const std::size_t balayage = o.rfind("\xFF\xDA"), fin = o.rfind("\xFF\xD9");
    complete = balayage != std::string::npos && fin != std::string::npos && fin > balayage;
  } else if (o.compare(0, 6, "GIF87a") == 0 || o.compare(0, 6, "GIF89a") == 0) {
    complete = octet(o.size() - 1) == 0x3B;  // the trailer
  }
  unsigned long largeur = 0, hauteur = 0;
  if (!complete || !TailleDeclaree(o, largeur, hauteur) || largeur == 0 || hauteur == 0 ||
      largeur > kCoteTuileMaximum || hauteur > kCoteTuileMaximum)
    return false;
  Gdiplus::Bitmap image(o.data(), o.size());
  return image.GetLastStatus() == Gdiplus::Ok && image.GetWidth() > 0 && image.GetHeight() > 0;
}

// "scheme://host[:port]" of an address: what a failed connection names.
std::string Serveur(const std::string& adresse) {
  const auto schema = adresse.find("://");
  if (schema == std::string::npos) return adresse;
  const auto fin = adresse.find('/', schema + 3);
  return adresse.substr(0, fin);
}

std::string SansExtension(const std::string& nom) {
  const auto point = nom.rfind('.');
  return point == std::string::npos ? nom : nom.substr(0, point);
}

std::string Extension(const std::string& nom) {
  const auto point = nom.rfind('.');
  return point == std::string::npos ? std::string() : nom.substr(point);
}

// The integer part, as the tile numbering takes it.
int PartieEntiere(double v) { return static_cast<int>(std::clamp(v, -2e9, 2e9)); }

}  // namespace

// A tile of the last drawing, decoded, and the sizes its image and its
// description had then: a drawing reads again a tile whose files changed
// since (the refresh only adds tiles the cache lacks, but another copy of
// the program on the same user directory may replace one).
struct TuileDecodee {
  ImageLue lue;
  long long tailleImage = -1, tailleDescription = -1;
  bool tracee = false;  // by the drawing under way
};

// The decoded tiles by file name, and their bytes.
struct TuilesDecodees {
  std::unordered_map<std::string, TuileDecodee> tuiles;
  std::size_t octets = 0;

  static std::size_t Octets(const ImageLue& lue) {
    return lue.Image ? 4u * static_cast<std::size_t>(lue.Image->GetWidth()) * lue.Image->GetHeight() : 0u;
  }
  void Oublier(const std::string& nom) {
    const auto t = tuiles.find(nom);
    if (t == tuiles.end()) return;
    octets -= Octets(t->second.lue);
    tuiles.erase(t);
  }
  // Those the drawing under way did not draw: they have left the view.
  void OublierNonTracees() {
    for (auto t = tuiles.begin(); t != tuiles.end();) {
      if (t->second.tracee) {
        ++t;
        continue;
      }
      octets -= Octets(t->second.lue);
      t = tuiles.erase(t);
    }
  }
  void Vider() {
    tuiles.clear();
    octets = 0;
  }
};

ServeurImagesParam::ServeurImagesParam()
    : Projection(new CProjection), Datum(new CDatum), Decodees(std::make_unique<TuilesDecodees>()) {
  Projection->DefinirWebMercator();
  Datum->InitialiserWgs84();
}

ServeurImagesParam::~ServeurImagesParam() {
  delete Projection;
  delete Datum;
  ViderCache();
}

bool ServeurImagesParam::CheminCache(std::string& chemin) const {
  // Without a user directory the cache has no place: never the root.
  if (!Base || !Base->RepertoireUtilisateur[0]) return false;
  chemin = std::string(Base->RepertoireUtilisateur) + "/" + kRepertoireCache;
  return true;
}

void ServeurImagesParam::Initialiser(SessionBase* base) {
  Base = base;
  Afficher = 0;
  Visible = 1;
  Fournisseur = 0;
  TypeCarte = 0;
  FixerZoom(1);
  std::string chemin;
  if (!CheminCache(chemin)) return;
  plateforme::CreerRepertoire(chemin.c_str());  // an existing cache is no error
  ViderCache();
}

void ServeurImagesParam::ViderCache() {
  Decodees->Vider();
  std::string chemin;
  if (!CheminCache(chemin)) return;
  for (const auto& e : plateforme::ListerRepertoire(chemin.c_str())) {
    if (e.repertoire) continue;
    plateforme::SupprimerFichier((chemin + "/" + e.nom).c_str());
  }
}

void ServeurImagesParam::FixerZoom(int zoom) {
  Zoom = zoom < kZoomMin ? kZoomMin : zoom > kZoomMax ? kZoomMax : zoom;
  TailleTuile = 2.0 * kDemiEtendue / std::ldexp(1.0, Zoom);
  Resolution = TailleTuile / kBordTuile;
}

int ServeurImagesParam::ZoomPourResolution(double d, int detail) {
  int zoom = kZoomMax;
  if (!std::isfinite(d)) {
    zoom = kZoomMin;
  } else {
    for (int i = 0; i < static_cast<int>(std::size(kSeuilsZoom)); ++i)
      if (d > kSeuilsZoom[i]) {
        zoom = i + 1;
        break;
      }
  }
  if (detail == 0 && zoom > kZoomMin)
    --zoom;
  else if (detail >= 2 && detail <= 6)
    zoom += detail - 1;
  return std::min(zoom, kZoomMax);
}

namespace {

// The study window's corners in document arc-minutes.
bool CoinsVue(const SessionBase* base, double& l1, double& c1, double& l2, double& c2) {
  if (!base || !base->FenetreEtudeCourante) return false;
  const CFenetreEtude& f = *base->FenetreEtudeCourante;
  l1 = f.Emprise[0] + f.Fenetre[0];
  c1 = f.Emprise[1] - f.Fenetre[1];
  l2 = f.Emprise[0] + f.Fenetre[2];
  c2 = f.Emprise[1] - f.Fenetre[3];
  return true;
}

}  // namespace

void ServeurImagesParam::ChoisirZoom() {
  double l1, c1, l2, c2;
  if (!CoinsVue(Base, l1, c1, l2, c2)) return;
  double eMin, nMin, eMax, nMax;
  Projection->CalculerEmprise(l1, c1, l2, c2, eMin, nMin, eMax, nMax);
  const int hauteur = Environnement.HauteurEcran > 0 ? Environnement.HauteurEcran : 1;
  FixerZoom(ZoomPourResolution((nMax - nMin) / hauteur, Detail));
}

int ServeurImagesParam::CalculerQuadkey(int zoom, int x, int y, char* cle) {
  for (int i = 1; i <= zoom; ++i) {
    const unsigned poids = 1u << (zoom - i);
    cle[i - 1] = static_cast<char>('0' + ((static_cast<unsigned>(x) & poids) ? 1 : 0) +
                                   ((static_cast<unsigned>(y) & poids) ? 2 : 0));
  }
  cle[zoom > 0 ? zoom : 0] = '\0';
  return zoom > 0 ? cle[zoom - 1] - '0' : 0;
}

void ServeurImagesParam::ConvertirTuileYahoo(int zoom, int x, int y, int& zoomYahoo, int& xYahoo, int& yYahoo) {
  zoomYahoo = 18 - zoom;
  xYahoo = x;
  yYahoo = zoom == 0 ? 0 : (1 << (zoom - 1)) - y - 1;
}

int ServeurImagesParam::GenresDemandes(int genres[kGenresMax]) const {
  if (TypeCarte < 0 || TypeCarte > 2 || Fournisseur < 0 || Fournisseur >= kNombreFournisseurs) return 0;
  if (Fournisseur == kFournisseurGoogle && TypeCarte == 0) {
    genres[0] = 0, genres[1] = 2;  // road map over satellite imagery
    return 2;
  }
  genres[0] = Fournisseur == kFournisseurVirtualEarth && TypeCarte == 1 ? 2 : TypeCarte;
  return 1;
}

int ServeurImagesParam::ColonneDansMonde(int colonne) const {
  const int colonnes = 1 << Zoom;
  return (colonne % colonnes + colonnes) % colonnes;
}

bool ServeurImagesParam::NomTuile(int x, int y, int genre, char* nom, int taille) const {
  const char* format = nullptr;
  switch (Fournisseur * 10 + genre) {
    case kFournisseurGoogle * 10 + 0: format = "imGG0x%dy%dz%d.png"; break;
    case kFournisseurGoogle * 10 + 1: format = "imGG1x%dy%dz%d.png"; break;
    case kFournisseurGoogle * 10 + 2: format = "imGG2x%dy%dz%d.jpg"; break;
    case kFournisseurYahoo * 10 + 0: format = "imYH0x%dy%dz%d.jpg"; break;
    case kFournisseurYahoo * 10 + 1: format = "imYH1x%dy%dz%d.jpg"; break;
    case kFournisseurVirtualEarth * 10 + 0: format = "imVE0x%dy%dz%d.png"; break;
    case kFournisseurVirtualEarth * 10 + 2: format = "imVE2x%dy%dz%d.jpg"; break;
    case kFournisseurOuvert * 10 + 0: format = "imOSMx%dy%dz%d.png"; break;
    case kFournisseurOuvert * 10 + 1:
    case kFournisseurOuvert * 10 + 2: format = "imMQTx%dy%dz%d.jpg"; break;
    default: return false;
  }
  const int n = std::snprintf(nom, static_cast<size_t>(taille), format, x, y, Zoom);
  return n > 0 && n < taille;
}

bool ServeurImagesParam::ConstruireUrlTuile(int x, int y, int genre, std::string& adresse, std::string& chemin) const {
  char nom[64];
  if (!NomTuile(x, y, genre, nom, sizeof nom)) return false;
  std::string cache;
  chemin = CheminCache(cache) ? cache + "/" + nom : std::string(nom);
  char requete[512];
  const std::string* versions = Environnement.VersionTuiles;
  switch (Fournisseur * 10 + genre) {
    case kFournisseurGoogle * 10 + 0:
    case kFournisseurGoogle * 10 + 1: {
      std::snprintf(requete, sizeof requete,
                    genre == 0 ? "/vt/lyrs=m@%s&hl=fr&src=app&x=%d&y=%d&z=%d&s="
                               : "/vt/lyrs=t@130,r@%s&hl=fr&src=app&x=%d&y=%d&z=%d&s=",
                    versions[genre].c_str(), x, y, Zoom);
      const int k = static_cast<int>(((3LL * x + y) % 8 + 8) % 8);
      adresse = AdresseWeb(kGoogleCarte, x % 2, std::string(requete) + std::string(kGalileo, std::min(k, kLongueurGalileo)));
      return true;
    }
    case kFournisseurGoogle * 10 + 2:
      std::snprintf(requete, sizeof requete, "/kh?v=%s&hl=fr-FR&&x=%d&y=%d&z=%d", versions[2].c_str(), x, y, Zoom);
      adresse = AdresseWeb(kGoogleSatellite, x % 2, requete);
      return true;
    case kFournisseurYahoo * 10 + 0:
    case kFournisseurYahoo * 10 + 1: {
      int zy, xy, yy;
      ConvertirTuileYahoo(Zoom, x, y, zy, xy, yy);
      std::snprintf(requete, sizeof requete, genre == 0 ? "/hx/tl?v=4.1&x=%d&y=%d&z=%d" : "/ae/ximg?v=1.7&t=a&x=%d&y=%d&z=%d",
                    xy, yy, zy);
      adresse = AdresseWeb(genre == 0 ? kYahooRues : kYahooAerien, 0, requete);
      return true;
    }
    case kFournisseurVirtualEarth * 10 + 0:
    case kFournisseurVirtualEarth * 10 + 2: {
      char cle[kZoomMax + 1];
      const int serveur = CalculerQuadkey(Zoom, x, y, cle);
      std::snprintf(requete, sizeof requete, genre == 0 ? "/tiles/r%s.png?g=470&shading=hill&n=z" : "/tiles/a%s.jpeg?g=470&n=z",
                    cle);
      adresse = AdresseWeb(kVirtualEarth, serveur, requete);
      return true;
    }
    case kFournisseurOuvert * 10 + 0:
      std::snprintf(requete, sizeof requete, "/%d/%d/%d.png", Zoom, x, y);
      adresse = AdresseWeb(kOpenStreetMap, 0, requete);
      return true;
    case kFournisseurOuvert * 10 + 1:
      std::snprintf(requete, sizeof requete, "/ArcGIS/rest/services/World_Topo_Map/MapServer/tile/%d/%d/%d", Zoom, y, x);
      adresse = AdresseWeb(kArcGisTopo, 0, requete);
      return true;
    case kFournisseurOuvert * 10 + 2:
      std::snprintf(requete, sizeof requete, "/v4/digitalglobe.nal0g75k/%d/%d/%d.png?access_token=", Zoom, x, y);
      adresse = AdresseWeb(kImagerieOuverte, 0, requete + ConfigurationServicesWeb.JetonImagerie);
      return true;
    default:
      return false;
  }
}

bool ServeurImagesParam::EmpriseVue(double& eMin, double& nMin, double& eMax, double& nMax, bool& decale) const {
  double l1, c1, l2, c2;
  if (!CoinsVue(Base, l1, c1, l2, c2)) return false;
  decale = Base->DatumReconnu && !SansCorrectionDatum && !Datum->EstEgal(Base->DatumBase) && Zoom >= kZoomSansDecalage;
  // The view's width in longitude, the datum shift of each edge added (a
  // shift across the 180th meridian is folded back to its small size).
  double largeur = l2 - l1;
  if (decale) {
    DecalageDatum aller, retour;
    DecalageDatum::Preparer(Base->DatumBase, *Datum, aller, retour);
    const double ouest = l1, est = l2;
    aller.Appliquer(l1, c1);
    aller.Appliquer(l2, c2);
    largeur += ReplierLongitude(l2 - est) - ReplierLongitude(l1 - ouest);
  }
  Projection->CalculerEmprise(l1, c1, l2, c2, eMin, nMin, eMax, nMax);
  // Eastings grow with longitude over one world; the projection folds a
  // view across the 180th meridian back into it, so that its eastings
  // would span the whole world. Taken from the west edge and the width in
  // longitude, they run on past the world's eastern edge instead, where
  // the tile columns start again at 0.
  if (largeur >= kTourMinutes) {
    eMin = -kDemiEtendue, eMax = kDemiEtendue;
  } else if (largeur >= 0.0) {
    double n;
    Projection->ConvertirGeoVersProjection(l1, c1, eMin, n);
    eMax = eMin + largeur * (kDemiEtendue / kDemiTourMinutes);
  }
  for (double* v : {&eMin, &nMin, &eMax, &nMax}) {
    if (std::isnan(*v)) return false;
    *v = std::clamp(*v, -kBorneMonde, kBorneMonde);
  }
  return true;
}

void ServeurImagesParam::PlagesTuiles(double eMin, double nMin, double eMax, double nMax, int& colonne1, int& colonne2,
                                      int& ligne1, int& ligne2) const {
  colonne1 = std::max(0, PartieEntiere((eMin + DemiEtendue) / TailleTuile));
  colonne2 = PartieEntiere((eMax + DemiEtendue) / TailleTuile);
  // Columns past the eastern edge are those of the world's west again: a
  // world's width of them at most, so that no tile is asked twice.
  const long long colonnes = 1LL << Zoom;
  if (colonne2 - static_cast<long long>(colonne1) >= colonnes) colonne2 = static_cast<int>(colonne1 + colonnes - 1);
  ligne1 = std::max(0, PartieEntiere((DemiEtendue - nMax) / TailleTuile));
  ligne2 = PartieEntiere((DemiEtendue - nMin) / TailleTuile);
}

int ServeurImagesParam::NettoyerCache() {
  std::string cache;
  if (!CheminCache(cache)) return 0;
  ChoisirZoom();
  double eMin, nMin, eMax, nMax;
  bool decale = false;
  if (!EmpriseVue(eMin, nMin, eMax, nMax, decale)) return 0;
  int genres[kGenresMax];
  const int nombreGenres = GenresDemandes(genres);
  int c1, c2, l1, l2;
  PlagesTuiles(eMin, nMin, eMax, nMax, c1, c2, l1, l2);
  // The cache keeps the view's tiles (image and description alike) and
  // loses every other file; compared by name with a set of the view's names.
  std::unordered_set<std::string> gardes;
  if (c2 >= c1 && l2 >= l1)
    gardes.reserve(static_cast<size_t>(c2 - c1 + 1) * static_cast<size_t>(l2 - l1 + 1) * nombreGenres);
  char nom[64];
  for (int y = l1; y <= l2; ++y)
    for (int x = c1; x <= c2; ++x)
      for (int g = 0; g < nombreGenres; ++g)
        if (NomTuile(ColonneDansMonde(x), y, genres[g], nom, sizeof nom)) gardes.insert(SansExtension(nom));
  int supprimes = 0;
  for (const auto& e : plateforme::ListerRepertoire(cache.c_str()))
    if (!e.repertoire && !gardes.count(SansExtension(e.nom))) {
      Decodees->Oublier(e.nom);
      if (plateforme::SupprimerFichier((cache + "/" + e.nom).c_str())) ++supprimes;
    }
  return supprimes;
}

void ServeurImagesParam::TelechargerTuiles() {
  DernierBilan = Bilan();
  std::string cache;
  if (!CheminCache(cache)) return;
  CWaitCursor attente;
  plateforme::CreerRepertoire(cache.c_str());
  NettoyerCache();
  double eMin, nMin, eMax, nMax;
  bool decale = false;
  if (!EmpriseVue(eMin, nMin, eMax, nMax, decale)) return;
  // Without a shift the tiles are described in the database's datum, so
  // that drawing them moves nothing.
  const std::string datum = decale ? std::string(Datum->Nom) : std::string(Base->DatumBase.Nom);
  int genres[kGenresMax];
  const int nombreGenres = GenresDemandes(genres);
  int c1, c2, l1, l2;

  CVecteurProjection vecteur;
  Projection->ExporterVecteur(vecteur);
  std::unordered_set<std::string> injoignables;  // servers not asked again in this refresh
  std::string adresse, chemin;
  char progression[64];
  for (int passe = 1;; ++passe) {
    DernierBilan.passes = passe;
    PlagesTuiles(eMin, nMin, eMax, nMax, c1, c2, l1, l2);
    int manquantes = 0;
    for (int y = l1; y <= l2; ++y)
      for (int x = c1; x <= c2; ++x)
        for (int g = 0; g < nombreGenres; ++g)
          if (ConstruireUrlTuile(ColonneDansMonde(x), y, genres[g], adresse, chemin) &&
              !plateforme::ExisteChemin(chemin.c_str()))
            ++manquantes;
    DernierBilan.manquantes = manquantes;
    int numero = 1, obtenues = 0;
    for (int y = l1; y <= l2; ++y)
      for (int colonne = c1; colonne <= c2; ++colonne)
        for (int g = 0; g < nombreGenres; ++g) {
          const int x = ColonneDansMonde(colonne);
          if (!ConstruireUrlTuile(x, y, genres[g], adresse, chemin)) continue;
          if (plateforme::ExisteChemin(chemin.c_str())) {
            ++obtenues;
            continue;
          }
          if (DernierBilan.interrompu) continue;
          if (plateforme::ToucheEchapEnAttente()) {
            DernierBilan.interrompu = true;
            continue;
          }
          std::snprintf(progression, sizeof progression, kTexteProgression, numero, manquantes);
          if (LiensCadreTuiles.AfficherProgression) LiensCadreTuiles.AfficherProgression(progression);
          ++numero;
          const std::string serveur = Serveur(adresse);
          if (injoignables.count(serveur)) {
            ++DernierBilan.echecs;
            continue;
          }
          // The tile comes in under another name and takes its own only once
          // it reads whole: an error page served with success, or an image
          // cut short, leaves nothing and is asked again at the next refresh.
          const std::string arrivee = chemin + kSuffixeArrivee;
          const HRESULT r = URLDownloadToFileA(nullptr, adresse.c_str(), arrivee.c_str(), 0, nullptr);
          if (r == INET_E_CANNOT_CONNECT) injoignables.insert(serveur);
          if (r != S_OK || !TuileEntiere(arrivee.c_str()) || !plateforme::RenommerFichier(arrivee.c_str(), chemin.c_str())) {
            plateforme::SupprimerFichier(arrivee.c_str());
            ++DernierBilan.echecs;
            continue;
          }
          ++obtenues;
          ++DernierBilan.telechargees;
          EcrireDescriptionImage(SansExtension(chemin).c_str(), Resolution, 0, x * TailleTuile - DemiEtendue,
                                 DemiEtendue - (y + 1) * TailleTuile, kBordTuile, kBordTuile, kTypeDescriptionTuile,
                                 datum.c_str(), vecteur);
        }
    if (obtenues > 0 || DernierBilan.interrompu || passe >= kPassesMax || Zoom <= kZoomMin) break;
    FixerZoom(Zoom - 1);
  }
  if (LiensCadreTuiles.AfficherProgression) LiensCadreTuiles.AfficherProgression("");
}

std::size_t ServeurImagesParam::NombreTuilesDecodees() const { return Decodees->tuiles.size(); }
std::size_t ServeurImagesParam::OctetsTuilesDecodees() const { return Decodees->octets; }

std::size_t ServeurImagesParam::OctetsDecodesMaximum() {
  // The zoom chosen for a view makes a tile pixel half a screen pixel at
  // the least: the view's tiles, those its edges cut included, hold at most
  // twice the screen's width and height plus a tile each side, for each of
  // the two kinds a map type may lay one over the other. Finer detail
  // settings, which ask many times more tiles, decode those beyond the
  // bound again at each drawing.
  constexpr std::size_t kGenres = 2, kOctetsPixel = 4;
  const std::size_t largeur = static_cast<std::size_t>(std::max(Environnement.LargeurEcran, 1));
  const std::size_t hauteur = static_cast<std::size_t>(std::max(Environnement.HauteurEcran, 1));
  return kGenres * kOctetsPixel * (2 * largeur + 2 * kBordTuile) * (2 * hauteur + 2 * kBordTuile);
}

void ServeurImagesParam::TracerTuiles(CDC* dc) {
  std::string cache;
  if (!dc || !CheminCache(cache) || !plateforme::EstRepertoire(cache.c_str())) return;
  const auto entrees = plateforme::ListerRepertoire(cache.c_str());
  if (!Dessin || Dessin->Base != Base) {
    Dessin = std::make_unique<ImageAffichee>(Base);
    Dessin->SansLissage = true;
  }
  ImageAffichee& image = *Dessin;
  CWaitCursor attente;
  TuilesDecodees& decodees = *Decodees;
  for (auto& [nom, tuile] : decodees.tuiles) tuile.tracee = false;
  const std::size_t maximum = OctetsDecodesMaximum();
  // Tiles that need resampling into the database's projection are
  // resampled together onto the view's pixels, so that no seam opens
  // between them. Tiles stored as ".jpg" (imagery) lie under those stored
  // as ".png".
  image.CommencerMosaique();
  for (const char* extension : {".jpg", ".png"}) {
    for (const auto& e : entrees) {
      if (e.repertoire || Extension(e.nom) != extension) continue;
      const std::string chemin = cache + "/" + e.nom;
      const long long tailleImage = plateforme::TailleFichier(chemin.c_str());
      const long long tailleDescription = plateforme::TailleFichier((SansExtension(chemin) + ".car").c_str());
      auto gardee = decodees.tuiles.find(e.nom);
      if (gardee != decodees.tuiles.end() &&
          (gardee->second.tailleImage != tailleImage || gardee->second.tailleDescription != tailleDescription)) {
        decodees.Oublier(e.nom);
        gardee = decodees.tuiles.end();
      }
      image.FixerNom(chemin.c_str());
      if (gardee != decodees.tuiles.end()) {
        gardee->second.tracee = true;
        image.Tracer(dc, gardee->second.lue);
        continue;
      }
      TuileDecodee tuile;
      if (!image.Lire(tuile.lue, 0)) continue;
      const std::size_t octets = TuilesDecodees::Octets(tuile.lue);
      if (decodees.octets + octets > maximum) {
        image.Tracer(dc, tuile.lue);  // decoded for this drawing only
        continue;
      }
      tuile.tailleImage = tailleImage, tuile.tailleDescription = tailleDescription, tuile.tracee = true;
      decodees.octets += octets;
      image.Tracer(dc, decodees.tuiles.emplace(e.nom, std::move(tuile)).first->second.lue);
    }
    image.TracerMosaique(dc);
  }
  decodees.OublierNonTracees();
}
