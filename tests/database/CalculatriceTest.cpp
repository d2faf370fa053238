// The expression calculator: values of expressions as the user types them,
// the messages of the check (the first only), and the rewriting of attribute
// names and quoted value texts.
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/Calculatrice.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "tests/database/RelationsEssai.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// One relation of points whose view lists eleven numeric attributes, then
// Surface (view attribute 12), then the nominal Nom (13) and Code (14).
std::string Relation() {
  std::string attributs;
  for (int k = 1; k <= 11; ++k) attributs += "{\"nom\": \"a" + std::to_string(k) + "\", \"type\": 2}, ";
  attributs += "{\"nom\": \"Surface\", \"type\": 2}, ";
  attributs += "{\"nom\": \"Nom\", \"type\": 1, \"valeurs\": [\"Alpha\", \"Beta\", \"Gamma Delta\"]}, ";
  // Code: 99 texts, then the empty text as value 100.
  std::string codes;
  for (int k = 1; k <= 99; ++k) codes += "\"k" + std::to_string(k) + "\", ";
  attributs += "{\"nom\": \"Code\", \"type\": 1, \"valeurs\": [" + codes + "\"\"]}";
  return "{\"nom\": \"Mesures\", \"type\": 3, \"fichiers\": [\"m_ind\", \"m_enr\", \"m_geo\"], \"attributs\": [" +
         attributs + "], \"objets\": [{\"point\": [10, 10], \"valeurs\": [1]}]}";
}

class CalculatriceEssai : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { base_ = test::BaseDuProcessus(Relation(), "calc"); }
  static void TearDownTestSuite() { test::SupprimerBaseDuProcessus(base_); }
  void SetUp() override {
    ASSERT_TRUE(base_->ecrit);
    ASSERT_EQ(base_->Ouvrir(session_), 1);
    relation_ = session_.ChercherRelation("Mesures");
    ASSERT_GE(relation_, 1);
    for (float& v : valeurs_) v = 0.0f;
  }
  void TearDown() override { session_.Fermer(); }

  // Checks then evaluates; the check must pass without a message.
  double Valeur(const char* expression, Calculatrice& c) {
    char texte[256];
    CopierTronque(texte, sizeof texte, expression);
    EXPECT_EQ(c.TesterSyntaxe(texte, sizeof texte), 0) << expression;
    return c.Evaluer(texte, valeurs_);
  }

  static std::unique_ptr<test::BaseRelations> base_;
  SessionBase session_;
  int relation_ = 0;
  float valeurs_[20];
};

std::unique_ptr<test::BaseRelations> CalculatriceEssai::base_;

TEST_F(CalculatriceEssai, Valeurs) {
  const double manque = -1e30;
  struct Cas {
    const char* expression;
    double attendu;
  } cas[] = {
      {"2 + 3 * 4", 14},
      {"(2 + 3) * 4", 20},
      {"2 - 3 - 4", -5},
      {"8 / 2 / 2", 2},
      {"1 et 0 ou 1", 1},
      {"0 ou 0", 0},
      {"2 et 3", 1},
      {"2 AND 0", 0},
      // not takes the one factor after it.
      {"not 0 et 0", 0},
      {"not (0) ou 0", 1},
      {"not 1", 0},
      {"si (2) 10 : 20", 20},
      {"si (1 = 1) 10 : 20", 10},
      {"if (3 >= 4) 10 : 20", 20},
      {"si (1 = 1) 10 : 1 / 0", manque},
      {"ln 100", 2},
      {"log 1", 0},
      {"log 0", manque},
      {"pow (2, 3)", 8},
      {"pow (0, 2)", manque},
      {"pow (2, -1)", manque},
      {"pow (-8, 0.5)", manque},
      {"pow (-2, 3)", -8},
      {"mod (7, 3)", 1},
      {"mod (-7, 3)", -1},
      {"mod (7, 0)", manque},
      {"int (-2.5)", -3},
      {"abs -3", 3},
      {"-pi", -3.141592653589793},
      {"e", 2.718281828459045},
      {"SIN (0)", 0},
      {"sqrt 16 + exp 0", 5},
      {"sqrt (0 - 1)", manque},
      {"acos 2", manque},
      {"1 <> 2", 1},
      {"2 <= 2", 1},
      {"3 < 2", 0},
      {"V12 * 2", 24},
      {"V[Surface] + 1", 13},
      {"2 + 3 ; 100", 5},
  };
  valeurs_[12] = 12.0f;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.expression);
    Calculatrice calc(&session_, relation_);
    const double v = Valeur(c.expression, calc);
    if (c.attendu == manque)
      EXPECT_EQ(v, manque);
    else
      EXPECT_NEAR(v, c.attendu, 1e-12);
  }
  EXPECT_TRUE(test::Boites().Boites().empty());
}

TEST_F(CalculatriceEssai, ErreursDExecutionComptees) {
  // A missing attribute value makes the result missing and counts once per
  // evaluation; the kind counters add up over evaluations.
  Calculatrice calc(&session_, relation_);
  valeurs_[2] = -1e30f;
  char texte[64] = "V2 + 1";
  ASSERT_EQ(calc.TesterSyntaxe(texte, sizeof texte), 0);
  EXPECT_EQ(calc.Evaluer(texte, valeurs_), -1e30);
  EXPECT_EQ(calc.ErreursValeurInconnue, 1);
  EXPECT_EQ(calc.NombreErreurs, 1);
  valeurs_[2] = 4.0f;
  EXPECT_EQ(calc.Evaluer(texte, valeurs_), 5.0);
  EXPECT_EQ(calc.NombreErreurs, 0);
  char log0[] = "log 0";
  ASSERT_EQ(calc.TesterSyntaxe(log0, sizeof log0), 0);
  calc.Evaluer(log0, valeurs_);
  calc.Evaluer(log0, valeurs_);
  EXPECT_EQ(calc.ErreursLog, 2);
  EXPECT_EQ(calc.ErreursValeurInconnue, 1);
  // mod by zero has no counter of its own.
  char mod[] = "mod (1, 0)";
  ASSERT_EQ(calc.TesterSyntaxe(mod, sizeof mod), 0);
  EXPECT_EQ(calc.Evaluer(mod, valeurs_), -1e30);
  EXPECT_EQ(calc.ErreursDivision, 0);
  EXPECT_EQ(calc.NombreErreurs, 1);
}

TEST_F(CalculatriceEssai, MessagesDuControle) {
  struct Cas {
    const char* expression;
    const char* message;  // the one message shown
    int erreurs;          // at least this many counted
  } cas[] = {
      {"", "Expression vide !", 1},
      {"    ", "Expression vide !", 1},
      {"2 +", "Erreur de syntaxe : fin prématurée !", 1},
      {"1 < 2 < 3", "Erreur de syntaxe : expression non valide !", 1},
      {"2 # 3", "Erreur de syntaxe : symbole inconnu !", 1},
      {"foo + 1", "Erreur de syntaxe : symbole inconnu !", 1},
      {"(2 + 3", "Erreur de syntaxe : ) manquante !", 1},
      {"pow 2, 3)", "Erreur de syntaxe : ( manquante (pow ou mod) !", 1},
      {"mod (2 3)", "Erreur de syntaxe : , manquante (pow ou mod) !", 1},
      {"pow (2, 3", "Erreur de syntaxe : ) manquante (pow ou mod) !", 1},
      {"si 1) 2 : 3", "Erreur de syntaxe : ( manquante (si) !", 1},
      {"si (1 2 : 3", "Erreur de syntaxe : ) manquante (si) !", 1},
      {"si (1) 2 3", "Erreur de syntaxe : : manquante (si) !", 1},
      {"V15 + 1", "Erreur de syntaxe : attribut inconnu !", 1},
      {"V0", "Erreur de syntaxe : attribut inconnu !", 1},
      {"V[Hauteur] + 1", "Erreur de syntaxe : attribut inconnu !", 1},
      {"V13 = \"Beta\"", "Erreur de syntaxe : modalité sans attribut !", 1},
      {"V[Surface] = \"Beta\"", "Erreur de syntaxe : attribut non qualitatif !", 1},
      {"V[Nom] = \"Epsilon\"", "Erreur de syntaxe : modalité inconnue !", 1},
      {") + 1", "Erreur de syntaxe : expression non valide !", 1},
      // A second error shows nothing more but counts.
      {"(1 + # ", "Erreur de syntaxe : symbole inconnu !", 2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.expression);
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    Calculatrice calc(&session_, relation_);
    char texte[256];
    CopierTronque(texte, sizeof texte, c.expression);
    EXPECT_GE(calc.TesterSyntaxe(texte, sizeof texte), c.erreurs);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, c.message);
  }
  // The message follows the interface language.
  test::Boites().Effacer();
  test::Boites().Repondre(IDOK);
  Environnement.DefinirLangue(2);
  Calculatrice calc(&session_, relation_);
  char texte[] = "2 +";
  calc.TesterSyntaxe(texte, sizeof texte);
  Environnement.DefinirLangue(0);
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Syntax Error: unexpected end of expression !");
}

TEST_F(CalculatriceEssai, ReecritureDuTexte) {
  // A named attribute becomes its number followed by blanks: same length.
  Calculatrice calc(&session_, relation_);
  char texte[64] = "V[Surface] * 2";
  ASSERT_EQ(calc.TesterSyntaxe(texte, sizeof texte), 0);
  EXPECT_STREQ(texte, "V12        * 2");
  EXPECT_EQ(calc.AttributCourant, 12);
  EXPECT_EQ(calc.AttributsUtilises[12], 1);
  EXPECT_EQ(calc.AttributsUtilises[3], 0);

  // A quoted value text (trailing blanks ignored) becomes its value number.
  char nominal[64] = "V[Nom] = \"Gamma Delta  \" ou V3";
  ASSERT_EQ(calc.TesterSyntaxe(nominal, sizeof nominal), 0);
  EXPECT_EQ(std::string(nominal), "V13    = 3" + std::string(14, ' ') + " ou V3");
  EXPECT_EQ(calc.AttributsUtilises[13], 1);
  EXPECT_EQ(calc.AttributsUtilises[3], 1);
  valeurs_[13] = 3.0f;
  EXPECT_EQ(calc.Evaluer(nominal, valeurs_), 1.0);
  valeurs_[13] = 1.0f;
  EXPECT_EQ(calc.Evaluer(nominal, valeurs_), 0.0);

  // A rewrite longer than the text: "" (two characters) becomes a value
  // number only after the rest moves right; kept only when the field holds it.
  test::Boites().Effacer();
  char court[] = "V[Nom]=\"Beta\"";
  ASSERT_EQ(calc.TesterSyntaxe(court, sizeof court), 0);
  EXPECT_STREQ(court, "V13   =2     ");
}

TEST_F(CalculatriceEssai, ReecritureTropLongueRefusee) {
  // The empty text is value 100: its three digits need one more place than
  // the two quotes they replace, so the rest of the text moves right.
  Calculatrice calc(&session_, relation_);
  char juste[12] = "V[Code]=\"\"";
  ASSERT_EQ(calc.TesterSyntaxe(juste, sizeof juste), 0);
  EXPECT_STREQ(juste, "V14    =100");
  // A field with no room for the longer text keeps the text as typed.
  char plein[11] = "V[Code]=\"\"";
  test::Boites().Repondre(IDOK);
  EXPECT_EQ(calc.TesterSyntaxe(plein, sizeof plein), 1);
  EXPECT_STREQ(plein, "V[Code]=\"\"");
  ASSERT_EQ(test::Boites().Boites().size(), 1u);
  EXPECT_EQ(test::Boites().Boites()[0].texte, "Erreur de syntaxe : expression non valide !");
  // Words and numbers longer than 259 characters are unknown symbols.
  std::string long_(300, 'x');
  std::string chiffres(300, '7');
  for (const std::string& e : {long_, chiffres, "\"" + long_ + "\""}) {
    test::Boites().Effacer();
    test::Boites().Repondre(IDOK);
    std::string t = "V[Nom] = " + e;
    std::string tampon = t;
    tampon.resize(t.size() + 1);
    EXPECT_GE(calc.TesterSyntaxe(tampon.data(), static_cast<int>(tampon.size())), 1);
    ASSERT_EQ(test::Boites().Boites().size(), 1u);
    EXPECT_EQ(test::Boites().Boites()[0].texte, "Erreur de syntaxe : symbole inconnu !");
  }
}

}  // namespace
