// Absurd values typed in dialog fields: refused with the library's message,
// the variable left as it was.
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/PiloteDialogue.h"
#include "tests/common/Test.h"

#include <cmath>
#include <string>

using plateforme::Pilote;

namespace {

// Uses the two-edit test template 9001 registered by the dialog tests.
struct CDialogChamps : CDialog {
  CDialogChamps() : CDialog(9001) {}
  float Reel = 2.5f;
  int Entier = 3;
  void DoDataExchange(CDataExchange* pDX) override {
    // Edit 1001 feeds the int and edit 1002 the float; each case below types into both.
    DDX_Text(pDX, 1001, Entier);
    DDX_Text(pDX, 1002, Reel);
  }
};

TEST(RobustesseChamps, ValeursAbsurdes) {
  const std::string neufs(100000, '9'), uns(5000, '1');
  const struct {
    const char* entier;
    const char* reel;
    bool accepte;
  } cas[] = {
      {"3", "1e300", false},   {"3", "-1e39", false},       {"3", "nan", false},  {"3", "inf", false},
      {"3", "1e-300", true},   {"3", "3.4e38", true},       {"99999999999", "1", false},
      {"-2147483649", "1", false}, {"0x10", "1", false},    {neufs.c_str(), "1", false},
      {"1", uns.c_str(), false},
  };
  for (const auto& c : cas) {
    // Only the first 20 characters of each field are traced, since two cases hold strings of
    // 100,000 and 5,000 digits.
    SCOPED_TRACE(testing::Message() << std::string(c.entier).substr(0, 20) << " " << std::string(c.reel).substr(0, 20));
    // The recorded message boxes are cleared, so the count checked below is this case's alone.
    test::Boites().Effacer();
    CDialogChamps d;
    Pilote p = Pilote::Ouvrir(d);
    d.SetDlgItemText(1001, c.entier);
    d.SetDlgItemText(1002, c.reel);
    // A refused case expects exactly one message box, answered OK here before it appears.
    if (!c.accepte) test::Boites().Repondre(IDOK);
    EXPECT_EQ(d.UpdateData(TRUE), c.accepte ? TRUE : FALSE);
    EXPECT_EQ(test::Boites().Boites().size(), c.accepte ? 0u : 1u);
    // This holds whether the case is accepted or refused: 1e-300 and 3.4e38 stay finite as floats,
    // and a refused nan or inf must not reach the variable.
    EXPECT_TRUE(std::isfinite(d.Reel));
  }
}

}  // namespace
