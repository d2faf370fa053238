// End to end through the real frame on a copy of the demo root: the
// database opened from the database-open dialog; a zones document made from
// the Document menu; three arcs clicked in the view with the arc tool and
// added with A, two zones made by picking their arcs with the zone tool and
// the zone palette's Add; saved as, closed, opened again and exported as
// a Shapefile from the Document menu; GDAL reads it as two valid polygons touching
// along their shared arc, with the areas of the rings digitised.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "commun/ModesOutil.h"
#include "editing/DialogSaisieZone.h"
#include "editing/TamponSaisie.h"
#include "geodesy/Projection.h"
#include "platform/Fichier.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsBase.h"
#include "resources/IdentifiantsDocument.h"
#include "resources/IdentifiantsEdition.h"
#include "resources/IdentifiantsSaisie.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "resources/IdentifiantsShell.h"
#include "tests/common/BaseEssai.h"
#include "tests/common/Test.h"

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

constexpr int kDocument = 1;
constexpr int kNouveau = 0, kOuvrir = 1, kFermer = 2, kSauverSous = 4;

struct Point {
  double X, Y;  // projected metres of the database's projection
};

// The area of a ring by the shoelace formula.
double Aire(const std::vector<Point>& anneau) {
  double s = 0;
  for (std::size_t i = 0; i < anneau.size(); ++i) {
    const Point& a = anneau[i];
    const Point& b = anneau[(i + 1) % anneau.size()];
    s += a.X * b.Y - b.X * a.Y;
  }
  return std::fabs(s) / 2.0;
}

// The pixel of a projected point, and the projected point that pixel stands
// for: what a click there actually digitises.
CPoint Pixel(const Point& p) {
  double lon, colat;
  BaseOuverte.ProjectionBase->ConvertirProjectionVersGeo(p.X, p.Y, lon, colat);
  CPoint e;
  BaseOuverte.ConvertirGeoVersEcran(lon, colat, e.x, e.y);
  return e;
}
Point Projete(CPoint e) {
  double lon, colat;
  BaseOuverte.ConvertirEcranVersGeo(e.x, e.y, lon, colat);
  Point p;
  BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(lon, colat, p.X, p.Y);
  return p;
}

void Clic(Pilote& vue, CPoint e, UINT drapeaux = 0) {
  vue.Souris(WM_LBUTTONDOWN, e.x, e.y, drapeaux);
  vue.Souris(WM_LBUTTONUP, e.x, e.y, drapeaux);
}

// The middle of an arc's first segment, to pick it.
CPoint MilieuPremierSegment(const std::vector<Point>& arc) {
  const CPoint a = Pixel(arc[0]), b = Pixel(arc[1]);
  return CPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

}  // namespace

TEST(BoutEnBout, ZonesSauveesRouvertesExporteesInterop) {
  if (!test::OutilPresent("ogrinfo")) GTEST_SKIP() << "ogrinfo absent";
  const std::string racine = test::Temporaire() + "/racine";
  test::Executer("cp -r '" + test::Source("data/demo") + "' '" + racine + "'");
  test::RacineEssai dans(racine);
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CDocument* vue = modele.OpenDocumentFile(nullptr, FALSE);
  ASSERT_TRUE(vue && !vue->Vues().empty());
  CMainFrame* cadre = dynamic_cast<CMainFrame*>(vue->Vues()[0]->GetParentFrame());
  ASSERT_NE(cadre, nullptr);
  // The database-open dialog, as at start-up: the demo's first database.
  test::Dialogues().Repondre(IDD_BASE_OUVRIR, [](Pilote& p) { p.Cliquer(IDOK); });
  cadre->SendMessage(WM_COMMAND, ID_BASE_OUVRIR, 0);
  ASSERT_EQ(BaseOuverte.Ouverte, 1);

  // Document > New, zones.
  test::Dialogues().Repondre(IDD_NOUVEAU_DOCUMENT, [](Pilote& p) {
    p.Taper(IDC_NOM_DOCUMENT, "parcelles");
    p.Taper(IDC_ECHELLE, "25000");
    p.Cliquer(IDC_TYPE_ZONE);
    p.Cliquer(IDOK);
  });
  ASSERT_TRUE(plateforme::ChoisirMenu(cadre, {kDocument, kNouveau}));
  ASSERT_EQ(DocumentCourant.Ouvert, 1);
  ASSERT_EQ(DocumentCourant.TypeGraphique, 2);

  // The view shown, its window over the two squares below: a pixel is a
  // few hundred metres.
  cadre->ActivateFrame();
  QApplication::processEvents();
  CView* fenetreVue = vue->Vues()[0];
  const int largeur = Environnement.LargeurClient, hauteur = Environnement.HauteurClient;
  ASSERT_GT(largeur, 200);
  ASSERT_GT(hauteur, 200);
  ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, 950000, 4950000,
                                                                    1250000, 5150000, largeur, hauteur),
            1);
  Pilote pilote(*fenetreVue);

  // Two squares of 100 km side by side in the demo's Mercator, a little
  // wobbly, sharing their middle side.
  const Point hautMilieu{1100000, 5100000}, basMilieu{1100000, 5000000};
  const std::vector<Point> gauche = {hautMilieu, {1000000, 5102000}, {1001000, 5000000}, basMilieu};
  const std::vector<Point> milieu = {basMilieu, {1103000, 5050000}, hautMilieu};
  const std::vector<Point> droite = {hautMilieu, {1201000, 5101000}, {1200000, 4999000}, basMilieu};
  // Each arc clicked point by point with the arc tool, then added with A;
  // the shared nodes are clicked on the same pixels, so the ends meet.
  cadre->ChoisirModeOutil(ModeSaisieArc);
  ASSERT_EQ(cadre->ModeOutil, ModeSaisieArc);
  std::vector<std::vector<Point>> saisis;
  for (const auto* arc : {&gauche, &milieu, &droite}) {
    std::vector<Point> s;
    for (const Point& p : *arc) {
      Clic(pilote, Pixel(p));
      s.push_back(Projete(Pixel(p)));
    }
    ASSERT_EQ(TamponSaisieObjet.NombrePoints, static_cast<int>(arc->size()));
    pilote.Touche(0, 'A');
    ASSERT_EQ(TamponSaisieObjet.NombrePoints, 0);
    saisis.push_back(s);
  }
  ASSERT_EQ(DocumentCourant.NombreArcs, 3);

  // Each zone: its arcs picked with the zone tool (the second with Shift),
  // its key typed in the zone palette, then Add.
  cadre->ChoisirModeOutil(ModeSaisieZone);
  ASSERT_EQ(cadre->ModeOutil, ModeSaisieZone);
  Pilote palette(cadre->BarreSaisieZone);
  struct Z {
    const std::vector<Point>* premier;
    const std::vector<Point>* second;
    const char* cle;
  };
  int zones = 0;
  for (const Z& z : {Z{&gauche, &milieu, "ouest"}, Z{&droite, &milieu, "est"}}) {
    Clic(pilote, MilieuPremierSegment(*z.premier));
    Clic(pilote, MilieuPremierSegment(*z.second), MK_SHIFT);
    ASSERT_EQ(DocumentCourant.SelectionArcs.Nombre, 2) << z.cle;
    ASSERT_TRUE(palette.Taper(IDC_BARRE_CLE, z.cle));
    ASSERT_TRUE(palette.Cliquer(IDC_BARRE_AJOUTER));
    ASSERT_EQ(DocumentCourant.NombreObjets, ++zones) << z.cle;
  }

  // Save as, Close, Open.
  const std::string dossier = racine + "/users/demo";
  test::Dialogues().RepondreFichier(dossier + "/parcelles.car");
  ASSERT_TRUE(plateforme::ChoisirMenu(cadre, {kDocument, kSauverSous}));
  ASSERT_EQ(DocumentCourant.Modifie, 0);
  ASSERT_TRUE(plateforme::ChoisirMenu(cadre, {kDocument, kFermer}));
  ASSERT_EQ(DocumentCourant.Ouvert, 0);
  test::Dialogues().RepondreFichier(dossier + "/parcelles.car");
  ASSERT_TRUE(plateforme::ChoisirMenu(cadre, {kDocument, kOuvrir}));
  ASSERT_EQ(DocumentCourant.Ouvert, 1);
  ASSERT_EQ(DocumentCourant.NombreArcs, 3);

  // The Shapefile of the polygons, in the database's projection.
  const std::string shp = dossier + "/parcelles_shp.shp";
  test::Dialogues().Repondre(IDD_EXPORT_SHAPEFILE, [&](Pilote& p) {
    p.Taper(IDC_EXPORT_CHEMIN, shp.c_str());
    p.Cliquer(IDC_EXPORT_ZONE);
    p.Cliquer(IDC_EXPORT_PROJETEES);
    p.Ok();
  });
  cadre->SendMessage(WM_COMMAND, ID_EXPORTER_SHAPEFILE, 0);
  ASSERT_EQ(test::Dialogues().ReponsesRestantes(), 0u);
  int code = -1;
  const std::string info = test::Executer("ogrinfo -ro -al -so '" + shp + "'", &code);
  ASSERT_EQ(code, 0) << info;
  EXPECT_NE(info.find("Geometry: Polygon"), std::string::npos) << info;
  EXPECT_NE(info.find("Feature Count: 2"), std::string::npos) << info;
  const std::string sql = test::Executer(
      "ogrinfo -ro -q -dialect SQLite -sql \"SELECT ST_IsValid(a.geometry) AS va, ST_IsValid(b.geometry) AS vb, "
      "ST_Touches(a.geometry, b.geometry) AS t, ST_Length(ST_Intersection(a.geometry, b.geometry)) AS l, "
      "ST_Area(a.geometry) AS aa, ST_Area(b.geometry) AS ab FROM parcelles_shp a, parcelles_shp b "
      "WHERE a.ROWID < b.ROWID\" '" + shp + "'",
      &code);
  ASSERT_EQ(code, 0) << sql;
  auto champ = [&](const char* nom) {
    const std::size_t p = sql.find(std::string(nom) + " (");
    if (p == std::string::npos) return std::nan("");
    return std::atof(sql.c_str() + sql.find('=', p) + 1);
  };
  EXPECT_EQ(champ("va"), 1.0) << sql;
  EXPECT_EQ(champ("vb"), 1.0) << sql;
  EXPECT_EQ(champ("t"), 1.0) << sql;
  // They share the middle arc: its length, two segments.
  const std::vector<Point>& milieuSaisi = saisis[1];
  const double commun = std::hypot(milieuSaisi[1].X - milieuSaisi[0].X, milieuSaisi[1].Y - milieuSaisi[0].Y) +
                        std::hypot(milieuSaisi[2].X - milieuSaisi[1].X, milieuSaisi[2].Y - milieuSaisi[1].Y);
  EXPECT_NEAR(champ("l"), commun, commun * 1e-3) << sql;
  // The rings of the points clicked, not of the points wanted: a pixel is
  // some hundreds of metres.
  std::vector<Point> anneauGauche = saisis[0], anneauDroite = saisis[2];
  for (auto it = milieuSaisi.rbegin() + 1; it + 1 != milieuSaisi.rend(); ++it) anneauGauche.push_back(*it);
  for (auto it = milieuSaisi.rbegin() + 1; it + 1 != milieuSaisi.rend(); ++it) anneauDroite.push_back(*it);
  const double ag = Aire(anneauGauche), ad = Aire(anneauDroite);
  const double aa = champ("aa"), ab = champ("ab");
  // Which row is which does not matter.
  const bool direct = std::fabs(aa - ag) < std::fabs(aa - ad);
  EXPECT_NEAR(direct ? aa : ab, ag, ag * 1e-3) << sql;
  EXPECT_NEAR(direct ? ab : aa, ad, ad * 1e-3) << sql;

  DocumentCourant.Reinitialiser();
  BaseOuverte.Fermer();
  cadre->DestroyWindow();
}
