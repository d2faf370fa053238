// The Document > Import commands through the real frame: their enabling
// rule, shared with New, Open, the splits and Image > Open.
#include "platform/CmdUI.h"
#include "platform/FrameWnd.h"
#include "raster/ImageVectorisation.h"
#include "resources/IdentifiantsEdition.h"
#include "resources/IdentifiantsImport.h"
#include "resources/IdentifiantsRaster.h"
#include "tests/common/Test.h"
#include "tests/shell/CadreCommandes.h"

#include <string>

namespace {

// Index path for ApparenceMenu: Document is item 1 of the bar, Import is item 26 of Document, and
// Points is item 2 of Import.
constexpr int kDocument = 1, kImporter = 26, kImporterPoints = 2;

// Records what the update handler decided.
struct EtatCommande : CCmdUI {
  bool actif = false;
  void Enable(BOOL bOn) override { actif = bOn; }
};

// Runs the frame's update routing for one command id. It returns the last value passed to Enable,
// or false if the handler never calls Enable.
bool Actif(CMainFrame* cadre, UINT id) {
  EtatCommande etat;
  etat.m_nID = id;
  etat.DoUpdate(cadre, TRUE);
  return etat.actif;
}

}  // namespace

TEST(ImportsCadre, CommandesSansDocumentSelonMenusDocumentEtImage) {
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  // These commands need active menus and neither a document nor an image.
  const UINT sansDocument[] = {ID_DOCUMENT_NOUVEAU,    ID_DOCUMENT_OUVRIR,  ID_IMPORTER_SHAPEFILE, ID_IMPORTER_VERSION1,
                               ID_IMPORTER_POINTS,     ID_IMPORTER_LIGNES,  ID_IMPORTER_DXF,       ID_IMPORTER_SECTIONS,
                               ID_DECOUPER_SHAPEFILE,  ID_DECOUPER_VANTREL, ID_IMAGE_OUVRIR};
  // Key import and export need active menus and an open document; a loaded image does not change
  // them.
  const UINT cles[] = {ID_IMPORTER_CLES, ID_EXPORTER_CLES};
  struct Cas {
    int menus, document, image;
    bool sansDocument, cles;  // enabled
  };
  // Each row is menus, document, image, then the expected states. For example, {1, 1, 0} has a
  // document open, so every command in sansDocument greys and the key commands are enabled. Every
  // row with menus 0 greys both groups.
  const Cas cas[] = {
      {0, 0, 0, false, false}, {0, 1, 0, false, false}, {0, 0, 1, false, false},
      {1, 0, 0, true, false},  {1, 1, 0, false, true},  {1, 0, 1, false, false},
      {1, 1, 1, false, true},
  };
  for (const Cas& k : cas) {
    c.cadre->MenusActifs = k.menus;
    DocumentCourant.Ouvert = k.document;
    ImageCourante.Chargee = k.image;
    for (UINT id : sansDocument) EXPECT_EQ(Actif(c.cadre, id), k.sansDocument) << id << " " << k.menus << k.document << k.image;
    for (UINT id : cles) EXPECT_EQ(Actif(c.cadre, id), k.cles) << id << " " << k.menus << k.document << k.image;
  }
  // The globals are cleared before ActiverMenus so the next case, the menu, starts with no
  // document.
  ImageCourante.Chargee = 0;
  DocumentCourant.Ouvert = 0;
  // What the user sees: the Import entries grey once a document is open.
  c.cadre->ActiverMenus();
  EXPECT_FALSE(plateforme::ApparenceMenu(c.cadre, {kDocument, kImporter, kImporterPoints}).grisee);
  // The menu is read again without calling ActiverMenus, so greying follows DocumentCourant.Ouvert
  // at the time of reading.
  DocumentCourant.Ouvert = 1;
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {kDocument, kImporter, kImporterPoints}).grisee);
  DocumentCourant.Ouvert = 0;
}
