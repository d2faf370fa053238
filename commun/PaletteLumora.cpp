/*
 * Builds the program's copy of the screen palette and copies it out to the platform palette. The
 * constructor starts the live tables as a grey ramp (entry i holds i, i, i) and the saved tables
 * as that ramp below 236 and black above. It then writes the fixed colours and the ramp of
 * thematic maps. The loaders change only the live tables, mostly inside the working range that
 * ChoisirPlageThematique and ChoisirPlageImagerie set, and AnimerPalette then sends entries 0-235.
 * The saved tables change only in the constructor and SauvegarderPalette.
 */
#include "commun/PaletteLumora.h"

#include "commun/RangsConstruction.h"

#include <cmath>

namespace {

// Red goes in the low byte, then green, then blue; each value is cut to its low byte first.
constexpr COLORREF Rvb(int r, int g, int b) {
  return static_cast<COLORREF>(r & 0xFF) | (static_cast<COLORREF>(g & 0xFF) << 8) |
         (static_cast<COLORREF>(b & 0xFF) << 16);
}

// Fixed colours of entries 236-255 (entry 250 repeats the cyan of 254).
constexpr unsigned char kCouleursSysteme[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 255},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Anchors shared by the ramp and the pseudo-colour palette.
constexpr int kAncres[17][3] = {
    {0, 0, 0},     {112, 0, 96},  {64, 0, 112},   {0, 0, 144},   {0, 0, 192},   {0, 0, 240},
    {0, 96, 224},  {0, 112, 128}, {0, 112, 0},    {0, 144, 0},   {0, 176, 0},   {192, 192, 0},
    {208, 128, 0}, {144, 0, 0},   {176, 0, 0},    {240, 0, 0},   {255, 0, 0},
};

constexpr unsigned char kCompocouleur[59][3] = {
    // light blues
    {113, 171, 216}, {121, 178, 222}, {132, 185, 227}, {141, 193, 234}, {150, 201, 240}, {161, 210, 247},
    {172, 219, 251}, {185, 227, 252}, {198, 236, 253}, {216, 242, 254}, {232, 246, 255},
    // greens to browns to light greys
    {172, 208, 165}, {148, 191, 139}, {168, 198, 143}, {189, 204, 150}, {209, 215, 171}, {225, 228, 181},
    {239, 235, 192}, {232, 225, 182}, {222, 214, 163}, {211, 202, 157}, {202, 185, 130}, {195, 167, 107},
    {185, 152, 90},  {170, 135, 83},  {172, 154, 124}, {186, 174, 154}, {202, 195, 195}, {224, 222, 216},
    // reds
    {255, 240, 240}, {255, 190, 190}, {255, 140, 140}, {255, 90, 90}, {255, 40, 40}, {255, 0, 0},
    {205, 0, 0},     {155, 0, 0},     {105, 0, 0},     {55, 0, 0},
    // greens
    {240, 255, 240}, {190, 255, 190}, {140, 255, 140}, {90, 255, 90}, {40, 255, 40}, {0, 255, 0},
    {0, 205, 0},     {0, 155, 0},     {0, 105, 0},     {0, 55, 0},
    // cyans and blues
    {240, 255, 255}, {190, 255, 255}, {140, 255, 255}, {90, 255, 255}, {40, 255, 255}, {40, 255, 255},
    {40, 215, 255},  {40, 175, 255},  {40, 135, 255},  {40, 95, 255},
};

constexpr unsigned char kOzv[30][3] = {
    {255, 239, 182}, {254, 203, 131}, {250, 171, 84},  {243, 112, 33},  {238, 49, 36},
    {255, 236, 132}, {255, 199, 9},   {249, 157, 28},  {208, 108, 26},  {166, 94, 44},
    {234, 226, 234}, {225, 203, 221}, {201, 162, 204}, {164, 121, 181}, {115, 81, 161},
    {237, 215, 213}, {242, 185, 190}, {238, 128, 148}, {235, 86, 112},  {226, 26, 87},
    {201, 225, 162}, {148, 204, 126}, {85, 186, 88},   {0, 153, 75},    {0, 104, 58},
    {173, 214, 225}, {108, 191, 219}, {0, 171, 212},   {0, 147, 197},   {0, 116, 163},
};

// The NTSC list. Its known items are the first six, item 100 and items
// 118-121; the items between run linearly from one known colour to the next
// (6-99 from item 5 to item 100, 101-117 from item 100 to item 118), so the
// list changes smoothly.
struct ListeNtsc {
  unsigned char c[122][3];
  // Items 5, 100 and 118 must be set before the two Remplir calls read them as the ends of their
  // runs.
  ListeNtsc() {
    constexpr unsigned char debut[6][3] = {{98, 96, 133},  {98, 98, 146},   {98, 98, 156},
                                           {96, 96, 169},  {110, 110, 158}, {128, 117, 160}};
    constexpr unsigned char fin[4][3] = {{90, 90, 98}, {132, 133, 139}, {192, 192, 194}, {90, 90, 121}};
    for (int i = 0; i < 6; ++i)
      for (int k = 0; k < 3; ++k) c[i][k] = debut[i][k];
    const unsigned char item100[3] = {133, 160, 183};
    for (int k = 0; k < 3; ++k) c[100][k] = item100[k];
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) c[118 + i][k] = fin[i][k];
    Remplir(5, 100);
    Remplir(100, 118);
  }
  void Remplir(int a, int b) {
    for (int i = a + 1; i < b; ++i)
      for (int k = 0; k < 3; ++k) {
        // Differences are taken in int, so falling runs work, and lround rounds halves away from
        // zero: for Remplir(100, 118), item 109 has t = 0.5 and red 133 + (90 - 133) * 0.5 =
        // 111.5, stored as 112.
        double t = static_cast<double>(i - a) / (b - a);
        c[i][k] = static_cast<unsigned char>(std::lround(c[a][k] + (c[b][k] - c[a][k]) * t));
      }
  }
};

}  // namespace

OBJET_GLOBAL(kRangPaletteEcran) CPaletteLumora PaletteEcran;

CPaletteLumora::CPaletteLumora() {
  for (int i = 0; i < 256; ++i) {
    // The saved tables hold zeros for 236-255, and FixerCouleursSysteme below changes those
    // entries only in the live tables.
    int v = i < 236 ? i : 0;
    Rouge[i] = Vert[i] = Bleu[i] = i;
    RougeSauve[i] = VertSauve[i] = BleuSauve[i] = v;
  }
  FixerCouleursSysteme();
  InitialiserDegrade();
}

// Releases, through the base, the platform palette that start-up attached.
CPaletteLumora::~CPaletteLumora() { DeleteObject(); }

void CPaletteLumora::SauvegarderPalette() {
  for (int i = 0; i < 256; ++i) {
    RougeSauve[i] = Rouge[i];
    VertSauve[i] = Vert[i];
    BleuSauve[i] = Bleu[i];
  }
}

void CPaletteLumora::RestaurerPalette() {
  for (int i = 0; i < 256; ++i) Ecrire(i, RougeSauve[i], VertSauve[i], BleuSauve[i]);
}

void CPaletteLumora::RestaurerAutrePlage() {
  // Picks the range not being worked on: imagery 102-229 while the thematic range is in use,
  // thematic 2-101 otherwise. Entries 230-235 are left as they are.
  const int debut = PlageThematique ? 102 : 2;
  const int fin = PlageThematique ? 229 : 101;
  for (int i = debut; i <= fin; ++i) Ecrire(i, RougeSauve[i], VertSauve[i], BleuSauve[i]);
  for (int i = 0; i < 2; ++i) Ecrire(i, RougeSauve[i], VertSauve[i], BleuSauve[i]);
}

BOOL CPaletteLumora::AnimerPalette() {
  if (!m_hObject) return FALSE;
  PALETTEENTRY entrees[236];
  for (int i = 0; i < 236; ++i)
    entrees[i] = PALETTEENTRY{static_cast<BYTE>(Rouge[i]), static_cast<BYTE>(Vert[i]), static_cast<BYTE>(Bleu[i]),
                              PC_RESERVED};
  // The BYTE casts keep only the low byte of each table value, and entries 236-255 are never sent.
  AnimatePalette(0, 236, entrees);
  return TRUE;
}

const unsigned char (&CPaletteLumora::CouleursNtsc())[122][3] {
  // Built on the first call only; later calls return the same table.
  static const ListeNtsc liste;
  return liste.c;
}

void CPaletteLumora::InitialiserDegrade() {
  for (int j = 0; j < 16; ++j) Degrade[16 * j] = Rvb(kAncres[j][0], kAncres[j][1], kAncres[j][2]);
  Degrade[255] = Rvb(kAncres[16][0], kAncres[16][1], kAncres[16][2]);
  // Entry 16j + 1 + i lies (i + 1)/16 of the way from anchor j to anchor j + 1, truncated: entry
  // 56 (j = 3, i = 7) has blue (8 * 144 + 8 * 192) / 16 = 168.
  auto melange = [](int j, int i, int k) { return ((15 - i) * kAncres[j][k] + (i + 1) * kAncres[j + 1][k]) / 16; };
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < 15; ++i)
      Degrade[16 * j + 1 + i] = Rvb(melange(j, i, 0), melange(j, i, 1), melange(j, i, 2));
  // The last segment has 14 blended entries: 255 is the last anchor itself.
  for (int i = 0; i < 14; ++i) Degrade[241 + i] = Rvb(melange(15, i, 0), melange(15, i, 1), melange(15, i, 2));
}

void CPaletteLumora::FixerCouleursSysteme() {
  for (int i = 0; i < 20; ++i) Ecrire(236 + i, kCouleursSysteme[i][0], kCouleursSysteme[i][1], kCouleursSysteme[i][2]);
}

void CPaletteLumora::ChoisirPlageThematique() {
  // The current entries are swapped only on a real switch, so a repeated call keeps the value
  // saved for the other range.
  if (PlageThematique == 0) {
    CouranteImagerie = CouleurCourante;
    CouleurCourante = CouranteThematique;
  }
  PremiereEntree = 2;
  DerniereEntree = 101;
  PlageThematique = 1;
}

void CPaletteLumora::ChoisirPlageImagerie() {
  if (PlageThematique == 1) {
    CouranteThematique = CouleurCourante;
    CouleurCourante = CouranteImagerie;
  }
  PremiereEntree = 102;
  DerniereEntree = 229;
  PlageThematique = 0;
}

int CPaletteLumora::ChercherCouleur(int debut, COLORREF couleur) const {
  int r = static_cast<int>(couleur & 0xFF), g = static_cast<int>((couleur >> 8) & 0xFF),
      b = static_cast<int>((couleur >> 16) & 0xFF);
  // A negative start counts as 0, and a start past 255 finds nothing.
  for (int i = debut < 0 ? 0 : debut; i < 256; ++i)
    if (Rouge[i] == r && Vert[i] == g && Bleu[i] == b) return i;
  return -1;
}

void CPaletteLumora::ChargerPaletteGris() {
  int n = DerniereEntree - PremiereEntree + 1;
  // Values are truncated and stay below 256: thematic n = 100 gives a step of 2.56 and 253 at k =
  // 99, while imagery n = 128 gives 0, 2, ..., 254.
  float pas = 256.0f / static_cast<float>(n);
  for (int k = 0; k < n; ++k) {
    int v = static_cast<int>(pas * static_cast<float>(k));
    Ecrire(PremiereEntree + k, v, v, v);
  }
  FixerCouleursSysteme();
}

void CPaletteLumora::ChargerPaletteCube() {
  static constexpr int niveaux5[5] = {10, 70, 130, 190, 250};
  static constexpr int niveaux4[4] = {10, 90, 170, 250};
  // Four blue levels make 5 * 5 * 4 = 100 entries, exactly the thematic range. In the imagery
  // range 125 entries are written and 227-229 keep their colour.
  const int* bleus = PlageThematique ? niveaux4 : niveaux5;
  int nombreBleus = PlageThematique ? 4 : 5;
  int entree = PremiereEntree;
  for (int r = 0; r < 5; ++r)
    for (int g = 0; g < 5; ++g)
      for (int b = 0; b < nombreBleus && entree <= DerniereEntree; ++b) Ecrire(entree++, niveaux5[r], niveaux5[g], bleus[b]);
  FixerCouleursSysteme();
}

void CPaletteLumora::ChargerPalettePseudoCouleurs() {
  const int F = PremiereEntree, L = DerniereEntree;
  // Thematic anchors sit at 2, 8, ..., 92 and the last at 98. Imagery anchors sit at 102, ...,
  // 222, and the last is moved from 230 to 229.
  const int s = PlageThematique ? 6 : 8;
  for (int k = 0; k < 16; ++k) Ecrire(F + k * s, kAncres[k][0], kAncres[k][1], kAncres[k][2]);
  int derniere = F + 16 * s > L ? L : F + 16 * s;
  Ecrire(derniere, kAncres[16][0], kAncres[16][1], kAncres[16][2]);
  // Blends in eighths whatever the spacing; the last segment ends on whatever
  // colour entry L holds at that moment.
  for (int i = 1; i < s; ++i)
    for (int d = F; d < L; d += s) {
      // Shares truncate toward zero: in the imagery range entry 106 (d = 102, i = 4) gets red 0 +
      // 112 * 4 / 8 = 56.
      int e = d + s > L ? L : d + s;
      if (e == L && d + i > L) continue;
      Ecrire(d + i, Rouge[d] + (Rouge[e] - Rouge[d]) * i / 8, Vert[d] + (Vert[e] - Vert[d]) * i / 8,
             Bleu[d] + (Bleu[e] - Bleu[d]) * i / 8);
    }
  FixerCouleursSysteme();
}

void CPaletteLumora::ChargerPaletteTelecouleur() {
  const int n = DerniereEntree - PremiereEntree + 1;
  // Only whole groups of four entries are written.
  for (int k = 0; (k / 4) * 4 + 3 < n; ++k) {
    // Blue cycles 0, 85, 170, 255 within each group of four, green steps by 36 per group and red
    // by 36 per block of 32, so k = 45 gives (36, 108, 85). Both ranges hold whole groups, with
    // 100 and 128 entries.
    int bloc = k / 32, groupe = (k % 32) / 4;
    Ecrire(PremiereEntree + k, 36 * bloc, 36 * groupe, 85 * (k % 4));
  }
  FixerCouleursSysteme();
}

void CPaletteLumora::ChargerPaletteCompocouleur() {
  // Writes entries F to F + 88 in either range and does not rewrite the fixed colours. After the
  // table come three ramps of ten, each falling by 25: first in blue, then in green, then in grey.
  const int F = PremiereEntree;
  for (int k = 0; k < 59; ++k) Ecrire(F + k, kCompocouleur[k][0], kCompocouleur[k][1], kCompocouleur[k][2]);
  for (int k = 59; k <= 68; ++k) Ecrire(F + k, 255, 255, 240 - 25 * (k - 59));
  for (int k = 69; k <= 78; ++k) Ecrire(F + k, 255, 240 - 25 * (k - 69), 255);
  for (int k = 79; k <= 88; ++k) Ecrire(F + k, 250 - 25 * (k - 79), 250 - 25 * (k - 79), 250 - 25 * (k - 79));
}

void CPaletteLumora::ChargerPaletteNtsc() {
  const auto& liste = CouleursNtsc();
  // The thematic range takes items 0-99. The imagery range takes all 122 at 102-223, clears
  // 224-227 to black and leaves 228-229 as they are.
  int nombre = PlageThematique ? 100 : 122;
  for (int k = 0; k < nombre; ++k) Ecrire(PremiereEntree + k, liste[k][0], liste[k][1], liste[k][2]);
  if (!PlageThematique)
    for (int e = PremiereEntree + 122; e <= PremiereEntree + 125; ++e) Ecrire(e, 0, 0, 0);
  FixerCouleursSysteme();
}

void CPaletteLumora::ChargerPaletteGif() {
  // Ignores the working range and always writes a 6 x 6 x 6 cube at entries 2-217, across both
  // ranges; r = 1, g = 2, b = 3 is entry 53, holding (51, 102, 153).
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) Ecrire(2 + 36 * r + 6 * g + b, 51 * r, 51 * g, 51 * b);
  FixerCouleursSysteme();
}

void CPaletteLumora::ChargerPaletteOZV() {
  // Only the first 30 entries of the working range change.
  for (int k = 0; k < 30; ++k) Ecrire(PremiereEntree + k, kOzv[k][0], kOzv[k][1], kOzv[k][2]);
  FixerCouleursSysteme();
}
