// The Document menu's New, Open, Close, Save and Save as, with their
// enabling rules.
#include "commun/ModesOutil.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/DialogQuiralNouveau.h"
#include "platform/FileDialog.h"
#include "raster/ImageVectorisation.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/MainFrame.h"

#include <string>

void CMainFrame::RelierDocumentAuCadre() {
  // Saving a document without a path (Save, and the question of Close)
  // goes through Save as.
  Liens.SauverSous = [] { return DocumentCourant.SauverSous(); };
}

void CMainFrame::OnDocumentNouveau() {
  if (DocumentCourant.Ouvert) return;
  CDialogQuiralNouveau dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  if (!DocumentCourant.CreerEntete(dialogue.m_Nom, dialogue.m_Echelle, dialogue.m_Operateur,
                                   dialogue.m_ChoixGraphique, dialogue.m_ChoixAttribut + 1, dialogue.m_TailleCle))
    return;
  MettreAJourTitre();
}

void CMainFrame::OnDocumentOuvrir() {
  if (DocumentCourant.Ouvert) return;
  // The file must be there: a name typed that is not is said by the dialog,
  // which stays open.
  CFileDialog dialogue(TRUE, ".car", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                       CDocumentVecteur::FiltreDocuments, this);
  if (dialogue.DoModal() != IDOK) return;
  const std::string chemin = CDocumentVecteur::CheminSansCar(dialogue.GetPathName());
  if (!DocumentCourant.LireDocument(chemin.c_str())) return;
  MettreAJourTitre();
  Invalidate(TRUE);
}

void CMainFrame::OnDocumentFermer() {
  if (!DocumentCourant.Fermer()) return;
  MettreAJourTitre();
  Invalidate(TRUE);
  ChoisirModeOutil(ModeAucun);
}

void CMainFrame::OnDocumentSauver() {
  if (DocumentCourant.Ouvert) DocumentCourant.Sauver();
}

void CMainFrame::OnDocumentSauverSous() {
  if (DocumentCourant.Ouvert) DocumentCourant.SauverSous();
}

void CMainFrame::AutoriserSansDocument(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && !DocumentCourant.Ouvert && !ImageCourante.Chargee);
}

void CMainFrame::MettreAJourDocumentModifie(CCmdUI* pCmdUI) {
  pCmdUI->Enable(MenusActifs && DocumentCourant.Ouvert && DocumentCourant.Modifie);
}
