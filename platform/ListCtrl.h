// CListCtrl: the list view in report or small-icon view, with columns,
// sub-items, images, item data and selection states.
#pragma once

#include "platform/ImageList.h"
#include "platform/Wnd.h"

// InsertColumn maps RIGHT and CENTER to Qt alignments; any other value aligns left.
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// Mask bits choosing which LVITEM fields SetItem and GetItem read or fill.
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
// The only two states SetItemState and GetItemState handle; NotifierElement reports LVIS_SELECTED
// alone.
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVNI_ALL 0x0000
// GetNextItem requires every given flag to hold; 0 matches any row.
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
// SetImageList and GetImageList ignore the kind, so both values reach the same list.
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
// HitTest only ever reports NOWHERE or ONITEMLABEL.
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL)
#define LVIF_DI_SETITEM 0x1000
#define LVIS_STATEIMAGEMASK 0xF000

// iItem is the row and iSubItem the column; pszText with cchTextMax is the buffer GetItem fills.
struct LVITEM {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
typedef LVITEM* LPLVITEM;

// Sent for LVN_ITEMCHANGED, with lParam set to the row's item data, and for LVN_COLUMNCLICK, where
// iItem is -1 and iSubItem is the column.
struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;

// Sent for NM_CLICK, NM_DBLCLK and NM_RCLICK; ptAction is in widget coordinates and the other
// state fields stay 0.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

// wVKey is the pressed key's virtual code; flags stays 0.
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
typedef NMLVKEYDOWN* LPNMLVKEYDOWN;

class CListCtrl : public CWnd {
 public:
  int InsertColumn(int colonne, LPCTSTR titre, int format = LVCFMT_LEFT, int largeur = -1, int sousElement = -1);
  BOOL DeleteColumn(int colonne);
  BOOL SetColumnWidth(int colonne, int largeur);
  int GetColumnWidth(int colonne) const;

  int InsertItem(int index, LPCTSTR texte);
  int InsertItem(int index, LPCTSTR texte, int image);
  int InsertItem(const LVITEM* element);
  BOOL SetItem(const LVITEM* element);
  BOOL GetItem(LVITEM* element) const;
  BOOL SetItemText(int index, int sousElement, LPCTSTR texte);
  CString GetItemText(int index, int sousElement) const;
  int GetItemText(int index, int sousElement, LPTSTR tampon, int taille) const;
  BOOL SetItemData(int index, DWORD_PTR donnee);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemImage(int index, int image);
  int GetItemCount() const;
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();

  BOOL SetItemState(int index, UINT etat, UINT masque);
  UINT GetItemState(int index, UINT masque) const;
  int GetNextItem(int index, int drapeaux) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;
  BOOL EnsureVisible(int index, BOOL partiel);
  int HitTest(CPoint point, UINT* drapeaux = nullptr) const;

  CImageList* SetImageList(CImageList* liste, int genre);
  CImageList* GetImageList(int genre) const;
  DWORD SetExtendedStyle(DWORD style);
  DWORD GetExtendedStyle() const;
};
