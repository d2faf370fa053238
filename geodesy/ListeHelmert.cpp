/*
 * Holds a fixed catalogue of Helmert parameter sets in parallel arrays, one slot per
 * transformation, which the constructor fills once from a static table. Callers find a slot with
 * Chercher from a source and target datum code. They then read its seven values with
 * LireParametres, or compare a set they already hold with EstEgale. Every slot index is checked
 * against Nombre, so slots past the loaded rows read as zeros and never match.
 */
#include "geodesy/ListeHelmert.h"

#include <cmath>

namespace {

// One table row, copied field by field into the arrays at one slot. Many rows come in direction
// pairs, the second with all seven values negated and the codes swapped. For example, Algeria 6230
// to 6326 has scale 6.957 and its reverse has -6.957, the same value Inverser's rounding gives.
struct Transformation {
  const char* nom;
  double dx, dy, dz, rx, ry, rz, echelle;
  int source, cible;
};

// Translations (m), rotations (arc-seconds, coordinate frame), scale (ppm),
// source and target EPSG datum codes.
const Transformation kTransformations[] = {
      {"Algeria, European Datum 1950 to WGS84 (NATO)", -130.95, -94.49, -139.08, 0.4405, 0.4565, -0.2244, 6.957, 6230, 6326},
      {"Algeria, WGS84 to European Datum 1950 (NATO)", 130.95, 94.49, 139.08, -0.4405, -0.4565, 0.2244, -6.957, 6326, 6230},
      {"Australia, Australian Geodetic 1966 to WGS84 (NATO)", -133, -48, 148, 0, 0, 0, 0, 6202, 6326},
      {"Australia, Australian Geodetic 1984 to WGS84 (NATO)", -116, -50.47, 141.69, 0.23, 0.39, 0.344, 0.0983, 6203, 6326},
      {"Balearic Island, European Datum 1950 to WGS84 (NATO)", -181.5, -90.3, -187.2, 0.144, 0.492, -0.394, 17.57, 6230, 6326},
      {"Burkina Faso, ADINDAN to WGS84 (NATO)", -118, -14, 218, 0, 0, 0, 0, 6201, 6326},
      {"Cameroon, ADINDAN to WGS84 (NATO)", -134, -2, 210, 0, 0, 0, 0, 6201, 6326},
      {"China, onshore and offshore, HONG KONG 1980 to WGS84 (EPSG)", -162.619, -276.959, -161.764, 0.067753, -2.243649, -1.158827, -1.094246, 6611, 6326},
      {"China, onshore and offshore, WGS84 (EPSG) to HONG KONG 1980", 162.619, 276.959, 161.764, -0.067753, 2.243649, 1.158827, 1.094246, 6326, 6611},
      {"Cyprus, European Datum 1950 to WGS84 (NATO)", -431.005, -227.335, 321.466, -8.88403, 16.7003, -1.68426, 2.091, 6230, 6326},
      {"Denmark, European Datum 1950 to WGS84 (NATO)", -81.1, -89.4, -115.8, 0.485, 0.024, 0.413, -0.54, 6230, 6326},
      {"Ecuador, PSAD56 to WGS84 (IGM)", -60.31, 245.935, 31.008, -12.324, -3.755, 7.37, 0.447, 6248, 6326},
      {"Ecuador, WGS84 to PSAD56 (IGM)", 60.31, -245.935, -31.008, 12.324, 3.755, -7.37, -0.447, 6326, 6248},
      {"Ecuador, PSAD56 to SIRGAS 1995 (EPSG)", -60.31, 245.935, 31.008, -12.324, -3.755, 7.37, 0.447, 6248, 6170},
      {"Ecuador, SIRGAS 1995 to PSAD56 (EPSG)", 60.31, -245.935, -31.008, 12.324, 3.755, -7.37, -0.447, 6170, 6248},
      {"Ethiopia, ADINDAN to WGS84 (NATO)", -165, -11, 206, 0, 0, 0, 0, 6201, 6326},
      {"France, NTF to RGF93 (IGN)", -168, -60, 320, 0, 0, 0, 0, 6275, 6171},
      {"France, RGF93 to NTF (IGN)", 168, 60, -320, 0, 0, 0, 0, 6171, 6275},
      {"Ghana, ACCRA to WGS84 (NATO)", -199, 32, 322, 0, 0, 0, 0, 6168, 6326},
      {"Israel, ISRAEL to WGS84 (EPSG)", -48, 55, 52, 0, 0, 0, 0, 6141, 6326},
      {"Israel, WGS84 to ISRAEL (EPSG)", 48, -55, -52, 0, 0, 0, 0, 6326, 6141},
      {"Lebanon, European Datum 1950 to WGS84 (NATO)", -417.78, 472.76, -208.24, 9.831, 2.9, -18.947, -4.592, 6230, 6326},
      {"Mali, ADINDAN to WGS84 (NATO)", -123, -20, 220, 0, 0, 0, 0, 6201, 6326},
      {"Oman, European Datum 1950 to WGS84 (NATO)", -137.34, -189.51, -2.6, -4.5735, 2.6257, 0.6849, -8.017, 6230, 6326},
      {"Palestine, Palestine 1923 to WGS84 (EPSG)", -275.7224, 94.7824, 340.8944, -8.001, -4.42, -11.821, 1, 6281, 6326},
      {"Palestine, WGS84 to Palestine 1923 (EPSG)", 275.7224, -94.7824, -340.8944, 8.001, 4.42, 11.821, -1, 6326, 6281},
      {"Senegal, ADINDAN to WGS84 (NATO)", -128, -18, 224, 0, 0, 0, 0, 6201, 6326},
      {"Spain (except NW), European Datum 1950 to WGS84 (NATO)", -131, -100.3, -163.4, -1.244, -0.02, -1.144, 9.39, 6230, 6326},
      {"Spain (NW), European Datum 1950 to WGS84 (NATO)", -178.4, -83.2, -221.3, 0.54, -0.532, -0.126, 21.2, 6230, 6326},
      {"Sudan, ADINDAN to WGS84 (NATO)", -161, -14, 205, 0, 0, 0, 0, 6201, 6326},
      {"Thailand, onshore and offshore, INDIAN 1975 to WGS84", 293, 836, 318, 0.5, 1.6, -2.8, 2.1, 6240, 6326},
      {"Thailand, onshore and offshore, WGS84 to INDIAN 1975", -293, -836, -318, -0.5, -1.6, 2.8, -2.1, 6326, 6240},
};

}  // namespace

// Clears all Capacite slots first, so parameters read 0 and codes -1 past the loaded rows. The
// table's rows are then written in order at Nombre, which ends at 32. The table must hold at most
// Capacite (500) rows.
CListeHelmert::CListeHelmert() : Nombre(0) {
  for (int i = 0; i < Capacite; ++i) {
    Dx[i] = Dy[i] = Dz[i] = Rx[i] = Ry[i] = Rz[i] = Echelle[i] = 0.0;
    CodeSource[i] = CodeCible[i] = -1;
  }
  for (const Transformation& t : kTransformations) {
    Noms[Nombre] = t.nom;
    Dx[Nombre] = t.dx;
    Dy[Nombre] = t.dy;
    Dz[Nombre] = t.dz;
    Rx[Nombre] = t.rx;
    Ry[Nombre] = t.ry;
    Rz[Nombre] = t.rz;
    Echelle[Nombre] = t.echelle;
    CodeSource[Nombre] = t.source;
    CodeCible[Nombre] = t.cible;
    ++Nombre;
  }
}

// Linear scan in table order, so when several rows share a pair the first one wins. Chercher(6230,
// 6326) returns 0, the Algeria row, ahead of the Balearic, Cyprus, Denmark, Lebanon, Oman and both
// Spain rows with the same codes. Direction matters: a reverse pair is found only if it has its
// own row.
int CListeHelmert::Chercher(int codeSource, int codeCible) const {
  for (int i = 0; i < Nombre; ++i) {
    if (CodeSource[i] == codeSource && CodeCible[i] == codeCible) return i;
  }
  return -1;
}

void CListeHelmert::LireParametres(int slot, double& dx, double& dy, double& dz, double& rx, double& ry,
                                   double& rz, double& echelle) const {
  // The -1 from a failed Chercher lands here and yields the all-zero set.
  if (slot < 0 || slot >= Nombre) {
    dx = dy = dz = rx = ry = rz = echelle = 0.0;
    return;
  }
  dx = Dx[slot];
  dy = Dy[slot];
  dz = Dz[slot];
  rx = Rx[slot];
  ry = Ry[slot];
  rz = Rz[slot];
  echelle = Echelle[slot];
}

bool CListeHelmert::EstEgale(int slot, double dx, double dy, double dz, double rx, double ry, double rz,
                             double echelle) const {
  if (slot < 0 || slot >= Nombre) return false;
  // Absolute tolerance on each value, so 0.4405 and 0.44050000000001 match, while 0.4405 and
  // 0.4406 do not.
  return std::fabs(Dx[slot] - dx) < 1e-12 && std::fabs(Dy[slot] - dy) < 1e-12 && std::fabs(Dz[slot] - dz) < 1e-12 &&
         std::fabs(Rx[slot] - rx) < 1e-12 && std::fabs(Ry[slot] - ry) < 1e-12 && std::fabs(Rz[slot] - rz) < 1e-12 &&
         std::fabs(Echelle[slot] - echelle) < 1e-12;
}
