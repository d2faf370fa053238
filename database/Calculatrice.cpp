/*
 * Evaluates and checks formulas over a record's attribute values: arithmetic, comparisons, et/ou,
 * functions, pow, mod and si. Evaluer parses by recursive descent (logic, comparison, sum,
 * product, factor) from Curseur and computes while it reads, counting run-time errors by kind; any
 * error makes the result kValeurManquante. TesterSyntaxe runs the same grammar strictly over the
 * copy m_copie. It rewrites V[name] into Vn and quoted modalities into their rank, marks the
 * attributes used and shows only the first syntax error. Both paths tokenize with LireJeton into
 * the shared Symbole, Valeur and m_attributJeton, which each read overwrites, so every step uses
 * the current token before it reads the next.
 */
#include "database/Calculatrice.h"

#include "commun/EnvironnementAffichage.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "platform/MessageBox.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The messages of the check, as the user reads them in each language.
struct MessageSyntaxe {
  const char* francais;
  const char* espagnol;
  const char* anglais;
};

// Keyed by the French text. SignalerErreurSyntaxe finds the entry equal to its message and shows
// the version for the display language. A message with no entry is shown as it is.
constexpr MessageSyntaxe kMessages[] = {
    {"Expression vide !", "Expresión vacia !", "Empty expression !"},
    {"Erreur de syntaxe : fin prématurée !", "Error de syntaxis: expresión vacia !",
     "Syntax Error: unexpected end of expression !"},
    {"Erreur de syntaxe : expression non valide !", "Error de syntaxis: expresión invalida !",
     "Syntax Error: invalid Expression !"},
    {"Erreur de syntaxe : symbole inconnu !", "Error de syntaxis: símbolo desconocido !",
     "Syntax Error: unknow Symbol !"},
    {"Erreur de syntaxe : ) manquante !", "Error de syntaxis: falta una ) !", "Syntax Error: Missing one ) !"},
    {"Erreur de syntaxe : ( manquante (pow ou mod) !", "Error de syntaxis: pow o mod : falta una ( !",
     "Syntax Error: missing one ( with pow o mod !"},
    {"Erreur de syntaxe : ) manquante (pow ou mod) !", "Error de syntaxis: pow o mod : falta una ) !",
     "Syntax Error: missing one ) with pow o mod !"},
    {"Erreur de syntaxe : ( manquante (si) !", "Error de syntaxis: si, falta una ( !",
     "Syntax Error: missing one ( with if !"},
    {"Erreur de syntaxe : ) manquante (si) !", "Error de syntaxis: si, falta una ) !",
     "Syntax Error: missing one ) with if !"},
    {"Erreur de syntaxe : : manquante (si) !", "Error de syntaxis: si, falta : !", "Syntax Error: missing one : with if !"},
    {"Erreur de syntaxe : attribut inconnu !", "Error de syntaxis: atributo desconocido !",
     "Syntax error: unknow attribut !"},
    {"Erreur de syntaxe : modalité sans attribut !", "Error de syntaxis: valor nominal sin atributo !",
     "Syntax Error: nominal value without attribut !"},
    {"Erreur de syntaxe : attribut non qualitatif !", "Error de syntaxis: atributo no qualitativo !",
     "Syntax Error: nominal value with quantitative atributo !"},
    {"Erreur de syntaxe : modalité inconnue !", "Error de syntaxis: valor desconocida !",
     "Syntax Error: unknow attribute value !"},
    {"Erreur de syntaxe : , manquante (pow ou mod) !", "Erreur de syntaxe : , manquante (pow ou mod) !",
     "Erreur de syntaxe : , manquante (pow ou mod) !"},
};

// These strings must match the francais column of kMessages character for character, or their
// message is shown untranslated.
constexpr const char* kVide = "Expression vide !";
constexpr const char* kFinPrematuree = "Erreur de syntaxe : fin prématurée !";
constexpr const char* kNonValide = "Erreur de syntaxe : expression non valide !";
constexpr const char* kSymboleInconnu = "Erreur de syntaxe : symbole inconnu !";
constexpr const char* kParentheseManquante = "Erreur de syntaxe : ) manquante !";
constexpr const char* kOuvranteFonction = "Erreur de syntaxe : ( manquante (pow ou mod) !";
constexpr const char* kVirguleFonction = "Erreur de syntaxe : , manquante (pow ou mod) !";
constexpr const char* kFermanteFonction = "Erreur de syntaxe : ) manquante (pow ou mod) !";
constexpr const char* kOuvranteSi = "Erreur de syntaxe : ( manquante (si) !";
constexpr const char* kFermanteSi = "Erreur de syntaxe : ) manquante (si) !";
constexpr const char* kDeuxPointsSi = "Erreur de syntaxe : : manquante (si) !";
constexpr const char* kAttributInconnu = "Erreur de syntaxe : attribut inconnu !";
constexpr const char* kModaliteSansAttribut = "Erreur de syntaxe : modalité sans attribut !";
constexpr const char* kNonQualitatif = "Erreur de syntaxe : attribut non qualitatif !";
constexpr const char* kModaliteInconnue = "Erreur de syntaxe : modalité inconnue !";

// Run-time kinds.
constexpr const char* kDivisionZero = "division par zéro";
// CompterErreur compares its message with these texts to choose which per-kind counter to
// increment.
constexpr const char* kValeurInconnue = "variable : valeur inconnue";
constexpr const char* kDomaineAcos = "acos : erreur de domaine";
constexpr const char* kDomaineAsin = "asin : erreur de domaine";
constexpr const char* kDomaineLog = "log : erreur de domaine";
constexpr const char* kDomaineLn = "ln : erreur de domaine";
constexpr const char* kDomaineSqrt = "sqrt : erreur de domaine";
constexpr const char* kDomainePow = "pow : erreur de domaine";
constexpr const char* kExposantNonEntier = "pow : exposant non entier";
constexpr const char* kModZero = "mod : division par zéro";

struct Mot {
  const char* texte;
  int code;
};

// Matched whole and after lowercasing, so "SI", "si" and "if" are the same conditional. "pi" and
// "e" are tested before this table.
constexpr Mot kMots[] = {
    {"cos", Calculatrice::kCos},   {"sin", Calculatrice::kSin},   {"tan", Calculatrice::kTan},
    {"acos", Calculatrice::kAcos}, {"asin", Calculatrice::kAsin}, {"atan", Calculatrice::kAtan},
    {"abs", Calculatrice::kAbs},   {"log", Calculatrice::kLog},   {"ln", Calculatrice::kLn},
    {"exp", Calculatrice::kExp},   {"pow", Calculatrice::kPow},   {"sqrt", Calculatrice::kSqrt},
    {"int", Calculatrice::kInt},   {"si", Calculatrice::kSi},     {"if", Calculatrice::kSi},
    {"et", Calculatrice::kEt},     {"and", Calculatrice::kEt},    {"ou", Calculatrice::kOu},
    {"or", Calculatrice::kOu},     {"not", Calculatrice::kNot},   {"mod", Calculatrice::kMod},
};

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;
constexpr int kChiffresAttributMax = 6;  // more digits than that name no attribute

// Relies on the symbol codes from kCos to kExp forming one unbroken run. Unary + and - are
// prefixes, so "-2*3" reads as (-2)*3.
bool EstPrefixe(int s) {
  return (s >= Calculatrice::kCos && s <= Calculatrice::kExp) || s == Calculatrice::kSqrt ||
         s == Calculatrice::kInt || s == Calculatrice::kNot || s == Calculatrice::kPlus || s == Calculatrice::kMoins;
}

// Relies on the six comparison codes running from kDifferent to kEgal.
bool EstComparaison(int s) { return s >= Calculatrice::kDifferent && s <= Calculatrice::kEgal; }

// A sticky end: once an error stops the evaluation the cursor stays here.
constexpr char kTexteFini[] = "";

}  // namespace

// The base and the relation number are kept for every attribute lookup by both the evaluator and
// the checker.
Calculatrice::Calculatrice(SessionBase* base, int relation) : Base(base), Relation(relation) {}

// ---------------------------------------------------------------------------
// Tokenizer

bool Calculatrice::LireJeton(const char* t, std::size_t& i) {
  // Cleared first, so a number token stays a literal unless it is a V reference.
  m_attributJeton = 0;
  while (t[i] && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
  const unsigned char c = static_cast<unsigned char>(t[i]);
  if (c == '\0' || c == ';') {
    Symbole = kFin;  // the position stays: every later read is the end too
    return true;
  }
  // Digits and dots form one number that atof converts. A run of kTailleMot characters or more is
  // refused.
  if (std::isdigit(c) || c == '.') {
    std::size_t n = 0;
    while (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.') {
      if (n < kTailleMot - 1) Nombre[n] = t[i];
      ++n, ++i;
    }
    if (n >= kTailleMot) {
      Nombre[0] = '\0';
      Symbole = kInconnu;
      return false;
    }
    Nombre[n] = '\0';
    Valeur = std::atof(Nombre);
    Symbole = kNombre;
    return true;
  }
  if (std::isalpha(c)) {
    std::size_t n = 0;
    while (std::isalpha(static_cast<unsigned char>(t[i]))) {
      if (n < kTailleMot - 1) Mot[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
      ++n, ++i;
    }
    if (n >= kTailleMot) {
      Mot[0] = '\0';
      Symbole = kInconnu;
      return false;
    }
    Mot[n] = '\0';
    // Only the one-letter word "v" directly followed by digits refers to an attribute, so "v12" is
    // attribute 12, while "val12" reads as the word "val".
    if (n == 1 && Mot[0] == 'v' && std::isdigit(static_cast<unsigned char>(t[i]))) {
      std::size_t chiffres = 0;
      long numero = 0;
      while (std::isdigit(static_cast<unsigned char>(t[i]))) {
        if (chiffres < kChiffresAttributMax) numero = numero * 10 + (t[i] - '0');
        ++chiffres, ++i;
      }
      if (chiffres >= kTailleMot) {
        Symbole = kInconnu;
        return false;
      }
      // More than six digits give kAttributsMax, and V0 gives -1. ValeurAttribut rejects -1
      // because it is below 1, and the checker rejects both.
      m_attributJeton = chiffres > kChiffresAttributMax ? kAttributsMax : static_cast<int>(numero);
      if (m_attributJeton == 0) m_attributJeton = -1;  // V0 names no attribute either
      Symbole = kNombre;
      return true;
    }
    if (std::strcmp(Mot, "pi") == 0 || std::strcmp(Mot, "e") == 0) {
      Valeur = Mot[0] == 'p' ? kPi : kE;
      Symbole = kNombre;
      return true;
    }
    for (const ::Mot& m : kMots)
      if (std::strcmp(Mot, m.texte) == 0) {
        Symbole = m.code;
        return true;
      }
    Symbole = kInconnu;
    return false;
  }
  // The character is consumed before the switch. Two-character operators consume the second one
  // themselves.
  ++i;
  const char suivant = t[i];
  switch (c) {
    case '<':
      if (suivant == '>') ++i, Symbole = kDifferent;
      else if (suivant == '=') ++i, Symbole = kInferieurEgal;
      else Symbole = kInferieur;
      return true;
    case '>':
      if (suivant == '=') ++i, Symbole = kSuperieurEgal;
      else Symbole = kSuperieur;
      return true;
    case '=': Symbole = kEgal; return true;
    case '+': Symbole = kPlus; return true;
    case '-': Symbole = kMoins; return true;
    case '*': Symbole = kFois; return true;
    case '/': Symbole = kDivise; return true;
    case '(': Symbole = kParentheseOuvrante; return true;
    case ')': Symbole = kParentheseFermante; return true;
    case ',': Symbole = kVirgule; return true;
    case ':': Symbole = kDeuxPoints; return true;
    default: Symbole = kInconnu; return false;
  }
}

void Calculatrice::LireSymbole() {
  std::size_t i = 0;
  // The token is read at the start of Curseur, and Curseur then moves past it and any leading
  // spaces.
  LireJeton(Curseur, i);
  Curseur += i;
}

// ---------------------------------------------------------------------------
// Evaluation

double Calculatrice::Evaluer(const char* texte, const float* valeurs) {
  // A null text reads as an immediate end.
  Curseur = texte ? texte : kTexteFini;
  Valeurs = valeurs;
  NombreErreurs = 0;
  LireSymbole();
  const double v = EvaluerLogique();
  // Any error during the run, even one whose value was later discarded, makes the whole result
  // missing.
  return NombreErreurs ? kValeurManquante : v;
}

// Counts the error, adds one to the matching per-kind counter, and ends the parse: Symbole becomes
// kFin and Curseur moves to kTexteFini, so every enclosing loop stops.
double Calculatrice::CompterErreur(const char* message) {
  struct Genre {
    const char* message;
    int Calculatrice::*compteur;
  };
  static constexpr Genre kGenres[] = {
      {kDivisionZero, &Calculatrice::ErreursDivision}, {kValeurInconnue, &Calculatrice::ErreursValeurInconnue},
      {kDomaineAcos, &Calculatrice::ErreursAcos},      {kDomaineAsin, &Calculatrice::ErreursAsin},
      {kDomaineLog, &Calculatrice::ErreursLog},        {kDomaineLn, &Calculatrice::ErreursLn},
      {kDomaineSqrt, &Calculatrice::ErreursSqrt},      {kDomainePow, &Calculatrice::ErreursPow},
      {kExposantNonEntier, &Calculatrice::ErreursExposant},
  };
  ++NombreErreurs;
  for (const Genre& g : kGenres)
    if (std::strcmp(message, g.message) == 0) ++(this->*g.compteur);
  Symbole = kFin;
  Curseur = kTexteFini;
  return kValeurManquante;
}

double Calculatrice::ValeurAttribut(int numero) {
  const RelationDico* r =
      Base && Relation >= 1 && Relation <= Base->NombreRelations ? Base->Relations[Relation] : nullptr;
  if (!r || !Valeurs || numero < 1 || numero > r->NombreAttributs || !r->Attributs[numero])
    return CompterErreur(kValeurInconnue);
  // The values array is indexed by the attribute's stored Numero, not by its position n in the
  // relation.
  const double v = Valeurs[r->Attributs[numero]->Numero];
  // Any value at or below kValeurManquante counts as unknown and stops the evaluation.
  if (v <= kValeurManquante) return CompterErreur(kValeurInconnue);
  return v;
}

// et and ou share one level and apply from left to right. Any nonzero value is true and the result
// is 0 or 1, so "2 et 5" gives 1.
double Calculatrice::EvaluerLogique() {
  double a = EvaluerComparaison();
  while (Symbole == kEt || Symbole == kOu) {
    const int op = Symbole;
    LireSymbole();
    const double b = EvaluerComparaison();
    if (op == kEt) a = (a == 0.0 || b == 0.0) ? 0.0 : 1.0;
    else a = (a == 0.0 && b == 0.0) ? 0.0 : 1.0;
  }
  return a;
}

double Calculatrice::EvaluerComparaison() {
  const double a = EvaluerSomme();
  // At most one comparison per level, so "1 < 2 < 3" leaves the second < unread, which Evaluer
  // ignores.
  if (!EstComparaison(Symbole)) return a;
  const int op = Symbole;
  LireSymbole();
  const double b = EvaluerSomme();
  bool vrai = false;
  switch (op) {
    case kDifferent: vrai = a != b; break;
    case kSuperieurEgal: vrai = a >= b; break;
    case kInferieurEgal: vrai = a <= b; break;
    case kSuperieur: vrai = a > b; break;
    case kInferieur: vrai = a < b; break;
    default: vrai = a == b; break;
  }
  return vrai ? 1.0 : 0.0;
}

double Calculatrice::EvaluerSomme() {
  double a = EvaluerProduit();
  while (Symbole == kPlus || Symbole == kMoins) {
    const int op = Symbole;
    LireSymbole();
    const double b = EvaluerProduit();
    a = op == kPlus ? a + b : a - b;
  }
  return a;
}

double Calculatrice::EvaluerProduit() {
  double a = EvaluerFacteur();
  while (Symbole == kFois || Symbole == kDivise) {
    const int op = Symbole;
    LireSymbole();
    const double b = EvaluerFacteur();
    if (op == kFois) {
      a = a * b;
    } else {
      // Returning at once, with the cursor already at the end, stops the product and all the
      // levels above it.
      if (b == 0.0) return CompterErreur(kDivisionZero);
      a = a / b;
    }
  }
  return a;
}

double Calculatrice::EvaluerFacteur() {
  const int s = Symbole;
  switch (s) {
    case kNombre: {
      // A V reference yields the record's attribute value, and any other number yields its
      // literal.
      const double v = m_attributJeton ? ValeurAttribut(m_attributJeton) : Valeur;
      LireSymbole();
      return v;
    }
    case kParentheseOuvrante: {
      LireSymbole();
      const double v = EvaluerLogique();
      // The evaluator skips a missing ")" rather than failing. TesterSyntaxe is the step that
      // rejects it.
      if (Symbole == kParentheseFermante) LireSymbole();
      return v;
    }
    case kPow:
    case kMod: {
      LireSymbole();
      if (Symbole == kParentheseOuvrante) LireSymbole();
      const double a = EvaluerSomme();
      if (Symbole == kVirgule) LireSymbole();
      const double b = EvaluerSomme();
      if (Symbole == kParentheseFermante) LireSymbole();
      // Stops here if either operand already failed, so the domain checks never run on a missing
      // value.
      if (NombreErreurs) return kValeurManquante;
      if (s == kMod) return b == 0.0 ? CompterErreur(kModZero) : std::fmod(a, b);
      // pow refuses a zero base or a negative exponent, and allows a negative base only with a
      // whole exponent, so pow(-2, 3) gives -8.
      if (a == 0.0 || b < 0.0) return CompterErreur(kDomainePow);
      if (a < 0.0 && b != std::floor(b)) return CompterErreur(kExposantNonEntier);
      return std::pow(a, b);
    }
    case kSi: {
      LireSymbole();
      if (Symbole == kParentheseOuvrante) LireSymbole();
      const double c = EvaluerLogique();
      if (Symbole == kParentheseFermante) LireSymbole();
      const double a = EvaluerLogique();
      if (Symbole == kDeuxPoints) LireSymbole();
      const double b = EvaluerLogique();
      // Only a condition equal to exactly 1 selects the first branch, so si(2) a : b gives b. Both
      // branches are evaluated either way.
      return c == 1.0 ? a : b;
    }
    default: break;
  }
  if (!EstPrefixe(s)) return 1.0;  // an operator, ")", ",", ":" or the end in a factor's place
  LireSymbole();
  const double v = EvaluerFacteur();
  // The operand's error stops here, before the function is applied to a missing value.
  if (NombreErreurs) return kValeurManquante;
  switch (s) {
    case kPlus: return v;
    case kMoins: return -v;
    // not maps 1 to 0 and 0 to 1. Other values give 1 - v.
    case kNot: return 1.0 - v;
    case kCos: return std::cos(v);
    case kSin: return std::sin(v);
    case kTan: return std::tan(v);
    case kAtan: return std::atan(v);
    case kExp: return std::exp(v);
    case kAbs: return std::fabs(v);
    case kInt: return std::floor(v);
    case kAcos: return v < -1.0 || v > 1.0 ? CompterErreur(kDomaineAcos) : std::acos(v);
    case kAsin: return v < -1.0 || v > 1.0 ? CompterErreur(kDomaineAsin) : std::asin(v);
    case kLog: return v <= 0.0 ? CompterErreur(kDomaineLog) : std::log(v);
    case kLn: return v <= 0.0 ? CompterErreur(kDomaineLn) : std::log10(v);
    default: return v < 0.0 ? CompterErreur(kDomaineSqrt) : std::sqrt(v);  // kSqrt
  }
}

// ---------------------------------------------------------------------------
// Check

void Calculatrice::SignalerErreurSyntaxe(const char* message) {
  // Only the first error of a check shows a message box; later ones are only counted.
  if (NombreErreurs == 0) {
    const char* texte = message;
    for (const MessageSyntaxe& m : kMessages)
      if (std::strcmp(message, m.francais) == 0) texte = Environnement.Texte(m.francais, m.espagnol, m.anglais);
    AfxMessageBox(texte, MB_ICONEXCLAMATION);
  }
  ++NombreErreurs;
  Symbole = kFin;
  // Moving to the end of the copy makes every later read give kFin, so the recursive checks
  // unwind.
  m_position = m_copie.size();
}

int Calculatrice::TesterSyntaxe(char* texte, int taille) {
  NombreErreurs = 0;
  AttributCourant = 0;
  // AttributsUtilises is left marking the attributes the text refers to, either as Vn or as
  // V[name].
  for (int& u : AttributsUtilises) u = 0;
  m_copie = texte ? texte : "";
  m_position = 0;
  LireSymboleSyntaxe();
  if (Symbole == kFin) {
    SignalerErreurSyntaxe(kVide);
  } else {
    TesterLogique();
    // Tokens left over after a complete expression, such as "1 2", are an error.
    if (Symbole != kFin) SignalerErreurSyntaxe(kNonValide);
  }
  // The rewritten text replaces the caller's only when the field holds it.
  if (texte && taille > 0 && m_copie.size() < static_cast<std::size_t>(taille))
    std::memcpy(texte, m_copie.c_str(), m_copie.size() + 1);
  else
    SignalerErreurSyntaxe(kNonValide);
  return NombreErreurs;
}

// Pads the replacement with spaces up to the replaced length and resumes reading just after it.
// For example, if "surface" is attribute 3, V[surface], 10 characters, becomes "V3" and 8 spaces.
void Calculatrice::Remplacer(std::size_t debut, std::size_t longueur, const char* par) {
  std::string r = par;
  if (r.size() < longueur) r.append(longueur - r.size(), ' ');
  m_copie.replace(debut, longueur, r);
  m_position = debut + r.size();
}

bool Calculatrice::RemplacerAttributNomme(std::size_t debut) {
  // The name is read from just after "V[" up to the first ']'.
  const std::size_t fin = m_copie.find(']', debut + 2);
  if (fin == std::string::npos) {  // no closing bracket: the text ends here
    Symbole = kFin;
    m_position = m_copie.size();
    return false;
  }
  const std::string nom = m_copie.substr(debut + 2, fin - debut - 2);
  const RelationDico* r =
      Base && Relation >= 1 && Relation <= Base->NombreRelations ? Base->Relations[Relation] : nullptr;
  int numero = 0;
  // Names are compared exactly, case included, with the relation's attribute names, and the first
  // match wins.
  if (r && nom.size() < static_cast<std::size_t>(kTailleMot))
    for (int k = 1; k <= r->NombreAttributs && k < kAttributsMax && !numero; ++k)
      if (r->Attributs[k] && nom == r->Attributs[k]->Nom) numero = k;
  if (!numero) {
    SignalerErreurSyntaxe(kAttributInconnu);
    return false;
  }
  char par[16];
  std::snprintf(par, sizeof par, "V%d", numero);
  Remplacer(debut, fin - debut + 1, par);
  // AttributCourant is set only here, so a quoted modality needs an earlier V[name]; a plain Vn
  // does not qualify it.
  AttributCourant = numero;
  AttributsUtilises[numero] = 1;
  // The replaced token now stands as an attribute number token, just as if the user had typed Vn.
  m_attributJeton = numero;
  Symbole = kNombre;
  return true;
}

bool Calculatrice::RemplacerModalite(std::size_t debut) {
  const std::size_t fin = m_copie.find('"', debut + 1);
  if (fin == std::string::npos) {  // the quote is not closed: the text ends here
    Symbole = kFin;
    m_position = m_copie.size();
    return false;
  }
  std::string cherche = m_copie.substr(debut + 1, fin - debut - 1);
  while (!cherche.empty() && cherche.back() == ' ') cherche.pop_back();
  if (cherche.size() >= static_cast<std::size_t>(kTailleMot)) {
    SignalerErreurSyntaxe(kSymboleInconnu);
    return false;
  }
  if (AttributCourant == 0) {
    SignalerErreurSyntaxe(kModaliteSansAttribut);
    return false;
  }
  const AttributDico* a = Base->Relations[Relation]->Attributs[AttributCourant];
  // Only types 1 and 5 have modalities.
  if (a->Type != 1 && a->Type != 5) {
    SignalerErreurSyntaxe(kNonQualitatif);
    return false;
  }
  int trouve = 0;
  CurseurValeurs curseur;
  if (curseur.Ouvrir(Base, Relation, AttributCourant)) {
    char valeur[256];
    // The modality becomes its 1-based rank among the attribute's values. If the values read are
    // "rouge" then "vert", the quoted "vert" (6 characters) becomes "2" followed by 5 spaces.
    for (int n = 1; n <= curseur.NombreValeurs && !trouve; ++n) {
      if (!curseur.LireValeurSuivante(valeur)) break;
      if (cherche == valeur) trouve = n;
    }
    curseur.Fermer();
  }
  if (!trouve) {
    SignalerErreurSyntaxe(kModaliteInconnue);
    return false;
  }
  char par[16];
  std::snprintf(par, sizeof par, "%d", trouve);
  Remplacer(debut, fin - debut + 1, par);
  // Unlike V[name], the result is a plain literal, so Evaluer uses the rank as a number.
  m_attributJeton = 0;
  Valeur = trouve;
  Symbole = kNombre;
  return true;
}

void Calculatrice::LireSymboleSyntaxe() {
  if (m_position >= m_copie.size()) {
    Symbole = kFin;
    m_attributJeton = 0;
    return;
  }
  while (m_position < m_copie.size() && std::isspace(static_cast<unsigned char>(m_copie[m_position]))) ++m_position;
  const char c = m_position < m_copie.size() ? m_copie[m_position] : '\0';
  // V[name] and quoted modalities are caught before LireJeton, which would otherwise read "v" as a
  // word or refuse the quote.
  if ((c == 'v' || c == 'V') && m_position + 1 < m_copie.size() && m_copie[m_position + 1] == '[') {
    RemplacerAttributNomme(m_position);
    return;
  }
  if (c == '"') {
    RemplacerModalite(m_position);
    return;
  }
  if (!LireJeton(m_copie.c_str(), m_position)) {
    SignalerErreurSyntaxe(kSymboleInconnu);
    return;
  }
  if (Symbole == kNombre && m_attributJeton) {
    const RelationDico* r =
        Base && Relation >= 1 && Relation <= Base->NombreRelations ? Base->Relations[Relation] : nullptr;
    const int n = m_attributJeton;
    // A Vn that names no existing attribute below kAttributsMax is refused here, so Evaluer meets
    // only numbers the check accepted.
    if (!r || n < 1 || n > r->NombreAttributs || n >= kAttributsMax || !r->Attributs[n]) {
      SignalerErreurSyntaxe(kAttributInconnu);
      return;
    }
    AttributsUtilises[n] = 1;
  }
}

// Mirrors the levels of the evaluator but only reads tokens and reports errors.
void Calculatrice::TesterLogique() {
  TesterComparaison();
  while (Symbole == kEt || Symbole == kOu) {
    LireSymboleSyntaxe();
    TesterComparaison();
  }
}

void Calculatrice::TesterComparaison() {
  TesterSomme();
  if (EstComparaison(Symbole)) {
    LireSymboleSyntaxe();
    TesterSomme();
  }
}

void Calculatrice::TesterSomme() {
  TesterProduit();
  while (Symbole == kPlus || Symbole == kMoins) {
    LireSymboleSyntaxe();
    TesterProduit();
  }
}

void Calculatrice::TesterProduit() {
  TesterFacteur();
  while (Symbole == kFois || Symbole == kDivise) {
    LireSymboleSyntaxe();
    TesterFacteur();
  }
}

void Calculatrice::TesterFacteur() {
  const int s = Symbole;
  // Running out of text where an operand is needed, as in "2 +", is a premature end.
  if (s == kFin) {
    SignalerErreurSyntaxe(kFinPrematuree);
    return;
  }
  if (EstPrefixe(s)) {
    LireSymboleSyntaxe();
    TesterFacteur();
    return;
  }
  switch (s) {
    case kNombre: LireSymboleSyntaxe(); return;
    case kPow:
    case kMod:
      LireSymboleSyntaxe();
      // Unlike the evaluator, the check requires the "(", "," and ")" of pow and mod.
      if (Symbole != kParentheseOuvrante) return SignalerErreurSyntaxe(kOuvranteFonction);
      LireSymboleSyntaxe();
      TesterSomme();
      if (Symbole != kVirgule) return SignalerErreurSyntaxe(kVirguleFonction);
      LireSymboleSyntaxe();
      TesterSomme();
      if (Symbole != kParentheseFermante) return SignalerErreurSyntaxe(kFermanteFonction);
      LireSymboleSyntaxe();
      return;
    case kSi:
      LireSymboleSyntaxe();
      // si needs the form si(condition) value : value, with each part checked as a full logical
      // expression.
      if (Symbole != kParentheseOuvrante) return SignalerErreurSyntaxe(kOuvranteSi);
      LireSymboleSyntaxe();
      TesterLogique();
      if (Symbole != kParentheseFermante) return SignalerErreurSyntaxe(kFermanteSi);
      LireSymboleSyntaxe();
      TesterLogique();
      if (Symbole != kDeuxPoints) return SignalerErreurSyntaxe(kDeuxPointsSi);
      LireSymboleSyntaxe();
      TesterLogique();
      return;
    case kParentheseOuvrante:
      LireSymboleSyntaxe();
      TesterLogique();
      if (Symbole != kParentheseFermante) return SignalerErreurSyntaxe(kParentheseManquante);
      LireSymboleSyntaxe();
      return;
    // Any other token here, such as "*", ")" or ":", cannot start an operand.
    default: SignalerErreurSyntaxe(kNonValide); return;
  }
}
