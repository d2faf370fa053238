// Document > Import > DXF: a zones, lines or points document from the
// POINT, LINE, POLYLINE and TEXT entities of an ASCII DXF file, of all
// layers or of the layers the user marked.
#include "document/DocumentVecteur.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/LecteurDxf.h"
#include "geodesy/Projection.h"
#include "import/CalquesDxf.h"
#include "platform/Fichier.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

// Group codes of a DXF pair: 0 starts an entity and 9 a header variable, and either one closes the
// record being gathered. 1 is text, 8 the layer, 10/20 and 11/21 the first and second point, and
// 70 the flags.
constexpr int kCodeEntite = 0;
constexpr int kCodeVariable = 9;
constexpr int kCodeTexte = 1;
constexpr int kCodeCalque = 8;
constexpr int kCodeX = 10, kCodeY = 20, kCodeX2 = 11, kCodeY2 = 21;
constexpr int kCodeDrapeaux = 70;

enum class Sorte { Autre, Point, Ligne, Polyligne, Sommet, Texte };

// Matches the name read after a code 0 exactly and case-sensitively; any other name gives Autre,
// which imports nothing.
Sorte SorteDe(const char* valeur) {
  static const struct {
    const char* nom;
    Sorte sorte;
  } kNoms[] = {{"POINT", Sorte::Point},   {"LINE", Sorte::Ligne},   {"POLYLINE", Sorte::Polyligne},
               {"VERTEX", Sorte::Sommet}, {"TEXT", Sorte::Texte}};
  for (const auto& n : kNoms)
    if (std::strcmp(valeur, n.nom) == 0) return n.sorte;
  return Sorte::Autre;
}

// The values of the record being read that the import uses.
struct Enregistrement {
  Sorte sorte = Sorte::Autre;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  int drapeaux = 0;
  bool aCalque = false;
  std::string calque, texte;

  // Resets every value as a new record starts, so a code missing from this record never keeps the
  // value of the one before.
  void Vider(Sorte s) {
    sorte = s;
    x = y = x2 = y2 = 0;
    drapeaux = 0;
    aCalque = false;
    calque.clear();
    texte.clear();
  }
  // Keeps only the codes the import uses; atof and atoi give 0 for text that is no number, and a
  // repeated code keeps its last value.
  void Lire(int code, const char* valeur) {
    switch (code) {
      case kCodeX: x = std::atof(valeur); break;
      case kCodeY: y = std::atof(valeur); break;
      case kCodeX2: x2 = std::atof(valeur); break;
      case kCodeY2: y2 = std::atof(valeur); break;
      case kCodeDrapeaux: drapeaux = std::atoi(valeur); break;
      case kCodeTexte: texte = valeur; break;
      case kCodeCalque:
        calque = valeur;
        aCalque = true;
        break;
      default: break;
    }
  }
};

}  // namespace

int CDocumentVecteur::ImporterDxf(const char* chemin, CProjection& projection, int choixCalques,
                                  const unsigned char* marques, const char* nom, const char* operateur, int echelle,
                                  int typeGraphique, int typeAttribut, int tailleCle) {
  // Graphic and attribute types outside 1..3 reset the document and return 0 before any import
  // begins.
  if (!chemin || !*chemin || typeGraphique < 1 || typeGraphique > 3 || typeAttribut < 1 || typeAttribut > 3) {
    Reinitialiser();
    return 0;
  }
  if (!CommencerImport(nom, echelle, operateur, "Importation DXF", typeGraphique, typeAttribut, tailleCle)) return 0;
  std::FILE* f = plateforme::OuvrirFichier(chemin, "rb");
  if (!f) {
    AfficherErreurOuverture(chemin);
    AbandonnerImport();
    return 0;
  }
  // Type 1 takes only POINT and TEXT; types 2 and 3 take LINE and polyline vertices, and type 3
  // passes true to AjouterArcImporte.
  const bool points = typeGraphique == 1;
  // The layer table, followed as the file is read: an entity's layer is
  // imported when a marked entry bears its name.
  CalquesDxf table;
  std::set<std::string> marquees;
  std::size_t noms = 0;
  // With choixCalques 1, the marks are gathered lazily: each table name added since the last call
  // is checked once against marques, by its index in table order, so a layer whose entry is read
  // after earlier entities is still found. Any other choice keeps every layer.
  auto calqueRetenu = [&](const std::string& calque) {
    if (choixCalques != 1) return true;
    for (; noms < table.Noms().size(); ++noms)
      if (marques && marques[noms]) marquees.insert(table.Noms()[noms]);
    return marquees.count(calque) != 0;
  };
  // Fails on non-finite input or a non-finite projected result; p is only written on success.
  auto convertir = [&](double x, double y, CPointQuiral& p) {
    double longitude, colatitude;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    projection.ConvertirProjectionVersGeo(x, y, longitude, colatitude);
    if (!std::isfinite(longitude) || !std::isfinite(colatitude)) return false;
    p = CPointQuiral(longitude, colatitude);
    return true;
  };

  // The vertices of the polyline being read, made into arcs of at most
  // 1000 vertices, each continuing from the last vertex of the one before.
  std::vector<CPointQuiral> sommets;
  sommets.reserve(CArc::MaxSommets);
  CPointQuiral premierSommet;
  bool polyligneFermee = false, polyligneRetenue = false;
  std::string calquePolyligne;
  bool memoire = true;
  // Fewer than two vertices or a full arc table makes no arc; an allocation failure clears
  // memoire, which ends the read loop and the import.
  auto faireArc = [&]() {
    if (sommets.size() < 2 || NombreArcs >= MaxArcs) return;
    CArc* arc = new (std::nothrow) CArc(0);
    if (!arc) {
      memoire = false;
      return;
    }
    try {
      arc->Sommets.resize(sommets.size());
    } catch (const std::bad_alloc&) {
      delete arc;
      memoire = false;
      return;
    }
    std::memcpy(arc->Sommets.data(), sommets.data(), sommets.size() * sizeof(CPointQuiral));
    arc->NombreSommets = static_cast<int>(sommets.size());
    arc->Drapeau = 1;
    AjouterArcImporte(arc, typeGraphique == 3, "", 0.0);
  };
  auto finirPolyligne = [&]() {
    // A closed polyline comes back to its first vertex.
    if (polyligneFermee && !sommets.empty()) {
      // The closing vertex must not take an arc past the vertex limit, so a full buffer is first
      // made into an arc and restarted from its last vertex.
      if (sommets.size() >= static_cast<std::size_t>(CArc::MaxSommets)) {
        faireArc();
        const CPointQuiral dernier = sommets.back();
        sommets.assign(1, dernier);
      }
      sommets.push_back(premierSommet);
    }
    faireArc();
    sommets.clear();
    polyligneFermee = false;
  };

  Enregistrement e;
  char valeur[LecteurDxf::kTailleLigne];
  int code = 0;
  int nombreSommetsPolyligne = 0;
  // Each pair goes to the layer table first. A 0 or 9 code handles the record it closes, then
  // starts one of the kind its value names, so a record is handled only once a later 0 or 9 code
  // is read.
  while (memoire && LecteurDxf::LirePaire(f, code, valeur)) {
    table.Paire(code, valeur);
    if (code != kCodeEntite && code != kCodeVariable) {
      e.Lire(code, valeur);
      continue;
    }
    // The record that ends: a polyline's vertices end with the first record
    // that is no VERTEX.
    if (!points && !sommets.empty() && e.sorte != Sorte::Sommet) finirPolyligne();
    // A VERTEX with no layer of its own takes its polyline's, so a vertex without code 8 follows
    // the POLYLINE's layer.
    if (e.sorte == Sorte::Sommet && !e.aCalque) e.calque = calquePolyligne;
    CPointQuiral p, q;
    switch (e.sorte) {
      case Sorte::Point:
      case Sorte::Texte:
        // Only a TEXT under attribute types 1 or 3 gives its text as the key, cut to fit; a POINT
        // gets an empty key.
        if (points && NombreObjets < MaxObjets && calqueRetenu(e.calque) && convertir(e.x, e.y, p)) {
          char cle[MaxTailleCle + 1] = "";
          if (e.sorte == Sorte::Texte && (TypeAttribut == 1 || TypeAttribut == 3))
            CopierTronque(cle, sizeof cle, e.texte.c_str());
          AjouterObjetImporte(p.x, p.y, cle, 0.0);
        }
        break;
      case Sorte::Ligne:
        if (!points && NombreArcs < MaxArcs && calqueRetenu(e.calque) && convertir(e.x, e.y, p) &&
            convertir(e.x2, e.y2, q)) {
          // A LINE is made at once into one arc of two vertices.
          sommets.assign({p, q});
          faireArc();
          sommets.clear();
        }
        break;
      case Sorte::Polyligne:
        // The POLYLINE header keeps the layer, whether that layer is imported, and the closed flag
        // for the vertices that follow; the counter restarts so the first kept vertex is
        // remembered.
        sommets.clear();
        calquePolyligne = e.calque;
        polyligneRetenue = calqueRetenu(e.calque);
        polyligneFermee = LecteurDxf::PolyligneFermee(e.drapeaux);
        nombreSommetsPolyligne = 0;
        break;
      case Sorte::Sommet:
        if (!points && NombreArcs < MaxArcs && polyligneRetenue && calqueRetenu(e.calque) &&
            convertir(e.x, e.y, p)) {
          // The first kept vertex is the point a closed polyline returns to.
          if (nombreSommetsPolyligne++ == 0) premierSommet = p;
          sommets.push_back(p);
          // At the vertex limit the arc is made and the next one starts on this vertex, so the
          // arcs join. For example, 1500 vertices give one arc of vertices 1..1000 and one of
          // 1000..1500, which has 501 vertices.
          if (sommets.size() == static_cast<std::size_t>(CArc::MaxSommets)) {
            faireArc();
            sommets.assign(1, p);
          }
        }
        break;
      case Sorte::Autre: break;
    }
    e.Vider(SorteDe(valeur));
  }
  // A polyline still pending at end of file and the last record are not handled here.
  std::fclose(f);
  if (!memoire) {
    AfficherMemoireInsuffisante();
    AbandonnerImport();
    return 0;
  }
  // The automatic keys keep their first number unless a text took its key.
  CleValeurInitiale = ChercherNumeroCleLibre(CleValeurInitiale);
  return TerminerImport();
}
