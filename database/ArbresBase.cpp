/*
 * Builds the two tree controls in which the user picks a relation of the open database or an
 * attribute of one relation, following the arrangement codes of the user's view. Each filler
 * clears the tree, resets three cursors (position in the codes, last number placed, next group
 * name) and calls the recursive RemplirBranche once from the root. Each nested group is a
 * recursive call that reads the same cursors and returns on its 'f', so codes and numbers are
 * consumed in one left-to-right pass. Items whose type bits miss the caller's mask get the refused
 * icon and data 0, and the choice getters read the caret item's data.
 */
#include "database/ArbresBase.h"

#include "commun/Utilitaires.h"
#include "database/Dictionnaire.h"
#include "database/SessionBase.h"
#include "platform/Couleur.h"
#include "resources/IdentifiantsExplorateur.h"

#include <cstdio>
#include <cstring>

namespace arbres {

bool RelationPixel(int type) { return type == 5 || type == 15 || type == 25; }

// Types that differ by a multiple of ten share a kind here, for example 3, 13 and 23 are all
// points. Any unlisted type gets bits 0, so it is refused under every mask.
Genre GenreRelation(int type) {
  switch (type) {
    case 1: case 11: return {kMasqueTables, kIconeTable};
    case 2: case 12: case 22: return {kMasqueLignes, kIconeLignes};
    case 3: case 13: case 23: return {kMasquePoints, kIconePoints};
    case 4: case 6: case 14: case 16: case 24: case 26: return {kMasqueZones, kIconeZones};
    case 5: case 15: return {kMasquePixels, kIconePixels};
    case 25: return {kMasquePixels, kIconePixels3};
    case 7: case 17: case 27: return {kMasqueLignes2, kIconeLignes};
    default: return {0, kIconeRefuse};
  }
}

// On pixel relations types 6 and 7 also answer to 0x004, the bit of type 3, plus a bit of their
// own, so a mask of 0x004 accepts types 3, 6 and 7 there. The icons are indexes in the same strip
// as the Icone values.
Genre GenreAttribut(int type, bool pixel) {
  switch (type) {
    case 1: case 5: return {0x001, 12};
    case 2: return {0x002, 13};
    case 3: return {0x004, 14};
    case 4: return {0x008, 15};
    case 6: return pixel ? Genre{0x004 | 0x100, 14} : Genre{0x010, 17};
    case 7: return pixel ? Genre{0x004 | 0x200, 14} : Genre{0x020, 18};
    case 8: return pixel ? Genre{0x400, 16} : Genre{0x040, 19};
    case 9: return pixel ? Genre{0x008, 15} : Genre{0x080, 20};
    default: return {0, kIconeRefuse};
  }
}

void AttacherIcones(CImageList& images, CTreeCtrl& arbre) {
  // The strip is loaded only when the list has no handle yet, so refilling a tree reuses the
  // loaded list.
  if (!images.GetSafeHandle()) images.Create(IDB_ICONES_ARBRES, kBordIcone, 1, RGB(255, 255, 255));
  arbre.SetImageList(&images, TVSIL_NORMAL);
}

namespace {

HTREEITEM Inserer(CTreeCtrl& arbre, const char* texte, int icone, int donnee, HTREEITEM parent) {
  // The same icon is used selected and unselected, and the number is stored as item data that
  // Choix reads back.
  return arbre.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, texte, icone, icone, 0, 0,
                          static_cast<LPARAM>(donnee), parent, TVI_LAST);
}

void Vider(CTreeCtrl& arbre) {
  arbre.SelectItem(nullptr);
  arbre.DeleteAllItems();
}

int Choix(const CTreeCtrl& arbre) {
  HTREEITEM element = arbre.GetNextItem(nullptr, TVGN_CARET);
  // A tree with no caret item gives 0, like the root, groups and refused items.
  return element ? static_cast<int>(arbre.GetItemData(element)) : 0;
}

}  // namespace

}  // namespace arbres

using namespace arbres;

void CTreeCtrlRelation::RemplirRelations(SessionBase* base, int masque) {
  Vider(*this);
  m_base = base;
  m_masque = masque;
  // RemplirBranche resumes from these cursors on every call, so they must start at zero before the
  // root branch.
  m_code = m_relation = m_groupe = 0;
  AttacherIcones(m_images, *this);
  if (!base) return;
  HTREEITEM racine = Inserer(*this, base->NomBase, kIconeBase, 0, TVI_ROOT);
  RemplirBranche(racine);
  Expand(racine, TVE_EXPAND);
}

// Reads codes until an 'f' closes this branch or all kCodes are read, and ignores any other
// character. For example, codes b g b b f b place relation 1 at the root, a group holding 2 and 3,
// then 4 at the root.
void CTreeCtrlRelation::RemplirBranche(HTREEITEM parent) {
  const AccesRelationFpacc& acces = m_base->AccesVue;
  while (m_code < AccesRelationFpacc::kCodes) {
    const char code = acces.Codes[m_code++];
    if (code == 'b') {
      // Once every relation is placed, further 'b' codes place nothing.
      if (m_relation >= m_base->NombreRelations) continue;
      const int n = ++m_relation;
      const RelationDico* r = m_base->Relations[n];
      // An empty slot still uses up its number, so later items keep their own numbers.
      if (!r) continue;
      char texte[140];
      std::snprintf(texte, sizeof texte, "%3d. %s", n, r->Nom);
      const Genre g = GenreRelation(r->Type);
      const bool choisissable = (g.bits & m_masque) != 0;
      Inserer(*this, texte, choisissable ? g.icone : kIconeRefuse, choisissable ? n : 0, parent);
    } else if (code == 'g') {
      // A 'g' with no group name left creates no group, so the codes that follow it land in the
      // current branch.
      if (m_groupe >= acces.NombreGroupes || m_groupe >= AccesRelationFpacc::kGroupes) continue;
      char nom[34];
      // The 33-byte stored name is copied into a 34-byte buffer and its trailing spaces are
      // dropped before display.
      CopierTronque(nom, sizeof nom, acces.NomsGroupes[m_groupe++]);
      SupprimerEspacesFin(nom);
      RemplirBranche(Inserer(*this, nom, kIconeGroupe, 0, parent));
    } else if (code == 'f') {
      return;
    }
  }
}

int CTreeCtrlRelation::RelationChoisie() const { return Choix(*this); }

void CTreeCtrlAttribut::RemplirAttributs(SessionBase* base, int relation, int masque, int initial) {
  Vider(*this);
  m_base = base;
  m_relation = relation;
  m_masque = masque;
  m_initial = initial;
  m_code = m_attribut = m_groupe = 0;
  AttacherIcones(m_images, *this);
  // A missing base or an invalid or empty relation slot leaves the tree empty, with the icons
  // already attached.
  if (!base || relation < 1 || relation > base->NombreRelations || !base->Relations[relation]) return;
  const RelationDico& r = *base->Relations[relation];
  HTREEITEM racine = Inserer(*this, r.Nom, GenreRelation(r.Type).icone, 0, TVI_ROOT);
  RemplirBranche(racine);
  Expand(racine, TVE_EXPAND);
}

void CTreeCtrlAttribut::RemplirBranche(HTREEITEM parent) {
  const RelationDico& r = *m_base->Relations[m_relation];
  const AccesAttributFpacc& acces = r.AccesAttributs;
  // Decided once per branch because GenreAttribut maps four attribute types differently on pixel
  // relations.
  const bool pixel = RelationPixel(r.Type);
  while (m_code < AccesAttributFpacc::kCodes) {
    const char code = acces.Codes[m_code++];
    if (code == 'b') {
      if (m_attribut >= r.NombreAttributs) continue;
      const int n = ++m_attribut;
      const AttributDico* a = r.Attributs[n];
      if (!a) continue;
      char texte[40];
      // The buffer is small, so a long attribute name is cut to fit in the label.
      std::snprintf(texte, sizeof texte, "%3d. %s", n, a->Nom);
      const Genre g = GenreAttribut(a->Type, pixel);
      const bool choisissable = (g.bits & m_masque) != 0;
      HTREEITEM element = Inserer(*this, texte, choisissable ? g.icone : kIconeRefuse, choisissable ? n : 0, parent);
      // Only a selectable item can become the initial choice. Its group is expanded so the
      // selected item shows.
      if (choisissable && n == m_initial) {
        Expand(parent, TVE_EXPAND);
        SelectItem(element);
      }
    } else if (code == 'g') {
      if (m_groupe >= acces.NombreGroupes || m_groupe >= AccesAttributFpacc::kGroupes) continue;
      char nom[34];
      CopierTronque(nom, sizeof nom, acces.NomsGroupes[m_groupe++]);
      SupprimerEspacesFin(nom);
      RemplirBranche(Inserer(*this, nom, kIconeGroupe, 0, parent));
    } else if (code == 'f') {
      return;
    }
  }
}

int CTreeCtrlAttribut::AttributChoisi() const { return Choix(*this); }
