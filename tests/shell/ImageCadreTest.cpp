// The Image menu through the real frame: Open with or without a
// description, Run of an operation file, Close asking to save the
// operations; scripted dialogs and boxes.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "platform/FrameWnd.h"
#include "raster/ImageVectorisation.h"
#include "raster/LiensRaster.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/Test.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kImage = 7;
constexpr int kDocument = 1, kDocumentNouveau = 0, kDocumentOuvrir = 1, kImporter = 26, kImporterPoints = 2;
constexpr int kOuvrir = 0, kFermer = 1, kSelection = 3, kExecuter = 4, kVectoriser = 5;

struct Cadre {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre = nullptr;
  std::string dossier = test::Temporaire();
  Cadre() {
    Environnement.DefinirLangue(2);
    CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
    if (doc && !doc->Vues().empty()) cadre = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
    BaseOuverte.Ouverte = 1;
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude();
    BaseOuverte.FenetreEtudeCourante->FenetreProjetee[0] = 500.0;
    BaseOuverte.FenetreEtudeCourante->FenetreProjetee[1] = 700.0;
    BaseOuverte.FenetreEtudeCourante->EchelleInverse = 20.0;
    if (cadre) cadre->ActiverMenus();
  }
  ~Cadre() {
    if (ImageCourante.Chargee) {
      cadre->FenetreZoom.NonSauve = 0;
      ImageCourante.FermerImage();
    }
    DocumentCourant.Reinitialiser();
    delete BaseOuverte.FenetreEtudeCourante;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    BaseOuverte.Ouverte = 0;
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
    Liens = LiensParDefaut();
    LiensImage = LiensRasterParDefaut();
    Environnement.DefinirLangue(0);
  }
  bool Choisir(int entree) { return plateforme::ChoisirMenu(cadre, {kImage, entree}); }
  bool Grise(int entree) { return plateforme::ApparenceMenu(cadre, {kImage, entree}).grisee; }
  // A 4 × 3 24-bit BMP.
  std::string EcrireBmp(const std::string& nom) {
    std::string s = "BM";
    auto mot32 = [&s](std::uint32_t v) {
      for (int k = 0; k < 4; ++k) s += static_cast<char>(v >> (8 * k) & 255);
    };
    mot32(54 + 36), mot32(0), mot32(54), mot32(40), mot32(4), mot32(3);
    s += std::string("\x01\0\x18\0", 4);
    mot32(0), mot32(36), mot32(0), mot32(0), mot32(0), mot32(0);
    s += std::string(36, '\x80');
    test::EcrireOctets(dossier + "/" + nom, s);
    return dossier + "/" + nom;
  }
};

}  // namespace

TEST(ImageCadre, OuvrirSansDescriptionDemande) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const std::string chemin = c.EcrireBmp("Scan.BMP");
  EXPECT_TRUE(c.Grise(kFermer));
  EXPECT_TRUE(c.Grise(kExecuter));
  auto document = [&c](std::initializer_list<int> chemin) { return plateforme::ApparenceMenu(c.cadre, chemin).grisee; };
  EXPECT_FALSE(document({kDocument, kDocumentNouveau}));
  EXPECT_FALSE(document({kDocument, kImporter, kImporterPoints}));
  // No to the question: nothing loaded.
  test::Dialogues().RepondreFichier(chemin);
  test::Boites().Repondre(IDNO);
  ASSERT_TRUE(c.Choisir(kOuvrir));
  EXPECT_EQ(ImageCourante.Chargee, 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "This image is no georeferenced. Do you want to continue anyway ?");
  const auto& dialogue = test::Dialogues().Fichiers().at(0);
  EXPECT_EQ(dialogue.titre, " Open an image file");
  EXPECT_EQ(dialogue.filtre, "JPEG file (*.jpg)|*.jpg|TIFF file (*.tif)|*.tif|BMP file (*.bmp)|*.bmp|All files (*.*)|*.*||");
  // Yes: the upper-case file is the one loaded, laid at the study window's
  // corner one pixel per screen pixel.
  test::Dialogues().RepondreFichier(chemin);
  test::Boites().Repondre(IDYES);
  ASSERT_TRUE(c.Choisir(kOuvrir));
  EXPECT_EQ(ImageCourante.Chargee, 1);
  EXPECT_EQ(ImageCourante.Largeur, 4);
  EXPECT_EQ(ImageCourante.XOrigine, 500.0);
  EXPECT_EQ(ImageCourante.YOrigine, 700.0);
  EXPECT_EQ(ImageCourante.Resolution, 20.0);
  EXPECT_EQ(std::string(c.cadre->FenetreZoom.CheminBase), c.dossier + "/Scan");
  EXPECT_FALSE(c.Grise(kFermer));
  EXPECT_FALSE(c.Grise(kExecuter));
  EXPECT_FALSE(c.Grise(kSelection));
  EXPECT_FALSE(c.Grise(kVectoriser));
  // While the image is loaded the document commands and Image > Open grey.
  EXPECT_TRUE(document({kDocument, kDocumentNouveau}));
  EXPECT_TRUE(document({kDocument, kDocumentOuvrir}));
  EXPECT_TRUE(document({kDocument, kImporter, kImporterPoints}));
  EXPECT_TRUE(c.Grise(kOuvrir));
}

TEST(ImageCadre, ExtensionsAutresIgnorees) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  // Mixed case and four-letter extensions load nothing and say nothing.
  for (const char* nom : {"a.Bmp", "b.jpeg", "c.tiff"}) {
    const std::string chemin = c.EcrireBmp(nom);
    test::EcrireOctets(chemin.substr(0, chemin.find_last_of('.')) + ".car", ".Resolution 2\n");
    test::Dialogues().RepondreFichier(chemin);
    ASSERT_TRUE(c.Choisir(kOuvrir));
    EXPECT_EQ(ImageCourante.Chargee, 0) << nom;
  }
}

TEST(ImageCadre, ExecuterPuisFermer) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const std::string chemin = c.EcrireBmp("scan.bmp");
  test::EcrireOctets(c.dossier + "/scan.car", ".Resolution 2.5\n.Xbas 100\n.Ybas 200\n");
  test::Dialogues().RepondreFichier(chemin);
  ASSERT_TRUE(c.Choisir(kOuvrir));
  ASSERT_EQ(ImageCourante.Chargee, 1);
  EXPECT_EQ(ImageCourante.Resolution, 2.5);
  EXPECT_TRUE(test::Boites().Boites().empty());
  // Run: a line and a pixel eraser.
  const std::string opr = c.dossier + "/ops.opr";
  test::EcrireOctets(opr, std::string("2 0 0 3 2 \x01 \0 \0 \0 \0 \0\n1 1 0 1 1 \0 \0 \0 \0 \0 \0\n", 44) +
                              std::string("0 0 0 0 0 \0 \0 \0 \0 \0 \0\n", 22));
  test::Dialogues().RepondreFichier(opr);
  ASSERT_TRUE(c.Choisir(kExecuter));
  EXPECT_EQ(ImageCourante.Masque[0], 1);
  EXPECT_EQ(ImageCourante.Masque[1], 0);
  EXPECT_EQ(c.cadre->FenetreZoom.NonSauve, 1);
  // Close, Cancel: the image and its mask stay.
  test::Boites().Repondre(IDCANCEL);
  ASSERT_TRUE(c.Choisir(kFermer));
  EXPECT_EQ(test::Boites().Boites().back().texte, "Do you want to save the process ?");
  EXPECT_EQ(ImageCourante.Chargee, 1);
  EXPECT_EQ(ImageCourante.Masque[0], 1);
  // Close, Yes: the operations are saved under the name proposed, then the
  // image goes.
  test::Boites().Repondre(IDYES);
  test::Dialogues().RepondreFichier(c.dossier + "/sauve.opr");
  ASSERT_TRUE(c.Choisir(kFermer));
  EXPECT_EQ(test::Dialogues().Fichiers().back().nomInitial, c.dossier + "/scan");
  EXPECT_EQ(ImageCourante.Chargee, 0);
  EXPECT_EQ(c.cadre->FenetreZoom.Premiere, nullptr);
  EXPECT_EQ(test::LireOctets(c.dossier + "/sauve.opr"), test::LireOctets(opr));
  EXPECT_TRUE(c.Grise(kFermer));
}
