/*
 * Loads and saves a BMP file in three parts. The file header is checked and dropped, the block
 * from the information header up to the bits is kept whole with its colour table, and the bits
 * come last. Lire checks every size against what remains in the file before reading, and releases
 * everything on any failure. Ecrire builds a new file header and writes it, the table and the
 * bits.
 */
#include "raster/Dib.h"

#include "platform/MessageBox.h"
#include "platform/ObjetsGdi.h"

#include <cstring>
#include <new>
#include <vector>

IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {
constexpr DWORD kTailleEnteteInfo = 40;
constexpr DWORD kTailleEnteteFichier = 14;
constexpr WORD kVersionPalette = 0x300;
// The size of the bits is a 32-bit count.
constexpr unsigned long long kBitsMaximum = 0xFFFFFFFFull;
}  // namespace

CDib::CDib() = default;

CDib::~CDib() { Liberer(); }

void CDib::Liberer() {
  m_entete.reset();
  m_tailleEntete = 0;
  m_tableCouleurs = nullptr;
  m_bits.reset();
  m_tailleBits = 0;
  m_entreesTable = 0;
  if (m_palette) m_palette->DeleteObject();
  m_palette.reset();
}

void CDib::Serialize(CArchive& archive) {
  // Flushing first makes the file position agree with what the archive has buffered, so reading or
  // writing directly through the file starts in the right place.
  archive.Flush();
  if (archive.IsLoading())
    Lire(archive.GetFile());
  else
    Ecrire(archive.GetFile());
}

int CDib::CompterCouleurs() const {
  const BITMAPINFOHEADER* e = Entete();
  if (!e) return 0;
  if (e->biClrUsed) return static_cast<int>(e->biClrUsed);
  switch (e->biBitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

bool CDib::Lire(CFile* fichier) {
  Liberer();
  auto erreur = [this] {
    Liberer();
    AfxMessageBox("Read error !");
    return false;
  };
  if (!fichier) return erreur();
  BITMAPFILEHEADER entete{};
  if (fichier->Read(&entete, kTailleEnteteFichier) != kTailleEnteteFichier || entete.bfType != TYPE_BITMAP_BM)
    return erreur();
  // The header block runs up to the bits: it must hold the information
  // header and lie within the file.
  const unsigned long long restant = fichier->Restant();
  // bfOffBits counts from the start of the file, so anything under 54 leaves no room for the
  // 40-byte information header.
  if (entete.bfOffBits < kTailleEnteteFichier + kTailleEnteteInfo || entete.bfOffBits - kTailleEnteteFichier > restant)
    return erreur();
  m_tailleEntete = entete.bfOffBits - kTailleEnteteFichier;
  m_entete.reset(new (std::nothrow) BYTE[m_tailleEntete]);
  if (!m_entete || fichier->Read(m_entete.get(), m_tailleEntete) != m_tailleEntete) return erreur();
  const BITMAPINFOHEADER* e = Entete();
  if (e->biSize != kTailleEnteteInfo) return erreur();
  m_entreesTable = CompterCouleurs();
  // The table sits right after the 40-byte information header and must end inside the kept block;
  // a negative count is refused as well.
  if (m_entreesTable < 0 || static_cast<unsigned long long>(m_entreesTable) * sizeof(RGBQUAD) >
                                m_tailleEntete - kTailleEnteteInfo)
    return erreur();
  m_tableCouleurs = reinterpret_cast<const RGBQUAD*>(m_entete.get() + kTailleEnteteInfo);
  unsigned long long bits = e->biSizeImage;
  if (bits == 0) {
    // With no image size in the header, each row is its bits rounded up to whole 32-bit words. For
    // example, 8 bits by 101 pixels is 808 bits, and (807/32+1)*4 gives 104 bytes.
    const long long ligne = ((static_cast<long long>(e->biBitCount) * e->biWidth - 1) / 32 + 1) * 4;
    if (ligne > 0 && e->biHeight > 0) {
      // Rows of 2^38 bytes times 2^26 rows would wrap to 0 bytes: a product
      // beyond 32 bits is held at the first size past them.
      const unsigned long long hauteur = static_cast<unsigned long long>(e->biHeight);
      // If the product passes 32 bits it is held at 2^32, so the check below rejects it instead of
      // letting it wrap.
      bits = static_cast<unsigned long long>(ligne) > kBitsMaximum / hauteur ? kBitsMaximum + 1
                                                                            : static_cast<unsigned long long>(ligne) * hauteur;
    }
  }
  // Bits past the end of the file are a file error.
  if (bits > restant - m_tailleEntete || bits > kBitsMaximum) return erreur();
  m_tailleBits = static_cast<DWORD>(bits);
  if (m_entreesTable) CreerPalette();
  // At least one byte is requested so that a null pointer can only mean the allocation failed.
  m_bits.reset(new (std::nothrow) BYTE[m_tailleBits ? m_tailleBits : 1]);
  if (!m_bits || fichier->Read(m_bits.get(), m_tailleBits) != m_tailleBits) return erreur();
  return true;
}

bool CDib::CreerPalette() {
  if (!m_entreesTable || !m_tableCouleurs) return false;
  if (m_palette) m_palette->DeleteObject();
  std::vector<BYTE> memoire(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(m_entreesTable));
  auto* logique = reinterpret_cast<LOGPALETTE*>(memoire.data());
  // 0x300 is the version number Windows expects in a LOGPALETTE.
  logique->palVersion = kVersionPalette;
  logique->palNumEntries = static_cast<WORD>(m_entreesTable);
  for (int i = 0; i < m_entreesTable; ++i)
    logique->palPalEntry[i] = PALETTEENTRY{m_tableCouleurs[i].rgbRed, m_tableCouleurs[i].rgbGreen,
                                           m_tableCouleurs[i].rgbBlue, 0};
  m_palette = std::make_unique<CPalette>();
  return m_palette->CreatePalette(logique) != FALSE;
}

bool CDib::Ecrire(CFile* fichier) {
  const DWORD table = static_cast<DWORD>(m_entreesTable) * sizeof(RGBQUAD);
  BITMAPFILEHEADER entete{};
  entete.bfType = TYPE_BITMAP_BM;
  entete.bfOffBits = table + kTailleEnteteFichier + kTailleEnteteInfo;
  // The chain stops at the first failed check or write. Only the information header and the table
  // are written from the block, which is why bfOffBits points just past them.
  const bool ecrit = fichier && m_entete && m_tailleEntete >= table + kTailleEnteteInfo &&
                     fichier->Write(&entete, kTailleEnteteFichier) &&
                     fichier->Write(m_entete.get(), table + kTailleEnteteInfo) &&
                     fichier->Write(m_bits.get(), m_tailleBits);
  if (!ecrit) AfxMessageBox("write error");
  return ecrit;
}
