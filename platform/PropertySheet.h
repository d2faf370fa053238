// Property sheets and their pages, in tabbed or wizard mode.
#pragma once

#include "platform/Dialog.h"

#include <vector>

class CPropertySheet;

#define PSP_DEFAULT 0x00000000
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020
#define PSH_DEFAULT 0x00000000
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_WIZARD 0x00000020
#define PSH_HASHELP 0x00000200

// Wizard button flags kept in m_boutons and read by MettreAJourBoutons.
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

// Codes for PressButton; PSBTN_HELP is not handled there and yields FALSE.
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// Command ids of the buttons that CreerFenetre creates, matched in OnCommand.
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

// Sheet messages handled in CPropertySheet::WindowProc.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_SETTITLE (WM_USER + 111)

// The shown code reads only dwFlags (for PSP_USETITLE) and pszTitle, in TitrePage.
struct PROPSHEETPAGE {
  DWORD dwSize = sizeof(PROPSHEETPAGE);
  DWORD dwFlags = PSP_DEFAULT;
  LPCTSTR pszTitle = nullptr;
  LPARAM lParam = 0;
};

// The shown code reads dwFlags (PSH_WIZARD, PSH_NOAPPLYNOW) and pszCaption, the latter as a
// fallback window title.
struct PROPSHEETHEADER {
  DWORD dwSize = sizeof(PROPSHEETHEADER);
  DWORD dwFlags = PSH_DEFAULT;
  LPCTSTR pszCaption = nullptr;
  UINT nStartPage = 0;
};

class CPropertyPage : public CDialog {
 public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  void OnOK() override;
  void OnCancel() override;
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();
  void SetModified(BOOL bChanged = TRUE);
  void CancelToClose();

  PROPSHEETPAGE m_psp;

  // Platform: the page's caption (template caption or m_psp title).
  CString TitrePage() const;
  // Null until AddPage or CreerPage sets it, and again after RemovePage.
  CPropertySheet* Feuille() const { return m_feuille; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend class CPropertySheet;
  CPropertySheet* m_feuille = nullptr;
  CString m_titre;
  // Set by CreerPage before OnInitDialog and cleared by the first OnSetActive.
  bool m_premiereActivation = true;
};

class CPropertySheet : public CWnd {
 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  int GetPageIndex(CPropertyPage* pPage) const;
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);

  void SetWizardMode();
  BOOL IsWizard() const;
  void SetWizardButtons(DWORD dwFlags);
  void SetFinishText(LPCTSTR lpszText);
  BOOL PressButton(int nButton);
  void EndDialog(int nEndID);

  virtual INT_PTR DoModal();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;

  PROPSHEETHEADER m_psh;
  // Set by Finir; DoModal returns it when no driver is active.
  int m_nModalResult = 0;
  CWnd* m_pParentWnd = nullptr;

  // Platform.
  bool Termine() const { return m_termine; }
  // The flags last applied, which CreerFenetre resets to BACK|NEXT.
  DWORD BoutonsAssistant() const { return m_boutons; }
  // Creates the sheet's window and the first page (the test driver and DoModal).
  bool CreerFenetre(bool pilote);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  bool Activer(int index, bool quitterAvant);
  bool CreerPage(CPropertyPage* page);
  void MettreAJourBoutons();
  void Finir(int resultat);
  bool Ok(bool fermer);
  void Annuler();
  void Suivant(bool arriere);
  void Terminer();

  // Raw pointers in tab order; the sheet never deletes them.
  std::vector<CPropertyPage*> m_pages;
  CString m_titre;
  // -1 while no page is shown, before creation or after the last page is removed.
  int m_active = -1;
  // Used until the window exists, and clamped into range at creation.
  UINT m_pageDepart = 0;
  bool m_assistant = false;
  bool m_termine = false;
  // True only while exec runs, so Finir knows whether to call done().
  bool m_enBoucle = false;
  DWORD m_boutons = PSWIZB_BACK | PSWIZB_NEXT;
  // When non-empty, Finish always replaces Next.
  CString m_texteFin;
};
