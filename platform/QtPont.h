// Conversions at the boundary with Qt. Included by platform/ sources only.
#pragma once

#include "platform/Cp1252.h"

#include <QString>

#include <string>

namespace plateforme {

// A name the program cannot hold, marked in a path (Cp1252.h), is shown as
// the file system holds it.
inline QString VersQString(const char* texte) {
  return QString::fromStdString(Cp1252VersUtf8Affiche(texte ? texte : ""));
}
inline QString VersQString(const std::string& texte) { return QString::fromStdString(Cp1252VersUtf8Affiche(texte)); }
// What the user typed or chose: a character the code page cannot hold is
// marked, never turned into another (a "?" would name another file).
inline std::string DepuisQString(const QString& texte) { return Utf8VersCp1252Marque(texte.toStdString()); }

}  // namespace plateforme
