/*
 * Keeps a CEllipsoide's axis, flattening, squared eccentricity, differences to WGS 84 and the
 * series terms derived from them. These are set by EPSG code, by name, or by a measured axis and
 * squared eccentricity. Code and name lookups read kCatalogue, with names also from
 * kNomsSupplementaires, and pass the values through AppliquerEntreeCatalogue, which recomputes the
 * rest via CalculerDerives. DefinirParParametres instead matches a separate recognition table,
 * built once on first use, and keeps the caller's squared eccentricity.
 */
#include "geodesy/Ellipsoide.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kAWgs84 = 6378137.0;
constexpr double kFWgs84 = 0.0033528106647474805;
constexpr double kE2Wgs84 = 0.0066943799901413165;

// One row: EPSG code, name, semi-major axis in metres and flattening.
struct Entree {
  int code;
  const char* nom;
  double a;
  double f;
};

// The ellipsoids known by EPSG code.
const Entree kCatalogue[] = {
    {7001, "Airy 1830", 6377563.396, 0.0033408506414970775},
    {7002, "Airy Modified 1849", 6377340.189, 0.0033408506414970775},
    {7003, "Autralian National Spheroid", 6378160, 0.003352891869237217},
    {7004, "Bessel 1841", 6377397.155, 0.003342773182174806},
    {7005, "Bessel Modified", 6377492.018, 0.003342773182174806},
    {7007, "Clarke 1858", 6378293.645, 0.003398347384837527},
    {7008, "Clarke 1866", 6378206.4, 0.0033900753039287934},
    {7010, "Clarke 1880 (Benoit)", 6378300.789, 0.0034075461034204124},
    {7011, "Clarke 1880 (IGN)", 6378249.2, 0.0034075495200156457},
    {7012, "Clarke 1880 (RGS)", 6378249.1453, 0.003407561378699334},
    {7013, "Clarke 1880 (Arc)", 6378249.1453, 0.003407546194441727},
    {7014, "Clarke 1880 (SGA 1922)", 6378249.2, 0.003407549999492275},
    {7015, "Everest Indian 1830 (1937 Adjustment)", 6377276.345, 0.003324449296662885},
    {7016, "Everest 1830 Brunei (1967 Adjustment)", 6377298.556, 0.003324449014837849},
    {7018, "Everest 1830 Modified (Malaysia 1948)", 6377304.063, 0.003324449014837849},
    {7019, "GRS 1980", 6378137, 0.003352810681182319},
    {7020, "Helmert 1906", 6378200, 0.003352329869259135},
    {7021, "Indonesian National Spheroid", 6378160, 0.003352925595228116},
    {7022, "International 1924", 6378388, 0.003367003367003367},
    {7024, "Krassowsky 1940", 6378245, 0.003352329869259135},
    {7025, "NWL 9D", 6378145, 0.003352891869237217},
    {7027, "Plessis 1817", 6376523, 0.0032400207361327114},
    {7028, "Struve 1860", 6378298.3, 0.003392935907440708},
    {7029, "War Office", 6378300, 0.0033783783783783786},
    {7030, "WGS 84", 6378137, 0.0033528106647474805},
    {7031, "GEM 10C", 6378137.0001, 0.0033528106647474805},
    {7032, "OSU86F", 6378136.2, 0.0033528106647474805},
    {7033, "OSU91A", 6378136.3, 0.0033528106647474805},
    {7034, "Clarke 1880", 6378249.1453, 0.0034075461949569243},
    {7036, "GRS 1967", 6378160, 0.003352923712996414},
    {7041, "Average Terrestrial System 1977", 6378135, 0.0033528131778969143},
    {7042, "Everest (1830 Definition)", 6377276.345, 0.0033244490143586134},
    {7043, "WGS 72", 6378135, 0.003352779454167505},
    {7044, "Everest 1830 Bari (1962 Adjustment)", 6377301.243, 0.003324449014837849},
    {7045, "Everest 1830 (1975 Adjustment)", 6377299.151, 0.003324449014837849},
    {7046, "Bessel Namibia (GLM)", 6377483.865, 0.003342773182174806},
    {7049, "Xian 1980", 6378140, 0.0033528131778969143},
    {7050, "GRS 1967 Modified", 6378160, 0.003352891869237217},
    {7051, "Danish 1876", 6377019.27, 0.0033333333333333335},
    {7053, "Hough 1960", 6378270, 0.003367003367003367},
    {7054, "PZ-90", 6378136, 0.0033528037430194764},
    {7055, "Clarke 1880 (international foot)", 6378306.37, 0.0034075461949569243},
    {7056, "Everest 1830 (RSO 1969)", 6377295.664, 0.003324449014837849},
    {7058, "Hughes 1980", 6378273, 0.00335256126540836},
};
// 44 entries, so NomCatalogue numbers their names 0 to 43.
constexpr int kNombreCatalogue = sizeof kCatalogue / sizeof kCatalogue[0];

// Names accepted beside those of the code table, with the values they give.
const Entree kNomsSupplementaires[] = {
    {7031, "RGF93", 6378137.0001, kFWgs84},
    {7050, "South American 1969", 6378160, 0.003352891869237217},
};
constexpr int kNombreSupplementaires = sizeof kNomsSupplementaires / sizeof kNomsSupplementaires[0];

// Linear search: the first entry with that code wins, and an unknown code gives null.
const Entree* ChercherCode(int code) {
  for (const Entree& e : kCatalogue)
    if (e.code == code) return &e;
  return nullptr;
}

// The recognition rows: mostly catalogue ellipsoids, plus the spheres, which
// the code table does not hold (their names are EPSG's).
struct Ligne {
  int code;
  double a;
  double f;
  const char* nom;  // only for rows whose code the code table lacks
};

// The lambda runs once, on the first call, and every call returns the same array. Each code is
// looked up in kCatalogue; the five codes it lacks get 0.0 and are then overwritten by named
// sphere rows, so every unnamed row has a catalogue code. Codes may repeat: 7031, 7044, 7046 and
// 7054 each appear twice.
const Ligne* LignesReconnaissance() {
  static const int kCodes[] = {7001, 7002, 7003, 7041, 7004, 7005, 7046, 7007, 7008, 7052, 7009, 7034, 7013, 7010,
                               7011, 7055, 7012, 7014, 7051, 7042, 7015, 7044, 7016, 7045, 7056, 7018, 7031, 7036,
                               7050, 7019, 7048, 7020, 7053, 7058, 7021, 7022, 7057, 7024, 7025, 7032, 7033, 7027,
                               7059, 7054, 7028, 7029, 7030, 7031, 7043, 7044, 7046, 7049, 7054};
  // The size must match the 53 codes above and kNombreLignes below.
  static Ligne lignes[53];
  static bool pret = [] {
    for (int i = 0; i < 53; ++i) {
      const Entree* e = ChercherCode(kCodes[i]);
      lignes[i] = {kCodes[i], e ? e->a : 0.0, e ? e->f : 0.0, nullptr};
    }
    // Rows (from 1) whose values are not the code table's.
    lignes[6].a = 6377397.155, lignes[6].f = 0.003342773182174806;
    lignes[7].a = 6378350.8704, lignes[7].f = 0.003398347384837527;
    // With flattening 0, a sphere row wins the second pass only for its exact axis and an input
    // flattening below half of WGS 84's; e2 = 0 with axis 6371007 picks row 30.
    lignes[9] = {7052, 6370997, 0, "Clarke 1866 Authalic Sphere"};
    lignes[10] = {7009, 6370997, 0, "Clarke 1866 Michigan"};
    lignes[30] = {7048, 6371007, 0, "GRS 1980 Authalic Sphere"};
    lignes[36] = {7057, 6371228, 0, "International 1924 Authalic Sphere"};
    lignes[42] = {7059, 6378137, 0, "Popular Visualisation Sphere"};
    lignes[43].a = 6378136, lignes[43].f = 0.0033528037430532007;
    return true;
  }();
  (void)pret;
  return lignes;
}
constexpr int kNombreLignes = 53;
// kCodes[46] is 7030, WGS 84.
constexpr int kLigneWgs84 = 46;  // from 0

}  // namespace

// The default is WGS 84; the series terms are given as literals, while E, DemiE and EPrime are
// worked out in the body.
CEllipsoide::CEllipsoide()
    : Pi(std::acos(-1.0)),
      EPrime2(0.006739496742276434),
      A0(1.005052501779249),
      A2(0.0050631085823109965),
      A4(0.000010627581628567966),
      A6(2.081717946049581e-8),
      A8(3.8612867615135445e-11),
      A10(0.0),
      Nom("WGS 84"),
      Code(7030),
      DemiGrandAxe(kAWgs84),
      Aplatissement(kFWgs84),
      E2(kE2Wgs84),
      DeltaA(0.0),
      DeltaF(0.0) {
  E = std::sqrt(E2);
  DemiE = E * 0.5;
  EPrime = std::sqrt(EPrime2);
}

// Pi is set by each constructor and never by Copier, so assignment leaves it alone.
CEllipsoide::CEllipsoide(const CEllipsoide& source) : Pi(std::acos(-1.0)) {
  Copier(source);
}

CEllipsoide& CEllipsoide::operator=(const CEllipsoide& source) {
  if (this != &source) Copier(source);
  return *this;
}

void CEllipsoide::Copier(const CEllipsoide& source) {
  Nom = source.Nom;
  Code = source.Code;
  DemiGrandAxe = source.DemiGrandAxe;
  Aplatissement = source.Aplatissement;
  E2 = source.E2;
  DeltaA = source.DeltaA;
  DeltaF = source.DeltaF;
  E = source.E;
  DemiE = source.DemiE;
  EPrime2 = source.EPrime2;
  EPrime = source.EPrime;
  A0 = source.A0;
  A2 = source.A2;
  A4 = source.A4;
  A6 = source.A6;
  A8 = source.A8;
  A10 = source.A10;
}

// Needs E2 below 1, since EPrime2 divides by 1 - E2. The A terms are coefficients of a series in
// E2, each cut at its fourth power, with A10 always 0; E2 = 0 gives A0 = 1 and every other term 0.
void CEllipsoide::CalculerDerives() {
  E = std::sqrt(E2);
  DemiE = E * 0.5;
  EPrime2 = E2 / (1.0 - E2);
  EPrime = std::sqrt(EPrime2);
  const double e2 = E2;
  A0 = 1.0 + e2 * (3.0 / 4.0 + e2 * (45.0 / 64.0 + e2 * (175.0 / 256.0 + e2 * 11025.0 / 16384.0)));
  A2 = e2 * (3.0 / 4.0 + e2 * (15.0 / 16.0 + e2 * (525.0 / 512.0 + e2 * 2205.0 / 2048.0)));
  A4 = e2 * e2 * (15.0 / 64.0 + e2 * (105.0 / 256.0 + e2 * 2205.0 / 4096.0));
  A6 = e2 * e2 * e2 * (35.0 / 512.0 + e2 * 315.0 / 2048.0);
  A8 = e2 * e2 * e2 * e2 * 315.0 / 16384.0;
  A10 = 0.0;
}

bool CEllipsoide::DefinirParCode(int code) {
  const Entree* e = ChercherCode(code);
  // An unknown code resets the record to WGS 84 rather than leaving it as it was, and reports
  // false.
  if (!e) {
    Nom = "WGS 84";
    Code = 7030;
    DemiGrandAxe = kAWgs84;
    Aplatissement = kFWgs84;
    E2 = kE2Wgs84;
    DeltaA = 0.0;
    DeltaF = 0.0;
    CalculerDerives();
    return false;
  }
  Nom = e->nom;
  AppliquerEntreeCatalogue(code, e->a, e->f);
  return true;
}

// Names must match exactly, the catalogue first, then the extra names; the first match wins, and
// an unknown name returns false with nothing changed. "RGF93" gives code 7031 with WGS 84's
// flattening.
bool CEllipsoide::DefinirParNom(CString nom) {
  const Entree* trouve = nullptr;
  for (const Entree& e : kCatalogue)
    if (nom == e.nom) {
      trouve = &e;
      break;
    }
  if (!trouve)
    for (const Entree& e : kNomsSupplementaires)
      if (nom == e.nom) {
        trouve = &e;
        break;
      }
  if (!trouve) return false;
  AppliquerEntreeCatalogue(trouve->code, trouve->a, trouve->f);
  return true;
}

// The values of a catalogue entry but its name: the squared eccentricity,
// the differences to WGS 84 and the derived terms follow from the axis and
// flattening.
void CEllipsoide::AppliquerEntreeCatalogue(int code, double a, double f) {
  Code = code;
  DemiGrandAxe = a;
  Aplatissement = f;
  // e2 = f(2 - f); WGS 84's f gives about 0.0066944.
  E2 = Aplatissement * (2.0 - Aplatissement);
  DeltaA = kAWgs84 - DemiGrandAxe;
  DeltaF = kFWgs84 - Aplatissement;
  CalculerDerives();
}

bool CEllipsoide::DefinirParParametres(double demiGrandAxe, double e2) {
  // Inverts e2 = f(2 - f), so e2 = 0 gives f = 0; needs e2 at most 1.
  const double f = 1.0 - std::sqrt(1.0 - e2);
  const Ligne* lignes = LignesReconnaissance();

  // Nearest axis; ties keep WGS 84, then the earliest row.
  int choix = kLigneWgs84;
  // The search starts from WGS 84 and replaces it only on a strictly smaller distance, so a tie
  // never leaves WGS 84 or an earlier row.
  double distance = std::fabs(kAWgs84 - demiGrandAxe);
  for (int i = 0; i < kNombreLignes; ++i) {
    double d = std::fabs(lignes[i].a - demiGrandAxe);
    if (d < distance) {
      distance = d;
      choix = i;
    }
  }
  // Nearest flattening among the rows of exactly that axis, starting again
  // from WGS 84 whatever the axis.
  const double axe = lignes[choix].a;
  choix = kLigneWgs84;
  distance = std::fabs(kFWgs84 - f);
  for (int i = 0; i < kNombreLignes; ++i) {
    // Exact equality: only rows with exactly the chosen axis compete; for 6378160 these are the
    // rows for 7003, 7036, 7050 and 7021.
    if (lignes[i].a != axe) continue;
    double d = std::fabs(lignes[i].f - f);
    if (d < distance) {
      distance = d;
      choix = i;
    }
  }

  const Ligne& ligne = lignes[choix];
  if (ligne.nom) {
    // A sphere the code table does not hold: keep the row's own axis and
    // flattening rather than falling back to WGS 84's axis.
    Code = ligne.code;
    Nom = ligne.nom;
    DemiGrandAxe = ligne.a;
    Aplatissement = ligne.f;
  } else {
    // The row's code reloads name, axis and flattening from kCatalogue.
    DefinirParCode(ligne.code);
  }
  // E2 stays the caller's value, so it can differ from the one the stored flattening gives;
  // DeltaA, DeltaF and the series are then worked out from the stored axis and flattening and that
  // E2.
  E2 = e2;
  DeltaA = kAWgs84 - DemiGrandAxe;
  DeltaF = kFWgs84 - Aplatissement;
  CalculerDerives();
  return true;
}

// 44 catalogue names plus 2 extras: 46.
int CEllipsoide::NombreNoms() {
  return kNombreCatalogue + kNombreSupplementaires;
}

// Index 0 to 43 reads the catalogue, 44 and 45 the extras ("RGF93", "South American 1969"); a
// negative index or 46 and above gives null.
const char* CEllipsoide::NomCatalogue(int index) {
  if (index < 0) return nullptr;
  if (index < kNombreCatalogue) return kCatalogue[index].nom;
  index -= kNombreCatalogue;
  if (index < kNombreSupplementaires) return kNomsSupplementaires[index].nom;
  return nullptr;
}
