/*
 * Checks two web-map helpers against a local HTTP test server and temporary files. The first test
 * serves a tile-parameters file with varying content and checks the return value of
 * TelechargerParametresTuiles, which of the three tile versions it fills in, and that the local
 * download never remains. The second reads a web-services configuration, writes the map HTML page
 * for several map types and compares it byte for byte with PageAttendue, including the loader
 * address that changes when the test server variable is set.
 */
#include "platform/Telechargement.h"
#include "tests/common/ServeurEssai.h"
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/CarteWebHtml.h"
#include "webmaps/ParametresTuiles.h"

#include <string>

// Each case starts from a fresh EnvironnementAffichage, so a failing case expects the values it
// begins with: 297000000, 297000000 and 794.
TEST(ParametresTuiles, FichierDeParametres) {
  const std::string r = test::Temporaire();
  const std::string servi = r + "/servi", demarrage = r + "/demarrage";
  test::Executer("mkdir -p '" + servi + "/Orbeth/Release' '" + demarrage + "'");
  const std::string fichier = servi + kCheminParametresTuiles;
  test::ServeurEssai serveur(test::ServeurEssai::Http, servi);
  ASSERT_TRUE(serveur.Pret());
  const struct {
    const char* cas;
    const char* contenu;  // null: no file on the server
    bool resultat;
    // These are the versions expected after the call. With only two words, the first two are still
    // taken, the third keeps its starting value, and the call reports failure.
    const char* versions[3];
  } cas[] = {
      {"trois", "v1 v2\r\n  v3\n", true, {"v1", "v2", "v3"}},
      {"deux", "w1\tw2", false, {"w1", "w2", "794"}},
      {"vide", "", false, {"297000000", "297000000", "794"}},
      {"404", nullptr, false, {"297000000", "297000000", "794"}},
  };
  for (const auto& c : cas) {
    EnvironnementAffichage environnement;
    if (c.contenu)
      test::EcrireOctets(fichier, c.contenu);
    else
      plateforme::SupprimerFichier(fichier.c_str());
    // A stale copy with other values is written before every call. No case expects ancien1 to
    // ancien3, so the call must not fall back on this file when the download fails.
    test::EcrireOctets(demarrage + "/GG_Parameters.txt", "ancien1 ancien2 ancien3");
    {
      // The test server address is set only while essai lives, so the call after the loop runs
      // with no address.
      test::ServeurWebEssai essai(serveur.Adresse());
      EXPECT_EQ(TelechargerParametresTuiles(environnement, demarrage), c.resultat) << c.cas;
    }
    for (int k = 0; k < 3; ++k) EXPECT_EQ(environnement.VersionTuiles[k], c.versions[k]) << c.cas << " " << k;
    // The local copy never stays (an old one is deleted first).
    EXPECT_FALSE(plateforme::ExisteChemin((demarrage + "/GG_Parameters.txt").c_str())) << c.cas;
  }
  // Without the test setting the parameter server has no address: no
  // request at all, the defaults stay.
  EnvironnementAffichage environnement;
  // The download counter shows that no request was made at all, not just that one failed.
  const long long avant = plateforme::NombreTelechargements();
  EXPECT_FALSE(TelechargerParametresTuiles(environnement, demarrage));
  EXPECT_EQ(plateforme::NombreTelechargements(), avant);
  EXPECT_EQ(environnement.VersionTuiles[2], "794");
}

namespace {

std::string PageAttendue(const std::string& chargeur, const char* type) {
  return "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
         "<head>\r\n"
         "<title>Orbeth et Google</title>\r\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
         "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\r\n"
         "<script src=\"" + chargeur + "maps?file=api&amp;v=2&amp;key=cle-fictive-36\"\r\n"
         "type=\"text/javascript\"></script>\r\n"
         "<script type=\"text/javascript\">\r\n"
         "//<![CDATA[\r\n"
         "var dX=2.35000000;\r\nvar dY=48.85000000;\r\nvar ZoomLevel=12;\r\nvar mapCity=0;\r\n"
         "function load() {if(GBrowserIsCompatible()) {mapCity = new GMap2(document.getElementById(\"map\"));"
         "if(mapCity != 0) {mapCity.setCenter(new GLatLng(dY,dX));mapCity.setMapType(" + std::string(type) +
         ");mapCity.setZoom(ZoomLevel);}}}\r\n"
         "function ZoomPlus() {if(mapCity != 0) {ZoomLevel++;mapCity.setZoom(ZoomLevel);}}\r\n"
         "function ZoomMoins() {if(mapCity != 0) {if(ZoomLevel > 1) {ZoomLevel--;mapCity.setZoom(ZoomLevel);}}}\r\n"
         "function Satellite() {if(mapCity != 0) {mapCity.setMapType(G_SATELLITE_MAP);}}\r\n"
         "function Carte() {if(mapCity != 0) {mapCity.setMapType(G_NORMAL_MAP);}}\r\n"
         "//]]>\r\n</script>\r\n"
         "<style type=\"text/css\">\r\n<!--\r\n.style1 {font-size: 9px}\r\n"
         ".style8 {font-style: italic;font-size: 10px;font-weight: bold;}\r\n-->\r\n</style>\r\n"
         "</head>\r\n"
         "<body onload=\"load()\" onunload=\"GUnload()\">\r\n"
         "<div id=\"map\" style=\"position:absolute; width: 640px; height: 480px; left: 0px; top: 0px;\"> </div>\r\n"
         "<div id=\"Layer1\" style=\"position:absolute; width: 640px; height: 100px; z-index:7;left: 0px; top: 0px;\">\r\n"
         "<input type=\"button\" onclick=\"ZoomMoins()\" value=\"Zoom -\" style=\"position:absolute; width: 80px; "
         "left: 20px; top: 20px; \" />\r\n"
         "<input type=\"button\" onclick=\"ZoomPlus()\" value=\"Zoom +\" style=\"position:absolute; width: 80px; "
         "left: 120px; top: 20px;\" />\r\n"
         "<input type=\"button\" onclick=\"Satellite()\" value=\"Satellite\" style=\"position:absolute; width: "
         "80px; left: 420px;top: 20px;\" />\r\n"
         "<input type=\"button\" onclick=\"Carte()\" value=\"Carte\" style=\"position:absolute; width: 80px; left: "
         "520px;top: 20px;\" />\r\n"
         "</div>\r\n</body>\r\n</html>\r\n";
}

}  // namespace

TEST(CarteWebHtml, PageOctetPourOctet) {
  const std::string r = test::Temporaire();
  const std::string configuration = r + "/services-web.conf";
  // The file mixes a comment line with keys written both with and without spaces around the equals
  // sign, so both spellings must parse.
  test::EcrireOctets(configuration, "# essai\njeton-imagerie = jeton-fictif\ncle-carte-web=cle-fictive-36\n");
  ASSERT_TRUE(LireConfigurationWeb(configuration));
  EXPECT_EQ(ConfigurationServicesWeb.JetonImagerie, "jeton-fictif");
  // Type 0 selects the satellite map. Types 1 and 5 both give the normal map.
  const struct {
    int type;
    const char* carte;
    const char* serveur;  // test setting, or none
    const char* chargeur;
  } cas[] = {
      {0, "G_SATELLITE_MAP", nullptr, "http://maps.google.com/"},
      {1, "G_NORMAL_MAP", nullptr, "http://maps.google.com/"},
      {5, "G_NORMAL_MAP", "http://127.0.0.1:8123", "http://127.0.0.1:8123/maps.google.com/"},
  };
  for (const auto& c : cas) {
    if (c.serveur) setenv(kVariableServeurTest, c.serveur, 1);
    std::FILE* f = test::OuvrirEcriture((r + "/GoogleMaps.htm").c_str(), "wt");
    ASSERT_NE(f, nullptr);
    EcrireCarteWebHtml(f, 640, 480, 2.35, 48.85, 12, c.type);
    std::fclose(f);
    // The variable is cleared after every write so that the next case sees the default loader
    // address.
    unsetenv(kVariableServeurTest);
    EXPECT_EQ(test::LireOctets(r + "/GoogleMaps.htm"), PageAttendue(c.chargeur, c.carte)) << c.type;
  }
  // No configuration file: empty token and key.
  EXPECT_FALSE(LireConfigurationWeb(r + "/absent.conf"));
  // A failed read also clears the token and key loaded earlier from the first file.
  EXPECT_TRUE(ConfigurationServicesWeb.CleCarteWeb.empty());
  EXPECT_TRUE(ConfigurationServicesWeb.JetonImagerie.empty());
}
