// CDialog: modal and modeless dialogs built from a template of resources/.
#pragma once

#include "platform/Wnd.h"

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Runs the dialog modally; returns the value given to EndDialog (IDOK,
  // IDCANCEL...), -1 when the template does not exist. When a test has
  // installed a modal driver, the driver answers instead of a person.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless (shown when its template has WS_VISIBLE).
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(UINT nIDTemplate, CWnd* pParentWnd = nullptr) { return Create(nIDTemplate, pParentWnd); }

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int nResult);
  void OnClose() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  // Dialog units of the template font to pixels.
  void MapDialogRect(LPRECT lpRect) const;

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;
  int m_nModalResult = -1;

  // Platform: whether EndDialog has ended the dialog, and whether it runs modally.
  bool Termine() const { return m_termine; }
  bool EstModal() const { return m_modal; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend struct AccesDialogue;
  bool m_termine = false;
  bool m_modal = false;
  bool m_enBoucle = false;
};

namespace plateforme {

enum class ModeCreation { Modal, NonModal, Pilote };

// Creates the dialog's window from its template and runs OnInitDialog.
// In Pilote mode the window exists and is "shown" without appearing on a
// screen, so tests drive it without an event loop.
bool CreerDialogue(CDialog& dialogue, UINT modele, CWnd* parent, ModeCreation mode);
// The same for the test driver, after resetting the dialog's end state.
bool OuvrirDialoguePilote(CDialog& dialogue, CWnd* parent);

}  // namespace plateforme
