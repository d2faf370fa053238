/*
 * Reads the primary Qt screen's size and horizontal logical dots per inch, keeping the defaults
 * for values it cannot read.
 */
#include "platform/MetriquesEcran.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace plateforme {

MetriquesEcran LireMetriquesEcran() {
  MetriquesEcran m;
  if (!QGuiApplication::instance()) return m;
  QScreen* ecran = QGuiApplication::primaryScreen();
  if (!ecran) return m;
  QRect geometrie = ecran->geometry();
  if (geometrie.width() > 0 && geometrie.height() > 0) {
    m.largeur = geometrie.width();
    m.hauteur = geometrie.height();
  }
  // The value is rounded, so 95.6 becomes 96; a result of zero or less keeps the default.
  int ppp = static_cast<int>(std::lround(ecran->logicalDotsPerInchX()));
  if (ppp > 0) m.pixelsParPouceX = ppp;
  return m;
}

}  // namespace plateforme
