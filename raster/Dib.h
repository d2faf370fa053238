// A device-independent bitmap held whole: its information header with the
// colour table, its pixel bits and the logical palette made from the table.
// It reads and writes itself as a BMP file through an archive.
#pragma once

#include "platform/Archive.h"
#include "platform/ClasseExecution.h"
#include "platform/EntetesBitmap.h"
#include "platform/Wnd.h"

#include <memory>

class CPalette;

class CDib : public CObject {
  DECLARE_SERIAL(CDib)

 public:
  CDib();
  ~CDib() override;
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  void Serialize(CArchive& archive);
  // Reads a BMP file from the file's position: false after "Read error !".
  bool Lire(CFile* fichier);
  // Writes the bitmap as a BMP file: false after "write error".
  bool Ecrire(CFile* fichier);
  // A logical palette of the colour table's entries (none without a table).
  bool CreerPalette();
  // Entries of the colour table: the header's used-colour count, else 2, 16
  // or 256 for 1, 4 and 8 bits per pixel, else 0.
  int CompterCouleurs() const;
  // Releases everything the object holds.
  void Liberer();

  // The information header, followed by the colour table, in one block.
  const BITMAPINFOHEADER* Entete() const { return reinterpret_cast<const BITMAPINFOHEADER*>(m_entete.get()); }
  const RGBQUAD* TableCouleurs() const { return m_tableCouleurs; }
  const BYTE* Bits() const { return m_bits.get(); }
  DWORD TailleBits() const { return m_tailleBits; }
  int EntreesTable() const { return m_entreesTable; }
  CPalette* Palette() const { return m_palette.get(); }

 private:
  std::unique_ptr<BYTE[]> m_entete;
  DWORD m_tailleEntete = 0;
  const RGBQUAD* m_tableCouleurs = nullptr;
  std::unique_ptr<BYTE[]> m_bits;
  DWORD m_tailleBits = 0;
  int m_entreesTable = 0;
  std::unique_ptr<CPalette> m_palette;
};
