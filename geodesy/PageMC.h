// The central-meridian page (geographic, Mercator and Miller projections).
#pragma once

#include "geodesy/AngleDms.h"
#include "platform/PropertySheet.h"

class CPageMC : public CPropertyPage {
 public:
  CPageMC();
  explicit CPageMC(const CAngleDms& meridien);
  ~CPageMC() override;
  static CPageMC* CreateObject() { return new CPageMC; }

  // The meridian as entered: degrees, minutes, seconds and the west flag, all zero by default. The
  // exchange fills these and OnKillActive checks them.
  int m_DegresMeridien = 0;
  int m_MinutesMeridien = 0;
  double m_SecondesMeridien = 0.0;
  int m_OuestMeridien = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnKillActive() override;
  DECLARE_MESSAGE_MAP()
};
