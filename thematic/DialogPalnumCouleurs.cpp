/*
 * Edits a numeric legend: a table of colours mapped over Minimum..Maximum with a stretch, drawn as
 * a vertical bar. The attribute's histogram sits to the left of the bar, and grids of patterns and
 * palette entries to its right. One of the three readers runs before DoModal, since the layout,
 * the histogram and the grids look at Base and Relation. The table is changed by ramps,
 * classifications, stretching drags on the bar, palette entries dropped on the bar's ends, right
 * clicks and library loads. OK writes the table into the record that was read and into
 * PaletteEcran.Degrade. Apply draws a preview with the table and restores the record.
 */
#include "thematic/DialogPalnumCouleurs.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "commun/Trames.h"
#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/HistogrammeAttribut.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "database/StatistiquesAttribut.h"
#include "palette/DialogTeinte.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Icone.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsPalette.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/Classification.h"
#include "thematic/DessinApercu.h"
#include "thematic/DialogPalnomCharger.h"
#include "thematic/DialogPalnomSauver.h"
#include "thematic/MenuPaletteLegende.h"
#include "thematic/PalettesValeurs.h"
#include "thematic/SeuilsNaturels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The histogram has 255 classes; a classification sample holds at most 10,000 values.
constexpr int kClassesHistogramme = 255;
constexpr int kEchantillon = 10000;
constexpr int kRunsRampe = 10;  // a table of this many runs or more is a continuous ramp
// Automatic bounds are rounded outward to 5 decimals.
constexpr int kDecimales = 5;
constexpr int kEntreesFichier = 8;  // a numeric palette in the library: 8 entries of 32 colours
constexpr int kCouleursEntree = 32;
constexpr int kOctetsCouleurs = 64;  // 16 colours in each 100-byte field
constexpr int kMarge = 20;

// Apply's drawing modes.
constexpr int kModeDegradePixels = 1;
constexpr int kRemplissageAttribut = 1;
constexpr int kSousModeDegrade = 1;
constexpr int kSansContours = 0;
constexpr int kSymbolesParAttributs = 2;

// Relation types 5, 15 and 25 count as pixel mosaics in RelationPixels.
bool TypePixels(int type) { return type == 5 || type == 15 || type == 25; }

// Client rectangle of a control, or an empty rectangle when the control is missing.
CRect RectangleFenetre(CWnd* w, int id) {
  CRect r(0, 0, 0, 0);
  if (CWnd* c = w->GetDlgItem(id)) {
    c->GetWindowRect(&r);
    w->ScreenToClient(&r);
  }
  return r;
}

// Fixed places of the controls (client pixels); the bar, the histogram and
// the grids are laid out from "Histo" and "Palette".
struct Place {
  int id, x, y, l, h;
};
// Applied before the rest of the layout is read from them; Apply and Classes start at y 0 and
// PlacerControles moves them under the bar.
constexpr Place kPlaces[] = {
    {IDC_PALNUM_CHARGER, 10, 10, 26, 26},
    {IDC_PALNUM_SAUVER, 40, 10, 26, 26},
    {IDC_PALNUM_TITRE_MINIMUM, 10, 47, 70, 18},
    {IDC_PALNUM_MINIMUM, 85, 45, 120, 20},
    {IDC_PALNUM_TITRE_MAXIMUM, 10, 72, 70, 18},
    {IDC_PALNUM_MAXIMUM, 85, 70, 120, 20},
    {IDC_PALNUM_LINEAIRE, 10, 98, 200, 18},
    {IDC_PALNUM_LOGARITHMIQUE, 10, 118, 200, 18},
    {IDC_PALNUM_RACINE, 10, 138, 200, 18},
    {IDC_PALNUM_REPARTITION, 10, 158, 200, 18},
    {IDC_PALNUM_COULEURS, 220, 155, 70, 22},
    {IDC_PALNUM_AUTO, 10, 185, 60, 22},
    {IDC_PALNUM_HISTO, 130, 185, 70, 22},
    {IDC_PALNUM_PALETTE, 220, 185, 70, 22},
    {IDC_PALNUM_APPLIQUER, 130, 0, 70, 22},  // moved under the bar
    {IDC_PALNUM_CLASSES, 220, 0, 70, 22},
};

// The display palette's entry as an RGB value, with each channel masked to its low byte.
COLORREF Couleur(int entree) {
  return RGB(PaletteEcran.Rouge[entree] & 0xFF, PaletteEcran.Vert[entree] & 0xFF, PaletteEcran.Bleu[entree] & 0xFF);
}

// Reads 4 bytes in the machine's byte order through memcpy, so the text field need not be aligned
// for int32.
std::int32_t LireEntier(const char* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialogPalnumCouleurs, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONDOWN()
  ON_BN_CLICKED(IDC_PALNUM_AUTO, &CDialogPalnumCouleurs::CalculerMinMaxAuto)
  ON_BN_CLICKED(IDC_PALNUM_HISTO, &CDialogPalnumCouleurs::AfficherHistogramme)
  ON_BN_CLICKED(IDC_PALNUM_LINEAIRE, &CDialogPalnumCouleurs::ChoisirEtirement)
  ON_BN_CLICKED(IDC_PALNUM_LOGARITHMIQUE, &CDialogPalnumCouleurs::ChoisirEtirement)
  ON_BN_CLICKED(IDC_PALNUM_RACINE, &CDialogPalnumCouleurs::ChoisirEtirement)
  ON_BN_CLICKED(IDC_PALNUM_REPARTITION, &CDialogPalnumCouleurs::ChoisirEtirement)
  ON_BN_CLICKED(IDC_PALNUM_COULEURS, &CDialogPalnumCouleurs::AfficherMenuRampes)
  ON_BN_CLICKED(IDC_PALNUM_CLASSES, &CDialogPalnumCouleurs::AfficherMenuClassification)
  ON_BN_CLICKED(IDC_PALNUM_PALETTE, &CDialogPalnumCouleurs::AfficherMenuPalette)
  ON_BN_CLICKED(IDC_PALNUM_CHARGER, &CDialogPalnumCouleurs::ChargerPalette)
  ON_BN_CLICKED(IDC_PALNUM_SAUVER, &CDialogPalnumCouleurs::SauverPalette)
  ON_BN_CLICKED(IDC_PALNUM_APPLIQUER, &CDialogPalnumCouleurs::Appliquer)
  ON_COMMAND(ID_RAMPE_INVERSER, &CDialogPalnumCouleurs::OnInverser)
  ON_COMMAND_RANGE(ID_RAMPE_BLEU_ROUGE, ID_RAMPE_TOPOGRAPHIE2, &CDialogPalnumCouleurs::OnRampe)
  ON_COMMAND(ID_CLASSES_INTERVALLES5, &CDialogPalnumCouleurs::ClasserIntervallesEgaux5)
  ON_COMMAND(ID_CLASSES_INTERVALLES7, &CDialogPalnumCouleurs::ClasserIntervallesEgaux7)
  ON_COMMAND(ID_CLASSES_QUANTILES3, &CDialogPalnumCouleurs::ClasserQuantiles3)
  ON_COMMAND(ID_CLASSES_QUANTILES4, &CDialogPalnumCouleurs::ClasserQuantiles4)
  ON_COMMAND(ID_CLASSES_QUANTILES5, &CDialogPalnumCouleurs::ClasserQuantiles5)
  ON_COMMAND(ID_CLASSES_SEUILS3, &CDialogPalnumCouleurs::ClasserSeuilsNaturels3)
  ON_COMMAND(ID_CLASSES_SEUILS4, &CDialogPalnumCouleurs::ClasserSeuilsNaturels4)
  ON_COMMAND(ID_CLASSES_SEUILS5, &CDialogPalnumCouleurs::ClasserSeuilsNaturels5)
  ON_COMMAND(ID_CLASSES_MOYENNES4, &CDialogPalnumCouleurs::ClasserMoyennesEmboitees4)
  ON_COMMAND(ID_CLASSES_MOYENNES8, &CDialogPalnumCouleurs::ClasserMoyennesEmboitees8)
  ON_COMMAND(ID_PALETTE_MODIFIER, &CDialogPalnumCouleurs::OnModifierPalette)
  ON_COMMAND(ID_PALETTE_BENDAY, &CDialogPalnumCouleurs::OnBenday)
  ON_COMMAND(ID_PALETTE_CONTRASTE, &CDialogPalnumCouleurs::OnContraste)
  ON_COMMAND(ID_PALETTE_DEGRADE, &CDialogPalnumCouleurs::OnDegrade)
  ON_COMMAND_RANGE(ID_PALETTE_CUBE, ID_PALETTE_OZV, &CDialogPalnumCouleurs::OnPaletteStandard)
  // Load and Save of the Palette menu do nothing in the editor.
  ON_COMMAND(ID_PALETTE_CHARGER, &CDialogPalnumCouleurs::IgnorerCommande)
  ON_COMMAND(ID_PALETTE_SAUVER, &CDialogPalnumCouleurs::IgnorerCommande)
END_MESSAGE_MAP()

CDialogPalnumCouleurs::CDialogPalnumCouleurs(CWnd* parent) : CDialog(IDD_PALNUM_COULEURS, parent) {
  // The menus are owned here and destroyed in the destructor; the table starts from the last
  // accepted ramp in PaletteEcran.Degrade.
  MenuPalette.LoadMenu(IDR_MENU_PALETTE_LEGENDE);
  MenuRampes.LoadMenu(IDR_MENU_RAMPES);
  MenuClassification.LoadMenu(IDR_MENU_CLASSIFICATION);
  for (int i = 0; i < kEntrees; ++i) Couleurs[i] = PaletteEcran.Degrade[i];
}

CDialogPalnumCouleurs::~CDialogPalnumCouleurs() {
  for (HICON& i : m_icones)
    if (i) DestroyIcon(i);
  MenuPalette.DestroyMenu();
  MenuRampes.DestroyMenu();
  MenuClassification.DestroyMenu();
  DestroyWindow();
}

// Readers.

void CDialogPalnumCouleurs::Initialiser(int premiere, int derniere) {
  // Zones and symbols edit palette entries 2..101, and mosaics 102..229. kBleuRouge is the genre
  // that classifications see until a ramp is chosen.
  PremiereEntreePalette = premiere;
  DerniereEntreePalette = derniere;
  GenreRampe = rampes::kBleuRouge;
  IndexSaisi = -1;
}

template <class R>
void CDialogPalnumCouleurs::LireDegrade(const R& r) {
  Base = r.Base;
  Relation = Base ? Base->ChercherRelation(r.NomRelation) : 0;
  Attribut = r.Attribut;
  Minimum = r.Minimum;
  Maximum = r.Maximum;
  // The stretch is clamped to the four radio buttons 0..3 and the count to 1..kEntrees. Colours
  // past the count keep what the table held before.
  Etirement = std::clamp(r.Etirement, 0, 3);
  Trame = r.TrameNumerique;
  NombreCouleurs = std::clamp(r.NombreCouleurs, 1, kEntrees);
  std::copy(r.Couleurs, r.Couleurs + NombreCouleurs, Couleurs);
}

void CDialogPalnumCouleurs::LireRepresentationZone(RepresentationZone* r) {
  Zone = r;
  Pixel = nullptr;
  Symbole = nullptr;
  Initialiser(2, 101);
  if (r) LireDegrade(*r);
}

void CDialogPalnumCouleurs::LireRepresentationPixel(RepresentationPixel* r) {
  Pixel = r;
  Zone = nullptr;
  Symbole = nullptr;
  Initialiser(102, 229);
  if (r) LireDegrade(*r);
}

void CDialogPalnumCouleurs::LireRepresentationSymbole(RepresentationSymbole* r) {
  Symbole = r;
  Zone = nullptr;
  Pixel = nullptr;
  Initialiser(2, 101);
  if (!r) return;
  Base = r->Base;
  Relation = Base ? Base->ChercherRelation(r->NomRelation) : 0;
  Attribut = r->AttributForme;
  Minimum = r->Minimum;
  Maximum = r->Maximum;
  // A zero fill type reads as pattern 1. Symbols take the linear stretch and the full table.
  Trame = r->TypeRemplissage ? r->TypeRemplissage : 1;
  Etirement = kLineaire;
  NombreCouleurs = kEntrees;
  std::copy(r->Couleurs, r->Couleurs + kEntrees, Couleurs);
}

bool CDialogPalnumCouleurs::RelationPixels() const {
  // Relation must be a 1-based index within NombreRelations with a loaded entry; anything else is
  // treated as not a mosaic.
  if (!Base || Relation < 1 || Relation > Base->NombreRelations || !Base->Relations[Relation]) return false;
  return TypePixels(Base->Relations[Relation]->Type);
}

// Window.

BOOL CDialogPalnumCouleurs::OnInitDialog() {
  CDialog::OnInitDialog();
  // Layout comes first, because the histogram scale depends on XBarre.
  PlacerControles();
  m_bulles.Create(this);
  constexpr int icones[] = {IDI_PALNOM_CHARGER, IDI_PALNOM_SAUVER};
  constexpr int boutons[] = {IDC_PALNUM_CHARGER, IDC_PALNUM_SAUVER};
  for (int i = 0; i < 2; ++i) {
    // Icons are loaded once and destroyed by the destructor.
    if (!m_icones[i]) m_icones[i] = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(icones[i]));
    if (auto* b = static_cast<CButton*>(GetDlgItem(boutons[i]))) b->SetIcon(m_icones[i]);
  }
  if (CWnd* b = GetDlgItem(IDC_PALNUM_CHARGER))
    m_bulles.AddTool(b, Environnement.Texte("Charger une palette de valeurs", "Abrir una paleta de valores",
                                            "Open a value palet"));
  if (CWnd* b = GetDlgItem(IDC_PALNUM_SAUVER))
    m_bulles.AddTool(b, Environnement.Texte("Sauver la palette de valeurs", "Guardar la paleta de valores",
                                            "Save the value palet"));
  m_bulles.Activate(TRUE);
  // If the histogram cannot be computed, it stays empty.
  std::fill(std::begin(Histogramme), std::end(Histogramme), 0);
  HistogrammeLineaire(Minimum, Maximum, Etirement);
  return TRUE;
}

void CDialogPalnumCouleurs::PlacerControles() {
  for (const Place& p : kPlaces) PlacerBouton(this, p.id, p.x, p.y, p.l, p.h);
  // The fixed places are set before these rectangles are read, so the bar and the grids follow
  // them. The bar's left edge is 40 pixels inside the Histo button's right edge, and its bottom is
  // 275 pixels below that button.
  const CRect histo = RectangleFenetre(this, IDC_PALNUM_HISTO);
  const CRect palette = RectangleFenetre(this, IDC_PALNUM_PALETTE);
  XBarre = histo.right - 40;
  BasBarre = histo.bottom + 275;
  XGrille = histo.right + 20;
  HautGrille = palette.bottom + 10;
  // The grids hold two columns of palette entries, three for the imagery
  // range of a mosaic. Every relation that is not a mosaic (symbols too)
  // shows the two thematic columns, so the window always holds them.
  int largeur = RelationPixels() ? XGrille + 150 : XGrille + 120;
  // The width is at least the Palette button's right edge plus the margin.
  largeur = std::max(largeur, palette.right + kMarge);
  // OK and Cancel are placed 35 pixels below c, which lies 560 pixels below the Palette button.
  const int c = palette.bottom + 560;
  const int hauteur = std::max(c + 100, BasBarre + 50);
  // The window sits 50 pixels from the screen's right edge, centred vertically on c plus 100.
  PlacerDialogue(this, Environnement.LargeurEcran - largeur - 50, (Environnement.HauteurEcran - c - 100) / 2, largeur,
                 hauteur);
  const CRect couleurs = RectangleFenetre(this, IDC_PALNUM_COULEURS);
  // Apply and Classes take the sizes of Histo and Couleurs and are placed 20 pixels under the bar.
  PlacerBouton(this, IDC_PALNUM_APPLIQUER, histo.left, BasBarre + 20, histo.Width(), histo.Height());
  PlacerBouton(this, IDC_PALNUM_CLASSES, couleurs.left, BasBarre + 20, couleurs.Width(), couleurs.Height());
  PlacerBouton(this, IDOK, 60, c + 35, 100, 26);
  PlacerBouton(this, IDCANCEL, largeur - 160, c + 35, 100, 26);
}

void CDialogPalnumCouleurs::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PALNUM_MINIMUM, Minimum);
  DDX_Text(pDX, IDC_PALNUM_MAXIMUM, Maximum);
  // The four radio buttons starting at Linear give Etirement 0..3 in their order.
  DDX_Radio(pDX, IDC_PALNUM_LINEAIRE, Etirement);
}

BOOL CDialogPalnumCouleurs::PreTranslateMessage(MSG* pMsg) {
  // The tooltips see every message before the dialog does.
  m_bulles.RelayEvent(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

void CDialogPalnumCouleurs::RepeindreHistogramme() {
  // Can be called before the window exists; the area is everything left of the bar over its 256
  // rows.
  if (!m_hWnd) return;
  CRect r(0, BasBarre - 256, XBarre, BasBarre + 1);
  InvalidateRect(&r, TRUE);
}

void CDialogPalnumCouleurs::RepeindreBarre() {
  if (!m_hWnd) return;
  CRect r(XBarre, BasBarre - 256, XBarre + kLargeurBarre + 1, BasBarre + 1);
  InvalidateRect(&r, TRUE);
}

// Histogram.

bool CDialogPalnumCouleurs::HistogrammeLineaire(double minimum, double maximum, int transformation) {
  // Counts 255 classes over the given bounds under the given transformation; on failure,
  // Histogramme keeps its old bars.
  double comptes[kClassesHistogramme];
  if (!CalculerHistogrammeAttribut(Base, Relation, Attribut, 0, minimum, maximum, 0, 0, kClassesHistogramme, comptes,
                                   transformation, 0, nullptr))
    return false;
  double plus = 0.0;
  for (double c : comptes) plus = std::max(plus, c);
  const double largeur = XBarre - 20;
  for (int i = 0; i < kClassesHistogramme; ++i) {
    // The largest class spans XBarre-20 pixels, and any non-empty class gets at least 1. Example:
    // a largest class of 400 over 200 pixels; a count of 1 gives 0.5, truncated to 0, then raised
    // to 1.
    int h = plus > 0.0 && comptes[i] > 0.0 ? static_cast<int>(largeur / plus * comptes[i]) : 0;
    if (comptes[i] > 0.0 && h < 1) h = 1;
    Histogramme[i] = h;
  }
  // Only the first 255 slots are filled by the loop; slot kEntrees-1 is cleared.
  Histogramme[kEntrees - 1] = 0;
  return true;
}

void CDialogPalnumCouleurs::CalculerMinMaxAuto() {
  if (!UpdateData(TRUE)) return;
  int total, definis, indefinis;
  double minimum, maximum, somme, moyenne, variance, ecart;
  if (!CalculerStatistiquesAttribut(Base, Relation, Attribut, total, definis, indefinis, minimum, maximum, somme,
                                    moyenne, variance, ecart, 0, nullptr))
    return;
  // The displayed bounds are rounded outward, while the histogram uses the exact extremes and is
  // linear whatever stretch is set.
  Minimum = ArrondirInferieur(minimum, kDecimales);
  Maximum = ArrondirSuperieur(maximum, kDecimales);
  if (!HistogrammeLineaire(minimum, maximum, kLineaire)) return;
  UpdateData(FALSE);
  RepeindreHistogramme();
}

void CDialogPalnumCouleurs::AfficherHistogramme() {
  if (!UpdateData(TRUE)) return;
  if (!HistogrammeLineaire(Minimum, Maximum, Etirement)) return;
  RepeindreHistogramme();
}

void CDialogPalnumCouleurs::ChoisirEtirement() {
  // Clicking the button that is already checked does nothing.
  const int avant = Etirement;
  if (!UpdateData(TRUE) || Etirement == avant) return;
  if (Etirement == kRepartition) {
    // An equalised histogram is flat.
    std::fill(std::begin(Histogramme), std::end(Histogramme), XBarre / 2);
    RepeindreHistogramme();
    return;
  }
  if (HistogrammeLineaire(Minimum, Maximum, Etirement)) RepeindreHistogramme();
}

// Menus.

namespace {
// Drops the first submenu under the button's lower left corner; its commands go to the editor's
// message map.
void Montrer(CWnd* editeur, int bouton, CMenu& menu) {
  CWnd* b = editeur->GetDlgItem(bouton);
  CMenu* popup = menu.GetSubMenu(0);
  if (!b || !popup) return;
  CRect r;
  b->GetWindowRect(&r);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom, editeur);
}
}  // namespace

void CDialogPalnumCouleurs::AfficherMenuRampes() { Montrer(this, IDC_PALNUM_COULEURS, MenuRampes); }
void CDialogPalnumCouleurs::AfficherMenuClassification() { Montrer(this, IDC_PALNUM_CLASSES, MenuClassification); }
void CDialogPalnumCouleurs::AfficherMenuPalette() { Montrer(this, IDC_PALNUM_PALETTE, MenuPalette); }

void CDialogPalnumCouleurs::OnRampe(UINT commande) {
  // Commands with no ramp genre are ignored.
  const int genre = ::GenreRampe(commande);
  if (genre >= 0) CalculerRampe(genre);
}

void CDialogPalnumCouleurs::OnInverser() { InverserRampe(); }

void CDialogPalnumCouleurs::CalculerRampe(int genre) {
  // The ramp fills the first NombreCouleurs entries, and its genre is kept for later
  // classifications.
  CalculerRampeTable(genre, Couleurs, NombreCouleurs);
  GenreRampe = genre;
  RepeindreBarre();
}

void CDialogPalnumCouleurs::InverserRampe() {
  InverserTable(Couleurs);
  // A later classification flattens the inverted table as it is.
  GenreRampe = rampes::kBleuRouge;
  RepeindreBarre();
}

template <class Action>
void CDialogPalnumCouleurs::SurPlage(Action action) {
  // Palette menu commands act on PremiereEntreePalette..DerniereEntreePalette and are told whether
  // the relation is a mosaic.
  const EditeurPalette editeur{this, true, true, RelationPixels(), PremiereEntreePalette, DerniereEntreePalette};
  action(editeur);
}

void CDialogPalnumCouleurs::OnModifierPalette() {
  SurPlage([](const EditeurPalette& e) { ExecuterMenuPalette(e, ID_PALETTE_MODIFIER); });
}
void CDialogPalnumCouleurs::OnBenday() {
  SurPlage([](const EditeurPalette& e) { ExecuterMenuPalette(e, ID_PALETTE_BENDAY); });
}
void CDialogPalnumCouleurs::OnContraste() {
  SurPlage([](const EditeurPalette& e) { ExecuterMenuPalette(e, ID_PALETTE_CONTRASTE); });
}
void CDialogPalnumCouleurs::OnDegrade() {
  SurPlage([](const EditeurPalette& e) { ExecuterMenuPalette(e, ID_PALETTE_DEGRADE); });
}
void CDialogPalnumCouleurs::OnPaletteStandard(UINT commande) {
  SurPlage([commande](const EditeurPalette& e) { ExecuterMenuPalette(e, commande); });
}

// Classifications.

template <class F>
void CDialogPalnumCouleurs::Classer(F classer) {
  // The classifier rewrites the table through TableClassee; the window repaints only when the
  // classifier returns true.
  TableClassee t{Couleurs, NombreCouleurs, GenreRampe};
  if (classer(t)) Invalidate(TRUE);
}

bool CDialogPalnumCouleurs::LireValeurs(std::vector<float>& valeurs) {
  // n+1 slots are offered to LireValeursTriees, and the vector shrinks to the count it returns.
  // With no objects there is no classification.
  const int n = Base ? Base->CompterObjets(Relation) : 0;
  if (n <= 0) return false;
  try {
    valeurs.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  } catch (const std::bad_alloc&) {
    // An allocation failure is reported and the classification abandoned.
    AfficherMemoireInsuffisante();
    return false;
  }
  const int m = Base->LireValeursTriees(Relation, Attribut, valeurs.data(), n + 1);
  valeurs.resize(static_cast<std::size_t>(m));
  return true;
}

void CDialogPalnumCouleurs::ClasserIntervallesEgaux5() {
  // UpdateData runs first, so the intervals use the bounds as typed.
  if (!UpdateData(TRUE)) return;
  Classer([this](TableClassee t) { return ::ClasserIntervallesEgaux(t, 5, Minimum, Maximum); });
}

void CDialogPalnumCouleurs::ClasserIntervallesEgaux7() {
  if (!UpdateData(TRUE)) return;
  Classer([this](TableClassee t) { return ::ClasserIntervallesEgaux(t, 7, Minimum, Maximum); });
}

namespace {
template <class F>
bool AvecValeurs(std::vector<float>& v, F f) {
  return f(v.data(), static_cast<int>(v.size()));
}
}  // namespace

// Each expansion defines a menu handler that reads the sorted values and passes them, with their
// count, to the named classifier.
#define CLASSER_VALEURS(nom, appel)                                                                   \
  void CDialogPalnumCouleurs::nom() {                                                                 \
    std::vector<float> v;                                                                             \
    if (!LireValeurs(v)) return;                                                                      \
    Classer([&v](TableClassee t) { return AvecValeurs(v, [&t](const float* x, int m) { return appel; }); }); \
  }
CLASSER_VALEURS(ClasserQuantiles3, ::ClasserQuantiles(t, 3, x, m))
CLASSER_VALEURS(ClasserQuantiles4, ::ClasserQuantiles(t, 4, x, m))
CLASSER_VALEURS(ClasserQuantiles5, ::ClasserQuantiles(t, 5, x, m))
CLASSER_VALEURS(ClasserSeuilsNaturels3, ::ClasserSeuilsNaturels(t, 3, x, m))
CLASSER_VALEURS(ClasserSeuilsNaturels4, ::ClasserSeuilsNaturels(t, 4, x, m))
CLASSER_VALEURS(ClasserSeuilsNaturels5, ::ClasserSeuilsNaturels(t, 5, x, m))
#undef CLASSER_VALEURS

namespace {
// A sample of at most 10,000 defined values, sorted; empty when none.
std::vector<float> Echantillon(SessionBase* base, int relation, int attribut) {
  // Reserves 10,000 slots, keeps only the m values drawn (none if m is negative) and sorts them
  // with ComparerFlottants.
  std::vector<float> v;
  const int n = base ? base->CompterObjets(relation) : 0;
  if (n < 1) return v;
  try {
    v.assign(kEchantillon, 0.0f);
  } catch (const std::bad_alloc&) {
    AfficherMemoireInsuffisante();
    return {};
  }
  // Draws from the n objects of the relation into at most 10,000 slots.
  const int m = base->TirerEchantillonValeurs(relation, attribut, n, kEchantillon, v.data());
  v.resize(static_cast<std::size_t>(std::max(m, 0)));
  std::qsort(v.data(), v.size(), sizeof(float), ComparerFlottants);
  return v;
}
}  // namespace

void CDialogPalnumCouleurs::ClasserMoyennesEmboitees4() {
  std::vector<float> v = Echantillon(Base, Relation, Attribut);
  // With no values there is no classification.
  if (v.empty()) return;
  Classer([&v](TableClassee t) { return ::ClasserMoyennesEmboitees4(t, v.data(), static_cast<int>(v.size())); });
}

void CDialogPalnumCouleurs::ClasserMoyennesEmboitees8() {
  std::vector<float> v = Echantillon(Base, Relation, Attribut);
  if (v.empty()) return;
  Classer([&v](TableClassee t) { return ::ClasserMoyennesEmboitees8(t, v.data(), static_cast<int>(v.size())); });
}

// The bar.

void CDialogPalnumCouleurs::CalculerRampePalette() {
  // The table is set to 255 colours; the first and last entries are clamped to 0..255 before they
  // index the palette.
  NombreCouleurs = 255;
  const int F = std::clamp(PremiereEntreePalette, 0, 255), L = std::clamp(DerniereEntreePalette, 0, 255);
  auto melange = [](int a, int b, double f) {
    auto canal = [f](int x, int y) { return static_cast<int>((1.0 - f) * (x & 0xFF) + f * (y & 0xFF)); };
    return RGB(canal(PaletteEcran.Rouge[a], PaletteEcran.Rouge[b]), canal(PaletteEcran.Vert[a], PaletteEcran.Vert[b]),
               canal(PaletteEcran.Bleu[a], PaletteEcran.Bleu[b]));
  };
  // Walks from entry F to entry L and blends neighbouring entries. Example with F 2 and L 101: the
  // step is 100/255. At i 0, c is 2.0, giving exactly colour 2. At i 254, c is about 101.6 and d
  // is 101 = L, giving colour 101. With F above L the same walk goes downward using ceil.
  for (int i = 0; i < 255; ++i) {
    if (F < L) {
      const double c = F + i * (L - F + 1) / 255.0;
      const int d = static_cast<int>(std::floor(c));
      Couleurs[i] = d < L ? melange(d, d + 1, c - d) : Couleur(L);
    } else {
      const double c = F - i * (F - L + 1) / 255.0;
      const int d = static_cast<int>(std::ceil(c));
      Couleurs[i] = d > L ? melange(d, d - 1, d - c) : Couleur(L);
    }
  }
}

// Fills CouleursEtirees so that table index g lands on bar row i: rows below i sample 0..g, and
// rows from i upward sample g..n. Example with n 200, g 50, i 100: row 50 takes colour 25, and row
// 150 takes 50 + 150/100*50 = 125.
void CDialogPalnumCouleurs::Etirer(int g, int i) {
  const int n = std::clamp(NombreCouleurs, 1, kEntrees);
  g = std::clamp(g, 0, kEntrees - 1);
  // Copying the whole table first keeps the entries past n unchanged.
  std::copy(Couleurs, Couleurs + kEntrees, CouleursEtirees);
  for (int j = 0; j < n; ++j) {
    int source;
    if (j < i)
      source = static_cast<int>(static_cast<double>(g) / i * j);
    else
      source = g + static_cast<int>(static_cast<double>(n - g) / (n - i) * (j - i));
    CouleursEtirees[j] = Couleurs[std::clamp(source, 0, kEntrees - 1)];
  }
}

void CDialogPalnumCouleurs::EtirerTable(int g, int i) {
  // The lasting form of Etirer, used on release.
  Etirer(g, i);
  std::copy(CouleursEtirees, CouleursEtirees + kEntrees, Couleurs);
}

void CDialogPalnumCouleurs::LigneSaisie(int y) {
  CClientDC dc(this);
  CPen noir(PS_SOLID, 3, RGB(0, 0, 0));
  CPen* ancien = dc.SelectObject(&noir);
  // NOTXOR drawing: a second call at the same y erases the line, which is how the previous marker
  // is removed.
  const int mode = dc.SetROP2(R2_NOTXORPEN);
  dc.MoveTo(XBarre - 5, y);
  dc.LineTo(XBarre + kLargeurBarre + 5, y);
  dc.SetROP2(mode);
  dc.SelectObject(ancien);
}

void CDialogPalnumCouleurs::OnLButtonDown(UINT, CPoint p) {
  // Each press clears both drags before testing where it landed.
  IndexSaisi = -1;
  PaletteEcran.IndexEdition = -1;
  const int G = XGrille, T = HautGrille;
  if (p.y > T && p.y < T + kHauteurGrille) {
    if (p.x > G && p.x < G + 20) {
      // Pattern cells: the left column gives patterns 1..50, and the right column 51..100.
      Trame = (p.y - T) / kPasGrille + 1;
      return;
    }
    if (p.x > G + 30 && p.x < G + 50) {
      Trame = (p.y - T) / kPasGrille + 51;
      return;
    }
    int k = -1;
    // Palette cells are counted from the grid's bottom, as OnPaint draws them, in up to three
    // columns of 50.
    const int rang = (T - p.y + kHauteurGrille) / kPasGrille;
    if (p.x > G + 60 && p.x < G + 80)
      k = rang;
    else if (p.x > G + 90 && p.x < G + 110)
      k = rang + 50;
    else if (p.x > G + 120 && p.x < G + 140)
      k = rang + 100;
    if (k >= 0) {
      const bool pixels = RelationPixels();
      const int entree = k + (pixels ? 102 : 2);
      // Only entries of the relation's range can be dragged; the drag square is first drawn at the
      // press.
      if (pixels ? entree >= 102 && entree <= 229 : entree >= 2 && entree <= 101) {
        PaletteEcran.IndexEdition = entree;
        m_dernier = p;
        CarreGlissement(this, p.x, p.y);
      }
      return;
    }
  }
  if (p.x > XBarre && p.x < XBarre + kLargeurBarre && p.y > BasBarre - 256 && p.y < BasBarre) {
    // A press on the bar grabs table index BasBarre - y, the row counted up from the bar's bottom.
    IndexSaisi = BasBarre - p.y;
    m_ligneSaisie = p.y;
    LigneSaisie(p.y);
  }
}

void CDialogPalnumCouleurs::OnMouseMove(UINT drapeaux, CPoint p) {
  // Only drags with the left button held are handled.
  if (!(drapeaux & MK_LBUTTON)) return;
  if (PaletteEcran.IndexEdition >= 0) {
    // The square is drawn again at the last point before the new one, the same pairing used on
    // release.
    CarreGlissement(this, m_dernier.x, m_dernier.y);
    CarreGlissement(this, p.x, p.y);
    m_dernier = p;
    return;
  }
  if (IndexSaisi < 0 || !(p.x > XBarre && p.x < XBarre + kLargeurBarre && p.y > BasBarre - 256 && p.y < BasBarre))
    return;
  // The bar shows the stretched table; the table changes on release.
  Etirer(IndexSaisi, BasBarre - p.y);
  CClientDC dc(this);
  // The old marker is erased before the bar is redrawn, then the new marker is drawn.
  if (m_ligneSaisie >= 0) LigneSaisie(m_ligneSaisie);
  TracerBarre(&dc, CouleursEtirees);
  m_ligneSaisie = p.y;
  LigneSaisie(p.y);
}

void CDialogPalnumCouleurs::OnLButtonUp(UINT, CPoint p) {
  if (IndexSaisi >= 0) {
    if (m_ligneSaisie >= 0) LigneSaisie(m_ligneSaisie);
    m_ligneSaisie = -1;
    // Released off the bar, the stretch is dropped and the bar is repainted from the unchanged
    // table.
    if (p.x > XBarre && p.x < XBarre + kLargeurBarre && p.y > BasBarre - 256 && p.y < BasBarre) {
      EtirerTable(IndexSaisi, BasBarre - p.y);
    }
    RepeindreBarre();
    IndexSaisi = -1;
  }
  const int p0 = PaletteEcran.IndexEdition;
  if (p0 >= 0) {
    CarreGlissement(this, m_dernier.x, m_dernier.y);
    if (p.x >= XBarre && p.x <= XBarre + kLargeurBarre) {
      bool change = false;
      // A palette entry dropped on the bar's bottom 40 rows becomes the first entry of the ramp,
      // and on its top 40 rows the last; CalculerRampePalette then rebuilds the table between
      // them.
      if (p.y >= BasBarre - 40 && p.y <= BasBarre) {
        PremiereEntreePalette = p0;
        change = true;
      } else if (p.y >= BasBarre - 256 && p.y <= BasBarre - 216) {
        DerniereEntreePalette = p0;
        change = true;
      }
      if (change) {
        CalculerRampePalette();
        RepeindreBarre();
      }
    }
    PaletteEcran.IndexEdition = -1;
  }
}

void CDialogPalnumCouleurs::OnRButtonDown(UINT, CPoint p) {
  if (p.x > XBarre && p.x < XBarre + kLargeurBarre && p.y > BasBarre - 256 && p.y < BasBarre) ModifierClasse(p);
}

void CDialogPalnumCouleurs::ModifierClasse(CPoint p) {
  // Runs of equal neighbouring colours decide the case: 10 or more runs make the table a ramp, and
  // fewer make it a set of classes.
  const int n = std::clamp(NombreCouleurs, 1, kEntrees);
  int runs = 1;
  for (int i = 1; i < n; ++i)
    if (Couleurs[i] != Couleurs[i - 1]) ++runs;
  if (runs >= kRunsRampe) {
    // A continuous ramp: it becomes the display palette's working range.
    const int thematique = PaletteEcran.PlageThematique;
    // The ramp goes into the imagery range for a mosaic and into the thematic range otherwise,
    // with every second table colour per palette entry. Entries whose index reaches n are skipped,
    // and the range chosen before is put back afterwards.
    if (RelationPixels())
      PaletteEcran.ChoisirPlageImagerie();
    else
      PaletteEcran.ChoisirPlageThematique();
    const int premiere = PaletteEcran.PremiereEntree;
    for (int e = PaletteEcran.PremiereEntree; e <= PaletteEcran.DerniereEntree; ++e) {
      const int i = 2 * (e - premiere);
      if (i >= n) continue;
      PaletteEcran.Rouge[e] = GetRValue(Couleurs[i]);
      PaletteEcran.Vert[e] = GetGValue(Couleurs[i]);
      PaletteEcran.Bleu[e] = GetBValue(Couleurs[i]);
    }
    PaletteEcran.AnimerPalette();
    Invalidate(TRUE);
    RedessinerFondsApresPalette();
    if (thematique == 1)
      PaletteEcran.ChoisirPlageThematique();
    else
      PaletteEcran.ChoisirPlageImagerie();
    return;
  }
  // Row BasBarre - y is the table index, and the whole run of equal colours around it takes the
  // new colour. Example: if rows 40..79 are one class, a right click at row 50 recolours 40..79.
  const int r = BasBarre - p.y;
  if (r < 0 || r >= n) return;
  CDialogTeinte teinte(Couleurs[r], this);
  if (teinte.DoModal() != IDOK) return;
  const COLORREF ancienne = Couleurs[r];
  int debut = r, fin = r;
  while (debut > 0 && Couleurs[debut - 1] == ancienne) --debut;
  while (fin + 1 < n && Couleurs[fin + 1] == ancienne) ++fin;
  for (int i = debut; i <= fin; ++i) Couleurs[i] = teinte.Couleur;
  Invalidate(TRUE);
  RedessinerFondsApresPalette();
}

// Library.

void CDialogPalnumCouleurs::ChargerPalette() {
  if (!UpdateData(TRUE)) return;
  const char* repertoire = Base ? Base->RepertoireUtilisateur : nullptr;
  CDialogPalnomCharger choix(fppalv::kPaletteNumerique, this, repertoire);
  if (choix.DoModal() != IDOK) return;
  std::vector<EntreePaletteValeurs> lues;
  if (!choix.Bibliotheque.Lire(choix.NomChoisi.GetString(), fppalv::kPaletteNumerique, lues)) return;
  // Eight entries fill the 256 colours; a longer record writes no further.
  const int entrees = std::min(static_cast<int>(lues.size()), kEntreesFichier);
  for (int k = 0; k < entrees; ++k) {
    const EntreePaletteValeurs& e = lues[static_cast<std::size_t>(k)];
    for (int c = 0; c < 16; ++c) {
      // Entry k holds colours 32k..32k+15 in Valeur and 32k+16..32k+31 in Libelle, four bytes
      // each. The scalars are read from every entry, so the last entry read wins.
      Couleurs[kCouleursEntree * k + c] = static_cast<COLORREF>(LireEntier(e.Valeur + 4 * c));
      Couleurs[kCouleursEntree * k + 16 + c] = static_cast<COLORREF>(LireEntier(e.Libelle + 4 * c));
    }
    Trame = e.Entiers[0];
    // An out-of-range stretch or count, or non-finite bounds, keep the editor's current values.
    if (e.Entiers[1] >= kLineaire && e.Entiers[1] <= kRepartition) Etirement = e.Entiers[1];
    if (e.Entiers[2] >= 1 && e.Entiers[2] <= kEntrees) NombreCouleurs = e.Entiers[2];
    if (std::isfinite(e.Reels[0])) Minimum = e.Reels[0];
    if (std::isfinite(e.Reels[1])) Maximum = e.Reels[1];
  }
  // The old bars no longer match the loaded bounds; AfficherHistogramme recomputes them.
  std::fill(std::begin(Histogramme), std::end(Histogramme), 0);
  UpdateData(FALSE);
  AfficherHistogramme();
  Invalidate(TRUE);
}

void CDialogPalnumCouleurs::SauverPalette() {
  if (!UpdateData(TRUE)) return;
  const char* repertoire = Base ? Base->RepertoireUtilisateur : nullptr;
  CDialogPalnomSauver nom(this, repertoire);
  if (nom.DoModal() != IDOK) return;
  EntreePaletteValeurs entrees[kEntreesFichier];
  // All eight entries carry the same scalars, and Couleur1 and Couleur2 hold each entry's first
  // colour.
  for (int k = 0; k < kEntreesFichier; ++k) {
    EntreePaletteValeurs& e = entrees[k];
    for (int c = 0; c < 16; ++c) {
      const std::int32_t a = static_cast<std::int32_t>(Couleurs[kCouleursEntree * k + c]);
      const std::int32_t b = static_cast<std::int32_t>(Couleurs[kCouleursEntree * k + 16 + c]);
      std::memcpy(e.Valeur + 4 * c, &a, 4);
      std::memcpy(e.Libelle + 4 * c, &b, 4);
    }
    static_assert(kOctetsCouleurs <= fppalv::kTailleTexte, "16 colours fit a text field");
    e.Couleur1 = e.Couleur2 = static_cast<std::int32_t>(Couleurs[kCouleursEntree * k]);
    e.Entiers[0] = Trame;
    e.Entiers[1] = Etirement;
    e.Entiers[2] = NombreCouleurs;
    e.Reels[0] = Minimum;
    e.Reels[1] = Maximum;
  }
  nom.Bibliotheque.Enregistrer(nom.NomPalette.GetString(), fppalv::kPaletteNumerique, entrees, kEntreesFichier,
                               nom.OrdinalRemplace);
}

// OK and Apply.

bool CDialogPalnumCouleurs::BornesValides() {
  // OK and Apply both require Maximum to be strictly above Minimum.
  if (Maximum > Minimum) return true;
  AfxMessageBox(Environnement.Texte("La valeur minimum doit être inférieure à la valeur maximum !",
                                    "El valor minimum debe ser menor que el valor maximum !",
                                    "Minimum value must be less than maximum value !"),
                MB_OK | MB_ICONEXCLAMATION);
  return false;
}

template <class R>
void CDialogPalnumCouleurs::EcrireDegrade(R& r) const {
  // The record gets the bounds as float and the first n colours; its remaining colours are not
  // touched.
  const int n = std::clamp(NombreCouleurs, 1, kEntrees);
  r.Minimum = static_cast<float>(Minimum);
  r.Maximum = static_cast<float>(Maximum);
  r.TrameNumerique = Trame;
  r.Etirement = Etirement;
  r.NombreCouleurs = n;
  std::copy(Couleurs, Couleurs + n, r.Couleurs);
}

void CDialogPalnumCouleurs::EcrireSymbole(RepresentationSymbole& r) const {
  r.Minimum = static_cast<float>(Minimum);
  r.Maximum = static_cast<float>(Maximum);
  r.TypeRemplissage = Trame;
  // A symbol record takes the full table with PaletteActive set to 1; no stretch or count is
  // stored.
  r.PaletteActive = 1;
  std::copy(std::begin(Couleurs), std::end(Couleurs), r.Couleurs);
}

void CDialogPalnumCouleurs::OnOK() {
  if (!UpdateData(TRUE) || !BornesValides()) return;
  const int n = std::clamp(NombreCouleurs, 1, kEntrees);
  // Writes to the record that was read; with none, OK still copies the table to Degrade and
  // closes.
  if (Pixel) {
    EcrireDegrade(*Pixel);
  } else if (Zone) {
    EcrireDegrade(*Zone);
  } else if (Symbole) {
    EcrireSymbole(*Symbole);
  }
  // New representations start from the last ramp accepted.
  std::copy(Couleurs, Couleurs + n, PaletteEcran.Degrade);
  CDialog::OnOK();
}

void CDialogPalnumCouleurs::Appliquer() {
  if (!UpdateData(TRUE) || !BornesValides()) return;
  if (Pixel) {
    // Each case saves the whole record, writes the edited table, forces a gradient drawing mode,
    // draws the preview and restores the copy. With no record, Apply draws nothing.
    const RepresentationPixel sauve = *Pixel;
    EcrireDegrade(*Pixel);
    Pixel->ModeDessin = kModeDegradePixels;
    TracerApercu([this](CDC* dc) { Pixel->Tracer(dc); });
    *Pixel = sauve;
  } else if (Zone) {
    const RepresentationZone sauve = *Zone;
    EcrireDegrade(*Zone);
    Zone->ModeRemplissage = kRemplissageAttribut;
    Zone->SousMode = kSousModeDegrade;
    Zone->ModeContours = kSansContours;
    TracerApercu([this](CDC* dc) { Zone->Tracer(dc); });
    *Zone = sauve;
  } else if (Symbole) {
    const RepresentationSymbole sauve = *Symbole;
    EcrireSymbole(*Symbole);
    Symbole->ModeSymboles = kSymbolesParAttributs;
    TracerApercu([this](CDC* dc) { Symbole->Tracer(dc); });
    *Symbole = sauve;
  }
}

// Painting.

void CDialogPalnumCouleurs::TracerBarre(CDC* dc, const COLORREF* table) {
  const int n = std::clamp(NombreCouleurs, 1, kEntrees);
  // Row i of the table is a one-pixel line i pixels above BasBarre.
  for (int i = 0; i < n; ++i) dc->FillSolidRect(XBarre, BasBarre - i, kLargeurBarre, 1, table[i]);
}

void CDialogPalnumCouleurs::OnPaint() {
  CPaintDC dc(this);
  // The display palette is selected and realized before any fill, and the previous palette is
  // selected back at the end.
  CPalette* anciennePalette = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  const int G = XGrille, T = HautGrille;
  for (int k = 0; k < 100; ++k) {
    const int x = k < 50 ? G : G + 30;
    const int y = T + kPasGrille * (k % 50);
    RemplirRectangleTrame(&dc, x, y, x + 20, y + 9, RGB(0, 0, 0), k + 1);
  }
  const bool pixels = RelationPixels();
  const int premiere = pixels ? 102 : 2, derniere = pixels ? 229 : 101;
  for (int e = premiere; e <= derniere; ++e) {
    const int rang = e - premiere;
    // Entries are laid out bottom-up in columns 30 pixels apart, 50 per column: the 100 thematic
    // entries fill two columns and the 128 imagery entries three.
    const int x = G + 60 + 30 * (rang / 50);
    const int k = rang % 50;
    dc.FillSolidRect(x, T + 541 - kPasGrille * k, 20, 10, Couleur(e));
  }
  TracerBarre(&dc, Couleurs);
  CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* ancien = dc.SelectObject(&noir);
  for (int i = 0; i < kEntrees; ++i) {
    const int h = Histogramme[i];
    if (h <= 0) continue;
    // Each histogram bar runs leftward from 5 pixels before the colour bar, level with the table
    // row it counts.
    dc.MoveTo(XBarre - h - 5, BasBarre - i);
    dc.LineTo(XBarre - 5, BasBarre - i);
  }
  dc.SelectObject(ancien);
  dc.SelectPalette(anciennePalette, FALSE);
}
