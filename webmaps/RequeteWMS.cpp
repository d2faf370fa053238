/*
 * Sends WMS requests to one server address and saves the answers as files. GetCapabilities
 * downloads the capabilities document to kFichierCapacites. GetMap builds the map query with
 * UrlGetMap, downloads it, finds the file's type from its first bytes with TypeMime, adds the
 * matching extension through ExtensionDeType and renames the file to that path. Telecharger and
 * ExtensionDeType report failures in message boxes, so callers check only the returned flag.
 */
#include "webmaps/RequeteWMS.h"

#include "platform/Cp1252.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"
#include "platform/MessagesSysteme.h"
#include "platform/Telechargement.h"
#include "platform/TypeContenu.h"
#include "webmaps/WMSCapabilities.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kMessageParametres =
    "Erreur de téléchargement!\n\nLes paramètres de la rêquete getmap ne sont pas corrects.";
constexpr const char* kMessagePasImage =
    "Erreur de lecture de fichier !\nIl est possible que le fichier renvoyé par le serveur ne soit pas une image.\n ou "
    "que le type de compression de fichier ne soit pas reconnu par l'application";

struct TypeImage {
  const char* type;
  const char* extension;
};

constexpr TypeImage kTypes[] = {
    {"image/gif", ".gif"},      {"image/jpeg", ".jpg"},    {"image/pjpeg", ".jpg"},  {"image/png", ".png"},
    {"image/png8", ".png"},     {"image/tiff", ".tif"},    {"image/tiff8", ".tif"},  {"image/svg+xml", ".svg"},
    {"image/wbmp", ".wbmp"},    {"image/geotiff", ".tif"}, {"image/geotiff8", ".tif"}, {"text/plain", ".png"},
};

}  // namespace

// Creates ./tmp relative to the working directory before any download.
RequeteWMS::RequeteWMS(const std::string& adresse) : Adresse(adresse) { plateforme::CreerRepertoire("./tmp"); }

std::string RequeteWMS::UrlGetCapabilities() const {
  // The address is joined as it stands, so it must already end in "?" or "&" for the query to
  // parse.
  return Adresse + "service=WMS&request=GetCapabilities&version=1.1.1";
}

bool RequeteWMS::GetCapabilities() const { return Telecharger(UrlGetCapabilities(), kFichierCapacites); }

// Printable ASCII other than space is kept as it is, reserved characters such as '&' and ','
// included. A space becomes %20 and other control bytes their hex code. Each byte above 0x7F goes
// through Cp1252VersUtf8, and every resulting byte is percent-encoded.
std::string RequeteWMS::EncoderValeur(const std::string& valeur) {
  std::string sortie;
  sortie.reserve(valeur.size());
  char code[4];
  for (char c : valeur) {
    const auto o = static_cast<unsigned char>(c);
    if (o > 0x20 && o < 0x7F) {
      sortie.push_back(c);
      continue;
    }
    const std::string octets = o < 0x80 ? std::string(1, c) : plateforme::Cp1252VersUtf8(std::string(1, c));
    for (unsigned char b : octets) {
      std::snprintf(code, sizeof code, "%%%02X", b);
      sortie += code;
    }
  }
  return sortie;
}

std::string RequeteWMS::UrlGetMap(const std::string& version, const std::string& couches, const std::string& srs,
                                  const std::string& boite, const std::string& largeur, const std::string& hauteur,
                                  const std::string& format, const std::string& styles,
                                  const std::string& transparent, const std::string& fond,
                                  const std::string& temps) const {
  // WMS 1.3 names the system CRS; a server of that version refuses SRS.
  const bool crs = version.compare(0, 3, "1.3") == 0;
  // Every value is encoded, the version included. "1.3.0" gives "&CRS=" and "1.1.1" gives "&SRS=";
  // an empty time still adds "&time=".
  return Adresse + "service=WMS&request=getmap&version=" + EncoderValeur(version) + "&LAYERS=" + EncoderValeur(couches) +
         "&STYLES=" + EncoderValeur(styles) + "&BBOX=" + EncoderValeur(boite) + (crs ? "&CRS=" : "&SRS=") +
         EncoderValeur(srs) + "&WIDTH=" + EncoderValeur(largeur) + "&HEIGHT=" + EncoderValeur(hauteur) +
         "&FORMAT=" + EncoderValeur(format) + "&TRANSPARENT=" + EncoderValeur(transparent) +
         "&bgcolor=" + EncoderValeur(fond) + "&time=" + EncoderValeur(temps);
}

bool RequeteWMS::Telecharger(const std::string& url, const std::string& chemin) {
  const HRESULT resultat = URLDownloadToFileA(nullptr, url.c_str(), chemin.c_str(), 0, nullptr);
  // Any result that FAILED does not flag counts as success.
  if (!FAILED(resultat)) return true;
  char texte[512];
  // The HRESULT is looked up as a system message; when the system has no text for it, the fixed
  // message is shown instead.
  if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(resultat),
                     MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), texte, sizeof texte, nullptr) != 0) {
    char message[700];
    std::snprintf(message, sizeof message, "Le téléchargement a échoué.\n\nErreur : %s", texte);
    AfxMessageBox(message);
  } else {
    AfxMessageBox("Le téléchargement a échoué.  Erreur : Connexion interrompue\n\n");
  }
  return false;
}

std::string RequeteWMS::TypeMime(const std::string& chemin) {
  // Binary: in text mode a PNG's signature would be cut at its byte 0x1A.
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  if (!f) return std::string();
  char tampon[256];
  // Only the first 256 bytes, or fewer for a short file, are given to the type detection.
  const std::size_t n = std::fread(tampon, 1, sizeof tampon, f);
  std::fclose(f);
  LPWSTR type = nullptr;
  // No file or no type found gives an empty string, which ExtensionDeType then rejects.
  if (FindMimeFromData(nullptr, nullptr, tampon, static_cast<DWORD>(n), nullptr, 0, &type, 0) != S_OK || !type)
    return std::string();
  char octets[128] = {};
  // The buffer is zeroed and one byte is held back, so the result stays terminated even when the
  // type is cut.
  WideCharToMultiByte(CP_ACP, 0, type, -1, octets, sizeof octets - 1, nullptr, nullptr);
  CoTaskMemFree(type);
  return octets;
}

bool RequeteWMS::ExtensionDeType(std::string& chemin, const std::string& type) {
  // Exact, case-sensitive match against the table. Several types share an extension, as image/png8
  // and image/png both give .png.
  for (const TypeImage& t : kTypes) {
    if (type == t.type) {
      chemin += t.extension;
      return true;
    }
  }
  // A text/xml answer is taken as the server's error document about the request's parameters, and
  // any other unknown type as a file that is not an image.
  AfxMessageBox(type == "text/xml" ? kMessageParametres : kMessagePasImage);
  return false;
}

bool RequeteWMS::GetMap(const std::string& image, const std::string& version, const std::string& couches,
                        const std::string& srs, const std::string& boite, const std::string& largeur,
                        const std::string& hauteur, const std::string& format, const std::string& styles,
                        const std::string&, const std::string&, const std::string&, std::string* cheminFinal) const {
  const std::string url = UrlGetMap(version, couches, srs, boite, largeur, hauteur, format, styles, "true", "0xffffff", "");
  // The download goes to the bare name, before its type and extension are known.
  if (!Telecharger(url, image)) return false;
  std::string chemin = image;
  if (!ExtensionDeType(chemin, TypeMime(image))) return false;
  // When the rename fails because a file of the final name exists, that file is deleted and the
  // rename is tried once more.
  bool renomme = plateforme::RenommerFichier(image.c_str(), chemin.c_str());
  if (!renomme && plateforme::ExisteChemin(chemin.c_str())) {
    plateforme::SupprimerFichier(chemin.c_str());
    renomme = plateforme::RenommerFichier(image.c_str(), chemin.c_str());
  }
  // cheminFinal gets the final path only when the rename succeeded, else an empty string; on
  // failure the downloaded file keeps its bare name.
  if (cheminFinal) *cheminFinal = renomme ? chemin : std::string();
  return renomme && plateforme::ExisteChemin(chemin.c_str());
}
