// The tool modes of the main frame: entering a mode (prompt, cursor,
// digitising bar), ending a temporary tool, and the toolbar commands that
// switch modes and tool options.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/TamponSaisie.h"
#include "platform/CmdUI.h"
#include "platform/Curseur.h"
#include "resources/IdentifiantsShell.h"
#include "shell/DialogExplorateur.h"
#include "shell/GestionFonds.h"
#include "shell/DialogDistanceEcran.h"
#include "shell/DialogQuestEcran.h"
#include "shell/TexteModeOutil.h"
#include "database/ListeAffichage.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Inchange tells AppliquerCurseur to leave the present cursor as it is.
enum class Curseur { Fleche, Inchange, Croix, ZoomPlus, ZoomMoins, Deplacement };

void AppliquerCurseur(Curseur c) {
  switch (c) {
    case Curseur::Fleche: ::SetCursor(LoadCursor(nullptr, IDC_ARROW)); break;
    case Curseur::Croix: ::SetCursor(LoadCursor(nullptr, IDC_CROSS)); break;
    case Curseur::ZoomPlus: ::SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CURSEUR_ZOOM_PLUS))); break;
    case Curseur::ZoomMoins:
      ::SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CURSEUR_ZOOM_MOINS)));
      break;
    case Curseur::Deplacement:
      ::SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDC_CURSEUR_DEPLACEMENT)));
      break;
    case Curseur::Inchange: break;
  }
}

// The cursor that entering a mode sets.
Curseur CurseurDuMode(int mode) {
  switch (mode) {
    case ModeSaisiePoint:
    // Point and arc entry keep whatever cursor is already shown.
    case ModeSaisieArc: return Curseur::Inchange;
    case ModeZoomPlus: return Curseur::ZoomPlus;
    case ModeZoomMoins: return Curseur::ZoomMoins;
    case ModeZoomRectangle: return Curseur::Croix;
    case ModeDeplacementVue: return Curseur::Deplacement;
    // Every mode not listed gets the arrow.
    default: return Curseur::Fleche;
  }
}

bool DocumentDeType(int type) { return DocumentCourant.Ouvert && DocumentCourant.TypeGraphique == type; }

}  // namespace

// Hides the point, line, arc and zone palettes.
void CMainFrame::CacherPalettes() {
  for (CPaletteSaisie* palette : std::initializer_list<CPaletteSaisie*>{&BarreSaisiePoint, &BarreSaisieLigne,
                                                                        &BarreSaisieArc, &BarreSaisieZone})
    palette->Cacher();
}

// Runs on each change of mode. It clears the distance display (-1.0), hides the palettes and stops
// continuous entry.
void CMainFrame::OublierModeOutil() {
  FenetreCoordonnees.AfficherDistance(-1.0);
  CacherPalettes();
  TamponSaisieObjet.SaisieContinueActive = 0;
}

// Shows the palette matching both the mode and the document's graphic type. Without an open
// document nothing is shown, and if creation fails the palette is not configured.
void CMainFrame::MontrerBarreDuMode(int mode, bool cleAutomatique) {
  if (!DocumentCourant.Ouvert) return;
  const int type = DocumentCourant.TypeGraphique, attribut = DocumentCourant.TypeAttribut;
  if (mode == ModeSaisiePoint && type == 1) {
    CDialogSaisiePoint& palette = BarreSaisiePoint;
    if (!palette.Creer(this)) return;
    palette.ActiverAjout();
    palette.ActiverCleValeur(attribut);
    if (cleAutomatique) palette.AfficherCleAutomatique();
  } else if ((mode == ModeSaisiePoint || mode == ModeSaisieArc) && type == 3) {
    // Back from a temporary tool the line palette keeps its buttons.
    CDialogSaisieLigne& palette = BarreSaisieLigne;
    // Called from ChoisirModeOutil (cleAutomatique true), the palette is created and shows its
    // tool state. Called from RetablirModeOutil in arc mode, it is only placed, keeping its
    // buttons.
    const bool etatOutil = cleAutomatique || mode == ModeSaisiePoint;
    if (!(etatOutil ? palette.Creer(this) : palette.Placer(this))) return;
    if (etatOutil) palette.MontrerEtatOutil();
    palette.ActiverCleValeur(attribut);
    if (cleAutomatique) palette.AfficherCleAutomatique();
  } else if (mode == ModeSaisieArc && type == 2) {
    if (BarreSaisieArc.Creer(this)) BarreSaisieArc.MontrerEtatOutil();
  } else if (mode == ModeSaisieZone && type == 2) {
    CDialogSaisieZone& palette = BarreSaisieZone;
    if (!palette.Creer(this)) return;
    palette.ActiverCleValeur(attribut);
    if (cleAutomatique) palette.AfficherCleAutomatique();
  }
}

int CMainFrame::ChoisirModeOutil(int mode) {
  // Choosing the current mode does nothing and returns that mode. The palette, cursor and prompt
  // are left as they are.
  if (mode == ModeOutil) return ModeOutil;
  const int avant = ModeOutil;
  // The previous mode is saved so that RetablirModeOutil can return to it after a temporary tool.
  ModePrecedent = ModeOutil;
  ModeOutil = mode;
  OublierModeOutil();
  MontrerBarreDuMode(mode, true);
  AppliquerCurseur(CurseurDuMode(mode));
  InviteModeOutil = TexteChoixModeOutil(mode, Environnement.Langue());
  BarreEtat.SetWindowText(InviteModeOutil);
  return avant;
}

void CMainFrame::RetablirModeOutil() {
  const int p = ModePrecedent;
  int mode;
  // Entry modes and vertex adding come back unchanged. Otherwise a selection mode is chosen from
  // the document's type.
  if (p == ModeSaisiePoint || p == ModeSaisieArc || p == ModeSaisieZone || p == ModeAjoutSommets) {
    mode = p;
  } else if (DocumentDeType(2)) {
    // A zone document keeps zone or point selection. Any other previous mode becomes arc
    // selection.
    mode = p == ModeSelectionZone ? ModeSelectionZone : (p == ModeSelectionPoint ? ModeSelectionPoint : ModeSelectionArc);
  } else if (DocumentDeType(1)) {
    mode = ModeSelectionPoint;
  } else if (DocumentDeType(3)) {
    mode = ModeSelectionArc;
  } else {
    // Without a matching document, ending the screen query returns to the saved mode. Any other
    // tool leaves no mode.
    mode = ModeOutil == ModeRequeteEcran ? p : ModeAucun;
  }
  // The saved mode is used up, so a second restore does not reuse it.
  ModePrecedent = ModeAucun;
  if (mode == ModeIncrementValeur) mode = ModeSelectionArc;
  ModeOutil = mode;
  OublierModeOutil();
  MontrerBarreDuMode(mode, false);
  const char* texte = TexteRetourModeOutil(mode, Environnement.Langue());
  InviteModeOutil = texte;
  BarreEtat.SetWindowText(texte);
  // The range test relies on the selection modes' values lying between ModeSelectionPoint and
  // ModeSelectionRectangle. Modes not listed keep their cursor.
  const bool fleche = texte[0] == '\0' || (mode >= ModeSelectionPoint && mode <= ModeSelectionRectangle) ||
                      mode == ModeSaisieZone || mode == ModePalette || mode == ModeAjoutSommets ||
                      mode == ModeDivisionArc || mode == ModeDeplacementSelection;
  if (fleche) AppliquerCurseur(Curseur::Fleche);
}

void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const {
  // A tool's prompt, empty for the tools that have none (screen query,
  // palette), stays; the library's idle text is that of no tool.
  if (nID == AFX_IDS_IDLEMESSAGE && ModeOutil != ModeAucun) {
    // While any tool is active, the idle text is replaced by the tool's prompt.
    rMessage = InviteModeOutil;
    return;
  }
  CFrameWnd::GetMessageString(nID, rMessage);
}

// ---------------------------------------------------------------------------
// Commands.

void CMainFrame::ChoisirSelectionPoint() { ChoisirModeOutil(ModeSelectionPoint); }
void CMainFrame::ChoisirSelectionArc() { ChoisirModeOutil(ModeSelectionArc); }
void CMainFrame::ChoisirSelectionZone() { ChoisirModeOutil(ModeSelectionZone); }
void CMainFrame::ChoisirSelectionRectangle() { ChoisirModeOutil(ModeSelectionRectangle); }
void CMainFrame::ChoisirSaisiePoint() { ChoisirModeOutil(ModeSaisiePoint); }

void CMainFrame::ChoisirSaisieArc() {
  // Arc entry is accepted only for zone or line documents. Otherwise the command is ignored.
  if (DocumentDeType(2) || DocumentDeType(3)) ChoisirModeOutil(ModeSaisieArc);
}

void CMainFrame::ChoisirSaisieZone() {
  if (DocumentDeType(2)) ChoisirModeOutil(ModeSaisieZone);
}

void CMainFrame::ChoisirZoomPlus() { ChoisirModeOutil(ModeZoomPlus); }
void CMainFrame::ChoisirZoomMoins() { ChoisirModeOutil(ModeZoomMoins); }
void CMainFrame::ChoisirZoomRectangle() { ChoisirModeOutil(ModeZoomRectangle); }
void CMainFrame::ChoisirDeplacementVue() { ChoisirModeOutil(ModeDeplacementVue); }

void CMainFrame::ChoisirQuestionEcran() {
  // The query window and the query tool come and go together.
  if (!FenetreQuestion.m_hWnd) {
    if (!FenetreQuestion.Afficher(this)) return;
    ChoisirModeOutil(ModeRequeteEcran);
    // The window lists what the open database and document hold: nothing
    // may close or replace them under it (its closing enables the menus).
    GriserMenus();
    return;
  }
  FenetreQuestion.OnClose();
}

void CMainFrame::ChoisirDistancesEcran() {
  // The menus are greyed before the distance window opens, and the distance buffer is emptied
  // before the tool starts.
  GriserMenus();
  FenetreDistance.Creer(this);
  TamponDistanceEcran.Vider();
  ChoisirModeOutil(ModeDistanceEcran);
}

void CMainFrame::BasculerVerrouNoeuds() { Preferences.Locked = !Preferences.Locked; }
void CMainFrame::BasculerAutoIntersection() { Preferences.AutoIntersection = !Preferences.AutoIntersection; }

void CMainFrame::BasculerRemplissageZones() {
  Preferences.RemplirZones = !Preferences.RemplirZones;
  // A change of zone filling needs the whole document redrawn, not just the frame repainted.
  DocumentCourant.ARedessiner = 1;
  Invalidate(TRUE);
}

void CMainFrame::OuvrirExplorateur() {
  // Without a background list there is nothing to explore.
  if (!Fonds.Liste) return;
  CDialogExplorateur explorateur(Fonds.Liste, this);
  explorateur.DoModal();
}

// ---------------------------------------------------------------------------
// Update handlers.

namespace {
// The second type defaults to 0, so a single type can be tested.
bool TypeParmi(int a, int b = 0) {
  return DocumentCourant.Ouvert && (DocumentCourant.TypeGraphique == a || DocumentCourant.TypeGraphique == b);
}
}  // namespace

// Looks up the command's identifier in the table. Identifiers not in the table are left untouched.
void CMainFrame::MettreAJourOutil(CCmdUI* pCmdUI) {
  struct Regle {
    UINT id;
    int mode;
    int type1, type2;  // 0, 0: any document or none
  };
  static const Regle regles[] = {
      {ID_OUTIL_SELECTION_POINT, ModeSelectionPoint, 1, 2},  {ID_OUTIL_SELECTION_ARC, ModeSelectionArc, 2, 3},
      {ID_OUTIL_SELECTION_ZONE, ModeSelectionZone, 2, 2},    {ID_OUTIL_SELECTION_RECTANGLE, ModeSelectionRectangle, 2, 3},
      {ID_OUTIL_SAISIE_POINT, ModeSaisiePoint, 1, 2},        {ID_OUTIL_SAISIE_ARC, ModeSaisieArc, 2, 3},
      {ID_OUTIL_SAISIE_ZONE, ModeSaisieZone, 2, 2},          {ID_OUTIL_ZOOM_PLUS, ModeZoomPlus, 0, 0},
      {ID_OUTIL_ZOOM_MOINS, ModeZoomMoins, 0, 0},            {ID_OUTIL_ZOOM_RECTANGLE, ModeZoomRectangle, 0, 0},
      {ID_OUTIL_DEPLACEMENT, ModeDeplacementVue, 0, 0},
  };
  for (const Regle& r : regles) {
    if (r.id != pCmdUI->m_nID) continue;
    // A rule with type1 0 is enabled whenever the menus are active. For example, rule
    // {ID_OUTIL_SAISIE_POINT, 1, 2} needs an open point or zone document.
    pCmdUI->Enable(MenusActifs && (r.type1 == 0 || TypeParmi(r.type1, r.type2)));
    pCmdUI->SetCheck(ModeOutil == r.mode);
    return;
  }
}

void CMainFrame::MettreAJourQuestionEcran(CCmdUI* pCmdUI) {
  const bool entrees = Fonds.Liste && Fonds.Liste->Nombre > 0;
  // While the menus are greyed, the button stays enabled only while the query tool is on, so it
  // can still close the query window.
  pCmdUI->Enable(MenusActifs ? entrees : ModeOutil == ModeRequeteEcran);
  pCmdUI->SetCheck(ModeOutil == ModeRequeteEcran);
}

void CMainFrame::MettreAJourVerrouNoeuds(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs);
  // The check mark follows the preference that BasculerVerrouNoeuds toggles.
  pCmdUI->SetCheck(Preferences.Locked != 0);
}

void CMainFrame::MettreAJourAutoIntersection(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs);
  pCmdUI->SetCheck(Preferences.AutoIntersection != 0);
}

void CMainFrame::MettreAJourRemplissageZones(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs);
  pCmdUI->SetCheck(Preferences.RemplirZones != 0);
}
