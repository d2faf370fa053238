/*
 * Converts between 0–255 red-green-blue bytes and hue-saturation-value bytes by scaling each
 * channel to a double in 0..1, working there, and scaling back through Octet, which clamps and
 * truncates.
 */
#include "commun/CouleursTsl.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamps to 0..255 and truncates toward zero; a NaN fails `v > 0.0` and gives 0.
BYTE Octet(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 255.0) return 255;
  return static_cast<BYTE>(v);
}

}  // namespace

void ConvertirRvbVersTsl(BYTE rouge, BYTE vert, BYTE bleu, BYTE& teinte, BYTE& saturation, BYTE& valeur) {
  double r = rouge / 255.0, g = vert / 255.0, b = bleu / 255.0;
  double max = std::max({r, g, b}), min = std::min({r, g, b});
  double d = max - min;
  // Value is the largest channel byte kept as is, so it survives a round trip exactly.
  valeur = std::max({rouge, vert, bleu});
  // All three channels equal (a grey): no hue can be found, so hue and saturation are 0.
  if (d == 0.0) {
    teinte = 0;
    saturation = 0;
    return;
  }
  saturation = Octet(d / max * 255.0);
  // For pure red (255,0,0): max 1, d 1, dr 0.5, dg = db = 1/6 + 0.5; the red branch gives h = db -
  // dg = 0, hue 0.
  double dr = ((max - r) / 6.0 + d / 2.0) / d;
  double dg = ((max - g) / 6.0 + d / 2.0) / d;
  double db = ((max - b) / 6.0 + d / 2.0) / d;
  double h;
  if (r == max)
    h = db - dg;
  else if (g == max)
    h = 1.0 / 3.0 + dr - db;
  else
    h = 2.0 / 3.0 + dg - dr;
  if (h < 0.0) h += 1.0;
  if (h > 1.0) h -= 1.0;
  teinte = Octet(h * 255.0);
}

void ConvertirTslVersRvb(BYTE teinte, BYTE saturation, BYTE valeur, BYTE& rouge, BYTE& vert, BYTE& bleu) {
  double s = saturation / 255.0;
  if (saturation == 0) {
    rouge = vert = bleu = valeur;
    return;
  }
  // The hue picks one of six sectors: a hue of 128 gives h6 ≈ 3.01, i = 3, f ≈ 0.01, so blue is
  // the largest channel.
  double h6 = teinte / 255.0 * 6.0;
  int i = static_cast<int>(std::floor(h6));
  double f = h6 - i;
  double v = valeur / 255.0;
  double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
  double r, g, b;
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;  // a hue of 255 gives i = 6 and lands here
  }
  rouge = Octet(r * 255.0);
  vert = Octet(g * 255.0);
  bleu = Octet(b * 255.0);
}
