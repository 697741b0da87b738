// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A library opened when it is first needed rather than at program start, and never closed (its
// functions may be in use on any thread until the process ends). Its functions are looked up by
// name into pointers of their declared types, so calls through them are checked as direct ones.
class SharedLibrary
{
public:
    explicit SharedLibrary(QByteArray soname);

    // The path of one of the program's own libraries: the installed one (`installed`, relative
    // to the program's directory), else, for a program that runs from the build tree `buildTree`,
    // the one built there (`built`). A program installed elsewhere never loads code from where it
    // was once built.
    static QByteArray ofProgram(const QString &installed, const QString &built, const QString &buildTree);

    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Points `target` at the function `name`; when it is missing, leaves it null and keeps the
    // first failure in error().
    template<typename Function>
    void resolve(const char *name, Function &target)
    {
        target = reinterpret_cast<Function>(symbol(name));
    }

    // Empty when the library opened and every function asked for was found.
    const QString &error() const { return m_error; }

private:
    void *symbol(const char *name);

    QByteArray m_soname;
    void *m_handle = nullptr;
    QString m_error;
};

// The one function of one of the program's own libraries that makes what the library offers
// (a canvas, the printer's dialogs), looked up once the library is opened; hold it in a
// function's static, so that it is opened on first use and kept to the end.
template<typename Maker>
class LibraryMaker
{
public:
    LibraryMaker(QByteArray path, const char *name)
        : m_library(std::move(path))
    {
        m_library.resolve(name, m_make);
    }

    // Null when the library cannot be opened or lacks the function (error() says why).
    Maker *make() const { return m_library.error().isEmpty() ? m_make : nullptr; }
    const QString &error() const { return m_library.error(); }

private:
    SharedLibrary m_library;
    Maker *m_make = nullptr;
};

// The functions of one library opened on first use, as a class of pointers (`Library`) whose
// constructor opens it: instance() makes that once for the process, on whichever thread comes
// first, and keeps it until the end.
template<typename Library>
class LibraryOnFirstUse
{
public:
    static const Library &instance()
    {
        static const Library library;
        return library;
    }
    // Whether it opened with every function; error() says why not.
    bool isLoaded() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

protected:
    QString m_error;
};
