// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpReply.h"

HttpReply HttpReply::text(int status, const QByteArray &body)
{
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

HttpReply HttpReply::json(int status, const QByteArray &body)
{
    HttpReply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
}

HttpReply HttpReply::error(int status)
{
    // The phrase serves as status text and as body, so a status that reasonPhrase does not list
    // sends "Error" in both places.
    return text(status, reasonPhrase(status));
}

HttpReply &HttpReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    // Appends without looking for an earlier entry, so the same name given twice is sent as two
    // header lines. The returned reference lets calls be chained.
    headers.append({name, value});
    return *this;
}

// Reads only `body`: the length is body.size(), and `file` plays no part here.
QByteArray HttpReply::message() const
{
    const QByteArray reason = reasonPhrase(status);
    const QByteArray length = QByteArray::number(body.size());
    // Sized ahead so that the appends below need no reallocation. The fixed text takes 51 bytes
    // with a three-digit status, within the 64; the 4 for each further header is its ": " and line
    // end.
    qsizetype headBytes = 64 + reason.size() + contentType.size() + length.size();
    for (const auto &[name, value] : headers)
        headBytes += name.size() + value.size() + 4;
    QByteArray bytes;
    bytes.reserve(headBytes + body.size());
    bytes.append("HTTP/1.1 ").append(QByteArray::number(status)).append(' ').append(reason).append("\r\n");
    bytes.append("Content-Type: ").append(contentType).append("\r\n");
    bytes.append("Content-Length: ").append(length).append("\r\n");
    for (const auto &[name, value] : headers)
        bytes.append(name).append(": ").append(value).append("\r\n");
    bytes.append("\r\n").append(body);
    return bytes;
}

QByteArray HttpReply::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}
