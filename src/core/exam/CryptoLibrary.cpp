// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/CryptoLibrary.h"

#include <openssl/opensslv.h>

// Opens the libcrypto that matches the OpenSSL headers of the build and fills the function
// pointers that the AES code calls.
CryptoLibrary::CryptoLibrary()
{
    // The soname of the OpenSSL the program is built against ("libcrypto.so.3").
    SharedLibrary library("libcrypto.so." + QByteArray::number(OPENSSL_SHLIB_VERSION));
    // Names are plain strings, so the compiler cannot tie them to their pointers: swapping the 128
    // and 256 names would still build.
    library.resolve("EVP_aes_128_ecb", aes_128_ecb);
    library.resolve("EVP_aes_192_ecb", aes_192_ecb);
    library.resolve("EVP_aes_256_ecb", aes_256_ecb);
    library.resolve("EVP_CIPHER_CTX_new", cipher_ctx_new);
    library.resolve("EVP_CIPHER_CTX_free", cipher_ctx_free);
    library.resolve("EVP_CIPHER_CTX_set_padding", cipher_ctx_set_padding);
    library.resolve("EVP_CipherInit_ex", cipher_init_ex);
    library.resolve("EVP_CipherUpdate", cipher_update);
    library.resolve("EVP_CipherFinal_ex", cipher_final_ex);
    m_error = library.error();
}
