// Plain windows the program creates and paints itself (the base of the view
// and of the tool windows): creation, size, paint, mouse and key messages.
#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/ModeleDialogue.h"
#include "platform/PiloteDialogue.h"
#include "platform/SurfaceFenetre.h"
#include "platform/Wnd.h"
#include "tests/common/Test.h"

#include <QImage>

namespace {

// Each handler appends one line to Journal, so a test checks which handlers ran and in what order
// by reading its entries.
class CFenetreEssai : public CWnd {
 public:
  std::vector<std::string> Journal;
  // Logs the size the window is created with, taken from the CREATESTRUCT, and then lets the base
  // class finish the creation.
  int OnCreate(LPCREATESTRUCT cs) override {
    Journal.push_back("create " + std::to_string(cs->cx) + "x" + std::to_string(cs->cy));
    return CWnd::OnCreate(cs);
  }
  void OnSize(UINT, int cx, int cy) override { Journal.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  // Fills the whole client rectangle with a pale colour, so any earlier drawing is covered once a
  // paint has run.
  void OnPaint() override {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, RGB(250, 250, 200));
    Journal.push_back("paint");
  }
  void OnLButtonDown(UINT drapeaux, CPoint p) override {
    Journal.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y) + ((drapeaux & MK_SHIFT) ? " shift" : ""));
  }
  void OnDestroy() override { Journal.push_back("destroy"); }
  afx_msg void OnCommande() { Journal.push_back("command"); }
  // Returns 7, and SendMessage hands that value back to its caller.
  afx_msg LRESULT OnMessage(WPARAM w, LPARAM l) {
    Journal.push_back("message " + std::to_string(w) + " " + std::to_string(l));
    return 7;
  }
  DECLARE_MESSAGE_MAP()
};

// Command id 32771 and the WM_USER + 5 message reach their handlers only through these map
// entries.
BEGIN_MESSAGE_MAP(CFenetreEssai, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_COMMAND(32771, &CFenetreEssai::OnCommande)
ON_MESSAGE(WM_USER + 5, &CFenetreEssai::OnMessage)
END_MESSAGE_MAP()

TEST(Fenetre, CreatedPaintedResizedAndDrivenByMessages) {
  CFenetreEssai f;
  // A WS_POPUP window with no frame, so its client rectangle matches the 200x100 rectangle passed
  // in.
  ASSERT_TRUE(f.Create(nullptr, "Essai", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
  EXPECT_EQ(f.Journal.front(), "create 200x100");
  CRect r;
  f.GetClientRect(&r);
  EXPECT_EQ(r, CRect(0, 0, 200, 100));

  // Drawing outside a paint lands on the client surface at once.
  CDC* dc = f.GetDC();
  ASSERT_NE(dc, nullptr);
  // FillSolidRect(x, y, cx, cy) covers pixels 5 to 14 on both axes, so pixel (8, 8) lies inside
  // the red square.
  dc->FillSolidRect(5, 5, 10, 10, RGB(255, 0, 0));
  f.ReleaseDC(dc);
  QImage* surface = plateforme::SurfaceClient(&f);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->pixelColor(8, 8), QColor(255, 0, 0));

  // Clearing the journal makes the size message from MoveWindow its first entry.
  f.Journal.clear();
  f.MoveWindow(0, 0, 300, 150);
  f.GetWindowRect(&r);
  EXPECT_EQ(r.Width(), 300) << "window coordinates include the frame";
  CRect client;
  f.GetClientRect(&client);
  // OnSize receives the client size rather than the 300x150 window size, so the expected text is
  // built from GetClientRect.
  EXPECT_EQ(f.Journal.at(0), "size " + std::to_string(client.Width()) + "x" + std::to_string(client.Height()));
  // Asking the driver for an image makes the window paint, which the next check confirms.
  plateforme::Pilote(f).Image();
  EXPECT_EQ(f.Journal.back(), "paint");
  EXPECT_EQ(plateforme::SurfaceClient(&f)->pixelColor(8, 8), QColor(250, 250, 200)) << "a paint redraws the whole surface";

  // Called directly rather than through a message, so only the text built from the flags and the
  // point is tested.
  f.OnLButtonDown(MK_LBUTTON | MK_SHIFT, CPoint(3, 4));
  EXPECT_EQ(f.Journal.back(), "down 3,4 shift");
  f.SendMessage(WM_COMMAND, 32771, 0);
  EXPECT_EQ(f.Journal.back(), "command");
  EXPECT_EQ(f.SendMessage(WM_USER + 5, 2, 3), 7);
  EXPECT_EQ(f.Journal.back(), "message 2 3");
  // A posted message is queued and is only handled when ExecuterMessagesPostes runs the queue.
  f.PostMessage(WM_USER + 5, 4, 5);
  EXPECT_NE(f.Journal.back(), "message 4 5") << "posted: runs later";
  plateforme::ExecuterMessagesPostes();
  EXPECT_EQ(f.Journal.back(), "message 4 5");

  // Once destroyed, the window has no handle and no client surface.
  EXPECT_TRUE(f.DestroyWindow());
  EXPECT_EQ(f.Journal.back(), "destroy");
  EXPECT_EQ(f.m_hWnd, nullptr);
  EXPECT_EQ(plateforme::SurfaceClient(&f), nullptr);
}

TEST(Fenetre, ShowHideEnableAndText) {
  CFenetreEssai f;
  // Created without WS_VISIBLE, so it starts hidden.
  ASSERT_TRUE(f.Create(nullptr, "Titre", WS_POPUP, CRect(10, 10, 110, 60), nullptr, 0));
  EXPECT_FALSE(f.IsWindowVisible());
  // ShowWindow returns whether the window was visible before the call: false here, then true when
  // hiding.
  EXPECT_FALSE(f.ShowWindow(SW_SHOW));
  EXPECT_TRUE(f.IsWindowVisible());
  EXPECT_TRUE(f.ShowWindow(SW_HIDE));
  EXPECT_FALSE(f.IsWindowVisible());
  // EnableWindow returns nonzero only if the window was disabled before, so it is FALSE on the
  // first call and TRUE after disabling.
  EXPECT_FALSE(f.EnableWindow(FALSE));
  EXPECT_FALSE(f.IsWindowEnabled());
  EXPECT_TRUE(f.EnableWindow(TRUE));
  CString t;
  f.GetWindowText(t);
  EXPECT_EQ(t, "Titre");
  EXPECT_EQ(f.GetStyle() & WS_VISIBLE, 0u);
}

TEST(Fenetre, ChildDialogLivesInsideItsParent) {
  // A label, edit field 1636, and button 1570 placed on the same line as the field.
  static const plateforme::ControleModele controles[] = {
      {-1, plateforme::CTRL_STATIQUE, "Key:"},
      {1636, plateforme::CTRL_EDITION, "", WS_TABSTOP},
      {1570, plateforme::CTRL_BOUTON, "Add", 0, plateforme::DISP_MEME_LIGNE},
  };
  static const plateforme::ModeleDialogue modele{9301, "", controles, 3, WS_CHILD | WS_VISIBLE};
  // The template must be registered before CDialog::Create looks it up by id 9301; its WS_CHILD |
  // WS_VISIBLE style makes the dialog a visible child.
  plateforme::EnregistrerModeleDialogue(&modele);
  CFenetreEssai cadre;
  ASSERT_TRUE(cadre.Create(nullptr, "Cadre", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  CDialog barre;
  ASSERT_TRUE(barre.Create(9301, &cadre));
  EXPECT_EQ(barre.GetParent(), &cadre);
  EXPECT_TRUE(barre.IsWindowVisible());
  // For a child window, MoveWindow takes the parent's client coordinates: y 250 with height 50
  // gives the bottom edge 300.
  barre.MoveWindow(0, 250, 400, 50);
  CRect r;
  barre.GetWindowRect(&r);
  cadre.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(0, 250, 400, 300)) << "child coordinates are the parent's client coordinates";
  barre.SetDlgItemText(1636, "A12");
  CString cle;
  barre.GetDlgItemText(1636, cle);
  EXPECT_EQ(cle, "A12");
  barre.ShowWindow(SW_HIDE);
  EXPECT_FALSE(barre.IsWindowVisible());
}

}  // namespace
