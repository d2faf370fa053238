// The trees in which the user picks a relation or an attribute of the open
// database, arranged by the groups of the user's view ("fpacc"). An item
// carries its relation or attribute number as item data; the root, groups
// and items the type mask refuses (shown with a red cross) carry 0.
#pragma once

#include "platform/ImageList.h"
#include "platform/TreeCtrl.h"

class SessionBase;

namespace arbres {

// Icons of the strip (bitmap 184, 18 x 18 pixels, white transparent).
enum Icone {
  kIconeBase = 0,
  kIconeRefuse = 1,
  kIconePixels = 2,
  kIconeZones = 3,
  kIconePoints = 4,
  kIconeLignes = 5,
  kIconeTable = 6,
  kIconePixels3 = 7,
  kIconeGroupe = 8,
  kIconeVisibleMarque = 22,
  kIconeVisible = 23,
  kIconeCacheMarque = 24,
  kIconeCache = 25,
};
constexpr int kBordIcone = 18;

// Relation-type masks in use.
constexpr int kMasqueZones = 0x01;
constexpr int kMasqueLignes = 0x02;
constexpr int kMasquePoints = 0x04;
constexpr int kMasqueTables = 0x08;
constexpr int kMasquePixels = 0x10;
constexpr int kMasqueLignes2 = 0x20;
constexpr int kMasqueObjets = 0x27;
constexpr int kMasqueSaufTables = 0xFFF7;
constexpr int kMasqueTout = 0xFFFF;

struct Genre {
  int bits;   // mask bits that make the item selectable, 0 never
  int icone;
};
// A relation type's bit and icon.
Genre GenreRelation(int type);
// An attribute type's bits and icon; four types differ on pixel relations.
Genre GenreAttribut(int type, bool relationPixel);
bool RelationPixel(int type);

// Loads the strip into an image list once and gives it to the tree.
void AttacherIcones(CImageList& images, CTreeCtrl& arbre);

}  // namespace arbres

class CTreeCtrlRelation : public CTreeCtrl {
 public:
  ~CTreeCtrlRelation() override = default;
  void RemplirRelations(SessionBase* base, int masque);
  // The caret item's relation number (0: none, root, group or refused).
  int RelationChoisie() const;

 private:
  void RemplirBranche(HTREEITEM parent);
  CImageList m_images;
  SessionBase* m_base = nullptr;
  int m_masque = 0;
  int m_code = 0, m_relation = 0, m_groupe = 0;
};

class CTreeCtrlAttribut : public CTreeCtrl {
 public:
  ~CTreeCtrlAttribut() override = default;
  void RemplirAttributs(SessionBase* base, int relation, int masque, int initial);
  int AttributChoisi() const;

 private:
  void RemplirBranche(HTREEITEM parent);
  CImageList m_images;
  SessionBase* m_base = nullptr;
  int m_relation = 0;
  int m_initial = 0;
  int m_masque = 0;
  int m_code = 0, m_attribut = 0, m_groupe = 0;
};
