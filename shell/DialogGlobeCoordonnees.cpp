/*
 * Shows the mouse position in the view, as projected X/Y and as geographic text, plus a distance
 * measured by a tool, in a window that stays open beside the view. Creer makes the window once and
 * places it. AfficherCoordonnees turns a view pixel into ground coordinates through the open
 * database, then into longitude and colatitude through the database projection, and formats them
 * with TextesGeographiques. The setters fill the member strings and push them to the controls only
 * while the window exists, so they can be called before Creer.
 */
#include "shell/DialogGlobeCoordonnees.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "geodesy/AngleDms.h"
#include "geodesy/Projection.h"
#include "platform/DataExchange.h"
#include "resources/IdentifiantsShell.h"

#include <cstdio>

namespace {
constexpr int kIdLatitude = 1051;
constexpr int kIdLongitude = 1050;
constexpr int kIdY = 1196;
constexpr int kIdX = 1195;
constexpr int kIdDistance = 1252;

// A language of 1 gives the Spanish text, 2 the English text, and any other value the French text.
const char* Choisir(int langue, const char* fr, const char* es, const char* en) {
  return langue == 1 ? es : (langue == 2 ? en : fr);
}
}  // namespace

CDialogGlobeCoordonnees::CDialogGlobeCoordonnees() = default;

void CDialogGlobeCoordonnees::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, kIdLatitude, LatitudeTexte);
  DDX_Text(pDX, kIdLongitude, LongitudeTexte);
  DDX_Text(pDX, kIdY, YTexte);
  DDX_Text(pDX, kIdX, XTexte);
  DDX_Text(pDX, kIdDistance, DistanceTexte);
}

int CDialogGlobeCoordonnees::Creer(CWnd* parent) {
  if (!parent) return 0;
  CRect client;
  parent->GetClientRect(&client);
  // The window is created only when none exists yet; later calls reuse it, reset every text to
  // "***" and move it again.
  if (!m_hWnd && !Create(IDD_FENETRE_COORDONNEES, parent)) return 0;
  LatitudeTexte = LongitudeTexte = YTexte = XTexte = DistanceTexte = "***";
  UpdateData(FALSE);
  CRect r;
  GetWindowRect(&r);
  // The window goes 20 pixels in from the parent client's right edge and 80 from its top: a client
  // width of 1000 and a window width of 200 give x = 780.
  SetWindowPos(nullptr, client.Width() - r.Width() - 20, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  return 1;
}

void CDialogGlobeCoordonnees::TextesGeographiques(double longitude, double colatitude, int navigation, int langue,
                                                  CString& texteLongitude, CString& texteLatitude) {
  char lon[128], lat[128];
  if (navigation == 0) {
    int d, m, ouest, sud;
    double s;
    const char* format = Choisir(langue, "  %3d degrés %2d ' %5.2f ''  ", "  %3d grados %2d ' %5.2f ''  ",
                                 "  %3d degrees %2d ' %5.2f ''  ");
    ConvertirLongitudeEnDms(longitude, d, m, s, ouest);
    // snprintf returns the number of characters written, so the hemisphere word is copied right
    // after the degrees into the space left in the buffer.
    int n = std::snprintf(lon, sizeof lon, format, d, m, s);
    CopierTronque(lon + n, sizeof lon - static_cast<std::size_t>(n),
                  ouest ? Choisir(langue, " ouest", " oeste", " west") : Choisir(langue, " est", " este", " east"));
    ConvertirColatitudeEnDms(colatitude, d, m, s, sud);
    n = std::snprintf(lat, sizeof lat, format, d, m, s);
    CopierTronque(lat + n, sizeof lat - static_cast<std::size_t>(n),
                  sud ? Choisir(langue, " sud", " sur", " south") : Choisir(langue, " nord", " norte", " north"));
  } else {
    // East of 180 degrees is read as west.
    if (longitude > 10800.0) longitude -= 21600.0;
    const char* format = Choisir(langue, "  %.8f degrés  ", "  %.8f grados  ", "  %.8f degree  ");
    // Angles are in minutes of arc, divided by 60 to print degrees: a longitude of 12000 becomes
    // 12000 - 21600 = -9600, printed as -160 degrees; a colatitude of 3000 becomes (5400 - 3000) /
    // 60 = 40 degrees.
    std::snprintf(lon, sizeof lon, format, longitude / 60.0);
    std::snprintf(lat, sizeof lat, format, (5400.0 - colatitude) / 60.0);
  }
  texteLongitude = lon;
  texteLatitude = lat;
}

void CDialogGlobeCoordonnees::AfficherCoordonnees(int x, int y) {
  // Without an open database and its projection, nothing is converted and the texts shown before
  // stay as they were.
  if (!BaseOuverte.Ouverte || !BaseOuverte.ProjectionBase) return;
  double X, Y;
  BaseOuverte.ConvertirEcranVersTerrain(x, y, X, Y);
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.2f", X);
  XTexte = texte;
  std::snprintf(texte, sizeof texte, "%.2f", Y);
  YTexte = texte;
  double longitude, colatitude;
  BaseOuverte.ProjectionBase->ConvertirProjectionVersGeo(X, Y, longitude, colatitude);
  TextesGeographiques(longitude, colatitude, Preferences.Navigation, Environnement.Langue(), LongitudeTexte,
                      LatitudeTexte);
  if (m_hWnd) UpdateData(FALSE);
}

void CDialogGlobeCoordonnees::AfficherDistance(double d) {
  // Zero counts as a real distance; only negative values show "***".
  if (d >= 0.0) {
    char texte[64];
    std::snprintf(texte, sizeof texte, "%.2f", d);
    DistanceTexte = texte;
  } else {
    DistanceTexte = "***";
  }
  if (m_hWnd) UpdateData(FALSE);
}
