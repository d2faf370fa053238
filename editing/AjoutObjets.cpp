/*
 * Carries out the Add steps of the digitising palettes on the current document. For a zone it
 * checks the arc selection and places the centroid. It stores the object through AjouterObjet,
 * writes the returned number into the arcs' sides, then resets the input buffer, the selections
 * and the tool mode. A point is stored straight from the clicked position.
 */
#include "editing/AjoutObjets.h"

#include "commun/EnvironnementAffichage.h"
#include "commun/ModesOutil.h"
#include "document/DocumentVecteur.h"
#include "document/LiensDocument.h"
#include "editing/LiensEdition.h"
#include "editing/TamponSaisie.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace {

// Zone numbers: a number at or above this one is a zone; the visible outside.
constexpr int PremiereZone = 20;
constexpr int ExterieurVisible = 2;

void Avertir(const char* francais, const char* espagnol, const char* anglais) {
  AfxMessageBox(Environnement.Texte(francais, espagnol, anglais), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int AjouterZoneArcsSelectionnes(const char* cle, double valeur, CDC* dc) {
  CDocumentVecteur& doc = DocumentCourant;
  ListeSelection& arcs = doc.SelectionArcs;
  if (arcs.Nombre <= 0) {
    Avertir("Aucun arc séléctionné !", "Ningún arco seleccionado !", "No arc selected !");
    return -1;
  }
  for (int k = 0; k < arcs.Nombre; ++k) {
    const CArc* arc = doc.LireArc(arcs.Elements[k]);
    // An arc with zones on both sides has no free side left for the new zone. Arcs that LireArc
    // cannot return are skipped here and in every later loop.
    if (arc && arc->ZoneGauche >= PremiereZone && arc->ZoneDroite >= PremiereZone) {
      Avertir("Un arc appartient déjà à deux zones !", "Un arco ya pertenece a dos zonas !",
              "An arc already belongs to two zones !");
      return -1;
    }
  }
  if (!doc.TesterFermetureArcsSelectionnes(dc)) {
    Avertir("Zone non fermée !\n(Avez-vous bien sélectionné tous les arcs ?)",
            "Zona no cerrada !\n(Ha seleccionado correctamente los arcos ?)",
            "Zone not closed !\n(Did you selected all the arcs of the zone ?)");
    LiensVue.InvaliderVue();
    return -1;
  }
  TamponSaisie& t = TamponSaisieObjet;
  double x = t.PointSaisiGeo[0], y = t.PointSaisiGeo[1];
  // Without a clicked point, the centroid is the centre of the union of the arcs' extents, passed
  // through FenetreVersDocument. For example, extents (0,0,4,2) and (2,1,6,5) unite to (0,0,6,5),
  // whose centre is (3, 2.5).
  if (!t.PointSaisi) {
    bool premier = true;
    double f[4] = {0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < arcs.Nombre; ++k) {
      const CArc* arc = doc.LireArc(arcs.Elements[k]);
      if (!arc) continue;
      double e[4];
      arc->LireEtendue(e);
      if (premier) {
        std::copy_n(e, 4, f);
        premier = false;
        continue;
      }
      f[0] = std::min(f[0], e[0]);
      f[1] = std::min(f[1], e[1]);
      f[2] = std::max(f[2], e[2]);
      f[3] = std::max(f[3], e[3]);
    }
    Liens.FenetreVersDocument((f[0] + f[2]) / 2.0, (f[1] + f[3]) / 2.0, x, y);
  }
  const int zone = doc.AjouterObjet(x, y, cle, valeur);
  if (zone == -1) {
    Avertir("Impossible de créer l'objet !", "No es posible crear el objeto !", "Impossible to create the object !");
    return -1;
  }
  for (int k = 0; k < arcs.Nombre; ++k) {
    CArc* arc = doc.LireArc(arcs.Elements[k]);
    if (!arc) continue;
    // An arc already holding a zone on its left takes the new zone on its right. Any other arc
    // takes it on the left, with the visible outside, 2, on the right.
    if (arc->ZoneGauche >= PremiereZone) {
      arc->ZoneDroite = zone;
    } else {
      arc->ZoneGauche = zone;
      arc->ZoneDroite = ExterieurVisible;
    }
  }
  t.PointSaisi = 0;
  t.TerminerArc();
  doc.ViderSelectionArcs();
  doc.SelectionObjets.Nombre = 0;
  doc.SelectionObjets.Courant = -1;
  doc.ARedessiner = 1;
  LiensVue.InvaliderVue();
  // The zone digitising mode is kept for the next zone; any other mode returns to arc selection.
  if (LiensVue.ModeOutil() != ModeSaisieZone) Liens.ChoisirModeOutil(ModeSelectionArc);
  return zone;
}

int AjouterPointSaisi(const char* cle, double valeur) {
  TamponSaisie& t = TamponSaisieObjet;
  const int resultat = DocumentCourant.AjouterObjet(t.PointSaisiGeo[0], t.PointSaisiGeo[1], cle, valeur);
  // The click is consumed even when AjouterObjet fails.
  t.PointSaisi = 0;
  return resultat;
}
