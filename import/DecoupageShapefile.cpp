/*
 * Splits a Shapefile by the zones of a relation, one pass per value number of a zone attribute.
 * Each pass writes a mask of the arcs that border the zones carrying that value. When the mask
 * holds arcs, the pass imports the Shapefile into the current document, cleans it and saves it
 * beside the Shapefile. A flag table, refilled from each index line's records, decides which arcs
 * separate marked zones from unmarked ones. Values whose .car file already exists are skipped, and
 * Esc is polled after each value.
 */
#include "import/DecoupageShapefile.h"

#include "commun/EcritureRemplacement.h"
#include "commun/EnvironnementAffichage.h"
#include "commun/Utilitaires.h"
#include "database/CurseurObjets.h"
#include "database/CurseurValeurs.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "document/ArcRelation.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "platform/Curseur.h"
#include "platform/EcritureFichier.h"
#include "platform/Fichier.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// ASCII digits and letters plus the code page 1252 letters; every other byte becomes '_' in a
// label.
bool LettreOuChiffre(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  // The letters of code page 1252 above 127.
  switch (c) {
    case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
      return true;
    default:
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

void Etat(const std::string& texte) {
  if (LiensVue.AfficherEtat) LiensVue.AfficherEtat(texte.c_str());
}

}  // namespace

std::string EtiquetteValeur(const char* texte, int valeur) {
  std::string etiquette = texte ? texte : "";
  // A null or empty text falls back to the value number padded to five digits, e.g. 7 gives 00007;
  // only the first five characters are kept.
  if (etiquette.empty()) {
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "%05d", valeur);
    etiquette.assign(nombre, 5);
    while (!etiquette.empty() && etiquette.back() == ' ') etiquette.pop_back();
    return etiquette;
  }
  // Byte by byte, so e.g. "Val d'Or" gives Val_d_Or.
  for (char& c : etiquette)
    if (!LettreOuChiffre(static_cast<unsigned char>(c))) c = '_';
  return etiquette;
}

int DecouperShapefile(SessionBase& base, int relation, int attribut, OptionsDecoupage& o) {
  if (relation < 1 || relation >= SessionBase::kRelationsMax || !base.Relations[relation] || attribut < 1 ||
      attribut >= RelationDico::kAttributsMax || !base.Relations[relation]->Attributs[attribut])
    return DecoupageAbandonne;
  RelationDico* r = base.Relations[relation];
  const AttributDico& a = *r->Attributs[attribut];
  // n sizes the zone flag table; below 1 the study window holds no zone, as the message says.
  const int n = base.CalculerMaxPoints(relation);
  if (n < 1) {
    AfxMessageBox(Environnement.Texte("La fenêtre d'étude ne contient aucune zone de cette relation !",
                                      "¡La ventana de estudio no contiene ninguna zona de esta relación!",
                                      "The study window holds no zone of this relation !"),
                  MB_ICONEXCLAMATION);
    return DecoupageSansZone;
  }
  if (n > SessionBase::kZoneMax) return DecoupageAbandonne;
  // Zeroed flags for zone numbers 0..n; nothrow turns a failed allocation into Abandonne.
  std::unique_ptr<unsigned char[]> drapeaux(new (std::nothrow) unsigned char[static_cast<std::size_t>(n) + 1]());
  if (!drapeaux) return DecoupageAbandonne;
  CurseurObjets curseur;
  CurseurValeurs valeurs;
  if (!curseur.Ouvrir(r) || !valeurs.Ouvrir(&base, relation, attribut)) return DecoupageAbandonne;
  CWaitCursor attente;

  const char* repertoire = Liens.RepertoireUtilisateur ? Liens.RepertoireUtilisateur() : "";
  const std::string cheminMasque = std::string(repertoire ? repertoire : "") + "/d_masque/ftmp.arc";
  std::vector<float> valeursObjet(static_cast<std::size_t>(std::max(r->NombreValeursObjet, 0)) + 1);
  std::vector<char> texte(static_cast<std::size_t>(std::max(valeurs.Largeur, 0)) + 2);
  std::vector<int> marquees;
  auto arc = std::make_unique<ArcRelation>();
  const bool zones6 = r->Type == kRelationZones2;
  bool arrete = false;

  for (int v = 1; v <= valeurs.NombreValeurs && !arrete; ++v) {
    std::fill(texte.begin(), texte.end(), '\0');
    valeurs.LireValeur(v, texte.data());
    std::string etiquette = EtiquetteValeur(texte.data(), v);
    // The document's path and its data files stay under 260 characters.
    const int place = 259 - static_cast<int>(o.base.size()) - 1 - 4;
    if (place < 1) break;
    if (static_cast<int>(etiquette.size()) > place) etiquette.resize(static_cast<std::size_t>(place));
    const std::string chemin = o.base + "_" + etiquette;
    // An existing .car means this value's document already exists; the value is passed over
    // without a mask or import.
    if (!TesterFichierExiste((chemin + ".car").c_str())) {
      Etat("Creating file : " + chemin);
      // The mask takes its name whole once its arcs are all written (the
      // platform's door), never written through what lies at the name.
      plateforme::FichierRemplace sortieMasque;
      std::FILE* masque = sortieMasque.Ouvrir(cheminMasque.c_str(), "wb");
      if (!masque) {
        DireEchecEcriture(sortieMasque.Echec());
        return DecoupageMasqueImpossible;
      }
      // The first int32 is the arc count, unknown until the end and stored once all arcs are
      // written; the second is 8.
      int32_t tete[2] = {0, 8};
      std::fwrite(tete, 4, 2, masque);
      int nombreArcs = 0, bloc = 2;
      curseur.Rembobiner();
      float xmin, ymin, xmax, ymax;
      int objets, premier, arcs, premierArc;
      for (;;) {
        // A line that fails to read is skipped unless the index file is at its end or in error,
        // which ends the mask.
        if (!curseur.LireLigneIndex(xmin, ymin, xmax, ymax, objets, premier, arcs, premierArc)) {
          if (std::feof(curseur.FichierIndex) || std::ferror(curseur.FichierIndex)) break;
          continue;
        }
        // Flags hold per index line: only the zones marked for the previous line are cleared, so a
        // reset costs the marked count, not n.
        for (int z : marquees) drapeaux[static_cast<std::size_t>(z)] = 0;
        marquees.clear();
        curseur.PositionnerEnregistrement(premier);
        for (int i = 0; i < objets; ++i) {
          int z, entier;
          float x, y, b[4], reel;
          if (!(zones6 ? curseur.LireEnregistrementZone6(z, x, y, b[0], b[1], b[2], b[3], valeursObjet.data(), reel,
                                                         entier)
                       : curseur.LireEnregistrement(z, x, y, b[0], b[1], b[2], b[3], valeursObjet.data())))
            break;
          // A zone numbered beyond the table takes no part.
          if (z < 0 || z > n) continue;
          const float valeur = a.Numero >= 1 && a.Numero <= r->NombreValeursObjet
                                   ? valeursObjet[static_cast<std::size_t>(a.Numero)]
                                   : 0.0f;
          // A zone is marked once, when its attribute value maps to value number v; repeated
          // records of it are not pushed again.
          if (NumeroValeur(valeur) == v && !drapeaux[static_cast<std::size_t>(z)]) {
            drapeaux[static_cast<std::size_t>(z)] = 1;
            marquees.push_back(z);
          }
        }
        int b = premierArc;
        for (int k = 0; k < arcs && b >= 1; ++k) {
          int gauche, droite, suivant;
          if (!curseur.LireEnteteObjet(b, gauche, droite, suivant)) break;
          // An arc is kept only when both side zones lie in 0..n and exactly one side is marked,
          // so the mask outlines the value's zones. E.g. left 3 marked and right 5 unmarked keeps
          // it; both marked drops it.
          if (gauche >= 0 && gauche <= n && droite >= 0 && droite <= n &&
              drapeaux[static_cast<std::size_t>(gauche)] != drapeaux[static_cast<std::size_t>(droite)] &&
              curseur.LirePointsObjet(b, *arc) && arc->NombreSommets > 0) {
            // Ecrire gives the next block position or 0; on 0, bloc and the count stay unchanged.
            const int apres = arc->Ecrire(masque, 20, 2, bloc);
            if (apres) {
              bloc = apres;
              ++nombreArcs;
            }
          }
          b = suivant;
        }
      }
      tete[0] = nombreArcs;
      std::fseek(masque, 0, SEEK_SET);
      std::fwrite(tete, 4, 1, masque);
      // The mask takes its name only here; a failure stops the whole split, and documents made for
      // earlier values stay.
      if (!sortieMasque.Valider()) {
        DireEchecEcriture(sortieMasque.Echec());
        return DecoupageMasqueImpossible;
      }
      DireNonConfirme(sortieMasque.Echec());
      CDocumentVecteur& d = DocumentCourant;
      if (nombreArcs > 0) {
        d.Reinitialiser();
        d.ImporterShapefile(o.base.c_str(), o.champ, o.prefixe.c_str(), o.nominal, *o.projection, o.changerDatum,
                            *o.datum, o.transformation, *o.helmert, o.genre, 1, "ftmp");
      }
      // Saved only when the import produced objects; otherwise the document is reset, no file is
      // made, and a later run tries this value again.
      if (nombreArcs > 0 && d.NombreObjets > 0) {
        Etat("Cleaning file : " + chemin);
        d.NettoyerArcs();
        if (o.nettoyage) {
          d.SupprimerArcsLibres();
          d.SupprimerCentroidesIsoles();
          d.SupprimerArcsDoubles();
          d.FusionnerArcsConnexes();
        }
        char nom[100];
        d.LireNom(nom);
        d.EcrireNom((std::string(nom) + "_" + etiquette).c_str());
        d.SauverSousNom(chemin.c_str());
        d.Fermer();
      } else {
        d.Reinitialiser();
      }
    }
    // Polled once per value, made or skipped, so Esc acts only between values.
    if (LiensVue.EchapDemande && LiensVue.EchapDemande()) {
      Etat("Stopped by the user.");
      arrete = true;
    }
  }
  if (arrete) return DecoupageArrete;
  Etat("Done.");
  return DecoupageFait;
}
