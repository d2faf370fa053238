/*
 * Reads a WMS capabilities document into a server description and a tree of layers, and parses the
 * decimal numbers and EPSG codes found in it. ReadCapabilities drives one pass of the Document
 * cursor: it checks the root element's name, reads the version attribute and the Service block,
 * picks the formats reader by version, then reads each top-level Layer, which recurses into its
 * children. Every layer starts from what its parent holds (systems, boxes, scale limits) and then
 * overrides it with its own elements. Any error thrown anywhere in that pass ends as one message
 * box and a false return.
 */
#include "webmaps/WMSCapabilities.h"

#include "commun/EnvironnementAffichage.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>
#include <new>

namespace {

// Texts raised through ErreurLecture; only the pointer travels with the exception, so these must
// be constants with static storage.
constexpr const char* kFichierInvalide = "Erreur:\n\nLe fichier téléchargé est invalide.";
constexpr const char* kMemoireServeur = "Erreur:\n\nEchec de la création de pointeurs WMSServerInfo. Mémoire débordée !\n";
constexpr const char* kMemoireCouche = "Erreur:\n\nEchec de création de WMS layer. Mémoire débordée !\n";
constexpr const char* kVersionInconnue = "L'application ne reconnait pas cette version du WMS !";

// A message raised inside the reading and shown by ReadCapabilities.
struct ErreurLecture {
  const char* texte;
};

}  // namespace

// Scans the longest leading number by hand first (sign, digits, optional point and digits, then an
// exponent), so that the converters below see only that span. For example "  -12.5e3km" spans
// "-12.5e3" and gives -12500; ".5" gives 0.5; "-" or "abc" have no digit and give 0.
double ConversionDecimale(const std::string& texte) {
  std::size_t i = 0;
  const std::size_t n = texte.size();
  while (i < n && BlancXml(texte[i])) ++i;
  const std::size_t debut = i;
  if (i < n && (texte[i] == '+' || texte[i] == '-')) ++i;
  std::size_t chiffres = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(texte[i]))) ++i, ++chiffres;
  if (i < n && texte[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(texte[i]))) ++i, ++chiffres;
  }
  if (chiffres == 0) return 0.0;
  std::size_t fin = i;
  // An exponent mark with no digit after it (or after its sign) is left outside the number rather
  // than spoiling it: "7e" gives 7.
  if (i < n && (texte[i] == 'e' || texte[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (texte[j] == '+' || texte[j] == '-')) ++j;
    if (j < n && std::isdigit(static_cast<unsigned char>(texte[j]))) {
      while (j < n && std::isdigit(static_cast<unsigned char>(texte[j]))) ++j;
      fin = j;
    }
  }
  // std::from_chars reads this decimal form correctly rounded, as strtod
  // does, without a copy; it takes no '+' and refuses a value that overflows
  // or underflows, which strtod then reads as it always did, in the C
  // locale so that a point stays the decimal separator.
  const char* d = texte.data() + debut;
  const char* f = texte.data() + fin;
  // The scan has already required a digit after the sign or point, so skipping '+' leaves a span
  // that from_chars accepts.
  if (*d == '+') ++d;
  double valeur = 0;
  const std::from_chars_result r = std::from_chars(d, f, valeur);
  // Both a success code and consumption of the whole span are required; a value out of range such
  // as "1e999" falls through to strtod_l, which gives the overflowing or underflowing result
  // strtod gives.
  if (r.ec == std::errc() && r.ptr == f) return valeur;
  // The C locale object is created once, on first use, and kept for the life of the program.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(texte.substr(debut, fin - debut).c_str(), nullptr, c);
}

// Reads entry n of Srs: "EPSG:4326" gives 4326 and so does "EPSG:4326x", while "CRS:84",
// "epsg:4326" (the prefix is compared with case), "EPSG:" or an n outside Srs give 0.
int WMSServerInfo::CodeEpsg(int n, bool message) const {
  int code = 0;
  if (n >= 0 && static_cast<std::size_t>(n) < Srs.size()) {
    const std::string& s = Srs[static_cast<std::size_t>(n)];
    const std::size_t deuxPoints = s.find(':');
    if (!s.empty() && deuxPoints != std::string::npos && s.compare(0, deuxPoints, "EPSG") == 0) {
      for (std::size_t i = deuxPoints + 1; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        code = code * 10 + (s[i] - '0');
        // The stop also keeps the int from overflowing: the value has at most eight digits before
        // each multiplication, so it never exceeds 999999999.
        if (code > 99999999) break;  // no EPSG code is that long
      }
    }
  }
  if (code == 0 && message)
    AfxMessageBox(Environnement.Texte("Ceci n'est pas un code EPSG !", "Eso no es un codigo EPSG !",
                                      "This is not an EPSG code!"));
  return code;
}

// Shares the parent's link instead of copying its strings; the first Ajouter afterwards finds the
// link shared and starts a link of its own on top of it.
void ListeSrs::Heriter(const ListeSrs& parent) { m_maillon = parent.m_maillon; }

void ListeSrs::Ajouter(std::string srs) {
  // Example: a parent holds link P with A and B; the child inherits P (two owners), then
  // Ajouter("X") makes link C with herites P and nombre 2 and appends X, giving 3. If the parent
  // later adds a system, P still has two owners, so the parent also moves to a new link and the
  // child keeps A, B, X.
  if (!m_maillon || m_maillon.use_count() > 1) {
    // A link another list holds stays as it is: it becomes the inherited
    // part of a link of this list's own.
    auto maillon = std::make_shared<Maillon>();
    if (m_maillon) maillon->nombre = m_maillon->nombre;
    maillon->herites = std::move(m_maillon);
    m_maillon = std::move(maillon);
  }
  m_maillon->propres.push_back(std::move(srs));
  // nombre includes the inherited systems, so Nombre answers without walking the chain.
  ++m_maillon->nombre;
}

std::size_t ListeSrs::Nombre() const { return m_maillon ? m_maillon->nombre : 0; }

// Example: link C holds X above link P holding A and B; tous gets 3 places, C fills place 2 and P
// places 0 and 1, giving A, B, X.
std::vector<std::string> ListeSrs::Tous() const {
  std::vector<std::string> tous(Nombre());
  // From the layer's own systems up to the top-level layer's, each link's
  // filling the places before those of the links below it.
  std::size_t fin = tous.size();
  for (const Maillon* m = m_maillon.get(); m; m = m->herites.get()) {
    fin -= m->propres.size();
    std::copy(m->propres.begin(), m->propres.end(), tous.begin() + static_cast<std::ptrdiff_t>(fin));
  }
  return tous;
}

WMSCapabilitiesReader::WMSCapabilitiesReader() = default;

WMSCapabilitiesReader::~WMSCapabilitiesReader() = default;

// Always returns true; dropping the top-level layers releases the whole tree through their owning
// pointers.
bool WMSCapabilitiesReader::ClearLayers() {
  Couches.clear();
  return true;
}

bool WMSCapabilitiesReader::ReadCapabilities(const char* chemin) {
  try {
    ClearLayers();
    if (!Document.LoadFromFile(chemin)) throw CVarnekMarkupException(Document.DescribeResult());
    Document.Rewind();
    Document.NextElement();
    const std::string racine = Document.GetNodeName();
    // The root's name is matched as a substring, so a name carrying a namespace prefix is accepted
    // as well.
    if (racine.find("WMT_MS_Capabilities") == std::string::npos && racine.find("WMS_Capabilities") == std::string::npos)
      throw ErreurLecture{kFichierInvalide};
    // A fresh description replaces any left by an earlier read; it must exist before the formats
    // readers and ReadLayer, which append to its Formats and Srs.
    Serveur.reset(new (std::nothrow) WMSServerInfo);
    if (!Serveur) throw ErreurLecture{kMemoireServeur};
    WMSServerInfo& s = *Serveur;
    s.Version = Document.GetAttribute("version");
    Document.EnterElement();
    if (Document.NextElement("Service")) {
      if (Document.NextChild("Name")) s.Nom = Document.GetChildText();
      if (Document.NextChild("Title")) s.Titre = Document.GetChildText();
      if (Document.NextChild("Abstract")) s.Resume = Document.GetChildText();
      if (Document.NextChild("KeywordList")) {
        Document.EnterElement();
        while (Document.NextChild("Keyword")) s.MotsCles.push_back(Document.GetChildText());
        Document.LeaveElement();
      }
    }
    // Dispatch by version text: any version containing "1.0." reads version-1.0 formats; one
    // containing "1.1.", or exactly "1.3.0", reads the Format children of GetMap; "1.3.1" and
    // "1.3.2" read them from the GetMap Operation; anything else, an empty version included, is
    // refused.
    if (s.Version.find("1.0.") != std::string::npos)
      LireFormats10();
    else if (s.Version.find("1.1.") != std::string::npos || s.Version == "1.3.0")
      LireFormats11();
    else if (s.Version == "1.3.1" || s.Version == "1.3.2")
      LireFormats131();
    else
      throw ErreurLecture{kVersionInconnue};
    LireCouches();
    return true;
  } catch (const CVarnekMarkupException& e) {
    AfxMessageBox(e.Texte().c_str(), MB_OK);
  } catch (const ErreurLecture& e) {
    AfxMessageBox(e.texte, MB_OK);
  }
  return false;
}

// The capability readers start on Capability and its Request.
void WMSCapabilitiesReader::LireFormats10() {
  // Without a Capability element no format is read and the caller still goes on to the layers.
  if (!Document.NextElement("Capability")) return;
  Document.NextChild("Request");
  Document.EnterElement();
  Document.NextChild("Map");
  Document.EnterElement();
  // In version 1.0 each Format element holds the formats as child elements named after them; the
  // names are stored in lower case, so a PNG child gives "png".
  while (Document.NextChild("Format")) {
    Document.EnterElement();
    while (Document.NextChild()) {
      std::string nom = Document.GetChildName();
      for (char& c : nom) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      Serveur->Formats.push_back(nom);
    }
    Document.LeaveElement();
  }
  Document.LeaveElement();
}

void WMSCapabilitiesReader::LireFormats11() {
  if (!Document.NextElement("Capability")) return;
  Document.NextChild("Request");
  Document.EnterElement();
  Document.NextChild("GetMap");
  Document.EnterElement();
  while (Document.NextChild("Format")) Serveur->Formats.push_back(Document.GetChildText());
  Document.LeaveElement();
}

void WMSCapabilitiesReader::LireFormats131() {
  if (!Document.NextElement("Capability")) return;
  Document.NextChild("Request");
  Document.EnterElement();
  // Only the Operation whose name attribute is GetMap contributes formats; the other operations
  // are entered and left without reading.
  while (Document.NextChild("Operation")) {
    Document.EnterElement();
    if (Document.GetAttribute("name") == "GetMap")
      while (Document.NextChild("Format")) Serveur->Formats.push_back(Document.GetChildText());
    Document.LeaveElement();
  }
}

// Each top-level layer is read with no parent, which also records its systems in Serveur->Srs.
void WMSCapabilitiesReader::LireCouches() {
  while (Document.NextElement("Layer")) Couches.push_back(ReadLayer(nullptr));
}

// Builds one layer: first what the parent hands down, then the layer's own elements in the
// schema's order, then its child layers by recursion. Each lookup starts after the current child,
// so an element placed before one already read is not found.
std::unique_ptr<WMSLayer> WMSCapabilitiesReader::ReadLayer(WMSLayer* parent, int profondeur) {
  // Depth 1 is a top-level layer; depth 257 throws the invalid-file message before anything is
  // allocated.
  if (profondeur > kProfondeurCouchesMax) throw ErreurLecture{kFichierInvalide};
  std::unique_ptr<WMSLayer> couche(new (std::nothrow) WMSLayer);
  if (!couche) throw ErreurLecture{kMemoireCouche};
  WMSLayer& c = *couche;
  if (parent) {
    c.Srs.Heriter(parent->Srs);
    if (parent->BoiteGeo) {
      c.BoiteGeo = 1;
      c.Ouest = parent->Ouest, c.Est = parent->Est, c.Sud = parent->Sud, c.Nord = parent->Nord;
    }
    if (parent->BoiteNative) {
      c.BoiteNative = 1;
      c.SrsBoite = parent->SrsBoite;
      c.MinX = parent->MinX, c.MaxX = parent->MaxX, c.MinY = parent->MinY, c.MaxY = parent->MaxY;
    }
    // Only non-zero parent limits are copied; the child's fields start at 0, so the child ends
    // with the parent's values, which its own elements below may replace.
    if (parent->AvecScaleHint) {
      if (parent->ScaleHintMin != 0) c.ScaleHintMin = parent->ScaleHintMin;
      if (parent->ScaleHintMax != 0) c.ScaleHintMax = parent->ScaleHintMax;
      c.AvecScaleHint = 1;
    }
    if (parent->AvecEchelles) {
      if (parent->EchelleMin != 0) c.EchelleMin = parent->EchelleMin;
      if (parent->EchelleMax != 0) c.EchelleMax = parent->EchelleMax;
      c.AvecEchelles = 1;
    }
  }
  CXmlMarkup& d = Document;
  if (d.NextChild("Name")) {
    c.Nomme = 1;
    c.Nom = d.GetChildText();
  }
  if (d.NextChild("Description")) {
    d.EnterElement();
    if (d.NextChild() && d.GetChildName().find("Title") != std::string::npos) c.Titre = d.GetChildText();
    d.LeaveElement();
  }
  // A direct Title, when present, replaces one taken from Description.
  if (d.NextChild("Title")) c.Titre = d.GetChildText();
  // An SRS after the current child is looked for until one is not found:
  // none can follow later then, and thousands of CRS of a version 1.3
  // layer would otherwise each cost a search over all the layer's other
  // children.
  for (bool srsSuivants = true;;) {
    // A version 1.1 layer reads SRS elements until a search fails, then makes one failing CRS
    // search and stops; a version 1.3 layer fails its first SRS search and reads CRS elements from
    // then on.
    if (srsSuivants && !d.NextChild("SRS")) srsSuivants = false;
    if (!srsSuivants && !d.NextChild("CRS")) break;
    const std::string srs = d.GetChildText();
    c.Srs.Ajouter(srs);
    if (!parent) Serveur->Srs.push_back(srs);
  }
  // An absent or empty attribute leaves the value as it was, keeping what the parent handed down.
  auto attribut = [&](const char* nom, double& valeur) {
    const std::string texte = d.GetAttribute(nom);
    if (!texte.empty()) valeur = ConversionDecimale(texte);
  };
  if (d.NextChild("LatLonBoundingBox")) {
    d.EnterElement();
    c.BoiteGeo = 1;
    attribut("minx", c.Ouest);
    attribut("miny", c.Sud);
    attribut("maxx", c.Est);
    attribut("maxy", c.Nord);
    d.LeaveElement();
  }
  if (d.NextChild("EX_GeographicBoundingBox")) {
    d.EnterElement();
    c.BoiteGeo = 1;
    if (d.NextChild("westBoundLongitude")) c.Ouest = ConversionDecimale(d.GetChildText());
    if (d.NextChild("eastBoundLongitude")) c.Est = ConversionDecimale(d.GetChildText());
    if (d.NextChild("southBoundLatitude")) c.Sud = ConversionDecimale(d.GetChildText());
    if (d.NextChild("northBoundLatitude")) c.Nord = ConversionDecimale(d.GetChildText());
    d.LeaveElement();
  }
  // Only the first BoundingBox is read; its SRS attribute wins over CRS, and with neither the
  // inherited system name stays.
  if (d.NextChild("BoundingBox")) {
    d.EnterElement();
    c.BoiteNative = 1;
    const std::string srs = d.GetAttribute("SRS");
    const std::string crs = d.GetAttribute("CRS");
    if (!srs.empty())
      c.SrsBoite = srs;
    else if (!crs.empty())
      c.SrsBoite = crs;
    attribut("minx", c.MinX);
    attribut("miny", c.MinY);
    attribut("maxx", c.MaxX);
    attribut("maxy", c.MaxY);
    d.LeaveElement();
  }
  if (d.NextChild("ScaleHint")) {
    d.EnterElement();
    attribut("min", c.ScaleHintMin);
    attribut("max", c.ScaleHintMax);
    c.AvecScaleHint = 1;
    d.LeaveElement();
  }
  if (d.NextChild("MinScaleDenominator")) {
    c.AvecEchelles = 1;
    c.EchelleMin = ConversionDecimale(d.GetChildText());
  }
  // The maximum follows the minimum, as the schema orders them.
  if (d.NextChild("MaxScaleDenominator")) {
    c.AvecEchelles = 1;
    c.EchelleMax = ConversionDecimale(d.GetChildText());
  }
  // Child layers come last, after every property of this layer, so each child inherits a fully
  // read parent; entering before and leaving after the recursion puts the cursor back at this
  // layer's level.
  while (d.NextChild("Layer")) {
    d.EnterElement();
    std::unique_ptr<WMSLayer> enfant = ReadLayer(&c, profondeur + 1);
    d.LeaveElement();
    c.Enfants.push_back(std::move(enfant));
  }
  return couche;
}
