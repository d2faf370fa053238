/*
 * Tests CDialogWMS by driving it through a Pilote against servers run by the test: a static HTTP
 * server that logs every request and, when mapserv is installed, a MapServer instance.
 * test::BaseWms sets the global open database and the client size. Each action that shows message
 * boxes is preceded by one test::Boites().Repondre per box and followed by Messages, starting from
 * the box count taken just before. Map requests are read back from the server's log with
 * test::Requetes and test::Parametre. The MapServer image and its description file are checked
 * against the requested box.
 */
#include "database/ImageAffichee.h"
#include "platform/Gdiplus.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsWeb.h"
#include "tests/common/ServeurEssai.h"
#include "tests/webmaps/DialogWMSEssai.h"
#include "tests/webmaps/ServeurWmsEssai.h"
#include "tests/webmaps/TuilesEssai.h"
#include "webmaps/DialogWMS.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

// A group titled Groupe with no Name, so the group itself cannot be added, and five named
// children: a world box, a European box whose title holds a latin-1 byte, an Asian box, one with
// no box, and one limited to scale denominators 1000 to 5000. GIF, 8-bit PNG and JPEG are offered;
// the map requests below ask for image/png.
const char* const kCapacites =
    "<?xml version='1.0' encoding='ISO-8859-1'?><WMT_MS_Capabilities version='1.1.1'><Service><Name>OGC:WMS</Name>"
    "<Title>Essai</Title></Service><Capability><Request><GetMap><Format>image/gif</Format>"
    "<Format>image/png; mode=8bit</Format><Format>image/jpeg</Format></GetMap></Request>"
    "<Layer><Title>Groupe</Title><SRS>EPSG:4326</SRS>"
    "<Layer><Name>monde</Name><Title>Monde</Title><LatLonBoundingBox minx='-180' miny='-90' maxx='180' maxy='90'/></Layer>"
    "<Layer><Name>a</Name><Title>Europe \xe9tendue</Title><LatLonBoundingBox minx='-10' miny='40' maxx='5' maxy='52'/></Layer>"
    "<Layer><Name>b</Name><Title>Asie</Title><LatLonBoundingBox minx='100' miny='10' maxx='120' maxy='40'/></Layer>"
    "<Layer><Name>sansboite</Name><Title>Sans boite</Title></Layer>"
    "<Layer><Name>petite</Name><Title>Petite</Title><LatLonBoundingBox minx='-180' miny='-90' maxx='180' maxy='90'/>"
    "<MinScaleDenominator>1000</MinScaleDenominator><MaxScaleDenominator>5000</MaxScaleDenominator></Layer>"
    "</Layer></Capability></WMT_MS_Capabilities>";

// Offers only GIF, with one layer at the top of the tree. It triggers the refusal for an
// unsupported format.
const char* const kGifSeulement =
    "<WMT_MS_Capabilities version='1.1.1'><Capability><Request><GetMap><Format>image/gif</Format></GetMap></Request>"
    "<Layer><Name>g</Name><Title>G</Title></Layer></Capability></WMT_MS_Capabilities>";

// A static server: every query of "caps.xml?" gets the capabilities above
// (so a map request gets an XML document, which is refused, but its line
// stays in the log).
struct Serveur {
  std::string repertoire;
  test::ServeurEssai http;
  // Servi runs inside http's initializer, so both documents exist before the server starts.
  // repertoire is declared first, so it is set before http.
  explicit Serveur(const std::string& r = test::Temporaire())
      : repertoire(r), http(test::ServeurEssai::Http, Servi(r), r + "/journal.txt") {}
  // Creates the served directory and the GIS root, writes both capabilities documents and returns
  // the served directory.
  static std::string Servi(const std::string& r) {
    test::Executer("mkdir -p '" + r + "/servi' '" + r + "/racine'");
    test::EcrireOctets(r + "/servi/caps.xml", kCapacites);
    test::EcrireOctets(r + "/servi/gif.xml", kGifSeulement);
    return r + "/servi";
  }
  // The trailing "?" lets the dialog append its query. Because the server ignores the query, a map
  // request to caps.xml? also gets the capabilities document.
  std::string Adresse(const char* fichier = "caps.xml") const { return http.Adresse() + "/" + fichier + "?"; }
  std::string Journal() const { return repertoire + "/journal.txt"; }
};

// Opens the server's capabilities in the dialog.
void Ouvrir(Pilote& p, const std::string& adresse) {
  // ASSERT inside a helper returns only from the helper, so callers go on after a failure here.
  ASSERT_TRUE(p.Taper(IDC_WMS_ADRESSE, adresse.c_str()));
  ASSERT_TRUE(p.Cliquer(IDC_WMS_OUVRIR));
}

// The tree path is always Groupe followed by the layer's title.
void Ajouter(Pilote& p, const char* titre) {
  ASSERT_TRUE(p.ChoisirNoeud(IDC_WMS_COUCHES, {"Groupe", titre})) << titre;
  ASSERT_TRUE(p.Cliquer(IDC_WMS_AJOUTER));
}

// Texts of the boxes recorded from index depuis onward; callers take the count just before the
// action they check.
std::vector<std::string> Messages(std::size_t depuis) {
  std::vector<std::string> m;
  for (std::size_t i = depuis; i < test::Boites().Boites().size(); ++i) m.push_back(test::Boites().Boites()[i].texte);
  return m;
}

}  // namespace

TEST(DialogWMS, EchelleArrondieEtTestDEchelle) {
  const struct {
    double d, arrondi;
  } echelles[] = {{12345678.9, 12300000}, {2345678.9, 2340000}, {234567.8, 234000}, {23456.7, 23400},
                  {2345.6, 2340},         {999.9, 999.9},       {10000000, 10000000}, {1000, 1000}};
  for (const auto& e : echelles) EXPECT_DOUBLE_EQ(CDialogWMS::ArrondirEchelle(e.d), e.arrondi) << e.d;
  // aucun has no scale data. sansMaximum has only a minimum denominator.
  WMSLayer denominateurs, indication, aucun, sansMaximum;
  denominateurs.AvecEchelles = 1, denominateurs.EchelleMin = 1000, denominateurs.EchelleMax = 5000;
  indication.AvecScaleHint = 1, indication.ScaleHintMin = 10, indication.ScaleHintMax = 20;
  sansMaximum.AvecEchelles = 1, sansMaximum.EchelleMin = 1000;
  // Bounds widened: 1000..5000 gives 0..6250; 10..20 gives 7.5..23.125.
  const struct {
    // The denominator is tested against the denominator bounds and the diagonal against the scale
    // hint. The other value is ignored: 1e9 passes on either layer.
    const WMSLayer* couche;
    double denominateur, diagonale;
    bool oui;
  } cas[] = {{&denominateurs, 0, 1e9, true},     {&denominateurs, 6250, 0, true},  {&denominateurs, 6251, 0, false},
             {&denominateurs, -1, 0, false},     {&indication, 1e9, 7.5, true},    {&indication, 0, 23.125, true},
             {&indication, 0, 23.2, false},      {&indication, 0, 7.4, false},     {&aucun, 1e12, 1e12, true},
             {&sansMaximum, 999, 0, false},      {&sansMaximum, 1e12, 0, true}};
  // For sansMaximum, 999 is refused, so its lone minimum of 1000 is not widened the way the
  // 1000..5000 layer's minimum is.
  for (const auto& c : cas)
    EXPECT_EQ(CDialogWMS::EchelleAcceptee(*c.couche, c.denominateur, c.diagonale), c.oui) << c.denominateur << " " << c.diagonale;
}

TEST(DialogWMS, OuvertureEtSelection) {
  Serveur serveur;
  ASSERT_TRUE(serveur.http.Pret());
  test::BaseWms base(serveur.repertoire + "/racine", CProjection::TypeMercator);
  base.Vue(-10, 40, 5, 52);
  CDialogWMS d;
  Pilote p = Pilote::Ouvrir(d);
  // A fresh dialog lists the built-in servers without choosing one, and its address field reads
  // "none".
  EXPECT_EQ(p.Elements(IDC_WMS_SERVEURS).size(), 29u);
  EXPECT_EQ(p.Selection(IDC_WMS_SERVEURS), -1);
  EXPECT_EQ(p.Texte(IDC_WMS_ADRESSE), "none");
  // 15 degrees of Mercator over 600 pixels of 0.28 mm.
  EXPECT_EQ(p.Texte(IDC_WMS_ECHELLE), "Echelle approximative de l'\xe9" "cran : 1/9930000");
  EXPECT_FALSE(p.Visible(IDC_WMS_STYLES));
  Ouvrir(p, serveur.Adresse());
  // The capabilities are saved byte for byte under racine/tmp, not under the d_tmp directory that
  // BaseWms sets.
  EXPECT_EQ(test::LireOctets(serveur.repertoire + "/racine/tmp/getcapabilities.xml"), kCapacites);
  // The tree: titles, latin-1 kept; only named layers can be added.
  ASSERT_TRUE(p.ChoisirNoeud(IDC_WMS_COUCHES, {"Groupe", "Europe \xe9tendue"}));
  // Choosing the group, which has no Name, and then adding leaves the chosen list empty.
  ASSERT_TRUE(p.ChoisirNoeud(IDC_WMS_COUCHES, {"Groupe"}));
  ASSERT_TRUE(p.Cliquer(IDC_WMS_AJOUTER));
  EXPECT_TRUE(p.Elements(IDC_WMS_CHOISIES).empty());
  Ajouter(p, "Europe \xe9tendue");
  // Adding the same layer twice keeps both entries.
  Ajouter(p, "Europe \xe9tendue");
  Ajouter(p, "Asie");
  ASSERT_TRUE(p.ChoisirNoeud(IDC_WMS_COUCHES, {"Groupe", "Monde"}));
  // A double click on a node adds it, like the add button.
  ASSERT_TRUE(p.DoubleCliquer(IDC_WMS_COUCHES));
  EXPECT_EQ(p.Elements(IDC_WMS_CHOISIES),
            (std::vector<std::string>{"Europe \xe9tendue", "Europe \xe9tendue", "Asie", "Monde"}));
  // Delete removes the entry chosen and keeps the place; other keys do
  // nothing to the list.
  ASSERT_TRUE(p.Choisir(IDC_WMS_CHOISIES, 1));
  ASSERT_TRUE(p.Touche(IDC_WMS_CHOISIES, VK_DELETE));
  EXPECT_EQ(p.Elements(IDC_WMS_CHOISIES), (std::vector<std::string>{"Europe \xe9tendue", "Asie", "Monde"}));
  EXPECT_EQ(p.Selection(IDC_WMS_CHOISIES), 1);
  ASSERT_TRUE(p.Choisir(IDC_WMS_CHOISIES, 2));
  ASSERT_TRUE(p.Touche(IDC_WMS_CHOISIES, VK_DELETE));
  // The list was Europe, Asie, Monde; removing Monde, at index 2, leaves the selection on index 1.
  EXPECT_EQ(p.Selection(IDC_WMS_CHOISIES), 1) << "the one before the last removed";
  // Index 1 is now the last entry, so Down stays there, and X changes nothing.
  ASSERT_TRUE(p.Touche(IDC_WMS_CHOISIES, VK_DOWN));
  ASSERT_TRUE(p.Touche(IDC_WMS_CHOISIES, 'X'));
  EXPECT_EQ(p.Selection(IDC_WMS_CHOISIES), 1);
  // d.Selection follows the list: two entries left.
  EXPECT_EQ(d.Selection.size(), 2u);
  // Opening again empties the selection.
  Ouvrir(p, serveur.Adresse());
  EXPECT_TRUE(p.Elements(IDC_WMS_CHOISIES).empty());
  EXPECT_TRUE(d.Selection.empty());
  ASSERT_TRUE(p.Annuler());
}

// Every refusal of OK shows its message and keeps the dialog open.
TEST(DialogWMS, RefusDuOk) {
  Serveur serveur;
  ASSERT_TRUE(serveur.http.Pret());
  test::BaseWms base(serveur.repertoire + "/racine", CProjection::TypeGeographique);
  base.Vue(-10, 40, 5, 52);
  CDialogWMS d;
  Pilote p = Pilote::Ouvrir(d);
  Ouvrir(p, serveur.Adresse());
  const std::string aucuneCarte = "Aucune carte s\xe9lectionn\xe9" "e !";
  const std::string nom = "Vous devez indiquer un nom pour l'image \xe0 cr\xe9" "er !";
  const std::string aucunLayer = "Aucun layer n'a pu \xea" "tre s\xe9lectionn\xe9 \xe0 cette \xe9" "chelle et dans cette fen\xea" "tre !";
  std::size_t depuis = test::Boites().Boites().size();
  // Each OK below shows exactly one box, so exactly one reply is queued before each.
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Ok());
  Ajouter(p, "Petite");
  // Empty names, names with slashes or backslashes, and names that climb out of the directory are
  // all refused with the same message.
  for (const char* n : {"", "a/b", "..", "a\\b", "../d_tmp"}) {
    ASSERT_TRUE(p.Taper(IDC_WMS_NOM_IMAGE, n));
    test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.Ok());
  }
  ASSERT_TRUE(p.Taper(IDC_WMS_NOM_IMAGE, "Carte"));
  test::Boites().Repondre(IDOK);
  // The name is accepted, but the only chosen layer is Petite, whose scale limits the view fails,
  // so no layer is left.
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(Messages(depuis), (std::vector<std::string>{aucuneCarte, nom, nom, nom, nom, nom, aucunLayer}));
  // None of the refusals closed the dialog.
  EXPECT_FALSE(p.Termine());

  // A server offering only GIF.
  Ouvrir(p, serveur.Adresse("gif.xml"));
  ASSERT_TRUE(p.ChoisirNoeud(IDC_WMS_COUCHES, {"G"}));
  ASSERT_TRUE(p.Cliquer(IDC_WMS_AJOUTER));
  depuis = test::Boites().Boites().size();
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(Messages(depuis), (std::vector<std::string>{"Ce serveur ne supporte pas le format d'image demand\xe9 par "
                                                         "l'application (jpg, tiff, png)."}));

  // A refused connection: the download's message, then the dialog's.
  depuis = test::Boites().Boites().size();
  // A refused connection shows two boxes, so two replies are queued before the open.
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDOK);
  // PortLibre gives a port with nothing listening on it.
  Ouvrir(p, "http://127.0.0.1:" + std::to_string(test::PortLibre()) + "/wms?");
  EXPECT_EQ(Messages(depuis), (std::vector<std::string>{"Le t\xe9l\xe9" "chargement a \xe9" "chou\xe9.\n\nErreur : "
                                                         "Couldn't connect to server",
                                                         "La requ\xeate getCapabilities a \xe9" "chou\xe9" "e !"}));
  // After the failure the tree is empty.
  EXPECT_EQ(p.Elements(IDC_WMS_COUCHES).size(), 0u);
  ASSERT_TRUE(p.Annuler());
}

// A built-in server: its table address, asked through the test setting.
TEST(DialogWMS, ServeurDeLaListe) {
  Serveur serveur;
  ASSERT_TRUE(serveur.http.Pret());
  // ServeurWebEssai sends the built-in servers' addresses to the local server: the address becomes
  // the local address followed by the table entry's host and path.
  test::ServeurWebEssai essai(serveur.http.Adresse());
  test::BaseWms base(serveur.repertoire + "/racine", CProjection::TypeGeographique);
  base.Vue(-10, 40, 5, 52);
  CDialogWMS d;
  Pilote p = Pilote::Ouvrir(d);
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDOK);
  // Choosing entry 3 fills both the address and the image name, and asks for the capabilities at
  // once.
  ASSERT_TRUE(p.Choisir(IDC_WMS_SERVEURS, 3));
  EXPECT_EQ(p.Texte(IDC_WMS_ADRESSE), serveur.http.Adresse() + "/www.env.gov.nl.ca/wms/wqstations?");
  EXPECT_EQ(p.Texte(IDC_WMS_NOM_IMAGE), "Newfoundland and Labrador Water Quality Stations");
  EXPECT_EQ(test::Requetes(serveur.Journal(), "GetCapabilities"),
            (std::vector<std::string>{"/www.env.gov.nl.ca/wms/wqstations?service=WMS&request=GetCapabilities&version=1.1.1"}));
  // The served directory holds no such path, so the request fails and its message is the last box
  // shown.
  EXPECT_EQ(test::Boites().Boites().back().texte, "La requ\xeate getCapabilities a \xe9" "chou\xe9" "e !");
  // A typed address leaves the name as it was.
  Ouvrir(p, serveur.Adresse());
  EXPECT_EQ(p.Texte(IDC_WMS_NOM_IMAGE), "Newfoundland and Labrador Water Quality Stations");
  ASSERT_TRUE(p.Annuler());
}

// The map request of each view: layers kept, system, box and size. The
// static server answers with its XML, which is refused after the request
// was made.
TEST(DialogWMS, RequetesDeCarte) {
  Serveur serveur;
  ASSERT_TRUE(serveur.http.Pret());
  const struct {
    const char* cas;
    double ouest, sud, est, nord;
    std::vector<const char*> couches;
    const char* layers;
    const char* bbox;
    const char* width;
    const char* information;  // null: none
  } cas[] = {
      {"europe", -10, 40, 5, 52, {"Europe \xe9tendue", "Europe \xe9tendue"}, "a,a",
       "-10.000000,40.000000,5.000000,52.000000", "500", nullptr},
      {"one of two in the view", -10, 40, 5, 52, {"Asie", "Europe \xe9tendue"}, "a",
       "-10.000000,40.000000,5.000000,52.000000", "500", "1 layer(s) s\xe9lectionn\xe9(s)."},
      {"no box after an accepted layer", -10, 40, 5, 52, {"Europe \xe9tendue", "Sans boite"}, "a,sansboite",
       "-10.000000,40.000000,5.000000,52.000000", "500", nullptr},
      {"west of -180", -200, 40, -185, 52, {"Monde"}, "monde", "160.000000,40.000000,175.000000,52.000000", "500",
       nullptr},
      {"across 180", 170, -20, 190, -10, {"Monde"}, "monde", "170.000000,-20.000000,190.000000,-10.000000", "800",
       nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    // The log is emptied for each row, so exactly one map request is expected.
    test::EcrireOctets(serveur.Journal(), "");
    // A fresh geographic database for each row; its destructor runs at the end of the iteration
    // and restores the directory and client size.
    test::BaseWms base(serveur.repertoire + "/racine", CProjection::TypeGeographique);
    base.Vue(c.ouest, c.sud, c.est, c.nord);
    CDialogWMS d;
    Pilote p = Pilote::Ouvrir(d);
    Ouvrir(p, serveur.Adresse());
    for (const char* titre : c.couches) Ajouter(p, titre);
    ASSERT_TRUE(p.Taper(IDC_WMS_NOM_IMAGE, "Carte"));
    const std::size_t depuis = test::Boites().Boites().size();
    // Two error boxes follow the refused reply, plus the information box when a layer was dropped.
    for (int i = 0; i < (c.information ? 3 : 2); ++i) test::Boites().Repondre(IDOK);
    ASSERT_TRUE(p.Ok());
    // Both errors come from the XML answer, so the dialog stays open and the request can still be
    // read from the log.
    std::vector<std::string> attendus = {
        "Erreur de t\xe9l\xe9" "chargement!\n\nLes param\xe8tres de la r\xea" "quete getmap ne sont pas corrects.",
        "Le t\xe9l\xe9" "chargement de la carte a \xe9" "chou\xe9."};
    if (c.information) attendus.insert(attendus.begin(), c.information);
    EXPECT_EQ(Messages(depuis), attendus);
    EXPECT_FALSE(p.Termine());
    const auto requetes = test::Requetes(serveur.Journal(), "request=getmap");
    ASSERT_EQ(requetes.size(), 1u);
    // Rows and their numbers: duplicates are kept in order (a,a); Asie lies outside the view and
    // is dropped; the layer with no box is kept after an accepted one; -200..-185 is shifted by
    // 360 to 160..175; 170..190 is kept across 180. Width is 400 times width over height in
    // degrees: 15/12 gives 500 and 20/10 gives 800.
    EXPECT_EQ(test::Parametre(requetes[0], "LAYERS"), c.layers);
    EXPECT_EQ(test::Parametre(requetes[0], "SRS"), "EPSG:4326");
    EXPECT_EQ(test::Parametre(requetes[0], "BBOX"), c.bbox);
    EXPECT_EQ(test::Parametre(requetes[0], "WIDTH"), c.width);
    EXPECT_EQ(test::Parametre(requetes[0], "HEIGHT"), "400");
    EXPECT_EQ(test::Parametre(requetes[0], "FORMAT"), "image/png");
    EXPECT_EQ(test::Parametre(requetes[0], "TRANSPARENT"), "true");
    // Left under its name without extension.
    EXPECT_TRUE(plateforme::ExisteChemin((serveur.repertoire + "/racine/d_tmp/Carte").c_str()));
    ASSERT_TRUE(p.Annuler());
  }
}

// Against MapServer: the tree of its capabilities, the request in the
// database's own system (else EPSG:4326), the image of the box, its
// description, and the countries where the map draws them.
TEST(DialogWMS, InteropMapServer) {
  // Skipped, not failed, when mapserv is missing.
  if (!test::ServeurWmsEssai::Disponible()) GTEST_SKIP() << "mapserv (cgi-mapserver) is not installed";
  const std::string r = test::Temporaire();
  test::ServeurWmsEssai serveur(r + "/serveur", test::Source());
  ASSERT_TRUE(serveur.Pret());
  test::Executer("mkdir -p '" + r + "/racine'");
  const double ouest = -12, sud = 35, est = 32, nord = 62;
  std::vector<std::pair<double, double>> centroides;
  // The view is -12..32 by 35..62. Countries with a 1-degree margin inside it are kept, at most 20
  // of the largest, since CentroidesPays sorts them largest first.
  for (const auto& c : test::CentroidesPays())
    if (c.first > ouest + 1 && c.first < est - 1 && c.second > sud + 1 && c.second < nord - 1 && centroides.size() < 20)
      centroides.push_back(c);
  ASSERT_EQ(centroides.size(), 20u);
  // Points that must not show the country colour.
  const double mers[][2] = {{-20, 45}, {-5, 46}, {3, 55}, {5, 39}, {19, 57}, {-10, 55}, {18, 35.5}};
  const struct {
    const char* cas;
    int type;
    bool v13;
    const char* srs;
    const char* version;
  } cas[] = {
      {"Mercator", CProjection::TypeMercator, false, "EPSG:3395", "1.1.1"},
      {"Web Mercator", CProjection::TypeWebMercator, false, "EPSG:3857", "1.1.1"},
      {"geographic", CProjection::TypeGeographique, false, "EPSG:4326", "1.1.1"},
      {"1.3.0 only, geographic", CProjection::TypeGeographique, true, "EPSG:4326", "1.3.0"},
      {"1.3.0 only, Mercator", CProjection::TypeMercator, true, "EPSG:3395", "1.3.0"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    test::EcrireOctets(serveur.Journal(), "");
    test::BaseWms base(r + "/racine", c.type);
    base.Vue(ouest, sud, est, nord);
    CDialogWMS d;
    Pilote p = Pilote::Ouvrir(d);
    // v13 picks the server address that answers only version 1.3.0.
    Ouvrir(p, serveur.Adresse(c.v13));
    ASSERT_TRUE(p.ChoisirNoeud(IDC_WMS_COUCHES, {"demo", "Pays et fronti\xe8res"}));
    ASSERT_TRUE(p.Cliquer(IDC_WMS_AJOUTER));
    ASSERT_TRUE(p.Taper(IDC_WMS_NOM_IMAGE, "Europe"));
    ASSERT_TRUE(p.Ok());
    ASSERT_TRUE(p.Termine());
    EXPECT_EQ(p.Resultat(), IDOK);
    const std::string image = r + "/racine/d_tmp/Europe";
    EXPECT_EQ(d.CheminResultat, image + ".png");

    const auto requetes = test::Requetes(serveur.Journal(), "request=getmap");
    ASSERT_EQ(requetes.size(), 1u);
    const std::string& q = requetes[0];
    EXPECT_EQ(test::Parametre(q, "version"), c.version);
    EXPECT_EQ(test::Parametre(q, c.v13 ? "CRS" : "SRS"), c.srs);
    // 1.3.0 names the system CRS and 1.1.1 names it SRS; the other name must be absent.
    EXPECT_EQ(test::Parametre(q, c.v13 ? "SRS" : "CRS"), "");
    EXPECT_EQ(test::Parametre(q, "LAYERS"), "pays");
    double b[4];
    ASSERT_EQ(std::sscanf(test::Parametre(q, "BBOX").c_str(), "%lf,%lf,%lf,%lf", &b[0], &b[1], &b[2], &b[3]), 4);
    // Latitude first for a geographic system at 1.3.0.
    const bool inverse = c.v13 && c.type == CProjection::TypeGeographique;
    const double x1 = inverse ? b[1] : b[0], y1 = inverse ? b[0] : b[1];
    const double x2 = inverse ? b[3] : b[2], y2 = inverse ? b[2] : b[3];
    if (c.type == CProjection::TypeGeographique) {
      EXPECT_DOUBLE_EQ(x1, ouest);
      EXPECT_DOUBLE_EQ(y2, nord);
    } else {
      // Both projected cases give x = 6378137 times longitude in radians: -12 degrees gives about
      // -1335833.9 m.
      EXPECT_NEAR(x1, 6378137.0 * ouest * M_PI / 180.0, 0.01) << "projected";
    }
    const int largeur = std::stoi(test::Parametre(q, "WIDTH")), hauteur = std::stoi(test::Parametre(q, "HEIGHT"));
    EXPECT_EQ(hauteur, 400);
    // Width is truncated: in the geographic case 400 times 44/27 is 651.85, which gives 651.
    EXPECT_EQ(largeur, static_cast<int>(hauteur * (x2 - x1) / (y2 - y1)));

    Gdiplus::Bitmap carte((image + ".png").c_str());
    // The image file must exist and decode as a PNG of the requested size.
    ASSERT_EQ(carte.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(static_cast<int>(carte.GetWidth()), largeur);
    EXPECT_EQ(static_cast<int>(carte.GetHeight()), hauteur);
    DescriptionImage description;
    ASSERT_TRUE(LireDescriptionImage((image + ".car").c_str(), description));
    // The corners of the box in the database's projection (a geographic
    // system is drawn as the plate carree of its ellipsoid's axis).
    double xBas, yBas, xHaut, yHaut;
    // Geographic input here is longitude in arc-minutes and 5400 minus latitude in arc-minutes,
    // for the south-west and north-west corners.
    BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(ouest * 60, 5400 - sud * 60, xBas, yBas);
    BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(ouest * 60, 5400 - nord * 60, xHaut, yHaut);
    if (c.type != CProjection::TypeGeographique) {
      EXPECT_NEAR(xBas, x1, 1e-6 * std::fabs(x1));
      EXPECT_NEAR(yBas, y1, 1e-6 * std::fabs(y1));
      EXPECT_NEAR(yHaut, y2, 1e-6 * std::fabs(y2));
    }
    EXPECT_NEAR(description.Xbas, xBas, 1e-6);
    EXPECT_NEAR(description.Ybas, yBas, 1e-6);
    // Resolution times the row count spans the box from bottom to top.
    EXPECT_NEAR(description.Resolution * hauteur, yHaut - yBas, 1e-6 * (yHaut - yBas));
    EXPECT_EQ(description.Colonnes, largeur);
    EXPECT_EQ(description.Lignes, hauteur);
    EXPECT_EQ(description.Orientation, 1);
    EXPECT_EQ(description.Type, 8);

    // The country colour at the countries' centroids, not on the seas.
    auto pixel = [&](double lon, double lat) {
      double x = lon, y = lat;
      if (c.type != CProjection::TypeGeographique)
        BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(lon * 60, 5400 - lat * 60, x, y);
      const int i = static_cast<int>((x - x1) / (x2 - x1) * largeur);
      const int j = static_cast<int>((y2 - y) / (y2 - y1) * hauteur);
      Gdiplus::Color couleur;
      carte.GetPixel(i, j, &couleur);
      return couleur;
    };
    auto pays = [](const Gdiplus::Color& k) {
      // The country colour expected in the image: within 8 of 200, 120, 40 in each channel, with
      // alpha above 200.
      return k.GetA() > 200 && std::abs(k.GetR() - 200) < 8 && std::abs(k.GetG() - 120) < 8 && std::abs(k.GetB() - 40) < 8;
    };
    // Every centroid must land on that colour, and no sea point may.
    for (const auto& [lon, lat] : centroides) EXPECT_TRUE(pays(pixel(lon, lat))) << lon << " " << lat;
    for (const auto& m : mers) EXPECT_FALSE(pays(pixel(m[0], m[1]))) << m[0] << " " << m[1];
  }
}
