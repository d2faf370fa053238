#include "platform/EnregistrementImage.h"

#include "platform/DC.h"

#include <QImage>
#include <QString>

namespace plateforme {

bool EnregistrerPng(CDC* dc, const char* chemin) {
  QImage* surface = dc ? dc->Surface() : nullptr;
  if (!surface || !chemin) return false;
  return surface->save(QString::fromUtf8(chemin), "PNG");
}

}  // namespace plateforme
