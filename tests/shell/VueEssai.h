// The real frame and view with a database state, driven by the mouse and
// the keys as a user would: the digitising buffer starts empty, the journal
// and the preferences start from their defaults.
#pragma once

#include "tests/shell/Vue.h"

#include "commun/ModesOutil.h"
#include "document/DocumentVecteur.h"
#include "editing/IndexArcs.h"
#include "editing/TamponSaisie.h"
#include "platform/PiloteDialogue.h"

#include <memory>

namespace testvue {

struct VueEssai : ::testing::Test {
  Montage m;
  std::unique_ptr<plateforme::Pilote> pilote;

  void SetUp() override {
    ASSERT_NE(m.cadre, nullptr);
    TamponSaisieObjet = TamponSaisie();
    TamponDistanceEcran = TamponSaisie();
    m.OuvrirBase();
    pilote = std::make_unique<plateforme::Pilote>(*m.vue);
  }
  void TearDown() override {
    pilote.reset();
    TamponSaisieObjet = TamponSaisie();
    TamponDistanceEcran = TamponSaisie();
    IndexDocument.Invalider();
  }
  void Presser(int x, int y, UINT drapeaux = 0) { pilote->Souris(WM_LBUTTONDOWN, x, y, drapeaux); }
  void Bouger(int x, int y, UINT drapeaux = MK_LBUTTON) { pilote->Souris(WM_MOUSEMOVE, x, y, drapeaux); }
  void Relacher(int x, int y, UINT drapeaux = 0) { pilote->Souris(WM_LBUTTONUP, x, y, drapeaux); }
  void Clic(int x, int y, UINT drapeaux = 0) {
    Presser(x, y, drapeaux);
    Relacher(x, y, drapeaux);
  }
  void Glisser(int x1, int y1, int x2, int y2, UINT drapeaux = 0) {
    Presser(x1, y1, drapeaux);
    Bouger((x1 + x2) / 2, (y1 + y2) / 2, drapeaux | MK_LBUTTON);
    Bouger(x2, y2, drapeaux | MK_LBUTTON);
    Relacher(x2, y2, drapeaux);
  }
  void Droit(int x, int y) { pilote->Souris(WM_RBUTTONDOWN, x, y); }
  void Touche(UINT touche) { pilote->Touche(0, touche); }
  void Mode(int mode) { m.cadre->ChoisirModeOutil(mode); }
  // The pixel of a document position.
  static CPoint PixelDe(double x, double y) {
    CPoint p;
    BaseOuverte.ConvertirGeoVersEcran(x, y, p.x, p.y);
    return p;
  }
  static CPoint PixelSommet(int a, int i) {
    const CPointQuiral& s = DocumentCourant.Arcs[a]->Sommets[static_cast<std::size_t>(i)];
    return PixelDe(s.x, s.y);
  }
  // The window at a given scale (metres per pixel), from (0, 0).
  void Echelle(double metresParPixel) {
    BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, 0, 0,
                                                             m.largeur * metresParPixel, m.hauteur * metresParPixel,
                                                             m.largeur, m.hauteur);
  }
};

}  // namespace testvue
