// Document > Import > Points: a points document from a delimited text file,
// one point a row.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "import/AnalyseurCoordonnees.h"
#include "import/CleImportee.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstring>

namespace {

// True for an empty line or one made only of whitespace.
bool LigneVide(const char* ligne) {
  for (; *ligne; ++ligne)
    if (!std::strchr(" \t\r\n\v\f", *ligne)) return false;
  return true;
}

}  // namespace

int CDocumentVecteur::ImporterPoints(const char* chemin, AnalyseurCoordonnees& options, const char* prefixe,
                                     const char* nom, const char* operateur, int echelle, int choixAttribut,
                                     int tailleCle) {
  // choixAttribut 0..2 becomes attribute type 1..3 for CommencerImport; anything else resets the
  // document and returns 0.
  if (!chemin || !*chemin || choixAttribut < 0 || choixAttribut > 2) {
    Reinitialiser();
    return 0;
  }
  if (!CommencerImport(nom, echelle, operateur, "Importation de points", 1, choixAttribut + 1, tailleCle)) return 0;
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (!f) {
    AfficherErreurOuverture(chemin);
    AbandonnerImport();
    return 0;
  }
  char ligne[AnalyseurCoordonnees::kLongueurLigneMax + 1];
  // With a header, the first line is read and dropped before any row is taken.
  if (options.PremiereLigneEntete) std::fgets(ligne, sizeof ligne, f);
  int illisibles = 0;
  char cle[AnalyseurCoordonnees::kLongueurChampMax + 1];
  // The loop ends at end of file or when MaxObjets objects are held; rows past that limit are not
  // read.
  while (NombreObjets < MaxObjets && std::fgets(ligne, sizeof ligne, f)) {
    // A row without anything is no point, nor one whose coordinates do not
    // read: the one is skipped silently, the others counted for the user.
    if (LigneVide(ligne)) continue;
    double x, y, valeur;
    // Only the coordinates decide whether a row is kept; key and value come from the same row
    // afterwards.
    if (!options.LireLigneDms(ligne, x, y)) {
      ++illisibles;
      continue;
    }
    options.LireLigneNumerique(ligne, cle, valeur);
    // When a key document reads only a value, the value is written into the key.
    if (TypeAttribut == 1 && options.LireValeur && !options.LireCle) EcrireValeurEnCle(valeur, cle);
    AjouterObjetImporte(x, y, cle, valeur);
  }
  std::fclose(f);
  // The limit message is shown whenever the limit is reached, even when the file held no more
  // rows.
  if (NombreObjets >= MaxObjets)
    AfxMessageBox(Environnement.Texte("Vous avez atteint le nombre maximum d'objet pour un document Vantrel !",
                                      "Usted ha llegado al número máximo de objetos para un documento Vantrel !",
                                      "You have reached the maximun number of objects for a Vantrel document !"));
  if (illisibles > 0) {
    char texte[200];
    std::snprintf(texte, sizeof texte,
                  Environnement.Texte("%d ligne(s) ignorée(s) : coordonnées illisibles.",
                                      "%d línea(s) ignorada(s): coordenadas ilegibles.",
                                      "%d row(s) skipped: unreadable coordinates."),
                  illisibles);
    AfxMessageBox(texte, MB_ICONEXCLAMATION);
  }
  PrefixeCle = prefixe ? prefixe : "";
  // The next automatic key starts after the object count, moved on to a number no imported key
  // already uses.
  CleValeurInitiale = ChercherNumeroCleLibre(NombreObjets + 1);
  return TerminerImport();
}
