// The expression calculator: a value computed for each object of a relation
// from its attributes, such as si (V3 > 100) V3 : 0 or V[Surface] / V[Pop].
// TesterSyntaxe checks an expression once and rewrites it into the form the
// evaluation reads (attribute names in brackets become their numbers, quoted
// value texts of a nominal attribute their value numbers); Evaluer then runs
// the rewritten text for one object's values.
//
// Grammar (check and evaluation alike):
//   expression := comparison { (et | and | ou | or) comparison }
//   comparison := sum [ (<> | >= | <= | > | < | =) sum ]
//   sum        := product { (+ | -) product }
//   product    := factor { (* | /) factor }
//   factor     := number | ( expression ) | prefix factor
//               | (pow | mod) ( sum , sum ) | (si | if) ( expression ) expression : expression
// where prefix is a function name, not, + or -. "not" applies to the one
// factor after it, in the check and in the evaluation alike.
#pragma once

#include <string>

class SessionBase;

class Calculatrice {
 public:
  static constexpr int kTailleMot = 260;        // a word, number or quoted text holds at most 259 characters
  static constexpr int kAttributsMax = 300;     // attribute numbers 1..299
  static constexpr double kValeurManquante = -1e30;

  // Token codes.
  enum Symboles {
    kInconnu = 0,
    kFin = 1,
    kNombre = 2,
    kCos = 3,
    kSin = 4,
    kTan = 5,
    kAcos = 6,
    kAsin = 7,
    kAtan = 8,
    kAbs = 9,
    kLog = 10,  // natural logarithm
    kLn = 11,   // decimal logarithm
    kExp = 12,
    kPow = 13,
    kSqrt = 14,
    kInt = 15,
    kSi = 16,
    kEt = 17,
    kOu = 18,
    kNot = 19,
    kDifferent = 20,
    kSuperieurEgal = 21,
    kInferieurEgal = 22,
    kSuperieur = 23,
    kInferieur = 24,
    kEgal = 25,
    kPlus = 26,
    kMoins = 27,
    kFois = 28,
    kDivise = 29,
    kMod = 30,
    kParentheseOuvrante = 31,
    kParentheseFermante = 32,
    kVirgule = 33,
    kDeuxPoints = 34,
  };

  Calculatrice(SessionBase* base, int relation);

  // Checks the expression held in texte (a field of taille bytes) and
  // rewrites it there; returns the number of errors (0: valid). Only the
  // first error of a check is shown. The rewritten text is kept only when it
  // fits the field; otherwise the check fails with "expression non valide".
  int TesterSyntaxe(char* texte, int taille);
  // The value of a checked expression for one object (valeurs: slot m holds
  // the attribute of block number m), or -1e30 after a run-time error.
  double Evaluer(const char* texte, const float* valeurs);

  // The first error of a check is shown; every error counts and ends the
  // parse.
  void SignalerErreurSyntaxe(const char* message);
  // A run-time error: counted by kind, never shown; ends the evaluation.
  double CompterErreur(const char* message);

  SessionBase* Base;
  int Relation;
  const char* Curseur = nullptr;
  int Symbole = kFin;
  double Valeur = 0.0;
  char Mot[kTailleMot] = {};
  char Nombre[kTailleMot] = {};
  const float* Valeurs = nullptr;
  int NombreErreurs = 0;
  int AttributCourant = 0;
  int ErreursDivision = 0;
  int ErreursValeurInconnue = 0;
  int ErreursAcos = 0;
  int ErreursAsin = 0;
  int ErreursLog = 0;
  int ErreursLn = 0;
  int ErreursSqrt = 0;
  int ErreursPow = 0;
  int ErreursExposant = 0;
  int AttributsUtilises[kAttributsMax] = {};

 private:
  // Evaluation.
  void LireSymbole();
  double EvaluerLogique();
  double EvaluerComparaison();
  double EvaluerSomme();
  double EvaluerProduit();
  double EvaluerFacteur();
  double ValeurAttribut(int numero);

  // Check, on the growable copy m_copie.
  void LireSymboleSyntaxe();
  void TesterLogique();
  void TesterComparaison();
  void TesterSomme();
  void TesterProduit();
  void TesterFacteur();
  bool RemplacerAttributNomme(std::size_t debut);
  bool RemplacerModalite(std::size_t debut);
  void Remplacer(std::size_t debut, std::size_t longueur, const char* par);

  // The common tokenizer: reads one token of t from position i (numbers,
  // words, operators); true when it recognised one. The attribute number of
  // a V reference goes into m_attributJeton.
  bool LireJeton(const char* t, std::size_t& i);

  int m_attributJeton = 0;  // the number of the V reference just read (0: a plain number)
  std::string m_copie;      // the text being checked and rewritten
  std::size_t m_position = 0;
};
