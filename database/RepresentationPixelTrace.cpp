// Drawing a pixel mosaic into the background canvas, pixel by pixel, in one
// of its four modes: the colours of a nominal legend, a numeric colour
// gradation, a shaded relief, or the pixels' own colours.
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/ChercherMosaique.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/HistogrammeAttribut.h"
#include "database/RepresentationPixel.h"
#include "database/SessionBase.h"
#include "geodesy/DialogWarningMosaique.h"
#include "geodesy/Projection.h"
#include "geodesy/VecteurProjection.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

// The values ModeDessin takes.
constexpr int kModeLegende = 0, kModeGradation = 1, kModeEclairage = 2, kModeRgb = 3;
// The values Etirement takes in mode 1.
constexpr int kEtirementLineaire = 0, kEtirementLog = 1, kEtirementRacine = 2, kEtirementEgalisation = 3;
constexpr int kClassesEgalisation = 256;
// Marks a value number with no legend entry. Entries are kept as bytes, so this value cannot also
// be an entry index.
constexpr unsigned char kSansCouleur = 255;
// correspondance has kValeursMax + 1 slots, so value numbers 1..256 index it directly.
constexpr int kValeursMax = 256;  // values beyond the 256th have no entry
constexpr double kManquante = -1e30;
// Tronquer clamps to plus or minus kBorne before the cast, so a huge quotient does not overflow
// the int, and NaN gives 0.
constexpr double kBorne = 1e9;
constexpr int kTailleLigneTuile = 256;
// Shades go to entries 103-223 of the imagery range on a palette display.
constexpr int kEntreeOmbreCentre = 102 + 61;
constexpr double kEntreesOmbre = 60.0;

int Tronquer(double v) { return v == v ? static_cast<int>(std::clamp(v, -kBorne, kBorne)) : 0; }

// Bytes per pixel: type 7 is 2, type 8 is 3, type 9 is 4, and every other type is 1.
int TaillePixel(int type) { return type == 7 ? 2 : type == 8 ? 3 : type == 9 ? 4 : 1; }

// A pixel as one number (modes 1 and 2); false for no data.
bool Nombre(int type, const unsigned char* p, double& v) {
  // No data is a zero byte for type 6, -32768 for type 7, and a float at or below kManquante, or
  // NaN, for type 9. Type 8 is always data and is turned into a weighted grey. memcpy reads the
  // bytes without needing any alignment.
  switch (type) {
    case 6: v = p[0]; return p[0] != 0;
    case 7: {
      std::int16_t s;
      std::memcpy(&s, p, 2);
      v = s;
      return s != -32768;
    }
    case 8: v = 0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2]; return true;
    case 9: {
      float f;
      std::memcpy(&f, p, 4);
      v = f;
      return v > kManquante;
    }
    default: return false;
  }
}

// Shown when no value of the attribute matches a legend entry in mode 0.
void MessageModalites() {
  AfxMessageBox(Environnement.Texte(
                    "Les modalités de la palette choisie sont différentes des modalités que vous souhaitez afficher. "
                    "\nVeuillez vérifier le nom et le nombre de modalités. ",
                    "Las modalidades de la paleta elegida son distintas a aquellas modalidades que desea desplegar. "
                    "\nRevise el nombre o el número de modalidades. ",
                    "The categories from the selected palette do not match the categories you want to display. "
                    "\nPlease, check categories name or number. "),
                MB_ICONEXCLAMATION);
}

// The rows of one tile that the loop reads, each read once per tile.
class Rangees {
 public:
  // m_octets comes from OctetsRangeeMosaique; a size of 0 makes Allouer fail.
  Rangees(std::FILE* f, int colonnes, int taille) : m_f(f), m_octets(OctetsRangeeMosaique(f, colonnes, taille)) {}
  // nombre must be 1 or 2, the number of buffers.
  bool Allouer(int nombre) {
    if (m_octets == 0) return false;
    for (int i = 0; i < nombre; ++i) {
      m_tampons[i].reset(new (std::nothrow) unsigned char[m_octets]);
      if (!m_tampons[i]) return false;
    }
    return true;
  }
  // Forgets both cached rows, so a row read for the previous tile is not reused at the same row
  // number.
  void Tuile(long long decalage) {
    m_decalage = decalage;
    m_lues[0] = m_lues[1] = -1;
  }
  // Row r of the tile in buffer i.
  const unsigned char* Lire(int i, int r) {
    // Rows are asked for in increasing order and repeat over consecutive screen rows, so each is
    // read from the file only once.
    if (m_lues[i] != r) {
      // Cleared first, so a failed seek or short read leaves zeros. Zeros are not drawn in mode 0,
      // mode 3 or type 6.
      std::memset(m_tampons[i].get(), 0, m_octets);
      // A negative position, meaning beyond the file, reads nothing.
      const long long position = PositionTuile(m_f, m_decalage, static_cast<long long>(m_octets) * r);
      if (position >= 0 && fseeko(m_f, static_cast<off_t>(position), SEEK_SET) == 0) {
        const std::size_t lus = std::fread(m_tampons[i].get(), 1, m_octets, m_f);
        (void)lus;  // a short read leaves zeros
      }
      m_lues[i] = r;
    }
    return m_tampons[i].get();
  }

 private:
  std::FILE* m_f;
  std::size_t m_octets;
  long long m_decalage = 0;
  int m_lues[2] = {-1, -1};
  std::unique_ptr<unsigned char[]> m_tampons[2];
};

}  // namespace

void RepresentationPixel::Tracer(CDC* dc) {
  if (!dc || !Base || !Base->Ouverte || !Base->FenetreEtudeCourante) return;
  const int r = Base->ChercherRelation(NomRelation);
  const int at = r ? Base->ChercherAttribut(r, NomAttribut) : 0;
  if (!r || !at) return;
  RelationDico& relation = *Base->Relations[r];
  const AttributDico& attribut = *relation.Attributs[at];

  // The descriptor is named after the relation plus "_d", in the relation's Fichier2 directory.
  std::string chemin = std::string(relation.Fichier2) + "/" + relation.Nom + "_d";
  std::FILE* descripteur = ChercherMosaique(chemin, &relation);
  CWaitCursor attente;
  // The wait cursor is made before the check, so it is shown until any return.
  if (!descripteur) return;
  double res = 1.0, inutile = 0.0;
  int colonnes = 800, lignes = 800;
  CVecteurProjection vecteur;
  // The descriptor fields, in order, are resolution, columns, rows, one number that is read and
  // not used, then the projection vector. Missing fields default to 1, 800 and 800.
  if (std::fscanf(descripteur, "%lf", &res) != 1) res = 1.0;
  if (std::fscanf(descripteur, "%d", &colonnes) != 1) colonnes = 800;
  if (std::fscanf(descripteur, "%d", &lignes) != 1) lignes = 800;
  std::fscanf(descripteur, "%lf", &inutile);
  for (int k = 0; k < CVecteurProjection::Taille; ++k) std::fscanf(descripteur, "%lf", &vecteur[k]);
  std::fclose(descripteur);

  if (Environnement.AvertirMosaique && Base->ProjectionBase) {
    CVecteurProjection courant;
    Base->ProjectionBase->ExporterVecteur(courant);
    // Shown only while the warning is enabled and the mosaic's projection differs from the
    // database's; the dialog's box turns it off for later calls.
    if (!ComparerProjections(courant, vecteur, 0)) {
      CDialogWarningMosaique avertissement;
      avertissement.DoModal();
      Environnement.AvertirMosaique = avertissement.m_PlusAvertir ? 0 : 1;
    }
  }
  // A mosaic without a size of pixels or of tiles cannot be placed.
  if (!(res > 0.0) || colonnes < 1 || lignes < 1) return;

  const std::string donnees = std::string(relation.Fichier2) + "/" + attribut.Nom;
  std::FILE* pixels = plateforme::OuvrirFichier(donnees.c_str(), "rb");
  // The tile index is the data file's name plus "_f". Fermeture closes whichever file opened on
  // every return.
  std::FILE* index = plateforme::OuvrirFichier((donnees + "_f").c_str(), "rb");
  struct Fermeture {
    std::FILE* a;
    std::FILE* b;
    ~Fermeture() {
      if (a) std::fclose(a);
      if (b) std::fclose(b);
    }
  } fermeture{pixels, index};
  if (!pixels || !index) return;

  const int type = attribut.Type;
  const bool nominal = type == 1 || type == 5;
  const bool numerique = type == 6 || type == 7 || type == 8 || type == 9;
  const int mode = ModeDessin;
  // Mode 0 needs types 1 or 5, mode 3 type 8 only, and modes 1 and 2 types 6 to 9. Any other mode
  // draws nothing.
  if (mode == kModeLegende ? !nominal : mode == kModeRgb ? type != 8 : (mode == kModeGradation || mode == kModeEclairage) ? !numerique : true)
    return;
  const int taille = TaillePixel(type);

  // Mode 0: the legend entry of each value number.
  unsigned char correspondance[kValeursMax + 1];
  int valeursLues = 0;
  if (mode == kModeLegende) {
    std::memset(correspondance, kSansCouleur, sizeof correspondance);
    bool une = false;
    CurseurValeurs curseur;
    if (curseur.Ouvrir(Base, r, at)) {
      char texte[256];
      // Value numbers 1..min(NombreValeurs, 256) are read in order, each taking the first legend
      // entry with the same text. valeursLues is the last number read, and pixels above it are not
      // drawn.
      for (int n = 1; n <= attribut.NombreValeurs && n <= kValeursMax; ++n) {
        if (!curseur.LireValeurSuivante(texte)) break;
        valeursLues = n;
        for (int j = 0; j < NombreValeurs && j < dft::kEntreesLegende; ++j)
          if (std::strcmp(texte, Valeurs[j]) == 0) {
            correspondance[n] = static_cast<unsigned char>(j);
            une = true;
            break;
          }
      }
      curseur.Fermer();
    }
    if (!une) {
      MessageModalites();
      return;
    }
  }
  // Mode 1: the factor of the stretch, or the equalisation table.
  const double mini = Minimum, maxi = Maximum;
  double facteur = 0.0;
  float egalisation[kClassesEgalisation] = {};
  if (mode == kModeGradation) {
    if (!(maxi > mini)) return;  // no gradation between equal or reversed bounds
    switch (Etirement) {
      // Each factor maps maxi onto colour NombreCouleurs - 1. Linear example: mini 0, maxi 100 and
      // 255 colours give 2.54, so v = 50 gives 127.0 + 0.1, which becomes colour 127.
      case kEtirementLog: facteur = (NombreCouleurs - 1) / std::log(maxi + 1.0 - mini); break;
      case kEtirementRacine: facteur = (NombreCouleurs - 1) / std::sqrt(maxi - mini); break;
      case kEtirementEgalisation: {
        double histo[kClassesEgalisation];
        // Cumulative counts of 256 classes between mini and maxi, scaled so the last is 255,
        // whatever NombreCouleurs is. With no counts, the table stays at zeros.
        CalculerHistogrammeAttribut(Base, r, at, 0, mini, maxi, 0, 0, kClassesEgalisation, histo, 0, 0, nullptr);
        double somme = 0.0;
        for (int i = 0; i < kClassesEgalisation; ++i) egalisation[i] = static_cast<float>(somme += histo[i]);
        if (somme > 0.0)
          for (float& t : egalisation) t = static_cast<float>(t / somme * 255.0);
        break;
      }
      default: facteur = (NombreCouleurs - 1) / (maxi - mini); break;
    }
  }
  // Mode 2: the sun.
  const double pi = std::acos(-1.0);
  // The azimuth is turned by 90 degrees and wrapped above 360. The light vector (lx, ly, lz) has
  // length 1.
  double azimut = AzimutSoleil + 90.0;
  if (azimut > 360.0) azimut -= 360.0;
  const double A = azimut * pi / 180.0, E = HauteurSoleil * pi / 180.0;
  const double lx = -std::cos(E) * std::cos(A), ly = std::cos(E) * std::sin(A), lz = std::sin(E);
  // The vertical part of the surface normal is 2 res divided by FacteurZ, so a larger factor
  // deepens the relief. A factor at or below 0 leaves 2 res.
  double kz = 2.0 * res;
  if (FacteurZ > 0.0) kz /= FacteurZ;
  const double kz2 = kz * kz;
  if (mode == kModeEclairage && (colonnes < 2 || lignes < 2)) return;

  Rangees rangees(pixels, colonnes, taille);
  // The relief reads two rows at once, every other mode reads one.
  if (!rangees.Allouer(mode == kModeEclairage ? 2 : 1)) {
    AfficherMemoireInsuffisante();
    return;
  }

  // The colour of one pixel; false when it is not drawn.
  auto couleur = [&](const unsigned char* p, COLORREF& c) -> bool {
    switch (mode) {
      case kModeLegende: {
        const int v = p[0];
        // The pixel byte is a value number; 0, a number above valeursLues, or one with no entry is
        // not drawn.
        if (v < 1 || v > valeursLues || correspondance[v] == kSansCouleur) return false;
        c = Couleurs[correspondance[v]];
        return true;
      }
      case kModeGradation: {
        double v;
        if (!Nombre(type, p, v) || v < mini || v > maxi) return false;
        int i;
        switch (Etirement) {
          // The 0.1 added before truncation lets a value that lands just below a whole number
          // through rounding reach it.
          case kEtirementLog: i = Tronquer(std::log(v + 1.0 - mini) * facteur + 0.1); break;
          case kEtirementRacine: i = Tronquer(std::sqrt(v - mini) * facteur + 0.1); break;
          case kEtirementEgalisation: {
            // t runs from 0 to 255. Between classes j and j + 1, the output is interpolated: t =
            // 10.25 gives 0.75 of class 10 plus 0.25 of class 11. At t = 255 the last class is
            // used directly.
            const double t = (v - mini) * 255.0 / (maxi - mini);
            const int j = std::clamp(Tronquer(t), 0, kClassesEgalisation - 1);
            const double d = t - j;
            i = d == 0.0 || j + 1 >= kClassesEgalisation
                    ? Tronquer(egalisation[j] + 0.1)
                    : Tronquer(egalisation[j] * (1 - d) + egalisation[j + 1] * d);
            break;
          }
          default: i = Tronquer((v - mini) * facteur + 0.1); break;
        }
        if (i < 0 || i >= dft::kCouleurs) return false;  // no colour outside the table
        c = Couleurs[i];
        return true;
      }
      default: {  // kModeRgb
        // A black pixel is taken as no data.
        if (!p[0] && !p[1] && !p[2]) return false;
        c = PALETTERGB(p[0], p[1], p[2]);
        return true;
      }
    }
  };

  const CFenetreEtude& f = *Base->FenetreEtudeCourante;
  const double xmin = f.FenetreProjetee[0], ymin = f.FenetreProjetee[1];
  const double xmax = f.FenetreProjetee[2], ymax = f.FenetreProjetee[3];
  const double pix = f.EchelleInverse;
  if (!(pix > 0.0)) return;
  // Source pixels per screen pixel: 10 ground units per screen pixel over a resolution of 2 gives
  // 5.
  const double pas = pix / res;
  const int W = Environnement.LargeurClient, H = Environnement.HauteurClient;
  const int tourne = Environnement.Orientation;
  // With the orientation set, both axes are mirrored about the client size.
  auto poser = [&](int x, int y, COLORREF c) {
    if (tourne)
      dc->SetPixelV(W - x, H - y, c);
    else
      dc->SetPixelV(x, y, c);
  };

  char ligne[kTailleLigneTuile];
  // The index's first line is skipped, and each later line is one tile. A line that does not parse
  // all eight fixed-width fields ends the loop.
  if (!std::fgets(ligne, sizeof ligne, index)) return;
  while (std::fgets(ligne, sizeof ligne, index)) {
    int present, c4, l4;
    double X0, Y0, r1, r2;
    long long decalage;
    if (std::sscanf(ligne, "%2d%20lf%20lf%10d%10d%20lf%20lf%20lld", &present, &X0, &Y0, &c4, &l4, &r1, &r2,
                    &decalage) != 8)
      break;
    // A tile whose data would begin beyond the pixel file is not there.
    if (!present || PositionTuile(pixels, decalage, 0) < 0) continue;
    // Every tile covers the descriptor's columns and rows at its resolution, from its origin (X0,
    // Y0).
    const double X1 = X0 + colonnes * res, Y1 = Y0 + lignes * res;
    if (!(xmin <= X1 && xmax >= X0 && ymin <= Y1 && ymax >= Y0)) continue;
    // Screen rows run downward, so row = H - 1 - (Y - ymin) / pix. The rectangle is then clipped
    // to the client area, and a tile left with nothing on screen is skipped.
    int gauche = Tronquer((X0 - xmin) / pix), droite = Tronquer((X1 - xmin) / pix);
    int haut = H - Tronquer((Y0 - ymin) / pix) - 1, bas = H - Tronquer((Y1 - ymin) / pix) - 1;
    if (haut > bas) std::swap(haut, bas);
    gauche = std::max(gauche, 0), droite = std::min(droite, W - 1);
    haut = std::max(haut, 0), bas = std::min(bas, H - 1);
    if (droite < 0 || gauche >= W || bas < 0 || haut >= H || droite < gauche || bas < haut) continue;
    double xg, yh, xd, yb;
    // The clipped corners go back to ground, giving O and P: the source column and row where
    // drawing starts, or 0 when the tile starts inside the window. Their fractions fO and fP are
    // kept, so stepping by pas accumulates from the exact start.
    Base->ConvertirEcranVersTerrainSansOrientation(gauche, haut, xg, yh);
    Base->ConvertirEcranVersTerrainSansOrientation(droite, bas, xd, yb);
    const double ybas = std::min(yh, yb);
    const double O = X0 >= xg ? 0.0 : (xg - X0) / res, P = Y0 >= ybas ? 0.0 : (ybas - Y0) / res;
    const int Q = Tronquer(O), R = Tronquer(P);
    const double fO = O - std::floor(O), fP = P - std::floor(P);
    rangees.Tuile(decalage);
    for (int k = 0; k <= bas - haut; ++k) {
      // Drawing runs from the bottom screen row upward, so the source row grows from the tile's
      // lower edge; it is clamped to the last row.
      const int y = bas - k;
      const int source = std::min(R + Tronquer(fP + k * pas), lignes - 1);
      if (mode != kModeEclairage) {
        const unsigned char* rangee = rangees.Lire(0, source);
        for (int m = 0; m <= droite - gauche; ++m) {
          const int sc = std::min(Q + Tronquer(fO + m * pas), colonnes - 1);
          COLORREF cl;
          if (couleur(rangee + static_cast<std::size_t>(sc) * taille, cl)) poser(gauche + m, y, cl);
        }
        continue;
      }
      // Relief: the 2 x 2 window at the pixel, shifted inward at the tile's
      // last row and column.
      const int basse = source < lignes - 1 ? source : lignes - 2;
      const unsigned char* inferieure = rangees.Lire(0, basse);
      const unsigned char* superieure = rangees.Lire(1, basse + 1);
      for (int m = 0; m <= droite - gauche; ++m) {
        const int sc = std::min(Q + Tronquer(fO + m * pas), colonnes - 1);
        const int cg = sc < colonnes - 1 ? sc : colonnes - 2;
        double a, b, cc, d;
        const std::size_t g = static_cast<std::size_t>(cg) * taille, dr = g + taille;
        // Any of the four pixels with no data leaves the screen pixel untouched.
        if (!Nombre(type, inferieure + g, a) || !Nombre(type, inferieure + dr, b) || !Nombre(type, superieure + g, cc) ||
            !Nombre(type, superieure + dr, d))
          continue;
        // gx is the left column minus the right one and gy the lower row minus the upper one, each
        // summed over the two pixels; the shade is the cosine between the light and the normal
        // (gx, gy, kz).
        const double gx = a + cc - b - d, gy = a + b - cc - d;
        const double ombre = (lx * gx + ly * gy + lz * kz) / std::sqrt(gx * gx + gy * gy + kz2);
        COLORREF cl;
        if (Environnement.EcranAPalette) {
          const int e = std::clamp(Tronquer(ombre * kEntreesOmbre + kEntreeOmbreCentre), 0, 255);
          cl = RGB(PaletteEcran.Rouge[e], PaletteEcran.Vert[e], PaletteEcran.Bleu[e]);
        } else {
          // Grey 128 plus or minus 127: a shade of 1 gives 255 and -1 gives 1.
          const int niveau = Tronquer(ombre * 127 + 128) & 0xFF;
          cl = RGB(niveau, niveau, niveau);
        }
        poser(gauche + m, y, cl);
      }
    }
  }
}
