// Digitising in the view with the mouse and keys: vertices of arcs and
// lines with the palettes' Add and close, points and centroids, the
// constraints of the options, the continuous capture and the rubber
// segment's pixels.
#include "tests/shell/VueEssai.h"

#include "commun/PaletteLumora.h"
#include "platform/ObjetsGdi.h"
#include "shell/ActionsPalettes.h"
#include "shell/OutilsVue.h"

#include <QKeyEvent>

#include <algorithm>
#include <string>
#include <vector>

using testvue::Pixel;
using testvue::VueEssai;

namespace {

using Saisie = VueEssai;

bool Actif(CDialog& palette, int id) { return palette.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

std::vector<CPointQuiral> Sommets(const CArc& arc) {
  std::vector<CPointQuiral> s;
  for (int i = 0; i < arc.NombreSommets; ++i) s.push_back(arc.Sommets[static_cast<std::size_t>(i)]);
  return s;
}

bool MemesSommets(const std::vector<CPointQuiral>& a, const std::vector<CPointQuiral>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

QRgb Resolue(COLORREF c) {
  const COLORREF r = plateforme::ResoudreCouleur(c, &PaletteEcran);
  return qRgb(GetRValue(r), GetGValue(r), GetBValue(r));
}

}  // namespace

// Zones document: arcs clicked in the view, added with A and closed with S;
// the engine snaps their ends and splits the arcs they cross. Saved and
// read back, the document holds exactly the arcs the engine makes of the
// same clicks.
TEST_F(Saisie, ArcsDUnDocumentDeZonesAccrochesEtCoupesCommeLeMoteur) {
  m.Document(0);
  Preferences.AutoIntersection = 1;  // new arcs divided where they cross
  Mode(ModeSaisieArc);
  CDialog& palette = m.cadre->BarreSaisieArc;
  ASSERT_TRUE(palette.m_hWnd);
  const std::vector<std::vector<std::pair<int, int>>> traces = {
      {{100, 100}, {300, 100}},              // A
      {{200, 50}, {200, 250}, {260, 250}},   // crosses the first arc
      {{303, 102}, {303, 200}},              // starts 3 pixels from its end
  };
  std::vector<std::vector<CPointQuiral>> cliques;
  for (const auto& trace : traces) {
    for (auto [x, y] : trace) Clic(x, y);
    EXPECT_EQ(palette.GetDlgItemInt(palettes::kNombrePoints), trace.size());
    EXPECT_TRUE(Actif(palette, palettes::kAjouter));
    EXPECT_TRUE(Actif(palette, palettes::kAnnuler));
    EXPECT_EQ(Actif(palette, palettes::kFermer), trace.size() >= 3);
    EXPECT_FALSE(Actif(palette, palettes::kPremierPoint));
    std::vector<CPointQuiral> p;
    for (int i = 0; i < TamponSaisieObjet.NombrePoints; ++i)
      p.emplace_back(TamponSaisieObjet.Points[i][0], TamponSaisieObjet.Points[i][1]);
    cliques.push_back(p);
    Touche('A');
    EXPECT_EQ(TamponSaisieObjet.NombrePoints, 0);
    EXPECT_FALSE(Actif(palette, palettes::kAjouter));
    EXPECT_TRUE(Actif(palette, palettes::kPremierPoint));
  }
  // A closed arc by S: three clicks, the first point again, stored.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{400, 300}, {450, 300}, {450, 350}}) Clic(x, y);
  Touche('S');
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 0);
  cliques.push_back({CPointQuiral(testvue::Montage::Geo(400, 300)), testvue::Montage::Geo(450, 300),
                     testvue::Montage::Geo(450, 350), testvue::Montage::Geo(400, 300)});
  // Split at the crossing: four pieces and the closed arc.
  ASSERT_EQ(DocumentCourant.NombreArcs, 6);
  const std::string chemin = m.dossier + "/essai";
  ASSERT_EQ(DocumentCourant.SauverSousNom(chemin.c_str()), 1);
  std::vector<std::vector<CPointQuiral>> vus;
  for (int a = 0; a < DocumentCourant.NombreArcs; ++a) vus.push_back(Sommets(*DocumentCourant.Arcs[a]));

  // The engine alone on the same points.
  m.Document(0);
  for (const auto& p : cliques) {
    TamponSaisieObjet.TerminerArc();
    for (const CPointQuiral& q : p) TamponSaisieObjet.AjouterPoint(q.x, q.y);
    DocumentCourant.AjouterArcSaisi(0, 0);
  }
  TamponSaisieObjet.TerminerArc();
  ASSERT_EQ(DocumentCourant.NombreArcs, static_cast<int>(vus.size()));
  std::vector<std::vector<CPointQuiral>> moteur;
  for (int a = 0; a < DocumentCourant.NombreArcs; ++a) moteur.push_back(Sommets(*DocumentCourant.Arcs[a]));

  DocumentCourant.Reinitialiser();
  ASSERT_EQ(DocumentCourant.LireDocument(chemin.c_str()), 1);
  ASSERT_EQ(DocumentCourant.NombreArcs, static_cast<int>(moteur.size()));
  for (int a = 0; a < DocumentCourant.NombreArcs; ++a) {
    EXPECT_TRUE(MemesSommets(Sommets(*DocumentCourant.Arcs[a]), moteur[static_cast<std::size_t>(a)])) << "arc " << a;
    EXPECT_TRUE(MemesSommets(vus[static_cast<std::size_t>(a)], moteur[static_cast<std::size_t>(a)])) << "arc " << a;
  }
  // The third arc's start snapped onto the first arc's end.
  const CPointQuiral bout = cliques[0][1], fin = cliques[2][1];
  EXPECT_TRUE(std::any_of(moteur.begin(), moteur.end(), [&](const std::vector<CPointQuiral>& s) {
    return s.front().x == bout.x && s.front().y == bout.y && s.back().x == fin.x && s.back().y == fin.y;
  }));
}

// Lines document: the right button takes the last vertex back, A adds the
// line with the palette's key and shows the next automatic key; S closes
// the line without storing it; A needs two points, S three.
TEST_F(Saisie, LignesBoutonDroitAjoutEtCleSuivante) {
  m.Document(1, 3);
  DocumentCourant.PrefixeCle = "R";
  DocumentCourant.CleNbChiffres = 4;
  DocumentCourant.CleValeurInitiale = 6;
  Mode(ModeSaisieArc);
  CDialog& palette = m.cadre->BarreSaisieLigne;
  CString automatique;
  palette.GetDlgItemText(palettes::kCle, automatique);
  EXPECT_EQ(std::string(automatique), "R0006");
  palette.SetDlgItemText(palettes::kValeur, "12.5");
  Clic(100, 100);
  Touche('A');  // one point: nothing
  Touche('S');
  EXPECT_EQ(DocumentCourant.NombreObjets, 0);
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 1);
  Clic(150, 100);
  Clic(150, 160);
  Droit(150, 160);
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 2);
  EXPECT_EQ(TamponSaisieObjet.NombrePointsRetablissables, 1);
  EXPECT_TRUE(Actif(palette, palettes::kRetablir));
  EXPECT_FALSE(Actif(palette, palettes::kFermer));
  Touche('S');  // two points: nothing
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 2);
  Clic(200, 160);
  Touche(VK_F4);  // closed, not stored
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 4);
  EXPECT_EQ(DocumentCourant.NombreObjets, 0);
  Touche(VK_NUMPAD1);
  ASSERT_EQ(DocumentCourant.NombreObjets, 1);
  char cle[CDocumentVecteur::MaxTailleCle + 2];
  double valeur;
  DocumentCourant.LireCleValeur(0, cle, valeur);
  EXPECT_STREQ(cle, "R0006");
  EXPECT_EQ(valeur, 12.5);
  EXPECT_EQ(DocumentCourant.Arcs[0]->NombreSommets, 4);
  CString suivante;
  palette.GetDlgItemText(palettes::kCle, suivante);
  EXPECT_EQ(std::string(suivante), "R0007");
}

// Points document: the click marks the point and enables Add, A stores it;
// without a marked point A does nothing. Zones document: the click in mode
// 5 is the centroid mark and enables the zone palette's Add.
TEST_F(Saisie, PointsEtCentroide) {
  m.Document(2, 3);
  Mode(ModeSaisiePoint);
  CDialog& palette = m.cadre->BarreSaisiePoint;
  Touche('A');
  EXPECT_EQ(DocumentCourant.NombreObjets, 0);
  EXPECT_FALSE(Actif(palette, palettes::kAjouter));
  Clic(120, 80);
  EXPECT_EQ(TamponSaisieObjet.PointSaisi, 1);
  EXPECT_TRUE(Actif(palette, palettes::kAjouter));
  palette.SetDlgItemText(palettes::kCle, "P1");
  Touche('A');
  ASSERT_EQ(DocumentCourant.NombreObjets, 1);
  const CPoint p = PixelDe(DocumentCourant.Coordonnees[0], DocumentCourant.Coordonnees[1]);
  EXPECT_EQ(p, CPoint(120, 80));
  EXPECT_EQ(TamponSaisieObjet.PointSaisi, 0);

  m.Document(0);
  Mode(ModeSaisiePoint);
  Clic(60, 70);
  EXPECT_EQ(TamponSaisieObjet.PointSaisi, 1);
  EXPECT_EQ(PixelDe(TamponSaisieObjet.PointSaisiGeo[0], TamponSaisieObjet.PointSaisiGeo[1]), CPoint(60, 70));
  EXPECT_TRUE(Actif(m.cadre->BarreSaisieZone, palettes::kAjouter));
}

// Fixed length and angle: 100 m at 2 m per pixel puts a click 10 pixels
// to the right 50 pixels to the right; angle 0 continues the last segment
// at the click's distance; a click on the last pixel stays where it is.
TEST_F(Saisie, ContraintesDeLongueurEtDAngle) {
  m.Document(0);
  Echelle(2.0);
  Mode(ModeSaisieArc);
  Preferences.DistanceImposee = 1;
  Preferences.ValeurDistanceImposee = 100.0;
  Clic(100, 100);
  Clic(110, 100);
  EXPECT_EQ(CPoint(TamponSaisieObjet.DernierPointEcran[0], TamponSaisieObjet.DernierPointEcran[1]), CPoint(150, 100));
  EXPECT_EQ(PixelDe(TamponSaisieObjet.Points[1][0], TamponSaisieObjet.Points[1][1]), CPoint(150, 100));
  Clic(150, 100);  // on the last pixel: no direction, the click stays
  EXPECT_EQ(PixelDe(TamponSaisieObjet.Points[2][0], TamponSaisieObjet.Points[2][1]), CPoint(150, 100));

  struct Cas {
    int x, y;
    CPoint attendu;
  };
  Preferences.DistanceImposee = 0;
  Preferences.AngleImpose = 1;
  Preferences.ValeurAngleImpose = 0.0;
  TamponSaisieObjet.TerminerArc();
  Clic(100, 100);
  Clic(130, 140);  // first segment (30, 40): length 50
  for (const Cas& c : {Cas{130, 240, CPoint(190, 220)}, Cas{130, 140, CPoint(130, 140)}}) {
    // A click 100 pixels away in any direction; a click on the last pixel
    // has no length and stays.
    int x = c.x, y = c.y;
    vue::AppliquerContraintes(x, y);
    EXPECT_EQ(CPoint(x, y), c.attendu) << c.x << "," << c.y;
  }
  Clic(130, 240);
  EXPECT_EQ(CPoint(TamponSaisieObjet.DernierPointEcran[0], TamponSaisieObjet.DernierPointEcran[1]), CPoint(190, 220));
}

// Continuous capture by distance: with ".SaisieUp" 1 the first click turns
// the stream on and moves alone take vertices until the next click; with 0
// only moves with the button held do. By area, a single vertex counts as a
// large area; a straight continuation has none.
TEST_F(Saisie, SaisieContinueParDistanceEtParSurface) {
  m.Document(1);
  Mode(ModeSaisieArc);
  TamponSaisie& t = TamponSaisieObjet;
  t.ModeSaisieArcs = TamponSaisie::SaisieContinueDistance;
  Preferences.SaisieUp = 1;
  Clic(100, 100);
  EXPECT_EQ(t.SaisieContinueActive, 1);
  Bouger(102, 100, 0);  // 4 squared pixels: not beyond 16
  Bouger(110, 100, 0);
  Bouger(120, 100, 0);
  EXPECT_EQ(t.NombrePoints, 3);
  Clic(130, 100);
  EXPECT_EQ(t.SaisieContinueActive, 0);
  EXPECT_EQ(t.NombrePoints, 4);
  Bouger(150, 100, 0);
  EXPECT_EQ(t.NombrePoints, 4);

  t.TerminerArc();
  Preferences.SaisieUp = 0;
  Clic(100, 200);
  EXPECT_EQ(t.SaisieContinueActive, 0);
  Bouger(120, 200, 0);
  EXPECT_EQ(t.NombrePoints, 1);
  Presser(140, 200);
  Bouger(160, 200, MK_LBUTTON);
  Relacher(160, 200);
  EXPECT_EQ(t.NombrePoints, 3);

  t.TerminerArc();
  t.ModeSaisieArcs = TamponSaisie::SaisieContinueSurface;
  Preferences.SaisieUp = 1;
  Clic(100, 300);
  Bouger(101, 300, 0);  // one vertex: the area counts as 100,000
  EXPECT_EQ(t.NombrePoints, 2);
  Bouger(140, 300, 0);  // on the line: no area
  EXPECT_EQ(t.NombrePoints, 2);
  Bouger(140, 310, 0);  // |(1, 0) x (39, 10)| = 10: not above 20
  EXPECT_EQ(t.NombrePoints, 2);
  Bouger(140, 330, 0);  // 30
  EXPECT_EQ(t.NombrePoints, 3);
}

// The rubber segment is drawn in not-XOR: moved away and back it leaves
// the view's surface as it was; the fixed segments are in ".CouleurSaisie".
TEST_F(Saisie, PixelsDuSegmentElastique) {
  m.Document(1);
  Mode(ModeSaisieArc);
  m.cadre->AfficherEchelleGraphique = 0;
  Preferences.CouleurSaisie = PALETTEINDEX(249);
  Clic(100, 100);
  const QImage avant = m.Peindre().copy();
  Bouger(260, 180, 0);
  const QImage* surface = plateforme::SurfaceClient(m.vue);
  EXPECT_NE(*surface, avant);
  Bouger(100, 100, 0);
  EXPECT_EQ(*surface, avant);
  Bouger(200, 100, 0);
  Clic(200, 100);
  const QRgb saisie = Resolue(Preferences.CouleurSaisie);
  for (int x : {110, 150, 190}) EXPECT_EQ(Pixel(*surface, x, 100), saisie) << x;
  // The paint draws the same.
  const QImage& peint = m.Peindre();
  for (int x : {110, 150, 190}) EXPECT_EQ(Pixel(peint, x, 100), saisie) << x;

  // A paint in the middle of a drag draws the rubber rectangle as the mouse
  // left it, so that the next move still erases it.
  const QRgb fond = Resolue(Environnement.CouleurFond);
  Mode(ModeZoomRectangle);
  Presser(300, 300);
  Bouger(400, 350);
  EXPECT_NE(Pixel(m.Peindre(), 350, 300), fond);
  Bouger(310, 310);
  EXPECT_EQ(Pixel(*surface, 350, 300), fond);
  EXPECT_NE(Pixel(*surface, 305, 300), fond);
  Relacher(300, 300);
}

// Alt is the menu bar's: pressed alone while an arc is being digitised (to
// reach a menu), then Esc (to leave the menu bar), it changes neither the
// tool nor its palette nor the points clicked.
TEST_F(Saisie, AltPuisEchapGardentOutilEtPoints) {
  m.Document(0);
  Mode(ModeSaisieArc);
  CDialog& palette = m.cadre->BarreSaisieArc;
  ASSERT_TRUE(palette.m_hWnd);
  Clic(100, 100);
  Clic(150, 120);
  ASSERT_EQ(TamponSaisieObjet.NombrePoints, 2);
  ASSERT_TRUE(palette.IsWindowVisible());
  auto touche = [&](QEvent::Type type, int cle, Qt::KeyboardModifiers modificateurs) {
    QKeyEvent e(type, cle, modificateurs);
    QApplication::sendEvent(m.widget, &e);
  };
  touche(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  touche(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  touche(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  touche(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(m.cadre->ModeOutil, ModeSaisieArc);
  EXPECT_TRUE(palette.IsWindowVisible());
  EXPECT_EQ(TamponSaisieObjet.NombrePoints, 2);
  // F3 stays the view's pan key.
  touche(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
  EXPECT_EQ(m.cadre->ModeOutil, ModeDeplacementVue);
}
