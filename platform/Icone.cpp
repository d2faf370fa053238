/*
 * Icons are XPM drawings looked up in the resource table by the id carried in the name pointer.
 * Each is decoded into a heap ARGB32 QImage, and that image's address is the handle until
 * DestroyIcon deletes it.
 */
#include "platform/Icone.h"

#include "platform/ImagesRessources.h"

#include <QImage>

HICON LoadIcon(HINSTANCE instance, LPCTSTR nom) {
  if (!instance) return nullptr;
  const auto numero = static_cast<UINT>(reinterpret_cast<UINT_PTR>(nom));
  const plateforme::ImageRessource* r = plateforme::TrouverImageRessource(plateforme::RessourceIcone, numero);
  if (!r) return nullptr;
  QImage image(r->xpm);
  if (image.isNull()) return nullptr;
  // The handle is the image itself, as for bitmaps (see ImageDeHandle).
  return reinterpret_cast<HICON>(new QImage(image.convertToFormat(QImage::Format_ARGB32)));
}

BOOL DestroyIcon(HICON icone) {
  if (!icone) return FALSE;
  delete reinterpret_cast<QImage*>(icone);
  return TRUE;
}
