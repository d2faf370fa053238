#include "database/ImageAffichee.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/DecalageDatum.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr int kLongueurLigne = 1001;  // lines of at most 1,000 characters
constexpr double kBorneEntier = 1e9;  // pixel positions beyond this are off any screen

bool Commence(const char* ligne, const char* cle) { return std::strncmp(ligne, cle, std::strlen(cle)) == 0; }

// A screen position from a real, truncated toward zero, kept within reach
// of an int whatever the real was.
int Tronquer(double v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -kBorneEntier, kBorneEntier));
}

// The path split into what precedes the extension and the extension.
void SeparerExtension(const std::string& chemin, std::string& sansExtension, std::string& extension) {
  const std::size_t barre = chemin.find_last_of("/\\");
  const std::size_t point = chemin.rfind('.');
  if (point == std::string::npos || (barre != std::string::npos && point < barre)) {
    sansExtension = chemin;
    extension.clear();
  } else {
    sansExtension = chemin.substr(0, point);
    extension = chemin.substr(point);
  }
}

void DescriptionNonTrouvee() {
  AfxMessageBox(Environnement.Texte("description de l'image recalée non trouvée !",
                                    "No es posible encontrar la descripción de la imagen georeferenciada !",
                                    "Georeferenced image description not found !"),
                MB_ICONEXCLAMATION);
}

}  // namespace

// ---------------------------------------------------------------------------
// Description and world file

bool LireDescriptionImage(const char* chemin, DescriptionImage& d) {
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rt");
  if (!f) return false;
  char ligne[kLongueurLigne];
  while (std::fgets(ligne, sizeof ligne, f)) {
    if (Commence(ligne, ".Resolution")) {
      d.ResolutionLue = std::sscanf(ligne, "%*12c%lf", &d.Resolution) == 1;
    } else if (Commence(ligne, ".Orientation")) {
      std::sscanf(ligne, "%*13c%d", &d.Orientation);
    } else if (Commence(ligne, ".Xbas")) {
      std::sscanf(ligne, "%*6c%lf", &d.Xbas);
    } else if (Commence(ligne, ".Ybas")) {
      std::sscanf(ligne, "%*6c%lf", &d.Ybas);
    } else if (Commence(ligne, ".Nbcol")) {
      std::sscanf(ligne, "%*7c%d", &d.Colonnes);
    } else if (Commence(ligne, ".Nblig")) {
      std::sscanf(ligne, "%*7c%d", &d.Lignes);
    } else if (Commence(ligne, ".Type")) {
      std::sscanf(ligne, "%*6c%d", &d.Type);
    } else if (Commence(ligne, ".Minimum")) {
      std::sscanf(ligne, "%*9c%lf", &d.Minimum);
    } else if (Commence(ligne, ".Maximum")) {
      std::sscanf(ligne, "%*9c%lf", &d.Maximum);
    } else if (Commence(ligne, ".Datum")) {
      const std::size_t n = std::strlen(ligne);
      CopierTronque(d.NomDatum, sizeof d.NomDatum, n > 7 ? ligne + 7 : "");
      SupprimerEspacesFin(d.NomDatum);
      d.DatumLu = true;
    } else if (Commence(ligne, ".Projection")) {
      // The 20 values, one a line or several to a line: read across white
      // space. Values that make no projection (fewer than 20 numbers before
      // the next key, an eccentricity no ellipsoid has) leave the image in
      // the database's projection, and the lines after the key are read
      // again as settings.
      const long apres = std::ftell(f);
      if (d.Projection.LireVecteur(f)) {
        d.ProjectionLue = true;
      } else {
        d.ProjectionRefusee = true;
        std::fseek(f, apres, SEEK_SET);
      }
    }
  }
  std::fclose(f);
  if (d.Minimum == d.Maximum) d.Maximum = d.Minimum + 1.0;
  return true;
}

bool EcrireDescriptionImage(const char* chemin, double resolution, int orientation, double xbas, double ybas,
                            int colonnes, int lignes, int type, const char* datum, const CVecteurProjection& projection) {
  const std::string nom = std::string(chemin) + ".car";
  std::FILE* f = plateforme::OuvrirFichier(nom.c_str(), "wt");
  if (!f) return false;
  std::fprintf(f, ".Resolution %f\n", resolution);
  std::fprintf(f, ".Orientation %d\n", orientation);
  std::fprintf(f, ".Xbas %f\n", xbas);
  std::fprintf(f, ".Ybas %f\n", ybas);
  std::fprintf(f, ".Nbcol %d\n", colonnes);
  std::fprintf(f, ".Nblig %d\n", lignes);
  std::fprintf(f, ".Type %d\n", type);
  std::fprintf(f, ".Datum %s\n", datum ? datum : "");
  std::fprintf(f, ".Projection\n");
  for (int k = 0; k < CVecteurProjection::Taille; ++k) std::fprintf(f, "%.15f\n", projection[k]);
  return std::fclose(f) == 0;
}

// ---------------------------------------------------------------------------
// Resampling

namespace {

// The box, in the database's projection, of an image's border (south-west
// corner (x0, y0), W x H pixels of s) carried over from the image's own
// projection at the pixel spacing; false when some point cannot be.
bool EmpriseReprojetee(double x0, double y0, double s, int W, int H, const CProjection& projectionImage,
                       DecalageDatum& versBase, const CProjection& projectionBase, double& xmin, double& ymin,
                       double& xmax, double& ymax) {
  xmin = ymin = std::numeric_limits<double>::infinity();
  xmax = ymax = -xmin;
  auto ajouter = [&](double x, double y) {
    double l, c, X, Y;
    projectionImage.ConvertirProjectionVersGeo(x, y, l, c);
    versBase.Appliquer(l, c);
    projectionBase.ConvertirGeoVersProjection(l, c, X, Y);
    xmin = std::min(xmin, X), xmax = std::max(xmax, X);
    ymin = std::min(ymin, Y), ymax = std::max(ymax, Y);
  };
  ajouter(x0, y0);
  for (int i = 1; i <= W; ++i) ajouter(x0 + i * s, y0);
  for (int i = 0; i <= W; ++i) ajouter(x0 + i * s, y0 + H * s);
  for (int j = 1; j <= H; ++j) ajouter(x0, y0 + j * s);
  for (int j = 0; j <= H; ++j) ajouter(x0 + W * s, y0 + j * s);
  return std::isfinite(xmin) && std::isfinite(xmax) && std::isfinite(ymin) && std::isfinite(ymax);
}

// A grid of the database's projection that an image is resampled onto: the
// centre of cell (c, r), counted from the west and from the south, lies at
// (x + c * pas, y + r * pas), and the cell is pixel (c, lignes - 1 - r) of
// the bitmap.
struct GrilleSortie {
  Gdiplus::Bitmap* bitmap;
  int lignes;
  double x, y, pas;
};

// What becomes of the cells of a grid.
enum class Remplissage {
  // Every cell is written: those outside the source transparent white.
  Image,
  // Only cells inside the source are written, and those that lie inside it
  // only by the truncation below (up to a pixel west or south of the
  // image) only while still empty: where images lie side by side, each
  // cell is the one of the image its centre falls in.
  Mosaique,
};

// Resamples the source (south-west corner (x0, y0), resolution s) onto
// columns c0..c1-1 and rows r0..r1-1 of the grid, nearest neighbour: each
// cell centre goes back into the image's projection (database projection
// inverse, datum shift, image projection forward), and the source column
// and row from the south are int((sx - x0) / s) and int((sy - y0) / s),
// truncated toward zero. A failed read of the source gives the colour of
// the last read that worked (opaque black before the first).
void Reechantillonner(Gdiplus::Bitmap& source, double x0, double y0, double s, const CProjection& projectionImage,
                      DecalageDatum& versImage, const CProjection& projectionBase, const GrilleSortie& grille,
                      int c0, int c1, int r0, int r1, Remplissage remplissage) {
  const int W = static_cast<int>(source.GetWidth()), H = static_cast<int>(source.GetHeight());
  const Gdiplus::Color dehors(0, 255, 255, 255);  // transparent white
  Gdiplus::Color derniere(255, 0, 0, 0);
  // The centres of a row go through both projections a block at a time (one
  // call of each run form per block).
  constexpr int kBloc = 256;
  double X[kBloc], Y[kBloc], lo[kBloc], co[kBloc], sx[kBloc], sy[kBloc];
  for (int r = r0; r < r1; ++r) {
    const double yCentre = grille.y + r * grille.pas;
    const int ligne = grille.lignes - r - 1;
    for (int debut = c0; debut < c1; debut += kBloc) {
      const int m = std::min(kBloc, c1 - debut);
      for (int i = 0; i < m; ++i) {
        X[i] = grille.x + (debut + i) * grille.pas;
        Y[i] = yCentre;
      }
      projectionBase.ConvertirProjectionVersGeo(X, Y, lo, co, m);
      for (int i = 0; i < m; ++i) versImage.Appliquer(lo[i], co[i]);
      projectionImage.ConvertirGeoVersProjection(lo, co, sx, sy, m);
      for (int i = 0; i < m; ++i) {
        const double u = (sx[i] - x0) / s, v = (sy[i] - y0) / s;
        const bool dedans = u > -1.0 && u < W && v > -1.0 && v < H;
        if (!dedans) {
          if (remplissage == Remplissage::Image) grille.bitmap->SetPixel(debut + i, ligne, dehors);
          continue;
        }
        if (remplissage == Remplissage::Mosaique && (u < 0.0 || v < 0.0)) {
          Gdiplus::Color deja;
          if (grille.bitmap->GetPixel(debut + i, ligne, &deja) != Gdiplus::Ok || deja.GetA() != 0) continue;
        }
        Gdiplus::Color lue;
        if (source.GetPixel(static_cast<int>(u), H - static_cast<int>(v) - 1, &lue) == Gdiplus::Ok) derniere = lue;
        grille.bitmap->SetPixel(debut + i, ligne, derniere);
      }
    }
  }
}

}  // namespace

Gdiplus::Bitmap* ReprojeterImage(Gdiplus::Bitmap* source, double x0, double y0, double s, const CDatum* datumImage,
                                 CProjection* projectionImage, const CDatum* datumBase, CProjection* projectionBase,
                                 double& xSortie, double& ySortie, int& colonnes, int& lignes) {
  if (!source || !datumImage || !projectionImage || !datumBase || !projectionBase) return nullptr;
  if (!(s > 0.0) || !std::isfinite(s) || !std::isfinite(x0) || !std::isfinite(y0)) return nullptr;
  if (projectionImage->EstEgale(*projectionBase) && datumImage->EstEgal(*datumBase)) return nullptr;
  const int W = static_cast<int>(source->GetWidth()), H = static_cast<int>(source->GetHeight());
  if (W <= 0 || H <= 0) return nullptr;

  DecalageDatum versBase, versImage;
  DecalageDatum::Preparer(*datumImage, *datumBase, versBase, versImage);
  double xmin, ymin, xmax, ymax;
  if (!EmpriseReprojetee(x0, y0, s, W, H, *projectionImage, versBase, *projectionBase, xmin, ymin, xmax, ymax))
    return nullptr;

  if (s > 0.01) {
    xmin = std::floor(xmin / s) * s, ymin = std::floor(ymin / s) * s;
    xmax = std::ceil(xmax / s) * s, ymax = std::ceil(ymax / s) * s;
  }
  xmin -= s, ymin -= s;
  const double c = (xmax + s - xmin) / s + 0.1, l = (ymax + s - ymin) / s + 0.1;
  if (!(c >= 1.0) || !(l >= 1.0) || c > kBorneEntier || l > kBorneEntier) return nullptr;
  const int C = static_cast<int>(c), L = static_cast<int>(l);
  if (!plateforme::TailleImageAdmise(static_cast<unsigned long long>(C) * static_cast<unsigned long long>(L) * 4u))
    return nullptr;
  auto sortie = std::make_unique<Gdiplus::Bitmap>(C, L, PixelFormat32bppARGB);
  if (sortie->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Reechantillonner(*source, x0, y0, s, *projectionImage, versImage, *projectionBase,
                   GrilleSortie{sortie.get(), L, xmin + s / 2, ymin + s / 2, s}, 0, C, 0, L, Remplissage::Image);
  xSortie = xmin, ySortie = ymin, colonnes = C, lignes = L;
  return sortie.release();
}

// ---------------------------------------------------------------------------
// The display-list entry

ImageAffichee::ImageAffichee(SessionBase* base) : Base(base) {}

void ImageAffichee::FixerNom(const char* chemin) {
  CopierTronque(Chemin, sizeof Chemin, chemin);
}

int ImageAffichee::ComparerNom(const char* texte) const {
  const int r = std::strcmp(Chemin, texte ? texte : "");  // strcmp compares as unsigned char
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

void ImageAffichee::TracerBitmapDecoupe(Gdiplus::Bitmap* bitmap, CDC* dc, double x0, double y0, int n, int m,
                                        double s) {
  if (!bitmap || !dc || !Base || !Base->FenetreEtudeCourante) return;
  if (!(s > 0.0) || n <= 0 || m <= 0 || !std::isfinite(x0) || !std::isfinite(y0)) return;
  const CFenetreEtude& f = *Base->FenetreEtudeCourante;
  const double xmin = f.FenetreProjetee[0], ymin = f.FenetreProjetee[1], p = f.EchelleInverse;
  const int W = Environnement.LargeurClient, H = Environnement.HauteurClient;
  if (!(p > 0.0)) return;
  const int L = Tronquer((x0 - xmin) / p), R = Tronquer((x0 + n * s - xmin) / p);
  const int S = Tronquer((y0 - ymin) / p), N = Tronquer((y0 + m * s - ymin) / p);
  if (L >= W || R < 0 || S >= H || N < 0) return;

  int colonneDebut = 0, largeur = n, gauche = L;
  if (x0 < xmin) {
    colonneDebut = Tronquer((xmin - x0) / s);
    largeur = n - colonneDebut;
    gauche = 0;
  }
  int coupeSud = 0, hauteur = m, sud = S;
  if (y0 < ymin) {
    coupeSud = Tronquer((ymin - y0) / s);
    hauteur = m - coupeSud;
    sud = 0;
  }
  int droite = R;
  const double est = xmin + W * p;
  if (est < x0 + n * s) {
    largeur -= Tronquer((x0 + n * s - est) / s);
    droite = W;
  }
  int nord = N;
  const double haut = ymin + H * p;
  if (haut < y0 + m * s) {
    hauteur -= Tronquer((y0 + m * s - haut) / s);
    nord = H;
  }
  int sx = colonneDebut, sy = m - hauteur - coupeSud;
  const int dx = gauche, dy = H - nord - 1, dl = droite - gauche + 1, dh = nord - sud + 1;

  // The source rectangle stays within the bitmap actually loaded.
  const int bl = static_cast<int>(bitmap->GetWidth()), bh = static_cast<int>(bitmap->GetHeight());
  int sl = largeur, sh = hauteur;
  if (sx < 0) sl += sx, sx = 0;
  if (sy < 0) sh += sy, sy = 0;
  sl = std::min(sl, bl - sx), sh = std::min(sh, bh - sy);
  if (sl <= 0 || sh <= 0 || dl <= 0 || dh <= 0) return;
  if (Environnement.TesterImpression(dc)) return;

  Gdiplus::Graphics g(dc);
  g.SetInterpolationMode(SansLissage ? Gdiplus::InterpolationModeNearestNeighbor : Gdiplus::InterpolationModeDefault);
  if (!Environnement.Orientation) {
    g.DrawImage(bitmap, Gdiplus::Rect(dx, dy, dl, dh), sx, sy, sl, sh, Gdiplus::UnitPixel);
    return;
  }
  // The map turned half a turn: pixel (x, y) goes to (W - x, H - y), so the
  // source part is turned and lands on the mirrored rectangle.
  Gdiplus::Bitmap tourne(sl, sh, PixelFormat32bppARGB);
  if (tourne.GetLastStatus() != Gdiplus::Ok) return;
  for (int j = 0; j < sh; ++j)
    for (int i = 0; i < sl; ++i) {
      Gdiplus::Color c;
      if (bitmap->GetPixel(sx + sl - 1 - i, sy + sh - 1 - j, &c) == Gdiplus::Ok) tourne.SetPixel(i, j, c);
    }
  g.DrawImage(&tourne, Gdiplus::Rect(W - (dx + dl - 1), H - (dy + dh - 1), dl, dh), 0, 0, sl, sh,
              Gdiplus::UnitPixel);
}

int ImageAffichee::LirePlacement(DescriptionImage& d, double& nord) const {
  if (!Chemin[0]) return 0;
  std::string racine, extension;
  SeparerExtension(Chemin, racine, extension);
  if (extension == ".car" || extension == ".tfw" || extension == ".bpw") return 0;
  if (LireDescriptionImage((racine + ".car").c_str(), d)) {
    nord = d.Ybas + d.Lignes * d.Resolution;
    return 1;
  }
  std::FILE* f = plateforme::OuvrirFichier((racine + ".bpw").c_str(), "rt");
  if (!f) return 0;
  double v[6] = {};
  int lues = 0;
  while (lues < 6 && std::fscanf(f, "%lf", &v[lues]) == 1) ++lues;
  std::fclose(f);
  if (lues < 6) return 0;
  d.Resolution = std::fabs(v[3]);
  d.ResolutionLue = true;
  d.Xbas = v[4] - d.Resolution / 2;
  nord = v[5] + d.Resolution / 2;
  return 2;
}

void ImageAffichee::Tracer(CDC* dc, int message) {
  if (!dc || !Base || !Base->Ouverte || !Base->ProjectionBase || !Chemin[0]) return;
  std::string racine, extension;
  SeparerExtension(Chemin, racine, extension);
  if (extension == ".car" || extension == ".tfw" || extension == ".bpw") return;

  DescriptionImage d;
  double nord = 0.0;
  const int placement = LirePlacement(d, nord);
  if (!placement) {
    if (message) DescriptionNonTrouvee();
    return;
  }
  // An image with no usable placement is not drawn.
  if (!d.ResolutionLue || !(d.Resolution > 0.0) || !std::isfinite(d.Resolution)) return;

  CDatum datumBase;
  if (Base->DatumReconnu) datumBase = Base->DatumBase;
  CProjection projectionBase;
  projectionBase.Copier(*Base->ProjectionBase);
  CDatum datumImage = datumBase;
  CProjection projectionImage;
  projectionImage.Copier(projectionBase);
  if (d.DatumLu) datumImage.DefinirParNom(CString(d.NomDatum));
  if (d.ProjectionLue) projectionImage.ImporterVecteur(d.Projection);

  CWaitCursor attente;
  Gdiplus::Bitmap image(Chemin);
  if (image.GetLastStatus() != Gdiplus::Ok) return;
  if (placement == 2) {
    d.Colonnes = static_cast<int>(image.GetWidth());
    d.Lignes = static_cast<int>(image.GetHeight());
    d.Ybas = nord - d.Lignes * d.Resolution;
  }
  if (projectionImage.EstEgale(projectionBase) && datumImage.EstEgal(datumBase)) {
    TracerMosaique(dc);  // what was gathered before lies under this image
    TracerBitmapDecoupe(&image, dc, d.Xbas, d.Ybas, d.Colonnes, d.Lignes, d.Resolution);
    return;
  }
  if (Rassembler) {
    if (!Environnement.TesterImpression(dc))
      ReprojeterDansMosaique(image, d, datumImage, projectionImage, datumBase, projectionBase);
    return;
  }
  double x = 0.0, y = 0.0;
  int colonnes = 0, lignes = 0;
  std::unique_ptr<Gdiplus::Bitmap> reprojetee(ReprojeterImage(&image, d.Xbas, d.Ybas, d.Resolution, &datumImage,
                                                              &projectionImage, &datumBase, &projectionBase, x, y,
                                                              colonnes, lignes));
  if (reprojetee) TracerBitmapDecoupe(reprojetee.get(), dc, x, y, colonnes, lignes, d.Resolution);
}

// ---------------------------------------------------------------------------
// Images resampled together onto the view's pixels

ImageAffichee::~ImageAffichee() = default;

void ImageAffichee::CommencerMosaique() {
  Rassembler = true;
  Mosaique.reset();
}

void ImageAffichee::ReprojeterDansMosaique(Gdiplus::Bitmap& image, const DescriptionImage& d, const CDatum& datumImage,
                                          const CProjection& projectionImage, const CDatum& datumBase,
                                          const CProjection& projectionBase) {
  const CFenetreEtude* f = Base->FenetreEtudeCourante;
  const int W = Environnement.LargeurClient, H = Environnement.HauteurClient;
  const double s = d.Resolution, x0 = d.Xbas, y0 = d.Ybas;
  const int n = static_cast<int>(image.GetWidth()), m = static_cast<int>(image.GetHeight());
  if (!f || W <= 0 || H <= 0 || n <= 0 || m <= 0 || !std::isfinite(x0) || !std::isfinite(y0)) return;
  // The view's pixel (x, y) is cell (x, H - 1 - y) of a grid whose cell
  // (0, 0) is centred on the study window's south-west corner.
  const double p = f->EchelleInverse, xVue = f->FenetreProjetee[0], yVue = f->FenetreProjetee[1];
  if (!(p > 0.0)) return;

  DecalageDatum versBase, versImage;
  DecalageDatum::Preparer(datumImage, datumBase, versBase, versImage);
  double xmin, ymin, xmax, ymax;
  if (!EmpriseReprojetee(x0, y0, s, n, m, projectionImage, versBase, projectionBase, xmin, ymin, xmax, ymax)) return;
  // The cells the image may give, a source pixel around its border added
  // (what the truncation takes in), within the view.
  const auto borne = [](double v, int maximum) {
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(maximum)));
  };
  const int c0 = borne(std::floor((xmin - s - xVue) / p), W), c1 = borne(std::ceil((xmax + s - xVue) / p) + 1, W);
  const int r0 = borne(std::floor((ymin - s - yVue) / p), H), r1 = borne(std::ceil((ymax + s - yVue) / p) + 1, H);
  if (c0 >= c1 || r0 >= r1) return;
  if (!Mosaique) {
    if (!plateforme::TailleImageAdmise(4ULL * static_cast<unsigned long long>(W) * static_cast<unsigned long long>(H)))
      return;
    Mosaique = std::make_unique<Gdiplus::Bitmap>(W, H, PixelFormat32bppARGB);  // transparent
    if (Mosaique->GetLastStatus() != Gdiplus::Ok) {
      Mosaique.reset();
      return;
    }
  }
  Reechantillonner(image, x0, y0, s, projectionImage, versImage, projectionBase,
                   GrilleSortie{Mosaique.get(), H, xVue, yVue, p}, c0, c1, r0, r1, Remplissage::Mosaique);
}

void ImageAffichee::TracerMosaique(CDC* dc) {
  if (!Mosaique) return;
  std::unique_ptr<Gdiplus::Bitmap> mosaique = std::move(Mosaique);
  const CFenetreEtude* f = Base ? Base->FenetreEtudeCourante : nullptr;
  if (!f) return;
  // One view pixel a cell: the bitmap's west and south edges half a pixel
  // before the centres of the view's first column and last row.
  const double p = f->EchelleInverse;
  TracerBitmapDecoupe(mosaique.get(), dc, f->FenetreProjetee[0] - p / 2, f->FenetreProjetee[1] - p / 2,
                      static_cast<int>(mosaique->GetWidth()), static_cast<int>(mosaique->GetHeight()), p);
}
