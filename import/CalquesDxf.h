// The names of a DXF file's LAYER table entries, in file order, as the layer
// list shows them and as the import's layer marks number them.
#pragma once

#include <string>
#include <vector>

class CalquesDxf {
 public:
  static constexpr int kCalquesMax = 512;

  // Follows one group code and value of the file.
  void Paire(int code, const char* valeur);
  // The entries listed once the file is read (the record being read when the
  // file ends is not one).
  const std::vector<std::string>& Noms() const { return m_noms; }

 private:
  std::vector<std::string> m_noms;
  std::string m_nom = "none";
  bool m_calque = false;
};
