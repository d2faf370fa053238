/*
 * Fills colour tables for the ramp kinds. GenreRampe turns a menu command into a kind.
 * TableReference fills a 256-entry table for kinds 4..12, either by blending fixed anchor colours
 * linearly or with per-entry formulas truncated to integers. AppliquerRampeLegende and
 * CalculerRampeTable colour a legend or the numeric editor's table, using a formula for kinds 0..3
 * and that reference table for the rest. InverserTable can reverse either result in place.
 */
#include "thematic/Rampes.h"

#include "resources/IdentifiantsThematique.h"

#include <algorithm>
#include <utility>

namespace {

// A table entry (0..255) and the colour it holds exactly; the entries between two anchors are
// blended from them.
struct Ancre {
  int entree;
  int r, g, b;
};

void Poser(COLORREF (&t)[rampes::kTaille], int i, int r, int g, int b) {
  t[i] = RGB(r, g, b);
}

// Entries a + k (k = 1..inner) between anchor colours A (at a) and B:
// ((d - k) A + k B) / d per channel, truncated.
void Interpoler(COLORREF (&t)[rampes::kTaille], int a, const Ancre& A, const Ancre& B, int d, int inner) {
  // With Topographie's anchors 0 (green 96) and 26 (green 176), d = 26 and k = 13 give green (13 *
  // 96 + 13 * 176) / 26 = 136.
  for (int k = 1; k <= inner; ++k)
    Poser(t, a + k, ((d - k) * A.r + k * B.r) / d, ((d - k) * A.g + k * B.g) / d, ((d - k) * A.b + k * B.b) / d);
}

// Anchors laid on their entries, each segment interpolated with d = the
// distance to the next anchor.
template <std::size_t N>
void Ancres(COLORREF (&t)[rampes::kTaille], const Ancre (&a)[N]) {
  // Anchors must ascend by entry: d is the gap to the next one and inner = d - 1 fills only the
  // entries strictly between, so each anchor keeps its colour and nothing follows the last.
  for (std::size_t i = 0; i < N; ++i) {
    Poser(t, a[i].entree, a[i].r, a[i].g, a[i].b);
    if (i + 1 < N) {
      const int d = a[i + 1].entree - a[i].entree;
      Interpoler(t, a[i].entree, a[i], a[i + 1], d, d - 1);
    }
  }
}

void Topographie(COLORREF (&t)[rampes::kTaille]) {
  static constexpr Ancre a[] = {{0, 0, 96, 0},      {26, 0, 176, 0},     {52, 96, 255, 0},   {78, 178, 255, 0},
                                {104, 255, 240, 0}, {130, 255, 176, 0},  {156, 224, 96, 0},  {182, 128, 48, 0},
                                {208, 96, 0, 0},    {234, 228, 226, 220}, {255, 245, 244, 242}};
  // Gaps of 26 up to entry 234, then 21 to entry 255, so every entry is written.
  Ancres(t, a);
}

void PseudoCouleurs(COLORREF (&t)[rampes::kTaille]) {
  static constexpr Ancre a[] = {{0, 0, 0, 0},      {16, 112, 0, 96},   {32, 64, 0, 112},  {48, 0, 0, 144},
                                {64, 0, 0, 192},   {80, 0, 0, 240},    {96, 0, 96, 224},  {112, 0, 112, 128},
                                {128, 0, 112, 0},  {144, 0, 144, 0},   {160, 0, 176, 0},  {176, 192, 192, 0},
                                {192, 208, 128, 0}, {208, 144, 0, 0},  {224, 176, 0, 0},  {240, 240, 0, 0}};
  Ancres(t, a);
  // The last segment keeps the divisor 16 although its anchors are 15 apart.
  const Ancre fin{255, 255, 0, 0};
  // Ancres stops at entry 240, so entry 255 and those between are written here.
  Poser(t, 255, fin.r, fin.g, fin.b);
  // Entry 241 gets red (15 * 240 + 255) / 16 = 240 and entry 254 gets (2 * 240 + 14 * 255) / 16 =
  // 253.
  Interpoler(t, 240, a[15], fin, 16, 14);
}

void JauneBrun(COLORREF (&t)[rampes::kTaille]) {
  static constexpr Ancre a[] = {
      {0, 255, 236, 132}, {63, 255, 199, 9}, {127, 249, 157, 28}, {191, 208, 108, 26}, {255, 166, 94, 44}};
  Ancres(t, a);
}

// Truncates toward zero: 1.85 * 127 = 234.95 gives 234.
int Tronquer(double x) { return static_cast<int>(x); }

void Topographie2(COLORREF (&t)[rampes::kTaille]) {
  static constexpr Ancre eau[] = {{0, 113, 171, 216},  {8, 121, 178, 222},  {16, 132, 185, 227}, {24, 141, 193, 234},
                                  {32, 150, 201, 240}, {40, 161, 210, 247}, {48, 172, 219, 251}, {56, 185, 227, 255},
                                  {64, 198, 236, 255}, {72, 216, 242, 254}, {80, 232, 246, 255}};
  Ancres(t, eau);
  static constexpr Ancre terre[] = {
      {80, 172, 208, 165},  {90, 148, 191, 139},  {100, 168, 198, 143}, {110, 189, 204, 150}, {120, 209, 215, 171},
      {130, 225, 228, 181}, {140, 239, 235, 192}, {150, 232, 225, 182}, {160, 222, 214, 163}, {170, 211, 202, 157},
      {180, 202, 185, 130}, {190, 195, 167, 107}, {200, 185, 152, 90},  {210, 170, 135, 83},  {220, 172, 154, 124},
      {230, 186, 174, 154}, {240, 202, 195, 184}, {250, 224, 222, 216}};
  // Land is laid after water, so its first anchor overwrites entry 80 with the land colour.
  Ancres(t, terre);
  static constexpr Ancre blancs[] = {
      {251, 228, 226, 220}, {252, 232, 231, 225}, {253, 236, 236, 230}, {254, 240, 240, 235}, {255, 245, 244, 242}};
  // Entries 251..255 follow the last land anchor and are set one by one, with no blending.
  for (const Ancre& a : blancs) Poser(t, a.entree, a.r, a.g, a.b);
}

}  // namespace

int GenreRampe(UINT commande) {
  switch (commande) {
    case ID_RAMPE_BLEU_ROUGE: return rampes::kBleuRouge;
    case ID_RAMPE_JAUNE_ROUGE: return rampes::kJauneRouge;
    case ID_RAMPE_VERT_ROUGE: return rampes::kVertRouge;
    case ID_RAMPE_GRIS: return rampes::kGris;
    case ID_RAMPE_TOPOGRAPHIE: return rampes::kTopographie;
    case ID_RAMPE_PSEUDO_COULEURS: return rampes::kPseudoCouleurs;
    case ID_RAMPE_JAUNE_BRUN: return rampes::kJauneBrun;
    case ID_RAMPE_ROUGE: return rampes::kRouge;
    case ID_RAMPE_VERT: return rampes::kVert;
    case ID_RAMPE_BLEU: return rampes::kBleu;
    case ID_RAMPE_JAUNE: return rampes::kJaune;
    case ID_RAMPE_POURPRE: return rampes::kPourpre;
    case ID_RAMPE_TOPOGRAPHIE2: return rampes::kTopographie2;
    default: return -1;
  }
}

// AppliquerRampeLegende relies on false for kinds 0..3 to tell the formula kinds from the table
// kinds.
bool TableReference(int genre, COLORREF (&t)[rampes::kTaille]) {
  switch (genre) {
    case rampes::kTopographie: Topographie(t); return true;
    case rampes::kPseudoCouleurs: PseudoCouleurs(t); return true;
    case rampes::kJauneBrun: JauneBrun(t); return true;
    case rampes::kRouge:
    case rampes::kVert:
      // The first half fades from a pale tint (other channels 240 at i = 0, 240 - 234 = 6 at i =
      // 127); the second half darkens the pure channel from 255 to 255 - 203 = 52.
      for (int i = 0; i < 128; ++i) {
        const int pale = 240 - Tronquer(1.85 * i), fonce = 255 - Tronquer(1.6 * i);
        if (genre == rampes::kRouge) {
          Poser(t, i, 255, pale, pale);
          Poser(t, 128 + i, fonce, 0, 0);
        } else {
          Poser(t, i, pale, 255, pale);
          Poser(t, 128 + i, 0, fonce, 0);
        }
      }
      return true;
    case rampes::kBleu:
      // The first half lowers red from 240 to 37 at full green and blue; the second half holds red
      // at 40 and lowers green from 255 to 65.
      for (int i = 0; i < 128; ++i) {
        Poser(t, i, 240 - Tronquer(1.6 * i), 255, 255);
        Poser(t, 128 + i, 40, 255 - Tronquer(1.5 * i), 255);
      }
      return true;
    case rampes::kJaune:
      // One channel falls by 0.8 per entry over all 256 entries: entry 10 holds 240 - 8 = 232.
      for (int i = 0; i < rampes::kTaille; ++i) Poser(t, i, 255, 255, 240 - Tronquer(0.8 * i));
      return true;
    case rampes::kPourpre:
      for (int i = 0; i < rampes::kTaille; ++i) Poser(t, i, 255, 240 - Tronquer(0.8 * i), 255);
      return true;
    case rampes::kTopographie2: Topographie2(t); return true;
    default: return false;
  }
}

void AppliquerRampeLegende(int genre, int n, COLORREF* couleurs) {
  if (n < 1 || !couleurs) return;
  // The running values are sums of repeated steps in extended precision,
  // truncated for each entry.
  const long double nn = n;
  // Falling channels stop at 0 instead of going negative.
  auto positif = [](long double x) { return x > 0.0L ? static_cast<int>(x) : 0; };
  switch (genre) {
    case rampes::kBleuRouge: {
      long double s = 0.0L;
      const long double pas = 140.0L / nn;
      // With n = 2, pas = 70 gives (80, 80, 250) and then (150, 80, 180).
      for (int j = 0; j < n; ++j, s += pas)
        couleurs[j] = RGB(static_cast<int>(80.0L + s) & 0xFF, 80, positif(250.0L - s));
      return;
    }
    case rampes::kJauneRouge: {
      long double s = 0.0L;
      const long double pas = 250.0L / nn;
      // n = 5 gives greens 255, 205, 155, 105, 55.
      for (int j = 0; j < n; ++j, s += pas) couleurs[j] = RGB(250, positif(255.0L - s), 0);
      return;
    }
    case rampes::kVertRouge: {
      long double s = 0.0L;
      const long double pas = 250.0L / nn;
      for (int j = 0; j < n; ++j, s += pas) couleurs[j] = RGB(static_cast<int>(s) & 0xFF, positif(250.0L - s), 0);
      return;
    }
    case rampes::kGris: {
      long double s = 0.0L;
      const long double pas = 220.0L / nn;
      for (int j = 0; j < n; ++j, s += pas) {
        const int g = positif(240.0L - s);
        couleurs[j] = RGB(g, g, g);
      }
      return;
    }
    default: break;
  }
  // The table is sampled every 255 / n entries, clamped to 255: n = 4 picks entries 0, 63, 127 and
  // 191.
  COLORREF table[rampes::kTaille];
  if (!TableReference(genre, table)) return;
  long double s = 0.0L;
  const long double pas = 255.0L / nn;
  for (int j = 0; j < n; ++j, s += pas) couleurs[j] = table[std::min(static_cast<int>(s), rampes::kTaille - 1)];
}

void CalculerRampeTable(int genre, COLORREF (&t)[rampes::kTaille], int& nombre) {
  switch (genre) {
    case rampes::kJauneRouge:
      // Every entry is written, but the count reported is 255.
      nombre = 255;
      for (int j = 0; j < rampes::kTaille; ++j) t[j] = RGB(250, 255 - j, 0);
      return;
    case rampes::kVertRouge:
      nombre = 255;
      for (int j = 0; j < rampes::kTaille; ++j) t[j] = RGB(j, 255 - j, 0);
      return;
    case rampes::kGris:
      nombre = 255;
      for (int j = 0; j < rampes::kTaille; ++j) t[j] = RGB(255 - j, 255 - j, 255 - j);
      return;
    case rampes::kTopographie:
    case rampes::kPseudoCouleurs:
    case rampes::kJauneBrun:
      nombre = 255;
      TableReference(genre, t);
      return;
    case rampes::kRouge:
    case rampes::kVert:
    case rampes::kBleu:
    case rampes::kJaune:
    // These kinds leave nombre as the caller set it.
    case rampes::kPourpre: TableReference(genre, t); return;
    case rampes::kTopographie2:
      nombre = 256;
      TableReference(genre, t);
      return;
    default:
      // Blue-Red; entry 255 keeps what it held.
      nombre = 255;
      // Entry 254: pas = 139.45, so red is 219 and blue is 110.
      for (int j = 0; j < 255; ++j) {
        const double pas = j * 140.0 / 255.0;
        const double bleu = 250.0 - pas;
        t[j] = RGB(static_cast<int>(80.0 + pas), 80, bleu > 0.0 ? static_cast<int>(bleu) : 0);
      }
      return;
  }
}

void InverserTable(COLORREF (&t)[rampes::kTaille]) {
  // Swapping the 128 pairs (0, 255) through (127, 128) reverses the table, so two calls restore
  // it.
  for (int i = 0; i < rampes::kTaille / 2; ++i) std::swap(t[i], t[rampes::kTaille - 1 - i]);
}
