// Conversions at the boundary with Qt. Included by platform/ sources only.
#pragma once

#include "platform/Cp1252.h"

#include <QString>

#include <string>

namespace plateforme {

inline QString VersQString(const char* texte) {
  return QString::fromStdString(Cp1252VersUtf8(texte ? texte : ""));
}
inline QString VersQString(const std::string& texte) { return QString::fromStdString(Cp1252VersUtf8(texte)); }
inline std::string DepuisQString(const QString& texte) { return Utf8VersCp1252(texte.toStdString()); }

}  // namespace plateforme
