// The main frame: the one top-level window with the menu bar, the toolbar,
// the status bar with its nine panes and hidden progress bar, the modeless
// bars, the tool mode and the display flags that the view reads.
#pragma once

#include "commun/ModesOutil.h"
#include "geodesy/Helmert.h"
#include "platform/ControlBar.h"
#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/FrameWnd.h"
#include "editing/DialogModifierParIntersection.h"
#include "editing/DialogSaisieArc.h"
#include "editing/DialogSaisieLigne.h"
#include "editing/DialogSaisiePoint.h"
#include "editing/DialogSaisieZone.h"
#include "palette/DialogCouleurCreer.h"
#include "raster/FenetreImage.h"
#include "raster/FenetreZoom.h"
#include "shell/DialogCharte.h"
#include "shell/DialogGlobeCoordonnees.h"

#include <memory>

struct ServeurImagesParam;
class CPaletteLumora;

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame();
  ~CMainFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* pFocusWnd);

  void MettreAJourTitre();
  void ActiverMenus();
  void GriserMenus();
  void DesactiverMenus();
  void ActiverMenuPosition(int position, int drapeaux);
  void AfficherBarreEtat(CString texte);
  // Counts the texts written by AfficherBarreEtat: a progress text held back
  // is not shown over a text written after it.
  unsigned long EcrituresBarreEtat = 0;

  // Enters a tool mode; returns the mode that was current.
  int ChoisirModeOutil(int mode);
  // Ends a temporary tool: back to the digitising or selection mode that
  // suits the document.
  void RetablirModeOutil();
  // The idle text is the current tool's prompt while a tool is on (empty for
  // a tool without one): a command, a menu or a fly-by ends with the prompt
  // back rather than "Ready".
  void GetMessageString(UINT nID, CString& rMessage) const override;

  // Tool commands and options (toolbar).
  void ChoisirSelectionPoint();
  void ChoisirSelectionArc();
  void ChoisirSelectionZone();
  void ChoisirSelectionRectangle();
  void ChoisirSaisiePoint();
  void ChoisirSaisieArc();
  void ChoisirSaisieZone();
  void ChoisirZoomPlus();
  void ChoisirZoomMoins();
  void ChoisirZoomRectangle();
  void ChoisirDeplacementVue();
  void ChoisirQuestionEcran();
  void ChoisirDistancesEcran();
  void BasculerVerrouNoeuds();
  void BasculerAutoIntersection();
  void BasculerRemplissageZones();
  void OuvrirExplorateur();
  void MettreAJourOutil(CCmdUI* pCmdUI);
  void MettreAJourQuestionEcran(CCmdUI* pCmdUI);
  void MettreAJourVerrouNoeuds(CCmdUI* pCmdUI);
  void MettreAJourAutoIntersection(CCmdUI* pCmdUI);
  void MettreAJourRemplissageZones(CCmdUI* pCmdUI);

  // The Display menu.
  void AfficherCharte();
  void ChoisirAmorces();
  void ChoisirCartotheque();
  void BasculerNumerosZones();
  void BasculerFermetureZones();
  void BasculerCles();
  void BasculerValeurs();
  void BasculerSensArcs();
  void Rafraichir();
  void MettreAJourAmorces(CCmdUI* pCmdUI);
  void MettreAJourCartotheque(CCmdUI* pCmdUI);
  void MettreAJourNumerosZones(CCmdUI* pCmdUI);
  void MettreAJourFermetureZones(CCmdUI* pCmdUI);
  void MettreAJourCles(CCmdUI* pCmdUI);
  void MettreAJourValeurs(CCmdUI* pCmdUI);
  void MettreAJourSensArcs(CCmdUI* pCmdUI);

  // Display > Palette (MainFramePaletteEcran.cpp).
  void ChoisirPaletteThematique();
  void ChoisirPaletteImagerie();
  void ChargerPaletteFichier();
  void ChargerPaletteBMP();
  void SauverPalette();
  void ModifierPalette();
  void PermuterPalette();
  void ModifierPaletteBenday();
  void ContrasterPalette();
  void DegraderPalette();
  void ChargerPaletteVelarisk();
  void ChargerPaletteGris();
  void ChargerPaletteNTSC();
  void ChargerPaletteOZV();
  void ChargerPalettePseudoCouleurs();
  void ChargerPaletteTelecouleurs();
  void ChargerPaletteCompocouleurs();
  void ChargerPaletteGIF();

  // The interface language named by a string ("english" gives 2).
  static int LangueDepuisTexte(const char* texte);

  // Status panes 101 to 105.
  void MettreAJourVoletEchelle(CCmdUI* pCmdUI);
  void MettreAJourVoletMode(CCmdUI* pCmdUI);
  void MettreAJourVoletCle(CCmdUI* pCmdUI);
  void MettreAJourVoletValeur(CCmdUI* pCmdUI);
  void MettreAJourVoletZones(CCmdUI* pCmdUI);

  CStatusBar BarreEtat;
  CToolBar BarreOutils;
  // Modeless bars, created hidden with the frame as parent; the tool modes
  // show the digitising palettes.
  CDialogCharte FenetreCharte;
  CDialogGlobeCoordonnees FenetreCoordonnees;
  CDialogSaisiePoint BarreSaisiePoint;
  CDialogSaisieLigne BarreSaisieLigne;
  CDialogSaisieArc BarreSaisieArc;
  CDialogSaisieZone BarreSaisieZone;
  // Document > Automatic arc value increment: shown with tool mode 17.
  CDialogModifierParIntersection BarreIncrementValeur;
  // The palette colour-creation dialog shown modeless by Display > Palette >
  // Modify; its window is created on its first show.
  CDialogCouleurCreer DialogueCouleurCreer;
  int AfficherAmorces = 0;
  int AfficherEchelleGraphique = 1;
  int AfficherNumerosZones = 0;
  int AfficherCles = 0;
  int AfficherValeurs = 0;
  int AfficherFermetureZones = 0;
  int AfficherSensArcs = 0;
  int DrapeauxControle[6] = {0, 0, 0, 0, 0, 0};
  int MenusActifs = 0;
  int ModeOutil = ModeAucun;
  int ModePrecedent = ModeAucun;
  CString InviteModeOutil;
  char NomCapture[260] = "Capture";
  char RepertoireCapture[260] = "";
  int QualiteCapture = 90;
  CProgressCtrl BarreProgression;
  int AfficherCartotheque = 0;
  char FichierCartotheque[260] = {};
  // The 7-parameter transformation shared by the datum dialogs; it keeps
  // the last parameters confirmed until the program ends.
  CHelmert HelmertCalcul;

  DECLARE_MESSAGE_MAP()

 private:
  void CreerBarresModeless();
  void RelierAuCadre();
  // Tool modes: what entering or leaving a mode does to the bars.
  void OublierModeOutil();
  void MontrerBarreDuMode(int mode, bool cleAutomatique);
  // The digitising palettes (MainFramePalettes.cpp): their links, their
  // creation, the Document > Automatic arc value increment command.
  void RelierPalettesAuCadre();
  void CreerPalettes();
  void IncrementerValeursArcs();
  void MettreAJourIncrementerValeurs(CCmdUI* pCmdUI);
  // What the legend editors and cartography pages reach of the frame
  // (MainFrameThematique.cpp).
  void RelierThematiqueAuCadre();
  // Display > Palette: the palette dialogs' redraw link, the refresh after
  // a change, the range's check mark, a standard palette.
  void RelierPaletteEcranAuCadre();
  void RafraichirApresPalette();
  void CocherPlagePalette(UINT choisie);
  void ChargerPaletteStandard(void (CPaletteLumora::*charger)());

 public:
  // Hides the point, line, arc and zone palettes.
  void CacherPalettes();

 private:
  // Every entry of the menu bar in one state (MF_ENABLED, MF_GRAYED or
  // MF_DISABLED); actifs is the new MenusActifs.
  void EtatMenus(UINT etat, int actifs);
  BOOL RealiserPalette(BOOL arrierePlan);

 public:
  // Base > Open (also run once at start-up): the database-open dialog, then
  // the database, the user's preferences, the menus and the backgrounds.
  void OuvrirBase();
  // Base > Close: closes the image, the document, the backgrounds and the
  // database; the preferences are not written.
  void FermerBase();
  // Closing the main window: as Base > Close, and the user's preferences
  // are written before the database closes.
  void OnClose() override;
  // Base > Preferences.
  void AfficherPreferences();

  // Operations that the view, background and raster parts of the frame
  // take over: the Projection menu's check marks, the display list of the
  // open database and its drawing, the raster image. Until then the display
  // list is its web-tile layer alone.
  void CocherMenuProjection();
  // After the study window changed: the screen positions of the editing
  // engine's points, the document's redraw flag, the backgrounds.
  void MettreAJourApresFenetre();
  // After the current projection changed: the study window is projected
  // anew, the screen brought up to date and the menu's check marks set.
  void MettreAJourApresProjection();
  // Rewrites the web-map page of the current window and reloads it, when
  // its window is open.
  void ActualiserCarteWeb();
  void CreerListeAffichage();
  int LibererListeAffichage();
  void RedessinerFenetre();
  // Closes the raster image (asking to save its operations) and resets the
  // image windows: 0 when the user kept the image.
  int FermerImageRaster();
  // The overview of the raster image, and the pixel-selection window with
  // the operation sequence of the image.
  CFenetreImage FenetreImage;
  CFenetreZoom FenetreZoom;
  std::unique_ptr<ServeurImagesParam> Tuiles;

 private:
  void MettreAJourOuvrirBase(CCmdUI* pCmdUI);
  void MettreAJourBaseOuverte(CCmdUI* pCmdUI);
  void Quitter();
  // Closes the raster image and the document with their questions; false
  // when the user kept one open.
  bool FermerImageEtDocument();

  // Image menu (MainFrameImage.cpp): Open, Run, Close, and the update
  // handler of the commands that need a loaded image.
  void RelierRasterAuCadre();
  void OuvrirImage();
  void ExecuterOperations();
  void FermerImage();
  void OnUpdateImage(CCmdUI* pCmdUI);
  // Image > Pixel selection and Image > Vectorise.
  void AfficherSelectionPixels();
  void VectoriserImage();
  // Both image windows destroyed and back to their construction state.
  void ReinitialiserFenetresImage();

  // Window menu (MainFrameFenetre.cpp).
  void ChoisirFenetreEcran();
  void ChoisirFenetreImage();
  void AnnulerZoom();
  void RetablirZoom();
  void OnUpdateAnnulerZoom(CCmdUI* pCmdUI);
  void OnUpdateRetablirZoom(CCmdUI* pCmdUI);
  void AfficherProprietesFenetre();
  void ChoisirFenetreFeuille();
  void ChargerFenetre();
  void SauverFenetre();
  void ChoisirFenetreObjets();
  void ChoisirFenetreValeurs();
  void AjusterFenetreDocument();
  void ChoisirFenetreCoordonnees();
  void ChoisirFenetreProjection();
  void MettreAJourAjusterDocument(CCmdUI* pCmdUI);

  // Projection menu (MainFrameProjection.cpp): the type commands by id, the
  // projection of a mosaic or of an image description, the calculators.
  void ChoisirTypeProjection(UINT id);
  void OnProjectionMosaique();
  void OnProjectionImage();
  void OnCalculProjection();
  void OnCalculDatum();

  // Display > screen capture and the web-map page (MainFrameCarteWeb.cpp).
  void CopierEcran();
  void AfficherCarteWeb();

  // Edit and Display commands on the selection and the screen
  // (MainFrameEdition.cpp).
  void DeselectionnerTout();
  void MarquerSelection();
  void SupprimerSelection();
  void AnnulerEdition();
  void BasculerFenetreCoordonnees();
  void EditerCoordonneesSommet();
  void BasculerEchelleGraphique();
  void MettreAJourMarquerSelection(CCmdUI* pCmdUI);
  void MettreAJourSupprimerSelection(CCmdUI* pCmdUI);
  void MettreAJourAnnulerEdition(CCmdUI* pCmdUI);
  void MettreAJourMenusActifs(CCmdUI* pCmdUI);
  void MettreAJourEditerCoordonnees(CCmdUI* pCmdUI);
  void MettreAJourEchelleGraphique(CCmdUI* pCmdUI);

 public:
  // Writes what the view shows as RepertoireCapture/NomCapture.jpg at
  // QualiteCapture, full size (facteur 1) or half size (2).
  bool EcrireCaptureEcran(int facteur);

 private:
  // Document menu: New, Open, Close, Save, Save as
  // (MainFrameFichiersDocument.cpp).
  void RelierDocumentAuCadre();
  void OnDocumentNouveau();
  void OnDocumentOuvrir();
  void OnDocumentFermer();
  void OnDocumentSauver();
  void OnDocumentSauverSous();
  // Document > New and Open, the imports, the splits and Image > Open: only
  // with the menus enabled, no document open and no raster image loaded.
  void AutoriserSansDocument(CCmdUI* pCmdUI);
  void MettreAJourDocumentModifie(CCmdUI* pCmdUI);

  // Document > Import: Points, Lines, Sections, DXF and Quiral v. 1
  // (MainFrameImports.cpp); a built document is drawn and named.
  void ImporterPoints();
  void ImporterLignes();
  void ImporterSections();
  void ImporterDxf();
  void ImporterVersion1();
  void ApresImport(int resultat);
  // Document > Import > Shapefile, Document > Split > Shapefile and Vantrel
  // (MainFrameShapefile.cpp).
  void ImporterShapefile();
  void DecouperShapefile();
  void DecouperDocument();

  // Document menu: selections, keys and values (MainFrameDocument.cpp).
  void RelierEditionAuCadre();
  void MettreAJourDocumentOuvert(CCmdUI* pCmdUI);
  void MettreAJourZonesOuLignes(CCmdUI* pCmdUI);
  void MettreAJourZones(CCmdUI* pCmdUI);
  void MettreAJourZoneCourante(CCmdUI* pCmdUI);
  void SelectionnerTousObjets();
  void SelectionnerTousArcs();
  void SelectionnerParValeur();
  void SelectionnerArcsExterieurs();
  void ProprietesCles();
  void ListerObjetsParCle();
  void ListerZonesParNumero();
  void ExporterCles();
  void ImporterCles();
  void ModifierZone();
  void EditerAttribut();

  // Arc menu, context menus and deletions (MainFrameArcs.cpp).
  void MettreAJourArcCourant(CCmdUI* pCmdUI);
  void MettreAJourUnArc(CCmdUI* pCmdUI);
  void MettreAJourUnOuDeuxArcs(CCmdUI* pCmdUI);
  void MettreAJourDeuxArcs(CCmdUI* pCmdUI);
  void MettreAJourArcsSelectionnes(CCmdUI* pCmdUI);
  void MettreAJourArcsDeZones(CCmdUI* pCmdUI);
  void MettreAJourArcsEtUneZone(CCmdUI* pCmdUI);
  void MettreAJourDeplacerArcs(CCmdUI* pCmdUI);
  void ProprietesArc();
  void FiltrerArcCourant();
  void GeneraliserArcCourant();
  void DiviserArc();
  void JoindreArcs();
  void FusionnerArcs();
  void FermerArcCourant();
  void DeplacerArcs();
  void SupprimerArcCourant();
  void TesterBoucleArc();
  void TesterIntersectionArc();
  void ExclureArcs();
  void InclureArcs();
  void SupprimerZone();
  void TerminerSuppression();
  void SupprimerToutesZones();
  void ExclureTousArcs();
  void SupprimerArcsLibres();
  void SupprimerCentroidesIsoles();
  void SupprimerTousArcs();
  void ReunirDeuxZones();

  // Document menu over the whole document (MainFrameDocumentEntier.cpp).
  void ProprietesDocument();
  void ChangerDatumDocument();
  void ExporterShapefile();
  void ExporterAscii();
  void ExporterFeuilles();
  void DeplacerDocument();
  void ArrondirSommets();
 public:
  // Indexes of the six check flags in DrapeauxControle.
  static constexpr int ControleCoherence = 0;
  static constexpr int ControleBoucles = 1;
  static constexpr int ControleCentroides = 2;
  static constexpr int ControleCentroidesDoubles = 3;
  static constexpr int ControleSuperposition = 4;
  static constexpr int ControleIntersections = 5;
  // Posted to the frame to show a progress text held back.
  static constexpr UINT MessageProgressionRetenue = WM_APP + 1;

 private:
  // Document > Check (MainFrameControles.cpp).
  void RelierControlesAuCadre();
  // Shows the last progress text that the 50 ms limit held back, once the
  // operation that wrote it is back in the message loop.
  LRESULT AfficherProgressionRetenue(WPARAM, LPARAM);
  void BasculerBoucles();
  void BasculerIntersections();
  void BasculerCentroides(int controle);
  void BasculerCentroidesZones();
  void BasculerCentroidesDoubles();
  void TesterFermetureZones();
  void ToutesVerifications();
  void MettreAJourBoucles(CCmdUI* pCmdUI);
  void MettreAJourIntersections(CCmdUI* pCmdUI);
  void MettreAJourCentroidesZones(CCmdUI* pCmdUI);
  void MettreAJourCentroidesDoubles(CCmdUI* pCmdUI);
  void BasculerCoherence();
  void BasculerSuperposition();
  void TesterValeursArc();
  void TesterFermetureZoneCourante();
  void TesterSuperpositionZoneCourante();
  void TesterFermetureArcs();
  void MettreAJourCoherence(CCmdUI* pCmdUI);
  void MettreAJourTestValeurs(CCmdUI* pCmdUI);
  void MettreAJourSuperposition(CCmdUI* pCmdUI);

  // Document > Clean, Join arcs, Divide arcs, Keys properties > Modify, Add,
  // and the entries that do nothing (MainFrameNettoyage.cpp).
  void NettoyerArcs();
  void SupprimerArcsDoubles();
  void FusionnerArcsConnexes();
  void FiltrerTousArcs();
  void GeneraliserTousArcs();
  void RecalculerCentroides();
  void ReunirZonesMemeValeur();
  void NettoyageTotal();
  void JoindreArcsSepares();
  void JoindreArcsMemeValeur();
  void DiviserAuxNoeuds();
  void DiviserAuxIntersections();
  void TerminerDivision(int compte);
  void ModifierCles();
  void AjouterDocument();
  void RienAFaire();
  void DiviserEnSegments();
  void AjouterSommets();
  void InverserSensArc();
  void MettreAJourLignes(CCmdUI* pCmdUI);
};

class CView;
class CDC;
// The frame's active view, and a device context on its window for windows
// that draw into it directly (released by LibererDCVue).
CView* ObtenirVueActive();
CDC* ObtenirDCVue();
void LibererDCVue(CDC* dc);

// The main frame, set by the frame when it is created (null before).
extern CMainFrame* CadrePrincipal;

// Pane indicators of the status bar, in pane order.
extern const UINT IndicateursBarreEtat[9];
