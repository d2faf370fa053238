// Document > Import > Shapefile and each value of Document > Split >
// Shapefile: a points, lines or zones document from one Shapefile, its keys
// or values from a ".dbf" field, or generated keys written back into the
// ".dbf" as a first column "Id-Orbeth".
#include "document/DocumentVecteur.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/SessionBase.h"
#include "document/LiensDocument.h"
#include "document/TypesShape.h"
#include "geodesy/Datum.h"
#include "geodesy/Helmert.h"
#include "geodesy/Molodensky.h"
#include "geodesy/Projection.h"
#include "import/LecteurShapefile.h"
#include "import/MasqueImport.h"
#include "import/RapportImport.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kLongueurPrefixeMax = 10;

struct Fichiers {
  std::FILE* shp = nullptr;
  std::FILE* shx = nullptr;
  std::FILE* dbf = nullptr;
  ~Fichiers() {
    for (std::FILE* f : {shp, shx, dbf})
      if (f) std::fclose(f);
  }
};

// Arcs a part of k points becomes: the first takes up to 1000 points, each
// following one starts on the last vertex of the one before and takes up to
// 999 more. A part of fewer than two points becomes none.
int ArcsDePartie(int k) {
  if (k < CArc::MinSommets) return 0;
  if (k <= CArc::MaxSommets) return 1;
  return 1 + (k - CArc::MaxSommets + CArc::MaxSommets - 2) / (CArc::MaxSommets - 1);
}

void AfficherTypeNonSupporte() {
  AfxMessageBox(Environnement.Texte("Type de Shapefile non supporté !", "Tipo de Shapefile no implementado !",
                                    "Type of Shapefile not implemented !"));
}

// Generated keys number the records on 6 digits, as far as that goes.
constexpr int kChiffresNumero = 6;

// The digits that number 1 .. nombre, at least 6: a table of more than
// 999,999 records needs more, or its last keys would repeat or be cut.
int ChiffresNumeros(int nombre) {
  int chiffres = 1;
  for (; nombre >= 10; nombre /= 10) ++chiffres;
  return std::max(chiffres, kChiffresNumero);
}

// The ".dbf" with the generated key as a new first column "Id-Orbeth": the
// prefix's first L characters and the record's number from 1 on D digits
// (6, or what the record count needs beyond 999,999 records; the column is
// L + D wide). Written whole through the platform's door, the table it
// replaces kept as "<table>.dbf.old"; where that name is taken already (a
// second import), the table is left as the first import made it. What
// stands in the way of the write (another user's link at the table's name
// or its temporary's) is said, and nothing is changed.
// Returns D when the records were read whole and the table is rewritten or
// kept, so that the document's keys are numbered alike, and 6 otherwise.
int ReecrireDbf(std::FILE* dbf, const char* cheminDbf, const char*, const char* prefixe) {
  TableDbf table;
  if (!table.Lire(dbf) || table.LongueurEntete < 33) return kChiffresNumero;
  const int l = static_cast<int>(std::min<std::size_t>(std::strlen(prefixe), kLongueurPrefixeMax));
  const int chiffres = ChiffresNumeros(table.NombreEnregistrements);
  const int largeur = l + chiffres;
  const int longueurEntete = table.LongueurEntete + 32;
  const int longueurEnregistrement = table.LongueurEnregistrement + largeur;
  // Both lengths are 16-bit fields: a table they would not fit is left alone.
  if (longueurEntete > 65535 || longueurEnregistrement > 65535) return kChiffresNumero;
  // The look at the kept table's name, the write and the second name act
  // in the folders first reached.
  plateforme::PorteeResolution portee;
  const std::string ancien = std::string(cheminDbf) + ".old";
  if (plateforme::NatureDuNom(ancien.c_str()) != plateforme::NatureNom::Absent) {
    for (int r = 0; r < table.NombreEnregistrements; ++r)
      if (!table.LireEnregistrement(dbf)) return kChiffresNumero;
    return chiffres;
  }
  plateforme::FichierRemplace remplacement;
  std::FILE* sortie = remplacement.Ouvrir(cheminDbf, "wb");
  if (!sortie) {
    DireObstacle(remplacement.Echec());
    return kChiffresNumero;
  }
  unsigned char entete[64] = {};
  std::memcpy(entete, table.Entete, 32);
  entete[8] = static_cast<unsigned char>(longueurEntete & 0xFF);
  entete[9] = static_cast<unsigned char>(longueurEntete >> 8);
  entete[10] = static_cast<unsigned char>(longueurEnregistrement & 0xFF);
  entete[11] = static_cast<unsigned char>(longueurEnregistrement >> 8);
  unsigned char* d = entete + 32;
  std::memcpy(d, "Id-Orbeth\0 ", 11);
  d[11] = 'C';
  d[16] = static_cast<unsigned char>(largeur);
  bool ok = std::fwrite(entete, 1, 64, sortie) == 64 &&
            std::fwrite(table.Descripteurs.data(), 1, table.Descripteurs.size(), sortie) == table.Descripteurs.size();
  char cle[32];
  for (int r = 0; ok && r < table.NombreEnregistrements; ++r) {
    if (!table.LireEnregistrement(dbf)) {
      ok = false;
      break;
    }
    std::snprintf(cle, sizeof cle, "%.*s%0*d", l, prefixe, chiffres, r + 1);
    ok = std::fwrite(table.Enregistrement.data(), 1, 1, sortie) == 1 &&
         std::fwrite(cle, 1, static_cast<std::size_t>(largeur), sortie) == static_cast<std::size_t>(largeur) &&
         std::fwrite(table.Enregistrement.data() + 1, 1, table.Enregistrement.size() - 1, sortie) ==
             table.Enregistrement.size() - 1;
  }
  // A copy cut short is dropped; the table is left as it was.
  if (!ok) return kChiffresNumero;
  // The table as it was keeps a name: a second name of the file, or, where
  // the file system has none (or the file is not this user's to link), a
  // copy made anew.
  const std::string cible = plateforme::CheminCible(cheminDbf);
  if (!plateforme::LierFichier(cible.c_str(), ancien.c_str()) &&
      !plateforme::CopierFichier(cible.c_str(), ancien.c_str()))
    return kChiffresNumero;
  if (remplacement.Valider()) {
    DireNonConfirme(remplacement.Echec());
    return chiffres;
  }
  plateforme::SupprimerFichier(ancien.c_str());
  DireObstacle(remplacement.Echec());
  return kChiffresNumero;
}

}  // namespace

int CDocumentVecteur::ImporterShapefile(const char* base, int champ, const char* prefixe, int nominal,
                                        CProjection& projection, int changerDatum, CDatum& datum,
                                        int transformation, CHelmert& helmert, int genre, int masque,
                                        const char* nomMasque) {
  Reinitialiser();
  if (!base || !*base) return 0;
  if (!prefixe) prefixe = "";

  // The document's name is the file-name part of the base path, cut at its
  // last dot ("roads.north" gives "roads").
  std::string nom = base;
  if (const std::size_t barre = nom.find_last_of('/'); barre != std::string::npos) nom.erase(0, barre + 1);
  if (const std::size_t point = nom.find_last_of('.'); point != std::string::npos && point > 0) nom.erase(point);
  if (nom.size() > sizeof Nom - 1) nom.resize(sizeof Nom - 1);
  if (nom.empty()) nom = "Shapefile";

  MasqueImport masqueLu;
  bool avecMasque = false;
  if (masque) {
    const char* repertoire = Liens.RepertoireUtilisateur ? Liens.RepertoireUtilisateur() : "";
    const std::string chemin = std::string(repertoire ? repertoire : "") + "/d_masque/" + (nomMasque ? nomMasque : "");
    const MasqueImport::Chargement etat =
        nomMasque && *nomMasque ? masqueLu.Charger(chemin.c_str()) : MasqueImport::Absent;
    // A mask that is not there is said and the import takes everything; a
    // damaged one cannot tell what lies inside it, so nothing is imported.
    if (etat == MasqueImport::Abime) {
      AfficherErreurLecture((chemin + ".arc").c_str());
      return 0;
    }
    avecMasque = etat == MasqueImport::Charge;
    if (!avecMasque) AfficherMasqueNonTrouve(nomMasque ? nomMasque : "");
  }

  LecteurShapefile lecteur((std::string(base) + ".shp").c_str());
  if (!lecteur.LireTypeForme()) return 0;
  Fichiers fichiers;
  if (!(fichiers.shp = plateforme::OuvrirFichier(lecteur.CheminShp, "rb"))) {
    AfficherErreurOuverture(lecteur.CheminShp);
    return 0;
  }
  if (!(fichiers.shx = plateforme::OuvrirFichier(lecteur.CheminShx, "rb"))) {
    AfficherErreurOuverture(lecteur.CheminShx);
    return 0;
  }
  fichiers.dbf = plateforme::OuvrirFichier(lecteur.CheminDbf, "rb");

  // Keys or values, and the key width, from the chosen field.
  int typeAttribut = 1, tailleCle = 40;
  TableDbf table;
  if (champ < 0) {
    tailleCle = 16;
    typeAttribut = champ == -2 ? 2 : 1;
    if (champ != -2) champ = -1;
  } else if (!fichiers.dbf) {
    AfficherErreurOuverture(lecteur.CheminDbf);
    tailleCle = 16;
    champ = -1;
  } else if (!table.Lire(fichiers.dbf)) {
    tailleCle = 16;
    champ = -1;
  } else if (champ >= static_cast<int>(table.Champs.size())) {
    champ = -1;
  } else {
    const TableDbf::Champ& c = table.Champs[static_cast<std::size_t>(champ)];
    typeAttribut = c.Type == 'N' && !nominal ? 2 : 1;
    tailleCle = std::clamp(c.Largeur, 1, MaxTailleCle);
  }

  const int famille = FamilleShape(lecteur.TypeForme);
  int typeGraphique = 0;
  if (famille == ShapePoint || famille == ShapeMultipoint) typeGraphique = 1;
  else if (famille == ShapePolyligne) typeGraphique = genre == 0 ? 2 : 3;
  else if (famille == ShapePolygone) typeGraphique = 2;
  if (!typeGraphique) {
    AfficherTypeNonSupporte();
    return 0;
  }
  if (!CommencerImport(nom.c_str(), 0, "Importation Shapefile", "Importation Shapefile", typeGraphique,
                       typeAttribut, tailleCle))
    return 0;
  CopierTronque(Chemin, sizeof Chemin, base);
  Fin = 1;
  Test = 0;

  // The record of every object, for its attributes.
  std::unique_ptr<int[]> numeros(new (std::nothrow) int[MaxObjets]);
  if (!numeros) {
    AfficherMemoireInsuffisante();
    AbandonnerImport();
    return 0;
  }

  CMolodensky molodensky;
  const CDatum& datumBase = BaseOuverte.DatumBase;
  if (changerDatum) {
    if (transformation == 0) {
      const CEllipsoide& e = datum.Ellipsoide;
      molodensky.Initialiser(e.DemiGrandAxe, e.E2, datum.Dx - datumBase.Dx, datum.Dy - datumBase.Dy,
                             datum.Dz - datumBase.Dz, e.DeltaA - datumBase.Ellipsoide.DeltaA,
                             e.DeltaF - datumBase.Ellipsoide.DeltaF);
    } else {
      helmert.DefinirDatums(datum, datumBase);
    }
  }
  const bool zones = typeGraphique == 2;
  bool nonFini = false;
  auto convertir = [&](double x, double y, double& longitude, double& colatitude) {
    projection.ConvertirProjectionVersGeo(x, y, longitude, colatitude);
    if (changerDatum) {
      double h;
      if (transformation == 0) molodensky.Transformer(longitude, colatitude, 0.0, longitude, colatitude, h);
      else helmert.Transformer(longitude, colatitude, 0.0, longitude, colatitude, h);
    }
    if (zones) {
      longitude = std::floor(longitude * 1000000.0) / 1000000.0;
      colatitude = std::floor(colatitude * 1000000.0) / 1000000.0;
    }
    if (!std::isfinite(longitude) || !std::isfinite(colatitude)) nonFini = true;
  };

  std::vector<char> blancs(static_cast<std::size_t>(TailleCle), ' ');
  auto ajouterObjet = [&](int numero) {
    const int i = NombreObjets++;
    numeros[static_cast<std::size_t>(i)] = numero;
    if (Cles) std::memcpy(Cles + static_cast<std::size_t>(i) * TailleCle, blancs.data(), blancs.size());
    if (Valeurs) Valeurs[i] = 0.0;
    return i;
  };

  bool abime = false, plein = false, memoire = false;
  int tropCourtes = 0;
  // The arcs of points debut..fin of the record; left and right zones given;
  // one line object each when `objet`. The last arc built, null on failure.
  // A part of fewer than two points gives nothing and is counted.
  auto construirePartie = [&](const LectureShp& l, int debut, int fin, int gauche, int droite, bool objet,
                              CArc*& dernier, int& nombreArcs) {
    dernier = nullptr;
    nombreArcs = 0;
    if (fin - debut < CArc::MinSommets) {
      ++tropCourtes;
      return true;
    }
    double px = 0, py = 0;
    int i = debut;
    bool premier = true;
    while (i < fin) {
      CArc* arc = nullptr;
      try {
        arc = new CArc(std::min(fin - i + 1, CArc::MaxSommets));
      } catch (const std::bad_alloc&) {
        memoire = true;
        return false;
      }
      int k = 0;
      if (!premier) arc->ModifierSommetXY(k++, px, py);
      for (; i < fin && k < CArc::MaxSommets; ++i) {
        double x, y;
        l.Point(i, x, y);
        convertir(x, y, px, py);
        arc->ModifierSommetXY(k++, px, py);
      }
      arc->NombreSommets = k;
      arc->Drapeau = 1;
      arc->ZoneGauche = gauche;
      arc->ZoneDroite = droite;
      arc->CalculerFenetre();
      Arcs[NombreArcs++] = arc;
      if (objet) ajouterObjet(l.Numero);
      dernier = arc;
      ++nombreArcs;
      premier = false;
    }
    return true;
  };

  std::fseek(fichiers.shp, 100, SEEK_SET);
  LectureShp lecture(fichiers.shp, lecteur.TypeForme);
  const bool lireGeometrie = !(famille == ShapePolyligne && genre == 2);
  int zone = 20;
  while (lireGeometrie) {
    const int r = lecture.Suivant();
    if (r == LectureShp::Fin) break;
    if (r == LectureShp::Abime) {
      abime = true;
      break;
    }
    if (lecture.Type == ShapeNulle) continue;
    if (famille == ShapePoint || famille == ShapeMultipoint) {
      for (int i = 0; i < lecture.NombrePoints; ++i) {
        if (NombreObjets >= MaxObjets) {
          plein = true;
          break;
        }
        double x, y, longitude, colatitude;
        lecture.Point(i, x, y);
        convertir(x, y, longitude, colatitude);
        if (nonFini) break;
        if (avecMasque && !masqueLu.Contient(longitude, colatitude)) continue;
        const int o = ajouterObjet(lecture.Numero);
        Coordonnees[2 * static_cast<std::size_t>(o)] = longitude;
        Coordonnees[2 * static_cast<std::size_t>(o) + 1] = colatitude;
        MarquesPoints[o] = 0;
      }
      if (plein || nonFini) break;
      continue;
    }
    // Polylines and polygons: a whole record or nothing, so the tables'
    // capacity is checked for all the arcs it gives before it is read.
    int besoin = 0;
    for (int p = 0; p < lecture.NombreParties; ++p) besoin += ArcsDePartie(lecture.Debut(p + 1) - lecture.Debut(p));
    const int objetsEnPlus = famille == ShapePolygone ? 1 : (typeGraphique == 3 ? besoin : 0);
    if (NombreArcs + besoin > MaxArcs || NombreObjets + objetsEnPlus > MaxObjets) {
      plein = true;
      break;
    }
    if (avecMasque) {
      double longitude, colatitude;
      convertir((lecture.Boite[0] + lecture.Boite[2]) / 2, (lecture.Boite[1] + lecture.Boite[3]) / 2, longitude,
                colatitude);
      if (nonFini) break;
      if (!masqueLu.Contient(longitude, colatitude)) continue;
    }
    if (famille == ShapePolyligne) {
      for (int p = 0; p < lecture.NombreParties && !memoire && !nonFini; ++p) {
        CArc* dernier;
        int n;
        construirePartie(lecture, lecture.Debut(p), lecture.Debut(p + 1), 0, 0, typeGraphique == 3, dernier, n);
      }
    } else {
      double cx = 0, cy = 0;
      bool centre = false;
      int anneaux = 0;
      for (int p = 0; p < lecture.NombreParties && !memoire && !nonFini; ++p) {
        CArc* dernier;
        int n;
        construirePartie(lecture, lecture.Debut(p), lecture.Debut(p + 1), zone, 2, false, dernier, n);
        anneaux += n;
        // The provisional centroid, from the first ring when it is one closed
        // arc (all are placed again at the end).
        if (p == 0 && n == 1 && dernier->EstFerme()) {
          dernier->CalculerCentroide(cx, cy);
          centre = true;
        }
      }
      if (memoire || nonFini) break;
      // A polygon none of whose rings could be kept bounds nothing.
      if (anneaux == 0) continue;
      if (!centre)
        convertir((lecture.Boite[0] + lecture.Boite[2]) / 2, (lecture.Boite[1] + lecture.Boite[3]) / 2, cx, cy);
      const int o = ajouterObjet(lecture.Numero);
      Coordonnees[2 * static_cast<std::size_t>(o)] = cx;
      Coordonnees[2 * static_cast<std::size_t>(o) + 1] = cy;
      NumerosZones[o] = zone++;
      MarquesCentroidesDoubles[o] = 0;
      MarquesSuperposition[o] = 0;
    }
    if (memoire || nonFini) break;
  }
  if (memoire) {
    AfficherMemoireInsuffisante();
    AbandonnerImport();
    return 0;
  }
  // What was read before the damage stays; the user is told.
  if (abime || nonFini) AfficherErreurLecture(lecteur.CheminShp);
  if (zones && famille == ShapePolygone) ProchainNumeroZone = zone;

  // Raw coordinates without a projection go into a one-arc-minute square at
  // the study window's origin, north up; an extent that gives no finite
  // scale places nothing, and the file is refused.
  if (projection.Type == CProjection::TypeInconnue && (NombreObjets > 0 || NombreArcs > 0) &&
      !PlacerSansProjection()) {
    AfficherErreurLecture(lecteur.CheminShp);
    AbandonnerImport();
    return 0;
  }

  // Without a field the table gains its key column first: the keys take its
  // number of digits, so that each object's key is its record's.
  int chiffres = kChiffresNumero;
  if (champ == -1 && fichiers.dbf) chiffres = ReecrireDbf(fichiers.dbf, lecteur.CheminDbf, base, prefixe);

  // Attributes: the chosen field's text or number for every object of its
  // record, or a generated key numbering the record.
  if (typeGraphique != 2 || famille == ShapePolygone) {
    if (champ >= 0 && fichiers.dbf && table.Lire(fichiers.dbf)) {
      const int l = static_cast<int>(std::strlen(prefixe));
      const int w = table.Champs[static_cast<std::size_t>(champ)].Largeur;
      const int k = TailleCle;
      const int partPrefixe = std::min(l, k);
      const int partChamp = l > k ? 0 : std::min(w, k - l);
      const std::size_t position = 1 + static_cast<std::size_t>(table.Champs[static_cast<std::size_t>(champ)].Position);
      // One buffer for every record's field text.
      std::vector<char> tampon(static_cast<std::size_t>(w) + 1);
      int o = 0;
      for (int r = 0; o < NombreObjets && r < table.NombreEnregistrements; ++r) {
        if (!table.LireEnregistrement(fichiers.dbf)) break;
        if (numeros[static_cast<std::size_t>(o)] != r) continue;
        const bool vivant = !table.EstSupprime();
        std::memcpy(tampon.data(), table.Enregistrement.data() + position, static_cast<std::size_t>(w));
        tampon[static_cast<std::size_t>(w)] = '\0';
        SupprimerEspaces(tampon.data());
        double valeur = 0.0;
        if (TypeAttribut == 2 && (std::sscanf(tampon.data(), "%lf", &valeur) != 1 || !std::isfinite(valeur)))
          valeur = 0.0;
        for (; o < NombreObjets && numeros[static_cast<std::size_t>(o)] == r; ++o) {
          if (!vivant) continue;
          if (TypeAttribut == 2) {
            Valeurs[o] = valeur;
          } else {
            char* cle = Cles + static_cast<std::size_t>(o) * k;
            std::memcpy(cle, prefixe, static_cast<std::size_t>(partPrefixe));
            const std::size_t n = std::min(std::strlen(tampon.data()), static_cast<std::size_t>(partChamp));
            std::memcpy(cle + partPrefixe, tampon.data(), n);
          }
        }
      }
    } else if (champ == -1) {
      const int l = static_cast<int>(std::min<std::size_t>(std::strlen(prefixe), kLongueurPrefixeMax));
      char cle[32];
      // Record numbers never decrease from object to object, so the last key
      // is the longest. Past 999,999 records a key with a 10-character prefix
      // outgrows the 16-character width: the width then grows, as cut keys
      // would repeat. Every key is written whole, blanks included, since the
      // width may just have changed.
      if (NombreObjets > 0) {
        const int n = std::snprintf(cle, sizeof cle, "%.*s%0*d", l, prefixe, chiffres,
                                    numeros[static_cast<std::size_t>(NombreObjets - 1)] + 1);
        if (n > TailleCle) TailleCle = std::min(n, MaxTailleCle);
      }
      const std::size_t k = static_cast<std::size_t>(TailleCle);
      for (int o = 0; o < NombreObjets; ++o) {
        const int n =
            std::snprintf(cle, sizeof cle, "%.*s%0*d", l, prefixe, chiffres, numeros[static_cast<std::size_t>(o)] + 1);
        char* destination = Cles + static_cast<std::size_t>(o) * k;
        std::memset(destination, ' ', k);
        std::memcpy(destination, cle, std::min(static_cast<std::size_t>(n), k));
      }
    }
  }
  if (fichiers.dbf) std::fclose(fichiers.dbf);
  fichiers.dbf = nullptr;
  AfficherLignesTropCourtes(tropCourtes);

  // Finish.
  if (NombreObjets == 0 && NombreArcs == 0) {
    Reinitialiser();
    return 1;
  }
  PrefixeCle = prefixe;
  // The next automatic key follows the objects, unless an imported key
  // already reads as it (numbered keys whose records were not all taken):
  // two objects must not share a key.
  CleValeurInitiale = ChercherNumeroCleLibre(NombreObjets + 1);
  TerminerImport();
  if (Liens.ChoisirModeOutil) Liens.ChoisirModeOutil(typeGraphique == 1 ? 1 : 2);
  if (plein || NombreObjets >= MaxObjets || NombreArcs >= MaxArcs)
    AfxMessageBox(Environnement.Texte("Attention, vous avez atteint le nombre d'objet maximum !",
                                      "Cuidado, usted ha llegado al número máximo de objetos !",
                                      "Warning, you have reached the maximun number of objects !"));
  if (typeGraphique != 1) CalculerFenetresArcs();
  if (zones) {
    if (NombreArcs < 1000 && Liens.AfficherFermetureZones) Liens.AfficherFermetureZones();
    if (NombreObjets > 0) RecalculerCentroides(0);
  }
  return 1;
}

bool CDocumentVecteur::PlacerSansProjection() {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool vide = true;
  auto elargir = [&](double x, double y) {
    if (vide) {
      xmin = xmax = x;
      ymin = ymax = y;
      vide = false;
      return;
    }
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  };
  if (TypeGraphique != 3)
    for (int i = 0; i < NombreObjets; ++i) elargir(Coordonnees[2 * i], Coordonnees[2 * i + 1]);
  for (int a = 0; a < NombreArcs; ++a) {
    double x1, y1, x2, y2;
    Arcs[a]->CalculerFenetreDocument(x1, y1, x2, y2);
    elargir(x1, y1);
    elargir(x2, y2);
  }
  const double etendue = std::max(xmax - xmin, ymax - ymin);
  if (vide || !(etendue > 0)) return true;
  // A subnormal extent has no finite inverse, an infinite one a scale of 0.
  const double s = 1.0 / etendue;
  if (!std::isfinite(s) || !(s > 0)) return false;
  double x0 = 0, y0 = 0;
  if (Liens.FenetreVersDocument) Liens.FenetreVersDocument(0.0, 0.0, x0, y0);
  x0 = std::floor(x0);
  y0 = std::floor(y0);
  auto placer = [&](double& x, double& y) {
    x = x0 + s * (x - xmin);
    y = y0 - s * (y - ymin);
  };
  if (TypeGraphique != 3)
    for (int i = 0; i < NombreObjets; ++i) placer(Coordonnees[2 * i], Coordonnees[2 * i + 1]);
  for (int a = 0; a < NombreArcs; ++a) {
    CArc* arc = Arcs[a];
    for (int k = 0; k < arc->NombreSommets; ++k) {
      double x, y;
      arc->LireSommet(k, x, y);
      placer(x, y);
      arc->ModifierSommetXY(k, x, y);
    }
    arc->CalculerFenetre();
  }
  return true;
}

void CDocumentVecteur::EcrireNom(const char* texte) { CopierTronque(Nom, sizeof Nom, texte); }
