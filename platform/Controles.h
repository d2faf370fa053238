// The standard controls of the class library. Like the library's, these
// classes add no data to CWnd: every operation acts on the control window,
// so GetDlgItem(id) may be used as the control class of that control.
#pragma once

#include "platform/Wnd.h"

// A static control showing an icon or a bitmap. It adds no members, so a pointer to any static
// window can be used as one.
class CStatic : public CWnd {
 public:
  HICON SetIcon(HICON icone);
  HBITMAP SetBitmap(HBITMAP image);
};

class CEdit : public CWnd {
 public:
  void SetSel(int debut, int fin, BOOL sansDefilement = FALSE);
  // Unpacks a packed selection: the low word is the start and the high word, sign-extended through
  // short, is the end. For example, 0xFFFF0000 gives start 0 and end -1, not 65535.
  void SetSel(DWORD selection, BOOL sansDefilement = FALSE) { SetSel(LOWORD(selection), static_cast<short>(HIWORD(selection)), sansDefilement); }
  DWORD GetSel() const;
  void GetSel(int& debut, int& fin) const;
  void ReplaceSel(LPCTSTR texte, BOOL annulable = FALSE);
  void LimitText(int n = 0);
  // Converts the limit to int and leaves the work to LimitText, so both setters share one path.
  void SetLimitText(UINT n) { LimitText(static_cast<int>(n)); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL lectureSeule = TRUE);
  void Clear();
  int GetLineCount() const;
};

// A push button, check box or radio button. Check state, pushed state, style and image are all
// held by the button window itself.
class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int etat);
  UINT GetState() const;
  void SetState(BOOL enfonce);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL repeindre = TRUE);
  HICON SetIcon(HICON icone);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP image);
  HBITMAP GetBitmap() const;
};

// A combo box whose list entries are addressed by index, each able to carry one pointer-sized
// value.
class CComboBox : public CWnd {
 public:
  int AddString(LPCTSTR texte);
  int InsertString(int index, LPCTSTR texte);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, LPTSTR tampon) const;
  void GetLBText(int index, CString& texte) const;
  int GetLBTextLen(int index) const;
  int FindString(int apres, LPCTSTR prefixe) const;
  int FindStringExact(int apres, LPCTSTR texte) const;
  int SelectString(int apres, LPCTSTR prefixe);
  int SetItemData(int index, DWORD_PTR donnee);
  DWORD_PTR GetItemData(int index) const;
  // Stores the pointer as a DWORD_PTR through SetItemData, so a pointer and a plain value share
  // one slot per entry and the last call wins.
  int SetItemDataPtr(int index, void* p) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(p)); }
  // Reads that same slot back as a pointer. Nothing records which form was stored.
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  // Clears the selection of the edit part (the edit's text stays).
  void Clear();
  BOOL LimitText(int n);
  void ShowDropDown(BOOL montrer = TRUE);
  BOOL GetDroppedState() const;
  DWORD GetEditSel() const;
  BOOL SetEditSel(int debut, int fin);
  // Reserves nothing and hands the requested count back; octets is ignored.
  int InitStorage(int nombre, UINT octets) { return nombre; }
  // Always 0, and SetTopIndex below changes nothing and returns 0.
  int GetTopIndex() const { return 0; }
  int SetTopIndex(int) { return 0; }
};

// A list box with the combo's string and item-data calls, plus those for multiple selection, the
// caret and scrolling.
class CListBox : public CWnd {
 public:
  int AddString(LPCTSTR texte);
  int InsertString(int index, LPCTSTR texte);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetText(int index, LPTSTR tampon) const;
  void GetText(int index, CString& texte) const;
  int GetTextLen(int index) const;
  int FindString(int apres, LPCTSTR prefixe) const;
  int FindStringExact(int apres, LPCTSTR texte) const;
  int SelectString(int apres, LPCTSTR prefixe);
  int SetItemData(int index, DWORD_PTR donnee);
  DWORD_PTR GetItemData(int index) const;
  int SetItemDataPtr(int index, void* p) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(p)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  // Multiple-selection lists.
  int GetSel(int index) const;
  int SetSel(int index, BOOL choisir = TRUE);
  int GetSelCount() const;
  int GetSelItems(int maximum, LPINT indices) const;
  int SelItemRange(BOOL choisir, int premier, int dernier);
  int GetCaretIndex() const;
  int SetCaretIndex(int index, BOOL defilement = TRUE);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  // As in the combo box, reserves nothing and returns the count.
  int InitStorage(int nombre, UINT) { return nombre; }
};

// A trackbar. The repeindre flags default to FALSE.
class CSliderCtrl : public CWnd {
 public:
  void SetRange(int minimum, int maximum, BOOL repeindre = FALSE);
  void SetRangeMin(int minimum, BOOL repeindre = FALSE);
  void SetRangeMax(int maximum, BOOL repeindre = FALSE);
  void GetRange(int& minimum, int& maximum) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  int GetPos() const;
  void SetPos(int position);
  int SetPageSize(int taille);
  int SetLineSize(int taille);
  void SetTicFreq(int frequence);
};

// An up-down control with a buddy window. The short-range and SetPos32 calls forward to the int
// forms.
class CSpinButtonCtrl : public CWnd {
 public:
  // The short bounds widen to int, so SetRange(-5, 5) is exactly SetRange32(-5, 5).
  void SetRange(short minimum, short maximum) { SetRange32(minimum, maximum); }
  void SetRange32(int minimum, int maximum);
  DWORD GetRange() const;
  void GetRange32(int& minimum, int& maximum) const;
  int SetPos(int position);
  int GetPos() const;
  // The same call as SetPos, since positions are already int here.
  int SetPos32(int position) { return SetPos(position); }
  int GetPos32(LPBOOL erreur = nullptr) const;
  CWnd* SetBuddy(CWnd* copain);
  CWnd* GetBuddy() const;
};

class CProgressCtrl : public CWnd {
 public:
  // As for the spin button, the short range is widened and handed to SetRange32.
  void SetRange(short minimum, short maximum) { SetRange32(minimum, maximum); }
  void SetRange32(int minimum, int maximum);
  void GetRange(int& minimum, int& maximum) const;
  int SetPos(int position);
  int GetPos() const;
  int OffsetPos(int delta);
  int SetStep(int pas);
  int StepIt();
};

// Declares no operations of its own, so only those of CWnd apply.
class CScrollBar : public CWnd {};

// Up-down notification.
struct NMUPDOWN {
  // The common notification header comes first, so an NMHDR pointer received with an up-down
  // notification can be cast to NMUPDOWN.
  NMHDR hdr;
  // iPos is the control's position and iDelta the change proposed to it.
  int iPos;
  int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;
