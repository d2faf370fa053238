/*
 * Splits a text row into fields and reads coordinates, or a key and a value, from chosen columns.
 * Fields are split on the delimiter Separateur or, when it is 0, taken as runs of ASCII letters
 * and digits. LireLigneDms gathers each axis's degree, minute, second and hemisphere columns into
 * an Axe. It then turns the pair into longitude and colatitude in arc-minutes, going through
 * ProjectionSource when both modes are 0. Each reader first copies the row into LigneCourante with
 * PreparerLigne, and ChampSepare and ChampAlphanumerique read that copy.
 */
#include "import/AnalyseurCoordonnees.h"

#include "commun/Utilitaires.h"
#include "geodesy/Projection.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// ASCII ranges only, with no locale, so accented letters end a field.
bool EstAlphanumerique(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// Longer fields are cut at kLongueurChampMax characters, so champ needs room for kLongueurChampMax
// + 1.
void CopierChamp(const char* debut, std::size_t longueur, char* champ) {
  if (longueur > static_cast<std::size_t>(AnalyseurCoordonnees::kLongueurChampMax))
    longueur = AnalyseurCoordonnees::kLongueurChampMax;
  std::memcpy(champ, debut, longueur);
  champ[longueur] = '\0';
}

// Skips spaces only; a tab stays part of the field.
const char* SauterBlancs(const char* p) {
  while (*p == ' ') ++p;
  return p;
}

// Exact, case-sensitive match against the six words.
bool EstMot(const char* champ, const char* const (&mots)[6]) {
  for (const char* mot : mots)
    if (std::strcmp(champ, mot) == 0) return true;
  return false;
}

// One axis gathered from its degree, minute and second fields. The minutes
// and seconds take the sign of the degrees as written, whatever the order
// of the fields: "-0 30" is 30 minutes west or south.
struct Axe {
  double degres = 0.0;
  double fraction = 0.0;  // minutes, with the seconds
  bool negatif = false;
  bool lu = false;  // a degree, minute or second field was read
  bool motLu = false;
  bool motPositif = true;  // east or north

  // sscanf stops at the first character that is not part of a number, so "12abc" reads as 12.
  static bool Lire(const char* champ, double& v) { return std::sscanf(champ, "%lf", &v) == 1 && std::isfinite(v); }
  bool AjouterDegres(const char* champ) {
    double d;
    if (!Lire(champ, d)) return false;
    degres += d;
    // signbit rather than d < 0, so that "-0" still marks the axis negative.
    negatif = std::signbit(d);
    lu = true;
    return true;
  }
  bool AjouterFraction(const char* champ, double diviseur) {
    double m;
    if (!Lire(champ, m)) return false;
    fraction += m / diviseur;
    lu = true;
    return true;
  }
  // Degrees -2, minutes 30 and seconds 36 give a fraction of 30.6, so the value in minutes is -120
  // - 30.6 = -150.6.
  double Valeur(bool enMinutes) const {
    const double d = enMinutes ? degres * 60.0 : degres;
    return d + (negatif ? -fraction : fraction);
  }
};

}  // namespace

void AnalyseurCoordonnees::Initialiser() { *this = AnalyseurCoordonnees(); }

void AnalyseurCoordonnees::PreparerLigne(const char* ligne, char separateurAjoute) {
  std::size_t n = std::strlen(ligne);
  if (n > static_cast<std::size_t>(kLongueurLigneMax)) n = kLongueurLigneMax;
  std::memcpy(LigneCourante, ligne, n);
  // The appended delimiter closes the last field. An empty row gets none.
  if (n > 0 && separateurAjoute && LigneCourante[n - 1] != separateurAjoute) LigneCourante[n++] = separateurAjoute;
  LigneCourante[n] = '\0';
}

void AnalyseurCoordonnees::ChampSepare(int numero, char* champ) const {
  champ[0] = '\0';
  const char* p = SauterBlancs(LigneCourante);
  // k counts fields. A delimiter right after another makes an empty field, which still counts.
  for (int k = 1; *p; ++k) {
    const char* fin = std::strchr(p, Separateur);
    if (!fin) fin = p + std::strlen(p);
    // A numero below 1 or past the last field leaves champ empty.
    if (k == numero) {
      CopierChamp(p, static_cast<std::size_t>(fin - p), champ);
      SupprimerEspaces(champ);
      return;
    }
    p = *fin ? SauterBlancs(fin + 1) : fin;
  }
}

void AnalyseurCoordonnees::ChampAlphanumerique(int numero, char* champ) const {
  champ[0] = '\0';
  if (numero < 1) return;
  const char* p = LigneCourante;
  for (int k = 1; k < numero; ++k) {
    while (*p && EstAlphanumerique(*p)) ++p;
    // The row ends before field numero, so champ stays empty.
    if (!*p) return;
    ++p;  // every separating character counts, two in a row make an empty field
  }
  const char* fin = p;
  while (*fin && EstAlphanumerique(*fin)) ++fin;
  CopierChamp(p, static_cast<std::size_t>(fin - p), champ);
}

int AnalyseurCoordonnees::LireLigneDms(const char* ligne, double& x, double& y) {
  x = 0.0;
  y = 0.0;
  if (!ligne || !*ligne) return 0;
  PreparerLigne(ligne, Separateur);

  // Role r: r / 4 picks the axis (0 for X, 1 for Y), and r % 4 picks degrees, minutes, seconds or
  // hemisphere word.
  const int colonnes[8] = {ColonneX, ColonneMinutesX, ColonneSecondesX, ColonneHemisphereX,
                           ColonneY, ColonneMinutesY, ColonneSecondesY, ColonneHemisphereY};
  bool fait[8];
  int restants = 0;
  for (int r = 0; r < 8; ++r) {
    fait[r] = colonnes[r] < 1;
    if (!fait[r]) ++restants;
  }
  Axe ax, ay;
  static const char* const motsEst[6] = {"E", "EST", "EAST", "e", "est", "east"};
  static const char* const motsNord[6] = {"N", "NORD", "NORTH", "n", "nord", "north"};

  char champ[kLongueurChampMax + 1];
  // Fields in row order: split on the delimiter, or, without one, runs of
  // letters and digits each ended by any other character.
  const char* p = Separateur ? SauterBlancs(LigneCourante) : LigneCourante;
  // Stops as soon as every configured column has been read.
  for (int k = 1; *p && restants > 0; ++k) {
    const char* fin;
    if (Separateur) {
      fin = std::strchr(p, Separateur);
      if (!fin) fin = p + std::strlen(p);
      CopierChamp(p, static_cast<std::size_t>(fin - p), champ);
      SupprimerEspaces(champ);
      p = *fin ? SauterBlancs(fin + 1) : fin;
    } else {
      for (fin = p; *fin && EstAlphanumerique(*fin);) ++fin;
      CopierChamp(p, static_cast<std::size_t>(fin - p), champ);
      p = *fin ? fin + 1 : fin;
    }
    // An empty field is skipped, but it keeps its number k.
    if (!champ[0]) continue;
    int role = -1;
    // A field feeds at most one role: the lowest one still waiting on that column.
    for (int r = 0; r < 8 && role < 0; ++r)
      if (!fait[r] && colonnes[r] == k) role = r;
    if (role < 0) continue;
    fait[role] = true;
    --restants;
    Axe& axe = role < 4 ? ax : ay;
    bool ok = true;
    switch (role % 4) {
      case 0: ok = axe.AjouterDegres(champ); break;
      case 1: ok = axe.AjouterFraction(champ, 1.0); break;
      // Seconds are divided by 60 so that they add in minutes.
      case 2: ok = axe.AjouterFraction(champ, 60.0); break;
      case 3:
        axe.motLu = true;
        // Any word outside the list, such as "W", counts as west or south.
        axe.motPositif = EstMot(champ, role < 4 ? motsEst : motsNord);
        break;
    }
    // An unreadable number rejects the whole row.
    if (!ok) return 0;
  }
  // A row without any coordinate of an axis gives no position.
  if (!ax.lu || !ay.lu) return 0;
  x = ax.Valeur(ModeX != 0);
  y = ay.Valeur(ModeY != 0);

  if (ModeX == 0 && ModeY == 0) {
    // Without a source projection a projected row gives no position.
    if (!ProjectionSource) return 0;
    double longitude, colatitude;
    ProjectionSource->ConvertirProjectionVersGeo(x, y, longitude, colatitude);
    x = longitude;
    y = colatitude;
  }
  // West is taken only when a hemisphere column is configured and its word was read.
  bool ouest = ColonneHemisphereX > 0 && ax.motLu && !ax.motPositif;
  if (ModeX == 1) {
    // 150.6 minutes west becomes 21600 - 150.6 = 21449.4.
    if (ouest) x = 21600.0 - x;
    // A negative longitude wraps: -150.6 becomes 21449.4.
    if (x < 0.0) x += 21600.0;
  } else if (ModeX == 3) {
    x = 21600.0 - x;
  }
  // Without a hemisphere word the row counts as north.
  bool nord = ColonneHemisphereY < 1 || !ay.motLu || ay.motPositif;
  // 2700 minutes north becomes colatitude 2700, and 2700 south becomes 8100.
  if (ModeY == 1)
    y = nord ? 5400.0 - y : 5400.0 + y;
  else if (ModeY == 2)
    y = 5400.0 - y;
  else if (ModeY == 3)
    y = 5400.0 + y;
  // Fields too large for their sum, or a projected position the source
  // projection cannot invert, give no position.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    x = y = 0.0;
    return 0;
  }
  return 1;
}

int AnalyseurCoordonnees::LireLigneNumerique(const char* ligne, char* cle, double& valeur) {
  cle[0] = '\0';
  valeur = 0.0;
  // With nothing requested, or an empty row, both outputs stay cleared and the result is 0.
  if ((!LireCle && !LireValeur) || !ligne || !*ligne) return 0;
  char champ[kLongueurChampMax + 1];
  if (Separateur != 0) {
    PreparerLigne(ligne, Separateur);
    if (LireCle) ChampSepare(ColonneCle, cle);
    if (LireValeur) {
      ChampSepare(ColonneValeur, champ);
      // An unreadable value becomes 0.0, yet the row still returns 1.
      if (std::sscanf(champ, "%lf", &valeur) != 1 || !std::isfinite(valeur)) valeur = 0.0;
    }
  } else {
    // No delimiter is appended here, since the fields are runs of letters and digits.
    PreparerLigne(ligne, 0);
    std::size_t n = std::strlen(LigneCourante);
    if (n > 0 && EstAlphanumerique(LigneCourante[n - 1])) {
      LigneCourante[n] = '\t';
      LigneCourante[n + 1] = '\0';
    }
    if (LireCle) ChampAlphanumerique(ColonneCle, cle);
    if (LireValeur) {
      ChampAlphanumerique(ColonneValeur, champ);
      if (std::sscanf(champ, "%lf", &valeur) != 1 || !std::isfinite(valeur)) valeur = 0.0;
    }
  }
  return 1;
}
