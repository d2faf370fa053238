// libcurl, loaded the first time a transfer needs it
// (platform/BibliothequeDifferee.h): linked, it and the thirty libraries it
// brings (TLS, Kerberos, LDAP, SSH, IDN...) were mapped, relocated and
// initialised on every start, though most sessions never download anything.
#pragma once

#include <curl/curl.h>

namespace plateforme {

// The entry points of libcurl that the platform calls, with the types of
// its header.
struct FonctionsCurl {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_reset) easy_reset;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
};

// The library, loaded and globally initialised (curl_global_init) on the
// first call, by one thread only; later calls return the same table. Null
// when the library or one of its entry points cannot be found: the caller
// then fails as when no transfer handle can be made.
const FonctionsCurl* Curl();

}  // namespace plateforme
