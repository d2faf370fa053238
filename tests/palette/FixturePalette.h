// The display palette as start-up leaves it (grey ramp in the imagery range,
// colour cube in the thematic range, thematic range working, the platform
// palette built from the tables), on a true-colour display, English texts,
// and links that count the redraws they are asked for.
#pragma once

#include "palette/LiensPalette.h"
#include "platform/DC.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "platform/ObjetsGdi.h"
#include "tests/common/Test.h"

#include <QImage>

#include <cstring>
#include <memory>
#include <vector>
#include <ostream>

struct Rvb {
  int r, g, b;
  bool operator==(const Rvb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rvb& c) { return o << c.r << "," << c.g << "," << c.b; }

inline Rvb Entree(int i) { return {PaletteEcran.Rouge[i], PaletteEcran.Vert[i], PaletteEcran.Bleu[i]}; }
inline void Ecrire(int i, Rvb c) {
  PaletteEcran.Rouge[i] = c.r;
  PaletteEcran.Vert[i] = c.g;
  PaletteEcran.Bleu[i] = c.b;
}
inline Rvb Pixel(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return {c.red(), c.green(), c.blue()};
}

// A copy of the 256 entries, to compare before and after.
struct Instantane {
  Rvb e[256];
  Instantane() {
    for (int i = 0; i < 256; ++i) e[i] = Entree(i);
  }
};

inline int& CompteurFonds() {
  static int n = 0;
  return n;
}
inline int& CompteurOutil() {
  static int n = 0;
  return n;
}

// The platform palette built from the tables, as start-up builds it: entries
// 0-235 animatable; palette-index colours of device contexts use it.
inline void ConstruirePalettePlateforme() {
  std::vector<unsigned char> memoire(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* description = reinterpret_cast<LOGPALETTE*>(memoire.data());
  description->palVersion = 0x300;
  description->palNumEntries = 256;
  for (int i = 0; i < 256; ++i)
    description->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(PaletteEcran.Rouge[i]),
                                               static_cast<BYTE>(PaletteEcran.Vert[i]),
                                               static_cast<BYTE>(PaletteEcran.Bleu[i]),
                                               static_cast<BYTE>(i < 236 ? PC_RESERVED : 0)};
  PaletteEcran.DeleteObject();
  PaletteEcran.CreatePalette(description);
  plateforme::DefinirPaletteParDefaut(&PaletteEcran);
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto neuve = std::make_unique<CPaletteLumora>();
    CPaletteLumora& p = PaletteEcran;
    std::memcpy(p.Rouge, neuve->Rouge, sizeof p.Rouge);
    std::memcpy(p.Vert, neuve->Vert, sizeof p.Vert);
    std::memcpy(p.Bleu, neuve->Bleu, sizeof p.Bleu);
    std::memcpy(p.RougeSauve, neuve->RougeSauve, sizeof p.RougeSauve);
    std::memcpy(p.VertSauve, neuve->VertSauve, sizeof p.VertSauve);
    std::memcpy(p.BleuSauve, neuve->BleuSauve, sizeof p.BleuSauve);
    p.CouleurCourante = 2;
    p.CouranteThematique = 2;
    p.CouranteImagerie = 102;
    p.PremiereEntree = 2;
    p.DerniereEntree = 101;
    p.PlageThematique = 1;
    p.IndexEdition = p.IndexSource = -1;
    p.ChoisirPlageImagerie();
    p.ChargerPaletteGris();
    p.ChoisirPlageThematique();
    p.ChargerPaletteCube();
    ConstruirePalettePlateforme();
    Environnement.EcranAPalette = 0;
    Environnement.SansPaletteMaterielle = 1;
    Environnement.LargeurEcran = 1280;
    Environnement.HauteurEcran = 1024;
    Environnement.DefinirLangue(2);
    Environnement.LargeurFleche = 160;
    Environnement.BaseFleche = 50;
    CompteurFonds() = 0;
    CompteurOutil() = 0;
    LiensDialoguesPalette.RedessinerFonds = [] { ++CompteurFonds(); };
    LiensDialoguesPalette.TerminerOutilPalette = [] { ++CompteurOutil(); };
  }
  void TearDown() override { Environnement.DefinirLangue(0); }
};
