/*
 * Checks the WMS capabilities reader against two sample documents and small built ones: the
 * service description, the layer tree and what children inherit, the version and root checks,
 * refused files, and the number reading used for attribute values. Each document goes through
 * Lire, which writes it to a scratch file, queues one OK answer for any message box the reader
 * raises, and collects the texts of the boxes shown during that read. The number tests compare
 * ConversionDecimale with strtod, first as the process starts and then under a changed LC_CTYPE or
 * LC_NUMERIC, and put the locale back afterwards.
 */
#include "tests/common/Test.h"
#include "webmaps/WMSCapabilities.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads a capabilities text written to a scratch file; the message boxes
// shown are returned in messages.
bool Lire(WMSCapabilitiesReader& lecteur, const std::string& texte, std::vector<std::string>* messages = nullptr) {
  // The reader takes a path, so the text goes to a fixed name in the scratch directory; each call
  // overwrites the previous file.
  const std::string chemin = test::Temporaire() + "/getcapabilities.xml";
  test::EcrireOctets(chemin, texte);
  // The count of boxes already recorded marks where this call's messages begin in the shared
  // record.
  const std::size_t avant = test::Boites().Boites().size();
  // One OK answer is queued before reading, so a box raised by the reader during the read gets an
  // answer.
  test::Boites().Repondre(IDOK);
  const bool lu = lecteur.ReadCapabilities(chemin.c_str());
  if (lu) {
    // A successful read must leave the queued answer unused, which shows that no box was raised.
    EXPECT_EQ(test::Boites().ReponsesRestantes(), 1u);
    test::Boites().Effacer();
  }
  // Only boxes added after avant are copied, so boxes from earlier calls are left out; with
  // messages null nothing is collected.
  if (messages) {
    messages->clear();
    for (std::size_t i = avant; i < test::Boites().Boites().size(); ++i) messages->push_back(test::Boites().Boites()[i].texte);
  }
  return lu;
}

// Joins with '|' between items and no separator before the first; {"a","b"} gives "a|b" and an
// empty vector gives an empty string.
std::string Joindre(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& e : v) s += (s.empty() ? "" : "|") + e;
  return s;
}

// A minimal capabilities document: the root with a version attribute, a Service named s and titled
// t, and capacite inside Capability. The root name can be changed to try prefixed or foreign
// roots.
std::string Capacites(const std::string& version, const std::string& capacite, const std::string& racine = "WMT_MS_Capabilities") {
  return "<?xml version=\"1.0\"?><" + racine + " version=\"" + version + "\"><Service><Name>s</Name><Title>t</Title></Service><Capability>" +
         capacite + "</Capability></" + racine + ">";
}

}  // namespace

// Both sample documents, one per version, must give the same service and the same two-level layer
// tree; only the order of the native box's coordinates differs.
TEST(WMSCapacites, DocumentsDeMapServer) {
  const struct {
    const char* fichier;
    const char* version;
  } cas[] = {{"capacites-111.xml", "1.1.1"}, {"capacites-130.xml", "1.3.0"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fichier);
    WMSCapabilitiesReader lecteur;
    ASSERT_TRUE(Lire(lecteur, test::LireOctets(test::Source("tests/data/wms/") + c.fichier)));
    const WMSServerInfo& s = *lecteur.Serveur;
    EXPECT_EQ(s.Version, c.version);
    EXPECT_EQ(s.Titre, "demo");
    // The parameter after the semicolon in "image/png; mode=8bit" stays part of that one format.
    ASSERT_EQ(s.Formats.size(), 13u);
    EXPECT_EQ(s.Formats[0], "image/png");
    EXPECT_EQ(s.Formats[2], "image/png; mode=8bit");
    EXPECT_EQ(s.Formats[7], "image/tiff");
    EXPECT_EQ(Joindre(s.Srs), "EPSG:4326|EPSG:3395|EPSG:3857");
    ASSERT_EQ(lecteur.Couches.size(), 1u);
    const WMSLayer& demo = *lecteur.Couches[0];
    EXPECT_EQ(demo.Nom, "demo");
    EXPECT_TRUE(demo.Nomme);
    EXPECT_EQ(demo.Titre, "demo");
    EXPECT_TRUE(demo.BoiteGeo);
    EXPECT_EQ(demo.Ouest, -180.0);
    EXPECT_EQ(demo.Nord, 90.0);
    ASSERT_EQ(demo.Enfants.size(), 1u);
    const WMSLayer& pays = *demo.Enfants[0];
    EXPECT_EQ(pays.Nom, "pays");
    EXPECT_EQ(pays.Titre, "Pays et fronti\xe8res");  // CP1252
    // The child's list starts with the three codes inherited from demo, then its own EPSG:4326, so
    // a repeated code is kept twice.
    EXPECT_EQ(Joindre(pays.Srs.Tous()), "EPSG:4326|EPSG:3395|EPSG:3857|EPSG:4326") << "inherited first";
    EXPECT_EQ(pays.Sud, -89.999);
    EXPECT_EQ(pays.Nord, 83.599609);
    EXPECT_TRUE(pays.BoiteNative);
    EXPECT_EQ(pays.SrsBoite, "EPSG:4326");
    // 1.3.0 keeps the EPSG axis order: latitude first in EPSG:4326.
    EXPECT_EQ(pays.MinY, std::string(c.version) == "1.3.0" ? -180.0 : -89.999);
    EXPECT_TRUE(pays.Enfants.empty());
  }
}

// The version decides where formats are read: 1.0.x takes the names of the empty elements in
// Map/Format, lower-cased; 1.1.0 to 1.3.0 take the texts under GetMap; 1.3.1 and 1.3.2 take the
// Format of the Operation named GetMap and skip the GetCapabilities one.
TEST(WMSCapacites, VersionsEtFormats) {
  const std::string v10 = "<Request><Map><Format><PNG/><JPEG/></Format><Format><GIF/></Format></Map></Request>";
  const std::string v11 = "<Request><GetMap><Format>image/png</Format><Format>image/jpeg</Format></GetMap></Request>";
  const std::string v131 =
      "<Request><Operation name=\"GetCapabilities\"><Format>text/xml</Format></Operation>"
      "<Operation name=\"GetMap\"><Format>image/tiff</Format></Operation></Request>";
  // The message expected for an unknown version; "1.3" and an empty version attribute both raise
  // it.
  const char* const kVersion = "L'application ne reconnait pas cette version du WMS !";
  const struct {
    const char* version;
    const std::string* capacite;
    const char* formats;  // null: the version message
  } cas[] = {
      {"1.0.0", &v10, "png|jpeg|gif"}, {"1.0.7", &v10, "png|jpeg|gif"}, {"1.1.0", &v11, "image/png|image/jpeg"},
      {"1.1.1", &v11, "image/png|image/jpeg"}, {"1.3.0", &v11, "image/png|image/jpeg"}, {"1.3.1", &v131, "image/tiff"},
      {"1.3.2", &v131, "image/tiff"}, {"1.3", &v11, nullptr}, {"", &v11, nullptr},
  };
  for (const auto& c : cas) {
    WMSCapabilitiesReader lecteur;
    std::vector<std::string> messages;
    // Each document carries one layer, so a successful read can be checked for exactly one layer.
    const bool lu = Lire(lecteur, Capacites(c.version, *c.capacite + "<Layer><Name>n</Name></Layer>"), &messages);
    EXPECT_EQ(lu, c.formats != nullptr) << c.version;
    if (c.formats) {
      EXPECT_EQ(Joindre(lecteur.Serveur->Formats), c.formats) << c.version;
      EXPECT_EQ(lecteur.Couches.size(), 1u) << c.version;
    } else {
      EXPECT_EQ(Joindre(messages), kVersion) << c.version;
      ASSERT_TRUE(lecteur.Serveur) << "the description made before the error stays";
      EXPECT_EQ(lecteur.Serveur->Nom, "s");
    }
  }
  // A prefixed root is accepted; another root is refused.
  WMSCapabilitiesReader lecteur;
  EXPECT_TRUE(Lire(lecteur, Capacites("1.3.0", v11, "wms:WMS_Capabilities")));
  std::vector<std::string> messages;
  // An exception-report root gives the invalid-file message, not the version message.
  EXPECT_FALSE(Lire(lecteur, Capacites("1.1.1", v11, "ServiceExceptionReport"), &messages));
  EXPECT_EQ(Joindre(messages), "Erreur:\n\nLe fichier téléchargé est invalide.");
}

// One unnamed group with settings for its children, two children, and a second top-level layer;
// the values checked show what is inherited, how boxes and numbers are read, and that Title must
// follow Name to be read.
TEST(WMSCapacites, CouchesEtHeritage) {
  const std::string couches =
      "<Layer><Title>Groupe</Title><SRS>EPSG:4326</SRS><SRS>EPSG:3395</SRS><CRS>EPSG:3857</CRS>"
      "<LatLonBoundingBox minx=\"-10\" miny=\"40\" maxx=\"5\" maxy=\"52\"/>"
      "<BoundingBox CRS=\"EPSG:3395\" minx=\"1e3\" miny=\"-2.5E3\" maxx=\" 12\" maxy=\"\"/>"
      "<ScaleHint min=\"0\" max=\"500\"/>"
      "<MinScaleDenominator>1000</MinScaleDenominator><MaxScaleDenominator>50000</MaxScaleDenominator>"
      "<Layer><Name>a</Name><Title>A</Title><SRS>EPSG:2154</SRS></Layer>"
      "<Layer><Title>T</Title><Name>b</Name>"
      "<EX_GeographicBoundingBox><westBoundLongitude>1.5</westBoundLongitude><eastBoundLongitude>2</eastBoundLongitude>"
      "<southBoundLatitude>x</southBoundLatitude><northBoundLatitude>45</northBoundLatitude></EX_GeographicBoundingBox>"
      "<ScaleHint max=\"9\"/><Layer><Description><Title>Dans la description</Title></Description></Layer></Layer>"
      "</Layer><Layer><Name>seconde</Name><SRS>EPSG:27572</SRS></Layer>";
  WMSCapabilitiesReader lecteur;
  ASSERT_TRUE(Lire(lecteur, Capacites("1.1.1", "<Request/>" + couches)));
  // The server's list gathers the SRS of top-level layers only: the group's three and EPSG:27572,
  // not child a's EPSG:2154.
  EXPECT_EQ(Joindre(lecteur.Serveur->Srs), "EPSG:4326|EPSG:3395|EPSG:3857|EPSG:27572") << "top-level layers only";
  ASSERT_EQ(lecteur.Couches.size(), 2u);
  const WMSLayer& g = *lecteur.Couches[0];
  EXPECT_FALSE(g.Nomme);
  EXPECT_EQ(g.Nom, "");
  EXPECT_EQ(g.Titre, "Groupe");
  // The box's attributes go through ConversionDecimale: "1e3" gives 1000, "-2.5E3" gives -2500, "
  // 12" gives 12 after its blank, and the empty maxy leaves MaxY at 0.
  EXPECT_EQ(g.SrsBoite, "EPSG:3395");
  EXPECT_EQ(g.MinX, 1000.0);
  EXPECT_EQ(g.MinY, -2500.0);
  EXPECT_EQ(g.MaxX, 12.0);
  EXPECT_EQ(g.MaxY, 0.0) << "an empty attribute sets nothing";
  EXPECT_EQ(g.EchelleMin, 1000.0);
  EXPECT_EQ(g.EchelleMax, 50000.0);
  ASSERT_EQ(g.Enfants.size(), 2u);
  const WMSLayer& a = *g.Enfants[0];
  EXPECT_EQ(a.Nom, "a");
  // a's list is the group's three codes followed by its own EPSG:2154.
  EXPECT_EQ(Joindre(a.Srs.Tous()), "EPSG:4326|EPSG:3395|EPSG:3857|EPSG:2154");
  // a has no box, hint or scales of its own: the geographic box (west -10, north 52), the
  // EPSG:3395 box, the ScaleHint and the denominators all come from the group.
  EXPECT_TRUE(a.BoiteGeo);
  EXPECT_EQ(a.Ouest, -10.0);
  EXPECT_EQ(a.Nord, 52.0);
  EXPECT_TRUE(a.BoiteNative);
  EXPECT_EQ(a.SrsBoite, "EPSG:3395");
  EXPECT_TRUE(a.AvecScaleHint);
  EXPECT_EQ(a.ScaleHintMin, 0.0);
  EXPECT_EQ(a.ScaleHintMax, 500.0);
  EXPECT_TRUE(a.AvecEchelles);
  EXPECT_EQ(a.EchelleMax, 50000.0);
  // Title before Name: the name is read, the title is not.
  const WMSLayer& b = *g.Enfants[1];
  EXPECT_EQ(b.Nom, "b");
  EXPECT_EQ(b.Titre, "");
  // The EX_GeographicBoundingBox form is read even in a 1.1.1 document; the unreadable south "x"
  // gives 0.
  EXPECT_EQ(b.Ouest, 1.5);
  EXPECT_EQ(b.Sud, 0.0);
  EXPECT_EQ(b.Nord, 45.0);
  // b's own ScaleHint with only max gives ScaleHintMax 9, and d below inherits it.
  EXPECT_EQ(b.ScaleHintMax, 9.0);
  ASSERT_EQ(b.Enfants.size(), 1u);
  const WMSLayer& d = *b.Enfants[0];
  // A Title found inside Description is taken as the layer's title.
  EXPECT_EQ(d.Titre, "Dans la description");
  EXPECT_FALSE(d.Nomme);
  EXPECT_EQ(d.ScaleHintMax, 9.0);
  EXPECT_EQ(lecteur.Couches[1]->Nom, "seconde");
  // ClearLayers reports true and leaves Couches empty.
  EXPECT_TRUE(lecteur.ClearLayers());
  EXPECT_TRUE(lecteur.Couches.empty());
}

TEST(WMSCapacites, FichiersRefuses) {
  WMSCapabilitiesReader lecteur;
  std::vector<std::string> messages;
  // ReadCapabilities is called directly here, so the answer for its error box is queued by hand;
  // the box text is the system message for ENOENT.
  test::Boites().Repondre(IDOK);
  EXPECT_FALSE(lecteur.ReadCapabilities((test::Temporaire() + "/absent.xml").c_str()));
  EXPECT_EQ(test::Boites().Boites().back().texte, std::strerror(ENOENT));
  EXPECT_FALSE(Lire(lecteur, "<WMT_MS_Capabilities version=\"1.1.1\"></Service></WMT_MS_Capabilities>", &messages));
  // The lone </Service> makes the markup parse fail, and the box shows the markup's description of
  // the load: encoding and lengths, then the first fault with its offset.
  EXPECT_EQ(Joindre(messages), "UTF-8 length 69 to length 69 lone end tag 'Service' at offset 37");
  // Nesting: 256 levels are read, deeper ones refused as an invalid file.
  for (int niveaux : {256, 257, 10000}) {
    std::string c = "<Request/>";
    // Each level is a Layer with a Name; 256 is the deepest read, 257 is one past it, and 10000
    // checks that a far deeper tree is refused the same way.
    for (int i = 0; i < niveaux; ++i) c += "<Layer><Name>n" + std::to_string(i) + "</Name>";
    for (int i = 0; i < niveaux; ++i) c += "</Layer>";
    const bool lu = Lire(lecteur, Capacites("1.1.1", c), &messages);
    EXPECT_EQ(lu, niveaux <= kProfondeurCouchesMax) << niveaux;
    if (!lu) {
      EXPECT_EQ(Joindre(messages), "Erreur:\n\nLe fichier téléchargé est invalide.") << niveaux;
    } else {
      // Following the first child down counts the levels read, which must equal the nesting
      // written.
      const WMSLayer* l = lecteur.Couches[0].get();
      int profondeur = 1;
      while (!l->Enfants.empty()) l = l->Enfants[0].get(), ++profondeur;
      EXPECT_EQ(profondeur, niveaux);
    }
  }
}

// CodeEpsg reads only the exact upper-case prefix "EPSG:" followed by digits; lower case, a
// leading blank, CRS: and AUTO: codes and a prefix without digits give 0, and "EPSG:3395
// EPSG:3857" stops at the space, giving 3395.
TEST(WMSCapacites, CodesEpsgEtNombres) {
  WMSServerInfo s;
  s.Srs = {"EPSG:4326", "epsg:4326", "CRS:84", "AUTO:42001", "EPSG:", "EPSG:3395 EPSG:3857", "", "EPSG", "EPSG:x1",
           " EPSG:4326"};
  const int codes[] = {4326, 0, 0, 0, 0, 3395, 0, 0, 0, 0};
  for (int i = 0; i < static_cast<int>(s.Srs.size()); ++i) EXPECT_EQ(s.CodeEpsg(i, false), codes[i]) << s.Srs[static_cast<size_t>(i)];
  // An index past the end gives 0 and raises no box.
  EXPECT_EQ(s.CodeEpsg(99, false), 0);
  test::Boites().Repondre(IDOK);
  // With the second argument true, a non-EPSG entry also raises a box, so one answer is queued for
  // it.
  EXPECT_EQ(s.CodeEpsg(2, true), 0);
  EXPECT_EQ(test::Boites().Boites().back().texte, "Ceci n'est pas un code EPSG !");
  const struct {
    const char* texte;
    double valeur;
  } nombres[] = {{"12.5", 12.5}, {"  -3", -3.0}, {"+.5e2x", 50.0}, {"1e", 1.0}, {"abc", 0.0}, {"", 0.0},
                 {"-", 0.0},     {"inf", 0.0},   {"0x10", 0.0},    {"7,5", 7.0}, {"\t2E-1", 0.2}};
  for (const auto& n : nombres) EXPECT_EQ(ConversionDecimale(n.texte), n.valeur) << n.texte;
}

// The blanks before a number are the markup's four (space, tab, line feed,
// carriage return), whatever the character classes of the locale: a
// vertical tab, a form feed or a no-break space (0xA0) ends the reading.
const struct {
  const char* texte;
  double valeur;
} kBlancs[] = {{" \t\r\n7.5", 7.5}, {"\v7.5", 0.0}, {"\f7.5", 0.0}, {"\xA0" "7.5", 0.0}, {" \xA0 7.5", 0.0}};

// The table is read under the locale the process already has; the next test reads it under one
// where isspace differs.
TEST(WMSCapacites, BlancsDevantUnNombre) {
  for (const auto& b : kBlancs) EXPECT_EQ(ConversionDecimale(b.texte), b.valeur) << testing::PrintToString(b.texte);
}

// The same under a Latin-1 locale whose classes count the no-break space
// as a blank (built here with localedef).
TEST(WMSCapacites, BlancsSousUneLocaleLatin1) {
  // The test builds its own locale, so it needs localedef.
  if (!test::OutilPresent("localedef")) GTEST_SKIP() << "localedef missing";
  const std::string dossier = test::Temporaire();
  // The locale source puts U+00A0 in the space and blank classes, so isspace accepts 0xA0 under
  // it.
  test::EcrireOctets(dossier + "/source",
                     "LC_CTYPE\nupper <U0041>..<U005A>\nlower <U0061>..<U007A>\ndigit <U0030>..<U0039>\n"
                     "space <U0020>;<U000C>;<U000A>;<U000D>;<U0009>;<U000B>;<U00A0>\n"
                     "blank <U0020>;<U0009>;<U00A0>\nEND LC_CTYPE\n");
  // -c writes the locale even when localedef warns; the output goes into the scratch directory
  // under the name later given to setlocale.
  test::Executer("localedef -c -i '" + dossier + "/source' -f ISO-8859-1 '" + dossier + "/xx_XX.ISO-8859-1' 2>&1");
  // LOCPATH and the LC_CTYPE locale are saved first so both can be put back whether or not the
  // test locale loads.
  const char* avantChemin = std::getenv("LOCPATH");
  const std::string ancienChemin = avantChemin ? avantChemin : "";
  const std::string ancienne = std::setlocale(LC_CTYPE, nullptr);
  setenv("LOCPATH", dossier.c_str(), 1);
  // setlocale looks the name up under LOCPATH, now the scratch directory; a null result means the
  // locale was not built or not found.
  const bool active = std::setlocale(LC_CTYPE, "xx_XX.ISO-8859-1") != nullptr;
  if (active) {
    EXPECT_TRUE(std::isspace(0xA0));  // the locale really differs from the markup
    for (const auto& b : kBlancs) EXPECT_EQ(ConversionDecimale(b.texte), b.valeur) << testing::PrintToString(b.texte);
  }
  // Restoring comes before the skip, because GTEST_SKIP returns from the test and would otherwise
  // leave the changed locale and LOCPATH to later tests.
  std::setlocale(LC_CTYPE, ancienne.c_str());
  if (avantChemin)
    setenv("LOCPATH", ancienChemin.c_str(), 1);
  else
    unsetenv("LOCPATH");
  if (!active) GTEST_SKIP() << "the Latin-1 test locale could not be built";
}

// Numbers out of the double range are read as in the C locale even when
// the locale's decimal separator is a comma.
TEST(WMSCapacites, NombresHorsEchelleSousUneLocaleFrancaise) {
  // One underflowing and two overflowing numbers; the expected values come from strtod before
  // LC_NUMERIC is changed.
  const char* textes[] = {"1.5e-400", "-2.5e400", "7.25e999"};
  std::vector<double> attendus;
  for (const char* t : textes) attendus.push_back(std::strtod(t, nullptr));
  const std::string ancienne = std::setlocale(LC_NUMERIC, nullptr);
  // When the French locale is missing the test stops before anything has changed, so nothing needs
  // restoring.
  if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) GTEST_SKIP() << "no French locale on this machine";
  for (std::size_t i = 0; i < attendus.size(); ++i) EXPECT_EQ(ConversionDecimale(textes[i]), attendus[i]) << textes[i];
  std::setlocale(LC_NUMERIC, ancienne.c_str());
}

// Decimal numbers read exactly as the C library reads them, bit for bit:
// the limits of the range, halfway and long digit strings, random forms.
TEST(WMSCapacites, NombresCommeStrtod) {
  // Fixed cases at the edges of the double range: overflow, the smallest subnormal and about half
  // of it, the bound of normal numbers, the largest double and a value just above it, 2^53 + 1
  // halfway between two doubles, signed zeros, and digit strings far longer than a double holds.
  std::vector<std::string> textes = {"1e400", "-1e400", "1e-400", "4.9e-324", "2.4703282292062327e-324",
                                     "2.2250738585072011e-308", "1.7976931348623157e308", "1.7976931348623159e308",
                                     "9007199254740993", "0.1", "+.5", "5.", "-0", "+0.0e-5", "00000000000000000001",
                                     "1" + std::string(400, '0') + "e-380", "0." + std::string(330, '0') + "1",
                                     "7.2057594037927933e16", "123456789012345678901234567890e-10"};
  // A fixed seed gives the same 5000 forms on every run.
  std::mt19937 aleas(11);
  for (int k = 0; k < 5000; ++k) {
    std::string t;
    // Each form: an optional sign, 1 to 20 digits, an optional point with 0 to 19 digits after it,
    // and an optional exponent from -350 to 349.
    if (aleas() % 3 == 0) t += aleas() % 2 ? '-' : '+';
    for (int n = static_cast<int>(aleas() % 20); n >= 0; --n) t += static_cast<char>('0' + aleas() % 10);
    if (aleas() % 2) {
      t += '.';
      for (int n = static_cast<int>(aleas() % 20); n > 0; --n) t += static_cast<char>('0' + aleas() % 10);
    }
    if (aleas() % 2) t += "e" + std::to_string(static_cast<int>(aleas() % 700) - 350);
    textes.push_back(t);
  }
  for (const std::string& t : textes) {
    const double attendu = std::strtod(t.c_str(), nullptr), lu = ConversionDecimale(t);
    // memcmp compares the bits, so -0 against 0 and any last-bit difference fail where == would
    // pass the zeros.
    EXPECT_EQ(std::memcmp(&attendu, &lu, sizeof lu), 0) << t << ": " << lu << " instead of " << attendu;
  }
}
