/*
 * Finds and opens a pixel relation's mosaic descriptor, falling back to a directory the user picks
 * when the stored path fails. It also checks tile-row sizes and tile offsets read from the mosaic
 * against the pixel file's actual length. Both checks work in long long, so no int product or sum
 * overflows before it is compared.
 */
#include "database/ChercherMosaique.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/DirectoryDialog.h"
#include "platform/Fichier.h"
#include "platform/GrandBloc.h"
#include "platform/MessageBox.h"

#include <cstring>

std::FILE* ChercherMosaique(std::string& chemin, RelationDico* relation) {
  std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  if (f || !relation) return f;
  const std::string titre =
      std::string(Environnement.Texte(" Recherche de la mosaïque ", " Buscar el mosaico ", " Searching the mosaic ")) +
      relation->Nom;
  CDirectoryDialog choix(titre.c_str());
  // A cancelled dialog returns null without showing the not-found message.
  if (choix.DoModal() != IDOK) return nullptr;
  char repertoire[260];
  choix.LireRepertoire(repertoire);
  // The chosen directory is stored in the relation, truncated to the field's size, so that later
  // opens of its files look there.
  CopierTronque(relation->Fichier2, sizeof relation->Fichier2, repertoire);
  chemin = std::string(repertoire) + "/" + relation->Nom + "_d";
  f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
  if (!f)
    AfxMessageBox(Environnement.Texte("Mosaïque non trouvée !", "No es posible encontrar el mosaico !",
                                      "Mosaïc not found !"),
                  MB_OK | MB_ICONEXCLAMATION);
  return f;
}

std::size_t OctetsRangeeMosaique(std::FILE* pixels, int colonnes, int taille) {
  if (colonnes < 1 || taille < 1) return 0;
  // Computed in 64 bits because the product can exceed int: 40000 columns of 60000 bytes already
  // would.
  const long long octets = static_cast<long long>(colonnes) * taille;
  const long long fichier = plateforme::TailleFlux(pixels);
  // When the stream's size cannot be read (negative), only the platform block limit is checked.
  if ((fichier >= 0 && octets > fichier) || static_cast<unsigned long long>(octets) > plateforme::kBlocMax) return 0;
  return static_cast<std::size_t>(octets);
}

long long PositionTuile(std::FILE* pixels, long long decalage, long long ecart) {
  const long long fichier = plateforme::TailleFlux(pixels);
  // Comparing ecart with fichier minus decalage means the sum is only formed once it is known to
  // fit. A stream whose size cannot be read refuses every position.
  if (decalage < 0 || ecart < 0 || fichier < 0 || decalage > fichier || ecart > fichier - decalage) return -1;
  return decalage + ecart;
}
