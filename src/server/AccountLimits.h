// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The longest texts of an account, in characters (code points, as PostgreSQL counts them) of
// the form in which they are stored. The tables are made with these widths and every request
// is checked against them before anything is counted or stored, so a text the database would
// refuse is answered 400, never 503.
namespace AccountLimits {

inline constexpr int emailColumnChars = 320; // accounts.email, every email_key
inline constexpr int nameColumnChars = 200;  // accounts.name
inline constexpr int clientColumnChars = 64; // attempts.client and attempts.network
inline constexpr int runCodeColumnChars = 64;     // sync_runs.run_code: a history row's run code
inline constexpr int runVersionColumnChars = 64;  // sync_runs.version

// An address longer than a mail path can carry is no address; its key (lower case,
// normalised) is held to the same length, which also stays within the column.
inline constexpr int emailChars = 254;
inline constexpr int nameChars = nameColumnChars;
static_assert(emailChars <= emailColumnChars);

// The reason a text cannot be stored, for the 400 answer; nothing when it can.
std::optional<QString> emailRefusal(const QString &email);
std::optional<QString> nameRefusal(const QString &name);

} // namespace AccountLimits
