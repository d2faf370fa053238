#include "database/ImageAffichee.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/DecalageDatum.h"
#include "database/FenetreEtude.h"
#include "database/PositionsSource.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/Gdiplus.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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

// A picture of the display list that the image library refuses, named,
// with why (the status it gave).
void AfficherImageNonDessinee(const char* chemin, Gdiplus::Status statut) {
  char trop[3][200];
  const unsigned long long mo = plateforme::kOctetsImageMaximum >> 20;
  std::snprintf(trop[0], sizeof trop[0], "une fois décodée, elle dépasse les %llu Mo que ce programme tient", mo);
  std::snprintf(trop[1], sizeof trop[1], "una vez decodificada, supera los %llu MB que este programa admite", mo);
  std::snprintf(trop[2], sizeof trop[2], "once decoded, it exceeds the %llu MB this program holds", mo);
  const char* raison =
      statut == Gdiplus::FileNotFound
          ? Environnement.Texte("le fichier ne peut être ouvert", "el archivo no se puede abrir",
                                "the file cannot be opened")
      : statut == Gdiplus::OutOfMemory
          ? Environnement.Texte(trop[0], trop[1], trop[2])
          : Environnement.Texte("ce n'est pas une image que ce programme lit, ou ses données sont endommagées ou "
                                "ne peuvent donner l'image que déclare son en-tête",
                                "no es una imagen que este programa lee, o sus datos están dañados o no pueden dar "
                                "la imagen que declara su cabecera",
                                "it is not a picture this program reads, or its data are damaged or cannot give the "
                                "picture its header declares");
  CString texte;
  texte.Format(Environnement.Texte("L'image %s n'est pas dessinée : %s !", "¡La imagen %s no se dibuja: %s !",
                                   "The image %s is not drawn: %s !"),
               chemin, raison);
  AfxMessageBox(texte, MB_OK | MB_ICONEXCLAMATION);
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
  plateforme::EchecEcriture echec;
  const bool ecrit = plateforme::EcrireFichierEntier(nom.c_str(), "wt", [&](std::FILE* f) {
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
    return !std::ferror(f);
  }, &echec);
  // What stands in the way (another user's link, a name taken) is said, as
  // is a file written that the disk did not confirm; any other failure only
  // the result tells.
  if (!ecrit) DireObstacle(echec);
  DireNonConfirme(echec);
  return ecrit;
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

// An image being resampled: its pixels (row 0 at the top, 32-bit ARGB),
// its size, its south-west corner and its resolution.
struct Source {
  const std::uint32_t* pixels;
  std::ptrdiff_t pas;  // pixels from one row to the next
  int W, H;
  double x0, y0, s;
};

// The bitmap of the grid an image is resampled onto: cell (c, r), counted
// from the west and from the south, is pixel (c, lignes - 1 - r).
struct Sortie {
  std::uint32_t* pixels;
  std::ptrdiff_t pas;
  int lignes;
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

// Pixel positions nearer an integer than the bound of their interpolation,
// this slack added for the arithmetic that turns metres into pixels, are
// computed exactly.
constexpr double kMargePixel = 1e-6;

// What a resampling works with, sized once for the longest run of a row.
struct Tampons {
  explicit Tampons(int n)
      : douteuses(static_cast<std::size_t>(n)), exactesX(douteuses.size()), exactesY(douteuses.size()) {}
  std::vector<int> douteuses;
  std::vector<double> exactesX, exactesY;
};

// Resamples the source onto cells c0..c1-1 of row r of the grid, nearest
// neighbour: each cell centre goes back into the image's projection, and
// the source column and row from the south are int((sx - x0) / s) and
// int((sy - y0) / s), truncated toward zero. The centres' positions are
// interpolated, and computed exactly wherever the interpolation's bound
// leaves a doubt about the pixel they fall in: the cells take the pixels
// the exact conversion of every centre gives.
void ReechantillonnerLigne(PositionsSource& positions, const Source& source, const Sortie& sortie, int r, int c0,
                           int c1, Remplissage remplissage, Tampons& t) {
  if (c1 <= c0) return;
  // The pixels written may be ints to the compiler: what is read of the
  // source in the loops is copied first.
  const std::uint32_t* const lus = source.pixels;
  const std::ptrdiff_t pasLus = source.pas;
  const int W = source.W, H = source.H;
  const double x0 = source.x0, y0 = source.y0, s = source.s;
  std::uint32_t* const pixels = sortie.pixels + (sortie.lignes - r - 1) * sortie.pas;
  constexpr std::uint32_t kDehors = 0x00FFFFFFu;  // transparent white
  const bool toutes = remplissage == Remplissage::Image;
  // Cell c from source column and row from the south (truncated toward
  // zero), taken by truncation alone when the centre lies west or south of
  // the image.
  const auto ecrire = [&](int c, int colonne, int rang, bool parTroncature) {
    // Side by side, a cell the truncation alone gives an image is written
    // only while still empty (transparent).
    if (parTroncature && !toutes && (pixels[c] >> 24) != 0) return;
    pixels[c] = lus[(H - 1 - rang) * pasLus + colonne];
  };
  const double inverse = 1.0 / s;
  // Positions are shifted by this many pixels before truncation, so that
  // those near the image are positive and truncate to their floor.
  constexpr double kDecalage = 1024.0;
  constexpr int kDecalageEntier = 1024;
  int douteuses = 0;
  for (int c = c0; c < c1;) {
    const PositionsSource::Troncon q = positions.TronconDe(r, c);
    const int fin = std::min(c1, q.fin);
    const double eu = q.ex * inverse + kMargePixel, ev = q.ey * inverse + kMargePixel;
    // A bound of half a pixel or more (or none) tells nothing.
    if (!(eu < 0.5 && ev < 0.5)) {
      for (; c < fin; ++c) t.douteuses[static_cast<std::size_t>(douteuses++)] = c;
      continue;
    }
    // The span's positions in source pixels, shifted, from cell c on, by
    // differences: u, its step du, and the step's own step.
    const double i0 = c - q.debut;
    const double bu = q.bx * inverse, cu = q.cx * inverse, bv = q.by * inverse, cv = q.cy * inverse;
    double u = (q.ax - x0) * inverse + kDecalage + i0 * (bu + i0 * cu), du = bu + (2.0 * i0 + 1.0) * cu;
    double v = (q.ay - y0) * inverse + kDecalage + i0 * (bv + i0 * cv), dv = bv + (2.0 * i0 + 1.0) * cv;
    const double ddu = 2.0 * cu, ddv = 2.0 * cv;
    // Within the bound of no pixel boundary, nor of the edges that the
    // truncation gives, the exact position falls in the same pixel. The
    // differences add up a rounding far below kMargePixel over a span.
    const double ouest = kDecalage - 1.0 - eu, est = kDecalage + W + eu;
    const double sud = kDecalage - 1.0 - ev, nord = kDecalage + H + ev;
    for (; c < fin; ++c, u += du, du += ddu, v += dv, dv += ddv) {
      if (!(u > ouest && u < est && v > sud && v < nord)) {
        if (toutes) pixels[c] = kDehors;
        continue;
      }
      const int ku = static_cast<int>(u), kv = static_cast<int>(v);
      const double fu = u - ku, fv = v - kv;
      if (!(fu > eu && fu < 1.0 - eu && fv > ev && fv < 1.0 - ev)) {
        t.douteuses[static_cast<std::size_t>(douteuses++)] = c;
        continue;
      }
      // Clear of the edges by more than the bound: inside, or outside
      // (west or south beyond a pixel, east or north).
      const int colonne = ku - kDecalageEntier, rang = kv - kDecalageEntier;
      if (colonne < -1 || rang < -1 || colonne >= W || rang >= H) {
        if (toutes) pixels[c] = kDehors;
        continue;
      }
      ecrire(c, colonne < 0 ? 0 : colonne, rang < 0 ? 0 : rang, colonne < 0 || rang < 0);
    }
  }
  if (!douteuses) return;
  positions.Calculer(r, t.douteuses.data(), douteuses, t.exactesX.data(), t.exactesY.data());
  for (int k = 0; k < douteuses; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const int c = t.douteuses[i];
    const double u = (t.exactesX[i] - x0) / s, v = (t.exactesY[i] - y0) / s;
    if (u > -1.0 && u < W && v > -1.0 && v < H)
      ecrire(c, static_cast<int>(u), static_cast<int>(v), u < 0.0 || v < 0.0);
    else if (toutes)
      pixels[c] = kDehors;
  }
}

// The pixels of a bitmap locked for reading or writing, unlocked when done.
class Pixels {
 public:
  Pixels(Gdiplus::Bitmap& bitmap, UINT mode) : m_bitmap(bitmap) {
    m_ok = bitmap.LockBits(nullptr, mode, PixelFormat32bppARGB, &m_donnees) == Gdiplus::Ok;
  }
  ~Pixels() {
    if (m_ok) m_bitmap.UnlockBits(&m_donnees);
  }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
  bool Ok() const { return m_ok; }
  std::uint32_t* Debut() const { return static_cast<std::uint32_t*>(m_donnees.Scan0); }
  std::ptrdiff_t Pas() const { return m_donnees.Stride / 4; }

 private:
  Gdiplus::Bitmap& m_bitmap;
  Gdiplus::BitmapData m_donnees;
  bool m_ok = false;
};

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
  {
    Pixels lus(*source, Gdiplus::ImageLockModeRead), ecrits(*sortie, Gdiplus::ImageLockModeWrite);
    if (!lus.Ok() || !ecrits.Ok()) return nullptr;
    PositionsSource positions(*projectionBase, versImage, *projectionImage, xmin + s / 2, ymin + s / 2, s, C, L);
    const Source src{lus.Debut(), lus.Pas(), W, H, x0, y0, s};
    const Sortie grille{ecrits.Debut(), ecrits.Pas(), L};
    Tampons tampons(C);
    for (int r = 0; r < L; ++r) ReechantillonnerLigne(positions, src, grille, r, 0, C, Remplissage::Image, tampons);
  }
  xSortie = xmin, ySortie = ymin, colonnes = C, lignes = L;
  return sortie.release();
}

// ---------------------------------------------------------------------------
// The display-list entry

ImageAffichee::ImageAffichee(SessionBase* base) : Base(base) {}

void ImageAffichee::FixerNom(const char* chemin) {
  if (ComparerNom(chemin) != 0) RefusDit = false;  // another picture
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

ImageLue::ImageLue() = default;
ImageLue::~ImageLue() = default;
ImageLue::ImageLue(ImageLue&&) noexcept = default;
ImageLue& ImageLue::operator=(ImageLue&&) noexcept = default;

bool ImageAffichee::Lire(ImageLue& lue, int message) const {
  std::string racine, extension;
  SeparerExtension(Chemin, racine, extension);
  if (!Chemin[0] || extension == ".car" || extension == ".tfw" || extension == ".bpw") return false;
  DescriptionImage& d = lue.Description;
  d = DescriptionImage();
  double nord = 0.0;
  const int placement = LirePlacement(d, nord);
  if (!placement) {
    if (message) DescriptionNonTrouvee();
    return false;
  }
  // An image with no usable placement is not drawn.
  if (!d.ResolutionLue || !(d.Resolution > 0.0) || !std::isfinite(d.Resolution)) return false;
  CWaitCursor attente;
  lue.Image = std::make_unique<Gdiplus::Bitmap>(Chemin);
  if (lue.Image->GetLastStatus() != Gdiplus::Ok) {
    lue.Refus = lue.Image->GetLastStatus();
    lue.Image.reset();
    return false;
  }
  if (placement == 2) {
    d.Colonnes = static_cast<int>(lue.Image->GetWidth());
    d.Lignes = static_cast<int>(lue.Image->GetHeight());
    d.Ybas = nord - d.Lignes * d.Resolution;
  }
  return true;
}

void ImageAffichee::Tracer(CDC* dc, int message) {
  if (!dc || !Base || !Base->Ouverte || !Base->ProjectionBase) return;
  ImageLue lue;
  if (!Lire(lue, message)) {
    // Marked before the box shows: the view may be drawn again while it is
    // up.
    if (lue.Refus != Gdiplus::Ok && !RefusDit) {
      RefusDit = true;
      AfficherImageNonDessinee(Chemin, lue.Refus);
    }
    return;
  }
  RefusDit = false;
  CWaitCursor attente;
  Tracer(dc, lue);
}

void ImageAffichee::Tracer(CDC* dc, const ImageLue& lue) {
  if (!dc || !Base || !Base->Ouverte || !Base->ProjectionBase || !lue.Image) return;
  const DescriptionImage& d = lue.Description;
  CDatum datumBase;
  if (Base->DatumReconnu) datumBase = Base->DatumBase;
  CProjection projectionBase;
  projectionBase.Copier(*Base->ProjectionBase);
  CDatum datumImage = datumBase;
  CProjection projectionImage;
  projectionImage.Copier(projectionBase);
  if (d.DatumLu) datumImage.DefinirParNom(CString(d.NomDatum));
  if (d.ProjectionLue) {
    CVecteurProjection vecteur = d.Projection;
    projectionImage.ImporterVecteur(vecteur);
  }

  Gdiplus::Bitmap& image = *lue.Image;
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

// The gathered images: the view's bitmap, kept from one drawing to the
// next and cleared before it is used again, and the positions of the
// view's pixel centres in the images' projection, kept while the view and
// the projections stay the same.
struct ImageAffichee::EtatMosaique {
  std::unique_ptr<Gdiplus::Bitmap> Vue;
  bool Propre = false;      // transparent throughout
  bool Rassemblee = false;  // images gathered since it was last drawn
  std::unique_ptr<PositionsSource> Positions;
  // What the positions were computed for.
  CProjection ProjectionBase, ProjectionImage;
  CDatum DatumBase, DatumImage;
  double X = 0.0, Y = 0.0, Pas = 0.0;
  std::unique_ptr<Tampons> Travail;
};

namespace {

bool MemeDatum(const CDatum& a, const CDatum& b) {
  return !ComparerNomsDatum(a, b) && a.Code == b.Code && a.EstEgal(b);
}

}  // namespace

ImageAffichee::~ImageAffichee() = default;

void ImageAffichee::CommencerMosaique() {
  Rassembler = true;
  if (Mosaique) Mosaique->Rassemblee = false;  // what was gathered and not drawn is dropped
}

void ImageAffichee::ReprojeterDansMosaique(Gdiplus::Bitmap& image, const DescriptionImage& d, const CDatum& datumImage,
                                          CProjection& projectionImage, const CDatum& datumBase,
                                          CProjection& projectionBase) {
  const CFenetreEtude* f = Base->FenetreEtudeCourante;
  const int W = Environnement.LargeurClient, H = Environnement.HauteurClient;
  const double s = d.Resolution, x0 = d.Xbas, y0 = d.Ybas;
  const int n = static_cast<int>(image.GetWidth()), m = static_cast<int>(image.GetHeight());
  if (!f || W <= 0 || H <= 0 || n <= 0 || m <= 0 || !std::isfinite(x0) || !std::isfinite(y0)) return;
  // The view's pixel (x, y) is cell (x, H - 1 - y) of a grid whose cell
  // (0, 0) is centred on the study window's south-west corner.
  const double p = f->EchelleInverse, xVue = f->FenetreProjetee[0], yVue = f->FenetreProjetee[1];
  if (!(p > 0.0)) return;
  if (!Mosaique) Mosaique = std::make_unique<EtatMosaique>();
  EtatMosaique& mosaique = *Mosaique;
  if (!mosaique.Vue || static_cast<int>(mosaique.Vue->GetWidth()) != W ||
      static_cast<int>(mosaique.Vue->GetHeight()) != H) {
    mosaique.Vue.reset();
    mosaique.Positions.reset();
    if (!plateforme::TailleImageAdmise(4ULL * static_cast<unsigned long long>(W) * static_cast<unsigned long long>(H)))
      return;
    mosaique.Vue = std::make_unique<Gdiplus::Bitmap>(W, H, PixelFormat32bppARGB);  // transparent
    if (mosaique.Vue->GetLastStatus() != Gdiplus::Ok) {
      mosaique.Vue.reset();
      return;
    }
    mosaique.Propre = true;
    mosaique.Travail = std::make_unique<Tampons>(W);
  }
  Pixels lus(image, Gdiplus::ImageLockModeRead), ecrits(*mosaique.Vue, Gdiplus::ImageLockModeWrite);
  if (!lus.Ok() || !ecrits.Ok()) return;
  if (!mosaique.Rassemblee) {
    if (!mosaique.Propre)
      for (int y = 0; y < H; ++y) std::fill_n(ecrits.Debut() + y * ecrits.Pas(), W, 0u);
    mosaique.Propre = false;
    mosaique.Rassemblee = true;
  }
  if (!mosaique.Positions || mosaique.X != xVue || mosaique.Y != yVue || mosaique.Pas != p ||
      !mosaique.ProjectionBase.EstEgale(projectionBase) || !mosaique.ProjectionImage.EstEgale(projectionImage) ||
      !MemeDatum(mosaique.DatumBase, datumBase) || !MemeDatum(mosaique.DatumImage, datumImage)) {
    DecalageDatum versBase, versImage;
    DecalageDatum::Preparer(datumImage, datumBase, versBase, versImage);
    mosaique.Positions = std::make_unique<PositionsSource>(projectionBase, versImage, projectionImage, xVue, yVue, p, W, H);
    mosaique.ProjectionBase.Copier(projectionBase);
    mosaique.ProjectionImage.Copier(projectionImage);
    mosaique.DatumBase = datumBase;
    mosaique.DatumImage = datumImage;
    mosaique.X = xVue, mosaique.Y = yVue, mosaique.Pas = p;
  }
  PositionsSource& positions = *mosaique.Positions;
  const Source src{lus.Debut(), lus.Pas(), n, m, x0, y0, s};
  const Sortie vue{ecrits.Debut(), ecrits.Pas(), H};
  // The blocks of view pixels whose centres may fall in the image or within
  // the pixel around it that the truncation takes in (one more pixel of
  // margin), row of blocks by row of blocks, in runs of neighbours.
  const double ouest = x0 - 2 * s, est = x0 + (n + 1) * s, sud = y0 - 2 * s, nord = y0 + (m + 1) * s;
  const auto touche = [&](int bc, int br) {
    double xmin, ymin, xmax, ymax;
    positions.BoiteBloc(bc, br, xmin, ymin, xmax, ymax);
    return !(xmax < ouest || xmin > est || ymax < sud || ymin > nord);
  };
  const int pas = PositionsSource::kPas;
  for (int br = 0; br < positions.BlocsEnHauteur(); ++br)
    for (int bc = 0; bc < positions.BlocsEnLargeur();) {
      if (!touche(bc, br)) {
        ++bc;
        continue;
      }
      const int debut = bc;
      while (bc < positions.BlocsEnLargeur() && touche(bc, br)) ++bc;
      const int c0 = debut * pas, c1 = std::min(W, bc * pas);
      for (int r = br * pas; r < std::min(H, (br + 1) * pas); ++r)
        ReechantillonnerLigne(positions, src, vue, r, c0, c1, Remplissage::Mosaique, *mosaique.Travail);
    }
}

void ImageAffichee::TracerMosaique(CDC* dc) {
  if (!Mosaique || !Mosaique->Rassemblee) return;
  Mosaique->Rassemblee = false;
  Gdiplus::Bitmap& mosaique = *Mosaique->Vue;
  const CFenetreEtude* f = Base ? Base->FenetreEtudeCourante : nullptr;
  if (!f) return;
  // One view pixel a cell: the bitmap's west and south edges half a pixel
  // before the centres of the view's first column and last row.
  const double p = f->EchelleInverse;
  TracerBitmapDecoupe(&mosaique, dc, f->FenetreProjetee[0] - p / 2, f->FenetreProjetee[1] - p / 2,
                      static_cast<int>(mosaique.GetWidth()), static_cast<int>(mosaique.GetHeight()), p);
}
