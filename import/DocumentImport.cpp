// What every import does before and after reading its file, so that the
// result is the same kind of document as Document > New or Open gives.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"

#include <cstring>

int CDocumentVecteur::CommencerImport(const char* nom, int echelle, const char* operateur,
                                      const char* operateurDefaut, int typeGraphique, int typeAttribut,
                                      int tailleCle) {
  // The per-document displays of the frame, the flags, header defaults,
  // the arrays and arcs of any previous document, both selections and the
  // undo journal.
  Reinitialiser();
  if (!nom || !*nom) return 0;
  CopierTronque(Nom, sizeof Nom, nom);
  Echelle = echelle;
  CopierTronque(Operateur, sizeof Operateur, operateur && *operateur ? operateur : operateurDefaut);
  TypeGraphique = typeGraphique;
  TypeAttribut = typeAttribut;
  TailleCle = tailleCle < 1 ? 40 : tailleCle > MaxTailleCle ? MaxTailleCle : tailleCle;
  DateCourante(Creation, sizeof Creation);
  if (!AllouerTableaux()) {
    AfficherMemoireInsuffisante();
    Reinitialiser();
    return 0;
  }
  return 1;
}

int CDocumentVecteur::TerminerImport() {
  Ouvert = Modifie = ARedessiner = 1;
  NormaliserLongitudes();
  return 1;
}

void CDocumentVecteur::AbandonnerImport() { Reinitialiser(); }

void CDocumentVecteur::AjouterObjetImporte(double x, double y, const char* cle, double valeur) {
  const int i = NombreObjets++;
  if (Coordonnees) {
    Coordonnees[2 * static_cast<std::size_t>(i)] = x;
    Coordonnees[2 * static_cast<std::size_t>(i) + 1] = y;
  }
  if (MarquesPoints) MarquesPoints[i] = 0;
  EcrireCleValeur(i, cle, valeur);
}

int CDocumentVecteur::AjouterArcImporte(CArc* arc, int objet, const char* cle, double valeur) {
  arc->CalculerFenetre();
  Arcs[NombreArcs++] = arc;
  if (objet) {
    ++NombreObjets;
    EcrireCleValeur(NombreObjets - 1, cle, valeur);
  }
  return 1;
}
