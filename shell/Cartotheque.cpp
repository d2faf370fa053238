#include "shell/Cartotheque.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "document/DocumentVecteur.h"
#include "platform/DC.h"
#include "platform/Fichier.h"
#include "platform/ObjetsGdi.h"
#include "shell/MainFrame.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace {

constexpr int kLigneMax = 200;

// Visits the collection documents below the current directory, depth first,
// with full paths; stops when the visitor returns true.
bool Parcourir(const std::string& repertoire, const std::function<bool(const std::string&)>& visiter) {
  for (const plateforme::EntreeRepertoire& e : plateforme::ListerRepertoire(repertoire.c_str())) {
    const std::string chemin = repertoire + "/" + e.nom;
    if (e.repertoire) {
      if (Parcourir(chemin, visiter)) return true;
      continue;
    }
    // Exactly ".car": ".CAR" or ".Car" are other files.
    if (e.nom.size() > 4 && e.nom.compare(e.nom.size() - 4, 4, ".car") == 0 && visiter(chemin)) return true;
  }
  return false;
}

bool ParcourirCartotheque(const std::function<bool(const std::string&)>& visiter) {
  return Parcourir(plateforme::RepertoireCourant(), visiter);
}

// Reads the document and rewrites its header from that reading, which gives
// it a ".Wind" line; the document is closed again. A header whose repair
// failed (a folder the user may not write, a document that does not read)
// is not repaired again while the program runs: the collection is drawn at
// every paint, and each attempt would read the whole document again and
// say its failure anew, in a box that itself brings the next paint.
void ReparerEntete(const std::string& chemin) {
  static std::set<std::string> echouees;
  if (echouees.count(chemin)) return;
  if (!DocumentCourant.RelireEtEcrireEntete(chemin.substr(0, chemin.size() - 4).c_str())) echouees.insert(chemin);
  DocumentCourant.Reinitialiser();
}

}  // namespace

bool EnteteCartotheque::Lire(const char* chemin) {
  std::FILE* f = plateforme::OuvrirFichier(chemin, "r");
  if (!f) return false;
  char ligne[kLigneMax + 2];
  while (std::fgets(ligne, sizeof ligne, f)) {
    ligne[std::strcspn(ligne, "\r\n")] = '\0';
    if (std::strncmp(ligne, ".Version", 8) == 0)
      std::sscanf(ligne, "%*9c%d", &Version);
    else if (std::strncmp(ligne, ".Nom", 4) == 0)
      CopierTronque(Nom, sizeof Nom, std::strlen(ligne) > 5 ? ligne + 5 : "");
    else if (std::strncmp(ligne, ".Type", 5) == 0)
      std::sscanf(ligne, "%*6c%d", &Type);
    else if (std::strncmp(ligne, ".Wind", 5) == 0)
      FenetreLue = std::sscanf(ligne, "%*6c%lf %lf %lf %lf", &Fenetre[0], &Fenetre[1], &Fenetre[2], &Fenetre[3]) == 4;
  }
  std::fclose(f);
  return true;
}

void TracerCartotheque(CDC* dc) {
  ParcourirCartotheque([dc](const std::string& chemin) {
    EnteteCartotheque e;
    if (!e.Lire(chemin.c_str()) || !e.Utilisable() || e.Nom[0] == '\0') return false;
    // Only a header without a window is repaired, and once: the rewritten
    // header has one.
    if (!e.FenetreLue && !DocumentCourant.Ouvert) {
      ReparerEntete(chemin);
      e = EnteteCartotheque{};
      if (!e.Lire(chemin.c_str())) return false;
    }
    if (!e.FenetreValide()) return false;
    int ax, ay, bx, by;
    BaseOuverte.ConvertirGeoVersEcran(e.Fenetre[0], e.Fenetre[1], ax, ay);
    BaseOuverte.ConvertirGeoVersEcran(e.Fenetre[2], e.Fenetre[3], bx, by);
    OrdonnerEntiers(&ay, &by);
    if (ax >= Environnement.LargeurEcran || ay >= Environnement.HauteurEcran || bx < 0 || by < 0) return false;
    dc->MoveTo(ax, ay);
    dc->LineTo(bx, ay);
    dc->LineTo(bx, by);
    dc->LineTo(ax, by);
    dc->LineTo(ax, ay);
    const int n = static_cast<int>(std::strlen(e.Nom));
    const CSize t = dc->GetTextExtent(e.Nom, n);
    dc->TextOut((ax + bx - t.cx) / 2, (ay + by - t.cy) / 2, e.Nom, n);
    const int haut = (ay + by - t.cy) / 2 - 10, cx = (ax + bx) / 2;
    int gauche = 0;
    COLORREF couleur = 0;
    switch (e.Type) {
      case 2: gauche = cx - 10; couleur = RGB(255, 0, 0); break;
      case 3: gauche = cx; couleur = RGB(255, 255, 0); break;
      case 1: gauche = cx + 10; couleur = RGB(0, 255, 0); break;
      default: return false;
    }
    CBrush brosse(couleur);
    CBrush* ancienne = dc->SelectObject(&brosse);
    dc->Rectangle(gauche, haut, gauche + 8, haut + 5);
    dc->SelectObject(ancienne);
    return false;
  });
}

int ChercherDocumentCartotheque(double x, double y) {
  if (DocumentCourant.Ouvert) return 0;
  std::string trouve;
  ParcourirCartotheque([&](const std::string& chemin) {
    EnteteCartotheque e;
    if (!e.Lire(chemin.c_str()) || !e.Utilisable() || !e.FenetreValide()) return false;
    if (!(e.Fenetre[0] < x && x < e.Fenetre[2] && e.Fenetre[3] < y && y < e.Fenetre[1])) return false;
    trouve = chemin;
    return true;
  });
  if (trouve.empty()) return 0;
  if (!DocumentCourant.LireDocument(trouve.substr(0, trouve.size() - 4).c_str())) return 0;
  if (CadrePrincipal) {
    CadrePrincipal->MettreAJourTitre();
    CadrePrincipal->Invalidate(TRUE);
  }
  return 1;
}
