// The study-window dialogs: corners typed in degrees or metres with their
// checks, the description texts in three languages, the confirmation of a
// proposed window; and the web-map page's centre and zoom level.
#include "commun/Utilitaires.h"
#include "shell/DialogWindCoordonnees.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "document/DocumentVecteur.h"
#include "editing/TamponSaisie.h"
#include "platform/Fichier.h"
#include "platform/FrameWnd.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsCadre.h"
#include "shell/CarteWeb.h"
#include "shell/DialogBrowser.h"
#include "shell/DialogWindDescription.h"
#include "shell/MainFrame.h"
#include "resources/IdentifiantsShell.h"
#include "tests/shell/CadreCommandes.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/Test.h"
#include "webmaps/CarteWebHtml.h"

#include <cmath>
#include <cstdio>
#include <string>

using plateforme::Pilote;

namespace {

struct Base : testcadre::CadreCommandes {
  Base() : CadreCommandes(2) {
    BaseOuverte.ProjectionBase = new CProjection();
    CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
    f.DefinirEmprise(-600, 3000, 600, 2400);
    f.DefinirFenetre(BaseOuverte.ProjectionBase, 0, 0, 600, 300, 400, 300);
  }
  ~Base() {
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.ProjectionBase = nullptr;
  }
};

// Types one value: degrees, minutes, seconds and the hemisphere button.
void TaperValeur(Pilote& p, int id, const char* d, const char* m, const char* s, bool ouestOuSud) {
  p.Taper(id, d);
  p.Taper(id + 1, m);
  p.Taper(id + 2, s);
  p.Cliquer(ouestOuSud ? id + 4 : id + 3);
}

}  // namespace

TEST(DialoguesFenetre, CoordonneesGeographiques) {
  Base b;
  struct Cas {
    const char* lon2[3];
    const char* lat1[3];
    const char* message;  // nullptr: accepted
  };
  const Cas cas[] = {
      {{"180", "0", "0"}, {"40", "0", "0"}, nullptr},
      {{"180", "0", "1"}, {"40", "0", "0"}, "Error in longitude !"},
      {{"10", "0", "0"}, {"90", "0", "0.0001"}, "Error in latitude !"},
      {{"10", "0", "0"}, {"90", "0", "0"}, nullptr},
  };
  for (const Cas& k : cas) {
    CDialogWindCoordonnees d;
    Pilote p = Pilote::Ouvrir(d);
    TaperValeur(p, IDC_WIND_LONGITUDE1, "5", "0", "0", true);
    TaperValeur(p, IDC_WIND_LATITUDE1, k.lat1[0], k.lat1[1], k.lat1[2], false);
    TaperValeur(p, IDC_WIND_LONGITUDE2, k.lon2[0], k.lon2[1], k.lon2[2], false);
    TaperValeur(p, IDC_WIND_LATITUDE2, "45", "0", "0", false);
    if (k.message) test::Boites().Repondre(IDOK);
    p.Ok();
    EXPECT_EQ(p.Termine(), k.message == nullptr) << k.lon2[0];
    if (k.message) {
      EXPECT_EQ(test::Boites().Boites().back().texte, k.message);
    }
  }
  // The latitudes in either order give the same window; the longitudes keep
  // the order typed.
  double y[2][2];
  for (int ordre = 0; ordre < 2; ++ordre) {
    CDialogWindCoordonnees d;
    Pilote p = Pilote::Ouvrir(d);
    TaperValeur(p, IDC_WIND_LONGITUDE1, "2", "0", "0", false);
    TaperValeur(p, IDC_WIND_LATITUDE1, ordre ? "47" : "44", "0", "0", false);
    TaperValeur(p, IDC_WIND_LONGITUDE2, "4", "30", "0", false);
    TaperValeur(p, IDC_WIND_LATITUDE2, ordre ? "44" : "47", "0", "0", false);
    p.Ok();
    ASSERT_TRUE(p.Termine());
    y[ordre][0] = d.y1, y[ordre][1] = d.y2;
    EXPECT_LT(d.x1, d.x2);
    EXPECT_NEAR(d.x2 - d.x1, 150.0, 1e-9);
    EXPECT_NEAR(d.y2 - d.y1, 180.0, 1e-9);
  }
  EXPECT_DOUBLE_EQ(y[0][0], y[1][0]);
  EXPECT_DOUBLE_EQ(y[0][1], y[1][1]);
}

TEST(DialoguesFenetre, CoordonneesProjetees) {
  Base b;
  CDialogWindProjection d;
  // Starts from the current window, each value rounded down to a metre.
  EXPECT_DOUBLE_EQ(d.X1, std::floor(BaseOuverte.FenetreEtudeCourante->FenetreProjetee[0]));
  Pilote p = Pilote::Ouvrir(d);
  p.Taper(IDC_WIND_X1, "100");
  p.Taper(IDC_WIND_X2, "50");
  test::Boites().Repondre(IDOK);
  p.Ok();
  EXPECT_FALSE(p.Termine());
  EXPECT_EQ(test::Boites().Boites().back().texte, "Wrong window !");
  p.Taper(IDC_WIND_X2, "100");  // equal corners pass the dialog
  p.Ok();
  EXPECT_TRUE(p.Termine());
}

TEST(DialoguesFenetre, DescriptionEnTroisLangues) {
  struct Cas {
    int langue;
    const char* longitude;
    const char* latitude;
  };
  // The window's south-west corner lies at 10° W (extent's west edge), 40° N.
  const Cas cas[] = {
      {0, "   10 degrés   0 minutes   0.00 sec  ouest", "   40 degrés   0 minutes   0.00 sec  nord"},
      {1, "   10 grados   0 minutos   0.00 sec  oeste", "   40 grados   0 minutos   0.00 sec  norte"},
      {2, "   10 degrees   0 minutes   0.00 seconds  west", "   40 degrees   0 minutes   0.00 seconds  north"},
  };
  for (const Cas& k : cas) {
    Base b;
    Environnement.DefinirLangue(k.langue);  // after the frame, which sets its own
    CDialogWindDescription d;
    EXPECT_EQ(std::string(d.Longitude1.GetString()), k.longitude);
    EXPECT_EQ(std::string(d.Latitude1.GetString()), k.latitude);
    EXPECT_EQ(std::string(d.Resolution.GetString()), "   4000 ");
    // The projected upper-right corner is the client-fitted one.
    const CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
    char attendu[128];
    std::snprintf(attendu, sizeof attendu, "  x = %16.2f        y = %16.2f", f.FenetreProjetee[2],
                  f.FenetreProjetee[3]);
    EXPECT_EQ(std::string(d.Projete2.GetString()), attendu);
    CDialogWindConfirmer c(f.Fenetre[0], f.Fenetre[1], f.Fenetre[2], f.Fenetre[3]);
    double lon, colat, X, Y;
    f.ConvertirFenetreVersDocument(f.Fenetre[2], f.Fenetre[3], lon, colat);
    BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(lon, colat, X, Y);
    std::snprintf(attendu, sizeof attendu, "  x = %16.2f        y = %16.2f", X, Y);
    EXPECT_EQ(std::string(c.Projete2.GetString()), attendu);
    EXPECT_NE(c.Projete2, d.Projete2);
  }
}

TEST(DialoguesFenetre, CarteWeb) {
  struct Cas {
    double metres;
    int niveau;
  };
  const Cas cas[] = {{50000, 1}, {1000, 7}, {625, 8}, {0.5, 18}, {0.376, 18}, {0.375, 20}, {0.2, 20}};
  for (const Cas& k : cas) EXPECT_EQ(NiveauZoomCarteWeb(k.metres), k.niveau) << k.metres;

  const std::string d = test::Temporaire();
  std::FILE* f = std::fopen((d + "/page.htm").c_str(), "w");
  ASSERT_NE(f, nullptr);
  EcrireCarteWebHtml(f, 800, 600, 2.35, 48.85, 7, 0);
  std::fclose(f);
  const std::string page = test::LireOctets(d + "/page.htm");
  EXPECT_NE(page.find("var dX=2.35000000;\nvar dY=48.85000000;\nvar ZoomLevel=7;\n"), std::string::npos);
  EXPECT_NE(page.find("setMapType(G_SATELLITE_MAP);mapCity.setZoom"), std::string::npos);
  EXPECT_NE(page.find("key=\"\n"), std::string::npos);
  EXPECT_NE(page.find("width: 800px; height: 600px;"), std::string::npos);

  // The centre: half a page east of the window's west edge, mid-height.
  Base b;
  const CFenetreEtude& w = *BaseOuverte.FenetreEtudeCourante;
  double lon, lat;
  const int niveau = CentrerCarteWeb(w, 0, lon, lat);
  EXPECT_EQ(niveau, NiveauZoomCarteWeb(w.EchelleInverse));
  EXPECT_NEAR(lon, -10.0, 1e-9);
  EXPECT_NEAR(lat, 42.5, 1e-9);
}

TEST(DialoguesFenetre, CopieEcranEtCarteWebParLesCommandes) {
  Base b;
  ASSERT_NE(b.cadre, nullptr);
  b.cadre->ActiverMenus();
  const std::string d = test::Temporaire();
  CopierTronque(BaseOuverte.RepertoireUtilisateur, sizeof BaseOuverte.RepertoireUtilisateur, d.c_str());
  // Display > Recopie d'écran: the dialog's name, folder and size. With no
  // document open, the folder offered is the home folder, which exists and
  // may be written in.
  std::string offert;
  DocumentCourant.Chemin[0] = '\0';
  test::Dialogues().Repondre(335, [&](Pilote& p) {
    offert = p.Texte(1165);
    p.Taper(1164, "vue");
    p.Taper(1165, d.c_str());
    p.Cliquer(1021);
    p.Ok();
  });
  b.cadre->SendMessage(WM_COMMAND, ID_COPIE_ECRAN, 0);
  const std::string jpeg = test::LireOctets(d + "/vue.jpg");
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
  EXPECT_STREQ(b.cadre->NomCapture, "vue");
  EXPECT_EQ(offert, plateforme::DossierPersonnel());
  EXPECT_TRUE(plateforme::DossierModifiable(offert.c_str()));
  // Cancel writes nothing.
  test::Dialogues().Repondre(335, [&](Pilote& p) {
    p.Taper(1164, "autre");
    p.Annuler();
  });
  b.cadre->SendMessage(WM_COMMAND, ID_COPIE_ECRAN, 0);
  EXPECT_TRUE(test::LireOctets(d + "/autre.jpg").empty());

  // Display > Google Maps: the page written and shown, once.
  b.cadre->SendMessage(WM_COMMAND, ID_CARTE_WEB, 0);
  const std::string page = test::LireOctets(d + "/GoogleMaps.htm");
  ASSERT_NE(page.find("var ZoomLevel="), std::string::npos);
  ASSERT_TRUE(NavigateurCarteWeb.Controle);
  EXPECT_NE(std::string(NavigateurCarteWeb.Controle->TexteAffiche().GetString()).find("var ZoomLevel="),
            std::string::npos);
  // A window change rewrites the page in the open window.
  CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
  ASSERT_TRUE(f.ChangerFenetre(BaseOuverte.ProjectionBase, 100, 100, 110, 107.5, 400, 300));
  b.cadre->ActualiserCarteWeb();
  EXPECT_NE(test::LireOctets(d + "/GoogleMaps.htm"), page);
  // Closed by the user: forgotten at the next refresh.
  NavigateurCarteWeb.OnClose();
  b.cadre->ActualiserCarteWeb();
  EXPECT_FALSE(NavigateurCarteWeb.Controle);
  EXPECT_EQ(NavigateurCarteWeb.m_hWnd, nullptr);
}

TEST(DialoguesFenetre, FenetreProjeteeEtMiseAJourDeLEcran) {
  Base b;
  ASSERT_NE(b.cadre, nullptr);
  b.cadre->ActiverMenus();
  // The client size is the view's: later frames of the suite read it.
  const test::TailleClientGardee tailleClient;
  Environnement.LargeurClient = 400;
  Environnement.HauteurClient = 300;
  CFenetreEtude& f = *BaseOuverte.FenetreEtudeCourante;
  ASSERT_TRUE(f.DefinirFenetre(BaseOuverte.ProjectionBase, 0, 0, 600, 450, 400, 300));
  // A clicked point whose pixel the new window must move.
  TamponSaisie& t = TamponSaisieObjet;
  t.PointSaisi = 1;
  double lon, colat;
  f.ConvertirFenetreVersDocument(150, 100, lon, colat);
  t.PointSaisiGeo[0] = lon, t.PointSaisiGeo[1] = colat;
  BaseOuverte.ConvertirGeoVersEcran(lon, colat, t.PointSaisiEcran[0], t.PointSaisiEcran[1]);
  const int avant[2] = {t.PointSaisiEcran[0], t.PointSaisiEcran[1]};
  DocumentCourant.ARedessiner = 0;
  const double X1 = f.FenetreProjetee[0], Y1 = f.FenetreProjetee[1];
  const double l = f.FenetreProjetee[2] - X1, h = f.FenetreProjetee[3] - Y1;
  // Window > Projection: the middle quarter of the window.
  test::Dialogues().Repondre(IDD_WIND_PROJECTION, [&](Pilote& p) {
    char t1[64];
    std::snprintf(t1, sizeof t1, "%.0f", X1 + l / 4);
    p.Taper(IDC_WIND_X1, t1);
    std::snprintf(t1, sizeof t1, "%.0f", Y1 + h / 4);
    p.Taper(IDC_WIND_Y1, t1);
    std::snprintf(t1, sizeof t1, "%.0f", X1 + 3 * l / 4);
    p.Taper(IDC_WIND_X2, t1);
    std::snprintf(t1, sizeof t1, "%.0f", Y1 + 3 * h / 4);
    p.Taper(IDC_WIND_Y2, t1);
    p.Ok();
  });
  b.cadre->SendMessage(WM_COMMAND, ID_FENETRE_PROJECTION, 0);
  EXPECT_NEAR(f.FenetreProjetee[0], X1 + l / 4, 1.0);
  EXPECT_EQ(f.NiveauZoom, 1);
  // The screen brought up to date: the clicked point's pixel, the redraw flag.
  int x, y;
  BaseOuverte.ConvertirGeoVersEcran(lon, colat, x, y);
  EXPECT_EQ(t.PointSaisiEcran[0], x);
  EXPECT_EQ(t.PointSaisiEcran[1], y);
  EXPECT_NE(t.PointSaisiEcran[0], avant[0]);
  EXPECT_EQ(DocumentCourant.ARedessiner, 1);
  t.PointSaisi = 0;
  // Window > Document is grey without a document.
  EXPECT_TRUE(plateforme::ApparenceMenu(b.cadre, {5, 6}).grisee);
}
