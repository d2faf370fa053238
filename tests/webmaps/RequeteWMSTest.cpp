/*
 * Tests the WMS request class, first without a network and then against a local HTTP server. It
 * checks the text of GetCapabilities and GetMap addresses, the encoding of parameter values, the
 * MIME type read from an answer's bytes and the extension that type earns, downloads with the
 * message box shown when a download is refused or fails, and the table of built-in servers.
 * Message boxes are modal, so every case that expects one first queues an IDOK answer through
 * test::Boites().Repondre. After the call it reads the text of the last box shown.
 */
#include "platform/Fichier.h"
#include "tests/common/ServeurEssai.h"
#include "tests/common/Test.h"
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/RequeteWMS.h"
#include "webmaps/ServeursWMS.h"

#include <string>

namespace {

// The current directory for the life of the object (the GIS root).
struct DansRepertoire {
  // Default member initialisers run before the constructor body, so this captures the directory
  // before the change. The destructor also runs when an ASSERT leaves the test early, so the
  // directory is always restored.
  std::string avant = plateforme::RepertoireCourant();
  explicit DansRepertoire(const std::string& r) { plateforme::ChangerRepertoire(r.c_str()); }
  ~DansRepertoire() { plateforme::ChangerRepertoire(avant.c_str()); }
};

// These are the expected texts of the two refusal boxes. They are compared byte for byte, so any
// change of wording or accents in the request class must be copied here.
const char* const kMessageParametres =
    "Erreur de téléchargement!\n\nLes paramètres de la rêquete getmap ne sont pas corrects.";
const char* const kMessagePasImage =
    "Erreur de lecture de fichier !\nIl est possible que le fichier renvoyé par le serveur ne soit pas une image.\n ou "
    "que le type de compression de fichier ne soit pas reconnu par l'application";

}  // namespace

TEST(RequeteWMS, TextesDesRequetes) {
  const std::string r = test::Temporaire();
  DansRepertoire ici(r);
  // Building a request creates ./tmp under the current directory, which is why the test first
  // moves into a fresh temporary directory.
  RequeteWMS avec("http://h/wms?");
  EXPECT_TRUE(plateforme::ExisteChemin((r + "/tmp").c_str())) << "made by the request";
  EXPECT_EQ(avec.UrlGetCapabilities(), "http://h/wms?service=WMS&request=GetCapabilities&version=1.1.1");
  // The base address is used exactly as given and no '?' is added, so "wms" and "service" run
  // together in the expected text.
  RequeteWMS sans("http://h/wms");
  EXPECT_EQ(sans.UrlGetCapabilities(), "http://h/wmsservice=WMS&request=GetCapabilities&version=1.1.1");
  // Parameters are appended in a fixed order. Empty ones such as STYLES and time still appear as
  // bare keys followed by '='.
  EXPECT_EQ(avec.UrlGetMap("1.1.1", "a,b", "EPSG:4326", "-10.000000,40.000000,5.000000,52.000000", "300", "200",
                           "image/png", "", "true", "0xffffff", ""),
            "http://h/wms?service=WMS&request=getmap&version=1.1.1&LAYERS=a,b&STYLES=&BBOX=-10.000000,40.000000,"
            "5.000000,52.000000&SRS=EPSG:4326&WIDTH=300&HEIGHT=200&FORMAT=image/png&TRANSPARENT=true&bgcolor=0xffffff&"
            "time=");
  // From 1.3 the system is a CRS.
  EXPECT_EQ(avec.UrlGetMap("1.3.0", "a", "EPSG:3395", "1,2,3,4", "3", "4", "image/png", "", "true", "0xffffff", ""),
            "http://h/wms?service=WMS&request=getmap&version=1.3.0&LAYERS=a&STYLES=&BBOX=1,2,3,4&CRS=EPSG:3395&WIDTH=3&"
            "HEIGHT=4&FORMAT=image/png&TRANSPARENT=true&bgcolor=0xffffff&time=");
  // Each value is paired with how it must appear in the URL. Bytes above 0x7F come out as runs of
  // two or three percent escapes, and spaces, tabs and newlines as single escapes. ',', ':', '&',
  // '%', '/', ';' and '=' pass unchanged.
  const struct {
    const char* valeur;
    const char* envoye;
  } valeurs[] = {
      {"pays,villes", "pays,villes"},
      {"Pays et fronti\xe8res", "Pays%20et%20fronti%C3%A8res"},
      {"\x80 \x9f", "%E2%82%AC%20%C5%B8"},
      {"a\tb\n", "a%09b%0A"},
      {"EPSG:4326&x=%", "EPSG:4326&x=%"},
      {"image/png; mode=8bit", "image/png;%20mode=8bit"},
  };
  // The raw input is streamed on failure so the report names the failing case.
  for (const auto& v : valeurs) EXPECT_EQ(RequeteWMS::EncoderValeur(v.valeur), v.envoye) << v.valeur;
}

// The answer's type from its first bytes read in binary, and what each
// type becomes.
TEST(RequeteWMS, TypesDesReponses) {
  const std::string r = test::Temporaire();
  // Each row holds an answer's bytes, the type TypeMime must report (empty when unrecognised), the
  // extension ExtensionDeType appends, and the box text shown when that type is refused.
  const struct {
    const char* cas;
    std::string octets;
    const char* type;
    const char* extension;  // null: refused
    const char* message;
  } cas[] = {
      {"png", test::PngEssai(), "image/png", ".png", nullptr},
      {"jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF", "image/jpeg", ".jpg", nullptr},
      {"gif", "GIF89a\x02\0\x02\0", "image/gif", ".gif", nullptr},
      {"tiff", std::string("II*\0\x08\0\0\0", 8), "image/tiff", ".tif", nullptr},
      {"exception", "<?xml version='1.0'?>\n<ServiceExceptionReport/>", "text/xml", nullptr, kMessageParametres},
      {"html", "<!DOCTYPE html><html></html>", "text/html", nullptr, kMessagePasImage},
      {"empty", "", "", nullptr, kMessagePasImage},
      {"text", "Internal error", "", nullptr, kMessagePasImage},
  };
  for (const auto& c : cas) {
    // The same file is rewritten for every case, so each TypeMime call sees only that case's
    // bytes.
    test::EcrireOctets(r + "/reponse", c.octets);
    EXPECT_EQ(RequeteWMS::TypeMime(r + "/reponse"), c.type) << c.cas;
    std::string chemin = r + "/image";
    // Only a refusal opens a box, so an answer is queued only for refused cases; accepted types
    // queue nothing.
    if (c.message) test::Boites().Repondre(IDOK);
    // ExtensionDeType takes the path by reference and returns whether it accepted. On success it
    // appends the extension; on refusal it leaves the path untouched.
    EXPECT_EQ(RequeteWMS::ExtensionDeType(chemin, c.type), c.extension != nullptr) << c.cas;
    if (c.extension) {
      EXPECT_EQ(chemin, r + "/image" + c.extension) << c.cas;
    } else {
      EXPECT_EQ(chemin, r + "/image") << c.cas;
      EXPECT_EQ(test::Boites().Boites().back().texte, c.message) << c.cas;
    }
  }
  // A missing file reads as an unrecognised type rather than as an error.
  EXPECT_EQ(RequeteWMS::TypeMime(r + "/absent"), "");
  // Kept from the table: a recogniser naming a PNG "text/plain".
  std::string chemin = "x";
  // Unlike text/xml and text/html, text/plain is accepted and mapped to .png.
  EXPECT_TRUE(RequeteWMS::ExtensionDeType(chemin, "text/plain"));
  EXPECT_EQ(chemin, "x.png");
}

TEST(RequeteWMS, TelechargementsEtNoms) {
  const std::string r = test::Temporaire();
  // 'servi' is the document root of the local HTTP server, and 'racine' is the working directory
  // where the request class puts its tmp folder.
  test::Executer("mkdir -p '" + r + "/servi' '" + r + "/racine'");
  test::EcrireOctets(r + "/servi/carte.png", test::PngEssai());
  test::EcrireOctets(r + "/servi/erreur.xml", "<?xml version='1.0'?><ServiceExceptionReport/>");
  test::EcrireOctets(r + "/servi/index.xml", "<WMT_MS_Capabilities version=\"1.1.1\"/>");
  // Files are reached as paths after the server address. The '?' ending each base lets the query
  // follow without changing the path.
  test::ServeurEssai serveur(test::ServeurEssai::Http, r + "/servi");
  ASSERT_TRUE(serveur.Pret());
  DansRepertoire ici(r + "/racine");

  // The capabilities land in ./tmp under the current directory.
  RequeteWMS capacites(serveur.Adresse() + "/index.xml?");
  ASSERT_TRUE(capacites.GetCapabilities());
  EXPECT_EQ(test::LireOctets(r + "/racine/tmp/getcapabilities.xml"), "<WMT_MS_Capabilities version=\"1.1.1\"/>");

  // A PNG answer is named .png and replaces a file of that name.
  const std::string image = r + "/racine/Carte";
  // A stale file already holding the final name checks that the download replaces it instead of
  // failing.
  test::EcrireOctets(image + ".png", "ancienne");
  RequeteWMS png(serveur.Adresse() + "/carte.png?");
  std::string final;
  // JPEG is asked for but the server returns PNG. The extension comes from the bytes received, and
  // the final path is returned through the last argument.
  ASSERT_TRUE(png.GetMap(image, "1.1.1", "a", "EPSG:4326", "0,0,1,1", "2", "2", "image/jpeg", "", "false", "0", "t",
                         &final));
  EXPECT_EQ(final, image + ".png") << "the file written, whatever format was asked";
  EXPECT_EQ(test::LireOctets(final), test::PngEssai());
  // The download first lands at the path without an extension and is then renamed, so nothing may
  // remain at that path after success.
  EXPECT_FALSE(plateforme::ExisteChemin(image.c_str()));

  // An exception document: refused, left under its name without extension.
  RequeteWMS exception(serveur.Adresse() + "/erreur.xml?");
  test::Boites().Repondre(IDOK);
  EXPECT_FALSE(exception.GetMap(r + "/racine/E", "1.1.1", "a", "EPSG:4326", "0,0,1,1", "2", "2", "image/png", "", "", "",
                                "", &final));
  EXPECT_EQ(test::Boites().Boites().back().texte, kMessageParametres);
  // On refusal the downloaded file is neither renamed nor removed.
  EXPECT_TRUE(plateforme::ExisteChemin((r + "/racine/E").c_str()));

  // Failed downloads: the system's text of the failure, else the cut
  // connection.
  const struct {
    std::string adresse;
    const char* message;
  } echecs[] = {
      {"http://127.0.0.1:" + std::to_string(test::PortLibre()) + "/wms?",
       "Le téléchargement a échoué.\n\nErreur : Couldn't connect to server"},
      {serveur.Adresse() + "/absent?", "Le téléchargement a échoué.\n\nErreur : HTTP response code said error (404)"},
  };
  // A free port with nothing listening gives a refused connection, and an absent file gives a 404.
  // In both cases the box shows the transfer's own error text after a fixed French prefix.
  for (const auto& e : echecs) {
    test::Boites().Repondre(IDOK);
    EXPECT_FALSE(RequeteWMS(e.adresse).GetCapabilities()) << e.adresse;
    EXPECT_EQ(test::Boites().Boites().back().texte, e.message) << e.adresse;
  }
}

// Names are checked at both ends of the table and at a few entries inside it. Indices outside
// 0..28 give a null name and an empty address.
TEST(RequeteWMS, ServeursIntegres) {
  EXPECT_STREQ(NomServeurWms(0), "Atlas of Canada");
  EXPECT_STREQ(NomServeurWms(3), "Newfoundland and Labrador Water Quality Stations");
  EXPECT_STREQ(NomServeurWms(9), "Exemple WMS 1.3.2");
  EXPECT_STREQ(NomServeurWms(22), "MINAM Per\xf9-Agrobiol");
  EXPECT_STREQ(NomServeurWms(28), "Scan25 IGN - InfoTerre BRGM - France");
  EXPECT_EQ(NomServeurWms(29), nullptr);
  EXPECT_EQ(NomServeurWms(-1), nullptr);
  EXPECT_EQ(AdresseServeurWms(29), "");
  // Each base address ends in '?' or '&' so a query can be appended directly. Index 28 is the
  // single entry the test expects to end otherwise.
  for (int i = 0; i < kNombreServeursWms; ++i) {
    const std::string a = AdresseServeurWms(i);
    const char fin = a.empty() ? '\0' : a.back();
    EXPECT_EQ(fin == '?' || fin == '&', i != 28) << i << " " << a;
  }
  // The test setting sends every base address to its own server.
  test::ServeurWebEssai essai("http://127.0.0.1:9");
  EXPECT_EQ(AdresseServeurWms(3), "http://127.0.0.1:9/www.env.gov.nl.ca/wms/wqstations?");
}
