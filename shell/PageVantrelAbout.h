// The first page of the About sheet: the program's icon, version and date.
#pragma once

#include "platform/ClasseExecution.h"
#include "platform/PropertySheet.h"

class CPageVantrelAbout : public CPropertyPage {
  DECLARE_DYNCREATE(CPageVantrelAbout)

 public:
  CPageVantrelAbout();
  ~CPageVantrelAbout() override;

  DECLARE_MESSAGE_MAP()
};
