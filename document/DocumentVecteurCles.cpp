// Keys, values, positions and zone numbers of the objects of the vector
// document.
#include "document/DocumentVecteur.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

int CDocumentVecteur::LireCleValeur(int i, char* cle, double& valeur) const {
  cle[0] = '\0';
  valeur = 0.0;
  // Out of range, this returns 0 with an empty key and a zero value. cle must hold TailleCle + 1
  // bytes.
  if (i < 0 || i >= NombreObjets) return 0;
  if ((TypeAttribut == 2 || TypeAttribut == 3) && Valeurs) valeur = Valeurs[i];
  if ((TypeAttribut == 1 || TypeAttribut == 3) && Cles) {
    std::memcpy(cle, Cles + static_cast<std::size_t>(i) * static_cast<std::size_t>(TailleCle),
                static_cast<std::size_t>(TailleCle));
    cle[TailleCle] = '\0';
    // strlen stops at the first NUL of the zero-padded slot. Trailing spaces and \t to \r are then
    // cut: a stored "AB  " reads as "AB".
    int n = static_cast<int>(std::strlen(cle));
    while (n > 0 && (cle[n - 1] == ' ' || (cle[n - 1] >= '\t' && cle[n - 1] <= '\r'))) --n;
    cle[n] = '\0';
  }
  return 1;
}

void CDocumentVecteur::LireCleValeurFixe(int i, char* cle, double& valeur) const {
  valeur = 0.0;
  // Exactly TailleCle characters with NULs shown as spaces and no terminator. Out of range, cle is
  // left as it was.
  if (i < 0 || i >= NombreObjets) return;
  if ((TypeAttribut == 2 || TypeAttribut == 3) && Valeurs) valeur = Valeurs[i];
  if ((TypeAttribut == 1 || TypeAttribut == 3) && Cles) {
    const char* source = Cles + static_cast<std::size_t>(i) * static_cast<std::size_t>(TailleCle);
    for (int k = 0; k < TailleCle; ++k) cle[k] = source[k] ? source[k] : ' ';
  }
}

void CDocumentVecteur::EcrireCleValeur(int i, const char* cle, double valeur) {
  if (i < 0 || i >= NombreObjets) return;
  if ((TypeAttribut == 2 || TypeAttribut == 3) && Valeurs) Valeurs[i] = valeur;
  if ((TypeAttribut == 1 || TypeAttribut == 3) && Cles) {
    char* destination = Cles + static_cast<std::size_t>(i) * static_cast<std::size_t>(TailleCle);
    std::memset(destination, 0, static_cast<std::size_t>(TailleCle));
    // A key longer than the width is cut to TailleCle bytes, and the rest of the slot stays zero.
    const std::size_t n = cle ? strnlen(cle, static_cast<std::size_t>(TailleCle)) : 0;
    std::memcpy(destination, cle, n);
    // The index learns the new key so ChercherNumeroCleLibre sees it without a rebuild.
    m_indexCles.Noter(*this, i);
  }
  Modifie = 1;
  ARedessiner = 1;
}

void CDocumentVecteur::LireCoordonnees(int i, double& x, double& y) const {
  x = y = 0.0;
  if (i < 0 || i >= NombreObjets) return;
  if ((TypeGraphique == 1 || TypeGraphique == 2) && Coordonnees) {
    x = Coordonnees[2 * static_cast<std::size_t>(i)];
    y = Coordonnees[2 * static_cast<std::size_t>(i) + 1];
  } else if (TypeGraphique == 3 && i < NombreArcs && Arcs[i]) {
    Arcs[i]->CalculerMilieu(x, y);
  }
}

int CDocumentVecteur::LireNumeroZone(int i) const {
  // NumerosZones is never null once the constructor has returned.
  return i >= 0 && i < NombreObjets ? NumerosZones[i] : -1;
}

namespace {

// The automatic key of a number: prefix, the number on its digits, suffix.
void FormerCleAutomatique(const CDocumentVecteur& d, int numero, char* cle, int taille) {
  char format[16], nombre[32] = "";
  if (d.CleNbChiffres > 0) {
    // For CleNbChiffres 4 the format becomes "%04d": number 7 with prefix "R" gives "R0007". With
    // no digits, only prefix and suffix remain.
    std::snprintf(format, sizeof format, "%%0%dd", d.CleNbChiffres);
    std::snprintf(nombre, sizeof nombre, format, numero);
  }
  std::snprintf(cle, static_cast<std::size_t>(taille), "%s%s%s", static_cast<const char*>(d.PrefixeCle), nombre,
                static_cast<const char*>(d.SuffixeCle));
}

}  // namespace

void CDocumentVecteur::CleAutomatique(char* cle, int taille) const {
  FormerCleAutomatique(*this, ChercherNumeroCleLibre(CleValeurInitiale), cle, taille);
}

void CDocumentVecteur::AvancerCompteurCle() {
  // Summed in long long and clamped: INT_MAX plus 1 stays INT_MAX.
  const long long suivant = static_cast<long long>(CleValeurInitiale) + CleIncrement;
  CleValeurInitiale = ChercherNumeroCleLibre(static_cast<int>(std::clamp<long long>(suivant, INT_MIN, INT_MAX)));
}

int CDocumentVecteur::ChercherNumeroCleLibre(int numero) const {
  if (!Cles || !(TypeAttribut == 1 || TypeAttribut == 3) || NombreObjets <= 0 || TailleCle < 1) return numero;
  const std::size_t largeur = static_cast<std::size_t>(TailleCle);
  // Without digits, or with the digits past the key width, every number
  // gives the same key: none is better than the first.
  if (CleNbChiffres <= 0 || PrefixeCle.GetLength() >= TailleCle) return numero;
  // A zero or negative increment searches by steps of 1.
  const int pas = CleIncrement > 0 ? CleIncrement : 1;
  char cle[MaxTailleCle + 64];
  // Distinct numbers whose keys differ: of the object count + 1 first ones,
  // one at least is free.
  int candidat = numero;
  for (int k = 0; k <= NombreObjets; ++k) {
    FormerCleAutomatique(*this, candidat, cle, sizeof cle);
    // Each candidate is compared as it would be stored at the key width.
    if (!m_indexCles.Contient(*this, IndexCles::CleLue(cle, largeur))) return candidat;
    // A step that would pass INT_MAX stops the search, and the number asked for is returned.
    if (candidat > INT_MAX - pas) break;
    candidat += pas;
  }
  return numero;
}
