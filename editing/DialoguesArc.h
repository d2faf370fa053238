// The Arc menu's dialogs: the properties of an arc (its vertex count and
// the zones on its two sides), the filtering tolerance and the
// generalisation settings.
#pragma once

#include "platform/Dialog.h"

class CArc;

class CDialogArcProprietes : public CDialog {
 public:
  explicit CDialogArcProprietes(const CArc& arc, CWnd* pParent = nullptr);

  int m_NombreSommets;
  int m_ZoneGauche;
  int m_ZoneDroite;
  int m_Visible;

  // Whether the two sides typed are a valid pair: both 0, or a zone on the
  // left (20 and above) and on the right either the outside (below 20) or a
  // larger zone.
  static bool ZonesValides(int gauche, int droite);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CDialogFiltrer : public CDialog {
 public:
  explicit CDialogFiltrer(CWnd* pParent = nullptr);
  double m_Tolerance;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CDialogGeneraliser : public CDialog {
 public:
  explicit CDialogGeneraliser(CWnd* pParent = nullptr);
  int m_Methode;
  double m_Distance;
  int m_NombrePoints;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void ChoisirMethode();
  DECLARE_MESSAGE_MAP()
};
