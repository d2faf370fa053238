// The Document menu's dialogs over zones: the two zones to merge with the
// merge's conditions, and which arcs to delete.
#pragma once

#include "platform/Dialog.h"

class CDialogQuiralReunirDeuxZones : public CDialog {
 public:
  explicit CDialogQuiralReunirDeuxZones(CWnd* pParent = nullptr);
  int m_ZoneConservee = 0;
  int m_ZoneSupprimee = 0;
  int m_MemeCleValeur = 1;
  int m_ArcCommun = 1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CDialogQuiralSupprimerTousLesArcs : public CDialog {
 public:
  explicit CDialogQuiralSupprimerTousLesArcs(CWnd* pParent = nullptr);
  // 0 every arc, 1 all but the outer arcs, 2 all but the selected arcs.
  int m_Choix = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};
