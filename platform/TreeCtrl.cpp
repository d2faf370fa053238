#include "platform/TreeCtrl.h"

#include "platform/FenetreQt.h"

#include <QKeyEvent>
#include <QTreeWidget>

namespace plateforme {

QImage ImageDeListe(const CImageList* liste, int i);

namespace {

// Both roles lie above Qt::UserRole, which holds the item's LPARAM data.
constexpr int RoleImage = Qt::UserRole + 1;
constexpr int RoleImageChoisie = Qt::UserRole + 2;

// A null item gives a null handle.
HTREEITEM H(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

// Fills only the handle and the data and sets mask to match; the other fields stay as the caller
// zeroed them. A null item gives lParam 0.
void RemplirTvItem(TVITEM& t, QTreeWidgetItem* item) {
  t.mask = TVIF_HANDLE | TVIF_PARAM;
  t.hItem = H(item);
  t.lParam = item ? static_cast<LPARAM>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

// Sends TVN_KEYDOWN with the virtual key for each key press. It returns false, so the tree still
// handles the key as well.
class FiltreArbre : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      NMTVKEYDOWN nm{};
      nm.wVKey = static_cast<WORD>(CleVirtuelle(static_cast<QKeyEvent*>(e)->key()));
      NotifierNm(static_cast<QWidget*>(o), &nm.hdr, TVN_KEYDOWN);
    }
    return false;
  }
};

}  // namespace

QWidget* CreerArbre(QWidget* fenetre, DWORD style) {
  auto* a = new QTreeWidget(fenetre);
  a->setHeaderHidden(true);
  a->setColumnCount(1);
  a->setRootIsDecorated(style & TVS_LINESATROOT);
  a->setSelectionMode(QAbstractItemView::SingleSelection);
  a->setUniformRowHeights(true);
  a->setExpandsOnDoubleClick(true);
  // Deselects every item but the new current one, so that selection and current item always agree.
  // Then sends TVN_SELCHANGED with action always TVC_UNKNOWN. When the current item becomes null,
  // itemNew carries a null handle and lParam 0.
  QObject::connect(a, &QTreeWidget::currentItemChanged, a, [a](QTreeWidgetItem* nouveau, QTreeWidgetItem* ancien) {
    if (nouveau) {
      for (QTreeWidgetItem* i : a->selectedItems())
        if (i != nouveau) i->setSelected(false);
      nouveau->setSelected(true);
    }
    NMTREEVIEW nm{};
    nm.action = TVC_UNKNOWN;
    RemplirTvItem(nm.itemOld, ancien);
    RemplirTvItem(nm.itemNew, nouveau);
    NotifierNm(a, &nm.hdr, TVN_SELCHANGED);
  });
  QObject::connect(a, &QTreeWidget::itemClicked, a, [a] {
    NMHDR nm{};
    NotifierNm(a, &nm, NM_CLICK);
  });
  QObject::connect(a, &QTreeWidget::itemDoubleClicked, a, [a] {
    NMHDR nm{};
    NotifierNm(a, &nm, NM_DBLCLK);
  });
  // A right click makes the item under the mouse current, then notifies.
  a->setContextMenuPolicy(Qt::CustomContextMenu);
  // The item under the mouse becomes current before NM_RCLICK, so a TVN_SELCHANGED comes first and
  // the handler can read the item with GetSelectedItem. A click on empty space leaves the current
  // item unchanged.
  QObject::connect(a, &QWidget::customContextMenuRequested, a, [a](const QPoint& p) {
    if (QTreeWidgetItem* item = a->itemAt(p)) a->setCurrentItem(item);
    NMHDR nm{};
    NotifierNm(a, &nm, NM_RCLICK);
  });
  QObject::connect(a, &QTreeWidget::itemExpanded, a, [a](QTreeWidgetItem* item) {
    NMTREEVIEW nm{};
    nm.action = TVE_EXPAND;
    RemplirTvItem(nm.itemNew, item);
    NotifierNm(a, &nm.hdr, TVN_ITEMEXPANDED);
  });
  // One filter serves every tree; it is created once and never deleted, and it holds no state.
  static FiltreArbre* filtre = new FiltreArbre;
  a->installEventFilter(filtre);
  return a;
}

}  // namespace plateforme

using namespace plateforme;

namespace {

// qobject_cast gives null when the handle's widget is not a QTreeWidget, and callers then return
// FALSE, null or 0.
QTreeWidget* Arbre(HWND h) { return qobject_cast<QTreeWidget*>(Widget(h)); }
// Null and the markers TVI_ROOT (-0x10000) to TVI_SORT (-0xFFFD) all map to nullptr; for example,
// TVI_ROOT as a parent means top level.
QTreeWidgetItem* I(HTREEITEM h) {
  auto v = reinterpret_cast<std::intptr_t>(h);
  return (v <= 0 && v >= -0x10000) ? nullptr : reinterpret_cast<QTreeWidgetItem*>(h);
}

// The icon comes from the image index in RoleImage; a null image from the list gives an empty
// icon.
void AppliquerImage(QTreeWidget* a, QTreeWidgetItem* item) {
  auto* liste = static_cast<CImageList*>(a->property("vt_images").value<void*>());
  QImage image = ImageDeListe(liste, item->data(0, RoleImage).toInt());
  item->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

}  // namespace

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR texte, HTREEITEM parent, HTREEITEM apres) {
  return InsertItem(TVIF_TEXT, texte, 0, 0, 0, 0, 0, parent, apres);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR texte, int image, int imageChoisie, HTREEITEM parent, HTREEITEM apres) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, texte, image, imageChoisie, 0, 0, 0, parent, apres);
}

// masque decides which arguments are used; text, data and both image indices default to empty or 0
// when their bit is absent.
HTREEITEM CTreeCtrl::InsertItem(UINT masque, LPCTSTR texte, int image, int imageChoisie, UINT etat, UINT masqueEtat,
                                LPARAM donnee, HTREEITEM parent, HTREEITEM apres) {
  QTreeWidget* a = Arbre(m_hWnd);
  if (!a) return nullptr;
  QTreeWidgetItem* p = I(parent);
  auto* item = new QTreeWidgetItem;
  item->setText(0, VersQString((masque & TVIF_TEXT) && texte ? texte : ""));
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>((masque & TVIF_PARAM) ? static_cast<qulonglong>(donnee) : 0));
  item->setData(0, RoleImage, (masque & TVIF_IMAGE) ? image : 0);
  item->setData(0, RoleImageChoisie, (masque & TVIF_SELECTEDIMAGE) ? imageChoisie : 0);
  // By default the item goes after the last sibling, which covers TVI_LAST and any handle that is
  // not recognised.
  int n = p ? p->childCount() : a->topLevelItemCount();
  int position = n;
  if (apres == TVI_FIRST) {
    position = 0;
  } else if (apres == TVI_SORT) {
    std::string t = DepuisQString(item->text(0));
    position = 0;
    while (position < n) {
      QTreeWidgetItem* frere = p ? p->child(position) : a->topLevelItem(position);
      if (ComparerTri(DepuisQString(frere->text(0)), t) > 0) break;
      ++position;
    }
  } else if (QTreeWidgetItem* precedent = I(apres)) {
    int i = p ? p->indexOfChild(precedent) : a->indexOfTopLevelItem(precedent);
    if (i >= 0) position = i + 1;
  }
  // The blocker lasts until return, so neither the insertion nor the setExpanded below sends a
  // notification.
  QSignalBlocker bloc(a);
  if (p) p->insertChild(position, item);
  else a->insertTopLevelItem(position, item);
  AppliquerImage(a, item);
  if ((masque & TVIF_STATE) && (masqueEtat & TVIS_EXPANDED)) item->setExpanded(etat & TVIS_EXPANDED);
  return reinterpret_cast<HTREEITEM>(item);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM h) {
  QTreeWidget* a = Arbre(m_hWnd);
  if (!a) return FALSE;
  // TVI_ROOT clears the whole tree.
  if (h == TVI_ROOT) return DeleteAllItems();
  QTreeWidgetItem* item = I(h);
  if (!item) return FALSE;
  // Deleting the item also deletes its children, whose handles are then no longer valid. Signals
  // are not blocked here, so removing the current item can send TVN_SELCHANGED.
  delete item;
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  QTreeWidget* a = Arbre(m_hWnd);
  if (!a) return FALSE;
  QSignalBlocker bloc(a);
  a->clear();
  return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM h) const {
  QTreeWidgetItem* item = I(h);
  return item ? CString(DepuisQString(item->text(0))) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM h, LPCTSTR texte) {
  QTreeWidgetItem* item = I(h);
  if (!item) return FALSE;
  item->setText(0, VersQString(texte));
  return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM h, DWORD_PTR donnee) {
  QTreeWidgetItem* item = I(h);
  if (!item) return FALSE;
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(donnee));
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM h) const {
  QTreeWidgetItem* item = I(h);
  // An unknown handle gives 0.
  return item ? static_cast<DWORD_PTR>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM h, int image, int imageChoisie) {
  QTreeWidgetItem* item = I(h);
  if (!item) return FALSE;
  item->setData(0, RoleImage, image);
  item->setData(0, RoleImageChoisie, imageChoisie);
  AppliquerImage(Arbre(m_hWnd), item);
  return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM h, int& image, int& imageChoisie) const {
  QTreeWidgetItem* item = I(h);
  if (!item) return FALSE;
  image = item->data(0, RoleImage).toInt();
  imageChoisie = item->data(0, RoleImageChoisie).toInt();
  return TRUE;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM h, UINT etat, UINT masque) {
  QTreeWidgetItem* item = I(h);
  if (!item) return FALSE;
  // setExpanded is not blocked here, so expanding sends TVN_ITEMEXPANDED; collapsing sends
  // nothing, because only itemExpanded is connected.
  if (masque & TVIS_EXPANDED) item->setExpanded(etat & TVIS_EXPANDED);
  if (masque & TVIS_BOLD) {
    QFont f = item->font(0);
    f.setBold(etat & TVIS_BOLD);
    item->setFont(0, f);
  }
  // Only setting the selection acts; clearing TVIS_SELECTED leaves the selection as it is.
  if ((masque & TVIS_SELECTED) && (etat & TVIS_SELECTED)) SelectItem(h);
  return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM h, UINT masque) const {
  QTreeWidgetItem* item = I(h);
  if (!item) return 0;
  UINT etat = 0;
  if (item->isExpanded()) etat |= TVIS_EXPANDED;
  if (item->isSelected()) etat |= TVIS_SELECTED;
  if (item->font(0).bold()) etat |= TVIS_BOLD;
  // Only the expanded, selected and bold bits are reported, filtered by masque.
  return etat & masque;
}

UINT CTreeCtrl::GetCount() const {
  QTreeWidget* a = Arbre(m_hWnd);
  if (!a) return 0;
  UINT n = 0;
  // Counts every item at every depth, whether collapsed or not.
  for (QTreeWidgetItemIterator it(a); *it; ++it) ++n;
  return n;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM h) const {
  QTreeWidgetItem* item = I(h);
  return item && item->childCount() > 0;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
  QTreeWidget* a = Arbre(m_hWnd);
  return a && a->topLevelItemCount() ? H(a->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM h) const {
  // Null or TVI_ROOT gives the first top-level item.
  if (h == TVI_ROOT || !h) return GetRootItem();
  QTreeWidgetItem* item = I(h);
  return item && item->childCount() ? H(item->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM h) const {
  QTreeWidgetItem* item = I(h);
  QTreeWidget* a = Arbre(m_hWnd);
  if (!item || !a) return nullptr;
  if (QTreeWidgetItem* p = item->parent()) {
    int i = p->indexOfChild(item);
    return i + 1 < p->childCount() ? H(p->child(i + 1)) : nullptr;
  }
  int i = a->indexOfTopLevelItem(item);
  return i + 1 < a->topLevelItemCount() ? H(a->topLevelItem(i + 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM h) const {
  QTreeWidgetItem* item = I(h);
  QTreeWidget* a = Arbre(m_hWnd);
  if (!item || !a) return nullptr;
  if (QTreeWidgetItem* p = item->parent()) {
    int i = p->indexOfChild(item);
    return i > 0 ? H(p->child(i - 1)) : nullptr;
  }
  int i = a->indexOfTopLevelItem(item);
  return i > 0 ? H(a->topLevelItem(i - 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM h) const {
  QTreeWidgetItem* item = I(h);
  return item ? H(item->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM h, UINT code) const {
  switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(h);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(h);
    case TVGN_PARENT: return GetParentItem(h);
    case TVGN_CHILD: return GetChildItem(h);
    case TVGN_CARET: return GetSelectedItem();
    // Gives the first top-level item, whatever the scroll position.
    case TVGN_FIRSTVISIBLE: return GetRootItem();
    // Any other code gives null.
    default: return nullptr;
  }
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  QTreeWidget* a = Arbre(m_hWnd);
  return a ? H(a->currentItem()) : nullptr;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM h) {
  QTreeWidget* a = Arbre(m_hWnd);
  if (!a) return FALSE;
  QTreeWidgetItem* item = I(h);
  // A null or special handle clears both the current item and the selection, which sends
  // TVN_SELCHANGED with a null new item.
  if (!item) {
    a->setCurrentItem(nullptr);
    a->clearSelection();
    return TRUE;
  }
  // The ancestors are expanded first so scrollToItem can reach the item; each expansion sends
  // TVN_ITEMEXPANDED.
  for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
  a->setCurrentItem(item);
  a->scrollToItem(item);
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM h, UINT code) {
  QTreeWidgetItem* item = I(h);
  if (!item) return FALSE;
  // Only the two low bits are tested: 1 collapses, 2 expands and 3 toggles. A value of 0 there
  // returns FALSE.
  switch (code & 3) {
    case TVE_EXPAND: item->setExpanded(true); break;
    case TVE_COLLAPSE: item->setExpanded(false); break;
    case TVE_TOGGLE: item->setExpanded(!item->isExpanded()); break;
    default: return FALSE;
  }
  return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM h) {
  QTreeWidgetItem* item = I(h);
  QTreeWidget* a = Arbre(m_hWnd);
  if (!item || !a) return FALSE;
  for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
  a->scrollToItem(item);
  return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* drapeaux) const {
  QTreeWidget* a = Arbre(m_hWnd);
  if (drapeaux) *drapeaux = TVHT_NOWHERE;
  if (!a) return nullptr;
  // The point is in the tree's own coordinates and is mapped into the viewport that itemAt uses.
  // Any hit is reported as TVHT_ONITEMLABEL.
  QTreeWidgetItem* item = a->itemAt(a->viewport()->mapFrom(a, QPoint(point.x, point.y)));
  if (item && drapeaux) *drapeaux = TVHT_ONITEMLABEL;
  return H(item);
}

// The kind argument is ignored, so a tree has one list. The icon size follows image 0, and every
// item's icon is rebuilt from the new list. The previous list is returned.
CImageList* CTreeCtrl::SetImageList(CImageList* liste, int) {
  QTreeWidget* a = Arbre(m_hWnd);
  if (!a) return nullptr;
  auto* avant = static_cast<CImageList*>(a->property("vt_images").value<void*>());
  a->setProperty("vt_images", QVariant::fromValue<void*>(liste));
  QImage premiere = ImageDeListe(liste, 0);
  if (!premiere.isNull()) a->setIconSize(premiere.size());
  for (QTreeWidgetItemIterator it(a); *it; ++it) AppliquerImage(a, *it);
  return avant;
}

CImageList* CTreeCtrl::GetImageList(int) const {
  QTreeWidget* a = Arbre(m_hWnd);
  return a ? static_cast<CImageList*>(a->property("vt_images").value<void*>()) : nullptr;
}
