// The Image menu through the real frame: Open with or without a
// description, Run of an operation file, Close asking to save the
// operations; scripted dialogs and boxes.
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "commun/PreferencesGlobales.h"
#include "geodesy/Projection.h"
#include "platform/DC.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsRaster.h"
#include "raster/ImageVectorisation.h"
#include "raster/LiensRaster.h"
#include "shell/PagesPreferences.h"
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

// The close box of the pixel-selection window deletes the operation list:
// Image > Close then has nothing to save and asks nothing, even after an
// Undo on the empty list; a new operation makes the question come back.
TEST(ImageCadre, FermerApresLaCaseDeFermeture) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CMainFrame& f = *c.cadre;
  const std::string chemin = c.EcrireBmp("scan.bmp");
  test::EcrireOctets(c.dossier + "/scan.car", ".Resolution 2\n");
  auto ouvrir = [&] {
    test::Dialogues().RepondreFichier(chemin);
    ASSERT_TRUE(c.Choisir(kOuvrir));
    ASSERT_EQ(ImageCourante.Chargee, 1);
    ASSERT_TRUE(f.FenetreZoom.m_hWnd != nullptr);
  };
  auto selectionner = [&] {
    // Image > Pixel selection shows the window again after its close box.
    ASSERT_TRUE(c.Choisir(kSelection));
    f.FenetreZoom.CouleurChoisie = RGB(0x80, 0x80, 0x80);
    plateforme::Pilote p(f.FenetreZoom);
    ASSERT_TRUE(p.Cliquer(IDC_SELECTIONNER));
    ASSERT_NE(f.FenetreZoom.Premiere, nullptr);
  };
  auto caseDeFermeture = [&](bool puisAnnuler) {
    plateforme::Pilote p(f.FenetreZoom);
    ASSERT_TRUE(p.Fermer());
    ASSERT_EQ(f.FenetreZoom.Premiere, nullptr);
    if (puisAnnuler) {
      ASSERT_TRUE(c.Choisir(kSelection));
      ASSERT_TRUE(p.Cliquer(IDC_SEQUENCE_ANNULER));
    }
  };
  for (bool puisAnnuler : {false, true}) {
    SCOPED_TRACE(puisAnnuler ? "close box, then Undo" : "close box");
    ouvrir();
    selectionner();
    caseDeFermeture(puisAnnuler);
    const std::size_t boites = test::Boites().Boites().size();
    ASSERT_TRUE(c.Choisir(kFermer));
    EXPECT_EQ(test::Boites().Boites().size(), boites);
    EXPECT_EQ(ImageCourante.Chargee, 0);
  }
  // An operation recorded after the close box is asked about again.
  ouvrir();
  selectionner();
  caseDeFermeture(false);
  selectionner();
  const std::size_t boites = test::Boites().Boites().size();
  test::Boites().Repondre(IDCANCEL);
  ASSERT_TRUE(c.Choisir(kFermer));
  ASSERT_EQ(test::Boites().Boites().size(), boites + 1);
  EXPECT_EQ(test::Boites().Boites().back().texte, "Do you want to save the process ?");
  EXPECT_EQ(ImageCourante.Chargee, 1);
}

namespace {

// A 24-bit BMP of w x h pixels, grey, with a black horizontal stroke three
// rows high across its middle.
std::string EcrireTrait(const std::string& dossier, const std::string& nom, int w, int h) {
  std::string s = "BM";
  auto mot32 = [&s](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) s += static_cast<char>(v >> (8 * k) & 255);
  };
  const int ligne = (w * 3 + 3) / 4 * 4;
  mot32(static_cast<std::uint32_t>(54 + ligne * h)), mot32(0), mot32(54), mot32(40), mot32(static_cast<std::uint32_t>(w)),
      mot32(static_cast<std::uint32_t>(h));
  s += std::string("\x01\0\x18\0", 4);
  mot32(0), mot32(static_cast<std::uint32_t>(ligne * h)), mot32(0), mot32(0), mot32(0), mot32(0);
  for (int r = 0; r < h; ++r) {
    std::string rang;
    for (int c = 0; c < w; ++c) {
      const char v = (r >= h / 2 - 1 && r <= h / 2 + 1 && c >= 3 && c < w - 3) ? '\0' : '\xC0';
      rang += std::string(3, v);
    }
    rang.resize(static_cast<std::size_t>(ligne), '\0');
    s += rang;
  }
  test::EcrireOctets(dossier + "/" + nom, s);
  return dossier + "/" + nom;
}

}  // namespace

TEST(ImageCadre, VectoriserSelection) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  BaseOuverte.ProjectionBase = new CProjection;
  BaseOuverte.ProjectionBase->DefinirType(CProjection::TypeInconnue);
  BaseOuverte.ProjectionBase->Finaliser();
  EXPECT_TRUE(c.Grise(kSelection));
  EXPECT_TRUE(c.Grise(kVectoriser));
  const std::string chemin = EcrireTrait(c.dossier, "trait.bmp", 40, 20);
  test::EcrireOctets(c.dossier + "/trait.car", ".Resolution 2\n.Xbas 1000\n.Ybas 2000\n");
  test::Dialogues().RepondreFichier(chemin);
  ASSERT_TRUE(c.Choisir(kOuvrir));
  ASSERT_EQ(ImageCourante.Chargee, 1);
  CMainFrame& f = *c.cadre;
  // Both windows made and shown, the zoom rectangle centred at zoom 8.
  ASSERT_TRUE(f.FenetreImage.m_hWnd && f.FenetreZoom.m_hWnd);
  EXPECT_TRUE(f.FenetreImage.IsWindowVisible());
  EXPECT_TRUE(f.FenetreZoom.IsWindowVisible());
  EXPECT_EQ(f.FenetreZoom.FacteurZoom, 8);
  EXPECT_EQ(f.FenetreImage.Zoom[0], 20 - 250 / 8);
  // Select the black stroke.
  f.FenetreZoom.CouleurChoisie = RGB(0, 0, 0);
  {
    plateforme::Pilote p(f.FenetreZoom);
    ASSERT_TRUE(p.Cliquer(IDC_SELECTIONNER));
  }
  int selectionnes = 0;
  for (int i = 0; i < 40 * 20; ++i) selectionnes += ImageCourante.Masque[i] != 0;
  EXPECT_EQ(selectionnes, 34 * 3);
  // A new selection colour in the preferences redraws both windows.
  const COLORREF avant = Preferences.CouleurSelectionImage;
  Preferences.CouleurSelectionImage = RGB(10, 20, 250);
  LiensPages.RedessinerImage();
  // The first selected pixel whose block lies in the area (its size follows
  // the client size of the run).
  ASSERT_NE(f.FenetreZoom.Memoire(), nullptr);
  int vus = 0;
  for (int r = 9; r <= 11 && !vus; ++r)
    for (int col = 3; col < 37 && !vus; ++col) {
      int x, y;
      f.FenetreZoom.ConvertirImageVersFenetre(col, r, x, y);
      if (x < f.FenetreZoom.GaucheZone || y < 0 || x + 8 > f.FenetreZoom.GaucheZone + f.FenetreZoom.LargeurZone ||
          y + 8 > f.FenetreZoom.HauteurZone)
        continue;
      EXPECT_EQ(f.FenetreZoom.Memoire()->GetPixel(x + 4, y + 4) & 0xFFFFFF, RGB(10, 20, 250)) << col << "," << r;
      ++vus;
    }
  EXPECT_EQ(vus, 1);
  Preferences.CouleurSelectionImage = avant;
  // Pixel selection shows the window again once hidden.
  f.FenetreZoom.ShowWindow(SW_HIDE);
  ASSERT_TRUE(c.Choisir(kSelection));
  EXPECT_TRUE(f.FenetreZoom.IsWindowVisible());

  // The dialog refuses an empty name and a key width of 101.
  test::Dialogues().Repondre(IDD_IMAGE_VECTORISER, [](plateforme::Pilote& p) {
    p.Cliquer(IDC_VECT_LIGNE);
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    p.Taper(IDC_VECT_NOM, "Traits");
    p.Taper(IDC_VECT_TAILLE_CLE, "101");
    p.Cliquer(IDOK);
    EXPECT_FALSE(p.Termine());
    p.Taper(IDC_VECT_TAILLE_CLE, "12");
    p.Cliquer(IDOK);
  });
  // The save question: Cancel keeps the image, without a document.
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDOK);
  test::Boites().Repondre(IDCANCEL);
  ASSERT_TRUE(c.Choisir(kVectoriser));
  const auto& boites = test::Boites().Boites();
  ASSERT_GE(boites.size(), 3u);
  EXPECT_EQ(boites[boites.size() - 3].texte, "You must enter a name for the document !");
  EXPECT_EQ(boites.back().texte, "Do you want to save the process ?");
  EXPECT_EQ(ImageCourante.Chargee, 1);
  EXPECT_EQ(DocumentCourant.Ouvert, 0);
  EXPECT_EQ(DocumentCourant.NombreArcs, 0);
  EXPECT_TRUE(f.FenetreZoom.m_hWnd != nullptr);
  // The thinning kept the stroke's middle row only, and both windows were
  // drawn again: the cleared rows show the picture's own black, the middle
  // row the selection colour.
  const int colonne = 20;
  ASSERT_EQ(ImageCourante.Masque[9 * 40 + colonne], 0);
  ASSERT_NE(ImageCourante.Masque[10 * 40 + colonne], 0);
  ASSERT_EQ(ImageCourante.Masque[11 * 40 + colonne], 0);
  ASSERT_NE(Preferences.CouleurSelectionImage & 0xFFFFFF, 0u);
  struct {
    int ligne;
    COLORREF couleur;
  } rangees[] = {{9, RGB(0, 0, 0)}, {10, Preferences.CouleurSelectionImage & 0xFFFFFF}, {11, RGB(0, 0, 0)}};
  int blocsVus = 0;
  for (const auto& k : rangees) {
    SCOPED_TRACE(k.ligne);
    int x, y;
    f.FenetreZoom.ConvertirImageVersFenetre(colonne, k.ligne, x, y);
    if (x >= f.FenetreZoom.GaucheZone && y >= 0 && y + 8 <= f.FenetreZoom.HauteurZone) {
      EXPECT_EQ(f.FenetreZoom.Memoire()->GetPixel(x + 4, y + 4) & 0xFFFFFF, k.couleur);
      ++blocsVus;
    }
    // The overview: the screen point at the middle of the image pixel.
    CFenetreImage& apercu = f.FenetreImage;
    ASSERT_NE(apercu.Memoire(), nullptr);
    const int xa = static_cast<int>((colonne + 0.5) / apercu.Echelle);
    const int ya = apercu.HauteurClient - static_cast<int>((k.ligne + 0.5) / apercu.Echelle) - 1;
    int c2, r2;
    apercu.ConvertirFenetreVersImage(xa, ya, c2, r2);
    ASSERT_EQ(c2, colonne);
    ASSERT_EQ(r2, k.ligne);
    EXPECT_EQ(apercu.Memoire()->GetPixel(xa, ya) & 0xFFFFFF, k.couleur);
  }
  EXPECT_GE(blocsVus, 2);

  // No: the document stays  EXPECT_TRUE(f.FenetreZoom.m_hWnd != nullptr);

  // No: the document stays, titled, drawn in tool mode 2; the image and
  // its windows go.
  test::Dialogues().Repondre(IDD_IMAGE_VECTORISER, [](plateforme::Pilote& p) {
    p.Cliquer(IDC_VECT_LIGNE);
    p.Taper(IDC_VECT_NOM, "Traits");
    p.Cliquer(IDOK);
  });
  test::Boites().Repondre(IDNO);
  ASSERT_TRUE(c.Choisir(kVectoriser));
  EXPECT_EQ(ImageCourante.Chargee, 0);
  EXPECT_EQ(DocumentCourant.Ouvert, 1);
  EXPECT_EQ(DocumentCourant.TypeGraphique, 3);
  EXPECT_STREQ(DocumentCourant.Nom, "Traits");
  ASSERT_EQ(DocumentCourant.NombreArcs, 1);
  EXPECT_EQ(DocumentCourant.NombreObjets, 1);
  // The thinned stroke's middle row, pixel + 1, two metres a pixel.
  const CArc* arc = DocumentCourant.Arcs[0];
  EXPECT_EQ(arc->Sommets[0].y, 2000.0 + 2 * (10 + 1));
  EXPECT_EQ(f.ModeOutil, 2);
  EXPECT_EQ(f.FenetreZoom.m_hWnd, nullptr);
  EXPECT_EQ(f.FenetreImage.m_hWnd, nullptr);
  EXPECT_EQ(f.FenetreImage.Echelle, 1.0);
  CString titre;
  c.cadre->GetWindowText(titre);
  EXPECT_NE(std::string(titre.GetString()).find("document"), std::string::npos) << titre.GetString();
  delete BaseOuverte.ProjectionBase;
  BaseOuverte.ProjectionBase = nullptr;
}
