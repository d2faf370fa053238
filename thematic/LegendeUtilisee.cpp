/*
 * Dictionary lookups and messages shared by the cartography pages. Attribut checks the relation
 * and attribute numbers against the dictionary; the type and name accessors, and the attribute
 * chooser, rely on that check. ValeursUtilisees makes two passes: it marks the value numbers found
 * on the objects, then reads the texts of the marked numbers.
 */
#include "thematic/LegendeUtilisee.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <memory>
#include <new>

namespace pages {

namespace {

const AttributDico* Attribut(SessionBase* base, int relation, int attribut) {
  // Relations and attributes are numbered from 1. A missing base, an out-of-range number or an
  // empty slot gives null.
  if (!base || relation < 1 || relation > base->NombreRelations || !base->Relations[relation]) return nullptr;
  const RelationDico& r = *base->Relations[relation];
  return attribut >= 1 && attribut <= r.NombreAttributs ? r.Attributs[attribut] : nullptr;
}

}  // namespace

int TypeAttribut(SessionBase* base, int relation, int attribut) {
  const AttributDico* a = Attribut(base, relation, attribut);
  return a ? a->Type : 0;
}

const char* NomAttribut(SessionBase* base, int relation, int attribut) {
  const AttributDico* a = Attribut(base, relation, attribut);
  return a ? a->Nom : "";
}

// The presence table is indexed by value number. Its texts are read in ascending number order, so
// the list follows the value file and stops at `maximum`.
bool ValeursUtilisees(SessionBase* base, int relation, int attribut, int maximum, std::vector<std::string>& textes) {
  const AttributDico* a = Attribut(base, relation, attribut);
  if (!a) {
    textes.clear();
    return true;
  }
  const int nombre = std::max(a->NombreValeurs, 0);
  // A negative count counts as 0. The table has nombre + 1 zeroed bytes so that numbers 1..nombre
  // index it directly; entry 0 is never used.
  std::unique_ptr<unsigned char[]> presentes(new (std::nothrow) unsigned char[static_cast<std::size_t>(nombre) + 1]());
  if (!presentes) return false;
  textes.clear();
  RelationDico* r = base->Relations[relation];
  const int colonne = a->Numero;
  CurseurObjets objets;
  if (objets.Ouvrir(r)) {
    // The buffer has one more slot than the object's value count so that the column can be used as
    // an index from 1.
    std::vector<float> v(static_cast<std::size_t>(std::max(r->NombreValeursObjet, 0)) + 1);
    for (int etat; (etat = objets.LireObjetSuivant(v.data())) != CurseurObjets::kFin;) {
      // New-block markers carry no object. A column outside the record skips every object, and
      // then nothing is marked.
      if (etat == CurseurObjets::kNouveauBloc || colonne < 1 || colonne > r->NombreValeursObjet) continue;
      // Checked as a real before it becomes a number, then truncated.
      const double m = v[static_cast<std::size_t>(colonne)];
      // For example, with nombre 5, m = 3.7 marks 3, while m = 0.5 or m = 6.0 is ignored.
      if (m >= 1.0 && m < nombre + 1.0) presentes[static_cast<std::size_t>(m)] = 1;
    }
    objets.Fermer();
  }
  CurseurValeurs valeurs;
  // The list was already cleared, so a value cursor that cannot be opened gives an empty list and
  // true.
  if (!valeurs.Ouvrir(base, relation, attribut)) return true;
  std::vector<char> texte(static_cast<std::size_t>(std::max(valeurs.Largeur, 0)) + 2);
  for (int n = 1; n <= nombre && static_cast<int>(textes.size()) < maximum; ++n) {
    if (!presentes[static_cast<std::size_t>(n)]) continue;
    // An unreadable value still takes its place in the list, as an empty text.
    if (!valeurs.LireValeur(n, texte.data())) texte[0] = '\0';
    textes.emplace_back(texte.data());
  }
  valeurs.Fermer();
  return true;
}

int RetenirAttribut(SessionBase* base, int relation, int choisi, int& numero, char* nom, std::size_t taille) {
  // The chosen node is kept only if its type is nonzero. The number and name are written even for
  // 0, with an empty name.
  const int attribut = choisi > 0 && TypeAttribut(base, relation, choisi) ? choisi : 0;
  numero = attribut;
  CopierTronque(nom, taille, attribut ? NomAttribut(base, relation, attribut) : "");
  return attribut;
}

const char* Aucun() { return Environnement.Texte("aucun", "ninguno", "none"); }

void AvertirAucunAttribut() {
  AfxMessageBox(Environnement.Texte("Veuillez choisir un attribut.", "Por favor, elija un atributo!",
                                    "No attribute selected !"),
                MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace pages
