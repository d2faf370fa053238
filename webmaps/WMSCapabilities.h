// What a WMS server says of itself: the server description and the tree of
// layers read from its capabilities document, each layer holding what its
// parent layers declare.
#pragma once

#include "webmaps/XmlMarkup.h"

#include <memory>
#include <string>
#include <vector>

struct WMSServerInfo {
  std::string Version;
  std::string Nom;
  std::string Titre;
  std::string Resume;
  std::vector<std::string> MotsCles;
  std::vector<std::string> Formats;  // image formats of the map request
  std::vector<std::string> Srs;      // of the top-level layers, in document order

  // The EPSG code of entry n of Srs ("EPSG:" and leading digits), else 0;
  // a 0 with message set is told to the user.
  int CodeEpsg(int n, bool message) const;
};

// The reference systems a layer offers: those of its parent layer, then its
// own. The inherited ones are shared with the parent, not copied: a layer
// with thousands of systems over thousands of child layers costs what the
// document holds, not their product. A list handed on keeps its content
// whatever is added to either side afterwards.
class ListeSrs {
 public:
  // Starts the list with everything the parent's offers.
  void Heriter(const ListeSrs& parent);
  void Ajouter(std::string srs);
  std::size_t Nombre() const;
  // Every system, inherited ones first.
  std::vector<std::string> Tous() const;

 private:
  struct Maillon {
    std::shared_ptr<const Maillon> herites;
    std::vector<std::string> propres;
    std::size_t nombre = 0;  // inherited ones included
  };
  std::shared_ptr<Maillon> m_maillon;
};

struct WMSLayer {
  std::string Nom;
  std::string Titre;
  std::string SrsBoite;  // of the native bounding box
  double ScaleHintMin = 0, ScaleHintMax = 0;
  double EchelleMin = 0, EchelleMax = 0;  // scale denominators
  double Ouest = 0, Est = 0, Sud = 0, Nord = 0;  // geographic box, degrees
  double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;  // native bounding box
  ListeSrs Srs;  // inherited first, then the layer's own
  std::vector<std::unique_ptr<WMSLayer>> Enfants;
  unsigned char BoiteGeo = 0, BoiteNative = 0, Nomme = 0, AvecScaleHint = 0, AvecEchelles = 0;
};

// The error of a markup document that cannot be read: its result described.
class CVarnekMarkupException {
 public:
  explicit CVarnekMarkupException(std::string description) : m_description(std::move(description)) {}
  const std::string& Texte() const { return m_description; }

 private:
  std::string m_description;
};

// Where the capabilities are downloaded, under the current directory.
constexpr const char* kFichierCapacites = "./tmp/getcapabilities.xml";

// Layers nested deeper are refused as an invalid file: reading, filling a
// tree and releasing them recurse.
constexpr int kProfondeurCouchesMax = 256;

class WMSCapabilitiesReader {
 public:
  WMSCapabilitiesReader();
  ~WMSCapabilitiesReader();

  bool ClearLayers();
  // Reads the capabilities file (kFichierCapacites unless another is
  // named); false after the error was shown in a message box.
  bool ReadCapabilities(const char* chemin = kFichierCapacites);
  std::unique_ptr<WMSLayer> ReadLayer(WMSLayer* parent, int profondeur = 1);

  CXmlMarkup Document;
  std::unique_ptr<WMSServerInfo> Serveur;
  std::vector<std::unique_ptr<WMSLayer>> Couches;

 private:
  void LireFormats10();
  void LireFormats11();
  void LireFormats131();
  void LireCouches();
};

// The longest leading decimal number of a text (blanks skipped), else 0.
double ConversionDecimale(const std::string& texte);
