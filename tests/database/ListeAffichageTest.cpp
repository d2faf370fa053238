// The display list: adds, removals and exchanges of entries, the records a
// relation entry gets, reading ".dft" files and the drawing order.
#include "commun/EnvironnementAffichage.h"
#include "database/Dictionnaire.h"
#include "database/FenetreEtude.h"
#include "database/LiensBase.h"
#include "database/ListeAffichage.h"
#include "database/RepresentationLigne.h"
#include "database/RepresentationPixel.h"
#include "database/RepresentationSymbole.h"
#include "database/RepresentationZone.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "platform/DC.h"
#include "tests/database/RelationsEssai.h"

#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr COLORREF kBlanc = RGB(255, 255, 255);
// Background every drawing case starts from. Painted pixels are found by comparing against it.
constexpr int kLargeur = 200, kHauteur = 100;

// Three side-by-side squares A, B and C (zones 20-22 of three relations)
// overlapping in pairs, plus a line and a point relation and a table.
std::string Relations() {
  // The loop builds relations A, B and C with the file prefixes 'a', 'b' and 'c'. For i = 1 the
  // ring spans x 10 to 30 and y 0 to 10, and its object's point sits at x 20, y 5.
  std::string s;
  const char* noms[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    // Holds one relation's JSON text. snprintf cuts the text short rather than overflow if a
    // relation ever needs more than 600 bytes.
    char t[600];
    // The leading comma is written only for i > 0, so the three objects join into one
    // comma-separated list that the later relations extend.
    std::snprintf(t, sizeof t,
                  "%s{\"nom\": \"%s\", \"type\": 4, \"fichiers\": [\"%c_ind\", \"%c_enr\", \"%c_geo\"],"
                  "\"attributs\": [{\"nom\": \"V\", \"type\": 2}], \"arcs\": [%s],"
                  "\"objets\": [{\"zone\": 20, \"point\": [%d, 5], \"valeurs\": [1]}]}",
                  i ? "," : "", noms[i], 'a' + i, 'a' + i, 'a' + i,
                  test::Anneau(i * 10, 0, i * 10 + 20, 10, 20).c_str(), i * 10 + 10);
    s += t;
  }
  s += ",{\"nom\": \"Lignes\", \"type\": 2, \"fichiers\": [\"l_ind\", \"l_enr\", \"l_geo\"],"
       "\"attributs\": [{\"nom\": \"H\", \"type\": 2}], \"arcs\": ["
       "{\"sommets\": [[0, 2], [40, 2]], \"gauche\": 0, \"droite\": 0}],"
       "\"objets\": [{\"arc\": 0, \"valeurs\": [1]}]}";
  // The point relation has an empty third file name and no arcs, only an object with a point.
  s += ",{\"nom\": \"Points\", \"type\": 3, \"fichiers\": [\"p_ind\", \"p_enr\", \"\"],"
       "\"attributs\": [{\"nom\": \"H\", \"type\": 2}], \"objets\": [{\"point\": [5, 5], \"valeurs\": [1]}]}";
  return s;
}

class ListeAffichageTest : public ::testing::Test {
 protected:
  // The database is written once for the whole suite and shared by every test. Each test reopens
  // it in SetUp, so anything a test writes beside it (such as the .dft files) must be removed by
  // that test.
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relations(), "liste"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    // The database opens into the process-wide BaseOuverte, which the list constructed below works
    // on.
    ASSERT_EQ(base_->Ouvrir(BaseOuverte), 1);
    RelierDocumentABase(Liens);
    // The client size must be set before DefinirFenetre. The window from (-5, -5) to (45, 15)
    // holds all three squares, which run from x 0 to 40.
    Environnement.LargeurClient = kLargeur;
    Environnement.HauteurClient = kHauteur;
    ASSERT_EQ(BaseOuverte.FenetreEtudeCourante->DefinirFenetre(BaseOuverte.ProjectionBase, -5, -5, 45, 15, kLargeur,
                                                                kHauteur),
              1);
    // Built only after the window is defined, so every list starts empty on an open database.
    liste_ = std::make_unique<ListeAffichage>(&BaseOuverte);
  }
  void TearDown() override {
    // The list is destroyed before the database is closed because it holds a pointer to
    // BaseOuverte.
    liste_.reset();
    Environnement.LargeurClient = Environnement.HauteurClient = 0;
    BaseOuverte.Fermer();
  }
  std::string Chemin(const std::string& fichier) const { return std::string(BaseOuverte.CheminBase) + "/" + fichier; }
  int Relation(const char* nom) const { return BaseOuverte.ChercherRelation(nom); }
  // Copies the names of the first Nombre entries, entry 0 first. Later slots are never read.
  std::vector<std::string> Noms() const {
    std::vector<std::string> n;
    for (int i = 0; i < liste_->Nombre; ++i) n.push_back(liste_->Noms[i]);
    return n;
  }
  static std::unique_ptr<test::BaseRelations> base_;
  std::unique_ptr<ListeAffichage> liste_;
};

std::unique_ptr<test::BaseRelations> ListeAffichageTest::base_;

// Every add goes in at entry 0. After the loop the last name added, "f99", is at entry 0 and "f0"
// is at entry 99. The assertion also pins MaxEntrees to 100.
TEST_F(ListeAffichageTest, CentUnièmeAjoutRefuse) {
  for (int i = 0; i < ListeAffichage::MaxEntrees; ++i) liste_->AjouterFondDxf(("f" + std::to_string(i)).c_str());
  ASSERT_EQ(liste_->Nombre, 100);
  // Every kind of add refuses with the limit message; images have their own
  // French text.
  struct Cas {
    const char* quoi;
    const char* debut;
  } cas[] = {{"relation", "Vous avez atteint"}, {"image", "Vous avez atteint"}, {"document", "Vous"}, {"dxf", "Vous"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    test::Boites().Effacer();
    // A prepared answer for the message box, so the refused add does not wait on a user.
    test::Boites().Repondre(IDOK);
    // A writable array because AjouterDocument edits the caller's buffer (it drops the trailing
    // slash, as checked in the next test).
    char repertoire[] = "/docs/";
    if (!std::strcmp(c.quoi, "relation")) liste_->AjouterRelation(Relation("A"), 0);
    if (!std::strcmp(c.quoi, "image")) liste_->AjouterImage("/cartes/scan1.tif");
    if (!std::strcmp(c.quoi, "document")) liste_->AjouterDocument("doc", repertoire);
    if (!std::strcmp(c.quoi, "dxf")) liste_->AjouterFondDxf("plan");
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte.rfind(c.debut, 0), 0u);
    EXPECT_NE(test::Boites().Boites()[0].type & MB_ICONEXCLAMATION, 0u);
    // Only the image refusal mentions "programme". For the other three kinds the expectation is
    // false.
    EXPECT_EQ(test::Boites().Boites()[0].texte.find("programme") != std::string::npos,
              !std::strcmp(c.quoi, "image"));
    EXPECT_EQ(liste_->Nombre, 100);
    EXPECT_STREQ(liste_->Noms[0], "f99");
    EXPECT_STREQ(liste_->Noms[99], "f0");
  }
  test::Boites().Effacer();
}

TEST_F(ListeAffichageTest, AjoutsDImagesDeDocumentsEtDeFonds) {
  struct Cas {
    const char* chemin;
    int nombre;        // entries after the add
    const char* nom;   // name of entry 0
  } cas[] = {
      {"/cartes/scan1.tif", 1, "scan1"},
      {"/cartes/scan1.tif", 1, "scan1"},       // the same path: nothing added
      {"/cartes/../cartes/scan1.tif", 2, "scan1"},  // another text of the same file
      {"", 2, "scan1"},
      {"/cartes/plan.d\xE9tail.png", 3, "plan.d\xE9tail"},
  };
  // The cases run on the same list, so each row's count is cumulative. A repeated path adds
  // nothing, while a different text for the same file adds a second "scan1". An empty path adds
  // nothing.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.chemin);
    liste_->AjouterImage(c.chemin);
    EXPECT_EQ(liste_->Nombre, c.nombre);
    EXPECT_STREQ(liste_->Noms[0], c.nom);
    EXPECT_EQ(liste_->Types[0], ListeAffichage::GenreImage);
    EXPECT_EQ(liste_->MarquesRelation[0], 0);
    ASSERT_NE(liste_->Images[0], nullptr);
  }
  // After the loop, entry 0 is the last image added, and its full path is kept unchanged.
  EXPECT_STREQ(liste_->Images[0]->Chemin, "/cartes/plan.d\xE9tail.png");
  // A long file name is cut to fit the entry's name.
  const std::string longue = "/x/" + std::string(150, 'n') + ".bmp";
  liste_->AjouterImage(longue.c_str());
  // The name is cut to 99 characters while the stored path stays whole.
  EXPECT_EQ(std::strlen(liste_->Noms[0]), 99u);
  EXPECT_STREQ(liste_->Images[0]->Chemin, longue.c_str());

  char repertoire[] = "/docs/";
  liste_->AjouterDocument("routes", repertoire);
  // The trailing slash is removed in the caller's own buffer, and the document record keeps the
  // shortened directory.
  EXPECT_STREQ(repertoire, "/docs");
  EXPECT_STREQ(liste_->Documents[0]->Repertoire, "/docs");
  EXPECT_STREQ(liste_->Documents[0]->Nom, "routes");
  EXPECT_EQ(liste_->Documents[0]->Couleur, 100u);
  EXPECT_EQ(liste_->Documents[0]->AfficherEtiquettes, 0);
  EXPECT_EQ(liste_->Types[0], ListeAffichage::GenreDocument);
  liste_->AjouterFondDxf("cadastre");
  EXPECT_STREQ(liste_->FondsDxf[0]->Nom, "cadastre");
  EXPECT_EQ(liste_->Types[0], ListeAffichage::GenreFondDxf);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"cadastre", "routes", std::string(99, 'n'), "plan.d\xE9tail",
                                               "scan1", "scan1"}));
  // Only the record of its kind.
  for (int i = 0; i < liste_->Nombre; ++i) {
    // Each !! turns a record pointer into 0 or 1. The sum counts the records an entry holds, and
    // every kind of entry must hold exactly one.
    const int enregistrements = !!liste_->Images[i] + !!liste_->Documents[i] + !!liste_->FondsDxf[i] +
                                !!liste_->RepresentationsPixel[i] + !!liste_->RepresentationsZone[i] +
                                !!liste_->RepresentationsLigne[i] + !!liste_->RepresentationsSymbole[i];
    EXPECT_EQ(enregistrements, 1) << i;
    EXPECT_EQ(liste_->Visibles[i], 1);
  }
}

TEST_F(ListeAffichageTest, EnregistrementsParTypeDeRelation) {
  struct Cas {
    const char* relation;
    int typeForce;  // 0: the dictionary's
    bool pixel, zone, ligne, symbole;
    int modeSymboles;
  } cas[] = {
      {"A", 0, false, true, false, true, 0},     {"Lignes", 0, false, false, true, true, 0},
      {"Lignes", 7, false, false, true, true, 0}, {"Points", 0, false, false, false, true, 1},
      {"A", 6, false, true, false, true, 0},     {"A", 5, true, false, false, false, 0},
      {"A", 1, false, false, false, false, 0},
  };
  // The cases show which records each dictionary type gets. Type 4 gets a zone and a symbol
  // record, types 2 and 7 a line and a symbol record, and type 3 a symbol record alone with
  // ModeSymboles 1. Type 6 gets a zone and a symbol record, type 5 a pixel record only, and type 1
  // none.
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.relation) + " " + std::to_string(c.typeForce));
    const int r = Relation(c.relation);
    RelationDico& dico = *BaseOuverte.Relations[r];
    const int type = dico.Type;
    // The type is forced only around the add and restored at once. The records are built when the
    // entry is added, and later cases and tests still see the dictionary's type.
    if (c.typeForce) dico.Type = c.typeForce;
    liste_->AjouterRelation(r, 0);
    dico.Type = type;
    EXPECT_STREQ(liste_->Noms[0], c.relation);
    EXPECT_EQ(liste_->Types[0], ListeAffichage::GenreRelation);
    EXPECT_EQ(liste_->MarquesRelation[0], 1);
    EXPECT_EQ(liste_->RepresentationsPixel[0] != nullptr, c.pixel);
    EXPECT_EQ(liste_->RepresentationsZone[0] != nullptr, c.zone);
    EXPECT_EQ(liste_->RepresentationsLigne[0] != nullptr, c.ligne);
    EXPECT_EQ(liste_->RepresentationsSymbole[0] != nullptr, c.symbole);
    if (c.symbole) {
      EXPECT_EQ(liste_->RepresentationsSymbole[0]->ModeSymboles, c.modeSymboles);
      EXPECT_STREQ(liste_->RepresentationsSymbole[0]->NomRelation, c.relation);
    }
    if (c.zone) {
      EXPECT_STREQ(liste_->RepresentationsZone[0]->NomRelation, c.relation);
    }
    if (c.pixel) {
      EXPECT_STREQ(liste_->RepresentationsPixel[0]->NomRelation, c.relation);
    }
  }
  // A relation number below 1 or past the dictionary adds nothing.
  const int n = liste_->Nombre;
  // Relation numbers start at 1, so 0 is refused, as is one past NombreRelations.
  liste_->AjouterRelation(0, 0);
  liste_->AjouterRelation(BaseOuverte.NombreRelations + 1, 0);
  EXPECT_EQ(liste_->Nombre, n);
}

TEST_F(ListeAffichageTest, RetraitsEtEchanges) {
  liste_->AjouterFondDxf("seul");
  // Removing the only entry clears slot 0 completely: the pointer becomes null and the name
  // becomes empty.
  liste_->Supprimer(0);
  EXPECT_EQ(liste_->Nombre, 0);
  EXPECT_EQ(liste_->FondsDxf[0], nullptr);
  EXPECT_STREQ(liste_->Noms[0], "");

  for (const char* r : {"C", "B", "A"}) liste_->AjouterRelation(Relation(r), 0);
  liste_->AjouterImage("/i/photo.png");
  // A is hidden before the exchange so the test can check that the visibility flag moves with its
  // entry.
  liste_->Visibles[1] = 0;
  EXPECT_EQ(Noms(), (std::vector<std::string>{"photo", "A", "B", "C"}));
  // Exchanging keeps every field with its entry.
  RepresentationZone* zoneA = liste_->RepresentationsZone[1];
  liste_->Echanger(0, 1);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"A", "photo", "B", "C"}));
  EXPECT_EQ(liste_->RepresentationsZone[0], zoneA);
  EXPECT_EQ(liste_->Visibles[0], 0);
  EXPECT_EQ(liste_->MarquesRelation[0], 1);
  EXPECT_EQ(liste_->Types[1], ListeAffichage::GenreImage);
  EXPECT_NE(liste_->Images[1], nullptr);
  EXPECT_EQ(liste_->Images[0], nullptr);
  // With four entries, index 4 is past the end, so the list is left as it was.
  liste_->Echanger(3, 4);  // past the end: nothing
  EXPECT_EQ(Noms(), (std::vector<std::string>{"A", "photo", "B", "C"}));

  // Removing entry 0 makes the former entry 1 the top; the last slot is emptied.
  liste_->Supprimer(0);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"photo", "B", "C"}));
  EXPECT_EQ(liste_->RepresentationsZone[3], nullptr);
  EXPECT_STREQ(liste_->Noms[3], "");
  liste_->Supprimer(2);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"photo", "B"}));
  // Index 5 is past the two remaining entries, so nothing changes.
  liste_->Supprimer(5);  // outside: nothing
  EXPECT_EQ(liste_->Nombre, 2);
}

// After these adds, entry 0 is B, entry 1 is A and entry 2 is the image. Each .dft file is named
// after its relation and sits in the database directory.
TEST_F(ListeAffichageTest, LectureDesFichiersDft) {
  liste_->AjouterImage("/i/photo.png");
  liste_->AjouterRelation(Relation("A"), 0);
  liste_->AjouterRelation(Relation("B"), 0);
  // No file: 0, records as made.
  EXPECT_EQ(liste_->ChargerRepresentation(0), 0);
  EXPECT_EQ(liste_->ChargerRepresentation(2), 0);  // not a relation
  EXPECT_EQ(liste_->ChargerRepresentation(3), 0);  // outside
  // Four 0 flags: read, nothing changed.
  test::EcrireOctets(Chemin("B.dft"), "0\n0\n0\n0\n");
  EXPECT_EQ(liste_->ChargerRepresentation(0), 1);
  EXPECT_EQ(liste_->RepresentationsZone[0]->ModeRemplissage, 0);
  EXPECT_EQ(liste_->RepresentationsZone[0]->ModeContours, 1);
  // A pixel block in a zone relation's file is read past: the zone block
  // after it still lands in the zone record.
  const std::string pixel =
      "1\nA\nV\n1\n0\n1.000000 10.000000\n1 0\n0\n315 15 2.000000\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
  const std::string zone =
      "1\nA\n2\n0\nFF 1\n1\nFF 0 5.000000\n\n1 1 1\nFF 0 5.000000\nFF 0 5.000000\nFF 0 5.000000\n"
      "0\n0\n0\n0\n0\n0\n0\n0\n";
  // A's file is a pixel block, then a zone block, then two more lines.
  test::EcrireOctets(Chemin("A.dft"), pixel + zone + "0\n0\n");
  EXPECT_EQ(liste_->ChargerRepresentation(1), 1);
  // The pixel block is skipped without creating a pixel record for the zone relation A.
  EXPECT_EQ(liste_->RepresentationsPixel[1], nullptr);
  EXPECT_EQ(liste_->RepresentationsZone[1]->ModeRemplissage, 2);
  EXPECT_EQ(liste_->RepresentationsZone[1]->CouleurUniforme, 0xFFu);
  // Removed because the database directory is shared with the other tests of the suite.
  std::remove(Chemin("A.dft").c_str());
  std::remove(Chemin("B.dft").c_str());
}

TEST_F(ListeAffichageTest, OrdreDeDessin) {
  // A memory DC with a display-compatible bitmap of the client size. GetPixel reads back whatever
  // the list draws.
  CDC ecran, dc;
  CBitmap image;
  ASSERT_TRUE(ecran.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
  ASSERT_TRUE(dc.CreateCompatibleDC(&ecran));
  ASSERT_TRUE(image.CreateCompatibleBitmap(&ecran, kLargeur, kHauteur));
  CBitmap* ancien = dc.SelectObject(&image);
  // A (0) over B (1) over C (2): each a uniform fill of its own colour.
  const COLORREF couleurs[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  // Added C, B, A, so A is entry 0 and C is entry 2. The expected colours show entry 0 ends on
  // top, so the last entry is drawn first.
  for (const char* r : {"C", "B", "A"}) liste_->AjouterRelation(Relation(r), 0);
  for (int i = 0; i < 3; ++i) {
    // Fill mode 2 paints the uniform colour, and outlines are turned off so only the fills decide
    // each pixel.
    liste_->RepresentationsZone[i]->ModeRemplissage = 2;
    liste_->RepresentationsZone[i]->CouleurUniforme = couleurs[i];
    liste_->RepresentationsZone[i]->ModeContours = 0;
  }
  // Samples the bitmap at document point (u, 5), the squares' mid-height. The high byte is masked
  // off before comparing with COLORREF values.
  auto pixel = [&](double u) {
    int x, y;
    BaseOuverte.ConvertirDocumentVersEcran(u, 5, x, y);
    return dc.GetPixel(x, y) & 0xFFFFFF;
  };
  struct Cas {
    int cache;  // hidden entry, -1 none
    COLORREF a5, a15, a25, a35;
  } cas[] = {
      // A covers 0-20, B 10-30, C 20-40: C drawn first, A last.
      {-1, couleurs[0], couleurs[0], couleurs[1], couleurs[2]},
      {1, couleurs[0], couleurs[0], couleurs[2], couleurs[2]},
      {0, kBlanc, couleurs[1], couleurs[1], couleurs[2]},
  };
  // For example, with B hidden (cache 1), x 25 lies in B and C, so C's blue shows. With A hidden,
  // x 5 lies only in A and stays white.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.cache);
    dc.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
    // Every entry except the hidden one is made visible, so each case starts from its own
    // visibility.
    for (int i = 0; i < 3; ++i) liste_->Visibles[i] = i != c.cache;
    liste_->Tracer(&dc);
    EXPECT_EQ(pixel(5), c.a5);
    EXPECT_EQ(pixel(15), c.a15);
    EXPECT_EQ(pixel(25), c.a25);
    EXPECT_EQ(pixel(35), c.a35);
  }
  // One entry alone, hidden or not, paints over what is there.
  liste_->TracerEntree(&dc, 2);
  EXPECT_EQ(pixel(25), couleurs[2]);
  // A null DC and an entry index past the end must both return without drawing. There is no
  // assertion, only that the calls return.
  liste_->Tracer(nullptr);
  liste_->TracerEntree(&dc, 3);

  // Record defaults: a point relation shows its points, a zone relation
  // only its outlines, a line relation nothing.
  ListeAffichage defauts(&BaseOuverte);
  defauts.AjouterRelation(Relation("Lignes"), 0);
  dc.FillSolidRect(0, 0, kLargeur, kHauteur, kBlanc);
  defauts.Tracer(&dc);
  // Counts every non-white pixel of the bitmap. A line relation with default records must paint
  // none.
  int x, y, marques = 0;
  for (y = 0; y < kHauteur; ++y)
    for (x = 0; x < kLargeur; ++x) marques += (dc.GetPixel(x, y) & 0xFFFFFF) != kBlanc;
  EXPECT_EQ(marques, 0);
  defauts.AjouterRelation(Relation("Points"), 0);
  defauts.AjouterRelation(Relation("C"), 0);
  constexpr COLORREF kGris = RGB(1, 2, 3);
  // An unusual background, so any colour the drawing uses, white or black included, shows up as a
  // difference.
  dc.FillSolidRect(0, 0, kLargeur, kHauteur, kGris);
  defauts.Tracer(&dc);
  // The point's symbol, around the point.
  BaseOuverte.ConvertirDocumentVersEcran(5, 5, x, y);
  int symbole = 0;
  // Counts changed pixels in the 21 by 21 box centred on the point at (5, 5).
  for (int j = y - 10; j <= y + 10; ++j)
    for (int i = x - 10; i <= x + 10; ++i) symbole += (dc.GetPixel(i, j) & 0xFFFFFF) != kGris;
  EXPECT_GT(symbole, 20);
  // x 30, y 5 lies inside C only, and C's default shows no fill.
  EXPECT_EQ(pixel(30), kGris);                     // inside C: no fill
  // x 40 is C's right edge. Three pixels across it must include some outline colour.
  BaseOuverte.ConvertirDocumentVersEcran(40, 5, x, y);
  int contour = 0;
  for (int i = x - 1; i <= x + 1; ++i) contour += (dc.GetPixel(i, y) & 0xFFFFFF) != kGris;
  EXPECT_GT(contour, 0);  // C's outline
  // The previous bitmap is put back into the DC before the DC and the bitmap are destroyed.
  dc.SelectObject(ancien);
}

}  // namespace
