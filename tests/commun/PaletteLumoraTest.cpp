/*
 * Checks CPaletteLumora, a 256-entry palette held as parallel Rouge, Vert and Bleu arrays, split
 * into a thematic range (2 to 101) and an imagery range (102 to 229), with fixed colours from 236
 * up. Most Charger loaders fill the working range, so tests pick a range with ChoisirPlage before
 * loading and read entries back through Entree. Other tests cover the Degrade gradient, range
 * switching, colour search and saving then restoring the palette.
 */
#include "commun/PaletteLumora.h"

#include "tests/common/Test.h"

#include <cstdlib>
#include <memory>

namespace {

// Defaulted equality plus the stream operator below let a failed EXPECT_EQ print both colours as
// r,g,b.
struct Rvb {
  int r, g, b;
  bool operator==(const Rvb&) const = default;
};

Rvb Entree(const CPaletteLumora& p, int i) { return {p.Rouge[i], p.Vert[i], p.Bleu[i]}; }

std::ostream& operator<<(std::ostream& o, const Rvb& c) { return o << c.r << "," << c.g << "," << c.b; }

// A palette as start-up leaves it: grey ramp in the imagery range, colour
// cube in the thematic range, thematic range working.
std::unique_ptr<CPaletteLumora> PaletteDemarrage() {
  // Imagery is chosen first so the grey ramp lands in 102 to 229, then thematic so the cube lands
  // in 2 to 101 and stays the working range.
  auto p = std::make_unique<CPaletteLumora>();
  p->ChoisirPlageImagerie();
  p->ChargerPaletteGris();
  p->ChoisirPlageThematique();
  p->ChargerPaletteCube();
  return p;
}

}  // namespace

// A new palette holds grey equal to the index where checked, fixed colours above 235, and starts
// on the thematic range with current colour 2 while imagery remembers 102.
TEST(PaletteLumora, EtatDeConstruction) {
  auto p = std::make_unique<CPaletteLumora>();
  EXPECT_EQ(Entree(*p, 0), (Rvb{0, 0, 0}));
  EXPECT_EQ(Entree(*p, 235), (Rvb{235, 235, 235}));
  struct Fixe {
    int entree;
    Rvb couleur;
  } fixes[] = {{236, {0, 0, 0}},       {243, {192, 192, 192}}, {245, {166, 202, 240}}, {246, {255, 251, 240}},
               {247, {160, 160, 164}}, {250, {0, 255, 255}},   {254, {0, 255, 255}},   {255, {255, 255, 255}}};
  for (const Fixe& f : fixes) EXPECT_EQ(Entree(*p, f.entree), f.couleur) << f.entree;
  EXPECT_EQ(p->RougeSauve[100], 100);
  EXPECT_EQ(p->BleuSauve[255], 0);
  EXPECT_EQ(p->CouleurCourante, 2);
  EXPECT_EQ(p->CouranteImagerie, 102);
  EXPECT_EQ(p->PremiereEntree, 2);
  EXPECT_EQ(p->DerniereEntree, 101);
  EXPECT_EQ(p->PlageThematique, 1);
}

TEST(PaletteLumora, Degrade) {
  auto p = std::make_unique<CPaletteLumora>();
  struct Cas {
    int entree;
    COLORREF couleur;  // 0x00BBGGRR
  } cas[] = {
      {0, 0x000000},   {16, 0x600070},  // anchors a0, a1
      {1, 0x060007},   {15, 0x5A0069},  // (15 a0 + a1) / 16, (a0 + 15 a1) / 16
      {240, 0x0000F0}, {241, 0x0000F0},  // a15; (15 a15 + a16) / 16 truncated
      {254, 0x0000FD}, {255, 0x0000FF},  // (2 a15 + 14 a16) / 16; a16
  };
  // Anchors sit every 16 entries and entries between are blended in sixteenths and truncated:
  // entry 1 takes 112 / 16 = 7 red and 96 / 16 = 6 blue, and entry 254 takes (2 x 240 + 14 x 255)
  // / 16 = 4050 / 16, so 253 red.
  for (const Cas& c : cas) EXPECT_EQ(p->Degrade[c.entree], c.couleur) << c.entree;
}

TEST(PaletteLumora, PalettesDeDemarrage) {
  auto p = PaletteDemarrage();
  // Blue varies fastest in the cube (entry 3 differs from 2 only in blue, by 80), green next
  // (entry 6, by 60); the grey ramp climbs by 2 from 0 at 102 to 254 at 229.
  EXPECT_EQ(Entree(*p, 2), (Rvb{10, 10, 10}));
  EXPECT_EQ(Entree(*p, 3), (Rvb{10, 10, 90}));
  EXPECT_EQ(Entree(*p, 6), (Rvb{10, 70, 10}));
  EXPECT_EQ(Entree(*p, 101), (Rvb{250, 250, 250}));
  EXPECT_EQ(Entree(*p, 102), (Rvb{0, 0, 0}));
  EXPECT_EQ(Entree(*p, 103), (Rvb{2, 2, 2}));
  EXPECT_EQ(Entree(*p, 229), (Rvb{254, 254, 254}));
  // Untouched entries.
  EXPECT_EQ(Entree(*p, 1), (Rvb{1, 1, 1}));
  EXPECT_EQ(Entree(*p, 230), (Rvb{230, 230, 230}));
  EXPECT_EQ(p->PlageThematique, 1);
}

TEST(PaletteLumora, GrisEtCubeParPlage) {
  auto p = std::make_unique<CPaletteLumora>();
  p->ChargerPaletteGris();
  EXPECT_EQ(Entree(*p, 2), (Rvb{0, 0, 0}));
  EXPECT_EQ(Entree(*p, 101), (Rvb{253, 253, 253}));

  p->ChoisirPlageImagerie();
  p->Rouge[249] = 1;  // loaders restore the fixed colours
  // In the imagery range the cube uses 5 levels per channel, 125 entries from 102 to 226, so 227
  // to 229 keep their grey.
  p->ChargerPaletteCube();
  EXPECT_EQ(Entree(*p, 102), (Rvb{10, 10, 10}));
  EXPECT_EQ(Entree(*p, 103), (Rvb{10, 10, 70}));
  EXPECT_EQ(Entree(*p, 226), (Rvb{250, 250, 250}));
  for (int e = 227; e <= 229; ++e) EXPECT_EQ(Entree(*p, e), (Rvb{e, e, e})) << e;
  EXPECT_EQ(p->Rouge[249], 255);
}

TEST(PaletteLumora, PseudoCouleurs) {
  auto p = std::make_unique<CPaletteLumora>();
  p->ChargerPalettePseudoCouleurs();
  EXPECT_EQ(Entree(*p, 2), (Rvb{0, 0, 0}));
  EXPECT_EQ(Entree(*p, 8), (Rvb{112, 0, 96}));
  EXPECT_EQ(Entree(*p, 3), (Rvb{14, 0, 12}));  // eighths, whatever the spacing
  EXPECT_EQ(Entree(*p, 7), (Rvb{70, 0, 60}));
  EXPECT_EQ(Entree(*p, 98), (Rvb{255, 0, 0}));
  // The last segment blends a16 towards what entry 101 held (grey 101).
  EXPECT_EQ(Entree(*p, 99), (Rvb{236, 12, 12}));
  // Each step moves an eighth of the difference, truncated toward zero: entry 100 red is 255 + 2 x
  // (101 - 255) / 8 = 255 - 38 = 217, green 2 x 101 / 8 = 25.
  EXPECT_EQ(Entree(*p, 100), (Rvb{217, 25, 25}));
  EXPECT_EQ(Entree(*p, 101), (Rvb{198, 37, 37}));
  EXPECT_EQ(Entree(*p, 102), (Rvb{102, 102, 102}));

  p->ChoisirPlageImagerie();
  p->ChargerPalettePseudoCouleurs();
  // In the imagery range anchors are 8 entries apart from 102: anchor 1 at 110, anchor 15 at 222,
  // and 229 is seven eighths on, 240 + 7 x 15 / 8 = 253.
  EXPECT_EQ(Entree(*p, 110), (Rvb{112, 0, 96}));
  EXPECT_EQ(Entree(*p, 222), (Rvb{240, 0, 0}));
  EXPECT_EQ(Entree(*p, 229), (Rvb{253, 0, 0}));
  EXPECT_EQ(Entree(*p, 230), (Rvb{230, 230, 230}));
}

TEST(PaletteLumora, Telecouleur) {
  auto p = std::make_unique<CPaletteLumora>();
  p->ChargerPaletteTelecouleur();
  struct Cas {
    int entree;
    Rvb couleur;
  } cas[] = {{2, {0, 0, 0}},       {5, {0, 0, 255}},     {6, {0, 36, 0}},     {33, {0, 252, 255}},
             {34, {36, 0, 0}},     {101, {108, 0, 255}}, {102, {102, 102, 102}}};
  // Blue cycles fastest over 4 levels, then green over 8 levels of 36, then red by 36: entry 101
  // is offset 99 = 3 x 32 + 3, so red 108, green 0, blue 255; entry 102 is left alone.
  for (const Cas& c : cas) EXPECT_EQ(Entree(*p, c.entree), c.couleur) << c.entree;
  p->ChoisirPlageImagerie();
  p->ChargerPaletteTelecouleur();
  EXPECT_EQ(Entree(*p, 229), (Rvb{108, 252, 255}));
}

TEST(PaletteLumora, CompocouleurNtscOzvGif) {
  auto p = std::make_unique<CPaletteLumora>();
  p->Rouge[240] = 7;
  p->ChargerPaletteCompocouleur();
  EXPECT_EQ(Entree(*p, 2), (Rvb{113, 171, 216}));
  EXPECT_EQ(Entree(*p, 2 + 28), (Rvb{224, 222, 216}));
  EXPECT_EQ(Entree(*p, 2 + 58), (Rvb{40, 95, 255}));
  EXPECT_EQ(Entree(*p, 2 + 68), (Rvb{255, 255, 15}));
  EXPECT_EQ(Entree(*p, 2 + 78), (Rvb{255, 15, 255}));
  EXPECT_EQ(Entree(*p, 2 + 88), (Rvb{25, 25, 25}));
  EXPECT_EQ(Entree(*p, 2 + 89), (Rvb{91, 91, 91}));
  EXPECT_EQ(p->Rouge[240], 7);  // the only loader that leaves the fixed colours alone

  p->ChargerPaletteOZV();
  EXPECT_EQ(Entree(*p, 2), (Rvb{255, 239, 182}));
  EXPECT_EQ(Entree(*p, 31), (Rvb{0, 116, 163}));
  EXPECT_EQ(p->Rouge[240], 0);

  p->ChargerPaletteNtsc();
  EXPECT_EQ(Entree(*p, 2), (Rvb{98, 96, 133}));
  EXPECT_EQ(Entree(*p, 7), (Rvb{128, 117, 160}));
  EXPECT_EQ(Entree(*p, 102), (Rvb{102, 102, 102}));
  p->ChoisirPlageImagerie();
  p->ChargerPaletteNtsc();
  EXPECT_EQ(Entree(*p, 202), (Rvb{133, 160, 183}));
  EXPECT_EQ(Entree(*p, 220), (Rvb{90, 90, 98}));
  EXPECT_EQ(Entree(*p, 223), (Rvb{90, 90, 121}));
  for (int e = 224; e <= 227; ++e) EXPECT_EQ(Entree(*p, e), (Rvb{0, 0, 0})) << e;
  EXPECT_EQ(Entree(*p, 228), (Rvb{228, 228, 228}));

  // The GIF cube ignores the working range: it also covers imagery entries.
  p->ChoisirPlageThematique();
  Rvb avant218 = Entree(*p, 218);
  // The cube holds 6 levels of 51 per channel, 216 entries from 2 to 217, red stepping every 36
  // entries: entry 38 has red 51, entry 146 red 204, and 218 is kept.
  p->ChargerPaletteGif();
  EXPECT_EQ(Entree(*p, 2), (Rvb{0, 0, 0}));
  EXPECT_EQ(Entree(*p, 38), (Rvb{51, 0, 0}));
  EXPECT_EQ(Entree(*p, 146), (Rvb{204, 0, 0}));
  EXPECT_EQ(Entree(*p, 217), (Rvb{255, 255, 255}));
  EXPECT_EQ(Entree(*p, 218), avant218);
}

TEST(PaletteLumora, ListeNtscSansRupture) {
  const auto& c = CPaletteLumora::CouleursNtsc();
  // Between the given colours every channel moves steadily, by small steps.
  for (int i = 5; i < 118; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(c[i + 1][k] - c[i][k]), 5) << i << " " << k;
  for (int k = 0; k < 3; ++k) {
    for (int i = 5; i < 100; ++i) EXPECT_GE(c[i + 1][k], c[i][k]) << i;   // rising to item 100
    for (int i = 100; i < 118; ++i) EXPECT_LE(c[i + 1][k], c[i][k]) << i; // falling to item 118
  }
}

TEST(PaletteLumora, ChangementDePlage) {
  auto p = std::make_unique<CPaletteLumora>();
  // Each range keeps its own current colour: leaving thematic stores 5 and takes imagery's 102,
  // reselecting the working range changes nothing, and going back restores 5 while imagery keeps
  // 150.
  p->CouleurCourante = 5;
  p->ChoisirPlageImagerie();
  EXPECT_EQ(p->CouleurCourante, 102);
  EXPECT_EQ(p->PremiereEntree, 102);
  EXPECT_EQ(p->DerniereEntree, 229);
  p->CouleurCourante = 150;
  p->ChoisirPlageImagerie();  // already in use: nothing moves
  EXPECT_EQ(p->CouleurCourante, 150);
  p->ChoisirPlageThematique();
  EXPECT_EQ(p->CouleurCourante, 5);
  p->ChoisirPlageImagerie();
  EXPECT_EQ(p->CouleurCourante, 150);
}

TEST(PaletteLumora, ChercherCouleur) {
  auto p = std::make_unique<CPaletteLumora>();
  const COLORREF cyan = 0x00FFFF00;
  // In COLORREF 0x00BBGGRR, cyan is red 0, green and blue 255, first at fixed entry 250 and at 254
  // when the search starts past it; a start of 256 or no match gives -1.
  EXPECT_EQ(p->ChercherCouleur(0, cyan), 250);
  EXPECT_EQ(p->ChercherCouleur(251, cyan), 254);
  EXPECT_EQ(p->ChercherCouleur(0, 0x02FFFF00), 250);  // the flag byte is ignored
  EXPECT_EQ(p->ChercherCouleur(0, 0x00070707), 7);
  EXPECT_EQ(p->ChercherCouleur(256, 0), -1);
  EXPECT_EQ(p->ChercherCouleur(255, 0x00123456), -1);
  EXPECT_EQ(p->ChercherCouleur(-5, 0x00030303), 3);  // a negative start searches from 0
}

TEST(PaletteLumora, SauvegardeEtRestaurations) {
  // RestaurerAutrePlage gives back the range that is not the working range
  // and entries 0 and 1, and keeps the working range as edited.
  struct Cas {
    bool thematique;
    int rendues[3][2];  // entry ranges given back
    int gardee[2];      // the working range, kept
  } cas[] = {{true, {{0, 1}, {102, 229}, {230, 255}}, {2, 101}},
             {false, {{0, 1}, {2, 101}, {230, 255}}, {102, 229}}};
  for (const Cas& c : cas) {
    auto p = PaletteDemarrage();
    if (!c.thematique) p->ChoisirPlageImagerie();
    p->SauvegarderPalette();
    const auto avant = std::make_unique<CPaletteLumora>();
    for (int i = 0; i < 256; ++i) {
      avant->Rouge[i] = p->Rouge[i];
      avant->Vert[i] = p->Vert[i];
      avant->Bleu[i] = p->Bleu[i];
    }
    // Entries 0 to 229 are spoiled with grey 7 so each restored entry must come from the saved
    // copy; 230 to 255 are untouched and checked too.
    for (int i = 0; i < 230; ++i) p->Rouge[i] = p->Vert[i] = p->Bleu[i] = 7;
    p->RestaurerAutrePlage();
    for (const auto& plage : c.rendues)
      for (int i = plage[0]; i <= plage[1]; ++i) EXPECT_EQ(Entree(*p, i), Entree(*avant, i)) << i;
    for (int i = c.gardee[0]; i <= c.gardee[1]; ++i) EXPECT_EQ(Entree(*p, i), (Rvb{7, 7, 7})) << i;
    // RestaurerPalette then gives back all 256 entries, the working range included.
    p->RestaurerPalette();
    for (int i = 0; i < 256; ++i) EXPECT_EQ(Entree(*p, i), Entree(*avant, i)) << i;
  }
}
