/*
 * Reads the value texts of one nominal attribute from the database's values file, local or by URL,
 * where each text fills a fixed slot of Largeur blank-padded bytes. Ouvrir checks the attribute
 * against the dictionary, opens the stream and places it at the attribute's first slot. LireValeur
 * seeks to any slot of the attribute, while LireValeurSuivante reads the slot after the last one
 * read. Both go through Lire, which needs a whole slot and trims its trailing blanks. Fermer
 * resets every field to its default and runs on each failure, so a refused open leaves a closed
 * cursor.
 */
#include "database/CurseurValeurs.h"

#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "platform/Fichier.h"
#include "platform/InternetSession.h"

#include <cstring>

namespace {
// Ouvrir refuses an attribute whose slot is wider than this.
constexpr int kLargeurMax = 100;
}

CurseurValeurs::~CurseurValeurs() { Fermer(); }

void CurseurValeurs::Fermer() {
  if (Fichier) std::fclose(Fichier);
  delete FichierInternet;
  Fichier = nullptr;
  FichierInternet = nullptr;
  Base = nullptr;
  TypeAttribut = 1;
  NombreValeurs = 0;
  PremiereValeur = 1;
  Largeur = 16;
  Distante = 0;
}

int CurseurValeurs::Ouvrir(SessionBase* base, int relation, int attribut) {
  Fermer();
  if (!base || relation < 1 || attribut < 1 || relation > base->NombreRelations) return 0;
  const RelationDico* r = base->Relations[relation];
  if (!r || attribut > r->NombreAttributs || !r->Attributs[attribut]) return 0;
  const AttributDico& a = *r->Attributs[attribut];
  // Types other than 1 and 5, an attribute with no values or a width outside 1..100 are refused
  // before any field is set.
  if ((a.Type != 1 && a.Type != 5) || a.Largeur < 1 || a.Largeur > kLargeurMax || a.NombreValeurs < 1) return 0;
  Base = base;
  TypeAttribut = a.Type;
  Largeur = a.Largeur;
  NombreValeurs = a.NombreValeurs;
  PremiereValeur = a.PremiereValeur;
  // PremiereValeur is 1-based, so slot k starts at (k - 1) * Largeur: a first value of 3 with
  // width 16 starts at byte 32.
  const long long debut = (static_cast<long long>(PremiereValeur) - 1) * Largeur;
  if (base->Distante) {
    Distante = 1;
    // A remote base without a connection leaves the cursor closed and returns 0.
    if (!base->ConnexionInternet) {
      Fermer();
      return 0;
    }
    FichierInternet = base->ConnexionInternet->OpenURL(base->CheminValeurs, 1, INTERNET_FLAG_TRANSFER_BINARY);
    if (!FichierInternet || debut < 0 || FichierInternet->Seek(debut, SEEK_SET) < 0) {
      Fermer();
      return 0;
    }
    return 1;
  }
  // Only a regular file is read: a pipe at the name is refused, not waited on.
  Fichier = plateforme::OuvrirFichier(base->CheminValeurs, "rb");
  if (!Fichier || debut < 0 || std::fseek(Fichier, static_cast<long>(debut), SEEK_SET) != 0) {
    Fermer();
    return 0;
  }
  return 1;
}

int CurseurValeurs::Lire(char* texte) {
  const std::size_t n = static_cast<std::size_t>(Largeur);
  std::size_t lus = 0;
  if (Fichier)
    lus = std::fread(texte, 1, n, Fichier);
  else if (FichierInternet)
    lus = FichierInternet->Read(texte, static_cast<UINT>(n));
  // Terminating at lus keeps texte a string even after a short read. A short read then empties it
  // and returns 0, so no partial text is ever returned.
  texte[lus] = '\0';
  if (lus != n) {
    texte[0] = '\0';
    return 0;
  }
  // strlen stops at any zero byte inside the slot, so trimming starts from there.
  int l = static_cast<int>(std::strlen(texte));
  while (l > 0 && texte[l - 1] == ' ') texte[--l] = '\0';
  return 1;
}

int CurseurValeurs::LireValeur(int n, char* texte) {
  texte[0] = '\0';
  if (n < 1 || n > NombreValeurs || (!Fichier && !FichierInternet)) return 0;
  // Text n is slot PremiereValeur + n - 1, at (PremiereValeur + n - 2) * Largeur. With a first
  // value of 3, n = 2 and width 16, that is slot 4 at byte 48.
  const long long position = (static_cast<long long>(PremiereValeur) + n - 2) * Largeur;
  if (Fichier ? std::fseek(Fichier, static_cast<long>(position), SEEK_SET) != 0
              : FichierInternet->Seek(position, SEEK_SET) < 0)
    return 0;
  return Lire(texte);
}

// Reads from where the stream stands: the first text after Ouvrir, text n + 1 after LireValeur(n).
// No check against NombreValeurs is made here.
int CurseurValeurs::LireValeurSuivante(char* texte) {
  texte[0] = '\0';
  if (!Fichier && !FichierInternet) return 0;
  return Lire(texte);
}
