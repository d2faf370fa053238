// The main frame's Document menu commands over keys, values and selections,
// their enabling rules, and the links through which the editing engine
// repaints the view and reads the tool mode.
#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/DialogListCle.h"
#include "editing/DialogListNumero.h"
#include "editing/DialogModifierValeur.h"
#include "editing/DialogQuiralCles.h"
#include "editing/LiensEdition.h"
#include "editing/TamponSaisie.h"
#include "platform/Curseur.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Document.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/MainFrame.h"
#include "shell/ObjetsGlobaux.h"
#include "shell/PagesPreferences.h"

namespace {

// MFC filter string: description and pattern are separated by '|', and the list ends with '||'.
constexpr const char* kFiltreCles = "Text files (*.txt)|*.txt||";

// Full repaint of the active view, or of the frame when none is active. Installed as
// LiensVue.InvaliderVue, through which the commands below repaint.
void InvaliderVueCadre() {
  if (!CadrePrincipal) return;
  if (CView* vue = CadrePrincipal->GetActiveView())
    vue->Invalidate(TRUE);
  else
    CadrePrincipal->Invalidate(TRUE);
}

}  // namespace

// Fills the callback tables that the editing engine and the preference pages call. The commands in
// this file call LiensVue.InvaliderVue, so they rely on this having run first.
void CMainFrame::RelierEditionAuCadre() {
  LiensVue.InvaliderVue = InvaliderVueCadre;
  // Reports tool mode 0 while no frame exists.
  LiensVue.ModeOutil = [] { return CadrePrincipal ? CadrePrincipal->ModeOutil : 0; };
  // The objects lists' zoom: the study window changes at the view's size and
  // the view repaints (the background canvas is redrawn by its paint).
  LiensVue.ChangerFenetreEtude = [](double x1, double y1, double x2, double y2) {
    // Does nothing without a frame, an open base and a current study window.
    if (!CadrePrincipal || !BaseOuverte.Ouverte || !BaseOuverte.FenetreEtudeCourante) return;
    CView* vue = CadrePrincipal->GetActiveView();
    CRect client(0, 0, 0, 0);
    if (vue) vue->GetClientRect(&client);
    // Does nothing when there is no active view or its client area is empty, so the study window
    // is never given a zero width or height.
    if (client.Width() <= 0 || client.Height() <= 0) return;
    BaseOuverte.FenetreEtudeCourante->ChangerFenetre(BaseOuverte.ProjectionBase, x1, y1, x2, y2, client.Width(),
                                                      client.Height());
    InvaliderVueCadre();
  };
  // The Digitising preference page edits the object buffer's six settings;
  // each squared companion is written with its value.
  LiensPages.LireReglagesSaisie = [] {
    const TamponSaisie& t = TamponSaisieObjet;
    ReglagesSaisie r;
    r.ModeSaisieArc = t.ModeSaisieArcs;
    r.DistanceMinimale = t.DistanceMinimale;
    r.EcartJonction = t.EcartJonction;
    r.AngleMinimal = t.AngleMinimal;
    r.SurfaceMinimale = t.SurfaceMinimale;
    r.JonctionAutomatique = t.JonctionAutomatique;
    return r;
  };
  LiensPages.EcrireReglagesSaisie = [](const ReglagesSaisie& r) {
    TamponSaisie& t = TamponSaisieObjet;
    t.ModeSaisieArcs = r.ModeSaisieArc;
    t.DistanceMinimale = r.DistanceMinimale;
    // Example: a minimum distance of 3 stores 9 in DistanceMinimaleCarre; the junction gap is
    // squared the same way.
    t.DistanceMinimaleCarre = r.DistanceMinimale * r.DistanceMinimale;
    t.EcartJonction = r.EcartJonction;
    t.EcartJonctionCarre = r.EcartJonction * r.EcartJonction;
    t.AngleMinimal = r.AngleMinimal;
    t.SurfaceMinimale = r.SurfaceMinimale;
    t.JonctionAutomatique = r.JonctionAutomatique;
  };
  // A picked colour or a new orientation: the canvas is cleared in the
  // (perhaps new) background colour and the backgrounds drawn over it again;
  // a repaint alone would keep the old background.
  LiensPages.RedessinerFonds = [] {
    // Without a frame, nothing is redrawn.
    if (CadrePrincipal) CadrePrincipal->RedessinerFenetre();
  };
}

// Enabling rules: every one needs the menus enabled and an open document.
void CMainFrame::MettreAJourDocumentOuvert(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert);
}
void CMainFrame::MettreAJourZonesOuLignes(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  // Graphic types 2 and 3, zones and lines, as in the checks' helpers.
  pCmdUI->Enable(MenusActifs && d.Ouvert && (d.TypeGraphique == 2 || d.TypeGraphique == 3));
}
void CMainFrame::MettreAJourZones(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert && DocumentCourant.TypeGraphique == 2);
}
void CMainFrame::MettreAJourZoneCourante(CCmdUI* pCmdUI) {
  const CDocumentVecteur& d = DocumentCourant;
  // Also needs a current object (index 0 or more).
  pCmdUI->Enable(MenusActifs && d.Ouvert && d.TypeGraphique == 2 && d.SelectionObjets.Courant >= 0);
}

void CMainFrame::SelectionnerTousObjets() {
  if (!DocumentCourant.Ouvert) return;
  DocumentCourant.SelectionnerTousObjets();
  LiensVue.InvaliderVue();
}

void CMainFrame::SelectionnerTousArcs() {
  // Refused for documents of graphic type 1.
  if (!DocumentCourant.Ouvert || DocumentCourant.TypeGraphique == 1) return;
  DocumentCourant.SelectionnerTousArcs();
  LiensVue.InvaliderVue();
}

void CMainFrame::SelectionnerParValeur() {
  if (!DocumentCourant.Ouvert) return;
  CDialogSelectionValeur dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  // Selects using the key and value entered, then repaints so the selection shows.
  DocumentCourant.SelectionnerParValeur(dialogue.m_Cle, dialogue.m_Valeur);
  LiensVue.InvaliderVue();
}

void CMainFrame::SelectionnerArcsExterieurs() {
  // Outer arcs can only be selected in zone documents.
  if (!DocumentCourant.Ouvert || DocumentCourant.TypeGraphique != 2) return;
  DocumentCourant.SelectionnerArcsExterieurs();
  LiensVue.InvaliderVue();
}

void CMainFrame::ProprietesCles() {
  if (!DocumentCourant.Ouvert) return;
  CDialogQuiralCles dialogue(this);
  dialogue.DoModal();
}

void CMainFrame::ListerObjetsParCle() {
  if (!DocumentCourant.Ouvert) return;
  CDialogListCle dialogue(this);
  dialogue.DoModal();
}

void CMainFrame::ListerZonesParNumero() {
  if (!DocumentCourant.Ouvert || DocumentCourant.TypeGraphique != 2) return;
  CDialogListNumero dialogue(this);
  dialogue.DoModal();
}

void CMainFrame::ExporterCles() {
  if (!DocumentCourant.Ouvert) return;
  // Save dialog offering Cles.txt, asking before an existing file is overwritten.
  CFileDialog dialogue(FALSE, ".txt", "Cles.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFiltreCles, this);
  if (dialogue.DoModal() != IDOK) return;
  int ecrit;
  {
    CWaitCursor attente;
    ecrit = DocumentCourant.ExporterCles(dialogue.GetPathName());
  }
  // Not "done." where the keys were not written: the export said why.
  if (!ecrit) return;
  AfficherBarreEtat("done.");
}

void CMainFrame::ImporterCles() {
  if (!DocumentCourant.Ouvert) return;
  CFileDialog dialogue(TRUE, ".txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFiltreCles, this);
  if (dialogue.DoModal() != IDOK) return;
  int lu;
  {
    CWaitCursor attente;
    lu = DocumentCourant.ImporterCles(dialogue.GetPathName());
  }
  // A zero result means the file could not be read. A warning replaces the "done." status text.
  if (!lu) {
    AfxMessageBox(Environnement.Texte("Erreur de lecture du fichier !", "Error al leer el archivo !",
                                      "Error reading the file !"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  AfficherBarreEtat("done.");
}

void CMainFrame::ModifierZone() {
  CDocumentVecteur& d = DocumentCourant;
  // Needs a zone document with at least one selected object. The last entry of the selection list
  // is the one edited.
  if (!d.Ouvert || d.TypeGraphique != 2 || d.SelectionObjets.Nombre <= 0) return;
  const int objet = d.SelectionObjets.Elements[d.SelectionObjets.Nombre - 1];
  // Room for MaxTailleCle characters plus the terminator; LireCleValeur fills it, with the value,
  // for the dialog's initial fields.
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur;
  d.LireCleValeur(objet, cle, valeur);
  CDialogModifierValeur dialogue(cle, valeur, this);
  if (dialogue.DoModal() != IDOK) return;
  d.EcrireCleValeur(objet, dialogue.m_Cle, dialogue.m_Valeur);
  // Repaints only when keys or values are displayed.
  if (AfficherCles || AfficherValeurs) LiensVue.InvaliderVue();
}

void CMainFrame::EditerAttribut() {
  CDocumentVecteur& d = DocumentCourant;
  // Works from the current arc index, which is passed as the object to read and write.
  if (!d.Ouvert || d.SelectionArcs.Courant < 0) return;
  const int objet = d.SelectionArcs.Courant;
  char cle[CDocumentVecteur::MaxTailleCle + 1];
  double valeur;
  d.LireCleValeur(objet, cle, valeur);
  CDialogModifierValeur dialogue(cle, valeur, this);
  if (dialogue.DoModal() != IDOK) return;
  // With one selected arc the new key and value are written at once. With several, Yes, No or
  // Cancel decides how far the change goes.
  if (d.SelectionArcs.Nombre <= 1) {
    d.EcrireCleValeur(objet, dialogue.m_Cle, dialogue.m_Valeur);
  } else {
    const int reponse = AfxMessageBox(
        Environnement.Texte("Voulez-vous modifier tous les objets sélectionnés ?",
                            "Desea modificar todos los objetos seleccionados ?",
                            "Are you sure to modify all selected objects ?"),
        MB_YESNOCANCEL | MB_ICONQUESTION);
    if (reponse == IDCANCEL) return;
    if (reponse == IDYES) {
      // Yes writes the key and value to every entry of SelectionObjets.
      for (int k = 0; k < d.SelectionObjets.Nombre; ++k)
        d.EcrireCleValeur(d.SelectionObjets.Elements[k], dialogue.m_Cle, dialogue.m_Valeur);
    } else {
      // No: the current object only, the one the dialog showed.
      d.EcrireCleValeur(objet, dialogue.m_Cle, dialogue.m_Valeur);
    }
  }
  if (AfficherCles || AfficherValeurs) LiensVue.InvaliderVue();
}
