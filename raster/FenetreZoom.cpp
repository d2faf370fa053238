// The pixel-selection window: drawing, controls and mouse.
#include "raster/FenetreZoom.h"

#include "commun/CouleursTsl.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/PreferencesGlobales.h"
#include "platform/Controles.h"
#include "platform/Curseur.h"
#include "platform/DC.h"
#include "platform/ObjetsGdi.h"
#include "platform/DataExchange.h"
#include "platform/Icone.h"
#include "raster/FenetreImage.h"
#include "raster/ImageVectorisation.h"
#include "raster/LiensRaster.h"
#include "raster/Voisinage.h"
#include "resources/IdentifiantsRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Entries of the operation-mode combo box. Their order matches the Mode enum, because
// ModeOperation is the combo index (DDX_CBIndex and OnModeOperation).
constexpr const char* kModes[] = {"Sélection par couleur", "Sélection par forme", "Digitalisation", "Gomme",
                                  "Effacer",               "Jonction auto",       "Jonction manuelle",
                                  "Suppression des noeuds", "Ebarber"};
// Entries of the size combo box. Taille parses the selected text with atoi and clamps it to 1-128.
// TexteTaille starts as the first entry.
constexpr const char* kTailles[] = {"1",  "2",  "3",  "4",  "6",  "8",  "10", "12",
                                    "16", "20", "24", "32", "48", "64", "96", "128"};
// Edit-control ids for the three channels. Index k pairs with EcartMoins[k] and EcartPlus[k] in
// RemplirControles and OnEcart.
constexpr int kEcartsMoins[3] = {IDC_ECART_MOINS_1, IDC_ECART_MOINS_2, IDC_ECART_MOINS_3};
constexpr int kEcartsPlus[3] = {IDC_ECART_PLUS_1, IDC_ECART_PLUS_2, IDC_ECART_PLUS_3};
// Icon kIcones[i] goes on button kBoutonsIcones[i]. Creer loads all four and LibererIcones walks
// the same four slots.
constexpr UINT kIcones[4] = {153, 158, 159, 168};  // Save, Undo, Redo, Init
constexpr int kBoutonsIcones[4] = {IDC_SEQUENCE_SAUVER, IDC_SEQUENCE_ANNULER, IDC_SEQUENCE_RETABLIR, IDC_SEQUENCE_INIT};
// The right-button preview: half side of the box, and the margin redrawn
// around it.
constexpr int kDemiApercu = 40, kMargeApercu = 10;

// The values equal the kModes combo indices. Tests such as ModeOperation <= kGomme in
// OnModeOperation rely on this order.
enum Mode { kCouleur = 0, kForme = 1, kDigitalisation = 2, kGomme = 3, kEffacer = 4, kJonctionAuto = 5,
            kJonctionManuelle = 6, kCoupureNoeuds = 7, kEbarbage = 8 };

// Byte k of a COLORREF. Red sits in the low byte, so k = 0, 1, 2 gives red, green, blue; for
// RGB(10, 20, 30), Niveau(c, 1) is 20.
BYTE Niveau(COLORREF c, int k) { return static_cast<BYTE>((c >> (8 * k)) & 255); }

// Fills n with the three channels, converted in place to TSL when tsl is set. The picked colour
// and each tested pixel go through this same call, so bounds and levels are always compared in the
// same space.
void Niveaux(COLORREF c, bool tsl, BYTE n[3]) {
  n[0] = Niveau(c, 0), n[1] = Niveau(c, 1), n[2] = Niveau(c, 2);
  if (tsl) ConvertirRvbVersTsl(n[0], n[1], n[2], n[0], n[1], n[2]);
}

}  // namespace

// The range handlers subtract the first id of each range to get an index, so each range's ids must
// be contiguous and in radio order.
BEGIN_MESSAGE_MAP(CFenetreZoom, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ZOOM_X1, IDC_ZOOM_X8, &CFenetreZoom::OnZoom)
  ON_CBN_SELCHANGE(IDC_MODE_OPERATION, &CFenetreZoom::OnModeOperation)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_OPERATION_PIXELS_ISOLES, IDC_OPERATION_EBARBER, &CFenetreZoom::OnChoixOperation)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COULEUR_RVB, IDC_COULEUR_TSL, &CFenetreZoom::OnModeCouleur)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_ECART_MOINS_1, IDC_ECART_PLUS_3, &CFenetreZoom::OnEcart)
  ON_BN_CLICKED(IDC_ECARTS_INIT, &CFenetreZoom::OnEcartsInit)
  ON_BN_CLICKED(IDC_SELECTIONNER, &CFenetreZoom::OnSelectionner)
  ON_BN_CLICKED(IDC_REJETER, &CFenetreZoom::OnRejeter)
  ON_BN_CLICKED(IDC_APPLIQUER, &CFenetreZoom::OnAppliquer)
  ON_BN_CLICKED(IDC_BASCULE_IMAGE, &CFenetreZoom::OnBasculeImage)
  ON_BN_CLICKED(IDC_MARQUER, &CFenetreZoom::OnMarquer)
  ON_BN_CLICKED(IDC_SEQUENCE_ANNULER, &CFenetreZoom::OnAnnuler)
  ON_BN_CLICKED(IDC_SEQUENCE_RETABLIR, &CFenetreZoom::OnRetablir)
  ON_BN_CLICKED(IDC_SEQUENCE_INIT, &CFenetreZoom::OnInitialiser)
  ON_BN_CLICKED(IDC_SEQUENCE_SAUVER, &CFenetreZoom::OnSauver)
END_MESSAGE_MAP()

// --- Creation and reset ---

void CFenetreZoom::LibererMemoire() {
  // Called by Reinitialiser before the window is destroyed.
  m_tampon.Liberer();
}

// Each button's icon is cleared before DestroyIcon so the button does not keep a destroyed handle.
// Empty slots are skipped and each slot is nulled, so a second call does nothing. Buttons are only
// looked up while the window exists.
void CFenetreZoom::LibererIcones() {
  for (int i = 0; i < 4; ++i) {
    if (!m_icones[i]) continue;
    if (m_hWnd)
      if (auto* bouton = static_cast<CButton*>(GetDlgItem(kBoutonsIcones[i]))) bouton->SetIcon(nullptr);
    DestroyIcon(m_icones[i]);
    m_icones[i] = nullptr;
  }
}

// Fills both combo boxes once, when the dialog is created. Creer's re-place path does not recreate
// the window, so the strings are never added twice.
BOOL CFenetreZoom::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* liste = static_cast<CComboBox*>(GetDlgItem(IDC_MODE_OPERATION)))
    for (const char* m : kModes) liste->AddString(m);
  if (auto* liste = static_cast<CComboBox*>(GetDlgItem(IDC_TAILLE)))
    for (const char* t : kTailles) liste->AddString(t);
  return TRUE;
}

// Two paths. If the window exists, it is moved back, hidden and its bitmap blackened, while the
// mode, gaps, zoom and operation list are kept. Otherwise the dialog is created and sized, its
// icons are loaded, the memory bitmap is made and the defaults are set.
void CFenetreZoom::Creer(CWnd* parent) {
  // Any start point, rubber line, square or preview on screen is lost when the window is
  // re-placed, so their state is cleared first.
  OublierPoints();
  m_elastique = m_carre = m_apercu = false;
  if (m_hWnd) {
    MoveWindow(40, 40, LargeurFenetre, HauteurFenetre, FALSE);
    ShowWindow(SW_HIDE);
    // The blackened area is the larger of the window size and the zone's extent, so the zone is
    // fully covered even where it exceeds the window.
    if (m_tampon.Dc()) m_tampon.Dc()->PatBlt(0, 0, std::max(LargeurFenetre, GaucheZone + LargeurZone),
                                        std::max(HauteurFenetre, HauteurZone), BLACKNESS);
    MettreAJourControles();
    RemplirControles();
    return;
  }
  if (!Create(IDD_SELECTION_PIXELS, parent)) return;
  // The zone width is fixed. The window gets the zone plus the selection group's width plus 40
  // pixels, and is 20 pixels taller than the main frame's client area. GaucheZone then places the
  // zone LargeurZone short of the window width, leaving the controls on its left.
  LargeurZone = kLargeurZone;
  CRect groupe(0, 0, 0, 0);
  if (CWnd* g = GetDlgItem(IDC_GROUPE_SELECTION)) g->GetClientRect(&groupe);
  HauteurFenetre = Environnement.HauteurClient + 20;
  LargeurFenetre = LargeurZone + groupe.Width() + 40;
  MoveWindow(40, 40, LargeurFenetre, HauteurFenetre, FALSE);
  ShowWindow(SW_HIDE);
  for (int i = 0; i < 4; ++i) {
    // Each icon stays in m_icones until LibererIcones destroys it.
    m_icones[i] = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kIcones[i]));
    if (auto* bouton = static_cast<CButton*>(GetDlgItem(kBoutonsIcones[i]))) bouton->SetIcon(m_icones[i]);
  }
  CRect client;
  GetClientRect(&client);
  GaucheZone = LargeurFenetre - LargeurZone;
  HauteurZone = client.Height();
  // The window keeps the height its controls need on a small screen: the
  // bitmap covers the whole client area.
  const int largeurBitmap = std::max(LargeurFenetre, static_cast<int>(client.Width()));
  const int hauteurBitmap = std::max(HauteurFenetre, static_cast<int>(client.Height()));
  // The bitmap is created from a client DC that carries the display palette, the same palette that
  // TracerImage and OnPaint realise.
  CClientDC dc(this);
  dc.SelectPalette(&PaletteEcran, FALSE);
  m_tampon.Creer(dc, largeurBitmap, hauteurBitmap);
  // These defaults are set on first creation only. ModeCouleur 1 is the TSL radio, since every
  // test uses ModeCouleur == 1 for TSL. ChoixZoom, FacteurZoom and the gaps keep their current
  // values.
  NonSauve = 0;
  AfficherImage = 1;
  ModeCouleur = 1;
  ModeOperation = 0;
  ChoixOperation = 0;
  std::strcpy(TexteTaille, kTailles[0]);
  MettreAJourControles();
  RemplirControles();
}

// Returns to the construction state. The operation list is dropped and the bitmap and icons are
// freed before DestroyWindow.
void CFenetreZoom::Reinitialiser() {
  SupprimerOperations();
  NonSauve = 0;
  OublierPoints();
  LibererMemoire();
  // LibererIcones must run while m_hWnd is still valid so it can detach the icons from their
  // buttons.
  LibererIcones();
  if (m_hWnd) DestroyWindow();
  // ChoixZoom 3 and FacteurZoom 8 agree with OnZoom's rule, factor = 1 << choice.
  ChoixZoom = 3;
  FacteurZoom = 8;
  ModeCouleur = 1;
  ModeOperation = 0;
  ChoixOperation = 0;
  std::strcpy(TexteTaille, kTailles[0]);
  // The reset gaps are 1 on each side, whereas OnEcartsInit sets 0.
  std::fill(EcartMoins, EcartMoins + 3, BYTE{1});
  std::fill(EcartPlus, EcartPlus + 3, BYTE{1});
  CouleurChoisie = 0;
  GaucheZone = 0;
  LargeurZone = kLargeurZone;
  HauteurZone = 0;
  LargeurFenetre = 700;
  HauteurFenetre = 725;
  AfficherImage = 1;
  m_elastique = m_carre = m_apercu = false;
}

// Pushes the members into the controls. Each SetDlgItemInt fires EN_CHANGE, so m_remplissage makes
// OnEcart ignore those notifications instead of rereading fields that are only half written. If
// TexteTaille is not in the size list, the first entry is selected.
void CFenetreZoom::RemplirControles() {
  if (!m_hWnd) return;
  m_remplissage = true;
  UpdateData(FALSE);
  if (auto* liste = static_cast<CComboBox*>(GetDlgItem(IDC_TAILLE))) {
    const int i = liste->FindStringExact(-1, TexteTaille);
    liste->SetCurSel(i < 0 ? 0 : i);
  }
  for (int k = 0; k < 3; ++k) {
    SetDlgItemInt(kEcartsMoins[k], EcartMoins[k], FALSE);
    SetDlgItemInt(kEcartsPlus[k], EcartPlus[k], FALSE);
  }
  m_remplissage = false;
}

// Each radio group maps to a zero-based index from its first id, and the mode combo to its
// selection index. The shown code only pushes values with UpdateData(FALSE); the handlers write
// the members themselves.
void CFenetreZoom::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_ZOOM_X1, ChoixZoom);
  DDX_CBIndex(pDX, IDC_MODE_OPERATION, ModeOperation);
  DDX_Radio(pDX, IDC_OPERATION_PIXELS_ISOLES, ChoixOperation);
  DDX_Radio(pDX, IDC_COULEUR_RVB, ModeCouleur);
}

// Shows only the controls of the current mode. Colour controls appear in colour mode, the
// operation radios in shape mode, and Apply in shape, auto-join, node-cut and deburr modes. The
// size box appears in the modes whose action reads Taille, including shape choices 5 (holes) and 6
// (deburr).
void CFenetreZoom::MettreAJourControles() {
  if (!m_hWnd) return;
  const int m = ModeOperation;
  const bool couleur = m == kCouleur;
  const bool operations = m == kForme;
  const bool appliquer = m == kForme || m == kJonctionAuto || m == kCoupureNoeuds || m == kEbarbage;
  const bool taille = m == kGomme || m == kJonctionManuelle || m == kJonctionAuto || m == kCoupureNoeuds ||
                      m == kEbarbage || (m == kForme && (ChoixOperation == 5 || ChoixOperation == 6));
  auto montrer = [this](int id, bool visible) {
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  };
  for (int id : {IDC_GROUPE_COULEUR, IDC_COULEUR_RVB, IDC_COULEUR_TSL, IDC_GROUPE_ECARTS, IDC_ECART_LIBELLE_1,
                 IDC_ECART_LIBELLE_2, IDC_ECART_LIBELLE_3, IDC_ECART_MOINS_1, IDC_ECART_MOINS_2, IDC_ECART_MOINS_3,
                 IDC_ECART_PLUS_1, IDC_ECART_PLUS_2, IDC_ECART_PLUS_3, IDC_ECARTS_INIT, IDC_GROUPE_SELECTION,
                 IDC_SELECTIONNER, IDC_REJETER})
    montrer(id, couleur);
  // Relies on the operation radio ids being contiguous.
  for (int id = IDC_OPERATION_PIXELS_ISOLES; id <= IDC_OPERATION_EBARBER; ++id) montrer(id, operations);
  montrer(IDC_GROUPE_OPERATIONS, operations);
  montrer(IDC_APPLIQUER, appliquer);
  for (int id : {IDC_TAILLE_LIBELLE, IDC_TAILLE, IDC_TAILLE_UNITE}) montrer(id, taille);
}

// Reads the combo's current text while the window exists, else TexteTaille. The result is clamped,
// so "16" gives 16, while empty or unparsable text gives atoi 0, which becomes 1.
int CFenetreZoom::Taille() const {
  CString texte;
  if (m_hWnd) {
    if (auto* liste = static_cast<CComboBox*>(GetDlgItem(IDC_TAILLE))) {
      const int i = liste->GetCurSel();
      if (i >= 0) liste->GetLBText(i, texte);
    }
  }
  const int s = std::atoi(texte.IsEmpty() ? TexteTaille : texte.GetString());
  return std::clamp(s, 1, 128);
}

// --- Coordinates ---

void CFenetreZoom::ConvertirFenetreVersImage(int x, int y, int& colonne, int& ligne) const {
  // The zone shows the overview's rectangle from column Zoom[0] and top row Zoom[3]. Rows grow
  // upward, so y is subtracted. Example: GaucheZone 200, factor 8, Zoom[0] 100, Zoom[3] 500, point
  // (216, 20) gives column 16/8 + 100 = 102 and row 500 - 20/8 = 498. Without an overview the
  // origin is 0, 0. Callers such as PixelSous check DansZone first.
  const CFenetreImage* apercu = LiensImage.FenetreImage();
  const int gauche = apercu ? apercu->Zoom[0] : 0, haut = apercu ? apercu->Zoom[3] : 0;
  colonne = (x - GaucheZone) / FacteurZoom + gauche;
  ligne = haut - y / FacteurZoom;
}

void CFenetreZoom::ConvertirImageVersFenetre(int colonne, int ligne, int& x, int& y) const {
  // Gives the top-left window pixel of an image pixel's block. Column 102, row 498 in the example
  // above gives x = 2 * 8 + 200 = 216 and y = 2 * 8 = 16, which is the block that holds (216, 20).
  const CFenetreImage* apercu = LiensImage.FenetreImage();
  const int gauche = apercu ? apercu->Zoom[0] : 0, haut = apercu ? apercu->Zoom[3] : 0;
  x = (colonne - gauche) * FacteurZoom + GaucheZone;
  y = (haut - ligne) * FacteurZoom;
}

// Keeps the overview's left column and bottom row and recomputes its right column and top row by
// rounding the zone size up in blocks. Example: LargeurZone 512 at factor 8 gives 64 columns, and
// HauteurZone 700 gives (700 + 7) / 8 = 88 rows.
void CFenetreZoom::ChoisirFacteurZoom(int z) {
  FacteurZoom = z;
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) {
    apercu->Zoom[2] = apercu->Zoom[0] + (LargeurZone + z - 1) / z;
    apercu->Zoom[3] = apercu->Zoom[1] + (HauteurZone + z - 1) / z;
  }
}

bool CFenetreZoom::DansZone(CPoint p) const {
  // A half-open box in client pixels: the zone's right and bottom edges are outside.
  return p.x >= GaucheZone && p.x < GaucheZone + LargeurZone && p.y >= 0 && p.y < HauteurZone;
}

// The image pixel under a point of the area; false off the area or off the
// image, where nothing is read or written.
bool CFenetreZoom::PixelSous(CPoint p, int& colonne, int& ligne) const {
  // Checked before any mask read, since the conversion itself does not clip.
  if (!DansZone(p) || !ImageCourante.Chargee || !ImageCourante.Masque) return false;
  ConvertirFenetreVersImage(p.x, p.y, colonne, ligne);
  return colonne >= 0 && ligne >= 0 && colonne < ImageCourante.Largeur && ligne < ImageCourante.Hauteur;
}

// --- Drawing ---

COLORREF CFenetreZoom::CouleurBloc(int colonne, int ligne) const {
  // Two views. With the image hidden, unselected pixels are black and selected pixels show their
  // own colour; a selected pixel that is itself black takes the selection colour so it stays
  // visible. With the image shown, unselected pixels show the image, listed mask codes get fixed
  // colours, marks get the mark colour and any other code gets the selection colour.
  const CImageVectorisation& image = ImageCourante;
  // The row-major index is computed in 64 bits so that row * width cannot overflow int on large
  // images.
  const BYTE m = image.Masque[static_cast<long long>(ligne) * image.Largeur + colonne];
  const COLORREF selection = Preferences.CouleurSelectionImage;
  if (!AfficherImage) {
    if (!m) return RGB(0, 0, 0);
    const COLORREF propre = image.LireCouleurPixel(colonne, ligne);
    return (propre & 0xFFFFFF) == 0 ? selection : propre;
  }
  switch (m) {
    case 0: return image.LireCouleurPixel(colonne, ligne);
    case 2: return RGB(255, 0, 0);
    case 4: return RGB(0, 0, 255);
    case 5: return RGB(0, 255, 255);
    case 6:
    case 7:
    case 8: return RGB(255, 0, 255);
    case CImageVectorisation::kMarque: return Preferences.CouleurSelectionMarkImage;
    default: return selection;
  }
}

// The blocks of the image pixels c0..c1, r0..r1 that lie in the area; with
// apercu, the right-button preview of the current colour bounds.
void CFenetreZoom::TracerBlocs(CDC& dc, int c0, int r0, int c1, int r1, bool apercu) {
  const CImageVectorisation& image = ImageCourante;
  if (!image.Chargee || !image.Masque) return;
  // The bounds per channel are [picked - minus, picked + plus], clamped to 0-255. For example,
  // picked 100, minus 20 and plus 200 give [80, 255]. They are read only in preview mode.
  BYTE bornes[6] = {};
  BYTE picked[3];
  Niveaux(CouleurChoisie, ModeCouleur == 1, picked);
  for (int k = 0; k < 3; ++k) {
    bornes[2 * k] = static_cast<BYTE>(std::max(0, picked[k] - EcartMoins[k]));
    bornes[2 * k + 1] = static_cast<BYTE>(std::min(255, picked[k] + EcartPlus[k]));
  }
  // Pixels are clipped to the image here. Each block is then clipped to the zone, so blocks at the
  // zone's edges are drawn in part and blocks outside it are skipped.
  c0 = std::max(c0, 0), r0 = std::max(r0, 0);
  c1 = std::min(c1, image.Largeur - 1), r1 = std::min(r1, image.Hauteur - 1);
  const int z = FacteurZoom;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      int x, y;
      ConvertirImageVersFenetre(c, r, x, y);
      const int x0 = std::max(x, GaucheZone), y0 = std::max(y, 0);
      const int x1 = std::min(x + z, GaucheZone + LargeurZone), y1 = std::min(y + z, HauteurZone);
      if (x0 >= x1 || y0 >= y1) continue;
      COLORREF couleur;
      // In preview mode, selected pixels show the selection colour. Unselected pixels inside all
      // three bounds keep their colour and the rest turn black, which shows what Select would
      // take.
      if (apercu) {
        const BYTE m = image.Masque[static_cast<long long>(r) * image.Largeur + c];
        if (m) {
          couleur = Preferences.CouleurSelectionImage;
        } else {
          const COLORREF propre = image.LireCouleurPixel(c, r);
          BYTE n[3];
          Niveaux(propre, ModeCouleur == 1, n);
          const bool dedans = n[0] >= bornes[0] && n[0] <= bornes[1] && n[1] >= bornes[2] && n[1] <= bornes[3] &&
                              n[2] >= bornes[4] && n[2] <= bornes[5];
          couleur = dedans ? propre : RGB(0, 0, 0);
        }
      } else {
        couleur = CouleurBloc(c, r);
      }
      // Fills whichever DC it is given: the memory bitmap from TracerImage and TracerZone, the
      // screen from Apercu. A preview therefore leaves the bitmap unchanged.
      dc.FillSolidRect(x0, y0, x1 - x0, y1 - y0, couleur);
    }
}

// A full redraw wipes any XOR overlay, so the start point and the rubber-line and square flags are
// dropped first. The zone is blackened, its visible blocks are redrawn into the bitmap, and the
// window is invalidated without erasing.
void CFenetreZoom::TracerImage() {
  OublierPoints();
  m_elastique = m_carre = false;
  if (!m_tampon.Dc()) return;
  CWaitCursor attente;
  m_tampon.Dc()->SelectPalette(&PaletteEcran, FALSE);
  m_tampon.Dc()->RealizePalette();
  m_tampon.Dc()->FillSolidRect(GaucheZone, 0, LargeurZone, HauteurZone, RGB(0, 0, 0));
  const CFenetreImage* apercu = LiensImage.FenetreImage();
  // Covers the overview's rectangle: rows from Zoom[3] down by ceil(HauteurZone / factor), and
  // columns from Zoom[0] across by ceil(LargeurZone / factor). TracerBlocs clips anything past the
  // image or the zone.
  if (apercu) TracerBlocs(*m_tampon.Dc(), apercu->Zoom[0], apercu->Zoom[3] - (HauteurZone + FacteurZoom - 1) / FacteurZoom,
                          apercu->Zoom[0] + (LargeurZone + FacteurZoom - 1) / FacteurZoom, apercu->Zoom[3], false);
  if (m_hWnd) Invalidate(FALSE);
}

// Takes image corners in any order, redraws those blocks into the bitmap, then invalidates only
// their window rectangle. The top-left corner comes from (c0, r1) because rows grow upward. The
// bottom-right is one block past (c1, r0). Example at factor 8 for column 102, row 498: from (216,
// 16) to (224, 24).
void CFenetreZoom::TracerZone(int x0, int y0, int x1, int y1) {
  if (!m_tampon.Dc()) return;
  const int c0 = std::min(x0, x1), c1 = std::max(x0, x1), r0 = std::min(y0, y1), r1 = std::max(y0, y1);
  TracerBlocs(*m_tampon.Dc(), c0, r0, c1, r1, false);
  int xa, ya, xb, yb;
  ConvertirImageVersFenetre(c0, r1, xa, ya);
  ConvertirImageVersFenetre(c1 + 1, r0 - 1, xb, yb);
  if (m_hWnd) {
    CRect r(std::max(xa, GaucheZone), std::max(ya, 0), std::min(xb, GaucheZone + LargeurZone), std::min(yb, HauteurZone));
    InvalidateRect(&r, FALSE);
  }
}

// Redraws both this window and the overview after the mask has changed.
void CFenetreZoom::RedessinerTout() {
  TracerImage();
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->TracerImage();
}

// Only the zone is copied from the bitmap. The left panel (swatch, levels, strips) is drawn
// straight onto the screen on each paint.
void CFenetreZoom::OnPaint() {
  CPaintDC dc(this);
  dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  if (m_tampon.Dc()) dc.BitBlt(GaucheZone, 0, LargeurZone, HauteurZone, m_tampon.Dc(), GaucheZone, 0, SRCCOPY);
  // The picked colour and its levels.
  dc.FillSolidRect(20, 10, 60, 30, CouleurChoisie);
  // The levels written over the window's own face colour (as shown beside
  // the panel), whatever the fills above set as background.
  const COLORREF fond = dc.GetPixel(2, 2);
  // The box covers both text lines, at y 10 and 30.
  dc.FillSolidRect(90, 8, 170, 42, fond);
  const int modeFond = dc.SetBkMode(TRANSPARENT);
  const COLORREF couleurTexte = dc.SetTextColor(RGB(0, 0, 0));
  BYTE n[3];
  Niveaux(CouleurChoisie, false, n);
  char texte[64];
  std::snprintf(texte, sizeof texte, "RGB : %d,%d,%d", n[0], n[1], n[2]);
  dc.TextOut(90, 10, texte, static_cast<int>(std::strlen(texte)));
  Niveaux(CouleurChoisie, true, n);
  std::snprintf(texte, sizeof texte, "TSL : %d,%d,%d", n[0], n[1], n[2]);
  dc.TextOut(90, 30, texte, static_cast<int>(std::strlen(texte)));
  dc.SetBkMode(modeFond);
  dc.SetTextColor(couleurTexte);
  // The strips are drawn in colour mode only.
  if (ModeOperation != kCouleur) return;
  // Seven sheared strips sampling the current ranges.
  const bool tsl = ModeCouleur == 1;
  Niveaux(CouleurChoisie, tsl, n);
  // These are the same bounds that TracerBlocs and SelectionnerCouleur compute.
  int bas[3], haut[3];
  for (int k = 0; k < 3; ++k) {
    bas[k] = std::max(0, n[k] - EcartMoins[k]);
    haut[k] = std::min(255, n[k] + EcartPlus[k]);
  }
  auto arrondi = [](double v) { return static_cast<int>(v + 0.5); };
  // In strip k, the first channel is fixed at bas + k * (haut - bas) / 7 in integers, so it never
  // quite reaches haut. With bas 80 and haut 255, strip 6 gets 80 + 1050/7 = 230. The second
  // channel follows column j over 30 steps and the third follows row i over 60. Drawing at y 80 +
  // i - j shears each column up by j, and TSL values are converted to RGB for display.
  for (int k = 0; k < 7; ++k) {
    const int gauche = 5 + 25 * k;
    const int premier = bas[0] + k * (haut[0] - bas[0]) / 7;
    for (int j = 0; j < 30; ++j) {
      const int second = arrondi(bas[1] + j * (haut[1] - bas[1]) / 30.0);
      for (int i = 0; i < 60; ++i) {
        const int troisieme = arrondi(bas[2] + i * (haut[2] - bas[2]) / 60.0);
        BYTE r = static_cast<BYTE>(premier), v = static_cast<BYTE>(second), b = static_cast<BYTE>(troisieme);
        if (tsl) ConvertirTslVersRvb(r, v, b, r, v, b);
        dc.SetPixelV(gauche + j, 80 + i - j, RGB(r, v, b));
      }
    }
    // The outline of the strip.
    CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* ancien = dc.SelectObject(&noir);
    dc.MoveTo(gauche - 1, 80);
    dc.LineTo(gauche + 30, 80 - 30);
    dc.LineTo(gauche + 30, 80 + 30);
    dc.LineTo(gauche - 1, 80 + 60);
    dc.LineTo(gauche - 1, 80);
    dc.SelectObject(ancien);
  }
}

// --- Commands ---

void CFenetreZoom::OnZoom(UINT id) {
  // Radio index i gives factor 2^i, so index 3 gives 8, the reset value.
  ChoixZoom = static_cast<int>(id - IDC_ZOOM_X1);
  ChoisirFacteurZoom(1 << ChoixZoom);
  TracerImage();
  // The overview's rectangle has changed size, so the overview repaints too.
  if (CFenetreImage* apercu = LiensImage.FenetreImage(); apercu && apercu->m_hWnd) apercu->Invalidate(FALSE);
}

void CFenetreZoom::OnModeOperation() {
  // No selection (-1) falls back to the first mode.
  if (auto* liste = static_cast<CComboBox*>(GetDlgItem(IDC_MODE_OPERATION))) ModeOperation = std::max(0, liste->GetCurSel());
  MettreAJourControles();
  // Modes up to Eraser force the image view back on; later modes keep the toggle. Resetting
  // PointDepart cancels any pending digitizing start.
  if (ModeOperation <= kGomme) AfficherImage = 1;
  PointDepart[0] = PointDepart[1] = -1;
  TracerImage();
}

void CFenetreZoom::OnChoixOperation(UINT id) {
  ChoixOperation = static_cast<int>(id - IDC_OPERATION_PIXELS_ISOLES);
  MettreAJourControles();
}

void CFenetreZoom::OnModeCouleur(UINT id) {
  const int mode = static_cast<int>(id - IDC_COULEUR_RVB);
  // The stored gaps are kept as numbers and apply to the new space; only the panel needs
  // repainting.
  if (mode == ModeCouleur) return;
  ModeCouleur = mode;
  Invalidate(FALSE);
}

void CFenetreZoom::OnEcart(UINT) {
  // A change in any of the six fields rereads all six. An empty or unreadable field counts as 0
  // and values above 255 are clamped. The field's text is not rewritten, so a typed 300 stays on
  // screen while 255 is used.
  if (m_remplissage) return;
  // Each field read as it is typed, kept within 0-255.
  for (int k = 0; k < 3; ++k) {
    BOOL lu = FALSE;
    const UINT moins = GetDlgItemInt(kEcartsMoins[k], &lu, FALSE);
    EcartMoins[k] = static_cast<BYTE>(lu ? std::min(moins, 255u) : 0u);
    const UINT plus = GetDlgItemInt(kEcartsPlus[k], &lu, FALSE);
    EcartPlus[k] = static_cast<BYTE>(lu ? std::min(plus, 255u) : 0u);
  }
  Invalidate(FALSE);
}

void CFenetreZoom::OnEcartsInit() {
  // Zero gaps on both sides select only the exact picked levels.
  std::fill(EcartMoins, EcartMoins + 3, BYTE{0});
  std::fill(EcartPlus, EcartPlus + 3, BYTE{0});
  RemplirControles();
  Invalidate(FALSE);
}

// Selects or rejects, over the whole image, the pixels within the current bounds in RGB or TSL. An
// operation is recorded only when the count is positive, so the sequence never gets a step that
// changed nothing. The record holds the rectangle in P1-P4 and the six bounds in B.
void CFenetreZoom::SelectionnerCouleur(bool rejeter) {
  CImageVectorisation& image = ImageCourante;
  if (!image.Chargee) return;
  const bool tsl = ModeCouleur == 1;
  BYTE n[3], b[6];
  Niveaux(CouleurChoisie, tsl, n);
  for (int k = 0; k < 3; ++k) {
    b[2 * k] = static_cast<BYTE>(std::max(0, n[k] - EcartMoins[k]));
    b[2 * k + 1] = static_cast<BYTE>(std::min(255, n[k] + EcartPlus[k]));
  }
  int compte;
  {
    CWaitCursor attente;
    const int w = image.Largeur, h = image.Hauteur;
    if (rejeter)
      compte = tsl ? image.RejeterTsl(0, 0, w, h, b[0], b[1], b[2], b[3], b[4], b[5])
                   : image.RejeterRvb(0, 0, w, h, b[0], b[1], b[2], b[3], b[4], b[5]);
    else
      compte = tsl ? image.SelectionnerTsl(0, 0, w, h, b[0], b[1], b[2], b[3], b[4], b[5])
                   : image.SelectionnerRvb(0, 0, w, h, b[0], b[1], b[2], b[3], b[4], b[5]);
  }
  if (compte <= 0) return;
  if (ImageOperation* o = AjouterOperation()) {
    o->Type = rejeter ? (tsl ? kOperationRejetTsl : kOperationRejetRvb)
                      : (tsl ? kOperationSelectionTsl : kOperationSelectionRvb);
    o->P1 = 0, o->P2 = 0, o->P3 = image.Largeur, o->P4 = image.Hauteur;
    std::copy(b, b + 6, o->B);
  }
  RedessinerTout();
}

void CFenetreZoom::OnSelectionner() { SelectionnerCouleur(false); }
void CFenetreZoom::OnRejeter() { SelectionnerCouleur(true); }

// Runs the current mode's action over the whole image at the current size. The size is clamped to
// 1-128, so it fits the BYTE recorded in B[0]. The isolated-pixel choice runs two passes, recorded
// separately with B[0] 1 and 2. Deburring passes 0 from shape mode and 1 from its own mode.
void CFenetreZoom::OnAppliquer() {
  CImageVectorisation& image = ImageCourante;
  if (!image.Chargee) return;
  const int w = image.Largeur, h = image.Hauteur, s = Taille();
  struct Enregistrement {
    std::uint32_t type;
    BYTE b0, b1;
  };
  // Two slots suffice because no branch calls faire more than twice.
  Enregistrement faits[2];
  int n = 0;
  {
    CWaitCursor attente;
    auto faire = [&](int resultat, std::uint32_t type, BYTE b0 = 0, BYTE b1 = 0) {
      if (resultat > 0) faits[n++] = {type, b0, b1};
    };
    const BYTE taille = static_cast<BYTE>(s);
    switch (ModeOperation) {
      case kForme:
        switch (ChoixOperation) {
          case 0:
            faire(image.NettoyerPixelsIsoles3(0, 0, w, h), kOperationPixelsIsoles, 1);
            faire(image.NettoyerPixelsIsoles4(0, 0, w, h), kOperationPixelsIsoles, 2);
            break;
          case 1: faire(image.Lisser(0, 0, w, h), kOperationLissage); break;
          case 2: faire(image.PretraiterSquelette(0, 0, w, h), kOperationPretraitement); break;
          case 3: faire(image.Squelettiser(0, 0, w, h), kOperationSquelette); break;
          case 4: faire(image.SupprimerEscaliers(0, 0, w, h), kOperationEscaliers); break;
          case 5: faire(image.SupprimerTrous(0, 0, w, h, s), kOperationTrous, taille); break;
          case 6: faire(image.Ebarber(0, 0, w, h, s, 0), kOperationEbarbage, taille, 0); break;
          default: break;
        }
        break;
      case kJonctionAuto: faire(image.JoindreExtremites(0, 0, w, h, s), kOperationJonction, taille); break;
      case kCoupureNoeuds: faire(image.CouperNoeuds(s), kOperationCoupureNoeuds, taille); break;
      case kEbarbage: faire(image.Ebarber(0, 0, w, h, s, 1), kOperationEbarbage, taille, 1); break;
      // Any other mode has nothing to apply: the function returns without recording or redrawing.
      default: return;
    }
  }
  // When no pass changed anything, nothing is recorded or redrawn.
  if (!n) return;
  for (int i = 0; i < n; ++i)
    if (ImageOperation* o = AjouterOperation()) {
      o->Type = faits[i].type;
      o->P1 = 0, o->P2 = 0, o->P3 = w, o->P4 = h;
      o->B[0] = faits[i].b0;
      o->B[1] = faits[i].b1;
    }
  RedessinerTout();
}

void CFenetreZoom::OnBasculeImage() {
  // Toggles between 0 and 1; CouleurBloc reads it on the next redraw.
  AfficherImage = 1 - AfficherImage;
  TracerImage();
}

void CFenetreZoom::OnMarquer() {
  CImageVectorisation& image = ImageCourante;
  const CFenetreImage* apercu = LiensImage.FenetreImage();
  if (!image.Chargee || !image.Masque || !apercu) return;
  // Marks are not recorded: an undo over them rebuilds the plain selection.
  const int z = FacteurZoom;
  // Walks only the fully visible blocks: HauteurZone / factor rows down from Zoom[3] and
  // LargeurZone / factor columns from Zoom[0], rounded down. A partial block at an edge, which
  // TracerImage does draw, is not marked. Only pixels that are already selected become marks.
  for (int r = std::max(0, apercu->Zoom[3] - HauteurZone / z + 1); r <= std::min(apercu->Zoom[3], image.Hauteur - 1); ++r)
    for (int c = std::max(0, apercu->Zoom[0]); c < std::min(apercu->Zoom[0] + LargeurZone / z, image.Largeur); ++c) {
      BYTE& m = image.Masque[static_cast<long long>(r) * image.Largeur + c];
      if (m) m = CImageVectorisation::kMarque;
    }
  RedessinerTout();
}

void CFenetreZoom::OnAnnuler() {
  // This handler redraws only the overview.
  Annuler();
  NonSauve = 1;
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->TracerImage();
}

void CFenetreZoom::OnRetablir() {
  Retablir();
  NonSauve = 1;
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->TracerImage();
}

void CFenetreZoom::OnInitialiser() {
  // Unlike undo and redo, this leaves NonSauve as it is.
  InitialiserSequence();
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->TracerImage();
}

void CFenetreZoom::OnSauver() { EnregistrerOperations(); }

// Closing deletes the operation list; the window is only hidden, so that
// Image > Pixel selection shows it again. Esc only hides it: a key pressed
// by mistake does not lose the sequence. A deleted list leaves nothing to
// save, so closing the image no longer asks about it.
void CFenetreZoom::OnClose() {
  SupprimerOperations();
  NonSauve = 0;
  ShowWindow(SW_HIDE);
}
// An empty handler, so Enter does not close the dialog.
void CFenetreZoom::OnOK() {}
void CFenetreZoom::OnCancel() { ShowWindow(SW_HIDE); }
void CFenetreZoom::OnDestroy() {
  // Reinitialiser also clears the list itself before DestroyWindow.
  SupprimerOperations();
  NonSauve = 0;
  CDialog::OnDestroy();
}

// --- Mouse ---

void CFenetreZoom::ElargirEcarts(int colonne, int ligne) {
  // Widens the gaps just enough that this pixel falls inside the bounds; it never narrows them.
  // Black pixels are ignored. Example: picked 100 and pixel 70 give d = -30, so EcartMoins rises
  // to 30 if it was lower. Since |d| <= 255, the BYTE casts hold.
  const COLORREF c = ImageCourante.LireCouleurPixel(colonne, ligne);
  if ((c & 0xFFFFFF) == 0) return;
  const bool tsl = ModeCouleur == 1;
  BYTE pixel[3], choisi[3];
  Niveaux(c, tsl, pixel);
  Niveaux(CouleurChoisie, tsl, choisi);
  bool change = false;
  for (int k = 0; k < 3; ++k) {
    const int d = pixel[k] - choisi[k];
    if (-d > EcartMoins[k]) EcartMoins[k] = static_cast<BYTE>(-d), change = true;
    if (d > EcartPlus[k]) EcartPlus[k] = static_cast<BYTE>(d), change = true;
  }
  if (change) RemplirControles();
}

// Draws straight to the screen. First the larger box, padded by the margin, is drawn in normal
// colours, which erases the previous preview as the mouse moves. Then the inner 80-pixel box is
// drawn in preview colours. The bitmap is untouched, so the invalidation in OnRButtonUp restores
// the plain view.
void CFenetreZoom::Apercu(CPoint p) {
  if (!DansZone(p)) return;
  const CFenetreImage* apercu = LiensImage.FenetreImage();
  if (!apercu) return;
  CClientDC dc(this);
  dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  // The box and its margin in window pixels, clipped to the area.
  const int z = FacteurZoom;
  // Clips a window box to the zone, then converts its bottom-left corner to the lowest column and
  // row and its top-right corner to the highest. It returns false when nothing is left.
  auto pixels = [&](int x0, int y0, int x1, int y1, int& c0, int& r0, int& c1, int& r1) {
    x0 = std::max(x0, GaucheZone), y0 = std::max(y0, 0);
    x1 = std::min(x1, GaucheZone + LargeurZone - 1), y1 = std::min(y1, HauteurZone - 1);
    ConvertirFenetreVersImage(x0, y1, c0, r0);
    ConvertirFenetreVersImage(x1, y0, c1, r1);
    return x0 <= x1 && y0 <= y1;
  };
  int c0, r0, c1, r1;
  if (pixels(p.x - kDemiApercu - kMargeApercu, p.y - kDemiApercu - kMargeApercu, p.x + kDemiApercu + kMargeApercu,
             p.y + kDemiApercu + kMargeApercu, c0, r0, c1, r1))
    TracerBlocs(dc, c0, r0, c1, r1, false);
  if (pixels(p.x - kDemiApercu, p.y - kDemiApercu, p.x + kDemiApercu, p.y + kDemiApercu, c0, r0, c1, r1))
    TracerBlocs(dc, c0, r0, c1, r1, true);
  (void)z;
  m_apercu = true;
}

// In NOT-XOR, drawing the same line a second time restores the screen, so callers draw the old end
// again before drawing the new one.
void CFenetreZoom::Elastique(CPoint a, CPoint b) {
  CClientDC dc(this);
  const int mix = dc.SetROP2(R2_NOTXORPEN);
  CPen stylo(PS_SOLID, std::max(1, Preferences.TailleSaisie), Preferences.CouleurSelectionImage);
  CPen* ancien = dc.SelectObject(&stylo);
  dc.MoveTo(a.x, a.y);
  dc.LineTo(b.x, b.y);
  dc.SelectObject(ancien);
  dc.SetROP2(mix);
}

// The s·z square outline aligned on blocks around a point, drawn (or erased
// by drawing it again) in NOT-XOR.
void CFenetreZoom::Carre(CPoint p) {
  // The side is size * factor, and the corner is snapped to the block grid measured from
  // GaucheZone. Example: factor 8, size 4 (side 32), GaucheZone 200, point (250, 100) gives x =
  // 200 + (34 / 8) * 8 = 232 and y = (84 / 8) * 8 = 80.
  const int z = FacteurZoom, cote = Taille() * z;
  const int x = GaucheZone + ((p.x - cote / 2 - GaucheZone) / z) * z, y = ((p.y - cote / 2) / z) * z;
  CClientDC dc(this);
  const int mix = dc.SetROP2(R2_NOTXORPEN);
  CPen stylo(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* ancien = dc.SelectObject(&stylo);
  dc.MoveTo(x, y);
  dc.LineTo(x + cote, y);
  dc.LineTo(x + cote, y + cote);
  dc.LineTo(x, y + cote);
  dc.LineTo(x, y);
  dc.SelectObject(ancien);
  dc.SetROP2(mix);
}

// Uses Carre's corner, converted to the image column x and top row y. It clears the size × size
// block of rows y - s + 1 to y, keeping only pixels inside the image whose block lies in the zone.
// When anything was cleared, the record covers the whole square.
void CFenetreZoom::Gommer(CPoint p) {
  CImageVectorisation& image = ImageCourante;
  const int z = FacteurZoom, s = Taille(), cote = s * z;
  // The pixel under the square's top-left corner.
  const CPoint coin(GaucheZone + ((p.x - cote / 2 - GaucheZone) / z) * z, ((p.y - cote / 2) / z) * z);
  if (!DansZone(coin) || !image.Masque) return;
  int x, y;
  ConvertirFenetreVersImage(coin.x, coin.y, x, y);
  bool efface = false;
  for (int c = x; c < x + s; ++c)
    for (int r = y - s + 1; r <= y; ++r) {
      if (c < 0 || r < 0 || c >= image.Largeur || r >= image.Hauteur) continue;
      int xf, yf;
      ConvertirImageVersFenetre(c, r, xf, yf);
      if (!DansZone(CPoint(xf, yf))) continue;
      image.Masque[static_cast<long long>(r) * image.Largeur + c] = 0;
      efface = true;
    }
  if (!efface) return;
  // The whole square is recorded, as the user swept it.
  if (ImageOperation* o = AjouterOperation()) {
    o->Type = kOperationEffacerRectangle;
    o->P1 = x, o->P2 = y - s + 1, o->P3 = s, o->P4 = s;
  }
  // The XOR outline is removed before the redraw; OnMouseMove draws it again at the pointer.
  if (m_carre) Carre(m_carrePosition), m_carre = false;
  TracerZone(x, y - s + 1, x + s - 1, y);
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->TracerRectangle(x, y - s + 1, x + s - 1, y);
}

// Searches the square, columns rising and rows falling, for selected pixels whose neighbourhood
// gives 2 in voisinage::kChangements. The outer row and column of the image are skipped. Exactly
// two such pixels are joined by a selected line, drawn from the first found toward the second.
void CFenetreZoom::JoindreManuellement(CPoint p) {
  CImageVectorisation& image = ImageCourante;
  const int z = FacteurZoom, s = Taille(), cote = s * z;
  const CPoint coin(GaucheZone + ((p.x - cote / 2 - GaucheZone) / z) * z, ((p.y - cote / 2) / z) * z);
  if (!DansZone(coin) || !image.Masque) return;
  int x, y;
  ConvertirFenetreVersImage(coin.x, coin.y, x, y);
  // Line ends in the square, inside the image only.
  int trouves = 0, bouts[2][2] = {};
  for (int c = std::max(x, 1); c <= std::min(x + s - 1, image.Largeur - 2); ++c)
    for (int r = std::min(y, image.Hauteur - 2); r >= std::max(y - s + 1, 1); --r) {
      if (!image.Masque[static_cast<long long>(r) * image.Largeur + c]) continue;
      if (voisinage::kChangements[static_cast<std::size_t>(image.Voisinage(c, r))] != 2) continue;
      if (trouves < 2) bouts[trouves][0] = c, bouts[trouves][1] = r;
      ++trouves;
    }
  // Zero, one or more than two candidates leave the mask unchanged.
  if (trouves != 2) return;
  const int dx = bouts[1][0] - bouts[0][0], dy = bouts[1][1] - bouts[0][1];
  image.TracerLigneMasque(bouts[0][0], bouts[0][1], dx, dy, CImageVectorisation::kSelectionne);
  if (ImageOperation* o = AjouterOperation()) {
    o->Type = kOperationLigne;
    o->P1 = bouts[0][0], o->P2 = bouts[0][1], o->P3 = dx, o->P4 = dy;
    o->B[0] = CImageVectorisation::kSelectionne;
  }
  m_carre = false;
  TracerZone(bouts[0][0], bouts[0][1], bouts[1][0], bouts[1][1]);
  if (CFenetreImage* apercu = LiensImage.FenetreImage())
    apercu->TracerRectangle(bouts[0][0], bouts[0][1], bouts[1][0], bouts[1][1]);
}

// Centres the overview's rectangle on the image pixel under a Ctrl+right click, then redraws this
// window and the overview. Nothing happens off the image.
void CFenetreZoom::Recentrer(CPoint p) {
  int c, r;
  if (!PixelSous(p, c, r)) return;
  CFenetreImage* apercu = LiensImage.FenetreImage();
  if (!apercu) return;
  int x, y;
  apercu->ConvertirImageVersFenetre(c, r, x, y);
  apercu->PlacerZoom(x, y);
  TracerImage();
  if (apercu->m_hWnd) apercu->Invalidate(FALSE);
}

// In colour mode the click only records a start. In digitizing mode the start is the centre of the
// block under the pointer, and DernierPoint starts equal to it, so a click without a drag gives a
// zero-length line. Eraser and manual-join modes act at once.
void CFenetreZoom::OnLButtonDown(UINT drapeaux, CPoint point) {
  int c, r;
  switch (ModeOperation) {
    case kCouleur:
      if (point.x >= GaucheZone) PointDepart[0] = point.x, PointDepart[1] = point.y;
      break;
    case kDigitalisation:
      if (PixelSous(point, c, r)) {
        int x, y;
        ConvertirImageVersFenetre(c, r, x, y);
        PointDepart[0] = DernierPoint[0] = x + FacteurZoom / 2;
        PointDepart[1] = DernierPoint[1] = y + FacteurZoom / 2;
        m_elastique = false;
      }
      break;
    case kGomme: Gommer(point); break;
    case kJonctionManuelle: JoindreManuellement(point); break;
    default: break;
  }
  (void)drapeaux;
}

// In colour mode, Ctrl widens the gaps and a plain release picks the pixel's colour. Then only the
// left panel is invalidated, which covers the swatch, the levels and the strips (y 50 to 140).
void CFenetreZoom::OnLButtonUp(UINT drapeaux, CPoint point) {
  int c, r;
  if (ModeOperation == kCouleur) {
    if (PixelSous(point, c, r)) {
      if (drapeaux & MK_CONTROL)
        ElargirEcarts(c, r);
      else
        CouleurChoisie = ImageCourante.LireCouleurPixel(c, r);
      CRect panneau(0, 10, GaucheZone, 200);
      InvalidateRect(&panneau, FALSE);
    }
    return;
  }
  // Digitizing needs a start from OnLButtonDown or OnLButtonUp returns; OnModeOperation also
  // resets it to -1.
  if (ModeOperation != kDigitalisation || PointDepart[0] < 0) return;
  if (m_elastique) Elastique(CPoint(PointDepart[0], PointDepart[1]), m_elastiqueFin), m_elastique = false;
  // Each point is taken half a block up-left of its block's centre.
  const int demi = FacteurZoom / 2;
  int x, y, x2, y2;
  ConvertirFenetreVersImage(PointDepart[0] - demi, PointDepart[1] - demi, x, y);
  ConvertirFenetreVersImage(DernierPoint[0] - demi, DernierPoint[1] - demi, x2, y2);
  // The points are cleared before the mask check, so a release without a mask still ends the
  // stroke.
  OublierPoints();
  CImageVectorisation& image = ImageCourante;
  if (!image.Masque) return;
  // Draws from the start with the delta to the end, then records the same start and delta.
  image.TracerLigneMasque(x, y, x2 - x, y2 - y, CImageVectorisation::kSelectionne);
  if (ImageOperation* o = AjouterOperation()) {
    o->Type = kOperationLigne;
    o->P1 = x, o->P2 = y, o->P3 = x2 - x, o->P4 = y2 - y;
    o->B[0] = CImageVectorisation::kSelectionne;
  }
  TracerZone(x, y, x2, y2);
  if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->TracerRectangle(x, y, x2, y2);
}

void CFenetreZoom::OnRButtonDown(UINT, CPoint point) {
  // A right press shows the preview in colour mode only.
  if (ModeOperation == kCouleur) Apercu(point);
}

void CFenetreZoom::OnRButtonUp(UINT drapeaux, CPoint point) {
  // Ctrl+right release recentres in any mode. Otherwise it ends a colour preview with a full
  // repaint from the unchanged bitmap.
  if (drapeaux & MK_CONTROL) {
    Recentrer(point);
    return;
  }
  if (ModeOperation == kCouleur && m_apercu) {
    m_apercu = false;
    Invalidate(FALSE);
  }
}

void CFenetreZoom::OnMouseMove(UINT drapeaux, CPoint point) {
  int c, r;
  switch (ModeOperation) {
    case kCouleur:
      // A Ctrl+left drag keeps widening the gaps; a right drag moves the preview.
      if ((drapeaux & MK_LBUTTON) && (drapeaux & MK_CONTROL) && PixelSous(point, c, r)) {
        ElargirEcarts(c, r);
        CRect panneau(0, 10, GaucheZone, 200);
        InvalidateRect(&panneau, FALSE);
      } else if (drapeaux & MK_RBUTTON) {
        Apercu(point);
      }
      break;
    case kDigitalisation:
      // The old rubber line is erased by redrawing it and the new one is drawn to the block centre
      // under the pointer. That end becomes DernierPoint for OnLButtonUp.
      if ((drapeaux & MK_LBUTTON) && PointDepart[0] >= 0 && PixelSous(point, c, r)) {
        int x, y;
        ConvertirImageVersFenetre(c, r, x, y);
        const CPoint fin(x + FacteurZoom / 2, y + FacteurZoom / 2);
        const CPoint depart(PointDepart[0], PointDepart[1]);
        if (m_elastique) Elastique(depart, m_elastiqueFin);
        Elastique(depart, fin);
        m_elastique = true;
        m_elastiqueFin = fin;
        DernierPoint[0] = fin.x, DernierPoint[1] = fin.y;
      } else if ((drapeaux & MK_RBUTTON) && PixelSous(point, c, r)) {
        BYTE& m = ImageCourante.Masque[static_cast<long long>(r) * ImageCourante.Largeur + c];
        if (!m) break;
        m = 0;
        if (ImageOperation* o = AjouterOperation()) {
          o->Type = kOperationPixel;
          o->P1 = c, o->P2 = r, o->P3 = 1, o->P4 = 1;
          o->B[0] = 0;
        }
        TracerZone(c, r, c, r);
        if (CFenetreImage* apercu = LiensImage.FenetreImage()) apercu->TracerRectangle(c, r, c, r);
      }
      break;
    case kGomme:
    case kJonctionManuelle:
      // The old square is erased first, then the eraser acts if the left button is down, then a
      // new square is drawn at the pointer when it lies in the zone. Because m_carre is already
      // false, Gommer does not erase it a second time.
      if (m_carre) Carre(m_carrePosition);
      m_carre = false;
      if (ModeOperation == kGomme && (drapeaux & MK_LBUTTON)) Gommer(point);
      if (DansZone(point)) {
        Carre(point);
        m_carre = true;
        m_carrePosition = point;
      }
      break;
    default: break;
  }
}
