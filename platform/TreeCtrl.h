// CTreeCtrl: items with text, images and data under parents; expansion and
// the caret (selected) item.
#pragma once

#include "platform/ImageList.h"
#include "platform/Wnd.h"

// The handle is an opaque pointer that is never dereferenced as _TREEITEM; the implementation
// casts it to and from the widget item.
typedef struct _TREEITEM* HTREEITEM;

// The four markers lie in -0x10000 to -0xFFFD, inside the range that the implementation treats as
// no item.
#define TVI_ROOT ((HTREEITEM)(std::intptr_t)-0x10000)
#define TVI_FIRST ((HTREEITEM)(std::intptr_t)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(std::intptr_t)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(std::intptr_t)-0x0FFFD)
// The mask bits say which TVITEM fields, or which InsertItem arguments, carry values; combine them
// with |.
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
// These three state bits are the only ones that SetItemState and GetItemState act on.
#define TVIS_SELECTED 0x0002
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_CARET 0x0009
// The actions fit in the two low bits that Expand tests with code & 3.
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVSIL_NORMAL 0
#define TVSIL_STATE 2
#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
// TVHT_ONITEM is two bits, so test a result with & rather than ==.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL)
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

// Notifications from this tree fill only hItem and lParam, with mask set to TVIF_HANDLE |
// TVIF_PARAM.
struct TVITEM {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};
typedef TVITEM* LPTVITEM;

// hdr comes first, so the NMHDR pointer a handler receives can be cast back to the whole
// structure.
struct NMTREEVIEW {
  NMHDR hdr;
  UINT action;
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};
typedef NMTREEVIEW* LPNMTREEVIEW;

// wVKey holds the virtual key of the pressed key; flags stays 0.
struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
typedef NMTVKEYDOWN* LPNMTVKEYDOWN;

// Each method looks up the tree widget from m_hWnd, so before the control is created, calls return
// FALSE, null or 0.
class CTreeCtrl : public CWnd {
 public:
  HTREEITEM InsertItem(LPCTSTR texte, HTREEITEM parent = TVI_ROOT, HTREEITEM apres = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR texte, int image, int imageChoisie, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM apres = TVI_LAST);
  HTREEITEM InsertItem(UINT masque, LPCTSTR texte, int image, int imageChoisie, UINT etat, UINT masqueEtat,
                       LPARAM donnee, HTREEITEM parent, HTREEITEM apres);
  BOOL DeleteItem(HTREEITEM element);
  BOOL DeleteAllItems();
  CString GetItemText(HTREEITEM element) const;
  BOOL SetItemText(HTREEITEM element, LPCTSTR texte);
  BOOL SetItemData(HTREEITEM element, DWORD_PTR donnee);
  DWORD_PTR GetItemData(HTREEITEM element) const;
  BOOL SetItemImage(HTREEITEM element, int image, int imageChoisie);
  BOOL GetItemImage(HTREEITEM element, int& image, int& imageChoisie) const;
  BOOL SetItemState(HTREEITEM element, UINT etat, UINT masque);
  UINT GetItemState(HTREEITEM element, UINT masque) const;
  UINT GetCount() const;
  BOOL ItemHasChildren(HTREEITEM element) const;

  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM element) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM element) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM element) const;
  HTREEITEM GetParentItem(HTREEITEM element) const;
  HTREEITEM GetNextItem(HTREEITEM element, UINT code) const;
  HTREEITEM GetSelectedItem() const;
  BOOL SelectItem(HTREEITEM element);
  BOOL Expand(HTREEITEM element, UINT code);
  BOOL EnsureVisible(HTREEITEM element);
  HTREEITEM HitTest(CPoint point, UINT* drapeaux = nullptr) const;
  CImageList* SetImageList(CImageList* liste, int genre);
  CImageList* GetImageList(int genre) const;
};
