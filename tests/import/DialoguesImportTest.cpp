// The import dialogs driven as a user would, without a screen.
#include "import/DialogImporterDXF.h"
#include "import/DialogImporterLignes.h"
#include "import/DialogImporterQuiral.h"
#include "import/PagesImporterPoints.h"

#include "commun/EnvironnementAffichage.h"
#include "database/SessionBase.h"
#include "geodesy/Projection.h"
#include "import/AnalyseurCoordonnees.h"
#include "platform/PiloteDialogue.h"
#include "resources/IdentifiantsImport.h"
#include "tests/common/Test.h"

#include <string>

using plateforme::Pilote;

namespace {

// English messages for the scope of the test; the language is set back to 0 at the end.
struct Anglais {
  Anglais() { Environnement.DefinirLangue(2); }
  ~Anglais() { Environnement.DefinirLangue(0); }
};

// Returns an empty string when no box has been shown.
std::string DerniereBoite() {
  return test::Boites().Boites().empty() ? "" : test::Boites().Boites().back().texte;
}

// The members are built in declaration order, and each page takes references to the pages before
// it, so this order must hold. The sheet runs in wizard mode.
struct Assistant {
  CPageImporterFichier fichier;
  CPageImporterCoordonnees coordonnees{fichier};
  CPageImporterDocument document{fichier, coordonnees};
  CPropertySheet feuille{""};
  Assistant() {
    feuille.AddPage(&fichier);
    feuille.AddPage(&coordonnees);
    feuille.AddPage(&document);
    feuille.SetWizardMode();
  }
};

}  // namespace

TEST(DialoguesImport, AssistantPointsRefusEtLignesMontrees) {
  Anglais anglais;
  const std::string chemin = test::Temporaire() + "/villes.csv";
  test::EcrireOctets(chemin, "nom,lon,lat\r\nParis,2.35,48.85\r\nMadrid,-3.7,40.4\r\n");
  Assistant a;
  Pilote p = Pilote::Ouvrir(a.feuille);
  // The placeholder count is shown before any file is read.
  EXPECT_EQ(p.Texte(IDC_IMPORT_NOMBRE_LIGNES), "The file content ...... lines.");
  // The first page has no Back.
  EXPECT_FALSE(p.BoutonActif(ID_WIZBACK));
  // No file, then a missing one: the page stays.
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Suivant());
  EXPECT_EQ(DerniereBoite(), "No data file selected !");
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CHEMIN, (chemin + "x").c_str()));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Suivant());
  EXPECT_EQ(DerniereBoite(), "Data file not found !");
  EXPECT_EQ(p.PageActive(), 0);
  // Show row counts every row, the header row included, then shows them in turn.
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CHEMIN, chemin.c_str()));
  // The first click counts the lines and shows the header; each later click shows the next line.
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_MONTRER));
  EXPECT_EQ(p.Texte(IDC_IMPORT_NOMBRE_LIGNES), "The file content is 3 lines.");
  EXPECT_EQ(p.Texte(IDC_IMPORT_LIGNE), "nom,lon,lat");
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_MONTRER));
  EXPECT_EQ(p.Texte(IDC_IMPORT_LIGNE), "Paris,2.35,48.85");
  // The code box is for choice 9 only; a code typed after the radio counts.
  EXPECT_FALSE(p.Actif(IDC_IMPORT_CODE));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_SEPARATEUR + 9));
  // Code 44 is the ASCII comma, so the separator read back is ','.
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CODE, "44"));
  ASSERT_TRUE(p.Suivant());
  EXPECT_EQ(a.fichier.m_Separateur, ',');
  // Coordinates: the fields that do not apply are off and 0.
  ASSERT_EQ(p.PageActive(), 1);
  EXPECT_EQ(p.Texte(IDC_IMPORT_LIGNE), "Paris,2.35,48.85");
  // Each coordinate kind enables its own field boxes. The third kind disables the fourth box, the
  // first kind disables the second, and the test goes on with the second kind.
  EXPECT_TRUE(p.Actif(IDC_IMPORT_CHAMP_X + 3));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_GENRE_X + 2));
  EXPECT_FALSE(p.Actif(IDC_IMPORT_CHAMP_X + 3));
  EXPECT_TRUE(p.Actif(IDC_IMPORT_CHAMP_X + 1));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_GENRE_X));
  EXPECT_FALSE(p.Actif(IDC_IMPORT_CHAMP_X + 1));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_GENRE_X + 1));
  // A necessary field missing, then a field chosen twice.
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Suivant());
  EXPECT_EQ(DerniereBoite(), "A necessary field has not been indicated !");
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CHAMP_X, "2"));
  // The box four past X is the Y column; giving it 2 as well repeats X's field.
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CHAMP_X + 4, "2"));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Suivant());
  EXPECT_EQ(DerniereBoite(), "A field is selected twice !");
  EXPECT_EQ(p.PageActive(), 1);
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CHAMP_X + 4, "3"));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_TESTER));
  // Paris 2.35 gives 2° plus 0.35 × 60 = 21 minutes; 48.85 gives 48°51'.
  EXPECT_EQ(p.Texte(IDC_IMPORT_RESULTAT_X), "2° 21' 0.000000'' e");
  EXPECT_EQ(p.Texte(IDC_IMPORT_RESULTAT_Y), "48° 51' 0.000000'' n");
  // The next line is Madrid: -3.7 gives 3°42' west.
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_MONTRER));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_TESTER));
  EXPECT_EQ(p.Texte(IDC_IMPORT_RESULTAT_X), "3° 42' 0.000000'' w");
  ASSERT_TRUE(p.Suivant());
  // Document: key flag on, value off, each time the page shows.
  ASSERT_EQ(p.PageActive(), 2);
  EXPECT_EQ(p.Coche(IDC_IMPORT_CLE), BST_CHECKED);
  EXPECT_FALSE(p.Actif(IDC_IMPORT_COLONNE_VALEUR));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Terminer());
  EXPECT_EQ(DerniereBoite(), "The key field is missing !");
  ASSERT_TRUE(p.Taper(IDC_IMPORT_COLONNE_CLE, "1"));
  // Checking the value flag makes its column required.
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_VALEUR));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Terminer());
  EXPECT_EQ(DerniereBoite(), "The value field is missing !");
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_VALEUR));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_TESTER));
  EXPECT_EQ(p.Texte(IDC_IMPORT_RESULTAT_CLE), "Paris");
  // The second attribute kind disables the key size; the first enables it again.
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_ATTRIBUT + 1));
  EXPECT_FALSE(p.Actif(IDC_IMPORT_TAILLE_CLE));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_ATTRIBUT));
  EXPECT_TRUE(p.Actif(IDC_IMPORT_TAILLE_CLE));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Terminer());
  EXPECT_EQ(DerniereBoite(), "You must enter a name for the document !");
  ASSERT_TRUE(p.Taper(IDC_IMPORT_NOM, "villes"));
  ASSERT_TRUE(p.Terminer());
  EXPECT_EQ(p.Resultat(), ID_WIZFINISH);
  AnalyseurCoordonnees options;
  // Copies the pages' choices into the parser options: comma separator, X in column 2, Y in column
  // 3, key in column 1.
  a.document.RemplirOptions(options);
  EXPECT_EQ(options.Separateur, ',');
  EXPECT_EQ(options.ColonneX, 2);
  EXPECT_EQ(options.ColonneY, 3);
  EXPECT_EQ(options.ColonneCle, 1);
  EXPECT_EQ(options.LireCle, 1);
}

TEST(DialoguesImport, TexteDuTest) {
  // x is in minutes of longitude and y in minutes of colatitude. -195 gives 3°15' W, and 21405 is
  // -195 plus 21600 (360°), so it gives the same. y 2670 gives (5400 - 2670)/60 = 45.5°, which is
  // 45°30' N. y 6150 gives -12.5°, which is 12°30' S. y 5400 lies on the equator and reads as
  // north.
  struct Cas {
    double x, y;
    const char* longitude;
    const char* latitude;
  } cas[] = {
      {-195, 2670, "3° 15' 0.000000'' w", "45° 30' 0.000000'' n"},
      {21405, 6150, "3° 15' 0.000000'' w", "12° 30' 0.000000'' s"},
      {150.5, 5400, "2° 30' 30.000000'' e", "0° 0' 0.000000'' n"},
  };
  for (const Cas& c : cas) {
    CString x, y;
    TexteLongitudeTest(c.x, x);
    TexteColatitudeTest(c.y, y);
    EXPECT_EQ(std::string(x), c.longitude);
    EXPECT_EQ(std::string(y), c.latitude);
  }
}

TEST(DialoguesImport, CalquesDxfLusEtRemisAZero) {
  Anglais anglais;
  const std::string dossier = test::Temporaire();
  const std::string dxf = dossier + "/calques.dxf";
  // A LAYER table with three entries: Routes, Eau, Bati.
  test::EcrireOctets(dxf,
                     "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n3\n0\nLAYER\n2\nRoutes\n70\n0\n0\nLAYER\n2\nEau\n"
                     "0\nLAYER\n2\nBati\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n");
  const std::string vide = dossier + "/vide.dxf";
  test::EcrireOctets(vide, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  CDialogImporterDXF d;
  Pilote p = Pilote::Ouvrir(d);
  // The layer list stays disabled until a file's layers are read.
  EXPECT_FALSE(p.Actif(IDC_IMPORT_DXF_CALQUES));
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CHEMIN, dxf.c_str()));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_DXF_CHOISIS));
  EXPECT_EQ(p.Elements(IDC_IMPORT_DXF_CALQUES), (std::vector<std::string>{"Routes", "Eau", "Bati"}));
  EXPECT_TRUE(p.Actif(IDC_IMPORT_DXF_CALQUES));
  // Choosing an entry toggles its mark: once sets it to 1, twice puts it back to 0.
  ASSERT_TRUE(p.Choisir(IDC_IMPORT_DXF_CALQUES, 1));
  EXPECT_EQ(d.m_Marques[1], 1);
  ASSERT_TRUE(p.Choisir(IDC_IMPORT_DXF_CALQUES, 2));
  ASSERT_TRUE(p.Choisir(IDC_IMPORT_DXF_CALQUES, 2));
  EXPECT_EQ(d.m_Marques[2], 0);
  // The list is read again at each click.
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_DXF_CHOISIS));
  EXPECT_EQ(d.m_Marques[1], 0);
  EXPECT_EQ(p.Elements(IDC_IMPORT_DXF_CALQUES).size(), 3u);
  // Another path: the list and marks go, back to all layers.
  ASSERT_TRUE(p.Choisir(IDC_IMPORT_DXF_CALQUES, 0));
  // Typing another path empties the list, clears the marks and checks "all layers" again.
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CHEMIN, vide.c_str()));
  EXPECT_TRUE(p.Elements(IDC_IMPORT_DXF_CALQUES).empty());
  EXPECT_EQ(d.m_Marques[0], 0);
  EXPECT_EQ(p.Coche(IDC_IMPORT_DXF_TOUS), BST_CHECKED);
  // A file without layers.
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_DXF_CHOISIS));
  EXPECT_EQ(DerniereBoite(), "Ce fichier ne contient aucun layer !");
  EXPECT_EQ(p.Coche(IDC_IMPORT_DXF_TOUS), BST_CHECKED);
  EXPECT_FALSE(p.Actif(IDC_IMPORT_DXF_CALQUES));
  // OK without a document name.
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Cliquer(IDOK));
  EXPECT_EQ(DerniereBoite(), "You must enter a name for the document !");
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_DXF_GENRE + 2));
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_DXF_ATTRIBUT + 2));
  ASSERT_TRUE(p.Taper(IDC_IMPORT_NOM, "eau"));
  ASSERT_TRUE(p.Cliquer(IDOK));
  // In this dialog, the third graphic radio gives type 1 and the third attribute radio gives type
  // 3.
  EXPECT_EQ(d.TypeGraphique(), 1);
  EXPECT_EQ(d.TypeAttribut(), 3);
}

TEST(DialoguesImport, LignesRefuseSansNom) {
  Anglais anglais;
  const std::string chemin = test::Temporaire() + "/l.txt";
  test::EcrireOctets(chemin, "2\n0 0\n1 1\n");
  CDialogImporterLignes d;
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(p.Coche(IDC_IMPORT_CLE), BST_CHECKED);
  test::Boites().Repondre(IDOK);
  // The file is checked before the name.
  ASSERT_TRUE(p.Cliquer(IDOK));
  EXPECT_EQ(DerniereBoite(), "No data file selected !");
  ASSERT_TRUE(p.Taper(IDC_IMPORT_CHEMIN, chemin.c_str()));
  test::Boites().Repondre(IDOK);
  ASSERT_TRUE(p.Cliquer(IDOK));
  EXPECT_EQ(DerniereBoite(), "You must enter a name for the document !");
  EXPECT_FALSE(p.Termine());
  // Unchecking the key disables its prefix.
  ASSERT_TRUE(p.Cliquer(IDC_IMPORT_CLE));
  EXPECT_FALSE(p.Actif(IDC_IMPORT_PREFIXE));
  ASSERT_TRUE(p.Taper(IDC_IMPORT_NOM, "lignes"));
  ASSERT_TRUE(p.Cliquer(IDOK));
  EXPECT_TRUE(p.Termine());
  EXPECT_EQ(d.m_LireCle, 0);
  EXPECT_EQ(d.m_Projection.Type, CProjection::TypeDegresDecimaux);  // no database: decimal degrees
}

TEST(DialoguesImport, Version1TitreEtCoinsSelonLaProjection) {
  Anglais anglais;
  const std::string dossier = test::Temporaire();
  const std::string titre = dossier + "/ancien";
  // An old two-line header: the dialog rewrites it as keyword lines.
  char ligne2[256];
  // The second header line holds fixed-width fields: a name, then corners (120, 2700) and (180,
  // 2640) in minutes, and two counts of 100.
  std::snprintf(ligne2, sizeof ligne2, "%-30s%14.3f%14.3f%6d%6d%14.3f%14.3f%6d%6d", "Jean", 120.0, 2700.0, 0, 0,
                180.0, 2640.0, 100, 100);
  test::EcrireOctets(titre + ".car", std::string("essai                         ") + "   25000" +
                                         "12/03/1990                    " + "011\n" + ligne2 + "\n");
  CProjection geographique;
  // A geographic projection on the database makes the dialog show corners in degrees. It is a
  // local object, so it is unset before the test returns.
  BaseOuverte.ProjectionBase = &geographique;
  CDialogImporterQuiral d("ancien", titre.c_str());
  // Reading the header rewrites the old two-line form in the ".car" as keyword lines.
  ASSERT_EQ(d.LireEntete(), 1);
  EXPECT_NE(test::LireOctets(titre + ".car").find(".Version 1"), std::string::npos);
  Pilote p = Pilote::Ouvrir(d);
  EXPECT_EQ(std::string(static_cast<const char*>([&] {
              CString t;
              d.GetWindowText(t);
              return t;
            }())),
            " To import the document ancien");
  // Lower-left corner 2° E 45° N, 1° wide and 1° high.
  EXPECT_EQ(p.Texte(IDC_V1_LONGITUDE_DEGRES), "2");
  EXPECT_EQ(p.Texte(IDC_V1_LATITUDE_DEGRES), "45");
  EXPECT_EQ(p.Texte(IDC_V1_LARGEUR_DEGRES), "1");
  EXPECT_EQ(p.Texte(IDC_V1_HAUTEUR_DEGRES), "1");
  EXPECT_EQ(p.Texte(IDC_V1_ECHELLE), "1:25000");
  EXPECT_EQ(p.Texte(IDC_V1_CLE), "nominale");
  BaseOuverte.ProjectionBase = nullptr;
}
