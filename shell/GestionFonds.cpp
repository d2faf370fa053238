/*
 * Owns the display list of backgrounds for the open database and draws it onto the document
 * canvas. A full redraw clears the canvas to the background colour, can first recompute screen
 * points, draws the visible web tiles and then the list. After every redraw the document's views
 * are told to refresh. CreerListe must be called for an open base before anything is drawn.
 */
#include "shell/GestionFonds.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/RangsConstruction.h"
#include "database/ListeAffichage.h"
#include "database/SessionBase.h"
#include "editing/TamponSaisie.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "shell/VantrelDoc.h"
#include "webmaps/ServeurImagesParam.h"

#include <new>

// After the palette, before the database.
OBJET_GLOBAL(kRangFonds) GestionFonds Fonds;

GestionFonds::~GestionFonds() {
  delete Liste;
  Liste = nullptr;
}

void GestionFonds::EffacerCanevas() {
  // Nothing is done while there is no document or its canvas is not yet created.
  if (!DocumentCanevas || !DocumentCanevas->CanevasCree) return;
  CDC& canevas = DocumentCanevas->Canevas;
  CBrush brosse(Environnement.CouleurFond);
  CBrush* ancienne = canevas.SelectObject(&brosse);
  // Drawers of the backgrounds may leave a clip region behind them.
  canevas.SelectClipRgn(nullptr);
  // The whole client area is filled with the brush, and the old brush is selected back afterwards.
  canevas.PatBlt(0, 0, Environnement.LargeurClient, Environnement.HauteurClient, PATCOPY);
  canevas.SelectObject(ancienne);
}

void GestionFonds::Redessiner(bool fenetre) {
  EffacerCanevas();
  // Only a window change needs the screen points recomputed before drawing.
  if (fenetre) RecalculerPointsEcran();
  if (Liste && DocumentCanevas && DocumentCanevas->CanevasCree) {
    CWaitCursor attente;
    // The web tiles of the view, refreshed, lie under every other background.
    if (ServeurImagesParam* tuiles = Liste->Tuiles; tuiles && tuiles->Afficher && tuiles->Visible) {
      tuiles->TelechargerTuiles();
      tuiles->TracerTuiles(&DocumentCanevas->Canevas);
    }
    Liste->Tracer(&DocumentCanevas->Canevas);
  }
  // The views are refreshed even when nothing was drawn, so they show the cleared canvas.
  if (DocumentCanevas) DocumentCanevas->UpdateAllViews(nullptr, 0, nullptr);
}

void GestionFonds::TracerEntree(int i) {
  // Draws the one entry over the current canvas, without clearing it first.
  if (Liste && DocumentCanevas && DocumentCanevas->CanevasCree) Liste->TracerEntree(&DocumentCanevas->Canevas, i);
  if (DocumentCanevas) DocumentCanevas->UpdateAllViews(nullptr, 0, nullptr);
}

void GestionFonds::RedessinerFonds() { Redessiner(false); }

void GestionFonds::RedessinerFenetre() { Redessiner(true); }

int GestionFonds::CreerListe(SessionBase* base) {
  delete Liste;
  Liste = nullptr;
  // Any old list is freed first. A null or closed base leaves no list and returns 0.
  if (!base || !base->Ouverte) return 0;
  // With nothrow, a failed allocation leaves Liste null, and the drawing methods then draw
  // nothing.
  Liste = new (std::nothrow) ListeAffichage(base);
  return 1;
}

int GestionFonds::LibererListe() {
  delete Liste;
  Liste = nullptr;
  // The canvas is cleared so that no drawing of the freed list remains.
  EffacerCanevas();
  return 1;
}
