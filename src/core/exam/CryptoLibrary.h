// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/SharedLibrary.h"

#include <openssl/evp.h>

// The AES functions of OpenSSL's libcrypto, opened on the first use of a cipher instead of at
// program start: the library is large, and the first screen needs none of it.
//
// The functions carry OpenSSL's own types, so a call through them is checked as a direct call is.
class CryptoLibrary : public LibraryOnFirstUse<CryptoLibrary>
{
public:
    decltype(&EVP_aes_128_ecb) aes_128_ecb = nullptr;
    decltype(&EVP_aes_192_ecb) aes_192_ecb = nullptr;
    decltype(&EVP_aes_256_ecb) aes_256_ecb = nullptr;
    decltype(&EVP_CIPHER_CTX_new) cipher_ctx_new = nullptr;
    decltype(&EVP_CIPHER_CTX_free) cipher_ctx_free = nullptr;
    decltype(&EVP_CIPHER_CTX_set_padding) cipher_ctx_set_padding = nullptr;
    decltype(&EVP_CipherInit_ex) cipher_init_ex = nullptr;
    decltype(&EVP_CipherUpdate) cipher_update = nullptr;
    decltype(&EVP_CipherFinal_ex) cipher_final_ex = nullptr;

protected:
    // Opens the library; made once, by instance().
    friend class LibraryOnFirstUse<CryptoLibrary>;
    CryptoLibrary();
};
