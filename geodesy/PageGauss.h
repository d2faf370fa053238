// The Gauss-Kruger page: the tangent Lambert page's fields with the scale
// factors of transverse projections.
#pragma once

#include "geodesy/PageLamberttangente.h"

class CPageGauss : public CPageLamberttangente {
 public:
  CPageGauss() = default;
  CPageGauss(const CAngleDms& meridien, const CAngleDms& latitude, double facteurEchelle, double x, double y)
      : CPageLamberttangente(meridien, latitude, facteurEchelle, x, y) {}
  ~CPageGauss() override;
  static CPageGauss* CreateObject() { return new CPageGauss; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  DECLARE_MESSAGE_MAP()
};
