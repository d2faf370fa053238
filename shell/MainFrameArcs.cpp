// The main frame's Arc menu, the arc, zone and arc-set context menus, the
// Document menu's zone and arc deletions: their enabling
// rules, questions and messages around the editing engine's operations.
#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "document/DocumentVecteur.h"
#include "editing/DialoguesArc.h"
#include "editing/DialoguesZones.h"
#include "editing/LiensEdition.h"
#include "commun/PreferencesGlobales.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/MainFrame.h"

#include <cstdio>
#include <cstring>

namespace {

// The menus are enabled and a document of the required kind is open.
bool ZonesOuLignes(const CDocumentVecteur& d) {
  // Graphic type 2 or 3, with no MenusActifs test; the update handlers add that test themselves.
  return d.Ouvert && (d.TypeGraphique == 2 || d.TypeGraphique == 3);
}
// Type 2 alone: the kind whose arcs carry left and right zones.
bool Zones(const CDocumentVecteur& d) {
  return d.Ouvert && d.TypeGraphique == 2;
}

// Courant at -1 marks no current object; ViderSelectionArcs empties the arc side the same way.
void ViderSelections(CDocumentVecteur& d) {
  d.SelectionObjets.Nombre = 0;
  d.SelectionObjets.Courant = -1;
  d.ViderSelectionArcs();
}

// Yes of a Yes/No/Cancel question.
bool Confirmer(const char* francais, const char* espagnol, const char* anglais) {
  // No, Cancel or closing the box all count as a refusal.
  return AfxMessageBox(Environnement.Texte(francais, espagnol, anglais), MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES;
}

// The zone number of the last selected object, -1 with none.
int ZoneSelectionnee(const CDocumentVecteur& d) {
  // With Elements {5, 12} and Nombre 2, object 12 is taken and NumerosZones[12] returned; an
  // object index outside 0 to NombreObjets-1 also gives -1.
  if (d.SelectionObjets.Nombre < 1) return -1;
  const int objet = d.SelectionObjets.Elements[d.SelectionObjets.Nombre - 1];
  return objet >= 0 && objet < d.NombreObjets ? d.NumerosZones[objet] : -1;
}

// Palette entries of the zone numbers shown before the arc properties.
constexpr int kEntreeNumeroZone = 249;
// Used through PALETTEINDEX, so the colours are whatever the realised palette holds at these
// entries.
constexpr int kEntreeFondNumeroZone = 255;

// Writes the numbers of the arc's zones at their positions on the view, so
// that the user sees which zone is which side before editing them.
void MontrerZonesArc(const CDocumentVecteur& d, const CArc& arc) {
  // A null device context leaves nothing drawn; otherwise the old font is put back before
  // LibererDCVue releases it.
  CDC* dc = ObtenirDCVue();
  if (!dc) return;
  CGdiObject* anciennePolice = dc->SelectStockObject(ANSI_VAR_FONT);
  dc->SetTextColor(PALETTEINDEX(kEntreeNumeroZone));
  dc->SetBkColor(PALETTEINDEX(kEntreeFondNumeroZone));
  dc->SetBkMode(OPAQUE);
  for (int zone : {arc.ZoneGauche, arc.ZoneDroite}) {
    int x, y;
    d.PositionEcranZone(zone, x, y);
    // Values under 20 are not drawn, nor are positions outside the client area; ProprietesArc
    // likewise turns a right side under 20 into the 2 or 18 of its visibility choice.
    if (zone < 20 || x < 0 || y < 0 || x >= Environnement.LargeurClient || y >= Environnement.HauteurClient) continue;
    char texte[16];
    std::snprintf(texte, sizeof texte, "%-d", zone);
    dc->TextOut(x - 4, y - 6, texte, static_cast<int>(std::strlen(texte)));
  }
  dc->SelectObject(anciennePolice);
  LibererDCVue(dc);
}

}  // namespace

// ---------------------------------------------------------------------------
// Enabling rules.

void CMainFrame::MettreAJourArcCourant(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  // A current arc is enough here, even with several arcs selected.
  pCmdUI->Enable(MenusActifs && ZonesOuLignes(d) && d.SelectionArcs.Courant >= 0);
}
void CMainFrame::MettreAJourUnArc(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  pCmdUI->Enable(MenusActifs && ZonesOuLignes(d) && d.SelectionArcs.Nombre == 1);
}
void CMainFrame::MettreAJourUnOuDeuxArcs(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  pCmdUI->Enable(MenusActifs && ZonesOuLignes(d) && (d.SelectionArcs.Nombre == 1 || d.SelectionArcs.Nombre == 2));
}
void CMainFrame::MettreAJourDeuxArcs(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  pCmdUI->Enable(MenusActifs && ZonesOuLignes(d) && d.SelectionArcs.Nombre == 2);
}
void CMainFrame::MettreAJourArcsSelectionnes(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  pCmdUI->Enable(MenusActifs && ZonesOuLignes(d) && d.SelectionArcs.Nombre >= 1);
}
void CMainFrame::MettreAJourArcsDeZones(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  pCmdUI->Enable(MenusActifs && Zones(d) && d.SelectionArcs.Nombre >= 1);
}
void CMainFrame::MettreAJourArcsEtUneZone(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  // Exactly one selected object, besides at least one selected arc, in a zone document.
  pCmdUI->Enable(MenusActifs && Zones(d) && d.SelectionArcs.Nombre >= 1 && d.SelectionObjets.Nombre == 1);
}
void CMainFrame::MettreAJourDeplacerArcs(CCmdUI* pCmdUI) {
  // The same enabling as the current-arc rule, checked while the move tool is on.
  MettreAJourArcCourant(pCmdUI);
  pCmdUI->SetCheck(ModeOutil == ModeDeplacementSelection);
}

// ---------------------------------------------------------------------------
// Arc menu and arc context menus.

void CMainFrame::DiviserArc() {
  if (!ZonesOuLignes(DocumentCourant) || DocumentCourant.SelectionArcs.Courant < 0) return;
  // The next click in the view divides the current arc, then the tool ends.
  DesactiverMenus();
  ChoisirModeOutil(ModeDivisionArc);
}

void CMainFrame::JoindreArcs() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d)) return;
  const int n = d.SelectionArcs.Nombre;
  // One arc is closed on itself, and the view is redrawn only if FermerArc reports success; with
  // Elements {4, 9, 7} and n 3, arcs 9 and 7, the last two selected, are joined.
  if (n == 1) {
    if (d.FermerArc(d.SelectionArcs.Courant)) LiensVue.InvaliderVue();
    return;
  }
  // An empty selection does nothing.
  if (n < 2) return;
  d.JoindreDeuxArcs(d.SelectionArcs.Elements[n - 2], d.SelectionArcs.Elements[n - 1]);
  LiensVue.InvaliderVue();
}

void CMainFrame::FusionnerArcs() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d) || d.SelectionArcs.Nombre != 2) return;
  // The second selected arc is kept and absorbs the first.
  d.FusionnerDeuxArcs(d.SelectionArcs.Elements[1], d.SelectionArcs.Elements[0]);
  LiensVue.InvaliderVue();
}

void CMainFrame::FermerArcCourant() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d) || d.SelectionArcs.Nombre < 1) return;
  // The result of FermerArc is ignored here, and the view is redrawn in any case.
  d.FermerArc(d.SelectionArcs.Courant);
  LiensVue.InvaliderVue();
}

void CMainFrame::DeplacerArcs() {
  if (!ZonesOuLignes(DocumentCourant) || DocumentCourant.SelectionArcs.Courant < 0) return;
  // MettreAJourDeplacerArcs shows this mode as a check on the menu item.
  ChoisirModeOutil(ModeDeplacementSelection);
}

void CMainFrame::SupprimerArcCourant() {
  CDocumentVecteur& d = DocumentCourant;
  if (!ZonesOuLignes(d) || d.SelectionArcs.Nombre != 1) return;
  if (!Confirmer("Etes-vous sûr de vouloir supprimer cet arc ?", "Desea realmente suprimir este arco ?",
                 "Are you sure to want to delete this arc ?"))
    return;
  const int a = d.SelectionArcs.Courant;
  // The index is checked only after the question has been answered.
  if (a < 0 || a >= d.NombreArcs) return;
  // The arc is handed to EnregistrerArc while it still exists, before SupprimerArc removes it.
  d.EnregistrerArc(0, d.Arcs[a], 2);
  d.SupprimerArc(a);
  d.ViderSelectionArcs();
  // In a lines document the object selection is emptied as well.
  if (d.TypeGraphique == 3) {
    d.SelectionObjets.Nombre = 0;
    d.SelectionObjets.Courant = -1;
  }
  d.Modifie = d.ARedessiner = 1;
  LiensVue.InvaliderVue();
}

void CMainFrame::TesterBoucleArc() {
  CDocumentVecteur& d = DocumentCourant;
  const int a = d.SelectionArcs.Courant;
  if (!ZonesOuLignes(d) || a < 0 || a >= d.NombreArcs || !d.Arcs[a]) return;
  double x, y;
  // TesterBoucle returning true means the arc is not simple; the point it writes into x and y is
  // not used here.
  if (d.Arcs[a]->TesterBoucle(x, y))
    AfxMessageBox(Environnement.Texte("L'arc n'est pas simple !", "El arco no es simple !", "This is not a simple arc !"),
                  MB_OK);
  else
    AfxMessageBox(Environnement.Texte("L'arc est simple.", "El arco es simple.", "This is a simple arc."), MB_OK);
}

void CMainFrame::TesterIntersectionArc() {
  CDocumentVecteur& d = DocumentCourant;
  const int a = d.SelectionArcs.Courant;
  if (!ZonesOuLignes(d) || a < 0 || a >= d.NombreArcs || !d.Arcs[a]) return;
  // The arc is compared with each other non-null arc in turn, stopping at the first contact; the
  // coordinates and indexes written by TesterIntersection are ignored.
  bool contact = false;
  for (int b = 0; b < d.NombreArcs && !contact; ++b) {
    if (b == a || !d.Arcs[b]) continue;
    double x, y;
    int i, j;
    contact = d.Arcs[a]->TesterIntersection(d.Arcs[b], x, y, i, j) != 0;
  }
  if (contact)
    AfxMessageBox(Environnement.Texte("L'arc n'est pas extra-simple !", "El arco no es extra-simple !",
                                      "The arc is not extra-simple !"),
                  MB_OK);
  else
    AfxMessageBox(
        Environnement.Texte("L'arc est extra-simple.", "El arco es extra-simple.", "The arc is extra-simple."), MB_OK);
}

void CMainFrame::ExclureArcs() {
  CDocumentVecteur& d = DocumentCourant;
  if (!Zones(d) || d.SelectionArcs.Nombre < 1) return;
  // With no selected object, the arcs are excluded with the arguments 0 and -1 after a Yes/No
  // question whose default is No; otherwise they are excluded with 1 and the zone of the last
  // selected object, without a question.
  if (d.SelectionObjets.Nombre < 1) {
    const int reponse = AfxMessageBox(Environnement.Texte("Etes-vous sûr de vouloir exclure tous les arcs sélectionnés ?",
                                                          "Desea realmente excluir todos los arcos seleccionados ?",
                                                          "Are you sure to want to exclude all selected arcs ?"),
                                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (reponse != IDYES) return;
    d.ExclureArcsSelectionnes(0, -1);
  } else {
    d.ExclureArcsSelectionnes(1, ZoneSelectionnee(d));
  }
  LiensVue.InvaliderVue();
}

void CMainFrame::InclureArcs() {
  CDocumentVecteur& d = DocumentCourant;
  if (!Zones(d) || d.SelectionArcs.Nombre < 1) return;
  // -1 when no object is selected or its index is out of range; then nothing is included.
  const int z = ZoneSelectionnee(d);
  if (z == -1) return;
  // InclureArcsSelectionnes returns how many arcs it left out; any such arc brings the message.
  const int laisses = d.InclureArcsSelectionnes(z);
  LiensVue.InvaliderVue();
  if (laisses > 0)
    AfxMessageBox(Environnement.Texte("Un arc n'a pas pu être inclu car il appartient déjà à deux zones !",
                                      "Un arco no se incluyo : ya tiene dos zonas adyacentes ! Usa exluir arcos primero.",
                                      "An arc could not be include because it already belongs to two zones !"),
                  MB_OK);
}

void CMainFrame::ProprietesArc() {
  CDocumentVecteur& d = DocumentCourant;
  const int a = d.SelectionArcs.Courant;
  if (!ZonesOuLignes(d) || a < 0 || a >= d.NombreArcs || !d.Arcs[a]) return;
  CArc& arc = *d.Arcs[a];
  // The zone numbers are drawn before the modal dialog opens, so they stay visible beside it.
  if (d.TypeGraphique == 2) MontrerZonesArc(d, arc);
  CDialogArcProprietes dialogue(arc, this);
  const int reponse = dialogue.DoModal();
  // A lines document shows the dialog for information only.
  if (reponse == IDOK && d.TypeGraphique == 2) {
    // Only a side whose value actually changes sets Modifie and ARedessiner and calls
    // ViderJournal.
    auto ranger = [&](int& cote, int valeur) {
      if (cote == valeur) return;
      cote = valeur;
      d.Modifie = d.ARedessiner = 1;
      d.ViderJournal();
    };
    ranger(arc.ZoneGauche, dialogue.m_ZoneGauche);
    ranger(arc.ZoneDroite, dialogue.m_ZoneDroite);
    // A right side under 20 after the edit becomes 2 when the dialog's visible box is set, 18
    // otherwise, and always marks the document modified; for example, an entered 5 is stored and
    // then replaced by 2 or 18.
    if (arc.ZoneDroite < 20) {
      arc.ZoneDroite = dialogue.m_Visible ? 2 : 18;
      d.Modifie = d.ARedessiner = 1;
      d.ViderJournal();
    }
  }
  // The view is invalidated even after Cancel, which also erases the zone numbers drawn over it.
  LiensVue.InvaliderVue();
}

void CMainFrame::FiltrerArcCourant() {
  CDocumentVecteur& d = DocumentCourant;
  const int a = d.SelectionArcs.Courant;
  // Only Ouvert is tested here, not the graphic type; FiltrerArc takes its parameter from
  // Preferences.SurfaceLissage, not from the dialog object.
  if (!d.Ouvert || a < 0 || a >= d.NombreArcs) return;
  CDialogFiltrer dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  d.FiltrerArc(a, Preferences.SurfaceLissage);
  LiensVue.InvaliderVue();
}

void CMainFrame::GeneraliserArcCourant() {
  CDocumentVecteur& d = DocumentCourant;
  const int a = d.SelectionArcs.Courant;
  if (!d.Ouvert || a < 0 || a >= d.NombreArcs) return;
  CDialogGeneraliser dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  // The view is redrawn only when GeneraliserArc reports a change.
  if (d.GeneraliserArc(a, Preferences.MethodeGeneralisation, Preferences.HauteurGeneralisation,
                       Preferences.PointsGeneralisation))
    LiensVue.InvaliderVue();
}

// ---------------------------------------------------------------------------
// Zone context menu and the Document menu's deletions.

void CMainFrame::SupprimerZone() {
  CDocumentVecteur& d = DocumentCourant;
  if (!Zones(d) || d.SelectionObjets.Nombre < 1) return;
  const int reponse = AfxMessageBox(Environnement.Texte("Voulez-vous également supprimer les arcs libres de cette zone ?",
                                                        "Desea también eliminar los arcos libres de la zona ?",
                                                        "Are you sure to want to delete the free arcs of this zone ?"),
                                    MB_YESNOCANCEL | MB_ICONQUESTION);
  if (reponse == IDCANCEL) return;
  // The last selected object is deleted: Yes also deletes its free arcs, No keeps them, and Cancel
  // has already returned.
  d.SupprimerObjet(d.SelectionObjets.Elements[d.SelectionObjets.Nombre - 1], reponse == IDYES);
  d.ViderJournal();
  ViderSelections(d);
  d.Modifie = d.ARedessiner = 1;
  LiensVue.InvaliderVue();
}

// The common ending of the deletions below: both selections emptied, the document marked modified
// and to be redrawn, the view invalidated.
void CMainFrame::TerminerSuppression() {
  ViderSelections(DocumentCourant);
  DocumentCourant.Modifie = DocumentCourant.ARedessiner = 1;
  LiensVue.InvaliderVue();
}

void CMainFrame::SupprimerToutesZones() {
  // The question is asked only for a zone document.
  if (!Zones(DocumentCourant) ||
      !Confirmer("Etes-vous sûr de vouloir supprimer toutes les zones ?", "Desea realmente eliminar todas las zonas ?",
                 "Are you sure to want to delete all zones ?"))
    return;
  DocumentCourant.SupprimerToutesZones();
  TerminerSuppression();
}

void CMainFrame::ExclureTousArcs() {
  if (!Zones(DocumentCourant) ||
      !Confirmer("Etes-vous sûr de vouloir exclure tous les arcs ?", "Desea realmente excluir todos los arcos ?",
                 "Are you sure to want to exclude all arcs ?"))
    return;
  DocumentCourant.ExclureTousArcs();
  TerminerSuppression();
}

void CMainFrame::SupprimerArcsLibres() {
  if (!Zones(DocumentCourant) ||
      !Confirmer("Etes-vous sûr de vouloir supprimer tous les arcs libres ?",
                 "Desea realmente eliminar todos los arcos libres ?", "Are you sure to want to delete all free arcs ?"))
    return;
  DocumentCourant.SupprimerArcsLibres();
  TerminerSuppression();
}

void CMainFrame::SupprimerCentroidesIsoles() {
  if (!Zones(DocumentCourant) ||
      !Confirmer("Etes-vous sûr de vouloir supprimer toutes les zones sans arc ?",
                 "Desea realmente eliminar todas las zonas sin arcos ?",
                 "Are you sure to want to delete all zones with no arcs ?"))
    return;
  DocumentCourant.SupprimerCentroidesIsoles();
  TerminerSuppression();
}

void CMainFrame::SupprimerTousArcs() {
  if (!Zones(DocumentCourant)) return;
  CDialogQuiralSupprimerTousLesArcs dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  DocumentCourant.SupprimerTousArcs(dialogue.m_Choix);
  TerminerSuppression();
}

void CMainFrame::ReunirDeuxZones() {
  CDocumentVecteur& d = DocumentCourant;
  if (!Zones(d)) return;
  CDialogQuiralReunirDeuxZones dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  // On failure a message is shown and the document's flags are left untouched.
  if (!d.ReunirDeuxZones(dialogue.m_ZoneConservee, dialogue.m_ZoneSupprimee, dialogue.m_MemeCleValeur,
                         dialogue.m_ArcCommun)) {
    AfxMessageBox(Environnement.Texte("Opération non effectuée.", "Operacioñ no cumplida.", "Not done."),
                  MB_OK | MB_ICONINFORMATION);
    return;
  }
  d.Modifie = d.ARedessiner = 1;
  LiensVue.InvaliderVue();
}
