// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/SecretStore.h"

namespace {

SecretStore *current = nullptr;

} // namespace

SecretStore *SecretStore::installed()
{
    return current;
}

void SecretStore::install(SecretStore *store)
{
    current = store;
}
