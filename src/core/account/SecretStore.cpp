// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/SecretStore.h"

namespace {

// The process-wide store, null until install() is called; the pointer is not owned here.
SecretStore *installedStore = nullptr;

} // namespace

SecretStore *SecretStore::installed()
{
    return installedStore;
}

void SecretStore::install(SecretStore *store)
{
    installedStore = store;
}
