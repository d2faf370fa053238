// Zone operations of a zones document: deleting objects, merging two zones,
// deleting zones, arcs and isolated centroids in bulk, and including or
// excluding the selected arcs. Bulk deletions compact the tables once.
#include "document/DocumentVecteur.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Side numbers: zones start here; 2 is the visible outside, 0 no zone.
constexpr int PremiereZone = 20;
constexpr int Exterieur = 2;
constexpr int AucuneZone = 0;

// Every number from 20 up is a zone; 0, 2 and anything else below 20 count as a side with no zone.
bool EstZone(int numero) {
  return numero >= PremiereZone;
}

// One mark table is shared by every bulk operation below; each caller reassigns it to the size of
// the table it marks before setting any mark.
std::vector<unsigned char>& Marques() {
  static std::vector<unsigned char> marques;
  return marques;
}

}  // namespace

// Deletes the marked objects in one stable forward pass, sliding each kept object down to index k
// and recording old to new in nouveaux, with -1 when deleted; entries past the end of supprimer
// mean keep. With n=5 and marks {0,1,0,1}, objects 0, 2 and 4 become 0, 1 and 2, nouveaux is
// {0,-1,1,-1,2} and 2 is returned.
int CDocumentVecteur::CompacterObjets(const std::vector<unsigned char>& supprimer) {
  const int n = NombreObjets;
  // Values move only for attribute types 2 and 3, and keys only for types 1 and 3, and only when
  // the array exists.
  const bool valeurs = (TypeAttribut == 2 || TypeAttribut == 3) && Valeurs;
  const bool cles = (TypeAttribut == 1 || TypeAttribut == 3) && Cles;
  const std::size_t t = static_cast<std::size_t>(TailleCle);
  static std::vector<int> nouveaux;
  nouveaux.assign(static_cast<std::size_t>(n), -1);
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (i < static_cast<int>(supprimer.size()) && supprimer[static_cast<std::size_t>(i)]) continue;
    nouveaux[static_cast<std::size_t>(i)] = k;
    if (k != i) {
      // The check marks travel with their objects.
      Coordonnees[2 * k] = Coordonnees[2 * i];
      Coordonnees[2 * k + 1] = Coordonnees[2 * i + 1];
      NumerosZones[k] = NumerosZones[i];
      if (MarquesPoints) MarquesPoints[k] = MarquesPoints[i];
      if (MarquesCentroidesDoubles) MarquesCentroidesDoubles[k] = MarquesCentroidesDoubles[i];
      if (MarquesSuperposition) MarquesSuperposition[k] = MarquesSuperposition[i];
      if (valeurs) Valeurs[k] = Valeurs[i];
      if (cles) std::memmove(Cles + static_cast<std::size_t>(k) * t, Cles + static_cast<std::size_t>(i) * t, t);
    }
    ++k;
  }
  const int supprimes = n - k;
  if (supprimes == 0) return 0;
  NombreObjets = k;
  // The selection follows the objects it named.
  ListeSelection& l = SelectionObjets;
  int m = 0;
  for (int j = 0; j < l.Nombre; ++j) {
    const int e = l.Elements[j];
    // Entries outside the old range or naming a deleted object are dropped, and the last one kept
    // becomes current; with the map above, selection {4,1,2} becomes {2,1}, current 1.
    if (e < 0 || e >= n) continue;
    const int nouveau = nouveaux[static_cast<std::size_t>(e)];
    if (nouveau >= 0) l.Elements[m++] = nouveau;
  }
  l.Nombre = m;
  l.Courant = m > 0 ? l.Elements[m - 1] : -1;
  Modifie = ARedessiner = 1;
  return supprimes;
}

int CDocumentVecteur::SupprimerObjet(int i, int avecArcsLibres) {
  if (!Ouvert || i < 0 || i >= NombreObjets) return 0;
  std::vector<unsigned char>& marques = Marques();
  // In a lines document object i goes with arc i, and this branch returns before CompacterObjets
  // is reached.
  if (TypeGraphique == 3) {
    // The line's arc goes with the object; CompacterArcs moves the keys and
    // values of the following lines.
    if (i < NombreArcs) {
      marques.assign(static_cast<std::size_t>(NombreArcs), 0);
      marques[static_cast<std::size_t>(i)] = 1;
      ViderJournal();
      CompacterArcs(marques);
    }
    ListeSelection& l = SelectionObjets;
    for (int j = 0; j < l.Nombre; ++j)
      if (l.Elements[j] > i) --l.Elements[j];
    Modifie = ARedessiner = 1;
    return 1;
  }
  if (TypeGraphique == 2) {
    const int z = NumerosZones[i];
    // Free arcs here are those with the zone on the left and the visible outside on the right;
    // they are deleted before the side update below.
    if (avecArcsLibres) {
      marques.assign(static_cast<std::size_t>(NombreArcs), 0);
      bool aucun = true;
      for (int a = 0; a < NombreArcs; ++a)
        if (Arcs[a] && Arcs[a]->ZoneGauche == z && Arcs[a]->ZoneDroite == Exterieur) {
          marques[static_cast<std::size_t>(a)] = 1;
          aucun = false;
        }
      if (!aucun) {
        ViderJournal();
        CompacterArcs(marques);
      }
    }
    // Each remaining side naming z is released, so a surviving neighbour stays on the left: with
    // z=25, (25,31) becomes (31,2), (25,2) becomes (0,0) and (21,25) becomes (21,2).
    for (int a = 0; a < NombreArcs; ++a) {
      CArc* arc = Arcs[a];
      if (!arc) continue;
      if (arc->ZoneGauche == z) {
        if (EstZone(arc->ZoneDroite)) {
          arc->ZoneGauche = arc->ZoneDroite;
          arc->ZoneDroite = Exterieur;
        } else {
          arc->ZoneGauche = arc->ZoneDroite = AucuneZone;
        }
      } else if (arc->ZoneDroite == z) {
        arc->ZoneDroite = Exterieur;
      }
    }
  }
  marques.assign(static_cast<std::size_t>(NombreObjets), 0);
  marques[static_cast<std::size_t>(i)] = 1;
  CompacterObjets(marques);
  Modifie = ARedessiner = 1;
  return 1;
}

// Merges zone b into zone a and deletes b's object, returning 1. Returns 0 when the document is
// closed or not type 2, when either number is below 20, when the numbers are equal, when either
// lacks an object, or when a requested check fails.
int CDocumentVecteur::ReunirDeuxZones(int a, int b, int memeCleValeur, int arcCommun) {
  if (!Ouvert || TypeGraphique != 2 || !EstZone(a) || !EstZone(b) || a == b) return 0;
  int ia = -1, ib = -1;
  for (int i = 0; i < NombreObjets; ++i) {
    if (NumerosZones[i] == a) ia = i;
    if (NumerosZones[i] == b) ib = i;
  }
  if (ia < 0 || ib < 0) return 0;
  // Type 2 compares values; any other type compares keys with strncmp, which stops at the first
  // NUL within TailleCle bytes.
  if (memeCleValeur) {
    if (TypeAttribut == 2) {
      if (Valeurs[ia] != Valeurs[ib]) return 0;
    } else {
      const std::size_t t = static_cast<std::size_t>(TailleCle);
      if (std::strncmp(Cles + static_cast<std::size_t>(ia) * t, Cles + static_cast<std::size_t>(ib) * t, t) != 0)
        return 0;
    }
  }
  // Requires at least one arc with a on one side and b on the other, in either order.
  if (arcCommun) {
    bool partage = false;
    for (int i = 0; i < NombreArcs && !partage; ++i) {
      const CArc* arc = Arcs[i];
      partage = arc && ((arc->ZoneGauche == a && arc->ZoneDroite == b) ||
                        (arc->ZoneGauche == b && arc->ZoneDroite == a));
    }
    if (!partage) return 0;
  }
  // Only the arcs that now have zone a on both sides lie inside the merged
  // zone; arcs with equal sides elsewhere (excluded ones) are kept.
  std::vector<unsigned char>& marques = Marques();
  marques.assign(static_cast<std::size_t>(NombreArcs), 0);
  for (int i = 0; i < NombreArcs; ++i) {
    CArc* arc = Arcs[i];
    if (!arc) continue;
    if (arc->ZoneGauche == b) arc->ZoneGauche = a;
    if (arc->ZoneDroite == b) arc->ZoneDroite = a;
    if (arc->ZoneGauche == a && arc->ZoneDroite == a) {
      marques[static_cast<std::size_t>(i)] = 1;
    } else if (arc->ZoneDroite < arc->ZoneGauche && EstZone(arc->ZoneDroite)) {
      // Swapping puts the lower zone number on the left, as InclureArcsSelectionnes also does:
      // merging 30 into 21 turns (25,30) into (25,21), which becomes (21,25) here.
      std::swap(arc->ZoneGauche, arc->ZoneDroite);
    }
  }
  // Called even when no arc is marked; after the renaming no arc names b, so deleting its object
  // leaves no side pointing at it.
  CompacterArcs(marques);
  marques.assign(static_cast<std::size_t>(NombreObjets), 0);
  marques[static_cast<std::size_t>(ib)] = 1;
  CompacterObjets(marques);
  ViderJournal();
  return 1;
}

// Every zone number slot up to MaxObjets is reset to the outside value and numbering restarts at
// 20, while the arcs are kept but excluded on both sides.
void CDocumentVecteur::SupprimerToutesZones() {
  if (!Ouvert || TypeGraphique != 2) return;
  NombreObjets = 0;
  ProchainNumeroZone = PremiereZone;
  std::fill(NumerosZones, NumerosZones + MaxObjets, Exterieur);
  for (int i = 0; i < NombreArcs; ++i)
    if (Arcs[i]) Arcs[i]->ZoneGauche = Arcs[i]->ZoneDroite = AucuneZone;
  ViderJournal();
}

void CDocumentVecteur::ExclureTousArcs() {
  if (!Ouvert || TypeGraphique != 2) return;
  for (int i = 0; i < NombreArcs; ++i)
    if (Arcs[i]) Arcs[i]->ZoneGauche = Arcs[i]->ZoneDroite = AucuneZone;
  ViderJournal();
}

// choix 0 deletes every arc, 1 those with zones on both sides, and 2 every arc outside the arc
// selection. Returns -1 for a closed or non-zone document, 0 for any other choix, and otherwise
// the count deleted.
int CDocumentVecteur::SupprimerTousArcs(int choix) {
  if (!Ouvert || TypeGraphique != 2) return -1;
  if (choix < 0 || choix > 2) return 0;
  std::vector<unsigned char>& marques = Marques();
  marques.assign(static_cast<std::size_t>(NombreArcs), choix == 0 || choix == 2 ? 1 : 0);
  if (choix == 1) {
    for (int i = 0; i < NombreArcs; ++i)
      if (Arcs[i] && EstZone(Arcs[i]->ZoneGauche) && EstZone(Arcs[i]->ZoneDroite)) marques[static_cast<std::size_t>(i)] = 1;
  } else if (choix == 2) {
    for (int j = 0; j < SelectionArcs.Nombre; ++j) {
      const int e = SelectionArcs.Elements[j];
      if (e >= 0 && e < NombreArcs) marques[static_cast<std::size_t>(e)] = 0;
    }
  }
  ViderJournal();
  const int supprimes = CompacterArcs(marques);
  if (choix != 2) ViderSelectionArcs();
  return supprimes;
}

int CDocumentVecteur::SupprimerArcsLibres() {
  if (!Ouvert || TypeGraphique != 2) return -1;
  std::vector<unsigned char>& marques = Marques();
  // An arc is free when neither side is a zone, as with (0,0), (2,0) or (0,2).
  marques.assign(static_cast<std::size_t>(NombreArcs), 0);
  for (int i = 0; i < NombreArcs; ++i)
    if (Arcs[i] && !EstZone(Arcs[i]->ZoneGauche) && !EstZone(Arcs[i]->ZoneDroite)) marques[static_cast<std::size_t>(i)] = 1;
  ViderJournal();
  return CompacterArcs(marques);
}

// Deletes the objects whose zone number appears on no side of any arc; with arcs (21,2) and
// (21,25) the sorted distinct sides are {2,21,25}, so an object of zone 30 goes.
int CDocumentVecteur::SupprimerCentroidesIsoles() {
  if (!Ouvert || TypeGraphique != 2) return -1;
  static std::vector<int> cotes;
  cotes.clear();
  for (int i = 0; i < NombreArcs; ++i)
    if (Arcs[i]) {
      cotes.push_back(Arcs[i]->ZoneGauche);
      cotes.push_back(Arcs[i]->ZoneDroite);
    }
  std::sort(cotes.begin(), cotes.end());
  cotes.erase(std::unique(cotes.begin(), cotes.end()), cotes.end());
  std::vector<unsigned char>& marques = Marques();
  marques.assign(static_cast<std::size_t>(NombreObjets), 0);
  for (int i = 0; i < NombreObjets; ++i)
    if (!std::binary_search(cotes.begin(), cotes.end(), NumerosZones[i])) marques[static_cast<std::size_t>(i)] = 1;
  // Arcs and journal untouched; the flags are the command's.
  const int modifie = Modifie, aRedessiner = ARedessiner;
  const int supprimes = CompacterObjets(marques);
  Modifie = modifie;
  ARedessiner = aRedessiner;
  return supprimes;
}

// Puts zone z on each selected arc that does not already border it. An arc with no zone on the
// left becomes (z,2), and one with a single zone gets both zones ordered low to high, so with z=21
// (25,2) becomes (21,25). Returns how many arcs were left as they were because both sides already
// held zones.
int CDocumentVecteur::InclureArcsSelectionnes(int z) {
  if (!Ouvert || TypeGraphique != 2 || z == -1) return 0;
  EnregistrerArcsSelectionnes();
  int laisses = 0;
  for (int j = 0; j < SelectionArcs.Nombre; ++j) {
    const int e = SelectionArcs.Elements[j];
    if (e < 0 || e >= NombreArcs || !Arcs[e]) continue;
    CArc& arc = *Arcs[e];
    if (arc.ZoneGauche == z || arc.ZoneDroite == z) continue;
    if (!EstZone(arc.ZoneGauche)) {
      arc.ZoneGauche = z;
      arc.ZoneDroite = Exterieur;
    } else if (!EstZone(arc.ZoneDroite)) {
      const int autre = arc.ZoneGauche;
      arc.ZoneGauche = std::min(autre, z);
      arc.ZoneDroite = std::max(autre, z);
    } else {
      ++laisses;
    }
    Modifie = ARedessiner = 1;
  }
  return laisses;
}

// Without avecZone every selected arc becomes (0,0); with it only sides naming z are released, by
// the same rule as object deletion. The flags are set for every valid selected arc, changed or
// not.
void CDocumentVecteur::ExclureArcsSelectionnes(int avecZone, int z) {
  if (!Ouvert || TypeGraphique != 2 || (avecZone && z == -1)) return;
  EnregistrerArcsSelectionnes();
  for (int j = 0; j < SelectionArcs.Nombre; ++j) {
    const int e = SelectionArcs.Elements[j];
    if (e < 0 || e >= NombreArcs || !Arcs[e]) continue;
    CArc& arc = *Arcs[e];
    if (!avecZone) {
      arc.ZoneGauche = arc.ZoneDroite = AucuneZone;
    } else if (arc.ZoneGauche == z) {
      if (EstZone(arc.ZoneDroite)) {
        arc.ZoneGauche = arc.ZoneDroite;
        arc.ZoneDroite = Exterieur;
      } else {
        arc.ZoneGauche = arc.ZoneDroite = AucuneZone;
      }
    } else if (arc.ZoneDroite == z) {
      arc.ZoneDroite = Exterieur;
    }
    Modifie = ARedessiner = 1;
  }
}
