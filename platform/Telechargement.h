// Downloading an address to a local file (the Windows URL moniker call),
// on the internet session's transfer layer.
#pragma once

#include "platform/TypesWindows.h"

typedef long HRESULT;
#ifndef S_OK
#define S_OK 0L
#endif
#ifndef E_FAIL
#define E_FAIL static_cast<HRESULT>(0x80004005L)
#endif

// Fetches the address (http, https or ftp) into fichier. The data first go
// to a temporary name beside fichier, renamed once the transfer is complete
// and the server answered with success (2xx for HTTP): a failure, an error
// status or a cut transfer leaves no file under either name, so nothing
// half-made or no error page is ever taken for the data. The caller and
// callback are kept for form. S_OK on success, E_FAIL otherwise.
HRESULT URLDownloadToFileA(void* appelant, LPCSTR adresse, LPCSTR fichier, DWORD reserve, void* rappel);
