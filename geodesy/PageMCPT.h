// The central meridian and tangent point page (stereographic, orthographic,
// Bonne and Lambert azimuthal projections).
#pragma once

#include "geodesy/AngleDms.h"
#include "platform/PropertySheet.h"

class CPageMCPT : public CPropertyPage {
 public:
  // Numbers 0, no hemisphere chosen.
  CPageMCPT();
  CPageMCPT(const CAngleDms& meridien, const CAngleDms& latitude, double x, double y);
  ~CPageMCPT() override;
  static CPageMCPT* CreateObject() { return new CPageMCPT; }

  int m_DegresMeridien = 0;
  int m_OuestMeridien = -1;
  int m_MinutesMeridien = 0;
  double m_SecondesMeridien = 0.0;
  int m_DegresLatitude = 0;
  int m_MinutesLatitude = 0;
  int m_SudLatitude = -1;
  double m_SecondesLatitude = 0.0;
  double m_X = 0.0;
  double m_Y = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnKillActive() override;
  DECLARE_MESSAGE_MAP()
};
