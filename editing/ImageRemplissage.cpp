// The zone fill image: the closed zones of a zones document scan-converted
// for the view's client area into the run file "ftimage", rebuilt only when
// the document's redraw flag is set.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/PreferencesGlobales.h"
#include "document/TableBalayage.h"
#include "editing/FermeturesZones.h"
#include "editing/LiensEdition.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Fill colour modes of the Zones preference page.
enum ModeRemplissage { RemplissageUnique = 0, RemplissageParCle = 1, RemplissageParCleMultiple = 2,
                       RemplissageParZone = 3, RemplissageSelection = 4 };
constexpr int kClassesMax = 100;

// The orientation is counted from the top left while the image is built and
// restored on every way out.
class OrientationNormale {
 public:
  OrientationNormale() : m_sauvee(Environnement.Orientation) { Environnement.Orientation = 0; }
  ~OrientationNormale() { Environnement.Orientation = m_sauvee; }
  OrientationNormale(const OrientationNormale&) = delete;
  OrientationNormale& operator=(const OrientationNormale&) = delete;

 private:
  int m_sauvee;
};

std::string Cle(const CDocumentVecteur& doc, int i) {
  char cle[CDocumentVecteur::MaxTailleCle + 2];
  double valeur;
  doc.LireCleValeur(i, cle, valeur);
  return cle;
}

// The class of every zone number (modes 1, 2 and 4), 0 for none.
std::vector<unsigned char> Classes(const CDocumentVecteur& doc, int mode, int limite) {
  std::vector<unsigned char> classes(static_cast<std::size_t>(limite), 0);
  auto classer = [&](int i, int c) {
    const int z = doc.NumerosZones[i];
    if (z >= 0 && z < limite) classes[static_cast<std::size_t>(z)] = static_cast<unsigned char>(c);
  };
  if (mode == RemplissageParCle) {
    // One class per distinct key, in order of first appearance; the keys
    // after the hundredth all share the last class.
    std::fill(classes.begin(), classes.end(), kClassesMax);
    std::unordered_map<std::string, int> rangs;
    for (int i = 0; i < doc.NombreObjets; ++i) {
      const std::string cle = Cle(doc, i);
      auto it = rangs.find(cle);
      if (it == rangs.end() && static_cast<int>(rangs.size()) < kClassesMax)
        it = rangs.emplace(cle, static_cast<int>(rangs.size()) + 1).first;
      classer(i, it == rangs.end() ? kClassesMax : it->second);
    }
  } else if (mode == RemplissageParCleMultiple) {
    // A group for each key shared by several zones, numbered in order of
    // its first zone; zones with a key of their own stay 0.
    std::unordered_map<std::string, int> comptes;
    std::vector<std::string> cles(static_cast<std::size_t>(doc.NombreObjets));
    for (int i = 0; i < doc.NombreObjets; ++i) ++comptes[cles[static_cast<std::size_t>(i)] = Cle(doc, i)];
    std::unordered_map<std::string, int> groupes;
    int prochain = 1;
    for (int i = 0; i < doc.NombreObjets; ++i) {
      const std::string& cle = cles[static_cast<std::size_t>(i)];
      if (comptes[cle] < 2) continue;
      auto it = groupes.find(cle);
      if (it == groupes.end()) it = groupes.emplace(cle, std::min(prochain++, kClassesMax)).first;
      classer(i, it->second);
    }
  } else if (mode == RemplissageSelection) {
    const int i = doc.SelectionObjets.Courant;
    if (i >= 0 && i < doc.NombreObjets) classer(i, 1);
  }
  return classes;
}

}  // namespace

void CDocumentVecteur::EcrireImageRemplissage(const char* chemin) {
  if (!Ouvert || TypeGraphique != 2 || !ARedessiner) return;
  const int mode = Preferences.ModeRemplissageZones;
  const int courant = SelectionObjets.Courant;
  const bool sansCourant = courant < 0 || courant >= NombreObjets;
  if (NombreObjets == 0 || NombreArcs == 0 || (mode == RemplissageSelection && sansCourant)) {
    plateforme::SupprimerFichier(chemin);
    return;
  }
  OrientationNormale orientation;
  const int limite = LimiteNumerosZones(*this);
  // Closed zones: only those that objects carry (the current one alone in
  // mode 4), all found in one pass over the arcs.
  FermeturesZones fermetures;
  fermetures.Calculer(*this, false);
  std::vector<unsigned char> fermee(static_cast<std::size_t>(limite), 0);
  if (mode == RemplissageSelection) {
    const int z = NumerosZones[courant];
    if (!fermetures.Fermee(z) || z > ProchainNumeroZone) return;
    fermee[static_cast<std::size_t>(z)] = 1;
  } else {
    for (int i = 0; i < NombreObjets; ++i) {
      const int z = NumerosZones[i];
      if (z <= ProchainNumeroZone && fermetures.Fermee(z)) fermee[static_cast<std::size_t>(z)] = 1;
    }
  }
  const std::vector<unsigned char> classes = Classes(*this, mode, limite);
  auto valeur = [&](int z) -> int {
    if (z < kNumeroZoneMin || z >= limite || !fermee[static_cast<std::size_t>(z)]) return 0;
    if (mode == RemplissageParCle || mode == RemplissageParCleMultiple || mode == RemplissageSelection)
      return classes[static_cast<std::size_t>(z)];
    return z - (kNumeroZoneMin - 1);
  };

  auto table = std::make_unique<TableBalayage>();
  table->Initialiser();
  const int H = table->Hauteur, W = table->Largeur;
  std::vector<int> px, py;
  for (int a = 0; a < NombreArcs; ++a) {
    const CArc* arc = Arcs[a];
    if (!arc) continue;
    const int gauche = valeur(arc->ZoneGauche), droite = valeur(arc->ZoneDroite);
    if (gauche == droite) continue;
    const int n = arc->NombreSommets;
    px.resize(static_cast<std::size_t>(n));
    py.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
      GeoVersEcran(arc->Sommets[static_cast<std::size_t>(k)].x, arc->Sommets[static_cast<std::size_t>(k)].y,
                   px[static_cast<std::size_t>(k)], py[static_cast<std::size_t>(k)]);
    for (int k = 0; k + 1 < n; ++k) {
      int xt = px[static_cast<std::size_t>(k)], yt = py[static_cast<std::size_t>(k)];
      int xb = px[static_cast<std::size_t>(k + 1)], yb = py[static_cast<std::size_t>(k + 1)];
      if (yt == yb) continue;
      if (yt > yb) {
        std::swap(xt, xb);
        std::swap(yt, yb);
      }
      if (yb < 0 || yt >= H) continue;
      auto colonne = [W](double x) { return std::clamp(static_cast<int>(x), 0, W - 1); };
      // Rows are half open: the upper end's row is crossed, the lower end's
      // row is not, and the bottom row never is.
      if (yt >= 0) table->AjouterCroisement(yt, colonne(xt), gauche, droite);
      const double pente = static_cast<double>(xb - xt) / (yb - yt);
      const int fin = std::min(yb, H - 1);
      for (int r = std::max(yt + 1, 0); r < fin; ++r)
        table->AjouterCroisement(r, colonne(xt + (r - yt) * pente + 0.5), gauche, droite);
    }
  }
  table->EcrireFichier(chemin);
  ARedessiner = 0;
}
