// The UTM or transverse Mercator page: central meridian with its UTM zone,
// scale factor, false easting and northing.
#pragma once

#include "geodesy/AngleDms.h"
#include "platform/Controles.h"
#include "platform/PropertySheet.h"
#include "platform/ToolTipCtrl.h"

class CPageUtm : public CPropertyPage {
 public:
  CPageUtm();
  CPageUtm(const CAngleDms& meridien, double facteurEchelle, double x, double y);
  ~CPageUtm() override;
  static CPageUtm* CreateObject() { return new CPageUtm; }

  CComboBox m_ComboZone;     // 1180: "1" to "60", then "no"
  CComboBox m_ComboFacteur;  // 1181
  double m_FacteurEchelle = 0.0;
  int m_DegresMeridien = 0;
  int m_MinutesMeridien = 0;
  double m_SecondesMeridien = 0.0;
  int m_OuestMeridien = 0;
  double m_X = 0.0;
  double m_Y = 0.0;
  CToolTipCtrl m_Bulles;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;

  afx_msg void OnSelectionZone();
  afx_msg void OnChangeMeridien();
  afx_msg void OnChoixHemisphere();
  afx_msg void OnUtm();
  afx_msg void OnUtmNord();
  afx_msg void OnUtmSud();
  DECLARE_MESSAGE_MAP()

 private:
  void SelectionnerZone();
  // Set while the controls and the members are exchanged: the text changes
  // that the exchange itself makes are not the user's.
};
