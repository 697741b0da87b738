// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"

#include "core/app/AppSettings.h"
#include "core/exam/EncryptUtils.h"

// Encrypts text under the configured token key; initAes comes first because encryptAes is given no
// key.
QString Common::EncodeToken(const QString &text)
{
    EncryptUtils::initAes(AppSettings::current().tokenKey);
    return EncryptUtils::encryptAes(text);
}
