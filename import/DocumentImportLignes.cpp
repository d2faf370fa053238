// Document > Import > Lines and Sections: a lines document from text, one
// object per polyline (split into arcs of at most 1000 vertices) or per
// two-point section.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "geodesy/Projection.h"
#include "import/CleImportee.h"
#include "import/RapportImport.h"
#include "platform/Fichier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kLongueurCle = 99;
constexpr int kLongueurLigneSection = 4999;
constexpr int kLongueurChampSection = 100;

// Reads the value and key that follow a vertex count, by the dialog's flags.
void LireCleValeurLigne(std::FILE* f, int lireCle, int lireValeur, char* cle, double& valeur) {
  cle[0] = '\0';
  valeur = 0.0;
  if (lireValeur && (std::fscanf(f, "%lf%*c", &valeur) != 1 || !std::isfinite(valeur))) valeur = 0.0;
  if (lireCle) {
    // The rest of the text line, whatever its length; its first 99
    // characters are the key.
    char tampon[kLongueurCle + 2];
    if (std::fgets(tampon, sizeof tampon, f)) {
      const std::size_t n = std::strlen(tampon);
      if (n > 0 && tampon[n - 1] != '\n') {
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') {
        }
      }
      tampon[n > kLongueurCle ? kLongueurCle : n] = '\0';
      SupprimerEspaces(tampon);
      CopierTronque(cle, kLongueurCle + 1, tampon);
    }
  }
}

// The n-th tab-separated field of a sections line, blanks skipped at its
// start, cut to 100 characters and trimmed.
class ChampsSection {
 public:
  explicit ChampsSection(const char* ligne) : m_p(ligne) {}
  void Suivant(char* champ) {
    while (*m_p == ' ') ++m_p;
    const char* fin = m_p;
    while (*fin && *fin != '\t' && fin - m_p < kLongueurChampSection) ++fin;
    const std::size_t n = static_cast<std::size_t>(fin - m_p);
    std::memcpy(champ, m_p, n);
    champ[n] = '\0';
    SupprimerEspaces(champ);
    // The rest of an overlong field up to its tab is not read.
    while (*fin && *fin != '\t') ++fin;
    m_p = *fin ? fin + 1 : fin;
  }

 private:
  const char* m_p;
};

bool LireReel(const char* champ, double& v) { return std::sscanf(champ, "%lf", &v) == 1 && std::isfinite(v); }

// A section's end on the globe: latitude within 90 degrees, longitude within
// one turn either way (what one fold brings back to -180..180).
constexpr double kLatitudeMaximale = 90.0;
constexpr double kLongitudeMaximale = 360.0;
bool LireLatitude(const char* champ, double& v) { return LireReel(champ, v) && std::fabs(v) <= kLatitudeMaximale; }
bool LireLongitude(const char* champ, double& v) { return LireReel(champ, v) && std::fabs(v) <= kLongitudeMaximale; }

bool LigneVide(const char* ligne) {
  for (; *ligne; ++ligne)
    if (!std::strchr(" \t\r\n\v\f", *ligne)) return false;
  return true;
}

}  // namespace

int CDocumentVecteur::ImporterLignes(const char* chemin, CProjection& projection, int lireCle, int lireValeur,
                                     const char* prefixe, const char* nom, const char* operateur, int echelle,
                                     int choixAttribut, int tailleCle) {
  if (!chemin || !*chemin || choixAttribut < 0 || choixAttribut > 2) {
    Reinitialiser();
    return 0;
  }
  if (!CommencerImport(nom, echelle, operateur, "Importation de lignes", 3, choixAttribut + 1, tailleCle)) return 0;
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rt");
  if (!f) {
    AfficherErreurOuverture(chemin);
    AbandonnerImport();
    return 0;
  }
  bool illisible = false;
  int tropCourtes = 0;
  int n;
  char cle[kLongueurCle + 2];
  while (!illisible && NombreObjets < MaxObjets && std::fscanf(f, "%d%*c", &n) == 1) {
    double valeur;
    LireCleValeurLigne(f, lireCle, lireValeur, cle, valeur);
    if (TypeAttribut == 1 && lireValeur && !lireCle) EcrireValeurEnCle(valeur, cle);
    // A line of one point makes no arc: its vertex is read past, the line
    // counted for the user.
    if (n > 0 && n < CArc::MinSommets) {
      double x, y;
      if (std::fscanf(f, "%lf%lf%*c", &x, &y) == 2)
        ++tropCourtes;
      else
        illisible = true;
      continue;
    }
    bool premier = true;
    double dernierX = 0.0, dernierY = 0.0;
    while (n > 0 && NombreObjets < MaxObjets) {
      std::unique_ptr<CArc> arc;
      try {
        arc = std::make_unique<CArc>(std::min(n, CArc::MaxSommets) + 1);
      } catch (const std::bad_alloc&) {
        AfficherMemoireInsuffisante();
        std::fclose(f);
        AbandonnerImport();
        return 0;
      }
      int k = 0;
      // A continuation arc starts where the one before ended.
      if (!premier) arc->ModifierSommetXY(k++, dernierX, dernierY);
      while (n > 0 && k < CArc::MaxSommets) {
        double x, y, longitude, colatitude;
        if (std::fscanf(f, "%lf%lf%*c", &x, &y) != 2 || !std::isfinite(x) || !std::isfinite(y)) {
          illisible = true;
          break;
        }
        projection.ConvertirProjectionVersGeo(x, y, longitude, colatitude);
        if (!std::isfinite(longitude) || !std::isfinite(colatitude)) {
          illisible = true;
          break;
        }
        arc->ModifierSommetXY(k++, longitude, colatitude);
        --n;
      }
      if (illisible) break;
      arc->NombreSommets = k;
      arc->Drapeau = 1;
      arc->LireSommet(k - 1, dernierX, dernierY);
      AjouterArcImporte(arc.release(), 1, cle, valeur);
      premier = false;
    }
  }
  std::fclose(f);
  // What was read before a vertex that does not read stays; the user is told.
  if (illisible) AfficherErreurLecture(chemin);
  AfficherLignesTropCourtes(tropCourtes);
  PrefixeCle = prefixe ? prefixe : "";
  CleValeurInitiale = ChercherNumeroCleLibre(NombreObjets + 1);
  return TerminerImport();
}

int CDocumentVecteur::ImporterSections(const char* chemin, CProjection&, int lireCle, int lireValeur,
                                       const char* prefixe, const char* nom, const char* operateur, int echelle,
                                       int choixAttribut, int tailleCle) {
  if (!chemin || !*chemin || choixAttribut < 0 || choixAttribut > 2) {
    Reinitialiser();
    return 0;
  }
  if (!CommencerImport(nom, echelle, operateur, "Importation de lignes", 3, choixAttribut + 1, tailleCle)) return 0;
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (!f) {
    AfficherErreurOuverture(chemin);
    AbandonnerImport();
    return 0;
  }
  char ligne[kLongueurLigneSection + 1];
  char champ[kLongueurChampSection + 1];
  char cle[kLongueurChampSection + 1];
  while (NombreObjets < MaxObjets && std::fgets(ligne, sizeof ligne, f)) {
    if (LigneVide(ligne)) continue;
    ChampsSection champs(ligne);
    cle[0] = '\0';
    double valeur = 0.0;
    if (lireValeur) {
      champs.Suivant(champ);
      if (!LireReel(champ, valeur)) valeur = 0.0;
    }
    if (lireCle) champs.Suivant(cle);
    if (TypeAttribut == 1 && lireValeur && !lireCle) EcrireValeurEnCle(valeur, cle);
    double c[4];  // latitude and longitude of each end, in degrees
    bool lu = true;
    for (int k = 0; k < 4; ++k) {
      champs.Suivant(champ);
      lu = lu && (k % 2 == 0 ? LireLatitude(champ, c[k]) : LireLongitude(champ, c[k]));
    }
    if (!lu) {
      // One bad coordinate refuses the whole file: one that is no number,
      // or an end off the globe.
      std::fclose(f);
      AfficherErreurLecture(chemin);
      AbandonnerImport();
      return 0;
    }
    std::unique_ptr<CArc> arc;
    try {
      arc = std::make_unique<CArc>(2);
    } catch (const std::bad_alloc&) {
      AfficherMemoireInsuffisante();
      std::fclose(f);
      AbandonnerImport();
      return 0;
    }
    for (int k = 0; k < 2; ++k) {
      double longitude = c[2 * k + 1] * 60.0;
      if (longitude < 0.0) longitude += 21600.0;
      arc->ModifierSommetXY(k, longitude, 5400.0 - c[2 * k] * 60.0);
    }
    arc->NombreSommets = 2;
    arc->Drapeau = 1;
    AjouterArcImporte(arc.release(), 1, cle, valeur);
  }
  std::fclose(f);
  PrefixeCle = prefixe ? prefixe : "";
  CleValeurInitiale = ChercherNumeroCleLibre(NombreObjets + 1);
  return TerminerImport();
}
