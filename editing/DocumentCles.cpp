// Keys of the vector document's objects: the keys file, the key width, the
// automatic values of crossed lines; object positions written back.
#include "document/DocumentVecteur.h"

#include "commun/EcritureRemplacement.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/GrandBloc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

void CDocumentVecteur::EcrireCoordonnees(int i, double x, double y) {
  if ((TypeGraphique != 1 && TypeGraphique != 2) || !Coordonnees || i < 0 || i >= NombreObjets) return;
  Coordonnees[2 * static_cast<std::size_t>(i)] = x;
  Coordonnees[2 * static_cast<std::size_t>(i) + 1] = y;
}

int CDocumentVecteur::ExporterCles(const char* chemin) const {
  if (!chemin || !*chemin || TypeAttribut == 2 || !Cles) return 0;
  plateforme::EchecEcriture echec;
  const bool ecrit = plateforme::EcrireFichierEntier(chemin, "wt", [this](std::FILE* f) {
    char cle[MaxTailleCle + 1];
    for (int i = 0; i < NombreObjets; ++i) {
      double valeur;
      LireCleValeur(i, cle, valeur);
      std::fprintf(f, "%s\n", cle);
    }
    return !std::ferror(f);
  }, &echec);
  // A failure is said with its cause, naming the file (what stands in the
  // way, a folder missing, a full disk), as is a file written that the disk
  // did not confirm.
  if (!ecrit) DireEchecEcriture(echec);
  DireNonConfirme(echec);
  return ecrit ? 1 : 0;
}

int CDocumentVecteur::ImporterCles(const char* chemin) {
  if (!chemin || !*chemin || TypeAttribut == 2 || !Cles) return 0;
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (!f) return 0;
  // Lines are read in pieces of at most this many characters.
  constexpr int LongueurLigne = 99;
  char ligne[LongueurLigne + 1];
  const std::size_t largeur = static_cast<std::size_t>(TailleCle);
  for (int i = 0; i < NombreObjets; ++i) {
    // The keys after the end of the file stay as they are.
    if (!std::fgets(ligne, sizeof ligne, f)) break;
    std::size_t n = std::strlen(ligne);
    while (n > 0 && (ligne[n - 1] == '\n' || ligne[n - 1] == ' ' || (ligne[n - 1] >= '\t' && ligne[n - 1] <= '\r')))
      --n;
    char* cle = Cles + static_cast<std::size_t>(i) * largeur;
    std::memset(cle, ' ', largeur);
    std::memcpy(cle, ligne, std::min(n, largeur));
  }
  std::fclose(f);
  m_indexCles.Invalider();
  Modifie = ARedessiner = 1;
  return 1;
}

int CDocumentVecteur::ChangerTailleCle(int taille) {
  if (taille > MaxTailleCle) taille = MaxTailleCle;
  if (taille < 1) return 0;
  if (taille == TailleCle) return 1;
  if (Cles) {
    const std::size_t nouvelle = static_cast<std::size_t>(taille), ancienne = static_cast<std::size_t>(TailleCle);
    char* cles = static_cast<char*>(plateforme::ReserverGrandBloc(OctetsCles));
    if (!cles) return 0;
    std::memset(cles, ' ', nouvelle * static_cast<std::size_t>(MaxObjets));
    for (int i = 0; i < NombreObjets; ++i)
      std::memcpy(cles + static_cast<std::size_t>(i) * nouvelle, Cles + static_cast<std::size_t>(i) * ancienne,
                  std::min(nouvelle, ancienne));
    plateforme::LibererGrandBloc(Cles, OctetsCles);
    Cles = cles;
  }
  TailleCle = taille;
  // Cut keys may now read as others.
  m_indexCles.Invalider();
  return 1;
}

void CDocumentVecteur::IncrementerValeursArcs(int garderPremiere, double depart, double increment, double x1,
                                              double y1, double x2, double y2) {
  if (TypeGraphique != 3 || (TypeAttribut != 2 && TypeAttribut != 3) || !Valeurs || NombreArcs < 1) return;
  // At most this many crossed lines are numbered.
  constexpr std::size_t MaxCroisements = 500;
  struct Croisement {
    double distance2;
    int arc;
  };
  std::vector<Croisement> croisements;
  for (int a = 0; a < NombreArcs && croisements.size() < MaxCroisements; ++a) {
    double x, y;
    if (!Arcs[a] || !Arcs[a]->ChercherIntersectionSegment(x1, y1, x2, y2, x, y)) continue;
    croisements.push_back({(x - x1) * (x - x1) + (y - y1) * (y - y1), a});
  }
  if (croisements.empty()) return;
  std::stable_sort(croisements.begin(), croisements.end(),
                   [](const Croisement& a, const Croisement& b) { return a.distance2 < b.distance2; });
  double valeur = depart;
  if (garderPremiere && croisements.front().arc < NombreObjets) valeur = Valeurs[croisements.front().arc];
  for (const Croisement& c : croisements) {
    if (c.arc < NombreObjets) Valeurs[c.arc] = valeur;
    valeur += increment;
  }
  Modifie = ARedessiner = 1;
}
