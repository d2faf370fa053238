// Writing what a device context drew to a PNG file (tools and tests).
#pragma once

class CDC;

namespace plateforme {

// The device context's surface (a memory device context: its selected
// bitmap) as a PNG file; false when it has none or the file cannot be written.
bool EnregistrerPng(CDC* dc, const char* chemin);

}  // namespace plateforme
