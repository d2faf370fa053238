/*
 * Saves a picture as PNG. The device context overload takes the context's surface and passes it to
 * the image overload. That overload encodes the picture into memory, then writes the bytes in one
 * piece through EcrireFichierEntier.
 */
#include "platform/EnregistrementImage.h"

#include "platform/DC.h"
#include "platform/EcritureFichier.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace plateforme {

bool EnregistrerPng(CDC* dc, const char* chemin) {
  QImage* surface = dc ? dc->Surface() : nullptr;
  return surface && EnregistrerPng(*surface, chemin);
}

bool EnregistrerPng(const QImage& image, const char* chemin) {
  if (!chemin || image.isNull()) return false;
  // Encoded in memory, then written as every file is.
  QByteArray octets;
  QBuffer tampon(&octets);
  if (!tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, "PNG")) return false;
  // The lambda's result decides whether the temporary replaces the file, so a failed write leaves
  // any previous file as it was.
  return EcrireFichierEntier(chemin, "wb", [&octets](std::FILE* f) {
    const MorceauFichier morceau{octets.constData(), static_cast<std::size_t>(octets.size())};
    return EcrireMorceaux(f, &morceau, 1);
  });
}

}  // namespace plateforme
