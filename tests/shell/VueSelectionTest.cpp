// Selection and editing in the view with the mouse and keys: vertex drags
// with the automatic join and the locked nodes, arcs by rectangle, points
// by click and small rectangle, the right button, added vertices, moves of
// the selection, and the view's keys by tool mode and document type.
#include "tests/shell/VueEssai.h"

#include "platform/Menu.h"
#include "resources/IdentifiantsControles.h"
#include "resources/IdentifiantsEdition.h"
#include "resources/IdentifiantsSaisie.h"
#include "shell/SommetsVue.h"

#include <QElapsedTimer>

#include <string>
#include <vector>

using testvue::VueEssai;

namespace {

struct Selection : VueEssai {
  void SetUp() override {
    VueEssai::SetUp();
    m.cadre->MenusActifs = 1;
  }
  static std::vector<int> Arcs() {
    const ListeSelection& l = DocumentCourant.SelectionArcs;
    return std::vector<int>(l.Elements, l.Elements + l.Nombre);
  }
  static bool Egal(const CPointQuiral& a, const CPointQuiral& b) { return a.x == b.x && a.y == b.y; }
};

using Clavier = Selection;

}  // namespace

// A vertex dropped where it was picked changes neither the document nor the
// journal; dropped elsewhere it moves with one journal entry.
TEST_F(Selection, SommetLacheAuPointDePrise) {
  m.Document(1);
  m.Arc({{100, 100}, {200, 100}, {300, 100}}, 0, 0);
  DocumentCourant.Modifie = 0;
  Mode(ModeSelectionArc);
  Clic(150, 100);  // the arc becomes current
  ASSERT_EQ(DocumentCourant.SelectionArcs.Courant, 0);
  const CPointQuiral avant = DocumentCourant.Arcs[0]->Sommets[1];
  Presser(200, 100);
  EXPECT_EQ(TamponSaisieObjet.GlissementEnCours, 1);
  Bouger(230, 140);
  Bouger(200, 100);
  Relacher(200, 100);
  EXPECT_EQ(DocumentCourant.Modifie, 0);
  EXPECT_EQ(DocumentCourant.Annulation.Types[0], 0);
  EXPECT_TRUE(Egal(DocumentCourant.Arcs[0]->Sommets[1], avant));
  Glisser(200, 100, 210, 130);
  EXPECT_EQ(PixelSommet(0, 1), CPoint(210, 130));
  EXPECT_EQ(DocumentCourant.Annulation.Types[0], JournalAnnulation::ArcModifie);
  EXPECT_EQ(DocumentCourant.Annulation.Types[1], 0);
  EXPECT_EQ(DocumentCourant.Modifie, 1);
}

// With ".Locked", the end of an arc dragged away takes the ends of the other
// arcs at that node, each with a journal entry; a middle vertex moves
// alone. A dropped end near another arc's end joins it exactly.
TEST_F(Selection, NoeudsVerrouillesEtJonctionAutomatique) {
  m.Document(0);
  Preferences.Locked = 1;
  m.Arc({{100, 100}, {200, 100}}, 0, 0);
  m.Arc({{200, 100}, {200, 200}}, 0, 0);
  m.Arc({{300, 150}, {250, 120}, {200, 100}}, 0, 0);
  m.Arc({{400, 300}, {450, 320}, {500, 300}}, 0, 0);
  Mode(ModeSelectionArc);
  Clic(150, 100);
  ASSERT_EQ(DocumentCourant.SelectionArcs.Courant, 0);
  Glisser(200, 100, 215, 130);
  EXPECT_EQ(PixelSommet(0, 1), CPoint(215, 130));
  EXPECT_TRUE(Egal(DocumentCourant.Arcs[1]->Sommets[0], DocumentCourant.Arcs[0]->Sommets[1]));
  EXPECT_TRUE(Egal(DocumentCourant.Arcs[2]->Sommets[2], DocumentCourant.Arcs[0]->Sommets[1]));
  const JournalAnnulation& j = DocumentCourant.Annulation;
  EXPECT_EQ(std::vector<int>(j.Types, j.Types + 4), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(j.ArcsVivants[0], DocumentCourant.Arcs[0]);
  // The middle vertex of the last arc: nothing else moves.
  Clic(450, 315);
  ASSERT_EQ(DocumentCourant.SelectionArcs.Courant, 3);
  Glisser(450, 320, 455, 340);
  EXPECT_EQ(PixelSommet(3, 1), CPoint(455, 340));
  EXPECT_EQ(PixelSommet(3, 0), CPoint(400, 300));
  EXPECT_EQ(std::vector<int>(j.Types, j.Types + 2), (std::vector<int>{1, 0}));
  // The first end dropped 3 and 2 pixels from the third arc's first end.
  Clic(420, 310);
  Clic(150, 100);
  ASSERT_EQ(DocumentCourant.SelectionArcs.Courant, 0);
  Glisser(100, 100, 297, 148);
  EXPECT_TRUE(Egal(DocumentCourant.Arcs[0]->Sommets[0], DocumentCourant.Arcs[2]->Sommets[0]));
  // Equal distances: the lower arc index, its first end before its last.
  double x, y;
  const CPointQuiral bout = DocumentCourant.Arcs[1]->Sommets[1];  // (200, 200)
  m.Arc({{210, 200}, {260, 260}}, 0, 0);
  ASSERT_TRUE(ChercherJonction(0, -1.0, -1.0, CPoint(205, 200), x, y));
  EXPECT_EQ(x, bout.x);
  EXPECT_EQ(y, bout.y);
}

// When the arcs at a node do not all fit in the journal, the journal is
// emptied: an undo never puts back only some of them.
TEST_F(Selection, NoeudTropChargePourLeJournal) {
  m.Document(0);
  Preferences.Locked = 1;
  for (int k = 0; k < JournalAnnulation::Capacite + 1; ++k) m.Arc({{200, 100}, {100 + k, 300}}, 0, 0);
  Mode(ModeSelectionArc);
  DocumentCourant.SelectionnerArc(0, 0);
  DocumentCourant.Arcs[0]->SommetSelectionne = 0;
  DocumentCourant.Annulation.Types[0] = JournalAnnulation::ArcModifie;
  DeplacerSommetVu(nullptr, 0, 0, CPoint(210, 110), false);
  EXPECT_EQ(DocumentCourant.Annulation.Types[0], 0);
  for (int a = 0; a < DocumentCourant.NombreArcs; ++a) EXPECT_EQ(PixelSommet(a, 0), CPoint(210, 110)) << a;
}

// Mode 4: dragged from left to right the rectangle takes the arcs inside
// it, from right to left those it touches; Shift toggles a clicked arc.
TEST_F(Selection, RectangleDArcsSelonLeSensEtMaj) {
  m.Document(1);
  m.Arc({{120, 120}, {180, 160}}, 0, 0);  // inside
  m.Arc({{150, 150}, {300, 150}}, 0, 0);  // crosses the right side
  m.Arc({{400, 400}, {450, 450}}, 0, 0);  // outside
  Mode(ModeSelectionRectangle);
  Glisser(100, 100, 200, 200);
  EXPECT_EQ(Arcs(), (std::vector<int>{0}));
  Glisser(200, 200, 100, 100);
  EXPECT_EQ(Arcs(), (std::vector<int>{0, 1}));
  Clic(425, 425, MK_SHIFT);
  EXPECT_EQ(Arcs(), (std::vector<int>{0, 1, 2}));
  Clic(425, 425, MK_SHIFT);
  EXPECT_EQ(Arcs(), (std::vector<int>{0, 1}));
  Clic(425, 425);
  EXPECT_EQ(Arcs(), (std::vector<int>{2}));
}

// Mode 1: a rectangle of 5 pixels or less selects the nearest point only
// within a squared distance below 1000; a zones document's rectangle
// selects the nearest centroid alone.
TEST_F(Selection, PointsParClicEtPetitRectangle) {
  struct Cas {
    int x;
    bool choisi;
  };
  for (const Cas& c : {Cas{131, true}, Cas{132, false}}) {
    m.Document(2);
    m.Objet(100, 100);
    m.Objet(300, 300);
    Mode(ModeSelectionPoint);
    Glisser(c.x - 4, 99, c.x, 101);  // 4 by 2 pixels, released 31 or 32 pixels away
    EXPECT_EQ(DocumentCourant.SelectionObjets.Nombre, c.choisi ? 1 : 0) << c.x;
    if (c.choisi) {
      EXPECT_EQ(DocumentCourant.SelectionObjets.Courant, 0);
    }
  }
  m.Document(2);
  m.Objet(100, 100);
  m.Objet(120, 110);
  m.Objet(300, 300);
  Mode(ModeSelectionPoint);
  Glisser(50, 50, 150, 150);
  EXPECT_EQ(DocumentCourant.SelectionObjets.Nombre, 2);
  m.Document(0);
  m.Carre(20, 50, 50, 150, 150);
  m.Carre(21, 150, 50, 250, 150);
  Mode(ModeSelectionPoint);
  Glisser(20, 20, 215, 110);  // both centroids inside; released near the second
  EXPECT_EQ(DocumentCourant.SelectionObjets.Nombre, 1);
  EXPECT_EQ(DocumentCourant.SelectionObjets.Courant, 1);
}

// The right button by document type and mode: the value dialog of a
// selected point, the zone menu 509, the arc menus 508 (lines) and 510
// (zones) whose "Add vertices" enters mode 14.
TEST_F(Selection, BoutonDroitParTypeEtMode) {
  struct Cas {
    int choix, mode;
    bool menu;
    int modeApres;  // after answering "Add vertices"
  };
  const Cas cas[] = {
      {1, ModeSelectionArc, true, ModeAjoutSommets},        // 508
      {0, ModeSelectionArc, true, ModeAjoutSommets},        // 510
      {0, ModeSelectionRectangle, true, ModeAjoutSommets},  // 510
      {0, ModeSelectionZone, true, ModeSelectionZone},      // 509: no such entry
      {0, ModeSelectionPoint, true, ModeSelectionPoint},    // 509
      {1, ModeSelectionPoint, false, ModeSelectionPoint},   // lines: nothing
      {1, ModeSelectionZone, false, ModeSelectionZone},
      {0, ModeSaisiePoint, false, ModeSaisiePoint},
  };
  for (const Cas& c : cas) {
    m.Document(c.choix);
    if (c.choix == 0) {
      m.Carre(20, 100, 100, 200, 200);
      DocumentCourant.SelectionnerObjet(0, 0);
    } else {
      m.Arc({{100, 100}, {200, 100}}, 0, 0);
    }
    DocumentCourant.SelectionnerArc(0, 0);
    m.cadre->ChoisirModeOutil(ModeAucun);
    Mode(c.mode);
    plateforme::RepondreMenuContextuel(ID_ARC_AJOUTER_SOMMETS);
    Droit(150, 150);
    // The answer is taken only when a menu shows.
    EXPECT_EQ(plateforme::ReponsesMenusRestantes() == 0, c.menu) << c.choix << " " << c.mode;
    plateforme::EffacerReponsesMenus();
    EXPECT_EQ(m.cadre->ModeOutil, c.modeApres) << c.choix << " " << c.mode;
    m.cadre->ActiverMenus();
  }
  // Points: the value dialog writes the key and value.
  m.Document(2, 3);
  m.Objet(100, 100, 2, "A", 1.0);
  DocumentCourant.SelectionnerObjet(0, 0);
  Mode(ModeSelectionPoint);
  test::Dialogues().Repondre(IDD_MODIFIER_VALEUR, [](plateforme::Pilote& p) {
    EXPECT_EQ(p.Texte(IDC_CLE), "A");
    p.Taper(IDC_CLE, "B");
    p.Taper(IDC_VALEUR, "7.5");
    p.Ok();
  });
  Droit(100, 100);
  char cle[CDocumentVecteur::MaxTailleCle + 2];
  double valeur;
  DocumentCourant.LireCleValeur(0, cle, valeur);
  EXPECT_STREQ(cle, "B");
  EXPECT_EQ(valeur, 7.5);
}

// Arc > Add vertices: each click inserts a vertex into the current arc
// with a journal entry, until Esc gives the menus back.
TEST_F(Selection, AjoutDeSommetsJusquAEchap) {
  m.Document(1);
  m.Arc({{100, 100}, {300, 100}}, 0, 0);
  DocumentCourant.SelectionnerArc(0, 0);
  Mode(ModeSelectionArc);
  m.cadre->SendMessage(WM_COMMAND, ID_ARC_AJOUTER_SOMMETS);
  ASSERT_EQ(m.cadre->ModeOutil, ModeAjoutSommets);
  Clic(200, 110);
  Clic(150, 105);
  ASSERT_EQ(DocumentCourant.Arcs[0]->NombreSommets, 4);
  EXPECT_EQ(PixelSommet(0, 1), CPoint(150, 105));
  EXPECT_EQ(PixelSommet(0, 2), CPoint(200, 110));
  EXPECT_EQ(DocumentCourant.Annulation.Types[0], JournalAnnulation::ArcModifie);
  EXPECT_EQ(DocumentCourant.Annulation.Copies[0]->NombreSommets, 3);
  Touche(VK_ESCAPE);
  EXPECT_EQ(m.cadre->ModeOutil, ModeSelectionArc);
  EXPECT_EQ(m.cadre->MenusActifs, 1);
}

// Moving the selection: the offset is limited to ".Deplacement"'s length;
// Shift duplicates; a release on the press point does nothing.
TEST_F(Selection, DeplacementBorneEtDuplication) {
  m.Document(1);
  Echelle(1.0);
  m.Arc({{100, 100}, {150, 100}}, 0, 0);
  DocumentCourant.SelectionnerArc(0, 0);
  Preferences.DeplacementLimite = 1;
  Preferences.ToleranceDeplacement = 50;
  Mode(ModeDeplacementSelection);
  Glisser(200, 200, 200, 200);
  EXPECT_EQ(PixelSommet(0, 0), CPoint(100, 100));
  Glisser(200, 200, 300, 200);  // 100 pixels, limited to 50
  EXPECT_EQ(PixelSommet(0, 0), CPoint(150, 100));
  Glisser(200, 200, 200, 230, MK_SHIFT);
  ASSERT_EQ(DocumentCourant.NombreArcs, 2);
  EXPECT_EQ(PixelSommet(0, 0), CPoint(150, 100));
  EXPECT_EQ(PixelSommet(1, 0), CPoint(150, 130));
}

// The view's keys: handled or not, and their effect, by key, tool mode and
// document type.
TEST_F(Clavier, ToucheParModeEtDocument) {
  auto pris = [&](UINT message, UINT touche) {
    MSG msg{};
    msg.message = message;
    msg.wParam = touche;
    msg.hwnd = m.vue->m_hWnd;
    return m.vue->PreTranslateMessage(&msg) != FALSE;
  };
  m.Document(0);
  struct Tab {
    int avant, apres;
  };
  for (const Tab& t : {Tab{1, 2}, Tab{2, 3}, Tab{3, 1}, Tab{5, 5}}) {
    Mode(t.avant);
    EXPECT_TRUE(pris(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(m.cadre->ModeOutil, t.apres) << t.avant;
  }
  m.Document(1);
  Mode(ModeSelectionArc);
  EXPECT_TRUE(pris(WM_KEYDOWN, VK_TAB));  // consumed, nothing done
  EXPECT_EQ(m.cadre->ModeOutil, ModeSelectionArc);
  EXPECT_FALSE(pris(WM_KEYDOWN, 'B'));
  EXPECT_FALSE(pris(WM_KEYUP, VK_MENU));
  // Alt as a key press, and F3: pan. Alt as the system key it is (the menu
  // bar's) is not the view's.
  Mode(ModeSelectionArc);
  EXPECT_FALSE(pris(WM_SYSKEYDOWN, VK_MENU));
  EXPECT_EQ(m.cadre->ModeOutil, ModeSelectionArc);
  EXPECT_TRUE(pris(WM_KEYDOWN, VK_MENU));
  EXPECT_EQ(m.cadre->ModeOutil, ModeDeplacementVue);
  Mode(ModeSaisieArc);
  EXPECT_TRUE(pris(WM_KEYDOWN, VK_F3));
  EXPECT_EQ(m.cadre->ModeOutil, ModeDeplacementVue);
  // Esc: the temporary tools end; 17 and 18 keep their mode.
  struct Echap {
    int mode, apres;
  };
  for (const Echap& e : {Echap{ModeZoomPlus, ModeSelectionArc}, Echap{ModeZoomRectangle, ModeSelectionArc},
                         Echap{ModeDeplacementSelection, ModeSelectionArc}, Echap{ModeDivisionArc, ModeSelectionArc},
                         Echap{ModeIncrementValeur, ModeIncrementValeur}, Echap{ModeRequeteEcran, ModeRequeteEcran}}) {
    Mode(ModeSelectionArc);
    Mode(e.mode);
    m.cadre->MenusActifs = 0;
    EXPECT_TRUE(pris(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_EQ(m.cadre->ModeOutil, e.apres) << e.mode;
    if (e.mode == ModeDivisionArc) {
      EXPECT_EQ(m.cadre->MenusActifs, 1);
    }
  }
}

// The marked point moves by the arrows down to row 3999 but not beyond
// the client's last column; the last digitised vertex likewise.
TEST_F(Clavier, FlechesEtLeursBornes) {
  m.Document(2);
  Mode(ModeSaisiePoint);
  TamponSaisie& t = TamponSaisieObjet;
  struct Cas {
    int x, y;
    UINT touche;
    CPoint apres;
  };
  const int d = m.largeur - 1;
  for (const Cas& c : {Cas{d, 10, VK_RIGHT, CPoint(d, 10)}, Cas{d - 1, 10, VK_RIGHT, CPoint(d, 10)},
                       Cas{0, 10, VK_LEFT, CPoint(0, 10)}, Cas{10, 0, VK_UP, CPoint(10, 0)},
                       Cas{10, 3998, VK_DOWN, CPoint(10, 3999)}, Cas{10, 3999, VK_DOWN, CPoint(10, 3999)}}) {
    Clic(5, 5);
    t.PointSaisiEcran[0] = c.x;
    t.PointSaisiEcran[1] = c.y;
    Touche(c.touche);
    EXPECT_EQ(CPoint(t.PointSaisiEcran[0], t.PointSaisiEcran[1]), c.apres) << c.x << "," << c.y;
    if (c.apres != CPoint(c.x, c.y)) {
      const CPointQuiral g = testvue::Montage::Geo(c.apres.x, c.apres.y);
      EXPECT_EQ(t.PointSaisiGeo[0], g.x);
      EXPECT_EQ(t.PointSaisiGeo[1], g.y);
    }
  }
  m.Document(1);
  Mode(ModeSaisieArc);
  Clic(100, 100);
  Clic(d, 100);
  Touche(VK_RIGHT);
  EXPECT_EQ(PixelDe(t.Points[1][0], t.Points[1][1]), CPoint(d, 100));
  Touche(VK_UP);
  EXPECT_EQ(PixelDe(t.Points[1][0], t.Points[1][1]), CPoint(d, 99));
  // A selected vertex: one journal entry, the arc follows.
  Mode(ModeSelectionArc);
  m.Arc({{100, 300}, {200, 300}}, 0, 0);
  DocumentCourant.SelectionnerArc(0, 0);
  DocumentCourant.Arcs[0]->SommetSelectionne = 1;
  Touche(VK_LEFT);
  EXPECT_EQ(PixelSommet(0, 1), CPoint(199, 300));
  EXPECT_EQ(DocumentCourant.Annulation.Types[0], JournalAnnulation::ArcModifie);
}

// Delete asks Yes, No or Cancel: a zone with or without its free arcs, an
// arc; the selected vertex of a two-vertex arc takes the arc without a
// question; F2 marks the selected point.
TEST_F(Clavier, SupprimerEtMarquer) {
  m.Document(0);
  m.Carre(20, 100, 100, 200, 200);
  m.Carre(21, 300, 100, 400, 200);
  Mode(ModeSelectionZone);
  DocumentCourant.SelectionnerObjet(0, 0);
  test::Boites().Repondre(IDCANCEL);
  Touche(VK_DELETE);
  EXPECT_EQ(DocumentCourant.NombreObjets, 2);
  test::Boites().Repondre(IDNO);
  Touche(VK_DELETE);
  EXPECT_EQ(DocumentCourant.NombreObjets, 1);
  EXPECT_EQ(DocumentCourant.NombreArcs, 2);  // the arc stays, free
  EXPECT_EQ(test::Boites().Boites().back().type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
  DocumentCourant.SelectionnerObjet(0, 0);
  test::Boites().Repondre(IDYES);
  Touche(VK_DELETE);
  EXPECT_EQ(DocumentCourant.NombreObjets, 0);

  m.Document(1);
  m.Arc({{100, 100}, {200, 100}}, 0, 0);
  m.Arc({{100, 200}, {200, 200}, {300, 200}}, 0, 0);
  Mode(ModeSelectionArc);
  DocumentCourant.SelectionnerArc(1, 0);
  DocumentCourant.Arcs[1]->SommetSelectionne = 1;
  Touche(VK_DELETE);  // three vertices: the vertex goes
  EXPECT_EQ(DocumentCourant.Arcs[1]->NombreSommets, 2);
  DocumentCourant.Arcs[1]->SommetSelectionne = 0;
  Touche(VK_DELETE);  // two vertices: the arc goes, no question
  EXPECT_EQ(DocumentCourant.NombreArcs, 1);
  DocumentCourant.SelectionnerArc(0, 0);
  test::Boites().Repondre(IDNO);
  Touche(VK_DELETE);
  EXPECT_EQ(DocumentCourant.NombreArcs, 1);
  // The frame speaks its resources' language.
  EXPECT_EQ(test::Boites().Boites().back().texte, "Are you sure you want to delete this arc ?");
  test::Boites().Repondre(IDYES);
  Touche(VK_DELETE);
  EXPECT_EQ(DocumentCourant.NombreArcs, 0);
  EXPECT_EQ(DocumentCourant.Annulation.Types[0], JournalAnnulation::ArcSupprime);

  m.Document(2);
  m.Objet(100, 100);
  Mode(ModeSelectionPoint);
  Touche(VK_F2);  // no selection
  EXPECT_FALSE(DocumentCourant.TesterMarquePoint(0));
  DocumentCourant.SelectionnerObjet(0, 0);
  Touche(VK_F2);
  EXPECT_TRUE(DocumentCourant.TesterMarquePoint(0));
  Touche(VK_F2);
  EXPECT_FALSE(DocumentCourant.TesterMarquePoint(0));
}

// Edit > Mark selection draws the current point's cross again, in the mark
// colour while marked, back in the selection colour once unmarked, and
// leaves the rest of the view alone: a pixel drawn outside a paint survives
// (a repaint of the whole view would wipe it).
TEST_F(Selection, MarquerRedessineSeulementLaCroix) {
  // The frame fits its outer size a moment after it shows, once the window
  // system's border is known, which resizes the view: the pixels compared
  // here are taken after that.
  QElapsedTimer attente;
  attente.start();
  while (attente.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 20);
  m.Document(2);
  m.Objet(100, 100);
  m.Objet(140, 100);
  DocumentCourant.SelectionnerObjet(0, 0);
  const QImage avant = m.Peindre().copy();
  const QRgb selection = testvue::Rvb(Preferences.CouleurSelection), marque = testvue::Rvb(Preferences.CouleurMarque);
  ASSERT_EQ(testvue::Pixel(avant, 100, 100), selection);
  const QRgb temoin = qRgb(1, 2, 3);
  {
    CClientDC dc(m.vue);
    dc.SetPixelV(5, 5, RGB(1, 2, 3));
  }
  const QImage& surface = *plateforme::SurfaceClient(m.vue);
  // Every pixel but the witness: the selection colour becomes the mark colour
  // (the current point's cross, the other point untouched), the rest stays.
  auto comparer = [&](QRgb ancienne, QRgb nouvelle) {
    int changes = 0;
    for (int y = 0; y < avant.height(); ++y)
      for (int x = 0; x < avant.width(); ++x) {
        if (x == 5 && y == 5) continue;
        const QRgb a = testvue::Pixel(avant, x, y), b = testvue::Pixel(surface, x, y);
        if (a == ancienne) {
          changes += b == nouvelle;
          ASSERT_EQ(b, nouvelle) << x << "," << y;
        } else {
          ASSERT_EQ(b, a) << x << "," << y;
        }
      }
    EXPECT_GT(changes, 4) << "the cross was drawn";
  };
  m.cadre->SendMessage(WM_COMMAND, ID_MARQUER_SELECTION);
  QApplication::processEvents();
  ASSERT_TRUE(DocumentCourant.TesterMarquePoint(0));
  EXPECT_EQ(testvue::Pixel(surface, 5, 5), temoin) << "the view was not painted again";
  comparer(selection, marque);
  m.cadre->SendMessage(WM_COMMAND, ID_MARQUER_SELECTION);
  QApplication::processEvents();
  ASSERT_FALSE(DocumentCourant.TesterMarquePoint(0));
  EXPECT_EQ(testvue::Pixel(surface, 5, 5), temoin);
  comparer(selection, selection);
  // Unmarked, the view is what a full paint gives.
  QImage affichee = surface.copy();
  const QImage& repeinte = m.Peindre();
  EXPECT_EQ(testvue::Pixel(repeinte, 5, 5), testvue::Pixel(avant, 5, 5));
  affichee.setPixel(5, 5, repeinte.pixel(5, 5));
  EXPECT_TRUE(affichee == repeinte);
}

// Document > Automatic arc value increment: the segment drawn in mode 17
// goes to the palette, whose Modify numbers the crossed lines descending by
// 40 from the first point, once per segment.
TEST_F(Selection, IncrementDeValeursParUnSegment) {
  m.Document(1, 2);
  for (int x : {100, 150, 200}) m.Arc({{x, 50}, {x, 250}}, 0, 0);
  DocumentCourant.NombreObjets = 3;  // a line per arc
  for (int i = 0; i < 3; ++i) DocumentCourant.EcrireCleValeur(i, "", 0.0);
  m.cadre->SendMessage(WM_COMMAND, ID_INCREMENT_VALEURS_ARCS);
  ASSERT_EQ(m.cadre->ModeOutil, ModeIncrementValeur);
  plateforme::Pilote palette(m.cadre->BarreIncrementValeur);
  EXPECT_FALSE(palette.Actif(IDC_MODIFIER_VALEURS));
  Glisser(60, 150, 240, 150);
  ASSERT_TRUE(palette.Actif(IDC_MODIFIER_VALEURS));
  palette.Taper(IDC_VALEUR_DEPART, "100");
  palette.Cliquer(IDC_SENS_DECROISSANT);
  ASSERT_TRUE(palette.Cliquer(IDC_MODIFIER_VALEURS));
  EXPECT_EQ(std::vector<double>(DocumentCourant.Valeurs, DocumentCourant.Valeurs + 3),
            (std::vector<double>{100, 60, 20}));
  EXPECT_FALSE(palette.Actif(IDC_MODIFIER_VALEURS));
  Touche(VK_ESCAPE);  // mode 17 keeps its tool
  EXPECT_EQ(m.cadre->ModeOutil, ModeIncrementValeur);
}
