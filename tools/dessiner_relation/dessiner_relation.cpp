// Draws one relation of a GIS database as the program draws its layer: the
// zone fill and outlines, the lines, then the symbols, value labels and
// diagrams of its ".dft" file, into a memory device context written as PNG.
// Diagrams, which the ".dft" files of the demonstration lack, are set here
// on the relation's numeric attributes (histograms, square-root scale).
//
//   dessiner_relation GIS_ROOT DATABASE RELATION x1,y1,x2,y2|tout WxH PNG [USER_DIR]
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/LectureDft.h"
#include "database/LiensBase.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "platform/EnregistrementImage.h"
#include "platform/Fichier.h"
#include "platform/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// Usage and argument errors exit with 2, a database, window or writing failure with 1.
int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr,
                 "usage: dessiner_relation GIS_ROOT DATABASE RELATION x1,y1,x2,y2|tout WxH PNG [USER_DIR]\n");
    return 2;
  }
  // Overwrite flag 0: a platform already chosen in the environment is kept; it must be set before
  // Qt starts.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  const std::string racine = argv[1], nomBase = argv[2], nomRelation = argv[3];
  // A relative PNG path is resolved against the current directory now, before the working
  // directory moves to the GIS root.
  const std::string png = argv[6][0] == '/' ? argv[6] : plateforme::RepertoireCourant() + "/" + argv[6];
  int largeur = 0, hauteur = 0;
  // "800x600" gives 800 and 600; "800" matches once only and is refused.
  if (std::sscanf(argv[5], "%dx%d", &largeur, &hauteur) != 2 || largeur < 1 || hauteur < 1) {
    std::fprintf(stderr, "bad size %s\n", argv[5]);
    return 2;
  }
  CopierTronque(RepertoireDemarrage, sizeof RepertoireDemarrage, racine.c_str());
  plateforme::ChangerRepertoire(racine.c_str());
  // Relative to the GIS root, which is now the working directory.
  const std::string utilisateur = argc > 7 ? argv[7] : "users/" + nomBase;
  if (BaseOuverte.Ouvrir(nomBase.c_str(), ("base/" + nomBase).c_str(), "tous", "dessin", utilisateur.c_str()) != 1) {
    std::fprintf(stderr, "cannot open the database %s\n", nomBase.c_str());
    return 1;
  }
  RelierDocumentABase(Liens);
  const int relation = BaseOuverte.ChercherRelation(nomRelation.c_str());
  // ChercherRelation's 0 is taken as no such relation.
  if (!relation) {
    std::fprintf(stderr, "no relation %s\n", nomRelation.c_str());
    return 1;
  }
  // The client size is set before the window is defined from it.
  Environnement.LargeurClient = largeur;
  Environnement.HauteurClient = hauteur;
  CFenetreEtude& fenetre = *BaseOuverte.FenetreEtudeCourante;
  // For "tout", the window spans the whole study extent; e.g. Emprise {100, 500, 400, 200} gives
  // {0, 0, 300, 300}.
  double f[4] = {0.0, 0.0, fenetre.Emprise[2] - fenetre.Emprise[0], fenetre.Emprise[1] - fenetre.Emprise[3]};
  if (std::strcmp(argv[4], "tout") != 0 && std::sscanf(argv[4], "%lf,%lf,%lf,%lf", &f[0], &f[1], &f[2], &f[3]) != 4) {
    std::fprintf(stderr, "bad window %s\n", argv[4]);
    return 2;
  }
  if (!fenetre.DefinirFenetre(BaseOuverte.ProjectionBase, f[0], f[1], f[2], f[3], largeur, hauteur)) {
    std::fprintf(stderr, "the window cannot be shown\n");
    return 1;
  }

  // The bitmap selected before is kept so it can be put back before the DC goes away.
  CDC ecran, dc;
  CBitmap image;
  ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  dc.CreateCompatibleDC(&ecran);
  image.CreateCompatibleBitmap(&ecran, largeur, hauteur);
  CBitmap* ancienne = dc.SelectObject(&image);
  dc.FillSolidRect(0, 0, largeur, hauteur, RGB(255, 255, 255));

  // The pixel representation is only filled by the .dft reader; it is not drawn.
  auto pixel = std::make_unique<RepresentationPixel>(&BaseOuverte);
  auto zone = std::make_unique<RepresentationZone>(&BaseOuverte);
  auto ligne = std::make_unique<RepresentationLigne>(&BaseOuverte);
  auto symbole = std::make_unique<RepresentationSymbole>(&BaseOuverte);
  for (auto* nom : {pixel->NomRelation, zone->NomRelation, ligne->NomRelation, symbole->NomRelation})
    CopierTronque(nom, 100, nomRelation.c_str());
  const std::string dft = std::string(BaseOuverte.CheminBase) + "/" + nomRelation + ".dft";
  // A missing or unreadable .dft is only a warning: the representations keep their defaults.
  if (!LireFichierDft(dft.c_str(), &BaseOuverte, pixel.get(), zone.get(), ligne.get(), symbole.get()))
    std::fprintf(stderr, "no %s: the defaults\n", dft.c_str());
  const RelationDico& r = *BaseOuverte.Relations[relation];
  // Diagrams are added only when the .dft set none.
  if (symbole->TypeDiagramme == 0) {
    int n = 0;
    // Attributes are numbered from 1; types 1, 5 and 8 are skipped and at most 12 attributes get a
    // slot.
    for (int a = 1; a <= r.NombreAttributs && n < 12; ++a) {
      const int t = r.Attributs[a]->Type;
      if (t == 1 || t == 5 || t == 8) continue;
      CopierTronque(symbole->NomsAttributsDiagramme[n], 100, r.Attributs[a]->Nom);
      // n = 0 gives RGB(200, 60, 40), n = 1 RGB(140, 120, 130), n = 5 RGB(80, 120, 130).
      symbole->CouleursDiagramme[n] = RGB(200 - 60 * (n % 3), 60 + 60 * (n % 4), 40 + 90 * (n % 2));
      ++n;
    }
    // With no usable attribute the diagram type stays 0.
    if (n > 0) {
      symbole->TypeDiagramme = 2;
      symbole->NombreAttributsDiagramme = n;
      symbole->TransformationDiagramme = 2;
      symbole->ValeurReferenceDiagramme = 17000000.0f;
      symbole->TailleReferenceDiagramme = 800.0;
    }
  }
  // Zones first, then lines, then symbols, so each layer is drawn over the one before.
  zone->Tracer(&dc);
  ligne->Tracer(&dc);
  symbole->Tracer(&dc);
  // Written while the bitmap is still selected in dc.
  const bool ecrit = plateforme::EnregistrerPng(&dc, png.c_str());
  dc.SelectObject(ancienne);
  BaseOuverte.Fermer();
  plateforme::TerminerQt();
  // Reported after closing the database and stopping Qt, so both are shut down on failure as well.
  if (!ecrit) {
    std::fprintf(stderr, "cannot write %s\n", png.c_str());
    return 1;
  }
  std::printf("%s: zones %d/%d, lines %d, symbols %d, labels %d, diagrams %d\n", png.c_str(), zone->ModeRemplissage,
              zone->ModeContours, ligne->ModeLignes, symbole->ModeSymboles, symbole->ValeursActives,
              symbole->TypeDiagramme);
  return 0;
}
