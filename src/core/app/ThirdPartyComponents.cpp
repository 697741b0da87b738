// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/ThirdPartyComponents.h"

// Supplies the credits for third-party components from a fixed list, built on the first call and
// kept until the process ends, so callers may hold on to the reference.
const QList<ThirdPartyComponent> &ThirdPartyComponents::all()
{
    static const QList<ThirdPartyComponent> components{
        {QStringLiteral("Material Icons font"), QStringLiteral("Apache-2.0"),
         QStringLiteral("Copyright 2014-2020 Google LLC (Material Design Authors)")},
        {QStringLiteral("Qt 6 (Core, Gui, Widgets, Print Support, Network, Sql, Concurrent, D-Bus)"),
         QStringLiteral("LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only"),
         QStringLiteral("Copyright The Qt Company Ltd. and other contributors")},
        {QStringLiteral("Qt Charts"), QStringLiteral("GPL-3.0-only"),
         QStringLiteral("Copyright The Qt Company Ltd.")},
        {QStringLiteral("QCoro"), QStringLiteral("MIT"), QStringLiteral("Copyright 2021-2022 Daniel Vrátil")},
        {QStringLiteral("QtKeychain"), QStringLiteral("BSD-2-Clause"),
         QStringLiteral("Copyright 2011-2015 Frank Osterfeld, 2016 Mathias Hasselmann, 2018 François Revol")},
        {QStringLiteral("nlohmann/json"), QStringLiteral("MIT"), QStringLiteral("Copyright 2013-2022 Niels Lohmann")},
        {QStringLiteral("libcurl"), QStringLiteral("curl"),
         QStringLiteral("Copyright 1996-2023 Daniel Stenberg and many contributors")},
        {QStringLiteral("OpenSSL"), QStringLiteral("Apache-2.0"),
         QStringLiteral("Copyright 1998-2024 The OpenSSL Project Authors")},
        {QStringLiteral("GNU libmicrohttpd"), QStringLiteral("LGPL-2.1-or-later"),
         QStringLiteral("Copyright 2007-2021 Christian Grothoff, Evgeny Grin and contributors")},
        {QStringLiteral("SQLite"), QStringLiteral("blessing"),
         QStringLiteral("D. Richard Hipp and the SQLite developers: dedicated to the public domain")},
        {QStringLiteral("PostgreSQL client library (libpq)"), QStringLiteral("PostgreSQL"),
         QStringLiteral("Copyright 1996-2023 The PostgreSQL Global Development Group; 1994 The Regents of the "
                        "University of California")},
    };
    return components;
}
