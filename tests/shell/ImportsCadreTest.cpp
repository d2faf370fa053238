// The Document > Import commands through the real frame: their enabling
// rule, shared with New, Open, the splits and Image > Open.
#include "platform/CmdUI.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "raster/ImageVectorisation.h"
#include "resources/IdentifiantsEdition.h"
#include "resources/IdentifiantsImport.h"
#include "resources/IdentifiantsRaster.h"
#include "tests/common/Test.h"
#include "tests/shell/CadreCommandes.h"

#include <functional>
#include <string>

using plateforme::Pilote;

namespace {

constexpr int kDocument = 1, kImporter = 26, kImporterPoints = 2;

// Records what the update handler decided.
struct EtatCommande : CCmdUI {
  bool actif = false;
  void Enable(BOOL bOn) override { actif = bOn; }
};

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
  const UINT sansDocument[] = {ID_DOCUMENT_NOUVEAU,    ID_DOCUMENT_OUVRIR,  ID_IMPORTER_SHAPEFILE, ID_IMPORTER_VERSION1,
                               ID_IMPORTER_POINTS,     ID_IMPORTER_LIGNES,  ID_IMPORTER_DXF,       ID_IMPORTER_SECTIONS,
                               ID_DECOUPER_SHAPEFILE,  ID_DECOUPER_VANTREL, ID_IMAGE_OUVRIR};
  const UINT cles[] = {ID_IMPORTER_CLES, ID_EXPORTER_CLES};
  struct Cas {
    int menus, document, image;
    bool sansDocument, cles;  // enabled
  };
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
  ImageCourante.Chargee = 0;
  DocumentCourant.Ouvert = 0;
  // What the user sees: the Import entries grey once a document is open.
  c.cadre->ActiverMenus();
  EXPECT_FALSE(plateforme::ApparenceMenu(c.cadre, {kDocument, kImporter, kImporterPoints}).grisee);
  DocumentCourant.Ouvert = 1;
  EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {kDocument, kImporter, kImporterPoints}).grisee);
  DocumentCourant.Ouvert = 0;
}

namespace {

constexpr int kVersion1 = 1, kPoints = 2, kLignes = 3, kSections = 4, kDxf = 5;

std::string Titre(CMainFrame* cadre) {
  CString t;
  cadre->GetWindowText(t);
  return static_cast<const char*>(t);
}

bool Importer(testcadre::CadreCommandes& c, int entree) {
  return plateforme::ChoisirMenu(c.cadre, {kDocument, kImporter, entree});
}

// The options dialog of lines, sections and DXF answered with a file and a name.
void RepondreOptions(UINT modele, const std::string& chemin, const char* nom) {
  test::Dialogues().Repondre(modele, [chemin, nom](Pilote& p) {
    p.Taper(IDC_IMPORT_CHEMIN, chemin.c_str());
    p.Taper(IDC_IMPORT_NOM, nom);
    p.Cliquer(IDC_IMPORT_DXF_GENRE + 1);  // DXF: lines
    p.Cliquer(IDOK);
  });
}

}  // namespace

TEST(ImportsCadre, ChaqueImportDepuisSonMenu) {
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  c.cadre->ActiverMenus();
  const std::string dossier = test::Temporaire();
  test::EcrireOctets(dossier + "/villes.csv", "Paris;2.35;48.85\nMadrid;-3.7;40.4\n");
  test::EcrireOctets(dossier + "/routes.txt", "2 A7\n2.35 48.85\n-3.7 40.4\n");
  test::EcrireOctets(dossier + "/troncons.txt", "N7\t48.85\t2.35\t40.4\t-3.7\n");
  test::EcrireOctets(dossier + "/traits.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n1\n"
                                              "0\nENDSEC\n0\nEOF\n");
  test::EcrireOctets(dossier + "/ancien.car", ".Version 1\n.Nom ancien\n.Type 1\n.Attribut 1\n.TailleCle 20\n"
                                              ".Amer1 600 3000 0 0\n.Amer2 660 2940 10 10\n");
  test::EcrireOctets(dossier + "/ancien.pt", "     3     4P1\n");
  struct Cas {
    const char* nom;
    int entree;
    std::function<void()> script;
    int objets;
  } cas[] = {
      {"villes", kPoints,
       [&] {
         test::Dialogues().RepondreFeuille([&](Pilote& p) {
           p.Taper(IDC_IMPORT_CHEMIN, (dossier + "/villes.csv").c_str());
           p.Suivant();
           p.Cliquer(IDC_IMPORT_GENRE_X + 1);
           p.Taper(IDC_IMPORT_CHAMP_X, "2");
           p.Taper(IDC_IMPORT_CHAMP_X + 4, "3");
           p.Suivant();
           p.Taper(IDC_IMPORT_COLONNE_CLE, "1");
           p.Taper(IDC_IMPORT_NOM, "villes");
           p.Terminer();
         });
       },
       2},
      {"routes", kLignes, [&] { RepondreOptions(IDD_IMPORT_LIGNES, dossier + "/routes.txt", "routes"); }, 1},
      {"troncons", kSections, [&] { RepondreOptions(IDD_IMPORT_LIGNES, dossier + "/troncons.txt", "troncons"); }, 1},
      {"traits", kDxf, [&] { RepondreOptions(IDD_IMPORT_DXF, dossier + "/traits.dxf", "traits"); }, 1},
      {"ancien", kVersion1,
       [&] {
         test::Dialogues().RepondreFichier(dossier + "/ancien.car");
         test::Dialogues().Repondre(IDD_IMPORT_VERSION1, [](Pilote& p) { p.Cliquer(IDOK); });
       },
       1},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    k.script();
    ASSERT_TRUE(Importer(c, k.entree));
    EXPECT_TRUE(DocumentCourant.Ouvert);
    EXPECT_EQ(DocumentCourant.NombreObjets, k.objets);
    EXPECT_NE(Titre(c.cadre).find(std::string("document : ") + k.nom), std::string::npos) << Titre(c.cadre);
    // With a document open the imports grey.
    EXPECT_TRUE(plateforme::ApparenceMenu(c.cadre, {kDocument, kImporter, k.entree}).grisee);
    DocumentCourant.Modifie = 0;
    ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kDocument, 2}));  // Close
    EXPECT_FALSE(DocumentCourant.Ouvert);
  }
}

TEST(ImportsCadre, AnnulerNeChangeRien) {
  testcadre::CadreCommandes c(2);
  ASSERT_NE(c.cadre, nullptr);
  c.cadre->ActiverMenus();
  const std::string titre = Titre(c.cadre);
  test::Dialogues().RepondreFeuille([](Pilote& p) { p.Annuler(); });
  ASSERT_TRUE(Importer(c, kPoints));
  test::Dialogues().Repondre(IDD_IMPORT_LIGNES, [](Pilote& p) { p.Cliquer(IDCANCEL); });
  ASSERT_TRUE(Importer(c, kLignes));
  test::Dialogues().Repondre(IDD_IMPORT_DXF, [](Pilote& p) { p.Cliquer(IDCANCEL); });
  ASSERT_TRUE(Importer(c, kDxf));
  test::Dialogues().AnnulerFichier();
  ASSERT_TRUE(Importer(c, kVersion1));
  EXPECT_FALSE(DocumentCourant.Ouvert);
  EXPECT_EQ(Titre(c.cadre), titre);
  EXPECT_TRUE(test::Boites().Boites().empty());
}
