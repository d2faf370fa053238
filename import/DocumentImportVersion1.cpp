// Document > Import > Quiral v. 1: a version-1 document (a keyed header and
// fixed-column data files in digitising-table coordinates) turned into a
// document of the current format through its two control points.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "commun/Utilitaires.h"
#include "document/LiensDocument.h"
#include "geodesy/Projection.h"
#include "import/EnteteVersion1.h"
#include "import/RapportImport.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kLongueurEnregistrement = 72;
constexpr int kSommetsParEnregistrement = 6;
constexpr int kLongueurLigneDonnees = 79;
constexpr int kLargeurCleVersion1 = 20;
constexpr int kArcsFermetureAffichee = 1000;

// An integer or a real in fixed columns (0-based start, width); false when
// the columns hold no number.
bool EntierColonnes(const char* ligne, std::size_t longueur, std::size_t debut, std::size_t largeur, int& v) {
  if (debut >= longueur) return false;
  const std::string champ(ligne + debut, std::min(largeur, longueur - debut));
  return std::sscanf(champ.c_str(), "%d", &v) == 1;
}
bool ReelColonnes(const char* ligne, std::size_t longueur, std::size_t debut, std::size_t largeur, double& v) {
  if (debut >= longueur) return false;
  const std::string champ(ligne + debut, std::min(largeur, longueur - debut));
  return std::sscanf(champ.c_str(), "%lf", &v) == 1 && std::isfinite(v);
}

// The similarity that takes table coordinates to map coordinates, then to
// longitude and colatitude.
class Calage {
 public:
  Calage(const EnteteVersion1& e, const CProjection& projection) : m_e(e), m_projection(projection) {}
  // False for a degenerate pair of control points.
  bool Preparer(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    // Table columns span the whole int range: their differences are taken
    // in double, where they cannot overflow.
    const double dI = Ecart(m_e.I2, m_e.I1), dJ = Ecart(m_e.J2, m_e.J1), dX = x2 - x1, dY = y2 - y1;
    const double d = dI * dI + dJ * dJ;
    if (d == 0.0) return false;
    m_a = (dI * dX + dJ * dY) / d;
    m_b = (dI * dY - dJ * dX) / d;
    return !(m_a == 0.0 && m_b == 0.0) && std::isfinite(m_a) && std::isfinite(m_b);
  }
  bool Convertir(int i, int j, double& longitude, double& colatitude) const {
    const double di = Ecart(i, m_e.I1), dj = Ecart(j, m_e.J1);
    const double x = m_x1 + m_a * di - m_b * dj, y = m_y1 + m_b * di + m_a * dj;
    m_projection.ConvertirProjectionVersGeo(x, y, longitude, colatitude);
    return std::isfinite(longitude) && std::isfinite(colatitude);
  }

 private:
  static double Ecart(int a, int b) { return static_cast<double>(a) - static_cast<double>(b); }

  const EnteteVersion1& m_e;
  const CProjection& m_projection;
  double m_x1 = 0, m_y1 = 0, m_a = 0, m_b = 0;
};

// A ".lg" or ".arc" file: records of 72 characters followed by CR LF, LF or
// nothing, numbered from 1. Each record is read once: the objects are
// chained by the numbers of their next records, and a chain that comes back
// to a record already read (an object naming itself as its next) would be
// followed for ever.
class FichierEnregistrements {
 public:
  enum Etat { Lu, Absent, DejaLu };

  explicit FichierEnregistrements(std::FILE* f) : m_f(f) {
    char fin[2] = {0, 0};
    if (std::fseek(f, kLongueurEnregistrement, SEEK_SET) == 0 && std::fread(fin, 1, 2, f) >= 1) {
      if (fin[0] == '\r' && fin[1] == '\n')
        m_longueur = kLongueurEnregistrement + 2;
      else if (fin[0] == '\n')
        m_longueur = kLongueurEnregistrement + 1;
    }
    long taille = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) taille = std::ftell(f);
    // The last record may lack its line end.
    const long long nombre = taille > 0 ? (taille + m_longueur - kLongueurEnregistrement) / m_longueur : 0;
    m_lus.assign(static_cast<std::size_t>(nombre) + 1, false);
  }
  // Record n into texte (73 bytes, NUL-ended), unless it was read before or
  // lies past the end.
  Etat LireUneFois(long long n, char* texte) {
    if (n >= 1 && n < static_cast<long long>(m_lus.size()) && m_lus[static_cast<std::size_t>(n)]) return DejaLu;
    if (!Lire(n, texte)) return Absent;
    m_lus[static_cast<std::size_t>(n)] = true;
    return Lu;
  }
  int Longueur() const { return m_longueur; }

 private:
  // Record n into texte; false past the end.
  bool Lire(long long n, char* texte) {
    if (n < 1 || n >= static_cast<long long>(m_lus.size())) return false;
    if (std::fseek(m_f, static_cast<long>((n - 1) * m_longueur), SEEK_SET) != 0) return false;
    if (std::fread(texte, 1, kLongueurEnregistrement, m_f) != static_cast<std::size_t>(kLongueurEnregistrement))
      return false;
    texte[kLongueurEnregistrement] = '\0';
    return true;
  }

  std::FILE* m_f;
  int m_longueur = kLongueurEnregistrement;
  std::vector<bool> m_lus;  // by record number
};

}  // namespace

int CDocumentVecteur::ImporterVersion1(const char* titre, CProjection& projection) {
  if (!titre || !*titre || std::strlen(titre) >= sizeof Chemin) {
    Reinitialiser();
    return 0;
  }
  char cheminCar[300];
  CheminEnteteVersion1(titre, cheminCar, sizeof cheminCar);
  EnteteVersion1 e;
  if (!cheminCar[0] || !e.Lire(cheminCar)) {
    Reinitialiser();
    return 0;
  }
  if (e.Type < 1 || e.Type > 3) {
    // The document format has no other kind of document.
    AfficherErreurLecture(cheminCar);
    Reinitialiser();
    return 0;
  }
  // The control points, in metres of the projection.
  double x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2;
  if (projection.Type == CProjection::TypeGeographique) {
    projection.ConvertirGeoVersProjection(e.X1, e.Y1, x1, y1);
    projection.ConvertirGeoVersProjection(e.X2, e.Y2, x2, y2);
  }
  const double controles[2][2] = {{x1, y1}, {x2, y2}};
  for (const auto& c : controles) {
    double longitude, colatitude;
    projection.ConvertirProjectionVersGeo(c[0], c[1], longitude, colatitude);
    if (!std::isfinite(longitude) || std::fabs(longitude) > 21600.0) {
      AfxMessageBox(Environnement.Texte("Coordonnées erronées ou projection inadaptée !",
                                        "Error en las coordenadas o en la elección de la proyección !",
                                        "Error in co-ordinates or wrong projection !"));
      Reinitialiser();
      return 0;
    }
    if (!std::isfinite(colatitude) || colatitude < 0.0 || colatitude > 10800.0) {
      AfxMessageBox(Environnement.Texte("Points de calage incorrects !", "Puntos de referencia no válidos !",
                                        "Invalid reference points !"));
      Reinitialiser();
      return 0;
    }
  }
  Calage calage(e, projection);
  if (!calage.Preparer(x1, y1, x2, y2) || e.Version != 1) {
    Reinitialiser();
    return 0;
  }

  // The document's name is the file's, unless the header gives one.
  const char* nomFichier = std::strrchr(titre, '/');
  nomFichier = nomFichier ? nomFichier + 1 : titre;
  const int attribut = e.Type == 2 ? 1 : e.Attribut;
  if (attribut < 1 || attribut > 3) {
    AfficherErreurLecture(cheminCar);
    Reinitialiser();
    return 0;
  }
  if (!CommencerImport(e.ANom && e.Nom[0] ? e.Nom : nomFichier, e.Echelle, e.AOperateur ? e.Operateur : "",
                       "Importation Quiral", e.Type, attribut, e.TailleCle))
    return 0;
  CopierTronque(Chemin, sizeof Chemin, titre);
  CopierTronque(Date, sizeof Date, e.Date);
  CopierTronque(Creation, sizeof Creation, e.ACreation ? e.Creation : "non précisée");
  if (e.ADatum) CopierTronque(Datum, sizeof Datum, e.Datum);

  const std::string base = titre;
  auto ouvrir = [&](const char* extension) {
    const std::string chemin = base + extension;
    std::FILE* f = plateforme::OuvrirFichier(chemin.c_str(), "rb");
    if (!f) AfficherErreurOuverture(chemin.c_str());
    return f;
  };
  // A key of the version-1 width, blank-padded to the document's.
  auto cleFixe = [&](const char* source, std::size_t longueur, char* cle) {
    std::memset(cle, ' ', static_cast<std::size_t>(TailleCle));
    std::memcpy(cle, source, std::min<std::size_t>(longueur, static_cast<std::size_t>(TailleCle)));
    cle[TailleCle] = '\0';
  };
  char cle[MaxTailleCle + 1];
  char ligne[kLongueurLigneDonnees + 2];

  if (TypeGraphique == 1) {
    std::FILE* f = ouvrir(".pt");
    if (!f) {
      AbandonnerImport();
      return 0;
    }
    while (NombreObjets < MaxObjets && std::fgets(ligne, sizeof ligne, f)) {
      const std::size_t n = std::strcspn(ligne, "\r\n");
      int i, j;
      double valeur = 0.0, longitude, colatitude;
      if (!EntierColonnes(ligne, n, 0, 6, i) || !EntierColonnes(ligne, n, 6, 6, j)) break;
      if (TypeAttribut == 2 && !ReelColonnes(ligne, n, 12, n, valeur)) break;
      if (!calage.Convertir(i, j, longitude, colatitude)) break;
      cle[0] = '\0';
      if (TypeAttribut == 1) {
        char source[kLargeurCleVersion1];
        std::memset(source, ' ', sizeof source);
        if (n > 12) std::memcpy(source, ligne + 12, std::min<std::size_t>(n - 12, sizeof source));
        cleFixe(source, sizeof source, cle);
      }
      AjouterObjetImporte(longitude, colatitude, cle, valeur);
    }
    std::fclose(f);
  } else {
    if (TypeGraphique == 2) {
      std::FILE* f = ouvrir(".zon");
      if (!f) {
        AbandonnerImport();
        return 0;
      }
      int plusGrand = 0;
      bool premiere = true;
      while (NombreObjets < MaxObjets && std::fgets(ligne, sizeof ligne, f)) {
        if (premiere) {
          premiere = false;
          continue;
        }
        const std::size_t n = std::strcspn(ligne, "\r\n");
        int zone, i, j;
        double longitude, colatitude;
        if (!EntierColonnes(ligne, n, 0, 4, zone) || !EntierColonnes(ligne, n, 4, 6, i) ||
            !EntierColonnes(ligne, n, 10, 6, j) || !calage.Convertir(i, j, longitude, colatitude))
          break;
        // The key is the first word of columns 42-61.
        char mot[kLargeurCleVersion1 + 1] = "";
        if (n > 41) {
          const std::string colonnes(ligne + 41, std::min<std::size_t>(n - 41, kLargeurCleVersion1));
          std::sscanf(colonnes.c_str(), "%20s", mot);
        }
        const int objet = NombreObjets;
        AjouterObjetImporte(longitude, colatitude, mot, 0.0);
        NumerosZones[objet] = zone;
        if (zone > plusGrand) plusGrand = zone;
      }
      std::fclose(f);
      ProchainNumeroZone = plusGrand + 1 > 20 ? plusGrand + 1 : 20;
    }
    const bool lignes = TypeGraphique == 3;
    std::FILE* f = ouvrir(lignes ? ".lg" : ".arc");
    if (!f) {
      AbandonnerImport();
      return 0;
    }
    FichierEnregistrements fichier(f);
    char texte[kLongueurEnregistrement + 1];
    int premier = 0, nombre = 0;
    bool boucle = false;
    int tropCourts = 0;
    if (fichier.LireUneFois(1, texte) == FichierEnregistrements::Lu &&
        EntierColonnes(texte, kLongueurEnregistrement, 0, 6, premier) &&
        EntierColonnes(texte, kLongueurEnregistrement, 12, 6, nombre)) {
      long long r = premier;
      for (int k = 0; k < nombre && NombreArcs < MaxArcs && (!lignes || NombreObjets < MaxObjets); ++k) {
        const FichierEnregistrements::Etat etat = fichier.LireUneFois(r, texte);
        boucle = etat == FichierEnregistrements::DejaLu;
        if (etat != FichierEnregistrements::Lu) break;
        const std::size_t n = kLongueurEnregistrement;
        int sommets = 0, suivant = 0, drapeau = 0, gauche = 0, droite = 0;
        double valeur = 0.0;
        if (lignes) {
          if (!ReelColonnes(texte, n, 20, 13, valeur) || !EntierColonnes(texte, n, 33, 2, drapeau) ||
              !EntierColonnes(texte, n, 35, 3, sommets) || !EntierColonnes(texte, n, 38, 6, suivant))
            break;
        } else if (!EntierColonnes(texte, n, 0, 4, gauche) || !EntierColonnes(texte, n, 4, 4, droite) ||
                   !EntierColonnes(texte, n, 8, 3, sommets) || !EntierColonnes(texte, n, 11, 6, suivant)) {
          break;
        }
        if (sommets < 0 || sommets > CArc::MaxSommets) break;
        // An arc of fewer than two vertices is none a document can keep: it is
        // passed over and counted, and the chain goes on.
        if (sommets < CArc::MinSommets) {
          ++tropCourts;
          r = suivant;
          continue;
        }
        std::unique_ptr<CArc> arc;
        try {
          arc = std::make_unique<CArc>(sommets);
        } catch (const std::bad_alloc&) {
          std::fclose(f);
          AfficherMemoireInsuffisante();
          AbandonnerImport();
          return 0;
        }
        bool lu = true;
        char sommet[kLongueurEnregistrement + 1];
        for (int s = 0; s < sommets && lu; ++s) {
          if (s % kSommetsParEnregistrement == 0) {
            const FichierEnregistrements::Etat etat =
                fichier.LireUneFois(r + 1 + s / kSommetsParEnregistrement, sommet);
            boucle = etat == FichierEnregistrements::DejaLu;
            lu = etat == FichierEnregistrements::Lu;
          }
          const std::size_t colonne = static_cast<std::size_t>(s % kSommetsParEnregistrement) * 12;
          int i = 0, j = 0;
          double longitude = 0, colatitude = 0;
          lu = lu && EntierColonnes(sommet, n, colonne, 6, i) && EntierColonnes(sommet, n, colonne + 6, 6, j) &&
               calage.Convertir(i, j, longitude, colatitude);
          if (lu) arc->EcrireSommet(s, longitude, colatitude);
        }
        if (!lu) break;
        arc->NombreSommets = sommets;
        if (lignes) {
          arc->Drapeau = drapeau;
          cle[0] = '\0';
          if (TypeAttribut == 1) cleFixe(texte, kLargeurCleVersion1, cle);
          AjouterArcImporte(arc.release(), 1, cle, TypeAttribut == 2 ? valeur : 0.0);
        } else {
          arc->Drapeau = 0;
          arc->ZoneGauche = gauche;
          arc->ZoneDroite = droite;
          AjouterArcImporte(arc.release(), 0, "", 0.0);
        }
        r = suivant;
      }
    }
    std::fclose(f);
    // What was read before the chain came back stays; the user is told.
    if (boucle) AfficherErreurLecture((base + (lignes ? ".lg" : ".arc")).c_str());
    AfficherLignesTropCourtes(tropCourts);
    if (TypeGraphique == 2 && NombreArcs < kArcsFermetureAffichee) Liens.AfficherFermetureZones();
  }
  CleValeurInitiale = ChercherNumeroCleLibre(NombreObjets + 1);
  // The path still names the version-1 files: the first save asks first.
  CheminAConfirmer = 1;
  TerminerImport();
  Liens.ChoisirModeOutil(TypeGraphique == 1 ? ModeSelectionPoint : ModeSelectionArc);
  return 1;
}
