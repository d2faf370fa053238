// The secant page (secant Lambert and Albers projections): central
// meridian, the two standard parallels, latitude and coordinates of the
// origin. One North/South choice serves the origin and both parallels.
#pragma once

#include "geodesy/AngleDms.h"
#include "platform/PropertySheet.h"
#include "platform/ToolTipCtrl.h"

class CPageLambertsecante : public CPropertyPage {
 public:
  CPageLambertsecante();
  CPageLambertsecante(const CAngleDms& meridien, const CAngleDms& latitude, const CAngleDms& parallele1,
                      const CAngleDms& parallele2, double x, double y);
  ~CPageLambertsecante() override;
  static CPageLambertsecante* CreateObject() { return new CPageLambertsecante; }

  int m_OuestMeridien = 0;
  int m_DegresMeridien = 0;
  int m_MinutesMeridien = 0;
  double m_SecondesMeridien = 0.0;
  int m_DegresParallele1 = 0;
  int m_MinutesParallele1 = 0;
  double m_SecondesParallele1 = 0.0;
  int m_SudParallele1 = 0;
  int m_DegresParallele2 = 0;
  int m_MinutesParallele2 = 0;
  double m_SecondesParallele2 = 0.0;
  int m_SudParallele2 = 0;
  int m_DegresLatitude = 0;
  int m_MinutesLatitude = 0;
  int m_SudLatitude = 0;
  double m_SecondesLatitude = 0.0;
  double m_X = 0.0;
  double m_Y = 0.0;
  CToolTipCtrl m_Bulles;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;

  afx_msg void OnChangeDegres();
  DECLARE_MESSAGE_MAP()

 private:
};
