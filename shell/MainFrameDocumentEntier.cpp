// The main frame's Document menu commands over the whole document: its
// properties, the datum change, the three exports, the displacement and the
// accuracy of the vertices, each through its dialog.
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/DialoguesDocument.h"
#include "editing/DialoguesExport.h"
#include "editing/LiensEdition.h"
#include "editing/TamponSaisie.h"
#include "geodesy/Molodensky.h"
#include "geodesy/Projection.h"
#include "platform/Curseur.h"
#include "shell/MainFrame.h"

#include <cstring>

namespace {

// The current projection is a UTM projection (the exports' north box).
bool ProjectionUtm() {
  return BaseOuverte.ProjectionBase && BaseOuverte.ProjectionBase->Type == CProjection::TypeUtm;
}

// Copies a typed text into a header field, cut to its size.
void CopierChamp(char* champ, std::size_t taille, const CString& texte) {
  std::strncpy(champ, static_cast<const char*>(texte), taille - 1);
  champ[taille - 1] = '\0';
}

}  // namespace

void CMainFrame::ProprietesDocument() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert) return;
  CDialogQuiralProprietes dialogue(d, this);
  if (dialogue.DoModal() != IDOK) return;
  auto changer = [&d]() { d.Modifie = d.ARedessiner = 1; };
  if (dialogue.m_Echelle != d.Echelle) {
    d.Echelle = dialogue.m_Echelle;
    changer();
  }
  if (dialogue.m_Nom != CString(d.Nom)) {
    CopierChamp(d.Nom, sizeof d.Nom, dialogue.m_Nom);
    changer();
    MettreAJourTitre();
  }
  if (dialogue.m_Operateur != CString(d.Operateur)) {
    CopierChamp(d.Operateur, sizeof d.Operateur, dialogue.m_Operateur);
    changer();
  }
  if (dialogue.m_Fin != d.Fin) {
    d.Fin = dialogue.m_Fin;
    changer();
  }
  // The box is offered for change: a change is kept like the others.
  if (dialogue.m_Test != d.Test) {
    d.Test = dialogue.m_Test;
    changer();
  }
}

void CMainFrame::ChangerDatumDocument() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert) return;
  CDialogQuiralDatum dialogue(d.Datum, HelmertCalcul, this);
  if (dialogue.DoModal() != IDOK) return;
  HelmertCalcul = dialogue.m_Helmert;
  if (dialogue.m_Transformer) {
    const double* c = dialogue.m_Courant;
    const double* n = dialogue.m_Nouveau;
    CWaitCursor attente;
    if (dialogue.m_Methode == 1) {
      CHelmert& helmert = dialogue.m_Helmert;
      helmert.DefinirEllipsoides(c[0], c[1], n[0], n[1]);
      d.ChangerDatumHelmert(helmert);
      TamponSaisieObjet.ChangerDatumHelmert(helmert);
    } else {
      // Both datums' shifts are to WGS 84: current minus new goes from one
      // to the other.
      CMolodensky molodensky;
      molodensky.Initialiser(c[0], c[1], c[2] - n[2], c[3] - n[3], c[4] - n[4], c[5] - n[5], c[6] - n[6]);
      d.ChangerDatumMolodensky(molodensky);
      TamponSaisieObjet.ChangerDatumMolodensky(molodensky);
    }
    LiensVue.InvaliderVue();
  }
  CopierChamp(d.Datum, sizeof d.Datum, dialogue.m_NouveauDatum);
  d.Modifie = 1;
}

void CMainFrame::ExporterShapefile() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert) return;
  CDialogQuiralExporterShapefile dialogue(d, ProjectionUtm(), this);
  if (dialogue.DoModal() != IDOK) return;
  // The split and its number of files are asked but the export writes one
  // set of files.
  CWaitCursor attente;
  d.ExporterShapefile(dialogue.m_Chemin, dialogue.m_Genre, dialogue.m_Projete, dialogue.m_UtmNord);
}

void CMainFrame::ExporterAscii() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert) return;
  CDialogQuiralExporterAscii dialogue(d, ProjectionUtm(), this);
  if (dialogue.DoModal() != IDOK) return;
  CWaitCursor attente;
  d.ExporterAscii(dialogue.m_Chemin, dialogue.m_NonFormate, dialogue.m_Projete, dialogue.m_UtmNord, dialogue.m_Gmt);
}

void CMainFrame::ExporterFeuilles() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert) return;
  CDialogQuiralExporterFeuille dialogue(d, this);
  if (dialogue.DoModal() != IDOK) return;
  CWaitCursor attente;
  d.ExporterFeuilles(dialogue.m_Chemin, dialogue.m_FeuillesParCote);
}

void CMainFrame::DeplacerDocument() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert || !MenusActifs) return;
  CDialogFichierTranslation dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  d.DeplacerDocument(dialogue.m_X, dialogue.m_Y);
  Invalidate(TRUE);
}

void CMainFrame::ArrondirSommets() {
  CDocumentVecteur& d = DocumentCourant;
  if (!d.Ouvert || (d.TypeGraphique != 2 && d.TypeGraphique != 3)) return;
  CDialogPrecision dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  {
    CWaitCursor attente;
    d.ArrondirSommets(dialogue.m_Choix);
  }
  d.SelectionObjets.Nombre = 0;
  d.SelectionObjets.Courant = -1;
  d.ViderSelectionArcs();
  d.Modifie = d.ARedessiner = 1;
  LiensVue.InvaliderVue();
}
