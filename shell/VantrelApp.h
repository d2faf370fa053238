// The application object of Vantrel.
#pragma once

#include "platform/WinApp.h"

class CVantrelApp : public CWinApp {
 public:
  CVantrelApp();
  BOOL InitInstance() override;
  int ExitInstance() override;
};
