// The frame's Edit commands on the selection (delete, undo, deselect),
// vertex coordinates, and the screen capture, through the real frame.
#include "commun/Utilitaires.h"
#include "shell/MainFrame.h"

#include "commun/EnvironnementAffichage.h"
#include "database/FenetreEtude.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "editing/LiensEdition.h"
#include "geodesy/Projection.h"
#include "platform/FrameWnd.h"
#include "platform/PiloteDialogue.h"
#include "raster/JpegFile.h"
#include "resources/IdentifiantsEdition.h"
#include "shell/CaptureEcran.h"
#include "shell/VantrelDoc.h"
#include "shell/VantrelView.h"
#include "tests/common/Test.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using plateforme::Pilote;

namespace {

// Position of the Edit menu in the frame's menu bar; kAnnuler and kSupprimer are entries of that
// menu, used as the path {kEdition, entry} for ApparenceMenu and ChoisirMenu.
constexpr int kEdition = 3;
constexpr int kAnnuler = 0, kSupprimer = 1;

// Opens an empty document through a single-document template and keeps the frame of its first
// view. It also gives BaseOuverte a study window and a projection, which the destructor deletes
// and sets back to null. cadre stays null when no document or view comes up, so each test asserts
// it first.
struct Cadre {
  CSingleDocTemplate modele{128, RUNTIME_CLASS(CVantrelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVantrelView)};
  CMainFrame* cadre = nullptr;
  Cadre() {
    Environnement.DefinirLangue(2);
    CDocument* doc = modele.OpenDocumentFile(nullptr, FALSE);
    // dynamic_cast yields null if the view's parent frame is not a CMainFrame.
    if (doc && !doc->Vues().empty()) cadre = dynamic_cast<CMainFrame*>(doc->Vues()[0]->GetParentFrame());
    BaseOuverte.Ouverte = 1;
    BaseOuverte.FenetreEtudeCourante = new CFenetreEtude();
    BaseOuverte.ProjectionBase = new CProjection();
    if (cadre) cadre->ActiverMenus();
  }
  // The document is reset before the study window and projection it may use are deleted; the
  // window is destroyed only if it still has a handle.
  ~Cadre() {
    DocumentCourant.Reinitialiser();
    delete BaseOuverte.FenetreEtudeCourante;
    BaseOuverte.FenetreEtudeCourante = nullptr;
    delete BaseOuverte.ProjectionBase;
    BaseOuverte.ProjectionBase = nullptr;
    BaseOuverte.Ouverte = 0;
    if (cadre && cadre->m_hWnd) cadre->DestroyWindow();
    LiensVue = LiensEditionParDefaut();
    Environnement.DefinirLangue(0);
  }
  // Sends the command id straight to the frame (lParam 0), rather than picking it through the menu
  // as ChoisirMenu does.
  void Commande(UINT id) { cadre->SendMessage(WM_COMMAND, id, 0); }
  bool Grise(int entree) { return plateforme::ApparenceMenu(cadre, {kEdition, entree}).grisee; }
};

// A lines document of n horizontal lines; the arcs listed are selected.
void Lignes(int n, std::initializer_list<int> selection, int sommets = 2) {
  // Arc i runs along y = 10·i through x = 0, 10, … (sommets vertices) and is stored at index i,
  // with object value i. An ASSERT here returns only from Lignes, not from the test.
  CDocumentVecteur& d = DocumentCourant;
  d.Reinitialiser();
  ASSERT_TRUE(d.CreerEntete("l", 25000, "op", 1, 2, 10));
  for (int i = 0; i < n; ++i) {
    auto* arc = new CArc(sommets);
    for (int k = 0; k < sommets; ++k) arc->Sommets[k].Definir(10.0 * k, 10.0 * i);
    arc->NombreSommets = sommets;
    arc->CalculerFenetre();
    d.Arcs[d.NombreArcs++] = arc;
    d.Valeurs[d.NombreObjets++] = i;
  }
  for (int a : selection) d.SelectionArcs.Elements[d.SelectionArcs.Nombre++] = a;
  // The last arc listed becomes the current one, e.g. {0, 2} gives 2; with no selection it is -1.
  d.SelectionArcs.Courant = selection.size() ? *(selection.end() - 1) : -1;
  // Cleared so that a test can see a command set it.
  d.Modifie = 0;
}

}  // namespace

TEST(EditionCadre, SupprimerUnArcPuisAnnulerLeRamene) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Lignes(3, {1});
  CDocumentVecteur& d = DocumentCourant;
  // The undo journal starts empty, so Undo is grey.
  EXPECT_TRUE(c.Grise(kAnnuler));
  EXPECT_FALSE(c.Grise(kSupprimer));
  test::Boites().Repondre(IDYES);
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kEdition, kSupprimer}));
  EXPECT_EQ(test::Boites().Boites().at(0).texte, "Are you sure to want to delete all selected arcs ?");
  ASSERT_EQ(d.NombreArcs, 2);
  EXPECT_EQ(d.SelectionArcs.Nombre, 0);
  // Deleting clears the object selection too, not only the arc selection.
  EXPECT_EQ(d.SelectionObjets.Courant, -1);
  EXPECT_TRUE(d.Modifie);
  EXPECT_FALSE(c.Grise(kAnnuler));
  ASSERT_TRUE(plateforme::ChoisirMenu(c.cadre, {kEdition, kAnnuler}));
  ASSERT_EQ(d.NombreArcs, 3);
  EXPECT_DOUBLE_EQ(d.Arcs[2]->Sommets[0].y, 10.0);  // the deleted line, back
  EXPECT_TRUE(c.Grise(kAnnuler));
  // Undo again: nothing changes.
  c.Commande(ID_EDIT_UNDO);
  EXPECT_EQ(d.NombreArcs, 3);
}

TEST(EditionCadre, DeuxArcsSupprimesVidentLeJournal) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  Lignes(3, {0, 2});
  CDocumentVecteur& d = DocumentCourant;
  // Anything but Yes keeps them.
  test::Boites().Repondre(IDNO);
  c.Commande(ID_SUPPRIMER_SELECTION);
  EXPECT_EQ(d.NombreArcs, 3);
  test::Boites().Repondre(IDYES);
  c.Commande(ID_SUPPRIMER_SELECTION);
  // Arcs 0 and 2 go; the one left is the former arc 1, at y = 10.
  ASSERT_EQ(d.NombreArcs, 1);
  EXPECT_DOUBLE_EQ(d.Arcs[0]->Sommets[0].y, 10.0);
  // A first journal type of 0 means nothing to undo, so deleting two arcs can't be undone; Undo is
  // grey again below.
  EXPECT_EQ(d.Annulation.Types[0], 0);
  EXPECT_TRUE(c.Grise(kAnnuler));
}

TEST(EditionCadre, SommetSelectionne) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CDocumentVecteur& d = DocumentCourant;
  // Of a two-vertex arc: the arc goes, without a question.
  Lignes(2, {0});
  // Vertex 1 of arc 0 is selected. A two-vertex arc can't lose a vertex, so the delete removes the
  // whole arc.
  d.Arcs[0]->SommetSelectionne = 1;
  c.Commande(ID_SUPPRIMER_SELECTION);
  EXPECT_EQ(d.NombreArcs, 1);
  EXPECT_EQ(d.Annulation.Types[0], JournalAnnulation::ArcSupprime);
  // Of a three-vertex arc: the vertex goes, and Undo puts it back.
  Lignes(1, {0}, 3);
  d.Arcs[0]->SommetSelectionne = 1;
  c.Commande(ID_SUPPRIMER_SELECTION);
  ASSERT_EQ(d.Arcs[0]->NombreSommets, 2);
  // Vertices x = 0, 10, 20 lose the middle one, so the second vertex is now the one at x = 20.
  EXPECT_DOUBLE_EQ(d.Arcs[0]->Sommets[1].x, 20.0);
  c.Commande(ID_EDIT_UNDO);
  EXPECT_EQ(d.Arcs[0]->NombreSommets, 3);
  // Deselect all.
  Lignes(2, {0, 1});
  // An object selection is set by hand so that deselect-all can be seen to clear it as well.
  d.SelectionObjets.Courant = 1;
  d.SelectionObjets.Nombre = 1;
  c.Commande(ID_DESELECTIONNER_TOUT);
  EXPECT_EQ(d.SelectionArcs.Nombre, 0);
  EXPECT_EQ(d.SelectionObjets.Courant, -1);
}

TEST(EditionCadre, CoordonneesDuSommetModifientLeDocument) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CDocumentVecteur& d = DocumentCourant;
  Lignes(1, {0});
  CArc* arc = d.Arcs[0];
  arc->SommetSelectionne = 1;
  double x = 0, y = 0, x0 = 0, y0 = 0;
  // The selected vertex is at (10, 0) in document units. The dialog is expected to show its
  // projected x truncated to two decimals.
  BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(10.0, 0.0, x0, y0);  // the vertex, shown
  BaseOuverte.ProjectionBase->ConvertirGeoVersProjection(30.0, 90.0, x, y);
  // The answer is registered before the command opens the dialog. It types the projected (30, 90),
  // which must come back to the document within 1e-3 after to_string's six decimals.
  test::Dialogues().Repondre(IDD_COORDONNEES_POINT, [x, y, x0](Pilote& p) {
    EXPECT_NEAR(std::atof(p.Texte(IDC_COORDONNEE_X).c_str()), std::floor(x0 * 100.0) / 100.0, 1e-6);
    p.Taper(IDC_COORDONNEE_X, std::to_string(x).c_str());
    p.Taper(IDC_COORDONNEE_Y, std::to_string(y).c_str());
    p.Cliquer(IDOK);
  });
  c.Commande(ID_EDITER_COORDONNEES_SOMMET);
  EXPECT_NEAR(arc->Sommets[1].x, 30.0, 1e-3);
  EXPECT_NEAR(arc->Sommets[1].y, 90.0, 1e-3);
  EXPECT_TRUE(d.Modifie);
  EXPECT_TRUE(d.ARedessiner);
  EXPECT_EQ(d.Annulation.Types[0], JournalAnnulation::ArcModifie);
  // The arc's window follows the vertex.
  CArc temoin(2);
  temoin.Copier(arc);
  temoin.CalculerFenetre();
  // A copy with a freshly computed window must match byte for byte, so the command recomputed the
  // arc's window after moving the vertex.
  EXPECT_EQ(std::memcmp(&temoin.Fenetre, &arc->Fenetre, sizeof arc->Fenetre), 0);
  // Close asks to save the change.
  test::Boites().Repondre(IDCANCEL);
  c.cadre->SendMessage(WM_COMMAND, ID_DOCUMENT_FERMER, 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Do you want to save the modifications ?");
  EXPECT_TRUE(d.Ouvert);
}

TEST(EditionCadre, CaptureReduiteMoyenneLesPixels) {
  // 1001 × 601 pixels of 4 bytes: blue = column, green = row, red = 7.
  const int l = 1001, h = 601, pas = 4 * l;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(pas) * h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < l; ++c) {
      unsigned char* p = &pixels[static_cast<std::size_t>(r) * pas + 4 * c];
      p[0] = static_cast<unsigned char>(c % 256);
      p[1] = static_cast<unsigned char>(r % 256);
      p[2] = 7;
    }
  std::vector<unsigned char> rvb;
  int w = 0, hh = 0;
  // Factor 2 drops the odd last column and row: 1001 → 500, 601 → 300. Output is red, green, blue
  // from input blue, green, red, spare.
  ReduireCapture(pixels.data(), pas, l, h, 2, rvb, w, hh);
  EXPECT_EQ(w, 500);
  EXPECT_EQ(hh, 300);
  ASSERT_EQ(rvb.size(), 500u * 300u * 3u);
  // Block (r 1, c 2): columns 4, 5 and rows 2, 3: blue (4+5+4+5)/4 = 4, green 2.
  const unsigned char* p = &rvb[(1 * 500 + 2) * 3];
  EXPECT_EQ(p[0], 7);
  // Green (2+2+3+3)/4 = 2.5 is truncated to 2, as blue 4.5 is to 4.
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 4);
  // Factor 1 keeps the size and only reorders bytes. The pixel at row 5, column 9 has blue 9 in
  // its third byte.
  ReduireCapture(pixels.data(), pas, l, h, 1, rvb, w, hh);
  EXPECT_EQ(w, l);
  EXPECT_EQ(hh, h);
  EXPECT_EQ(rvb[(5 * l + 9) * 3 + 2], 9);
}

TEST(EditionCadre, CaptureInteropDjpeg) {
  if (!test::OutilPresent("djpeg")) GTEST_SKIP() << "djpeg absent";
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  const std::string dossier = test::Temporaire();
  // The capture is written as vue.jpg in the temporary folder.
  CopierTronque(c.cadre->RepertoireCapture, sizeof c.cadre->RepertoireCapture, dossier.c_str());
  CopierTronque(c.cadre->NomCapture, sizeof c.cadre->NomCapture, "vue");
  CView* vue = c.cadre->GetActiveView();
  ASSERT_NE(vue, nullptr);
  vue->MoveWindow(0, 0, 1001, 601);
  ASSERT_TRUE(c.cadre->EcrireCaptureEcran(2));
  int code = -1;
  // The first 20 bytes of djpeg's PNM output hold its header, which carries the width and height.
  const std::string entete = test::Executer("djpeg -pnm '" + dossier + "/vue.jpg' | head -c 20", &code);
  EXPECT_EQ(code, 0);
  CRect client;
  vue->GetClientRect(&client);
  // The expected size halves the client area, which may be smaller than the 1001 × 601 window.
  const std::string attendu = std::to_string(client.Width() / 2) + " " + std::to_string(client.Height() / 2);
  EXPECT_NE(entete.find(attendu), std::string::npos) << entete;
}

TEST(EditionCadre, SupprimerDesPoints) {
  Cadre c;
  ASSERT_NE(c.cadre, nullptr);
  CDocumentVecteur& d = DocumentCourant;
  d.Reinitialiser();
  ASSERT_TRUE(d.CreerEntete("p", 25000, "op", 2, 2, 10));
  ASSERT_EQ(d.TypeGraphique, 1);
  // Points at x = 0, 10, 20, 30, 40, all at y = 100.
  for (int i = 0; i < 5; ++i) ASSERT_GE(d.AjouterObjet(10.0 * i, 100.0, "", i), 0);
  // Points 3 and 1 listed: both go, without a question, and for good.
  d.SelectionObjets.Elements[0] = 3;
  d.SelectionObjets.Elements[1] = 1;
  d.SelectionObjets.Nombre = 2;
  d.SelectionObjets.Courant = 1;
  // A non-empty journal beforehand shows that deleting points empties it, so they can't be brought
  // back.
  d.Annulation.Types[0] = 1;
  c.Commande(ID_SUPPRIMER_SELECTION);
  ASSERT_EQ(d.NombreObjets, 3);
  double x, y;
  for (int i = 0; i < 3; ++i) {
    d.LireCoordonnees(i, x, y);
    // Points 1 and 3 gone, x = 0, 20, 40 remain, i.e. 20·i.
    EXPECT_DOUBLE_EQ(x, 20.0 * i) << i;
  }
  EXPECT_EQ(d.SelectionObjets.Nombre, 0);
  EXPECT_EQ(d.SelectionObjets.Courant, -1);
  EXPECT_EQ(d.Annulation.Types[0], 0);
  EXPECT_TRUE(c.Grise(kAnnuler));
}
