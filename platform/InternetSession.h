// The class library's internet session on libcurl: HTTP and FTP files opened
// by address, read sequentially or at an offset, closed.
//
// A file is fetched whole when it is opened (one request), so Read, ReadString
// and Seek never touch the network and never fail half-way. An HTTP answer
// other than 2xx and any FTP error are a missing file: OpenURL returns null,
// so an error page is never read as data.
#pragma once

#include "platform/TypesWindows.h"

#include <string>

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_OPTION_CONNECT_TIMEOUT 2
#define INTERNET_OPTION_CONNECT_RETRIES 3
#define INTERNET_FLAG_TRANSFER_ASCII 0x00000001
#define INTERNET_FLAG_TRANSFER_BINARY 0x00000002

// One remote file, held in memory.
class CInternetFile {
 public:
  explicit CInternetFile(std::string contenu) : m_contenu(std::move(contenu)) {}
  CInternetFile(const CInternetFile&) = delete;
  CInternetFile& operator=(const CInternetFile&) = delete;

  // Up to n bytes from the current position; the count read (0 at the end).
  UINT Read(void* tampon, UINT n);
  // One line as fgets reads it: at most n - 1 characters, up to and with its
  // line feed; null at the end of the file.
  char* ReadString(char* tampon, UINT n);
  // origine SEEK_SET, SEEK_CUR or SEEK_END; the new position, or -1 (and
  // no move) for a position outside the file.
  long long Seek(long long deplacement, int origine);
  long long GetLength() const { return static_cast<long long>(m_contenu.size()); }
  long long GetPosition() const { return m_position; }
  void Close() { m_contenu.clear(), m_position = 0; }

 private:
  std::string m_contenu;
  std::size_t m_position = 0;
};

class CInternetSession {
 public:
  // Agent name and context are kept for form; the access type
  // INTERNET_OPEN_TYPE_DIRECT ignores any proxy of the environment.
  explicit CInternetSession(LPCTSTR agent = nullptr, UINT_PTR contexte = 1,
                            DWORD typeAcces = INTERNET_OPEN_TYPE_PRECONFIG, LPCTSTR proxy = nullptr,
                            LPCTSTR contournement = nullptr, DWORD drapeaux = 0);
  ~CInternetSession();
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  // INTERNET_OPTION_CONNECT_TIMEOUT (milliseconds) and
  // INTERNET_OPTION_CONNECT_RETRIES; FALSE for any other option.
  BOOL SetOption(DWORD option, DWORD valeur);

  // Opens an "http://" or "ftp://" address (the caller deletes the file);
  // null when the server cannot be reached after the retries, answers with an
  // error, or the address has another scheme.
  CInternetFile* OpenURL(LPCTSTR adresse, UINT_PTR contexte = 1, DWORD drapeaux = INTERNET_FLAG_TRANSFER_ASCII,
                         LPCTSTR entetes = nullptr, DWORD longueurEntetes = 0);
  void Close();

  // Platform: requests sent by every session and every URLDownloadToFileA
  // since the start (benchmarks, tests).
  static long long NombreRequetes();

 private:
  void* m_curl = nullptr;  // one handle, so that connections are reused
  bool m_direct = false;
  std::string m_sansProxy;  // hosts reached without the system's proxy
  long m_delaiConnexion = 60000;
  int m_essais = 5;
};
