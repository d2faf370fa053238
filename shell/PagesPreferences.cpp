/*
 * Implements the preference pages and the sheet that shows them. Each page copies its settings
 * from Preferences or Environnement in its constructor, exchanges them with its controls, and
 * writes them back in OnOK, then asks LiensPages for whatever redraw its changes need. Colour
 * pages register up to eight buttons with their base class, which paints the swatches, opens the
 * chooser and sets CouleursChangees once a colour is picked. The digitising settings go through
 * LiensPages' read and write functions, by default a copy kept in this file.
 */
#include "shell/PagesPreferences.h"

#include "document/DocumentVecteur.h"
#include "palette/BoutonsCouleur.h"
#include "platform/Controles.h"
#include "platform/Couleur.h"
#include "platform/DC.h"
#include "platform/DataExchange.h"
#include "platform/ObjetsGdi.h"
#include "resources/IdentifiantsBase.h"
#include "commun/EnvironnementAffichage.h"
#include "shell/MainFrame.h"
#include "commun/PaletteLumora.h"
#include "commun/PreferencesGlobales.h"
#include "commun/Trames.h"

#include <algorithm>

namespace {

// Holds the digitising settings for the default read and write links; it starts with the
// ReglagesSaisie defaults.
ReglagesSaisie g_reglages;

ReglagesSaisie LireReglagesDefaut() { return g_reglages; }
void EcrireReglagesDefaut(const ReglagesSaisie& r) { g_reglages = r; }
// Used for both RedessinerFonds and InvaliderCadre by default; it does nothing until the main
// frame window exists.
void InvaliderCadreDefaut() {
  if (CadrePrincipal && CadrePrincipal->m_hWnd) CadrePrincipal->Invalidate(TRUE);
}
void Rien() {}
// A colour button: the program's colour chooser for buttons; on a palette
// display the pages that keep palette-relative colours mark the entry's
// colour so.
int ChoisirCouleurBouton(COLORREF& couleur, int paletteRelative, CWnd* parent) {
  // The leading :: calls the global chooser, not this function; its 0 is passed on, and the caller
  // then keeps its stored colour.
  if (!::ChoisirCouleurBouton(parent, couleur)) return 0;
  // Only on a palette display, and only for pages that ask for it, the picked colour is made
  // palette-relative with PALETTERGB, keeping the same red, green and blue.
  if (paletteRelative && Environnement.EcranAPalette)
    couleur = PALETTERGB(GetRValue(couleur), GetGValue(couleur), GetBValue(couleur));
  return 1;
}

void RemplirListe(CWnd* page, int id) {
  auto* liste = static_cast<CComboBox*>(page->GetDlgItem(id));
  if (!liste) return;
  liste->ResetContent();
  // Five items, so a list's index 0..4 stands for the values 1..5.
  for (const char* t : {"1", "2", "3", "4", "5"}) liste->AddString(t);
}

}  // namespace

// Default links: both redraw entries only invalidate the main frame, the image redraw does
// nothing, and the chooser is the one above.
LiensPreferences LiensPages = {LireReglagesDefaut, EcrireReglagesDefaut, InvaliderCadreDefaut,
                               InvaliderCadreDefaut, Rien,        ChoisirCouleurBouton};

// ---------------------------------------------------------------------------
// Colour buttons.

BEGIN_MESSAGE_MAP(CPagePreferenceCouleurs, CPropertyPage)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CPagePreferenceCouleurs::AjouterBouton(int id, COLORREF* couleur) {
  // A ninth button is ignored without a message; eight is the size of m_boutons.
  if (m_nombreBoutons < 8) m_boutons[m_nombreBoutons++] = {id, couleur};
}

void CPagePreferenceCouleurs::ChoisirCouleur(UINT id) {
  for (int i = 0; i < m_nombreBoutons; ++i) {
    if (m_boutons[i].id != static_cast<int>(id)) continue;
    // Works on a copy so that a chooser left without a colour changes nothing.
    COLORREF couleur = *m_boutons[i].couleur;
    if (LiensPages.ChoisirCouleur(couleur, m_paletteRelative, this)) {
      *m_boutons[i].couleur = couleur;
      // Tells OnOK that a redraw is needed; nothing here sets it back to 0.
      CouleursChangees = 1;
      // Repaints the page so OnPaint draws the new swatch.
      Invalidate(TRUE);
    }
    // An id inside the message range with no registered button does nothing.
    return;
  }
}

void CPagePreferenceCouleurs::OnPaint() {
  CPaintDC dc(this);
  // The screen palette is selected and realized so palette-relative swatches show as the screen
  // draws them; the previous palette is put back afterwards.
  CPalette* ancienne = dc.SelectPalette(&PaletteEcran, FALSE);
  dc.RealizePalette();
  for (int i = 0; i < m_nombreBoutons; ++i)
    TracerEchantillonCouleur(this, &dc, GetDlgItem(m_boutons[i].id), *m_boutons[i].couleur);
  dc.SelectPalette(ancienne, FALSE);
}

// ---------------------------------------------------------------------------
// Drawing.

BEGIN_MESSAGE_MAP(CPagePreferenceDessin, CPagePreferenceCouleurs)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COULEUR_FOND, IDC_COULEUR_POINT_ARC, &CPagePreferenceDessin::ChoisirCouleur)
END_MESSAGE_MAP()

CPagePreferenceDessin::CPagePreferenceDessin()
    : CPagePreferenceCouleurs(IDD_PREFERENCE_DESSIN),
      Orientation(Environnement.Orientation),
      ZoomPlus(Environnement.ZoomPlus),
      ZoomMoins(Environnement.ZoomMoins),
      AutoPan(Preferences.AutoPan),
      Explorateur(Environnement.Explorateur),
      TracerLesNoeuds(Preferences.TracerLesNoeuds),
      TailleCroix(Preferences.TailleCroix),
      EpaisseurCroix(Preferences.EpaisseurCroix - 1),
      TailleSaisie(Preferences.TailleSaisie - 1),
      TailleArcs(Preferences.TailleArcs - 1),
      CouleurFond(Environnement.CouleurFond),
      CouleurNormal(Preferences.CouleurNormal),
      CouleurSelection(Preferences.CouleurSelection),
      CouleurArcLibre(Preferences.CouleurArcLibre),
      CouleurMarque(Preferences.CouleurMarque),
      CouleurSaisie(Preferences.CouleurSaisie),
      CouleurMultiSelection(Preferences.CouleurMultiSelection),
      CouleurSelectionPointDansArc(Preferences.CouleurSelectionPointDansArc) {
  AjouterBouton(IDC_COULEUR_FOND, &CouleurFond);
  AjouterBouton(IDC_COULEUR_NORMAL, &CouleurNormal);
  AjouterBouton(IDC_COULEUR_SELECTION, &CouleurSelection);
  AjouterBouton(IDC_COULEUR_ARC_LIBRE, &CouleurArcLibre);
  AjouterBouton(IDC_COULEUR_MARQUE, &CouleurMarque);
  AjouterBouton(IDC_COULEUR_SAISIE, &CouleurSaisie);
  AjouterBouton(IDC_COULEUR_MULTISELECTION, &CouleurMultiSelection);
  AjouterBouton(IDC_COULEUR_POINT_ARC, &CouleurSelectionPointDansArc);
}

BOOL CPagePreferenceDessin::OnInitDialog() {
  // The lists are filled before the base OnInitDialog, which exchanges the data: DDX_CBIndex can
  // only select an item that exists.
  for (int id : {IDC_EPAISSEUR_CROIX, IDC_TAILLE_SAISIE, IDC_TAILLE_ARCS}) RemplirListe(this, id);
  return CPagePreferenceCouleurs::OnInitDialog();
}

void CPagePreferenceDessin::DoDataExchange(CDataExchange* pDX) {
  // Calls CPropertyPage's exchange directly; the colour base class has no exchange of its own.
  CPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_CHOIX1, Orientation);
  DDX_Text(pDX, IDC_ZOOM_PLUS, ZoomPlus);
  // Zoom-in factors go from 1.1 to 10 and zoom-out factors from 0.1 to 0.9; out of range the
  // exchange fails and the page stays open.
  DDV_MinMaxDouble(pDX, ZoomPlus, 1.1, 10.0);
  DDX_Text(pDX, IDC_ZOOM_MOINS, ZoomMoins);
  DDV_MinMaxDouble(pDX, ZoomMoins, 0.1, 0.9);
  DDX_Check(pDX, IDC_AUTO_PAN, AutoPan);
  DDX_Check(pDX, IDC_CASE_1041, Explorateur);
  DDX_Text(pDX, IDC_TAILLE_CROIX, TailleCroix);
  DDV_MinMaxInt(pDX, TailleCroix, 4, 30);
  // The three lists hold value minus 1, as the constructor took them: a stored TailleSaisie of 3
  // shows as index 2.
  DDX_CBIndex(pDX, IDC_EPAISSEUR_CROIX, EpaisseurCroix);
  DDX_CBIndex(pDX, IDC_TAILLE_SAISIE, TailleSaisie);
  DDX_CBIndex(pDX, IDC_TAILLE_ARCS, TailleArcs);
  DDX_Check(pDX, IDC_CASE_1040, TracerLesNoeuds);
}

void CPagePreferenceDessin::OnOK() {
  // A failing validation returns before anything is stored.
  if (!UpdateData(TRUE)) return;
  PreferencesGlobales& p = Preferences;
  // Compared before anything is stored, with the list indexes turned back into values: index 2
  // against a stored 3 is no change.
  const bool taillesChangees = p.TailleSaisie != TailleSaisie + 1 || p.TailleArcs != TailleArcs + 1 ||
                               p.TailleCroix != TailleCroix || p.EpaisseurCroix != EpaisseurCroix + 1 ||
                               p.TracerLesNoeuds != TracerLesNoeuds;
  // Taken before Orientation is overwritten on the next line.
  const bool orientationChangee = Environnement.Orientation != Orientation;
  Environnement.Orientation = Orientation;
  Environnement.ZoomPlus = ZoomPlus;
  Environnement.ZoomMoins = ZoomMoins;
  Environnement.Explorateur = Explorateur;
  Environnement.CouleurFond = CouleurFond;
  p.AutoPan = AutoPan;
  p.TracerLesNoeuds = TracerLesNoeuds;
  p.TailleCroix = TailleCroix;
  p.EpaisseurCroix = EpaisseurCroix + 1;
  p.TailleSaisie = TailleSaisie + 1;
  p.TailleArcs = TailleArcs + 1;
  p.CouleurNormal = CouleurNormal;
  p.CouleurSelection = CouleurSelection;
  p.CouleurArcLibre = CouleurArcLibre;
  p.CouleurMarque = CouleurMarque;
  p.CouleurSaisie = CouleurSaisie;
  p.CouleurMultiSelection = CouleurMultiSelection;
  p.CouleurSelectionPointDansArc = CouleurSelectionPointDansArc;
  // A colour or orientation change rebuilds the backgrounds; otherwise a size or node-drawing
  // change only repaints the frame; zoom, auto-pan and explorer changes ask for neither.
  if (CouleursChangees || orientationChangee)
    LiensPages.RedessinerFonds();
  else if (taillesChangees)
    LiensPages.InvaliderCadre();
}

// ---------------------------------------------------------------------------
// Image.

BEGIN_MESSAGE_MAP(CPagePreferenceImage, CPagePreferenceCouleurs)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COULEUR_SELECTION, IDC_COULEUR_MULTISELECTION,
                   &CPagePreferenceImage::ChoisirCouleur)
END_MESSAGE_MAP()

CPagePreferenceImage::CPagePreferenceImage()
    : CPagePreferenceCouleurs(IDD_PREFERENCE_IMAGE),
      CouleurSelectionImage(Preferences.CouleurSelectionImage),
      CouleurSelectionMarkImage(Preferences.CouleurSelectionMarkImage) {
  AjouterBouton(IDC_COULEUR_SELECTION, &CouleurSelectionImage);
  AjouterBouton(IDC_COULEUR_MULTISELECTION, &CouleurSelectionMarkImage);
}

void CPagePreferenceImage::OnOK() {
  // The image page has no exchange of its own and stores its two colours every time; only a picked
  // colour redraws the raster windows.
  Preferences.CouleurSelectionImage = CouleurSelectionImage;
  Preferences.CouleurSelectionMarkImage = CouleurSelectionMarkImage;
  if (CouleursChangees) LiensPages.RedessinerImage();
}

// ---------------------------------------------------------------------------
// Digitising.

BEGIN_MESSAGE_MAP(CPagePreferenceSaisie, CPropertyPage)
END_MESSAGE_MAP()

CPagePreferenceSaisie::CPagePreferenceSaisie() : CPropertyPage(IDD_PREFERENCE_SAISIE) {
  // The six buffer settings come through LiensPages, the other five straight from Preferences.
  const ReglagesSaisie r = LiensPages.LireReglagesSaisie();
  ModeSaisie = r.ModeSaisieArc;
  DistanceMinimale = r.DistanceMinimale;
  AngleMinimal = r.AngleMinimal;
  SurfaceMinimale = r.SurfaceMinimale;
  EcartJonction = r.EcartJonction;
  JonctionAutomatique = r.JonctionAutomatique;
  // SaisieContinue is the inverse of SaisieUp: a stored 0 shows checked, and OnOK turns it back
  // the same way.
  SaisieContinue = 1 - Preferences.SaisieUp;
  Locked = Preferences.Locked;
  AutoIntersection = Preferences.AutoIntersection;
  Curseur = Preferences.Curseur;
  Navigation = Preferences.Navigation;
}

void CPagePreferenceSaisie::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_CHOIX1, ModeSaisie);
  // Out of range, the page stays open with the range message instead of
  // dropping every change made on it.
  DDX_Text(pDX, IDC_DISTANCE_MINIMUM, DistanceMinimale);
  DDV_MinMaxInt(pDX, DistanceMinimale, 0, 200);
  DDX_Text(pDX, IDC_ANGLE_MINIMUM, AngleMinimal);
  DDV_MinMaxInt(pDX, AngleMinimal, 0, 100);
  DDX_Text(pDX, IDC_SURFACE_MINIMUM, SurfaceMinimale);
  DDV_MinMaxInt(pDX, SurfaceMinimale, 0, 1000);
  DDX_Check(pDX, IDC_SAISIE_CONTINUE, SaisieContinue);
  DDX_Check(pDX, IDC_JONCTION_AUTO, JonctionAutomatique);
  DDX_Text(pDX, IDC_ECART, EcartJonction);
  DDV_MinMaxInt(pDX, EcartJonction, 2, 10000);
  DDX_Check(pDX, IDC_LOCKED, Locked);
  DDX_Check(pDX, IDC_AUTO_INTERSECTION, AutoIntersection);
  DDX_Radio(pDX, IDC_CHOIX5, Curseur);
  DDX_Radio(pDX, IDC_CHOIX7, Navigation);
}

void CPagePreferenceSaisie::OnOK() {
  // A fresh ReglagesSaisie whose six fields are all set below, so none of its defaults reach the
  // writer.
  ReglagesSaisie r;
  r.ModeSaisieArc = ModeSaisie;
  r.DistanceMinimale = DistanceMinimale;
  r.AngleMinimal = AngleMinimal;
  r.SurfaceMinimale = SurfaceMinimale;
  r.EcartJonction = EcartJonction;
  r.JonctionAutomatique = JonctionAutomatique;
  LiensPages.EcrireReglagesSaisie(r);
  Preferences.SaisieUp = 1 - SaisieContinue;
  Preferences.Locked = Locked;
  Preferences.AutoIntersection = AutoIntersection;
  Preferences.Curseur = Curseur;
  Preferences.Navigation = Navigation;
}

// ---------------------------------------------------------------------------
// Zones.

BEGIN_MESSAGE_MAP(CPagePreferenceZones, CPagePreferenceCouleurs)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COULEUR, IDC_COULEUR, &CPagePreferenceZones::ChoisirCouleur)
END_MESSAGE_MAP()

CPagePreferenceZones::CPagePreferenceZones()
    : CPagePreferenceCouleurs(IDD_PREFERENCE_ZONES),
      RemplirZones(Preferences.RemplirZones),
      ModeRemplissageZones(Preferences.ModeRemplissageZones),
      FermerZonesAuto(Preferences.FermerZonesAuto),
      CouleursTransparentes(Preferences.CouleursTransparentes),
      CouleurZones(Preferences.CouleurZones) {
  AjouterBouton(IDC_COULEUR, &CouleurZones);
}

void CPagePreferenceZones::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_REMPLIR_ZONES, RemplirZones);
  DDX_Radio(pDX, IDC_CHOIX1, ModeRemplissageZones);
  DDX_Check(pDX, IDC_CASE_1041, FermerZonesAuto);
  DDX_Check(pDX, IDC_TRANSPARENTES, CouleursTransparentes);
}

void CPagePreferenceZones::OnOK() {
  Preferences.RemplirZones = RemplirZones;
  Preferences.ModeRemplissageZones = ModeRemplissageZones;
  Preferences.FermerZonesAuto = FermerZonesAuto;
  Preferences.CouleursTransparentes = CouleursTransparentes;
  Preferences.CouleurZones = CouleurZones;
  // Without a colour change the document is still marked for redrawing and the frame repainted, so
  // a filling option takes effect; this happens even when nothing changed.
  if (CouleursChangees) {
    LiensPages.RedessinerFonds();
  } else {
    DocumentCourant.ARedessiner = 1;
    LiensPages.InvaliderCadre();
  }
}

// ---------------------------------------------------------------------------
// Lines.

BEGIN_MESSAGE_MAP(CPagePreferenceCourbes, CPagePreferenceCouleurs)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COULEUR_MINIMUM, IDC_COULEUR_MAXIMUM, &CPagePreferenceCourbes::ChoisirCouleur)
END_MESSAGE_MAP()

CPagePreferenceCourbes::CPagePreferenceCourbes()
    : CPagePreferenceCouleurs(IDD_PREFERENCE_COURBES),
      LigneDegrade(Preferences.LigneDegrade),
      LigneNbDegrade(Preferences.LigneNbDegrade),
      LigneMinDegrade(Preferences.LigneMinDegrade),
      LigneMaxDegrade(Preferences.LigneMaxDegrade),
      Couleur1LigneDegrade(Preferences.Couleur1LigneDegrade),
      Couleur2LigneDegrade(Preferences.Couleur2LigneDegrade) {
  // The gradient colours are plain red, green and blue.
  m_paletteRelative = 0;
  // Only the two gradient ends are colour buttons; these colours bypass PALETTERGB because
  // m_paletteRelative is 0.
  AjouterBouton(IDC_COULEUR_MINIMUM, &Couleur1LigneDegrade);
  AjouterBouton(IDC_COULEUR_MAXIMUM, &Couleur2LigneDegrade);
}

void CPagePreferenceCourbes::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_CHOIX1, LigneDegrade);
  DDX_Text(pDX, IDC_VALEUR_MINIMUM, LigneMinDegrade);
  DDX_Text(pDX, IDC_VALEUR_MAXIMUM, LigneMaxDegrade);
  DDX_Text(pDX, IDC_NOMBRE_1070, LigneNbDegrade);
}

void CPagePreferenceCourbes::OnOK() {
  PreferencesGlobales& p = Preferences;
  bool change = false;
  // Each field is stored only if it differs, and change records whether any did, so an unchanged
  // page asks for no redraw.
  if (p.LigneDegrade != LigneDegrade) p.LigneDegrade = LigneDegrade, change = true;
  // A count outside 1..255 is dropped without a message and the stored one kept.
  if (LigneNbDegrade >= 1 && LigneNbDegrade <= 255 && LigneNbDegrade != p.LigneNbDegrade)
    p.LigneNbDegrade = LigneNbDegrade, change = true;
  // The bounds are stored only when the maximum exceeds the minimum: 5 and 5, or 8 and 2, keep
  // both stored bounds.
  if (LigneMaxDegrade > LigneMinDegrade) {
    if (p.LigneMinDegrade != LigneMinDegrade) p.LigneMinDegrade = LigneMinDegrade, change = true;
    if (p.LigneMaxDegrade != LigneMaxDegrade) p.LigneMaxDegrade = LigneMaxDegrade, change = true;
  }
  if (p.Couleur1LigneDegrade != Couleur1LigneDegrade) p.Couleur1LigneDegrade = Couleur1LigneDegrade, change = true;
  if (p.Couleur2LigneDegrade != Couleur2LigneDegrade) p.Couleur2LigneDegrade = Couleur2LigneDegrade, change = true;
  if (change) LiensPages.RedessinerFonds();
}

// ---------------------------------------------------------------------------
// Arcs.

BEGIN_MESSAGE_MAP(CPagePreferenceArc, CPagePreferenceCouleurs)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COULEUR_SIMPLICITE, IDC_COULEUR_EXTRA_SIMPLICITE,
                   &CPagePreferenceArc::ChoisirCouleur)
  ON_BN_CLICKED(IDC_DEPLACEMENT_LIMITE, &CPagePreferenceArc::ActiverTolerance)
END_MESSAGE_MAP()

CPagePreferenceArc::CPagePreferenceArc()
    : CPagePreferenceCouleurs(IDD_PREFERENCE_ARC),
      DeplacementLimite(Preferences.DeplacementLimite),
      ToleranceDeplacement(Preferences.ToleranceDeplacement),
      LigneEquidistante(Preferences.LigneEquidistante),
      CouleurTestSimplicite(Preferences.CouleurTestSimplicite),
      CouleurTestExtraSimplicite(Preferences.CouleurTestExtraSimplicite) {
  AjouterBouton(IDC_COULEUR_SIMPLICITE, &CouleurTestSimplicite);
  AjouterBouton(IDC_COULEUR_EXTRA_SIMPLICITE, &CouleurTestExtraSimplicite);
}

void CPagePreferenceArc::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DEPLACEMENT_LIMITE, DeplacementLimite);
  DDX_Text(pDX, IDC_TOLERANCE, ToleranceDeplacement);
  DDX_Radio(pDX, IDC_CHOIX1, LigneEquidistante);
}

BOOL CPagePreferenceArc::OnSetActive() {
  const BOOL r = CPagePreferenceCouleurs::OnSetActive();
  // After the base activation the tolerance field follows the check box, as it does on each click
  // of it.
  ActiverTolerance();
  return r;
}

void CPagePreferenceArc::ActiverTolerance() {
  auto* c = static_cast<CButton*>(GetDlgItem(IDC_DEPLACEMENT_LIMITE));
  // Reads the check box itself, not DeplacementLimite, so a click not yet exchanged is followed.
  if (CWnd* tolerance = GetDlgItem(IDC_TOLERANCE)) tolerance->EnableWindow(c && c->GetCheck() == BST_CHECKED);
}

void CPagePreferenceArc::OnOK() {
  Preferences.DeplacementLimite = DeplacementLimite;
  // A tolerance of 0 or less keeps the stored one.
  if (ToleranceDeplacement > 0) Preferences.ToleranceDeplacement = ToleranceDeplacement;
  Preferences.LigneEquidistante = LigneEquidistante;
  Preferences.CouleurTestSimplicite = CouleurTestSimplicite;
  Preferences.CouleurTestExtraSimplicite = CouleurTestExtraSimplicite;
}

// ---------------------------------------------------------------------------
// Web map.

BEGIN_MESSAGE_MAP(CPagePreferenceGoogleMaps, CPropertyPage)
END_MESSAGE_MAP()

CPagePreferenceGoogleMaps::CPagePreferenceGoogleMaps()
    : CPropertyPage(IDD_PREFERENCE_GOOGLEMAPS),
      RafraichirCarteWeb(Environnement.RafraichirCarteWeb),
      LargeurCarteWeb(Environnement.LargeurCarteWeb),
      HauteurCarteWeb(Environnement.HauteurCarteWeb),
      TypeCarteWeb(Environnement.TypeCarteWeb) {}

void CPagePreferenceGoogleMaps::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CASE_1040, RafraichirCarteWeb);
  DDX_Text(pDX, IDC_NOMBRE_1070, LargeurCarteWeb);
  DDV_MinMaxInt(pDX, LargeurCarteWeb, 100, 2000);
  DDX_Text(pDX, IDC_NOMBRE_1071, HauteurCarteWeb);
  DDV_MinMaxInt(pDX, HauteurCarteWeb, 100, 2000);
  DDX_Radio(pDX, IDC_CHOIX1, TypeCarteWeb);
}

void CPagePreferenceGoogleMaps::OnOK() {
  // Stores the four fields without asking for any redraw.
  Environnement.RafraichirCarteWeb = RafraichirCarteWeb;
  Environnement.LargeurCarteWeb = LargeurCarteWeb;
  Environnement.HauteurCarteWeb = HauteurCarteWeb;
  Environnement.TypeCarteWeb = TypeCarteWeb;
}

// ---------------------------------------------------------------------------

void AfficherFeuillePreferences(CWnd* parent) {
  CPropertySheet feuille(Environnement.Texte(" Préférences pour Vantrel", " Preferencías de Vantrel",
                                             " Preferences for Vantrel"),
                         parent);
  // The seven pages are locals that live until DoModal returns; each reads its settings when built
  // here, so a sheet opened again starts from the stored values.
  CPagePreferenceDessin dessin;
  CPagePreferenceImage image;
  CPagePreferenceSaisie saisie;
  CPagePreferenceZones zones;
  CPagePreferenceCourbes courbes;
  CPagePreferenceArc arc;
  CPagePreferenceGoogleMaps carteWeb;
  for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&dessin, &image, &saisie, &zones, &courbes, &arc,
                                                                    &carteWeb})
    feuille.AddPage(page);
  feuille.DoModal();
}
