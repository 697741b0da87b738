// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// How long a transfer may wait: for its connection (TLS handshake included), and for the next
// byte of the answer, counted from the start and then from every byte received.
struct HttpTimeouts
{
    std::chrono::milliseconds connect{15000};
    std::chrono::milliseconds idle{60000};
};
