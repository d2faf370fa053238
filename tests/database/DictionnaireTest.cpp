#include "database/Dictionnaire.h"
#include "database/SessionBase.h"

#include "commun/Utilitaires.h"
#include "platform/Fichier.h"
#include "tests/common/BaseEssai.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// An open database record on a directory of the tests, with its dictionary
// read (the rest of the open is not needed for the dictionary).
struct BaseDictionnaire {
  std::unique_ptr<SessionBase> base = std::make_unique<SessionBase>();
  explicit BaseDictionnaire(const std::string& repertoire, const char* vue = "tous") {
    CopierTronque(base->CheminBase, sizeof base->CheminBase, repertoire.c_str());
    std::snprintf(base->CheminDictionnaire, sizeof base->CheminDictionnaire, "%s/base", repertoire.c_str());
    CopierTronque(base->VueExterne, sizeof base->VueExterne, vue);
  }
};

}  // namespace

TEST(Dictionnaire, VueDeLUtilisateur) {
  const std::string r = test::Temporaire();
  test::EcrireBaseEssai(r);
  BaseDictionnaire b(r);
  ASSERT_EQ(b.base->LireDictionnaire(), 1);
  SessionBase& s = *b.base;
  EXPECT_EQ(s.Estampille, 7);
  ASSERT_EQ(s.NombreRelations, 3);
  // Block chain: block 1 at record 2, block 2 after its 2 attributes, block
  // 3 after the single attribute of block 2.
  struct Cas {
    const char* nom;
    int type, position, valeursObjet, attributs;
    std::string f1, f2, f3;
  } cas[] = {
      {"Pays", 4, 160, 2, 2, r + "/pays.idx", r + "/pays.dat", r + "/pays.geo"},
      {"Limites", 2, 400, 1, 1, r + "/lim.idx", r + "/lim.dat", r + "/aucun"},
      {"Mosaique", 5, 560, 1, 1, "aucun", "base/essai/Mosaique", "aucun"},
  };
  for (int k = 1; k <= 3; ++k) {
    const Cas& c = cas[k - 1];
    const RelationDico& rel = *s.Relations[k];
    EXPECT_STREQ(rel.Nom, c.nom);
    EXPECT_EQ(rel.Type, c.type);
    EXPECT_EQ(rel.PositionBloc, c.position);
    EXPECT_EQ(rel.NombreValeursObjet, c.valeursObjet);
    EXPECT_EQ(rel.NombreAttributs, c.attributs);
    EXPECT_EQ(rel.Fichier1, c.f1);
    EXPECT_EQ(rel.Fichier2, c.f2);
    EXPECT_EQ(rel.Fichier3, c.f3);
    EXPECT_EQ(rel.NombreObjets, -1);
  }
  const AttributDico& nom = *s.Relations[1]->Attributs[1];
  EXPECT_STREQ(nom.Nom, "Nom");
  EXPECT_EQ(nom.Type, 1);
  EXPECT_EQ(nom.NombreValeurs, 3);
  EXPECT_EQ(nom.PremiereValeur, 1);
  EXPECT_EQ(nom.Largeur, 16);
  EXPECT_EQ(s.Relations[1]->TailleEnregistrement(), 28);
  EXPECT_EQ(s.Relations[2]->TailleEnregistrement(), 16);
  EXPECT_EQ(s.Relations[3]->TailleEnregistrement(), 0);

  // The attribute listed with block number m lies at the block + 80 m,
  // whatever its place in the view.
  BaseDictionnaire pays(r, "pays");
  ASSERT_EQ(pays.base->LireDictionnaire(), 1);
  ASSERT_EQ(pays.base->NombreRelations, 1);
  const AttributDico& surface = *pays.base->Relations[1]->Attributs[1];
  EXPECT_EQ(surface.Numero, 2);
  EXPECT_EQ(surface.Position, 160 + 160);
  EXPECT_STREQ(surface.Nom, "Surface");

  // Lookups: exact, first in view order, never an empty name.
  EXPECT_EQ(s.ChercherRelation("Limites"), 2);
  EXPECT_EQ(s.ChercherRelation("limites"), 0);
  EXPECT_EQ(s.ChercherRelation(""), 0);
  EXPECT_EQ(s.ChercherAttribut(1, "Surface"), 2);
  EXPECT_EQ(s.ChercherAttribut(1, "Nature"), 0);
  EXPECT_EQ(s.ChercherAttribut(9, "Nom"), 0);
  std::strcpy(s.Relations[3]->Nom, "Pays");
  s.Relations[2]->Nom[0] = '\0';
  EXPECT_EQ(s.ChercherRelation("Pays"), 1);
  EXPECT_EQ(s.ChercherRelation(""), 0);

  s.LibererRelations();
  EXPECT_EQ(s.NombreRelations, 0);
  EXPECT_EQ(s.Estampille, 0);
  EXPECT_EQ(s.Relations[1], nullptr);
}

TEST(Dictionnaire, SansAccesOuSansDictionnaire) {
  const std::string r = test::Temporaire();
  test::EcrireBaseEssai(r);
  // A view the access file does not have, or no access file: no relations.
  for (const char* vue : {"rien", "tous"}) {
    if (std::string(vue) == "tous") plateforme::SupprimerFichier((r + "/fpacc").c_str());
    BaseDictionnaire b(r, vue);
    EXPECT_EQ(b.base->LireDictionnaire(), 1);
    EXPECT_EQ(b.base->NombreRelations, 0);
  }
  // No dictionary: the message, after a beep, and 0.
  BaseDictionnaire b(r + "/absente");
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(b.base->LireDictionnaire(), 0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Impossible d'ouvrir le dictionnaire de la base Orbeth !");
  EXPECT_EQ(test::Boites().Boites()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_EQ(test::Boites().NombreBips(), 1);
}

TEST(Dictionnaire, CapaciteDesTables) {
  // 300 attributes in a relation of the view: the 299 first are kept, the
  // rest is read past; the next relation still reads.
  const std::string r = test::Temporaire();
  test::RelationEssai grosse{"Grosse", 1, {"g", "g", "g"}, {}};
  for (int a = 1; a <= 300; ++a) grosse.attributs.push_back({test::Format("A%d", a), 2, 0, 0});
  test::EcrireOctets(r + "/base", test::Dictionnaire({grosse, test::RelationsEssai()[1]}));
  std::vector<int> tous;
  for (int a = 1; a <= 300; ++a) tous.push_back(a);
  test::EcrireOctets(r + "/fpacc", test::Acces({{"tous", 0, {{1, tous}, {2, {1}}, {7, {1}}}}}));
  BaseDictionnaire b(r);
  ASSERT_EQ(b.base->LireDictionnaire(), 1);
  // The third relation names a block the dictionary does not have: left out.
  ASSERT_EQ(b.base->NombreRelations, 2);
  EXPECT_EQ(b.base->Relations[1]->NombreAttributs, 299);
  EXPECT_STREQ(b.base->Relations[1]->Attributs[299]->Nom, "A299");
  EXPECT_STREQ(b.base->Relations[2]->Nom, "Limites");
}

TEST(Dictionnaire, RechargementSurEstampille) {
  const std::string r = test::Temporaire();
  test::EcrireBaseEssai(r);
  BaseDictionnaire b(r);
  SessionBase& s = *b.base;
  ASSERT_EQ(s.LireDictionnaire(), 1);
  s.Ouverte = 1;
  auto relations = test::RelationsEssai();
  relations[0].nom = "Etats";
  struct Cas {
    int estampille;
    const char* premiere;
  } cas[] = {{7, "Pays"}, {8, "Etats"}};
  for (const Cas& c : cas) {
    // The same stamp: not reloaded, even though the content changed.
    test::EcrireOctets(r + "/base", test::Dictionnaire(relations, c.estampille));
    s.ActualiserDictionnaire();
    ASSERT_EQ(s.NombreRelations, 3);
    EXPECT_STREQ(s.Relations[1]->Nom, c.premiere);
    EXPECT_EQ(s.Estampille, c.estampille);
  }
  s.Ouverte = 0;
}

TEST(Dictionnaire, LecteurEnregistrements) {
  const std::string r = test::Temporaire();
  test::EcrireBaseEssai(r);
  BaseDictionnaire b(r);
  LecteurDico l;
  ASSERT_EQ(l.Ouvrir(*b.base, LecteurDico::kLecture), 1);
  char nom[100];
  int blocs, x0, y0, x1, y1, n;
  ASSERT_EQ(l.LireEntete(nom, blocs, x0, y0, x1, y1, n), 1);
  EXPECT_STREQ(nom, "essai");
  EXPECT_EQ(blocs, 3);
  EXPECT_EQ(x0, -600);
  EXPECT_EQ(y0, 3000);
  EXPECT_EQ(x1, 600);
  EXPECT_EQ(y1, 2400);
  EXPECT_EQ(n, 1);
  int type, attributs;
  EXPECT_EQ(l.LireTypeBloc(400, type, attributs), 1);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(attributs, 1);
  // Past the end: 0, and the reader closes.
  EXPECT_EQ(l.LireTypeBloc(80 * 50, type, attributs), 0);
  EXPECT_EQ(l.Fichier, nullptr);
  // A header record cut short keeps the defaults.
  test::EcrireOctets(r + "/base", test::Enregistrement("") + "cour");
  ASSERT_EQ(l.Ouvrir(*b.base, LecteurDico::kLecture), 1);
  int estampille = -1;
  EXPECT_EQ(l.LireEstampille(estampille), 1);
  EXPECT_EQ(estampille, 0);
  EXPECT_EQ(l.LireEntete(nom, blocs, x0, y0, x1, y1, n), 1);
  EXPECT_STREQ(nom, "cour");
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(n, 1);
}

TEST(Dictionnaire, MessagesDOuverture) {
  const std::string r = test::Temporaire();
  struct Cas {
    const char* chemin;
    int distante, mode;
    const char* message;
    UINT icone;
  } cas[] = {
      {"/absent", 0, LecteurDico::kLecture, "Impossible d'ouvrir le dictionnaire de la base Orbeth !", MB_ICONEXCLAMATION},
      {"/absent", 0, LecteurDico::kModification,
       "Impossible d'ouvrir le dictionnaire de la base ! (fichier protégé en écriture ?)", MB_ICONSTOP},
      {"/absent/sous", 0, LecteurDico::kCreation,
       "Impossible de créer le dictionnaire de la base ! (disque protégé en écriture ?)", MB_ICONSTOP},
      // A remote dictionary is read only.
      {"", 1, LecteurDico::kCreation, "Impossible d'ouvrir le dictionnaire de la base ! (fichier protégé en écriture ?)",
       MB_ICONSTOP},
  };
  for (const Cas& c : cas) {
    SessionBase b;
    std::snprintf(b.CheminDictionnaire, sizeof b.CheminDictionnaire, "%s%s/base", r.c_str(), c.chemin);
    b.Distante = c.distante;
    LecteurDico l;
    test::Boites().Repondre(IDOK);
    EXPECT_EQ(l.Ouvrir(b, c.mode), 0);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, c.message);
    EXPECT_EQ(test::Boites().Boites()[0].type & MB_ICONMASK, c.icone);
    test::Boites().Effacer();
  }
  // Mode 2 creates the file.
  SessionBase b;
  std::snprintf(b.CheminDictionnaire, sizeof b.CheminDictionnaire, "%s/base", r.c_str());
  LecteurDico l;
  EXPECT_EQ(l.Ouvrir(b, LecteurDico::kCreation), 1);
  l.Fermer();
  EXPECT_TRUE(plateforme::ExisteChemin(b.CheminDictionnaire));
}
