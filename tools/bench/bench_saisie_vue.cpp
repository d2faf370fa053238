// The view's mouse events on a zones document at capacity: 499,000 arcs of
// 10 to 50 vertices bounding a 499 × 499 grid of zones over the view, in the
// real frame and view. Time per event of a mouse move of the arc
// digitising tool (the rubber segment), a click of that tool, a vertex
// dropped with the automatic join and the locked nodes, and the right
// button on the current arc (its context menu, dismissed) after the left
// button picked it; each printed as a share of one 60 Hz frame (16.7 ms).
// Repetitions interleaved, medians. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise: build/bench/tools/bench/bench_saisie_vue
#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/PreferencesGlobales.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/IndexArcs.h"
#include "editing/TamponSaisie.h"
#include "geodesy/Projection.h"
#include "platform/FenetreQt.h"
#include "platform/Menu.h"
#include "platform/PiloteDialogue.h"
#include "platform/WinApp.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tools/bench/Mediane.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kCellules = 499;
constexpr int kRepetitions = 7;
constexpr int kEvenements = 200;
constexpr double kImage = 1000.0 / 60.0;  // ms

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::time_point debut) { return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count(); }

CPointQuiral Geo(double x, double y) {
  double lon, colat;
  BaseOuverte.ConvertirEcranVersGeo(static_cast<int>(x), static_cast<int>(y), lon, colat);
  // Sub-pixel positions: the conversion of the projected point itself.
  double X, Y;
  BaseOuverte.ConvertirEcranVersTerrain(0, 0, X, Y);
  const double s = BaseOuverte.FenetreEtudeCourante->EchelleInverse;
  BaseOuverte.ProjectionBase->ConvertirProjectionVersGeo(X + x * s, Y - y * s, lon, colat);
  return {lon, colat};
}

CArc* Arc(std::mt19937& g, double x1, double y1, double x2, double y2, int n, int gauche, int droite) {
  std::uniform_real_distribution<double> ecart(-0.3, 0.3);
  auto* arc = new CArc(n);
  for (int k = 0; k < n; ++k) {
    const double t = static_cast<double>(k) / (n - 1);
    const double e = (k == 0 || k == n - 1) ? 0.0 : ecart(g);
    const double x = x1 + t * (x2 - x1) + (y1 == y2 ? 0.0 : e), y = y1 + t * (y2 - y1) + (x1 == x2 ? 0.0 : e);
    arc->ModifierSommet(k, Geo(x, y));
  }
  arc->NombreSommets = n;
  arc->ZoneGauche = gauche;
  arc->ZoneDroite = droite;
  arc->CalculerFenetre();
  return arc;
}

// Cells of w by h pixels: horizontal sides first (row by row), then vertical.
void Construire(double w, double h) {
  CDocumentVecteur& d = DocumentCourant;
  d.CreerEntete("bench", 25000, "bench", 0, 1, 10);
  d.Ouvert = 1;
  std::mt19937 g(42);
  std::uniform_int_distribution<int> sommets(10, 50);
  auto zone = [](int i, int j) { return (i < 0 || j < 0 || i >= kCellules || j >= kCellules) ? 2 : 20 + i * kCellules + j; };
  for (int i = 0; i < kCellules; ++i)
    for (int j = 0; j < kCellules; ++j) {
      const int n = d.NombreObjets++;
      const CPointQuiral c = Geo((j + 0.5) * w, (i + 0.5) * h);
      d.Coordonnees[2 * n] = c.x;
      d.Coordonnees[2 * n + 1] = c.y;
      d.NumerosZones[n] = zone(i, j);
      d.EcrireCleValeur(n, "K", 0.0);
    }
  d.ProchainNumeroZone = 20 + kCellules * kCellules;
  for (int i = 0; i <= kCellules; ++i)
    for (int j = 0; j < kCellules; ++j)
      d.Arcs[d.NombreArcs++] = Arc(g, j * w, i * h, (j + 1) * w, i * h, sommets(g), zone(i, j), zone(i - 1, j));
  for (int j = 0; j <= kCellules; ++j)
    for (int i = 0; i < kCellules; ++i)
      d.Arcs[d.NombreArcs++] = Arc(g, j * w, i * h, j * w, (i + 1) * h, sommets(g), zone(i, j - 1), zone(i, j));
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CDocument* document = modele.OpenDocumentFile(nullptr, FALSE);
  if (!document || document->Vues().empty()) {
    std::fprintf(stderr, "no view\n");
    return 1;
  }
  auto* vue = static_cast<CVantrelView*>(document->Vues()[0]);
  auto* cadre = dynamic_cast<CMainFrame*>(vue->GetParentFrame());
  cadre->ActivateFrame();
  QApplication::processEvents();
  const int W = Environnement.LargeurClient, H = Environnement.HauteurClient;
  BaseOuverte.ProjectionBase = new CProjection;
  BaseOuverte.FenetreEtudeCourante = new CFenetreEtude;
  BaseOuverte.FenetreEtudeCourante->DefinirEmprise(-600, 6000, 600, 4800);
  BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, 0, 0, W * 1000.0, H * 1000.0,
                                                          W, H);
  BaseOuverte.Ouverte = 1;
  Fonds.CreerListe(&BaseOuverte);

  const double w = static_cast<double>(W) / kCellules, h = static_cast<double>(H) / kCellules;
  auto debut = Horloge::now();
  Construire(w, h);
  std::printf("view %d x %d; document: %d arcs, %d vertices, %d zones, built in %.1f s\n", W, H,
              DocumentCourant.NombreArcs, DocumentCourant.CompterSommets(), DocumentCourant.NombreObjets,
              Ms(debut) / 1000.0);
  Preferences.AutoPan = 0;
  Preferences.Locked = 1;
  TamponSaisieObjet.JonctionAutomatique = 1;
  // The index is built once, before any event is timed.
  double distance;
  DocumentCourant.ChercherArcProche(Geo(W / 2.0, H / 2.0).x, Geo(W / 2.0, H / 2.0).y, distance);

  std::vector<double> mouvements, clics, depots, droits;
  // The arc whose first end is dragged: a vertical side in the middle, its
  // first end a node of four arcs.
  const int colonne = kCellules / 2, ligne = kCellules / 2;
  const int arcVertical = (kCellules + 1) * kCellules + colonne * kCellules + ligne;
  const CPoint noeud(static_cast<int>(colonne * w), static_cast<int>(ligne * h));
  for (int r = 0; r < kRepetitions; ++r) {
    // Mouse moves of the arc tool: the rubber segment erased and drawn.
    cadre->ChoisirModeOutil(ModeSaisieArc);
    TamponSaisieObjet.TerminerArc();
    vue->OnLButtonDown(MK_LBUTTON, CPoint(W / 2, H / 2));
    vue->OnLButtonUp(0, CPoint(W / 2, H / 2));
    debut = Horloge::now();
    for (int k = 0; k < kEvenements; ++k) vue->OnMouseMove(0, CPoint(W / 2 + 100 + k % 50, H / 2 + 60 - k % 40));
    mouvements.push_back(Ms(debut) / kEvenements);

    // Clicks of the arc tool: vertices taken and drawn.
    debut = Horloge::now();
    for (int k = 0; k < kEvenements; ++k) {
      const CPoint p(100 + (k * 37) % (W - 200), 100 + (k * 53) % (H - 200));
      vue->OnLButtonDown(MK_LBUTTON, p);
      vue->OnLButtonUp(0, p);
    }
    clics.push_back(Ms(debut) / kEvenements);
    TamponSaisieObjet.TerminerArc();

    // Vertex drops: the first end of the middle arc, there and back.
    cadre->ChoisirModeOutil(ModeSelectionArc);
    double temps = 0.0;
    for (int k = 0; k < kEvenements / 10; ++k) {
      DocumentCourant.SelectionnerArc(arcVertical, 0);
      DocumentCourant.Arcs[arcVertical]->SommetSelectionne = 0;
      const CArc& arc = *DocumentCourant.Arcs[arcVertical];
      int x, y;
      BaseOuverte.ConvertirGeoVersEcran(arc.Sommets[0].x, arc.Sommets[0].y, x, y);
      const CPoint vers = k % 2 == 0 ? CPoint(noeud.x + 4, noeud.y + 3) : noeud;
      vue->OnLButtonDown(MK_LBUTTON, CPoint(x, y));
      vue->OnMouseMove(MK_LBUTTON, vers);
      debut = Horloge::now();
      vue->OnLButtonUp(0, vers);
      temps += Ms(debut);
    }
    depots.push_back(temps / (kEvenements / 10));

    // The left button picks an arc, the right button opens its menu.
    debut = Horloge::now();
    for (int k = 0; k < kEvenements / 10; ++k) {
      const CPoint p(static_cast<int>((k * 7 % kCellules + 0.5) * w), static_cast<int>((k * 11 % kCellules) * h));
      vue->OnLButtonDown(MK_LBUTTON, p);
      vue->OnLButtonUp(0, p);
      plateforme::RepondreMenuContextuel(0);
      vue->OnRButtonDown(MK_RBUTTON, p);
    }
    droits.push_back(Ms(debut) / (kEvenements / 10));
  }
  const double mv = Mediane(mouvements), cl = Mediane(clics), dp = Mediane(depots), dr = Mediane(droits);
  std::printf("per event (median of %d), as a share of one 60 Hz frame (%.1f ms):\n", kRepetitions, kImage);
  std::printf("  mode 6 mouse move (rubber segment):        %8.3f ms  ratio %.3f\n", mv, mv / kImage);
  std::printf("  mode 6 click (vertex taken and drawn):     %8.3f ms  ratio %.3f\n", cl, cl / kImage);
  std::printf("  vertex drop, automatic join, .Locked:      %8.3f ms  ratio %.3f\n", dp, dp / kImage);
  std::printf("  left pick then right button (menu 510):    %8.3f ms  ratio %.3f\n", dr, dr / kImage);
  std::printf("index rebuilds during the events: %d\n", IndexDocument.Reconstructions() - 1);
  Fonds.LibererListe();
  cadre->DestroyWindow();
  return 0;
}
