// The requests of the WMS client: the capabilities of a server downloaded
// into "./tmp/getcapabilities.xml" under the current directory, and one map
// image downloaded, recognised by its first bytes and named with the
// extension of its type.
#pragma once

#include <string>

class RequeteWMS {
 public:
  // Keeps the address (normally ending with "?" or "&") and makes "./tmp".
  explicit RequeteWMS(const std::string& adresse);

  std::string UrlGetCapabilities() const;
  bool GetCapabilities() const;

  // The map request. From version 1.3 the system is sent as CRS (the caller
  // orders a geographic box latitude first); values are sent with what
  // cannot stand in an address percent-encoded.
  std::string UrlGetMap(const std::string& version, const std::string& couches, const std::string& srs,
                        const std::string& boite, const std::string& largeur, const std::string& hauteur,
                        const std::string& format, const std::string& styles, const std::string& transparent,
                        const std::string& fond, const std::string& temps) const;
  // Downloads the map into image (a path without extension) and renames it
  // with the extension of the type recognised; cheminFinal receives the
  // name of the file written. The transparency, background and time given
  // are not used ("true", "0xffffff" and none are sent). False after the
  // failure was shown.
  bool GetMap(const std::string& image, const std::string& version, const std::string& couches,
              const std::string& srs, const std::string& boite, const std::string& largeur,
              const std::string& hauteur, const std::string& format, const std::string& styles,
              const std::string& transparent, const std::string& fond, const std::string& temps,
              std::string* cheminFinal = nullptr) const;

  static bool Telecharger(const std::string& url, const std::string& chemin);
  // The type named from the first 256 bytes of the file, or "" when none.
  static std::string TypeMime(const std::string& chemin);
  // Appends the extension of the type to chemin, or shows why the answer is
  // refused and returns false.
  static bool ExtensionDeType(std::string& chemin, const std::string& type);
  // A request value with spaces, controls and bytes from 0x80 (as the UTF-8
  // of their CP1252 character) percent-encoded; the rest unchanged.
  static std::string EncoderValeur(const std::string& valeur);

  std::string Adresse;
};
