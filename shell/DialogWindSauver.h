// Window > File > Save: the current study window kept under a name in
// "fpwind", beside the names the database already has.
#pragma once

#include "platform/Controles.h"
#include "platform/Dialog.h"
#include "platform/String.h"

class CDialogWindSauver : public CDialog {
 public:
  explicit CDialogWindSauver(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;

  CListBox Liste;
  CString Nom;
};

struct FenetreSauvee;

// A saved window into the list of either window dialog, selected, with
// where the file holds it (the place its deletion is made at).
void ListerFenetre(CListBox& liste, const FenetreSauvee& f);

// The Delete key of both window dialogs: the selected saved window is
// deleted after the question, and its name leaves the list.
void SupprimerFenetreChoisie(CDialog& dialogue, CListBox& liste);

// Whether a message is the Delete key going down; it is then handled by
// SupprimerFenetreChoisie, whatever control has the focus.
bool IntercepterToucheSuppression(CDialog& dialogue, CListBox& liste, const MSG* pMsg);
