// Writing what a device context drew to a PNG file (tools and tests).
#pragma once

class CDC;
class QImage;

namespace plateforme {

// The device context's surface (a memory device context: its selected
// bitmap) as a PNG file; false when it has none or the file cannot be written.
bool EnregistrerPng(CDC* dc, const char* chemin);
// An image as a PNG file, written whole through the platform's door
// (EcritureFichier.h); false when it cannot be encoded or written.
bool EnregistrerPng(const QImage& image, const char* chemin);

}  // namespace plateforme
