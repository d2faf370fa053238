/*
 * Moves values between a dialog's controls and its members in both directions, as chosen by
 * m_bSaveAndValidate: FALSE fills the controls, TRUE reads them back and validates them. Each DDX_
 * routine first prepares its control, so that a later DDV_ check or a refusal knows which field it
 * concerns. A refusal shows a message box, then Fail throws CUserException, which UpdateData
 * catches to return FALSE. Text read from a field is refused when it holds the code page's marker
 * byte. UpdateData locks control notifications for the whole exchange and restores the previous
 * lock afterwards.
 */
#include "platform/DataExchange.h"

#include "platform/Controles.h"
#include "platform/Cp1252.h"
#include "platform/FenetreQt.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

using namespace plateforme;

namespace {

// The library's prompts, in the interface language.
const char* MessageEntier() {
  // Each prompt is given to TexteLangue in three languages.
  return TexteLangue("Tapez un nombre entier.", "Escriba un número entero.", "Please enter an integer.");
}
const char* MessageEntierPositif() {
  return TexteLangue("Tapez un entier positif.", "Escriba un entero positivo.", "Please enter a positive integer.");
}
const char* MessageNombre() { return TexteLangue("Tapez un nombre.", "Escriba un número.", "Please enter a number."); }
const char* MessagePlageEntiere() {
  // %1 and %2 are filled by Remplacer with the range bounds, formatted by the caller.
  return TexteLangue("Tapez un nombre entier compris entre %1 et %2.", "Escriba un número entero entre %1 y %2.",
                     "Please enter an integer between %1 and %2.");
}
const char* MessagePlageReelle() {
  return TexteLangue("Tapez un nombre compris entre %1 et %2.", "Escriba un número entre %1 y %2.",
                     "Please enter a number between %1 and %2.");
}
const char* MessageLongueur() {
  return TexteLangue("Tapez au plus %1 caractères.", "Escriba como máximo %1 caracteres.",
                     "Please enter no more than %1 characters.");
}

const char* MessageIntenable() {
  // %1 receives the refused text itself.
  return TexteLangue("« %1 » contient des caractères que ce programme ne peut pas tenir (il ne prend que l'alphabet "
                     "latin d'Europe occidentale).",
                     "« %1 » contiene caracteres que este programa no puede manejar (solo admite el alfabeto latino "
                     "de Europa occidental).",
                     "\"%1\" holds characters this program cannot hold (it takes the Western European Latin alphabet "
                     "only).");
}

// %1 and %2 replaced, as the library formats its prompts.
std::string Remplacer(const char* modele, const std::string& un, const std::string& deux = {}) {
  // Scans the pattern once. A '%' followed by anything but 1 or 2 is copied as is, and a '%' at
  // the very end is kept because p[1] is then the terminator. Substituted text is not rescanned,
  // so a "%1" inside un stays literal. Example: "entre %1 et %2" with "0" and "255" gives "entre 0
  // et 255".
  std::string r;
  for (const char* p = modele; *p; ++p) {
    if (p[0] == '%' && p[1] == '1') {
      r += un;
      ++p;
    } else if (p[0] == '%' && p[1] == '2') {
      r += deux;
      ++p;
    } else {
      r += *p;
    }
  }
  return r;
}

[[noreturn]] void Refuser(CDataExchange* pDX, const std::string& message) {
  // The message comes first, then Fail moves the focus and throws, so this never returns and the
  // caller's assignment after the check is skipped.
  AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
  pDX->Fail();
}

std::string TexteControle(CDataExchange* pDX, int id) {
  CString t;
  pDX->m_pDlgWnd->GetDlgItemText(id, t);
  return t.Texte();
}

// Whole text as a signed integer: blanks around, an optional sign, digits.
bool LireEntier(const std::string& texte, long long& valeur) {
  // Leading blanks and tabs are skipped, and text that is empty or all blanks is refused. Trailing
  // blanks are accepted, but any other character is refused: " -7 " gives -7, while "12a" is
  // refused.
  const char* p = texte.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* fin = nullptr;
  // errno is reset so that an ERANGE can only come from this strtoll call, which means the number
  // does not fit in long long.
  errno = 0;
  valeur = std::strtoll(p, &fin, 10);
  if (fin == p || errno == ERANGE) return false;
  while (*fin == ' ' || *fin == '\t') ++fin;
  return *fin == 0;
}

// Same shape as LireEntier, using strtod. isfinite refuses "inf", "nan" and overflow such as
// "1e400".
bool LireReel(const std::string& texte, double& valeur) {
  const char* p = texte.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* fin = nullptr;
  valeur = std::strtod(p, &fin);
  if (fin == p || !std::isfinite(valeur)) return false;
  while (*fin == ' ' || *fin == '\t') ++fin;
  return *fin == 0;
}

template <class T>
void EchangerEntier(CDataExchange* pDX, int id, T& valeur) {
  // The parsed value is range-checked as a long long against the limits of T. For short, -40000
  // parses but is below -32768 and is refused. For an unsigned T the minimum is 0, so "-1" gets
  // the positive-integer message.
  pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    bool positif = !std::numeric_limits<T>::is_signed;
    if (!LireEntier(TexteControle(pDX, id), v) || v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max())) {
      // BYTE gets the explicit 0–255 range message; every other type gets the generic integer or
      // positive-integer prompt.
      if constexpr (std::is_same_v<T, BYTE>) Refuser(pDX, Remplacer(MessagePlageEntiere(), "0", "255"));
      else Refuser(pDX, positif ? MessageEntierPositif() : MessageEntier());
    }
    // Reached only for a valid value, because Refuser throws.
    valeur = static_cast<T>(v);
  } else {
    char tampon[32];
    // Unsigned types are printed with %llu, so a UINT above INT_MAX shows as a positive number.
    if (std::numeric_limits<T>::is_signed) std::snprintf(tampon, sizeof tampon, "%lld", static_cast<long long>(valeur));
    else std::snprintf(tampon, sizeof tampon, "%llu", static_cast<unsigned long long>(valeur));
    pDX->m_pDlgWnd->SetDlgItemText(id, tampon);
  }
}

template <class T>
void EchangerReel(CDataExchange* pDX, int id, T& valeur, int chiffres) {
  // chiffres sets the significant digits for %g: DBL_DIG for double, FLT_DIG for float. With
  // FLT_DIG, 0.1f shows as "0.1" rather than as its longer float expansion.
  pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    double v;
    // A number beyond the field's type (1e300 typed in a float) is no
    // number of that type either.
    if (!LireReel(TexteControle(pDX, id), v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      Refuser(pDX, MessageNombre());
    valeur = static_cast<T>(v);
  } else {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*g", chiffres, static_cast<double>(valeur));
    pDX->m_pDlgWnd->SetDlgItemText(id, tampon);
  }
}

// Formats the range bounds shown in refusal messages the same way the fields are filled.
std::string FormatReel(double v, int chiffres) {
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%.*g", chiffres, v);
  return tampon;
}

}  // namespace

// m_idLastControl starts at 0, which means no control has been prepared; Fail then only throws.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  // Records which control the next refusal concerns and clears the edit flag. A null handle is
  // returned when the id has no control, and callers check for it.
  m_idLastControl = nIDC;
  m_bEditLastControl = FALSE;
  CWnd* c = m_pDlgWnd->GetDlgItem(nIDC);
  return c ? c->m_hWnd : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  // Marks the last control as an edit, so that Fail also selects its text.
  HWND h = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return h;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl) {
    if (CWnd* c = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
      c->SetFocus();
      // Only an edit control has a selection to set (a combo's text is not one).
      if (EtatFenetre* e = c->EtatInterne(); m_bEditLastControl && e && e->genre == CTRL_EDITION)
        static_cast<CEdit*>(c)->SetSel(0, -1);
    }
  }
  // Thrown in every case; UpdateData catches it.
  throw CUserException();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  // DoDataExchange runs its DDX and DDV calls in order, and the first Fail ends the exchange.
  // Fields after the refused one are neither read nor written.
  CDataExchange dx(this, bSaveAndValidate);
  // The controls' notifications are not dispatched while values are
  // exchanged: setting a field must not run the handlers of its changes.
  struct Verrou {
    // This default member initialiser runs before the constructor body, so the previously locked
    // window is saved before this window replaces it. The destructor restores it on return and
    // when any exception leaves.
    CWnd* avant = plateforme::FenetreNotificationsVerrouillees();
    explicit Verrou(CWnd* fenetre) { plateforme::VerrouillerNotifications(fenetre); }
    ~Verrou() { plateforme::VerrouillerNotifications(avant); }
  } verrou(this);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

namespace {

// A text typed or chosen with characters the code page cannot hold (they
// come marked from the field) is refused, named as it was written: kept,
// it would name another file, or go into the program's files as marks.
void RefuserIntenable(CDataExchange* pDX, const CString& texte) {
  // The marker is searched for as a byte in the narrow text. One occurrence refuses the whole
  // text, and the message quotes it.
  if (std::strchr(texte.GetString(), static_cast<char>(plateforme::OctetIntenable)))
    Refuser(pDX, Remplacer(MessageIntenable(), texte.GetString()));
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, CString& valeur) {
  // When the text is refused, the member keeps its old value, because the assignment comes after
  // the check.
  pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    CString lu;
    pDX->m_pDlgWnd->GetDlgItemText(id, lu);
    RefuserIntenable(pDX, lu);
    valeur = lu;
  } else {
    pDX->m_pDlgWnd->SetDlgItemText(id, valeur);
  }
}

// The text is read once into a CString for the check, then read again into the caller's buffer
// with longueurMax as its limit. The buffer is written only after the check passes.
void DDX_Text(CDataExchange* pDX, int id, LPTSTR valeur, int longueurMax) {
  pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    CString lu;
    pDX->m_pDlgWnd->GetDlgItemText(id, lu);
    RefuserIntenable(pDX, lu);
    pDX->m_pDlgWnd->GetDlgItemText(id, valeur, longueurMax);
  } else {
    pDX->m_pDlgWnd->SetDlgItemText(id, valeur);
  }
}

void DDX_Text(CDataExchange* pDX, int id, int& v) { EchangerEntier(pDX, id, v); }
void DDX_Text(CDataExchange* pDX, int id, UINT& v) { EchangerEntier(pDX, id, v); }
void DDX_Text(CDataExchange* pDX, int id, long& v) {
  // Windows longs are 32-bit: the same range as int.
  int i = static_cast<int>(v);
  EchangerEntier(pDX, id, i);
  v = i;
}
void DDX_Text(CDataExchange* pDX, int id, short& v) { EchangerEntier(pDX, id, v); }
void DDX_Text(CDataExchange* pDX, int id, BYTE& v) { EchangerEntier(pDX, id, v); }
void DDX_Text(CDataExchange* pDX, int id, double& v) { EchangerReel(pDX, id, v, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int id, float& v) { EchangerReel(pDX, id, v, FLT_DIG); }

void DDX_Check(CDataExchange* pDX, int id, int& valeur) {
  pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    // Stores the button's check state as an int.
    valeur = static_cast<int>(pDX->m_pDlgWnd->IsDlgButtonChecked(id));
  } else {
    // When filling, values outside 0..2 are replaced by 0 in the member too, before the button is
    // set.
    if (valeur < 0 || valeur > 2) valeur = 0;
    pDX->m_pDlgWnd->CheckDlgButton(id, static_cast<UINT>(valeur));
  }
}

void DDX_Radio(CDataExchange* pDX, int id, int& valeur) {
  // id names the first radio button of the group. The walk goes through the parent's control list
  // from that button up to the next control with WS_GROUP, counting only radio buttons. When
  // reading, the result is -1 if none is checked, and the last checked button wins. When filling,
  // -1 or an out-of-range value unchecks all of them. Example: A (WS_GROUP), B, a static, C, then
  // D (WS_GROUP) gives A=0, B=1, C=2, and the walk stops at D.
  HWND h = pDX->PrepareCtrl(id);
  EtatFenetre* fenetre = pDX->m_pDlgWnd->EtatInterne();
  // With no control or no window state, the value is left unchanged, even when reading.
  if (!h || !fenetre) return;
  if (pDX->m_bSaveAndValidate) valeur = -1;
  auto& c = fenetre->controles;
  auto it = std::find(c.begin(), c.end(), Widget(h));
  int index = 0;
  for (; it != c.end(); ++it) {
    EtatFenetre* e = Etat(*it);
    // The first element is the starting button, so its own WS_GROUP does not end the walk.
    if (it != std::find(c.begin(), c.end(), Widget(h)) && (e->style & WS_GROUP)) break;
    if (e->genre != CTRL_RADIO) continue;
    CButton* b = static_cast<CButton*>(Objet(*it));
    if (pDX->m_bSaveAndValidate) {
      if (b->GetCheck() == BST_CHECKED) valeur = index;
    } else {
      b->SetCheck(index == valeur ? BST_CHECKED : BST_UNCHECKED);
    }
    ++index;
  }
}

namespace {
// Turns the prepared control's handle into its library object; the result is null when the id has
// no control.
CComboBox* Combo(CDataExchange* pDX, int id) {
  HWND h = pDX->PrepareCtrl(id);
  return h ? static_cast<CComboBox*>(CWnd::FromHandlePermanent(h)) : nullptr;
}
CListBox* Liste(CDataExchange* pDX, int id) {
  HWND h = pDX->PrepareCtrl(id);
  return h ? static_cast<CListBox*>(CWnd::FromHandlePermanent(h)) : nullptr;
}
// The low two bits of the style hold the combo type; only the drop-down list has no edit part.
bool ComboEditable(CComboBox* c) { return (c->GetStyle() & 3) != CBS_DROPDOWNLIST; }

// An editable combo yields its edit text, which may match no item. A drop-down list yields the
// selected item's text, or an empty string when nothing is selected.
void LireCombo(CComboBox* c, CString& valeur) {
  if (ComboEditable(c)) {
    c->GetWindowText(valeur);
  } else {
    int i = c->GetCurSel();
    if (i >= 0) c->GetLBText(i, valeur);
    else valeur.Empty();
  }
}

void LireListe(CListBox* l, CString& valeur) {
  int i = l->GetCurSel();
  if (i >= 0) l->GetText(i, valeur);
  else valeur.Empty();
}
}  // namespace

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
  CComboBox* c = Combo(pDX, id);
  // A missing control leaves the index unchanged.
  if (!c) return;
  if (pDX->m_bSaveAndValidate) index = c->GetCurSel();
  else c->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& valeur) {
  CComboBox* c = Combo(pDX, id);
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    LireCombo(c, valeur);
    RefuserIntenable(pDX, valeur);
  } else if (c->SelectString(-1, valeur) == CB_ERR && ComboEditable(c)) {
    // The first item beginning with the text is selected; failing that the
    // text goes into the edit part.
    c->SetWindowText(valeur);
  }
}

void DDX_CBStringExact(CDataExchange* pDX, int id, CString& valeur) {
  CComboBox* c = Combo(pDX, id);
  if (!c) return;
  if (pDX->m_bSaveAndValidate) {
    LireCombo(c, valeur);
    RefuserIntenable(pDX, valeur);
  } else {
    // Only a whole-text match selects an item. With no match, a drop-down list keeps its current
    // selection.
    int i = c->FindStringExact(-1, valeur);
    if (i >= 0) c->SetCurSel(i);
    else if (ComboEditable(c)) c->SetWindowText(valeur);
  }
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
  CListBox* l = Liste(pDX, id);
  if (!l) return;
  if (pDX->m_bSaveAndValidate) index = l->GetCurSel();
  else l->SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, int id, CString& valeur) {
  CListBox* l = Liste(pDX, id);
  if (!l) return;
  if (pDX->m_bSaveAndValidate) {
    LireListe(l, valeur);
  } else if (l->SelectString(-1, valeur) == LB_ERR) {
    l->SetCurSel(-1);
  }
}

void DDX_LBStringExact(CDataExchange* pDX, int id, CString& valeur) {
  CListBox* l = Liste(pDX, id);
  if (!l) return;
  if (pDX->m_bSaveAndValidate) {
    LireListe(l, valeur);
  } else {
    // When there is no match, FindStringExact returns LB_ERR (-1), which SetCurSel takes as
    // clearing the selection.
    l->SetCurSel(l->FindStringExact(-1, valeur));
  }
}

void DDX_Slider(CDataExchange* pDX, int id, int& valeur) {
  HWND h = pDX->PrepareCtrl(id);
  auto* s = h ? static_cast<CSliderCtrl*>(CWnd::FromHandlePermanent(h)) : nullptr;
  if (!s) return;
  if (pDX->m_bSaveAndValidate) valeur = s->GetPos();
  else s->SetPos(valeur);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& controle) {
  // The control is attached only once; later exchanges find m_hWnd set and do nothing.
  if (controle.m_hWnd) return;
  controle.SubclassDlgItem(static_cast<UINT>(id), pDX->m_pDlgWnd);
}

void DDV_MinMaxInt(CDataExchange* pDX, int v, int minimum, int maximum) {
  // Checks only when reading, with inclusive bounds: 1..10 accepts 1 and 10. It must follow the
  // DDX call for the same field, so that Fail focuses that field.
  if (!pDX->m_bSaveAndValidate || (v >= minimum && v <= maximum)) return;
  Refuser(pDX, Remplacer(MessagePlageEntiere(), std::to_string(minimum), std::to_string(maximum)));
}

void DDV_MinMaxLong(CDataExchange* pDX, long v, long minimum, long maximum) {
  if (!pDX->m_bSaveAndValidate || (v >= minimum && v <= maximum)) return;
  Refuser(pDX, Remplacer(MessagePlageEntiere(), std::to_string(minimum), std::to_string(maximum)));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT v, UINT minimum, UINT maximum) {
  if (!pDX->m_bSaveAndValidate || (v >= minimum && v <= maximum)) return;
  Refuser(pDX, Remplacer(MessagePlageEntiere(), std::to_string(minimum), std::to_string(maximum)));
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& v, double minimum, double maximum) {
  if (!pDX->m_bSaveAndValidate || (v >= minimum && v <= maximum)) return;
  // The bounds are formatted with DBL_DIG significant digits.
  Refuser(pDX, Remplacer(MessagePlageReelle(), FormatReel(minimum, DBL_DIG), FormatReel(maximum, DBL_DIG)));
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& v, float minimum, float maximum) {
  if (!pDX->m_bSaveAndValidate || (v >= minimum && v <= maximum)) return;
  Refuser(pDX, Remplacer(MessagePlageReelle(), FormatReel(minimum, FLT_DIG), FormatReel(maximum, FLT_DIG)));
}

// When filling, the input length of the last prepared control is limited to n, for an edit or a
// combo. When reading, the CString length is compared with n: with n = 5, "abcdef" is refused.
void DDV_MaxChars(CDataExchange* pDX, const CString& valeur, int n) {
  if (!pDX->m_bSaveAndValidate) {
    // Filling: the edit refuses longer input.
    if (CWnd* c = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl)) {
      if (EtatFenetre* e = c->EtatInterne(); e && e->genre == CTRL_EDITION) static_cast<CEdit*>(c)->LimitText(n);
      else if (e && e->genre == CTRL_COMBO) static_cast<CComboBox*>(c)->LimitText(n);
    }
    return;
  }
  if (valeur.GetLength() > n) Refuser(pDX, Remplacer(MessageLongueur(), std::to_string(n)));
}

void DDV_MinMaxSlider(CDataExchange* pDX, DWORD v, DWORD minimum, DWORD maximum) {
  // The comparison is unsigned, as DWORD.
  if (!pDX->m_bSaveAndValidate || (v >= minimum && v <= maximum)) return;
  Refuser(pDX, Remplacer(MessagePlageEntiere(), std::to_string(minimum), std::to_string(maximum)));
}
