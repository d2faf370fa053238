/*
 * Implements CListCtrl on a QTreeWidget used as a flat list. Each row is a top-level item:
 * sub-item texts are its column texts, the item data sits under Qt::UserRole in column 0, and the
 * image index sits under RoleImage. The column count, the image list pointer and the extended
 * style live as dynamic properties on the widget ("vt_colonnes", "vt_images", "vt_etendu").
 * CreerListeVue builds the widget and turns Qt signals and key presses into list-view notification
 * structures passed to NotifierNm. Each CListCtrl method finds the widget again from m_hWnd
 * through Vue, and returns FALSE, -1, 0 or null when there is no widget or the row is out of
 * range.
 */
#include "platform/ListCtrl.h"

#include "platform/FenetreQt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

#include <cstring>

namespace plateforme {

// Image i of liste as a QImage; AppliquerImage takes a null image to mean the row shows no icon.
QImage ImageDeListe(const CImageList* liste, int i);

namespace {

// Role of the image index in column 0, one past Qt::UserRole, which holds the item data; a new row
// starts at -1.
constexpr int RoleImage = Qt::UserRole + 1;

// Null where Widget(h) gives nothing or gives a widget that is no QTreeWidget, since qobject_cast
// returns null on a type mismatch.
QTreeWidget* Vue(HWND h) { return qobject_cast<QTreeWidget*>(Widget(h)); }

// uChanged is always LVIF_STATE; lParam is the row's item data when index names a row, else stays
// 0 from the zero initialisation.
void NotifierElement(QTreeWidget* v, UINT code, int index, UINT nouvel, UINT ancien) {
  NMLISTVIEW nm{};
  nm.iItem = index;
  nm.iSubItem = 0;
  nm.uNewState = nouvel;
  nm.uOldState = ancien;
  nm.uChanged = LVIF_STATE;
  if (index >= 0 && index < v->topLevelItemCount())
    nm.lParam = static_cast<LPARAM>(v->topLevelItem(index)->data(0, Qt::UserRole).toULongLong());
  NotifierNm(v, &nm.hdr, code);
}

// iItem is -1 when the click landed on no row; ptAction is where the cursor is when the
// notification is built, not the event's own position.
void NotifierActivation(QTreeWidget* v, UINT code, QTreeWidgetItem* item, int colonne) {
  NMITEMACTIVATE nm{};
  nm.iItem = item ? v->indexOfTopLevelItem(item) : -1;
  nm.iSubItem = colonne;
  // Global to viewport, then viewport to widget: the point ends in widget coordinates, the same
  // ones HitTest maps back into the viewport.
  QPoint p = v->viewport()->mapTo(v, v->viewport()->mapFromGlobal(QCursor::pos()));
  nm.ptAction = POINT{p.x(), p.y()};
  NotifierNm(v, &nm.hdr, code);
}

// Sends LVN_KEYDOWN with the key's virtual code for every key press and returns false, so the tree
// still handles the key itself (arrows still move the current row); flags stays 0.
class FiltreVue : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* v = static_cast<QTreeWidget*>(o);
      NMLVKEYDOWN nm{};
      nm.wVKey = static_cast<WORD>(CleVirtuelle(static_cast<QKeyEvent*>(e)->key()));
      NotifierNm(v, &nm.hdr, LVN_KEYDOWN);
    }
    return false;
  }
};

}  // namespace

// LVS_SINGLESEL picks single selection; headers show only in report view without
// LVS_NOCOLUMNHEADER, and outside report view the one column stretches to the widget's width.
QWidget* CreerListeVue(QWidget* fenetre, DWORD style) {
  auto* v = new QTreeWidget(fenetre);
  v->setRootIsDecorated(false);
  v->setUniformRowHeights(true);
  v->setItemsExpandable(false);
  v->setAllColumnsShowFocus(true);
  v->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                              : QAbstractItemView::ExtendedSelection);
  // The widget starts with one column while "vt_colonnes" reads 0 (an unset property converts to
  // 0), so the first InsertColumn titles this column instead of adding one.
  v->setColumnCount(1);
  v->header()->setStretchLastSection(false);
  v->header()->setSectionsMovable(false);
  bool rapport = (style & LVS_TYPEMASK) == LVS_REPORT;
  v->setHeaderHidden(!rapport || (style & LVS_NOCOLUMNHEADER));
  if (!rapport) v->header()->setSectionResizeMode(QHeaderView::Stretch);
  // selectionChanged gives one index per column of each row; keeping column 0 only sends one
  // notification per row. Removals go first: moving the selection from row 2 to row 5 sends row 2
  // (new 0, old LVIS_SELECTED), then row 5.
  QObject::connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, v,
                   [v](const QItemSelection& choisis, const QItemSelection& retires) {
                     for (const QModelIndex& i : retires.indexes())
                       if (i.column() == 0) NotifierElement(v, LVN_ITEMCHANGED, i.row(), 0, LVIS_SELECTED);
                     for (const QModelIndex& i : choisis.indexes())
                       if (i.column() == 0) NotifierElement(v, LVN_ITEMCHANGED, i.row(), LVIS_SELECTED, 0);
                   });
  QObject::connect(v, &QTreeWidget::itemClicked, v,
                   [v](QTreeWidgetItem* item, int col) { NotifierActivation(v, NM_CLICK, item, col); });
  QObject::connect(v, &QTreeWidget::itemDoubleClicked, v,
                   [v](QTreeWidgetItem* item, int col) { NotifierActivation(v, NM_DBLCLK, item, col); });
  // A right click selects the row under the mouse, as in Windows, then
  // notifies.
  v->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(v, &QWidget::customContextMenuRequested, v, [v](const QPoint& p) {
    QTreeWidgetItem* item = v->itemAt(p);
    if (item) v->setCurrentItem(item);
    NotifierActivation(v, NM_RCLICK, item, 0);
  });
  QObject::connect(v->header(), &QHeaderView::sectionClicked, v, [v](int col) {
    NMLISTVIEW nm{};
    nm.iItem = -1;
    nm.iSubItem = col;
    NotifierNm(v, &nm.hdr, LVN_COLUMNCLICK);
  });
  // A single filter object, made on the first call, serves every list view; it keeps no state,
  // since the widget arrives as the event's object.
  static FiltreVue* filtre = new FiltreVue;
  v->installEventFilter(filtre);
  return v;
}

}  // namespace plateforme

using namespace plateforme;

namespace {

// Row i of v, or null when v is null or i lies outside 0 to count-1.
QTreeWidgetItem* Element(QTreeWidget* v, int i) {
  return (v && i >= 0 && i < v->topLevelItemCount()) ? v->topLevelItem(i) : nullptr;
}

// Reads the image list from "vt_images" on every call, so SetImageList can re-run it on every row
// and pick up rows inserted before the list was set.
void AppliquerImage(QTreeWidget* v, QTreeWidgetItem* item) {
  auto* liste = static_cast<CImageList*>(v->property("vt_images").value<void*>());
  int i = item->data(0, RoleImage).toInt();
  QImage image = ImageDeListe(liste, i);
  item->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

}  // namespace

// "vt_colonnes" counts the caller's columns, not the widget's. Example: n=2, colonne=1 gives 3
// widget columns; column 2 takes column 1's title, alignment and cell texts, then column 1 is
// emptied and titled. The last parameter is unused, and a width of -1 leaves Qt's width in place.
int CListCtrl::InsertColumn(int colonne, LPCTSTR titre, int format, int largeur, int) {
  QTreeWidget* v = Vue(m_hWnd);
  if (!v) return -1;
  int n = v->property("vt_colonnes").toInt();
  // A position past the end appends and a negative one inserts first, and the clamped position is
  // what gets returned.
  colonne = std::clamp(colonne, 0, n);
  if (n > 0) v->setColumnCount(n + 1);
  // Columns after the new one move right, with their texts.
  QTreeWidgetItem* entete = v->headerItem();
  for (int c = n; c > colonne; --c) {
    entete->setText(c, entete->text(c - 1));
    entete->setTextAlignment(c, Qt::Alignment(entete->textAlignment(c - 1)));
    for (int i = 0; i < v->topLevelItemCount(); ++i) v->topLevelItem(i)->setText(c, v->topLevelItem(i)->text(c - 1));
  }
  // After the shift, each row's new column still holds a copy of its old text, so it is emptied;
  // when n is 0 nothing is cleared and text already in column 0 becomes the first column's.
  for (int i = 0; n > 0 && i < v->topLevelItemCount(); ++i) v->topLevelItem(i)->setText(colonne, QString());
  entete->setText(colonne, VersQString(titre));
  Qt::Alignment a = format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
  entete->setTextAlignment(colonne, a | Qt::AlignVCenter);
  v->setProperty("vt_colonnes", n + 1);
  if (largeur >= 0) v->setColumnWidth(colonne, largeur);
  return colonne;
}

// Moves titles and cell texts one column left from colonne, then drops the last widget column; the
// widget keeps at least one column even when "vt_colonnes" falls to 0, and the next InsertColumn
// reuses it.
BOOL CListCtrl::DeleteColumn(int colonne) {
  QTreeWidget* v = Vue(m_hWnd);
  int n = v ? v->property("vt_colonnes").toInt() : 0;
  if (colonne < 0 || colonne >= n) return FALSE;
  QTreeWidgetItem* entete = v->headerItem();
  for (int c = colonne; c + 1 < n; ++c) {
    entete->setText(c, entete->text(c + 1));
    for (int i = 0; i < v->topLevelItemCount(); ++i) v->topLevelItem(i)->setText(c, v->topLevelItem(i)->text(c + 1));
  }
  v->setColumnCount(std::max(1, n - 1));
  v->setProperty("vt_colonnes", n - 1);
  return TRUE;
}

// Any negative width sizes the column to its contents; the range check uses the widget's column
// count, not "vt_colonnes".
BOOL CListCtrl::SetColumnWidth(int colonne, int largeur) {
  QTreeWidget* v = Vue(m_hWnd);
  if (!v || colonne < 0 || colonne >= v->columnCount()) return FALSE;
  if (largeur < 0) v->resizeColumnToContents(colonne);
  else v->setColumnWidth(colonne, largeur);
  return TRUE;
}

int CListCtrl::GetColumnWidth(int colonne) const {
  QTreeWidget* v = Vue(m_hWnd);
  return v ? v->columnWidth(colonne) : 0;
}

int CListCtrl::InsertItem(int index, LPCTSTR texte) {
  LVITEM e{};
  e.mask = LVIF_TEXT;
  e.iItem = index;
  e.pszText = const_cast<LPSTR>(texte);
  return InsertItem(&e);
}

// Like the two-argument form, but the mask also carries LVIF_IMAGE, so SetItem stores the index
// and applies the icon.
int CListCtrl::InsertItem(int index, LPCTSTR texte, int image) {
  LVITEM e{};
  e.mask = LVIF_TEXT | LVIF_IMAGE;
  e.iItem = index;
  e.pszText = const_cast<LPSTR>(texte);
  e.iImage = image;
  return InsertItem(&e);
}

// The row is clamped to 0..count, so with 3 rows an iItem of 10 inserts at row 3 and returns 3.
// The new row starts with data 0 and image -1; SetItem then applies the caller's mask at the
// clamped row with sub-item 0, including any LVIF_STATE.
int CListCtrl::InsertItem(const LVITEM* e) {
  QTreeWidget* v = Vue(m_hWnd);
  if (!v || !e) return -1;
  int index = std::clamp(e->iItem, 0, v->topLevelItemCount());
  auto* item = new QTreeWidgetItem;
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(0));
  item->setData(0, RoleImage, -1);
  {
    // While the row is placed, no selectionChanged signal reaches the lambda in CreerListeVue, so
    // the insertion itself notifies nothing; the state applied afterwards through SetItem does.
    QSignalBlocker bloc(v->selectionModel());
    v->insertTopLevelItem(index, item);
  }
  LVITEM copie = *e;
  copie.iItem = index;
  copie.iSubItem = 0;
  SetItem(&copie);
  return index;
}

// Text goes to the sub-item's column, with a null pszText stored as empty. Data and image always
// go to column 0 whatever iSubItem is. State is handled by SetItemState, whose selection changes
// do notify.
BOOL CListCtrl::SetItem(const LVITEM* e) {
  QTreeWidget* v = Vue(m_hWnd);
  QTreeWidgetItem* item = v && e ? Element(v, e->iItem) : nullptr;
  if (!item) return FALSE;
  if (e->mask & LVIF_TEXT) item->setText(e->iSubItem, VersQString(e->pszText ? e->pszText : ""));
  if (e->mask & LVIF_PARAM) item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(e->lParam)));
  if (e->mask & LVIF_IMAGE) {
    item->setData(0, RoleImage, e->iImage);
    AppliquerImage(v, item);
  }
  if (e->mask & LVIF_STATE) SetItemState(e->iItem, e->state, e->stateMask);
  return TRUE;
}

// Text is copied into pszText through the buffer form of GetItemText, which cuts it to
// cchTextMax-1 bytes. The returned state is limited to stateMask.
BOOL CListCtrl::GetItem(LVITEM* e) const {
  QTreeWidget* v = Vue(m_hWnd);
  QTreeWidgetItem* item = v && e ? Element(v, e->iItem) : nullptr;
  if (!item) return FALSE;
  if ((e->mask & LVIF_TEXT) && e->pszText && e->cchTextMax > 0) GetItemText(e->iItem, e->iSubItem, e->pszText, e->cchTextMax);
  if (e->mask & LVIF_PARAM) e->lParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toULongLong());
  if (e->mask & LVIF_IMAGE) e->iImage = item->data(0, RoleImage).toInt();
  if (e->mask & LVIF_STATE) e->state = GetItemState(e->iItem, e->stateMask);
  return TRUE;
}

BOOL CListCtrl::SetItemText(int index, int sousElement, LPCTSTR texte) {
  QTreeWidgetItem* item = Element(Vue(m_hWnd), index);
  if (!item || sousElement < 0) return FALSE;
  item->setText(sousElement, VersQString(texte));
  return TRUE;
}

// Empty for a missing row; the text is turned back into the system's bytes by DepuisQString.
CString CListCtrl::GetItemText(int index, int sousElement) const {
  QTreeWidgetItem* item = Element(Vue(m_hWnd), index);
  return item ? CString(DepuisQString(item->text(sousElement))) : CString();
}

// Copies at most taille-1 bytes and always ends them with 0: "abcdef" with taille 4 gives "abc"
// and returns 3. A null buffer or a taille of zero or less writes nothing and returns 0.
int CListCtrl::GetItemText(int index, int sousElement, LPTSTR tampon, int taille) const {
  if (!tampon || taille <= 0) return 0;
  std::string t = GetItemText(index, sousElement).Texte();
  int n = std::min<int>(static_cast<int>(t.size()), taille - 1);
  std::memcpy(tampon, t.data(), static_cast<std::size_t>(n));
  tampon[n] = 0;
  return n;
}

// Stored as qulonglong under Qt::UserRole in column 0, the same slot NotifierElement reads into
// lParam.
BOOL CListCtrl::SetItemData(int index, DWORD_PTR donnee) {
  QTreeWidgetItem* item = Element(Vue(m_hWnd), index);
  if (!item) return FALSE;
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(donnee));
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  QTreeWidgetItem* item = Element(Vue(m_hWnd), index);
  return item ? static_cast<DWORD_PTR>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItemImage(int index, int image) {
  QTreeWidgetItem* item = Element(Vue(m_hWnd), index);
  if (!item) return FALSE;
  item->setData(0, RoleImage, image);
  AppliquerImage(Vue(m_hWnd), item);
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  QTreeWidget* v = Vue(m_hWnd);
  return v ? v->topLevelItemCount() : 0;
}

// Rows below the deleted one move up one index; the blocker keeps the removal of a selected row
// from sending LVN_ITEMCHANGED.
BOOL CListCtrl::DeleteItem(int index) {
  QTreeWidget* v = Vue(m_hWnd);
  QTreeWidgetItem* item = Element(v, index);
  if (!item) return FALSE;
  QSignalBlocker bloc(v->selectionModel());
  delete v->takeTopLevelItem(index);
  return TRUE;
}

// Removes every row without notifying; the columns and "vt_colonnes" stay as they were.
BOOL CListCtrl::DeleteAllItems() {
  QTreeWidget* v = Vue(m_hWnd);
  if (!v) return FALSE;
  QSignalBlocker bloc(v->selectionModel());
  v->clear();
  return TRUE;
}

// Only LVIS_SELECTED and LVIS_FOCUSED are honoured. Focus can be given but not taken away, and
// NoUpdate moves the current row without touching the selection. Selection changes here are not
// blocked, so each one sends LVN_ITEMCHANGED. Index -1 applies the state to every row.
BOOL CListCtrl::SetItemState(int index, UINT etat, UINT masque) {
  QTreeWidget* v = Vue(m_hWnd);
  if (!v) return FALSE;
  auto appliquer = [&](QTreeWidgetItem* item) {
    if (masque & LVIS_SELECTED) item->setSelected(etat & LVIS_SELECTED);
    if ((masque & LVIS_FOCUSED) && (etat & LVIS_FOCUSED))
      v->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  };
  if (index == -1) {
    for (int i = 0; i < v->topLevelItemCount(); ++i) appliquer(v->topLevelItem(i));
    return TRUE;
  }
  QTreeWidgetItem* item = Element(v, index);
  if (!item) return FALSE;
  appliquer(item);
  return TRUE;
}

// Built from the live selection and current row, then limited to masque, so a mask of 0 always
// gives 0.
UINT CListCtrl::GetItemState(int index, UINT masque) const {
  QTreeWidget* v = Vue(m_hWnd);
  QTreeWidgetItem* item = Element(v, index);
  if (!item) return 0;
  UINT etat = 0;
  if (item->isSelected()) etat |= LVIS_SELECTED;
  if (v->currentItem() == item) etat |= LVIS_FOCUSED;
  return etat & masque;
}

// Looks forward only, from index+1, so -1 starts at row 0. Both flags must hold when both are
// given, and 0 (LVNI_ALL) returns the very next row.
int CListCtrl::GetNextItem(int index, int drapeaux) const {
  QTreeWidget* v = Vue(m_hWnd);
  if (!v) return -1;
  for (int i = index + 1; i < v->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = v->topLevelItem(i);
    if ((drapeaux & LVNI_SELECTED) && !item->isSelected()) continue;
    if ((drapeaux & LVNI_FOCUSED) && v->currentItem() != item) continue;
    return i;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  QTreeWidget* v = Vue(m_hWnd);
  return v ? static_cast<UINT>(v->selectedItems().size()) : 0;
}

// POSITION carries row+1, so row 0 gives a non-null position and null can mean the end: a first
// selected row 0 gives position 1.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  int i = GetNextItem(-1, LVNI_SELECTED);
  return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(i + 1));
}

// Returns the row the position names and moves it to the next selected row. With rows 1 and 4
// selected, position 2 returns 1 and becomes 5, then returns 4 and becomes null.
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  int i = static_cast<int>(reinterpret_cast<std::intptr_t>(position)) - 1;
  int suivant = GetNextItem(i, LVNI_SELECTED);
  position = suivant < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(suivant + 1));
  return i;
}

// The second argument is ignored; Qt scrolls just far enough to show the row.
BOOL CListCtrl::EnsureVisible(int index, BOOL) {
  QTreeWidget* v = Vue(m_hWnd);
  QTreeWidgetItem* item = Element(v, index);
  if (!item) return FALSE;
  v->scrollToItem(item);
  return TRUE;
}

// The point is in widget coordinates and is mapped into the viewport. Any hit reports
// LVHT_ONITEMLABEL, even on the icon; a miss returns -1 with LVHT_NOWHERE.
int CListCtrl::HitTest(CPoint point, UINT* drapeaux) const {
  QTreeWidget* v = Vue(m_hWnd);
  if (drapeaux) *drapeaux = LVHT_NOWHERE;
  if (!v) return -1;
  QPoint p = v->viewport()->mapFrom(v, QPoint(point.x, point.y));
  QTreeWidgetItem* item = v->itemAt(p);
  if (!item) return -1;
  if (drapeaux) *drapeaux = LVHT_ONITEMLABEL;
  return v->indexOfTopLevelItem(item);
}

// The list is kept as a bare pointer and the caller keeps ownership. The kind argument is ignored,
// so normal and small lists share one slot. The icon size comes from image 0, every row's icon is
// reapplied, and the previous list is returned.
CImageList* CListCtrl::SetImageList(CImageList* liste, int) {
  QTreeWidget* v = Vue(m_hWnd);
  if (!v) return nullptr;
  auto* avant = static_cast<CImageList*>(v->property("vt_images").value<void*>());
  v->setProperty("vt_images", QVariant::fromValue<void*>(liste));
  if (liste && liste->GetImageCount() > 0) {
    QImage premiere = ImageDeListe(liste, 0);
    v->setIconSize(premiere.size());
  }
  for (int i = 0; i < v->topLevelItemCount(); ++i) AppliquerImage(v, v->topLevelItem(i));
  return avant;
}

CImageList* CListCtrl::GetImageList(int) const {
  QTreeWidget* v = Vue(m_hWnd);
  return v ? static_cast<CImageList*>(v->property("vt_images").value<void*>()) : nullptr;
}

// The bits are only stored for GetExtendedStyle; whatever they are, the widget keeps showing focus
// across all columns. Returns the previous bits.
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  QTreeWidget* v = Vue(m_hWnd);
  if (!v) return 0;
  DWORD avant = GetExtendedStyle();
  v->setProperty("vt_etendu", static_cast<uint>(style));
  v->setAllColumnsShowFocus(true);
  return avant;
}

DWORD CListCtrl::GetExtendedStyle() const {
  QTreeWidget* v = Vue(m_hWnd);
  return v ? static_cast<DWORD>(v->property("vt_etendu").toUInt()) : 0;
}
