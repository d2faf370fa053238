#include "database/ChercherMosaique.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/DirectoryDialog.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <cstring>

std::FILE* ChercherMosaique(std::string& chemin, RelationDico* relation) {
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  if (f || !relation) return f;
  const std::string titre =
      std::string(Environnement.Texte(" Recherche de la mosaïque ", " Buscar el mosaico ", " Searching the mosaic ")) +
      relation->Nom;
  CDirectoryDialog choix(titre.c_str());
  if (choix.DoModal() != IDOK) return nullptr;
  char repertoire[260];
  choix.LireRepertoire(repertoire);
  CopierTronque(relation->Fichier2, sizeof relation->Fichier2, repertoire);
  chemin = std::string(repertoire) + "/" + relation->Nom + "_d";
  f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  if (!f)
    AfxMessageBox(Environnement.Texte("Mosaïque non trouvée !", "No es posible encontrar el mosaico !",
                                      "Mosaïc not found !"),
                  MB_OK | MB_ICONEXCLAMATION);
  return f;
}
