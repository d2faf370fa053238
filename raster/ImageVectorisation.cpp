#include "raster/ImageVectorisation.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/RangsConstruction.h"
#include "database/FenetreEtude.h"
#include "database/ImageAffichee.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "platform/MessageBox.h"
#include "raster/FenetreImage.h"
#include "raster/FenetreZoom.h"
#include "raster/LiensRaster.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

OBJET_GLOBAL(kRangImageCourante) CImageVectorisation ImageCourante;

namespace {
// First entry of the display palette's imagery range.
constexpr int kDebutImagerie = 102;
}  // namespace

void CImageVectorisation::LibererTampon::operator()(BYTE* p) const { std::free(p); }

CImageVectorisation::CImageVectorisation() { InitialiserPaletteGrise(); }

CImageVectorisation::~CImageVectorisation() = default;

void CImageVectorisation::InitialiserPaletteGrise() {
  for (int i = 0; i < 256; ++i) {
    const BYTE g = static_cast<BYTE>(i);
    Palette[i] = RGBQUAD{g, g, g, 0};
  }
}

COLORREF CImageVectorisation::LireCouleurPosition(long long position) const {
  if (!Pixels || position < 0 || position >= static_cast<long long>(Largeur) * Hauteur) return PALETTERGB(0, 0, 0);
  if (ModeCouleur == kModePalette) {
    const BYTE indice = Pixels[position];
    if (TaillePalette > 0) return PALETTERGB(Rouge[indice], Vert[indice], Bleu[indice]);
    return PALETTEINDEX(kDebutImagerie + indice / 2);
  }
  const BYTE* p = &Pixels[position * 3];
  return PALETTERGB(p[2], p[1], p[0]);
}

COLORREF CImageVectorisation::LireCouleurPixel(int colonne, int ligne) const {
  return LireCouleurPosition(static_cast<long long>(ligne) * Largeur + colonne);
}

void CImageVectorisation::LibererImage() {
  Pixels.reset();
  Masque.reset();
  CheminBase[0] = '\0';
  Chargee = 0;
  Decrite = 0;
  Hauteur = Largeur = 0;
  OctetsParPixel = 1;
  ModeCouleur = kModePalette;
  TaillePalette = 0;
}

int CImageVectorisation::FermerImage() {
  CFenetreZoom* fenetre = LiensImage.FenetreZoom();
  // Without an operation list there is nothing to save (Undo pressed on an
  // empty list still marks the sequence unsaved).
  if (fenetre && fenetre->NonSauve && fenetre->Premiere) {
    const int reponse = AfxMessageBox(Environnement.Texte("Voulez-vous enregistrer la séquence d'opérations ?",
                                                          "Desea guardar la secuencia de operaciones ?",
                                                          "Do you want to save the process ?"),
                                      MB_YESNOCANCEL | MB_ICONQUESTION);
    if (reponse == IDCANCEL) return 0;
    if (reponse == IDYES && !fenetre->EnregistrerOperations()) return 0;
  }
  LibererImage();
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->Echelle = 1.0;
  if (fenetre) fenetre->OublierPoints();
  if (Liens.ChoisirModeOutil) Liens.ChoisirModeOutil(0);
  return 1;
}

void CImageVectorisation::LireGeoreferencement() {
  // Without a description the image lies at the study window's lower-left
  // corner, one image pixel per screen pixel.
  if (const CFenetreEtude* f = BaseOuverte.FenetreEtudeCourante) {
    XOrigine = f->FenetreProjetee[0];
    YOrigine = f->FenetreProjetee[1];
    Resolution = f->EchelleInverse;
  }
  if (!Decrite) return;
  DescriptionImage d;
  d.Xbas = XOrigine;
  d.Ybas = YOrigine;
  d.Resolution = Resolution;
  const std::string description = std::string(CheminBase) + ".car";
  if (!LireDescriptionImage(description.c_str(), d)) return;
  // A resolution that cannot place pixels, or an origin that is not a
  // number, counts as absent.
  if (d.Resolution > 0.0 && std::isfinite(d.Resolution)) Resolution = d.Resolution;
  if (std::isfinite(d.Xbas)) XOrigine = d.Xbas;
  if (std::isfinite(d.Ybas)) YOrigine = d.Ybas;
  // A block that is no projection the formulas can use would put every
  // vectorised position at infinity: it is refused, the database keeps its
  // own projection.
  if (d.ProjectionRefusee || (d.ProjectionLue && !d.Projection.Utilisable())) {
    AfficherErreurLecture(description.c_str());
    return;
  }
  if (d.ProjectionLue && BaseOuverte.ProjectionBase && BaseOuverte.ProjectionBase->ImporterVecteur(d.Projection) > 0)
    LiensImage.ApresProjection();
}
