// Document > Import: Points, Lines, Sections, DXF and Quiral v. 1, each
// building a new document from a foreign file.
#include "document/DocumentVecteur.h"
#include "import/AnalyseurCoordonnees.h"
#include "import/DialogImporterDXF.h"
#include "import/DialogImporterLignes.h"
#include "import/DialogImporterQuiral.h"
#include "import/PagesImporterPoints.h"
#include "platform/FileDialog.h"
#include "platform/PropertySheet.h"
#include "shell/MainFrame.h"

#include <string>

// A zero result means nothing was imported, so the frame is neither redrawn nor retitled; any
// other value repaints the whole frame and then refreshes the title from the new document.
void CMainFrame::ApresImport(int resultat) {
  if (!resultat) return;
  Invalidate(TRUE);
  MettreAJourTitre();
}

// The three wizard pages are locals. The coordinates page and the document page receive the pages
// before them in their constructors, so later steps can read earlier choices.
void CMainFrame::ImporterPoints() {
  CPageImporterFichier fichier;
  CPageImporterCoordonnees coordonnees(fichier);
  CPageImporterDocument document(fichier, coordonnees);
  CPropertySheet assistant("", this);
  assistant.AddPage(&fichier);
  assistant.AddPage(&coordonnees);
  assistant.AddPage(&document);
  assistant.SetWizardMode();
  // Only Finish goes on. Cancel or closing the wizard returns before any option is built.
  if (assistant.DoModal() != ID_WIZFINISH) return;
  AnalyseurCoordonnees options;
  // The options are read after the wizard has closed. This works because the page objects live
  // until the end of the method.
  document.RemplirOptions(options);
  ApresImport(DocumentCourant.ImporterPoints(fichier.Montree.Chemin, options, document.m_Prefixe, document.m_Nom,
                                             document.m_Operateur, document.m_Echelle, document.m_Attribut,
                                             document.m_TailleCle));
}

void CMainFrame::ImporterLignes() {
  // Lines and sections use the same dialog, and its fields are passed in the same order. Only the
  // engine method that builds the document differs.
  CDialogImporterLignes dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  ApresImport(DocumentCourant.ImporterLignes(dialogue.m_Chemin, dialogue.m_Projection, dialogue.m_LireCle,
                                             dialogue.m_LireValeur, dialogue.m_Prefixe, dialogue.m_Nom,
                                             dialogue.m_Operateur, dialogue.m_Echelle, dialogue.m_Attribut,
                                             dialogue.m_TailleCle));
}

void CMainFrame::ImporterSections() {
  CDialogImporterLignes dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  ApresImport(DocumentCourant.ImporterSections(dialogue.m_Chemin, dialogue.m_Projection, dialogue.m_LireCle,
                                               dialogue.m_LireValeur, dialogue.m_Prefixe, dialogue.m_Nom,
                                               dialogue.m_Operateur, dialogue.m_Echelle, dialogue.m_Attribut,
                                               dialogue.m_TailleCle));
}

void CMainFrame::ImporterDxf() {
  CDialogImporterDXF dialogue(this);
  if (dialogue.DoModal() != IDOK) return;
  // The DXF dialog's graphic and attribute types come from its methods rather than from fields.
  ApresImport(DocumentCourant.ImporterDxf(dialogue.m_Chemin, dialogue.m_Projection, dialogue.m_ChoixCalques,
                                          dialogue.m_Marques, dialogue.m_Nom, dialogue.m_Operateur,
                                          dialogue.m_Echelle, dialogue.TypeGraphique(), dialogue.TypeAttribut(),
                                          dialogue.m_TailleCle));
}

void CMainFrame::ImporterVersion1() {
  CFileDialog fichier(TRUE, ".car", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "Documents Quiral Version 1 (*.car)|*.car||", this);
  if (fichier.DoModal() != IDOK) return;
  // The data files lie beside the chosen header, wherever the current
  // folder is: the import gets the path without its extension.
  std::string chemin = static_cast<const char*>(fichier.GetPathName());
  // The dot only counts as an extension if it lies after the last '/'. For example,
  // "/data/carte.car" becomes "/data/carte", while "/data/v.2/carte" is kept whole.
  const std::size_t point = chemin.rfind('.');
  const std::size_t barre = chemin.rfind('/');
  if (point != std::string::npos && (barre == std::string::npos || point > barre)) chemin.resize(point);
  CDialogImporterQuiral dialogue(fichier.GetFileTitle(), chemin.c_str(), this);
  // The header is read before the dialog is shown. If it cannot be read, the method leaves without
  // showing the dialog.
  if (!dialogue.LireEntete()) return;
  if (dialogue.DoModal() != IDOK) return;
  ApresImport(DocumentCourant.ImporterVersion1(chemin.c_str(), dialogue.m_Projection));
}
