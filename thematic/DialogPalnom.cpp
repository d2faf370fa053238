/*
 * Edits a legend of up to kEntrees entries, each with a value, a label and a colour; the first
 * NombreValeurs are used. EntreeCourante is edited through two edit controls laid over its row,
 * and PremiereLigne is the first row shown. Commands and clicks first call ValiderSaisie to store
 * the typed text, then change Entrees and call MontrerCourante and the Repeindre helpers. Dragging
 * the current row reorders the list and dragging a theme colour recolours rows. Legends also come
 * from saved palettes or from an attribute's modalities.
 */
#include "thematic/DialogPalnom.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PaletteLumora.h"
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "palette/LiensPalette.h"
#include "palette/OutilsPalette.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/Icone.h"
#include "resources/IdentifiantsPalette.h"
#include "resources/IdentifiantsThematique.h"
#include "thematic/DialogPalnomCharger.h"
#include "thematic/DialogPalnomSauver.h"
#include "thematic/ListePalettes.h"
#include "thematic/MenuPaletteLegende.h"
#include "thematic/Rampes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Palette entries used for the text and pen (kEntreeTexte) and for the background colour
// (kEntreeFond).
constexpr int kEntreeTexte = 236;
constexpr int kEntreeFond = 245;
constexpr int kEntreeDefaut = 1;
constexpr int kDerniereCouleurTheme = 101;
// Vertical step and height of the two theme-colour columns; OnPaint and OnLButtonDown share them,
// so a click maps to the bar drawn under it.
constexpr int kPasPalette = 11;
constexpr int kHauteurPalette = 550;
constexpr int kXPalette2 = 410;
constexpr int kLargeurBarre = 20;
constexpr int kXInformation = 300;
constexpr int kYInformation = 555;

// One icon button of the top row: control id, icon resource, x position and tooltip string id.
struct BoutonIcone {
  int id;
  int icone;
  int x;
  int bulle;  // string of the tip, 0 for a tip by language
};
// The order matters: RelierIcones keeps the icon of kBoutons[i] in m_icones[i].
constexpr BoutonIcone kBoutons[] = {
    {IDC_PALNOM_CHARGER, IDI_PALNOM_CHARGER, 10, 0},
    {IDC_PALNOM_SAUVER, IDI_PALNOM_SAUVER, 40, 0},
    {IDC_PALNOM_COUPER, IDI_PALNOM_COUPER, 80, IDS_PALNOM_COUPER},
    {IDC_PALNOM_COPIER, IDI_PALNOM_COPIER, 110, IDS_PALNOM_COPIER},
    {IDC_PALNOM_COLLER, IDI_PALNOM_COLLER, 140, IDS_PALNOM_COLLER},
    {IDC_PALNOM_TRIER, IDI_PALNOM_TRIER, 170, IDS_PALNOM_TRIER},
    {IDC_PALNOM_INITIALISER, IDI_PALNOM_INITIALISER, 200, IDS_PALNOM_INITIALISER},
};
constexpr int kTailleBoutonIcone = 26;

}  // namespace

BEGIN_MESSAGE_MAP(CDialogPalnom, CDialog)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_BN_CLICKED(IDC_PALNOM_CHARGER, &CDialogPalnom::ChargerPalette)
  ON_BN_CLICKED(IDC_PALNOM_SAUVER, &CDialogPalnom::SauverPalette)
  ON_BN_CLICKED(IDC_PALNOM_COUPER, &CDialogPalnom::CouperEntree)
  ON_BN_CLICKED(IDC_PALNOM_COPIER, &CDialogPalnom::CopierEntree)
  ON_BN_CLICKED(IDC_PALNOM_COLLER, &CDialogPalnom::CollerEntree)
  ON_BN_CLICKED(IDC_PALNOM_TRIER, &CDialogPalnom::TrierEntrees)
  ON_BN_CLICKED(IDC_PALNOM_AUTO, &CDialogPalnom::CreerLegendeAuto)
  ON_BN_CLICKED(IDC_PALNOM_COULEURS, &CDialogPalnom::OnCouleurs)
  ON_BN_CLICKED(IDC_PALNOM_PALETTE, &CDialogPalnom::OnPalette)
  ON_BN_CLICKED(IDC_PALNOM_APPLIQUER, &CDialogPalnom::OnAppliquer)
  ON_COMMAND(ID_RAMPE_INVERSER, &CDialogPalnom::InverserLegende)
  ON_COMMAND_RANGE(ID_RAMPE_BLEU_ROUGE, ID_RAMPE_TOPOGRAPHIE2, &CDialogPalnom::OnRampe)
  ON_COMMAND_RANGE(ID_PALETTE_MODIFIER, ID_PALETTE_OZV, &CDialogPalnom::OnMenuPalette)
  // Load and Save of the Palette menu: the display palette's file dialogs
  // are reached from Display > Palette, not from an editor.
  ON_COMMAND(ID_PALETTE_CHARGER, &CDialogPalnom::IgnorerCommande)
  ON_COMMAND(ID_PALETTE_SAUVER, &CDialogPalnom::IgnorerCommande)
END_MESSAGE_MAP()

CDialogPalnom::CDialogPalnom(UINT modele, int genre, const GeometrieEditeur& geometrie, CWnd* parent)
    : CDialog(modele, parent), m_genre(genre), m_geometrie(geometrie) {
  // Both menus live as long as the dialog and are destroyed in the destructor.
  MenuPalette.LoadMenu(IDR_MENU_PALETTE_LEGENDE);
  MenuRampes.LoadMenu(IDR_MENU_RAMPES);
}

CDialogPalnom::~CDialogPalnom() {
  // Only icons that RelierIcones actually loaded are destroyed.
  for (HICON& i : m_icones)
    if (i) DestroyIcon(i);
  MenuPalette.DestroyMenu();
  MenuRampes.DestroyMenu();
  DestroyWindow();
}

COLORREF CDialogPalnom::CouleurPalette(int entree) { return CouleurEntree(entree); }

int CDialogPalnom::NumeroThematique(COLORREF couleur) {
  const int i = PaletteEcran.ChercherCouleur(kPremiereCouleurTheme, CouleurAbsolue(couleur));
  // Example: a colour found at entry kPremiereCouleurTheme gives kPremiereCouleurTheme - 1; an
  // index outside kPremiereCouleurTheme..kDerniereCouleurTheme + 1 gives -1.
  return i >= kPremiereCouleurTheme && i <= kDerniereCouleurTheme + 1 ? i - 1 : -1;
}

void CDialogPalnom::Initialiser() {
  const EntreeLegende defaut = EntreeDefaut();
  // Every slot, used or not, is reset to the default.
  for (EntreeLegende& e : Entrees) e = defaut;
  Copie = CopieInitiale();
  NombreValeurs = 0;
  EntreeCourante = 0;
  PremiereLigne = 0;
  LigneGlissee = CouleurGlissee = -1;
  // SensTri 1 makes the next sort ascending.
  SensTri = 1;
}

void CDialogPalnom::ApresLecture(bool reinitialiserCopie) {
  EntreeCourante = 0;
  PremiereLigne = 0;
  LigneGlissee = CouleurGlissee = -1;
  // After a load the copy buffer holds the first entry; an empty load only resets it when asked.
  if (NombreValeurs > 0)
    Copie = Entrees[0];
  else if (reinitialiserCopie)
    Copie = CopieInitiale();
  MontrerCourante();
}

int CDialogPalnom::BasListe() const {
  // Rows from PremiereLigne to the end are counted, at least 0 and at most kLignesVisibles: with 3
  // rows left the bottom is hautListe + 3 × kHauteurLigne.
  return m_geometrie.hautListe + kHauteurLigne * std::min(std::max(NombreValeurs - PremiereLigne, 0), kLignesVisibles);
}

int CDialogPalnom::LigneSousPoint(CPoint p) const {
  // Points on the border or outside the shown rows give -1, as does a row past the list.
  if (p.x <= 10 || p.x >= m_geometrie.xFinLignes || p.y <= m_geometrie.hautListe || p.y >= BasListe()) return -1;
  const int r = (p.y - m_geometrie.hautListe) / kHauteurLigne + PremiereLigne;
  return r < NombreValeurs ? r : -1;
}

BOOL CDialogPalnom::OnInitDialog() {
  CDialog::OnInitDialog();
  // Placed 500 pixels left of the screen's right edge and centred vertically.
  PlacerDialogue(this, Environnement.LargeurEcran - 500, (Environnement.HauteurEcran - kHauteur) / 2, kLargeur,
                 kHauteur);
  PlacerControles();
  RelierIcones();
  // The ramp button is disabled when Environnement.EcranAPalette is set.
  if (CWnd* couleurs = GetDlgItem(IDC_PALNOM_COULEURS)) couleurs->EnableWindow(!Environnement.EcranAPalette);
  MontrerCourante();
  return TRUE;
}

void CDialogPalnom::PlacerControles() {
  PlacerBouton(this, IDOK, kLargeur / 2 - 140, kHauteur - 65, 100, 26);
  PlacerBouton(this, IDCANCEL, kLargeur / 2 + 40, kHauteur - 65, 100, 26);
  for (const BoutonIcone& b : kBoutons) PlacerBouton(this, b.id, b.x, 10, kTailleBoutonIcone, kTailleBoutonIcone);
  PlacerBouton(this, IDC_PALNOM_AUTO, kLargeur - 180, 5, 70, 20);
  PlacerBouton(this, IDC_PALNOM_COULEURS, kLargeur - 180, 30, 70, 20);
  PlacerBouton(this, IDC_PALNOM_PALETTE, kLargeur - 90, 5, 70, 20);
  PlacerBouton(this, IDC_PALNOM_APPLIQUER, kLargeur - 90, 30, 70, 20);
  PlacerBouton(this, IDC_PALNOM_TITRE_VALEUR, m_geometrie.xTitreValeur, m_geometrie.hautListe - 20, 100, 16);
  PlacerBouton(this, IDC_PALNOM_TITRE_LIBELLE, m_geometrie.xTitreLibelle, m_geometrie.hautListe - 20, 100, 16);
  // The edit fields start at y 60; MontrerCourante moves them onto the current row.
  PlacerBouton(this, IDC_PALNOM_VALEUR, m_geometrie.xValeur, 60, 110, 18);
  PlacerBouton(this, IDC_PALNOM_LIBELLE, m_geometrie.xLibelle, 60, 130, 18);
  // The same limits as DDV_MaxChars in DoDataExchange, so typing stops before validation would
  // fail.
  if (auto* e = static_cast<CEdit*>(GetDlgItem(IDC_PALNOM_VALEUR))) e->LimitText(legende::kLongueurValeur);
  if (auto* e = static_cast<CEdit*>(GetDlgItem(IDC_PALNOM_LIBELLE))) e->LimitText(legende::kLongueurLibelle);
}

void CDialogPalnom::RelierIcones() {
  Bulles.Create(this);
  for (int i = 0; i < static_cast<int>(std::size(kBoutons)); ++i) {
    const BoutonIcone& b = kBoutons[i];
    CWnd* bouton = GetDlgItem(b.id);
    if (!bouton) continue;
    // Each icon loads once and is kept for the destructor to free; a missing control is skipped
    // and its icon never loaded.
    if (!m_icones[i]) m_icones[i] = LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(b.icone));
    static_cast<CButton*>(bouton)->SetIcon(m_icones[i]);
    if (b.bulle) Bulles.AddTool(bouton, static_cast<UINT>(b.bulle));
  }
  // Load and Save have tip 0 in the table and Auto has no row there, so their tips are added here
  // as text chosen by language.
  if (CWnd* b = GetDlgItem(IDC_PALNOM_CHARGER))
    Bulles.AddTool(b, Environnement.Texte("Charger une palette de valeurs", "Abrir una paleta de valores",
                                          "Open a value palet"));
  if (CWnd* b = GetDlgItem(IDC_PALNOM_SAUVER))
    Bulles.AddTool(b, Environnement.Texte("Sauver la palette de valeurs", "Guardar la paleta de valores",
                                          "Save the value palet"));
  if (CWnd* b = GetDlgItem(IDC_PALNOM_AUTO))
    Bulles.AddTool(b, Environnement.Texte("Création automatique avec les modalités de l'attribut",
                                          "Creación automatica con las modalidades del atributo",
                                          "Automatic creation with the attribute modalities"));
  Bulles.Activate(TRUE);
}

void CDialogPalnom::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PALNOM_VALEUR, ValeurTexte);
  DDV_MaxChars(pDX, ValeurTexte, legende::kLongueurValeur);
  DDX_Text(pDX, IDC_PALNOM_LIBELLE, LibelleTexte);
  DDV_MaxChars(pDX, LibelleTexte, legende::kLongueurLibelle);
}

BOOL CDialogPalnom::PreTranslateMessage(MSG* pMsg) {
  // The tooltip control sees mouse messages only when they are relayed here.
  Bulles.RelayEvent(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

bool CDialogPalnom::ValiderSaisie() {
  // UpdateData fails when a field breaks its DDV limit; callers then stop without changing
  // anything.
  if (!UpdateData(TRUE)) return false;
  // With no valid current entry the text is read but stored nowhere.
  if (EntreeCourante < 0 || EntreeCourante >= kEntrees) return true;
  Entrees[EntreeCourante].DefinirTextes(ValeurTexte.GetString(), LibelleTexte.GetString());
  return true;
}

void CDialogPalnom::MontrerCourante() {
  // An empty list shows the unknown-value text.
  if (NombreValeurs <= 0) {
    ValeurTexte = legende::kValeurInconnue;
    LibelleTexte = legende::kValeurInconnue;
  } else {
    ValeurTexte = Entrees[EntreeCourante].Valeur;
    LibelleTexte = Entrees[EntreeCourante].Libelle;
  }
  // Before the window exists only the strings are set.
  if (!m_hWnd) return;
  UpdateData(FALSE);
  // The edit fields lie over the current row when it is shown.
  const int rang = EntreeCourante - PremiereLigne;
  const bool visible = rang >= 0 && rang < kLignesVisibles;
  // Example: EntreeCourante 12 with PremiereLigne 10 puts the fields on row 2, at hautListe + 2 ×
  // kHauteurLigne - 1; a scrolled-away row hides them at y 60.
  const int y = visible ? m_geometrie.hautListe + kHauteurLigne * rang - 1 : 60;
  CWnd* valeur = GetDlgItem(IDC_PALNOM_VALEUR);
  CWnd* libelle = GetDlgItem(IDC_PALNOM_LIBELLE);
  if (!valeur || !libelle) return;
  valeur->MoveWindow(m_geometrie.xValeur, y, 110, 18);
  libelle->MoveWindow(m_geometrie.xLibelle, y, 130, 18);
  valeur->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  libelle->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  if (visible) {
    // The whole text is selected so typing replaces it.
    static_cast<CEdit*>(valeur)->SetSel(0, -1);
    static_cast<CEdit*>(libelle)->SetSel(0, -1);
  }
}

void CDialogPalnom::ChangerCourante(int entree) {
  const int ancienne = EntreeCourante;
  EntreeCourante = entree;
  MontrerCourante();
  // Both rows are repainted: OnPaint writes the text of every shown row except the current one,
  // which the edit fields cover.
  RepeindreLignes(ancienne, entree);
  RepeindreInformation();
}

void CDialogPalnom::RepeindreListe() {
  if (!m_hWnd) return;
  // Covers the column titles and all shown rows, left of the palette columns.
  CRect r(10, m_geometrie.hautListe - 20, kXPalette - 60, m_geometrie.hautListe + 580);
  InvalidateRect(&r, TRUE);
  RepeindreInformation();
}

void CDialogPalnom::RepeindreLignes(int a, int b) {
  if (!m_hWnd) return;
  for (int i : {a, b}) {
    const int rang = i - PremiereLigne;
    // Only rows on screen are invalidated.
    if (rang < 0 || rang >= kLignesVisibles) continue;
    CRect r(10, m_geometrie.hautListe + kHauteurLigne * rang, kXPalette - 60,
            m_geometrie.hautListe + kHauteurLigne * (rang + 1));
    InvalidateRect(&r, TRUE);
  }
}

void CDialogPalnom::RepeindreInformation() {
  if (!m_hWnd) return;
  CRect r(kXInformation, m_geometrie.hautListe + kYInformation, kLargeur, m_geometrie.hautListe + 580);
  InvalidateRect(&r, TRUE);
}

// Painting.

void CDialogPalnom::TracerFlecheHaut(CDC* dc) {
  const int c = m_geometrie.xFlecheCentre, t = m_geometrie.hautListe;
  // Triangle between 15 and 5 pixels above the list, the zone OnLButtonDown tests for scrolling
  // up.
  const POINT p[3] = {{c, t - 15}, {c - 5, t - 5}, {c + 5, t - 5}};
  dc->BeginPath();
  dc->Polygon(p, 3);
  dc->EndPath();
  dc->FillPath();
  // Filled with the current brush, then outlined in black, with the previous pen put back.
  CGdiObject* ancien = dc->SelectStockObject(BLACK_PEN);
  dc->Polygon(p, 3);
  dc->SelectObject(static_cast<CPen*>(ancien));
}

void CDialogPalnom::TracerFlecheBas(CDC* dc) {
  const int c = m_geometrie.xFlecheCentre, t = m_geometrie.hautListe;
  // Triangle between 560 and 570 pixels below the list top, the zone OnLButtonDown tests for
  // scrolling down.
  const POINT p[3] = {{c - 5, t + 560}, {c + 5, t + 560}, {c, t + 570}};
  dc->BeginPath();
  dc->Polygon(p, 3);
  dc->EndPath();
  dc->FillPath();
  CGdiObject* ancien = dc->SelectStockObject(BLACK_PEN);
  dc->Polygon(p, 3);
  dc->SelectObject(static_cast<CPen*>(ancien));
}

void CDialogPalnom::TracerTexteInformation(CDC* dc, int x, const char* texte) {
  dc->TextOut(x, m_geometrie.hautListe + kYInformation, texte, static_cast<int>(std::strlen(texte)));
}

void CDialogPalnom::OnPaint() {
  CPaintDC dc(this);
  // The palette is selected and realised before any colour is drawn; it, the pen and the font are
  // put back at the end.
  CPalette* anciennePalette = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  CPen crayon(PS_SOLID, 1, CouleurPalette(kEntreeTexte));
  CPen* ancienCrayon = dc.SelectObject(&crayon);
  CGdiObject* anciennePolice = dc.SelectStockObject(ANSI_VAR_FONT);
  dc.SetTextColor(CouleurPalette(kEntreeTexte));
  dc.SetBkColor(CouleurPalette(kEntreeFond));
  dc.SetBkMode(TRANSPARENT);
  const int t = m_geometrie.hautListe;

  // The thematic colours, entry 2 at the bottom of the first column.
  for (int k = 0; k < 50; ++k) {
    // Entry kPremiereCouleurTheme + k sits at t + 541 - 11k, so k 0 is at the bottom and k 49 at t
    // + 2; the second column continues with kPremiereCouleurTheme + 50 onwards.
    const int haut = t + 541 - kPasPalette * k;
    dc.FillSolidRect(kXPalette, haut, kLargeurBarre, 10, CouleurPalette(kPremiereCouleurTheme + k));
    dc.FillSolidRect(kXPalette2, haut, kLargeurBarre, 10, CouleurPalette(kPremiereCouleurTheme + 50 + k));
  }
  TracerColonnes(&dc);

  for (int rang = 0; rang < kLignesVisibles; ++rang) {
    const int i = PremiereLigne + rang;
    if (i >= NombreValeurs) break;
    const int y = t + kHauteurLigne * rang;
    TracerEchantillon(&dc, Entrees[i], y);
    // The current row's text is left to the edit fields laid over it.
    if (i == EntreeCourante) continue;
    dc.TextOut(m_geometrie.xValeur, y + 1, Entrees[i].Valeur, static_cast<int>(std::strlen(Entrees[i].Valeur)));
    dc.TextOut(m_geometrie.xLibelle, y + 1, Entrees[i].Libelle, static_cast<int>(std::strlen(Entrees[i].Libelle)));
  }
  // The arrows appear only when rows are hidden above or below.
  if (PremiereLigne > 0) TracerFlecheHaut(&dc);
  if (NombreValeurs - PremiereLigne > kLignesVisibles) TracerFlecheBas(&dc);
  if (EntreeCourante >= 0 && EntreeCourante < kEntrees) TracerInformation(&dc);

  dc.SelectObject(static_cast<CFont*>(anciennePolice));
  dc.SelectObject(ancienCrayon);
  dc.SelectPalette(anciennePalette, FALSE);
}

// Mouse.

void CDialogPalnom::DessinerRectangleGlisse(int y) {
  CClientDC dc(this);
  CPen noir(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* ancienCrayon = dc.SelectObject(&noir);
  CGdiObject* ancienneBrosse = dc.SelectStockObject(NULL_BRUSH);
  // R2_NOTXORPEN makes a second drawing at the same y erase the first, which OnMouseMove and
  // OnLButtonUp rely on.
  const int ancienMode = dc.SetROP2(R2_NOTXORPEN);
  dc.Rectangle(5, y - 12, m_geometrie.xFinRectangleGlisse, y + 12);
  dc.SetROP2(ancienMode);
  dc.SelectObject(static_cast<CBrush*>(ancienneBrosse));
  dc.SelectObject(ancienCrayon);
}

void CDialogPalnom::OnLButtonDown(UINT, CPoint p) {
  // Text typed in the current row is stored first; an invalid entry cancels the click.
  if (!ValiderSaisie()) return;
  LigneGlissee = CouleurGlissee = -1;
  const GeometrieEditeur& g = m_geometrie;
  const int t = g.hautListe;
  if (p.x > g.xFlecheMin && p.x < g.xFlecheMax) {
    const bool haut = p.y > t - 15 && p.y < t - 5;
    const bool bas = p.y > t + 560 && p.y < t + 570;
    if ((haut && PremiereLigne > 0) || (bas && NombreValeurs - PremiereLigne > kLignesVisibles)) {
      // Scrolls a page; the current entry moves to the top row when it has left the page.
      PremiereLigne = haut ? std::max(PremiereLigne - kPageLignes, 0) : PremiereLigne + kPageLignes;
      if (EntreeCourante < PremiereLigne || EntreeCourante > PremiereLigne + kLignesVisibles - 1)
        EntreeCourante = PremiereLigne;
      MontrerCourante();
      RepeindreListe();
      return;
    }
  }
  const int ligne = LigneSousPoint(p);
  if (ligne >= 0) {
    const bool courante = ligne == EntreeCourante;
    if (!courante) {
      // A click on another row only selects it; only a click in the drag zone of the row already
      // current starts a row drag.
      ChangerCourante(ligne);
    } else if (p.x > g.xGlisseMin && p.x < g.xGlisseMax) {
      LigneGlissee = ligne;
      m_dernierGlisse = p;
      DessinerRectangleGlisse(p.y);
    }
    ClicPropre(p, courante);
    return;
  }
  // Off the rows, ClicPropre may take the click; otherwise a theme-colour bar may start a colour
  // drag.
  if (ClicPropre(p, false)) return;
  if (p.y > t && p.y < t + kHauteurPalette) {
    int entree = -1;
    // Example: p.y = t + 545 gives (550 - 545) / 11 = 0, the bottom bar; p.y = t + 10 gives 49,
    // the top bar, matching OnPaint.
    if (p.x > kXPalette && p.x < kXPalette + kLargeurBarre)
      entree = (t - p.y + kHauteurPalette) / kPasPalette + kPremiereCouleurTheme;
    else if (p.x > kXPalette2 && p.x < kXPalette2 + kLargeurBarre)
      entree = (t - p.y + kHauteurPalette) / kPasPalette + kPremiereCouleurTheme + 50;
    if (entree >= 0) {
      CouleurGlissee = entree;
      m_dernierGlisse = p;
      CarreGlissement(this, p.x, p.y);
    }
  }
}

void CDialogPalnom::OnMouseMove(UINT drapeaux, CPoint p) {
  // Without the left button there is no drag to follow.
  if (!(drapeaux & MK_LBUTTON)) return;
  if (LigneGlissee >= 0) {
    // The old shape is drawn again to erase it, then the new one is drawn.
    DessinerRectangleGlisse(m_dernierGlisse.y);
    DessinerRectangleGlisse(p.y);
    m_dernierGlisse = p;
  } else if (CouleurGlissee >= 0) {
    CarreGlissement(this, m_dernierGlisse.x, m_dernierGlisse.y);
    CarreGlissement(this, p.x, p.y);
    m_dernierGlisse = p;
  }
}

void CDialogPalnom::OnLButtonUp(UINT, CPoint p) {
  const GeometrieEditeur& g = m_geometrie;
  const int t = g.hautListe;
  // Only the shown, used rows accept a drop.
  const bool dansLignes = p.y > t && p.y < t + kHauteurLigne * std::min(NombreValeurs, kLignesVisibles);
  if (LigneGlissee >= 0) {
    DessinerRectangleGlisse(m_dernierGlisse.y);
    if (p.x > g.xDepotLigneMin && p.x < g.xDepotLigneMax && dansLignes) {
      // The source is EntreeCourante, the same as LigneGlissee, since a drag starts only on the
      // current row.
      const int cible = (p.y - t) / kHauteurLigne + PremiereLigne;
      const int source = EntreeCourante;
      if (cible >= 0 && cible < NombreValeurs && cible != source) {
        const EntreeLegende deplacee = Entrees[source];
        // Example: source 2 and cible 5 shift entries 3..5 up to 2..4 and put the dragged one at
        // 5; a drop upwards shifts entries the other way.
        if (cible > source)
          std::move(Entrees + source + 1, Entrees + cible + 1, Entrees + source);
        else
          std::move_backward(Entrees + cible, Entrees + source, Entrees + source + 1);
        Entrees[cible] = deplacee;
        EntreeCourante = cible;
        MontrerCourante();
        RepeindreListe();
      }
    }
  } else if (CouleurGlissee >= 0) {
    CarreGlissement(this, m_dernierGlisse.x, m_dernierGlisse.y);
    if (p.x > g.xDepotCouleurMin && p.x < g.xDepotCouleurMax && dansLignes) {
      // Rows from the drop row down take successive theme colours, from the dragged entry towards
      // kPremiereCouleurTheme; a row index past the list, possible when scrolled, restarts at row
      // 0.
      int r = (p.y - t) / kHauteurLigne + PremiereLigne;
      if (r >= NombreValeurs) r = 0;
      for (int j = CouleurGlissee; r < NombreValeurs && j >= kPremiereCouleurTheme; ++r, --j)
        PoserCouleur(Entrees[r], CouleurPalette(j));
      Invalidate(TRUE);
    } else if (EntreeCourante >= 0 && EntreeCourante < kEntrees) {
      PoserCouleur(Entrees[EntreeCourante], CouleurPalette(CouleurGlissee));
      RepeindreLignes(EntreeCourante, EntreeCourante);
    }
  }
  // Drag state is cleared on every release, so later moves draw nothing.
  LigneGlissee = CouleurGlissee = -1;
  RepeindreInformation();
}

BOOL CDialogPalnom::OnMouseWheel(UINT, short delta, CPoint) {
  if (!ValiderSaisie()) return TRUE;
  // Wheel forward moves to the previous entry, backward to the next.
  const int cible = delta > 0 ? EntreeCourante - 1 : EntreeCourante + 1;
  if (cible < 0 || cible >= NombreValeurs) return TRUE;
  if (cible >= PremiereLigne && cible < PremiereLigne + kLignesVisibles) {
    ChangerCourante(cible);
    return TRUE;
  }
  // The target is off screen: scroll one row only when the current entry sits at the matching
  // edge; otherwise nothing changes.
  if (delta > 0 && EntreeCourante == PremiereLigne && PremiereLigne > 0) {
    --PremiereLigne;
  } else if (delta <= 0 && EntreeCourante == PremiereLigne + kLignesVisibles - 1 &&
             PremiereLigne < NombreValeurs - 1) {
    ++PremiereLigne;
  } else {
    return TRUE;
  }
  EntreeCourante = cible;
  MontrerCourante();
  RepeindreListe();
  return TRUE;
}

// Commands.

void CDialogPalnom::CopierEntree() {
  if (!ValiderSaisie()) return;
  // Copie is what CollerEntree appends.
  Copie = Entrees[EntreeCourante];
}

void CDialogPalnom::CouperEntree() {
  if (!ValiderSaisie()) return;
  Copie = Entrees[EntreeCourante];
  if (NombreValeurs > 1) {
    // When scrolled, the view moves up one row as the list shrinks.
    if (PremiereLigne > 0 && EntreeCourante < PremiereLigne + kLignesVisibles) --PremiereLigne;
    // Later entries shift down one; the freed last slot is reset with EntreeLiberee and the
    // current index is kept inside the list.
    std::move(Entrees + EntreeCourante + 1, Entrees + NombreValeurs, Entrees + EntreeCourante);
    --NombreValeurs;
    Entrees[NombreValeurs] = EntreeLiberee();
    if (EntreeCourante >= NombreValeurs) EntreeCourante = NombreValeurs - 1;
  } else {
    // The last remaining entry is not removed but replaced by EntreeSeuleCoupee, so the list keeps
    // one row.
    Entrees[0] = EntreeSeuleCoupee();
    NombreValeurs = 1;
    EntreeCourante = 0;
  }
  MontrerCourante();
  RepeindreListe();
}

void CDialogPalnom::CollerEntree() {
  if (!ValiderSaisie()) return;
  // A legend holds at most 100 entries: a full one takes no more.
  if (NombreValeurs >= kEntrees) return;
  Entrees[NombreValeurs] = Copie;
  EntreeCourante = NombreValeurs++;
  MontrerCourante();
  RepeindreListe();
}

void CDialogPalnom::TrierEntrees() {
  if (!ValiderSaisie()) return;
  const bool croissant = SensTri == 1;
  // Selection sort on the labels by strcmp; each swap carries EntreeCourante along with its entry.
  for (int i = 0; i + 1 < NombreValeurs; ++i) {
    int choisie = i;
    for (int j = i + 1; j < NombreValeurs; ++j) {
      const int c = std::strcmp(Entrees[j].Libelle, Entrees[choisie].Libelle);
      if (croissant ? c < 0 : c > 0) choisie = j;
    }
    if (choisie == i) continue;
    std::swap(Entrees[i], Entrees[choisie]);
    if (EntreeCourante == i)
      EntreeCourante = choisie;
    else if (EntreeCourante == choisie)
      EntreeCourante = i;
  }
  // Direction alternates: SensTri 1 sorts ascending and sets 0, so the next call sorts descending.
  SensTri = croissant ? 0 : 1;
  MontrerCourante();
  RepeindreListe();
}

void CDialogPalnom::ChargerPalette() {
  if (!ValiderSaisie()) return;
  // The open base's user directory, when there is a base, is passed to the chooser.
  const char* repertoire = Base ? Base->RepertoireUtilisateur : nullptr;
  CDialogPalnomCharger choix(m_genre, this, repertoire);
  if (choix.DoModal() != IDOK) return;
  std::vector<EntreePaletteValeurs> lues;
  if (!choix.Bibliotheque.Lire(choix.NomChoisi.GetString(), m_genre, lues)) return;
  // The loaded palette replaces the whole list.
  NombreValeurs = static_cast<int>(lues.size());
  for (int i = 0; i < NombreValeurs; ++i) PaletteVersEntree(lues[static_cast<std::size_t>(i)], m_genre, Entrees[i]);
  ApresLecture(true);
  Invalidate(TRUE);
}

void CDialogPalnom::SauverPalette() {
  if (!ValiderSaisie()) return;
  const char* repertoire = Base ? Base->RepertoireUtilisateur : nullptr;
  CDialogPalnomSauver nom(this, repertoire);
  if (nom.DoModal() != IDOK) return;
  std::vector<EntreePaletteValeurs> entrees;
  entrees.reserve(static_cast<std::size_t>(NombreValeurs));
  for (int i = 0; i < NombreValeurs; ++i) entrees.push_back(EntreeVersPalette(Entrees[i], m_genre));
  nom.Bibliotheque.Enregistrer(nom.NomPalette.GetString(), m_genre, entrees.data(), NombreValeurs,
                               nom.OrdinalRemplace);
}

void CDialogPalnom::CreerLegendeAuto() {
  if (!ValiderSaisie()) return;
  // Old entries are kept, so a modality whose text matches an old value gets that old entry back
  // whole.
  const std::vector<EntreeLegende> anciennes(Entrees, Entrees + NombreValeurs);
  EntreeLegende defaut = EntreeDefaut();
  defaut.DefinirTextes(legende::kValeurInconnue, legende::kValeurInconnue);
  for (EntreeLegende& e : Entrees) e = defaut;
  int n = 0;
  CurseurValeurs valeurs;
  if (valeurs.Ouvrir(Base, Relation, Attribut) && valeurs.NombreValeurs >= 1) {
    const int nombre = valeurs.NombreValeurs;
    // Index 0 is unused because modalities are numbered from 1. With ToutesValeurs every modality
    // counts as present; otherwise only those found on objects in the window count.
    std::vector<unsigned char> presentes(static_cast<std::size_t>(nombre) + 1, ToutesValeurs() ? 1 : 0);
    bool lu = ToutesValeurs();
    if (!lu) {
      RelationDico* r = Base->Relations[Relation];
      const int colonne = r->Attributs[Attribut]->Numero;
      CurseurObjets objets;
      if (objets.Ouvrir(r)) {
        lu = true;
        // One slot more than the object's values, so colonne, checked to lie in
        // 1..NombreValeursObjet, indexes inside.
        std::vector<float> v(static_cast<std::size_t>(std::max(r->NombreValeursObjet, 0)) + 1);
        for (int etat; (etat = objets.LireObjetSuivant(v.data())) != CurseurObjets::kFin;) {
          if (etat != CurseurObjets::kObjetDansFenetre || colonne < 1 || colonne > r->NombreValeursObjet) continue;
          // The modality number, checked as a real before it indexes.
          const double m = static_cast<double>(v[static_cast<std::size_t>(colonne)]) + 0.1;
          // Example: a stored 2.95 becomes 3.05 and marks modality 3; numbers below 1 or above
          // nombre are ignored.
          if (m >= 1.0 && m < nombre + 1.0) presentes[static_cast<std::size_t>(m)] = 1;
        }
        objets.Fermer();
      }
    }
    std::vector<char> texte(static_cast<std::size_t>(std::max(valeurs.Largeur, 0)) + 1);
    for (int k = 1; lu && k <= nombre && n < kEntrees; ++k) {
      // Each modality's text is read even when it is skipped, so the k-th read stays with modality
      // k.
      if (!valeurs.LireValeurSuivante(texte.data())) texte[0] = '\0';
      if (!presentes[static_cast<std::size_t>(k)]) continue;
      EntreeLegende& e = Entrees[n++];
      e.DefinirTextes(texte.data(), texte.data());
      for (const EntreeLegende& a : anciennes)
        if (std::strcmp(a.Valeur, e.Valeur) == 0) {
          e = a;
          break;
        }
    }
  }
  valeurs.Fermer();
  // When the cursor fails to open, n stays 0 and the list is empty.
  NombreValeurs = n;
  EntreeCourante = 0;
  MontrerCourante();
  RepeindreListe();
}

void CDialogPalnom::AfficherMenu(int bouton, CMenu& menu) {
  if (!ValiderSaisie()) return;
  CWnd* b = GetDlgItem(bouton);
  CMenu* popup = menu.GetSubMenu(0);
  if (!b || !popup) return;
  CRect r;
  b->GetWindowRect(&r);
  // The popup opens under the button, and its commands come back to this dialog.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, r.left, r.bottom, this);
}

void CDialogPalnom::OnCouleurs() { AfficherMenu(IDC_PALNOM_COULEURS, MenuRampes); }
void CDialogPalnom::OnPalette() { AfficherMenu(IDC_PALNOM_PALETTE, MenuPalette); }

void CDialogPalnom::OnRampe(UINT commande) {
  const int genre = GenreRampe(commande);
  // An unknown command or an empty list changes nothing.
  if (genre < 0 || NombreValeurs < 1) return;
  COLORREF couleurs[kEntrees];
  const int n = std::min(NombreValeurs, kEntrees);
  AppliquerRampeLegende(genre, n, couleurs);
  for (int i = 0; i < n; ++i) PoserCouleur(Entrees[i], couleurs[i]);
  Invalidate(TRUE);
}

void CDialogPalnom::InverserLegende() {
  // The colours change places; values, labels and patterns stay, so the
  // map shows the ramp the other way round.
  const int n = std::min(NombreValeurs, kEntrees);
  // Example: with 5 entries, 0 and 4 trade colours, then 1 and 3; entry 2 keeps its own.
  for (int i = 0; i < n / 2; ++i) {
    const COLORREF c = Entrees[i].Couleur;
    PoserCouleur(Entrees[i], Entrees[n - 1 - i].Couleur);
    PoserCouleur(Entrees[n - 1 - i], c);
  }
  Invalidate(TRUE);
}

void CDialogPalnom::OnMenuPalette(UINT commande) {
  const EditeurPalette editeur{this, false, RepeindreApresBenday(), false, -1, -1};
  ExecuterMenuPalette(editeur, commande);
}

void CDialogPalnom::OnAppliquer() {
  // The typed text is stored first so Appliquer sees it.
  if (!ValiderSaisie()) return;
  Appliquer();
}
