// Export of the vector document as an ESRI Shapefile: ".shp" geometry with
// its ".shx" index, the ".dbf" attribute table with its ".cpg" code page and
// the ".prj" text.
#include "document/DocumentVecteur.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "document/FichiersDocumentOutils.h"
#include "document/LiensDocument.h"
#include "document/ShapePolygon.h"
#include "document/TypesShape.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace fichiers;

namespace {

void GrosBoutiste(unsigned char* p, int v) {
  InverserOctets(&v);
  std::memcpy(p, &v, 4);
}

// A record or header being assembled, then written in one piece.
struct Tampon {
  std::vector<unsigned char> octets;
  void Gros(int v) {
    unsigned char p[4];
    GrosBoutiste(p, v);
    Ajouter(p, 4);
  }
  void Entier(int v) { Ajouter(&v, 4); }
  void Reel(double v) { Ajouter(&v, 8); }
  void Ajouter(const void* p, std::size_t n) {
    const std::size_t taille = octets.size();
    octets.resize(taille + n);
    std::memcpy(octets.data() + taille, p, n);
  }
};

struct Boite {
  bool vide = true;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  void Ajouter(double x, double y) {
    if (vide) {
      xmin = xmax = x;
      ymin = ymax = y;
      vide = false;
      return;
    }
    ElargirBornes(x, xmin, xmax);
    ElargirBornes(y, ymin, ymax);
  }
  void Etendre(const Boite& b) {
    if (b.vide) return;
    if (vide) {
      *this = b;
      return;
    }
    xmin = std::min(xmin, b.xmin);
    ymin = std::min(ymin, b.ymin);
    xmax = std::max(xmax, b.xmax);
    ymax = std::max(ymax, b.ymax);
  }
};

void AfficherShapefileTropGrand() {
  AfxMessageBox(Environnement.Texte("Le fichier Shapefile dépasserait la taille maximale du format (4 Go) !",
                                    "El archivo Shapefile superaría el tamaño máximo del formato (4 GB) !",
                                    "The Shapefile would exceed the format's maximum size (4 GB) !"),
                MB_OK | MB_ICONEXCLAMATION);
}

// The shape type of an export kind (0 polygons, 1 polylines, 2 points) of a
// document of a graphic type (1 points, 2 zones, 3 lines); ShapeNulle when
// the document has no such shapes.
TypeShape TypeShapePour(int genre, int typeGraphique) {
  if (genre == 1 && (typeGraphique == 2 || typeGraphique == 3)) return ShapePolyligne;
  if (genre == 2 && (typeGraphique == 1 || typeGraphique == 2)) return ShapePoint;
  if (genre == 0 && typeGraphique == 2) return ShapePolygone;
  return ShapeNulle;
}

void AfficherExportImpossible() {
  AfxMessageBox(Environnement.Texte("Les objets de ce document ne peuvent pas être exportés sous cette forme !",
                                    "Los objetos de este documento no se pueden exportar en esta forma !",
                                    "The objects of this document cannot be exported in this form !"),
                MB_OK | MB_ICONEXCLAMATION);
}

// The 100-byte header of the ".shp" and ".shx" files.
void EnteteShape(Tampon& t, int longueurMots, TypeShape type, const Boite& b) {
  t.octets.clear();
  t.Gros(9994);
  for (int i = 0; i < 5; ++i) t.Gros(0);
  t.Gros(longueurMots);
  t.Entier(1000);
  t.Entier(type);
  t.Reel(b.xmin);
  t.Reel(b.ymin);
  t.Reel(b.xmax);
  t.Reel(b.ymax);
  for (int i = 0; i < 8; ++i) t.Entier(0);
}

// "%16.5f", with fewer decimals (then the exponent form) when it does not fit.
std::string ValeurDbf(double v) {
  char texte[400];
  for (int decimales = 5; decimales >= 0; --decimales) {
    std::snprintf(texte, sizeof texte, "%16.*f", decimales, v);
    if (std::strlen(texte) <= 16) return texte;
  }
  std::snprintf(texte, sizeof texte, "%16.9e", v);
  if (std::strlen(texte) > 16) std::snprintf(texte, sizeof texte, "%16.8e", v);
  return texte;
}

// The ".dbf" language-driver byte for Windows ANSI (code page 1252), the
// code page of the keys: readers then decode accented names as written.
constexpr unsigned char PiloteLangueWindows1252 = 0x57;
// The same code page as the ".cpg" beside the table names it.
constexpr char CodePageCpg[] = "1252";

// The ".dbf" attribute table: one row per arc for the arcs of a zones
// document (a running number), one per object otherwise (key and value).
bool EcrireDbf(const CDocumentVecteur& d, Flux& dbf, bool arcsDeZones) {
  struct Champ {
    const char* nom;
    char type;
    int longueur;
  };
  std::vector<Champ> champs;
  int lignes;
  if (arcsDeZones) {
    champs.push_back({"Id", 'C', 16});
    lignes = d.NombreArcs;
  } else {
    if (AvecCle(d.TypeAttribut)) champs.push_back({"Id", 'C', d.TailleCle});
    if (AvecValeur(d.TypeAttribut)) champs.push_back({"Valeur", 'N', 16});
    lignes = d.NombreObjets;
  }
  int longueurLigne = 1;
  for (const Champ& c : champs) longueurLigne += c.longueur;
  const int longueurEntete = 33 + 32 * static_cast<int>(champs.size());
  unsigned char entete[32] = {};
  entete[0] = 3;
  std::time_t maintenant = std::time(nullptr);
  if (const std::tm* t = std::localtime(&maintenant)) {
    // The year byte counts years from 1900, as the format defines it.
    entete[1] = static_cast<unsigned char>(std::clamp(t->tm_year, 0, 255));
    entete[2] = static_cast<unsigned char>(t->tm_mon + 1);
    entete[3] = static_cast<unsigned char>(t->tm_mday);
  }
  std::memcpy(entete + 4, &lignes, 4);
  const auto lh = static_cast<unsigned short>(longueurEntete), ll = static_cast<unsigned short>(longueurLigne);
  std::memcpy(entete + 8, &lh, 2);
  std::memcpy(entete + 10, &ll, 2);
  entete[29] = PiloteLangueWindows1252;
  bool ok = dbf.Ecrire(entete, 32);
  for (const Champ& c : champs) {
    unsigned char descripteur[32] = {};
    std::memset(descripteur, ' ', 11);
    std::memcpy(descripteur, c.nom, std::strlen(c.nom));
    descripteur[11] = static_cast<unsigned char>(c.type);
    descripteur[16] = static_cast<unsigned char>(c.longueur);
    descripteur[17] = 5;
    ok = ok && dbf.Ecrire(descripteur, 32);
  }
  const unsigned char finEntete = 0x0D;
  ok = ok && dbf.Ecrire(&finEntete, 1);
  std::vector<char> ligne(static_cast<std::size_t>(longueurLigne));
  std::vector<char> cle(static_cast<std::size_t>(d.TailleCle));
  for (int i = 0; i < lignes && ok; ++i) {
    char* p = ligne.data();
    *p++ = ' ';
    if (arcsDeZones) {
      char texte[32];
      std::snprintf(texte, sizeof texte, "%8d        ", i + 1);
      std::memcpy(p, texte, 16);
    } else {
      double valeur = 0.0;
      d.LireCleValeurFixe(i, cle.data(), valeur);
      if (AvecCle(d.TypeAttribut)) {
        std::memcpy(p, cle.data(), cle.size());
        p += cle.size();
      }
      if (AvecValeur(d.TypeAttribut)) std::memcpy(p, ValeurDbf(valeur).data(), 16);
    }
    ok = dbf.Ecrire(ligne.data(), ligne.size());
  }
  const unsigned char finFichier = 0x1A;
  return ok && dbf.Ecrire(&finFichier, 1);
}

// The ".shp" geometry and its ".shx" index, written record by record; the
// headers are written again at the end with the final lengths and box.
class SortieShape {
 public:
  SortieShape(Flux& shp, Flux& shx, TypeShape type) : m_shp(shp), m_shx(shx), m_type(type) {
    EnteteShape(m_t, 50, m_type, m_boite);
    m_ok = m_shp.Ecrire(m_t.octets.data(), 100) && m_shx.Ecrire(m_t.octets.data(), 100);
  }
  bool Ok() const { return m_ok; }
  bool TropGrand() const { return m_tropGrand; }

  void Point(double x, double y) {
    Boite b;
    b.Ajouter(x, y);
    m_t.octets.clear();
    m_t.Entier(ShapePoint);
    m_t.Reel(x);
    m_t.Reel(y);
    Enregistrement(b);
  }
  // A polyline or polygon: its parts (each one's first point) over n points.
  void MultiParties(const Boite& b, const int* debuts, int parties, const CPointQuiral* points, int n) {
    m_t.octets.clear();
    m_t.Entier(m_type);
    m_t.Reel(b.xmin);
    m_t.Reel(b.ymin);
    m_t.Reel(b.xmax);
    m_t.Reel(b.ymax);
    m_t.Entier(parties);
    m_t.Entier(n);
    for (int k = 0; k < parties; ++k) m_t.Entier(debuts[k]);
    for (int k = 0; k < n; ++k) {
      m_t.Reel(points[k].x);
      m_t.Reel(points[k].y);
    }
    Enregistrement(b);
  }
  // Keeps the table's rows in step with the shapes where an object has none.
  void Nulle() {
    m_t.octets.clear();
    m_t.Entier(ShapeNulle);
    Enregistrement(Boite{});
  }
  // The headers again with the final lengths and box.
  bool Terminer() {
    EnteteShape(m_t, static_cast<int>(m_longueurShp), m_type, m_boite);
    m_ok = m_ok && std::fseek(m_shp.Fichier(), 0, SEEK_SET) == 0 && m_shp.Ecrire(m_t.octets.data(), 68);
    EnteteShape(m_t, 50 + 4 * m_numero, m_type, m_boite);
    return m_ok && std::fseek(m_shx.Fichier(), 0, SEEK_SET) == 0 && m_shx.Ecrire(m_t.octets.data(), 68);
  }

 private:
  // The content assembled in m_t: its record and index entry.
  void Enregistrement(const Boite& boite) {
    if (!m_ok) return;
    const std::int64_t mots = static_cast<std::int64_t>(m_t.octets.size() / 2);
    if (m_longueurShp + 4 + mots > MotsMaxShapefile) {
      m_tropGrand = true;
      m_ok = false;
      return;
    }
    unsigned char tete[8], index[8];
    GrosBoutiste(tete, ++m_numero);
    GrosBoutiste(tete + 4, static_cast<int>(mots));
    GrosBoutiste(index, static_cast<int>(m_longueurShp));
    GrosBoutiste(index + 4, static_cast<int>(mots));
    m_ok = m_shp.Ecrire(tete, 8) && m_shp.Ecrire(m_t.octets.data(), m_t.octets.size()) && m_shx.Ecrire(index, 8);
    m_longueurShp += 4 + mots;
    m_boite.Etendre(boite);
  }

  Flux& m_shp;
  Flux& m_shx;
  TypeShape m_type;
  Tampon m_t;
  Boite m_boite;
  // Lengths in 16-bit words; the format counts them in 32 bits.
  std::int64_t m_longueurShp = 50;
  int m_numero = 0;
  bool m_ok = true;
  bool m_tropGrand = false;
};

void EcrirePoints(const CDocumentVecteur& d, SortieShape& sortie, const ConversionExport& convertir) {
  for (int i = 0; i < d.NombreObjets && sortie.Ok(); ++i) {
    double X, Y;
    convertir(d.Coordonnees[2 * static_cast<std::size_t>(i)], d.Coordonnees[2 * static_cast<std::size_t>(i) + 1], X,
              Y);
    sortie.Point(X, Y);
  }
}

void EcrirePolylignes(const CDocumentVecteur& d, SortieShape& sortie, const ConversionExport& convertir) {
  std::vector<CPointQuiral> points;
  const int debut = 0;
  for (int i = 0; i < d.NombreArcs && sortie.Ok(); ++i) {
    const CArc* arc = d.Arcs[i];
    if (!arc || arc->NombreSommets <= 0) {
      sortie.Nulle();
      continue;
    }
    const int n = arc->NombreSommets;
    points.resize(static_cast<std::size_t>(n));
    Boite b;
    for (std::size_t s = 0; s < points.size(); ++s) {
      convertir(arc->Sommets[s].x, arc->Sommets[s].y, points[s].x, points[s].y);
      b.Ajouter(points[s].x, points[s].y);
    }
    sortie.MultiParties(b, &debut, 1, points.data(), n);
  }
}

// The arcs of each zone, gathered in one pass over the arc table. Zone
// numbers are never reused and may exceed any table size: the index runs over
// the sorted numbers of the document's zones.
class IndexArcsZones {
 public:
  explicit IndexArcsZones(const CDocumentVecteur& d) : m_numeros(d.NumerosZones, d.NumerosZones + d.NombreObjets) {
    std::sort(m_numeros.begin(), m_numeros.end());
    m_numeros.erase(std::unique(m_numeros.begin(), m_numeros.end()), m_numeros.end());
    m_debuts.assign(m_numeros.size() + 1, 0);
    // Counted, then placed: the arcs of the zone at rank z go to
    // m_arcs[m_debuts[z] .. m_debuts[z + 1] - 1], in table order.
    auto parcourir = [&](auto ranger) {
      for (int a = 0; a < d.NombreArcs; ++a) {
        if (!d.Arcs[a]) continue;
        const int g = Rang(d.Arcs[a]->ZoneGauche), dr = Rang(d.Arcs[a]->ZoneDroite);
        if (g >= 0) ranger(g, a);
        if (dr >= 0 && dr != g) ranger(dr, a);
      }
    };
    parcourir([&](int z, int) { ++m_debuts[static_cast<std::size_t>(z) + 1]; });
    for (std::size_t z = 1; z < m_debuts.size(); ++z) m_debuts[z] += m_debuts[z - 1];
    m_arcs.resize(static_cast<std::size_t>(m_debuts.back()));
    std::vector<int> position(m_debuts.begin(), m_debuts.end() - 1);
    parcourir([&](int z, int a) { m_arcs[static_cast<std::size_t>(position[static_cast<std::size_t>(z)]++)] = a; });
  }
  int Rang(int zone) const {
    const auto it = std::lower_bound(m_numeros.begin(), m_numeros.end(), zone);
    return it != m_numeros.end() && *it == zone ? static_cast<int>(it - m_numeros.begin()) : -1;
  }
  // Hands the index of the zone to the polygon being built.
  void Preparer(ShapePolygon& polygone, int zone) const {
    polygone.IndexDebuts = m_debuts.data();
    polygone.IndexArcs = m_arcs.data();
    polygone.IndexTaille = static_cast<int>(m_numeros.size());
    polygone.IndexZone = Rang(zone);
  }

 private:
  std::vector<int> m_numeros, m_debuts, m_arcs;
};

void EcrirePolygones(const CDocumentVecteur& d, SortieShape& sortie, int projete) {
  const IndexArcsZones index(d);
  auto polygone = std::make_unique<ShapePolygon>();
  std::vector<int> debuts;
  for (int i = 0; i < d.NombreObjets && sortie.Ok(); ++i) {
    polygone->Initialiser(d.NumerosZones[i], projete);
    polygone->Document = &d;
    index.Preparer(*polygone, d.NumerosZones[i]);
    if (!polygone->ChargerArcs() || !polygone->ConstruireAnneaux()) {
      // A zone without a polygon still has its row in the table.
      sortie.Nulle();
      polygone->Detruire();
      continue;
    }
    Boite b;
    polygone->CalculerFenetre(b.xmin, b.ymin, b.xmax, b.ymax);
    b.vide = false;
    debuts.resize(static_cast<std::size_t>(polygone->NombreAnneaux));
    for (std::size_t a = 0; a < debuts.size(); ++a) debuts[a] = polygone->Anneaux[a]->PremierPoint;
    sortie.MultiParties(b, debuts.data(), polygone->NombreAnneaux, polygone->Points, polygone->CompterPoints());
    polygone->Vider();
  }
}

}  // namespace

std::int64_t fichiers::MotsMaxShapefile = INT32_MAX;

int CDocumentVecteur::ExporterShapefile(const char* chemin, int genre, int projete, int utmNord) {
  if (!chemin || !*chemin) return 0;
  // A combination without shapes (points as lines, lines as polygons...)
  // would give an empty geometry beside a table full of rows.
  const TypeShape type = TypeShapePour(genre, TypeGraphique);
  if (type == ShapeNulle) {
    AfficherExportImpossible();
    return 0;
  }
  std::string base = chemin;
  if (base.size() > 4 && base[base.size() - 4] == '.') base.resize(base.size() - 4);
  const std::string nomShp = base + ".shp", nomShx = base + ".shx", nomDbf = base + ".dbf", nomPrj = base + ".prj";
  const std::string nomCpg = base + ".cpg";
  // The files replace those of an earlier export as one set, the previous
  // set staying whole until every new file is written (RemplacementFichiers).
  // An export to this place that was stopped part way is undone first.
  // A failure is said once the files are free again (BoitesRetenues).
  plateforme::BoitesRetenues messages;
  TenueSauvegarde tenue;
  if (!PreparerRemplacement(tenue, nomShp, base, {".dbf", ".shp", ".shx", ".cpg", ".prj"})) return 0;
  RemplacementFichiers remplacement(nomShp);
  // One of the files to come; false (its message shown) when it cannot be
  // written. A previous file the user protected refuses the whole set once
  // written (Valider), the previous files kept.
  auto ecrire = [&](const std::string& nom, auto contenu) {
    return EcrireFichier(remplacement, nom, contenu);
  };

  if (!ecrire(nomDbf, [&](Flux& dbf) { return EcrireDbf(*this, dbf, genre == 1 && TypeGraphique == 2); })) return 0;

  // A file that cannot be created is named in its message, or its
  // temporary when something this program may not remove lies there.
  const std::string provisoireShp = remplacement.Provisoire(nomShp);
  Flux shp(provisoireShp, ModeProvisoireBinaire);
  const int erreurShp = errno;
  const std::string provisoireShx = remplacement.Provisoire(nomShx);
  Flux shx(provisoireShx, ModeProvisoireBinaire);
  const int erreurShx = errno;
  if (!shp.Ouvert() || !shx.Ouvert()) {
    if (!shp.Ouvert()) {
      errno = erreurShp;
      AfficherEchecCreation(provisoireShp, nomShp);
    }
    if (!shx.Ouvert()) {
      errno = erreurShx;
      AfficherEchecCreation(provisoireShx, nomShx);
    }
    // A table alone describes no shapes: none of the export replaces the
    // previous files.
    return 0;
  }
  SortieShape sortie(shp, shx, type);
  const ConversionExport convertir(projete, utmNord);
  if (type == ShapePoint)
    EcrirePoints(*this, sortie, convertir);
  else if (type == ShapePolyligne)
    EcrirePolylignes(*this, sortie, convertir);
  else
    EcrirePolygones(*this, sortie, projete);
  if (sortie.TropGrand()) {
    // No partial export is left behind: its files would not agree.
    AfficherShapefileTropGrand();
    return 0;
  }
  const bool termine = sortie.Terminer();
  const bool fermeShp = shp.Fermer(), fermeShx = shx.Fermer();
  if (!termine || !fermeShp || !fermeShx) {
    AfficherEchecDisque(shp.Erreur() ? shp.Erreur() : shx.Erreur());
    return 0;
  }

  // The table's code page, for the readers that take it from this file
  // rather than from the language byte (which GDAL reads as ISO-8859-1): the
  // characters only 1252 has (euro sign, OE, S and Z with caron, curly
  // quotes, dashes) then come back as written.
  if (!ecrire(nomCpg, [](Flux& f) { return f.Ecrire(CodePageCpg, sizeof CodePageCpg - 1); })) return 0;
  // A projection the text cannot express leaves the file empty; only a
  // failed write is an error.
  if (!ecrire(nomPrj, [&](Flux& f) {
        Liens.EcrirePrj(f.Fichier(), projete, utmNord);
        return true;
      }))
    return 0;
  if (!remplacement.Valider()) {
    remplacement.DireEchec();
    return 0;
  }
  return 1;
}
