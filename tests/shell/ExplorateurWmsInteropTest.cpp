// End to end through the real frame on a copy of the demo root: the
// database opened, the view put over Europe, the explorer's Web Map Serveur
// category, the loopback MapServer's address typed in the WMS dialog, its
// countries layer chosen, OK; the map comes back in the demo's own system
// and the view draws it where the countries are.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/ListeAffichage.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/FenetreQt.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "platform/SurfaceFenetre.h"
#include "resources/IdentifiantsBase.h"
#include "resources/IdentifiantsExplorateur.h"
#include "resources/IdentifiantsShell.h"
#include "resources/IdentifiantsWeb.h"
#include "shell/GestionFonds.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/Test.h"
#include "tests/webmaps/DialogWMSEssai.h"
#include "tests/webmaps/ServeurWmsEssai.h"
#include "webmaps/DialogWMS.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using plateforme::Pilote;

TEST(ExplorateurWms, CarteSousLesPaysInterop) {
  if (!test::ServeurWmsEssai::Disponible()) GTEST_SKIP() << "mapserv (cgi-mapserver) is not installed";
  const std::string r = test::Temporaire();
  test::ServeurWmsEssai serveur(r + "/serveur", test::Source());
  ASSERT_TRUE(serveur.Pret());
  const std::string racine = r + "/racine";
  test::Executer("cp -r '" + test::Source("data/demo") + "' '" + racine + "'");
  test::RacineEssai dans(racine);
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CDocument* document = modele.OpenDocumentFile(nullptr, FALSE);
  ASSERT_TRUE(document && !document->Vues().empty());
  CMainFrame* cadre = dynamic_cast<CMainFrame*>(document->Vues()[0]->GetParentFrame());
  ASSERT_NE(cadre, nullptr);
  test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](Pilote& p) { p.Cliquer(IDOK); });
  cadre->SendMessage(WM_COMMAND, ID_BASE_OUVRIR, 0);
  ASSERT_EQ(BaseOuverte.Ouverte, 1);
  ASSERT_EQ(BaseOuverte.ProjectionBase->Type, CProjection::TypeMercator);
  cadre->ActivateFrame();
  QApplication::processEvents();
  CView* vue = document->Vues()[0];
  const int largeur = Environnement.LargeurClient, hauteur = Environnement.HauteurClient;
  ASSERT_GT(largeur, 200);
  ASSERT_GT(hauteur, 200);
  // Europe in the demo's Mercator.
  ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, -1300000, 4200000,
                                                                    3500000, 8500000, largeur, hauteur),
            1);

  // The explorer: Web Map Serveur opens the WMS dialog; the server's
  // address typed, Open, the countries layer, a name, OK.
  bool termine = false;
  std::string chemin;
  test::Dialogues().Repondre(IDD_EXPLORATEUR, [&](Pilote& explorateur) {
    test::Dialogues().Repondre(IDD_WMS, [&](Pilote& p) {
      p.Taper(IDC_WMS_ADRESSE, serveur.Adresse().c_str());
      p.Cliquer(IDC_WMS_OUVRIR);
      p.ChoisirNoeud(IDC_WMS_COUCHES, {"demo", "Pays et fronti\xe8res"});
      p.Cliquer(IDC_WMS_AJOUTER);
      p.Taper(IDC_WMS_NOM_IMAGE, "Europe WMS");
      p.Ok();
      termine = p.Termine();
      chemin = static_cast<CDialogWMS&>(p.Fenetre()).CheminResultat;
    });
    explorateur.Cliquer(IDC_CATEGORIE_WMS);
    explorateur.Ok();
  });
  cadre->SendMessage(WM_COMMAND, ID_AFFICHAGE_EXPLORATEUR, 0);
  ASSERT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  ASSERT_TRUE(termine);
  EXPECT_EQ(chemin, std::string(BaseOuverte.RepertoireTemporaire) + "/Europe WMS.png");
  ASSERT_GE(Fonds.Liste->Nombre, 1);
  EXPECT_EQ(Fonds.Liste->Types[0], ListeAffichage::GenreImage);
  // The request: the demo's World Mercator, found by its listed code.
  const auto requetes = test::Requetes(serveur.Journal(), "request=getmap");
  ASSERT_EQ(requetes.size(), 1u);
  EXPECT_EQ(test::Parametre(requetes[0], "SRS"), "EPSG:3395");
  EXPECT_EQ(test::Parametre(requetes[0], "LAYERS"), "pays");
  EXPECT_EQ(test::Parametre(requetes[0], "HEIGHT"), std::to_string(hauteur));

  // The view: the map's colour under the countries' centroids, not on the
  // seas around them.
  vue->Invalidate();
  plateforme::Widget(vue->m_hWnd)->repaint();
  const QImage& image = *plateforme::SurfaceClient(vue);
  image.save(QString::fromStdString(test::Sortie() + "/vue.png"));
  // The rows painted: a surface left larger by an earlier test of the same
  // process keeps its blank rows below.
  int peint = 0;
  while (peint < image.height() && image.pixel(5, peint) != image.pixel(5, image.height() - 1)) ++peint;
  if (peint == 0 || peint == image.height() - 1) peint = image.height();
  // The view keeps the client's proportions: only points well inside it.
  auto ecran = [&](double lon, double lat, int& x, int& y) {
    BaseOuverte.ConvertirGeoVersEcran(lon * 60.0, 5400.0 - lat * 60.0, x, y);
    // The frame may have grown since the window was set: the part drawn is
    // the one of the sizes the window and the request were made for.
    const int l = std::min({image.width(), Environnement.LargeurClient, largeur});
    const int h = std::min({image.height(), Environnement.HauteurClient, hauteur, peint});
    return x >= 10 && y >= 10 && x < l - 10 && y < h - 10;
  };
  auto couleur = [&](double lon, double lat) {
    int x = 0, y = 0;
    return ecran(lon, lat, x, y) ? image.pixel(x, y) : qRgb(0, 0, 0);
  };
  auto pays = [](QRgb c) {
    return std::abs(qRed(c) - 200) < 8 && std::abs(qGreen(c) - 120) < 8 && std::abs(qBlue(c) - 40) < 8;
  };
  int centroides = 0;
  for (const auto& [lon, lat] : test::CentroidesPays()) {
    int x, y;
    if (lon > 32 || !ecran(lon, lat, x, y) || centroides == 20) continue;
    ++centroides;
    EXPECT_TRUE(pays(couleur(lon, lat))) << lon << " " << lat << " at " << x << "," << y << " of "
                                         << image.width() << "x" << image.height() << " client "
                                         << Environnement.LargeurClient << "x" << Environnement.HauteurClient;
  }
  EXPECT_EQ(centroides, 20);
  int mers = 0;
  for (const auto& m : std::vector<std::pair<double, double>>{{-9, 45}, {-4, 46}, {3, 55}, {5, 39}, {19, 57}, {-6, 50}}) {
    int x, y;
    if (!ecran(m.first, m.second, x, y)) continue;
    ++mers;
    EXPECT_FALSE(pays(couleur(m.first, m.second))) << m.first << " " << m.second;
  }
  EXPECT_GE(mers, 3);
  // Base > Close releases the display list before the frame goes.
  cadre->SendMessage(WM_COMMAND, ID_BASE_FERMER, 0);
  EXPECT_EQ(BaseOuverte.Ouverte, 0);
  EXPECT_EQ(Fonds.Liste, nullptr);
  cadre->DestroyWindow();
}
