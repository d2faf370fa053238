// The real frame, document and view of the program with a small database
// state: a geographic projection whose window is 1000 m per pixel over the
// view's client area, so that fixtures are placed by pixel.
#pragma once

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/PreferencesGlobales.h"
#include "commun/Utilitaires.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/TamponSaisie.h"
#include "geodesy/Projection.h"
#include "platform/FenetreQt.h"
#include "platform/SurfaceFenetre.h"
#include "shell/DessinVue.h"
#include "shell/GestionFonds.h"
#include "shell/MainFrame.h"
#include "shell/VantrelApp.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"

#include "tests/common/Test.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace testvue {

constexpr double kMetresParPixel = 1000.0;

struct Montage {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre = nullptr;
  CVantrelView* vue = nullptr;
  QWidget* widget = nullptr;
  std::string dossier;
  int largeur = 0, hauteur = 0;

  // The view fills the frame: its client size is the frame's.
  Montage() {
    Environnement.DefinirLangue(0);
    Preferences = PreferencesGlobales();
    // The display palette as the start-up makes it: fixed entries 236-255,
    // the grey ramp and the colour cube.
    static const bool paletteFaite = [] {
      PaletteEcran.ChoisirPlageImagerie();
      PaletteEcran.ChargerPaletteGris();
      PaletteEcran.ChoisirPlageThematique();
      PaletteEcran.ChargerPaletteCube();
      CVantrelApp::ConstruirePaletteLogique();
      return true;
    }();
    (void)paletteFaite;
    CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
    if (doc && !doc->Vues().empty()) {
      vue = static_cast<CVantrelView*>(doc->Vues()[0]);
      cadre = dynamic_cast<CMainFrame*>(vue->GetParentFrame());
    }
    if (!cadre) return;
    cadre->ActivateFrame();
    QApplication::processEvents();
    widget = plateforme::Widget(vue->m_hWnd);
    largeur = Environnement.LargeurClient;
    hauteur = Environnement.HauteurClient;
  }
  ~Montage() {
    FermerBase();
    DocumentCourant.Reinitialiser();
    TamponSaisieObjet.Vider();
    TamponDistanceEcran.Vider();
    GrilleAffichage.Initialiser();
    Preferences = PreferencesGlobales();
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
  }
  // A database state: the window covers (0, 0)-(l, h) km in projected metres.
  void OuvrirBase() {
    dossier = test::Temporaire();
    BaseOuverte.ProjectionBase = new CProjection;
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude;
    BaseOuverte.FenetreEtudeCourante->DefinirEmprise(-600, 6000, 600, 4800);
    BaseOuverte.FenetreEtudeCourante->ChangerFenetreProjetee(BaseOuverte.ProjectionBase, 0, 0, largeur * kMetresParPixel,
                                                            hauteur * kMetresParPixel, largeur, hauteur);
    CopierTronque(BaseOuverte.RepertoireUtilisateur, sizeof BaseOuverte.RepertoireUtilisateur, dossier.c_str());
    BaseOuverte.Ouverte = 1;
    Fonds.CreerListe(&BaseOuverte);
  }
  void FermerBase() {
    if (!BaseOuverte.FenetreEtudeCourante) return;
    Fonds.LibererListe();
    BaseOuverte.Ouverte = 0;
    delete BaseOuverte.FenetreEtudeCourante;
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.ProjectionBase = nullptr;
    BaseOuverte.RepertoireUtilisateur[0] = '\0';
  }
  // Document coordinates of a pixel.
  static CPointQuiral Geo(int x, int y) {
    CPointQuiral p;
    BaseOuverte.ConvertirEcranVersGeo(x, y, p.x, p.y);
    return p;
  }
  // A new document: choice 0 zones, 1 lines, 2 points.
  void Document(int choix, int attribut = 3) {
    DocumentCourant.Reinitialiser();
    ASSERT_EQ(DocumentCourant.CreerEntete("essai", 25000, "moi", choix, attribut, 10), 1);
    DocumentCourant.Ouvert = 1;
    DocumentCourant.ARedessiner = 1;
  }
  CArc* Arc(std::vector<std::pair<int, int>> pixels, int gauche, int droite) {
    auto* arc = new CArc(static_cast<int>(pixels.size()));
    for (std::size_t i = 0; i < pixels.size(); ++i)
      arc->ModifierSommet(static_cast<int>(i), Geo(pixels[i].first, pixels[i].second));
    arc->NombreSommets = static_cast<int>(pixels.size());
    arc->ZoneGauche = gauche;
    arc->ZoneDroite = droite;
    arc->CalculerFenetre();
    DocumentCourant.Arcs[DocumentCourant.NombreArcs++] = arc;
    return arc;
  }
  int Objet(int x, int y, int zone = 2, const char* cle = "", double valeur = 0.0) {
    CDocumentVecteur& d = DocumentCourant;
    const int i = d.NombreObjets++;
    const CPointQuiral p = Geo(x, y);
    d.Coordonnees[2 * i] = p.x;
    d.Coordonnees[2 * i + 1] = p.y;
    d.NumerosZones[i] = zone;
    d.EcrireCleValeur(i, cle, valeur);
    if (zone >= d.ProchainNumeroZone) d.ProchainNumeroZone = zone + 1;
    return i;
  }
  // A closed square zone from (x1, y1) to (x2, y2) with its centroid.
  void Carre(int zone, int x1, int y1, int x2, int y2, const char* cle = "") {
    Arc({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}, zone, 2);
    Objet((x1 + x2) / 2, (y1 + y2) / 2, zone, cle);
  }
  const QImage& Peindre() {
    vue->Invalidate();
    widget->repaint();
    return *plateforme::SurfaceClient(vue);
  }
  std::string Ftimage() const { return dossier + "/ftimage"; }
};

inline QRgb Rvb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline QRgb Pixel(const QImage& im, int x, int y) { return im.pixel(x, y) | 0xFF000000u; }

}  // namespace testvue
