// Writes the symbol chooser's shape icons as XPM files, each drawn by the
// shared symbol drawer so that the button of shape n shows what a map shows
// at that number: shape n at the icon half-size of CDialogSymboleChoisir, in
// its outline and fill colours, centred, the untouched ground transparent.
// The files are written under the numbers the chooser loads for each shape.
//
//   build/test/icones_symboles resources/icones
#include "database/TracerSymbole.h"
#include "platform/DC.h"
#include "platform/WinApp.h"
#include "thematic/DialogSymboleChoisir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A colour no shape is drawn in: the transparent ground.
constexpr COLORREF kFond = RGB(255, 0, 255);
// The canvas the figure is first drawn on, large enough for any shape.
constexpr int kToile = 64;

bool EcrireIcone(const std::string& dossier, int forme) {
  using C = CDialogSymboleChoisir;
  CDC ecran, dc;
  CBitmap image;
  if (!ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr) || !dc.CreateCompatibleDC(&ecran) ||
      !image.CreateCompatibleBitmap(&ecran, kToile, kToile))
    return false;
  CBitmap* ancienne = dc.SelectObject(&image);
  dc.FillSolidRect(0, 0, kToile, kToile, kFond);
  CPen plume(PS_SOLID, 1, C::kContourIcone);
  CBrush brosse(C::kRemplissageIcone);
  CPen* ancienCrayon = dc.SelectObject(&plume);
  CBrush* ancienneBrosse = dc.SelectObject(&brosse);
  TracerSymbole(nullptr, &dc, forme, kToile / 2, kToile / 2, C::kDemiTailleIcone, &brosse);
  dc.SelectObject(ancienneBrosse);
  dc.SelectObject(ancienCrayon);

  // The figure's box, centred on the icon.
  int gauche = kToile, haut = kToile, droite = -1, bas = -1;
  for (int y = 0; y < kToile; ++y)
    for (int x = 0; x < kToile; ++x)
      if (dc.GetPixel(x, y) != kFond) {
        gauche = std::min(gauche, x), droite = std::max(droite, x);
        haut = std::min(haut, y), bas = std::max(bas, y);
      }
  const int largeur = droite - gauche + 1, hauteur = bas - haut + 1;
  if (droite < 0 || largeur > C::kCoteIcone || hauteur > C::kCoteIcone) {
    dc.SelectObject(ancienne);
    return false;
  }
  const int dx = gauche - (C::kCoteIcone - largeur) / 2, dy = haut - (C::kCoteIcone - hauteur) / 2;

  // One character per colour, the ground as "None".
  std::map<COLORREF, char> caracteres{{kFond, ' '}};
  std::vector<std::string> lignes;
  const char* libres = ".abcdefghijklmnopqrstuvwxyz";
  for (int y = 0; y < C::kCoteIcone; ++y) {
    std::string ligne;
    for (int x = 0; x < C::kCoteIcone; ++x) {
      const int xs = x + dx, ys = y + dy;
      const COLORREF c = xs >= 0 && xs < kToile && ys >= 0 && ys < kToile ? dc.GetPixel(xs, ys) : kFond;
      auto i = caracteres.find(c);
      if (i == caracteres.end()) {
        if (!*libres) {
          dc.SelectObject(ancienne);
          return false;
        }
        i = caracteres.emplace(c, *libres++).first;
      }
      ligne += i->second;
    }
    lignes.push_back(ligne);
  }
  dc.SelectObject(ancienne);

  const int numero = C::IconeForme(forme);
  const std::string chemin = dossier + "/" + std::to_string(numero) + ".xpm";
  FILE* f = std::fopen(chemin.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "/* XPM */\n// Icon %d of the symbol chooser (shape %d), made by tools/icones_symboles.\n", numero,
               forme);
  std::fprintf(f, "static const char* const icone_%d[] = {\n    \"%d %d %zu 1\",\n", numero, C::kCoteIcone,
               C::kCoteIcone, caracteres.size());
  for (const auto& [couleur, caractere] : caracteres) {
    if (couleur == kFond)
      std::fprintf(f, "    \"%c c None\",\n", caractere);
    else
      std::fprintf(f, "    \"%c c #%02X%02X%02X\",\n", caractere, GetRValue(couleur), GetGValue(couleur),
                   GetBValue(couleur));
  }
  for (const std::string& l : lignes) std::fprintf(f, "    \"%s\",\n", l.c_str());
  std::fprintf(f, "};\n");
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icones_symboles RESOURCES_ICONES_DIR\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plateforme::InitialiserQt(argc, argv);
  for (int forme = 0; forme < CDialogSymboleChoisir::kFormes; ++forme)
    if (!EcrireIcone(argv[1], forme)) {
      std::fprintf(stderr, "icon of shape %d not written\n", forme);
      return 1;
    }
  std::printf("%d icons\n", CDialogSymboleChoisir::kFormes);
  return 0;
}
