// Document > Import > Shapefile, Document > Split > Shapefile and Document >
// Split > Vantrel.
#include "database/DialogRelation.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "import/DecoupageShapefile.h"
#include "import/DialogImporterShapefile.h"
#include "platform/Curseur.h"
#include "platform/FileDialog.h"
#include "platform/PropertySheet.h"
#include "shell/MainFrame.h"

#include <string>

void CMainFrame::ImporterShapefile() {
  CFileDialog fichier(TRUE, ".shp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "Documents Shapefile (*.shp)|*.shp|All Files (*.*)|*.*||", this);
  if (fichier.DoModal() != IDOK) return;
  // The base path: a name ending in ".shp" or ".SHP" loses it; any other
  // case (".Shp") stays, and its companions are then not found.
  std::string base = static_cast<const char*>(fichier.GetPathName());
  const std::string fin = base.size() >= 4 ? base.substr(base.size() - 4) : "";
  if (fin == ".shp" || fin == ".SHP") {
    const char* lettres = fin == ".shp" ? "shp" : "SHP";
    while (!base.empty() && std::string(lettres).find(base.back()) != std::string::npos) base.pop_back();
    while (!base.empty() && base.back() == '.') base.pop_back();
  }
  CDialogImporterShapefile dialogue(base.c_str(), this);
  if (dialogue.DoModal() != IDOK) return;
  OptionsShapefile& o = dialogue.m_Options;
  int resultat;
  {
    CWaitCursor attente;
    resultat = DocumentCourant.ImporterShapefile(base.c_str(), o.m_Champ, o.m_Prefixe, o.m_Nominal, o.m_Projection,
                                                 o.m_ChangerDatum, o.m_Datum, o.m_Transformation, o.m_Helmert,
                                                 o.m_Genre, dialogue.m_Masque, dialogue.m_NomMasque);
  }
  ApresImport(resultat);
}

void CMainFrame::DecouperShapefile() {
  CFileDialog fichier(TRUE, ".shp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "Documents Shapefile (*.shp)|*.shp||", this);
  if (fichier.DoModal() != IDOK) return;
  // Only the final ".shp" goes: the documents are written beside the file.
  std::string base = static_cast<const char*>(fichier.GetPathName());
  if (base.size() >= 4 && base.compare(base.size() - 4, 4, ".shp") == 0) base.resize(base.size() - 4);
  CPageRelationAttribut attributs(&BaseOuverte, 1, 1);
  CPageDecouperShapefile page(base.c_str());
  CPropertySheet assistant("", this);
  assistant.AddPage(&attributs);
  assistant.AddPage(&page);
  assistant.SetWizardMode();
  if (assistant.DoModal() != ID_WIZFINISH) return;
  if (attributs.RelationChoisie < 1 || attributs.AttributChoisi < 1) return;
  OptionsShapefile& p = page.m_Options;
  OptionsDecoupage o;
  o.base = base;
  o.champ = p.m_Champ;
  o.prefixe = static_cast<const char*>(p.m_Prefixe);
  o.nominal = p.m_Nominal;
  o.projection = &p.m_Projection;
  o.changerDatum = p.m_ChangerDatum;
  o.datum = &p.m_Datum;
  o.transformation = p.m_Transformation;
  o.helmert = &p.m_Helmert;
  o.genre = p.m_Genre;
  o.nettoyage = page.m_Nettoyage;
  const int resultat = ::DecouperShapefile(BaseOuverte, attributs.RelationChoisie, attributs.AttributChoisi, o);
  // The last word shows at once: progress texts may be held back a moment.
  if (resultat == DecoupageFait) AfficherBarreEtat("Done.");
  if (resultat == DecoupageArrete) AfficherBarreEtat("Stopped by the user.");
  Invalidate(TRUE);
  MettreAJourTitre();
}

void CMainFrame::DecouperDocument() {
  // Only asks for a file: splitting a document of this program is not done.
  CFileDialog fichier(TRUE, ".shp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "Documents Vantrel (*.car)|*.car||", this);
  fichier.DoModal();
}
