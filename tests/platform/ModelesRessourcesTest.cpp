// Every dialog template of resources/ laid out as it opens: each control
// inside the window, no two controls over each other (a group box holds a
// control whole or not at all), texts not cut, and the sample frames that
// the program paints around colour buttons clear of everything else.
#include "platform/Couleur.h"
#include "platform/Dialog.h"
#include "platform/FenetreQt.h"
#include "platform/ImageList.h"
#include "platform/ModeleDialogue.h"
#include "platform/PiloteDialogue.h"

#include "tests/common/Test.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

using namespace plateforme;

namespace plateforme {
QImage ImageDeListe(const CImageList* liste, int i);
}

namespace {

constexpr int kMargeEchantillon = 10;  // the frame painted around a sample button

struct Place {
  const ControleModele* c;
  QWidget* w;
  QRect r;
};

std::string Nom(const ModeleDialogue& m, const ControleModele& c) {
  return std::to_string(m.numero) + " [" + std::to_string(c.id) + " \"" + (c.texte ? c.texte : "") + "\"]";
}

// The text of a label, check box, radio or text button fits its width.
bool TexteCoupe(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().isEmpty()) return false;
    if (l->wordWrap()) return l->heightForWidth(l->width()) > l->height();
    return l->sizeHint().width() > l->width();
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (b->text().isEmpty()) return false;
    return b->sizeHint().width() > b->width() || b->sizeHint().height() > b->height() + 2;
  }
  return false;
}

}  // namespace

TEST(ModelesRessources, ControlesDansLaFenetreSansChevauchementNiTexteCoupe) {
  for (int k = 0; TableModelesDialogue[k]; ++k) {
    const ModeleDialogue& m = *TableModelesDialogue[k];
    CDialog d(m.numero);
    Pilote p = Pilote::Ouvrir(d);
    QWidget* fenetre = Widget(d.m_hWnd);
    ASSERT_NE(fenetre, nullptr) << m.numero;
    const QRect client = fenetre->rect();
    std::vector<Place> places;
    for (QWidget* w : fenetre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QVariant rang = w->property(kProprieteRangModele);
      if (!rang.isValid()) continue;
      places.push_back({&m.controles[rang.toInt()], w, w->geometry()});
    }
    for (const Place& a : places) {
      const std::string nom = Nom(m, *a.c);
      EXPECT_TRUE(client.contains(a.r)) << nom;
      EXPECT_FALSE(TexteCoupe(a.w)) << nom << " text cut";
      const bool echantillon = a.c->disposition & DISP_ECHANTILLON;
      const QRect cadre = a.r.adjusted(-kMargeEchantillon, -kMargeEchantillon, kMargeEchantillon, kMargeEchantillon);
      if (echantillon) {
        EXPECT_TRUE(client.contains(cadre)) << nom << " sample frame";
      }
      for (const Place& b : places) {
        if (&a == &b) continue;
        if (b.c->genre == CTRL_GROUPE) {
          // A group box holds a control whole, or leaves it outside.
          if (a.c->genre != CTRL_GROUPE && b.r.intersects(a.r)) {
            EXPECT_TRUE(b.r.contains(a.r)) << nom << " across the group box " << Nom(m, *b.c);
          }
          continue;
        }
        if (a.c->genre == CTRL_GROUPE) continue;
        if (&a < &b) {
          EXPECT_FALSE(a.r.intersects(b.r)) << nom << " over " << Nom(m, *b.c);
        }
        if (echantillon) {
          EXPECT_FALSE(cadre.intersects(b.r)) << nom << " sample frame over " << Nom(m, *b.c);
          const QRect autre =
              b.r.adjusted(-kMargeEchantillon, -kMargeEchantillon, kMargeEchantillon, kMargeEchantillon);
          if (&a < &b && (b.c->disposition & DISP_ECHANTILLON)) {
            EXPECT_FALSE(cadre.intersects(autre)) << nom << " sample frame over that of " << Nom(m, *b.c);
          }
        }
      }
    }
    d.DestroyWindow();
  }
}

// A static that spans its row has the row's width, so a text the program
// writes into it later (here a line count) is not cut at the width of the
// template's placeholder.
TEST(ModelesRessources, StatiqueSurToutLeRangGardeUnTexteQuiGrandit) {
  for (int k = 0; TableModelesDialogue[k]; ++k) {
    const ModeleDialogue& m = *TableModelesDialogue[k];
    if (m.numero != 527) continue;
    CDialog d(m.numero);
    Pilote p = Pilote::Ouvrir(d);
    QWidget* fenetre = Widget(d.m_hWnd);
    ASSERT_NE(fenetre, nullptr);
    bool vu = false;
    for (QLabel* l : fenetre->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const QVariant rang = l->property(kProprieteRangModele);
      if (!rang.isValid()) continue;
      const ControleModele& c = m.controles[rang.toInt()];
      if (c.genre != CTRL_STATIQUE || !(c.disposition & DISP_LARGE)) continue;
      l->setText("The file content is 500000 lines.");
      EXPECT_FALSE(TexteCoupe(l)) << Nom(m, c);
      vu = true;
    }
    EXPECT_TRUE(vu);
    d.DestroyWindow();
  }
}

// The tree and list icon strip: the checked lists (the DXF import's layers)
// show an empty box and a ticked one, so both are drawn and differ.
TEST(ModelesRessources, CasesACocherDeLaBandeDIcones) {
  CImageList images;
  ASSERT_TRUE(images.Create(184u, 18, 1, RGB(255, 255, 255)));
  ASSERT_EQ(images.GetImageCount(), 26);
  auto opaques = [](const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) n += qAlpha(im.pixel(x, y)) != 0;
    return n;
  };
  const QImage vide = ImageDeListe(&images, 10), cochee = ImageDeListe(&images, 11);
  EXPECT_GT(opaques(vide), 0);
  EXPECT_GT(opaques(cochee), opaques(vide));
}
