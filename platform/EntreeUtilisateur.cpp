/*
 * Checks for a pending Esc by running the event loop once, with a filter on the whole application.
 * The filter swallows keyboard, mouse, wheel and touch input and only records whether Esc was
 * pressed. Requests to close a top-level window are held back during that pass and posted again
 * afterwards, so the normal loop handles them later.
 */
#include "platform/EntreeUtilisateur.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace plateforme {

namespace {

class FiltreEntree : public QObject {
 public:
  bool echap = false;
  std::vector<QPointer<QObject>> fermetures;

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) echap = true;
        // Every key press is dropped, Esc included; only the flag keeps track of it.
        return true;
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      case QEvent::Close:
        // Kept for after the operation: posted again once the input is taken.
        if (objet->isWidgetType() && static_cast<QWidget*>(objet)->isWindow()) {
          fermetures.emplace_back(objet);
          return true;
        }
        return false;
      default: return false;
    }
  }
};

}  // namespace

bool ToucheEchapEnAttente() {
  // Without a QApplication there is no widget input to look at, so the answer is false.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  FiltreEntree filtre;
  QCoreApplication::instance()->installEventFilter(&filtre);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::instance()->removeEventFilter(&filtre);
  // A QPointer becomes null for a window destroyed during the pass, so that window gets no close
  // event posted.
  for (const QPointer<QObject>& o : filtre.fermetures)
    if (o) QCoreApplication::postEvent(o, new QCloseEvent());
  return filtre.echap;
}

}  // namespace plateforme
