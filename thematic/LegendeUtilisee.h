// What the cartography pages share when they rebuild a nominal legend or
// show an attribute: the value texts of a nominal attribute that the
// relation's objects in the study window use, the attribute's type and
// name, and the texts and messages of the pages.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class SessionBase;

namespace pages {

// The texts of the values of the nominal attribute used by the objects
// that the object cursor reads (those of the index blocks meeting the study
// window), in value-file order, at most `maximum`. A stored number is
// range-checked as a real, then truncated; numbers outside 1..value count
// are ignored. False (textes untouched) when the presence table cannot be
// allocated; a cursor that cannot be opened gives an empty list.
bool ValeursUtilisees(SessionBase* base, int relation, int attribut, int maximum, std::vector<std::string>& textes);

// The dictionary type of an attribute (0 when the relation or attribute
// does not exist) and its name (empty then).
int TypeAttribut(SessionBase* base, int relation, int attribut);
const char* NomAttribut(SessionBase* base, int relation, int attribut);
inline bool Nominal(int type) { return type == 1 || type == 5; }
// The attribute chosen in a page's tree, 0 when it does not exist; its
// number and name (empty for 0) go into the representation's fields.
int RetenirAttribut(SessionBase* base, int relation, int choisi, int& numero, char* nom, std::size_t taille);

// "aucun" in the interface language.
const char* Aucun();
// "Veuillez choisir un attribut." in the interface language (warning).
void AvertirAucunAttribut();

}  // namespace pages
